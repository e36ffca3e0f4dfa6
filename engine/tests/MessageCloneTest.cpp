#include "Engine.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>

namespace
{

// Messages only point at a program file, never look into it, so any address
// stands for one.
const FProgramFile* SomeProgramFile()
{
    alignas(std::max_align_t) static const unsigned char s_storage[16] = {};
    return reinterpret_cast<const FProgramFile*>(s_storage);
}

// One row per message class: a factory that makes an instance whose fields
// hold values other than zero, false, empty or what construction alone gives,
// and a comparison of two instances field by field. A new class is covered by
// adding its row; one that inherits its base's Clone fails it.
struct CloneCase
{
    const char* szName;
    std::function<std::unique_ptr<FMessage>()> make;
    std::function<void(const FMessage&, const FMessage&)> expectSameFields;
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const CloneCase& row, std::ostream* out)
{
    *out << row.szName;
}

template <class T>
CloneCase Row(const char* name, std::function<std::unique_ptr<T>()> make,
              std::function<void(const T&, const T&)> expectSameFields)
{
    return {name, [make] { return std::unique_ptr<FMessage>(make()); },
            [expectSameFields](const FMessage& original, const FMessage& copy)
            {
                const T* typedOriginal = dynamic_cast<const T*>(&original);
                const T* typedCopy = dynamic_cast<const T*>(&copy);
                ASSERT_NE(typedOriginal, nullptr);
                ASSERT_NE(typedCopy, nullptr) << "the copy is not a " << typeid(T).name();
                expectSameFields(*typedOriginal, *typedCopy);
            }};
}

void ExpectSameError(const FMsgError& original, const FMsgError& copy)
{
    EXPECT_EQ(copy.GetErrorID(), original.GetErrorID());
    EXPECT_EQ(copy.GetLineNumber(), original.GetLineNumber());
}

std::unique_ptr<FMsgPreview> MakePreview()
{
    auto message = std::make_unique<FMsgPreview>(902);
    message->SetPreview(false);
    message->SetFile(SomeProgramFile());
    message->SetLineNumber(37);
    return message;
}

std::unique_ptr<FMsgError> MakeError()
{
    auto message = std::make_unique<FMsgError>(1405);
    message->SetLineNumber(12);
    return message;
}

std::unique_ptr<FMsgErrorProgram> MakeErrorProgram()
{
    auto message = std::make_unique<FMsgErrorProgram>(1004, FMsgErrorProgram::Fatal, 120, 7, "G02");
    message->SetSubroutineName("O100");
    message->SetFileName("/parts/bracket.nc");
    return message;
}

const CloneCase CLONE_CASES[] = {
    Row<FMessage>(
        "PlainMessage", [] { return std::make_unique<FMessage>(42); },
        [](const FMessage&, const FMessage&) {}),
    Row<FMsgUpdate>(
        "Update", [] { return std::make_unique<FMsgUpdate>(733); },
        [](const FMsgUpdate& original, const FMsgUpdate& copy)
        { EXPECT_EQ(copy.GetUpdateID(), original.GetUpdateID()); }),
    Row<FMsgResult>(
        "Result", [] { return std::make_unique<FMsgResult>(8123); },
        [](const FMsgResult& original, const FMsgResult& copy)
        { EXPECT_EQ(copy.GetResultID(), original.GetResultID()); }),
    Row<FMsgSelf>(
        "Self", [] { return std::make_unique<FMsgSelf>(77); },
        [](const FMsgSelf& original, const FMsgSelf& copy)
        { EXPECT_EQ(copy.GetSelfID(), original.GetSelfID()); }),
    Row<FMsgPreview>("Preview", MakePreview,
                     [](const FMsgPreview& original, const FMsgPreview& copy)
                     {
                         EXPECT_EQ(copy.GetPreviewID(), original.GetPreviewID());
                         EXPECT_EQ(copy.IsPreview(), original.IsPreview());
                         EXPECT_EQ(copy.GetFile(), original.GetFile());
                         EXPECT_EQ(copy.GetLineNumber(), original.GetLineNumber());
                     }),
    Row<FMsgError>("Error", MakeError, ExpectSameError),
    Row<FMsgErrorProgram>("ErrorProgram", MakeErrorProgram,
                          [](const FMsgErrorProgram& original, const FMsgErrorProgram& copy)
                          {
                              ExpectSameError(original, copy);
                              EXPECT_EQ(copy.GetProgramErrorID(), original.GetProgramErrorID());
                              EXPECT_EQ(copy.GetLineNumber(), original.GetLineNumber());
                              EXPECT_EQ(copy.GetLineNumberMacro(), original.GetLineNumberMacro());
                              EXPECT_EQ(copy.GetCommandName(), original.GetCommandName());
                              EXPECT_EQ(copy.GetSubroutineName(), original.GetSubroutineName());
                              EXPECT_EQ(copy.GetFileName(), original.GetFileName());
                              EXPECT_EQ(copy.GetSeverity(), original.GetSeverity());
                          }),
    Row<FMsgErrorFileMissing>(
        "ErrorFileMissing", [] { return std::make_unique<FMsgErrorFileMissing>("/data/setup.cfg"); },
        [](const FMsgErrorFileMissing& original, const FMsgErrorFileMissing& copy)
        {
            ExpectSameError(original, copy);
            EXPECT_EQ(copy.GetFileName(), original.GetFileName());
        }),
    Row<FMsgErrorLimit>(
        "ErrorLimit", [] { return std::make_unique<FMsgErrorLimit>(5, true, true); },
        [](const FMsgErrorLimit& original, const FMsgErrorLimit& copy)
        {
            EXPECT_EQ(copy.GetLineTripped(), original.GetLineTripped());
            EXPECT_EQ(copy.IsBeforeMotion(), original.IsBeforeMotion());
            EXPECT_EQ(copy.IsSpindleMonitoringOn(), original.IsSpindleMonitoringOn());
        }),
    Row<FMsgErrorThreadRpm>(
        "ErrorThreadRpm",
        [] { return std::make_unique<FMsgErrorThreadRpm>(412.5, FMsgErrorThreadRpm::TooFast); },
        [](const FMsgErrorThreadRpm& original, const FMsgErrorThreadRpm& copy)
        {
            EXPECT_EQ(copy.GetRpm(), original.GetRpm());
            EXPECT_EQ(copy.GetProblem(), original.GetProblem());
        }),
    Row<FMsgErrorFeedHold>(
        "ErrorFeedHold", [] { return std::make_unique<FMsgErrorFeedHold>(3); },
        [](const FMsgErrorFeedHold& original, const FMsgErrorFeedHold& copy)
        { EXPECT_EQ(copy.GetLineTripped(), original.GetLineTripped()); }),
    Row<FMsgErrorInterlock>(
        "ErrorInterlock", [] { return std::make_unique<FMsgErrorInterlock>(7); },
        [](const FMsgErrorInterlock& original, const FMsgErrorInterlock& copy)
        { EXPECT_EQ(copy.GetInterlock(), original.GetInterlock()); }),
};

class MessageClone : public ::testing::TestWithParam<CloneCase>
{
};

TEST_P(MessageClone, IsANewObjectOfTheSameClassWithTheSameFields)
{
    const std::unique_ptr<FMessage> original = GetParam().make();
    const std::unique_ptr<FMessage> copy(original->Clone());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy.get(), original.get());

    const FMessage& originalRef = *original;
    const FMessage& copyRef = *copy;
    EXPECT_EQ(typeid(copyRef), typeid(originalRef))
        << "cloned as " << typeid(copyRef).name() << " instead of " << typeid(originalRef).name();
    EXPECT_EQ(copyRef.GetID(), originalRef.GetID());
    GetParam().expectSameFields(originalRef, copyRef);
}

INSTANTIATE_TEST_SUITE_P(EveryMessageClass, MessageClone, ::testing::ValuesIn(CLONE_CASES),
                         [](const ::testing::TestParamInfo<CloneCase>& info)
                         { return std::string(info.param.szName); });

} // namespace
