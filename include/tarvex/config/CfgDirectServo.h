#pragma once

#include "tarvex/config/Configuration.h"

// The settings of a directly driven servo system (section directservo).
class FCfgDirectServo : public FConfiguration
{
public:
    static constexpr int TABLE_SIZE = 8;

    FCfgDirectServo() = default;
    void CreateFileItems(int index) override;

    int m_iFrequency = 60;
    int m_iBufferPoints = 80;
    double m_dAccel = 5.0;
    double m_dDecel = 2.0;
    double m_dAngleTolerance = 10.0;
    bool m_bLimitSwitchNO = true; // limit switches are normally open
    // A table for the servo plug-in; never stored, so it always starts as the
    // identity 0 .. 7.
    int m_aiTable[TABLE_SIZE] = {0, 1, 2, 3, 4, 5, 6, 7};
};
