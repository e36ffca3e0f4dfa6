// Writes the example machine setups and tool tables into a folder:
//   write_example_machines <folder>
// mill-inch: a three-axis benchtop mill in inches; mill-metric-rotary: a
// metric mill with a rotary fourth axis; lathe-inch: a two-axis lathe in
// inches. Each machine gets a .setup and a .tools file, written by the same
// records the engine loads them into, and a .sim file for the simulated machine.
#include "tarvex/common/File.h"
#include "tarvex/common/Message.h"
#include "tarvex/config/CfgGroupSetup.h"
#include "tarvex/config/CfgGroupTooling.h"

#include <cstdio>
#include <initializer_list>
#include <string>

namespace
{
struct FLinearAxis
{
    double dSize;        // travel
    double dPitch;       // screw turns per unit of length
    int iStepMode;       // drive steps per full motor step
    double dMaxRamp;     // top feedrate reached by ramping
    double dThresh;      // feedrate that starts and stops without a ramp
    double dRamprate;    // length per second squared
    double dHomeFeed;    // homing feedrate
    double dHomeBackoff; // off the home switch
    int iAxisSign;       // 1: zero at the low end; 0: zero at the top (Z homes up)
    int iHomeOrder;
};

void SetLinearAxis(FCfgAxis& axis, const FLinearAxis& values)
{
    axis.m_bUseAxis = true;
    axis.m_iActuator = FSysEnum::ActuatorLinear;
    axis.m_dAxisSize = values.dSize;
    axis.m_dScrewPitch = values.dPitch;
    axis.m_iStepMode = values.iStepMode;
    axis.m_dFeedrateMaxRamp = values.dMaxRamp;
    axis.m_dFeedrateThresh = values.dThresh;
    axis.m_dFeedrateCCtol = values.dThresh;
    axis.m_dRamprate = values.dRamprate;
    axis.m_dFeedrateHome = values.dHomeFeed;
    axis.m_dHomeSwitchDist = values.dHomeBackoff;
    axis.m_iAxisSign = values.iAxisSign;
    axis.m_iHomeOrder = values.iHomeOrder;
    axis.SetCuttingRes(FCfgSignal::DriverStepDirection);
}

// The fourth axis as a rotary table with the usual 72:1 worm drive.
void SetRotaryAxis(FCfgAxis& axis, int homeOrder)
{
    axis.m_bUseAxis = true;
    axis.m_iActuator = FSysEnum::ActuatorRotary;
    axis.m_dScrewPitch = FCfgAxis::DBL_DEFAULT_ROTARY_SCREWPITCH;
    axis.m_dGearRatio = FCfgAxis::DBL_DEFAULT_ROTARY_GEARRATIO;
    axis.m_dFeedrateThresh = FCfgAxis::DBL_DEFAULT_ROTARY_FEEDRATETHRESH;
    axis.m_dFeedrateMaxRamp = FCfgAxis::DBL_DEFAULT_ROTARY_FEEDRATEMAXRAMP;
    axis.m_dFeedrateCCtol = FCfgAxis::DBL_DEFAULT_ROTARY_FEEDRATECCTOL;
    axis.m_dHomeSwitchDist = FCfgAxis::DBL_DEFAULT_ROTARY_HOMESWITCHDIST;
    axis.m_dFeedrateHome = FCfgAxis::DBL_DEFAULT_ROTARY_FEEDRATEHOME;
    axis.m_dHomeTolerance = FCfgAxis::DBL_DEFAULT_ROTARY_HOMETOLERANCE;
    axis.m_dAxisSize = FCfgAxis::DBL_DEFAULT_ROTARY_AXISSIZE;
    axis.m_dRamprate = FCfgAxis::DBL_DEFAULT_ROTARY_RAMPRATE;
    axis.m_bHasEnvLimit = false; // a rotary table turns endlessly
    axis.m_iHomeOrder = homeOrder;
    axis.SetCuttingRes(FCfgSignal::DriverStepDirection);
}

void UnuseAxis(FCfgAxis& axis)
{
    axis.m_bUseAxis = false;
    axis.m_bHomeAxis = false;
}

// A normally closed limit switch at one end of an axis.
void SetLimitInput(FCfgInput& input, const char* description, int axis, int direction)
{
    input.m_strDescription = description;
    input.m_bNormallyClosed = true;
    input.m_iFunction = FCfgInput::FunctionAxisLimit;
    input.m_iAxis = axis;
    input.m_iDirection = direction;
}

void SetInput(FCfgInput& input, const char* description, int function, bool normallyClosed)
{
    input.m_strDescription = description;
    input.m_bNormallyClosed = normallyClosed;
    input.m_iFunction = function;
}

void SetMcode(FCfgMcodeOutput& mcode, int number, const char* description, int line,
              FBitAction::BitSetting setting)
{
    mcode.m_iNumber = number;
    mcode.m_strDescription = description;
    mcode.m_bactOutput.SetSetting(line, setting);
}

// The X and Y limit switches of a mill table on inputs 0 to 3.
void SetTableLimitInputs(FCfgGroupSetup& setup)
{
    SetLimitInput(setup.CfgInput(0), "X- limit", FEnum::AxisX, FSysEnum::PolarityNegative);
    SetLimitInput(setup.CfgInput(1), "X+ limit", FEnum::AxisX, FSysEnum::PolarityPositive);
    SetLimitInput(setup.CfgInput(2), "Y- limit", FEnum::AxisY, FSysEnum::PolarityNegative);
    SetLimitInput(setup.CfgInput(3), "Y+ limit", FEnum::AxisY, FSysEnum::PolarityPositive);
}

// The emergency stop on input 6, cycle start and feed hold buttons on 8 and 9.
void SetOperatorInputs(FCfgGroupSetup& setup)
{
    SetInput(setup.CfgInput(6), "Emergency stop", FCfgInput::FunctionSafety, true);
    SetInput(setup.CfgInput(8), "Cycle start", FCfgInput::FunctionCycleStart, false);
    SetInput(setup.CfgInput(9), "Feed hold", FCfgInput::FunctionFeedHold, false);
}

// Output 0 switches the spindle, 1 flood and 2 mist coolant, with the
// M-codes programs use for them.
void SetSpindleAndCoolant(FCfgGroupSetup& setup)
{
    setup.CfgOutput(0).m_strDescription = "Spindle on";
    setup.CfgOutput(1).m_strDescription = "Flood coolant";
    setup.CfgOutput(2).m_strDescription = "Mist coolant";
    SetMcode(setup.CfgMcodeOutput(0), 3, "Spindle on", 0, FBitAction::BitOn);
    SetMcode(setup.CfgMcodeOutput(1), 5, "Spindle off", 0, FBitAction::BitOff);
    setup.CfgMcodeOutput(1).m_bBeforeMove = false;
    SetMcode(setup.CfgMcodeOutput(2), 7, "Mist coolant on", 2, FBitAction::BitOn);
    SetMcode(setup.CfgMcodeOutput(3), 8, "Flood coolant on", 1, FBitAction::BitOn);
    SetMcode(setup.CfgMcodeOutput(4), 9, "Coolant off", 1, FBitAction::BitOff);
    setup.CfgMcodeOutput(4).m_bactOutput.SetOff(2);
    // The spindle takes a moment to reach speed before the first cut.
    setup.CfgMcodeOutput(0).m_dDelaySec = 2.0;
}

// Motor lines 0 .. n-1 drive the listed axes.
void SetMotorLines(FCfgGroupSetup& setup, std::initializer_list<int> axes)
{
    int line = 0;
    for (int axis : axes)
        setup.CfgMotorLine(line++).m_iAxis = axis;
}

// The board: a Pulsar chip with the expansion board, so 16 input lines.
void SetBoard(FCfgGroupSetup& setup)
{
    setup.CfgMain().m_iSgType = 1;
    setup.CfgMain().m_iPulsarChip = 11;
    setup.CfgMain().m_bIoExpansionBoard = true;
    setup.CfgComm().m_iBaudrate = 3;
    // No power-sense input is wired on these machines.
    setup.CfgToolChange().m_bCheckPower = false;
}

void SetTool(FCfgTool& tool, const char* description, double diameter, double x, double z)
{
    tool.m_strDescription = description;
    tool.m_dDiameter = diameter;
    tool.m_offGeom.SetValue(FEnum::AxisX, x);
    tool.m_offGeom.SetValue(FEnum::AxisZ, z);
}

// Places 1 .. count hold tools 1 .. count.
void ArrangeFirstTools(FCfgGroupTooling& tooling, int count)
{
    for (int place = 0; place < count; ++place)
        tooling.CfgArrange(0).m_aiTool[place] = place + 1;
}

void MakeMillInch(FCfgGroupSetup& setup, FCfgGroupTooling& tooling)
{
    setup.CfgMain().m_iMachineToolType = FCfgMain::MachineToolMill;
    setup.CfgMain().m_iUnitsSetup = FEnum::UnitsInches;
    SetBoard(setup);
    // 5-turn-per-inch screws, half-stepped 200-step motors: 0.0005 in per step.
    SetLinearAxis(setup.CfgAxis(0), {12.0, 5.0, 2, 60.0, 6.0, 1.0, 10.0, 0.1, 1, 2});
    SetLinearAxis(setup.CfgAxis(1), {8.0, 5.0, 2, 60.0, 6.0, 1.0, 10.0, 0.1, 1, 3});
    SetLinearAxis(setup.CfgAxis(2), {6.0, 5.0, 2, 40.0, 6.0, 0.8, 8.0, 0.1, 0, 1});
    UnuseAxis(setup.CfgAxis(3));
    SetMotorLines(setup, {FEnum::AxisX, FEnum::AxisY, FEnum::AxisZ});

    SetTableLimitInputs(setup);
    SetLimitInput(setup.CfgInput(4), "Z- limit", FEnum::AxisZ, FSysEnum::PolarityNegative);
    SetLimitInput(setup.CfgInput(5), "Z+ limit", FEnum::AxisZ, FSysEnum::PolarityPositive);
    SetInput(setup.CfgInput(7), "Tool length sensor", FCfgInput::FunctionSense, false);
    SetInput(setup.CfgInput(10), "Touch probe", FCfgInput::FunctionSense, false);
    SetOperatorInputs(setup);
    SetSpindleAndCoolant(setup);
    // Probing moves (G38.2 to G38.5) watch the touch probe.
    setup.CfgProbe().m_bUse = true;
    setup.CfgProbe().m_iInputLine = 10;

    FCfgSenseTool& sensor = setup.CfgSenseTool();
    sensor.m_iInputLine = 7;
    sensor.m_posSensorMach = FPosition(11.0, 7.0, 0.0, 0.0);
    sensor.m_dStartMach = -2.0;
    sensor.m_dStopMach = -5.5;
    sensor.m_dFeedrate = 4.0;

    SetTool(tooling.CfgTool(0), "1/4 in 2-flute end mill", 0.25, 0.0, 1.5);
    SetTool(tooling.CfgTool(1), "1/2 in 4-flute end mill", 0.5, 0.0, 2.0);
    SetTool(tooling.CfgTool(2), "#7 drill", 0.201, 0.0, 2.75);
    SetTool(tooling.CfgTool(3), "3/8 in 90 degree spot drill", 0.375, 0.0, 1.8);
    ArrangeFirstTools(tooling, 4);
}

// The length settings of a millimetre setup, in round millimetre values.
void SetMillimetreDefaults(FCfgGroupSetup& setup)
{
    FCfgMain& main = setup.CfgMain();
    main.m_iUnitsSetup = FEnum::UnitsMillimetres;
    main.m_dFeedrateMaxArc = 2500.0;
    main.m_dGeomTolerance = 0.025;
    main.m_adDebounceDistance[0] = 0.04;
    main.m_adDebounceDistance[1] = 4.0;
    main.m_dArcRadiusTolerance = 2.5;
    for (int line = 0; line < FCfgGroupSetup::INT_INPUTS; ++line)
        setup.CfgInput(line).m_dDebounceDistance = 0.025;
    setup.CfgThreading().m_dDepthMin = 0.05;
    setup.CfgThreading().m_dDepthFinalPass = 0.05;
    setup.CfgInterpreter().m_dCannedCycleD = 0.25;
    setup.CfgInterpreter().m_dHelixChordError = 0.025;
    setup.CfgToolChange().m_dFeedrate = 25.0;
    setup.CfgSenseZero().m_dFeedrate = 25.0;
    setup.CfgSenseZero().m_dDistanceMax = 25.0;
    setup.CfgSenseZero().m_dSensorOffset = 25.0;
    setup.CfgProbe().m_dFeedrate = 25.0;
    setup.CfgProbe().m_dDiameter = 2.0;
    FCfgImport& import = setup.CfgImport();
    import.m_iDecimals = 3;
    import.m_dJoinTol = 0.025;
    import.m_dZup = 5.0;
    import.m_dFeedrate = 250.0;
    import.m_dFeedratePlunge = 125.0;
    import.m_dZdownHoles = -2.5;
    import.m_dZdownMill = -2.5;
    import.m_dDepthIncr = 2.5;
    import.m_dSplineChordError = 0.25;
}

void MakeMillMetricRotary(FCfgGroupSetup& setup, FCfgGroupTooling& tooling)
{
    setup.CfgMain().m_iMachineToolType = FCfgMain::MachineToolMill;
    SetMillimetreDefaults(setup);
    SetBoard(setup);
    // 5 mm lead ball screws (0.2 turns per mm), 10 microsteps: 0.0025 mm per step.
    SetLinearAxis(setup.CfgAxis(0), {400.0, 0.2, 10, 3000.0, 150.0, 50.0, 300.0, 2.5, 1, 2});
    SetLinearAxis(setup.CfgAxis(1), {250.0, 0.2, 10, 3000.0, 150.0, 50.0, 300.0, 2.5, 1, 3});
    SetLinearAxis(setup.CfgAxis(2), {150.0, 0.2, 10, 2000.0, 150.0, 40.0, 200.0, 2.5, 0, 1});
    SetRotaryAxis(setup.CfgAxis(3), 4);
    setup.CfgMain().m_dRotaryCtrToProgZeroZ = 60.0;
    SetMotorLines(setup, {FEnum::AxisX, FEnum::AxisY, FEnum::AxisZ, FEnum::AxisA});

    SetTableLimitInputs(setup);
    SetLimitInput(setup.CfgInput(4), "Z+ limit", FEnum::AxisZ, FSysEnum::PolarityPositive);
    SetInput(setup.CfgInput(5), "A home", FCfgInput::FunctionAxisInput, false);
    setup.CfgInput(5).m_iAxis = FEnum::AxisA;
    setup.CfgInput(5).m_dDebounceDistance = 0.5; // degrees
    SetInput(setup.CfgInput(7), "Touch probe", FCfgInput::FunctionSense, false);
    SetOperatorInputs(setup);
    SetSpindleAndCoolant(setup);

    // The probe shares the spindle; no tool-length sensor is fitted.
    setup.CfgSenseTool().m_bUse = false;
    setup.CfgProbe().m_bUse = true;
    setup.CfgProbe().m_iInputLine = 7;

    SetTool(tooling.CfgTool(0), "6 mm 3-flute end mill", 6.0, 0.0, 38.0);
    SetTool(tooling.CfgTool(1), "10 mm 4-flute end mill", 10.0, 0.0, 45.0);
    SetTool(tooling.CfgTool(2), "6.8 mm drill (M8 tap)", 6.8, 0.0, 62.0);
    SetTool(tooling.CfgTool(3), "M8 x 1.25 tap", 8.0, 0.0, 58.0);
    SetTool(tooling.CfgTool(4), "Touch probe, 2 mm ball", 2.0, 0.0, 80.0);
    ArrangeFirstTools(tooling, 5);
}

void MakeLatheInch(FCfgGroupSetup& setup, FCfgGroupTooling& tooling)
{
    setup.CfgMain().m_iMachineToolType = FCfgMain::MachineToolLathe;
    setup.CfgMain().m_iUnitsSetup = FEnum::UnitsInches;
    SetBoard(setup);
    // X is the cross slide (10 turns per inch), Z the carriage (8 turns per inch).
    SetLinearAxis(setup.CfgAxis(0), {3.0, 10.0, 2, 30.0, 4.0, 0.5, 5.0, 0.05, 0, 1});
    UnuseAxis(setup.CfgAxis(1));
    SetLinearAxis(setup.CfgAxis(2), {14.0, 8.0, 2, 50.0, 5.0, 1.0, 10.0, 0.1, 0, 2});
    UnuseAxis(setup.CfgAxis(3));
    SetMotorLines(setup, {FEnum::AxisX, FEnum::AxisZ});

    SetLimitInput(setup.CfgInput(0), "X+ limit", FEnum::AxisX, FSysEnum::PolarityPositive);
    SetLimitInput(setup.CfgInput(1), "Z+ limit", FEnum::AxisZ, FSysEnum::PolarityPositive);
    SetLimitInput(setup.CfgInput(2), "Z- limit", FEnum::AxisZ, FSysEnum::PolarityNegative);
    SetInput(setup.CfgInput(7), "Tool setter", FCfgInput::FunctionSense, false);
    SetOperatorInputs(setup);
    SetSpindleAndCoolant(setup);
    setup.CfgSenseTool().m_bUse = false;
    // Probing moves (G38.2 to G38.5) touch a tool off on the tool setter; the
    // lathe has no digitizing probe.
    setup.CfgProbe().m_iInputLine = 7;

    // One index pulse per spindle turn keeps threading passes in step.
    setup.CfgThreading().m_iSpindlePulsesPerRev = 1;
    setup.CfgThreading().m_bUseIndexPulse = true;
    setup.CfgThreading().m_iSpringPasses = 2;

    SetTool(tooling.CfgTool(0), "Right-hand turning tool, 1/64 in nose", 0.03125, 0.0, 0.0);
    SetTool(tooling.CfgTool(1), "Parting tool 0.094 in", 0.0, 0.012, -0.25);
    SetTool(tooling.CfgTool(2), "60 degree threading tool", 0.0, -0.005, 0.1);
    ArrangeFirstTools(tooling, 3);
}

// What the simulated machine adds to each setup (docs/simulator.md): where
// the axes power up, the limit switches (beyond the travel by twice the
// widest home switch distance, as the self-test places them without a .sim
// file: homing finds its zero a seek's step past the switch, and the travel
// counted from there must still end short of the far one), the workpiece,
// the true tool lengths (a little off the tool table, as real tools are), the
// spindle.
const char* const SIM_MILL_INCH = "# The simulated mill-inch: a block on the table, tools 1-4 in the rack.\n"
                                  "clock = max\n"
                                  "power_up = 6 4 -1 0\n"
                                  "switch_offset = 0.2\n"
                                  "block = 2 2 -7 6 5 -5\n"
                                  "probe_length = 1\n"
                                  "sensor_top = -7\n"
                                  "tool = 1\n"
                                  "tool_length = 1 1.502\n"
                                  "tool_length = 2 1.998\n"
                                  "tool_length = 3 2.753\n"
                                  "tool_length = 4 1.8\n"
                                  "spindle_max_rpm = 10000\n"
                                  "spindle_ramp = 5000\n";

const char* const SIM_MILL_METRIC_ROTARY =
    "# The simulated mill-metric-rotary: a cast block with an uneven top.\n"
    "clock = max\n"
    "power_up = 200 125 -20 0\n"
    "switch_offset = 5\n"
    "block = 100 50 -180 300 200 -120\n"
    "height_map = 3 2  -121 -120 -122  -120.5 -120.25 -121.5\n"
    "probe_length = 80\n"
    "tool = 5\n"
    "tool_length = 1 38.02\n"
    "tool_length = 2 44.97\n"
    "tool_length = 3 62.05\n"
    "tool_length = 4 57.96\n"
    "tool_length = 5 80\n"
    "spindle_max_rpm = 18000\n"
    "spindle_ramp = 6000\n";

const char* const SIM_LATHE_INCH = "# The simulated lathe-inch: one index pulse a turn for threading.\n"
                                   "clock = max\n"
                                   "power_up = -1.5 0 -7 0\n"
                                   "switch_offset = 0.2\n"
                                   "spindle_max_rpm = 2500\n"
                                   "spindle_ramp = 1000\n"
                                   "spindle_pulses = 1\n";

bool WriteText(const std::string& path, const char* text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fputs(text, file) >= 0;
    return std::fclose(file) == 0 && written;
}

template <class Group> bool WriteGroup(const Group& group, const std::string& path)
{
    FFile file(path);
    if (!file.Open(true))
        return false;
    group.Write(file);
    return file.Close(false);
}

bool WriteMachine(const std::string& folder, const char* name,
                  void (*make)(FCfgGroupSetup&, FCfgGroupTooling&), const char* sim)
{
    FCfgGroupSetup setup;
    FCfgGroupTooling tooling;
    make(setup, tooling);
    const std::string base = folder + "/" + name;
    const bool written = WriteGroup(setup, base + ".setup") && WriteGroup(tooling, base + ".tools") &&
                         WriteText(base + ".sim", sim);
    if (!written)
        std::fprintf(stderr, "write_example_machines: cannot write %s.setup, %s.tools or %s.sim\n",
                     base.c_str(), base.c_str(), base.c_str());
    return written;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fputs("Usage: write_example_machines <folder>\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    try
    {
        const bool written =
            WriteMachine(folder, "mill-inch", MakeMillInch, SIM_MILL_INCH) &&
            WriteMachine(folder, "mill-metric-rotary", MakeMillMetricRotary, SIM_MILL_METRIC_ROTARY) &&
            WriteMachine(folder, "lathe-inch", MakeLatheInch, SIM_LATHE_INCH);
        return written ? 0 : 1;
    }
    catch (const FMessage& message)
    {
        std::fprintf(stderr, "write_example_machines: engine message %u\n", message.GetID());
        return 1;
    }
}
