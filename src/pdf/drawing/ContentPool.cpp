#include "ContentPool.h"

#include <algorithm>
#include <cstring>
#include <sys/mman.h>

// Under AddressSanitizer the blocks come from the heap (so that the leak check sees what the
// objects in them point to) and every piece not in use is poisoned, so that a use after free
// of a pooled object is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define ORVANTO_POOL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANTO_POOL_SANITIZED 1
#endif
#endif

#if defined(ORVANTO_POOL_SANITIZED)
#include <sanitizer/asan_interface.h>
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

constexpr std::size_t kLargestBlock = std::size_t(1) << 20;

std::size_t rounded(std::size_t bytes)
{
    return (std::max<std::size_t>(bytes, 1) + ContentPool::kAlign - 1) / ContentPool::kAlign * ContentPool::kAlign;
}

} // namespace

ContentPool::~ContentPool()
{
    for (const Block &block : mBlocks) {
        POOL_UNPOISON(block.base, block.size);
        if (block.mapped)
            munmap(block.base, block.size);
        else
            ::operator delete(block.base, std::align_val_t(kAlign));
    }
}

void ContentPool::addBlock(std::size_t bytes)
{
    const std::size_t size = std::max(bytes, mNextBlockSize);
    Block block;
    block.size = size;
#if !defined(ORVANTO_POOL_SANITIZED)
    // The pages are made present by the one call: a block costs one trip into the kernel
    // instead of one fault per page as its objects first touch it.
    void *mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (mapped != MAP_FAILED) {
        block.base = mapped;
        block.mapped = true;
    }
#endif
    if (!block.base)
        block.base = ::operator new(size, std::align_val_t(kAlign)); // throws std::bad_alloc
    try {
        mBlocks.push_back(block);
    } catch (...) {
        if (block.mapped)
            munmap(block.base, block.size);
        else
            ::operator delete(block.base, std::align_val_t(kAlign));
        throw;
    }
    POOL_POISON(block.base, block.size);
    mNext = static_cast<char *>(block.base);
    mLeft = size;
    mNextBlockSize = std::min(mNextBlockSize * 2, kLargestBlock);
}

void *ContentPool::allocate(std::size_t bytes)
{
    if (bytes > kLargest)
        return ::operator new(bytes, std::align_val_t(kAlign));
    const std::size_t size = rounded(bytes);
    const std::lock_guard lock(mMutex);
    void *&free = mFree[size / kAlign];
    if (free) {
        void *piece = free;
        POOL_UNPOISON(piece, size);
        std::memcpy(&free, piece, sizeof(void *));
        return piece;
    }
    if (mLeft < size)
        addBlock(size); // the rest of the old block stays unused
    void *piece = mNext;
    mNext += size;
    mLeft -= size;
    POOL_UNPOISON(piece, size);
    return piece;
}

void ContentPool::deallocate(void *memory, std::size_t bytes) noexcept
{
    if (!memory)
        return;
    if (bytes > kLargest) {
        ::operator delete(memory, std::align_val_t(kAlign));
        return;
    }
    const std::size_t size = rounded(bytes);
    const std::lock_guard lock(mMutex);
    void *&free = mFree[size / kAlign];
    std::memcpy(memory, &free, sizeof(void *));
    free = memory;
    POOL_POISON(memory, size);
}

std::size_t ContentPool::reserved() const
{
    const std::lock_guard lock(mMutex);
    std::size_t sum = 0;
    for (const Block &block : mBlocks)
        sum += block.size;
    return sum;
}
