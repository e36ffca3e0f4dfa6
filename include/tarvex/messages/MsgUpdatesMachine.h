#pragma once

#include "tarvex/common/BitGroup.h"
#include "tarvex/common/Enums.h"
#include "tarvex/common/Offset.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgUpdate.h"

// The updates that report a change of the machine's settings while it runs:
// program and local zero, tool and tool offset, feedrate and its override,
// input and output lines, and the spindle.

// Program zero has changed (update 712). The fixture offset is the fixture
// whose offset set program zero, or -1 when it was set otherwise.
class FMsgUpdateProgramZero : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_PROGRAM_ZERO;

    FMsgUpdateProgramZero(const FOffset& offsetMachToProg, int fixtureOffset);
    FMsgUpdateProgramZero(const FMsgUpdateProgramZero&) = default;
    FMsgUpdateProgramZero& operator=(const FMsgUpdateProgramZero&) = default;
    ~FMsgUpdateProgramZero() override;

    FMsgUpdateProgramZero* Clone() const override { return new FMsgUpdateProgramZero(*this); }

    const FOffset& GetOffsetMachToProg() const { return m_offMachToProg; }

    int GetFixtureOffset() const { return m_iFixtureOffset; }
    void SetFixtureOffset(int fixtureOffset) { m_iFixtureOffset = fixtureOffset; }

private:
    FOffset m_offMachToProg;
    int m_iFixtureOffset;
};

// Local zero has changed (update 713).
class FMsgUpdateLocalZero : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_LOCAL_ZERO;

    explicit FMsgUpdateLocalZero(const FOffset& localOffset);
    FMsgUpdateLocalZero(const FMsgUpdateLocalZero&) = default;
    FMsgUpdateLocalZero& operator=(const FMsgUpdateLocalZero&) = default;
    ~FMsgUpdateLocalZero() override;

    FMsgUpdateLocalZero* Clone() const override { return new FMsgUpdateLocalZero(*this); }

    const FOffset& GetLocalOffset() const { return m_offLocal; }
    void SetLocalOffset(const FOffset& localOffset) { m_offLocal = localOffset; }

private:
    FOffset m_offLocal;
};

// The tool-length offset in force has changed (update 714): whose offset,
// added or subtracted, and the offset that results.
class FMsgUpdateToolOffset : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_TOOL_OFFSET;

    FMsgUpdateToolOffset(int offsetTool, FSysEnum::OffsetMode offsetMode, const FOffset& effectiveToolOffset);
    FMsgUpdateToolOffset(const FMsgUpdateToolOffset&) = default;
    FMsgUpdateToolOffset& operator=(const FMsgUpdateToolOffset&) = default;
    ~FMsgUpdateToolOffset() override;

    FMsgUpdateToolOffset* Clone() const override { return new FMsgUpdateToolOffset(*this); }

    int GetOffsetTool() const { return m_iOffsetTool; }
    FSysEnum::OffsetMode GetOffsetMode() const { return m_iOffsetMode; }
    const FOffset& GetEffectiveToolOffset() const { return m_offEffectiveTool; }

private:
    int m_iOffsetTool;
    FSysEnum::OffsetMode m_iOffsetMode;
    FOffset m_offEffectiveTool;
};

// The tool in the spindle has changed (update 715).
class FMsgUpdateTool : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_TOOL;

    explicit FMsgUpdateTool(int currentTool);
    FMsgUpdateTool(const FMsgUpdateTool&) = default;
    FMsgUpdateTool& operator=(const FMsgUpdateTool&) = default;
    ~FMsgUpdateTool() override;

    FMsgUpdateTool* Clone() const override { return new FMsgUpdateTool(*this); }

    int GetCurrentTool() const { return m_iCurrentTool; }

private:
    int m_iCurrentTool;
};

// The programmed feedrate has changed (update 716), in the configured unit per
// minute.
class FMsgUpdateFeedrate : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_FEEDRATE;

    explicit FMsgUpdateFeedrate(double feedrate);
    FMsgUpdateFeedrate(const FMsgUpdateFeedrate&) = default;
    FMsgUpdateFeedrate& operator=(const FMsgUpdateFeedrate&) = default;
    ~FMsgUpdateFeedrate() override;

    FMsgUpdateFeedrate* Clone() const override { return new FMsgUpdateFeedrate(*this); }

    double GetFeedrate() const { return m_dFeedrate; }

private:
    double m_dFeedrate;
};

// The feedrate override in force has changed (update 717).
class FMsgUpdateFeedrateOverride : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_FEEDRATE_OVERRIDE;

    explicit FMsgUpdateFeedrateOverride(double feedrateOverride);
    FMsgUpdateFeedrateOverride(const FMsgUpdateFeedrateOverride&) = default;
    FMsgUpdateFeedrateOverride& operator=(const FMsgUpdateFeedrateOverride&) = default;
    ~FMsgUpdateFeedrateOverride() override;

    FMsgUpdateFeedrateOverride* Clone() const override { return new FMsgUpdateFeedrateOverride(*this); }

    double GetFeedrateOverride() const { return m_dFeedrateOverride; }

private:
    double m_dFeedrateOverride;
};

// The state of the input lines (update 718).
class FMsgUpdateInputLines : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_INPUT_LINES;

    explicit FMsgUpdateInputLines(const FBitGroup& inputLines);
    FMsgUpdateInputLines(const FMsgUpdateInputLines&) = default;
    FMsgUpdateInputLines& operator=(const FMsgUpdateInputLines&) = default;
    ~FMsgUpdateInputLines() override;

    FMsgUpdateInputLines* Clone() const override { return new FMsgUpdateInputLines(*this); }

    const FBitGroup& GetInputLines() const { return m_grpInputLines; }

private:
    FBitGroup m_grpInputLines;
};

// The state of the output lines (update 721).
class FMsgUpdateOutputLines : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_OUTPUT_LINES;

    explicit FMsgUpdateOutputLines(const FBitGroup& outputLines);
    FMsgUpdateOutputLines(const FMsgUpdateOutputLines&) = default;
    FMsgUpdateOutputLines& operator=(const FMsgUpdateOutputLines&) = default;
    ~FMsgUpdateOutputLines() override;

    FMsgUpdateOutputLines* Clone() const override { return new FMsgUpdateOutputLines(*this); }

    const FBitGroup& GetOutputLines() const { return m_grpOutputLines; }

private:
    FBitGroup m_grpOutputLines;
};

// The spindle speed measured or set (update 724), in revolutions per minute.
class FMsgUpdateSpindleSpeed : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_SPINDLE_SPEED;

    explicit FMsgUpdateSpindleSpeed(double spindleSpeed);
    FMsgUpdateSpindleSpeed(const FMsgUpdateSpindleSpeed&) = default;
    FMsgUpdateSpindleSpeed& operator=(const FMsgUpdateSpindleSpeed&) = default;
    ~FMsgUpdateSpindleSpeed() override;

    FMsgUpdateSpindleSpeed* Clone() const override { return new FMsgUpdateSpindleSpeed(*this); }

    double GetSpindleSpeed() const { return m_dSpindleSpeed; }

private:
    double m_dSpindleSpeed;
};

// The spindle speed the program asks for (update 726), in revolutions per
// minute.
class FMsgUpdateReqSpindleSpeed : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_REQ_SPINDLE_SPEED;

    explicit FMsgUpdateReqSpindleSpeed(double requestedSpindleSpeed);
    FMsgUpdateReqSpindleSpeed(const FMsgUpdateReqSpindleSpeed&) = default;
    FMsgUpdateReqSpindleSpeed& operator=(const FMsgUpdateReqSpindleSpeed&) = default;
    ~FMsgUpdateReqSpindleSpeed() override;

    FMsgUpdateReqSpindleSpeed* Clone() const override { return new FMsgUpdateReqSpindleSpeed(*this); }

    double GetRequestedSpindleSpeed() const { return m_dRequestedSpindleSpeed; }

private:
    double m_dRequestedSpindleSpeed;
};
