/*
 * Checks how configuration records are stored in settings files and what they compute from their
 * fields. The first half runs each record type through the same steps: create its file items, save
 * or load the section, and compare the complete text, so key order, defaults and number format are
 * all pinned by one table. Keys from older files form a second group, which must be read but never
 * written back. The second half takes single records and checks conversion of old data, rounding,
 * trimming, display text and fallbacks. A record needs CreateFileItems before it is loaded or
 * saved, and tests that touch the engine's services destroy them afterwards.
 */
#include "ConfigTestSupport.h"
#include "tarvex/common/File.h"
#include "tarvex/config/CfgArrange.h"
#include "tarvex/config/CfgFixture.h"
#include "tarvex/config/CfgImport.h"
#include "tarvex/config/CfgInput.h"
#include "tarvex/config/CfgInputResponse.h"
#include "tarvex/config/CfgInterlock.h"
#include "tarvex/config/CfgInterpreter.h"
#include "tarvex/config/CfgMcodeOutput.h"
#include "tarvex/config/CfgMcodeSub.h"
#include "tarvex/config/CfgOutput.h"
#include "tarvex/config/CfgProbe.h"
#include "tarvex/config/CfgRackPos.h"
#include "tarvex/config/CfgRefPoint.h"
#include "tarvex/config/CfgSenseTool.h"
#include "tarvex/config/CfgSenseZero.h"
#include "tarvex/config/CfgTool.h"
#include "tarvex/config/CfgToolChange.h"
#include "tarvex/services/Sys.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace
{
// Floating point values are written with twelve decimals. The tests compare text, so "0" or "1.0"
// would not match.
const std::string ZERO = "0.000000000000";
const std::string ONE = "1.000000000000";

// The lines "key.0=value" .. "key.<count - 1>=value" of a composite field.
std::vector<std::string> Indexed(const std::string& key, int count, const std::string& value)
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(key + "." + std::to_string(i) + "=" + value);
    return lines;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    // Keeps the parts in the order given. This matters because the expected section is compared
    // line by line, and composite fields sit between plain ones in some records.
    std::vector<std::string> lines;
    for (const std::vector<std::string>& part : parts)
        lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

std::string SectionText(const std::string& section, const std::vector<std::string>& lines)
{
    // Every line ends in a carriage return and line feed, the last one included, and an empty list
    // gives the header alone.
    std::string text = "[" + section + "]\r\n";
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

using MakeRecord = std::function<std::unique_ptr<FConfiguration>()>;

// Returns a factory rather than a record, so each test can create as many independent records as
// it needs. The index becomes part of the section name: 3 gives "input3", while the records that
// exist once pass -1 and get a name without a number.
template <class Record> MakeRecord Maker(int index)
{
    return [index]
    {
        auto record = std::make_unique<Record>();
        record->CreateFileItems(index);
        // Only the pointer is moved into the base type. The record itself stays where
        // CreateFileItems ran on it.
        return std::unique_ptr<FConfiguration>(std::move(record));
    };
}

struct RecordCase
{
    const char* szName;
    MakeRecord make;
    const char* szSection;
    // The section a fresh record writes: its stored keys in order with their defaults.
    std::vector<std::string> astrWritten;
    // Lines of an older file: keys that are read but never written, with
    // values other than the defaults.
    std::vector<std::string> astrOlderLines;
};

// A new, removed or reordered key has to be changed here as well, since the text of a fresh record
// must match its row exactly. Composite fields take one line per element, so the sixteen output
// settings of McodeOutput become "m_bactOutput.0=2" to "m_bactOutput.15=2".
const RecordCase RECORD_CASES[] = {
    {"Input",
     Maker<FCfgInput>(3),
     "input3",
     {"m_strDescription=", "m_bNormallyClosed=1", "m_iFunction=6", "m_iAxis=-1", "m_iDirection=0",
      "m_dDebounceDistance=0.001000000000"},
     {"m_iType=5"}},
    {"Output", Maker<FCfgOutput>(15), "output15", {"m_strDescription="}, {}},
    {"InputResponse",
     Maker<FCfgInputResponse>(9),
     "inputresponse9",
     {"m_iInputLine=-1", "m_bNormal=0", "m_iMcode=-9999"},
     {}},
    {"Interlock",
     Maker<FCfgInterlock>(0),
     "interlock0",
     {"m_iOutputLine1=-1", "m_bOn1=1", "m_iOutputLine2=-1", "m_bOn2=1"},
     {}},
    {"McodeOutput",
     Maker<FCfgMcodeOutput>(49),
     "mcodeoutput49",
     Join({{"m_iNumber=-9999", "m_strDescription=", "m_dDelaySec=" + ZERO, "m_bBeforeMove=1",
            "m_bDelayBeforeSetLines=0"},
           Indexed("m_bactOutput", 16, "2")}),
     {}},
    {"McodeSub",
     Maker<FCfgMcodeSub>(7),
     "mcodesub7",
     {"m_iNumber=-9999", "m_strDescription=", "m_strMacro=", "m_bBeforeMove=1"},
     {}},
    {"RefPoint",
     Maker<FCfgRefPoint>(19),
     "refpoint19",
     Join({{"m_strDescription=", "m_bIsMach=1"}, Indexed("m_posPoint", 4, ZERO)}),
     {"m_posMach.0=1.5", "m_posMach.1=-2", "m_posMach.2=3.25", "m_posMach.3=90"}},
    {"RackPos",
     Maker<FCfgRackPos>(4),
     "rackpos4",
     Join({{"m_dInitialMach=" + ZERO, "m_dNearGripMach=" + ZERO, "m_dNearReleaseMach=" + ZERO,
            "m_dGripMach=" + ZERO, "m_dReleaseMach=" + ZERO},
           Indexed("m_posMach", 4, ZERO)}),
     {}},
    {"Tool",
     Maker<FCfgTool>(9),
     "tool9",
     Join({{"m_strDescription=", "m_dDiameter=" + ZERO}, Indexed("m_offGeom", 4, ZERO)}),
     {}},
    {"Arrange", Maker<FCfgArrange>(0), "arrange0", Indexed("m_aiTool", 20, "0"), {}},
    {"ToolChange",
     Maker<FCfgToolChange>(-1),
     "toolchange",
     {"m_iMode=1", "m_dFeedrate=" + ONE, "m_bCheckPower=1", "m_iPowerInputLine=9",
      "m_bCheckPowerInputNormal=1", "m_bSenseTool=0"},
     {}},
    {"SenseTool",
     Maker<FCfgSenseTool>(-1),
     "sensetool",
     Join({{"m_dInitialMach=" + ZERO, "m_dStartMach=" + ZERO, "m_dStopMach=-1.000000000000",
            "m_dFeedrate=" + ONE, "m_iInputLine=0", "m_iDirection=-1", "m_bUse=1", "m_strFormula=#Machine.Z",
            "m_iMcodeBegin=5", "m_bSenseRetract=0"},
           Indexed("m_posSensorMach", 4, ZERO)}),
     {}},
    {"SenseZero",
     Maker<FCfgSenseZero>(-1),
     "sensezero",
     Join({{"m_bUse=0", "m_iInputLine=0", "m_dFeedrate=" + ONE, "m_dDistanceMax=" + ONE,
            "m_dSensorOffset=" + ONE, "m_dRetractOffset=" + ZERO},
           Indexed("m_abAxisOn", 4, "0"),
           {"m_iDirection=-1"}}),
     {}},
    {"Probe",
     Maker<FCfgProbe>(-1),
     "probe",
     Join({{"m_iInputLine=0", "m_dFeedrate=" + ONE, "m_dRetractOffset=" + ZERO, "m_bUse=0",
            "m_iPointFileType=0", "m_iPointFileDelimiter=0", "m_iAxisSense=2", "m_iDirection=-1",
            "m_dDiameter=" + ONE},
           Indexed("m_bOutputFile", 4, "0"),
           {"m_aiAxisGrid.0=0", "m_aiAxisGrid.1=1"}}),
     {}},
    {"Interpreter",
     Maker<FCfgInterpreter>(-1),
     "interpreter",
     Join({{"m_dCannedCycleD=0.010000000000", "m_bM00message=1", "m_bIgnoreG54=0",
            "m_dWaitInputTimeout=10.000000000000", "m_dHelixChordError=0.001000000000", "m_bExecuteM01=1",
            "m_bExecuteOptionalBlocks=1", "m_bOffsetToolMismatchWarning=1", "m_bDwellPparamIsMillisec=1"},
           Indexed("m_adScale", 3, ONE)}),
     {"m_dWaitInputDebounce=0.5"}},
    {"Import",
     Maker<FCfgImport>(-1),
     "import",
     Join({{"m_iDecimals=4", "m_iCircleMode=0", "m_iOriginMode=1", "m_bLineNumbers=0", "m_bOptimize=1",
            "m_dJoinTol=0.001000000000", "m_dZup=0.250000000000", "m_dFeedrate=10.000000000000",
            "m_dScale=" + ONE, "m_dFeedratePlunge=5.000000000000", "m_dZdownHoles=-0.100000000000",
            "m_dZdownMill=-0.100000000000", "m_dDepthIncr=0.100000000000", "m_dOriginX=" + ZERO,
            "m_dOriginY=" + ZERO},
           Indexed("m_astrAddFile", 2, ""),
           Indexed("m_astrAddFeature", 3, ""),
           {"m_dDiamDrillLowerBound=" + ZERO, "m_dDiamDrillUpperBound=" + ZERO,
            "m_dSplineChordError=0.010000000000", "m_bAddStandard=0", "m_bAddSpindle=0", "m_bAddCutterComp=0",
            "m_iAddCutterCompType=1", "m_iAddTool=0", "m_bUseFileZ=0"}}),
     {}},
};

// SettingsFileTest is already a test fixture, so only the parameter interface is added. Deriving
// from TestWithParam too would bring in a second test base class.
class RecordLayoutTest : public SettingsFileTest, public ::testing::WithParamInterface<RecordCase>
{
};

TEST_P(RecordLayoutTest, FreshRecordWritesItsStoredKeysInOrderWithTheirDefaults)
{
    std::unique_ptr<FConfiguration> record = GetParam().make();
    EXPECT_EQ(record->GetSection(), GetParam().szSection);
    // Nothing is loaded before the save, so the file shows the defaults set by the record itself.
    Save(*record);
    EXPECT_EQ(ReadText(), SectionText(GetParam().szSection, GetParam().astrWritten));
}

TEST_P(RecordLayoutTest, ReadOnlyKeysAreExactlyTheListedOnes)
{
    std::unique_ptr<FConfiguration> record = GetParam().make();
    std::vector<std::string> readOnly;
    // Collects the keys in item order and compares them as a list. A key that stops being saved by
    // mistake therefore fails here, and so does an older key listed in the wrong order.
    for (const FFileItem& item : record->GetItems())
        if (!item.GetSave())
            readOnly.push_back(item.GetKey());
    std::vector<std::string> listed;
    // Keeps the part before the equals sign, so "m_iType=5" becomes "m_iType".
    for (const std::string& line : GetParam().astrOlderLines)
        listed.push_back(line.substr(0, line.find('=')));
    EXPECT_EQ(readOnly, listed);
}

// A key bound to another field, or not read, changes the rewritten text; over
// the eight patterns any two flags differ at least once.
TEST_P(RecordLayoutTest, EveryStoredKeyReachesItsOwnFieldAndReadsBackEqual)
{
    std::unique_ptr<FConfiguration> fresh = GetParam().make();
    const std::string written = SectionText(GetParam().szSection, GetParam().astrWritten);
    for (int pattern = 0; pattern < 8; ++pattern)
    {
        // Starts from the default text and alters the values, so a key that is not read keeps its
        // default and shows up as a difference in the rewritten file.
        const std::string shifted = ShiftEveryValue(written, pattern);
        WriteText(shifted);
        std::unique_ptr<FConfiguration> record = GetParam().make();
        Load(*record);
        // The file is removed so that the next save starts from nothing. Otherwise text left over
        // from WriteText could hide a key that the record does not write.
        std::filesystem::remove(m_strPath);
        Save(*record);
        EXPECT_EQ(ReadText(), shifted) << "pattern " << pattern;

        // A second record is read from the text the first one saved. It must equal that record and
        // differ from a fresh one, which also shows that IsDataEqual notices changed values and
        // does not simply return true.
        std::unique_ptr<FConfiguration> reread = GetParam().make();
        Load(*reread);
        EXPECT_TRUE(reread->IsDataEqual(*record));
        EXPECT_FALSE(reread->IsDataEqual(*fresh));
    }
}

// Tests defined for the base fixture do not run for this one. It is a separate suite so that it
// can be given only the records that have older keys.
class OlderKeysTest : public RecordLayoutTest
{
};

TEST_P(OlderKeysTest, ReadOnlyKeysAreReadButNeverWritten)
{
    std::unique_ptr<FConfiguration> fresh = GetParam().make();
    WriteText(SectionText(GetParam().szSection, GetParam().astrOlderLines));
    std::unique_ptr<FConfiguration> record = GetParam().make();
    Load(*record);
    for (size_t i = 0; i < record->GetItems().size(); ++i)
    {
        const FFileItem& item = record->GetItems()[i];
        // The file holds only older keys, so a saved item must still have its default and a
        // read-only item must have changed. Both sides are therefore expected to be equal exactly
        // when the item is saved. Comparing by position works because both records come from the
        // same factory.
        EXPECT_EQ(item.IsValueEqual(fresh->GetItems()[i]), item.GetSave()) << item.GetKey();
    }

    // Here the older file is left in place, so the save itself has to get rid of the old keys.
    Save(*record);
    EXPECT_EQ(ReadText(), SectionText(GetParam().szSection, GetParam().astrWritten))
        << "the older keys are dropped and nothing else changes";
}

INSTANTIATE_TEST_SUITE_P(Records, RecordLayoutTest, ::testing::ValuesIn(RECORD_CASES), CaseName());

// Rows without older keys are left out because they would load an empty section and check nothing
// about reading. This leaves Input, RefPoint and Interpreter.
std::vector<RecordCase> RecordsWithReadOnlyKeys()
{
    std::vector<RecordCase> cases;
    for (const RecordCase& row : RECORD_CASES)
        if (!row.astrOlderLines.empty())
            cases.push_back(row);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Records, OlderKeysTest, ::testing::ValuesIn(RecordsWithReadOnlyKeys()), CaseName());

// A record of one kind, with its items, and a file to read it from.
template <class Record> class OneRecordTest : public SettingsFileTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first, then the items are created. Both must be done before a test
        // calls LoadText.
        SettingsFileTest::SetUp();
        m_record.CreateFileItems(INDEX);
    }
    void LoadText(const std::vector<std::string>& lines)
    {
        // Uses the record's own section name, since keys under another section would not be found.
        // Loading goes into the same record each time, so values from an earlier load can carry
        // over.
        WriteText(SectionText(m_record.GetSection(), lines));
        Load(m_record);
    }

    static constexpr int INDEX = 2;
    Record m_record;
};

using McodeOutputFileTest = OneRecordTest<FCfgMcodeOutput>;

TEST_F(McodeOutputFileTest, MissingOutputLineKeysReadAsUnchanged)
{
    // Starts with all lines on, a value that neither the file nor the missing key should give. A
    // setting left untouched by the load is then visible.
    m_record.m_bactOutput.SetAllSettings(FBitAction::BitOn);
    m_record.m_iNumber = 8;
    std::vector<std::string> lines = Indexed("m_bactOutput", 16, "1");
    // Removes the line "m_bactOutput.5=1" from the middle, so the keys after it must still be
    // matched by their own index and not by their position in the file.
    lines.erase(lines.begin() + 5);
    LoadText(lines);
    for (int line = 0; line < 16; ++line)
        EXPECT_EQ(m_record.m_bactOutput.GetSetting(line),
                  line == 5 ? FBitAction::BitUnchanged : FBitAction::BitOff)
            << "line " << line;
    // The plain number behaves differently from the output settings above: 8 is not its default,
    // so keeping it shows that the load neither reset nor cleared the field.
    EXPECT_EQ(m_record.m_iNumber, 8) << "a missing plain key keeps the field's value";
}

struct FixtureZeroCase
{
    const char* szName;
    FOffset off;
    bool bZero;
};

// An offset of -9e-8 still counts as zero and 2e-7 does not, so the limit lies between them and
// applies to the absolute value. A bare "less than" check would let any negative offset pass as
// zero.
const FixtureZeroCase FIXTURE_ZERO_CASES[] = {
    {"AllZero", FOffset(0, 0, 0, 0), true},
    {"BelowTheToleranceOnX", FOffset(1e-8, 0, 0, 0), true},
    {"BelowTheToleranceNegative", FOffset(0, -9e-8, 0, 0), true},
    {"BeyondTheToleranceOnZ", FOffset(0, 0, 2e-7, 0), false},
    {"FourthAxisCounts", FOffset(0, 0, 0, 1), false},
};

class FixtureZeroTest : public ::testing::TestWithParam<FixtureZeroCase>
{
};

TEST_P(FixtureZeroTest, ZeroWithinTheStandardTolerance)
{
    FCfgFixture fixture;
    fixture.m_offGeom = GetParam().off;
    EXPECT_EQ(fixture.IsZero(), GetParam().bZero);
}

INSTANTIATE_TEST_SUITE_P(Offsets, FixtureZeroTest, ::testing::ValuesIn(FIXTURE_ZERO_CASES), CaseName());

// The engine's own axes, with their step sizes set for the case and the
// services restored to a fresh setup afterwards.
class FixtureNodeTest : public ::testing::Test
{
protected:
    // Step sizes are written to the shared services, so they are destroyed after each test to keep
    // them from reaching the next one.
    void TearDown() override { FSys::Destroy(); }
    static void SetResolutions(double x, double y, double z, double a)
    {
        // Four values for four axes: the loop below indexes this array up to AXIS_COUNT, so a
        // further axis needs an entry here too.
        const double resolutions[] = {x, y, z, a};
        for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
            FSys::CfgAxis(axis).m_dCuttingRes = resolutions[axis];
    }
};

TEST_F(FixtureNodeTest, EachAxisIsRoundedToItsOwnStep)
{
    // X: 0.00037 / 0.00025 = 1.48, which rounds to 1 step. Y: 0.000375 / 0.00025 = 1.5, which
    // rounds up to 2 steps, or 0.0005. The fourth axis: -0.026 / 0.01 = -2.6, which rounds to -3
    // steps, or -0.03, so negative values go to the nearest step and are not cut towards zero. Z
    // has step 0, which cannot be divided by, so its value passes through.
    SetResolutions(0.00025, 0.00025, 0.0, 0.01);
    FCfgFixture fixture;
    fixture.m_offGeom = FOffset(0.00037, 0.000375, 1.23456789, -0.026);
    const FOffset node = fixture.GetOffsetNode();
    EXPECT_NEAR(node.GetValue(0), 0.00025, 1e-12);
    EXPECT_NEAR(node.GetValue(1), 0.0005, 1e-12) << "halfway goes to the upper step";
    EXPECT_DOUBLE_EQ(node.GetValue(2), 1.23456789) << "an axis without a step size keeps the value";
    EXPECT_NEAR(node.GetValue(3), -0.03, 1e-12);
    EXPECT_DOUBLE_EQ(fixture.GetOffsetRef().GetValue(0), 0.00037) << "the stored offset is not rounded";
}

using RefPointFileTest = OneRecordTest<FCfgRefPoint>;

TEST_F(RefPointFileTest, OlderMachinePositionIsReadIntoItsOwnField)
{
    LoadText({"m_posMach.0=1.5", "m_posMach.1=-2", "m_posMach.2=3.25", "m_posMach.3=90"});
    EXPECT_EQ(m_record.m_posMach, FPosition(1.5, -2, 3.25, 90));
    // The older position must not spill into the current point, which keeps its default.
    EXPECT_EQ(m_record.m_posPoint, FPosition());
    Save(m_record);
    EXPECT_EQ(ReadText().find("m_posMach"), std::string::npos);
}

using InputFileTest = OneRecordTest<FCfgInput>;

struct ObsoleteTypeCase
{
    const char* szName;
    int iType;
    int iFunction;
    int iAxis;
    int iDirection;
};

// Types 0 to 7 pair an axis with a direction: half the number, rounded down, is the axis, and an
// odd number means the positive limit. Type 3 gives axis 1 (Y) and positive, type 6 gives axis 3
// and negative. Types 8 to 10 each stand for one function without an axis, and the values on
// either side of the range fall back to no function.
const ObsoleteTypeCase OBSOLETE_TYPE_CASES[] = {
    {"XNegativeLimit", 0, FCfgInput::FunctionAxisLimit, FEnum::AxisX, FSysEnum::PolarityNegative},
    {"YPositiveLimit", 3, FCfgInput::FunctionAxisLimit, FEnum::AxisY, FSysEnum::PolarityPositive},
    {"ZPositiveLimit", 5, FCfgInput::FunctionAxisLimit, FEnum::AxisZ, FSysEnum::PolarityPositive},
    {"FourthAxisNegativeLimit", 6, FCfgInput::FunctionAxisLimit, FEnum::AxisA, FSysEnum::PolarityNegative},
    {"FourthAxisPositiveLimit", 7, FCfgInput::FunctionAxisLimit, FEnum::AxisA, FSysEnum::PolarityPositive},
    {"Safety", 8, FCfgInput::FunctionSafety, FEnum::AxisNone, FSysEnum::PolarityNone},
    {"Sense", 9, FCfgInput::FunctionSense, FEnum::AxisNone, FSysEnum::PolarityNone},
    {"FeedHold", 10, FCfgInput::FunctionFeedHold, FEnum::AxisNone, FSysEnum::PolarityNone},
    {"NoFunction", 11, FCfgInput::FunctionNone, FEnum::AxisNone, FSysEnum::PolarityNone},
    {"UnknownAboveTheRange", 12, FCfgInput::FunctionNone, FEnum::AxisNone, FSysEnum::PolarityNone},
    {"UnknownNegative", -1, FCfgInput::FunctionNone, FEnum::AxisNone, FSysEnum::PolarityNone},
};

class InputObsoleteTypeTest : public InputFileTest, public ::testing::WithParamInterface<ObsoleteTypeCase>
{
};

TEST_P(InputObsoleteTypeTest, OlderTypeConvertsToFunctionAxisAndDirection)
{
    // All three fields start with values that no row expects together, so a conversion that sets
    // only the function leaves a stale axis or direction behind and fails.
    m_record.m_iFunction = FCfgInput::FunctionCycleStart;
    m_record.m_iAxis = FEnum::AxisY;
    m_record.m_iDirection = FSysEnum::PolarityPositive;
    LoadText({"m_iType=" + std::to_string(GetParam().iType)});
    EXPECT_TRUE(m_record.ConvertObsoleteData());
    EXPECT_EQ(m_record.m_iFunction, GetParam().iFunction);
    EXPECT_EQ(m_record.m_iAxis, GetParam().iAxis);
    EXPECT_EQ(m_record.m_iDirection, GetParam().iDirection);
}

INSTANTIATE_TEST_SUITE_P(Types, InputObsoleteTypeTest, ::testing::ValuesIn(OBSOLETE_TYPE_CASES), CaseName());

TEST_F(InputFileTest, NewerFileLeavesNothingToConvert)
{
    // Without an m_iType key there is nothing to convert, and the function and axis from the file
    // must stay as read: 7 is cycle start and 1 is Y.
    LoadText({"m_iFunction=7", "m_iAxis=1"});
    EXPECT_FALSE(m_record.ConvertObsoleteData());
    EXPECT_EQ(m_record.m_iFunction, FCfgInput::FunctionCycleStart);
    EXPECT_EQ(m_record.m_iAxis, FEnum::AxisY);
}

TEST_F(InputFileTest, ConvertedTypeIsForgottenSoANewerFileKeepsItsFunction)
{
    LoadText({"m_iType=5"});
    ASSERT_TRUE(m_record.ConvertObsoleteData());
    // This file has no m_iType key, and a missing plain key keeps the field's value. If the first
    // conversion had not cleared the old type, 5 would still be there and would turn the feed hold
    // into a limit on Z again.
    LoadText({"m_iFunction=5", "m_iAxis=-1", "m_iDirection=0"});
    EXPECT_FALSE(m_record.ConvertObsoleteData());
    EXPECT_EQ(m_record.m_iFunction, FCfgInput::FunctionFeedHold);
    EXPECT_EQ(m_record.m_iAxis, FEnum::AxisNone);
}

struct TrimCase
{
    const char* szName;
    const char* szDescription;
    const char* szTrimmed;
};

// Spaces, tabs, carriage returns and line feeds are removed at both ends only. The double space
// inside "Feed  hold" stays, and a text made up of blanks becomes empty.
const TrimCase TRIM_CASES[] = {
    {"BlanksAndTabsAtBothEnds", " \t Limit X+ \t", "Limit X+"},
    {"InnerBlanksStay", "Feed  hold", "Feed  hold"},
    {"LineEnds", "\r\nStart\r\n", "Start"},
    {"OnlyBlanks", "  \t ", ""},
    {"Empty", "", ""},
};

class InputTrimTest : public ::testing::TestWithParam<TrimCase>
{
};

TEST_P(InputTrimTest, DescriptionTrimmed)
{
    FCfgInput input;
    input.m_strDescription = GetParam().szDescription;
    EXPECT_EQ(input.GetDescriptionTrimmed(), GetParam().szTrimmed);
}

INSTANTIATE_TEST_SUITE_P(Texts, InputTrimTest, ::testing::ValuesIn(TRIM_CASES), CaseName());

struct ToolDescriptionCase
{
    const char* szName;
    int iNumber;
    const char* szDescription;
    const char* szExpected;
};

// The separator is left out only for an empty description. A single blank counts as text, so its
// result ends in two spaces: one from the separator and one from the description.
const ToolDescriptionCase TOOL_DESCRIPTION_CASES[] = {
    {"WithDescription", 5, "d", "#5 - d"},
    {"WithoutDescription", 5, "", "#5"},
    {"LastTool", 100, "1/4 end mill", "#100 - 1/4 end mill"},
    {"BlankDescriptionIsNotEmpty", 3, " ", "#3 -  "},
};

class ToolDescriptionTest : public ::testing::TestWithParam<ToolDescriptionCase>
{
};

TEST_P(ToolDescriptionTest, NumberThenDescription)
{
    // The static form is given both parts and the member form takes them from the record. The same
    // row checks both, so the two cannot format differently.
    EXPECT_EQ(FCfgTool::GetDescription(GetParam().iNumber, GetParam().szDescription), GetParam().szExpected);
    FCfgTool tool;
    tool.SetToolNumber(GetParam().iNumber);
    tool.m_strDescription = GetParam().szDescription;
    EXPECT_EQ(tool.GetDescription(), GetParam().szExpected);
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolDescriptionTest, ::testing::ValuesIn(TOOL_DESCRIPTION_CASES), CaseName());

TEST(CfgTool, TableRecordNineIsToolTen)
{
    // Records count from 0 and tools from 1, so record 9 uses section "tool9" but reports number
    // 10.
    const FCfgTool& tool = FSys::CfgTool(9);
    EXPECT_EQ(tool.GetSection(), "tool9");
    EXPECT_EQ(tool.GetToolNumber(), 10);
    EXPECT_EQ(tool.GetDescription(), "#10");
    // Drops the services that CfgTool used. The reference obtained above must not be used after
    // this point.
    FSys::Destroy();
}

using ToolFileTest = OneRecordTest<FCfgTool>;

TEST_F(ToolFileTest, ToolNumberIsNeitherWrittenNorRead)
{
    // The number is set by code and is independent of the section index, which is 2 here. The 4 in
    // the file must therefore be ignored, since a value read from it would replace 10.
    m_record.SetToolNumber(10);
    LoadText({"m_iToolNumber=4", "m_strDescription="});
    EXPECT_EQ(m_record.GetToolNumber(), 10);
    EXPECT_EQ(m_record.GetDescription(), "#10");
}

struct PointFileCase
{
    const char* szName;
    int iValue;
    const char* szExtension;
    const char* szDelimiter;
};

// One value serves as both file type and delimiter. 4 and -1 lie just outside the known range and
// must give empty texts, because the fields are plain integers that a settings file can fill with
// other values.
const PointFileCase POINT_FILE_CASES[] = {
    {"Zero", 0, "xyz", " "},  {"One", 1, "txt", ","}, {"Two", 2, "asc", "\t"},
    {"Three", 3, "csv", ";"}, {"Four", 4, "", ""},    {"Negative", -1, "", ""},
};

class ProbePointFileTest : public ::testing::TestWithParam<PointFileCase>
{
};

TEST_P(ProbePointFileTest, ExtensionAndDelimiter)
{
    FCfgProbe probe;
    probe.m_iPointFileType = GetParam().iValue;
    probe.m_iPointFileDelimiter = GetParam().iValue;
    EXPECT_EQ(FCfgProbe::GetPointFileExtension(static_cast<FCfgProbe::PointFileType>(GetParam().iValue)),
              GetParam().szExtension);
    // The member form reads the stored integer and must agree with the static form, which is
    // handed the value as an enumerator.
    EXPECT_EQ(probe.GetPointFileExtension(), GetParam().szExtension);
    EXPECT_EQ(probe.GetPointFileDelimiter(), GetParam().szDelimiter);
}

INSTANTIATE_TEST_SUITE_P(Values, ProbePointFileTest, ::testing::ValuesIn(POINT_FILE_CASES), CaseName());

struct AxisGridCase
{
    const char* szName;
    int iFirst;
    int iSecond;
    int iLower;
    int iHigher;
};

// -1 stands for no axis. Two real axes are put in order, so 2 and 0 become 0 and 2. With 1 and -1
// the pair stays as it is: taking the plain minimum would report -1 as the lower axis of a grid
// that uses only axis 1. A -1 in first place stays there.
const AxisGridCase AXIS_GRID_CASES[] = {
    {"Ascending", 0, 1, 0, 1},
    {"Descending", 2, 0, 0, 2},
    {"OneAxisGrid", 1, -1, 1, -1},
    {"NoneFirstCountsAsLowest", -1, 2, -1, 2},
};

class ProbeAxisGridTest : public ::testing::TestWithParam<AxisGridCase>
{
};

TEST_P(ProbeAxisGridTest, LowerAndHigherAxis)
{
    FCfgProbe probe;
    // Both axes are set before either query, since which one is lower depends on the pair and not
    // on one entry.
    probe.m_aiAxisGrid = {GetParam().iFirst, GetParam().iSecond};
    EXPECT_EQ(probe.GetLowerAxisGrid(), GetParam().iLower);
    EXPECT_EQ(probe.GetHigherAxisGrid(), GetParam().iHigher);
}

INSTANTIATE_TEST_SUITE_P(Grids, ProbeAxisGridTest, ::testing::ValuesIn(AXIS_GRID_CASES), CaseName());
} // namespace
