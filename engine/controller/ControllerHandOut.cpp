#include "tarvex/controller/Controller.h"

#include "ControllerState.h"

#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdProgramFlow.h"
#include "tarvex/commands/Command.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/utilities/STracker.h"

#include <climits>

namespace
{
constexpr int QUEUE_TRACE_CHANNEL = 14;

bool HoldsPause(const FCommandSet& set)
{
    for (const FCommand* command : set)
        if (command->GetID() == FCommand::ID_PAUSE)
            return true;
    return false;
}

void AppendEndMarker(FCommandSet& set, int line)
{
    auto* marker = new FCommand(FCommand::ID_END_OF_COMMAND);
    marker->SetLineNumber(line);
    set.AddTail(marker);
}

// How many program lines the commands of the set belong to (a line's
// commands follow one another).
int CountLines(const FCommandSet& set)
{
    int lines = 0;
    int current = INT_MIN;
    for (const FCommand* command : set)
        if (command->GetLineNumber() != current)
        {
            current = command->GetLineNumber();
            ++lines;
        }
    return lines;
}

// The head of `set` up to the end of its `lines`-th program line, moved into
// a new set with the same origin and flags.
std::unique_ptr<FCommandSet> TakeLines(FCommandSet& set, int lines)
{
    auto partial = std::make_unique<FCommandSet>();
    partial->SetProgramFile(set.GetProgramFile());
    partial->SetPreview(set.Preview());
    partial->ExecuteNow(set.ExecuteNow());
    partial->SetAsScan(set.IsScan());
    partial->SetCannedCycle(set.IsCannedCycle());
    partial->SetExecuteCount(set.GetExecuteCount());
    partial->SetBeginLineNumber(set.GetBeginLineNumber());
    int moved = 0;
    int current = INT_MIN;
    while (!set.IsEmpty())
    {
        const int line = set.GetHead()->GetLineNumber();
        if (line != current)
        {
            if (moved == lines)
                break;
            ++moved;
            current = line;
        }
        partial->AddTail(set.RemoveHead());
    }
    partial->SetLastLineNumber(current);
    return partial;
}
} // namespace

int FController::GetLineBudget() const
{
    FState::Guard queue(m_pState->m_mtxQueue);
    return m_pState->m_ctxMain.m_iLineBudget;
}

bool FController::FState::LineBudgetSet()
{
    Guard queue(m_mtxQueue);
    return m_ctxMain.m_iLineBudget > 0;
}

// ---- Handing out (arcs stay whole until arcs are broken up) ----

FCommandSet* FController::GetNextCommands()
{
    FState& state = *m_pState;
    const FProgramFile* returnedFile = nullptr;
    int returnedLine = 0;
    {
        FState::Guard resume(state.m_mtxResume);
        FState::Guard handedOut(state.m_mtxHandedOut);
        if (state.m_iMode != Running)
            return nullptr;
        int budget, taken;
        {
            FState::Guard queue(state.m_mtxQueue);
            budget = state.m_ctxMain.m_iLineBudget;
            taken = state.m_ctxMain.m_iLinesTaken;
        }
        if (budget >= 1 && taken >= budget)
            return nullptr;
        std::unique_ptr<FCommandSet> set = GetNextCommandSet();
        if (!set)
            return nullptr;
        if (budget >= 1)
        {
            FState::Guard queue(state.m_mtxQueue);
            state.m_ctxMain.m_iLinesTaken += set->GetLastLineNumber() - set->GetBeginLineNumber() + 1;
        }
        if (state.m_iMode != Idle)
            return state.HandOut(std::move(set), budget, taken);
        // Stopped or unloaded while the set was taken: it goes back.
        returnedFile = set->GetProgramFile();
        returnedLine = set->GetBeginLineNumber();
        FState::Guard queue(state.m_mtxQueue);
        state.ActiveQueueContext().m_lstSets.push_front(std::move(set));
    }
    state.NotifyProgramLine(returnedFile, returnedLine);
    return nullptr;
}

// Steps 4 to 6 of handing out, under the handed-out lock. Under a budget the
// subclass stops at an end marker, so every handed-out piece ends in one,
// except a piece holding a pause, which stops by itself.
FCommandSet* FController::FState::HandOut(std::unique_ptr<FCommandSet> set, int budget, int taken)
{
    const bool limited = budget >= 1;
    const unsigned int tail = set->IsEmpty() ? 0 : set->GetTail()->GetID();
    if (!limited)
    {
        if (tail == FCommand::ID_END_OF_COMMAND)
            delete set->RemoveTail();
    }
    else if (!set->IsEmpty() && tail != FCommand::ID_END_OF_COMMAND &&
             tail != FCommand::ID_PROGRAM_COMPLETE && !HoldsPause(*set))
        AppendEndMarker(*set, set->GetTail()->GetLineNumber());

    const int allowed = budget - taken;
    if (limited && set->GetBeginLineNumber() != set->GetLastLineNumber() && CountLines(*set) > allowed)
    {
        std::unique_ptr<FCommandSet> partial = TakeLines(*set, allowed);
        STracker::Track("pPartialSet begin: %d", partial->GetBeginLineNumber(), false, QUEUE_TRACE_CHANNEL);
        STracker::Track("pPartialSet end: %d", partial->GetLastLineNumber(), false, QUEUE_TRACE_CHANNEL);
        if (!HoldsPause(*partial))
            AppendEndMarker(*partial, partial->GetLastLineNumber());
        // The rest starts at its own first line, in the move mode the cut
        // part set.
        set->SetBeginLineNumber(set->GetHead()->GetLineNumber());
        const FCommand* first = partial->GetHead();
        if (first->GetID() == FCommand::ID_MOVE_MODE && set->GetHead()->GetID() != FCommand::ID_MOVE_MODE)
        {
            FCommand* copy = first->Clone();
            copy->SetLineNumber(set->GetHead()->GetLineNumber());
            set->AddHead(copy);
        }
        STracker::Track("pSet begin: %d", set->GetBeginLineNumber(), false, QUEUE_TRACE_CHANNEL);
        STracker::Track("pSet end: %d", set->GetLastLineNumber(), false, QUEUE_TRACE_CHANNEL);
        m_lstHandedOut.push_back(std::move(partial));
        FCommandSet* returned = m_lstHandedOut.back().get();
        m_lstHandedOut.push_back(std::move(set));
        return returned;
    }
    m_lstHandedOut.push_back(std::move(set));
    FCommandSet* returned = m_lstHandedOut.back().get();
    if (budget == 1)
        MergeProgramComplete(*returned);
    return returned;
}

// The last line of a program run one line at a time: the program complete
// that follows it is run with it, so that the run ends there.
void FController::FState::MergeProgramComplete(FCommandSet& returned)
{
    {
        Guard queue(m_mtxQueue);
        const auto& sets = m_ctxMain.m_lstSets;
        if (sets.size() != 1 || sets.front()->GetBeginLineNumber() != 0 || sets.front()->IsEmpty() ||
            sets.front()->GetHead()->GetID() != FCommand::ID_PROGRAM_COMPLETE)
            return;
    }
    std::unique_ptr<FCommandSet> end = m_self.GetNextCommandSet();
    if (!end)
        return;
    if (!returned.IsEmpty() && returned.GetTail()->GetID() == FCommand::ID_END_OF_COMMAND)
        delete returned.RemoveTail();
    while (!end->IsEmpty())
        returned.AddTail(end->RemoveHead());
}

// ---- Completion ----

// Under the handed-out lock: the oldest handed-out set loses its completed
// head; a budget counts completed lines (moves of a set of several lines, or
// a whole single-line set). Returns whether this completion used the budget
// up.
bool FController::FState::RemoveCompleted(const FCommand* command, std::unique_ptr<FCommand>& removed)
{
    if (m_lstHandedOut.empty())
        return false;
    FCommandSet& set = *m_lstHandedOut.front();
    if (!set.IsEmpty() && set.GetHead() == command)
        removed.reset(set.RemoveHead());
    const bool severalLines = set.GetBeginLineNumber() != set.GetLastLineNumber();
    const bool moveRemoved =
        removed && (removed->GetID() == FCommand::ID_LINE || removed->GetID() == FCommand::ID_ARC);
    bool usedUp = false;
    {
        Guard queue(m_mtxQueue);
        int& budget = m_ctxMain.m_iLineBudget;
        if (budget > 0)
        {
            bool lineDone = severalLines && moveRemoved;
            if (!severalLines)
            {
                // A pause leaves the end marker unexecuted.
                const bool onlyMarker = m_iMode == Pausing && set.GetCount() == 1 &&
                                        set.GetHead()->GetID() == FCommand::ID_END_OF_COMMAND;
                lineDone = set.IsEmpty() || onlyMarker;
                if (onlyMarker)
                    delete set.RemoveHead();
            }
            if (lineDone)
                usedUp = --budget == 0;
        }
    }
    const FPosition program = FMachine::Instance().GetCurrProg();
    if (set.IsEmpty())
    {
        m_lstHandedOut.pop_front();
        Guard report(m_mtxReport);
        m_posProgramLineStart = program;
    }
    else if (moveRemoved && severalLines)
    {
        set.SetBeginLineNumber(set.GetHead()->GetLineNumber());
        Guard report(m_mtxReport);
        m_posProgramLineStart = program;
    }
    return usedUp;
}

void FController::CommandComplete(const FCommand* command)
{
    FState& state = *m_pState;
    std::unique_ptr<FCommand> removed;
    bool budgetUsedUp;
    {
        FState::Guard handedOut(state.m_mtxHandedOut);
        budgetUsedUp = state.RemoveCompleted(command, removed);
    }
    // In ExecutingNow the subclass owns its sets: the command given is the one
    // completed.
    const FCommand* completed = removed ? removed.get() : (state.m_iMode == ExecutingNow ? command : nullptr);
    if (completed)
        UpdateProgress(*completed);
    const unsigned int id = completed ? completed->GetID() : 0;
    if (id == FCommand::ID_END_OF_COMMAND)
        SequenceComplete();
    else if (completed && FState::IsProgramComplete(id))
    {
        SendProgressUpdate(true);
        const auto* end = dynamic_cast<const FCmdProgramComplete*>(completed);
        ProgramComplete(id, end && end->Reset(), end && end->AutoRestart());
    }
    else if (budgetUsedUp)
        SequenceComplete();
}
