/*
 * Checks the conversions between machine, program and relative coordinates for whole positions,
 * single axes and sparse positions, along with the effective tool offset they subtract. Each
 * conversion row is loaded into the machine by SetUp, and the tests then read the same state
 * through different calls, so a disagreement between overloads shows up as one test failing and
 * another passing. Further tests cover the static arithmetic, which takes its offsets as
 * arguments, and the errors for axes and tools out of range.
 */
#include "MachineTestSupport.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/ThrownMessage.h"

#include <functional>

namespace
{
// Worked by hand: program = machine - program offset - tool offset x mode,
// relative = machine - relative offset - tool offset x mode.
struct ConversionCase
{
    // Shown as the name of the test case through CaseName.
    const char* szName;
    FPosition posMachine;
    FOffset offProgram;
    FOffset offRelative;
    // Zero means no tool; SetUp then writes no geometry, and the tool contributes nothing.
    int iTool;
    FOffset offToolGeometry;
    FSysEnum::OffsetMode eMode;
    FPosition posProgram;
    FPosition posRelative;
};

const ConversionCase CONVERSION_CASES[] = {
    {"no offsets", FPosition(1, 2, 3, 4), FOffset(), FOffset(), 0, FOffset(), FSysEnum::OffsetAdd,
     FPosition(1, 2, 3, 4), FPosition(1, 2, 3, 4)},
    {"program and relative offsets without a tool", FPosition(10, -5, 2.5, 90), FOffset(4, -1, 0.5, 0),
     FOffset(10, -5, 0, 45), 0, FOffset(), FSysEnum::OffsetAdd, FPosition(6, -4, 2, 90),
     FPosition(0, 0, 2.5, 45)},
    {"tool length added", FPosition(10, -5, 2.5, 0), FOffset(4, -1, 0.5, 0), FOffset(), 3,
     FOffset(0, 0, 1.25, 0), FSysEnum::OffsetAdd, FPosition(6, -4, 0.75, 0), FPosition(10, -5, 1.25, 0)},
    {"tool length subtracted", FPosition(10, -5, 2.5, 0), FOffset(4, -1, 0.5, 0), FOffset(), 3,
     FOffset(0, 0, 1.25, 0), FSysEnum::OffsetSubtract, FPosition(6, -4, 3.25, 0), FPosition(10, -5, 3.75, 0)},
    {"mode none ignores the tool", FPosition(10, -5, 2.5, 0), FOffset(4, -1, 0.5, 0), FOffset(), 3,
     FOffset(0, 0, 1.25, 0), FSysEnum::OffsetNone, FPosition(6, -4, 2, 0), FPosition(10, -5, 2.5, 0)},
    {"tool offset on every axis", FPosition(0, 0, 0, 0), FOffset(1, 1, 1, 1), FOffset(-1, -1, -1, -1), 7,
     FOffset(0.5, -0.25, 2, 0.75), FSysEnum::OffsetAdd, FPosition(-1.5, -0.75, -3, -1.75),
     FPosition(0.5, 1.25, -1, 0.25)},
};

class MachineConversion : public FMachineTest, public ::testing::WithParamInterface<ConversionCase>
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so that the row's values are written after it and not under
        // it.
        FMachineTest::SetUp();
        const ConversionCase& row = GetParam();
        // Tool 0 is skipped because it stands for no tool and has no geometry to fill in.
        if (row.iTool > 0)
            SetToolGeometry(row.iTool, row.offToolGeometry);
        Machine().SetCurrMach(row.posMachine);
        // The two systems get different fixture numbers, 2 and 4, so that a mix-up between them
        // would be seen when they are read back.
        Machine().SetOffsetMachToProgAndFixtureOffset(row.offProgram, 2);
        Machine().SetOffsetMachToRelAndFixtureOffset(row.offRelative, 4);
        Machine().SetToolOffset(row.iTool, row.eMode);
    }
};

// Reads the stored state back. The fixture numbers must survive the call to SetToolOffset that
// follows them in SetUp.
TEST_P(MachineConversion, CurrentPositionReadsInEverySystem)
{
    const ConversionCase& row = GetParam();
    EXPECT_TRUE(SameValues(Machine().GetCurrMach(), row.posMachine));
    EXPECT_TRUE(SameValues(Machine().GetCurrProg(), row.posProgram));
    EXPECT_TRUE(SameValues(Machine().GetCurrRel(), row.posRelative));
    EXPECT_EQ(Machine().GetProgramFixtureOffset(), 2);
    EXPECT_EQ(Machine().GetRelativeFixtureOffset(), 4);
}

// Passes positions in as arguments instead of reading the current one, and goes there and back, so
// an error in one direction cannot hide behind the other.
TEST_P(MachineConversion, WholePositionsConvertBothWays)
{
    const ConversionCase& row = GetParam();
    const FMachine& machine = Machine();
    EXPECT_TRUE(SameValues(machine.MachineToProgram(row.posMachine), row.posProgram));
    EXPECT_TRUE(SameValues(machine.ProgramToMachine(row.posProgram), row.posMachine));
    EXPECT_TRUE(SameValues(machine.MachineToRelative(row.posMachine), row.posRelative));
    EXPECT_TRUE(SameValues(machine.RelativeToMachine(row.posRelative), row.posMachine));
    // Program to relative through machine coordinates.
    EXPECT_TRUE(
        SameValues(machine.MachineToRelative(machine.ProgramToMachine(row.posProgram)), row.posRelative));
}

// The one-axis overloads must agree with the whole-position ones, since they are held to the same
// table.
TEST_P(MachineConversion, SingleAxisValuesConvertBothWays)
{
    const ConversionCase& row = GetParam();
    const FMachine& machine = Machine();
    for (int axis = 0; axis < 4; ++axis)
    {
        // Names the axis in a failure message, as the loop runs the same checks four times.
        SCOPED_TRACE(axis);
        const double mach = row.posMachine.GetValue(axis);
        const double prog = row.posProgram.GetValue(axis);
        const double rel = row.posRelative.GetValue(axis);
        EXPECT_DOUBLE_EQ(machine.MachineToProgram(mach, axis), prog);
        EXPECT_DOUBLE_EQ(machine.ProgramToMachine(prog, axis), mach);
        EXPECT_DOUBLE_EQ(machine.MachineToRelative(mach, axis), rel);
        EXPECT_DOUBLE_EQ(machine.RelativeToMachine(rel, axis), mach);
    }
}

// A line end that names X and Z only stays a line end of X and Z.
TEST_P(MachineConversion, SparsePositionsConvertOnlyTheAxesPresent)
{
    const ConversionCase& row = GetParam();
    // Builds a position with axes 0 and 2 present and 1 and 3 absent, so there is a gap between
    // the present axes as well as one after them.
    const auto xAndZ = [](const FPosition& position)
    {
        FPosSparse sparse;
        sparse.SetValue(0, position.GetValue(0));
        sparse.SetValue(2, position.GetValue(2));
        return sparse;
    };
    // One row per direction. The lambdas take an FPosSparse, which selects the sparse overload,
    // and they capture the machine by reference, so the table must not outlive this test.
    struct Direction
    {
        const char* szName;
        std::function<FPosSparse(const FPosSparse&)> convert;
        FPosition posFrom;
        FPosition posTo;
    };
    const FMachine& machine = Machine();
    const Direction directions[] = {
        {"machine to program", [&](const FPosSparse& p) { return machine.MachineToProgram(p); },
         row.posMachine, row.posProgram},
        {"program to machine", [&](const FPosSparse& p) { return machine.ProgramToMachine(p); },
         row.posProgram, row.posMachine},
        {"machine to relative", [&](const FPosSparse& p) { return machine.MachineToRelative(p); },
         row.posMachine, row.posRelative},
        {"relative to machine", [&](const FPosSparse& p) { return machine.RelativeToMachine(p); },
         row.posRelative, row.posMachine},
    };
    for (const Direction& direction : directions)
    {
        SCOPED_TRACE(direction.szName);
        const FPosSparse converted = direction.convert(xAndZ(direction.posFrom));
        // An offset must not bring an absent axis into being: a line end would then move an axis
        // the program never named.
        EXPECT_FALSE(converted.IsSpecified(1));
        EXPECT_FALSE(converted.IsSpecified(3));
        // Asserted, not expected, so that the values below are read only from axes that are
        // present.
        ASSERT_TRUE(converted.IsSpecified(0));
        ASSERT_TRUE(converted.IsSpecified(2));
        EXPECT_DOUBLE_EQ(converted.GetValue(0), direction.posTo.GetValue(0));
        EXPECT_DOUBLE_EQ(converted.GetValue(2), direction.posTo.GetValue(2));
    }
}

INSTANTIATE_TEST_SUITE_P(HandWorked, MachineConversion, ::testing::ValuesIn(CONVERSION_CASES), CaseName());

TEST_F(FMachineTest, StaticPrimitivesSubtractAndAddBothOffsets)
{
    const FOffset offset(1, 2, 3, 4);
    const FOffset tool(0.5, 0, -1, 0);
    // 10 - 3 - 0.5 = 6.5, and the next line adds both offsets back.
    EXPECT_DOUBLE_EQ(FMachine::FromMachine(10.0, 3.0, 0.5), 6.5);
    EXPECT_DOUBLE_EQ(FMachine::ToMachine(6.5, 3.0, 0.5), 10.0);
    // X is 10 - 1 - 0.5 = 8.5, Y is 10 - 2 - 0 = 8, Z is 10 - 3 + 1 = 8 and A is 10 - 4 - 0 = 6.
    // The negative tool Z shows that the tool's own sign is kept.
    EXPECT_TRUE(
        SameValues(FMachine::FromMachine(FPosition(10, 10, 10, 10), offset, tool), FPosition(8.5, 8, 8, 6)));
    EXPECT_TRUE(
        SameValues(FMachine::ToMachine(FPosition(8.5, 8, 8, 6), offset, tool), FPosition(10, 10, 10, 10)));

    // With Y alone the result is 10 - 2 - 0 = 8, and X stays absent although both offsets have an
    // X value.
    FPosSparse onlyY;
    onlyY.SetValue(1, 10);
    const FPosSparse fromY = FMachine::FromMachine(onlyY, offset, tool);
    EXPECT_FALSE(fromY.IsSpecified(0));
    EXPECT_DOUBLE_EQ(fromY.GetValue(1), 8.0);
    EXPECT_DOUBLE_EQ(FMachine::ToMachine(fromY, offset, tool).GetValue(1), 10.0);
}

TEST_F(FMachineTest, AxisIndexOutsideTheFourAxesIsAnInternalError)
{
    const FMachine& machine = Machine();
    // The valid indices are 0 to 3, so 4 and -1 are the nearest wrong ones on either side.
    // AxisNone must be refused both when reading and when writing a direction.
    EXPECT_EQ(ThrownMessageId([&] { machine.MachineToProgram(1.0, 4); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(ThrownMessageId([&] { machine.RelativeToMachine(1.0, -1); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(ThrownMessageId([&] { machine.GetAxisDirection(FEnum::AxisNone); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(
        ThrownMessageId([] { Machine().SetAxisDirection(FEnum::AxisNone, FSysEnum::PolarityNegative); }),
        FMessageId::UNKNOWN_ERROR);
}

struct EffectiveToolCase
{
    const char* szName;
    int iTool;
    FSysEnum::OffsetMode eMode;
    FOffset offExpected;
};

// Tool 3's geometry is (0.5, -1, 2.25, 0).
const EffectiveToolCase EFFECTIVE_TOOL_CASES[] = {
    {"tool 3 subtracted is negated", 3, FSysEnum::OffsetSubtract, FOffset(-0.5, 1, -2.25, 0)},
    {"tool 3 with mode none is zero", 3, FSysEnum::OffsetNone, FOffset()},
    {"tool 3 added is its offset", 3, FSysEnum::OffsetAdd, FOffset(0.5, -1, 2.25, 0)},
    {"tool 0 added is zero", 0, FSysEnum::OffsetAdd, FOffset()},
    {"tool 0 subtracted is zero", 0, FSysEnum::OffsetSubtract, FOffset()},
    {"a negative tool is zero", -2, FSysEnum::OffsetAdd, FOffset()},
};

class EffectiveToolOffset : public FMachineTest, public ::testing::WithParamInterface<EffectiveToolCase>
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, then the geometry the rows depend on.
        FMachineTest::SetUp();
        SetToolGeometry(3, FOffset(0.5, -1, 2.25, 0));
        // Tool 1 has an offset too, so that "zero" is not the table's default.
        SetToolGeometry(1, FOffset(9, 9, 9, 9));
    }
};

TEST_P(EffectiveToolOffset, IsTheToolOffsetTimesTheMode)
{
    const EffectiveToolCase& row = GetParam();
    // Asks the static form with the row's tool and mode, before the machine has been given either.
    // The same answer is expected below from the machine's stored tool.
    EXPECT_TRUE(SameValues(FMachine::GetEffectiveToolOffset(row.iTool, row.eMode), row.offExpected));

    Machine().SetToolOffset(row.iTool, row.eMode);
    EXPECT_TRUE(SameValues(Machine().GetEffectiveToolOffset(), row.offExpected));
    // Starts as none, so the rows that add or subtract pass only if GetToolOffset writes the mode.
    FSysEnum::OffsetMode mode = FSysEnum::OffsetNone;
    // The number is kept as it was given: -2 reads back as -2, although its effective offset is
    // zero.
    EXPECT_EQ(Machine().GetToolOffset(mode), row.iTool);
    EXPECT_EQ(mode, row.eMode);
    EXPECT_EQ(Machine().GetOffsetTool(), row.iTool);
    EXPECT_EQ(Machine().GetOffsetMode(), row.eMode);
}

INSTANTIATE_TEST_SUITE_P(Modes, EffectiveToolOffset, ::testing::ValuesIn(EFFECTIVE_TOOL_CASES), CaseName());

// Numbers of zero or below mean no tool and give a zero offset, but a number past the end of the
// table is refused.
TEST_F(FMachineTest, ToolOutsideTheTableIsAnInternalError)
{
    EXPECT_EQ(ThrownMessageId([] { FMachine::GetEffectiveToolOffset(101, FSysEnum::OffsetAdd); }),
              FMessageId::UNKNOWN_ERROR);
}

} // namespace
