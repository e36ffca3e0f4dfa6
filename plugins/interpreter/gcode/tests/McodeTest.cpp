#include "GcodeTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// User M-codes from the setup: output records and macros (substitution
// records), before or after the motion of their line, and the tool-change
// macro.
class McodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FGcodeSettings& s = m_run.settings;
        s.m_aMcodeOutput[0] = {12, true};  // record 0: M12 before the motion
        s.m_aMcodeOutput[3] = {13, false}; // record 3: M13 after it
        s.m_aMcodeOutput[4] = {8, true};   // record 4: the flood coolant relay
        s.m_aMcodeOutput[5] = {30, true};  // record 5: switched off at the end
        s.m_aMcodeSub[0].m_iNumber = 50;
        s.m_aMcodeSub[0].m_strMacro = "G0 Z5\r\nM12\r\nG0 Z6";
        s.m_aMcodeSub[1].m_iNumber = 51;
        s.m_aMcodeSub[1].m_strMacro = "M51\nG4 P100";
        s.m_aMcodeSub[1].m_bBeforeMove = false;
        s.m_aMcodeSub[2].m_iNumber = 52;
        s.m_aMcodeSub[2].m_strMacro = "G0 X1\nG0 X[1/0]";
        s.m_aMcodeSub[3].m_iNumber = 53;
        s.m_aMcodeSub[3].m_strMacro = "M50";
    }
    FGcodeTestRun m_run;
};

TEST_F(McodeTest, OutputRecordsActBeforeOrAfterTheMotion)
{
    EXPECT_EQ(m_run.Trace("G0 X1 M13 M12\n"),
              "1: output M12 record 0\n1: mode rapid\n1: rapid X1\n1: output M13 record 3\n");
}

TEST_F(McodeTest, BuiltInCodesSetTheirOutputsToo)
{
    EXPECT_EQ(m_run.Trace("M8\nM30\n"),
              "1: coolant flood\n1: output M8 record 4\n2: output M30 record 5\n2: end reset\n");
}

TEST_F(McodeTest, MacroRunsInPlaceWithMacroLineNumbers)
{
    EXPECT_EQ(
        m_run.Trace("G0 X0\nF10 G1 X2 M50\nG0 X3\n"),
        "1: mode rapid\n1: rapid X0\n2: feed 10\n2.1: rapid Z5\n2.2: output M12 record 0\n2.3: rapid Z6\n"
        "2: mode feed\n2: line X2\n3: mode rapid\n3: rapid X3\n");
}

TEST_F(McodeTest, MacroAfterTheMotionUsesTheBuiltInMeaningOfItsOwnCode)
{
    // Inside its own macro M51 has no macro: with no built-in meaning and no output it is unknown.
    EXPECT_EQ(m_run.Trace("G0 X1 M51\n"), "1: mode rapid\n1: rapid X1\nerror 3000 at 1.1: M51: unknown "
                                          "M-code: no M-code output or macro is configured for it\n");
}

TEST_F(McodeTest, MacrosNest)
{
    EXPECT_EQ(m_run.Trace("M53\n"),
              "1.1: mode rapid\n1.1: rapid Z5\n1.2: output M12 record 0\n1.3: rapid Z6\n");
}

TEST_F(McodeTest, ErrorInAMacroNamesItsLine)
{
    EXPECT_EQ(m_run.Trace("M52\n"),
              "1.1: mode rapid\n1.1: rapid X1\nerror 3000 at 1.2: /: division by zero\n");
}

TEST_F(McodeTest, SubstitutionReplacesABuiltInCode)
{
    m_run.settings.m_aMcodeSub[4].m_iNumber = 3;
    m_run.settings.m_aMcodeSub[4].m_strMacro = "M3\nM8";
    EXPECT_EQ(m_run.Trace("M3\n"), "1.1: spindle cw\n1.2: coolant flood\n1.2: output M8 record 4\n");
}

TEST_F(McodeTest, ToolChangeMacroFindsTheTool)
{
    m_run.settings.m_strTcodeMacro = "G53 G0 Z0\nM6\nG0 X#<_tool>";
    EXPECT_EQ(m_run.Trace("T3 M6\nG0 Y1\n"),
              "1.1: mode rapid\n1.1: rapid Z0 machine\n1.2: tool 3\n1.3: rapid X3\n2: rapid Y1\n");
}

TEST_F(McodeTest, RecursiveMacrosStop)
{
    m_run.settings.m_aMcodeSub[5].m_iNumber = 60;
    m_run.settings.m_aMcodeSub[5].m_strMacro = "M61";
    m_run.settings.m_aMcodeSub[6].m_iNumber = 61;
    m_run.settings.m_aMcodeSub[6].m_strMacro = "M60";
    m_run.settings.m_iCallDepthMax = 8;
    EXPECT_EQ(m_run.Trace("M60\n"),
              "error 3000 at 1.1: M60: calls, macros and included files are nested deeper than 8\n");
}
} // namespace
