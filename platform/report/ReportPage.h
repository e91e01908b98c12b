#pragma once

#include "platform/report/ReportFont.h"
#include "platform/report/ReportItem.h"

#include <QPageLayout>
#include <QSizeF>
#include <vector>

class QPainter;
class QRectF;

// One page of a report: its paper and orientation, what is drawn on it, and
// the drawing state (font, alignment, second text setting, pen), which stays
// until set again. Positions are twips from the sheet's top-left corner; no
// margin of its own. Texts break lines at CR LF only and are not clipped.
class ReportPage {
public:
    ReportPage();  // A4 portrait, 11906 x 16838

    // The paper in portrait sense and the orientation; size() is as seen.
    void setPaper(const QSizeF& portraitTwips, QPageLayout::Orientation orientation);
    QSizeF paper() const { return paper_; }
    QPageLayout::Orientation orientation() const { return orientation_; }
    QSizeF size() const;

    const ReportFont& font() const { return font_; }
    // Raises when the font cannot be drawn (report::resolveFont).
    void setFont(const ReportFont& font);
    int alignment() const { return alignment_; }
    void setAlignment(int alignment) { alignment_ = alignment; }
    int textSetting() const { return textSetting_; }
    void setTextSetting(int setting) { textSetting_ = setting; }
    // Style 0 none, 1 solid, 2 dashed, 3 dotted, 4 dash-dot (anything else
    // draws solid); width in thin-rule units; colour RGB.
    void setPen(int style, int width, QRgb colour);
    int penStyle() const { return penStyle_; }
    int penWidth() const { return penWidth_; }
    QRgb penColour() const { return penColour_; }

    void drawLine(double x1, double y1, double x2, double y2);
    void drawText(const QString& text, double left, double top, double width, double height);
    void drawPicture(const QImage& picture, double left, double top, double width, double height);
    // The texts drawn between these calls are the characters of one spread
    // line (ReportItem::spreadLine).
    void beginSpreadLine() { spreadLine_ = ++spreadLines_; }
    void endSpreadLine() { spreadLine_ = 0; }
    // The widest CR LF line and the height of all lines, in twips, in the
    // current font; 0 x 0 for an empty text.
    QSizeF measure(const QString& text) const;

    const std::vector<ReportItem>& items() const { return items_; }
    // Draws the items in twips onto the painter as it is set up.
    void paint(QPainter& painter) const;

private:
    void resolve();

    QSizeF paper_;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    ReportFont font_;
    std::shared_ptr<const report::ResolvedFont> resolved_;
    int alignment_ = 0;
    int textSetting_ = 0;
    int penStyle_ = 1;
    int penWidth_ = 1;
    QRgb penColour_ = 0;
    int spreadLine_ = 0;
    int spreadLines_ = 0;
    std::vector<ReportItem> items_;
};
