#include "platform/controls/SpreadCellPool.h"

#include <algorithm>
#include <mutex>
#include <new>

namespace {

constexpr std::size_t kAlign = 16;
constexpr std::size_t kFirstBlock = 16 * 1024;
constexpr std::size_t kLargestBlock = 1024 * 1024;
constexpr std::size_t kSpareBlocks = 64;  // kept for the next sheets: 64 MB at most

struct Spare {
    Spare() { blocks.reserve(kSpareBlocks); }
    std::mutex lock;
    std::vector<std::unique_ptr<std::byte[]>> blocks;
};

// Never destroyed: a sheet may give its blocks back during the program's exit.
Spare& spare()
{
    static Spare* s = new Spare;
    return *s;
}

std::unique_ptr<std::byte[]> newBlock(std::size_t size)
{
    if (size == kLargestBlock) {
        Spare& s = spare();
        const std::lock_guard<std::mutex> hold(s.lock);
        if (!s.blocks.empty()) {
            std::unique_ptr<std::byte[]> b = std::move(s.blocks.back());
            s.blocks.pop_back();
            return b;
        }
    }
    return std::make_unique_for_overwrite<std::byte[]>(size);
}

void keepBlock(std::unique_ptr<std::byte[]> block, std::size_t size) noexcept
{
    if (size != kLargestBlock)
        return;
    Spare& s = spare();
    const std::lock_guard<std::mutex> hold(s.lock);
    if (s.blocks.size() < kSpareBlocks && s.blocks.capacity() >= kSpareBlocks)
        s.blocks.push_back(std::move(block));
}

}  // namespace

SpreadCellPool::~SpreadCellPool()
{
    release();
}

void SpreadCellPool::release() noexcept
{
    for (Block& b : blocks_)
        keepBlock(std::move(b.data), b.size);
    blocks_.clear();
    free_.clear();
    next_ = nullptr;
    left_ = 0;
    nextBlock_ = 0;
}

std::size_t SpreadCellPool::rounded(std::size_t bytes)
{
    return std::max<std::size_t>((bytes + kAlign - 1) & ~(kAlign - 1), kAlign);
}

void* SpreadCellPool::allocate(std::size_t bytes)
{
    bytes = rounded(bytes);
    for (Bucket& b : free_) {
        if (b.bytes == bytes && b.head) {
            Free* f = b.head;
            b.head = f->next;
            ++live_;
            return f;
        }
    }
    if (bytes > left_) {
        // Blocks double up to a bound, so a small sheet keeps little and a
        // large one makes few allocations; the tail of the old block is lost.
        nextBlock_ = nextBlock_ == 0 ? kFirstBlock : std::min(nextBlock_ * 2, kLargestBlock);
        const std::size_t size = std::max(nextBlock_, bytes);
        blocks_.push_back(Block{newBlock(size), size});
        next_ = blocks_.back().data.get();
        left_ = size;
    }
    void* p = next_;
    next_ += bytes;
    left_ -= bytes;
    ++live_;
    return p;
}

void SpreadCellPool::deallocate(void* p, std::size_t bytes) noexcept
{
    if (!p)
        return;
    if (--live_ == 0) {
        release();
        return;
    }
    bytes = rounded(bytes);
    Free* f = static_cast<Free*>(p);
    for (Bucket& b : free_) {
        if (b.bytes == bytes) {
            f->next = b.head;
            b.head = f;
            return;
        }
    }
    f->next = nullptr;
    try {
        free_.push_back(Bucket{bytes, f});
    } catch (const std::bad_alloc&) {
        // The piece stays unused until the blocks go back.
    }
}
