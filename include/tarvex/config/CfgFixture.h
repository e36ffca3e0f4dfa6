#pragma once

#include "tarvex/common/Offset.h"
#include "tarvex/config/Configuration.h"

#include <string>

// A work offset (sections fixture0 .. fixture105).
class FCfgFixture : public FConfiguration
{
public:
    void CreateFileItems(int index) override;

    FOffset& GetOffsetRef() { return m_offGeom; }
    const FOffset& GetOffsetRef() const { return m_offGeom; }
    // A copy with each axis rounded to the nearest step of that axis, as the
    // motion code must apply it.
    FOffset GetOffsetNode() const;
    // All four components within the standard tolerance of 0.
    bool IsZero() const;

    std::string m_strDescription;
    FOffset m_offGeom;
};
