/*
 * Builds a random G-code text from a seed together with the motions that running it should give.
 * The constructor does all the work: a fixed start, two subroutines, then a random run of items.
 * The writers share m_adPos, the position the program should have reached, and Expect copies it,
 * so for a single move it must be updated first. Emit returns the number of the line it wrote,
 * which ties an expectation to its text. After a move whose end is not tracked, m_bPosKnown is
 * false and the next item begins with a rapid to a known point.
 */
#include "RandomProgram.h"

#include <cmath>
#include <cstdio>

namespace
{
// Unit vectors of the four quarter-turn angles.
constexpr double COS_QUARTER[4] = {1, 0, -1, 0};
constexpr double SIN_QUARTER[4] = {0, 1, 0, -1};
constexpr double GRID = 0.5;
constexpr int ITEMS_MIN = 60;
constexpr int ITEMS_MAX = 220;
constexpr double SAFE_Z = 5.0;
} // namespace

FRandomProgram::FRandomProgram(std::uint32_t seed) : m_uState(seed * 0x9E3779B97F4A7C15ull + 1)
{
    Emit("G21 G90 G17 F200");
    m_adPos = {0, 0, SAFE_Z, 0};
    m_bPosKnown = true;
    Expect(Emit("G0 X0 Y0 Z5"), FExpectedMotion::RAPID);
    // Must come before the items, which call these subroutines and read the body lines and line
    // numbers recorded here.
    WriteSubroutines();
    const int items = PickInt(ITEMS_MIN, ITEMS_MAX);
    for (int item = 0; item < items; ++item)
        WriteItem();
    // Without M2 the program ends with its last line ("program done").
    if (PickInt(0, 4) > 0)
        Emit("M2");
}

// Numbers count from 1, and one call must add exactly one line: a newline inside the text would
// shift the numbers of all later expectations.
int FRandomProgram::Emit(const std::string& line)
{
    m_strText += line + "\n";
    return ++m_iLineCount;
}

// One decimal prints multiples of 0.5 without loss. Negative zero equals 0.0 and is replaced, so
// it does not print as "-0.0".
std::string FRandomProgram::Coord(double value) const
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value == 0.0 ? 0.0 : value);
    return text;
}

std::string FRandomProgram::Signed(double value) const
{
    return (value < 0 ? "-" : "+") + Coord(std::fabs(value));
}

// Both ends can be drawn: Pick(-2, 2) spans 8 grid steps, so PickInt(0, 8) gives -2, -1.5 and so
// on up to 2.
double FRandomProgram::Pick(double low, double high)
{
    return low + GRID * PickInt(0, static_cast<int>((high - low) / GRID));
}

// Both bounds are inclusive, and high must not be below low. Each draw advances m_uState, so
// adding or removing one changes whatever the seed generates after it.
int FRandomProgram::PickInt(int low, int high)
{
    // splitmix64: the same numbers for a seed on every platform.
    std::uint64_t z = (m_uState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return low + static_cast<int>(z % static_cast<std::uint64_t>(high - low + 1));
}

void FRandomProgram::Expect(int line, FExpectedMotion::Kind kind)
{
    m_vExpected.push_back({line, kind, m_adPos});
}

void FRandomProgram::WriteSubroutines()
{
    // O<edge> [x] [y]: a few moves relative to the arguments.
    Emit("O<edge> sub");
    const int count = PickInt(2, 4);
    for (int index = 0; index < count; ++index)
    {
        // The braces fix the order of the draws, left to right. The last body line is the rapid: a
        // count of 3 gives G1, G1, G0.
        FBodyLine body{Pick(-2, 2), Pick(-2, 2), Pick(-1, 2), index + 1 < count};
        m_vSubBody.push_back(body);
        m_viSubLines.push_back(Emit(std::string(body.m_bFeed ? "G1" : "G0") + " X[#1" + Signed(body.m_dX) +
                                    "] Y[#2" + Signed(body.m_dY) + "] Z" + Coord(body.m_dZ)));
    }
    Emit("O<edge> endsub");
    // O<pair> [c]: a move of its own, then two nested calls.
    Emit("O<pair> sub");
    m_iNestedRapidLine = Emit("G0 X[#1] Y[#1] Z3");
    Emit("O<edge> call [#1+1] [#1]");
    Emit("O<edge> call [#1+2] [#1+1]");
    Emit("O<pair> endsub");
}

// Replays the recorded body for one call. The expected line numbers are those inside the
// subroutine, not the call's, so they recur with each call.
void FRandomProgram::ExpectCall(double x, double y)
{
    for (std::size_t index = 0; index < m_vSubBody.size(); ++index)
    {
        const FBodyLine& body = m_vSubBody[index];
        m_adPos[0] = x + body.m_dX;
        m_adPos[1] = y + body.m_dY;
        m_adPos[2] = body.m_dZ;
        Expect(m_viSubLines[index], body.m_bFeed ? FExpectedMotion::FEED : FExpectedMotion::RAPID);
    }
    m_bPosKnown = true;
}

void FRandomProgram::WriteItem()
{
    if (!m_bPosKnown)
        Reposition();
    // The number of cases sets the weight: of 14 equally likely draws, 3 give a feed run, 2 a
    // rapid, 2 an arc and 1 each of the others.
    switch (PickInt(0, 13))
    {
    case 0:
    case 1:
        WriteRapid();
        break;
    case 2:
    case 3:
    case 4:
        WriteFeedRun();
        break;
    case 5:
    case 6:
        WritePlaneArc();
        break;
    case 7:
        WriteCycle();
        break;
    case 8:
        WriteCall();
        break;
    case 9:
        WriteNestedCall();
        break;
    case 10:
        WriteLoop();
        break;
    case 11:
        WriteRotary();
        break;
    case 12:
        WriteReferenceReturn();
        break;
    default:
        WriteNonMotion();
        break;
    }
}

void FRandomProgram::Reposition()
{
    m_adPos[0] = Pick(-10, 10);
    m_adPos[1] = Pick(-10, 10);
    m_adPos[2] = SAFE_Z;
    m_bPosKnown = true;
    Expect(Emit("G0 X" + Coord(m_adPos[0]) + " Y" + Coord(m_adPos[1]) + " Z" + Coord(m_adPos[2])),
           FExpectedMotion::RAPID);
}

void FRandomProgram::WriteRapid()
{
    m_adPos[0] = Pick(-20, 20);
    m_adPos[1] = Pick(-20, 20);
    m_adPos[2] = Pick(-2, 6);
    Expect(Emit("G0 X" + Coord(m_adPos[0]) + " Y" + Coord(m_adPos[1]) + " Z" + Coord(m_adPos[2])),
           FExpectedMotion::RAPID);
}

void FRandomProgram::WriteFeedRun()
{
    // Short moves, one per line, mostly naming only the axes that change.
    const int count = PickInt(1, 40);
    for (int index = 0; index < count; ++index)
    {
        std::string line = "G1";
        // A bit mask of X, Y and Z that is never 0, so each line names at least one axis; 5 names
        // X and Z.
        const int axes = PickInt(1, 7);
        for (int axis = 0; axis < 3; ++axis)
            if (axes & (1 << axis))
            {
                m_adPos[axis] += Pick(-1.5, 1.5);
                line += std::string(" ") + "XYZ"[axis] + Coord(m_adPos[axis]);
            }
        Expect(Emit(line), FExpectedMotion::FEED);
    }
}

void FRandomProgram::WritePlaneArc()
{
    // The plane's two axes and the words of their centre offsets.
    static const int PLANE_AXES[3][2] = {{0, 1}, {2, 0}, {1, 2}};
    static const char* const PLANE_CODES[3] = {"G17", "G18", "G19"};
    const int plane = PickInt(0, 2);
    const int first = PLANE_AXES[plane][0];
    const int second = PLANE_AXES[plane][1];
    const double radius = Pick(0.5, 4);
    const int from = PickInt(0, 3);
    const int turns = PickInt(1, 4);
    const bool clockwise = PickInt(0, 1) == 1;
    // Adding 4 before the second % keeps the index in 0 to 3: from 1, three quarter turns
    // clockwise give -2, then 2. Four turns give to == from, a full circle.
    const int to = ((clockwise ? from - turns : from + turns) % 4 + 4) % 4;
    // The tool is taken to stand at angle from on the circle. At X0 Y0 with radius 2 and from 0
    // the centre is X-2 Y0, and one turn counterclockwise gives G3 X-2.0 Y2.0 I-2.0 J0.0.
    const double centre[2] = {m_adPos[first] - radius * COS_QUARTER[from],
                              m_adPos[second] - radius * SIN_QUARTER[from]};
    const double offset[2] = {centre[0] - m_adPos[first], centre[1] - m_adPos[second]};
    m_adPos[first] = centre[0] + radius * COS_QUARTER[to];
    m_adPos[second] = centre[1] + radius * SIN_QUARTER[to];
    // Only an arc in the XY plane climbs here: a helix along Z.
    const bool helix = plane == 0 && PickInt(0, 2) == 0;
    if (helix)
        m_adPos[2] += Pick(-2, 2) + GRID;
    if (plane != 0)
        Emit(PLANE_CODES[plane]);
    std::string line = std::string(clockwise ? "G2" : "G3");
    for (int axis = 0; axis < 3; ++axis)
        if (axis == first || axis == second || (helix && axis == 2))
            line += std::string(" ") + "XYZ"[axis] + Coord(m_adPos[axis]);
    for (int axis = 0; axis < 3; ++axis)
        if (axis == first || axis == second)
            line += std::string(" ") + "IJK"[axis] + Coord(offset[axis == first ? 0 : 1]);
    Expect(Emit(line), helix ? FExpectedMotion::EXPANDED : FExpectedMotion::ARC);
    // The plane is modal and XY arcs write no plane word, so G17 has to be restored.
    if (plane != 0)
        Emit("G17");
}

void FRandomProgram::WriteCycle()
{
    // Sometimes the cycle starts below its R level (R1), which it must
    // first rise to.
    if (PickInt(0, 3) == 0)
    {
        m_adPos[2] = 0.5;
        Expect(Emit("G0 Z0.5"), FExpectedMotion::RAPID);
    }
    else if (m_adPos[2] < SAFE_Z)
        Reposition();
    const bool peck = PickInt(0, 1) == 1;
    std::string cycle = std::string(PickInt(0, 1) == 1 ? "G98" : "G99") + (peck ? " G83" : " G81");
    const std::string depth = peck ? " Z-3 R1 Q0.5" : " Z-2 R1";
    const int holes = PickInt(1, 3);
    for (int hole = 0; hole < holes; ++hole)
    {
        // The cycle is modal: later holes give only X and Y, until G80 ends it.
        std::string line = (hole == 0 ? cycle + " " : std::string()) + "X" + Coord(Pick(-10, 10)) + " Y" +
                           Coord(Pick(-10, 10)) + (hole == 0 ? depth : "");
        Expect(Emit(line), FExpectedMotion::EXPANDED);
    }
    Emit("G80");
    m_bPosKnown = false;
}

// G28 or G30 through an intermediate point above the tool: a safe move of
// several lines, the last to the reference point in machine coordinates.
void FRandomProgram::WriteReferenceReturn()
{
    Expect(Emit(std::string(PickInt(0, 1) == 1 ? "G28" : "G30") + " Z" + Coord(SAFE_Z + Pick(0, 5))),
           FExpectedMotion::EXPANDED);
    m_bPosKnown = false;
}

void FRandomProgram::WriteCall()
{
    const double x = Pick(-10, 10);
    const double y = Pick(-10, 10);
    Emit("O<edge> call [" + Coord(x) + "] [" + Coord(y) + "]");
    ExpectCall(x, y);
}

void FRandomProgram::WriteNestedCall()
{
    // With c = 2 the subroutine moves to X2 Y2 Z3, then calls edge with (3, 2) and (4, 3). The
    // sums below must match the call lines in WriteSubroutines.
    const double c = Pick(-8, 8);
    Emit("O<pair> call [" + Coord(c) + "]");
    m_adPos[0] = c;
    m_adPos[1] = c;
    m_adPos[2] = 3;
    Expect(m_iNestedRapidLine, FExpectedMotion::RAPID);
    ExpectCall(c + 1, c);
    ExpectCall(c + 2, c + 1);
}

void FRandomProgram::WriteLoop()
{
    const int label = m_iLoopLabel++;
    const int repeats = PickInt(1, 4);
    Emit("O" + std::to_string(label) + " repeat [" + std::to_string(repeats) + "]");
    std::vector<std::pair<int, std::array<double, 4>>> body;
    const int count = PickInt(2, 3);
    for (int index = 0; index < count; ++index)
    {
        // X, Y and Z are all named, so each pass ends at the same points; A is carried over
        // unchanged.
        std::array<double, 4> end = {Pick(-10, 10), Pick(-10, 10), Pick(-1, 3), m_adPos[3]};
        body.emplace_back(Emit("G1 X" + Coord(end[0]) + " Y" + Coord(end[1]) + " Z" + Coord(end[2])), end);
    }
    Emit("O" + std::to_string(label) + " endrepeat");
    for (int repeat = 0; repeat < repeats; ++repeat)
        for (const auto& [line, end] : body)
        {
            m_adPos = end;
            Expect(line, FExpectedMotion::FEED);
        }
}

void FRandomProgram::WriteRotary()
{
    // X and A together: a four-axis line that gives all four would be split.
    m_adPos[0] = Pick(-10, 10);
    m_adPos[3] += 15.0 * PickInt(-6, 6);
    Expect(Emit("G1 X" + Coord(m_adPos[0]) + " A" + Coord(m_adPos[3])), FExpectedMotion::FEED);
}

// Adds no expectation, but even the empty entry writes a line and so counts in the numbering.
void FRandomProgram::WriteNonMotion()
{
    static const char* const LINES[] = {"M3 S1200", "M5",      "M8",          "M9", "F150",
                                        "F300",     "G4 P0.2", "(a comment)", "",   "S800"};
    Emit(LINES[PickInt(0, static_cast<int>(std::size(LINES)) - 1)]);
}
