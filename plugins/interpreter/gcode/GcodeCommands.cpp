/*
 * Turns the decoded actions of one program line into the engine's commands. MakeSet creates the
 * set, Translate picks a helper for each action by its kind, and the helper appends zero or more
 * commands in the order they are to run; line numbers and units are stamped on at the end.
 * Feedrate and position mode are remembered in m_state from one action to the next, because moves
 * and drill cycles need them, so blocks have to be translated in program order.
 */
#include "GcodeCommands.h"

#include "tarvex/commands/CmdArc.h"
#include "tarvex/commands/CmdChangeConfig.h"
#include "tarvex/commands/CmdCoordinates.h"
#include "tarvex/commands/CmdDrill.h"
#include "tarvex/commands/CmdInputSeek.h"
#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdMachine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdProgramFlow.h"
#include "tarvex/commands/CmdSafeMove.h"
#include "tarvex/commands/CmdThread.h"
#include "tarvex/commands/CmdWait.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex/common/InternalCheck.h"
#include "tarvex/config/CfgMcodeOutput.h"
#include "tarvex/config/CfgRefPoint.h"
#include "tarvex/services/Sys.h"

#include <memory>

namespace
{
using State = FGcodeCommands::State;
using Action = FGcodeAction;

// Only axes whose mask bit is set are written, so an axis the line left out is not passed on as a
// 0. With mask 5 just X and Z get a value.
FPosSparse Sparse(const FGcodeAxes& axes)
{
    FPosSparse position;
    for (int axis = 0; axis < 4; ++axis)
        if (axes.Has(axis))
            position.SetValue(axis, axes.Get(axis));
    return position;
}

// The same copy for values that are distances rather than positions: the local offset and an arc's
// centre offsets.
FOffset OffsetOf(const FGcodeAxes& axes)
{
    FOffset offset;
    for (int axis = 0; axis < 4; ++axis)
        if (axes.Has(axis))
            offset.SetValue(axis, axes.Get(axis));
    return offset;
}

// Appends `command` to the set; the caller stamps lines and units later.
template <class T> T& Add(FCommandSet& set, std::unique_ptr<T> command)
{
    // The reference is taken before release() empties the pointer. It lets callers go on setting
    // up the command once it is in the set.
    T& added = *command;
    set.AddTail(command.release());
    return added;
}

// Builds the command in place from its constructor arguments. The inner call names no type, so it
// can only reach the overload above: T cannot be deduced here.
template <class T, class... Args> T& Add(FCommandSet& set, Args&&... args)
{
    return Add(set, std::make_unique<T>(std::forward<Args>(args)...));
}

void Feedrate(const Action& a, State& state, FCommandSet& set)
{
    // Kept for the feed moves, arcs and drill cycles that follow, which each carry a feedrate of
    // their own.
    state.m_dFeedrate = a.m_dValue;
    Add<FCmdFeedrate>(set, a.m_dValue);
}

void SpindleSpeed(const Action& a, FCommandSet& set)
{
    Add<FCmdSpindleSpeed>(set, a.m_dValue);
}

void InputWait(const Action& a, FCommandSet& set)
{
    Add<FCmdInputWait>(set, a.m_iValue, a.m_bFlag).SetMessage(a.m_strText);
}

void ToolChange(const Action& a, FCommandSet& set)
{
    Add<FCmdToolChange>(set, a.m_iValue);
}

void FeedOverride(const Action& a, FCommandSet& set)
{
    Add<FCmdEnableFeedrateOverride>(set, a.m_bFlag);
}

// The output lines of an M-code record, with its delay.
void McodeOutput(const Action& a, FCommandSet& set)
{
    // The setup record is read during translation, not when the machine reaches the command. The
    // action must name the record in m_iSelect, whose default of -1 is no record number.
    const FCfgMcodeOutput& record = FSys::CfgMcodeOutput(a.m_iSelect);
    FCmdOutputLine& command = Add<FCmdOutputLine>(set);
    command.SetOutputLines(record.m_bactOutput);
    command.SetDelay(record.m_dDelaySec);
    command.SetDelayIsBefore(record.m_bDelayBeforeSetLines);
}

void Dwell(const Action& a, FCommandSet& set)
{
    Add<FCmdDwell>(set, a.m_dValue);
}

void Plane(const Action& a, FCommandSet& set)
{
    // The cast relies on the action's numbers (0 XY, 1 ZX, 2 YZ) matching the engine's enum;
    // changing either side alone would select another plane. Units and cutter compensation are
    // passed on in the same way.
    Add<FCmdPlaneSelect>(set, static_cast<FEnum::Plane>(a.m_iValue));
}

void Units(const Action& a, FCommandSet& set)
{
    Add<FCmdUnits>(set, static_cast<FEnum::Units>(a.m_iValue));
}

void CutterComp(const Action& a, FCommandSet& set)
{
    Add<FCmdToolRadiusOffset>(set, static_cast<FSysEnum::ToolRadiusCompensationType>(a.m_iValue),
                              a.m_iSelect);
}

void ToolOffset(const Action& a, FCommandSet& set)
{
    FCmdToolOffset& command = Add<FCmdToolOffset>(set);
    command.SetOffsetMode(static_cast<FSysEnum::OffsetMode>(a.m_iValue));
    // With mode 0 there is no H to apply, so the selection is 0 whatever m_iSelect holds,
    // including its default of -1.
    command.SetToolOffsetSelection(a.m_iValue == 0 ? 0 : a.m_iSelect);
    // A tool length offset applies to every axis of the tool's geometry.
    command.SpecifyAll();
}

void Fixture(const Action& a, FCommandSet& set)
{
    Add<FCmdFixtureOffset>(set, a.m_iValue);
}

void PositionMode(const Action& a, State& state, FCommandSet& set)
{
    // Drill reads this flag later to tell whether its levels are absolute or increments.
    state.m_bAbsolute = a.m_bFlag;
    Add<FCmdPositionMode>(set, a.m_bFlag);
}

void ReturnLevel(const Action& a, FCommandSet& set)
{
    Add<FCmdReturnPosition>(set, a.m_bFlag);
}

void Scale(const Action& a, FCommandSet& set)
{
    // The number mask is not checked, so the action has to give all three factors; one left unset
    // would go through as 0.0.
    const FCmdScale::Factors factors{a.m_adNumber[0], a.m_adNumber[1], a.m_adNumber[2]};
    Add<FCmdScale>(set, factors, Sparse(a.m_axEnd));
}

void SetZero(const Action& a, FCommandSet& set)
{
    Add<FCmdSetZero>(set).SetZero(Sparse(a.m_axEnd));
}

void LocalOffset(const Action& a, FCommandSet& set)
{
    Add<FCmdLocalCoord>(set).SetOffset(OffsetOf(a.m_axEnd));
}

// The action travels as the command's formula; the interpreter applies it
// when the controller reaches the command.
void ConfigChange(const Action& a, const FGcodeBlockResult& block, FCommandSet& set)
{
    // Indexed by ConfigTarget, so the order must follow that enum and a new target needs a text
    // here.
    static constexpr const char* DESCRIPTIONS[] = {"tool offset", "fixture offset", "reference point"};
    auto formula = std::make_unique<FGcodeConfigFormula>();
    formula->m_action = a;
    // The values are applied later, when other units may be in force, so the units of this line
    // have to go with them.
    formula->m_iUnits = block.m_iUnits;
    FCmdChangeConfig& command = Add<FCmdChangeConfig>(set, DESCRIPTIONS[a.m_iValue]);
    // release() hands the formula over to the command; until then the unique_ptr frees it if
    // building the command throws.
    command.SetFormula(formula.release());
}

void SeekHome(FCommandSet& set)
{
    Add<FCmdSeekHome>(set);
}

// Through the intermediate point in program coordinates, then to the
// reference point on the axes that return, in the coordinates the setup
// keeps it in; both points in the setup's units.
void Reference(const Action& a, FCommandSet& set)
{
    // Without an intermediate point the sequence is just the move to the reference point.
    if (!a.m_axAux.IsEmpty())
        Add<FCmdSafeMove>(set, Sparse(a.m_axAux), true).SetUnits(FSys::CfgMain().GetUnitsSetup());
    const FCfgRefPoint& record = FSys::CfgRefPoint(a.m_iSelect);
    FPosSparse point;
    // The values in m_axEnd are ignored and only its mask counts. With mask 4 the record's Z is
    // the one coordinate set, so the other axes get no target.
    for (int axis = 0; axis < 4; ++axis)
        if (a.m_axEnd.Has(axis))
            point.SetValue(axis, record.m_posPoint.GetValue(axis));
    // The last argument is true for program coordinates, hence the negation for a point kept in
    // machine coordinates.
    FCmdSafeMove& move = Add<FCmdSafeMove>(set, point, !record.m_bIsMach);
    // Units set here survive the stamping in MakeSet, which would otherwise give the move the
    // program's units. In an inch program with a millimetre setup, the point would be read in the
    // wrong scale.
    move.SetUnits(FSys::CfgMain().GetUnitsSetup());
}

void MoveMode(const Action& a, FCommandSet& set)
{
    Add<FCmdMoveMode>(set, a.m_iValue == 0 ? FSysEnum::MotionModeRapid : FSysEnum::MotionModeFeed);
}

void Line(const Action& a, const State& state, FCommandSet& set)
{
    FCmdLine& line = Add<FCmdLine>(set);
    line.SetEnd(Sparse(a.m_axEnd));
    line.SetMoveMode(a.m_bFlag ? FSysEnum::MoveRapid : FSysEnum::MoveFeed);
    // A rapid move gets no feedrate; a feed move takes the last one translated, which may come
    // from an earlier line.
    if (!a.m_bFlag)
        line.SetFeedrate(state.m_dFeedrate);
    line.SetEndIsMach(a.m_bFlag2);
}

void Arc(const Action& a, const State& state, FCommandSet& set)
{
    FCmdArc& arc = Add<FCmdArc>(set);
    arc.SetEnd(Sparse(a.m_axEnd));
    arc.SetRotation(a.m_iValue == 1 ? FEnum::RotationClockwise : FEnum::RotationCounterClockwise);
    // An arc uses the plane in its own m_iSelect, not one remembered from an earlier PLANE action,
    // so the field must be set for each arc.
    arc.SetPlane(static_cast<FEnum::Plane>(a.m_iSelect));
    // The two forms exclude each other: m_axAux is not looked at when a radius is given.
    if (a.m_bFlag)
        arc.SetRadius(a.m_dValue);
    else
        arc.SetCtr(OffsetOf(a.m_axAux));
    arc.SetFeedrate(state.m_dFeedrate);
}

void Drill(const Action& a, const State& state, FCommandSet& set)
{
    FCmdDrill& drill = Add<FCmdDrill>(set);
    drill.SetExtent(Sparse(a.m_axEnd));
    // The hole's extent and the R level follow the same position mode, the one in force after the
    // actions translated so far.
    drill.SetExtentIsAbsolute(state.m_bAbsolute);
    if (a.HasNumber(Action::DRILL_R))
    {
        drill.SetRetractLevel(a.m_adNumber[Action::DRILL_R]);
        drill.SetRetractLevelIsAbsolute(state.m_bAbsolute);
    }
    if (a.HasNumber(Action::DRILL_Q))
        drill.SetPeckDepth(a.m_adNumber[Action::DRILL_Q]);
    if (a.HasNumber(Action::DRILL_P))
        drill.SetBottomDelay(a.m_adNumber[Action::DRILL_P]);
    // A feedrate of the cycle's own wins but is not remembered: with 100 in force and DRILL_F at
    // 50 the cycle runs at 50, and a feed move after it is back at 100.
    drill.SetFeedrate(a.HasNumber(Action::DRILL_F) ? a.m_adNumber[Action::DRILL_F] : state.m_dFeedrate);
    // The count is stored as a double and the cast drops any fraction. Without an L the command
    // keeps its own default.
    if (a.HasNumber(Action::DRILL_L))
        drill.SetExecuteCount(static_cast<int>(a.m_adNumber[Action::DRILL_L]));
    // Each bit is passed on whether set or not: flags of 5 (1 + 4) turn on pecking and the delay
    // and turn the other four off.
    drill.SetPeck(a.m_uFlags & Action::DRILL_PECK);
    drill.SetHighSpeed(a.m_uFlags & Action::DRILL_HIGH_SPEED);
    drill.SetDelayAtBottom(a.m_uFlags & Action::DRILL_DELAY);
    drill.SetFeedrateRetraction(a.m_uFlags & Action::DRILL_FEED_RETRACT);
    drill.SetAsOriginal(a.m_uFlags & Action::DRILL_ORIGINAL);
    drill.SetContinuesCycle(a.m_uFlags & Action::DRILL_CONTINUES);
    // The mark belongs to the whole set, so it also covers other commands that the same line
    // produced.
    set.SetCannedCycle(true);
}

// Unlike Drill, this reads the numbers without asking HasNumber, so the action must fill all nine;
// a missing one would be taken as 0.
void Thread(const Action& a, FCommandSet& set)
{
    FCmdThread& thread = Add<FCmdThread>(set);
    thread.SetFinalDiameter(a.m_adNumber[Action::THREAD_DIAMETER]);
    thread.SetZ(a.m_adNumber[Action::THREAD_Z]);
    thread.SetThreadDepth(a.m_adNumber[Action::THREAD_DEPTH]);
    thread.SetDepthFirstCut(a.m_adNumber[Action::THREAD_FIRST_CUT]);
    thread.SetCutAngle(a.m_adNumber[Action::THREAD_ANGLE]);
    thread.SetThreadPitch(a.m_adNumber[Action::THREAD_PITCH]);
    thread.SetTaper(a.m_adNumber[Action::THREAD_TAPER]);
    thread.SetMultiStartAngle(a.m_adNumber[Action::THREAD_START_ANGLE]);
    thread.SetCutStyle(static_cast<FSysEnum::ThreadCutStyle>(a.m_adNumber[Action::THREAD_STYLE]));
    set.SetCannedCycle(true);
}

// One threading pass: synchronised to the spindle between initiate and
// terminate, moving at the pitch rather than at a feedrate.
void ThreadPass(const Action& a, FCommandSet& set)
{
    FCmdThreadInitiate& initiate = Add<FCmdThreadInitiate>(set);
    initiate.SetThreadPitch(a.m_dValue);
    // Axis 2 is Z. A pass without a Z word leaves the command's end Z unset rather than sending 0.
    if (a.m_axEnd.Has(2))
        initiate.SetEndProgramZ(a.m_axEnd.Get(2));
    Add<FCmdMoveMode>(set, FSysEnum::MotionModeThreading);
    FCmdLine& line = Add<FCmdLine>(set);
    line.SetEnd(Sparse(a.m_axEnd));
    line.SetMoveMode(FSysEnum::MoveFeed);
    // The pitch ties the move to the spindle's turning, so an operator's feed override in mid-pass
    // would spoil the thread.
    line.SetFeedrateOverridable(false);
    Add<FCmdThreadTerminate>(set);
}

void InputSeek(const Action& a, FCommandSet& set)
{
    Add<FCmdInputSeek>(set, Sparse(a.m_axEnd), a.m_iValue, a.m_dValue, false,
                       a.m_bFlag ? FSysEnum::SwitchTripped : FSysEnum::SwitchReleased);
}

void Pause(const Action& a, FCommandSet& set)
{
    // The flag makes this an optional stop (M1); an M0 pauses unconditionally.
    Add<FCmdPause>(set, a.m_strText).SetConditional(a.m_bFlag);
}

void ProgramEnd(const Action& a, FCommandSet& set)
{
    Add<FCmdProgramComplete>(set, FCommand::ID_PROGRAM_COMPLETE, a.m_bFlag, a.m_bFlag2);
}
} // namespace

// One action may append no command (SPINDLE), one (DWELL) or several (THREAD_PASS adds four). The
// commands leave here without line numbers, so a caller other than MakeSet would have to stamp
// them itself.
void FGcodeCommands::Translate(const FGcodeAction& a, const FGcodeBlockResult& block, FCommandSet& set)
{
    switch (a.m_eKind)
    {
    // A message travels with the moves, so it reaches the host at its line:
    // a pause command that never stops.
    case Action::MESSAGE:
        Add<FCmdPause>(set, a.m_strText).SetDisplayHint(FCmdPause::DisplayHintMessage);
        return;
    // Spindle and coolant switch the machine through the output-line record
    // the decoder puts after them; neither is a command of its own.
    case Action::SPINDLE:
    case Action::COOLANT:
        return;
    case Action::FEEDRATE:
        return Feedrate(a, m_state, set);
    case Action::SPINDLE_SPEED:
        return SpindleSpeed(a, set);
    case Action::INPUT_WAIT:
        return InputWait(a, set);
    case Action::TOOL_CHANGE:
        return ToolChange(a, set);
    case Action::FEED_OVERRIDE:
        return FeedOverride(a, set);
    case Action::MCODE_OUTPUT:
        return McodeOutput(a, set);
    case Action::DWELL:
        return Dwell(a, set);
    case Action::PLANE:
        return Plane(a, set);
    case Action::UNITS:
        return Units(a, set);
    case Action::CUTTER_COMP:
        return CutterComp(a, set);
    case Action::TOOL_OFFSET:
        return ToolOffset(a, set);
    case Action::FIXTURE:
        return Fixture(a, set);
    case Action::POSITION_MODE:
        return PositionMode(a, m_state, set);
    case Action::RETURN_LEVEL:
        return ReturnLevel(a, set);
    case Action::SCALE:
        return Scale(a, set);
    case Action::SET_ZERO:
        return SetZero(a, set);
    case Action::LOCAL_OFFSET:
        return LocalOffset(a, set);
    case Action::CONFIG_CHANGE:
        return ConfigChange(a, block, set);
    case Action::SEEK_HOME:
        return SeekHome(set);
    case Action::REFERENCE:
        return Reference(a, set);
    case Action::MOVE_MODE:
        return MoveMode(a, set);
    case Action::LINE:
        return Line(a, m_state, set);
    case Action::ARC:
        return Arc(a, m_state, set);
    case Action::DRILL:
        return Drill(a, m_state, set);
    case Action::THREAD:
        return Thread(a, set);
    case Action::THREAD_PASS:
        return ThreadPass(a, set);
    case Action::INPUT_SEEK:
        return InputSeek(a, set);
    case Action::PAUSE:
        return Pause(a, set);
    case Action::PROGRAM_END:
        return ProgramEnd(a, set);
    }
    // Every kind returns from its case, so only a value outside the enum gets here. With no
    // default label, compilers can warn when a new kind lacks a case.
    FailInternalCheck();
}

// The caller owns the returned set. A block without actions still gives a set, empty but carrying
// its line number and file.
FCommandSet* FGcodeCommands::MakeSet(const FGcodeBlockResult& block, const FProgramFile* file)
{
    // Held by a unique_ptr until the end, so the set is freed if a translation throws.
    auto set = std::make_unique<FCommandSet>();
    set->SetProgramFile(file);
    set->SetBeginLineNumber(block.m_iLineNumber);
    set->SetLastLineNumber(block.m_iLineNumber);
    // Order matters: a FEEDRATE ahead of a LINE in the same block already applies to that line.
    for (const FGcodeAction& action : block.m_vActions)
        Translate(action, block, *set);
    // Stamping in one pass over the finished set reaches each command, also where one action added
    // several.
    for (FCommand* command : *set)
    {
        command->SetLineNumber(block.m_iLineNumber);
        command->SetMacroLineNumber(block.m_iMacroLineNumber);
        // Commands the translation gave units of their own keep them.
        if (command->GetUnits() == FCommand::UnitsNotSet)
            command->SetUnits(static_cast<FEnum::Units>(block.m_iUnits));
    }
    return set.release();
}
