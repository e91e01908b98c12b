#pragma once

#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <vector>

namespace lha {

// The -lh5- method: LZSS over an 8 KiB window (hash chains, one step of lazy
// matching) and blocks of static Huffman codes, as the format lays them out.
class Lh5Encoder {
public:
    // Takes the packed bytes as they come; false stops the encoding.
    using Sink = std::function<bool(const char* bytes, qint64 size)>;
    // Told how many input bytes are done; false stops the encoding.
    using Tick = std::function<bool(qint64 done)>;

    enum class Result { Done, TooBig, Stopped };

    // Packs data[0..size). TooBig once the packed size would reach `limit`
    // (the caller then stores the member); Stopped when the sink or the tick
    // said stop. `packed` receives the bytes given to the sink.
    static Result encode(const unsigned char* data, qint64 size, qint64 limit, const Sink& sink, const Tick& tick,
                         qint64* packed);
};

}  // namespace lha
