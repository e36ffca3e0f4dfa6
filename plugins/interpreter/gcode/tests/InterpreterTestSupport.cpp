#include "InterpreterTestSupport.h"

#include "tarvex/commands/CmdChangeConfig.h"
#include "tarvex/commands/CommandSet.h"
#include "CommandTrace.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/services/Sys.h"

#include <fstream>
#include <unistd.h>

void FInterpreterFixture::SetUp()
{
    FSys::Destroy();
    FMachine::Destroy();
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    m_folder = std::filesystem::temp_directory_path() / ("gcode-plugin-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::create_directories(m_folder);
    m_upInterpreter = std::make_unique<FGcodeInterpreter>();
    FCmdChangeConfig::SetFormulaOwner(m_upInterpreter.get());
}

void FInterpreterFixture::TearDown()
{
    m_upInterpreter.reset();
    FCmdChangeConfig::SetFormulaOwner(nullptr);
    std::filesystem::remove_all(m_folder);
    FSys::Destroy();
    FMachine::Destroy();
}

std::string FInterpreterFixture::WriteFile(const std::string& name, const std::string& text) const
{
    const std::filesystem::path path = m_folder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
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
        AppendQueued(trace);
    }
    catch (const FMsgErrorProgram& error)
    {
        trace += "error " + std::to_string(error.GetProgramErrorID()) + " at " +
                 std::to_string(error.GetLineNumber()) + ": " + error.GetCommandName() + "\n";
    }
    return trace;
}

std::string CommandCaseName(const ::testing::TestParamInfo<FCommandCase>& info)
{
    return info.param.szName;
}
