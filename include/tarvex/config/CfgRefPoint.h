#pragma once

#include "tarvex/common/Position.h"
#include "tarvex/config/Configuration.h"

#include <string>

// A named reference point (sections refpoint0 .. refpoint19).
class FCfgRefPoint : public FConfiguration
{
public:
    void CreateFileItems(int index) override;

    std::string m_strDescription;
    FPosition m_posPoint;
    // The point is in machine coordinates, not program coordinates.
    bool m_bIsMach = true;
    // Read from older files only.
    FPosition m_posMach;
};
