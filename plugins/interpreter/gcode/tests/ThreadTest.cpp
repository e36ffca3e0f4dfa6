// The generator steps through a program while the controller and the UI
// manager ask about lines and hand in engine lines from their own threads.
#include "InterpreterTestSupport.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex_test/CommandTrace.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int PROGRAM_LINES = 400;
constexpr int ENGINE_BATCHES = 150;
const std::list<std::string> ENGINE_LINES = {"G49", "M9"};

struct FQuestion
{
    const char* szLine;
    bool bToolChange;
    bool bMotion;
    bool bMachine;
};

const FQuestion QUESTIONS[] = {
    {"G0 X5 Y2", false, true, false},
    {"M6 T2", true, false, false},
    {"G53 G0 Z0", false, true, true},
    {"M5", false, false, false},
};

std::string MakeProgram()
{
    std::string text = "G21 G90 F500\n";
    for (int i = 1; i < PROGRAM_LINES; ++i)
        text += "G1 X" + std::to_string(i) + " Y" + std::to_string(i % 7) + "\n";
    return text;
}

std::string Trace(const FCommandSet& set)
{
    std::string out;
    CommandTrace::Append(out, set);
    return out;
}

class FThreadTest : public FInterpreterFixture
{
protected:
    // The program's sets and the sets of one engine batch, read on one thread.
    void ReadAlone(const std::string& path)
    {
        m_upInterpreter->Load(path, true);
        while (std::unique_ptr<FCommandSet> set = NextSet())
            m_vProgramSets.push_back(Trace(*set));
        m_upInterpreter->InterpretLines(ENGINE_LINES, false);
        while (std::unique_ptr<FCommandSet> set = NextSet())
            m_vEngineSets.push_back(Trace(*set));
        m_upInterpreter->Unload();
    }

    std::vector<std::string> m_vProgramSets;
    std::vector<std::string> m_vEngineSets;
};

TEST_F(FThreadTest, SteppingWhileOthersAskAndHandInLines)
{
    const std::string path = WriteFile("main.ngc", MakeProgram());
    ReadAlone(path);
    ASSERT_EQ(m_vProgramSets.size(), static_cast<size_t>(PROGRAM_LINES));
    ASSERT_EQ(m_vEngineSets.size(), ENGINE_LINES.size());

    m_upInterpreter->Load(path, true);
    std::atomic<bool> asking{true};
    std::vector<std::string> stepped;
    std::thread stepper(
        [&]
        {
            // Once the asker is done, an empty answer means nothing is left.
            for (;;)
            {
                const bool last = !asking.load();
                std::unique_ptr<FCommandSet> set = NextSet();
                if (set)
                    stepped.push_back(Trace(*set));
                else if (last)
                    return;
                else
                    std::this_thread::yield();
            }
        });
    int wrong = 0;
    for (int batch = 0; batch < ENGINE_BATCHES; ++batch)
    {
        for (const FQuestion& question : QUESTIONS)
            wrong += m_upInterpreter->ContainsToolChange(question.szLine) != question.bToolChange ||
                     m_upInterpreter->HasMotion(question.szLine) != question.bMotion ||
                     m_upInterpreter->RequiresMachineCoordinates(question.szLine) != question.bMachine;
        m_upInterpreter->InterpretLines(ENGINE_LINES, false);
    }
    asking = false;
    stepper.join();
    EXPECT_EQ(wrong, 0);

    // The program's sets in their order, each engine batch whole and in its
    // own order wherever it landed between them.
    size_t next = 0;
    int batches = 0;
    for (size_t i = 0; i < stepped.size();)
    {
        if (next < m_vProgramSets.size() && stepped[i] == m_vProgramSets[next])
        {
            ++next;
            ++i;
            continue;
        }
        for (const std::string& expected : m_vEngineSets)
        {
            ASSERT_LT(i, stepped.size()) << "engine batch cut short";
            ASSERT_EQ(stepped[i], expected) << "set " << i << " after program set " << next;
            ++i;
        }
        ++batches;
    }
    EXPECT_EQ(next, m_vProgramSets.size());
    EXPECT_EQ(batches, ENGINE_BATCHES);
}
} // namespace
