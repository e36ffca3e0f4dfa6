#pragma once

class SMessage;
class SObservable;

// Receives what an `SObservable` notifies. `Update` runs synchronously on the
// notifying thread; an observer that must act on a thread of its own re-posts
// the message there.
class SObserver
{
public:
    SObserver() = default;
    SObserver(const SObserver&) = default;
    SObserver& operator=(const SObserver&) = default;
    virtual ~SObserver() = default;

    virtual void Update(const SObservable& source, const SMessage& message) = 0;
};
