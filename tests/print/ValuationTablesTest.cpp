#include "support/PrintFixtures.h"
#include "support/TempDir.h"
#include "support/ValuationTablesPrint.h"

#include "common/TextHelpers.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/report/ReportDocument.h"
#include "print/PrintKengaiSikitiTable.h"
#include "print/PrintSanshutuKatei.h"
#include "print/PrintSikitiRiyokenSection.h"
#include "print/PrintSikitikenTable.h"
#include "print/PrintTotiTable.h"
#include "print/TableSigns.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTKakuti.h"
#include "records/ClsTToti.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double valuationMm(double twips)
{
    return std::round(twips * 25.4 / 1440.0 * 10) / 10;
}

// The texts of the pages, one a line: page, top, the box's left and right in
// mm, the size and the text with its line breaks as "|".
QStringList valuationTexts(const ReportDocument& doc, bool withBox = true)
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

// The lines of a page in mm: "x1,y1-x2,y2 width".
QStringList valuationLines(const ReportDocument& doc, int page)
{
    QStringList out;
    for (const ReportItem& item : doc.page(page).items())
        if (item.kind == ReportItem::Kind::Line)
            out << QStringLiteral("%1,%2-%3,%4 %5")
                       .arg(valuationMm(item.x))
                       .arg(valuationMm(item.y))
                       .arg(valuationMm(item.x + item.w))
                       .arg(valuationMm(item.y + item.h))
                       .arg(item.penWidth);
    return out;
}

QStringList valuationContaining(const QStringList& all, const QString& part)
{
    QStringList out;
    for (const QString& s : all)
        if (s.contains(part))
            out << s;
    return out;
}

class ValuationTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenProjectDB(db, dir.path() + QLatin1Char('/'), QStringLiteral("H"), true));
        v = print_fixtures::buildValuation(db);
    }
    void TearDown() override
    {
        run.reset();
        CloseDB(db);
    }

    void heading(const char* column, const vb::Variant& value)
    {
        db.execute(QStringLiteral("UPDATE T_HYODAI SET %1 = ? WHERE F_LINK_CODE = ?").arg(QLatin1String(column)),
                   {value, vb::Variant(v.report)});
    }
    void option(std::int32_t group, const char* item, int setting)
    {
        clsOption o;
        ReadOptionList(o, db, v.report, group);
        o.Settei(clsOption::Ref(item), setting);
        WriteOptionList(o, db, v.report, group, true);
    }
    void setToti(std::int32_t node, const char* column, const vb::Variant& value)
    {
        db.execute(QStringLiteral("UPDATE T_TOTI SET %1 = ? WHERE F_BUKKEN_CODE = ?").arg(QLatin1String(column)),
                   {value, vb::Variant(node)});
    }
    void setFormat(std::int32_t group, int format)
    {
        db.execute(QStringLiteral("UPDATE T_TREE SET F_SHOSIKI_TYPE = ? WHERE F_CODE = ?"),
                   {vb::Variant(std::int16_t(format)), vb::Variant(group)});
    }

    // A fresh run on a first page, with the group's options and state.
    clsPrintRpt& start(std::int32_t group)
    {
        run.reset();
        doc = std::make_unique<ReportDocument>();
        run = std::make_unique<clsPrintRpt>(*doc);
        run->ReadReportState(db, v.report);
        run->AddRptPage(12);
        ReadOptionList(run->Option, db, v.report, group);
        run->ShosikiType = GetShosikiType(db, group);
        run->CountLandBuilding = 0;
        run->CountSite = 0;
        for (int kind : {2, 3, 5})
            run->CountLandBuilding += CountBukken(db, group, kind, QString(), v.report);
        for (int kind : {10, 12, 15})
            run->CountSite += CountBukken(db, group, kind, QString(), v.report);
        return *run;
    }

    TempDir dir;
    dao::Database db;
    print_fixtures::Valuation v;
    std::unique_ptr<ReportDocument> doc;
    std::unique_ptr<clsPrintRpt> run;
};

}  // namespace

// The sequence each format runs; the steps not built yet name themselves.
TEST_F(ValuationTablesTest, DispatchRunsTheSequenceOfTheFormat)
{
    const QString g = QString::number(v.groupB);
    struct Case {
        int format;
        int saimu;  // "引受債務相当額"
        QStringList steps;
    } cases[] = {
        {0, 0, {"PrintKisoKakaku", "PrintHyokaHantei", "PrintKyoyoUchiwake"}},
        {12, 0, {"PrintKisoKakaku", "PrintHyokaHantei", "PrintKyoyoUchiwake"}},
        {14, 0, {"PrintKisoKakaku", "PrintHyokaHantei", "PrintKyoyoUchiwake"}},
        {99, 0, {"PrintKisoKakaku", "PrintHyokaHantei", "PrintKyoyoUchiwake"}},
        {19, 0, {"PrintKisoKakaku", "PrintHyokaHanteiHaigu", "PrintKyoyoUchiwake"}},
        {1, 0, {"PrintKisoKakakuShueki", "PrintSekisanSatei", "PrintShuekiKakaku", "PrintHyokaHanteiChosei",
                "PrintKyoyoUchiwake"}},
        {1, 1, {"PrintKisoKakakuShueki", "PrintSekisanSatei", "PrintShuekiKakaku", "PrintHyokaHanteiHikiuke",
                "PrintKyoyoUchiwake"}},
        {2, 0, {"PrintManIttaiKatei", "PrintSikitikenTateKakaku", "PrintHyokaTableIttai"}},
        {3, 0, {"PrintManBunriKatei"}},
        {4, 0, {"PrintManIttaiHijunKatei"}},
        {5, 0, {"PrintManBunriHijunKatei"}},
        {6, 0, {"PrintManIttaiJireiKatei"}},
        {7, 0, {"PrintManBunriJireiKatei"}},
        {8, 0, {"PrintManShinKatei"}},
        {9, 0, {"PrintShinShuekiKatei"}},
        {10, 0, {"PrintNotiKatei"}},
        {11, 0, {"PrintSanrinKatei"}},
        {13, 0, {"PrintManHyojunKatei"}},
        {15, 0, {"PrintShinShuekiKatei"}},
        {16, 0, {"PrintManHyojunKateiKai"}},
        {17, 0, {"PrintManBunriHyojunKatei"}},
        {18, 0, {"PrintStdShuekiKatei"}},
        {20, 0, {"PrintManHaiguKatei"}},
    };
    for (const Case& c : cases) {
        setFormat(v.groupB, c.format);
        option(v.groupB, "引受債務相当額", c.saimu);
        clsPrintRpt& r = start(v.groupB);
        QStringList log;
        r.StubLog = &log;
        PrintSanshutuKatei(r, v.groupB);
        QStringList expected;
        for (const QString& step : c.steps)
            expected << step + QLatin1Char(' ') + g + (step == QLatin1String("PrintShuekiKakaku") ? " Ⅱ" : "");
        EXPECT_EQ(log.join('\n').toStdString(), expected.join('\n').toStdString()) << c.format;
        // Every sequence opens the chapter on a page of its own.
        const QStringList t = valuationTexts(*doc, false);
        EXPECT_EQ(doc->pageCount(), c.format == 2 ? 3 : 2) << c.format;
        EXPECT_TRUE(t.contains(QStringLiteral("第５　評価額算出の過程"))) << c.format;
    }
}

TEST_F(ValuationTablesTest, DispatchSetsTheGroupsStateAndEmptiesTheSignLists)
{
    db.execute(QStringLiteral("UPDATE T_TREE SET F_HYOKA_CHK = 0 WHERE F_CODE = ?"), {vb::Variant(v.land3)});
    clsPrintRpt& r = start(v.groupB);
    r.KisoSignList = QStringLiteral("1①オ");
    r.SikitiSignList = QStringLiteral("ウ,");
    r.KyoyoSignList = QStringLiteral("ア");
    r.ShosikiType = 5;
    PrintSanshutuKatei(r, v.groupA);
    EXPECT_EQ(r.ShosikiType, 0);
    EXPECT_EQ(r.CountLandBuilding, 4);  // lands 1 to 4, land 3 not evaluated
    EXPECT_EQ(r.CountSite, 2);          // sites 5 and 6
    EXPECT_TRUE(r.KisoSignList.isEmpty());
    EXPECT_TRUE(r.SikitiSignList.isEmpty());
    EXPECT_TRUE(r.KyoyoSignList.isEmpty());
    // Format 0 ends with the closing paragraph, an empty line after it.
    const QStringList t = valuationTexts(*doc, false);
    EXPECT_EQ(t.mid(t.size() - 2).join('|').toStdString(), "第５　評価額算出の過程|その他特記事項はない。");
    EXPECT_DOUBLE_EQ(r.CurY, 20 + 6 + 6 + 6);
}

TEST_F(ValuationTablesTest, ClosingParagraphOfAnEmptyTextAddsNoLine)
{
    clsPrintRpt& r = start(v.groupB);
    const double before = r.CurY;
    PrintSonotaBun(r, v.groupB);
    EXPECT_DOUBLE_EQ(r.CurY, before);
}
