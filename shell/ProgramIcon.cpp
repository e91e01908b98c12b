/*
 * Renders the built-in SVG onto one transparent pixmap per size and gathers them in a single icon.
 */
#include "shell/ProgramIcon.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

QIcon ProgramIcon()
{
    QSvgRenderer svg(QStringLiteral(":/icons/qshyoka.svg"));
    QIcon icon;
    // An SVG that cannot be read gives a null icon, not seven blank pictures.
    if (!svg.isValid())
        return icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void SetProgramIcon()
{
    QApplication::setWindowIcon(ProgramIcon());
}
