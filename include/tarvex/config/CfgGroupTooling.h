#pragma once

#include "tarvex/config/CfgArrange.h"
#include "tarvex/config/CfgTool.h"
#include "tarvex/config/RecordList.h"

#include <array>

class FFile;

// The tool table: 100 tools (sections tool0 .. tool99, tool numbers 1 to 100)
// and the arrangement of the tool places (section arrange0).
//
// Like the setup group it binds its records' items once and is neither copied
// nor moved.
class FCfgGroupTooling
{
public:
    static constexpr int INT_TOOLS = 100;

    FCfgGroupTooling();
    FCfgGroupTooling(const FCfgGroupTooling&) = delete;
    FCfgGroupTooling& operator=(const FCfgGroupTooling&) = delete;
    virtual ~FCfgGroupTooling();

    // The tools, then the arrangement.
    void Write(FFile& file) const;
    void Read(FFile& file);
    void SetDataFrom(const FCfgGroupTooling& other);
    bool IsDataEqual(const FCfgGroupTooling& other) const;

    // Tool record `index` holds tool number index + 1. An index outside the
    // table (or an arrangement other than 0) is a failed internal check.
    FCfgTool& CfgTool(int index) { return RecordAt(m_acfgTool, index); }
    const FCfgTool& CfgTool(int index) const { return RecordAt(m_acfgTool, index); }
    FCfgArrange& CfgArrange(int index) { return RecordAt(m_acfgArrange, index); }
    const FCfgArrange& CfgArrange(int index) const { return RecordAt(m_acfgArrange, index); }

private:
    std::array<FCfgTool, INT_TOOLS> m_acfgTool;
    std::array<FCfgArrange, 1> m_acfgArrange;
    FRecordList m_lstRecords;
};
