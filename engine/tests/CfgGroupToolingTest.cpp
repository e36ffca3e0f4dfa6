/*
 * Round-trips the tooling settings group through a settings file on disk. The fixture hands the
 * group's own Write and Read to the shared save and load helpers, and the tests compare either the
 * resulting text or two groups in memory. A full group is 100 tool records followed by one
 * arrangement record, and the tests probe both ends of that range.
 */
#include "tarvex/config/CfgGroupTooling.h"
#include "ConfigTestSupport.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex_test/ThrownMessage.h"

namespace
{
class ToolFile : public SettingsFileTest
{
protected:
    void SaveGroup(const FCfgGroupTooling& group) const
    {
        SaveWith([&](FFile& file) { group.Write(file); });
    }
    void LoadGroup(FCfgGroupTooling& group) const
    {
        LoadWith([&](FFile& file) { group.Read(file); });
    }
};

TEST_F(ToolFile, FreshGroupWritesTheToolsThenTheArrangement)
{
    const FCfgGroupTooling group;
    SaveGroup(group);
    std::vector<std::string> expected;
    for (int i = 0; i < 100; ++i)
        expected.push_back("tool" + std::to_string(i));
    expected.push_back("arrange0");
    EXPECT_EQ(SectionsOf(ReadText()), expected);
}

TEST_F(ToolFile, WrittenGroupReadsBackEqual)
{
    const FCfgGroupTooling fresh;
    SaveGroup(fresh);
    const std::string shifted = ShiftEveryValue(ReadText(), 0);
    WriteText(shifted);
    FCfgGroupTooling changed;
    LoadGroup(changed);
    EXPECT_FALSE(changed.IsDataEqual(fresh));
    // With the file gone, the text compared next can only come from this save, not from the
    // shifted text put there above.
    std::filesystem::remove(m_strPath);
    SaveGroup(changed);
    EXPECT_EQ(FirstDifference(ReadText(), shifted), "");
    FCfgGroupTooling reread;
    LoadGroup(reread);
    EXPECT_TRUE(reread.IsDataEqual(changed));
}

TEST(FCfgGroupTooling, ToolNumbersRunFromOneWhileSectionsRunFromZero)
{
    const FCfgGroupTooling group;
    EXPECT_EQ(group.CfgTool(0).GetToolNumber(), 1);
    EXPECT_EQ(group.CfgTool(0).GetSection(), "tool0");
    EXPECT_EQ(group.CfgTool(9).GetToolNumber(), 10);
    EXPECT_EQ(group.CfgTool(9).GetDescription(), "#10");
    EXPECT_EQ(group.CfgTool(99).GetToolNumber(), 100);
    EXPECT_EQ(group.CfgArrange(0).GetSection(), "arrange0");
    // Index 100 is one past the last tool and index 1 is one past the only arrangement, so both
    // must throw.
    EXPECT_EQ(ThrownMessageId([&] { group.CfgTool(100); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(ThrownMessageId([&] { group.CfgArrange(1); }), FMessageId::UNKNOWN_ERROR);
}

TEST(FCfgGroupTooling, DifferenceInTheLastToolOrTheArrangement)
{
    const FCfgGroupTooling fresh;
    FCfgGroupTooling changed;
    changed.CfgTool(99).m_offGeom.SetValue(2, -1e-12);
    EXPECT_FALSE(changed.IsDataEqual(fresh));
    FCfgGroupTooling copy;
    copy.SetDataFrom(changed);
    EXPECT_TRUE(copy.IsDataEqual(changed));
    EXPECT_EQ(copy.CfgTool(99).GetToolNumber(), 100) << "copying keeps each record's tool number";

    // Going back to fresh data clears the change in tool 99, so the arrangement alone accounts for
    // the inequality below.
    copy.SetDataFrom(fresh);
    copy.CfgArrange(0).m_aiTool[19] = 5;
    EXPECT_FALSE(copy.IsDataEqual(fresh));
}
} // namespace
