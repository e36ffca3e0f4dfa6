#pragma once

#include "tarvex/commands/CommandSet.h"
#include "tarvex/interpreter/Interpreter.h"
#include "tarvex/program/ProgramFile.h"

#include <atomic>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The interpreter that the generator's tests and benchmark load: it hands out
// the command sets a test prepared, in order, then those its set maker makes,
// and records what the generator asks of it. Its factory is registered as
// "GCode", the language the generator asks for. Every call takes the object's
// lock, as the generator's thread and the test call it side by side.
class FFakeInterpreter : public FInterpreter
{
public:
    // Makes the next set on demand, owned by the caller; null when none is
    // ready.
    using FSetMaker = std::function<FCommandSet*()>;
    // What a formula (a number here) does to the offsets of a load.
    using FLoadChange = std::function<bool(double formula, const FCycle& where, FLoadOffsets& offsets)>;

    FFakeInterpreter();
    ~FFakeInterpreter() override;

    // How many fake interpreters exist in the process.
    static int LiveCount() { return s_iLive; }

    // Takes the set over; it is handed out after those queued before it.
    void Queue(FCommandSet* set);
    void MakeSetsWith(FSetMaker maker);
    // ApplyConfigChangeToLoad runs `change`; without one it changes nothing.
    void ChangeLoadOffsetsWith(FLoadChange change);
    // Copies of these are handed out by GetStartCommands and GetStopCommands;
    // null for none.
    void SetStartCommands(const FCommandSet* set);
    void SetStopCommands(const FCommandSet* set);
    // Every call of the generator's slots so far, one text each.
    std::vector<std::string> Calls() const;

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

private:
    void Record(const std::string& call);

    static std::atomic<int> s_iLive;

    mutable std::recursive_mutex m_mtx;
    std::deque<std::unique_ptr<FCommandSet>> m_lstSets;
    // The sets put aside while an engine sequence reads its own.
    std::deque<std::unique_ptr<FCommandSet>> m_lstSwapped;
    FSetMaker m_fnMaker;
    FLoadChange m_fnLoadChange;
    std::unique_ptr<FCommandSet> m_pStartSet;
    std::unique_ptr<FCommandSet> m_pStopSet;
    std::unique_ptr<FProgramFile> m_pProgram;
    // Files loaded before, kept while sets that name them may still exist.
    std::vector<std::unique_ptr<FProgramFile>> m_lstRetired;
    FInterpreterConfig m_config;
    std::map<std::string, double> m_mapVariables;
    double m_dApplied = 0.0;
    std::vector<std::string> m_lstCalls;
};
