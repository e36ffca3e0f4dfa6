/*
 * Turns errno values into the exception's own causes and carries the cause, the file name and a
 * readable text. FromErrno maps the value first and then constructs.
 */
#include "tarvex/utilities/SFileException.h"

#include <cerrno>

// The number in the text is the cause, not the errno value it may have come from.
SFileException::SFileException(int cause, const std::string& fileName)
    : m_iCause(cause), m_strFileName(fileName),
      m_strText("File error " + std::to_string(cause) + ": " + fileName)
{
}

SFileException SFileException::FromErrno(int error, const std::string& fileName)
{
    return SFileException(CauseFromErrno(error), fileName);
}

int SFileException::CauseFromErrno(int error)
{
    switch (error)
    {
    case 0:
        return NONE;
    case ENOENT:
        return FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
        return BAD_PATH;
    case EMFILE:
    case ENFILE:
        return TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EROFS:
        return ACCESS_DENIED;
    case EBADF:
        return INVALID_FILE;
    case EWOULDBLOCK:
        // Another holder of the lock that files opened for update take.
        return SHARING_VIOLATION;
    case ENOSPC:
        return DISK_FULL;
    // Every errno value not listed above ends here, so the original number is lost.
    default:
        return GENERIC;
    }
}
