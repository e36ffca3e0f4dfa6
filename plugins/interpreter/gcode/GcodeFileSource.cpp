#include "GcodeFileSource.h"

#include "tarvex/program/ProgramFile.h"

#include <cstring>
#include <string_view>

FGcodeFileSource::FGcodeFileSource(std::string path) : m_strPath(std::move(path))
{
    // A source has no way to say why a file is refused: it stays closed.
    FProgramFile::OpenResult result = FProgramFile::Missing;
    std::string cause;
    m_pFile = FProgramFile::OpenRegularFile(m_strPath, result, cause);
    m_vcWindow.resize(WINDOW_BYTES);
}

FGcodeFileSource::~FGcodeFileSource()
{
    if (m_pFile)
        std::fclose(m_pFile);
}

// Makes the window hold the byte at offset; false at the end of the file.
bool FGcodeFileSource::Window(uint64_t offset)
{
    if (offset >= m_uWindowStart && offset < m_uWindowStart + m_uWindowLength)
        return true;
    if (!m_pFile || std::fseek(m_pFile, static_cast<long>(offset), SEEK_SET) != 0)
        return false;
    m_uWindowStart = offset;
    m_uWindowLength = std::fread(m_vcWindow.data(), 1, m_vcWindow.size(), m_pFile);
    m_bWindowHasCr = std::memchr(m_vcWindow.data(), '\r', m_uWindowLength) != nullptr;
    return m_uWindowLength > 0;
}

// One line from offset: CR, LF, CR LF and LF CR each end it, also when the
// pair is split between two windows. A final line without a line end counts
// only when it is not empty. Of a line too long for a program only the start
// is kept.
bool FGcodeFileSource::ReadAt(uint64_t offset, std::string& text, uint64_t& next)
{
    text.clear();
    for (;;)
    {
        if (!Window(offset))
        {
            next = offset;
            return !text.empty();
        }
        const char* begin = m_vcWindow.data() + (offset - m_uWindowStart);
        const char* end = m_vcWindow.data() + m_uWindowLength;
        // The first LF bounds the search for a CR before it; a window
        // without a CR needs no such search.
        const char* lf = static_cast<const char*>(std::memchr(begin, '\n', static_cast<size_t>(end - begin)));
        const char* limit = lf != nullptr ? lf : end;
        const char* cr =
            m_bWindowHasCr
                ? static_cast<const char*>(std::memchr(begin, '\r', static_cast<size_t>(limit - begin)))
                : nullptr;
        const char* stop = cr != nullptr ? cr : limit;
        FProgramFile::AppendToLine(text, std::string_view(begin, static_cast<size_t>(stop - begin)));
        offset += static_cast<uint64_t>(stop - begin);
        if (stop == end)
            continue;
        char first = *stop;
        ++offset;
        // An LF inside a window without a CR cannot start a pair.
        if (!m_bWindowHasCr && stop + 1 < end)
        {
            next = offset;
            return true;
        }
        if (Window(offset))
        {
            char second = m_vcWindow[offset - m_uWindowStart];
            if ((second == '\r' || second == '\n') && second != first)
                ++offset;
        }
        next = offset;
        return true;
    }
}

bool FGcodeFileSource::GetLine(int n, std::string& text)
{
    if (n < 1 || !m_pFile)
        return false;
    if (static_cast<size_t>(n) <= m_vuLineStart.size())
    {
        uint64_t next = 0;
        ReadAt(m_vuLineStart[n - 1], text, next);
        return true;
    }
    while (!m_bEndSeen)
    {
        uint64_t start = m_uNextStart;
        if (!ReadAt(start, text, m_uNextStart))
        {
            m_bEndSeen = true;
            break;
        }
        m_vuLineStart.push_back(start);
        if (m_vuLineStart.size() == static_cast<size_t>(n))
            return true;
    }
    return false;
}

FGcodeLineSource* FGcodeFileSource::OpenBeside(const std::string& name)
{
    std::string path = name;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    bool absolute = !path.empty() && path[0] == '/';
    if (!absolute)
    {
        std::string folder = m_strPath;
        for (char& c : folder)
            if (c == '\\')
                c = '/';
        size_t slash = folder.find_last_of('/');
        path = (slash == std::string::npos ? std::string() : folder.substr(0, slash + 1)) + path;
    }
    auto known = m_mapBeside.find(path);
    if (known != m_mapBeside.end())
        return known->second.get();
    auto source = std::make_unique<FGcodeFileSource>(path);
    if (!source->IsOpen())
        return nullptr;
    FGcodeLineSource* result = source.get();
    m_mapBeside.emplace(path, std::move(source));
    return result;
}
