#pragma once

#include <filesystem>
#include <string>

// A fresh folder for one test, removed with everything in it when the object
// goes. Its name starts with the running test's name, for whoever finds one
// left behind, and is made unique by mkdtemp: the cases run as parallel
// processes, and other builds may run the same cases at the same time.
class FTempFolder
{
public:
    FTempFolder();
    ~FTempFolder();
    FTempFolder(const FTempFolder&) = delete;
    FTempFolder& operator=(const FTempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_pathFolder; }
    // The folder with its trailing separator.
    std::string Text() const { return m_pathFolder.string() + "/"; }
    std::string PathOf(const std::string& name) const { return (m_pathFolder / name).string(); }
    // Puts the exact bytes into the file `name` (its folders made as needed)
    // and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path m_pathFolder;
};
