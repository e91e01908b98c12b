/*
 * Computes a table-driven checksum that can be continued: passing one block's result as crc for
 * the next gives the value of both blocks joined.
 */
#include "platform/lha/Crc16.h"

#include <array>

namespace lha {

std::uint16_t crc16(const void* data, qint64 size, std::uint16_t crc)
{
    // Built on the first call; each entry is the effect of shifting out one byte value.
    static const auto table = [] {
        std::array<std::uint16_t, 256> t{};
        for (unsigned i = 0; i < 256; ++i) {
            unsigned c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? (c >> 1) ^ 0xA001u : c >> 1;
            t[i] = static_cast<std::uint16_t>(c);
        }
        return t;
    }();
    const auto* p = static_cast<const unsigned char*>(data);
    for (qint64 i = 0; i < size; ++i)
        crc = static_cast<std::uint16_t>((crc >> 8) ^ table[(crc ^ p[i]) & 0xFFu]);
    return crc;
}

}  // namespace lha
