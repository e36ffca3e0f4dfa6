/*
 * Carries requests to the machine, such as homing, jogging, seeking an input or going online, as
 * message objects. Each constructor hands ID to FMessage and stores its arguments as given, with
 * no range check or conversion, so limits are up to the sender and the receiver. Two methods work
 * on the stored data: one looks up a homing flag by axis, the other reverses the seek direction.
 */
#include "tarvex/messages/MsgMachineRequests.h"

#include <cstddef>

FMsgHome::FMsgHome(const std::vector<bool>& homeAxis, bool fast)
    : FMessage(ID), m_abHomeAxis(homeAxis), m_bFast(fast)
{
}

// A missing flag reads as "do not home". With the flags {true, false}, axis 0 gives true, axis 1
// gives false, and axes 2 and -1 give false as out of range.
bool FMsgHome::HomeAxis(int axis) const
{
    // The host may pass fewer flags than axes; reading past them would be
    // reading memory the message does not hold.
    if (axis < 0 || static_cast<std::size_t>(axis) >= m_abHomeAxis.size())
        return false;
    return m_abHomeAxis[static_cast<std::size_t>(axis)];
}

FMsgJogStart::FMsgJogStart(FEnum::Axis axis, FSysEnum::Polarity direction, double feedrate)
    : FMessage(ID), m_iAxis(axis), m_iDirection(direction), m_dFeedrate(feedrate)
{
}

FMsgSetOutputLines::FMsgSetOutputLines(const FBitAction& outputLineChanges)
    : FMessage(ID), m_actOutputLineChanges(outputLineChanges)
{
}

FMsgGoOnline::FMsgGoOnline(bool useLastOnlineValues, const std::string& serialNumber)
    : FMessage(ID), m_bUseLastOnlineValues(useLastOnlineValues), m_strSerialNumber(serialNumber)
{
}

FMsgGoOffline::FMsgGoOffline() : FMessage(ID) {}

FMsgConfigureController::FMsgConfigureController() : FMessage(ID) {}

FMsgSetSpindleSpeed::FMsgSetSpindleSpeed(double speed) : FMessage(ID), m_dSpeed(speed) {}

FMsgImplementStall::FMsgImplementStall(bool implementStall) : FMessage(ID), m_bImplementStall(implementStall)
{
}

FMsgHeadStart::FMsgHeadStart(FSysEnum::Polarity direction) : FMessage(ID), m_iDirection(direction) {}

FMsgDownloadFirmware::FMsgDownloadFirmware(const std::string& firmwarePNE)
    : FMessage(ID), m_strFirmwarePNE(firmwarePNE)
{
}

// The two doubles stand side by side, as do the trailing int and enum, so keep feedrate before
// distanceMax: the compiler accepts them swapped.
FMsgSeekInput::FMsgSeekInput(FEnum::Axis axis, FSysEnum::Polarity direction, double feedrate,
                             double distanceMax, int inputLine, FSysEnum::SwitchState switchState)
    : FMessage(ID), m_iAxis(axis), m_iDirection(direction), m_dFeedrate(feedrate),
      m_dDistanceMax(distanceMax), m_iInputLine(inputLine), m_iSwitchState(switchState)
{
}

FSysEnum::Polarity FMsgSeekInput::GetDirectionRetract() const
{
    // Negation works only while opposite directions have opposite numeric values: 1 becomes -1 and
    // 0 stays 0. Renumbering the enumerators would break this.
    return static_cast<FSysEnum::Polarity>(-static_cast<int>(m_iDirection));
}

FMsgSetSimulation::FMsgSetSimulation(bool on) : FMessage(ID), m_bOn(on) {}

FMsgSetUsbDataRate::FMsgSetUsbDataRate(bool hiSpeed) : FMessage(ID), m_bHiSpeed(hiSpeed) {}

// Out of line, so that the type information lives in the engine library alone
// and a message made in a plug-in or a host is caught and cast as the same type.
FMsgHome::~FMsgHome() = default;
FMsgJogStart::~FMsgJogStart() = default;
FMsgSetOutputLines::~FMsgSetOutputLines() = default;
FMsgGoOnline::~FMsgGoOnline() = default;
FMsgGoOffline::~FMsgGoOffline() = default;
FMsgConfigureController::~FMsgConfigureController() = default;
FMsgSetSpindleSpeed::~FMsgSetSpindleSpeed() = default;
FMsgImplementStall::~FMsgImplementStall() = default;
FMsgHeadStart::~FMsgHeadStart() = default;
FMsgDownloadFirmware::~FMsgDownloadFirmware() = default;
FMsgSeekInput::~FMsgSeekInput() = default;
FMsgSetSimulation::~FMsgSetSimulation() = default;
FMsgSetUsbDataRate::~FMsgSetUsbDataRate() = default;
