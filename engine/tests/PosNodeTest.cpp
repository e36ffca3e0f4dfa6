/*
 * Checks that a position with a resolution per axis rounds what is written to it to the nearest
 * multiple of that resolution. One table of values runs through a list of different ways to write,
 * and single tests cover mixed resolutions, offsets, sums, unit conversion and sparse updates.
 * Assigning an offset is the exception: it is stored unrounded.
 */
#include "tarvex/program/PosNode.h"
#include "tarvex/common/Offset.h"
#include "tarvex/common/PosSparse.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace
{

struct SnapCase
{
    const char* szName;
    double dRes;
    double dValue;
    double dExpected;
};

// With 0.001, 1.23456 is 1234.56 steps and goes to 1235, thus 1.235. Ties go up, not away from
// zero: -0.25 is -0.5 steps of 0.5 and becomes 0, not -0.5.
const SnapCase SNAP_CASES[] = {
    {"thousandth rounds to the nearer point", 0.001, 1.23456, 1.235},
    {"thousandth rounds down", 0.001, 1.23449, 1.234},
    {"zero resolution keeps the value", 0.0, 1.23456, 1.23456},
    {"resolution within the tolerance of zero keeps the value", 5e-8, 1.23456, 1.23456},
    {"tie goes to the upper point", 0.5, 0.25, 0.5},
    {"negative tie goes to the upper point", 0.5, -0.25, 0.0},
    {"value on the grid stays", 0.1, 0.3, 0.3},
};

class FPosNodeSnapping : public ::testing::TestWithParam<SnapCase>
{
};

// Every way of writing a value puts it on the grid of its axis.
TEST_P(FPosNodeSnapping, EveryWriteSnapsTheAxisWritten)
{
    const SnapCase& row = GetParam();
    // Each entry builds a fresh node that has the row's resolution on axis 2 and none on the
    // others. They capture the row by reference, so they must run while it is in scope.
    const std::function<FPosNode()> writes[] = {
        [&] { return FPosNode(FPosition(0, 0, row.dValue, 0), 0, 0, row.dRes, 0); },
        [&] {
            return FPosNode(FPosition(0, 0, row.dValue, 0), std::array<double, 4>{0, 0, row.dRes, 0});
        },
        [&]
        {
            FPosNode node(FPosition(), 0, 0, row.dRes, 0);
            node.SetAll(0, 0, row.dValue, 0);
            return node;
        },
        [&]
        {
            FPosNode node(FPosition(), 0, 0, row.dRes, 0);
            // Through the base class, as code that only knows positions writes.
            static_cast<FPosition&>(node).SetValue(2, row.dValue);
            return node;
        },
        [&]
        {
            FPosNode node(FPosition(), 0, 0, row.dRes, 0);
            node = FPosition(0, 0, row.dValue, 0);
            return node;
        },
        [&] { return FPosNode(FPosition(), 0, 0, row.dRes, 0) + FOffset(0, 0, row.dValue, 0); },
        [&] { return FPosNode(FPosition(), 0, 0, row.dRes, 0) - FOffset(0, 0, -row.dValue, 0); },
        [&]
        {
            // Here the value comes first, with no grid; setting the resolution afterwards must
            // round the value already held.
            FPosNode node(FPosition(0, 0, row.dValue, 0), 0, 0, 0, 0);
            node.SetCuttingRes(2, row.dRes);
            return node;
        },
    };
    int way = 0;
    for (const auto& write : writes)
    {
        const FPosNode node = write();
        EXPECT_NEAR(node.GetValue(2), row.dExpected, 1e-12) << "way " << way;
        // Exact, because the resolution is kept and not computed. It also catches a write that
        // replaces the resolution along with the value; even 5e-8, too small to round anything,
        // must read back as given.
        EXPECT_EQ(node.GetCuttingRes(2), row.dRes) << "way " << way;
        ++way;
    }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, FPosNodeSnapping, ::testing::ValuesIn(SNAP_CASES), CaseName());

TEST(FPosNode, EachAxisKeepsItsOwnGrid)
{
    // In steps, 1.26 is 12.6 on the first axis and 2.52 on the second, so they round to 13 and 3,
    // giving 1.3 and 1.5.
    const FPosNode node(FPosition(1.26, 1.26, 1.26, 1.26), 0.1, 0.5, 0, 1);
    EXPECT_EQ(node, FPosition(1.3, 1.5, 1.26, 1));
}

TEST(FPosNode, AnOffsetIsTakenAsItIs)
{
    FPosNode node(FPosition(), 0.1, 0.1, 0.1, 0.1);
    // Rounding would make this 1.2.
    node = FOffset(1.23, 0, 0, 0);
    EXPECT_DOUBLE_EQ(node.GetValue(0), 1.23);
}

TEST(FPosNode, TheDifferenceOfTwoNodesIsAnOffset)
{
    const FPosNode a(FPosition(1, 2, 3, 4), 0.5, 0.5, 0.5, 0.5);
    const FPosNode b(FPosition(0.5, 0.5, 0.5, 0.5), 0.5, 0.5, 0.5, 0.5);
    EXPECT_EQ(a - b, FOffset(0.5, 1.5, 2.5, 3.5));
}

TEST(FPosNode, SumsKeepTheResolutions)
{
    FPosNode node(FPosition(), 0.25, 0, 0, 0);
    // On axis 0, 0.3 is 1.2 steps and rounds to 0.25; axis 1 has no grid and keeps 0.3. Taking
    // 0.05 off then gives 0.2, or 0.8 steps, which rounds back to 0.25.
    node += FOffset(0.3, 0.3, 0, 0);
    const FPosNode moved = node - FOffset(0.05, 0, 0, 0);
    EXPECT_EQ(moved.GetCuttingRes(0), 0.25);
    EXPECT_DOUBLE_EQ(node.GetValue(0), 0.25);
    EXPECT_DOUBLE_EQ(node.GetValue(1), 0.3);
    EXPECT_DOUBLE_EQ(moved.GetValue(0), 0.25);
}

TEST(FPosNode, ConversionsAndSparseUpdatesSnapToo)
{
    // 32.004 mm is 1.26 inches.
    FPosNode node(FPosition(32.004, 0, 0, 0), 0.1, 0.001, 0, 0);
    // The resolution stays 0.1 and now applies to inches: about 12.6 steps round to 13.
    node.ConvertToInches();
    EXPECT_NEAR(node.GetValue(0), 1.3, 1e-12);
    FPosSparse sparse;
    // Only axis 1 is given; 0.12345 is 123.45 steps of 0.001 and rounds down to 123.
    sparse.SetValue(1, 0.12345);
    node.Apply(sparse);
    EXPECT_NEAR(node.GetValue(1), 0.123, 1e-12);
}

} // namespace
