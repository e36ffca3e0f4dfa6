#pragma once

#include "tarvex/common/Enums.h"
#include "tarvex/common/Message.h"
#include "tarvex/common/Position.h"
#include "tarvex/common/PositionList.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgUpdates.h"

#include <memory>
#include <string>

// The requests about programs and runs that the API posts to the UI manager,
// and those the UI manager posts on to the command generator: interpret a
// line, load, start, scan, move to points, sense tools, restore the state a
// scan ended in, and the wrapper that lets the UI manager post a request back
// to its own thread.

// One program line to interpret and run at once (message 1), typed by the
// user; the interpreter plug-in shares the class.
class FInterpretLineMessage : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::INTERPRET_LINE;

    explicit FInterpretLineMessage(const std::string& codeLine);
    FInterpretLineMessage(const FInterpretLineMessage&) = default;
    FInterpretLineMessage& operator=(const FInterpretLineMessage&) = default;
    ~FInterpretLineMessage() override;

    FInterpretLineMessage* Clone() const override { return new FInterpretLineMessage(*this); }

    const std::string& GetCodeLine() const { return m_strCodeLine; }

private:
    std::string m_strCodeLine;
};

// Load a part program (message 2).
class FMsgLoadProgram : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::LOAD_PROGRAM;

    explicit FMsgLoadProgram(const std::string& fileName);
    FMsgLoadProgram(const FMsgLoadProgram&) = default;
    FMsgLoadProgram& operator=(const FMsgLoadProgram&) = default;
    ~FMsgLoadProgram() override;

    FMsgLoadProgram* Clone() const override { return new FMsgLoadProgram(*this); }

    const std::string& GetFileName() const { return m_strFileName; }

private:
    std::string m_strFileName;
};

// Start or resume the run (message 3). The number of lines is the budget of
// program lines to run before pausing; 0 runs without a budget.
class FMsgStart : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::START;

    explicit FMsgStart(int numberOfLines);
    FMsgStart(const FMsgStart&) = default;
    FMsgStart& operator=(const FMsgStart&) = default;
    ~FMsgStart() override;

    FMsgStart* Clone() const override { return new FMsgStart(*this); }

    int GetNumberOfLines() const { return m_iNumberOfLines; }
    void SetNumberOfLines(int numberOfLines) { m_iNumberOfLines = numberOfLines; }

private:
    int m_iNumberOfLines;
};

// Sets up the receiving thread (message 11): the API posts it to the UI
// manager when it is built, and the interpreter plug-in shares the class.
class FInitializeMessage : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::INITIALIZE;

    FInitializeMessage();
    FInitializeMessage(const FInitializeMessage&) = default;
    FInitializeMessage& operator=(const FInitializeMessage&) = default;
    ~FInitializeMessage() override;

    FInitializeMessage* Clone() const override { return new FInitializeMessage(*this); }
};

// Move through a list of points along safe paths (message 14). The point move
// type says which coordinates the points are in; the feedrates are used when
// the move is not rapid, the rotary one for a rotary fourth axis.
class FMsgSafeMove : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::SAFE_MOVE;

    FMsgSafeMove(FSysEnum::PointMoveType pointMoveType, const FPositionList& positions, bool rapid,
                 double linearFeedrate, double rotaryFeedrate);
    FMsgSafeMove(const FMsgSafeMove&) = default;
    FMsgSafeMove& operator=(const FMsgSafeMove&) = default;
    ~FMsgSafeMove() override;

    FMsgSafeMove* Clone() const override { return new FMsgSafeMove(*this); }

    FSysEnum::PointMoveType GetPointMoveType() const { return m_iPointMoveType; }
    void SetPointMoveType(FSysEnum::PointMoveType pointMoveType) { m_iPointMoveType = pointMoveType; }

    // The message owns its copy of the list and of every position in it.
    const FPositionList& GetPositionList() const { return m_lstPositions; }
    void SetPositionList(const FPositionList& positions) { m_lstPositions = positions; }

    bool IsRapid() const { return m_bRapid; }
    void SetRapid(bool rapid) { m_bRapid = rapid; }

    double GetLinearFeedrate() const { return m_dLinearFeedrate; }
    void SetLinearFeedrate(double feedrate) { m_dLinearFeedrate = feedrate; }

    double GetRotaryFeedrate() const { return m_dRotaryFeedrate; }
    void SetRotaryFeedrate(double feedrate) { m_dRotaryFeedrate = feedrate; }

private:
    FSysEnum::PointMoveType m_iPointMoveType;
    FPositionList m_lstPositions;
    bool m_bRapid;
    double m_dLinearFeedrate;
    double m_dRotaryFeedrate;
};

// Scan the loaded program up to a line (message 19), so that a run can start
// there with the state the program would have reached.
class FMsgScan : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::SCAN;

    explicit FMsgScan(int lineNumber);
    FMsgScan(const FMsgScan&) = default;
    FMsgScan& operator=(const FMsgScan&) = default;
    ~FMsgScan() override;

    FMsgScan* Clone() const override { return new FMsgScan(*this); }

    int GetLineNumber() const { return m_iLineNumber; }
    void SetLineNumber(int lineNumber) { m_iLineNumber = lineNumber; }

private:
    int m_iLineNumber;
};

// Make the current position read as the given coordinates in one coordinate
// system (message 22). The engine itself never sends it; a host or a plug-in
// may, and the UI manager hands it to the command generator.
class FMsgSetCoordinates : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::SET_COORDINATES;

    FMsgSetCoordinates(const FPosition& coordinates, FSysEnum::Type coordinateSystem);
    FMsgSetCoordinates(const FMsgSetCoordinates&) = default;
    FMsgSetCoordinates& operator=(const FMsgSetCoordinates&) = default;
    ~FMsgSetCoordinates() override;

    FMsgSetCoordinates* Clone() const override { return new FMsgSetCoordinates(*this); }

    const FPosition& GetCoordinates() const { return m_posCoordinates; }
    void SetCoordinates(const FPosition& coordinates) { m_posCoordinates = coordinates; }

    FSysEnum::Type GetCoordinateSystem() const { return m_iCoordinateSystem; }
    void SetCoordinateSystem(FSysEnum::Type coordinateSystem) { m_iCoordinateSystem = coordinateSystem; }

private:
    FPosition m_posCoordinates;
    FSysEnum::Type m_iCoordinateSystem;
};

// Change the feedrate override (message 25), as a percentage.
class FMsgSetFeedrateOverride : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::SET_FEEDRATE_OVERRIDE;

    explicit FMsgSetFeedrateOverride(double feedrateOverride);
    FMsgSetFeedrateOverride(const FMsgSetFeedrateOverride&) = default;
    FMsgSetFeedrateOverride& operator=(const FMsgSetFeedrateOverride&) = default;
    ~FMsgSetFeedrateOverride() override;

    FMsgSetFeedrateOverride* Clone() const override { return new FMsgSetFeedrateOverride(*this); }

    double GetFeedrateOverride() const { return m_dFeedrateOverride; }
    void SetFeedrateOverride(double feedrateOverride) { m_dFeedrateOverride = feedrateOverride; }

private:
    double m_dFeedrateOverride;
};

// Import a drawing into a part program (message 27).
class FMsgImportFile : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::IMPORT_FILE;

    FMsgImportFile(const std::string& sourceFileName, const std::string& destFileName);
    FMsgImportFile(const FMsgImportFile&) = default;
    FMsgImportFile& operator=(const FMsgImportFile&) = default;
    ~FMsgImportFile() override;

    FMsgImportFile* Clone() const override { return new FMsgImportFile(*this); }

    const std::string& GetSourceFileName() const { return m_strSourceFileName; }
    const std::string& GetDestFileName() const { return m_strDestFileName; }

private:
    std::string m_strSourceFileName;
    std::string m_strDestFileName;
};

// A message for the UI manager's own thread, wrapped (message 28): the UI
// manager notifies the wrapper while it handles an update, and the API posts
// the held message back to the UI manager instead of delivering the wrapper to
// the host. The wrapper owns its own clone of the held message.
class FMsgPostMessage : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::POST_MESSAGE;

    explicit FMsgPostMessage(const FMessage& message);
    FMsgPostMessage(const FMsgPostMessage& other);
    FMsgPostMessage& operator=(const FMsgPostMessage& other);
    ~FMsgPostMessage() override;

    FMsgPostMessage* Clone() const override { return new FMsgPostMessage(*this); }

    const FMessage& GetMessage() const { return *m_pMessage; }

private:
    // Never null.
    std::unique_ptr<FMessage> m_pMessage;
};

// Sense the length of the current tool or of every tool (message 36).
class FMsgSenseToolLength : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::SENSE_TOOL_LENGTH;

    explicit FMsgSenseToolLength(bool allTools);
    FMsgSenseToolLength(const FMsgSenseToolLength&) = default;
    FMsgSenseToolLength& operator=(const FMsgSenseToolLength&) = default;
    ~FMsgSenseToolLength() override;

    FMsgSenseToolLength* Clone() const override { return new FMsgSenseToolLength(*this); }

    bool AllTools() const { return m_bAllTools; }
    void SetAllTools(bool allTools) { m_bAllTools = allTools; }

private:
    bool m_bAllTools;
};

// Bring the machine back to the state a completed scan ended in (message 37):
// tool, tool offset, position, spindle speed and output lines, moving back to
// the position rapidly or at the feedrates given.
class FMsgExecutePostScanOps : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::EXECUTE_POST_SCAN_OPS;

    FMsgExecutePostScanOps(const FMsgUpdateScanComplete& scanComplete, bool rapid, double feedrateLinear,
                           double feedrateRotary);
    FMsgExecutePostScanOps(const FMsgExecutePostScanOps&) = default;
    FMsgExecutePostScanOps& operator=(const FMsgExecutePostScanOps&) = default;
    ~FMsgExecutePostScanOps() override;

    FMsgExecutePostScanOps* Clone() const override { return new FMsgExecutePostScanOps(*this); }

    const FMsgUpdateScanComplete& GetScanCompleteMessage() const { return m_msgScanComplete; }

    bool IsRapid() const { return m_bRapid; }
    void SetRapid(bool rapid) { m_bRapid = rapid; }

    double GetFeedrateLinear() const { return m_dFeedrateLinear; }
    void SetFeedrateLinear(double feedrate) { m_dFeedrateLinear = feedrate; }

    double GetFeedrateRotary() const { return m_dFeedrateRotary; }
    void SetFeedrateRotary(double feedrate) { m_dFeedrateRotary = feedrate; }

private:
    FMsgUpdateScanComplete m_msgScanComplete;
    bool m_bRapid;
    double m_dFeedrateLinear;
    double m_dFeedrateRotary;
};
