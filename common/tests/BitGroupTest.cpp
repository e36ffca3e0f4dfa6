/*
 * Checks a group of on/off lines through its single-line access, its 32-bit mask, copying, and its
 * work with bit actions. Apply returns a new group and demands equal line counts, while
 * IsConsistentWith compares just the lines both sides have. Tables drive the bad-index and
 * consistency cases, and each case builds its own group.
 */
#include "tarvex/common/BitGroup.h"

#include "tarvex/common/BitAction.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/ThrownMessage.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Lines not listed stay off; a listed line outside 0 to count-1 would raise the line error.
FBitGroup GroupWithLinesOn(int count, std::initializer_list<int> on)
{
    FBitGroup group(count);
    for (const int line : on)
        group.Set(line, true);
    return group;
}

TEST(FBitGroup, StartsWithEveryLineOff)
{
    const FBitGroup group(16);
    EXPECT_EQ(group.GetSize(), 16);
    for (int line = 0; line < 16; ++line)
        EXPECT_FALSE(group.Get(line)) << line;
    EXPECT_EQ(group.GetMask(), 0u);
}

TEST(FBitGroup, MaskBitsFollowTheLineNumbers)
{
    FBitGroup group = GroupWithLinesOn(8, {0, 3, 7});
    EXPECT_EQ(group.GetMask(), 0x89u);
    group.SetFromMask(0x12u);
    EXPECT_EQ(group.GetMask(), 0x12u);
    EXPECT_TRUE(group.Get(1));
    EXPECT_TRUE(group.Get(4));
    EXPECT_FALSE(group.Get(0));
    // Bits beyond the group's lines are ignored.
    group.SetFromMask(0xFFFFFF00u);
    EXPECT_EQ(group.GetMask(), 0u);
}

TEST(FBitGroup, MasksCoverOnlyTheFirst32Lines)
{
    FBitGroup group = GroupWithLinesOn(40, {33, 39});
    group.SetFromMask(0xFFFFFFFFu);
    for (int line = 0; line < 32; ++line)
        EXPECT_TRUE(group.Get(line)) << line;
    for (int line = 32; line < 40; ++line)
        EXPECT_FALSE(group.Get(line)) << line;
    EXPECT_EQ(group.GetMask(), 0xFFFFFFFFu);

    EXPECT_EQ(GroupWithLinesOn(40, {35}).GetMask(), 0u);
    EXPECT_EQ(GroupWithLinesOn(40, {31, 35}).GetMask(), 0x80000000u);
}

TEST(FBitGroup, SetAllAndCopies)
{
    FBitGroup group(5);
    group.SetAll(true);
    EXPECT_EQ(group.GetMask(), 0x1Fu);

    FBitGroup copy(group);
    group.Set(0, false);
    EXPECT_TRUE(copy.Get(0));

    FBitGroup assigned(2);
    assigned = group;
    EXPECT_EQ(assigned.GetSize(), 5);
    EXPECT_EQ(assigned.GetMask(), 0x1Eu);
    // Going through a reference makes this a self-assignment, which must not lose the lines.
    FBitGroup& same = assigned;
    assigned = same;
    EXPECT_EQ(assigned.GetMask(), 0x1Eu);
}

struct LineErrorCase
{
    const char* szName;
    std::function<void(FBitGroup&)> operation;
};

const LineErrorCase LINE_ERROR_CASES[] = {
    {"set below zero", [](FBitGroup& g) { g.Set(-1, true); }},
    {"get at the count", [](FBitGroup& g) { g.Get(16); }},
    {"set at the count", [](FBitGroup& g) { g.Set(16, false); }},
    {"get far beyond", [](FBitGroup& g) { g.Get(1000); }},
};

class FBitGroupLineErrorTest : public ::testing::TestWithParam<LineErrorCase>
{
};

TEST_P(FBitGroupLineErrorTest, RaisesLineOutOfRange)
{
    FBitGroup group(16);
    EXPECT_EQ(ThrownMessageId([&] { GetParam().operation(group); }), 5101u);
}

INSTANTIATE_TEST_SUITE_P(Lines, FBitGroupLineErrorTest, ::testing::ValuesIn(LINE_ERROR_CASES), CaseName());

TEST(FBitGroup, ApplyCarriesOutOnAndOffRequests)
{
    const FBitGroup group = GroupWithLinesOn(4, {0, 1});
    FBitAction action(4);
    action.SetOff(0);
    action.SetOn(2);
    const FBitGroup result = group.Apply(action);
    EXPECT_FALSE(result.Get(0));
    EXPECT_TRUE(result.Get(1)); // unchanged
    EXPECT_TRUE(result.Get(2));
    EXPECT_FALSE(result.Get(3));      // unchanged
    EXPECT_EQ(group.GetMask(), 0x3u); // the group itself stays as it was
}

TEST(FBitGroup, ApplyingAnActionBuiltFromAGroupReproducesThatGroup)
{
    const FBitGroup source = GroupWithLinesOn(16, {0, 3});
    const FBitAction action(source);
    // The starting states are all off, all on and mixed. The result may not depend on them,
    // because an action built from a group holds a request for every line.
    for (const unsigned int mask : {0x0000u, 0xFFFFu, 0xA5A5u})
    {
        FBitGroup other(16);
        other.SetFromMask(mask);
        EXPECT_EQ(other.Apply(action).GetMask(), source.GetMask()) << mask;
    }
}

TEST(FBitGroup, ApplyWithADifferentLineCountIsRefused)
{
    const FBitGroup group(16);
    // Both a shorter and a longer action are refused, with 5102 and not the 5101 of a bad line
    // index.
    EXPECT_EQ(ThrownMessageId([&] { group.Apply(FBitAction(8)); }), 5102u);
    EXPECT_EQ(ThrownMessageId([&] { group.Apply(FBitAction(17)); }), 5102u);
}

struct ConsistencyCase
{
    const char* szName;
    int iActionLines;
    int iLine;
    FBitAction::BitSetting setting;
    bool bExpected;
};

// The group has 4 lines with line 1 on.
const ConsistencyCase CONSISTENCY_CASES[] = {
    {"on request for an on line", 4, 1, FBitAction::BitOn, true},
    {"on request for an off line", 4, 0, FBitAction::BitOn, false},
    {"off request for an on line", 4, 1, FBitAction::BitOff, false},
    {"off request for an off line", 4, 2, FBitAction::BitOff, true},
    {"unchanged request for an on line", 4, 1, FBitAction::BitUnchanged, true},
    {"shorter action compares its own lines", 2, 0, FBitAction::BitOn, false},
    {"longer action ignores lines beyond the group", 6, 5, FBitAction::BitOn, true},
};

class FBitGroupConsistencyTest : public ::testing::TestWithParam<ConsistencyCase>
{
};

TEST_P(FBitGroupConsistencyTest, ComparesTheLinesBothCover)
{
    const FBitGroup group = GroupWithLinesOn(4, {1});
    FBitAction action(GetParam().iActionLines);
    action.SetSetting(GetParam().iLine, GetParam().setting);
    EXPECT_EQ(group.IsConsistentWith(action), GetParam().bExpected);
}

INSTANTIATE_TEST_SUITE_P(Requests, FBitGroupConsistencyTest, ::testing::ValuesIn(CONSISTENCY_CASES),
                         CaseName());

TEST(FBitGroup, EmptyComparisonIsConsistent)
{
    // With no line in common nothing can contradict, so the answer is true. The last check uses
    // the same all-off group against three on requests, to show that a real comparison does fail.
    EXPECT_TRUE(FBitGroup(0).IsConsistentWith(FBitAction(4)));
    FBitAction allOn(3);
    allOn.SetAllSettings(FBitAction::BitOn);
    EXPECT_TRUE(FBitGroup(3).IsConsistentWith(FBitAction(0)));
    EXPECT_FALSE(FBitGroup(3).IsConsistentWith(allOn));
}

TEST(FBitGroup, NegativeLineCountIsAnInternalError)
{
    // A negative count is reported as the internal error, not as a line out of range.
    EXPECT_EQ(ThrownMessageId([] { FBitGroup group(-1); }), FMessageId::UNKNOWN_ERROR);
}
} // namespace
