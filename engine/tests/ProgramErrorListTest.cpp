/*
 * Checks that a list of program errors owns separate clones of what is added, and that copying,
 * assigning and throwing the list carry over both the errors and the last line number. Most tests
 * read the line numbers back in order and compare them with the expected ones.
 */
#include "tarvex/program/ProgramErrorList.h"
#include "tarvex/messages/MessageIds.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// A derived error, to see that the list clones the whole object.
class FMsgErrorProgramMarked : public FMsgErrorProgram
{
public:
    using FMsgErrorProgram::FMsgErrorProgram;
    // Without this override a clone made through the base class would be a plain FMsgErrorProgram,
    // and the dynamic_cast in the first test would give null.
    FMsgErrorProgramMarked* Clone() const override { return new FMsgErrorProgramMarked(*this); }
};

std::vector<unsigned int> LinesOf(const FProgramErrorList& list)
{
    std::vector<unsigned int> lines;
    for (const auto& error : list.GetErrors())
        lines.push_back(error->GetLineNumber());
    return lines;
}

TEST(FMsgErrorProgramList, AddKeepsClonesInOrder)
{
    FMsgErrorProgramList list;
    FMsgErrorProgram first(1017, FMsgErrorProgram::Error, 3);
    list.Add(first);
    list.Add(FMsgErrorProgramMarked(FMessageId::ERR_ZERO_PECK, FMsgErrorProgram::Fatal, 9));
    first.SetLineNumber(100);

    EXPECT_EQ(LinesOf(list), (std::vector<unsigned int>{3, 9}));
    EXPECT_NE(list.GetErrors().front().get(), &first);
    EXPECT_NE(dynamic_cast<const FMsgErrorProgramMarked*>(list.GetErrors().back().get()), nullptr);
    EXPECT_EQ(list.GetErrors().back()->GetProgramErrorID(), FMessageId::ERR_ZERO_PECK);
}

TEST(FMsgErrorProgramList, CopiesAreDeepAndKeepTheLastLine)
{
    FMsgErrorProgramList list;
    list.Add(FMsgErrorProgram(FMessageId::ERR_SCALE_AND_RELATIVE, FMsgErrorProgram::Error, 3));
    list.SetLastLineNumber(42);

    FMsgErrorProgramList copy(list);
    EXPECT_EQ(copy.GetLastLineNumber(), 42);
    ASSERT_EQ(copy.GetCount(), 1u);
    EXPECT_NE(copy.GetErrors().front().get(), list.GetErrors().front().get());

    FMsgErrorProgramList assigned;
    assigned.Add(FMsgErrorProgram(FMessageId::ERR_AXIS_NOT_IN_PLANE, FMsgErrorProgram::Warning, 1));
    assigned.Add(FMsgErrorProgram(FMessageId::ERR_NO_CENTER_VECTOR, FMsgErrorProgram::Warning, 2));
    assigned = list;
    EXPECT_EQ(LinesOf(assigned), (std::vector<unsigned int>{3}));
    EXPECT_EQ(assigned.GetLastLineNumber(), 42);

    // Emptying the source must leave the copy its error.
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(copy.GetCount(), 1u);
}

TEST(FMsgErrorProgramList, ThrownAndCaughtWithItsErrors)
{
    try
    {
        FMsgErrorProgramList list;
        list.Add(FMsgErrorProgram(FMessageId::ERR_SCALE_AND_RELATIVE, FMsgErrorProgram::Error, 3));
        list.SetLastLineNumber(7);
        // The local list is destroyed while the stack unwinds, so the handler sees the errors only
        // if the exception object holds its own.
        throw list;
    }
    catch (const FMsgErrorProgramList& caught)
    {
        EXPECT_EQ(LinesOf(caught), (std::vector<unsigned int>{3}));
        EXPECT_EQ(caught.GetLastLineNumber(), 7);
    }
}

TEST(FProgramErrorList, SelfAssignmentKeepsTheErrors)
{
    FProgramErrorList list;
    list.Add(FMsgErrorProgram(FMessageId::ERR_SCALE_AND_RELATIVE, FMsgErrorProgram::Error, 3));
    // Makes source and target the same object; an assignment that cleared its errors before
    // reading the source would end up empty.
    FProgramErrorList& same = list;
    list = same;
    EXPECT_EQ(LinesOf(list), (std::vector<unsigned int>{3}));
}

} // namespace
