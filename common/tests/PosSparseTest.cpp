/*
 * Exercises a position in which each of the four axes is either present or absent. Presence flags
 * and components are separate state: a flag decides whether GetValue answers or throws 5001, while
 * the component stays stored underneath. Many tests therefore build a partly filled position with
 * SparseWith, run one operation, and then check the flags with ExpectPresence as well as the
 * values. Some switch all flags on afterwards to see what the absent axes hold.
 */
#include "tarvex/common/PosSparse.h"
#include "tarvex/messages/MessageIds.h"

#include "tarvex_test/CaseName.h"
#include "tarvex_test/ThrownMessage.h"

#include <gtest/gtest.h>

namespace
{
// Starts from a position without axes and sets the listed ones, so {{2, 1.5}} leaves axes 0, 1 and
// 3 absent.
FPosSparse SparseWith(std::initializer_list<std::pair<int, double>> axes)
{
    FPosSparse sparse;
    for (const auto& [axis, value] : axes)
        sparse.SetValue(axis, value);
    return sparse;
}

void ExpectPresence(const FPosSparse& sparse, bool x, bool y, bool z, bool a)
{
    EXPECT_EQ(sparse.IsSpecified(0), x);
    EXPECT_EQ(sparse.IsSpecified(1), y);
    EXPECT_EQ(sparse.IsSpecified(2), z);
    EXPECT_EQ(sparse.IsSpecified(3), a);
}

TEST(FPosSparse, DefaultHasNoAxisAndReadingOneThrows)
{
    const FPosSparse sparse;
    EXPECT_TRUE(sparse.NoneSpecified());
    EXPECT_FALSE(sparse.AllSpecified());
    for (int axis = 0; axis < 4; ++axis)
        EXPECT_EQ(ThrownMessageId([&] { sparse.GetValue(axis); }), 5001u) << axis;
}

TEST(FPosSparse, SettingAnAxisMakesOnlyThatAxisPresent)
{
    const FPosSparse sparse = SparseWith({{2, 1.5}});
    ExpectPresence(sparse, false, false, true, false);
    EXPECT_DOUBLE_EQ(sparse.GetValue(2), 1.5);
    EXPECT_EQ(ThrownMessageId([&] { sparse.GetValue(0); }), 5001u);
}

// Through a base reference the override still guards absent axes.
TEST(FPosSparse, BaseReferenceReadsThroughTheOverride)
{
    const FPosSparse sparse = SparseWith({{1, 2.0}});
    const FPosition& base = sparse;
    EXPECT_DOUBLE_EQ(base.GetValue(1), 2.0);
    EXPECT_EQ(ThrownMessageId([&] { base.GetValue(3); }), 5001u);
}

TEST(FPosSparse, ConstructionAndAssignmentFromAPositionMarkEveryAxis)
{
    const FPosition position(1, 2, 3, 4);
    const FPosSparse constructed(position);
    EXPECT_TRUE(constructed.AllSpecified());
    EXPECT_DOUBLE_EQ(constructed.GetValue(3), 4);

    // Axis 0 starts as 9, so the assignment has to replace a value that is already present and not
    // only fill the gaps.
    FPosSparse assigned = SparseWith({{0, 9}});
    assigned = position;
    EXPECT_TRUE(assigned.AllSpecified());
    EXPECT_DOUBLE_EQ(assigned.GetValue(0), 1);

    FPosSparse all;
    all.SetAll(5, 6, 7, 8);
    EXPECT_TRUE(all.AllSpecified());
    EXPECT_DOUBLE_EQ(all.GetValue(1), 6);
}

TEST(FPosSparse, CopiesKeepComponentsAndFlags)
{
    const FPosSparse original = SparseWith({{0, 1}, {3, 4}});
    const FPosSparse copy(original);
    ExpectPresence(copy, true, false, false, true);
    // The target begins with every axis present, so the assignment must also clear the flags of
    // axes 1 and 2.
    FPosSparse assigned(FPosition(9, 9, 9, 9));
    assigned = original;
    ExpectPresence(assigned, true, false, false, true);
    EXPECT_DOUBLE_EQ(assigned.GetValue(3), 4);
}

TEST(FPosSparse, FlagsChangeWithoutTouchingComponents)
{
    FPosSparse sparse = SparseWith({{1, 2.5}});
    // Clearing the flags must not erase the 2.5, which shows again once they are set. Axis 0 was
    // never given a value and reads as 0.
    sparse.UnspecifyAll();
    EXPECT_TRUE(sparse.NoneSpecified());
    sparse.SetSpecifiedAll(true);
    EXPECT_TRUE(sparse.AllSpecified());
    EXPECT_DOUBLE_EQ(sparse.GetValue(1), 2.5);
    EXPECT_DOUBLE_EQ(sparse.GetValue(0), 0.0);
}

TEST(FPosSparse, OffsetArithmeticMovesPresentAxesOnly)
{
    const FPosSparse sparse = SparseWith({{2, 1.5}});
    const FOffset offset(1, 1, 1, 1);
    const FPosSparse moved = sparse + offset;
    ExpectPresence(moved, false, false, true, false);
    EXPECT_DOUBLE_EQ(moved.GetValue(2), 2.5);

    const FPosSparse back = sparse - offset;
    ExpectPresence(back, false, false, true, false);
    EXPECT_DOUBLE_EQ(back.GetValue(2), 0.5);

    // The absent axes' hidden components stay untouched too.
    FPosSparse revealed(moved);
    // Had the offset been added to the hidden components as well, axes 0 and 3 would now read 1.
    revealed.SetSpecifiedAll(true);
    EXPECT_DOUBLE_EQ(revealed.GetValue(0), 0.0);
    EXPECT_DOUBLE_EQ(revealed.GetValue(3), 0.0);
}

TEST(FPosSparse, DifferenceCountsAxesPresentInBoth)
{
    const FPosSparse xy = SparseWith({{0, 5}, {1, 7}});
    const FPosSparse x = SparseWith({{0, 2}});
    // Axis 1 is present in only one operand and gives 0, not 7. The distance follows the same
    // rule, so it is 3 in both directions.
    const FOffset difference = xy - x;
    EXPECT_DOUBLE_EQ(difference.GetValue(0), 3);
    EXPECT_DOUBLE_EQ(difference.GetValue(1), 0);
    EXPECT_DOUBLE_EQ(difference.GetValue(2), 0);
    EXPECT_DOUBLE_EQ(difference.GetValue(3), 0);
    EXPECT_DOUBLE_EQ(xy.DistanceTo(x), 3);
    EXPECT_DOUBLE_EQ(x.DistanceTo(xy), 3);
}

TEST(FPosSparse, DistanceIgnoresTheFourthAxis)
{
    const FPosSparse a(FPosition(0, 0, 0, 0));
    // The first three axes give the root of 9 + 16, which is 5; counting the 180 would swamp that.
    const FPosSparse b(FPosition(3, 0, 4, 180));
    EXPECT_DOUBLE_EQ(a.DistanceTo(b), 5);
}

TEST(FPosSparse, FillFromKeepsPresentAxesAndTakesTheRest)
{
    FPosSparse sparse = SparseWith({{1, -2}});
    // Axis 1 keeps its -2 although the source offers 20, and the axes taken over become present.
    sparse.FillFrom(FPosition(10, 20, 30, 40));
    EXPECT_TRUE(sparse.AllSpecified());
    EXPECT_DOUBLE_EQ(sparse.GetValue(0), 10);
    EXPECT_DOUBLE_EQ(sparse.GetValue(1), -2);
    EXPECT_DOUBLE_EQ(sparse.GetValue(2), 30);
    EXPECT_DOUBLE_EQ(sparse.GetValue(3), 40);
}

TEST(FPosSparse, UnitConversionsScalePresentAxesOnly)
{
    FPosSparse sparse = SparseWith({{0, 1}, {3, 90}});
    // The fourth axis is scaled like the others, 90 * 25.4 = 2286, and the two absent axes must
    // not become present.
    sparse.ConvertToMillimetres();
    EXPECT_DOUBLE_EQ(sparse.GetValue(0), 25.4);
    EXPECT_DOUBLE_EQ(sparse.GetValue(3), 2286);
    ExpectPresence(sparse, true, false, false, true);
    sparse.ConvertToInches();
    EXPECT_DOUBLE_EQ(sparse.GetValue(0), 1);
    EXPECT_DOUBLE_EQ(sparse.GetValue(3), 90);
}

TEST(FPosSparse, AxisIndexOutsideTheFourAxesIsAnInternalError)
{
    FPosSparse sparse;
    EXPECT_EQ(ThrownMessageId([&] { sparse.IsSpecified(4); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(ThrownMessageId([&] { sparse.SetValue(-1, 0); }), FMessageId::UNKNOWN_ERROR);
    // No axis is present here, yet a bad index still reports UNKNOWN_ERROR, so the index has to be
    // judged before the presence flag.
    EXPECT_EQ(ThrownMessageId([&] { sparse.GetValue(-1); }), FMessageId::UNKNOWN_ERROR);
}
} // namespace
