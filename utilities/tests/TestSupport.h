#pragma once

#include "tarvex/utilities/SMessage.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace test
{
// A message that counts its living instances, so a test sees whether every
// clone a queue made was deleted.
class CountedMessage : public SMessage
{
public:
    explicit CountedMessage(int value) : m_iValue(value) { ++s_iLive; }
    CountedMessage(const CountedMessage& other) : SMessage(other), m_iValue(other.m_iValue) { ++s_iLive; }
    ~CountedMessage() override { --s_iLive; }
    CountedMessage* Clone() const override { return new CountedMessage(*this); }

    int GetValue() const { return m_iValue; }
    static int Live() { return s_iLive.load(); }

private:
    int m_iValue;
    static inline std::atomic<int> s_iLive{0};
};

// Polls until the condition holds or the time runs out; true when it held.
// Only for waiting on work of other threads, never for measuring speed.
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace test
