/*
 * Carries requests to the engine, such as interpreting a line, loading or starting a program,
 * moving, scanning or importing a file. The constructors store what they are given and leave
 * checking to others. The wrapper message is the exception: it holds a clone of another message,
 * and its copy operations clone that again, so no two wrappers share an inner message.
 */
#include "tarvex/messages/MsgRequests.h"

FInterpretLineMessage::FInterpretLineMessage(const std::string& codeLine)
    : FMessage(ID), m_strCodeLine(codeLine)
{
}

FMsgLoadProgram::FMsgLoadProgram(const std::string& fileName) : FMessage(ID), m_strFileName(fileName) {}

FMsgStart::FMsgStart(int numberOfLines) : FMessage(ID), m_iNumberOfLines(numberOfLines) {}

FInitializeMessage::FInitializeMessage() : FMessage(ID) {}

// Both feedrates are stored whatever the rapid flag says; nothing here drops or clears them for a
// rapid move.
FMsgSafeMove::FMsgSafeMove(FSysEnum::PointMoveType pointMoveType, const FPositionList& positions, bool rapid,
                           double linearFeedrate, double rotaryFeedrate)
    : FMessage(ID), m_iPointMoveType(pointMoveType), m_lstPositions(positions), m_bRapid(rapid),
      m_dLinearFeedrate(linearFeedrate), m_dRotaryFeedrate(rotaryFeedrate)
{
}

FMsgScan::FMsgScan(int lineNumber) : FMessage(ID), m_iLineNumber(lineNumber) {}

FMsgSetCoordinates::FMsgSetCoordinates(const FPosition& coordinates, FSysEnum::Type coordinateSystem)
    : FMessage(ID), m_posCoordinates(coordinates), m_iCoordinateSystem(coordinateSystem)
{
}

FMsgSetFeedrateOverride::FMsgSetFeedrateOverride(double feedrateOverride)
    : FMessage(ID), m_dFeedrateOverride(feedrateOverride)
{
}

FMsgImportFile::FMsgImportFile(const std::string& sourceFileName, const std::string& destFileName)
    : FMessage(ID), m_strSourceFileName(sourceFileName), m_strDestFileName(destFileName)
{
}

// The clone makes the wrapper independent of the caller's message, which may be a temporary that
// is gone before the wrapper is handled.
FMsgPostMessage::FMsgPostMessage(const FMessage& message) : FMessage(ID), m_pMessage(message.Clone()) {}

// Relies on other holding a message, as the inner pointer is followed without a null check.
FMsgPostMessage::FMsgPostMessage(const FMsgPostMessage& other)
    : FMessage(other), m_pMessage(other.m_pMessage->Clone())
{
}

FMsgPostMessage& FMsgPostMessage::operator=(const FMsgPostMessage& other)
{
    // Clone first: assigning a wrapper to itself, or to one that holds it,
    // must not delete what is being copied.
    std::unique_ptr<FMessage> message(other.m_pMessage->Clone());
    // Must come before the old inner message is released: if other lives inside that message, it
    // is gone after the next line and can no longer be read.
    FMessage::operator=(other);
    m_pMessage = std::move(message);
    return *this;
}

FMsgSenseToolLength::FMsgSenseToolLength(bool allTools) : FMessage(ID), m_bAllTools(allTools) {}

// Takes the whole scan result, which may also describe a failed scan, so a receiver should look at
// its success flag before using the end state.
FMsgExecutePostScanOps::FMsgExecutePostScanOps(const FMsgUpdateScanComplete& scanComplete, bool rapid,
                                               double feedrateLinear, double feedrateRotary)
    : FMessage(ID), m_msgScanComplete(scanComplete), m_bRapid(rapid), m_dFeedrateLinear(feedrateLinear),
      m_dFeedrateRotary(feedrateRotary)
{
}

// Out of line, so that the type information lives in the engine library alone
// and a message made in a plug-in or a host is caught and cast as the same type.
FInterpretLineMessage::~FInterpretLineMessage() = default;
FMsgLoadProgram::~FMsgLoadProgram() = default;
FMsgStart::~FMsgStart() = default;
FInitializeMessage::~FInitializeMessage() = default;
FMsgSafeMove::~FMsgSafeMove() = default;
FMsgScan::~FMsgScan() = default;
FMsgSetCoordinates::~FMsgSetCoordinates() = default;
FMsgSetFeedrateOverride::~FMsgSetFeedrateOverride() = default;
FMsgImportFile::~FMsgImportFile() = default;
FMsgPostMessage::~FMsgPostMessage() = default;
FMsgSenseToolLength::~FMsgSenseToolLength() = default;
FMsgExecutePostScanOps::~FMsgExecutePostScanOps() = default;
