/*
 * Turns commands and command sets into short text, so that a sequence can be compared or read as
 * strings. Command passes a command to Motion, then Modal, then Other, and takes the first text
 * that is not empty; Other ends with a fallback, so the result is never empty. Append, Lines,
 * Commands and SetLine walk a set and differ only in how they frame those texts. The numbers
 * inside go through Number and the positions through Axes, which keeps the format the same
 * throughout. One piece of state is shared: the formula text function set by SetFormulaText.
 */
#include "tarvex_test/CommandTrace.h"

#include "tarvex/commands/CmdArc.h"
#include "tarvex/commands/CmdChangeConfig.h"
#include "tarvex/commands/CmdCoordinates.h"
#include "tarvex/commands/CmdDrill.h"
#include "tarvex/commands/CmdInputSeek.h"
#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdMachine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdPlaceHolder.h"
#include "tarvex/commands/CmdProgramFlow.h"
#include "tarvex/commands/CmdSafeMove.h"
#include "tarvex/commands/CmdThread.h"
#include "tarvex/commands/CmdWait.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex/messages/MessageIds.h"

#include <cstdio>

namespace CommandTrace
{
namespace
{
// While this is null, a configuration change prints as plain "config", without its formula.
FFormulaText s_pfnFormulaText = nullptr;

// Leaves out an axis whose offset is exactly zero, so an all-zero offset gives an empty string. A
// tiny value that is not zero still shows, rounded, as in "X0". letters must hold at least three
// characters.
std::string Offset(const FOffset& offset, const char* letters)
{
    std::string out;
    for (int axis = 0; axis < 3; ++axis)
        if (offset.GetValue(axis) != 0.0)
            out += std::string(" ") + letters[axis] + Number(offset.GetValue(axis));
    return out;
}

// The begin shows once the generator has filled it in; the feedrate once the
// line carries one.
std::string Line(const FCmdLine& line)
{
    // Axes puts a space before each letter, so the parts join without separators: "line X0 Y0 ->
    // X5 F200". Without a begin the arrow goes too.
    const std::string begin = Axes(line.GetBegin());
    return std::string(line.GetMoveMode() == FSysEnum::MoveRapid ? "rapid" : "line") +
           (begin.empty() ? "" : begin + " ->") + Axes(line.GetEnd()) +
           (line.GetFeedrate() != 0.0 ? " F" + Number(line.GetFeedrate()) : "") +
           (line.GetEndIsMach() ? " machine" : "") + (line.FeedrateIsOverridable() ? "" : " fixed") +
           (line.GetActuator() == FSysEnum::ActuatorRotary ? " rotary" : "");
}

// An empty result means "not a motion" and sends Command on to Modal. dynamic_cast also matches
// derived classes, so a new test for a derived class must stand before the test for its base.
std::string Motion(const FCommand& c)
{
    if (const auto* line = dynamic_cast<const FCmdLine*>(&c))
        return Line(*line);
    if (const auto* arc = dynamic_cast<const FCmdArc*>(&c))
    {
        static constexpr const char* PLANES[] = {"XY", "ZX", "YZ"};
        // The plane value is used directly as an index, so it must be 0, 1 or 2 in the order of
        // PLANES.
        std::string out =
            std::string(arc->GetRotation() == FEnum::RotationClockwise ? "arc cw " : "arc ccw ") +
            PLANES[arc->GetPlane()] + Axes(arc->GetEnd());
        // Shows the arc as it was given, by radius or by centre offsets, not both.
        out += arc->RadiusWasSet() ? " R" + Number(arc->GetSetRadius())
                                   : Offset(arc->GetOffsetToCenter(), "IJK");
        return out + " F" + Number(arc->GetFeedrate());
    }
    if (const auto* drill = dynamic_cast<const FCmdDrill*>(&c))
    {
        // Optional words depend on their Specified calls and not on the value, so a given R of 0
        // prints "R0" and differs from no R at all.
        std::string out = "drill" + Axes(drill->GetExtent()) + (drill->ExtentIsAbsolute() ? " abs" : " rel");
        if (drill->RetractLevelSpecified())
            out += " R" + Number(drill->GetRetractLevel());
        if (drill->PeckDepthSpecified())
            out += " Q" + Number(drill->GetPeckDepth());
        if (drill->BottomDelaySpecified())
            out += " P" + Number(drill->GetBottomDelay());
        out += " F" + Number(drill->GetFeedrate());
        if (drill->ExecuteCountSpecified())
            out += " L" + std::to_string(drill->GetExecuteCount());
        out += std::string(drill->IsPeck() ? " peck" : "") + (drill->IsHighSpeed() ? " chip-break" : "") +
               (drill->DelayAtBottom() ? " delay" : "") + (drill->IsFeedrateRetraction() ? " feed-out" : "") +
               (drill->IsOriginal() ? " new" : "") + (drill->ContinuesCycle() ? " continues" : "");
        return out;
    }
    if (const auto* thread = dynamic_cast<const FCmdThread*>(&c))
        return "thread diameter " + Number(thread->GetFinalDiameter()) + " z " + Number(thread->GetZ()) +
               " depth " + Number(thread->GetThreadDepth()) + " first " + Number(thread->GetDepthFirstCut()) +
               " angle " + Number(thread->GetCutAngle()) + " pitch " + Number(thread->GetThreadPitch()) +
               " taper " + Number(thread->GetTaper()) + " start " + Number(thread->GetMultiStartAngle()) +
               " style " + std::to_string(thread->GetCutStyle());
    if (const auto* initiate = dynamic_cast<const FCmdThreadInitiate*>(&c))
        return "thread start pitch " + Number(initiate->GetThreadPitch()) + " z " +
               Number(initiate->GetEndProgramZ());
    if (const auto* seek = dynamic_cast<const FCmdInputSeek*>(&c))
        return "seek" + Axes(seek->GetEnd()) + " input " + std::to_string(seek->GetInputLine()) +
               (seek->GetSwitchState() == FSysEnum::SwitchTripped ? " trip" : " release") + " F" +
               Number(seek->GetFeedrate());
    if (const auto* safe = dynamic_cast<const FCmdSafeMove*>(&c))
        return "safe" + Axes(safe->GetPointPosition()) + (safe->InProgramCoords() ? "" : " machine");
    return "";
}

// Follows the same rule as Motion: a type that is not listed gives an empty string, and Command
// then tries Other.
std::string Modal(const FCommand& c)
{
    if (const auto* feed = dynamic_cast<const FCmdFeedrate*>(&c))
        return "feed " + Number(feed->GetFeedrate());
    if (const auto* speed = dynamic_cast<const FCmdSpindleSpeed*>(&c))
        return "speed " + Number(speed->GetSpeed());
    if (const auto* plane = dynamic_cast<const FCmdPlaneSelect*>(&c))
        return "plane " + std::to_string(plane->GetPlane());
    if (const auto* units = dynamic_cast<const FCmdUnits*>(&c))
        return units->GetSelectedUnits() == FEnum::UnitsInches ? "units in" : "units mm";
    if (const auto* mode = dynamic_cast<const FCmdPositionMode*>(&c))
        return mode->IsAbsolute() ? "absolute" : "relative";
    // The start angle is added only in threading mode; the other modes print their number alone.
    if (const auto* move = dynamic_cast<const FCmdMoveMode*>(&c))
        return "move mode " + std::to_string(move->GetMotionMode()) +
               (move->GetMotionMode() == FSysEnum::MotionModeThreading
                    ? " @" + Number(move->GetAngleThreadStart())
                    : "");
    if (const auto* comp = dynamic_cast<const FCmdToolRadiusOffset*>(&c))
        return "radius comp " + std::to_string(comp->GetCompensationType()) + " D" +
               std::to_string(comp->GetToolOffsetSelection());
    if (const auto* level = dynamic_cast<const FCmdReturnPosition*>(&c))
        return level->ReturnToInitial() ? "return initial" : "return R";
    if (const auto* fixture = dynamic_cast<const FCmdFixtureOffset*>(&c))
        return "fixture " + std::to_string(fixture->Select());
    if (const auto* local = dynamic_cast<const FCmdLocalCoord*>(&c))
        return "local" + Offset(local->GetOffset(), "XYZ");
    if (const auto* offset = dynamic_cast<const FCmdToolOffset*>(&c))
        return "tool offset " + std::to_string(offset->GetOffsetMode()) + " H" +
               std::to_string(offset->GetToolOffsetSelection());
    return "";
}

// Has to be the last of the three to be tried, because its final line answers for any type with
// "command" and the ID text.
std::string Other(const FCommand& c)
{
    if (const auto* zero = dynamic_cast<const FCmdSetZero*>(&c))
        return "set zero" + Axes(zero->GetZero());
    if (const auto* scale = dynamic_cast<const FCmdScale*>(&c))
        return "scale " + Number(scale->GetScale(0)) + " " + Number(scale->GetScale(1)) + " " +
               Number(scale->GetScale(2)) + " about" + Axes(scale->GetCenter());
    if (const auto* dwell = dynamic_cast<const FCmdDwell*>(&c))
        return "dwell " + Number(dwell->GetDelay());
    if (const auto* change = dynamic_cast<const FCmdToolChange*>(&c))
        return "tool change " + std::to_string(change->GetTool());
    if (const auto* wait = dynamic_cast<const FCmdInputWait*>(&c))
        return "wait input " + std::to_string(wait->GetInputLine()) +
               (wait->WaitForNormalState() ? " normal" : " active");
    if (const auto* over = dynamic_cast<const FCmdEnableFeedrateOverride*>(&c))
        return over->IsEnabled() ? "override on" : "override off";
    if (const auto* output = dynamic_cast<const FCmdOutputLine*>(&c))
    {
        std::string out = "output";
        const FBitAction& lines = output->GetOutputLines();
        for (int line = 0; line < 16; ++line)
            if (lines.GetSetting(line) != FBitAction::BitUnchanged)
                out += " " + std::to_string(line) + (lines.GetSetting(line) == FBitAction::BitOn ? "+" : "-");
        return out;
    }
    // The message hint is tested first, so a conditional pause that carries it prints as "message"
    // and not as "optional stop".
    if (const auto* pause = dynamic_cast<const FCmdPause*>(&c))
        return std::string(pause->GetDisplayHint() == FCmdPause::DisplayHintMessage ? "message"
                           : pause->IsConditional()                                 ? "optional stop"
                                                                                    : "pause") +
               (pause->GetUserMessage().empty() ? "" : " \"" + pause->GetUserMessage() + "\"");
    if (const auto* end = dynamic_cast<const FCmdProgramComplete*>(&c))
        return std::string("end") + (end->Reset() ? " reset" : "") + (end->AutoRestart() ? " restart" : "");
    if (const auto* config = dynamic_cast<const FCmdChangeConfig*>(&c))
        return s_pfnFormulaText ? "config " + s_pfnFormulaText(config->GetFormula()) : "config";
    // Calls back into Command for the held command, so a holder inside a holder prints "holds
    // holds ...". With no command held, the ID text stands in.
    if (const auto* holder = dynamic_cast<const FCmdPlaceHolder*>(&c))
        return "holds " + (holder->GetCommand() ? Command(*holder->GetCommand())
                                                : CommandIdText(holder->GetCommandID()));
    if (dynamic_cast<const FCmdSeekHome*>(&c))
        return "home";
    if (dynamic_cast<const FCmdThreadTerminate*>(&c))
        return "thread end";
    return "command " + CommandIdText(c.GetID());
}
} // namespace

std::string CommandIdText(unsigned int id)
{
    const char* name = FCommand::IdName(id);
    return name ? name : std::to_string(id);
}

std::string MessageIdText(unsigned int id)
{
    const char* name = FMessageId::Name(id);
    return name ? name : std::to_string(id);
}

// Rounds to six decimals and strips trailing zeros: 2.500000 becomes "2.5". For 200.000000 the
// loop stops at the point, which is then removed, so the zeros of 200 itself stay. A tiny negative
// value such as -0.0000001 ends up as "-0" and is returned as "0".
std::string Number(double value)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string out = text;
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.')
        out.pop_back();
    return out == "-0" ? "0" : out;
}

// Prints each specified axis even when its value is 0, unlike Offset, so "X0" and a missing X stay
// distinct. With no axis specified the result is empty.
std::string Axes(const FPosSparse& position)
{
    static constexpr char LETTERS[] = {'X', 'Y', 'Z', 'A'};
    std::string out;
    for (int axis = 0; axis < 4; ++axis)
        if (position.IsSpecified(axis))
            out += std::string(" ") + LETTERS[axis] + Number(position.GetValue(axis));
    return out;
}

std::string Command(const FCommand& c)
{
    std::string text = Motion(c);
    if (text.empty())
        text = Modal(c);
    if (text.empty())
        text = Other(c);
    return text;
}

// Adds to out without clearing it, so several sets can be gathered in one string. The prefix is
// the line number, with the macro line number after a point unless that is negative: "12: " or
// "12.3: ".
void Append(std::string& out, const FCommandSet& set)
{
    for (const FCommand* command : set)
    {
        out += std::to_string(command->GetLineNumber());
        if (command->GetMacroLineNumber() >= 0)
            out += "." + std::to_string(command->GetMacroLineNumber());
        out += ": " + Command(*command) + "\n";
    }
}

std::string Lines(const FCommandSet& set)
{
    std::string out;
    Append(out, set);
    return out;
}

std::string Commands(const FCommandSet& set)
{
    std::string out;
    for (const FCommand* command : set)
        out += Command(*command) + "\n";
    return out;
}

// Puts the whole set on one line after its range of line numbers, as in "[3-5] feed 200; dwell 1".
// An empty set gives the range alone.
std::string SetLine(const FCommandSet& set)
{
    std::string out =
        "[" + std::to_string(set.GetBeginLineNumber()) + "-" + std::to_string(set.GetLastLineNumber()) + "]";
    const char* separator = " ";
    for (const FCommand* command : set)
    {
        out += separator + Command(*command);
        separator = "; ";
    }
    return out + "\n";
}

// The setting is shared by all later traces and lasts until the next call; null brings back the
// plain "config".
void SetFormulaText(FFormulaText text)
{
    s_pfnFormulaText = text;
}
} // namespace CommandTrace
