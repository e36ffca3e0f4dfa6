#pragma once

#include "Enums.h"
#include "Offset.h"
#include "Position.h"

// What the command generator reads of the machine state: where the machine
// is, its offsets and tool, and whether machine zero is known. The machine
// state singleton implements it; tests and the command-line checker use the
// plain record FMachineValues.
class FMachineView
{
public:
    FMachineView() = default;
    FMachineView(const FMachineView&) = default;
    FMachineView& operator=(const FMachineView&) = default;
    virtual ~FMachineView();

    virtual FPosition GetCurrProg() const = 0;
    virtual FOffset GetOffsetMachToProg() const = 0;
    virtual FOffset GetEffectiveToolOffset() const = 0;
    virtual int GetCurrentTool() const = 0;
    virtual FSysEnum::OffsetMode GetOffsetMode() const = 0;
    virtual int GetOffsetTool() const = 0;
    virtual bool MachineZeroSet() const = 0;
    virtual double GetRotaryCtrToProgZeroZ() const = 0;
    // Back to the state recorded when the last run started.
    virtual void ResetToInitial() = 0;
};

// A machine state held as plain values; ResetToInitial leaves it as it is.
class FMachineValues : public FMachineView
{
public:
    FPosition GetCurrProg() const override { return m_posProg; }
    FOffset GetOffsetMachToProg() const override { return m_offMachToProg; }
    FOffset GetEffectiveToolOffset() const override { return m_offTool; }
    int GetCurrentTool() const override { return m_iTool; }
    FSysEnum::OffsetMode GetOffsetMode() const override { return m_iOffsetMode; }
    int GetOffsetTool() const override { return m_iOffsetTool; }
    bool MachineZeroSet() const override { return m_bMachineZero; }
    double GetRotaryCtrToProgZeroZ() const override { return m_dRotaryCtrToProgZeroZ; }
    void ResetToInitial() override {}

    FPosition m_posProg;
    FOffset m_offMachToProg;
    FOffset m_offTool;
    int m_iTool = 0;
    FSysEnum::OffsetMode m_iOffsetMode = FSysEnum::OffsetNone;
    int m_iOffsetTool = 0;
    bool m_bMachineZero = true;
    double m_dRotaryCtrToProgZeroZ = 0.0;
};
