/*
 * Finds M-code records by number, with one linear search shared by both tables.
 */
#include "GcodeSettings.h"

namespace
{
template <typename Record, size_t COUNT> int FindNumber(const std::array<Record, COUNT>& records, int number)
{
    // Unused records carry this number, so without the check a search for it would return the
    // first unused record.
    if (number == FGcodeSettings::MCODE_NONE)
        return -1;
    for (size_t i = 0; i < COUNT; ++i)
        if (records[i].m_iNumber == number)
            return static_cast<int>(i);
    return -1;
}
} // namespace

int FGcodeSettings::FindMcodeOutput(int number) const
{
    return FindNumber(m_aMcodeOutput, number);
}

int FGcodeSettings::FindMcodeSub(int number) const
{
    return FindNumber(m_aMcodeSub, number);
}
