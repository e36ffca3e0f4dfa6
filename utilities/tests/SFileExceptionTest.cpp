#include "tarvex/utilities/SFileException.h"
#include "TestSupport.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace
{
struct ErrnoCase
{
    const char* szName;
    int iErrno;
    int iCause;
};

const ErrnoCase ERRNO_CASES[] = {
    {"ENOENT", ENOENT, SFileException::FILE_NOT_FOUND},
    {"ENOTDIR", ENOTDIR, SFileException::BAD_PATH},
    {"ENAMETOOLONG", ENAMETOOLONG, SFileException::BAD_PATH},
    {"EMFILE", EMFILE, SFileException::TOO_MANY_OPEN_FILES},
    {"ENFILE", ENFILE, SFileException::TOO_MANY_OPEN_FILES},
    {"EACCES", EACCES, SFileException::ACCESS_DENIED},
    {"EPERM", EPERM, SFileException::ACCESS_DENIED},
    {"EROFS", EROFS, SFileException::ACCESS_DENIED},
    {"EBADF", EBADF, SFileException::INVALID_FILE},
    {"ENOSPC", ENOSPC, SFileException::DISK_FULL},
    {"EIO is generic", EIO, SFileException::GENERIC},
    {"EEXIST is generic", EEXIST, SFileException::GENERIC},
    {"zero is no error", 0, SFileException::NONE},
    {"EWOULDBLOCK is a sharing violation", EWOULDBLOCK, SFileException::SHARING_VIOLATION},
};

class SFileExceptionTest : public ::testing::TestWithParam<ErrnoCase>
{
};

TEST_P(SFileExceptionTest, MapsErrnoToTheCauseCode)
{
    EXPECT_EQ(SFileException::CauseFromErrno(GetParam().iErrno), GetParam().iCause);
}

INSTANTIATE_TEST_SUITE_P(Errnos, SFileExceptionTest, ::testing::ValuesIn(ERRNO_CASES), CaseName());

TEST(SFileException, CarriesCauseAndFileName)
{
    const SFileException e = SFileException::FromErrno(ENOSPC, "/data/Setup.ini");
    EXPECT_EQ(e.GetCause(), 13);
    EXPECT_EQ(e.GetFileName(), "/data/Setup.ini");
    EXPECT_STREQ(e.what(), "File error 13: /data/Setup.ini");
}
} // namespace
