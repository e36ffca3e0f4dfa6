#pragma once

#include "tarvex/sim/SimMachine.h"

#include <array>
#include <cstdint>

// The machine around the board: axis geometry, the switches its true
// position trips, the workpiece, the tool sensor, the input lines as wired
// in the setup, and the spindle. Not thread-safe: FSimBoard owns it under
// the machine's lock.
class FSimWorld
{
public:
    using FCounts = std::array<double, FSimProtocol::INT_AXES>;

    // Reads the setup (FSys) for the board type and keeps the settings.
    void Configure(const FSimSettings& settings, int boardType);

    const FSimSettings& GetSettings() const { return m_settings; }
    double GetCountsPerUnit(int axis) const { return m_adCountsPerUnit[axis]; }
    double ToUnits(int axis, double counts) const;
    double ToCounts(int axis, double units) const { return units * m_adCountsPerUnit[axis]; }

    // FSimProtocol switch bits tripped at the true position `counts`.
    uint32_t GetSwitches(const FCounts& counts) const;
    // Input lines (bit per line, set when on) given the tripped switches:
    // each line's wiring, or'ed with what was pressed from outside, and a
    // dead line held where it died.
    uint32_t GetInputs(uint32_t switches) const;
    // The input lines wired to any of the switch bits.
    uint32_t GetLinesOf(uint32_t switchBits) const;
    void SetExternal(int line, bool on);
    void KillInput(int line, bool state);
    void ReviveInputs() { m_uDead = 0; }
    void SetTool(int tool) { m_settings.m_iTool = tool; }

    // Spindle: the target (rpm, signed by direction) and one tick of dt seconds.
    void SetSpindle(double rpm, int direction);
    void TickSpindle(double dt);
    bool IsSpindleRamping() const { return m_dSpindleRpm != m_dSpindleTarget; }
    double GetSpindleRpm() const { return m_dSpindleRpm; }
    uint32_t GetSpindleIndex() const { return m_uSpindleIndex; }
    uint64_t GetSpindleEncoder() const { return m_uSpindleEncoder; }

private:
    bool IsProbeTouching(const FCounts& counts) const;
    bool IsSensorTouching(const FCounts& counts) const;
    double BlockTopAt(double x, double y) const;
    uint32_t WiredLine(int line, uint32_t switches) const;

    FSimSettings m_settings;
    FCounts m_adCountsPerUnit{};
    FCounts m_adTravelMin{};
    FCounts m_adTravelMax{};
    // An axis without travel limits (a rotary table that turns endlessly) has
    // no limit switches, only a home flag this wide below its travel's start.
    std::array<bool, FSimProtocol::INT_AXES> m_abEndless{};
    FCounts m_adHomeFlagWidth{};
    std::array<double, 3> m_adSensor{};
    int m_iProbeLine = -1;
    int m_iSensorLine = -1;
    uint32_t m_uExternal = 0;
    uint32_t m_uDead = 0;      // lines that no longer change
    uint32_t m_uDeadState = 0; // and what they read
    double m_dSpindleRpm = 0.0;
    double m_dSpindleTarget = 0.0;
    double m_dSpindleTurns = 0.0;
    uint32_t m_uSpindleIndex = 0;
    uint64_t m_uSpindleEncoder = 0;
};
