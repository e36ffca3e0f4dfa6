#pragma once

#include "tarvex/common/Enums.h"
#include "tarvex/config/CfgAxis.h"
#include "tarvex/config/CfgAxisServo.h"
#include "tarvex/config/CfgComm.h"
#include "tarvex/config/CfgDirectServo.h"
#include "tarvex/config/CfgFixture.h"
#include "tarvex/config/CfgImport.h"
#include "tarvex/config/CfgInput.h"
#include "tarvex/config/CfgInputResponse.h"
#include "tarvex/config/CfgInterlock.h"
#include "tarvex/config/CfgInterpreter.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/config/CfgMcodeOutput.h"
#include "tarvex/config/CfgMcodeSub.h"
#include "tarvex/config/CfgMotorLine.h"
#include "tarvex/config/CfgOutput.h"
#include "tarvex/config/CfgProbe.h"
#include "tarvex/config/CfgRackPos.h"
#include "tarvex/config/CfgRefPoint.h"
#include "tarvex/config/CfgSenseTool.h"
#include "tarvex/config/CfgSenseZero.h"
#include "tarvex/config/CfgSignal.h"
#include "tarvex/config/CfgThreading.h"
#include "tarvex/config/CfgToolChange.h"
#include "tarvex/config/RecordList.h"

#include <array>

class FBitGroup;
class FFile;

// The machine setup: every record of a setup file, with the queries that need
// more than one record.
//
// The records live inside the group for its whole life and bind their items
// once, at construction; the group is therefore neither copied nor moved (copy
// the data with SetDataFrom). The engine's threads read the records without a
// lock while the setup changes only between runs (see FSys).
class FCfgGroupSetup
{
public:
    static constexpr int INT_AXES = 4;
    static constexpr int INT_INPUTS = 16;
    static constexpr int INT_OUTPUTS = 16;
    static constexpr int INT_FIXTURES = 106;
    static constexpr int INT_REF_POINTS = 20;
    static constexpr int INT_MCODES = 50;
    static constexpr int INT_RACK_POSITIONS = 20;
    static constexpr int INT_INTERLOCKS = 10;
    static constexpr int INT_INPUT_RESPONSES = 10;
    static constexpr int INT_MOTOR_LINES = 4;

    FCfgGroupSetup();
    FCfgGroupSetup(const FCfgGroupSetup&) = delete;
    FCfgGroupSetup& operator=(const FCfgGroupSetup&) = delete;
    virtual ~FCfgGroupSetup();

    // Every record in the order of a setup file.
    void Write(FFile& file) const;
    void Read(FFile& file);
    // Record by record in the group's order; copying configures the axes.
    void SetDataFrom(const FCfgGroupSetup& other);
    bool IsDataEqual(const FCfgGroupSetup& other) const;
    // The derived values of the four axes; then throws FMsgErrorSetup for a
    // value the engine cannot work with (FCfgInterpreter::CheckValues).
    void Configure();

    int GetAxisCount() const;
    // Twice the coarsest resolution of the used axes X, Y and Z, raised to a
    // multiple of 0.0001; 0 when none of them is used.
    double GetArcRadiusToleranceMin() const;
    bool IsWithinMachineEnvelope(double value, int axis) const;
    double GetHighestRackInitialMach() const;
    // The fastest ramp top speed of the used axes, steps per second.
    double GetVelocityMax() const;
    // The step rate per second the signal generator sustains, from the step
    // timing (the pulse time when `pulseTiming`, else the time between
    // steps) and the main record's sample count.
    double GetVelocityLimitSg(bool pulseTiming) const;
    bool GetIsrModeSg() const;
    // The first motor line driving `axis`, or -1.
    int GetMotorLineFirstForAxis(FEnum::Axis axis) const;

    // Input lines by their function; the *Line(states) forms give the first
    // line that is on in `states` and has the function, or -1.
    bool StartLineExists() const;
    int GetStartLine() const;
    int GetStartLineTripped(const FBitGroup& states) const;
    int GetSafetyErrorLine(const FBitGroup& states) const;
    int GetLimitErrorLine(const FBitGroup& states) const;
    int GetFeedHoldLine(const FBitGroup& states) const;
    // The axis over whose travel an input line is debounced, or -1.
    int GetDebounceAxis(int inputLine) const;
    // The input's debounce distance in steps of `axis`.
    int GetDebounceSteps(int inputLine, int axis) const;
    // The substitution slot of an M-code, or -1; never one for the unassigned
    // number -9999.
    int GetMcodeSub(int mcode) const;

    // The records; an index outside a record array is a failed internal check.
    FCfgMain& CfgMain() { return m_cfgMain; }
    const FCfgMain& CfgMain() const { return m_cfgMain; }
    FCfgSignal& CfgSignal() { return m_cfgSignal; }
    const FCfgSignal& CfgSignal() const { return m_cfgSignal; }
    FCfgComm& CfgComm() { return m_cfgComm; }
    const FCfgComm& CfgComm() const { return m_cfgComm; }
    FCfgThreading& CfgThreading() { return m_cfgThreading; }
    const FCfgThreading& CfgThreading() const { return m_cfgThreading; }
    FCfgDirectServo& CfgDirectServo() { return m_cfgDirectServo; }
    const FCfgDirectServo& CfgDirectServo() const { return m_cfgDirectServo; }
    FCfgInterpreter& CfgInterpreter() { return m_cfgInterpreter; }
    const FCfgInterpreter& CfgInterpreter() const { return m_cfgInterpreter; }
    FCfgImport& CfgImport() { return m_cfgImport; }
    const FCfgImport& CfgImport() const { return m_cfgImport; }
    FCfgSenseTool& CfgSenseTool() { return m_cfgSenseTool; }
    const FCfgSenseTool& CfgSenseTool() const { return m_cfgSenseTool; }
    FCfgSenseZero& CfgSenseZero() { return m_cfgSenseZero; }
    const FCfgSenseZero& CfgSenseZero() const { return m_cfgSenseZero; }
    FCfgToolChange& CfgToolChange() { return m_cfgToolChange; }
    const FCfgToolChange& CfgToolChange() const { return m_cfgToolChange; }
    FCfgProbe& CfgProbe() { return m_cfgProbe; }
    const FCfgProbe& CfgProbe() const { return m_cfgProbe; }
    FCfgAxis& CfgAxis(int i) { return RecordAt(m_acfgAxis, i); }
    const FCfgAxis& CfgAxis(int i) const { return RecordAt(m_acfgAxis, i); }
    FCfgAxisServo& CfgAxisServo(int i) { return RecordAt(m_acfgAxisServo, i); }
    const FCfgAxisServo& CfgAxisServo(int i) const { return RecordAt(m_acfgAxisServo, i); }
    FCfgInput& CfgInput(int i) { return RecordAt(m_acfgInput, i); }
    const FCfgInput& CfgInput(int i) const { return RecordAt(m_acfgInput, i); }
    FCfgOutput& CfgOutput(int i) { return RecordAt(m_acfgOutput, i); }
    const FCfgOutput& CfgOutput(int i) const { return RecordAt(m_acfgOutput, i); }
    FCfgFixture& CfgFixture(int i) { return RecordAt(m_acfgFixture, i); }
    const FCfgFixture& CfgFixture(int i) const { return RecordAt(m_acfgFixture, i); }
    FCfgRefPoint& CfgRefPoint(int i) { return RecordAt(m_acfgRefPoint, i); }
    const FCfgRefPoint& CfgRefPoint(int i) const { return RecordAt(m_acfgRefPoint, i); }
    FCfgMcodeOutput& CfgMcodeOutput(int i) { return RecordAt(m_acfgMcodeOutput, i); }
    const FCfgMcodeOutput& CfgMcodeOutput(int i) const { return RecordAt(m_acfgMcodeOutput, i); }
    FCfgMcodeSub& CfgMcodeSub(int i) { return RecordAt(m_acfgMcodeSub, i); }
    const FCfgMcodeSub& CfgMcodeSub(int i) const { return RecordAt(m_acfgMcodeSub, i); }
    FCfgRackPos& CfgRackPos(int i) { return RecordAt(m_acfgRackPos, i); }
    const FCfgRackPos& CfgRackPos(int i) const { return RecordAt(m_acfgRackPos, i); }
    FCfgInterlock& CfgInterlock(int i) { return RecordAt(m_acfgInterlock, i); }
    const FCfgInterlock& CfgInterlock(int i) const { return RecordAt(m_acfgInterlock, i); }
    FCfgInputResponse& CfgInputResponse(int i) { return RecordAt(m_acfgInputResponse, i); }
    const FCfgInputResponse& CfgInputResponse(int i) const { return RecordAt(m_acfgInputResponse, i); }
    FCfgMotorLine& CfgMotorLine(int i) { return RecordAt(m_acfgMotorLine, i); }
    const FCfgMotorLine& CfgMotorLine(int i) const { return RecordAt(m_acfgMotorLine, i); }

private:
    void CreateItems();
    void ListInSaveOrder();
    // The first input line that is on in `states` and whose function passes
    // `matches`, or -1.
    int GetFirstTrippedInput(const FBitGroup& states, bool (*matches)(int function)) const;

    FCfgMain m_cfgMain;
    FCfgSignal m_cfgSignal;
    FCfgComm m_cfgComm;
    FCfgThreading m_cfgThreading;
    FCfgDirectServo m_cfgDirectServo;
    FCfgInterpreter m_cfgInterpreter;
    FCfgImport m_cfgImport;
    FCfgSenseTool m_cfgSenseTool;
    FCfgSenseZero m_cfgSenseZero;
    FCfgToolChange m_cfgToolChange;
    std::array<FCfgAxis, INT_AXES> m_acfgAxis;
    std::array<FCfgAxisServo, INT_AXES> m_acfgAxisServo;
    std::array<FCfgInput, INT_INPUTS> m_acfgInput;
    std::array<FCfgOutput, INT_OUTPUTS> m_acfgOutput;
    std::array<FCfgFixture, INT_FIXTURES> m_acfgFixture;
    std::array<FCfgRefPoint, INT_REF_POINTS> m_acfgRefPoint;
    std::array<FCfgMcodeOutput, INT_MCODES> m_acfgMcodeOutput;
    std::array<FCfgMcodeSub, INT_MCODES> m_acfgMcodeSub;
    std::array<FCfgRackPos, INT_RACK_POSITIONS> m_acfgRackPos;
    std::array<FCfgInterlock, INT_INTERLOCKS> m_acfgInterlock;
    std::array<FCfgInputResponse, INT_INPUT_RESPONSES> m_acfgInputResponse;
    FCfgProbe m_cfgProbe;
    std::array<FCfgMotorLine, INT_MOTOR_LINES> m_acfgMotorLine;

    FRecordList m_lstGroupOrder;
    FRecordList m_lstSaveOrder;
};
