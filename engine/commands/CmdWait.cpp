/*
 * Each constructor here hands FCommand its own identifier and keeps its arguments as given, so a
 * negative delay or an odd input line number is not caught at this point.
 */
#include "tarvex/commands/CmdWait.h"

FCmdDwell::FCmdDwell(double delay) : FCommand(ID_DWELL), m_dDelay(delay) {}

FCmdDwell::~FCmdDwell() = default;

FCmdSleep::FCmdSleep(int milliseconds) : FCommand(ID_SLEEP), m_iSleepMsec(milliseconds) {}

FCmdSleep::~FCmdSleep() = default;

FCmdInputWait::FCmdInputWait(int inputLine, bool waitForNormalState)
    : FCommand(ID_INPUT_WAIT), m_iInputLine(inputLine), m_bWaitForNormalState(waitForNormalState)
{
}

FCmdInputWait::~FCmdInputWait() = default;

FCmdPause::FCmdPause(const std::string& userMessage) : FCommand(ID_PAUSE), m_strUserMessage(userMessage) {}

FCmdPause::~FCmdPause() = default;
