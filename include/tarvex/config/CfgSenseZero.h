#pragma once

#include "tarvex/common/Enums.h"
#include "tarvex/config/Configuration.h"

#include <array>

// Sensing a work zero with a touch-off sensor (section sensezero).
class FCfgSenseZero : public FConfiguration
{
public:
    void CreateFileItems(int index) override;

    bool m_bUse = false;
    double m_dFeedrate = 1.0;
    int m_iInputLine = 0;
    // The longest sensing move.
    double m_dDistanceMax = 1.0;
    // The sensor's thickness.
    double m_dSensorOffset = 1.0;
    double m_dRetractOffset = 0.0;
    // Per axis (X, Y, Z, fourth): zero is sensed on it.
    std::array<bool, FEnum::AXIS_COUNT> m_abAxisOn{};
    int m_iDirection = FSysEnum::PolarityNegative;
};
