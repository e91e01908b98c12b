#pragma once

#include "platform/report/ReportFont.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>
#include <memory>
#include <optional>

namespace report {

// Twips per point and per millimetre.
constexpr double kTwipsPerPoint = 20.0;
constexpr double kTwipsPerMm = 1440.0 / 25.4;
// Pen widths are counted in thin rules: width 1 is 0.15 mm, the bold rule
// (width 3) three times that.
constexpr double kPenUnitMm = 0.15;

// The family that draws a requested font: the report's Windows font names
// map to the IPA fonts of the same design, an installed family draws itself,
// anything else IPA明朝 (fontconfig alone would pick a Latin serif).
QString printFamily(const QString& requested);

// A font ready to measure and draw at 1440 dots per inch: one pixel is one
// twip, so measurements are twips whatever device is painted on.
struct ResolvedFont {
    QFont font;
    QFontMetricsF metrics;
    double lineHeight;  // twips from one line's top to the next
};

// The resolved font, shared by every text that uses it. Raises vb::VbError
// 53 "印刷用フォント（IPA明朝）が見つかりません。" when IPA明朝 is not installed:
// nothing is drawn in a wrong font.
std::shared_ptr<const ResolvedFont> resolveFont(const ReportFont& font);

// Tests replace the installed families (nullopt restores the system's).
void setInstalledFamilies(std::optional<QStringList> families);

}  // namespace report
