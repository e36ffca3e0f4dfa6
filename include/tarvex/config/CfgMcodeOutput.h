#pragma once

#include "tarvex/common/BitAction.h"
#include "tarvex/config/Configuration.h"

#include <string>

// An M-code that switches output lines (sections mcodeoutput0 .. mcodeoutput49).
class FCfgMcodeOutput : public FConfiguration
{
public:
    // The numbers a host may give a user M-code.
    static constexpr int INT_MCODE_MIN = 3;
    static constexpr int INT_MCODE_MAX = 999;
    // The number of a slot, or of any M-code setting, that is not assigned.
    static constexpr int INT_MCODE_NONE = -9999;
    static constexpr int INT_OUTPUT_LINES = 16;

    void CreateFileItems(int index) override;

    int m_iNumber = INT_MCODE_NONE;
    std::string m_strDescription;
    double m_dDelaySec = 0.0;
    bool m_bBeforeMove = true;
    bool m_bDelayBeforeSetLines = false;
    // Every line BitUnchanged until set.
    FBitAction m_bactOutput{INT_OUTPUT_LINES};
};
