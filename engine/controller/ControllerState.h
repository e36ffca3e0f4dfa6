#pragma once

#include "tarvex/common/BitGroup.h"
#include "tarvex/common/PosSparse.h"
#include "tarvex/common/Position.h"
#include "tarvex/controller/CommLink.h"
#include "tarvex/controller/Controller.h"
#include "tarvex/controller/Updater.h"
#include "tarvex/generator/RunningTime.h"
#include "tarvex/messages/MsgMachineRequests.h"
#include "tarvex/messages/MsgPipeline.h"
#include "tarvex/messages/MsgPreviews.h"
#include "tarvex/utilities/SEvent.h"
#include "tarvex/utilities/SThread.h"
#include "tarvex/utilities/STimer.h"

#include <array>
#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class FCmdArc;
class FCmdChangeConfig;
class FCmdInputSeek;
class FCmdLine;
class FCmdToolOffset;
class FMachine;
class FMsgPreview;
class FCmdInputWait;
class FCmdSense;
class FCmdSeekHome;
class FCmdSetZero;
class FInterpreter;

// The controller's fields, grouped under the lock that guards them. Fields
// without a lock are atomics or are touched by the controller thread only.
struct FController::FState
{
    using Lock = std::recursive_mutex;
    using Guard = std::lock_guard<std::recursive_mutex>;
    using SetList = std::list<std::unique_ptr<FCommandSet>>;

    // Connection and mode.
    std::atomic<ControllerState> m_iState{Offline};
    std::atomic<bool> m_bCommError{false};
    Lock m_mtxMode; // guards the mode pair so that a change is one step
    std::atomic<Mode> m_iMode{Idle};
    std::atomic<Mode> m_iPreviousMode{Idle};
    std::atomic<ControllerMotion> m_iMotion{ControllerMotion::None};
    std::atomic<bool> m_bJogRequested{false};
    std::atomic<bool> m_bJogActive{false};

    // The comm link (owned; set by the plug-in before connecting).
    std::unique_ptr<FCommSender> m_pCommSender;
    std::unique_ptr<FCommCompanion> m_pCommCompanion;

    // Run-control locks; the order is idle, run control, resume, pause,
    // command handling, handed-out, queue, notify.
    Lock m_mtxIdle;
    Lock m_mtxRunControl;
    Lock m_mtxResume;
    Lock m_mtxPause;
    Lock m_mtxCommandHandling;

    Lock m_mtxHandedOut; // guards m_lstHandedOut
    SetList m_lstHandedOut;

    Lock m_mtxQueue; // guards both contexts' queues and the counters below
    FContext m_ctxMain;
    std::unique_ptr<FContext> m_pCtxBackup;
    int m_iCommandsReceived = 0;
    int m_iScanToLine = -1;
    bool m_bPreviewStarted = false;
    // Executable copies of the sets the preview pass walked, queued again
    // when it reaches the program complete.
    SetList m_lstPreviewProcessed;

    mutable Lock m_mtxNotify; // guards the preview batch
    mutable std::unique_ptr<FMsgPreviewMessageList::MessageList> m_pPreviewBatch;

    // Run state shared by the UI manager's, the controller and the execution
    // threads: single flags, each atomic.
    std::atomic<bool> m_bResumeRun{true};
    std::atomic<bool> m_bRestart{true};
    std::atomic<bool> m_bPauseFromCommand{false};
    std::atomic<bool> m_bSuppressMotionStopped{false};
    std::atomic<bool> m_bThreadPassActive{false};
    std::atomic<bool> m_bCommandsReadyPosted{false};
    // The preview pass keeps no executable copies (a program check).
    std::atomic<bool> m_bPreviewOnly{false};
    // The walk holds a simulated state for preview sets; cleared by a
    // refresh and an unload, so the next walk starts from the initial state.
    std::atomic<bool> m_bPreviewStateHeld{false};
    // A scan in progress holds a simulated state across its passes.
    std::atomic<bool> m_bScanStateHeld{false};
    std::atomic<Mode> m_iModeBeforeScan{Idle};
    // Counts unloads, so that a wait started before one can see it ended.
    std::atomic<unsigned int> m_uUnloads{0};
    // Not owned: the command generator's interpreter.
    std::atomic<FInterpreter*> m_pInterpreter{nullptr};
    FSysEnum::MotionMode m_iLastMotionMode = FSysEnum::MotionModeUnset; // run-control lock
    FMsgPause m_msgPauseRequest{FMsgPause::InitiatedByEngine, std::string(),
                                FCmdPause::DisplayHintDefault}; // pause lock

    SEvent m_evProcessingCommands{SEvent::MANUAL_RESET};
    SEvent m_evPause{SEvent::MANUAL_RESET};
    SEvent m_evResume{SEvent::AUTO_RESET};
    SEvent m_evContextRestored{SEvent::AUTO_RESET};
    SEvent m_evSwappedOut{SEvent::MANUAL_RESET};
    // Reset when a pause begins, set once PauseComplete has given the
    // handed-out sets back to the queue (or an unload dropped them).
    SEvent m_evPauseComplete{SEvent::MANUAL_RESET, true};
    // The thread inside Pause while it notifies 400: an observer's SwapOut
    // there cannot wait for the pause it is part of.
    std::atomic<std::thread::id> m_idPausing{};

    // Idle processing (the idle lock guards the timer and the counters).
    std::unique_ptr<STimer> m_pIdleTimer;
    std::atomic<const STimer*> m_pIdleTimerSource{nullptr};
    std::atomic<bool> m_bIdleEnabled{true};
    std::atomic<bool> m_bStartLineEnabled{false};
    std::atomic<bool> m_bConfiguring{false};
    std::array<std::atomic<int>, INPUT_LINE_COUNT> m_aiDebounce{};
    std::atomic<int> m_iDebounceThreshold{0};

    // Flags set by the host, read by the subclass.
    std::atomic<bool> m_bImplementStall{false};
    std::atomic<bool> m_bContinueFromStall{true};
    std::atomic<bool> m_bScanAllowed{true};
    std::atomic<bool> m_bSimulation{true};

    std::unique_ptr<FUpdater> m_pUpdater; // made and deleted by Configure only

    // Positions, tool state, outputs, spindle and progress.
    mutable Lock m_mtxReport; // guards everything down to the progress records
    FPosition m_posProgramStart;
    FPosition m_posProgramLineStart;
    FPosSparse m_posMoveStart;
    FPosition m_posFeedhold;
    FPosition m_posProgramLast;
    FPosition m_posToolpath;
    FPosition m_posMoveTarget;
    FPosition m_posBoundsMinProg, m_posBoundsMaxProg, m_posBoundsMinMach, m_posBoundsMaxMach;
    double m_dToolRadiusMax = 0.0;
    double m_dRampdownDistanceMax = 0.0;
    double m_dDistanceToGo = 0.0;
    FBitGroup m_grpOutputLines{INPUT_LINE_COUNT};
    double m_dRequestedSpindleSpeed = 0.0;
    bool m_bSpindleMonitoring = false;
    std::vector<double> m_vecCuttingRes;
    std::vector<double> m_vecCuttingResActual;
    // Progress: the program estimate at 100 %, at the current override (the
    // file running time), the completed commands at the actual overrides
    // (the total time) and at 100 %, and the total time as last sent.
    FRunningTime m_rtEstimate100, m_rtFileRun, m_rtTotal, m_rtCompleted100, m_rtTotalLastSent;
    double m_dLastProgressSec = 0.0;
    double m_dConstructedSec = 0.0;

    // ---- Work on the controller thread, by area ----
    explicit FState(FController& controller) : m_self(controller) {}
    FController& m_self;

    // Dispatch (ControllerDispatch.cpp).
    void Dispatch(const FMessage& message);
    void ReportFatal(const std::string& what, long value);
    // Notifies an engine message a subclass call threw and takes the
    // controller offline when it means the link is lost.
    void ReportSubclassError(const FMessage& error);
    void HandleJog(const FMsgJogStart& message);
    void HandleEepromOrUsb(bool eeprom, bool hiSpeed);

    // Commands (ControllerCommands.cpp).
    bool ProcessStateCommand(const FCommand& command);
    void ProcessSetZero(const FCmdSetZero& command);
    void ProcessSeekHome(const FCmdSeekHome& command);
    bool ProcessChangeConfig(const FCmdChangeConfig& command);
    // Notifies; with stall handling on, then waits until the host lets the
    // run go on, it is stopped or the program is unloaded.
    void NotifyWithStall(const SMessage& message);
    // Whether a wait begun when `unloads` unloads had happened must end: the
    // run is stopping or the program was unloaded since.
    bool WaitInterrupted(unsigned int unloads) const;
    // Pauses with the state-change initiator (5) unless executing now or
    // running under a line budget, and clears the restart flag.
    void PauseForStateChange(bool budgetBlocks);
    bool LineBudgetSet();
    // FMsgUpdateToolOffset with the machine's tool offset state.
    void NotifyToolOffset();
    FInterpreter& Interpreter() const;

    // Waits, sensing and seeks (ControllerSensing.cpp).
    bool ProcessInputWait(const FCmdInputWait& command);
    bool ProcessSense(const FCmdSense& command);
    bool ProcessInputSeek(const FCmdInputSeek& command);
    // A SeekSwitch whose distance travelled moves the machine position; false
    // (after PauseOrStop) when the move failed.
    bool SeekAndUpdate(FEnum::Axis axis, FSysEnum::Polarity direction, int inputLine,
                       FSysEnum::SwitchState state, double extra, double distance, double feedrate,
                       bool& found, double& travelled);
    void StopExecutingCommand();
    // The subclass calls whose engine messages are reports (ControllerDispatch.cpp).
    bool DispatchReportedRequest(const FMessage& message);

    // Connecting (ControllerConnect.cpp).
    void HandleGoOnline(const FMsgGoOnline& message);
    void HandleInitializationComplete();
    void HandCompanionToSender();
    void HandleDownloadFirmware(const std::string& path);

    // Idle processing (ControllerIdle.cpp).
    void HandleIdleTick();
    bool IdleProcessingAllowed() const;
    void ProcessIdleInputs();
    void ResetDebounce();
    bool IdleInputProcessingRequired() const;

    // The queue (ControllerQueue.cpp).
    // Steps 3 and 4 of queueing: loaded, and the queue's back-pressure.
    void CheckLoadedAndFull(const FCommandSet& set);
    void PostCommandsReady();
    // A running time at a feedrate override.
    static FRunningTime AtOverride(const FRunningTime& time, double override);
    // 125 and the ends of the special sequences (138 to 140, 144, 145).
    static bool IsProgramComplete(unsigned int id);
    // Handing out and completion under line budgets (ControllerHandOut.cpp).
    FCommandSet* HandOut(std::unique_ptr<FCommandSet> set, int budget, int taken);
    void MergeProgramComplete(FCommandSet& returned);
    // Steps 1 to 3 of CommandComplete; whether the budget reached 0 now.
    bool RemoveCompleted(const FCommand* command, std::unique_ptr<FCommand>& removed);
    void HandleCommandsReady();
    void HandleCommandsReadyResuming();
    void HandleCommandsReadyExecuteNow();
    bool HeadIsExecuteNow();
    void DeleteExecuteNowHead();
    // Whether 202 is due now that a set left the queue; marks it sent.
    bool TakeReadyForMore(FContext& context);
    void ReturnHandedOutToQueue(FContext& context, const char* beginTrace, const char* endTrace);
    void NotifyProgramLine(const FProgramFile* file, int line);
    // A copy of the stored pause request.
    FMsgPause PauseRequest()
    {
        Guard pause(m_mtxPause);
        return m_msgPauseRequest;
    }
    FContext& ActiveQueueContext();

    // The machine the preview and scan pass simulates (controller thread,
    // under the command-handling lock). Positions are machine coordinates.
    struct FSimulated
    {
        FPosition m_posMach;
        FOffset m_offMachToProg;
        int m_iFixture = -1;
        int m_iTool = 0;
        int m_iOffsetTool = 0;
        FSysEnum::OffsetMode m_iOffsetMode = FSysEnum::OffsetNone;
        // The effective tool offset of m_iOffsetTool and m_iOffsetMode.
        FOffset m_offTool;
        double m_dSpindleSpeed = 0.0;
        double m_dFeedrate = 0.0;
        FSysEnum::MotionType m_iMotionType = FSysEnum::MotionNone;
        FBitGroup m_grpOutputLines{INPUT_LINE_COUNT};
        FRunningTime m_rtTime;
        // The last line of the main program walked; -1 before the first.
        int m_iLastMainLine = -1;

        FPosition Program() const { return m_posMach - m_offMachToProg - m_offTool; }
        FPosition ToMachine(const FPosition& program) const { return program + m_offMachToProg + m_offTool; }
    };
    FSimulated m_sim;

    // The preview and scan pass (ControllerPreview.cpp, ControllerScan.cpp).
    void HandleCommands();
    // Step 2 of the walk; false when the pass ends here.
    bool EstablishSimulatedState(const FCommandSet& head);
    void SimulateFrom(const FMachine& machine);
    // Walks one command; true at the program complete.
    bool WalkCommand(FCommand& command, const FCommandSet& set, FContext& context);
    void WalkArc(FCmdArc& arc, const FCommandSet& set);
    void WalkLine(FCmdLine& line, const FCommandSet& set);
    void WalkInputSeek(FCmdInputSeek& seek, const FCommandSet& set);
    void WalkToolOffset(const FCmdToolOffset& offset, const FCommandSet& set);
    void WalkSetZero(const FCmdSetZero& zero, const FCommandSet& set);
    // A motion type change adds the running time of its transition commands.
    void ChangeMotionType(FSysEnum::MotionType type, const FCommand& command);
    void AddRunningTime(const FCommand& command);
    // Sends a preview with its set's flag, the command's line and the file.
    void SendPreview(FMsgPreview& preview, const FCommand& command, const FCommandSet& set);
    // The program complete outside a scan: the copies are queued again.
    void PreviewComplete(FContext& context);
    // Scanning (ControllerScan.cpp). What to do with the head set.
    enum class ScanStep
    {
        Walk,
        Reached,
        Split,
    };
    // For Split, `count` receives how many commands come before the target.
    ScanStep CheckScanTarget(const FContext& context, const FCommandSet& head, int& count);
    // Whether a main-program command of a line from `target` up to (not
    // including) `past` comes after the first `skip` commands of `head`, in
    // it or in the sets queued behind it: the flow jumped past the target
    // and comes back to it.
    bool TargetComesLater(const FContext& context, const FCommandSet& head, int skip, int target, int past);
    // The first `count` commands move into a new set, which is returned; the
    // rest stays in `set`, which now begins at its first command's line.
    static std::unique_ptr<FCommandSet> SplitOff(FCommandSet& set, int count);
    void ScanReached(const FCommandSet& head);
    void ScanFailed();
    // The published results of the walk, under the report lock.
    void PublishRunningTime();

    // Last: the thread goes first when the state is destroyed.
    std::unique_ptr<SThread> m_pThread;
};

// The command as the class its identifier names; a command of another class
// is an internal error.
template <class T> const T& CommandAs(const FCommand& command)
{
    const auto* typed = dynamic_cast<const T*>(&command);
    if (!typed)
        throw FMessage(FMessageId::UNKNOWN_ERROR);
    return *typed;
}
template <class T> T& CommandAs(FCommand& command)
{
    return const_cast<T&>(CommandAs<T>(static_cast<const FCommand&>(command)));
}

// Seconds of the engine's tick count.
double ControllerNowSec();
