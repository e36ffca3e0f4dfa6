#pragma once

#include "GcodeAction.h"

class FCommandSet;
class FProgramFile;

// A G10, G28.1 or G30.1 as the change-configuration command carries it: the
// decoded action and the units it was written in. The interpreter owns these
// objects on behalf of FCmdChangeConfig (copies and frees them).
struct FGcodeConfigFormula
{
    FGcodeAction m_action;
    int m_iUnits = 0;
};

// Turns decoded actions into engine commands. It follows the modal state the
// commands need but the actions leave implicit (the feedrate of moves, the
// distance mode of drilling cycles), so one translator serves one reading of
// a program from its start.
class FGcodeCommands
{
public:
    // The modal state, saved and restored with the interpreter's reading state.
    struct State
    {
        double m_dFeedrate = 0.0;
        bool m_bAbsolute = true;
    };

    // One command set for the decoded line: every command stamped with the
    // line, the macro line and the line's units, in the order of the actions.
    // `file` is the program file the set belongs to (not owned).
    FCommandSet* MakeSet(const FGcodeBlockResult& block, const FProgramFile* file);
    // Appends the commands of one action to `set`.
    void Translate(const FGcodeAction& action, const FGcodeBlockResult& block, FCommandSet& set);

    const State& GetState() const { return m_state; }
    void SetState(const State& state) { m_state = state; }

private:
    State m_state;
};
