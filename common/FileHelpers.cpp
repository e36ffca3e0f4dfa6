#include "FileAccess.h"
#include "tarvex/common/File.h"
#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Indexed by the file-error cause code.
const char* const FILE_ERROR_TEXTS[] = {
    "No error occurred",
    "An unspecified error occurred",
    "The file could not be located",
    "All or part of the path is invalid",
    "The permitted number of open files was exceeded",
    "The file could not be accessed",
    "There was an attempt to use an invalid file handle",
    "The current working directory cannot be removed",
    "There are no more directory entries",
    "There was an error trying to set the file pointer",
    "There was a hardware error",
    "Sharing violation",
    "There was an attempt to lock a region that was already locked",
    "The disk is full",
    "The end of file was reached",
};

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The last separator, not counting one in the first character.
size_t LastSeparator(const std::string& path)
{
    for (size_t i = path.size(); i > 1; --i)
        if (IsSeparator(path[i - 1]))
            return i - 1;
    return std::string::npos;
}

// The mode of an existing file that is not a directory; 5301 otherwise.
mode_t ExistingFileMode(const std::string& path)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode))
        throw FMessage(FMessageId::ERR_FILE_MISSING);
    return status.st_mode;
}
} // namespace

bool FileExists(const std::string& path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool IsWritable(const std::string& path)
{
    return (ExistingFileMode(path) & 0222) != 0;
}

bool CanOpenForUpdate(const std::string& path)
{
    ExistingFileMode(path);
    const FileAccess::Opened opened = FileAccess::OpenExisting(path);
    if (opened.pStream == nullptr)
        throw FMessage(FMessageId::ERR_FILE_LOCKED);
    std::fclose(opened.pStream);
    return opened.mode == FileAccess::Mode::Update;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    size_t start = 0;
    for (;;)
    {
        const size_t feed = text.find('\n', start);
        if (feed == std::string::npos)
        {
            lines.push_back(text.substr(start));
            return lines;
        }
        size_t end = feed;
        if (end > start && text[end - 1] == '\r')
            --end;
        lines.push_back(text.substr(start, end - start));
        start = feed + 1;
        if (start < text.size() && text[start] == '\r')
            ++start;
    }
}

std::string FileNameOfPath(const std::string& path)
{
    size_t first = 0;
    size_t end = path.size();
    while (first < end && IsWhiteSpace(path[first]))
        ++first;
    while (end > first && IsWhiteSpace(path[end - 1]))
        --end;
    const std::string trimmed = path.substr(first, end - first);
    const size_t separator = LastSeparator(trimmed);
    return separator == std::string::npos ? trimmed : trimmed.substr(separator + 1);
}

std::string DirectoryOfPath(const std::string& path)
{
    const size_t separator = LastSeparator(path);
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string ModuleDirectory()
{
    // The link's length is not known in advance: grow until it fits.
    std::string buffer(256, '\0');
    for (;;)
    {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return std::string();
        if (static_cast<size_t>(length) < buffer.size())
        {
            buffer.resize(static_cast<size_t>(length));
            return DirectoryOfPath(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string FileErrorText(int code)
{
    constexpr int COUNT = static_cast<int>(sizeof FILE_ERROR_TEXTS / sizeof FILE_ERROR_TEXTS[0]);
    return code >= 0 && code < COUNT ? FILE_ERROR_TEXTS[code] : "";
}

std::string Parenthesize(const std::string& text)
{
    return "(" + text + ")";
}
