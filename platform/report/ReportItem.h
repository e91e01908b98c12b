#pragma once

#include "platform/report/ReportFont.h"

#include <QImage>
#include <QRgb>
#include <QString>
#include <memory>

namespace report {
struct ResolvedFont;
}

// One drawn thing of a page, in twips from the page's top-left corner.
struct ReportItem {
    enum class Kind { Line, Text, Picture };
    Kind kind = Kind::Line;
    // A line runs from (x, y) to (x + w, y + h); texts and pictures fill the box.
    double x = 0, y = 0, w = 0, h = 0;
    // Lines: the pen as the page had it.
    int penStyle = 1;
    int penWidth = 1;
    QRgb penColour = 0;
    // Texts: the page's font, alignment (0 left, 1 right, 2 centred) and the
    // second text setting (1 centres the lines vertically in the box).
    ReportFont font;
    std::shared_ptr<const report::ResolvedFont> resolved;
    int alignment = 0;
    int textSetting = 0;
    // The characters of one spread line share a number above 0 (unique within
    // the page), so that the exports can show them as one text.
    int spreadLine = 0;
    QString text;
    QImage picture;
};
