/*
 * Turns requests and answers into framed words and back, and names codes and states. Encode runs
 * the field list of the message's code with a writer and passes the words to Frame, which adds a
 * header, a line word and a closing check word. Decode counts the code's fields, lets CheckFrame
 * accept or refuse the frame, and only then reads the fields by the same list. A refused frame
 * leaves as an FSimProtocolError holding the reason. The order of calls in a field list is the
 * word order of the message, so moving one changes the format for both ends.
 */
#include "tarvex/sim/SimProtocol.h"

#include "tarvex/config/CfgAxis.h"
#include "tarvex/config/CfgAxisServo.h"

#include <bit>
#include <cmath>

namespace
{

constexpr uint32_t UINT_CHECK_SEED = 0x5A5A5A5A;

// The payload of every code is described once, by a function that hands each
// field to a visitor: the writer appends it, the reader takes it, the counter
// counts it. So encoding, decoding and the payload counts cannot disagree.
class FWordWriter
{
public:
    explicit FWordWriter(std::vector<uint32_t>& words) : m_words(words) {}
    void operator()(const int32_t& value) { m_words.push_back(static_cast<uint32_t>(value)); }
    void operator()(const uint32_t& value) { m_words.push_back(value); }
    void operator()(const float& value) { m_words.push_back(FSimProtocol::FloatWord(value)); }
    void operator()(const bool& value) { m_words.push_back(value ? 1U : 0U); }

private:
    std::vector<uint32_t>& m_words;
};

// Takes the words in turn from a given start. at() makes a read past the end throw
// std::out_of_range. The words are held by reference and must outlive the reader.
class FWordReader
{
public:
    FWordReader(const std::vector<uint32_t>& words, size_t start) : m_words(words), m_iNext(start) {}
    void operator()(int32_t& value) { value = static_cast<int32_t>(Take()); }
    void operator()(uint32_t& value) { value = Take(); }
    void operator()(float& value) { value = FSimProtocol::WordFloat(Take()); }
    void operator()(bool& value) { value = Take() != 0; }

private:
    uint32_t Take() { return m_words.at(m_iNext++); }

    const std::vector<uint32_t>& m_words;
    size_t m_iNext;
};

// Adds one for a field of any type, because the writer and the reader also spend exactly one word
// on each field.
class FWordCounter
{
public:
    template <typename T> void operator()(const T&) { ++m_iCount; }
    int m_iCount = 0;
};

// Visits each element of m_aiEnd whether or not the mask names its axis, so the payload length
// does not depend on the mask.
template <typename R, typename Io> void ForEachEnd(R& request, Io& io)
{
    io(request.m_uAxisMask);
    for (auto& end : request.m_aiEnd)
        io(end);
}

// The payload of a request code; false for an unknown code.
template <typename R, typename Io> bool RequestFields(R& r, Io& io)
{
    // R is const FSimRequest while encoding and plain while decoding or counting. The choice of
    // fields may depend on m_iCode alone: CountOf runs this on a fresh message, so a field that
    // hung on another value would make its count wrong.
    switch (r.m_iCode)
    {
    // No payload: returning true with nothing visited gives a count of 0, which differs from the
    // -1 of an unknown code.
    case FSimProtocol::RequestConnect:
    case FSimProtocol::RequestReset:
    case FSimProtocol::RequestFeedHold:
    case FSimProtocol::RequestResume:
    case FSimProtocol::RequestStop:
    case FSimProtocol::RequestJogStop:
    case FSimProtocol::RequestStatus:
        return true;
    case FSimProtocol::RequestAxisSetup:
        io(r.m_iAxis), io(r.m_fVelocityMax), io(r.m_fAccel), io(r.m_iErrorLimit);
        return true;
    case FSimProtocol::RequestLine:
        ForEachEnd(r, io);
        io(r.m_fFeed), io(r.m_fAccel), io(r.m_fEndVelocity);
        return true;
    case FSimProtocol::RequestArc:
        ForEachEnd(r, io);
        io(r.m_aiCentre[0]), io(r.m_aiCentre[1]), io(r.m_iPlane), io(r.m_bClockwise);
        io(r.m_fFeed), io(r.m_fAccel), io(r.m_fEndVelocity);
        return true;
    case FSimProtocol::RequestDwell:
        io(r.m_iDwellMs);
        return true;
    case FSimProtocol::RequestOutputs:
        io(r.m_uOutputMask), io(r.m_uOutputValues);
        return true;
    case FSimProtocol::RequestSpindle:
        io(r.m_fSpindleRpm), io(r.m_iSpindleDirection);
        return true;
    case FSimProtocol::RequestOverride:
        io(r.m_fOverride);
        return true;
    case FSimProtocol::RequestJog:
        io(r.m_iAxis), io(r.m_iDirection), io(r.m_fFeed), io(r.m_fAccel), io(r.m_iDistance);
        return true;
    case FSimProtocol::RequestSeek:
        io(r.m_iAxis), io(r.m_iDirection), io(r.m_iInput), io(r.m_bInputState);
        io(r.m_fFeed), io(r.m_fAccel), io(r.m_iDistance), io(r.m_iExtra);
        return true;
    case FSimProtocol::RequestEepromWrite:
        io(r.m_iAddress), io(r.m_uValue);
        return true;
    case FSimProtocol::RequestUsbRate:
        io(r.m_bHiSpeed);
        return true;
    default:
        return false;
    }
}

// Visits the same fields whatever the state, so a status answer has a fixed length. A field
// inserted in the middle moves the words after it.
template <typename S, typename Io> void StatusFields(S& s, Io& io)
{
    io(s.m_iState), io(s.m_iFault), io(s.m_iLastSequence), io(s.m_iLastLine);
    io(s.m_iRunningSequence), io(s.m_iRunningLine), io(s.m_iBufferFreeMs), io(s.m_iBufferFreeSlots);
    for (auto& position : s.m_aiPosition)
        io(position);
    io(s.m_uSwitches), io(s.m_uInputs), io(s.m_uOutputs), io(s.m_fSpindleRpm), io(s.m_uSpindleIndex);
    io(s.m_bSeekFound), io(s.m_iSeekPosition), io(s.m_iFollowingError), io(s.m_fOverride);
    io(s.m_uVirtualMs);
}

template <typename I, typename Io> void IdentityFields(I& identity, Io& io)
{
    io(identity.m_iBoardType), io(identity.m_uFirmware), io(identity.m_bWasReset);
    for (auto& counter : identity.m_aiCounter)
        io(counter);
    io(identity.m_uEepromWrites), io(identity.m_bHiSpeed), io(identity.m_iBufferMs),
        io(identity.m_iBufferSlots);
}

template <typename A, typename Io> bool AnswerFields(A& a, Io& io)
{
    switch (a.m_iCode)
    {
    case FSimProtocol::AnswerAck:
        io(a.m_iFreeSlots);
        return true;
    case FSimProtocol::AnswerStatus:
        StatusFields(a.m_status, io);
        return true;
    case FSimProtocol::AnswerConnect:
        IdentityFields(a.m_identity, io);
        return true;
    // Both kinds carry the same single word; only the code in the header tells them apart.
    case FSimProtocol::AnswerRefused:
    case FSimProtocol::AnswerBadData:
        io(a.m_iRefusal);
        return true;
    default:
        return false;
    }
}

// Counts the fields of a default-made message with only its code set; -1 when the list does not
// know the code. A jog request visits axis, direction, feed, acceleration and distance, which
// gives 5.
template <typename M> int CountOf(int code, bool (*fields)(M&, FWordCounter&))
{
    M message;
    message.m_iCode = code;
    FWordCounter counter;
    return fields(message, counter) ? counter.m_iCount : -1;
}

int AnswerPayloadCount(int code)
{
    return CountOf<FSimAnswer>(code, &AnswerFields<FSimAnswer, FWordCounter>);
}

// The check is computed last, over everything pushed before it, so it covers the header and line
// word too. The payload size gets one byte in the header and must stay at 255 words or fewer.
std::vector<uint32_t> Frame(int code, int sequence, int line, const std::vector<uint32_t>& payload)
{
    std::vector<uint32_t> words;
    words.reserve(payload.size() + FSimProtocol::INT_FRAME_WORDS);
    words.push_back(FSimProtocol::MakeHeader(code, static_cast<int>(payload.size()), sequence));
    words.push_back(static_cast<uint32_t>(line));
    words.insert(words.end(), payload.begin(), payload.end());
    words.push_back(FSimProtocol::Check(words.data(), words.size()));
    return words;
}

// Step 1 of every decode: the frame is whole, its count fits the code and its
// check word matches. Returns the code.
int CheckFrame(const std::vector<uint32_t>& words, int expectedCount)
{
    // This test comes first, since the steps below read words[0] and words.back(), which an empty
    // vector does not have.
    if (words.size() < FSimProtocol::INT_FRAME_WORDS)
        throw FSimProtocolError(FSimProtocol::RefusalBadLength, "message shorter than its frame");
    const uint32_t header = words[0];
    if (FSimProtocol::MessageLength(header) != words.size())
        throw FSimProtocolError(FSimProtocol::RefusalBadLength, "message length differs from its header");
    // Compared before the code is judged, so a damaged code byte is reported as a bad check and
    // not as an unknown code. The last word is left out because it holds the check itself.
    if (FSimProtocol::Check(words.data(), words.size() - 1) != words.back())
        throw FSimProtocolError(FSimProtocol::RefusalBadCheck, "check word does not match");
    if (expectedCount < 0)
        throw FSimProtocolError(FSimProtocol::RefusalUnknownCode,
                                "unknown code " + std::to_string(FSimProtocol::HeaderCode(header)));
    // Refuses a frame that is whole in itself but carries more or fewer words than the code's
    // field list will take.
    if (FSimProtocol::HeaderCount(header) != expectedCount)
        throw FSimProtocolError(FSimProtocol::RefusalBadLength, "payload count does not fit the code");
    return FSimProtocol::HeaderCode(header);
}

} // namespace

// Rotates the running value by 5 bits before mixing in each word, so a word's position counts as
// well as its value. Zero words leave a mark too: a single one turns the seed 0x5A5A5A5A into
// 0x4B4B4B4B.
uint32_t FSimProtocol::Check(const uint32_t* words, size_t count)
{
    uint32_t check = UINT_CHECK_SEED;
    for (size_t i = 0; i < count; ++i)
        check = std::rotl(check, 5) ^ words[i];
    return check;
}

// Code goes into the top byte, payload count into the next, sequence into the low bits: code 2
// with 3 payload words and sequence 0 gives 0x02030000. The masks cut values that are too large,
// so a count of 256 would be stored as 0.
uint32_t FSimProtocol::MakeHeader(int code, int payloadCount, int sequence)
{
    return (static_cast<uint32_t>(code & 0xFF) << 24) | (static_cast<uint32_t>(payloadCount & 0xFF) << 16) |
           static_cast<uint32_t>(sequence & INT_MAX_SEQUENCE);
}

int FSimProtocol::PayloadCount(int code)
{
    return CountOf<FSimRequest>(code, &RequestFields<FSimRequest, FWordCounter>);
}

// Keeps the bit pattern, so nothing is rounded: 1.0 travels as 0x3F800000 and WordFloat restores
// it exactly.
uint32_t FSimProtocol::FloatWord(float value)
{
    return std::bit_cast<uint32_t>(value);
}

float FSimProtocol::WordFloat(uint32_t word)
{
    return std::bit_cast<float>(word);
}

// The Servona board's scale is used as it is; otherwise the cutting resolution is inverted, so
// 0.005 becomes 200 counts per unit. A resolution within 1e-12 of zero gives 0 instead of a
// division, and FSimWorld::ToUnits answers 0 for such an axis.
double FSimProtocol::CountsPerUnit(int boardType, const FCfgAxis& axis, const FCfgAxisServo& servo)
{
    if (boardType == BoardServona)
        return servo.m_dScale;
    return std::fabs(axis.m_dCuttingRes) > 1e-12 ? 1.0 / axis.m_dCuttingRes : 0.0;
}

std::string FSimProtocol::RequestName(int code)
{
    switch (code)
    {
    case RequestConnect:
        return "connect";
    case RequestReset:
        return "reset";
    case RequestAxisSetup:
        return "axis-setup";
    case RequestLine:
        return "line";
    case RequestArc:
        return "arc";
    case RequestDwell:
        return "dwell";
    case RequestOutputs:
        return "outputs";
    case RequestSpindle:
        return "spindle";
    case RequestFeedHold:
        return "feed-hold";
    case RequestResume:
        return "resume";
    case RequestStop:
        return "stop";
    case RequestOverride:
        return "override";
    case RequestJog:
        return "jog";
    case RequestJogStop:
        return "jog-stop";
    case RequestSeek:
        return "seek";
    case RequestStatus:
        return "status";
    case RequestEepromWrite:
        return "eeprom-write";
    case RequestUsbRate:
        return "usb-rate";
    default:
        return "request-" + std::to_string(code);
    }
}

std::string FSimProtocol::AnswerName(int code)
{
    switch (code)
    {
    case AnswerAck:
        return "ack";
    case AnswerStatus:
        return "status";
    case AnswerConnect:
        return "connect";
    case AnswerRefused:
        return "refused";
    case AnswerBadData:
        return "bad-data";
    default:
        return "answer-" + std::to_string(code);
    }
}

std::string FSimProtocol::StateName(int state)
{
    switch (state)
    {
    case StateIdle:
        return "idle";
    case StateMoving:
        return "moving";
    case StateHolding:
        return "holding";
    case StateJogging:
        return "jogging";
    case StateHoming:
        return "homing";
    case StateFault:
        return "fault";
    default:
        return "state-" + std::to_string(state);
    }
}

std::vector<uint32_t> FSimRequest::Encode() const
{
    std::vector<uint32_t> payload;
    FWordWriter writer(payload);
    RequestFields(*this, writer);
    return Frame(m_iCode, m_iSequence, m_iLine, payload);
}

FSimRequest FSimRequest::Decode(const std::vector<uint32_t>& words)
{
    // An empty message has no header to read, so code 0 stands in; CheckFrame then refuses it by
    // its size before that code matters.
    const int code = words.empty() ? 0 : FSimProtocol::HeaderCode(words[0]);
    FSimRequest request;
    request.m_iCode = CheckFrame(words, FSimProtocol::PayloadCount(code));
    request.m_iSequence = FSimProtocol::HeaderSequence(words[0]);
    request.m_iLine = static_cast<int32_t>(words[1]);
    // Reading starts behind the header and line words. CheckFrame has already matched the payload
    // count to the code's fields, so the list and the words end together.
    FWordReader reader(words, FSimProtocol::INT_HEADER_WORDS);
    RequestFields(request, reader);
    return request;
}

std::vector<uint32_t> FSimAnswer::Encode() const
{
    std::vector<uint32_t> payload;
    FWordWriter writer(payload);
    AnswerFields(*this, writer);
    return Frame(m_iCode, m_iSequence, m_iLine, payload);
}

FSimAnswer FSimAnswer::Decode(const std::vector<uint32_t>& words)
{
    const int code = words.empty() ? 0 : FSimProtocol::HeaderCode(words[0]);
    FSimAnswer answer;
    // The count comes from the answer lists here, as PayloadCount looks codes up among the
    // requests.
    answer.m_iCode = CheckFrame(words, AnswerPayloadCount(code));
    answer.m_iSequence = FSimProtocol::HeaderSequence(words[0]);
    answer.m_iLine = static_cast<int32_t>(words[1]);
    FWordReader reader(words, FSimProtocol::INT_HEADER_WORDS);
    AnswerFields(answer, reader);
    return answer;
}
