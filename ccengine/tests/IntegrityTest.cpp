/*
 * Drives fixed and random paths through windows of several sizes and checks what comes out. Drain
 * fills and empties the engine as RunInThreadOrder does, but takes, returns and compares one
 * motion more in each round. CheckDeparture then holds the motions against the scenario and
 * against the gouge list, which it takes from the shared engine, so it must directly follow the
 * Drain it judges.
 */
#include "EngineFixture.h"
#include "EngineScenario.h"
#include "RandomPaths.h"
#include "tarvex/common/Numeric.h"
#include "tarvex_test/CaseName.h"

#include <set>

// Every motion added leaves the window once, in program order, whatever the
// window's size; the gouge list names exactly the programmed motions that
// left dropped.

namespace
{
constexpr std::uint32_t FIRST_SEED = 777001;

struct FDeparture
{
    std::vector<std::unique_ptr<FMotion>> m_apTaken;
    bool m_bReturnedCameBack = true;
};

// The geometry thread's order, checking that a returned motion is the next
// one taken.
FDeparture Drain(FEngineScenario& scenario, double radius, int side, int limit)
{
    FCCEngine& engine = *FCCEngine::Instance();
    FDeparture result;
    engine.SetCacheLimit(limit);
    engine.Reset(scenario.GetStart());
    size_t next = 0;
    for (;;)
    {
        while (next < scenario.GetMoveCount() && (!engine.IsFull() || engine.GetCache().empty()))
            engine.AddMotion(scenario.NewMotion(next++));
        if (engine.GetCache().empty())
            return result;
        engine.SetOffset(radius, side);
        engine.ApplyOffset();
        FMotion* motion = engine.TakeFirstMotion();
        const FCommand* emitting = motion->GetCommand();
        while (motion && motion->GetCommand() == emitting)
        {
            result.m_apTaken.emplace_back(motion);
            motion = engine.TakeFirstMotion();
        }
        // The window is empty, so there is nothing to give back; the next round adds more moves or
        // ends the run.
        if (!motion)
            continue;
        engine.ReturnMotion(motion);
        FMotion* again = engine.TakeFirstMotion();
        result.m_bReturnedCameBack = result.m_bReturnedCameBack && again == motion;
        // Goes back a second time, so that the next round finds it in front and records it there.
        engine.ReturnMotion(again);
    }
}

void CheckDeparture(FEngineScenario& scenario, const FDeparture& departure, const std::string& what)
{
    std::set<const FMotion*> seen;
    int lastLine = 0;
    std::vector<int> programmed;
    std::vector<int> droppedLines;
    for (const auto& motion : departure.m_apTaken)
    {
        // Comparing addresses works because the departure keeps every motion alive; a freed
        // motion's address could be used again by a new one.
        ASSERT_TRUE(seen.insert(motion.get()).second) << what << ": a motion left twice";
        const int line = FEngineScenario::LineOf(motion->GetCommand());
        ASSERT_GE(line, lastLine) << what << ": out of program order";
        lastLine = line;
        if (!motion->IsInserted())
            programmed.push_back(line);
        // Inserted motions are no programmed moves, and a move shorter than 1e-7 is too short to
        // count as lost, so neither is expected in the gouge list.
        if (motion->IsCollapsed() && !motion->IsInserted() && motion->GetMove()->Length() >= 1e-7)
            droppedLines.push_back(line);
    }
    EXPECT_TRUE(departure.m_bReturnedCameBack) << what;
    // The set folds motions of one line together: the circle program has six moves and seven
    // programmed motions, but six lines.
    std::set<int> lines(programmed.begin(), programmed.end());
    EXPECT_EQ(lines.size(), scenario.GetMoveCount()) << what << ": a programmed move never left";
    std::vector<int> named;
    for (const FGougeEntry& entry : FCCEngine::Instance()->TakeGougeEntries())
        named.push_back(FEngineScenario::LineOf(entry.m_pDropped));
    // Compared as sequences, so the order counts and a move named twice fails too.
    EXPECT_EQ(named, droppedLines) << what << ": the gouge list and the dropped motions differ";
}

struct WindowCase
{
    const char* szName;
    int iLimit;
};

const WindowCase WINDOW_CASES[] = {
    {"window of 0", 0},     {"window of 1", 1},         {"window of 4", 4},
    {"window of 125", 125}, {"window of 12498", 12498},
};

class Integrity : public ::testing::TestWithParam<WindowCase>
{
protected:
    FEngineFixture m_engine;
};

TEST_P(Integrity, AFullCircleLeavesAsTwoHalvesInPlace)
{
    FEngineScenario scenario({-5, -5}, "L 0 0;L 5 0;A 5 0 5 5 ccw;L 10 0;L 10 0.5;L 0 0.5");
    const FDeparture departure = Drain(scenario, 1, 1, GetParam().iLimit);
    CheckDeparture(scenario, departure, GetParam().szName);
    int halves = 0;
    for (const auto& motion : departure.m_apTaken)
        halves += !motion->IsInserted() && FEngineScenario::LineOf(motion->GetCommand()) == 3;
    EXPECT_EQ(halves, 2);
}

TEST_P(Integrity, RandomPathsLeaveOnceInOrder)
{
    for (std::uint32_t seed = FIRST_SEED; seed < FIRST_SEED + 40; ++seed)
    {
        // Seeded anew for each path, so a failing seed from the message can be rerun without the
        // ones before it.
        std::mt19937 random(seed);
        FRandomPath path = seed % 2 ? RandomPaths::Chain(random) : RandomPaths::Contour(random);
        FEngineScenario scenario(path.m_ptStart, std::move(path.m_apMoves));
        // The factor is 0.4, 0.8 or 1.2, applied to m_dNarrowest or to 3 if that is smaller. Seed
        // 777001 leaves 1 when divided by 3 and so gets 0.8; it is odd, which makes it a chain,
        // and leaves 1 when divided by 4, which gives side 1. Path kind, factor and side repeat
        // together after 12 seeds, so 40 seeds meet every combination.
        const double radius = Min(path.m_dNarrowest, 3.0) * (seed % 3 + 1) * 0.4;
        const FDeparture departure = Drain(scenario, radius, seed % 4 < 2 ? 1 : 2, GetParam().iLimit);
        CheckDeparture(scenario, departure,
                       std::string(GetParam().szName) + ", seed " + std::to_string(seed) + ": " +
                           path.m_sDescription);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Integrity, ::testing::ValuesIn(WINDOW_CASES), CaseName());
} // namespace
