// Ganging of short motion sets, restoring saved settings and the end of a
// program.
#include "tarvex/commands/CmdCoordinates.h"
#include "tarvex/commands/CmdMachine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdProgramFlow.h"
#include "tarvex/generator/CommandGenerator.h"
#include "tarvex/interpreter/Interpreter.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/program/ProgramFile.h"
#include "tarvex/services/Sys.h"

#include <algorithm>

namespace
{
constexpr int GANG_SET_MAX_COUNT = 3;

// Two different file objects still count as one program when their file names are equal, so sets
// read through separate objects can be ganged.
bool SameProgram(const FCommandSet& a, const FCommandSet& b)
{
    const FProgramFile* fa = a.GetProgramFile();
    const FProgramFile* fb = b.GetProgramFile();
    // The usual case, one file object for every line, needs no name compared.
    if (fa == fb)
        return true;
    // Equal pointers have returned already, so at least one is set here and the comparison yields
    // false: a set with a program never matches one without.
    if (!fa || !fb)
        return fa == fb;
    return fa->GetFileName() == fb->GetFileName();
}
} // namespace

// Returns true when the set was taken over, and the caller's pointer is then empty. On false the
// caller still owns the set and must deal with it itself.
bool FCommandGenerator::GangCommands(std::unique_ptr<FCommandSet>& set)
{
    if (!m_pPendingSet)
    {
        set->SetLastLineNumber(set->GetBeginLineNumber());
        m_pPendingSet = std::move(set);
        return true;
    }
    if (set->GetCount() < GANG_SET_MAX_COUNT && SameProgram(*set, *m_pPendingSet))
    {
        // The rest of the set is dropped with it; its move joins the pending set.
        set->MoveTailTo(*m_pPendingSet);
        m_pPendingSet->SetLastLineNumber(set->GetBeginLineNumber());
        set.reset();
        // Checked after the join, so the pending set may pass the limit before it goes; at exactly
        // the limit it keeps waiting.
        if (m_pPendingSet->GetCount() > MAX_GANGED_COMMANDS)
            HandOverPending();
        return true;
    }
    // A longer set, or one of another program, may not overtake the waiting moves, so those go
    // first.
    HandOverPending();
    return false;
}

// Replaces the command at the given position with a run of commands that bring back the last saved
// settings, then makes those settings the modal ones.
void FCommandGenerator::PopSettings(FCommandSet& set, FCommandSet::Position at, FCommandSet::Position& next)
{
    FModeSettings saved;
    if (!m_pCycle->PopSettings(saved))
        ThrowError(FMessageId::ERR_NO_SAVED_SETTINGS, FMsgErrorProgram::Error, set, set.GetAt(at));
    FModeSettings& modal = Modal();
    std::vector<FCommand*> restore;
    auto* zero = new FCmdSetZero;
    zero->SetOffsetMachToProg(saved.m_offMachToProg);
    restore.push_back(zero);
    auto* local = new FCmdLocalCoord;
    local->SetOffset(saved.m_offLocal);
    restore.push_back(local);
    restore.push_back(new FCmdReturnPosition(saved.m_bReturnToInitial));
    // A saved feedrate of zero or less gets no command, and neither does an unset motion mode
    // below.
    if (saved.m_dFeedrate > 0.0)
        restore.push_back(new FCmdFeedrate(saved.m_dFeedrate));
    restore.push_back(new FCmdEnableFeedrateOverride(saved.m_bFeedrateOverride));
    restore.push_back(new FCmdSpindleSpeed(saved.m_dSpindleSpeed));
    if (saved.m_iMotionMode != FSysEnum::MotionModeUnset)
        restore.push_back(new FCmdMoveMode(saved.m_iMotionMode));
    // Compares with the settings in force until now, so it has to come before modal is overwritten
    // at the end.
    if (saved.m_iCompType != modal.m_iCompType)
        restore.push_back(new FCmdToolRadiusOffset(saved.m_iCompType, saved.m_iCompTool));
    restore.push_back(new FCmdPlaneSelect(saved.m_iPlane));
    restore.push_back(new FCmdPositionMode(saved.m_bAbsolute));
    restore.push_back(new FCmdUnits(saved.m_iUnits));
    FPosSparse centre(saved.m_posScaleCenter);
    restore.push_back(new FCmdScale({saved.m_adScale[0], saved.m_adScale[1], saved.m_adScale[2]}, centre));
    auto setup = FSys::CfgMain().GetUnitsSetup();
    // Each command goes in before the same position, which keeps them in the order of the list.
    for (FCommand* command : restore)
    {
        command->SetUnits(setup);
        command->SetLineNumber(set.GetBeginLineNumber());
        set.InsertBefore(at, command);
    }
    // The replaced command marks the insertion point, so it can go only after the loop. RemoveAt
    // hands it back and it is deleted here.
    delete set.RemoveAt(at);
    modal = saved;
    // The restoring commands are in the settings already; step past them.
    (void)next;
}

// Takes the completing command out of its set, joins what is left to the pending set and lets
// ProgramComplete send both in that order.
void FCommandGenerator::EndOfProgram(std::unique_ptr<FCommandSet> set, FCommandSet::Position at)
{
    // Owned here to the end of the method; ProgramComplete sends a clone.
    std::unique_ptr<FCommand> complete(set->RemoveAt(at));
    if (!set->IsEmpty())
    {
        if (!m_pPendingSet)
            m_pPendingSet = std::move(set);
        else
        {
            while (!set->IsEmpty())
                m_pPendingSet->AddTail(set->RemoveHead());
            m_pPendingSet->SetBeginLineNumber(
                std::min(m_pPendingSet->GetBeginLineNumber(), set->GetBeginLineNumber()));
            m_pPendingSet->SetLastLineNumber(
                std::max(m_pPendingSet->GetLastLineNumber(),
                         std::max(set->GetLastLineNumber(), set->GetBeginLineNumber())));
        }
    }
    ProgramComplete(complete.get());
}

// With a command, a clone of it ends the program. With null, a completion command is made whose id
// follows from the kind of sequence being run.
void FCommandGenerator::ProgramComplete(const FCommand* command)
{
    FModeSettings discarded;
    // A successful pop means that settings were saved and not restored. One entry is enough for
    // the warning, and the program still completes.
    if (m_pCycle->PopSettings(discarded))
    {
        FCommandSet where;
        where.SetProgramFile(&GetInterpreter().GetLoadedProgram());
        ReportThroughUpdate(FMessageId::ERR_SETTINGS_NOT_RESTORED, FMsgErrorProgram::Warning, where, nullptr);
    }
    // Waiting moves have to leave before the completing set.
    HandOverPending();
    auto final = std::make_unique<FCommandSet>();
    final->SetPreview(m_pCycle->m_iRunMode == FCycle::RunPreview);
    final->SetAsScan(false);
    if (command)
    {
        final->AddTail(command->Clone());
        final->SetBeginLineNumber(command->GetLineNumber());
        final->SetLastLineNumber(command->GetLineNumber());
        final->SetProgramFile(&GetInterpreter().GetLoadedProgram());
    }
    else
    {
        unsigned int id = FCommand::ID_PROGRAM_COMPLETE;
        switch (m_pCycle->m_iSequenceKind)
        {
        case FCycle::SequenceToolChange:
            id = FCommand::ID_END_TOOL_CHANGE;
            break;
        case FCycle::SequenceSenseTool:
            id = FCommand::ID_END_SENSE_TOOL;
            break;
        case FCycle::SequenceSenseAllTools:
            id = FCommand::ID_END_SENSE_ALL_TOOLS;
            break;
        case FCycle::SequencePostScan:
            id = FCommand::ID_END_POST_SCAN;
            break;
        default:
            break;
        }
        final->AddTail(new FCmdProgramComplete(id));
    }
    // Like the preview flag above, this reads the run mode, so both must be set before the mode
    // changes to stopped below.
    final->ExecuteNow(m_pCycle->m_iRunMode == FCycle::RunExecuteNow);
    m_bSetsSent = true;
    SetRunMode(FCycle::RunStopped);
    Send(std::move(final));
}

void FCommandGenerator::SetRunMode(int mode)
{
    std::lock_guard lock(m_mtxState);
    m_pCycle->m_iRunMode = mode;
}
