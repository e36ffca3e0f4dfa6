#pragma once

#include <string>

class FProgramFile;

// Where program text comes from: the loaded program, a file beside it (a
// subroutine or an included file), a macro, or lines handed in by the engine.
// Lines are numbered from 1. A source is read by one thread at a time.
class FGcodeLineSource
{
public:
    FGcodeLineSource() = default;
    FGcodeLineSource(const FGcodeLineSource&) = delete;
    FGcodeLineSource& operator=(const FGcodeLineSource&) = delete;
    virtual ~FGcodeLineSource();

    // Lines read at least once so far; the whole count once the end was seen.
    virtual int GetLineCount() const = 0;
    // Puts line n into text, reading ahead as far as needed; false when the
    // source has fewer than n lines. The storage of text is reused, so a line
    // costs an allocation only when it is longer than every line before it.
    // A line too long to be program text may come cut, just long enough to
    // show it (see IsTooLong).
    virtual bool GetLine(int n, std::string& text) = 0;
    virtual const std::string& GetFileName() const = 0;
    // A file beside this one, by name or path. The source owns what it opens
    // and returns the same object for the same name; null when there is no
    // such file. Only regular files are read; a source that can say why it
    // refuses another file throws that as program error 1601.
    virtual FGcodeLineSource* OpenBeside(const std::string& name) = 0;
    // The same for a file the program includes in place ("#name"); sources
    // that keep included files apart from called ones override it.
    virtual FGcodeLineSource* OpenIncluded(const std::string& name) { return OpenBeside(name); }
    // The engine's program file behind the source, null for text that is
    // not a file of the program (macros, engine lines).
    virtual const FProgramFile* GetProgramFile() const { return nullptr; }

    // Longer than the longest line a program may have
    // (FProgramFile::LINE_LENGTH_MAX).
    static bool IsTooLong(const std::string& text);
};
