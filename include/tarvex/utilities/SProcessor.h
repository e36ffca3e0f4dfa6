#pragma once

class SMessage;

// Something that consumes messages one at a time. An `SThread` calls
// `Process` on its worker thread for every message posted to it; the message
// is the thread's own clone and is deleted when `Process` returns.
class SProcessor
{
public:
    SProcessor() = default;
    SProcessor(const SProcessor&) = default;
    SProcessor& operator=(const SProcessor&) = default;
    virtual ~SProcessor() = default;

    virtual void Process(const SMessage& message) = 0;
};
