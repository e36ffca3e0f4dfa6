#pragma once

#include "SimMove.h"
#include "SimWorld.h"

#include "tarvex/sim/SimMachine.h"

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <vector>

// The board and the machine it drives, advanced one millisecond at a time.
// Not thread-safe: FSimMachine holds its lock around every call.
class FSimBoard
{
public:
    using FCounts = FSimWorld::FCounts;
    using FWords = std::vector<uint32_t>;

    void Configure(const FSimSettings& settings);

    // Request words in, answer messages out; a message may be split across calls.
    std::vector<FWords> Receive(const FWords& words);
    FWords Answer(const FSimRequest& request);

    // One millisecond of virtual time.
    void Tick();
    // Work that runs without the host: buffered motion, a seek, a ramp to a
    // hold or a stop, a spindle ramp. At `max` the clock runs only then.
    bool HasWork() const;
    bool IsJogging() const { return m_jog.m_bActive && !m_jog.m_bSeek; }
    int GetState() const;

    void AddEvent(const FSimEvent& event) { m_events.push_back({event, false}); }
    void Reset(const std::string& why);
    void StartHold();
    bool IsLinkUp() const { return m_bLinkUp; }
    void SetLinkUp(bool up, const std::string& why);
    FSimWorld& GetWorld() { return m_world; }
    const FSimWorld& GetWorld() const { return m_world; }
    // Whole steps: the board moves the axes in steps of its resolution.
    double GetPosition(int axis) const { return m_world.ToUnits(axis, std::round(m_adPosition[axis])); }
    uint32_t GetInputs() const { return m_uInputs; }
    uint32_t GetOutputs() const { return m_uOutputs; }
    int GetBoardType() const { return m_iBoardType; }
    uint32_t GetTimeMs() const { return m_uTimeMs; }
    uint32_t GetBoardMs() const { return m_uBoardMs; }
    const std::vector<FSimLogEntry>& GetLog() const { return m_log; }
    void ClearLog() { m_log.clear(); }
    void LogEvent(const std::string& text);
    // Re-reads the inputs (after a change from outside) and logs what changed.
    void UpdateInputs();

private:
    struct SEventState
    {
        FSimEvent m_event;
        bool m_bFired;
    };
    // A jog or a seek: one axis, its speed ramp and where it must stop.
    struct SJog
    {
        bool m_bActive = false;
        bool m_bSeek = false;
        bool m_bStopping = false;
        bool m_bFound = false;
        FSimRequest m_request;
        double m_dSpeed = 0.0;
        double m_dTravelled = 0.0; // counts, unsigned
        double m_dStopAt = 0.0;    // travel at which the seek ends after finding
        FCounts m_adStart{};
        uint32_t m_uStartMs = 0;
    };

    // Requests (SimBoardRequests.cpp).
    FSimAnswer Handle(const FSimRequest& request);
    FSimAnswer Enqueue(const FSimRequest& request);
    FSimAnswer StartJog(const FSimRequest& request);
    static FSimAnswer Refuse(int refusal);
    void Stop();
    FSimStatus MakeStatus() const;
    FSimIdentity MakeIdentity();
    int FreeSlots() const;
    int32_t FreeMs() const;
    double BufferedSeconds() const;
    FCounts QueueEnd() const;
    double QueueExit() const;
    bool ValidMotion(const FSimRequest& request) const;

    // Motion (SimBoard.cpp).
    void TickMotion();
    void TickMoves();
    void StartNextMove();
    void FinishMove(const std::string& text);
    void TickHoldFactor();
    void EndStop();
    void TickJog();
    void EndJog(const std::string& text);
    void CheckFollowingError(const FCounts& before);
    void FireTimeEvents();
    void FirePositionEvents(const FCounts& before);
    void FireLineEvents(int line);
    void Fire(const FSimEvent& event);
    void Log(FSimLogEntry entry) { m_log.push_back(std::move(entry)); }
    std::array<int32_t, FSimProtocol::INT_AXES> Counters(const FCounts& counts) const;
    FCounts Steps() const;

    FSimWorld m_world;
    int m_iBoardType = FSimProtocol::BoardPulsar;
    int32_t m_iBufferMs = 0;
    FWords m_auPending; // words of a message not yet whole

    FCounts m_adPosition{}; // true position, counts from machine zero
    FCounts m_adOffset{};   // counter zero, counts from machine zero
    std::deque<std::unique_ptr<FSimMove>> m_buffer;
    std::unique_ptr<FSimMove> m_pMove; // the move running
    uint32_t m_uMoveStartMs = 0;
    double m_dLastExit = 0.0; // speed at which the last move ended

    // Feed hold and stop: a factor on the path speed that ramps to 0 and back.
    bool m_bHolding = false;
    bool m_bStopping = false;
    double m_dHoldFactor = 1.0;
    double m_dHoldRate = 1000.0; // factor per second
    double m_dOverride = 1.0;

    SJog m_jog;
    std::array<float, FSimProtocol::INT_AXES> m_afVelocityMax{};
    std::array<int32_t, FSimProtocol::INT_AXES> m_aiErrorLimit{};
    int32_t m_iFollowingError = 0;
    int m_iFault = FSimProtocol::FaultNone;

    uint32_t m_uInputs = 0;
    uint32_t m_uOutputs = 0;
    std::map<int32_t, uint32_t> m_eeprom;
    uint32_t m_uEepromWrites = 0;
    bool m_bHiSpeed = false;
    bool m_bWasReset = true;
    bool m_bLinkUp = true;
    int m_iLastSequence = -1;
    int m_iLastLine = FSimProtocol::INT_NO_LINE;
    bool m_bSeekFound = false;
    int32_t m_iSeekPosition = 0;

    uint32_t m_uTimeMs = 0;
    uint32_t m_uBoardMs = 0;
    std::vector<SEventState> m_events;
    std::vector<FSimLogEntry> m_log;
};
