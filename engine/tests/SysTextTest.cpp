/*
 * Checks the helper functions of FSys for texts, lists, buffers, clock and date texts, message
 * boxes, debug slots, waiting and tracking. The table-driven parts share one shape: a struct
 * describes a case, an array lists the cases, and a parameterised fixture runs the same
 * expectation over each row. Behaviour that depends on process-wide state, such as the installed
 * text measurer or the tracker, has single tests that put the state back or destroy it before they
 * end, so the next test starts from a known point.
 */
#include "ServicesTestSupport.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/services/Sys.h"
#include "tarvex/utilities/STextMeasurer.h"
#include "tarvex/utilities/STracker.h"
#include "tarvex/utilities/SystemTime.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/ThrownMessage.h"

#include <functional>
#include <vector>

namespace
{
using SysText = ServicesTest;

// --- Enclosed texts ---------------------------------------------------------

struct EnclosedCase
{
    const char* szName;
    const char* szText;
    const char* szInQuotes;
    const char* szInParens;
};

// A quoted text ends at the next quote, while a parenthesis opened inside another belongs to the
// text. An unclosed mark, an empty pair and no mark at all give the same empty string, so a caller
// can't tell them apart by the result.
const EnclosedCase ENCLOSED_CASES[] = {
    {"both present", "LOAD \"part.nc\" (MSG hello)", "part.nc", "MSG hello"},
    {"first pair of quotes", "\"a\" and \"b\"", "a", ""},
    {"nested parentheses stay inside", "G0 (a (b) c) X1", "", "a (b) c"},
    {"unclosed", "\"open (also", "", ""},
    {"empty pairs", "\"\" ()", "", ""},
    {"nothing enclosed", "G1 X2", "", ""},
};

class Enclosed : public ::testing::TestWithParam<EnclosedCase>
{
};

TEST_P(Enclosed, TextBetweenTheMarks)
{
    EXPECT_EQ(FSys::InQuotes(GetParam().szText), GetParam().szInQuotes);
    EXPECT_EQ(FSys::InParens(GetParam().szText), GetParam().szInParens);
}

INSTANTIATE_TEST_SUITE_P(Texts, Enclosed, ::testing::ValuesIn(ENCLOSED_CASES), CaseName());

// --- Shortening -------------------------------------------------------------

struct ShortenCase
{
    const char* szName;
    const char* szText;
    // A count of characters in SHORTEN_CASES, but a width in pixels in SHORTEN_WIDTH_CASES.
    int iMaxChars;
    const char* szExpected;
};

// A text that is cut keeps at most one character less than the limit and then gets the dots:
// "abcdef" at 5 becomes "abcd...", which is seven characters, so a result can be longer than the
// limit. Blanks are trimmed after the cut, and a carriage return forces the dots even when the
// text before it would fit.
const ShortenCase SHORTEN_CASES[] = {
    {"fits and is trimmed", "  short  ", 10, "short"},
    {"exactly the limit", "abcde", 5, "abcde"},
    {"one over the limit", "abcdef", 5, "abcd..."},
    {"blank before the cut is trimmed", "abc defgh", 5, "abc..."},
    {"carriage return cuts a short text", "first\r\nsecond", 20, "first..."},
    {"carriage return and the limit", "abcdefgh\rx", 5, "abcd..."},
    {"no room at all", "abc", 0, "..."},
};

class ShortenChars : public ::testing::TestWithParam<ShortenCase>
{
};

TEST_P(ShortenChars, CutsAtTheLimitOrTheLineEnd)
{
    EXPECT_EQ(FSys::ShortenText(GetParam().szText, GetParam().iMaxChars), GetParam().szExpected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ShortenChars, ::testing::ValuesIn(SHORTEN_CASES), CaseName());

// The default measurer gives every character 8 pixels, "..." 24.
const ShortenCase SHORTEN_WIDTH_CASES[] = {
    {"fits the width", "abcdefghij", 80, "abcdefghij"},
    {"one character too wide", "abcdefghijk", 80, "abcdef..."},
    {"room for the ellipsis only", "abcdef", 30, "..."},
    {"carriage return cuts", "ab\rcdef", 80, "ab..."},
};

// An uncut text may fill the width exactly: ten characters take 80 pixels. A cut text stays below
// it: seven characters and the ellipsis would also take 56 + 24 = 80, yet six are expected. At 30
// pixels only 6 are left beside the ellipsis, too few for one character.
class ShortenWidth : public ::testing::TestWithParam<ShortenCase>
{
};

TEST_P(ShortenWidth, KeepsWhatFitsBeforeTheEllipsis)
{
    // The two extra arguments select the overload that measures in pixels instead of counting
    // characters.
    EXPECT_EQ(FSys::ShortenText(GetParam().szText, GetParam().iMaxChars, nullptr, nullptr),
              GetParam().szExpected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ShortenWidth, ::testing::ValuesIn(SHORTEN_WIDTH_CASES), CaseName());

TEST(SysTextWidth, ShorteningMeasuresWithTheInstalledMeasurer)
{
    // Only the address of this variable matters: the handler records the pointer and never reads
    // through it.
    int dummyFont = 0;
    const void* seenFont = nullptr;
    // "W" is wide, everything else 4 pixels.
    const STextMeasurer::Handler previous = STextMeasurer::SetHandler(
        [&](const std::string& text, const void* font, void*)
        {
            seenFont = font;
            int width = 0;
            for (char c : text)
                width += c == 'W' ? 20 : 4;
            return width;
        });
    const std::string shortened = FSys::ShortenText("aWWWWb", 60, &dummyFont, nullptr);
    const int width = FSys::GetTextWidth("aW", &dummyFont, nullptr);
    // The handler refers to locals of this test, so the previous one must be back before they go
    // out of scope. Later tests also rely on the default widths.
    STextMeasurer::SetHandler(previous);
    EXPECT_EQ(shortened, "aWW...")
        << "60 pixels less 12 for the ellipsis hold a, W and W (44), not a third W";
    EXPECT_EQ(width, 24);
    EXPECT_EQ(seenFont, &dummyFont);
}

// --- String lists -----------------------------------------------------------

struct ListCase
{
    const char* szName;
    const char* szText;
    const char* szSeparator;
    std::vector<std::string> expected;
};

// Empty text gives an empty list, not a list with one empty piece. Text that begins with the
// separator isn't split at all, and a single empty piece at the end is dropped, so "a;;" gives "a"
// and one empty piece. Joining the pieces therefore doesn't always restore the text.
const ListCase LIST_CASES[] = {
    {"empty text", "", ";", {}},
    {"no separator", "abc", ";", {"abc"}},
    {"leading separator keeps the whole text", ";a;b", ";", {";a;b"}},
    {"plain split", "a;b;c", ";", {"a", "b", "c"}},
    {"empty piece between separators", "a;;b", ";", {"a", "", "b"}},
    {"trailing empty piece dropped", "a;b;", ";", {"a", "b"}},
    {"only the last empty piece dropped", "a;;", ";", {"a", ""}},
    {"separator of two characters", "x, y, z", ", ", {"x", "y", "z"}},
    {"empty separator", "a;b", "", {"a;b"}},
};

class StringList : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(StringList, SplitsAtTheSeparator)
{
    const std::unique_ptr<SStringList> list = FSys::GetStringList(GetParam().szText, GetParam().szSeparator);
    EXPECT_EQ(std::vector<std::string>(list->begin(), list->end()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, StringList, ::testing::ValuesIn(LIST_CASES), CaseName());

TEST(SysStringLists, CombineAndCopy)
{
    const SStringList list{"a", "", "b"};
    // The separator stands only between pieces, so the empty middle piece shows up as two
    // separators in a row.
    EXPECT_EQ(FSys::GetCombinedString(list, ";"), "a;;b");
    EXPECT_EQ(FSys::GetCombinedString({}, ";"), "");
    // The target has entries beforehand to show that copying replaces them and doesn't append.
    SStringList to{"old", "older"};
    FSys::CopyStringList(list, to);
    EXPECT_EQ(to, list);
    EXPECT_EQ(FSys::GetCharCount("a;;b;", ';'), 3);
}

// --- Buffers ----------------------------------------------------------------

struct BufferCase
{
    const char* szName;
    // A std::string, since a pattern may hold a NUL byte. Such a pattern needs its length given,
    // as in std::string("\0e", 2); built from the bare literal it would end at the NUL and be
    // empty.
    std::string strPattern;
    int iLength;
    int iExpected;
};

// The buffer holds NUL bytes: the search is by bytes, not by C strings.
const char SEARCHED[] = {'a', 'b', '\0', 'c', 'd', '\0', 'e', 'f'};

// Results are byte offsets, with -1 for no match. "ef" starts at 6 and needs the bytes 6 and 7, so
// it is found with length 8 but not with length 7. An empty pattern matches at 0.
const BufferCase BUFFER_CASES[] = {
    {"after a nul byte", "cd", 8, 3},
    {"pattern with a nul byte", std::string("\0e", 2), 8, 5},
    {"at the start", "ab", 8, 0},
    {"at the very end", "ef", 8, 6},
    {"beyond the length", "ef", 7, -1},
    {"missing", "zz", 8, -1},
    {"longer than the buffer", "abcdefghij", 8, -1},
    {"empty pattern", "", 8, 0},
};

class BufferSearch : public ::testing::TestWithParam<BufferCase>
{
};

TEST_P(BufferSearch, FindsTheFirstOccurrence)
{
    EXPECT_EQ(FSys::FindStringInBuffer(GetParam().strPattern, SEARCHED, GetParam().iLength),
              GetParam().iExpected);
}

INSTANTIATE_TEST_SUITE_P(Buffers, BufferSearch, ::testing::ValuesIn(BUFFER_CASES), CaseName());

// --- Clock texts ------------------------------------------------------------

struct ClockCase
{
    const char* szName;
    int iSeconds;
    const char* szExpected;
};

// 3725 is 3600 + 2 * 60 + 5. From a hundred hours on, the hours become two asterisks and the text
// keeps its eight characters, while minutes and seconds stay right: the 61 seconds past 1000 hours
// still show as 01:01. Negative times count as zero.
const ClockCase CLOCK_CASES[] = {
    {"hours minutes seconds", 3725, "01:02:05"},
    {"zero", 0, "00:00:00"},
    {"largest shown hours", 99 * 3600 + 59 * 60 + 59, "99:59:59"},
    {"a hundred hours", 100 * 3600, "**:00:00"},
    {"far beyond", 1000 * 3600 + 61, "**:01:01"},
    {"negative", -5, "00:00:00"},
};

class ClockText : public ::testing::TestWithParam<ClockCase>
{
};

TEST_P(ClockText, FormatsHoursMinutesSeconds)
{
    EXPECT_EQ(FSys::GetHHMMSS(GetParam().iSeconds), GetParam().szExpected);
}

INSTANTIATE_TEST_SUITE_P(Durations, ClockText, ::testing::ValuesIn(CLOCK_CASES), CaseName());

TEST(SysDate, MonthDayAndFourDigitYearWithoutPadding)
{
    // The clock is read on both sides of the call, so the test also holds when midnight falls
    // between the readings.
    const SYSTEMTIME before = GetLocalSystemTime();
    const std::string date = FSys::GetDate();
    const SYSTEMTIME after = GetLocalSystemTime();
    const auto text = [](const SYSTEMTIME& t)
    { return std::to_string(t.wMonth) + "/" + std::to_string(t.wDay) + "/" + std::to_string(t.wYear); };
    EXPECT_TRUE(date == text(before) || date == text(after)) << date;
}

// --- Message boxes ----------------------------------------------------------

struct BoxCase
{
    const char* szName;
    std::function<void()> show;
    const char* szCaption;
    const char* szText;
};

const BoxCase BOX_CASES[] = {
    {"string", [] { FSys::OkMsgBoxStr("the text"); }, "Important Norvane String Message", "the text"},
    {"int", [] { FSys::OkMsgBoxInt("Count", -7); }, "Count", "-7"},
    {"double", [] { FSys::OkMsgBoxDbl("Value", 2.5); }, "Value", "2.500000"},
};

class MessageBoxes : public ::testing::TestWithParam<BoxCase>
{
};

TEST_P(MessageBoxes, GoThroughTheHandlerWithAnOkButton)
{
    // The capture must exist before the box is shown, as it collects what the handler receives.
    FBoxCapture boxes;
    GetParam().show();
    // Stops the test here on a wrong count, because the lines below index the first box.
    ASSERT_EQ(boxes.m_boxes.size(), 1u);
    EXPECT_EQ(boxes.m_boxes[0].strCaption, GetParam().szCaption);
    EXPECT_EQ(boxes.m_boxes[0].strText, GetParam().szText);
    // Only the button bits are compared; the other bits of the type are left open.
    EXPECT_EQ(boxes.m_boxes[0].uType & SMessageBox::BUTTONS_MASK, unsigned{SMessageBox::MB_OK});
}

INSTANTIATE_TEST_SUITE_P(Boxes, MessageBoxes, ::testing::ValuesIn(BOX_CASES), CaseName());

// --- Debug buffers, update distance, waiting, tracking ----------------------

TEST_F(SysText, DebugBuffersKeepTheirSlotsApart)
{
    FSys& sys = FSys::Instance();
    // The calls end their text differently: the string overload adds CR LF, AddToDebugLine adds
    // nothing, and the numbers and Trace end with a plain line feed. The double overload rounds to
    // four decimals, Trace writes six.
    sys.AddToDebug(std::string("line"), 0);
    sys.AddToDebugLine("raw", 0);
    sys.AddToDebug(-12, 0);
    sys.AddToDebug(1.23456, 0);
    sys.Trace(0, "x", 0.5);
    sys.AddToDebug(std::string("other"), 9);
    // The counter of a slot is separate from its text: two calls raise it to 2 and leave the text
    // of slot 9 as it was.
    sys.AddToDebugCtr(9);
    sys.AddToDebugCtr(9);
    EXPECT_EQ(sys.GetDebug(0), "line\r\nraw-12\n1.2346\nx 0.500000\n");
    EXPECT_EQ(sys.GetDebug(9), "other\r\n");
    EXPECT_EQ(sys.GetDebugCtr(9), 2);
    EXPECT_EQ(sys.GetDebugCtr(0), 0);

    const std::string path = m_folder.PathOf("debugstring.txt");
    // The file has content beforehand, so equality below shows that writing replaces it. Slot 0 is
    // the one written.
    TestFile::Write(path, "an older and longer text");
    sys.WriteDebugStringToFile(path);
    EXPECT_EQ(TestFile::Read(path), sys.GetDebug(0));

    sys.ClearDebug();
    EXPECT_EQ(sys.GetDebug(0), "");
    EXPECT_EQ(sys.GetDebug(9), "");
    EXPECT_EQ(sys.GetDebugCtr(9), 0);

    // Slots run from 0 to 9: 9 is used above, while 10 and -1 throw, for adding as well as for
    // reading.
    EXPECT_EQ(ThrownMessageId([&] { sys.AddToDebug(1, 10); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(ThrownMessageId([&] { sys.GetDebugCtr(-1); }), FMessageId::UNKNOWN_ERROR);
}

TEST_F(SysText, UpdateDistanceIsStoredAndStartsAtZero)
{
    EXPECT_TRUE(FSys::GetUpdateDistance() == FOffset());
    FSys::SetUpdateDistance(FOffset(0.1, 0.2, 0.3, 0.4));
    EXPECT_TRUE(FSys::GetUpdateDistance() == FOffset(0.1, 0.2, 0.3, 0.4));
    // Destroying the instance drops the stored distance, and the next read gives zero again.
    FSys::Destroy();
    EXPECT_TRUE(FSys::GetUpdateDistance() == FOffset());
}

TEST(SysWait, WaitsAtLeastTheGivenTime)
{
    const uint32_t start = GetTickCount();
    FSys::Wait(0.03);
    // The unsigned difference stays right even if the millisecond counter wraps between the two
    // readings.
    EXPECT_GE(GetTickCount() - start, 30u);
}

TEST(SysTracking, ForwardsToTheCommunicationTracker)
{
    // Channels of their own: the engine's tracker lives as long as the process.
    constexpr int CHANNEL = 90;
    constexpr int NEVER_ADDED = 91;
    FSys::AddChannel(CHANNEL, 3);
    FSys::Track(true, 0xAB, CHANNEL);
    FSys::Track(false, 0x1, CHANNEL);
    FSys::Track(true, 0x2, NEVER_ADDED);
    FSys::DumpTrackingInfo();
    const std::vector<std::string> texts = TrackedTexts(STracker::HistoryText(CHANNEL));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].substr(texts[0].find('\t')), "\tO\tAB");
    EXPECT_EQ(texts[1].substr(texts[1].find('\t')), "\tI\t1");
    // Tracking on a channel that was never added is dropped without an error.
    EXPECT_EQ(STracker::HistoryText(NEVER_ADDED), "");
    STracker::Destroy();
}
} // namespace
