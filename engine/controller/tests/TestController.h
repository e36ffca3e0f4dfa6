#pragma once

#include "tarvex/common/BitAction.h"
#include "tarvex/common/BitGroup.h"
#include "tarvex/controller/Controller.h"
#include "tarvex/controller/ControllerInfo.h"
#include "tarvex/utilities/SObserver.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// A controller plug-in for the tests: it records every hook the base calls,
// by name, reads the input lines a test gives it and connects, jogs and holds
// the feed as the test says. Hooks run on the controller thread and on the
// test's thread; one lock guards what it records and what it is told.
class FTestController : public FController
{
public:
    enum class Connect
    {
        Succeeds,      // PostInitializationComplete
        Fails,         // InitializationError
        ThrowsMessage, // throws FMessage(ERR_CANNOT_CONNECT)
    };

    FTestController() = default;
    ~FTestController() override { StopThread(); }

    // What the test sets up.
    void SetInputs(unsigned int mask);
    void SetConnect(Connect connect);
    // The next DoStart throws something that is not an engine message.
    void ThrowUnknownFromStart();
    // ProcessQueuedCommands takes the sets with GetNextCommandSet (as in
    // ExecutingNow and Resuming) or leaves them queued.
    void SetTakeQueuedSets(bool take);

    // What the base did.
    std::vector<std::string> Hooks() const;
    int CountHook(const std::string& name) const;
    // Waits (bounded) until the hook has been called `count` times.
    bool WaitForHook(const std::string& name, int count = 1);
    std::vector<FBitAction> WrittenOutputs() const;

    // Base services the tests call in the plug-in's place.
    using FController::CreateIdleTimer;
    using FController::HandleCommError;
    using FController::HasIdleTimer;
    using FController::OnStopMotion;
    using FController::SendData;
    using FController::SetCommLink;

    // ---- The plug-in's slots ----
    int GetHardwareQueueDepth() const override { return 0; }
    bool CheckSafeMoveAxis(const FPosition&, const FPosSparse&, int) override { return false; }
    int GetPostScanSleepMs() override { return 0; }
    const FControllerInfo* GetControllerInfo() override { return &m_info; }
    void OnPreInitializationComplete() override { Record("OnPreInitializationComplete"); }
    void OnDeferredRequest() override { Record("OnDeferredRequest"); }
    bool DoHome(bool, const FMsgHome&, bool& announce) override;
    void DoConfigure() override { Record("DoConfigure"); }
    void DoGoOnline() override;
    void DoGoOffline() override { Record("DoGoOffline"); }
    void DoStart() override;
    void DoStopRun() override { Record("DoStopRun"); }
    void DoJog(FEnum::Axis, FSysEnum::Polarity, double) override;
    void DoResetHardware() override { Record("DoResetHardware"); }
    void DoWriteOutputLines(const FBitAction& changes) override;
    void DoWriteSpindleSpeed(double) override { Record("DoWriteSpindleSpeed"); }
    void SetSpindleMonitoring(bool) override { Record("SetSpindleMonitoring"); }
    void ProcessQueuedCommands() override;
    void OnMotionStart(ControllerMotion) override { Record("OnMotionStart"); }
    void OnMotionStop() override { Record("OnMotionStop"); }
    void DoFeedHold() override { Record("DoFeedHold"); }
    FBitGroup ReadInputLines() override;
    double ReadSpindleSpeed() override { return 0.0; }
    bool IsHardwareIdle() const override { return true; }
    void GetArcSectionParameters(const FCmdArc&, double& step, double& close) override { step = close = 0.0; }
    void DoThreadInitiate(double, double) override { Record("DoThreadInitiate"); }
    void DoThreadTerminate() override { Record("DoThreadTerminate"); }
    void DoStartThreadPass(double) override { Record("DoStartThreadPass"); }
    FRunningTime EstimateRunningTime(const FCommand&) override { return FRunningTime(); }
    void DoEndThreadPass() override { Record("DoEndThreadPass"); }
    // Lost link, no answer and bad data are the link's failures.
    bool IsCommunicationError(const FMessage& error) override;
    void DoSetFeedrateOverride(double) override { Record("DoSetFeedrateOverride"); }
    void DoUpdateEeprom() override { Record("DoUpdateEeprom"); }
    void DoSetUsbDataRate(bool) override { Record("DoSetUsbDataRate"); }

private:
    void Record(const std::string& name);

    FControllerInfo m_info;
    mutable std::mutex m_mtx; // guards every member below
    std::condition_variable m_cvHook;
    std::vector<std::string> m_vecHooks;
    std::vector<FBitAction> m_vecOutputs;
    unsigned int m_uInputs = 0;
    Connect m_iConnect = Connect::Succeeds;
    bool m_bThrowUnknown = false;
    bool m_bTakeQueuedSets = false;
};

// Records what a controller notifies, as text: "300", "700:733", "900:12345
// x5001". Waits are bounded, so a test that misses a message fails, never hangs.
class FRecordingObserver : public SObserver
{
public:
    void Update(const SObservable& source, const SMessage& message) override;

    std::vector<std::string> Messages() const;
    int Count(const std::string& text) const;
    // Waits until `text` has been recorded `count` times.
    bool WaitFor(const std::string& text, int count = 1);
    void Clear();

    static constexpr std::chrono::seconds WAIT_LIMIT{10};

private:
    mutable std::mutex m_mtx; // guards m_vecMessages
    std::condition_variable m_cvMessage;
    std::vector<std::string> m_vecMessages;
};
