#pragma once

#include "tarvex/ccengine/Arc.h"
#include "tarvex/commands/Command.h"
#include "tarvex/common/Offset.h"
#include "tarvex/common/PosSparse.h"
#include "tarvex/common/Position.h"

class FMsgErrorProgram;

// A circular move (102) in one plane, in one of two forms: the centre form
// gives the offset from the begin to the centre (I, J, K); the radius form
// gives only a radius, whose sign chooses the short (positive) or the long
// (negative) way round. A radius-form arc resolves its centre lazily, the
// first time anything asks for the centre or the radius; from then on it
// behaves as a centre-form arc.
//
// An axis absent from the end keeps its begin value (the "filled end").
class FCmdArc : public FCommand
{
public:
    FCmdArc();
    FCmdArc(const FCmdArc&) = default;
    FCmdArc& operator=(const FCmdArc&) = default;
    ~FCmdArc() override;

    FCmdArc* Clone() const override { return new FCmdArc(*this); }
    // Every length and the feedrate, each only while it holds a value (the
    // centre point once set, the offset while no radius is pending, the radius
    // once given or resolved); a rotary fourth axis keeps its degrees.
    void ConvertToUnits(FEnum::Units units) override;

    void SetBegin(const FPosition& begin) { m_posBegin = begin; }
    const FPosition& GetBegin() const { return m_posBegin; }
    void SetEnd(const FPosSparse& end) { m_posEnd = end; }
    void SetEnd(int axis, double value) { m_posEnd.SetValue(axis, value); }
    const FPosSparse& GetEnd() const { return m_posEnd; }
    // Throws message 5001 when the end does not give `axis`.
    double GetEnd(int axis) const { return m_posEnd.GetValue(axis); }

    // The offset from the begin to the centre; setting it forgets the radius
    // resolved for the previous centre.
    void SetCtr(const FOffset& offset);
    void SetCtr(int axis, double value);
    // Resolves a radius-form arc first.
    FOffset GetCtr();
    double GetCtr(int axis);
    FOffset GetOffsetToCenter() const { return m_offCtr; }

    // Puts the arc in radius form.
    void SetRadius(double radius);
    double GetSetRadius() const { return m_dRadius; }
    bool RadiusWasSet() const { return m_bRadiusWasSet; }
    // The radius of the (resolved) centre in the arc's plane.
    double GetRadius();

    // Without an argument: resolves the centre point from the begin and the
    // offset, unless one is set already.
    void SetCenterPoint();
    void SetCenterPoint(const FPosition& centre);
    FPosition GetCenterPoint();
    bool CenterPointSet() const { return m_bCenterPointSet; }
    // The centre point field as it is, resolved or not.
    FPosition GetCenter() const { return m_posCenter; }

    void SetRotation(FEnum::Rotation rotation) { m_iRotation = rotation; }
    FEnum::Rotation GetRotation() const { return m_iRotation; }
    void SetPlane(FEnum::Plane plane) { m_iPlane = plane; }
    FEnum::Plane GetPlane() const { return m_iPlane; }
    // The axis normal to the plane, along which a helix climbs.
    int GetHelixAxis() const;

    void SetFeedrate(double feedrate) { m_dFeedrate = feedrate; }
    double GetFeedrate() const { return m_dFeedrate; }
    void SetFeedrateOverridable(bool overridable) { m_bFeedrateOverridable = overridable; }
    bool FeedrateIsOverridable() const { return m_bFeedrateOverridable; }

    // Forgets the centre point, the resolved radius and a pending radius, so
    // that a copy with a new begin or end resolves itself again.
    void Invalidate();
    // Scales a pending radius, or else the offset to the centre.
    void ScaleRadius(double factor);

    // Copies taken before the generator offsets or scales the arc.
    void CacheOriginalRadius() { m_dOriginalRadius = m_dRadius; }
    double GetOriginalRadius() const { return m_dOriginalRadius; }
    void CacheOriginalCenter() { m_posOriginalCenter = m_posCenter; }
    const FPosition& GetOriginalCenter() const { return m_posOriginalCenter; }
    void SetCenterOriginalMach(const FPosition& centre) { m_posOriginalCenterMach = centre; }
    const FPosition& GetCenterOriginalMach() const { return m_posOriginalCenterMach; }

    // Throws an FMsgErrorProgram (severity fatal) when the arc does not fit
    // its plane: 1009 for a fourth axis in the end, 1005 for an offset along
    // the normal axis, 1003 for no in-plane offset although the end moves in
    // the plane. With `helixCheck` false an end that gives the normal axis is a
    // helix and passes at once.
    void VerifyPlane(bool helixCheck);
    // Null when the end lies on the circle within `tolerance`; otherwise a new
    // error 1004 that the caller owns. A radius-form arc whose radius cannot
    // reach its end throws error 1008 instead. The arc is not changed.
    FMsgErrorProgram* CheckValidity(double tolerance);

    // The arc in its own plane: begin, filled end and centre point reduced to
    // the plane's first and second axes, clockwise for rotation 1.
    static FArc GetArc(FCmdArc arc);
    // Radius times sweep; a full circle when the end repeats the begin.
    double GetLength() const;
    // The sweep in radians; 2 pi for a full circle, as GetLength counts it.
    double GetAngle() const;
    // The smallest box around the arc in its plane; the normal-axis and
    // fourth-axis components of both corners are the centre's.
    void GetBounds(FPosition& min, FPosition& max);
    // The filled end moved along the ray from the original centre to the
    // original radius, in the plane; the other axes are left as they are.
    FPosition CalcEndAtRadius() const;

private:
    FPosition FilledEnd() const;
    void FindCenter();
    FOffset DetermineCenter(const FPosition& begin, const FPosition& end, FEnum::Plane plane,
                            double& radius) const;
    [[noreturn]] void ThrowProgramError(unsigned int errorId) const;
    FMsgErrorProgram* NewProgramError(unsigned int errorId) const;

    FPosition m_posBegin;
    FPosSparse m_posEnd;
    FOffset m_offCtr;
    FPosition m_posCenter;
    bool m_bCenterPointSet = false;
    double m_dRadius = 0.0;
    bool m_bCenterKnown = false;
    bool m_bRadiusWasSet = false;
    FEnum::Rotation m_iRotation = FEnum::RotationClockwise;
    FEnum::Plane m_iPlane = FEnum::PlaneXY;
    double m_dFeedrate = 0.0;
    bool m_bFeedrateOverridable = true;
    double m_dOriginalRadius = 0.0;
    FPosition m_posOriginalCenter;
    FPosition m_posOriginalCenterMach;
};
