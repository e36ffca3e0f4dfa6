/*
 * Gives each test a fresh interpreter and turns the command sets it hands out into text.
 * TraceProgram() writes and loads a file, then AppendQueued() pulls sets through NextSet() until
 * that returns null.
 */
#include "InterpreterTestSupport.h"

#include "GcodeCommands.h"
#include "tarvex/commands/CmdChangeConfig.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/services/Sys.h"
#include "tarvex_test/CommandTrace.h"

namespace
{
// "tool 2 at": what a G10 line changes, as this interpreter's formula holds it.
std::string ConfigFormulaText(const void* formula)
{
    // The cast is unchecked: the pointer must come from a formula this interpreter made.
    const auto& action = static_cast<const FGcodeConfigFormula*>(formula)->m_action;
    static constexpr const char* TARGETS[] = {"tool", "fixture", "refpoint"};
    return std::string(TARGETS[action.m_iValue]) + " " + std::to_string(action.m_iSelect) +
           (action.m_bFlag ? " at" : "");
}
} // namespace

void FInterpreterFixture::SetUp()
{
    CommandTrace::SetFormulaText(&ConfigFormulaText);
    // The shared objects go before the interpreter is made, so it can't start with what an earlier
    // test left in them.
    FSys::Destroy();
    FMachine::Destroy();
    m_upInterpreter = std::make_unique<FGcodeInterpreter>();
    FCmdChangeConfig::SetFormulaOwner(m_upInterpreter.get());
}

void FInterpreterFixture::TearDown()
{
    m_upInterpreter.reset();
    // The registered owner is a raw pointer and would dangle once the interpreter is gone.
    FCmdChangeConfig::SetFormulaOwner(nullptr);
    FSys::Destroy();
    FMachine::Destroy();
}

std::string FInterpreterFixture::WriteFile(const std::string& name, const std::string& text) const
{
    return m_folder.Write(name, text);
}

std::string FInterpreterFixture::TraceQueued()
{
    std::string trace;
    AppendQueued(trace);
    return trace;
}

void FInterpreterFixture::AppendQueued(std::string& trace)
{
    while (std::unique_ptr<FCommandSet> set = NextSet())
        CommandTrace::Append(trace, *set);
}

std::unique_ptr<FCommandSet> FInterpreterFixture::NextSet()
{
    try
    {
        return std::unique_ptr<FCommandSet>(m_upInterpreter->GetNextCommandSet());
    }
    catch (const FMessage& message)
    {
        // Only a plain PROGRAM_DONE message is a normal end. A program error is rethrown with its
        // full type, so TraceProgram() can still catch it.
        if (message.GetID() != FMessageId::PROGRAM_DONE || dynamic_cast<const FMsgErrorProgram*>(&message))
            throw;
        return nullptr;
    }
}

std::string FInterpreterFixture::TraceProgram(const std::string& text, bool preview)
{
    m_upInterpreter->Load(WriteFile("main.ngc", text), preview);
    std::string trace;
    try
    {
        // Appending to the local string keeps the sets traced before an error.
        AppendQueued(trace);
    }
    catch (const FMsgErrorProgram& error)
    {
        trace += "error " + std::to_string(error.GetProgramErrorID()) + " at " +
                 std::to_string(error.GetLineNumber()) + ": " + error.GetCommandName() + "\n";
    }
    return trace;
}
