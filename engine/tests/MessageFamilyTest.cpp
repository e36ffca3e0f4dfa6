#include "MessageTestSupport.h"
#include "tarvex/Engine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The second identifier, found the way a receiver finds it: by the message
// identifier first, then by a cast to the family base. 0 for a message outside
// the families.
unsigned int SecondID(const FMessage& message)
{
    switch (message.GetID())
    {
    case FMsgUpdate::ID:
        return dynamic_cast<const FMsgUpdate&>(message).GetUpdateID();
    case FMsgResult::ID:
        return dynamic_cast<const FMsgResult&>(message).GetResultID();
    case FMsgPreview::ID:
        return dynamic_cast<const FMsgPreview&>(message).GetPreviewID();
    case FMsgError::ID:
        return dynamic_cast<const FMsgError&>(message).GetErrorID();
    case FMsgSelf::ID:
        return dynamic_cast<const FMsgSelf&>(message).GetSelfID();
    default:
        return 0;
    }
}

const IdentifierCase IDENTIFIER_CASES[] = {
    {"Update", [] { return std::make_unique<FMsgUpdate>(706); }, 700, 706},
    {"Result", [] { return std::make_unique<FMsgResult>(3); }, 800, 3},
    {"Preview", [] { return std::make_unique<FMsgPreview>(901); }, 900, 901},
    {"Error", [] { return std::make_unique<FMsgError>(1402); }, 1000, 1402},
    {"Self", [] { return std::make_unique<FMsgSelf>(12); }, 8000, 12},
    {"ErrorProgram", [] { return std::make_unique<FMsgErrorProgram>(1008, FMsgErrorProgram::Error); }, 1000,
     1001},
    {"ErrorFileMissing", [] { return std::make_unique<FMsgErrorFileMissing>("a.nc"); }, 1000, 1600},
    {"ErrorSetup",
     [] { return std::make_unique<FMsgErrorSetup>("interpreter", "m_dCannedCycleD", "0", "1"); }, 1000, 1000},
    {"ErrorLimit", [] { return std::make_unique<FMsgErrorLimit>(1, false, false); }, 2000, 0},
    {"ErrorThreadRpm", [] { return std::make_unique<FMsgErrorThreadRpm>(0.0, FMsgErrorThreadRpm::TooSlow); },
     2007, 0},
    {"ErrorFeedHold", [] { return std::make_unique<FMsgErrorFeedHold>(2); }, 2012, 0},
    {"ErrorInterlock", [] { return std::make_unique<FMsgErrorInterlock>(0); }, 2014, 0},
};

} // namespace

TEST_P(MessageIdentifiers, CarryTheFamilyAndTheKind)
{
    const std::unique_ptr<FMessage> message = GetParam().make();
    EXPECT_EQ(message->GetID(), GetParam().uID);
    EXPECT_EQ(SecondID(*message), GetParam().uSecondID);
}

INSTANTIATE_TEST_SUITE_P(EveryMessageClass, MessageIdentifiers, ::testing::ValuesIn(IDENTIFIER_CASES),
                         CaseName());

namespace
{
TEST(FMsgPreview, StartsAsAPreviewOfNoFileAtLineZero)
{
    const FMsgPreview preview(902);
    EXPECT_TRUE(preview.IsPreview());
    EXPECT_EQ(preview.GetFile(), nullptr);
    EXPECT_EQ(preview.GetLineNumber(), 0);
}

TEST(FMsgErrorProgram, OmittedPlaceMeansNoLineAndNoMacro)
{
    const FMsgErrorProgram error(1403, FMsgErrorProgram::Warning);
    EXPECT_EQ(error.GetLineNumber(), 0u);
    EXPECT_EQ(error.GetLineNumberMacro(), -1);
    EXPECT_EQ(error.GetCommandName(), "");
    EXPECT_EQ(error.GetSubroutineName(), "");
    EXPECT_EQ(error.GetFileName(), "");
    EXPECT_EQ(error.GetSeverity(), FMsgErrorProgram::Warning);
    EXPECT_EQ(static_cast<const FMsgError&>(error).GetLineNumber(), 0);
}

// A receiver that reads a program error only as an error of the family must
// still find the program line, whether it came with the constructor or later.
TEST(FMsgErrorProgram, LineNumberIsTheSameThroughTheErrorFamily)
{
    FMsgErrorProgram error(1002, FMsgErrorProgram::Fatal, 250, 4, "G03");
    const FMsgError& asError = error;
    EXPECT_EQ(asError.GetLineNumber(), 250);

    error.SetLineNumber(31u);
    EXPECT_EQ(error.GetLineNumber(), 31u);
    EXPECT_EQ(asError.GetLineNumber(), 31);

    const std::unique_ptr<FMsgError> copy(asError.Clone());
    EXPECT_EQ(copy->GetLineNumber(), 31);
}

// Threads throw program errors and catch them as engine messages; the class
// and its fields must survive the trip.
TEST(FMsgErrorProgram, ThrownIsCaughtAsAMessageOfItsOwnClass)
{
    try
    {
        FMsgErrorProgram error(1405, FMsgErrorProgram::Fatal, 88, -1, "G01");
        error.SetFileName("/parts/plate.nc");
        throw error;
    }
    catch (const FMessage& message)
    {
        ASSERT_EQ(message.GetID(), FMsgError::ID);
        const auto* error = dynamic_cast<const FMsgErrorProgram*>(&message);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->GetErrorID(), FMsgErrorProgram::ERROR_ID);
        EXPECT_EQ(error->GetProgramErrorID(), FMessageId::ERR_OUTSIDE_ENVELOPE);
        EXPECT_EQ(error->GetLineNumber(), 88u);
        EXPECT_EQ(error->GetFileName(), "/parts/plate.nc");
        return;
    }
    FAIL() << "the program error was not caught as an engine message";
}

} // namespace
