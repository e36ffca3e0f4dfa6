/*
 * Checks that the machine's saved and initial snapshots carry its full state and stay apart from
 * each other. Apply writes a set of values into a machine through its setters, StateOf reads them
 * back through its getters, and SameState compares the result with the expected set, so a test is
 * mostly a sequence of applying, saving and restoring. The machine is a singleton reached through
 * the fixture, which destroys it before and after each case. The last test looks at a single axis
 * object and needs no machine.
 */
#include "MachineTestSupport.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/ThrownMessage.h"

#include <array>
#include <functional>

namespace
{
// Everything a snapshot carries.
struct MachineState
{
    FPosition posMachine;
    FOffset offProgram;
    int iProgramFixture;
    FOffset offRelative;
    int iRelativeFixture;
    int iTool;
    double dFeedrate;
    int iOffsetTool;
    FSysEnum::OffsetMode eMode;
    bool bMachineZeroSet;
    // Indexed by the numeric value of FEnum::Axis, 0 to 3, as the loops in StateOf and Apply do.
    std::array<FSysEnum::Polarity, 4> aeDirections;
};

using P = FSysEnum::Polarity;

// What a newly created machine reports. Both fixture numbers start at -1 while the two tool
// numbers start at 0, and the axes start positive.
const MachineState START = {
    FPosition(),
    FOffset(),
    -1,
    FOffset(),
    -1,
    0,
    0.0,
    0,
    FSysEnum::OffsetAdd,
    false,
    {P::PolarityPositive, P::PolarityPositive, P::PolarityPositive, P::PolarityPositive}};
// A and B differ from each other and from the start in every field.
const MachineState STATE_A = {
    FPosition(1, 2, 3, 4),
    FOffset(0.5, 0.5, 0.5, 0.5),
    2,
    FOffset(1, 1, 1, 1),
    3,
    4,
    12.5,
    4,
    FSysEnum::OffsetSubtract,
    true,
    {P::PolarityNegative, P::PolarityPositive, P::PolarityNone, P::PolarityPositive}};
// Offset tool 6 goes with OffsetNone on purpose: the tool number has to come through a snapshot
// even when the mode applies no offset.
const MachineState STATE_B = {
    FPosition(-8, 7, -6, 5),
    FOffset(-2, 0, 2, 0),
    7,
    FOffset(3, -3, 3, -3),
    8,
    9,
    40.0,
    6,
    FSysEnum::OffsetNone,
    false,
    {P::PolarityPositive, P::PolarityNegative, P::PolarityNegative, P::PolarityNone}};

// Takes any machine, the live one or a snapshot, since it only needs the const getters. The values
// are matched to the fields by position, so a field added to MachineState needs its getter at the
// same place in this list.
MachineState StateOf(const FMachine& machine)
{
    MachineState state{machine.GetCurrMach(),
                       machine.GetOffsetMachToProg(),
                       machine.GetProgramFixtureOffset(),
                       machine.GetOffsetMachToRel(),
                       machine.GetRelativeFixtureOffset(),
                       machine.GetCurrentTool(),
                       machine.GetCurrentFeedrate(),
                       machine.GetOffsetTool(),
                       machine.GetOffsetMode(),
                       machine.MachineZeroSet(),
                       {}};
    // The directions have one getter call per axis, so they start as an empty array above and are
    // filled in here.
    for (int axis = 0; axis < 4; ++axis)
        state.aeDirections[axis] = machine.GetAxisDirection(static_cast<FEnum::Axis>(axis));
    return state;
}

// The counterpart of StateOf: a field that is set here but not read there, or the reverse, would
// escape the comparisons. Each offset goes in together with its fixture number, and the offset
// tool together with its mode, because the machine takes those pairs in one call.
void Apply(FMachine& machine, const MachineState& state)
{
    machine.SetCurrMach(state.posMachine);
    machine.SetOffsetMachToProgAndFixtureOffset(state.offProgram, state.iProgramFixture);
    machine.SetOffsetMachToRelAndFixtureOffset(state.offRelative, state.iRelativeFixture);
    machine.SetCurrentTool(state.iTool);
    machine.SetCurrentFeedrate(state.dFeedrate);
    machine.SetToolOffset(state.iOffsetTool, state.eMode);
    machine.SetMachineZeroSet(state.bMachineZeroSet);
    for (int axis = 0; axis < 4; ++axis)
        machine.SetAxisDirection(static_cast<FEnum::Axis>(axis), state.aeDirections[axis]);
}

// Names the first field that differs.
::testing::AssertionResult SameState(const MachineState& actual, const MachineState& expected)
{
    // All comparisons run before the loop looks at them. Positions and offsets may differ by up to
    // 1e-9 per axis, while the feedrate and the whole numbers have to match exactly.
    const std::pair<const char*, bool> fields[] = {
        {"machine position", SameValues(actual.posMachine, expected.posMachine)},
        {"program offset", SameValues(actual.offProgram, expected.offProgram)},
        {"program fixture", actual.iProgramFixture == expected.iProgramFixture},
        {"relative offset", SameValues(actual.offRelative, expected.offRelative)},
        {"relative fixture", actual.iRelativeFixture == expected.iRelativeFixture},
        {"tool", actual.iTool == expected.iTool},
        {"feedrate", actual.dFeedrate == expected.dFeedrate},
        {"offset tool", actual.iOffsetTool == expected.iOffsetTool},
        {"offset mode", actual.eMode == expected.eMode},
        {"machine zero", actual.bMachineZeroSet == expected.bMachineZeroSet},
        {"axis directions", actual.aeDirections == expected.aeDirections},
    };
    // Stops at the first mismatch in table order, so a machine that differs in tool and feedrate
    // is reported as "the tool differs".
    for (const auto& [szField, bSame] : fields)
        if (!bSame)
            return ::testing::AssertionFailure() << "the " << szField << " differs";
    return ::testing::AssertionSuccess();
}

TEST_F(FMachineTest, FreshMachineAndItsInitialSnapshotHoldTheStartValues)
{
    EXPECT_TRUE(SameState(StateOf(Machine()), START));
    EXPECT_TRUE(SameState(StateOf(FMachine::GetInitialState()), START));
    EXPECT_EQ(Machine().GetRotaryCtrToProgZeroZ(), 0.0);
    // Equal values are not enough: the initial snapshot has to be another object, or later moves
    // of the machine would change it.
    EXPECT_NE(&FMachine::GetInitialState(), &Machine());
}

// Saves A, moves on to B, then goes A, B, A through restore, revert and a second restore.
TEST_F(FMachineTest, RestoreTakesTheSavedStateAndRevertUndoesIt)
{
    FMachine& machine = Machine();
    Apply(machine, STATE_A);
    machine.SaveState();
    Apply(machine, STATE_B);

    machine.RestoreState();
    EXPECT_TRUE(SameState(StateOf(machine), STATE_A));

    // Revert goes back to what the machine held just before RestoreState, which is B, not to the
    // start values.
    machine.RevertState();
    EXPECT_TRUE(SameState(StateOf(machine), STATE_B));

    // Restoring leaves the saved state as it was.
    machine.RestoreState();
    EXPECT_TRUE(SameState(StateOf(machine), STATE_A));
}

TEST_F(FMachineTest, InitialStateIsKeptUntilReset)
{
    FMachine& machine = Machine();
    Apply(machine, STATE_A);
    machine.SetInitialState();
    // Overwriting the machine with B after the snapshot was taken shows that the initial state
    // holds copied values and does not follow the machine.
    Apply(machine, STATE_B);
    machine.SaveState();

    EXPECT_TRUE(SameState(StateOf(FMachine::GetInitialState()), STATE_A));
    EXPECT_TRUE(SameState(StateOf(machine), STATE_B));

    // At this point the initial snapshot holds A and the saved one holds B, so the two ways back
    // can be told apart by their result.
    machine.ResetToInitial();
    EXPECT_TRUE(SameState(StateOf(machine), STATE_A));
    // The saved snapshot is a separate one.
    machine.RestoreState();
    EXPECT_TRUE(SameState(StateOf(machine), STATE_B));
}

// The rotary-centre distance belongs to the configuration, not to a state.
TEST_F(FMachineTest, SnapshotsLeaveTheRotaryCentreAlone)
{
    FMachine& machine = Machine();
    machine.SetRotaryCtrToProgZeroZ(5.0);
    machine.SaveState();
    machine.SetInitialState();
    // Set after both snapshots were taken at 5.0, so a snapshot that carried the distance would
    // bring 5.0 back below.
    machine.SetRotaryCtrToProgZeroZ(7.0);

    machine.RestoreState();
    EXPECT_EQ(machine.GetRotaryCtrToProgZeroZ(), 7.0);
    machine.ResetToInitial();
    EXPECT_EQ(machine.GetRotaryCtrToProgZeroZ(), 7.0);
    // The initial snapshot was taken while the machine had 5.0 and still reports 0.0, so the value
    // is not copied into it either.
    EXPECT_EQ(FMachine::GetInitialState().GetRotaryCtrToProgZeroZ(), 0.0);
}

// A state saved before the controller was configured comes back on the grid
// the position has now, and the position keeps that grid.
TEST_F(FMachineTest, RestoredPositionLandsOnTheCurrentGrid)
{
    FMachine& machine = Machine();
    machine.SetCurrMach(FPosition(1.23456, 0, 0, 0));
    machine.SaveState();

    // The first call only changes the axis configuration; the second makes the machine take it
    // over. The restore comes last, so that the unrounded 1.23456 meets the new grid of 0.01 and
    // becomes 1.23.
    SetCuttingResolutions(0.01, 0.01, 0.01, 0.01);
    machine.SetCuttingResolution();
    machine.RestoreState();
    EXPECT_TRUE(SameValues(machine.GetCurrMach(), FPosition(1.23, 0, 0, 0)));

    // A new position still rounds after the restore, and to the nearest step: 2.346 becomes 2.35,
    // where cutting off would give 2.34.
    machine.SetCurrMach(FPosition(0, 2.346, 0, 0));
    EXPECT_TRUE(SameValues(machine.GetCurrMach(), FPosition(0, 2.35, 0, 0)));
}

TEST_F(FMachineTest, ASnapshotHasNoSnapshotsOfItsOwn)
{
    // GetInitialState hands out a non-const reference, so these calls compile on a snapshot and
    // have to be refused at run time.
    FMachine& snapshot = FMachine::GetInitialState();
    // Wrapped as functions so that each call runs inside ThrownMessageId, and one that fails does
    // not keep the others from being tried.
    const std::function<void()> operations[] = {
        [&] { snapshot.SaveState(); },      [&] { snapshot.RestoreState(); },
        [&] { snapshot.RevertState(); },    [&] { snapshot.SetInitialState(); },
        [&] { snapshot.ResetToInitial(); },
    };
    for (const std::function<void()>& operation : operations)
        EXPECT_EQ(ThrownMessageId(operation), FMessageId::UNKNOWN_ERROR);
}

TEST_F(FMachineTest, DestroyStartsOverWithFreshSnapshots)
{
    // Machine() is called afresh throughout, because a reference kept from before Destroy would
    // point to a deleted machine.
    Apply(Machine(), STATE_A);
    Machine().SaveState();
    Machine().SetInitialState();

    FMachine::Destroy();

    EXPECT_TRUE(SameState(StateOf(Machine()), START));
    EXPECT_TRUE(SameState(StateOf(FMachine::GetInitialState()), START));
    // Restoring gives the start values and not A, which shows that the saved snapshot was renewed
    // along with the machine.
    Machine().RestoreState();
    EXPECT_TRUE(SameState(StateOf(Machine()), START));
    FMachine::Destroy();
    FMachine::Destroy(); // twice in a row is harmless
}

TEST(FAxis, StartsPositiveAndKeepsItsDirection)
{
    FAxis axis;
    EXPECT_EQ(axis.GetDirection(), FSysEnum::PolarityPositive);
    axis.SetDirection(FSysEnum::PolarityNegative);
    EXPECT_EQ(axis.GetDirection(), FSysEnum::PolarityNegative);
}

} // namespace
