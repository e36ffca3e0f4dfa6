/*
 * Checks the engine's configuration record and the items it is made of. Tests of the record cover
 * its defaults, setters, equality, cloning and a lookup that fails, and a table then compares
 * pairs of single items by kind of value. Equality is expected to be exact in both, without a
 * tolerance.
 */
#include "tarvex/ccengine/CfgCCEngine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/ThrownMessage.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
TEST(CfgCCEngine, HoldsItsThreeItemsWithTheirDefaults)
{
    const FCfgCCEngine config;
    EXPECT_EQ(config.GetName(), "CCEngine");
    EXPECT_EQ(config.GetJoinTolerance(), 1e-7);
    EXPECT_TRUE(config.GetDetectClosedShapes());
    EXPECT_TRUE(config.GetDetectGouges());
    EXPECT_EQ(config.Item("m_dJoinTolerance").GetType(), FConfigItem::TypeDouble);
    EXPECT_EQ(config.Item("m_bDetectGouges").GetType(), FConfigItem::TypeBool);
}

TEST(CfgCCEngine, SettersChangeTheItemsAndEqualityFollows)
{
    FCfgCCEngine a;
    const FCfgCCEngine b;
    EXPECT_TRUE(a.Equals(b));
    // The added 1e-15 is a tiny part of 1e-7 but far above the spacing of doubles at that size,
    // about 1e-23, so the sum really is another value.
    a.SetJoinTolerance(1e-7 + 1e-15);
    EXPECT_TRUE(a.Differs(b)) << "doubles compare exactly";
    // Restores the tolerance, so that the next inequality can come only from the flag.
    a.SetJoinTolerance(1e-7);
    a.SetDetectClosedShapes(false);
    EXPECT_FALSE(a.GetDetectClosedShapes());
    EXPECT_FALSE(a.Equals(b));
    a.SetDetectClosedShapes(true);
    a.SetDetectGouges(false);
    EXPECT_FALSE(a.GetDetectGouges());
    EXPECT_TRUE(a.Differs(b));
}

TEST(CfgCCEngine, CloneIsADeepCopyOfTheDerivedRecord)
{
    FCfgCCEngine config;
    config.SetJoinTolerance(0.001);
    const std::unique_ptr<FConfig> copy(config.Clone());
    // Asserted rather than expected, because the static_cast further down is valid only if the
    // clone has the derived type.
    ASSERT_NE(dynamic_cast<FCfgCCEngine*>(copy.get()), nullptr);
    EXPECT_TRUE(copy->Equals(config));
    // Changed after cloning: a copy that shared its items with the original would now read 0.002.
    config.SetJoinTolerance(0.002);
    EXPECT_EQ(static_cast<FCfgCCEngine&>(*copy).GetJoinTolerance(), 0.001);
    const std::unique_ptr<FValidationRptList> reports(config.NewValidationReportList());
    EXPECT_TRUE(reports->empty());
}

TEST(CfgCCEngine, AnUnknownItemIsAnInternalError)
{
    const FCfgCCEngine config;
    EXPECT_EQ(ThrownMessageId([&] { config.Item("m_dNoSuchItem"); }), FMessageId::UNKNOWN_ERROR);
}

struct ItemCase
{
    const char* szName;
    FConfigItem a, b;
    bool bEqual;
};

FPosition PositionOf(double x)
{
    FPosition position;
    position.SetValue(0, x);
    return position;
}

FOffset OffsetOf(double y)
{
    FOffset offset;
    offset.SetValue(1, y);
    return offset;
}

// Adding 1e-12 to 1.0 moves it by about 4500 steps of a double, so those rows hold two distinct
// values that a comparison with a tolerance would call equal.
const ItemCase ITEM_CASES[] = {
    {"equal bools", {"x", true}, {"x", true}, true},
    {"different names", {"x", true}, {"y", true}, false},
    {"ints", {"x", 3}, {"x", 4}, false},
    {"int of the second int kind", {"x", 3, FConfigItem::TypeInt2}, {"x", 3, FConfigItem::TypeInt2}, true},
    {"doubles apart by much less than the standard tolerance", {"x", 1.0}, {"x", 1.0 + 1e-12}, false},
    {"texts", {"x", "abc"}, {"x", "abc"}, true},
    {"text lists differ in one element",
     {"x", std::vector<std::string>{"a", "b"}},
     {"x", std::vector<std::string>{"a", "c"}},
     false},
    {"positions", {"x", PositionOf(1)}, {"x", PositionOf(1 + 1e-12)}, false},
    {"offsets", {"x", OffsetOf(2)}, {"x", OffsetOf(2)}, true},
};

class ConfigItemEquality : public ::testing::TestWithParam<ItemCase>
{
};

TEST_P(ConfigItemEquality, ComparesTheSelectedValueExactly)
{
    const ItemCase& c = GetParam();
    EXPECT_EQ(c.a.Equals(c.b), c.bEqual);
    // Asked both ways round, so that an Equals depending on which item is the caller fails.
    EXPECT_EQ(c.b.Equals(c.a), c.bEqual);
}

INSTANTIATE_TEST_SUITE_P(Items, ConfigItemEquality, ::testing::ValuesIn(ITEM_CASES), CaseName());
} // namespace
