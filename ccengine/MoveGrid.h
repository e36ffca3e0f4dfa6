#pragma once

#include "tarvex/ccengine/Motion.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// An axis-aligned box of the flat picture.
struct FBox
{
    double m_dMinX = 0, m_dMinY = 0, m_dMaxX = 0, m_dMaxY = 0;

    bool Overlaps(const FBox& other) const
    {
        return m_dMinX <= other.m_dMaxX && other.m_dMinX <= m_dMaxX && m_dMinY <= other.m_dMaxY &&
               other.m_dMinY <= m_dMaxY;
    }
    FBox Grown(double margin) const
    {
        return {m_dMinX - margin, m_dMinY - margin, m_dMaxX + margin, m_dMaxY + margin};
    }
    // The box of a line, or of the part of a circle an arc sweeps.
    static FBox Of(const FMove& move);
};

// A uniform grid over the boxes of motions, so that the engine finds the
// motions a move may meet without walking the window. A box spanning many
// cells is kept on a short list that every query visits.
class FMoveGrid
{
public:
    // The cell size is fixed by the first box stored after a Clear.
    void Clear();
    // Stores (or moves) the motion under `box`.
    void Put(const FMotion* motion, const FBox& box);
    void Remove(const FMotion* motion);
    // Every stored motion whose box overlaps `box`, each once.
    void Query(const FBox& box, std::vector<const FMotion*>& found) const;

private:
    struct FEntry
    {
        const FMotion* m_pMotion = nullptr;
        FBox m_box;
        bool m_bLarge = false;
        mutable std::uint64_t m_uVisit = 0;
    };
    using CellKey = std::uint64_t;

    CellKey KeyOf(std::int64_t cx, std::int64_t cy) const;
    bool CellRange(const FBox& box, std::int64_t& x0, std::int64_t& y0, std::int64_t& x1,
                   std::int64_t& y1) const;
    void Unlink(const FEntry& entry);

    double m_dCell = 0.0;
    std::unordered_map<const FMotion*, FEntry> m_mapEntries;
    std::unordered_map<CellKey, std::vector<const FEntry*>> m_mapCells;
    std::vector<const FEntry*> m_apLarge;
    mutable std::uint64_t m_uVisit = 0;
};
