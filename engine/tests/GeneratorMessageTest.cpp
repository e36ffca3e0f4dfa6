/*
 * Posts messages to the generator and checks whether it handles or reports them, then checks how
 * single lines and command sets pass through it. The table rows look at two outputs: the text the
 * observers receive and the trace history, which is filled only when a message ends in a failed
 * assertion. The later tests call Process or Update directly on the test's own thread and read the
 * geometry queue afterwards.
 */
#include "GeneratorTestSupport.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgPipeline.h"
#include "tarvex/messages/MsgRequests.h"
#include "tarvex/utilities/STracker.h"
#include "tarvex_test/CaseName.h"

#include <functional>
#include <ostream>
#include <string>

namespace
{
// A message posted to the generator and what its observers see.
struct MessageCase
{
    const char* name;
    // Returns a new message that the test takes over and frees. The base pointer lets one table
    // hold plain and derived messages.
    std::function<FMessage*()> make;
    const char* expected;
    // The end of the fatal-error trace, or null for none.
    const char* fatalTrace;
};

// The fatal-error trace prints the identifier as a number.
const std::string ASSERTED_TRACE = ") -- EXCEPTION ID = " + std::to_string(FMessageId::UNKNOWN_ERROR);
// Points into ASSERTED_TRACE, which has to stay defined above it and unchanged: the rows keep the
// bare pointer, not a copy of the text.
const char* const ASSERTED = ASSERTED_TRACE.c_str();

FMsgUpdateScanComplete NoScan()
{
    return FMsgUpdateScanComplete(12, false);
}
} // namespace

class GeneratorMessageTest : public GeneratorFixture, public ::testing::WithParamInterface<MessageCase>
{
};

TEST_P(GeneratorMessageTest, IsHandledOrReported)
{
    // Clears the history, so that the trace read below stems from this message alone and an empty
    // one proves that no assertion failed.
    STracker::Destroy();
    std::unique_ptr<FMessage> message(GetParam().make());
    m_pGenerator->Process(*message);
    EXPECT_EQ(GetParam().expected, m_log.Joined(1));
    const std::string trace = STracker::HistoryText(10);
    // The exception trace is read with HistoryText(10) and the assertion text with HistoryText(0),
    // so both have to be looked at.
    if (GetParam().fatalTrace)
    {
        EXPECT_NE(std::string::npos, trace.find(std::string("(Command Generator [0x"))) << trace;
        EXPECT_NE(std::string::npos, trace.find(GetParam().fatalTrace)) << trace;
        EXPECT_NE(std::string::npos, STracker::HistoryText(0).find("*** ASSERT failed!"));
    }
    else
        EXPECT_EQ("", trace);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GeneratorMessageTest,
    ::testing::Values(
        MessageCase{"UnknownIdentifier", [] { return new FMessage(999); }, "msg UNKNOWN_ERROR", ASSERTED},
        MessageCase{"PlainInterpretLine", [] { return new FMessage(FInterpretLineMessage::ID); },
                    "msg UNKNOWN_ERROR", ASSERTED},
        MessageCase{"PlainLoad", [] { return new FMessage(FMsgLoadProgram::ID); }, "msg UNKNOWN_ERROR",
                    ASSERTED},
        MessageCase{"PlainScan", [] { return new FMessage(FMsgScan::ID); }, "msg UNKNOWN_ERROR", ASSERTED},
        MessageCase{"PlainStop", [] { return new FMessage(FMsgStop::ID); }, "msg UNKNOWN_ERROR", ASSERTED},
        MessageCase{"PlainSafeMove", [] { return new FMessage(FMsgSafeMove::ID); }, "msg UNKNOWN_ERROR",
                    ASSERTED},
        MessageCase{"PlainSenseToolLength", [] { return new FMessage(FMsgSenseToolLength::ID); },
                    "msg UNKNOWN_ERROR", ASSERTED},
        MessageCase{"PlainPostScanOps", [] { return new FMessage(FMsgExecutePostScanOps::ID); },
                    "msg UNKNOWN_ERROR", ASSERTED},
        MessageCase{"RestartIsNotPostedToTheGenerator",
                    [] { return new FMsgRestart(FSysEnum::MotionNone, false); }, "msg UNKNOWN_ERROR",
                    ASSERTED},
        MessageCase{"SafeMove",
                    [] { return new FMsgSafeMove(FSysEnum::PointProgram, FPositionList(), true, 0.0, 0.0); },
                    "ERR_PROGRAM/2 line 0", nullptr},
        MessageCase{"SenseToolLength", [] { return new FMsgSenseToolLength(false); }, "ERR_PROGRAM/2 line 0",
                    nullptr},
        MessageCase{"PostScanOps", [] { return new FMsgExecutePostScanOps(NoScan(), true, 0.0, 0.0); },
                    "ERR_PROGRAM/2 line 0", nullptr}),
    CaseName());

using GeneratorLineTest = GeneratorFixture;

TEST_F(GeneratorLineTest, ATypedLineIsOnlyEchoed)
{
    ::testing::internal::CaptureStdout();
    // The echo on standard output is the whole effect: the log and the queue both have to stay
    // empty.
    m_pGenerator->Process(FInterpretLineMessage("G01 X1.5"));
    EXPECT_EQ("\n**COMMAND GENERATOR**\nInterpret: G01 X1.5\n", ::testing::internal::GetCapturedStdout());
    EXPECT_TRUE(m_log.Text().empty());
    EXPECT_EQ(0, m_geometry.GetQueuedCount());
}

TEST_F(GeneratorLineTest, ACommandSetFromTheInterpreterGoesStraightToTheGeometryQueue)
{
    std::unique_ptr<FCommandSet> set(MakeSet(7, {new FCmdSpindleSpeed(1200.0)}));
    SObservable interpreter;
    // Calls Update as the interpreter's notification would, with a bare observable as the sender.
    // No program is loaded, so the set in the queue can only come from this call.
    m_pGenerator->Update(interpreter, FMsgCommand(*set));
    EXPECT_EQ("[7-7] speed 1200\n", DrainTrace(m_geometry));
    EXPECT_TRUE(m_log.Text().empty());
}

// A geometry queue of one set.
class GeneratorFullQueueTest : public GeneratorFixture
{
protected:
    // Overrides the default capacity of 10000, so that a single set already fills the queue.
    GeneratorFullQueueTest() : GeneratorFixture(1) {}
};

TEST_F(GeneratorFullQueueTest, ACommandSetIsQueuedWhenTheQueueAsksForAPause)
{
    std::unique_ptr<FCommandSet> first(MakeSet(7, {new FCmdSpindleSpeed(1200.0)}));
    std::unique_ptr<FCommandSet> second(MakeSet(8, {new FCmdSpindleSpeed(800.0)}));
    SObservable interpreter;
    EXPECT_NO_THROW(m_pGenerator->Update(interpreter, FMsgCommand(*first)));
    // The queue is full by now and nothing empties it before the drain below. The call must
    // neither throw, nor drop the set, nor wait for room, which would hang the test on its own
    // thread.
    EXPECT_NO_THROW(m_pGenerator->Update(interpreter, FMsgCommand(*second)));
    EXPECT_EQ("[7-7] speed 1200\n[8-8] speed 800\n", DrainTrace(m_geometry));
    EXPECT_TRUE(m_log.Text().empty());
}
