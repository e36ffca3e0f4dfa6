#pragma once

#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"

// Errors the machine itself raises while the controller and its plug-in drive
// it: limit switches, the spindle during threading, feed hold and safety
// interlocks. They are thrown or notified as they are, outside the error
// family, and hosts tell them apart by their message identifier.

// A limit switch was tripped (message 2000).
class FMsgErrorLimit : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::ERR_LIMIT;

    FMsgErrorLimit(int lineTripped, bool beforeMotion, bool spindleMonitoringOn)
        : FMessage(ID), m_iLineTripped(lineTripped), m_bBeforeMotion(beforeMotion),
          m_bSpindleMonitoringOn(spindleMonitoringOn)
    {
    }
    FMsgErrorLimit(const FMsgErrorLimit&) = default;
    FMsgErrorLimit& operator=(const FMsgErrorLimit&) = default;
    ~FMsgErrorLimit() override;

    FMsgErrorLimit* Clone() const override { return new FMsgErrorLimit(*this); }

    // The input line of the switch.
    int GetLineTripped() const { return m_iLineTripped; }
    // True when the switch was found tripped before the move began.
    bool IsBeforeMotion() const { return m_bBeforeMotion; }
    bool IsSpindleMonitoringOn() const { return m_bSpindleMonitoringOn; }

private:
    int m_iLineTripped;
    bool m_bBeforeMotion;
    bool m_bSpindleMonitoringOn;
};

// The spindle speed does not allow the threading move to be cut (message 2007).
class FMsgErrorThreadRpm : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::ERR_THREAD_RPM;

    // What is wrong with the speed.
    enum Problem : int
    {
        // Too slow, or stopped, to time the pass by the spindle.
        TooSlow = 0,
        // So fast that the feed along the thread would exceed what the axis can do.
        TooFast = 1,
        // The speed changed beyond what one pass can follow.
        Unsteady = 2,
    };

    // rpm is in revolutions per minute.
    FMsgErrorThreadRpm(double rpm, Problem problem) : FMessage(ID), m_dRpm(rpm), m_eProblem(problem) {}
    FMsgErrorThreadRpm(const FMsgErrorThreadRpm&) = default;
    FMsgErrorThreadRpm& operator=(const FMsgErrorThreadRpm&) = default;
    ~FMsgErrorThreadRpm() override;

    FMsgErrorThreadRpm* Clone() const override { return new FMsgErrorThreadRpm(*this); }

    double GetRpm() const { return m_dRpm; }
    Problem GetProblem() const { return m_eProblem; }

private:
    double m_dRpm;
    Problem m_eProblem;
};

// A feed-hold input was tripped before motion began (message 2012).
class FMsgErrorFeedHold : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::ERR_FEED_HOLD;

    explicit FMsgErrorFeedHold(int lineTripped) : FMessage(ID), m_iLineTripped(lineTripped) {}
    FMsgErrorFeedHold(const FMsgErrorFeedHold&) = default;
    FMsgErrorFeedHold& operator=(const FMsgErrorFeedHold&) = default;
    ~FMsgErrorFeedHold() override;

    FMsgErrorFeedHold* Clone() const override { return new FMsgErrorFeedHold(*this); }

    // The input line of the feed-hold switch.
    int GetLineTripped() const { return m_iLineTripped; }

private:
    int m_iLineTripped;
};

// Switching the output lines would break a safety interlock (message 2014).
class FMsgErrorInterlock : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::ERR_INTERLOCK;

    explicit FMsgErrorInterlock(int interlock) : FMessage(ID), m_iInterlock(interlock) {}
    FMsgErrorInterlock(const FMsgErrorInterlock&) = default;
    FMsgErrorInterlock& operator=(const FMsgErrorInterlock&) = default;
    ~FMsgErrorInterlock() override;

    FMsgErrorInterlock* Clone() const override { return new FMsgErrorInterlock(*this); }

    // The index (0 to 9) of the interlock setting that forbids the change.
    int GetInterlock() const { return m_iInterlock; }

private:
    int m_iInterlock;
};
