/*
 * Compares an original with its copy through gtest checks and builds objects whose values are easy
 * to tell apart in such a comparison. The comparison of command sets hands each pair of commands
 * to the comparison of single commands, and the one for scans does the same with bit groups. A
 * failed ASSERT leaves just the helper it stands in, so the calling test goes on after it.
 */
#include "MessageTestSupport.h"

#include "CommandTestSupport.h"
#include "tarvex/commands/CmdWait.h"

#include <iterator>

void ExpectSameCommand(const FCommand& original, const FCommand& copy)
{
    EXPECT_NE(&copy, &original) << "the command is shared, not cloned";
    // Through a reference, typeid gives the class of the object itself, so a copy made by a base
    // class shows here even when all the numbers below agree.
    EXPECT_EQ(typeid(copy), typeid(original))
        << "cloned as " << typeid(copy).name() << " instead of " << typeid(original).name();
    EXPECT_EQ(copy.GetID(), original.GetID());
    EXPECT_EQ(copy.GetLineNumber(), original.GetLineNumber());
    EXPECT_EQ(copy.GetUniqueID(), original.GetUniqueID());
}

void ExpectSameCommandSet(const FCommandSet& original, const FCommandSet& copy)
{
    EXPECT_NE(&copy, &original);
    EXPECT_EQ(copy.GetBeginLineNumber(), original.GetBeginLineNumber());
    EXPECT_EQ(copy.GetLastLineNumber(), original.GetLastLineNumber());
    EXPECT_EQ(copy.GetProgramFile(), original.GetProgramFile());
    EXPECT_EQ(copy.Preview(), original.Preview());
    // The loop stops at the original's end alone, so unequal counts must end the helper here; with
    // a shorter copy, c would run past its end.
    ASSERT_EQ(copy.GetCount(), original.GetCount());
    for (auto o = original.begin(), c = copy.begin(); o != original.end(); ++o, ++c)
    {
        ExpectSameCommand(**o, **c);
        // A command that still pointed at the original's set would outlive it.
        EXPECT_EQ((*c)->GetCommandSet(), &copy);
    }
}

void ExpectSamePositionList(const FPositionList& original, const FPositionList& copy)
{
    ASSERT_EQ(copy.size(), original.size());
    for (auto o = original.begin(), c = copy.begin(); o != original.end(); ++o, ++c)
    {
        const auto index = std::distance(original.begin(), o);
        // The elements are pointers: this line compares addresses, the next one the positions
        // behind them.
        EXPECT_NE(*c, *o) << "position " << index << " is shared, not copied";
        EXPECT_EQ(**c, **o) << "position " << index;
    }
}

void ExpectSameBitGroup(const FBitGroup& original, const FBitGroup& copy)
{
    ASSERT_EQ(copy.GetSize(), original.GetSize());
    for (int line = 0; line < original.GetSize(); ++line)
        EXPECT_EQ(copy.Get(line), original.Get(line)) << "line " << line;
}

void ExpectSameRunningTime(const FRunningTime& original, const FRunningTime& copy)
{
    EXPECT_EQ(copy.GetFeedrateTime(), original.GetFeedrateTime());
    EXPECT_EQ(copy.GetFeedrateTimeMin(), original.GetFeedrateTimeMin());
    EXPECT_EQ(copy.GetNonFeedrateTime(), original.GetNonFeedrateTime());
}

FCommand* NewPauseCommand(int line)
{
    auto* pause = new FCmdPause("Check the clamp");
    pause->SetLineNumber(line);
    pause->SetUniqueID(5000 + static_cast<unsigned long>(line));
    return pause;
}

FCommand* NewDwellCommand(int line)
{
    auto* dwell = new FCmdDwell(1.5);
    dwell->SetLineNumber(line);
    dwell->SetUniqueID(6000 + static_cast<unsigned long>(line));
    return dwell;
}

FBitGroup LinesOn(int count, std::initializer_list<int> on)
{
    // Lines count from 0, so LinesOn(6, {0, 4}) switches on the first and the fifth of six.
    FBitGroup group(count);
    for (int line : on)
        group.Set(line, true);
    return group;
}

std::unique_ptr<FMsgUpdateScanComplete> MakeScanComplete()
{
    auto scan = std::make_unique<FMsgUpdateScanComplete>(FPosition(1, 2, -3, 45), 18.5, 3, 4,
                                                         FSysEnum::OffsetSubtract, LinesOn(6, {0, 4}), 1800);
    // The line number and the whole-file flag are not among the constructor arguments above, so
    // they are set one by one.
    scan->SetLineNumber(77);
    scan->ScannedWholeFile(true);
    return scan;
}

void ExpectSameScanComplete(const FMsgUpdateScanComplete& original, const FMsgUpdateScanComplete& copy)
{
    EXPECT_EQ(copy.GetUpdateID(), original.GetUpdateID());
    EXPECT_EQ(copy.Successful(), original.Successful());
    ExpectSamePosition(original.GetScanEndPosition(), copy.GetScanEndPosition());
    EXPECT_EQ(copy.GetScanEndFeedrate(), original.GetScanEndFeedrate());
    EXPECT_EQ(copy.GetToolNumber(), original.GetToolNumber());
    EXPECT_EQ(copy.GetOffsetToolNumber(), original.GetOffsetToolNumber());
    EXPECT_EQ(copy.GetToolOffsetMode(), original.GetToolOffsetMode());
    ExpectSameBitGroup(original.GetScanEndOutputLines(), copy.GetScanEndOutputLines());
    EXPECT_EQ(copy.GetScanEndSpindleSpeed(), original.GetScanEndSpindleSpeed());
    EXPECT_EQ(copy.GetLineNumber(), original.GetLineNumber());
    EXPECT_EQ(copy.ScannedWholeFile(), original.ScannedWholeFile());
}
