#include "CommandTestSupport.h"
#include "tarvex/Engine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/ThrownMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
const FProgramFile* SomeProgramFile()
{
    alignas(std::max_align_t) static const unsigned char s_storage[16] = {};
    return reinterpret_cast<const FProgramFile*>(s_storage);
}

std::vector<FCommand*> Commands(const FCommandSet& set)
{
    return std::vector<FCommand*>(set.begin(), set.end());
}

// Three commands of different classes, each marked by its line number.
class ThreeCommandSet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_set.AddTail(WithLine(new FCmdDwell(1.0), 1));
        m_set.AddTail(WithLine(new FCmdLine(), 2));
        m_set.AddTail(WithLine(new FCmdToolChange(5), 3));
    }

    static FCommand* WithLine(FCommand* command, int line)
    {
        command->SetLineNumber(line);
        return command;
    }

    static std::vector<int> Lines(const FCommandSet& set)
    {
        std::vector<int> lines;
        for (const FCommand* command : set)
            lines.push_back(command->GetLineNumber());
        return lines;
    }

    FCommandSet m_set;
};

TEST_F(ThreeCommandSet, CopyClonesEveryCommandInOrder)
{
    std::unique_ptr<FCommandSet> copy = std::make_unique<FCommandSet>(m_set);
    ASSERT_EQ(copy->GetCount(), 3);
    const std::vector<FCommand*> originals = Commands(m_set);
    const std::vector<FCommand*> copies = Commands(*copy);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NE(copies[i], originals[i]) << "command " << i << " is shared";
        EXPECT_EQ(typeid(*copies[i]), typeid(*originals[i]));
        EXPECT_EQ(copies[i]->GetCommandSet(), copy.get()) << "a copy points at the set it was copied from";
    }
    EXPECT_EQ(Lines(*copy), (std::vector<int>{1, 2, 3}));

    copy.reset();
    EXPECT_EQ(Lines(m_set), (std::vector<int>{1, 2, 3})) << "deleting the copy touched the original";
    for (const FCommand* command : m_set)
        EXPECT_EQ(command->GetCommandSet(), &m_set);
}

TEST_F(ThreeCommandSet, AssignmentReplacesTheCommandsWithClones)
{
    FCommandSet target;
    target.AddTail(new FCmdPause("old"));
    target.SetCannedCycle(true);
    target = m_set;
    EXPECT_EQ(Lines(target), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(target.IsCannedCycle());
    for (const FCommand* command : target)
        EXPECT_EQ(command->GetCommandSet(), &target);

    FCommandSet& self = m_set;
    m_set = self;
    EXPECT_EQ(Lines(m_set), (std::vector<int>{1, 2, 3}));
}

TEST_F(ThreeCommandSet, RemovingHandsTheCommandBack)
{
    std::unique_ptr<FCommand> head(m_set.RemoveHead());
    std::unique_ptr<FCommand> tail(m_set.RemoveTail());
    EXPECT_EQ(head->GetLineNumber(), 1);
    EXPECT_EQ(tail->GetLineNumber(), 3);
    EXPECT_EQ(head->GetCommandSet(), nullptr);
    EXPECT_EQ(m_set.GetCount(), 1);
    EXPECT_EQ(m_set.GetHead(), m_set.GetTail());

    FCommandSet other;
    other.AddHead(head.release());
    EXPECT_EQ(other.GetHead()->GetCommandSet(), &other);
}

TEST_F(ThreeCommandSet, MovingTheTailHandsItToTheOtherSet)
{
    FCommandSet target;
    target.AddTail(WithLine(new FCmdDwell(2.0), 7));
    FCommand* tail = m_set.GetTail();
    m_set.MoveTailTo(target);
    EXPECT_EQ(Lines(m_set), (std::vector<int>{1, 2}));
    EXPECT_EQ(Lines(target), (std::vector<int>{7, 3}));
    EXPECT_EQ(target.GetTail(), tail);
    EXPECT_EQ(tail->GetCommandSet(), &target);
    FCommandSet empty;
    EXPECT_EQ(ThrownMessageId([&] { empty.MoveTailTo(target); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(target.GetCount(), 2);
}

TEST_F(ThreeCommandSet, PositionsWalkBothWaysAndInsertInPlace)
{
    FCommandSet::Position position = m_set.GetHeadPosition();
    EXPECT_EQ(m_set.GetNext(position)->GetLineNumber(), 1);
    const FCommandSet::Position second = position;
    m_set.InsertAfter(second, WithLine(new FCmdSleep(5), 20));
    m_set.InsertBefore(second, WithLine(new FCmdSleep(5), 10));
    EXPECT_EQ(Lines(m_set), (std::vector<int>{1, 10, 2, 20, 3}));

    std::unique_ptr<FCommand> removed(m_set.RemoveAt(second));
    EXPECT_EQ(removed->GetLineNumber(), 2);

    std::vector<int> backwards;
    for (FCommandSet::Position at = m_set.GetTailPosition(); at != m_set.EndPosition();)
        backwards.push_back(m_set.GetPrev(at)->GetLineNumber());
    EXPECT_EQ(backwards, (std::vector<int>{3, 20, 10, 1}));

    FCommandSet::Position end = m_set.EndPosition();
    EXPECT_EQ(ThrownMessageId([&] { return m_set.GetNext(end); }), FMessageId::UNKNOWN_ERROR);
}

TEST_F(ThreeCommandSet, DeleteAllEmptiesTheSet)
{
    m_set.DeleteAll();
    EXPECT_TRUE(m_set.IsEmpty());
    EXPECT_EQ(m_set.GetTailPosition(), m_set.EndPosition());
    EXPECT_EQ(ThrownMessageId([&] { return m_set.GetHead(); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(ThrownMessageId([&] { return m_set.RemoveTail(); }), FMessageId::UNKNOWN_ERROR);
}

TEST(CommandSetFields, StartValuesAndCopies)
{
    FCommandSet set;
    EXPECT_FALSE(set.IsCannedCycle());
    EXPECT_EQ(set.GetExecuteCount(), 1);
    EXPECT_EQ(set.GetProgramFile(), nullptr);
    EXPECT_EQ(set.GetBeginLineNumber(), 0);
    EXPECT_EQ(set.GetLastLineNumber(), 0);
    EXPECT_TRUE(set.IsScan());
    EXPECT_TRUE(set.Preview());
    EXPECT_FALSE(set.ExecuteNow());

    set.SetCannedCycle(true);
    set.SetExecuteCount(3);
    set.SetProgramFile(SomeProgramFile());
    set.SetBeginLineNumber(12);
    set.SetLastLineNumber(19);
    set.SetAsScan(false);
    set.SetPreview(false);
    set.ExecuteNow(true);
    const FCommandSet copy(set);
    EXPECT_TRUE(copy.IsCannedCycle());
    EXPECT_EQ(copy.GetExecuteCount(), 3);
    EXPECT_EQ(copy.GetProgramFile(), SomeProgramFile());
    EXPECT_EQ(copy.GetBeginLineNumber(), 12);
    EXPECT_EQ(copy.GetLastLineNumber(), 19);
    EXPECT_FALSE(copy.IsScan());
    EXPECT_FALSE(copy.Preview());
    EXPECT_TRUE(copy.ExecuteNow());
}

struct BeginLineCase
{
    const char* szName;
    int iLastBefore;
    int iLastAfter;
};

const BeginLineCase BEGIN_LINE_CASES[] = {
    {"an unset last line follows the begin", -1, 12},
    {"a last line of 0 stays", 0, 0},
    {"a later last line stays", 30, 30},
};

class CommandSetBeginLine : public ::testing::TestWithParam<BeginLineCase>
{
};

TEST_P(CommandSetBeginLine, SetsTheLastLineOnlyWhenUnset)
{
    FCommandSet set;
    set.SetLastLineNumber(GetParam().iLastBefore);
    set.SetBeginLineNumber(12);
    EXPECT_EQ(set.GetBeginLineNumber(), 12);
    EXPECT_EQ(set.GetLastLineNumber(), GetParam().iLastAfter);
}

INSTANTIATE_TEST_SUITE_P(LastLines, CommandSetBeginLine, ::testing::ValuesIn(BEGIN_LINE_CASES), CaseName());

TEST(CommandSetOwnership, ANullCommandIsRefused)
{
    FCommandSet set;
    EXPECT_EQ(ThrownMessageId([&] { set.AddTail(nullptr); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_TRUE(set.IsEmpty());
}

// A command that owns sub-objects is copied deeply inside a copied set too.
TEST(CommandSetOwnership, OwnedSubObjectsAreClonedWithTheSet)
{
    FCommandSet set;
    set.AddTail(new FCmdPlaceHolder(FCmdDwell(2.0)));
    const FCommandSet copy(set);
    const auto* original = dynamic_cast<const FCmdPlaceHolder*>(set.GetHead());
    const auto* cloned = dynamic_cast<const FCmdPlaceHolder*>(copy.GetHead());
    ASSERT_NE(cloned, nullptr);
    EXPECT_NE(cloned->GetCommand(), original->GetCommand());
}
} // namespace
