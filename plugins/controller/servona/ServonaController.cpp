#include "ServonaController.h"

#include "tarvex/config/CfgAxis.h"
#include "tarvex/config/CfgAxisServo.h"
#include "tarvex/services/Sys.h"

namespace
{
// The servo board plans its own ramps: the host keeps half its slots filled,
// whatever their length, so that a change of override or a hold acts on
// little that is already planned.
constexpr int SLOT_SHARE = 2;
constexpr int EEPROM_WORDS_PER_AXIS = 10;
} // namespace

FServonaController::FServonaController() : FBoardController(NAME) {}

FServonaController::~FServonaController()
{
    Shutdown();
}

int FServonaController::BoardType() const
{
    return FSimProtocol::BoardServona;
}

bool FServonaController::HasRoomFor(double, int requests) const
{
    return requests == 0 || requests < GetBufferSlots() / SLOT_SHARE;
}

bool FServonaController::OverridesAtOnce() const
{
    return true;
}

FSimRequest FServonaController::MakeAxisSetup(int axis) const
{
    // Each axis faults when it lags its command by more than its limit.
    FSimRequest request = FBoardController::MakeAxisSetup(axis);
    request.m_iErrorLimit = FSys::CfgAxisServo(axis).m_iEl;
    return request;
}

int FServonaController::InputLineCount() const
{
    return FSimProtocol::INT_LINES;
}

void FServonaController::DoUpdateEeprom()
{
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
    {
        const FCfgAxisServo& servo = FSys::CfgAxisServo(axis);
        const auto word = [](int value) { return static_cast<uint32_t>(value); };
        WriteEeprom(axis * EEPROM_WORDS_PER_AXIS,
                    {word(servo.m_iKp), word(servo.m_iKd), word(servo.m_iKi), word(servo.m_iIl),
                     word(servo.m_iOl), word(servo.m_iCl), word(servo.m_iEl), word(servo.m_iSr),
                     word(servo.m_iDc), FSimProtocol::FloatWord(static_cast<float>(servo.m_dScale))});
    }
}
