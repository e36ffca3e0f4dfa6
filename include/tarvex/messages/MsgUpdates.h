#pragma once

#include "tarvex/common/BitGroup.h"
#include "tarvex/common/Enums.h"
#include "tarvex/common/Position.h"
#include "tarvex/generator/RunningTime.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgUpdate.h"

class FProgramFile;

// The updates that report how a program load, a run, a scan or an operation
// goes: motion mode, the line being run, loaded and complete, homing and scans
// done, progress, a start asked for by an input and a seek finished. Updates
// that only announce an event without data are plain FMsgUpdate objects.

// The motion mode has changed (update 702).
class FMsgUpdateMotionMode : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_MOTION_MODE;

    explicit FMsgUpdateMotionMode(FSysEnum::MotionMode motionMode);
    FMsgUpdateMotionMode(const FMsgUpdateMotionMode&) = default;
    FMsgUpdateMotionMode& operator=(const FMsgUpdateMotionMode&) = default;
    ~FMsgUpdateMotionMode() override;

    FMsgUpdateMotionMode* Clone() const override { return new FMsgUpdateMotionMode(*this); }

    FSysEnum::MotionMode GetMotionMode() const { return m_iMotionMode; }

private:
    FSysEnum::MotionMode m_iMotionMode;
};

// The program line about to be run (update 705). The file is not owned: it is
// the one the command generator holds, which outlives every message about it.
class FMsgUpdateProgramLine : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_PROGRAM_LINE;

    FMsgUpdateProgramLine(const FProgramFile* programFile, int currentLine);
    FMsgUpdateProgramLine(const FMsgUpdateProgramLine&) = default;
    FMsgUpdateProgramLine& operator=(const FMsgUpdateProgramLine&) = default;
    ~FMsgUpdateProgramLine() override;

    FMsgUpdateProgramLine* Clone() const override { return new FMsgUpdateProgramLine(*this); }

    const FProgramFile* GetProgramFile() const { return m_pProgramFile; }
    int GetCurrentLine() const { return m_iCurrentLine; }

private:
    const FProgramFile* m_pProgramFile;
    int m_iCurrentLine;
};

// The program is loaded (update 706): all of it, or enough to start.
class FMsgUpdateProgramLoaded : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_PROGRAM_LOADED;

    explicit FMsgUpdateProgramLoaded(bool errorsDetected);
    FMsgUpdateProgramLoaded(const FMsgUpdateProgramLoaded&) = default;
    FMsgUpdateProgramLoaded& operator=(const FMsgUpdateProgramLoaded&) = default;
    ~FMsgUpdateProgramLoaded() override;

    FMsgUpdateProgramLoaded* Clone() const override { return new FMsgUpdateProgramLoaded(*this); }

    bool ErrorsDetected() const { return m_bErrorsDetected; }

private:
    bool m_bErrorsDetected;
};

// The program has been run to its end (update 708).
class FMsgUpdateProgramComplete : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_PROGRAM_COMPLETE;

    FMsgUpdateProgramComplete(bool reset, bool restart);
    FMsgUpdateProgramComplete(const FMsgUpdateProgramComplete&) = default;
    FMsgUpdateProgramComplete& operator=(const FMsgUpdateProgramComplete&) = default;
    ~FMsgUpdateProgramComplete() override;

    FMsgUpdateProgramComplete* Clone() const override { return new FMsgUpdateProgramComplete(*this); }

    bool Reset() const { return m_bReset; }
    bool Restart() const { return m_bRestart; }

private:
    bool m_bReset;
    bool m_bRestart;
};

// Homing is complete (update 709): asked for by a program command or by the
// host, ended within the homing tolerance or not, fast or not.
class FMsgUpdateHomingComplete : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_HOMING_COMPLETE;

    FMsgUpdateHomingComplete(bool programInitiated, bool inTolerance, bool fast);
    FMsgUpdateHomingComplete(const FMsgUpdateHomingComplete&) = default;
    FMsgUpdateHomingComplete& operator=(const FMsgUpdateHomingComplete&) = default;
    ~FMsgUpdateHomingComplete() override;

    FMsgUpdateHomingComplete* Clone() const override { return new FMsgUpdateHomingComplete(*this); }

    bool ProgramInitiated() const { return m_bProgramInitiated; }
    bool InTolerance() const { return m_bInTolerance; }
    bool IsFast() const { return m_bFast; }

private:
    bool m_bProgramInitiated;
    bool m_bInTolerance;
    bool m_bFast;
};

// A scan of the program has ended (update 710). A successful scan reached its
// line and carries the state the program would have there, which the
// post-scan operations bring the machine back to; an unsuccessful one carries
// only the line it was asked for.
class FMsgUpdateScanComplete : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_SCAN_COMPLETE;

    // A successful scan. The position is in program coordinates, the feedrate
    // in the configured unit per minute and the spindle speed in revolutions
    // per minute. The line number starts at -1 and the whole-file flag false.
    FMsgUpdateScanComplete(const FPosition& scanEndPosition, double scanEndFeedrate, int toolNumber,
                           int offsetToolNumber, FSysEnum::OffsetMode toolOffsetMode,
                           const FBitGroup& scanEndOutputLines, double scanEndSpindleSpeed);
    // An unsuccessful scan for `lineNumber`: no tool (-1), no tool offset, a
    // zero position, feedrate and spindle speed, and no output lines.
    FMsgUpdateScanComplete(int lineNumber, bool scannedWholeFile);
    FMsgUpdateScanComplete(const FMsgUpdateScanComplete&) = default;
    FMsgUpdateScanComplete& operator=(const FMsgUpdateScanComplete&) = default;
    ~FMsgUpdateScanComplete() override;

    FMsgUpdateScanComplete* Clone() const override { return new FMsgUpdateScanComplete(*this); }

    bool Successful() const { return m_bSuccessful; }
    const FPosition& GetScanEndPosition() const { return m_posScanEnd; }
    double GetScanEndFeedrate() const { return m_dScanEndFeedrate; }
    int GetToolNumber() const { return m_iToolNumber; }
    int GetOffsetToolNumber() const { return m_iOffsetToolNumber; }
    FSysEnum::OffsetMode GetToolOffsetMode() const { return m_iToolOffsetMode; }
    const FBitGroup& GetScanEndOutputLines() const { return m_grpScanEndOutputLines; }
    double GetScanEndSpindleSpeed() const { return m_dScanEndSpindleSpeed; }

    int GetLineNumber() const { return m_iLineNumber; }
    void SetLineNumber(int lineNumber) { m_iLineNumber = lineNumber; }

    // True when the scan walked the whole file without meeting its line.
    bool ScannedWholeFile() const { return m_bScannedWholeFile; }
    void ScannedWholeFile(bool scannedWholeFile) { m_bScannedWholeFile = scannedWholeFile; }

private:
    bool m_bSuccessful;
    FPosition m_posScanEnd;
    double m_dScanEndFeedrate;
    int m_iToolNumber;
    int m_iOffsetToolNumber;
    FSysEnum::OffsetMode m_iToolOffsetMode;
    FBitGroup m_grpScanEndOutputLines;
    double m_dScanEndSpindleSpeed;
    int m_iLineNumber;
    bool m_bScannedWholeFile;
};

// How the run progresses (update 725): the total time the run has taken so
// far, and the running time estimated for the whole file at the current
// feedrate override. Both come first in this order, also in the constructor.
class FMsgUpdateProgress : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_PROGRESS;

    FMsgUpdateProgress(const FRunningTime& totalTime, const FRunningTime& fileRunTime);
    FMsgUpdateProgress(const FMsgUpdateProgress&) = default;
    FMsgUpdateProgress& operator=(const FMsgUpdateProgress&) = default;
    ~FMsgUpdateProgress() override;

    FMsgUpdateProgress* Clone() const override { return new FMsgUpdateProgress(*this); }

    const FRunningTime& GetTotalTime() const { return m_rtTotal; }
    void SetTotalTime(const FRunningTime& totalTime) { m_rtTotal = totalTime; }

    const FRunningTime& GetFileRunTime() const { return m_rtFileRun; }
    void SetFileRunTime(const FRunningTime& fileRunTime) { m_rtFileRun = fileRunTime; }

private:
    FRunningTime m_rtTotal;
    FRunningTime m_rtFileRun;
};

// An input line asked for the program to start (update 733).
class FMsgUpdateStartRequest : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_START_REQUEST;

    FMsgUpdateStartRequest();
    FMsgUpdateStartRequest(const FMsgUpdateStartRequest&) = default;
    FMsgUpdateStartRequest& operator=(const FMsgUpdateStartRequest&) = default;
    ~FMsgUpdateStartRequest() override;

    FMsgUpdateStartRequest* Clone() const override { return new FMsgUpdateStartRequest(*this); }
};

// A seek of an input line on one axis has completed (update 736).
class FMsgUpdateSeekInputComplete : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_SEEK_INPUT_COMPLETE;

    explicit FMsgUpdateSeekInputComplete(FEnum::Axis axis);
    FMsgUpdateSeekInputComplete(const FMsgUpdateSeekInputComplete&) = default;
    FMsgUpdateSeekInputComplete& operator=(const FMsgUpdateSeekInputComplete&) = default;
    ~FMsgUpdateSeekInputComplete() override;

    FMsgUpdateSeekInputComplete* Clone() const override { return new FMsgUpdateSeekInputComplete(*this); }

    FEnum::Axis GetAxis() const { return m_iAxis; }

private:
    FEnum::Axis m_iAxis;
};
