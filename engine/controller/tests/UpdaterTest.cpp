/*
 * Checks what FUpdater reports through its controller and how it derives its timer interval. The
 * fixture attaches an observer, the tests drive the updater directly, and the observer's two
 * parallel lists show what each status message carried. Messages are provoked by calling Disable,
 * so the status tests don't depend on a timer tick.
 */
#include "ControllerFixture.h"

#include "tarvex/commands/Command.h"
#include "tarvex/controller/Updater.h"
#include "tarvex/messages/MsgUpdatesCommand.h"

#include <gtest/gtest.h>

namespace
{
// Records the controller status messages with their commands.
class FStatusObserver : public SObserver
{
public:
    void Update(const SObservable&, const SMessage& message) override
    {
        if (const auto* status = dynamic_cast<const FMsgUpdateControllerStatus*>(&message))
        {
            // Both lists grow under one lock, so the same index in each refers to the same
            // message.
            std::lock_guard<std::mutex> guard(m_mtx);
            // Stores the line number, not the command pointer; -1 means no command was in
            // progress.
            m_vecCurrent.push_back(status->GetCurrentCommand() ? status->GetCurrentCommand()->GetLineNumber()
                                                               : -1);
            m_vecHistorySizes.push_back(static_cast<int>(status->GetHistory().size()));
        }
    }
    std::vector<int> Current() const
    {
        std::lock_guard<std::mutex> guard(m_mtx);
        return m_vecCurrent;
    }
    std::vector<int> HistorySizes() const
    {
        std::lock_guard<std::mutex> guard(m_mtx);
        return m_vecHistorySizes;
    }

private:
    mutable std::mutex m_mtx; // guards both lists
    std::vector<int> m_vecCurrent;
    std::vector<int> m_vecHistorySizes;
};

class UpdaterTest : public ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        Controller().Attach(m_status);
    }
    void TearDown() override
    {
        // Detached before the base teardown, mirroring SetUp, while the fixture's controller is
        // still in place.
        Controller().Detach(m_status);
        ControllerFixture::TearDown();
    }
    FStatusObserver m_status;
};

TEST_F(UpdaterTest, DisablingSendsExactlyOneMoreStatus)
{
    // One frame a second: no tick comes while the test runs, and a tick
    // while disabled would send nothing anyway.
    FUpdater updater(Controller(), 1);
    updater.Disable();
    // Read without waiting, so the status must have arrived by the time Disable returns.
    EXPECT_EQ(m_status.Current().size(), 1u);
    EXPECT_FALSE(updater.IsEnabled());
}

TEST_F(UpdaterTest, AStatusCarriesTheCommandInProgressAndThoseProcessed)
{
    FUpdater updater(Controller(), 1);
    FCommand first(FCommand::ID_PLACE_HOLDER);
    first.SetLineNumber(7);
    FCommand second(FCommand::ID_PLACE_HOLDER);
    second.SetLineNumber(8);
    updater.SetCommandProcessing(&first);
    updater.CommandProcessed();
    updater.SetCommandProcessing(&second);
    updater.Disable();
    updater.Disable();
    // The processed command goes out once; the one in progress each time.
    EXPECT_EQ(m_status.Current(), (std::vector<int>{8, 8}));
    EXPECT_EQ(m_status.HistorySizes(), (std::vector<int>{1, 0}));
}

TEST(UpdaterInterval, TheTimerTicksAtTheFrameRate)
{
    FTestController controller;
    EXPECT_EQ(FUpdater(controller, 100).GetIntervalMs(), 10u);
    // 1000 / 3 is cut to 333 whole milliseconds; a rate of 0 gives the same 1000 as one frame a
    // second.
    EXPECT_EQ(FUpdater(controller, 3).GetIntervalMs(), 333u);
    EXPECT_EQ(FUpdater(controller, 0).GetIntervalMs(), 1000u);
}
} // namespace
