#pragma once

#include "tarvex/commands/CommandSet.h"
#include "tarvex/common/Enums.h"
#include "tarvex/common/PosSparse.h"
#include "tarvex/generator/Cycle.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/utilities/SObservable.h"
#include "tarvex/utilities/SObserver.h"
#include "tarvex/utilities/SProcessor.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class FCmdArc;
class FCmdChangeConfig;
class FCmdDwell;
class FCmdEnableFeedrateOverride;
class FCmdFeedrate;
class FCmdFixtureOffset;
class FCmdLocalCoord;
class FCmdMoveMode;
class FCmdPlaneSelect;
class FCmdPositionMode;
class FCmdSafeMove;
class FCmdScale;
class FCmdSetZero;
class FCmdToolChange;
class FCmdToolOffset;
class FCmdToolRadiusOffset;
class FMsgErrorProgramList;
class FCmdLine;
class FInterpreter;
class FGeometryThread;
class FProgramFile;
class SThread;

// The pipeline thread between the UI manager and the geometry thread. It asks
// the interpreter for command sets, completes every command with the modal
// state of the program (units, coordinates, offsets, feedrates, planes,
// scaling), merges short motion sets and hands the finished sets to the
// geometry thread, which may refuse more until its queue drains.
//
// Threads: Process runs on the generator's own thread; Load, Reload, Unload,
// CancelLoad, Stop, Restart, SwapIn, SwapOut and ChangeTool on the caller's
// thread; Update on the notifying thread. Every stepping pass, every message
// the own thread handles and everything that reads or replaces the run state
// (SwapIn, SwapOut, GetCycleCopy) holds the continue lock; the state lock
// guards the two run-state pointers for Update. Lock order: continue lock
// before state lock.
class FCommandGenerator : public SObserver, public SObservable, public SProcessor
{
public:
    // Largest number of commands a pending set gathers before it is sent.
    static constexpr int MAX_GANGED_COMMANDS = 100;
    // Ends closer than this make a radius arc a straight line.
    static constexpr double DBL_MIN_CHORD_LENGTH = 0.0001;

    // Observes the geometry thread and the interpreter, which it makes on
    // first use. One generator exists at a time (a second is a failed
    // internal check): it owns the one interpreter and deletes it. The
    // machine state (FMachine::Instance) must not be destroyed while it runs.
    explicit FCommandGenerator(FGeometryThread& geometry);
    FCommandGenerator(const FCommandGenerator&) = delete;
    FCommandGenerator& operator=(const FCommandGenerator&) = delete;
    ~FCommandGenerator() override;

    void Update(const SObservable& source, const SMessage& message) override;
    virtual void Configure();
    virtual const FProgramFile& GetLoadedProgram() const;
    virtual bool LoadedProgramPreprocessed() const { return m_bLoadedPreprocessed; }
    void Process(const SMessage& message) override;

    void SetThreadPriority(int priority);

    void Load(const std::string& path);
    void Reload();
    void Unload();
    void CancelLoad();
    void Stop(FSysEnum::MotionType type, bool flag);
    void Restart(FSysEnum::MotionType type, bool flag);
    void SwapOut();
    void SwapIn();
    void ChangeTool(int tool);

    // One stepping pass; the caller holds no generator lock.
    void Continue();

    // Whether the program loaded last may still hand sets to the geometry
    // thread: its load is posted or under way (neither ended nor cancelled).
    // Waits for a pass in progress.
    bool HasMoreToSend() const;

    // The "GCode" interpreter, made on first use and registered as the owner
    // of change-configuration formulas. Not to be called while a generator
    // is being destroyed.
    static FInterpreter& GetInterpreter();
    // A copy of the run state, or null before the first load.
    std::unique_ptr<FCycle> GetCycleCopy() const;

private:
    // How a pass goes on after a command's handling.
    enum class Step
    {
        Next,
        // An error ends the pass; the set is dropped.
        EndPass,
        // The program ended; the set went into the final sets.
        Finished,
    };

    // Lifecycle and messages (CommandGenerator.cpp).
    void DoLoad(const std::string& path);
    void DoStop(FSysEnum::MotionType type, bool flag);
    void InitializeLoad();
    // A new run state from the machine, with the machine's tool, and the flags
    // and the pending set of the last run cleared; the caller holds the
    // continue lock and the state lock.
    void ResetRunState();
    void HandleMessage(const SMessage& message);
    void ReportFatal(const std::string& what, long value);
    void FilterProgramError(const FMsgErrorProgram& error);
    void PostToSelf(const SMessage& message);
    void SendStopOrStartSet(FCommandSet* set);

    // The pass and the modal commands (SteppingPass.cpp).
    void ContinueLocked();
    void MarkSet(FCommandSet& set) const;
    // False when the pass ends with this set.
    bool StepSet(std::unique_ptr<FCommandSet> set);
    Step StepCommand(std::unique_ptr<FCommandSet>& set, FCommandSet::Position at, FCommandSet::Position& next,
                     FCommand* command, bool& taken);
    Step StepCompound(FCommandSet& set, FCommand& command);
    Step StepPlaceHolder(FCommandSet& set, FCommandSet::Position at, FCommandSet::Position& next);
    // The commands that change modal state or check it, one function each, in
    // the order StepModal dispatches them.
    Step StepModal(FCommandSet& set, FCommandSet::Position at, FCommandSet::Position& next,
                   FCommand* command);
    Step StepDwell(const FCommandSet& set, FCmdDwell& dwell);
    Step StepFeedrate(const FCmdFeedrate& feedrate);
    Step StepFixtureOffset(FCommandSet& set, FCommandSet::Position at, FCmdFixtureOffset& fixture);
    Step StepChangeConfig(const FCmdChangeConfig& change);
    Step StepSeekHome(const FCommandSet& set, const FCommand& command);
    Step StepLocalCoord(FCmdLocalCoord& local);
    Step StepPlaneSelect(const FCommandSet& set, const FCmdPlaneSelect& select);
    Step StepPositionMode(const FCommandSet& set, const FCmdPositionMode& mode);
    Step StepReturnPosition(FCommand& command);
    Step StepSetZero(FCommandSet& set, FCmdSetZero& zero);
    Step StepToolChange(FCommandSet& set, FCommandSet::Position at, FCommandSet::Position& next,
                        FCmdToolChange& change);
    Step StepToolOffset(const FCommandSet& set, const FCmdToolOffset& offset);
    Step StepMoveMode(const FCmdMoveMode& move);
    Step StepToolRadiusOffset(const FCommandSet& set, const FCmdToolRadiusOffset& radius);
    Step StepThreadInitiate(const FCommandSet& set, const FCommand& command);
    Step StepFeedrateOverride(FCommandSet& set, FCommandSet::Position at,
                              const FCmdEnableFeedrateOverride& enable);
    Step StepScale(const FCommandSet& set, const FCmdScale& scale);
    void CheckToolMismatch(const FCommandSet& set, const FCommand& command, FSysEnum::OffsetMode mode,
                           int selection);
    bool CheckInputLine(const FCommandSet& set, const FCommand& command, int input);
    bool CompensationActive();
    void CancelCutterComp();
    // A new program zero (a fixture, a set zero) ends an active cutter
    // compensation: cancelled, and a compensation-off command at the set's head.
    void CancelCutterCompForNewZero(FCommandSet& set);
    FMsgErrorProgram MakeError(unsigned int id, FMsgErrorProgram::Severity severity, const FCommandSet& set,
                               const FCommand* command) const;
    [[noreturn]] void ThrowError(unsigned int id, FMsgErrorProgram::Severity severity, const FCommandSet& set,
                                 const FCommand* command);
    void ReportThroughUpdate(unsigned int id, FMsgErrorProgram::Severity severity, const FCommandSet& set,
                             const FCommand* command);
    void HandleThrown(const FMessage& message, const FCommandSet* set);
    void HandleErrorList(const FMsgErrorProgramList& list);
    void AfterProgramError();
    // Hands a set to the geometry thread, which queues it even when it
    // refuses more; the refusal only makes the pass end after the set in
    // hand (see m_bRefused).
    void Send(std::unique_ptr<FCommandSet> set);
    void HandOverPending();
    // The geometry thread's AddCommandSet; false when it asked for a pause.
    // The set is the generator's own, so it is handed over rather than copied.
    bool QueueDownstream(std::unique_ptr<FCommandSet> set);

    // Motion (SteppingMotion.cpp).
    FPosSparse TransformEnd(const FPosSparse& end, const FCommand& command);
    Step StepLine(std::unique_ptr<FCommandSet>& set, FCommandSet::Position at, FCmdLine& line, bool& taken);
    void LimitMachineEnd(FCmdLine& line);
    void SetLineFeed(const FCommandSet& set, FCmdLine& line);
    void SplitFourAxisLine(FCommandSet& set, FCommandSet::Position at, FCmdLine& line);
    Step StepArc(std::unique_ptr<FCommandSet>& set, FCommandSet::Position at, FCommandSet::Position& next,
                 FCmdArc& arc, bool& taken);
    Step StepInputSeek(FCommandSet& set, FCommand& command);

    // Expansions of cycles and helixes (SteppingExpansions.cpp).
    void ApplyLocalOffsetToCannedCycle(FCmdCannedCycle& cycle);
    void ScaleCannedCycle(FCmdCannedCycle& cycle);
    std::unique_ptr<FCommandSet> GetCannedCycleCommands(const FCmdCannedCycle& cycle);
    std::unique_ptr<FCommandSet> GetHelixCommands(FCmdArc& arc);
    Step StepCannedCycle(FCommandSet& set, FCommandSet::Position at, FCommandSet::Position& next,
                         FCmdCannedCycle& cycle);
    // The safe move (SafeMove.cpp): the lines that take the axes present in
    // `target` there from `current`, both in one frame; caller owns them.
    std::unique_ptr<FCommandSet> SafeMove(const FPosition& current, const FPosSparse& target, bool rapid,
                                          double linearFeedrate, double rotaryFeedrate);
    // Whether a safe-move line that moves `axis` from `from` to `to` takes
    // that axis's actuator; the controller's answer once one is attached.
    bool CheckSafeMoveAxis(const FPosition& from, const FPosSparse& to, int axis) const;
    Step StepSafeMove(FCommandSet& set, FCommandSet::Position at, FCommandSet::Position& next,
                      const FCmdSafeMove& move);
    // Puts the expansion's commands where `at` was and deletes that command;
    // `next` becomes the first of them, so they are stepped like program
    // commands.
    void ReplaceByExpansion(FCommandSet& set, FCommandSet::Position at, FCommandSet::Position& next,
                            FCommandSet& expansion);

    // Sets (SteppingSets.cpp).
    // True when the set was taken into the pending set.
    bool GangCommands(std::unique_ptr<FCommandSet>& set);
    void PopSettings(FCommandSet& set, FCommandSet::Position at, FCommandSet::Position& next);
    void EndOfProgram(std::unique_ptr<FCommandSet> set, FCommandSet::Position at);
    void ProgramComplete(const FCommand* command);
    void SetRunMode(int mode);

    FModeSettings& Modal() { return m_pCycle->m_settings; }

    // Owned by the generator; null until first use and after destruction.
    static std::atomic<FInterpreter*> m_pInterpreter;

    std::unique_ptr<SThread> m_pThread;
    FGeometryThread& m_geometry;
    std::unique_ptr<FCycle> m_pCycle;
    std::unique_ptr<FCycle> m_pCycleSaved;
    std::atomic<bool> m_bErrorReported{false};
    std::atomic<bool> m_bFatalErrorReported{false};
    std::atomic<bool> m_bStopRequested{false};
    // Set once destruction starts; read under the continue lock.
    std::atomic<bool> m_bClosing{false};
    bool m_bSetsSent = false;
    // A load is posted to the own thread and has not started; under the
    // continue lock.
    bool m_bLoadPending = false;
    std::unique_ptr<FCommandSet> m_pPendingSet;
    std::atomic<bool> m_bLoadedPreprocessed{false};
    // The geometry thread asked for a pause in this pass: the pass finishes
    // the set in hand and ends, and 202 starts the next one. Under the
    // continue lock.
    bool m_bRefused = false;
    // Name and time of the loaded program, for telling a reload from a load.
    std::string m_strLoadedName;
    long m_lLoadedTime = 0;
    mutable std::recursive_mutex m_mtxContinue;
    mutable std::mutex m_mtxState;
};
