// Events at a virtual time, a program line or an axis position, and what they do.
#include "SimTestSetup.h"

#include "tarvex/config/CfgMain.h"
#include "tarvex/services/Sys.h"

#include <gtest/gtest.h>

namespace
{

// Steps the board by hand with no clock thread, so a test knows in which tick an event has to act.
// One Tick is one virtual millisecond.
class FEventTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUpTestMachine();
        // Set after the test setup is made and before Configure reads it. The three moves of 1 s
        // need 3 s of buffer.
        FSys::CfgMain().m_dBufferSec = 10.0; // the whole program fits
        m_board.Configure(FSimSettings());
    }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            m_board.Tick();
    }
    // Three moves along X of 1 s each, lines 1 to 3.
    void SendProgram()
    {
        for (int i = 1; i <= 3; ++i)
            Ask(m_board, MakeLine(i, i, 1000 * i, 0, 1000, 0));
    }

    FSimBoard m_board;
};

TEST_F(FEventTest, TimeEventFiresOnItsMillisecond)
{
    FSimEvent event;
    event.m_iTrigger = FSimEvent::TriggerTime;
    event.m_iTimeMs = 500;
    event.m_iAction = FSimEvent::ActionSetInput;
    event.m_iInput = 9;
    m_board.AddEvent(event);
    // The event is due at 500 ms, so 499 ticks must leave the line off and the very next one must
    // set it.
    Ticks(499);
    EXPECT_EQ(m_board.GetInputs() & (1U << 9), 0U);
    Ticks(1);
    EXPECT_NE(m_board.GetInputs() & (1U << 9), 0U);
    EXPECT_EQ(m_board.GetLog().back().m_iKind, FSimLogEntry::KindSwitch);
}

TEST_F(FEventTest, LineEventHoldsWhenItsLineStarts)
{
    FSimEvent event;
    event.m_iTrigger = FSimEvent::TriggerLine;
    event.m_iLine = 2;
    event.m_iAction = FSimEvent::ActionHold;
    m_board.AddEvent(event);
    SendProgram();
    RunUntilIdle(m_board, 5000);
    EXPECT_EQ(m_board.GetState(), FSimProtocol::StateHolding);
    // A tick at this feed moves 0.001, so the hold may come up to two ticks past the line's start.
    EXPECT_NEAR(m_board.GetPosition(0), 1.0, 0.002) << "held at the start of line 2";
}

TEST_F(FEventTest, PositionEventFiresWhereTheAxisCrosses)
{
    FSimEvent event;
    event.m_iTrigger = FSimEvent::TriggerPosition;
    event.m_iAxis = 0;
    event.m_dPosition = 1.5;
    event.m_iAction = FSimEvent::ActionDropLink;
    m_board.AddEvent(event);
    SendProgram();
    // Idle ends the loop too, so an event that does not fire fails the check below instead of
    // looping forever.
    while (m_board.IsLinkUp() && m_board.GetState() != FSimProtocol::StateIdle)
        m_board.Tick();
    EXPECT_FALSE(m_board.IsLinkUp());
    // One tick of travel, 0.001, plus a little for rounding.
    EXPECT_NEAR(m_board.GetPosition(0), 1.5, 0.0011);
}

TEST_F(FEventTest, ResetEventClearsTheBufferWhereTheAxesAre)
{
    FSimEvent event;
    event.m_iTrigger = FSimEvent::TriggerLine;
    event.m_iLine = 3;
    event.m_iAction = FSimEvent::ActionBoardReset;
    m_board.AddEvent(event);
    SendProgram();
    RunUntilIdle(m_board, 10000);
    EXPECT_NEAR(m_board.GetPosition(0), 2.0, 1e-9);
    EXPECT_TRUE(Ask(m_board, MakeRequest(FSimProtocol::RequestConnect)).m_identity.m_bWasReset);
    EXPECT_EQ(m_board.GetLog().back().m_strText, "reset by event");
}

} // namespace
