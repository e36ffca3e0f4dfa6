#include "GcodeCodes.h"

#include <algorithm>
#include <iterator>

namespace GcodeCodes
{
namespace
{
constexpr uint32_t L(char c) { return Letter(c); }

constexpr uint32_t ARC = AXES | L('I') | L('J') | L('K') | L('R') | L('P');
constexpr uint32_t CYCLE = AXES | L('R') | L('L');

// Sorted by code.
constexpr GCode G_CODES[] = {
    {0, G_MOTION, AXES, nullptr},
    {10, G_MOTION, AXES, nullptr},
    {20, G_MOTION, ARC, nullptr},
    {30, G_MOTION, ARC, nullptr},
    {40, G_DWELL, L('P'), nullptr},
    {70, G_LATHE_MODE, 0, nullptr},
    {80, G_LATHE_MODE, 0, nullptr},
    {100, G_NON_MODAL, AXES | L('L') | L('P') | L('R'), nullptr},
    {170, G_PLANE, 0, nullptr},
    {180, G_PLANE, 0, nullptr},
    {190, G_PLANE, 0, nullptr},
    {200, G_UNITS, 0, nullptr},
    {210, G_UNITS, 0, nullptr},
    {270, G_NON_MODAL, 0, nullptr},
    {280, G_NON_MODAL, AXES, nullptr},
    {281, G_NON_MODAL, 0, nullptr},
    {300, G_NON_MODAL, AXES | L('P'), nullptr},
    {301, G_NON_MODAL, 0, nullptr},
    {310, G_MOTION, AXES, nullptr},
    {330, G_MOTION, AXES | L('K'), nullptr},
    {382, G_MOTION, AXES, nullptr},
    {383, G_MOTION, AXES, nullptr},
    {384, G_MOTION, AXES, nullptr},
    {385, G_MOTION, AXES, nullptr},
    {400, G_CUTTER_COMP, 0, nullptr},
    {410, G_CUTTER_COMP, L('D'), nullptr},
    {411, G_CUTTER_COMP, 0, "dynamic cutter compensation is not supported; use G41 with D"},
    {420, G_CUTTER_COMP, L('D'), nullptr},
    {421, G_CUTTER_COMP, 0, "dynamic cutter compensation is not supported; use G42 with D"},
    {430, G_TOOL_LENGTH, L('H'), nullptr},
    {431, G_TOOL_LENGTH, 0, "dynamic tool length offsets are not supported; use G43 with H"},
    {440, G_TOOL_LENGTH, L('H'), nullptr},
    {490, G_TOOL_LENGTH, 0, nullptr},
    {500, G_SCALE, 0, nullptr},
    {510, G_SCALE, AXES | L('I') | L('J') | L('K') | L('P'), nullptr},
    {520, G_NON_MODAL, AXES, nullptr},
    {530, G_MACHINE, 0, nullptr},
    {540, G_FIXTURE, 0, nullptr},
    {541, G_FIXTURE, L('P'), nullptr},
    {550, G_FIXTURE, 0, nullptr},
    {560, G_FIXTURE, 0, nullptr},
    {570, G_FIXTURE, 0, nullptr},
    {580, G_FIXTURE, 0, nullptr},
    {590, G_FIXTURE, 0, nullptr},
    {591, G_FIXTURE, 0, nullptr},
    {592, G_FIXTURE, 0, nullptr},
    {593, G_FIXTURE, 0, nullptr},
    {610, G_PATH_MODE, 0, "exact-stop path mode is not supported; motion always runs in continuous mode (G64)"},
    {611, G_PATH_MODE, 0, "exact-path mode is not supported; motion always runs in continuous mode (G64)"},
    {640, G_PATH_MODE, L('P') | L('Q'), nullptr},
    {730, G_MOTION, CYCLE | L('Q'), nullptr},
    {760, G_MOTION, L('X') | L('Z') | L('P') | L('K') | L('J') | L('I') | L('Q') | L('H') | L('E'), nullptr},
    {800, G_MOTION, 0, nullptr},
    {810, G_MOTION, CYCLE, nullptr},
    {820, G_MOTION, CYCLE | L('P'), nullptr},
    {830, G_MOTION, CYCLE | L('Q'), nullptr},
    {840, G_MOTION, CYCLE | L('P'), nullptr},
    {850, G_MOTION, CYCLE, nullptr},
    {860, G_MOTION, 0, "boring with a spindle stop at the bottom is not supported; use G85 or G89"},
    {870, G_MOTION, 0, "back boring needs spindle orientation, which is not supported"},
    {880, G_MOTION, 0, "boring with a manual retract is not supported; use G89 and an M0"},
    {890, G_MOTION, CYCLE | L('P'), nullptr},
    {900, G_DISTANCE, 0, nullptr},
    {901, G_ARC_DISTANCE, 0, nullptr},
    {910, G_DISTANCE, 0, nullptr},
    {911, G_ARC_DISTANCE, 0, nullptr},
    {920, G_NON_MODAL, AXES, nullptr},
    {921, G_NON_MODAL, 0, nullptr},
    {922, G_NON_MODAL, 0, nullptr},
    {923, G_NON_MODAL, 0, "restoring saved axis offsets is not supported; give the offsets again with G92"},
    {930, G_FEED_MODE, 0, nullptr},
    {940, G_FEED_MODE, 0, nullptr},
    {950, G_FEED_MODE, 0, nullptr},
    {960, G_SPINDLE_MODE, 0, "constant surface speed is not supported; give the spindle speed in rpm (G97)"},
    {970, G_SPINDLE_MODE, 0, nullptr},
    {980, G_RETURN_MODE, 0, nullptr},
    {990, G_RETURN_MODE, 0, nullptr},
};

// Sorted by number. User M-codes of the configuration are not listed here.
constexpr MCode M_CODES[] = {
    {0, M_STOP, 0},
    {1, M_STOP, 0},
    {2, M_STOP, 0},
    {3, M_SPINDLE, 0},
    {4, M_SPINDLE, 0},
    {5, M_SPINDLE, 0},
    {6, M_TOOL_CHANGE, 0},
    {7, M_COOLANT, 0},
    {8, M_COOLANT, 0},
    {9, M_COOLANT, 0},
    {30, M_STOP, 0},
    {48, M_OVERRIDE, 0},
    {49, M_OVERRIDE, 0},
    {98, M_STOP, Letter('P') | Letter('L')},
    {99, M_STOP, 0},
    {100, M_INPUT_WAIT, Letter('P')},
    {101, M_INPUT_WAIT, Letter('P')},
};
} // namespace

std::string GName(int tenths)
{
    std::string name = "G" + std::to_string(tenths / 10);
    if (tenths % 10)
        name += "." + std::to_string(tenths % 10);
    return name;
}

const GCode* FindG(int tenths)
{
    auto it = std::lower_bound(std::begin(G_CODES), std::end(G_CODES), tenths,
                               [](const GCode& code, int value) { return code.iTenths < value; });
    return it != std::end(G_CODES) && it->iTenths == tenths ? it : nullptr;
}

const MCode* FindM(int number)
{
    auto it = std::lower_bound(std::begin(M_CODES), std::end(M_CODES), number,
                               [](const MCode& code, int value) { return code.iNumber < value; });
    return it != std::end(M_CODES) && it->iNumber == number ? it : nullptr;
}
} // namespace GcodeCodes
