#pragma once

#include <string>
#include <vector>

// A Windows metafile (WMF or EMF) as SVG through libwmf and libemf2svg, with
// its own size in twips. Only the picture reader runs it, in a process of its
// own: the converters trust the file and end processes on some (see
// docs/helpers.md). The caller has checked the header and record chain.
class MetafileSvg {
public:
    bool convertEmf(std::vector<char> data);
    bool convertWmf(std::vector<char> data);

    const std::string& svg() const { return svg_; }
    double widthTwips() const { return widthTwips_; }
    double heightTwips() const { return heightTwips_; }

private:
    std::string svg_;
    double widthTwips_ = 0;
    double heightTwips_ = 0;
};
