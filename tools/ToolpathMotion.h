#pragma once

#include "tarvex/common/Enums.h"
#include "tarvex/common/Position.h"

#include <optional>

class FCommand;

// One motion of a checked program, as the dump prints it and the picture
// draws it: every axis of both ends filled in from the move's begin.
struct FToolpathMotion
{
    enum Kind
    {
        KindRapid,
        KindFeed,
        // A feed move of a threading pass.
        KindThread,
        KindArcClockwise,
        KindArcCounterClockwise,
        // A probing move that stops at an input.
        KindSeek,
    };

    // The motion a command makes, or none for a command that does not move.
    // `mode` is the motion mode in force.
    static std::optional<FToolpathMotion> Of(const FCommand& command, FSysEnum::MotionMode mode);

    bool IsArc() const { return m_iKind == KindArcClockwise || m_iKind == KindArcCounterClockwise; }

    Kind m_iKind = KindRapid;
    // The end is in machine coordinates (the begin is where the tool stood).
    bool m_bMachine = false;
    int m_iLine = 0;
    FPosition m_posBegin;
    FPosition m_posEnd;
    // Arcs only: the centre in X, Y, Z and the plane the arc turns in.
    FPosition m_posCentre;
    FEnum::Plane m_iPlane = FEnum::PlaneXY;
    // Arcs only: the corners of the box the arc sweeps through.
    FPosition m_posArcMin;
    FPosition m_posArcMax;
    // Feed moves, arcs and seeks; 0 for a rapid.
    double m_dFeedrate = 0;
};
