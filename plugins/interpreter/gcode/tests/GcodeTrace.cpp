/*
 * Turns decoded actions into the short text that tests compare. Append() builds one prefix per
 * block and writes a line for each of its actions; Action() makes the text by offering the action
 * to four helpers in turn until one knows its kind. Those helpers share one string that starts
 * empty, and one that returns false has not touched it, which is why some may assign to it and
 * others append. The fields of an action change meaning with its kind, so each case reads them its
 * own way.
 */
#include "GcodeTrace.h"

#include "GcodeFormat.h"
#include "GcodeLineSource.h"

namespace GcodeTrace
{
namespace
{
using GcodeFormat::AppendNumber;

void AppendAxes(std::string& out, const FGcodeAxes& axes)
{
    // The position in LETTERS is the axis index. Axes that are not set are left out, so a move in
    // X and Z alone gives " X1 Z2".
    static constexpr char LETTERS[] = {'X', 'Y', 'Z', 'A'};
    for (int axis = 0; axis < 4; ++axis)
        if (axes.Has(axis))
        {
            out += ' ';
            out += LETTERS[axis];
            AppendNumber(out, axes.Get(axis));
        }
}

void AppendCentre(std::string& out, const FGcodeAxes& axes)
{
    // Same scheme as AppendAxes(), but index 0 to 2 prints as I, J, K, so centre offsets can't be
    // mistaken for end positions.
    static constexpr char LETTERS[] = {'I', 'J', 'K'};
    for (int axis = 0; axis < 3; ++axis)
        if (axes.Has(axis))
        {
            out += ' ';
            out += LETTERS[axis];
            AppendNumber(out, axes.Get(axis));
        }
}

void AppendNamed(std::string& out, const char* name, double value)
{
    out += ' ';
    out += name;
    out += ' ';
    AppendNumber(out, value);
}

void AppendText(std::string& out, const std::string& text)
{
    // Empty text adds nothing, not even quotes: a pause without a comment reads just "pause".
    if (!text.empty())
        out += " \"" + text + "\"";
}

void AppendDrill(std::string& out, const FGcodeAction& action)
{
    out += "drill G" + std::to_string(action.m_iValue);
    AppendAxes(out, action.m_axEnd);
    // The order of the letters is the order of the slots in m_adNumber: slot 0 prints as R, slot 4
    // as L. Reordering one without the other would label values wrongly.
    static constexpr char NUMBERS[] = {'R', 'Q', 'P', 'F', 'L'};
    for (int i = 0; i < 5; ++i)
        if (action.HasNumber(i))
        {
            out += ' ';
            out += NUMBERS[i];
            AppendNumber(out, action.m_adNumber[i]);
        }
    struct Flag
    {
        uint8_t uFlag;
        const char* szName;
    };
    static constexpr Flag FLAGS[] = {
        {FGcodeAction::DRILL_PECK, "peck"},    {FGcodeAction::DRILL_HIGH_SPEED, "chip-break"},
        {FGcodeAction::DRILL_DELAY, "delay"},  {FGcodeAction::DRILL_FEED_RETRACT, "feed-out"},
        {FGcodeAction::DRILL_ORIGINAL, "new"}, {FGcodeAction::DRILL_CONTINUES, "continues"}};
    // The flags are separate bits and several may be set. They print in table order, so DRILL_PECK
    // with DRILL_DELAY gives " peck delay".
    for (const Flag& flag : FLAGS)
        if (action.m_uFlags & flag.uFlag)
            out += std::string(" ") + flag.szName;
}

void AppendThread(std::string& out, const FGcodeAction& action)
{
    static constexpr const char* NAMES[] = {"diameter", "z",     "depth", "first", "angle",
                                            "pitch",    "taper", "start", "style"};
    out += "thread";
    // All nine numbers print, with no HasNumber() check as for drills, so NAMES must keep the slot
    // order of m_adNumber.
    for (int i = 0; i < 9; ++i)
        AppendNamed(out, NAMES[i], action.m_adNumber[i]);
}

void AppendConfig(std::string& out, const FGcodeAction& action)
{
    static constexpr const char* TARGETS[] = {"tool", "fixture", "refpoint"};
    out += "config ";
    // m_iValue indexes TARGETS directly and must be 0 to 2. Value 1 with m_iSelect 3, m_bFlag set
    // and X1 gives "config fixture 3 at X1".
    out += TARGETS[action.m_iValue];
    out += ' ' + std::to_string(action.m_iSelect);
    if (action.m_bFlag)
        out += " at";
    AppendAxes(out, action.m_axEnd);
    // m_dValue counts only when m_bFlag2 is set; without the flag no diameter is shown.
    if (action.m_bFlag2)
        AppendNamed(out, "diameter", action.m_dValue);
}
// The kinds that move the machine.
void AppendMotion(std::string& out, const FGcodeAction& a)
{
    static constexpr const char* PLANES[] = {"XY", "ZX", "YZ"};
    switch (a.m_eKind)
    {
    case FGcodeAction::REFERENCE:
    {
        out += "reference " + std::to_string(a.m_iSelect);
        // m_axAux holds the point passed on the way and is optional. With m_iSelect 1, X1 in
        // m_axAux, and X and Z set in m_axEnd, the text is "reference 1 via X1 axes XZ".
        if (!a.m_axAux.IsEmpty())
        {
            out += " via";
            AppendAxes(out, a.m_axAux);
        }
        out += " axes ";
        static constexpr char LETTERS[] = {'X', 'Y', 'Z', 'A'};
        // Only the letters are written, without values: here m_axEnd tells which axes take part.
        for (int axis = 0; axis < 4; ++axis)
            if (a.m_axEnd.Has(axis))
                out += LETTERS[axis];
        break;
    }
    case FGcodeAction::LINE:
        out += a.m_bFlag ? "rapid" : "line";
        AppendAxes(out, a.m_axEnd);
        // Marks a move in machine coordinates; G53 G0 Z0 traces as "rapid Z0 machine".
        if (a.m_bFlag2)
            out += " machine";
        break;
    case FGcodeAction::ARC:
        // Only the value 1 means clockwise; any other prints as ccw. m_iSelect is the index into
        // PLANES.
        out += std::string(a.m_iValue == 1 ? "arc cw " : "arc ccw ") + PLANES[a.m_iSelect];
        AppendAxes(out, a.m_axEnd);
        // An arc is described in one of two ways: with m_bFlag set by the radius in m_dValue,
        // otherwise by the centre offsets in m_axAux. The other field is not shown.
        if (a.m_bFlag)
        {
            out += " R";
            AppendNumber(out, a.m_dValue);
        }
        else
            AppendCentre(out, a.m_axAux);
        break;
    case FGcodeAction::THREAD_PASS:
        out += "thread pass";
        AppendAxes(out, a.m_axEnd);
        AppendNamed(out, "pitch", a.m_dValue);
        break;
    case FGcodeAction::INPUT_SEEK:
        out += "seek";
        AppendAxes(out, a.m_axEnd);
        // With m_iValue 2, both flags set, Z-1 and a feed of 5, the whole line reads "seek Z-1
        // input 2 trip must feed 5".
        out += " input " + std::to_string(a.m_iValue) + (a.m_bFlag ? " trip" : " release");
        if (a.m_bFlag2)
            out += " must";
        AppendNamed(out, "feed", a.m_dValue);
        break;
    default:
        break;
    }
}
// Messages, feed and speed, spindle, coolant, tools, waits, pauses and the end.
bool AppendMachineAction(std::string& out, const FGcodeAction& a)
{
    switch (a.m_eKind)
    {
    case FGcodeAction::MESSAGE:
        out = "msg";
        AppendText(out, a.m_strText);
        break;
    case FGcodeAction::FEEDRATE:
        out = "feed ";
        AppendNumber(out, a.m_dValue);
        break;
    case FGcodeAction::SPINDLE_SPEED:
        out = "speed ";
        AppendNumber(out, a.m_dValue);
        break;
    case FGcodeAction::INPUT_WAIT:
        // The flag picks the state waited for: M100 P3 gives "wait input 3 active", M101 P4 gives
        // "wait input 4 normal".
        out = "wait input " + std::to_string(a.m_iValue) + (a.m_bFlag ? " normal" : " active");
        AppendText(out, a.m_strText);
        break;
    case FGcodeAction::TOOL_CHANGE:
        out = "tool " + std::to_string(a.m_iValue);
        break;
    case FGcodeAction::SPINDLE:
        // Only the sign matters: positive is cw, negative ccw, zero off.
        out = a.m_iValue > 0 ? "spindle cw" : a.m_iValue < 0 ? "spindle ccw" : "spindle off";
        break;
    case FGcodeAction::COOLANT:
        // 7 and 8 are the numbers of M7 and M8; any other value prints as off.
        out = a.m_iValue == 7 ? "coolant mist" : a.m_iValue == 8 ? "coolant flood" : "coolant off";
        break;
    case FGcodeAction::FEED_OVERRIDE:
        out = a.m_bFlag ? "override on" : "override off";
        break;
    case FGcodeAction::MCODE_OUTPUT:
        // The record is the index of the output in the settings, counted from 0, so M13 set up in
        // m_aMcodeOutput[3] gives "output M13 record 3".
        out = "output M" + std::to_string(a.m_iValue) + " record " + std::to_string(a.m_iSelect);
        break;
    case FGcodeAction::DWELL:
        out = "dwell ";
        AppendNumber(out, a.m_dValue);
        break;
    case FGcodeAction::PAUSE:
        out = a.m_bFlag ? "optional pause" : "pause";
        AppendText(out, a.m_strText);
        break;
    case FGcodeAction::PROGRAM_END:
        out = "end";
        if (a.m_bFlag)
            out += " reset";
        if (a.m_bFlag2)
            out += " restart";
        break;
    default:
        // False with out unchanged lets Action() try the next helper.
        return false;
    }
    return true;
}

// The modal settings: plane, units, compensation, offsets, positioning, move mode.
bool AppendModeAction(std::string& out, const FGcodeAction& a)
{
    static constexpr const char* PLANES[] = {"XY", "ZX", "YZ"};
    switch (a.m_eKind)
    {
    case FGcodeAction::PLANE:
        out = std::string("plane ") + PLANES[a.m_iValue];
        break;
    case FGcodeAction::UNITS:
        out = a.m_iValue == 0 ? "units in" : "units mm";
        break;
    case FGcodeAction::CUTTER_COMP:
        out = a.m_iValue == 0 ? "comp off" : a.m_iValue == 1 ? "comp left" : "comp right";
        // A negative m_iSelect means there is no D number to show, and zero is a number like any
        // other. G41 D1 gives "comp left D1".
        if (a.m_iValue != 0 && a.m_iSelect >= 0)
            out += " D" + std::to_string(a.m_iSelect);
        break;
    case FGcodeAction::TOOL_OFFSET:
        out = a.m_iValue > 0   ? "tool offset add"
              : a.m_iValue < 0 ? "tool offset subtract"
                               : "tool offset none";
        // H has a meaning only while an offset is applied, so "tool offset none" stands without
        // it.
        if (a.m_iValue != 0)
            out += " H" + std::to_string(a.m_iSelect);
        break;
    case FGcodeAction::FIXTURE:
        // Fixtures count from 0: G54 is 0, G59 is 5, G59.3 is 8, and G54.1 P1 follows as 9.
        out = "fixture " + std::to_string(a.m_iValue);
        break;
    case FGcodeAction::POSITION_MODE:
        out = a.m_bFlag ? "absolute" : "relative";
        break;
    case FGcodeAction::RETURN_LEVEL:
        out = a.m_bFlag ? "return initial" : "return retract";
        break;
    case FGcodeAction::MOVE_MODE:
        out = a.m_iValue == 0 ? "mode rapid" : "mode feed";
        break;
    default:
        return false;
    }
    return true;
}

// Scaling, program zero, local offsets and changes to the setup.
bool AppendCoordinateAction(std::string& out, const FGcodeAction& a)
{
    switch (a.m_eKind)
    {
    case FGcodeAction::SCALE:
        out = "scale";
        // The factors of X, Y and Z are all printed, even when equal; the centre follows only if
        // an axis of it is set.
        for (int axis = 0; axis < 3; ++axis)
        {
            out += ' ';
            AppendNumber(out, a.m_adNumber[axis]);
        }
        if (!a.m_axEnd.IsEmpty())
        {
            out += " centre";
            AppendAxes(out, a.m_axEnd);
        }
        break;
    case FGcodeAction::SET_ZERO:
        out = "zero";
        AppendAxes(out, a.m_axEnd);
        break;
    case FGcodeAction::LOCAL_OFFSET:
        out = "local";
        AppendAxes(out, a.m_axEnd);
        break;
    case FGcodeAction::CONFIG_CHANGE:
        AppendConfig(out, a);
        break;
    default:
        return false;
    }
    return true;
}

// Moves of every kind: lines, arcs, cycles, threads, seeks and homing.
bool AppendMotionAction(std::string& out, const FGcodeAction& a)
{
    switch (a.m_eKind)
    {
    case FGcodeAction::SEEK_HOME:
        out = "home";
        break;
    case FGcodeAction::DRILL:
        AppendDrill(out, a);
        break;
    case FGcodeAction::THREAD:
        AppendThread(out, a);
        break;
    case FGcodeAction::REFERENCE:
    // These five kinds are listed so that AppendMotion() gets only what it handles; its own
    // default case reports nothing back.
    case FGcodeAction::LINE:
    case FGcodeAction::ARC:
    case FGcodeAction::THREAD_PASS:
    case FGcodeAction::INPUT_SEEK:
        AppendMotion(out, a);
        break;
    default:
        return false;
    }
    return true;
}

} // namespace

std::string Action(const FGcodeAction& a)
{
    std::string out;
    // The && chain stops at the first helper that returns true. A kind unknown to all four gives
    // an empty string, and Append() then still writes a line holding only the prefix.
    if (!AppendMachineAction(out, a) && !AppendModeAction(out, a) && !AppendCoordinateAction(out, a))
        AppendMotionAction(out, a);
    return out;
}

void Append(std::string& out, const FGcodeBlockResult& block, const FGcodeLineSource* main)
{
    std::string prefix;
    // Sources are compared by address, not by name, so `main` must be the very object the runner
    // was loaded with. A block without a source gets no file name.
    if (block.m_pSource && block.m_pSource != main)
    {
        const std::string& name = block.m_pSource->GetFileName();
        // Both separators count, so the folder is dropped from either style of path and the trace
        // doesn't depend on where the file lies.
        size_t slash = name.find_last_of("/\\");
        prefix = (slash == std::string::npos ? name : name.substr(slash + 1)) + ":";
    }
    prefix += std::to_string(block.m_iLineNumber);
    if (block.m_iMacroLineNumber >= 0)
        prefix += "." + std::to_string(block.m_iMacroLineNumber);
    prefix += ": ";
    // A block without actions adds no line at all, so lines that change nothing visible are absent
    // from a trace.
    for (const FGcodeAction& action : block.m_vActions)
        out += prefix + Action(action) + "\n";
}
} // namespace GcodeTrace
