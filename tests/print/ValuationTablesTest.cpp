#include "support/PrintFixtures.h"
#include "support/TempDir.h"
#include "support/ValuationTablesPrint.h"
#include "ValuationPages.h"

#include "common/TextHelpers.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/report/ReportDocument.h"
#include "print/PrintKengaiSikitiTable.h"
#include "print/PrintKisoKakaku.h"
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

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class ValuationTablesTest : public ValuationRunTest {
protected:
    void SetUp() override
    {
        ValuationRunTest::SetUp();
        v = print_fixtures::buildValuation(db);
    }

    void heading(const char* column, const vb::Variant& value) { setValuationHeading(db, v.report, column, value); }
    void option(std::int32_t group, const char* item, int setting)
    {
        setValuationOption(db, v.report, group, item, setting);
    }
    void setToti(std::int32_t node, const char* column, const vb::Variant& value)
    {
        db.execute(QStringLiteral("UPDATE T_TOTI SET %1 = ? WHERE F_BUKKEN_CODE = ?").arg(QLatin1String(column)),
                   {value, vb::Variant(node)});
    }

    // A fresh run on a first page, with the group's options and state.
    clsPrintRpt& start(std::int32_t group) { return startRun(v.report, group); }

    print_fixtures::Valuation v;
};

}  // namespace

// The sequence each format runs: the tables it prints for a group of one
// valued lot (no unit, no comparison or income node), the value decisions
// of the land-and-building formats their section.
TEST_F(ValuationTablesTest, DispatchRunsTheSequenceOfTheFormat)
{
    struct Case {
        int format;
        int saimu;  // "引受債務相当額"
        QStringList tables;  // the condominium formats' tables, by their rightmost caption
        const char* section = "";  // the value decision's heading
    } cases[] = {
        {0, 0, {}, "２　評価額の判定"},
        {12, 0, {}, "２　評価額の判定"},
        {14, 0, {}, "２　評価額の判定"},
        {99, 0, {}, "２　評価額の判定"},
        {19, 0, {}, "２　評価額の判定"},
        {1, 0, {}, "Ⅲ．評価額の判定"},
        {1, 1, {}, "Ⅲ．評価額の判定"},
        // Without a unit format 2 has neither the site-right building table
        // nor a breakdown; the others print their breakdown's caption, the
        // valued lot a row.
        {2, 0, {}},
        {3, 0,
         {"敷地価格/(円)/ｱ×ｲ×ｳ×ｴ=ｵ", "敷地利用権等価格/(円)//ｲ×ｳ=ｴ", "加減算後/積算価格/(円)/(ア±イ)×ウ＝エ",
          "評価額/(円)//ｱ×ｲ×ｳ×ｴ×ｵ"}},
        {4, 0, {"試　算　価　格/(円)", "評価額/(円)//ｱ×ｲ×ｳ×ｴ×ｵ=ｶ"}},
        {5, 0,
         {"敷地価格/(円)/ｱ×ｲ×ｳ×ｴ=ｵ", "敷地利用権等価格/(円)//ｲ×ｳ=ｴ", "価格/割合", "試　算　価　格/(円)",
          "評価額/(円)//ｱ×ｲ×ｳ×ｴ×ｵ=ｶ"}},
        {6, 0, {"評価額/(円)//ｱ×ｲ×ｳ×ｴ×ｵ"}},
        {7, 0, {"土地価格/(円)/ア－イ＝ウ", "敷地利用権等価格/(円)//ｲ×ｳ=ｴ", "評価額//(円)/(ｱ±ｲ)×ｳ×ｴ×ｵ"}},
        {8, 0, {"試算価格/(円)/ｱ×ｲ=ｳ", "評価額/(円)//ｱ×ｲ×ｳ×ｴ=ｵ"}},
        // Formats 9 and 15 print their whole chapter too.
        {9, 0, {}},
        // Farmland and forest print their whole chapter.
        {10, 0, {}},
        {11, 0, {}},
        {13, 0, {"試算価格(円)//ｱ×ｲ=ｳ", "評価額/(円)//ｱ×ｲ×ｳ×ｴ×ｵ=ｶ"}},
        {15, 0, {}},
        {16, 0, {"試算価格(円)//ｱ×ｲ=ｳ", "評価額/(円)//ｱ×ｲ×ｳ×ｴ×ｵ=ｶ"}},
        {17, 0,
         {"建付地価格/(円)/ｱ×ｲ×ｳ×ｴ×ｵ=ｶ", "土地利用権等価格/(円)//ｲ×ｳ=ｴ", "価格/割合", "試算価格(円)//ｱ×ｲ=ｳ",
          "案分後の価格/(円)/ｱ×ｲ", "評価額/(円)//ｱ×ｲ×ｳ×ｴ×ｵ=ｶ"}},
        {18, 0, {}},
        {20, 0, {"試算価格(円)//ｱ×ｲ=ｳ", "評価額/(円)/ｱ×ｲ×ｳ×ｴ×ｵ/×ｶ=ｷ"}},
    };
    const QList<int> condominium{2, 3, 4, 5, 6, 7, 8, 13, 16, 17, 20};
    for (const Case& c : cases) {
        setFormat(v.groupB, c.format);
        option(v.groupB, "引受債務相当額", c.saimu);
        clsPrintRpt& r = start(v.groupB);
        PrintSanshutuKatei(r, v.groupB);
        if (condominium.contains(c.format)) {
            EXPECT_EQ(tableCaptions(*doc).join('\n').toStdString(), c.tables.join('\n').toStdString())
                << c.format;
        }
        // Every sequence opens the chapter on a page of its own.
        const QStringList t = valuationTexts(*doc, false);
        // Format 18 prints its section ２ and its Ⅲ on pages of their own, as
        // do the value decisions; the income formats their part Ⅱ (empty
        // here: no income property).
        if (*c.section) {
            EXPECT_TRUE(t.contains(QString::fromUtf8(c.section))) << c.format;
            // Format 1's Ⅲ carries group Ｂ's text: its value table on the page of its heading.
            const int sectionPage = valuationTexts(*doc, true)
                                        .filter(QString::fromUtf8(c.section))
                                        .value(0)
                                        .section(' ', 0, 0)
                                        .toInt();
            EXPECT_EQ(sectionPage, doc->pageCount() - 1) << c.format;
        } else {
            const int income = c.format == 9 || c.format == 15 || c.format == 18;
            // The condominium formats other than 3 and 6 print their value
            // decision (4 and 5 also their comparison part) on pages of their own.
            const int own = c.format == 3 || c.format == 6 || c.format == 10 || c.format == 11 ? 0
                            : c.format == 4 || c.format == 5 || c.format == 18 ? 2
                                                                                : 1;
            EXPECT_EQ(doc->pageCount(), 2 + income + own) << c.format;
        }
        const char* title = c.format == 4 ? "第５　試算価格の査定（評価額算出の過程）"
                            : c.format == 6 || c.format == 7 ? "第５　試算価格の査定（取引事例比較法）"
                            : c.format == 8 ? "第５　試算価格の算定（評価額算出過程）"
                                            : "第５　評価額算出の過程";
        EXPECT_TRUE(t.contains(QString::fromUtf8(title))) << c.format;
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
    // Only what this group's section １ added: its lots' items and table signs.
    // (quoted by the value decision's captions, which add the site-use-right item).
    EXPECT_TRUE(r.KisoSignList.startsWith(QStringLiteral("(1①"))) << r.KisoSignList.toStdString();
    EXPECT_TRUE(r.SikitiSignList.startsWith(QStringLiteral("(2①"))) << r.SikitiSignList.toStdString();
    EXPECT_TRUE(r.KyoyoSignList.isEmpty());
    // Format 0 ends with the closing paragraph, an empty line after it.
    const QStringList t = valuationTexts(*doc, false);
    EXPECT_EQ(t.first().toStdString(), "第５　評価額算出の過程");
    EXPECT_EQ(t.last().toStdString(), "その他特記事項はない。");
    const double before = r.CurY;
    PrintSonotaBun(r, v.groupA);
    EXPECT_DOUBLE_EQ(r.CurY, before + 6 + 6);
}

TEST_F(ValuationTablesTest, ClosingParagraphOfAnEmptyTextAddsNoLine)
{
    clsPrintRpt& r = start(v.groupB);
    const double before = r.CurY;
    PrintSonotaBun(r, v.groupB);
    EXPECT_DOUBLE_EQ(r.CurY, before);
}

// Lot "1" mixes 建付地 and 更地 under the share and market options: both
// forms, their columns and the result column's bold frame. Texts: page, top,
// box, size, text; the vacant land's building fit and its sole share are
// crossed, the 1/3 share stands over its bar.
TEST_F(ValuationTablesTest, MixedLotPrintsBothLandTableForms)
{
    clsPrintRpt& r = start(v.groupA);
    PrintTotiTableSijo(r, v.groupA, QStringLiteral("1"));
    EXPECT_EQ(valuationTexts(*doc).join('\n').toStdString(), R"(0 22 33-44 10 物件|番号
0 22 44-71 10 標準画地価格|(円／㎡)|ア
0 22 71-86 10 個別|格差|イ
0 22 86-109 10 地積|(㎡)|ウ
0 22 109-124 10 建付減価||エ
0 22 124-142 10 共有持分|割合|オ
0 22 142-157 10 市場性|修正率|カ
0 22 157-192 10 更地･建付地価格|(円)|ｱ×ｲ×ｳ×ｴ×ｵ×ｶ=ｷ
0 38 34-43 10 1
0 39 0-70 10 150,000
0 39 0-84 10 1.05
0 39 0-107 10 200.50
0 39 0-122 10 0.95
0 38 124-142 10 1
0 42 124-142 10 3
0 39 0-155 10 0.90
0 39 0-190 10 9,993,025
0 47 34-43 10 2
0 48 0-70 10 150,000
0 48 0-84 10 0.98
0 48 0-107 10 120.25
0 48 0-155 10 1.00
0 48 0-190 10 17,676,750
0 61 35-73.8 10 個別格差は角地による。)");
    EXPECT_EQ(valuationLines(*doc, 0).join('\n').toStdString(), R"(157,20-157,37 3
192,20-192,37 3
157,20-192,20 3
157,37-157,46 3
192,37-192,46 3
126,41.7-141,41.7 1
157,46-157,55 3
192,46-192,55 3
109,55-124,46 1
124,55-142,46 1
157,55-192,55 3)");
    EXPECT_EQ(r.KisoSignList, QStringLiteral("キ"));
    clsPrintRpt& r2 = start(v.groupA);
    PrintTotiTable(r2, v.groupA, QStringLiteral("1"), false);
    // The 15 mm caption (no market column, 補正率 under the fit) and the full-width dot;
    // the rows as above without the market cell, 2 mm higher.
    const QStringList plain = valuationTexts(*doc);
    EXPECT_EQ(plain.mid(4, 3).join('\n').toStdString(), R"(0 22 109-124 10 建付減価|補正率|エ
0 22 124-142 10 共有持分|割合|オ
0 22 142-192 10 更地・建付地価格|(円)|ｱ×ｲ×ｳ×ｴ×ｵ=ｶ)");
    EXPECT_EQ(plain.mid(7, 2).join('\n').toStdString(), "0 36 34-43 10 1\n0 37 0-70 10 150,000");
    EXPECT_EQ(plain.size(), 21);
    EXPECT_EQ(valuationLines(*doc, 0).join('\n').toStdString(), R"(142,20-142,35 3
192,20-192,35 3
142,20-192,20 3
142,35-142,44 3
192,35-192,44 3
126,39.7-141,39.7 1
142,44-142,53 3
192,44-192,53 3
109,53-124,44 1
124,53-142,44 1
142,53-192,53 3)");
}

// Which option settings switch which columns: the caption boxes of the
// land table with the market column and of the out-of-case table.
TEST_F(ValuationTablesTest, OptionSettingsSwitchTheColumns)
{
    struct Case {
        int share, market;
        const char* sijo;    // caption boxes of PrintTotiTableHeadSijo after the area
        const char* kengai;  // caption boxes of PrintKengaiSikitiHead after the building fit
    } cases[] = {
        {0, 0, "109-124 建付減価, 124-184 建付地価格", "113-146 敷地利用権, 146-188 敷地利用権"},
        // The share caption is centred over 113-127 and the site-use share over
        // 130-163 although their rules stand at 126 and 160.
        {1, 0, "109-124 建付減価, 124-142 共有持分, 142-192 建付地価格",
         "113-127 共有持, 130-163 敷地利用権, 160-188 敷地利用権"},
        {0, 1, "109-124 建付減価, 124-139 市場性, 139-184 建付地価格",
         "113-124 市場性, 124-146 敷地利用権, 146-188 敷地利用権"},
        {1, 1, "109-124 建付減価, 124-142 共有持分, 142-157 市場性, 157-192 建付地価格",
         "113-127 共有持, 127-138 市場性, 138-160 敷地利用権, 160-188 敷地利用権"},
        {1, 2, "109-124 建付減価, 124-142 共有持分, 142-157 市場性, 157-192 建付地価格",
         "113-127 共有持, 127-138 市場性, 138-160 敷地利用権, 160-188 敷地利用権"},
        // Market setting 3 and share setting 2 bring no column.
        {1, 3, "109-124 建付減価, 124-142 共有持分, 142-192 建付地価格",
         "113-127 共有持, 130-163 敷地利用権, 160-188 敷地利用権"},
        {2, 1, "109-124 建付減価, 124-139 市場性, 139-184 建付地価格",
         "113-124 市場性, 124-146 敷地利用権, 146-188 敷地利用権"},
    };
    for (const Case& c : cases) {
        option(v.groupA, "共有持分割合", c.share);
        option(v.groupA, "市場性修正率", c.market);
        const auto boxes = [&](double from) {
            QStringList out;
            for (const QString& t : valuationTexts(*doc)) {
                const QStringList f = t.split(QLatin1Char(' '));
                const QString box = f[2];
                if (box.section(QLatin1Char('-'), 0, 0).toDouble() > from)
                    out << box + QLatin1Char(' ') + f.mid(4).join(QLatin1Char(' ')).section(QLatin1Char('|'), 0, 0);
            }
            return out.join(QStringLiteral(", ")).toStdString();
        };
        clsPrintRpt& r = start(v.groupA);
        PrintTotiTableHeadSijo(r, 0, HasShareColumn(r), false);
        EXPECT_EQ(boxes(100), c.sijo) << c.share << c.market;
        start(v.groupA);
        PrintKengaiSikitiHead(*run, HasShareColumn(*run), false);
        EXPECT_EQ(boxes(105), c.kengai) << c.share << c.market;
    }
}

// The formula captions of the chapter as printed, by the equals switch.
TEST_F(ValuationTablesTest, GoldenFormulaCaptions)
{
    option(v.groupB, "共有持分割合", 1);
    struct Case {
        int togo;
        const char* formulas;
    } cases[] = {
        // Group Ａ: lots "1" (mixed), "10" (更地) and "2" in the market land
        // form (section １), the value decision with the site-use-right table
        // and the two out-of-case tables (broken over two lines in their 28 mm
        // column) and its value table over two pages, then the plain land
        // form; group Ｂ with the share column in both land forms, the
        // covered-range table (ア shown, not a factor) in its value decision;
        // group Ｃ's site-right tables with and without the right-ratio column,
        // its reconciliation table and its breakdown (a caption alone: no
        // unit, so no composition-share column).
        {0,
         "更地･建付地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ×ｶ=ｷ\n"
         "更地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ=ｶ\n"
         "建付地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ×ｶ=ｷ\n"
         "敷地利用権等価格: (円)/ｱ×ｲ=ｳ\n"
         "敷地利用権: ｱ×ｲ×ｳ×ｴ×ｵ/×ｶ×ｷ=ｸ\n"
         "敷地利用権: ｱ×ｲ×ｳ×ｴ×ｵ/×ｶ×ｷ=ｸ\n"
         "評価額: (ｱ±ｲ)×ｳ×ｴ×ｵ/×ｶ\n"
         "評価額: (ｱ±ｲ)×ｳ×ｴ×ｵ/×ｶ\n"
         "更地・建付地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ=ｶ\n"
         "更地価格: (円)/ｱ×ｲ×ｳ×ｴ=ｵ\n"
         "建付地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ=ｶ\n"
         "建付地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ×ｶ=ｷ\n"
         "敷地利用権等価格: /ｲ×ｳ=ｴ\n"
         "評価額: (ｱ±ｲ)×ｳ×ｴ×ｵ/×ｶ\n"
         "建付地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ=ｶ\n"
         "敷地権価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ×ｶ=ｷ\n"
         "敷地権価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ=ｶ\n"
         "試算価格(円): /ｱ×ｲ=ｳ\n"
         "評価額: /ｱ×ｲ×ｳ×ｴ×ｵ=ｶ"},
        {1,
         "更地･建付地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ×ｶ≒ｷ\n"
         "更地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ≒ｶ\n"
         "建付地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ×ｶ≒ｷ\n"
         "敷地利用権等価格: (円)/ｱ×ｲ≒ｳ\n"
         "敷地利用権: ｱ×ｲ×ｳ×ｴ×ｵ/×ｶ×ｷ≒ｸ\n"
         "敷地利用権: ｱ×ｲ×ｳ×ｴ×ｵ/×ｶ×ｷ≒ｸ\n"
         "評価額: (ｱ±ｲ)×ｳ×ｴ×ｵ/×ｶ\n"
         "評価額: (ｱ±ｲ)×ｳ×ｴ×ｵ/×ｶ\n"
         "更地・建付地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ≒ｶ\n"
         "更地価格: (円)/ｱ×ｲ×ｳ×ｴ≒ｵ\n"
         "建付地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ≒ｶ\n"
         "建付地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ×ｶ≒ｷ\n"
         "敷地利用権等価格: /ｲ×ｳ≒ｴ\n"
         "評価額: (ｱ±ｲ)×ｳ×ｴ×ｵ/×ｶ\n"
         "建付地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ≒ｶ\n"
         "敷地権価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ×ｶ≒ｷ\n"
         "敷地権価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ≒ｶ\n"
         "試算価格(円): /ｱ×ｲ=ｳ\n"
         "評価額: /ｱ×ｲ×ｳ×ｴ×ｵ≒ｶ"},
        {2,
         "更地･建付地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ×ｶ\n"
         "更地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ\n"
         "建付地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ×ｶ\n"
         "敷地利用権等価格: (円)/ｱ×ｲ\n"
         "敷地利用権: ｱ×ｲ×ｳ×ｴ×ｵ/×ｶ×ｷ\n"
         "敷地利用権: ｱ×ｲ×ｳ×ｴ×ｵ/×ｶ×ｷ\n"
         "評価額: (ｱ±ｲ)×ｳ×ｴ×ｵ/×ｶ\n"
         "評価額: (ｱ±ｲ)×ｳ×ｴ×ｵ/×ｶ\n"
         "更地・建付地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ\n"
         "更地価格: (円)/ｱ×ｲ×ｳ×ｴ\n"
         "建付地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ\n"
         "建付地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ×ｶ\n"
         "敷地利用権等価格: /ｲ×ｳ\n"
         "評価額: (ｱ±ｲ)×ｳ×ｴ×ｵ/×ｶ\n"
         "建付地価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ\n"
         "敷地権価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ×ｶ\n"
         "敷地権価格: (円)/ｱ×ｲ×ｳ×ｴ×ｵ\n"
         "試算価格(円): /ｱ×ｲ\n"
         "評価額: /ｱ×ｲ×ｳ×ｴ×ｵ"},
    };
    for (const Case& c : cases) {
        heading("F_TOGO_CHK", vb::Variant(std::int16_t(c.togo)));
        const std::unique_ptr<ReportDocument> d = print_fixtures::printValuationTables(db, v.report);
        QStringList formulas;
        for (const QString& t : valuationTexts(*d, false))
            if (t.contains(QStringLiteral("×")))
                formulas << t.section(QLatin1Char('|'), 0, 0) + QStringLiteral(": ") +
                                t.section(QLatin1Char('|'), -2).replace(QLatin1Char('|'), QLatin1Char('/'));
        EXPECT_EQ(formulas.join('\n').toStdString(), c.formulas) << c.togo;
    }
    // The sign run and the narrowing alone.
    const char* const expected[] = {"ｱ×ｲ×ｳ=ｴ", "ｱ×ｲ×ｳ≒ｴ", "ｱ×ｲ×ｳ"};
    for (int togo = 0; togo <= 2; ++togo) {
        heading("F_TOGO_CHK", vb::Variant(std::int16_t(togo)));
        clsPrintRpt& r = start(v.groupA);
        TableSigns signs;
        signs.Factor();
        signs.Factor();
        signs.Factor();
        EXPECT_EQ(signs.Caption(r).toStdString(), expected[togo]) << togo;
        EXPECT_EQ(signs.Current(), QStringLiteral("エ"));
    }
    TableSigns minus;
    minus.Factor();
    minus.Factor(QStringLiteral("－"));
    clsPrintRpt& r = start(v.groupA);
    EXPECT_EQ(minus.Caption(r).toStdString(), "ｱ-ｲ");
}

// Section １ in its four forms over group Ａ's lots "1", "10" and "2": what
// stands before the section, its title, the land table form of the lots, the
// machinery (only with shared-use property, only in two forms) and the
// group's added text last.
TEST_F(ValuationTablesTest, SectionOneForms)
{
    db.execute(QStringLiteral("UPDATE T_GROUP SET F_KISO_TUIKI_BUN = ?, F_HYOKAGAKU_SANSHUTU_BUN = ? "
                              "WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
               {vb::Variant(QStringLiteral("基礎価格の追記。")), vb::Variant(QStringLiteral("算出過程の文章。")),
                vb::Variant(v.report), vb::Variant(v.groupA)});
    const auto titleCheck = [&](int value) {
        db.execute(QStringLiteral("UPDATE T_GROUP SET F_KISO_TITLE_CHK = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
                   {vb::Variant(std::int16_t(value)), vb::Variant(v.report), vb::Variant(v.groupA)});
    };
    struct Case {
        void (*print)(clsPrintRpt&, std::int32_t);
        int titleChk;
        bool shared;  // a shared-use property in the group
        const char* opening;
        const char* table;  // the first lot's table title
        bool machinerySteps;
    } cases[] = {
        {PrintKisoKakaku, 0, false, "第５　評価額算出の過程|１　基礎となる価格", "更地･建付地価格", false},
        {PrintKisoKakaku, 0, true, "第５　評価額算出の過程|１　基礎となる価格", "更地･建付地価格", true},
        {PrintKisoKakakuShueki, 0, true, "第５　評価額算出の過程|Ⅰ　積算価格の試算|１　基礎となる価格",
         "更地・建付地価格", true},
        {PrintKisoKakakuShin, 0, true,
         "第５　評価額算出の過程|Ⅰ　積算価格の試算|１　基礎となる価格及び評価額（一括価格）の判定",
         "更地・建付地価格", false},
        {PrintKisoKakakuShin, 1, false, "第５　評価額算出の過程|Ⅰ　積算価格の試算|１　基礎となる価格",
         "更地・建付地価格", false},
        {PrintKisoKakakuSanshutu, 0, true,
         "第５　評価額算出の過程|算出過程の文章。|Ⅰ　積算価格の試算|１　基礎となる価格", "更地･建付地価格", false},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.opening) + (c.shared ? " shared" : "");
        titleCheck(c.titleChk);
        db.execute(QStringLiteral("DELETE FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 14"),
                   {vb::Variant(v.report)});
        if (c.shared)
            db.execute(QStringLiteral("INSERT INTO T_TREE (F_LINK_CODE, F_CODE, F_GROUP_NO, F_BUKKEN_TYPE, "
                                      "F_HYOKA_CHK) VALUES (?, 9001, ?, 14, 1)"),
                       {vb::Variant(v.report), vb::Variant(v.groupA)});
        clsPrintRpt& r = start(v.groupA);
        r.HeadingNo = 7;
        c.print(r, v.groupA);
        const QStringList t = valuationTexts(*doc, false);
        const int opening = int(QString::fromUtf8(c.opening).count(QLatin1Char('|'))) + 1;
        EXPECT_EQ(t.mid(0, opening).join('|').toStdString(), c.opening) << what;
        // Lots in text order, numbered from ① again.
        QStringList lots;
        for (const QString& text : t)
            if (text.startsWith(QStringLiteral("①")) || text.startsWith(QStringLiteral("②")) ||
                text.startsWith(QStringLiteral("③")))
                lots << text.left(1);
        EXPECT_EQ(lots.join(QString()).toStdString(), "①②③") << what;
        const auto table = std::find_if(t.begin(), t.end(), [](const QString& text) {
            return text.startsWith(QStringLiteral("更地"));
        });
        ASSERT_NE(table, t.end()) << what;
        EXPECT_TRUE(table->startsWith(QString::fromUtf8(c.table))) << what << " " << table->toStdString();
        // The machinery heading after the three lots, and its table.
        EXPECT_EQ(t.filter(QRegularExpression(QStringLiteral("^④　.*機械器具等"))).size(), c.machinerySteps ? 1 : 0)
            << what;
        EXPECT_EQ(t.filter(QStringLiteral("査定再調達原価")).size(), c.machinerySteps ? 1 : 0) << what;
        EXPECT_EQ(t.last().toStdString(), "基礎価格の追記。") << what;
        EXPECT_EQ(r.KisoSignList.left(2).toStdString(), "1①") << what;
    }
}

// A short page: the caption block repeats with its signs from ア, the result
// column is closed at the foot only by the market land form and the plain
// site-use-right table; the base-price list takes its sign once, the
// site-right list once for every page the caption is drawn on.
TEST_F(ValuationTablesTest, TablesOverAPageBreak)
{
    ReportBuilder b(db, QStringLiteral("改頁"));
    b.heading({{ClsTHyodai::col("F_PAGE_OFFSETY"), vb::Variant(-225.0)}});  // a lower limit of 57 mm
    const ReportBuilder::Values lot{{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}};
    const ReportBuilder::Values leased{{ClsTToti::col("F_SIKITI_NAIYO"), vb::Variant(QStringLiteral("賃借権"))},
                                       {ClsTToti::col("F_KISO_KAKAKU"), vb::Variant(1000.0)},
                                       {ClsTToti::col("F_SIKITI_HANI_KAKAKU"), vb::Variant(1000.0)}};
    const std::int32_t land = b.group(QStringLiteral("Ｄ"), 0);
    const std::int32_t condo = b.group(QStringLiteral("Ｅ"), 13);
    for (int k = 1; k <= 4; ++k) {
        b.row<ClsTToti>(b.node(2, QString::number(k), land, lot), leased);
        b.row<ClsTToti>(b.node(10, QStringLiteral("S%1").arg(k), land, lot), leased);
        b.row<ClsTToti>(b.node(12, QStringLiteral("C%1").arg(k), condo, lot), leased);
    }
    v.report = b.report;
    struct Case {
        const char* table;
        std::int32_t group;
        int pages;
        const char* closedAtFoot;  // the bold line at the foot of each page but the last
        const char* kiso;
        const char* sikiti;
    } cases[] = {
        // The market column is on by default.
        {"PrintTotiTableSijo", land, 2, "139,55-192,55 3", "カ", ""},
        {"PrintTotiTable", land, 2, "", "オ", ""},
        {"PrintSikitiRiyokenTable", land, 4, "136,49-188,49 3", "", "ウ,ウ,ウ,ウ,"},
        {"PrintSikitiRiyokenHaniTable", land, 4, "", "", "エ,エ,エ,エ,"},
        {"PrintKengaiSikitiTable", land, 4, "", "", "キ,キ,キ,キ,"},
        {"PrintSikitikenTable", condo, 4, "", "", "キ,キ,キ,キ,"},
    };
    for (const Case& c : cases) {
        clsPrintRpt& r = start(c.group);
        const QString name = QString::fromLatin1(c.table);
        const QString one = QStringLiteral("1");
        if (name == QLatin1String("PrintTotiTableSijo"))
            PrintTotiTableSijo(r, c.group, one);
        else if (name == QLatin1String("PrintTotiTable"))
            PrintTotiTable(r, c.group, one, false);
        else if (name == QLatin1String("PrintSikitiRiyokenTable"))
            PrintSikitiRiyokenTable(r, c.group);
        else if (name == QLatin1String("PrintSikitiRiyokenHaniTable"))
            PrintSikitiRiyokenHaniTable(r, c.group);
        else if (name == QLatin1String("PrintKengaiSikitiTable"))
            PrintKengaiSikitiTable(r, c.group, one, 10);
        else
            PrintSikitikenTable(r, c.group, one);
        ASSERT_EQ(doc->pageCount(), c.pages) << c.table;
        for (int p = 0; p < c.pages; ++p) {
            // Every page starts with the caption block, its first sign ア.
            QStringList onPage;
            for (const QString& line : valuationTexts(*doc))
                if (line.startsWith(QString::number(p) + QLatin1Char(' ')))
                    onPage << line;
            ASSERT_FALSE(onPage.isEmpty()) << c.table << p;
            EXPECT_TRUE(onPage[0].contains(QStringLiteral("|")) && onPage.join('\n').contains(QStringLiteral("|ア")))
                << c.table << p;
            if (p + 1 == c.pages)
                continue;
            QStringList foot;
            for (const QString& l : valuationLines(*doc, p))
                if (l.endsWith(QStringLiteral(" 3")) && l.section(QLatin1Char(','), 1, 1).section(QLatin1Char('-'), 0, 0) ==
                                                            l.section(QLatin1Char(','), 2, 2).section(QLatin1Char(' '), 0, 0) &&
                    l.section(QLatin1Char(','), 1, 1).section(QLatin1Char('-'), 0, 0).toDouble() > 45)
                    foot << l;
            EXPECT_EQ(foot.join(';').toStdString(), c.closedAtFoot) << c.table << p;
        }
        EXPECT_EQ(r.KisoSignList.toStdString(), c.kiso) << c.table;
        EXPECT_EQ(r.SikitiSignList.toStdString(), c.sikiti) << c.table;
    }
}

// The lot heading by the heading switches and the format; the base-price
// list gets "1" and the circled number even where the heading has none.
TEST_F(ValuationTablesTest, LotHeadings)
{
    struct Case {
        int bknNoChk, bknTitle, format;
        const char* heading;
    } cases[] = {
        {0, 1, 0, "①　建付地価格（物件1,2）"},
        {0, 0, 0, "①　物件1,2（土地）"},
        {1, 1, 0, "①　建付地価格"},
        {1, 0, 0, "①　土地"},
        {0, 1, 10, "建付地価格（物件1,2）"},
        {1, 0, 11, "土地"},
    };
    for (const Case& c : cases) {
        heading("F_KISO_BKNNO_CHK", vb::Variant(std::int16_t(c.bknNoChk)));
        heading("F_KISO_BKN_TITLE", vb::Variant(std::int16_t(c.bknTitle)));
        clsPrintRpt& r = start(v.groupA);
        r.ShosikiType = c.format;
        r.KisoSignList = QStringLiteral("1①キ");
        r.HeadingNo = 2;
        PrintTotiRiyuBun(r, v.groupA, QStringLiteral("1"));
        const QStringList t = valuationTexts(*doc);
        ASSERT_EQ(t.size(), 2) << c.heading;  // the heading and the reason text
        EXPECT_TRUE(t[0].startsWith(QStringLiteral("0 20 35-"))) << c.heading;
        EXPECT_EQ(t[0].section(' ', 3).toStdString(),
                  "12 " + QString::fromUtf8(c.heading).replace(QStringLiteral("①"), QStringLiteral("②")).toStdString());
        EXPECT_EQ(r.KisoSignList, QStringLiteral("1①キ,1②"));
        EXPECT_EQ(r.HeadingNo, 3);
    }
    // The reason text follows in 12 pt; a lot without its row prints none, a
    // stored leading line break is an empty first line.
    heading("F_KISO_BKNNO_CHK", vb::Variant(std::int16_t(0)));
    clsPrintRpt& r = start(v.groupA);
    PrintTotiRiyuBun(r, v.groupA, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(r.CurY, 26);
    const double before = r.CurY;
    PrintTotiRiyuBun(r, v.groupA, QStringLiteral("10"));
    const QStringList t = valuationTexts(*doc);
    EXPECT_EQ(t.last().toStdString(), "0 37 35-77.3 12 更地として査定した。");
    EXPECT_DOUBLE_EQ(r.CurY, before + 6 + 5 + 5 + 5);
    // A heading of 75 bytes or more prints in 10 pt.
    db.execute(QStringLiteral("UPDATE T_TREE SET F_TITLE = ? WHERE F_CODE = ?"),
               {vb::Variant(QStringLiteral("１２３４５６７８９０１２３４５６７８９０１２３４５６７８９０")), vb::Variant(v.land4)});
    clsPrintRpt& r2 = start(v.groupA);
    PrintTotiRiyuBun(r2, v.groupA, QStringLiteral("2"));
    const QStringList t2 = valuationTexts(*doc);
    EXPECT_EQ(t2[0].section(' ', 3, 3).toStdString(), "10");
    EXPECT_GE(LenAnsi(t2[0].section(' ', 4)), 75);
}

// Format 13: lot "1" holds a leased site (the right-ratio column: a diagonal
// for the owned site, 借地権割合 over the right's name), lot "2" owned sites
// only (no column, the ratio in a wider cell in 10 pt).
TEST_F(ValuationTablesTest, SiteRightTableWithAndWithoutTheRightRatio)
{
    clsPrintRpt& r = start(v.groupC);
    PrintSikitikenTable(r, v.groupC, QStringLiteral("1"));
    PrintSikitikenTable(r, v.groupC, QStringLiteral("2"));
    EXPECT_EQ(valuationTexts(*doc).join('\n').toStdString(), R"(0 22 33-44 10 土地|符号
0 22 44-66 10 標準画地価格|(円／㎡)|ア
0 22 66-76 10 個別|格差|イ
0 22 76-104 10 地積|(㎡)|ウ
0 22 104-117 10 建付減|価|　エ
0 22 117-131 10 権利|割合|オ
0 22 132-155 10 敷地権|割合|カ
0 22 156-192 10 敷地権価格|(円)|ｱ×ｲ×ｳ×ｴ×ｵ×ｶ=ｷ
0 41 34-43 10 A
0 42 0-65 10 300,000
0 42 0-75 10 1.02
0 42 0-103 10 1,234.56
0 42 0-116 10 0.90
0 42 132-155 10 6543/123456
0 42 0-190 10 18,025,393
0 52 34-43 10 B
0 53 0-65 10 300,000
0 53 0-75 10 1.00
0 53 0-103 10 500.00
0 53 0-116 10 0.90
0 53 0-130 10 0.70
0 57 0-130 6 (定期借地権)
0 53 132-155 7 1234567/123456789
0 53 0-190 10 945,000
0 76 33-44 10 土地|符号
0 76 44-66 10 標準画地価格|(円／㎡)|ア
0 76 66-76 10 個別|格差|イ
0 76 76-104 10 地積|(㎡)|ウ
0 76 104-117 10 建付減|価|　エ
0 76 117-156 10 敷地権|割合|オ
0 76 156-192 10 敷地権価格|(円)|ｱ×ｲ×ｳ×ｴ×ｵ=ｶ
0 95 34-43 10 C
0 96 0-65 10 250,000
0 96 0-75 10 1.00
0 96 0-103 10 800.00
0 96 0-116 10 1.00
0 96 118-155 10 1234567/123456789
0 96 0-190 10 2,000,000)");
    EXPECT_EQ(valuationLines(*doc, 0).join('\n').toStdString(), R"(156,20-156,40 3
192,20-192,40 3
156,20-192,20 3
156,40-156,51 3
192,40-192,51 3
117,51-131,40 1
156,51-156,62 3
192,51-192,62 3
156,62-192,62 3
156,74-156,94 3
192,74-192,94 3
156,74-192,74 3
156,94-156,105 3
192,94-192,105 3
156,105-192,105 3)");
    EXPECT_EQ(r.SikitiSignList.toStdString(), "キ,カ,");
    // A single site of a standard format has no land-sign column.
    db.execute(QStringLiteral("UPDATE T_TREE SET F_BUKKEN_TYPE = 2 WHERE F_CODE = ? OR F_CODE = ?"),
               {vb::Variant(v.siteA), vb::Variant(v.siteB)});
    clsPrintRpt& single = start(v.groupC);
    PrintSikitikenTable(single, v.groupC, QStringLiteral("2"));
    const QStringList t = valuationTexts(*doc);
    EXPECT_EQ(t[0].toStdString(), "0 22 33-66 10 標準画地価格|(円／㎡)|ア");
}

// The site-use-right table's right-ratio column, its empty right and the
// side-by-side ratio of the standard formats; the site word.
TEST_F(ValuationTablesTest, SiteUseRightTableForms)
{
    setToti(v.land1, "F_SIKITI_NAIYO", vb::Variant(QString()));
    setToti(v.land1, "F_SIKITI_RITU", vb::Variant(0.0));
    struct Case {
        int format, kenri;
        const char* rows;  // the ratio captions and cells; land 1 has no right recorded, land 4 is leased
    } cases[] = {
        {0, 0, R"(0 22 90-136 10 敷地利用権等割合||イ
0 22 136-188 10 敷地利用権等価格|(円)|ｱ×ｲ=ｳ
0 42 90-136 10 0
0 50 90-136 10 0.60
0 54 90-136 10 賃借権)"},
        // Format 3 shows the right ratio only with the option "権利割合".
        {3, 0, R"(0 22 90-136 10 敷地利用権等割合||イ
0 22 136-188 10 敷地利用権等価格|(円)|ｱ×ｲ=ｳ
0 42 90-136 10 0
0 50 90-136 10 0.60
0 54 90-136 10 賃借権)"},
        {3, 1, R"(0 22 90-105 10 権利|割合|イ
0 22 105-136 10 敷地利用権等割合||ウ
0 22 136-188 10 敷地利用権等価格|(円)|ｱ×ｲ×ｳ=ｴ
0 41 0-104 10 1.00
0 42 105-136 10 0
0 50 0-104 10 0.60
0 54 0-104 10 (賃借権)
0 51 0-135 10 0.60)"},
        {12, 0, R"(0 22 90-136 10 土地利用権等割合||イ
0 22 136-188 10 土地利用権等価格|(円)|ｱ×ｲ=ｳ
0 42 90-136 10 0
0 50 90-136 10 0.60
0 54 90-136 10 賃借権)"},
        // Side by side in the standard formats 14, 17, 18 and 19.
        {14, 0, R"(0 22 90-136 10 土地利用権等割合||イ
0 22 136-188 10 土地利用権等価格|(円)|ｱ×ｲ=ｳ
0 42 90-136 10 0
0 51 90-112 10 0.60
0 51 112-136 10 賃借権)"},
        {18, 0, R"(0 22 90-136 10 土地利用権等割合||イ
0 22 136-188 10 土地利用権等価格|(円)|ｱ×ｲ=ｳ
0 42 90-136 10 0
0 51 90-112 10 0.60
0 51 112-136 10 賃借権)"},
    };
    for (const Case& c : cases) {
        setFormat(v.groupA, c.format);
        option(v.groupA, "権利割合", c.kenri);
        clsPrintRpt& r = start(v.groupA);
        PrintSikitiRiyokenTable(r, v.groupA);
        // The number, building-site price and result cells are those of every form.
        QStringList t;
        for (const QString& line : valuationTexts(*doc)) {
            const QString box = line.section(' ', 2, 2);
            if (!(box.startsWith(QStringLiteral("33-")) || box.startsWith(QStringLiteral("34-")) ||
                  box.startsWith(QStringLiteral("44-")) || box == QLatin1String("0-88") || box == QLatin1String("0-186")))
                t << line;
        }
        EXPECT_EQ(t.join('\n').toStdString(), c.rows) << c.format << c.kenri;
        EXPECT_DOUBLE_EQ(r.CurY, 20 + 20 + 9 + 9 + 6);
    }
    // Only 更地: nothing but 6 mm.
    for (std::int32_t land : {v.land1, v.land4})
        setToti(land, "F_RUIKEI", vb::Variant(std::int16_t(1)));
    clsPrintRpt& r = start(v.groupA);
    PrintSikitiRiyokenTable(r, v.groupA);
    EXPECT_TRUE(doc->page(0).items().empty());
    EXPECT_DOUBLE_EQ(r.CurY, 26);
}

// The section: the table, the group's site text, then the out-of-case and
// out-of-petition headings with their lots' tables.
TEST_F(ValuationTablesTest, SiteUseRightSection)
{
    clsPrintRpt& r = start(v.groupA);
    PrintSikitiRiyokenSection(r, v.groupA);
    QStringList shown;
    for (const QString& t : valuationTexts(*doc))
        if (!t.section(' ', 4).contains(QLatin1Char('|')))
            shown << t;
    // The captions left out, the values, the site text (10 pt, 88 units), the
    // headings (12 pt) and the correction text of lot "1" after its table.
    EXPECT_EQ(shown.join('\n').toStdString(), R"(0 41 34-43 10 1
0 42 0-88 10 9,993,025
0 41 90-136 10 1.00
0 45 90-136 10 所有権
0 42 0-186 10 9,993,025
0 50 34-43 10 4
0 51 0-88 10 12,600,000
0 50 90-136 10 0.60
0 54 90-136 10 賃借権
0 51 0-186 10 7,560,000
0 64 35-91.4 10 敷地利用権は借地権の割合による。
0 74 35-51.9 12 件外敷地
0 105 34-43 10 5
0 106 0-63 10 150,000
0 106 0-75 10 0.95
0 106 0-100 10 50.00
0 106 0-112 10 0.95
0 106 0-137 10 1.00
0 105 140-149.9 7 使用借権
0 109 0-159 10 0.30
0 106 0-186 10 2,030,625
0 119 35-73.8 10 個別格差は角地による。
0 135 35-56.2 12 申立外土地
0 166 34-43 10 6
0 167 0-63 10 120,000
0 167 0-75 10 1.00
0 167 0-100 10 40.00
0 167 0-112 10 1.00
0 167 0-137 10 1.00
0 166 140-147.4 7 賃借権
0 170 0-159 10 0.60
0 167 0-186 10 2,880,000)");
    // The out-of-petition table ends in the sign the list already ends with:
    // each table's caption still adds it.
    EXPECT_EQ(r.SikitiSignList.toStdString(), "ウ,ク,ク,");
    // Kind 10 follows the heading's word; sites of kind 12 count as its lots.
    heading("F_KENGAI_CHK", vb::Variant(std::int16_t(2)));
    db.execute(QStringLiteral("UPDATE T_TREE SET F_BUKKEN_TYPE = 12 WHERE F_CODE = ?"), {vb::Variant(v.site5)});
    clsPrintRpt& r2 = start(v.groupA);
    PrintSikitiRiyokenSection(r2, v.groupA);
    QStringList headings;
    for (const QString& t : valuationTexts(*doc, false))
        if (t.contains(QLatin1Char('|')))
            continue;
        else if (t.startsWith(QStringLiteral("申立外")) || t.startsWith(QStringLiteral("件外")) ||
            t.startsWith(QStringLiteral("目的外")) || t.startsWith(QStringLiteral("個別")))
            headings << t;
    // Lot "1" prints no table (no kind-10 site) but its correction text.
    EXPECT_EQ(headings.join('|').toStdString(), "申立外土地|個別格差は角地による。|申立外土地");
}

// A covered-range price that differs from the base price chooses the
// covered-range form; a vacant land's difference does not.
TEST_F(ValuationTablesTest, SectionChoosesTheCoveredRangeForm)
{
    setToti(v.land2, "F_SIKITI_HANI_KAKAKU", vb::Variant(1.0));  // 更地
    clsPrintRpt& r = start(v.groupA);
    PrintSikitiRiyokenSection(r, v.groupA);
    EXPECT_TRUE(valuationTexts(*doc, false).contains(QStringLiteral("敷地利用権等価格|(円)|ｱ×ｲ=ｳ")));
    setToti(v.land4, "F_SIKITI_HANI_KAKAKU", vb::Variant(1.0));
    clsPrintRpt& r2 = start(v.groupA);
    PrintSikitiRiyokenSection(r2, v.groupA);
    EXPECT_TRUE(valuationTexts(*doc, false).contains(QStringLiteral("敷地利用権等価格|(円)||ｲ×ｳ=ｴ")));
}

// Bad input: a land without its T_TOTI row prints from a cleared record; a
// lot's texts come only from its own T_KAKUTI row and lots only from the
// tree; an empty selection prints nothing.
TEST_F(ValuationTablesTest, BadInput)
{
    db.execute(QStringLiteral("DELETE FROM T_TOTI WHERE F_BUKKEN_CODE = ?"), {vb::Variant(v.land4)});
    clsPrintRpt& r = start(v.groupA);
    PrintTotiTableSijo(r, v.groupA, QStringLiteral("2"));
    QStringList values;
    for (const QString& t : valuationTexts(*doc))
        if (t.startsWith(QStringLiteral("0 39 ")) || t.startsWith(QStringLiteral("0 38 ")))
            values << t.section(' ', 4);
    // Number, standard price, difference, area, fit, market, base price: the record's defaults.
    EXPECT_EQ(values.join(' ').toStdString(), "4 0 1.00 0.00 1.00 1.00 0");
    // A lot row of a lot no node holds any more prints nowhere.
    db.execute(QStringLiteral("INSERT INTO T_KAKUTI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_KAKUTI_NO, F_TOTI_RIYU_BUN, "
                              "F_HOSEI_BUN) VALUES (9001, ?, ?, '9', ?, ?)"),
               {vb::Variant(v.report), vb::Variant(v.groupA), vb::Variant(QStringLiteral("消えた画地の理由")),
                vb::Variant(QStringLiteral("消えた画地の補正"))});
    const std::unique_ptr<ReportDocument> whole = print_fixtures::printValuationTables(db, v.report);
    const QString all = valuationTexts(*whole, false).join('\n');
    EXPECT_FALSE(all.contains(QStringLiteral("消えた画地")));
    // An empty lot: no table, no line, no correction text.
    clsPrintRpt& e = start(v.groupA);
    PrintTotiTable(e, v.groupA, QStringLiteral("1"), true);
    const std::size_t drawn = doc->page(0).items().size();
    PrintTotiTable(e, v.groupA, QStringLiteral("99"), false);
    PrintTotiTableSijo(e, v.groupA, QStringLiteral("99"));
    PrintSikitikenTable(e, v.groupA, QStringLiteral("1"));
    EXPECT_EQ(doc->page(0).items().size(), drawn);
}

// The building-fit increase counts land of kind 2 in both forms, so a site
// of kind 12 with a rate above 1 leaves the caption at 建付減価.
TEST_F(ValuationTablesTest, IncreaseCountsLandOnly)
{
    setToti(v.land1, "F_TATE_RITU", vb::Variant(0.9));
    db.execute(QStringLiteral("UPDATE T_TREE SET F_BUKKEN_TYPE = 12, F_TOTI_TYPE = -1 WHERE F_CODE = ?"),
               {vb::Variant(v.land2)});
    setToti(v.land2, "F_TATE_RITU", vb::Variant(1.1));
    setToti(v.land2, "F_RUIKEI", vb::Variant(std::int16_t(0)));
    setFormat(v.groupA, 3);
    clsPrintRpt& r = start(v.groupA);
    PrintTotiTable(r, v.groupA, QStringLiteral("1"), true);
    const QStringList t = valuationTexts(*doc, false);
    EXPECT_TRUE(t.contains(QStringLiteral("建付減価|補正率|エ")));
    EXPECT_TRUE(t.contains(QStringLiteral("敷地価格|(円)|ｱ×ｲ×ｳ×ｴ×ｵ=ｶ")));
    setToti(v.land1, "F_TATE_RITU", vb::Variant(1.1));
    clsPrintRpt& r2 = start(v.groupA);
    PrintTotiTable(r2, v.groupA, QStringLiteral("1"), true);
    EXPECT_TRUE(valuationTexts(*doc, false).contains(QStringLiteral("建付増価|補正率|エ")));
}

// Share parts print in 6 pt when longer than 9 bytes (8 in the out-of-case
// table); equal parts are a diagonal.
TEST_F(ValuationTablesTest, ShareCellSizes)
{
    struct Case {
        double bunsi, bunbo;
        int maxBytes;
        const char* shown;  // "size numerator/denominator" or "diagonal"
    } cases[] = {
        {1, 3, 9, "10 1/3"},
        {123456789, 999999999, 9, "10 123456789/999999999"},
        {1, 1234567890, 9, "6 1/1234567890"},
        {12345678, 99999999, 8, "10 12345678/99999999"},
        {1, 123456789, 8, "6 1/123456789"},
        {7, 7, 9, "diagonal"},
    };
    for (const Case& c : cases) {
        setToti(v.land1, "F_KYOYU_BUNSI", vb::Variant(c.bunsi));
        setToti(v.land1, "F_KYOYU_BUNBO", vb::Variant(c.bunbo));
        clsPrintRpt& r = start(v.groupA);
        r.SetFont(10);
        const auto land = ReadLandRec(r, v.land1);
        DrawShareCell(r, *land, 124, 18, 126, 141, 142, 9, c.maxBytes);
        const QStringList t = valuationTexts(*doc);
        const QStringList l = valuationLines(*doc, 0);
        if (t.isEmpty()) {
            EXPECT_EQ(l.join(';').toStdString(), "124,29-142,20 1") << c.shown;
            EXPECT_STREQ(c.shown, "diagonal");
            continue;
        }
        ASSERT_EQ(t.size(), 2) << c.shown;
        EXPECT_EQ((t[0].section(' ', 3, 3) + ' ' + t[0].section(' ', 4) + '/' + t[1].section(' ', 4)).toStdString(),
                  c.shown);
        EXPECT_EQ(l.join(';').toStdString(), "126,24.7-141,24.7 1") << c.shown;
        EXPECT_DOUBLE_EQ(r.FontSize, 10);
    }
}

// Format 2's value section: its headings, the group's text after the
// site-right building table (none: the group has no unit) and the
// breakdown (none: no valued unit).
TEST_F(ValuationTablesTest, ValueSectionOfTheIntegratedCondominium)
{
    db.execute(QStringLiteral("UPDATE T_GROUP SET F_SEKISAN_TUIKI_BUN = ? WHERE F_BUKKEN_CODE = ?"),
               {vb::Variant(QStringLiteral("積算価格の追記。")), vb::Variant(v.groupA)});
    heading("F_KISO_BKN_TITLE", vb::Variant(std::int16_t(0)));
    clsPrintRpt& r = start(v.groupA);
    PrintManIttaiHantei(r, v.groupA);
    ASSERT_EQ(doc->pageCount(), 2);
    QStringList onSecond;
    for (const QString& t : valuationTexts(*doc))
        if (t.startsWith(QStringLiteral("1 ")))
            onSecond << t.section(' ', 1, 1) + ' ' + t.section(' ', 2, 2).section('-', 0, 0) + ' ' + t.section(' ', 3);
    EXPECT_EQ(onSecond.join('\n').toStdString(), "20 29 12 ３　評価額の判定\n26 35 12 ①　敷地権付建物の価格\n32 35 10 積算価格の追記。");
}

// Without the right ratio the standard formats set the rate and the right's
// kind side by side, each centred in its part of the cell (90 to 112, 112 to
// 136); the other formats stack them, centred in the whole cell.
TEST_F(ValuationTablesTest, SiteUseRatioCellsAreCentred)
{
    for (int format : {14, 17, 18, 19, 0}) {
        setFormat(v.groupA, format);
        clsPrintRpt& r = start(v.groupA);
        PrintSikitiRiyokenTable(r, v.groupA);
        QStringList cells;
        for (const ReportItem& item : doc->page(0).items())
            if (item.kind == ReportItem::Kind::Text && (item.text == QLatin1String("0.60") || item.text == QStringLiteral("賃借権")))
                cells << QStringLiteral("%1 %2-%3 %4")
                             .arg(item.text)
                             .arg(valuationMm(item.x))
                             .arg(valuationMm(item.x + item.w))
                             .arg(item.alignment);
        const char* expected = format == 0 ? "0.60 90-136 2|賃借権 90-136 2" : "0.60 90-112 2|賃借権 112-136 2";
        EXPECT_EQ(cells.join('|').toStdString(), expected) << format;
    }
}
