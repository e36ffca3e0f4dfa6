/*
 * Drives the interpreter from a worker thread and sends the resulting command sets on to the
 * geometry thread. Most requests from callers become messages to the worker, which Process handles
 * one at a time under m_mtxContinue. The run state has its own lock, m_mtxState; where both are
 * taken, m_mtxContinue comes first. Notices from the interpreter and the geometry thread come back
 * through Update, which queues sets, posts the next CONTINUE when the queue has drained, and
 * filters program errors by the kind of sequence running. Calls that interrupt a run raise
 * m_bStopRequested before they wait for m_mtxContinue.
 */
#include "tarvex/generator/CommandGenerator.h"

#include "tarvex/commands/CmdArc.h"
#include "tarvex/commands/CmdChangeConfig.h"
#include "tarvex/commands/CmdLine.h"
#include "tarvex/common/InternalCheck.h"
#include "tarvex/geometry/GeometryThread.h"
#include "tarvex/interpreter/Interpreter.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgPipeline.h"
#include "tarvex/messages/MsgRequests.h"
#include "tarvex/program/ProgramFile.h"
#include "tarvex/services/Sys.h"
#include "tarvex/utilities/SThread.h"
#include "tarvex/utilities/STracker.h"

#include <cstdio>
#include <typeinfo>

namespace
{
constexpr int FATAL_TRACE_CHANNEL = 10;
// A stop of this motion type sends no automatic stop commands.
constexpr int MOTION_TYPE_NO_STOP_COMMANDS = 5;
const char* const THREAD_NAME = "Command Generator";
const char* const INTERPRETER_NAME = "GCode";

// Guards making the interpreter.
std::mutex s_mtxInterpreter;
// Set while a generator exists.
std::atomic<bool> s_bGeneratorExists{false};

// Engine sequences that later engine versions expand; until then a request
// for one is answered with a program error.
[[noreturn]] void ThrowSequenceUnavailable()
{
    throw FMsgErrorProgram(FMessageId::ERR_PROGRAM, FMsgErrorProgram::Fatal, 0, -1,
                           "this engine sequence is not available yet");
}

// The message as the class its identifier stands for; any other class is a
// sender's fault.
template <class T>
const T& MessageAs(const FMessage& message, FSourceLocation where = FSourceLocation::current())
{
    const auto* typed = dynamic_cast<const T*>(&message);
    if (!typed)
        FailInternalCheck(where);
    return *typed;
}

// Automatic start and stop sets are checked with this; a single line or arc anywhere in the set is
// enough, and an empty set passes.
bool HoldsMotion(const FCommandSet& set)
{
    for (const FCommand* command : set)
        if (command->GetID() == FCommand::ID_LINE || command->GetID() == FCommand::ID_ARC)
            return true;
    return false;
}
} // namespace

std::atomic<FInterpreter*> FCommandGenerator::m_pInterpreter{nullptr};

FCommandGenerator::FCommandGenerator(FGeometryThread& geometry) : m_geometry(geometry)
{
    // Two generators would share one interpreter and both delete it.
    if (s_bGeneratorExists.exchange(true))
        FailInternalCheck();
    try
    {
        // The worker comes first, because a notice may need to post to it as soon as this object
        // is attached.
        m_pThread = std::make_unique<SThread>(this);
        GetInterpreter().Attach(*this);
    }
    catch (...)
    {
        // The destructor does not run when a constructor throws, so without this no later
        // generator could be made.
        s_bGeneratorExists = false;
        throw;
    }
    m_geometry.Attach(*this);
}

FCommandGenerator::~FCommandGenerator()
{
    // Raised before any lock is taken, so that a message the worker picks up from here on ends at
    // the check in Process.
    m_bClosing = true;
    m_bStopRequested = true;
    FInterpreter* interpreter = m_pInterpreter.load();
    // No more drain notices or interpreter messages reach this object once
    // detached.
    if (interpreter)
        interpreter->Detach(*this);
    m_geometry.Detach(*this);
    {
        // Waits for the message in progress; every later one sees the
        // closing flag under this lock and touches nothing, so the worker
        // never uses its own thread object while it is being destroyed.
        std::lock_guard continueLock(m_mtxContinue);
    }
    // Done without m_mtxContinue held: the worker may still be waiting for that lock in Process
    // and must get it to see the closing flag.
    m_pThread.reset();
    {
        std::lock_guard continueLock(m_mtxContinue);
        std::lock_guard stateLock(m_mtxState);
        if (interpreter)
        {
            // Commands must never call a deleted formula owner.
            if (FCmdChangeConfig::GetFormulaOwner() == interpreter)
                FCmdChangeConfig::SetFormulaOwner(nullptr);
            m_pInterpreter = nullptr;
            delete interpreter;
        }
        m_pCycle.reset();
        m_pCycleSaved.reset();
    }
    // Cleared last, so that a new generator cannot pick up the interpreter while this one is still
    // deleting it.
    s_bGeneratorExists = false;
}

// Makes the interpreter on first use. The first look takes no lock; its acquire pairs with the
// release store below, so a thread that sees the pointer also sees the finished object. The second
// look, under the lock, keeps two threads that both found null from making two.
FInterpreter& FCommandGenerator::GetInterpreter()
{
    if (FInterpreter* interpreter = m_pInterpreter.load(std::memory_order_acquire))
        return *interpreter;
    std::lock_guard lock(s_mtxInterpreter);
    FInterpreter* interpreter = m_pInterpreter.load();
    if (!interpreter)
    {
        interpreter = FInterpreterFactory::MakeInterpreter(INTERPRETER_NAME);
        // Set before the pointer is published, so whoever gets the interpreter through the quick
        // path finds the formula owner in place.
        FCmdChangeConfig::SetFormulaOwner(interpreter);
        m_pInterpreter.store(interpreter, std::memory_order_release);
    }
    return *interpreter;
}

// Without preprocessing the worker runs at -1; Stop brings it back to 0 in that case.
void FCommandGenerator::Configure()
{
    SetThreadPriority(FSys::CfgMain().m_bPreprocess ? 0 : -1);
}

void FCommandGenerator::SetThreadPriority(int priority)
{
    m_pThread->SetPriority(priority);
}

const FProgramFile& FCommandGenerator::GetLoadedProgram() const
{
    return GetInterpreter().GetLoadedProgram();
}

// Gives null before the first load and after Unload. The copy belongs to the caller, who can read
// it without holding either lock.
std::unique_ptr<FCycle> FCommandGenerator::GetCycleCopy() const
{
    // A pass changes the run state in place under the continue lock.
    std::lock_guard continueLock(m_mtxContinue);
    std::lock_guard lock(m_mtxState);
    return m_pCycle ? std::make_unique<FCycle>(*m_pCycle) : nullptr;
}

void FCommandGenerator::PostToSelf(const SMessage& message)
{
    m_pThread->PostMessage(message);
}

// Cancels what is under way, then either reloads the program already held or unloads it and leaves
// the loading to DoLoad on the worker. Reloading needs the same path, file time and preprocess
// setting as before: a program loaded with preprocessing on is loaded afresh once the setting is
// off.
void FCommandGenerator::Load(const std::string& path)
{
    CancelLoad();
    // Reload and Unload lock this mutex again further down, so it has to be one that its owning
    // thread can take repeatedly.
    std::lock_guard lock(m_mtxContinue);
    // The run starts from the machine state as it is now.
    FMachine::Instance().SetInitialState();
    bool preprocess = FSys::CfgMain().m_bPreprocess;
    const FProgramFile& loaded = GetInterpreter().GetLoadedProgram();
    if (loaded.GetLineCount() > 0)
    {
        // A file saved since it was loaded is loaded afresh.
        if (loaded.GetFileName() == path && FProgramFile::ModificationTime(path) == m_lLoadedTime &&
            preprocess == m_bLoadedPreprocessed)
        {
            Notify(FMessage(FMessageId::RELOAD));
            Reload();
            return;
        }
        STracker::CaptureLine(__LINE__, __FILE__, false);
        Notify(FMessage(FMessageId::UNLOAD));
        Unload();
    }
    // Has to follow Unload, which clears this flag; DoLoad reads it to choose between preview and
    // program mode.
    m_bLoadedPreprocessed = preprocess;
    // Covers the time until the worker reaches DoLoad. Unload has removed the run state, so
    // HasMoreToSend would otherwise report that nothing is left.
    m_bLoadPending = true;
    PostToSelf(FMsgLoadProgram(path));
}

// Waits for the pass or message in progress, then answers true for a pending load or for a run
// state that is neither stopped nor asked to stop.
bool FCommandGenerator::HasMoreToSend() const
{
    std::lock_guard lock(m_mtxContinue);
    if (m_bLoadPending)
        return true;
    std::lock_guard stateLock(m_mtxState);
    return m_pCycle && m_pCycle->m_iRunMode != FCycle::RunStopped && !m_bStopRequested;
}

void FCommandGenerator::Reload()
{
    // Asks a pass that holds the lock to end; InitializeLoad lowers the flag again once the lock
    // is ours.
    m_bStopRequested = true;
    std::lock_guard lock(m_mtxContinue);
    InitializeLoad();
    {
        std::lock_guard stateLock(m_mtxState);
        m_pCycle->m_iRunMode = m_bLoadedPreprocessed ? FCycle::RunPreview : FCycle::RunProgram;
    }
    GetInterpreter().Reload();
    // HandleMessage answers this with Continue, not with another call to this method.
    PostToSelf(FMessage(FMessageId::RELOAD));
}

// Leaves m_bStopRequested raised; the next load lowers it through ResetRunState.
void FCommandGenerator::Unload()
{
    m_bStopRequested = true;
    std::lock_guard lock(m_mtxContinue);
    {
        std::lock_guard stateLock(m_mtxState);
        m_pCycle.reset();
        m_pCycleSaved.reset();
        m_pPendingSet.reset();
    }
    GetInterpreter().Unload();
    m_bLoadedPreprocessed = false;
    m_strLoadedName.clear();
    m_lLoadedTime = 0;
}

// Keeps the run state and the loaded program. The stop flag stays up on return, and ResetRunState
// or SwapIn lowers it.
void FCommandGenerator::CancelLoad()
{
    m_bStopRequested = true;
    std::lock_guard lock(m_mtxContinue);
    GetInterpreter().CancelLoad();
}

// Only asks for the stop; DoStop on the worker saves the run state and sends the stop commands.
void FCommandGenerator::Stop(FSysEnum::MotionType type, bool flag)
{
    m_bStopRequested = true;
    if (!FSys::CfgMain().m_bPreprocess)
        SetThreadPriority(0);
    std::lock_guard lock(m_mtxContinue);
    PostToSelf(FMsgStop(type, flag));
}

// Takes ownership of the set. A null pointer becomes an empty set, which is still queued.
void FCommandGenerator::SendStopOrStartSet(FCommandSet* raw)
{
    std::unique_ptr<FCommandSet> set(raw ? raw : new FCommandSet);
    set->SetPreview(false);
    set->SetAsScan(false);
    if (HoldsMotion(*set))
    {
        // The commands are dropped but the emptied set still goes down before the error is thrown.
        // From DoStop the throw ends in Process, which reports it as fatal.
        set->DeleteAll();
        QueueDownstream(std::move(set));
        throw FMessage(FMessageId::ERR_MOTION_IN_AUTO_MACRO);
    }
    QueueDownstream(std::move(set));
}

// Runs on the caller's thread. Unlike SendStopOrStartSet it queues nothing when there is no set or
// when the set holds motion; in the second case the set is freed and the caller gets the
// exception.
void FCommandGenerator::Restart(FSysEnum::MotionType type, bool flag)
{
    std::unique_ptr<FCommandSet> set(GetInterpreter().GetStartCommands(type, flag));
    if (!set)
        return;
    set->SetPreview(false);
    set->SetAsScan(false);
    for (FCommand* command : *set)
        command->SetMotionType(type);
    if (HoldsMotion(*set))
        throw FMessage(FMessageId::ERR_MOTION_IN_AUTO_MACRO);
    QueueDownstream(std::move(set));
}

// Saves the run state so that SwapIn can bring it back. A second call before SwapIn keeps the
// older copy and cancels the load instead: if a stop arrives during a tool change, the saved state
// remains the program's and is not overwritten by the tool change's.
void FCommandGenerator::SwapOut()
{
    bool cancel = false;
    {
        // The copy must not see a pass half way through a set.
        std::lock_guard continueLock(m_mtxContinue);
        std::lock_guard lock(m_mtxState);
        if (!m_pCycleSaved && m_pCycle)
            m_pCycleSaved = std::make_unique<FCycle>(*m_pCycle);
        else if (m_pCycleSaved)
            cancel = true;
    }
    // Waits until m_mtxState is released, because CancelLoad takes m_mtxContinue and the two are
    // locked in the opposite order elsewhere.
    if (cancel)
        CancelLoad();
    GetInterpreter().SwapOut();
    m_geometry.SwapOut();
}

// With nothing saved the present run state stays. Moving the saved one out also empties its slot,
// so the next SwapOut saves again.
void FCommandGenerator::SwapIn()
{
    {
        // A pass holds on to the run state it steps.
        std::lock_guard continueLock(m_mtxContinue);
        std::lock_guard lock(m_mtxState);
        if (m_pCycleSaved)
            m_pCycle = std::move(m_pCycleSaved);
    }
    GetInterpreter().SwapIn();
    // Lowered before CONTINUE is posted, or the worker could find the resumed program still marked
    // as stopping.
    m_bStopRequested = false;
    PostToSelf(FMessage(FMessageId::CONTINUE));
}

// Runs the tool change as a sequence of its own, started on the caller's thread. Its sequence kind
// makes FilterProgramError raise errors to fatal and keeps DoStop from sending stop commands.
void FCommandGenerator::ChangeTool(int tool)
{
    CancelLoad();
    SwapOut();
    std::lock_guard lock(m_mtxContinue);
    {
        // The program's run state stays saved for SwapIn.
        std::lock_guard stateLock(m_mtxState);
        ResetRunState();
        m_pCycle->m_iSequenceKind = FCycle::SequenceToolChange;
        m_pCycle->m_iRunMode = FCycle::RunExecuteNow;
    }
    // With a 32-bit int the longest text, "M06 T-2147483648", takes 16 characters and a
    // terminator.
    char line[32];
    std::snprintf(line, sizeof line, "M06 T%d", tool);
    GetInterpreter().InterpretLines({line}, true);
    ContinueLocked();
}

// Also forgets a swapped-out program, which ResetRunState by itself leaves alone for ChangeTool's
// sake.
void FCommandGenerator::InitializeLoad()
{
    std::lock_guard lock(m_mtxState);
    m_pCycleSaved.reset();
    ResetRunState();
}

// The caller must hold m_mtxState. The new run state takes its position, offsets and tool from the
// machine as it is now, so machine changes have to come before this call.
void FCommandGenerator::ResetRunState()
{
    m_pCycle = std::make_unique<FCycle>(FMachine::Instance());
    m_pCycle->m_iTool = FMachine::Instance().GetCurrentTool();
    m_bErrorReported = m_bFatalErrorReported = m_bStopRequested = false;
    m_bSetsSent = false;
    m_pPendingSet.reset();
}

void FCommandGenerator::DoLoad(const std::string& path)
{
    std::lock_guard lock(m_mtxContinue);
    // Cleared under the lock that HasMoreToSend takes, and the run mode is set before that lock is
    // released, so no caller sees a gap between pending and running.
    m_bLoadPending = false;
    InitializeLoad();
    bool preview = m_bLoadedPreprocessed;
    {
        std::lock_guard stateLock(m_mtxState);
        m_pCycle->m_iRunMode = preview ? FCycle::RunPreview : FCycle::RunProgram;
    }
    FInterpreter& interpreter = GetInterpreter();
    try
    {
        interpreter.Load(path, preview);
    }
    catch (...)
    {
        // Nothing was loaded: a later pass must not wait for sets that
        // never come.
        SetRunMode(FCycle::RunStopped);
        throw;
    }
    const FProgramFile& loaded = interpreter.GetLoadedProgram();
    m_strLoadedName = loaded.GetFileName();
    // Recorded only after a successful load; Load compares it with the file's time to notice that
    // the file was saved since.
    m_lLoadedTime = loaded.GetFileTime();
    ContinueLocked();
}

// Stop commands belong to the program sequence alone, and having no run state counts as one. The
// kind is read after SwapOut, which copies the run state and leaves the current one in place.
void FCommandGenerator::DoStop(FSysEnum::MotionType type, bool flag)
{
    SwapOut();
    int kind;
    {
        std::lock_guard lock(m_mtxState);
        kind = m_pCycle ? m_pCycle->m_iSequenceKind : FCycle::SequenceProgram;
    }
    if (kind == FCycle::SequenceProgram && type != MOTION_TYPE_NO_STOP_COMMANDS)
        SendStopOrStartSet(GetInterpreter().GetStopCommands(type, flag));
}

void FCommandGenerator::Process(const SMessage& message)
{
    // One message at a time against the callers' passes; see the destructor.
    std::lock_guard lock(m_mtxContinue);
    if (m_bClosing)
        return;
    // The handlers run from special to general: a program error is also an FMessage and would be
    // reported as fatal if that handler came first.
    try
    {
        HandleMessage(message);
    }
    catch (const FMsgErrorProgram& error)
    {
        // A load that cannot start is a program error for the UI, not a fault.
        Notify(error);
    }
    catch (const FMessage& error)
    {
        ReportFatal("EXCEPTION ID = %d", static_cast<long>(error.GetID()));
    }
    catch (const std::bad_cast&)
    {
        ReportFatal("BAD MESSAGE", 0);
    }
    catch (...)
    {
        ReportFatal("GENERAL EXCEPTION", 0);
    }
}

// The text may hold a placeholder for the value, as in "EXCEPTION ID = %d". Details go to the
// trace only; observers just get UNKNOWN_ERROR.
void FCommandGenerator::ReportFatal(const std::string& what, long value)
{
    // The prefix comes to 48 characters with the present thread name, so a much longer name would
    // be cut off.
    char prefix[96];
    std::snprintf(prefix, sizeof prefix, "FATAL ERROR (%s [0x%08X]) -- ", THREAD_NAME,
                  static_cast<unsigned int>(m_pThread->GetThreadId()));
    STracker::Track(STracker::Literal(prefix) + what, value, true, FATAL_TRACE_CHANNEL);
    STracker::DumpInfo();
    Notify(FMessage(FMessageId::UNKNOWN_ERROR));
}

void FCommandGenerator::HandleMessage(const SMessage& message)
{
    // The reference cast throws std::bad_cast for a message of another family, which Process
    // reports as BAD MESSAGE.
    const auto& engineMessage = dynamic_cast<const FMessage&>(message);
    switch (engineMessage.GetID())
    {
    case FInterpretLineMessage::ID:
        std::fputs("\n**COMMAND GENERATOR**\n", stdout);
        std::printf("Interpret: %s\n", MessageAs<FInterpretLineMessage>(engineMessage).GetCodeLine().c_str());
        break;
    case FMsgLoadProgram::ID:
        DoLoad(MessageAs<FMsgLoadProgram>(engineMessage).GetFileName());
        break;
    case FMessageId::UNLOAD:
        Unload();
        break;
    case FMsgScan::ID:
        // The line a scan runs to is the interpreter's business.
        MessageAs<FMsgScan>(engineMessage);
        Continue();
        break;
    case FMessageId::RELOAD:
    case FMessageId::CONTINUE:
        Continue();
        break;
    case FMsgStop::ID:
    {
        const auto& stop = MessageAs<FMsgStop>(engineMessage);
        DoStop(stop.GetMotionType(), stop.OperationalError());
        break;
    }
    case FMsgSafeMove::ID:
        MessageAs<FMsgSafeMove>(engineMessage);
        // Does not return, so no break is needed; the program error goes to the observers through
        // Process.
        ThrowSequenceUnavailable();
    case FMsgSenseToolLength::ID:
        MessageAs<FMsgSenseToolLength>(engineMessage);
        ThrowSequenceUnavailable();
    case FMsgExecutePostScanOps::ID:
        MessageAs<FMsgExecutePostScanOps>(engineMessage);
        ThrowSequenceUnavailable();
    default:
        // No sender posts anything else to this thread.
        FailInternalCheck();
    }
}

// Runs on the thread of whoever notifies, so a drained queue only leads to a posted CONTINUE and
// the pass itself is left to the worker.
void FCommandGenerator::Update(const SObservable& source, const SMessage& message)
{
    const auto* engineMessage = dynamic_cast<const FMessage*>(&message);
    if (!engineMessage)
        return;
    if (engineMessage->GetID() == FMessageId::QUEUE_DRAINED)
    {
        // Only the state lock is taken, so the notice need not wait for whoever holds
        // m_mtxContinue. A tool change, in RunExecuteNow, gets no CONTINUE from here.
        int mode;
        {
            std::lock_guard lock(m_mtxState);
            mode = m_pCycle ? m_pCycle->m_iRunMode : FCycle::RunStopped;
        }
        if (mode == FCycle::RunPreview || mode == FCycle::RunProgram)
            PostToSelf(FMessage(FMessageId::CONTINUE));
        return;
    }
    if (const auto* command = dynamic_cast<const FMsgCommand*>(engineMessage))
    {
        try
        {
            m_geometry.AddCommandSet(command->GetCommandSet());
        }
        catch (const FMessage&)
        {
            // A refusal comes after the set was queued; nothing else is
            // thrown by a queue that only stores.
        }
        return;
    }
    const auto* error = dynamic_cast<const FMsgErrorProgram*>(engineMessage);
    // Errors from the geometry thread skip the filter and are passed on unchanged.
    if (error && &source != &m_geometry)
    {
        FilterProgramError(*error);
        return;
    }
    Notify(message);
}

// Decides by severity, sequence kind and run mode what observers hear. The same Error stays an
// Error in a program but reaches them as Fatal during a tool change.
void FCommandGenerator::FilterProgramError(const FMsgErrorProgram& error)
{
    int kind;
    int mode;
    {
        std::lock_guard lock(m_mtxState);
        kind = m_pCycle ? m_pCycle->m_iSequenceKind : FCycle::SequenceProgram;
        mode = m_pCycle ? m_pCycle->m_iRunMode : FCycle::RunStopped;
    }
    switch (error.GetSeverity())
    {
    case FMsgErrorProgram::Error:
        if (kind == FCycle::SequenceProgram)
        {
            m_bErrorReported = true;
            Notify(error);
        }
        else
        {
            FMsgErrorProgram raised(error);
            raised.SetSeverity(FMsgErrorProgram::Fatal);
            m_bFatalErrorReported = true;
            Notify(raised);
        }
        break;
    case FMsgErrorProgram::Fatal:
        m_bFatalErrorReported = true;
        Notify(error);
        break;
    default:
        // A preprocessed program passes lesser messages on in its preview only; one loaded without
        // preprocessing passes them in every mode.
        if (!(m_bLoadedPreprocessed && mode != FCycle::RunPreview))
            Notify(error);
        break;
    }
}
