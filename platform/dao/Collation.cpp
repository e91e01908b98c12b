#include "platform/dao/Collation.h"

#include <cstdint>

namespace dao {

namespace {

// Decodes one UTF-8 sequence at s[i] (advancing i); malformed bytes stand for themselves.
inline std::uint32_t nextCodePoint(const unsigned char* s, int len, int& i)
{
    const unsigned char c = s[i];
    if (c < 0x80) {
        ++i;
        return c;
    }
    int extra = 0;
    std::uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return c;
    }
    if (i + extra >= len) {
        ++i;
        return c;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = s[i + k];
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}

inline std::uint32_t fold(std::uint32_t cp)
{
    if (cp >= 'A' && cp <= 'Z')
        return cp + 32;
    if (cp >= 0xFF21 && cp <= 0xFF3A)  // full-width Ａ..Ｚ
        return cp + 32;
    return cp;
}

}  // namespace

int jetTextCompare(const char* a, int lenA, const char* b, int lenB)
{
    const auto* sa = reinterpret_cast<const unsigned char*>(a);
    const auto* sb = reinterpret_cast<const unsigned char*>(b);
    // Keys of an index often share a long head (a place name): the bytes
    // both texts share compare equal, so the walk starts where they part,
    // moved back to a byte that begins a character in both. A byte that is
    // no continuation byte always begins one, whatever came before it.
    const int shorter = lenA < lenB ? lenA : lenB;
    int same = 0;
    while (same < shorter && sa[same] == sb[same])
        ++same;
    const auto continues = [](const unsigned char* s, int len, int at) { return at < len && (s[at] & 0xC0) == 0x80; };
    while (same > 0 && (continues(sa, lenA, same) || continues(sb, lenB, same)))
        --same;
    int i = same;
    int j = same;
    while (i < lenA && j < lenB) {
        const unsigned char ca = sa[i];
        const unsigned char cb = sb[j];
        if (ca < 0x80 && cb < 0x80) {
            // ASCII fast path.
            const std::uint32_t fa = fold(ca);
            const std::uint32_t fb = fold(cb);
            if (fa != fb)
                return fa < fb ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        const std::uint32_t fa = fold(nextCodePoint(sa, lenA, i));
        const std::uint32_t fb = fold(nextCodePoint(sb, lenB, j));
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    if (i < lenA)
        return 1;
    if (j < lenB)
        return -1;
    return 0;
}

}  // namespace dao
