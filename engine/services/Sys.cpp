#include "tarvex/services/Sys.h"

#include "tarvex/common/InternalCheck.h"
#include "tarvex/common/Numeric.h"
#include "tarvex/utilities/SMessageBox.h"
#include "tarvex/utilities/SPath.h"
#include "tarvex/utilities/SystemTime.h"

#include <atomic>
#include <charconv>
#include <fstream>
#include <mutex>
#include <thread>

namespace
{
// The singleton, published with release order so that a thread that sees the
// pointer also sees the finished object; creation and Destroy serialise on
// the mutex.
std::atomic<FSys*> s_pTheSys{nullptr};
std::mutex s_mtxTheSys;

FFile& FileOf(FFile* file, FSourceLocation where = FSourceLocation::current())
{
    if (file == nullptr)
        FailInternalCheck(where);
    return *file;
}

// "%.<precision>f" in the C locale, whatever locale the host set.
std::string Fixed(double value, int precision)
{
    char text[400];
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, precision);
    return std::string(text, result.ptr);
}

void CheckDebugSlot(int slot, FSourceLocation where = FSourceLocation::current())
{
    if (slot < 0 || slot >= FSys::INT_DEBUG_CHANNEL_CNT)
        FailInternalCheck(where);
}
} // namespace

int FSys::INT_NO_FIXTURE_OFFSET = -1;
FCommDataTracker FSys::m_commDataTracker(FSys::INT_COMM_TRACK_LIST_SIZE);

FSys::FSys() = default;

FSys::~FSys() = default;

FSys& FSys::Instance()
{
    FSys* sys = s_pTheSys.load(std::memory_order_acquire);
    if (sys != nullptr)
        return *sys;
    const std::lock_guard<std::mutex> lock(s_mtxTheSys);
    sys = s_pTheSys.load(std::memory_order_relaxed);
    if (sys == nullptr)
    {
        sys = new FSys();
        s_pTheSys.store(sys, std::memory_order_release);
    }
    return *sys;
}

void FSys::Destroy()
{
    const std::lock_guard<std::mutex> lock(s_mtxTheSys);
    delete s_pTheSys.exchange(nullptr, std::memory_order_acq_rel);
}

FCfgGroupSetup& FSys::CfgSetup()
{
    return Instance().m_cfgSetup;
}

FCfgGroupTooling& FSys::CfgTooling()
{
    return Instance().m_cfgTooling;
}

void FSys::ReadCfgSetup(FFile* file)
{
    CfgSetup().Read(FileOf(file));
}

void FSys::SaveCfgSetup(FFile* file)
{
    CfgSetup().Write(FileOf(file));
}

void FSys::ReadCfgTool(FFile* file)
{
    CfgTooling().Read(FileOf(file));
}

void FSys::SaveCfgTool(FFile* file)
{
    CfgTooling().Write(FileOf(file));
}

int FSys::GetAxisCount()
{
    return CfgSetup().GetAxisCount();
}

void FSys::SetUpdateDistance(const FOffset& distance)
{
    FSys& sys = Instance();
    const std::lock_guard<std::mutex> lock(sys.m_mtxUpdateDistance);
    sys.m_offUpdateDistance = distance;
}

FOffset FSys::GetUpdateDistance()
{
    FSys& sys = Instance();
    const std::lock_guard<std::mutex> lock(sys.m_mtxUpdateDistance);
    return sys.m_offUpdateDistance;
}

void FSys::AddChannel(int channel, int size)
{
    m_commDataTracker.AddChannel(channel, size);
}

void FSys::Track(bool sent, int value, int channel)
{
    m_commDataTracker.Track(sent, value, channel);
}

void FSys::DumpTrackingInfo()
{
    m_commDataTracker.DumpTrackingInfo();
}

void FSys::OkMsgBoxStr(const std::string& text)
{
    SMessageBox::Show(STR_STRING_MESSAGE_CAPTION, text, SMessageBox::MB_OK);
}

void FSys::OkMsgBoxInt(const std::string& caption, int value)
{
    SMessageBox::Show(caption, std::to_string(value), SMessageBox::MB_OK);
}

void FSys::OkMsgBoxDbl(const std::string& caption, double value)
{
    SMessageBox::Show(caption, Fixed(value, 6), SMessageBox::MB_OK);
}

void FSys::ClearDebug()
{
    const std::lock_guard<std::mutex> lock(m_mtxDebug);
    for (std::string& text : m_astrDebug)
        text.clear();
    m_aiDebugCtr.fill(0);
}

void FSys::AddToDebug(const std::string& text, int slot)
{
    AddToDebugLine(text + "\r\n", slot);
}

void FSys::AddToDebugLine(const std::string& text, int slot)
{
    CheckDebugSlot(slot);
    const std::lock_guard<std::mutex> lock(m_mtxDebug);
    m_astrDebug[static_cast<size_t>(slot)] += text;
}

void FSys::AddToDebug(int value, int slot)
{
    AddToDebugLine(std::to_string(value) + "\n", slot);
}

void FSys::AddToDebug(double value, int slot)
{
    AddToDebugLine(Fixed(value, 4) + "\n", slot);
}

void FSys::Trace(int slot, const std::string& label, double value)
{
    AddToDebugLine(label + " " + Fixed(value, 6) + "\n", slot);
}

std::string FSys::GetDebug(int slot) const
{
    CheckDebugSlot(slot);
    const std::lock_guard<std::mutex> lock(m_mtxDebug);
    return m_astrDebug[static_cast<size_t>(slot)];
}

void FSys::AddToDebugCtr(int slot)
{
    CheckDebugSlot(slot);
    const std::lock_guard<std::mutex> lock(m_mtxDebug);
    ++m_aiDebugCtr[static_cast<size_t>(slot)];
}

int FSys::GetDebugCtr(int slot) const
{
    CheckDebugSlot(slot);
    const std::lock_guard<std::mutex> lock(m_mtxDebug);
    return m_aiDebugCtr[static_cast<size_t>(slot)];
}

void FSys::WriteDebugStringToFile() const
{
    WriteDebugStringToFile(STR_DEBUG_STRING_FILE);
}

void FSys::WriteDebugStringToFile(const std::string& path) const
{
    std::ofstream file(SPath::ToNative(path), std::ios::binary | std::ios::trunc);
    file << GetDebug(0);
}

void FSys::Wait(double seconds)
{
    if (seconds < DBL_STD_TOLERANCE)
        return;
    const auto milliseconds = static_cast<uint32_t>(seconds * 1000.0);
    const uint32_t start = GetTickCount();
    while (GetTickCount() - start < milliseconds)
        std::this_thread::yield();
}
