#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

// Storage for the cells of a sheet's rows, carved from large blocks. A fill
// gives thousands of rows their cells; with one heap allocation per row the
// fill waited on the allocator, the longer the more the heap had seen.
// Freed pieces are kept by size for the next rows; the blocks go back once
// no row holds cells, the full-sized ones to a spare store that the next
// sheet draws on (bounded): memory a fill first writes costs more than the
// fill itself where the system maps pages slowly, and screens fill grids
// again and again.
class SpreadCellPool {
public:
    SpreadCellPool() = default;
    ~SpreadCellPool();
    SpreadCellPool(const SpreadCellPool&) = delete;
    SpreadCellPool& operator=(const SpreadCellPool&) = delete;

    void* allocate(std::size_t bytes);
    void deallocate(void* p, std::size_t bytes) noexcept;

private:
    struct Free {
        Free* next;
    };
    struct Bucket {
        std::size_t bytes;
        Free* head;
    };
    struct Block {
        std::unique_ptr<std::byte[]> data;
        std::size_t size;
    };
    static std::size_t rounded(std::size_t bytes);
    void release() noexcept;

    std::vector<Block> blocks_;
    std::vector<Bucket> free_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t nextBlock_ = 0;  // the size of the next block; 0 before the first
    std::size_t live_ = 0;       // pieces handed out and not given back
};

// The allocator of a row's cells: every row of one sheet draws on its pool.
template <class T>
class SpreadCellAllocator {
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    explicit SpreadCellAllocator(SpreadCellPool* pool) noexcept : pool_(pool) {}
    template <class U>
    SpreadCellAllocator(const SpreadCellAllocator<U>& other) noexcept : pool_(other.pool())
    {
    }

    T* allocate(std::size_t n) { return static_cast<T*>(pool_->allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { pool_->deallocate(p, n * sizeof(T)); }
    SpreadCellPool* pool() const noexcept { return pool_; }

    friend bool operator==(const SpreadCellAllocator& a, const SpreadCellAllocator& b) noexcept
    {
        return a.pool_ == b.pool_;
    }

private:
    SpreadCellPool* pool_;
};
