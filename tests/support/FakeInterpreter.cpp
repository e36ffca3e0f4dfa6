/*
 * Stands in for a real interpreter by handing out command sets from a queue and logging the calls
 * made to it. Sets enter through Queue, directly or by way of AddCommand and InterpretLines, and
 * leave through GetNextCommandSet, which turns to the set maker once the queue is empty. Formulas
 * are plain doubles on the heap, passed around as void pointers. One recursive mutex guards the
 * queue, the log, the variables and the program file, so a locked method can call Record or a
 * test's callback that calls back in.
 */
#include "tarvex_test/FakeInterpreter.h"

#include "tarvex/commands/CmdProgramFlow.h"
#include "tarvex/commands/CmdWait.h"
#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex_test/CommandTrace.h"

#include <cstdlib>

namespace
{
// A program file of plain lines; Load indexes it to the end so that its lines
// are counted.
class FPlainProgramFile : public FProgramFile
{
public:
    explicit FPlainProgramFile(const std::string& fileName) : FProgramFile(fileName) {}
    FPlainProgramFile(const FPlainProgramFile& other) : FProgramFile(other) {}

    FPlainProgramFile* Clone() const override { return new FPlainProgramFile(*this); }
    bool GetNextLine(std::string& line, int& number) override
    {
        return GetNextLinePrivate(line, number, true);
    }
    FProgramFile* MakeIncludedFile(const std::string& path) const override
    {
        return new FPlainProgramFile(path);
    }

protected:
    void OnReset() override {}
};

// Returns a file object even when the path is empty or cannot be opened, so Reload and
// GetLoadedProgram need no null check.
std::unique_ptr<FProgramFile> OpenProgram(const std::string& path)
{
    auto file = std::make_unique<FPlainProgramFile>(path);
    if (!path.empty() && file->Open())
    {
        // The lines themselves are dropped; reading runs only for its effect on the file object,
        // which is then reset for its next reader.
        std::string line;
        int number = 0;
        while (file->GetNextLine(line, number))
        {
        }
        file->Reset();
    }
    return file;
}

FCommandSet* CopyOf(const std::unique_ptr<FCommandSet>& set)
{
    return set ? new FCommandSet(*set) : nullptr;
}

class FFakeInterpreterFactory : public FInterpreterFactory
{
public:
    FFakeInterpreterFactory() : FInterpreterFactory("GCode") {}
    FInterpreter* CreateInterpreter() override { return new FFakeInterpreter; }
};

// Registered as the binary loads, as a plug-in's factory is.
FFakeInterpreterFactory s_factory;
} // namespace

std::atomic<int> FFakeInterpreter::s_iLive{0};

FFakeInterpreter::FFakeInterpreter() : m_pProgram(OpenProgram(""))
{
    ++s_iLive;
}

FFakeInterpreter::~FFakeInterpreter()
{
    --s_iLive;
}

void FFakeInterpreter::Queue(FCommandSet* set)
{
    std::lock_guard lock(m_mtx);
    m_lstSets.emplace_back(set);
}

void FFakeInterpreter::MakeSetsWith(FSetMaker maker)
{
    std::lock_guard lock(m_mtx);
    m_fnMaker = std::move(maker);
}

void FFakeInterpreter::ChangeLoadOffsetsWith(FLoadChange change)
{
    std::lock_guard lock(m_mtx);
    m_fnLoadChange = std::move(change);
}

void FFakeInterpreter::SetStartCommands(const FCommandSet* set)
{
    std::lock_guard lock(m_mtx);
    m_pStartSet.reset(set ? new FCommandSet(*set) : nullptr);
}

void FFakeInterpreter::SetStopCommands(const FCommandSet* set)
{
    std::lock_guard lock(m_mtx);
    m_pStopSet.reset(set ? new FCommandSet(*set) : nullptr);
}

std::vector<std::string> FFakeInterpreter::Calls() const
{
    std::lock_guard lock(m_mtx);
    return m_lstCalls;
}

// Takes the lock again when a caller such as Load already holds it, which would deadlock with a
// plain mutex.
void FFakeInterpreter::Record(const std::string& call)
{
    std::lock_guard lock(m_mtx);
    m_lstCalls.push_back(call);
}

// Queues a clone in a set of its own, so the caller keeps its command.
void FFakeInterpreter::AddCommand(const FCommand& command)
{
    auto* set = new FCommandSet;
    set->AddTail(command.Clone());
    Record("AddCommand " + CommandTrace::CommandIdText(command.GetID()));
    Queue(set);
}

void FFakeInterpreter::Load(const std::string& path, bool preview)
{
    std::lock_guard lock(m_mtx);
    // References given out by GetLoadedProgram stay valid because the old file is moved here, not
    // deleted. The queued sets stay too, unlike in Unload.
    m_lstRetired.push_back(std::move(m_pProgram));
    m_pProgram = OpenProgram(path);
    Record("Load " + path + (preview ? " preview" : ""));
}

// The lines "G0 X1" and "G1 X2" queue three sets: two pauses and the program end. An empty list
// still queues the end. The first flag changes only the recorded text.
void FFakeInterpreter::InterpretLines(const std::list<std::string>& lines, bool first)
{
    // Each line becomes a pause that shows it; the batch reads as a small
    // program of its own, so it ends as one.
    std::string call = first ? "InterpretLines first" : "InterpretLines";
    for (const std::string& line : lines)
    {
        call += " \"" + line + "\"";
        auto* set = new FCommandSet;
        set->AddTail(new FCmdPause(line));
        Queue(set);
    }
    auto* end = new FCommandSet;
    end->AddTail(new FCmdProgramComplete);
    Queue(end);
    Record(call);
}

// Sets put aside by a swap are kept, and so is the program file.
void FFakeInterpreter::CancelLoad()
{
    // Loading ends: nothing more is handed out.
    std::lock_guard lock(m_mtx);
    m_lstSets.clear();
    m_fnMaker = nullptr;
    Record("CancelLoad");
}

// The caller owns the returned set. The maker runs with the lock held, so it must not wait for
// another thread that needs this object.
FCommandSet* FFakeInterpreter::GetNextCommandSet()
{
    std::lock_guard lock(m_mtx);
    if (!m_lstSets.empty())
    {
        // Ownership is released before the pop, which would otherwise destroy the set being
        // returned.
        FCommandSet* set = m_lstSets.front().release();
        m_lstSets.pop_front();
        return set;
    }
    return m_fnMaker ? m_fnMaker() : nullptr;
}

void FFakeInterpreter::Unload()
{
    std::lock_guard lock(m_mtx);
    m_lstSets.clear();
    m_fnMaker = nullptr;
    m_lstRetired.push_back(std::move(m_pProgram));
    m_pProgram = OpenProgram("");
    Record("Unload");
}

void FFakeInterpreter::Reload()
{
    std::lock_guard lock(m_mtx);
    m_pProgram->Reset();
    Record("Reload");
}

// The reference outlives the lock: a replaced file is retired and lives as long as the
// interpreter.
const FProgramFile& FFakeInterpreter::GetLoadedProgram() const
{
    std::lock_guard lock(m_mtx);
    return *m_pProgram;
}

void FFakeInterpreter::SetConfig(const FInterpreterConfig& config)
{
    std::lock_guard lock(m_mtx);
    m_config = config;
}

FInterpreterConfig FFakeInterpreter::GetConfig() const
{
    std::lock_guard lock(m_mtx);
    return m_config;
}

// Each call gives the caller a fresh copy, so the prepared set can be asked for repeatedly. The
// type and flag only reach the log.
FCommandSet* FFakeInterpreter::GetStartCommands(FSysEnum::MotionType type, bool flag)
{
    std::lock_guard lock(m_mtx);
    Record("GetStartCommands " + std::to_string(type) + (flag ? " flag" : ""));
    return CopyOf(m_pStartSet);
}

FCommandSet* FFakeInterpreter::GetStopCommands(FSysEnum::MotionType type, bool flag)
{
    std::lock_guard lock(m_mtx);
    Record("GetStopCommands " + std::to_string(type) + (flag ? " flag" : ""));
    return CopyOf(m_pStopSet);
}

FCommandSet* FFakeInterpreter::ExpandMcode(int mcode)
{
    // No M-code stands for commands in this language.
    Record("ExpandMcode " + std::to_string(mcode));
    return nullptr;
}

bool FFakeInterpreter::ContainsToolChange(const std::string& line) const
{
    return line.find("M06") != std::string::npos;
}

// Makes the same exchange as SwapOut, so one undoes the other. The set maker is not exchanged and
// still serves whichever queue is empty.
void FFakeInterpreter::SwapIn()
{
    std::lock_guard lock(m_mtx);
    std::swap(m_lstSets, m_lstSwapped);
    Record("SwapIn");
}

void FFakeInterpreter::SwapOut()
{
    std::lock_guard lock(m_mtx);
    std::swap(m_lstSets, m_lstSwapped);
    Record("SwapOut");
}

void FFakeInterpreter::ApplyConfigChange(void* formula)
{
    std::lock_guard lock(m_mtx);
    m_dApplied = *static_cast<double*>(formula);
    Record("ApplyConfigChange");
}

// Returns false and leaves the offsets alone when no change function is set.
bool FFakeInterpreter::ApplyConfigChangeToLoad(void* formula, const FCycle& where, FLoadOffsets& offsets)
{
    std::lock_guard lock(m_mtx);
    Record("ApplyConfigChangeToLoad");
    return m_fnLoadChange && m_fnLoadChange(*static_cast<double*>(formula), where, offsets);
}

// Evaluates before allocating, so a text that throws leaks nothing. The result must go back
// through DeleteFormula, which knows its real type.
void* FFakeInterpreter::MakeFormula(const std::string& text)
{
    double value = 0.0;
    EvaluateFormula(text, value);
    return new double(value);
}

// A variable wins over a number of the same spelling.
void FFakeInterpreter::EvaluateFormula(const std::string& expression, double& value)
{
    if (GetVariable(expression, value))
        return;
    char* end = nullptr;
    // "1.5" is read to its end, while "1.5mm" stops at the first m and throws. Empty text also
    // stops at its end, hence the separate check for it.
    value = std::strtod(expression.c_str(), &end);
    // An expression that is neither a number nor a variable.
    if (expression.empty() || *end != '\0')
        throw FMessage(FMessageId::UNKNOWN_ERROR);
}

// Leaves value untouched when the name is unknown.
bool FFakeInterpreter::GetVariable(const std::string& name, double& value) const
{
    std::lock_guard lock(m_mtx);
    const auto found = m_mapVariables.find(name);
    if (found == m_mapVariables.end())
        return false;
    value = found->second;
    return true;
}

void FFakeInterpreter::SetVariable(const std::string& name, double value)
{
    std::lock_guard lock(m_mtx);
    m_mapVariables[name] = value;
}

void* FFakeInterpreter::CopyFormula(void* formula)
{
    return new double(*static_cast<double*>(formula));
}

void FFakeInterpreter::DeleteFormula(void* formula)
{
    delete static_cast<double*>(formula);
}

// Searching backwards from position 0 tests only the start of the line, so "G01 X2" counts as
// motion.
bool FFakeInterpreter::HasMotion(const std::string& line) const
{
    return line.rfind("G0", 0) == 0 || line.rfind("G1", 0) == 0;
}

bool FFakeInterpreter::RequiresMachineCoordinates(const std::string& line) const
{
    return line.find("G53") != std::string::npos;
}
