#pragma once

#include "tarvex/commands/Command.h"
#include "tarvex/common/Enums.h"
#include "tarvex/common/Offset.h"
#include "tarvex/common/PosSparse.h"

#include <array>

// The commands that move or scale the program's coordinate system.

// Selects a fixture offset (106) as the program zero.
class FCmdFixtureOffset : public FCmdModal
{
public:
    explicit FCmdFixtureOffset(int fixture);
    FCmdFixtureOffset(const FCmdFixtureOffset&) = default;
    FCmdFixtureOffset& operator=(const FCmdFixtureOffset&) = default;
    ~FCmdFixtureOffset() override;

    FCmdFixtureOffset* Clone() const override { return new FCmdFixtureOffset(*this); }

    // The selected fixture.
    int Select() const { return m_iFixture; }
    void Preset(int fixture) { m_iFixture = fixture; }

private:
    int m_iFixture;
};

// A local coordinate offset (110) on top of the program zero.
class FCmdLocalCoord : public FCmdModal
{
public:
    FCmdLocalCoord();
    FCmdLocalCoord(const FCmdLocalCoord&) = default;
    FCmdLocalCoord& operator=(const FCmdLocalCoord&) = default;
    ~FCmdLocalCoord() override;

    FCmdLocalCoord* Clone() const override { return new FCmdLocalCoord(*this); }
    // A rotary fourth axis keeps its degrees.
    void ConvertToUnits(FEnum::Units units) override;

    const FOffset& GetOffset() const { return m_offLocal; }
    void SetOffset(const FOffset& offset) { m_offLocal = offset; }

private:
    FOffset m_offLocal;
};

// Makes the current position read the given values (117) on the axes present
// in the zero; the generator stores the resulting machine-to-program offset.
class FCmdSetZero : public FCommand
{
public:
    FCmdSetZero();
    FCmdSetZero(const FCmdSetZero&) = default;
    FCmdSetZero& operator=(const FCmdSetZero&) = default;
    ~FCmdSetZero() override;

    FCmdSetZero* Clone() const override { return new FCmdSetZero(*this); }
    // The zero and the offset, then both back onto the machine's node grid;
    // a rotary fourth axis keeps its degrees.
    void ConvertToUnits(FEnum::Units units) override;

    const FPosSparse& GetZero() const { return m_posZero; }
    void SetZero(const FPosSparse& zero) { m_posZero = zero; }
    const FOffset& GetOffsetMachToProg() const { return m_offMachToProg; }
    void SetOffsetMachToProg(const FOffset& offset) { m_offMachToProg = offset; }

private:
    // Rounds the present axes of the zero and every axis of the offset to the
    // nearest position the machine can reach.
    void Nodize();

    FPosSparse m_posZero;
    FOffset m_offMachToProg;
};

// A tool length offset (120): whether to add or subtract the selected tool's
// offset, and on which axes.
class FCmdToolOffset : public FCmdModal
{
public:
    FCmdToolOffset();
    FCmdToolOffset(const FCmdToolOffset&) = default;
    FCmdToolOffset& operator=(const FCmdToolOffset&) = default;
    ~FCmdToolOffset() override;

    FCmdToolOffset* Clone() const override { return new FCmdToolOffset(*this); }

    FSysEnum::OffsetMode GetOffsetMode() const { return m_iOffsetMode; }
    void SetOffsetMode(FSysEnum::OffsetMode mode) { m_iOffsetMode = mode; }
    int GetToolOffsetSelection() const { return m_iToolOffsetSelection; }
    void SetToolOffsetSelection(int tool) { m_iToolOffsetSelection = tool; }

    // An axis index outside 0 .. 3 is an internal error (message 9998).
    void Specify(int axis);
    void Unspecify(int axis);
    void SpecifyAll() { m_abSpecified.fill(true); }
    void UnspecifyAll() { m_abSpecified.fill(false); }
    bool AxisSpecified(int axis) const;
    bool AllAxesSpecified() const;
    bool NoAxesSpecified() const;

private:
    FSysEnum::OffsetMode m_iOffsetMode = FSysEnum::OffsetNone;
    int m_iToolOffsetSelection = 0;
    std::array<bool, FEnum::AXIS_COUNT> m_abSpecified{};
};

// Scales all later motion (150) about a centre, with one factor for each of
// X, Y and Z.
class FCmdScale : public FCommand
{
public:
    static constexpr int SCALE_AXIS_CNT = 3;
    using Factors = std::array<double, SCALE_AXIS_CNT>;

    FCmdScale(const Factors& factors, const FPosSparse& centre);
    FCmdScale(const FCmdScale&) = default;
    FCmdScale& operator=(const FCmdScale&) = default;
    ~FCmdScale() override;

    FCmdScale* Clone() const override { return new FCmdScale(*this); }
    // The centre only; a rotary fourth axis keeps its degrees.
    void ConvertToUnits(FEnum::Units units) override;

    // The command's own scale flag.
    using FCommand::GetScale;
    // The factor of an axis 0 .. SCALE_AXIS_CNT - 1; any other axis is an
    // internal error (message 9998).
    double GetScale(int axis) const;
    const Factors& GetScales() const { return m_adScale; }
    const FPosSparse& GetCenter() const { return m_posCenter; }

    // No scaling at all: for each of the first SCALE_AXIS_CNT axes the machine
    // uses, a factor of 1 and, where the centre gives that axis, a centre of 0
    // (each within 1e-7).
    bool IsDefault() const;
    static bool IsDefault(const Factors& factors, const FPosSparse& centre);

private:
    Factors m_adScale;
    FPosSparse m_posCenter;
};
