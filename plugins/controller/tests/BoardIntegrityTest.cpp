// Whatever pauses, resumes and stops a run meets, every move runs once, in
// order, and the controller reports where the axes are. Seeded: a failure
// names its seed.
#include "BoardHarness.h"

#include "tarvex/config/CfgAxis.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgPipeline.h"
#include "tarvex/services/Sys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

namespace
{
std::vector<FPosition> RandomProgram(std::mt19937& random, int count)
{
    std::uniform_real_distribution<double> x(0.5, 11.0);
    std::uniform_real_distribution<double> y(0.5, 7.0);
    std::uniform_real_distribution<double> z(-5.0, -0.5);
    std::vector<FPosition> ends;
    for (int i = 0; i < count; ++i)
        ends.emplace_back(x(random), y(random), z(random), 0.0);
    return ends;
}

// The board counts of machine zero: where the last homing seek left the axes,
// less the position reported there.
std::array<int64_t, 4> ZeroCounts(const std::vector<FSimLogEntry>& log)
{
    std::array<int64_t, 4> zero{};
    for (const FSimLogEntry& entry : log)
        if (entry.m_iKind == FSimLogEntry::KindSeek)
            for (int axis = 0; axis < 4; ++axis)
                zero[axis] = entry.m_aiEnd[axis];
    const FPosition reported = FMachine::Instance().GetCurrMach();
    for (int axis = 0; axis < 3; ++axis)
        zero[axis] -= std::llround(reported.GetValue(axis) / FSys::CfgAxis(axis).m_dCuttingRes);
    return zero;
}

// Each program line's moves, with the pieces of a move a pause cut merged:
// line i + 1 must appear once, in order, and end at ends[i].
void ExpectEachMoveOnceInOrder(const std::vector<FSimLogEntry>& lines, const std::vector<FPosition>& ends,
                               const std::array<int64_t, 4>& zero)
{
    std::vector<FSimLogEntry> merged;
    for (const FSimLogEntry& entry : lines)
        if (merged.empty() || merged.back().m_iLine != entry.m_iLine)
            merged.push_back(entry);
        else
            merged.back().m_aiEnd = entry.m_aiEnd;
    ASSERT_EQ(merged.size(), ends.size());
    for (size_t i = 0; i < ends.size(); ++i)
    {
        EXPECT_EQ(merged[i].m_iLine, static_cast<int>(i) + 1) << "move " << i;
        for (int axis = 0; axis < 3; ++axis)
        {
            const int64_t expected =
                std::llround(ends[i].GetValue(axis) / FSys::CfgAxis(axis).m_dCuttingRes) + zero[axis];
            EXPECT_NEAR(merged[i].m_aiEnd[axis], expected, 1) << "move " << i << " axis " << axis;
        }
    }
}

void ExpectReportedWhereTheAxesAre(FBoardRig& rig, const FPosition& offset)
{
    const FPosition truth = rig.TruePosition();
    const FPosition reported = FMachine::Instance().GetCurrMach();
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(truth.GetValue(axis) - reported.GetValue(axis), offset.GetValue(axis),
                    1.5 * FSys::CfgAxis(axis).m_dCuttingRes)
            << "axis " << axis;
}

FPosition OffsetOf(FBoardRig& rig)
{
    const FPosition truth = rig.TruePosition();
    const FPosition reported = FMachine::Instance().GetCurrMach();
    return FPosition(truth.GetValue(0) - reported.GetValue(0), truth.GetValue(1) - reported.GetValue(1),
                     truth.GetValue(2) - reported.GetValue(2), 0.0);
}

// Waits until the board has logged `entries` or the run has ended (within
// the bound either way): true when the entries are there.
bool LoggedOrEnded(FBoardRig& rig, size_t entries)
{
    const auto deadline = std::chrono::steady_clock::now() + WAIT_BOUND;
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (rig.Sim().WaitForLogSize(entries, std::chrono::milliseconds(5)))
            return true;
        if (rig.Controller().GetMode() == FController::Idle)
            return rig.Sim().WaitForLogSize(entries, std::chrono::milliseconds(0));
    }
    return false;
}

bool PauseAndResume(FBoardRig& rig)
{
    rig.Controller().Pause(FMsgPause::InitiatedByUser, "", FCmdPause::DisplayHintDefault);
    if (!rig.WaitForMode(FController::Paused) || !rig.Log().WaitForUiManager())
        return false;
    rig.Controller().Start(0);
    return rig.Log().WaitForUiManager();
}

// A homed step board and a random source seeded by the case's parameter.
class FSeededRunTest : public ::testing::TestWithParam<unsigned int>
{
protected:
    void SetUp() override
    {
        m_pRig = std::make_unique<FBoardRig>("Pulsar", "mill-inch.setup", PoweredUpAtOrigin());
        ASSERT_TRUE(m_pRig->Connect());
        ASSERT_TRUE(m_pRig->Home());
        m_aiZero = ZeroCounts(m_pRig->Sim().GetLog());
        m_posOffset = OffsetOf(*m_pRig);
        m_pRig->Sim().ClearLog();
    }

    std::mt19937 m_random{GetParam()};
    std::unique_ptr<FBoardRig> m_pRig;
    std::array<int64_t, 4> m_aiZero{};
    FPosition m_posOffset;
};

class FBoardIntegrityTest : public FSeededRunTest
{
};

TEST_P(FBoardIntegrityTest, PausedAndResumedAtSeededPointsEachMoveRunsOnceInOrder)
{
    SCOPED_TRACE("seed " + std::to_string(GetParam()));
    FBoardRig& rig = *m_pRig;
    std::mt19937& random = m_random;

    const int count = 30;
    const std::vector<FPosition> ends = RandomProgram(random, count);
    std::uniform_int_distribution<int> point(1, count - 1);
    std::vector<int> pauses = {point(random), point(random), point(random)};
    std::sort(pauses.begin(), pauses.end());

    rig.Queue(ends, 60.0);
    rig.Controller().Start(0);
    for (int at : pauses)
    {
        if (!LoggedOrEnded(rig, at))
            break; // the run got there first
        ASSERT_TRUE(PauseAndResume(rig)) << "pause at move " << at;
    }
    ASSERT_TRUE(rig.Log().WaitFor(FMessageId::UPDATE_PROGRAM_COMPLETE)) << rig.Describe();
    ASSERT_TRUE(rig.WaitForMode(FController::Idle));
    EXPECT_GE(rig.Log().Count(FMessageId::PROGRAM_PAUSE), 1) << "no pause met the run";
    ExpectEachMoveOnceInOrder(rig.LoggedLines(), ends, m_aiZero);
    ExpectReportedWhereTheAxesAre(rig, m_posOffset);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FBoardIntegrityTest, ::testing::Values(1u, 7u, 42u, 2024u));

class FBoardSoakTest : public FSeededRunTest
{
};

// Starts, pauses, resumes and stops at random, each wait bounded: the run
// always comes to rest and the position stays true.
TEST_P(FBoardSoakTest, SeededStartPauseResumeStopComesToRestTrue)
{
    SCOPED_TRACE("seed " + std::to_string(GetParam()));
    FBoardRig& rig = *m_pRig;
    std::mt19937& random = m_random;
    std::uniform_int_distribution<int> action(0, 3);
    std::uniform_int_distribution<int> moves(1, 6);
    for (int round = 0; round < 6; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        rig.Sim().ClearLog();
        rig.Queue(RandomProgram(random, 12), 80.0);
        rig.Controller().Start(0);
        bool running = true;
        while (running)
        {
            const bool reached = LoggedOrEnded(rig, moves(random));
            switch (reached ? action(random) : 3)
            {
            case 0:
                ASSERT_TRUE(PauseAndResume(rig));
                break;
            case 1:
                rig.Controller().Stop(FMsgPause::InitiatedByUser, "");
                running = false;
                break;
            case 2:
                rig.Controller().Pause(FMsgPause::InitiatedByUser, "", FCmdPause::DisplayHintDefault);
                ASSERT_TRUE(rig.WaitForMode(FController::Paused));
                ASSERT_TRUE(rig.Log().WaitForUiManager());
                // Abandoned while paused: unloaded, as the UI manager does.
                rig.Controller().Unload(false);
                running = false;
                break;
            default:
                // Left alone, the run ends by itself.
                running = false;
                break;
            }
            rig.Sim().ClearLog();
        }
        ASSERT_TRUE(rig.WaitForMode(FController::Idle));
        ASSERT_TRUE(rig.Sim().WaitForIdle(WAIT_BOUND));
        ASSERT_TRUE(rig.Log().WaitForUiManager());
        rig.Controller().Unload(false);
        ExpectReportedWhereTheAxesAre(rig, m_posOffset);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, FBoardSoakTest, ::testing::Values(3u, 11u, 99u));

// The board's log of one run, without what depends on the host's timing (the
// sequence numbers, which status polls use up too).
std::string RunLog(int clockMode, double factor)
{
    FBoardRig rig("Pulsar", "mill-inch.setup", PoweredUpAtOrigin(clockMode, factor));
    if (!rig.Connect())
        return "no connection";
    std::mt19937 random(5);
    const std::vector<FPosition> ends = RandomProgram(random, 10);
    rig.Sim().ClearLog();
    rig.Queue(ends, 60.0);
    rig.Controller().Start(0);
    if (!rig.Log().WaitFor(FMessageId::UPDATE_PROGRAM_COMPLETE) || !rig.Sim().WaitForIdle(WAIT_BOUND))
        return "no end";
    std::ostringstream text;
    for (const FSimLogEntry& entry : rig.Sim().GetLog())
    {
        text << entry.m_iKind << ' ' << entry.m_iLine << ' ' << entry.m_uStartMs << ' ' << entry.m_uEndMs;
        for (int axis = 0; axis < 4; ++axis)
            text << ' ' << entry.m_aiStart[axis] << '>' << entry.m_aiEnd[axis];
        text << '\n';
    }
    return text.str();
}

TEST(FBoardDeterminismTest, OneScenarioGivesOneLogAtAnyClock)
{
    const std::string first = RunLog(FSimSettings::ClockMax, 1.0);
    const std::string second = RunLog(FSimSettings::ClockMax, 1.0);
    const std::string factor = RunLog(FSimSettings::ClockFactor, 20.0);
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, factor);
}
} // namespace
