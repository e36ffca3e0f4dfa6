/*
 * Carries preview results as messages: path elements, zero points, tool data and a list of further
 * messages. Most classes here just store their constructor arguments. The list class differs,
 * because it owns the messages it points to: it takes them over on construction, clones them on
 * copying and deletes them on destruction.
 */
#include "tarvex/messages/MsgPreviews.h"

#include "tarvex/utilities/SMessage.h"

#include <memory>

FMsgPreviewLine::FMsgPreviewLine(const FPosition& endPosition)
    : FMsgPreview(PREVIEW_ID), m_posEnd(endPosition)
{
}

FMsgPreviewArc::FMsgPreviewArc(const FPosition& endPosition, const FPosition& center, double radius,
                               FEnum::Rotation rotation, FEnum::Plane plane)
    : FMsgPreview(PREVIEW_ID), m_posEnd(endPosition), m_posCenter(center), m_dRadius(radius),
      m_iRotation(rotation), m_iPlane(plane)
{
}

FMsgPreviewProgramZero::FMsgPreviewProgramZero(const FOffset& offsetMachToProg, int fixtureOffset)
    : FMsgPreview(PREVIEW_ID), m_offMachToProg(offsetMachToProg), m_iFixtureOffset(fixtureOffset)
{
}

FMsgPreviewLocalZero::FMsgPreviewLocalZero(const FOffset& localOffset)
    : FMsgPreview(PREVIEW_ID), m_offLocal(localOffset)
{
}

FMsgPreviewToolOffset::FMsgPreviewToolOffset(int offsetTool, FSysEnum::OffsetMode offsetMode,
                                             const FOffset& effectiveToolOffset)
    : FMsgPreview(PREVIEW_ID), m_iOffsetTool(offsetTool), m_iOffsetMode(offsetMode),
      m_offEffectiveTool(effectiveToolOffset)
{
}

FMsgPreviewTool::FMsgPreviewTool(int currentTool) : FMsgPreview(PREVIEW_ID), m_iCurrentTool(currentTool) {}

// Takes over both the list object and the messages in it; the caller must not use or delete either
// afterwards. A null list gives an empty message.
FMsgPreviewMessageList::FMsgPreviewMessageList(MessageList* messages) : FMsgPreview(PREVIEW_ID)
{
    // Frees the list object on return, but not the messages, which are plain pointers.
    const std::unique_ptr<MessageList> owned(messages);
    if (!owned)
        return;
    for (SMessage* message : *owned)
    {
        // Nulls are dropped here, so the copy constructor can call Clone without a check.
        if (message)
            m_lstMessages.push_back(message);
    }
}

FMsgPreviewMessageList::FMsgPreviewMessageList(const FMsgPreviewMessageList& other) : FMsgPreview(other)
{
    for (const SMessage* message : other.m_lstMessages)
        m_lstMessages.push_back(message->Clone());
}

FMsgPreviewMessageList& FMsgPreviewMessageList::operator=(const FMsgPreviewMessageList& other)
{
    if (this == &other)
        return *this;
    // Cloning comes first, so an exception from it leaves this object unchanged.
    FMsgPreviewMessageList copy(other);
    FMsgPreview::operator=(other);
    DeleteMessages();
    // The list was just emptied, so the local copy ends with nothing to delete.
    m_lstMessages.swap(copy.m_lstMessages);
    return *this;
}

FMsgPreviewMessageList::~FMsgPreviewMessageList()
{
    DeleteMessages();
}

void FMsgPreviewMessageList::DeleteMessages()
{
    for (SMessage* message : m_lstMessages)
        delete message;
    m_lstMessages.clear();
}

// Out of line, so that the type information lives in the engine library alone
// and a message made in a plug-in or a host is caught and cast as the same type.
FMsgPreviewLine::~FMsgPreviewLine() = default;
FMsgPreviewArc::~FMsgPreviewArc() = default;
FMsgPreviewProgramZero::~FMsgPreviewProgramZero() = default;
FMsgPreviewLocalZero::~FMsgPreviewLocalZero() = default;
FMsgPreviewToolOffset::~FMsgPreviewToolOffset() = default;
FMsgPreviewTool::~FMsgPreviewTool() = default;
