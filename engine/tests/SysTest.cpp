/*
 * Checks FSys as the holder of the whole configuration: rounding to the axis resolution, tool
 * offsets, access to the records by index, the life of the singleton, and saving and loading.
 * Tests write records through the static accessors and read results back the same way. Destroy
 * drops the instance and the next access starts again from defaults, which the round trip relies
 * on: it saves, destroys and loads, so the values can only have come from the file. An index out
 * of range or a null file ends in a thrown UNKNOWN_ERROR.
 */
#include "tarvex/services/Sys.h"
#include "ConfigTestSupport.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/ThrownMessage.h"

#include <functional>
#include <thread>

namespace
{
// Every case starts and ends without the singleton, so no setting leaks
// from one case into the next.
class FSysTest : public SettingsFileTest
{
protected:
    void SetUp() override
    {
        SettingsFileTest::SetUp();
        FSys::Destroy();
    }
    // Takes things down in the reverse order of SetUp: the singleton goes first, then the base.
    void TearDown() override
    {
        FSys::Destroy();
        SettingsFileTest::TearDown();
    }
};

struct NodizeCase
{
    const char* szName;
    double dResolution;
    double dValue;
    double dExpected;
};

// The value is divided by the resolution, rounded and multiplied back. Halves go up, not away from
// zero: 0.000375 / 0.00025 is 1.5 and becomes 2, while -1.5 becomes -1. A resolution of zero, or
// so close to it as 5e-8, leaves the value unchanged, as there is no step to round to.
const NodizeCase NODIZE_CASES[] = {
    {"nearer_lower_multiple", 0.00025, 0.00037, 0.00025},
    {"halfway_goes_up", 0.00025, 0.000375, 0.0005},
    {"negative_halfway_goes_up", 0.00025, -0.000375, -0.00025},
    {"exact_multiple", 0.00025, 1.0, 1.0},
    {"rotary_degrees", 0.01, 89.996, 90.0},
    {"zero_resolution_keeps_the_value", 0.0, 0.123456789, 0.123456789},
    {"resolution_within_tolerance_of_zero", 5e-8, 0.123456789, 0.123456789},
};

class Nodize : public FSysTest, public ::testing::WithParamInterface<NodizeCase>
{
};

TEST_P(Nodize, RoundsToTheAxisResolution)
{
    FSys::CfgAxis(1).m_dCuttingRes = GetParam().dResolution;
    // Multiples of a decimal resolution are not exact in binary, hence the small allowance.
    EXPECT_NEAR(FSys::Nodize(GetParam().dValue, 1), GetParam().dExpected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Values, Nodize, ::testing::ValuesIn(NODIZE_CASES), CaseName());

TEST_F(FSysTest, ToolOffsetIsTheNodizedGeometryOfTheTool)
{
    // Each axis is rounded with its own resolution: 0.104 becomes 0.1 here, while the first three
    // axes keep their default and get finer steps.
    FSys::CfgAxis(3).m_dCuttingRes = 0.01;
    // Tool 3 uses record 2, because tool numbers start at 1.
    FSys::CfgTool(2).m_offGeom = FOffset(0.00037, 1.0, -0.000375, 0.104);
    const FOffset offset = FSys::GetToolOffset(3);
    EXPECT_NEAR(offset.GetValue(0), 0.00025, 1e-12);
    EXPECT_NEAR(offset.GetValue(1), 1.0, 1e-12);
    EXPECT_NEAR(offset.GetValue(2), -0.00025, 1e-12);
    EXPECT_NEAR(offset.GetValue(3), 0.1, 1e-12);
    EXPECT_EQ(FSys::CfgTool(2).m_offGeom.GetValue(0), 0.00037) << "the record keeps its own value";

    // Tool 100 is the last one and uses record 99. Whole numbers come through the rounding
    // unchanged, so they can be compared directly.
    FSys::CfgTool(99).m_offGeom = FOffset(1, 2, 3, 4);
    EXPECT_TRUE(FSys::GetToolOffset(100) == FOffset(1, 2, 3, 4));
}

TEST_F(FSysTest, ToolZeroHasNoOffsetAndOthersOutsideTheTableAreInternalErrors)
{
    // Record 0 belongs to tool 1. It is filled so that a lookup for tool 0 that wrongly read it
    // would not give an empty offset.
    FSys::CfgTool(0).m_offGeom = FOffset(1, 1, 1, 1);
    EXPECT_TRUE(FSys::GetToolOffset(0) == FOffset());
    EXPECT_EQ(ThrownMessageId([] { FSys::GetToolOffset(-1); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(ThrownMessageId([] { FSys::GetToolOffset(101); }), FMessageId::UNKNOWN_ERROR);
}

// Each accessor reaches its record array of the given size; one past either
// end is an internal error.
struct AccessorCase
{
    const char* szName;
    // Returning the common base as a reference lets one test serve all record types. The lambdas
    // in the table have to spell out this return type; without it they would return a copy.
    std::function<const FConfiguration&(int)> access;
    int iCount;
    const char* szLastSection;
};

// Section names are a prefix and the index counted from 0, so the last of 106 fixtures is
// fixture105. With a count of 1, arrange has only index 0.
const AccessorCase ACCESSOR_CASES[] = {
    {"axis", [](int i) -> const FConfiguration& { return FSys::CfgAxis(i); }, 4, "axis3"},
    {"axis_servo", [](int i) -> const FConfiguration& { return FSys::CfgAxisServo(i); }, 4, "axisservo3"},
    {"motor_line", [](int i) -> const FConfiguration& { return FSys::CfgMotorLine(i); }, 4, "motorline3"},
    {"input", [](int i) -> const FConfiguration& { return FSys::CfgInput(i); }, 16, "input15"},
    {"output", [](int i) -> const FConfiguration& { return FSys::CfgOutput(i); }, 16, "output15"},
    {"fixture", [](int i) -> const FConfiguration& { return FSys::CfgFixture(i); }, 106, "fixture105"},
    {"ref_point", [](int i) -> const FConfiguration& { return FSys::CfgRefPoint(i); }, 20, "refpoint19"},
    {"rack_pos", [](int i) -> const FConfiguration& { return FSys::CfgRackPos(i); }, 20, "rackpos19"},
    {"mcode_output", [](int i) -> const FConfiguration& { return FSys::CfgMcodeOutput(i); }, 50,
     "mcodeoutput49"},
    {"mcode_sub", [](int i) -> const FConfiguration& { return FSys::CfgMcodeSub(i); }, 50, "mcodesub49"},
    {"interlock", [](int i) -> const FConfiguration& { return FSys::CfgInterlock(i); }, 10, "interlock9"},
    {"input_response", [](int i) -> const FConfiguration& { return FSys::CfgInputResponse(i); }, 10,
     "inputresponse9"},
    {"tool", [](int i) -> const FConfiguration& { return FSys::CfgTool(i); }, 100, "tool99"},
    {"arrange", [](int i) -> const FConfiguration& { return FSys::CfgArrange(i); }, 1, "arrange0"},
};

class RecordAccessor : public FSysTest, public ::testing::WithParamInterface<AccessorCase>
{
};

TEST_P(RecordAccessor, ReachesEveryRecordOfItsArrayAndNoMore)
{
    const AccessorCase& c = GetParam();
    // The section name shows that the accessor reaches the right array, and the last index that
    // the array is long enough.
    EXPECT_EQ(c.access(c.iCount - 1).GetSection(), c.szLastSection);
    EXPECT_EQ(ThrownMessageId([&] { c.access(c.iCount); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(ThrownMessageId([&] { c.access(-1); }), FMessageId::UNKNOWN_ERROR);
}

INSTANTIATE_TEST_SUITE_P(Arrays, RecordAccessor, ::testing::ValuesIn(ACCESSOR_CASES), CaseName());

TEST_F(FSysTest, SingleRecordsAreTheGroupsOwn)
{
    FCfgGroupSetup& setup = FSys::CfgSetup();
    // Addresses are compared and not contents, so an accessor that handed out a copy would fail.
    EXPECT_EQ(&FSys::CfgMain(), &setup.CfgMain());
    EXPECT_EQ(&FSys::CfgSignal(), &setup.CfgSignal());
    EXPECT_EQ(&FSys::CfgComm(), &setup.CfgComm());
    EXPECT_EQ(&FSys::CfgThreading(), &setup.CfgThreading());
    EXPECT_EQ(&FSys::CfgInterpreter(), &setup.CfgInterpreter());
    EXPECT_EQ(&FSys::CfgImport(), &setup.CfgImport());
    EXPECT_EQ(&FSys::CfgSenseTool(), &setup.CfgSenseTool());
    EXPECT_EQ(&FSys::CfgSenseZero(), &setup.CfgSenseZero());
    EXPECT_EQ(&FSys::CfgToolChange(), &setup.CfgToolChange());
    EXPECT_EQ(&FSys::CfgDirectServo(), &setup.CfgDirectServo());
    EXPECT_EQ(&FSys::CfgProbe(), &setup.CfgProbe());
    // Tools are not part of the setup group; they sit in the tooling group, which has its own
    // files below.
    EXPECT_EQ(&FSys::CfgTool(4), &FSys::CfgTooling().CfgTool(4));
}

TEST_F(FSysTest, DestroyStartsAFreshSetup)
{
    FSys::CfgMain().m_iUnitsSetup = 1;
    FSys::CfgAxis(3).m_bUseAxis = false;
    // All four axes are in use by default, so switching one off leaves three.
    EXPECT_EQ(FSys::GetAxisCount(), 3);
    FSys::Destroy();
    EXPECT_EQ(FSys::CfgMain().m_iUnitsSetup, 0);
    EXPECT_EQ(FSys::GetAxisCount(), 4);
    FSys::Destroy();
    FSys::Destroy(); // twice in a row is harmless
}

TEST_F(FSysTest, SetupAndToolFilesRoundTrip)
{
    // Has to differ from the default of 0, or the check after loading would pass without a file.
    FSys::CfgMain().m_iUnitsSetup = 1;
    // The last fixture, to show that the array is saved to its end.
    FSys::CfgFixture(105).m_offGeom.SetValue(2, -3.25);
    SaveWith([](FFile& file) { FSys::SaveCfgSetup(&file); });
    const std::string setupText = ReadText();
    EXPECT_EQ(SectionsOf(setupText).front(), "main");
    EXPECT_EQ(SectionsOf(setupText).back(), "motorline3");
    // Without this the values would still be in memory and loading would prove nothing.
    FSys::Destroy();
    LoadWith([](FFile& file) { FSys::ReadCfgSetup(&file); });
    EXPECT_EQ(FSys::CfgMain().m_iUnitsSetup, 1);
    EXPECT_EQ(FSys::CfgFixture(105).m_offGeom.GetValue(2), -3.25);

    // Both round trips use the same path, so the setup file is removed before the tool file is
    // written.
    std::filesystem::remove(m_strPath);
    FSys::CfgTool(6).m_strDescription = "6 mm end mill";
    FSys::CfgArrange(0).m_aiTool[0] = 7;
    SaveWith([](FFile& file) { FSys::SaveCfgTool(&file); });
    // 100 tools and one arrange record.
    EXPECT_EQ(SectionsOf(ReadText()).size(), 101u);
    FSys::Destroy();
    LoadWith([](FFile& file) { FSys::ReadCfgTool(&file); });
    // The description is shown with the tool number, which is the index plus 1.
    EXPECT_EQ(FSys::CfgTool(6).GetDescription(), "#7 - 6 mm end mill");
    EXPECT_EQ(FSys::CfgArrange(0).m_aiTool[0], 7);
}

TEST_F(FSysTest, NullFileIsAnInternalError)
{
    EXPECT_EQ(ThrownMessageId([] { FSys::ReadCfgSetup(nullptr); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(ThrownMessageId([] { FSys::SaveCfgSetup(nullptr); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(ThrownMessageId([] { FSys::ReadCfgTool(nullptr); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(ThrownMessageId([] { FSys::SaveCfgTool(nullptr); }), FMessageId::UNKNOWN_ERROR);
}

// Threads that meet the singleton for the first time all get the same one.
TEST_F(FSysTest, FirstUseFromSeveralThreadsCreatesOneInstance)
{
    const int THREADS = 8;
    // Sized in advance and never resized, so each thread can write its own element without a lock.
    std::vector<FSys*> seen(THREADS, nullptr);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop goes on changing it while the threads run.
    for (int i = 0; i < THREADS; ++i)
        threads.emplace_back([&seen, i] { seen[i] = &FSys::Instance(); });
    // All threads must have finished before their results are read.
    for (std::thread& thread : threads)
        thread.join();
    for (FSys* sys : seen)
        EXPECT_EQ(sys, &FSys::Instance());
}

// Uses no fixture, since the constants belong to the class and need no instance.
// INT_NO_FIXTURE_OFFSET is -1, outside the fixture indexes 0 to 105, so it cannot be mistaken for
// a fixture.
TEST(FSys, Constants)
{
    EXPECT_EQ(FSys::DBL_FEEDRATE_OVERRRIDE_MIN, 0.01);
    EXPECT_EQ(FSys::DBL_FEEDRATE_OVERRRIDE_MAX, 99.99);
    EXPECT_EQ(FSys::DBL_MAX_ALLOWABLE_DWELL, 30.0);
    EXPECT_EQ(FSys::DBL_MIN_CHORD_LENGTH, 0.0001);
    EXPECT_EQ(FSys::INT_COMM_TRACK_LIST_SIZE, 2000);
    EXPECT_EQ(FSys::INT_DEBUG_CHANNEL_CNT, 10);
    EXPECT_EQ(FSys::INT_NO_FIXTURE_OFFSET, -1);
    EXPECT_FALSE(FSys::BLN_HEAD_HEIGHT_MODE);
}
} // namespace
