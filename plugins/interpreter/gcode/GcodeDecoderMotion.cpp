/*
 * Turns the planned motion of one block into actions and moves the decoder's own tool position
 * along with them. DoMotion settles which motion runs and hands the block to the method for its
 * kind, which checks the words before it adds its action. The start of a move is m_posProgram, in
 * setup units, so a method must finish reading it before it stores the new end there. Lines and
 * arcs announce their move mode through EmitMoveMode, while drilling and threading reset it so
 * that the next line or arc announces it again. Drill cycles also share m_retained, which carries
 * their numbers from line to line until G80 clears it.
 */
#include "GcodeDecoder.h"

#include "GcodeArc.h"
#include "GcodeError.h"
#include "GcodeExpression.h"
#include "GcodeParameters.h"
#include "tarvex/generator/ExpansionLimit.h"

#include <cmath>
#include <string>

using namespace GcodeCodes;

namespace
{
// Serves both as a length, in written or setup units, and as an angle in radians for the thread
// taper.
constexpr double TOLERANCE = 1e-7;
constexpr double PI = 3.14159265358979323846;

} // namespace

// Adds an action only when the mode changes: two G1 lines in a row give one MOVE_MODE. The cycles
// store -1, which equals neither 0 nor 1, so the line or arc after them emits its mode even if it
// is the same as before the cycle.
void FGcodeDecoder::EmitMoveMode(int mode, FGcodeBlockResult& out)
{
    if (m_iMoveMode == mode)
        return;
    m_iMoveMode = mode;
    out.Add(FGcodeAction::MOVE_MODE).m_iValue = mode;
}

// Feed moves need a feed: in G93 each move turns its own F (moves per
// minute) into the feed that takes it that long.
void FGcodeDecoder::EmitFeedForMove(double length, const char* code, FGcodeBlockResult& out)
{
    switch (m_iFeedMode)
    {
    case G_93:
        // Inverse time is checked even for a move of no length, so a missing F is reported on any
        // feed move that comes here.
        if (m_dInverseTime <= 0.0)
            GcodeError::Throw(GcodeError::NO_FEEDRATE, code,
                              "inverse-time feed (G93) needs an F word on every feed move");
        // A length of 50 with F2 gives a feed of 100, which covers the 50 in half a minute. A move
        // without length would give a feed of 0, so nothing is emitted for it.
        if (length > 0.0)
            out.Add(FGcodeAction::FEEDRATE).m_dValue = length * m_dInverseTime;
        break;
    // In this mode and the default one the method only verifies that a feed is known and adds no
    // action; a negative value stands for one never given.
    case G_95:
        if (m_dFeedPerRev < 0.0)
            GcodeError::Throw(GcodeError::NO_FEEDRATE, code, "no feed per revolution (F) has been given");
        if (m_dSpindleSpeed <= 0.0)
            GcodeError::Parse(code, "feed per revolution (G95) needs a spindle speed (S)");
        break;
    default:
        if (m_dFeedPerMinute < 0.0)
            GcodeError::Throw(GcodeError::NO_FEEDRATE, code, "no feedrate (F) has been given");
        break;
    }
}

// Gives the feed per minute for motions that carry it inside their own action, the probes and
// drill cycles. G93 is refused because its feed depends on the length of a single move, which
// these callers do not supply.
double FGcodeDecoder::CurrentFeed(const char* code) const
{
    if (m_iFeedMode == G_93)
        GcodeError::Parse(code, "the move cannot run in inverse-time feed mode (G93)");
    // Feed per revolution becomes feed per minute through the spindle speed: 0.2 at S500 gives
    // 100. A feed not yet given is turned into -1 rather than multiplied, and a stopped spindle
    // gives 0, so the one test below catches both.
    double feed = m_iFeedMode == G_95 ? (m_dFeedPerRev >= 0.0 ? m_dFeedPerRev * m_dSpindleSpeed : -1.0)
                                      : m_dFeedPerMinute;
    if (feed <= 0.0)
        GcodeError::Throw(GcodeError::NO_FEEDRATE, code, "no feedrate (F) has been given");
    return feed;
}

void FGcodeDecoder::DoMotion(const FGcodeBlock& block, const Plan& plan, FGcodeBlockResult& out)
{
    bool machine = plan.aiG[G_MACHINE] >= 0;
    // A motion word written on this line becomes the modal motion before any handler runs, because
    // DoArc and DoProbe read m_iMotion and not the plan to tell their variants apart.
    int written = plan.aiG[G_MOTION];
    if (written >= 0)
        m_iMotion = written;
    int motion = plan.iMotion;
    // This stands before the test for no motion at all, so G53 on a line without a motion is
    // refused too instead of being dropped.
    if (machine && (motion != G_0 && motion != G_1))
        GcodeError::Parse("G53", "machine coordinates apply to G0 and G1 moves only");
    if (machine && !m_bAbsolute)
        GcodeError::Parse("G53", "machine coordinates cannot be used in relative positioning (G91)");
    if (motion < 0)
        return;
    bool cycle = motion == G_73 || (motion >= G_81 && motion <= G_89);
    // Any other motion ends a run of holes, so the next cycle takes its initial level from where
    // the tool is then. The kept R, Z, Q and P survive this; a line without a motion has already
    // returned and leaves the run intact.
    if (!cycle)
        m_retained.bInitial = false;
    // G80 forgets the kept numbers as well as the initial level, so the next cycle has to give its
    // R and Z again.
    if (motion == G_80)
    {
        m_retained = Retained();
        return;
    }
    // G76 does not repeat by itself: a later line on which it is merely the motion still in force
    // is refused.
    if (motion == G_76)
    {
        if (written != G_76)
            GcodeError::Parse("G76", "a threading cycle runs only on the line that writes G76");
        DoThread(block, out);
        return;
    }
    if (!plan.bAxes)
    {
        // An arc without axis words ends where it starts: a full circle in
        // the centre form; the radius form refuses it in DoArc.
        if ((motion == G_2 || motion == G_3) &&
            (block.Has('I') || block.Has('J') || block.Has('K') || block.Has('R')))
        {
            DoArc(block, out);
            return;
        }
        if (motion == G_33 && block.Has('K'))
            GcodeError::Parse("G33", "a threading pass needs its end point");
        // Without axis words the cycle drills nothing, but DoDrill still has to keep and check an
        // R, Q or P given here for the holes that follow.
        if (cycle)
            DoDrill(block, plan, out);
        return;
    }
    switch (motion)
    {
    case G_0:
    case G_1:
        DoLine(block, plan, out);
        break;
    case G_2:
    case G_3:
        DoArc(block, out);
        break;
    case G_33:
        DoThreadPass(block, out);
        break;
    case G_31:
    case G_38_2:
    case G_38_3:
    case G_38_4:
    case G_38_5:
        DoProbe(block, out);
        break;
    default:
        DoDrill(block, plan, out);
        break;
    }
}

// Works out the end in program coordinates, measures the move in written units, then emits feed,
// mode and line in that order so that both are in force when the line runs.
void FGcodeDecoder::DoLine(const FGcodeBlock& block, const Plan& plan, FGcodeBlockResult& out)
{
    bool rapid = plan.iMotion == G_0;
    bool machine = plan.aiG[G_MACHINE] >= 0;
    FGcodeAxes handed = HandedAxes(block);
    Axes end = m_posProgram;
    // The written axes replace those of the current machine position, and the whole point is
    // converted back to program coordinates. Only the written axes are taken from the result, so
    // rounding in the two conversions cannot shift an axis the line does not mention.
    if (machine)
    {
        Axes target = MachineFromProgram(m_posProgram);
        for (int axis = 0; axis < 4; ++axis)
            if (handed.Has(axis))
                target[axis] = ToSetup(axis, handed.Get(axis));
        Axes program = ProgramFromMachine(target);
        for (int axis = 0; axis < 4; ++axis)
            if (handed.Has(axis))
                end[axis] = program[axis];
    }
    else
        end = ProgramEnd(handed, m_bAbsolute);
    // Two sums are kept: the first takes in all four axes, the second leaves out a rotary fourth
    // axis. With X moving 3 and a rotary A turning 4 they are 25 and 9, so the recorded length is
    // 5 but the feed is reckoned on 3, and F2 in G93 gives 6 instead of 10.
    double square = 0.0;
    double linear = 0.0;
    bool turns = false;
    for (int axis = 0; axis < 4; ++axis)
    {
        double delta = FromSetup(axis, end[axis] - m_posProgram[axis]);
        square += delta * delta;
        if (axis != 3 || !m_settings.m_bFourthAxisRotary)
            linear += delta * delta;
        else
            turns = delta != 0.0;
    }
    double length = std::sqrt(square);
    // A turn of the rotary axis with linear axes is fed along the linear
    // path, as RS274/NGC feeds it; only a turn alone is fed in degrees.
    // Without a turn both sums are the same number, and so are their roots.
    if (!rapid)
        EmitFeedForMove(linear > 0.0 && turns ? std::sqrt(linear) : length, "G1", out);
    EmitMoveMode(rapid ? 0 : 1, out);
    // The reference is taken after the feed and mode actions have been added, so no further Add
    // happens while it is in use.
    FGcodeAction& action = out.Add(FGcodeAction::LINE);
    action.m_axEnd = handed;
    action.m_bFlag = rapid;
    action.m_bFlag2 = machine;
    action.m_dLength = length;
    // Stored last, since the end and the deltas above are both reckoned from the old position.
    m_posProgram = end;
}

// Checks the words against the plane, finds the centre from R or from I, J, K, and needs that
// centre for the path length, which the G93 feed depends on. The action is therefore filled in
// locally and appended only after the feed and the move mode.
void FGcodeDecoder::DoArc(const FGcodeBlock& block, FGcodeBlockResult& out)
{
    int rotation = m_iMotion == G_2 ? 1 : 0;
    const char* code = rotation == 1 ? "G2" : "G3";
    int first = 0, second = 1, normal = 2;
    GcodeArc::PlaneAxes(m_iPlane, first, second, normal);
    // CENTRE and LINEAR are indexed by axis number, PLANES by m_iPlane.
    static constexpr char CENTRE[] = {'I', 'J', 'K'};
    static constexpr const char* PLANES[] = {"XY", "ZX", "YZ"};
    static constexpr char LINEAR[] = {'X', 'Y', 'Z'};
    for (int axis : {first, second})
        if (!AxisUsed(axis))
            GcodeError::Parse(code, std::string("the machine has no ") + LINEAR[axis] +
                                        " axis for an arc in the " + PLANES[m_iPlane] + " plane");
    char fourth = FourthLetter();
    if (block.Has(fourth))
        GcodeError::Throw(GcodeError::ARC_FOURTH_AXIS, GcodeError::Word(fourth, block.Get(fourth)),
                          "the fourth axis cannot move on an arc");
    // The centre has no offset along the plane's normal, so the word of that axis is refused
    // rather than ignored; in the XY plane that is K.
    if (block.Has(CENTRE[normal]))
        GcodeError::Throw(
            GcodeError::ARC_WORD_NOT_IN_PLANE, GcodeError::Word(CENTRE[normal], block.Get(CENTRE[normal])),
            std::string("the word is not valid for an arc in the ") + PLANES[m_iPlane] + " plane");
    bool radiusForm = block.Has('R');
    bool centreForm = block.Has(CENTRE[first]) || block.Has(CENTRE[second]);
    if (radiusForm && centreForm)
        GcodeError::Parse(GcodeError::Word('R', block.Get('R')),
                          "give either the radius R or the centre I, J, K");
    if (!radiusForm && !centreForm)
        GcodeError::Throw(GcodeError::ARC_NO_CENTRE, code,
                          "neither a centre (I, J, K) nor a radius (R) is given");
    // P1 is accepted because it asks for the single turn that is made anyway.
    if (block.Has('P') && FGcodeExpression::ToInteger(block.Get('P'), "P") != 1)
        GcodeError::Parse(GcodeError::Word('P', block.Get('P')),
                          "arcs of more than one turn are not supported");

    FGcodeAxes handed = HandedAxes(block);
    Axes end = ProgramEnd(handed, m_bAbsolute);
    // This is a reference, not a copy: m_posProgram must not change until the length has been
    // worked out below.
    const Axes& start = m_posProgram;
    double cx = 0.0, cy = 0.0;
    FGcodeAction action;
    action.m_eKind = FGcodeAction::ARC;
    if (radiusForm)
    {
        double radius = block.Get('R');
        // Endless circles of one radius pass through a single point, so equal ends leave the
        // centre undecided. Only the plane's two axes are compared, so a helix that returns to its
        // start point in the plane is refused as well.
        if (std::hypot(end[first] - start[first], end[second] - start[second]) < TOLERANCE)
            GcodeError::Throw(GcodeError::ARC_BAD_RADIUS, GcodeError::Word('R', radius),
                              "a full circle cannot be given by its radius; give its centre with I, J, K");
        // R may be negative, so its magnitude is tested and its sign goes on to CentreFromRadius.
        if (std::fabs(radius) < TOLERANCE)
            GcodeError::Throw(GcodeError::ARC_BAD_RADIUS, GcodeError::Word('R', radius),
                              "the radius is zero");
        GcodeArc::CentreFromRadius(start[first], start[second], end[first], end[second],
                                   ToSetup(first, radius) * ScaleOf(first), rotation,
                                   m_settings.m_dArcRadiusTolerance, cx, cy);
        // The flag marks the radius form, with R as written in m_dValue. In the centre form it
        // stays unset here and ArcCentre puts the offsets into m_axAux.
        action.m_bFlag = true;
        action.m_dValue = radius;
    }
    else
        ArcCentre(block, end, first, second, code, action, cx, cy);
    double planar =
        GcodeArc::PlanarLength(start[first], start[second], end[first], end[second], cx, cy, rotation);
    // A helix unrolls into a straight slope: a path of 30 in the plane with 40 along the normal is
    // 50 long. Both parts are in setup units, so a single conversion at the end is enough.
    double length = FromSetup(0, std::hypot(planar, end[normal] - start[normal]));
    EmitFeedForMove(length, code, out);
    EmitMoveMode(1, out);
    action.m_axEnd = handed;
    action.m_iValue = rotation;
    action.m_iSelect = m_iPlane;
    action.m_dLength = length;
    out.m_vActions.push_back(action);
    m_posProgram = end;
}

// The centre of a centre-form arc in program coordinates (cx, cy), and the
// offsets from the start handed on; the end must lie on its circle.
void FGcodeDecoder::ArcCentre(const FGcodeBlock& block, const Axes& end, int first, int second,
                              const char* code, FGcodeAction& action, double& cx, double& cy) const
{
    static constexpr char CENTRE[] = {'I', 'J', 'K'};
    const Axes& start = m_posProgram;
    double scale = ScaleOf(first);
    // A missing word counts as 0, which means level with the start for offsets, but the coordinate
    // 0 when centres are absolute.
    double offsetFirst = block.Has(CENTRE[first]) ? block.Get(CENTRE[first]) : 0.0;
    double offsetSecond = block.Has(CENTRE[second]) ? block.Get(CENTRE[second]) : 0.0;
    if (m_bArcAbsolute)
    {
        // An absolute centre takes the same steps as a written coordinate: units, local offset,
        // then scaling about the scale centre. A written 5 with offset 10, scale centre 5 and
        // scale 2 becomes 15, then 5 + 10 * 2 = 25.
        auto place = [&](int axis, double written)
        {
            double local = ToSetup(axis, written) + m_offLocal[axis];
            return m_posScaleCentre[axis] + (local - m_posScaleCentre[axis]) * ScaleOf(axis);
        };
        cx = place(first, offsetFirst);
        cy = place(second, offsetSecond);
        // Units and scale are taken out again, so the action holds written offsets from the start
        // in either arc mode. A start at 10 and a centre at 30 under scale 2 give an offset of 10,
        // before units.
        offsetFirst = FromSetup(first, (cx - start[first]) / scale);
        offsetSecond = FromSetup(second, (cy - start[second]) / scale);
    }
    else
    {
        // Offsets are distances, so they are scaled but take neither the local offset nor the
        // scale centre.
        cx = start[first] + ToSetup(first, offsetFirst) * scale;
        cy = start[second] + ToSetup(second, offsetSecond) * scale;
    }
    double startRadius = std::hypot(start[first] - cx, start[second] - cy);
    if (startRadius < TOLERANCE)
        GcodeError::Throw(GcodeError::ARC_NO_CENTRE, code, "the centre lies on the start point");
    double endRadius = std::hypot(end[first] - cx, end[second] - cy);
    // The two radii may differ by the configured tolerance, since written ends are rounded: start
    // 0,0, centre 10,0 and end 20,0.1 give 10 and about 10.0005. For a full circle the end is the
    // start, so the radii agree.
    if (std::fabs(endRadius - startRadius) > m_settings.m_dArcRadiusTolerance)
        GcodeError::Throw(
            GcodeError::ARC_BAD_CENTRE, code,
            "the end point does not lie on the circle through the start point around the centre");
    action.m_axAux.Set(first, offsetFirst);
    action.m_axAux.Set(second, offsetSecond);
}

// Emits a seek toward the end point that stops on an input, with the feed inside the action
// instead of in a FEEDRATE of its own.
void FGcodeDecoder::DoProbe(const FGcodeBlock& block, FGcodeBlockResult& out)
{
    const char* code = m_iMotion == G_31 ? "G31" : "G38";
    double feed = CurrentFeed(code);
    if (m_iCutterComp != 0)
        GcodeError::Parse(code, "turn cutter compensation off (G40) before probing");
    FGcodeAxes handed = HandedAxes(block);
    Axes end = ProgramEnd(handed, m_bAbsolute);
    double square = 0.0;
    for (int axis = 0; axis < 4; ++axis)
        square += (end[axis] - m_posProgram[axis]) * (end[axis] - m_posProgram[axis]);
    // Tested before the action is added and before the probe parameters change, so a refused move
    // leaves both as they were.
    if (std::sqrt(square) < TOLERANCE)
        GcodeError::Parse(code, "the probing move has no length");
    FGcodeAction& action = out.Add(FGcodeAction::INPUT_SEEK);
    action.m_axEnd = handed;
    action.m_iValue = m_settings.m_iProbeInputLine;
    // G38.2 and G38.3 probe toward contact, G38.4 and G38.5 away from it, and the first flag keeps
    // these pairs apart. The second marks G38.2 and G38.4, the forms that treat a missing contact
    // as an error. G31 goes with the first pair but without that error mark.
    action.m_bFlag = m_iMotion == G_31 || m_iMotion == G_38_2 || m_iMotion == G_38_3;
    action.m_bFlag2 = m_iMotion == G_38_2 || m_iMotion == G_38_4;
    action.m_dValue = feed;
    // Until the machine reports where the probe touched, the move is taken to
    // reach its end.
    m_posProgram = end;
    m_posProbe = end;
    // Parameters 5061 to 5064 receive the assumed touch point for the four axes as the program
    // would write it, and 5070 is set to 1 in keeping with that assumption.
    for (int axis = 0; axis < 4; ++axis)
        m_parameters.SetSystem(5061 + axis, WrittenFromProgram(axis, end[axis]));
    m_parameters.SetSystem(5070, 1.0);
}

// The numbers a cycle keeps from line to line, as this line gives them.
void FGcodeDecoder::RetainCycleWords(const FGcodeBlock& block, bool peck)
{
    // Levels are kept in setup units, so a change of the program's units between two holes does
    // not move them.
    if (block.Has('R'))
        m_retained.bR = true, m_retained.dR = ToSetup(2, block.Get('R'));
    if (block.Has('Z'))
        m_retained.bZ = true, m_retained.dZ = ToSetup(2, block.Get('Z'));
    // Q is read for the peck cycles alone; on another cycle it neither changes the kept depth nor
    // is checked here.
    if (peck && block.Has('Q'))
    {
        double q = block.Get('Q');
        if (std::fabs(q) < TOLERANCE)
            GcodeError::Throw(GcodeError::ZERO_PECK, GcodeError::Word('Q', q), "the peck depth is zero");
        if (q < 0.0)
            GcodeError::Parse(GcodeError::Word('Q', q), "the peck depth must be greater than 0");
        m_retained.bQ = true, m_retained.dQ = ToSetup(2, q);
    }
    if (block.Has('P'))
    {
        double p = block.Get('P');
        if (p < 0.0)
            GcodeError::Parse(GcodeError::Word('P', p), "a dwell time cannot be negative");
        // The dwell is kept in seconds: P1500 becomes 1.5 when the setup reads P as milliseconds.
        m_retained.bP = true, m_retained.dP = m_settings.m_bDwellPparamIsMillisec ? p / 1000.0 : p;
    }
}

// Merges the line's words into the kept ones, checks that the cycle has all it needs, then emits
// one DRILL action, however many repeats L asks for.
void FGcodeDecoder::DoDrill(const FGcodeBlock& block, const Plan& plan, FGcodeBlockResult& out)
{
    int code = plan.iMotion;
    std::string name = GName(code);
    // True when this line writes the cycle's code itself, false when the cycle is carried over
    // from an earlier line.
    bool original = plan.aiG[G_MOTION] == code;
    if (m_iCutterComp != 0)
        GcodeError::Parse(name, "canned cycles cannot run with cutter compensation on");
    if (m_settings.m_iMachineToolType == FCfgMain::MachineToolMill && m_iPlane != 0)
        GcodeError::Parse(name, "canned cycles drill along Z: select the XY plane (G17)");
    double feed = CurrentFeed(name.c_str());
    bool peck = code == G_73 || code == G_83;
    // G82 and G89 always dwell, G84 only if a P is known. The kept words are not yet updated at
    // this point, so the block has to be asked as well.
    bool delay = code == G_82 || code == G_89 || (code == G_84 && (block.Has('P') || m_retained.bP));
    // Keeping the words comes before the checks below, so each number may stand on this line or on
    // an earlier one.
    RetainCycleWords(block, peck);
    int count = 1;
    if (block.Has('L'))
    {
        // Compared as written, before it becomes an int it may not fit.
        double written = block.Get('L');
        std::string word = GcodeError::Word('L', written);
        if (written > FExpansionLimit::INT_MAX_MOVES)
            GcodeError::Parse(word, "the repeat count must be at most " +
                                        std::to_string(FExpansionLimit::INT_MAX_MOVES));
        if (written < 1.0)
            GcodeError::Parse(word, "the repeat count must be at least 1");
        count = FGcodeExpression::ToInteger(written, "L");
    }
    if (!m_retained.bR)
        GcodeError::Parse(name, "the cycle needs its retract level R");
    if (!m_retained.bZ)
        GcodeError::Parse(name, "the cycle needs its bottom Z");
    if (peck && !m_retained.bQ)
        GcodeError::Parse(name, "the cycle needs its peck depth Q");
    if ((code == G_82 || code == G_89) && !m_retained.bP)
        GcodeError::Parse(name, "the cycle needs its dwell time P");
    // The numbers are kept by now; returning here leaves the initial level untaken until a line
    // really drills.
    if (!plan.bAxes)
        return;
    // The initial level is the Z before the first hole of a run and stays put for the rest. From
    // Z50 with R5 and a return to the retract level, the tool stands at 5 after the first hole,
    // yet the second still has 50 as its initial level.
    bool continues = m_retained.bInitial;
    if (!continues)
        m_retained.bInitial = true, m_retained.dInitial = m_posProgram[2];

    FGcodeAction& action = out.Add(FGcodeAction::DRILL);
    action.m_iValue = code / 10;
    action.m_uFlags = static_cast<uint8_t>(
        (peck ? FGcodeAction::DRILL_PECK : 0) | (code == G_73 ? FGcodeAction::DRILL_HIGH_SPEED : 0) |
        (delay ? FGcodeAction::DRILL_DELAY : 0) | (code >= G_84 ? FGcodeAction::DRILL_FEED_RETRACT : 0) |
        (original ? FGcodeAction::DRILL_ORIGINAL : 0) | (continues ? FGcodeAction::DRILL_CONTINUES : 0));
    FGcodeAxes handed = HandedAxes(block);
    action.m_axEnd = handed;
    // A line that writes the cycle hands on all the numbers it needs, including those kept from
    // earlier lines. A carried-over line hands on just what it writes itself, apart from the feed,
    // which goes with both.
    if (original && !handed.Has(2))
        action.m_axEnd.Set(2, FromSetup(2, m_retained.dZ));
    if (original || block.Has('R'))
        action.SetNumber(FGcodeAction::DRILL_R, FromSetup(2, m_retained.dR));
    if (peck && (original || block.Has('Q')))
        action.SetNumber(FGcodeAction::DRILL_Q, FromSetup(2, m_retained.dQ));
    if (delay && (original || block.Has('P')))
        action.SetNumber(FGcodeAction::DRILL_P, m_retained.dP);
    action.SetNumber(FGcodeAction::DRILL_F, feed);
    if (block.Has('L'))
        action.SetNumber(FGcodeAction::DRILL_L, count);

    // Must follow the capture of the initial level, which this reads along with the old position.
    m_posProgram = PositionAfterCycle(handed, count);
    m_iMoveMode = -1;
}

// Where a cycle leaves the tool: over the (last) hole, at the retract level,
// or under G98 at the initial level when that is not below it. In G91 R
// counts from the initial level.
FGcodeDecoder::Axes FGcodeDecoder::PositionAfterCycle(const FGcodeAxes& handed, int count) const
{
    double initial = m_retained.dInitial;
    FGcodeAxes plane = handed;
    // The Z word is the bottom of the hole, not where the tool ends up, so its bit is cleared
    // before the end point is worked out.
    plane.m_uMask = static_cast<uint8_t>(plane.m_uMask & ~(1u << 2));
    Axes end = m_posProgram;
    // This is the G91 reading: from an initial level of 20, R-15 retracts to 5. In absolute mode
    // it is replaced below by R as a coordinate, with local offset and scaling.
    double retract = initial + m_retained.dR;
    if (m_bAbsolute)
    {
        end = ProgramEnd(plane, true);
        double local = m_retained.dR + m_offLocal[2];
        retract = m_posScaleCentre[2] + (local - m_posScaleCentre[2]) * ScaleOf(2);
    }
    else
        for (int axis = 0; axis < 4; ++axis)
            if (plane.Has(axis))
                end[axis] += count * ToSetup(axis, plane.Get(axis));
    // Under G98 an initial level of 20 with a retract level of 5 gives 20, but 3 with 5 gives 5.
    // The tolerance lets two equal levels count as the initial one in spite of rounding.
    end[2] = m_bReturnInitial && initial > retract - TOLERANCE ? initial : retract;
    return end;
}

// One pass along the thread, tied to the spindle: no feed is asked for or emitted, because the
// pitch K travels in m_dValue in its place.
void FGcodeDecoder::DoThreadPass(const FGcodeBlock& block, FGcodeBlockResult& out)
{
    if (m_settings.m_iMachineToolType == FCfgMain::MachineToolMill)
        GcodeError::Parse("G33", "threading needs a lathe (machine tool type 1)");
    if (!m_bAbsolute)
        GcodeError::Throw(GcodeError::THREAD_RELATIVE, "G33", "");
    if (!block.Has('K') || block.Get('K') <= 0.0)
        GcodeError::Parse("G33", "give the pitch (length per revolution) with K, greater than 0");
    FGcodeAxes handed = HandedAxes(block);
    FGcodeAction& action = out.Add(FGcodeAction::THREAD_PASS);
    action.m_axEnd = handed;
    action.m_dValue = block.Get('K');
    m_posProgram = ProgramEnd(handed, true);
    m_iMoveMode = -1;
}

// Checks a whole threading cycle before adding its single action. It leaves m_posProgram alone, so
// the next move is reckoned from the point where the cycle began.
void FGcodeDecoder::DoThread(const FGcodeBlock& block, FGcodeBlockResult& out)
{
    if (m_settings.m_iMachineToolType == FCfgMain::MachineToolMill)
        GcodeError::Parse("G76", "threading needs a lathe (machine tool type 1)");
    if (!m_bAbsolute)
        GcodeError::Throw(GcodeError::THREAD_RELATIVE, "G76", "");
    struct Required
    {
        char cLetter;
        const char* szMeaning;
    };
    static constexpr Required REQUIRED[] = {{'X', "the final diameter X"},
                                            {'Z', "the end Z"},
                                            {'P', "the pitch P"},
                                            {'K', "the thread depth K"},
                                            {'J', "the depth of the first cut J"}};
    // Presence is settled for all five letters first, so the unconditional Get calls further down
    // have a word to read.
    for (const Required& word : REQUIRED)
        if (!block.Has(word.cLetter))
            GcodeError::Parse("G76", std::string("the cycle needs ") + word.szMeaning);
    for (char letter : {'P', 'K', 'J'})
        if (block.Get(letter) <= 0.0)
            GcodeError::Parse(GcodeError::Word(letter, block.Get(letter)),
                              "the value must be greater than 0");
    double angle = block.Has('Q') ? block.Get('Q') : 0.0;
    if (angle < 0.0 || angle >= 180.0)
        GcodeError::Parse(GcodeError::Word('Q', angle), "the thread angle lies between 0 and 180 degrees");
    int style = block.Has('H') ? FGcodeExpression::ToInteger(block.Get('H'), "H") : 0;
    if (style < 0 || style > 3)
        GcodeError::Parse("H" + std::to_string(style), "cut styles run from 0 to 3");
    // The action always holds a diameter: X10 passes unchanged in diameter mode and becomes 20 in
    // radius mode. The radius for the checks below is halved from it again.
    double diameter = m_bDiameterMode ? block.Get('X') : 2.0 * block.Get('X');
    double taper = block.Has('I') ? block.Get('I') : 0.0;

    // Step 1: the thread must run somewhere, and its taper fit its length
    // and side, as the cycle's expansion will require.
    double finalRadius = ToSetup(0, diameter / 2.0) + m_offLocal[0];
    double endZ = ToSetup(2, block.Get('Z')) + m_offLocal[2];
    double startX = m_posProgram[0];
    double startZ = m_posProgram[2];
    if (std::fabs(finalRadius - startX) < TOLERANCE)
        GcodeError::Parse(GcodeError::Word('X', block.Get('X')), "the thread ends at the X it starts from");
    double length = std::fabs(endZ - startZ);
    if (length < TOLERANCE)
        GcodeError::Parse(GcodeError::Word('Z', block.Get('Z')), "the thread has no length");
    // Positive when the thread is cut toward larger X, as inside a bore, negative when it is cut
    // toward the axis.
    double direction = finalRadius > startX ? 1.0 : -1.0;
    // The length has no sign, so the angle takes its sign from the taper. I-5 over a length of 20
    // is about -14 degrees and passes, while I-12 over 20 is about -31 and exceeds the limit of
    // 30.
    double theta = std::atan2(ToSetup(0, taper), length);
    if (theta > PI / 6.0 + TOLERANCE || theta < -PI / 6.0 - TOLERANCE)
        GcodeError::Throw(GcodeError::THREAD_TAPER_RANGE, GcodeError::Word('I', taper), "");
    // The taper has to point the way the thread is cut: not negative toward larger X, not positive
    // toward smaller X. An angle within the tolerance counts as straight and suits both.
    if (std::fabs(theta) >= TOLERANCE &&
        ((theta < 0.0 && direction > 0.0) || (theta > 0.0 && direction < 0.0)))
        GcodeError::Throw(GcodeError::THREAD_TAPER_SIGN, GcodeError::Word('I', taper), "");

    FGcodeAction& action = out.Add(FGcodeAction::THREAD);
    // Numbers go out as written, not in setup units; optional words left out arrive as 0.
    action.SetNumber(FGcodeAction::THREAD_DIAMETER, diameter);
    action.SetNumber(FGcodeAction::THREAD_Z, block.Get('Z'));
    action.SetNumber(FGcodeAction::THREAD_DEPTH, block.Get('K'));
    action.SetNumber(FGcodeAction::THREAD_FIRST_CUT, block.Get('J'));
    action.SetNumber(FGcodeAction::THREAD_ANGLE, angle);
    action.SetNumber(FGcodeAction::THREAD_PITCH, block.Get('P'));
    action.SetNumber(FGcodeAction::THREAD_TAPER, taper);
    action.SetNumber(FGcodeAction::THREAD_START_ANGLE, block.Has('E') ? block.Get('E') : 0.0);
    action.SetNumber(FGcodeAction::THREAD_STYLE, style);
    m_iMoveMode = -1;
}
