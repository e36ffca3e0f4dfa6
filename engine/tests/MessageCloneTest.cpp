#include "MessageTestSupport.h"
#include "tarvex/Engine.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

namespace
{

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
    Row<FMsgErrorSetup>(
        "ErrorSetup",
        []
        {
            return std::make_unique<FMsgErrorSetup>("interpreter", "m_dHelixChordError", "0",
                                                    "a number greater than 0");
        },
        [](const FMsgErrorSetup& original, const FMsgErrorSetup& copy)
        {
            ExpectSameError(original, copy);
            EXPECT_EQ(copy.GetSection(), original.GetSection());
            EXPECT_EQ(copy.GetKey(), original.GetKey());
            EXPECT_EQ(copy.GetValue(), original.GetValue());
            EXPECT_EQ(copy.GetRequirement(), original.GetRequirement());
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

} // namespace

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

// A receiving thread keeps its clone after the sender's message is gone; a
// clone that shares an owned object with its original reads freed memory
// here, which the address sanitizer reports.
TEST_P(MessageClone, KeepsItsFieldsAfterTheOriginalIsDestroyed)
{
    std::unique_ptr<FMessage> original = GetParam().make();
    const std::unique_ptr<FMessage> copy(original->Clone());
    original.reset();

    const std::unique_ptr<FMessage> expected = GetParam().make();
    GetParam().expectSameFields(*expected, *copy);
}

// Assignment must copy owned objects too: a target that shared them with its
// source reads freed memory once the source is gone.
TEST_P(MessageClone, AssignedCopyKeepsItsFieldsAfterTheSourceIsDestroyed)
{
    std::unique_ptr<FMessage> source = GetParam().make();
    const std::unique_ptr<FMessage> target = GetParam().make();
    GetParam().assign(*target, *source);
    source.reset();

    const std::unique_ptr<FMessage> expected = GetParam().make();
    GetParam().expectSameFields(*expected, *target);
}

INSTANTIATE_TEST_SUITE_P(EveryMessageClass, MessageClone, ::testing::ValuesIn(CLONE_CASES), CaseName());
