// The interpreter's answers about single lines, its automatic M-codes and its
// formulas.
#include "GcodeEngineState.h"
#include "GcodeError.h"
#include "GcodeInterpreter.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/services/Sys.h"

#include <cstdlib>
#include <memory>

using Lock = std::lock_guard<std::recursive_mutex>;

namespace
{
// CollectMcode turns a negative number into a null command set, so callers need no test of their
// own for this value.
constexpr int MCODE_NONE = -9999;

// The M-code of an automatic M-code setting, MCODE_NONE for none. Mode 1
// runs the start and stop M-codes, mode 2 those of feed and non-feed motion.
int StartMcode(FSysEnum::MotionType type)
{
    const FCfgMain& main = FSys::CfgMain();
    if (main.m_iAutoMcodeExecMode == 1)
        return main.m_iMcodeNumberStart;
    if (main.m_iAutoMcodeExecMode == 2)
        return type == FSysEnum::MotionFeed ? main.m_iMcodeNumberFeedrate : main.m_iMcodeNumberNonFeedrate;
    return MCODE_NONE;
}

int StopMcode(FSysEnum::MotionType type)
{
    const FCfgMain& main = FSys::CfgMain();
    if (main.m_iAutoMcodeExecMode == 1)
        return main.m_iMcodeNumberStop;
    // A hold leaves feed motion, so it runs the non-feed M-code.
    if (main.m_iAutoMcodeExecMode == 2 && type == FSysEnum::MotionFeed)
        return main.m_iMcodeNumberNonFeedrate;
    return MCODE_NONE;
}

bool AnyAction(const std::vector<FGcodeBlockResult>& blocks, bool (*test)(const FGcodeAction&))
{
    for (const FGcodeBlockResult& block : blocks)
        for (const FGcodeAction& action : block.m_vActions)
            if (test(action))
                return true;
    return false;
}

// "5", "#5" and "#<name>" or "name" for named parameters.
bool ParseNumber(const std::string& name, int& number)
{
    // A leading # is optional: "#12" and "12" both give 12. A lone "#" leaves nothing to read and
    // is no number.
    const size_t start = !name.empty() && name[0] == '#' ? 1 : 0;
    if (start >= name.size())
        return false;
    char* end = nullptr;
    const long value = std::strtol(name.c_str() + start, &end, 10);
    // The number must use up the whole text, so "5x", where strtol stops at the x, is left to be
    // looked up as a name.
    if (*end != '\0' || end == name.c_str() + start)
        return false;
    number = static_cast<int>(value);
    return true;
}

// Brings a name to the form it is stored under: "#<_depth>" loses the # and then the brackets and
// becomes "_depth", which itself comes through unchanged.
std::string NamedKey(const std::string& name)
{
    std::string key = name;
    if (!key.empty() && key[0] == '#')
        key.erase(0, 1);
    if (key.size() >= 2 && key.front() == '<' && key.back() == '>')
        key = key.substr(1, key.size() - 2);
    return key;
}
} // namespace

// Runs an M-code as an engine line and joins the results, since a macro may yield a set for each
// of its lines while the callers hand out one. Null means nothing to run: a negative number or an
// M-code that produced no commands. The caller owns the result.
FCommandSet* FGcodeInterpreter::CollectMcode(int mcode)
{
    if (mcode < 0)
        return nullptr;
    SetQueue sets;
    RunLines({"M" + std::to_string(mcode)}, sets);
    auto all = std::make_unique<FCommandSet>();
    for (auto& set : sets)
    {
        // Tested before the commands move over, so the joined set takes its line number from the
        // first set that has commands; the number of an empty one before it is overwritten.
        if (all->IsEmpty())
            all->SetBeginLineNumber(set->GetBeginLineNumber());
        while (!set->IsEmpty())
            all->AddTail(set->RemoveHead());
    }
    if (all->IsEmpty())
        return nullptr;
    return all.release();
}

// The start flag only tells a resume from a first start; the automatic
// M-codes are the same for both.
FCommandSet* FGcodeInterpreter::GetStartCommands(FSysEnum::MotionType type, bool)
{
    const Lock lock(m_mtex);
    return CollectMcode(StartMcode(type));
}

FCommandSet* FGcodeInterpreter::GetStopCommands(FSysEnum::MotionType type, bool)
{
    const Lock lock(m_mtex);
    return CollectMcode(StopMcode(type));
}

FCommandSet* FGcodeInterpreter::ExpandMcode(int mcode)
{
    const Lock lock(m_mtex);
    return CollectMcode(mcode);
}

bool FGcodeInterpreter::Decode(const std::string& line, std::vector<FGcodeBlockResult>& blocks) const
{
    // The probe is cleared first so that no answer depends on the line asked before. Using it also
    // leaves m_runner, with the parameters of the program, out of these questions.
    m_probe.Unload();
    m_probe.Restart();
    try
    {
        m_probe.InterpretLinesNow({line}, blocks);
    }
    catch (const FMsgErrorProgram&)
    {
        // Only a program error marks the line as invalid; other exceptions pass through. Callers
        // test this result before they look at blocks.
        return false;
    }
    return true;
}

bool FGcodeInterpreter::ContainsToolChange(const std::string& line) const
{
    const Lock lock(m_mtex);
    std::vector<FGcodeBlockResult> blocks;
    return Decode(line, blocks) &&
           AnyAction(blocks, [](const FGcodeAction& a) { return a.m_eKind == FGcodeAction::TOOL_CHANGE; });
}

bool FGcodeInterpreter::HasMotion(const std::string& line) const
{
    const Lock lock(m_mtex);
    std::vector<FGcodeBlockResult> blocks;
    return Decode(line, blocks) && AnyAction(blocks,
                                             [](const FGcodeAction& a)
                                             {
                                                 switch (a.m_eKind)
                                                 {
                                                 // A kind not listed here, such as TOOL_CHANGE or
                                                 // FIXTURE, counts as no motion, so a new kind that
                                                 // moves the machine has to be added.
                                                 case FGcodeAction::LINE:
                                                 case FGcodeAction::ARC:
                                                 case FGcodeAction::DRILL:
                                                 case FGcodeAction::THREAD:
                                                 case FGcodeAction::THREAD_PASS:
                                                 case FGcodeAction::INPUT_SEEK:
                                                 case FGcodeAction::REFERENCE:
                                                 case FGcodeAction::SEEK_HOME:
                                                     return true;
                                                 default:
                                                     return false;
                                                 }
                                             });
}

bool FGcodeInterpreter::RequiresMachineCoordinates(const std::string& line) const
{
    const Lock lock(m_mtex);
    std::vector<FGcodeBlockResult> blocks;
    return Decode(line, blocks) && AnyAction(blocks,
                                             [](const FGcodeAction& a)
                                             {
                                                 // A LINE counts only with m_bFlag2 set. FIXTURE
                                                 // counts here though HasMotion leaves it out, so a
                                                 // line can answer true without any motion.
                                                 return (a.m_eKind == FGcodeAction::LINE && a.m_bFlag2) ||
                                                        a.m_eKind == FGcodeAction::SEEK_HOME ||
                                                        a.m_eKind == FGcodeAction::FIXTURE;
                                             });
}

void FGcodeInterpreter::ApplyConfigChange(void* formula)
{
    // The pointer carries no type, so the cast below holds only for formulas from MakeFormula or
    // CopyFormula. Null is refused as a program error before it is dereferenced.
    if (formula == nullptr)
        GcodeError::Parse("G10", "the command carries no formula");
    const Lock lock(m_mtex);
    GcodeEngineState::ApplyConfigChange(*static_cast<FGcodeConfigFormula*>(formula));
}

bool FGcodeInterpreter::ApplyConfigChangeToLoad(void* formula, const FCycle& where, FLoadOffsets& offsets)
{
    if (formula == nullptr)
        GcodeError::Parse("G10", "the command carries no formula");
    const Lock lock(m_mtex);
    return GcodeEngineState::ApplyConfigChangeToLoad(*static_cast<FGcodeConfigFormula*>(formula), where,
                                                     offsets);
}

void* FGcodeInterpreter::MakeFormula(const std::string& text)
{
    const Lock lock(m_mtex);
    std::vector<FGcodeBlockResult> blocks;
    m_probe.Unload();
    m_probe.Restart();
    // Nothing is caught here, unlike in Decode, so the caller gets the error that tells what is
    // wrong with the text.
    m_probe.InterpretLinesNow({text}, blocks);
    // The first configuration change is taken and later ones are ignored. The units of its block
    // are stored with it, because the block ends with this call. The caller owns the formula and
    // releases it through DeleteFormula.
    for (const FGcodeBlockResult& block : blocks)
        for (const FGcodeAction& action : block.m_vActions)
            if (action.m_eKind == FGcodeAction::CONFIG_CHANGE)
                return new FGcodeConfigFormula{action, block.m_iUnits};
    GcodeError::Parse(text, "changes no configuration (G10, G28.1 or G30.1)");
}

void FGcodeInterpreter::EvaluateFormula(const std::string& expression, double& value)
{
    const Lock lock(m_mtex);
    // Uses m_runner and not the probe, so the expression sees the parameters of the program. If
    // evaluation throws, value keeps what it had.
    value = m_runner.EvaluateFormula(expression, GcodeEngineState::ResolveName);
}

bool FGcodeInterpreter::GetVariable(const std::string& name, double& value) const
{
    const Lock lock(m_mtex);
    FGcodeParameters& parameters = const_cast<FGcodeRunner&>(m_runner).GetParameters();
    int number = 0;
    if (ParseNumber(name, number))
    {
        // The range is tested here because Get throws outside it, while this method reports an
        // unknown variable as false.
        if (number < 1 || number > FGcodeParameters::SYSTEM_MAX)
            return false;
        value = parameters.Get(number);
        return true;
    }
    return parameters.FindNamed(NamedKey(name), value);
}

void FGcodeInterpreter::SetVariable(const std::string& name, double value)
{
    const Lock lock(m_mtex);
    int number = 0;
    // Setting is stricter than reading: GetVariable can read "#5220", but here it throws, because
    // Set refuses read-only numbers.
    if (ParseNumber(name, number))
        m_runner.GetParameters().Set(number, value);
    else
        m_runner.GetParameters().SetNamed(NamedKey(name), value);
}

void* FGcodeInterpreter::CopyFormula(void* formula)
{
    if (formula == nullptr)
        return nullptr;
    return new FGcodeConfigFormula(*static_cast<const FGcodeConfigFormula*>(formula));
}

void FGcodeInterpreter::DeleteFormula(void* formula)
{
    // The cast gives delete the real type, so that the destructor runs; null does nothing.
    delete static_cast<FGcodeConfigFormula*>(formula);
}
