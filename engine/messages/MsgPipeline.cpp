#include "tarvex/messages/MsgPipeline.h"

FMsgStop::FMsgStop(FSysEnum::MotionType motionType, bool operationalError)
    : FMessage(ID), m_iMotionType(motionType), m_bOperationalError(operationalError)
{
}

FMsgCommand::FMsgCommand(const FCommandSet& commandSet) : FMessage(ID), m_setCommands(commandSet) {}

FMsgRestart::FMsgRestart(FSysEnum::MotionType motionType, bool pauseByUser)
    : FMessage(ID), m_iMotionType(motionType), m_bPauseByUser(pauseByUser)
{
}

FMsgPause::FMsgPause(PauseInitiatedBy initiatedBy, const std::string& userMessage,
                     FCmdPause::DisplayHint displayHint)
    : FMessage(ID), m_strUserMessage(userMessage), m_iInitiatedBy(initiatedBy), m_iDisplayHint(displayHint)
{
}

FMsgProgramPause::FMsgProgramPause(FMsgPause::PauseInitiatedBy initiatedBy, const std::string& message)
    : FMessage(ID), m_strMessage(message), m_iInitiatedBy(initiatedBy)
{
}

FMsgStopRun::FMsgStopRun(FMsgPause::PauseInitiatedBy initiatedBy, const std::string& message)
    : FMessage(ID), m_strMessage(message), m_iInitiatedBy(initiatedBy)
{
}

// Out of line, so that the type information lives in the engine library alone
// and a message made in a plug-in or a host is caught and cast as the same type.
FMsgStop::~FMsgStop() = default;
FMsgCommand::~FMsgCommand() = default;
FMsgRestart::~FMsgRestart() = default;
FMsgPause::~FMsgPause() = default;
FMsgProgramPause::~FMsgProgramPause() = default;
FMsgStopRun::~FMsgStopRun() = default;
