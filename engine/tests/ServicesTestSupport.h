#pragma once

#include "tarvex/utilities/SMessageBox.h"
#include "tarvex/services/Sys.h"
#include "tarvex/services/System.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// A fresh folder per test (the cases run as parallel processes), removed
// afterwards, and a setup that starts from the defaults.
class ServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSys::Destroy();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_folder = std::filesystem::temp_directory_path() /
                   ("tarvex_services_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(m_folder);
        FSys::Destroy();
    }

    // The test's folder with its trailing separator.
    std::string Folder() const { return m_folder.string() + "/"; }
    std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }

    static void PutText(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    static std::string TextOf(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path m_folder;
};

// Collects the message boxes shown while it lives, answering each with its
// default button.
class FBoxCapture
{
public:
    struct Box
    {
        std::string strCaption;
        std::string strText;
        unsigned uType;
    };

    FBoxCapture()
    {
        m_previous = SMessageBox::SetHandler(
            [this](const std::string& caption, const std::string& text, unsigned type)
            {
                m_boxes.push_back({caption, text, type});
                return SMessageBox::DefaultAnswer(type);
            });
    }
    ~FBoxCapture() { SMessageBox::SetHandler(m_previous); }
    FBoxCapture(const FBoxCapture&) = delete;
    FBoxCapture& operator=(const FBoxCapture&) = delete;

    std::vector<std::string> Captions() const
    {
        std::vector<std::string> captions;
        for (const Box& box : m_boxes)
            captions.push_back(box.strCaption);
        return captions;
    }

    std::vector<Box> m_boxes;

private:
    SMessageBox::Handler m_previous;
};

// The lines of a tracking history, with the tracker's own time stamp and
// channel number cut off.
inline std::vector<std::string> TrackedTexts(const std::string& history)
{
    std::vector<std::string> texts;
    std::istringstream lines(history);
    std::string line;
    while (std::getline(lines, line))
    {
        const size_t stamp = line.find('\t');
        const size_t channel = stamp == std::string::npos ? stamp : line.find('\t', stamp + 1);
        texts.push_back(channel == std::string::npos ? line : line.substr(channel + 1));
    }
    return texts;
}

// Test access to the start-up state that lives as long as the process.
class FSystemState : public FSystem
{
public:
    static void ClearTestVariables() { m_listTestVars.clear(); }
    static size_t LoadedLibraryCount() { return m_handleList.size(); }
};
