/*
 * Checks which reports and state a controller ends with when it connects, disconnects or fails to
 * send. The connection tests start the work with GoOnline and wait on the observer for the report
 * before they look at the state. Where a report must not come, GetInputLines is called afterwards
 * and its answer, 700:718, marks the point by which the unwanted one would have arrived. The
 * sending tests put in a sender that throws on request and call SendData directly.
 */
#include "ControllerFixture.h"

#include "tarvex/config/CfgInput.h"
#include "tarvex/controller/CommLink.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/utilities/SCommData.h"
#include "tarvex/utilities/SCommMessage.h"
#include "tarvex/utilities/SCommStatus.h"
#include "tarvex/utilities/STracker.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
struct ConnectCase
{
    const char* szName;
    FTestController::Connect iConnect;
    std::vector<std::string> vecReported;
    FController::ControllerState iState;
};

// The lists are compared whole, so order and number matter: both failures must give 305 before the
// error itself.
const ConnectCase CONNECT_CASES[] = {
    {"a connection reports online", FTestController::Connect::Succeeds, {"300"}, FController::Online},
    {"an initialisation error reports 303",
     FTestController::Connect::Fails,
     {"305", "303"},
     FController::Offline},
    {"a throwing connect reports its error offline",
     FTestController::Connect::ThrowsMessage,
     {"305", "1900"},
     FController::Offline},
};

class ConnectTest : public ControllerFixture, public ::testing::WithParamInterface<ConnectCase>
{
};

TEST_P(ConnectTest, ReportsTheOutcome)
{
    const ConnectCase& row = GetParam();
    Controller().SetConnect(row.iConnect);
    Controller().GoOnline(false, "");
    // Waiting for the last expected report means the earlier ones are already recorded when the
    // lists are compared.
    ASSERT_TRUE(m_observer.WaitFor(row.vecReported.back()));
    EXPECT_EQ(m_observer.Messages(), row.vecReported);
    EXPECT_EQ(Controller().GetState(), row.iState);
}

INSTANTIATE_TEST_SUITE_P(Rows, ConnectTest, ::testing::ValuesIn(CONNECT_CASES), CaseName());

class ConnectFixture : public ControllerFixture
{
};

TEST_F(ConnectFixture, AStartInputOnAtConnectionIsReported)
{
    FSys::CfgInput(4).m_iFunction = FCfgInput::FunctionCycleStart;
    // Each input has the bit of its own number: 1 << 4 = 16 turns on input 4, the one set to cycle
    // start.
    Controller().SetInputs(1u << 4);
    GoOnline();
    ASSERT_TRUE(m_observer.WaitFor("2018"));
}

TEST_F(ConnectFixture, AStartInputOffAtConnectionIsNotReported)
{
    FSys::CfgInput(4).m_iFunction = FCfgInput::FunctionCycleStart;
    // 1 << 5 = 32 turns on the neighbour and leaves input 4 off.
    Controller().SetInputs(1u << 5);
    GoOnline();
    Controller().GetInputLines();
    ASSERT_TRUE(m_observer.WaitFor("700:718"));
    EXPECT_EQ(m_observer.Count("2018"), 0);
}

TEST_F(ConnectFixture, GoingOnlineWhileOnlinePostsNothing)
{
    GoOnline();
    // The second request must be ignored, so DoGoOnline still counts one after the later input
    // report has come.
    Controller().GoOnline(false, "");
    Controller().GetInputLines();
    ASSERT_TRUE(m_observer.WaitFor("700:718"));
    EXPECT_EQ(Controller().CountHook("DoGoOnline"), 1);
}

TEST_F(ConnectFixture, GoingOfflineDisconnects)
{
    GoOnline();
    Controller().GoOffline();
    ASSERT_TRUE(m_observer.WaitFor("305"));
    EXPECT_EQ(Controller().GetState(), FController::Offline);
    EXPECT_EQ(Controller().CountHook("DoGoOffline"), 1);
}

TEST_F(ConnectFixture, AnUnknownExceptionIsReportedAndTheThreadGoesOn)
{
    Controller().ThrowUnknownFromStart();
    Controller().Start(0);
    ASSERT_TRUE(m_observer.WaitFor("9998"));
    // Checked in two pieces, because the hexadecimal value between them is not fixed.
    EXPECT_NE(STracker::HistoryText(10).find("FATAL ERROR (Controller [0x"), std::string::npos);
    EXPECT_NE(STracker::HistoryText(10).find("]) -- UNKNOWN EXCEPTION"), std::string::npos);
    // An answer to this request shows that the controller thread survived the exception.
    Controller().GetInputLines();
    EXPECT_TRUE(m_observer.WaitFor("700:718"));
}

// ---- Sending to the hardware ----

// A sender that fails the way a test asks.
class FFailingSender : public FCommSender
{
public:
    enum class Failure
    {
        None,
        CommMessage,
        EngineMessage,
        Other,
    };

    explicit FFailingSender(Failure failure) : m_iFailure(failure) {}
    void SetCompanion(FCommCompanion&) override {}
    void Send(const SCommData&) override
    {
        switch (m_iFailure)
        {
        case Failure::None:
            return;
        case Failure::CommMessage:
            throw SCommMessage(5, 7);
        case Failure::EngineMessage:
            throw FMessage(FMessageId::ERR_BAD_DATA);
        case Failure::Other:
            throw std::runtime_error("cable");
        }
    }
    std::unique_ptr<SCommStatus> GetStatus() const override
    {
        // Neighbouring flags differ, so a trace that swaps two of them does not match the expected
        // DSR = 1, CTS = 0, Ring = 1, RLSD = 0.
        return std::make_unique<SRS232Status>(true, false, true, false);
    }

private:
    Failure m_iFailure;
};

struct SendCase
{
    const char* szName;
    FFailingSender::Failure iFailure;
    unsigned int uRaised;
    bool bGoesOffline;
};

// The error number alone does not tell the cases apart from a lost link; bGoesOffline does. A
// message of the engine's own keeps its number and the connection, while the other two exceptions
// become 1900 and set the communication error.
const SendCase SEND_CASES[] = {
    {"a comm message becomes 1900", FFailingSender::Failure::CommMessage, FMessageId::ERR_CANNOT_CONNECT,
     true},
    {"an engine message passes unchanged", FFailingSender::Failure::EngineMessage, FMessageId::ERR_BAD_DATA,
     false},
    {"anything else becomes 1900", FFailingSender::Failure::Other, FMessageId::ERR_CANNOT_CONNECT, true},
};

class SendDataTest : public ControllerFixture, public ::testing::WithParamInterface<SendCase>
{
};

TEST_P(SendDataTest, RaisesAndGoesOfflineAsTheFailureSays)
{
    const SendCase& row = GetParam();
    GoOnline();
    // Replaced after going online, so the failing sender plays no part in the connection.
    Controller().SetCommLink(std::make_unique<FFailingSender>(row.iFailure), nullptr);
    const uint8_t byte = 1;
    // Stays 0 if SendData throws nothing, which matches no row and fails the comparison.
    unsigned int raised = 0;
    try
    {
        Controller().SendData(SCommData(&byte, 1));
    }
    catch (const FMessage& error)
    {
        raised = error.GetID();
    }
    EXPECT_EQ(raised, row.uRaised);
    EXPECT_EQ(Controller().GetCommError(), row.bGoesOffline);
    if (row.bGoesOffline)
    {
        EXPECT_TRUE(m_observer.WaitFor("305"));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SendDataTest, ::testing::ValuesIn(SEND_CASES), CaseName());

// The sender throws SCommMessage(5, 7), and both numbers must appear in the history along with the
// line states from GetStatus, since the FMessage that the caller gets does not show them here.
TEST_F(ConnectFixture, AFailedSendTracesTheModuleAndItsLines)
{
    Controller().SetCommLink(std::make_unique<FFailingSender>(FFailingSender::Failure::CommMessage), nullptr);
    const uint8_t byte = 1;
    EXPECT_THROW(Controller().SendData(SCommData(&byte, 1)), FMessage);
    const std::string history = STracker::HistoryText(10);
    EXPECT_NE(history.find("*** Comm message ID = 5, error ID = 7"), std::string::npos) << history;
    EXPECT_NE(history.find("+++ DSR = 1, CTS = 0, Ring = 1, RLSD = 0"), std::string::npos) << history;
}

TEST_F(ConnectFixture, AWorkingSendRaisesNothing)
{
    Controller().SetCommLink(std::make_unique<FFailingSender>(FFailingSender::Failure::None), nullptr);
    const uint8_t byte = 1;
    EXPECT_NO_THROW(Controller().SendData(SCommData(&byte, 1)));
    EXPECT_FALSE(Controller().GetCommError());
}
} // namespace
