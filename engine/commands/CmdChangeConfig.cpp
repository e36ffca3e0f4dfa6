/*
 * Carries an opaque formula that the engine can copy and delete only through the registered
 * FFormulaOwner. Each command owns its formula alone, so copying a command duplicates it. The
 * owner must be registered before the first formula is set and stay so while a command holds one,
 * because Free() does nothing without it.
 */
#include "tarvex/commands/CmdChangeConfig.h"

#include "tarvex/common/InternalCheck.h"

#include <atomic>

namespace
{
std::atomic<FFormulaOwner*> s_pFormulaOwner{nullptr};
}

FFormulaOwner::~FFormulaOwner() = default;

FCmdChangeConfig::FCmdChangeConfig(const std::string&) : FCommand(ID_CHANGE_CONFIG) {}

FCmdChangeConfig::FCmdChangeConfig(const FCmdChangeConfig& other)
    : FCommand(other), m_pFormula(CopyOf(other.m_pFormula))
{
}

FCmdChangeConfig& FCmdChangeConfig::operator=(const FCmdChangeConfig& other)
{
    if (this != &other)
    {
        // Copied before anything changes, so a copy that throws leaves this command as it was.
        void* formula = CopyOf(other.m_pFormula);
        FCommand::operator=(other);
        Free(m_pFormula);
        m_pFormula = formula;
    }
    return *this;
}

FCmdChangeConfig::~FCmdChangeConfig()
{
    Free(m_pFormula);
}

// Takes over the formula; null just drops the current one.
void FCmdChangeConfig::SetFormula(void* formula)
{
    if (formula != nullptr && GetFormulaOwner() == nullptr)
        FailInternalCheck();
    // Setting the pointer already held must not free it.
    if (formula == m_pFormula)
        return;
    Free(m_pFormula);
    m_pFormula = formula;
}

void FCmdChangeConfig::SetFormulaOwner(FFormulaOwner* owner)
{
    s_pFormulaOwner.store(owner);
}

FFormulaOwner* FCmdChangeConfig::GetFormulaOwner()
{
    return s_pFormulaOwner.load();
}

void* FCmdChangeConfig::CopyOf(void* formula)
{
    if (formula == nullptr)
        return nullptr;
    FFormulaOwner* owner = GetFormulaOwner();
    // A formula that cannot be duplicated must not end up shared by two commands.
    if (owner == nullptr)
        FailInternalCheck();
    return owner->CopyFormula(formula);
}

void FCmdChangeConfig::Free(void* formula)
{
    FFormulaOwner* owner = GetFormulaOwner();
    if (formula != nullptr && owner != nullptr)
        owner->DeleteFormula(formula);
}
