/*
 * Checks the four-component types FPosition and FOffset, which share their rules for comparison,
 * unit conversion and axis indices. ExpectComponents reads all four axes through GetValue, so an
 * operation that touches one axis too many or too few is noticed. Equality, arithmetic and unit
 * conversion include the fourth axis, whereas distance and length leave it out. Apply links the
 * plain position to the sparse one by taking over only the axes that are present.
 */
#include "tarvex/common/Position.h"

#include "tarvex/common/Offset.h"
#include "tarvex/common/PosSparse.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/ThrownMessage.h"

#include <gtest/gtest.h>

namespace
{
// FPosition and FOffset alike.
template <class FourAxis> void ExpectComponents(const FourAxis& value, double x, double y, double z, double a)
{
    EXPECT_DOUBLE_EQ(value.GetValue(0), x);
    EXPECT_DOUBLE_EQ(value.GetValue(1), y);
    EXPECT_DOUBLE_EQ(value.GetValue(2), z);
    EXPECT_DOUBLE_EQ(value.GetValue(3), a);
}

struct EqualityCase
{
    const char* szName;
    int iAxis;
    double dDifference;
    bool bEqual;
};

// The differences lie on either side of the 1e-7 tolerance, and the fourth axis has the same limit
// as the others. The negative one shows that the size of the difference counts, not its sign.
const EqualityCase EQUALITY_CASES[] = {
    {"X within tolerance", 0, 5e-8, true},
    {"X beyond tolerance", 0, 2e-7, false},
    {"Z below within tolerance", 2, -5e-8, true},
    {"fourth axis within tolerance", 3, 5e-8, true},
    {"fourth axis beyond tolerance", 3, 2e-7, false},
};

// Two test bodies share this fixture, so each row runs once for positions and once for offsets.
class FourAxisEqualityTest : public ::testing::TestWithParam<EqualityCase>
{
};

TEST_P(FourAxisEqualityTest, PositionsCompareWithinTheStandardTolerance)
{
    const FPosition base(1, 2, 3, 4);
    FPosition other(base);
    other.SetValue(GetParam().iAxis, base.GetValue(GetParam().iAxis) + GetParam().dDifference);
    EXPECT_EQ(base == other, GetParam().bEqual);
    // Swapping the operands flips the sign of the difference, which must not change the answer.
    EXPECT_EQ(other == base, GetParam().bEqual);
}

TEST_P(FourAxisEqualityTest, OffsetsCompareWithinTheStandardTolerance)
{
    const FOffset base(1, 2, 3, 4);
    FOffset other(base);
    other.SetValue(GetParam().iAxis, base.GetValue(GetParam().iAxis) + GetParam().dDifference);
    EXPECT_EQ(base == other, GetParam().bEqual);
}

INSTANTIATE_TEST_SUITE_P(Axes, FourAxisEqualityTest, ::testing::ValuesIn(EQUALITY_CASES), CaseName());

TEST(FPosition, DefaultIsZeroAndSetAllStoresInAxisOrder)
{
    FPosition position;
    ExpectComponents(position, 0, 0, 0, 0);
    position.SetAll(1, 2, 3, 4);
    ExpectComponents(position, 1, 2, 3, 4);
}

TEST(FPosition, OffsetArithmeticMovesAllFourAxes)
{
    const FPosition position(1, 2, 3, 4);
    const FOffset offset(0.5, -1, 2, 10);
    ExpectComponents(position + offset, 1.5, 1, 5, 14);
    ExpectComponents(position - offset, 0.5, 3, 1, -6);

    FPosition moved(position);
    moved += offset;
    ExpectComponents(moved, 1.5, 1, 5, 14);
    // Subtracting the same offset has to lead back to the starting values.
    moved -= offset;
    ExpectComponents(moved, 1, 2, 3, 4);

    // Assigning an offset replaces all four components with its own instead of moving the position
    // by it.
    moved = offset;
    ExpectComponents(moved, 0.5, -1, 2, 10);
}

TEST(FPosition, DifferenceIsTheOffsetFromTheArgument)
{
    // The result leads from the right operand to the left one: 5 - 1 = 4 on the first axis and 90
    // - 45 = 45 on the fourth.
    ExpectComponents(FPosition(5, 5, 5, 90) - FPosition(1, 2, 3, 45), 4, 3, 2, 45);
}

TEST(FPosition, DistanceIgnoresTheFourthAxis)
{
    EXPECT_DOUBLE_EQ(FPosition(0, 0, 0, 0).DistanceTo(FPosition(3, 4, 0, 90)), 5.0);
    EXPECT_DOUBLE_EQ(FPosition(1, 1, 1, 0).DistanceTo(FPosition(1, 1, 3, 0)), 2.0);
}

TEST(FPosition, ApplyTakesOnlyThePresentAxes)
{
    FPosSparse change;
    change.SetValue(1, -7);
    change.SetValue(3, 30);
    FPosition position(1, 2, 3, 4);
    // Axes 0 and 2 are absent from the change, and reading them would throw 5001, so Apply must
    // look at the presence flags before it reads.
    position.Apply(change);
    ExpectComponents(position, 1, -7, 3, 30);
}

// Apply writes through the virtual SetValue, so a sparse target gains the axes.
TEST(FPosition, ApplyToASparseTargetMarksTheAxesPresent)
{
    FPosSparse change;
    change.SetValue(2, 5);
    FPosSparse target;
    target.Apply(change);
    EXPECT_TRUE(target.IsSpecified(2));
    EXPECT_FALSE(target.IsSpecified(0));
    EXPECT_DOUBLE_EQ(target.GetValue(2), 5);
}

TEST(FOffset, ArithmeticAndLength)
{
    const FOffset offset(3, 0, 4, 100);
    // The root of 9 + 16 is 5; the fourth component of 100 adds nothing to the length, although
    // the arithmetic below does change it.
    EXPECT_DOUBLE_EQ(offset.Length(), 5.0);
    ExpectComponents(offset * 2, 6, 0, 8, 200);
    ExpectComponents(offset - FOffset(1, 1, 1, 1), 2, -1, 3, 99);

    FOffset changed(offset);
    changed -= FOffset(3, 0, 4, 100);
    ExpectComponents(changed, 0, 0, 0, 0);
    changed = offset;
    changed *= -0.5;
    ExpectComponents(changed, -1.5, 0, -2, -50);
    changed.SetAll(1, 2, 3, 4);
    ExpectComponents(changed, 1, 2, 3, 4);
    ExpectComponents(FOffset(), 0, 0, 0, 0);
}

template <class FourAxis> void ExpectConversionsScaleAllFourAxes()
{
    FourAxis value(1, 2, 3, 90);
    value.ConvertToMillimetres();
    // All four components are multiplied by 25.4, the fourth included: 90 becomes 2286. Converting
    // back must restore the starting values.
    ExpectComponents(value, 25.4, 50.8, 76.2, 2286);
    value.ConvertToInches();
    ExpectComponents(value, 1, 2, 3, 90);
}

TEST(FourAxisValues, UnitConversionsScaleAllFourAxes)
{
    ExpectConversionsScaleAllFourAxes<FPosition>();
    ExpectConversionsScaleAllFourAxes<FOffset>();
}

TEST(FourAxisValues, AxisIndexOutsideTheFourAxesIsAnInternalError)
{
    FPosition position;
    FOffset offset;
    // The valid indices are 0 to 3, so these two lie just outside either end; reading and writing
    // must both refuse them.
    for (const int axis : {-1, 4})
    {
        EXPECT_EQ(ThrownMessageId([&] { position.GetValue(axis); }), FMessageId::UNKNOWN_ERROR) << axis;
        EXPECT_EQ(ThrownMessageId([&] { position.SetValue(axis, 1); }), FMessageId::UNKNOWN_ERROR) << axis;
        EXPECT_EQ(ThrownMessageId([&] { offset.GetValue(axis); }), FMessageId::UNKNOWN_ERROR) << axis;
        EXPECT_EQ(ThrownMessageId([&] { offset.SetValue(axis, 1); }), FMessageId::UNKNOWN_ERROR) << axis;
    }
}
} // namespace
