/*
 * Carries reports of changed machine state: zero points, tool and tool offset, feedrate, spindle
 * speed, and input and output lines. Each class stores its constructor arguments and passes
 * UPDATE_ID to FMsgUpdate; nothing is computed or checked here.
 */
#include "tarvex/messages/MsgUpdatesMachine.h"

FMsgUpdateProgramZero::FMsgUpdateProgramZero(const FOffset& offsetMachToProg, int fixtureOffset)
    : FMsgUpdate(UPDATE_ID), m_offMachToProg(offsetMachToProg), m_iFixtureOffset(fixtureOffset)
{
}

FMsgUpdateLocalZero::FMsgUpdateLocalZero(const FOffset& localOffset)
    : FMsgUpdate(UPDATE_ID), m_offLocal(localOffset)
{
}

// Takes the same arguments as the preview message for tool offsets, but derives from FMsgUpdate,
// so handlers can tell a change on the machine from a previewed one.
FMsgUpdateToolOffset::FMsgUpdateToolOffset(int offsetTool, FSysEnum::OffsetMode offsetMode,
                                           const FOffset& effectiveToolOffset)
    : FMsgUpdate(UPDATE_ID), m_iOffsetTool(offsetTool), m_iOffsetMode(offsetMode),
      m_offEffectiveTool(effectiveToolOffset)
{
}

FMsgUpdateTool::FMsgUpdateTool(int currentTool) : FMsgUpdate(UPDATE_ID), m_iCurrentTool(currentTool) {}

FMsgUpdateFeedrate::FMsgUpdateFeedrate(double feedrate) : FMsgUpdate(UPDATE_ID), m_dFeedrate(feedrate) {}

// Stored as given: the override is not applied to any feedrate here, and its scale is the sender's
// choice.
FMsgUpdateFeedrateOverride::FMsgUpdateFeedrateOverride(double feedrateOverride)
    : FMsgUpdate(UPDATE_ID), m_dFeedrateOverride(feedrateOverride)
{
}

// Input and output lines travel in the same FBitGroup type, so only the message class tells them
// apart.
FMsgUpdateInputLines::FMsgUpdateInputLines(const FBitGroup& inputLines)
    : FMsgUpdate(UPDATE_ID), m_grpInputLines(inputLines)
{
}

FMsgUpdateOutputLines::FMsgUpdateOutputLines(const FBitGroup& outputLines)
    : FMsgUpdate(UPDATE_ID), m_grpOutputLines(outputLines)
{
}

FMsgUpdateSpindleSpeed::FMsgUpdateSpindleSpeed(double spindleSpeed)
    : FMsgUpdate(UPDATE_ID), m_dSpindleSpeed(spindleSpeed)
{
}

// Kept apart from the spindle speed message above, so the requested speed and the reported one can
// differ without overwriting each other.
FMsgUpdateReqSpindleSpeed::FMsgUpdateReqSpindleSpeed(double requestedSpindleSpeed)
    : FMsgUpdate(UPDATE_ID), m_dRequestedSpindleSpeed(requestedSpindleSpeed)
{
}

// Out of line, so that the type information lives in the engine library alone
// and a message made in a plug-in or a host is caught and cast as the same type.
FMsgUpdateProgramZero::~FMsgUpdateProgramZero() = default;
FMsgUpdateLocalZero::~FMsgUpdateLocalZero() = default;
FMsgUpdateToolOffset::~FMsgUpdateToolOffset() = default;
FMsgUpdateTool::~FMsgUpdateTool() = default;
FMsgUpdateFeedrate::~FMsgUpdateFeedrate() = default;
FMsgUpdateFeedrateOverride::~FMsgUpdateFeedrateOverride() = default;
FMsgUpdateInputLines::~FMsgUpdateInputLines() = default;
FMsgUpdateOutputLines::~FMsgUpdateOutputLines() = default;
FMsgUpdateSpindleSpeed::~FMsgUpdateSpindleSpeed() = default;
FMsgUpdateReqSpindleSpeed::~FMsgUpdateReqSpindleSpeed() = default;
