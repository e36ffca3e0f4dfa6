#pragma once

// The base of everything that crosses a thread. A sender builds a message on
// its stack and passes it by const reference; every queue keeps its own clone.
class SMessage
{
public:
    SMessage() = default;
    SMessage(const SMessage&) = default;
    SMessage& operator=(const SMessage&) = default;
    virtual ~SMessage() = default;

    // A heap copy of the most-derived object; the caller owns it.
    virtual SMessage* Clone() const = 0;
};
