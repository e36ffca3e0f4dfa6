#include "GcodeInterpreter.h"

#include "GcodeEngineState.h"
#include "GcodeError.h"
#include "tarvex/commands/CmdPlaceHolder.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgErrorFileMissing.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/services/Sys.h"
#include "tarvex/utilities/STracker.h"

#include <utility>

using Lock = std::lock_guard<std::recursive_mutex>;

namespace
{
// Operator messages (MSG) go to the log the operator's screen shows.
void TrackMessage(const std::string& text, int line)
{
    std::string format = "Message at line %ld: ";
    for (char c : text)
        format += c == '%' ? std::string("%%") : std::string(1, c);
    STracker::Track(format + "\n", line, true, 0);
}
} // namespace

FGcodeInterpreter::FGcodeInterpreter()
    : m_noProgram(""), m_iLoopIterationsMax(FGcodeSettings().m_iLoopIterationsMax),
      m_iCallDepthMax(FGcodeSettings().m_iCallDepthMax)
{
    m_config.m_strName = "GCode";
    m_config.m_strDescription = "RS274/NGC G-code";
}

FGcodeInterpreter::~FGcodeInterpreter()
{
    // Sets still queued may hold change-configuration formulas, which only
    // this object can free.
    m_queSets.clear();
    m_queSaved.clear();
}

void FGcodeInterpreter::Configure()
{
    FGcodeSettings settings = GcodeEngineState::SettingsFromSys();
    settings.m_iLoopIterationsMax = m_iLoopIterationsMax;
    settings.m_iCallDepthMax = m_iCallDepthMax;
    m_runner.Configure(settings);
    m_probe.Configure(settings);
}

FCommandSet* FGcodeInterpreter::MakeSet(const FGcodeBlockResult& block)
{
    for (const FGcodeAction& action : block.m_vActions)
        if (action.m_eKind == FGcodeAction::MESSAGE)
            TrackMessage(action.m_strText, block.m_iLineNumber);
    const FProgramFile* file = block.m_pSource ? block.m_pSource->GetProgramFile() : nullptr;
    if (file == nullptr)
        file = m_upProgram.get();
    FCommandSet* set = m_commands.MakeSet(block, file);
    set->SetPreview(m_bPreview);
    return set;
}

void FGcodeInterpreter::AddCommand(const FCommand& command)
{
    const Lock lock(m_mtex);
    auto set = std::make_unique<FCommandSet>();
    // The engine wraps its commands already; anything else is wrapped here so
    // the generator finds every engine command in the same form.
    if (command.GetID() == FCommand::ID_PLACE_HOLDER)
        set->AddTail(command.Clone());
    else
        set->AddTail(new FCmdPlaceHolder(command));
    set->SetBeginLineNumber(command.GetLineNumber());
    m_queSets.push_back(std::move(set));
}

void FGcodeInterpreter::Load(const std::string& path, bool preview)
{
    const Lock lock(m_mtex);
    auto program = std::make_unique<FGcodeProgramFile>(path);
    // A FIFO, a device or a folder is never opened: to a load it is missing.
    if (!program->Open())
        throw FMsgErrorFileMissing(path);
    program->SetMainFile(true);
    m_runner.Unload();
    m_upSource.reset();
    m_upProgram = std::move(program);
    m_upSource = std::make_unique<FGcodeProgramSource>(*m_upProgram);
    m_bPreview = preview;
    m_queSets.clear();
    m_lstErrors.Clear();
    m_commands.SetState({});
    Configure();
    m_runner.Load(*m_upSource, preview);
    StartInFirstFixture();
    m_bLoading = true;
}

void FGcodeInterpreter::SetGuards(long loopIterationsMax, int callDepthMax)
{
    const Lock lock(m_mtex);
    m_iLoopIterationsMax = loopIterationsMax;
    m_iCallDepthMax = callDepthMax;
}

void FGcodeInterpreter::RunLines(const std::vector<std::string>& lines, SetQueue& sets)
{
    std::vector<FGcodeBlockResult> blocks;
    m_runner.InterpretLinesNow(lines, blocks);
    for (const FGcodeBlockResult& block : blocks)
        sets.emplace_back(MakeSet(block));
}

// RS274/NGC programs count from G54 unless they select another fixture: a
// load on a machine state that names none starts as if its first line were
// G54, so the generator and the controller follow the same offset.
void FGcodeInterpreter::StartInFirstFixture()
{
    if (GcodeEngineState::StartsWithoutFixture())
        RunLines({"G54"}, m_queSets);
}

void FGcodeInterpreter::InterpretLines(const std::list<std::string>& lines, bool first)
{
    const Lock lock(m_mtex);
    if (first && !m_upProgram)
        Configure();
    // Line by line, so that every faulty line is reported; nothing of a
    // batch with a fault is queued, since a half-run sequence could leave
    // the machine anywhere.
    SetQueue sets;
    FMsgErrorProgramList errors;
    int index = 0;
    for (const std::string& line : lines)
    {
        ++index;
        try
        {
            RunLines({line}, sets);
        }
        catch (const FMsgErrorProgram& error)
        {
            FMsgErrorProgram located(error);
            located.SetLineNumberMacro(index);
            errors.Add(located);
        }
    }
    if (errors.GetCount() == 1)
        throw FMsgErrorProgram(*errors.GetErrors().front());
    if (!errors.IsEmpty())
        throw errors;
    for (auto& set : sets)
        m_queSets.push_back(std::move(set));
}

void FGcodeInterpreter::CancelLoad()
{
    const Lock lock(m_mtex);
    m_bLoading = false;
}

void FGcodeInterpreter::RecordError(const FMsgErrorProgram& error)
{
    if (m_bPreview)
        m_lstErrors.Add(error);
    m_lstErrors.SetLastLineNumber(static_cast<int>(error.GetLineNumber()));
}

FCommandSet* FGcodeInterpreter::GetNextCommandSet()
{
    const Lock lock(m_mtex);
    if (!m_queSets.empty())
    {
        FCommandSet* set = m_queSets.front().release();
        m_queSets.pop_front();
        return set;
    }
    if (!m_bLoading)
        return nullptr;
    try
    {
        if (m_runner.IsEnded() || !m_runner.Next(m_block))
        {
            // The generator ends the run on "program done"; without it a
            // program that stops without M2 or M30 would be waited for
            // forever.
            m_bLoading = false;
            throw FMessage(FMessageId::PROGRAM_DONE);
        }
    }
    catch (const FMsgErrorProgram& error)
    {
        RecordError(error);
        throw;
    }
    return MakeSet(m_block);
}

void FGcodeInterpreter::Unload()
{
    const Lock lock(m_mtex);
    m_bLoading = false;
    m_runner.Unload();
    m_queSets.clear();
    m_queSaved.clear();
    m_bSwappedOut = false;
    m_upSource.reset();
    m_upProgram.reset();
    m_lstErrors.Clear();
}

void FGcodeInterpreter::Reload()
{
    const Lock lock(m_mtex);
    if (!m_upProgram)
        return;
    m_queSets.clear();
    m_lstErrors.Clear();
    m_commands.SetState({});
    m_upProgram->Reset();
    Configure();
    m_runner.Restart();
    StartInFirstFixture();
    m_bLoading = true;
}

const FProgramFile& FGcodeInterpreter::GetLoadedProgram() const
{
    const Lock lock(m_mtex);
    return m_upProgram ? *m_upProgram : m_noProgram;
}

void FGcodeInterpreter::SetConfig(const FInterpreterConfig& config)
{
    const Lock lock(m_mtex);
    m_config = config;
}

FInterpreterConfig FGcodeInterpreter::GetConfig() const
{
    const Lock lock(m_mtex);
    return m_config;
}

FMsgErrorProgramList FGcodeInterpreter::GetLoadErrors() const
{
    const Lock lock(m_mtex);
    return m_lstErrors;
}

void FGcodeInterpreter::SwapIn()
{
    const Lock lock(m_mtex);
    if (!m_bSwappedOut)
        return;
    // What the sequence left unread belongs to it, not to the program.
    m_queSets = std::move(m_queSaved);
    m_queSaved.clear();
    m_commands.SetState(m_stateSaved);
    m_bSwappedOut = false;
}

void FGcodeInterpreter::SwapOut()
{
    const Lock lock(m_mtex);
    if (m_bSwappedOut)
        return;
    m_queSaved = std::move(m_queSets);
    m_queSets.clear();
    m_stateSaved = m_commands.GetState();
    m_bSwappedOut = true;
}
