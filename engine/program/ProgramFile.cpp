#include "tarvex/program/ProgramFile.h"

#include "tarvex/common/InternalCheck.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/utilities/SPath.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

FProgramFile::SharedIndexMap FProgramFile::m_mapPosArray;
std::mutex FProgramFile::m_mtexPosArrayMap;

namespace
{
using Lock = std::lock_guard<std::recursive_mutex>;
using IndexLock = std::lock_guard<std::mutex>;

bool IsLineEnd(char c)
{
    return c == FProgramFile::CHAR_CR || c == FProgramFile::CHAR_LF;
}

// "/a", "\a" and drive paths ("C:\a") stand on their own; anything else is
// found beside the program that names it.
std::string PathBeside(const std::string& programPath, const std::string& name)
{
    const bool rooted = !name.empty() && SPath::IsSeparator(name[0]);
    const bool drive =
        name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
    if (rooted || drive)
        return name;
    return SPath::Join(SPath::FolderOf(programPath), name);
}

// The name as the program wrote it (cut when long), then the cause when
// there is one.
[[noreturn]] void ThrowIncludeError(unsigned int errorId, unsigned int line, const std::string& name,
                                    const std::string& cause, const std::string& programPath)
{
    std::string commandName = FMsgErrorProgram::Quote(name);
    if (!cause.empty())
        commandName += ": " + cause;
    FMsgErrorProgram error(errorId, FMsgErrorProgram::Fatal, line, -1, commandName);
    error.SetFileName(programPath);
    throw error;
}

std::string NotRegularCause(mode_t mode)
{
    const char* kind = S_ISDIR(mode)    ? "a folder"
                       : S_ISFIFO(mode) ? "a FIFO"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "a special file";
    return std::string(kind) + ", not a regular file";
}

std::string UnreadableCause(int error)
{
    return std::string("cannot be opened: ") + std::strerror(error);
}

// The LF bytes of the text, eight at a time: a byte is LF when it is zero
// after an XOR with LF, and the high bit of the sum below is clear exactly
// for such a byte. Those high bits, moved to the low bit of each byte, are
// added up into the top byte by one multiplication: the build targets no
// population-count instruction, so std::popcount is a call into the
// compiler's support library.
std::size_t CountLf(const char* p, const char* end)
{
    constexpr uint64_t ONES = 0x0101010101010101u;
    constexpr uint64_t LOW7 = 0x7f7f7f7f7f7f7f7fu;
    std::size_t count = 0;
    for (; end - p >= 8; p += 8)
    {
        uint64_t word = 0;
        std::memcpy(&word, p, sizeof word);
        const uint64_t x = word ^ (ONES * static_cast<unsigned char>(FProgramFile::CHAR_LF));
        const uint64_t nonzero = ((x & LOW7) + LOW7) | x;
        const uint64_t lf = (~nonzero & ~LOW7) >> 7;
        count += static_cast<std::size_t>((lf * ONES) >> 56);
    }
    return count + static_cast<std::size_t>(std::count(p, end, FProgramFile::CHAR_LF));
}

// The lines a reader will find in the file, counted by the rules of the
// reader: CR LF and LF CR end one line, a lone CR or LF one each, and a
// last line without a line end counts when it is not empty. Read with
// pread, so the stream's buffer and position stay as they are. 0 when the
// file cannot be read; the index then grows as lines come.
std::size_t CountLines(int fd)
{
    std::vector<char> buffer(FProgramFile::STREAM_BUFFER_BYTES);
    std::size_t ends = 0;
    // The line-end byte that the next byte would pair with, 0 for none.
    char pending = 0;
    bool inLine = false;
    off_t offset = 0;
    for (;;)
    {
        const ssize_t read = ::pread(fd, buffer.data(), buffer.size(), offset);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return 0;
        if (read == 0)
            break;
        offset += read;
        const char* p = buffer.data();
        const char* end = p + read;
        // The second byte of a pair split across two reads.
        if (pending != 0 && IsLineEnd(*p) && *p != pending)
        {
            ++p;
            pending = 0;
        }
        if (p == end)
            continue;
        if (std::memchr(p, FProgramFile::CHAR_CR, static_cast<std::size_t>(end - p)) == nullptr)
        {
            // Most files: LF alone ends every line, and no byte pairs.
            ends += CountLf(p, end);
            pending = end[-1] == FProgramFile::CHAR_LF ? FProgramFile::CHAR_LF : 0;
            inLine = pending == 0;
            continue;
        }
        for (; p < end; ++p)
        {
            if (!IsLineEnd(*p))
            {
                pending = 0;
                inLine = true;
            }
            else if (pending != 0 && *p != pending)
                pending = 0;
            else
            {
                ++ends;
                pending = *p;
                inLine = false;
            }
        }
    }
    return ends + (inLine ? 1 : 0);
}
} // namespace

FProgramFile::IndexShare::IndexShare(const std::string& fileName)
{
    const IndexLock lock(m_mtexPosArrayMap);
    m_itEntry = m_mapPosArray.find(fileName);
    if (m_itEntry == m_mapPosArray.end())
        m_itEntry =
            m_mapPosArray.emplace(fileName, SharedIndex{std::make_unique<FRefCountedArray>(), 0}).first;
    ++m_itEntry->second.iUsers;
}

FProgramFile::IndexShare::~IndexShare()
{
    const IndexLock lock(m_mtexPosArrayMap);
    if (--m_itEntry->second.iUsers == 0)
        m_mapPosArray.erase(m_itEntry);
}

FProgramFile::FProgramFile(const std::string& fileName)
    : m_strFileName(fileName), m_lFileTime(ModificationTime(fileName)), m_indexShare(fileName)
{
}

FProgramFile::FProgramFile(const FProgramFile& other)
    : m_strFileName(other.m_strFileName), m_indexShare(other.m_strFileName)
{
    const Lock lock(other.m_mtexFile);
    m_bChangesTools = other.m_bChangesTools;
    m_bSensesTools = other.m_bSensesTools;
    m_lFileTime = other.m_lFileTime;
    m_iLineCount = other.m_iLineCount;
    m_bMainFile = other.m_bMainFile;
    if (other.m_pFile && OpenHandle())
        m_lEndOffset = other.m_lEndOffset;
    for (const std::unique_ptr<FProgramFile>& file : other.m_lstIncludedFiles)
        m_lstIncludedFiles.emplace_back(file->Clone());
    for (const auto& [name, file] : other.m_mapIncludedFiles)
        m_mapIncludedFiles.emplace(name, file->Clone());
}

// The members give up the index share, delete the included files and close
// the file.
FProgramFile::~FProgramFile() = default;

bool FProgramFile::Open()
{
    const Lock lock(m_mtexFile);
    if (!m_pFile && !OpenHandle())
        return false;
    // Reading starts over, line numbers included, so that the index is never
    // given an offset under another line's number.
    Rewind();
    m_lEndOffset = -1;
    ReserveIndex();
    return true;
}

// The first open of a file name sizes its index once for the lines the file
// has: growing by doubling would hold up to twice the index, and more while
// a grown copy is made. A file that grows later still gets its new lines.
void FProgramFile::ReserveIndex() const
{
    {
        const IndexLock indexLock(m_mtexPosArrayMap);
        if (m_indexShare.Array().capacity() > 0)
            return;
    }
    // Entry 0 is unused, and reading past the last line stores the end.
    const std::size_t entries = CountLines(::fileno(m_pFile.get())) + 2;
    const IndexLock indexLock(m_mtexPosArrayMap);
    m_indexShare.Array().reserve(entries);
}

bool FProgramFile::OpenHandle()
{
    std::FILE* file = OpenRegularFile(m_strFileName, m_eOpenResult, m_strOpenCause);
    if (file == nullptr)
        return false;
    // Chunks are small; a large stream buffer serves many of them per read
    // from the system, and a seek inside it costs no read at all.
    std::setvbuf(file, nullptr, _IOFBF, STREAM_BUFFER_BYTES);
    m_pFile.reset(file);
    m_lStreamOffset = -1;
    return true;
}

std::FILE* FProgramFile::OpenRegularFile(const std::string& path, OpenResult& result, std::string& cause)
{
    int fd = -1;
    const auto refuse = [&](OpenResult why, std::string text) -> std::FILE*
    {
        if (fd >= 0)
            ::close(fd);
        result = why;
        cause = std::move(text);
        return nullptr;
    };
    const auto failed = [&](int error)
    {
        const bool missing = error == ENOENT || error == ENOTDIR;
        return refuse(missing ? Missing : Unreadable, missing ? "" : UnreadableCause(error));
    };
    const std::string native = SPath::ToNative(path);
    // Step 1: nothing but a regular file is opened at all. Opening a FIFO
    // waits for a writer, and opening a device may act on it.
    struct stat info;
    if (::stat(native.c_str(), &info) != 0)
        return failed(errno);
    if (!S_ISREG(info.st_mode))
        return refuse(NotRegular, NotRegularCause(info.st_mode));
    // Step 2: the path may name something else by now, so the open does not
    // wait, and what it opened is examined again.
    fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    if (::fstat(fd, &info) != 0)
        return failed(errno);
    if (!S_ISREG(info.st_mode))
        return refuse(NotRegular, NotRegularCause(info.st_mode));
    // Step 3: a regular file reads the same either way; the stream gets the
    // usual blocking descriptor.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return failed(errno);
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr)
        return failed(errno);
    result = Opened;
    cause.clear();
    return file;
}

void FProgramFile::AppendToLine(std::string& line, std::string_view text)
{
    constexpr std::size_t KEPT_MAX = LINE_LENGTH_MAX + 1;
    if (line.size() < KEPT_MAX)
        line.append(text.substr(0, KEPT_MAX - line.size()));
}

void FProgramFile::Close()
{
    const Lock lock(m_mtexFile);
    m_pFile.reset();
}

bool FProgramFile::Exists() const
{
    struct stat info;
    return ::stat(SPath::ToNative(m_strFileName).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void FProgramFile::Reset()
{
    const Lock lock(m_mtexFile);
    Rewind();
    m_bChangesTools = false;
    m_bSensesTools = false;
    OnReset();
}

void FProgramFile::Rewind() const
{
    if (m_pFile)
        std::rewind(m_pFile.get());
    m_lStreamOffset = -1;
    m_strChunk.clear();
    m_lChunkStart = 0;
    m_lNextReadOffset = 0;
    m_iPosInChunk = 0;
    SetCurrentLine(0);
}

int FProgramFile::GetLineCount() const
{
    const Lock lock(m_mtexFile);
    return m_iLineCount;
}

std::string FProgramFile::GetLine(int n) const
{
    std::string line;
    const Lock lock(m_mtexFile);
    long offset = 0;
    {
        const IndexLock indexLock(m_mtexPosArrayMap);
        const FRefCountedArray& index = m_indexShare.Array();
        // Entry 0 is unused; entries past the end belong to lines nobody has
        // read with indexing on yet.
        if (n < 1 || static_cast<std::size_t>(n) >= index.size())
            return line;
        offset = static_cast<long>(index[n]);
    }
    SetCurrentLine(n - 1);
    if (offset >= m_lChunkStart && offset < m_lChunkStart + static_cast<long>(m_strChunk.size()))
    {
        m_iPosInChunk = static_cast<int>(offset - m_lChunkStart);
    }
    else
    {
        m_lNextReadOffset = offset;
        if (!GetChunk())
        {
            // Beyond the end: an empty chunk there yields no line.
            m_strChunk.clear();
            m_lChunkStart = offset;
        }
        m_iPosInChunk = 0;
    }
    GetCachedLine(line);
    return line;
}

bool FProgramFile::GetChunk() const
{
    if (!m_pFile)
        return false;
    if (m_lEndOffset >= 0 && m_lNextReadOffset >= m_lEndOffset)
        return false;
    std::FILE* file = m_pFile.get();
    // Reading on where the last read ended needs no seek.
    if (m_lStreamOffset != m_lNextReadOffset && std::fseek(file, m_lNextReadOffset, SEEK_SET) != 0)
        return false;
    m_strChunk.resize(CHUNK_SIZE);
    const std::size_t read = std::fread(m_strChunk.data(), 1, CHUNK_SIZE, file);
    m_strChunk.resize(read);
    m_bChunkHasCr = std::memchr(m_strChunk.data(), CHAR_CR, read) != nullptr;
    m_lChunkStart = m_lNextReadOffset;
    m_lNextReadOffset = m_lChunkStart + static_cast<long>(read);
    m_lStreamOffset = m_lNextReadOffset;
    if (read < static_cast<std::size_t>(CHUNK_SIZE))
        m_lEndOffset = m_lNextReadOffset;
    return true;
}

int FProgramFile::FindEndOfLine(const std::string& text, int start, bool& pair)
{
    pair = false;
    const std::size_t from = start < 0 ? 0 : static_cast<std::size_t>(start);
    if (from >= text.size())
        return -1;
    // The first LF bounds the search for a CR before it, so a line costs its
    // own length in files with either kind of line end.
    const char* begin = text.data() + from;
    const char* last = text.data() + text.size();
    const char* lf = static_cast<const char*>(std::memchr(begin, CHAR_LF, last - begin));
    const char* cr =
        static_cast<const char*>(std::memchr(begin, CHAR_CR, (lf != nullptr ? lf : last) - begin));
    const char* end = cr != nullptr ? cr : lf;
    if (end == nullptr)
        return -1;
    // The other line-end byte right behind the first makes a pair.
    const char* next = end + 1;
    pair = next < last && IsLineEnd(*next) && *next != *end;
    return static_cast<int>(end - text.data());
}

// Most files end their lines with LF alone: a chunk without a CR needs one
// search a line instead of two, and can hold no pair.
int FProgramFile::FindEndOfChunkLine(int start, bool& pair) const
{
    if (m_bChunkHasCr)
        return FindEndOfLine(m_strChunk, start, pair);
    pair = false;
    const std::size_t from = start < 0 ? 0 : static_cast<std::size_t>(start);
    if (from >= m_strChunk.size())
        return -1;
    const void* lf = std::memchr(m_strChunk.data() + from, CHAR_LF, m_strChunk.size() - from);
    return lf != nullptr ? static_cast<int>(static_cast<const char*>(lf) - m_strChunk.data()) : -1;
}

bool FProgramFile::GetCachedLine(std::string& line) const
{
    bool pair = false;
    const std::string_view chunk(m_strChunk);
    const std::size_t start = std::min(static_cast<std::size_t>(m_iPosInChunk), chunk.size());
    int end = FindEndOfChunkLine(m_iPosInChunk, pair);
    line.clear();
    if (end >= 0)
    {
        AppendToLine(line, chunk.substr(start, static_cast<std::size_t>(end) - start));
    }
    else
    {
        // The rest of the chunk starts the line; it goes on in the next chunks,
        // of which a too long line keeps only its start.
        AppendToLine(line, chunk.substr(start));
        for (;;)
        {
            if (!GetChunk())
            {
                // The end of the file ends the line; an empty tail is no line.
                m_iPosInChunk = static_cast<int>(m_strChunk.size());
                if (line.empty())
                    return false;
                SetCurrentLine(CurrentLine() + 1);
                return true;
            }
            end = FindEndOfChunkLine(0, pair);
            if (end >= 0)
            {
                AppendToLine(line, std::string_view(m_strChunk).substr(0, static_cast<std::size_t>(end)));
                break;
            }
            AppendToLine(line, m_strChunk);
        }
    }
    StepOverLineEnd(end, pair);
    SetCurrentLine(CurrentLine() + 1);
    return true;
}

void FProgramFile::StepOverLineEnd(int end, bool pair) const
{
    if (pair)
    {
        m_iPosInChunk = end + 2;
        return;
    }
    if (static_cast<std::size_t>(end) + 1 < m_strChunk.size())
    {
        m_iPosInChunk = end + 1;
        return;
    }
    // The line end is the chunk's last byte: the other byte of a pair may
    // start the next chunk, and is skipped there.
    const char seen = m_strChunk[static_cast<std::size_t>(end)];
    if (!GetChunk())
    {
        m_iPosInChunk = end + 1;
        return;
    }
    const bool secondOfPair = !m_strChunk.empty() && IsLineEnd(m_strChunk[0]) && m_strChunk[0] != seen;
    m_iPosInChunk = secondOfPair ? 1 : 0;
}

bool FProgramFile::GetNextLinePrivate(std::string& line, int& number, bool index)
{
    const Lock lock(m_mtexFile);
    line.clear();
    if (index)
        StoreLineStart();
    const bool obtained = GetCachedLine(line);
    number = CurrentLine();
    if (!obtained && m_iLineCount == 0 && index)
    {
        m_iLineCount = number;
        TrimIndex();
    }
    return obtained;
}

void FProgramFile::StoreLineStart() const
{
    const long offset = m_lChunkStart + m_iPosInChunk;
    // The index holds 32-bit offsets; a larger one would name the wrong text.
    if (offset > static_cast<long>(UINT32_MAX))
        FailInternalCheck();
    const std::size_t entry = static_cast<std::size_t>(CurrentLine()) + 1;
    const IndexLock indexLock(m_mtexPosArrayMap);
    FRefCountedArray& index = m_indexShare.Array();
    // Sized at open; a file that grew since grows the vector geometrically,
    // and TrimIndex gives the slack back at the end.
    if (index.size() == entry)
        index.push_back(static_cast<uint32_t>(offset));
    else
    {
        if (index.size() < entry)
            index.resize(entry + 1);
        index[entry] = static_cast<uint32_t>(offset);
    }
}

void FProgramFile::TrimIndex() const
{
    const IndexLock indexLock(m_mtexPosArrayMap);
    m_indexShare.Array().shrink_to_fit();
}

FProgramFileList* FProgramFile::GetIncludedFiles() const
{
    auto* list = new FProgramFileList;
    const Lock lock(m_mtexFile);
    for (const std::unique_ptr<FProgramFile>& file : m_lstIncludedFiles)
        list->push_back(file.get());
    for (const auto& entry : m_mapIncludedFiles)
        list->push_back(entry.second.get());
    return list;
}

FProgramFileList* FProgramFile::GetAllIncludedFiles() const
{
    std::unique_ptr<FProgramFileList> list(new FProgramFileList);
    const Lock lock(m_mtexFile);
    for (const std::unique_ptr<FProgramFile>& file : m_lstIncludedFiles)
    {
        list->push_back(file.get());
        const std::unique_ptr<FProgramFileList> nested(file->GetAllIncludedFiles());
        list->splice(list->end(), *nested);
    }
    for (const auto& entry : m_mapIncludedFiles)
        list->push_back(entry.second.get());
    return list.release();
}

bool FProgramFile::GetLineAt(unsigned long&, int&)
{
    FailInternalCheck();
}

int FProgramFile::GetLineNumber() const
{
    return CurrentLine();
}

long FProgramFile::GetFilePosition() const
{
    const Lock lock(m_mtexFile);
    return m_pFile ? std::ftell(m_pFile.get()) : -1;
}

const std::string& FProgramFile::GetFileName() const
{
    return m_strFileName;
}

long FProgramFile::ModificationTime(const std::string& fileName)
{
    struct stat info;
    if (::stat(SPath::ToNative(fileName).c_str(), &info) != 0)
        return 0;
    return static_cast<long>(info.st_mtime);
}

long FProgramFile::GetFileTime() const
{
    const Lock lock(m_mtexFile);
    return m_lFileTime;
}

void FProgramFile::SetMainFile(bool mainFile)
{
    const Lock lock(m_mtexFile);
    m_bMainFile = mainFile;
}

bool FProgramFile::IsMainFile() const
{
    const Lock lock(m_mtexFile);
    return m_bMainFile;
}

void FProgramFile::SetChangesTools(bool changesTools)
{
    const Lock lock(m_mtexFile);
    m_bChangesTools = changesTools;
}

bool FProgramFile::ChangesTools() const
{
    const Lock lock(m_mtexFile);
    return m_bChangesTools;
}

void FProgramFile::SetSensesTools(bool sensesTools)
{
    const Lock lock(m_mtexFile);
    m_bSensesTools = sensesTools;
}

bool FProgramFile::SensesTools() const
{
    const Lock lock(m_mtexFile);
    return m_bSensesTools;
}

FProgramFile* FProgramFile::FindIncluded(const std::string& name) const
{
    for (const std::unique_ptr<FProgramFile>& file : m_lstIncludedFiles)
    {
        if (file->GetFileName() == name)
            return file.get();
    }
    const auto named = m_mapIncludedFiles.find(name);
    return named == m_mapIncludedFiles.end() ? nullptr : named->second.get();
}

void FProgramFile::AddIncludedFile(FProgramFile* f)
{
    if (f == nullptr)
        return;
    const Lock lock(m_mtexFile);
    if (f->GetFileName() == m_strFileName || FindIncluded(f->GetFileName()) != nullptr)
        return;
    m_lstIncludedFiles.emplace_back(f);
}

FProgramFile* FProgramFile::IncludeFile(const std::string& name, IncludeKind kind, bool previewing,
                                        unsigned int line)
{
    const Lock lock(m_mtexFile);
    // Without the preview pass the program runs as it is read, and there is
    // no point at which the other file's lines could be checked first.
    if (!previewing)
    {
        ThrowIncludeError(kind == Subroutine ? ERROR_SUBROUTINE_WITHOUT_PREVIEW
                                             : ERROR_INCLUDE_WITHOUT_PREVIEW,
                          line, name, "", m_strFileName);
    }
    FProgramFile* included = IncludeExisting(name, kind, line);
    if (included == nullptr)
        ThrowIncludeError(ERROR_INCLUDED_FILE_NOT_FOUND, line, name, "", m_strFileName);
    return included;
}

FProgramFile* FProgramFile::IncludeExisting(const std::string& name, IncludeKind kind, unsigned int line)
{
    const Lock lock(m_mtexFile);
    const std::string path = PathBeside(m_strFileName, name);
    if (path == m_strFileName)
        return this;
    if (FProgramFile* known = FindIncluded(path))
        return known;
    std::unique_ptr<FProgramFile> file(MakeIncludedFile(path));
    if (!file)
        FailInternalCheck();
    if (!file->Open())
    {
        if (file->m_eOpenResult == Missing)
            return nullptr;
        ThrowIncludeError(ERROR_INCLUDED_FILE_NOT_FOUND, line, name, file->m_strOpenCause, m_strFileName);
    }
    FProgramFile* included = file.get();
    if (kind == Subroutine)
        m_mapIncludedFiles.emplace(path, std::move(file));
    else
        m_lstIncludedFiles.push_back(std::move(file));
    return included;
}

FProgramFile::LineIndexInfo FProgramFile::GetLineIndexInfo(const std::string& fileName)
{
    LineIndexInfo info;
    const IndexLock indexLock(m_mtexPosArrayMap);
    const auto entry = m_mapPosArray.find(fileName);
    if (entry == m_mapPosArray.end())
        return info;
    const FRefCountedArray& index = *entry->second.pArray;
    info.iUsers = entry->second.iUsers;
    info.uEntries = index.size();
    info.uBytes = index.capacity() * sizeof(FRefCountedArray::value_type);
    return info;
}
