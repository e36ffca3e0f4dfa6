#include "MoveGrid.h"
#include "tarvex/ccengine/CCEngine.h"

#include "tarvex/common/Numeric.h"

#include <algorithm>
#include <iterator>

// The window's bookkeeping behind the incremental computation: order numbers
// along the window, the motions changed since the engine last looked, and the
// grids that find the motions a move may meet.

namespace
{
// Room between the order numbers of motions appended one after another.
constexpr std::uint64_t ORDER_GAP = std::uint64_t(1) << 20;
// The first number, far from 0 so motions put back in front still fit.
constexpr std::uint64_t FIRST_ORDER = std::uint64_t(1) << 62;
} // namespace

FCCEngine::FCCEngine()
    : m_pOffsetGrid(std::make_unique<FMoveGrid>()), m_pMoveGrid(std::make_unique<FMoveGrid>())
{
}

FCCEngine::Iter FCCEngine::Place(Iter before, FMotion* motion)
{
    const Iter placed = m_cache.insert(before, motion);
    motion->m_itWindow = placed;
    motion->m_bDirty = false;
    const bool first = placed == m_cache.begin();
    const bool last = std::next(placed) == m_cache.end();
    if (first && last)
        motion->m_uOrder = FIRST_ORDER;
    else if (last)
        motion->m_uOrder = (*std::prev(placed))->m_uOrder + ORDER_GAP;
    else if (first)
        motion->m_uOrder = (*std::next(placed))->m_uOrder - ORDER_GAP;
    else
    {
        const std::uint64_t low = (*std::prev(placed))->m_uOrder;
        const std::uint64_t high = (*std::next(placed))->m_uOrder;
        if (high - low < 2)
            Renumber();
        else
            motion->m_uOrder = low + (high - low) / 2;
    }
    Touch(*motion);
    IndexMove(*motion);
    return placed;
}

void FCCEngine::Renumber()
{
    std::uint64_t order = FIRST_ORDER;
    for (FMotion* motion : m_cache)
    {
        motion->m_uOrder = order;
        order += ORDER_GAP;
    }
}

void FCCEngine::Touch(FMotion& motion)
{
    if (motion.m_bDirty)
        return;
    motion.m_bDirty = true;
    m_apDirty.push_back(&motion);
}

void FCCEngine::Drop(FMotion& motion, FMotion::DropCause cause)
{
    if (motion.IsCollapsed())
        return;
    motion.Collapse(cause);
    Touch(motion);
}

void FCCEngine::IndexMove(const FMotion& motion)
{
    if (motion.IsEntry() || motion.IsInserted())
        return;
    m_pMoveGrid->Put(&motion, FBox::Of(*motion.GetMove()).Grown(2 * m_dJoinTolerance + DBL_STD_TOLERANCE));
}

// A motion leaving the window leaves the bookkeeping too.
void FCCEngine::Forget(FMotion& motion)
{
    m_pOffsetGrid->Remove(&motion);
    m_pMoveGrid->Remove(&motion);
    if (motion.m_bDirty)
    {
        m_apDirty.erase(std::find(m_apDirty.begin(), m_apDirty.end(), &motion));
        motion.m_bDirty = false;
    }
}

FCCEngine::Focus FCCEngine::TakeFocus()
{
    Focus focus;
    if (m_bRecomputeWhole)
    {
        for (Iter i = m_cache.begin(); i != m_cache.end(); ++i)
            focus.push_back(i);
        for (FMotion* motion : m_apDirty)
            motion->m_bDirty = false;
        m_apDirty.clear();
        return focus;
    }
    std::sort(m_apDirty.begin(), m_apDirty.end(),
              [](const FMotion* a, const FMotion* b) { return a->m_uOrder < b->m_uOrder; });
    for (FMotion* motion : m_apDirty)
    {
        motion->m_bDirty = false;
        focus.push_back(motion->m_itWindow);
    }
    m_apDirty.clear();
    return focus;
}

FCCEngine::Iter FCCEngine::KeptBefore(Iter i)
{
    while (i != m_cache.begin())
    {
        --i;
        if (!(*i)->IsCollapsed())
            return i;
    }
    return m_cache.end();
}

FCCEngine::Iter FCCEngine::KeptFrom(Iter i)
{
    while (i != m_cache.end() && (*i)->IsCollapsed())
        ++i;
    return i;
}

// The first motion of the shape `i` belongs to, or the end when it has none.
FCCEngine::Iter FCCEngine::ShapeFirstOf(Iter i)
{
    for (;; --i)
    {
        if ((*i)->GetShapeRole() == FMotion::RoleFirst)
            return i;
        if ((*i)->GetShapeRole() == FMotion::RoleNone || i == m_cache.begin())
            return m_cache.end();
    }
}
