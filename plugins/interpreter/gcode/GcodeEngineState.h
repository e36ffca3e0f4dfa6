#pragma once

#include "GcodeSettings.h"

#include <string_view>

class FCycle;
class FLoadOffsets;
struct FGcodeConfigFormula;

// What the interpreter takes from, and gives back to, the engine's services:
// the setup and tool records and the machine state.
namespace GcodeEngineState
{
// The language settings from the setup, the tool table and the machine state
// as they are now.
FGcodeSettings SettingsFromSys();
// Whether a load must select the first fixture itself: the machine state
// names no fixture, and a selection would be obeyed (machine zero is set and
// the setup does not ignore G54).
bool StartsWithoutFixture();
// Writes a G10, G28.1 or G30.1 into the setup and tool records. Values in the
// formula's units are stored in the setup's units; the "at the current
// position" forms are resolved against the machine's position now.
void ApplyConfigChange(const FGcodeConfigFormula& formula);
// The same G10 written into the offsets of a load instead, the "at the
// current position" forms resolved against the run state `where`; false for
// a reference point, which is no offset.
bool ApplyConfigChangeToLoad(const FGcodeConfigFormula& formula, const FCycle& where, FLoadOffsets& offsets);
// The engine's names in formulas: MACHINE.X (machine position), PROGRAM.X
// (program position), for X, Y, Z and A.
bool ResolveName(std::string_view name, double& value);
} // namespace GcodeEngineState
