#pragma once

#include <exception>

// Writes an exception that escaped a callback of a library thread to the
// tracking log ("FATAL ERROR (<owner> [0x%08X]) -- ..." with the calling
// thread's identifier) and dumps the tracking history. Internal to the library.
void TrackEscapedException(const char* owner, std::exception_ptr error, int channel);
