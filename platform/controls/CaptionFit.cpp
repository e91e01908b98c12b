/*
 * Finds a font, and where needed line breaks or a horizontal scale, by measuring the text and
 * trying smaller sizes until it fits. Fit relies on fitTry, which breaks lines through fitWrap and
 * checks the whole block against the room; FitLine measures a single line and never wraps. Both
 * take their lower limit from fitFloor. No state is kept between calls.
 */
#include "platform/controls/CaptionFit.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ctl {

namespace {

// The font's size in its own unit (points, or pixels for a pixel-sized font).
double fitSize(const QFont& f)
{
    return f.pointSizeF() > 0 ? f.pointSizeF() : double(f.pixelSize());
}

// Keeps the unit the font was set in. Pixel sizes are whole numbers, so 8.5 is cut to 8.
QFont fitResized(const QFont& f, double size)
{
    QFont out = f;
    if (f.pointSizeF() > 0)
        out.setPointSizeF(size);
    else
        out.setPixelSize(std::max(1, int(size)));
    return out;
}

// The smallest size in the font's unit: pixel fonts stop at as many pixels as the points.
double fitFloor(const QFont& f)
{
    // A font already below the limit is its own floor: 5 points stays 5 and is not enlarged to 6.
    return std::min(fitSize(f), CaptionFit::kMinPointSize);
}

// A line broken so that each piece fits `width`: after the last blank that
// keeps a piece within it, else between characters; a piece has at least one character.
QStringList fitWrap(const QFontMetricsF& fm, const QString& line, double width)
{
    QStringList out;
    QString piece;
    for (const QChar ch : line) {
        const QString next = piece + ch;
        if (!piece.isEmpty() && fm.horizontalAdvance(next) > width) {
            const int blank = int(piece.lastIndexOf(QLatin1Char(' ')));
            // With room for four equal characters, "ab cd" overflows at d: "ab" goes out and "cd"
            // begins the next piece. A blank at position 0 is not used, as it would put out an
            // empty piece.
            if (blank > 0 && ch != QLatin1Char(' ')) {
                out << piece.left(blank);
                piece = piece.mid(blank + 1) + ch;
            } else {
                out << piece;
                piece = ch == QLatin1Char(' ') ? QString() : QString(ch);
            }
            continue;
        }
        piece = next;
    }
    // An empty line still yields one empty piece, so blank lines keep their height.
    if (!piece.isEmpty() || out.isEmpty())
        out << piece;
    return out;
}

struct FitTry {
    QStringList lines;
    bool fits = false;
};

FitTry fitTry(const QFont& font, const QStringList& given, const QSize& room, bool wrap)
{
    const QFontMetricsF fm(font);
    FitTry t;
    for (const QString& line : given) {
        if (wrap)
            t.lines << fitWrap(fm, line, room.width());
        else
            t.lines << line;
    }
    double widest = 0;
    for (const QString& line : t.lines)
        widest = std::max(widest, fm.horizontalAdvance(line));
    // Leading counts only between lines: three lines with spacing 14 and leading 2 need 40.
    const double height = t.lines.size() * fm.lineSpacing() - fm.leading();
    t.fits = widest <= room.width() && height <= room.height();
    return t;
}

}  // namespace

CaptionFit::Caption CaptionFit::Fit(const QFont& font, const QString& text, const QSize& room)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList given = plain.split(QLatin1Char('\n'));
    if (fitTry(font, given, room, false).fits)
        return Caption{font, plain, true};
    const double floor = fitFloor(font);
    // Starts at the full size, so wrapping alone is tried before any shrinking.
    for (double size = fitSize(font); size >= floor; size -= 0.5) {
        const QFont f = fitResized(font, size);
        const FitTry t = fitTry(f, given, room, true);
        if (t.fits)
            return Caption{f, t.lines.join(QLatin1Char('\n')), true};
    }
    const QFont smallest = fitResized(font, floor);
    return Caption{smallest, fitTry(smallest, given, room, true).lines.join(QLatin1Char('\n')), false};
}

CaptionFit::Line CaptionFit::FitLine(const QFont& font, const QString& text, int width)
{
    const double room = std::max(1, width);
    const double natural = QFontMetricsF(font).horizontalAdvance(text);
    if (natural <= room)
        return Line{font, 1.0};
    const double floor = fitFloor(font);
    // The size the width allows, then down in half steps until the metrics agree.
    double size = std::max(floor, fitSize(font) * room / natural);
    // Rounds down to a half step: 200 pixels at size 10 in a room of 145 gives 7.25, hence 7.
    // Widths need not scale exactly with size, so the loop measures again.
    size = std::floor(size * 2) / 2;
    QFont f = fitResized(font, std::max(floor, size));
    for (double w = QFontMetricsF(f).horizontalAdvance(text); w > room && fitSize(f) > floor;
         w = QFontMetricsF(f).horizontalAdvance(text))
        f = fitResized(f, std::max(floor, fitSize(f) - 0.5));
    const double w = QFontMetricsF(f).horizontalAdvance(text);
    return Line{f, w > room ? room / w : 1.0};
}

bool CaptionFit::IsNumeric(const QString& text)
{
    static const QString kSigns = QStringLiteral(" ,.-+/%()\u3000\uFF0C\uFF0E\uFF0D\uFF0B\uFF0F\uFF05\u2212\u25B3\u25B2\u00A5\uFFE5");
    bool digit = false;
    for (const QChar ch : text) {
        if (ch.isDigit()) {
            digit = true;
            continue;
        }
        if (!kSigns.contains(ch))
            return false;
    }
    // Separators alone are not a number: "-" and an empty text give false, "1,200" true.
    return digit;
}

double CaptionFit::DrawnWidth(const Line& line, const QString& text)
{
    return QFontMetricsF(line.font).horizontalAdvance(text) * line.xScale;
}

}  // namespace ctl
