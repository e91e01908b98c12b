#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace ctl {

// Texts that must be read whole in the room a control gives them, as the
// printed tables fit theirs: a caption wraps and, when its lines still do
// not fit, takes a smaller font; a number keeps one line and shrinks, and
// at the smallest size is drawn condensed, so no digit is ever lost.
class CaptionFit {
public:
    struct Caption {
        QFont font;
        QString text;  // lines joined by "\n"
        bool fits = true;
    };
    struct Line {
        QFont font;
        // Horizontal scale to draw with (1 when the font alone fits).
        double xScale = 1.0;
    };

    // The smallest font a fitted text takes, in points.
    static constexpr double kMinPointSize = 6.0;

    // `text` (lines split at "\n") within `room`: the font as it is when the
    // lines fit; else wrapped at blanks or, where a line has none, between
    // characters, at the largest size whose lines fit (down to the smallest).
    static Caption Fit(const QFont& font, const QString& text, const QSize& room);
    // One line within `width` pixels: smaller, then condensed.
    static Line FitLine(const QFont& font, const QString& text, int width);
    // Whether a text reads as a number, an amount or a date (digits with
    // separators, signs, points, slashes, percent and brackets).
    static bool IsNumeric(const QString& text);
    // The text's advance drawn as FitLine says.
    static double DrawnWidth(const Line& line, const QString& text);
};

}  // namespace ctl
