#pragma once

#include "tarvex/common/BitAction.h"
#include "tarvex/common/Enums.h"
#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"

#include <string>
#include <vector>

// The requests about the machine itself that the API posts to the UI manager
// and the UI manager hands to the controller: homing, jogging, output lines,
// going online and offline, the spindle, the head, firmware, input seeks and
// the controller's modes.

// Home the axes whose flag is set (message 7), fast or at the normal homing
// feedrate.
class FMsgHome : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::HOME;

    // homeAxis[i] asks for axis i (FEnum::Axis) to be homed; the array may
    // cover fewer than four axes.
    FMsgHome(const std::vector<bool>& homeAxis, bool fast);
    FMsgHome(const FMsgHome&) = default;
    FMsgHome& operator=(const FMsgHome&) = default;
    ~FMsgHome() override;

    FMsgHome* Clone() const override { return new FMsgHome(*this); }

    // An axis the array does not cover is not homed.
    bool HomeAxis(int axis) const;
    bool IsFast() const { return m_bFast; }

private:
    std::vector<bool> m_abHomeAxis;
    bool m_bFast;
};

// Start jogging one axis in one direction (message 8); the feedrate is in the
// axis's unit per minute.
class FMsgJogStart : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::JOG_START;

    FMsgJogStart(FEnum::Axis axis, FSysEnum::Polarity direction, double feedrate);
    FMsgJogStart(const FMsgJogStart&) = default;
    FMsgJogStart& operator=(const FMsgJogStart&) = default;
    ~FMsgJogStart() override;

    FMsgJogStart* Clone() const override { return new FMsgJogStart(*this); }

    FEnum::Axis GetAxis() const { return m_iAxis; }
    void SetAxis(FEnum::Axis axis) { m_iAxis = axis; }

    FSysEnum::Polarity GetDirection() const { return m_iDirection; }
    void SetDirection(FSysEnum::Polarity direction) { m_iDirection = direction; }

    double GetFeedrate() const { return m_dFeedrate; }
    void SetFeedrate(double feedrate) { m_dFeedrate = feedrate; }

private:
    FEnum::Axis m_iAxis;
    FSysEnum::Polarity m_iDirection;
    double m_dFeedrate;
};

// Switch output lines on or off (message 10); lines the action leaves
// unchanged keep their state.
class FMsgSetOutputLines : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::SET_OUTPUT_LINES;

    explicit FMsgSetOutputLines(const FBitAction& outputLineChanges);
    FMsgSetOutputLines(const FMsgSetOutputLines&) = default;
    FMsgSetOutputLines& operator=(const FMsgSetOutputLines&) = default;
    ~FMsgSetOutputLines() override;

    FMsgSetOutputLines* Clone() const override { return new FMsgSetOutputLines(*this); }

    const FBitAction& GetOutputLineChanges() const { return m_actOutputLineChanges; }
    void SetOutputLineChanges(const FBitAction& changes) { m_actOutputLineChanges = changes; }

private:
    FBitAction m_actOutputLineChanges;
};

// Connect to the hardware (message 16). With useLastOnlineValues the machine
// state saved when it last went offline comes back; the serial number names
// the board.
class FMsgGoOnline : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::GO_ONLINE;

    FMsgGoOnline(bool useLastOnlineValues, const std::string& serialNumber);
    FMsgGoOnline(const FMsgGoOnline&) = default;
    FMsgGoOnline& operator=(const FMsgGoOnline&) = default;
    ~FMsgGoOnline() override;

    FMsgGoOnline* Clone() const override { return new FMsgGoOnline(*this); }

    bool UseLastOnlineValues() const { return m_bUseLastOnlineValues; }
    const std::string& GetSerialNumber() const { return m_strSerialNumber; }

private:
    bool m_bUseLastOnlineValues;
    std::string m_strSerialNumber;
};

// Disconnect from the hardware (message 17); the controller also posts it to
// itself when the connection is lost.
class FMsgGoOffline : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::GO_OFFLINE;

    FMsgGoOffline();
    FMsgGoOffline(const FMsgGoOffline&) = default;
    FMsgGoOffline& operator=(const FMsgGoOffline&) = default;
    ~FMsgGoOffline() override;

    FMsgGoOffline* Clone() const override { return new FMsgGoOffline(*this); }
};

// Configure the controller (message 18). The engine itself never sends it; it
// is there for hosts and plug-ins that configure a controller on their own.
class FMsgConfigureController : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::CONFIGURE_CONTROLLER;

    FMsgConfigureController();
    FMsgConfigureController(const FMsgConfigureController&) = default;
    FMsgConfigureController& operator=(const FMsgConfigureController&) = default;
    ~FMsgConfigureController() override;

    FMsgConfigureController* Clone() const override { return new FMsgConfigureController(*this); }
};

// Run the spindle at a speed (message 34), in revolutions per minute.
class FMsgSetSpindleSpeed : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::SET_SPINDLE_SPEED;

    explicit FMsgSetSpindleSpeed(double speed);
    FMsgSetSpindleSpeed(const FMsgSetSpindleSpeed&) = default;
    FMsgSetSpindleSpeed& operator=(const FMsgSetSpindleSpeed&) = default;
    ~FMsgSetSpindleSpeed() override;

    FMsgSetSpindleSpeed* Clone() const override { return new FMsgSetSpindleSpeed(*this); }

    double GetSpeed() const { return m_dSpeed; }
    void SetSpeed(double speed) { m_dSpeed = speed; }

private:
    double m_dSpeed;
};

// Turn stall handling on or off (message 35).
class FMsgImplementStall : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::IMPLEMENT_STALL;

    explicit FMsgImplementStall(bool implementStall);
    FMsgImplementStall(const FMsgImplementStall&) = default;
    FMsgImplementStall& operator=(const FMsgImplementStall&) = default;
    ~FMsgImplementStall() override;

    FMsgImplementStall* Clone() const override { return new FMsgImplementStall(*this); }

    bool ImplementStall() const { return m_bImplementStall; }
    void ImplementStall(bool implementStall) { m_bImplementStall = implementStall; }

private:
    bool m_bImplementStall;
};

// Start moving the head up or down (message 39).
class FMsgHeadStart : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::HEAD_START;

    explicit FMsgHeadStart(FSysEnum::Polarity direction);
    FMsgHeadStart(const FMsgHeadStart&) = default;
    FMsgHeadStart& operator=(const FMsgHeadStart&) = default;
    ~FMsgHeadStart() override;

    FMsgHeadStart* Clone() const override { return new FMsgHeadStart(*this); }

    FSysEnum::Polarity GetDirection() const { return m_iDirection; }

private:
    FSysEnum::Polarity m_iDirection;
};

// Download firmware to the board (message 41); the path and name of the
// firmware file.
class FMsgDownloadFirmware : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::DOWNLOAD_FIRMWARE;

    explicit FMsgDownloadFirmware(const std::string& firmwarePNE);
    FMsgDownloadFirmware(const FMsgDownloadFirmware&) = default;
    FMsgDownloadFirmware& operator=(const FMsgDownloadFirmware&) = default;
    ~FMsgDownloadFirmware() override;

    FMsgDownloadFirmware* Clone() const override { return new FMsgDownloadFirmware(*this); }

    const std::string& GetFirmwarePNE() const { return m_strFirmwarePNE; }

private:
    std::string m_strFirmwarePNE;
};

// Move one axis until an input line reaches a switch state (message 43), at
// most the given distance, then back off the switch in the opposite
// direction.
class FMsgSeekInput : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::SEEK_INPUT;

    FMsgSeekInput(FEnum::Axis axis, FSysEnum::Polarity direction, double feedrate, double distanceMax,
                  int inputLine, FSysEnum::SwitchState switchState);
    FMsgSeekInput(const FMsgSeekInput&) = default;
    FMsgSeekInput& operator=(const FMsgSeekInput&) = default;
    ~FMsgSeekInput() override;

    FMsgSeekInput* Clone() const override { return new FMsgSeekInput(*this); }

    FEnum::Axis GetAxis() const { return m_iAxis; }
    FSysEnum::Polarity GetDirection() const { return m_iDirection; }
    // The direction of the move back off the switch: the seek's, negated.
    FSysEnum::Polarity GetDirectionRetract() const;
    double GetFeedrate() const { return m_dFeedrate; }
    double GetDistanceMax() const { return m_dDistanceMax; }
    int GetInputLine() const { return m_iInputLine; }
    FSysEnum::SwitchState GetSwitchState() const { return m_iSwitchState; }

private:
    FEnum::Axis m_iAxis;
    FSysEnum::Polarity m_iDirection;
    double m_dFeedrate;
    double m_dDistanceMax;
    int m_iInputLine;
    FSysEnum::SwitchState m_iSwitchState;
};

// Turn simulation on or off (message 44): the controller runs without the
// hardware.
class FMsgSetSimulation : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::SET_SIMULATION;

    explicit FMsgSetSimulation(bool on);
    FMsgSetSimulation(const FMsgSetSimulation&) = default;
    FMsgSetSimulation& operator=(const FMsgSetSimulation&) = default;
    ~FMsgSetSimulation() override;

    FMsgSetSimulation* Clone() const override { return new FMsgSetSimulation(*this); }

    bool On() const { return m_bOn; }
    void On(bool on) { m_bOn = on; }

private:
    bool m_bOn;
};

// Choose the data rate of the USB link to the board (message 46).
class FMsgSetUsbDataRate : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::SET_USB_DATA_RATE;

    explicit FMsgSetUsbDataRate(bool hiSpeed);
    FMsgSetUsbDataRate(const FMsgSetUsbDataRate&) = default;
    FMsgSetUsbDataRate& operator=(const FMsgSetUsbDataRate&) = default;
    ~FMsgSetUsbDataRate() override;

    FMsgSetUsbDataRate* Clone() const override { return new FMsgSetUsbDataRate(*this); }

    bool IsHiSpeed() const { return m_bHiSpeed; }

private:
    bool m_bHiSpeed;
};
