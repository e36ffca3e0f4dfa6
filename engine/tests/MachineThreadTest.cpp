#include "MachineTestSupport.h"

#include <atomic>
#include <thread>

namespace
{

// Every value the writer stores has the same component on all four axes, so a
// reader that ever sees two different components has seen a torn write.
bool AllAxesEqual(const FPosition& position)
{
    for (int axis = 1; axis < 4; ++axis)
        if (position.GetValue(axis) != position.GetValue(0))
            return false;
    return true;
}

// The controller's thread moves the machine and switches its state while
// another thread (the host, the UI manager) reads positions and flags.
TEST_F(FMachineTest, ReadersOnAnotherThreadSeeWholeValues)
{
    SetCuttingResolutions(0, 0, 0, 0);
    SetToolGeometry(3, FOffset(1, 1, 1, 1));
    SetToolGeometry(5, FOffset(2, 2, 2, 2));
    FMachine& machine = Machine();
    const int STEPS = 20000;
    std::atomic<bool> bWriterDone{false};

    std::thread writer(
        [&]
        {
            for (int step = 1; step <= STEPS; ++step)
            {
                const bool odd = step % 2 == 1;
                const double k = step % 3;
                machine.SetCurrMach(FPosition(step, step, step, step));
                machine.SetOffsetMachToProgAndFixtureOffset(FOffset(k, k, k, k), step % 3);
                machine.SetOffsetMachToRelAndFixtureOffset(FOffset(-k, -k, -k, -k), step % 3);
                machine.SetToolOffset(odd ? 3 : 5, odd ? FSysEnum::OffsetAdd : FSysEnum::OffsetSubtract);
                machine.SetMachineZeroSet(odd);
                machine.SetCurrentFeedrate(step);
                machine.SetAxisDirection(FEnum::AxisX,
                                         odd ? FSysEnum::PolarityNegative : FSysEnum::PolarityPositive);
                if (step % 100 == 0)
                    machine.SetInitialState();
            }
            bWriterDone.store(true);
        });

    int torn = 0;
    int wrongPair = 0;
    int outOfRange = 0;
    double lastMachine = 0;
    double lastFeedrate = 0;
    while (!bWriterDone.load())
    {
        const FPosition mach = machine.GetCurrMach();
        torn += !AllAxesEqual(mach) + !AllAxesEqual(machine.GetCurrProg()) +
                !AllAxesEqual(machine.GetCurrRel()) +
                !AllAxesEqual(FMachine::GetInitialState().GetCurrMach());
        FSysEnum::OffsetMode mode = FSysEnum::OffsetNone;
        const int tool = machine.GetToolOffset(mode);
        wrongPair +=
            !((tool == 3 && mode == FSysEnum::OffsetAdd) || (tool == 5 && mode == FSysEnum::OffsetSubtract) ||
              (tool == 0 && mode == FSysEnum::OffsetAdd));
        const int fixture = machine.GetProgramFixtureOffset();
        const FSysEnum::Polarity direction = machine.GetAxisDirection(FEnum::AxisX);
        outOfRange += (fixture < -1 || fixture > 2) + (direction == FSysEnum::PolarityNone);
        // Both only grow.
        const double feedrate = machine.GetCurrentFeedrate();
        outOfRange += (mach.GetValue(0) < lastMachine) + (feedrate < lastFeedrate);
        lastMachine = mach.GetValue(0);
        lastFeedrate = feedrate;
        // Read only for the race detector: any value is possible here.
        static_cast<void>(machine.MachineZeroSet());
    }
    writer.join();

    EXPECT_EQ(torn, 0);
    EXPECT_EQ(wrongPair, 0);
    EXPECT_EQ(outOfRange, 0);
    EXPECT_FALSE(machine.MachineZeroSet()) << "the last step is even";
    EXPECT_TRUE(SameValues(machine.GetCurrMach(), FPosition(STEPS, STEPS, STEPS, STEPS)));
    EXPECT_TRUE(SameValues(FMachine::GetInitialState().GetCurrMach(), FPosition(STEPS, STEPS, STEPS, STEPS)));
}

} // namespace
