#pragma once

#include "GcodeLineSource.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A program file on disk, read through a fixed window so that memory stays
// flat however long the program is; only the line index (one offset per line
// read) grows with it.
class FGcodeFileSource : public FGcodeLineSource
{
public:
    static constexpr size_t WINDOW_BYTES = 64 * 1024;

    explicit FGcodeFileSource(std::string path);
    ~FGcodeFileSource() override;

    // True when the file could be opened: only a regular file is.
    bool IsOpen() const { return m_pFile != nullptr; }

    int GetLineCount() const override { return static_cast<int>(m_vuLineStart.size()); }
    bool GetLine(int n, std::string& text) override;
    const std::string& GetFileName() const override { return m_strPath; }
    // Relative names are taken from the folder of this file; "\" and "/"
    // both separate folders.
    FGcodeLineSource* OpenBeside(const std::string& name) override;

private:
    bool ReadAt(uint64_t offset, std::string& text, uint64_t& next);
    bool Window(uint64_t offset);

    std::string m_strPath;
    std::FILE* m_pFile = nullptr;
    std::vector<char> m_vcWindow;
    uint64_t m_uWindowStart = 0;
    size_t m_uWindowLength = 0;
    // False when the window holds no CR: its lines end at the first LF.
    bool m_bWindowHasCr = true;
    // Entry k-1 is the file offset of line k.
    std::vector<uint64_t> m_vuLineStart;
    uint64_t m_uNextStart = 0;
    bool m_bEndSeen = false;
    std::map<std::string, std::unique_ptr<FGcodeFileSource>> m_mapBeside;
};
