#include "tarvex/common/BlockPool.h"

#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A block in a free list is poisoned past its link, so a use after free is
// still caught although the memory never goes back to the heap.
#define TARVEX_POISON(address, bytes) ASAN_POISON_MEMORY_REGION(address, bytes)
#define TARVEX_UNPOISON(address, bytes) ASAN_UNPOISON_MEMORY_REGION(address, bytes)
#else
#define TARVEX_POISON(address, bytes) ((void)(address), (void)(bytes))
#define TARVEX_UNPOISON(address, bytes) ((void)(address), (void)(bytes))
#endif

namespace
{
constexpr std::size_t CLASS_COUNT = FBlockPool::LARGEST / FBlockPool::GRAIN;
// Blocks a thread keeps of what it freed of one class before it hands them on
// as a batch.
constexpr int FREED_LIMIT = 256;
// Blocks carved at a time when neither the thread nor the shared list has one.
constexpr std::size_t CARVE_BLOCKS = 64;

struct FreeBlock
{
    FreeBlock* pNext;
};

// The header of a run of carved blocks; the runs are listed so that their
// memory stays reachable for leak checkers.
struct alignas(FBlockPool::GRAIN) Run
{
    Run* pNext;
};

constinit std::atomic<FreeBlock*> g_apShared[CLASS_COUNT] = {};
constinit std::atomic<Run*> g_pRuns = nullptr;

// One thread's blocks of one class: those it freed itself (with their tail
// and count, so they can be handed on in one step), and those it took from
// the shared list, only ever popped, so they are never walked.
struct ClassCache
{
    FreeBlock* pFreed = nullptr;
    FreeBlock* pFreedTail = nullptr;
    int iFreed = 0;
    FreeBlock* pTaken = nullptr;
};

struct ThreadCache
{
    ClassCache aClasses[CLASS_COUNT];
};

// A pointer only, in the initial TLS block: the pool's fast path makes no
// call to find it. Null before the thread's first block and after its end.
constinit thread_local ThreadCache* t_pCache [[gnu::tls_model("initial-exec")]] = nullptr;
constinit thread_local bool t_bEnded [[gnu::tls_model("initial-exec")]] = false;

std::size_t ClassOf(std::size_t bytes)
{
    return bytes == 0 ? 0 : (bytes - 1) / FBlockPool::GRAIN;
}

std::size_t ClassBytes(std::size_t index)
{
    return (index + 1) * FBlockPool::GRAIN;
}

FreeBlock* Pop(FreeBlock*& head)
{
    FreeBlock* block = head;
    head = block->pNext;
    return block;
}

// Pushes the list from `head` to `tail` on the class's shared list in one step.
void Share(std::size_t index, FreeBlock* head, FreeBlock* tail)
{
    std::atomic<FreeBlock*>& shared = g_apShared[index];
    FreeBlock* top = shared.load(std::memory_order_relaxed);
    do
        tail->pNext = top;
    while (!shared.compare_exchange_weak(top, head, std::memory_order_release, std::memory_order_relaxed));
}

void ShareFreed(std::size_t index, ClassCache& cache)
{
    if (cache.pFreed != nullptr)
        Share(index, cache.pFreed, cache.pFreedTail);
    cache.pFreed = cache.pFreedTail = nullptr;
    cache.iFreed = 0;
}

// Everything the thread holds goes back to the shared lists.
void ShareAll(ThreadCache& thread)
{
    for (std::size_t index = 0; index < CLASS_COUNT; ++index)
    {
        ClassCache& cache = thread.aClasses[index];
        ShareFreed(index, cache);
        if (FreeBlock* taken = cache.pTaken)
        {
            FreeBlock* tail = taken;
            while (tail->pNext != nullptr)
                tail = tail->pNext;
            Share(index, taken, tail);
            cache.pTaken = nullptr;
        }
    }
}

// Hands the thread's blocks back when the thread ends; the blocks it frees
// later still (in other objects' destructors) go straight on.
struct CacheCloser
{
    ThreadCache cache;

    ~CacheCloser()
    {
        t_pCache = nullptr;
        t_bEnded = true;
        ShareAll(cache);
    }
};

// The thread's cache, made on its first use; null once the thread ends.
ThreadCache* Cache()
{
    if (t_pCache == nullptr && !t_bEnded)
    {
        static thread_local CacheCloser closer;
        t_pCache = &closer.cache;
    }
    return t_pCache;
}

// A run of new blocks of the class, all but the first put in `taken`.
FreeBlock* Carve(std::size_t index, FreeBlock*& taken)
{
    const std::size_t bytes = ClassBytes(index);
    auto* run = static_cast<Run*>(::operator new(sizeof(Run) + CARVE_BLOCKS * bytes));
    run->pNext = g_pRuns.load(std::memory_order_relaxed);
    while (
        !g_pRuns.compare_exchange_weak(run->pNext, run, std::memory_order_release, std::memory_order_relaxed))
    {
    }
    char* const first = reinterpret_cast<char*>(run + 1);
    for (std::size_t at = CARVE_BLOCKS; at-- > 1;)
    {
        auto* block = reinterpret_cast<FreeBlock*>(first + at * bytes);
        block->pNext = taken;
        taken = block;
    }
    return reinterpret_cast<FreeBlock*>(first);
}

// A block when the thread has none of the class: from the shared list when
// it has any, else newly carved.
FreeBlock* TakeShared(std::size_t index, FreeBlock*& taken)
{
    taken = g_apShared[index].exchange(nullptr, std::memory_order_acquire);
    return taken != nullptr ? Pop(taken) : Carve(index, taken);
}

// For a thread that has ended: one block, the rest of what it took shared again.
FreeBlock* AllocateEnded(std::size_t index)
{
    ClassCache cache;
    FreeBlock* block = TakeShared(index, cache.pTaken);
    ThreadCache thread;
    thread.aClasses[index] = cache;
    ShareAll(thread);
    return block;
}
} // namespace

void* FBlockPool::Allocate(std::size_t bytes)
{
    if (bytes > LARGEST)
        return ::operator new(bytes);
    const std::size_t index = ClassOf(bytes);
    ThreadCache* thread = Cache();
    FreeBlock* block = nullptr;
    if (thread == nullptr)
        block = AllocateEnded(index);
    else
    {
        // The last block freed first: it is the likeliest still in the cache.
        ClassCache& cache = thread->aClasses[index];
        if (cache.pFreed != nullptr)
        {
            block = Pop(cache.pFreed);
            if (--cache.iFreed == 0)
                cache.pFreedTail = nullptr;
        }
        else if (cache.pTaken != nullptr)
            block = Pop(cache.pTaken);
        else
            block = TakeShared(index, cache.pTaken);
    }
    TARVEX_UNPOISON(block, ClassBytes(index));
    return block;
}

void FBlockPool::Free(void* block, std::size_t bytes) noexcept
{
    if (block == nullptr)
        return;
    if (bytes > LARGEST)
    {
        ::operator delete(block);
        return;
    }
    const std::size_t index = ClassOf(bytes);
    auto* freed = static_cast<FreeBlock*>(block);
    ThreadCache* thread = Cache();
    if (thread == nullptr)
    {
        TARVEX_POISON(freed + 1, ClassBytes(index) - sizeof(FreeBlock));
        Share(index, freed, freed);
        return;
    }
    ClassCache& cache = thread->aClasses[index];
    freed->pNext = cache.pFreed;
    cache.pFreed = freed;
    if (cache.pFreedTail == nullptr)
        cache.pFreedTail = freed;
    TARVEX_POISON(freed + 1, ClassBytes(index) - sizeof(FreeBlock));
    if (++cache.iFreed >= FREED_LIMIT)
        ShareFreed(index, cache);
}
