// Seeded random programs through the real stages: the G-code plug-in, the
// command generator on its own thread and the geometry queue, drained at a
// random pace as the next stage would, with queues that ask for a pause
// after 1, 2, 7, 100 or 10,000 sets, and with a stop and restart (the
// program's sets parked and brought back) or a cancelled load at a seeded
// point. Every run must hand over the moves of an undisturbed run, each
// exactly once, in order, each beginning where the one before ended; and
// that undisturbed run must match what the program's lines ask for.
//
// A failure names its seed; TARVEX_PIPELINE_SEED=<n> runs that seed alone
// (with each queue size).
#include "RandomProgram.h"
#include "tarvex/commands/CmdArc.h"
#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex/common/File.h"
#include "tarvex/config/CfgFixture.h"
#include "tarvex/config/CfgTool.h"
#include "tarvex/generator/CommandGenerator.h"
#include "tarvex/geometry/GeometryThread.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/services/Sys.h"
#include "tarvex/utilities/SObserver.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace
{
constexpr double TOLERANCE = 1e-9;
constexpr int SEEDS_PER_QUEUE = 8;
constexpr std::uint32_t FIRST_SEED = 20261231;
// Only a lost wakeup gets this far; it fails the case instead of hanging.
constexpr auto DEADLINE = std::chrono::seconds(60);
// How often an idle next stage asks whether more is coming (it takes the
// generator's continue lock).
constexpr int IDLE_POLLS_PER_CHECK = 50;

struct FSentMove
{
    int m_iLine = 0;
    FExpectedMotion::Kind m_eKind = FExpectedMotion::RAPID;
    std::array<double, 4> m_adBegin{};
    std::array<double, 4> m_adEnd{};
};

std::string Describe(const std::array<double, 4>& position)
{
    std::ostringstream text;
    text << "X" << position[0] << " Y" << position[1] << " Z" << position[2] << " A" << position[3];
    return text.str();
}

std::string Describe(const FSentMove& move)
{
    static const char* const KINDS[] = {"rapid", "feed", "arc", "expanded"};
    return "N" + std::to_string(move.m_iLine) + " " + KINDS[move.m_eKind] + " " + Describe(move.m_adBegin) +
           " -> " + Describe(move.m_adEnd);
}

bool Same(const std::array<double, 4>& a, const std::array<double, 4>& b)
{
    for (int axis = 0; axis < 4; ++axis)
        if (std::fabs(a[axis] - b[axis]) > TOLERANCE)
            return false;
    return true;
}

bool Same(const FSentMove& a, const FSentMove& b)
{
    return a.m_iLine == b.m_iLine && a.m_eKind == b.m_eKind && Same(a.m_adBegin, b.m_adBegin) &&
           Same(a.m_adEnd, b.m_adEnd);
}

std::array<double, 4> Filled(const FPosSparse& end, const std::array<double, 4>& begin)
{
    std::array<double, 4> position = begin;
    for (int axis = 0; axis < 4; ++axis)
        if (end.IsSpecified(axis))
            position[axis] = end.GetValue(axis);
    return position;
}

// The moves of a set; true when it ends the program.
bool TakeMoves(const FCommandSet& set, std::vector<FSentMove>& moves)
{
    bool ends = false;
    for (const FCommand* command : set)
    {
        FSentMove move;
        move.m_iLine = command->GetLineNumber();
        if (command->GetID() == FCommand::ID_LINE)
        {
            const auto& line = static_cast<const FCmdLine&>(*command);
            move.m_eKind =
                line.GetMoveMode() == FSysEnum::MoveFeed ? FExpectedMotion::FEED : FExpectedMotion::RAPID;
            move.m_adBegin = Filled(line.GetBegin(), {});
            move.m_adEnd = Filled(line.GetEnd(), move.m_adBegin);
        }
        else if (command->GetID() == FCommand::ID_ARC)
        {
            const auto& arc = static_cast<const FCmdArc&>(*command);
            move.m_eKind = FExpectedMotion::ARC;
            for (int axis = 0; axis < 4; ++axis)
                move.m_adBegin[axis] = arc.GetBegin().GetValue(axis);
            move.m_adEnd = Filled(arc.GetEnd(), move.m_adBegin);
        }
        else
        {
            ends = ends || command->GetID() == FCommand::ID_PROGRAM_COMPLETE;
            continue;
        }
        moves.push_back(move);
    }
    return ends;
}

// Every move begins where the one before it ended; "" when they do.
std::string Discontinuity(const std::vector<FSentMove>& moves)
{
    for (std::size_t index = 1; index < moves.size(); ++index)
        if (!Same(moves[index - 1].m_adEnd, moves[index].m_adBegin))
            return "move " + std::to_string(index) + " (" + Describe(moves[index]) +
                   ") does not begin where " + Describe(moves[index - 1]) + " ended";
    return "";
}

// The moves against what the program's lines ask for; "" when they agree.
std::string Mismatch(const std::vector<FSentMove>& moves, const std::vector<FExpectedMotion>& expected)
{
    std::size_t at = 0;
    for (const FExpectedMotion& motion : expected)
    {
        if (at >= moves.size())
            return "line " + std::to_string(motion.m_iLine) + " yielded no move";
        if (moves[at].m_iLine != motion.m_iLine)
            return "line " + std::to_string(motion.m_iLine) + " expected, got " + Describe(moves[at]);
        if (motion.m_eKind == FExpectedMotion::EXPANDED)
        {
            while (at < moves.size() && moves[at].m_iLine == motion.m_iLine)
                ++at;
            continue;
        }
        if (moves[at].m_eKind != motion.m_eKind || !Same(moves[at].m_adEnd, motion.m_adEnd))
            return "line " + std::to_string(motion.m_iLine) + " should end at " + Describe(motion.m_adEnd) +
                   ", got " + Describe(moves[at]);
        ++at;
    }
    if (at != moves.size())
        return "moves left over after the last line, first " + Describe(moves[at]);
    return "";
}

// How fast the next stage takes sets: mostly at once, sometimes after a
// short or a long wait.
class FPace
{
public:
    // A pace of seed 0 never waits.
    explicit FPace(std::uint32_t seed) : m_uState(seed) {}
    void Wait()
    {
        if (m_uState == 0)
            return;
        m_uState = m_uState * 6364136223846793005ull + 1442695040888963407ull;
        const unsigned roll = static_cast<unsigned>(m_uState >> 33) % 100;
        if (roll < 70)
            return;
        const auto micros = static_cast<long>((m_uState >> 40) % (roll < 96 ? 100 : 2000));
        std::this_thread::sleep_for(std::chrono::microseconds(micros));
    }

private:
    std::uint64_t m_uState;
};

// Program errors and faults the generator passes on.
class FFaultLog : public SObserver
{
public:
    void Update(const SObservable&, const SMessage& message) override
    {
        std::lock_guard lock(m_mtx);
        if (const auto* error = dynamic_cast<const FMsgErrorProgram*>(&message))
            m_strText += "error " + std::to_string(error->GetProgramErrorID()) + " at line " +
                         std::to_string(error->GetLineNumber()) + "\n";
        else if (const auto* engine = dynamic_cast<const FMessage*>(&message);
                 engine && engine->GetID() == FMessageId::UNKNOWN_ERROR)
            m_strText += "internal error\n";
    }
    std::string Text()
    {
        std::lock_guard lock(m_mtx);
        return m_strText;
    }

private:
    std::mutex m_mtx;
    std::string m_strText;
};

enum class EDisturbance
{
    NONE,
    // Stop at a seeded move, then restart: the program's queued sets are
    // parked while the stop's sets go out, and come back.
    STOP_AND_RESTART,
    // Cancel the load at a seeded move, then load the program again.
    CANCEL_AND_RELOAD,
};

// The stages of one run: the geometry queue and the generator on it.
class FPipeline
{
public:
    explicit FPipeline(int highWaterMark) : m_geometry(highWaterMark), m_generator(m_geometry)
    {
        m_generator.Attach(m_faults);
    }
    ~FPipeline() { m_generator.Detach(m_faults); }

    FGeometryThread m_geometry;
    FCommandGenerator m_generator;
    FFaultLog m_faults;
};

struct FRunResult
{
    std::vector<FSentMove> m_vMoves;
    bool m_bFinished = false;
    bool m_bTimedOut = false;
};

// Takes sets as the next stage does until the program's end, or until a
// cancelled load has nothing more; disturbs the run once `trigger` moves
// have arrived.
FRunResult Drain(FPipeline& pipeline, FPace& pace, EDisturbance disturbance, std::size_t trigger)
{
    FRunResult result;
    bool disturbed = disturbance == EDisturbance::NONE;
    bool awaitingStopSet = false;
    bool cancelled = false;
    int idle = 0;
    const auto deadline = std::chrono::steady_clock::now() + DEADLINE;
    while (!result.m_bFinished)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            result.m_bTimedOut = true;
            break;
        }
        std::unique_ptr<FCommandSet> set(pipeline.m_geometry.TakeCommandSet());
        if (!set)
        {
            // A load that has ended without its final set has lost it (a
            // stopped one has nothing to send until it is restarted).
            if (cancelled ||
                (!awaitingStopSet && ++idle % IDLE_POLLS_PER_CHECK == 0 &&
                 !pipeline.m_generator.HasMoreToSend() && pipeline.m_geometry.GetQueuedCount() == 0))
                break;
            std::this_thread::sleep_for(std::chrono::microseconds(20));
            continue;
        }
        if (!set->Preview())
        {
            // The stop's (or the restart's) own commands, outside the program.
            std::vector<FSentMove> none;
            TakeMoves(*set, none);
            EXPECT_TRUE(none.empty()) << "a stop or restart set moves the machine";
            if (awaitingStopSet)
            {
                // As the UI manager resumes: the start commands, the parked
                // sets back, the generator's run state back.
                pipeline.m_generator.Restart(FSysEnum::MotionFeed, false);
                pipeline.m_geometry.SwapIn();
                pipeline.m_generator.SwapIn();
                awaitingStopSet = false;
            }
            continue;
        }
        result.m_bFinished = TakeMoves(*set, result.m_vMoves);
        pace.Wait();
        if (!disturbed && !result.m_bFinished && result.m_vMoves.size() >= trigger)
        {
            disturbed = true;
            if (disturbance == EDisturbance::STOP_AND_RESTART)
            {
                pipeline.m_generator.Stop(FSysEnum::MotionFeed, false);
                awaitingStopSet = true;
            }
            else
            {
                pipeline.m_generator.CancelLoad();
                EXPECT_FALSE(pipeline.m_generator.HasMoreToSend());
                // Nothing is queued after the cancel has returned: what is in
                // the queue now is the rest of this load.
                cancelled = true;
            }
        }
    }
    return result;
}

std::string SetupPath()
{
    return std::string(TARVEX_EXAMPLE_MACHINES) + "/mill-metric-rotary.setup";
}

void ReadSetup()
{
    FFile file(SetupPath());
    ASSERT_TRUE(file.Open(false));
    file.ReadAll();
    FSys::ReadCfgSetup(&file);
    file.Close(false);
    FSys::CfgSetup().Configure();
    // A preview pass on a homed machine, as a program is checked and shown.
    FSys::CfgMain().m_bPreprocess = true;
    FMachine::Instance().SetMachineZeroSet(true);
}

std::uint32_t SeedOf(int index)
{
    if (const char* given = std::getenv("TARVEX_PIPELINE_SEED"); given && *given)
        return static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10));
    return FIRST_SEED + 7919u * static_cast<std::uint32_t>(index);
}
} // namespace

class PipelineFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FMachine::Destroy();
        FSys::Destroy();
        ReadSetup();
    }
    void TearDown() override
    {
        FMachine::Destroy();
        FSys::Destroy();
    }

    std::string WriteProgram(const std::string& text) { return m_folder.Write("part.ngc", text); }

    // One load of `path` through fresh stages.
    FRunResult Run(const std::string& path, int highWaterMark, std::uint32_t paceSeed,
                   EDisturbance disturbance = EDisturbance::NONE, std::size_t trigger = 0,
                   FRunResult* reloaded = nullptr)
    {
        FPipeline pipeline(highWaterMark);
        FPace pace(paceSeed);
        pipeline.m_generator.Load(path);
        FRunResult result = Drain(pipeline, pace, disturbance, trigger);
        if (reloaded && !result.m_bTimedOut)
        {
            pipeline.m_generator.Load(path);
            *reloaded = Drain(pipeline, pace, EDisturbance::NONE, 0);
        }
        m_strFaults = pipeline.m_faults.Text();
        return result;
    }

    FTempFolder m_folder;
    std::string m_strFaults;
};

using PipelineCase = std::tuple<int, int>;

class PipelineTest : public PipelineFixture, public ::testing::WithParamInterface<PipelineCase>
{
};

TEST_P(PipelineTest, EveryMoveArrivesOnceInOrderAndContinuous)
{
    const auto [highWaterMark, index] = GetParam();
    const std::uint32_t seed = SeedOf(index);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (TARVEX_PIPELINE_SEED=" + std::to_string(seed) +
                 " runs it again), queue " + std::to_string(highWaterMark));
    const FRandomProgram program(seed);
    const std::string path = WriteProgram(program.GetText());

    // The undisturbed run through a queue that never pauses is the reference.
    const FRunResult reference = Run(path, 1 << 30, seed);
    ASSERT_FALSE(reference.m_bTimedOut);
    ASSERT_TRUE(reference.m_bFinished);
    ASSERT_EQ("", m_strFaults) << program.GetText();
    ASSERT_EQ("", Mismatch(reference.m_vMoves, program.GetExpected())) << program.GetText();
    ASSERT_EQ("", Discontinuity(reference.m_vMoves));

    const auto disturbance = static_cast<EDisturbance>(seed % 3);
    const std::size_t trigger = seed % reference.m_vMoves.size();
    FRunResult reloaded;
    const FRunResult run = Run(path, highWaterMark, seed ^ 0x5bd1e995u, disturbance, trigger,
                               disturbance == EDisturbance::CANCEL_AND_RELOAD ? &reloaded : nullptr);
    ASSERT_FALSE(run.m_bTimedOut) << "the pipeline stalled after " << run.m_vMoves.size() << " moves";
    EXPECT_EQ("", m_strFaults);
    EXPECT_EQ("", Discontinuity(run.m_vMoves));
    const std::size_t compared = disturbance == EDisturbance::CANCEL_AND_RELOAD
                                     ? std::min(run.m_vMoves.size(), reference.m_vMoves.size())
                                     : reference.m_vMoves.size();
    if (disturbance != EDisturbance::CANCEL_AND_RELOAD)
    {
        EXPECT_TRUE(run.m_bFinished);
        EXPECT_EQ(reference.m_vMoves.size(), run.m_vMoves.size());
    }
    else
        EXPECT_LE(run.m_vMoves.size(), reference.m_vMoves.size());
    for (std::size_t at = 0; at < std::min(compared, run.m_vMoves.size()); ++at)
        ASSERT_TRUE(Same(reference.m_vMoves[at], run.m_vMoves[at]))
            << "move " << at << ": expected " << Describe(reference.m_vMoves[at]) << ", got "
            << Describe(run.m_vMoves[at]);
    if (disturbance == EDisturbance::CANCEL_AND_RELOAD)
    {
        ASSERT_FALSE(reloaded.m_bTimedOut);
        EXPECT_TRUE(reloaded.m_bFinished);
        ASSERT_EQ(reference.m_vMoves.size(), reloaded.m_vMoves.size());
        for (std::size_t at = 0; at < reference.m_vMoves.size(); ++at)
            ASSERT_TRUE(Same(reference.m_vMoves[at], reloaded.m_vMoves[at]))
                << "reloaded move " << at << ": expected " << Describe(reference.m_vMoves[at]) << ", got "
                << Describe(reloaded.m_vMoves[at]);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PipelineTest,
                         ::testing::Combine(::testing::Values(1, 2, 7, 100, 10000),
                                            ::testing::Range(0, SEEDS_PER_QUEUE)),
                         [](const ::testing::TestParamInfo<PipelineCase>& info)
                         {
                             return "Queue" + std::to_string(std::get<0>(info.param)) + "_Seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

// Two programs that lost moves before: every line's move arrives, whatever
// the queue's size.
struct FCountCase
{
    const char* szName;
    std::string (*fnProgram)();
    int iFeedMoves;
    int iRapidMoves;
};

std::string TwentyThousandFeedLines()
{
    std::string text = "G21 G0 Z1\n";
    for (int i = 1; i <= 20000; ++i)
        text += "G1 F100 X" + std::to_string(i) + " Y" + std::to_string((7 * i) % 13) + "\n";
    return text;
}

std::string FiveHundredPlunges()
{
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "G1 X1 Y1 Z-1 F10\nG0 X0 Y0 Z1\n";
    return text;
}

const FCountCase COUNT_CASES[] = {
    {"TwentyThousandFeedLines", TwentyThousandFeedLines, 20000, 1},
    {"FiveHundredPlunges", FiveHundredPlunges, 500, 500},
};

class MoveCountTest : public PipelineFixture,
                      public ::testing::WithParamInterface<std::tuple<FCountCase, int>>
{
};

TEST_P(MoveCountTest, EveryLineYieldsItsMove)
{
    const auto& [row, highWaterMark] = GetParam();
    const FRunResult run = Run(WriteProgram(row.fnProgram()), highWaterMark, 0);
    ASSERT_FALSE(run.m_bTimedOut);
    EXPECT_TRUE(run.m_bFinished);
    int feed = 0;
    int rapid = 0;
    for (const FSentMove& move : run.m_vMoves)
        (move.m_eKind == FExpectedMotion::FEED ? feed : rapid) += 1;
    EXPECT_EQ(row.iFeedMoves, feed);
    EXPECT_EQ(row.iRapidMoves, rapid);
    EXPECT_EQ("", Discontinuity(run.m_vMoves));
    EXPECT_EQ("", m_strFaults);
}

INSTANTIATE_TEST_SUITE_P(Programs, MoveCountTest,
                         ::testing::Combine(::testing::ValuesIn(COUNT_CASES),
                                            ::testing::Values(1, 7, FGeometryThread::HIGH_WATER_MARK)),
                         [](const ::testing::TestParamInfo<std::tuple<FCountCase, int>>& info) {
                             return std::string(std::get<0>(info.param).szName) + "_Queue" +
                                    std::to_string(std::get<1>(info.param));
                         });

using SetupKeptTest = PipelineFixture;

// G10 changes reach the lines after them through the real interpreter, and
// the preview leaves the setup's fixture and tool records as they were.
TEST_F(SetupKeptTest, AProgramsOffsetChangesMoveItsLinesButNotTheSetup)
{
    const FOffset fixtureBefore = FSys::CfgFixture(0).m_offGeom;
    const FOffset secondBefore = FSys::CfgFixture(1).m_offGeom;
    const FOffset toolBefore = FSys::CfgTool(0).m_offGeom;
    // G43 H1 without tool 1 in the spindle is no fault here.
    FSys::CfgInterpreter().m_bOffsetToolMismatchWarning = false;
    const FRunResult run = Run(WriteProgram("G21 G90 G54\n"
                                            "G0 X0 Y0 Z0\n"
                                            "G10 L2 P1 X5\n"
                                            "G1 X10 F100\n"
                                            "G10 L1 P1 Z3\n"
                                            "G43 H1\n"
                                            "G1 Z1\n"
                                            "G10 L20 P2 Y2\n"
                                            "G55\n"
                                            "G1 Y0\n"
                                            "M2\n"),
                               FGeometryThread::HIGH_WATER_MARK, 0);
    ASSERT_TRUE(run.m_bFinished);
    EXPECT_EQ("", m_strFaults);
    std::vector<std::string> moves;
    for (const FSentMove& move : run.m_vMoves)
        moves.push_back(Describe(move));
    // G54 moved by X5 (machine X15 after line 4); tool 1 lengthened by Z3
    // (machine Z4 after line 7); G55 set so that Y reads 2 where the tool is.
    EXPECT_EQ((std::vector<std::string>{
                  "N2 rapid X0 Y0 Z0 A0 -> X0 Y0 Z0 A0", "N4 feed X-5 Y0 Z0 A0 -> X10 Y0 Z0 A0",
                  "N7 feed X10 Y0 Z-3 A0 -> X10 Y0 Z1 A0", "N10 feed X15 Y2 Z1 A0 -> X15 Y0 Z1 A0"}),
              moves);
    EXPECT_EQ(fixtureBefore, FSys::CfgFixture(0).m_offGeom);
    EXPECT_EQ(secondBefore, FSys::CfgFixture(1).m_offGeom);
    EXPECT_EQ(toolBefore, FSys::CfgTool(0).m_offGeom);
}
