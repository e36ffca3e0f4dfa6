#pragma once

#include "tarvex/ccengine/Motion.h"

#include <list>
#include <memory>

// A loop of consecutive motions cut off by a crossing inside a closed shape,
// with the loops found inside it. Holds the motions without owning them;
// lives only while the gouge check cleans one shape.
class FClosedShape : public std::list<FMotion*>
{
public:
    virtual ~FClosedShape();

    std::list<FClosedShape*>& GetChildren() { return m_lstChildren; }

private:
    std::list<FClosedShape*> m_lstChildren;
};
