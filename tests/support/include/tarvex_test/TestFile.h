#pragma once

#include <string>

// Exact bytes into and out of files, for tests.
namespace TestFile
{
// Replaces the file's bytes, making its folders as needed.
void Write(const std::string& path, const std::string& bytes);
// The file's bytes; empty when it cannot be read.
std::string Read(const std::string& path);
} // namespace TestFile
