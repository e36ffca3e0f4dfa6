#pragma once

#include "tarvex/config/Configuration.h"

#include <array>

// Which tool each place of the tool changer holds (section arrange0).
class FCfgArrange : public FConfiguration
{
public:
    static constexpr int INT_PLACES = 20;

    void CreateFileItems(int index) override;

    // 0 marks an empty place.
    std::array<int, INT_PLACES> m_aiTool{};
};
