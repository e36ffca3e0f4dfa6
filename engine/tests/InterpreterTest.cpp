/*
 * Checks how an interpreter plug-in is registered, made by name and driven through its base class,
 * using a minimal line-based interpreter as the plug-in. Static factories enter the registry as
 * the binary loads; Make looks one up and gets a new interpreter, or an error when the entry is
 * absent, of the wrong kind or yields nothing. Lines and commands given to an interpreter share
 * one queue. Formulas are heap numbers behind untyped pointers, which change-configuration
 * commands copy and free through a process-wide owner, so that owner has to be set before a
 * command holds a formula.
 */
#include "tarvex/interpreter/Interpreter.h"
#include "ProgramFileTestSupport.h"
#include "tarvex/commands/CmdChangeConfig.h"
#include "tarvex/commands/CmdPlaceHolder.h"
#include "tarvex/commands/CmdWait.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex/messages/MsgErrorFileMissing.h"
#include "tarvex/utilities/STracker.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <string>

namespace
{

// A language as small as a plug-in can be: every interpreted line becomes a
// pause showing the line, engine commands pass through as they are, formulas
// are numbers (or variable names) and the only variables are those set. The
// tests call it from one thread, so it guards nothing.
class FLineInterpreter : public FInterpreter
{
public:
    // Formulas alive in the whole process, to see that copies and frees pair up.
    static std::atomic<int> s_iLiveFormulas;

    // The queue keeps a clone, so the caller may pass a temporary, as the queueing test does with
    // its place holder.
    void AddCommand(const FCommand& command) override { m_queue.AddTail(command.Clone()); }
    // Loading only replaces the program file; no command reaches the queue until InterpretLines or
    // AddCommand is called.
    void Load(const std::string& path, bool) override
    {
        m_pProgram = std::make_unique<FTextProgramFile>(path);
        m_pProgram->SetMainFile(true);
    }
    void InterpretLines(const std::list<std::string>& lines, bool) override
    {
        for (const std::string& line : lines)
            m_queue.AddTail(new FCmdPause(line));
    }
    // Cancelling drops the waiting commands but keeps the loaded program, unlike Unload.
    void CancelLoad() override { m_queue.DeleteAll(); }
    FCommandSet* GetNextCommandSet() override
    {
        // An empty queue is reported as null, not as an empty set, so callers must test the
        // pointer before using it.
        if (m_queue.IsEmpty())
            return nullptr;
        FCommandSet* set = new FCommandSet();
        // The whole queue moves into one set in the order it was filled, which leaves nothing for
        // the next call. The caller has to delete the set.
        while (!m_queue.IsEmpty())
            set->AddTail(m_queue.RemoveHead());
        return set;
    }
    void Unload() override
    {
        m_queue.DeleteAll();
        // A program with an empty path takes the old one's place, because GetLoadedProgram
        // dereferences the pointer without a check.
        m_pProgram = std::make_unique<FTextProgramFile>("");
    }
    void Reload() override { m_pProgram->Reset(); }
    const FProgramFile& GetLoadedProgram() const override { return *m_pProgram; }
    void SetConfig(const FInterpreterConfig& config) override { m_config = config; }
    FInterpreterConfig GetConfig() const override { return m_config; }
    FCommandSet* GetStartCommands(FSysEnum::MotionType, bool) override { return nullptr; }
    FCommandSet* GetStopCommands(FSysEnum::MotionType, bool) override { return nullptr; }
    FCommandSet* ExpandMcode(int mcode) override
    {
        FCommandSet* set = new FCommandSet();
        set->AddTail(new FCmdPause("M" + std::to_string(mcode)));
        return set;
    }
    bool ContainsToolChange(const std::string& line) const override
    {
        return line.find("M06") != std::string::npos;
    }
    // Both swaps exchange the same two queues, so a second swap of either kind undoes the first.
    void SwapIn() override { std::swap(m_queue, m_saved); }
    void SwapOut() override { std::swap(m_queue, m_saved); }
    // The pointer must come from MakeFormula or CopyFormula, since it is read as a double with no
    // check of its type.
    void ApplyConfigChange(void* formula) override { m_dApplied = *static_cast<double*>(formula); }
    void* MakeFormula(const std::string& text) override
    {
        double value = 0;
        // The text is evaluated once, here, so a variable changed later does not alter the
        // formula. Evaluating before counting also keeps the count right when the text is no
        // number and std::stod throws.
        EvaluateFormula(text, value);
        ++s_iLiveFormulas;
        return new double(value);
    }
    void EvaluateFormula(const std::string& expression, double& value) override
    {
        // A variable wins over a number of the same spelling. Text that is neither makes std::stod
        // throw, and a number with trailing text, such as 2.5abc, is read as 2.5.
        if (!GetVariable(expression, value))
            value = std::stod(expression);
    }
    bool GetVariable(const std::string& name, double& value) const override
    {
        const auto found = m_mapVariables.find(name);
        if (found == m_mapVariables.end())
            return false;
        value = found->second;
        return true;
    }
    void SetVariable(const std::string& name, double value) override { m_mapVariables[name] = value; }
    void* CopyFormula(void* formula) override
    {
        ++s_iLiveFormulas;
        return new double(*static_cast<double*>(formula));
    }
    void DeleteFormula(void* formula) override
    {
        // Null returns before the count is lowered, so freeing a formula that was never made does
        // not upset the balance.
        if (formula == nullptr)
            return;
        --s_iLiveFormulas;
        delete static_cast<double*>(formula);
    }
    bool HasMotion(const std::string& line) const override
    {
        // Searching backwards from position 0 matches at the start only: G01 X5 counts as motion,
        // N10 G1 X5 does not, and G10 does because it begins with G1.
        return line.rfind("G0", 0) == 0 || line.rfind("G1", 0) == 0;
    }
    bool RequiresMachineCoordinates(const std::string& line) const override
    {
        return line.find("G53") != std::string::npos;
    }

    double AppliedValue() const { return m_dApplied; }

private:
    FCommandSet m_queue;
    FCommandSet m_saved;
    // Starts as a program with an empty path, so GetLoadedProgram is valid before any Load.
    std::unique_ptr<FTextProgramFile> m_pProgram = std::make_unique<FTextProgramFile>("");
    FInterpreterConfig m_config;
    std::map<std::string, double> m_mapVariables;
    double m_dApplied = 0;
};

std::atomic<int> FLineInterpreter::s_iLiveFormulas{0};

class FLineInterpreterFactory : public FInterpreterFactory
{
public:
    explicit FLineInterpreterFactory(const std::string& name) : FInterpreterFactory(name) {}
    FInterpreter* CreateInterpreter() override { return new FLineInterpreter(); }
};

// A plug-in whose factory is broken.
class FEmptyFactory : public FInterpreterFactory
{
public:
    FEmptyFactory() : FInterpreterFactory("MakesNothing") {}
    FInterpreter* CreateInterpreter() override { return nullptr; }
};

// Registered as the test binary loads, as a plug-in's factories are.
FLineInterpreterFactory s_lineFactory("TestLines");
FEmptyFactory s_emptyFactory;
// Entries that are found under other categories or are no interpreter factory.
SRegistryEntry s_controllerEntry("TestController", "Controller", true);
SRegistryEntry s_notAFactory("NotAFactory", FInterpreter::CATEGORY, true);

// Takes ownership of the raw pointer the factory returns. Errors from the lookup pass through to
// the caller.
std::unique_ptr<FInterpreter> Make(const std::string& name)
{
    return std::unique_ptr<FInterpreter>(FInterpreterFactory::MakeInterpreter(name));
}

TEST(FInterpreterFactory, RegistersUnderTheInterpreterCategory)
{
    EXPECT_STREQ(FInterpreter::CATEGORY, "Interpreter");
    EXPECT_EQ(s_lineFactory.GetName(), "TestLines");
    EXPECT_EQ(s_lineFactory.GetCategory(), "Interpreter");
    EXPECT_TRUE(SRegistry::Instance().HasEntry("TestLines", "Interpreter"));
    // Comparing addresses shows that the registry hands out the registered object itself and not a
    // copy.
    EXPECT_EQ(&SRegistry::Instance().GetEntry("TestLines", "Interpreter"), &s_lineFactory);
}

TEST(FInterpreterFactory, MakesANewInterpreterOfTheNameForEachCall)
{
    const std::unique_ptr<FInterpreter> first = Make("TestLines");
    const std::unique_ptr<FInterpreter> second = Make("TestLines");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<FLineInterpreter*>(first.get()), nullptr);
    // Both interpreters are alive here, so different addresses mean different objects.
    EXPECT_NE(first, second);
}

// The generator drives the plug-in through the base class only.
TEST(FInterpreterFactory, InterpreterMadeByNameHandsOutWhatWasQueued)
{
    const std::unique_ptr<FInterpreter> interpreter = Make("TestLines");
    EXPECT_EQ(interpreter->GetNextCommandSet(), nullptr);

    // One entry comes from a line and one from a ready command, to show that both routes feed the
    // same queue and keep their order.
    interpreter->InterpretLines({"M06 T5"}, true);
    interpreter->AddCommand(FCmdPlaceHolder(FCmdSleep(250)));
    const std::unique_ptr<FCommandSet> set(interpreter->GetNextCommandSet());
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GetCount(), 2);
    EXPECT_EQ(set->GetHead()->GetID(), FCommand::ID_PAUSE);
    EXPECT_EQ(set->GetTail()->GetID(), FCommand::ID_PLACE_HOLDER);
    EXPECT_EQ(static_cast<const FCmdPlaceHolder*>(set->GetTail())->GetCommandID(), FCommand::ID_SLEEP);
}

struct MissCase
{
    const char* szName;
    const char* szInterpreter;
    // Text the log must contain. Each row's text is different, so a line logged for one row cannot
    // satisfy another.
    const char* szTracked;
};

const MissCase MISS_CASES[] = {
    {"nothing registered", "GCode", "No interpreter \"GCode\" is registered"},
    {"registered in another category", "TestController", "No interpreter \"TestController\" is registered"},
    {"entry is no interpreter factory", "NotAFactory", "No interpreter \"NotAFactory\" is registered"},
    {"factory makes nothing", "MakesNothing", "The interpreter factory \"MakesNothing\" made no interpreter"},
};

class MissingInterpreter : public ::testing::TestWithParam<MissCase>
{
};

// The host is told which plug-in is missing, as for any required file; the
// log says why.
TEST_P(MissingInterpreter, IsAFileMissingErrorNamingTheInterpreter)
{
    const MissCase& row = GetParam();
    const std::string name = row.szInterpreter;
    try
    {
        Make(name);
        // Reached only if Make returns. An exception of another type is not caught below and fails
        // the test too.
        FAIL() << "no error";
    }
    catch (const FMsgErrorFileMissing& error)
    {
        EXPECT_EQ(error.GetID(), FMsgError::ID);
        EXPECT_EQ(error.GetErrorID(), FMsgErrorFileMissing::ERROR_ID);
        EXPECT_EQ(error.GetFileName(), name + " interpreter (a plug-in in the Interpreter folder)");
        EXPECT_EQ(error.GetErrorMessage(), "The following required file was not found: " + name +
                                               " interpreter (a plug-in in the Interpreter folder)");
    }
    EXPECT_NE(STracker::HistoryText(0).find(row.szTracked), std::string::npos) << STracker::HistoryText(0);
}

INSTANTIATE_TEST_SUITE_P(Names, MissingInterpreter, ::testing::ValuesIn(MISS_CASES), CaseName());

// Change-configuration commands copy and free their formulas through the
// interpreter that made them.
TEST(FInterpreter, OwnsTheFormulasOfChangeConfigurationCommands)
{
    std::unique_ptr<FInterpreter> interpreter = Make("TestLines");
    // Has to come before the commands exist, because copying and destroying them calls the owner.
    FCmdChangeConfig::SetFormulaOwner(interpreter.get());
    {
        FCmdChangeConfig command("raise the feed");
        command.SetFormula(interpreter->MakeFormula("2.5"));
        const FCmdChangeConfig copy(command);
        ASSERT_NE(copy.GetFormula(), nullptr);
        EXPECT_NE(copy.GetFormula(), command.GetFormula());
        // One formula from MakeFormula and one from copying the command. Sharing the pointer would
        // leave the count at 1.
        EXPECT_EQ(FLineInterpreter::s_iLiveFormulas.load(), 2);

        interpreter->ApplyConfigChange(copy.GetFormula());
        EXPECT_EQ(static_cast<FLineInterpreter&>(*interpreter).AppliedValue(), 2.5);
    }
    EXPECT_EQ(FLineInterpreter::s_iLiveFormulas.load(), 0);

    // An interpreter that goes away while registered withdraws itself, so no
    // command calls a deleted owner.
    interpreter.reset();
    EXPECT_EQ(FCmdChangeConfig::GetFormulaOwner(), nullptr);
}

TEST(FInterpreter, DeletingAnotherInterpreterLeavesTheOwnerInPlace)
{
    const std::unique_ptr<FInterpreter> owner = Make("TestLines");
    FCmdChangeConfig::SetFormulaOwner(owner.get());
    // The second interpreter is made and destroyed at once. Its destruction may clear the owner
    // only if it is the owner itself.
    Make("TestLines").reset();
    EXPECT_EQ(FCmdChangeConfig::GetFormulaOwner(), owner.get());
    // The owner is static and would carry over into later tests, so it is cleared while the
    // interpreter still exists.
    FCmdChangeConfig::SetFormulaOwner(nullptr);
}

} // namespace
