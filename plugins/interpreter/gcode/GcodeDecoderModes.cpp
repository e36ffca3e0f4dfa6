/*
 * Carries out the steps of a block that set modes and machine functions, turning the codes chosen
 * in the Plan and the block's words into decoder state and queued actions. A negative entry in the
 * Plan means the block has no code of that group, and the step does nothing. Feed mode, feed and
 * speed must run in that order, since each reads what the one before has stored. Steps that need a
 * macro or end the flow of the program fill in a Request for the caller; DoToolChange and DoUser
 * also return false and leave in Resume the place to continue from. Output lines configured for an
 * M-code are queued by EmitAttachedOutput next to the action of that code.
 */
#include "GcodeDecoder.h"

#include "GcodeError.h"
#include "GcodeExpression.h"
#include "GcodeParameters.h"

#include <string>

using namespace GcodeCodes;

// Only the first count entries of the fixed-size list are in use; what lies beyond them must not
// be compared.
bool FGcodeDecoder::Lists(const std::array<int, FGcodeBlock::MAX_CODES>& list, int count, int number)
{
    for (int i = 0; i < count; ++i)
        if (list[i] == number)
            return true;
    return false;
}

// Accepts 0, which callers treat as no tool. The upper bound protects the tool table, which is
// indexed with the number less one.
int FGcodeDecoder::ToolWord(const FGcodeBlock& block, char letter)
{
    // The letter needs a terminating zero because it is used as a C string, both to name the word
    // and to build the error text.
    const char word[2] = {letter, 0};
    int tool = FGcodeExpression::ToInteger(block.Get(letter), word);
    if (tool < 0 || tool > FGcodeSettings::TOOL_COUNT)
        GcodeError::Parse(word + std::to_string(tool), "tool numbers run from 0 to 100");
    return tool;
}

void FGcodeDecoder::EmitAttachedOutput(int number, FGcodeBlockResult& out) const
{
    FGcodeAction& action = out.Add(FGcodeAction::MCODE_OUTPUT);
    action.m_iValue = number;
    // The action carries the index of the output record as well as the M-number.
    action.m_iSelect = m_settings.FindMcodeOutput(number);
}

void FGcodeDecoder::DoFeedMode(const Plan& plan, FGcodeBlockResult& out)
{
    int code = plan.aiG[G_FEED_MODE];
    // Repeating the mode in force has no effect, so a second G95 does not discard the feed per
    // revolution already given.
    if (code < 0 || code == m_iFeedMode)
        return;
    m_iFeedMode = code;
    // A feed per revolution is never taken over from another mode; a feed per
    // minute given before comes back when the program returns to G94.
    if (code == G_95)
        m_dFeedPerRev = -1.0;
    // After G94 F300, G93 and G94 again, 300 is queued anew without another F. If no feed per
    // minute was ever given, nothing is sent.
    if (code == G_94 && m_dFeedPerMinute > 0.0)
        out.Add(FGcodeAction::FEEDRATE).m_dValue = m_dFeedPerMinute;
}

void FGcodeDecoder::DoFeed(const FGcodeBlock& block, FGcodeBlockResult& out)
{
    // An inverse-time feed belongs to one block only, so it is cleared before the F word is looked
    // for. -1 marks a block that gave none.
    m_dInverseTime = -1.0;
    if (!block.Has('F'))
        return;
    double feed = block.Get('F');
    if (feed < 0.0)
        GcodeError::Parse(GcodeError::Word('F', feed), "a feedrate cannot be negative");
    switch (m_iFeedMode)
    {
    case G_93:
        // Negative values were refused above, so this catches F0, which the other modes accept.
        if (feed <= 0.0)
            GcodeError::Parse(GcodeError::Word('F', feed), "an inverse-time feed must be greater than 0");
        m_dInverseTime = feed;
        break;
    case G_95:
        // No action is queued here, because the feed per minute also depends on the spindle speed;
        // DoSpeed works it out once S has been read.
        m_dFeedPerRev = feed;
        break;
    default:
        m_dFeedPerMinute = feed;
        out.Add(FGcodeAction::FEEDRATE).m_dValue = feed;
        break;
    }
}

// S is stored before the feed is converted, so a block with both words uses the new speed: under
// G95, F0.2 S1000 gives 200 per minute. While the speed is 0 no feed is sent; the next S above 0
// sends it.
void FGcodeDecoder::DoSpeed(const FGcodeBlock& block, FGcodeBlockResult& out)
{
    if (block.Has('S'))
    {
        double speed = block.Get('S');
        if (speed < 0.0)
            GcodeError::Parse(GcodeError::Word('S', speed), "a spindle speed cannot be negative");
        m_dSpindleSpeed = speed;
        out.Add(FGcodeAction::SPINDLE_SPEED).m_dValue = speed;
    }
    // A feed per revolution becomes a feed per minute at the programmed speed,
    // again whenever either of them changes.
    if (m_iFeedMode == G_95 && (block.Has('F') || block.Has('S')) && m_dFeedPerRev >= 0.0 &&
        m_dSpindleSpeed > 0.0)
        out.Add(FGcodeAction::FEEDRATE).m_dValue = m_dFeedPerRev * m_dSpindleSpeed;
}

// T only remembers the number. The spindle's tool changes at M6, which may come in a later block.
void FGcodeDecoder::DoToolSelect(const FGcodeBlock& block)
{
    if (block.Has('T'))
        m_iToolSelected = ToolWord(block, 'T');
}

void FGcodeDecoder::DoInputWait(const FGcodeBlock& block, const Plan& plan, FGcodeBlockResult& out)
{
    int code = plan.aiM[M_INPUT_WAIT];
    if (code < 0)
        return;
    std::string name = "M" + std::to_string(code);
    if (!block.Has('P'))
        GcodeError::Parse(name, "give the input line to wait for with P");
    int line = FGcodeExpression::ToInteger(block.Get('P'), "P");
    if (line < 0)
        GcodeError::Parse("P" + std::to_string(line), "input lines are numbered from 0");
    FGcodeAction& action = out.Add(FGcodeAction::INPUT_WAIT);
    action.m_iValue = line;
    // Both codes of this group share one action, and the flag is set for M101.
    action.m_bFlag = code == M_101;
    // An explicit message takes precedence over an ordinary comment as the text to show.
    action.m_strText = block.m_bHasMessage ? block.m_strMessage : block.m_strComment;
    if (Lists(plan.aiOutputBefore, plan.iOutputBefore, code))
        EmitAttachedOutput(code, out);
}

// Returns false when the configured macro has to run first. The caller then calls again with the
// same Resume, whose index of 1 makes the step count as done.
bool FGcodeDecoder::DoToolChange(const Plan& plan, const Context& context, Resume& resume, Request& request,
                                 FGcodeBlockResult& out)
{
    if (plan.aiM[M_TOOL_CHANGE] != M_6 || resume.m_iIndex > 0)
        return true;
    // Negative means that no T word has been seen. T0 is a valid selection and passes.
    if (m_iToolSelected < 0)
        GcodeError::Parse("M6", "no tool has been selected with a T word");
    // Set before the macro is requested, so the decoder already counts the new tool as in the
    // spindle while the macro runs.
    m_iToolInSpindle = m_iToolSelected;
    m_bCoordinatesChanged = true;
    // An M6 inside the tool macro must queue the real change; asking for the macro again would
    // never end.
    if (!m_settings.m_strTcodeMacro.empty() && !context.m_bInToolMacro)
    {
        // The configured macro changes the tool; it finds the tool in #<_tool>.
        m_parameters.SetNamed("_tool", m_iToolSelected);
        request.m_eKind = Request::MACRO;
        request.m_svMacro = m_settings.m_strTcodeMacro;
        // No M-number is negative, so this value marks a macro that belongs to no configured
        // M-code, unlike the requests made by DoUser.
        request.m_iMacroMcode = -1;
        resume.m_iIndex = 1;
        return false;
    }
    out.Add(FGcodeAction::TOOL_CHANGE).m_iValue = m_iToolSelected;
    if (Lists(plan.aiOutputBefore, plan.iOutputBefore, 6))
        EmitAttachedOutput(6, out);
    return true;
}

void FGcodeDecoder::DoSpindleCoolantOverride(int step, const Plan& plan, FGcodeBlockResult& out)
{
    auto attached = [&](int number)
    {
        if (Lists(plan.aiOutputBefore, plan.iOutputBefore, number))
            EmitAttachedOutput(number, out);
    };
    if (step == STEP_SPINDLE && plan.aiM[M_SPINDLE] >= 0)
    {
        int code = plan.aiM[M_SPINDLE];
        // The value is a direction: 1 for M3, -1 for M4 and 0 for a stop.
        out.Add(FGcodeAction::SPINDLE).m_iValue = code == M_3 ? 1 : code == M_4 ? -1 : 0;
        attached(code);
    }
    else if (step == STEP_COOLANT && plan.aiM[M_COOLANT] >= 0)
    {
        // Mist and flood may be switched on by the same block, which the group's single entry
        // cannot hold, so each has its own flag. M7 M8 therefore queues two actions, each followed
        // by its own outputs.
        for (int code : {7, 8, 9})
        {
            bool on = code == M_7 ? plan.bMist : code == M_8 ? plan.bFlood : plan.aiM[M_COOLANT] == M_9;
            if (!on)
                continue;
            out.Add(FGcodeAction::COOLANT).m_iValue = code;
            attached(code);
        }
    }
    else if (step == STEP_OVERRIDE && plan.aiM[M_OVERRIDE] >= 0)
    {
        // M48 sets the flag; the other code of the group clears it.
        out.Add(FGcodeAction::FEED_OVERRIDE).m_bFlag = plan.aiM[M_OVERRIDE] == M_48;
        attached(plan.aiM[M_OVERRIDE]);
    }
}

// M-codes of the configuration records: an output record sets its lines, a
// substitution record hands its macro to the caller and the step resumes
// after it.
bool FGcodeDecoder::DoUser(bool before, const Plan& plan, const Context& context, Resume& resume,
                           Request& request, FGcodeBlockResult& out)
{
    // Outputs attached to built-in codes go first, and only on the first pass: after a macro the
    // index is at least 1, so they are not sent twice. Stop codes are left out because DoStop
    // sends theirs.
    if (!before && resume.m_iIndex == 0)
        for (int i = 0; i < plan.iOutputAfter; ++i)
        {
            const MCode* code = FindM(plan.aiOutputAfter[i]);
            if (code && code->eGroup != M_STOP)
                EmitAttachedOutput(plan.aiOutputAfter[i], out);
        }
    const auto& list = before ? plan.aiUserBefore : plan.aiUserAfter;
    int count = before ? plan.iUserBefore : plan.iUserAfter;
    for (int i = resume.m_iIndex; i < count; ++i)
    {
        int number = list[i];
        int sub = m_settings.FindMcodeSub(number);
        // While a code's own macro is running, the same code inside it sets its output instead of
        // calling the macro again, which would recurse without end.
        if (sub >= 0 && number != context.m_iMacroMcode)
        {
            request.m_eKind = Request::MACRO;
            request.m_svMacro = m_settings.m_aMcodeSub[sub].m_strMacro;
            request.m_iMacroMcode = number;
            // Points past the code just handed over. If the first of two codes has a macro, the
            // step returns with 1 and the next call starts at the second.
            resume.m_iIndex = i + 1;
            return false;
        }
        EmitAttachedOutput(number, out);
    }
    return true;
}

void FGcodeDecoder::DoDwell(const FGcodeBlock& block, const Plan& plan, FGcodeBlockResult& out)
{
    if (plan.aiG[G_DWELL] < 0)
        return;
    if (!block.Has('P'))
        GcodeError::Parse("G4", "a dwell needs its time in P");
    double time = block.Get('P');
    if (time < 0.0)
        GcodeError::Parse(GcodeError::Word('P', time), "a dwell time cannot be negative");
    // The action is in seconds. With the millisecond setting P500 becomes 0.5; otherwise P is
    // passed on as it is.
    out.Add(FGcodeAction::DWELL).m_dValue = m_settings.m_bDwellPparamIsMillisec ? time / 1000.0 : time;
}

void FGcodeDecoder::DoPlaneUnitsLathe(int step, const Plan& plan, FGcodeBlockResult& out)
{
    if (step == STEP_PLANE && plan.aiG[G_PLANE] >= 0)
    {
        // Planes are numbered 0 for G17, 1 for G18 and 2 for G19.
        m_iPlane = plan.aiG[G_PLANE] == G_17 ? 0 : plan.aiG[G_PLANE] == G_18 ? 1 : 2;
        out.Add(FGcodeAction::PLANE).m_iValue = m_iPlane;
    }
    else if (step == STEP_UNITS && plan.aiG[G_UNITS] >= 0)
    {
        // Has to come before the action, which reads the units back from m_iUnits.
        SetUnits(plan.aiG[G_UNITS] == G_20 ? 0 : 1);
        out.Add(FGcodeAction::UNITS).m_iValue = m_iUnits;
    }
    else if (step == STEP_LATHE_MODE && plan.aiG[G_LATHE_MODE] >= 0)
    {
        // On a mill even G8 is refused, although it would leave radius mode as it is.
        if (m_settings.m_iMachineToolType == FCfgMain::MachineToolMill)
            GcodeError::Parse(plan.aiG[G_LATHE_MODE] == G_7 ? "G7" : "G8",
                              "diameter and radius modes are for lathes (machine tool type 1)");
        // No action is queued for this mode; it is kept as decoder state only.
        m_bDiameterMode = plan.aiG[G_LATHE_MODE] == G_7;
    }
}

// G40 is accepted and queued even when compensation is off. G41 and G42 can only start from the
// off state, so changing sides, or repeating the same code, needs a G40 in between.
void FGcodeDecoder::DoCutterComp(const FGcodeBlock& block, const Plan& plan, FGcodeBlockResult& out)
{
    int code = plan.aiG[G_CUTTER_COMP];
    if (code < 0)
        return;
    FGcodeAction& action = out.Add(FGcodeAction::CUTTER_COMP);
    if (code == G_40)
    {
        m_iCutterComp = 0;
        action.m_iValue = 0;
        action.m_iSelect = -1;
        return;
    }
    std::string name = code == G_41 ? "G41" : "G42";
    if (m_iCutterComp != 0)
        GcodeError::Parse(name, "cutter compensation is on already; turn it off with G40 first");
    // -1 says that no D was given, which differs from D0, an explicit tool 0.
    int select = block.Has('D') ? ToolWord(block, 'D') : -1;
    m_iCutterComp = code == G_41 ? 1 : 2;
    action.m_iValue = m_iCutterComp;
    action.m_iSelect = select;
}

void FGcodeDecoder::DoToolLength(const FGcodeBlock& block, const Plan& plan, FGcodeBlockResult& out)
{
    int code = plan.aiG[G_TOOL_LENGTH];
    if (code < 0)
        return;
    // The mode doubles as the sign of the offset: 1 for G43, -1 for G44 and 0 for cancelling.
    int mode = code == G_43 ? 1 : code == G_44 ? -1 : 0;
    int select = 0;
    if (mode != 0)
    {
        // H takes precedence over the tool in the spindle. H0 is allowed and gives a zero offset
        // while the mode stays on.
        if (block.Has('H'))
            select = ToolWord(block, 'H');
        else if (m_iToolInSpindle > 0)
            select = m_iToolInSpindle;
        else
            GcodeError::Parse(code == G_43 ? "G43" : "G44",
                              "give the tool offset with H: no tool is in the spindle");
    }
    // The machine stays where it is; the program position takes the new offset.
    Axes machine = MachineFromProgram(m_posProgram);
    // A stored length of 25 is applied as 25 under G43 and as -25 under G44. Tool 0 has no record,
    // so it must not reach the table.
    for (int axis = 0; axis < 4; ++axis)
        m_offTool[axis] = select > 0 ? m_aTool[select - 1].m_offGeom[axis] * mode : 0.0;
    m_posProgram = ProgramFromMachine(machine);
    // Kept for G10 L10, which divides by this sign when it measures a tool.
    m_iToolOffsetMode = mode;
    m_bCoordinatesChanged = true;
    FGcodeAction& action = out.Add(FGcodeAction::TOOL_OFFSET);
    action.m_iValue = mode;
    action.m_iSelect = select;
}

void FGcodeDecoder::DoFixture(const FGcodeBlock& block, const Plan& plan, FGcodeBlockResult& out)
{
    int code = plan.aiG[G_FIXTURE];
    if (code < 0)
        return;
    // G-codes are held as ten times their number, so G55 is 550 and gives 550 / 10 - 54 = 1. G59
    // gives 5, and G59.1, one higher, gives 6.
    int fixture = 0;
    if (code == G_54_1)
    {
        if (!block.Has('P'))
            GcodeError::Parse("G54.1", "give the extended fixture with P (1 to 97)");
        int number = FGcodeExpression::ToInteger(block.Get('P'), "P");
        if (number < 1 || number > FGcodeSettings::FIXTURE_COUNT - 9)
            GcodeError::Parse("P" + std::to_string(number), "extended fixtures run from 1 to 97");
        // The first nine records belong to G54 to G59.3, so P1 maps to index 9 and P97 to 105, the
        // last one.
        fixture = 8 + number;
    }
    else
        fixture = code < G_59 ? code / 10 - 54 : code == G_59 ? 5 : 5 + code - G_59;
    SelectFixture(fixture);
    out.Add(FGcodeAction::FIXTURE).m_iValue = fixture;
}

void FGcodeDecoder::DoDistanceReturn(int step, const Plan& plan, FGcodeBlockResult& out)
{
    if (step == STEP_DISTANCE)
    {
        // The mode for arc centres is independent of G90 and G91, so it is handled before the
        // early return below.
        if (plan.aiG[G_ARC_DISTANCE] >= 0)
            m_bArcAbsolute = plan.aiG[G_ARC_DISTANCE] == G_90_1;
        if (plan.aiG[G_DISTANCE] < 0)
            return;
        bool absolute = plan.aiG[G_DISTANCE] == G_90;
        // Values retained under one distance mode would be read differently under the other, so a
        // real change clears them. Repeating the mode in force keeps them.
        if (absolute != m_bAbsolute)
            m_retained = Retained();
        m_bAbsolute = absolute;
        out.Add(FGcodeAction::POSITION_MODE).m_bFlag = absolute;
    }
    else if (plan.aiG[G_RETURN_MODE] >= 0)
    {
        m_bReturnInitial = plan.aiG[G_RETURN_MODE] == G_98;
        out.Add(FGcodeAction::RETURN_LEVEL).m_bFlag = m_bReturnInitial;
    }
}

// G50 restores the configured scale, which need not be 1, and puts the centre back to zero. G51
// sets a factor for every linear axis, but moves the centre only on the axes that are given.
void FGcodeDecoder::DoScale(const FGcodeBlock& block, const Plan& plan, FGcodeBlockResult& out)
{
    int code = plan.aiG[G_SCALE];
    if (code < 0)
        return;
    m_bCoordinatesChanged = true;
    FGcodeAction& action = out.Add(FGcodeAction::SCALE);
    if (code == G_50)
    {
        m_adScale = m_settings.m_adScale;
        m_posScaleCentre = Axes{};
        for (int axis = 0; axis < 3; ++axis)
        {
            action.m_adNumber[axis] = m_adScale[axis];
            action.m_axEnd.Set(axis, 0.0);
        }
        return;
    }
    if (m_settings.m_iMachineToolType != FCfgMain::MachineToolMill)
        GcodeError::Throw(GcodeError::SCALE_ON_LATHE, "G51", "scaling is for mills only");
    if (!block.Has('P') && !block.Has('I') && !block.Has('J') && !block.Has('K'))
        GcodeError::Parse("G51", "give the scale factor with P, or one per axis with I, J and K");
    if (block.Has(FourthLetter()))
        GcodeError::Parse(GcodeError::Word(FourthLetter(), block.Get(FourthLetter())),
                          "scaling applies to X, Y and Z only");
    static constexpr char FACTORS[] = {'I', 'J', 'K'};
    for (int axis = 0; axis < 3; ++axis)
    {
        // An axis takes its own letter first, then P, then 1. G51 P2 J3 scales X and Z by 2 and Y
        // by 3, while G51 I2 scales X alone.
        char letter = block.Has(FACTORS[axis]) ? FACTORS[axis] : 'P';
        double factor = block.Has(letter) ? block.Get(letter) : 1.0;
        // Zero would collapse the axis to a point, and a negative factor would mirror it.
        if (factor <= 0.0)
            GcodeError::Parse(GcodeError::Word(letter, factor),
                              "scale factors must be greater than 0 (no mirroring)");
        m_adScale[axis] = factor;
        action.m_adNumber[axis] = factor;
    }
    FGcodeAxes centre = HandedAxes(block);
    for (int axis = 0; axis < 3; ++axis)
        if (centre.Has(axis))
        {
            // The centre is stored in the setup's units, but the action carries it as the block
            // gave it.
            m_posScaleCentre[axis] = ToSetup(axis, centre.Get(axis));
            action.m_axEnd.Set(axis, centre.Get(axis));
        }
}

// Queues what the engine must do and tells the caller through the Request how reading goes on. M0
// and M1 leave the request alone, so decoding continues after the pause.
void FGcodeDecoder::DoStop(const FGcodeBlock& block, const Plan& plan, const Context& context,
                           Request& request, FGcodeBlockResult& out)
{
    int code = plan.aiM[M_STOP];
    if (code < 0)
        return;
    // Outputs configured for either side of a stop code are sent here, ahead of its action,
    // because DoUser passes over the codes of this group.
    if (Lists(plan.aiOutputBefore, plan.iOutputBefore, code) ||
        Lists(plan.aiOutputAfter, plan.iOutputAfter, code))
        EmitAttachedOutput(code, out);
    switch (code)
    {
    case M_0:
    case M_1:
    {
        FGcodeAction& action = out.Add(FGcodeAction::PAUSE);
        action.m_bFlag = code == M_1;
        action.m_strText = block.m_bHasMessage ? block.m_strMessage : block.m_strComment;
        break;
    }
    case M_2:
    case M_30:
        out.Add(FGcodeAction::PROGRAM_END).m_bFlag = code == M_30;
        request.m_eKind = Request::END;
        break;
    case M_98:
    {
        if (!block.Has('P'))
            GcodeError::Parse("M98", "give the subprogram number with P");
        request.m_iProgram = FGcodeExpression::ToInteger(block.Get('P'), "P");
        if (request.m_iProgram < 0)
            GcodeError::Parse("P" + std::to_string(request.m_iProgram), "program numbers are not negative");
        // Without L the subprogram runs once. L0 is accepted, and the upper limit is the
        // configured maximum for loops.
        request.m_iRepeat = block.Has('L') ? FGcodeExpression::ToInteger(block.Get('L'), "L") : 1;
        if (request.m_iRepeat < 0 || request.m_iRepeat > m_settings.m_iLoopIterationsMax)
            GcodeError::Parse("L" + std::to_string(request.m_iRepeat), "the repeat count is out of range");
        request.m_eKind = Request::CALL;
        break;
    }
    case M_99:
        // M99 returns from a subprogram called with M98 and is refused in an O-word subroutine,
        // which has its own ending. In the main program it ends the run, with m_bFlag2 marking
        // that end as different from M2 and M30.
        if (context.m_bInSubprogram)
            request.m_eKind = Request::RETURN;
        else if (context.m_bInSubroutine)
            GcodeError::Parse("M99", "an O-word subroutine ends with endsub or return, not M99");
        else
        {
            out.Add(FGcodeAction::PROGRAM_END).m_bFlag2 = true;
            request.m_eKind = Request::END;
        }
        break;
    default:
        break;
    }
}
