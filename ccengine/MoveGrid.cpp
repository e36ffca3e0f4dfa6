/*
 * Files motions by bounding box in square cells, so that a query tests only those nearby. Put
 * stores an entry and links its address into each cell its box covers, or into the large list;
 * Query gathers from both and uses a visit stamp to report an entry once. Unlinking works out the
 * cells again from the stored box, so the cell size must stay fixed until Clear.
 */
#include "MoveGrid.h"

#include "PlaneAngles.h"
#include "tarvex/ccengine/Arc.h"

#include <algorithm>
#include <cmath>

namespace
{
// A box spanning more cells than this goes on the list every query visits.
constexpr std::int64_t MAX_CELLS = 16;

void Include(FBox& box, const FPoint& p)
{
    box.m_dMinX = Min(box.m_dMinX, p.GetX());
    box.m_dMinY = Min(box.m_dMinY, p.GetY());
    box.m_dMaxX = Max(box.m_dMaxX, p.GetX());
    box.m_dMaxY = Max(box.m_dMaxY, p.GetY());
}
} // namespace

FBox FBox::Of(const FMove& move)
{
    FBox box{move.GetStart().GetX(), move.GetStart().GetY(), move.GetStart().GetX(), move.GetStart().GetY()};
    Include(box, move.GetEnd());
    if (!move.IsArc())
        return box;
    const FArc& arc = static_cast<const FArc&>(move);
    const double radius = arc.GetRadius();
    const double start = DirectionOf(arc.GetCenter(), arc.GetStart());
    // A full circle counts as a whole turn, so all four extremes below are included.
    const double sweep = arc.IsFullCircle() ? DBL_TWO_PI : arc.Sweep();
    for (int quarter = 0; quarter < 4; ++quarter)
    {
        const double angle = quarter * DBL_PI / 2;
        // Travel is measured in the arc's own direction. Counter-clockwise from 45 to 135 degrees,
        // the extreme at 90 is 45 away and within the sweep of 90, so the box reaches the top of
        // the circle; the one at 0 is 315 away and is left out.
        const double travel = ReduceToTurn(arc.IsClockwise() ? start - angle : angle - start);
        if (travel <= sweep)
            Include(box, FPoint(arc.GetCenter().GetX() + radius * std::cos(angle),
                                arc.GetCenter().GetY() + radius * std::sin(angle)));
    }
    return box;
}

void FMoveGrid::Clear()
{
    // Zero means no cell size yet; the next Put chooses one.
    m_dCell = 0.0;
    m_mapEntries.clear();
    m_mapCells.clear();
    m_apLarge.clear();
}

FMoveGrid::CellKey FMoveGrid::KeyOf(std::int64_t cx, std::int64_t cy) const
{
    // The mask keeps the sign bits of a negative cy out of the half that holds cx.
    return (static_cast<std::uint64_t>(cx) << 32) ^ (static_cast<std::uint64_t>(cy) & 0xffffffffu);
}

bool FMoveGrid::CellRange(const FBox& box, std::int64_t& x0, std::int64_t& y0, std::int64_t& x1,
                          std::int64_t& y1) const
{
    // Rounding down, not towards zero, puts -0.5 and 0.5 in different cells. The range includes
    // both ends, so 4 by 4 cells just fits the limit. The outputs are set even when the result is
    // false.
    x0 = static_cast<std::int64_t>(std::floor(box.m_dMinX / m_dCell));
    y0 = static_cast<std::int64_t>(std::floor(box.m_dMinY / m_dCell));
    x1 = static_cast<std::int64_t>(std::floor(box.m_dMaxX / m_dCell));
    y1 = static_cast<std::int64_t>(std::floor(box.m_dMaxY / m_dCell));
    return (x1 - x0 + 1) * (y1 - y0 + 1) <= MAX_CELLS;
}

void FMoveGrid::Unlink(const FEntry& entry)
{
    if (entry.m_bLarge)
    {
        m_apLarge.erase(std::find(m_apLarge.begin(), m_apLarge.end(), &entry));
        return;
    }
    std::int64_t x0, y0, x1, y1;
    CellRange(entry.m_box, x0, y0, x1, y1);
    for (std::int64_t x = x0; x <= x1; ++x)
        for (std::int64_t y = y0; y <= y1; ++y)
        {
            const auto cell = m_mapCells.find(KeyOf(x, y));
            // The entry is certain to be found, as box and cell size are those it was linked with.
            cell->second.erase(std::find(cell->second.begin(), cell->second.end(), &entry));
            if (cell->second.empty())
                m_mapCells.erase(cell);
        }
}

void FMoveGrid::Put(const FMotion* motion, const FBox& box)
{
    const auto stored = m_mapEntries.find(motion);
    if (stored != m_mapEntries.end())
    {
        const FBox& old = stored->second.m_box;
        if (old.m_dMinX == box.m_dMinX && old.m_dMinY == box.m_dMinY && old.m_dMaxX == box.m_dMaxX &&
            old.m_dMaxY == box.m_dMaxY)
            return;
        // The cells hold the entry's address, so it must be unlinked before the map destroys it.
        Unlink(stored->second);
        m_mapEntries.erase(stored);
    }
    // Twice the longer side of the first box: 10 by 4 gives cells of 20. The minimum keeps a
    // point-sized box from giving a zero cell.
    if (m_dCell == 0.0)
        m_dCell = Max(Max(box.m_dMaxX - box.m_dMinX, box.m_dMaxY - box.m_dMinY), 1e-3) * 2;
    // References into an unordered_map survive rehashing, so the address may be kept.
    FEntry& entry = m_mapEntries[motion];
    entry.m_pMotion = motion;
    entry.m_box = box;
    std::int64_t x0, y0, x1, y1;
    entry.m_bLarge = !CellRange(box, x0, y0, x1, y1);
    if (entry.m_bLarge)
        m_apLarge.push_back(&entry);
    else
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y)
                m_mapCells[KeyOf(x, y)].push_back(&entry);
}

void FMoveGrid::Remove(const FMotion* motion)
{
    const auto found = m_mapEntries.find(motion);
    if (found == m_mapEntries.end())
        return;
    // A motion must be removed before it is deleted, or Query would hand out a dangling pointer.
    Unlink(found->second);
    m_mapEntries.erase(found);
}

void FMoveGrid::Query(const FBox& box, std::vector<const FMotion*>& found) const
{
    found.clear();
    if (m_dCell == 0.0)
        return;
    // Stamps start at 0 and this counter is raised first, so a new entry never looks visited.
    ++m_uVisit;
    const auto visit = [&](const FEntry& entry)
    {
        if (entry.m_uVisit == m_uVisit || !entry.m_box.Overlaps(box))
            return;
        entry.m_uVisit = m_uVisit;
        found.push_back(entry.m_pMotion);
    };
    // These are in no cell. The full walk below meets them again, and the stamp drops the repeat.
    for (const FEntry* entry : m_apLarge)
        visit(*entry);
    std::int64_t x0, y0, x1, y1;
    if (!CellRange(box, x0, y0, x1, y1))
    {
        // A query wider than the grid's span looks at every entry.
        for (const auto& stored : m_mapEntries)
            visit(stored.second);
        return;
    }
    for (std::int64_t x = x0; x <= x1; ++x)
        for (std::int64_t y = y0; y <= y1; ++y)
        {
            const auto cell = m_mapCells.find(KeyOf(x, y));
            if (cell != m_mapCells.end())
                for (const FEntry* entry : cell->second)
                    visit(*entry);
        }
}
