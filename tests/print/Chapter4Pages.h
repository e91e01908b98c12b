#pragma once

// Reading printed pages back for the chapter-4 tests: texts with their spread
// characters joined, rows by their frame lines, dump lines by what they hold.

#include "platform/report/ReportDocument.h"

#include <QStringList>
#include <cmath>
#include <vector>

#include <string>

namespace chapter4_pages {

// Lines joined for comparing, readable in a failure.
inline std::string joined(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}

inline double mmOf(double twips)
{
    return twips * 25.4 / 1440;
}

struct PlacedText {
    int page;
    double x, y;  // mm
    QString text;
    const ReportItem* item;
};

// The texts of the pages in drawing order, the characters of a spread line
// joined into one text at the first one's place; page numbers left out.
inline std::vector<PlacedText> placedTexts(const ReportDocument& doc)
{
    std::vector<PlacedText> out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        int spread = 0;
        for (const ReportItem& item : doc.page(p).items()) {
            if (item.kind != ReportItem::Kind::Text)
                continue;
            if (mmOf(item.y) > 282.5 && item.text.startsWith(QLatin1Char('-')))
                continue;
            if (item.spreadLine != 0 && item.spreadLine == spread) {
                out.back().text += item.text;
                continue;
            }
            spread = item.spreadLine;
            out.push_back({p, mmOf(item.x), mmOf(item.y), item.text, &item});
        }
    }
    return out;
}

// "page: text" of every text, CR LF shown as "|".
inline QStringList pageTexts(const ReportDocument& doc)
{
    QStringList out;
    for (const PlacedText& t : placedTexts(doc))
        out << QStringLiteral("%1: %2").arg(t.page).arg(QString(t.text).replace(QStringLiteral("\r\n"), QStringLiteral("|")));
    return out;
}

// The rows of the item tables: for each thin vertical line at x 63 mm, the
// caption lines drawn beside it and the row's height in whole millimetres,
// as "caption|caption height".
inline QStringList gaikyoRows(const ReportDocument& doc)
{
    const std::vector<PlacedText> texts = placedTexts(doc);
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const ReportItem& item : doc.page(p).items()) {
            if (item.kind != ReportItem::Kind::Line || item.w != 0 || std::abs(mmOf(item.x) - 63) > 0.1)
                continue;
            const double top = mmOf(item.y), bottom = mmOf(item.y + item.h);
            QStringList caption;
            for (const PlacedText& t : texts)
                if (t.page == p && std::abs(t.x - 30) < 0.1 && t.y >= top && t.y < bottom)
                    caption << t.text;
            out << caption.join(QLatin1Char('|')) + QLatin1Char(' ') + QString::number(std::lround(bottom - top));
        }
    return out;
}

// The dump's lines holding the text.
inline QStringList dumpLinesWith(const ReportDocument& doc, const QString& text)
{
    return doc.dump().split(QLatin1Char('\n')).filter(text);
}

}  // namespace chapter4_pages
