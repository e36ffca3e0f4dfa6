/*
 * Checks the lookup from a message identifier to its text, the table that lists the texts, and the
 * message that puts a file name into one of them. Two tables of expected texts run through one
 * exact comparison. The list of identifiers without text is used from both sides: the lookup must
 * give an empty string for them, and the table must have no row for them.
 */
#include "tarvex/messages/MessageTexts.h"
#include "tarvex/messages/MsgErrorFileMissing.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

namespace
{

// Paragraphs are separated by one empty line; the lines of one paragraph by a
// single line feed; nothing follows the last line.
std::string Paragraphs(std::initializer_list<const char*> paragraphs)
{
    // The separator goes in front of a paragraph once there is text before it: {"a", "b"} gives
    // "a\n\nb", with nothing at the end. An empty first paragraph would bring no separator,
    // because the test looks at the text so far.
    std::string text;
    for (const char* paragraph : paragraphs)
    {
        if (!text.empty())
        {
            text += "\n\n";
        }
        text += paragraph;
    }
    return text;
}

struct TextCase
{
    const char* szName;
    unsigned int uID;
    // Holds its own string because Paragraphs returns a temporary; a plain pointer into that would
    // dangle once the table is built.
    std::string strText;
};

// The closing paragraph of three rows below. It is a constant pointer to a literal, so it is set
// before the table, which is filled at run time, reads it.
const char* const RESET_ADVICE =
    "Please reset the Signal Generator by turning it off, then back on.  Also check the "
    "cable connection between your computer and the Signal Generator.  Then choose "
    "Online from the Controller menu.";

// Names in square brackets, such as [programname], are expected as they stand: the lookup does not
// fill them in. Neighbouring literals join without a break, so a new line in the text comes from
// "\n" or from Paragraphs, not from the way a row is wrapped.
const TextCase MULTI_PARAGRAPH_CASES[] = {
    {"CannotConnect", 1900,
     Paragraphs(
         {"[programname] cannot connect to the Signal Generator.  The program will be set to Offline mode.",
          "Before you try connecting again please do the following:",
          "  - Make sure the Signal Generator has power.\n"
          "  - Check the cable connection between your computer and the Signal Generator.\n"
          "  - Reset the Signal Generator by turning it off, then back on.\n"
          "  - Check your Signal Generator Model setting on the Controller panel of the Configuration "
          "dialog box.  This setting must match your Signal Generator model (Pulsar or Quasar).",
          "Choose Online from the Controller menu to try going online again."})},
    {"ConnectionLost", 1901,
     Paragraphs(
         {"[programname] lost it's connection to the Signal Generator.  The program will be set to Offline "
          "mode.",
          RESET_ADVICE})},
    {"TimedOut", 2001,
     Paragraphs({"[programname] timed out waiting for a response from the Signal Generator.  The program "
                 "will be set "
                 "to Offline mode.",
                 RESET_ADVICE})},
    {"BadData", 2003,
     Paragraphs(
         {"[programname] received bad data from the Signal Generator.  The program will be set to Offline "
          "mode.",
          RESET_ADVICE})},
    {"HomingDistanceExceeded", 2005,
     Paragraphs(
         {"[programname] stopped homing because the maximum homing distance has been exceeded.",
          "Please verify that home switches are mounted in the proper locations and are wired correctly.  "
          "Also verify that the Axis Lengths are correct in the [cfgmechanics]."})},
    {"SensingLimitReached", 2013,
     Paragraphs(
         {"[programname] stopped tool length sensing because the Z axis sensing limit has been reached.",
          "Please verify your settings in the [cfgsensetool]."})},
};

// One text from every range of identifiers, the ends of the ranges, and the
// texts whose typing is easy to "correct" by mistake: misspellings, double
// blanks, quotes and format markers are part of them.
const TextCase SAMPLE_CASES[] = {
    {"FirstRequest", 1, "Interpret line"},
    {"LastRequest", 46, "Set usb data rate"},
    {"CommandBase", 100, "Command"},
    {"LastCommand", 150, "Scale all motion"},
    {"QueueFull", 201, "The command queue is full"},
    {"ControllerOffline", 305, "Conroller is offline"},
    {"FeedrateOverrideComplete", 404, "Feedrate override complete"},
    {"ProgramPause", 501, "Program pause"},
    {"ChangeTool", 600, "Please change to tool %s."},
    {"LimitOfTravel", 602, "The machine is at its limit of travel in that direction."},
    {"UpdateFamily", 700, "Update message"},
    {"ProgramLoaded", 706, "The program is loaded"},
    {"ControllerStatus", 738, "Contoller status update"},
    {"Results", 800, "Results"},
    {"ToolChangedPreview", 907, "The tool has changed"},
    {"ErrorFamily", 1000, "An error occurred"},
    {"InvalidArcCentre", 1004,
     "The vector to the center defines an invalid arc.  The arc cannot be drawn from the beginning point to "
     "the "
     "ending point with the center as specified."},
    {"IncompatibleScaling", 1017, "Scaling and incremental positioning mode cannot be used at the same time"},
    {"SparseCompare", 1051,
     "An attempt was made to compare two sparse positions.  An axis specified in one was unspecified in the "
     "other."},
    {"SubroutinesNeedPreview", 1100,
     "Subroutines are not allowed when the system isn't previewing G-Code files.  To turn on G-Code file "
     "previewing, go to the [cfgperformance] and check \"Preview and Check G-Code Files\"."},
    {"IncludedFileFormat", 1102,
     "The included file line doesn't have the proper format.  The line must begin with '#', followed by the "
     "file "
     "path and name.  No additional characters or commands are allowed.  Line numbers (eg. \"N010\") are not "
     "allowed."},
    {"MacroErrors", 1201, "Multiple errors were found in the automatic M-Code macro."},
    {"FourAxisMotion", 1408, "Simultaneous motion on 4 axes is not allowed"},
    {"CompensationUnresolved", 1501,
     "Cutter compensation is being applied and the system is unable to resolve to compensated path."},
    {"FileMissing", 1600, "The following required file was not found: %s"},
    {"ControlLine", 1701, "The input line specified is not a 'control' type line"},
    {"PeckDepth", 1850, "The peck depth specified for the canned cycle cannot be zero."},
    {"LimitSwitch", 2000, "[Limit switch error]"},
    {"ThreadRpm", 2007, "[Spindle RPM invalid for current threading operation]"},
    {"InterlockBlocksDevice", 2021,
     "The device cannot be turned on because a Safety or Feed Hold switch is tripped."},
    {"ParseError", 3000, "Program parse error"},
    {"HostMessages", 8000, "Messages that are posted by the GUI for the GUI"},
    {"FatalError", 9998,
     "An unknown error occurred.  A log file has been saved on your hard disk.  Please contact technical "
     "support "
     "for assistance.  If the program is unresponsive, press Ctrl-Alt-Del to access the task manager."},
    {"NoError", 9999, "No error occurred"},
};

// Holds no state; it ties both tables to the one test below.
class MessageText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(MessageText, IsExactlyTheEngineText)
{
    // The whole text has to agree, so the %s of identifiers 600 and 1600 must come back unfilled;
    // putting a value in its place is left to the user of the text.
    EXPECT_EQ(std::string(GetMessageText(GetParam().uID)), GetParam().strText);
}

// The first argument becomes the front part of the test names, which keeps the two runs of the
// same test apart.
INSTANTIATE_TEST_SUITE_P(MultiParagraph, MessageText, ::testing::ValuesIn(MULTI_PARAGRAPH_CASES), CaseName());
INSTANTIATE_TEST_SUITE_P(OneOfEveryRange, MessageText, ::testing::ValuesIn(SAMPLE_CASES), CaseName());

// Gaps inside and between the ranges, the identifiers that are used without
// text (a list of previews, the foundation's errors) and the extremes.
const unsigned int IDS_WITHOUT_TEXT[] = {0,    47,   99,   151,  204,  306,  405,   502,   603,        703,
                                         704,  739,  801,  908,  1018, 1050, 1603,  2006,  2008,       2022,
                                         5001, 5101, 5102, 5300, 5302, 9997, 10000, 12345, 4294967295u};

TEST(GetMessageText, GivesTheEmptyStringForANumberWithoutText)
{
    // The identifiers sit close to the used ones: 47 follows the last request at 46, 99 comes just
    // before the command text at 100, and 151 follows the last command at 150. A range that is one
    // too long at such an end shows here.
    for (const unsigned int id : IDS_WITHOUT_TEXT)
    {
        const char* text = GetMessageText(id);
        // A null pointer ends the test at once, while a wrong text is recorded and the loop goes
        // on to the next identifier.
        ASSERT_NE(text, nullptr) << "identifier " << id;
        EXPECT_STREQ(text, "") << "identifier " << id;
    }
}

// A host that loads the whole table must find every text the lookup gives,
// each once, in order.
TEST(GetMessageTexts, ListsEveryTextOnceInIncreasingOrder)
{
    const auto texts = GetMessageTexts();
    // Without this an empty table would pass, since the loops below would have nothing to check.
    ASSERT_FALSE(texts.empty());
    // Starting from 0 with a strict comparison does two things: the first row cannot have
    // identifier 0, and a repeated identifier fails just like one out of order.
    unsigned int previous = 0;
    for (const FMessageText& row : texts)
    {
        EXPECT_GT(row.uID, previous) << "identifier " << row.uID << " is out of order";
        previous = row.uID;
        ASSERT_NE(row.szText, nullptr) << "identifier " << row.uID;
        EXPECT_STRNE(row.szText, "") << "identifier " << row.uID;
        // Both sides are character pointers, so this compares addresses: the lookup must return
        // the very string of the table row, and an equal text stored elsewhere would fail.
        EXPECT_EQ(GetMessageText(row.uID), row.szText) << "identifier " << row.uID;
    }
    // The other direction of the check above: a row for one of these identifiers would make the
    // table offer a text where the lookup must give none.
    for (const unsigned int id : IDS_WITHOUT_TEXT)
    {
        for (const FMessageText& row : texts)
        {
            EXPECT_NE(row.uID, id);
        }
    }
}

// A file name and the complete message expected for it, including the fixed words in front of the
// name.
struct FileNameCase
{
    const char* szName;
    const char* szFileName;
    const char* szExpected;
};

// Two names hold format markers themselves. They must come out unchanged, which fails if the
// finished message, or the name, is ever used as a format: "report%s.nc" keeps its own %s. An
// empty name leaves the text ending in a colon and a blank.
const FileNameCase FILE_NAME_CASES[] = {
    {"PlainPath", "/home/cnc/Tarvex/setup.cfg",
     "The following required file was not found: /home/cnc/Tarvex/setup.cfg"},
    {"WindowsPathWithBlanks", "C:\\Tarvex Data\\tools.cfg",
     "The following required file was not found: C:\\Tarvex Data\\tools.cfg"},
    {"NameHoldingAStringFormat", "report%s.nc", "The following required file was not found: report%s.nc"},
    {"NameHoldingNumberFormats", "%d%n%x.nc", "The following required file was not found: %d%n%x.nc"},
    {"EmptyName", "", "The following required file was not found: "},
};

class FileMissingMessage : public ::testing::TestWithParam<FileNameCase>
{
};

// Runs the name through the constructor; the test after the table covers the setter.
TEST_P(FileMissingMessage, PutsTheNameInPlaceOfTheMarker)
{
    const FMsgErrorFileMissing error(GetParam().szFileName);
    EXPECT_EQ(error.GetErrorMessage(), GetParam().szExpected);
}

INSTANTIATE_TEST_SUITE_P(FileNames, FileMissingMessage, ::testing::ValuesIn(FILE_NAME_CASES), CaseName());

TEST(FMsgErrorFileMissing, MessageFollowsANameSetLater)
{
    FMsgErrorFileMissing error("first.cfg");
    // The message has to be made from the present name; one built in the constructor and kept
    // would still say "first.cfg".
    error.SetFileName("second.cfg");
    EXPECT_EQ(error.GetFileName(), "second.cfg");
    EXPECT_EQ(error.GetErrorMessage(), "The following required file was not found: second.cfg");
}

} // namespace
