#include "tarvex/utilities/SObservable.h"
#include "TestSupport.h"
#include "tarvex/utilities/SEvent.h"
#include "tarvex/utilities/SObserver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
using test::CountedMessage;

// Every observer of a test writes its name to one shared log; `onUpdate` runs
// after the entry.
class NamedObserver : public SObserver
{
public:
    NamedObserver(std::string name, std::vector<std::string>& log) : m_strName(std::move(name)), m_log(log) {}
    void Update(const SObservable& source, const SMessage& message) override
    {
        m_log.push_back(m_strName);
        m_pLastSource = &source;
        m_pLastMessage = &message;
        if (onUpdate)
            onUpdate();
    }

    std::function<void()> onUpdate;
    const SObservable* m_pLastSource = nullptr;
    const SMessage* m_pLastMessage = nullptr;

private:
    std::string m_strName;
    std::vector<std::string>& m_log;
};

class SObservableTest : public ::testing::Test
{
protected:
    std::vector<std::string> m_log;
    NamedObserver m_a{"A", m_log};
    NamedObserver m_b{"B", m_log};
    NamedObserver m_c{"C", m_log};
    NamedObserver m_late{"late", m_log};
    SObservable m_subject;
};

TEST_F(SObservableTest, NotifiesEachObserverOnceInAttachOrder)
{
    m_subject.Attach(m_a);
    m_subject.Attach(m_b);
    m_subject.Attach(m_c);
    m_subject.Attach(m_b);
    const CountedMessage message(7);
    m_subject.Notify(message);
    EXPECT_EQ(m_log, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(m_b.m_pLastSource, &m_subject);
    EXPECT_EQ(m_b.m_pLastMessage, &message) << "observers get the notified message itself";
}

TEST_F(SObservableTest, ObserverAttachedDuringANotificationJoinsTheNextOne)
{
    m_subject.Attach(m_a);
    m_a.onUpdate = [this] { m_subject.Attach(m_late); };
    m_subject.Notify(CountedMessage(1));
    EXPECT_EQ(m_log, std::vector<std::string>{"A"});
    m_subject.Notify(CountedMessage(2));
    EXPECT_EQ(m_log, (std::vector<std::string>{"A", "A", "late"}));
}

TEST_F(SObservableTest, ObserverDetachedDuringANotificationIsNotCalledAgain)
{
    m_subject.Attach(m_a);
    m_subject.Attach(m_b);
    m_subject.Attach(m_c);
    m_a.onUpdate = [this] { m_subject.Detach(m_b); };
    m_subject.Notify(CountedMessage(1));
    EXPECT_EQ(m_log, (std::vector<std::string>{"A", "C"}));
}

TEST_F(SObservableTest, ObserverMayDestroyTheObservable)
{
    auto subject = std::make_unique<SObservable>();
    subject->Attach(m_a);
    subject->Attach(m_b);
    m_a.onUpdate = [&subject] { subject.reset(); };
    subject->Notify(CountedMessage(1));
    EXPECT_EQ(m_log, std::vector<std::string>{"A"});
}

TEST_F(SObservableTest, CopyStartsWithoutObservers)
{
    m_subject.Attach(m_a);
    const SObservable copy(m_subject);
    copy.Notify(CountedMessage(1));
    EXPECT_TRUE(m_log.empty());
}

// An observer blocked in Update on another thread: Detach must not return
// before that Update has, or the observer could be destroyed under it.
TEST(SObservableThreads, DetachWaitsForAnUpdateOnAnotherThread)
{
    struct Blocking : SObserver
    {
        SEvent entered{SEvent::MANUAL_RESET};
        SEvent release{SEvent::MANUAL_RESET};
        void Update(const SObservable&, const SMessage&) override
        {
            entered.Set();
            release.Wait();
        }
    } observer;
    SObservable subject;
    subject.Attach(observer);
    std::thread notifier([&] { subject.Notify(CountedMessage(1)); });
    ASSERT_TRUE(observer.entered.Wait(10000));

    std::atomic<bool> detached{false};
    std::thread detacher(
        [&]
        {
            subject.Detach(observer);
            detached = true;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(detached.load());
    observer.release.Set();
    detacher.join();
    notifier.join();
    EXPECT_TRUE(detached.load());
}

TEST(SObservableThreads, NotifyAttachAndDetachRaceFree)
{
    struct Counting : SObserver
    {
        std::atomic<int> iCalls{0};
        void Update(const SObservable&, const SMessage&) override { ++iCalls; }
    };
    constexpr int NOTIFICATIONS = 500;
    SObservable subject;
    Counting steady;
    subject.Attach(steady);
    std::atomic<bool> done{false};
    std::thread churn(
        [&]
        {
            Counting passing[4];
            while (!done)
                for (Counting& observer : passing)
                {
                    subject.Attach(observer);
                    subject.Detach(observer);
                }
        });
    std::vector<std::thread> notifiers;
    for (int t = 0; t < 2; ++t)
        notifiers.emplace_back(
            [&]
            {
                for (int i = 0; i < NOTIFICATIONS; ++i)
                    subject.Notify(CountedMessage(i));
            });
    for (auto& notifier : notifiers)
        notifier.join();
    done = true;
    churn.join();
    EXPECT_EQ(steady.iCalls.load(), 2 * NOTIFICATIONS);
}
} // namespace
