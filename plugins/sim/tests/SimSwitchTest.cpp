// Seeks, jogs and the switches they meet: home and limit switches, the
// probe on the workpiece, the tool sensor, a dead switch; and the spindle.
#include "SimTestSetup.h"

#include "tarvex/config/CfgAxis.h"
#include "tarvex/services/Sys.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

// Gives each test a board of its own and the requests to drive it. Distances and feeds are in
// counts, 1000 to a unit, while positions read from the board are in units. One tick is a
// millisecond, so a feed of 2000 moves 2 counts a tick.
class FSwitchTest : public ::testing::Test
{
protected:
    // Writes the shared configuration before the board is configured, an order that a test with
    // changes to the machine must keep too.
    void Start(FSimSettings settings)
    {
        SetUpTestMachine();
        m_board.Configure(settings);
    }

    // Asks an axis to run until `input` reads `state` and then `extra` counts further, or to give
    // up after `distance` counts.
    FSimRequest Seek(int axis, int direction, int input, bool state, int32_t distance, int32_t extra = 0)
    {
        FSimRequest seek = MakeRequest(FSimProtocol::RequestSeek, 7, 70);
        seek.m_iAxis = axis;
        seek.m_iDirection = direction;
        seek.m_iInput = input;
        seek.m_bInputState = state;
        seek.m_fFeed = 2000;
        seek.m_fAccel = 100000;
        seek.m_iDistance = distance;
        seek.m_iExtra = extra;
        return seek;
    }

    // A distance of 0 sets no bound: the jog then runs until a stop request or a limit ends it.
    FSimRequest Jog(int axis, int direction, int32_t distance)
    {
        FSimRequest jog = MakeRequest(FSimProtocol::RequestJog, 8);
        jog.m_iAxis = axis;
        jog.m_iDirection = direction;
        jog.m_fFeed = 2000;
        jog.m_fAccel = 50000;
        jog.m_iDistance = distance;
        return jog;
    }

    FSimStatus Status() { return Ask(m_board, MakeRequest(FSimProtocol::RequestStatus)).m_status; }

    FSimBoard m_board;
};

FSimSettings At(double x, double y, double z)
{
    FSimSettings settings;
    settings.m_adPowerUp = {x, y, z, 0};
    return settings;
}

struct TravelSwitchCase
{
    const char* szName;
    bool bEndless; // X without travel limits, as a rotary table that turns on
    double dX;
    bool bNegative, bPositive; // the X switches that show
};

// A bounded axis shows a switch once it is past either end of its travel 0..10. An endless one has
// only a short home flag on the negative side: on at -0.05, off again at -0.5, with nothing at
// 10.5.
const TravelSwitchCase TRAVEL_SWITCH_CASES[] = {
    {"bounded axis inside its travel", false, 5.0, false, false},
    {"bounded axis below its travel", false, -0.5, true, false},
    {"bounded axis above its travel", false, 10.5, false, true},
    {"endless axis on its home flag", true, -0.05, true, false},
    {"endless axis below its home flag", true, -0.5, false, false},
    {"endless axis past its travel", true, 10.5, false, false},
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside the one in FSwitchTest.
class FTravelSwitchTest : public FSwitchTest, public ::testing::WithParamInterface<TravelSwitchCase>
{
};

TEST_P(FTravelSwitchTest, SwitchesShowWhereTheAxisStands)
{
    const TravelSwitchCase& c = GetParam();
    // Start() does not fit here: SetUpTestMachine gives every axis its travel limit, so the
    // endless case has to clear it afterwards, yet before Configure.
    SetUpTestMachine();
    FSys::CfgAxis(0).m_bHasEnvLimit = !c.bEndless;
    m_board.Configure(At(c.dX, 0, 0));
    const uint32_t switches = Status().m_uSwitches;
    EXPECT_EQ((switches & FSimProtocol::SwitchLimitNegative(0)) != 0, c.bNegative);
    EXPECT_EQ((switches & FSimProtocol::SwitchLimitPositive(0)) != 0, c.bPositive);
}

INSTANTIATE_TEST_SUITE_P(Travel, FTravelSwitchTest, ::testing::ValuesIn(TRAVEL_SWITCH_CASES), CaseName());

TEST_F(FSwitchTest, HomingStopsOnTheSwitchAndBacksOffItsDistance)
{
    Start(At(2.0, 0, 0));
    ASSERT_EQ(Ask(m_board, Seek(0, -1, 0, true, 20000)).m_iCode, FSimProtocol::AnswerAck);
    EXPECT_EQ(m_board.GetState(), FSimProtocol::StateHoming);
    RunUntilIdle(m_board);
    FSimStatus status = Status();
    EXPECT_TRUE(status.m_bSeekFound);
    // The X- switch trips on the first step past machine zero (a tick moves 2
    // steps at this speed); the counters started at 2.0.
    EXPECT_NEAR(status.m_iSeekPosition, -2000 - 1, 1);
    EXPECT_TRUE((status.m_uInputs & 1U) != 0);
    // Back off: release the switch, then the home switch distance (0.1) on.
    Ask(m_board, Seek(0, 1, 0, false, 20000, 100));
    RunUntilIdle(m_board);
    status = Status();
    EXPECT_TRUE(status.m_bSeekFound);
    EXPECT_FALSE((status.m_uInputs & 1U) != 0);
    // The switch lets go at machine zero and 100 more counts add 0.1; the tolerance is a little
    // over one count.
    EXPECT_NEAR(m_board.GetPosition(0), 0.1, 0.0011);
    EXPECT_EQ(m_board.GetLog().back().m_strText, "found");
}

TEST_F(FSwitchTest, SeekThatNeverMeetsItsSwitchGivesUpAtItsDistance)
{
    Start(At(2.0, 0, 0));
    // Input 3 is wired to nothing, so it stays off and the seek ends after 1500 counts, at 2.0 +
    // 1.5 = 3.5.
    Ask(m_board, Seek(0, 1, 3, true, 1500));
    RunUntilIdle(m_board);
    EXPECT_FALSE(Status().m_bSeekFound);
    EXPECT_NEAR(m_board.GetPosition(0), 3.5, 1e-9);
    EXPECT_EQ(m_board.GetLog().back().m_strText, "not found");
}

TEST_F(FSwitchTest, JogRunsIntoTheLimitPastTheTravel)
{
    Start(At(9.9, 0, 0));
    Ask(m_board, Jog(0, 1, 0));
    RunUntilIdle(m_board);
    EXPECT_EQ(m_board.GetLog().back().m_strText, "limit");
    EXPECT_GT(m_board.GetPosition(0), 10.0);
    // Full speed is reached well before 10, and braking at the jog's own rate takes 2000 * 2000 /
    // (2 * 50000) = 40 counts, which would end near 10.04. The bound of 10.01 therefore demands an
    // abrupt halt.
    EXPECT_LT(m_board.GetPosition(0), 10.01);
    const FSimStatus status = Status();
    EXPECT_TRUE((status.m_uInputs & 2U) != 0);
    EXPECT_TRUE((status.m_uSwitches & FSimProtocol::SwitchLimitPositive(0)) != 0);
    bool logged = false;
    for (const FSimLogEntry& entry : m_board.GetLog())
        logged =
            logged || (entry.m_iKind == FSimLogEntry::KindSwitch && entry.m_iInput == 1 && entry.m_bState);
    EXPECT_TRUE(logged);
}

TEST_F(FSwitchTest, DeadLimitSwitchLetsTheJogRunOn)
{
    Start(At(9.9, 0, 0));
    // Input 1 is held off from here on, so it never reports the end of travel and the jog covers
    // its full 300 counts: 9.9 + 0.3 = 10.2.
    m_board.GetWorld().KillInput(1, false);
    Ask(m_board, Jog(0, 1, 300));
    RunUntilIdle(m_board);
    EXPECT_EQ(m_board.GetLog().back().m_strText, "distance");
    EXPECT_NEAR(m_board.GetPosition(0), 10.2, 1e-9);
    EXPECT_EQ(Status().m_uInputs & 2U, 0U);
}

TEST_F(FSwitchTest, JogStopDeceleratesAndAJogWithABoundEndsOnIt)
{
    Start(At(1.0, 0, 0));
    Ask(m_board, Jog(0, 1, 0));
    // Full speed takes 2000 / 50000 = 0.04 s, or 40 ticks, so after 200 the jog runs steadily and
    // is only near X 1.36.
    for (int i = 0; i < 200; ++i)
        m_board.Tick();
    EXPECT_EQ(Status().m_iState, FSimProtocol::StateJogging);
    EXPECT_EQ(Ask(m_board, MakeLine(1, 1, 0, 0, 100, 0)).m_iRefusal, FSimProtocol::RefusalBusy);
    Ask(m_board, MakeRequest(FSimProtocol::RequestJogStop));
    const double at = m_board.GetPosition(0);
    RunUntilIdle(m_board);
    // From 2000 counts a second at 50000 per second squared: 40 counts to a stop.
    EXPECT_NEAR(m_board.GetPosition(0) - at, 0.04, 0.002);
    Ask(m_board, Jog(0, -1, 500));
    RunUntilIdle(m_board);
    EXPECT_EQ(m_board.GetLog().back().m_strText, "distance");
}

struct ProbeCase
{
    const char* szName;
    double dX, dY;
    double dTouch; // machine Z of the spindle at the touch
};

// A block from (1, 1, -9) to (4, 3, -6), a probe 1.0 long; the map rises from -7 at X 1 to -6 at X 4.
const ProbeCase FLAT_CASES[] = {
    {"flat top at a corner", 1.0, 1.0, -5.0},
    {"flat top in the middle", 2.5, 2.0, -5.0},
};
// The touch is the map's height plus the probe's length. At X 2.5, half way from 1 to 4, the
// height is -6.5, and -6.5 + 1.0 = -5.5.
const ProbeCase MAP_CASES[] = {
    {"map at its low edge", 1.0, 2.0, -6.0},
    {"map half way", 2.5, 2.0, -5.5},
    {"map at its high edge", 4.0, 1.0, -5.0},
};

class FProbeTest : public FSwitchTest, public ::testing::WithParamInterface<std::pair<bool, ProbeCase>>
{
};

TEST_P(FProbeTest, ProbeTripsOnTheTop)
{
    const auto& [map, c] = GetParam();
    FSimSettings settings = At(c.dX, c.dY, -1.0);
    settings.m_bHasBlock = true;
    settings.m_adBlockMin = {1, 1, -9};
    settings.m_adBlockMax = {4, 3, -6};
    settings.m_dProbeLength = 1.0;
    if (map)
    {
        settings.m_iMapColumns = settings.m_iMapRows = 2;
        // Both rows run from -7 to -6, so the height depends on X and not on Y.
        settings.m_adMap = {-7, -6, -7, -6};
    }
    Start(settings);
    Ask(m_board, Seek(2, -1, 4, true, 8000));
    RunUntilIdle(m_board);
    EXPECT_TRUE(Status().m_bSeekFound);
    EXPECT_NEAR(m_board.GetPosition(2), c.dTouch, 0.0011);
}

std::vector<std::pair<bool, ProbeCase>> ProbeRows()
{
    std::vector<std::pair<bool, ProbeCase>> rows;
    for (const ProbeCase& c : FLAT_CASES)
        rows.emplace_back(false, c);
    for (const ProbeCase& c : MAP_CASES)
        rows.emplace_back(true, c);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Blocks, FProbeTest, ::testing::ValuesIn(ProbeRows()),
                         [](const auto& info) { return CaseName::Sanitized(info.param.second.szName); });

TEST_F(FSwitchTest, ProbeBesideTheBlockFindsNothing)
{
    // X 6 lies past the block's far side at X 4, so the probe goes down its full 8 units without a
    // touch.
    FSimSettings settings = At(6.0, 2.0, -1.0);
    settings.m_bHasBlock = true;
    settings.m_adBlockMin = {1, 1, -9};
    settings.m_adBlockMax = {4, 3, -6};
    Start(settings);
    Ask(m_board, Seek(2, -1, 4, true, 8000));
    RunUntilIdle(m_board);
    EXPECT_FALSE(Status().m_bSeekFound);
}

struct SensorCase
{
    const char* szName;
    int iTool;
    double dTop; // the sensor's top from the .sim file; NaN: the setup's Z -8
    double dTouch;
};

constexpr double SETUP_TOP = std::numeric_limits<double>::quiet_NaN();

// At the touch the spindle stands one tool length above the sensor: -8 + 2.5 = -5.5, or -6 + 2.5 =
// -3.5 with the top from the file. Tool 9 has no entry and counts as length 0.
const SensorCase SENSOR_CASES[] = {
    {"tool of length 2.5", 3, SETUP_TOP, -5.5},
    {"tool of length 1", 4, SETUP_TOP, -7.0},
    {"tool without a length", 9, SETUP_TOP, -8.0},
    {"sensor top from the sim file", 3, -6.0, -3.5},
};

class FSensorTest : public FSwitchTest, public ::testing::WithParamInterface<SensorCase>
{
};

TEST_P(FSensorTest, SensorTripsAtTheTrueLength)
{
    // X 5 Y 5 is where the setup puts the sensor. From Z -0.5 the seek of 9000 counts can reach
    // -9.5, below the lowest touch at -8.
    FSimSettings settings = At(5.0, 5.0, -0.5);
    settings.m_aToolLengths = {{3, 2.5}, {4, 1.0}};
    settings.m_iTool = GetParam().iTool;
    settings.m_dSensorTop = GetParam().dTop;
    Start(settings);
    Ask(m_board, Seek(2, -1, 5, true, 9000));
    RunUntilIdle(m_board);
    EXPECT_TRUE(Status().m_bSeekFound);
    EXPECT_TRUE((Status().m_uSwitches & FSimProtocol::UINT_SWITCH_TOOL_SENSOR) != 0);
    EXPECT_NEAR(m_board.GetPosition(2), GetParam().dTouch, 0.0011);
}

INSTANTIATE_TEST_SUITE_P(Tools, FSensorTest, ::testing::ValuesIn(SENSOR_CASES), CaseName());

TEST_F(FSwitchTest, SpindleRampsAndCountsIndexPulses)
{
    FSimSettings settings;
    settings.m_dSpindleRampRpmPerSec = 12000;
    settings.m_iSpindlePulsesPerRev = 4;
    Start(settings);
    FSimRequest spindle = MakeRequest(FSimProtocol::RequestSpindle);
    spindle.m_fSpindleRpm = 6000;
    spindle.m_iSpindleDirection = -1;
    Ask(m_board, spindle);
    // The spindle command alone gives the board work, although no move is queued.
    EXPECT_TRUE(m_board.HasWork());
    int ticks = 0;
    while (m_board.GetWorld().IsSpindleRamping())
        m_board.Tick(), ++ticks;
    EXPECT_EQ(ticks, 500) << "6000 rpm at 12000 rpm per second";
    EXPECT_EQ(m_board.GetWorld().GetSpindleRpm(), -6000.0);
    // The ramp turned 0.5 s * 3000 rpm average = 25 turns; one more second at 6000 rpm is 100.
    for (int i = 0; i < 1000; ++i)
        m_board.Tick();
    EXPECT_NEAR(m_board.GetWorld().GetSpindleIndex(), 125.0, 1.0);
    // Four pulses a turn make 125 * 4 = 500, and the tolerance of 4 is one turn, as for the index.
    // Both counts rise although the spindle turns in reverse.
    EXPECT_NEAR(static_cast<double>(m_board.GetWorld().GetSpindleEncoder()), 500.0, 4.0);
    EXPECT_EQ(Status().m_fSpindleRpm, -6000.0F);
}

} // namespace
