#pragma once

#include "tarvex/common/Position.h"
#include "tarvex/config/Configuration.h"

// One slot of the tool rack (sections rackpos0 .. rackpos19). The five
// single coordinates are machine coordinates along the axis that carries
// the tool into and out of the slot.
class FCfgRackPos : public FConfiguration
{
public:
    void CreateFileItems(int index) override;

    FPosition m_posMach;
    double m_dInitialMach = 0.0;
    double m_dNearGripMach = 0.0;
    double m_dNearReleaseMach = 0.0;
    double m_dGripMach = 0.0;
    double m_dReleaseMach = 0.0;
};
