#include "tarvex/common/BlockPool.h"

#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <list>
#include <set>
#include <thread>
#include <vector>

namespace
{
struct SizeCase
{
    const char* szName;
    std::size_t uBytes;
};

const SizeCase SIZE_CASES[] = {
    {"empty request", 0},
    {"one byte", 1},
    {"exactly one grain", FBlockPool::GRAIN},
    {"one byte past a grain", FBlockPool::GRAIN + 1},
    {"a command's size", 232},
    {"the largest pooled size", FBlockPool::LARGEST},
    {"one byte too large to pool", FBlockPool::LARGEST + 1},
    {"a large block", 4096},
};

class BlockPoolSizeTest : public ::testing::TestWithParam<SizeCase>
{
};

// Live blocks never overlap: each keeps the bytes written into it while the
// others are written.
TEST_P(BlockPoolSizeTest, LiveBlocksAreAlignedAndKeepTheirBytes)
{
    const std::size_t bytes = GetParam().uBytes;
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 300; ++i)
    {
        auto* block = static_cast<unsigned char*>(FBlockPool::Allocate(bytes));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % FBlockPool::GRAIN, 0u);
        std::memset(block, i & 0xFF, bytes);
        blocks.push_back(block);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (std::size_t at = 0; at < bytes; ++at)
            ASSERT_EQ(blocks[i][at], i & 0xFF) << "block " << i << " byte " << at;
    for (unsigned char* block : blocks)
        FBlockPool::Free(block, bytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockPoolSizeTest, ::testing::ValuesIn(SIZE_CASES), CaseName());

TEST(BlockPoolTest, AFreedBlockIsTheNextOneOfItsClass)
{
    void* first = FBlockPool::Allocate(40);
    FBlockPool::Free(first, 40);
    // 33 to 48 bytes share one class.
    void* again = FBlockPool::Allocate(48);
    EXPECT_EQ(again, first);
    FBlockPool::Free(again, 48);
}

TEST(BlockPoolTest, NullIsIgnored)
{
    FBlockPool::Free(nullptr, 64);
    FBlockPool::Free(nullptr, FBlockPool::LARGEST + 1);
    void* block = FBlockPool::Allocate(64);
    EXPECT_NE(block, nullptr);
    FBlockPool::Free(block, 64);
}

// A class no other test uses, so the shared list holds only what this test
// put there.
constexpr std::size_t ENDING_THREAD_BYTES = FBlockPool::LARGEST - FBlockPool::GRAIN;

TEST(BlockPoolTest, AThreadThatEndsHandsItsBlocksToTheOthers)
{
    std::set<void*> freedThere;
    std::thread(
        [&]
        {
            std::vector<void*> blocks;
            for (int i = 0; i < 10; ++i)
                blocks.push_back(FBlockPool::Allocate(ENDING_THREAD_BYTES));
            for (void* block : blocks)
            {
                freedThere.insert(block);
                FBlockPool::Free(block, ENDING_THREAD_BYTES);
            }
        })
        .join();
    // The blocks the thread carved but never handed out are given back too,
    // so only count those it freed.
    std::set<void*> takenHere;
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < 64; ++i)
    {
        blocks.push_back(FBlockPool::Allocate(ENDING_THREAD_BYTES));
        takenHere.insert(blocks.back());
    }
    for (void* block : freedThere)
        EXPECT_TRUE(takenHere.count(block) == 1) << "a block of the ended thread was lost";
    for (void* block : blocks)
        FBlockPool::Free(block, ENDING_THREAD_BYTES);
}

// The generator's shape: one thread makes blocks, another frees them, in
// batches larger than a thread keeps, so blocks go round through the shared
// list. No block may be handed out twice while it is alive, and none may
// lose what was written into it.
TEST(BlockPoolTest, BlocksMadeOnOneThreadAndFreedOnAnotherGoRound)
{
    constexpr std::size_t BYTES = 72;
    constexpr int ROUNDS = 40;
    constexpr int BATCH = 1000;
    std::vector<std::vector<std::uint64_t*>> batches(ROUNDS);
    std::set<std::uint64_t*> everLive;
    for (int round = 0; round < ROUNDS; ++round)
    {
        std::thread(
            [&, round]
            {
                for (int i = 0; i < BATCH; ++i)
                {
                    auto* block = static_cast<std::uint64_t*>(FBlockPool::Allocate(BYTES));
                    std::fill(block, block + BYTES / sizeof(std::uint64_t), round * BATCH + i);
                    batches[round].push_back(block);
                }
            })
            .join();
        std::set<std::uint64_t*> live(batches[round].begin(), batches[round].end());
        ASSERT_EQ(live.size(), static_cast<std::size_t>(BATCH)) << "a block was handed out twice";
        std::thread(
            [&, round]
            {
                for (int i = 0; i < BATCH; ++i)
                {
                    std::uint64_t* block = batches[round][i];
                    for (std::size_t word = 0; word < BYTES / sizeof(std::uint64_t); ++word)
                        ASSERT_EQ(block[word], static_cast<std::uint64_t>(round * BATCH + i));
                    FBlockPool::Free(block, BYTES);
                }
            })
            .join();
        everLive.insert(live.begin(), live.end());
    }
    // Freed blocks came back: the rounds did not need a new block each time.
    EXPECT_LT(everLive.size(), static_cast<std::size_t>(ROUNDS * BATCH / 4));
}

TEST(BlockPoolTest, TwoThreadsMakeAndFreeAtOnce)
{
    constexpr std::size_t BYTES = 24;
    auto work = [](std::uint64_t tag)
    {
        std::vector<std::uint64_t*> blocks;
        for (int round = 0; round < 200; ++round)
        {
            for (int i = 0; i < 300; ++i)
            {
                blocks.push_back(static_cast<std::uint64_t*>(FBlockPool::Allocate(BYTES)));
                *blocks.back() = tag + static_cast<std::uint64_t>(i);
            }
            for (std::size_t i = 0; i < blocks.size(); ++i)
                ASSERT_EQ(*blocks[i], tag + i) << "another thread wrote into a live block";
            for (std::uint64_t* block : blocks)
                FBlockPool::Free(block, BYTES);
            blocks.clear();
        }
    };
    std::thread one(work, 0);
    std::thread two(work, 1u << 20);
    one.join();
    two.join();
}

#if defined(__SANITIZE_ADDRESS__)
// The memory stays with the pool, so only its own poisoning lets the
// sanitizer see a command used after it was deleted.
TEST(BlockPoolDeathTest, AFreedBlockCannotBeWrittenUnderAddressSanitizer)
{
    auto* block = static_cast<char*>(FBlockPool::Allocate(64));
    FBlockPool::Free(block, 64);
    volatile char* stale = block;
    EXPECT_DEATH(stale[32] = 1, "use-after-poison");
}
#endif

TEST(BlockPoolAllocatorTest, ANodeListSplicesBetweenTwoLists)
{
    std::list<int, FBlockPoolAllocator<int>> from{1, 2, 3};
    std::list<int, FBlockPoolAllocator<int>> to{9};
    to.splice(to.end(), from, std::prev(from.end()));
    EXPECT_EQ(std::vector<int>(to.begin(), to.end()), (std::vector<int>{9, 3}));
    EXPECT_EQ(std::vector<int>(from.begin(), from.end()), (std::vector<int>{1, 2}));
}
} // namespace
