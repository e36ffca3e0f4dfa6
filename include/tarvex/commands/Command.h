#pragma once

#include "tarvex/common/BlockPool.h"
#include "tarvex/common/Enums.h"

class FCommandSet;

// One action of a part program, a manual input line or an engine-built
// sequence, as it travels down the pipeline. A command is a plain copyable
// value; Clone gives a heap copy of the most derived class.
//
// Commands are not thread-aware: a command belongs to one thread at a time,
// together with the command set that carries it.
class FCommand
{
public:
    // Command identifiers. The engine's message text table holds the
    // description of each one under the same number.
    enum CommandID : unsigned int
    {
        ID_COMMAND = 100, // no class
        ID_ANALOG = 101,
        ID_ARC = 102,
        ID_DWELL = 103,
        ID_ENCODER = 104,
        ID_FEEDRATE = 105,
        ID_FIXTURE_OFFSET = 106,
        ID_SEEK_HOME = 107,
        ID_INPUT_WAIT = 108,
        ID_LINE = 109,
        ID_LOCAL_COORD = 110,
        ID_OUTPUT_LINE = 111,
        ID_PAUSE = 112,
        ID_PLANE_SELECT = 113,
        ID_POSITION_MODE = 114,
        ID_RESET_PROGRAM = 115,
        ID_RETURN_POSITION = 116, // both FCmdReturnLevel and FCmdReturnPosition
        ID_SET_ZERO = 117,
        ID_TOOL_CHANGE = 118,
        ID_TOOL_COMPENSATION = 119, // no class
        ID_TOOL_OFFSET = 120,
        ID_UNITS = 121,
        ID_MOVE_MODE = 122,
        ID_SAFE_MOVE = 123,
        ID_END_OF_COMMAND = 124, // a bare FCommand: the controller's end marker
        ID_PROGRAM_COMPLETE = 125,
        ID_RETURN = 126,
        ID_DRILL = 127,
        ID_TOOL_RADIUS_OFFSET = 128,
        ID_CANCEL_TOOL_RADIUS = 129, // no class
        ID_THREAD = 130,
        ID_THREAD_INITIATE = 131,
        ID_THREAD_TERMINATE = 132,
        ID_SPINDLE_SPEED = 133,
        ID_MODE_SETTINGS = 134,
        ID_MOVE_TO_MACHINE = 135, // no class
        ID_FORCE_RAMPDOWN = 136,
        ID_ENABLE_FEEDRATE_OVERRIDE = 137,
        ID_END_TOOL_CHANGE = 138,     // FCmdProgramComplete
        ID_END_SENSE_TOOL = 139,      // FCmdProgramComplete
        ID_END_SENSE_ALL_TOOLS = 140, // FCmdProgramComplete
        ID_SENSE = 141,
        ID_PLACE_HOLDER = 142,
        ID_TOOL_LENGTH_SENSING = 143,
        ID_END_POST_SCAN = 144,  // FCmdProgramComplete
        ID_END_POINT_MOVE = 145, // FCmdProgramComplete
        ID_START_OF_SEQUENCE = 146,
        ID_SLEEP = 147,
        ID_CHANGE_CONFIG = 148,
        ID_INPUT_SEEK = 149,
        ID_SCALE = 150,
    };

    // The units a command's lengths are written in.
    enum CommandUnits : int
    {
        UnitsNotSet = -1,
        UnitsInches = 0,
        UnitsMillimetres = 1,
    };

    // The enumerator's name ("ID_LINE" for 109); null for a number that is no
    // command identifier, so a caller can fall back to the number.
    static const char* IdName(unsigned int id);

    explicit FCommand(unsigned int id);
    FCommand(const FCommand& other);
    FCommand& operator=(const FCommand& other);

    virtual ~FCommand();
    // Every program line makes commands and the next stage's thread deletes
    // them, so they come from the block pool, one size class per command
    // class.
    static void* operator new(std::size_t bytes) { return FBlockPool::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { FBlockPool::Free(block, bytes); }
    // A new heap copy of the most derived class; the caller owns it.
    virtual FCommand* Clone() const;
    // Converts the lengths and feedrates from the units the command carries to
    // `units`. This base version has none and only records `units`, as
    // SetUnits does; the overrides convert and leave the units as they were.
    virtual void ConvertToUnits(FEnum::Units units);

    CommandUnits GetUnits() const { return m_iUnits; }
    // Inches for FEnum::UnitsInches, millimetres for any other value.
    void SetUnits(FEnum::Units units);

    // Whether the scaling of a scale command applies to this command.
    bool GetScale() const { return m_bScale; }
    void SetScale(bool scale) { m_bScale = scale; }

    bool GetApplyLocalOffset() const { return m_bApplyLocalOffset; }
    void SetApplyLocalOffset(bool apply) { m_bApplyLocalOffset = apply; }

    bool RequiresMachineCoordinates() const { return m_bRequiresMachineCoordinates; }
    void RequiresMachineCoordinates(bool required) { m_bRequiresMachineCoordinates = required; }

    // The program line that produced the command.
    int GetLineNumber() const { return m_iLineNumber; }
    void SetLineNumber(int line) { m_iLineNumber = line; }

    // The line inside an M-code macro, -1 when the command is not from a macro.
    int GetMacroLineNumber() const { return m_iMacroLineNumber; }
    void SetMacroLineNumber(int line) { m_iMacroLineNumber = line; }

    unsigned int GetID() const { return m_uID; }

    // The set that carries the command, not owned; only meaningful while that
    // set is alive.
    FCommandSet* GetCommandSet() const { return m_pCommandSet; }
    void SetCommandSet(FCommandSet* set) { m_pCommandSet = set; }

    FSysEnum::MotionType GetMotionType() const { return m_iMotionType; }
    void SetMotionType(FSysEnum::MotionType type) { m_iMotionType = type; }

    // Stamped by the engine when the command is queued.
    unsigned long GetUniqueID() const { return m_uUniqueID; }
    void SetUniqueID(unsigned long id) { m_uUniqueID = id; }

private:
    CommandUnits m_iUnits = UnitsNotSet;
    bool m_bScale = true;
    bool m_bApplyLocalOffset = true;
    bool m_bRequiresMachineCoordinates = false;
    int m_iLineNumber = 0;
    int m_iMacroLineNumber = -1;
    unsigned int m_uID;
    FCommandSet* m_pCommandSet = nullptr;
    FSysEnum::MotionType m_iMotionType = FSysEnum::MotionNone;
    unsigned long m_uUniqueID = 0;
};

// The base of the commands that change the program's modal state.
class FCmdModal : public FCommand
{
public:
    explicit FCmdModal(unsigned int id) : FCommand(id) {}
    FCmdModal(const FCmdModal&) = default;
    FCmdModal& operator=(const FCmdModal&) = default;
    ~FCmdModal() override;

    FCmdModal* Clone() const override { return new FCmdModal(*this); }
};

// The base of the canned cycles, which the command generator expands into
// elementary motion.
class FCmdCannedCycle : public FCommand
{
public:
    explicit FCmdCannedCycle(unsigned int id) : FCommand(id) {}
    FCmdCannedCycle(const FCmdCannedCycle&) = default;
    FCmdCannedCycle& operator=(const FCmdCannedCycle&) = default;
    ~FCmdCannedCycle() override;

    FCmdCannedCycle* Clone() const override { return new FCmdCannedCycle(*this); }

    // How many times the cycle runs; setting it marks it as given.
    void SetExecuteCount(int count);
    int GetExecuteCount() const { return m_iExecuteCount; }
    bool ExecuteCountSpecified() const { return m_bExecuteCountSpecified; }

    // Marks the cycle as the program wrote it, before the generator applies the
    // local offset and the scaling to a copy.
    void SetAsOriginal(bool original = true) { m_bOriginal = original; }
    bool IsOriginal() const { return m_bOriginal; }

private:
    bool m_bExecuteCountSpecified = false;
    int m_iExecuteCount = 1;
    bool m_bOriginal = false;
};
