/*
 * Checks the ways program and relative coordinates are set, by position, by fixture and by offset,
 * and how values land on each axis's grid. The tests reach a system only through the functions in
 * its row, so the same checks run for both systems, and some also confirm that the other one's
 * offset stays zero. Setting coordinates changes an offset and leaves the machine position alone,
 * so the expected values follow from machine position, offset and tool offset.
 */
#include "MachineTestSupport.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/ThrownMessage.h"

#include <functional>

namespace
{
// Program and relative coordinates are set the same ways; each row reaches
// one of them.
struct SystemCase
{
    const char* szName;
    // Gives the current position new coordinates in this system, from which the machine works out
    // the offset.
    std::function<void(FMachine&, const FPosition&)> setCoordinates;
    std::function<void(FMachine&, int)> setFixture;
    // Sets both directly, which the tests use to put a known state in place before the call they
    // check.
    std::function<void(FMachine&, const FOffset&, int)> setOffsetAndFixture;
    std::function<FPosition(const FMachine&)> current;
    std::function<FOffset(const FMachine&)> offset;
    std::function<int(const FMachine&)> fixture;
    // The other system, which must not change.
    std::function<FOffset(const FMachine&)> otherOffset;
};

const SystemCase SYSTEM_CASES[] = {
    {"program", [](FMachine& m, const FPosition& p) { m.SetProgramCoordinates(p); },
     [](FMachine& m, int f) { m.SetProgramFixtureOffset(f); },
     [](FMachine& m, const FOffset& o, int f) { m.SetOffsetMachToProgAndFixtureOffset(o, f); },
     [](const FMachine& m) { return m.GetCurrProg(); },
     [](const FMachine& m) { return m.GetOffsetMachToProg(); },
     [](const FMachine& m) { return m.GetProgramFixtureOffset(); },
     [](const FMachine& m) { return m.GetOffsetMachToRel(); }},
    {"relative", [](FMachine& m, const FPosition& p) { m.SetRelativeCoordinates(p); },
     [](FMachine& m, int f) { m.SetRelativeFixtureOffset(f); },
     [](FMachine& m, const FOffset& o, int f) { m.SetOffsetMachToRelAndFixtureOffset(o, f); },
     [](const FMachine& m) { return m.GetCurrRel(); },
     [](const FMachine& m) { return m.GetOffsetMachToRel(); },
     [](const FMachine& m) { return m.GetRelativeFixtureOffset(); },
     [](const FMachine& m) { return m.GetOffsetMachToProg(); }},
};

class CoordinateSystem : public FMachineTest, public ::testing::WithParamInterface<SystemCase>
{
protected:
    void SetUp() override
    {
        FMachineTest::SetUp();
        // Resolutions for X, Y, Z and A. Zero means no grid, which is why Y values pass unrounded
        // in these tests.
        SetCuttingResolutions(0.001, 0.0, 0.01, 0.5);
        SetToolGeometry(2, FOffset(0, 0, 0.5, 0));
        // Each value already lies on its axis's grid, so rounding cannot blur the expected sums.
        Machine().SetCurrMach(FPosition(1, 2, 3, 4));
        Machine().SetToolOffset(2, FSysEnum::OffsetAdd);
    }
};

TEST_P(CoordinateSystem, SettingCoordinatesSnapsThemAndDropsTheFixture)
{
    const SystemCase& row = GetParam();
    FMachine& machine = Machine();
    // A non-zero offset and a real fixture are set first, so that replacing the one and dropping
    // the other can be seen.
    row.setOffsetAndFixture(machine, FOffset(7, 7, 7, 7), 5);

    // The values fall between grid points: on the halves, 1.3 is nearer to 1.5 than to 1.0.
    row.setCoordinates(machine, FPosition(1.23456, 1.23456, 1.23456, 1.3));

    // X on the thousandths, Y as given, Z on the hundredths, A on the halves.
    EXPECT_TRUE(SameValues(row.current(machine), FPosition(1.235, 1.23456, 1.23, 1.5)));
    // machine - snapped - tool offset (0, 0, 0.5, 0)
    EXPECT_TRUE(SameValues(row.offset(machine), FOffset(-0.235, 0.76544, 1.27, 2.5)));
    EXPECT_EQ(row.fixture(machine), -1);
    EXPECT_TRUE(SameValues(row.otherOffset(machine), FOffset()));
    EXPECT_TRUE(SameValues(machine.GetCurrMach(), FPosition(1, 2, 3, 4)));
}

TEST_P(CoordinateSystem, NoFixtureKeepsTheOffset)
{
    const SystemCase& row = GetParam();
    FMachine& machine = Machine();
    // Differs from the offset set next, so the test would fail if choosing no fixture loaded the
    // record again.
    FSys::CfgFixture(3).m_offGeom = FOffset(5, 5, 5, 5);
    row.setOffsetAndFixture(machine, FOffset(1.5, -2, 0.25, 0), 3);

    row.setFixture(machine, -1);

    EXPECT_EQ(row.fixture(machine), -1);
    EXPECT_TRUE(SameValues(row.offset(machine), FOffset(1.5, -2, 0.25, 0)));
}

// The offset is the one the motion code applies: each axis on its grid.
TEST_P(CoordinateSystem, FixtureOffsetTakesTheFixturesOffsetOnTheGrid)
{
    const SystemCase& row = GetParam();
    FMachine& machine = Machine();
    // Off the grid on X, Z and A: -10.0004 goes to -10, 2.004 to 2 and 0.8 to 1, while Y keeps
    // 3.33333.
    FSys::CfgFixture(105).m_offGeom = FOffset(-10.0004, 3.33333, 2.004, 0.8);

    row.setFixture(machine, 105);

    EXPECT_EQ(row.fixture(machine), 105);
    EXPECT_TRUE(SameValues(row.offset(machine), FOffset(-10.0, 3.33333, 2.0, 1.0)));
    // machine (1, 2, 3, 4) - offset - tool (0, 0, 0.5, 0)
    EXPECT_TRUE(SameValues(row.current(machine), FPosition(11, -1.33333, 0.5, 3)));
    EXPECT_TRUE(SameValues(row.otherOffset(machine), FOffset()));
    EXPECT_EQ(FSys::CfgFixture(105).m_offGeom.GetValue(0), -10.0004) << "the record keeps its own value";
}

TEST_P(CoordinateSystem, FixtureOutsideTheTableIsAnInternalErrorAndChangesNothing)
{
    const SystemCase& row = GetParam();
    FMachine& machine = Machine();
    row.setOffsetAndFixture(machine, FOffset(1, 1, 1, 1), 4);

    // Fixture 105 is accepted above and -1 means none, so 106 and -2 are the first numbers refused
    // on either side.
    EXPECT_EQ(ThrownMessageId([&] { row.setFixture(machine, 106); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(ThrownMessageId([&] { row.setFixture(machine, -2); }), FMessageId::UNKNOWN_ERROR);
    // The number has to be checked before anything is stored, or a refused call would leave the
    // fixture and the offset out of step.
    EXPECT_EQ(row.fixture(machine), 4);
    EXPECT_TRUE(SameValues(row.offset(machine), FOffset(1, 1, 1, 1)));
}

INSTANTIATE_TEST_SUITE_P(Systems, CoordinateSystem, ::testing::ValuesIn(SYSTEM_CASES), CaseName());

// The machine position starts without a grid and takes the axes' grids when
// the controller is configured; every later write lands on them.
TEST_F(FMachineTest, CuttingResolutionPutsThePositionOnTheAxisGrids)
{
    FMachine& machine = Machine();
    machine.SetCurrMach(FPosition(1.23456, 1.23456, 1.23456, 1.23456));
    EXPECT_TRUE(SameValues(machine.GetCurrMach(), FPosition(1.23456, 1.23456, 1.23456, 1.23456)));

    SetCuttingResolutions(0.001, 0.0, 0.01, 0.5);
    // Changing the configured resolutions is not enough; this call hands them to the machine and
    // also rounds the position it already holds, so A goes from 1.23456 to 1.0.
    machine.SetCuttingResolution();
    EXPECT_TRUE(SameValues(machine.GetCurrMach(), FPosition(1.235, 1.23456, 1.23, 1.0)));

    // X and A lie halfway between grid points. -0.0005 is expected at 0 and 0.75 at 1.0, so
    // rounding halves away from zero would fail on X by giving -0.001.
    machine.SetCurrMach(FPosition(-0.0005, 7.77777, 2.346, 0.75));
    EXPECT_TRUE(SameValues(machine.GetCurrMach(), FPosition(0.0, 7.77777, 2.35, 1.0)));
}

} // namespace
