#pragma once

#include "tarvex/ccengine/Motion.h"

#include <list>

// The compensation window: motions in program order, owned by the cache.
// Full when the limit is 0 or when it holds more motions than the limit.
class FLookaheadCache : public std::list<FMotion*>
{
public:
    FLookaheadCache() = default;
    FLookaheadCache(const FLookaheadCache&) = delete;
    FLookaheadCache& operator=(const FLookaheadCache&) = delete;
    virtual ~FLookaheadCache();

    int GetLimit() const { return m_iLimit; }
    void SetLimit(int limit) { m_iLimit = limit; }
    bool IsFull() const { return m_iLimit == 0 || size() > static_cast<size_t>(m_iLimit); }
    // Deletes every motion.
    void DeleteAll();

private:
    int m_iLimit = 0;
};
