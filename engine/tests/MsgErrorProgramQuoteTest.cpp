/*
 * Checks how program text is shortened for an error message, on texts below, at and above the
 * length limit.
 */
#include "tarvex/messages/MsgErrorProgram.h"

#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct QuoteCase
{
    const char* szName;
    std::string strText;
    std::string strQuoted;
};

// Must stand above the table: both are filled at run time, in the order of their definitions.
const std::string FORTY(FMsgErrorProgram::QUOTE_LENGTH_MAX, 'x');

const QuoteCase QUOTE_CASES[] = {
    {"empty text", "", ""},
    {"short word stays whole", "G61", "G61"},
    {"text at the limit stays whole", FORTY, FORTY},
    {"one byte more is cut", FORTY + "y", FORTY + "..."},
    {"a huge word keeps only its start", FORTY + std::string(1 << 20, 'y'), FORTY + "..."},
    // "\xC3\xA9" is one character whose second byte would be the 41st.
    {"a UTF-8 character is not split", std::string(39, 'x') + "\xC3\xA9" + "zz",
     std::string(39, 'x') + "..."},
};

class ProgramErrorQuote : public ::testing::TestWithParam<QuoteCase>
{
};

// The limit counts the bytes kept before the dots, so a cut text can be three bytes longer than
// the limit.
TEST_P(ProgramErrorQuote, CutsLongProgramText)
{
    EXPECT_EQ(FMsgErrorProgram::Quote(GetParam().strText), GetParam().strQuoted);
}

INSTANTIATE_TEST_SUITE_P(Texts, ProgramErrorQuote, ::testing::ValuesIn(QUOTE_CASES), CaseName());

} // namespace
