/*
 * Pins down what the message classes promise beyond being cloneable: their identifiers, the order
 * of their constructor arguments, their default values and the values they derive. The larger
 * groups are tables run by parameterised suites, where a row holds either plain values or a
 * function that builds and checks a message. Single tests cover the special cases, such as a
 * missing command or a wrapper assigned from its own content. The last test is the one that needs
 * the live machine, which it creates and destroys itself.
 */
#include "MessageTestSupport.h"
#include "tarvex/Engine.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Turns a constructor call into a factory that can wait in a table. Only the class is named at the
// call; the argument types are deduced, so a string literal is kept as a pointer to its characters
// and nullptr stays a null pointer.
template <class T, class... Args> std::function<std::unique_ptr<FMessage>()> Make(Args... args)
{
    // The arguments are captured by value, so temporaries written in a table row are still there
    // when the test runs, and the factory can be called more than once. Each call builds a new
    // message and returns it as its base class.
    return [=] { return std::unique_ptr<FMessage>(std::make_unique<T>(args...)); };
}

// Plain arguments for rows where the content does not matter. They have to stay above the tables,
// because objects in one source file are initialised from top to bottom and the rows copy these
// while they are being built.
const FPositionList NO_POINTS;
const FBitGroup NO_LINES;
const FOffset ZERO;
const FPosition ORIGIN;
const FRunningTime NO_TIME;

// Builds an empty command set on each call, so no set is kept in the table between calls.
std::unique_ptr<FMessage> MakeCommandMessage()
{
    return std::make_unique<FMsgCommand>(FCommandSet());
}

// Uses an end-of-command entry as the simplest command to wrap; the identifier check does not look
// at it.
std::unique_ptr<FMessage> MakeBeginCommand()
{
    return std::make_unique<FMsgUpdateBeginCommand>(FCommand(FCommand::ID_END_OF_COMMAND));
}

// The two numbers are the main and the second identifier expected of the message. Requests have a
// second identifier of 0, updates share 700 and previews share 900, with the second number telling
// them apart. So UpdateTool is 700 with 715, and a receiver that looked only at 700 could not tell
// it from UpdateFeedrate. The numbers are written out instead of taken from the constants, so a
// change to a constant makes its row fail.
const IdentifierCase CATALOGUE_IDENTIFIER_CASES[] = {
    {"InterpretLine", Make<FInterpretLineMessage>("M03"), 1, 0},
    {"LoadProgram", Make<FMsgLoadProgram>("a.nc"), 2, 0},
    {"Start", Make<FMsgStart>(0), 3, 0},
    {"StopRun", Make<FMsgStopRun>(), 5, 0},
    {"Home", Make<FMsgHome>(std::vector<bool>{true}, false), 7, 0},
    {"JogStart", Make<FMsgJogStart>(FEnum::AxisX, FSysEnum::PolarityPositive, 1.0), 8, 0},
    {"SetOutputLines", Make<FMsgSetOutputLines>(FBitAction(2)), 10, 0},
    {"Initialize", Make<FInitializeMessage>(), 11, 0},
    {"SafeMove", Make<FMsgSafeMove>(FSysEnum::PointProgram, NO_POINTS, true, 0.0, 0.0), 14, 0},
    {"GoOnline", Make<FMsgGoOnline>(false, ""), 16, 0},
    {"GoOffline", Make<FMsgGoOffline>(), 17, 0},
    {"ConfigureController", Make<FMsgConfigureController>(), 18, 0},
    {"Scan", Make<FMsgScan>(1), 19, 0},
    {"SetCoordinates", Make<FMsgSetCoordinates>(ORIGIN, FSysEnum::TypeProgram), 22, 0},
    {"SetFeedrateOverride", Make<FMsgSetFeedrateOverride>(100.0), 25, 0},
    {"ImportFile", Make<FMsgImportFile>("a.dxf", "a.nc"), 27, 0},
    {"PostMessage", Make<FMsgPostMessage>(FMessage(FMessageId::UNLOAD)), 28, 0},
    {"SetSpindleSpeed", Make<FMsgSetSpindleSpeed>(0.0), 34, 0},
    {"ImplementStall", Make<FMsgImplementStall>(false), 35, 0},
    {"SenseToolLength", Make<FMsgSenseToolLength>(false), 36, 0},
    {"ExecutePostScanOps", Make<FMsgExecutePostScanOps>(FMsgUpdateScanComplete(1, false), true, 0.0, 0.0), 37,
     0},
    {"HeadStart", Make<FMsgHeadStart>(FSysEnum::PolarityNegative), 39, 0},
    {"DownloadFirmware", Make<FMsgDownloadFirmware>("fw.hex"), 41, 0},
    {"SeekInput",
     Make<FMsgSeekInput>(FEnum::AxisZ, FSysEnum::PolarityNegative, 1.0, 1.0, 0, FSysEnum::SwitchTripped), 43,
     0},
    {"SetSimulation", Make<FMsgSetSimulation>(false), 44, 0},
    {"SetUsbDataRate", Make<FMsgSetUsbDataRate>(false), 46, 0},
    {"Stop", Make<FMsgStop>(FSysEnum::MotionNone, false), 400, 0},
    {"Command", MakeCommandMessage, 401, 0},
    {"Restart", Make<FMsgRestart>(FSysEnum::MotionNone, false), 402, 0},
    {"Pause", Make<FMsgPause>(), 501, 0},
    {"ProgramPause", Make<FMsgProgramPause>(), 501, 0},
    {"UpdatePosition",
     Make<FMsgUpdatePosition>(ORIGIN, ORIGIN, ORIGIN, nullptr, false, false,
                              FMsgUpdatePosition::TriggerMotion, ZERO),
     700, 701},
    {"UpdateMotionMode", Make<FMsgUpdateMotionMode>(FSysEnum::MotionModeRapid), 700, 702},
    {"UpdateProgramLine", Make<FMsgUpdateProgramLine>(nullptr, 0), 700, 705},
    {"UpdateProgramLoaded", Make<FMsgUpdateProgramLoaded>(false), 700, 706},
    {"UpdateProgramComplete", Make<FMsgUpdateProgramComplete>(false, false), 700, 708},
    {"UpdateHomingComplete", Make<FMsgUpdateHomingComplete>(false, false, false), 700, 709},
    {"UpdateScanComplete", Make<FMsgUpdateScanComplete>(1, false), 700, 710},
    {"UpdateProgramZero", Make<FMsgUpdateProgramZero>(ZERO, -1), 700, 712},
    {"UpdateLocalZero", Make<FMsgUpdateLocalZero>(ZERO), 700, 713},
    {"UpdateToolOffset", Make<FMsgUpdateToolOffset>(0, FSysEnum::OffsetNone, ZERO), 700, 714},
    {"UpdateTool", Make<FMsgUpdateTool>(0), 700, 715},
    {"UpdateFeedrate", Make<FMsgUpdateFeedrate>(0.0), 700, 716},
    {"UpdateFeedrateOverride", Make<FMsgUpdateFeedrateOverride>(0.0), 700, 717},
    {"UpdateInputLines", Make<FMsgUpdateInputLines>(NO_LINES), 700, 718},
    {"UpdateOutputLines", Make<FMsgUpdateOutputLines>(NO_LINES), 700, 721},
    {"UpdateSpindleSpeed", Make<FMsgUpdateSpindleSpeed>(0.0), 700, 724},
    {"UpdateProgress", Make<FMsgUpdateProgress>(NO_TIME, NO_TIME), 700, 725},
    {"UpdateReqSpindleSpeed", Make<FMsgUpdateReqSpindleSpeed>(0.0), 700, 726},
    {"UpdateStartRequest", Make<FMsgUpdateStartRequest>(), 700, 733},
    {"UpdateSeekInputComplete", Make<FMsgUpdateSeekInputComplete>(FEnum::AxisX), 700, 736},
    {"UpdateBeginCommand", MakeBeginCommand, 700, 737},
    {"UpdateControllerStatus", Make<FMsgUpdateControllerStatus>(), 700, 738},
    {"PreviewLine", Make<FMsgPreviewLine>(ORIGIN), 900, 901},
    {"PreviewArc", Make<FMsgPreviewArc>(ORIGIN, ORIGIN, 0.0, FEnum::RotationClockwise, FEnum::PlaneXY), 900,
     902},
    {"PreviewProgramZero", Make<FMsgPreviewProgramZero>(ZERO, -1), 900, 904},
    {"PreviewLocalZero", Make<FMsgPreviewLocalZero>(ZERO), 900, 905},
    {"PreviewToolOffset", Make<FMsgPreviewToolOffset>(0, FSysEnum::OffsetNone, ZERO), 900, 906},
    {"PreviewTool", Make<FMsgPreviewTool>(0), 900, 907},
    {"PreviewMessageList", Make<FMsgPreviewMessageList>(nullptr), 900, 12345},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Catalogue, MessageIdentifiers, ::testing::ValuesIn(CATALOGUE_IDENTIFIER_CASES),
                         CaseName());

namespace
{
// One seek direction with the retract direction expected for it. The expected value is spelled out
// instead of computed, so the test does not repeat the rule it checks.
struct RetractCase
{
    const char* szName;
    FSysEnum::Polarity iDirection;
    FSysEnum::Polarity iExpectedRetract;
};

// Covers the three directions used by seeks, including none, whose opposite is again none.
const RetractCase RETRACT_CASES[] = {
    {"positive_seek_retracts_negative", FSysEnum::PolarityPositive, FSysEnum::PolarityNegative},
    {"negative_seek_retracts_positive", FSysEnum::PolarityNegative, FSysEnum::PolarityPositive},
    {"no_direction_retracts_nowhere", FSysEnum::PolarityNone, FSysEnum::PolarityNone},
};

// Empty because the base class already supplies GetParam; the type is needed only to give the
// suite its name and its kind of row.
class SeekInputRetract : public ::testing::TestWithParam<RetractCase>
{
};

TEST_P(SeekInputRetract, IsTheSeekDirectionNegated)
{
    const FMsgSeekInput seek(FEnum::AxisZ, GetParam().iDirection, 10.0, 2.0, 4, FSysEnum::SwitchTripped);
    // Checked as well, so that a message which got the right retract direction by flipping the
    // seek direction itself would fail.
    EXPECT_EQ(seek.GetDirection(), GetParam().iDirection);
    EXPECT_EQ(seek.GetDirectionRetract(), GetParam().iExpectedRetract);
}

INSTANTIATE_TEST_SUITE_P(FMsgSeekInput, SeekInputRetract, ::testing::ValuesIn(RETRACT_CASES), CaseName());

// An axis and whether a homing request with fixed flags includes it.
struct HomeAxisCase
{
    const char* szName;
    // An int, as HomeAxis takes one, so that a row can also ask for values that have no flag.
    int iAxis;
    bool bExpected;
};

// The flags given are X on, Y off, Z on: three, for a machine without a
// fourth axis.
const HomeAxisCase HOME_AXIS_CASES[] = {
    {"first_flag", FEnum::AxisX, true},
    {"second_flag", FEnum::AxisY, false},
    {"last_flag", FEnum::AxisZ, true},
    {"axis_past_the_flags_is_not_homed", FEnum::AxisA, false},
    {"no_axis_is_not_homed", FEnum::AxisNone, false},
};

// Shares one homing request between all rows; only the axis asked for changes.
class HomeAxis : public ::testing::TestWithParam<HomeAxisCase>
{
};

// Within the flags the answer is the flag itself: X gives true, Y gives false. AxisA is the fourth
// axis and only three flags exist, so the request has to answer false without reading beyond them,
// and AxisNone gets the same answer.
TEST_P(HomeAxis, ReadsTheFlagGivenForTheAxis)
{
    const FMsgHome home({true, false, true}, false);
    EXPECT_EQ(home.HomeAxis(GetParam().iAxis), GetParam().bExpected);
}

INSTANTIATE_TEST_SUITE_P(FMsgHome, HomeAxis, ::testing::ValuesIn(HOME_AXIS_CASES), CaseName());

// Constructors whose neighbouring arguments share a type: each value must land
// in its own field, which a clone comparison alone cannot show.
struct ArgumentOrderCase
{
    const char* szName;
    // Each class has other arguments and getters, so a row carries a whole function instead of
    // values. A failed EXPECT inside it counts against the case that is running.
    std::function<void()> expectFieldsInOrder;
};

// The values in a row are picked so that neighbours of the same type differ, since two equal
// values would hide an exchange.
const ArgumentOrderCase ARGUMENT_ORDER_CASES[] = {
    {"SafeMove_feedrates",
     []
     {
         const FMsgSafeMove move(FSysEnum::PointMachine, NO_POINTS, false, 12.0, 90.0);
         // Linear comes first and rotary second: 12.0 in the rotary field would mean that the two
         // were stored the wrong way round.
         EXPECT_EQ(move.GetLinearFeedrate(), 12.0);
         EXPECT_EQ(move.GetRotaryFeedrate(), 90.0);
     }},
    {"SeekInput_feedrate_and_distance",
     []
     {
         const FMsgSeekInput seek(FEnum::AxisY, FSysEnum::PolarityPositive, 8.0, 1.5, 3,
                                  FSysEnum::SwitchReleased);
         // Feedrate, distance and input line stand next to each other, and an int converts to a
         // double without complaint, so the compiler would not report a shifted argument.
         EXPECT_EQ(seek.GetFeedrate(), 8.0);
         EXPECT_EQ(seek.GetDistanceMax(), 1.5);
         EXPECT_EQ(seek.GetInputLine(), 3);
     }},
    {"ImportFile_source_and_destination",
     []
     {
         const FMsgImportFile import("in.dxf", "out.nc");
         // Source first, then destination. Exchanged names would make an import read from the file
         // it is meant to write.
         EXPECT_EQ(import.GetSourceFileName(), "in.dxf");
         EXPECT_EQ(import.GetDestFileName(), "out.nc");
     }},
    {"ExecutePostScanOps_feedrates",
     []
     {
         const FMsgExecutePostScanOps ops(FMsgUpdateScanComplete(9, false), false, 20.0, 45.0);
         EXPECT_EQ(ops.GetFeedrateLinear(), 20.0);
         EXPECT_EQ(ops.GetFeedrateRotary(), 45.0);
         EXPECT_EQ(ops.GetScanCompleteMessage().GetLineNumber(), 9);
     }},
    {"UpdatePosition_coordinates_and_flags",
     []
     {
         // The three positions and the distance carry 1, 2, 3 and 4 on X alone, so a single number
         // tells which argument a getter returned.
         const FMsgUpdatePosition update(FPosition(1, 0, 0, 0), FPosition(2, 0, 0, 0), FPosition(3, 0, 0, 0),
                                         nullptr, true, false, FMsgUpdatePosition::TriggerPositionSet,
                                         FOffset(4, 0, 0, 0));
         EXPECT_EQ(update.GetMachinePosition().GetValue(0), 1.0);
         EXPECT_EQ(update.GetProgramPosition().GetValue(0), 2.0);
         EXPECT_EQ(update.GetRelativePosition().GetValue(0), 3.0);
         EXPECT_EQ(update.GetDistanceToGo().GetValue(0), 4.0);
         // The flags are passed as true and false, so exchanging end-of-move and rapid would fail
         // both checks.
         EXPECT_TRUE(update.IsEndOfMove());
         EXPECT_FALSE(update.IsRapid());
     }},
    {"ProgramComplete_reset_and_restart",
     []
     {
         // Reset is given first and restart second, with opposite values, since two flags that
         // were both true could not be told apart.
         const FMsgUpdateProgramComplete complete(true, false);
         EXPECT_TRUE(complete.Reset());
         EXPECT_FALSE(complete.Restart());
     }},
    {"HomingComplete_flags",
     []
     {
         // Only the middle flag is on, which ties it to the tolerance check and leaves the other
         // two off.
         const FMsgUpdateHomingComplete homing(false, true, false);
         EXPECT_FALSE(homing.ProgramInitiated());
         EXPECT_TRUE(homing.InTolerance());
         EXPECT_FALSE(homing.IsFast());
     }},
    {"ScanComplete_state",
     []
     {
         const FMsgUpdateScanComplete scan(FPosition(1, 2, 3, 4), 12.0, 4, 5, FSysEnum::OffsetAdd,
                                           LinesOn(3, {1}), 1500.0);
         EXPECT_EQ(scan.GetScanEndPosition(), FPosition(1, 2, 3, 4));
         EXPECT_EQ(scan.GetScanEndFeedrate(), 12.0);
         EXPECT_EQ(scan.GetToolNumber(), 4);
         EXPECT_EQ(scan.GetOffsetToolNumber(), 5);
         EXPECT_EQ(scan.GetToolOffsetMode(), FSysEnum::OffsetAdd);
         EXPECT_TRUE(scan.GetScanEndOutputLines().Get(1));
         EXPECT_EQ(scan.GetScanEndSpindleSpeed(), 1500.0);
     }},
    {"Progress_total_and_file_time",
     []
     {
         const FMsgUpdateProgress progress(FRunningTime(10, 1), FRunningTime(200, 20));
         // Each time is the sum of its two parts: 10 and 1 give 11 for the total, 200 and 20 give
         // 220 for the file. The sums are far enough apart to show which argument went where.
         EXPECT_EQ(progress.GetTotalTime().GetTotalTime(), 11.0);
         EXPECT_EQ(progress.GetFileRunTime().GetTotalTime(), 220.0);
     }},
    {"PreviewArc_end_and_centre",
     []
     {
         const FMsgPreviewArc arc(FPosition(2, 0, 0, 0), FPosition(1, 0, 0, 0), 1.0, FEnum::RotationClockwise,
                                  FEnum::PlaneYZ);
         // The end point comes before the centre in the constructor. Both are positions, so X is 2
         // for the end and 1 for the centre.
         EXPECT_EQ(arc.GetEndPosition().GetValue(0), 2.0);
         EXPECT_EQ(arc.GetCenter().GetValue(0), 1.0);
         EXPECT_EQ(arc.GetPlane(), FEnum::PlaneYZ);
     }},
};

class ArgumentOrder : public ::testing::TestWithParam<ArgumentOrderCase>
{
};

// The row does all the work; the test only gives it a name and a place to report failures.
TEST_P(ArgumentOrder, EachArgumentLandsInItsField)
{
    GetParam().expectFieldsInOrder();
}

INSTANTIATE_TEST_SUITE_P(Constructors, ArgumentOrder, ::testing::ValuesIn(ARGUMENT_ORDER_CASES), CaseName());

// The short constructor takes a line and whether the whole file was scanned, and describes a scan
// that did not succeed. There is no end state to report then, so both tool numbers are -1, which
// cannot be mistaken for tool 0, and the feedrate and spindle speed are zero.
TEST(FMsgUpdateScanComplete, UnsuccessfulScanCarriesOnlyItsLine)
{
    const FMsgUpdateScanComplete scan(5, true);
    EXPECT_FALSE(scan.Successful());
    EXPECT_EQ(scan.GetLineNumber(), 5);
    EXPECT_TRUE(scan.ScannedWholeFile());
    EXPECT_EQ(scan.GetToolNumber(), -1);
    EXPECT_EQ(scan.GetOffsetToolNumber(), -1);
    EXPECT_EQ(scan.GetScanEndFeedrate(), 0.0);
    EXPECT_EQ(scan.GetToolOffsetMode(), FSysEnum::OffsetNone);
    EXPECT_EQ(scan.GetScanEndSpindleSpeed(), 0.0);
}

// The long constructor records the end state of a successful scan. It takes no line, so the line
// reads -1 and the whole-file flag stays off until they are set in some other way.
TEST(FMsgUpdateScanComplete, SuccessfulScanHasNoLineUntilOneIsSet)
{
    const FMsgUpdateScanComplete scan(ORIGIN, 12.0, 4, 5, FSysEnum::OffsetAdd, NO_LINES, 1500.0);
    EXPECT_TRUE(scan.Successful());
    EXPECT_EQ(scan.GetLineNumber(), -1);
    EXPECT_FALSE(scan.ScannedWholeFile());
}

// Requests built without arguments come from the engine itself, and the
// receivers tell them from the user's by the initiator.
TEST(FMsgPause, DefaultRequestsComeFromTheEngine)
{
    const FMsgPause pause;
    EXPECT_EQ(pause.GetInitiatedBy(), FMsgPause::InitiatedByEngine);
    // The number itself is pinned, not just the name, so inserting an initiator before this one in
    // the enum would be noticed.
    EXPECT_EQ(static_cast<int>(pause.GetInitiatedBy()), 2);
    EXPECT_FALSE(pause.ContinueImmediately());
    EXPECT_EQ(pause.GetUserMessage(), "");
    EXPECT_EQ(pause.GetDisplayHint(), FCmdPause::DisplayHintDefault);
    // The other two pause-like messages build their defaults separately, so each is asked for its
    // initiator.
    EXPECT_EQ(FMsgProgramPause().GetInitiatedBy(), FMsgPause::InitiatedByEngine);
    EXPECT_EQ(FMsgStopRun().GetInitiatedBy(), FMsgPause::InitiatedByEngine);
}

// An update may come without a command, so cloning has to pass the null pointer on and not try to
// copy what it points to.
TEST(FMsgUpdatePosition, WithoutACommandClonesToNoCommand)
{
    const FMsgUpdatePosition update(ORIGIN, ORIGIN, ORIGIN, nullptr, true, false,
                                    FMsgUpdatePosition::TriggerMotion);
    // The pointer type is the derived class, so this also requires Clone to return that class and
    // not just the base message.
    const std::unique_ptr<FMsgUpdatePosition> copy(update.Clone());
    EXPECT_EQ(update.GetCommand(), nullptr);
    EXPECT_EQ(copy->GetCommand(), nullptr);
}

// The held message may itself be the source of an assignment to its wrapper;
// the wrapper must copy it before letting go of it.
TEST(FMsgPostMessage, AssigningTheWrapperItHoldsKeepsTheInnerMessage)
{
    // The innermost of three layers: outer will hold a wrapper, which in turn holds this start
    // request for three lines.
    const FMsgPostMessage inner(FMsgStart(3));
    // Built from the inner wrapper as a message, so that it wraps it rather
    // than copying it.
    FMsgPostMessage outer(static_cast<const FMessage&>(inner));
    // Makes sure that there really are two wrappers. If outer had copied inner instead, the
    // assignment below would not be the case this test is about.
    ASSERT_NE(dynamic_cast<const FMsgPostMessage*>(&outer.GetMessage()), nullptr);
    // The source lives inside the target. Releasing the held message first would destroy the
    // source before it was read.
    outer = dynamic_cast<const FMsgPostMessage&>(outer.GetMessage());
    // One layer is gone now: outer held a wrapper around the start request and holds the start
    // request directly, with its count of 3 intact.
    const auto* start = dynamic_cast<const FMsgStart*>(&outer.GetMessage());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->GetNumberOfLines(), 3);
}

} // namespace

// Covers the constructor that is given only a machine position and works out the other two by
// subtracting the offsets of the current machine. Those offsets are read when the message is built
// or given a new position, not when a getter is called.
TEST(FMsgUpdatePosition, DerivesProgramAndRelativePositionsFromTheMachineState)
{
    // This test has no fixture to clear the machine, so it starts with a new one and removes it at
    // the end; otherwise its offsets could reach the tests that run after it.
    FMachine::Destroy();
    FMachine& machine = FMachine::Instance();
    machine.SetOffsetMachToProgAndFixtureOffset(FOffset(1, 2, 3, 0), -1);
    machine.SetOffsetMachToRelAndFixtureOffset(FOffset(-1, 0, 0.5, 0), -1);

    const FMsgUpdatePosition update(FPosition(10, 10, 10, 0), nullptr, true, false,
                                    FMsgUpdatePosition::TriggerMotion, FOffset(0.5, 0, 0, 0));
    EXPECT_EQ(update.GetMachinePosition(), FPosition(10, 10, 10, 0));
    // 10 less the offsets 1, 2 and 3 gives 9, 8 and 7. For the relative position below, X is 10
    // less -1, which is 11, and Z is 10 less 0.5, which is 9.5.
    EXPECT_EQ(update.GetProgramPosition(), FPosition(9, 8, 7, 0));
    EXPECT_EQ(update.GetRelativePosition(), FPosition(11, 10, 9.5, 0));
    EXPECT_EQ(update.GetDistanceToGo(), FOffset(0.5, 0, 0, 0));

    FMsgUpdatePosition moved(update);
    // Changed between the copy and its new position, so the result shows which offset is used.
    // With the program offset now zero, 4, 5 and 6 stay as they are, while the old offset would
    // have given 3, 3 and 3.
    machine.SetOffsetMachToProgAndFixtureOffset(FOffset(0, 0, 0, 0), -1);
    moved.SetMachinePosition(FPosition(4, 5, 6, 0), FOffset());
    EXPECT_EQ(moved.GetProgramPosition(), FPosition(4, 5, 6, 0));
    // The relative offset was left alone, so it still applies: 4 less -1 is 5, and 6 less 0.5 is
    // 5.5.
    EXPECT_EQ(moved.GetRelativePosition(), FPosition(5, 5, 5.5, 0));
    // The original keeps the positions worked out at construction, although both the copy and the
    // machine's program offset have changed since.
    EXPECT_EQ(update.GetProgramPosition(), FPosition(9, 8, 7, 0)) << "the copy is independent";
    FMachine::Destroy();
}
