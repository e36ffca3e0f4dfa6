/*
 * Checks that a run takes its starting point from the machine's position, and that a load records
 * the machine state. Positions are set on the shared machine instance before the program is
 * loaded.
 */
#include "GeneratorTestSupport.h"
#include "tarvex/machine/Machine.h"

namespace
{
FPosition At(double x, double y, double z, double a)
{
    FPosition position;
    position.SetValue(0, x);
    position.SetValue(1, y);
    position.SetValue(2, z);
    position.SetValue(3, a);
    return position;
}
} // namespace

using GeneratorMachineTest = GeneratorFixture;

TEST_F(GeneratorMachineTest, TheRunStartsWhereTheMachineIsInProgramCoordinates)
{
    FMachine::Instance().SetCurrMach(At(2.0, 1.0, 0.0, 0.0));
    FMachine::Instance().SetProgramCoordinates(At(0.5, 1.0, -1.0, 0.0));
    Queue(1, {new FCmdMoveMode(FSysEnum::MotionModeRapid)});
    Queue(2, {LineTo({{0, 3.0}})});
    // The move starts at the program coordinates X0.5 Z-1, not at the machine's X2 Z0. Only X is
    // given for the end, so only X is traced there.
    EXPECT_EQ("[1-1] move mode 0\n[2-2] rapid X0.5 Y1 Z-1 A0 -> X3\n[3-3] end\n", Run(3));
}

TEST_F(GeneratorMachineTest, LoadRecordsTheMachineStateTheRunStartsFrom)
{
    FMachine::Instance().SetCurrMach(At(1.5, 0.0, 0.0, 0.0));
    Queue(1, {new FCmdProgramComplete});
    m_pGenerator->Load("part.nc");
    EXPECT_EQ(1.5, FMachine::GetInitialState().GetCurrMach().GetValue(0));
    // Moving on afterwards leaves the recorded start alone.
    FMachine::Instance().SetCurrMach(At(4.0, 0.0, 0.0, 0.0));
    EXPECT_EQ(1.5, FMachine::GetInitialState().GetCurrMach().GetValue(0));
}
