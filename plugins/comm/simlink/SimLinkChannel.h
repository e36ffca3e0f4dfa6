#pragma once

#include "tarvex/utilities/SCommData.h"
#include "tarvex/utilities/SCommStatus.h"

#include <functional>
#include <memory>
#include <mutex>

// The SimLink comm module's work, apart from the comm-link classes: words go
// to the simulated board, answers come back to a receiver, and every word is
// tracked (channel 8 sent, 9 received). A dropped link throws SCommMessage
// with the module's identifiers below and reports its modem lines down.
//
// Threads: Send and GetStatus on any thread, one call at a time; answers
// reach the receiver inside Send, on the sending thread (late ones with a
// later Send). m_mutex guards the receiver, and is held while it runs so that
// it is never replaced mid-call; it is re-entrant because a receiver may send.
// The board has one link: the newest channel takes its answers.
class FSimLinkChannel
{
public:
    using FReceiver = std::function<void(const SCommData& block)>;

    // Identifiers of the module's comm messages: what it was doing, what went wrong.
    static constexpr int INT_MSG_SEND = 1;
    static constexpr int INT_ERR_LINK_DOWN = 1;
    static constexpr int INT_ERR_NOT_WORDS = 2;
    static constexpr int INT_CHANNEL_SENT = 8;
    static constexpr int INT_CHANNEL_RECEIVED = 9;

    FSimLinkChannel();
    FSimLinkChannel(const FSimLinkChannel&) = delete;
    FSimLinkChannel& operator=(const FSimLinkChannel&) = delete;
    ~FSimLinkChannel();

    void SetReceiver(FReceiver receiver);
    void Send(const SCommData& block);
    std::unique_ptr<SCommStatus> GetStatus() const;

private:
    void Received(const std::vector<uint32_t>& words);

    std::recursive_mutex m_mutex;
    FReceiver m_receiver;
};
