#pragma once

#include "GcodeLineSource.h"
#include "tarvex/program/ProgramFile.h"

#include <map>
#include <memory>
#include <string>

// The program files of the G-code language: lines are read as they stand in
// the file (comments, blocks and words are the runner's business), and the
// files a program calls or includes are kept as its included files.
class FGcodeProgramFile : public FProgramFile
{
public:
    explicit FGcodeProgramFile(const std::string& fileName);
    FGcodeProgramFile(const FGcodeProgramFile& other);
    ~FGcodeProgramFile() override;

    FGcodeProgramFile* Clone() const override { return new FGcodeProgramFile(*this); }
    bool GetNextLine(std::string& line, int& number) override;
    FProgramFile* MakeIncludedFile(const std::string& path) const override;

    // The file for `name` beside this one, kept as an included file of the
    // given kind, opened; null when there is no such file. A file that is
    // not a regular file or cannot be opened is program error 1601.
    FGcodeProgramFile* Beside(const std::string& name, IncludeKind kind);

protected:
    void OnReset() override;
};

// The runner's view of a program file: random access to lines by number,
// served from the file's line index and read on where the index ends.
class FGcodeProgramSource : public FGcodeLineSource
{
public:
    // `file` must outlive the source and is read only through it.
    explicit FGcodeProgramSource(FGcodeProgramFile& file);
    ~FGcodeProgramSource() override;

    int GetLineCount() const override { return m_iIndexed; }
    bool GetLine(int n, std::string& text) override;
    const std::string& GetFileName() const override { return m_file.GetFileName(); }
    FGcodeLineSource* OpenBeside(const std::string& name) override;
    FGcodeLineSource* OpenIncluded(const std::string& name) override;

    const FProgramFile* GetProgramFile() const override { return &m_file; }

private:
    FGcodeLineSource* Open(const std::string& name, FProgramFile::IncludeKind kind);
    bool ReadNext(std::string& text);

    FGcodeProgramFile& m_file;
    // Lines whose start is in the file's index.
    int m_iIndexed = 0;
    bool m_bEndSeen = false;
    // One source per file, however the program names it.
    std::map<const FProgramFile*, std::unique_ptr<FGcodeProgramSource>> m_mapBeside;
};
