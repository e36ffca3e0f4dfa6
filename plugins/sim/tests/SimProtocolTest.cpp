/*
 * Checks the wire format without a board, by encoding requests and answers to words and decoding
 * them again. The request and answer tables feed round trips, in which the decoded value must
 * equal the one that went in. The damage table takes the words of a valid line request, changes
 * them and expects Decode to throw with the matching refusal. A last test covers sequence numbers
 * too large for their place in the header. Tests share only the constant tables, so they can run
 * in any order.
 */
#include "tarvex/sim/SimProtocol.h"

#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

struct RequestCase
{
    const char* szName;
    // Sets the code and its fields on a request that already has its sequence and line.
    std::function<void(FSimRequest&)> fill;
};

// Every request code with every field it carries set to a value unlike its default.
const RequestCase REQUEST_CASES[] = {
    {"connect", [](FSimRequest& r) { r.m_iCode = FSimProtocol::RequestConnect; }},
    {"reset", [](FSimRequest& r) { r.m_iCode = FSimProtocol::RequestReset; }},
    {"axis setup",
     [](FSimRequest& r)
     {
         r.m_iCode = FSimProtocol::RequestAxisSetup;
         r.m_iAxis = 3, r.m_fVelocityMax = 12345.5F, r.m_fAccel = 2e5F, r.m_iErrorLimit = 4000;
     }},
    {"line with negative ends",
     [](FSimRequest& r)
     {
         r.m_iCode = FSimProtocol::RequestLine;
         // The mask selects axes 0, 1 and 3, yet the end of axis 2 must come through as well. The
         // large ends lie close to the limits of 32 bits and need their sign kept.
         r.m_uAxisMask = 0xB, r.m_aiEnd = {-1, 2000000000, -2000000000, 7};
         r.m_fFeed = 1500.25F, r.m_fAccel = 50000.0F, r.m_fEndVelocity = 10.5F;
     }},
    {"clockwise arc in ZX",
     [](FSimRequest& r)
     {
         r.m_iCode = FSimProtocol::RequestArc;
         // Ends and centre mix signs, so a lost sign or a swapped pair shows up.
         r.m_uAxisMask = 0x7, r.m_aiEnd = {100, -200, 300, 0}, r.m_aiCentre = {-50, 60};
         r.m_iPlane = 1, r.m_bClockwise = true, r.m_fFeed = 99.0F, r.m_fAccel = 1.0F, r.m_fEndVelocity = 0.5F;
     }},
    {"dwell", [](FSimRequest& r) { r.m_iCode = FSimProtocol::RequestDwell, r.m_iDwellMs = 2500; }},
    {"outputs", [](FSimRequest& r)
     { r.m_iCode = FSimProtocol::RequestOutputs, r.m_uOutputMask = 0x8001, r.m_uOutputValues = 0x8000; }},
    {"spindle counter-clockwise", [](FSimRequest& r)
     { r.m_iCode = FSimProtocol::RequestSpindle, r.m_fSpindleRpm = 18000.0F, r.m_iSpindleDirection = -1; }},
    {"feed hold", [](FSimRequest& r) { r.m_iCode = FSimProtocol::RequestFeedHold; }},
    {"resume", [](FSimRequest& r) { r.m_iCode = FSimProtocol::RequestResume; }},
    {"stop", [](FSimRequest& r) { r.m_iCode = FSimProtocol::RequestStop; }},
    {"override", [](FSimRequest& r) { r.m_iCode = FSimProtocol::RequestOverride, r.m_fOverride = 0.25F; }},
    {"jog negative with a bound",
     [](FSimRequest& r)
     {
         r.m_iCode = FSimProtocol::RequestJog;
         r.m_iAxis = 2, r.m_iDirection = -1, r.m_fFeed = 3000.0F, r.m_fAccel = 9000.0F,
         r.m_iDistance = 123456;
     }},
    {"jog stop", [](FSimRequest& r) { r.m_iCode = FSimProtocol::RequestJogStop; }},
    {"seek for release",
     [](FSimRequest& r)
     {
         r.m_iCode = FSimProtocol::RequestSeek;
         // Waits for the input to go off, the opposite of the default state.
         r.m_iAxis = 1, r.m_iDirection = -1, r.m_iInput = 15, r.m_bInputState = false;
         r.m_fFeed = 500.0F, r.m_fAccel = 1e4F, r.m_iDistance = 40000, r.m_iExtra = 100;
     }},
    {"status", [](FSimRequest& r) { r.m_iCode = FSimProtocol::RequestStatus; }},
    {"eeprom write", [](FSimRequest& r)
     { r.m_iCode = FSimProtocol::RequestEepromWrite, r.m_iAddress = 17, r.m_uValue = 0xDEADBEEF; }},
    {"usb rate", [](FSimRequest& r) { r.m_iCode = FSimProtocol::RequestUsbRate, r.m_bHiSpeed = true; }},
};

class FRequestRoundTrip : public ::testing::TestWithParam<RequestCase>
{
};

TEST_P(FRequestRoundTrip, DecodesToWhatWasEncoded)
{
    FSimRequest request;
    // Uses the top bit of the 16-bit field, so decoding must not turn it into a negative number.
    request.m_iSequence = 0xBEEF;
    request.m_iLine = 4711;
    GetParam().fill(request);
    const std::vector<uint32_t> words = request.Encode();
    // A reader knows only the header when it has to decide how many words to wait for, so the
    // header alone must give the full length.
    EXPECT_EQ(words.size(), FSimProtocol::MessageLength(words[0]));
    // The count written in the header has to agree with the fixed count for the code, which Decode
    // also demands.
    EXPECT_EQ(FSimProtocol::HeaderCount(words[0]), FSimProtocol::PayloadCount(request.m_iCode));
    // Compares whole requests: a field that was not sent comes back as its default and breaks the
    // equality.
    EXPECT_EQ(FSimRequest::Decode(words), request);
}

INSTANTIATE_TEST_SUITE_P(Requests, FRequestRoundTrip, ::testing::ValuesIn(REQUEST_CASES), CaseName());

// Fills the status with values that differ from each other and often sit at a limit: the largest
// 16-bit sequence, a line of -1, a negative spindle speed and the largest 32-bit time. Two fields
// stored in each other's place would not compare equal.
FSimAnswer FullStatus()
{
    FSimAnswer answer;
    answer.m_iCode = FSimProtocol::AnswerStatus;
    FSimStatus& s = answer.m_status;
    s.m_iState = FSimProtocol::StateHolding, s.m_iFault = FSimProtocol::FaultFollowingError;
    s.m_iLastSequence = 65535, s.m_iLastLine = 12, s.m_iRunningSequence = 3, s.m_iRunningLine = -1;
    s.m_iBufferFreeMs = 150, s.m_iBufferFreeSlots = 200, s.m_aiPosition = {-5, 6, -7, 8};
    s.m_uSwitches = FSimProtocol::UINT_SWITCH_PROBE | FSimProtocol::SwitchLimitPositive(3);
    s.m_uInputs = 0xA5A5, s.m_uOutputs = 0x0F0F, s.m_fSpindleRpm = -1200.5F, s.m_uSpindleIndex = 99;
    s.m_bSeekFound = true, s.m_iSeekPosition = -321, s.m_iFollowingError = 42, s.m_fOverride = 1.5F;
    s.m_uVirtualMs = 0xFFFFFFFF;
    return answer;
}

FSimAnswer FullIdentity()
{
    FSimAnswer answer;
    answer.m_iCode = FSimProtocol::AnswerConnect;
    FSimIdentity& i = answer.m_identity;
    i.m_iBoardType = FSimProtocol::BoardServona, i.m_uFirmware = 0x00020003, i.m_bWasReset = true;
    // The counters differ in size and sign, so each has to return to its own axis.
    i.m_aiCounter = {1, -2, 3, -4}, i.m_uEepromWrites = 5, i.m_bHiSpeed = true, i.m_iBufferMs = 300,
    i.m_iBufferSlots = 256;
    return answer;
}

// For answers without a status or identity; both keep their defaults.
FSimAnswer Simple(int code, int refusal, int slots)
{
    FSimAnswer answer;
    answer.m_iCode = code;
    answer.m_iRefusal = refusal;
    answer.m_iFreeSlots = slots;
    return answer;
}

struct AnswerCase
{
    const char* szName;
    FSimAnswer answer;
};

const AnswerCase ANSWER_CASES[] = {
    {"ack with free slots", Simple(FSimProtocol::AnswerAck, FSimProtocol::RefusalNone, 17)},
    {"status with every field", FullStatus()},
    {"connect with counters", FullIdentity()},
    {"refused for a full buffer", Simple(FSimProtocol::AnswerRefused, FSimProtocol::RefusalBufferFull, 0)},
    {"bad data for a check word", Simple(FSimProtocol::AnswerBadData, FSimProtocol::RefusalBadCheck, 0)},
};

class FAnswerRoundTrip : public ::testing::TestWithParam<AnswerCase>
{
};

TEST_P(FAnswerRoundTrip, DecodesToWhatWasEncoded)
{
    // A copy, because the parameter is const and the sequence and line are set here for all cases.
    FSimAnswer answer = GetParam().answer;
    answer.m_iSequence = 77;
    answer.m_iLine = 9;
    EXPECT_EQ(FSimAnswer::Decode(answer.Encode()), answer);
}

INSTANTIATE_TEST_SUITE_P(Answers, FAnswerRoundTrip, ::testing::ValuesIn(ANSWER_CASES), CaseName());

struct DamageCase
{
    const char* szName;
    // Edits the encoded words in place and may change how many there are.
    std::function<void(std::vector<uint32_t>&)> damage;
    int iRefusal;
};

// Flipped bits leave the length right, so the check word has to catch them, in the line word and
// the check word itself too. A missing word must be reported as a bad length, so the length is
// tested before the check.
const DamageCase DAMAGE_CASES[] = {
    {"flipped bit in the payload", [](std::vector<uint32_t>& w) { w[3] ^= 0x100; },
     FSimProtocol::RefusalBadCheck},
    {"flipped bit in the line", [](std::vector<uint32_t>& w) { w[1] ^= 1; }, FSimProtocol::RefusalBadCheck},
    {"flipped check word", [](std::vector<uint32_t>& w) { w.back() ^= 0x80000000; },
     FSimProtocol::RefusalBadCheck},
    {"last word cut off", [](std::vector<uint32_t>& w) { w.pop_back(); }, FSimProtocol::RefusalBadLength},
    {"fewer words than a frame", [](std::vector<uint32_t>& w) { w.resize(2); },
     FSimProtocol::RefusalBadLength},
    {"unknown code",
     [](std::vector<uint32_t>& w)
     {
         // Changes the code but keeps the count, then renews the check word. With the old check
         // word the refusal would be RefusalBadCheck and the code would not be tested.
         w[0] = FSimProtocol::MakeHeader(0x7F, FSimProtocol::HeaderCount(w[0]), 1);
         w.back() = FSimProtocol::Check(w.data(), w.size() - 1);
     },
     FSimProtocol::RefusalUnknownCode},
    {"count that does not fit the code",
     [](std::vector<uint32_t>& w)
     {
         // Adds a word before the check word and raises the count to match, so header, length and
         // check agree. Only the count fixed for a line request is left to refuse it.
         w.insert(w.end() - 1, 0U);
         w[0] = FSimProtocol::MakeHeader(FSimProtocol::RequestLine, FSimProtocol::HeaderCount(w[0]) + 1, 1);
         // The size is read after the insert, so the check covers the added word but not itself.
         w.back() = FSimProtocol::Check(w.data(), w.size() - 1);
     },
     FSimProtocol::RefusalBadLength},
};

class FDamagedRequest : public ::testing::TestWithParam<DamageCase>
{
};

TEST_P(FDamagedRequest, IsRefusedWithItsCause)
{
    FSimRequest line;
    line.m_iCode = FSimProtocol::RequestLine;
    line.m_aiEnd = {10, 20, 30, 40};
    std::vector<uint32_t> words = line.Encode();
    GetParam().damage(words);
    try
    {
        FSimRequest::Decode(words);
        // Reached only when Decode accepts the words.
        FAIL() << "damaged words decoded";
    }
    catch (const FSimProtocolError& error)
    {
        // Compares the cause too, since a throw for another reason would hide a check that does
        // not work.
        EXPECT_EQ(error.GetRefusal(), GetParam().iRefusal) << error.GetText();
    }
}

INSTANTIATE_TEST_SUITE_P(Damage, FDamagedRequest, ::testing::ValuesIn(DAMAGE_CASES), CaseName());

TEST(FSimProtocolTest, SequenceWrapsWithinSixteenBits)
{
    FSimRequest request;
    // Needs 17 bits; the header keeps the low 16, so 74565 becomes 74565 - 65536 = 9029, which is
    // 0x2345.
    request.m_iSequence = 0x12345;
    EXPECT_EQ(FSimProtocol::HeaderSequence(request.Encode()[0]), 0x2345);
}

} // namespace
