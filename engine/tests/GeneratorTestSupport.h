#pragma once

#include "tarvex/commands/CmdArc.h"
#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdProgramFlow.h"
#include "tarvex/generator/CommandGenerator.h"
#include "tarvex/geometry/GeometryThread.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgRequests.h"
#include "tarvex/messages/MsgUpdates.h"
#include "tarvex/services/Sys.h"
#include "tarvex/utilities/SObserver.h"
#include "tarvex_test/CommandTrace.h"
#include "tarvex_test/FakeInterpreter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Collects the program errors, updates and plain messages the generator
// passes on, one text each.
class FErrorLog : public SObserver
{
public:
    void Update(const SObservable&, const SMessage& message) override
    {
        std::string text;
        if (const auto* error = dynamic_cast<const FMsgErrorProgram*>(&message))
            text = CommandTrace::MessageIdText(error->GetProgramErrorID()) + "/" +
                   std::to_string(static_cast<int>(error->GetSeverity())) + " line " +
                   std::to_string(error->GetLineNumber());
        else if (const auto* loaded = dynamic_cast<const FMsgUpdateProgramLoaded*>(&message))
            text = std::string("loaded") + (loaded->ErrorsDetected() ? " with errors" : "");
        else if (const auto* update = dynamic_cast<const FMsgUpdate*>(&message))
            text = "update " + CommandTrace::MessageIdText(update->GetUpdateID());
        else if (const auto* engine = dynamic_cast<const FMessage*>(&message))
            text = "msg " + CommandTrace::MessageIdText(engine->GetID());
        else
            return;
        std::lock_guard lock(m_mtx);
        m_lstText.push_back(text);
        m_cvAdded.notify_all();
    }
    std::vector<std::string> Text()
    {
        std::lock_guard lock(m_mtx);
        return m_lstText;
    }
    // The texts joined with ", ", once at least `count` have come (a
    // generator's own thread may still be passing some on) or after a
    // bound that only a lost message reaches.
    std::string Joined(std::size_t count)
    {
        std::unique_lock lock(m_mtx);
        m_cvAdded.wait_for(lock, std::chrono::seconds(10), [&] { return m_lstText.size() >= count; });
        std::string joined;
        for (const std::string& text : m_lstText)
            joined += (joined.empty() ? "" : ", ") + text;
        return joined;
    }

private:
    std::mutex m_mtx;
    std::condition_variable m_cvAdded;
    std::vector<std::string> m_lstText;
};

// Every set in the queue, one a line: "[begin-last] command; command".
inline std::string DrainTrace(FGeometryThread& geometry)
{
    std::string text;
    while (std::unique_ptr<FCommandSet> set{geometry.TakeCommandSet()})
        text += CommandTrace::SetLine(*set);
    return text;
}

inline FCommandSet* MakeSet(int line, std::initializer_list<FCommand*> commands)
{
    auto* set = new FCommandSet;
    set->SetBeginLineNumber(line);
    set->SetLastLineNumber(line);
    for (FCommand* command : commands)
        set->AddTail(command);
    return set;
}

inline FCmdLine* LineTo(std::initializer_list<std::pair<int, double>> axes, bool mach = false)
{
    auto* line = new FCmdLine;
    FPosSparse end;
    for (auto [axis, value] : axes)
        end.SetValue(axis, value);
    line->SetEnd(end);
    line->SetEndIsMach(mach);
    return line;
}

// The interpreter the generator made.
inline FFakeInterpreter& GeneratorInterpreter()
{
    return dynamic_cast<FFakeInterpreter&>(FCommandGenerator::GetInterpreter());
}

// A generator on a fake interpreter whose sets the test queues; a run steps
// them on the test's own thread.
class GeneratorFixture : public ::testing::Test
{
protected:
    explicit GeneratorFixture(int queueCapacity = 10000) : m_geometry(queueCapacity) {}
    void SetUp() override
    {
        FMachine::Destroy();
        FSys::Destroy();
        // A homed machine, as a run normally starts on.
        FMachine::Instance().SetMachineZeroSet(true);
        m_pGenerator = std::make_unique<FCommandGenerator>(m_geometry);
        m_pGenerator->Attach(m_log);
    }
    void TearDown() override
    {
        m_pGenerator.reset();
        FMachine::Destroy();
        FSys::Destroy();
    }
    static FFakeInterpreter& Fake() { return GeneratorInterpreter(); }
    void Queue(int line, std::initializer_list<FCommand*> commands) { Fake().Queue(MakeSet(line, commands)); }
    // Queues the end of the program and steps the whole program.
    std::string Run(int endLine)
    {
        Queue(endLine, {new FCmdProgramComplete});
        m_pGenerator->Process(FMsgLoadProgram("part.nc"));
        return DrainTrace(m_geometry);
    }

    FGeometryThread m_geometry;
    FErrorLog m_log;
    std::unique_ptr<FCommandGenerator> m_pGenerator;
};
