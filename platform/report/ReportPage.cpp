/*
 * Records what is drawn on one page as a list of items in twips and replays that list onto a
 * QPainter later. Each draw call copies the pen, or the font, alignment and spread line number, in
 * force at that moment into its item, so later setter calls leave earlier items unchanged. The
 * font is resolved on first need and shared by the items that use it. Painting follows the order
 * of the calls, so later items cover earlier ones.
 */
#include "platform/report/ReportPage.h"

#include "platform/report/PrintFonts.h"

#include <QPainter>
#include <QStringList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

Qt::PenStyle qtPenStyle(int style)
{
    switch (style) {
    case 0: return Qt::NoPen;
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    default: return Qt::SolidLine;
    }
}

}  // namespace

ReportPage::ReportPage() : paper_(11906, 16838)
{
    // The font is resolved when first used, so an empty page needs no font.
}

void ReportPage::setPaper(const QSizeF& portraitTwips, QPageLayout::Orientation orientation)
{
    paper_ = portraitTwips;
    orientation_ = orientation;
}

QSizeF ReportPage::size() const
{
    // The paper stays in portrait sense, so the default 11906 x 16838 reads as 16838 x 11906 in
    // landscape.
    return orientation_ == QPageLayout::Landscape ? paper_.transposed() : paper_;
}

void ReportPage::setFont(const ReportFont& font)
{
    font_ = font;
    // resolve() does nothing while a font is held, so the old one has to go first. If resolving
    // raises, the new request stays in font_ and the next drawText or measure tries again.
    resolved_.reset();
    resolve();
}

void ReportPage::resolve()
{
    if (!resolved_)
        resolved_ = report::resolveFont(font_);
}

void ReportPage::setPen(int style, int width, QRgb colour)
{
    penStyle_ = style;
    penWidth_ = width;
    penColour_ = colour;
}

void ReportPage::drawLine(double x1, double y1, double x2, double y2)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Line;
    item.x = x1;
    item.y = y1;
    // Negative when the line runs leftwards: from 500 to 200 gives -300, and paint() adds it back
    // to reach the end point.
    item.w = x2 - x1;
    item.h = y2 - y1;
    item.penStyle = penStyle_;
    item.penWidth = penWidth_;
    item.penColour = penColour_;
    items_.push_back(std::move(item));
}

void ReportPage::drawText(const QString& text, double left, double top, double width, double height)
{
    resolve();
    ReportItem item;
    item.kind = ReportItem::Kind::Text;
    item.x = left;
    item.y = top;
    item.w = width;
    item.h = height;
    item.font = font_;
    item.resolved = resolved_;
    item.alignment = alignment_;
    item.textSetting = textSetting_;
    item.spreadLine = spreadLine_;
    item.text = text;
    items_.push_back(std::move(item));
}

void ReportPage::drawPicture(const QImage& picture, double left, double top, double width, double height)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Picture;
    item.x = left;
    item.y = top;
    item.w = width;
    item.h = height;
    item.picture = picture;
    items_.push_back(std::move(item));
}

QSizeF ReportPage::measure(const QString& text) const
{
    if (text.isEmpty())
        return {0, 0};
    const_cast<ReportPage*>(this)->resolve();
    if (!text.contains(QLatin1Char('\r')))
        return {resolved_->metrics.horizontalAdvance(text), resolved_->lineHeight};
    const QStringList lines = text.split(kCrLf);
    double widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, resolved_->metrics.horizontalAdvance(line));
    // A CR LF at the end counts as one more, empty line and adds its height.
    return {widest, resolved_->lineHeight * lines.size()};
}

void ReportPage::paint(QPainter& painter) const
{
    const report::ResolvedFont* current = nullptr;
    const double penUnit = report::kPenUnitMm * report::kTwipsPerMm;
    for (const ReportItem& item : items_) {
        switch (item.kind) {
        case ReportItem::Kind::Line: {
            if (item.penStyle == 0)
                break;
            // At least one unit wide, because Qt draws a pen of width 0 as a hairline whatever the
            // scale.
            QPen pen(QColor::fromRgb(item.penColour), std::max(1, item.penWidth) * penUnit,
                     qtPenStyle(item.penStyle), Qt::SquareCap, Qt::MiterJoin);
            painter.setPen(pen);
            painter.drawLine(QPointF(item.x, item.y), QPointF(item.x + item.w, item.y + item.h));
            break;
        }
        case ReportItem::Kind::Text: {
            if (current != item.resolved.get()) {
                current = item.resolved.get();
                painter.setFont(current->font);
            }
            // A line item before this one may have left its own colour and style in the painter.
            if (painter.pen() != QPen(Qt::black))
                painter.setPen(Qt::black);
            const QStringList lines = item.text.contains(QLatin1Char('\r')) ? item.text.split(kCrLf)
                                                                             : QStringList{item.text};
            const double lineHeight = current->lineHeight;
            double top = item.y;
            // Two lines of 240 in a box of 600 start 60 below its top; a block taller than the box
            // starts above it.
            if (item.textSetting == 1)
                top += (item.h - lineHeight * lines.size()) / 2;
            for (const QString& line : lines) {
                double x = item.x;
                if (item.alignment == 1 || item.alignment == 2) {
                    // With 300 to spare, right alignment shifts the line by 300 and centring by
                    // 150.
                    const double spare = item.w - current->metrics.horizontalAdvance(line);
                    x += item.alignment == 1 ? spare : spare / 2;
                }
                // QPainter takes the baseline here, hence the ascent added to the line's top.
                painter.drawText(QPointF(x, top + current->metrics.ascent()), line);
                top += lineHeight;
            }
            break;
        }
        case ReportItem::Kind::Picture:
            painter.drawImage(QRectF(item.x, item.y, item.w, item.h), item.picture);
            break;
        }
    }
}
