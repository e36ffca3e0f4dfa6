#pragma once

#include "BoardMoves.h"

#include "tarvex/controller/Controller.h"
#include "tarvex/controller/ControllerInfo.h"
#include "tarvex/sim/SimProtocol.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FBoardLink;

// What a board controller tells the host about itself.
class FBoardControllerInfo : public FControllerInfo
{
public:
    std::string m_strName;
    int m_iBoardType = FSimProtocol::BoardPulsar;
    uint32_t m_uFirmware = 0;
    int m_iBufferMs = 0;
    int m_iBufferSlots = 0;
};

// The behaviour both boards share: the link made with the "SimLink" comm
// module, connecting (the board's counters become the machine position),
// homing, jogs, output and input lines, the spindle, and the execution thread
// that takes command sets, keeps the board's buffer filled, completes every
// command in order, and holds or stops the run. A board subclass says how it
// counts, how much it buffers, how it takes an override and what it keeps in
// its EEPROM.
//
// Threads: the controller thread runs the Do... hooks; the execution thread
// (started at construction, joined by the destructor) runs the program. The
// link allows one request at a time from either. m_mtxRun guards the run
// state below it; m_mtxCounters the counter zero and the last status; the
// execution thread never holds m_mtxRun while it talks to the board or calls
// into the base class.
class FBoardController : public FController
{
public:
    ~FBoardController() override;

    // ---- Pure slots the boards share ----
    int GetHardwareQueueDepth() const override;
    bool CheckSafeMoveAxis(const FPosition& from, const FPosSparse& to, int axis) override;
    int GetPostScanSleepMs() override;
    const FControllerInfo* GetControllerInfo() override;
    void OnPreInitializationComplete() override;
    void OnDeferredRequest() override;
    bool DoHome(bool programInitiated, const FMsgHome& message, bool& announce) override;
    void DoConfigure() override;
    void DoGoOnline() override;
    void DoGoOffline() override;
    void DoStart() override;
    void DoStopRun() override;
    void DoJog(FEnum::Axis axis, FSysEnum::Polarity direction, double feedrate) override;
    void DoResetHardware() override;
    void DoWriteOutputLines(const FBitAction& changes) override;
    void DoWriteSpindleSpeed(double speed) override;
    void SetSpindleMonitoring(bool on) override;
    void ProcessQueuedCommands() override;
    void OnMotionStart(ControllerMotion motion) override;
    void OnMotionStop() override;
    void DoFeedHold() override;
    FBitGroup ReadInputLines() override;
    double ReadSpindleSpeed() override;
    bool IsHardwareIdle() const override;
    void GetArcSectionParameters(const FCmdArc& arc, double& angleStep, double& closeTolerance) override;
    void DoThreadInitiate(double first, double second) override;
    void DoThreadTerminate() override;
    void DoStartThreadPass(double startAngle) override;
    FRunningTime EstimateRunningTime(const FCommand& command) override;
    void DoEndThreadPass() override;
    bool IsCommunicationError(const FMessage& error) override;
    void DoSetFeedrateOverride(double feedrateOverride) override;
    bool UsbIsHiSpeed() override;
    void DoSetUsbDataRate(bool hiSpeed) override;
    bool SeekSwitch(FEnum::Axis axis, FSysEnum::Polarity direction, int inputLine,
                    FSysEnum::SwitchState state, double extraDistance, double distance, double feedrate,
                    bool& found, double& travelled) override;

    // The board counts of the machine zero of each axis (tests and the self-test).
    std::array<int64_t, FSimProtocol::INT_AXES> GetZeroCounts() const;

protected:
    explicit FBoardController(std::string name);

    // ---- What each board decides ----
    virtual int BoardType() const = 0;
    // Whether the board may take one more motion request while it holds
    // `seconds` of motion in `requests` requests.
    virtual bool HasRoomFor(double seconds, int requests) const = 0;
    // True when an override reaches the moves already buffered.
    virtual bool OverridesAtOnce() const = 0;
    // The axis-setup request of one axis, before its sequence is given: its
    // top velocity and acceleration.
    virtual FSimRequest MakeAxisSetup(int axis) const;
    // Input lines the board reads; the others read as off.
    virtual int InputLineCount() const = 0;

    // Board counts per unit of length (or degree) of an axis.
    double CountsPerUnit(int axis) const;

    // Stops the execution thread and the controller thread; the board's
    // destructor calls it first, before its own part is gone.
    void Shutdown();

    // Talks to the board; throws as FBoardLink::Transact.
    FSimAnswer Transact(const FSimRequest& request);
    // A request that must be accepted: a refusal throws 2003.
    FSimAnswer Command(const FSimRequest& request);
    FSimStatus ReadStatus();
    // Stores the words in the board's EEPROM from `address` on.
    void WriteEeprom(int address, const std::vector<uint32_t>& words);
    // Takes the position as the machine's and reports it (701): at the end of
    // a move always, along one at most every POSITION_REPORT_MS.
    void ReportPosition(const FPosition& position, const FCommand* command, bool endOfMove);
    // The status's counters as machine coordinates.
    FPosition MachinePositionOf(const FSimStatus& status) const;
    const FBoardMoves& Moves() const { return m_moves; }
    // Requests the board's buffer holds, as it said when connecting.
    int GetBufferSlots() const { return m_iBufferSlots.load(); }

private:
    // A command handed out and not yet completed, in the order of its set.
    struct FPending
    {
        const FCommand* m_pCommand = nullptr;
        bool m_bMotion = false;
        int m_iSequence = -1; // the motion request's; -1 until sent
        double m_dSeconds = 0.0;
        // The set the command belongs to when this controller owns it (sets
        // taken outside Running); the last command done lets it go.
        std::shared_ptr<FCommandSet> m_pOwnedSet;
    };

    // Connection.
    void Connect();
    void ReadCounters(const FSimIdentity& identity);
    void ConfigureAxes();

    // Homing and jogs.
    void HomeAxis(int axis);
    int HomeSwitchInput(int axis, FSysEnum::Polarity& towardHome) const;
    int LimitInput(int axis, FSysEnum::Polarity direction) const;
    FSimStatus WaitForBoardIdle();
    void ThrowIfLimitTripped(const FSimStatus& status, int axis, FSysEnum::Polarity direction);
    FSimRequest MakeAxisMove(int code, int axis, FSysEnum::Polarity direction, double feedrate) const;

    // The execution thread.
    void ExecutionLoop();
    bool RunPass();
    bool TakeSets();
    std::shared_ptr<FCommandSet> TakeOwnedSet(Mode mode);
    void AddPending(const FCommandSet& set, const std::shared_ptr<FCommandSet>& owned);
    void FillBoard();
    void SendMotion(FPending& pending);
    bool RunFront(const FSimStatus& status);
    bool ExecuteOther(const FCommand& command);
    void CheckBoardStatus(const FSimStatus& status);
    void HoldRun();
    void StopRun();
    FSimStatus RestBoard(int code);
    void ForgetPending();
    void DropRun();
    bool RunIsStopping() const;
    void HandleRunError(const FMessage& error);
    void WakeExecution();
    int UnsentCount() const;

    std::string m_strName;
    FBoardMoves m_moves;
    FBoardLink* m_pLink = nullptr; // owned by the base as the comm companion
    FBoardControllerInfo m_info;

    mutable std::mutex m_mtxCounters; // guards the members below
    std::array<int64_t, FSimProtocol::INT_AXES> m_aiZeroCounts{};
    bool m_bCountersKnown = false;
    FSimStatus m_lastStatus;

    std::mutex m_mtxReport; // guards the member below
    std::chrono::steady_clock::time_point m_tpLastReport;

    std::mutex m_mtxRun; // guards the members below
    std::condition_variable m_cvRun;
    bool m_bQuit = false;
    bool m_bRunRequested = false;
    bool m_bHoldRequested = false;
    bool m_bStopRequested = false;
    // Counts the wake-ups and the passes that found nothing left to do, so a
    // caller can wait until the thread has taken what it was woken for.
    uint64_t m_uWakeSerial = 0;
    uint64_t m_uDrainedSerial = 0;
    // Sets the base asked the execution thread to take outside Running, one
    // per ProcessQueuedCommands: an execute-now set, a sequence during a
    // pause, the restart set of a resume.
    int m_iTakeRequests = 0;

    // Touched by the execution thread only.
    std::deque<FPending> m_dqPending;
    FPosition m_posPlanned; // where the last motion sent ends, machine coordinates
    double m_dBufferedSeconds = 0.0;

    std::atomic<int> m_iBufferedMoves{0};
    std::atomic<bool> m_bBoardIdle{true};
    std::atomic<double> m_dOverride{1.0};
    std::atomic<bool> m_bHiSpeed{false};
    std::atomic<int> m_iBufferSlots{1};

    std::thread m_thread;
};
