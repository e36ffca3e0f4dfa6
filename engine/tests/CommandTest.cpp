/*
 * Checks command objects in isolation: the defaults they start with, the flags and values they
 * derive from their settings, and the ownership of anything they hold. Most tests build a command,
 * change it through its setters and read the result back, and the table-driven suites run one such
 * body over an array of case rows. Copy tests compare addresses as well as contents, so a shared
 * pointer is caught. Two pieces of state outlive a single command, the registered formula owner
 * and the machine setup. The tests that depend on them go through a fixture or set the state
 * explicitly first.
 */
#include "tarvex/commands/Command.h"
#include "CommandTestSupport.h"
#include "tarvex/Engine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/ThrownMessage.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
TEST(CommandBase, StartsUnsetScaledOffsetAndOutsideAnyMacro)
{
    const FCommand command(FCommand::ID_END_OF_COMMAND);
    EXPECT_EQ(command.GetID(), FCommand::ID_END_OF_COMMAND);
    EXPECT_EQ(command.GetUnits(), FCommand::UnitsNotSet);
    EXPECT_TRUE(command.GetScale());
    EXPECT_TRUE(command.GetApplyLocalOffset());
    EXPECT_FALSE(command.RequiresMachineCoordinates());
    EXPECT_EQ(command.GetLineNumber(), 0);
    EXPECT_EQ(command.GetMacroLineNumber(), -1);
    EXPECT_EQ(command.GetCommandSet(), nullptr);
    EXPECT_EQ(command.GetMotionType(), FSysEnum::MotionNone);
    EXPECT_EQ(command.GetUniqueID(), 0ul);
}

struct UnitsCase
{
    const char* szName;
    int iGiven;
    FCommand::CommandUnits iExpected;
};

// Only 0 selects inches. The rows with 7 and -1 pin the fallback on both sides of the two named
// values, so a mapping that rejected or stored unknown values would fail.
const UnitsCase UNITS_CASES[] = {
    {"inches", 0, FCommand::UnitsInches},
    {"millimetres", 1, FCommand::UnitsMillimetres},
    {"any other value is millimetres", 7, FCommand::UnitsMillimetres},
    {"a negative value is millimetres too", -1, FCommand::UnitsMillimetres},
};

class CommandUnits : public ::testing::TestWithParam<UnitsCase>
{
};

TEST_P(CommandUnits, SetUnitsAndTheBaseConversionRecordTheSameTag)
{
    const UnitsCase& c = GetParam();
    FCommand set(FCommand::ID_ANALOG);
    set.SetUnits(static_cast<FEnum::Units>(c.iGiven));
    EXPECT_EQ(set.GetUnits(), c.iExpected);

    // Takes the other route to the tag. A conversion that changed values but forgot to record the
    // units would be caught here, because SetUnits is not called on this object.
    FCmdAnalog converted;
    converted.ConvertToUnits(static_cast<FEnum::Units>(c.iGiven));
    EXPECT_EQ(converted.GetUnits(), c.iExpected);
}

INSTANTIATE_TEST_SUITE_P(Values, CommandUnits, ::testing::ValuesIn(UNITS_CASES), CaseName());

TEST(CommandMotionType, ArcsAreFeedAndLinesFollowTheirMoveMode)
{
    EXPECT_EQ(FCmdArc().GetMotionType(), FSysEnum::MotionFeed);
    FCmdLine line;
    // A new line has no motion type until a move mode is set, unlike an arc, which reports feed as
    // soon as it is built.
    EXPECT_EQ(line.GetMotionType(), FSysEnum::MotionNone) << "only SetMoveMode sets it";
    line.SetMoveMode(FSysEnum::MoveRapid);
    EXPECT_EQ(line.GetMotionType(), FSysEnum::MotionRapid);
    line.SetMoveMode(FSysEnum::MoveFeed);
    EXPECT_EQ(line.GetMotionType(), FSysEnum::MotionFeed);
    // 4 is neither of the modes used above. It has to end as feed, so the choice is "rapid or not"
    // rather than a match on each mode.
    line.SetMoveMode(static_cast<FSysEnum::MoveMode>(4));
    EXPECT_EQ(line.GetMotionType(), FSysEnum::MotionFeed) << "any mode but rapid feeds";
}

TEST(CommandMachineCoordinates, FollowTheFlagsThatImplyThem)
{
    EXPECT_TRUE(FCmdFixtureOffset(2).RequiresMachineCoordinates());
    EXPECT_TRUE(FCmdSeekHome().RequiresMachineCoordinates());
    EXPECT_TRUE(FCmdToolLengthSensing().RequiresMachineCoordinates());

    // The second constructor argument and SetInProgramCoords drive the same flag, and the machine
    // coordinate answer is its inverse: true gives false here, and clearing the flag turns the
    // answer to true.
    FCmdSafeMove safe(FPosSparse(), true);
    EXPECT_FALSE(safe.RequiresMachineCoordinates());
    safe.SetInProgramCoords(false);
    EXPECT_TRUE(safe.RequiresMachineCoordinates());
    EXPECT_TRUE(FCmdSafeMove(FPosSparse(), false).RequiresMachineCoordinates());

    FCmdLine line;
    line.SetEndIsMach(true);
    EXPECT_TRUE(line.RequiresMachineCoordinates());
    line.SetEndIsMach(false);
    EXPECT_FALSE(line.RequiresMachineCoordinates());

    // The two seeks differ only in their fourth argument, so that flag alone decides the answer.
    EXPECT_TRUE(
        FCmdInputSeek(FPosSparse(), 0, 1, true, FSysEnum::SwitchTripped).RequiresMachineCoordinates());
    EXPECT_FALSE(
        FCmdInputSeek(FPosSparse(), 0, 1, false, FSysEnum::SwitchTripped).RequiresMachineCoordinates());
}

struct LineCase
{
    const char* szName;
    FPosSparse posBegin, posEnd;
    double dFeedrate;
    double dLength;
    // Signed speed of each axis in units per second, whereas the feedrate is per minute. Each
    // entry is feedrate / 60 * axis travel / length.
    double adVelocity[4];
};

// In the first row the travel is 3 and 4, so the length is 5. A feedrate of 60 per minute is 1 per
// second, which splits into 3/5 = 0.6 and 4/5 = 0.8. In the fourth row, travel of 6 and 8 gives
// length 10, and 600 per minute is 10 per second, hence 6 and 8. The last row has length 0, where
// the share of each axis would be 0 / 0; the speeds must come out as 0, since a NaN fails the near
// comparison.
const LineCase LINE_CASES[] = {
    {"3-4-5 in the plane", Sparse({{0, 0}, {1, 0}}), Sparse({{0, 3}, {1, 4}}), 60, 5, {0.6, 0.8, 0, 0}},
    {"backwards along one axis", Sparse({{2, 1}}), Sparse({{2, -1}}), 120, 2, {0, 0, -2, 0}},
    {"an axis absent from the end does not move",
     Sparse({{0, 1}, {1, 1}}),
     Sparse({{0, 4}}),
     30,
     3,
     {0.5, 0, 0, 0}},
    {"the fourth axis counts", Sparse({{0, 0}, {3, 0}}), Sparse({{0, 6}, {3, 8}}), 600, 10, {6, 0, 0, 8}},
    {"a line that does not move has no speed", Sparse({{0, 2}}), Sparse({{0, 2}}), 60, 0, {0, 0, 0, 0}},
};

class LineMeasure : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(LineMeasure, LengthAndAxisSpeedsPerSecond)
{
    const LineCase& c = GetParam();
    FCmdLine line;
    line.SetBegin(c.posBegin);
    line.SetEnd(c.posEnd);
    line.SetFeedrate(c.dFeedrate);
    EXPECT_NEAR(line.GetLength(), c.dLength, 1e-12);
    for (int axis = 0; axis < 4; ++axis)
        EXPECT_NEAR(line.GetVelocity(axis), c.adVelocity[axis], 1e-12) << "axis " << axis;
}

INSTANTIATE_TEST_SUITE_P(Lines, LineMeasure, ::testing::ValuesIn(LINE_CASES), CaseName());

struct SeekAxisCase
{
    const char* szName;
    FPosSparse posEnd;
    FEnum::Axis iExpected;
};

// The second row gives axis 3 before axis 2 and still expects Z, so "first" means the lowest axis
// index and not the order in which values were set.
const SeekAxisCase SEEK_AXIS_CASES[] = {
    {"only Y", Sparse({{1, 2}}), FEnum::AxisY},
    {"the first of several", Sparse({{3, 10}, {2, -1}}), FEnum::AxisZ},
    {"only the fourth axis", Sparse({{3, 90}}), FEnum::AxisA},
    {"none", FPosSparse(), FEnum::AxisNone},
};

class InputSeekAxis : public ::testing::TestWithParam<SeekAxisCase>
{
};

TEST_P(InputSeekAxis, IsTheFirstAxisOfTheEnd)
{
    const SeekAxisCase& c = GetParam();
    FCmdInputSeek seek(c.posEnd, 3, 5, false, FSysEnum::SwitchTripped);
    EXPECT_EQ(seek.GetAxis(), c.iExpected);

    // Starts with an end on X so that an axis kept from the constructor would show. The row
    // without axes is the strictest: SetEnd must bring the axis back to AxisNone.
    FCmdInputSeek moved(Sparse({{0, 1}}), 3, 5, false, FSysEnum::SwitchTripped);
    moved.SetEnd(c.posEnd);
    EXPECT_EQ(moved.GetAxis(), c.iExpected) << "a new end chooses the axis again";
}

INSTANTIATE_TEST_SUITE_P(Ends, InputSeekAxis, ::testing::ValuesIn(SEEK_AXIS_CASES), CaseName());

TEST(ToolOffsetAxes, SpecifiedFlagsPerAxis)
{
    FCmdToolOffset offset;
    EXPECT_TRUE(offset.NoAxesSpecified());
    EXPECT_FALSE(offset.AllAxesSpecified());
    offset.Specify(FEnum::AxisZ);
    EXPECT_TRUE(offset.AxisSpecified(FEnum::AxisZ));
    EXPECT_FALSE(offset.AxisSpecified(FEnum::AxisX));
    EXPECT_FALSE(offset.NoAxesSpecified());
    offset.SpecifyAll();
    EXPECT_TRUE(offset.AllAxesSpecified());
    // Removing one axis from a full set must be enough to make AllAxesSpecified false, while the
    // set is still not empty.
    offset.Unspecify(FEnum::AxisA);
    EXPECT_FALSE(offset.AllAxesSpecified());
    offset.UnspecifyAll();
    EXPECT_TRUE(offset.NoAxesSpecified());
    // The valid axes are 0 to 3, so 4 and -1 are the nearest values outside the range. Both the
    // setter and the query must throw instead of touching a flag that does not exist.
    EXPECT_EQ(ThrownMessageId([&] { offset.Specify(4); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(ThrownMessageId([&] { return offset.AxisSpecified(-1); }), FMessageId::UNKNOWN_ERROR);
}

struct DrillTypeCase
{
    const char* szName;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(FCmdDrill&);
    bool bSameType;
};

const DrillTypeCase DRILL_TYPE_CASES[] = {
    {"different numbers keep the type",
     [](FCmdDrill& d)
     {
         // A peck depth alone must not switch pecking on. If it did, this drill would differ from
         // a plain one just as the pecking row does.
         d.SetPeckDepth(0.2);
         d.SetFeedrate(3);
     },
     true},
    {"the delay at the bottom", [](FCmdDrill& d) { d.SetDelayAtBottom(true); }, false},
    {"pecking", [](FCmdDrill& d) { d.SetPeck(true); }, false},
    {"high speed", [](FCmdDrill& d) { d.SetHighSpeed(true); }, false},
    {"retraction at the feedrate", [](FCmdDrill& d) { d.SetFeedrateRetraction(true); }, false},
};

class DrillType : public ::testing::TestWithParam<DrillTypeCase>
{
};

TEST_P(DrillType, ComparesTheFourKindFlags)
{
    FCmdDrill plain;
    FCmdDrill changed;
    GetParam().change(changed);
    // Compared in both directions, because a check that looked only at the flags set on one side
    // could pass one way and fail the other.
    EXPECT_EQ(changed.IsSameTypeAs(plain), GetParam().bSameType);
    EXPECT_EQ(plain.IsSameTypeAs(changed), GetParam().bSameType);
}

INSTANTIATE_TEST_SUITE_P(Flags, DrillType, ::testing::ValuesIn(DRILL_TYPE_CASES), CaseName());

TEST(CannedCycle, ExecuteCountIsSpecifiedOnceSet)
{
    FCmdDrill drill;
    // The count reads 1 even when nobody set it, so ExecuteCountSpecified is needed to tell a
    // default from a given count.
    EXPECT_EQ(drill.GetExecuteCount(), 1);
    EXPECT_FALSE(drill.ExecuteCountSpecified());
    EXPECT_FALSE(drill.IsOriginal());
    drill.SetExecuteCount(4);
    drill.SetAsOriginal();
    EXPECT_EQ(drill.GetExecuteCount(), 4);
    EXPECT_TRUE(drill.ExecuteCountSpecified());
    EXPECT_TRUE(drill.IsOriginal());
}

TEST(PlaceHolder, ReportsTheHeldCommandsIdentifierOrItsOwn)
{
    // Built from an identifier only, a placeholder holds no command. GetID always names the
    // placeholder itself, and GetCommandID names what it stands for.
    const FCmdPlaceHolder bare(FCommand::ID_TOOL_LENGTH_SENSING);
    EXPECT_EQ(bare.GetID(), FCommand::ID_PLACE_HOLDER);
    EXPECT_EQ(bare.GetCommandID(), FCommand::ID_TOOL_LENGTH_SENSING);
    EXPECT_EQ(bare.GetCommand(), nullptr);

    const FCmdDwell dwell(1.5);
    const FCmdPlaceHolder holding(dwell);
    EXPECT_EQ(holding.GetID(), FCommand::ID_PLACE_HOLDER);
    EXPECT_EQ(holding.GetCommandID(), FCommand::ID_DWELL);
    ASSERT_NE(holding.GetCommand(), nullptr);
    EXPECT_NE(holding.GetCommand(), &dwell) << "holds a copy, not the caller's command";
}

TEST(PlaceHolder, AssignmentReplacesTheHeldCommandWithACopy)
{
    FCmdPlaceHolder target{FCmdDwell(1.0)};
    const FCmdPlaceHolder source{FCmdSleep(20)};
    target = source;
    ASSERT_NE(target.GetCommand(), nullptr);
    // Different addresses show that the assignment cloned the held command. With a shared pointer,
    // both placeholders would depend on the lifetime of one object.
    EXPECT_NE(target.GetCommand(), source.GetCommand());
    EXPECT_EQ(target.GetCommandID(), FCommand::ID_SLEEP);

    // Assigning a placeholder without a command must also drop the sleep command held so far, or
    // the old command would contradict the new identifier.
    target = FCmdPlaceHolder(FCommand::ID_SAFE_MOVE);
    EXPECT_EQ(target.GetCommand(), nullptr);
    EXPECT_EQ(target.GetCommandID(), FCommand::ID_SAFE_MOVE);

    // Assignment through the class's own virtual slot.
    FCmdPlaceHolder& self = target;
    target = self;
    EXPECT_EQ(target.GetCommandID(), FCommand::ID_SAFE_MOVE);
}

TEST(StartOfSequence, AssignmentCopiesTheMessage)
{
    // The target starts with a plain message and the source holds a derived error message, so
    // copying only the base part would lose the error identifier. The cast below returns null in
    // that case.
    FCmdStartOfSequence target{FMessage(FMessageId::SAFE_MOVE)};
    const FCmdStartOfSequence source{FMsgError(FMessageId::ERR_OUTSIDE_ENVELOPE)};
    target = source;
    EXPECT_NE(&target.GetMessage(), &source.GetMessage());
    const auto* error = dynamic_cast<const FMsgError*>(&target.GetMessage());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetErrorID(), FMessageId::ERR_OUTSIDE_ENVELOPE);
}

TEST(SenseDirection, RetractIsTheOppositeWay)
{
    FCmdSense sense;
    EXPECT_EQ(sense.GetAxis(), FEnum::AxisZ);
    EXPECT_EQ(sense.GetDirection(), FSysEnum::PolarityNegative);
    EXPECT_EQ(sense.GetDirectionRetract(), FSysEnum::PolarityPositive);
    sense.SetDirection(FSysEnum::PolarityPositive);
    // The retract direction follows the current direction after a change, so the two cannot drift
    // apart.
    EXPECT_EQ(sense.GetDirectionRetract(), FSysEnum::PolarityNegative);
}

TEST(ScaleFactors, AxesOutsideTheScaledOnesAreAnInternalError)
{
    const FCmdScale scale(FCmdScale::Factors{2, 3, 4}, FPosSparse());
    EXPECT_EQ(scale.GetScale(FEnum::AxisZ), 4);
    // An overload of GetScale that takes an axis hides the base class function of the same name
    // unless it is brought back into scope, so this call would then fail to compile.
    EXPECT_TRUE(scale.GetScale()) << "the command's own scale flag stays reachable";
    EXPECT_EQ(ThrownMessageId([&] { return scale.GetScale(FEnum::AxisA); }), FMessageId::UNKNOWN_ERROR);
}

TEST(ProgramComplete, DefaultsToTheEndOfAProgram)
{
    const FCmdProgramComplete complete;
    EXPECT_EQ(complete.GetID(), FCommand::ID_PROGRAM_COMPLETE);
    EXPECT_FALSE(complete.Reset());
    EXPECT_FALSE(complete.AutoRestart());
    EXPECT_EQ(FCmdProgramComplete(FCommand::ID_END_TOOL_CHANGE).GetID(), FCommand::ID_END_TOOL_CHANGE);
}

// Formulas belong to the interpreter: every copy is its own, and each one is
// freed exactly once (the address sanitizer catches a double free or a leak).
class ChangeConfigFormula : public ::testing::Test
{
protected:
    // A fixture member outlives the test body. Commands declared in a test are therefore destroyed
    // while the owner is still registered and can free their formulas through it.
    FFormulaOwnerScope m_formulas;
    FTextFormulaOwner& Owner() { return m_formulas.m_owner; }
};

TEST_F(ChangeConfigFormula, SettingFreesThePreviousFormula)
{
    FCmdChangeConfig change("feed");
    EXPECT_EQ(change.GetFormula(), nullptr);
    change.SetFormula(FTextFormulaOwner::Make("a"));
    change.SetFormula(FTextFormulaOwner::Make("b"));
    // Only "a" has been replaced so far, so one delete is expected. The owner does not count null
    // formulas, which keeps the first SetFormula out of the total.
    EXPECT_EQ(Owner().m_iDeletes, 1);
    EXPECT_EQ(FTextFormulaOwner::Text(change.GetFormula()), "b");
    change.SetFormula(change.GetFormula());
    EXPECT_EQ(Owner().m_iDeletes, 1) << "setting the same formula again must not free it";
}

TEST_F(ChangeConfigFormula, CopiesAndAssignmentsDuplicateAndFree)
{
    {
        FCmdChangeConfig original("feed");
        original.SetFormula(FTextFormulaOwner::Make("x"));
        FCmdChangeConfig copy(original);
        EXPECT_EQ(Owner().m_iCopies, 1);
        FCmdChangeConfig target("other");
        target.SetFormula(FTextFormulaOwner::Make("y"));
        target = original;
        EXPECT_EQ(Owner().m_iCopies, 2);
        EXPECT_EQ(Owner().m_iDeletes, 1) << "the target's own formula is freed";
        EXPECT_EQ(FTextFormulaOwner::Text(target.GetFormula()), "x");
        // Self-assignment must leave the formula alive. Freeing the old one before copying would
        // read freed memory here.
        target = target;
        EXPECT_EQ(FTextFormulaOwner::Text(target.GetFormula()), "x");
    }
    // One delete came from replacing "y". The three commands leaving the block each free their own
    // "x", which makes 1 + 3 = 4, so the self-assignment added none.
    EXPECT_EQ(Owner().m_iDeletes, 4);
}

TEST(ChangeConfigWithoutOwner, AFormulaCannotBeTakenOn)
{
    // The owner is shared by the whole class, so it is cleared explicitly. Without one nothing
    // could copy or free a formula, and SetFormula must throw before it keeps the pointer.
    FCmdChangeConfig::SetFormulaOwner(nullptr);
    FCmdChangeConfig change("feed");
    int formula = 0;
    EXPECT_EQ(ThrownMessageId([&] { change.SetFormula(&formula); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(change.GetFormula(), nullptr);
    FCmdChangeConfig copy(change);
    EXPECT_EQ(copy.GetFormula(), nullptr);
}

TEST(CommandSetProcessed, CarriesTheLineNumber)
{
    const FCommandSetProcessedMessage message(4096);
    EXPECT_EQ(message.GetID(), FMessageId::COMMAND_SET_PROCESSED);
    // Clone hands over a new object through a base pointer, and the unique_ptr frees it. The cast
    // then proves that the copy kept its derived type and with it the line number.
    std::unique_ptr<FMessage> copy(message.Clone());
    const auto* typed = dynamic_cast<const FCommandSetProcessedMessage*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->GetLineNumber(), 4096ul);
}

struct ScaleDefaultCase
{
    const char* szName;
    FCmdScale::Factors adFactors;
    FPosSparse posCentre;
    int iUnusedAxis; // -1: every axis in use
    bool bDefault;
};

// A centre of 5e-8 still counts as the origin, while a factor off by 2e-7 counts as scaling, so
// the tolerance lies between the two. In the row with Z unused, both the factor 0.5 and the centre
// 3 on Z are ignored.
const ScaleDefaultCase SCALE_DEFAULT_CASES[] = {
    {"unit factors without a centre", {1, 1, 1}, FPosSparse(), -1, true},
    {"unit factors about the origin", {1, 1, 1}, Sparse({{0, 0}, {1, 5e-8}}), -1, true},
    {"a factor other than 1", {1, 2, 1}, FPosSparse(), -1, false},
    {"a factor just off 1", {1, 1, 1 + 2e-7}, FPosSparse(), -1, false},
    {"a centre away from the origin", {1, 1, 1}, Sparse({{2, 3}}), -1, false},
    {"an axis the machine does not use is ignored", {1, 1, 0.5}, Sparse({{2, 3}}), FEnum::AxisZ, true},
    {"the fourth axis is never scaled", {1, 1, 1}, Sparse({{3, 90}}), -1, true},
};

// The setup base destroys the services before and after each case, so an axis switched off by one
// row is in use again for the next.
class ScaleIsDefault : public FFreshMachineSetup, public ::testing::TestWithParam<ScaleDefaultCase>
{
};

TEST_P(ScaleIsDefault, NoScalingOnTheAxesInUse)
{
    const ScaleDefaultCase& c = GetParam();
    if (c.iUnusedAxis >= 0)
        FSys::CfgAxis(c.iUnusedAxis).m_bUseAxis = false;
    // The static form takes loose factors and a centre, and the member form uses the stored ones;
    // both must give the same answer.
    EXPECT_EQ(FCmdScale::IsDefault(c.adFactors, c.posCentre), c.bDefault);
    EXPECT_EQ(FCmdScale(c.adFactors, c.posCentre).IsDefault(), c.bDefault);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaleIsDefault, ::testing::ValuesIn(SCALE_DEFAULT_CASES), CaseName());
} // namespace
