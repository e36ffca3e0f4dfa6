#include "tarvex/common/File.h"
#include "FileAccess.h"
#include "FileText.h"
#include "tarvex/common/InternalCheck.h"
#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const std::string HEADER_SECTION = "Header";
const char* const LINE_END = "\r\n";

using HeaderKeys = std::array<const char*, 4>;
const HeaderKeys VERSION_KEYS = {"VersionMajor", "VersionMinor", "VersionRevision", "VersionTestLevel"};
// Older files: major, minor, release type, revision number (the test level).
const HeaderKeys OLD_VERSION_KEYS = {"MajorVersion", "MinorVersion", "ReleaseType", "RevisionNumber"};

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

// A present key reports true even when its text does not parse; `parse`
// leaves the value as it was then.
template <typename T, typename Parse>
bool ReadNumber(const FFile& file, const std::string& section, const std::string& key, T& value, Parse parse)
{
    std::string text;
    if (!file.ReadString(section, key, text))
        return false;
    parse(text, value);
    return true;
}

// The four integer keys of a version header; a missing key counts as 0.
std::array<int, 4> ReadHeaderKeys(const FFile& file, const HeaderKeys& keys)
{
    std::array<int, 4> values = {0, 0, 0, 0};
    for (size_t i = 0; i < keys.size(); ++i)
        file.ReadInt(HEADER_SECTION, keys[i], values[i]);
    return values;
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
            FailInternalCheck();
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
        FailInternalCheck();
    if (!IsStorableKey(key) || HasLineBreak(section))
        FailInternalCheck();
    if (m_bReadOnly || m_bLocked)
        RecheckAccess();
    if (m_bReadOnly)
        throw FMessage(FMessageId::ERR_FILE_READ_ONLY);
    if (m_bLocked)
        throw FMessage(FMessageId::ERR_FILE_LOCKED);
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
    return ReadNumber(*this, section, key, value, FileText::ParseLong);
}

bool FFile::ReadInt(const std::string& section, const std::string& key, int& value) const
{
    return ReadNumber(*this, section, key, value,
                      [](const std::string& text, int& parsed)
                      {
                          long wide = 0;
                          if (!FileText::ParseLong(text, wide) || wide < INT_MIN || wide > INT_MAX)
                              return false;
                          parsed = static_cast<int>(wide);
                          return true;
                      });
}

bool FFile::ReadBool(const std::string& section, const std::string& key, bool& value) const
{
    return ReadNumber(*this, section, key, value,
                      [](const std::string& text, bool& parsed)
                      {
                          long number = 0;
                          if (!FileText::ParseLong(text, number))
                              return false;
                          parsed = number == 1;
                          return true;
                      });
}

bool FFile::ReadInt64(const std::string& section, const std::string& key, std::int64_t& value) const
{
    return ReadNumber(*this, section, key, value, FileText::ParseInt64);
}

bool FFile::ReadDouble(const std::string& section, const std::string& key, double& value) const
{
    return ReadNumber(*this, section, key, value, FileText::ParseDouble);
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
    const int values[] = {version.GetMajor(), version.GetMinor(), version.GetRevision(),
                          version.GetTestLevel()};
    for (size_t i = 0; i < VERSION_KEYS.size(); ++i)
        WriteLong(HEADER_SECTION, VERSION_KEYS[i], values[i]);
}

FVersion FFile::ReadVersion() const
{
    const std::array<int, 4> current = ReadHeaderKeys(*this, VERSION_KEYS);
    if (current[0] != 0)
        return FVersion(current[0], current[1], current[2], current[3]);
    // Older files: only 2.0 is known; the release type does not take part.
    const std::array<int, 4> old = ReadHeaderKeys(*this, OLD_VERSION_KEYS);
    if (old[0] == 2 && old[1] == 0)
        return FVersion(2, 0, 0, old[3]);
    return FVersion(0, 0, 0, 0);
}
