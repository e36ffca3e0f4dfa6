#pragma once

#include "GcodeAction.h"
#include "GcodeBlock.h"
#include "GcodeCodes.h"
#include "GcodeSettings.h"

#include <array>
#include <string_view>

class FGcodeParameters;

// The modal state of a program and the execution of one block in the order
// of RS274/NGC, producing the block's actions. Positions are tracked in the
// setup's unit, in program coordinates (machine coordinates less the program
// zero and the tool offset), so that moves have lengths, arcs can be checked
// and the position parameters hold values. Control flow (O-words, M98, M99,
// macros) belongs to the caller: the decoder only reports what it asks for.
class FGcodeDecoder
{
public:
    using Axes = FGcodeSettings::Axes;

    // Where the caller stands while a line runs.
    struct Context
    {
        // The M-code whose macro is running (its own number means the
        // built-in code there), or -1.
        int m_iMacroMcode = -1;
        bool m_bInToolMacro = false;
        // M99 ends a subprogram, or restarts the main program.
        bool m_bInSubprogram = false;
        bool m_bInSubroutine = false;
    };

    // What the caller must do after Execute returns.
    struct Request
    {
        enum Kind
        {
            NONE,
            MACRO,  // run m_svMacro in place, then Execute again with the same resume point
            CALL,   // M98: subprogram m_iProgram, m_iRepeat times
            RETURN, // M99 in a subprogram
            END,    // M2, M30 or M99 in the main program: nothing more is read
        };
        Kind m_eKind = NONE;
        std::string_view m_svMacro;
        int m_iMacroMcode = -1; // the M-code of a macro, -1 for the tool-change macro
        int m_iProgram = 0;
        int m_iRepeat = 1;
    };

    // How far a block has run; a fresh one starts it.
    struct Resume
    {
        int m_iStep = 0;
        int m_iIndex = 0;
    };

    explicit FGcodeDecoder(FGcodeParameters& parameters);

    // Takes the settings and puts the modal state where a program starts.
    void Configure(const FGcodeSettings& settings);
    void Reset();

    // Runs the block from resume on, appending its actions to out.
    Request Execute(const FGcodeBlock& block, const Context& context, Resume& resume, FGcodeBlockResult& out);

    int GetUnits() const { return m_iUnits; }
    const FGcodeSettings& GetSettings() const { return m_settings; }
    // The program position in the setup's unit.
    const Axes& GetPosition() const { return m_posProgram; }

private:
    enum Step
    {
        STEP_MESSAGE,
        STEP_FEED_MODE,
        STEP_FEED,
        STEP_SPEED,
        STEP_TOOL_SELECT,
        STEP_INPUT_WAIT,
        STEP_TOOL_CHANGE,
        STEP_SPINDLE,
        STEP_COOLANT,
        STEP_OVERRIDE,
        STEP_USER_BEFORE,
        STEP_DWELL,
        STEP_PLANE,
        STEP_UNITS,
        STEP_LATHE_MODE,
        STEP_CUTTER_COMP,
        STEP_TOOL_LENGTH,
        STEP_FIXTURE,
        STEP_PATH_MODE,
        STEP_DISTANCE,
        STEP_RETURN_MODE,
        STEP_SCALE,
        STEP_NON_MODAL,
        STEP_MOTION,
        STEP_USER_AFTER,
        STEP_STOP,
        STEP_COUNT
    };

    // The codes of one line sorted by what they do.
    struct Plan
    {
        std::array<int, GcodeCodes::G_GROUP_COUNT> aiG;
        std::array<const GcodeCodes::GCode*, GcodeCodes::G_GROUP_COUNT> apG;
        const GcodeCodes::GCode* pMotion = nullptr;
        uint32_t uGroups = 0; // the G groups present on the line
        std::array<int, GcodeCodes::M_GROUP_COUNT> aiM;
        bool bMist = false, bFlood = false;
        // M-codes run by configuration records: substitutions and outputs,
        // before and after the motion, in the order written. Only the first
        // count entries of each list are set.
        std::array<int, FGcodeBlock::MAX_CODES> aiUserBefore, aiUserAfter;
        int iUserBefore = 0, iUserAfter = 0;
        // Output records attached to built-in codes, by when they act.
        std::array<int, FGcodeBlock::MAX_CODES> aiOutputBefore, aiOutputAfter;
        int iOutputBefore = 0, iOutputAfter = 0;
        int iMotion = -1; // the motion that runs on this line, -1 none
        bool bAxes = false;
        // The steps that have something to do on this line.
        uint32_t uSteps = 0;
    };

    void MakePlan(const FGcodeBlock& block, const Context& context, Plan& plan) const;
    void PlanSteps(const FGcodeBlock& block, Plan& plan) const;
    void CheckWords(const FGcodeBlock& block, const Plan& plan) const;
    uint32_t RefusedAxisLetters() const;
    void RefuseAxisWords(const FGcodeBlock& block) const;
    void ApplyAssignments(const FGcodeBlock& block);
    bool RunStep(int step, const FGcodeBlock& block, const Plan& plan, const Context& context, Resume& resume,
                 Request& request, FGcodeBlockResult& out);

    // Steps (GcodeDecoderModes.cpp).
    void DoFeedMode(const Plan& plan, FGcodeBlockResult& out);
    void DoFeed(const FGcodeBlock& block, FGcodeBlockResult& out);
    void DoSpeed(const FGcodeBlock& block, FGcodeBlockResult& out);
    void DoToolSelect(const FGcodeBlock& block);
    void DoInputWait(const FGcodeBlock& block, const Plan& plan, FGcodeBlockResult& out);
    bool DoToolChange(const Plan& plan, const Context& context, Resume& resume, Request& request,
                      FGcodeBlockResult& out);
    void DoSpindleCoolantOverride(int step, const Plan& plan, FGcodeBlockResult& out);
    bool DoUser(bool before, const Plan& plan, const Context& context, Resume& resume, Request& request,
                FGcodeBlockResult& out);
    void EmitAttachedOutput(int number, FGcodeBlockResult& out) const;
    // A tool number word (T, H, D): 0 to 100.
    static int ToolWord(const FGcodeBlock& block, char letter);
    static bool Lists(const std::array<int, FGcodeBlock::MAX_CODES>& list, int count, int number);
    void DoDwell(const FGcodeBlock& block, const Plan& plan, FGcodeBlockResult& out);
    void DoPlaneUnitsLathe(int step, const Plan& plan, FGcodeBlockResult& out);
    void DoCutterComp(const FGcodeBlock& block, const Plan& plan, FGcodeBlockResult& out);
    void DoToolLength(const FGcodeBlock& block, const Plan& plan, FGcodeBlockResult& out);
    void DoFixture(const FGcodeBlock& block, const Plan& plan, FGcodeBlockResult& out);
    void DoDistanceReturn(int step, const Plan& plan, FGcodeBlockResult& out);
    void DoScale(const FGcodeBlock& block, const Plan& plan, FGcodeBlockResult& out);
    void DoStop(const FGcodeBlock& block, const Plan& plan, const Context& context, Request& request,
                FGcodeBlockResult& out);

    // Offsets and reference points (GcodeDecoderCoords.cpp).
    void DoNonModal(const FGcodeBlock& block, const Plan& plan, FGcodeBlockResult& out);
    void DoG10(const FGcodeBlock& block, FGcodeBlockResult& out);
    void DoReference(const FGcodeBlock& block, int code, FGcodeBlockResult& out);
    void DoSetZero(const FGcodeBlock& block, FGcodeBlockResult& out);
    void DoCancelZero(FGcodeBlockResult& out);
    void DoLocalOffset(const FGcodeBlock& block, FGcodeBlockResult& out);
    void SelectFixture(int fixture);
    void UpdateCoordinateParameters();
    void UpdatePositionParameters();

    // Motion (GcodeDecoderMotion.cpp).
    void DoMotion(const FGcodeBlock& block, const Plan& plan, FGcodeBlockResult& out);
    void DoLine(const FGcodeBlock& block, const Plan& plan, FGcodeBlockResult& out);
    void DoArc(const FGcodeBlock& block, FGcodeBlockResult& out);
    void ArcCentre(const FGcodeBlock& block, const Axes& end, int first, int second, const char* code,
                   FGcodeAction& action, double& cx, double& cy) const;
    void DoProbe(const FGcodeBlock& block, FGcodeBlockResult& out);
    void DoDrill(const FGcodeBlock& block, const Plan& plan, FGcodeBlockResult& out);
    void RetainCycleWords(const FGcodeBlock& block, bool peck);
    Axes PositionAfterCycle(const FGcodeAxes& handed, int count) const;
    void DoThread(const FGcodeBlock& block, FGcodeBlockResult& out);
    void DoThreadPass(const FGcodeBlock& block, FGcodeBlockResult& out);
    void EmitMoveMode(int mode, FGcodeBlockResult& out);
    void EmitFeedForMove(double length, const char* code, FGcodeBlockResult& out);
    double CurrentFeed(const char* code) const;

    // Conversions.
    bool IsLinear(int axis) const { return axis < 3 || !m_settings.m_bFourthAxisRotary; }
    double ToSetup(int axis, double value) const { return IsLinear(axis) ? value * m_dToSetup : value; }
    // A division by 1 gives its dividend exactly, so the common case skips it.
    double FromSetup(int axis, double value) const
    {
        return IsLinear(axis) && m_dToSetup != 1.0 ? value / m_dToSetup : value;
    }
    // The axis words of the block as handed on: X halved in diameter mode.
    FGcodeAxes HandedAxes(const FGcodeBlock& block) const;
    // Program position of the end of a move that the program wrote in its
    // own coordinates (local offset and scaling apply when absolute).
    Axes ProgramEnd(const FGcodeAxes& handed, bool absolute) const;
    Axes MachineFromProgram(const Axes& program) const;
    Axes ProgramFromMachine(const Axes& machine) const;
    // The program's own coordinates (local offset and scaling undone), in
    // program units: what the position parameters show.
    double WrittenFromProgram(int axis, double program) const;
    double ScaleOf(int axis) const { return axis < 3 ? m_adScale[axis] : 1.0; }
    char FourthLetter() const { return m_settings.m_bFourthAxisRotary ? 'A' : 'W'; }
    // Axis 0 to 3: whether the machine has it.
    bool AxisUsed(int axis) const
    {
        return axis < 3 ? m_settings.m_abAxisUsed[axis] : m_settings.m_bFourthAxisUsed;
    }
    // The axes the machine has, as a mask of FGcodeAxes.
    uint8_t UsedAxes() const;
    std::string WithParameterValues(const std::string& text) const;
    void SetUnits(int units);

    FGcodeParameters& m_parameters;
    FGcodeSettings m_settings;

    // Modal state.
    int m_iMotion = -1; // G-code in tenths, -1 none yet
    int m_iPlane = 0;
    bool m_bAbsolute = true;
    bool m_bArcAbsolute = false;
    int m_iFeedMode = 940;
    int m_iUnits = 0;
    double m_dToSetup = 1.0; // program unit to setup unit
    bool m_bDiameterMode = false;
    int m_iCutterComp = 0;
    int m_iToolOffsetMode = 0;
    int m_iFixture = -1;
    bool m_bReturnInitial = true;
    double m_dFeedPerMinute = -1.0; // program units per minute, -1 none
    double m_dFeedPerRev = -1.0;
    double m_dInverseTime = -1.0; // the F of this line in G93
    double m_dSpindleSpeed = 0.0;
    int m_iToolSelected = -1;
    int m_iToolInSpindle = -1;
    int m_iMoveMode = -1; // the last move mode handed on, -1 unknown

    // Coordinates, setup units.
    Axes m_posProgram{};
    Axes m_offProgramZero{};
    Axes m_offBaseZero{}; // the program zero before G92
    Axes m_offTool{};
    Axes m_offLocal{};
    std::array<double, 3> m_adScale{1.0, 1.0, 1.0};
    Axes m_posScaleCentre{};
    bool m_bZeroShifted = false;
    Axes m_posProbe{};
    bool m_bCoordinatesChanged = false;
    Axes m_posShown{}; // the position the parameters show

    // Numbers a canned cycle keeps from line to line, setup units; cleared by
    // G80 and by changes of units or positioning mode.
    struct Retained
    {
        bool bR = false, bZ = false, bQ = false, bP = false;
        double dR = 0.0, dZ = 0.0, dQ = 0.0, dP = 0.0;
        // The program Z where the cycle began: its initial level until G80
        // or another motion mode.
        bool bInitial = false;
        double dInitial = 0.0;
    } m_retained;

    // The tables as the program has changed them with G10, G28.1 and G30.1.
    std::array<Axes, FGcodeSettings::FIXTURE_COUNT> m_aoffFixture{};
    std::array<FGcodeSettings::RefPoint, FGcodeSettings::REF_POINT_COUNT> m_aRefPoint{};
    std::array<FGcodeSettings::Tool, FGcodeSettings::TOOL_COUNT> m_aTool{};
};
