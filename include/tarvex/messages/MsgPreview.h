#pragma once

#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"

class FProgramFile;

// A piece of the toolpath preview: lines, arcs and changes of zero, tool and
// offset met while a program is walked without motion. Every preview carries
// the family identifier 900; the preview identifier (901 onward) says which.
//
// The program file is not owned: it is the file the command generator holds,
// which outlives every message about it, so a clone shares the pointer.
class FMsgPreview : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::PREVIEW;

    explicit FMsgPreview(unsigned int previewId) : FMessage(ID), m_uPreviewID(previewId) {}
    FMsgPreview(const FMsgPreview&) = default;
    FMsgPreview& operator=(const FMsgPreview&) = default;
    ~FMsgPreview() override;

    FMsgPreview* Clone() const override { return new FMsgPreview(*this); }

    unsigned int GetPreviewID() const { return m_uPreviewID; }

    bool IsPreview() const { return m_bPreview; }
    void SetPreview(bool preview) { m_bPreview = preview; }

    const FProgramFile* GetFile() const { return m_pFile; }
    void SetFile(const FProgramFile* file) { m_pFile = file; }

    int GetLineNumber() const { return m_iLineNumber; }
    void SetLineNumber(int lineNumber) { m_iLineNumber = lineNumber; }

private:
    unsigned int m_uPreviewID;
    bool m_bPreview = true;
    const FProgramFile* m_pFile = nullptr;
    int m_iLineNumber = 0;
};
