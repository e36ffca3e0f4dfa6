#pragma once

#include "tarvex/config/Configuration.h"

// A pair of output lines that must never be in the given states together
// (sections interlock0 .. interlock9).
class FCfgInterlock : public FConfiguration
{
public:
    // An interlock whose first line is this is not in use.
    static constexpr int INT_OUTPUTLINE_NONE = -1;

    void CreateFileItems(int index) override;

    int m_iOutputLine1 = INT_OUTPUTLINE_NONE;
    bool m_bOn1 = true;
    int m_iOutputLine2 = INT_OUTPUTLINE_NONE;
    bool m_bOn2 = true;
};
