// Commands that the pass replaces by the elementary commands performing
// them: canned cycles and helixes.
#include "tarvex/commands/CmdArc.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/generator/CannedCycles.h"
#include "tarvex/generator/CommandGenerator.h"
#include "tarvex/generator/Helix.h"
#include "tarvex/program/ProgramFile.h"
#include "tarvex/services/Sys.h"

// Turns compound motions into elementary commands that the stepping loop then steps in their
// place. A canned cycle is first shifted and scaled with the modal settings and then expanded,
// while a helix arrives already transformed and is cut into chords. ReplaceByExpansion puts either
// result into the set and points the loop at its first command.
void FCommandGenerator::ApplyLocalOffsetToCannedCycle(FCmdCannedCycle& cycle)
{
    FCannedCycles::ApplyLocalOffset(cycle, Modal());
}

void FCommandGenerator::ScaleCannedCycle(FCmdCannedCycle& cycle)
{
    FCannedCycles::Scale(cycle, Modal());
}

std::unique_ptr<FCommandSet> FCommandGenerator::GetCannedCycleCommands(const FCmdCannedCycle& cycle)
{
    return FCannedCycles(FCannedCycleSettings::FromSetup()).GetCommands(cycle, *m_pCycle);
}

std::unique_ptr<FCommandSet> FCommandGenerator::GetHelixCommands(FCmdArc& arc)
{
    auto expansion = FHelix::GetHelixCommands(arc, m_pCycle->GetCurrProg(), Modal().m_bAbsolute,
                                              FHelix::ChordErrorFromSetup());
    // The chords are in the arc's units, which are already the setup's: left
    // unset they would take the modal units and be converted a second time.
    for (FCommand* command : *expansion)
        command->SetUnits(FSys::CfgMain().GetUnitsSetup());
    return expansion;
}

FCommandGenerator::Step FCommandGenerator::StepCannedCycle(FCommandSet& set, FCommandSet::Position at,
                                                           FCommandSet::Position& next,
                                                           FCmdCannedCycle& cycle)
{
    ApplyLocalOffsetToCannedCycle(cycle);
    ScaleCannedCycle(cycle);
    std::unique_ptr<FCommandSet> expansion;
    try
    {
        expansion = GetCannedCycleCommands(cycle);
    }
    catch (FMsgErrorProgram& error)
    {
        // The rethrown object is the one named here, because it is caught by reference;
        // HandleThrown fills in a file name only when it is still empty.
        if (const FProgramFile* file = set.GetProgramFile())
            error.SetFileName(file->GetFileName());
        throw;
    }
    ReplaceByExpansion(set, at, next, *expansion);
    return Step::Next;
}

// Empties the expansion into the set in front of the command at 'at' and then destroys that
// command, so no reference to it may be used afterwards. An empty expansion leaves next unchanged,
// at the command that follows.
void FCommandGenerator::ReplaceByExpansion(FCommandSet& set, FCommandSet::Position at,
                                           FCommandSet::Position& next, FCommandSet& expansion)
{
    bool first = true;
    while (!expansion.IsEmpty())
    {
        auto position = set.InsertBefore(at, expansion.RemoveHead());
        if (first)
            next = position;
        first = false;
    }
    delete set.RemoveAt(at);
}
