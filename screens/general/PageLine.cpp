/*
 * Arranges form widgets in lines: AddPageLine fills one row of a page's two-column grid, while
 * PackedRow and StackedLines bundle several widgets into one that can stand as a single entry in
 * such a row.
 */
#include "screens/general/PageLine.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

void AddPageLine(QGridLayout* grid, int& row, QWidget* caption, const std::vector<QWidget*>& widgets,
                 Qt::Alignment captionAlign)
{
    if (caption)
        grid->addWidget(caption, row, 0, captionAlign);
    auto* box = new QHBoxLayout;
    box->setSpacing(4);
    for (QWidget* w : widgets)
        box->addWidget(w);
    box->addStretch(1);
    // The counter moves on after use: with row at 3 the caption and the box share row 3, and the
    // caller is left with 4, even for a line without widgets.
    grid->addLayout(box, row++, 1);
}

QWidget* PartsParent(std::initializer_list<QWidget*> parts)
{
    for (QWidget* w : parts)
        if (w && w->parentWidget())
            return w->parentWidget();
    return nullptr;
}

QWidget* PackedRow(std::initializer_list<QWidget*> widgets, int spacing)
{
    auto* row = new QWidget(PartsParent(widgets));
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    if (spacing >= 0)
        box->setSpacing(spacing);
    for (QWidget* w : widgets)
        if (w)
            box->addWidget(w);
    box->addStretch(1);
    return row;
}

QWidget* StackedLines(std::initializer_list<QWidget*> widgets)
{
    auto* column = new QWidget(PartsParent(widgets));
    auto* box = new QVBoxLayout(column);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    for (QWidget* w : widgets)
        if (w)
            box->addWidget(w, 0, Qt::AlignHCenter);
    return column;
}
