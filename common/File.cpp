#include "File.h"
#include "FileAccess.h"
#include "FileText.h"
#include "Message.h"
#include "STracker.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr unsigned int MSG_FILE_READ_ONLY = 5300;
constexpr unsigned int MSG_FILE_LOCKED = 5302;
constexpr unsigned int MSG_ASSERT_FAILED = 9998;

const std::string HEADER_SECTION = "Header";
const char* const LINE_END = "\r\n";

// A failed check: leaves the source position in the tracking history, so a
// dump shows where loading or writing stopped, and raises 9998.
[[noreturn]] void AssertFailed(int line)
{
    STracker::CaptureLine(line, FileNameOfPath(__FILE__), true);
    STracker::Track("*** ASSERT failed!", 0, true, 0);
    throw FMessage(MSG_ASSERT_FAILED);
}

bool HasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

// A key must read back as the same key: a line without one, or with "=" in
// it, would not split there, and one that opens with "[" may read as a header.
bool IsStorableKey(const std::string& key)
{
    return !key.empty() && key.front() != '[' && key.find('=') == std::string::npos && !HasLineBreak(key);
}

bool IsHeader(const std::string& line)
{
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

bool WriteText(std::FILE* stream, const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}
} // namespace

FVersion::~FVersion() = default;

FFile::FFile(const std::string& path) : m_strPath(path) {}

FFile::~FFile()
{
    // A file that could not be written is still released.
    if (!Close(false))
        Close(true);
}

bool FFile::Open(bool create)
{
    if (m_pStream != nullptr)
        return true;
    return OpenStream(create);
}

bool FFile::OpenStream(bool create)
{
    m_bReadOnly = false;
    m_bLocked = false;
    if (create && !FileExists(m_strPath) && !FileAccess::CreateIfMissing(m_strPath))
        return false;
    const FileAccess::Opened opened = FileAccess::OpenExisting(m_strPath);
    m_pStream = opened.pStream;
    m_bReadOnly = opened.mode == FileAccess::Mode::ReadOnly;
    m_bLocked = opened.mode == FileAccess::Mode::Locked;
    return m_pStream != nullptr;
}

// The access may have changed since the file was opened: reopen it in the
// mode that applies now. The read position is kept, so a later load goes on
// where it stopped. A file that vanished is created again, since the caller
// is about to write it; when nothing can be opened the old stream stays and
// the file counts as locked.
void FFile::RecheckAccess()
{
    const long position = std::ftell(m_pStream);
    std::FILE* previous = m_pStream;
    m_pStream = nullptr;
    if (!OpenStream(true))
    {
        m_pStream = previous;
        m_bReadOnly = false;
        m_bLocked = true;
        return;
    }
    std::fclose(previous);
    if (position > 0)
        std::fseek(m_pStream, position, SEEK_SET);
}

void FFile::ReadAll()
{
    Load(nullptr);
}

void FFile::ReadToSection(const std::string& name)
{
    Load(&name);
}

bool FFile::ReadLine(std::string& line)
{
    if (m_pStream == nullptr)
        return false;
    char* buffer = nullptr;
    size_t capacity = 0;
    const ssize_t length = ::getline(&buffer, &capacity, m_pStream);
    if (length < 0)
    {
        std::free(buffer);
        return false;
    }
    line.assign(buffer, static_cast<size_t>(length));
    std::free(buffer);
    FileText::TrimRight(line);
    line = FileText::Unescape(line);
    return true;
}

void FFile::Load(const std::string* stopSection)
{
    // Step 1: lines before the first header belong to the unnamed section.
    std::string section;
    std::string line;
    while (ReadLine(line))
    {
        if (line.empty())
            continue;
        // Step 2: a header switches the section; the wanted one ends the load
        // after the line that follows it.
        if (IsHeader(line))
        {
            section = line.substr(1, line.size() - 2);
            if (stopSection != nullptr && section == *stopSection)
            {
                std::string dropped;
                ReadLine(dropped);
                return;
            }
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0)
            AssertFailed(__LINE__);
        Store(section, line.substr(0, equals), line);
    }
}

// Step 3 of loading, shared with the writers: a repeated key keeps its first
// position and takes the last line; a repeated section merges into the first.
void FFile::Store(const std::string& section, const std::string& key, const std::string& line)
{
    auto [it, isNewSection] = m_mapSections.try_emplace(section);
    if (isNewSection)
    {
        if (section == HEADER_SECTION)
            m_lstSectionOrder.push_front(section);
        else
            m_lstSectionOrder.push_back(section);
    }
    FSection& entry = it->second;
    auto [lineIt, isNewKey] = entry.m_mapLines.insert_or_assign(key, line);
    if (isNewKey)
        entry.m_astrKeyOrder.push_back(key);
}

void FFile::PrepareWrite(const std::string& section, const std::string& key)
{
    // Writes go to the model of an open file; without one they would be
    // dropped silently at the close.
    if (m_pStream == nullptr)
        AssertFailed(__LINE__);
    if (!IsStorableKey(key) || HasLineBreak(section))
        AssertFailed(__LINE__);
    if (m_bReadOnly || m_bLocked)
        RecheckAccess();
    if (m_bReadOnly)
        throw FMessage(MSG_FILE_READ_ONLY);
    if (m_bLocked)
        throw FMessage(MSG_FILE_LOCKED);
}

void FFile::WriteLine(const std::string& section, const std::string& key, const std::string& value)
{
    PrepareWrite(section, key);
    m_bModified = true;
    Store(section, key, key + "=" + value);
}

void FFile::WriteBool(const std::string& section, const std::string& key, bool value)
{
    WriteLine(section, key, value ? "1" : "0");
}

void FFile::WriteLong(const std::string& section, const std::string& key, long value)
{
    WriteLine(section, key, FileText::FormatLong(value));
}

void FFile::WriteInt64(const std::string& section, const std::string& key, std::int64_t value)
{
    WriteLine(section, key, FileText::FormatInt64(value));
}

void FFile::WriteDouble(const std::string& section, const std::string& key, double value)
{
    WriteLine(section, key, FileText::FormatDouble(value));
}

void FFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    WriteLine(section, key, value);
}

const std::string* FFile::FindLine(const std::string& section, const std::string& key) const
{
    const auto sectionIt = m_mapSections.find(section);
    if (sectionIt == m_mapSections.end())
        return nullptr;
    const auto lineIt = sectionIt->second.m_mapLines.find(key);
    return lineIt == sectionIt->second.m_mapLines.end() ? nullptr : &lineIt->second;
}

bool FFile::ReadString(const std::string& section, const std::string& key, std::string& value) const
{
    const std::string* line = FindLine(section, key);
    if (line == nullptr)
        return false;
    value = line->substr(key.size() + 1);
    return true;
}

bool FFile::ReadLong(const std::string& section, const std::string& key, long& value) const
{
    std::string text;
    if (!ReadString(section, key, text))
        return false;
    FileText::ParseLong(text, value);
    return true;
}

bool FFile::ReadInt(const std::string& section, const std::string& key, int& value) const
{
    long parsed = 0;
    std::string text;
    if (!ReadString(section, key, text))
        return false;
    if (FileText::ParseLong(text, parsed) && parsed >= INT_MIN && parsed <= INT_MAX)
        value = static_cast<int>(parsed);
    return true;
}

bool FFile::ReadBool(const std::string& section, const std::string& key, bool& value) const
{
    long parsed = 0;
    std::string text;
    if (!ReadString(section, key, text))
        return false;
    if (FileText::ParseLong(text, parsed))
        value = parsed == 1;
    return true;
}

bool FFile::ReadInt64(const std::string& section, const std::string& key, std::int64_t& value) const
{
    std::string text;
    if (!ReadString(section, key, text))
        return false;
    FileText::ParseInt64(text, value);
    return true;
}

bool FFile::ReadDouble(const std::string& section, const std::string& key, double& value) const
{
    std::string text;
    if (!ReadString(section, key, text))
        return false;
    FileText::ParseDouble(text, value);
    return true;
}

// Rewrites the whole file from the model; false when any part of it could
// not be written.
bool FFile::Flush()
{
    if (std::fseek(m_pStream, 0, SEEK_SET) != 0)
        return false;
    bool bWritten = true;
    for (const std::string& name : m_lstSectionOrder)
    {
        const FSection& section = m_mapSections.at(name);
        bWritten = bWritten && WriteText(m_pStream, FileText::Escape("[" + name + "]") + LINE_END);
        for (const std::string& key : section.m_astrKeyOrder)
            bWritten =
                bWritten && WriteText(m_pStream, FileText::Escape(section.m_mapLines.at(key)) + LINE_END);
    }
    if (!bWritten || std::fflush(m_pStream) != 0)
        return false;
    const long length = std::ftell(m_pStream);
    struct stat status;
    if (length < 0 || ::fstat(::fileno(m_pStream), &status) != 0)
        return false;
    if (status.st_size > length && ::ftruncate(::fileno(m_pStream), length) != 0)
        return false;
    return true;
}

bool FFile::Close(bool force)
{
    if (m_pStream == nullptr)
    {
        Discard();
        return true;
    }
    if (m_bModified)
    {
        if (m_bReadOnly || m_bLocked)
            RecheckAccess();
        const bool bWritten = !m_bReadOnly && !m_bLocked && Flush();
        if (!bWritten && !force)
            return false;
    }
    CloseStream();
    Discard();
    return true;
}

void FFile::CloseStream()
{
    std::fclose(m_pStream);
    m_pStream = nullptr;
    m_bReadOnly = false;
    m_bLocked = false;
}

void FFile::Discard()
{
    m_mapSections.clear();
    m_lstSectionOrder.clear();
    m_bModified = false;
}

void FFile::WriteVersion(const FVersion& version)
{
    WriteLong(HEADER_SECTION, "VersionMajor", version.GetMajor());
    WriteLong(HEADER_SECTION, "VersionMinor", version.GetMinor());
    WriteLong(HEADER_SECTION, "VersionRevision", version.GetRevision());
    WriteLong(HEADER_SECTION, "VersionTestLevel", version.GetTestLevel());
}

FVersion FFile::ReadVersion() const
{
    int major = 0;
    int minor = 0;
    int revision = 0;
    int testLevel = 0;
    ReadInt(HEADER_SECTION, "VersionMajor", major);
    ReadInt(HEADER_SECTION, "VersionMinor", minor);
    ReadInt(HEADER_SECTION, "VersionRevision", revision);
    ReadInt(HEADER_SECTION, "VersionTestLevel", testLevel);
    if (major != 0)
        return FVersion(major, minor, revision, testLevel);

    // Older files: only 2.0 is known; the release type does not take part.
    int oldMajor = 0;
    int oldMinor = 0;
    int releaseType = 0;
    int revisionNumber = 0;
    ReadInt(HEADER_SECTION, "MajorVersion", oldMajor);
    ReadInt(HEADER_SECTION, "MinorVersion", oldMinor);
    ReadInt(HEADER_SECTION, "ReleaseType", releaseType);
    ReadInt(HEADER_SECTION, "RevisionNumber", revisionNumber);
    if (oldMajor == 2 && oldMinor == 0)
        return FVersion(2, 0, 0, revisionNumber);
    return FVersion(0, 0, 0, 0);
}
