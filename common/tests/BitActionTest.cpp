/*
 * Checks the per-line requests of a bit action: on, off or unchanged. The tests cover the initial
 * state, building from a group, reading settings back, copying, and the error for a bad line
 * index. The error cases run from a table, each on its own 8-line action.
 */
#include "tarvex/common/BitAction.h"

#include "tarvex/common/BitGroup.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/ThrownMessage.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
TEST(FBitAction, StartsWithEveryLineUnchanged)
{
    const FBitAction action(16);
    EXPECT_EQ(action.GetSize(), 16);
    for (int line = 0; line < 16; ++line)
    {
        EXPECT_TRUE(action.IsUnchanged(line)) << line;
        // The literal 2 pins the numeric value of the unchanged setting, which a comparison
        // through the enumerator would not notice changing.
        EXPECT_EQ(action.GetSetting(line), 2) << line;
    }
}

TEST(FBitAction, BuiltFromAGroupRequestsItsExactState)
{
    FBitGroup group(16);
    group.Set(0, true);
    group.Set(3, true);
    const FBitAction action(group);
    ASSERT_EQ(action.GetSize(), 16);
    for (int line = 0; line < 16; ++line)
    {
        // Lines that are off in the group must become off requests, not unchanged ones; otherwise
        // the action would not force the group's state.
        const bool on = line == 0 || line == 3;
        EXPECT_EQ(action.IsOn(line), on) << line;
        EXPECT_EQ(action.IsOff(line), !on) << line;
    }
}

TEST(FBitAction, SettingsAreReadBackAsSet)
{
    // With 40 lines, settings at 35 and 39 show that nothing stops at 32.
    FBitAction action(40);
    action.SetOn(0);
    action.SetOff(35);
    action.SetSetting(39, FBitAction::BitOn);
    action.SetUnchanged(0);
    EXPECT_TRUE(action.IsUnchanged(0));
    EXPECT_TRUE(action.IsOff(35));
    EXPECT_FALSE(action.IsOn(35));
    EXPECT_TRUE(action.IsOn(39));
    EXPECT_EQ(action.GetSetting(35), FBitAction::BitOff);

    action.SetAllSettings(FBitAction::BitOff);
    for (int line = 0; line < 40; ++line)
        EXPECT_TRUE(action.IsOff(line)) << line;
}

TEST(FBitAction, CopiesAreIndependent)
{
    FBitAction action(3);
    action.SetOn(1);
    FBitAction copy(action);
    // Changing the original after the copy would show up in the copy if both shared their
    // settings.
    action.SetOff(1);
    EXPECT_TRUE(copy.IsOn(1));

    // The target starts with 10 lines, so the assignment has to replace the size too.
    FBitAction assigned(10);
    assigned = action;
    EXPECT_EQ(assigned.GetSize(), 3);
    EXPECT_TRUE(assigned.IsOff(1));
}

struct LineErrorCase
{
    const char* szName;
    std::function<void(FBitAction&)> operation;
};

// Every per-line operation on an 8-line action.
const LineErrorCase LINE_ERROR_CASES[] = {
    {"SetOn below zero", [](FBitAction& a) { a.SetOn(-1); }},
    {"SetOff at the size", [](FBitAction& a) { a.SetOff(8); }},
    {"SetUnchanged at the size", [](FBitAction& a) { a.SetUnchanged(8); }},
    {"SetSetting below zero", [](FBitAction& a) { a.SetSetting(-1, FBitAction::BitOn); }},
    {"GetSetting at the size", [](FBitAction& a) { a.GetSetting(8); }},
    {"IsOn at the size", [](FBitAction& a) { a.IsOn(8); }},
    {"IsOff below zero", [](FBitAction& a) { a.IsOff(-1); }},
    {"IsUnchanged far beyond", [](FBitAction& a) { a.IsUnchanged(100); }},
};

class FBitActionLineErrorTest : public ::testing::TestWithParam<LineErrorCase>
{
};

TEST_P(FBitActionLineErrorTest, RaisesLineOutOfRange)
{
    FBitAction action(8);
    // Valid lines are 0 to 7, so both -1 and 8 must raise 5101, in readers as well as in setters.
    EXPECT_EQ(ThrownMessageId([&] { GetParam().operation(action); }), 5101u);
}

INSTANTIATE_TEST_SUITE_P(Lines, FBitActionLineErrorTest, ::testing::ValuesIn(LINE_ERROR_CASES), CaseName());
} // namespace
