#include "tarvex/messages/MessageIds.h"
#include "tarvex/commands/Command.h"
#include "tarvex/messages/MessageTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct NameCase
{
    const char* szName;
    unsigned int uID;
    const char* szExpected; // null: the number has no name
};

const NameCase MESSAGE_NAME_CASES[] = {
    {"FirstRequest", 1, "INTERPRET_LINE"},
    {"QueueFull", 201, "QUEUE_FULL"},
    {"UpdateOfTheProgramLoad", 706, "UPDATE_PROGRAM_LOADED"},
    {"PreviewListWithoutText", 12345, "PREVIEW_MESSAGE_LIST"},
    {"NoFeedrate", 1403, "ERR_NO_FEEDRATE"},
    {"FileLockedOfTheFoundation", 5302, "ERR_FILE_LOCKED"},
    {"UnknownError", 9998, "UNKNOWN_ERROR"},
    {"Zero", 0, nullptr},
    {"GapBetweenRequestsAndCommands", 47, nullptr},
    {"CommandRangeIsNotAMessage", 109, nullptr},
    {"Largest", 4294967295u, nullptr},
};

const NameCase COMMAND_NAME_CASES[] = {
    {"First", 100, "ID_COMMAND"},   {"Line", 109, "ID_LINE"},        {"Last", 150, "ID_SCALE"},
    {"BelowTheRange", 99, nullptr}, {"AboveTheRange", 151, nullptr}, {"AMessageIsNotACommand", 201, nullptr},
};

std::string NameCaseName(const ::testing::TestParamInfo<NameCase>& info)
{
    return info.param.szName;
}

std::string Printable(const char* name)
{
    return name ? name : "(null)";
}
} // namespace

class MessageIdName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(MessageIdName, IsTheConstantsNameOrNull)
{
    EXPECT_EQ(Printable(FMessageId::Name(GetParam().uID)), Printable(GetParam().szExpected));
}

INSTANTIATE_TEST_SUITE_P(Ids, MessageIdName, ::testing::ValuesIn(MESSAGE_NAME_CASES), NameCaseName);

class CommandIdName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(CommandIdName, IsTheEnumeratorsNameOrNull)
{
    EXPECT_EQ(Printable(FCommand::IdName(GetParam().uID)), Printable(GetParam().szExpected));
}

INSTANTIATE_TEST_SUITE_P(Ids, CommandIdName, ::testing::ValuesIn(COMMAND_NAME_CASES), NameCaseName);

// Every identifier with a text has exactly one name: a command name for the
// command range, a message name for every other number.
TEST(MessageIdNames, CoverEveryIdentifierOfTheTextTable)
{
    const auto texts = GetMessageTexts();
    ASSERT_GT(texts.size(), 200u);
    for (const FMessageText& row : texts)
    {
        const char* message = FMessageId::Name(row.uID);
        const char* command = FCommand::IdName(row.uID);
        EXPECT_TRUE((message != nullptr) != (command != nullptr)) << row.uID << " " << row.szText;
    }
}
