#pragma once

#include "tarvex/common/Enums.h"
#include "tarvex/config/Configuration.h"

// One motor output of the board (sections motorline0 .. motorline3): the axis
// it drives and its direction polarity.
class FCfgMotorLine : public FConfiguration
{
public:
    FCfgMotorLine() = default;
    void CreateFileItems(int index) override;

    int m_iAxis = FEnum::AxisNone;
    int m_iPolarity = FSysEnum::PolarityPositive;
};
