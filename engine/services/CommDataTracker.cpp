#include "tarvex/services/CommDataTracker.h"

#include "tarvex/services/System.h"
#include "tarvex/utilities/STracker.h"

#include <chrono>
#include <utility>

namespace
{
constexpr int SECONDS_PER_DAY = 24 * 60 * 60;

struct FSizeVariable
{
    const char* szName;
    int iSize;
};

// In the order they are looked at: the first one set wins.
const FSizeVariable SIZE_VARIABLES[] = {
    {"TRACK_IO_10K", 10000},
    {"TRACK_IO_20K", 20000},
    {"TRACK_IO_50K", 50000},
    {"TRACK_IO_64K", 64000},
};

// The time `base` (to its whole second) plus `seconds`, with the carry
// into minutes, hours and the date.
SYSTEMTIME AddSeconds(const SYSTEMTIME& base, uint64_t seconds)
{
    using namespace std::chrono;
    const uint64_t ofDay = base.wHour * 3600u + base.wMinute * 60u + base.wSecond + seconds;
    const auto days = static_cast<int>(ofDay / SECONDS_PER_DAY);
    const auto rest = static_cast<int>(ofDay % SECONDS_PER_DAY);

    SYSTEMTIME time = base;
    time.wHour = static_cast<uint16_t>(rest / 3600);
    time.wMinute = static_cast<uint16_t>(rest / 60 % 60);
    time.wSecond = static_cast<uint16_t>(rest % 60);
    const year_month_day date{year{base.wYear}, month{base.wMonth}, day{base.wDay}};
    if (days > 0 && date.ok())
    {
        const sys_days moved = sys_days{date} + std::chrono::days{days};
        const year_month_day next{moved};
        time.wYear = static_cast<uint16_t>(static_cast<int>(next.year()));
        time.wMonth = static_cast<uint16_t>(static_cast<unsigned>(next.month()));
        time.wDay = static_cast<uint16_t>(static_cast<unsigned>(next.day()));
        time.wDayOfWeek = static_cast<uint16_t>(weekday{moved}.c_encoding());
    }
    return time;
}

void WriteEntries(int channel, const std::vector<FCommTrackingData>& entries, const SYSTEMTIME& baseTime,
                  uint32_t baseTick)
{
    for (const FCommTrackingData& entry : entries)
        STracker::Track(entry.GetText(baseTime, baseTick), static_cast<long>(entry.m_uValue), false, channel);
}
} // namespace

FCommTrackingData::~FCommTrackingData() = default;

std::string FCommTrackingData::GetText(const SYSTEMTIME& baseTime, uint32_t baseTick) const
{
    // Unsigned subtraction: a tick count that wrapped since the base still
    // gives the right distance.
    const uint32_t elapsed = m_uTime - baseTick;
    const uint64_t total = uint64_t{baseTime.wMilliseconds} + elapsed;
    SYSTEMTIME time = AddSeconds(baseTime, total / 1000);
    time.wMilliseconds = static_cast<uint16_t>(total % 1000);
    return STracker::MakeTimeStamp(time) + (m_bSent ? "\tO\t%X" : "\tI\t%X");
}

FCommTrackingChannel::FCommTrackingChannel(int channel, int size)
    : m_iChannel(channel), m_iSize(size > 0 ? size : 0)
{
    m_aRing = std::make_unique<FCommTrackingData[]>(static_cast<size_t>(m_iSize));
}

FCommTrackingChannel::~FCommTrackingChannel() = default;

void FCommTrackingChannel::Record(bool sent, uint32_t value, uint32_t time)
{
    if (m_iSize == 0)
        return;
    FCommTrackingData& entry = m_aRing[static_cast<size_t>(m_iWritePos)];
    entry.m_bSent = sent;
    entry.m_uValue = value;
    entry.m_uTime = time;
    if (++m_iWritePos == m_iSize)
        m_iWritePos = 0;
    if (m_iCount < m_iSize)
        ++m_iCount;
}

std::vector<FCommTrackingData> FCommTrackingChannel::TakeEntries()
{
    std::vector<FCommTrackingData> entries;
    entries.reserve(static_cast<size_t>(m_iCount));
    // Until the ring wraps the oldest entry is the first one; afterwards it is
    // the one about to be overwritten.
    int index = m_iCount < m_iSize ? 0 : m_iWritePos;
    for (int i = 0; i < m_iCount; ++i)
    {
        entries.push_back(m_aRing[static_cast<size_t>(index)]);
        if (++index == m_iSize)
            index = 0;
    }
    m_iCount = 0;
    m_iWritePos = 0;
    return entries;
}

void FCommTrackingChannel::Flush(const SYSTEMTIME& baseTime, uint32_t baseTick)
{
    WriteEntries(m_iChannel, TakeEntries(), baseTime, baseTick);
}

FCommDataTracker::FCommDataTracker(int defaultSize)
    : FCommDataTracker(defaultSize, GetLocalSystemTime(), GetTickCount())
{
}

FCommDataTracker::FCommDataTracker(int defaultSize, const SYSTEMTIME& baseTime, uint32_t baseTick)
    : m_iDefaultSize(defaultSize), m_timeBase(baseTime), m_uTickBase(baseTick)
{
    m_vecSnapshots.push_back(std::make_unique<ChannelMap>());
    m_pChannels.store(m_vecSnapshots.back().get(), std::memory_order_release);
}

FCommDataTracker::~FCommDataTracker() = default;

int FCommDataTracker::SizeFromTestVariables(int size)
{
    for (const FSizeVariable& variable : SIZE_VARIABLES)
        if (FSystem::TestVar(variable.szName))
            return variable.iSize;
    return size;
}

void FCommDataTracker::AddChannel(int channel, int size)
{
    if (size <= 0)
        size = SizeFromTestVariables(m_iDefaultSize);
    const std::lock_guard held(m_mtxAdd);
    const ChannelMap& current = *m_pChannels.load(std::memory_order_relaxed);
    if (current.count(channel) != 0)
        return;
    m_vecChannels.push_back(std::make_unique<FLockedChannel>(channel, size));
    auto next = std::make_unique<ChannelMap>(current);
    next->emplace(channel, m_vecChannels.back().get());
    m_vecSnapshots.push_back(std::move(next));
    m_pChannels.store(m_vecSnapshots.back().get(), std::memory_order_release);
}

void FCommDataTracker::Track(bool sent, int value, int channel)
{
    TrackAt(sent, value, channel, GetTickCount());
}

void FCommDataTracker::TrackAt(bool sent, int value, int channel, uint32_t time)
{
    FLockedChannel* locked = Find(channel);
    if (locked == nullptr)
        return;
    const std::lock_guard held(locked->lock);
    locked->channel.Record(sent, static_cast<uint32_t>(value), time);
}

void FCommDataTracker::DumpTrackingInfo()
{
    for (const auto& [number, locked] : *m_pChannels.load(std::memory_order_acquire))
    {
        std::vector<FCommTrackingData> entries;
        {
            const std::lock_guard held(locked->lock);
            entries = locked->channel.TakeEntries();
        }
        WriteEntries(number, entries, m_timeBase, m_uTickBase);
    }
    STracker::DumpInfo();
}

int FCommDataTracker::GetChannelSize(int channel) const
{
    const FLockedChannel* locked = Find(channel);
    return locked == nullptr ? 0 : locked->channel.GetSize();
}

FCommDataTracker::FLockedChannel* FCommDataTracker::Find(int channel) const
{
    const ChannelMap& channels = *m_pChannels.load(std::memory_order_acquire);
    const auto it = channels.find(channel);
    return it == channels.end() ? nullptr : it->second;
}
