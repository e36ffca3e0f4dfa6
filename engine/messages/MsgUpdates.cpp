/*
 * Carries progress and state reports of a running program: motion mode, current line, loading,
 * homing, scanning and running times. The classes are plain data holders built in one step by
 * their constructors. Only the scan result has two forms, one for success and one for failure, and
 * its success flag tells which fields mean something.
 */
#include "tarvex/messages/MsgUpdates.h"

FMsgUpdateMotionMode::FMsgUpdateMotionMode(FSysEnum::MotionMode motionMode)
    : FMsgUpdate(UPDATE_ID), m_iMotionMode(motionMode)
{
}

// The program file is passed on as a pointer and not cloned here, so the message gives access to
// the file object itself, not to a snapshot of it.
FMsgUpdateProgramLine::FMsgUpdateProgramLine(const FProgramFile* programFile, int currentLine)
    : FMsgUpdate(UPDATE_ID), m_pProgramFile(programFile), m_iCurrentLine(currentLine)
{
}

FMsgUpdateProgramLoaded::FMsgUpdateProgramLoaded(bool errorsDetected)
    : FMsgUpdate(UPDATE_ID), m_bErrorsDetected(errorsDetected)
{
}

FMsgUpdateProgramComplete::FMsgUpdateProgramComplete(bool reset, bool restart)
    : FMsgUpdate(UPDATE_ID), m_bReset(reset), m_bRestart(restart)
{
}

// Three flags in a row: a call with two of them swapped still compiles, so check the order at each
// call.
FMsgUpdateHomingComplete::FMsgUpdateHomingComplete(bool programInitiated, bool inTolerance, bool fast)
    : FMsgUpdate(UPDATE_ID), m_bProgramInitiated(programInitiated), m_bInTolerance(inTolerance), m_bFast(fast)
{
}

// The form for a successful scan. It records the state at the end of the scan, and sets the line
// number to -1 and the whole-file flag to false, as those belong to the failure form.
FMsgUpdateScanComplete::FMsgUpdateScanComplete(const FPosition& scanEndPosition, double scanEndFeedrate,
                                               int toolNumber, int offsetToolNumber,
                                               FSysEnum::OffsetMode toolOffsetMode,
                                               const FBitGroup& scanEndOutputLines,
                                               double scanEndSpindleSpeed)
    : FMsgUpdate(UPDATE_ID), m_bSuccessful(true), m_posScanEnd(scanEndPosition),
      m_dScanEndFeedrate(scanEndFeedrate), m_iToolNumber(toolNumber), m_iOffsetToolNumber(offsetToolNumber),
      m_iToolOffsetMode(toolOffsetMode), m_grpScanEndOutputLines(scanEndOutputLines),
      m_dScanEndSpindleSpeed(scanEndSpindleSpeed), m_iLineNumber(-1), m_bScannedWholeFile(false)
{
}

FMsgUpdateScanComplete::FMsgUpdateScanComplete(int lineNumber, bool scannedWholeFile)
    : FMsgUpdate(UPDATE_ID), m_bSuccessful(false), m_dScanEndFeedrate(0.0), m_iToolNumber(-1),
      m_iOffsetToolNumber(-1), m_iToolOffsetMode(FSysEnum::OffsetNone), m_dScanEndSpindleSpeed(0.0),
      m_iLineNumber(lineNumber), m_bScannedWholeFile(scannedWholeFile)
{
}

FMsgUpdateProgress::FMsgUpdateProgress(const FRunningTime& totalTime, const FRunningTime& fileRunTime)
    : FMsgUpdate(UPDATE_ID), m_rtTotal(totalTime), m_rtFileRun(fileRunTime)
{
}

FMsgUpdateStartRequest::FMsgUpdateStartRequest() : FMsgUpdate(UPDATE_ID) {}

FMsgUpdateSeekInputComplete::FMsgUpdateSeekInputComplete(FEnum::Axis axis)
    : FMsgUpdate(UPDATE_ID), m_iAxis(axis)
{
}

// Out of line, so that the type information lives in the engine library alone
// and a message made in a plug-in or a host is caught and cast as the same type.
FMsgUpdateMotionMode::~FMsgUpdateMotionMode() = default;
FMsgUpdateProgramLine::~FMsgUpdateProgramLine() = default;
FMsgUpdateProgramLoaded::~FMsgUpdateProgramLoaded() = default;
FMsgUpdateProgramComplete::~FMsgUpdateProgramComplete() = default;
FMsgUpdateHomingComplete::~FMsgUpdateHomingComplete() = default;
FMsgUpdateScanComplete::~FMsgUpdateScanComplete() = default;
FMsgUpdateProgress::~FMsgUpdateProgress() = default;
FMsgUpdateStartRequest::~FMsgUpdateStartRequest() = default;
FMsgUpdateSeekInputComplete::~FMsgUpdateSeekInputComplete() = default;
