#pragma once

#include "TestController.h"

#include "tarvex/machine/Machine.h"
#include "tarvex/services/Sys.h"

#include <gtest/gtest.h>

#include <memory>

// A fresh configuration and machine state, a test controller and an observer
// attached to it; the test plays the UI manager.
class ControllerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSys::Destroy();
        FMachine::Destroy();
        m_pController = std::make_unique<FTestController>();
        m_pController->Attach(m_observer);
    }

    void TearDown() override
    {
        m_pController.reset();
        FMachine::Destroy();
        FSys::Destroy();
    }

    // Connects and waits for the report (300) of the controller thread.
    void GoOnline()
    {
        m_pController->GoOnline(false, "");
        ASSERT_TRUE(m_observer.WaitFor("300"));
        ASSERT_TRUE(m_pController->WaitForHook("ReadInputLines"));
    }

    FTestController& Controller() { return *m_pController; }

    FRecordingObserver m_observer;
    std::unique_ptr<FTestController> m_pController;
};
