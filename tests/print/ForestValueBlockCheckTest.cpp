/*
 * Builds a one-group report in a temporary project database, prints it with PrintHyokaGaku and
 * finds the trees' amount among the texts on the pages.
 */
#include "support/ReportBuilder.h"
#include "support/TempDir.h"

#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/report/ReportDocument.h"
#include "print/PrintHyokaGaku.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTRyuboku.h"
#include "records/ClsTToti.h"

#include <gtest/gtest.h>

// A forest group valued as a whole whose lots are set: the standing trees of
// every lot are the group's, whichever lot sorts first.
TEST(ForestValueBlockCheck, LumpSumOfTheGroupShowsTheTreesOfEveryLot)
{
    TempDir dir;
    dao::Database db;
    ASSERT_TRUE(OpenProjectDB(db, dir.path() + QLatin1Char('/'), QStringLiteral("H"), true));
    {
        ReportBuilder b(db, QStringLiteral("森林"));
        const std::int32_t g = b.group(QStringLiteral("Ａ"), 11);
        // 0 asks for one lump sum over the whole group; 2 would make a block per lot.
        b.row<ClsTGroup>(g, {{ClsTGroup::col("F_IKKATU_CHK"), std::int16_t(0)}});
        const auto lotted = [&](std::int16_t kind, const char* title, const char* lot) {
            return b.node(kind, QString::fromUtf8(title), g, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QString::fromUtf8(lot))}});
        };
        b.row<ClsTToti>(lotted(2, "1", "1"), {{ClsTToti::col("F_HYOKAGAKU"), 100.0}});
        b.row<ClsTToti>(lotted(2, "2", "2"), {{ClsTToti::col("F_HYOKAGAKU"), 200.0}});
        // The trees stand in lot 2 while lot 1 sorts first, so a lookup limited to the first lot
        // would miss their 5000.
        b.row<ClsTRyuboku>(lotted(13, "3", "2"),
                           {{ClsTRyuboku::col("F_ROW"), std::int32_t(0)}, {ClsTRyuboku::col("F_IKKATU_KAKAKU"), 5000.0}});

        ReportDocument doc;
        clsPrintRpt run(doc);
        // The run knows only the document until this call hands it the database and report code.
        run.ReadReportState(db, b.report);
        PrintHyokaGaku(run);
        // Texts are gathered in page and item order, so an amount directly follows its caption.
        QStringList texts;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const ReportItem& item : doc.page(p).items())
                if (item.kind == ReportItem::Kind::Text)
                    texts << item.text;
        const qsizetype at = texts.indexOf(QStringLiteral("立木3"));
        ASSERT_GE(at, 0) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(texts.value(at + 1), HyokaGakuAmount(5000));
    }
    // The builder and run, both given db, went out of scope above.
    CloseDB(db);
}
