/*
 * Exercises a single FMotion at a time: how it builds its offset move, measures turns and sweeps,
 * splits, spawns lead motions, passes on its shape role and copies itself. Most cases get their
 * motion from Following, which links it to a predecessor held by the fixture, because a motion
 * without a previous one computes no offset. Two table-driven suites cover offsets and shape
 * roles; the other tests place short lines and arcs by hand so that the expected points can be
 * read off.
 */
#include "tarvex/ccengine/Motion.h"
#include "EngineFixture.h"
#include "tarvex/ccengine/Arc.h"
#include "tarvex/ccengine/Line.h"
#include "tarvex/common/Numeric.h"
#include "tarvex_test/CaseName.h"

#include <memory>

namespace
{
class MotionTest : public ::testing::Test
{
protected:
    FEngineFixture m_engine;
    // Must stay declared before m_previous, which is built from it, since members are initialised
    // in declaration order.
    FLine m_entry{{-5, 0}, {0, 0}};

    // A motion that is not the window's first.
    std::unique_ptr<FMotion> Following(const FMove& move)
    {
        auto motion = std::make_unique<FMotion>(move);
        // The link is a plain pointer into the fixture, so the motion must not outlive the test.
        // Motions made in one test share this predecessor and are not linked to each other.
        motion->SetPrevious(&m_previous);
        return motion;
    }

private:
    FMotion m_previous{m_entry};
};

struct OffsetCase
{
    const char* szName;
    bool bArc, bClockwise, bLeft;
    double dDistance;
    // The flags are independent: a collapsed arc still has an offset move.
    bool bCollapsed, bHasOffset;
    double dOffsetRadius; // arcs only
};

// A counter-clockwise arc shrinks to the left and a clockwise one to the right, so 0.5 becomes
// 0.25 or 1.5. The equal-radius row shows that a dropped arc keeps radius 0.5 instead of ending at
// 0.
const OffsetCase OFFSET_CASES[] = {
    {"line offset to the left", false, false, true, 1, false, true, 0},
    {"counter-clockwise arc of radius 0.5 shrinking by 1 is dropped", true, false, true, 1, true, true, 0.5},
    {"the same arc offset to the right grows", true, false, false, 1, false, true, 1.5},
    {"clockwise arc offset to the right shrinks", true, true, false, 0.25, false, true, 0.25},
    {"an arc exactly as small as the radius is dropped", true, true, false, 0.5, true, true, 0.5},
    {"a zero distance keeps the move", false, false, true, 0, false, true, 0},
};

class MotionOffset : public MotionTest, public ::testing::WithParamInterface<OffsetCase>
{
};

TEST_P(MotionOffset, ComputesOrDropsTheOffset)
{
    const OffsetCase& c = GetParam();
    const FArc arc({0.5, 0}, {0, 0.5}, {0, 0}, c.bClockwise);
    const FLine line({0, 0}, {10, 0});
    // The cast gives both branches the common type FMove, without which the conditional would not
    // compile.
    auto motion = Following(c.bArc ? static_cast<const FMove&>(arc) : line);
    motion->ComputeOffset(c.dDistance, c.bLeft);
    EXPECT_EQ(motion->IsCollapsed(), c.bCollapsed);
    // Has to be an ASSERT, because the checks below dereference the offset move.
    ASSERT_EQ(motion->GetOffsetMove() != nullptr, c.bHasOffset);
    if (c.bArc)
        EXPECT_NEAR(static_cast<const FArc&>(*motion->GetOffsetMove()).GetRadius(), c.dOffsetRadius, 1e-12);
    else
        EXPECT_NEAR(motion->GetOffsetMove()->GetStart().GetY(), c.dDistance, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Moves, MotionOffset, ::testing::ValuesIn(OFFSET_CASES), CaseName());

TEST_F(MotionTest, EntryMotionsAndDegenerateMovesGetNoOffset)
{
    FMotion entry(FLine({0, 0}, {10, 0}));
    entry.ComputeOffset(1, true);
    EXPECT_EQ(entry.GetOffsetMove(), nullptr) << "the entry's offset comes from the join";
    // Start and end coincide, so there is no direction to offset from.
    auto point = Following(FLine({3, 3}, {3, 3}));
    point->ComputeOffset(1, true);
    EXPECT_EQ(point->GetOffsetMove(), nullptr);
    auto line = Following(FLine({0, 0}, {10, 0}));
    line->ComputeOffset(1, true);
    const FMove* first = line->GetOffsetMove();
    line->ComputeOffset(2, true);
    EXPECT_EQ(line->GetOffsetMove(), first) << "an offset is computed once";
}

TEST_F(MotionTest, TurnsAreReducedIntoAHalfTurn)
{
    auto arc = Following(FArc({5, 0}, {0, 5}, {0, 0}, false));
    auto down = Following(FLine({0, 5}, {0, 0}));
    // The arc ends heading along -X (180 degrees) and the line heads along -Y (-90 degrees). The
    // plain difference of -270 degrees must come back as +90.
    EXPECT_NEAR(arc->MoveTurn(*down, {0, 5}), DBL_PI / 2, 1e-12);
    arc->ComputeOffset(1, false);
    down->ComputeOffset(1, false);
    EXPECT_NEAR(arc->OffsetTurn(*down, {0, 6}), DBL_PI / 2, 1e-12);
    // Sweeps are positive counter-clockwise, negative clockwise and zero for a line.
    EXPECT_NEAR(arc->SignedSweep(false), DBL_PI / 2, 1e-12);
    EXPECT_EQ(down->SignedSweep(true), 0.0);
    const FMotion clockwise(FArc({0, 5}, {5, 0}, {0, 0}, true));
    EXPECT_NEAR(clockwise.SignedSweep(false), -DBL_PI / 2, 1e-12);
}

TEST_F(MotionTest, DirectionAndMeetingTests)
{
    auto line = Following(FLine({0, 0}, {10, 0}));
    line->ComputeOffset(1, true);
    EXPECT_TRUE(line->OffsetSameDirection());
    // The offset ran from (0, 1) to (10, 1). With its end at x = -1 it points along -X, against
    // its move.
    line->GetOffsetMove()->SetEnd({-1, 1});
    EXPECT_FALSE(line->OffsetSameDirection()) << "trimmed past its own start";
    line->SetInserted(true);
    EXPECT_TRUE(line->OffsetSameDirection()) << "an inserted motion's offset is final";

    auto a = Following(FLine({0, 0}, {10, 0}));
    // The gap of 0.0005 checks that meeting is judged with a tolerance, not by exact equality.
    auto b = Following(FLine({10.0005, 0}, {10, 10}));
    EXPECT_TRUE(a->MovesMeet(*b));
    EXPECT_FALSE(a->OffsetsMeet(*b)) << "no offsets yet";
    a->ComputeOffset(1, true);
    b->ComputeOffset(1, true);
    // The offset of a ends at (10, 1) while that of b starts near (9, 0), so the offsets stay
    // apart until a join moves one end.
    EXPECT_FALSE(a->OffsetsMeet(*b));
    b->GetOffsetMove()->SetStart(a->GetOffsetMove()->GetEnd());
    EXPECT_TRUE(a->OffsetsMeet(*b));
    b->SetInserted(true);
    EXPECT_FALSE(a->MovesMeet(*b)) << "inserted motions were never programmed";
}

TEST_F(MotionTest, SplitKeepsTheStartPointAndDropsTheOffsets)
{
    auto line = Following(FLine({0, 0}, {10, 0}));
    line->ComputeOffset(1, true);
    // SplitAt returns a pointer the caller owns. The original motion keeps the part up to the
    // split point and the new one takes the rest.
    const std::unique_ptr<FMotion> second(line->SplitAt({4, 0}));
    EXPECT_TRUE(line->GetMove()->GetEnd().IsSame({4, 0}));
    EXPECT_TRUE(second->GetMove()->GetStart().IsSame({4, 0}));
    EXPECT_TRUE(second->GetMove()->GetEnd().IsSame({10, 0}));
    EXPECT_TRUE(second->GetStartPoint().IsSame({0, 0})) << "the start point is where the motion was made";
    // An offset is computed only once, so a half that kept the old one would never get an offset
    // of its own.
    EXPECT_EQ(line->GetOffsetMove(), nullptr);
    EXPECT_EQ(second->GetOffsetMove(), nullptr);
    EXPECT_EQ(second->GetPrevious(), line.get());
}

TEST_F(MotionTest, LeadsAreInsertedTangentExtensions)
{
    auto line = Following(FLine({0, 0}, {10, 0}));
    line->ComputeOffset(1, true);
    line->SetShapeRole(FMotion::RoleInner);
    const std::unique_ptr<FMotion> out(line->NewLeadOutMotion(1));
    const std::unique_ptr<FMotion> in(line->NewLeadInMotion(1));
    EXPECT_TRUE(out->IsInserted());
    // The offset line runs from (0, 1) to (10, 1), so a lead of length 1 reaches x = 11 at the end
    // and x = -1 at the start.
    EXPECT_TRUE(PointIs(out->GetOffsetMove()->GetEnd(), 11, 1));
    EXPECT_TRUE(PointIs(in->GetOffsetMove()->GetStart(), -1, 1));
    EXPECT_TRUE(line->GetMove()->GetEnd().IsSame(out->GetMove()->GetEnd()))
        << "the move stays the programmed one";
    EXPECT_FALSE(line->IsInserted());
}

struct InheritCase
{
    const char* szName;
    int iSourceRole, iExpectedRole;
};

// A shape has one first motion, so its heir becomes an inner one. Nothing is inherited past the
// last motion, as the shape ends there.
const InheritCase INHERIT_CASES[] = {
    {"from a first motion", FMotion::RoleFirst, FMotion::RoleInner},
    {"from an inner motion", FMotion::RoleInner, FMotion::RoleInner},
    {"after a last motion", FMotion::RoleLast, FMotion::RoleNone},
    {"outside any shape", FMotion::RoleNone, FMotion::RoleNone},
};

class MotionInherit : public MotionTest, public ::testing::WithParamInterface<InheritCase>
{
};

TEST_P(MotionInherit, TakesTheShapeOfItsSource)
{
    const InheritCase& c = GetParam();
    FMotion source(FLine({0, 0}, {1, 0}));
    source.SetShapeRole(c.iSourceRole);
    source.SetClockwiseShape(false);
    FMotion target(FLine({1, 0}, {2, 0}));
    // No row expects RoleLast, so a target left untouched would fail the test.
    target.SetShapeRole(FMotion::RoleLast);
    FMotion::InheritShape(source, target);
    EXPECT_EQ(target.GetShapeRole(), c.iExpectedRole);
    if (c.iExpectedRole == FMotion::RoleInner)
    {
        EXPECT_FALSE(target.IsClockwiseShape());
    }
}

INSTANTIATE_TEST_SUITE_P(Roles, MotionInherit, ::testing::ValuesIn(INHERIT_CASES), CaseName());

TEST_F(MotionTest, CopiesCloneBothMoves)
{
    auto line = Following(FLine({0, 0}, {10, 0}));
    line->ComputeOffset(1, true);
    line->Collapse(FMotion::DropBackwards);
    const FMotion copy(*line);
    // Differing pointers with equal points show a deep copy. The previous motion is the exception:
    // the copy points to the same one.
    EXPECT_NE(copy.GetMove(), line->GetMove());
    EXPECT_NE(copy.GetOffsetMove(), line->GetOffsetMove());
    EXPECT_TRUE(copy.GetOffsetMove()->GetStart().IsSame(line->GetOffsetMove()->GetStart()));
    EXPECT_TRUE(copy.IsCollapsed());
    EXPECT_EQ(copy.GetDropCause(), FMotion::DropBackwards);
    EXPECT_EQ(copy.GetPrevious(), line->GetPrevious());
}
} // namespace
