#include "platform/lha/Lh5Encoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <queue>

namespace lha {

namespace {

constexpr int kWindowBits = 13;
constexpr qint64 kWindow = qint64(1) << kWindowBits;
constexpr qint64 kMaxDistance = kWindow - 1;  // one short of the window, safe with every decoder
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 256;
constexpr int kCodes = 256 + kMaxMatch - kMinMatch + 1;  // literals and lengths: 510
constexpr int kPositions = kWindowBits + 1;              // position classes: 14
constexpr int kLengthCodes = 19;                         // code-length codes
constexpr int kPositionBits = 4;
constexpr int kMaxBits = 16;
constexpr int kHashBits = 15;
constexpr int kMaxChain = 256;
constexpr int kLazyLimit = 32;   // a match this long is taken without looking one byte further
constexpr int kNiceLength = 128;  // a match this long ends the search
constexpr int kBlockCodes = 0x8000;
constexpr qint64 kTickEvery = qint64(1) << 20;

// Huffman code lengths of at most maxBits for the frequencies; a table with
// one or no symbol in use gets no lengths (the caller writes it as a constant).
std::vector<int> huffmanLengths(const std::vector<quint32>& freq, int maxBits)
{
    const int n = int(freq.size());
    std::vector<int> len(size_t(n), 0);
    struct Node {
        quint64 weight;
        int left;
        int right;
    };
    std::vector<Node> nodes;
    using Item = std::pair<quint64, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> heap;
    for (int i = 0; i < n; ++i) {
        if (freq[size_t(i)] != 0) {
            nodes.push_back({freq[size_t(i)], -1, i});
            heap.push({freq[size_t(i)], int(nodes.size()) - 1});
        }
    }
    if (nodes.size() < 2)
        return len;
    while (heap.size() > 1) {
        const Item a = heap.top();
        heap.pop();
        const Item b = heap.top();
        heap.pop();
        nodes.push_back({a.first + b.first, a.second, b.second});
        heap.push({a.first + b.first, int(nodes.size()) - 1});
    }
    // Depths, walking down from the root.
    std::vector<int> depth(nodes.size(), 0);
    std::array<int, 64> count{};
    for (int i = int(nodes.size()) - 1; i >= 0; --i) {
        const Node& nd = nodes[size_t(i)];
        if (nd.left >= 0) {
            depth[size_t(nd.left)] = depth[size_t(i)] + 1;
            depth[size_t(nd.right)] = depth[size_t(i)] + 1;
        } else {
            ++count[size_t(std::min(depth[size_t(i)], maxBits))];
        }
    }
    // Clamped depths may overfill the code space: move leaves down until it fits.
    quint64 space = 0;
    for (int b = 1; b <= maxBits; ++b)
        space += quint64(count[size_t(b)]) << (maxBits - b);
    while (space > (quint64(1) << maxBits)) {
        --count[size_t(maxBits)];
        for (int b = maxBits - 1; b > 0; --b) {
            if (count[size_t(b)] != 0) {
                --count[size_t(b)];
                count[size_t(b + 1)] += 2;
                break;
            }
        }
        --space;
    }
    // The rarest symbols get the longest codes.
    std::vector<int> order;
    for (int i = 0; i < n; ++i) {
        if (freq[size_t(i)] != 0)
            order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return freq[size_t(a)] < freq[size_t(b)]; });
    size_t k = 0;
    for (int b = maxBits; b >= 1; --b) {
        for (int c = 0; c < count[size_t(b)]; ++c)
            len[size_t(order[k++])] = b;
    }
    return len;
}

// Canonical codes: shorter codes first, symbols in order within a length.
std::vector<quint32> canonicalCodes(const std::vector<int>& len)
{
    std::array<quint32, kMaxBits + 2> next{};
    std::array<quint32, kMaxBits + 2> count{};
    for (int l : len)
        ++count[size_t(l)];
    count[0] = 0;
    quint32 code = 0;
    for (int b = 1; b <= kMaxBits; ++b) {
        code = (code + count[size_t(b - 1)]) << 1;
        next[size_t(b)] = code;
    }
    std::vector<quint32> codes(len.size(), 0);
    for (size_t i = 0; i < len.size(); ++i) {
        if (len[i] != 0)
            codes[i] = next[size_t(len[i])]++;
    }
    return codes;
}

int positionClass(unsigned j)
{
    int p = 0;
    while (j != 0) {
        ++p;
        j >>= 1;
    }
    return p;
}

class Lh5Stream {
public:
    Lh5Stream(qint64 limit, const Lh5Encoder::Sink& sink) : limit_(limit), sink_(sink)
    {
        codes_.reserve(kBlockCodes);
        distances_.reserve(kBlockCodes);
    }

    bool literal(unsigned char c)
    {
        codes_.push_back(c);
        distances_.push_back(0);
        return codes_.size() < kBlockCodes || flushBlock();
    }
    bool match(int length, unsigned distance)
    {
        codes_.push_back(static_cast<std::uint16_t>(256 + length - kMinMatch));
        distances_.push_back(static_cast<std::uint16_t>(distance - 1));
        return codes_.size() < kBlockCodes || flushBlock();
    }
    bool finish()
    {
        if (!codes_.empty() && !flushBlock())
            return false;
        if (bitCount_ > 0)
            put(8 - bitCount_, 0);
        return drain();
    }
    bool tooBig() const { return tooBig_; }
    qint64 packed() const { return packed_; }

private:
    void put(int n, quint32 v)
    {
        bits_ = (bits_ << n) | (v & ((quint64(1) << n) - 1));
        bitCount_ += n;
        while (bitCount_ >= 8) {
            bitCount_ -= 8;
            out_.push_back(char((bits_ >> bitCount_) & 0xFF));
        }
    }

    // Lengths of a table of code lengths, 7 and over as 111 then ones and a zero.
    void putLength(int k)
    {
        if (k <= 6)
            put(3, quint32(k));
        else
            put(k - 3, (quint32(1) << (k - 3)) - 2);
    }

    // A table whose lengths are themselves written with 3-bit codes (the
    // code-length table, then the position table).
    void putSmallTable(const std::vector<int>& len, int countBits, int special, int single)
    {
        int n = int(len.size());
        while (n > 0 && len[size_t(n - 1)] == 0)
            --n;
        if (single >= 0) {
            put(countBits, 0);
            put(countBits, quint32(single));
            return;
        }
        put(countBits, quint32(n));
        int i = 0;
        while (i < n) {
            putLength(len[size_t(i++)]);
            if (i == special) {
                int zeros = 0;
                while (zeros < 3 && i + zeros < n && len[size_t(i + zeros)] == 0)
                    ++zeros;
                put(2, quint32(zeros));
                i += zeros;
            }
        }
    }

    // Runs of unused literal/length codes as the code-length table's symbols 0 to 2.
    template <typename Emit>
    void codeLengthSymbols(const std::vector<int>& len, int n, Emit sendSymbol)
    {
        int i = 0;
        while (i < n) {
            const int k = len[size_t(i++)];
            if (k != 0) {
                sendSymbol(k + 2, -1, 0);
                continue;
            }
            int run = 1;
            while (i < n && len[size_t(i)] == 0) {
                ++run;
                ++i;
            }
            if (run <= 2) {
                for (int r = 0; r < run; ++r)
                    sendSymbol(0, -1, 0);
            } else if (run <= 18) {
                sendSymbol(1, 4, run - 3);
            } else if (run == 19) {
                sendSymbol(0, -1, 0);
                sendSymbol(1, 4, 15);
            } else {
                sendSymbol(2, 9, run - 20);
            }
        }
    }

    static int singleSymbol(const std::vector<quint32>& freq)
    {
        int used = -1;
        for (size_t i = 0; i < freq.size(); ++i) {
            if (freq[i] != 0) {
                if (used >= 0)
                    return -2;
                used = int(i);
            }
        }
        return used < 0 ? 0 : used;
    }

    bool flushBlock()
    {
        std::vector<quint32> cFreq(kCodes, 0);
        std::vector<quint32> pFreq(kPositions, 0);
        for (size_t i = 0; i < codes_.size(); ++i) {
            ++cFreq[codes_[i]];
            if (codes_[i] >= 256)
                ++pFreq[size_t(positionClass(distances_[i]))];
        }
        const std::vector<int> cLen = huffmanLengths(cFreq, kMaxBits);
        const std::vector<int> pLen = huffmanLengths(pFreq, kMaxBits);
        const std::vector<quint32> cCode = canonicalCodes(cLen);
        const std::vector<quint32> pCode = canonicalCodes(pLen);
        const int cSingle = singleSymbol(cFreq);
        const int pSingle = singleSymbol(pFreq);

        put(16, quint32(codes_.size()));
        if (cSingle >= 0) {
            put(5, 0);
            put(5, 0);
            put(9, 0);
            put(9, quint32(cSingle));
        } else {
            int n = kCodes;
            while (n > 0 && cLen[size_t(n - 1)] == 0)
                --n;
            std::vector<quint32> tFreq(kLengthCodes, 0);
            codeLengthSymbols(cLen, n, [&](int sym, int, int) { ++tFreq[size_t(sym)]; });
            const std::vector<int> tLen = huffmanLengths(tFreq, kMaxBits);
            const std::vector<quint32> tCode = canonicalCodes(tLen);
            const int tSingle = singleSymbol(tFreq);
            putSmallTable(tLen, 5, 3, tSingle);
            put(9, quint32(n));
            codeLengthSymbols(cLen, n, [&](int sym, int extraBits, int extra) {
                if (tSingle < 0)
                    put(tLen[size_t(sym)], tCode[size_t(sym)]);
                if (extraBits > 0)
                    put(extraBits, quint32(extra));
            });
        }
        putSmallTable(pLen, kPositionBits, -1, pSingle);

        for (size_t i = 0; i < codes_.size(); ++i) {
            const unsigned c = codes_[i];
            if (cSingle < 0)
                put(cLen[c], cCode[c]);
            if (c >= 256) {
                const unsigned j = distances_[i];
                const int p = positionClass(j);
                if (pSingle < 0)
                    put(pLen[size_t(p)], pCode[size_t(p)]);
                if (p > 1)
                    put(p - 1, j);
            }
            if (out_.size() >= (1u << 16) && !drain())
                return false;
        }
        codes_.clear();
        distances_.clear();
        return drain();
    }

    bool drain()
    {
        if (out_.empty())
            return true;
        packed_ += qint64(out_.size());
        if (packed_ >= limit_) {
            tooBig_ = true;
            return false;
        }
        const bool ok = sink_(out_.data(), qint64(out_.size()));
        out_.clear();
        return ok;
    }

    qint64 limit_;
    const Lh5Encoder::Sink& sink_;
    std::vector<std::uint16_t> codes_;
    std::vector<std::uint16_t> distances_;
    std::vector<char> out_;
    quint64 bits_ = 0;
    int bitCount_ = 0;
    qint64 packed_ = 0;
    bool tooBig_ = false;
};

}  // namespace

Lh5Encoder::Result Lh5Encoder::encode(const unsigned char* data, qint64 size, qint64 limit, const Sink& sink,
                                      const Tick& tick, qint64* packed)
{
    Lh5Stream out(limit, sink);
    std::vector<quint32> head(size_t(1) << kHashBits, 0);  // position + 1 of the newest string of each hash
    std::vector<quint32> prev(size_t(kWindow), 0);
    auto hashAt = [&](qint64 pos) {
        const quint32 v = quint32(data[pos]) | (quint32(data[pos + 1]) << 8) | (quint32(data[pos + 2]) << 16);
        return (v * 2654435761u) >> (32 - kHashBits);
    };
    auto insert = [&](qint64 pos) {
        if (pos + kMinMatch > size)
            return;
        const quint32 h = hashAt(pos);
        prev[size_t(pos & (kWindow - 1))] = head[h];
        head[h] = quint32(pos + 1);
    };
    // The longest earlier string within the window that starts like data[pos].
    auto longest = [&](qint64 pos, int atLeast, unsigned* distance) {
        const int most = int(std::min<qint64>(kMaxMatch, size - pos));
        if (most < kMinMatch || atLeast >= most)
            return 0;
        int best = atLeast;
        int chain = atLeast >= kLazyLimit / 2 ? kMaxChain / 4 : kMaxChain;
        quint32 cand = prev[size_t(pos & (kWindow - 1))];
        const unsigned char* cur = data + pos;
        while (cand != 0 && chain-- > 0) {
            const qint64 at = qint64(cand) - 1;
            const qint64 dist = pos - at;
            if (dist > kMaxDistance)
                break;
            const unsigned char* old = data + at;
            if (old[best] == cur[best] && old[0] == cur[0] && old[1] == cur[1]) {
                int l = 2;
                while (l < most && old[l] == cur[l])
                    ++l;
                if (l > best) {
                    best = l;
                    *distance = unsigned(dist);
                    if (l >= most || l >= kNiceLength)
                        break;
                }
            }
            cand = prev[size_t(at & (kWindow - 1))];
        }
        // Three bytes far back cost more as a match than as literals.
        if (best == kMinMatch && *distance > 4096)
            return 0;
        return best > atLeast ? best : 0;
    };

    qint64 pos = 0;
    qint64 nextTick = kTickEvery;
    int prevLen = 0;
    unsigned prevDist = 0;
    bool pending = false;  // data[pos - 1] is not yet written
    bool ok = true;
    while (pos < size && ok) {
        if (pos >= nextTick) {
            nextTick += kTickEvery;
            if (tick && !tick(pos)) {
                *packed = out.packed();
                return Result::Stopped;
            }
        }
        insert(pos);
        unsigned dist = 0;
        int len = 0;
        if (prevLen < kLazyLimit)
            len = longest(pos, std::max(prevLen, kMinMatch - 1), &dist);
        if (pending && prevLen >= kMinMatch && len <= prevLen) {
            ok = out.match(prevLen, prevDist);
            const qint64 end = pos - 1 + prevLen;
            for (qint64 q = pos + 1; q < end; ++q)
                insert(q);
            pos = end;
            pending = false;
            prevLen = 0;
            continue;
        }
        if (pending)
            ok = out.literal(data[pos - 1]);
        pending = true;
        prevLen = len;
        prevDist = dist;
        ++pos;
    }
    if (ok && pending)
        ok = out.literal(data[pos - 1]);
    if (ok)
        ok = out.finish();
    *packed = out.packed();
    if (!ok)
        return out.tooBig() ? Result::TooBig : Result::Stopped;
    return Result::Done;
}

}  // namespace lha
