#pragma once

#include "tarvex/commands/Command.h"

#include <string>

// Whoever made the change-configuration formulas, which no one else can copy
// or free: the interpreter plug-in. The engine registers it with
// FCmdChangeConfig::SetFormulaOwner when it creates the interpreter.
class FFormulaOwner
{
public:
    virtual ~FFormulaOwner();
    // An independent copy of `formula`, owned by the caller.
    virtual void* CopyFormula(void* formula) = 0;
    // Frees `formula`; null is accepted and ignored.
    virtual void DeleteFormula(void* formula) = 0;
};

// Changes a configuration setting while the program runs (148): the formula
// says which and how, in a form only the interpreter plug-in understands. The
// command owns its formula through the formula owner: copies duplicate it,
// replacing or destroying the command frees it.
class FCmdChangeConfig : public FCommand
{
public:
    // The description is for the program's reader and is not kept.
    explicit FCmdChangeConfig(const std::string& description);
    FCmdChangeConfig(const FCmdChangeConfig& other);
    FCmdChangeConfig& operator=(const FCmdChangeConfig& other);
    ~FCmdChangeConfig() override;

    FCmdChangeConfig* Clone() const override { return new FCmdChangeConfig(*this); }

    // Takes ownership of `formula`, freeing the previous one. A formula needs
    // a registered owner; without one a non-null formula is an internal error
    // (message 9998).
    void SetFormula(void* formula);
    void* GetFormula() const { return m_pFormula; }

    // Registers (or, with null, withdraws) the owner of all formulas. May be
    // called from any thread; commands read it when they copy or free a
    // formula. Commands that outlive a withdrawn owner drop their formulas
    // without freeing them, since nothing else knows how.
    static void SetFormulaOwner(FFormulaOwner* owner);
    static FFormulaOwner* GetFormulaOwner();

private:
    static void* CopyOf(void* formula);
    static void Free(void* formula);

    // Owned through the formula owner.
    void* m_pFormula = nullptr;
};
