#pragma once

#include <cstddef>
#include <new>

// Small heap blocks for what every program line makes and the next stage
// frees: commands, command sets and the nodes of their lists. Blocks are
// grouped in size classes of GRAIN bytes up to LARGEST bytes; a larger
// request goes to the global heap.
//
// Threads: any thread may allocate, and any thread may free a block another
// thread allocated (the generator makes a set, the stage after the geometry
// queue deletes it). Each thread keeps the blocks it freed in a cache of its
// own and hands them to the class's shared list in batches; a thread whose
// cache is empty takes the whole shared list at once. The shared lists are
// lock-free: a batch is pushed with one compare-and-swap and taken with one
// exchange, so no block is ever popped singly from a shared list. A thread
// that ends hands its cache back.
//
// Memory taken for blocks stays with the pool for the life of the process,
// ready for the next blocks of its class: what it holds is the most that was
// ever in use at once, never more than that per class.
class FBlockPool
{
public:
    static constexpr std::size_t GRAIN = 16;
    static constexpr std::size_t LARGEST = 512;

    // A block of at least `bytes` bytes, aligned to GRAIN; throws
    // std::bad_alloc when no memory is left.
    static void* Allocate(std::size_t bytes);
    // Gives back a block from Allocate of the same `bytes`; null is ignored.
    static void Free(void* block, std::size_t bytes) noexcept;
};

// A standard allocator over FBlockPool, for node containers. Stateless:
// every instance frees what any other allocated.
template <class T> struct FBlockPoolAllocator
{
    using value_type = T;
    static_assert(alignof(T) <= FBlockPool::GRAIN, "pool blocks are aligned to GRAIN only");

    FBlockPoolAllocator() noexcept = default;
    template <class U> FBlockPoolAllocator(const FBlockPoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(FBlockPool::Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { FBlockPool::Free(block, count * sizeof(T)); }

    template <class U> bool operator==(const FBlockPoolAllocator<U>&) const noexcept { return true; }
};
