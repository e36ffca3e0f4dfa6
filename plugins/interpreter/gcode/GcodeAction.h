#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class FGcodeLineSource;

// Four axis values (X, Y, Z, fourth axis) of which only some may be given.
struct FGcodeAxes
{
    std::array<double, 4> m_ad{};
    uint8_t m_uMask = 0;

    bool Has(int axis) const { return (m_uMask >> axis) & 1u; }
    double Get(int axis) const { return m_ad[axis]; }
    void Set(int axis, double value)
    {
        m_ad[axis] = value;
        m_uMask = static_cast<uint8_t>(m_uMask | (1u << axis));
    }
    bool IsEmpty() const { return m_uMask == 0; }
};

// One thing a program line asks of the machine, decoded. The kinds follow the
// engine's command classes, so that each becomes one command (or a short
// fixed sequence) later. Lengths are in the program's units at the time of
// the line, as the program wrote them: in relative positioning they are
// increments; on a lathe X is always a radius. Angles are in degrees.
struct FGcodeAction
{
    enum Kind : uint8_t
    {
        MESSAGE,       // m_strText: an operator message (MSG comment); shown, not a pause
        FEEDRATE,      // FCmdFeedrate. m_dValue: length per minute (inverse-time and per-revolution feeds
                       // converted)
        SPINDLE_SPEED, // FCmdSpindleSpeed. m_dValue: revolutions per minute
        INPUT_WAIT, // FCmdInputWait. m_iValue input line; m_bFlag wait for the normal state (M101); m_strText
        TOOL_CHANGE,   // FCmdToolChange. m_iValue tool
        SPINDLE,       // m_iValue 1 clockwise (M3), -1 counter-clockwise (M4), 0 stop (M5); its lines come
                       // from an MCODE_OUTPUT that follows when the setup has one
        COOLANT,       // m_iValue the M-code: 7 mist, 8 flood, 9 off; lines as for SPINDLE
        FEED_OVERRIDE, // FCmdEnableFeedrateOverride. m_bFlag enabled (M48) or disabled (M49)
        MCODE_OUTPUT,  // FCmdOutputLine. m_iValue M-code, m_iSelect M-code output record
        DWELL,         // FCmdDwell. m_dValue seconds
        PLANE,         // FCmdPlaneSelect. m_iValue 0 XY, 1 ZX, 2 YZ
        UNITS,         // FCmdUnits. m_iValue 0 inches, 1 millimetres
        CUTTER_COMP,   // FCmdToolRadiusOffset. m_iValue 0 off, 1 left, 2 right; m_iSelect D (-1 the current
                       // tool)
        TOOL_OFFSET,   // FCmdToolOffset. m_iValue -1 subtract, 0 none, 1 add; m_iSelect H
        FIXTURE,       // FCmdFixtureOffset. m_iValue fixture record 0..105
        POSITION_MODE, // FCmdPositionMode. m_bFlag absolute
        RETURN_LEVEL,  // FCmdReturnPosition. m_bFlag return to the initial level (G98), else to R (G99)
        SCALE,         // FCmdScale. m_adNumber[0..2] factors of X, Y, Z; m_axEnd the centre
        SET_ZERO,      // FCmdSetZero. m_axEnd: the current position reads these values from now on
        LOCAL_OFFSET,  // FCmdLocalCoord. m_axEnd: the whole local offset
        CONFIG_CHANGE, // FCmdChangeConfig. m_iValue ConfigTarget, m_iSelect record; m_axEnd values; m_bFlag
                       // see ConfigTarget;
                       // m_bFlag2 m_dValue holds a tool diameter
        SEEK_HOME,     // FCmdSeekHome: home the machine's axes
        REFERENCE,     // safe moves (FCmdSafeMove): first to m_axAux, the intermediate point (when given) in
                       // absolute program coordinates and the setup's units, then the axes of
                       // m_axEnd.m_uMask to reference point m_iSelect
        MOVE_MODE,     // FCmdMoveMode. m_iValue 0 rapid, 1 feed; written when the mode changes
        LINE,          // FCmdLine. m_axEnd; m_bFlag rapid; m_bFlag2 end in machine coordinates; m_dLength
        ARC,           // FCmdArc. m_axEnd; m_iValue 1 clockwise, 0 counter-clockwise; m_iSelect plane;
                       // m_bFlag radius form with radius m_dValue, else m_axAux the I, J, K offsets
                       // from the start to the centre (as X, Y, Z); m_dLength
        DRILL,  // FCmdDrill. m_iValue the cycle (73, 81 .. 89); m_axEnd hole and bottom; m_uFlags DrillFlag;
                // m_adNumber DrillNumber given where m_uNumbers has the bit
        THREAD, // FCmdThread. m_adNumber ThreadNumber (all given)
        THREAD_PASS, // FCmdThreadInitiate, a threading move, FCmdThreadTerminate. m_axEnd; m_dValue pitch
                     // (length per revolution)
        INPUT_SEEK,  // FCmdInputSeek. m_axEnd; m_iValue input line; m_bFlag seek until the input trips (else
                     // until it releases); m_bFlag2 a miss is an error; m_dValue feedrate
        PAUSE,       // FCmdPause. m_bFlag optional stop (M1); m_strText
        PROGRAM_END, // FCmdProgramComplete. m_bFlag reset (M30); m_bFlag2 restart from the top (M99 in the
                     // main program)
    };

    enum ConfigTarget
    {
        // Tool m_iSelect's geometry offset on the axes of m_axEnd. With m_bFlag the values are where
        // the current position is to read with that offset in force (G10 L10).
        CONFIG_TOOL = 0,
        // Fixture record m_iSelect on the axes of m_axEnd. With m_bFlag the values are where the
        // current position is to read in that fixture (G10 L20).
        CONFIG_FIXTURE = 1,
        // Reference point m_iSelect becomes the current position (G28.1, G30.1); no values.
        CONFIG_REF_POINT = 2,
    };

    enum DrillFlag : uint8_t
    {
        DRILL_PECK = 1,
        DRILL_HIGH_SPEED = 2,
        DRILL_DELAY = 4,
        DRILL_FEED_RETRACT = 8,
        // The line started the cycle (it wrote the cycle's G-code); otherwise it repeats the active
        // cycle at a new position.
        DRILL_ORIGINAL = 16,
        // A later line of a cycle begun on an earlier one (no other motion and no G80 between): its
        // levels count from the initial level kept since then.
        DRILL_CONTINUES = 32,
    };
    enum DrillNumber
    {
        DRILL_R = 0, // retract level
        DRILL_Q = 1, // peck depth
        DRILL_P = 2, // delay at the bottom, seconds
        DRILL_F = 3, // feedrate, length per minute
        DRILL_L = 4, // repeat count
    };
    enum ThreadNumber
    {
        THREAD_DIAMETER = 0, // final diameter
        THREAD_Z = 1,        // end of the thread
        THREAD_DEPTH = 2,
        THREAD_FIRST_CUT = 3,
        THREAD_ANGLE = 4, // included angle of the thread, degrees
        THREAD_PITCH = 5,
        THREAD_TAPER = 6,
        THREAD_START_ANGLE = 7, // multi-start angle, degrees
        THREAD_STYLE = 8,       // cut style 0 .. 3
    };

    // Provided, so that a new action is built from the initialisers below
    // alone rather than zero-filled first: lines add one or more each.
    FGcodeAction() {}

    Kind m_eKind = MESSAGE;
    int m_iValue = 0;
    int m_iSelect = -1;
    double m_dValue = 0.0;
    double m_dLength = 0.0;
    bool m_bFlag = false;
    bool m_bFlag2 = false;
    uint8_t m_uFlags = 0;
    uint16_t m_uNumbers = 0;
    FGcodeAxes m_axEnd;
    FGcodeAxes m_axAux;
    std::array<double, 9> m_adNumber{};
    std::string m_strText;

    void SetNumber(int index, double value)
    {
        m_adNumber[index] = value;
        m_uNumbers = static_cast<uint16_t>(m_uNumbers | (1u << index));
    }
    bool HasNumber(int index) const { return (m_uNumbers >> index) & 1u; }
};

// The decoded actions of one program line (or of one line of a macro), in
// the order the machine performs them.
struct FGcodeBlockResult
{
    std::vector<FGcodeAction> m_vActions;
    // The program line, and the line inside an M-code macro (-1 when the
    // actions do not come from a macro).
    int m_iLineNumber = 0;
    int m_iMacroLineNumber = -1;
    // The program file the line belongs to: the loaded program, an included
    // file or a subroutine file. Not owned.
    const FGcodeLineSource* m_pSource = nullptr;
    // The units in force after the line (0 inches, 1 millimetres).
    int m_iUnits = 0;

    FGcodeAction& Add(FGcodeAction::Kind kind)
    {
        m_vActions.emplace_back();
        m_vActions.back().m_eKind = kind;
        return m_vActions.back();
    }
    void Clear()
    {
        m_vActions.clear();
        m_iLineNumber = 0;
        m_iMacroLineNumber = -1;
        m_pSource = nullptr;
    }
};
