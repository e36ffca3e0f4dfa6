#pragma once

#include <string>

// Paths as the engine handles them, and the one door through which a path
// reaches the operating system.
//
// The engine's paths may use "\" (as written on other systems and in older
// settings files) or "/": every helper here treats both as separators. Code
// that hands a path to the system (open, stat, opendir, dlopen, ...) passes it
// through `ToNative` first, and nowhere else is a path converted.
class SPath
{
public:
    SPath() = delete;

    static constexpr char SEPARATOR = '/';

    static bool IsSeparator(char c) { return c == '/' || c == '\\'; }
    // The path as the system reads it: every "\" becomes "/". Nothing else
    // changes (a drive letter stays as it is).
    static std::string ToNative(const std::string& path);

    // The part after the last separator ("" when the path ends in one).
    static std::string FileNameOf(const std::string& path);
    // The part up to and including the last separator ("" when there is none).
    static std::string FolderOf(const std::string& path);
    // The folder and the name with one separator between them (none is added
    // to an empty folder or one that ends in a separator).
    static std::string Join(const std::string& folder, const std::string& name);
    // The path without one trailing separator; a root stays as it is.
    static std::string RemoveTrailingSeparator(const std::string& path);
    // True for a root, which can be neither created nor removed: "/", "\",
    // and a drive ("C:", "C:\", "C:/").
    static bool IsRoot(const std::string& path);

    // The full path of the running program; "" if the system cannot say.
    static std::string ExecutablePath();
};
