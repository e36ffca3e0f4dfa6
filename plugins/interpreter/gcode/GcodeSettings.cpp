#include "GcodeSettings.h"

int FGcodeSettings::FindMcodeOutput(int number) const
{
    if (number == MCODE_NONE)
        return -1;
    for (int i = 0; i < MCODE_RECORD_COUNT; ++i)
        if (m_aMcodeOutput[i].m_iNumber == number)
            return i;
    return -1;
}

int FGcodeSettings::FindMcodeSub(int number) const
{
    if (number == MCODE_NONE)
        return -1;
    for (int i = 0; i < MCODE_RECORD_COUNT; ++i)
        if (m_aMcodeSub[i].m_iNumber == number)
            return i;
    return -1;
}
