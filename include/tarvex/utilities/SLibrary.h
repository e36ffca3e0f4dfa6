#pragma once

#include <string>

// Loading plug-in libraries (shared objects).
class SLibrary
{
public:
    SLibrary() = delete;

    // The file-name ending of a plug-in library on this system.
    static constexpr const char* EXTENSION = ".so";

    // Loads the library with every symbol resolved at once and kept local to
    // it; its static objects (the factories it registers) are constructed
    // before this returns. The handle is never closed: what the library
    // registered stays valid for the life of the process. Returns null on
    // failure, with the system's reason in `error`.
    static void* Load(const std::string& path, std::string& error);
};
