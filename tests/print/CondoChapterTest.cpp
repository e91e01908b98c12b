// Chapter 5 of the condominium formats 2 to 8, 13, 16, 17 and 20 on the
// "condo-chapter" report: the headings and group texts each sequence prints,
// in order and on which page, the tables it prints among them (each by the
// caption of its rightmost column), how the numbers of its headings move
// when a part is missing, and the allocation tables of formats 5 and 7.

#include "print/ValuationPages.h"

#include "support/PrintFixtures.h"

#include "print/PrintSanshutuKatei.h"
#include "print/PrintWariKakaku.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTKakuti.h"
#include "records/ClsTMan.h"
#include "records/ClsTTree.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

namespace {

class CondoChapterTest : public ValuationRunTest {
protected:
    void SetUp() override
    {
        ValuationRunTest::SetUp();
        c = print_fixtures::buildCondoChapter(db);
    }
    std::int32_t group(int format) const { return c.groups.at(format); }
    // Leaves the group's nodes of the kind out of the chapter: gone from the
    // tree (`gone`) or kept but not evaluated.
    void dropKind(int format, int kind, bool gone = true)
    {
        db.execute(gone ? QStringLiteral("DELETE FROM T_TREE WHERE F_GROUP_NO = ? AND F_BUKKEN_TYPE = ?")
                        : QStringLiteral("UPDATE T_TREE SET F_HYOKA_CHK = 0 WHERE F_GROUP_NO = ? AND F_BUKKEN_TYPE = ?"),
                   {vb::Variant(group(format)), vb::Variant(std::int16_t(kind))});
    }
    // The chapter of the group: its headings and group texts, "page x text"
    // (the 12 pt lines at the heading indents and every text marker), and
    // its tables among them as "page T caption".
    void print(int format)
    {
        clsPrintRpt& r = startRun(c.report, group(format));
        PrintSanshutuKatei(r, group(format));
        lines.clear();
        for (int p = 0; p < doc->pageCount(); ++p) {
            const QSet<const ReportItem*> captions = tableCaptionItems(doc->page(p));
            for (const ReportItem& item : doc->page(p).items()) {
                if (captions.contains(&item))
                    lines << QStringLiteral("%1 T %2").arg(p).arg(tableCaptionText(item));
                if (item.kind != ReportItem::Kind::Text)
                    continue;
                const double x = valuationMm(item.x);
                const bool indent = item.font.size == 12 && (x == 23 || x == 29 || x == 35 || x == 39);
                if (item.text.startsWith(QLatin1Char('-')))  // the page number
                    continue;
                if (indent || item.text.startsWith(QLatin1Char('<')))
                    lines << QStringLiteral("%1 %2 %3").arg(p).arg(x).arg(item.text);
            }
        }
    }
    // The tables alone.
    QStringList tables() const
    {
        QStringList out;
        for (const QString& l : lines)
            if (l.section(QLatin1Char(' '), 1, 1) == QLatin1String("T"))
                out << l.section(QLatin1Char(' '), 2);
        return out;
    }
    // The headings alone, "x text" (no group texts, no property line, no
    // tables and the comparison sheets' own title).
    QStringList headings() const
    {
        QStringList out;
        for (const QString& l : lines) {
            const QString text = l.section(QLatin1Char(' '), 2);
            if (l.section(QLatin1Char(' '), 1, 1) != QLatin1String("T") && !text.startsWith(QLatin1Char('<')) &&
                !text.startsWith(QStringLiteral("物件")) && text != QStringLiteral("（比準表）"))
                out << l.section(QLatin1Char(' '), 1);
        }
        return out;
    }
    // The texts of the document, "page x-right size text".
    QStringList texts() const { return valuationTexts(*doc); }
    void setSettei2(int format, const char* item, int setting)
    {
        clsOption o;
        ReadOptionList(o, db, c.report, group(format));
        o.Settei2(clsOption::Ref(item), setting);
        WriteOptionList(o, db, c.report, group(format), true);
    }

    print_fixtures::CondoChapter c;
    QStringList lines;
};

QString condoLines(const QStringList& l)
{
    return l.join(QLatin1Char('\n'));
}

}  // namespace


// Each format's whole chapter: the title, the property line, the headings
// with their numbers and pages, the group's texts in their places, and its
// tables among them in the order of its sequence.
TEST_F(CondoChapterTest, EachFormatPrintsItsWholeChapter)
{
    setSettei2(13, "比準価格", 1);
    struct Case {
        int format;
        const char* lines;
    };
    const Case cases[] = {
        {2,
         "1 23 第５　評価額算出の過程|1 35 <SEKISAN_HYOKA>|1 29 物件101|1 35 １　建物価格|1 39 <TATE_RIYU>|"
         "1 T 建物価格/(円)/ｱ×ｲ×ｳ×ｴ=ｵ|1 35 ２　敷地権価格|1 35 <LOT1>|1 T 敷地権価格/(円)/ｱ×ｲ×ｳ×ｴ×ｵ=ｶ|"
         "1 35 <KISO_TUIKI>|2 29 ３　評価額の判定|2 35 ①　敷地権付建物価格|2 T 敷地権付建物価格/(円)//(ｱ＋ｲ)×ｳ×ｴ＝ｵ|"
         "2 35 <SEKISAN_TUIKI>|2 35 ②　内訳価格及び一括価格|2 35 <HYOKA_HANTEI>|2 T 評価額/(円)//ア×イ×ウ×エ|"
         "2 33 <TOTI_HOSEI>|2 35 <SONOTA>"},
        {3,
         "1 23 第５　評価額算出の過程|1 29 物件1,101|1 29 １　敷地持分価格|1 29 <LOT1>|1 T 敷地価格/(円)/ｱ×ｲ×ｳ×ｴ=ｵ|"
         "1 29 ２　建物価格|1 39 <TATE_RIYU>|1 T 建物価格/(円)/ｱ×ｲ×ｳ×ｴ=ｵ|1 35 <KISO_TUIKI>|1 29 ３　敷地利用権等の価格|"
         "1 T 敷地利用権等価格/(円)//ｲ×ｳ=ｴ|1 35 <SIKITI>|1 35 <KISO_TUIKI>|1 29 ４　敷地利用権等を加減した積算価格|"
         "1 T 加減算後/積算価格/(円)/(ア±イ)×ウ＝エ|1 35 <SEKISAN_TUIKI>|2 29 ５　評価額の判定|2 35 <HYOKA_HANTEI>|"
         "2 T 評価額/(円)//ｱ×ｲ×ｳ×ｴ×ｵ|2 33 <TOTI_HOSEI>|2 29 <SONOTA>"},
        {4,
         "1 23 第５　試算価格の査定（評価額算出の過程）|1 29 物件101|1 29 Ⅰ　積算価格の試算|1 35 <SEKISAN_HYOKA>|1 29 １　建物価格|"
         "1 39 <TATE_RIYU>|1 T 建物価格/(円)/ｱ×ｲ×ｳ×ｴ=ｵ|1 29 ２　敷地権価格|1 29 <LOT1>|"
         "1 T 敷地権価格/(円)/ｱ×ｲ×ｳ×ｴ×ｵ=ｶ|1 29 ３　敷地権付建物価格|1 T 敷地権付建物価格/(円)//(ｱ＋ｲ)×ｳ×ｴ＝ｵ|1 35 <SIKITI>|"
         "1 35 <KISO_TUIKI>|2 23 Ⅱ　比準価格の試算|2 29 （比準表）|2 T 試算価格/(円／㎡)/ｱ×ｲ×ｳ×ｴ×ｵ×ｶ＝ｷ|2 29 ２　比準価格の試算|"
         "2 T 比準価格//(円)/ｱ×ｲ×ｳ×ｴ＝ｵ|2 39 <HIJUN_HOSEI>|3 23 Ⅲ　評価額の判定|3 29 １　試算価格の調整|3 T 試　算　価　格/(円)|"
         "3 35 <CHOSEI>|3 29 ２　評価額の決定|3 35 <HYOKA_HANTEI>|3 T 評価額/(円)//ｱ×ｲ×ｳ×ｴ×ｵ=ｶ|"
         "3 33 <TOTI_HOSEI>|3 29 <SONOTA>"},
        {5,
         "1 23 第５　評価額算出の過程|1 29 物件1,101|1 23 Ⅰ　積算価格の試算|1 35 <SEKISAN_HYOKA>|1 29 １　敷地持分価格|"
         "1 29 <LOT1>|1 T 敷地価格/(円)/ｱ×ｲ×ｳ×ｴ=ｵ|1 29 ２　建物価格|1 39 <TATE_RIYU>|1 T 建物価格/(円)/ｱ×ｲ×ｳ×ｴ=ｵ|"
         "1 29 ３　敷地利用権等の価格(借地権、場所的利益又は敷地占有利益(収去されない利益))|1 T 敷地利用権等価格/(円)//ｲ×ｳ=ｴ|1 35 <SIKITI>|"
         "1 29 ４　敷地利用権等を加減した積算価格|1 T 価格/割合|1 35 <KISO_TUIKI>|2 23 Ⅱ　比準価格の試算|2 29 （比準表）|"
         "2 T 試算価格/(円／㎡)/ｱ×ｲ×ｳ×ｴ×ｵ×ｶ＝ｷ|2 29 ２　比準価格の試算|2 T 比準価格//(円)/ｱ×ｲ×ｳ×ｴ＝ｵ|2 39 <HIJUN_HOSEI>|"
         "3 23 Ⅲ　評価額の判定|3 29 １　試算価格の調整|3 T 試　算　価　格/(円)|3 35 <CHOSEI>|3 29 ２　調整後の価格の各物件に対する割付|"
         "3 29 ３　評価額|3 35 <HYOKA_HANTEI>|3 T 評価額/(円)//ｱ×ｲ×ｳ×ｴ×ｵ=ｶ|3 33 <TOTI_HOSEI>|3 29 <SONOTA>"},
        {6,
         "1 23 第５　試算価格の査定（取引事例比較法）|1 29 物件101|1 29 （比準表）|1 T 試算価格/(円／㎡)/ｱ×ｲ×ｳ×ｴ×ｵ×ｶ＝ｷ|1 29 ２　評価額の決定|"
         "1 35 <HYOKA_HANTEI>|1 T 市場性/修正率//エ|1 T 評価額/(円)//ｱ×ｲ×ｳ×ｴ×ｵ|1 33 <TOTI_HOSEI>|1 29 <SONOTA>"},
        {7,
         "1 23 第５　試算価格の査定（取引事例比較法）|1 29 物件1,2,101|1 23 Ⅰ　基本価格の査定|1 29 （比準表）|"
         "1 T 試算価格/(円／㎡)/ｱ×ｲ×ｳ×ｴ×ｵ×ｶ＝ｷ|1 29 ２　基本価格|1 T 基本価格//(円)/ｱ×ｲ×ｳ×ｴ＝ｵ|1 39 <HIJUN_HOSEI>|"
         "2 23 Ⅱ　評価額の判定|2 35 <HYOKA_HANTEI>|2 29 １　建物価格の査定|2 39 <TATE_RIYU>|2 T 建物価格/(円)/ｱ×ｲ×ｳ×ｴ=ｵ|"
         "2 35 <KISO_TUIKI>|2 29 ２　土地価格の査定|2 39 <TOTI_RIYU>|2 35 (1) 物件1,2の土地価格|2 T 土地価格/(円)/ア－イ＝ウ|"
         "2 35 (2) 物件1,2それぞれの価格|2 29 ３　敷地利用権等の価格(敷地占有利益又は借地権等)|2 T 敷地利用権等価格/(円)//ｲ×ｳ=ｴ|"
         "2 35 <SIKITI>|2 29 ４　評価額|2 35 <HYOKA_HANTEI>|3 T 評価額//(円)/(ｱ±ｲ)×ｳ×ｴ×ｵ|3 33 <TOTI_HOSEI>|"
         "3 29 <SONOTA>"},
        {8,
         "1 23 第５　試算価格の算定（評価額算出過程）|1 29 物件101|1 29 Ⅰ　積算価格の試算|1 35 <SEKISAN_HYOKA>|1 29 １　建物価格|"
         "1 39 <TATE_RIYU>|1 T 建物価格/(円)/ｱ×ｲ×ｳ×ｴ=ｵ|1 29 ２　敷地権価格|1 29 <LOT1>|"
         "1 T 敷地権価格/(円)/ｱ×ｲ×ｳ×ｴ×ｵ=ｶ|1 29 ３　積算価格の判定|1 T 敷地権付建物価格/(円)//(ｱ＋ｲ)×ｳ×ｴ＝ｵ|1 35 <KISO_TUIKI>|"
         "2 23 Ⅱ　比準価格の試算|2 29 （比準表）|2 T 試算価格/(円／㎡)/ｱ×ｲ×ｳ×ｴ×ｵ×ｶ＝ｷ|2 29 ２　比準価格|"
         "2 T 比準価格//(円)/ｱ×ｲ×ｳ×ｴ＝ｵ|2 39 <HIJUN_HOSEI>|3 29 Ⅲ　収益価格の試算|3 23 　（純収益を還元利回りで還元する方法による）|"
         "3 T 収益価格/(円)/ｲ×ｳ÷ｴ×ｵ=ｶ|4 23 Ⅳ　評価額の決定|4 29 １　試算価格の調整|4 T 試算価格/(円)/ｱ×ｲ=ｳ|4 35 <CHOSEI>|"
         "4 29 ２　評価額の判定|4 35 <HYOKA_HANTEI>|4 T 評価額/(円)//ｱ×ｲ×ｳ×ｴ=ｵ|4 33 <TOTI_HOSEI>|4 29 <SONOTA>"},
        {13,
         "1 23 第５　評価額算出の過程|1 29 物件101|1 35 <HYOKAGAKU_SANSHUTU>|1 29 Ⅰ　積算価格の試算|1 35 <SEKISAN_HYOKA>|"
         "1 29 １　建物価格|1 39 <TATE_RIYU>|1 T 建物価格/(円)/ｱ×ｲ×ｳ×ｴ=ｵ|1 29 ２　敷地権価格|1 29 <LOT1>|"
         "1 T 敷地権価格/(円)/ｱ×ｲ×ｳ×ｴ×ｵ=ｶ|1 29 ３　積算価格（敷地権付建物の価格）|1 T 積算価格/(円)//(ｱ＋ｲ)×ｳ＝ｴ|"
         "1 35 <KISO_TUIKI>|2 23 Ⅱ　比準価格の試算|2 29 （比準表）|2 T 試算価格/(円／㎡)/ｱ×ｲ×ｳ×ｴ×ｵ×ｶ＝ｷ|"
         "2 T 比準価格//(円)/ｱ×ｲ×ｳ＝ｴ|2 35 <HIJUN_HOSEI>|3 29 Ⅲ　収益価格の試算|3 23 　（純収益を還元利回りで還元する方法による）|"
         "3 T 収益価格/(円)/ｲ×ｳ÷ｴ×ｵ=ｶ|4 23 Ⅳ　評価額の決定|4 29 １　試算価格の調整|4 35 <SISAN_KAKAKU>|"
         "4 T 試算価格(円)//ｱ×ｲ=ｳ|4 35 <CHOSEI>|4 29 ２　評価額の判定|4 35 <HYOKA_HANTEI>|"
         "4 T 評価額/(円)//ｱ×ｲ×ｳ×ｴ×ｵ=ｶ|4 33 <TOTI_HOSEI>|4 29 <SONOTA>"},
        {16,
         "1 23 第５　評価額算出の過程|1 29 物件101|1 35 <HYOKAGAKU_SANSHUTU>|1 29 １　積算価格の試算|1 35 <SEKISAN_HYOKA>|"
         "1 29 （１）建物価格|1 39 <TATE_RIYU>|1 T 建物価格/(円)/ｱ×ｲ×ｳ×ｴ=ｵ|1 29 （２）敷地権価格|1 29 <LOT1>|"
         "1 T 敷地権価格/(円)/ｱ×ｲ×ｳ×ｴ×ｵ=ｶ|1 29 （３）積算価格（敷地権付建物の価格）|1 T 積算価格/(円)//(ｱ＋ｲ)×ｳ＝ｴ|"
         "1 35 <KISO_TUIKI>|2 29 ２　収益価格の試算|2 23 　（純収益を還元利回りで還元する方法による）|2 T 収益価格/(円)/ｲ×ｳ÷ｴ×ｵ=ｶ|"
         "3 23 ３　評価額の決定|3 29 （１）試算価格の調整|3 35 <SISAN_KAKAKU>|3 T 試算価格(円)//ｱ×ｲ=ｳ|3 35 <CHOSEI>|"
         "3 29 （２）評価額の判定|3 35 <HYOKA_HANTEI>|3 T 評価額/(円)//ｱ×ｲ×ｳ×ｴ×ｵ=ｶ|3 33 <TOTI_HOSEI>|"
         "3 29 <SONOTA>"},
        {17,
         "1 23 第５　評価額算出の過程|1 29 物件1,101|1 35 <HYOKAGAKU_SANSHUTU>|1 29 １　積算価格の試算|1 29 （１）基礎となる価格|"
         "1 35 ①　建付地価格（物件1）|1 35 <LOT1>|1 T 建付地価格/(円)/ｱ×ｲ×ｳ×ｴ×ｵ=ｶ|1 35 ②　建物価格（物件101）|"
         "1 39 <TATE_RIYU>|1 T 建物価格/(円)/ｱ×ｲ×ｳ×ｴ=ｵ|1 35 <KISO_TUIKI>|1 29 （２）土地利用権等価格|"
         "1 35 <SIKITI_KAKAKU>|1 T 土地利用権等価格/(円)//ｲ×ｳ=ｴ|1 35 <SIKITI>|1 35 （３）積算価格|"
         "1 35 <SEKISAN_HYOKA>|2 T 価格/割合|2 35 <SEKISAN_TUIKI>|3 23 ２　比準価格の試算|3 T 比準価格//(円)/ｱ×ｲ×ｳ＝ｴ|"
         "3 35 <HIJUN_HOSEI>|4 29 ３　収益価格の試算|4 23 　（純収益を還元利回りで還元する方法による）|4 T 収益価格/(円)/ｲ×ｳ÷ｴ×ｵ=ｶ|"
         "5 23 ４　評価額の決定|5 29 （１）試算価格の調整|5 35 <SISAN_KAKAKU>|5 T 試算価格(円)//ｱ×ｲ=ｳ|5 35 <CHOSEI>|"
         "5 29 （２）調整後の価格の各物件に対する案分|5 35 <UTIWAKE>|5 T 案分後の価格/(円)/ｱ×ｲ|5 29 （３）内訳及び一括価格|"
         "5 35 <HYOKA_HANTEI>|5 T 評価額/(円)//ｱ×ｲ×ｳ×ｴ×ｵ=ｶ|5 33 <TOTI_HOSEI>|5 29 <SONOTA>"},
        {20,
         "1 23 第５　評価額算出の過程|1 29 物件101|1 35 <HYOKAGAKU_SANSHUTU>|1 29 １　積算価格の試算|1 35 <SEKISAN_HYOKA>|"
         "1 29 （１）建物価格|1 39 <TATE_RIYU>|1 T 建物価格/(円)/ｱ×ｲ×ｳ×ｴ=ｵ|1 29 （２）敷地権価格|1 29 <LOT1>|"
         "1 T 敷地権価格/(円)/ｱ×ｲ×ｳ×ｴ×ｵ=ｶ|1 29 （３）積算価格（敷地権付建物の価格）|1 T 積算価格/(円)//(ｱ＋ｲ)×ｳ＝ｴ|"
         "1 35 <KISO_TUIKI>|2 23 ２　評価額の決定|2 29 （１）試算価格の調整|2 35 <SISAN_KAKAKU>|2 T 試算価格(円)//ｱ×ｲ=ｳ|"
         "2 35 <CHOSEI>|2 29 （２）評価額の判定|2 35 <HYOKA_HANTEI>|2 T 評価額/(円)/ｱ×ｲ×ｳ×ｴ×ｵ/×ｶ=ｷ|"
         "2 33 <TOTI_HOSEI>|2 29 <SONOTA>"},
    };
    for (const Case& k : cases) {
        print(k.format);
        EXPECT_EQ(condoLines(lines).toStdString(), QString::fromUtf8(k.lines).replace('|', '\n').toStdString())
            << k.format;
    }
}

// Format 17 leaves one empty line under its first part heading; format 16,
// sharing the rest of the layout, does not.
TEST_F(CondoChapterTest, OnlyFormat17LeavesALineUnderItsFirstPart)
{
    const auto gap = [&](int format, const QString& first, const QString& next) {
        print(format);
        double a = -1, b = -1;
        for (const QString& t : texts()) {
            const QString text = t.section(QLatin1Char(' '), 4);
            if (text == first && a < 0)
                a = t.section(QLatin1Char(' '), 1, 1).toDouble();
            if (text == next && b < 0)
                b = t.section(QLatin1Char(' '), 1, 1).toDouble();
        }
        return b - a;
    };
    EXPECT_EQ(gap(17, QStringLiteral("１　積算価格の試算"), QStringLiteral("（１）基礎となる価格")), 12);
    EXPECT_EQ(gap(16, QStringLiteral("１　積算価格の試算"), QStringLiteral("<SEKISAN_HYOKA>")), 6);
}

// How the numbers of the headings move when a part is missing.
TEST_F(CondoChapterTest, HeadingNumbersCloseUpWhenAPartIsMissing)
{
    struct Case {
        const char* name;
        int format;
        std::function<void()> change;
        const char* headings;
    };
    const auto noLand = [&](int format) { return [this, format] { dropKind(format, 2, false); }; };
    const Case cases[] = {
        {"type 3 without land", 3, noLand(3),
         "23 第５　評価額算出の過程|29 １　建物価格|29 ２　敷地利用権等の価格|29 ３　敷地利用権等を加減した積算価格|"
         "29 ４　評価額の判定"},
        {"type 5 without land", 5, noLand(5),
         "23 第５　評価額算出の過程|23 Ⅰ　積算価格の試算|29 １　建物価格|"
         "29 ２　敷地利用権等の価格(借地権、場所的利益又は敷地占有利益(収去されない利益))|"
         "29 ３　敷地利用権等を加減した積算価格|23 Ⅱ　比準価格の試算|29 ２　比準価格の試算|23 Ⅲ　評価額の判定|"
         "29 １　試算価格の調整|29 ２　調整後の価格の各物件に対する割付|29 ３　評価額"},
        {"type 7 without land", 7, noLand(7),
         "23 第５　試算価格の査定（取引事例比較法）|23 Ⅰ　基本価格の査定|29 ２　基本価格|23 Ⅱ　評価額の判定|"
         "29 １　建物価格の査定|29 ２　敷地利用権等の価格(敷地占有利益又は借地権等)|29 ３　評価額"},
        {"type 2 without units", 2, [this] { dropKind(2, 5); },
         "23 第５　評価額算出の過程|35 １　敷地権価格|29 ３　評価額の判定|35 ①　敷地権付建物価格"},
        {"type 7 without property numbers", 7,
         [this] { setValuationHeading(db, c.report, "F_KISO_BKNNO_CHK", vb::Variant(std::int16_t(1))); },
         "23 第５　試算価格の査定（取引事例比較法）|23 Ⅰ　基本価格の査定|29 ２　基本価格|23 Ⅱ　評価額の判定|"
         "29 １　建物価格の査定|29 ２　土地価格の査定|35 (1) 土地価格|35 (2) 物件の価格|"
         "29 ３　敷地利用権等の価格(敷地占有利益又は借地権等)|29 ４　評価額"},
        {"type 13 without comparison and income", 13, [this] { dropKind(13, 11), dropKind(13, 6); },
         "23 第５　評価額算出の過程|29 Ⅰ　積算価格の試算|29 １　建物価格|29 ２　敷地権価格|"
         "29 ３　積算価格（敷地権付建物の価格）|23 Ⅱ　評価額の決定|29 １　試算価格の調整|29 ２　評価額の判定"},
        {"type 13 without income", 13, [this] { dropKind(13, 6); },
         "23 第５　評価額算出の過程|29 Ⅰ　積算価格の試算|29 １　建物価格|29 ２　敷地権価格|"
         "29 ３　積算価格（敷地権付建物の価格）|23 Ⅱ　比準価格の試算|23 Ⅲ　評価額の決定|29 １　試算価格の調整|"
         "29 ２　評価額の判定"},
        {"type 8 with income only", 8, [this] { dropKind(8, 11); },
         "23 第５　試算価格の算定（評価額算出過程）|29 Ⅰ　積算価格の試算|29 １　建物価格|29 ２　敷地権価格|"
         "29 ３　積算価格の判定|29 Ⅱ　収益価格の試算|23 　（純収益を還元利回りで還元する方法による）|"
         "23 Ⅲ　評価額の決定|29 １　試算価格の調整|29 ２　評価額の判定"},
    };
    for (const Case& k : cases) {
        c = print_fixtures::buildCondoChapter(db);  // each case on a fresh report
        k.change();
        print(k.format);
        EXPECT_EQ(condoLines(headings()).toStdString(), QString::fromUtf8(k.headings).replace('|', '\n').toStdString())
            << k.name;
        // Without units format 2 keeps its site-right table only: neither the
        // site-right building table nor the breakdown with its heading ②.
        if (k.format == 2) {
            EXPECT_EQ(tables().join('|').toStdString(), "敷地権価格/(円)/ｱ×ｲ×ｳ×ｴ×ｵ=ｶ") << k.name;
        }
    }
}

// The comparison sheets print in the standard formats only under the second
// setting 1 of "比準価格"; the unit price table always.
TEST_F(CondoChapterTest, StandardComparisonSheetsFollowTheSecondSetting)
{
    for (int setting : {0, 1, 2}) {
        setSettei2(13, "比準価格", setting);
        print(13);
        const QStringList t = tables();
        EXPECT_EQ(t.count(QStringLiteral("試算価格/(円／㎡)/ｱ×ｲ×ｳ×ｴ×ｵ×ｶ＝ｷ")), setting == 1 ? 1 : 0) << setting;
        EXPECT_EQ(t.count(QStringLiteral("比準価格//(円)/ｱ×ｲ×ｳ＝ｴ")), 1) << setting;
        // The comparison sheets before the unit price table.
        EXPECT_EQ(t.indexOf(QStringLiteral("比準価格//(円)/ｱ×ｲ×ｳ＝ｴ")), setting == 1 ? 4 : 3) << setting;
    }
}

// The property line and every heading's property list leave the group's
// nodes that are not evaluated out.
TEST_F(CondoChapterTest, LotsComeFromEvaluatedNodesInTextOrder)
{
    ReportBuilder b(db, QStringLiteral("画地"));
    const std::int32_t g = b.group(QStringLiteral("Ｌ"), 4);
    for (const char* no : {"10", "2", "1"})
        b.node(12, QString::fromLatin1(no), g, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QString::fromLatin1(no))}});
    b.node(12, QStringLiteral("X"), g,
           {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("3"))},
            {ClsTTree::col("F_HYOKA_CHK"), vb::Variant(std::int16_t(0))}});
    for (const char* no : {"1", "2", "3", "10"})
        b.row<ClsTKakuti>(g, {{ClsTKakuti::col("F_KAKUTI_NO"), vb::Variant(QString::fromLatin1(no))},
                              {ClsTKakuti::col("F_TOTI_RIYU_BUN"), vb::Variant(QStringLiteral("<LOT%1>").arg(no))}});
    clsPrintRpt& r = startRun(b.report, g);
    PrintSanshutuKatei(r, g);
    QStringList lots;
    for (const QString& t : valuationTexts(*doc, false))
        if (t.startsWith(QStringLiteral("<LOT")))
            lots << t;
    EXPECT_EQ(lots.join(' ').toStdString(), "<LOT1> <LOT10> <LOT2>");
}

// Format 5's allocation: one row per valued property under its caption row,
// price × share with the equals mark = allocated price.
TEST_F(CondoChapterTest, AllocationRowsAndTheEqualsMark)
{
    for (const QString& mark : {QStringLiteral("＝"), QString()}) {
        clsPrintRpt& r = startRun(c.report, group(5));
        r.TogoMark = mark;
        r.CurY = 40;
        PrintWariKakaku(r, group(5));
        EXPECT_EQ(r.CurY, 40 + 9 + 9 + 9 + 6);
        const QStringList t = valuationTexts(*doc);
        const QString expected = QStringLiteral(
                                     "0 42 33-44 10 物件|0 42 44-144 10 各物件に対する割付|"
                                     "0 51 0-86 10 20,000,000円×|0 51 0-99 10 40.0%1|0 51 0-137 10 12,000,000円|"
                                     "0 60 0-86 10 30,000,000円×|0 60 0-99 10 60.0%1|0 60 0-137 10 18,000,000円")
                                     .arg(QStringLiteral("%") + mark);
        QStringList cells;
        for (const QString& line : t)
            if (!line.contains(QStringLiteral(" -")) && !line.contains(QStringLiteral("34-43")))
                cells << line;
        EXPECT_EQ(cells.join('|').toStdString(), expected.toStdString()) << t.join('\n').toStdString();
    }
}

// Thirty properties: the caption row again at the top of every new page and
// no row below the lower limit.
TEST_F(CondoChapterTest, ThirtyPropertiesRepeatTheAllocationCaption)
{
    ReportBuilder b(db, QStringLiteral("三十"));
    const std::int32_t g = b.group(QStringLiteral("Ｔ"), 5);
    for (int k = 1; k <= 30; ++k) {
        const std::int32_t unit = b.node(5, QString::number(100 + k), g);
        b.row<ClsTMan>(unit, {{ClsTMan::col("F_WARI_KAKAKU"), vb::Variant(double(k))}});
    }
    clsPrintRpt& r = startRun(b.report, g);
    r.CurY = 200;
    PrintWariKakaku(r, g);
    ASSERT_GE(doc->pageCount(), 2);
    int rows = 0;
    for (int p = 0; p < doc->pageCount(); ++p) {
        int captions = 0;
        double lastTop = 0;
        for (const ReportItem& item : doc->page(p).items()) {
            if (item.kind != ReportItem::Kind::Text)
                continue;
            captions += item.text == QStringLiteral("各物件に対する割付");
            if (item.text.endsWith(QStringLiteral("円")) && !item.text.endsWith(QStringLiteral("円×"))) {
                ++rows;
                lastTop = valuationMm(item.y) - 2;
            }
        }
        EXPECT_EQ(captions, 1) << p;
        EXPECT_LE(lastTop + 9, r.BottomY) << p;
    }
    EXPECT_EQ(rows, 30);
}

// Format 7's apportionment of the group's land price by area: every land but
// the last as a fraction of the whole area, the last as the rest, always
// "＝"; the land price and the running sum beyond 32 bits.
TEST_F(CondoChapterTest, AreaApportionmentLastLandTakesTheRest)
{
    struct Case {
        const char* name;
        bool oneLand;
        const char* cells;
    };
    const Case cases[] = {
        {"two lands", false,
         "0 21 33-* 12 物件1|0 29 *-78 12 5,000,000,123円×|0 26 *-142 12 物件1の地積：1,000.50|"
         "0 32 *-142 12 全体地積：1,234.56|0 29 *-186 12 ＝4,000,000,000円|0 38 33-* 12 物件2|"
         "0 46 *-78 12 5,000,000,123円－|0 46 *-119 12 4,000,000,000円|0 46 *-186 12 ＝1,000,000,123円"},
        {"one land", true,
         "0 21 33-* 12 物件1|0 29 *-78 12 5,000,000,123円－|0 29 *-119 12 0円|0 29 *-186 12 ＝4,000,000,000円"},
    };
    for (const Case& k : cases) {
        if (k.oneLand)
            db.execute(QStringLiteral("UPDATE T_TREE SET F_HYOKA_CHK = 0 WHERE F_GROUP_NO = ? AND F_TITLE = '2'"),
                       {vb::Variant(group(7))});
        clsPrintRpt& r = startRun(c.report, group(7));
        r.TogoMark = QString();
        r.CurY = 20;
        PrintTisekiAnbun(r, group(7));
        EXPECT_EQ(r.CurY, 20 + 17 * (k.oneLand ? 1 : 2) + 6) << k.name;
        QStringList cells;
        for (const QString& line : valuationTexts(*doc)) {
            if (line.contains(QStringLiteral(" -")))
                continue;
            // Left-aligned cells keep their left edge, right-aligned ones their right.
            QStringList f = line.split(QLatin1Char(' '));
            const QStringList box = f[2].split(QLatin1Char('-'));
            f[2] = box[0] == QLatin1String("33") ? QStringLiteral("33-*") : QStringLiteral("*-") + box[1];
            cells << f.join(QLatin1Char(' '));
        }
        EXPECT_EQ(cells.join('|').toStdString(), k.cells) << k.name;
    }
}

// A report that prints no property numbers under its headings has no
// property line in any condominium chapter.
TEST_F(CondoChapterTest, NoPropertyLineWithoutPropertyNumbers)
{
    setValuationHeading(db, c.report, "F_KISO_BKNNO_CHK", vb::Variant(std::int16_t(1)));
    for (int format : {2, 3, 4, 5, 6, 7, 8, 13, 16, 17, 20}) {
        print(format);
        EXPECT_TRUE(lines.filter(QStringLiteral(" 29 物件")).isEmpty()) << format << condoLines(lines).toStdString();
    }
}
