#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class FCfgAxis;
class FCfgAxisServo;

// The word protocol of the simulated boards: the step board "Pulsar" (type 0)
// and the servo board "Servona" (type 1). Controller plug-ins build requests
// as FSimRequest values and answers come back as FSimAnswer values; Encode and
// Decode are the only code that packs or unpacks words.
//
// Every message, request or answer, is a run of 32-bit words:
//   word 0        header: code (bits 31-24), payload word count (bits 23-16),
//                 sequence number (bits 15-0; an answer echoes its request's)
//   word 1        program line (signed; -1 when the request has none)
//   words 2..n+1  payload (the code fixes the count)
//   word n+2      check word over words 0..n+1 (see Check)
// Positions are signed counts of the board's resolution (a step of
// m_dCuttingRes on Pulsar, 1 / m_dScale on Servona), absolute from the
// board's counter zero; rates are IEEE single floats in counts per second
// (and per second squared), carried as their bit patterns.
class FSimProtocol
{
public:
    static constexpr int INT_AXES = 4;
    static constexpr int INT_LINES = 16; // input lines and output lines each
    static constexpr int INT_HEADER_WORDS = 2;
    static constexpr int INT_FRAME_WORDS = 3; // header, line and check word
    static constexpr int INT_MAX_SEQUENCE = 0xFFFF;
    static constexpr int INT_NO_LINE = -1;
    static constexpr uint32_t UINT_FIRMWARE_VERSION = 0x00010000;

    enum BoardType
    {
        BoardPulsar = 0,
        BoardServona = 1,
    };

    // Request codes. Motion requests (line, arc, dwell) go into the board's
    // buffer; every other request acts at once.
    enum Request
    {
        RequestConnect = 0x01,     // answer AnswerConnect
        RequestReset = 0x02,       // board reset: buffer, outputs, spindle, counters cleared
        RequestAxisSetup = 0x03,   // top velocity, acceleration, error limit of one axis
        RequestLine = 0x10,        // buffered straight segment
        RequestArc = 0x11,         // buffered arc section
        RequestDwell = 0x12,       // buffered pause of m_iDwellMs
        RequestOutputs = 0x18,     // switch the output lines in m_uOutputMask
        RequestSpindle = 0x19,     // spindle speed and direction
        RequestFeedHold = 0x20,    // decelerate on the path and hold
        RequestResume = 0x21,      // continue after a hold
        RequestStop = 0x22,        // decelerate, then drop the buffer
        RequestOverride = 0x23,    // feedrate factor
        RequestJog = 0x30,         // move one axis until jog stop, a switch or m_iDistance
        RequestJogStop = 0x31,     // decelerate the jog
        RequestSeek = 0x32,        // move one axis until an input reaches a state
        RequestStatus = 0x40,      // answer AnswerStatus
        RequestEepromWrite = 0x50, // store m_uValue at m_iAddress
        RequestUsbRate = 0x51,     // high-speed link on or off
    };

    enum Answer
    {
        AnswerAck = 0x80,     // accepted; payload: free buffer slots
        AnswerStatus = 0x81,  // FSimStatus
        AnswerConnect = 0x82, // FSimIdentity
        AnswerRefused = 0x83, // not accepted; payload: a Refusal
        AnswerBadData = 0x84, // the request could not be read; payload: a Refusal
    };

    enum Refusal
    {
        RefusalNone = 0,
        RefusalBufferFull = 1,  // try again once the buffer has room
        RefusalBusy = 2,        // the board is in a state that cannot take this request
        RefusalBadArgument = 3, // an axis, line or value out of range
        RefusalArcGeometry = 4, // reserved: an arc section the board will not run
        RefusalFault = 5,       // the board is in its fault state
        RefusalBadCheck = 6,    // bad data: the check word does not match
        RefusalBadLength = 7,   // bad data: the payload count does not fit the code
        RefusalUnknownCode = 8, // bad data: no such request
    };

    enum State
    {
        StateIdle = 0,
        StateMoving = 1,
        StateHolding = 2,
        StateJogging = 3,
        StateHoming = 4, // a seek is running
        StateFault = 5,
    };

    enum Fault
    {
        FaultNone = 0,
        FaultFollowingError = 1, // Servona: an axis lagged more than its error limit
        FaultUnderrun = 2,       // the buffer ran dry while the path still had speed
    };

    // Bits of FSimStatus::m_uSwitches: the two limit switches of each axis
    // (the one toward machine zero is also the home switch), the probe and the
    // tool sensor, whatever input lines they are wired to.
    static constexpr uint32_t SwitchLimitNegative(int axis) { return 1u << (2 * axis); }
    static constexpr uint32_t SwitchLimitPositive(int axis) { return 1u << (2 * axis + 1); }
    static constexpr uint32_t UINT_SWITCH_PROBE = 1u << 8;
    static constexpr uint32_t UINT_SWITCH_TOOL_SENSOR = 1u << 9;

    // The check word of a message: each word folded into a running value
    // rotated left by 5 bits, starting from 0x5A5A5A5A, so any single flipped
    // bit changes it.
    static uint32_t Check(const uint32_t* words, size_t count);

    static uint32_t MakeHeader(int code, int payloadCount, int sequence);
    static int HeaderCode(uint32_t header) { return static_cast<int>(header >> 24); }
    static int HeaderCount(uint32_t header) { return static_cast<int>((header >> 16) & 0xFF); }
    static int HeaderSequence(uint32_t header) { return static_cast<int>(header & 0xFFFF); }
    // Payload words a code takes, or -1 for an unknown code.
    static int PayloadCount(int code);
    // Words of the whole message that starts with `header`.
    static size_t MessageLength(uint32_t header) { return HeaderCount(header) + INT_FRAME_WORDS; }

    static uint32_t FloatWord(float value);
    static float WordFloat(uint32_t word);

    // Board counts per unit of length (or degree) of an axis: 1 / m_dCuttingRes
    // on Pulsar, m_dScale on Servona; 0 for a resolution of 0.
    static double CountsPerUnit(int boardType, const FCfgAxis& axis, const FCfgAxisServo& servo);

    static std::string RequestName(int code);
    static std::string AnswerName(int code);
    static std::string StateName(int state);
};

// One request with every field any request can carry; Encode writes only the
// fields its code uses and Decode fills only those.
class FSimRequest
{
public:
    int m_iCode = FSimProtocol::RequestStatus;
    int m_iSequence = 0;
    int m_iLine = FSimProtocol::INT_NO_LINE;

    // Line and arc: the axes that move (bit per axis) and the absolute ends of
    // all four (an axis outside the mask keeps its position).
    uint32_t m_uAxisMask = 0;
    std::array<int32_t, FSimProtocol::INT_AXES> m_aiEnd{};
    // Arc: centre in the plane's two axes (first, second), the plane
    // (FEnum::Plane numbers), the direction; a third moving axis makes a helix.
    std::array<int32_t, 2> m_aiCentre{};
    int m_iPlane = 0;
    bool m_bClockwise = false;
    // Line, arc, jog and seek: path speed (counts per second), acceleration
    // (counts per second squared); line and arc: speed at the end (0 to stop).
    float m_fFeed = 0.0F;
    float m_fAccel = 0.0F;
    float m_fEndVelocity = 0.0F;

    // Jog, seek and axis setup: the axis; jog and seek: the direction (+1 or -1).
    int m_iAxis = 0;
    int m_iDirection = 1;
    // Jog: the longest travel (counts, 0 for no bound); seek: the longest
    // travel before giving up, then m_iExtra counts on past the switch.
    int32_t m_iDistance = 0;
    int32_t m_iExtra = 0;
    // Seek: the input line watched and the state it must reach (true: on).
    int m_iInput = 0;
    bool m_bInputState = true;

    int32_t m_iDwellMs = 0;
    uint32_t m_uOutputMask = 0;   // low 16 bits used
    uint32_t m_uOutputValues = 0; // low 16 bits used
    float m_fSpindleRpm = 0.0F;
    int m_iSpindleDirection = 0; // 1 clockwise, -1 counter-clockwise, 0 off
    float m_fOverride = 1.0F;
    // Axis setup: top velocity (counts per second), m_fAccel, and the
    // following-error limit in counts (Servona; 0 takes the board's own).
    float m_fVelocityMax = 0.0F;
    int32_t m_iErrorLimit = 0;
    int32_t m_iAddress = 0;
    uint32_t m_uValue = 0;
    bool m_bHiSpeed = false;

    bool operator==(const FSimRequest& other) const = default;

    std::vector<uint32_t> Encode() const;
    // The request in `words` (a whole message); throws FSimProtocolError with
    // the refusal when the words cannot be read.
    static FSimRequest Decode(const std::vector<uint32_t>& words);
};

// What a connect answer reports: the board and its counters.
class FSimIdentity
{
public:
    int m_iBoardType = FSimProtocol::BoardPulsar;
    uint32_t m_uFirmware = FSimProtocol::UINT_FIRMWARE_VERSION;
    // True once after power-up or a reset, until the next connect reads it:
    // the counters no longer count from the host's machine zero.
    bool m_bWasReset = false;
    std::array<int32_t, FSimProtocol::INT_AXES> m_aiCounter{};
    uint32_t m_uEepromWrites = 0;
    bool m_bHiSpeed = false;
    int32_t m_iBufferMs = 0;    // buffer capacity in milliseconds of motion
    int32_t m_iBufferSlots = 0; // buffer capacity in requests

    bool operator==(const FSimIdentity& other) const = default;
};

// What a status answer reports.
class FSimStatus
{
public:
    int m_iState = FSimProtocol::StateIdle;
    int m_iFault = FSimProtocol::FaultNone;
    // The last motion request completed and the one running (sequence -1 and
    // line -1 when none), so a host can tell which program line ran.
    int m_iLastSequence = -1;
    int m_iLastLine = FSimProtocol::INT_NO_LINE;
    int m_iRunningSequence = -1;
    int m_iRunningLine = FSimProtocol::INT_NO_LINE;
    int32_t m_iBufferFreeMs = 0;
    int32_t m_iBufferFreeSlots = 0;
    std::array<int32_t, FSimProtocol::INT_AXES> m_aiPosition{}; // counts
    uint32_t m_uSwitches = 0;                                   // FSimProtocol switch bits
    uint32_t m_uInputs = 0;                                     // bit per input line, set when tripped (on)
    uint32_t m_uOutputs = 0;                                    // bit per output line, set when on
    float m_fSpindleRpm = 0.0F;
    uint32_t m_uSpindleIndex = 0; // index pulses since the spindle was first turned on
    // The last seek: whether its input reached the state, and the axis
    // position (counts) where it did.
    bool m_bSeekFound = false;
    int32_t m_iSeekPosition = 0;
    int32_t m_iFollowingError = 0; // Servona: largest lag of any axis now, counts
    float m_fOverride = 1.0F;
    uint32_t m_uVirtualMs = 0; // the board's clock

    bool operator==(const FSimStatus& other) const = default;
};

// One answer.
class FSimAnswer
{
public:
    int m_iCode = FSimProtocol::AnswerAck;
    int m_iSequence = 0;
    int m_iLine = FSimProtocol::INT_NO_LINE;
    int m_iRefusal = FSimProtocol::RefusalNone; // refused and bad-data answers
    int32_t m_iFreeSlots = 0;                   // ack
    FSimStatus m_status;                        // status answers
    FSimIdentity m_identity;                    // connect answers

    bool operator==(const FSimAnswer& other) const = default;

    std::vector<uint32_t> Encode() const;
    // The answer in `words` (a whole message); throws FSimProtocolError when
    // the words cannot be read (a corrupt or cut answer).
    static FSimAnswer Decode(const std::vector<uint32_t>& words);
};

// Raised by Decode: the words were not a readable message.
class FSimProtocolError
{
public:
    FSimProtocolError(int refusal, std::string text) : m_iRefusal(refusal), m_strText(std::move(text)) {}
    int GetRefusal() const { return m_iRefusal; }
    const std::string& GetText() const { return m_strText; }

private:
    int m_iRefusal;
    std::string m_strText;
};
