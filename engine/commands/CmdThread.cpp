/*
 * Holds the threading cycle and the separate commands that start and end a threading move. The
 * cycle and the start command convert their lengths; the end command has no conversion here.
 */
#include "tarvex/commands/CmdThread.h"

#include "UnitConversion.h"

FCmdThread::FCmdThread() : FCmdCannedCycle(ID_THREAD) {}

FCmdThread::~FCmdThread() = default;

void FCmdThread::ConvertToUnits(FEnum::Units units)
{
    const FUnitConversion conversion(GetUnits(), units);
    conversion.Convert(m_dFinalDiameter);
    conversion.Convert(m_dZ);
    conversion.Convert(m_dThreadDepth);
    conversion.Convert(m_dDepthFirstCut);
    // Pitch is a length like the others: 0.05 inch becomes 1.27 mm.
    conversion.Convert(m_dThreadPitch);
    conversion.Convert(m_dTaper);
}

FCmdThreadInitiate::FCmdThreadInitiate() : FCommand(ID_THREAD_INITIATE) {}

FCmdThreadInitiate::~FCmdThreadInitiate() = default;

void FCmdThreadInitiate::ConvertToUnits(FEnum::Units units)
{
    const FUnitConversion conversion(GetUnits(), units);
    conversion.Convert(m_dThreadPitch);
    conversion.Convert(m_dEndProgramZ);
}

FCmdThreadTerminate::FCmdThreadTerminate() : FCommand(ID_THREAD_TERMINATE) {}

FCmdThreadTerminate::~FCmdThreadTerminate() = default;
