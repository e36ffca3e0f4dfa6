#pragma once

#include "tarvex/common/Enums.h"
#include "tarvex/common/Offset.h"
#include "tarvex/common/Position.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgPreview.h"

#include <list>

class SMessage;

// The pieces of the toolpath preview that the controller sends while it walks
// a program without motion: lines and arcs, changes of zero, tool offset and
// tool, and a batch of previews gathered into one notification. A home
// command met on the way is a plain FMsgPreview (preview 903). The controller
// fills the base's preview flag, program file and line number through its
// setters; each constructor takes only the fields of its own class.

// A straight move of the toolpath to its end (preview 901).
class FMsgPreviewLine : public FMsgPreview
{
public:
    static constexpr unsigned int PREVIEW_ID = FMessageId::PREVIEW_LINE;

    explicit FMsgPreviewLine(const FPosition& endPosition);
    FMsgPreviewLine(const FMsgPreviewLine&) = default;
    FMsgPreviewLine& operator=(const FMsgPreviewLine&) = default;
    ~FMsgPreviewLine() override;

    FMsgPreviewLine* Clone() const override { return new FMsgPreviewLine(*this); }

    const FPosition& GetEndPosition() const { return m_posEnd; }

private:
    FPosition m_posEnd;
};

// An arc of the toolpath to its end around a centre, in one plane (preview
// 902).
class FMsgPreviewArc : public FMsgPreview
{
public:
    static constexpr unsigned int PREVIEW_ID = FMessageId::PREVIEW_ARC;

    FMsgPreviewArc(const FPosition& endPosition, const FPosition& center, double radius,
                   FEnum::Rotation rotation, FEnum::Plane plane);
    FMsgPreviewArc(const FMsgPreviewArc&) = default;
    FMsgPreviewArc& operator=(const FMsgPreviewArc&) = default;
    ~FMsgPreviewArc() override;

    FMsgPreviewArc* Clone() const override { return new FMsgPreviewArc(*this); }

    const FPosition& GetEndPosition() const { return m_posEnd; }
    const FPosition& GetCenter() const { return m_posCenter; }
    double GetRadius() const { return m_dRadius; }
    FEnum::Rotation GetRotation() const { return m_iRotation; }
    FEnum::Plane GetPlane() const { return m_iPlane; }

private:
    FPosition m_posEnd;
    FPosition m_posCenter;
    double m_dRadius;
    FEnum::Rotation m_iRotation;
    FEnum::Plane m_iPlane;
};

// Program zero changes along the toolpath (preview 904); the fixture offset
// is -1 when no fixture set it.
class FMsgPreviewProgramZero : public FMsgPreview
{
public:
    static constexpr unsigned int PREVIEW_ID = FMessageId::PREVIEW_PROGRAM_ZERO;

    FMsgPreviewProgramZero(const FOffset& offsetMachToProg, int fixtureOffset);
    FMsgPreviewProgramZero(const FMsgPreviewProgramZero&) = default;
    FMsgPreviewProgramZero& operator=(const FMsgPreviewProgramZero&) = default;
    ~FMsgPreviewProgramZero() override;

    FMsgPreviewProgramZero* Clone() const override { return new FMsgPreviewProgramZero(*this); }

    const FOffset& GetOffsetMachToProg() const { return m_offMachToProg; }
    int GetFixtureOffset() const { return m_iFixtureOffset; }

private:
    FOffset m_offMachToProg;
    int m_iFixtureOffset;
};

// Local zero changes along the toolpath (preview 905).
class FMsgPreviewLocalZero : public FMsgPreview
{
public:
    static constexpr unsigned int PREVIEW_ID = FMessageId::PREVIEW_LOCAL_ZERO;

    explicit FMsgPreviewLocalZero(const FOffset& localOffset);
    FMsgPreviewLocalZero(const FMsgPreviewLocalZero&) = default;
    FMsgPreviewLocalZero& operator=(const FMsgPreviewLocalZero&) = default;
    ~FMsgPreviewLocalZero() override;

    FMsgPreviewLocalZero* Clone() const override { return new FMsgPreviewLocalZero(*this); }

    const FOffset& GetLocalOffset() const { return m_offLocal; }

private:
    FOffset m_offLocal;
};

// The tool-length offset changes along the toolpath (preview 906).
class FMsgPreviewToolOffset : public FMsgPreview
{
public:
    static constexpr unsigned int PREVIEW_ID = FMessageId::PREVIEW_TOOL_OFFSET;

    FMsgPreviewToolOffset(int offsetTool, FSysEnum::OffsetMode offsetMode,
                          const FOffset& effectiveToolOffset);
    FMsgPreviewToolOffset(const FMsgPreviewToolOffset&) = default;
    FMsgPreviewToolOffset& operator=(const FMsgPreviewToolOffset&) = default;
    ~FMsgPreviewToolOffset() override;

    FMsgPreviewToolOffset* Clone() const override { return new FMsgPreviewToolOffset(*this); }

    int GetOffsetTool() const { return m_iOffsetTool; }
    FSysEnum::OffsetMode GetOffsetMode() const { return m_iOffsetMode; }
    const FOffset& GetEffectiveToolOffset() const { return m_offEffectiveTool; }

private:
    int m_iOffsetTool;
    FSysEnum::OffsetMode m_iOffsetMode;
    FOffset m_offEffectiveTool;
};

// The tool changes along the toolpath (preview 907).
class FMsgPreviewTool : public FMsgPreview
{
public:
    static constexpr unsigned int PREVIEW_ID = FMessageId::PREVIEW_TOOL;

    explicit FMsgPreviewTool(int currentTool);
    FMsgPreviewTool(const FMsgPreviewTool&) = default;
    FMsgPreviewTool& operator=(const FMsgPreviewTool&) = default;
    ~FMsgPreviewTool() override;

    FMsgPreviewTool* Clone() const override { return new FMsgPreviewTool(*this); }

    int GetCurrentTool() const { return m_iCurrentTool; }

private:
    int m_iCurrentTool;
};

// Many previews gathered into one notification (preview 12345), so that a
// long program does not cost the host one notification per line. The message
// owns its list and every message in it; copying clones every element, in
// order.
class FMsgPreviewMessageList : public FMsgPreview
{
public:
    static constexpr unsigned int PREVIEW_ID = FMessageId::PREVIEW_MESSAGE_LIST;

    using MessageList = std::list<SMessage*>;

    // Takes ownership of `messages` and of every message in it: the list
    // itself is deleted at once, its messages when this message is. A null
    // list gives an empty batch; null elements are dropped.
    explicit FMsgPreviewMessageList(MessageList* messages);
    FMsgPreviewMessageList(const FMsgPreviewMessageList& other);
    FMsgPreviewMessageList& operator=(const FMsgPreviewMessageList& other);
    ~FMsgPreviewMessageList() override;

    FMsgPreviewMessageList* Clone() const override { return new FMsgPreviewMessageList(*this); }

    // The previews, in the order they were gathered.
    const MessageList& GetMessageList() const { return m_lstMessages; }

private:
    void DeleteMessages();

    // Owned.
    MessageList m_lstMessages;
};
