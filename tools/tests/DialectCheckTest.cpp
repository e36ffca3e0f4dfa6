// G-code as RS274/NGC programs write it, through the built tarvex check: each
// row a small program on an example machine (changed where the row says) and
// the output it must give, worked by hand from RS274/NGC.
#include "CheckCommandFixture.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/TestFile.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One key of one section of the setup, changed before the check.
struct FSetupChange
{
    std::string m_strSection;
    std::string m_strKey;
    std::string m_strValue;
};

struct DialectCase
{
    const char* name;
    const char* machine;
    std::vector<FSetupChange> setup;
    const char* program;
    int exitCode;
    // Whole lines of the standard output, in this order (others may lie
    // between them).
    std::vector<std::string> outLines;
    // The standard error with "PART" for the program's path.
    const char* err;
};

// The example setup's text (CR LF lines) with the keys changed; each key
// must exist.
std::string ChangedSetup(const std::string& text, const std::vector<FSetupChange>& changes)
{
    std::string changed = text;
    for (const FSetupChange& change : changes)
    {
        const size_t section = changed.find("\n[" + change.m_strSection + "]\r\n");
        const size_t key = changed.find("\n" + change.m_strKey + "=", section + 1);
        const size_t next = changed.find("\n[", section + 1);
        EXPECT_TRUE(section != std::string::npos && key != std::string::npos && key < next)
            << change.m_strSection << " " << change.m_strKey;
        if (section == std::string::npos || key == std::string::npos || key > next)
            continue;
        const size_t value = key + change.m_strKey.size() + 2;
        changed.replace(value, changed.find('\r', value) - value, change.m_strValue);
    }
    return changed;
}
} // namespace

class DialectChecks : public CheckCommand, public ::testing::WithParamInterface<DialectCase>
{
};

TEST_P(DialectChecks, GiveTheReferenceOutput)
{
    const DialectCase& row = GetParam();
    const std::string examples = std::string(TARVEX_EXAMPLES) + "/machines/" + row.machine;
    const std::string setup =
        Write("machine.setup", ChangedSetup(TestFile::Read(examples + ".setup"), row.setup));
    Write("machine.tools", TestFile::Read(examples + ".tools"));
    FCheckResult result = Check(row.program, {"--setup", setup, "--dump"});
    EXPECT_EQ(row.exitCode, result.m_iExit) << result.m_strErr;
    const std::string out = "\n" + result.m_strOut;
    size_t at = 0;
    for (std::string line : row.outLines)
    {
        if (line.rfind("PART", 0) == 0)
            line.replace(0, 4, Part());
        const size_t found = out.find("\n" + line + "\n", at);
        EXPECT_NE(std::string::npos, found) << "missing, or out of order: " << line << "\n"
                                            << result.m_strOut;
        if (found != std::string::npos)
            at = found + line.size() + 1;
    }
    std::string err = row.err;
    for (auto part = err.find("PART"); part != std::string::npos; part = err.find("PART"))
        err.replace(part, 4, Part());
    EXPECT_EQ(err, result.m_strErr);
}

// G54 (fixture0) at X1 Y2: the tool, at machine zero, starts at X-1 Y-2.
const std::vector<FSetupChange> G54_AT_X1_Y2 = {{"fixture0", "m_offGeom.0", "1"},
                                                {"fixture0", "m_offGeom.1", "2"}};

INSTANTIATE_TEST_SUITE_P(StartingFixture, DialectChecks,
                         ::testing::Values(DialectCase{"ProgramWithoutG54RunsInG54",
                                                       "mill-inch",
                                                       G54_AT_X1_Y2,
                                                       "G20 G90\nG0 X1 Y1\nG1 X2 F10\nM30\n",
                                                       0,
                                                       {"N2 rapid X-1 Y-2 Z0 A0 -> X1 Y1 Z0 A0",
                                                        "N3 feed X1 Y1 Z0 A0 -> X2 Y1 Z0 A0 F10",
                                                        "bounds X: -1 .. 2 in", "bounds Y: -2 .. 1 in"},
                                                       ""},
                                           // Machine X0 Y0 (the G53 move's end, in machine coordinates) reads
                                           // X-1 Y-2 in G54.
                                           DialectCase{"MachineZeroReadsInG54",
                                                       "mill-inch",
                                                       G54_AT_X1_Y2,
                                                       "G20 G90\nG0 X1 Y1\nG53 G0 X0 Y0\nG0 X1\nM30\n",
                                                       0,
                                                       {"N3 rapid-machine X1 Y1 Z0 A0 -> X0 Y0 Z0 A0",
                                                        "N4 rapid X-1 Y-2 Z0 A0 -> X1 Y-2 Z0 A0"},
                                                       ""},
                                           // An explicit G55 (fixture1 zero) leaves G54's offset behind.
                                           DialectCase{"AnotherFixtureReplacesG54",
                                                       "mill-inch",
                                                       G54_AT_X1_Y2,
                                                       "G20 G90\nG55\nG0 X1 Y1\nM30\n",
                                                       0,
                                                       {"N3 rapid X0 Y0 Z0 A0 -> X1 Y1 Z0 A0"},
                                                       ""}),
                         CaseName());

// Whole-degree angles with exact values: the loop runs four times (X0 to X3),
// not five, and SIN[30]*4 is exactly 2.
INSTANTIATE_TEST_SUITE_P(ExactAngles, DialectChecks,
                         ::testing::Values(DialectCase{"LoopBoundedByACosine",
                                                       "mill-inch",
                                                       {},
                                                       "G20 G90\n#1 = 0\no100 while [#1 LT [COS[60] * 8]]\n"
                                                       "G0 X#1\n#1 = [#1 + 1]\no100 endwhile\nG0 Y1\n"
                                                       "G0 Y[SIN[30] * 4]\nM30\n",
                                                       0,
                                                       {"N4 rapid X2 Y0 Z0 A0 -> X3 Y0 Z0 A0",
                                                        "N7 rapid X3 Y0 Z0 A0 -> X3 Y1 Z0 A0",
                                                        "N8 rapid X3 Y1 Z0 A0 -> X3 Y2 Z0 A0"},
                                                       ""}),
                         CaseName());

// Each full circle starts and ends at X1 Y1 Z0; the centre is the start plus
// the centre words of the plane (G17 I J, G18 I K, G19 J K).
INSTANTIATE_TEST_SUITE_P(
    ArcsWithoutAxisWords, DialectChecks,
    ::testing::Values(
        DialectCase{
            "AreFullCircles",
            "mill-inch",
            {},
            "G20 G90\nF10\nG0 X1 Y1\nG2 I0.5 J0.5\nJ-0.5\nG18 G3 I0.5 K0.5\nG19 G2 J0.5 K-0.25\nM30\n",
            0,
            {"N4 arc-cw X1 Y1 Z0 A0 -> X1 Y1 Z0 A0 centre X1.5 Y1.5 Z0 plane XY F10",
             "N5 arc-cw X1 Y1 Z0 A0 -> X1 Y1 Z0 A0 centre X1 Y0.5 Z0 plane XY F10",
             "N6 arc-ccw X1 Y1 Z0 A0 -> X1 Y1 Z0 A0 centre X1.5 Y1 Z0.5 plane XZ F10",
             "N7 arc-cw X1 Y1 Z0 A0 -> X1 Y1 Z0 A0 centre X1 Y1.5 Z-0.25 plane YZ F10"},
            ""},
        // Relative positioning changes nothing: no axis word, no move.
        DialectCase{"AreFullCirclesInRelativePositioning",
                    "mill-inch",
                    {},
                    "G20 G91\nF10\nG0 X1 Y1\nG3 I-1\nM30\n",
                    0,
                    {"N4 arc-ccw X1 Y1 Z0 A0 -> X1 Y1 Z0 A0 centre X0 Y1 Z0 plane XY F10"},
                    ""},
        DialectCase{
            "InTheRadiusFormAreRefused",
            "mill-inch",
            {},
            "G20 G90\nF10\nG2 R1\nM30\n",
            1,
            {"errors: 1, warnings: 0"},
            "PART:3: The specified radius is invalid [R1: a full circle cannot be given by its radius; "
            "give its centre with I, J, K]\n"}),
    CaseName());

// The sample programs' form: the return carries the number of the block it
// is written in. The call with 6 returns after X1, the call with 3 goes on to
// X2; the while loop's return leaves after its first Y move.
INSTANTIATE_TEST_SUITE_P(
    ReturnsInsideBlocks, DialectChecks,
    ::testing::Values(
        DialectCase{"LeaveTheirSubroutine",
                    "mill-inch",
                    {},
                    "G20 G90\n"
                    "o1000 sub\n"
                    "  o1010 if [#1 GT 5]\n"
                    "    G0 X1\n"
                    "    o1010 return\n"
                    "  o1010 endif\n"
                    "  G0 X2\n"
                    "o1000 endsub\n"
                    "o2000 sub\n"
                    "  o2010 while [1]\n"
                    "    G0 Y#1\n"
                    "    o2010 return\n"
                    "  o2010 endwhile\n"
                    "o2000 endsub\n"
                    "o1000 call [6]\n"
                    "o1000 call [3]\n"
                    "o2000 call [4]\n"
                    "G0 X0 Y0\n"
                    "M30\n",
                    0,
                    {"N4 rapid X0 Y0 Z0 A0 -> X1 Y0 Z0 A0", "N7 rapid X1 Y0 Z0 A0 -> X2 Y0 Z0 A0",
                     "N11 rapid X2 Y0 Z0 A0 -> X2 Y4 Z0 A0", "N18 rapid X2 Y4 Z0 A0 -> X0 Y0 Z0 A0",
                     "motions: 4 (rapid 4, feed 0, arc 0, seek 0)"},
                    ""},
        DialectCase{"OutsideASubroutineIsRefused",
                    "mill-inch",
                    {},
                    "G20 G90\no100 return\nM30\n",
                    1,
                    {"errors: 1, warnings: 0"},
                    "PART:2: Program parse error [O100 return: not inside a subroutine]\n"}),
    CaseName());

// Messages come at their lines, in order with the moves, with or without the
// dump.
INSTANTIATE_TEST_SUITE_P(
    Messages, DialectChecks,
    ::testing::Values(DialectCase{
        "ComeInOrderWithTheMoves",
        "mill-inch",
        {},
        "G20 G90\n"
        "F10\n"
        "o<hole> sub\n"
        "  G0 X#1\n"
        "  (DEBUG, hole at #1 depth #<_depth>)\n"
        "  G1 Z#<_depth>\n"
        "o<hole> endsub\n"
        "#<_depth> = -0.25\n"
        "o<hole> call [1]\n"
        "o<hole> call [2]\n"
        "(PRINT, done #<_depth> #<nothing>)\n"
        "(MSG, #1 stays)\n"
        "M30\n",
        0,
        {"N4 rapid X0 Y0 Z0 A0 -> X1 Y0 Z0 A0", "PART:5: message: hole at 1.000000 depth -0.250000",
         "N6 feed X1 Y0 Z0 A0 -> X1 Y0 Z-0.25 A0 F10", "N4 rapid X1 Y0 Z-0.25 A0 -> X2 Y0 Z-0.25 A0",
         "PART:5: message: hole at 2.000000 depth -0.250000",
         "N6 feed X2 Y0 Z-0.25 A0 -> X2 Y0 Z-0.25 A0 F10", "PART:11: message: done -0.250000 ######",
         "PART:12: message: #1 stays", "errors: 0, warnings: 0"},
        ""}),
    CaseName());

// Each example machine has an input for probing moves: a touch probe on the
// mills, a tool setter on the lathe.
INSTANTIATE_TEST_SUITE_P(
    Probing, DialectChecks,
    ::testing::Values(DialectCase{"OnTheInchMill",
                                  "mill-inch",
                                  {},
                                  "G20 G90\nF2\nG38.2 Z-1\nM30\n",
                                  0,
                                  {"N3 seek X0 Y0 Z0 A0 -> X0 Y0 Z-1 A0 F2", "errors: 0, warnings: 0"},
                                  ""},
                      DialectCase{"OnTheMetricMill",
                                  "mill-metric-rotary",
                                  {},
                                  "G21 G90\nF50\nG38.2 Z-10\nM30\n",
                                  0,
                                  {"N3 seek X0 Y0 Z0 A0 -> X0 Y0 Z-10 A0 F50", "errors: 0, warnings: 0"},
                                  ""},
                      DialectCase{"OnTheLathe",
                                  "lathe-inch",
                                  {},
                                  "G20 G90\nF2\nG38.2 X-0.5\nM30\n",
                                  0,
                                  {"N3 seek X0 Y0 Z0 A0 -> X-0.5 Y0 Z0 A0 F2", "errors: 0, warnings: 0"},
                                  ""}),
    CaseName());
