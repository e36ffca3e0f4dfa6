/*
 * Tests the tracker that records communication values in one ring per channel and, on a dump,
 * writes them as time-stamped lines to the tracking history. Most tests add a channel, record
 * values, dump, and then read the history back as text. The history and the test variables are
 * reached through static calls and outlive a tracker, so the fixture clears both around each test.
 * The last test records, dumps and adds channels from several threads at once.
 */
#include "tarvex/services/CommDataTracker.h"
#include "ServicesTestSupport.h"
#include "tarvex/utilities/STracker.h"
#include "tarvex_test/CaseName.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

namespace
{
constexpr int CHANNEL = 52;

// The date is the last day of a year, so a stamp that runs past midnight also leaves the year. The
// expected texts show only the time of day.
SYSTEMTIME TimeOfDay(int hour, int minute, int second, int milliseconds)
{
    SYSTEMTIME time;
    time.wYear = 2024;
    time.wMonth = 12;
    time.wDay = 31;
    time.wHour = static_cast<uint16_t>(hour);
    time.wMinute = static_cast<uint16_t>(minute);
    time.wSecond = static_cast<uint16_t>(second);
    time.wMilliseconds = static_cast<uint16_t>(milliseconds);
    return time;
}

// A tracker with a fixed time base whose recordings carry given tick counts.
class FTestTracker : public FCommDataTracker
{
public:
    // This tick count corresponds to 10:00:00.800, the base time given below, so a recording at
    // BASE_TICK + 1500 is stamped 10:00:02.300.
    static constexpr uint32_t BASE_TICK = 5000;

    explicit FTestTracker(int defaultSize = 7)
        : FCommDataTracker(defaultSize, TimeOfDay(10, 0, 0, 800), BASE_TICK)
    {
    }
    using FCommDataTracker::TrackAt;
};

// Each case starts with empty tracking histories and no test variables.
class CommTracker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        STracker::Destroy();
        FSystemState::ClearTestVariables();
    }
    void TearDown() override
    {
        STracker::Destroy();
        FSystemState::ClearTestVariables();
    }

    // The values the dump wrote for the channel, in order.
    static std::vector<std::string> DumpedValues(int channel)
    {
        std::vector<std::string> values;
        // The value is whatever follows the last tab, so "10:00:02.300\tO\t2F" yields "2F". Values
        // are dumped in hexadecimal, which reads the same as decimal for the single digits used in
        // the ring tests.
        for (const std::string& text : TrackedTexts(STracker::HistoryText(channel)))
            values.push_back(text.substr(text.rfind('\t') + 1));
        return values;
    }
};

// --- The ring ---------------------------------------------------------------

struct RingCase
{
    const char* szName;
    int iSize;
    std::vector<int> recorded;
    std::vector<std::string> dumped;
};

// With size 3 and five values, 4 replaces 1 and 5 replaces 2, so the dump must start at 3 to keep
// the order of recording. An empty ring writes no line.
const RingCase RING_CASES[] = {
    {"wrapped ring keeps the newest", 3, {1, 2, 3, 4, 5}, {"3", "4", "5"}},
    {"partly filled ring", 3, {1, 2}, {"1", "2"}},
    {"exactly full ring", 3, {1, 2, 3}, {"1", "2", "3"}},
    {"wrapped twice", 2, {1, 2, 3, 4, 5}, {"4", "5"}},
    {"ring of one", 1, {7, 8, 9}, {"9"}},
    {"nothing recorded", 3, {}, {}},
};

class Ring : public CommTracker, public ::testing::WithParamInterface<RingCase>
{
};

TEST_P(Ring, DumpsTheNewestOldestFirstOnce)
{
    FTestTracker tracker;
    tracker.AddChannel(CHANNEL, GetParam().iSize);
    for (int value : GetParam().recorded)
        tracker.Track(true, value, CHANNEL);
    tracker.DumpTrackingInfo();
    EXPECT_EQ(DumpedValues(CHANNEL), GetParam().dumped);

    tracker.DumpTrackingInfo();
    EXPECT_EQ(DumpedValues(CHANNEL), GetParam().dumped) << "a second dump writes nothing more";
}

INSTANTIATE_TEST_SUITE_P(Sizes, Ring, ::testing::ValuesIn(RING_CASES), CaseName());

// Value 4 pushes out 1, so the first dump writes 2, 3 and 4. The second adds only 5, which shows
// that entries already dumped are not written again once recording resumes.
TEST_F(CommTracker, RecordingGoesOnAfterADump)
{
    FTestTracker tracker;
    tracker.AddChannel(CHANNEL, 3);
    for (int value : {1, 2, 3, 4})
        tracker.Track(true, value, CHANNEL);
    tracker.DumpTrackingInfo();
    tracker.Track(true, 5, CHANNEL);
    tracker.DumpTrackingInfo();
    EXPECT_EQ(DumpedValues(CHANNEL), (std::vector<std::string>{"2", "3", "4", "5"}));
}

// --- Lines and time stamps --------------------------------------------------

struct StampCase
{
    const char* szName;
    SYSTEMTIME base;
    uint32_t uBaseTick;
    uint32_t uTick;
    bool bSent;
    const char* szText;
};

// The moment is the base time plus the ticks since the base: 6500 - 5000 is 1500 ms, which added
// to 00.800 gives 02.300. In the wrapped case the unsigned difference between 100 and 0xFFFFFF38
// is 300, which gives 01.100.
const StampCase STAMP_CASES[] = {
    {"milliseconds carry into seconds", TimeOfDay(10, 0, 0, 800), 5000, 6500, true, "10:00:02.300\tO\t%X"},
    {"received data", TimeOfDay(10, 0, 0, 800), 5000, 5000, false, "10:00:00.800\tI\t%X"},
    {"carry into the hour", TimeOfDay(10, 59, 59, 999), 0, 1, true, "11:00:00.000\tO\t%X"},
    {"past midnight", TimeOfDay(23, 59, 59, 500), 100, 1100, true, "00:00:00.500\tO\t%X"},
    {"tick count wrapped since the base", TimeOfDay(10, 0, 0, 800), 0xFFFFFF38u, 100, true,
     "10:00:01.100\tO\t%X"},
};

class Stamp : public ::testing::TestWithParam<StampCase>
{
};

TEST_P(Stamp, EntryTextCarriesItsMoment)
{
    const StampCase& c = GetParam();
    // The entry's text keeps the %X placeholder. The value itself, 0x2F here, appears only in the
    // dumped line.
    EXPECT_EQ(FCommTrackingData(c.bSent, 0x2F, c.uTick).GetText(c.base, c.uBaseTick), c.szText);
}

INSTANTIATE_TEST_SUITE_P(Times, Stamp, ::testing::ValuesIn(STAMP_CASES), CaseName());

TEST_F(CommTracker, DumpedLineShowsTheValueInHexadecimal)
{
    FTestTracker tracker;
    tracker.AddChannel(CHANNEL, 4);
    tracker.TrackAt(true, 0x2F, CHANNEL, FTestTracker::BASE_TICK + 1500);
    // A negative value is printed as its 32-bit pattern, so -1 becomes eight F digits.
    tracker.TrackAt(false, -1, CHANNEL, FTestTracker::BASE_TICK + 1501);
    tracker.DumpTrackingInfo();
    EXPECT_EQ(TrackedTexts(STracker::HistoryText(CHANNEL)),
              (std::vector<std::string>{"10:00:02.300\tO\t2F", "10:00:02.301\tI\tFFFFFFFF"}));
}

// --- Channels ---------------------------------------------------------------

TEST_F(CommTracker, AddingAnExistingChannelKeepsItAndItsHistory)
{
    FTestTracker tracker;
    tracker.AddChannel(CHANNEL, 3);
    tracker.Track(true, 1, CHANNEL);
    // Asking for size 5 must not replace the ring of 3, as that would throw away the value
    // recorded above.
    tracker.AddChannel(CHANNEL, 5);
    EXPECT_EQ(tracker.GetChannelSize(CHANNEL), 3);
    tracker.DumpTrackingInfo();
    EXPECT_EQ(DumpedValues(CHANNEL), (std::vector<std::string>{"1"}));
}

TEST_F(CommTracker, AChannelNeverAddedIgnoresRecordings)
{
    FTestTracker tracker;
    tracker.Track(true, 1, CHANNEL);
    tracker.DumpTrackingInfo();
    EXPECT_EQ(tracker.GetChannelSize(CHANNEL), 0);
    EXPECT_EQ(STracker::HistoryText(CHANNEL), "");
}

struct SizeCase
{
    const char* szName;
    std::vector<std::string> variables;
    int iExpected;
};

// The order of the variables in the file does not matter: 10K is preferred to 50K although it is
// listed second. Names are case-sensitive, so the one with a small k is ignored, and 64K means
// 64000, not 65536.
const SizeCase SIZE_CASES[] = {
    {"no test variables", {}, 7},
    {"first of the list wins", {"TRACK_IO_50K", "TRACK_IO_10K"}, 10000},
    {"twenty before fifty", {"TRACK_IO_50K", "TRACK_IO_20K"}, 20000},
    {"sixty-four alone", {"TRACK_IO_64K"}, 64000},
    {"other variables only", {"TRACK_IO_20k", "TRACK_IO"}, 7},
};

class ChannelSize : public CommTracker, public ::testing::WithParamInterface<SizeCase>
{
};

TEST_P(ChannelSize, ZeroTakesTheDefaultOrTheTestVariables)
{
    // The process number in the name keeps test runs that share a temporary directory from
    // overwriting each other's file.
    const std::string path = ::testing::TempDir() + "tarvex_vars_" + std::to_string(::getpid()) + ".txt";
    {
        std::ofstream file(path, std::ios::trunc);
        for (const std::string& variable : GetParam().variables)
            file << variable << "\n";
    }
    // The variables are loaded before the tracker exists, so they are in place whether it looks at
    // them on construction or when a channel is added.
    FSystem::LoadTestVariables(path);
    std::remove(path.c_str());

    FTestTracker tracker(7);
    // Size 0 asks for the default, which the test variables may replace. The explicit 3 below must
    // not be affected by them.
    tracker.AddChannel(CHANNEL, 0);
    tracker.AddChannel(CHANNEL + 1, 3);
    EXPECT_EQ(tracker.GetChannelSize(CHANNEL), GetParam().iExpected);
    EXPECT_EQ(tracker.GetChannelSize(CHANNEL + 1), 3) << "a given size is kept";
}

INSTANTIATE_TEST_SUITE_P(TestVariables, ChannelSize, ::testing::ValuesIn(SIZE_CASES), CaseName());

TEST(CommTrackerEngine, TheEngineTrackerDefaultsToTwoThousand)
{
    EXPECT_EQ(FCommDataTracker(FSys::INT_COMM_TRACK_LIST_SIZE).GetDefaultSize(), 2000);
}

// --- Threads ----------------------------------------------------------------

TEST_F(CommTracker, RecordingWhileDumpingAndAddingLosesNothing)
{
    constexpr int THREADS = 4;
    constexpr int PER_THREAD = 2000;
    // The history and the ring both get room for 8000 entries, so no entry is lost for lack of
    // space, even if the dumper hardly gets to run.
    STracker::SetMessageHistoryLength(CHANNEL, THREADS * PER_THREAD);
    FTestTracker tracker;
    tracker.AddChannel(CHANNEL, THREADS * PER_THREAD);

    std::atomic<bool> recording{true};
    std::thread dumper(
        [&]
        {
            while (recording.load())
                tracker.DumpTrackingInfo();
        });
    std::thread adder(
        [&]
        {
            // These channels lie clear of the one being recorded, so the thread changes the set of
            // channels without touching the counted entries.
            for (int channel = 100; channel < 200; ++channel)
                tracker.AddChannel(channel, 2);
        });
    std::vector<std::thread> recorders;
    for (int t = 0; t < THREADS; ++t)
        recorders.emplace_back(
            [&tracker, t]
            {
                // Thread 0 records 0 to 1999 and thread 3 ends at 7999, so no two threads record
                // the same value.
                for (int i = 0; i < PER_THREAD; ++i)
                    tracker.Track(t % 2 == 0, t * PER_THREAD + i, CHANNEL);
            });
    // The dumper is stopped only after the recorders and the adder have finished, which keeps
    // dumps running alongside them. The dump after the last join collects whatever was recorded
    // since the dumper's final pass.
    for (std::thread& recorder : recorders)
        recorder.join();
    adder.join();
    recording = false;
    dumper.join();
    tracker.DumpTrackingInfo();

    EXPECT_EQ(DumpedValues(CHANNEL).size(), static_cast<size_t>(THREADS * PER_THREAD))
        << "every entry dumped exactly once";
    EXPECT_EQ(tracker.GetChannelSize(199), 2);
}
} // namespace
