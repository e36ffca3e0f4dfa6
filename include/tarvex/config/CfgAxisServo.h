#pragma once

#include "tarvex/config/Configuration.h"

// The servo loop of one axis (sections axisservo0 .. axisservo3): gains and
// limits handed to the servo controller plug-in, which gives them their
// exact meaning.
class FCfgAxisServo : public FConfiguration
{
public:
    FCfgAxisServo() = default;
    void CreateFileItems(int index) override;

    int m_iModuleNumber = 0;
    int m_iKp = 100;  // proportional gain
    int m_iKd = 1000; // derivative gain
    int m_iKi = 40;   // integral gain
    int m_iIl = 50;   // integration limit
    int m_iOl = 255;  // output limit
    int m_iCl = 0;    // current limit
    int m_iEl = 4000; // position error limit
    int m_iSr = 1;    // servo rate
    int m_iDc = 0;
    double m_dScale = 40000.0;
};
