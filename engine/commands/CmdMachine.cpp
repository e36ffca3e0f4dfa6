/*
 * Gives each machine command its identifier through the FCommand constructor; the tool change and
 * the override command also store their argument.
 */
#include "tarvex/commands/CmdMachine.h"

FCmdAnalog::FCmdAnalog() : FCommand(ID_ANALOG) {}

FCmdAnalog::~FCmdAnalog() = default;

FCmdEncoder::FCmdEncoder(double) : FCommand(ID_ENCODER) {}

FCmdEncoder::~FCmdEncoder() = default;

FCmdOutputLine::FCmdOutputLine() : FCommand(ID_OUTPUT_LINE) {}

FCmdOutputLine::~FCmdOutputLine() = default;

FCmdToolChange::FCmdToolChange(int tool) : FCommand(ID_TOOL_CHANGE), m_iTool(tool) {}

FCmdToolChange::~FCmdToolChange() = default;

FCmdForceRampdown::FCmdForceRampdown() : FCommand(ID_FORCE_RAMPDOWN) {}

FCmdForceRampdown::~FCmdForceRampdown() = default;

// One command serves both directions: the flag says whether the override is to be switched on or
// off.
FCmdEnableFeedrateOverride::FCmdEnableFeedrateOverride(bool enabled)
    : FCommand(ID_ENABLE_FEEDRATE_OVERRIDE), m_bEnabled(enabled)
{
}

FCmdEnableFeedrateOverride::~FCmdEnableFeedrateOverride() = default;
