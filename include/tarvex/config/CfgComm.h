#pragma once

#include "tarvex/config/Configuration.h"

// The link to the signal generator board (section comm).
class FCfgComm : public FConfiguration
{
public:
    FCfgComm() = default;
    void CreateFileItems(int index) override;

    // The serial rate of m_iBaudrate (0 .. 4: 9600, 19200, 38400, 57600,
    // 115000) and its bytes per second (a tenth). An index outside the table,
    // from a damaged or hand-edited file, gives the rate of the default index
    // 2, so the link still opens at the speed a fresh setup would use.
    int GetNumericBaudrate() const;
    int GetNumericByteRate() const;

    int m_iComPort = 1;
    int m_iBaudrate = 2;
    bool m_bHiSpeedUsb = true;
};
