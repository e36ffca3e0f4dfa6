#pragma once

#include "tarvex/utilities/SObserver.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class FController;
class SMessage;

struct FSelfTestOptions
{
    std::string m_strSetup; // empty: the examples' inch mill
    // "max", "real" or a factor of real time.
    std::string m_strSpeed = "real";
};

// Runs the configured controller against the simulated machine and checks
// each part of it in turn: connecting, homing, a jog of each axis to both
// ends of its travel, the output lines, the input lines and the spindle. One
// line a step ("PASS step" or "FAIL step: why").
//
// Threads: Run on the caller's thread; Update on whichever thread the
// controller notifies from; m_mtx guards the reports.
class FSimSelfTest : public SObserver
{
public:
    static constexpr int EXIT_PASSED = 0;
    static constexpr int EXIT_FAILED = 1;
    static constexpr int EXIT_CANNOT_TEST = 2;

    FSimSelfTest(const FSelfTestOptions& options, FILE* out, FILE* err);
    ~FSimSelfTest() override;

    int Run();
    void Update(const SObservable& source, const SMessage& message) override;

    // The clock mode and factor of a --speed value; false when it is none.
    static bool ParseSpeed(const std::string& speed, int& clockMode, double& factor);

private:
    bool Prepare();
    // Each step returns an empty text when it passed, else why it failed.
    std::string Connect();
    std::string Home();
    std::string Jog(int axis, int direction);
    // An axis without travel limits turns on until the jog is stopped: true
    // once it has turned a whole axis size from `start`, false when the jog
    // ended before (more than `stopped` motion-stopped reports) or the bound passed.
    bool TurnedOnce(int axis, double start, int stopped);
    std::string Outputs();
    std::string Inputs();
    std::string Spindle();
    std::string SpinUpAndDown();
    void Report(const std::string& step, const std::string& failure);

    // Waits, bounded, until `count` reports of `id` have come.
    bool WaitFor(unsigned int id, int count, std::chrono::milliseconds bound);
    int Count(unsigned int id);
    // Waits, bounded, until the controller is idle with no motion.
    bool WaitForIdle();
    // The first error reported since `from` reports, as text, or empty.
    std::string ErrorSince(size_t from);

    FSelfTestOptions m_options;
    FILE* m_pOut;
    FILE* m_pErr;
    std::unique_ptr<FController> m_pController;
    int m_iFailures = 0;

    std::mutex m_mtx; // guards the members below
    std::condition_variable m_cv;
    std::vector<unsigned int> m_auReports;
    std::vector<std::unique_ptr<SMessage>> m_lstReports;
};
