// The machine with its clock thread and its link: answers through the sink,
// the link faults, and the same requests giving the same log whatever the clock.
#include "SimTestSetup.h"

#include "tarvex/sim/SimMachine.h"

#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace
{

using namespace std::chrono_literals;

// Upper limit for each wait. A passing test goes on as soon as its condition holds, so the length
// costs time only on failure.
constexpr auto BOUND = 20s;

// Collects the answers the machine delivers, on whichever thread.
class FAnswers
{
public:
    // Stores a copy under the lock, then wakes WaitFor, which looks at the count again.
    void Add(const std::vector<uint32_t>& words)
    {
        std::lock_guard lock(m_mutex);
        m_answers.push_back(words);
        m_changed.notify_all();
    }
    // The count is the total since the fixture was made, not the number of new answers. The
    // predicate is tested before sleeping, so answers that came earlier are not missed. False
    // means the time ran out.
    bool WaitFor(size_t count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, BOUND, [&] { return m_answers.size() >= count; });
    }
    size_t Count()
    {
        std::lock_guard lock(m_mutex);
        return m_answers.size();
    }
    // Returns a copy, since a reference could dangle when Add grows the vector on another thread.
    // An index past the end throws.
    std::vector<uint32_t> At(size_t i)
    {
        std::lock_guard lock(m_mutex);
        return m_answers.at(i);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::vector<uint32_t>> m_answers;
};

// The machine is one instance shared by the tests, so what a test changes in it can outlive that
// test. SetUp configures it again, and lasting faults are cleared where they were injected.
class FMachineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUpTestMachine();
        Machine().Configure(FSimSettings());
        Machine().SetAnswerSink([this](const std::vector<uint32_t>& words) { m_answers.Add(words); });
    }
    // The sink's lambda points into this fixture, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { Machine().SetAnswerSink(nullptr); }
    static FSimMachine& Machine() { return FSimMachine::Instance(); }

    FAnswers m_answers;
};

TEST_F(FMachineTest, AnswersComeBackThroughTheSink)
{
    ASSERT_TRUE(Machine().Transmit(MakeRequest(FSimProtocol::RequestConnect, 3).Encode()));
    ASSERT_TRUE(m_answers.WaitFor(1));
    const FSimAnswer answer = FSimAnswer::Decode(m_answers.At(0));
    EXPECT_EQ(answer.m_iCode, FSimProtocol::AnswerConnect);
    EXPECT_EQ(answer.m_iSequence, 3);
    // The test setup's buffer of 0.3 s, in milliseconds.
    EXPECT_EQ(answer.m_identity.m_iBufferMs, 300);
}

TEST_F(FMachineTest, DroppedLinkTakesNothingUntilTheFaultsClear)
{
    FSimFault drop;
    drop.m_iKind = FSimFault::KindLinkDrop;
    Machine().InjectFault(drop);
    EXPECT_FALSE(Machine().IsLinkUp());
    // A send on a dropped link is reported by the return value, and no answer is made for it.
    EXPECT_FALSE(Machine().Transmit(MakeRequest(FSimProtocol::RequestStatus).Encode()));
    EXPECT_EQ(m_answers.Count(), 0U);
    Machine().ClearFaults();
    EXPECT_TRUE(Machine().Transmit(MakeRequest(FSimProtocol::RequestStatus).Encode()));
    EXPECT_TRUE(m_answers.WaitFor(1));
}

TEST_F(FMachineTest, CorruptAnswersFailTheirCheckThenTheLinkIsClean)
{
    FSimFault corrupt;
    corrupt.m_iKind = FSimFault::KindCorruptWords;
    corrupt.m_iCount = 1;
    Machine().InjectFault(corrupt);
    Machine().Transmit(MakeRequest(FSimProtocol::RequestStatus, 1).Encode());
    Machine().Transmit(MakeRequest(FSimProtocol::RequestStatus, 2).Encode());
    // A damaged answer is still delivered, so both arrive; the count of 1 spends the fault on the
    // first.
    ASSERT_TRUE(m_answers.WaitFor(2));
    EXPECT_THROW(FSimAnswer::Decode(m_answers.At(0)), FSimProtocolError);
    EXPECT_EQ(FSimAnswer::Decode(m_answers.At(1)).m_iSequence, 2);
}

TEST_F(FMachineTest, LateAnswersComeWithALaterSendInOrder)
{
    FSimFault late;
    late.m_iKind = FSimFault::KindLateWords;
    late.m_iDelayMs = 50;
    Machine().InjectFault(late);
    Machine().Transmit(MakeRequest(FSimProtocol::RequestStatus, 5).Encode());
    EXPECT_EQ(m_answers.Count(), 0U) << "not with its own send";
    // A host that gets no answer polls; the late answers come, oldest first.
    const auto deadline = std::chrono::steady_clock::now() + BOUND;
    int sequence = 6;
    // Polls with rising sequence numbers until something arrives. The answer to 5 has waited
    // longest, so it must be the first one delivered, ahead of those to the polls.
    while (m_answers.Count() == 0 && std::chrono::steady_clock::now() < deadline)
        Machine().Transmit(MakeRequest(FSimProtocol::RequestStatus, sequence++).Encode());
    ASSERT_GE(m_answers.Count(), 1U);
    EXPECT_EQ(FSimAnswer::Decode(m_answers.At(0)).m_iSequence, 5);
    // Proves that at least one more send was needed.
    EXPECT_GT(sequence, 6);
    Machine().ClearFaults();
}

TEST_F(FMachineTest, BoardResetFaultActsAtOnce)
{
    FSimFault reset;
    reset.m_iKind = FSimFault::KindBoardReset;
    // This connect reads the power-up flag, which reading clears. Without it the flag in the
    // second answer could not be told from the one the fault sets.
    Machine().Transmit(MakeRequest(FSimProtocol::RequestConnect).Encode());
    Machine().InjectFault(reset);
    Machine().Transmit(MakeRequest(FSimProtocol::RequestConnect).Encode());
    ASSERT_TRUE(m_answers.WaitFor(2));
    EXPECT_TRUE(FSimAnswer::Decode(m_answers.At(0)).m_identity.m_bWasReset) << "power-up";
    EXPECT_TRUE(FSimAnswer::Decode(m_answers.At(1)).m_identity.m_bWasReset) << "the fault";
}

TEST_F(FMachineTest, DeadSwitchKeepsItsState)
{
    FSimFault dead;
    dead.m_iKind = FSimFault::KindDeadSwitch;
    dead.m_iInput = 6;
    Machine().InjectFault(dead);
    // The line was off when it died and goes on reading off, but the press is remembered and shows
    // once the faults clear.
    Machine().SetInput(6, true);
    EXPECT_EQ(Machine().GetInputs() & (1U << 6), 0U);
    Machine().ClearFaults();
    EXPECT_NE(Machine().GetInputs() & (1U << 6), 0U);
    // Releases the line on the shared machine.
    Machine().SetInput(6, false);
}

// A run of lines, an arc and a dwell, more than the buffer holds, sent as
// fast as the board takes them; the log it leaves.
std::vector<std::string> RunScenario(FAnswers& answers, int clockMode, double factor)
{
    // Runs are compared with each other, so each one sets up and configures the machine anew.
    SetUpTestMachine();
    FSimSettings settings;
    settings.m_iClockMode = clockMode;
    settings.m_dClockFactor = factor;
    FSimMachine& machine = FSimMachine::Instance();
    machine.Configure(settings);
    std::vector<FSimRequest> requests;
    for (int i = 1; i <= 12; ++i)
        requests.push_back(MakeLine(i, 100 + i, 50 * i, (i % 3) * 40, 2000, 40000));
    FSimRequest arc = MakeRequest(FSimProtocol::RequestArc, 13, 113);
    // The twelfth line ends at (600, 0), so this is half a circle of radius 100 around (600, 100).
    arc.m_uAxisMask = 0x3, arc.m_aiEnd = {600, 200, 0, 0}, arc.m_aiCentre = {600, 100};
    arc.m_fFeed = 1500, arc.m_fAccel = 40000;
    requests.push_back(arc);
    FSimRequest dwell = MakeRequest(FSimProtocol::RequestDwell, 14, 114);
    dwell.m_iDwellMs = 120;
    requests.push_back(dwell);
    requests.push_back(MakeLine(15, 115, 0, 0, 3000, 40000));
    size_t next = 0;
    // The log size to wait for after a refusal. Each refusal raises it by one, then the same
    // request is sent again.
    size_t done = 0;
    while (next < requests.size())
    {
        // Taken before the send, so it is the index of this request's answer. Earlier runs in the
        // same test have left answers in the collector.
        const size_t before = answers.Count();
        machine.Transmit(requests[next].Encode());
        if (!answers.WaitFor(before + 1))
            return {"no answer"};
        if (FSimAnswer::Decode(answers.At(before)).m_iCode == FSimProtocol::AnswerAck)
            ++next;
        else if (!machine.WaitForLogSize(++done, BOUND))
            return {"no progress"};
    }
    // An acknowledgement only says that a move was buffered; the log is complete once the last one
    // has ended.
    if (!machine.WaitForIdle(BOUND))
        return {"not idle"};
    return machine.GetLogLines();
}

TEST_F(FMachineTest, SameRequestsGiveTheSameLogAtMaxAndAtAFactor)
{
    const std::vector<std::string> first = RunScenario(m_answers, FSimSettings::ClockMax, 1.0);
    // Twelve lines, the arc, the dwell and the last line make 15. The one-line lists returned on a
    // timeout fail here instead of comparing equal.
    ASSERT_GE(first.size(), 15U);
    EXPECT_EQ(RunScenario(m_answers, FSimSettings::ClockMax, 1.0), first);
    EXPECT_EQ(RunScenario(m_answers, FSimSettings::ClockFactor, 20.0), first);
}

} // namespace
