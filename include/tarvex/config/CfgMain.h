#pragma once

#include "tarvex/common/Enums.h"
#include "tarvex/config/Configuration.h"

#include <string>

// The machine's main settings (section main): machine type and units, update
// periods, homing, M-codes run on events, cutter-compensation lookahead,
// debouncing, spindle voltages and the controller and board in use.
//
// The fields lie in the order hosts compiled against this class expect, which
// differs from the key order of the section (CreateFileItems).
class FCfgMain : public FConfiguration
{
public:
    FCfgMain() = default;
    void CreateFileItems(int index) override;

    // Input lines the board offers: only a chip from 10 on can carry the
    // expansion board's second eight lines.
    int GetInputLineCount() const;
    // The board's hardware code: the Pulsar chip number, or the Quasar
    // revision + 20.
    int GetHw() const;
    // The spindle speeds at the two voltage ends, ordered.
    double GetRpmMin() const;
    double GetRpmMax() const;
    bool ExpressMode() const;
    bool BoxcarMode() const;
    // The units every length of the engine is kept in.
    FEnum::Units GetUnitsSetup() const { return static_cast<FEnum::Units>(m_iUnitsSetup); }
    // Viewport frames per second; 1 when the period is not positive.
    int GetFramesPerSec() const;

    // What m_iMachineToolType holds; the section keeps it as an integer. The
    // engine takes any value but a mill for a lathe.
    enum MachineToolType : int
    {
        MachineToolMill = 0,
        MachineToolLathe = 1,
    };

    int m_iMachineToolType = MachineToolMill;
    double m_dBufferSec = 0.3;
    double m_dBufferSecJog = 0.3;
    int m_iUnitsSetup = 0; // FEnum::Units
    double m_dViewportUpdatePeriodSec = 0.01;
    double m_dCoordUpdatePeriodSec = 0.5;
    int m_iSamNumber = 4;
    bool m_bBacklashOn = false;
    bool m_bHomeDialogG27 = true;
    int m_iHomeAttempts = 1;
    double m_dFastHomeOffsetFactor = 2.0;
    double m_dFeedrateMaxArc = 100.0;
    // M-codes run on events; -9999 means none.
    int m_iMcodeNumberFeedrate = -9999;
    int m_iMcodeNumberNonFeedrate = -9999;
    int m_iMcodeNumberStart = -9999;
    int m_iMcodeNumberStop = -9999;
    int m_iMcodeNumberOnError = -9999;
    int m_iMcodeNumberOnStartMotion = -9999;
    int m_iMcodeNumberOnStopMotion = -9999;
    int m_iMcodeNumberIdleInterlock = -9999;
    int m_iAutoMcodeExecMode = 0;
    int m_iGeomLookaheadCnt = 9999;
    double m_dGeomTolerance = 0.001;
    bool m_bGeomDetectClosedShapes = true;
    bool m_bGeomDetectGouges = true;
    std::string m_strTcodeMacro;
    int m_iDebounceFactor = 12;
    int m_iDebounceTimeCode = 12;
    double m_adDebounceDistance[2] = {0.0015, 0.15};
    bool m_bUseRotaryFeedrate = true;
    double m_dRotaryCtrToProgZeroZ = 0.0;
    double m_dStartContinuousDelaySec = 0.25;
    double m_dSpindleVoltageMin = 0.0;
    double m_dSpindleVoltageMax = 1.0;
    double m_dSpindleRpmMinVoltage = 0.0;
    double m_dSpindleRpmMaxVoltage = 1.0;
    bool m_bPreprocess = true;
    bool m_bIoExpansionBoard = false;
    int m_iControllerType = 0; // 0 Pulsar, 1 Servona
    int m_iSgType = 1;         // 1 the Pulsar board, other values (2) the Quasar board
    int m_iPulsarChip = 1;
    int m_iQuasarRev = 2;
    // A run-time switch for controller plug-ins; never stored, and the engine
    // itself never sets it.
    bool m_bExpress = false;
    double m_dArcRadiusTolerance = 0.1;
    bool m_bEnableSignalPowerup = false;
    double m_dIdleDebounceSec = 0.25;
    bool m_bUseAdvancedViewports = true;
    double m_dMoveCoordUpdatePeriodSec = 1.0;

    // Copies of the signal settings and two flags that older files kept in
    // this section. They are read, never written. A fresh record holds zeros:
    // until a file that has them is read they carry no setting at all, and a
    // record must compare and copy without touching indeterminate values.
    int m_iStepSignal = 0;
    bool m_bDynamicEnable = false;
    int m_iEnableSignal = 0;
    int m_iStepPulseActiveEdge = 0;
    int m_iStepPulseWidthUsec = 0;
    int m_iDirStepSetupUsec = 0;
    int m_iStepDirLagMinUsec = 0;
    int m_iTimeBetweenStepsMinUsec = 0;
    int m_iSgModel = 0;
    bool m_bSimulate = false;
};
