#pragma once

// The pages of the valuation chapter's tests as lines of text, and a fresh
// print run on one group of a report, as the chapter's frame sets it up.

#include "support/TempDir.h"

#include "db/MduDBCom.h"
#include "document/OptionRows.h"
#include "document/ProjectDB.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPage.h"
#include "print/clsPrintRpt.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>

inline double valuationMm(double twips)
{
    return std::round(twips * 25.4 / 1440.0 * 10) / 10;
}

// Millimetres of twips, unrounded.
inline double valuationExactMm(double twips)
{
    return twips * 25.4 / 1440.0;
}

// A cell text drawn from its row's top + 2 mm (a machinery item's kind or
// class) in the row from `top` to `foot` (mm): its lines end inside the row,
// it is drawn no smaller than the row needs (a point more would run over
// it), and the row is 9 mm unless 6 pt cannot hold the lines there, then the
// whole millimetres that do. All judged with the run's own measure, so that
// no font's figures are assumed; positions are whole twips, so a few
// hundredths of a millimetre are no difference.
constexpr double kTwipsSlackMm = 0.03;

inline void expectCellFitsItsRow(clsPrintRpt& run, const ReportItem& text, double top, double foot)
{
    const double row = foot - top;
    // The text's box is its lines and 1 mm.
    EXPECT_LE(valuationExactMm(text.y + text.h) - 1, foot + kTwipsSlackMm);
    const auto linesEnd = [&](double size) {
        run.SetFont(size, false, QStringLiteral("ＭＳ 明朝"));
        return 2 + valuationExactMm(run.MeasureText(text.text).height());
    };
    if (text.font.size < 10) {
        EXPECT_GT(linesEnd(text.font.size + 1), row) << text.font.size;
    }
    const double atSix = linesEnd(6);
    EXPECT_NEAR(row, atSix <= 9 ? 9.0 : std::ceil(atSix), kTwipsSlackMm) << atSix;
}

// The texts of the pages, one a line: page, top, the box's left and right in
// mm, the size and the text with its line breaks as "|".
inline QStringList valuationTexts(const ReportDocument& doc, bool withBox = true)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const ReportItem& item : doc.page(p).items()) {
            if (item.kind != ReportItem::Kind::Text || item.text.startsWith(QLatin1Char('-')))
                continue;
            const QString text = QString(item.text).replace(QStringLiteral("\r\n"), QStringLiteral("|"));
            if (withBox)
                out << QStringLiteral("%1 %2 %3-%4 %5 %6")
                           .arg(p)
                           .arg(valuationMm(item.y))
                           .arg(valuationMm(item.x))
                           .arg(valuationMm(item.x + item.w))
                           .arg(item.font.size)
                           .arg(text);
            else
                out << text;
        }
    return out;
}

// A table's marker: the caption of its rightmost column, its lines joined
// by "/".
inline QString tableCaptionText(const ReportItem& item)
{
    return QString(item.text).replace(QStringLiteral("\r\n"), QStringLiteral("/"));
}

// The rightmost caption of each caption row of the page: a caption row is
// the 10 pt texts at one top, at least one of them on more than one line
// (the rows of values and totals are single lines).
inline QSet<const ReportItem*> tableCaptionItems(const ReportPage& page)
{
    QMap<double, const ReportItem*> rightmost;
    QSet<double> multiLine;
    for (const ReportItem& item : page.items()) {
        if (item.kind != ReportItem::Kind::Text || item.font.size != 10)
            continue;
        const double top = valuationMm(item.y);
        if (item.text.contains(QStringLiteral("\r\n")))
            multiLine.insert(top);
        const ReportItem*& r = rightmost[top];
        if (!r || item.x + item.w > r->x + r->w)
            r = &item;
    }
    QSet<const ReportItem*> out;
    for (auto it = rightmost.cbegin(); it != rightmost.cend(); ++it)
        if (multiLine.contains(it.key()))
            out.insert(it.value());
    return out;
}

// The tables of the document by their markers, in page order.
inline QStringList tableCaptions(const ReportDocument& doc)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QSet<const ReportItem*> captions = tableCaptionItems(doc.page(p));
        for (const ReportItem& item : doc.page(p).items())
            if (captions.contains(&item))
                out << tableCaptionText(item);
    }
    return out;
}

// The bold lines, diagonals and share bars of a page in mm: "x1,y1-x2,y2
// width" (the thin rules of the rows left out).
inline QStringList valuationLines(const ReportDocument& doc, int page)
{
    QStringList out;
    for (const ReportItem& item : doc.page(page).items())
        if (item.kind == ReportItem::Kind::Line &&
            (item.penWidth != 1 || (item.w != 0 && item.h != 0) || (item.h == 0 && valuationMm(item.x) != 33)))
            out << QStringLiteral("%1,%2-%3,%4 %5")
                       .arg(valuationMm(item.x))
                       .arg(valuationMm(item.y))
                       .arg(valuationMm(item.x + item.w))
                       .arg(valuationMm(item.y + item.h))
                       .arg(item.penWidth);
    return out;
}

// The x of the vertical rules of page 0, "thin / bold" in mm, the box's
// sides at `left` and `right` left out of the thin ones.
inline QString valuationRules(const ReportDocument& doc, double left, double right)
{
    QList<double> thin, bold;
    for (const ReportItem& item : doc.page(0).items()) {
        if (item.kind != ReportItem::Kind::Line || item.w != 0 || item.h == 0)
            continue;
        const double x = valuationMm(item.x);
        if (item.penWidth != 1)
            bold << x;
        else if (x != left && x != right)
            thin << x;
    }
    std::sort(thin.begin(), thin.end());
    std::sort(bold.begin(), bold.end());
    QStringList t, b;
    for (double x : thin)
        t << QString::number(x);
    for (double x : bold)
        b << QString::number(x);
    return t.join(' ') + " / " + b.join(' ');
}

// A fresh run of the report on a first page, with the group's options,
// format and property counts.
inline std::unique_ptr<clsPrintRpt> startValuationRun(dao::Database& db, std::int32_t report, std::int32_t group,
                                                      ReportDocument& doc)
{
    auto run = std::make_unique<clsPrintRpt>(doc);
    run->ReadReportState(db, report);
    run->AddRptPage(12);
    ReadOptionList(run->Option, db, report, group);
    run->ShosikiType = GetShosikiType(db, group);
    run->CountLandBuilding = 0;
    run->CountSite = 0;
    for (int kind : {2, 3, 5})
        run->CountLandBuilding += CountBukken(db, group, kind, QString(), report);
    for (int kind : {10, 12, 15})
        run->CountSite += CountBukken(db, group, kind, QString(), report);
    return run;
}

// An option setting of the group, the rest as it inherits them.
inline void setValuationOption(dao::Database& db, std::int32_t report, std::int32_t group, const char* item,
                               int setting)
{
    clsOption o;
    ReadOptionList(o, db, report, group);
    o.Settei(clsOption::Ref(item), setting);
    WriteOptionList(o, db, report, group, true);
}

// A column of the report's heading.
inline void setValuationHeading(dao::Database& db, std::int32_t report, const char* column, const vb::Variant& value)
{
    db.execute(QStringLiteral("UPDATE T_HYODAI SET %1 = ? WHERE F_LINK_CODE = ?").arg(QLatin1String(column)),
               {value, vb::Variant(report)});
}

// A report database in a temporary folder and a run drawn on a fresh document
// per start().
class ValuationRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(OpenProjectDB(db, dir.path() + QLatin1Char('/'), QStringLiteral("H"), true)); }
    void TearDown() override
    {
        run.reset();
        CloseDB(db);
    }
    clsPrintRpt& startRun(std::int32_t report, std::int32_t group)
    {
        run.reset();
        doc = std::make_unique<ReportDocument>();
        run = startValuationRun(db, report, group, *doc);
        return *run;
    }
    void setFormat(std::int32_t group, int format)
    {
        db.execute(QStringLiteral("UPDATE T_TREE SET F_SHOSIKI_TYPE = ? WHERE F_CODE = ?"),
                   {vb::Variant(std::int16_t(format)), vb::Variant(group)});
    }

    TempDir dir;
    dao::Database db;
    std::unique_ptr<ReportDocument> doc;
    std::unique_ptr<clsPrintRpt> run;
};
