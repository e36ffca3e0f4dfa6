#pragma once

#include <cstdint>
#include <string>

// The G- and M-codes of the language as data: the modal group of each, the
// word letters it uses and, for codes the machine cannot perform, why they
// are refused.
namespace GcodeCodes
{
enum GGroup : int8_t
{
    G_NON_MODAL = 0, // G10, G27, G28, G28.1, G30, G30.1, G52, G92, G92.1, G92.2
    G_MOTION,
    G_PLANE,
    G_DISTANCE,
    G_ARC_DISTANCE,
    G_FEED_MODE,
    G_UNITS,
    G_CUTTER_COMP,
    G_TOOL_LENGTH,
    G_RETURN_MODE,
    G_SCALE,
    G_FIXTURE,
    G_PATH_MODE,
    G_SPINDLE_MODE,
    G_LATHE_MODE,
    G_DWELL,   // G4
    G_MACHINE, // G53
    G_GROUP_COUNT
};

enum MGroup : int8_t
{
    M_STOP = 0, // M0, M1, M2, M30, M98, M99
    M_TOOL_CHANGE,
    M_SPINDLE,
    M_COOLANT,
    M_OVERRIDE,
    M_INPUT_WAIT,
    M_GROUP_COUNT
};

// The codes of the language by name: a G-code in tenths (G_38_2 is G38.2,
// 382), an M-code by its number. The code table and the decoder use these
// names, so a code reads as it is written in a program.
enum GCodeValue : int
{
    G_0 = 0,
    G_1 = 10,
    G_2 = 20,
    G_3 = 30,
    G_4 = 40,
    G_7 = 70,
    G_8 = 80,
    G_10 = 100,
    G_17 = 170,
    G_18 = 180,
    G_19 = 190,
    G_20 = 200,
    G_21 = 210,
    G_27 = 270,
    G_28 = 280,
    G_28_1 = 281,
    G_30 = 300,
    G_30_1 = 301,
    G_31 = 310,
    G_33 = 330,
    G_38_2 = 382,
    G_38_3 = 383,
    G_38_4 = 384,
    G_38_5 = 385,
    G_40 = 400,
    G_41 = 410,
    G_41_1 = 411,
    G_42 = 420,
    G_42_1 = 421,
    G_43 = 430,
    G_43_1 = 431,
    G_44 = 440,
    G_49 = 490,
    G_50 = 500,
    G_51 = 510,
    G_52 = 520,
    G_53 = 530,
    G_54 = 540,
    G_54_1 = 541,
    G_55 = 550,
    G_56 = 560,
    G_57 = 570,
    G_58 = 580,
    G_59 = 590,
    G_59_1 = 591,
    G_59_2 = 592,
    G_59_3 = 593,
    G_61 = 610,
    G_61_1 = 611,
    G_64 = 640,
    G_73 = 730,
    G_76 = 760,
    G_80 = 800,
    G_81 = 810,
    G_82 = 820,
    G_83 = 830,
    G_84 = 840,
    G_85 = 850,
    G_86 = 860,
    G_87 = 870,
    G_88 = 880,
    G_89 = 890,
    G_90 = 900,
    G_90_1 = 901,
    G_91 = 910,
    G_91_1 = 911,
    G_92 = 920,
    G_92_1 = 921,
    G_92_2 = 922,
    G_92_3 = 923,
    G_93 = 930,
    G_94 = 940,
    G_95 = 950,
    G_96 = 960,
    G_97 = 970,
    G_98 = 980,
    G_99 = 990,
};

enum MCodeValue : int
{
    M_0 = 0,
    M_1 = 1,
    M_2 = 2,
    M_3 = 3,
    M_4 = 4,
    M_5 = 5,
    M_6 = 6,
    M_7 = 7,
    M_8 = 8,
    M_9 = 9,
    M_30 = 30,
    M_48 = 48,
    M_49 = 49,
    M_98 = 98,
    M_99 = 99,
    M_100 = 100,
    M_101 = 101,
};

constexpr uint32_t Letter(char c)
{
    return 1u << (c - 'A');
}
constexpr uint32_t AXES = Letter('X') | Letter('Y') | Letter('Z') | Letter('A') | Letter('W');

struct GCode
{
    int iTenths;
    GGroup eGroup;
    uint32_t uLetters;     // words the code uses
    const char* szRefusal; // non-null: the code is refused with this cause
};

struct MCode
{
    int iNumber;
    MGroup eGroup;
    uint32_t uLetters;
};

// "G38.2" for 382.
std::string GName(int tenths);

// Null when the code is not part of the language.
const GCode* FindG(int tenths);
const MCode* FindM(int number);
} // namespace GcodeCodes
