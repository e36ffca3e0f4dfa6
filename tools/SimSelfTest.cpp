/*
 * Exercises a machine setup on the simulated board: a controller made by the factory is driven
 * through connecting, homing, jogging, outputs, inputs and the spindle, with one PASS or FAIL line
 * printed per step. Commands go out through the controller, and the outcome is read back from its
 * reports, from the shared machine position or straight from the simulator. Update collects the
 * reports under a mutex, and the steps wait for them on a condition variable or poll with a
 * deadline. Settings, simulator and controller must be set up in that order before a step runs.
 * Each step returns an empty string for success, else the reason it failed.
 */
#include "SimSelfTest.h"

#include "ProgramCheck.h"
#include "tarvex/Engine.h"
#include "tarvex/controller/Controller.h"
#include "tarvex/controller/ControllerFactory.h"
#include "tarvex/sim/SimMachine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace
{
// Indexed by the configured controller type: type 1 takes the second name, and every other value
// falls back to the first.
const char* const CONTROLLER_NAMES[] = {"Pulsar", "Servona"};
constexpr auto CONNECT_BOUND = std::chrono::seconds(10);
// Homing and jogs run in real time; the example machines' longest travel at
// their slowest feedrates takes well under this.
constexpr auto MOTION_BOUND = std::chrono::seconds(120);
// Measured on the host's steady clock, so a faster or slower simulated clock does not stretch it.
constexpr auto ANSWER_BOUND = std::chrono::seconds(5);
constexpr double SPINDLE_TEST_RPM = 1000.0;
constexpr double SPINDLE_TOLERANCE_RPM = 1.0;

// Axis 2 with direction -1 gives "Z-". The axis must be 0 to 3, as it indexes the four letters
// directly.
std::string AxisName(int axis, int direction)
{
    return std::string(1, "XYZA"[axis]) + (direction > 0 ? "+" : "-");
}

// The bound is inclusive: 999 and 1000 are near at a tolerance of 1. A NaN on either side compares
// false and so counts as not near.
bool Near(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}
} // namespace

FSimSelfTest::FSimSelfTest(const FSelfTestOptions& options, FILE* out, FILE* err)
    : m_options(options), m_pOut(out), m_pErr(err)
{
}

// The controller is detached before it is destroyed, so its teardown cannot report into an object
// that is itself going away. The simulator shuts down last, once no controller is left to use it.
// After a failed Prepare there may be no controller, hence the check.
FSimSelfTest::~FSimSelfTest()
{
    if (m_pController)
    {
        m_pController->Detach(*this);
        m_pController.reset();
    }
    FSimMachine::Instance().Shutdown();
}

// Turns the speed option into a clock mode and a factor. "2.5" gives ClockFactor with 2.5; "max"
// and "real" leave the factor at 1. On false, `clockMode` is untouched, so callers set a default
// first.
bool FSimSelfTest::ParseSpeed(const std::string& speed, int& clockMode, double& factor)
{
    factor = 1.0;
    if (speed == "max")
        clockMode = FSimSettings::ClockMax;
    else if (speed == "real")
        clockMode = FSimSettings::ClockReal;
    else
    {
        char* end = nullptr;
        factor = std::strtod(speed.c_str(), &end);
        // Text left over after the number ("10x") is refused, as are zero and negatives. Writing
        // the test as !(factor > 0.0) also refuses NaN, which a plain factor <= 0.0 would let
        // through.
        if (speed.empty() || *end != '\0' || !(factor > 0.0))
            return false;
        clockMode = FSimSettings::ClockFactor;
    }
    return true;
}

// Keeps the identifier of each report for counting and a clone for its content, since the message
// belongs to the caller. Nothing is removed from either list, so positions and counts taken
// earlier stay valid as baselines.
void FSimSelfTest::Update(const SObservable&, const SMessage& message)
{
    {
        std::lock_guard lock(m_mtx);
        m_auReports.push_back(FMsgUpdate::ReportId(message));
        m_lstReports.emplace_back(message.Clone());
    }
    m_cv.notify_all();
}

// Waits until `id` has been reported `count` times since the test began, not since this call. To
// wait for a new report, take Count before sending the command and ask for one more: with 3 seen,
// wait for 4. A report that arrives before the wait starts is then still counted. Returns false
// when the bound passes first.
bool FSimSelfTest::WaitFor(unsigned int id, int count, std::chrono::milliseconds bound)
{
    std::unique_lock lock(m_mtx);
    return m_cv.wait_for(lock, bound,
                         [&] { return std::count(m_auReports.begin(), m_auReports.end(), id) >= count; });
}

bool FSimSelfTest::WaitForIdle()
{
    // A single operation reports its end before it gives the mode back.
    const auto deadline = std::chrono::steady_clock::now() + ANSWER_BOUND;
    // Both the mode and the motion must have settled; the next operation starts only after that.
    while (m_pController->GetMode() != FController::Idle ||
           m_pController->GetMotion() != FController::ControllerMotion::None)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Takes the mutex itself, as WaitFor and ErrorSince do, so it must not be called with the mutex
// held.
int FSimSelfTest::Count(unsigned int id)
{
    std::lock_guard lock(m_mtx);
    return static_cast<int>(std::count(m_auReports.begin(), m_auReports.end(), id));
}

// Returns the first error reported at or after position `from`, as its number and name, or an
// empty string when there is none. Errors are the identifiers from ERROR up to but not including
// SELF. A step records the list's size before its command, so errors of earlier steps are not
// blamed on it.
std::string FSimSelfTest::ErrorSince(size_t from)
{
    std::lock_guard lock(m_mtx);
    for (size_t i = from; i < m_auReports.size(); ++i)
        if (m_auReports[i] >= FMessageId::ERROR && m_auReports[i] < FMessageId::SELF)
            return std::to_string(m_auReports[i]) + " " + FMessageId::Name(m_auReports[i]);
    return std::string();
}

// An empty `failure` is a pass. The failure count decides whether Run goes on to the jogs and what
// it returns.
void FSimSelfTest::Report(const std::string& step, const std::string& failure)
{
    if (failure.empty())
        std::fprintf(m_pOut, "PASS %s\n", step.c_str());
    else
    {
        ++m_iFailures;
        std::fprintf(m_pOut, "FAIL %s: %s\n", step.c_str(), failure.c_str());
    }
    // Flushed at each step, so that progress shows during the long motions even when the output is
    // a pipe or a file.
    std::fflush(m_pOut);
}

// Returns false, with the reason on the error stream, when the speed, the setup, the simulator's
// settings or the controller cannot be had; Run then tests nothing.
bool FSimSelfTest::Prepare()
{
    int clockMode = FSimSettings::ClockReal;
    double factor = 1.0;
    if (!ParseSpeed(m_options.m_strSpeed, clockMode, factor))
    {
        std::fprintf(m_pErr, "tarvex: --speed takes max, real or a factor above 0, not '%s'\n",
                     m_options.m_strSpeed.c_str());
        return false;
    }
    const std::string setup =
        m_options.m_strSetup.empty() ? FProgramCheck::DefaultSetup() : m_options.m_strSetup;
    if (!FProgramCheck::ReadSettings(setup, [](FFile* file) { FSys::ReadCfgSetup(file); }))
    {
        std::fprintf(m_pErr, "tarvex: cannot read the machine setup %s\n", setup.c_str());
        return false;
    }
    FSys::CfgSetup().Configure();
    FSystem::Initialize(FProgramCheck::DataFolder());

    FSimSettings settings;
    const std::string simPath = FSimSettings::SimPathFor(setup);
    try
    {
        if (std::filesystem::exists(simPath))
            settings = FSimSettings::ReadFile(simPath);
        else
        {
            // Without a .sim file the axes power up in the middle of their
            // travel, and the switches sit beyond it by twice the widest home
            // switch distance, so that the travel counted from the homed zero
            // lies between them.
            double widest = 0.0;
            for (int axis = 0; axis < 4; ++axis)
            {
                const FCfgAxis& cfg = FSys::CfgAxis(axis);
                widest = std::max(widest, cfg.m_dHomeSwitchDist);
                settings.m_adPowerUp[axis] =
                    cfg.m_bUseAxis ? (cfg.m_dTravelMin + cfg.m_dTravelMax) / 2.0 : 0.0;
            }
            // With a widest home switch distance of 0.1 the switches sit 0.2 beyond the travel; an
            // axis that travels from -10 to 0 powers up at -5.
            settings.m_dSwitchOffset = 2.0 * widest;
        }
    }
    catch (const std::exception& error)
    {
        std::fprintf(m_pErr, "tarvex: %s\n", error.what());
        return false;
    }
    // Set after the file is read, so that the speed option overrides any clock given there.
    settings.m_iClockMode = clockMode;
    settings.m_dClockFactor = factor;
    FSimMachine::Instance().Configure(settings);

    const int type = FSys::CfgMain().m_iControllerType;
    m_pController = FControllerFactory::MakeController(CONTROLLER_NAMES[type == 1 ? 1 : 0]);
    if (!m_pController)
    {
        std::fprintf(m_pErr, "tarvex: no controller plug-in %s was found\n",
                     CONTROLLER_NAMES[type == 1 ? 1 : 0]);
        return false;
    }
    // Attached before it is configured, so that reports sent while configuring are recorded too.
    m_pController->Attach(*this);
    m_pController->Configure();
    return true;
}

// A failed connection ends the run, since every later step needs the board. A failed homing skips
// only the jogs, which rely on the machine zero; outputs, inputs and spindle are still tested. A
// failed step after that does not stop the others.
int FSimSelfTest::Run()
{
    if (!Prepare())
        return EXIT_CANNOT_TEST;
    Report("connect", Connect());
    if (m_iFailures > 0)
        return EXIT_FAILED;
    Report("home", Home());
    if (m_iFailures == 0)
        for (int axis = 0; axis < 4; ++axis)
            if (FSys::CfgAxis(axis).m_bUseAxis)
            {
                // Away from home first: homing left the axis at one end.
                const int away = FSys::CfgAxis(axis).m_iAxisSign == 1 ? 1 : -1;
                Report("jog " + AxisName(axis, away), Jog(axis, away));
                Report("jog " + AxisName(axis, -away), Jog(axis, -away));
            }
    Report("outputs", Outputs());
    Report("inputs", Inputs());
    Report("spindle", Spindle());
    m_pController->GoOffline();
    // The result is ignored: going offline is given time to finish but does not change the exit
    // code.
    WaitFor(FMessageId::CONTROLLER_OFFLINE, 1, ANSWER_BOUND);
    return m_iFailures == 0 ? EXIT_PASSED : EXIT_FAILED;
}

std::string FSimSelfTest::Connect()
{
    m_pController->GoOnline(false, "");
    if (!WaitFor(FMessageId::CONTROLLER_READY, 1, CONNECT_BOUND))
    {
        const std::string error = ErrorSince(0);
        return error.empty() ? "the board did not answer" : error;
    }
    return std::string();
}

std::string FSimSelfTest::Home()
{
    size_t from = 0;
    {
        std::lock_guard lock(m_mtx);
        from = m_auReports.size();
    }
    // The baseline comes before the command, so that a stop reported earlier cannot pass for the
    // end of homing.
    const int stopped = Count(FMessageId::UPDATE_MOTION_STOPPED);
    m_pController->Home(FMsgHome({true, true, true, true}, false));
    // Homing is over once its motion has stopped, after its completion.
    const bool completed = WaitFor(FMessageId::UPDATE_HOMING_COMPLETE, 1, MOTION_BOUND) &&
                           WaitFor(FMessageId::UPDATE_MOTION_STOPPED, stopped + 1, MOTION_BOUND);
    // Looked up before the timeout is judged, because the engine's own error says more than
    // "homing did not complete".
    if (const std::string error = ErrorSince(from); !error.empty())
        return error;
    if (!completed || !WaitForIdle())
        return "homing did not complete";
    if (!FMachine::Instance().MachineZeroSet())
        return "machine zero is not set";
    return std::string();
}

// An axis with an envelope limit is jogged without a stop command and must come to rest at the end
// of its travel. An axis without one has no end to reach, so it is stopped once it has gone a full
// turn.
std::string FSimSelfTest::Jog(int axis, int direction)
{
    const FCfgAxis& cfg = FSys::CfgAxis(axis);
    const int stopped = Count(FMessageId::UPDATE_MOTION_STOPPED);
    size_t from = 0;
    {
        std::lock_guard lock(m_mtx);
        from = m_auReports.size();
    }
    const auto polarity = direction > 0 ? FSysEnum::PolarityPositive : FSysEnum::PolarityNegative;
    const double start = FMachine::Instance().GetCurrMach().GetValue(axis);
    m_pController->JogStart(static_cast<FEnum::Axis>(axis), polarity, cfg.m_dFeedrateMaxRamp);
    const bool turned = !cfg.m_bHasEnvLimit && TurnedOnce(axis, start, stopped);
    if (turned)
        m_pController->JogStop();
    if (!WaitFor(FMessageId::UPDATE_MOTION_STOPPED, stopped + 1, MOTION_BOUND) || !WaitForIdle())
    {
        // Stops the axis before giving up, so that it does not run on into the next step.
        m_pController->JogStop();
        return "the jog did not end";
    }
    if (const std::string error = ErrorSince(from); !error.empty())
        return error;
    const double reached = FMachine::Instance().GetCurrMach().GetValue(axis);
    if (!cfg.m_bHasEnvLimit)
        return turned ? std::string() : "turned to " + std::to_string(reached) + " only";
    const double end = direction > 0 ? cfg.m_dTravelMax : cfg.m_dTravelMin;
    // Allows two steps of the cutting resolution: at 0.0001 the axis may rest up to 0.0002 from
    // the travel's end.
    if (!Near(reached, end, 2.0 * cfg.m_dCuttingRes))
        return "stopped at " + std::to_string(reached) + ", not at the travel's end " + std::to_string(end);
    return std::string();
}

// Measures distance from the start in either direction: with an axis size of 360 and a start of
// 10, it is met at 370 or at -350. Gives up when the bound passes or when more than `stopped`
// stops are reported, since an axis at rest will not get there.
bool FSimSelfTest::TurnedOnce(int axis, double start, int stopped)
{
    const double turn = FSys::CfgAxis(axis).m_dAxisSize;
    const auto deadline = std::chrono::steady_clock::now() + MOTION_BOUND;
    while (std::fabs(FMachine::Instance().GetCurrMach().GetValue(axis) - start) < turn)
    {
        if (std::chrono::steady_clock::now() > deadline || Count(FMessageId::UPDATE_MOTION_STOPPED) > stopped)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Switches each of the 16 lines on and then off, and looks for the change in the simulator's
// output word rather than in the controller's reports.
std::string FSimSelfTest::Outputs()
{
    FSimMachine& sim = FSimMachine::Instance();
    for (int line = 0; line < 16; ++line)
        for (const bool on : {true, false})
        {
            size_t from = 0;
            {
                std::lock_guard lock(m_mtx);
                from = m_auReports.size();
            }
            FBitAction action(16);
            // The other 15 lines are left as they are, so each command tests one line alone.
            action.SetAllSettings(FBitAction::BitUnchanged);
            action.SetSetting(line, on ? FBitAction::BitOn : FBitAction::BitOff);
            m_pController->SetOutputLines(action);
            const auto deadline = std::chrono::steady_clock::now() + ANSWER_BOUND;
            while (((sim.GetOutputs() >> line) & 1u) != (on ? 1u : 0u))
            {
                if (const std::string error = ErrorSince(from); !error.empty())
                    return "line " + std::to_string(line) + ": " + error;
                if (std::chrono::steady_clock::now() > deadline)
                    return "line " + std::to_string(line) + " reads " + (on ? "off" : "on") + " on the board";
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    return std::string();
}

// Sets each input on the simulator, asks the controller to read the lines and compares its answer.
// Trying both on and off catches a line stuck at either value.
std::string FSimSelfTest::Inputs()
{
    FSimMachine& sim = FSimMachine::Instance();
    const int count = FSys::CfgMain().GetInputLineCount();
    for (int line = 0; line < std::min(count, 16); ++line)
        for (const bool on : {true, false})
        {
            sim.SetInput(line, on);
            const int reports = Count(FMessageId::UPDATE_INPUT_LINES);
            m_pController->GetInputLines();
            if (!WaitFor(FMessageId::UPDATE_INPUT_LINES, reports + 1, ANSWER_BOUND))
                return "the input lines were not read";
            // Locked only now, as Count and WaitFor take the same mutex. It stays held through the
            // comparison because `last` points into the list that Update appends to.
            std::lock_guard lock(m_mtx);
            const SMessage* last = nullptr;
            for (const auto& report : m_lstReports)
                if (FMsgUpdate::ReportId(*report) == FMessageId::UPDATE_INPUT_LINES)
                    last = report.get();
            // A null `last` casts to null, so a missing report and one of another type both end in
            // the failure below.
            const auto* lines = dynamic_cast<const FMsgUpdateInputLines*>(last);
            if (!lines || lines->GetInputLines().Get(line) != on)
                return "line " + std::to_string(line) + " read " + (on ? "off" : "on");
        }
    return std::string();
}

// Slows a max clock to real time for the test and then restores the chosen mode and factor,
// whether or not the test passed.
std::string FSimSelfTest::Spindle()
{
    FSimMachine& sim = FSimMachine::Instance();
    // An idle board's clock stands at max: the spindle ramps in real time.
    int clockMode = FSimSettings::ClockReal;
    double factor = 1.0;
    ParseSpeed(m_options.m_strSpeed, clockMode, factor);
    if (clockMode == FSimSettings::ClockMax)
        sim.SetClock(FSimSettings::ClockReal);
    const std::string failure = SpinUpAndDown();
    sim.SetClock(clockMode, factor);
    return failure;
}

// Checks the speed on the simulator, then that the controller answers a speed query, then the
// stop. The query only has to be answered; its value is not compared.
std::string FSimSelfTest::SpinUpAndDown()
{
    FSimMachine& sim = FSimMachine::Instance();
    m_pController->SetSpindleSpeed(SPINDLE_TEST_RPM);
    const auto deadline = std::chrono::steady_clock::now() + ANSWER_BOUND;
    // Besides a speed of 999 to 1001 rpm, the index count must move on from here, which shows that
    // the spindle really turns.
    const uint32_t index = sim.GetSpindleIndexCount();
    while (!Near(sim.GetSpindleRpm(), SPINDLE_TEST_RPM, SPINDLE_TOLERANCE_RPM) ||
           sim.GetSpindleIndexCount() == index)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return "the spindle turns at " + std::to_string(sim.GetSpindleRpm()) + " rpm";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const int reports = Count(FMessageId::UPDATE_SPINDLE_SPEED);
    m_pController->GetSpindleSpeed();
    if (!WaitFor(FMessageId::UPDATE_SPINDLE_SPEED, reports + 1, ANSWER_BOUND))
        return "the spindle speed was not read";
    m_pController->SetSpindleSpeed(0.0);
    const auto stopBy = std::chrono::steady_clock::now() + ANSWER_BOUND;
    // No tolerance here: the wait lasts until the speed is no longer above zero.
    while (sim.GetSpindleRpm() > 0.0)
    {
        if (std::chrono::steady_clock::now() > stopBy)
            return "the spindle does not stop";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::string();
}
