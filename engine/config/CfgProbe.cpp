#include "tarvex/config/CfgProbe.h"

#include "tarvex/common/Numeric.h"

namespace
{
// Indexed by PointFileType and by the delimiter setting.
const char* const POINT_FILE_EXTENSIONS[] = {"xyz", "txt", "asc", "csv"};
const char* const POINT_FILE_DELIMITERS[] = {" ", ",", "\t", ";"};

template <size_t N> std::string LookUp(const char* const (&texts)[N], int index)
{
    return index >= 0 && index < int(N) ? texts[index] : "";
}
} // namespace

void FCfgProbe::CreateFileItems(int index)
{
    BeginItems("probe", index);
    AddItem("m_iInputLine", &m_iInputLine);
    AddItem("m_dFeedrate", &m_dFeedrate);
    AddItem("m_dRetractOffset", &m_dRetractOffset);
    AddItem("m_bUse", &m_bUse);
    AddItem("m_iPointFileType", &m_iPointFileType);
    AddItem("m_iPointFileDelimiter", &m_iPointFileDelimiter);
    AddItem("m_iAxisSense", &m_iAxisSense);
    AddItem("m_iDirection", &m_iDirection);
    AddItem("m_dDiameter", &m_dDiameter);
    AddArrayItems("m_bOutputFile", m_bOutputFile.data(), INT_OUTPUT_FILE_TYPES);
    AddArrayItems("m_aiAxisGrid", m_aiAxisGrid.data(), int(m_aiAxisGrid.size()));
}

std::string FCfgProbe::GetPointFileExtension(PointFileType type)
{
    return LookUp(POINT_FILE_EXTENSIONS, type);
}

std::string FCfgProbe::GetPointFileExtension() const
{
    return GetPointFileExtension(static_cast<PointFileType>(m_iPointFileType));
}

std::string FCfgProbe::GetPointFileDelimiter() const
{
    return LookUp(POINT_FILE_DELIMITERS, m_iPointFileDelimiter);
}

int FCfgProbe::GetLowerAxisGrid() const
{
    if (m_aiAxisGrid[1] == FEnum::AxisNone)
        return m_aiAxisGrid[0];
    return Min(m_aiAxisGrid[0], m_aiAxisGrid[1]);
}

int FCfgProbe::GetHigherAxisGrid() const
{
    if (m_aiAxisGrid[1] == FEnum::AxisNone)
        return FEnum::AxisNone;
    return Max(m_aiAxisGrid[0], m_aiAxisGrid[1]);
}
