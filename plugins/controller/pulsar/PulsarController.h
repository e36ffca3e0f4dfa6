#pragma once

#include "BoardController.h"

// The step board: counts are steps of each axis's cutting resolution, the
// host keeps m_dBufferSec of motion in its buffer, an override reaches the
// moves sent after it, the board reads GetInputLineCount() input lines, keeps
// the drive trains in its EEPROM and has a high-speed USB rate.
class FPulsarController : public FBoardController
{
public:
    static constexpr const char* NAME = "Pulsar";

    FPulsarController();
    ~FPulsarController() override;

    void DoUpdateEeprom() override;

protected:
    int BoardType() const override;
    bool HasRoomFor(double seconds, int requests) const override;
    bool OverridesAtOnce() const override;
    int InputLineCount() const override;
};
