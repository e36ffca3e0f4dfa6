#include "tarvex/generator/CannedCycles.h"

#include "tarvex/commands/CmdDrill.h"
#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdThread.h"
#include "tarvex/commands/CmdWait.h"
#include "tarvex/common/InternalCheck.h"
#include "tarvex/common/Numeric.h"
#include "tarvex/config/CfgAxis.h"
#include "tarvex/config/CfgInterpreter.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/config/CfgThreading.h"
#include "tarvex/generator/Cycle.h"
#include "tarvex/generator/ExpansionLimit.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/services/Sys.h"

#include <cmath>

namespace
{
// Program errors of the cycles.
constexpr unsigned int ERROR_PROGRAM = 1001;
constexpr unsigned int ERROR_THREAD_RELATIVE = 1800;
constexpr unsigned int ERROR_TAPER_RANGE = 1801;
constexpr unsigned int ERROR_TAPER_SIGN = 1802;
constexpr unsigned int ERROR_PECK_ZERO = 1850;

// No real thread needs anywhere near this many infeed passes; a cycle that
// would is refused rather than flooding the pipeline.
constexpr int MAX_INFEED_PASSES = 1000;
constexpr double MAX_TAPER_DEGREES = 30.0;

[[noreturn]] void ThrowCycleError(unsigned int id, const FCommand& cycle)
{
    throw FMsgErrorProgram(id, FMsgErrorProgram::Error, static_cast<unsigned int>(cycle.GetLineNumber()),
                           cycle.GetMacroLineNumber());
}

FCmdLine* MakeLine(FSysEnum::MoveMode mode, const FPosSparse& end)
{
    auto* line = new FCmdLine;
    line->SetMoveMode(mode);
    line->SetEnd(end);
    line->SetApplyLocalOffset(false);
    return line;
}

FPosSparse AxisEnd(int axis, double value)
{
    FPosSparse end;
    end.SetValue(axis, value);
    return end;
}

// Where a drill expansion goes: into a command set, or only counted, so that
// the moves of a cycle are known before any of them is made.
class FDrillOutput
{
public:
    FDrillOutput() = default;
    FDrillOutput(const FDrillOutput&) = delete;
    FDrillOutput& operator=(const FDrillOutput&) = delete;
    virtual ~FDrillOutput() = default;

    virtual void AddMoveMode(FSysEnum::MotionMode mode) = 0;
    // A line with its scale and apply-local-offset flags cleared.
    virtual void AddLine(FSysEnum::MoveMode mode, const FPosSparse& end) = 0;
    virtual void AddFeedrate(double feedrate) = 0;
    virtual void AddDwell(double seconds) = 0;
    // True once a counting output holds more moves than it counts to. The
    // walk down the hole stops there: one that never reaches the bottom (a
    // peck depth lost in the rounding of the levels, a level that is not a
    // number) would otherwise go on for ever.
    virtual bool IsFull() const { return false; }
};

class FSetOutput : public FDrillOutput
{
public:
    explicit FSetOutput(FCommandSet& set) : m_set(set) {}

    void AddMoveMode(FSysEnum::MotionMode mode) override { m_set.AddTail(new FCmdMoveMode(mode)); }
    void AddLine(FSysEnum::MoveMode mode, const FPosSparse& end) override
    {
        FCmdLine* line = MakeLine(mode, end);
        line->SetScale(false);
        m_set.AddTail(line);
    }
    void AddFeedrate(double feedrate) override { m_set.AddTail(new FCmdFeedrate(feedrate)); }
    void AddDwell(double seconds) override { m_set.AddTail(new FCmdDwell(seconds)); }

private:
    FCommandSet& m_set;
};

// Counts the lines (the moves) without making any, up to one more than
// `limit`.
class FMoveCounter : public FDrillOutput
{
public:
    explicit FMoveCounter(int limit) : m_iLimit(limit) {}

    void AddMoveMode(FSysEnum::MotionMode) override {}
    void AddLine(FSysEnum::MoveMode, const FPosSparse&) override { ++m_iMoves; }
    void AddFeedrate(double) override {}
    void AddDwell(double) override {}
    bool IsFull() const override { return m_iMoves > m_iLimit; }

    int GetMoves() const { return m_iMoves; }

private:
    int m_iLimit;
    int m_iMoves = 0;
};

// The drill expansion of one cycle line: the command C, the active cycle A
// (already updated from C) and the levels in the current positioning mode.
// A relative retract level counts from the initial level Zi, the Z where the
// cycle began; the tool may stand elsewhere (at R after an earlier line).
class FDrillExpansion
{
public:
    FDrillExpansion(const FCmdDrill& command, const FCmdDrill& active, const FModeSettings& modal,
                    double initialZ, double startZ, double clearance)
        : m_cmd(command), m_active(active), m_bAbsolute(modal.m_bAbsolute), m_dInitial(initialZ),
          m_dClearance(clearance)
    {
        double r = active.GetRetractLevel();
        double retractLevel = active.RetractLevelIsAbsolute() ? r : r + initialZ;
        double retractFromInitial = active.RetractLevelIsAbsolute() ? r - initialZ : r;
        double e = active.GetExtent().GetValue(FEnum::AxisZ);
        // A start below R rises to R before it moves over the hole, so the
        // tool never crosses the part at the low level; under G98 it then
        // comes back to R, never down to the low start.
        m_bRise = IsLess(startZ, retractLevel);
        m_bClearAboveR = modal.m_bReturnToInitial && !IsLess(initialZ, retractLevel);
        if (m_bAbsolute)
        {
            m_dRetract = retractLevel;
            m_dFirstToR = retractLevel;
            m_dBottom = active.ExtentIsAbsolute() ? e : e + retractLevel;
        }
        else
        {
            // Increments: to R from where the tool stands (first repetition)
            // or from the initial level (later ones), and from R to the
            // bottom.
            m_dRetract = retractFromInitial;
            m_dFirstToR = retractFromInitial + (initialZ - startZ);
            m_dBottom = active.ExtentIsAbsolute() ? e - retractLevel : e;
        }
        double toBottom = m_bAbsolute ? m_dBottom - m_dRetract : m_dBottom;
        m_dSign = toBottom > 0.0 ? 1.0 : -1.0;
        // A negative peck depth would step away from the bottom for ever; its
        // size is what the program means.
        m_dPeck = std::abs(active.GetPeckDepth());
    }

    // One repetition of the hole: the rise to R (first repetition, from a
    // start below R), the XY move, the move to R (on the first repetition
    // unless the tool rose to it, and on each later one that starts above
    // R), the cycle's own feedrate (first repetition only) and the drilling.
    void AddRepetition(FDrillOutput& out, int repetition) const
    {
        bool first = repetition == 0;
        out.AddMoveMode(FSysEnum::MotionModeRapid);
        if (first && m_bRise)
            AddZ(out, FSysEnum::MoveRapid, m_dFirstToR);
        AddXYMoveCommands(out);
        if (first ? !m_bRise : m_bClearAboveR)
            AddZ(out, FSysEnum::MoveRapid, first ? m_dFirstToR : m_dRetract);
        // Without a drill feedrate of its own the cycle drills at the
        // program's feedrate in force.
        if (first && m_active.FeedrateSpecified())
            out.AddFeedrate(m_active.GetFeedrate());
        AddDrillCommands(out);
    }

    // The moves of `count` repetitions; more than `limit` (though not
    // necessarily all of them) when there are more. Every repetition after
    // the first drills the same way, so two are walked at most.
    double CountMoves(int count, int limit) const
    {
        if (count <= 0)
            return 0.0;
        FMoveCounter first(limit);
        AddRepetition(first, 0);
        if (count == 1 || first.IsFull())
            return first.GetMoves();
        FMoveCounter later(limit);
        AddRepetition(later, 1);
        return first.GetMoves() + (count - 1.0) * later.GetMoves();
    }

private:
    void AddXYMoveCommands(FDrillOutput& out) const
    {
        FPosSparse end;
        const FPosSparse& extent = m_cmd.GetExtent();
        for (int axis : {FEnum::AxisX, FEnum::AxisY, FEnum::AxisA})
            if (extent.IsSpecified(axis))
                end.SetValue(axis, extent.GetValue(axis));
        if (!end.NoneSpecified())
            out.AddLine(FSysEnum::MoveRapid, end);
    }

    void AddDrillCommands(FDrillOutput& out) const
    {
        if (m_bAbsolute)
            AddAbsoluteSteps(out);
        else
            AddRelativeSteps(out);
        AddFinalRetraction(out);
    }

    void AddZ(FDrillOutput& out, FSysEnum::MoveMode mode, double z) const
    {
        out.AddLine(mode, AxisEnd(FEnum::AxisZ, z));
    }

    // Move mode, feed to the step's target and the dwell at its bottom.
    void AddFeedStep(FDrillOutput& out, double target) const
    {
        out.AddMoveMode(FSysEnum::MotionModeFeed);
        AddZ(out, FSysEnum::MoveFeed, target);
        if (m_cmd.DelayAtBottom())
            out.AddDwell(m_active.GetBottomDelay());
    }

    void AddAbsoluteSteps(FDrillOutput& out) const
    {
        double last = m_dRetract;
        for (bool first = true;; first = false)
        {
            double target = m_dBottom;
            bool lastStep = true;
            if (m_cmd.IsPeck())
            {
                double next = (first ? m_dRetract : last) + m_dSign * m_dPeck;
                double reach = std::abs(next - m_dRetract);
                double whole = std::abs(m_dBottom - m_dRetract);
                lastStep = reach > whole || IsEqual(reach, whole);
                if (!lastStep)
                    target = next;
                if (!first && !m_cmd.IsHighSpeed())
                {
                    out.AddMoveMode(FSysEnum::MotionModeRapid);
                    AddZ(out, FSysEnum::MoveRapid, last - m_dSign * m_dClearance);
                }
            }
            last = target;
            AddFeedStep(out, target);
            if (lastStep || out.IsFull())
                return;
            out.AddMoveMode(FSysEnum::MotionModeRapid);
            AddZ(out, FSysEnum::MoveRapid, m_cmd.IsHighSpeed() ? last - m_dSign * m_dClearance : m_dRetract);
        }
    }

    // Every end is an increment; c is the depth reached below the retract
    // level.
    void AddRelativeSteps(FDrillOutput& out) const
    {
        double c = 0.0;
        for (bool first = true;; first = false)
        {
            double target = m_dBottom;
            bool lastStep = true;
            if (m_cmd.IsPeck())
            {
                double standsAt = first ? 0.0 : c - m_dSign * m_dClearance;
                lastStep = IsGreaterOrEqual(std::abs(c + m_dSign * m_dPeck), std::abs(m_dBottom));
                target = lastStep ? m_dBottom - standsAt
                                  : (first ? 0.0 : m_dSign * m_dClearance) + m_dSign * m_dPeck;
                if (!first && !m_cmd.IsHighSpeed())
                {
                    out.AddMoveMode(FSysEnum::MotionModeRapid);
                    AddZ(out, FSysEnum::MoveRapid, c - m_dSign * m_dClearance);
                }
                c = lastStep ? m_dBottom : c + m_dSign * m_dPeck;
            }
            AddFeedStep(out, target);
            if (lastStep || out.IsFull())
                return;
            out.AddMoveMode(FSysEnum::MotionModeRapid);
            AddZ(out, FSysEnum::MoveRapid, m_cmd.IsHighSpeed() ? -m_dSign * m_dClearance : -c);
        }
    }

    void AddFinalRetraction(FDrillOutput& out) const
    {
        bool feedRetraction = m_cmd.IsFeedrateRetraction();
        if (feedRetraction)
        {
            out.AddMoveMode(FSysEnum::MotionModeFeed);
            AddZ(out, FSysEnum::MoveFeed, m_bAbsolute ? m_dRetract : -m_dBottom);
        }
        double z = 0.0;
        if (m_bClearAboveR)
            z = m_bAbsolute ? m_dInitial : (feedRetraction ? -m_dRetract : -(m_dBottom + m_dRetract));
        else if (!feedRetraction)
            z = m_bAbsolute ? m_dRetract : -m_dBottom;
        else
            return;
        out.AddMoveMode(FSysEnum::MotionModeRapid);
        AddZ(out, FSysEnum::MoveRapid, z);
    }

    const FCmdDrill& m_cmd;
    const FCmdDrill& m_active;
    bool m_bAbsolute;
    double m_dInitial;
    double m_dClearance;
    bool m_bRise = false;
    // Under G98 with the initial level at or above R; a G98 cycle begun
    // below R returns to R.
    bool m_bClearAboveR = false;
    // R: the level (absolute), or the increment from the initial level.
    double m_dRetract = 0.0;
    // The end of the first move to R: the level, or the increment from
    // where the tool stands.
    double m_dFirstToR = 0.0;
    double m_dBottom = 0.0;
    double m_dSign = -1.0;
    double m_dPeck = 0.0;
};

// The active drill cycle after `command`: restarted from it or updated by it.
FCmdDrill UpdatedActiveCycle(const FCmdDrill& command, const FModeSettings& modal)
{
    const auto* previous = dynamic_cast<const FCmdDrill*>(modal.GetCannedCycle());
    bool absolute = modal.m_bAbsolute;
    FCmdDrill active = command;
    if (!command.IsOriginal() && previous && previous->IsSameTypeAs(command))
        active = *previous;
    else
    {
        active.SetExtentIsAbsolute(absolute);
        active.SetRetractLevelIsAbsolute(absolute);
    }
    if (command.GetExtent().IsSpecified(FEnum::AxisZ))
    {
        FPosSparse extent = active.GetExtent();
        extent.SetValue(FEnum::AxisZ, command.GetExtent().GetValue(FEnum::AxisZ));
        active.SetExtent(extent);
        active.SetExtentIsAbsolute(absolute);
    }
    if (command.RetractLevelSpecified())
    {
        active.SetRetractLevel(command.GetRetractLevel());
        active.SetRetractLevelIsAbsolute(absolute);
    }
    if (command.PeckDepthSpecified())
        active.SetPeckDepth(command.GetPeckDepth());
    if (command.FeedrateSpecified())
        active.SetFeedrate(command.GetFeedrate());
    if (command.BottomDelaySpecified())
        active.SetBottomDelay(command.GetBottomDelay());
    return active;
}

void GiveUnits(FCommandSet& set, FEnum::Units units)
{
    for (FCommand* command : set)
        command->SetUnits(units);
}
} // namespace

FCannedCycleSettings FCannedCycleSettings::FromSetup()
{
    FCannedCycleSettings settings;
    settings.m_dClearance = FSys::CfgInterpreter().m_dCannedCycleD;
    settings.m_dDepthMin = FSys::CfgThreading().m_dDepthMin;
    settings.m_dDepthFinalPass = FSys::CfgThreading().m_dDepthFinalPass;
    settings.m_iSpringPasses = FSys::CfgThreading().m_iSpringPasses;
    settings.m_dThreadFeedrate = FSys::CfgAxis(FEnum::AxisZ).m_dFeedrateThresh;
    settings.m_iUnits = FSys::CfgMain().GetUnitsSetup();
    return settings;
}

FCannedCycles::FCannedCycles(const FCannedCycleSettings& settings) : m_settings(settings) {}

void FCannedCycles::ApplyLocalOffset(FCmdCannedCycle& cycle, const FModeSettings& modal)
{
    if (!modal.m_bAbsolute)
        return;
    const FOffset& local = modal.m_offLocal;
    if (auto* drill = dynamic_cast<FCmdDrill*>(&cycle))
    {
        FPosSparse extent = drill->GetExtent();
        for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
            if (extent.IsSpecified(axis))
                extent.SetValue(axis, extent.GetValue(axis) + local.GetValue(axis));
        drill->SetExtent(extent);
        if (drill->RetractLevelSpecified())
            drill->SetRetractLevel(drill->GetRetractLevel() + local.GetValue(FEnum::AxisZ));
    }
    else if (auto* thread = dynamic_cast<FCmdThread*>(&cycle))
    {
        thread->SetZ(thread->GetZ() + local.GetValue(FEnum::AxisZ));
        thread->SetFinalDiameter(thread->GetFinalDiameter() + 2.0 * local.GetValue(FEnum::AxisX));
    }
}

void FCannedCycles::Scale(FCmdCannedCycle& cycle, const FModeSettings& modal)
{
    auto* drill = dynamic_cast<FCmdDrill*>(&cycle);
    if (!drill || !modal.m_bAbsolute || modal.ScalingIsDefault())
        return;
    FPosSparse extent = drill->GetExtent();
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        if (extent.IsSpecified(axis))
            extent.SetValue(axis, modal.Scale(axis, extent.GetValue(axis)));
    drill->SetExtent(extent);
    if (drill->RetractLevelSpecified())
        drill->SetRetractLevel(modal.Scale(FEnum::AxisZ, drill->GetRetractLevel()));
}

std::unique_ptr<FCommandSet> FCannedCycles::GetCommands(const FCmdCannedCycle& cycle, FCycle& run) const
{
    if (cycle.GetID() == FCommand::ID_DRILL)
        if (const auto* drill = dynamic_cast<const FCmdDrill*>(&cycle))
            return GetDrillCommands(*drill, run);
    if (cycle.GetID() == FCommand::ID_THREAD)
        if (const auto* thread = dynamic_cast<const FCmdThread*>(&cycle))
            return GetThreadCommands(*thread, run);
    return std::make_unique<FCommandSet>();
}

std::unique_ptr<FCommandSet> FCannedCycles::GetDrillCommands(const FCmdDrill& drill, FCycle& run) const
{
    FCmdDrill active = UpdatedActiveCycle(drill, run.m_settings);
    // With no depth per peck the cycle would never reach the bottom.
    if (drill.IsPeck() && IsEqual(active.GetPeckDepth(), 0.0))
        ThrowCycleError(ERROR_PECK_ZERO, drill);

    // A later line of the cycle keeps the level where the cycle began.
    double startZ = run.GetCurrProg(FEnum::AxisZ);
    bool continues = drill.ContinuesCycle() && run.m_settings.GetCannedCycle();
    double initialZ = continues ? run.m_settings.m_dCycleInitialZ : startZ;
    FDrillExpansion expansion(drill, active, run.m_settings, initialZ, startZ, m_settings.m_dClearance);
    // The repeat count belongs to the line that gives it; a later line of
    // the cycle drills once.
    int count = drill.GetExecuteCount();
    FExpansionLimit::Check(expansion.CountMoves(count, m_settings.m_iMovesMax), drill,
                           m_settings.m_iMovesMax);
    run.m_settings.SetCannedCycle(&active);
    run.m_settings.m_dCycleInitialZ = initialZ;

    auto set = std::make_unique<FCommandSet>();
    FSetOutput out(*set);
    for (int repetition = 0; repetition < count; ++repetition)
        expansion.AddRepetition(out, repetition);
    GiveUnits(*set, m_settings.m_iUnits);
    return set;
}

namespace
{
// The geometry of one thread cycle at the tool's position.
struct FThreadGeometry
{
    double m_dFinalRadius = 0.0;
    double m_dEndZ = 0.0;
    double m_dStartX = 0.0; // Xc
    double m_dStartZ = 0.0; // Zc
    double m_dDirX = 0.0;   // +1 internal thread, -1 external
    double m_dDirZ = 0.0;
    double m_dRadiusStart = 0.0; // Xs
    double m_dFlank = 0.0;       // k
    double m_dCosTaper = 1.0;
    double m_dTanTaper = 0.0;
};

FThreadGeometry ThreadGeometry(const FCmdThread& thread, double xc, double zc)
{
    FThreadGeometry g;
    g.m_dFinalRadius = thread.GetFinalDiameter() / 2.0;
    g.m_dEndZ = thread.GetZ();
    g.m_dStartX = xc;
    g.m_dStartZ = zc;
    // A start on the final radius tells neither an internal nor an external
    // thread, and a start at the end Z gives no thread length.
    if (IsEqual(g.m_dFinalRadius, xc) || IsEqual(g.m_dEndZ, zc))
        ThrowCycleError(ERROR_PROGRAM, thread);
    g.m_dDirX = g.m_dFinalRadius > xc ? 1.0 : -1.0;
    double length = std::abs(g.m_dEndZ - zc);
    g.m_dDirZ = (g.m_dEndZ - zc) / length;
    g.m_dRadiusStart = g.m_dFinalRadius - g.m_dDirX * thread.GetThreadDepth();
    g.m_dFlank = std::abs(std::tan(DegreesToRadians(thread.GetCutAngle()) / 2.0));
    double taper = std::atan2(thread.GetTaper(), length);
    g.m_dCosTaper = std::cos(taper);
    g.m_dTanTaper = std::tan(taper);

    double limit = DegreesToRadians(MAX_TAPER_DEGREES);
    if (IsGreater(taper, limit) || IsLess(taper, -limit))
        ThrowCycleError(ERROR_TAPER_RANGE, thread);
    if (!IsEqual(taper, 0.0) && ((taper < 0.0 && g.m_dDirX > 0.0) || (taper > 0.0 && g.m_dDirX < 0.0)))
        ThrowCycleError(ERROR_TAPER_SIGN, thread);
    return g;
}

// The depth of infeed pass `pass` (from 1) after depth `previous`; sets
// `last` when the pass reaches the depth before the final pass, `halved` when
// it cut only half of what remains.
double InfeedDepth(const FCmdThread& thread, const FThreadGeometry& g, double depthMin, double limit,
                   int pass, double previous, bool& halved, bool& last)
{
    double first = thread.GetDepthFirstCut();
    bool odd = pass % 2 == 1;
    auto constantArea = [&](double factor)
    {
        double d = factor * first / g.m_dCosTaper;
        return d - previous < depthMin ? previous + depthMin : d;
    };
    auto halveRest = [&](double d)
    {
        if (2.0 * (d - previous) > limit - previous)
        {
            halved = true;
            return previous + (limit - previous) / 2.0;
        }
        return d;
    };
    double d = 0.0;
    bool wasHalved = halved;
    halved = false;
    switch (thread.GetCutStyle())
    {
    case FSysEnum::ThreadConstantArea:
        d = constantArea(std::sqrt(static_cast<double>(pass)));
        break;
    case FSysEnum::ThreadConstantAreaAlternating:
        if (!odd && wasHalved)
        {
            last = true;
            return limit;
        }
        d = odd ? halveRest(constantArea((std::sqrt(pass - 1.0) + std::sqrt(pass + 1.0)) / 2.0))
                : constantArea(std::sqrt(static_cast<double>(pass)));
        break;
    case FSysEnum::ThreadConstantDepth:
        d = (previous + first) / g.m_dCosTaper;
        break;
    case FSysEnum::ThreadConstantDepthAlternating:
        d = (previous + first) / g.m_dCosTaper;
        if (odd)
            d = halveRest(d);
        // Only the alternating constant-area style ends on a halved pass.
        halved = false;
        break;
    default:
        // The interpreter writes only the four styles above.
        FailInternalCheck();
    }
    if (d > limit)
    {
        d = limit;
        last = true;
    }
    return d;
}

// The lines of one pass of AddThreadPass.
constexpr int THREAD_PASS_MOVES = 5;

// One pass: approach at `zs`, cut to depth position `x` (the end of the cut)
// and return to the start.
void AddThreadPass(FCommandSet& set, const FThreadGeometry& g, double zs, double x, double startAngle,
                   double feedrate)
{
    set.AddTail(MakeLine(FSysEnum::MoveRapid, AxisEnd(FEnum::AxisZ, zs)));
    set.AddTail(MakeLine(FSysEnum::MoveRapid, AxisEnd(FEnum::AxisX, x + (zs - g.m_dEndZ) * g.m_dTanTaper)));
    auto* threading = new FCmdMoveMode(FSysEnum::MotionModeThreading);
    threading->SetAngleThreadStart(startAngle);
    set.AddTail(threading);
    FPosSparse end = AxisEnd(FEnum::AxisX, x);
    end.SetValue(FEnum::AxisZ, g.m_dEndZ);
    FCmdLine* cut = MakeLine(FSysEnum::MoveFeed, end);
    cut->SetFeedrate(feedrate);
    set.AddTail(cut);
    set.AddTail(new FCmdMoveMode(FSysEnum::MotionModeRapid));
    set.AddTail(MakeLine(FSysEnum::MoveRapid, AxisEnd(FEnum::AxisX, g.m_dStartX)));
    set.AddTail(MakeLine(FSysEnum::MoveRapid, AxisEnd(FEnum::AxisZ, g.m_dStartZ)));
}
} // namespace

std::unique_ptr<FCommandSet> FCannedCycles::GetThreadCommands(const FCmdThread& thread,
                                                              const FCycle& run) const
{
    // The passes return to the start position on absolute coordinates.
    if (!run.m_settings.m_bAbsolute)
        ThrowCycleError(ERROR_THREAD_RELATIVE, thread);
    FThreadGeometry g = ThreadGeometry(thread, run.GetCurrProg(FEnum::AxisX), run.GetCurrProg(FEnum::AxisZ));
    auto set = std::make_unique<FCommandSet>();
    auto* initiate = new FCmdThreadInitiate;
    initiate->SetThreadPitch(thread.GetThreadPitch());
    initiate->SetEndProgramZ(g.m_dEndZ);
    set->AddTail(initiate);

    bool alternating = thread.GetCutStyle() == FSysEnum::ThreadConstantAreaAlternating ||
                       thread.GetCutStyle() == FSysEnum::ThreadConstantDepthAlternating;
    double limit = thread.GetThreadDepth() - m_settings.m_dDepthFinalPass;
    double previous = 0.0;
    double shift = 0.0;
    bool halved = false;
    bool last = false;
    int infeed = 0;
    for (int pass = 1; !last; ++pass)
    {
        double d = InfeedDepth(thread, g, m_settings.m_dDepthMin, limit, pass, previous, halved, last);
        // A depth that does not grow (no first cut and no least depth) or a
        // cut too fine to finish would never end.
        bool stalled = !last && !IsGreater(d, previous) && IsLess(previous, limit);
        if (stalled || pass > MAX_INFEED_PASSES)
            ThrowCycleError(ERROR_PROGRAM, thread);
        if (!alternating)
            shift = d * g.m_dFlank;
        else
            shift = pass % 2 == 1 ? -(d - previous) * g.m_dFlank : 0.0;
        set->AddTail(new FCmdMoveMode(FSysEnum::MotionModeRapid));
        AddThreadPass(*set, g, g.m_dStartZ + g.m_dDirZ * shift, g.m_dRadiusStart + g.m_dDirX * d,
                      thread.GetMultiStartAngle(), m_settings.m_dThreadFeedrate);
        previous = d;
        infeed = pass;
    }

    // The infeed passes are few (MAX_INFEED_PASSES); the spring passes are
    // the setup's, and checked before any of them is made.
    double finishing = static_cast<double>(m_settings.m_iSpringPasses) +
                       (IsEqual(m_settings.m_dDepthFinalPass, 0.0) ? 0 : 1);
    FExpansionLimit::Check(THREAD_PASS_MOVES * (infeed + finishing), thread, m_settings.m_iMovesMax);
    // Each start of a multi-start thread is finished in its own groove.
    for (int pass = 0; pass < finishing; ++pass)
        AddThreadPass(*set, g, g.m_dStartZ + g.m_dDirZ * shift, g.m_dFinalRadius, thread.GetMultiStartAngle(),
                      m_settings.m_dThreadFeedrate);
    set->AddTail(new FCmdThreadTerminate);
    GiveUnits(*set, m_settings.m_iUnits);
    return set;
}
