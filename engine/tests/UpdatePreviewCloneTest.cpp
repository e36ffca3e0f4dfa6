/*
 * Builds the rows that a shared parameterised suite uses to check cloning of engine messages, one
 * table for the update classes and one for the previews. Each row with fields pairs a factory,
 * which builds a message with recognisable values, with a comparer that takes the original and its
 * copy through their concrete type. Factories and comparers too long for a row, or needed twice,
 * are free functions, so the batch preview reuses those of the line and the arc. A field takes
 * part in the check only if its comparer reads it, so a new field needs a value in the factory and
 * a comparison beside it.
 */
#include "CommandTestSupport.h"
#include "MessageTestSupport.h"
#include "tarvex/Engine.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>

// Clone rows for the update and preview classes; the test bodies are in
// MessageCloneTest.cpp.

namespace
{

// --- Updates ---------------------------------------------------------------

std::unique_ptr<FMsgUpdateProgress> MakeProgress()
{
    // None of the six numbers is repeated: 120, 30 and 100 go into the total, 600, 90 and 480 into
    // the file run. A copy that exchanged the two times, or took one of them twice, therefore
    // cannot match the original.
    FRunningTime total(120.0, 30.0);
    total.SetFeedrateTimeMin(100.0);
    FRunningTime fileRun(600.0, 90.0);
    fileRun.SetFeedrateTimeMin(480.0);
    return std::make_unique<FMsgUpdateProgress>(total, fileRun);
}

std::unique_ptr<FMsgUpdatePosition> MakePosition()
{
    // The command belongs to this function and is deleted when it returns, yet the comparer
    // dereferences GetCommand() afterwards. The row thus depends on the message keeping a command
    // of its own rather than this pointer.
    const std::unique_ptr<FCommand> command(NewDwellCommand(31));
    // The three positions differ in X, Y and Z, and the offset matches none of them, so a getter
    // that returned its neighbour's value after cloning would show up. Both flags are true, so a
    // copy that fell back to false would be noticed.
    return std::make_unique<FMsgUpdatePosition>(
        FPosition(10, 20, -5, 90), FPosition(1, 2, -0.5, 90), FPosition(0.5, 1, -0.25, 90), command.get(),
        true, true, FMsgUpdatePosition::TriggerPositionSet, FOffset(0.1, -0.2, 0, 0));
}

std::unique_ptr<FMsgUpdateControllerStatus> MakeControllerStatus()
{
    // Unlike in MakePosition, the new command goes in as a raw pointer that nothing here holds or
    // deletes, so its ownership leaves with the call. The same goes for the two appended below; do
    // not pass a command that a smart pointer still owns.
    auto status = std::make_unique<FMsgUpdateControllerStatus>(FPosition(4, 5, 6, 7), NewPauseCommand(40));
    // Two history entries with different numbers and different kinds make both the length and the
    // order of the list matter: 38 is a dwell and 39 a pause, so a reversed copy fails at the
    // first pair.
    status->AppendCommand(NewDwellCommand(38));
    status->AppendCommand(NewPauseCommand(39));
    return status;
}

// Compares the commands pairwise by content, not by pointer, since a clone may hold its own
// objects at other addresses.
void ExpectSameHistory(const std::list<FCommand*>& original, const std::list<FCommand*>& copy)
{
    // The sizes must be settled first, because the loop tests only the original's end. With two
    // originals and one copy, the second step would dereference the copy's end iterator. ASSERT_EQ
    // leaves this function at once, but not its caller.
    ASSERT_EQ(copy.size(), original.size());
    for (auto o = original.begin(), c = copy.begin(); o != original.end(); ++o, ++c)
        ExpectSameCommand(**o, **c);
}

// Each row names its case, the class, a factory and a comparer; StartRequest has no fields to
// compare and so uses FieldlessRow. A row name should occur once per table, as GoogleTest does not
// accept duplicate test names within one instantiation.
const CloneCase UPDATE_CLONE_CASES[] = {
    Row<FMsgUpdatePosition>("Position", MakePosition,
                            [](const FMsgUpdatePosition& original, const FMsgUpdatePosition& copy)
                            {
                                // The ExpectSame helpers take the original first and the copy
                                // second, while the plain EXPECT_EQ lines put the copy first. Keep
                                // to that order so that failure output is read the right way
                                // round.
                                ExpectSamePosition(original.GetMachinePosition(), copy.GetMachinePosition());
                                ExpectSamePosition(original.GetProgramPosition(), copy.GetProgramPosition());
                                ExpectSamePosition(original.GetRelativePosition(),
                                                   copy.GetRelativePosition());
                                ExpectSameOffset(original.GetDistanceToGo(), copy.GetDistanceToGo());
                                // A null on either side ends the lambda here, before the
                                // dereference below. The original is checked too, since two null
                                // commands would otherwise say nothing about how a command is
                                // cloned.
                                ASSERT_NE(original.GetCommand(), nullptr);
                                ASSERT_NE(copy.GetCommand(), nullptr);
                                ExpectSameCommand(*original.GetCommand(), *copy.GetCommand());
                                EXPECT_EQ(copy.IsEndOfMove(), original.IsEndOfMove());
                                EXPECT_EQ(copy.IsRapid(), original.IsRapid());
                                EXPECT_EQ(copy.GetTrigger(), original.GetTrigger());
                            }),
    Row<FMsgUpdateMotionMode>(
        "MotionMode", [] { return std::make_unique<FMsgUpdateMotionMode>(FSysEnum::MotionModeThreading); },
        [](const FMsgUpdateMotionMode& original, const FMsgUpdateMotionMode& copy)
        { EXPECT_EQ(copy.GetMotionMode(), original.GetMotionMode()); }),
    Row<FMsgUpdateProgramLine>(
        "ProgramLine", [] { return std::make_unique<FMsgUpdateProgramLine>(SomeProgramFile(), 88); },
        [](const FMsgUpdateProgramLine& original, const FMsgUpdateProgramLine& copy)
        {
            EXPECT_EQ(copy.GetProgramFile(), original.GetProgramFile());
            EXPECT_EQ(copy.GetCurrentLine(), original.GetCurrentLine());
        }),
    Row<FMsgUpdateProgramLoaded>(
        "ProgramLoaded", [] { return std::make_unique<FMsgUpdateProgramLoaded>(true); },
        [](const FMsgUpdateProgramLoaded& original, const FMsgUpdateProgramLoaded& copy)
        { EXPECT_EQ(copy.ErrorsDetected(), original.ErrorsDetected()); }),
    Row<FMsgUpdateProgramComplete>(
        "ProgramComplete", [] { return std::make_unique<FMsgUpdateProgramComplete>(true, true); },
        [](const FMsgUpdateProgramComplete& original, const FMsgUpdateProgramComplete& copy)
        {
            EXPECT_EQ(copy.Reset(), original.Reset());
            EXPECT_EQ(copy.Restart(), original.Restart());
        }),
    Row<FMsgUpdateHomingComplete>(
        "HomingComplete", [] { return std::make_unique<FMsgUpdateHomingComplete>(true, true, true); },
        [](const FMsgUpdateHomingComplete& original, const FMsgUpdateHomingComplete& copy)
        {
            EXPECT_EQ(copy.ProgramInitiated(), original.ProgramInitiated());
            EXPECT_EQ(copy.InTolerance(), original.InTolerance());
            EXPECT_EQ(copy.IsFast(), original.IsFast());
        }),
    Row<FMsgUpdateScanComplete>("ScanComplete", MakeScanComplete, ExpectSameScanComplete),
    Row<FMsgUpdateProgramZero>(
        "ProgramZero", [] { return std::make_unique<FMsgUpdateProgramZero>(FOffset(1, 2, 3, 0.5), 3); },
        [](const FMsgUpdateProgramZero& original, const FMsgUpdateProgramZero& copy)
        {
            ExpectSameOffset(original.GetOffsetMachToProg(), copy.GetOffsetMachToProg());
            EXPECT_EQ(copy.GetFixtureOffset(), original.GetFixtureOffset());
        }),
    Row<FMsgUpdateLocalZero>(
        "LocalZero", [] { return std::make_unique<FMsgUpdateLocalZero>(FOffset(-1, 0.5, 2, 0)); },
        [](const FMsgUpdateLocalZero& original, const FMsgUpdateLocalZero& copy)
        { ExpectSameOffset(original.GetLocalOffset(), copy.GetLocalOffset()); }),
    Row<FMsgUpdateToolOffset>(
        "ToolOffset",
        [] {
            return std::make_unique<FMsgUpdateToolOffset>(4, FSysEnum::OffsetSubtract,
                                                          FOffset(0, 0, -1.25, 0));
        },
        [](const FMsgUpdateToolOffset& original, const FMsgUpdateToolOffset& copy)
        {
            EXPECT_EQ(copy.GetOffsetTool(), original.GetOffsetTool());
            EXPECT_EQ(copy.GetOffsetMode(), original.GetOffsetMode());
            ExpectSameOffset(original.GetEffectiveToolOffset(), copy.GetEffectiveToolOffset());
        }),
    Row<FMsgUpdateTool>(
        "Tool", [] { return std::make_unique<FMsgUpdateTool>(6); },
        [](const FMsgUpdateTool& original, const FMsgUpdateTool& copy)
        { EXPECT_EQ(copy.GetCurrentTool(), original.GetCurrentTool()); }),
    Row<FMsgUpdateFeedrate>(
        "Feedrate", [] { return std::make_unique<FMsgUpdateFeedrate>(42.5); },
        [](const FMsgUpdateFeedrate& original, const FMsgUpdateFeedrate& copy)
        { EXPECT_EQ(copy.GetFeedrate(), original.GetFeedrate()); }),
    Row<FMsgUpdateFeedrateOverride>(
        "FeedrateOverride", [] { return std::make_unique<FMsgUpdateFeedrateOverride>(120.0); },
        [](const FMsgUpdateFeedrateOverride& original, const FMsgUpdateFeedrateOverride& copy)
        { EXPECT_EQ(copy.GetFeedrateOverride(), original.GetFeedrateOverride()); }),
    Row<FMsgUpdateInputLines>(
        "InputLines",
        [] {
            return std::make_unique<FMsgUpdateInputLines>(LinesOn(8, {2, 7}));
        },
        [](const FMsgUpdateInputLines& original, const FMsgUpdateInputLines& copy)
        { ExpectSameBitGroup(original.GetInputLines(), copy.GetInputLines()); }),
    Row<FMsgUpdateOutputLines>(
        "OutputLines",
        [] {
            return std::make_unique<FMsgUpdateOutputLines>(LinesOn(4, {0, 3}));
        },
        [](const FMsgUpdateOutputLines& original, const FMsgUpdateOutputLines& copy)
        { ExpectSameBitGroup(original.GetOutputLines(), copy.GetOutputLines()); }),
    Row<FMsgUpdateSpindleSpeed>(
        "SpindleSpeed", [] { return std::make_unique<FMsgUpdateSpindleSpeed>(2950.0); },
        [](const FMsgUpdateSpindleSpeed& original, const FMsgUpdateSpindleSpeed& copy)
        { EXPECT_EQ(copy.GetSpindleSpeed(), original.GetSpindleSpeed()); }),
    Row<FMsgUpdateProgress>("Progress", MakeProgress,
                            [](const FMsgUpdateProgress& original, const FMsgUpdateProgress& copy)
                            {
                                ExpectSameRunningTime(original.GetTotalTime(), copy.GetTotalTime());
                                ExpectSameRunningTime(original.GetFileRunTime(), copy.GetFileRunTime());
                            }),
    Row<FMsgUpdateReqSpindleSpeed>(
        "ReqSpindleSpeed", [] { return std::make_unique<FMsgUpdateReqSpindleSpeed>(3200.0); },
        [](const FMsgUpdateReqSpindleSpeed& original, const FMsgUpdateReqSpindleSpeed& copy)
        { EXPECT_EQ(copy.GetRequestedSpindleSpeed(), original.GetRequestedSpindleSpeed()); }),
    FieldlessRow<FMsgUpdateStartRequest>("StartRequest"),
    Row<FMsgUpdateSeekInputComplete>(
        "SeekInputComplete", [] { return std::make_unique<FMsgUpdateSeekInputComplete>(FEnum::AxisA); },
        [](const FMsgUpdateSeekInputComplete& original, const FMsgUpdateSeekInputComplete& copy)
        { EXPECT_EQ(copy.GetAxis(), original.GetAxis()); }),
    Row<FMsgUpdateBeginCommand>(
        "BeginCommand",
        []
        {
            // This command dies when the lambda returns, while the comparer reads
            // GetUnderlyingCommand() later. As in MakePosition, the row relies on the message
            // having a command of its own.
            const std::unique_ptr<FCommand> command(NewPauseCommand(55));
            return std::make_unique<FMsgUpdateBeginCommand>(*command);
        },
        [](const FMsgUpdateBeginCommand& original, const FMsgUpdateBeginCommand& copy)
        { ExpectSameCommand(original.GetUnderlyingCommand(), copy.GetUnderlyingCommand()); }),
    Row<FMsgUpdateControllerStatus>(
        "ControllerStatus", MakeControllerStatus,
        [](const FMsgUpdateControllerStatus& original, const FMsgUpdateControllerStatus& copy)
        {
            ExpectSamePosition(original.GetCurrentPosition(), copy.GetCurrentPosition());
            ASSERT_NE(original.GetCurrentCommand(), nullptr);
            ASSERT_NE(copy.GetCurrentCommand(), nullptr);
            ExpectSameCommand(*original.GetCurrentCommand(), *copy.GetCurrentCommand());
            // The current command is compared above and is not expected in the list: the factory
            // appends only the other two, so the history holds two entries.
            ExpectSameHistory(original.GetHistory(), copy.GetHistory());
        }),
};

// The prefix Updates becomes part of the test names. That lets ProgramZero, LocalZero, ToolOffset
// and Tool appear in this table and again under Previews without a clash.
INSTANTIATE_TEST_SUITE_P(Updates, MessageClone, ::testing::ValuesIn(UPDATE_CLONE_CASES), CaseName());

// --- Previews --------------------------------------------------------------

// The base's fields away from what construction gives, as the controller
// fills them from the command set and the command.
template <class T> std::unique_ptr<T> Stamped(std::unique_ptr<T> preview, int line)
{
    // Ownership comes in by value and goes out with the return, which moves the parameter. T stays
    // the concrete class, so a factory can wrap make_unique in this call and still return the type
    // its row needs.
    preview->SetPreview(false);
    preview->SetFile(SomeProgramFile());
    preview->SetLineNumber(line);
    return preview;
}

void ExpectSamePreviewBase(const FMsgPreview& original, const FMsgPreview& copy)
{
    // Stamped does not set the ID, so it is whatever the original received when built. The copy
    // has to carry that same ID; one that drew a different ID for itself would fail here.
    EXPECT_EQ(copy.GetPreviewID(), original.GetPreviewID());
    EXPECT_EQ(copy.IsPreview(), original.IsPreview());
    EXPECT_EQ(copy.GetFile(), original.GetFile());
    EXPECT_EQ(copy.GetLineNumber(), original.GetLineNumber());
}

std::unique_ptr<FMsgPreviewLine> MakePreviewLine()
{
    // The factories in this section use line numbers 17 to 22, one for each stamped preview, so a
    // mismatch in the output points to the preview it came from.
    return Stamped(std::make_unique<FMsgPreviewLine>(FPosition(3, 4, -1, 0)), 17);
}

void ExpectSamePreviewLine(const FMsgPreviewLine& original, const FMsgPreviewLine& copy)
{
    ExpectSamePreviewBase(original, copy);
    ExpectSamePosition(original.GetEndPosition(), copy.GetEndPosition());
}

std::unique_ptr<FMsgPreviewArc> MakePreviewArc()
{
    // The arc is consistent in itself: from centre (1, 2) to end (2, 2) is a distance of 1, the
    // radius given. End and centre differ only in X, which is enough to expose a copy that mixed
    // them up.
    return Stamped(std::make_unique<FMsgPreviewArc>(FPosition(2, 2, 0, 0), FPosition(1, 2, 0, 0), 1.0,
                                                    FEnum::RotationClockwise, FEnum::PlaneZX),
                   18);
}

void ExpectSamePreviewArc(const FMsgPreviewArc& original, const FMsgPreviewArc& copy)
{
    ExpectSamePreviewBase(original, copy);
    ExpectSamePosition(original.GetEndPosition(), copy.GetEndPosition());
    ExpectSamePosition(original.GetCenter(), copy.GetCenter());
    // Exact equality is intended although the radius is a double: a clone copies the value and
    // calculates nothing, so no tolerance is needed.
    EXPECT_EQ(copy.GetRadius(), original.GetRadius());
    EXPECT_EQ(copy.GetRotation(), original.GetRotation());
    EXPECT_EQ(copy.GetPlane(), original.GetPlane());
}

// A batch of a line and an arc, in that order.
std::unique_ptr<FMsgPreviewMessageList> MakePreviewList()
{
    // The list and both previews are raw heap objects by the time they reach the constructor.
    // release() gives up each preview, and nothing here deletes them or the list, so the batch
    // message takes over all three. Only the two members are stamped, not the batch itself.
    auto* messages = new FMsgPreviewMessageList::MessageList;
    messages->push_back(MakePreviewLine().release());
    messages->push_back(MakePreviewArc().release());
    return std::make_unique<FMsgPreviewMessageList>(messages);
}

void ExpectSamePreviewList(const FMsgPreviewMessageList& original, const FMsgPreviewMessageList& copy)
{
    ExpectSamePreviewBase(original, copy);
    const FMsgPreviewMessageList::MessageList& originals = original.GetMessageList();
    const FMsgPreviewMessageList::MessageList& copies = copy.GetMessageList();
    // Exactly two entries make front() and back() valid and distinct. On an empty list both calls
    // would be undefined, and with a single entry they would name the same preview.
    ASSERT_EQ(copies.size(), 2u);
    ASSERT_EQ(originals.size(), 2u);
    // Comparing fields cannot tell a deep copy from a shared one, because a shared preview always
    // equals itself. Only the differing addresses show that the clone made new objects.
    EXPECT_NE(copies.front(), originals.front()) << "the batch shares its previews";
    EXPECT_NE(copies.back(), originals.back()) << "the batch shares its previews";

    // The pointer form of dynamic_cast gives null when the object is of another class. That
    // catches a preview cloned as its base class as well as a line and an arc that changed places.
    const auto* line = dynamic_cast<const FMsgPreviewLine*>(copies.front());
    const auto* arc = dynamic_cast<const FMsgPreviewArc*>(copies.back());
    ASSERT_NE(line, nullptr) << "the first preview lost its class or its place";
    ASSERT_NE(arc, nullptr) << "the second preview lost its class or its place";
    // The reference form would throw std::bad_cast on a wrong class. It is used only for the
    // originals, whose classes and order MakePreviewList fixes; the copies were checked through
    // pointers above.
    ExpectSamePreviewLine(dynamic_cast<const FMsgPreviewLine&>(*originals.front()), *line);
    ExpectSamePreviewArc(dynamic_cast<const FMsgPreviewArc&>(*originals.back()), *arc);
}

const CloneCase PREVIEW_CLONE_CASES[] = {
    Row<FMsgPreviewLine>("Line", MakePreviewLine, ExpectSamePreviewLine),
    Row<FMsgPreviewArc>("Arc", MakePreviewArc, ExpectSamePreviewArc),
    Row<FMsgPreviewProgramZero>(
        "ProgramZero",
        [] { return Stamped(std::make_unique<FMsgPreviewProgramZero>(FOffset(5, 6, 7, 0), 2), 19); },
        [](const FMsgPreviewProgramZero& original, const FMsgPreviewProgramZero& copy)
        {
            ExpectSamePreviewBase(original, copy);
            ExpectSameOffset(original.GetOffsetMachToProg(), copy.GetOffsetMachToProg());
            EXPECT_EQ(copy.GetFixtureOffset(), original.GetFixtureOffset());
        }),
    Row<FMsgPreviewLocalZero>(
        "LocalZero",
        [] { return Stamped(std::make_unique<FMsgPreviewLocalZero>(FOffset(0.5, 0, 0, 0)), 20); },
        [](const FMsgPreviewLocalZero& original, const FMsgPreviewLocalZero& copy)
        {
            ExpectSamePreviewBase(original, copy);
            ExpectSameOffset(original.GetLocalOffset(), copy.GetLocalOffset());
        }),
    Row<FMsgPreviewToolOffset>(
        "ToolOffset",
        []
        {
            // Tool, mode and offset all differ from those in the ToolOffset row of the update
            // table (2, OffsetAdd and 3.5 here; 4, OffsetSubtract and -1.25 there), so the two
            // rows do not exercise the same values.
            return Stamped(
                std::make_unique<FMsgPreviewToolOffset>(2, FSysEnum::OffsetAdd, FOffset(0, 0, 3.5, 0)), 21);
        },
        [](const FMsgPreviewToolOffset& original, const FMsgPreviewToolOffset& copy)
        {
            ExpectSamePreviewBase(original, copy);
            EXPECT_EQ(copy.GetOffsetTool(), original.GetOffsetTool());
            EXPECT_EQ(copy.GetOffsetMode(), original.GetOffsetMode());
            ExpectSameOffset(original.GetEffectiveToolOffset(), copy.GetEffectiveToolOffset());
        }),
    Row<FMsgPreviewTool>(
        "Tool", [] { return Stamped(std::make_unique<FMsgPreviewTool>(9), 22); },
        [](const FMsgPreviewTool& original, const FMsgPreviewTool& copy)
        {
            ExpectSamePreviewBase(original, copy);
            EXPECT_EQ(copy.GetCurrentTool(), original.GetCurrentTool());
        }),
    Row<FMsgPreviewMessageList>("MessageList", MakePreviewList, ExpectSamePreviewList),
};

// A preview class joins the suite by gaining a row in the table above; this line needs no change,
// as ValuesIn takes the whole array.
INSTANTIATE_TEST_SUITE_P(Previews, MessageClone, ::testing::ValuesIn(PREVIEW_CLONE_CASES), CaseName());

} // namespace
