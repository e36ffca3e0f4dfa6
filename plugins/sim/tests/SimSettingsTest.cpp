/*
 * Checks how .sim text becomes an FSimSettings and how the path of that file follows from the path
 * of a setup. Parse gets the text together with a file name, which turns up in the error messages,
 * so the tests write no file. Good text is compared field by field; bad text must throw a
 * std::runtime_error whose whole message matches its table row.
 */
#include "tarvex/sim/SimMachine.h"

#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>

namespace
{

TEST(FSimSettingsTest, ReadsEveryKey)
{
    // Comments stand both on their own line and behind a value. tool_length comes twice for
    // different tools and both must hold, so the key adds an entry instead of replacing the last
    // one.
    const FSimSettings s = FSimSettings::Parse("# a comment line\n"
                                               "clock = 20   # a factor\n"
                                               "power_up = 1.5 -2 -0.25 0\n"
                                               "switch_offset = 0.01\n"
                                               "block = 1 1 -9 4 3 -6\n"
                                               "height_map = 2 2  -6 -6.5 -7 -7.5\n"
                                               "probe_input = 7\n"
                                               "probe_length = 1.25\n"
                                               "sensor_input = 8\n"
                                               "tool = 3\n"
                                               "tool_length = 3 2.5\n"
                                               "tool_length = 4 1\n"
                                               "spindle_max_rpm = 10000\n"
                                               "spindle_ramp = 5000\n"
                                               "spindle_pulses = 4\n"
                                               "servo_lag = 0.01\n"
                                               "sensor_top = -7\n"
                                               "buffer_slots = 16\n",
                                               "m.sim");
    EXPECT_EQ(s.m_iClockMode, FSimSettings::ClockFactor);
    EXPECT_EQ(s.m_dClockFactor, 20.0);
    EXPECT_EQ(s.m_adPowerUp[2], -0.25);
    EXPECT_EQ(s.m_dSwitchOffset, 0.01);
    EXPECT_TRUE(s.m_bHasBlock);
    EXPECT_EQ(s.m_adBlockMin[2], -9.0);
    EXPECT_EQ(s.m_adBlockMax[1], 3.0);
    // The first two numbers of height_map are its size and the rest are heights: 2 x 2 leaves
    // four, and index 3 is the last, -7.5.
    EXPECT_EQ(s.m_iMapColumns, 2);
    EXPECT_EQ(s.m_adMap.size(), 4U);
    EXPECT_EQ(s.m_adMap[3], -7.5);
    EXPECT_EQ(s.m_iProbeInput, 7);
    EXPECT_EQ(s.m_dProbeLength, 1.25);
    EXPECT_EQ(s.m_iSensorInput, 8);
    EXPECT_EQ(s.m_iTool, 3);
    EXPECT_EQ(s.ToolLength(3), 2.5);
    EXPECT_EQ(s.ToolLength(4), 1.0);
    EXPECT_EQ(s.ToolLength(5), 0.0);
    EXPECT_EQ(s.m_dSpindleMaxRpm, 10000.0);
    EXPECT_EQ(s.m_dSpindleRampRpmPerSec, 5000.0);
    EXPECT_EQ(s.m_iSpindlePulsesPerRev, 4);
    EXPECT_EQ(s.m_dServoLagSec, 0.01);
    EXPECT_EQ(s.m_dSensorTop, -7.0);
    EXPECT_EQ(s.m_iBufferSlots, 16);
}

TEST(FSimSettingsTest, NumbersIgnoreTheProcessLocale)
{
    // German numbers use a decimal comma, so a parser that followed the locale would stop after
    // the 1 of 1.5. setlocale returns null when the system lacks this locale, and then changes
    // nothing.
    const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const FSimSettings s = FSimSettings::Parse("probe_length = 1.5\n", "m.sim");
    // Put back before the check, so the tests that follow in this process run in the C locale.
    if (previous != nullptr)
        std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(s.m_dProbeLength, 1.5);
}

struct BadCase
{
    const char* szName;
    const char* szText;
    const char* szCause;
};

// Lines count from 1, so a fault after one good line is reported at 2. A height map needs its two
// sizes plus columns times rows: 2 + 2 * 2 = 6, and the row gives 5.
const BadCase BAD_CASES[] = {
    {"unknown key", "clock = max\nspeed = 3\n", "m.sim(2): unknown key 'speed'"},
    {"no equals sign", "clock max\n", "m.sim(1): expected 'key = values'"},
    {"not a number", "probe_length = 1,5\n", "m.sim(1): '1,5' is not a number"},
    {"too few values", "power_up = 1 2 3\n", "m.sim(1): expected 4 values, found 3"},
    {"factor of zero", "clock = 0\n", "m.sim(1): a clock factor must be above 0"},
    {"fractional line", "probe_input = 2.5\n", "m.sim(1): '2.5' is not a whole number"},
    {"map without its heights", "height_map = 2 2 1 2 3\n", "m.sim(1): expected 6 values, found 5"},
    {"block corners swapped", "block = 4 0 0 1 1 1\n", "m.sim(1): a block's first corner must be its lowest"},
};

class FBadSimText : public ::testing::TestWithParam<BadCase>
{
};

TEST_P(FBadSimText, NamesFileLineAndCause)
{
    try
    {
        FSimSettings::Parse(GetParam().szText, "m.sim");
        FAIL() << "parsed";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(std::string(error.what()), GetParam().szCause);
    }
}

INSTANTIATE_TEST_SUITE_P(Bad, FBadSimText, ::testing::ValuesIn(BAD_CASES), CaseName());

struct PathCase
{
    const char* szName;
    const char* szSetup;
    const char* szSim;
};

// Only a dot after the last separator starts an extension: /a.b/mill has none, so .sim is
// appended.
const PathCase PATH_CASES[] = {
    {"extension replaced", "/a/b/mill.setup", "/a/b/mill.sim"},
    {"no extension", "/a/b/mill", "/a/b/mill.sim"},
    {"dot in a folder only", "/a.b/mill", "/a.b/mill.sim"},
    {"back slashes", "C:\\m\\lathe.setup", "C:\\m\\lathe.sim"},
};

class FSimPath : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(FSimPath, SitsBesideTheSetup)
{
    EXPECT_EQ(FSimSettings::SimPathFor(GetParam().szSetup), GetParam().szSim);
}

INSTANTIATE_TEST_SUITE_P(Paths, FSimPath, ::testing::ValuesIn(PATH_CASES), CaseName());

} // namespace
