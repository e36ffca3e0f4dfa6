#pragma once

#include "tarvex/sim/SimProtocol.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// What a .sim file sets beside the machine's setup; every field has a value
// that works without a file. Lengths are in the setup's unit, in machine
// coordinates.
class FSimSettings
{
public:
    enum ClockMode
    {
        ClockMax = 0,    // as fast as the host can go; stops while the board waits for data
        ClockReal = 1,   // one virtual millisecond per wall millisecond
        ClockFactor = 2, // m_dClockFactor virtual milliseconds per wall millisecond
    };

    int m_iClockMode = ClockMax;
    double m_dClockFactor = 1.0;
    // Where the axes are when the board powers up (machine coordinates).
    std::array<double, FSimProtocol::INT_AXES> m_adPowerUp{};
    // How far beyond a travel end its limit switch trips (0: at the end).
    double m_dSwitchOffset = 0.0;
    // The workpiece: a block between two corners; its top is flat at
    // m_adBlockMax[2] or, with a height map, the map's heights over a grid of
    // m_iMapColumns x m_iMapRows points spanning the block's X-Y extent (row
    // 0 at the lowest Y, heights interpolated bilinearly).
    bool m_bHasBlock = false;
    std::array<double, 3> m_adBlockMin{};
    std::array<double, 3> m_adBlockMax{};
    int m_iMapColumns = 0;
    int m_iMapRows = 0;
    std::vector<double> m_adMap;
    // The probe input line (-1: the probe settings' line) and its tip length
    // below the spindle nose.
    int m_iProbeInput = -1;
    double m_dProbeLength = 0.0;
    // The tool sensor input line (-1: the tool-sensing settings' line); the
    // sensor sits at the tool-sensing settings' m_posSensorMach.
    int m_iSensorInput = -1;
    // The tool in the spindle and the true length of each tool number (a
    // tool not listed has length 0).
    int m_iTool = 0;
    std::vector<std::pair<int, double>> m_aToolLengths;
    // Spindle: top speed, acceleration (rpm per second), encoder pulses per turn.
    double m_dSpindleMaxRpm = 24000.0;
    double m_dSpindleRampRpmPerSec = 12000.0;
    int m_iSpindlePulsesPerRev = 1;
    // Servona: the lag of an axis behind its command, in seconds of its
    // velocity, which is its following error.
    double m_dServoLagSec = 0.002;
    // Buffer slots (requests) besides its m_dBufferSec of motion.
    int m_iBufferSlots = 256;
    // Where the tool sensor's top is, as the machine Z of a tool tip; NaN
    // takes the Z of the tool-sensing settings' m_posSensorMach.
    double m_dSensorTop = std::numeric_limits<double>::quiet_NaN();

    double ToolLength(int tool) const;

    // Reads .sim text (one "key = values" a line, '#' starts a comment; see
    // docs/simulator.md); throws std::runtime_error naming the file, the line
    // and the cause.
    static FSimSettings Parse(const std::string& text, const std::string& fileName);
    static FSimSettings ReadFile(const std::string& path);
    // The .sim file of a setup file: the same path with ".sim" for its extension.
    static std::string SimPathFor(const std::string& setupPath);
};

// What makes an event fire, and what it then does.
class FSimEvent
{
public:
    enum Trigger
    {
        TriggerTime = 0,     // when the virtual clock reaches m_iTimeMs
        TriggerLine = 1,     // when a motion request of program line m_iLine starts
        TriggerPosition = 2, // when axis m_iAxis reaches or crosses m_dPosition (machine coordinates)
    };
    enum Action
    {
        ActionSetInput = 0,    // input m_iInput on (m_bState) or off
        ActionDropLink = 1,    // the link goes down: sends fail, the modem lines drop
        ActionRestoreLink = 2, // the link comes back
        ActionHold = 3,        // the board starts a feed hold of its own
        ActionBoardReset = 4,  // the board resets as at power-up, axes stay where they are
    };

    int m_iTrigger = TriggerTime;
    uint32_t m_iTimeMs = 0;
    int m_iLine = 0;
    int m_iAxis = 0;
    double m_dPosition = 0.0;
    int m_iAction = ActionSetInput;
    int m_iInput = 0;
    bool m_bState = true;
};

// A fault on demand; it lasts until ClearFaults (a board reset acts once).
class FSimFault
{
public:
    enum Kind
    {
        KindLinkDrop = 0,     // sends fail with the link's error, the modem lines are down
        KindCorruptWords = 1, // the next m_iCount answers each have one bit flipped
        // Answers are held m_iDelayMs wall milliseconds and reach the host
        // with the first Transmit after that, before that call's own answers.
        KindLateWords = 2,
        KindBoardReset = 3, // the board resets at once
        KindDeadSwitch = 4, // input m_iInput stays as it is now, whatever trips it
    };

    int m_iKind = KindLinkDrop;
    int m_iCount = 1;
    int m_iDelayMs = 0;
    int m_iInput = 0;
};

// One line of the log: an executed motion request, or a switch or other
// board event.
class FSimLogEntry
{
public:
    enum Kind
    {
        KindLine = 0,
        KindArc = 1,
        KindDwell = 2,
        KindJog = 3,
        KindSeek = 4,
        KindSwitch = 5, // an input changed: m_iInput and m_bState
        KindEvent = 6,  // something else: m_strText says what (hold, reset, fault, link)
    };

    int m_iKind = KindLine;
    int m_iSequence = -1;
    int m_iLine = FSimProtocol::INT_NO_LINE;
    // Board counts at the start and the end of a move.
    std::array<int32_t, FSimProtocol::INT_AXES> m_aiStart{};
    std::array<int32_t, FSimProtocol::INT_AXES> m_aiEnd{};
    // Board time (milliseconds the board spent on buffered motion, so gaps
    // while it waited for data do not count) at the start and at the end.
    uint32_t m_uStartMs = 0;
    uint32_t m_uEndMs = 0;
    int m_iInput = -1;
    bool m_bState = false;
    std::string m_strText;

    bool operator==(const FSimLogEntry& other) const = default;
    // The entry as one text line (format in docs/simulator.md).
    std::string Format() const;
};

// The simulated machine: one board (Pulsar or Servona, from the setup's
// m_iControllerType) wired to a machine with axes, switches, a workpiece, a
// tool sensor, inputs, outputs and a spindle, driven by a 1 kHz virtual clock.
//
// Threads: one sim thread, started by the first Configure and joined by
// Shutdown or at process exit, runs the clock. Every other operation may be
// called from any thread. m_mutex (in the implementation) guards the whole
// model: the board, the machine, the clock, events, faults and the log. The
// answer sink is called only inside Transmit, on the sending thread, never
// with m_mutex held (so it may send again); m_sinkMutex (re-entrant) guards
// the sink and is taken before m_mutex, never while it is held.
class FSimMachine
{
public:
    using AnswerSink = std::function<void(const std::vector<uint32_t>& answer)>;

    static FSimMachine& Instance();

    FSimMachine(const FSimMachine&) = delete;
    FSimMachine& operator=(const FSimMachine&) = delete;
    ~FSimMachine();

    // Builds the machine from the setup (FSys::CfgMain, CfgAxis, CfgAxisServo,
    // CfgInput, CfgSenseTool, CfgProbe) and the settings: powers the board up,
    // clears events, faults and the log, sets the clock to 0, and starts the
    // sim thread when it is not running.
    void Configure(const FSimSettings& settings = FSimSettings());
    // Configure with the settings of a .sim file; throws as FSimSettings::ReadFile.
    void ConfigureFile(const std::string& simPath);
    bool IsConfigured() const;
    // Stops and joins the sim thread; Configure starts it again.
    void Shutdown();

    // The clock.
    void SetClock(int clockMode, double factor = 1.0);
    uint32_t GetTimeMs() const;  // virtual milliseconds since Configure
    uint32_t GetBoardMs() const; // board time, as in the log

    // The link, used by the SimLink comm module: a message of request words
    // goes in (more than one may follow each other, and one may be split
    // across calls); answers go to the sink. Returns false, taking nothing,
    // while the link is down.
    void SetAnswerSink(AnswerSink sink);
    bool Transmit(const std::vector<uint32_t>& words);
    bool IsLinkUp() const;

    // Events and faults.
    void AddEvent(const FSimEvent& event);
    void InjectFault(const FSimFault& fault);
    void ClearFaults();

    // The machine as the world sees it: an input line pressed from outside
    // (a start button, say), the lines, the true axis positions in machine
    // coordinates, the spindle.
    void SetInput(int line, bool on);
    uint32_t GetInputs() const;
    uint32_t GetOutputs() const;
    double GetPosition(int axis) const;
    int GetBoardType() const;
    int GetState() const;
    double GetSpindleRpm() const;
    uint32_t GetSpindleIndexCount() const;
    uint64_t GetSpindleEncoderCount() const;
    void SetTool(int tool);

    // The log.
    std::vector<FSimLogEntry> GetLog() const;
    std::vector<std::string> GetLogLines() const;
    void ClearLog();

    // Waits, with a bound, until the board is idle with an empty buffer, or
    // until the log holds at least `entries` entries; true when it happened.
    bool WaitForIdle(std::chrono::milliseconds bound) const;
    bool WaitForLogSize(size_t entries, std::chrono::milliseconds bound) const;

private:
    class FImpl;

    FSimMachine();

    std::unique_ptr<FImpl> m_pImpl;
};
