#pragma once

#include "tarvex/config/Configuration.h"

#include <string>

// The step and direction signal timing of the signal generator board
// (section signal).
class FCfgSignal : public FConfiguration
{
public:
    // The kind of motor drive; any value other than 0 is a drive with
    // encoder feedback, whose resolution follows from the encoder.
    enum DriverType : int
    {
        DriverStepDirection = 0,
        DriverEncoder = 1,
    };

    FCfgSignal() = default;
    void CreateFileItems(int index) override;

    // The shortest time between steps the board can honour, microseconds: the
    // configured minimum, but never below the direction setup time or 2.
    int GetActualTimeBetweenSteps() const;

    int m_iStepSignal = 0;
    bool m_bDynamicEnable = false;
    int m_iEnableSignal = 0;
    // Also selects the step-generation mode (FCfgGroupSetup::GetIsrModeSg).
    int m_iStepPulseActiveEdge = 0;
    int m_iStepPulseWidthUsec = 10;
    int m_iDirStepSetupUsec = 1;
    int m_iStepDirLagMinUsec = 1;
    int m_iTimeBetweenStepsMinUsec = 1;
    std::string m_strDriverModel = "custom";
    int m_iDriverType = DriverStepDirection;
};
