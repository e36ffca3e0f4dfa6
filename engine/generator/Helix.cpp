#include "tarvex/generator/Helix.h"

#include "tarvex/commands/CmdArc.h"
#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/common/InternalCheck.h"
#include "tarvex/common/Numeric.h"
#include "tarvex/config/CfgInterpreter.h"
#include "tarvex/generator/ExpansionLimit.h"
#include "tarvex/services/Sys.h"

#include <cmath>

double FHelix::ChordErrorFromSetup()
{
    return FSys::CfgInterpreter().m_dHelixChordError;
}

double FHelix::ChordCount(double radius, double sweep, double chordError)
{
    // A chord error of a quarter radius or more would turn the helix into a
    // polygon of a few sides; a non-positive one or a point-sized circle
    // would need infinitely many chords.
    double error = Min(chordError, radius / 4.0);
    if (!(radius > 0.0) || !(error > 0.0))
        FailInternalCheck();
    // An error below the radius's rounding leaves no angle per chord at all,
    // and the count comes out infinite.
    double step = 2.0 * std::acos((radius - error) / radius);
    double chords = std::ceil(std::abs(sweep) / step);
    // Written so that a count that is not a number stays one.
    return chords < 1.0 ? 1.0 : chords;
}

std::unique_ptr<FCommandSet> FHelix::GetHelixCommands(FCmdArc& arc, const FPosition& current, bool absolute,
                                                      double chordError, int movesMax)
{
    int first = 0;
    int second = 0;
    int normal = 0;
    PlaneAxes(arc.GetPlane(), first, second, normal);
    arc.SetCenterPoint();
    FPosition centre = arc.GetCenterPoint();
    FPosition begin = arc.GetBegin();
    FPosSparse end = arc.GetEnd();
    end.FillFrom(begin);
    double radius = arc.GetRadius();
    double startAngle = AngleInPlane(begin, centre, first, second);
    double sweep = SignedArcSweep(begin, end, centre, first, second, arc.GetRotation());
    double count = ChordCount(radius, sweep, chordError);
    FExpansionLimit::Check(count, arc, movesMax);
    int chords = static_cast<int>(count);
    double climb = end.GetValue(normal) - begin.GetValue(normal);

    auto set = std::make_unique<FCommandSet>();
    set->AddTail(new FCmdMoveMode(FSysEnum::MotionModeFeed));
    FPosition previous = current;
    for (int k = 1; k <= chords; ++k)
    {
        double t = static_cast<double>(k) / chords;
        double angle = startAngle + t * sweep;
        FPosition point;
        point.SetValue(first, centre.GetValue(first) + radius * std::cos(angle));
        point.SetValue(second, centre.GetValue(second) + radius * std::sin(angle));
        point.SetValue(normal, begin.GetValue(normal) + t * climb);
        // The last chord ends exactly where the program said, not a rounding
        // error away from it.
        if (k == chords)
            for (int axis : {first, second, normal})
                point.SetValue(axis, end.GetValue(axis));
        FPosSparse lineEnd;
        for (int axis : {FEnum::AxisX, FEnum::AxisY, FEnum::AxisZ})
            lineEnd.SetValue(axis, absolute ? point.GetValue(axis)
                                            : point.GetValue(axis) - previous.GetValue(axis));
        previous = point;
        auto* line = new FCmdLine;
        line->SetMoveMode(FSysEnum::MoveFeed);
        line->SetEnd(lineEnd);
        line->SetScale(false);
        line->SetApplyLocalOffset(false);
        set->AddTail(line);
    }
    return set;
}
