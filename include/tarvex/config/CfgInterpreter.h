#pragma once

#include "tarvex/config/Configuration.h"

#include <array>

// Settings of the program language, handed to the interpreter and the
// command generator (section interpreter).
class FCfgInterpreter : public FConfiguration
{
public:
    void CreateFileItems(int index) override;
    // Throws FMsgErrorSetup for a value the engine cannot work with: a helix
    // chord error that is not a number greater than 0 (it would need
    // infinitely many chords).
    void CheckValues() const;

    // Clearance distance of canned cycles.
    double m_dCannedCycleD = 0.01;
    bool m_bM00message = true;
    bool m_bIgnoreG54 = false;
    double m_dWaitInputTimeout = 10.0; // seconds
    // Chord error allowed when a helix is broken into moves.
    double m_dHelixChordError = 0.001;
    bool m_bExecuteM01 = true;
    // Execute block-delete lines.
    bool m_bExecuteOptionalBlocks = true;
    bool m_bOffsetToolMismatchWarning = true;
    bool m_bDwellPparamIsMillisec = true;
    // Scale factors of X, Y and Z.
    std::array<double, 3> m_adScale{1.0, 1.0, 1.0};
    // Read from older files only; seconds.
    double m_dWaitInputDebounce = 0.25;
};
