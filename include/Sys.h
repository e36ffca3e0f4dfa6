#pragma once

#include "CfgGroupSetup.h"
#include "CfgGroupTooling.h"
#include "Offset.h"

class FFile;

// The engine's service singleton: it owns the machine setup and the tool table
// and hands out the records to every part of the engine, the plug-ins and the
// hosts.
//
// The singleton is created on first use (safely, whichever thread gets there
// first) and lives until Destroy. Records are read by every thread without a
// lock; they change only while no program runs, when the host loads a setup or
// the pipeline is configured again. Destroy must not race any use.
class FSys
{
public:
    static constexpr double DBL_FEEDRATE_OVERRRIDE_MIN = 0.01;
    static constexpr double DBL_FEEDRATE_OVERRRIDE_MAX = 99.99;
    static constexpr double DBL_MAX_ALLOWABLE_DWELL = 30.0; // seconds
    static constexpr double DBL_MIN_CHORD_LENGTH = 0.0001;
    static constexpr int INT_COMM_TRACK_LIST_SIZE = 2000;
    static constexpr int INT_DEBUG_CHANNEL_CNT = 10;
    // The fixture number that stands for no fixture offset; hosts may change it.
    static int INT_NO_FIXTURE_OFFSET;
    // A switch for plug-ins and hosts; the engine does not read it.
    static constexpr bool BLN_HEAD_HEIGHT_MODE = false;

    static FSys& Instance();
    // Deletes the singleton; the next Instance() starts with a fresh setup.
    static void Destroy();

    FSys(const FSys&) = delete;
    FSys& operator=(const FSys&) = delete;
    virtual ~FSys();

    // The whole groups, for the operations that span records (Configure,
    // SetDataFrom, the input and M-code lookups).
    static FCfgGroupSetup& CfgSetup();
    static FCfgGroupTooling& CfgTooling();

    // The records. An index outside a record array is a failed internal check
    // (message 9998).
    static FCfgMain& CfgMain() { return CfgSetup().CfgMain(); }
    static FCfgSignal& CfgSignal() { return CfgSetup().CfgSignal(); }
    static FCfgComm& CfgComm() { return CfgSetup().CfgComm(); }
    static FCfgThreading& CfgThreading() { return CfgSetup().CfgThreading(); }
    static FCfgInterpreter& CfgInterpreter() { return CfgSetup().CfgInterpreter(); }
    static FCfgImport& CfgImport() { return CfgSetup().CfgImport(); }
    static FCfgSenseTool& CfgSenseTool() { return CfgSetup().CfgSenseTool(); }
    static FCfgSenseZero& CfgSenseZero() { return CfgSetup().CfgSenseZero(); }
    static FCfgToolChange& CfgToolChange() { return CfgSetup().CfgToolChange(); }
    static FCfgDirectServo& CfgDirectServo() { return CfgSetup().CfgDirectServo(); }
    static FCfgProbe& CfgProbe() { return CfgSetup().CfgProbe(); }
    static FCfgAxis& CfgAxis(int axis) { return CfgSetup().CfgAxis(axis); }
    static FCfgAxisServo& CfgAxisServo(int axis) { return CfgSetup().CfgAxisServo(axis); }
    static FCfgMotorLine& CfgMotorLine(int line) { return CfgSetup().CfgMotorLine(line); }
    static FCfgInput& CfgInput(int line) { return CfgSetup().CfgInput(line); }
    static FCfgOutput& CfgOutput(int line) { return CfgSetup().CfgOutput(line); }
    static FCfgFixture& CfgFixture(int i) { return CfgSetup().CfgFixture(i); }
    static FCfgRefPoint& CfgRefPoint(int i) { return CfgSetup().CfgRefPoint(i); }
    static FCfgRackPos& CfgRackPos(int i) { return CfgSetup().CfgRackPos(i); }
    static FCfgMcodeOutput& CfgMcodeOutput(int i) { return CfgSetup().CfgMcodeOutput(i); }
    static FCfgMcodeSub& CfgMcodeSub(int i) { return CfgSetup().CfgMcodeSub(i); }
    static FCfgInterlock& CfgInterlock(int i) { return CfgSetup().CfgInterlock(i); }
    static FCfgInputResponse& CfgInputResponse(int i) { return CfgSetup().CfgInputResponse(i); }
    // Tool record of tool number index + 1.
    static FCfgTool& CfgTool(int index) { return CfgTooling().CfgTool(index); }
    static FCfgArrange& CfgArrange(int index) { return CfgTooling().CfgArrange(index); }

    // Every setup record, or the tools and then the arrangement, in file
    // order. A null file is a failed internal check; file errors pass through.
    static void ReadCfgSetup(FFile* file);
    static void SaveCfgSetup(FFile* file);
    static void ReadCfgTool(FFile* file);
    static void SaveCfgTool(FFile* file);

    static int GetAxisCount();
    // The nearest multiple of the axis's resolution (the upper one on a tie);
    // the value itself when the resolution is 0 (within 1e-7).
    static double Nodize(double value, int axis);
    // The geometry offset of tool 1 .. 100, each axis nodized; zero for tool 0.
    // A negative tool, or one above 100, is a failed internal check.
    static FOffset GetToolOffset(int tool);

private:
    FSys();

    FCfgGroupSetup m_cfgSetup;
    FCfgGroupTooling m_cfgTooling;
};
