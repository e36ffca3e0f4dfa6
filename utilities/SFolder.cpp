/*
 * Lists the regular files in a folder whose names match a Windows-style pattern, ignoring case.
 * ListFiles converts the folder and the pattern to native form, then puts each directory entry
 * through Matches and IsFile. Paths come back in the order the directory yields them, unsorted.
 */
#include "tarvex/utilities/SFolder.h"

#include "tarvex/utilities/SLibrary.h"
#include "tarvex/utilities/SPath.h"

#include <cctype>
#include <dirent.h>
#include <sys/stat.h>

namespace
{
const char WINDOWS_LIBRARY_EXTENSION[] = ".dll";

char Folded(char c)
{
    // tolower is undefined for negative values, which a plain char above 127 may have.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool EndsWithFolded(const std::string& text, const std::string& ending)
{
    if (text.size() < ending.size())
        return false;
    const size_t start = text.size() - ending.size();
    for (size_t i = 0; i < ending.size(); ++i)
        if (Folded(text[start + i]) != Folded(ending[i]))
            return false;
    return true;
}

bool IsFile(const std::string& folder, const dirent& entry)
{
    if (entry.d_type == DT_REG)
        return true;
    // Some file systems report no type, so DT_UNKNOWN also has to go through stat.
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    // A link counts as what it points to.
    struct stat info
    {
    };
    // A dangling link fails stat and is left out.
    return stat(SPath::Join(folder, entry.d_name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
} // namespace

std::string SFolder::NativePattern(const std::string& pattern)
{
    // On Windows this means every file, but Matches would insist on a dot in the name.
    if (pattern == "*.*")
        return "*";
    // sizeof counts the terminating zero, hence the minus one: "*.dll" loses four characters and
    // keeps "*".
    if (EndsWithFolded(pattern, WINDOWS_LIBRARY_EXTENSION))
        return pattern.substr(0, pattern.size() - (sizeof WINDOWS_LIBRARY_EXTENSION - 1)) +
               SLibrary::EXTENSION;
    return pattern;
}

bool SFolder::Matches(const std::string& name, const std::string& pattern)
{
    // Greedy matching with one backtrack point: the last "*" seen.
    size_t n = 0;
    size_t p = 0;
    size_t starPattern = std::string::npos;
    size_t starName = 0;
    while (n < name.size())
    {
        if (p < pattern.size() &&
            (pattern[p] == '?' || (pattern[p] != '*' && Folded(pattern[p]) == Folded(name[n]))))
        {
            ++n;
            ++p;
        }
        else if (p < pattern.size() && pattern[p] == '*')
        {
            // The star matches nothing at first; the positions are kept for a retry.
            starPattern = p++;
            starName = n;
        }
        else if (starPattern != std::string::npos)
        {
            // On a mismatch the last star swallows one more character. With "*ab" and "aab", the
            // second "a" fails against "b", the star takes the first "a", and "ab" then matches.
            p = starPattern + 1;
            n = ++starName;
        }
        else
            return false;
    }
    // Stars left over match the empty rest of the name.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

SStringList SFolder::ListFiles(const std::string& folder, const std::string& pattern)
{
    SStringList paths;
    const std::string native = SPath::ToNative(folder);
    DIR* directory = opendir(native.empty() ? "." : native.c_str());
    // A folder that cannot be opened looks the same to the caller as one without matches.
    if (directory == nullptr)
        return paths;
    const std::string wanted = NativePattern(pattern);
    while (const dirent* entry = readdir(directory))
        if (Matches(entry->d_name, wanted) && IsFile(native, *entry))
            paths.push_back(SPath::Join(native, entry->d_name));
    closedir(directory);
    return paths;
}
