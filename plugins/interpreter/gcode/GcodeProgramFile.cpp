#include "GcodeProgramFile.h"

FGcodeProgramFile::FGcodeProgramFile(const std::string& fileName) : FProgramFile(fileName) {}

FGcodeProgramFile::FGcodeProgramFile(const FGcodeProgramFile& other) : FProgramFile(other) {}

FGcodeProgramFile::~FGcodeProgramFile() = default;

bool FGcodeProgramFile::GetNextLine(std::string& line, int& number)
{
    // Always with indexing: the runner jumps back to loop starts and
    // subroutine bodies by line number.
    return GetNextLinePrivate(line, number, true);
}

FProgramFile* FGcodeProgramFile::MakeIncludedFile(const std::string& path) const
{
    return new FGcodeProgramFile(path);
}

FGcodeProgramFile* FGcodeProgramFile::Beside(const std::string& name, IncludeKind kind)
{
    // The runner refuses calls and includes without a preview itself and
    // looks for several candidate names, so a missing file is an answer here;
    // the runner puts its own line into the error of a file it cannot read.
    return static_cast<FGcodeProgramFile*>(IncludeExisting(name, kind, 0));
}

// Nothing of the language is cached per file beyond the base class's index.
void FGcodeProgramFile::OnReset() {}

FGcodeProgramSource::FGcodeProgramSource(FGcodeProgramFile& file) : m_file(file)
{
    m_file.Open();
}

FGcodeProgramSource::~FGcodeProgramSource() = default;

bool FGcodeProgramSource::ReadNext(std::string& text)
{
    int number = 0;
    if (!m_file.GetNextLine(text, number))
    {
        m_bEndSeen = true;
        return false;
    }
    if (number > m_iIndexed)
        m_iIndexed = number;
    return true;
}

bool FGcodeProgramSource::GetLine(int n, std::string& text)
{
    if (n < 1)
        return false;
    const int current = m_file.GetLineNumber();
    if (n == current + 1 && (n <= m_iIndexed || !m_bEndSeen))
        return ReadNext(text);
    if (n <= m_iIndexed)
    {
        text = m_file.GetLine(n);
        return true;
    }
    if (m_bEndSeen)
        return false;
    // Read on from the last indexed line.
    if (m_iIndexed > 0 && current != m_iIndexed)
        text = m_file.GetLine(m_iIndexed);
    while (m_file.GetLineNumber() < n)
        if (!ReadNext(text))
            return false;
    return true;
}

FGcodeLineSource* FGcodeProgramSource::Open(const std::string& name, FProgramFile::IncludeKind kind)
{
    FGcodeProgramFile* file = m_file.Beside(name, kind);
    if (file == nullptr)
        return nullptr;
    if (file == &m_file)
        return this;
    std::unique_ptr<FGcodeProgramSource>& source = m_mapBeside[file];
    if (!source)
        source = std::make_unique<FGcodeProgramSource>(*file);
    return source.get();
}

FGcodeLineSource* FGcodeProgramSource::OpenBeside(const std::string& name)
{
    return Open(name, FProgramFile::Subroutine);
}

FGcodeLineSource* FGcodeProgramSource::OpenIncluded(const std::string& name)
{
    return Open(name, FProgramFile::IncludedFile);
}
