#pragma once

#include "tarvex/config/CfgMcodeOutput.h"
#include "tarvex/config/Configuration.h"

// An M-code run when an input line leaves its normal state
// (sections inputresponse0 .. inputresponse9).
class FCfgInputResponse : public FConfiguration
{
public:
    // The input line of a response that is not assigned.
    static constexpr int INT_INPUTLINE_NONE = -1;

    void CreateFileItems(int index) override;

    // A response no file has set yet watches no line and runs no M-code.
    int m_iInputLine = INT_INPUTLINE_NONE;
    bool m_bNormal = false;
    int m_iMcode = FCfgMcodeOutput::INT_MCODE_NONE;
};
