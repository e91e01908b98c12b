#pragma once

#include <QtGlobal>
#include <cstdint>

namespace lha {

// The archive format's CRC-16 (polynomial 0xA001 reflected, start 0), of data
// and of level 2 headers.
std::uint16_t crc16(const void* data, qint64 size, std::uint16_t crc = 0);

}  // namespace lha
