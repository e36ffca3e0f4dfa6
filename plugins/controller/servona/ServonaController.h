#pragma once

#include "BoardController.h"

// The servo board: counts are 1 / m_dScale of each axis, every axis closes
// its loop with its FCfgAxisServo gains and faults when it lags more than
// m_iEl counts, an override reaches the buffered moves at once, and the
// loop gains are kept in the board's EEPROM.
class FServonaController : public FBoardController
{
public:
    static constexpr const char* NAME = "Servona";

    FServonaController();
    ~FServonaController() override;

    void DoUpdateEeprom() override;

protected:
    int BoardType() const override;
    bool HasRoomFor(double seconds, int requests) const override;
    bool OverridesAtOnce() const override;
    FSimRequest MakeAxisSetup(int axis) const override;
    int InputLineCount() const override;
};
