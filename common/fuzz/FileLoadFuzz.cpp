// Feeds arbitrary bytes to the settings-file reader as a file on disk.
//
// Besides not crashing, it checks three properties of the writer: every file
// FFile writes loads again without a format error; a string value reads back
// as written, except that a lone line feed comes back as CR LF and trailing
// blanks are lost; and loading such a file and writing it back changes no byte.

#include "tarvex/common/File.h"
#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const std::string& FuzzPath()
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("tarvex_file_fuzz_" + std::to_string(::getpid()) + ".cfg"))
            .string();
    return path;
}

void PutBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string BytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "file fuzz: %s\n", what);
    std::abort();
}

// What a string value reads back as: a line break is always CR LF, and the
// reader drops white space at the end of a line (an escaped break is no white
// space).
std::string ExpectedReadBack(const std::string& value)
{
    std::string expected;
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        if (value[i] == '\n' && (i == 0 || value[i - 1] != '\r'))
            expected += '\r';
        expected += value[i];
    }
    while (!expected.empty() && std::string(" \t\r\v\f").find(expected.back()) != std::string::npos)
        expected.pop_back();
    return expected;
}

// Exercises every reader on names a fuzzed file may well contain.
void ReadSomeKeys(const FFile& file)
{
    for (const char* section : {"", "Header", "s", "Points"})
        for (const char* key : {"k", "a", "VersionMajor"})
        {
            bool b = false;
            int i = 0;
            long l = 0;
            std::int64_t i64 = 0;
            double d = 0;
            std::string text;
            file.ReadBool(section, key, b);
            file.ReadInt(section, key, i);
            file.ReadLong(section, key, l);
            file.ReadInt64(section, key, i64);
            file.ReadDouble(section, key, d);
            file.ReadString(section, key, text);
        }
    file.ReadVersion();
}

// The fuzzed file: it may be malformed, and it may be read in two steps.
void LoadFuzzedFile(FFile& file, bool toSection)
{
    try
    {
        if (toSection)
        {
            file.ReadToSection("Points");
            std::string line;
            for (int i = 0; i < 3 && file.ReadLine(line); ++i)
            {
            }
        }
        file.ReadAll();
    }
    catch (const FMessage& message)
    {
        if (message.GetID() != FMessageId::UNKNOWN_ERROR)
            Fail("loading raised a message other than the format error");
    }
}

// Loads a file FFile wrote, stores the value it holds back into it and
// rewrites it; returns that value.
std::string ReloadAndRewrite()
{
    FFile file(FuzzPath());
    if (!file.Open(false))
        Fail("a written file does not open");
    try
    {
        file.ReadAll();
    }
    catch (const FMessage&)
    {
        Fail("a written file does not load");
    }
    std::string stored;
    if (!file.ReadString("fuzz", "k", stored))
        Fail("the written key is missing");
    file.WriteString("fuzz", "k", stored);
    if (!file.Close(false))
        Fail("the rewrite failed");
    return stored;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string& path = FuzzPath();
    PutBytes(path, bytes);

    {
        FFile file(path);
        if (!file.Open(false))
            Fail("an existing file does not open");
        LoadFuzzedFile(file, size > 0 && (data[0] & 1) != 0);
        ReadSomeKeys(file);
        file.WriteString("fuzz", "k", bytes);
        if (!file.Close(true))
            Fail("a forced close failed");
    }

    // The first reload may still drop trailing blanks of the value; from then
    // on the file must stay exactly as it is.
    const std::string first = ReloadAndRewrite();
    if (first != ExpectedReadBack(bytes))
        Fail("a string value did not read back as written");
    const std::string settled = BytesOf(path);
    if (ReloadAndRewrite() != first)
        Fail("a value read back changed on the next round");
    if (BytesOf(path) != settled)
        Fail("rewriting a loaded file changed its bytes");

    const std::vector<std::string> lines = SplitLines(bytes);
    std::size_t feeds = 0;
    for (char c : bytes)
        feeds += c == '\n' ? 1 : 0;
    if (lines.size() != (bytes.empty() ? 0 : feeds + 1))
        Fail("SplitLines gave the wrong number of items");

    std::remove(path.c_str());
    return 0;
}
