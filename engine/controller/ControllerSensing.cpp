/*
 * Runs the program commands that depend on an input line, plus a seek the host asks for directly.
 * The input wait polls the inputs itself. The sense, the program's input seek and the host's seek
 * all move through SeekAndUpdate, which adds the travel to the machine position, so each later
 * step can read the current position as its starting point. A seek can fail in two ways: the move
 * itself fails, which SeekAndUpdate has already answered with a stop, or the switch is not found,
 * which each caller stops for and reports. All of them do their work only while the controller is
 * online.
 */
#include "tarvex/controller/Controller.h"

#include "ControllerState.h"

#include "tarvex/commands/CmdInputSeek.h"
#include "tarvex/commands/CmdSense.h"
#include "tarvex/commands/CmdWait.h"
#include "tarvex/config/CfgAxis.h"
#include "tarvex/config/CfgGroupSetup.h"
#include "tarvex/config/CfgGroupTooling.h"
#include "tarvex/config/CfgInterpreter.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/config/CfgSenseTool.h"
#include "tarvex/config/CfgSenseZero.h"
#include "tarvex/config/CfgTool.h"
#include "tarvex/interpreter/Interpreter.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgErrorMachine.h"
#include "tarvex/messages/MsgMachineRequests.h"
#include "tarvex/messages/MsgUpdates.h"
#include "tarvex/services/Sys.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

// Sleep between two polls, so an input change or a stop can be noticed about this much late.
constexpr int INPUT_POLL_MS = 10;
// Sensed tool offsets are kept to this step, in the setup's unit.
constexpr double SENSED_OFFSET_STEP = 0.0001;
// Used only when the wait command carries no message of its own.
constexpr const char* INPUT_WAIT_TIMED_OUT = "The current M100/M101 command has timed out.";

// Fractions of a millisecond are dropped: 0.0159 s gives 15 ms.
std::chrono::milliseconds WholeMilliseconds(double seconds)
{
    return std::chrono::milliseconds(static_cast<long long>(std::floor(seconds * 1000.0)));
}

FSysEnum::Polarity Opposite(FSysEnum::Polarity direction)
{
    return direction == FSysEnum::PolarityPositive ? FSysEnum::PolarityNegative : FSysEnum::PolarityPositive;
}
} // namespace

// ---- Shared by the seeks ----

// The distance travelled moves the machine position whether or not the seek
// found its switch: the axis did move.
bool FController::FState::SeekAndUpdate(FEnum::Axis axis, FSysEnum::Polarity direction, int inputLine,
                                        FSysEnum::SwitchState state, double extra, double distance,
                                        double feedrate, bool& found, double& travelled)
{
    // Callers pass uninitialised variables, and the travel is added to the position below even
    // after a failed move, so both need a value before the call.
    found = false;
    travelled = 0.0;
    const bool moved =
        m_self.SeekSwitch(axis, direction, inputLine, state, extra, distance, feedrate, found, travelled);
    // The travel is signed: from 4.0, a seek that travelled -1.5 leaves the axis at 2.5. Callers
    // that need a distance take its absolute value.
    FPosition position = FMachine::Instance().GetCurrMach();
    position.SetValue(axis, position.GetValue(axis) + travelled);
    m_self.UpdatePosition(position, nullptr, true, false, FMsgUpdatePosition::TriggerPositionSet);
    if (!moved)
        StopExecutingCommand();
    return moved;
}

void FController::FState::StopExecutingCommand()
{
    // The flag marks the pause as caused by the command being executed. The input wait sets it too
    // on the paths where it ends through a pause.
    m_self.PauseOrStop();
    m_bPauseFromCommand = true;
}

// ---- Input wait (108) ----

// Polls until the input has held the wanted state for the settle time. A
// stop, a pause, an unload, the time-out or a limit input end the wait
// unsatisfied.
bool FController::FState::ProcessInputWait(const FCmdInputWait& command)
{
    FMachine& machine = FMachine::Instance();
    m_self.UpdatePosition(machine.GetCurrMach(), &command, true, false,
                          FMsgUpdatePosition::TriggerPositionSet);
    if (m_iState != Online)
        return false;
    // The steady clock keeps the time-out and the settle time independent of changes to the system
    // time.
    const Clock::time_point deadline =
        Clock::now() + WholeMilliseconds(FSys::CfgInterpreter().m_dWaitInputTimeout);
    const Clock::duration settle = WholeMilliseconds(FSys::CfgMain().m_dIdleDebounceSec);
    const bool wantOn = !command.WaitForNormalState();
    // Taken before the first poll, so that an unload at any time during the wait shows up as a
    // different count.
    const unsigned int unloads = m_uUnloads;
    bool settling = false;
    Clock::time_point since;
    while (m_self.CheckControllerBeforePolling())
    {
        if (m_self.PausingOrStopping() || WaitInterrupted(unloads))
        {
            m_bPauseFromCommand = true;
            return false;
        }
        const Clock::time_point now = Clock::now();
        // Tested before the inputs are read, so an input that is still settling when the deadline
        // passes does not satisfy the wait.
        if (now > deadline)
        {
            const std::string& text = command.GetMessage();
            m_self.Pause(FMsgPause::InitiatedByInputWaitTimeout, text.empty() ? INPUT_WAIT_TIMED_OUT : text,
                         FCmdPause::DisplayHintDefault);
            m_bPauseFromCommand = true;
            return false;
        }
        // One reading serves the feed hold, the limit and the awaited input, so all three are
        // judged on the same moment.
        const FBitGroup inputs = m_self.ReadInputLines();
        const int feedHold = FSys::CfgSetup().GetFeedHoldLine(inputs);
        // A feed hold is only passed on here and does not itself end the wait; the loop goes on
        // until a pause or stop is seen at the top.
        if (feedHold >= 0)
            m_self.NotifyOfFeedHoldUplink(feedHold);
        const int limit = FSys::CfgSetup().GetLimitErrorLine(inputs);
        // Checked ahead of the awaited input, so a limit wins when both appear in the same
        // reading.
        if (limit >= 0)
        {
            m_self.Notify(FMsgErrorLimit(limit, false, m_self.SpindleMonitoringIsOn()));
            m_self.Pause(FMsgPause::InitiatedByEngine, std::string(), FCmdPause::DisplayHintDefault);
            m_bPauseFromCommand = true;
            return false;
        }
        const int line = command.GetInputLine();
        // A line number outside the group reads as off instead of being looked up.
        const bool on = line >= 0 && line < inputs.GetSize() && inputs.Get(line);
        if (on != wantOn)
            settling = false;
        else
        {
            // The settle time runs from the first matching poll, and one differing poll restarts
            // it. With a settle time of 25 ms and polls at 0, 10, 20 and 30 ms, the wait ends at
            // 30; with 0 it ends at the first match.
            if (!settling)
                since = now;
            settling = true;
            if (now - since >= settle)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(INPUT_POLL_MS));
    }
    return false;
}

// ---- Sense (141) ----

bool FController::FState::ProcessSense(const FCmdSense& command)
{
    if (m_iState != Online)
        return true;
    FMachine& machine = FMachine::Instance();
    m_self.UpdatePosition(machine.GetCurrMach(), &command, true, false,
                          FMsgUpdatePosition::TriggerPositionSet);
    const FEnum::Axis axis = command.GetAxis();
    const int inputLine = command.GetInputLine();
    bool found;
    double travelled;
    // A failed move returns at once because SeekAndUpdate has already stopped the command; only a
    // switch that was not found is stopped and reported here.
    auto seek = [&](FSysEnum::Polarity direction, FSysEnum::SwitchState state, double distance)
    {
        if (!SeekAndUpdate(axis, direction, inputLine, state, 0.0, distance, command.GetFeedrate(), found,
                           travelled))
            return false;
        if (found)
            return true;
        StopExecutingCommand();
        m_self.Notify(FMessage(FMessageId::ERR_SENSING_LIMIT));
        return false;
    };
    const double toSensor = std::abs(command.GetStopLocation() - machine.GetCurrMach().GetValue(axis));
    if (!seek(command.GetDirection(), FSysEnum::SwitchTripped, toSensor))
        return false;
    const FCfgSenseTool& sensor = FSys::CfgSenseTool();
    if (sensor.m_bSenseRetract)
    {
        // Measured after the first seek has updated the position: with the sensor found at -2.5
        // and an initial position of 0, the axis may back off up to 2.5 while looking for the
        // release.
        const double back = std::abs(machine.GetCurrMach().GetValue(axis) - sensor.m_dInitialMach);
        if (!seek(Opposite(command.GetDirection()), FSysEnum::SwitchReleased, back))
            return false;
    }
    // Without a formula the command is a plain seek: no offset is written and no state-change
    // pause follows.
    if (command.GetFormula().empty())
        return true;
    double value = 0.0;
    Interpreter().EvaluateFormula(command.GetFormula(), value);
    // Tool numbers start at 1 and the configurations at 0, so tool 1 writes CfgTool(0). The offset
    // is rounded to the step: 1.23456 becomes 1.2346. With a tool number out of range nothing is
    // stored, but the pause and the notifications still follow.
    const int tool = machine.GetCurrentTool();
    if (tool >= 1 && tool <= FCfgGroupTooling::INT_TOOLS)
        FSys::CfgTool(tool - 1).m_offGeom.SetValue(axis, std::round(value / SENSED_OFFSET_STEP) *
                                                             SENSED_OFFSET_STEP);
    PauseForStateChange(false);
    m_self.UpdatePositionUi(machine.GetCurrMach(), true, false, FMsgUpdatePosition::TriggerPositionSet);
    NotifyToolOffset();
    return true;
}

// ---- Input seek (149) ----

bool FController::FState::ProcessInputSeek(const FCmdInputSeek& command)
{
    if (m_iState != Online)
        return true;
    FMachine& machine = FMachine::Instance();
    m_self.UpdatePosition(machine.GetCurrMach(), &command, true, false,
                          FMsgUpdatePosition::TriggerPositionSet);
    const FEnum::Axis axis = command.GetAxis();
    if (axis == FEnum::AxisNone)
        return true;
    const double from = machine.GetCurrMach().GetValue(axis);
    const double to = command.GetEnd().GetValue(axis);
    // The sign goes into the direction and the length into the distance: from 3 to 1 is a negative
    // seek over 2. Equal positions give a positive seek over 0.
    const FSysEnum::Polarity direction = to >= from ? FSysEnum::PolarityPositive : FSysEnum::PolarityNegative;
    double feedrate = command.GetFeedrate();
    if (axis == FEnum::AxisA && FSys::CfgAxis(FEnum::AxisA).m_iActuator == FSysEnum::ActuatorRotary &&
        !FSys::CfgMain().m_bUseRotaryFeedrate)
    {
        // The radius is the height of the current program Z above the rotary centre: Z -0.5 with
        // the centre offset 2.0 gives 1.5. It turns the linear feedrate into a rotary one.
        const double radius =
            machine.GetCurrProg().GetValue(FEnum::AxisZ) + machine.GetRotaryCtrToProgZeroZ();
        feedrate = FSys::GetRotaryFeedrateFromLinear(feedrate, std::abs(radius));
    }
    bool found;
    double travelled;
    if (!SeekAndUpdate(axis, direction, command.GetInputLine(), command.GetSwitchState(), 0.0,
                       std::abs(to - from), feedrate, found, travelled))
        return false;
    if (!found)
    {
        // Reported, but the set goes on: the program decides what a missed
        // switch means.
        StopExecutingCommand();
        m_self.Notify(FMessage(FMessageId::ERR_SENSOR_NOT_REACHED));
        return true;
    }
    PauseForStateChange(LineBudgetSet());
    return true;
}

// ---- Host-requested input seek (43) ----

void FController::HandleSeekInputLine(const FMsgSeekInput* message)
{
    // The engine message is caught below so that the motion is ended and this mode restored after
    // a failed seek as well.
    const Mode remembered = m_pState->m_iMode;
    SetMode(Operation);
    OnStartMotion(ControllerMotion::Operation);
    try
    {
        DoSeekInputLine(message);
    }
    catch (const FMessage& error)
    {
        m_pState->ReportSubclassError(error);
    }
    OnStopMotion();
    SetMode(remembered);
}

// Seeks the switch, then backs off it by the retract offset of zero sensing.
void FController::DoSeekInputLine(const FMsgSeekInput* message)
{
    FState& state = *m_pState;
    if (state.m_iState != Online)
        return;
    const int line = message->GetInputLine();
    const FBitGroup inputs = ReadInputLines();
    // A line that is already on refuses the request before the axis moves.
    if (line >= 0 && line < inputs.GetSize() && inputs.Get(line))
    {
        state.StopExecutingCommand();
        Notify(FMessage(FMessageId::ERR_ZERO_SWITCH_TRIPPED));
        return;
    }
    const FEnum::Axis axis = message->GetAxis();
    auto seek = [&](FSysEnum::Polarity direction, FSysEnum::SwitchState switchState, double extra,
                    double distance, double& travelled)
    {
        bool found;
        if (!state.SeekAndUpdate(axis, direction, line, switchState, extra, distance, message->GetFeedrate(),
                                 found, travelled))
            return false;
        if (!found)
        {
            state.StopExecutingCommand();
            Notify(FMessage(FMessageId::ERR_SENSOR_NOT_REACHED));
        }
        return found;
    };
    double travelled;
    if (!seek(message->GetDirection(), message->GetSwitchState(), 0.0, message->GetDistanceMax(), travelled))
        return;
    const double retract = FSys::CfgSenseZero().m_dRetractOffset;
    const FSysEnum::SwitchState released = message->GetSwitchState() == FSysEnum::SwitchTripped
                                               ? FSysEnum::SwitchReleased
                                               : FSysEnum::SwitchTripped;
    double back;
    // The second seek looks for the opposite switch state. It may cover the way back plus the
    // retract offset: after a travel of -1.5 with an offset of 0.1 that is 1.6. Completion is
    // notified only when both seeks found their state.
    if (seek(message->GetDirectionRetract(), released, retract, std::abs(travelled) + retract, back))
        Notify(FMsgUpdateSeekInputComplete(axis));
}
