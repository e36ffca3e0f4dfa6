/*
 * Takes path strings apart and puts them together purely as text, apart from ExecutablePath, which
 * asks the kernel. Splitting accepts both slash and backslash, so ToNative need not run first.
 * FolderOf keeps the trailing separator, so FolderOf(p) + FileNameOf(p) gives p back.
 */
#include "tarvex/utilities/SPath.h"

#include <cctype>
#include <climits>
#include <unistd.h>
#include <vector>

namespace
{
size_t LastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}
} // namespace

std::string SPath::ToNative(const std::string& path)
{
    std::string native = path;
    for (char& c : native)
        if (c == '\\')
            c = SEPARATOR;
    return native;
}

std::string SPath::FileNameOf(const std::string& path)
{
    const size_t last = LastSeparator(path);
    return last == std::string::npos ? path : path.substr(last + 1);
}

std::string SPath::FolderOf(const std::string& path)
{
    const size_t last = LastSeparator(path);
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string SPath::Join(const std::string& folder, const std::string& name)
{
    // An empty folder yields the bare name; adding a separator would turn a relative name into an
    // absolute path.
    if (folder.empty() || IsSeparator(folder.back()))
        return folder + name;
    return folder + SEPARATOR + name;
}

std::string SPath::RemoveTrailingSeparator(const std::string& path)
{
    // A root keeps its separator, because "/" would otherwise become an empty string. Just one
    // separator is cut: "a//" becomes "a/".
    if (path.empty() || !IsSeparator(path.back()) || IsRoot(path))
        return path;
    return path.substr(0, path.size() - 1);
}

bool SPath::IsRoot(const std::string& path)
{
    if (path.size() == 1)
        return IsSeparator(path[0]);
    // The cast matters because isalpha is undefined for negative char values.
    const bool drive =
        path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
    return drive && (path.size() == 2 || (path.size() == 3 && IsSeparator(path[2])));
}

std::string SPath::ExecutablePath()
{
    std::vector<char> buffer(PATH_MAX);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink cuts a long path silently and adds no terminator, so a completely filled buffer
    // counts as failure.
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size())
        return std::string();
    return std::string(buffer.data(), static_cast<size_t>(length));
}
