#pragma once

#include "tarvex/utilities/SystemTime.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// One data word on the link to the motion hardware, as it was recorded.
class FCommTrackingData
{
public:
    FCommTrackingData() = default;
    FCommTrackingData(bool sent, uint32_t value, uint32_t time)
        : m_bSent(sent), m_uValue(value), m_uTime(time)
    {
    }
    virtual ~FCommTrackingData();

    // The log text of the entry: the time stamp of its moment, then "\tO\t%X"
    // for data sent or "\tI\t%X" for data received (the value is filled in
    // when the text is tracked). The moment is the base time plus the ticks
    // from `baseTick` to the entry's tick, modulo 2^32.
    std::string GetText(const SYSTEMTIME& baseTime, uint32_t baseTick) const;

    bool m_bSent = false; // true for data sent, false for data received
    uint32_t m_uValue = 0;
    uint32_t m_uTime = 0; // tick count in milliseconds
};

// The history of one tracking channel: a ring allocated once, so that
// recording stores three fields and moves an index, nothing more.
//
// Not locked: FCommDataTracker serialises every use of a channel.
class FCommTrackingChannel
{
public:
    // A size below 1 gives a channel that records nothing.
    FCommTrackingChannel(int channel, int size);
    virtual ~FCommTrackingChannel();

    FCommTrackingChannel(const FCommTrackingChannel&) = delete;
    FCommTrackingChannel& operator=(const FCommTrackingChannel&) = delete;

    void Record(bool sent, uint32_t value, uint32_t time);
    // Tracks the entries on the tracking channel of the same number, oldest
    // first, and empties the ring.
    void Flush(const SYSTEMTIME& baseTime, uint32_t baseTick);
    // The filled entries, oldest first, leaving the ring empty. Allocates.
    std::vector<FCommTrackingData> TakeEntries();

    int GetChannel() const { return m_iChannel; }
    int GetSize() const { return m_iSize; }
    int GetCount() const { return m_iCount; }

private:
    int m_iChannel;
    std::unique_ptr<FCommTrackingData[]> m_aRing;
    int m_iWritePos = 0; // the next entry to fill
    int m_iCount = 0;    // filled entries, at most m_iSize
    int m_iSize;
};

// The process-wide history of the raw traffic between the controller plug-in
// and the motion hardware, written to the tracking log only when dumped.
//
// Channels are added at start-up and live as long as the tracker. Recording
// (from the comm module's threads) and dumping (from whichever thread met a
// fatal error) may run at once on any threads. Recording finds its channel in
// an immutable snapshot of the channel map, published through an atomic
// pointer, so that threads recording on different channels never share a
// lock; each channel has its own lock, held while an entry is stored or while
// a dump takes the entries out (the text is formatted with no lock held).
// AddChannel serialises on m_mtxAdd and publishes a new snapshot; old
// snapshots are kept until the tracker is destroyed, since a recording thread
// may still be reading one. m_mtxAdd and the channel locks are never held
// together.
class FCommDataTracker
{
public:
    // The time base is the local time and the tick count of construction.
    explicit FCommDataTracker(int defaultSize);
    FCommDataTracker(int defaultSize, const SYSTEMTIME& baseTime, uint32_t baseTick);
    virtual ~FCommDataTracker();

    FCommDataTracker(const FCommDataTracker&) = delete;
    FCommDataTracker& operator=(const FCommDataTracker&) = delete;

    // Nothing when the channel exists. A size of 0 or less takes the default
    // size, or the size the test variables ask for.
    void AddChannel(int channel, int size);
    // Records the value with the current tick count; a channel never added is
    // ignored.
    void Track(bool sent, int value, int channel);
    // Writes every channel's entries to the tracking log (channels in
    // ascending order), empties them, then dumps the tracking history.
    void DumpTrackingInfo();

    // The ring size of a channel, 0 for one never added.
    int GetChannelSize(int channel) const;
    int GetDefaultSize() const { return m_iDefaultSize; }

    // The first of the test variables TRACK_IO_10K, _20K, _50K and _64K that
    // is set gives 10000, 20000, 50000 or 64000; without one, `size`.
    static int SizeFromTestVariables(int size);

protected:
    // Track with a given tick count.
    void TrackAt(bool sent, int value, int channel, uint32_t time);

private:
    struct FLockedChannel
    {
        FLockedChannel(int channel, int size) : channel(channel, size) {}
        std::mutex lock; // guards channel
        FCommTrackingChannel channel;
    };
    using ChannelMap = std::map<int, FLockedChannel*>;

    FLockedChannel* Find(int channel) const;

    const int m_iDefaultSize;
    const SYSTEMTIME m_timeBase;
    const uint32_t m_uTickBase;

    std::atomic<const ChannelMap*> m_pChannels; // the newest snapshot
    std::mutex m_mtxAdd;
    std::vector<std::unique_ptr<FLockedChannel>> m_vecChannels; // owned; guarded by m_mtxAdd
    std::vector<std::unique_ptr<ChannelMap>> m_vecSnapshots;    // guarded by m_mtxAdd
};
