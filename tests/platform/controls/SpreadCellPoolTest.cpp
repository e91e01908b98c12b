#include <gtest/gtest.h>

#include "platform/controls/SpreadCellPool.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Piece {
    unsigned char* p;
    std::size_t bytes;
    unsigned char mark;
};

void fill(const Piece& piece)
{
    std::memset(piece.p, piece.mark, piece.bytes);
}

bool intact(const Piece& piece)
{
    for (std::size_t i = 0; i < piece.bytes; ++i)
        if (piece.p[i] != piece.mark)
            return false;
    return true;
}

void run()
{
    SpreadCellPool pool;
    std::vector<Piece> live;
    unsigned char mark = 1;
    auto take = [&](std::size_t bytes) {
        Piece piece{static_cast<unsigned char*>(pool.allocate(bytes)), bytes, mark++};
        if (mark == 0)
            mark = 1;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(piece.p) % alignof(std::max_align_t), 0u);
        fill(piece);
        live.push_back(piece);
    };
    const std::size_t sizes[] = {56 * 31, 56 * 21, 8, 56 * 2000};
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 600; ++i)
            take(sizes[i % 4]);
        // Every other piece goes back and is taken again by pieces of the same
        // and of other sizes.
        std::vector<Piece> kept;
        for (std::size_t i = 0; i < live.size(); ++i) {
            if (i % 2)
                pool.deallocate(live[i].p, live[i].bytes);
            else
                kept.push_back(live[i]);
        }
        live = kept;
        for (int i = 0; i < 300; ++i)
            take(sizes[(i + round) % 4]);
        for (const Piece& piece : live)
            ASSERT_TRUE(intact(piece)) << "round " << round;
    }
    // Once no piece is out the blocks go back; the pool serves again after.
    for (const Piece& piece : live)
        pool.deallocate(piece.p, piece.bytes);
    live.clear();
    take(56 * 31);
    take(56 * 31);
    for (const Piece& piece : live)
        EXPECT_TRUE(intact(piece));
    for (const Piece& piece : live)
        pool.deallocate(piece.p, piece.bytes);
}

// Pieces handed out never overlap, whether carved anew, taken back from the
// freed ones of their size or larger than a block; all of them aligned for
// any cell. The second pass draws on the blocks the first pool gave back.
TEST(SpreadCellPool, PiecesNeverOverlapAcrossReuseAndGrowth)
{
    for (int pass = 0; pass < 2; ++pass)
        run();
}

}  // namespace
