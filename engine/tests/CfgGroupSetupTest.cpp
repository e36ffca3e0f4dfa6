/*
 * Exercises the whole setup group in two ways. The SetupFile tests push it through a settings file
 * and compare text, sections and fields, including keys that are read but no longer written. The
 * others change single records in memory and check what the group computes across them, such as
 * the envelope, speed limits, tripped input lines and debounce steps. Expected values start from a
 * freshly built group, so a changed default shows up in many tests at once. Envelope checks need
 * Configure after a change to an axis, whereas the other queries here answer from the current
 * fields.
 */
#include "tarvex/config/CfgGroupSetup.h"
#include "ConfigTestSupport.h"
#include "DefaultSections.h"
#include "tarvex/common/BitGroup.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgErrorSetup.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/ThrownMessage.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace
{
// Appends base0 up to base(count - 1) and leaves what the list already holds, so the order of the
// calls is the order of the sections.
void AddNumbered(std::vector<std::string>& sections, const std::string& base, int count)
{
    for (int i = 0; i < count; ++i)
        sections.push_back(base + std::to_string(i));
}

// first0, second0, first1, second1 ...
void AddPairs(std::vector<std::string>& sections, const std::string& first, const std::string& second,
              int count)
{
    // Both names of one index are pushed before the next index, because the file keeps the two
    // records of an axis or M-code next to each other.
    for (int i = 0; i < count; ++i)
    {
        sections.push_back(first + std::to_string(i));
        sections.push_back(second + std::to_string(i));
    }
}

// The section order of a setup file written from scratch.
std::vector<std::string> SetupFileSections()
{
    std::vector<std::string> sections = {"main",   "signal",    "comm",      "threading", "interpreter",
                                         "import", "sensetool", "sensezero", "toolchange"};
    AddPairs(sections, "axis", "axisservo", 4);
    AddNumbered(sections, "input", 16);
    AddNumbered(sections, "output", 16);
    AddNumbered(sections, "fixture", 106);
    AddNumbered(sections, "refpoint", 20);
    AddPairs(sections, "mcodeoutput", "mcodesub", 50);
    AddNumbered(sections, "rackpos", 20);
    AddNumbered(sections, "interlock", 10);
    AddNumbered(sections, "inputresponse", 10);
    sections.push_back("directservo");
    sections.push_back("probe");
    AddNumbered(sections, "motorline", 4);
    return sections;
}

// Wraps the group's Write and Read in the file handling of SettingsFileTest, so the tests below
// deal only with groups and text.
class SetupFile : public SettingsFileTest
{
protected:
    void SaveGroup(const FCfgGroupSetup& group) const
    {
        SaveWith([&](FFile& file) { group.Write(file); });
    }
    void LoadGroup(FCfgGroupSetup& group) const
    {
        // Read fills the group that is passed in, so a field can be given a value beforehand to
        // see whether reading replaces it.
        LoadWith([&](FFile& file) { group.Read(file); });
    }
};

TEST_F(SetupFile, FreshGroupWritesEverySectionInFileOrder)
{
    const FCfgGroupSetup group;
    SaveGroup(group);
    const std::string text = ReadText();
    // The comparison covers names and order together, so a section that is missing, doubled or out
    // of place fails here. The contents are then sampled, for numbered records at one index each.
    EXPECT_EQ(SectionsOf(text), SetupFileSections());
    EXPECT_EQ(LinesOfSection(text, "main"), DefaultSections::MAIN);
    EXPECT_EQ(LinesOfSection(text, "signal"), DefaultSections::SIGNAL);
    EXPECT_EQ(LinesOfSection(text, "comm"), DefaultSections::COMM);
    EXPECT_EQ(LinesOfSection(text, "threading"), DefaultSections::THREADING);
    EXPECT_EQ(LinesOfSection(text, "axis3"), DefaultSections::AXIS);
    EXPECT_EQ(LinesOfSection(text, "axisservo0"), DefaultSections::AXIS_SERVO);
    EXPECT_EQ(LinesOfSection(text, "motorline3"), DefaultSections::MOTOR_LINE);
}

// Keys that are read from older files only.
struct ReadOnlyKeyCase
{
    const char* szSection;
    const char* szKey;
};

const ReadOnlyKeyCase READ_ONLY_KEYS[] = {
    {"main", "m_dMoveCoordUpdatePeriodSec"},
    {"main", "m_iStepSignal"},
    {"main", "m_iSgModel"},
    {"main", "m_bSimulate"},
    {"axis0", "m_iAxisLine"},
    {"axis3", "m_iPolarity"},
    {"axis2", "m_iRamprateFullStep"},
    {"input7", "m_iType"},
    {"refpoint4", "m_posMach.0"},
    {"interpreter", "m_dWaitInputDebounce"},
};

TEST_F(SetupFile, FreshGroupWritesNoReadOnlyKey)
{
    const FCfgGroupSetup group;
    SaveGroup(group);
    const std::string text = ReadText();
    for (const ReadOnlyKeyCase& c : READ_ONLY_KEYS)
    {
        const std::vector<std::string> keys = KeysOfSection(text, c.szSection);
        // A misspelt or absent section would have no keys and so pass the search below; this line
        // rules that out.
        EXPECT_FALSE(keys.empty()) << c.szSection;
        EXPECT_EQ(std::find(keys.begin(), keys.end(), c.szKey), keys.end()) << c.szSection << " " << c.szKey;
    }
}

// Runs two round trips. The first brings altered text into a group and back out unchanged, which
// catches a key that is written but not read, or read into the wrong field. The second compares
// the groups themselves.
TEST_F(SetupFile, WrittenGroupReadsBackEqual)
{
    const FCfgGroupSetup fresh;
    SaveGroup(fresh);
    const std::string shifted = ShiftEveryValue(ReadText(), 0);
    WriteText(shifted);
    FCfgGroupSetup changed;
    LoadGroup(changed);
    EXPECT_FALSE(changed.IsDataEqual(fresh));

    // With the earlier file gone, the text read next can only come from this save.
    std::filesystem::remove(m_strPath);
    SaveGroup(changed);
    EXPECT_EQ(FirstDifference(ReadText(), shifted), "")
        << "every key of every section comes back as it was read";
    FCfgGroupSetup reread;
    LoadGroup(reread);
    EXPECT_TRUE(reread.IsDataEqual(changed));
}

TEST_F(SetupFile, FileWithOneKeyChangesOnlyThatField)
{
    WriteText("[axis1]\r\nm_bUseAxis=0\r\n");
    FCfgGroupSetup group;
    LoadGroup(group);
    EXPECT_FALSE(group.CfgAxis(1).m_bUseAxis);
    const FCfgGroupSetup fresh;
    EXPECT_FALSE(group.IsDataEqual(fresh));
    // Undoing the one expected change and comparing again checks the remaining fields without
    // naming them.
    group.CfgAxis(1).m_bUseAxis = true;
    EXPECT_TRUE(group.IsDataEqual(fresh)) << "no other field was touched";
}

TEST_F(SetupFile, MissingOutputLineKeyReadsAsUnchanged)
{
    WriteText("[mcodeoutput3]\r\nm_iNumber=8\r\nm_bactOutput.0=0\r\nm_bactOutput.4=1\r\n");
    FCfgGroupSetup group;
    // All lines start as on, so a line without a key that merely kept its old value would show up
    // as BitOn instead of BitUnchanged.
    group.CfgMcodeOutput(3).m_bactOutput.SetAllSettings(FBitAction::BitOn);
    LoadGroup(group);
    const FBitAction& action = group.CfgMcodeOutput(3).m_bactOutput;
    // The stored numbers run against intuition: 0 in the file means on and 1 means off.
    EXPECT_EQ(action.GetSetting(0), FBitAction::BitOn);
    EXPECT_EQ(action.GetSetting(4), FBitAction::BitOff);
    EXPECT_EQ(action.GetSetting(5), FBitAction::BitUnchanged);
    EXPECT_EQ(action.GetSetting(15), FBitAction::BitUnchanged);
    EXPECT_EQ(group.CfgMcodeOutput(3).m_iNumber, 8);
}

TEST_F(SetupFile, OlderInputTypeIsConvertedWhenTheGroupIsRead)
{
    // The older m_iType packs function, axis and direction into one number. Type 5 becomes an axis
    // limit on axis 2 with direction 1, while type 9 becomes function 4 and has no axis, hence -1.
    WriteText("[input2]\r\nm_iType=5\r\n[input7]\r\nm_iType=9\r\n");
    FCfgGroupSetup group;
    LoadGroup(group);
    EXPECT_EQ(group.CfgInput(2).m_iFunction, FCfgInput::FunctionAxisLimit);
    EXPECT_EQ(group.CfgInput(2).m_iAxis, 2);
    EXPECT_EQ(group.CfgInput(2).m_iDirection, 1);
    EXPECT_EQ(group.CfgInput(7).m_iFunction, 4);
    EXPECT_EQ(group.CfgInput(7).m_iAxis, -1);
    const FCfgGroupSetup fresh;
    EXPECT_TRUE(group.CfgInput(0).IsDataEqual(fresh.CfgInput(0)))
        << "inputs without an older type keep theirs";
}

TEST_F(SetupFile, OlderSignalKeyOfMainIsReadAndDroppedOnTheNextWrite)
{
    WriteText("[main]\r\nm_iStepSignal=3\r\n");
    FCfgGroupSetup group;
    LoadGroup(group);
    // The value stays in the main record after reading and is not passed on to the signal record,
    // which has a field of the same name.
    EXPECT_EQ(group.CfgMain().m_iStepSignal, 3);
    EXPECT_EQ(group.CfgSignal().m_iStepSignal, 0) << "the signal record keeps its own value";
    SaveGroup(group);
    const std::vector<std::string> keys = KeysOfSection(ReadText(), "main");
    EXPECT_EQ(std::find(keys.begin(), keys.end(), "m_iStepSignal"), keys.end());
}

// One change anywhere in the group makes it differ; copying the data back
// makes it equal again.
struct ChangeCase
{
    const char* szName;
    // A function rather than a key and value, so that a row can reach any record through its
    // accessor, including fields that are not written to the file.
    std::function<void(FCfgGroupSetup&)> change;
};

const ChangeCase CHANGE_CASES[] = {
    {"double_in_main_by_1e_12", [](FCfgGroupSetup& g) { g.CfgMain().m_dGeomTolerance += 1e-12; }},
    {"axis_flag", [](FCfgGroupSetup& g) { g.CfgAxis(1).m_bHasEnvLimit = false; }},
    {"fixture_offset_by_1e_12", [](FCfgGroupSetup& g) { g.CfgFixture(105).m_offGeom.SetValue(3, 1e-12); }},
    {"last_output_line_of_the_last_mcode",
     [](FCfgGroupSetup& g) { g.CfgMcodeOutput(49).m_bactOutput.SetOn(15); }},
    {"macro_text_case", [](FCfgGroupSetup& g) { g.CfgMcodeSub(0).m_strMacro = "A"; }},
    {"probe", [](FCfgGroupSetup& g) { g.CfgProbe().m_iAxisSense = 0; }},
    {"last_motor_line", [](FCfgGroupSetup& g) { g.CfgMotorLine(3).m_iPolarity = -1; }},
    {"read_only_field", [](FCfgGroupSetup& g) { g.CfgAxis(0).m_iAxisLine = 2; }},
};

class GroupChange : public ::testing::TestWithParam<ChangeCase>
{
};

TEST_P(GroupChange, MakesTheGroupsDifferUntilCopied)
{
    const FCfgGroupSetup fresh;
    FCfgGroupSetup changed;
    GetParam().change(changed);
    EXPECT_FALSE(changed.IsDataEqual(fresh));
    // Asked in both directions, since a comparison that skipped a record on one side could still
    // look right in the other.
    EXPECT_FALSE(fresh.IsDataEqual(changed));
    FCfgGroupSetup copy;
    copy.SetDataFrom(changed);
    EXPECT_TRUE(copy.IsDataEqual(changed));
    // Copies over a group that already holds the change, so a field that SetDataFrom forgot would
    // keep the changed value and fail.
    copy.SetDataFrom(fresh);
    EXPECT_TRUE(copy.IsDataEqual(fresh));
}

INSTANTIATE_TEST_SUITE_P(AnyRecord, GroupChange, ::testing::ValuesIn(CHANGE_CASES), CaseName());

// A helix chord error the engine cannot cut with is refused when the setup
// is configured, naming its section, key and value; the axes are configured
// all the same. A tiny positive one is taken: a helix that would need too
// many chords for it is refused at its own program line.
struct ChordErrorCase
{
    const char* szName;
    const char* szValue;
    // The full message text, or empty when the value is accepted.
    const char* szRefusal;
};

// nan needs a row of its own because it compares false with everything: a test for "less than or
// equal to 0" would let it through. inf is greater than 0 and has to be refused separately.
const ChordErrorCase CHORD_ERROR_CASES[] = {
    {"zero", "0", "section [interpreter], m_dHelixChordError=0: the value must be a number greater than 0"},
    {"negative", "-0.001",
     "section [interpreter], m_dHelixChordError=-0.001: the value must be a number greater than 0"},
    {"not a number", "nan",
     "section [interpreter], m_dHelixChordError=nan: the value must be a number greater than 0"},
    {"infinite", "inf",
     "section [interpreter], m_dHelixChordError=inf: the value must be a number greater than 0"},
    {"the default", "0.001", ""},
    {"tiny", "1e-20", ""},
};

// SetupFile already is a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ChordErrorSetup : public SetupFile, public ::testing::WithParamInterface<ChordErrorCase>
{
};

TEST_P(ChordErrorSetup, IsCheckedWhenTheSetupIsConfigured)
{
    const ChordErrorCase& c = GetParam();
    WriteText(std::string("[interpreter]\r\nm_dHelixChordError=") + c.szValue + "\r\n");
    FCfgGroupSetup group;
    LoadGroup(group);
    // Stays empty when Configure does not throw, which is what the accepted rows compare against.
    std::string refusal;
    try
    {
        group.Configure();
    }
    catch (const FMsgErrorSetup& error)
    {
        refusal = error.GetErrorMessage();
        EXPECT_EQ(error.GetSection(), "interpreter");
        EXPECT_EQ(error.GetKey(), "m_dHelixChordError");
        EXPECT_EQ(error.GetErrorID(), FMessageId::ERROR);
    }
    EXPECT_EQ(refusal, c.szRefusal);
    // Holds for refused rows as well, so the exception must not keep the axes from being
    // configured.
    EXPECT_EQ(group.CfgAxis(0).m_iRampDistanceSteps, 22167);
}

INSTANTIATE_TEST_SUITE_P(Values, ChordErrorSetup, ::testing::ValuesIn(CHORD_ERROR_CASES), CaseName());

TEST(FCfgGroupSetup, CopyingConfiguresTheAxes)
{
    FCfgGroupSetup source;
    source.CfgAxis(2).m_iAxisSign = 0;
    source.CfgAxis(2).m_dAxisSize = 8.0;
    FCfgGroupSetup target;
    // Configure is never called on either group here, so the travel limits of the target have to
    // come from SetDataFrom itself.
    target.SetDataFrom(source);
    EXPECT_EQ(target.CfgAxis(2).m_dTravelMin, -8.0);
    EXPECT_EQ(target.CfgAxis(2).m_dTravelMax, 0.0);
    EXPECT_EQ(target.CfgAxis(0).m_iRampDistanceSteps, 22167);
}

TEST(FCfgGroupSetup, RecordIndexOutsideItsArrayIsAnInternalError)
{
    FCfgGroupSetup group;
    // The first index past the end is 4 for the axes, 106 for the fixtures and 50 for the M-code
    // substitutions. The envelope query takes an axis index too and refuses a bad one in the same
    // way.
    EXPECT_EQ(ThrownMessageId([&] { group.CfgAxis(4); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(ThrownMessageId([&] { group.CfgFixture(106); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(ThrownMessageId([&] { group.CfgInput(-1); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(ThrownMessageId([&] { group.CfgMcodeSub(50); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(ThrownMessageId([&] { (void)group.IsWithinMachineEnvelope(0.0, -1); }),
              FMessageId::UNKNOWN_ERROR);
    // The accessor hands out the stored record and not a copy, which is why the tests can change a
    // group through it.
    EXPECT_EQ(&group.CfgFixture(105), &group.CfgFixture(105));
    EXPECT_EQ(group.CfgMotorLine(3).GetSection(), "motorline3");
}

TEST(FCfgGroupSetup, AxisCountAndEnvelope)
{
    FCfgGroupSetup group;
    EXPECT_EQ(group.GetAxisCount(), 4);
    group.CfgAxis(3).m_bUseAxis = false;
    EXPECT_EQ(group.GetAxisCount(), 3);

    group.CfgAxis(1).m_iAxisSign = 0;
    // The sign only takes effect through the derived travel limits. Afterwards axis 1 runs from
    // -30 to 0, while axis 0 keeps 0 to 30.
    group.Configure();
    EXPECT_TRUE(group.IsWithinMachineEnvelope(30.0, 0));
    EXPECT_FALSE(group.IsWithinMachineEnvelope(30.001, 0));
    EXPECT_TRUE(group.IsWithinMachineEnvelope(-30.0, 1));
    EXPECT_FALSE(group.IsWithinMachineEnvelope(0.001, 1));
}

// The tolerance is twice the coarsest resolution among the used axes 0 to 2, so the defaults give
// 2 * 0.00025 = 0.0005.
TEST(FCfgGroupSetup, ArcRadiusToleranceMinFollowsTheCoarsestLinearAxis)
{
    FCfgGroupSetup group;
    EXPECT_DOUBLE_EQ(group.GetArcRadiusToleranceMin(), 0.0005);
    group.CfgAxis(0).m_dCuttingRes = 0.00012; // 0.00024, raised to 0.0003
    group.CfgAxis(1).m_dCuttingRes = 0.0001;
    group.CfgAxis(2).m_dCuttingRes = 0.0001;
    EXPECT_DOUBLE_EQ(group.GetArcRadiusToleranceMin(), 0.0003);
    group.CfgAxis(3).m_dCuttingRes = 0.01;
    EXPECT_DOUBLE_EQ(group.GetArcRadiusToleranceMin(), 0.0003) << "the fourth axis does not count";
    group.CfgAxis(2).m_dCuttingRes = 0.01;
    group.CfgAxis(2).m_bUseAxis = false;
    EXPECT_DOUBLE_EQ(group.GetArcRadiusToleranceMin(), 0.0003) << "an unused axis does not count";
    group.CfgAxis(0).m_bUseAxis = false;
    group.CfgAxis(1).m_bUseAxis = false;
    // With no linear axis left in use the answer is 0, and the raising to 0.0003 no longer
    // applies, although the fourth axis is still in use.
    EXPECT_EQ(group.GetArcRadiusToleranceMin(), 0.0);
}

TEST(FCfgGroupSetup, HighestRackInitialMach)
{
    FCfgGroupSetup group;
    EXPECT_EQ(group.GetHighestRackInitialMach(), 0.0);
    group.CfgRackPos(7).m_dInitialMach = 2.5;
    EXPECT_EQ(group.GetHighestRackInitialMach(), 2.5);
    // With every rack below zero, a search that began at 0 would wrongly answer 0. It has to begin
    // with a rack's own value.
    for (int i = 0; i < FCfgGroupSetup::INT_RACK_POSITIONS; ++i)
        group.CfgRackPos(i).m_dInitialMach = -3.0;
    group.CfgRackPos(19).m_dInitialMach = -1.0;
    EXPECT_EQ(group.GetHighestRackInitialMach(), -1.0) << "racks below machine zero";
}

TEST(FCfgGroupSetup, VelocityMaxOfTheUsedAxes)
{
    FCfgGroupSetup group;
    EXPECT_NEAR(group.GetVelocityMax(), 13333.33, 0.005);
    // 400 / 60 / 0.00025 = 26666.67, double the default. The new feedrate counts without a call to
    // Configure.
    group.CfgAxis(2).m_dFeedrateMaxRamp = 400.0;
    EXPECT_NEAR(group.GetVelocityMax(), 26666.67, 0.005);
    group.CfgAxis(2).m_bUseAxis = false;
    EXPECT_NEAR(group.GetVelocityMax(), 13333.33, 0.005);
    for (int axis = 0; axis < 4; ++axis)
        group.CfgAxis(axis).m_bUseAxis = false;
    // Without a used axis the maximum is 0, so a caller that divides by it has to handle that
    // case.
    EXPECT_EQ(group.GetVelocityMax(), 0.0);
}

struct StepRateCase
{
    const char* szName;
    int iSamNumber, iPulseWidth, iDirSetup, iBetweenSteps;
    double dPulseLimit;   // GetVelocityLimitSg(true)
    double dBetweenLimit; // GetVelocityLimitSg(false)
};

// Either limit can be the lower one: with the defaults it is the pulse limit, and with 10 us
// between steps it is the other. More samples lower both, as the first two rows show, which differ
// only in that number.
const StepRateCase STEP_RATE_CASES[] = {
    {"defaults", 4, 10, 1, 1, 8446.99, 11365.89},
    {"one_sample", 1, 10, 1, 1, 18068.37, 19416.02},
    {"long_time_between_steps", 8, 1, 1, 10, 8487.83, 4720.52},
};

class StepRateLimit : public ::testing::TestWithParam<StepRateCase>
{
};

TEST_P(StepRateLimit, FollowsTheStepTiming)
{
    const StepRateCase& c = GetParam();
    FCfgGroupSetup group;
    group.CfgMain().m_iSamNumber = c.iSamNumber;
    group.CfgSignal().m_iStepPulseWidthUsec = c.iPulseWidth;
    group.CfgSignal().m_iDirStepSetupUsec = c.iDirSetup;
    group.CfgSignal().m_iTimeBetweenStepsMinUsec = c.iBetweenSteps;
    EXPECT_NEAR(group.GetVelocityLimitSg(true), c.dPulseLimit, 0.005);
    EXPECT_NEAR(group.GetVelocityLimitSg(false), c.dBetweenLimit, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Timings, StepRateLimit, ::testing::ValuesIn(STEP_RATE_CASES), CaseName());

// Edges 0 and 1 settle the answer by themselves. With 2 the step timing decides, so changing
// nothing but the pulse width flips the result, and 5 gives the same answer as 2 for that timing.
TEST(FCfgGroupSetup, IsrModeFollowsTheActiveEdge)
{
    FCfgGroupSetup group;
    group.CfgSignal().m_iStepPulseActiveEdge = 0;
    EXPECT_TRUE(group.GetIsrModeSg());
    group.CfgSignal().m_iStepPulseActiveEdge = 1;
    EXPECT_FALSE(group.GetIsrModeSg());
    group.CfgSignal().m_iStepPulseActiveEdge = 2;
    EXPECT_FALSE(group.GetIsrModeSg()) << "default pulse timing is slower than the time between steps";
    group.CfgSignal().m_iStepPulseWidthUsec = 1;
    EXPECT_TRUE(group.GetIsrModeSg()) << "a 2 us pulse is faster than the 4 us between steps";
    group.CfgSignal().m_iStepPulseActiveEdge = 5;
    EXPECT_TRUE(group.GetIsrModeSg());
}

TEST(FCfgGroupSetup, FirstMotorLineOfAnAxis)
{
    FCfgGroupSetup group;
    EXPECT_EQ(group.GetMotorLineFirstForAxis(FEnum::AxisX), -1);
    group.CfgMotorLine(2).m_iAxis = FEnum::AxisX;
    group.CfgMotorLine(3).m_iAxis = FEnum::AxisX;
    group.CfgMotorLine(1).m_iAxis = FEnum::AxisA;
    EXPECT_EQ(group.GetMotorLineFirstForAxis(FEnum::AxisX), 2);
    EXPECT_EQ(group.GetMotorLineFirstForAxis(FEnum::AxisA), 1);
    EXPECT_EQ(group.GetMotorLineFirstForAxis(FEnum::AxisY), -1);
}

// Inputs 2 and 12 start a cycle, 5 is a safety input, 6 an axis limit, 9 a
// feed hold and 13 a limit without an axis.
FCfgGroupSetup& WithInputFunctions(FCfgGroupSetup& group)
{
    group.CfgInput(2).m_iFunction = FCfgInput::FunctionCycleStart;
    group.CfgInput(12).m_iFunction = FCfgInput::FunctionCycleStart;
    group.CfgInput(5).m_iFunction = FCfgInput::FunctionSafety;
    group.CfgInput(6).m_iFunction = FCfgInput::FunctionAxisLimit;
    group.CfgInput(9).m_iFunction = FCfgInput::FunctionFeedHold;
    group.CfgInput(13).m_iFunction = FCfgInput::FunctionLimit;
    // Belongs to none of the four queries: the row that switches on 13 and 14 expects only the
    // limit on 13.
    group.CfgInput(14).m_iFunction = FCfgInput::FunctionSense;
    return group;
}

struct TrippedCase
{
    const char* szName;
    int iLineCount;
    std::vector<int> aiOnLines;
    // The line each query has to return, or -1 when no line that is on has a matching function.
    int iStart, iSafety, iLimit, iFeedHold;
};

// A safety input counts as a limit error as well, so with 5, 6 and 13 on, both queries give 5.
// Once 5 is off, the limit query moves on to 6, and with 6 off to 13.
const TrippedCase TRIPPED_CASES[] = {
    {"nothing_on", 16, {}, -1, -1, -1, -1},
    {"second_start_line_and_all_errors", 16, {12, 5, 6, 9, 13}, 12, 5, 5, 9},
    {"limit_without_the_safety_input", 16, {6, 13}, -1, -1, 6, -1},
    {"limit_without_an_axis", 16, {13, 14}, -1, -1, 13, -1},
    {"first_start_line", 16, {2, 12}, 2, -1, -1, -1},
    {"lines_without_a_function", 16, {0, 1, 3, 15}, -1, -1, -1, -1},
    {"eight_line_board", 8, {2, 5}, 2, 5, 5, -1},
};

class TrippedInput : public ::testing::TestWithParam<TrippedCase>
{
};

TEST_P(TrippedInput, IsTheFirstOnLineOfItsFunction)
{
    const TrippedCase& c = GetParam();
    FCfgGroupSetup group;
    WithInputFunctions(group);
    // The state can have fewer lines than the 16 inputs. In the row with 8 lines, the functions on
    // inputs 9, 12 and 13 have no state to look up, and the queries must still work.
    FBitGroup states(c.iLineCount);
    for (int line : c.aiOnLines)
        states.Set(line, true);
    EXPECT_EQ(group.GetStartLineTripped(states), c.iStart);
    EXPECT_EQ(group.GetSafetyErrorLine(states), c.iSafety);
    EXPECT_EQ(group.GetLimitErrorLine(states), c.iLimit);
    EXPECT_EQ(group.GetFeedHoldLine(states), c.iFeedHold);
}

INSTANTIATE_TEST_SUITE_P(States, TrippedInput, ::testing::ValuesIn(TRIPPED_CASES), CaseName());

TEST(FCfgGroupSetup, StartLine)
{
    FCfgGroupSetup group;
    EXPECT_FALSE(group.StartLineExists());
    EXPECT_EQ(group.GetStartLine(), -1);
    WithInputFunctions(group);
    EXPECT_TRUE(group.StartLineExists());
    // Inputs 2 and 12 both start a cycle, and the lower line is reported whether or not it is on.
    EXPECT_EQ(group.GetStartLine(), 2);
}

struct DebounceCase
{
    const char* szName;
    int iFunction;
    int iInputAxis;
    bool bSensorUsed;
    int iSensorLine;
    bool bProbeUsed;
    int iProbeLine;
    int iExpected;
};

// Input line 4 in every case; the probe senses along X.
const DebounceCase DEBOUNCE_CASES[] = {
    {"axis_limit_uses_its_axis", 0, 1, false, 0, false, 0, 1},
    {"axis_input_uses_its_axis", 1, 3, false, 0, false, 0, 3},
    {"tool_sensor_on_the_line_gives_z", 4, -1, true, 4, false, 0, 2},
    {"probe_wins_over_the_tool_sensor", 4, -1, true, 4, true, 4, 0},
    {"probe_alone", 4, -1, false, 4, true, 4, 0},
    {"sensor_not_in_use", 4, -1, false, 4, false, 4, -1},
    {"sensors_on_other_lines", 4, -1, true, 3, true, 5, -1},
    {"feed_hold_has_no_axis", 5, 2, true, 4, true, 4, -1},
    {"limit_without_axis", 2, 2, false, 0, false, 0, -1},
};

class DebounceAxis : public ::testing::TestWithParam<DebounceCase>
{
};

TEST_P(DebounceAxis, FollowsTheFunctionAndTheSensingDevices)
{
    const DebounceCase& c = GetParam();
    const int LINE = 4;
    FCfgGroupSetup group;
    group.CfgInput(LINE).m_iFunction = c.iFunction;
    group.CfgInput(LINE).m_iAxis = c.iInputAxis;
    group.CfgSenseTool().m_bUse = c.bSensorUsed;
    group.CfgSenseTool().m_iInputLine = c.iSensorLine;
    group.CfgProbe().m_bUse = c.bProbeUsed;
    group.CfgProbe().m_iInputLine = c.iProbeLine;
    group.CfgProbe().m_iAxisSense = FEnum::AxisX;
    EXPECT_EQ(group.GetDebounceAxis(LINE), c.iExpected);
}

INSTANTIATE_TEST_SUITE_P(Inputs, DebounceAxis, ::testing::ValuesIn(DEBOUNCE_CASES), CaseName());

TEST(FCfgGroupSetup, DebounceStepsRoundTheDistanceInStepsOfTheAxis)
{
    FCfgGroupSetup group;
    EXPECT_EQ(group.GetDebounceSteps(0, 0), 4); // 0.001 / 0.00025
    // 0.0011 / 0.00025 = 4.4 rounds down to 4, and 0.00115 / 0.00025 = 4.6 rounds up to 5, so the
    // result is neither cut off nor always raised.
    group.CfgInput(3).m_dDebounceDistance = 0.0011;
    EXPECT_EQ(group.GetDebounceSteps(3, 0), 4);
    group.CfgInput(3).m_dDebounceDistance = 0.00115;
    EXPECT_EQ(group.GetDebounceSteps(3, 0), 5);
    // The axis argument picks the resolution: 0.5 / 0.01 = 50 steps on axis 3.
    group.CfgAxis(3).m_dCuttingRes = 0.01;
    group.CfgInput(3).m_dDebounceDistance = 0.5;
    EXPECT_EQ(group.GetDebounceSteps(3, 3), 50);
    EXPECT_EQ(ThrownMessageId([&] { (void)group.GetDebounceSteps(3, -1); }), FMessageId::UNKNOWN_ERROR)
        << "an input without a debounce axis has no steps";
}

TEST(FCfgGroupSetup, McodeSubstitutionByNumber)
{
    FCfgGroupSetup group;
    // -9999 marks a free slot, so a search for it must not report the first free one as a match.
    EXPECT_EQ(group.GetMcodeSub(-9999), -1) << "every slot still holds the unassigned number";
    EXPECT_EQ(group.GetMcodeSub(7), -1);
    // Slot 9 is given the number before slot 4, yet the lookup returns 4: the lowest slot wins,
    // not the earliest assignment.
    group.CfgMcodeSub(9).m_iNumber = 7;
    group.CfgMcodeSub(4).m_iNumber = 7;
    group.CfgMcodeSub(49).m_iNumber = 100;
    EXPECT_EQ(group.GetMcodeSub(7), 4);
    EXPECT_EQ(group.GetMcodeSub(100), 49);
    EXPECT_EQ(group.GetMcodeSub(8), -1);
    EXPECT_EQ(group.GetMcodeSub(-9999), -1);
}
} // namespace
