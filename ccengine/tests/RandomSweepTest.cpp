/*
 * Each case number becomes a seed, from which MakeRun draws a program, radius, side, window limit
 * and tolerance. The first test runs the program once, measures sampled offset points against the
 * programmed moves, then uses the gouge list both to leave moves out and to check that each drop
 * was needed. The second runs one scenario twice, incrementally and with whole recomputation, and
 * compares the printed results. Both tests drive the shared engine instance, and both move the
 * program's moves out of the run and into the scenario.
 */
#include "EngineFixture.h"
#include "EngineScenario.h"
#include "RandomPaths.h"
#include "tarvex/ccengine/Arc.h"
#include "tarvex/ccengine/Line.h"
#include "tarvex/ccengine/MotionListing.h"
#include "tarvex/common/Numeric.h"

#include <cmath>
#include <set>
#include <sstream>

// Seeded random programs compensated in the geometry thread's order: the tool
// path keeps its distance from the programmed path, and every motion the
// engine drops is named and was really in the way.

namespace
{
// The base is added to the case number. Changing it, or the order of draws in MakeRun, gives
// different programs for the same case, so a reported seed is only reproducible with the same
// drawing code and standard library.
constexpr std::uint32_t FIRST_SEED = 20270101;
constexpr int CASES = 400;

// Shortest distance from p to the move itself, not to its extension: where the nearest point of
// the line or circle lies beyond the move, the nearer end counts.
double DistanceToMove(const FPoint& p, const FMove& move)
{
    const double toEnds = Min(p.DistanceTo(move.GetStart()), p.DistanceTo(move.GetEnd()));
    if (!move.IsArc())
    {
        const FPoint& a = move.GetStart();
        const FPoint& b = move.GetEnd();
        const double dx = b.GetX() - a.GetX(), dy = b.GetY() - a.GetY();
        const double length2 = dx * dx + dy * dy;
        // A line of no length has no direction, and the division below would be zero by zero.
        if (length2 == 0)
            return toEnds;
        // Position of p's projection along the line, 0 at the start and 1 at the end. For a line
        // from (0, 0) to (10, 0) and p at (4, 3), t is 40 / 100 = 0.4 and the distance is 30 / 10
        // = 3.
        const double t = ((p.GetX() - a.GetX()) * dx + (p.GetY() - a.GetY()) * dy) / length2;
        if (t <= 0 || t >= 1)
            return toEnds;
        return std::fabs((p.GetX() - a.GetX()) * dy - (p.GetY() - a.GetY()) * dx) / std::sqrt(length2);
    }
    const FArc& arc = static_cast<const FArc&>(move);
    // On the arc's angular range the nearest point is radial.
    const FArc towards(arc.GetStart(),
                       FPoint(arc.GetCenter().GetX() + (p.GetX() - arc.GetCenter().GetX()),
                              arc.GetCenter().GetY() + (p.GetY() - arc.GetCenter().GetY())),
                       arc.GetCenter(), arc.IsClockwise());
    // The helper arc turns from the arc's start to the direction of p, so its sweep tells how far
    // round p lies. On a quarter arc, p at 45 degrees is within range, while p at 180 degrees
    // falls back on the ends.
    if (towards.Sweep() <= arc.Sweep())
        return Min(toEnds, std::fabs(p.DistanceTo(arc.GetCenter()) - arc.GetRadius()));
    return toEnds;
}

// Distance to the move's own line or circle.
double DistanceToCarrier(const FPoint& p, const FMove& move)
{
    if (move.IsArc())
    {
        const FArc& arc = static_cast<const FArc&>(move);
        return std::fabs(p.DistanceTo(arc.GetCenter()) - arc.GetRadius());
    }
    const FPoint& a = move.GetStart();
    const FPoint& b = move.GetEnd();
    const double dx = b.GetX() - a.GetX(), dy = b.GetY() - a.GetY();
    // Nothing guards against a line of zero length here, so the move must have a direction.
    return std::fabs((p.GetX() - a.GetX()) * dy - (p.GetY() - a.GetY()) * dx) / std::sqrt(dx * dx + dy * dy);
}

// The point at fraction t of a move (by angle on an arc).
FPoint PointAlong(const FMove& move, double t)
{
    if (!move.IsArc())
        return FPoint(move.GetStart().GetX() + t * (move.GetEnd().GetX() - move.GetStart().GetX()),
                      move.GetStart().GetY() + t * (move.GetEnd().GetY() - move.GetStart().GetY()));
    const FArc& arc = static_cast<const FArc&>(move);
    const double start = std::atan2(arc.GetStart().GetY() - arc.GetCenter().GetY(),
                                    arc.GetStart().GetX() - arc.GetCenter().GetX());
    // The sweep carries no sign, so the direction is applied here. Halfway along a quarter arc
    // starting at angle 0 is 45 degrees counter-clockwise or -45 clockwise.
    const double angle = start + (arc.IsClockwise() ? -1 : 1) * t * arc.Sweep();
    return FPoint(arc.GetCenter().GetX() + arc.GetRadius() * std::cos(angle),
                  arc.GetCenter().GetY() + arc.GetRadius() * std::sin(angle));
}

struct FSweepRun
{
    std::uint32_t m_uSeed = 0;
    // Its moves are handed to the scenario before the run, so they must be cloned back if Describe
    // is to print them.
    FRandomPath m_path;
    double m_dRadius = 0, m_dTolerance = 0;
    int m_iSide = 0, m_iLimit = 0;

    std::string Describe(const std::vector<std::unique_ptr<FMotion>>& taken) const
    {
        std::ostringstream text;
        text << "seed " << m_uSeed << ": " << m_path.m_sDescription << ", side " << m_iSide << ", radius "
             << m_dRadius << ", window " << m_iLimit << ", tolerance " << m_dTolerance << "\nprogram from "
             << MotionListing::Point(m_path.m_ptStart) << "\n";
        for (const auto& move : m_path.m_apMoves)
            text << "  " << MotionListing::Move(*move) << "\n";
        text << "result\n";
        for (const auto& motion : taken)
            text << "  " << FEngineScenario::LineOf(motion->GetCommand()) << " "
                 << MotionListing::Line(*motion) << "\n";
        return text.str();
    }
};

// Every choice comes from one generator, so the order of draws is part of what a seed means. A
// third of the runs are chains and the rest contours. A narrowest feature of 2 gives radii from
// 0.1 to 2.6.
FSweepRun MakeRun(std::uint32_t seed)
{
    std::mt19937 random(seed);
    FSweepRun run;
    run.m_uSeed = seed;
    run.m_path = std::uniform_int_distribution<int>(0, 2)(random) == 0 ? RandomPaths::Chain(random)
                                                                       : RandomPaths::Contour(random);
    // Up to wider than the narrowest feature.
    run.m_dRadius =
        std::uniform_real_distribution<double>(0.05, 1.3)(random) * Min(run.m_path.m_dNarrowest, 3.0);
    run.m_iSide = std::uniform_int_distribution<int>(1, 2)(random);
    // A window shorter than a feature cannot mend what it has already handed
    // out, so the small one still holds a whole contour.
    const int limits[] = {30, 60, 125, 12498};
    run.m_iLimit = limits[std::uniform_int_distribution<int>(0, 3)(random)];
    run.m_dTolerance = std::uniform_int_distribution<int>(0, 1)(random) ? 1e-6 : 0.001;
    return run;
}

class RandomSweep : public ::testing::TestWithParam<int>
{
};

TEST_P(RandomSweep, KeepsTheRadiusAndNamesWhatItDrops)
{
    FSweepRun run = MakeRun(FIRST_SEED + static_cast<std::uint32_t>(GetParam()));
    FEngineFixture engine(run.m_dTolerance);
    FEngineScenario scenario(run.m_path.m_ptStart, std::move(run.m_path.m_apMoves));
    // The scenario now owns the moves; the clones keep the program printable in failure messages.
    for (size_t i = 0; i < scenario.GetMoveCount(); ++i)
        run.m_path.m_apMoves.emplace_back(scenario.GetMove(i).Clone());
    const auto taken =
        scenario.RunInThreadOrder(*FCCEngine::Instance(), run.m_dRadius, run.m_iSide, run.m_iLimit);
    const auto gouges = FCCEngine::Instance()->TakeGougeEntries();

    // Left out: the entry, the move after it, and what the gouge list names.
    std::set<int> excluded = {1, 2};
    for (const FGougeEntry& entry : gouges)
        for (const FCommand* command : {entry.m_pDropped, entry.m_pJoinedBefore, entry.m_pJoinedAfter})
            excluded.insert(FEngineScenario::LineOf(command));
    // With a tolerance of 0.001 this allows 0.004001, with 1e-6 it allows 0.000005.
    const double slack = 4 * run.m_dTolerance + 1e-6;
    // Lines count from 1 and moves from 0, so move i is line i + 1. A skip of 0 matches no line
    // and leaves nothing more out.
    const auto nearest = [&](const FPoint& p, int skip)
    {
        // If every move is excluded this value is returned and the distance check passes.
        double best = 1e300;
        for (size_t i = 0; i < scenario.GetMoveCount(); ++i)
            if (!excluded.count(static_cast<int>(i + 1)) && static_cast<int>(i + 1) != skip)
                best = Min(best, DistanceToMove(p, scenario.GetMove(i)));
        return best;
    };
    for (const auto& motion : taken)
    {
        const int line = FEngineScenario::LineOf(motion->GetCommand());
        if (motion->IsCollapsed() || excluded.count(line) || !motion->GetOffsetMove())
            continue;
        const FMove& offset = *motion->GetOffsetMove();
        if (offset.Length() < 1e-6)
            continue;
        // Only inner points are sampled, away from the ends where motions are joined.
        for (const double t : {0.25, 0.5, 0.75})
        {
            const FPoint p = PointAlong(offset, t);
            ASSERT_GE(nearest(p, 0), run.m_dRadius - slack)
                << "offset point " << MotionListing::Point(p) << " of line " << line << " gouges\n"
                << run.Describe(taken);
            // An inserted motion stands for no programmed move, so it only has to keep clear of
            // the others. A programmed one must also not drift further out than the radius.
            if (!motion->IsInserted())
            {
                ASSERT_NEAR(DistanceToCarrier(p, *motion->GetMove()), run.m_dRadius, slack)
                    << "offset point " << MotionListing::Point(p) << " of line " << line
                    << " not at the radius from its move\n"
                    << run.Describe(taken);
            }
        }
    }
    // Every entry is real: its arc was smaller than the radius, or the plain
    // offset of the dropped move comes nearer than the radius to another move
    // over its middle half.
    for (const FGougeEntry& entry : gouges)
    {
        const int line = FEngineScenario::LineOf(entry.m_pDropped);
        const FMove& move = scenario.GetMove(static_cast<size_t>(line - 1));
        if (move.IsArc() && static_cast<const FArc&>(move).GetRadius() <= run.m_dRadius + slack)
            continue;
        // Offset changes the move in place, so it works on a clone and leaves the scenario's
        // program intact.
        const std::unique_ptr<FMove> plain(move.Clone());
        plain->Offset(run.m_dRadius, run.m_iSide == 1);
        double closest = 1e300;
        for (double t = 0.25; t <= 0.75; t += 0.025)
            for (size_t i = 0; i < scenario.GetMoveCount(); ++i)
                if (static_cast<int>(i + 1) != line)
                    closest = Min(closest, DistanceToMove(PointAlong(*plain, t), scenario.GetMove(i)));
        EXPECT_LT(closest, run.m_dRadius + slack) << "line " << line << " dropped without need\n"
                                                  << run.Describe(taken);
    }
}

// Both ways of computing give the same motions and the same gouge list.
TEST_P(RandomSweep, IncrementalAgreesWithTheWholeRecomputation)
{
    FSweepRun run = MakeRun(FIRST_SEED + static_cast<std::uint32_t>(GetParam()));
    // Replaces the drawn limit: odd cases use 8 and even ones 30, so the window is small in both.
    run.m_iLimit = GetParam() % 2 ? 8 : 30;
    FEngineFixture engine(run.m_dTolerance);
    FEngineScenario scenario(run.m_path.m_ptStart, std::move(run.m_path.m_apMoves));
    std::string listings[2];
    for (const bool whole : {false, true})
    {
        FCCEngine::Instance()->SetRecomputeWhole(whole);
        const auto taken =
            scenario.RunInThreadOrder(*FCCEngine::Instance(), run.m_dRadius, run.m_iSide, run.m_iLimit);
        // The flag doubles as the index: false fills listings[0] with the incremental result, true
        // fills listings[1] with the whole recomputation.
        for (const auto& motion : taken)
            listings[whole] += std::to_string(FEngineScenario::LineOf(motion->GetCommand())) + " " +
                               MotionListing::Line(*motion) + "\n";
        listings[whole] += GougeListing(FCCEngine::Instance()->TakeGougeEntries());
    }
    EXPECT_EQ(listings[0], listings[1]) << "seed " << run.m_uSeed << ", window " << run.m_iLimit;
}

// The upper bound is exclusive, so case numbers run from 0 to 399 and each test runs 400 times.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomSweep, ::testing::Range(0, CASES));
} // namespace
