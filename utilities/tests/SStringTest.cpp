/*
 * Tests text splitting and joining by running tables of cases through Parse and Package, one test
 * per row. The first table checks Parse alone, the second Package alone, and the third feeds
 * Package's output straight into Parse with the same separator and grouping character. The last
 * test fixes the one-item list that comes back empty when nothing is grouped.
 */
#include "tarvex/utilities/SString.h"
#include "TestSupport.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

namespace
{
constexpr char QUOTE = '"';
// Passed as the grouping character, this turns grouping off: quotes are then ordinary text and a
// separator inside them still splits, so "a;b" in quotes becomes two items, each keeping one
// quote.
constexpr char NONE = '\0';

struct ParseCase
{
    const char* szName;
    const char* szText;
    const char* szSeparator;
    char cGrouping;
    SStringList expected;
};

// In the doubled case, the first quote opens the group, each pair of quotes inside yields one
// quote, and the single quote before the separator closes it, leaving say "hi" and x.
const ParseCase PARSE_CASES[] = {
    {"empty text gives no items", "", ";", NONE, {}},
    {"text without a separator is one item", "abc", ";", NONE, {"abc"}},
    {"empty item between separators survives", "a;;b", ";", NONE, {"a", "", "b"}},
    {"trailing separator ends with an empty item", "a;", ";", NONE, {"a", ""}},
    {"leading separator starts with an empty item", ";a", ";", NONE, {"", "a"}},
    {"a lone separator is two empty items", ";", ";", NONE, {"", ""}},
    {"separator of several characters", "a::b:c", "::", NONE, {"a", "b:c"}},
    {"empty separator keeps the whole text", "a;b", "", NONE, {"a;b"}},
    {"group keeps its separators", "\"a;b\";c", ";", QUOTE, {"a;b", "c"}},
    {"doubled grouping character inside a group", "\"say \"\"hi\"\"\";x", ";", QUOTE, {"say \"hi\"", "x"}},
    {"empty group is one empty item", "\"\"", ";", QUOTE, {""}},
    {"group may cover part of an item", "a\"b;c\"d", ";", QUOTE, {"ab;cd"}},
    {"without grouping quotes are text", "\"a;b\"", ";", NONE, {"\"a", "b\""}},
};

class SStringParseTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(SStringParseTest, Splits)
{
    const ParseCase& c = GetParam();
    EXPECT_EQ(SString(c.szText).Parse(c.szSeparator, c.cGrouping), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, SStringParseTest, ::testing::ValuesIn(PARSE_CASES), CaseName());

struct PackageCase
{
    const char* szName;
    SStringList list;
    char cGrouping;
    const char* szExpected;
};

// With QUOTE, an item is wrapped when it holds a separator or a quote. A lone empty item is
// wrapped too, since its plain form would equal that of an empty list; two empty items already
// differ by their separator.
const PackageCase PACKAGE_CASES[] = {
    {"plain join", {"a", "b", "c"}, NONE, "a;b;c"},
    {"empty list", {}, NONE, ""},
    {"empty items stay in place", {"", "a", ""}, NONE, ";a;"},
    {"only the items that need it are grouped", {"a;b", "c"}, QUOTE, "\"a;b\";c"},
    {"grouping characters are doubled", {"say \"hi\""}, QUOTE, "\"say \"\"hi\"\"\""},
    {"a lone empty item is grouped", {""}, QUOTE, "\"\""},
    {"empty items among others are not grouped", {"", ""}, QUOTE, ";"},
};

class SStringPackageTest : public ::testing::TestWithParam<PackageCase>
{
};

TEST_P(SStringPackageTest, Joins)
{
    const PackageCase& c = GetParam();
    const SString text = SString::Package(";", c.list, c.cGrouping);
    // Compares characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(text.GetCString(), c.szExpected);
}

INSTANTIATE_TEST_SUITE_P(Lists, SStringPackageTest, ::testing::ValuesIn(PACKAGE_CASES), CaseName());

struct RoundTripCase
{
    const char* szName;
    SStringList list;
    char cGrouping;
};

const RoundTripCase ROUND_TRIP_CASES[] = {
    {"empty list", {}, NONE},
    {"one item", {"C:\\Programs\\part.nc"}, NONE},
    {"empty items everywhere", {"", "a", "", "", "b", ""}, NONE},
    {"two empty items", {"", ""}, NONE},
    {"grouped items with separators and quotes", {"a;b", "\"", "", "x\"y;"}, QUOTE},
    {"grouped lone empty item", {""}, QUOTE},
    {"grouped lone separator", {";"}, QUOTE},
};

class SStringRoundTripTest : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(SStringRoundTripTest, ParseGivesBackWhatPackageJoined)
{
    const RoundTripCase& c = GetParam();
    EXPECT_EQ(SString::Package(";", c.list, c.cGrouping).Parse(";", c.cGrouping), c.list);
}

INSTANTIATE_TEST_SUITE_P(Lists, SStringRoundTripTest, ::testing::ValuesIn(ROUND_TRIP_CASES), CaseName());

TEST(SString, LoneEmptyItemIsLostWithoutGrouping)
{
    // Both {""} and {} join to an empty text, and Parse turns an empty text into no items.
    EXPECT_TRUE(SString::Package(";", {""}).Parse(";").empty());
}
} // namespace
