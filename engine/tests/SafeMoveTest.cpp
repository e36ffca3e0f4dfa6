// The safe move as the stepping pass makes it of a safe-move command: the
// axes toward home first, one at a time in homing order, the interpolated
// axes together, the rest away from home in reverse order.
#include "GeneratorTestSupport.h"
#include "tarvex/commands/CmdCoordinates.h"
#include "tarvex/commands/CmdSafeMove.h"
#include "tarvex_test/CaseName.h"

#include <array>
#include <functional>

namespace
{
struct FAxisSetup
{
    int iHomeOrder;
    bool bSafeInterpolate;
    // 1: home at the low end of the axis, 0: at the high end.
    int iSign;
};

FCmdSafeMove* SafeTo(std::initializer_list<std::pair<int, double>> axes, bool program)
{
    FPosSparse point;
    for (auto [axis, value] : axes)
        point.SetValue(axis, value);
    return new FCmdSafeMove(point, program);
}
} // namespace

struct SafeMoveCase
{
    const char* szName;
    // X, Y, Z; A is not used.
    std::array<FAxisSetup, 3> axes;
    bool bAbsolute;
    std::function<FCommand*()> makeMove;
    // The moves of the safe-move line, after the start "rapid ... -> X1 Y1 Z-0.5".
    const char* szExpected;
};

class SafeMoveSteppingTest : public GeneratorFixture, public ::testing::WithParamInterface<SafeMoveCase>
{
};

TEST_P(SafeMoveSteppingTest, MovesAxisByAxisInHomingOrder)
{
    const SafeMoveCase& row = GetParam();
    for (int axis = 0; axis < 3; ++axis)
    {
        FSys::CfgAxis(axis).m_bUseAxis = true;
        FSys::CfgAxis(axis).m_iHomeOrder = row.axes[axis].iHomeOrder;
        FSys::CfgAxis(axis).m_bSafeInterpolate = row.axes[axis].bSafeInterpolate;
        FSys::CfgAxis(axis).m_iAxisSign = row.axes[axis].iSign;
    }
    FSys::CfgAxis(FEnum::AxisA).m_bUseAxis = false;
    Queue(1, {new FCmdMoveMode(FSysEnum::MotionModeFeed), new FCmdFeedrate(10.0),
              LineTo({{0, 1.0}, {1, 1.0}, {2, -0.5}})});
    Queue(2, {new FCmdPositionMode(row.bAbsolute), row.makeMove()});
    // The motion mode in force before the safe move holds after it.
    Queue(3, {LineTo({{0, row.bAbsolute ? 3.0 : 1.0}})});
    const std::string trace = Run(4);
    const std::string start = "[1-1] move mode 1; feed 10; line X0 Y0 Z0 A0 -> X1 Y1 Z-0.5 F10\n[2-2] ";
    ASSERT_EQ(start, trace.substr(0, start.size())) << trace;
    EXPECT_EQ(row.szExpected, trace.substr(start.size())) << trace;
    EXPECT_TRUE(m_log.Text().empty()) << m_log.Joined(0);
}

constexpr std::array<FAxisSetup, 3> Z_FIRST_XY_TOGETHER = {{{1, true, 1}, {1, true, 1}, {0, false, 0}}};
constexpr std::array<FAxisSetup, 3> NONE_TOGETHER = {{{2, false, 1}, {3, false, 1}, {1, false, 0}}};

INSTANTIATE_TEST_SUITE_P(
    Orders, SafeMoveSteppingTest,
    ::testing::Values(
        // Z homes first and goes up toward home: Z alone, then X and Y
        // together.
        SafeMoveCase{
            "UpFirstThenAcross", Z_FIRST_XY_TOGETHER, true,
            [] {
                return SafeTo({{0, 2.0}, {1, 0.0}, {2, 1.0}}, true);
            },
            "absolute; move mode 0; rapid X1 Y1 Z-0.5 A0 -> Z1 fixed; rapid X1 Y1 Z1 A0 -> X2 Y0 fixed; "
            "move mode 1\n[3-3] line X2 Y0 Z1 A0 -> X3 F10\n[4-4] end\n"},
        // Going down in Z puts Z last.
        SafeMoveCase{
            "AcrossThenDown", Z_FIRST_XY_TOGETHER, true,
            [] {
                return SafeTo({{0, 2.0}, {1, 0.0}, {2, -1.0}}, true);
            },
            "absolute; move mode 0; rapid X1 Y1 Z-0.5 A0 -> X2 Y0 fixed; rapid X2 Y0 Z-0.5 A0 -> Z-1 "
            "fixed; move mode 1\n[3-3] line X2 Y0 Z-1 A0 -> X3 F10\n[4-4] end\n"},
        // No interpolated axis: each axis alone; X and Y go toward home (down)
        // in order 2, 3 after Z (order 1); the middle line moves nothing and
        // is left out.
        SafeMoveCase{
            "EachAxisAlone", NONE_TOGETHER, true,
            [] {
                return SafeTo({{0, 0.0}, {1, 0.0}, {2, 0.0}}, true);
            },
            "absolute; move mode 0; rapid X1 Y1 Z-0.5 A0 -> Z0 fixed; rapid X1 Y1 Z0 A0 -> X0 fixed; "
            "rapid X0 Y1 Z0 A0 -> Y0 fixed; move mode 1\n[3-3] line X0 Y0 Z0 A0 -> X3 F10\n[4-4] end\n"},
        // Away from home: the last homed axis first.
        SafeMoveCase{
            "AwayInReverseOrder", NONE_TOGETHER, true,
            [] {
                return SafeTo({{0, 2.0}, {1, 2.0}}, true);
            },
            "absolute; move mode 0; rapid X1 Y1 Z-0.5 A0 -> Y2 fixed; rapid X1 Y2 Z-0.5 A0 -> X2 fixed; "
            "move mode 1\n[3-3] line X2 Y2 Z-0.5 A0 -> X3 F10\n[4-4] end\n"},
        // An axis already at its target makes no line.
        SafeMoveCase{
            "AxisAtItsTarget", NONE_TOGETHER, true,
            [] {
                return SafeTo({{0, 1.0}, {2, 1.0}}, true);
            },
            "absolute; move mode 0; rapid X1 Y1 Z-0.5 A0 -> Z1 fixed; move mode 1\n[3-3] line X1 Y1 Z1 A0 "
            "-> X3 F10\n[4-4] end\n"},
        // In relative positioning each line goes by its difference, so the
        // tool ends on the absolute point all the same.
        SafeMoveCase{
            "RelativePositioning", Z_FIRST_XY_TOGETHER, false,
            [] {
                return SafeTo({{0, 2.0}, {1, 0.0}, {2, 1.0}}, true);
            },
            "relative; move mode 0; rapid X1 Y1 Z-0.5 A0 -> Z1 fixed; rapid X1 Y1 Z1 A0 -> X2 Y0 fixed; "
            "move mode 1\n[3-3] line X2 Y0 Z1 A0 -> X3 F10\n[4-4] end\n"},
        // A point in machine coordinates: every line ends there (the machine
        // frame equals the program's here).
        SafeMoveCase{
            "MachineCoordinates", Z_FIRST_XY_TOGETHER, true,
            [] {
                return SafeTo({{0, 0.0}, {1, 0.0}, {2, 0.0}}, false);
            },
            "absolute; move mode 0; rapid X1 Y1 Z-0.5 A0 -> Z0 machine fixed; rapid X1 Y1 Z0 A0 -> X0 Y0 "
            "machine fixed; move mode 1\n[3-3] line X0 Y0 Z0 A0 -> X3 F10\n[4-4] end\n"}),
    CaseName());
