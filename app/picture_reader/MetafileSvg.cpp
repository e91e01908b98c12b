/*
 * Turns the bytes of an EMF or WMF file into SVG text and works out the picture's size in twips.
 * The two conversions share only the result members: EMF takes its size from the file's header,
 * WMF from libwmf's scan. The text and size count only after a conversion returned true, since a
 * failed one can leave part of them set.
 */
#include "MetafileSvg.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

namespace {

// Builds a little-endian value from its highest byte down, whatever the machine's order: 10 27 00
// 00 gives 0x2710, 10000. The caller makes sure that four bytes exist at the offset.
std::int32_t emfI32(const std::vector<char>& d, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(d[at + std::size_t(i)]);
    return static_cast<std::int32_t>(v);
}

}  // namespace

bool MetafileSvg::convertEmf(std::vector<char> data)
{
    // Covers the fixed EMF header, so the frame fields read below, at offsets 24 to 39, are
    // present.
    if (data.size() < 88)
        return false;
    // The frame is in hundredths of a millimetre, its edges any 32-bit values.
    const std::int64_t w = std::int64_t(emfI32(data, 32)) - std::int64_t(emfI32(data, 24));
    const std::int64_t h = std::int64_t(emfI32(data, 36)) - std::int64_t(emfI32(data, 28));
    if (w <= 0 || h <= 0)
        return false;
    // An inch is 2540 hundredths of a millimetre or 1440 twips, so a frame 5080 wide gives 2880.
    widthTwips_ = double(w) / 2540.0 * 1440.0;
    heightTwips_ = double(h) / 2540.0 * 1440.0;
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("");
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = 0;
    options.imgHeight = 0;
    char* out = nullptr;
    size_t outLength = 0;
    const int ok = emf2svg(data.data(), data.size(), &out, &outLength, &options);
    if (out) {
        svg_.assign(out, outLength);
        // The library allocates the text with malloc and leaves it to the caller, even when it
        // reports failure.
        std::free(out);
    }
    return ok && !svg_.empty();
}

bool MetafileSvg::convertWmf(std::vector<char> data)
{
    wmfAPI* api = nullptr;
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        // A failed create can still hand back a partly built api, which has to be released.
        if (api)
            wmf_api_destroy(api);
        return false;
    }
    unsigned int widthTwips = 0;
    unsigned int heightTwips = 0;
    wmfD_Rect bbox{};
    bool played = false;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(data.data()), long(data.size())) == wmf_E_None) {
        // The scan comes first: it finds the bounding box that the size and the playing depend on.
        // At 1440 dots per inch the display size comes out in twips.
        if (wmf_scan(api, 0, &bbox) == wmf_E_None &&
            wmf_display_size(api, &widthTwips, &heightTwips, 1440.0, 1440.0) == wmf_E_None && widthTwips > 0 &&
            heightTwips > 0) {
            wmf_svg_t* device = WMF_SVG_GetData(api);
            device->out = wmf_stream_create(api, nullptr);
            device->Description = const_cast<char*>("");
            device->bbox = bbox;
            // The SVG's own size only sets its coordinate space; the raster size comes from twips.
            device->width = std::min(widthTwips, 20000u);
            device->height = std::min(heightTwips, 20000u);
            played = device->out && wmf_play(api, 0, &bbox) == wmf_E_None;
            if (device->out) {
                char* buffer = nullptr;
                unsigned long length = 0;
                // Closing the memory stream yields the finished text, in a buffer that belongs to
                // the api and so is freed before the api is destroyed.
                wmf_stream_destroy(api, device->out, &buffer, &length);
                device->out = nullptr;
                if (buffer) {
                    svg_.assign(buffer, length);
                    wmf_free(api, buffer);
                }
            }
        }
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    // The size stays uncapped: a width of 30000 twips is 20000 in the SVG but 30000 here.
    widthTwips_ = widthTwips;
    heightTwips_ = heightTwips;
    return played && !svg_.empty();
}
