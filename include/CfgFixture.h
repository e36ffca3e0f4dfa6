#pragma once

#include "Configuration.h"
#include "Offset.h"

#include <string>

// A work offset (sections fixture0 .. fixture105).
class FCfgFixture : public FConfiguration
{
public:
    void CreateFileItems(int index) override;

    FOffset& GetOffsetRef() { return m_offGeom; }
    const FOffset& GetOffsetRef() const { return m_offGeom; }
    // All four components within the standard tolerance of 0.
    bool IsZero() const;

    std::string m_strDescription;
    FOffset m_offGeom;
};
