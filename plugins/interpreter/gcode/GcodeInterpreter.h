#pragma once

#include "GcodeCommands.h"
#include "GcodeProgramFile.h"
#include "GcodeRunner.h"
#include "tarvex/interpreter/Interpreter.h"
#include "tarvex/program/ProgramErrorList.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class FCommandSet;

// The G-code interpreter: reads a program (or lines of the engine and of
// manual input) with the language core and hands out one command set per
// program line, or per line of a macro.
//
// Threads: the generator, the controller and the UI manager call in from
// their own threads. One lock (m_mtex) guards the whole object, so every
// call sees the reading state between two lines, never in the middle of one;
// it is held for the length of one call and never while calling out to an
// observer.
class FGcodeInterpreter : public FInterpreter
{
public:
    FGcodeInterpreter();
    ~FGcodeInterpreter() override;

    void AddCommand(const FCommand& command) override;
    void Load(const std::string& path, bool preview) override;
    void InterpretLines(const std::list<std::string>& lines, bool first) override;
    void CancelLoad() override;
    FCommandSet* GetNextCommandSet() override;
    void Unload() override;
    void Reload() override;
    const FProgramFile& GetLoadedProgram() const override;
    void SetConfig(const FInterpreterConfig& config) override;
    FInterpreterConfig GetConfig() const override;
    FCommandSet* GetStartCommands(FSysEnum::MotionType type, bool flag) override;
    FCommandSet* GetStopCommands(FSysEnum::MotionType type, bool flag) override;
    FCommandSet* ExpandMcode(int mcode) override;
    bool ContainsToolChange(const std::string& line) const override;
    void SwapIn() override;
    void SwapOut() override;
    void ApplyConfigChange(void* formula) override;
    void* MakeFormula(const std::string& text) override;
    void EvaluateFormula(const std::string& expression, double& value) override;
    bool GetVariable(const std::string& name, double& value) const override;
    void SetVariable(const std::string& name, double value) override;
    void* CopyFormula(void* formula) override;
    void DeleteFormula(void* formula) override;
    bool HasMotion(const std::string& line) const override;
    bool RequiresMachineCoordinates(const std::string& line) const override;
    bool ApplyConfigChangeToLoad(void* formula, const FCycle& where, FLoadOffsets& offsets) override;

    // The errors of the current load, in the order they were found.
    FMsgErrorProgramList GetLoadErrors() const;
    // Tighter bounds on loop iterations and call depth than the defaults,
    // for hosts that must answer quickly (tests, fuzzing); they take effect
    // with the next Load, Reload or first engine line.
    void SetGuards(long loopIterationsMax, int callDepthMax);

private:
    using SetQueue = std::deque<std::unique_ptr<FCommandSet>>;

    // Each expects m_mtex held.
    void Configure();
    // Runs engine lines at once, one command set per line (or macro line).
    void RunLines(const std::vector<std::string>& lines, SetQueue& sets);
    // Selects G54 at the start of a load when the machine state has no
    // fixture selected.
    void StartInFirstFixture();
    FCommandSet* MakeSet(const FGcodeBlockResult& block);
    FCommandSet* CollectMcode(int mcode);
    // The actions of one line read on its own, in a fresh modal state; false
    // when the line is not valid G-code.
    bool Decode(const std::string& line, std::vector<FGcodeBlockResult>& blocks) const;
    void RecordError(const FMsgErrorProgram& error);

    mutable std::recursive_mutex m_mtex;
    FInterpreterConfig m_config;
    FGcodeRunner m_runner;
    // The actions of the line being handed out; kept between lines so that
    // its action vector is allocated once.
    FGcodeBlockResult m_block;
    FGcodeCommands m_commands;
    // Reads single lines for the questions of the UI.
    mutable FGcodeRunner m_probe;
    FGcodeProgramFile m_noProgram;
    std::unique_ptr<FGcodeProgramFile> m_upProgram;
    std::unique_ptr<FGcodeProgramSource> m_upSource;
    bool m_bPreview = false;
    bool m_bLoading = false;
    SetQueue m_queSets;
    // The reading state parked by SwapOut.
    bool m_bSwappedOut = false;
    SetQueue m_queSaved;
    FGcodeCommands::State m_stateSaved;
    FMsgErrorProgramList m_lstErrors;
    long m_iLoopIterationsMax;
    int m_iCallDepthMax;
};
