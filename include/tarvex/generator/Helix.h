#pragma once

#include "tarvex/commands/CommandSet.h"
#include "tarvex/generator/ExpansionLimit.h"

#include <memory>

class FCmdArc;
class FPosition;

// A helix (an arc whose end moves along the plane's normal axis) as the chain
// of feed lines the motion controller can cut: chords no farther from the
// arc than the chord error.
class FHelix
{
public:
    // The chord error of the machine setup.
    static double ChordErrorFromSetup();

    // A feed move mode, then one feed line per chord from `current` (the
    // arc's begin) to the arc's end. Absolute positioning gives the chord
    // ends; relative positioning the increments from one chord end to the
    // next. The arc must be complete (begin, end, centre, radius). More
    // chords than `movesMax` are refused (FExpansionLimit) before any is made.
    static std::unique_ptr<FCommandSet> GetHelixCommands(FCmdArc& arc, const FPosition& current,
                                                         bool absolute, double chordError,
                                                         int movesMax = FExpansionLimit::INT_MAX_MOVES);

    // How many chords `sweep` radians of a circle of `radius` need so that
    // none is farther than `chordError` from the circle (which is lowered to
    // a quarter of the radius first): a whole number, at least 1, and kept
    // in double because a fine chord error on a huge radius needs more than
    // any int holds (or infinitely many).
    static double ChordCount(double radius, double sweep, double chordError);
};
