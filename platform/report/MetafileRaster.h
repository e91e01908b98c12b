#pragma once

#include <QSize>

#include <algorithm>
#include <cmath>

namespace report {

// Metafiles are vector pictures; the picture reader draws them into a raster
// at this resolution, bounded so a damaged header cannot ask for a huge
// image. The program and the reader both size it here, so the program can
// check the raster it is handed.
struct MetafileRaster {
    static constexpr double kDpi = 300.0;
    static constexpr int kMaxSide = 6000;

    // The raster of a picture of the given size in twips and its resolution.
    static QSize size(double widthTwips, double heightTwips, double* dpi = nullptr)
    {
        double d = kDpi;
        const double longest = std::max(widthTwips, heightTwips) / 1440.0 * d;
        if (longest > kMaxSide)
            d *= kMaxSide / longest;
        if (dpi)
            *dpi = d;
        return {std::max(1, static_cast<int>(std::lround(widthTwips / 1440.0 * d))),
                std::max(1, static_cast<int>(std::lround(heightTwips / 1440.0 * d)))};
    }

    static int dotsPerMetre(double dpi) { return static_cast<int>(std::lround(dpi / 0.0254)); }
};

}  // namespace report
