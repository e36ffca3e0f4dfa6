#pragma once

// A header of the host's own whose name an engine header once had. The host's
// include folder comes first, so an engine header that still included a bare
// "File.h" would get this one and fail to compile.
inline const char* HostFileHeader()
{
    return "host File.h";
}
