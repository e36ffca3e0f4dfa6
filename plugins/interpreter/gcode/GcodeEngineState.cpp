/*
 * Links the G-code decoder to the setup and the machine. SettingsFromSys gathers configuration,
 * offsets and positions into the settings a decoder starts from. A configuration change coming
 * back as a formula goes either into the live setup or into the offsets of a load; both ways share
 * CheckRecord and ChangedOffset and differ in where the current position comes from. The remaining
 * functions answer from the machine's present state whether a fixture still has to be chosen and
 * what a named position reads.
 */
#include "GcodeEngineState.h"

#include "GcodeCommands.h"
#include "GcodeError.h"
#include "tarvex/config/CfgFixture.h"
#include "tarvex/config/CfgRefPoint.h"
#include "tarvex/config/CfgTool.h"
#include "tarvex/generator/Cycle.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/services/Sys.h"

namespace GcodeEngineState
{
namespace
{
FGcodeSettings::Axes AxesOf(const FPosition& position)
{
    return {position.GetValue(0), position.GetValue(1), position.GetValue(2), position.GetValue(3)};
}

FGcodeSettings::Axes AxesOf(const FOffset& offset)
{
    return {offset.GetValue(0), offset.GetValue(1), offset.GetValue(2), offset.GetValue(3)};
}

// List indices here start at 0, so slot i of the tools holds tool i + 1; ApplyConfigChange
// subtracts 1 for the same reason.
void CopyRecords(FGcodeSettings& settings)
{
    for (int i = 0; i < FGcodeSettings::MCODE_RECORD_COUNT; ++i)
    {
        const FCfgMcodeOutput& output = FSys::CfgMcodeOutput(i);
        settings.m_aMcodeOutput[i] = {output.m_iNumber, output.m_bBeforeMove};
        const FCfgMcodeSub& sub = FSys::CfgMcodeSub(i);
        settings.m_aMcodeSub[i] = {sub.m_iNumber, sub.m_strMacro, sub.m_bBeforeMove};
    }
    for (int i = 0; i < FGcodeSettings::FIXTURE_COUNT; ++i)
        settings.m_aoffFixture[i] = AxesOf(FSys::CfgFixture(i).m_offGeom);
    for (int i = 0; i < FGcodeSettings::REF_POINT_COUNT; ++i)
        settings.m_aRefPoint[i] = {AxesOf(FSys::CfgRefPoint(i).m_posPoint), FSys::CfgRefPoint(i).m_bIsMach};
    for (int i = 0; i < FGcodeSettings::TOOL_COUNT; ++i)
        settings.m_aTool[i] = {AxesOf(FSys::CfgTool(i).m_offGeom), FSys::CfgTool(i).m_dDiameter};
}

// From the formula's units to the setup's; the fourth axis of a rotary
// machine is in degrees either way.
double ToSetup(double value, int units, int axis)
{
    // Setup units 0 are inches and any other value counts as millimetres. With just two systems,
    // differing units mean the formula uses the other one: 50.8 mm in an inch setup becomes 2.
    const int setup = FSys::CfgMain().m_iUnitsSetup == 0 ? 0 : 1;
    if (units == setup || (axis == 3 && FSys::CfgAxis(3).m_iActuator == FSysEnum::ActuatorRotary))
        return value;
    return setup == 0 ? value / 25.4 : value * 25.4;
}

// Where a change that counts from the current position counts from.
struct FFrame
{
    FPosition m_posMach;
    // The program zero, without the tool offset.
    FOffset m_offMachToProg;
    FOffset m_offTool;
    // Also used as a number: ChangedOffset divides by it to undo the factor with which the tool
    // offset is applied.
    FSysEnum::OffsetMode m_iOffsetMode;
};

// Must run before the selection is used as an index. Tools are selected from 1, fixtures and
// reference points from 0, which is why the fixture message adds 1 to show the P as written. Other
// kinds of change are refused, so the callers can take their default case to be a reference point.
void CheckRecord(const FGcodeAction& action)
{
    switch (action.m_iValue)
    {
    case FGcodeAction::CONFIG_TOOL:
        if (action.m_iSelect < 1 || action.m_iSelect > FGcodeSettings::TOOL_COUNT)
            GcodeError::Parse("P" + std::to_string(action.m_iSelect), "no such tool");
        return;
    case FGcodeAction::CONFIG_FIXTURE:
        if (action.m_iSelect < 0 || action.m_iSelect >= FGcodeSettings::FIXTURE_COUNT)
            GcodeError::Parse("P" + std::to_string(action.m_iSelect + 1), "no such fixture");
        return;
    case FGcodeAction::CONFIG_REF_POINT:
        if (action.m_iSelect < 0 || action.m_iSelect >= FGcodeSettings::REF_POINT_COUNT)
            GcodeError::Parse("G28.1", "no such reference point");
        return;
    default:
        GcodeError::Parse("G10", "the formula does not change the configuration");
    }
}

// The tool or fixture offset `offset` with the formula's axes applied, in
// setup units. L1 and L2 give the offset; L10 and L20 give what the current
// position is to read, as the decoder works it out: program = machine -
// program zero - tool offset times its mode, and the program zero of a
// fixture is its offset.
FOffset ChangedOffset(const FGcodeConfigFormula& formula, FOffset offset, const FFrame& frame)
{
    const FGcodeAction& action = formula.m_action;
    // With no offset mode active there is no factor to undo, so 1 is used and the division below
    // stays defined.
    const double mode =
        frame.m_iOffsetMode != FSysEnum::OffsetNone ? static_cast<double>(frame.m_iOffsetMode) : 1.0;
    for (int axis = 0; axis < 4; ++axis)
    {
        // An axis the formula does not name keeps the offset it had.
        if (!action.m_axEnd.Has(axis))
            continue;
        const double value = ToSetup(action.m_axEnd.Get(axis), formula.m_iUnits, axis);
        const double machine = frame.m_posMach.GetValue(axis);
        // The flag separates L10 and L20 from L1 and L2. With the machine at 120, a program zero
        // of 100 and a wanted reading of 5, the tool offset becomes 15 at mode 1. For a fixture
        // with a tool offset of 15 the same reading gives 120 - 15 - 5 = 100.
        if (!action.m_bFlag)
            offset.SetValue(axis, value);
        else if (action.m_iValue == FGcodeAction::CONFIG_TOOL)
            offset.SetValue(axis, (machine - frame.m_offMachToProg.GetValue(axis) - value) / mode);
        else
            offset.SetValue(axis, machine - frame.m_offTool.GetValue(axis) - value);
    }
    return offset;
}
} // namespace

// Reads the setup first and then the machine's present state, which gives the decoder its starting
// position, offsets, fixture and tool.
FGcodeSettings SettingsFromSys()
{
    FGcodeSettings settings;
    const FCfgMain& main = FSys::CfgMain();
    settings.m_iMachineToolType = main.m_iMachineToolType;
    settings.m_iUnitsSetup = main.m_iUnitsSetup;
    settings.m_dArcRadiusTolerance = main.m_dArcRadiusTolerance;
    settings.m_strTcodeMacro = main.m_strTcodeMacro;
    for (int axis = 0; axis < 3; ++axis)
        settings.m_abAxisUsed[axis] = FSys::CfgAxis(axis).m_bUseAxis;
    settings.m_bFourthAxisUsed = FSys::CfgAxis(3).m_bUseAxis;
    settings.m_bFourthAxisRotary = FSys::CfgAxis(3).m_iActuator == FSysEnum::ActuatorRotary;
    const FCfgInterpreter& interpreter = FSys::CfgInterpreter();
    settings.m_bExecuteOptionalBlocks = interpreter.m_bExecuteOptionalBlocks;
    settings.m_bDwellPparamIsMillisec = interpreter.m_bDwellPparamIsMillisec;
    settings.m_adScale = interpreter.m_adScale;
    settings.m_iProbeInputLine = FSys::CfgProbe().m_iInputLine;
    CopyRecords(settings);

    const FMachine& machine = FMachine::Instance();
    settings.m_posProgramStart = AxesOf(machine.GetCurrProg());
    const FOffset tool = machine.GetEffectiveToolOffset();
    FOffset coordinates = machine.GetOffsetMachToProg();
    coordinates -= tool;
    settings.m_offMachToProgStart = AxesOf(coordinates);
    settings.m_offToolStart = AxesOf(tool);
    const int fixture = machine.GetProgramFixtureOffset();
    // A number outside the table becomes -1, for no fixture, so that it cannot be taken for an
    // index; the tool below is treated alike, but counts from 1.
    settings.m_iFixtureStart = fixture >= 0 && fixture < FGcodeSettings::FIXTURE_COUNT ? fixture : -1;
    const int current = machine.GetCurrentTool();
    settings.m_iToolStart = current >= 1 && current <= FGcodeSettings::TOOL_COUNT ? current : -1;
    return settings;
}

// True only if no valid fixture is selected, the program zero still equals the machine's, the
// machine zero is set and the setup does not ignore G54.
bool StartsWithoutFixture()
{
    const FMachine& machine = FMachine::Instance();
    const int fixture = machine.GetProgramFixtureOffset();
    const bool selected = fixture >= 0 && fixture < FGcodeSettings::FIXTURE_COUNT;
    // A program zero the operator set by hand, without a fixture, is kept:
    // only a program frame that is still the machine's gets G54.
    const FOffset zero = machine.GetOffsetMachToProg();
    // The comparison with 0 is exact on purpose of the rule above: even a tiny offset on one axis
    // counts as a zero that was set and is kept.
    bool machineFrame = true;
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        machineFrame = machineFrame && zero.GetValue(axis) == 0.0;
    return !selected && machineFrame && machine.MachineZeroSet() && !FSys::CfgInterpreter().m_bIgnoreG54;
}

// Changes the live setup in place, with the machine's position at the moment of the call as the
// point that L10 and L20 count from.
void ApplyConfigChange(const FGcodeConfigFormula& formula)
{
    const FMachine& machine = FMachine::Instance();
    const FGcodeAction& action = formula.m_action;
    CheckRecord(action);
    // Taken before anything is written, so all axes are worked out from one and the same position.
    const FFrame frame{machine.GetCurrMach(), machine.GetOffsetMachToProg(), machine.GetEffectiveToolOffset(),
                       machine.GetOffsetMode()};
    switch (action.m_iValue)
    {
    case FGcodeAction::CONFIG_TOOL:
    {
        FCfgTool& tool = FSys::CfgTool(action.m_iSelect - 1);
        tool.m_offGeom = ChangedOffset(formula, tool.m_offGeom, frame);
        // A diameter is a length, so it is converted as axis 0, which the exception for a rotary
        // fourth axis never touches.
        if (action.m_bFlag2)
            tool.m_dDiameter = ToSetup(action.m_dValue, formula.m_iUnits, 0);
        return;
    }
    case FGcodeAction::CONFIG_FIXTURE:
    {
        FCfgFixture& fixture = FSys::CfgFixture(action.m_iSelect);
        fixture.m_offGeom = ChangedOffset(formula, fixture.m_offGeom, frame);
        return;
    }
    default:
    {
        FCfgRefPoint& point = FSys::CfgRefPoint(action.m_iSelect);
        // The point's own flag decides whether it is stored in machine or program coordinates; the
        // flag itself is left unchanged.
        point.m_posPoint = point.m_bIsMach ? machine.GetCurrMach() : machine.GetCurrProg();
        return;
    }
    }
}

// Does the same for a program being loaded: the position and offsets come from the cycle given,
// and the result goes into the load's offsets, leaving the setup untouched. Returns whether those
// offsets were set.
bool ApplyConfigChangeToLoad(const FGcodeConfigFormula& formula, const FCycle& where, FLoadOffsets& offsets)
{
    const FGcodeAction& action = formula.m_action;
    CheckRecord(action);
    const FFrame frame{where.m_posMach, where.m_settings.m_offMachToProg, where.m_offTool,
                       where.m_iOffsetMode};
    switch (action.m_iValue)
    {
    case FGcodeAction::CONFIG_TOOL:
        // The load's offsets are asked by the tool number itself, without the subtraction that the
        // setup's list needs.
        offsets.SetToolGeometry(action.m_iSelect,
                                ChangedOffset(formula, offsets.GetToolGeometry(action.m_iSelect), frame));
        return true;
    case FGcodeAction::CONFIG_FIXTURE:
        offsets.SetFixture(action.m_iSelect,
                           ChangedOffset(formula, offsets.GetFixture(action.m_iSelect), frame));
        return true;
    default:
        // A reference point is no offset: G28 and G30 read the setup's.
        return false;
    }
}

// Accepts a base, a dot and one axis letter, in capitals. On false the value is left as it was, so
// the caller can try other meanings of the name.
bool ResolveName(std::string_view name, double& value)
{
    static constexpr std::string_view LETTERS = "XYZA";
    const size_t dot = name.find('.');
    // Exactly one character must follow the dot, which also makes the access below valid: in
    // MACHINE.X the dot is at 7 and the size is 9, while MACHINE.XY or a name ending in the dot
    // fails.
    if (dot == std::string_view::npos || dot + 2 != name.size())
        return false;
    // The position of the letter in XYZA is the axis number, so the order of that string matters.
    const size_t axis = LETTERS.find(name[dot + 1]);
    if (axis == std::string_view::npos)
        return false;
    const std::string_view base = name.substr(0, dot);
    const FMachine& machine = FMachine::Instance();
    if (base == "MACHINE")
        value = machine.GetCurrMach().GetValue(static_cast<int>(axis));
    else if (base == "PROGRAM")
        value = machine.GetCurrProg().GetValue(static_cast<int>(axis));
    else
        return false;
    return true;
}
} // namespace GcodeEngineState
