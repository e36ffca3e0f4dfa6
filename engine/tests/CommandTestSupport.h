#pragma once

#include "tarvex/commands/CmdChangeConfig.h"
#include "tarvex/common/BitAction.h"
#include "tarvex/common/Offset.h"
#include "tarvex/common/PosSparse.h"
#include "tarvex/common/Position.h"
#include "tarvex/services/Sys.h"

#include <gtest/gtest.h>

#include <string>

// Sparse positions are the same when they give the same axes with the same values.
inline void ExpectSameSparse(const FPosSparse& expected, const FPosSparse& actual)
{
    for (int axis = 0; axis < 4; ++axis)
    {
        ASSERT_EQ(actual.IsSpecified(axis), expected.IsSpecified(axis)) << "axis " << axis;
        if (expected.IsSpecified(axis))
        {
            EXPECT_NEAR(actual.GetValue(axis), expected.GetValue(axis), 1e-9) << "axis " << axis;
        }
    }
}

inline void ExpectSamePosition(const FPosition& expected, const FPosition& actual)
{
    for (int axis = 0; axis < 4; ++axis)
        EXPECT_NEAR(actual.GetValue(axis), expected.GetValue(axis), 1e-9) << "axis " << axis;
}

inline void ExpectSameOffset(const FOffset& expected, const FOffset& actual)
{
    for (int axis = 0; axis < 4; ++axis)
        EXPECT_NEAR(actual.GetValue(axis), expected.GetValue(axis), 1e-9) << "axis " << axis;
}

inline void ExpectSameBitAction(const FBitAction& expected, const FBitAction& actual)
{
    ASSERT_EQ(actual.GetSize(), expected.GetSize());
    for (int line = 0; line < expected.GetSize(); ++line)
        EXPECT_EQ(actual.GetSetting(line), expected.GetSetting(line)) << "line " << line;
}

inline FPosSparse Sparse(std::initializer_list<std::pair<int, double>> axes)
{
    FPosSparse position;
    for (const auto& [axis, value] : axes)
        position.SetValue(axis, value);
    return position;
}

// Formulas that are plain strings, so that a test can see copies are
// independent and, under the address sanitizer, that every one is freed once.
class FTextFormulaOwner : public FFormulaOwner
{
public:
    void* CopyFormula(void* formula) override
    {
        ++m_iCopies;
        return new std::string(*static_cast<std::string*>(formula));
    }
    void DeleteFormula(void* formula) override
    {
        if (formula != nullptr)
            ++m_iDeletes;
        delete static_cast<std::string*>(formula);
    }

    static void* Make(const std::string& text) { return new std::string(text); }
    static const std::string& Text(void* formula) { return *static_cast<std::string*>(formula); }

    int m_iCopies = 0;
    int m_iDeletes = 0;
};

// Registers a text formula owner for the scope of a test.
class FFormulaOwnerScope
{
public:
    FFormulaOwnerScope() { FCmdChangeConfig::SetFormulaOwner(&m_owner); }
    ~FFormulaOwnerScope() { FCmdChangeConfig::SetFormulaOwner(nullptr); }
    FFormulaOwnerScope(const FFormulaOwnerScope&) = delete;
    FFormulaOwnerScope& operator=(const FFormulaOwnerScope&) = delete;

    FTextFormulaOwner m_owner;
};

// Conversions and arc tolerances read the machine setup: a test that uses
// this as a base starts from a fresh setup and leaves none behind.
class FFreshMachineSetup
{
protected:
    FFreshMachineSetup() { FSys::Destroy(); }
    ~FFreshMachineSetup() { FSys::Destroy(); }
    FFreshMachineSetup(const FFreshMachineSetup&) = delete;
    FFreshMachineSetup& operator=(const FFreshMachineSetup&) = delete;
};
