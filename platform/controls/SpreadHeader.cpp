/*
 * Paints header captions whole by fitting them to their sections. captionRoom measures the space,
 * and CaptionFit chooses line breaks and font for it. The font reaches the painter in
 * paintSection, the broken text and its metrics reach the style option in initStyleOptionForIndex,
 * and both must use the same room to agree.
 */
#include "platform/controls/SpreadHeader.h"

#include "platform/controls/CaptionFit.h"

#include <QPainter>
#include <QStyleOptionHeader>

SpreadHeader::SpreadHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
    // A QHeaderView made outside a table view ignores clicks unless told otherwise.
    setSectionsClickable(true);
}

QSize SpreadHeader::captionRoom(int logicalIndex) const
{
    const int along = sectionSize(logicalIndex);
    const int across = orientation() == Qt::Horizontal ? height() : width();
    const QSize section = orientation() == Qt::Horizontal ? QSize(along, across) : QSize(across, along);
    // The style's margin on either side of a header label.
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    // With a margin of 4, a section of 64 by 20 leaves 56 by 18; neither side goes below 1.
    return QSize(std::max(1, section.width() - 2 * margin), std::max(1, section.height() - 2));
}

void SpreadHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const QString text = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString()
                                 : QString();
    if (!text.isEmpty())
        painter->setFont(ctl::CaptionFit::Fit(painter->font(), text, captionRoom(logicalIndex)).font);
    QHeaderView::paintSection(painter, rect, logicalIndex);
}

void SpreadHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    // The base fills the option first, as it would overwrite the fitted text.
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    const QString text = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString()
                                 : QString();
    if (text.isEmpty())
        return;
    // The caption whole, in the lines and size it fits (the view would elide it).
    const ctl::CaptionFit::Caption fit = ctl::CaptionFit::Fit(font(), text, captionRoom(logicalIndex));
    option->text = fit.text;
    option->fontMetrics = QFontMetrics(fit.font);
    option->textAlignment = option->textAlignment | Qt::AlignVCenter;
}
