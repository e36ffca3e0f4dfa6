#pragma once

#include "tarvex/generator/LoadOffsets.h"
#include "tarvex/generator/ModeSettings.h"

#include <list>

class FMachine;

// The run state of the program or engine sequence being stepped: where the
// tool is (machine coordinates), the tool and its length offset, the modal
// settings and the settings the program saved, and the fixture and tool
// offsets as the program has changed them. Copies are deep.
class FCycle
{
public:
    // Run modes.
    enum RunMode : int
    {
        RunStopped = 0,
        RunPreview = 1,
        RunProgram = 2,
        RunExecuteNow = 3,
    };

    // Sequence kinds; each picks the identifier of its final command.
    enum SequenceKind : int
    {
        SequenceProgram = 0,
        SequenceToolChange = 1,
        SequenceSenseTool = 2,
        SequenceSenseAllTools = 3,
        SequencePostScan = 5,
    };

    // From the machine's program position, machine-to-program offset,
    // effective tool offset and tool offset mode; the current tool starts at
    // -1 (none known).
    explicit FCycle(const FMachine& machine);
    FCycle(const FCycle&) = default;
    FCycle& operator=(const FCycle&) = default;
    virtual ~FCycle();

    bool IsPreProcessing() const { return m_iRunMode == RunPreview; }

    // The current position in program coordinates under the modal program
    // zero and the tool offset in effect.
    FPosition GetCurrProg() const;
    // Inline, with the one below: every axis of every line reads and moves it.
    double GetCurrProg(int axis) const
    {
        return m_posMach.GetValue(axis) - m_settings.m_offMachToProg.GetValue(axis) -
               m_offTool.GetValue(axis);
    }
    // Moves the machine position on `axis` so that it reads `program`.
    void SetCurrProg(int axis, double program)
    {
        m_posMach.SetValue(axis,
                           program + m_settings.m_offMachToProg.GetValue(axis) + m_offTool.GetValue(axis));
    }

    void PushSettings() { m_lstSaved.push_front(m_settings); }
    // Takes the most recent saved settings off the stack; false when none.
    bool PopSettings(FModeSettings& saved);
    bool HasSavedSettings() const { return !m_lstSaved.empty(); }

    FPosition m_posMach;
    FOffset m_offTool;
    bool m_bNoFeedrateWarningGiven = false;
    int m_iTool = -1;
    FSysEnum::OffsetMode m_iOffsetMode;
    int m_iOffsetTool;
    FModeSettings m_settings;
    int m_iSequenceKind = SequenceProgram;
    int m_iRunMode = RunStopped;
    // What fixture and tool-offset selections read; never saved with the
    // modal settings, since a G10 stays in force after a restore.
    FLoadOffsets m_loadOffsets;

private:
    // Most recent first.
    std::list<FModeSettings> m_lstSaved;
};
