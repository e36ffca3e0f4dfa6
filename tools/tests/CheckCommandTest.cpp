// Runs the tarvex program's check command as a user would, on small
// programs written for each case.
#include "CheckCommandFixture.h"
#include "tarvex_test/CaseName.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A program, what the check must print and how it must exit.
struct CheckCase
{
    const char* name;
    const char* program;
    int exitCode;
    // Each must be a whole line of the standard output.
    std::vector<std::string> outLines;
    // The standard error with "PART" for the program's path.
    const char* err;
};

class CheckCases : public CheckCommand, public ::testing::WithParamInterface<CheckCase>
{
};

TEST_P(CheckCases, ReportsTheProgram)
{
    const CheckCase& row = GetParam();
    FCheckResult result = Check(row.program, {"--dump"});
    EXPECT_EQ(row.exitCode, result.m_iExit) << result.m_strErr;
    for (const std::string& line : row.outLines)
        EXPECT_NE(std::string::npos, ("\n" + result.m_strOut).find("\n" + line + "\n"))
            << "missing: " << line << "\n"
            << result.m_strOut;
    std::string err = row.err;
    for (auto at = err.find("PART"); at != std::string::npos; at = err.find("PART"))
        err.replace(at, 4, Part());
    EXPECT_EQ(err, result.m_strErr);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, CheckCases,
    ::testing::Values(
        CheckCase{"PlainDrillToTheInitialLevel",
                  "G20 G90 G0 X0 Y0 Z1\nF10\nG98 G81 X1 Y1 Z-0.5 R0.1\nM30\n",
                  0,
                  {"N3 rapid X0 Y0 Z1 A0 -> X1 Y1 Z1 A0", "N3 rapid X1 Y1 Z1 A0 -> X1 Y1 Z0.1 A0",
                   "N3 feed X1 Y1 Z0.1 A0 -> X1 Y1 Z-0.5 A0 F10", "N3 rapid X1 Y1 Z-0.5 A0 -> X1 Y1 Z1 A0",
                   "lines: 4", "motions: 5 (rapid 4, feed 1, arc 0, seek 0)", "bounds Z: -0.5 .. 1 in",
                   "errors: 0, warnings: 0"},
                  ""},
        // Pecks of 0.25 from R: -0.15, then back down to 0.01 above each
        // depth cut, -0.4, and the bottom; G99 returns to R.
        CheckCase{
            "PeckToTheRetractLevel",
            "G20 G90 G0 X0 Y0 Z1\nF10\nG99 G83 X1 Y0 Z-0.5 R0.1 Q0.25\nM30\n",
            0,
            {"N3 feed X1 Y0 Z0.1 A0 -> X1 Y0 Z-0.15 A0 F10", "N3 rapid X1 Y0 Z-0.15 A0 -> X1 Y0 Z0.1 A0",
             "N3 rapid X1 Y0 Z0.1 A0 -> X1 Y0 Z-0.14 A0", "N3 feed X1 Y0 Z-0.14 A0 -> X1 Y0 Z-0.4 A0 F10",
             "N3 feed X1 Y0 Z-0.39 A0 -> X1 Y0 Z-0.5 A0 F10", "N3 rapid X1 Y0 Z-0.5 A0 -> X1 Y0 Z0.1 A0"},
            ""},
        // The same hole in relative positioning cuts the same path.
        CheckCase{"RelativeDrill",
                  "G20 G90 G0 X0 Y0 Z1\nF10\nG91 G98 G81 X1 Y1 Z-0.6 R-0.9\nM30\n",
                  0,
                  {"N3 rapid X0 Y0 Z1 A0 -> X1 Y1 Z1 A0", "N3 rapid X1 Y1 Z1 A0 -> X1 Y1 Z0.1 A0",
                   "N3 feed X1 Y1 Z0.1 A0 -> X1 Y1 Z-0.5 A0 F10", "N3 rapid X1 Y1 Z-0.5 A0 -> X1 Y1 Z1 A0"},
                  ""},
        CheckCase{
            "HelixEndsAtTheProgrammedEnd",
            "G20 G90 G17 F10\nG1 X1 Y0 Z0\nG3 X-1 Y0 Z-0.5 I-1 J0\nG0 Z1\nM30\n",
            0,
            {"N4 rapid X-1 Y0 Z-0.5 A0 -> X-1 Y0 Z1 A0", "bounds Y: 0 .. 1 in", "errors: 0, warnings: 0"},
            ""},
        // Without M2 or M30 the program ends at its last line.
        CheckCase{"NoProgramEnd",
                  "G20 G90\nG0 X1 Y2\n",
                  0,
                  {"N2 rapid X0 Y0 Z0 A0 -> X1 Y2 Z0 A0", "lines: 2"},
                  ""},
        CheckCase{"ZeroPeckIsRefused",
                  "G20 G90 F10\nG1 X1\nG83 X1 Y1 Z-1 R0.1 Q0\nG0 Z1\nM30\n",
                  1,
                  {"errors: 1, warnings: 0"},
                  "PART:3: The peck depth specified for the canned cycle cannot be zero. [Q0: the peck depth "
                  "is zero]\n"},
        // The load goes on after the long dwell, as a preview does.
        CheckCase{"DwellTooLong",
                  "G20 G90 F10\nG1 X1\nG4 P40000\nG1 X2\nM30\n",
                  1,
                  {"N4 feed X1 Y0 Z0 A0 -> X2 Y0 Z0 A0 F10", "motions: 2 (rapid 0, feed 2, arc 0, seek 0)"},
                  "PART:3: The dwell time specified is greater than the maximum allowable dwell time.\n"},
        CheckCase{"UnknownAxisWord",
                  "G20 G90\nG0 X1\nG0 B1\nM30\n",
                  1,
                  {"errors: 1, warnings: 0"},
                  "PART:3: Program parse error [B1: the machine has no such axis]\n"}),
    CaseName());

TEST_F(CheckCommand, AnExpansionErrorInAnIncludedFileNamesThatFile)
{
    const std::string arc = Write("arc.nc", "G0 X0 Y0\nG2 X0 Y0 I1000000000000 J0 Z-1\n");
    FCheckResult result = Check("G20 G90 F10\n#arc.nc\nM30\n");
    EXPECT_EQ(1, result.m_iExit);
    EXPECT_EQ(
        arc + ":2: An error was found in the program [the line would expand into more than 1000000 moves]\n",
        result.m_strErr);
}

TEST_F(CheckCommand, EveryExampleCycleIsExpanded)
{
    FCheckResult result = Run({"check", std::string(TARVEX_EXAMPLES) + "/programs/cycles.ngc", "--dump"});
    EXPECT_EQ(0, result.m_iExit) << result.m_strErr;
    // Each cycle line leaves its moves at its own line number.
    for (const char* line : {"N7 ", "N9 ", "N11 ", "N13 ", "N15 ", "N17 ", "N19 ", "N21 ", "N26 "})
        EXPECT_NE(std::string::npos, result.m_strOut.find(line)) << line;
    EXPECT_EQ("", result.m_strErr);
}

TEST_F(CheckCommand, TheLowStartExampleRisesToRFirst)
{
    FCheckResult result =
        Run({"check", std::string(TARVEX_EXAMPLES) + "/programs/cycles-low-start.ngc", "--dump"});
    EXPECT_EQ(0, result.m_iExit) << result.m_strErr;
    EXPECT_NE(std::string::npos, result.m_strOut.find("N9 rapid X0 Y0 Z0.05 A0 -> X0 Y0 Z0.2 A0\n"))
        << result.m_strOut;
    EXPECT_NE(std::string::npos, result.m_strOut.find("bounds Z: -0.3 .. 1 in\n"));
}

TEST_F(CheckCommand, ALatheThreadIsCutInPasses)
{
    FCheckResult result = Run({"check", std::string(TARVEX_EXAMPLES) + "/programs/thread.ngc", "--setup",
                               std::string(TARVEX_EXAMPLES) + "/machines/lathe-inch.setup", "--dump"});
    EXPECT_EQ(0, result.m_iExit) << result.m_strErr;
    EXPECT_NE(std::string::npos, result.m_strOut.find("thread X0.24 Y0 Z0.094226 A0 -> X0.24 Y0 Z-1 A0 F5\n"))
        << result.m_strOut;
    EXPECT_NE(std::string::npos, result.m_strOut.find("thread X0.2 Y0 Z0.072287 A0 -> X0.2 Y0 Z-1 A0 F5\n"));
    // A lathe has no Y axis to bound.
    EXPECT_EQ(std::string::npos, result.m_strOut.find("bounds Y"));
}

TEST_F(CheckCommand, ThreadingInRelativePositioningIsRefused)
{
    FCheckResult result = Check("G20 G18 G90 G0 X0.35 Z0.1\nG91 G76 X0.2 Z-1 P0.0769 K0.05 J0.01\nM30\n",
                                {"--setup", std::string(TARVEX_EXAMPLES) + "/machines/lathe-inch.setup"});
    EXPECT_EQ(1, result.m_iExit);
    EXPECT_EQ(0u, result.m_strErr.find(Part() + ":2: ")) << result.m_strErr;
}

TEST_F(CheckCommand, WithoutTheInterpreterPlugInNothingIsChecked)
{
    // A copy of the program with no plug-in folders beside it.
    std::filesystem::create_directories(m_folder.Path() / "bin");
    const std::filesystem::path copy = m_folder.Path() / "bin" / "tarvex";
    std::filesystem::copy_file(TARVEX_PROGRAM, copy);
    FCheckResult result = Run({"check", Write("part.ngc", "G0 X1\nM30\n")}, copy.string());
    EXPECT_EQ(2, result.m_iExit);
    EXPECT_NE(std::string::npos,
              result.m_strErr.find("tarvex: The following required file was not found: GCode interpreter"))
        << result.m_strErr;
}

struct RefusalCase
{
    const char* name;
    std::vector<std::string> arguments;
    const char* errStart;
};

class CheckRefusals : public CheckCommand, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(CheckRefusals, ExitWithTwoAndSayWhy)
{
    Write("part.ngc", "G0 X1\nM30\n");
    std::vector<std::string> arguments;
    for (std::string argument : GetParam().arguments)
        arguments.push_back(argument == "PART" ? Part() : argument);
    FCheckResult result = Run(arguments);
    EXPECT_EQ(2, result.m_iExit);
    EXPECT_EQ(0u, result.m_strErr.find(GetParam().errStart)) << result.m_strErr;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CheckRefusals,
    ::testing::Values(
        RefusalCase{"NoProgram", {"check"}, "tarvex: check needs a program"},
        RefusalCase{"MissingProgram",
                    {"check", "/nonexistent/part.ngc"},
                    "tarvex: cannot read the program /nonexistent/part.ngc"},
        RefusalCase{"MissingSetup",
                    {"check", "PART", "--setup", "/nonexistent.setup"},
                    "tarvex: cannot read the machine setup /nonexistent.setup"},
        RefusalCase{"MissingTools",
                    {"check", "PART", "--tools", "/nonexistent.tools"},
                    "tarvex: cannot read the tool table /nonexistent.tools"},
        RefusalCase{"SetupWithoutFile", {"check", "PART", "--setup"}, "tarvex: --setup needs a file"},
        RefusalCase{"UnknownOption", {"check", "PART", "--fast"}, "tarvex: unknown option '--fast'"},
        RefusalCase{"TwoPrograms", {"check", "PART", "PART"}, "tarvex: check takes one program"}),
    CaseName());

// Canned cycles as RS274/NGC runs them, each program with every move it
// must give (worked by hand, and the same as the reference interpreter's).
struct CycleCase
{
    const char* name;
    const char* program;
    std::vector<std::string> moves;
};

class CycleMoves : public CheckCommand, public ::testing::WithParamInterface<CycleCase>
{
};

TEST_P(CycleMoves, AreTheHandWorkedMoves)
{
    FCheckResult result = Check(GetParam().program, {"--dump"});
    EXPECT_EQ(0, result.m_iExit) << result.m_strErr;
    EXPECT_EQ(GetParam().moves, result.Motions());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, CycleMoves,
    ::testing::Values(
        // The start Z0 lies below R0.2: up to R first, then over the hole, and G98 comes back to R.
        CycleCase{"RiseToRFromALowStartUnderG98",
                  "G20 G17 G90 G0 X0 Y0 Z0\nF10\nG98 G81 X1 Y1 Z-0.5 R0.2\nM30\n",
                  {"N1 rapid X0 Y0 Z0 A0 -> X0 Y0 Z0 A0", "N3 rapid X0 Y0 Z0 A0 -> X0 Y0 Z0.2 A0",
                   "N3 rapid X0 Y0 Z0.2 A0 -> X1 Y1 Z0.2 A0", "N3 feed X1 Y1 Z0.2 A0 -> X1 Y1 Z-0.5 A0 F10",
                   "N3 rapid X1 Y1 Z-0.5 A0 -> X1 Y1 Z0.2 A0"}},
        // G85 feeds out to R and stays there under G98 when the start is below R.
        CycleCase{"BoringFromALowStartFeedsOutToR",
                  "G20 G17 G90 G0 X0 Y0 Z0\nF10\nG98 G85 X1 Y1 Z-0.5 R0.2\nM30\n",
                  {"N1 rapid X0 Y0 Z0 A0 -> X0 Y0 Z0 A0", "N3 rapid X0 Y0 Z0 A0 -> X0 Y0 Z0.2 A0",
                   "N3 rapid X0 Y0 Z0.2 A0 -> X1 Y1 Z0.2 A0", "N3 feed X1 Y1 Z0.2 A0 -> X1 Y1 Z-0.5 A0 F10",
                   "N3 feed X1 Y1 Z-0.5 A0 -> X1 Y1 Z0.2 A0 F10"}},
        // In G91 from Z-0.2: R0.4 is Z0.2; both holes drill from there to Z-0.3 and come back to R.
        CycleCase{"RelativeFromALowStart",
                  "G20 G17 G90 G0 X0 Y0 Z-0.2\nF10\nG91 G98 G81 X1 Z-0.5 R0.4\nX1\nG90 G80\nM30\n",
                  {"N1 rapid X0 Y0 Z0 A0 -> X0 Y0 Z-0.2 A0", "N3 rapid X0 Y0 Z-0.2 A0 -> X0 Y0 Z0.2 A0",
                   "N3 rapid X0 Y0 Z0.2 A0 -> X1 Y0 Z0.2 A0", "N3 feed X1 Y0 Z0.2 A0 -> X1 Y0 Z-0.3 A0 F10",
                   "N3 rapid X1 Y0 Z-0.3 A0 -> X1 Y0 Z0.2 A0", "N4 rapid X1 Y0 Z0.2 A0 -> X2 Y0 Z0.2 A0",
                   "N4 rapid X2 Y0 Z0.2 A0 -> X2 Y0 Z0.2 A0", "N4 feed X2 Y0 Z0.2 A0 -> X2 Y0 Z-0.3 A0 F10",
                   "N4 rapid X2 Y0 Z-0.3 A0 -> X2 Y0 Z0.2 A0"}},
        // L2 drills the first hole twice; the next line drills once.
        CycleCase{"RepeatCountOnItsOwnLine",
                  "G20 G17 G90 G0 X0 Y0 Z1\nF10\nG99 G81 X1 Y0 Z-0.5 R0.1 L2\nX2\nM30\n",
                  {"N1 rapid X0 Y0 Z0 A0 -> X0 Y0 Z1 A0", "N3 rapid X0 Y0 Z1 A0 -> X1 Y0 Z1 A0",
                   "N3 rapid X1 Y0 Z1 A0 -> X1 Y0 Z0.1 A0", "N3 feed X1 Y0 Z0.1 A0 -> X1 Y0 Z-0.5 A0 F10",
                   "N3 rapid X1 Y0 Z-0.5 A0 -> X1 Y0 Z0.1 A0", "N3 rapid X1 Y0 Z0.1 A0 -> X1 Y0 Z0.1 A0",
                   "N3 feed X1 Y0 Z0.1 A0 -> X1 Y0 Z-0.5 A0 F10", "N3 rapid X1 Y0 Z-0.5 A0 -> X1 Y0 Z0.1 A0",
                   "N4 rapid X1 Y0 Z0.1 A0 -> X2 Y0 Z0.1 A0", "N4 rapid X2 Y0 Z0.1 A0 -> X2 Y0 Z0.1 A0",
                   "N4 feed X2 Y0 Z0.1 A0 -> X2 Y0 Z-0.5 A0 F10",
                   "N4 rapid X2 Y0 Z-0.5 A0 -> X2 Y0 Z0.1 A0"}},
        // In G91 L2 steps X twice, each back to the initial level Z1; the next line drills once.
        CycleCase{"RelativeRepeatsOnItsOwnLine",
                  "G20 G17 G90 G0 X0 Y0 Z1\nF10\nG91 G98 G81 X1 Z-0.5 R-0.8 L2\nX1\nG90 G80\nM30\n",
                  {"N1 rapid X0 Y0 Z0 A0 -> X0 Y0 Z1 A0", "N3 rapid X0 Y0 Z1 A0 -> X1 Y0 Z1 A0",
                   "N3 rapid X1 Y0 Z1 A0 -> X1 Y0 Z0.2 A0", "N3 feed X1 Y0 Z0.2 A0 -> X1 Y0 Z-0.3 A0 F10",
                   "N3 rapid X1 Y0 Z-0.3 A0 -> X1 Y0 Z1 A0", "N3 rapid X1 Y0 Z1 A0 -> X2 Y0 Z1 A0",
                   "N3 rapid X2 Y0 Z1 A0 -> X2 Y0 Z0.2 A0", "N3 feed X2 Y0 Z0.2 A0 -> X2 Y0 Z-0.3 A0 F10",
                   "N3 rapid X2 Y0 Z-0.3 A0 -> X2 Y0 Z1 A0", "N4 rapid X2 Y0 Z1 A0 -> X3 Y0 Z1 A0",
                   "N4 rapid X3 Y0 Z1 A0 -> X3 Y0 Z0.2 A0", "N4 feed X3 Y0 Z0.2 A0 -> X3 Y0 Z-0.3 A0 F10",
                   "N4 rapid X3 Y0 Z-0.3 A0 -> X3 Y0 Z1 A0"}},
        // From Z1, R-0.8 is Z0.2 and Z-0.5 below it is Z-0.3, on the second line as on the first.
        CycleCase{"RelativeLinesCountFromTheInitialLevel",
                  "G20 G17 G90 G0 X0 Y0 Z1\nF10\nG91 G99 G81 X1 Z-0.5 R-0.8\nX1\nG90 G80\nM30\n",
                  {"N1 rapid X0 Y0 Z0 A0 -> X0 Y0 Z1 A0", "N3 rapid X0 Y0 Z1 A0 -> X1 Y0 Z1 A0",
                   "N3 rapid X1 Y0 Z1 A0 -> X1 Y0 Z0.2 A0", "N3 feed X1 Y0 Z0.2 A0 -> X1 Y0 Z-0.3 A0 F10",
                   "N3 rapid X1 Y0 Z-0.3 A0 -> X1 Y0 Z0.2 A0", "N4 rapid X1 Y0 Z0.2 A0 -> X2 Y0 Z0.2 A0",
                   "N4 rapid X2 Y0 Z0.2 A0 -> X2 Y0 Z0.2 A0", "N4 feed X2 Y0 Z0.2 A0 -> X2 Y0 Z-0.3 A0 F10",
                   "N4 rapid X2 Y0 Z-0.3 A0 -> X2 Y0 Z0.2 A0"}},
        // After G80 the next cycle begins where the tool stands (Z0.1) and G98 returns there.
        CycleCase{
            "G80EndsTheInitialLevel",
            "G20 G17 G90 G0 X0 Y0 Z1\nF10\nG99 G81 X1 Y0 Z-0.5 R0.1\nG80\nG98 G81 X2 Z-0.5 R0.05\nM30\n",
            {"N1 rapid X0 Y0 Z0 A0 -> X0 Y0 Z1 A0", "N3 rapid X0 Y0 Z1 A0 -> X1 Y0 Z1 A0",
             "N3 rapid X1 Y0 Z1 A0 -> X1 Y0 Z0.1 A0", "N3 feed X1 Y0 Z0.1 A0 -> X1 Y0 Z-0.5 A0 F10",
             "N3 rapid X1 Y0 Z-0.5 A0 -> X1 Y0 Z0.1 A0", "N5 rapid X1 Y0 Z0.1 A0 -> X2 Y0 Z0.1 A0",
             "N5 rapid X2 Y0 Z0.1 A0 -> X2 Y0 Z0.05 A0", "N5 feed X2 Y0 Z0.05 A0 -> X2 Y0 Z-0.5 A0 F10",
             "N5 rapid X2 Y0 Z-0.5 A0 -> X2 Y0 Z0.1 A0"}},
        // After a G0 the next G91 cycle counts R from the new level Z0.5.
        CycleCase{"AMoveEndsTheInitialLevel",
                  "G20 G17 G90 G0 X0 Y0 Z1\nF10\nG91 G99 G81 X1 Z-0.5 R-0.8\nG0 Z0.3\nG81 X1 Z-0.5 "
                  "R-0.2\nG90 G80\nM30\n",
                  {"N1 rapid X0 Y0 Z0 A0 -> X0 Y0 Z1 A0", "N3 rapid X0 Y0 Z1 A0 -> X1 Y0 Z1 A0",
                   "N3 rapid X1 Y0 Z1 A0 -> X1 Y0 Z0.2 A0", "N3 feed X1 Y0 Z0.2 A0 -> X1 Y0 Z-0.3 A0 F10",
                   "N3 rapid X1 Y0 Z-0.3 A0 -> X1 Y0 Z0.2 A0", "N4 rapid X1 Y0 Z0.2 A0 -> X1 Y0 Z0.5 A0",
                   "N5 rapid X1 Y0 Z0.5 A0 -> X2 Y0 Z0.5 A0", "N5 rapid X2 Y0 Z0.5 A0 -> X2 Y0 Z0.3 A0",
                   "N5 feed X2 Y0 Z0.3 A0 -> X2 Y0 Z-0.2 A0 F10",
                   "N5 rapid X2 Y0 Z-0.2 A0 -> X2 Y0 Z0.3 A0"}},
        // The cycle began at Z1: G98 on a later line returns there.
        CycleCase{"G98AfterG99ReturnsToTheInitialLevel",
                  "G20 G17 G90 G0 X0 Y0 Z1\nF10\nG99 G81 X1 Y0 Z-0.5 R0.1\nG98 X2\nM30\n",
                  {"N1 rapid X0 Y0 Z0 A0 -> X0 Y0 Z1 A0", "N3 rapid X0 Y0 Z1 A0 -> X1 Y0 Z1 A0",
                   "N3 rapid X1 Y0 Z1 A0 -> X1 Y0 Z0.1 A0", "N3 feed X1 Y0 Z0.1 A0 -> X1 Y0 Z-0.5 A0 F10",
                   "N3 rapid X1 Y0 Z-0.5 A0 -> X1 Y0 Z0.1 A0", "N4 rapid X1 Y0 Z0.1 A0 -> X2 Y0 Z0.1 A0",
                   "N4 rapid X2 Y0 Z0.1 A0 -> X2 Y0 Z0.1 A0", "N4 feed X2 Y0 Z0.1 A0 -> X2 Y0 Z-0.5 A0 F10",
                   "N4 rapid X2 Y0 Z-0.5 A0 -> X2 Y0 Z1 A0"}}),
    CaseName());

// A program on one of the example machines and every move its dump must
// give, worked by hand from RS274/NGC: G10 offsets take effect on the lines
// after them, and a turn of the rotary axis with a linear axis is fed along
// the linear path in the setup's units.
struct DumpCase
{
    const char* szName;
    const char* szMachine;
    const char* szProgram;
    std::vector<std::string> vMoves;
};

class CheckDumps : public CheckCommand, public ::testing::WithParamInterface<DumpCase>
{
};

TEST_P(CheckDumps, GiveTheMovesAndLeaveTheSetup)
{
    const DumpCase& row = GetParam();
    // Copies, so that the check could write only to files the test compares.
    const std::string machines = std::string(TARVEX_EXAMPLES) + "/machines/" + row.szMachine;
    const std::string setup = TestFile::Read(machines + ".setup");
    const std::string tools = TestFile::Read(machines + ".tools");
    const std::string setupCopy = Write("machine.setup", setup);
    const std::string toolsCopy = Write("machine.tools", tools);
    FCheckResult result = Check(row.szProgram, {"--dump", "--setup", setupCopy, "--tools", toolsCopy});
    EXPECT_EQ(0, result.m_iExit) << result.m_strErr;
    EXPECT_EQ(row.vMoves, result.Motions());
    EXPECT_EQ(setup, TestFile::Read(setupCopy));
    EXPECT_EQ(tools, TestFile::Read(toolsCopy));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, CheckDumps,
    ::testing::Values(
        DumpCase{
            "FixtureOffsetMovesTheFixtureInUse",
            "mill-inch",
            "G20 G90 G54\nG0 X0 Y0 Z0\nG10 L2 P1 X0.5 Y0.25\nG1 X1 F10\nM2\n",
            {"N2 rapid X0 Y0 Z0 A0 -> X0 Y0 Z0 A0", "N4 feed X-0.5 Y-0.25 Z0 A0 -> X1 Y-0.25 Z0 A0 F10"}},
        DumpCase{"FixtureOffsetOfAnotherFixtureWaitsForItsSelection",
                 "mill-inch",
                 "G20 G90 G54\nG0 X0 Y0 Z0\nG10 L2 P2 X1\nG1 X1 F10\nG55\nG1 X2\nM2\n",
                 {"N2 rapid X0 Y0 Z0 A0 -> X0 Y0 Z0 A0", "N4 feed X0 Y0 Z0 A0 -> X1 Y0 Z0 A0 F10",
                  "N6 feed X0 Y0 Z0 A0 -> X2 Y0 Z0 A0 F10"}},
        DumpCase{"FixtureAtThePositionOfTheSelectedOne",
                 "mill-inch",
                 "G20 G90 G54\nG0 X1 Y1 Z0\nG10 L20 P0 X0 Y0\nG1 X1 F10\nM2\n",
                 {"N2 rapid X0 Y0 Z0 A0 -> X1 Y1 Z0 A0", "N4 feed X0 Y0 Z0 A0 -> X1 Y0 Z0 A0 F10"}},
        DumpCase{"FixtureOffsetInRelativePositioningIsStillAbsolute",
                 "mill-inch",
                 "G20 G90 G54\nG0 X0 Y0 Z0\nG91\nG10 L2 P1 X1\nG1 X1 F10\nG90\nG1 X2\nM2\n",
                 {"N2 rapid X0 Y0 Z0 A0 -> X0 Y0 Z0 A0", "N5 feed X-1 Y0 Z0 A0 -> X0 Y0 Z0 A0 F10",
                  "N7 feed X0 Y0 Z0 A0 -> X2 Y0 Z0 A0 F10"}},
        DumpCase{"ToolLengthThenToolOffset",
                 "mill-inch",
                 "G20 G90 G54\nG0 X0 Y0 Z2\nG10 L1 P1 Z0.5\nG43 H1\nG1 Z1 F10\nM2\n",
                 {"N2 rapid X0 Y0 Z0 A0 -> X0 Y0 Z2 A0", "N5 feed X0 Y0 Z1.5 A0 -> X0 Y0 Z1 A0 F10"}},
        DumpCase{"ToolLengthAtThePositionThenToolOffset",
                 "mill-inch",
                 "G20 G90 G54\nG0 X0 Y0 Z2\nG10 L10 P2 Z0.5\nG43 H2\nG1 Z0 F10\nM2\n",
                 {"N2 rapid X0 Y0 Z0 A0 -> X0 Y0 Z2 A0", "N5 feed X0 Y0 Z0.5 A0 -> X0 Y0 Z0 A0 F10"}},
        DumpCase{"InchFeedOfATurnWithXOnAMetricMill",
                 "mill-metric-rotary",
                 "G20 G90 G54\nG0 X0 Y0 Z0 A0\nG1 X1 A10 F10\nG1 A20\nM2\n",
                 {"N2 rapid X0 Y0 Z0 A0 -> X0 Y0 Z0 A0", "N3 feed X0 Y0 Z0 A0 -> X25.4 Y0 Z0 A10 F254",
                  "N4 feed X25.4 Y0 Z0 A10 -> X25.4 Y0 Z0 A20 F10"}},
        DumpCase{"InverseTimeFeedOfATurnWithXOnAMetricMill",
                 "mill-metric-rotary",
                 "G20 G90 G54\nG0 X0 Y0 Z0 A0\nG93 G1 X1 A30 F2\nG1 A40 F3\nM2\n",
                 {"N2 rapid X0 Y0 Z0 A0 -> X0 Y0 Z0 A0", "N3 feed X0 Y0 Z0 A0 -> X25.4 Y0 Z0 A30 F50.8",
                  "N4 feed X25.4 Y0 Z0 A30 -> X25.4 Y0 Z0 A40 F30"}}),
    CaseName());

TEST_F(CheckCommand, PictureDrawsTheMovesOfTheDump)
{
    const std::string picture = m_folder.PathOf("part.svg");
    FCheckResult result =
        Check("G20 G90 G0 X0 Y0 Z1\nG1 X2 F10\nG3 X0 Y2 I-1 J1\nM30\n", {"--picture", picture});
    EXPECT_EQ(0, result.m_iExit) << result.m_strErr;
    const std::string svg = TestFile::Read(picture);
    EXPECT_NE(std::string::npos,
              svg.find("<path class=\"feed\" d=\"M0 0 L2 0 A1.414214 1.414214 0 0 1 0 2\"/>"))
        << svg;
    EXPECT_NE(std::string::npos, svg.rfind("</svg>\n")) << svg;
}

TEST_F(CheckCommand, PictureThatCannotBeWrittenFailsBeforeTheCheck)
{
    FCheckResult result =
        Check("G0 X1\nM30\n", {"--picture", (m_folder.Path() / "no" / "part.svg").string()});
    EXPECT_EQ(2, result.m_iExit);
    EXPECT_EQ("tarvex: cannot write the picture " + (m_folder.Path() / "no" / "part.svg").string() +
                  ": No such file or directory\n",
              result.m_strErr);
    EXPECT_EQ("", result.m_strOut);
}

// G28 and G30 on the inch mill of the examples: its reference points are at
// machine zero; X and Y home at their low ends in order 2 and 3, Z at its
// high end in order 1. Each line moves alone: toward home first, away from
// home last.
struct ReferenceCase
{
    const char* szName;
    const char* szProgram;
    // Every motion line of the dump, in order.
    std::vector<std::string> motions;
};

class ReferenceMoves : public CheckCommand, public ::testing::WithParamInterface<ReferenceCase>
{
};

TEST_P(ReferenceMoves, GoAxisByAxis)
{
    FCheckResult result = Check(GetParam().szProgram, {"--dump"});
    EXPECT_EQ(0, result.m_iExit) << result.m_strErr;
    EXPECT_EQ(GetParam().motions, result.Motions()) << result.m_strOut;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ReferenceMoves,
    ::testing::Values(
        // Z goes down to its reference point, away from home: last.
        ReferenceCase{"AllAxesHome",
                      "G20 G90 G0 X1 Y1 Z0.5\nG28\nM30\n",
                      {"N1 rapid X0 Y0 Z0 A0 -> X1 Y1 Z0.5 A0",
                       "N2 rapid-machine X1 Y1 Z0.5 A0 -> X0 Y1 Z0.5 A0",
                       "N2 rapid-machine X0 Y1 Z0.5 A0 -> X0 Y0 Z0.5 A0",
                       "N2 rapid-machine X0 Y0 Z0.5 A0 -> X0 Y0 Z0 A0"}},
        // In G91 the intermediate point is an increment; only Z returns.
        ReferenceCase{"RelativeIntermediatePoint",
                      "G20 G90 G0 X1 Y1 Z0.5\nG91 G28 Z0.5\nG90 G0 X2\nM30\n",
                      {"N1 rapid X0 Y0 Z0 A0 -> X1 Y1 Z0.5 A0", "N2 rapid X1 Y1 Z0.5 A0 -> X1 Y1 Z1 A0",
                       "N2 rapid-machine X1 Y1 Z1 A0 -> X1 Y1 Z0 A0", "N3 rapid X1 Y1 Z0 A0 -> X2 Y1 Z0 A0"}},
        // The feed motion in force before G30 goes on after it.
        ReferenceCase{"FeedModeHoldsAfterwards",
                      "G20 G90 G1 X1 Y1 F10\nG30 X2\nX3\nM30\n",
                      {"N1 feed X0 Y0 Z0 A0 -> X1 Y1 Z0 A0 F10", "N2 rapid X1 Y1 Z0 A0 -> X2 Y1 Z0 A0",
                       "N2 rapid-machine X2 Y1 Z0 A0 -> X0 Y1 Z0 A0",
                       "N3 feed X0 Y1 Z0 A0 -> X3 Y1 Z0 A0 F10"}},
        // The local offset moves the intermediate point once.
        ReferenceCase{"LocalOffsetAppliedOnce",
                      "G20 G90 G52 X1\nG0 X0 Y0 Z0.5\nG28 X1\nM30\n",
                      {"N2 rapid X0 Y0 Z0 A0 -> X1 Y0 Z0.5 A0", "N3 rapid X1 Y0 Z0.5 A0 -> X2 Y0 Z0.5 A0",
                       "N3 rapid-machine X2 Y0 Z0.5 A0 -> X0 Y0 Z0.5 A0"}}),
    CaseName());

// Every example program names the example machines it is written for, near
// its top as "(machines: NAME ...)", and checks cleanly on each of them, its
// picture included.
TEST_F(CheckCommand, ExampleProgramsCheckCleanlyOnTheirMachines)
{
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TARVEX_EXAMPLES) + "/programs"))
    {
        if (entry.path().extension() != ".ngc")
            continue;
        std::istringstream text(TestFile::Read(entry.path().string()));
        std::string machines;
        for (std::string line; machines.empty() && std::getline(text, line);)
            if (line.rfind("(machines:", 0) == 0)
                machines = line.substr(10, line.find(')') - 10);
        ASSERT_FALSE(machines.empty()) << entry.path() << " names no machines";
        std::istringstream names(machines);
        for (std::string machine; names >> machine;)
        {
            const std::string picture = m_folder.PathOf("picture.svg");
            FCheckResult result =
                Run({"check", entry.path().string(), "--setup",
                     std::string(TARVEX_EXAMPLES) + "/machines/" + machine + ".setup", "--picture", picture});
            EXPECT_EQ(0, result.m_iExit) << entry.path() << " on " << machine << ":\n" << result.m_strErr;
            EXPECT_EQ("", result.m_strErr) << entry.path() << " on " << machine;
            EXPECT_NE(std::string::npos, TestFile::Read(picture).rfind("</svg>\n"))
                << entry.path() << " on " << machine;
            ++checked;
        }
    }
    EXPECT_GE(checked, 3);
}

// The summary's line count, with the line end at the place the check reads
// its 64 KiB blocks: the count goes a faster way through a block without a CR,
// and a pair split across two blocks still ends one line.
struct LineCountCase
{
    const char* name;
    // Written from byte 65535 on, after comment lines that fill the block;
    // it begins with the line end of the last of them.
    const char* atBlockEnd;
    // The lines from that line end on.
    int lines;
};

class LineCountCases : public CheckCommand, public ::testing::WithParamInterface<LineCountCase>
{
};

TEST_P(LineCountCases, CountsEveryLineOnce)
{
    constexpr std::size_t BLOCK = 1 << 16;
    std::string program = "G20 G90\n";
    int fillLines = 1;
    while (program.size() + 64 < BLOCK - 1)
    {
        program += "(" + std::string(61, 'p') + ")\n";
        ++fillLines;
    }
    // The last filling line fills the block but for its last byte, where its
    // line end begins.
    program += "(" + std::string(BLOCK - 1 - program.size() - 2, 'p') + ")";
    ++fillLines;
    ASSERT_EQ(BLOCK - 1, program.size());
    program += GetParam().atBlockEnd;
    FCheckResult result = Check(program);
    EXPECT_EQ(0, result.m_iExit) << result.m_strErr;
    const std::string expected = "lines: " + std::to_string(fillLines + GetParam().lines);
    EXPECT_NE(std::string::npos, result.m_strOut.find("\n" + expected + "\n")) << result.m_strOut;
}

INSTANTIATE_TEST_SUITE_P(BlockEnds, LineCountCases,
                         ::testing::Values(LineCountCase{"CrLfSplitAcrossBlocks", "\r\nG0 X1\nM30\n", 2},
                                           LineCountCase{"LfCrSplitAcrossBlocks", "\n\rG0 X1\nM30\n", 2},
                                           LineCountCase{"LoneCrBeforeAnLfOnlyBlock", "\rG0 X1\nM30\n", 2},
                                           LineCountCase{"TwoCrThenLfMakeAnEmptyLine", "\r\r\nG0 X1\nM30\n",
                                                         3},
                                           LineCountCase{"TwoLfMakeAnEmptyLine", "\n\nG0 X1\nM30\n", 3},
                                           LineCountCase{"LfOnlyWithoutALastEnd", "\nG0 X1\nM30", 2},
                                           LineCountCase{"CrLfLinesInTheNextBlock", "\nG0 X1\r\nM30\r\n", 2}),
                         CaseName());
