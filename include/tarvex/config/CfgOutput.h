#pragma once

#include "tarvex/config/Configuration.h"

#include <string>

// One output line (sections output0 .. output15).
class FCfgOutput : public FConfiguration
{
public:
    void CreateFileItems(int index) override;

    std::string m_strDescription;
};
