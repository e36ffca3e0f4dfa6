#pragma once

#include "tarvex/common/InternalCheck.h"

#include <array>

// A four-axis displacement (X, Y, Z, fourth axis) in the engine's current
// linear unit; the fourth component is in whatever unit its actuator uses.
// An offset always holds exactly four components. An axis index outside
// 0 .. 3 is an internal error (message 9998).
class FOffset
{
public:
    // Construction, copy and destruction are inline: offsets are made for
    // every axis of every line.
    FOffset() : m_ad{0.0, 0.0, 0.0, 0.0} {}
    FOffset(const FOffset& other) = default;
    FOffset(double x, double y, double z, double a) : m_ad{x, y, z, a} {}
    virtual ~FOffset() = default;

    // Inline: offsets are read for every axis of every line.
    double GetValue(int axis) const
    {
        CheckAxisIndex(axis);
        return m_ad[axis];
    }
    void SetValue(int axis, double value)
    {
        CheckAxisIndex(axis);
        m_ad[axis] = value;
    }
    void SetAll(double x, double y, double z, double a);

    FOffset& operator=(const FOffset& other) = default;
    FOffset operator-(const FOffset& other) const;
    FOffset& operator-=(const FOffset& other);
    FOffset operator*(double factor) const;
    FOffset& operator*=(double factor);

    // Every component equal within the standard tolerance.
    bool operator==(const FOffset& other) const;

    // The length in X, Y and Z; the fourth axis never counts.
    double Length() const;

    // All four components, the fourth included.
    void ConvertToInches();
    void ConvertToMillimetres();

private:
    std::array<double, 4> m_ad;
};
