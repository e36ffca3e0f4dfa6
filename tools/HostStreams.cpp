#include "HostStreams.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

void FHostStreams::Prepare()
{
    // Descriptors are handed out lowest first and the lower ones are open by
    // now, so the open below gets exactly `fd`.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    std::signal(SIGPIPE, SIG_IGN);
}

bool FHostStreams::Finish(std::FILE* out, std::FILE* err, int error)
{
    if (std::fflush(out) != 0 && error == 0)
        error = errno;
    if (error == 0 && std::ferror(out))
        error = EIO;
    if (error == 0)
        return true;
    std::fprintf(err, "tarvex: cannot write the output: %s\n", std::strerror(error));
    return false;
}
