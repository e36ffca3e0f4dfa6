/*
 * Reads and writes whole files in binary mode, so line ends stay as given.
 */
#include "tarvex_test/TestFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace TestFile
{
void Write(const std::string& path, const std::string& bytes)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder to create.
    if (!folder.empty())
        std::filesystem::create_directories(folder);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened reads as empty text.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
} // namespace TestFile
