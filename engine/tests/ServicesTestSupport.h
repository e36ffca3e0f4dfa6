#pragma once

#include "tarvex/services/Sys.h"
#include "tarvex/services/System.h"
#include "tarvex/utilities/SMessageBox.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/TempFolder.h"
#include "tarvex_test/TestFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// A fresh folder per test, removed afterwards, and a setup that starts from
// the defaults.
class ServicesTest : public ::testing::Test
{
protected:
    void SetUp() override { FSys::Destroy(); }
    void TearDown() override { FSys::Destroy(); }

    FTempFolder m_folder;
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
