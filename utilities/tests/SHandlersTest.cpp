#include "TestSupport.h"
#include "tarvex/utilities/SClipboard.h"
#include "tarvex/utilities/SMessageBox.h"
#include "tarvex/utilities/STextMeasurer.h"
#include "tarvex/utilities/STracker.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

namespace
{
using MB = SMessageBox;

struct AnswerCase
{
    const char* szName;
    unsigned uType;
    int iAnswer;
};

const AnswerCase ANSWER_CASES[] = {
    {"ok", MB::MB_OK, MB::IDOK},
    {"ok cancel", MB::MB_OKCANCEL, MB::IDOK},
    {"ok cancel with the second default", MB::MB_OKCANCEL | MB::MB_DEFBUTTON2, MB::IDCANCEL},
    {"yes no question", MB::MB_YESNO | MB::MB_ICONQUESTION, MB::IDYES},
    {"yes no with the second default", MB::MB_YESNO | MB::MB_ICONQUESTION | MB::MB_DEFBUTTON2, MB::IDNO},
    {"yes no cancel with the third default", MB::MB_YESNOCANCEL | MB::MB_DEFBUTTON3, MB::IDCANCEL},
    {"abort retry ignore with the second default", MB::MB_ABORTRETRYIGNORE | MB::MB_DEFBUTTON2, MB::IDRETRY},
    {"retry cancel", MB::MB_RETRYCANCEL | MB::MB_ICONEXCLAMATION, MB::IDRETRY},
    {"third default of a box with two buttons", MB::MB_YESNO | MB::MB_DEFBUTTON3, MB::IDYES},
    {"unknown buttons count as ok", 0x7, MB::IDOK},
};

class SMessageBoxAnswerTest : public ::testing::TestWithParam<AnswerCase>
{
};

TEST_P(SMessageBoxAnswerTest, DefaultHandlerAnswersTheDefaultButton)
{
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(SMessageBox::Show("Question", "Go on?", GetParam().uType), GetParam().iAnswer);
    ::testing::internal::GetCapturedStderr();
}

INSTANTIATE_TEST_SUITE_P(Types, SMessageBoxAnswerTest, ::testing::ValuesIn(ANSWER_CASES), CaseName());

// Every test leaves the default handlers installed.
class SHandlersTest : public ::testing::Test
{
protected:
    void SetUp() override { STracker::Destroy(); }
    void TearDown() override
    {
        SMessageBox::SetHandler(nullptr);
        SClipboard::SetHandler({});
        STextMeasurer::SetHandler(nullptr);
        STracker::Destroy();
    }
};

TEST_F(SHandlersTest, DefaultMessageBoxReportsToStandardErrorAndTheLog)
{
    ::testing::internal::CaptureStderr();
    SMessageBox::Show("Error", "could not find cpu in mask: %d.", MB::MB_OK | MB::MB_ICONEXCLAMATION);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "Error: could not find cpu in mask: %d.\n");
    const std::string logged = STracker::HistoryText(SMessageBox::TRACK_CHANNEL);
    EXPECT_NE(logged.find("Message box \"Error\": could not find cpu in mask: %d.\n"), std::string::npos)
        << logged;
}

TEST_F(SHandlersTest, InstalledMessageBoxHandlerAnswers)
{
    std::string caption;
    std::string text;
    unsigned type = 0;
    SMessageBox::SetHandler(
        [&](const std::string& c, const std::string& t, unsigned ty)
        {
            caption = c;
            text = t;
            type = ty;
            return static_cast<int>(MB::IDNO);
        });
    EXPECT_EQ(SMessageBox::Show("NOTICE", "Load failed", MB::MB_YESNO | MB::MB_ICONQUESTION), MB::IDNO);
    EXPECT_EQ(caption, "NOTICE");
    EXPECT_EQ(text, "Load failed");
    EXPECT_EQ(type, MB::MB_YESNO | MB::MB_ICONQUESTION);

    const SMessageBox::Handler previous = SMessageBox::SetHandler(nullptr);
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous("a", "b", MB::MB_OK), MB::IDNO) << "SetHandler hands back the installed handler";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(SMessageBox::Show("Q", "?", MB::MB_YESNO), MB::IDYES) << "the default is back";
    ::testing::internal::GetCapturedStderr();
}

TEST_F(SHandlersTest, ClipboardKeepsTextInTheProcessUntilAHandlerTakesOver)
{
    SClipboard::SetText("G1 X10");
    EXPECT_EQ(SClipboard::GetText(), "G1 X10");

    std::string host = "host text";
    SClipboard::SetHandler({[&] { return host; }, [&](const std::string& text) { host = text; }});
    EXPECT_EQ(SClipboard::GetText(), "host text");
    SClipboard::SetText("G0 Z5");
    EXPECT_EQ(host, "G0 Z5");

    SClipboard::SetHandler({});
    EXPECT_EQ(SClipboard::GetText(), "G1 X10");
}

TEST_F(SHandlersTest, TextMeasurerGivesEightPixelsACharacterUnlessReplaced)
{
    EXPECT_EQ(STextMeasurer::GetTextWidth(""), 0);
    EXPECT_EQ(STextMeasurer::GetTextWidth("..."), 24);
    const int font = 0;
    int window = 0;
    STextMeasurer::SetHandler(
        [&](const std::string& text, const void* f, void* w)
        {
            EXPECT_EQ(f, &font);
            EXPECT_EQ(w, &window);
            return static_cast<int>(text.size()) * 5;
        });
    EXPECT_EQ(STextMeasurer::GetTextWidth("abcd", &font, &window), 20);
    STextMeasurer::SetHandler(nullptr);
    EXPECT_EQ(STextMeasurer::GetTextWidth("abcd"), 32);
}
} // namespace
