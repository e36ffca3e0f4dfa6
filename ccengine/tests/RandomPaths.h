#pragma once

#include "tarvex/ccengine/Move.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

// Seeded random programs for the compensation sweep: closed star-shaped
// contours and open monotone chains of lines and arcs, with tangent (filleted)
// and sharp joins, each preceded by the entry move from the start point.
struct FRandomPath
{
    FPoint m_ptStart;
    std::vector<std::unique_ptr<FMove>> m_apMoves;
    // A one-line description for failure messages.
    std::string m_sDescription;
    // The narrowest feature's size, to pick radii around it.
    double m_dNarrowest = 0.0;
};

namespace RandomPaths
{
// A star-shaped contour about a random centre, entered at a corner or in the
// middle of a side, from inside or outside.
FRandomPath Contour(std::mt19937& random);
// An open chain whose x grows from move to move.
FRandomPath Chain(std::mt19937& random);
} // namespace RandomPaths
