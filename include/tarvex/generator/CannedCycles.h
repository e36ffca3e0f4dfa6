#pragma once

#include "tarvex/commands/CommandSet.h"
#include "tarvex/common/Enums.h"
#include "tarvex/generator/ExpansionLimit.h"

#include <memory>

class FCmdCannedCycle;
class FCmdDrill;
class FCmdThread;
class FCycle;
class FModeSettings;
class FPosSparse;

// The settings the cycle expansions read. FromSetup takes them from the
// machine setup; a caller may also build its own, so an expansion can be
// worked out without touching the shared setup.
class FCannedCycleSettings
{
public:
    static FCannedCycleSettings FromSetup();

    // The clearance D kept above the depth already cut when a peck cycle goes
    // back down into the hole.
    double m_dClearance = 0.01;
    double m_dDepthMin = 0.002;
    double m_dDepthFinalPass = 0.002;
    int m_iSpringPasses = 1;
    // The feedrate written into every threading feed line (the Z axis's
    // start/stop feedrate: a spindle-synchronised move cannot ramp).
    double m_dThreadFeedrate = 10.0;
    // The units every generated command carries.
    FEnum::Units m_iUnits = FEnum::UnitsInches;
    // The most moves one cycle line may expand into; a test lowers it to
    // reach the edge with a few moves.
    int m_iMovesMax = FExpansionLimit::INT_MAX_MOVES;
};

// Turns a canned cycle (drill 127, thread 130) into the elementary commands
// that perform it. The caller applies the local offset and the scaling first
// and inserts the returned commands in place of the cycle.
class FCannedCycles
{
public:
    explicit FCannedCycles(const FCannedCycleSettings& settings);

    // Moves the cycle by the local offset; only in absolute positioning.
    static void ApplyLocalOffset(FCmdCannedCycle& cycle, const FModeSettings& modal);
    // Scales a drill cycle about the scale centre; only in absolute
    // positioning, and never a thread.
    static void Scale(FCmdCannedCycle& cycle, const FModeSettings& modal);

    // The expansion of `cycle` at the run state's position; empty for a
    // command that is not a cycle. A drill cycle becomes (or updates) the
    // run state's active canned cycle. Throws FMsgErrorProgram for a cycle
    // that cannot be cut, or that would need more than m_iMovesMax moves;
    // the run state's active cycle is then untouched.
    std::unique_ptr<FCommandSet> GetCommands(const FCmdCannedCycle& cycle, FCycle& run) const;

private:
    std::unique_ptr<FCommandSet> GetDrillCommands(const FCmdDrill& drill, FCycle& run) const;
    std::unique_ptr<FCommandSet> GetThreadCommands(const FCmdThread& thread, const FCycle& run) const;

    FCannedCycleSettings m_settings;
};
