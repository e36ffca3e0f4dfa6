#pragma once

#include "tarvex/config/Configuration.h"

// Lathe threading (section threading): pass depths and the spindle sensor.
class FCfgThreading : public FConfiguration
{
public:
    FCfgThreading() = default;
    void CreateFileItems(int index) override;

    double m_dDepthMin = 0.002; // least cut depth of a pass
    double m_dDepthFinalPass = 0.002;
    int m_iSpringPasses = 1; // passes repeated at the final depth
    int m_iSpindlePulsesPerRev = 6;
    bool m_bUseIndexPulse = false;
};
