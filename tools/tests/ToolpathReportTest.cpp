/*
 * Checks the text and the tallies FToolpathReport makes from machine commands. The parameterised
 * tests compare whole strings: one builds a command per case for FormatMotion, the other passes a
 * double to FormatNumber. The remaining report tests fill command sets, hand them to Add and read
 * back counts, bounds, the end-of-program result, the dump stream or its write error. Helpers keep
 * the cases short by building sparse positions and line commands.
 */
#include "ToolpathReport.h"
#include "tarvex/commands/CmdArc.h"
#include "tarvex/commands/CmdInputSeek.h"
#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdMachine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdProgramFlow.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>

namespace
{
// Pairs an axis index with its value, 0 to 3 being X, Y, Z and A. An axis left out stays unset,
// which is how the cases check that an end takes it from the begin.
FPosSparse At(std::initializer_list<std::pair<int, double>> axes)
{
    FPosSparse position;
    for (auto [axis, value] : axes)
        position.SetValue(axis, value);
    return position;
}

// Gives a box corner as one string, such as "X0 Y-1 Z-0.5 A0", so that a single comparison covers
// all four axes. It goes through FormatNumber, so a change in number format shows up in the bounds
// test too.
std::string Text(const FPosition& position)
{
    std::string text;
    // The std::string in front makes every + a concatenation; a bare literal plus a character
    // would be pointer arithmetic.
    for (int axis = 0; axis < 4; ++axis)
        text += std::string(axis ? " " : "") + "XYZA"[axis] +
                FToolpathReport::FormatNumber(position.GetValue(axis));
    return text;
}

// Returns a command made with new; the caller hands it to a command set or, through a case's
// factory, to the unique_ptr in the test body.
FCmdLine* Line(FSysEnum::MoveMode mode, FPosSparse begin, FPosSparse end, double feedrate, int number)
{
    auto* line = new FCmdLine;
    line->SetMoveMode(mode);
    line->SetBegin(begin);
    line->SetEnd(end);
    line->SetFeedrate(feedrate);
    line->SetLineNumber(number);
    return line;
}
} // namespace

struct MotionCase
{
    const char* name;
    // A factory rather than a command, so that each run of the test builds and frees its own
    // object.
    std::function<FCommand*()> make;
    // Passed beside the command because the command alone does not settle the word: a MoveFeed
    // line reads "feed" in feed mode but "thread" in threading mode.
    FSysEnum::MotionMode mode;
    // Empty when the command is not a motion, as for the feedrate command in the last case.
    const char* expected;
};

class MotionFormatTest : public ::testing::TestWithParam<MotionCase>
{
};

TEST_P(MotionFormatTest, WritesTheDocumentedLine)
{
    // Takes over the object the factory made with new and frees it when the test ends.
    std::unique_ptr<FCommand> command(GetParam().make());
    EXPECT_EQ(GetParam().expected, FToolpathReport::FormatMotion(*command, GetParam().mode));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MotionFormatTest,
    ::testing::Values(
        // An end fills its missing axes from the begin; a rapid has no feedrate.
        MotionCase{
            "Rapid",
            [] {
                return Line(FSysEnum::MoveRapid, At({{0, 0}, {1, 0}, {2, 1}, {3, 0}}), At({{0, 1.5}}), 0, 3);
            },
            FSysEnum::MotionModeRapid, "N3 rapid X0 Y0 Z1 A0 -> X1.5 Y0 Z1 A0"},
        MotionCase{"Feed",
                   [] {
                       // Only Z is given for the end, so X1 and Y2 must come over from the begin,
                       // and the feedrate closes the line as F12.5.
                       return Line(FSysEnum::MoveFeed, At({{0, 1}, {1, 2}, {2, 0.1}, {3, 0}}),
                                   At({{2, -0.125}}), 12.5, 7);
                   },
                   FSysEnum::MotionModeFeed, "N7 feed X1 Y2 Z0.1 A0 -> X1 Y2 Z-0.125 A0 F12.5"},
        MotionCase{"ThreadingPass",
                   []
                   {
                       // The move itself is an ordinary feed; MotionModeThreading below is what
                       // turns the word into "thread".
                       return Line(FSysEnum::MoveFeed, At({{0, 0.24}, {1, 0}, {2, 0.1}, {3, 0}}),
                                   At({{0, 0.24}, {2, -1}}), 5, 4);
                   },
                   FSysEnum::MotionModeThreading, "N4 thread X0.24 Y0 Z0.1 A0 -> X0.24 Y0 Z-1 A0 F5"},
        MotionCase{"MachineEnd",
                   []
                   {
                       FCmdLine* line = Line(FSysEnum::MoveRapid, At({{0, 1}, {1, 0}, {2, 0}, {3, 0}}),
                                             At({{2, 0}}), 0, 2);
                       // The flag changes "rapid" to "rapid-machine", while the axes missing from
                       // the end, here X, Y and A, are still filled from the begin.
                       line->SetEndIsMach(true);
                       return line;
                   },
                   FSysEnum::MotionModeRapid, "N2 rapid-machine X1 Y0 Z0 A0 -> X1 Y0 Z0 A0"},
        MotionCase{"ClockwiseArc",
                   []
                   {
                       auto* arc = new FCmdArc;
                       arc->SetBegin(FPosition(1, 0, 0, 0));
                       arc->SetEnd(At({{0, -1}, {1, 0}}));
                       // The centre is set as an offset from the begin: X1 plus -1 gives the X0
                       // written after "centre". No plane is set in this case, and the line reads
                       // XY.
                       arc->SetCtr(0, -1.0);
                       arc->SetCtr(1, 0.0);
                       arc->SetRotation(FEnum::RotationClockwise);
                       arc->SetFeedrate(8);
                       arc->SetLineNumber(9);
                       return arc;
                   },
                   FSysEnum::MotionModeFeed,
                   "N9 arc-cw X1 Y0 Z0 A0 -> X-1 Y0 Z0 A0 centre X0 Y0 Z0 plane XY F8"},
        // A half circle whose ends and centre lie on one line reads the same
        // in two planes but for the plane written after the centre.
        MotionCase{"HalfCircleInXZ",
                   []
                   {
                       auto* arc = new FCmdArc;
                       arc->SetBegin(FPosition(1, 0, 0, 0));
                       arc->SetEnd(At({{0, -1}, {2, 0}}));
                       arc->SetCtr(2, 0.0);
                       arc->SetCtr(0, -1.0);
                       // The enumerator says ZX, but the plane is written as XZ.
                       arc->SetPlane(FEnum::PlaneZX);
                       arc->SetRotation(FEnum::RotationCounterClockwise);
                       arc->SetFeedrate(2);
                       arc->SetLineNumber(11);
                       return arc;
                   },
                   FSysEnum::MotionModeFeed,
                   "N11 arc-ccw X1 Y0 Z0 A0 -> X-1 Y0 Z0 A0 centre X0 Y0 Z0 plane XZ F2"},
        MotionCase{"HalfCircleInYZ",
                   []
                   {
                       auto* arc = new FCmdArc;
                       arc->SetBegin(FPosition(0, 1, 0, 0));
                       arc->SetEnd(At({{1, -1}, {2, 0}}));
                       // Again an offset: the begin's Y1 plus -1 puts the centre at Y0.
                       arc->SetCtr(1, -1.0);
                       arc->SetCtr(2, 0.0);
                       arc->SetPlane(FEnum::PlaneYZ);
                       arc->SetRotation(FEnum::RotationClockwise);
                       arc->SetFeedrate(2);
                       arc->SetLineNumber(12);
                       return arc;
                   },
                   FSysEnum::MotionModeFeed,
                   "N12 arc-cw X0 Y1 Z0 A0 -> X0 Y-1 Z0 A0 centre X0 Y0 Z0 plane YZ F2"},
        MotionCase{"InputSeek",
                   []
                   {
                       // A seek is written like a move under its own word; its target names only
                       // Z, so X0, Y0 and A0 come from the begin set on the next line.
                       auto* seek = new FCmdInputSeek(At({{2, -2}}), 3, 3.0, false, FSysEnum::SwitchTripped);
                       seek->SetBegin(At({{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
                       seek->SetLineNumber(5);
                       return seek;
                   },
                   FSysEnum::MotionModeFeed, "N5 seek X0 Y0 Z0 A0 -> X0 Y0 Z-2 A0 F3"},
        MotionCase{"NotAMotion", [] { return new FCmdFeedrate(10.0); }, FSysEnum::MotionModeFeed, ""}),
    CaseName());

TEST(ToolpathReportTest, CountsKindsAndKeepsTheBoxOfProgramCoordinates)
{
    // With no dump stream the report still counts motions and keeps bounds.
    FToolpathReport report(nullptr);
    FCommandSet set;
    set.AddTail(new FCmdMoveMode(FSysEnum::MotionModeRapid));
    // Goes from X0 Y0 Z1 to X2 Y-1 Z1, which fixes the box in X and Y and its top in Z; the feed
    // after it lowers the bottom to Z-0.5.
    set.AddTail(Line(FSysEnum::MoveRapid, At({{0, 0}, {1, 0}, {2, 1}, {3, 0}}), At({{0, 2}, {1, -1}}), 0, 1));
    set.AddTail(Line(FSysEnum::MoveFeed, At({{0, 2}, {1, -1}, {2, 1}, {3, 0}}), At({{2, -0.5}}), 10, 2));
    FCmdLine* machine =
        Line(FSysEnum::MoveRapid, At({{0, 2}, {1, -1}, {2, -0.5}, {3, 0}}), At({{2, 40}}), 0, 3);
    // Without this flag Z40 would become the top of the box instead of Z1.
    machine->SetEndIsMach(true);
    set.AddTail(machine);
    set.AddTail(new FCmdToolChange(2));
    // False because the set holds no program-complete command.
    EXPECT_FALSE(report.Add(set));
    EXPECT_EQ(3, report.GetMotionCount());
    // The move with the machine end counts here and among the motions, although its end stays out
    // of the box.
    EXPECT_EQ(2, report.GetRapidCount());
    EXPECT_EQ(1, report.GetFeedCount());
    EXPECT_EQ(1, report.GetToolChangeCount());
    // Fatal on failure, as the corners read below mean something only once a position has been
    // recorded.
    ASSERT_TRUE(report.HasBounds());
    // The machine-coordinate Z40 is not a program position.
    EXPECT_EQ("X0 Y-1 Z-0.5 A0", Text(report.GetMin()));
    EXPECT_EQ("X2 Y0 Z1 A0", Text(report.GetMax()));
}

TEST(ToolpathReportTest, AnArcsBoxReachesBeyondItsEnds)
{
    FToolpathReport report(nullptr);
    FCommandSet set;
    auto* arc = new FCmdArc;
    // Half a circle from X1 over Y1 to X-1.
    arc->SetBegin(FPosition(1, 0, 0, 0));
    arc->SetEnd(At({{0, -1}, {1, 0}}));
    arc->SetCtr(0, -1.0);
    arc->SetCtr(1, 0.0);
    arc->SetRotation(FEnum::RotationCounterClockwise);
    set.AddTail(arc);
    report.Add(set);
    // Both ends lie on Y0, so a box of the ends alone would give 0; the 1 is the top of the sweep
    // at X0 Y1.
    EXPECT_NEAR(1.0, report.GetMax().GetValue(1), 1e-9);
    // A sweep the wrong way round would pass through Y-1 and fail here.
    EXPECT_NEAR(0.0, report.GetMin().GetValue(1), 1e-9);
}

TEST(ToolpathReportTest, TheFinalSetEndsTheProgramAndTheDumpGetsEveryMotion)
{
    std::FILE* dump = std::tmpfile();
    ASSERT_NE(nullptr, dump);
    FToolpathReport report(dump);
    FCommandSet motion;
    motion.AddTail(Line(FSysEnum::MoveRapid, At({{0, 0}, {1, 0}, {2, 0}, {3, 0}}), At({{0, 1}}), 0, 1));
    // Not a motion, so it must leave no line in the dump, which the exact comparison at the end
    // confirms.
    motion.AddTail(new FCmdFeedrate(5.0));
    EXPECT_FALSE(report.Add(motion));
    FCommandSet final;
    final.AddTail(new FCmdProgramComplete);
    // The program-complete command makes Add return true, which tells the caller that the program
    // has ended.
    EXPECT_TRUE(report.Add(final));
    // A stream open for both writing and reading needs a flush or a reposition before it is read;
    // this also goes back to the first byte.
    std::rewind(dump);
    char text[256] = {};
    std::size_t read = std::fread(text, 1, sizeof text - 1, dump);
    std::fclose(dump);
    EXPECT_EQ("N1 rapid X0 Y0 Z0 A0 -> X1 Y0 Z0 A0\n", std::string(text, read));
}

TEST(ToolpathReportTest, NumbersShowSixDecimalsAtMost)
{
    // Rounds to zero at six decimals, and the minus sign must go with the digits, giving "0" and
    // not "-0".
    EXPECT_EQ("0", FToolpathReport::FormatNumber(-1e-9));
    EXPECT_EQ("-0.5", FToolpathReport::FormatNumber(-0.5));
    EXPECT_EQ("1.333333", FToolpathReport::FormatNumber(4.0 / 3.0));
    EXPECT_EQ("12", FToolpathReport::FormatNumber(12.0));
}

struct NumberCase
{
    const char* szName;
    double dValue;
    const char* szExpected;
};

class NumberFormatTest : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(NumberFormatTest, WritesTheDocumentedText)
{
    EXPECT_EQ(GetParam().szExpected, FToolpathReport::FormatNumber(GetParam().dValue));
}

// The form changes at 1e15: just below it the number is written out with its decimals, from there
// on with an exponent and as many as 17 significant digits. 999999999999999.875 is exactly
// representable as a double, so its three decimals are real. The sign is dropped from zero and
// from NaN but kept for infinity.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberFormatTest,
    ::testing::Values(NumberCase{"SixDecimalsRounded", 2.0 / 3.0, "0.666667"},
                      NumberCase{"NegativeZero", -0.0, "0"},
                      NumberCase{"JustBelowTheExponentForm", 999999999999999.875, "999999999999999.875"},
                      NumberCase{"ExponentFormFromTheLimit", 1e15, "1e+15"},
                      NumberCase{"HugeIsNotCut", 1e60, "1e+60"}, NumberCase{"HugeNegative", -1e60, "-1e+60"},
                      NumberCase{"AllSignificantDigits", 1234567890123456789.0, "1.2345678901234568e+18"},
                      NumberCase{"Largest", DBL_MAX, "1.7976931348623157e+308"},
                      NumberCase{"Infinity", INFINITY, "inf"},
                      NumberCase{"NegativeInfinity", -INFINITY, "-inf"}, NumberCase{"NotANumber", NAN, "nan"},
                      NumberCase{"NegativeNotANumber", -NAN, "nan"}),
    CaseName());

namespace
{
// A stream whose every write fails as a full disk does, counting the tries.
std::FILE* FullStream(int* tries)
{
    cookie_io_functions_t functions{};
    // A lambda without captures converts to the plain function pointer the C interface wants, so
    // the counter has to travel in the cookie. It must outlive the stream.
    functions.write = [](void* cookie, const char*, size_t) -> ssize_t
    {
        ++*static_cast<int*>(cookie);
        // Gives the failure its cause, which the test expects back from GetWriteError.
        errno = ENOSPC;
        return -1;
    };
    std::FILE* stream = ::fopencookie(tries, "w", functions);
    // Unbuffered, so a write reaches the callback at once; with a buffer the failure might not
    // appear until a flush or the close.
    if (stream != nullptr)
        std::setvbuf(stream, nullptr, _IONBF, 0);
    return stream;
}
} // namespace

TEST(ToolpathReportTest, AFailedDumpWriteIsKeptAndEndsTheDump)
{
    int tries = 0;
    std::FILE* dump = FullStream(&tries);
    ASSERT_NE(nullptr, dump);
    FToolpathReport report(dump);
    FCommandSet first;
    first.AddTail(Line(FSysEnum::MoveRapid, At({{0, 0}, {1, 0}, {2, 0}, {3, 0}}), At({{0, 1}}), 0, 1));
    report.Add(first);
    // The error must be known as soon as the Add that caused it returns.
    EXPECT_EQ(ENOSPC, report.GetWriteError());
    // How often the C library calls the callback for one line is not fixed, so the later count is
    // compared with this one and not with a number.
    const int triesOfTheFirstLine = tries;
    // Proves that the stream was reached at all; otherwise the equality below would hold for a
    // report that never wrote.
    EXPECT_GT(triesOfTheFirstLine, 0);
    FCommandSet later;
    later.AddTail(Line(FSysEnum::MoveRapid, At({{0, 1}, {1, 0}, {2, 0}, {3, 0}}), At({{0, 2}}), 0, 2));
    later.AddTail(Line(FSysEnum::MoveFeed, At({{0, 2}, {1, 0}, {2, 0}, {3, 0}}), At({{1, 2}}), 10, 3));
    report.Add(later);
    EXPECT_EQ(triesOfTheFirstLine, tries) << "the dump went on writing after a failure";
    // The counts go on: they are the summary's, not the dump's.
    EXPECT_EQ(3, report.GetMotionCount());
    std::fclose(dump);
}
