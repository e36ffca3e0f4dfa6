/*
 * Carries word blocks to the simulated board and hands its answers to the receiver. Send refuses
 * byte blocks, tracks the words and then transmits them. Answers enter through the sink that the
 * constructor installs and pass Received, which tracks them first. The sink captures this, so the
 * destructor must clear it.
 */
#include "SimLinkChannel.h"

#include "tarvex/services/Sys.h"
#include "tarvex/sim/SimMachine.h"
#include "tarvex/utilities/SCommMessage.h"

FSimLinkChannel::FSimLinkChannel()
{
    FSimMachine::Instance().SetAnswerSink([this](const std::vector<uint32_t>& words) { Received(words); });
}

FSimLinkChannel::~FSimLinkChannel()
{
    FSimMachine::Instance().SetAnswerSink(nullptr);
}

void FSimLinkChannel::SetReceiver(FReceiver receiver)
{
    std::lock_guard lock(m_mutex);
    m_receiver = std::move(receiver);
}

void FSimLinkChannel::Send(const SCommData& block)
{
    // The board reads words; a byte block has no meaning to it.
    if (block.GetWidth() != SCommData::WORDS)
        throw SCommMessage(INT_MSG_SEND, INT_ERR_NOT_WORDS);
    for (const uint32_t word : block.GetValues())
        FSys::Track(true, static_cast<int>(word), INT_CHANNEL_SENT);
    if (!FSimMachine::Instance().Transmit(block.GetValues()))
        throw SCommMessage(INT_MSG_SEND, INT_ERR_LINK_DOWN);
}

std::unique_ptr<SCommStatus> FSimLinkChannel::GetStatus() const
{
    const bool up = FSimMachine::Instance().IsLinkUp();
    return std::make_unique<SRS232Status>(up, up, false, up);
}

void FSimLinkChannel::Received(const std::vector<uint32_t>& words)
{
    for (const uint32_t word : words)
        FSys::Track(false, static_cast<int>(word), INT_CHANNEL_RECEIVED);
    // Without a receiver the answer is dropped here, though its words are already tracked.
    std::lock_guard lock(m_mutex);
    if (m_receiver)
        m_receiver(SCommData(words));
}
