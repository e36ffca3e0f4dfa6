#pragma once

#include <memory>

class SMessage;
class SObserver;

// A subject that passes messages to the observers attached to it.
//
// Threads: `Attach`, `Detach` and `Notify` may be called from any thread, also
// from inside an observer's `Update`. `Notify` calls `Update` on the calling
// thread with no lock held, so observers may notify, attach or detach freely.
//  - An observer attached during a notification is called from the next one on.
//  - An observer detached during a notification is not called any more, not
//    even by the notification in progress.
//  - `Detach` (and the destructor) wait until notifications running on other
//    threads are done with the observer list as it was, so an observer may be
//    destroyed once `Detach` returns. Never call them while holding a lock that
//    an observer's `Update` takes on another thread.
//  - An observer may destroy the observable from inside `Update`; the
//    notification then stops.
// Observers are not owned; an observer must be detached before it dies.
class SObservable
{
public:
    SObservable();
    // A copy starts with no observers: attachments belong to one object.
    SObservable(const SObservable&);
    SObservable& operator=(const SObservable&);
    virtual ~SObservable();

    // Attaching an observer that is already attached changes nothing.
    virtual void Attach(SObserver& observer);
    // Calls `observer.Update(*this, message)` for every attached observer, in
    // the order they were attached.
    virtual void Notify(const SMessage& message) const;
    // Detaching an observer that is not attached changes nothing.
    virtual void Detach(SObserver& observer);

private:
    struct State;
    std::shared_ptr<State> m_pState;
};
