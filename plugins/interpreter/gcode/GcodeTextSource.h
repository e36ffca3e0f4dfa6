#pragma once

#include "GcodeLineSource.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Program text held in memory: macros, engine-made lines and tests. Files
// "beside" it come from a folder of named texts shared by all its siblings.
class FGcodeTextSource : public FGcodeLineSource
{
public:
    using Folder = std::map<std::string, std::string>;

    FGcodeTextSource(std::string fileName, std::string text, std::shared_ptr<const Folder> folder = nullptr);
    ~FGcodeTextSource() override;

    int GetLineCount() const override { return static_cast<int>(m_vuLineStart.size()); }
    bool GetLine(int n, std::string& text) override;
    const std::string& GetFileName() const override { return m_strFileName; }
    FGcodeLineSource* OpenBeside(const std::string& name) override;

    // The end of the line that starts at start, and where the next one
    // starts: CR, LF, CR LF and LF CR each end one line.
    static size_t FindLineEnd(const std::string& text, size_t start, size_t& next);

private:
    bool IndexNext();

    std::string m_strFileName;
    std::string m_strText;
    std::shared_ptr<const Folder> m_spFolder;
    // Entry k-1 is the offset of line k; lines are indexed as they are read.
    std::vector<size_t> m_vuLineStart;
    size_t m_uNextStart = 0;
    std::map<std::string, std::unique_ptr<FGcodeTextSource>> m_mapBeside;
};
