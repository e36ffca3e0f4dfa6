/*
 * Checks what ConvertToUnits does to the values and the units tag of a command. A table row builds
 * a command and reads its values in three groups: lengths, fourth-axis values and values that must
 * stay. The parameterised tests read the groups, convert, read them again and compare each pair
 * with the factor that applies. One suite crosses the rows with both directions and both kinds of
 * fourth axis, the other with cases where nothing may change. The tests at the end cover single
 * rules with literal numbers, such as rounding to the node grid.
 */
#include "CommandTestSupport.h"
#include "tarvex/Engine.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using Values = std::vector<double>;

// One row per class: a factory, and the values of the made command sorted
// by what a change of units must do to them. Every length is a multiple of
// 2.54, so it lands on the default node grid in either unit and the rounding
// of set-zero commands leaves it exact.
struct ConvertCase
{
    // Becomes the first part of the test name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* szName;
    // A factory rather than a finished command: each test converts a fresh object, and the row
    // stays copyable, which a unique_ptr member would prevent.
    std::function<std::unique_ptr<FCommand>()> make;
    // Scaled by the change of units.
    std::function<Values(FCommand&)> lengths;
    // Fourth-axis values: scaled on a linear fourth axis, kept on a rotary one.
    std::function<Values(FCommand&)> fourthAxis;
    // Never scaled: times, angles, the written feedrate, values not in use.
    std::function<Values(FCommand&)> kept;
    // Classes that convert leave the units tag alone; the others only record
    // the target.
    bool bConverts;
};

// Adapts a reader for one command class to the common signature of the table. T has to be named by
// the caller, as it cannot be deduced from a lambda. The cast is to a reference, so a row that
// pairs a factory with the reader of another class fails with std::bad_cast.
template <class T> std::function<Values(FCommand&)> Read(std::function<Values(T&)> read)
{
    return [read](FCommand& command) { return read(dynamic_cast<T&>(command)); };
}

// For a group that a row does not use: an empty list before and after compares as equal. It must
// stay above CONVERT_CASES, since the table copies it during initialisation and objects in one
// source file are initialised in order.
const std::function<Values(FCommand&)> NONE = [](FCommand&) { return Values{}; };

// Leaves out axis 3, which the rows read in the fourthAxis group because its factor depends on the
// actuator.
Values Xyz(const FPosition& position)
{
    return {position.GetValue(0), position.GetValue(1), position.GetValue(2)};
}

Values Xyz(const FOffset& offset)
{
    return {offset.GetValue(0), offset.GetValue(1), offset.GetValue(2)};
}

// Flattens the parts in the order given. ExpectScaled compares by index, so a reader has to list
// its values in the same order on every call.
Values Joined(std::initializer_list<Values> parts)
{
    Values all;
    for (const Values& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::unique_ptr<FCommand> MakeCentreArc()
{
    auto arc = std::make_unique<FCmdArc>();
    arc->SetBegin(FPosition(2.54, 5.08, -2.54, 25.4));
    arc->SetEnd(Sparse({{0, 7.62}, {1, 10.16}}));
    // The centre is given as an offset from the begin point: 2.54 in x from a begin of (2.54,
    // 5.08).
    arc->SetCtr(FOffset(2.54, 0, 0, 0));
    arc->SetCenterPoint();
    arc->GetRadius();
    // The original radius and centre are cached only after the centre and radius have been dealt
    // with above, and the row then checks that these copies are scaled too.
    arc->CacheOriginalRadius();
    arc->CacheOriginalCenter();
    arc->SetCenterOriginalMach(FPosition(12.7, 15.24, 17.78, 50.8));
    arc->SetFeedrate(25.4);
    return arc;
}

// A radius-form arc whose centre fields still hold an old centre that is no
// longer in use.
std::unique_ptr<FCommand> MakeRadiusArc()
{
    auto arc = std::make_unique<FCmdArc>();
    arc->SetBegin(FPosition(2.54, 5.08, -2.54, 25.4));
    arc->SetEnd(Sparse({{0, 7.62}, {1, 5.08}}));
    // The old centre goes in before Invalidate and the radius after it, so the arc ends up in
    // radius form with the centre values still stored. Going to millimetres, the radius of -5.08
    // becomes -129.032 and keeps its sign, while the centre x of 5.08 stays 5.08.
    arc->SetCenterPoint(FPosition(5.08, 7.62, -2.54, 25.4));
    arc->Invalidate();
    arc->SetRadius(-5.08);
    arc->SetFeedrate(50.8);
    return arc;
}

// Each row gives the name, the factory, the lengths, the fourth-axis values, the kept values and
// whether the class converts. A new length in a command class needs an entry in one of the groups
// here, or its conversion goes unchecked.
const ConvertCase CONVERT_CASES[] = {
    {"ArcCentreForm", MakeCentreArc,
     Read<FCmdArc>(
         [](FCmdArc& a)
         {
             // A failure reports an index into this flat list: 0 to 2 is the begin point, 3 and 4
             // the end, 5 to 7 the offset, 8 to 10 the centre, 11 the set radius, 12 the feedrate
             // and 13 the original radius, followed by the two original centres.
             return Joined({Xyz(a.GetBegin()),
                            {a.GetEnd(0), a.GetEnd(1)},
                            Xyz(a.GetOffsetToCenter()),
                            Xyz(a.GetCenter()),
                            {a.GetSetRadius(), a.GetFeedrate(), a.GetOriginalRadius()},
                            Xyz(a.GetOriginalCenter()),
                            Xyz(a.GetCenterOriginalMach())});
         }),
     Read<FCmdArc>(
         [](FCmdArc& a)
         {
             return Values{a.GetBegin().GetValue(3), a.GetCenter().GetValue(3),
                           a.GetOriginalCenter().GetValue(3), a.GetCenterOriginalMach().GetValue(3)};
         }),
     NONE, true},
    {"ArcRadiusForm", MakeRadiusArc,
     Read<FCmdArc>(
         [](FCmdArc& a) {
             return Joined(
                 {Xyz(a.GetBegin()), {a.GetEnd(0), a.GetEnd(1), a.GetSetRadius(), a.GetFeedrate()}});
         }),
     Read<FCmdArc>([](FCmdArc& a) { return Values{a.GetBegin().GetValue(3)}; }),
     Read<FCmdArc>(
         [](FCmdArc& a) {
             // The same getters that count as lengths in the centre form are kept here, because
             // the centre is not in use.
             return Joined({Xyz(a.GetOffsetToCenter()), Xyz(a.GetCenter())});
         }),
     true},
    {"Line",
     []
     {
         auto line = std::make_unique<FCmdLine>();
         line->SetBegin(Sparse({{0, 2.54}, {1, 5.08}, {2, 7.62}, {3, 25.4}}));
         // Only x and the fourth axis are given for the end, so the readers below ask for just
         // those two.
         line->SetEnd(Sparse({{0, 10.16}, {3, 50.8}}));
         line->SetFeedrate(254);
         line->SetRotaryCtrToProgZ(12.7);
         return line;
     },
     Read<FCmdLine>(
         [](FCmdLine& l) {
             return Joined(
                 {Xyz(l.GetBegin()), {l.GetEnd().GetValue(0), l.GetFeedrate(), l.GetRotaryCtrToProgZ()}});
         }),
     Read<FCmdLine>(
         [](FCmdLine& l) {
             return Values{l.GetBegin().GetValue(3), l.GetEnd().GetValue(3)};
         }),
     NONE, true},
    {"InputSeek",
     []
     {
         auto seek = std::make_unique<FCmdInputSeek>(Sparse({{2, -25.4}, {3, 76.2}}), 4, 12.7, false,
                                                     FSysEnum::SwitchTripped);
         seek->SetBegin(Sparse({{2, 2.54}, {3, 2.54}}));
         // Unlike in the line above, this value belongs to the kept group: 5.08 must still read
         // 5.08 after the conversion.
         seek->SetRotaryCtrToProgZ(5.08);
         return seek;
     },
     Read<FCmdInputSeek>(
         [](FCmdInputSeek& s) {
             return Values{s.GetBegin().GetValue(2), s.GetEnd().GetValue(2), s.GetFeedrate()};
         }),
     Read<FCmdInputSeek>(
         [](FCmdInputSeek& s) {
             return Values{s.GetBegin().GetValue(3), s.GetEnd().GetValue(3)};
         }),
     Read<FCmdInputSeek>([](FCmdInputSeek& s) { return Values{s.GetRotaryCtrToProgZ()}; }), true},
    {"Drill",
     []
     {
         auto drill = std::make_unique<FCmdDrill>();
         drill->SetExtent(Sparse({{0, 2.54}, {1, 5.08}, {2, -7.62}, {3, 25.4}}));
         drill->SetRetractLevel(2.54);
         drill->SetPeckDepth(0.254);
         drill->SetFeedrate(12.7);
         // A time, so it stays 1.5 while the peck depth of 0.254 becomes 6.4516 in millimetres.
         drill->SetBottomDelay(1.5);
         return drill;
     },
     Read<FCmdDrill>(
         [](FCmdDrill& d) {
             return Joined({Xyz(d.GetExtent()), {d.GetRetractLevel(), d.GetPeckDepth(), d.GetFeedrate()}});
         }),
     Read<FCmdDrill>([](FCmdDrill& d) { return Values{d.GetExtent().GetValue(3)}; }),
     Read<FCmdDrill>([](FCmdDrill& d) { return Values{d.GetBottomDelay()}; }), true},
    {"Feedrate", [] { return std::make_unique<FCmdFeedrate>(25.4); },
     Read<FCmdFeedrate>([](FCmdFeedrate& f) { return Values{f.GetFeedrate()}; }), NONE,
     Read<FCmdFeedrate>([](FCmdFeedrate& f) { return Values{f.GetSpecified()}; }), true},
    {"LocalCoord",
     []
     {
         auto local = std::make_unique<FCmdLocalCoord>();
         local->SetOffset(FOffset(2.54, -5.08, 7.62, 25.4));
         return local;
     },
     Read<FCmdLocalCoord>([](FCmdLocalCoord& l) { return Xyz(l.GetOffset()); }),
     Read<FCmdLocalCoord>([](FCmdLocalCoord& l) { return Values{l.GetOffset().GetValue(3)}; }), NONE, true},
    {"SetZero",
     []
     {
         auto zero = std::make_unique<FCmdSetZero>();
         // The y axis is left out on purpose, and the reader skips it; the offset has all four
         // axes.
         zero->SetZero(Sparse({{0, 2.54}, {2, -5.08}, {3, 25.4}}));
         zero->SetOffsetMachToProg(FOffset(-25.4, -50.8, -76.2, 254));
         return zero;
     },
     Read<FCmdSetZero>(
         [](FCmdSetZero& z) {
             return Joined(
                 {{z.GetZero().GetValue(0), z.GetZero().GetValue(2)}, Xyz(z.GetOffsetMachToProg())});
         }),
     Read<FCmdSetZero>(
         [](FCmdSetZero& z) {
             return Values{z.GetZero().GetValue(3), z.GetOffsetMachToProg().GetValue(3)};
         }),
     NONE, true},
    {"SafeMove",
     [] {
         return std::make_unique<FCmdSafeMove>(Sparse({{0, 2.54}, {1, 5.08}, {3, 25.4}}), true);
     },
     Read<FCmdSafeMove>(
         [](FCmdSafeMove& s) {
             return Values{s.GetPointPosition().GetValue(0), s.GetPointPosition().GetValue(1)};
         }),
     Read<FCmdSafeMove>([](FCmdSafeMove& s) { return Values{s.GetPointPosition().GetValue(3)}; }), NONE,
     true},
    {"Scale",
     []
     {
         // The factors are plain ratios and have no unit, so only the centre of the scaling is
         // converted.
         return std::make_unique<FCmdScale>(FCmdScale::Factors{2, 3, 4},
                                            Sparse({{0, 2.54}, {1, 5.08}, {3, 5.08}}));
     },
     Read<FCmdScale>(
         [](FCmdScale& s) {
             return Values{s.GetCenter().GetValue(0), s.GetCenter().GetValue(1)};
         }),
     Read<FCmdScale>([](FCmdScale& s) { return Values{s.GetCenter().GetValue(3)}; }),
     Read<FCmdScale>(
         [](FCmdScale& s) {
             return Values{s.GetScale(0), s.GetScale(1), s.GetScale(2)};
         }),
     true},
    {"Thread",
     []
     {
         auto thread = std::make_unique<FCmdThread>();
         thread->SetFinalDiameter(25.4);
         thread->SetZ(-50.8);
         thread->SetThreadDepth(2.54);
         thread->SetDepthFirstCut(0.254);
         thread->SetThreadPitch(2.54);
         thread->SetTaper(-2.54);
         // The two angles are the only values of this command that must not change.
         thread->SetCutAngle(29.5);
         thread->SetMultiStartAngle(120);
         return thread;
     },
     Read<FCmdThread>(
         [](FCmdThread& t)
         {
             return Values{t.GetFinalDiameter(), t.GetZ(),           t.GetThreadDepth(),
                           t.GetDepthFirstCut(), t.GetThreadPitch(), t.GetTaper()};
         }),
     NONE,
     Read<FCmdThread>(
         [](FCmdThread& t) {
             return Values{t.GetCutAngle(), t.GetMultiStartAngle()};
         }),
     true},
    {"ThreadInitiate",
     []
     {
         auto initiate = std::make_unique<FCmdThreadInitiate>();
         initiate->SetThreadPitch(2.54);
         initiate->SetEndProgramZ(-25.4);
         return initiate;
     },
     Read<FCmdThreadInitiate>(
         [](FCmdThreadInitiate& t) {
             return Values{t.GetThreadPitch(), t.GetEndProgramZ()};
         }),
     NONE, NONE, true},
    // Built from settings already in the machine's units.
    {"Sense",
     []
     {
         // With bConverts false the numbers stay as they are and only the units tag moves to the
         // target.
         auto sense = std::make_unique<FCmdSense>();
         sense->SetFeedrate(25.4);
         sense->SetStopLocation(-50.8);
         return sense;
     },
     NONE, NONE,
     Read<FCmdSense>(
         [](FCmdSense& s) {
             return Values{s.GetFeedrate(), s.GetStopLocation()};
         }),
     false},
    {"Dwell", [] { return std::make_unique<FCmdDwell>(2.5); }, NONE, NONE,
     Read<FCmdDwell>([](FCmdDwell& d) { return Values{d.GetDelay()}; }), false},
};

struct Direction
{
    const char* szName;
    FEnum::Units iFrom, iTo;
    // Must agree with iFrom and iTo: the number of target units in one source unit.
    double dFactor;
};

const Direction DIRECTIONS[] = {
    {"ToMillimetres", FEnum::UnitsInches, FEnum::UnitsMillimetres, 25.4},
    {"ToInches", FEnum::UnitsMillimetres, FEnum::UnitsInches, 1.0 / 25.4},
};

// The tolerance is absolute near zero and relative for large values: 25.4 scaled by 25.4 gives
// 645.16 and may be off by about 6.5e-7. The size is asserted first because the loop indexes both
// lists; a mismatch ends only this helper, not the calling test.
void ExpectScaled(const Values& before, const Values& after, double factor, const char* what)
{
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(after[i], before[i] * factor, 1e-9 * (1 + std::fabs(before[i] * factor)))
            << what << " value " << i;
}

// The fourth axis's actuator comes from the machine setup.
class MachineSetup : public FFreshMachineSetup
{
protected:
    static void SetFourthAxisRotary(bool rotary)
    {
        // This changes the shared machine configuration and not a command, so the tests call it
        // before they build one.
        FSys::CfgAxis(FEnum::AxisA).m_iActuator =
            rotary ? FSysEnum::ActuatorRotary : FSysEnum::ActuatorLinear;
    }
};

// The machine setup is a separate base beside the gtest class, which lets the same setup serve two
// parameter types and a plain fixture.
class ConvertToUnits : public MachineSetup,
                       public ::testing::TestWithParam<std::tuple<ConvertCase, Direction, bool>>
{
};

TEST_P(ConvertToUnits, ScalesLengthsAndKeepsTheRest)
{
    const auto& [row, direction, rotary] = GetParam();
    SetFourthAxisRotary(rotary);
    const std::unique_ptr<FCommand> command = row.make();
    // The tag is set after the values, so the numbers from the factory are taken as they stand in
    // either unit.
    command->SetUnits(direction.iFrom);
    // Conversion works in place, so all three groups have to be read beforehand.
    const Values lengths = row.lengths(*command);
    const Values fourth = row.fourthAxis(*command);
    const Values kept = row.kept(*command);

    command->ConvertToUnits(direction.iTo);

    ExpectScaled(lengths, row.lengths(*command), direction.dFactor, "length");
    // Degrees on a rotary axis have no inch or millimetre form, hence factor 1; on a linear axis
    // 25.4 inches become 645.16 mm.
    ExpectScaled(fourth, row.fourthAxis(*command), rotary ? 1.0 : direction.dFactor, "fourth axis");
    ExpectScaled(kept, row.kept(*command), 1.0, "kept");
    // After going from inches to millimetres a line still reports inches, whereas a dwell reports
    // millimetres.
    EXPECT_EQ(command->GetUnits(), row.bConverts ? direction.iFrom : direction.iTo);
}

INSTANTIATE_TEST_SUITE_P(EveryClassWithLengths, ConvertToUnits,
                         ::testing::Combine(::testing::ValuesIn(CONVERT_CASES),
                                            ::testing::ValuesIn(DIRECTIONS), ::testing::Bool()),
                         [](const auto& info)
                         {
                             // Gives names such as "Line_ToInches_RotaryA"; gtest requires them to
                             // be unique within the suite.
                             return std::string(std::get<0>(info.param).szName) + "_" +
                                    std::get<1>(info.param).szName +
                                    (std::get<2>(info.param) ? "_RotaryA" : "_LinearW");
                         });

struct NoChangeCase
{
    const char* szName;
    // An int, because UnitsNotSet comes from FCommand and the target type FEnum::Units is a
    // different enum.
    int iUnits;
    FEnum::Units iTarget;
};

const NoChangeCase NO_CHANGE_CASES[] = {
    {"UnitsNotSet", FCommand::UnitsNotSet, FEnum::UnitsMillimetres},
    {"AlreadyInches", FCommand::UnitsInches, FEnum::UnitsInches},
    {"AlreadyMillimetres", FCommand::UnitsMillimetres, FEnum::UnitsMillimetres},
};

class ConvertToSameUnits : public MachineSetup,
                           public ::testing::TestWithParam<std::tuple<ConvertCase, NoChangeCase>>
{
};

TEST_P(ConvertToSameUnits, ChangesNoValue)
{
    const auto& [row, units] = GetParam();
    const std::unique_ptr<FCommand> command = row.make();
    // Without a units tag there is nothing to convert from, so that case leaves the command as the
    // factory made it. The check also keeps UnitsNotSet out of the cast.
    if (units.iUnits != FCommand::UnitsNotSet)
        command->SetUnits(static_cast<FEnum::Units>(units.iUnits));
    // The groups can be joined here since the expected factor is 1 for all of them, whatever the
    // fourth axis is.
    const Values all = Joined({row.lengths(*command), row.fourthAxis(*command), row.kept(*command)});
    command->ConvertToUnits(units.iTarget);
    ExpectScaled(all, Joined({row.lengths(*command), row.fourthAxis(*command), row.kept(*command)}), 1.0,
                 "value");
}

INSTANTIATE_TEST_SUITE_P(
    EveryClassWithLengths, ConvertToSameUnits,
    ::testing::Combine(::testing::ValuesIn(CONVERT_CASES), ::testing::ValuesIn(NO_CHANGE_CASES)),
    [](const auto& info)
    { return std::string(std::get<0>(info.param).szName) + "_" + std::get<1>(info.param).szName; });

// Plain fixture for the checks that need literal values instead of the table.
class ConvertToUnitsOnTheMachine : public MachineSetup, public ::testing::Test
{
};

TEST_F(ConvertToUnitsOnTheMachine, ARotaryLineKeepsItsDegrees)
{
    SetFourthAxisRotary(true);
    FCmdLine line;
    line.SetBegin(Sparse({{0, 0}, {1, 0}, {2, 0}, {3, 90}}));
    line.SetEnd(Sparse({{0, 1}, {1, 0}, {2, 0}, {3, 180}}));
    line.SetUnits(FEnum::UnitsInches);
    line.ConvertToUnits(FEnum::UnitsMillimetres);
    ExpectSameSparse(Sparse({{0, 0}, {1, 0}, {2, 0}, {3, 90}}), line.GetBegin());
    // The x value of 1 inch becomes 25.4 mm, but the 180 degrees on the fourth axis remain 180.
    ExpectSameSparse(Sparse({{0, 25.4}, {1, 0}, {2, 0}, {3, 180}}), line.GetEnd());
}

TEST_F(ConvertToUnitsOnTheMachine, AnAbsentFourthAxisStaysAbsent)
{
    SetFourthAxisRotary(true);
    FCmdLine line;
    // Only x is specified. A conversion that filled in the other axes would turn them into
    // programmed targets, so the result must hold x alone.
    line.SetEnd(Sparse({{0, 1}}));
    line.SetUnits(FEnum::UnitsInches);
    line.ConvertToUnits(FEnum::UnitsMillimetres);
    ExpectSameSparse(Sparse({{0, 25.4}}), line.GetEnd());
}

TEST_F(ConvertToUnitsOnTheMachine, FeedrateKeepsTheWrittenValue)
{
    FCmdFeedrate feedrate(10);
    feedrate.SetUnits(FEnum::UnitsInches);
    feedrate.ConvertToUnits(FEnum::UnitsMillimetres);
    // The working feedrate is scaled, 10 times 25.4, while the number as written in the program is
    // left at 10.
    EXPECT_DOUBLE_EQ(feedrate.GetFeedrate(), 254);
    EXPECT_DOUBLE_EQ(feedrate.GetSpecified(), 10);
}

TEST_F(ConvertToUnitsOnTheMachine, SetZeroLandsOnTheNodeGrid)
{
    // Different resolutions show that each axis is rounded to its own grid. The converted 1 mm is
    // about 157.48 steps of 0.00025 and lands on 157 steps, 0.03925; in y it is about 39.37 steps
    // of 0.001 and lands on 39, or 0.039.
    FSys::CfgAxis(FEnum::AxisX).m_dCuttingRes = 0.00025;
    FSys::CfgAxis(FEnum::AxisY).m_dCuttingRes = 0.001;
    FCmdSetZero zero;
    zero.SetZero(Sparse({{0, 1.0}}));
    // The offset has a y value though the zero has none, so rounding in y can be checked while the
    // zero must remain without that axis.
    zero.SetOffsetMachToProg(FOffset(1.0, 1.0, 0, 0));
    zero.SetUnits(FEnum::UnitsMillimetres);
    zero.ConvertToUnits(FEnum::UnitsInches);
    // 1 mm is 0.0393700... inch.
    EXPECT_NEAR(zero.GetZero().GetValue(0), 0.03925, 1e-12);
    EXPECT_FALSE(zero.GetZero().IsSpecified(1)) << "nodizing must not add axes to the zero";
    EXPECT_NEAR(zero.GetOffsetMachToProg().GetValue(0), 0.03925, 1e-12);
    EXPECT_NEAR(zero.GetOffsetMachToProg().GetValue(1), 0.039, 1e-12);
}

TEST_F(ConvertToUnitsOnTheMachine, SetZeroInItsOwnUnitsIsNotRounded)
{
    FCmdSetZero zero;
    // A value between grid points, for instance 1.48 steps of 0.00025, so rounding to such a grid
    // would show. Rounding belongs to a real change of units and must not touch a command already
    // in the target units.
    zero.SetZero(Sparse({{0, 0.00037}}));
    zero.SetUnits(FEnum::UnitsInches);
    zero.ConvertToUnits(FEnum::UnitsInches);
    EXPECT_DOUBLE_EQ(zero.GetZero().GetValue(0), 0.00037);
}
} // namespace
