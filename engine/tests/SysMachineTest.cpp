/*
 * Checks the values FSys works out from the machine configuration: retract axis, envelope checks,
 * velocities and ramps, tool radii, axis letters and the direction of home. Tests write the
 * CfgMain, CfgAxis or CfgTool records they need and then call FSys, so the configuration is an
 * input beside the arguments, and fields that are not written keep what the fixture starts with.
 * Most groups are tables whose rows feed one TEST_P. A request without a valid answer ends,
 * depending on the function, in -1, an empty text, a neutral number or a thrown UNKNOWN_ERROR.
 */
#include "ServicesTestSupport.h"
#include "tarvex/common/Position.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/services/Sys.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/ThrownMessage.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace
{
using SysMachine = ServicesTest;

// --- Retract axis -----------------------------------------------------------

struct RetractCase
{
    const char* szName;
    int iMachineToolType;
    // Indexed by axis: 0 is X, 1 is Y, 2 is Z and 3 is the fourth axis.
    bool abUse[4];
    int aiHomeOrder[4];
    // An axis index, or -1 when the machine has no retract axis.
    int iExpected;
};

// The used axis with the smallest home order is chosen. Orders 2, 3, 1, 0 with all axes in use
// give axis 3; with only axes 1 and 2 in use, orders 5 and 4 give axis 2, and the zeros of the
// unused axes are ignored. A mill without Z gives -1 although other axes are in use; a lathe has
// no such rule.
const RetractCase RETRACT_CASES[] = {
    {"mill without z has none", FCfgMain::MachineToolMill, {true, true, false, true}, {0, 0, 0, 0}, -1},
    {"smallest home order wins", FCfgMain::MachineToolMill, {true, true, true, true}, {2, 3, 1, 0}, 3},
    {"tie goes to the first axis", FCfgMain::MachineToolMill, {true, true, true, false}, {1, 1, 1, 0}, 0},
    {"unused axes do not count", FCfgMain::MachineToolMill, {false, true, true, false}, {0, 5, 4, 0}, 2},
    {"lathe without z still retracts",
     FCfgMain::MachineToolLathe,
     {true, true, false, false},
     {3, 2, 0, 0},
     1},
};

class RetractAxis : public SysMachine, public ::testing::WithParamInterface<RetractCase>
{
};

TEST_P(RetractAxis, IsTheUsedAxisHomedFirst)
{
    const RetractCase& c = GetParam();
    FSys::CfgMain().m_iMachineToolType = c.iMachineToolType;
    // All four axes are written in every row, so no result depends on the defaults.
    for (int axis = 0; axis < 4; ++axis)
    {
        FSys::CfgAxis(axis).m_bUseAxis = c.abUse[axis];
        FSys::CfgAxis(axis).m_iHomeOrder = c.aiHomeOrder[axis];
    }
    EXPECT_EQ(FSys::GetRetractAxis(), c.iExpected);
}

INSTANTIATE_TEST_SUITE_P(Setups, RetractAxis, ::testing::ValuesIn(RETRACT_CASES), CaseName());

TEST_F(SysMachine, RetractAxisWithoutACandidateIsAnInternalError)
{
    // Only an order below 99 can win, so here no used axis is a candidate, and the call throws
    // instead of giving -1.
    for (int axis = 0; axis < 4; ++axis)
        FSys::CfgAxis(axis).m_iHomeOrder = 99; // the search starts at 99
    EXPECT_EQ(ThrownMessageId([] { FSys::GetRetractAxis(); }), FMessageId::UNKNOWN_ERROR);

    // The type has to change to lathe first: a mill without Z would return -1 and never reach the
    // error.
    FSys::CfgMain().m_iMachineToolType = FCfgMain::MachineToolLathe;
    for (int axis = 0; axis < 4; ++axis)
        FSys::CfgAxis(axis).m_bUseAxis = false;
    EXPECT_EQ(ThrownMessageId([] { FSys::GetRetractAxis(); }), FMessageId::UNKNOWN_ERROR);
}

// --- Machine envelope -------------------------------------------------------

// X and Y travel 0 .. 10, Z -5 .. 0; Y has no envelope limit; the fourth
// axis is not used.
class Envelope : public SysMachine
{
protected:
    void SetUp() override
    {
        // The base has to run first, so that the values below are written to the setup it leaves
        // behind.
        SysMachine::SetUp();
        SetTravel(0, 0.0, 10.0);
        SetTravel(1, 0.0, 10.0);
        SetTravel(2, -5.0, 0.0);
        // The unused axis gets a travel as well, so a test only has to switch it on to have limits
        // of 0 and 1.
        SetTravel(3, 0.0, 1.0);
        // The travel of Y stays at 0 to 10, so a position of Y 50 passes only because of this
        // flag.
        FSys::CfgAxis(1).m_bHasEnvLimit = false;
        FSys::CfgAxis(3).m_bUseAxis = false;
    }
    static void SetTravel(int axis, double min, double max)
    {
        FSys::CfgAxis(axis).m_dTravelMin = min;
        FSys::CfgAxis(axis).m_dTravelMax = max;
    }
};

struct BoundsCase
{
    const char* szName;
    FPosition pos;
    bool bWithin;
    // The ends that are exceeded, in axis order and joined with a comma and a blank; empty when
    // the position is inside.
    const char* szMessage;
};

// The limits themselves are inside, and a small tolerance is added: 10 + 5e-8 passes, 10.001 does
// not. Every axis is examined, so X 11 with Z -6 names both ends and does not stop at the first.
const BoundsCase BOUNDS_CASES[] = {
    {"inside", FPosition(5, 5, -1, 0), true, ""},
    {"on the limits", FPosition(10, 0, -5, 0), true, ""},
    {"within the tolerance", FPosition(10 + 5e-8, 0, 5e-8, 0), true, ""},
    {"x above", FPosition(10.001, 5, -1, 0), false, "X+"},
    {"x above and z below", FPosition(11, 5, -6, 0), false, "X+, Z-"},
    {"x below and z above in axis order", FPosition(-1, 5, 1, 0), false, "X-, Z+"},
    {"axis without a limit", FPosition(5, 50, -1, 0), true, ""},
    {"unused axis", FPosition(5, 5, -1, 500), true, ""},
};

class WithinBounds : public Envelope, public ::testing::WithParamInterface<BoundsCase>
{
};

TEST_P(WithinBounds, NamesEveryViolatedEnd)
{
    std::string message;
    EXPECT_EQ(FSys::IsWithinMachineBounds(GetParam().pos, message), GetParam().bWithin);
    EXPECT_EQ(message, GetParam().szMessage);
}

INSTANTIATE_TEST_SUITE_P(Positions, WithinBounds, ::testing::ValuesIn(BOUNDS_CASES), CaseName());

TEST_F(Envelope, ARotaryFourthAxisIsNamedA)
{
    FSys::CfgAxis(3).m_bUseAxis = true;
    // The actuator decides the letter: rotary gives A, linear gives W. The position of 2 is above
    // the maximum of 1, hence the plus.
    FSys::CfgAxis(3).m_iActuator = FSysEnum::ActuatorRotary;
    std::string message;
    EXPECT_FALSE(FSys::IsWithinMachineBounds(FPosition(5, 5, -1, 2), message));
    EXPECT_EQ(message, "A+");
}

struct MoveCase
{
    const char* szName;
    FPosition start;
    FPosition end;
    bool bWithin;
};

// An end point inside the limits always passes. One outside passes only if its axis does not move
// further out: X from 15 to 12 is allowed although 12 is still above 10, X from 12 to 15 is not,
// and X staying at 15 while Y and Z move is allowed. This lets a machine that stands outside be
// driven back in steps.
const MoveCase MOVE_CASES[] = {
    {"inside to inside", FPosition(1, 1, -1, 0), FPosition(9, 9, -4, 0), true},
    {"inside to above the maximum", FPosition(1, 1, -1, 0), FPosition(11, 1, -1, 0), false},
    {"above the maximum coming lower", FPosition(15, 1, -1, 0), FPosition(12, 1, -1, 0), true},
    {"above the maximum going higher", FPosition(12, 1, -1, 0), FPosition(15, 1, -1, 0), false},
    {"below the minimum coming up", FPosition(1, 1, -9, 0), FPosition(1, 1, -7, 0), true},
    {"below the minimum going down", FPosition(1, 1, -7, 0), FPosition(1, 1, -9, 0), false},
    {"outside without moving on that axis", FPosition(15, 1, -1, 0), FPosition(15, 5, -2, 0), true},
    {"axis without a limit", FPosition(1, 1, -1, 0), FPosition(1, 99, -1, 0), true},
    {"unused axis", FPosition(1, 1, -1, 0), FPosition(1, 1, -1, 99), true},
    {"end within the tolerance", FPosition(5, 1, -1, 0), FPosition(10 + 5e-8, 1, -1, 0), true},
};

class MoveWithinBounds : public Envelope, public ::testing::WithParamInterface<MoveCase>
{
};

TEST_P(MoveWithinBounds, AllowsOnlyMovesBackTowardTheEnvelope)
{
    // The end comes before the start, the reverse of the field order in MoveCase. Both have the
    // same type, so the compiler would not notice a swap.
    EXPECT_EQ(FSys::IsMoveWithinMachineBounds(GetParam().end, GetParam().start), GetParam().bWithin);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveWithinBounds, ::testing::ValuesIn(MOVE_CASES), CaseName());

// --- Velocities, feedrates and ramps ----------------------------------------

// Each row sets up what it needs on a fresh setup and computes one value.
struct MotionCase
{
    const char* szName;
    // Called in the test body and not while the table is built, so what it writes to the
    // configuration lands in the setup of its own test.
    std::function<double()> compute;
    double dExpected;
};

void SetAxis(int axis, bool used, double resolution, double thresh, double maxRamp)
{
    FCfgAxis& cfg = FSys::CfgAxis(axis);
    cfg.m_bUseAxis = used;
    cfg.m_dCuttingRes = resolution;
    cfg.m_dFeedrateThresh = thresh;
    cfg.m_dFeedrateMaxRamp = maxRamp;
}

// Velocities are feedrate / 60 / resolution: 10 / 60 / 0.001 is 166.7 for axis 0. The unused axis
// 2 has both the slowest threshold and the fastest ramp top, so the expected 100 and 5000 come out
// only if it is skipped.
void SetFourAxes()
{
    SetAxis(0, true, 0.001, 10.0, 120.0); // 166.7 and 2000 steps per second
    SetAxis(1, true, 0.001, 6.0, 60.0);   // 100 and 1000
    SetAxis(2, false, 0.001, 1.0, 600.0); // unused: 16.7 and 10000
    SetAxis(3, true, 0.0005, 3.0, 150.0); // 100 and 5000
}

void SetNoAxis()
{
    for (int axis = 0; axis < 4; ++axis)
        FSys::CfgAxis(axis).m_bUseAxis = false;
}

// Keeps the rate, the resolution and the step count consistent: 40 steps mean a rate of 0.04 at a
// resolution of 0.001. The use flags are not touched, so a row may switch axes off before or after
// this call.
void SetRamps(int x, int y, int z, int a)
{
    const int steps[] = {x, y, z, a};
    for (int axis = 0; axis < 4; ++axis)
    {
        FSys::CfgAxis(axis).m_dCuttingRes = 0.001;
        FSys::CfgAxis(axis).m_dRamprate = steps[axis] * 0.001; // GetRamprate() gives `steps`
        FSys::CfgAxis(axis).m_iRamprateSteps = steps[axis];
    }
}

// Feedrates are per minute and velocities are steps per second: 60 / 60 / 0.001 is 1000. A
// resolution of zero gives 0 in place of a division. Between linear and rotary the second argument
// is the radius and the angle is in degrees: 180 degrees at radius 2 is an arc of 2 pi. The
// centripetal feedrate is the root of the product, here of 4 * 9.
const MotionCase MOTION_CASES[] = {
    {"velocity of a feedrate", [] { return FSys::GetVelocity(60.0, 0.001); }, 1000.0},
    {"velocity at no resolution is zero", [] { return FSys::GetVelocity(60.0, 0.0); }, 0.0},
    {"velocity over a distance",
     []
     {
         // A distance of 0.5 is 1000 steps at this resolution; covered 120 times a minute, or
         // twice a second, it gives 2000 steps per second.
         FSys::CfgAxis(1).m_dCuttingRes = 0.0005;
         return FSys::GetVelocity(120.0, 0.5, 1);
     },
     2000.0},
    {"feedrate of a velocity", [] { return FSys::GetFeedrate(1000.0, 0.001); }, 60.0},
    {"rotary feedrate from linear", [] { return FSys::GetRotaryFeedrateFromLinear(std::numbers::pi, 1.0); },
     180.0},
    {"linear feedrate from rotary", [] { return FSys::GetLinearFeedrateFromRotary(180.0, 2.0); },
     2.0 * std::numbers::pi},
    {"centripetal feedrate", [] { return FSys::GetFeedrateCentripetalAccel(4.0, 9.0); }, 6.0},
    {"slowest threshold of the used axes",
     []
     {
         SetFourAxes();
         return FSys::GetSlowestVelocityThresh();
     },
     100.0},
    {"slowest threshold without axes",
     []
     {
         // With no axis to compare, the search for the smallest value returns a very large number,
         // while the search for the largest one further down returns 0.
         SetNoAxis();
         return FSys::GetSlowestVelocityThresh();
     },
     999999999.0},
    {"fastest ramp top of the used axes",
     []
     {
         SetFourAxes();
         return FSys::GetFastestVelocityMaxRamp();
     },
     5000.0},
    {"fastest ramp top without axes",
     []
     {
         SetNoAxis();
         return FSys::GetFastestVelocityMaxRamp();
     },
     0.0},
    {"minimum ramp rate of the used axes",
     []
     {
         SetRamps(40, 30, 10, 20);
         // Axis 2 has the smallest rate, 10; once it is off, the 20 of axis 3 is the minimum.
         FSys::CfgAxis(2).m_bUseAxis = false;
         return static_cast<double>(FSys::GetMinimumRamprate());
     },
     20.0},
    {"axis of the smallest ramp rate",
     []
     {
         SetRamps(40, 30, 10, 20);
         FSys::CfgAxis(2).m_bUseAxis = false;
         return static_cast<double>(FSys::GetAxisRamprateMin());
     },
     3.0},
    {"axis of the smallest ramp rate on a tie",
     []
     {
         // Axes 1, 2 and 3 share the minimum of 30, and the lowest index is returned.
         SetRamps(40, 30, 30, 30);
         return static_cast<double>(FSys::GetAxisRamprateMin());
     },
     1.0},
    {"axis of the smallest ramp rate without axes",
     []
     {
         SetNoAxis();
         return static_cast<double>(FSys::GetAxisRamprateMin());
     },
     -1.0},
};

class Motion : public SysMachine, public ::testing::WithParamInterface<MotionCase>
{
};

TEST_P(Motion, ComputesTheValue)
{
    // The rows with pi and with divisions are not exact in binary, so a small difference is
    // accepted.
    EXPECT_NEAR(GetParam().compute(), GetParam().dExpected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Conversions, Motion, ::testing::ValuesIn(MOTION_CASES), CaseName());

// --- Tools ------------------------------------------------------------------

TEST_F(SysMachine, ToolRadiiComeFromTheToolTable)
{
    // Tool numbers start at 1 and records at 0, so tool 3 reads CfgTool(2) and gets 0.5 / 2. Tool
    // 0 means no tool: its radius is 0 although CfgTool(0) holds a diameter.
    FSys::CfgTool(0).m_dDiameter = 0.75;
    FSys::CfgTool(2).m_dDiameter = 0.5;
    EXPECT_EQ(FSys::GetToolRadius(0), 0.0);
    EXPECT_EQ(FSys::GetToolRadius(3), 0.25);
    // Valid numbers run from 0 to 100; one below and one above must throw.
    EXPECT_EQ(ThrownMessageId([] { FSys::GetToolRadius(-1); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(ThrownMessageId([] { FSys::GetToolRadius(101); }), FMessageId::UNKNOWN_ERROR);

    // The maximum goes over the records, so CfgTool(0) counts here: 0.75 / 2 is 0.375.
    EXPECT_EQ(FSys::GetToolRadiusMax(), 0.375);
    FSys::CfgTool(99).m_dDiameter = 2.0;
    EXPECT_EQ(FSys::GetToolRadiusMax(), 1.0) << "the last tool counts too";
}

TEST_F(SysMachine, ToolRadiusMaxOfAnEmptyTableIsZero)
{
    EXPECT_EQ(FSys::GetToolRadiusMax(), 0.0);
}

TEST_F(SysMachine, PathBoundsAreTheFixedBox)
{
    // Filled with -1, which is not an expected result, so an entry the call left unwritten would
    // show.
    double max[4] = {-1, -1, -1, -1};
    double min[4] = {-1, -1, -1, -1};
    // The maxima come first and the minima second.
    FSys::GetPathMachBounds(max, min);
    EXPECT_EQ(std::vector<double>(max, max + 4), (std::vector<double>{4, 3, 2, 1}));
    EXPECT_EQ(std::vector<double>(min, min + 4), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(ThrownMessageId([&] { FSys::GetPathMachBounds(nullptr, min); }), FMessageId::UNKNOWN_ERROR);
}

// --- Axis letters and directions --------------------------------------------

struct LetterCase
{
    const char* szName;
    int iAxis;
    int iActuator; // of the fourth axis
    // Empty when the index names no axis.
    const char* szLetter;
};

const LetterCase LETTER_CASES[] = {
    {"x", 0, FSysEnum::ActuatorRotary, "X"},
    {"z", 2, FSysEnum::ActuatorLinear, "Z"},
    {"rotary fourth axis", 3, FSysEnum::ActuatorRotary, "A"},
    {"linear fourth axis", 3, FSysEnum::ActuatorLinear, "W"},
    {"no axis", -1, FSysEnum::ActuatorLinear, ""},
    {"past the fourth axis", 4, FSysEnum::ActuatorRotary, ""},
};

class AxisLetters : public SysMachine, public ::testing::WithParamInterface<LetterCase>
{
};

TEST_P(AxisLetters, FollowTheFourthAxisActuator)
{
    const LetterCase& c = GetParam();
    FSys::CfgAxis(3).m_iActuator = c.iActuator;
    // The first form takes the actuator from the configuration, the second from its argument; with
    // the same actuator both must give the same letter.
    EXPECT_EQ(FSys::GetAxisLetter(c.iAxis), c.szLetter);
    EXPECT_EQ(FSys::GetAxisLetter(c.iAxis, c.iActuator), c.szLetter);
    // The way back is checked only for real letters: an empty text gives -1, which would not match
    // the index 4 of the last row.
    if (*c.szLetter != '\0')
    {
        EXPECT_EQ(FSys::GetAxis(c.szLetter), c.iAxis);
    }
}

INSTANTIATE_TEST_SUITE_P(Axes, AxisLetters, ::testing::ValuesIn(LETTER_CASES), CaseName());

TEST_F(SysMachine, LettersThatNameNoAxisGiveNone)
{
    // Small letters are accepted, but the text must be exactly one known letter; anything else
    // gives -1.
    EXPECT_EQ(FSys::GetAxis("y"), 1);
    EXPECT_EQ(FSys::GetAxis("w"), 3);
    EXPECT_EQ(FSys::GetAxis("Q"), -1);
    EXPECT_EQ(FSys::GetAxis(""), -1);
    EXPECT_EQ(FSys::GetAxis("XY"), -1);
}

TEST_F(SysMachine, SignsOfEndsAndDirections)
{
    // Needed for the "A-" below; a linear fourth axis would be named W.
    FSys::CfgAxis(3).m_iActuator = FSysEnum::ActuatorRotary;
    EXPECT_EQ(FSys::GetAxisLetterSigned(0, FSysEnum::AxisEndPositive), "X+");
    EXPECT_EQ(FSys::GetAxisLetterSigned(3, FSysEnum::AxisEndNegative), "A-");
    EXPECT_EQ(FSys::GetDirectionSign(-1), "-");
    EXPECT_EQ(FSys::GetDirectionSign(1), "+");
    // Only exactly 1 and -1 have a sign; 2 is not treated as positive.
    EXPECT_EQ(FSys::GetDirectionSign(0), "");
    EXPECT_EQ(FSys::GetDirectionSign(2), "");
}

struct HomeCase
{
    const char* szName;
    int iAxisSign;
    double dFrom;
    double dTo;
    bool bTowardHome;
};

// With sign 1 home lies toward smaller values, with sign -1 toward larger ones. A move of no
// length is never toward home.
const HomeCase HOME_CASES[] = {
    {"sign 1 going down", 1, 5.0, 4.0, true},   {"sign 1 going up", 1, 4.0, 5.0, false},
    {"sign -1 going up", -1, -5.0, -4.0, true}, {"sign -1 going down", -1, -4.0, -5.0, false},
    {"sign 1 standing", 1, 4.0, 4.0, false},    {"sign -1 standing", -1, 4.0, 4.0, false},
};

class TowardHome : public SysMachine, public ::testing::WithParamInterface<HomeCase>
{
};

TEST_P(TowardHome, FollowsTheAxisSign)
{
    FSys::CfgAxis(2).m_iAxisSign = GetParam().iAxisSign;
    EXPECT_EQ(FSys::IsTowardHome(2, GetParam().dFrom, GetParam().dTo), GetParam().bTowardHome);
}

INSTANTIATE_TEST_SUITE_P(Moves, TowardHome, ::testing::ValuesIn(HOME_CASES), CaseName());
} // namespace
