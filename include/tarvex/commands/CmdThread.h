#pragma once

#include "tarvex/commands/Command.h"
#include "tarvex/common/Enums.h"

// The threading canned cycle (130) of a lathe: passes down to the thread
// depth, cut at `cut angle`, ending at Z.
class FCmdThread : public FCmdCannedCycle
{
public:
    FCmdThread();
    FCmdThread(const FCmdThread&) = default;
    FCmdThread& operator=(const FCmdThread&) = default;
    ~FCmdThread() override;

    FCmdThread* Clone() const override { return new FCmdThread(*this); }
    // Diameter, Z, depths, pitch and taper; the two angles keep their values.
    // The taper is the radial change over the thread's length, a length like
    // the others: left in the program's units it would tilt the thread.
    void ConvertToUnits(FEnum::Units units) override;

    double GetFinalDiameter() const { return m_dFinalDiameter; }
    void SetFinalDiameter(double diameter) { m_dFinalDiameter = diameter; }
    // The thread's end.
    double GetZ() const { return m_dZ; }
    void SetZ(double z) { m_dZ = z; }
    double GetThreadDepth() const { return m_dThreadDepth; }
    void SetThreadDepth(double depth) { m_dThreadDepth = depth; }
    double GetDepthFirstCut() const { return m_dDepthFirstCut; }
    void SetDepthFirstCut(double depth) { m_dDepthFirstCut = depth; }
    // Degrees.
    double GetCutAngle() const { return m_dCutAngle; }
    void SetCutAngle(double angle) { m_dCutAngle = angle; }
    double GetThreadPitch() const { return m_dThreadPitch; }
    void SetThreadPitch(double pitch) { m_dThreadPitch = pitch; }
    // The change of radius over the thread's length.
    double GetTaper() const { return m_dTaper; }
    void SetTaper(double taper) { m_dTaper = taper; }
    // Degrees between the starts of a multi-start thread.
    double GetMultiStartAngle() const { return m_dMultiStartAngle; }
    void SetMultiStartAngle(double angle) { m_dMultiStartAngle = angle; }
    FSysEnum::ThreadCutStyle GetCutStyle() const { return m_iCutStyle; }
    void SetCutStyle(FSysEnum::ThreadCutStyle style) { m_iCutStyle = style; }

private:
    double m_dFinalDiameter = 0.0;
    double m_dZ = 0.0;
    double m_dThreadDepth = 0.0;
    double m_dDepthFirstCut = 0.0;
    double m_dCutAngle = 0.0;
    double m_dThreadPitch = 0.0;
    double m_dTaper = 0.0;
    double m_dMultiStartAngle = 0.0;
    FSysEnum::ThreadCutStyle m_iCutStyle = FSysEnum::ThreadConstantArea;
};

// Starts a threading pass (131): the spindle-synchronised feed of `pitch`
// per revolution toward `end program Z`.
class FCmdThreadInitiate : public FCommand
{
public:
    FCmdThreadInitiate();
    FCmdThreadInitiate(const FCmdThreadInitiate&) = default;
    FCmdThreadInitiate& operator=(const FCmdThreadInitiate&) = default;
    ~FCmdThreadInitiate() override;

    FCmdThreadInitiate* Clone() const override { return new FCmdThreadInitiate(*this); }
    void ConvertToUnits(FEnum::Units units) override;

    double GetThreadPitch() const { return m_dThreadPitch; }
    void SetThreadPitch(double pitch) { m_dThreadPitch = pitch; }
    double GetEndProgramZ() const { return m_dEndProgramZ; }
    void SetEndProgramZ(double z) { m_dEndProgramZ = z; }

private:
    double m_dThreadPitch = 0.0;
    double m_dEndProgramZ = 0.0;
};

// Ends a threading pass (132).
class FCmdThreadTerminate : public FCommand
{
public:
    FCmdThreadTerminate();
    FCmdThreadTerminate(const FCmdThreadTerminate&) = default;
    FCmdThreadTerminate& operator=(const FCmdThreadTerminate&) = default;
    ~FCmdThreadTerminate() override;

    FCmdThreadTerminate* Clone() const override { return new FCmdThreadTerminate(*this); }
};
