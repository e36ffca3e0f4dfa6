#pragma once

#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <string>
#include <vector>

// The four-number version stored in the "Header" section of a settings file.
class FVersion
{
public:
    FVersion(int major, int minor, int revision, int testLevel)
        : m_iMajor(major), m_iMinor(minor), m_iRevision(revision), m_iTestLevel(testLevel)
    {
    }
    FVersion(const FVersion&) = default;
    FVersion& operator=(const FVersion&) = default;
    virtual ~FVersion();

    int GetMajor() const { return m_iMajor; }
    int GetMinor() const { return m_iMinor; }
    int GetRevision() const { return m_iRevision; }
    int GetTestLevel() const { return m_iTestLevel; }

    bool operator==(const FVersion& other) const
    {
        return m_iMajor == other.m_iMajor && m_iMinor == other.m_iMinor && m_iRevision == other.m_iRevision &&
               m_iTestLevel == other.m_iTestLevel;
    }

private:
    int m_iMajor;
    int m_iMinor;
    int m_iRevision;
    int m_iTestLevel;
};

// A text settings file: "[section]" header lines, each followed by key=value
// lines ending in "\r\n".
//
// The object keeps an in-memory model of every line it has loaded or been
// given and, when it is closed after a change, rewrites the whole file from
// that model: sections in the order they were first stored ("Header" always
// first), keys in the order each was first stored. Whatever was not loaded
// before the writes is therefore not in the rewritten file.
//
// A file found without write bits is opened for reading and flagged
// read-only; a file with write bits that cannot be opened for update (another
// holder has it, an exclusive non-blocking flock) is opened for reading and
// flagged locked. Writes and closes re-check the access first, so a file that
// became writable in between is written without the caller reopening it.
//
// Failures are thrown as engine messages: 5300 (write to a read-only file),
// 5302 (write to a locked file), 9998 (malformed line while loading, a key
// that cannot be stored, a write while no file is open).
//
// Numbers are written and parsed in the C locale whatever the process locale.
// One thread uses an object from construction to destruction.
class FFile
{
public:
    explicit FFile(const std::string& path);
    FFile(const FFile&) = delete;
    FFile& operator=(const FFile&) = delete;
    virtual ~FFile();

    // Opens the file in the mode its access allows; an already open file is
    // left as it is. A missing file is created when `create` is true.
    // Returns whether a stream is open.
    bool Open(bool create);

    // Loads every line from the current position to the end.
    void ReadAll();
    // Loads up to and including the header of section `name`, then consumes
    // (and drops) the one line after that header.
    void ReadToSection(const std::string& name);
    // One logical line without its line end and trailing white space, with
    // escapes decoded. False when nothing could be read.
    bool ReadLine(std::string& line);

    void WriteBool(const std::string& section, const std::string& key, bool value);
    // Also used for int values and enumerations.
    void WriteLong(const std::string& section, const std::string& key, long value);
    void WriteInt64(const std::string& section, const std::string& key, std::int64_t value);
    // Fixed notation with twelve decimals.
    void WriteDouble(const std::string& section, const std::string& key, double value);
    void WriteString(const std::string& section, const std::string& key, const std::string& value);

    // Readers return true when the section and key are in the model. A value
    // that does not parse as the type (or does not fit it) still returns true
    // and leaves `value` unchanged; a missing key leaves it unchanged too.
    bool ReadBool(const std::string& section, const std::string& key, bool& value) const;
    bool ReadInt(const std::string& section, const std::string& key, int& value) const;
    bool ReadLong(const std::string& section, const std::string& key, long& value) const;
    bool ReadInt64(const std::string& section, const std::string& key, std::int64_t& value) const;
    bool ReadDouble(const std::string& section, const std::string& key, double& value) const;
    bool ReadString(const std::string& section, const std::string& key, std::string& value) const;

    // Writes the model back if it was modified, closes the stream and empties
    // the model. When the file is still read-only or locked (or cannot be
    // written), returns false and keeps stream and model unless `force`.
    bool Close(bool force);

    void WriteVersion(const FVersion& version);
    // Reads the current header keys, or the older ones when "VersionMajor" is 0.
    FVersion ReadVersion() const;

    const std::string& GetPath() const { return m_strPath; }
    bool IsOpen() const { return m_pStream != nullptr; }
    bool IsModified() const { return m_bModified; }
    bool IsReadOnly() const { return m_bReadOnly; }
    bool IsLocked() const { return m_bLocked; }

private:
    // The lines of one section: key to whole stored line ("key=value",
    // unescaped), and the keys in the order each was first stored.
    struct FSection
    {
        std::map<std::string, std::string> m_mapLines;
        std::vector<std::string> m_astrKeyOrder;
    };

    bool OpenStream(bool create);
    void RecheckAccess();
    void PrepareWrite(const std::string& section, const std::string& key);
    void WriteLine(const std::string& section, const std::string& key, const std::string& value);
    void Load(const std::string* stopSection);
    void Store(const std::string& section, const std::string& key, const std::string& line);
    // The stored line of `key`, or null when the section or key is not in the model.
    const std::string* FindLine(const std::string& section, const std::string& key) const;
    bool Flush();
    void CloseStream();
    void Discard();

    const std::string m_strPath;
    std::FILE* m_pStream = nullptr;
    bool m_bModified = false;
    bool m_bReadOnly = false;
    bool m_bLocked = false;
    std::map<std::string, FSection> m_mapSections;
    std::list<std::string> m_lstSectionOrder;
};

// True when `path` names an existing file that is not a directory.
bool FileExists(const std::string& path);
// True when the file has write bits; a missing file raises 5301.
bool IsWritable(const std::string& path);
// True when the file can be opened for update now; false when only for
// reading. A missing file raises 5301, one that cannot be opened at all 5302.
bool CanOpenForUpdate(const std::string& path);

// Splits at each line feed, dropping one carriage return just before it and
// one just after it. A final line feed gives a final empty item; an empty
// text gives no item. Returned by value: the caller owns the list.
std::vector<std::string> SplitLines(const std::string& text);

// Both "/" and "\" separate folders; a separator in the first character does
// not count. FileNameOfPath trims white space at both ends first.
std::string FileNameOfPath(const std::string& path);
// Up to and including the last separator, or empty.
std::string DirectoryOfPath(const std::string& path);
// The folder of the running program's executable, with its trailing "/".
std::string ModuleDirectory();

// The text of a file-error cause code (0 to 14); empty for any other code.
std::string FileErrorText(int code);
// "(" + text + ")".
std::string Parenthesize(const std::string& text);
