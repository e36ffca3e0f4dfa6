#pragma once

#include "tarvex/common/RefCountedArray.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class FProgramFile;

// Program files handed out by GetIncludedFiles and GetAllIncludedFiles. The
// list does not own the files: the caller deletes the list, never the files.
using FProgramFileList = std::list<FProgramFile*>;

// A loaded part-program file: hands out its text line by line with 1-based
// line numbers, remembers where each line read with indexing on starts, and
// returns any remembered line directly. It also owns the files the program
// includes. The interpreter plug-in derives the concrete class and supplies
// what depends on the program language.
//
// Reading goes through a chunk of at most CHUNK_SIZE bytes. A line ends at CR
// LF, LF CR, a lone CR or a lone LF, also when the two bytes of a pair fall
// into different chunks. Only regular files are opened: a FIFO or a device
// could keep a reader waiting, or never end.
//
// A line longer than LINE_LENGTH_MAX is handed out cut to LINE_LENGTH_MAX + 1
// bytes, so that the reader sees it is too long; the rest of it is read past
// without being kept, and the next line has the next number.
//
// The line index of a file (entry k: the file offset where line k starts) is
// shared by every object made for the same file name, so copies given to other
// threads need no indexing pass of their own.
//
// Threads: the generator, the controller and the UI may call one object; every
// public operation takes the object's file lock, except GetLineNumber, which
// reads the current line (written under the file lock only) as an atomic:
// the interpreter asks for it every line. The shared index map has a
// lock of its own. Lock order: the file lock, then the index lock; a file's
// lock may be held while its included files' locks are taken, never the
// reverse. Copies read independently, each through its own handle and chunk.
class FProgramFile
{
public:
    static constexpr char CHAR_CR = 13;
    static constexpr char CHAR_LF = 10;
    // Bytes read from the file at a time.
    static constexpr int CHUNK_SIZE = 1999;
    // The stream buffer behind the chunks, in bytes.
    static constexpr std::size_t STREAM_BUFFER_BYTES = 64 * 1024;
    // The longest line handed out whole, in bytes (1 MiB).
    static constexpr std::size_t LINE_LENGTH_MAX = 1024 * 1024;

    // Program error identifiers of IncludeFile.
    static constexpr unsigned int ERROR_SUBROUTINE_WITHOUT_PREVIEW = 1100;
    static constexpr unsigned int ERROR_INCLUDE_WITHOUT_PREVIEW = 1101;
    static constexpr unsigned int ERROR_INCLUDED_FILE_NOT_FOUND = 1601;

    // How a program refers to another file: a subroutine kept in a file of its
    // own, or a file whose text the program includes.
    enum IncludeKind
    {
        Subroutine,
        IncludedFile,
    };

    // What opening a program file found.
    enum OpenResult
    {
        Opened,
        // No file of that name.
        Missing,
        // A FIFO, a device, a socket or a folder.
        NotRegular,
        // A regular file that cannot be opened for reading.
        Unreadable,
    };

    // What the shared index of one file name holds, for diagnostics and
    // measurements: the objects using it, its entries and the bytes it takes.
    struct LineIndexInfo
    {
        int iUsers = 0;
        std::size_t uEntries = 0;
        std::size_t uBytes = 0;
    };

    // Does not open the file; records its modification time (0 when the file
    // cannot be examined).
    explicit FProgramFile(const std::string& fileName);
    // Another user of the same index, with included files cloned; the copy
    // opens a handle of its own when the source has its file open, and starts
    // reading at the beginning.
    FProgramFile(const FProgramFile& other);
    FProgramFile& operator=(const FProgramFile&) = delete;

    virtual ~FProgramFile();
    // A new copy of the most derived object.
    virtual FProgramFile* Clone() const = 0;
    // Opens the file for reading (unless it is open) and starts reading at its
    // beginning, at line 0. True when the file is open; anything but a
    // regular file is refused, without waiting.
    virtual bool Open();
    virtual void Close();
    // True when the file exists on disk as a regular file.
    virtual bool Exists() const;
    // Rewinds to line 0, clears the tools flags, then calls OnReset.
    virtual void Reset();
    // 0 until the end of the file has been reached once with indexing on.
    virtual int GetLineCount() const;
    // The text of line n from the index; afterwards the current line is n.
    // A line that has not been indexed yet gives "" and changes nothing.
    virtual std::string GetLine(int n) const;
    // A new list (the caller deletes it): the included files, then the
    // subroutine files.
    virtual FProgramFileList* GetIncludedFiles() const;
    // The same, with every included file followed by its own included files,
    // depth first.
    virtual FProgramFileList* GetAllIncludedFiles() const;
    // Not available in the base class: a failed internal check (9998).
    virtual bool GetLineAt(unsigned long& offset, int& line);
    // The number of the last line returned, 0 before the first.
    virtual int GetLineNumber() const;
    // The handle's offset in the file; -1 when the file is not open.
    virtual long GetFilePosition() const;
    virtual const std::string& GetFileName() const;
    virtual long GetFileTime() const;
    // The modification time of the file on disk now, in seconds (0 when the
    // file cannot be examined), as GetFileTime records it.
    static long ModificationTime(const std::string& fileName);
    // The next line as the program's language reads it, and its number.
    virtual bool GetNextLine(std::string& line, int& number) = 0;
    // A new, unopened program file of the derived class for `path`.
    virtual FProgramFile* MakeIncludedFile(const std::string& path) const = 0;

    void SetMainFile(bool mainFile);
    bool IsMainFile() const;

    // Set by the command generator when it meets a tool change or a tool-length
    // sensing command of this file; Reset clears them.
    void SetChangesTools(bool changesTools);
    bool ChangesTools() const;
    void SetSensesTools(bool sensesTools);
    bool SensesTools() const;

    // The index of the first line-end byte at or after `start` (the first
    // byte of a pair), -1 when there is none. `pair` is true for CR LF and
    // LF CR, which end one line together.
    static int FindEndOfLine(const std::string& text, int start, bool& pair);

    static LineIndexInfo GetLineIndexInfo(const std::string& fileName);

    // Opens `path` for reading, close-on-exec, as a stream in mode "rb" - only
    // when it is a regular file, and never waiting on the way, also when the
    // path is swapped for a FIFO or a device meanwhile. Null when it is not
    // opened; then `result` says why and `cause` says it for the user ("a
    // FIFO, not a regular file"; empty for a missing file).
    static std::FILE* OpenRegularFile(const std::string& path, OpenResult& result, std::string& cause);
    // Appends the text to a line being read, keeping no more than
    // LINE_LENGTH_MAX + 1 bytes of the line.
    static void AppendToLine(std::string& line, std::string_view text);

protected:
    // Appends f and takes ownership of it, unless f has this file's name or
    // the name of a file already included; then the caller keeps f.
    virtual void AddIncludedFile(FProgramFile* f);
    // Called last by Reset, with the file lock held.
    virtual void OnReset() = 0;

    // The next line and its number; with `index` the line's start goes into the
    // shared index, and reaching the end sets the line count.
    bool GetNextLinePrivate(std::string& line, int& number, bool index);

    // The program file for `name` (relative names are found beside this file),
    // opened and owned by this file; an already included file, or this file
    // for its own name, is returned as it is. Without a preview, subroutine
    // files (1100) and included files (1101) are refused; a file that is
    // missing or cannot be opened gives 1601, and so does anything but a
    // regular file. Errors are thrown as FMsgErrorProgram of severity Fatal at
    // `line` of this file; the command name is the name as given (cut when
    // long), followed by the cause when the file exists ("pipe.nc: a FIFO,
    // not a regular file").
    FProgramFile* IncludeFile(const std::string& name, IncludeKind kind, bool previewing, unsigned int line);
    // The same, whether or not a preview runs, and null for a missing file.
    FProgramFile* IncludeExisting(const std::string& name, IncludeKind kind, unsigned int line);

private:
    // One file name's index and the number of objects using it.
    struct SharedIndex
    {
        std::unique_ptr<FRefCountedArray> pArray;
        int iUsers = 0;
    };
    using SharedIndexMap = std::map<std::string, SharedIndex>;

    // An object's share of the index of its file name: taken when the object
    // is made, given up (deleting the index when last) when it is destroyed.
    class IndexShare
    {
    public:
        explicit IndexShare(const std::string& fileName);
        IndexShare(const IndexShare&) = delete;
        IndexShare& operator=(const IndexShare&) = delete;
        ~IndexShare();

        // Read and write its entries under the index lock only.
        FRefCountedArray& Array() const { return *m_itEntry->second.pArray; }

    private:
        SharedIndexMap::iterator m_itEntry;
    };

    struct FileCloser
    {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    bool OpenHandle();
    // Reading. Each expects the file lock held.
    void Rewind() const;
    bool GetChunk() const;
    int FindEndOfChunkLine(int start, bool& pair) const;
    bool GetCachedLine(std::string& line) const;
    void StepOverLineEnd(int end, bool pair) const;
    void StoreLineStart() const;
    void ReserveIndex() const;
    // Under the file lock, the only writer; readers need no lock.
    int CurrentLine() const { return m_iCurrentLine.load(std::memory_order_relaxed); }
    void SetCurrentLine(int line) const { m_iCurrentLine.store(line, std::memory_order_relaxed); }
    void TrimIndex() const;
    FProgramFile* FindIncluded(const std::string& name) const;

    // The file lock guards every member of the object, these two included;
    // m_iCurrentLine is only written under it.
    bool m_bChangesTools = false;
    bool m_bSensesTools = false;
    mutable std::recursive_mutex m_mtexFile;
    std::unique_ptr<std::FILE, FileCloser> m_pFile;
    const std::string m_strFileName;
    long m_lFileTime = 0;
    mutable std::atomic<int> m_iCurrentLine = 0;
    mutable int m_iLineCount = 0;
    std::list<std::unique_ptr<FProgramFile>> m_lstIncludedFiles;
    std::map<std::string, std::unique_ptr<FProgramFile>> m_mapIncludedFiles;
    mutable std::string m_strChunk;
    mutable long m_lChunkStart = 0;
    mutable long m_lNextReadOffset = 0;
    // Where the handle stands after the last chunk read, -1 when unknown.
    mutable long m_lStreamOffset = -1;
    mutable int m_iPosInChunk = 0;
    // False once a chunk read is known to hold no CR, so its lines end at the
    // first LF; true is always safe.
    mutable bool m_bChunkHasCr = true;
    // The end of the file once a short read has shown it, -1 while unknown.
    mutable long m_lEndOffset = -1;
    bool m_bMainFile = false;
    // Why the last Open failed; a file never opened counts as missing.
    OpenResult m_eOpenResult = Missing;
    std::string m_strOpenCause;
    const IndexShare m_indexShare;

    // Guarded by m_mtexPosArrayMap, taken after a file lock, never before.
    static SharedIndexMap m_mapPosArray;
    static std::mutex m_mtexPosArrayMap;
};
