#pragma once

#include "tarvex/commands/CmdChangeConfig.h"
#include "tarvex/common/Enums.h"
#include "tarvex/utilities/SObservable.h"
#include "tarvex/utilities/SRegistry.h"

#include <list>
#include <string>

class FCommand;
class FCommandSet;
class FCycle;
class FLoadOffsets;
class FProgramFile;

// Settings an interpreter plug-in keeps for itself; the engine hands the
// record over (SetConfig) and never reads it.
struct FInterpreterConfig
{
    std::string m_strName;
    std::string m_strDescription;
    int m_iOptions = 0;
    std::string m_strDataFolder;
};

// The program language: a plug-in derives from this class, turns program text
// into command sets and answers questions about single program lines. It
// notifies its observers (the command generator) of program errors and the
// like.
//
// The interpreter is also the owner of the formulas of change-configuration
// commands (FCmdChangeConfig), which only it can copy and free: whoever makes
// the interpreter registers it with FCmdChangeConfig::SetFormulaOwner and
// withdraws it before deleting it. As a last guard the destructor withdraws
// an interpreter that is still registered, so commands never call a deleted
// owner.
//
// Threads: the generator, the controller and the UI manager call the
// interpreter from their own threads without a common lock; the plug-in makes
// these calls safe against its own stepping.
//
// Commands and command sets returned by pointer are owned by the caller.
class FInterpreter : public SObservable, public FFormulaOwner
{
public:
    // The registry category of the interpreter factories.
    static constexpr const char* CATEGORY = "Interpreter";

    FInterpreter();
    FInterpreter(const FInterpreter&) = delete;
    FInterpreter& operator=(const FInterpreter&) = delete;
    ~FInterpreter() override;

    // Queues a copy of `command` (an engine command wrapped in an
    // FCmdPlaceHolder), handed out later by GetNextCommandSet in order with
    // the lines queued by InterpretLines.
    virtual void AddCommand(const FCommand& command) = 0;
    // Starts loading the program; `preview` is true for a preview pass.
    virtual void Load(const std::string& path, bool preview) = 0;
    // Queues engine-made lines ("M06 T5", "G43 H2", "M8" and the like);
    // `first` marks the first batch of a sequence.
    virtual void InterpretLines(const std::list<std::string>& lines, bool first) = 0;
    // Ends loading.
    virtual void CancelLoad() = 0;
    // The next set, possibly empty, or null when nothing is ready yet. Once
    // the program has been read to its end, FMessage(500) ("program done")
    // is thrown, once; null follows.
    virtual FCommandSet* GetNextCommandSet() = 0;
    // Releases the program.
    virtual void Unload() = 0;
    // Starts the loaded program again from its start.
    virtual void Reload() = 0;
    // The main program file.
    virtual const FProgramFile& GetLoadedProgram() const = 0;
    // Plug-in only: the engine never calls these two.
    virtual void SetConfig(const FInterpreterConfig& config) = 0;
    virtual FInterpreterConfig GetConfig() const = 0;
    // The automatic M-code commands for a start and for a feed hold of the
    // given motion; null when there are none.
    virtual FCommandSet* GetStartCommands(FSysEnum::MotionType type, bool flag) = 0;
    virtual FCommandSet* GetStopCommands(FSysEnum::MotionType type, bool flag) = 0;
    // The commands that stand for M-code `mcode`, or null.
    virtual FCommandSet* ExpandMcode(int mcode) = 0;
    // Whether one program line changes the tool.
    virtual bool ContainsToolChange(const std::string& line) const = 0;
    // The reading state is restored after, and saved before, an engine
    // sequence that interprets lines of its own.
    virtual void SwapIn() = 0;
    virtual void SwapOut() = 0;
    // Applies a change-configuration formula; failures are thrown as engine
    // messages.
    virtual void ApplyConfigChange(void* formula) = 0;
    // Plug-in only: a formula parsed from `text`, owned by the caller (freed
    // with DeleteFormula).
    virtual void* MakeFormula(const std::string& text) = 0;
    // The value of an expression (a sensing command's formula, for one);
    // failures are thrown as engine messages.
    virtual void EvaluateFormula(const std::string& expression, double& value) = 0;
    // Plug-in only: the program variables that formulas read and write.
    virtual bool GetVariable(const std::string& name, double& value) const = 0;
    virtual void SetVariable(const std::string& name, double value) = 0;
    // An independent copy of `formula`, owned by the caller.
    void* CopyFormula(void* formula) override = 0;
    // Frees `formula`; null is accepted and ignored.
    void DeleteFormula(void* formula) override = 0;
    // Whether one program line moves an axis, and whether its coordinates are
    // machine coordinates.
    virtual bool HasMotion(const std::string& line) const = 0;
    virtual bool RequiresMachineCoordinates(const std::string& line) const = 0;
    // Applies a change-configuration formula to the offsets a load steps with
    // instead of the setup, so the lines after it move by the new offsets
    // while the setup waits for the controller (ApplyConfigChange). A form
    // that counts from the current position counts from the run state
    // `where`. False when the formula changes none of these offsets, which is
    // all this base does; failures are thrown as engine messages.
    virtual bool ApplyConfigChangeToLoad(void* formula, const FCycle& where, FLoadOffsets& offsets);
};

// Makes interpreters of one name. A plug-in defines one static factory object
// per language, so loading the plug-in library registers it under
// (name, FInterpreter::CATEGORY).
class FInterpreterFactory : public SRegistryEntry
{
public:
    ~FInterpreterFactory() override;

    // A new interpreter, owned by the caller.
    virtual FInterpreter* CreateInterpreter() = 0;

    // A new interpreter from the factory registered under `name`, owned by the
    // caller; never null. When no factory of that name is registered in the
    // category (or the entry found is not an interpreter factory, or it makes
    // nothing), "No interpreter \"<name>\" is registered" (or "The interpreter
    // factory \"<name>\" made no interpreter") is tracked on channel 0 and
    // FMsgErrorFileMissing (error 1600) is thrown with the file name
    // "<name> interpreter (a plug-in in the Interpreter folder)".
    static FInterpreter* MakeInterpreter(const std::string& name);

protected:
    explicit FInterpreterFactory(const std::string& name);
    FInterpreterFactory(const FInterpreterFactory&) = default;
    FInterpreterFactory& operator=(const FInterpreterFactory&) = default;
};
