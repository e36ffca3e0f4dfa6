#pragma once

#include "tarvex/common/Offset.h"
#include "tarvex/common/Position.h"

#include <array>

// A position in which each axis may be absent: the end of a program line names
// only the axes it moves. Reading an absent axis through GetValue throws engine
// message 5001; writing an axis through SetValue or SetAll makes it present.
// The arithmetic below touches present axes only.
class FPosSparse : public FPosition
{
public:
    // All components 0, no axis present.
    FPosSparse() : m_ab{false, false, false, false} {}
    FPosSparse(const FPosSparse& other) : FPosition(other), m_ab(other.m_ab) {}
    // All four axes present.
    FPosSparse(const FPosition& position) : FPosition(position), m_ab{true, true, true, true} {}
    ~FPosSparse() override = default;

    void SetAll(double x, double y, double z, double a) override;
    void SetValue(int axis, double value) override
    {
        CheckAxisIndex(axis);
        m_ab[axis] = true;
        m_ad[axis] = value;
    }
    double GetValue(int axis) const override
    {
        if (!IsSpecified(axis))
            ThrowNotPresent();
        return m_ad[axis];
    }

    bool IsSpecified(int axis) const
    {
        CheckAxisIndex(axis);
        return m_ab[axis];
    }
    // Sets every presence flag; the components stay as they are.
    void SetSpecifiedAll(bool specified);
    void UnspecifyAll();
    bool AllSpecified() const;
    bool NoneSpecified() const;

    FPosSparse& operator=(const FPosSparse& other)
    {
        FPosition::operator=(other);
        m_ab = other.m_ab;
        return *this;
    }
    // Takes the components and marks every axis present.
    FPosSparse& operator=(const FPosition& position);

    // Moves the present axes only; absent axes stay absent and unchanged.
    FPosSparse operator+(const FOffset& offset) const;
    FPosSparse operator-(const FOffset& offset) const;

    // This minus `other` on the axes present in both, 0 on every other axis.
    FOffset operator-(const FPosSparse& other) const;
    // The X-Y-Z length of that difference.
    double DistanceTo(const FPosSparse& other) const;

    // Every absent axis takes the value of `position`; afterwards all are present.
    void FillFrom(const FPosition& position);

    // Scale the present axes only.
    void ConvertToInches();
    void ConvertToMillimetres();

private:
    // Message 5001, out of line so that the accessors stay small.
    [[noreturn]] static void ThrowNotPresent();
    FPosSparse MovedBy(const FOffset& offset, double sign) const;
    void ConvertPresent(double (*convert)(double));

    std::array<bool, 4> m_ab;
};
