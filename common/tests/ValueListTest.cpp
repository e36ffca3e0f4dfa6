/*
 * Pins down that copying an FValueList carries no entries over: a copy-constructed list starts
 * empty, and assignment leaves the target's own entries alone.
 */
#include "tarvex/common/ValueList.h"

#include <gtest/gtest.h>

namespace
{
TEST(FValueList, CopyStartsEmpty)
{
    FValueList original;
    original["feed"] = "12.5";
    const FValueList copy(original);
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(original.at("feed"), "12.5");
}

TEST(FValueList, AssignmentLeavesTheTargetUnchanged)
{
    FValueList source;
    source["a"] = "1";
    FValueList target;
    target["b"] = "2";
    target = source;
    ASSERT_EQ(target.size(), 1u);
    EXPECT_EQ(target.at("b"), "2");

    // An empty source must not clear the target either.
    FValueList empty;
    target = empty;
    EXPECT_EQ(target.size(), 1u);
}
} // namespace
