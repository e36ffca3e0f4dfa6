#pragma once

#include "tarvex/commands/CommandSet.h"
#include "tarvex/common/BitGroup.h"
#include "tarvex/common/Enums.h"
#include "tarvex/common/Offset.h"
#include "tarvex/common/PosSparse.h"
#include "tarvex/common/Position.h"
#include "tarvex/generator/RunningTime.h"
#include "tarvex/messages/MsgPipeline.h"
#include "tarvex/messages/MsgUpdatesCommand.h"
#include "tarvex/utilities/SEvent.h"
#include "tarvex/utilities/SObservable.h"
#include "tarvex/utilities/SObserver.h"
#include "tarvex/utilities/SProcessor.h"

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>

class FBitAction;
class FCmdArc;
class FCmdMoveMode;
class FCommand;
class FCommSender;
class FCommCompanion;
class FControllerInfo;
class FDigitize;
class FInterpreter;
class FMessage;
class FMsgDigitize;
class FMsgHeadStart;
class FMsgHome;
class FMsgSeekInput;
class FUpdater;
class SCommData;
class SMessage;
class SThread;
class STimer;

// The base of every controller: the last stage of the engine's pipeline. It
// owns one message thread (the controller thread), keeps the connection
// state and the mode of the machine, queues the command sets the geometry
// thread sends, hands them to the hardware-specific subclass (a plug-in) and
// reports everything that happens to its observers through `Notify`.
//
// Threads:
//  - the controller thread runs `Process`, one message at a time; every
//    `Do...` hook marked "controller thread" runs there;
//  - the UI manager's thread calls the public operations; most only post a
//    message, `Configure`, `Start`, `Stop`, `Pause`, `JogStop`, the flag
//    setters and the queue operations work at once under their locks;
//  - the geometry thread calls `AddCommandSet`;
//  - the subclass may run threads of its own (an execution or polling thread)
//    that call `GetNextCommands`, `ProcessCommand`, `CommandComplete`,
//    `PauseComplete`, `SequenceComplete` and the reporting helpers;
//  - the idle timer's thread only posts message 38.
// Locks (all re-entrant), in the order they may nest: idle, run control,
// resume, pause, command handling, handed-out, queue, notify. The queue lock
// guards both contexts' queues and the queue counters; the handed-out lock the
// handed-out list; the notify lock the preview batch. docs/threads.md keeps
// the whole picture.
class FController : public SObserver, public SObservable, public SProcessor
{
public:
    // Connection state.
    enum ControllerState : int
    {
        Offline = 0,
        Connecting = 1,
        Online = 2,
    };

    // What the controller is doing. 1 is never set by the base; a subclass may
    // use it for a mode of its own.
    enum Mode : int
    {
        Idle = 0,
        Scanning = 2,
        Running = 3,
        ExecutingNow = 4,
        Pausing = 5,
        Paused = 6,
        Resuming = 7,
        Stopping = 8,
        Operation = 9,
    };

    // The kind of motion in progress. Scoped, since Operation names a mode
    // too: FController::ControllerMotion::Operation.
    enum class ControllerMotion : int
    {
        Jog = 0,
        Run = 1,
        RunLines = 2,
        ExecuteNow = 3,
        Operation = 4,
        None = 5,
    };

    // One stream of command sets: the program's (the main context) or a run
    // swapped out while a special sequence runs (the backup context).
    class FContext
    {
    public:
        FContext() = default;
        FContext(const FContext&) = delete;
        // Copies every field and moves the sets of `other` into this context
        // (the sets this context held are deleted).
        FContext& operator=(FContext& other);
        virtual ~FContext();

        // Owned, oldest first; guarded by the controller's queue lock.
        std::list<std::unique_ptr<FCommandSet>> m_lstSets;
        // Guards the override pair of this context (the feed-override lock).
        mutable std::recursive_mutex m_mtxOverride;
        FSysEnum::MotionType m_iMotionType = static_cast<FSysEnum::MotionType>(0);
        double m_dFeedrateOverride = 1.0;
        double m_dFeedrateOverridePending = 1.0;
        // True once 202 has been sent and not yet answered by a full queue.
        bool m_bReadyForMore = false;
        int m_iCurrentLine = -1;
        // -1: no budget.
        int m_iLineBudget = -1;
        int m_iLinesTaken = 0;
        bool m_bFeedrateOverrideEnabled = true;
        bool m_bStartedOnce = false;
        bool m_bProgramLoaded = false;
        bool m_bRestart = true;
    };

    // Milliseconds between idle ticks.
    static constexpr unsigned long IDLE_TIMER_INTERVAL = 100;
    // Seconds between progress reports.
    static constexpr double PROGRESS_TIME_INTERVAL = 1.0;
    static constexpr bool m_bDebug = false;

    // Period of the idle timer when only the subclass's idle conversation
    // needs it, in milliseconds.
    static constexpr unsigned long IDLE_CONVERSATION_INTERVAL = 10000;
    // Sets queued before 202 tells the producer to send again.
    static constexpr int READY_FOR_MORE_THRESHOLD = 100;
    // Commands received, or sets queued, that make a program count as loaded.
    static constexpr int QUEUE_LIMIT = 10000;
    // Sets a preview batch holds before it is sent as one list.
    static constexpr int PREVIEW_BATCH_SIZE = 5000;
    static constexpr int INPUT_LINE_COUNT = 16;
    static constexpr int INTERLOCK_COUNT = 10;
    static constexpr int MCODE_OUTPUT_COUNT = 50;

    FController(const FController&) = delete;
    FController& operator=(const FController&) = delete;

    // ---- Virtual operations, in their fixed order ----
    ~FController() override;

    // The idle timer's ticks become message 38 in Idle and Paused (dropped
    // otherwise); anything else from another source is passed on.
    void Update(const SObservable& source, const SMessage& message) override;
    // Runs at once on the caller's thread: applies the settings.
    virtual void Configure();
    // Unless Online: clears the comm error and posts 16.
    virtual void GoOnline(bool useLastOnlineValues, const std::string& serialNumber);
    // Posts 17.
    virtual void GoOffline();
    virtual void Home(const FMsgHome& message);
    // Digitizing runs are not available yet: posts 33, which is refused.
    virtual void StartDigitizing(const FMsgDigitize& message);
    virtual void EndDigitizing();
    virtual void SeekInputLine(const FMsgSeekInput& message);
    virtual void SetOutputLines(const FBitAction& changes);
    virtual void SetSpindleSpeed(double speed);
    // Online notifies 300, Offline 305.
    virtual void SetState(ControllerState state);
    virtual ControllerState GetState() const;
    // The geometry thread's entry: queues a copy. Unless the setup
    // preprocesses, the first set that ends the program (or the 10000th
    // command or set) marks the program loaded, and a queue of 10000 sets
    // throws message 201 after the copy was queued.
    virtual void AddCommandSet(const FCommandSet& set);
    // The next set to execute, or null; the controller keeps owning it. Only
    // in Running. Under a line budget (Start with lines) a set is cut after
    // the lines the budget allows and ends in an end marker; arcs stay whole.
    virtual FCommandSet* GetNextCommands();
    // How many moves the hardware holds that it has not finished.
    virtual int GetHardwareQueueDepth() const = 0;
    // Deletes every set: queued, swapped out and handed out (the plug-in
    // drops the commands it holds of those first), and goes Idle.
    virtual void Unload(bool keepStarted);
    virtual void SwapIn();
    // In Pausing it first waits until PauseComplete has given the handed-out
    // sets back to the queue, so that they are saved with it; called from the
    // notification of 400 itself it goes on, and PauseComplete puts them into
    // the saved context.
    virtual void SwapOut();
    virtual double GetVelocityThreshMinLimit(int axis) const;
    virtual void AdjustMachineCoordinates(const FPosition& position);
    virtual void SetMachineCoordinates(const FPosition& position);
    virtual void SetToolpathPosition(const FPosition& position);
    virtual void SetProgramCoordinates(const FPosition& position);
    virtual void SetRelativeCoordinates(const FPosition& position);
    virtual void SetProgramFixtureOffset(int fixture);
    virtual void SetRelativeFixtureOffset(int fixture);
    // Whether a safe move may take actuator 1 (and its second feedrate) for
    // `axis`.
    virtual bool CheckSafeMoveAxis(const FPosition& from, const FPosSparse& to, int axis) = 0;
    virtual bool ApproximateArcAsLine(const FCmdArc& arc, bool preview);
    virtual double GetRampDownDistanceActual(double distance);
    virtual double GetRampdownDistanceMax() const;
    virtual double GetDistanceToGo() const;
    virtual double GetTimingPad() const;
    virtual bool CanHandleFeedrateOverride();
    virtual void CalculateRamping(FCommandSet::Position* position);
    virtual bool CalculateRampingIfPossible(FCommandSet::Position* position);
    // The current program position is the toolpath position.
    virtual bool IsOnToolpath() const;
    virtual std::unique_ptr<std::list<unsigned char>> GetDebugInfo();
    // Milliseconds of the sleeps inserted in post-scan operations.
    virtual int GetPostScanSleepMs() = 0;
    // Sends a one-byte block 600000 times, framed by two message boxes.
    virtual void DataXFerTest();
    // Controller thread (41); may throw an engine message.
    virtual void HandleDownloadFirmware(const std::string& path);
    virtual void HeadStart(const FMsgHeadStart& message);
    virtual void HeadStop();
    virtual bool TestHandshake();
    virtual void TestSendBytes(std::list<unsigned char>& bytes);
    // Owned by the controller.
    virtual const FControllerInfo* GetControllerInfo() = 0;
    virtual bool UsbIsHiSpeed();
    virtual void SetFirmwareUpdateTestMode(bool on);
    virtual bool GetFirmwareUpdateTestMode();
    // Controller thread (301, PreInitializationComplete): the link is ready.
    virtual void OnPreInitializationComplete() = 0;
    // Controller thread (304): work a plug-in posted to itself.
    virtual void OnDeferredRequest() = 0;
    // Controller thread (7): the single-operation frame around DoHome.
    virtual void ProcessHome(const FMsgHome& message);
    // Digitizing runs are not available yet: these three throw message 9998.
    virtual void ProcessDigitize(const FMsgDigitize* message);
    virtual void HandleStartDigitizing(const FDigitize& digitize);
    virtual void HandleContinueDigitizing();
    // Controller thread (43): the single-operation frame around DoSeekInputLine.
    virtual void HandleSeekInputLine(const FMsgSeekInput* message);
    // Whether homing ended within tolerance; `announce` when completion is to
    // be reported.
    virtual bool DoHome(bool programInitiated, const FMsgHome& message, bool& announce) = 0;
    // Executes one non-motion command; false: stop executing the current set
    // (the run is being paused or stopped). Input waits and stalls block the
    // calling thread until they end, a stop or an unload.
    virtual bool ProcessCommand(const FCommand* command);
    // One call per handed-out command, in order.
    virtual void CommandComplete(const FCommand* command);
    // The single path of every report (preview batches, comm messages).
    void Notify(const SMessage& message) const override;
    // Applies the settings to the hardware (from Configure).
    virtual void DoConfigure() = 0;
    // Controller thread (16): starts connecting; reports later through
    // PostInitializationComplete or InitializationError; a throw is failure.
    virtual void DoGoOnline() = 0;
    // Controller thread (17).
    virtual void DoGoOffline() = 0;
    // Controller thread (3): begins executing the queued sets.
    virtual void DoStart() = 0;
    // Controller thread (5).
    virtual void DoStopRun() = 0;
    // Controller thread (8): jogs until IsJogActive() turns false, then returns.
    virtual void DoJog(FEnum::Axis axis, FSysEnum::Polarity direction, double feedrate) = 0;
    // Brings the hardware back to its power-up state.
    virtual void DoResetHardware() = 0;
    // Switches the lines once the interlock checks passed.
    virtual void DoWriteOutputLines(const FBitAction& changes) = 0;
    virtual void DoSetSpindleSpeed(double speed, bool announce);
    virtual void DoWriteSpindleSpeed(double speed) = 0;
    virtual void SetSpindleMonitoring(bool on) = 0;
    // New sets arrived while Running, a resume, execute-now sets.
    virtual void ProcessQueuedCommands() = 0;
    virtual void OnMotionStart(ControllerMotion motion) = 0;
    virtual void OnMotionStop() = 0;
    // Decelerates and stops; calls PauseComplete() once stopped; returns at once.
    virtual void DoFeedHold() = 0;
    virtual FBitGroup ReadInputLines() = 0;
    virtual double ReadSpindleSpeed() = 0;
    // Input waits poll only while this is true.
    virtual bool CheckControllerBeforePolling();
    // Whether the hardware has finished every move it was given.
    virtual bool IsHardwareIdle() const = 0;
    virtual void SetFeedrateOverridePrivate(double feedrateOverride);
    virtual void GetArcSectionParameters(const FCmdArc& arc, double& angleStep, double& closeTolerance) = 0;
    // Thread-pass tracking of move-mode commands.
    virtual void UpdateMotionMode(const FCmdMoveMode& command);
    virtual void DoThreadInitiate(double first, double second) = 0;
    virtual void DoThreadTerminate() = 0;
    virtual void DoStartThreadPass(double startAngle) = 0;
    virtual FRunningTime EstimateRunningTime(const FCommand& command) = 0;
    virtual void PauseRequested();
    virtual void PauseCompletePrivate();
    // Moves until the input line reaches the state or the distance is used
    // up; false when the move was not possible. `travelled` is signed.
    virtual bool SeekSwitch(FEnum::Axis axis, FSysEnum::Polarity direction, int inputLine,
                            FSysEnum::SwitchState state, double extraDistance, double distance,
                            double feedrate, bool& found, double& travelled);
    virtual void DoEndThreadPass() = 0;
    virtual void NotifyOfFeedHoldUplink(int line);
    // Whether an error (other than the machine-side ones) means the link is lost.
    virtual bool IsCommunicationError(const FMessage& error) = 0;
    virtual void DoSetFeedrateOverride(double feedrateOverride) = 0;
    virtual bool ConverseWhenIdle();
    virtual void DoIdleConversation();
    virtual void DoUpdateEeprom() = 0;
    virtual void DoSetUsbDataRate(bool hiSpeed) = 0;
    // The commands an M-code runs when the motion type changes from `from`
    // to `to` (automatic M-code mode 2), owned by the caller; null for none.
    // The interpreter's failure is rethrown as its one program error, or as
    // program error 1201 when it carries none or several.
    virtual FCommandSet* GetTransitionCommands(FSysEnum::MotionType from, FSysEnum::MotionType to,
                                               const FCommand& command) const;

    // ---- The controller thread ----
    void Process(const SMessage& message) override;

    // ---- Public operations (UI manager) ----
    void GetInputLines();
    void GetSpindleSpeed();
    void SetSpindleMonitoringOn();
    void SetSpindleMonitoringOff();
    void UpdateEeprom();
    void SetUsbDataRate(bool hiSpeed);
    // Only when Offline.
    void DownloadFirmware(const std::string& path);
    // Refused outside Idle and Paused, and while a jog is requested.
    void JogStart(FEnum::Axis axis, FSysEnum::Polarity direction, double feedrate);
    void JogStop();
    void Start(int lines);
    // Walks the queue without motion up to `line` of the main program and
    // reports the machine state a run would have there (FMsgUpdateScanComplete);
    // a line without commands of its own scans to the next one that has them.
    void Scan(int line);
    void Stop(FMsgPause::PauseInitiatedBy initiatedBy, const std::string& text);
    void Pause(FMsgPause::PauseInitiatedBy initiatedBy, const std::string& text, FCmdPause::DisplayHint hint);
    void ImplementStall(bool on);
    void ContinueFromStall(bool on);
    void SetSimulation(bool on);
    void PrepareForPostScanOps();
    void ResumeIdleStartLineProcessing();
    bool IsExecuting() const;
    const FDigitize* GetDigitize() const;
    FBitGroup GetOutputLines() const;
    // The UI manager swapped the command generator back in (after 21).
    void ContextRestored();
    bool PausingOrStopping() const;
    // Stop for execute-now and single operations, else pause.
    void PauseOrStop();
    // False when the change is refused.
    bool SetMode(Mode mode);
    Mode GetMode() const;
    Mode GetPreviousMode() const;
    ControllerMotion GetMotion() const;
    bool GetCommError() const;

    // ---- Queue (command sets) ----
    int GetQueueSize() const;
    int GetHandedOutCount() const;
    // The head of the main queue, owned by the caller; 202 when it drained.
    std::unique_ptr<FCommandSet> GetNextCommandSet();
    bool ReceivedEnoughToStart(const FCommandSet& set);
    void PauseComplete();
    void SequenceComplete();
    void ProgramComplete(unsigned int id, bool reset, bool autoRestart);
    void ProgramLoaded();
    void EndThreadPass();
    bool HasBackupContext() const;
    // The line budget of the main context; -1 for none.
    int GetLineBudget() const;
    // A host-requested input seek with its retract (in an operation frame).
    void DoSeekInputLine(const FMsgSeekInput* message);
    // The interpreter that applies configuration changes and evaluates
    // sensing formulas; not owned (the command generator owns it). Without
    // one those commands are an internal error.
    void SetInterpreter(FInterpreter* interpreter);
    // With preprocessing: walks the queued sets again as preview sets, from
    // the machine's initial state; without, announces the program loaded.
    void RefreshPreview();
    // A walk that only previews keeps no executable copies of the sets it
    // walks (a program check never runs what it previews).
    void SetPreviewOnly(bool on);

    // ---- Output lines and spindle ----
    // Throws FMsgErrorInterlock or message 2021 when the change is forbidden.
    void DoSetOutputLines(const FBitAction& changes);
    // -9999 and numbers not in the table do nothing.
    void ExecuteMcode(int mcode);
    bool OutputLinesAreConsistentWithMcode(int mcode) const;
    static bool OutputLinesAreConsistentWithMcode(int mcode, const FBitGroup& lines);
    void SetOutputLinesAfterOperationalError();
    bool SpindleMonitoringIsOn() const;
    double GetRequestedSpindleSpeed() const;

    // ---- Positions and coordinates ----
    void UpdatePosition(const FPosition& position, const FCommand* command, bool endOfMove, bool rapid,
                        FMsgUpdatePosition::Trigger trigger);
    void UpdatePosition(const FPosition& position);
    void UpdatePositionUi(const FPosition& position, bool endOfMove, bool rapid,
                          FMsgUpdatePosition::Trigger trigger);
    FPosition GetCurrentMachinePosition() const;
    FPosition GetProgramStartPosition() const;
    FPosition GetProgramLineStartPosition() const;
    FPosSparse GetMoveStartPosition();
    FPosition GetFeedholdPosition() const;
    FPosition GetProgramLastPosition() const;
    // An arc's begin and end, or a line's or an input seek's end, from
    // program to machine coordinates with the walk's simulated offsets; the
    // ends become whole positions. `endIsMachine` says the end is in machine
    // coordinates already (it is then only filled in). Other commands stay.
    void ConvertToMachine(FCommand& command, bool endIsMachine);
    // Widen the program bounds by a position's present axes, the program
    // bounds by a box and the machine bounds by a box, axis by axis.
    void UpdateProgramBoundsProg(const FPosSparse& position);
    void UpdateProgramBoundsProg(const FPosition& min, const FPosition& max);
    void UpdateProgramBoundsMach(const FPosition& min, const FPosition& max);
    void GetProgramBounds(FPosition& minProgram, FPosition& maxProgram, FPosition& minMachine,
                          FPosition& maxMachine) const;
    double GetToolRadiusMax() const;
    void SetCurrentTool(int tool);
    int GetCurrentTool() const;
    void SetToolOffset(int offsetTool, FSysEnum::OffsetMode mode);
    int GetToolOffset(FSysEnum::OffsetMode& mode) const;
    FOffset GetEffectiveToolOffset() const;
    int GetScanToLine() const;
    int GetCurrentProgramLineNumber() const;
    static void SetMachineState(const FPosition& machine, const FOffset& offsetMachToProg,
                                const FOffset& offsetMachToRel, int programFixture, int relativeFixture,
                                bool machineZeroSet, int tool, int toolOffset,
                                FSysEnum::OffsetMode offsetMode, const int* axisDirections);

    // ---- Progress ----
    void UpdateProgress(const FCommand& command);
    // Forced, or more than PROGRESS_TIME_INTERVAL since the last report.
    void SendProgressUpdate(bool force);

    // ---- Feedrate override ----
    double GetFeedrateOverride() const;
    double GetFeedrateOverridePending() const;
    // Pending = current in the main context.
    void RestoreFeedrateOverride();

    // ---- Debounced inputs ----
    // Line i is on once its counter has reached the debounce threshold.
    FBitGroup GetInputStatusDebounced() const;
    int GetDebounceThreshold() const;

protected:
    // Creates the controller thread and takes the Offline state.
    FController();

    // ---- Base services for plug-ins ----
    void CommandProcessing(const FCommand* command);
    void CommandProcessed();
    void PreInitializationComplete();
    void PostInitializationComplete();
    void InitializationError();
    void ProcessingCommands();
    // Takes the controller offline (posted) and throws FMessage(id).
    [[noreturn]] void HandleCommError(unsigned int id);
    void HandleCommErrorBasic();
    bool IsCommError(const FMessage& error);
    // Writes a block to the hardware; a failing link becomes message 1900.
    void SendData(const SCommData& block);
    // The plug-in's link; the companion is handed to the sender at 301.
    void SetCommLink(std::unique_ptr<FCommSender> sender, std::unique_ptr<FCommCompanion> companion);
    FCommSender* GetCommSender() const;
    // Posts a message to the controller thread (304 for OnDeferredRequest).
    void PostMessage(const SMessage& message);
    void OnStartMotion(ControllerMotion motion);
    void OnStopMotion();
    bool IsJogActive() const;
    bool IsPauseFromCommand() const;
    void SetPauseFromCommand(bool on);
    bool GetImplementStall() const;
    bool GetContinueFromStall() const;
    bool GetSimulation() const;
    const FMsgPause& GetPauseRequest() const;
    // The target of the move in progress, kept by the subclass.
    void SetMoveTarget(const FPosition& target);
    void SetMoveStartPosition(const FPosSparse& position);
    void SetFeedholdPosition(const FPosition& position);
    void SetDistanceToGo(double distance);
    void SetRampdownDistanceMax(double distance);
    SEvent& GetPauseEvent();
    SEvent& GetResumeEvent();
    SEvent& GetProcessingCommandsEvent();
    SEvent& GetContextRestoredEvent();
    bool IsThreadPassActive() const;
    uint32_t GetControllerThreadId() const;
    // The axis's m_dCuttingRes as of the last Configure.
    double GetCuttingResolution(int axis) const;

    // Whether Configure made an idle timer.
    bool HasIdleTimer() const;
    // Stops the idle timer, the viewport updater and the controller thread;
    // a plug-in calls it first in its destructor, so that no message reaches
    // it half destroyed. The base destructor calls it too.
    void StopThread();
    // Saves the machine state when Online, lets the subclass disconnect and
    // takes the Offline state (305); on the controller thread.
    void HandleGoOffline();
    // A 100 ms timer when a start input or an idle interlock needs watching,
    // else a 10 s one when the subclass converses when idle, else none.
    void CreateIdleTimer();

private:
    struct FState;
    std::unique_ptr<FState> m_pState;
};
