#pragma once

#include "tarvex/common/Enums.h"
#include "tarvex/common/Offset.h"
#include "tarvex/common/PosSparse.h"
#include "tarvex/common/Position.h"
#include "tarvex/program/PosNode.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

// The direction of travel of one axis.
class FAxis
{
public:
    FAxis() = default;
    virtual ~FAxis();

    FSysEnum::Polarity GetDirection() const { return m_eDirection; }
    void SetDirection(FSysEnum::Polarity direction) { m_eDirection = direction; }

private:
    FSysEnum::Polarity m_eDirection = FSysEnum::PolarityPositive;
};

// Where the machine is and how its coordinate systems relate:
//   program  = machine - machine-to-program offset  - effective tool offset
//   relative = machine - machine-to-relative offset - effective tool offset
// where the effective tool offset is the length offset of the offset tool
// times the offset mode. The machine position is kept on each axis's
// cutting-resolution grid.
//
// One singleton (Instance) with three snapshots of its own, so a whole state
// can be saved and restored, reverted, and reset to what it was when the
// program was loaded.
//
// Threads: the controller's thread writes the position while the UI manager,
// the generator and the host read it from theirs.
//  - The position and both offsets with their fixture numbers are guarded
//    by the object's lock (re-entrant).
//  - The machine-zero flag, the tools, the feedrate, the axis directions and
//    the rotary-centre value (which every feed move reads) are written only by the pipeline thread that owns
//    the current phase of work and read without the lock by any thread, so they are atomics. The offset tool
//    and its mode change together and are one atomic value, so no reader sees a new tool with the old mode.
//  - The fixture numbers are stored under the lock together with their
//    offsets and read without it.
//  - Copying a state to or from a snapshot holds both objects' locks.
// The lock is a leaf apart from the snapshot locks: nothing else is locked
// while it is held except the engine services' creation lock and the tracking
// log's own lock. Destroy must not race any other use.
class FMachine
{
public:
    // Creates the singleton and its snapshots on first use, from any thread.
    static FMachine& Instance();
    // Deletes the singleton and its snapshots; the next Instance() starts over.
    static void Destroy();
    // The singleton's snapshot taken by SetInitialState.
    static FMachine& GetInitialState();

    FMachine(const FMachine&) = delete;
    FMachine& operator=(const FMachine&) = delete;
    virtual ~FMachine();

    FPosition GetCurrMach() const;
    FPosition GetCurrProg() const;
    FPosition GetCurrRel() const;
    // The values snap to the cutting-resolution grid of the position.
    void SetCurrMach(const FPosition& machine);

    FOffset GetOffsetMachToProg() const;
    FOffset GetOffsetMachToRel() const;
    void SetOffsetMachToProgAndFixtureOffset(const FOffset& offset, int fixture);
    void SetOffsetMachToRelAndFixtureOffset(const FOffset& offset, int fixture);

    // Makes the current machine position read as `program` (snapped to each
    // axis's cutting resolution) in program coordinates; no fixture applies
    // afterwards.
    void SetProgramCoordinates(const FPosition& program);
    // The same for relative coordinates.
    void SetRelativeCoordinates(const FPosition& relative);

    // Stores the fixture number and, unless it is the no-fixture number, takes
    // that fixture's offset (on the axis grid) as the program offset.
    void SetProgramFixtureOffset(int fixture);
    // The same for the relative offset.
    void SetRelativeFixtureOffset(int fixture);
    int GetProgramFixtureOffset() const;
    int GetRelativeFixtureOffset() const;

    // Conversions with the offsets and the tool offset in force. The sparse
    // forms convert the axes present only; the single-value forms take an axis
    // index 0 .. 3 (anything else is a failed internal check).
    FPosition MachineToProgram(const FPosition& machine) const;
    FPosSparse MachineToProgram(const FPosSparse& machine) const;
    double MachineToProgram(double machine, int axis) const;
    FPosition ProgramToMachine(const FPosition& program) const;
    FPosSparse ProgramToMachine(const FPosSparse& program) const;
    double ProgramToMachine(double program, int axis) const;
    FPosition MachineToRelative(const FPosition& machine) const;
    FPosSparse MachineToRelative(const FPosSparse& machine) const;
    double MachineToRelative(double machine, int axis) const;
    FPosition RelativeToMachine(const FPosition& relative) const;
    FPosSparse RelativeToMachine(const FPosSparse& relative) const;
    double RelativeToMachine(double relative, int axis) const;

    // value - offset - toolOffset.
    static double FromMachine(double value, double offset, double toolOffset);
    static FPosition FromMachine(const FPosition& value, const FOffset& offset, const FOffset& toolOffset);
    static FPosSparse FromMachine(const FPosSparse& value, const FOffset& offset, const FOffset& toolOffset);
    // value + offset + toolOffset.
    static double ToMachine(double value, double offset, double toolOffset);
    static FPosition ToMachine(const FPosition& value, const FOffset& offset, const FOffset& toolOffset);
    static FPosSparse ToMachine(const FPosSparse& value, const FOffset& offset, const FOffset& toolOffset);

    void SetCurrentTool(int tool);
    int GetCurrentTool() const;
    // The tool whose length offset is in force (0 for none) and the
    // multiplier applied to it.
    void SetToolOffset(int offsetTool, FSysEnum::OffsetMode mode);
    // Returns the offset tool; `mode` receives its mode.
    int GetToolOffset(FSysEnum::OffsetMode& mode) const;
    int GetOffsetTool() const;
    FSysEnum::OffsetMode GetOffsetMode() const;
    FOffset GetEffectiveToolOffset() const;
    // Zero for a tool of 0 or less, else the tool's offset times the mode.
    static FOffset GetEffectiveToolOffset(int tool, FSysEnum::OffsetMode mode);

    void SetCurrentFeedrate(double feedrate);
    double GetCurrentFeedrate() const;

    // An axis outside X .. A is a failed internal check.
    void SetAxisDirection(FEnum::Axis axis, FSysEnum::Polarity direction);
    FSysEnum::Polarity GetAxisDirection(FEnum::Axis axis) const;

    void SetRotaryCtrToProgZeroZ(double distance);
    double GetRotaryCtrToProgZeroZ() const;

    void SetMachineZeroSet(bool set);
    bool MachineZeroSet() const;

    // Gives the machine position each axis's configured cutting resolution,
    // which moves it onto the new grid at once.
    void SetCuttingResolution();

    // SaveState copies the state into the saved snapshot. RestoreState keeps
    // the state in the revert snapshot, then takes the saved one; RevertState
    // takes the revert snapshot back. SetInitialState copies the state into
    // the initial snapshot, ResetToInitial copies it back. A snapshot has no
    // snapshots of its own: calling these on one is a failed internal check.
    void SaveState();
    void RestoreState();
    void RevertState();
    void SetInitialState();
    void ResetToInitial();

private:
    // The offset tool and its mode, read and written as one value; aligned to
    // its size so every compiler makes the atomic lock-free (clang otherwise
    // calls out to libatomic, which nothing links).
    struct alignas(8) FToolOffsetInForce
    {
        int iTool;
        FSysEnum::OffsetMode eMode;
    };

    // A coordinate offset and the effective tool offset, read together under the lock.
    struct FOffsetsInForce
    {
        FOffset offCoordinates;
        FOffset offTool;
    };

    // A singleton owns its snapshots; a snapshot owns none.
    explicit FMachine(bool withSnapshots);

    // Copies every part of the state but the rotary-centre value. The values of
    // the machine position land on this object's own grid.
    void CopyStateFrom(const FMachine& source);
    // `coordinates` is one of the two offset members.
    FOffsetsInForce OffsetsInForce(const FOffset& coordinates) const;
    enum Direction
    {
        OutOfMachine,
        IntoMachine,
    };
    // A position (or one axis's value) from machine coordinates into those of
    // `coordinates` or back, with the tool offset in force; every conversion
    // of the machine state goes through these.
    template <class T> T Convert(const T& value, const FOffset& coordinates, Direction direction) const;
    double Convert(double value, int axis, const FOffset& coordinates, Direction direction) const;
    static FMachine& SnapshotOf(const std::unique_ptr<FMachine>& snapshot);
    // Each axis's configured cutting resolution.
    static std::array<double, 4> CuttingResolutions();

    static std::atomic<FMachine*> m_pMachine;

    std::atomic<bool> m_bMachineZeroSet{false};

    mutable std::recursive_mutex m_mtxMachine;
    // Guarded by m_mtxMachine.
    FPosNode m_posCurrMach;
    FOffset m_offMachToProg;
    FOffset m_offMachToRel;

    // Lock-free, see the class comment.
    std::atomic<double> m_dRotaryCtrToProgZeroZ{0.0};
    std::atomic<int> m_iCurrentTool{0};
    std::atomic<double> m_dCurrentFeedrate{0.0};
    std::atomic<FToolOffsetInForce> m_toolOffset;
    std::array<std::atomic<FSysEnum::Polarity>, 4> m_aeAxisDirection;
    // Stored under m_mtxMachine with their offsets, read without it.
    std::atomic<int> m_iProgramFixtureOffset;
    std::atomic<int> m_iRelativeFixtureOffset;

    std::unique_ptr<FMachine> m_pSavedState;
    std::unique_ptr<FMachine> m_pRevertState;
    std::unique_ptr<FMachine> m_pInitialState;
};
