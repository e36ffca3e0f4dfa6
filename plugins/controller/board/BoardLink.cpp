/*
 * Pairs each request with the board's answer through one shared slot: an awaited number, an
 * outcome and the answer. Transact arms the slot, sends and sleeps; Received appends the delivered
 * words, and TakeMessages cuts them into messages and fills the slot, which wakes the sleeper.
 */
#include "BoardLink.h"

#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/utilities/SCommData.h"

FBoardLink::FBoardLink(Sender sender) : m_fnSend(std::move(sender)) {}

FBoardLink::~FBoardLink() = default;

FSimAnswer FBoardLink::Transact(FSimRequest request)
{
    std::lock_guard transact(m_mtxTransact);
    request.m_iSequence = m_iNextSequence;
    // Runs from 1 to INT_MAX_SEQUENCE and back to 1, so a number never equals the -1 that means
    // nothing is awaited.
    m_iNextSequence = m_iNextSequence % FSimProtocol::INT_MAX_SEQUENCE + 1;
    {
        // The slot is armed before the send and the lock dropped again, because an answer
        // delivered inside the send takes this same mutex.
        std::lock_guard lock(m_mtxAnswer);
        m_iAwaited = request.m_iSequence;
        m_iOutcome = Waiting;
        m_answer.reset();
    }
    // The answer may arrive inside the send, on this thread.
    m_fnSend(SCommData(request.Encode()));

    std::unique_lock lock(m_mtxAnswer);
    const bool ended = m_cvAnswer.wait_for(lock, std::chrono::milliseconds(INT_ANSWER_BOUND_MS),
                                           [this] { return m_iOutcome != Waiting; });
    // From here a late answer matches nothing and is counted as stray.
    m_iAwaited = -1;
    if (!ended)
        throw FMessage(FMessageId::ERR_RESPONSE_TIMEOUT);
    // BadData is tested first: m_answer is empty then and must not be dereferenced.
    if (m_iOutcome == BadData || m_answer->m_iCode == FSimProtocol::AnswerBadData)
        throw FMessage(FMessageId::ERR_BAD_DATA);
    return *m_answer;
}

void FBoardLink::Received(const SCommData& block)
{
    {
        std::lock_guard lock(m_mtxAnswer);
        m_auReceived.insert(m_auReceived.end(), block.GetValues().begin(), block.GetValues().end());
        TakeMessages();
    }
    m_cvAnswer.notify_all();
}

int FBoardLink::GetStrayAnswerCount() const
{
    std::lock_guard lock(m_mtxAnswer);
    return m_iStrayAnswers;
}

// Runs with m_mtxAnswer held by the caller. An incomplete message stays in m_auReceived until a
// later block completes it.
void FBoardLink::TakeMessages()
{
    while (!m_auReceived.empty())
    {
        const uint32_t header = m_auReceived.front();
        const int expected = FSimProtocol::PayloadCount(FSimProtocol::HeaderCode(header));
        const bool framed = expected < 0 || expected == FSimProtocol::HeaderCount(header);
        const size_t length = FSimProtocol::MessageLength(header);
        // Only a header that fits its code may wait for more words; a misfit goes straight to the
        // throw.
        if (framed && m_auReceived.size() < length)
            return;
        try
        {
            if (!framed)
                throw FSimProtocolError(FSimProtocol::RefusalBadLength, "header does not fit its code");
            const std::vector<uint32_t> words(m_auReceived.begin(), m_auReceived.begin() + length);
            m_auReceived.erase(m_auReceived.begin(), m_auReceived.begin() + length);
            FSimAnswer answer = FSimAnswer::Decode(words);
            // A second answer with the same number finds the outcome already set and counts as
            // stray.
            if (answer.m_iSequence == m_iAwaited && m_iOutcome == Waiting)
            {
                m_answer = std::move(answer);
                m_iOutcome = Answered;
            }
            else
                ++m_iStrayAnswers;
        }
        catch (const FSimProtocolError&)
        {
            // A corrupt word may have been a header: nothing after it can be
            // framed, so everything received so far goes.
            m_auReceived.clear();
            if (m_iAwaited >= 0 && m_iOutcome == Waiting)
                m_iOutcome = BadData;
        }
    }
}
