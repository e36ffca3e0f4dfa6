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

constexpr uint32_t Letter(char c) { return 1u << (c - 'A'); }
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
