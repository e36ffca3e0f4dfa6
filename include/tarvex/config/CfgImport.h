/*
 * Holds the drawing conversion settings as public fields whose initializers stand until a setup
 * file is read; the setup group binds them once, at construction, so the record must keep its
 * address.
 */
#pragma once

#include "tarvex/config/Configuration.h"

#include <array>
#include <string>

// Settings of the conversion of drawings into part programs (section import).
class FCfgImport : public FConfiguration
{
public:
    void CreateFileItems(int index) override;

    int m_iDecimals = 4;
    int m_iCircleMode = 0;
    int m_iOriginMode = 1;
    bool m_bLineNumbers = false;
    bool m_bOptimize = true;
    double m_dJoinTol = 0.001;
    double m_dZup = 0.25;
    double m_dFeedrate = 10.0;
    double m_dScale = 1.0;
    double m_dFeedratePlunge = 5.0;
    // Negative, unlike m_dDepthIncr: the default of -0.1 lies one default increment of 0.1 below
    // zero.
    double m_dZdownHoles = -0.1;
    double m_dZdownMill = -0.1;
    double m_dDepthIncr = 0.1;
    double m_dOriginX = 0.0;
    double m_dOriginY = 0.0;
    std::array<std::string, 2> m_astrAddFile;
    std::array<std::string, 3> m_astrAddFeature;
    // Both bounds start at 0.0, so the default range has no width.
    double m_dDiamDrillLowerBound = 0.0;
    double m_dDiamDrillUpperBound = 0.0;
    double m_dSplineChordError = 0.01;
    bool m_bAddStandard = false;
    bool m_bAddSpindle = false;
    bool m_bAddCutterComp = false;
    int m_iAddCutterCompType = 1;
    int m_iAddTool = 0;
    bool m_bUseFileZ = false;
};
