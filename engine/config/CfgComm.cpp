/*
 * Turns the stored baud rate setting, which is a position in a table and not a rate, into bits and
 * bytes per second.
 */
#include "tarvex/config/CfgComm.h"

namespace
{
struct FRate
{
    int iBaud;
    int iBytesPerSec;
};

// 115000 is the board's own top rate, not the usual 115200.
const FRate RATES[] = {
    {9600, 960}, {19200, 1920}, {38400, 3840}, {57600, 5760}, {115000, 11500},
};
const int RATE_COUNT = static_cast<int>(sizeof(RATES) / sizeof(RATES[0]));
const int DEFAULT_RATE_INDEX = 2;

const FRate& RateOf(int index)
{
    // An index outside the table falls back to row 2, 38400 baud.
    return RATES[index >= 0 && index < RATE_COUNT ? index : DEFAULT_RATE_INDEX];
}
} // namespace

void FCfgComm::CreateFileItems(int index)
{
    BeginItems("comm", index);
    AddItem("m_iComPort", &m_iComPort);
    AddItem("m_iBaudrate", &m_iBaudrate);
    AddItem("m_bHiSpeedUsb", &m_bHiSpeedUsb);
}

int FCfgComm::GetNumericBaudrate() const
{
    return RateOf(m_iBaudrate).iBaud;
}

int FCfgComm::GetNumericByteRate() const
{
    return RateOf(m_iBaudrate).iBytesPerSec;
}
