/*
 * Reports an exception that reached the top of a worker thread as a log line followed by a history
 * dump. Literal doubles percent signs in the owner and the exception text, so 0x%08X stays the one
 * conversion and receives the thread id.
 */
#include "SThreadFailure.h"

#include "tarvex/utilities/SProcess.h"
#include "tarvex/utilities/STracker.h"

#include <string>

namespace
{
std::string Describe(std::exception_ptr error)
{
    try
    {
        // Rethrowing is how the type behind an exception_ptr is found out.
        std::rethrow_exception(error);
    }
    catch (const std::exception& e)
    {
        return "GENERAL EXCEPTION (" + STracker::Literal(e.what()) + ")";
    }
    catch (...)
    {
        return "UNKNOWN EXCEPTION";
    }
}
} // namespace

void TrackEscapedException(const char* owner, std::exception_ptr error, int channel)
{
    const std::string text = "FATAL ERROR (" + STracker::Literal(owner) + " [0x%08X]) -- " + Describe(error);
    STracker::Track(text, static_cast<long>(SProcess::CurrentThreadId()), true, channel);
    STracker::DumpInfo();
}
