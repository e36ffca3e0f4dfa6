/*
 * Holds what commands have in common: an identifier, a units tag, copying, and a table that turns
 * an identifier into its name. The identifier is given at construction and IdName reads it back as
 * text without needing a command object. ConvertToUnits goes through SetUnits, which settles the
 * tag on one of two values. A canned cycle adds an execute count together with a flag that says
 * the count was given.
 */
#include "tarvex/commands/Command.h"

const char* FCommand::IdName(unsigned int id)
{
    // No default: the compiler reports an identifier left out of this switch.
    switch (static_cast<CommandID>(id))
    {
    // clang-format off
    case ID_COMMAND: return "ID_COMMAND";
    case ID_ANALOG: return "ID_ANALOG";
    case ID_ARC: return "ID_ARC";
    case ID_DWELL: return "ID_DWELL";
    case ID_ENCODER: return "ID_ENCODER";
    case ID_FEEDRATE: return "ID_FEEDRATE";
    case ID_FIXTURE_OFFSET: return "ID_FIXTURE_OFFSET";
    case ID_SEEK_HOME: return "ID_SEEK_HOME";
    case ID_INPUT_WAIT: return "ID_INPUT_WAIT";
    case ID_LINE: return "ID_LINE";
    case ID_LOCAL_COORD: return "ID_LOCAL_COORD";
    case ID_OUTPUT_LINE: return "ID_OUTPUT_LINE";
    case ID_PAUSE: return "ID_PAUSE";
    case ID_PLANE_SELECT: return "ID_PLANE_SELECT";
    case ID_POSITION_MODE: return "ID_POSITION_MODE";
    case ID_RESET_PROGRAM: return "ID_RESET_PROGRAM";
    case ID_RETURN_POSITION: return "ID_RETURN_POSITION";
    case ID_SET_ZERO: return "ID_SET_ZERO";
    case ID_TOOL_CHANGE: return "ID_TOOL_CHANGE";
    case ID_TOOL_COMPENSATION: return "ID_TOOL_COMPENSATION";
    case ID_TOOL_OFFSET: return "ID_TOOL_OFFSET";
    case ID_UNITS: return "ID_UNITS";
    case ID_MOVE_MODE: return "ID_MOVE_MODE";
    case ID_SAFE_MOVE: return "ID_SAFE_MOVE";
    case ID_END_OF_COMMAND: return "ID_END_OF_COMMAND";
    case ID_PROGRAM_COMPLETE: return "ID_PROGRAM_COMPLETE";
    case ID_RETURN: return "ID_RETURN";
    case ID_DRILL: return "ID_DRILL";
    case ID_TOOL_RADIUS_OFFSET: return "ID_TOOL_RADIUS_OFFSET";
    case ID_CANCEL_TOOL_RADIUS: return "ID_CANCEL_TOOL_RADIUS";
    case ID_THREAD: return "ID_THREAD";
    case ID_THREAD_INITIATE: return "ID_THREAD_INITIATE";
    case ID_THREAD_TERMINATE: return "ID_THREAD_TERMINATE";
    case ID_SPINDLE_SPEED: return "ID_SPINDLE_SPEED";
    case ID_MODE_SETTINGS: return "ID_MODE_SETTINGS";
    case ID_MOVE_TO_MACHINE: return "ID_MOVE_TO_MACHINE";
    case ID_FORCE_RAMPDOWN: return "ID_FORCE_RAMPDOWN";
    case ID_ENABLE_FEEDRATE_OVERRIDE: return "ID_ENABLE_FEEDRATE_OVERRIDE";
    case ID_END_TOOL_CHANGE: return "ID_END_TOOL_CHANGE";
    case ID_END_SENSE_TOOL: return "ID_END_SENSE_TOOL";
    case ID_END_SENSE_ALL_TOOLS: return "ID_END_SENSE_ALL_TOOLS";
    case ID_SENSE: return "ID_SENSE";
    case ID_PLACE_HOLDER: return "ID_PLACE_HOLDER";
    case ID_TOOL_LENGTH_SENSING: return "ID_TOOL_LENGTH_SENSING";
    case ID_END_POST_SCAN: return "ID_END_POST_SCAN";
    case ID_END_POINT_MOVE: return "ID_END_POINT_MOVE";
    case ID_START_OF_SEQUENCE: return "ID_START_OF_SEQUENCE";
    case ID_SLEEP: return "ID_SLEEP";
    case ID_CHANGE_CONFIG: return "ID_CHANGE_CONFIG";
    case ID_INPUT_SEEK: return "ID_INPUT_SEEK";
    case ID_SCALE: return "ID_SCALE";
        // clang-format on
    }
    // Reached when the number matches no case, since the cast above accepts values outside the
    // enumeration. Callers must be ready for a null name before printing it.
    return nullptr;
}

FCommand::FCommand(unsigned int id) : m_uID(id) {}

FCommand::FCommand(const FCommand& other) = default;

FCommand& FCommand::operator=(const FCommand& other) = default;

FCommand::~FCommand() = default;

FCommand* FCommand::Clone() const
{
    // The caller owns the new object. This body builds a plain FCommand, so fields added by a
    // derived class are not carried over by it.
    return new FCommand(*this);
}

void FCommand::ConvertToUnits(FEnum::Units units)
{
    // Only the tag changes here. This body scales no lengths, so a command that holds lengths or
    // feedrates has to convert them itself, while the old tag still tells which units they are in.
    SetUnits(units);
}

void FCommand::SetUnits(FEnum::Units units)
{
    // Every value other than inches is stored as millimetres, so the tag never keeps a third state
    // after this call.
    m_iUnits = units == FEnum::UnitsInches ? UnitsInches : UnitsMillimetres;
}

FCmdModal::~FCmdModal() = default;

FCmdCannedCycle::~FCmdCannedCycle() = default;

void FCmdCannedCycle::SetExecuteCount(int count)
{
    m_iExecuteCount = count;
    // The count alone cannot show whether it was set, because a given count may equal the initial
    // one. The flag is raised for any count, zero included.
    m_bExecuteCountSpecified = true;
}
