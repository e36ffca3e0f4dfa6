/*
 * Tests the single-section configuration records and the small calculations some of them offer.
 * Table-driven tests build a record through a factory, give it its file items, then save it, alter
 * the text, load it into another record and compare. A second table feeds in keys that are read
 * but no longer written. The remaining tests set fields directly on a record and check the derived
 * value, without touching a file.
 */
#include "ConfigTestSupport.h"
#include "DefaultSections.h"
#include "tarvex/common/ValueList.h"
#include "tarvex/config/CfgAxis.h"
#include "tarvex/config/CfgAxisServo.h"
#include "tarvex/config/CfgComm.h"
#include "tarvex/config/CfgDirectServo.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/config/CfgMotorLine.h"
#include "tarvex/config/CfgSignal.h"
#include "tarvex/config/CfgThreading.h"
#include "tarvex/config/ModuleVersion.h"
#include "tarvex/config/StorableData.h"
#include "tarvex_test/CaseName.h"

#include <functional>
#include <memory>

namespace
{
// Ties a record factory to the section it must write. An index of -1 stands for a record whose
// section has no number, while 2 for the axis record gives "axis2".
struct RecordCase
{
    const char* szName;
    std::function<std::unique_ptr<FConfiguration>()> make;
    int iIndex;
    const char* szSection;
    // Held as a pointer and followed only inside the test body, so building the table does not
    // depend on the expected lines having been initialised already.
    const std::vector<std::string>* pExpectedLines;
};

// Gives the tables one function signature for the different record classes by returning the new
// record through its base class.
template <class Record> std::unique_ptr<FConfiguration> Make()
{
    return std::make_unique<Record>();
}

const RecordCase RECORD_CASES[] = {
    {"main", Make<FCfgMain>, -1, "main", &DefaultSections::MAIN},
    {"signal", Make<FCfgSignal>, -1, "signal", &DefaultSections::SIGNAL},
    {"comm", Make<FCfgComm>, -1, "comm", &DefaultSections::COMM},
    {"threading", Make<FCfgThreading>, -1, "threading", &DefaultSections::THREADING},
    {"axis", Make<FCfgAxis>, 2, "axis2", &DefaultSections::AXIS},
    {"axis_servo", Make<FCfgAxisServo>, 3, "axisservo3", &DefaultSections::AXIS_SERVO},
    {"direct_servo", Make<FCfgDirectServo>, -1, "directservo", &DefaultSections::DIRECT_SERVO},
    {"motor_line", Make<FCfgMotorLine>, 0, "motorline0", &DefaultSections::MOTOR_LINE},
};

class MachineRecord : public SettingsFileTest, public ::testing::WithParamInterface<RecordCase>
{
protected:
    std::unique_ptr<FConfiguration> Fresh() const
    {
        // The items are created under the case's index before the record is handed out, so the
        // tests can save or load it straight away.
        std::unique_ptr<FConfiguration> record = GetParam().make();
        record->CreateFileItems(GetParam().iIndex);
        return record;
    }
};

TEST_P(MachineRecord, FreshRecordWritesItsStoredKeysInOrderWithTheirDefaults)
{
    const std::unique_ptr<FConfiguration> record = Fresh();
    Save(*record);
    const std::string text = ReadText();
    EXPECT_EQ(SectionsOf(text), std::vector<std::string>{GetParam().szSection});
    EXPECT_EQ(LinesOfSection(text, GetParam().szSection), *GetParam().pExpectedLines);
}

// Every stored key must land in its own field and be written back from it: a
// key bound to another field, or not read, changes the rewritten text.
TEST_P(MachineRecord, EveryStoredKeyReadsIntoItsOwnFieldAndWritesBack)
{
    const std::unique_ptr<FConfiguration> fresh = Fresh();
    Save(*fresh);
    const std::string written = ReadText();
    // The rounds are independent: the shifted text is made from the default text and not from the
    // previous round, and a new record is loaded, so a failure can be traced to the pattern number
    // it reports.
    for (int pattern = 0; pattern < 8; ++pattern)
    {
        const std::string shifted = ShiftEveryValue(written, pattern);
        WriteText(shifted);
        const std::unique_ptr<FConfiguration> changed = Fresh();
        Load(*changed);
        std::filesystem::remove(m_strPath);
        Save(*changed);
        EXPECT_EQ(FirstDifference(ReadText(), shifted), "") << "pattern " << pattern;

        // A third record, loaded from the rewritten file, must match the second, which shows that
        // the file alone carries the data. The comparison with the fresh record rules out that
        // both merely hold defaults.
        const std::unique_ptr<FConfiguration> reread = Fresh();
        Load(*reread);
        EXPECT_TRUE(reread->IsDataEqual(*changed));
        EXPECT_FALSE(reread->IsDataEqual(*fresh));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMachineRecord, MachineRecord, ::testing::ValuesIn(RECORD_CASES), CaseName());

// Keys older files held: read into the record, gone from the next file.
struct ReadOnlyCase
{
    const char* szName;
    std::function<std::unique_ptr<FConfiguration>()> make;
    const char* szSection;
    const char* szKey;
    const char* szValue;
    // Takes the base class and casts down without a check, so the lambda in a row must name the
    // same class as that row's factory.
    std::function<bool(const FConfiguration&)> isRead;
};

const ReadOnlyCase READ_ONLY_CASES[] = {
    {"main_step_signal", Make<FCfgMain>, "main", "m_iStepSignal", "3",
     [](const FConfiguration& r) { return static_cast<const FCfgMain&>(r).m_iStepSignal == 3; }},
    {"main_pulse_width", Make<FCfgMain>, "main", "m_iStepPulseWidthUsec", "17",
     [](const FConfiguration& r) { return static_cast<const FCfgMain&>(r).m_iStepPulseWidthUsec == 17; }},
    {"main_simulate", Make<FCfgMain>, "main", "m_bSimulate", "1",
     [](const FConfiguration& r) { return static_cast<const FCfgMain&>(r).m_bSimulate; }},
    {"main_sg_model", Make<FCfgMain>, "main", "m_iSgModel", "4",
     [](const FConfiguration& r) { return static_cast<const FCfgMain&>(r).m_iSgModel == 4; }},
    {"main_move_coord_period", Make<FCfgMain>, "main", "m_dMoveCoordUpdatePeriodSec", "2.5",
     [](const FConfiguration& r)
     { return static_cast<const FCfgMain&>(r).m_dMoveCoordUpdatePeriodSec == 2.5; }},
    {"axis_line", Make<FCfgAxis>, "axis", "m_iAxisLine", "3",
     [](const FConfiguration& r) { return static_cast<const FCfgAxis&>(r).m_iAxisLine == 3; }},
    {"axis_polarity", Make<FCfgAxis>, "axis", "m_iPolarity", "-1",
     [](const FConfiguration& r) { return static_cast<const FCfgAxis&>(r).m_iPolarity == -1; }},
    {"axis_full_step_ramp", Make<FCfgAxis>, "axis", "m_iRamprateFullStep", "800",
     [](const FConfiguration& r) { return static_cast<const FCfgAxis&>(r).m_iRamprateFullStep == 800; }},
};

class ReadOnlyKey : public SettingsFileTest, public ::testing::WithParamInterface<ReadOnlyCase>
{
};

// Saving opens the file without loading it, so what the records do not write
// is gone from the rewritten file.
TEST_P(ReadOnlyKey, IsReadFromAnOlderFileAndDroppedOnTheNextWrite)
{
    const ReadOnlyCase& c = GetParam();
    WriteText(std::string("[") + c.szSection + "]\r\n" + c.szKey + "=" + c.szValue + "\r\n");
    const std::unique_ptr<FConfiguration> record = c.make();
    // Index -1 leaves the section unnumbered, which is why the axis rows name "axis" here although
    // the other table uses "axis2".
    record->CreateFileItems(-1);
    Load(*record);
    EXPECT_TRUE(c.isRead(*record));
    Save(*record);
    const std::vector<std::string> keys = KeysOfSection(ReadText(), c.szSection);
    // An empty section would also hold no older key, so the count below proves something only when
    // other keys were written.
    EXPECT_FALSE(keys.empty());
    EXPECT_EQ(std::count(keys.begin(), keys.end(), c.szKey), 0);
}

INSTANTIATE_TEST_SUITE_P(OlderKeys, ReadOnlyKey, ::testing::ValuesIn(READ_ONLY_CASES), CaseName());

TEST(CfgMain, FreshRecordHoldsNoOlderSignalSettings)
{
    // This record never gets file items, so the values checked on it come from construction alone.
    const FCfgMain main;
    FCfgMain other;
    other.CreateFileItems(-1);
    FCfgMain same;
    same.CreateFileItems(-1);
    EXPECT_TRUE(other.IsDataEqual(same)) << "two fresh records compare equal, read-only fields included";
    EXPECT_EQ(main.m_iStepSignal, 0);
    EXPECT_FALSE(main.m_bSimulate);
    EXPECT_FALSE(main.m_bExpress);
}

struct InputLineCase
{
    const char* szName;
    int iPulsarChip;
    bool bExpansionBoard;
    int iExpected;
};

// Only chip 10 together with the board gives 16 lines. The rows drop one condition at a time, and
// either missing condition brings the count back to 8.
const InputLineCase INPUT_LINE_CASES[] = {
    {"chip_9_with_board", 9, true, 8},
    {"chip_10_with_board", 10, true, 16},
    {"chip_10_without_board", 10, false, 8},
    {"chip_1_without_board", 1, false, 8},
};

class InputLineCount : public ::testing::TestWithParam<InputLineCase>
{
};

TEST_P(InputLineCount, NeedsTheChipAndTheBoard)
{
    FCfgMain main;
    main.m_iPulsarChip = GetParam().iPulsarChip;
    main.m_bIoExpansionBoard = GetParam().bExpansionBoard;
    EXPECT_EQ(main.GetInputLineCount(), GetParam().iExpected);
}

INSTANTIATE_TEST_SUITE_P(Boards, InputLineCount, ::testing::ValuesIn(INPUT_LINE_CASES), CaseName());

// The revision and the chip get different numbers so the result shows which one was used: type 2
// with revision 2 gives 22, while type 1 gives the chip number 7.
TEST(CfgMain, HardwareCodeNamesTheChipOrTheRevision)
{
    FCfgMain main;
    main.m_iSgType = 2;
    main.m_iQuasarRev = 2;
    main.m_iPulsarChip = 7;
    EXPECT_EQ(main.GetHw(), 22);
    main.m_iSgType = 1;
    EXPECT_EQ(main.GetHw(), 7);
    main.m_iSgType = 3;
    EXPECT_EQ(main.GetHw(), 22) << "any board but the Pulsar one counts as the Quasar board";
}

// The speed at minimum voltage is the higher one here, so the getters must compare the two values:
// 200 is the minimum although it belongs to the maximum voltage.
TEST(CfgMain, SpindleSpeedsAreOrdered)
{
    FCfgMain main;
    main.m_dSpindleRpmMinVoltage = 3000.0;
    main.m_dSpindleRpmMaxVoltage = 200.0;
    EXPECT_EQ(main.GetRpmMin(), 200.0);
    EXPECT_EQ(main.GetRpmMax(), 3000.0);
}

// The flag stays set when the board type changes to 1, so the board alone turns express mode off.
// Boxcar mode is the opposite of express mode in both states where it is checked.
TEST(CfgMain, ExpressModeNeedsTheFlagAndTheQuasarBoard)
{
    FCfgMain main;
    main.m_iSgType = 2;
    EXPECT_FALSE(main.ExpressMode());
    main.m_bExpress = true;
    EXPECT_TRUE(main.ExpressMode());
    EXPECT_FALSE(main.BoxcarMode());
    main.m_iSgType = 1;
    EXPECT_FALSE(main.ExpressMode());
    EXPECT_TRUE(main.BoxcarMode());
}

struct FramesCase
{
    const char* szName;
    double dPeriod;
    int iExpected;
};

const FramesCase FRAMES_CASES[] = {
    {"period_0_03", 0.03, 33},    {"period_0_01", 0.01, 100},       {"period_0", 0.0, 1},
    {"negative_period", -0.5, 1}, {"period_0_4_rounds_up", 0.4, 3},
};

class FramesPerSec : public ::testing::TestWithParam<FramesCase>
{
};

TEST_P(FramesPerSec, FollowTheViewportPeriod)
{
    FCfgMain main;
    main.m_dViewportUpdatePeriodSec = GetParam().dPeriod;
    EXPECT_EQ(main.GetFramesPerSec(), GetParam().iExpected);
}

INSTANTIATE_TEST_SUITE_P(Periods, FramesPerSec, ::testing::ValuesIn(FRAMES_CASES), CaseName());

TEST(CfgSignal, ActualTimeBetweenStepsIsTheLargestOfItsBounds)
{
    FCfgSignal signal;
    EXPECT_EQ(signal.GetActualTimeBetweenSteps(), 2) << "1 and 1 are raised to the board's 2";
    // Both bounds now exceed or meet different limits: 5 wins over a setup time of 3 and the
    // board's 2, and once the setup time is 7 that value wins instead.
    signal.m_iTimeBetweenStepsMinUsec = 5;
    signal.m_iDirStepSetupUsec = 3;
    EXPECT_EQ(signal.GetActualTimeBetweenSteps(), 5);
    signal.m_iDirStepSetupUsec = 7;
    EXPECT_EQ(signal.GetActualTimeBetweenSteps(), 7);
}

// The expected byte rate is a tenth of the baud rate, as in 9600 giving 960, so the two columns
// have to be changed together.
struct BaudCase
{
    const char* szName;
    int iIndex;
    int iBaud;
    int iBytes;
};

// Indices outside the table take the default index 2.
const BaudCase BAUD_CASES[] = {
    {"index_0", 0, 9600, 960},           {"index_1", 1, 19200, 1920},   {"index_2", 2, 38400, 3840},
    {"index_3", 3, 57600, 5760},         {"index_4", 4, 115000, 11500}, {"index_5", 5, 38400, 3840},
    {"negative_index", -1, 38400, 3840},
};

class BaudRate : public ::testing::TestWithParam<BaudCase>
{
};

TEST_P(BaudRate, FollowsTheIndex)
{
    FCfgComm comm;
    comm.m_iBaudrate = GetParam().iIndex;
    EXPECT_EQ(comm.GetNumericBaudrate(), GetParam().iBaud);
    EXPECT_EQ(comm.GetNumericByteRate(), GetParam().iBytes);
}

INSTANTIATE_TEST_SUITE_P(Indices, BaudRate, ::testing::ValuesIn(BAUD_CASES), CaseName());

TEST(CfgDirectServo, TableStartsAsTheIdentityAndIsNeverStored)
{
    FCfgDirectServo servo;
    // Items are created first so that the loop over them below has the record's real stored keys
    // to look through.
    servo.CreateFileItems(-1);
    for (int i = 0; i < FCfgDirectServo::TABLE_SIZE; ++i)
        EXPECT_EQ(servo.m_aiTable[i], i);
    for (const FFileItem& item : servo.GetItems())
        EXPECT_EQ(item.GetKey().find("Table"), std::string::npos);
}

struct VersionCase
{
    const char* szName;
    FModuleVersion version;
    FModuleVersion other;
    bool bNewer;
    bool bEqual;
};

// The less important parts are set against the outcome where possible. In {2, 0, 0} against {1, 9,
// 9} the major number must decide before the larger minor and revision are looked at. Equal
// versions are not newer.
const VersionCase VERSION_CASES[] = {
    {"equal", {1, 2, 3}, {1, 2, 3}, false, true},
    {"higher_major_beats_lower_minor", {2, 0, 0}, {1, 9, 9}, true, false},
    {"lower_major_loses_to_higher_minor", {1, 9, 9}, {2, 0, 0}, false, false},
    {"higher_minor", {1, 3, 0}, {1, 2, 9}, true, false},
    {"higher_revision", {1, 2, 4}, {1, 2, 3}, true, false},
    {"lower_revision", {1, 2, 3}, {1, 2, 4}, false, false},
};

class ModuleVersion : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(ModuleVersion, ComparesMajorThenMinorThenRevision)
{
    const VersionCase& c = GetParam();
    EXPECT_EQ(c.version.IsNewerThan(c.other), c.bNewer);
    EXPECT_EQ(c.version.IsEqualTo(c.other), c.bEqual);
    // The operator is checked next to the named method so that the two cannot drift apart.
    EXPECT_EQ(c.version == c.other, c.bEqual);
}

INSTANTIATE_TEST_SUITE_P(Pairs, ModuleVersion, ::testing::ValuesIn(VERSION_CASES), CaseName());

TEST(FModuleVersion, DisplayStringAndDefaults)
{
    // The parts are printed as plain whole numbers without padding, so a minor number of 10 keeps
    // both digits.
    EXPECT_EQ(FModuleVersion(4, 10, 0).GetDisplayString(), "4.10.0");
    EXPECT_EQ(FModuleVersion().GetDisplayString(), "0.0.0");
}

// The base class accepts a value list without keeping it and answers with null, so code working
// through the base must expect null from GetValueList.
TEST(FStorableData, TheBaseHasNoValues)
{
    FStorableData data;
    FValueList values;
    values["x"] = "1";
    data.SetValueList(values);
    EXPECT_EQ(data.GetValueList(), nullptr);
}
} // namespace
