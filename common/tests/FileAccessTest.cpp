/*
 * Exercises how FFile gains, lacks and regains write access to a file on disk, along with the free
 * functions that probe access. The fixture writes a small settings file before each test and can
 * put it in the hands of another lock holder or offer a path that cannot be opened. Most tests
 * open the file first, then change its mode, lock or existence from outside, and check that the
 * next write notices the change without another Open. Closing is what brings the written values to
 * disk, so the bytes are compared only after Close.
 */
#include "FileTestSupport.h"
#include "tarvex/common/File.h"
#include "tarvex/common/Message.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// The text already has the form that FFile writes, with CR LF line ends and no blanks, so a
// rewrite changes just the value under test.
const char* const SETUP_BYTES = "[axis0]\r\nm_iSteps=200\r\n";

// The engine message id that `action` throws, or 0 when it throws none.
template <typename Action> unsigned int ThrownId(Action action)
{
    // Only FMessage is caught. An exception of another type leaves this function and fails the
    // running test instead of being reported as 0.
    try
    {
        action();
    }
    catch (const FMessage& message)
    {
        return message.GetID();
    }
    return 0;
}

class FileAccessTest : public FileFolderTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because PathOf and the folder behind it belong to it.
        FileFolderTest::SetUp();
        m_strPath = PathOf("setup.cfg");
        TestFile::Write(m_strPath, SETUP_BYTES);
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT may leave these descriptors open, so they are
        // closed here. The value -1 means that there is nothing to close.
        if (m_iHolder >= 0)
            ::close(m_iHolder);
        if (m_iSocket >= 0)
            ::close(m_iSocket);
        FileFolderTest::TearDown();
    }
    // Holds the file the way another process would: its own open file with
    // an exclusive lock.
    void HoldLock()
    {
        // An flock lock belongs to the open file and not to the process, which is why a second
        // open within the same process conflicts with FFile just as a foreign one would.
        m_iHolder = ::open(m_strPath.c_str(), O_RDWR);
        ASSERT_GE(m_iHolder, 0);
        // LOCK_NB turns a conflict into a failed assertion; without it the test would hang.
        ASSERT_EQ(::flock(m_iHolder, LOCK_EX | LOCK_NB), 0);
    }
    void ReleaseLock()
    {
        ::close(m_iHolder);
        // Back to -1, or TearDown would close the same number again, which could by then belong to
        // another descriptor.
        m_iHolder = -1;
    }
    // A path that exists and is no directory, yet cannot be opened at all,
    // even by root: a bound local socket.
    std::string MakeSocket()
    {
        const std::string path = PathOf("socket");
        m_iSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_GE(m_iSocket, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a short fixed array. The strict comparison leaves room for the terminator,
        // which copy does not add; it comes from the zeroed address.
        EXPECT_LT(path.size(), sizeof address.sun_path);
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(m_iSocket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        return path;
    }

    std::string m_strPath;
    int m_iHolder = -1;
    int m_iSocket = -1;
};

TEST_F(FileAccessTest, OpenMissingFileCreatesOnlyWhenAsked)
{
    FFile file(PathOf("missing.cfg"));
    EXPECT_FALSE(file.Open(false));
    EXPECT_FALSE(FileExists(PathOf("missing.cfg")));
    ASSERT_TRUE(file.Open(true));
    EXPECT_TRUE(FileExists(PathOf("missing.cfg")));
    // The second Open passes false on a file that is already open and must report success without
    // disturbing it.
    EXPECT_TRUE(file.Open(false)) << "an open file stays open";
    EXPECT_FALSE(file.IsReadOnly());
    EXPECT_FALSE(file.IsLocked());
    EXPECT_EQ(TestFile::Read(PathOf("missing.cfg")), "");
}

TEST_F(FileAccessTest, OpenOnSomethingUnopenableFails)
{
    FFile file(MakeSocket());
    EXPECT_FALSE(file.Open(true));
    EXPECT_FALSE(file.IsOpen());
    FFile folder(m_folder.Path().string());
    EXPECT_FALSE(folder.Open(true));
}

TEST_F(FileAccessTest, ReadOnlyFileBecomesWritableWithoutReopening)
{
    SetWriteBits(m_strPath, false);
    FFile file(m_strPath);
    ASSERT_TRUE(file.Open(false));
    EXPECT_TRUE(file.IsReadOnly());
    file.ReadAll();
    // 5300 is the id raised for a write to a read-only file. The refused value must not enter the
    // model, hence the check that the file is still unmodified.
    EXPECT_EQ(ThrownId([&] { file.WriteLong("axis0", "m_iSteps", 400); }), 5300u);
    EXPECT_FALSE(file.IsModified());

    SetWriteBits(m_strPath, true);
    // Nobody calls Open again here: the write itself tries for access and, now that the mode
    // allows it, clears the read-only state.
    EXPECT_EQ(ThrownId([&] { file.WriteLong("axis0", "m_iSteps", 400); }), 0u);
    EXPECT_FALSE(file.IsReadOnly());
    ASSERT_TRUE(file.Close(false));
    EXPECT_EQ(TestFile::Read(m_strPath), "[axis0]\r\nm_iSteps=400\r\n");
}

TEST_F(FileAccessTest, ReopenKeepsTheReadPosition)
{
    TestFile::Write(m_strPath, "[Scan]\r\nUnits=1\r\n[Points]\r\nL\r\n0 1.5\r\n");
    SetWriteBits(m_strPath, false);
    FFile file(m_strPath);
    ASSERT_TRUE(file.Open(false));
    // Reading stops after the "[Points]" header and the "L" line, so the next line to read is "0
    // 1.5". The write below has to gain update access, and that must not move this position.
    file.ReadToSection("Points");
    SetWriteBits(m_strPath, true);
    file.WriteLong("Scan", "Units", 0);
    std::string line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "0 1.5");
}

TEST_F(FileAccessTest, VanishedFileIsCreatedAgainByAWrite)
{
    // Opening the file read-only forces the later write to seek access again, and by then the path
    // is gone. The model loaded before the unlink still holds m_iSteps=200, so the new file gets
    // the old line as well as the new one.
    SetWriteBits(m_strPath, false);
    FFile file(m_strPath);
    ASSERT_TRUE(file.Open(false));
    file.ReadAll();
    ASSERT_EQ(::unlink(m_strPath.c_str()), 0);
    file.WriteLong("axis0", "m_iHome", 1);
    ASSERT_TRUE(file.Close(false));
    EXPECT_EQ(TestFile::Read(m_strPath), "[axis0]\r\nm_iSteps=200\r\nm_iHome=1\r\n");
}

TEST_F(FileAccessTest, UnmodifiedReadOnlyFileClosesUntouched)
{
    SetWriteBits(m_strPath, false);
    FFile file(m_strPath);
    ASSERT_TRUE(file.Open(false));
    file.ReadAll();
    EXPECT_TRUE(file.Close(false));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(TestFile::Read(m_strPath), SETUP_BYTES);
}

TEST_F(FileAccessTest, LockedByAnotherHolderUntilReleased)
{
    // An FFile opened for update takes the lock itself, so two objects on one path conflict even
    // within this process.
    FFile holder(m_strPath);
    ASSERT_TRUE(holder.Open(false));
    EXPECT_FALSE(holder.IsLocked());

    FFile file(m_strPath);
    ASSERT_TRUE(file.Open(false));
    EXPECT_TRUE(file.IsLocked());
    EXPECT_FALSE(file.IsReadOnly());
    file.ReadAll();
    long steps = 0;
    EXPECT_TRUE(file.ReadLong("axis0", "m_iSteps", steps)) << "a locked file still reads";
    EXPECT_EQ(steps, 200);
    // 5302 is the id for a file held by someone else. The same write succeeds once the holder has
    // closed.
    EXPECT_EQ(ThrownId([&] { file.WriteLong("axis0", "m_iSteps", 400); }), 5302u);

    ASSERT_TRUE(holder.Close(false));
    EXPECT_EQ(ThrownId([&] { file.WriteLong("axis0", "m_iSteps", 400); }), 0u);
    EXPECT_FALSE(file.IsLocked());
    ASSERT_TRUE(file.Close(false));
    EXPECT_EQ(TestFile::Read(m_strPath), "[axis0]\r\nm_iSteps=400\r\n");
}

TEST_F(FileAccessTest, LockedBecomingReadOnlyRaisesReadOnly)
{
    // The file starts out locked and loses its write bits afterwards. The failing write must
    // report the present obstacle, 5300, and swap the locked state for the read-only one.
    HoldLock();
    FFile file(m_strPath);
    ASSERT_TRUE(file.Open(false));
    ASSERT_TRUE(file.IsLocked());
    SetWriteBits(m_strPath, false);
    EXPECT_EQ(ThrownId([&] { file.WriteBool("axis0", "m_bUsed", true); }), 5300u);
    EXPECT_TRUE(file.IsReadOnly());
    EXPECT_FALSE(file.IsLocked());
}

// A modified file whose rewrite fails (here: the device is full).
TEST_F(FileAccessTest, FailedRewriteKeepsTheModelUnlessForced)
{
    // This Linux device can be opened, but writes to it fail for lack of space, which reaches the
    // failure path of Close without filling a disk.
    if (!FileExists("/dev/full") || !CanOpenForUpdate("/dev/full"))
        GTEST_SKIP() << "/dev/full is not available for update";
    FFile file("/dev/full");
    ASSERT_TRUE(file.Open(false));
    file.WriteLong("axis0", "m_iSteps", 400);
    EXPECT_FALSE(file.Close(false));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.IsModified());
    long steps = 0;
    EXPECT_TRUE(file.ReadLong("axis0", "m_iSteps", steps)) << "the model is kept for a retry";
    EXPECT_EQ(steps, 400);

    // Passing true closes although the rewrite fails again. The unsaved model is given up, so the
    // read that follows finds nothing.
    EXPECT_TRUE(file.Close(true));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.ReadLong("axis0", "m_iSteps", steps));
}

TEST_F(FileAccessTest, IsWritableReadsTheMode)
{
    EXPECT_TRUE(IsWritable(m_strPath));
    SetWriteBits(m_strPath, false);
    EXPECT_FALSE(IsWritable(m_strPath));
    // 5301 covers both a missing path and a folder; for these the function throws and does not
    // return false.
    EXPECT_EQ(ThrownId([&] { IsWritable(PathOf("missing.cfg")); }), 5301u);
    EXPECT_EQ(ThrownId([&] { IsWritable(m_folder.Path().string()); }), 5301u) << "a folder is no file";
}

TEST_F(FileAccessTest, CanOpenForUpdateByAccess)
{
    EXPECT_TRUE(CanOpenForUpdate(m_strPath));
    HoldLock();
    EXPECT_FALSE(CanOpenForUpdate(m_strPath));
    ReleaseLock();
    EXPECT_TRUE(CanOpenForUpdate(m_strPath)) << "the probe leaves no lock behind";
    SetWriteBits(m_strPath, false);
    EXPECT_FALSE(CanOpenForUpdate(m_strPath));
    EXPECT_EQ(ThrownId([&] { CanOpenForUpdate(PathOf("missing.cfg")); }), 5301u);
    // The socket exists, so this is not the 5301 of a missing file, yet it cannot be opened, which
    // gives 5302. A held lock or a cleared write bit just returns false.
    EXPECT_EQ(ThrownId([&] { CanOpenForUpdate(MakeSocket()); }), 5302u);
}

TEST_F(FileAccessTest, FileExistsOnlyForFiles)
{
    EXPECT_TRUE(FileExists(m_strPath));
    EXPECT_FALSE(FileExists(PathOf("missing.cfg")));
    EXPECT_FALSE(FileExists(m_folder.Path().string()));
}
} // namespace
