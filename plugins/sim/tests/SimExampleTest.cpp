// The example machines' .sim files: each reads, and with its setup the
// machine powers up inside its travel with no switch tripped, and its probe
// finds the workpiece where the file puts it.
#include "SimTestSetup.h"

#include "tarvex/common/File.h"
#include "tarvex/config/CfgAxis.h"
#include "tarvex/config/CfgGroupSetup.h"
#include "tarvex/services/Sys.h"

#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

struct ExampleCase
{
    // Base name in the example directory; the .setup path and, through SimPathFor, the .sim path
    // are built from it.
    const char* szName;
};

const ExampleCase EXAMPLE_CASES[] = {{"mill-inch"}, {"mill-metric-rotary"}, {"lathe-inch"}};
// The mills power up above their block.
const ExampleCase PROBING_CASES[] = {{"mill-inch"}, {"mill-metric-rotary"}};

class FExampleSim : public ::testing::TestWithParam<ExampleCase>
{
protected:
    void SetUp() override
    {
        const std::string base = std::string(TARVEX_EXAMPLE_MACHINES) + "/" + GetParam().szName;
        FFile file(base + ".setup");
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs on a setup that
        // was not read.
        ASSERT_TRUE(file.Open(false));
        file.ReadAll();
        FSys::ReadCfgSetup(&file);
        file.Close(false);
        // The setup must be read and configured before the board is, because the board takes its
        // axis geometry from FSys.
        FSys::CfgSetup().Configure();
        m_settings = FSimSettings::ReadFile(FSimSettings::SimPathFor(base + ".setup"));
        m_board.Configure(m_settings);
    }

    // Kept beside the board because the probe test compares the result with the block and probe
    // length given here.
    FSimSettings m_settings;
    FSimBoard m_board;
};

TEST_P(FExampleSim, PowersUpInsideItsTravelWithNoSwitchTripped)
{
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
        if (FSys::CfgAxis(axis).m_bUseAxis)
        {
            EXPECT_TRUE(FSys::CfgAxis(axis).IsWithinTravelLimits(m_board.GetPosition(axis))) << axis;
        }
    // Zero covers all input lines at once, whichever switch each is wired to.
    EXPECT_EQ(m_board.GetInputs(), 0U);
}

// Adds nothing to its base; a suite of its own lets the probing test run on a shorter list of
// machines.
class FExampleProbe : public FExampleSim
{
};

TEST_P(FExampleProbe, ProbeFindsTheBlockTop)
{
    const FCfgAxis& z = FSys::CfgAxis(FEnum::AxisZ);
    // The resolution is units per count, so its inverse is counts per unit: 0.001 gives 1000.
    const double countsPerUnit = 1.0 / z.m_dCuttingRes;
    FSimRequest seek = MakeRequest(FSimProtocol::RequestSeek);
    seek.m_iAxis = FEnum::AxisZ;
    seek.m_iDirection = -1;
    seek.m_iInput = FSys::CfgProbe().m_iInputLine;
    // Two units a second. With the acceleration at 20 times the feed, full speed is reached in
    // 0.05 s, over 0.05 units.
    seek.m_fFeed = static_cast<float>(countsPerUnit * 2);
    seek.m_fAccel = seek.m_fFeed * 20;
    // The whole axis size, so the search is not cut short above the block.
    seek.m_iDistance = static_cast<int32_t>(z.m_dAxisSize * countsPerUnit);
    ASSERT_EQ(Ask(m_board, seek).m_iCode, FSimProtocol::AnswerAck);
    RunUntilIdle(m_board);
    // Must hold before the position means anything: a seek that ran out its distance would also
    // end idle.
    ASSERT_TRUE(Ask(m_board, MakeRequest(FSimProtocol::RequestStatus)).m_status.m_bSeekFound);
    // The tip is the axis position less the probe length. With a block top at 1 and a probe of 3,
    // the axis has to stop between 2 and 4.
    EXPECT_LE(m_board.GetPosition(FEnum::AxisZ) - m_settings.m_dProbeLength,
              m_settings.m_adBlockMax[2] + 1e-9);
    EXPECT_GE(m_board.GetPosition(FEnum::AxisZ) - m_settings.m_dProbeLength, m_settings.m_adBlockMax[2] - 2.0)
        << "on the top, not deep in the block";
}

INSTANTIATE_TEST_SUITE_P(Machines, FExampleSim, ::testing::ValuesIn(EXAMPLE_CASES), CaseName());
INSTANTIATE_TEST_SUITE_P(Machines, FExampleProbe, ::testing::ValuesIn(PROBING_CASES), CaseName());

} // namespace
