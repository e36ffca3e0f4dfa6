// The host's end of the word protocol: each request gets its own answer or a
// link error, whatever the board sends back.
#include "BoardLink.h"

#include "tarvex/messages/MessageIds.h"
#include "tarvex/utilities/SCommData.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/ThrownMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// What the fake board does with one request: the words it sends back, in
// the blocks it sends them in.
using Blocks = std::vector<std::vector<uint32_t>>;
using Reply = std::function<Blocks(const FSimRequest& request)>;

// The answer goes through FSimAnswer::Encode, so it arrives as well-formed words; a case that
// wants damage has to alter them afterwards. The seven free slots are there to be found again in
// the decoded answer.
std::vector<uint32_t> AckWords(int sequence, int freeSlots = 7)
{
    FSimAnswer answer;
    answer.m_iCode = FSimProtocol::AnswerAck;
    answer.m_iSequence = sequence;
    answer.m_iFreeSlots = freeSlots;
    return answer.Encode();
}

// One behaviour of the fake board and what Transact must make of it. The reply is given the
// decoded request, since the sequence it has to echo is known only once the link has sent it.
struct LinkCase
{
    const char* szName;
    Reply reply;
    unsigned int uExpectedError; // 0: the ack comes through
};

const LinkCase LINK_CASES[] = {
    {"an answer in one block comes through",
     [](const FSimRequest& r) { return Blocks{AckWords(r.m_iSequence)}; }, 0},
    {"an answer split across blocks comes through",
     [](const FSimRequest& r)
     {
         // The first block carries two words and the second the rest, so the link has to keep an
         // unfinished answer from one call of Received to the next.
         const std::vector<uint32_t> words = AckWords(r.m_iSequence);
         return Blocks{std::vector<uint32_t>(words.begin(), words.begin() + 2),
                       std::vector<uint32_t>(words.begin() + 2, words.end())};
     },
     0},
    {"a stale answer before the awaited one is skipped",
     [](const FSimRequest& r) {
         // For a request with sequence 1 the board sends 101 and then 1: the link must drop the
         // first answer and go on waiting for the second.
         return Blocks{AckWords(r.m_iSequence + 100), AckWords(r.m_iSequence)};
     },
     0},
    {"no answer is a response time-out", [](const FSimRequest&) { return Blocks{}; },
     FMessageId::ERR_RESPONSE_TIMEOUT},
    {"only a stale answer is a response time-out",
     [](const FSimRequest& r) { return Blocks{AckWords(r.m_iSequence + 1)}; },
     FMessageId::ERR_RESPONSE_TIMEOUT},
    {"a flipped bit is bad data",
     [](const FSimRequest& r)
     {
         std::vector<uint32_t> words = AckWords(r.m_iSequence);
         // Flipping bit 4 of the third word after encoding leaves a message of the right length
         // whose content no longer agrees with what Encode produced.
         words[2] ^= 0x10;
         return Blocks{words};
     },
     FMessageId::ERR_BAD_DATA},
    {"the board's bad-data answer is bad data",
     [](const FSimRequest& r)
     {
         // This answer is encoded correctly and carries the awaited sequence. The error comes from
         // its code alone, yet the caller sees the same identifier as for damaged words.
         FSimAnswer answer;
         answer.m_iCode = FSimProtocol::AnswerBadData;
         answer.m_iSequence = r.m_iSequence;
         answer.m_iRefusal = FSimProtocol::RefusalBadCheck;
         return Blocks{answer.Encode()};
     },
     FMessageId::ERR_BAD_DATA},
};

class FBoardLinkCaseTest : public ::testing::TestWithParam<LinkCase>
{
};

TEST_P(FBoardLinkCaseTest, AnswersOrFailsAsTheBoardReplies)
{
    const LinkCase& row = GetParam();
    std::unique_ptr<FBoardLink> link;
    std::vector<FSimRequest> sent;
    // The pointer is declared before the link is built because the callback calls back through it.
    // This works as long as the link sends nothing from its constructor.
    link = std::make_unique<FBoardLink>(
        [&](const SCommData& block)
        {
            // Each block is decoded as one whole request. The reply is then delivered from inside
            // the send callback, so the link must accept Received before its own send has
            // returned.
            sent.push_back(FSimRequest::Decode(block.GetValues()));
            for (const std::vector<uint32_t>& words : row.reply(sent.back()))
                link->Received(SCommData(words));
        });
    FSimRequest request;
    request.m_iCode = FSimProtocol::RequestOutputs;
    request.m_uOutputMask = 0x5;
    FSimAnswer answer;
    // ThrownMessageId yields 0 when nothing is thrown, which is how a row with no expected error
    // passes.
    const unsigned int error = ThrownMessageId([&] { answer = link->Transact(request); });
    EXPECT_EQ(error, row.uExpectedError);
    // One request went out even in the time-out and bad-data rows: the link reports the failure
    // and does not send again by itself.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].m_uOutputMask, 0x5u);
    // After a throw the answer was not assigned, so its fields are checked only in the rows that
    // succeed.
    if (row.uExpectedError == 0)
    {
        EXPECT_EQ(answer.m_iSequence, sent[0].m_iSequence);
        EXPECT_EQ(answer.m_iFreeSlots, 7);
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, FBoardLinkCaseTest, ::testing::ValuesIn(LINK_CASES), CaseName());

// After a corrupt answer the link reads the next one: nothing of the bad
// message stays behind to spoil it.
TEST(FBoardLinkTest, RecoversAfterBadData)
{
    std::unique_ptr<FBoardLink> link;
    bool corrupt = true;
    link = std::make_unique<FBoardLink>(
        [&](const SCommData& block)
        {
            std::vector<uint32_t> words = AckWords(FSimRequest::Decode(block.GetValues()).m_iSequence);
            // The exchange returns true once and leaves false behind, so only the first answer has
            // its last word damaged.
            if (std::exchange(corrupt, false))
                words.back() ^= 1;
            link->Received(SCommData(words));
        });
    FSimRequest request;
    EXPECT_EQ(ThrownMessageId([&] { link->Transact(request); }), FMessageId::ERR_BAD_DATA);
    EXPECT_EQ(ThrownMessageId([&] { link->Transact(request); }), 0u);
}

// Every request carries a sequence of its own, so a late answer is never
// taken for a later request's.
TEST(FBoardLinkTest, SequencesDifferFromRequestToRequest)
{
    std::unique_ptr<FBoardLink> link;
    std::vector<int> sequences;
    link = std::make_unique<FBoardLink>(
        [&](const SCommData& block)
        {
            // The sequence is read from the words sent, not from the request object, which is the
            // same one in all three rounds.
            sequences.push_back(FSimRequest::Decode(block.GetValues()).m_iSequence);
            link->Received(SCommData(AckWords(sequences.back())));
        });
    FSimRequest request;
    for (int i = 0; i < 3; ++i)
        link->Transact(request);
    ASSERT_EQ(sequences.size(), 3u);
    EXPECT_NE(sequences[0], sequences[1]);
    EXPECT_NE(sequences[1], sequences[2]);
}
} // namespace
