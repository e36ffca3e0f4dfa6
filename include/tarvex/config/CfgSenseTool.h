#pragma once

#include "tarvex/common/Enums.h"
#include "tarvex/common/Position.h"
#include "tarvex/config/Configuration.h"

#include <string>

// The tool-length sensor (section sensetool). The single coordinates are
// machine coordinates along the sensing axis.
class FCfgSenseTool : public FConfiguration
{
public:
    void CreateFileItems(int index) override;

    FPosition m_posSensorMach;
    double m_dInitialMach = 0.0;
    double m_dStartMach = 0.0;
    // Where sensing gives up when the sensor has not tripped.
    double m_dStopMach = -1.0;
    double m_dFeedrate = 1.0;
    int m_iInputLine = 0;
    int m_iDirection = FSysEnum::PolarityNegative;
    bool m_bUse = true;
    // Evaluated by the interpreter; gives the sensed tool offset.
    std::string m_strFormula = "#Machine.Z";
    int m_iMcodeBegin = 5;
    bool m_bSenseRetract = false;
};
