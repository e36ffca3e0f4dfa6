#pragma once

#include "tarvex/common/Position.h"
#include "tarvex/generator/RunningTime.h"
#include "tarvex/sim/SimProtocol.h"

#include <array>
#include <cstdint>

class FCmdArc;
class FCmdDwell;
class FCmdLine;
class FCommand;

// The board's view of the machine's motion: counts per unit of each axis, and
// the requests and times of lines, arcs and dwells under a trapezoidal ramp
// (the same model the board runs, so estimates match what it does).
// Lengths are in the setup's unit (degrees on a rotary axis), feedrates per
// minute, accelerations per second squared, times in seconds.
//
// A plain value: each controller keeps its own, refreshed by Configure on the
// controller thread before any run.
class FBoardMoves
{
public:
    using Counts = std::array<int64_t, FSimProtocol::INT_AXES>;

    // Takes each axis's counts per unit, acceleration and rapid feedrate.
    void Configure(const std::array<double, FSimProtocol::INT_AXES>& countsPerUnit);

    double CountsPerUnit(int axis) const { return m_adCountsPerUnit[axis]; }
    int64_t ToCounts(int axis, double value) const;
    double FromCounts(int axis, int64_t counts) const;

    // Where a line ends in machine coordinates; axes it does not name stay
    // where `from` has them.
    static FPosition MachineEnd(const FCmdLine& line, const FPosition& from);
    static FPosition MachineEnd(const FCmdArc& arc, const FPosition& from);

    // The request of a move from `from` (machine coordinates) with the
    // feedrate scaled by `feedFactor`; `seconds` receives its duration.
    // `zero` is the board count of machine zero on each axis.
    FSimRequest MakeLine(const FCmdLine& line, const FPosition& from, const Counts& zero, double feedFactor,
                         double& seconds) const;
    FSimRequest MakeArc(const FCmdArc& arc, const FPosition& from, const Counts& zero, double feedFactor,
                        double& seconds) const;
    static FSimRequest MakeDwell(const FCmdDwell& dwell, double& seconds);

    // The estimate of one command: feed moves are feedrate time, rapids and
    // dwells the rest; anything else takes no time.
    FRunningTime Estimate(const FCommand& command) const;

    // Seconds a move of `length` takes at `feedrate` (per minute) with the
    // acceleration `accel`, starting and ending at rest.
    static double RampedSeconds(double length, double feedrate, double accel);
    // The slowest acceleration and rapid feedrate of the axes that move.
    double AccelOf(const std::array<bool, FSimProtocol::INT_AXES>& moving) const;
    double RapidOf(const std::array<bool, FSimProtocol::INT_AXES>& moving) const;

private:
    // Fills ends, mask, feed and acceleration of a move between two machine
    // positions along a path of `length` units.
    void FillPath(FSimRequest& request, const FPosition& from, const FPosition& to, const Counts& zero,
                  double length, double feedrate, double& seconds) const;

    std::array<double, FSimProtocol::INT_AXES> m_adCountsPerUnit{1.0, 1.0, 1.0, 1.0};
    std::array<double, FSimProtocol::INT_AXES> m_adAccel{1.0, 1.0, 1.0, 1.0};
    std::array<double, FSimProtocol::INT_AXES> m_adRapid{1.0, 1.0, 1.0, 1.0};
};
