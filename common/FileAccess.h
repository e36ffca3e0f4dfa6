#pragma once

#include <cstdio>
#include <string>

// How a settings file can be opened right now. Read-only means the file has
// no write bit (the mode is read, not access(2), so that root sees it too);
// locked means it has write bits but another holder keeps it from being
// opened for update.
namespace FileAccess
{
enum class Mode
{
    None,     // missing, a directory, or not even readable
    Update,   // "r+b", holding an exclusive lock until the stream is closed
    ReadOnly, // "rb"
    Locked    // "rb"
};

struct Opened
{
    std::FILE* pStream;
    Mode mode;
};

// Opens an existing file in the best mode its access allows now.
Opened OpenExisting(const std::string& path);
// Creates the file empty when it does not exist; false when that failed.
bool CreateIfMissing(const std::string& path);
} // namespace FileAccess
