#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

// The memory of the content objects one drawing surface makes. A sheet export draws some ten
// thousand small objects that all live until the document is written; taken from the heap one
// by one, they would grow it a page at a time, and every fresh page of memory costs a fault of
// its own. The pool takes its memory in large blocks, mapped in one call with their pages
// already present, and carves the objects from them. The memory of an object that goes serves
// the next object of its size; the blocks go back when the pool goes, which is when the last
// object made in it goes (each object's allocator holds the pool).
//
// Objects may be made and dropped on any thread.
class ContentPool
{
public:
    // Objects are aligned to this; larger requests than kLargest bytes go to the general heap.
    static constexpr std::size_t kAlign = 16;
    static constexpr std::size_t kLargest = 1024;

    ContentPool() = default;
    ~ContentPool();
    ContentPool(const ContentPool &) = delete;
    ContentPool &operator=(const ContentPool &) = delete;

    // Throws std::bad_alloc when no memory is left.
    void *allocate(std::size_t bytes);
    // `bytes` is the size the memory was allocated with.
    void deallocate(void *memory, std::size_t bytes) noexcept;

    // The bytes taken in blocks so far (not counting requests above kLargest).
    std::size_t reserved() const;

private:
    struct Block
    {
        void *base = nullptr;
        std::size_t size = 0;
        bool mapped = false; // else it came from the general heap
    };
    // A new block of at least `bytes`, which becomes the one objects are carved from.
    void addBlock(std::size_t bytes);

    mutable std::mutex mMutex;
    // Per size class (a multiple of kAlign), the first free piece; each free piece holds the
    // next one of its class.
    std::array<void *, kLargest / kAlign + 1> mFree{};
    std::vector<Block> mBlocks;
    char *mNext = nullptr;
    std::size_t mLeft = 0;
    std::size_t mNextBlockSize = std::size_t(64) << 10;
};

// An allocator that makes objects in a pool and keeps the pool alive while they live; for
// std::allocate_shared.
template<typename T>
class ContentPoolAllocator
{
public:
    using value_type = T;

    explicit ContentPoolAllocator(std::shared_ptr<ContentPool> pool) noexcept : mPool(std::move(pool)) {}
    template<typename U>
    ContentPoolAllocator(const ContentPoolAllocator<U> &other) noexcept : mPool(other.pool())
    {
    }

    T *allocate(std::size_t count)
    {
        static_assert(alignof(T) <= ContentPool::kAlign, "the pool aligns to ContentPool::kAlign");
        if (count > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T *>(mPool->allocate(count * sizeof(T)));
    }
    void deallocate(T *memory, std::size_t count) noexcept { mPool->deallocate(memory, count * sizeof(T)); }

    const std::shared_ptr<ContentPool> &pool() const noexcept { return mPool; }
    template<typename U>
    bool operator==(const ContentPoolAllocator<U> &other) const noexcept
    {
        return mPool == other.pool();
    }

private:
    std::shared_ptr<ContentPool> mPool;
};
