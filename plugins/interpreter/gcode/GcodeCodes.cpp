/*
 * Looks up G- and M-codes in two constant tables and writes a G-code's name for display. G-codes
 * go through an index array filled at compile time, so a lookup is one array read; M-codes are
 * found by binary search. Both ways depend on the tables staying sorted, and both hand out
 * pointers into the tables, which live as long as the program and are not the caller's to free.
 */
#include "GcodeCodes.h"

#include <algorithm>
#include <iterator>

namespace GcodeCodes
{
namespace
{
constexpr uint32_t L(char c)
{
    return Letter(c);
}

// One mask serves both arc forms, centre offsets and radius; it does not say which of them may
// stand together on a line.
constexpr uint32_t ARC = AXES | L('I') | L('J') | L('K') | L('R') | L('P');
// The words the drilling cycles share; the entries below add P or Q where a cycle takes them.
constexpr uint32_t CYCLE = AXES | L('R') | L('L');

// Sorted by code.
constexpr GCode G_CODES[] = {
    {G_0, G_MOTION, AXES, nullptr},
    {G_1, G_MOTION, AXES, nullptr},
    {G_2, G_MOTION, ARC, nullptr},
    {G_3, G_MOTION, ARC, nullptr},
    {G_4, G_DWELL, L('P'), nullptr},
    {G_7, G_LATHE_MODE, 0, nullptr},
    {G_8, G_LATHE_MODE, 0, nullptr},
    {G_10, G_NON_MODAL, AXES | L('L') | L('P') | L('R'), nullptr},
    {G_17, G_PLANE, 0, nullptr},
    {G_18, G_PLANE, 0, nullptr},
    {G_19, G_PLANE, 0, nullptr},
    {G_20, G_UNITS, 0, nullptr},
    {G_21, G_UNITS, 0, nullptr},
    {G_27, G_NON_MODAL, 0, nullptr},
    {G_28, G_NON_MODAL, AXES, nullptr},
    {G_28_1, G_NON_MODAL, 0, nullptr},
    {G_30, G_NON_MODAL, AXES | L('P'), nullptr},
    {G_30_1, G_NON_MODAL, 0, nullptr},
    {G_31, G_MOTION, AXES, nullptr},
    {G_33, G_MOTION, AXES | L('K'), nullptr},
    {G_38_2, G_MOTION, AXES, nullptr},
    {G_38_3, G_MOTION, AXES, nullptr},
    {G_38_4, G_MOTION, AXES, nullptr},
    {G_38_5, G_MOTION, AXES, nullptr},
    {G_40, G_CUTTER_COMP, 0, nullptr},
    {G_41, G_CUTTER_COMP, L('D'), nullptr},
    {G_41_1, G_CUTTER_COMP, 0, "dynamic cutter compensation is not supported; use G41 with D"},
    {G_42, G_CUTTER_COMP, L('D'), nullptr},
    {G_42_1, G_CUTTER_COMP, 0, "dynamic cutter compensation is not supported; use G42 with D"},
    {G_43, G_TOOL_LENGTH, L('H'), nullptr},
    {G_43_1, G_TOOL_LENGTH, 0, "dynamic tool length offsets are not supported; use G43 with H"},
    {G_44, G_TOOL_LENGTH, L('H'), nullptr},
    {G_49, G_TOOL_LENGTH, 0, nullptr},
    {G_50, G_SCALE, 0, nullptr},
    {G_51, G_SCALE, AXES | L('I') | L('J') | L('K') | L('P'), nullptr},
    {G_52, G_NON_MODAL, AXES, nullptr},
    {G_53, G_MACHINE, 0, nullptr},
    {G_54, G_FIXTURE, 0, nullptr},
    {G_54_1, G_FIXTURE, L('P'), nullptr},
    {G_55, G_FIXTURE, 0, nullptr},
    {G_56, G_FIXTURE, 0, nullptr},
    {G_57, G_FIXTURE, 0, nullptr},
    {G_58, G_FIXTURE, 0, nullptr},
    {G_59, G_FIXTURE, 0, nullptr},
    {G_59_1, G_FIXTURE, 0, nullptr},
    {G_59_2, G_FIXTURE, 0, nullptr},
    {G_59_3, G_FIXTURE, 0, nullptr},
    {G_61, G_PATH_MODE, 0,
     "exact-stop path mode is not supported; motion always runs in continuous mode (G64)"},
    {G_61_1, G_PATH_MODE, 0, "exact-path mode is not supported; motion always runs in continuous mode (G64)"},
    {G_64, G_PATH_MODE, L('P') | L('Q'), nullptr},
    {G_73, G_MOTION, CYCLE | L('Q'), nullptr},
    {G_76, G_MOTION, L('X') | L('Z') | L('P') | L('K') | L('J') | L('I') | L('Q') | L('H') | L('E'), nullptr},
    {G_80, G_MOTION, 0, nullptr},
    {G_81, G_MOTION, CYCLE, nullptr},
    {G_82, G_MOTION, CYCLE | L('P'), nullptr},
    {G_83, G_MOTION, CYCLE | L('Q'), nullptr},
    {G_84, G_MOTION, CYCLE | L('P'), nullptr},
    {G_85, G_MOTION, CYCLE, nullptr},
    {G_86, G_MOTION, 0, "boring with a spindle stop at the bottom is not supported; use G85 or G89"},
    {G_87, G_MOTION, 0, "back boring needs spindle orientation, which is not supported"},
    {G_88, G_MOTION, 0, "boring with a manual retract is not supported; use G89 and an M0"},
    {G_89, G_MOTION, CYCLE | L('P'), nullptr},
    {G_90, G_DISTANCE, 0, nullptr},
    {G_90_1, G_ARC_DISTANCE, 0, nullptr},
    {G_91, G_DISTANCE, 0, nullptr},
    {G_91_1, G_ARC_DISTANCE, 0, nullptr},
    {G_92, G_NON_MODAL, AXES, nullptr},
    {G_92_1, G_NON_MODAL, 0, nullptr},
    {G_92_2, G_NON_MODAL, 0, nullptr},
    {G_92_3, G_NON_MODAL, 0,
     "restoring saved axis offsets is not supported; give the offsets again with G92"},
    {G_93, G_FEED_MODE, 0, nullptr},
    {G_94, G_FEED_MODE, 0, nullptr},
    {G_95, G_FEED_MODE, 0, nullptr},
    {G_96, G_SPINDLE_MODE, 0, "constant surface speed is not supported; give the spindle speed in rpm (G97)"},
    {G_97, G_SPINDLE_MODE, 0, nullptr},
    {G_98, G_RETURN_MODE, 0, nullptr},
    {G_99, G_RETURN_MODE, 0, nullptr},
};

// Sorted by number. User M-codes of the configuration are not listed here.
constexpr MCode M_CODES[] = {
    {M_0, M_STOP, 0},
    {M_1, M_STOP, 0},
    {M_2, M_STOP, 0},
    {M_3, M_SPINDLE, 0},
    {M_4, M_SPINDLE, 0},
    {M_5, M_SPINDLE, 0},
    {M_6, M_TOOL_CHANGE, 0},
    {M_7, M_COOLANT, 0},
    {M_8, M_COOLANT, 0},
    {M_9, M_COOLANT, 0},
    {M_30, M_STOP, 0},
    {M_48, M_OVERRIDE, 0},
    {M_49, M_OVERRIDE, 0},
    {M_98, M_STOP, Letter('P') | Letter('L')},
    {M_99, M_STOP, 0},
    {M_100, M_INPUT_WAIT, Letter('P')},
    {M_101, M_INPUT_WAIT, Letter('P')},
};
} // namespace

// The tenths digit is written only when it is not zero: 382 gives "G38.2", 540 gives "G54".
std::string GName(int tenths)
{
    std::string name = "G" + std::to_string(tenths / 10);
    if (tenths % 10)
        name += "." + std::to_string(tenths % 10);
    return name;
}

namespace
{
// Every line looks its G-codes up: by a table indexed by the code in tenths
// (the entry in G_CODES, -1 for none) instead of a search.
constexpr int G_LIMIT = std::end(G_CODES)[-1].iTenths + 1;
// G_LIMIT comes from the last table entry, so G99 (990) makes 991 slots. A larger code placed
// earlier in the table would index past the array, which the compiler rejects because G_INDEX is
// built in a constant expression.
struct GIndex
{
    int16_t ai[G_LIMIT];
    constexpr GIndex() : ai()
    {
        // -1 has to mark the empty slots because 0 is a real position, that of G0.
        for (int i = 0; i < G_LIMIT; ++i)
            ai[i] = -1;
        // The slot holds the position in G_CODES, not the code itself. If a code were listed
        // twice, the later entry would win.
        for (int k = 0; k < static_cast<int>(std::size(G_CODES)); ++k)
            ai[G_CODES[k].iTenths] = static_cast<int16_t>(k);
    }
};
constexpr GIndex G_INDEX;
} // namespace

// A refused code is still found: G86 gives an entry whose szRefusal is set, so callers have to
// look at that field before using the code. Null means the code is not in the table.
const GCode* FindG(int tenths)
{
    // The range tests must come first, since they guard the array read. 386 lies within the range
    // but its slot is -1, so it gives null; 991 already fails the limit.
    if (tenths < 0 || tenths >= G_LIMIT || G_INDEX.ai[tenths] < 0)
        return nullptr;
    return &G_CODES[G_INDEX.ai[tenths]];
}

// User M-codes of the configuration give null here too, so null alone does not make a number
// invalid.
const MCode* FindM(int number)
{
    // lower_bound stops at the first entry not below the number, which need not be a match: 10
    // stops at M30 and is turned down by the comparison below, while 102 runs to the end, which
    // must not be dereferenced.
    auto it = std::lower_bound(std::begin(M_CODES), std::end(M_CODES), number,
                               [](const MCode& code, int value) { return code.iNumber < value; });
    return it != std::end(M_CODES) && it->iNumber == number ? it : nullptr;
}
} // namespace GcodeCodes
