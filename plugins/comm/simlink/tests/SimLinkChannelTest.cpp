// The SimLink channel: words tracked on channels 8 and 9 in both directions,
// answers handed to the receiver, a dropped link raising the module's comm
// message with its modem lines down.
#include "SimLinkChannel.h"

#include "tarvex/config/CfgMain.h"
#include "tarvex/services/Sys.h"
#include "tarvex/sim/SimMachine.h"
#include "tarvex/utilities/SCommMessage.h"
#include "tarvex/utilities/STracker.h"

#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{

// The values (hexadecimal text) one tracking channel dumped, oldest first,
// of the direction letter given ('O' sent, 'I' received).
std::vector<std::string> Dumped(int channel, char direction)
{
    // Keeps what follows the direction mark: with direction 'O', a line ending in "\tO\tFF" gives
    // "FF". Lines without that mark are skipped, so words logged in the other direction never
    // appear in the result.
    std::vector<std::string> values;
    std::istringstream in(STracker::HistoryText(channel));
    const std::string mark = std::string("\t") + direction + "\t";
    for (std::string line; std::getline(in, line);)
    {
        const size_t at = line.find(mark);
        if (at != std::string::npos)
            values.push_back(line.substr(at + mark.size()));
    }
    return values;
}

// Writes words the way the tracked values are compared: uppercase, without prefix or leading
// zeros, so 255 becomes "FF" and 10 becomes "A".
std::vector<std::string> Hex(const std::vector<uint32_t>& words)
{
    std::vector<std::string> texts;
    for (const uint32_t word : words)
    {
        std::ostringstream out;
        out << std::uppercase << std::hex << word;
        texts.push_back(out.str());
    }
    return texts;
}

class FSimLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        STracker::Destroy();
        FSys::AddChannel(FSimLinkChannel::INT_CHANNEL_SENT, 0);
        FSys::AddChannel(FSimLinkChannel::INT_CHANNEL_RECEIVED, 0);
        // Flushes words FSys still holds from an earlier test into the tracker, where the second
        // Destroy discards them. Each test then reads only its own words.
        FSys::DumpTrackingInfo();
        STracker::Destroy();
        FSys::CfgMain().m_iControllerType = FSimProtocol::BoardPulsar;
        FSimMachine::Instance().Configure(FSimSettings());
        m_pChannel = std::make_unique<FSimLinkChannel>();
        m_pChannel->SetReceiver([this](const SCommData& block) { m_received.push_back(block); });
    }
    void TearDown() override
    {
        // The channel goes first: its receiver writes to m_received, and its destructor takes the
        // sink off the machine. The machine is shared by the whole process, so a fault left set
        // would reach the next test.
        m_pChannel.reset();
        FSimMachine::Instance().ClearFaults();
        STracker::Destroy();
    }

    std::unique_ptr<FSimLinkChannel> m_pChannel;
    std::vector<SCommData> m_received;
};

struct RequestCase
{
    const char* szName;
    int iCode;
};

const RequestCase REQUEST_CASES[] = {
    {"connect", FSimProtocol::RequestConnect},
    {"status", FSimProtocol::RequestStatus},
    {"feed hold", FSimProtocol::RequestFeedHold},
};

class FSimLinkTracking : public FSimLinkTest, public ::testing::WithParamInterface<RequestCase>
{
};

TEST_P(FSimLinkTracking, EveryWordSentAndReceivedIsTrackedOnItsChannel)
{
    FSimRequest request;
    request.m_iCode = GetParam().iCode;
    // A recognisable number: finding 12 in the decoded answer shows that it belongs to this
    // request.
    request.m_iSequence = 12;
    const std::vector<uint32_t> words = request.Encode();
    m_pChannel->Send(SCommData(words));
    ASSERT_EQ(m_received.size(), 1U) << "the board answers on the sending thread";
    const SCommData& answer = m_received.front();
    EXPECT_EQ(answer.GetWidth(), SCommData::WORDS);
    EXPECT_EQ(FSimAnswer::Decode(answer.GetValues()).m_iSequence, 12);
    FSys::DumpTrackingInfo();
    EXPECT_EQ(Dumped(FSimLinkChannel::INT_CHANNEL_SENT, 'O'), Hex(words));
    EXPECT_EQ(Dumped(FSimLinkChannel::INT_CHANNEL_RECEIVED, 'I'), Hex(answer.GetValues()));
    // Sent words must not also be logged as received on the same channel.
    EXPECT_TRUE(Dumped(FSimLinkChannel::INT_CHANNEL_SENT, 'I').empty());
}

INSTANTIATE_TEST_SUITE_P(Requests, FSimLinkTracking, ::testing::ValuesIn(REQUEST_CASES), CaseName());

TEST_F(FSimLinkTest, DroppedLinkThrowsAndReportsItsLinesDown)
{
    // Reads a fresh status at each call and is true only when DSR, CTS and RLSD are all up. A
    // status of another type fails the expectation and gives false instead of dereferencing null.
    const auto lines = [this]
    {
        const std::unique_ptr<SCommStatus> status = m_pChannel->GetStatus();
        const auto* serial = dynamic_cast<const SRS232Status*>(status.get());
        EXPECT_NE(serial, nullptr);
        return serial != nullptr && serial->GetDSR() && serial->GetCTS() && serial->GetRLSD();
    };
    EXPECT_TRUE(lines());
    FSimFault drop;
    drop.m_iKind = FSimFault::KindLinkDrop;
    FSimMachine::Instance().InjectFault(drop);
    FSimRequest status;
    try
    {
        m_pChannel->Send(SCommData(status.Encode()));
        FAIL() << "sent over a dropped link";
    }
    catch (const SCommMessage& message)
    {
        EXPECT_EQ(message.GetMessageID(), FSimLinkChannel::INT_MSG_SEND);
        EXPECT_EQ(message.GetErrorID(), FSimLinkChannel::INT_ERR_LINK_DOWN);
    }
    EXPECT_FALSE(lines());
    // The failed send must not have produced an answer. Once the fault is cleared, the same
    // channel has to work again without being rebuilt, so exactly one answer is expected at the
    // end.
    EXPECT_TRUE(m_received.empty());
    FSimMachine::Instance().ClearFaults();
    EXPECT_TRUE(lines());
    m_pChannel->Send(SCommData(status.Encode()));
    EXPECT_EQ(m_received.size(), 1U);
}

// The width check comes before tracking and transmitting, so a refused block leaves no trace on
// either.
TEST_F(FSimLinkTest, ByteBlockIsRefused)
{
    const uint8_t bytes[] = {1, 2, 3};
    try
    {
        m_pChannel->Send(SCommData(bytes, sizeof bytes));
        FAIL() << "a byte block went to the board";
    }
    catch (const SCommMessage& message)
    {
        EXPECT_EQ(message.GetErrorID(), FSimLinkChannel::INT_ERR_NOT_WORDS);
    }
}

// The first answer raises depth to 1 and sends again from inside the receiver. The nested answer
// raises it to 2 and sends nothing, which ends the recursion. The inner answer locks m_mutex a
// second time on the same thread, so a plain mutex would not do here.
TEST_F(FSimLinkTest, ReceiverMaySendFromInsideAnAnswer)
{
    int depth = 0;
    m_pChannel->SetReceiver(
        [&](const SCommData&)
        {
            if (++depth == 1)
                m_pChannel->Send(SCommData(FSimRequest().Encode()));
        });
    m_pChannel->Send(SCommData(FSimRequest().Encode()));
    EXPECT_EQ(depth, 2);
}

} // namespace
