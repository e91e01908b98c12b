#pragma once

#include <QHeaderView>

// The column and row headers of a SpreadGrid: a caption wider than its
// section wraps and, when its lines still do not fit, takes a smaller
// font (ctl::CaptionFit), rather than being cut or elided.
class SpreadHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit SpreadHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    // The room a section's caption has, in pixels.
    QSize captionRoom(int logicalIndex) const;
};
