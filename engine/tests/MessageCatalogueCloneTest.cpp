/*
 * Supplies the tables of sample messages that the MessageClone tests run over, one row per message
 * class. A row names the class, builds an original with recognisable field values and gives a
 * function that compares the original with its clone field by field. Messages that need several
 * statements to build have a maker function, and classes without fields of their own use a shorter
 * row. Three INSTANTIATE_TEST_SUITE_P calls feed the tables to the same parameterised suite under
 * different prefixes.
 */
#include "CommandTestSupport.h"
#include "MessageTestSupport.h"
#include "tarvex/Engine.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Clone rows for the request and pipeline classes; the test bodies are in
// MessageCloneTest.cpp.

namespace
{

// --- Requests --------------------------------------------------------------

FPositionList TwoPoints()
{
    // The list stores pointers, so each point is allocated separately. The two points differ in
    // every component, which lets a copy that repeats or swaps points show up, and values such as
    // 6.5 and 0.25 are exact in binary and can be compared without a tolerance.
    FPositionList positions;
    positions.push_back(new FPosition(1, 2, 3, 4));
    positions.push_back(new FPosition(-5, 6.5, 0.25, 90));
    return positions;
}

// Each row takes its name, a factory and a comparison. The factory is a function rather than a
// finished message, so building is left to the test that uses the row. When a message class gains
// a field, its comparison needs another line here, because a field that is not compared can be
// lost in cloning without a failing test.
const CloneCase REQUEST_CLONE_CASES[] = {
    Row<FInterpretLineMessage>(
        "InterpretLine", [] { return std::make_unique<FInterpretLineMessage>("G01 X1.5 F20"); },
        [](const FInterpretLineMessage& original, const FInterpretLineMessage& copy)
        { EXPECT_EQ(copy.GetCodeLine(), original.GetCodeLine()); }),
    Row<FMsgLoadProgram>(
        "LoadProgram", [] { return std::make_unique<FMsgLoadProgram>("/parts/bracket.nc"); },
        [](const FMsgLoadProgram& original, const FMsgLoadProgram& copy)
        { EXPECT_EQ(copy.GetFileName(), original.GetFileName()); }),
    Row<FMsgStart>(
        "Start", [] { return std::make_unique<FMsgStart>(25); },
        [](const FMsgStart& original, const FMsgStart& copy)
        { EXPECT_EQ(copy.GetNumberOfLines(), original.GetNumberOfLines()); }),
    FieldlessRow<FInitializeMessage>("Initialize"),
    Row<FMsgSafeMove>(
        "SafeMove",
        [] { return std::make_unique<FMsgSafeMove>(FSysEnum::PointRelative, TwoPoints(), true, 12.5, 90.0); },
        [](const FMsgSafeMove& original, const FMsgSafeMove& copy)
        {
            EXPECT_EQ(copy.GetPointMoveType(), original.GetPointMoveType());
            // A list of pointers needs the helper: comparing the lists themselves would compare
            // addresses, which differ in a deep copy. The helper takes the original first, while
            // the EXPECT_EQ lines put the copy first.
            ExpectSamePositionList(original.GetPositionList(), copy.GetPositionList());
            EXPECT_EQ(copy.IsRapid(), original.IsRapid());
            // The factory gives 12.5 and 90.0, so a copy that exchanged the two feedrates would
            // fail both this check and the next.
            EXPECT_EQ(copy.GetLinearFeedrate(), original.GetLinearFeedrate());
            EXPECT_EQ(copy.GetRotaryFeedrate(), original.GetRotaryFeedrate());
        }),
    Row<FMsgScan>(
        "Scan", [] { return std::make_unique<FMsgScan>(140); },
        [](const FMsgScan& original, const FMsgScan& copy)
        { EXPECT_EQ(copy.GetLineNumber(), original.GetLineNumber()); }),
    Row<FMsgSetCoordinates>(
        "SetCoordinates",
        []
        { return std::make_unique<FMsgSetCoordinates>(FPosition(1, -2, 3.5, 180), FSysEnum::TypeRelative); },
        [](const FMsgSetCoordinates& original, const FMsgSetCoordinates& copy)
        {
            // The sample point has a different value on each axis, including a negative one, so
            // components that were mixed up or lost their sign would be noticed.
            ExpectSamePosition(original.GetCoordinates(), copy.GetCoordinates());
            EXPECT_EQ(copy.GetCoordinateSystem(), original.GetCoordinateSystem());
        }),
    Row<FMsgSetFeedrateOverride>(
        "SetFeedrateOverride", [] { return std::make_unique<FMsgSetFeedrateOverride>(87.5); },
        [](const FMsgSetFeedrateOverride& original, const FMsgSetFeedrateOverride& copy)
        { EXPECT_EQ(copy.GetFeedrateOverride(), original.GetFeedrateOverride()); }),
    Row<FMsgImportFile>(
        "ImportFile",
        [] { return std::make_unique<FMsgImportFile>("/drawings/plate.dxf", "/parts/plate.nc"); },
        [](const FMsgImportFile& original, const FMsgImportFile& copy)
        {
            // Both names are plain strings to the compiler, so only their different contents show
            // that source and destination kept their places.
            EXPECT_EQ(copy.GetSourceFileName(), original.GetSourceFileName());
            EXPECT_EQ(copy.GetDestFileName(), original.GetDestFileName());
        }),
    Row<FMsgPostMessage>(
        "PostMessage",
        [] {
            // The pause is a temporary that is gone once this statement ends, so what the wrapper
            // returns later has to be a message it holds itself.
            return std::make_unique<FMsgPostMessage>(FMsgProgramPause(FMsgPause::InitiatedByProgram, "Hold"));
        },
        [](const FMsgPostMessage& original, const FMsgPostMessage& copy)
        {
            // Compares addresses, not contents: two wrappers that pointed to the same inner
            // message would agree on all values and still not be independent.
            EXPECT_NE(&copy.GetMessage(), &original.GetMessage()) << "the held message is shared, not cloned";
            // GetMessage returns the base class, so the cast finds out whether the inner message
            // kept its real type. The pointer form gives null on a mismatch instead of throwing,
            // which the two assertions turn into a readable failure.
            const auto* held = dynamic_cast<const FMsgProgramPause*>(&copy.GetMessage());
            const auto* originalHeld = dynamic_cast<const FMsgProgramPause*>(&original.GetMessage());
            // ASSERT rather than EXPECT, because the lines below dereference both pointers. It
            // leaves only this lambda, not the test that called it.
            ASSERT_NE(originalHeld, nullptr);
            ASSERT_NE(held, nullptr) << "the held message lost its class";
            // On the wrapper GetMessage gives the held message, but on the pause it gives the
            // text, here "Hold".
            EXPECT_EQ(held->GetMessage(), originalHeld->GetMessage());
            EXPECT_EQ(held->GetInitiatedBy(), originalHeld->GetInitiatedBy());
        }),
    Row<FMsgSenseToolLength>(
        "SenseToolLength", [] { return std::make_unique<FMsgSenseToolLength>(true); },
        [](const FMsgSenseToolLength& original, const FMsgSenseToolLength& copy)
        { EXPECT_EQ(copy.AllTools(), original.AllTools()); }),
    Row<FMsgExecutePostScanOps>(
        "ExecutePostScanOps",
        [] { return std::make_unique<FMsgExecutePostScanOps>(*MakeScanComplete(), true, 30.0, 45.0); },
        [](const FMsgExecutePostScanOps& original, const FMsgExecutePostScanOps& copy)
        {
            // The scan result is a message nested in this one, so its own fields are compared by
            // the helper and only the three remaining values are checked here.
            ExpectSameScanComplete(original.GetScanCompleteMessage(), copy.GetScanCompleteMessage());
            EXPECT_EQ(copy.IsRapid(), original.IsRapid());
            EXPECT_EQ(copy.GetFeedrateLinear(), original.GetFeedrateLinear());
            EXPECT_EQ(copy.GetFeedrateRotary(), original.GetFeedrateRotary());
        }),
};

// The prefix keeps the test names apart, since the same suite is instantiated again below with
// other tables. A row added to the array is picked up without further changes.
INSTANTIATE_TEST_SUITE_P(Requests, MessageClone, ::testing::ValuesIn(REQUEST_CLONE_CASES), CaseName());

// A function of its own because the changes have to be put together in steps before the message
// can be built.
std::unique_ptr<FMsgSetOutputLines> MakeSetOutputLines()
{
    FBitAction changes(5);
    changes.SetOn(1);
    changes.SetOff(3);
    return std::make_unique<FMsgSetOutputLines>(changes);
}

// Requests aimed at the machine and its controller. They are built and compared like the rows
// above, with values chosen away from zero, false and empty wherever the class has such a field.
const CloneCase MACHINE_REQUEST_CLONE_CASES[] = {
    Row<FMsgHome>(
        "Home",
        [] {
            return std::make_unique<FMsgHome>(std::vector<bool>{true, false, true, true}, true);
        },
        [](const FMsgHome& original, const FMsgHome& copy)
        {
            // The flags have no getter for the whole list, so each axis is asked in turn. The
            // flags given are on, off, on, on: with Y as the only one off, a clone that shifted
            // them or set them all would differ. The axis number in the message tells which one
            // failed.
            for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
                EXPECT_EQ(copy.HomeAxis(axis), original.HomeAxis(axis)) << "axis " << axis;
            EXPECT_EQ(copy.IsFast(), original.IsFast());
        }),
    Row<FMsgJogStart>(
        "JogStart",
        [] { return std::make_unique<FMsgJogStart>(FEnum::AxisZ, FSysEnum::PolarityNegative, 15.0); },
        [](const FMsgJogStart& original, const FMsgJogStart& copy)
        {
            // Three fields of three different types, so the compiler already guards their order in
            // the constructor; what is left to check is that none of them is dropped by the clone.
            EXPECT_EQ(copy.GetAxis(), original.GetAxis());
            EXPECT_EQ(copy.GetDirection(), original.GetDirection());
            EXPECT_EQ(copy.GetFeedrate(), original.GetFeedrate());
        }),
    Row<FMsgSetOutputLines>("SetOutputLines", MakeSetOutputLines,
                            [](const FMsgSetOutputLines& original, const FMsgSetOutputLines& copy) {
                                // The helper compares the requested changes, so a line that is to
                                // be switched off counts as different from one that is not
                                // mentioned.
                                ExpectSameBitAction(original.GetOutputLineChanges(),
                                                    copy.GetOutputLineChanges());
                            }),
    Row<FMsgGoOnline>(
        "GoOnline", [] { return std::make_unique<FMsgGoOnline>(true, "SN-4471"); },
        [](const FMsgGoOnline& original, const FMsgGoOnline& copy)
        {
            // The flag is true and the serial number is not empty, so neither check could pass on
            // a clone that was merely default-filled.
            EXPECT_EQ(copy.UseLastOnlineValues(), original.UseLastOnlineValues());
            EXPECT_EQ(copy.GetSerialNumber(), original.GetSerialNumber());
        }),
    FieldlessRow<FMsgGoOffline>("GoOffline"),
    FieldlessRow<FMsgConfigureController>("ConfigureController"),
    Row<FMsgSetSpindleSpeed>(
        "SetSpindleSpeed", [] { return std::make_unique<FMsgSetSpindleSpeed>(2400.0); },
        [](const FMsgSetSpindleSpeed& original, const FMsgSetSpindleSpeed& copy)
        { EXPECT_EQ(copy.GetSpeed(), original.GetSpeed()); }),
    Row<FMsgImplementStall>(
        "ImplementStall", [] { return std::make_unique<FMsgImplementStall>(true); },
        [](const FMsgImplementStall& original, const FMsgImplementStall& copy)
        { EXPECT_EQ(copy.ImplementStall(), original.ImplementStall()); }),
    Row<FMsgHeadStart>(
        "HeadStart", [] { return std::make_unique<FMsgHeadStart>(FSysEnum::PolarityPositive); },
        [](const FMsgHeadStart& original, const FMsgHeadStart& copy)
        { EXPECT_EQ(copy.GetDirection(), original.GetDirection()); }),
    Row<FMsgDownloadFirmware>(
        "DownloadFirmware", [] { return std::make_unique<FMsgDownloadFirmware>("/firmware/board-2.7.hex"); },
        [](const FMsgDownloadFirmware& original, const FMsgDownloadFirmware& copy)
        { EXPECT_EQ(copy.GetFirmwarePNE(), original.GetFirmwarePNE()); }),
    Row<FMsgSeekInput>(
        "SeekInput",
        []
        {
            // The feedrate 5.0 and the distance 2.5 are both doubles and sit side by side, so they
            // are given different values. The input line is 7, which matches neither of them.
            return std::make_unique<FMsgSeekInput>(FEnum::AxisY, FSysEnum::PolarityNegative, 5.0, 2.5, 7,
                                                   FSysEnum::SwitchReleased);
        },
        [](const FMsgSeekInput& original, const FMsgSeekInput& copy)
        {
            EXPECT_EQ(copy.GetAxis(), original.GetAxis());
            // Only the seek direction is compared. The retract direction is the same direction
            // negated, which the catalogue tests check separately.
            EXPECT_EQ(copy.GetDirection(), original.GetDirection());
            EXPECT_EQ(copy.GetFeedrate(), original.GetFeedrate());
            EXPECT_EQ(copy.GetDistanceMax(), original.GetDistanceMax());
            EXPECT_EQ(copy.GetInputLine(), original.GetInputLine());
            EXPECT_EQ(copy.GetSwitchState(), original.GetSwitchState());
        }),
    Row<FMsgSetSimulation>(
        "SetSimulation", [] { return std::make_unique<FMsgSetSimulation>(true); },
        [](const FMsgSetSimulation& original, const FMsgSetSimulation& copy)
        { EXPECT_EQ(copy.On(), original.On()); }),
    Row<FMsgSetUsbDataRate>(
        "SetUsbDataRate", [] { return std::make_unique<FMsgSetUsbDataRate>(true); },
        [](const FMsgSetUsbDataRate& original, const FMsgSetUsbDataRate& copy)
        { EXPECT_EQ(copy.IsHiSpeed(), original.IsHiSpeed()); }),
};

INSTANTIATE_TEST_SUITE_P(MachineRequests, MessageClone, ::testing::ValuesIn(MACHINE_REQUEST_CLONE_CASES),
                         CaseName());

// --- Pipeline --------------------------------------------------------------

std::unique_ptr<FMsgCommand> MakeCommandMessage()
{
    FCommandSet set;
    set.AddTail(NewPauseCommand(10));
    set.AddTail(NewDwellCommand(12));
    set.SetBeginLineNumber(10);
    set.SetLastLineNumber(12);
    // Filled in so that the comparison also covers the program file, not just the commands.
    set.SetProgramFile(SomeProgramFile());
    set.SetPreview(false);
    // The set is local to this function, so the message has to carry the commands on by itself
    // after the return.
    return std::make_unique<FMsgCommand>(set);
}

// Gives all five fields that the Pause row compares a known value: three through the constructor
// and two through setters, because the constructor call used here does not take those.
std::unique_ptr<FMsgPause> MakePause()
{
    auto pause = std::make_unique<FMsgPause>(FMsgPause::InitiatedByProgram, "Check the clamp",
                                             static_cast<FCmdPause::DisplayHint>(3));
    // A default-built pause has this flag off, so turning it on shows that the clone copies the
    // flag instead of starting over.
    pause->SetContinueImmediately(true);
    pause->SetNumberOfLinesLeft(4);
    return pause;
}

// Messages that stop, feed, restart and pause a run. Several rows use the same getters on
// different classes, because each class has to clone into itself and not into a related one.
const CloneCase PIPELINE_CLONE_CASES[] = {
    Row<FMsgStop>(
        "Stop", [] { return std::make_unique<FMsgStop>(FSysEnum::MotionFeed, true); },
        [](const FMsgStop& original, const FMsgStop& copy)
        {
            EXPECT_EQ(copy.GetMotionType(), original.GetMotionType());
            EXPECT_EQ(copy.OperationalError(), original.OperationalError());
        }),
    Row<FMsgCommand>("Command", MakeCommandMessage,
                     [](const FMsgCommand& original, const FMsgCommand& copy)
                     { ExpectSameCommandSet(original.GetCommandSet(), copy.GetCommandSet()); }),
    Row<FMsgRestart>(
        "Restart", [] { return std::make_unique<FMsgRestart>(FSysEnum::MotionRapid, true); },
        [](const FMsgRestart& original, const FMsgRestart& copy)
        {
            EXPECT_EQ(copy.GetMotionType(), original.GetMotionType());
            EXPECT_EQ(copy.PauseByUser(), original.PauseByUser());
        }),
    Row<FMsgPause>("Pause", MakePause,
                   [](const FMsgPause& original, const FMsgPause& copy)
                   {
                       // The text is read through GetUserMessage here but through GetMessage for
                       // ProgramPause and StopRun below, so a comparison cannot simply be moved
                       // from one row to another.
                       EXPECT_EQ(copy.GetUserMessage(), original.GetUserMessage());
                       EXPECT_EQ(copy.GetInitiatedBy(), original.GetInitiatedBy());
                       EXPECT_EQ(copy.ContinueImmediately(), original.ContinueImmediately());
                       EXPECT_EQ(copy.GetNumberOfLinesLeft(), original.GetNumberOfLinesLeft());
                       EXPECT_EQ(copy.GetDisplayHint(), original.GetDisplayHint());
                   }),
    Row<FMsgProgramPause>(
        "ProgramPause",
        []
        { return std::make_unique<FMsgProgramPause>(FMsgPause::InitiatedByUser, "Paused from the panel"); },
        [](const FMsgProgramPause& original, const FMsgProgramPause& copy)
        {
            EXPECT_EQ(copy.GetMessage(), original.GetMessage());
            // Both of the rows that end here and below use InitiatedByUser, while a message built
            // without arguments reports the engine, so an initiator lost in cloning would be seen.
            EXPECT_EQ(copy.GetInitiatedBy(), original.GetInitiatedBy());
        }),
    Row<FMsgStopRun>(
        "StopRun",
        [] { return std::make_unique<FMsgStopRun>(FMsgPause::InitiatedByUser, "Stopped by the operator"); },
        [](const FMsgStopRun& original, const FMsgStopRun& copy)
        {
            EXPECT_EQ(copy.GetMessage(), original.GetMessage());
            EXPECT_EQ(copy.GetInitiatedBy(), original.GetInitiatedBy());
        }),
};

INSTANTIATE_TEST_SUITE_P(Pipeline, MessageClone, ::testing::ValuesIn(PIPELINE_CLONE_CASES), CaseName());

} // namespace
