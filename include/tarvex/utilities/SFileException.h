#pragma once

#include <exception>
#include <string>

// A failed file operation, with the cause codes settings files and exports
// report (the numbering their error texts are indexed by).
class SFileException : public std::exception
{
public:
    enum Cause
    {
        NONE = 0,
        GENERIC = 1,
        FILE_NOT_FOUND = 2,
        BAD_PATH = 3,
        TOO_MANY_OPEN_FILES = 4,
        ACCESS_DENIED = 5,
        INVALID_FILE = 6,
        REMOVE_CURRENT_DIR = 7,
        DIRECTORY_FULL = 8,
        BAD_SEEK = 9,
        HARDWARE_IO = 10,
        SHARING_VIOLATION = 11,
        LOCK_VIOLATION = 12,
        DISK_FULL = 13,
        END_OF_FILE = 14,
    };

    SFileException(int cause, const std::string& fileName);
    // The exception for a system call that failed with `error` (an errno value).
    static SFileException FromErrno(int error, const std::string& fileName);
    // ENOENT 2; ENOTDIR, ENAMETOOLONG 3; EMFILE, ENFILE 4; EACCES, EPERM, EROFS 5;
    // EBADF 6; EWOULDBLOCK (a held lock) 11; ENOSPC 13; 0 gives 0, anything else 1.
    static int CauseFromErrno(int error);

    int GetCause() const { return m_iCause; }
    const std::string& GetFileName() const { return m_strFileName; }
    // "File error <cause>: <file name>".
    const char* what() const noexcept override { return m_strText.c_str(); }

private:
    int m_iCause;
    std::string m_strFileName;
    std::string m_strText;
};
