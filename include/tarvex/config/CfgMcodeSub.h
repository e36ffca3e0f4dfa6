#pragma once

#include "tarvex/config/CfgMcodeOutput.h"
#include "tarvex/config/Configuration.h"

#include <string>

// An M-code replaced by a macro (sections mcodesub0 .. mcodesub49).
class FCfgMcodeSub : public FConfiguration
{
public:
    void CreateFileItems(int index) override;

    int m_iNumber = FCfgMcodeOutput::INT_MCODE_NONE;
    std::string m_strDescription;
    std::string m_strMacro;
    bool m_bBeforeMove = true;
};
