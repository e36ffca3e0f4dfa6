#pragma once

#include "tarvex/utilities/SString.h"

#include <string>

// Listing the files of a folder that match a name pattern.
//
// Patterns are the simple wildcards of file dialogs: "*" stands for any run of
// characters, "?" for one character, everything else for itself, compared
// without regard to case. Two patterns keep the meaning they have on the
// system the engine's patterns were written for: "*.*" matches every name
// (also one without a dot), and a pattern ending in ".dll" looks for this
// system's libraries, so "*.DLL" lists the files ending in ".so".
class SFolder
{
public:
    SFolder() = delete;

    // The pattern with the two rules above applied.
    static std::string NativePattern(const std::string& pattern);
    // Whether the whole name matches the wildcard pattern (no rules applied).
    static bool Matches(const std::string& name, const std::string& pattern);
    // The full paths (folder, a separator, name) of the files in the folder
    // whose names match the pattern after NativePattern, in the order the file
    // system gives them; folders are left out. A missing folder gives an empty
    // list.
    static SStringList ListFiles(const std::string& folder, const std::string& pattern);
};
