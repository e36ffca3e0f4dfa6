// Buffered motion on the board, tick by tick: ramps, arcs, the buffer,
// override, hold, stop, reset and the servo's following error.
#include "SimTestSetup.h"

#include "tarvex/config/CfgMain.h"
#include "tarvex/services/Sys.h"

#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Drives the board directly, a tick at a time, so times and positions can be worked out by hand.
// SetUp gives each test a Pulsar board; a test that needs another board or other settings calls
// Start again.
class FBoardTest : public ::testing::Test
{
protected:
    void Start(int boardType = FSimProtocol::BoardPulsar, FSimSettings settings = FSimSettings())
    {
        // The machine setup goes first, because Configure reads it.
        SetUpTestMachine(boardType);
        m_board.Configure(settings);
    }
    void SetUp() override { Start(); }

    // Searches the log from its end and skips entries that are not moves. This relies on the move
    // kinds being numbered up to KindSeek. With no move in the log it returns a default entry.
    FSimLogEntry LastMove() const
    {
        for (auto it = m_board.GetLog().rbegin(); it != m_board.GetLog().rend(); ++it)
            if (it->m_iKind <= FSimLogEntry::KindSeek)
                return *it;
        return FSimLogEntry();
    }

    FSimBoard m_board;
};

struct RampCase
{
    const char* szName;
    int32_t iCounts;
    // Counts per second and counts per second squared; an acceleration of 0 means full speed from
    // the first tick.
    float fFeed, fAccel;
    uint32_t uExpectedMs; // from the kinematics by hand
};

// In the first case 199 counts of cruise take 1.99 s and the two ramps 0.01 s each, 2010 ms in
// all. The second comes to 632.5 ms, written as the full tick in which the move ends.
const RampCase RAMP_CASES[] = {
    // 0.01 s up, 0.01 s down, 2 - 0.01 s cruise (the ramps cover 0.5 counts each... of 200).
    {"trapezoid", 200, 100, 10000, 2010},
    // Peak sqrt(1000 * 100) = 316 below the top speed 1000: 2 * sqrt(0.1) s.
    {"triangle", 100, 1000, 1000, 633},
    {"no ramp", 300, 150, 0, 2000},
};

// The parameter comes in through WithParamInterface because FBoardTest also serves tests without
// one.
class FRampTest : public FBoardTest, public ::testing::WithParamInterface<RampCase>
{
};

TEST_P(FRampTest, MoveTakesItsTimeAndEndsOnItsStep)
{
    const RampCase& c = GetParam();
    ASSERT_EQ(Ask(m_board, MakeLine(1, 10, c.iCounts, 0, c.fFeed, c.fAccel)).m_iCode,
              FSimProtocol::AnswerAck);
    RunUntilIdle(m_board);
    const FSimLogEntry move = LastMove();
    EXPECT_EQ(move.m_iKind, FSimLogEntry::KindLine);
    EXPECT_EQ(move.m_iLine, 10);
    // Compared as whole counts: the move must end on its step, whatever fraction the last tick
    // came to.
    EXPECT_EQ(move.m_aiEnd[0], c.iCounts);
    EXPECT_NEAR(static_cast<double>(move.m_uEndMs - move.m_uStartMs), c.uExpectedMs, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Ramps, FRampTest, ::testing::ValuesIn(RAMP_CASES), CaseName());

TEST_F(FBoardTest, MovesRunInOrderAndTheStatusNamesTheLastOne)
{
    Ask(m_board, MakeLine(1, 5, 100, 0, 1000, 0));
    Ask(m_board, MakeLine(2, 6, 100, 100, 1000, 0));
    // Starts the first move, which takes 100 ms and so is still running when the status is asked.
    m_board.Tick();
    FSimStatus status = Ask(m_board, MakeRequest(FSimProtocol::RequestStatus)).m_status;
    EXPECT_EQ(status.m_iState, FSimProtocol::StateMoving);
    EXPECT_EQ(status.m_iRunningLine, 5);
    RunUntilIdle(m_board);
    status = Ask(m_board, MakeRequest(FSimProtocol::RequestStatus)).m_status;
    EXPECT_EQ(status.m_iLastSequence, 2);
    EXPECT_EQ(status.m_iLastLine, 6);
    EXPECT_EQ(status.m_aiPosition, (std::array<int32_t, 4>{100, 100, 0, 0}));
    ASSERT_EQ(m_board.GetLog().size(), 2U);
    EXPECT_EQ(m_board.GetLog()[0].m_uEndMs, m_board.GetLog()[1].m_uStartMs)
        << "the second move starts where the first ended";
}

TEST_F(FBoardTest, ArcKeepsItsRadiusAndEndsOnItsEnd)
{
    // Brings the axes to (1000, 0), a point on the circle, because an arc starts where the last
    // move ended.
    Ask(m_board, MakeLine(1, 1, 1000, 0, 5000, 0));
    FSimRequest arc = MakeRequest(FSimProtocol::RequestArc, 2, 2);
    arc.m_uAxisMask = 0x3;
    arc.m_aiEnd = {0, 1000, 0, 0};
    arc.m_aiCentre = {0, 0};
    // A quarter circle of radius 1000 is 1570.8 counts long, so at this feed it takes about 3142
    // ms.
    arc.m_fFeed = 500;
    ASSERT_EQ(Ask(m_board, arc).m_iCode, FSimProtocol::AnswerAck);
    double worst = 0.0;
    while (m_board.GetState() != FSimProtocol::StateIdle)
    {
        m_board.Tick();
        // One entry means that the line has ended and the arc is running. Positions on the way to
        // the circle must not count as error.
        if (m_board.GetLog().size() == 1)
            worst =
                std::max(worst, std::fabs(std::hypot(m_board.GetPosition(0), m_board.GetPosition(1)) - 1.0));
    }
    // One count is 0.001 units.
    EXPECT_LT(worst, 0.001);
    const FSimLogEntry move = LastMove();
    EXPECT_EQ(move.m_iKind, FSimLogEntry::KindArc);
    EXPECT_EQ(move.m_aiEnd, (std::array<int32_t, 4>{0, 1000, 0, 0}));
    // A quarter of a circle of 1000 counts at 500 counts per second.
    EXPECT_NEAR(static_cast<double>(move.m_uEndMs - move.m_uStartMs), 1000.0 * M_PI / 2 / 500 * 1000, 1.0);
}

TEST_F(FBoardTest, BufferHoldsItsSecondsThenRefuses)
{
    // 0.1 s moves into a 0.3 s buffer.
    int accepted = 0;
    FSimAnswer answer;
    // No tick runs in between, so nothing leaves the buffer: three moves fill its 300 ms and the
    // fourth finds no room.
    for (int i = 1; i <= 5; ++i)
    {
        answer = Ask(m_board, MakeLine(i, i, 100 * i, 0, 1000, 0));
        if (answer.m_iCode == FSimProtocol::AnswerAck)
            ++accepted;
    }
    // The checks below look at the fifth answer, the last one stored.
    EXPECT_EQ(accepted, 3);
    EXPECT_EQ(answer.m_iCode, FSimProtocol::AnswerRefused);
    EXPECT_EQ(answer.m_iRefusal, FSimProtocol::RefusalBufferFull);
}

struct OverrideCase
{
    const char* szName;
    int iBoard;
    uint32_t uFirstMs, uSecondMs; // 1 s and 2 s at factor 1; the override comes 100 ms in
};

// The second move is 2000 counts at half of 1000 a second, 4000 ms on both boards. On the servo
// board the first move covers 100 counts at full speed, and the other 900 at 500 a second take
// 1800 ms.
const OverrideCase OVERRIDE_CASES[] = {
    // The step board applies an override to what enters the buffer after it.
    {"Pulsar after the buffer", FSimProtocol::BoardPulsar, 1000, 4000},
    // The servo board applies it at once, to the move already running.
    {"Servona at once", FSimProtocol::BoardServona, 100 + 1800, 4000},
};

class FOverrideTest : public FBoardTest, public ::testing::WithParamInterface<OverrideCase>
{
};

TEST_P(FOverrideTest, HalfSpeed)
{
    // Start is not used here because the longer buffer has to be set between these two calls. The
    // 2 s move would not fit in 0.3 s.
    SetUpTestMachine(GetParam().iBoard);
    FSys::CfgMain().m_dBufferSec = 10.0;
    m_board.Configure(FSimSettings());
    Ask(m_board, MakeLine(1, 1, 1000, 0, 1000, 0));
    for (int i = 0; i < 100; ++i)
        m_board.Tick();
    FSimRequest override = MakeRequest(FSimProtocol::RequestOverride);
    override.m_fOverride = 0.5F;
    Ask(m_board, override);
    // Sent after the override, so that the step board applies it to this move.
    Ask(m_board, MakeLine(2, 2, 3000, 0, 1000, 0));
    RunUntilIdle(m_board);
    ASSERT_EQ(m_board.GetLog().size(), 2U);
    const FSimLogEntry& first = m_board.GetLog()[0];
    const FSimLogEntry& second = m_board.GetLog()[1];
    EXPECT_NEAR(static_cast<double>(first.m_uEndMs - first.m_uStartMs), GetParam().uFirstMs, 1.0);
    EXPECT_NEAR(static_cast<double>(second.m_uEndMs - second.m_uStartMs), GetParam().uSecondMs, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Boards, FOverrideTest, ::testing::ValuesIn(OVERRIDE_CASES), CaseName());

TEST_F(FBoardTest, FeedHoldStopsOnThePathAndResumeEndsTheMoveOnce)
{
    // The ramp takes 50 ms and covers 25 counts. After 300 ticks the axis is at 275, and braking
    // takes another 25, so it should stop near 0.3.
    Ask(m_board, MakeLine(1, 1, 1000, 0, 1000, 20000));
    for (int i = 0; i < 300; ++i)
        m_board.Tick();
    Ask(m_board, MakeRequest(FSimProtocol::RequestFeedHold));
    // One tick is far less than the 50 ms of braking, so the board must not report the hold yet.
    m_board.Tick();
    EXPECT_EQ(m_board.GetState(), FSimProtocol::StateMoving) << "still slowing down";
    RunUntilIdle(m_board, 1000);
    EXPECT_EQ(m_board.GetState(), FSimProtocol::StateHolding);
    EXPECT_FALSE(m_board.HasWork()) << "a held board waits";
    const double held = m_board.GetPosition(0);
    EXPECT_GT(held, 0.25);
    EXPECT_LT(held, 0.35);
    EXPECT_NEAR(m_board.GetPosition(1), 0.0, 1e-12) << "on the path";
    Ask(m_board, MakeRequest(FSimProtocol::RequestResume));
    RunUntilIdle(m_board);
    int moves = 0;
    // Counts lines only, since the log may hold other kinds of entry. A move that was held and
    // resumed has to appear once, not once for each part.
    for (const FSimLogEntry& entry : m_board.GetLog())
        moves += entry.m_iKind == FSimLogEntry::KindLine ? 1 : 0;
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(LastMove().m_aiEnd[0], 1000);
}

TEST_F(FBoardTest, StopDropsTheBuffer)
{
    Ask(m_board, MakeLine(1, 1, 100, 0, 1000, 50000));
    Ask(m_board, MakeLine(2, 2, 200, 0, 1000, 50000));
    // The ramp to 1000 counts a second takes 20 ms and 10 counts. At 50 ms the axis is at 40 and
    // can stop near 50, well short of the end at 100.
    for (int i = 0; i < 50; ++i)
        m_board.Tick();
    Ask(m_board, MakeRequest(FSimProtocol::RequestStop));
    RunUntilIdle(m_board, 1000);
    EXPECT_EQ(m_board.GetState(), FSimProtocol::StateIdle);
    // The last move logged is the first one sent, so the second did not run.
    EXPECT_EQ(LastMove().m_iSequence, 1);
    EXPECT_EQ(LastMove().m_strText, "stopped");
    EXPECT_LT(LastMove().m_aiEnd[0], 100);
}

TEST_F(FBoardTest, ResetZeroesTheCountersWhereTheAxesStand)
{
    Ask(m_board, MakeLine(1, 1, 500, 0, 5000, 0));
    RunUntilIdle(m_board);
    // Also clears the flag, so that the next time it is true the reset below has set it.
    EXPECT_TRUE(Ask(m_board, MakeRequest(FSimProtocol::RequestConnect)).m_identity.m_bWasReset) << "power-up";
    FSimRequest outputs = MakeRequest(FSimProtocol::RequestOutputs);
    // The mask picks the outputs to change and the values switch both on, which gives the reset
    // something to turn off.
    outputs.m_uOutputMask = outputs.m_uOutputValues = 0x3;
    Ask(m_board, outputs);
    Ask(m_board, MakeRequest(FSimProtocol::RequestReset));
    const FSimIdentity identity = Ask(m_board, MakeRequest(FSimProtocol::RequestConnect)).m_identity;
    EXPECT_TRUE(identity.m_bWasReset);
    // The counter restarts at 0 while the true position stays at 0.5: from here on the two differ
    // by where the reset happened.
    EXPECT_EQ(identity.m_aiCounter[0], 0);
    EXPECT_EQ(m_board.GetOutputs(), 0U);
    EXPECT_NEAR(m_board.GetPosition(0), 0.5, 1e-12) << "the axis did not move";
    EXPECT_FALSE(Ask(m_board, MakeRequest(FSimProtocol::RequestConnect)).m_identity.m_bWasReset)
        << "read once";
}

struct CounterZeroCase
{
    const char* szName;
    double dPowerUpX, dPowerUpY;
    int32_t iResetAtX;     // counts of a line run before a board reset; 0: no reset
    bool bArc;             // the second move: a quarter arc around the counter zero, else a line
    double dZeroX, dZeroY; // where the counters read 0 after all that, machine units
};

// The counter zero is the power-up position plus what was travelled before a reset. In the last
// case X is 3.0 - 1500 / 1000 = 1.5, and Y stays at 2.0.
const CounterZeroCase COUNTER_ZERO_CASES[] = {
    {"line after a power-up away from the origin", 2.0, 1.0, 0, false, 2.0, 1.0},
    {"arc after a power-up away from the origin", 2.0, 1.0, 0, true, 2.0, 1.0},
    {"line after a reset away from the origin", 0.0, 0.0, 500, false, 0.5, 0.0},
    {"arc after a reset away from a power-up off the origin", 3.0, 2.0, -1500, true, 1.5, 2.0},
};

class FCounterZeroTest : public FBoardTest, public ::testing::WithParamInterface<CounterZeroCase>
{
};

// Ends and centres come as counter values, so every move lands where its
// counters say, wherever the counters were zeroed.
TEST_P(FCounterZeroTest, MovesEndWhereTheirCountersSay)
{
    const CounterZeroCase& c = GetParam();
    FSimSettings settings;
    settings.m_adPowerUp = {c.dPowerUpX, c.dPowerUpY, 0, 0};
    Start(FSimProtocol::BoardPulsar, settings);
    if (c.iResetAtX != 0)
    {
        Ask(m_board, MakeLine(1, 1, c.iResetAtX, 0, 5000, 0));
        // The line has to end first, so that the reset finds the axes at its end.
        RunUntilIdle(m_board);
        Ask(m_board, MakeRequest(FSimProtocol::RequestReset));
    }
    // Puts the axes 1000 counts from the counter zero, which is the start of the quarter arc.
    Ask(m_board, MakeLine(2, 2, 1000, 0, 5000, 0));
    FSimRequest second = MakeLine(3, 3, 0, 1000, 500, 0);
    if (c.bArc)
    {
        // Turns the line into an arc and keeps its end, feed and sequence. The centre is given in
        // counter values, like the ends.
        second.m_iCode = FSimProtocol::RequestArc;
        second.m_aiCentre = {0, 0};
    }
    ASSERT_EQ(Ask(m_board, second).m_iCode, FSimProtocol::AnswerAck);
    double worst = 0.0;
    while (m_board.GetState() != FSimProtocol::StateIdle)
    {
        m_board.Tick();
        // Sequence 2 as the last finished move means that the arc is running. The log size would
        // not do, since cases with a reset have run one more move. For the line cases the error
        // stays 0.
        if (c.bArc && LastMove().m_iSequence == 2)
            worst = std::max(worst, std::fabs(std::hypot(m_board.GetPosition(0) - c.dZeroX,
                                                         m_board.GetPosition(1) - c.dZeroY) -
                                              1.0));
    }
    EXPECT_LT(worst, 0.001) << "the arc circles the counter zero";
    EXPECT_NEAR(m_board.GetPosition(0), c.dZeroX, 1e-9);
    // The end at 1000 counts lies one unit from the counter zero, in machine units.
    EXPECT_NEAR(m_board.GetPosition(1), c.dZeroY + 1.0, 1e-9);
    EXPECT_EQ(LastMove().m_aiEnd, (std::array<int32_t, 4>{0, 1000, 0, 0}));
    // The status reports counters, so it must show the commanded end wherever the zero lies.
    const FSimStatus status = Ask(m_board, MakeRequest(FSimProtocol::RequestStatus)).m_status;
    EXPECT_EQ(status.m_aiPosition, (std::array<int32_t, 4>{0, 1000, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(CounterZero, FCounterZeroTest, ::testing::ValuesIn(COUNTER_ZERO_CASES), CaseName());

TEST_F(FBoardTest, ServoFaultsWhenItLagsPastItsErrorLimit)
{
    Start(FSimProtocol::BoardServona);
    FSimRequest setup = MakeRequest(FSimProtocol::RequestAxisSetup);
    setup.m_iAxis = 0;
    setup.m_iErrorLimit = 10; // counts; at the default lag of 2 ms that is 5000 counts a second
    Ask(m_board, setup);
    Ask(m_board, MakeLine(1, 1, 2000, 0, 4000, 0));
    RunUntilIdle(m_board);
    EXPECT_EQ(m_board.GetState(), FSimProtocol::StateIdle) << "4000 counts a second lag 8 counts";
    // At 6000 counts a second the lag is 12 counts, past the limit of 10.
    Ask(m_board, MakeLine(2, 2, 9000, 0, 6000, 0));
    RunUntilIdle(m_board, 5000);
    EXPECT_EQ(m_board.GetState(), FSimProtocol::StateFault);
    // A faulted board refuses moves until the reset below clears the fault.
    EXPECT_EQ(Ask(m_board, MakeLine(3, 3, 0, 0, 100, 0)).m_iRefusal, FSimProtocol::RefusalFault);
    Ask(m_board, MakeRequest(FSimProtocol::RequestReset));
    EXPECT_EQ(m_board.GetState(), FSimProtocol::StateIdle);
}

TEST_F(FBoardTest, DamagedRequestGetsBadDataAndTheNextOneIsRead)
{
    std::vector<uint32_t> words = MakeLine(1, 1, 10, 0, 100, 0).Encode();
    // Flips a payload bit and leaves the header whole, so its count still shows where the next
    // message starts.
    words[3] ^= 4U;
    const std::vector<uint32_t> status = MakeRequest(FSimProtocol::RequestStatus, 2).Encode();
    words.insert(words.end(), status.begin(), status.end());
    const auto answers = m_board.Receive(words);
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(FSimAnswer::Decode(answers[0]).m_iRefusal, FSimProtocol::RefusalBadCheck);
    EXPECT_EQ(FSimAnswer::Decode(answers[1]).m_iCode, FSimProtocol::AnswerStatus);
}

TEST_F(FBoardTest, RequestSplitAcrossBlocksIsReadWhole)
{
    const std::vector<uint32_t> words = MakeRequest(FSimProtocol::RequestConnect, 9).Encode();
    // Two words are not a whole message, so the board answers nothing and keeps them until the
    // rest comes.
    EXPECT_TRUE(m_board.Receive({words.begin(), words.begin() + 2}).empty());
    const auto answers = m_board.Receive({words.begin() + 2, words.end()});
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(FSimAnswer::Decode(answers[0]).m_iSequence, 9);
}

} // namespace
