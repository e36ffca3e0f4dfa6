/*
 * Simulates a motion board one millisecond at a time: it runs queued moves or a single jog,
 * re-reads the switches, fires scripted events and logs what happened. Tick drives all of this in
 * a fixed order, and the steps share the true position, kept as fractional counts from machine
 * zero. Hosts see rounded counters relative to an offset taken at the last reset. Two clocks run:
 * one counts ticks, the other only ticks in which a jog or move advances, and log entries carry
 * the second. Configure must come first, as it sets up the world that converts units and reads
 * switches.
 */
#include "SimBoard.h"

#include "tarvex/config/CfgAxisServo.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/services/Sys.h"

#include <algorithm>
#include <cmath>

namespace
{
// Tick adds 1 to its millisecond counter for each step of this length, so the two must change
// together.
constexpr double DBL_TICK_SEC = 0.001;
} // namespace

void FSimBoard::Configure(const FSimSettings& settings)
{
    // Any controller type other than Servona is simulated as a Pulsar.
    m_iBoardType = FSys::CfgMain().m_iControllerType == FSimProtocol::BoardServona
                       ? FSimProtocol::BoardServona
                       : FSimProtocol::BoardPulsar;
    m_iBufferMs = static_cast<int32_t>(std::lround(FSys::CfgMain().m_dBufferSec * 1000.0));
    m_world.Configure(settings, m_iBoardType);
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
    {
        // The world must be configured before this conversion, and the position set before Reset
        // below, which makes it the zero of the counters.
        m_adPosition[axis] = std::round(m_world.ToCounts(axis, settings.m_adPowerUp[axis]));
        m_aiErrorLimit[axis] = FSys::CfgAxisServo(axis).m_iEl;
    }
    m_afVelocityMax = {};
    m_eeprom.clear();
    m_uEepromWrites = 0;
    m_bHiSpeed = false;
    m_bLinkUp = true;
    m_uTimeMs = m_uBoardMs = 0;
    // Events are dropped here but not in Reset, so they have to be added after Configure and
    // outlive a board reset.
    m_events.clear();
    m_log.clear();
    m_auPending.clear();
    Reset("power-up");
    // Reset has just logged its own event; clearing again makes the log start empty.
    m_log.clear();
    // Assigned directly, not through UpdateInputs, so that switches already closed at power-up are
    // not logged as changes.
    m_uInputs = m_world.GetInputs(m_world.GetSwitches(Steps()));
}

// Power-up and reset alike: motion stops where it is, the buffer and the
// outputs are cleared and the counters start from the position now.
void FSimBoard::Reset(const std::string& why)
{
    m_buffer.clear();
    // The running move is dropped without a log entry, unlike in FinishMove.
    m_pMove.reset();
    m_jog = SJog();
    m_bHolding = m_bStopping = false;
    m_dHoldFactor = 1.0;
    m_dOverride = 1.0;
    m_dLastExit = 0.0;
    // Counters read 0 wherever the axes stand: at 12000 counts the offset becomes 12000, while the
    // position itself is kept.
    m_adOffset = m_adPosition;
    m_uOutputs = 0;
    m_world.SetSpindle(0.0, 0);
    m_iFault = FSimProtocol::FaultNone;
    m_iFollowingError = 0;
    m_iLastSequence = -1;
    m_iLastLine = FSimProtocol::INT_NO_LINE;
    m_bSeekFound = false;
    m_iSeekPosition = 0;
    m_bWasReset = true;
    LogEvent("reset " + why);
}

void FSimBoard::SetLinkUp(bool up, const std::string& why)
{
    // Only a change is logged; repeating the present state leaves no entry.
    if (m_bLinkUp != up)
        LogEvent(std::string(up ? "link up " : "link down ") + why);
    m_bLinkUp = up;
}

// An event has no duration. Its stamp is board time, so events logged while nothing moves share
// the same time.
void FSimBoard::LogEvent(const std::string& text)
{
    FSimLogEntry entry;
    entry.m_iKind = FSimLogEntry::KindEvent;
    entry.m_uStartMs = entry.m_uEndMs = m_uBoardMs;
    entry.m_strText = text;
    Log(std::move(entry));
}

// The offset is subtracted before rounding: position 1500.6 with offset 500 gives 1001.
std::array<int32_t, FSimProtocol::INT_AXES> FSimBoard::Counters(const FCounts& counts) const
{
    std::array<int32_t, FSimProtocol::INT_AXES> counters{};
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
        counters[axis] = static_cast<int32_t>(std::lround(counts[axis] - m_adOffset[axis]));
    return counters;
}

FSimBoard::FCounts FSimBoard::Steps() const
{
    FCounts steps{};
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
        steps[axis] = std::round(m_adPosition[axis]);
    return steps;
}

int FSimBoard::GetState() const
{
    // An underrun is left out because TickMotion refuses to run in the fault state, and the next
    // move, which clears the underrun, could then never start.
    if (m_iFault != FSimProtocol::FaultNone && m_iFault != FSimProtocol::FaultUnderrun)
        return FSimProtocol::StateFault;
    if (m_jog.m_bActive)
        return m_jog.m_bSeek ? FSimProtocol::StateHoming : FSimProtocol::StateJogging;
    const bool motion = m_pMove || !m_buffer.empty();
    // Held once the path has come to rest; while a hold slows it down the
    // board is still moving, so a host can wait for the state itself.
    if (m_bHolding && (m_dHoldFactor <= 0.0 || !motion))
        return FSimProtocol::StateHolding;
    if (motion)
        return FSimProtocol::StateMoving;
    return FSimProtocol::StateIdle;
}

bool FSimBoard::HasWork() const
{
    // Checked before the fault state, since the spindle goes on ramping while motion is blocked.
    if (m_world.IsSpindleRamping() || m_jog.m_bSeek)
        return true;
    if (GetState() == FSimProtocol::StateFault)
        return false;
    const bool motion = m_pMove || !m_buffer.empty();
    return motion && !(m_bHolding && m_dHoldFactor <= 0.0);
}

void FSimBoard::Tick()
{
    ++m_uTimeMs;
    FireTimeEvents();
    // Taken before the motion step: position events need both ends of the step, and the following
    // error derives its velocity from them.
    const FCounts before = m_adPosition;
    TickMotion();
    // Inputs are read at the new position, so a jog or seek ends in the same millisecond in which
    // it meets its switch.
    UpdateInputs();
    FirePositionEvents(before);
    CheckFollowingError(before);
    m_world.TickSpindle(DBL_TICK_SEC);
}

// Board time stands still in a fault, when idle and when fully held. An active jog goes before the
// buffered moves.
void FSimBoard::TickMotion()
{
    if (GetState() == FSimProtocol::StateFault)
        return;
    if (m_jog.m_bActive)
    {
        ++m_uBoardMs;
        TickJog();
        return;
    }
    if (!m_pMove && !m_buffer.empty())
        StartNextMove();
    // Covers an empty buffer and also a line event in StartNextMove that reset the board and so
    // removed the move.
    if (!m_pMove)
        return;
    if (m_bHolding && m_dHoldFactor <= 0.0)
        return;
    ++m_uBoardMs;
    TickMoves();
}

void FSimBoard::StartNextMove()
{
    m_pMove = std::move(m_buffer.front());
    m_buffer.pop_front();
    // Planned from the exit of the move before it; the board may have slowed
    // since (an underrun, a stop), so the move starts from the speed it has.
    if (m_pMove->GetRequest().m_iCode != FSimProtocol::RequestDwell)
        m_pMove->SetEntry(m_dLastExit);
    m_uMoveStartMs = m_uBoardMs;
    m_iFault = FSimProtocol::FaultNone;
    // Last on purpose: an event fired here may reset the board and destroy the move just started.
    FireLineEvents(m_pMove->GetRequest().m_iLine);
}

void FSimBoard::TickMoves()
{
    const bool dwell = m_pMove->GetRequest().m_iCode == FSimProtocol::RequestDwell;
    // Pulsar keeps the override a move entered the buffer with; Servona applies it at once.
    const double override =
        dwell ? 1.0 : (m_iBoardType == FSimProtocol::BoardServona ? m_dOverride : m_pMove->GetTimeScale());
    // Override and hold slow the move by feeding it less time, so its path stays the same. With
    // both at 0.5 a tick advances it by 0.00025 s.
    m_adPosition = m_pMove->Advance(DBL_TICK_SEC * override * m_dHoldFactor);
    TickHoldFactor();
    // The move may be gone already, because TickHoldFactor ends a stop through EndStop. The exit
    // speed is read before FinishMove releases the move.
    if (m_pMove && m_pMove->IsDone())
    {
        m_dLastExit = m_pMove->GetProfile().GetExit();
        FinishMove("");
        // The path was still moving and nothing follows. The next move then enters from rest, as
        // the last exit speed is set to 0.
        if (m_buffer.empty() && m_dLastExit > 0.0)
        {
            m_iFault = FSimProtocol::FaultUnderrun;
            m_dLastExit = 0.0;
            LogEvent("underrun");
        }
    }
}

// Runs only while a move is ticking. The way back to 1 uses the rate set by the last hold.
void FSimBoard::TickHoldFactor()
{
    if (m_bHolding)
        m_dHoldFactor = std::max(0.0, m_dHoldFactor - m_dHoldRate * DBL_TICK_SEC);
    else if (m_dHoldFactor < 1.0)
        m_dHoldFactor = std::min(1.0, m_dHoldFactor + m_dHoldRate * DBL_TICK_SEC);
    if (m_bHolding && m_dHoldFactor <= 0.0 && m_bStopping)
        EndStop();
}

// A stop has brought the path to rest: what ran is logged, the rest dropped.
void FSimBoard::EndStop()
{
    FinishMove("stopped");
    m_buffer.clear();
    m_bHolding = m_bStopping = false;
    // Without this the next move would start with a factor of 0 and have to ramp up first.
    m_dHoldFactor = 1.0;
    m_dLastExit = 0.0;
}

// Does nothing without a move, so callers need not check. The logged end is the actual position,
// which for a move cut short is where it stopped. The move is released last because the entry is
// filled from its request.
void FSimBoard::FinishMove(const std::string& text)
{
    if (!m_pMove)
        return;
    const FSimRequest& request = m_pMove->GetRequest();
    FSimLogEntry entry;
    entry.m_iKind = request.m_iCode == FSimProtocol::RequestArc     ? FSimLogEntry::KindArc
                    : request.m_iCode == FSimProtocol::RequestDwell ? FSimLogEntry::KindDwell
                                                                    : FSimLogEntry::KindLine;
    entry.m_iSequence = request.m_iSequence;
    entry.m_iLine = request.m_iLine;
    entry.m_aiStart = Counters(m_pMove->GetStart());
    entry.m_aiEnd = Counters(m_adPosition);
    entry.m_uStartMs = m_uMoveStartMs;
    entry.m_uEndMs = m_uBoardMs;
    entry.m_strText = text;
    Log(std::move(entry));
    m_iLastSequence = request.m_iSequence;
    m_iLastLine = request.m_iLine;
    m_pMove.reset();
}

// Has no effect when no move is running or waiting, so a jog alone is not held.
void FSimBoard::StartHold()
{
    if (!m_pMove && m_buffer.empty())
        return;
    m_bHolding = true;
    // Stop within the move's own ramp: from the current speed at its acceleration.
    const double accel = m_pMove ? m_pMove->GetRequest().m_fAccel : 0.0;
    const double speed = m_pMove ? std::max(m_pMove->GetSpeed(), 1.0) : 1.0;
    // The factor scales the speed, so a rate of accel / speed gives the wanted deceleration: 2000
    // / 500 is 4 per second, or 250 ms to rest. The lower bound of 1 limits the ramp to one
    // second; without an acceleration, 1000 stops within one tick.
    m_dHoldRate = accel > 0.0 ? std::max(accel / speed, 1.0) : 1000.0;
    LogEvent("hold");
}

void FSimBoard::TickJog()
{
    const FSimRequest& request = m_jog.m_request;
    const int axis = request.m_iAxis;
    // Without an acceleration the huge value lets the speed reach its target in a single tick.
    const double accel = request.m_fAccel > 0.0 ? request.m_fAccel : 1e12;
    // Brake when a bound is near: the jog's distance, or the point past a found switch.
    const double bound = m_jog.m_bFound ? m_jog.m_dStopAt : static_cast<double>(request.m_iDistance);
    const bool bounded = m_jog.m_bFound || request.m_iDistance > 0;
    // The braking distance is v * v / (2 * a): at speed 200 and acceleration 1000 it starts 20
    // counts before the bound. A seek does not brake; the limit on the move below ends it at the
    // bound.
    if (bounded && !m_jog.m_bSeek &&
        bound - m_jog.m_dTravelled <= m_jog.m_dSpeed * m_jog.m_dSpeed / (2.0 * accel))
        m_jog.m_bStopping = true;
    const double target = m_jog.m_bStopping ? 0.0 : static_cast<double>(request.m_fFeed);
    const double step = accel * DBL_TICK_SEC;
    // Within one step the speed takes the target value exactly, so it does not swing around it and
    // can reach 0, which ends a stopping jog.
    m_jog.m_dSpeed = std::fabs(target - m_jog.m_dSpeed) <= step
                         ? target
                         : m_jog.m_dSpeed + (target > m_jog.m_dSpeed ? step : -step);
    double move = m_jog.m_dSpeed * DBL_TICK_SEC;
    if (bounded)
        move = std::min(move, std::max(0.0, bound - m_jog.m_dTravelled));
    m_jog.m_dTravelled += move;
    m_adPosition[axis] += request.m_iDirection >= 0 ? move : -move;
    const bool atBound = bounded && m_jog.m_dTravelled >= bound;
    if (atBound)
        EndJog(m_jog.m_bSeek ? (m_jog.m_bFound ? "found" : "not found") : "distance");
    else if (m_jog.m_dSpeed <= 0.0 && m_jog.m_bStopping)
        EndJog("stopped");
}

// The seek result changes only when a seek ends, so a later plain jog leaves it readable. Clearing
// m_jog comes last, as the entry is built from it; callers must not use the jog afterwards.
void FSimBoard::EndJog(const std::string& text)
{
    FSimLogEntry entry;
    entry.m_iKind = m_jog.m_bSeek ? FSimLogEntry::KindSeek : FSimLogEntry::KindJog;
    entry.m_iSequence = m_jog.m_request.m_iSequence;
    entry.m_iLine = m_jog.m_request.m_iLine;
    entry.m_aiStart = Counters(m_jog.m_adStart);
    entry.m_aiEnd = Counters(m_adPosition);
    entry.m_uStartMs = m_jog.m_uStartMs;
    entry.m_uEndMs = m_uBoardMs;
    entry.m_strText = text;
    Log(std::move(entry));
    if (m_jog.m_bSeek)
        m_bSeekFound = m_jog.m_bFound;
    m_iLastSequence = m_jog.m_request.m_iSequence;
    m_iLastLine = m_jog.m_request.m_iLine;
    m_jog = SJog();
}

void FSimBoard::UpdateInputs()
{
    const uint32_t switches = m_world.GetSwitches(Steps());
    const uint32_t inputs = m_world.GetInputs(switches);
    for (int line = 0; line < FSimProtocol::INT_LINES; ++line)
    {
        const uint32_t bit = 1U << line;
        if (((inputs ^ m_uInputs) & bit) == 0)
            continue;
        FSimLogEntry entry;
        entry.m_iKind = FSimLogEntry::KindSwitch;
        entry.m_uStartMs = entry.m_uEndMs = m_uBoardMs;
        entry.m_iInput = line;
        entry.m_bState = (inputs & bit) != 0;
        entry.m_aiStart = entry.m_aiEnd = Counters(m_adPosition);
        Log(std::move(entry));
    }
    m_uInputs = inputs;
    if (!m_jog.m_bActive)
        return;
    const SJog& jog = m_jog;
    if (jog.m_bSeek)
    {
        const bool on = (inputs >> jog.m_request.m_iInput & 1U) != 0;
        // Only the first match counts, so a switch that changes again cannot move the recorded
        // position. The seek then runs on by the extra distance: found at 800 with 50 extra, it
        // ends at 850.
        if (!jog.m_bFound && on == jog.m_request.m_bInputState)
        {
            m_jog.m_bFound = true;
            m_iSeekPosition = Counters(m_adPosition)[jog.m_request.m_iAxis];
            m_jog.m_dStopAt = m_jog.m_dTravelled + jog.m_request.m_iExtra;
            if (jog.m_request.m_iExtra <= 0)
                EndJog("found");
        }
        return;
    }
    // A jog stops at once on the limit it runs into, as its input line reads
    // it (a dead line lets it run on); a limit wired to no line stops it too.
    const int axis = jog.m_request.m_iAxis;
    const uint32_t limit = jog.m_request.m_iDirection >= 0 ? FSimProtocol::SwitchLimitPositive(axis)
                                                           : FSimProtocol::SwitchLimitNegative(axis);
    const uint32_t lines = m_world.GetLinesOf(limit);
    if (lines != 0 ? (inputs & lines) != 0 : (switches & limit) != 0)
        EndJog("limit");
}

// Models the lag as velocity times a fixed time: 5 counts in a tick are 5000 per second, which at
// 0.02 s gives a lag of 100. The largest lag of the axes is kept.
void FSimBoard::CheckFollowingError(const FCounts& before)
{
    if (m_iBoardType != FSimProtocol::BoardServona)
        return;
    m_iFollowingError = 0;
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
    {
        const double velocity = std::fabs(m_adPosition[axis] - before[axis]) / DBL_TICK_SEC;
        const auto lag = static_cast<int32_t>(std::lround(velocity * m_world.GetSettings().m_dServoLagSec));
        m_iFollowingError = std::max(m_iFollowingError, lag);
        // A limit of 0 switches the check off for that axis. Testing the state keeps a second axis
        // from logging another fault in the same tick.
        if (m_aiErrorLimit[axis] > 0 && lag > m_aiErrorLimit[axis] && GetState() != FSimProtocol::StateFault)
        {
            FinishMove("following error");
            if (m_jog.m_bActive)
                EndJog("following error");
            m_buffer.clear();
            m_iFault = FSimProtocol::FaultFollowingError;
            LogEvent("following error axis " + std::to_string(axis));
        }
    }
}

// Compares with >=, so an event whose time has already passed when it is added fires on the next
// tick. The flag keeps it from firing again.
void FSimBoard::FireTimeEvents()
{
    for (SEventState& state : m_events)
        if (!state.m_bFired && state.m_event.m_iTrigger == FSimEvent::TriggerTime &&
            m_uTimeMs >= state.m_event.m_iTimeMs)
        {
            state.m_bFired = true;
            Fire(state.m_event);
        }
}

// StartNextMove calls this, so the event comes with the first move of that line and not with later
// moves of the same line.
void FSimBoard::FireLineEvents(int line)
{
    for (SEventState& state : m_events)
        if (!state.m_bFired && state.m_event.m_iTrigger == FSimEvent::TriggerLine &&
            state.m_event.m_iLine == line)
        {
            state.m_bFired = true;
            Fire(state.m_event);
        }
}

void FSimBoard::FirePositionEvents(const FCounts& before)
{
    for (SEventState& state : m_events)
    {
        const FSimEvent& event = state.m_event;
        if (state.m_bFired || event.m_iTrigger != FSimEvent::TriggerPosition || event.m_iAxis < 0 ||
            event.m_iAxis >= FSimProtocol::INT_AXES)
            continue;
        const double from = m_world.ToUnits(event.m_iAxis, before[event.m_iAxis]);
        const double to = m_world.ToUnits(event.m_iAxis, m_adPosition[event.m_iAxis]);
        if (from == to && to != event.m_dPosition)
            continue;
        // The product is zero or negative when the position lies between the ends or on one of
        // them: from 9.8 to 10.1 with 10 gives -0.2 * 0.1. An axis resting exactly on the position
        // fires too.
        if ((from - event.m_dPosition) * (to - event.m_dPosition) <= 0.0)
        {
            state.m_bFired = true;
            Fire(event);
        }
    }
}

// Runs inside a loop over m_events, so no action may add or remove events. An unknown action does
// nothing, yet the caller has already marked the event as fired.
void FSimBoard::Fire(const FSimEvent& event)
{
    switch (event.m_iAction)
    {
    case FSimEvent::ActionSetInput:
        m_world.SetExternal(event.m_iInput, event.m_bState);
        // Re-read at once, so the change is logged now and can end a jog or seek without waiting
        // for the next input step.
        UpdateInputs();
        break;
    case FSimEvent::ActionDropLink:
        SetLinkUp(false, "by event");
        break;
    case FSimEvent::ActionRestoreLink:
        SetLinkUp(true, "by event");
        break;
    case FSimEvent::ActionHold:
        StartHold();
        break;
    case FSimEvent::ActionBoardReset:
        Reset("by event");
        break;
    default:
        break;
    }
}
