#pragma once

#include "tarvex/config/Configuration.h"

// How tools are changed (section toolchange).
class FCfgToolChange : public FConfiguration
{
public:
    void CreateFileItems(int index) override;

    int m_iMode = 1;
    double m_dFeedrate = 1.0;
    // Check the power input before a change.
    bool m_bCheckPower = true;
    int m_iPowerInputLine = 9;
    bool m_bCheckPowerInputNormal = true;
    // Sense the new tool's length after a change.
    bool m_bSenseTool = false;
};
