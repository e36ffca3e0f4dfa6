#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A FIFO made for a test, whose writer side the test holds open for reading
// and writing. While it is held, a reader that opens the FIFO the blocking
// way returns at once instead of waiting for a writer, so code that should
// have refused the FIFO fails its test instead of hanging it. Reading the FIFO
// would still wait; FHangWatchdog catches that.
class FHeldFifo
{
public:
    explicit FHeldFifo(const std::string& path) : m_strPath(path)
    {
        if (::mkfifo(path.c_str(), 0600) != 0)
        {
            ADD_FAILURE() << "mkfifo " << path;
            return;
        }
        m_iFd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(m_iFd, 0) << "open " << path;
    }
    FHeldFifo(const FHeldFifo&) = delete;
    FHeldFifo& operator=(const FHeldFifo&) = delete;
    ~FHeldFifo()
    {
        if (m_iFd >= 0)
            ::close(m_iFd);
        ::unlink(m_strPath.c_str());
    }

    const std::string& GetPath() const { return m_strPath; }

private:
    std::string m_strPath;
    int m_iFd = -1;
};

// Ends the test process with a message when the test is still running after
// the given time: a test of input that never ends must fail, never hang.
class FHangWatchdog
{
public:
    explicit FHangWatchdog(std::chrono::seconds limit = std::chrono::seconds(60))
        : m_thread([this, limit] { Watch(limit); })
    {
    }
    FHangWatchdog(const FHangWatchdog&) = delete;
    FHangWatchdog& operator=(const FHangWatchdog&) = delete;
    ~FHangWatchdog()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mtex);
            m_bDone = true;
        }
        m_cvDone.notify_one();
        m_thread.join();
    }

private:
    void Watch(std::chrono::seconds limit)
    {
        std::unique_lock<std::mutex> lock(m_mtex);
        if (m_cvDone.wait_for(lock, limit, [this] { return m_bDone; }))
            return;
        std::fprintf(stderr, "the test hung for %lld s reading input that never ends\n",
                     static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }

    // m_mtex guards m_bDone.
    std::mutex m_mtex;
    std::condition_variable m_cvDone;
    bool m_bDone = false;
    std::thread m_thread;
};
