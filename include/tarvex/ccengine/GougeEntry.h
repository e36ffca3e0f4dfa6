#pragma once

#include "tarvex/ccengine/Motion.h"

class FCommand;

// A programmed motion that compensation dropped, for the warning the geometry
// thread gives: the command it came from, the commands of the kept motions
// joined across the gap (null at the window's ends), and why.
struct FGougeEntry
{
    FCommand* m_pDropped = nullptr;
    FCommand* m_pJoinedBefore = nullptr;
    FCommand* m_pJoinedAfter = nullptr;
    FMotion::DropCause m_eCause = FMotion::DropNone;
};
