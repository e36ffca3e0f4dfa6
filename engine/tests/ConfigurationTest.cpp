/*
 * Checks how a record maps its fields to the keys of a settings section and back. Two small
 * records bind their members in CreateFileItems, which has to run before a record is saved,
 * loaded, copied or compared. The fixture tests pass records through the file at m_strPath,
 * against literal text or by writing and reading again. The plain tests need no file: they copy
 * and compare records in memory and look at the item list itself.
 */
#include "tarvex/config/Configuration.h"
#include "RecordFileTest.h"
#include "tarvex/common/File.h"
#include "tarvex/common/Message.h"
#include "tarvex/common/Offset.h"
#include "tarvex/common/Position.h"
#include "tarvex/messages/MessageIds.h"

#include <gtest/gtest.h>

namespace
{
// A record with one field of every kind an item can bind.
class FCfgSample : public FConfiguration
{
public:
    bool m_bFlag = true;
    int m_iCount = 7;
    double m_dRate = 1.5;
    std::string m_strName = "C:\\dir";
    SStringList m_listNames{"a", "b"};
    int64_t m_i64Big = 1234567890123LL;
    FBitAction m_bactLines{3};
    FOffset m_offShift{1, 2, 3, 4};
    FPosition m_posPark{5, 6, 7, 8};
    int m_iOldKey = 0;
    int m_aiSlot[2] = {10, 20};

    void CreateFileItems(int index) override
    {
        // The items are given the addresses of the members, so loading writes straight into this
        // object. The order of the calls below is also the order of the keys in the file.
        BeginItems("sample", index);
        AddItem("m_bFlag", &m_bFlag);
        AddItem("m_iCount", &m_iCount);
        AddItem("m_dRate", &m_dRate);
        AddItem("m_strName", &m_strName);
        AddItem("m_listNames", &m_listNames);
        AddItem("m_i64Big", &m_i64Big);
        AddBitActionItems("m_bactLines", &m_bactLines);
        AddOffsetItems("m_offShift", &m_offShift);
        AddPositionItems("m_posPark", &m_posPark);
        // With false the key is loaded when present but left out when the record is saved.
        AddItem("m_iOldKey", &m_iOldKey, false);
        AddArrayItems("m_aiSlot", m_aiSlot, 2);
    }
};

// A second record class with a different section and item, needed to provoke a mismatch with
// FCfgSample.
class FCfgOther : public FConfiguration
{
public:
    int m_iValue = 0;
    void CreateFileItems(int index) override
    {
        BeginItems("other", index);
        AddItem("m_iValue", &m_iValue);
    }
};

using ConfigurationTest = RecordFileTest;

TEST_F(ConfigurationTest, SectionNameCarriesTheIndexOfNumberedRecords)
{
    FCfgSample single;
    // An index of -1 leaves the section name bare, while 0 still counts as a number and gives
    // "sample0".
    single.CreateFileItems(-1);
    EXPECT_EQ(single.GetSection(), "sample");
    FCfgSample numbered;
    numbered.CreateFileItems(12);
    EXPECT_EQ(numbered.GetSection(), "sample12");
    for (const FFileItem& item : numbered.GetItems())
        EXPECT_EQ(item.GetSection(), "sample12");
}

TEST_F(ConfigurationTest, WritesStoredKeysInOrderWithComponentKeys)
{
    FCfgSample record;
    record.CreateFileItems(0);
    record.m_bactLines.SetOn(0);
    record.m_bactLines.SetOff(1);
    Save(record);
    EXPECT_EQ(ReadText(), "[sample0]\r\n"
                          "m_bFlag=1\r\n"
                          "m_iCount=7\r\n"
                          "m_dRate=1.500000000000\r\n"
                          "m_strName=C:\\\\dir\r\n"
                          "m_listNames=a;b\r\n"
                          "m_i64Big=1234567890123\r\n"
                          "m_bactLines.0=0\r\n"
                          "m_bactLines.1=1\r\n"
                          "m_bactLines.2=2\r\n"
                          "m_offShift.0=1.000000000000\r\n"
                          "m_offShift.1=2.000000000000\r\n"
                          "m_offShift.2=3.000000000000\r\n"
                          "m_offShift.3=4.000000000000\r\n"
                          "m_posPark.0=5.000000000000\r\n"
                          "m_posPark.1=6.000000000000\r\n"
                          "m_posPark.2=7.000000000000\r\n"
                          "m_posPark.3=8.000000000000\r\n"
                          "m_aiSlot.0=10\r\n"
                          "m_aiSlot.1=20\r\n");
}

TEST_F(ConfigurationTest, ReadingChangesOnlyThePresentKeys)
{
    WriteText("[sample0]\r\nm_iCount=42\r\nm_offShift.2=-9.5\r\nm_iOldKey=3\r\nm_listNames=x;y;z\r\n"
              "m_bFlag=2\r\nm_bactLines.1=0\r\n");
    FCfgSample record;
    record.CreateFileItems(0);
    record.m_bactLines.SetAllSettings(FBitAction::BitOn);
    Load(record);
    EXPECT_EQ(record.m_iCount, 42);
    EXPECT_DOUBLE_EQ(record.m_offShift.GetValue(2), -9.5);
    EXPECT_DOUBLE_EQ(record.m_offShift.GetValue(0), 1.0);
    EXPECT_EQ(record.m_iOldKey, 3) << "keys that are no longer written are still read";
    EXPECT_EQ(record.m_listNames, (SStringList{"x", "y", "z"}));
    EXPECT_FALSE(record.m_bFlag) << "only the value 1 reads as true";
    EXPECT_DOUBLE_EQ(record.m_dRate, 1.5);
    EXPECT_EQ(record.m_strName, "C:\\dir");
    // A missing output-line key leaves the line alone, whatever it held before.
    EXPECT_EQ(record.m_bactLines.GetSetting(0), FBitAction::BitUnchanged);
    EXPECT_EQ(record.m_bactLines.GetSetting(1), FBitAction::BitOn);
    EXPECT_EQ(record.m_bactLines.GetSetting(2), FBitAction::BitUnchanged);
}

TEST_F(ConfigurationTest, ReadOnlyKeysAreDroppedWhenTheFileIsWrittenAgain)
{
    WriteText("[sample0]\r\nm_iOldKey=3\r\n");
    FCfgSample record;
    record.CreateFileItems(0);
    // The file is opened by hand instead of through Load because the result of Close(false) is
    // itself checked.
    FFile file(m_strPath);
    ASSERT_TRUE(file.Open(false));
    file.ReadAll();
    record.Read(file);
    ASSERT_TRUE(file.Close(false)) << "loading alone does not rewrite";
    Save(record);
    EXPECT_EQ(ReadText().find("m_iOldKey"), std::string::npos);
}

TEST_F(ConfigurationTest, WrittenRecordReadsBackEqual)
{
    FCfgSample written;
    written.CreateFileItems(0);
    written.m_dRate = 0.1 + 0.2;
    // These values strain the line format: a line break inside a string must not end its key line,
    // and the empty middle name must come back as an element of its own.
    written.m_strName = "line\r\nbreak";
    written.m_listNames = {"one", "", "three"};
    written.m_bactLines.SetOff(2);
    written.m_posPark.SetValue(3, -0.000000000001);
    Save(written);
    FCfgSample read;
    read.CreateFileItems(0);
    Load(read);
    EXPECT_EQ(read.m_strName, written.m_strName);
    EXPECT_EQ(read.m_listNames, written.m_listNames);
    EXPECT_EQ(read.m_bactLines.GetSetting(2), FBitAction::BitOff);
}

TEST(Configuration, SetDataFromCopiesValuesNotBindings)
{
    FCfgSample source;
    source.CreateFileItems(0);
    source.m_iCount = 99;
    source.m_listNames = {"q"};
    source.m_offShift.SetValue(1, 42.0);
    source.m_bactLines.SetOn(2);
    FCfgSample target;
    target.CreateFileItems(0);
    EXPECT_FALSE(target.IsDataEqual(source));
    target.SetDataFrom(source);
    EXPECT_TRUE(target.IsDataEqual(source));
    // Had the bindings been copied, both item lists would point at the fields of the source, and
    // the last comparison would still find the records equal.
    source.m_iCount = 1;
    EXPECT_EQ(target.m_iCount, 99) << "the target's items still bind the target's fields";
    EXPECT_FALSE(target.IsDataEqual(source));
}

TEST(Configuration, EqualityIsExact)
{
    FCfgSample a;
    a.CreateFileItems(0);
    FCfgSample b;
    b.CreateFileItems(0);
    EXPECT_TRUE(a.IsDataEqual(b));
    // The step is tiny but well above the spacing of doubles near 1.5, so a comparison with a
    // tolerance would miss it. Each difference is undone before the next one, so that every check
    // rests on a single field.
    b.m_dRate += 1e-12;
    EXPECT_FALSE(a.IsDataEqual(b));
    b.m_dRate = a.m_dRate;
    b.m_strName = "c:\\dir";
    EXPECT_FALSE(a.IsDataEqual(b)) << "strings compare case-sensitively";
    b.m_strName = a.m_strName;
    // An extra empty name still makes the list longer, so {a, b} and {a, b, ""} differ.
    b.m_listNames.push_back("");
    EXPECT_FALSE(a.IsDataEqual(b));
}

TEST(Configuration, RecordsOfDifferentClassesAreAnInternalError)
{
    FCfgSample sample;
    sample.CreateFileItems(0);
    FCfgOther other;
    other.CreateFileItems(0);
    try
    {
        // The exception is caught here, not just expected, so that its message ID can be checked.
        sample.SetDataFrom(other);
        FAIL() << "copying between different records must not go through";
    }
    catch (const FMessage& message)
    {
        EXPECT_EQ(message.GetID(), FMessageId::UNKNOWN_ERROR);
    }
    // Comparing records of different classes throws as well; it does not simply return false.
    EXPECT_THROW((void)sample.IsDataEqual(other), FMessage);
}

TEST(Configuration, CreatingItemsAgainStartsAFreshList)
{
    FCfgSample record;
    record.CreateFileItems(1);
    // The count is taken before the second call; if items were appended to the old list, the size
    // would double.
    const size_t count = record.GetItems().size();
    record.CreateFileItems(2);
    EXPECT_EQ(record.GetItems().size(), count);
    EXPECT_EQ(record.GetSection(), "sample2");
}
} // namespace
