#include "tarvex/controller/Controller.h"

#include "ControllerState.h"

#include "tarvex/commands/Command.h"
#include "tarvex/controller/Updater.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MsgUpdates.h"
#include "tarvex/messages/MsgUpdatesCommand.h"

#include <algorithm>

namespace
{
constexpr int AXIS_COUNT = 4;
constexpr double PROGRESS_TIME_MIN = 1e-7;
} // namespace

// ---- Position reports ----

void FController::UpdatePosition(const FPosition& position, const FCommand* command, bool endOfMove,
                                 bool rapid, FMsgUpdatePosition::Trigger trigger)
{
    FMachine::Instance().SetCurrMach(position);
    FOffset distanceToGo;
    {
        FState::Guard report(m_pState->m_mtxReport);
        distanceToGo = m_pState->m_posMoveTarget - position;
    }
    Notify(FMsgUpdatePosition(position, command, endOfMove, rapid, trigger, distanceToGo));
}

void FController::UpdatePosition(const FPosition& position)
{
    SetMachineCoordinates(position);
}

void FController::UpdatePositionUi(const FPosition& position, bool endOfMove, bool rapid,
                                   FMsgUpdatePosition::Trigger trigger)
{
    Notify(FMsgUpdatePosition(position, nullptr, endOfMove, rapid, trigger, FOffset()));
}

// ---- Coordinate systems ----

void FController::SetMachineCoordinates(const FPosition& position)
{
    FMachine::Instance().SetCurrMach(position);
}

// Only the machine coordinates change: program and relative positions stay.
void FController::AdjustMachineCoordinates(const FPosition& position)
{
    FMachine& machine = FMachine::Instance();
    const FPosition program = machine.GetCurrProg();
    const FPosition relative = machine.GetCurrRel();
    SetMachineCoordinates(position);
    SetProgramCoordinates(program);
    SetRelativeCoordinates(relative);
}

void FController::SetToolpathPosition(const FPosition& position)
{
    const FPosition program = FMachine::Instance().MachineToProgram(position);
    FState::Guard report(m_pState->m_mtxReport);
    m_pState->m_posToolpath = program;
}

void FController::SetProgramCoordinates(const FPosition& position)
{
    FMachine::Instance().SetProgramCoordinates(position);
}

void FController::SetRelativeCoordinates(const FPosition& position)
{
    FMachine::Instance().SetRelativeCoordinates(position);
}

void FController::SetProgramFixtureOffset(int fixture)
{
    FMachine::Instance().SetProgramFixtureOffset(fixture);
}

void FController::SetRelativeFixtureOffset(int fixture)
{
    FMachine::Instance().SetRelativeFixtureOffset(fixture);
}

bool FController::IsOnToolpath() const
{
    const FPosition program = FMachine::Instance().GetCurrProg();
    FState::Guard report(m_pState->m_mtxReport);
    return program == m_pState->m_posToolpath;
}

void FController::SetMachineState(const FPosition& machine, const FOffset& offsetMachToProg,
                                  const FOffset& offsetMachToRel, int programFixture, int relativeFixture,
                                  bool machineZeroSet, int tool, int toolOffset,
                                  FSysEnum::OffsetMode offsetMode, const int* axisDirections)
{
    FMachine& state = FMachine::Instance();
    state.SetCurrMach(machine);
    state.SetOffsetMachToProgAndFixtureOffset(offsetMachToProg, programFixture);
    state.SetOffsetMachToRelAndFixtureOffset(offsetMachToRel, relativeFixture);
    state.SetMachineZeroSet(machineZeroSet);
    state.SetCurrentTool(tool);
    state.SetToolOffset(toolOffset, offsetMode);
    if (!axisDirections)
        return;
    for (int axis = 0; axis < AXIS_COUNT; ++axis)
        state.SetAxisDirection(static_cast<FEnum::Axis>(axis),
                               static_cast<FSysEnum::Polarity>(axisDirections[axis]));
}

// ---- Accessors ----

FPosition FController::GetCurrentMachinePosition() const
{
    return FMachine::Instance().GetCurrMach();
}

FPosition FController::GetProgramStartPosition() const
{
    FState::Guard report(m_pState->m_mtxReport);
    return m_pState->m_posProgramStart;
}

FPosition FController::GetProgramLineStartPosition() const
{
    FState::Guard report(m_pState->m_mtxReport);
    return m_pState->m_posProgramLineStart;
}

FPosSparse FController::GetMoveStartPosition()
{
    bool startedOnce;
    {
        FState::Guard queue(m_pState->m_mtxQueue);
        startedOnce = m_pState->m_ctxMain.m_bStartedOnce;
    }
    FState::Guard report(m_pState->m_mtxReport);
    if (!startedOnce)
        m_pState->m_posMoveStart = FMachine::Instance().GetCurrMach();
    return m_pState->m_posMoveStart;
}

FPosition FController::GetFeedholdPosition() const
{
    FState::Guard report(m_pState->m_mtxReport);
    return m_pState->m_posFeedhold;
}

FPosition FController::GetProgramLastPosition() const
{
    FState::Guard report(m_pState->m_mtxReport);
    return m_pState->m_posProgramLast;
}

void FController::GetProgramBounds(FPosition& minProgram, FPosition& maxProgram, FPosition& minMachine,
                                   FPosition& maxMachine) const
{
    FState::Guard report(m_pState->m_mtxReport);
    minProgram = m_pState->m_posBoundsMinProg;
    maxProgram = m_pState->m_posBoundsMaxProg;
    minMachine = m_pState->m_posBoundsMinMach;
    maxMachine = m_pState->m_posBoundsMaxMach;
}

double FController::GetToolRadiusMax() const
{
    FState::Guard report(m_pState->m_mtxReport);
    return m_pState->m_dToolRadiusMax;
}

void FController::SetCurrentTool(int tool)
{
    FMachine::Instance().SetCurrentTool(tool);
}

int FController::GetCurrentTool() const
{
    return FMachine::Instance().GetCurrentTool();
}

void FController::SetToolOffset(int offsetTool, FSysEnum::OffsetMode mode)
{
    FMachine::Instance().SetToolOffset(offsetTool, mode);
}

int FController::GetToolOffset(FSysEnum::OffsetMode& mode) const
{
    return FMachine::Instance().GetToolOffset(mode);
}

FOffset FController::GetEffectiveToolOffset() const
{
    return FMachine::Instance().GetEffectiveToolOffset();
}

int FController::GetScanToLine() const
{
    FState::Guard queue(m_pState->m_mtxQueue);
    return m_pState->m_iScanToLine;
}

int FController::GetCurrentProgramLineNumber() const
{
    FState::Guard queue(m_pState->m_mtxQueue);
    return m_pState->m_ctxMain.m_iCurrentLine;
}

void FController::SetMoveTarget(const FPosition& target)
{
    FState::Guard report(m_pState->m_mtxReport);
    m_pState->m_posMoveTarget = target;
}

void FController::SetMoveStartPosition(const FPosSparse& position)
{
    FState::Guard report(m_pState->m_mtxReport);
    m_pState->m_posMoveStart = position;
}

void FController::SetFeedholdPosition(const FPosition& position)
{
    FState::Guard report(m_pState->m_mtxReport);
    m_pState->m_posFeedhold = position;
}

void FController::SetDistanceToGo(double distance)
{
    FState::Guard report(m_pState->m_mtxReport);
    m_pState->m_dDistanceToGo = distance;
}

void FController::SetRampdownDistanceMax(double distance)
{
    FState::Guard report(m_pState->m_mtxReport);
    m_pState->m_dRampdownDistanceMax = distance;
}

double FController::GetRampdownDistanceMax() const
{
    FState::Guard report(m_pState->m_mtxReport);
    return m_pState->m_dRampdownDistanceMax;
}

double FController::GetDistanceToGo() const
{
    FState::Guard report(m_pState->m_mtxReport);
    return m_pState->m_dDistanceToGo;
}

// ---- Viewport updater ----

void FController::CommandProcessing(const FCommand* command)
{
    if (m_pState->m_pUpdater)
        m_pState->m_pUpdater->SetCommandProcessing(command);
}

void FController::CommandProcessed()
{
    if (m_pState->m_pUpdater)
        m_pState->m_pUpdater->CommandProcessed();
}

// ---- Progress ----

double FController::GetFeedrateOverride() const
{
    FState::Guard override(m_pState->m_ctxMain.m_mtxOverride);
    return m_pState->m_ctxMain.m_dFeedrateOverride;
}

double FController::GetFeedrateOverridePending() const
{
    FState::Guard override(m_pState->m_ctxMain.m_mtxOverride);
    return m_pState->m_ctxMain.m_dFeedrateOverridePending;
}

void FController::RestoreFeedrateOverride()
{
    FState::Guard override(m_pState->m_ctxMain.m_mtxOverride);
    m_pState->m_ctxMain.m_dFeedrateOverridePending = m_pState->m_ctxMain.m_dFeedrateOverride;
}

// The completed time at 100 % and at the override in force; the feed part
// never shrinks below its minimum.
void FController::UpdateProgress(const FCommand& command)
{
    const FRunningTime estimate = EstimateRunningTime(command);
    const double override = GetFeedrateOverride();
    FRunningTime actual = estimate;
    actual.SetFeedrateTime(std::max(estimate.GetFeedrateTime() / override, estimate.GetFeedrateTimeMin()));
    {
        FState::Guard report(m_pState->m_mtxReport);
        m_pState->m_rtCompleted100 += estimate;
        m_pState->m_rtTotal += actual;
    }
    if (estimate.GetTotalTime() > PROGRESS_TIME_MIN)
        SendProgressUpdate(false);
}

void FController::SendProgressUpdate(bool force)
{
    FState& state = *m_pState;
    FRunningTime total, fileRun;
    {
        FState::Guard report(state.m_mtxReport);
        const double now = ControllerNowSec();
        if (!force && now - state.m_dLastProgressSec <= PROGRESS_TIME_INTERVAL)
            return;
        total = state.m_rtTotal;
        fileRun = state.m_rtFileRun;
        state.m_rtTotalLastSent = total;
        state.m_dLastProgressSec = now;
    }
    Notify(FMsgUpdateProgress(total, fileRun));
}
