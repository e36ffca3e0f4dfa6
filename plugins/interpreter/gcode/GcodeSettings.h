#pragma once

#include "tarvex/config/CfgMain.h"

#include <array>
#include <string>

// What the language needs to know of the machine setup, the tool table and
// the machine state when a program is loaded. The plug-in fills it from the
// configuration records (the members bear the names of their keys); lengths
// are in the setup's unit (m_iUnitsSetup), the fourth axis in degrees when it
// is rotary.
struct FGcodeSettings
{
    static constexpr int FIXTURE_COUNT = 106;
    static constexpr int REF_POINT_COUNT = 20;
    static constexpr int TOOL_COUNT = 100;
    static constexpr int MCODE_RECORD_COUNT = 50;
    static constexpr int MCODE_NONE = -9999;

    using Axes = std::array<double, 4>;

    struct McodeOutput
    {
        int m_iNumber = MCODE_NONE;
        bool m_bBeforeMove = true;
    };
    struct McodeSub
    {
        int m_iNumber = MCODE_NONE;
        std::string m_strMacro;
        bool m_bBeforeMove = true;
    };
    struct RefPoint
    {
        Axes m_posPoint{};
        bool m_bIsMach = true;
    };
    struct Tool
    {
        Axes m_offGeom{};
        double m_dDiameter = 0.0;
    };

    // Main record.
    int m_iMachineToolType = FCfgMain::MachineToolMill;
    int m_iUnitsSetup = 0;
    double m_dArcRadiusTolerance = 0.1;
    std::string m_strTcodeMacro;
    // Whether the machine has X, Y and Z (a lathe has no Y): the word of an
    // axis it lacks is refused, and so is an arc in a plane of that axis.
    std::array<bool, 3> m_abAxisUsed{true, true, true};
    // The fourth axis: rotary (letter A) or linear (letter W); absent when
    // not used, and then neither letter is accepted.
    bool m_bFourthAxisUsed = true;
    bool m_bFourthAxisRotary = true;

    // Interpreter record.
    bool m_bExecuteOptionalBlocks = true;
    bool m_bDwellPparamIsMillisec = true;
    std::array<double, 3> m_adScale{1.0, 1.0, 1.0};

    // Probe record: the input line that probing moves watch.
    int m_iProbeInputLine = 0;

    std::array<McodeOutput, MCODE_RECORD_COUNT> m_aMcodeOutput{};
    std::array<McodeSub, MCODE_RECORD_COUNT> m_aMcodeSub{};
    std::array<Axes, FIXTURE_COUNT> m_aoffFixture{};
    std::array<RefPoint, REF_POINT_COUNT> m_aRefPoint{};
    // Tool n is element n - 1.
    std::array<Tool, TOOL_COUNT> m_aTool{};

    // Machine state when the program starts.
    Axes m_posProgramStart{};
    Axes m_offMachToProgStart{};
    Axes m_offToolStart{};
    int m_iFixtureStart = -1;
    int m_iToolStart = -1;

    // Guards that keep a faulty program from running forever.
    long m_iLoopIterationsMax = 1000000;
    int m_iCallDepthMax = 64;

    // The index of the first record with the number, or -1.
    int FindMcodeOutput(int number) const;
    int FindMcodeSub(int number) const;
};
