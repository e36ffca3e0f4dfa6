#pragma once

#include "tarvex/common/Enums.h"
#include "tarvex/config/Configuration.h"

#include <array>
#include <string>

// The digitizing probe and the files a scan writes (section probe).
class FCfgProbe : public FConfiguration
{
public:
    // Fixed underlying types: the numbers come from files and may be out of range.
    enum PointFileType : int
    {
        PointFileXyz = 0,
        PointFileTxt = 1,
        PointFileAsc = 2,
        PointFileCsv = 3,
    };
    enum OutputFileType : int
    {
        OutputRawPoints = 0,
        OutputCompensatedPoints = 1,
        OutputRawStl = 2,
        OutputCompensatedStl = 3,
    };
    static constexpr int INT_OUTPUT_FILE_TYPES = 4;

    void CreateFileItems(int index) override;

    // "xyz", "txt", "asc" or "csv"; empty for an unknown type.
    static std::string GetPointFileExtension(PointFileType type);
    std::string GetPointFileExtension() const;
    // A blank, ",", a tab or ";"; empty for an unknown value.
    std::string GetPointFileDelimiter() const;
    // The grid axes in ascending order; a second axis of -1 means a grid of one axis.
    int GetLowerAxisGrid() const;
    int GetHigherAxisGrid() const;

    int m_iInputLine = 0;
    double m_dFeedrate = 1.0;
    double m_dRetractOffset = 0.0;
    bool m_bUse = false;
    int m_iPointFileType = PointFileXyz;
    int m_iPointFileDelimiter = 0;
    int m_iAxisSense = FEnum::AxisZ;
    int m_iDirection = FSysEnum::PolarityNegative;
    // Tip diameter.
    double m_dDiameter = 1.0;
    // Indexed by OutputFileType: a scan writes that file.
    std::array<bool, INT_OUTPUT_FILE_TYPES> m_bOutputFile{};
    std::array<int, 2> m_aiAxisGrid{FEnum::AxisX, FEnum::AxisY};
};
