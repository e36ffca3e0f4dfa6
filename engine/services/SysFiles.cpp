// File and folder services. Every path reaches the system through
// SPath::ToNative; failures are reported as file error cause codes.
#include "tarvex/services/Sys.h"

#include "TextTrim.h"
#include "tarvex/utilities/SFileException.h"
#include "tarvex/utilities/SFolder.h"
#include "tarvex/utilities/SMessageBox.h"
#include "tarvex/utilities/SPath.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr mode_t WRITE_BITS = S_IWUSR | S_IWGRP | S_IWOTH;

std::string ErrorText(int error)
{
    return std::to_string(SFileException::CauseFromErrno(error));
}

// The mode of the path, or false with the error text set.
bool ModeOf(const std::string& path, mode_t& mode, std::string& error)
{
    struct stat status
    {
    };
    if (::stat(SPath::ToNative(path).c_str(), &status) != 0)
    {
        error = ErrorText(errno);
        return false;
    }
    mode = status.st_mode;
    return true;
}

// The name part of a path: after its last separator.
std::string NameOf(const std::string& path)
{
    return SPath::FileNameOf(path);
}

// The file name without the part from its last "." on.
std::string WithoutExtension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
} // namespace

bool FSys::DirExists(const std::string& path)
{
    mode_t mode = 0;
    std::string error;
    return ModeOf(path, mode, error) && S_ISDIR(mode);
}

bool FSys::PathExists(const std::string& path)
{
    return DirExists(RemoveSlash(path));
}

int FSys::GetFileCount(const std::string& pattern)
{
    const std::string folder = SPath::FolderOf(pattern);
    const std::string wanted = SFolder::NativePattern(SPath::FileNameOf(pattern));
    std::error_code error;
    std::filesystem::directory_iterator entries(SPath::ToNative(folder.empty() ? "." : folder), error);
    int count = 0;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error))
        if (SFolder::Matches(entries->path().filename().string(), wanted))
            ++count;
    return count;
}

std::unique_ptr<SStringList> FSys::GetFilesInFolder(const std::string& folder, const std::string& pattern)
{
    // The folder and the pattern are one text: a pattern may carry the
    // start of the names ("Log_" + "*.txt").
    const std::string whole = folder + pattern;
    auto names = std::make_unique<SStringList>();
    for (const std::string& path : SFolder::ListFiles(SPath::FolderOf(whole), SPath::FileNameOf(whole)))
        names->push_back(NameOf(path));
    return names;
}

bool FSys::MakeFolder(const std::string& path)
{
    if (DirExists(path))
        return true;
    if (::mkdir(SPath::ToNative(path).c_str(), 0777) == 0 || DirExists(path))
        return true;
    SMessageBox::Show("Error", "Error, could not create folder " + path,
                      SMessageBox::MB_OK | SMessageBox::MB_ICONEXCLAMATION);
    return false;
}

void FSys::MakeFolderChain(const std::string& path)
{
    std::string chain = ServiceText::Trim(path);
    if (chain.empty())
        return;
    if (!SPath::IsSeparator(chain.back()))
        chain += SPath::SEPARATOR;
    // Every prefix that ends at a separator, parents first; a root exists
    // already and can never be made.
    for (size_t i = 0; i < chain.size(); ++i)
    {
        if (!SPath::IsSeparator(chain[i]))
            continue;
        const std::string prefix = chain.substr(0, i + 1);
        if (!SPath::IsRoot(prefix))
            MakeFolder(prefix);
    }
}

void FSys::CopyFolderContents(const std::string& source, const std::string& destination)
{
    const std::unique_ptr<SStringList> names = GetFilesInFolder(SPath::Join(source, ""), "*.*");
    for (const std::string& name : *names)
    {
        const std::string from = SPath::Join(source, name);
        const std::string to = SPath::Join(destination, name);
        const std::string error = MakeFileCopy(from, to);
        if (!error.empty())
            SMessageBox::Show("Error", "Error, could not copy file " + from + " to " + to + ", error code " +
                                           error + ".");
    }
}

std::string FSys::MakeFileCopy(const std::string& source, const std::string& destination)
{
    std::error_code error;
    std::filesystem::copy_file(SPath::ToNative(source), SPath::ToNative(destination),
                               std::filesystem::copy_options::overwrite_existing, error);
    return error ? ErrorText(error.value()) : std::string();
}

std::string FSys::DeleteFile(const std::string& path)
{
    if (::unlink(SPath::ToNative(path).c_str()) != 0)
        return ErrorText(errno);
    return std::string();
}

std::string FSys::SetFileAttributesNormal(const std::string& path)
{
    mode_t mode = 0;
    std::string error;
    if (!ModeOf(path, mode, error))
        return error;
    if (::chmod(SPath::ToNative(path).c_str(), (mode & 07777) | S_IWUSR) != 0)
        return ErrorText(errno);
    return std::string();
}

bool FSys::FileIsNormal(const std::string& path, std::string& error)
{
    mode_t mode = 0;
    return ModeOf(path, mode, error) && S_ISREG(mode) && (mode & WRITE_BITS) != 0;
}

bool FSys::FileIsReadOnly(const std::string& path, std::string& error)
{
    mode_t mode = 0;
    return ModeOf(path, mode, error) && (mode & WRITE_BITS) == 0;
}

bool FSys::FileIsReadWrite(const std::string& path, std::string& error)
{
    mode_t mode = 0;
    return ModeOf(path, mode, error) && (mode & WRITE_BITS) != 0;
}

std::string FSys::GetFileName(const std::string& path)
{
    return WithoutExtension(ServiceText::Trim(NameOf(path)));
}

std::string FSys::GetFileExtension(const std::string& path)
{
    const std::string name = ServiceText::Trim(NameOf(path));
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.size() - dot - 1 > 4)
        return "";
    return name.substr(dot + 1);
}

std::string FSys::GetFilePN(const std::string& path)
{
    return SPath::FolderOf(path) + GetFileName(path);
}

std::string FSys::RemoveSlash(const std::string& path)
{
    return SPath::RemoveTrailingSeparator(ServiceText::TrimRight(path));
}
