#pragma once

#include "tarvex/common/InternalCheck.h"
#include "tarvex/config/Configuration.h"

#include <array>
#include <utility>
#include <vector>

class FFile;

// The records of a configuration group in one walking order (the group's
// own order, or the order of its settings file). A group owns its
// records; a list only points at them, in the order it was built.
class FRecordList
{
public:
    void Add(FConfiguration& record) { m_apRecords.push_back(&record); }

    void Write(FFile& file) const
    {
        for (const FConfiguration* record : m_apRecords)
            record->Write(file);
    }
    void Read(FFile& file) const
    {
        for (FConfiguration* record : m_apRecords)
            record->Read(file);
    }
    // Record by record, with the record at the same position of `other`,
    // which is a list built the same way in another group of the same class.
    void SetDataFrom(const FRecordList& other) const
    {
        for (size_t i = 0; i < m_apRecords.size(); ++i)
            m_apRecords[i]->SetDataFrom(*other.m_apRecords[i]);
    }
    bool IsDataEqual(const FRecordList& other) const
    {
        for (size_t i = 0; i < m_apRecords.size(); ++i)
            if (!m_apRecords[i]->IsDataEqual(*other.m_apRecords[i]))
                return false;
        return true;
    }

private:
    std::vector<FConfiguration*> m_apRecords;
};

// The element `index` of a group's record array; an index outside it is the
// caller's fault, reported as a failed internal check at the caller's line.
template <class Record, size_t N>
const Record& RecordAt(const std::array<Record, N>& records, int index,
                       FSourceLocation where = FSourceLocation::current())
{
    if (index < 0 || static_cast<size_t>(index) >= N)
        FailInternalCheck(where);
    return records[static_cast<size_t>(index)];
}
template <class Record, size_t N>
Record& RecordAt(std::array<Record, N>& records, int index,
                 FSourceLocation where = FSourceLocation::current())
{
    return const_cast<Record&>(RecordAt(std::as_const(records), index, where));
}
