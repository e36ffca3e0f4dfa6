/*
 * Pins the numbers behind a selection of enumerators and checks the letter that AxisLetter returns
 * for an axis and actuator pair. Both suites are table driven: a row of the table becomes one test
 * instance, the body compares the two sides of that row, and CaseName supplies the instance name.
 * The tests share no state, so rows can be added or reordered freely as long as their names stay
 * distinct, which gtest demands within a suite.
 */
#include "tarvex/common/Enums.h"
#include "tarvex/common/AxisLetter.h"
#include "tarvex/common/BitAction.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct EnumValueCase
{
    const char* szName;
    // iValue comes from the enumerator and iStored is a number typed by hand. Writing iStored in
    // terms of the enumerator would make the comparison pass after a renumbering.
    int iValue, iStored;
};

// The numbers that settings files and messages carry; a renumbering breaks
// every file written before it.
const EnumValueCase ENUM_VALUE_CASES[] = {
    {"no axis", FEnum::AxisNone, -1},
    {"fourth axis", FEnum::AxisA, 3},
    {"millimetres", FEnum::UnitsMillimetres, 1},
    {"ZX plane", FEnum::PlaneZX, 1},
    {"YZ plane", FEnum::PlaneYZ, 2},
    {"clockwise", FEnum::RotationClockwise, 1},
    {"negative polarity", FSysEnum::PolarityNegative, -1},
    {"positive axis end", FSysEnum::AxisEndPositive, 1},
    {"rotary actuator", FSysEnum::ActuatorRotary, 1},
    {"subtracted offset", FSysEnum::OffsetSubtract, -1},
    {"feed motion", FSysEnum::MotionFeed, 3},
    {"transition out of feed", FSysEnum::MotionNonFeedTransition, 4},
    {"threading motion mode", FSysEnum::MotionModeThreading, 2},
    {"unset motion mode", FSysEnum::MotionModeUnset, 5},
    {"feed move", FSysEnum::MoveFeed, 1},
    {"released switch", FSysEnum::SwitchReleased, 1},
    {"last thread cut style", FSysEnum::ThreadConstantDepthAlternating, 3},
    {"displacement point move", FSysEnum::PointDisplacement, 3},
    {"right compensation", FSysEnum::CompensationRight, 2},
    {"unchanged line", FBitAction::BitUnchanged, 2},
};

class EnumValueTest : public ::testing::TestWithParam<EnumValueCase>
{
};

TEST_P(EnumValueTest, KeepsItsStoredNumber)
{
    EXPECT_EQ(GetParam().iValue, GetParam().iStored);
}

INSTANTIATE_TEST_SUITE_P(Values, EnumValueTest, ::testing::ValuesIn(ENUM_VALUE_CASES), CaseName());

struct AxisLetterCase
{
    const char* szName;
    // The actuator matters only for the fourth axis: axis 3 gives "A" when rotary and "W" when
    // linear, while Z stays "Z" even with a rotary actuator.
    int iAxis, iActuator;
    const char* szLetter;
};

// Valid axes end at AxisA, which is 3. The rows with -1 and 4 step just outside the range on
// either side and expect an empty text.
const AxisLetterCase AXIS_LETTER_CASES[] = {
    {"X", FEnum::AxisX, FSysEnum::ActuatorLinear, "X"},
    {"Y", FEnum::AxisY, FSysEnum::ActuatorLinear, "Y"},
    {"Z ignores the actuator", FEnum::AxisZ, FSysEnum::ActuatorRotary, "Z"},
    {"rotary fourth axis", FEnum::AxisA, FSysEnum::ActuatorRotary, "A"},
    {"linear fourth axis", FEnum::AxisA, FSysEnum::ActuatorLinear, "W"},
    {"no axis", FEnum::AxisNone, FSysEnum::ActuatorLinear, ""},
    {"beyond the fourth axis", 4, FSysEnum::ActuatorRotary, ""},
};

class AxisLetterTest : public ::testing::TestWithParam<AxisLetterCase>
{
};

TEST_P(AxisLetterTest, NamesTheAxis)
{
    // The std::string makes EXPECT_EQ compare characters, since two plain char pointers would be
    // compared by address.
    EXPECT_EQ(std::string(AxisLetter(GetParam().iAxis, GetParam().iActuator)), GetParam().szLetter);
}

INSTANTIATE_TEST_SUITE_P(Axes, AxisLetterTest, ::testing::ValuesIn(AXIS_LETTER_CASES), CaseName());
} // namespace
