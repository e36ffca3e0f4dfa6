/*
 * Maintains the offsets that tie program positions to machine positions, and carries out the
 * G-codes that move or store them. Where the frame shifts under a standing tool, the machine
 * position is taken first, the offset changed, and the program position worked out again, so the
 * tool stays put and only its coordinates change. Offsets are held in the setup's units: words
 * pass through ToSetup on the way in and FromSetup on the way out. DoNonModal picks the handler,
 * which updates the state and queues an action. Changes that the numbered parameters show raise
 * m_bCoordinatesChanged, which UpdateCoordinateParameters clears as it writes them.
 */
#include "GcodeDecoder.h"

#include "GcodeError.h"
#include "GcodeExpression.h"
#include "GcodeParameters.h"

#include <string>

using namespace GcodeCodes;

// Takes a zero-based index and does not check it, so callers validate the number first. Selecting
// a fixture also ends a G92 shift, because the base zero and the program zero become equal again.
void FGcodeDecoder::SelectFixture(int fixture)
{
    // Must be read under the old offsets. With no tool offset, machine X30 and a fixture at 10
    // read as program X20; after changing to a fixture at 25 the same spot reads X5.
    Axes machine = MachineFromProgram(m_posProgram);
    m_iFixture = fixture;
    m_offProgramZero = m_aoffFixture[fixture];
    m_offBaseZero = m_offProgramZero;
    m_bZeroShifted = false;
    m_posProgram = ProgramFromMachine(machine);
    m_bCoordinatesChanged = true;
}

void FGcodeDecoder::UpdateCoordinateParameters()
{
    m_bCoordinatesChanged = false;
    for (int axis = 0; axis < 4; ++axis)
    {
        m_parameters.SetSystem(5161 + axis, FromSetup(axis, m_aRefPoint[0].m_posPoint[axis]));
        m_parameters.SetSystem(5181 + axis, FromSetup(axis, m_aRefPoint[1].m_posPoint[axis]));
        // The G92 shift alone: the distance of the program zero from the base zero, which is 0
        // again once SelectFixture or DoCancelZero has run.
        m_parameters.SetSystem(5211 + axis, FromSetup(axis, m_offProgramZero[axis] - m_offBaseZero[axis]));
        m_parameters.SetSystem(5401 + axis, FromSetup(axis, m_offTool[axis]));
        // Each fixture's block starts 20 above the last, so fixture 0 fills 5221 to 5224 and
        // fixture 8 fills 5381 to 5384. Later fixtures get no parameters here.
        for (int fixture = 0; fixture < 9; ++fixture)
            m_parameters.SetSystem(5221 + 20 * fixture + axis, FromSetup(axis, m_aoffFixture[fixture][axis]));
    }
    m_parameters.SetSystem(5210, m_bZeroShifted ? 1.0 : 0.0);
    // Programs count fixtures from 1, so index 0 reads as 1.
    m_parameters.SetSystem(5220, m_iFixture + 1.0);
    m_parameters.SetSystem(5400, m_iToolInSpindle > 0 ? m_iToolInSpindle : 0.0);
    // Tool numbers start at 1 and records at 0. The test keeps tool 0, or no tool, from indexing
    // before the first record.
    m_parameters.SetSystem(
        5410, m_iToolInSpindle > 0 ? FromSetup(0, m_aTool[m_iToolInSpindle - 1].m_dDiameter) : 0.0);
}

void FGcodeDecoder::UpdatePositionParameters()
{
    m_posShown = m_posProgram;
    for (int axis = 0; axis < 4; ++axis)
        m_parameters.SetSystem(5420 + axis, WrittenFromProgram(axis, m_posProgram[axis]));
}

void FGcodeDecoder::DoNonModal(const FGcodeBlock& block, const Plan& plan, FGcodeBlockResult& out)
{
    switch (plan.aiG[G_NON_MODAL])
    {
    case G_10:
        DoG10(block, out);
        break;
    case G_27:
    {
        if (m_iCutterComp != 0)
            GcodeError::Parse("G27", "turn cutter compensation off (G40) before homing");
        out.Add(FGcodeAction::SEEK_HOME);
        // Homing ends at machine zero on all axes, expressed here in program coordinates under the
        // offsets in force.
        m_posProgram = ProgramFromMachine(Axes{});
        m_iMoveMode = -1;
        break;
    }
    case G_28:
    case G_30:
        DoReference(block, plan.aiG[G_NON_MODAL], out);
        break;
    case G_28_1:
    case G_30_1:
    {
        int index = plan.aiG[G_NON_MODAL] == G_28_1 ? 0 : 1;
        FGcodeSettings::RefPoint& point = m_aRefPoint[index];
        // The point is stored in the frame its own flag names, and DoReference reads it back by
        // the same flag. Both sides must agree, or the return would end off by the offsets.
        point.m_posPoint = point.m_bIsMach ? MachineFromProgram(m_posProgram) : m_posProgram;
        FGcodeAction& action = out.Add(FGcodeAction::CONFIG_CHANGE);
        action.m_iValue = FGcodeAction::CONFIG_REF_POINT;
        action.m_iSelect = index;
        m_bCoordinatesChanged = true;
        break;
    }
    case G_52:
        DoLocalOffset(block, out);
        break;
    case G_92:
        DoSetZero(block, out);
        break;
    case G_92_1:
    case G_92_2:
        DoCancelZero(out);
        break;
    default:
        break;
    }
}

// L1 and L2 store the axis words as offsets. L10 and L20 instead solve for the offset that makes
// the present position read as the words given. Axes without a word keep their stored value.
void FGcodeDecoder::DoG10(const FGcodeBlock& block, FGcodeBlockResult& out)
{
    if (!block.Has('L') || !block.Has('P'))
        GcodeError::Parse("G10", "give the kind of setting with L and the record with P");
    int kind = FGcodeExpression::ToInteger(block.Get('L'), "L");
    int number = FGcodeExpression::ToInteger(block.Get('P'), "P");
    FGcodeAxes axes = HandedAxes(block);
    Axes machine = MachineFromProgram(m_posProgram);
    FGcodeAction action;
    action.m_eKind = FGcodeAction::CONFIG_CHANGE;
    action.m_axEnd = axes;
    if (kind == 1 || kind == 10)
    {
        if (number < 1 || number > FGcodeSettings::TOOL_COUNT)
            GcodeError::Parse("P" + std::to_string(number), "tool numbers run from 1 to 100");
        FGcodeSettings::Tool& tool = m_aTool[number - 1];
        // With no length offset active the mode is 0, which would divide by zero below, so it
        // counts as G43. For machine Z50, program zero 20 and Z5, L10 stores 25; under G44 it
        // stores -25, which DoToolLength negates back to 25.
        int mode = m_iToolOffsetMode != 0 ? m_iToolOffsetMode : 1;
        for (int axis = 0; axis < 4; ++axis)
            if (axes.Has(axis))
                tool.m_offGeom[axis] =
                    kind == 1
                        ? ToSetup(axis, axes.Get(axis))
                        : (machine[axis] - m_offProgramZero[axis] - ToSetup(axis, axes.Get(axis))) / mode;
        if (block.Has('R'))
        {
            double radius = block.Get('R');
            if (radius < 0.0)
                GcodeError::Parse(GcodeError::Word('R', radius), "a tool radius cannot be negative");
            // R is a radius but the record holds a diameter, so R3 is stored as 6, converted to
            // the setup's units. The action carries the same 6 unconverted.
            tool.m_dDiameter = ToSetup(0, 2.0 * radius);
            action.m_bFlag2 = true;
            action.m_dValue = 2.0 * radius;
        }
        action.m_iValue = FGcodeAction::CONFIG_TOOL;
        action.m_iSelect = number;
        // The action holds the words as written for both kinds, so this flag is what tells a
        // position (L10) from an offset (L1).
        action.m_bFlag = kind == 10;
        out.m_vActions.push_back(action);
        m_bCoordinatesChanged = true;
        return;
    }
    if (kind != 2 && kind != 20)
        GcodeError::Parse("L" + std::to_string(kind),
                          "G10 sets tools with L1 or L10 and fixtures with L2 or L20");
    if (block.Has('R'))
        GcodeError::Parse(GcodeError::Word('R', block.Get('R')),
                          "rotated coordinate systems are not supported");
    if (number < 0 || number > FGcodeSettings::FIXTURE_COUNT)
        GcodeError::Parse("P" + std::to_string(number), "fixtures run from 1 to 106 (0 is the selected one)");
    // P0 means the fixture in use, and P1 is index 0. If none is in use the result is negative and
    // is refused before it can index the table.
    int fixture = number == 0 ? m_iFixture : number - 1;
    if (fixture < 0)
        GcodeError::Parse("P0", "no fixture is selected");
    // For L20, machine X100 with a tool offset of 10 and X0 gives a fixture offset of 90.
    for (int axis = 0; axis < 4; ++axis)
        if (axes.Has(axis))
            m_aoffFixture[fixture][axis] =
                kind == 2 ? ToSetup(axis, axes.Get(axis))
                          : machine[axis] - m_offTool[axis] - ToSetup(axis, axes.Get(axis));
    action.m_iValue = FGcodeAction::CONFIG_FIXTURE;
    action.m_iSelect = fixture;
    action.m_bFlag = kind == 20;
    out.m_vActions.push_back(action);
    m_bCoordinatesChanged = true;
    // A change of the fixture in use takes effect at once.
    if (fixture == m_iFixture)
    {
        // Copies the new record into the program zero and recalculates the position; a G92 shift
        // is lost with it. The FIXTURE action follows the CONFIG_CHANGE so that the new offset is
        // known before it is selected.
        SelectFixture(fixture);
        out.Add(FGcodeAction::FIXTURE).m_iValue = fixture;
    }
}

// Tracks the position in two stages: first to the intermediate point, then, for the returning axes
// only, to the reference point.
void FGcodeDecoder::DoReference(const FGcodeBlock& block, int code, FGcodeBlockResult& out)
{
    std::string name = code == G_28 ? "G28" : "G30";
    if (m_iCutterComp != 0)
        GcodeError::Parse(name, "turn cutter compensation off (G40) before returning to a reference point");
    int index = 0;
    // G30 without P uses the second point, index 1; P3 gives index 2. G28 stays at index 0.
    if (code == G_30)
    {
        index = 1;
        if (block.Has('P'))
        {
            int number = FGcodeExpression::ToInteger(block.Get('P'), "P");
            if (number < 2 || number > FGcodeSettings::REF_POINT_COUNT)
                GcodeError::Parse("P" + std::to_string(number), "G30 reference points run from 2 to 20");
            index = number - 1;
        }
    }
    FGcodeAxes intermediate = HandedAxes(block);
    FGcodeAction& action = out.Add(FGcodeAction::REFERENCE);
    action.m_iSelect = index;
    // Without axis words every axis of the machine returns.
    uint8_t axes = intermediate.m_uMask;
    if (axes == 0)
        axes = UsedAxes();
    action.m_axEnd.m_uMask = axes;
    m_posProgram = ProgramEnd(intermediate, m_bAbsolute);
    // The intermediate point goes to the engine where the tool is to pass:
    // G91, the local offset and scaling applied, in the setup's units, as
    // the reference point itself is given.
    for (int axis = 0; axis < 4; ++axis)
        if (intermediate.Has(axis))
            action.m_axAux.Set(axis, m_posProgram[axis]);
    const FGcodeSettings::RefPoint& point = m_aRefPoint[index];
    Axes target = point.m_bIsMach ? ProgramFromMachine(point.m_posPoint) : point.m_posPoint;
    // Axes outside the mask stay where the intermediate move left them, so G28 Z5 changes Z alone.
    for (int axis = 0; axis < 4; ++axis)
        if (axes & (1u << axis))
            m_posProgram[axis] = target[axis];
    m_iMoveMode = -1;
}

void FGcodeDecoder::DoSetZero(const FGcodeBlock& block, FGcodeBlockResult& out)
{
    FGcodeAxes axes = HandedAxes(block);
    if (axes.IsEmpty())
        GcodeError::Parse("G92", "give the axes whose position is set");
    // Needed before the loop, which overwrites the program position it is calculated from.
    Axes machine = MachineFromProgram(m_posProgram);
    for (int axis = 0; axis < 4; ++axis)
        if (axes.Has(axis))
        {
            m_posProgram[axis] = ToSetup(axis, axes.Get(axis));
            // Uses the position just set, so the order of these two lines matters. Machine X100,
            // tool offset 10 and G92 X0 put the program zero at 90. The base zero is left alone,
            // which lets DoCancelZero undo the shift.
            m_offProgramZero[axis] = machine[axis] - m_offTool[axis] - m_posProgram[axis];
        }
    m_bZeroShifted = true;
    m_bCoordinatesChanged = true;
    out.Add(FGcodeAction::SET_ZERO).m_axEnd = axes;
}

// The program zero goes back to that of the fixture (or to the one the
// program started with, when it never selected a fixture).
void FGcodeDecoder::DoCancelZero(FGcodeBlockResult& out)
{
    if (!m_bZeroShifted)
        return;
    if (m_iFixture >= 0)
    {
        SelectFixture(m_iFixture);
        out.Add(FGcodeAction::FIXTURE).m_iValue = m_iFixture;
        return;
    }
    Axes machine = MachineFromProgram(m_posProgram);
    m_offProgramZero = m_offBaseZero;
    m_posProgram = ProgramFromMachine(machine);
    m_bZeroShifted = false;
    m_bCoordinatesChanged = true;
    // There is no fixture to name here, so the restored zero is reported as a SET_ZERO with the
    // position that the used axes now read.
    FGcodeAction& action = out.Add(FGcodeAction::SET_ZERO);
    for (int axis = 0; axis < 4; ++axis)
        if (AxisUsed(axis))
            action.m_axEnd.Set(axis, FromSetup(axis, m_posProgram[axis]));
}

// Each word replaces that axis's local offset rather than adding to it, and axes without a word
// keep theirs: G52 X0 cancels X only. The program position is not changed.
void FGcodeDecoder::DoLocalOffset(const FGcodeBlock& block, FGcodeBlockResult& out)
{
    FGcodeAxes axes = HandedAxes(block);
    if (axes.IsEmpty())
        GcodeError::Parse("G52", "give the axes of the local offset (G52 X0 Y0 Z0 cancels it)");
    for (int axis = 0; axis < 4; ++axis)
        if (axes.Has(axis))
            m_offLocal[axis] = ToSetup(axis, axes.Get(axis));
    m_bCoordinatesChanged = true;
    FGcodeAction& action = out.Add(FGcodeAction::LOCAL_OFFSET);
    // All four axes are sent, not just those given, so the action describes the complete offset.
    for (int axis = 0; axis < 4; ++axis)
        action.m_axEnd.Set(axis, FromSetup(axis, m_offLocal[axis]));
}
