/*
 * Executes one parsed G-code line at a time against the modal state it keeps, and appends the
 * resulting actions to the caller's block result. Execute first sorts the codes into a plan,
 * checks the words and stores the assignments, then runs the steps whose bits are set in the plan,
 * in the order of the Step enum. A step that needs a macro stops the run; the caller runs the
 * macro and calls Execute again with the same block and resume point. Positions and offsets are
 * held in the setup's unit, while feeds stay in program units, so the conversion helpers stand
 * between a written word and the tracked position. Configure has to come before the first block,
 * since Reset takes its starting values from the settings.
 */
#include "GcodeDecoder.h"

#include "GcodeError.h"
#include "GcodeFormat.h"
#include "GcodeParameters.h"

#include <bit>
#include <cctype>
#include <string>

using namespace GcodeCodes;

namespace
{
std::string MName(int number)
{
    return "M" + std::to_string(number);
}

// MakePlan tests these to let a modal G2 or G3 run on a line that has centre words but no axis
// words.
constexpr uint32_t ARC_CENTRES = Letter('I') | Letter('J') | Letter('K');

// G-codes of the non-modal group that take the axis words of their line.
bool UsesAxes(int tenths)
{
    // On a line with one of these codes MakePlan does not repeat the modal motion, so the axis
    // words are not read as a move as well.
    return tenths == G_10 || tenths == G_28 || tenths == G_30 || tenths == G_52 || tenths == G_92;
}
} // namespace

// Only a reference is kept, so the parameter table must outlive the decoder.
FGcodeDecoder::FGcodeDecoder(FGcodeParameters& parameters) : m_parameters(parameters) {}

// The settings are copied because Reset reads them again, which lets a program be restarted
// without another Configure.
void FGcodeDecoder::Configure(const FGcodeSettings& settings)
{
    m_settings = settings;
    Reset();
}

// Puts back the whole modal state from m_settings. Running the same program twice needs this in
// between, or the second run would start with the offsets, feeds and position the first one left.
void FGcodeDecoder::Reset()
{
    m_iMotion = -1;
    m_iPlane = m_settings.m_iMachineToolType == FCfgMain::MachineToolMill ? 0 : 1;
    m_bAbsolute = true;
    m_bArcAbsolute = false;
    m_iFeedMode = G_94;
    // Units are 0 or 1 here, so any non-zero setup unit becomes 1; program and setup units then
    // agree and the factor below is 1.
    m_iUnits = m_settings.m_iUnitsSetup == 0 ? 0 : 1;
    m_dToSetup = 1.0;
    m_bDiameterMode = false;
    m_iCutterComp = 0;
    m_iToolOffsetMode = 0;
    m_iFixture = m_settings.m_iFixtureStart;
    m_bReturnInitial = true;
    m_dFeedPerMinute = -1.0;
    m_dFeedPerRev = -1.0;
    m_dInverseTime = -1.0;
    m_dSpindleSpeed = 0.0;
    m_iToolSelected = -1;
    m_iToolInSpindle = m_settings.m_iToolStart;
    m_iMoveMode = -1;
    m_posProgram = m_settings.m_posProgramStart;
    m_offProgramZero = m_settings.m_offMachToProgStart;
    // With no G92 in effect, the base zero and the program zero are the same.
    m_offBaseZero = m_offProgramZero;
    m_offTool = m_settings.m_offToolStart;
    m_offLocal = Axes{};
    m_adScale = m_settings.m_adScale;
    m_posScaleCentre = Axes{};
    m_bZeroShifted = false;
    m_posProbe = Axes{};
    m_retained = Retained();
    // These are working copies. What the program changes in them leaves m_settings alone, so the
    // next Reset drops those changes.
    m_aoffFixture = m_settings.m_aoffFixture;
    m_aRefPoint = m_settings.m_aRefPoint;
    m_aTool = m_settings.m_aTool;
    // Both updates come last because the parameters are derived from the offsets, scaling, units
    // and position set above.
    UpdateCoordinateParameters();
    UpdatePositionParameters();
}

// Sets the factor from program units to setup units, where 0 stands for inches and other values
// count as metric. Inches in a metric setup give 25.4, metric in an inch setup gives 1/25.4, and
// two different non-zero values give 1.
void FGcodeDecoder::SetUnits(int units)
{
    double oldToSetup = m_dToSetup;
    m_iUnits = units;
    if (units == m_settings.m_iUnitsSetup || (units != 0 && m_settings.m_iUnitsSetup != 0))
        m_dToSetup = 1.0;
    else
        m_dToSetup = units == 0 ? 25.4 : 1.0 / 25.4;
    // Feeds keep their physical value across the change.
    double ratio = oldToSetup / m_dToSetup;
    // Only a real feed is converted; -1 marks that none was given. With a metric setup, F10 in
    // inches followed by a change to metric has the ratio 25.4 / 1 and becomes 254. The
    // inverse-time feed holds no length and is left alone.
    if (m_dFeedPerMinute > 0.0)
        m_dFeedPerMinute *= ratio;
    if (m_dFeedPerRev > 0.0)
        m_dFeedPerRev *= ratio;
    // The cycle words are dropped even when the new units equal the old ones, so a cycle has to
    // write them again.
    m_retained = Retained();
    // The position parameters are shown in program units, so Execute must refresh them at the end
    // of the line even if nothing moved.
    m_bCoordinatesChanged = true;
}

// Sorts the codes of the line into modal groups and refuses unknown or conflicting ones. It
// changes no modal state, which lets Execute build the plan anew each time it resumes a block.
void FGcodeDecoder::MakePlan(const FGcodeBlock& block, const Context& context, Plan& plan) const
{
    // -1 marks a free slot. apG is not filled, so an entry may be read only when the bit of its
    // group is set in uGroups.
    plan.aiG.fill(-1);
    plan.aiM.fill(-1);
    for (int i = 0; i < block.m_iGCount; ++i)
    {
        int tenths = block.m_aiG[i];
        const GCode* code = FindG(tenths);
        // The next test uses the pointer, so this relies on GcodeError::Parse not returning.
        if (!code)
            GcodeError::Parse(GName(tenths), "unknown G-code");
        if (code->szRefusal)
            GcodeError::Parse(GName(tenths), code->szRefusal);
        // One code per group: G0 with G1 is refused, and so is the same code given twice, because
        // the slot is already taken.
        int& slot = plan.aiG[code->eGroup];
        if (slot >= 0)
            GcodeError::Parse(GName(tenths), GName(slot) + " of the same modal group is on the line too");
        slot = tenths;
        plan.apG[code->eGroup] = code;
        plan.uGroups |= 1u << code->eGroup;
    }
    for (int i = 0; i < block.m_iMCount; ++i)
    {
        int number = block.m_aiM[i];
        const MCode* code = FindM(number);
        // M98 and M99 steer the program flow, so a configured substitution for them is ignored.
        int sub = number == M_98 || number == M_99 ? -1 : m_settings.FindMcodeSub(number);
        // A substitution wins over the built-in code and skips the group checks below. Inside the
        // macro of that M-code its own number falls through to the built-in code; otherwise the
        // macro would call itself without end.
        if (sub >= 0 && number != context.m_iMacroMcode)
        {
            bool before = m_settings.m_aMcodeSub[sub].m_bBeforeMove;
            (before ? plan.aiUserBefore[plan.iUserBefore++] : plan.aiUserAfter[plan.iUserAfter++]) = number;
            continue;
        }
        int output = m_settings.FindMcodeOutput(number);
        if (!code)
        {
            // A number that is neither built in nor substituted is valid only through an output
            // record, and then runs as a user code before or after the motion.
            if (output < 0)
                GcodeError::Parse(MName(number),
                                  "unknown M-code: no M-code output or macro is configured for it");
            bool before = m_settings.m_aMcodeOutput[output].m_bBeforeMove;
            (before ? plan.aiUserBefore[plan.iUserBefore++] : plan.aiUserAfter[plan.iUserAfter++]) = number;
            continue;
        }
        // M7 and M8 may share a line, so they are kept as two flags, while the slot holds only the
        // last one written. M9 excludes both in either order: M9 M7 fails here on the slot, M7 M9
        // fails in the branch below.
        if (code->eGroup == M_COOLANT && number != M_9)
        {
            bool& flag = number == M_7 ? plan.bMist : plan.bFlood;
            if (flag || plan.aiM[M_COOLANT] == M_9)
                GcodeError::Parse(MName(number), "conflicts with another coolant code on the line");
            flag = true;
            plan.aiM[M_COOLANT] = number;
        }
        else
        {
            int& slot = plan.aiM[code->eGroup];
            if (slot >= 0 || (code->eGroup == M_COOLANT && (plan.bMist || plan.bFlood)))
                GcodeError::Parse(MName(number),
                                  MName(slot >= 0 ? slot : M_7) + " of the same group is on the line too");
            slot = number;
        }
        // A built-in code with an output record does both things: it keeps its group slot and its
        // output is listed separately.
        if (output >= 0)
        {
            bool before = m_settings.m_aMcodeOutput[output].m_bBeforeMove;
            (before ? plan.aiOutputBefore[plan.iOutputBefore++] : plan.aiOutputAfter[plan.iOutputAfter++]) =
                number;
        }
    }
    plan.bAxes = (block.m_uWords & AXES) != 0;
    int g0 = plan.aiG[G_NON_MODAL];
    bool axisUser = g0 >= 0 && UsesAxes(g0);
    if (plan.aiG[G_MOTION] >= 0)
    {
        // G80 is let through because it makes no move, so the axis words are left to the non-modal
        // code. G1 with G92 X0 would claim X twice and is refused.
        if (axisUser && plan.bAxes && plan.aiG[G_MOTION] != G_80)
            GcodeError::Parse(GName(plan.aiG[G_MOTION]),
                              GName(g0) + " on the same line takes the axis words");
        plan.iMotion = plan.aiG[G_MOTION];
        plan.pMotion = plan.apG[G_MOTION];
    }
    // Centre words alone repeat a modal arc too: a full circle.
    else if ((plan.bAxes ||
              ((m_iMotion == G_2 || m_iMotion == G_3) && (block.m_uWords & ARC_CENTRES) != 0)) &&
             !axisUser && plan.aiG[G_SCALE] != G_51 && m_iMotion >= 0)
    {
        // The line repeats the motion in force: after G1, a line with only X10 is another G1. G51
        // and the codes in UsesAxes prevent this because they take the axis words themselves.
        plan.iMotion = m_iMotion;
        plan.pMotion = FindG(m_iMotion);
    }
    PlanSteps(block, plan);
}

// A plain line needs only a few of the steps; the others are skipped.
void FGcodeDecoder::PlanSteps(const FGcodeBlock& block, Plan& plan) const
{
    // Indexed by modal group, so the entries must keep the order of the group enum. Groups that
    // share a step, such as the two distance groups, set the same bit.
    static constexpr int G_STEPS[G_GROUP_COUNT] = {
        STEP_NON_MODAL, STEP_MOTION,      STEP_PLANE,       STEP_DISTANCE,    STEP_DISTANCE, STEP_FEED_MODE,
        STEP_UNITS,     STEP_CUTTER_COMP, STEP_TOOL_LENGTH, STEP_RETURN_MODE, STEP_SCALE,    STEP_FIXTURE,
        STEP_PATH_MODE, STEP_PATH_MODE,   STEP_LATHE_MODE,  STEP_DWELL,       STEP_MOTION};
    static constexpr int M_STEPS[M_GROUP_COUNT] = {STEP_STOP,    STEP_TOOL_CHANGE, STEP_SPINDLE,
                                                   STEP_COOLANT, STEP_OVERRIDE,    STEP_INPUT_WAIT};
    // The feed step is set for each line, with or without an F word.
    uint32_t steps = 1u << STEP_FEED;
    if (block.m_bHasMessage)
        steps |= 1u << STEP_MESSAGE;
    if (block.Has('S') || block.Has('F'))
        steps |= 1u << STEP_SPEED;
    if (block.Has('T'))
        steps |= 1u << STEP_TOOL_SELECT;
    // Clearing the lowest set bit each round visits just the groups present: 0b1010 gives group 1,
    // then group 3, then ends.
    for (uint32_t groups = plan.uGroups; groups != 0; groups &= groups - 1)
        steps |= 1u << G_STEPS[std::countr_zero(groups)];
    for (int group = 0; group < M_GROUP_COUNT; ++group)
        if (plan.aiM[group] >= 0)
            steps |= 1u << M_STEPS[group];
    // A repeated modal motion has no bit in uGroups, so its step has to be added here.
    if (plan.iMotion >= 0)
        steps |= 1u << STEP_MOTION;
    if (plan.iUserBefore > 0 || plan.iOutputBefore > 0)
        steps |= 1u << STEP_USER_BEFORE;
    if (plan.iUserAfter > 0 || plan.iOutputAfter > 0)
        steps |= 1u << STEP_USER_AFTER;
    plan.uSteps = steps;
}

// Bit n stands for axis n: a machine with X and Z only gives 0b0101, which is 5.
uint8_t FGcodeDecoder::UsedAxes() const
{
    uint8_t axes = 0;
    for (int axis = 0; axis < 4; ++axis)
        if (AxisUsed(axis))
            axes = static_cast<uint8_t>(axes | (1u << axis));
    return axes;
}

// The axis letters the machine has no axis for; one mask, so that a line
// pays for the checks below only when it writes such a letter.
uint32_t FGcodeDecoder::RefusedAxisLetters() const
{
    static constexpr char LINEAR[] = {'X', 'Y', 'Z'};
    // The rotary and secondary letters all start as refused; the one that names a configured
    // fourth axis, A if rotary and W if linear, is taken out again below.
    uint32_t refused = Letter('B') | Letter('C') | Letter('U') | Letter('V') | Letter('A') | Letter('W');
    for (int axis = 0; axis < 3; ++axis)
        if (!AxisUsed(axis))
            refused |= Letter(LINEAR[axis]);
    if (m_settings.m_bFourthAxisUsed)
        refused &= ~Letter(FourthLetter());
    return refused;
}

// The error for the first refused axis word, in the order B C U V, X Y Z, A W.
void FGcodeDecoder::RefuseAxisWords(const FGcodeBlock& block) const
{
    // The letters refused here must match RefusedAxisLetters. If the two differed, this could
    // return without an error and CheckWords would carry on with the refused word.
    for (char letter : {'B', 'C', 'U', 'V'})
        if (block.Has(letter))
            GcodeError::Parse(GcodeError::Word(letter, block.Get(letter)), "the machine has no such axis");
    static constexpr char LINEAR[] = {'X', 'Y', 'Z'};
    for (int axis = 0; axis < 3; ++axis)
        if (block.Has(LINEAR[axis]) && !AxisUsed(axis))
            GcodeError::Parse(GcodeError::Word(LINEAR[axis], block.Get(LINEAR[axis])),
                              std::string("the machine has no ") + LINEAR[axis] + " axis");
    for (char letter : {'A', 'W'})
        if (block.Has(letter) && (!m_settings.m_bFourthAxisUsed || letter != FourthLetter()))
            GcodeError::Parse(GcodeError::Word(letter, block.Get(letter)),
                              m_settings.m_bFourthAxisUsed
                                  ? std::string("the fourth axis is written ") + FourthLetter()
                                  : "the machine has no fourth axis");
}

// Every word must mean something for a code on the line, and only one code
// may take it.
void FGcodeDecoder::CheckWords(const FGcodeBlock& block, const Plan& plan) const
{
    if (block.m_uWords & RefusedAxisLetters())
        RefuseAxisWords(block);
    // F, S and T are valid on a line without any code that takes them, so they are left out of the
    // check.
    uint32_t present = block.m_uWords & ~(Letter('F') | Letter('S') | Letter('T'));
    uint32_t used = 0;
    // The name of the code is built only when it is needed for the error.
    auto take = [&](uint32_t letters, int code, bool isG)
    {
        // A code claims all letters it could take, written or not, so the overlap counts only for
        // words that are present.
        uint32_t twice = used & letters & present;
        if (twice)
        {
            char letter = 'A';
            while (!(twice & Letter(letter)))
                ++letter;
            GcodeError::Parse(GcodeError::Word(letter, block.Get(letter)),
                              "two codes on the line would take it, one of them " +
                                  (isG ? GName(code) : MName(code)));
        }
        used |= letters;
    };
    // The motion group is left out because its code is claimed through pMotion below, which also
    // covers a repeated modal motion. Claiming it in both places would report a conflict of the
    // code with itself.
    for (uint32_t groups = plan.uGroups & ~(1u << G_MOTION); groups != 0; groups &= groups - 1)
    {
        int group = std::countr_zero(groups);
        take(plan.apG[group]->uLetters, plan.aiG[group], true);
    }
    if (plan.pMotion)
        take(plan.pMotion->uLetters, plan.iMotion, true);
    // FindM cannot give null here, since MakePlan fills these slots only with codes it found.
    // M-codes run as macros or outputs are not in the slots and so claim no words.
    for (int group = 0; group < M_GROUP_COUNT; ++group)
        if (plan.aiM[group] >= 0)
            take(FindM(plan.aiM[group])->uLetters, plan.aiM[group], false);
    uint32_t unused = present & ~used;
    if (!unused)
        return;
    // The first leftover letter in alphabetical order is reported; the mask is not zero, so the
    // search ends.
    char letter = 'A';
    while (!(unused & Letter(letter)))
        ++letter;
    std::string word = GcodeError::Word(letter, block.Get(letter));
    // A leftover axis word usually means that no motion is in force, so that case gets a clearer
    // message unless a non-modal code is on the line.
    if ((Letter(letter) & AXES) && plan.aiG[G_NON_MODAL] < 0)
    {
        if (m_iMotion < 0)
            GcodeError::Throw(GcodeError::NO_MOTION_MODE, word,
                              "no motion mode (G0, G1, G2, G3 or a cycle) is active");
        if (m_iMotion == G_80)
            GcodeError::Parse(word, "axis words have no meaning after G80 cancelled the motion mode");
    }
    GcodeError::Parse(word, "the word has no meaning for the codes of this line");
}

// Stores the values in the order written, so #1=2 #1=3 leaves 3. The words of the line are already
// numbers and do not change, but a PRINT message on the same line shows the new values.
void FGcodeDecoder::ApplyAssignments(const FGcodeBlock& block)
{
    for (const FGcodeBlock::Assignment& assignment : block.m_vAssignments)
    {
        // A positive number means a numbered parameter; otherwise the name is used.
        if (assignment.m_iNumber > 0)
            m_parameters.Set(assignment.m_iNumber, assignment.m_dValue);
        else
            m_parameters.SetNamed(assignment.m_strName, assignment.m_dValue);
    }
}

// Runs the block until it ends or a step asks for a macro. The caller must start each block with a
// fresh Resume and pass it back unchanged after a macro.
FGcodeDecoder::Request FGcodeDecoder::Execute(const FGcodeBlock& block, const Context& context,
                                              Resume& resume, FGcodeBlockResult& out)
{
    Plan plan;
    MakePlan(block, context, plan);
    // Only a fresh block gets here with both at 0, as the steps that can hand out a macro come
    // later. Assigning again after a macro would overwrite what the macro stored.
    if (resume.m_iStep == 0 && resume.m_iIndex == 0)
    {
        CheckWords(block, plan);
        ApplyAssignments(block);
    }
    Request request;
    while (resume.m_iStep < STEP_COUNT)
    {
        // Straight to the next step that has something to do.
        const uint32_t pending = plan.uSteps >> resume.m_iStep;
        // The shift drops the finished steps. On a plain G1 line bits 2 and 23 are set; after step
        // 2 the shift is 3, the lowest bit left is 20, and 3 + 20 leads to step 23. Zero needs its
        // own exit because countr_zero would return 32.
        if (pending == 0)
        {
            resume.m_iStep = STEP_COUNT;
            break;
        }
        resume.m_iStep += std::countr_zero(pending);
        // The step number and index stay as they are, so the next call enters the same step and
        // goes on at the index it had reached.
        if (!RunStep(resume.m_iStep, block, plan, context, resume, request, out))
        {
            out.m_iUnits = m_iUnits;
            return request;
        }
        ++resume.m_iStep;
        // The index counts within one step, so the next step must start from 0.
        resume.m_iIndex = 0;
    }
    // The position parameters depend on the position and on the offsets,
    // scaling and units, which set the coordinates flag when they change.
    bool shifted = m_bCoordinatesChanged;
    if (shifted)
        UpdateCoordinateParameters();
    // Comparing with the position last shown spares the update on lines that neither move nor
    // change coordinates.
    if (shifted || m_posProgram != m_posShown)
        UpdatePositionParameters();
    out.m_iUnits = m_iUnits;
    return request;
}

// False when the step hands a macro to the caller; the step resumes then.
bool FGcodeDecoder::RunStep(int step, const FGcodeBlock& block, const Plan& plan, const Context& context,
                            Resume& resume, Request& request, FGcodeBlockResult& out)
{
    // Only the tool change and the two user steps can return false, as they alone can hand out a
    // macro.
    switch (step)
    {
    case STEP_MESSAGE:
        // A MSG text is passed on as written; the other message kinds get their parameter values
        // filled in.
        if (block.m_bHasMessage)
            out.Add(FGcodeAction::MESSAGE).m_strText = block.m_eMessageKind == FGcodeBlock::MESSAGE_MSG
                                                           ? block.m_strMessage
                                                           : WithParameterValues(block.m_strMessage);
        return true;
    case STEP_FEED_MODE:
        DoFeedMode(plan, out);
        return true;
    case STEP_FEED:
        DoFeed(block, out);
        return true;
    case STEP_SPEED:
        DoSpeed(block, out);
        return true;
    case STEP_TOOL_SELECT:
        DoToolSelect(block);
        return true;
    case STEP_INPUT_WAIT:
        DoInputWait(block, plan, out);
        return true;
    case STEP_TOOL_CHANGE:
        return DoToolChange(plan, context, resume, request, out);
    case STEP_SPINDLE:
    case STEP_COOLANT:
    case STEP_OVERRIDE:
        DoSpindleCoolantOverride(step, plan, out);
        return true;
    case STEP_USER_BEFORE:
        return DoUser(true, plan, context, resume, request, out);
    case STEP_DWELL:
        DoDwell(block, plan, out);
        return true;
    case STEP_PLANE:
    case STEP_UNITS:
    case STEP_LATHE_MODE:
        DoPlaneUnitsLathe(step, plan, out);
        return true;
    case STEP_CUTTER_COMP:
        DoCutterComp(block, plan, out);
        return true;
    case STEP_TOOL_LENGTH:
        DoToolLength(block, plan, out);
        return true;
    case STEP_FIXTURE:
        DoFixture(block, plan, out);
        return true;
    case STEP_PATH_MODE:
        // G64 is the only path mode and needs nothing; its P and Q tolerances are accepted without
        // effect, since cutter compensation joins paths with its own tolerance.
        return true;
    case STEP_DISTANCE:
    case STEP_RETURN_MODE:
        DoDistanceReturn(step, plan, out);
        return true;
    case STEP_SCALE:
        DoScale(block, plan, out);
        return true;
    case STEP_NON_MODAL:
        DoNonModal(block, plan, out);
        return true;
    case STEP_MOTION:
        DoMotion(block, plan, out);
        return true;
    case STEP_USER_AFTER:
        return DoUser(false, plan, context, resume, request, out);
    case STEP_STOP:
        // This is the last step, so what DoStop puts in the request goes back through the normal
        // end of Execute, after the parameters are refreshed.
        DoStop(block, plan, context, request, out);
        return true;
    default:
        return true;
    }
}

// The values stay in program units. In diameter mode X20 becomes 10, and since the distance mode
// is not looked at, an incremental X is halved too.
FGcodeAxes FGcodeDecoder::HandedAxes(const FGcodeBlock& block) const
{
    FGcodeAxes axes;
    static constexpr char LETTERS[] = {'X', 'Y', 'Z'};
    for (int axis = 0; axis < 3; ++axis)
        if (block.Has(LETTERS[axis]))
        {
            double value = block.Get(LETTERS[axis]);
            axes.Set(axis, axis == 0 && m_bDiameterMode ? value / 2.0 : value);
        }
    char fourth = FourthLetter();
    if (block.Has(fourth))
        axes.Set(3, block.Get(fourth));
    return axes;
}

// Axes without a word keep their current position. Incremental values are added as they are,
// without local offset or scaling.
FGcodeDecoder::Axes FGcodeDecoder::ProgramEnd(const FGcodeAxes& handed, bool absolute) const
{
    Axes end = m_posProgram;
    for (int axis = 0; axis < 4; ++axis)
    {
        if (!handed.Has(axis))
            continue;
        double value = ToSetup(axis, handed.Get(axis));
        if (!absolute)
            end[axis] = m_posProgram[axis] + value;
        else
        {
            // The offset is added first, then the distance from the scale centre is scaled. With
            // word 20, offset 5, centre 10 and scale 2: local is 25 and the end is 10 + 15 * 2 =
            // 40.
            double local = value + m_offLocal[axis];
            end[axis] = m_posScaleCentre[axis] + (local - m_posScaleCentre[axis]) * ScaleOf(axis);
        }
    }
    return end;
}

// For program 10, program zero 100 and tool offset -50 the machine position is 60.
FGcodeDecoder::Axes FGcodeDecoder::MachineFromProgram(const Axes& program) const
{
    Axes machine;
    for (int axis = 0; axis < 4; ++axis)
        machine[axis] = program[axis] + m_offProgramZero[axis] + m_offTool[axis];
    return machine;
}

// Undoes MachineFromProgram while the offsets are unchanged. Converting to machine before an
// offset change and back after it gives the new program position of a machine that stood still.
FGcodeDecoder::Axes FGcodeDecoder::ProgramFromMachine(const Axes& machine) const
{
    Axes program;
    for (int axis = 0; axis < 4; ++axis)
        program[axis] = machine[axis] - m_offProgramZero[axis] - m_offTool[axis];
    return program;
}

// Undoes the absolute branch of ProgramEnd in reverse order and must be changed along with it: 40
// becomes 10 + 30 / 2 = 25, then 20 after the offset of 5. The unit conversion comes last because
// the offsets are in setup units.
double FGcodeDecoder::WrittenFromProgram(int axis, double program) const
{
    // A scale of zero or less is treated as 1, which avoids a division by zero.
    double scale = ScaleOf(axis) > 0.0 ? ScaleOf(axis) : 1.0;
    double offset = program - m_posScaleCentre[axis];
    // Dividing by 1 changes nothing; most programs never scale.
    double unscaled = m_posScaleCentre[axis] + (scale != 1.0 ? offset / scale : offset);
    return FromSetup(axis, unscaled - m_offLocal[axis]);
}

// The text of a DEBUG or PRINT message as RS274/NGC shows it: #n and #<name>
// become their values in "%lf" form, a name without a value "######";
// anything else after # (an expression, a number out of range) stays as
// written.
std::string FGcodeDecoder::WithParameterValues(const std::string& text) const
{
    std::string shown;
    size_t at = 0;
    while (at < text.size())
    {
        const size_t hash = text.find('#', at);
        shown.append(text, at, hash == std::string::npos ? std::string::npos : hash - at);
        if (hash == std::string::npos)
            break;
        at = hash + 1;
        if (at < text.size() && text[at] == '<')
        {
            const size_t close = text.find('>', at);
            // Without a closing bracket the # is written as text, and the next round copies what
            // follows it.
            if (close == std::string::npos)
            {
                shown += '#';
                continue;
            }
            // Names are kept in lower case without blanks, as the parser reads them.
            std::string name;
            for (size_t i = at + 1; i < close; ++i)
                if (text[i] != ' ' && text[i] != '\t')
                    name += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
            double value = 0.0;
            if (m_parameters.FindNamed(name, value))
                GcodeFormat::AppendFixed(shown, value);
            else
                shown += "######";
            at = close + 1;
            continue;
        }
        size_t end = at;
        long number = 0;
        // The bound on number ends the loop soon after the range is passed, so a long row of
        // digits cannot overflow it.
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) &&
               number <= FGcodeParameters::SYSTEM_MAX)
            number = number * 10 + (text[end++] - '0');
        // For #0 or a number out of range only the # is written and at stays on the first digit,
        // so the digits are copied as plain text in the next round.
        if (end > at && number >= 1 && number <= FGcodeParameters::SYSTEM_MAX)
        {
            GcodeFormat::AppendFixed(shown, m_parameters.Get(static_cast<int>(number)));
            at = end;
        }
        else
            shown += '#';
    }
    return shown;
}
