#include "tarvex/config/CfgAxis.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/services/Sys.h"
#include "tarvex/sim/SimMachine.h"

#include <benchmark/benchmark.h>

#include <chrono>

// At `max` the simulated machine must run a program far faster than the
// machine would (goal: at least 1000 simulated seconds per wall second), so
// the end-to-end tests of the controllers stay short. The board gets a full
// buffer of short moves (10 ms each) through its link, runs them, and gets
// the next buffer, on the one sim thread.
static void BM_SimulatedSecondsAtMax(benchmark::State& state)
{
    FSys::CfgMain().m_iControllerType = FSimProtocol::BoardPulsar;
    FSys::CfgMain().m_dBufferSec = 2.0;
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
    {
        FSys::CfgAxis(axis).m_dCuttingRes = 0.001;
        FSys::CfgAxis(axis).m_dAxisSize = 100.0;
        FSys::CfgAxis(axis).m_iAxisSign = 1;
    }
    FSimSettings settings;
    settings.m_adPowerUp = {50, 50, 50, 0};
    settings.m_iBufferSlots = 256;
    FSimMachine& machine = FSimMachine::Instance();
    machine.Configure(settings);
    int sequence = 0;
    int32_t x = 50000;
    for (auto _ : state)
    {
        // 10 counts at 1000 counts a second, back and forth: 10 ms a move.
        for (int i = 0; i < 200; ++i, ++sequence)
        {
            FSimRequest line;
            line.m_iCode = FSimProtocol::RequestLine;
            line.m_iSequence = sequence;
            line.m_iLine = sequence;
            line.m_uAxisMask = 0x1;
            x += (sequence / 100) % 2 == 0 ? 10 : -10;
            line.m_aiEnd = {x, 50000, 50000, 0};
            line.m_fFeed = 1000.0F;
            line.m_fAccel = 0.0F;
            machine.Transmit(line.Encode());
        }
        if (!machine.WaitForIdle(std::chrono::seconds(60)))
            state.SkipWithError("the board did not finish its buffer");
        machine.ClearLog();
    }
    state.counters["sim_s_per_s"] =
        benchmark::Counter(machine.GetBoardMs() / 1000.0, benchmark::Counter::kIsRate);
    machine.Shutdown();
}
BENCHMARK(BM_SimulatedSecondsAtMax)->UseRealTime()->Unit(benchmark::kMillisecond);
