/*
 * Expands thread commands into tool moves with FCannedCycles and compares them, as text, with
 * passes worked out by hand. Small builders supply the setup, a lathe with its tool at a given X
 * and Z, and a standard thread that a case may alter. Expected turns a short list of passes into
 * the form that CommandTrace gives the generated commands, so a table row holds just the numbers
 * that matter. The later tests cover refusals, for impossible geometry and for cycles with too
 * many moves.
 */
#include "CycleTestSupport.h"
#include "tarvex/commands/CmdThread.h"
#include "tarvex/generator/CannedCycles.h"
#include "tarvex/generator/Cycle.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
FCannedCycleSettings ThreadSettings()
{
    FCannedCycleSettings settings;
    settings.m_dDepthMin = 0.002;
    // The infeed stops this far short of the full depth, at 0.05 - 0.002 = 0.048 for the standard
    // thread. A finishing pass then takes the rest.
    settings.m_dDepthFinalPass = 0.002;
    // Repeats the cut at full depth once more, which is why the cases made with this setup expect
    // two equal finishing passes.
    settings.m_iSpringPasses = 1;
    settings.m_dThreadFeedrate = 10.0;
    settings.m_iUnits = FEnum::UnitsMillimetres;
    return settings;
}

std::unique_ptr<FCycle> LatheAt(double x, double z)
{
    // Destroyed first so that the cycle is built from a fresh machine, and again below so that
    // none is left for the next test.
    FMachine::Destroy();
    auto run = std::make_unique<FCycle>(FMachine::Instance());
    FMachine::Destroy();
    // The offset isn't zero on purpose. The machine position includes it, so X0.6 Z0.1 is stored
    // as 0.85 and -0.4, and the expected moves come out only if the offset is taken off again.
    run->m_offTool = FOffset(0.25, 0.0, -0.5, 0.0);
    run->m_posMach = FPosition(x, 0.0, z, 0.0) + run->m_offTool;
    return run;
}

// An external thread of diameter 1 (radius 0.5) from the tool at X0.6 to
// Z-1: depth 0.05, first cut 0.02, pitch 0.1.
FCmdThread MakeThread(FSysEnum::ThreadCutStyle style, double cutAngle, double taper = 0.0)
{
    FCmdThread thread;
    // A diameter, whereas the X values in this file are radii: the finished thread is at X0.5.
    thread.SetFinalDiameter(1.0);
    thread.SetZ(-1.0);
    thread.SetThreadDepth(0.05);
    thread.SetDepthFirstCut(0.02);
    thread.SetCutAngle(cutAngle);
    thread.SetThreadPitch(0.1);
    thread.SetTaper(taper);
    thread.SetCutStyle(style);
    thread.SetLineNumber(30);
    thread.SetMacroLineNumber(2);
    return thread;
}

// One pass as hand-worked: approach Z, approach X, cut X at Z-1, back to X0.6
// Z0.1 (the start). Infeed passes open with a rapid move mode.
struct Pass
{
    double dApproachZ;
    // Differs from the cutting X only on a tapered thread, where the tool has to start on the
    // slope.
    double dApproachX;
    double dCutX;
};

// The end at Z-1, the feed of 10 and the return to Z0.1 are fixed here, so a case that uses this
// text must keep those values from MakeThread, ThreadSettings and LatheAt. The angle is the
// multi-start angle of the thread.
std::string PassText(const Pass& pass, double startX, double angle)
{
    return "rapid Z" + CommandTrace::Number(pass.dApproachZ) + "\nrapid X" +
           CommandTrace::Number(pass.dApproachX) + "\nmove mode 2 @" + CommandTrace::Number(angle) +
           "\nline X" + CommandTrace::Number(pass.dCutX) + " Z-1 F10\nmove mode 0\nrapid X" +
           CommandTrace::Number(startX) + "\nrapid Z0.1\n";
}

// Infeed passes get one more "move mode 0" in front than finishing passes. An empty finishing list
// is allowed and leaves just the infeed between the start and end lines.
std::string Expected(const std::vector<Pass>& infeed, const std::vector<Pass>& finishing, double startX = 0.6,
                     double angle = 0.0)
{
    std::string text = "thread start pitch 0.1 z -1\n";
    for (const Pass& pass : infeed)
        text += "move mode 0\n" + PassText(pass, startX, angle);
    for (const Pass& pass : finishing)
        text += PassText(pass, startX, angle);
    return text + "thread end\n";
}

struct ThreadCase
{
    const char* szName;
    std::function<FCmdThread()> make;
    double dStartX;
    std::string strExpected;
};

// Constant depth with a 90 degree cut: each pass 0.02 deeper, shifted along
// Z by its depth (tan 45 = 1), the last infeed at 0.05 - 0.002 = 0.048.
const ThreadCase THREAD_CASES[] = {
    {"constant depth with flank shift and multi start",
     []
     {
         // Depth is measured from X0.55, the final radius plus the thread depth. The first pass
         // goes 0.02 deep, to X0.53, and starts at Z 0.1 - 0.02 = 0.08. The third would reach 0.06
         // but is held at 0.048, giving X0.502 and Z0.052. The finishing passes go to X0.5 and
         // keep the Z of that last infeed.
         FCmdThread thread = MakeThread(FSysEnum::ThreadConstantDepth, 90.0);
         thread.SetMultiStartAngle(180.0);
         return thread;
     },
     0.6,
     Expected({{0.08, 0.53, 0.53}, {0.06, 0.51, 0.51}, {0.052, 0.502, 0.502}},
              {{0.052, 0.5, 0.5}, {0.052, 0.5, 0.5}}, 0.6, 180.0)},
    // Depth sqrt(i) * 0.02: 0.02, 0.028284, 0.034641, 0.04, 0.044721, then
    // 0.04899 is past 0.048.
    {"constant area", [] { return MakeThread(FSysEnum::ThreadConstantArea, 0.0); }, 0.6,
     Expected({{0.1, 0.53, 0.53},
               {0.1, 0.521716, 0.521716},
               {0.1, 0.515359, 0.515359},
               {0.1, 0.51, 0.51},
               {0.1, 0.505279, 0.505279},
               {0.1, 0.502, 0.502}},
              {{0.1, 0.5, 0.5}, {0.1, 0.5, 0.5}})},
    // Odd passes at the mean of sqrt(i-1) and sqrt(i+1) times 0.02; pass 5
    // (0.044495) would cut more than half of the 0.008 left, so it cuts 0.004
    // and pass 6 goes to 0.048.
    {"constant area alternating halves the rest",
     [] { return MakeThread(FSysEnum::ThreadConstantAreaAlternating, 0.0); }, 0.6,
     Expected({{0.1, 0.535858, 0.535858},
               {0.1, 0.521716, 0.521716},
               {0.1, 0.515858, 0.515858},
               {0.1, 0.51, 0.51},
               {0.1, 0.506, 0.506},
               {0.1, 0.502, 0.502}},
              {{0.1, 0.5, 0.5}, {0.1, 0.5, 0.5}})},
    // Odd passes shift back by their own depth increment, even ones not at
    // all; pass 3 halves the 0.008 left.
    {"constant depth alternating", [] { return MakeThread(FSysEnum::ThreadConstantDepthAlternating, 90.0); },
     0.6,
     Expected({{0.12, 0.53, 0.53}, {0.1, 0.51, 0.51}, {0.104, 0.506, 0.506}, {0.1, 0.502, 0.502}},
              {{0.1, 0.5, 0.5}, {0.1, 0.5, 0.5}})},
    // Taper -0.11 over the length 1.1: tan = -0.1, each depth divided by
    // cos = 1/sqrt(1.01); the approach X is 0.11 below the cutting X.
    {"external taper", [] { return MakeThread(FSysEnum::ThreadConstantDepth, 0.0, -0.11); }, 0.6,
     Expected({{0.1, 0.4199, 0.5299}, {0.1, 0.3997, 0.5097}, {0.1, 0.392, 0.502}},
              {{0.1, 0.39, 0.5}, {0.1, 0.39, 0.5}})},
    // From X0.4 the thread is cut away from the axis.
    {"internal thread", [] { return MakeThread(FSysEnum::ThreadConstantDepth, 0.0); }, 0.4,
     Expected({{0.1, 0.47, 0.47}, {0.1, 0.49, 0.49}, {0.1, 0.498, 0.498}}, {{0.1, 0.5, 0.5}, {0.1, 0.5, 0.5}},
              0.4)},
};

// An external thread subtracts each depth from 0.55, an internal one adds it to 0.45, so a first
// cut of 0.02 gives X0.53 or X0.47. Whether the start X lies outside or inside the final radius of
// 0.5 decides between the two.
class ThreadExpansionTest : public ::testing::TestWithParam<ThreadCase>
{
};

TEST_P(ThreadExpansionTest, MatchesTheHandWorkedPasses)
{
    const ThreadCase& c = GetParam();
    auto run = LatheAt(c.dStartX, 0.1);
    auto set = FCannedCycles(ThreadSettings()).GetCommands(c.make(), *run);
    EXPECT_EQ(CommandTrace::Commands(*set), c.strExpected);
}

INSTANTIATE_TEST_SUITE_P(Styles, ThreadExpansionTest, ::testing::ValuesIn(THREAD_CASES), CaseName());

TEST(ThreadExpansion, NoFinishingPassWithoutFinalDepthOrSpringPasses)
{
    FCannedCycleSettings settings = ThreadSettings();
    // With nothing left for a final pass the infeed goes to the full 0.05: the depths are 0.02,
    // 0.04 and then 0.05 in place of 0.06, so the last cut is at X0.5.
    settings.m_dDepthFinalPass = 0.0;
    settings.m_iSpringPasses = 0;
    auto run = LatheAt(0.6, 0.1);
    auto set = FCannedCycles(settings).GetCommands(MakeThread(FSysEnum::ThreadConstantDepth, 0.0), *run);
    EXPECT_EQ(CommandTrace::Commands(*set),
              Expected({{0.1, 0.53, 0.53}, {0.1, 0.51, 0.51}, {0.1, 0.5, 0.5}}, {}));
}

TEST(ThreadExpansion, CommandsCarryTheSetupUnitsAndStayScalable)
{
    auto run = LatheAt(0.6, 0.1);
    auto set =
        FCannedCycles(ThreadSettings()).GetCommands(MakeThread(FSysEnum::ThreadConstantDepth, 60.0), *run);
    // An empty set would pass the loop below without a single check.
    ASSERT_FALSE(set->IsEmpty());
    for (const FCommand* command : *set)
    {
        EXPECT_EQ(command->GetUnits(), FCommand::UnitsMillimetres);
        // The scale and local offset flags are checked on the cutting lines only, the units on
        // every command.
        if (command->GetID() == FCommand::ID_LINE)
        {
            EXPECT_TRUE(command->GetScale());
            EXPECT_FALSE(command->GetApplyLocalOffset());
        }
    }
}

struct ThreadErrorCase
{
    const char* szName;
    std::function<FCmdThread()> make;
    double dStartX;
    double dStartZ;
    // Copied into the run's settings; false stands for relative positioning, which the cycle
    // refuses.
    bool bAbsolute;
    // Replaces the least depth of ThreadSettings. At zero it can't make up for a missing or tiny
    // first cut.
    double dDepthMin;
    unsigned int uExpected;
};

// In the two steep cases the sign of the taper is the permitted one, negative outside and positive
// inside, so only the angle can cause the refusal. Error 1001 covers several causes, and there the
// name of the case tells which one is meant.
const ThreadErrorCase THREAD_ERROR_CASES[] = {
    {"relative positioning", [] { return MakeThread(FSysEnum::ThreadConstantArea, 60.0); }, 0.6, 0.1, false,
     0.002, 1800},
    // atan(0.7 / 1.1) is 32.5 degrees.
    {"taper steeper than 30 degrees", [] { return MakeThread(FSysEnum::ThreadConstantArea, 60.0, -0.7); },
     0.6, 0.1, true, 0.002, 1801},
    {"steep taper on an internal thread", [] { return MakeThread(FSysEnum::ThreadConstantArea, 60.0, 0.7); },
     0.4, 0.1, true, 0.002, 1801},
    {"positive taper on an external thread",
     [] { return MakeThread(FSysEnum::ThreadConstantArea, 60.0, 0.1); }, 0.6, 0.1, true, 0.002, 1802},
    {"negative taper on an internal thread",
     [] { return MakeThread(FSysEnum::ThreadConstantArea, 60.0, -0.1); }, 0.4, 0.1, true, 0.002, 1802},
    {"start on the final radius", [] { return MakeThread(FSysEnum::ThreadConstantArea, 60.0); }, 0.5, 0.1,
     true, 0.002, 1001},
    {"start at the end Z", [] { return MakeThread(FSysEnum::ThreadConstantArea, 60.0); }, 0.6, -1.0, true,
     0.002, 1001},
    {"constant depth without a first cut",
     []
     {
         FCmdThread thread = MakeThread(FSysEnum::ThreadConstantDepth, 60.0);
         // Passes of equal depth can't advance from a first cut of zero. This is refused even with
         // the least depth at 0.002, while the constant area case below sets both to zero.
         thread.SetDepthFirstCut(0.0);
         return thread;
     },
     0.6, 0.1, true, 0.002, 1001},
    {"alternating depth without a first cut",
     []
     {
         FCmdThread thread = MakeThread(FSysEnum::ThreadConstantDepthAlternating, 60.0);
         thread.SetDepthFirstCut(0.0);
         return thread;
     },
     0.6, 0.1, true, 0.002, 1001},
    {"constant area without a first cut or least depth",
     []
     {
         FCmdThread thread = MakeThread(FSysEnum::ThreadConstantArea, 60.0);
         thread.SetDepthFirstCut(0.0);
         return thread;
     },
     0.6, 0.1, true, 0.0, 1001},
    // Grows, but would need 24000 passes.
    {"a first cut too fine to finish",
     []
     {
         FCmdThread thread = MakeThread(FSysEnum::ThreadConstantDepth, 60.0);
         // The infeed has to cover 0.05 - 0.002 = 0.048, and 0.048 / 0.000002 makes 24000 passes.
         // The refusal is 1001, as for a cut that doesn't advance.
         thread.SetDepthFirstCut(0.000002);
         return thread;
     },
     0.6, 0.1, true, 0.0, 1001},
};

class ThreadErrorTest : public ::testing::TestWithParam<ThreadErrorCase>
{
};

TEST_P(ThreadErrorTest, IsRefusedWithItsLine)
{
    const ThreadErrorCase& c = GetParam();
    auto run = LatheAt(c.dStartX, c.dStartZ);
    run->m_settings.m_bAbsolute = c.bAbsolute;
    FCannedCycleSettings settings = ThreadSettings();
    settings.m_dDepthMin = c.dDepthMin;
    try
    {
        // Has to throw, otherwise the next line fails the test. An exception of another type isn't
        // caught here and fails it as well.
        FCannedCycles(settings).GetCommands(c.make(), *run);
        FAIL() << "no error";
    }
    catch (const FMsgErrorProgram& error)
    {
        EXPECT_EQ(error.GetProgramErrorID(), c.uExpected);
        EXPECT_EQ(error.GetLineNumber(), 30u);
        EXPECT_EQ(error.GetLineNumberMacro(), 2);
        EXPECT_EQ(error.GetSeverity(), FMsgErrorProgram::Error);
        // The thread was given no subroutine, so the error names none.
        EXPECT_TRUE(error.GetSubroutineName().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Refusals, ThreadErrorTest, ::testing::ValuesIn(THREAD_ERROR_CASES), CaseName());

// The spring passes come from the setup; the whole cycle is held to the
// limit on the moves of one line, before a finishing pass is made.
TEST(ThreadExpansion, ACycleOfTheLimitIsMadeAndOneMoreMoveIsRefused)
{
    const FCmdThread thread = MakeThread(FSysEnum::ThreadConstantDepth, 60.0);
    // Counted under the default limit first, so the limits below follow from the cycle and need no
    // fixed number.
    const int moves =
        CycleLineCount(*FCannedCycles(ThreadSettings()).GetCommands(thread, *LatheAt(0.6, 0.1)));
    FCannedCycleSettings settings = ThreadSettings();
    // The limit is inclusive: a cycle with exactly that many moves is still made, and in full.
    for (int limit : {moves + 1, moves})
    {
        settings.m_iMovesMax = limit;
        EXPECT_EQ(CycleLineCount(*FCannedCycles(settings).GetCommands(thread, *LatheAt(0.6, 0.1))), moves)
            << "limit " << limit;
    }
    settings.m_iMovesMax = moves - 1;
    // One move too many refuses the whole line, and the message names the limit, not the count
    // that was needed.
    EXPECT_EQ(Refusal([&] { FCannedCycles(settings).GetCommands(thread, *LatheAt(0.6, 0.1)); }),
              "ERR_PROGRAM/2 line 30.2: the line would expand into more than " + std::to_string(moves - 1) +
                  " moves");
}

// One more than the largest int, counted without overflowing.
TEST(ThreadExpansion, TheLargestSpringPassCountIsRefused)
{
    // The statement runs in a child process, so the memory cap and the exit don't touch the other
    // tests. The child has to end with code 0 and print the refusal.
    EXPECT_EXIT(RefuseWithCappedMemory(
                    []
                    {
                        FCannedCycleSettings settings = ThreadSettings();
                        // The finishing pass is added to this count, so a sum held in an int would
                        // overflow. The limit on moves isn't set here; the million in the message
                        // is the default.
                        settings.m_iSpringPasses = std::numeric_limits<int>::max();
                        FCannedCycles(settings).GetCommands(MakeThread(FSysEnum::ThreadConstantDepth, 60.0),
                                                            *LatheAt(0.6, 0.1));
                    }),
                ::testing::ExitedWithCode(0),
                "ERR_PROGRAM/2 line 30.2: the line would expand into more than 1000000 moves");
}
} // namespace
