/*
 * Checks that cloning a command gives a separate object of the same class with equal fields. A
 * table row pairs a factory with a comparison, and the Row template turns both into functions on
 * the base class so that one parameterised test can run them. That test makes the original, clones
 * it, compares the exact class and the base fields, then calls the row's comparison. Factories
 * choose values that differ between fields, so a field left out or mixed up shows. Commands that
 * own another object are also checked for sharing it.
 */
#include "CommandTestSupport.h"
#include "tarvex/Engine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>

namespace
{
// Commands only point at their set, never look into it, so any set will do.
FCommandSet* SomeCommandSet()
{
    // A single static object gives the same address on each call and outlives the commands that
    // point at it. The comparison later looks only at that address.
    static FCommandSet s_set;
    return &s_set;
}

// One row per command class: a factory that makes an instance whose fields
// hold values other than what construction alone gives (owned sub-objects
// populated), and a comparison of two instances field by field. The fields
// of the command base are stamped and compared for every row. A new class is
// covered by adding its row; one that inherits its base's Clone fails it.
struct CloneCase
{
    // The name has to be unique within the table because it identifies the test case. The
    // placeholder class has two rows and therefore two different names.
    const char* szName;
    std::function<std::unique_ptr<FCommand>()> make;
    // Takes the original first and the copy second. The parameterised test and the helper
    // functions below keep to the same order.
    std::function<void(const FCommand&, const FCommand&)> expectSameFields;
};

// Every base field away from its initial value.
void Stamp(FCommand& command)
{
    command.SetUnits(FEnum::UnitsInches);
    command.SetScale(false);
    command.SetApplyLocalOffset(false);
    // Flipped and not set to a fixed value, because the starting value can depend on the command
    // class and a fixed one might equal it.
    command.RequiresMachineCoordinates(!command.RequiresMachineCoordinates());
    command.SetLineNumber(412);
    command.SetMacroLineNumber(7);
    command.SetCommandSet(SomeCommandSet());
    command.SetMotionType(FSysEnum::MotionNonFeedTransition);
    command.SetUniqueID(90210);
}

// Compares through the getters, including the identifier, which Stamp leaves alone because it
// comes from construction. Also used for the command held inside a placeholder, which is not
// stamped.
void ExpectSameBase(const FCommand& original, const FCommand& copy)
{
    EXPECT_EQ(copy.GetID(), original.GetID());
    EXPECT_EQ(copy.GetUnits(), original.GetUnits());
    EXPECT_EQ(copy.GetScale(), original.GetScale());
    EXPECT_EQ(copy.GetApplyLocalOffset(), original.GetApplyLocalOffset());
    EXPECT_EQ(copy.RequiresMachineCoordinates(), original.RequiresMachineCoordinates());
    EXPECT_EQ(copy.GetLineNumber(), original.GetLineNumber());
    EXPECT_EQ(copy.GetMacroLineNumber(), original.GetMacroLineNumber());
    // Compares addresses: the copy must point at the same set as the original and not at a set of
    // its own.
    EXPECT_EQ(copy.GetCommandSet(), original.GetCommandSet());
    EXPECT_EQ(copy.GetMotionType(), original.GetMotionType());
    EXPECT_EQ(copy.GetUniqueID(), original.GetUniqueID());
}

// Adapts functions written for one command class to the base-class signatures of the table. The
// lambdas capture the given functions by value because they are stored in the row and run long
// after this call has returned.
template <class T>
CloneCase Row(const char* name, std::function<std::unique_ptr<T>()> make,
              std::function<void(const T&, const T&)> expectSameFields)
{
    return {name,
            [make]
            {
                std::unique_ptr<FCommand> command(make());
                // Stamping follows the row's own factory, so it has the last word on base fields.
                // MakeFeedrate, for example, leaves its command in millimetres and this sets the
                // units to inches without converting the number.
                Stamp(*command);
                return command;
            },
            [expectSameFields](const FCommand& original, const FCommand& copy)
            {
                // The checked casts come back null if an object is not of the row's class, for
                // instance when a clone was made as a plain base command. The assertions then
                // leave this lambda before a null pointer is used.
                const T* typedOriginal = dynamic_cast<const T*>(&original);
                const T* typedCopy = dynamic_cast<const T*>(&copy);
                ASSERT_NE(typedOriginal, nullptr);
                ASSERT_NE(typedCopy, nullptr) << "the copy is not a " << typeid(T).name();
                expectSameFields(*typedOriginal, *typedCopy);
            }};
}

// A class without fields of its own: only the base fields and the type.
template <class T> CloneCase FieldlessRow(const char* name, std::function<std::unique_ptr<T>()> make)
{
    // The empty comparison does not make the row pointless: the casts in Row still run, and the
    // test itself compares the exact class and the stamped base fields.
    return Row<T>(name, make, [](const T&, const T&) {});
}

// Covers the fields that drilling and threading share through their common base, so both
// comparisons call it before looking at their own fields.
void ExpectSameCycle(const FCmdCannedCycle& original, const FCmdCannedCycle& copy)
{
    EXPECT_EQ(copy.GetExecuteCount(), original.GetExecuteCount());
    EXPECT_EQ(copy.ExecuteCountSpecified(), original.ExecuteCountSpecified());
    EXPECT_EQ(copy.IsOriginal(), original.IsOriginal());
}

std::unique_ptr<FCmdArc> MakeArc()
{
    auto arc = std::make_unique<FCmdArc>();
    arc->SetBegin(FPosition(1, 2, 3, 4));
    arc->SetEnd(Sparse({{0, 5}, {1, 6}}));
    arc->SetCenterPoint(FPosition(1.5, 2.25, 3, 4));
    // Has to follow SetCenterPoint, so that the centre (1.5, 2.25, 3, 4) is in place when the
    // original is cached.
    arc->CacheOriginalCenter();
    // Ten away from the other centre on the first three axes, so a clone that fills one centre
    // from the other is noticed.
    arc->SetCenterOriginalMach(FPosition(11.5, 12.25, 13, 4));
    arc->SetRadius(-2.5);
    // Like the centre above, the radius must be set before its original is cached. The negative
    // value also shows whether the sign survives.
    arc->CacheOriginalRadius();
    arc->SetRotation(FEnum::RotationCounterClockwise);
    arc->SetPlane(FEnum::PlaneYZ);
    arc->SetFeedrate(33);
    arc->SetFeedrateOverridable(false);
    return arc;
}

// Compares values together with the flags that say whether they were set. The offset to the centre
// is included although MakeArc has no separate call for it, so whatever state the arc holds there
// must match too.
void ExpectSameArc(const FCmdArc& original, const FCmdArc& copy)
{
    ExpectSamePosition(original.GetBegin(), copy.GetBegin());
    ExpectSameSparse(original.GetEnd(), copy.GetEnd());
    ExpectSameOffset(original.GetOffsetToCenter(), copy.GetOffsetToCenter());
    ExpectSamePosition(original.GetCenter(), copy.GetCenter());
    EXPECT_EQ(copy.CenterPointSet(), original.CenterPointSet());
    EXPECT_EQ(copy.GetSetRadius(), original.GetSetRadius());
    EXPECT_EQ(copy.RadiusWasSet(), original.RadiusWasSet());
    EXPECT_EQ(copy.GetRotation(), original.GetRotation());
    EXPECT_EQ(copy.GetPlane(), original.GetPlane());
    EXPECT_EQ(copy.GetFeedrate(), original.GetFeedrate());
    EXPECT_EQ(copy.FeedrateIsOverridable(), original.FeedrateIsOverridable());
    EXPECT_EQ(copy.GetOriginalRadius(), original.GetOriginalRadius());
    ExpectSamePosition(original.GetOriginalCenter(), copy.GetOriginalCenter());
    ExpectSamePosition(original.GetCenterOriginalMach(), copy.GetCenterOriginalMach());
}

std::unique_ptr<FCmdLine> MakeLine()
{
    auto line = std::make_unique<FCmdLine>();
    // The start names all four axes and the end only axes 1 and 3. The clone must keep the two
    // unset axes of the end unset, and not turn them into zeros.
    line->SetBegin(Sparse({{0, 1}, {1, 2}, {2, 3}, {3, 4}}));
    line->SetEnd(Sparse({{1, -2}, {3, 90}}));
    line->SetMoveMode(FSysEnum::MoveFeed);
    line->SetActuator(FSysEnum::ActuatorRotary);
    line->SetFeedrate(17.5);
    line->SetFeedrateOverridable(false);
    line->SetRotaryCtrToProgZ(3.25);
    line->SetEndIsMach(true);
    line->SetPositionLimits(FCmdLine::LimitDownOnly);
    return line;
}

// Serves two rows: the line's own, and the placeholder that holds a line.
void ExpectSameLine(const FCmdLine& original, const FCmdLine& copy)
{
    ExpectSameSparse(original.GetBegin(), copy.GetBegin());
    ExpectSameSparse(original.GetEnd(), copy.GetEnd());
    EXPECT_EQ(copy.GetMoveMode(), original.GetMoveMode());
    EXPECT_EQ(copy.GetActuator(), original.GetActuator());
    EXPECT_EQ(copy.GetFeedrate(), original.GetFeedrate());
    EXPECT_EQ(copy.FeedrateIsOverridable(), original.FeedrateIsOverridable());
    EXPECT_EQ(copy.GetRotaryCtrToProgZ(), original.GetRotaryCtrToProgZ());
    EXPECT_EQ(copy.GetEndIsMach(), original.GetEndIsMach());
    EXPECT_EQ(copy.GetPositionLimits(), original.GetPositionLimits());
}

std::unique_ptr<FCmdDrill> MakeDrill()
{
    auto drill = std::make_unique<FCmdDrill>();
    drill->SetExtent(Sparse({{0, 1}, {1, 2}, {2, -0.5}}));
    // The switches are turned on here so that a clone which leaves them at false fails in
    // ExpectSameDrill.
    drill->SetExtentIsAbsolute(true);
    drill->SetRetractLevel(0.1);
    drill->SetRetractLevelIsAbsolute(true);
    drill->SetPeckDepth(0.05);
    drill->SetFeedrate(8);
    drill->SetHighSpeed(true);
    drill->SetPeck(true);
    drill->SetDelayAtBottom(true);
    drill->SetBottomDelay(1.5);
    drill->SetFeedrateRetraction(true);
    drill->SetExecuteCount(3);
    // Marks the cycle as the original one. ExpectSameCycle reads the mark back through IsOriginal.
    drill->SetAsOriginal();
    drill->SetContinuesCycle(true);
    return drill;
}

void ExpectSameDrill(const FCmdDrill& original, const FCmdDrill& copy)
{
    ExpectSameCycle(original, copy);
    ExpectSameSparse(original.GetExtent(), copy.GetExtent());
    EXPECT_EQ(copy.ExtentIsAbsolute(), original.ExtentIsAbsolute());
    // The flag and the value are checked separately, here and for the peck depth, feedrate and
    // bottom delay. A clone with the level 0.1 but without its flag would match on the number and
    // still be a different command.
    EXPECT_EQ(copy.RetractLevelSpecified(), original.RetractLevelSpecified());
    EXPECT_EQ(copy.GetRetractLevel(), original.GetRetractLevel());
    EXPECT_EQ(copy.RetractLevelIsAbsolute(), original.RetractLevelIsAbsolute());
    EXPECT_EQ(copy.PeckDepthSpecified(), original.PeckDepthSpecified());
    EXPECT_EQ(copy.GetPeckDepth(), original.GetPeckDepth());
    EXPECT_EQ(copy.FeedrateSpecified(), original.FeedrateSpecified());
    EXPECT_EQ(copy.GetFeedrate(), original.GetFeedrate());
    EXPECT_EQ(copy.IsHighSpeed(), original.IsHighSpeed());
    EXPECT_EQ(copy.IsPeck(), original.IsPeck());
    EXPECT_EQ(copy.DelayAtBottom(), original.DelayAtBottom());
    EXPECT_EQ(copy.BottomDelaySpecified(), original.BottomDelaySpecified());
    EXPECT_EQ(copy.GetBottomDelay(), original.GetBottomDelay());
    EXPECT_EQ(copy.IsFeedrateRetraction(), original.IsFeedrateRetraction());
    EXPECT_EQ(copy.ContinuesCycle(), original.ContinuesCycle());
}

// No two of the numbers are equal, so a clone that puts one measure into another's field, such as
// the first cut into the thread depth, cannot pass by chance.
std::unique_ptr<FCmdThread> MakeThread()
{
    auto thread = std::make_unique<FCmdThread>();
    thread->SetFinalDiameter(0.75);
    thread->SetZ(-1.25);
    thread->SetThreadDepth(0.04);
    thread->SetDepthFirstCut(0.01);
    thread->SetCutAngle(29.5);
    thread->SetThreadPitch(0.0625);
    thread->SetTaper(-0.02);
    thread->SetMultiStartAngle(180);
    thread->SetCutStyle(FSysEnum::ThreadConstantDepthAlternating);
    thread->SetExecuteCount(2);
    return thread;
}

void ExpectSameThread(const FCmdThread& original, const FCmdThread& copy)
{
    ExpectSameCycle(original, copy);
    EXPECT_EQ(copy.GetFinalDiameter(), original.GetFinalDiameter());
    EXPECT_EQ(copy.GetZ(), original.GetZ());
    EXPECT_EQ(copy.GetThreadDepth(), original.GetThreadDepth());
    EXPECT_EQ(copy.GetDepthFirstCut(), original.GetDepthFirstCut());
    EXPECT_EQ(copy.GetCutAngle(), original.GetCutAngle());
    EXPECT_EQ(copy.GetThreadPitch(), original.GetThreadPitch());
    EXPECT_EQ(copy.GetTaper(), original.GetTaper());
    EXPECT_EQ(copy.GetMultiStartAngle(), original.GetMultiStartAngle());
    EXPECT_EQ(copy.GetCutStyle(), original.GetCutStyle());
}

std::unique_ptr<FCmdInputSeek> MakeInputSeek()
{
    // The target, input line, feedrate, coordinate flag and switch state are given through the
    // constructor, the rest through setters below. GetAxis is compared as well although no axis is
    // named directly; the target holds a value for axis 2 only.
    auto seek = std::make_unique<FCmdInputSeek>(Sparse({{2, -4}}), 6, 12.5, true, FSysEnum::SwitchReleased);
    seek->SetBegin(Sparse({{0, 1}, {2, 0.5}}));
    seek->SetActuator(FSysEnum::ActuatorRotary);
    seek->SetRotaryCtrToProgZ(2.5);
    return seek;
}

void ExpectSameInputSeek(const FCmdInputSeek& original, const FCmdInputSeek& copy)
{
    EXPECT_EQ(copy.GetInputLine(), original.GetInputLine());
    EXPECT_EQ(copy.GetFeedrate(), original.GetFeedrate());
    EXPECT_EQ(copy.GetEndIsMach(), original.GetEndIsMach());
    ExpectSameSparse(original.GetBegin(), copy.GetBegin());
    ExpectSameSparse(original.GetEnd(), copy.GetEnd());
    EXPECT_EQ(copy.GetSwitchState(), original.GetSwitchState());
    EXPECT_EQ(copy.GetAxis(), original.GetAxis());
    EXPECT_EQ(copy.GetActuator(), original.GetActuator());
    EXPECT_EQ(copy.GetRotaryCtrToProgZ(), original.GetRotaryCtrToProgZ());
}

std::unique_ptr<FCmdOutputLine> MakeOutputLine()
{
    auto output = std::make_unique<FCmdOutputLine>();
    // Of the four outputs one is switched on, one off, and two are left alone, so the comparison
    // covers the three possible states of an output.
    FBitAction changes(4);
    changes.SetOn(1);
    changes.SetOff(3);
    output->SetOutputLines(changes);
    output->SetDelayIsBefore(false);
    output->SetDelay(0.75);
    return output;
}

std::unique_ptr<FCmdSense> MakeSense()
{
    auto sense = std::make_unique<FCmdSense>();
    sense->SetAxis(FEnum::AxisX);
    sense->SetDirection(FSysEnum::PolarityPositive);
    sense->SetFeedrate(4);
    sense->SetInputLine(9);
    sense->SetStopLocation(-3.5);
    // The formula is kept as text here and compared as text, unlike the change-configuration
    // command, whose formula is an object of its own.
    sense->SetFormula("#5061");
    return sense;
}

void ExpectSameSense(const FCmdSense& original, const FCmdSense& copy)
{
    EXPECT_EQ(copy.GetAxis(), original.GetAxis());
    EXPECT_EQ(copy.GetDirection(), original.GetDirection());
    EXPECT_EQ(copy.GetFeedrate(), original.GetFeedrate());
    EXPECT_EQ(copy.GetInputLine(), original.GetInputLine());
    EXPECT_EQ(copy.GetStopLocation(), original.GetStopLocation());
    EXPECT_EQ(copy.GetFormula(), original.GetFormula());
}

std::unique_ptr<FCmdToolOffset> MakeToolOffset()
{
    auto offset = std::make_unique<FCmdToolOffset>();
    offset->SetOffsetMode(FSysEnum::OffsetSubtract);
    offset->SetToolOffsetSelection(12);
    // Two axes are specified and two are not. The comparison walks over the four of them, so it
    // finds an axis the clone added as well as one it lost.
    offset->Specify(FEnum::AxisY);
    offset->Specify(FEnum::AxisA);
    return offset;
}

void ExpectSameToolOffset(const FCmdToolOffset& original, const FCmdToolOffset& copy)
{
    EXPECT_EQ(copy.GetOffsetMode(), original.GetOffsetMode());
    EXPECT_EQ(copy.GetToolOffsetSelection(), original.GetToolOffsetSelection());
    for (int axis = 0; axis < 4; ++axis)
        EXPECT_EQ(copy.AxisSpecified(axis), original.AxisSpecified(axis)) << "axis " << axis;
}

std::unique_ptr<FCmdSetZero> MakeSetZero()
{
    auto zero = std::make_unique<FCmdSetZero>();
    zero->SetZero(Sparse({{0, 0.5}, {2, -1}}));
    // The offset takes four different numbers, so axes that change places during copying are
    // found.
    zero->SetOffsetMachToProg(FOffset(-10, -20, -30, 45));
    return zero;
}

std::unique_ptr<FCmdPause> MakePause()
{
    auto pause = std::make_unique<FCmdPause>("Check the clamp");
    pause->SetConditional(true);
    // The cast supplies the number 5 directly. The test only needs the clone to return the same
    // hint as the original.
    pause->SetDisplayHint(static_cast<FCmdPause::DisplayHint>(5));
    return pause;
}

std::unique_ptr<FCmdInputWait> MakeInputWait()
{
    auto wait = std::make_unique<FCmdInputWait>(11, true);
    wait->SetMessage("Door still open");
    return wait;
}

std::unique_ptr<FCmdMoveMode> MakeMoveMode()
{
    auto mode = std::make_unique<FCmdMoveMode>(FSysEnum::MotionModeThreading);
    mode->SetAngleThreadStart(120);
    return mode;
}

std::unique_ptr<FCmdSeekHome> MakeSeekHome()
{
    auto home = std::make_unique<FCmdSeekHome>();
    // Different magnitudes and alternating signs make both a swapped axis and a lost sign visible.
    home->SetBeginLocation(FPosition(1, -2, 3, -4));
    return home;
}

std::unique_ptr<FCmdFeedrate> MakeFeedrate()
{
    // The specified value keeps the number as written, so converting sets
    // the two apart.
    auto feedrate = std::make_unique<FCmdFeedrate>(10);
    // The unit has to be set before the conversion, which starts from it. Ten inches are 254
    // millimetres, so the feedrate moves away from the specified 10 and a clone that copies one
    // into both fails.
    feedrate->SetUnits(FEnum::UnitsInches);
    feedrate->ConvertToUnits(FEnum::UnitsMillimetres);
    return feedrate;
}

std::unique_ptr<FCmdProgramComplete> MakeProgramComplete()
{
    // The second argument is the reset flag read back through Reset. The identifier passed first
    // is covered by the comparison of the base fields.
    auto complete = std::make_unique<FCmdProgramComplete>(FCommand::ID_END_POST_SCAN, true);
    complete->SetAutoRestart(true);
    return complete;
}

std::unique_ptr<FCmdPlaceHolder> MakeHoldingPlaceHolder()
{
    // A local copy that is gone when this function returns, so the placeholder must hold a command
    // of its own and not a pointer to this one.
    FCmdLine held = *MakeLine();
    // The placeholder itself is stamped with line number 412, so 77 tells the held command's base
    // fields apart from those of its holder.
    held.SetLineNumber(77);
    return std::make_unique<FCmdPlaceHolder>(held);
}

std::unique_ptr<FCmdStartOfSequence> MakeStartOfSequence()
{
    // The table row for this class checks the error, the line number 31 and the name "G03" against
    // fixed values, so a change here needs the same change there. The request is local, and the
    // command has to outlive it.
    FMsgErrorProgram request(1008, FMsgErrorProgram::Error, 31, 2, "G03");
    return std::make_unique<FCmdStartOfSequence>(request);
}

std::unique_ptr<FCmdChangeConfig> MakeChangeConfig()
{
    auto change = std::make_unique<FCmdChangeConfig>("set the probe feedrate");
    // Making the formula relies on the owner that the test fixture below keeps alive. For that
    // reason this function may run only while a test is running, not when the table is built.
    change->SetFormula(FTextFormulaOwner::Make("#probe.feed = 20"));
    return change;
}

// Building the table creates no command. The rows store factories, and an instance appears only
// when its test calls make, after the fixture has been set up.
const CloneCase CLONE_CASES[] = {
    FieldlessRow<FCommand>("EndMarker",
                           [] { return std::make_unique<FCommand>(FCommand::ID_END_OF_COMMAND); }),
    FieldlessRow<FCmdAnalog>("Analog", [] { return std::make_unique<FCmdAnalog>(); }),
    Row<FCmdArc>("Arc", MakeArc, ExpectSameArc),
    Row<FCmdChangeConfig>("ChangeConfig", MakeChangeConfig,
                          [](const FCmdChangeConfig& original, const FCmdChangeConfig& copy)
                          {
                              // The null check comes first because the text is read through this
                              // pointer afterwards. The address must differ while the text is the
                              // same, which together mean a copied formula.
                              ASSERT_NE(copy.GetFormula(), nullptr);
                              EXPECT_NE(copy.GetFormula(), original.GetFormula()) << "the formula is shared";
                              EXPECT_EQ(FTextFormulaOwner::Text(copy.GetFormula()),
                                        FTextFormulaOwner::Text(original.GetFormula()));
                          }),
    Row<FCmdDrill>("Drill", MakeDrill, ExpectSameDrill),
    Row<FCmdDwell>(
        "Dwell", [] { return std::make_unique<FCmdDwell>(2.5); },
        [](const FCmdDwell& original, const FCmdDwell& copy)
        { EXPECT_EQ(copy.GetDelay(), original.GetDelay()); }),
    Row<FCmdEnableFeedrateOverride>(
        "EnableFeedrateOverride", [] { return std::make_unique<FCmdEnableFeedrateOverride>(false); },
        [](const FCmdEnableFeedrateOverride& original, const FCmdEnableFeedrateOverride& copy)
        { EXPECT_EQ(copy.IsEnabled(), original.IsEnabled()); }),
    FieldlessRow<FCmdEncoder>("Encoder", [] { return std::make_unique<FCmdEncoder>(3.0); }),
    Row<FCmdFeedrate>("Feedrate", MakeFeedrate,
                      [](const FCmdFeedrate& original, const FCmdFeedrate& copy)
                      {
                          // The two values differ in the original, 10 as specified against the
                          // converted number, so both getters are needed to show that the clone
                          // keeps them apart.
                          EXPECT_EQ(copy.GetFeedrate(), original.GetFeedrate());
                          EXPECT_EQ(copy.GetSpecified(), original.GetSpecified());
                      }),
    Row<FCmdFixtureOffset>(
        "FixtureOffset", [] { return std::make_unique<FCmdFixtureOffset>(4); },
        [](const FCmdFixtureOffset& original, const FCmdFixtureOffset& copy)
        { EXPECT_EQ(copy.Select(), original.Select()); }),
    FieldlessRow<FCmdForceRampdown>("ForceRampdown", [] { return std::make_unique<FCmdForceRampdown>(); }),
    Row<FCmdInputSeek>("InputSeek", MakeInputSeek, ExpectSameInputSeek),
    Row<FCmdInputWait>("InputWait", MakeInputWait,
                       [](const FCmdInputWait& original, const FCmdInputWait& copy)
                       {
                           EXPECT_EQ(copy.GetInputLine(), original.GetInputLine());
                           EXPECT_EQ(copy.WaitForNormalState(), original.WaitForNormalState());
                           EXPECT_EQ(copy.GetMessage(), original.GetMessage());
                       }),
    Row<FCmdLine>("Line", MakeLine, ExpectSameLine),
    Row<FCmdLocalCoord>(
        "LocalCoord",
        []
        {
            auto local = std::make_unique<FCmdLocalCoord>();
            local->SetOffset(FOffset(1, 2, 3, 4));
            return local;
        },
        [](const FCmdLocalCoord& original, const FCmdLocalCoord& copy)
        { ExpectSameOffset(original.GetOffset(), copy.GetOffset()); }),
    Row<FCmdModeSettings>(
        "ModeSettings", [] { return std::make_unique<FCmdModeSettings>(true); },
        [](const FCmdModeSettings& original, const FCmdModeSettings& copy)
        { EXPECT_EQ(copy.PushSettings(), original.PushSettings()); }),
    Row<FCmdMoveMode>("MoveMode", MakeMoveMode,
                      [](const FCmdMoveMode& original, const FCmdMoveMode& copy)
                      {
                          EXPECT_EQ(copy.GetMotionMode(), original.GetMotionMode());
                          EXPECT_EQ(copy.GetAngleThreadStart(), original.GetAngleThreadStart());
                      }),
    Row<FCmdOutputLine>("OutputLine", MakeOutputLine,
                        [](const FCmdOutputLine& original, const FCmdOutputLine& copy)
                        {
                            // The helper compares the on and off requests for the output lines.
                            // The delay and its position, before or after the switching, are
                            // separate fields.
                            ExpectSameBitAction(original.GetOutputLines(), copy.GetOutputLines());
                            EXPECT_EQ(copy.DelayIsBefore(), original.DelayIsBefore());
                            EXPECT_EQ(copy.GetDelay(), original.GetDelay());
                        }),
    Row<FCmdPause>("Pause", MakePause,
                   [](const FCmdPause& original, const FCmdPause& copy)
                   {
                       EXPECT_EQ(copy.GetUserMessage(), original.GetUserMessage());
                       EXPECT_EQ(copy.IsConditional(), original.IsConditional());
                       EXPECT_EQ(copy.GetDisplayHint(), original.GetDisplayHint());
                   }),
    Row<FCmdPlaceHolder>("PlaceHolderHoldingALine", MakeHoldingPlaceHolder,
                         [](const FCmdPlaceHolder& original, const FCmdPlaceHolder& copy)
                         {
                             // The checks go from the outside in: identifier, presence, a separate
                             // address, the class, then the base and line fields. A failed
                             // assertion stops the row before a later step follows a null pointer.
                             EXPECT_EQ(copy.GetCommandID(), original.GetCommandID());
                             ASSERT_NE(copy.GetCommand(), nullptr);
                             EXPECT_NE(copy.GetCommand(), original.GetCommand())
                                 << "the held command is shared";
                             const FCmdLine* held = dynamic_cast<const FCmdLine*>(copy.GetCommand());
                             // A held command copied as a plain base command would keep its line
                             // number and units but lose its move, and this cast reveals that.
                             ASSERT_NE(held, nullptr) << "the held command lost its class";
                             ExpectSameBase(*original.GetCommand(), *held);
                             ExpectSameLine(*dynamic_cast<const FCmdLine*>(original.GetCommand()), *held);
                         }),
    Row<FCmdPlaceHolder>(
        "PlaceHolderForAnIdentifier",
        [] { return std::make_unique<FCmdPlaceHolder>(FCommand::ID_TOOL_LENGTH_SENSING); },
        [](const FCmdPlaceHolder& original, const FCmdPlaceHolder& copy)
        {
            // A placeholder made from an identifier holds no command, so cloning it has to cope
            // with null and leave the copy's command null as well.
            EXPECT_EQ(copy.GetCommandID(), original.GetCommandID());
            EXPECT_EQ(copy.GetCommand(), nullptr);
        }),
    Row<FCmdPlaneSelect>(
        "PlaneSelect", [] { return std::make_unique<FCmdPlaneSelect>(FEnum::PlaneZX); },
        [](const FCmdPlaneSelect& original, const FCmdPlaneSelect& copy)
        { EXPECT_EQ(copy.GetPlane(), original.GetPlane()); }),
    Row<FCmdPositionMode>(
        "PositionMode", [] { return std::make_unique<FCmdPositionMode>(false); },
        [](const FCmdPositionMode& original, const FCmdPositionMode& copy)
        { EXPECT_EQ(copy.IsAbsolute(), original.IsAbsolute()); }),
    Row<FCmdProgramComplete>("ProgramComplete", MakeProgramComplete,
                             [](const FCmdProgramComplete& original, const FCmdProgramComplete& copy)
                             {
                                 EXPECT_EQ(copy.Reset(), original.Reset());
                                 EXPECT_EQ(copy.AutoRestart(), original.AutoRestart());
                             }),
    FieldlessRow<FCmdResetProgram>("ResetProgram", [] { return std::make_unique<FCmdResetProgram>(); }),
    Row<FCmdReturn>(
        "Return",
        []
        {
            auto ret = std::make_unique<FCmdReturn>();
            ret->SetReturnPosition(Sparse({{2, 1.5}}));
            return ret;
        },
        [](const FCmdReturn& original, const FCmdReturn& copy)
        { ExpectSameSparse(original.GetReturnPosition(), copy.GetReturnPosition()); }),
    Row<FCmdReturnLevel>(
        "ReturnLevel",
        []
        {
            auto level = std::make_unique<FCmdReturnLevel>();
            // Set to false to move the flag off its starting value; otherwise a clone that forgot
            // to copy it could still match.
            level->SetSafeReturn(false);
            return level;
        },
        [](const FCmdReturnLevel& original, const FCmdReturnLevel& copy)
        { EXPECT_EQ(copy.IsSafeReturn(), original.IsSafeReturn()); }),
    Row<FCmdReturnPosition>(
        "ReturnPosition", [] { return std::make_unique<FCmdReturnPosition>(false); },
        [](const FCmdReturnPosition& original, const FCmdReturnPosition& copy)
        { EXPECT_EQ(copy.ReturnToInitial(), original.ReturnToInitial()); }),
    Row<FCmdSafeMove>(
        "SafeMove",
        [] {
            return std::make_unique<FCmdSafeMove>(Sparse({{0, 3}, {1, 4}}), false);
        },
        [](const FCmdSafeMove& original, const FCmdSafeMove& copy)
        {
            ExpectSameSparse(original.GetPointPosition(), copy.GetPointPosition());
            EXPECT_EQ(copy.InProgramCoords(), original.InProgramCoords());
        }),
    Row<FCmdScale>(
        "Scale",
        [] {
            return std::make_unique<FCmdScale>(FCmdScale::Factors{2, 0.5, 3}, Sparse({{0, 1}, {1, -1}}));
        },
        [](const FCmdScale& original, const FCmdScale& copy)
        {
            // The factors 2, 0.5 and 3 differ from one another and from 1, so a swapped factor or
            // one left at no scaling is found. The message names the axis that failed.
            for (int axis = 0; axis < FCmdScale::SCALE_AXIS_CNT; ++axis)
                EXPECT_EQ(copy.GetScale(axis), original.GetScale(axis)) << "axis " << axis;
            ExpectSameSparse(original.GetCenter(), copy.GetCenter());
        }),
    Row<FCmdSeekHome>("SeekHome", MakeSeekHome,
                      [](const FCmdSeekHome& original, const FCmdSeekHome& copy)
                      { ExpectSamePosition(original.GetBeginLocation(), copy.GetBeginLocation()); }),
    Row<FCmdSense>("Sense", MakeSense, ExpectSameSense),
    Row<FCmdSetZero>("SetZero", MakeSetZero,
                     [](const FCmdSetZero& original, const FCmdSetZero& copy)
                     {
                         // Zero names only axes 0 and 2, so the comparison also covers which axes
                         // are unset. The offset from machine to program coordinates is a separate
                         // field with four values.
                         ExpectSameSparse(original.GetZero(), copy.GetZero());
                         ExpectSameOffset(original.GetOffsetMachToProg(), copy.GetOffsetMachToProg());
                     }),
    Row<FCmdSleep>(
        "Sleep", [] { return std::make_unique<FCmdSleep>(250); },
        [](const FCmdSleep& original, const FCmdSleep& copy)
        { EXPECT_EQ(copy.GetSleepMsec(), original.GetSleepMsec()); }),
    Row<FCmdSpindleSpeed>(
        "SpindleSpeed", [] { return std::make_unique<FCmdSpindleSpeed>(2400); },
        [](const FCmdSpindleSpeed& original, const FCmdSpindleSpeed& copy)
        { EXPECT_EQ(copy.GetSpeed(), original.GetSpeed()); }),
    Row<FCmdStartOfSequence>("StartOfSequence", MakeStartOfSequence,
                             [](const FCmdStartOfSequence& original, const FCmdStartOfSequence& copy)
                             {
                                 // The message is returned by reference, so the addresses show
                                 // whether both commands refer to one object. A shared message
                                 // would leave the copy depending on its original.
                                 EXPECT_NE(&copy.GetMessage(), &original.GetMessage())
                                     << "the message is shared";
                                 // GetMessage gives no more than the base type, so this cast is
                                 // what shows that the copy kept the program error class and not
                                 // just its common part.
                                 const auto* message =
                                     dynamic_cast<const FMsgErrorProgram*>(&copy.GetMessage());
                                 ASSERT_NE(message, nullptr) << "the message lost its class";
                                 // Compared with fixed values and not with the original, so the
                                 // row also fails if the details were already lost when the
                                 // original command took in the request.
                                 EXPECT_EQ(message->GetProgramErrorID(), FMessageId::ERR_INVALID_RADIUS);
                                 EXPECT_EQ(message->GetLineNumber(), 31u);
                                 EXPECT_EQ(message->GetCommandName(), "G03");
                             }),
    Row<FCmdThread>("Thread", MakeThread, ExpectSameThread),
    Row<FCmdThreadInitiate>(
        "ThreadInitiate",
        []
        {
            auto initiate = std::make_unique<FCmdThreadInitiate>();
            initiate->SetThreadPitch(1.5);
            initiate->SetEndProgramZ(-30);
            return initiate;
        },
        [](const FCmdThreadInitiate& original, const FCmdThreadInitiate& copy)
        {
            EXPECT_EQ(copy.GetThreadPitch(), original.GetThreadPitch());
            EXPECT_EQ(copy.GetEndProgramZ(), original.GetEndProgramZ());
        }),
    FieldlessRow<FCmdThreadTerminate>("ThreadTerminate",
                                      [] { return std::make_unique<FCmdThreadTerminate>(); }),
    Row<FCmdToolChange>(
        "ToolChange", [] { return std::make_unique<FCmdToolChange>(14); },
        [](const FCmdToolChange& original, const FCmdToolChange& copy)
        { EXPECT_EQ(copy.GetTool(), original.GetTool()); }),
    Row<FCmdToolLengthSensing>(
        "ToolLengthSensing",
        []
        {
            // Only axes 0 and 1 get an override, and the copy must leave the remaining axes unset.
            auto sensing = std::make_unique<FCmdToolLengthSensing>();
            sensing->SetOverridePosition(Sparse({{0, 10}, {1, 20}}));
            return sensing;
        },
        [](const FCmdToolLengthSensing& original, const FCmdToolLengthSensing& copy)
        { ExpectSameSparse(original.GetOverridePosition(), copy.GetOverridePosition()); }),
    Row<FCmdToolOffset>("ToolOffset", MakeToolOffset, ExpectSameToolOffset),
    Row<FCmdToolRadiusOffset>(
        "ToolRadiusOffset",
        [] { return std::make_unique<FCmdToolRadiusOffset>(FSysEnum::CompensationRight, 5); },
        [](const FCmdToolRadiusOffset& original, const FCmdToolRadiusOffset& copy)
        {
            // The side and the offset number come from the two constructor arguments, so this row
            // covers a command that is filled without setters.
            EXPECT_EQ(copy.GetCompensationType(), original.GetCompensationType());
            EXPECT_EQ(copy.GetToolOffsetSelection(), original.GetToolOffsetSelection());
        }),
    Row<FCmdUnits>(
        "Units", [] { return std::make_unique<FCmdUnits>(FEnum::UnitsMillimetres); },
        [](const FCmdUnits& original, const FCmdUnits& copy)
        { EXPECT_EQ(copy.GetSelectedUnits(), original.GetSelectedUnits()); }),
};

// Change-configuration commands need an owner for their formulas.
class CommandClone : public ::testing::TestWithParam<CloneCase>
{
protected:
    // A member of the fixture, so it exists before the test body makes a command and is destroyed
    // only after the original and the copy. Formulas held by either are therefore released while
    // their owner is still there.
    FFormulaOwnerScope m_formulas;
};

TEST_P(CommandClone, IsANewObjectOfTheSameClassWithTheSameFields)
{
    const std::unique_ptr<FCommand> original = GetParam().make();
    // Clone returns a bare pointer that the caller has to delete, so it goes straight into a smart
    // pointer and is freed even when an assertion below ends the test.
    const std::unique_ptr<FCommand> copy(original->Clone());
    // These two stop the test instead of just recording a failure: the copy is dereferenced below,
    // and comparing an object with itself would pass without proving anything.
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy.get(), original.get());

    const FCommand& originalRef = *original;
    const FCommand& copyRef = *copy;
    // Applied to references to a polymorphic class, typeid gives the class of the actual object.
    // This is stricter than the cast in Row, which would also accept a class derived from the
    // expected one.
    EXPECT_EQ(typeid(copyRef), typeid(originalRef))
        << "cloned as " << typeid(copyRef).name() << " instead of " << typeid(originalRef).name();
    ExpectSameBase(originalRef, copyRef);
    // Runs last and receives the same pair in the same order. A fatal assertion inside it leaves
    // only the row's function, which does no harm as nothing follows here.
    GetParam().expectSameFields(originalRef, copyRef);
}

INSTANTIATE_TEST_SUITE_P(EveryCommandClass, CommandClone, ::testing::ValuesIn(CLONE_CASES), CaseName());

} // namespace
