#pragma once

#include "tarvex/common/Position.h"

#include <array>

class FOffset;

// A position kept on a grid per axis: every value written is rounded to the
// nearer multiple of that axis's cutting resolution (ties to the upper one).
// A resolution of 0 (within the standard tolerance) leaves the axis as it is.
class FPosNode : public FPosition
{
public:
    // The origin with every resolution 0.
    FPosNode();
    FPosNode(const FPosition& position, double res0, double res1, double res2, double res3);
    FPosNode(const FPosition& position, const std::array<double, 4>& cuttingRes);
    FPosNode(const FPosNode& other) = default;

    ~FPosNode() override;
    void SetAll(double x, double y, double z, double a) override;
    void SetValue(int axis, double value) override;
    // A new resolution moves the axis onto its grid at once.
    virtual void SetCuttingRes(int axis, double res);
    virtual double GetCuttingRes(int axis) const;

    FPosNode& operator=(const FPosNode& other) = default;
    // Copies the values and snaps them.
    FPosNode& operator=(const FPosition& position);
    // Takes the four components as they are, without snapping.
    FPosNode& operator=(const FOffset& offset);

    // Same resolutions, snapped.
    FPosNode operator+(const FOffset& offset) const;
    FPosNode operator-(const FOffset& offset) const;
    FPosNode& operator+=(const FOffset& offset);
    FPosNode& operator-=(const FOffset& offset);
    FOffset operator-(const FPosition& other) const;

private:
    void SnapAll();
    void Snap(int axis);

    std::array<double, 4> m_adCuttingRes;
};
