#include "support/ReportBuilder.h"
#include "support/TempDir.h"

#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/report/ReportDocument.h"
#include "print/PrintHyokaGaku.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTToti.h"

#include <gtest/gtest.h>

namespace {

// The value-block captions of chapter 1: one "物件番号" or lump-sum caption
// per block.
QStringList blockHeads(const ReportDocument& doc)
{
    QStringList heads;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const ReportItem& item : doc.page(p).items())
            if (item.kind == ReportItem::Kind::Text &&
                (item.text == QStringLiteral("物件番号") || item.text.startsWith(QStringLiteral("　一　　括"))))
                heads << item.text;
    return heads;
}

}  // namespace

// Lump sums per lot: the blocks are the lots the properties are arranged in.
// A standard lot, an income node or a land whose lot was written as Null
// against one written empty opens no block of its own.
TEST(HyokaGakuCheck, OnlyTheLotsOfThePropertiesMakeBlocks)
{
    TempDir dir;
    dao::Database db;
    ASSERT_TRUE(OpenProjectDB(db, dir.path() + QLatin1Char('/'), QStringLiteral("H"), true));
    {
        ReportBuilder b(db, QStringLiteral("画地"));
        const std::int32_t g = b.group(QStringLiteral("Ａ"), 0);
        b.row<ClsTGroup>(g, {{ClsTGroup::col("F_IKKATU_CHK"), std::int16_t(2)}});
        const auto land = [&](const char* title, const vb::Variant& lot) {
            const std::int32_t n = b.node(2, QString::fromUtf8(title), g, {{ClsTTree::col("F_KAKUTI_NO"), lot}});
            b.row<ClsTToti>(n, {{ClsTToti::col("F_HYOKAGAKU"), 100.0}});
        };
        land("1", vb::Variant(QStringLiteral("1")));
        land("2", vb::Variant(QStringLiteral("1")));
        land("3", vb::Variant(QStringLiteral("2")));
        b.node(9, QStringLiteral("標準"), g);
        b.node(6, QStringLiteral("収益"), g);

        ReportDocument doc;
        clsPrintRpt run(doc);
        run.ReadReportState(db, b.report);
        PrintHyokaGaku(run);
        EXPECT_EQ(blockHeads(doc), QStringList({QStringLiteral("　一　　括　　価　　格　"), QStringLiteral("物件番号")}));

        // Lands without a lot number, one Null and one empty: one block, a lump sum of both.
        const std::int32_t h = b.group(QStringLiteral("Ｂ"), 0);
        b.row<ClsTGroup>(h, {{ClsTGroup::col("F_IKKATU_CHK"), std::int16_t(2)}});
        const std::int32_t n1 = b.node(2, QStringLiteral("4"), h);
        const std::int32_t n2 = b.node(2, QStringLiteral("5"), h);
        db.execute(QStringLiteral("UPDATE T_TREE SET F_KAKUTI_NO = NULL WHERE F_CODE = ?"), {vb::Variant(n1)});
        db.execute(QStringLiteral("UPDATE T_TREE SET F_KAKUTI_NO = '' WHERE F_CODE = ?"), {vb::Variant(n2)});
        ReportDocument doc2;
        clsPrintRpt run2(doc2);
        run2.ReadReportState(db, b.report);
        PrintHyokaGaku(run2);
        const QStringList heads = blockHeads(doc2);
        ASSERT_EQ(heads.size(), 3);
        EXPECT_TRUE(heads[2].startsWith(QStringLiteral("　一　　括")));
    }
    CloseDB(db);
}
