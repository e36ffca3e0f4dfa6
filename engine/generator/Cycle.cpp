/*
 * Holds the state of one run, seeded from the machine's offsets and position and then kept apart
 * from it.
 */
#include "tarvex/generator/Cycle.h"

#include "tarvex/machine/Machine.h"

FCycle::FCycle(const FMachine& machine)
    : m_offTool(machine.GetEffectiveToolOffset()), m_iOffsetMode(machine.GetOffsetMode()),
      m_iOffsetTool(machine.GetOffsetTool())
{
    // Must be set before the loop that uses it: program 10, offset 100 and tool offset 5 start an
    // axis at 115.
    m_settings.m_offMachToProg = machine.GetOffsetMachToProg();
    FPosition program = machine.GetCurrProg();
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        m_posMach.SetValue(axis, program.GetValue(axis) + m_settings.m_offMachToProg.GetValue(axis) +
                                     m_offTool.GetValue(axis));
}

FCycle::~FCycle() = default;

FPosition FCycle::GetCurrProg() const
{
    FPosition program;
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        program.SetValue(axis, GetCurrProg(axis));
    return program;
}

// Takes the front entry; with none saved, the caller's settings stay untouched.
bool FCycle::PopSettings(FModeSettings& saved)
{
    if (m_lstSaved.empty())
        return false;
    saved = m_lstSaved.front();
    m_lstSaved.pop_front();
    return true;
}
