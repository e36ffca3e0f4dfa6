#include "FileAccess.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// An update descriptor with an exclusive lock, or -1. The lock is tied to
// this open file, so a second open in the same process conflicts as well.
int OpenForUpdate(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}
} // namespace

namespace FileAccess
{
Opened OpenExisting(const std::string& path)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode))
        return {nullptr, Mode::None};
    if ((status.st_mode & 0222) != 0)
    {
        const int fd = OpenForUpdate(path);
        if (fd >= 0)
        {
            if (std::FILE* stream = ::fdopen(fd, "r+b"))
                return {stream, Mode::Update};
            ::close(fd);
        }
    }
    std::FILE* stream = std::fopen(path.c_str(), "rbe");
    if (stream == nullptr)
        return {nullptr, Mode::None};
    return {stream, (status.st_mode & 0222) == 0 ? Mode::ReadOnly : Mode::Locked};
}

bool CreateIfMissing(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0)
    {
        ::close(fd);
        return true;
    }
    // Someone else created it first: it is there to be opened.
    return errno == EEXIST;
}
} // namespace FileAccess
