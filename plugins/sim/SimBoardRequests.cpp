/*
 * Turns the raw words sent to the board into requests, carries them out and encodes one answer for
 * each complete message. Receive cuts messages out of m_auPending, Answer passes the decoded
 * request to Handle, and Handle changes board state directly or goes through Enqueue, StartJog or
 * Stop. Motion requests become FSimMove objects in m_buffer, and each new one starts where the
 * queue before it ends. The remaining functions measure the room left in the queue and fill in the
 * status and identity answers from the same members. Nothing here takes a lock, so the caller must
 * keep other threads away from the board.
 */
#include "SimBoard.h"

#include <algorithm>
#include <cmath>

// Words may arrive in pieces of any size: m_auPending keeps an unfinished message between calls,
// and one call can return no answer, one or several.
std::vector<FSimBoard::FWords> FSimBoard::Receive(const FWords& words)
{
    std::vector<FWords> answers;
    m_auPending.insert(m_auPending.end(), words.begin(), words.end());
    size_t start = 0;
    while (start < m_auPending.size())
    {
        const uint32_t header = m_auPending[start];
        const int expected = FSimProtocol::PayloadCount(FSimProtocol::HeaderCode(header));
        if (expected < 0 || FSimProtocol::HeaderCount(header) != expected)
        {
            // A header the board cannot read loses the framing: drop what came and say so.
            FSimAnswer bad;
            // The sequence is still read from the header so the sender has something to match, but
            // messages queued behind the bad header are lost too, since their start can no longer
            // be found. Answers made earlier in this call are still returned.
            bad.m_iCode = FSimProtocol::AnswerBadData;
            bad.m_iSequence = FSimProtocol::HeaderSequence(header);
            bad.m_iRefusal = expected < 0 ? FSimProtocol::RefusalUnknownCode : FSimProtocol::RefusalBadLength;
            answers.push_back(bad.Encode());
            LogEvent("bad data " + std::to_string(bad.m_iRefusal));
            start = m_auPending.size();
            break;
        }
        const size_t length = FSimProtocol::MessageLength(header);
        // The tail of a message is still to come. If the header calls for 5 words and 3 are here,
        // start stays on the header and those 3 words survive the erase below.
        if (m_auPending.size() - start < length)
            break;
        const FWords message(m_auPending.begin() + static_cast<long>(start),
                             m_auPending.begin() + static_cast<long>(start + length));
        // Advance before decoding: if Decode throws, the bad message is already behind us and the
        // loop goes on with the next one. Unlike a bad header, this does not cost the framing.
        start += length;
        try
        {
            answers.push_back(Answer(FSimRequest::Decode(message)));
        }
        catch (const FSimProtocolError& error)
        {
            FSimAnswer bad;
            bad.m_iCode = FSimProtocol::AnswerBadData;
            bad.m_iSequence = FSimProtocol::HeaderSequence(header);
            bad.m_iRefusal = error.GetRefusal();
            answers.push_back(bad.Encode());
            LogEvent("bad data " + error.GetText());
        }
    }
    m_auPending.erase(m_auPending.begin(), m_auPending.begin() + static_cast<long>(start));
    return answers;
}

FSimBoard::FWords FSimBoard::Answer(const FSimRequest& request)
{
    FSimAnswer answer = Handle(request);
    // Sequence and line are copied from the request after Handle returns, so refusals carry them
    // as well and no handler has to set them.
    answer.m_iSequence = request.m_iSequence;
    answer.m_iLine = request.m_iLine;
    return answer.Encode();
}

FSimAnswer FSimBoard::Handle(const FSimRequest& request)
{
    FSimAnswer answer;
    // Counted before the request acts. Enqueue and StartJog build their own answers, so the slot
    // taken by a new move shows up in the answer to that move.
    answer.m_iFreeSlots = FreeSlots();
    const bool validAxis = request.m_iAxis >= 0 && request.m_iAxis < FSimProtocol::INT_AXES;
    switch (request.m_iCode)
    {
    case FSimProtocol::RequestConnect:
        answer.m_iCode = FSimProtocol::AnswerConnect;
        answer.m_identity = MakeIdentity();
        return answer;
    case FSimProtocol::RequestStatus:
        answer.m_iCode = FSimProtocol::AnswerStatus;
        answer.m_status = MakeStatus();
        return answer;
    case FSimProtocol::RequestReset:
        Reset("by request");
        break;
    case FSimProtocol::RequestAxisSetup:
        if (!validAxis)
            return Refuse(FSimProtocol::RefusalBadArgument);
        m_afVelocityMax[request.m_iAxis] = request.m_fVelocityMax;
        // A limit of zero or less keeps the one already set, whereas the velocity above is taken
        // as it comes; Enqueue applies no cap for a velocity of zero or below.
        if (request.m_iErrorLimit > 0)
            m_aiErrorLimit[request.m_iAxis] = request.m_iErrorLimit;
        break;
    case FSimProtocol::RequestLine:
    case FSimProtocol::RequestArc:
    case FSimProtocol::RequestDwell:
        return Enqueue(request);
    case FSimProtocol::RequestOutputs:
        // Bits outside the mask keep their state. With outputs 1010, mask 0110 and values 0100 in
        // binary, 1000 is kept and 0100 is added, giving 1100. The last mask limits the result to
        // 16 outputs.
        m_uOutputs =
            ((m_uOutputs & ~request.m_uOutputMask) | (request.m_uOutputValues & request.m_uOutputMask)) &
            0xFFFF;
        LogEvent("outputs " + std::to_string(m_uOutputs));
        break;
    case FSimProtocol::RequestSpindle:
        m_world.SetSpindle(request.m_fSpindleRpm, request.m_iSpindleDirection);
        break;
    case FSimProtocol::RequestFeedHold:
        StartHold();
        break;
    case FSimProtocol::RequestResume:
        // A stop also works through the hold, so a resume must not lift the hold while m_bStopping
        // is set, or the stop would be undone halfway.
        if (m_bHolding && !m_bStopping)
        {
            m_bHolding = false;
            LogEvent("resume");
        }
        break;
    case FSimProtocol::RequestStop:
        Stop();
        break;
    case FSimProtocol::RequestOverride:
        // Written as a negated range test so that NaN, which fails both comparisons, is refused
        // too. Zero and 10 are both accepted.
        if (!(request.m_fOverride >= 0.0F && request.m_fOverride <= 10.0F))
            return Refuse(FSimProtocol::RefusalBadArgument);
        m_dOverride = request.m_fOverride;
        break;
    case FSimProtocol::RequestJog:
    case FSimProtocol::RequestSeek:
        return StartJog(request);
    case FSimProtocol::RequestJogStop:
        // Ends a plain jog only; a seek runs on and has to be ended with RequestStop.
        if (m_jog.m_bActive && !m_jog.m_bSeek)
            m_jog.m_bStopping = true;
        break;
    case FSimProtocol::RequestEepromWrite:
        m_eeprom[request.m_iAddress] = request.m_uValue;
        ++m_uEepromWrites;
        break;
    case FSimProtocol::RequestUsbRate:
        m_bHiSpeed = request.m_bHiSpeed;
        break;
    default:
        return Refuse(FSimProtocol::RefusalUnknownCode);
    }
    return answer;
}

FSimAnswer FSimBoard::Refuse(int refusal)
{
    FSimAnswer answer;
    answer.m_iCode = FSimProtocol::AnswerRefused;
    answer.m_iRefusal = refusal;
    return answer;
}

// Checks the numbers of a request, not the state of the board. The negated comparisons also turn
// down NaN. Feed must be above zero, while acceleration and end velocity may be zero; a dwell is
// judged by its time alone, and the plane matters just for arcs.
bool FSimBoard::ValidMotion(const FSimRequest& request) const
{
    if (request.m_iCode == FSimProtocol::RequestDwell)
        return request.m_iDwellMs >= 0;
    if (request.m_uAxisMask > 0xF || !(request.m_fFeed > 0.0F) || !(request.m_fAccel >= 0.0F) ||
        !(request.m_fEndVelocity >= 0.0F))
        return false;
    return request.m_iCode != FSimProtocol::RequestArc || (request.m_iPlane >= 0 && request.m_iPlane <= 2);
}

// The checks run from the state of the board to the request itself and then to the room left, so a
// faulted board answers RefusalFault even for a malformed move. A feed hold alone does not block
// queueing.
FSimAnswer FSimBoard::Enqueue(const FSimRequest& request)
{
    if (GetState() == FSimProtocol::StateFault)
        return Refuse(FSimProtocol::RefusalFault);
    if (m_jog.m_bActive || m_bStopping)
        return Refuse(FSimProtocol::RefusalBusy);
    if (!ValidMotion(request))
        return Refuse(FSimProtocol::RefusalBadArgument);
    // Some free time is enough; the move need not fit in it. With 500 ms free a 2000 ms move is
    // accepted, after which FreeMs gives 0 and the next move is refused until time has run off.
    if (FreeSlots() <= 0 || FreeMs() <= 0)
        return Refuse(FSimProtocol::RefusalBufferFull);
    FSimRequest capped = request;
    const FCounts start = QueueEnd();
    // No axis goes faster than the top velocity its setup gave.
    const FSimMove plain(request, start, m_adOffset, 0.0, 1.0);
    for (int axis = 0; axis < FSimProtocol::INT_AXES && request.m_iCode == FSimProtocol::RequestLine; ++axis)
    {
        const double travel = std::fabs(plain.GetEnd()[axis] - start[axis]);
        const double length = plain.GetProfile().GetLength();
        // An axis covers travel / length of the path speed. For travels of 300 and 400 the path is
        // 500; a top velocity of 30 on the first axis allows a feed of 30 * 500 / 300 = 50. The
        // lowest limit wins, and the tests keep the division away from zero.
        if (m_afVelocityMax[axis] > 0.0F && travel > 0.0 && length > 0.0)
            capped.m_fFeed =
                std::min(capped.m_fFeed, static_cast<float>(m_afVelocityMax[axis] * length / travel));
    }
    // The entry velocity is the exit velocity of the move before it, so consecutive moves can join
    // without stopping. It must be read before the push, while that move is still the last one.
    m_buffer.push_back(std::make_unique<FSimMove>(capped, start, m_adOffset, QueueExit(), m_dOverride));
    FSimAnswer answer;
    answer.m_iFreeSlots = FreeSlots();
    return answer;
}

// Jogs and seeks bypass the buffer and need an idle board, so they never mix with queued moves. A
// seek also needs a valid input line and a distance above zero.
FSimAnswer FSimBoard::StartJog(const FSimRequest& request)
{
    if (GetState() == FSimProtocol::StateFault)
        return Refuse(FSimProtocol::RefusalFault);
    if (GetState() != FSimProtocol::StateIdle)
        return Refuse(FSimProtocol::RefusalBusy);
    const bool seek = request.m_iCode == FSimProtocol::RequestSeek;
    if (request.m_iAxis < 0 || request.m_iAxis >= FSimProtocol::INT_AXES || !(request.m_fFeed > 0.0F) ||
        (seek &&
         (request.m_iInput < 0 || request.m_iInput >= FSimProtocol::INT_LINES || request.m_iDistance <= 0)))
        return Refuse(FSimProtocol::RefusalBadArgument);
    // A fresh SJog clears what the last jog left behind, such as its stopping flag.
    m_jog = SJog();
    m_jog.m_bActive = true;
    m_jog.m_bSeek = seek;
    m_jog.m_request = request;
    m_jog.m_adStart = m_adPosition;
    m_jog.m_uStartMs = m_uBoardMs;
    // A plain jog leaves the flag alone, so the status keeps reporting the last seek's result.
    if (seek)
        m_bSeekFound = false;
    FSimAnswer answer;
    answer.m_iFreeSlots = FreeSlots();
    return answer;
}

// What happens depends on what runs: a plain jog is told to stop, a seek ends at once, and with no
// move running the queue and any hold are simply dropped. A running move is stopped through the
// feed hold.
void FSimBoard::Stop()
{
    if (m_jog.m_bActive)
    {
        m_jog.m_bStopping = true;
        if (m_jog.m_bSeek)
            EndJog("stopped");
        return;
    }
    if (!m_pMove)
    {
        m_buffer.clear();
        m_bHolding = false;
        return;
    }
    m_bStopping = true;
    // If the hold has already brought the factor to zero there is nothing left to slow down and
    // the stop ends here. A hold with its factor still above zero is left to carry on.
    if (m_bHolding && m_dHoldFactor <= 0.0)
        EndStop();
    else if (!m_bHolding)
        StartHold();
}

int FSimBoard::FreeSlots() const
{
    // The running move still occupies a slot: with 8 slots, 3 moves queued and 1 running, 4 are
    // free.
    const int used = static_cast<int>(m_buffer.size()) + (m_pMove ? 1 : 0);
    return std::max(0, m_world.GetSettings().m_iBufferSlots - used);
}

double FSimBoard::BufferedSeconds() const
{
    // Only the rest of the running move counts, so the free time grows back while it runs.
    double seconds = m_pMove ? m_pMove->GetDuration() - m_pMove->GetElapsed() : 0.0;
    for (const auto& move : m_buffer)
        seconds += move->GetDuration();
    return seconds;
}

int32_t FSimBoard::FreeMs() const
{
    // With a 2000 ms buffer and 1.25 s queued this gives 750. It stops at 0 when the last accepted
    // move overshot the buffer.
    return std::max(0, m_iBufferMs - static_cast<int32_t>(std::lround(BufferedSeconds() * 1000.0)));
}

// Where the next move will start: the end of the last queued move, else of the running one, else
// the present position. QueueExit follows the same order, and the two must agree for position and
// velocity to join up.
FSimBoard::FCounts FSimBoard::QueueEnd() const
{
    if (!m_buffer.empty())
        return m_buffer.back()->GetEnd();
    return m_pMove ? m_pMove->GetEnd() : m_adPosition;
}

double FSimBoard::QueueExit() const
{
    if (!m_buffer.empty())
        return m_buffer.back()->GetProfile().GetExit();
    return m_pMove ? m_pMove->GetProfile().GetExit() : 0.0;
}

FSimStatus FSimBoard::MakeStatus() const
{
    FSimStatus status;
    status.m_iState = GetState();
    status.m_iFault = m_iFault;
    status.m_iLastSequence = m_iLastSequence;
    status.m_iLastLine = m_iLastLine;
    // With neither a move nor a jog, the running sequence and line keep the defaults of
    // FSimStatus.
    if (m_pMove || m_jog.m_bActive)
    {
        const FSimRequest& running = m_pMove ? m_pMove->GetRequest() : m_jog.m_request;
        status.m_iRunningSequence = running.m_iSequence;
        status.m_iRunningLine = running.m_iLine;
    }
    status.m_iBufferFreeMs = FreeMs();
    status.m_iBufferFreeSlots = FreeSlots();
    status.m_aiPosition = Counters(m_adPosition);
    status.m_uSwitches = m_world.GetSwitches(Steps());
    status.m_uInputs = m_uInputs;
    status.m_uOutputs = m_uOutputs;
    status.m_fSpindleRpm = static_cast<float>(m_world.GetSpindleRpm());
    status.m_uSpindleIndex = m_world.GetSpindleIndex();
    status.m_bSeekFound = m_bSeekFound;
    status.m_iSeekPosition = m_iSeekPosition;
    status.m_iFollowingError = m_iFollowingError;
    status.m_fOverride = static_cast<float>(m_dOverride);
    status.m_uVirtualMs = m_uTimeMs;
    return status;
}

FSimIdentity FSimBoard::MakeIdentity()
{
    FSimIdentity identity;
    identity.m_iBoardType = m_iBoardType;
    identity.m_bWasReset = m_bWasReset;
    // Reading the identity uses the flag up: a second connect reports no reset unless the flag was
    // set again in between. This is why the function is not const.
    m_bWasReset = false;
    identity.m_aiCounter = Counters(m_adPosition);
    identity.m_uEepromWrites = m_uEepromWrites;
    identity.m_bHiSpeed = m_bHiSpeed;
    identity.m_iBufferMs = m_iBufferMs;
    identity.m_iBufferSlots = m_world.GetSettings().m_iBufferSlots;
    return identity;
}
