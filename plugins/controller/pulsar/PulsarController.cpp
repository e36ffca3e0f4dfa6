/*
 * Fits the shared board controller to the step board: how much motion may be queued, when
 * overrides act, how many inputs count and what the EEPROM holds.
 */
#include "PulsarController.h"

#include "tarvex/config/CfgAxis.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/services/Sys.h"

namespace
{
// EEPROM words each axis's drive train takes, from address axis * this on.
constexpr int EEPROM_WORDS_PER_AXIS = 4;
} // namespace

FPulsarController::FPulsarController() : FBoardController(NAME) {}

FPulsarController::~FPulsarController()
{
    // Called here because virtual calls no longer reach this class's overrides once the base
    // destructor runs.
    Shutdown();
}

int FPulsarController::BoardType() const
{
    return FSimProtocol::BoardPulsar;
}

// With m_dBufferSec at 0.5, three requests of 0.4 s together leave room if there are more than
// three slots.
bool FPulsarController::HasRoomFor(double seconds, int requests) const
{
    // Never less than one move, however long it is.
    return requests == 0 || (seconds < FSys::CfgMain().m_dBufferSec && requests < GetBufferSlots());
}

bool FPulsarController::OverridesAtOnce() const
{
    return false;
}

int FPulsarController::InputLineCount() const
{
    return FSys::CfgMain().GetInputLineCount();
}

void FPulsarController::DoUpdateEeprom()
{
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
    {
        const FCfgAxis& cfg = FSys::CfgAxis(axis);
        // The list must stay EEPROM_WORDS_PER_AXIS long, or neighbouring axes overlap; axis 2
        // starts at address 8.
        WriteEeprom(axis * EEPROM_WORDS_PER_AXIS,
                    {static_cast<uint32_t>(cfg.m_iStepsPerRev), static_cast<uint32_t>(cfg.m_iStepMode),
                     FSimProtocol::FloatWord(static_cast<float>(cfg.m_dGearRatio)),
                     FSimProtocol::FloatWord(static_cast<float>(cfg.m_dScrewPitch))});
    }
}
