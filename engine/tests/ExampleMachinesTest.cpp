/*
 * Loads the example machine files from disk and checks them against a table of expected facts.
 * Each row of the table names one machine and drives two tests: one reads its ".setup" file and
 * checks the axes, inputs and M-codes, the other reads its ".tools" file and checks the tool
 * slots. The folder comes from the TARVEX_EXAMPLE_MACHINES macro, which the build has to define.
 */
#include "tarvex/common/BitGroup.h"
#include "tarvex/common/File.h"
#include "tarvex/config/CfgGroupSetup.h"
#include "tarvex/config/CfgGroupTooling.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct MachineCase
{
    // Also the stem of the file names: "mill-inch" leads to mill-inch.setup and mill-inch.tools.
    const char* szName;
    int iMachineToolType;
    int iUnits;
    int iAxisCount;
    bool bRotaryFourthAxis;
    double dResolutionX;
    int iTools;
};

const MachineCase MACHINE_CASES[] = {
    {"mill-inch", FCfgMain::MachineToolMill, FEnum::UnitsInches, 3, false, 0.0005, 4},
    {"mill-metric-rotary", FCfgMain::MachineToolMill, FEnum::UnitsMillimetres, 4, true, 0.0025, 5},
    {"lathe-inch", FCfgMain::MachineToolLathe, FEnum::UnitsInches, 2, false, 0.00025, 3},
};

// Returns void because ASSERT_TRUE needs that. A failed open leaves only this function, so the
// calling test still runs on with a group that was not read.
template <class Group> void Load(Group& group, const std::string& path)
{
    FFile file(path);
    ASSERT_TRUE(file.Open(false)) << path;
    file.ReadAll();
    group.Read(file);
    file.Close(false);
}

class ExampleMachine : public ::testing::TestWithParam<MachineCase>
{
protected:
    std::string PathOf(const char* extension) const
    {
        return std::string(TARVEX_EXAMPLE_MACHINES) + "/" + GetParam().szName + extension;
    }
};

// Every used axis must move the distance per step its drive train gives, or
// every motion on the machine would be scaled wrongly.
TEST_P(ExampleMachine, DescribesAConsistentMachine)
{
    const MachineCase& c = GetParam();
    FCfgGroupSetup setup;
    Load(setup, PathOf(".setup"));
    // Has to follow the read, so that it works on the values from the file.
    setup.Configure();
    EXPECT_EQ(setup.CfgMain().m_iMachineToolType, c.iMachineToolType);
    EXPECT_EQ(setup.CfgMain().m_iUnitsSetup, c.iUnits);
    EXPECT_EQ(setup.GetAxisCount(), c.iAxisCount);
    EXPECT_EQ(setup.CfgAxis(3).m_bUseAxis && setup.CfgAxis(3).m_iActuator == FSysEnum::ActuatorRotary,
              c.bRotaryFourthAxis);
    EXPECT_DOUBLE_EQ(setup.CfgAxis(0).m_dCuttingRes, c.dResolutionX);
    for (int i = 0; i < FCfgGroupSetup::INT_AXES; ++i)
    {
        const FCfgAxis& axis = setup.CfgAxis(i);
        if (!axis.m_bUseAxis)
            continue;
        // The resolution stored for the axis is held against the one computed from the same axis's
        // drive values. The driver type is fixed to step and direction, so an example with another
        // kind of driver would need another argument here.
        EXPECT_DOUBLE_EQ(axis.m_dCuttingRes,
                         FCfgAxis::CalcCuttingRes(axis.m_iStepMode, axis.m_iStepsPerRev,
                                                  axis.m_iEncoderDivisor, axis.m_iEncoderRes,
                                                  axis.m_dGearRatio, axis.m_dScrewPitch, axis.m_iActuator,
                                                  FCfgSignal::DriverStepDirection))
            << "axis " << i;
        EXPECT_GT(axis.m_iRampDistanceSteps, 0) << "axis " << i;
        EXPECT_GE(setup.GetMotorLineFirstForAxis(static_cast<FEnum::Axis>(i)), 0) << "axis " << i;
    }
    EXPECT_EQ(setup.CfgMain().GetInputLineCount(), 16);
    EXPECT_TRUE(setup.StartLineExists());
    // Only bit 6 of the 16 inputs is set, so the answer has to be that line's own index.
    FBitGroup estop(16);
    estop.Set(6, true);
    EXPECT_EQ(setup.GetSafetyErrorLine(estop), 6);
    EXPECT_EQ(setup.GetMcodeSub(3), -1);
    EXPECT_EQ(setup.CfgMcodeOutput(0).m_iNumber, 3);
}

TEST_P(ExampleMachine, HasADescribedToolTable)
{
    FCfgGroupTooling tooling;
    Load(tooling, PathOf(".tools"));
    for (int i = 0; i < GetParam().iTools; ++i)
    {
        EXPECT_FALSE(tooling.CfgTool(i).m_strDescription.empty()) << "tool " << i + 1;
        EXPECT_EQ(tooling.CfgArrange(0).m_aiTool[i], i + 1);
    }
    // The slot after the last expected tool has to be empty. With iTools = 4, slots 0 to 3 are
    // described and arranged as tools 1 to 4, and slot 4 has no description.
    EXPECT_TRUE(tooling.CfgTool(GetParam().iTools).m_strDescription.empty());
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleMachine, ::testing::ValuesIn(MACHINE_CASES), CaseName());
} // namespace
