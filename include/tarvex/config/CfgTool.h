#pragma once

#include "tarvex/common/Offset.h"
#include "tarvex/config/Configuration.h"

#include <string>

// One tool of the tool table (sections tool0 .. tool99). The tool number is
// not stored: the tooling group gives record i the number i + 1.
class FCfgTool : public FConfiguration
{
public:
    void CreateFileItems(int index) override;

    double GetRadius() const { return m_dDiameter / 2.0; }
    // "#<number>", followed by " - <description>" when there is one.
    static std::string GetDescription(int number, const std::string& description);
    std::string GetDescription() const { return GetDescription(m_iToolNumber, m_strDescription); }

    int GetToolNumber() const { return m_iToolNumber; }
    void SetToolNumber(int number) { m_iToolNumber = number; }

    std::string m_strDescription;
    FOffset m_offGeom;
    double m_dDiameter = 0.0;

private:
    int m_iToolNumber = 0;
};
