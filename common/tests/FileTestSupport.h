#pragma once

#include "tarvex_test/CaseName.h"
#include "tarvex_test/TempFolder.h"
#include "tarvex_test/TestFile.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

// A fresh folder per test whose files tests fill and read with TestFile.
class FileFolderTest : public ::testing::Test
{
protected:
    std::string PathOf(const std::string& name) const { return m_folder.PathOf(name); }

    // Root ignores permission bits, so read-only means: no write bit at all.
    static void SetWriteBits(const std::string& path, bool writable)
    {
        ASSERT_EQ(::chmod(path.c_str(), writable ? 0644 : 0444), 0);
    }

    FTempFolder m_folder;
};
