/*
 * Serves the lines of a text in memory by number and hands out sibling texts from a shared folder.
 * GetLine extends the index of line starts only as far as the requested line, then finds that
 * line's end afresh. A sibling is created on first request with the same folder and kept for later
 * ones.
 */
#include "GcodeTextSource.h"

FGcodeTextSource::FGcodeTextSource(std::string fileName, std::string text,
                                   std::shared_ptr<const Folder> folder)
    : m_strFileName(std::move(fileName)), m_strText(std::move(text)), m_spFolder(std::move(folder))
{
}

FGcodeTextSource::~FGcodeTextSource() = default;

size_t FGcodeTextSource::FindLineEnd(const std::string& text, size_t start, size_t& next)
{
    size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n')
        ++end;
    next = end;
    if (end < text.size())
    {
        next = end + 1;
        // The second character joins the line end only when it differs from the first: CR LF is
        // one end, while LF LF is two with an empty line between.
        if (next < text.size() && (text[next] == '\r' || text[next] == '\n') && text[next] != text[end])
            ++next;
    }
    return end;
}

// A final line without a line end counts only when it is not empty.
bool FGcodeTextSource::IndexNext()
{
    if (m_uNextStart >= m_strText.size())
        return false;
    m_vuLineStart.push_back(m_uNextStart);
    size_t next = 0;
    FindLineEnd(m_strText, m_uNextStart, next);
    m_uNextStart = next;
    return true;
}

bool FGcodeTextSource::GetLine(int n, std::string& text)
{
    if (n < 1)
        return false;
    while (static_cast<size_t>(n) > m_vuLineStart.size())
        if (!IndexNext())
            return false;
    size_t start = m_vuLineStart[n - 1];
    size_t next = 0;
    size_t end = FindLineEnd(m_strText, start, next);
    text.assign(m_strText, start, end - start);
    return true;
}

FGcodeLineSource* FGcodeTextSource::OpenBeside(const std::string& name)
{
    auto known = m_mapBeside.find(name);
    if (known != m_mapBeside.end())
        return known->second.get();
    if (!m_spFolder)
        return nullptr;
    auto file = m_spFolder->find(name);
    if (file == m_spFolder->end())
        return nullptr;
    auto source = std::make_unique<FGcodeTextSource>(name, file->second, m_spFolder);
    FGcodeLineSource* result = source.get();
    // The map owns the sibling, so the returned pointer stays valid while this object lives, even
    // when more are added.
    m_mapBeside.emplace(name, std::move(source));
    return result;
}
