#pragma once

#include "tarvex/controller/CommLink.h"
#include "tarvex/sim/SimProtocol.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

// The host's end of a board's word protocol: one request at a time goes out
// through the controller's SendData, and the caller waits, with a bound, for
// the answer that echoes its sequence number.
//
// Threads: `Transact` may be called from any thread (the controller thread and
// the board's execution thread both talk to the board); m_mtxTransact lets one
// request be outstanding at a time. `Received` runs on the comm module's
// delivering thread, possibly inside the send; m_mtxAnswer guards the words
// received, the awaited sequence and its answer, and is never held while
// sending.
class FBoardLink : public FCommCompanion
{
public:
    using Sender = std::function<void(const SCommData& block)>;

    // How long a request waits for its answer before it counts as unanswered,
    // in wall milliseconds.
    static constexpr int INT_ANSWER_BOUND_MS = 500;

    explicit FBoardLink(Sender sender);
    ~FBoardLink() override;

    // Sends the request with the next sequence number and returns its answer.
    // Throws FMessage 2001 when no answer came within the bound and 2003 when
    // the answer could not be read or the board could not read the request;
    // a failing send throws what the sender throws.
    FSimAnswer Transact(FSimRequest request);

    void Received(const SCommData& block) override;

    // Answers that came late (after their request gave up) or unasked for.
    int GetStrayAnswerCount() const;

private:
    enum Outcome
    {
        Waiting,
        Answered,
        BadData,
    };

    void TakeMessages();

    Sender m_fnSend;

    std::mutex m_mtxTransact; // one request outstanding at a time
    int m_iNextSequence = 1;  // guarded by m_mtxTransact

    mutable std::mutex m_mtxAnswer; // guards the members below
    std::condition_variable m_cvAnswer;
    std::vector<uint32_t> m_auReceived;
    int m_iAwaited = -1;
    Outcome m_iOutcome = Waiting;
    std::optional<FSimAnswer> m_answer;
    int m_iStrayAnswers = 0;
};
