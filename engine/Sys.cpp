/*
 * Gives the engine one lazily created FSys that holds the setup and tooling configurations. The
 * static accessors go through Instance(), so the first of them to run builds the object. Reading
 * and saving take the same path after a check of the file pointer, and tool offsets are rounded to
 * each axis's resolution on the way out.
 */
#include "Sys.h"

#include "InternalCheck.h"
#include "Numeric.h"

#include <atomic>
#include <mutex>

namespace
{
// The singleton, published with release order so that a thread that sees the
// pointer also sees the finished object; creation and Destroy serialise on
// the mutex.
std::atomic<FSys*> s_pTheSys{nullptr};
std::mutex s_mtxTheSys;

// The default argument is evaluated at the call, so a null file is reported at the caller's
// position, not here.
FFile& FileOf(FFile* file, std::source_location where = std::source_location::current())
{
    if (file == nullptr)
        FailInternalCheck(where);
    return *file;
}
} // namespace

int FSys::INT_NO_FIXTURE_OFFSET = -1;

FSys::FSys() = default;

FSys::~FSys() = default;

FSys& FSys::Instance()
{
    FSys* sys = s_pTheSys.load(std::memory_order_acquire);
    if (sys != nullptr)
        return *sys;
    const std::lock_guard<std::mutex> lock(s_mtxTheSys);
    // Looked up again under the lock, as another thread may have created the object meanwhile; the
    // mutex gives the ordering, so relaxed is enough.
    sys = s_pTheSys.load(std::memory_order_relaxed);
    if (sys == nullptr)
    {
        sys = new FSys();
        s_pTheSys.store(sys, std::memory_order_release);
    }
    return *sys;
}

// References obtained from Instance() or the Cfg accessors dangle after this; a later Instance()
// builds a new object.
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

double FSys::Nodize(double value, int axis)
{
    const double resolution = CfgAxis(axis).m_dCuttingRes;
    // An axis without a resolution has no grid, so its value passes through; with 0.001, 1.2344
    // becomes 1.234.
    if (IsEqual(resolution, 0.0))
        return value;
    return RoundToMultiple(value, resolution);
}

FOffset FSys::GetToolOffset(int tool)
{
    if (tool < 0)
        FailInternalCheck();
    FOffset offset;
    if (tool == 0)
        return offset;
    // Tool numbers start at 1 but the table at 0: tool 1 reads entry 0, and tool 0 means no
    // offset.
    const FOffset& geometry = CfgTool(tool - 1).m_offGeom;
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        offset.SetValue(axis, Nodize(geometry.GetValue(axis), axis));
    return offset;
}
