#pragma once

#include "tarvex/common/InternalCheck.h"

#include <array>

class FOffset;
class FPosSparse;

// A four-axis position (X, Y, Z, fourth axis, indexed by FEnum::Axis).
//
// The three virtual operations are the only way code that must respect a
// derived class's rules (presence flags of FPosSparse, for one) reads and
// writes a component; the arithmetic operators work on the components directly.
// An axis index outside 0 .. 3 is an internal error (message 9998).
class FPosition
{
public:
    // Construction, copy and destruction are inline: positions are made and
    // copied several times for every program line.
    FPosition() : m_ad{0.0, 0.0, 0.0, 0.0} {}
    FPosition(const FPosition& other) : m_ad(other.m_ad) {}
    FPosition(double x, double y, double z, double a) : m_ad{x, y, z, a} {}

    virtual ~FPosition() = default;
    virtual void SetAll(double x, double y, double z, double a);
    // Inline so that a call on a position whose type is known costs no call.
    virtual void SetValue(int axis, double value)
    {
        CheckAxisIndex(axis);
        m_ad[axis] = value;
    }
    virtual double GetValue(int axis) const
    {
        CheckAxisIndex(axis);
        return m_ad[axis];
    }

    FPosition& operator=(const FPosition& other)
    {
        m_ad = other.m_ad;
        return *this;
    }
    FPosition& operator=(const FOffset& offset);

    FPosition operator+(const FOffset& offset) const;
    FPosition operator-(const FOffset& offset) const;
    FPosition& operator+=(const FOffset& offset);
    FPosition& operator-=(const FOffset& offset);

    // The offset from `other` to this position.
    FOffset operator-(const FPosition& other) const;

    // Every component equal within the standard tolerance.
    bool operator==(const FPosition& other) const;

    // Straight-line distance in X, Y and Z; the fourth axis never counts.
    double DistanceTo(const FPosition& other) const;

    // All four components are scaled, the fourth included: a caller that must
    // keep a rotary fourth axis in degrees saves and restores it around this.
    void ConvertToInches();
    void ConvertToMillimetres();

    // Takes every axis present in `sparse`; the others keep their values.
    void Apply(const FPosSparse& sparse);

protected:
    // Converts every component through the virtual accessors.
    void ConvertThroughAccessors(double (*convert)(double));

    std::array<double, 4> m_ad;
};
