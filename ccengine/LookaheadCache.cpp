/*
 * Owns the motions in the list: DeleteAll deletes each one, then empties it.
 */
#include "tarvex/ccengine/LookaheadCache.h"

#include "tarvex/ccengine/ClosedShape.h"

FLookaheadCache::~FLookaheadCache()
{
    DeleteAll();
}

void FLookaheadCache::DeleteAll()
{
    for (FMotion* motion : *this)
        delete motion;
    clear();
}

FClosedShape::~FClosedShape() = default;
