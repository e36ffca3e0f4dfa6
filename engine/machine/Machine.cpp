/*
 * Holds the machine's position, its offsets to program and relative coordinates, and the tool,
 * feedrate and axis values in force, in one shared instance made on first use. Conversions out of
 * machine coordinates subtract the coordinate offset and the effective tool offset, and
 * conversions into them add both. A recursive mutex guards the position and the two offsets, so
 * locked methods can call each other; the single values are atomics that are read without it.
 * Snapshots are further objects of the same class, and saving, restoring and resetting all go
 * through CopyStateFrom.
 */
#include "tarvex/machine/Machine.h"

#include "tarvex/common/InternalCheck.h"
#include "tarvex/services/Sys.h"

namespace
{
// Serialises creation and Destroy; the singleton pointer itself is published
// with release order so that a thread that sees it also sees the snapshots.
std::mutex s_mtxTheMachine;
} // namespace

// Null until Instance is first called, and again after Destroy.
std::atomic<FMachine*> FMachine::m_pMachine{nullptr};

FAxis::~FAxis() = default;

// Only the shared instance is made with snapshots. The snapshots themselves are made without, or
// each would build three more and construction would never end.
FMachine::FMachine(bool withSnapshots)
    : m_toolOffset(FToolOffsetInForce{0, FSysEnum::OffsetAdd}),
      m_iProgramFixtureOffset(FSys::INT_NO_FIXTURE_OFFSET),
      m_iRelativeFixtureOffset(FSys::INT_NO_FIXTURE_OFFSET)
{
    for (std::atomic<FSysEnum::Polarity>& direction : m_aeAxisDirection)
        direction.store(FSysEnum::PolarityPositive);
    if (withSnapshots)
    {
        m_pSavedState.reset(new FMachine(false));
        m_pRevertState.reset(new FMachine(false));
        m_pInitialState.reset(new FMachine(false));
    }
}

FMachine::~FMachine() = default;

// Once the instance exists, callers get it without locking. Threads that find none queue at the
// mutex, and the first one through creates it.
FMachine& FMachine::Instance()
{
    FMachine* machine = m_pMachine.load(std::memory_order_acquire);
    if (machine != nullptr)
        return *machine;
    const std::lock_guard<std::mutex> lock(s_mtxTheMachine);
    // Looked at again because another thread may have created the instance while this one waited.
    // The mutex already orders the two, so a relaxed load is enough.
    machine = m_pMachine.load(std::memory_order_relaxed);
    if (machine == nullptr)
    {
        machine = new FMachine(true);
        m_pMachine.store(machine, std::memory_order_release);
    }
    return *machine;
}

// The next call of Instance builds a fresh machine with default state. References obtained earlier
// must not be used after this. Without an instance the delete gets null and does nothing.
void FMachine::Destroy()
{
    const std::lock_guard<std::mutex> lock(s_mtxTheMachine);
    delete m_pMachine.exchange(nullptr, std::memory_order_acq_rel);
}

// Gives the snapshot itself, not a copy, so the next SetInitialState changes what the caller sees.
FMachine& FMachine::GetInitialState()
{
    return SnapshotOf(Instance().m_pInitialState);
}

// Position

FPosition FMachine::GetCurrMach() const
{
    const std::lock_guard<std::recursive_mutex> lock(m_mtxMachine);
    return m_posCurrMach;
}

FPosition FMachine::GetCurrProg() const
{
    // Held across the whole conversion, so that position and offset belong to the same moment. The
    // conversion locks again, which the recursive mutex allows. The cast selects the FPosition
    // overload.
    const std::lock_guard<std::recursive_mutex> lock(m_mtxMachine);
    return MachineToProgram(static_cast<const FPosition&>(m_posCurrMach));
}

FPosition FMachine::GetCurrRel() const
{
    const std::lock_guard<std::recursive_mutex> lock(m_mtxMachine);
    return MachineToRelative(static_cast<const FPosition&>(m_posCurrMach));
}

void FMachine::SetCurrMach(const FPosition& machine)
{
    const std::lock_guard<std::recursive_mutex> lock(m_mtxMachine);
    m_posCurrMach = machine;
}

// Offsets

FOffset FMachine::GetOffsetMachToProg() const
{
    const std::lock_guard<std::recursive_mutex> lock(m_mtxMachine);
    return m_offMachToProg;
}

FOffset FMachine::GetOffsetMachToRel() const
{
    const std::lock_guard<std::recursive_mutex> lock(m_mtxMachine);
    return m_offMachToRel;
}

// Changes an offset and the fixture number it came from as a pair under one lock, so that two
// writers can't leave the number of one beside the offset of the other.
void FMachine::SetOffsetMachToProgAndFixtureOffset(const FOffset& offset, int fixture)
{
    const std::lock_guard<std::recursive_mutex> lock(m_mtxMachine);
    m_offMachToProg = offset;
    m_iProgramFixtureOffset.store(fixture);
}

void FMachine::SetOffsetMachToRelAndFixtureOffset(const FOffset& offset, int fixture)
{
    const std::lock_guard<std::recursive_mutex> lock(m_mtxMachine);
    m_offMachToRel = offset;
    m_iRelativeFixtureOffset.store(fixture);
}

// Makes the current machine position read as the given program position by working out a new
// offset; the machine position itself stays as it is.
void FMachine::SetProgramCoordinates(const FPosition& program)
{
    // The wanted position goes through a node with the cutting resolutions first, and the offset
    // is derived from that node.
    const FPosNode snapped(program, CuttingResolutions());
    const std::lock_guard<std::recursive_mutex> lock(m_mtxMachine);
    // The inverse of FromMachine: machine 10, wanted 2 and tool offset 3 give 10 - 2 - 3 = 5, and
    // reading back gives 10 - 5 - 3 = 2. The offset no longer comes from a fixture, so the number
    // is cleared.
    SetOffsetMachToProgAndFixtureOffset((m_posCurrMach - snapped) - GetEffectiveToolOffset(),
                                        FSys::INT_NO_FIXTURE_OFFSET);
}

// Works as SetProgramCoordinates does, but on the relative offset; program coordinates don't
// change.
void FMachine::SetRelativeCoordinates(const FPosition& relative)
{
    const FPosNode snapped(relative, CuttingResolutions());
    const std::lock_guard<std::recursive_mutex> lock(m_mtxMachine);
    SetOffsetMachToRelAndFixtureOffset((m_posCurrMach - snapped) - GetEffectiveToolOffset(),
                                       FSys::INT_NO_FIXTURE_OFFSET);
}

void FMachine::SetProgramFixtureOffset(int fixture)
{
    const std::lock_guard<std::recursive_mutex> lock(m_mtxMachine);
    // Clearing the fixture drops only the number. The offset it brought stays in force, so program
    // coordinates don't jump.
    if (fixture == FSys::INT_NO_FIXTURE_OFFSET)
        m_iProgramFixtureOffset.store(fixture);
    else
        SetOffsetMachToProgAndFixtureOffset(FSys::CfgFixture(fixture).GetOffsetNode(), fixture);
}

// Same rule as for the program fixture: no fixture clears the number alone, while a real one also
// replaces the relative offset with its configured node.
void FMachine::SetRelativeFixtureOffset(int fixture)
{
    const std::lock_guard<std::recursive_mutex> lock(m_mtxMachine);
    if (fixture == FSys::INT_NO_FIXTURE_OFFSET)
        m_iRelativeFixtureOffset.store(fixture);
    else
        SetOffsetMachToRelAndFixtureOffset(FSys::CfgFixture(fixture).GetOffsetNode(), fixture);
}

int FMachine::GetProgramFixtureOffset() const
{
    // Read without the mutex, so a separate call for the offset may see a different moment.
    return m_iProgramFixtureOffset.load();
}

int FMachine::GetRelativeFixtureOffset() const
{
    return m_iRelativeFixtureOffset.load();
}

// Conversions

FMachine::FOffsetsInForce FMachine::OffsetsInForce(const FOffset& coordinates) const
{
    // Callers may pass an offset member by reference without holding the mutex, so it is taken
    // here, where that offset is paired with the tool offset.
    const std::lock_guard<std::recursive_mutex> lock(m_mtxMachine);
    return FOffsetsInForce{coordinates, GetEffectiveToolOffset()};
}

// Shared by the FPosition and FPosSparse conversions; the coordinate offset passed in decides
// between program and relative, the direction between adding and subtracting.
template <class T> T FMachine::Convert(const T& value, const FOffset& coordinates, Direction direction) const
{
    const FOffsetsInForce offsets = OffsetsInForce(coordinates);
    return direction == IntoMachine ? ToMachine(value, offsets.offCoordinates, offsets.offTool)
                                    : FromMachine(value, offsets.offCoordinates, offsets.offTool);
}

double FMachine::Convert(double value, int axis, const FOffset& coordinates, Direction direction) const
{
    // The index must be checked before it picks a value out of either offset.
    CheckAxisIndex(axis);
    const FOffsetsInForce offsets = OffsetsInForce(coordinates);
    const double offset = offsets.offCoordinates.GetValue(axis);
    const double toolOffset = offsets.offTool.GetValue(axis);
    return direction == IntoMachine ? ToMachine(value, offset, toolOffset)
                                    : FromMachine(value, offset, toolOffset);
}

// With a coordinate offset of 5 and a tool offset of 3, machine 10 becomes program 2.
FPosition FMachine::MachineToProgram(const FPosition& machine) const
{
    return Convert(machine, m_offMachToProg, OutOfMachine);
}

FPosSparse FMachine::MachineToProgram(const FPosSparse& machine) const
{
    return Convert(machine, m_offMachToProg, OutOfMachine);
}

double FMachine::MachineToProgram(double machine, int axis) const
{
    return Convert(machine, axis, m_offMachToProg, OutOfMachine);
}

// Undoes MachineToProgram under the same offsets: 2 + 5 + 3 gives machine 10 again.
FPosition FMachine::ProgramToMachine(const FPosition& program) const
{
    return Convert(program, m_offMachToProg, IntoMachine);
}

FPosSparse FMachine::ProgramToMachine(const FPosSparse& program) const
{
    return Convert(program, m_offMachToProg, IntoMachine);
}

double FMachine::ProgramToMachine(double program, int axis) const
{
    return Convert(program, axis, m_offMachToProg, IntoMachine);
}

FPosition FMachine::MachineToRelative(const FPosition& machine) const
{
    return Convert(machine, m_offMachToRel, OutOfMachine);
}

FPosSparse FMachine::MachineToRelative(const FPosSparse& machine) const
{
    return Convert(machine, m_offMachToRel, OutOfMachine);
}

double FMachine::MachineToRelative(double machine, int axis) const
{
    return Convert(machine, axis, m_offMachToRel, OutOfMachine);
}

FPosition FMachine::RelativeToMachine(const FPosition& relative) const
{
    return Convert(relative, m_offMachToRel, IntoMachine);
}

FPosSparse FMachine::RelativeToMachine(const FPosSparse& relative) const
{
    return Convert(relative, m_offMachToRel, IntoMachine);
}

double FMachine::RelativeToMachine(double relative, int axis) const
{
    return Convert(relative, axis, m_offMachToRel, IntoMachine);
}

// Must stay the exact inverse of ToMachine in every overload, or a position converted there and
// back would drift by the difference.
double FMachine::FromMachine(double value, double offset, double toolOffset)
{
    return value - offset - toolOffset;
}

FPosition FMachine::FromMachine(const FPosition& value, const FOffset& offset, const FOffset& toolOffset)
{
    return value - offset - toolOffset;
}

FPosSparse FMachine::FromMachine(const FPosSparse& value, const FOffset& offset, const FOffset& toolOffset)
{
    return value - offset - toolOffset;
}

double FMachine::ToMachine(double value, double offset, double toolOffset)
{
    return value + offset + toolOffset;
}

FPosition FMachine::ToMachine(const FPosition& value, const FOffset& offset, const FOffset& toolOffset)
{
    return value + offset + toolOffset;
}

FPosSparse FMachine::ToMachine(const FPosSparse& value, const FOffset& offset, const FOffset& toolOffset)
{
    return value + offset + toolOffset;
}

// Tool

void FMachine::SetCurrentTool(int tool)
{
    m_iCurrentTool.store(tool);
}

int FMachine::GetCurrentTool() const
{
    return m_iCurrentTool.load();
}

// Tool and mode are stored as one value, so a reader never gets the new tool with the old mode.
void FMachine::SetToolOffset(int offsetTool, FSysEnum::OffsetMode mode)
{
    m_toolOffset.store(FToolOffsetInForce{offsetTool, mode});
}

int FMachine::GetToolOffset(FSysEnum::OffsetMode& mode) const
{
    // A single load supplies both results, so they match. Calling GetOffsetTool and GetOffsetMode
    // one after the other could straddle a change.
    const FToolOffsetInForce inForce = m_toolOffset.load();
    mode = inForce.eMode;
    return inForce.iTool;
}

int FMachine::GetOffsetTool() const
{
    return m_toolOffset.load().iTool;
}

FSysEnum::OffsetMode FMachine::GetOffsetMode() const
{
    return m_toolOffset.load().eMode;
}

// Looked up anew on each call, from one load of tool and mode, rather than kept with the machine.
FOffset FMachine::GetEffectiveToolOffset() const
{
    const FToolOffsetInForce inForce = m_toolOffset.load();
    return GetEffectiveToolOffset(inForce.iTool, inForce.eMode);
}

FOffset FMachine::GetEffectiveToolOffset(int tool, FSysEnum::OffsetMode mode)
{
    // Tool numbers of zero or less mean no tool offset, and the conversions then apply the
    // coordinate offset alone.
    if (tool <= 0)
        return FOffset();
    // The numeric value of the mode is the factor, so the enumerator values decide the sign and
    // size of the result and can't be renumbered freely.
    return FSys::GetToolOffset(tool) * static_cast<double>(mode);
}

// Feedrate, directions, rotary centre, machine zero

void FMachine::SetCurrentFeedrate(double feedrate)
{
    m_dCurrentFeedrate.store(feedrate);
}

double FMachine::GetCurrentFeedrate() const
{
    return m_dCurrentFeedrate.load();
}

void FMachine::SetAxisDirection(FEnum::Axis axis, FSysEnum::Polarity direction)
{
    // Guards the array access below against an index outside the axes.
    CheckAxisIndex(axis);
    m_aeAxisDirection[axis].store(direction);
}

FSysEnum::Polarity FMachine::GetAxisDirection(FEnum::Axis axis) const
{
    CheckAxisIndex(axis);
    return m_aeAxisDirection[axis].load();
}

// This distance is not among the values CopyStateFrom copies, so restoring or resetting the
// machine leaves it as it stands.
void FMachine::SetRotaryCtrToProgZeroZ(double distance)
{
    m_dRotaryCtrToProgZeroZ.store(distance);
}

double FMachine::GetRotaryCtrToProgZeroZ() const
{
    return m_dRotaryCtrToProgZeroZ.load();
}

void FMachine::SetMachineZeroSet(bool set)
{
    m_bMachineZeroSet.store(set);
}

bool FMachine::MachineZeroSet() const
{
    return m_bMachineZeroSet.load();
}

void FMachine::SetCuttingResolution()
{
    // Collected before locking, so the mutex is held only while the position is changed.
    const std::array<double, 4> resolutions = CuttingResolutions();
    const std::lock_guard<std::recursive_mutex> lock(m_mtxMachine);
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        m_posCurrMach.SetCuttingRes(axis, resolutions[axis]);
}

std::array<double, 4> FMachine::CuttingResolutions()
{
    // Starts as zeros, and the loop fills one entry per axis; the array has room for four, so the
    // axis count must not exceed that.
    std::array<double, 4> resolutions{};
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        resolutions[axis] = FSys::CfgAxis(axis).m_dCuttingRes;
    return resolutions;
}

// Snapshots

void FMachine::SaveState()
{
    const std::lock_guard<std::recursive_mutex> lock(m_mtxMachine);
    // There is one saved state and no stack: a second save replaces the first.
    SnapshotOf(m_pSavedState).CopyStateFrom(*this);
}

void FMachine::RestoreState()
{
    const std::lock_guard<std::recursive_mutex> lock(m_mtxMachine);
    FMachine& saved = SnapshotOf(m_pSavedState);
    // The present state has to be kept before it is overwritten. With A saved and B current, B
    // goes to the revert snapshot and A becomes current; RevertState then brings B back. A second
    // restore in a row would put A there and lose B.
    SnapshotOf(m_pRevertState).CopyStateFrom(*this);
    CopyStateFrom(saved);
}

// Leaves the revert snapshot unchanged, so repeating it gives the same state. Before the first
// RestoreState that snapshot still holds the constructor's defaults.
void FMachine::RevertState()
{
    const std::lock_guard<std::recursive_mutex> lock(m_mtxMachine);
    CopyStateFrom(SnapshotOf(m_pRevertState));
}

// The initial snapshot is written by the generator's thread when a program is
// loaded and read by the controller's preview pass, while the controller's
// thread moves the position: the copies hold both locks like the others.
void FMachine::SetInitialState()
{
    SnapshotOf(m_pInitialState).CopyStateFrom(*this);
}

// Leaves the saved and revert snapshots alone, so the state replaced here can't be brought back
// with RevertState.
void FMachine::ResetToInitial()
{
    CopyStateFrom(SnapshotOf(m_pInitialState));
}

// The pointers are null in objects that are snapshots themselves, so saving or restoring on one,
// such as the result of GetInitialState, ends in the failed check.
FMachine& FMachine::SnapshotOf(const std::unique_ptr<FMachine>& snapshot)
{
    if (!snapshot)
        FailInternalCheck();
    return *snapshot;
}

// Copies the values but not the source's own snapshots, so saving never nests one set of snapshots
// in another.
void FMachine::CopyStateFrom(const FMachine& source)
{
    // Both locks at once, in whatever order avoids a deadlock; either may be
    // held by this thread already.
    const std::scoped_lock lock(m_mtxMachine, source.m_mtxMachine);
    m_posCurrMach = static_cast<const FPosition&>(source.m_posCurrMach);
    m_offMachToProg = source.m_offMachToProg;
    m_offMachToRel = source.m_offMachToRel;
    // Atomics can't be assigned from each other, so each is loaded and stored separately. Their
    // setters don't take the mutex, so only the position and offsets above are sure to come from
    // one moment.
    m_iCurrentTool.store(source.m_iCurrentTool.load());
    m_dCurrentFeedrate.store(source.m_dCurrentFeedrate.load());
    m_toolOffset.store(source.m_toolOffset.load());
    m_bMachineZeroSet.store(source.m_bMachineZeroSet.load());
    m_iProgramFixtureOffset.store(source.m_iProgramFixtureOffset.load());
    m_iRelativeFixtureOffset.store(source.m_iRelativeFixtureOffset.load());
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        m_aeAxisDirection[axis].store(source.m_aeAxisDirection[axis].load());
}
