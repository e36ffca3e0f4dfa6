#pragma once

#include <cstdio>

// The standard streams of the tarvex host: made safe before anything else
// opens a file, and checked before the host exits, so that output that went
// nowhere is never taken for success.
class FHostStreams
{
public:
    // Gives each of descriptors 0, 1 and 2 that is closed /dev/null, opened
    // the other way round (write-only for 0, read-only for 1 and 2) so that
    // no later file (the tracking log, say) takes its number and any use of
    // it fails instead of vanishing. Ignores SIGPIPE, so that a reader that
    // went away is a write error (EPIPE) instead of a silent death.
    static void Prepare();

    // Flushes `out`. When that fails, or an earlier write did (`error`, its
    // errno; 0 when none is known), writes "tarvex: cannot write the output:
    // <reason>" on `err` and returns false.
    static bool Finish(std::FILE* out, std::FILE* err, int error = 0);
};
