/*
 * Checks the functions that make caption words, formulas, row notes, area texts and deduction
 * cells. The fixture holds a print run on an empty document; its tests set heading columns or run
 * fields directly and compare the returned string, so no database is opened and no page printed.
 * The last two tests need no run and fill land, unit and building records instead.
 */
#include "document/clsOption.h"
#include "platform/report/ReportDocument.h"
#include "print/CaptionTexts.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTMan.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"

#include <gtest/gtest.h>

namespace {

class CaptionTextsTest : public ::testing::Test {
protected:
    // Stored as a 16-bit integer in the run's own heading record; a later call for the same column
    // replaces the value.
    void heading(int col, int value) { run.Hyodai.COLDATA(col, vb::Variant(std::int16_t(value))); }

    ReportDocument doc;
    // Built on doc, so doc has to stay declared above it: members are initialised in declaration
    // order and destroyed in reverse.
    clsPrintRpt run{doc};
};

}  // namespace

TEST_F(CaptionTextsTest, PropertyNumberTitle)
{
    // In the two-line form the CR LF stays even where the first word is dropped, so 番号 keeps to
    // the lower line.
    struct Case {
        int bango;
        bool oneLine;
        QString title;
    } cases[] = {
        {0, true, "物件番号"}, {0, false, "物件\r\n番号"}, {1, true, "番号"}, {1, false, "\r\n番号"}, {2, false, "\r\n番号"},
    };
    for (const Case& c : cases) {
        heading(ClsTHyodai::col("F_BKNNO_BANGO_CHK"), c.bango);
        EXPECT_EQ(GetBknNoTitle(run, c.oneLine), c.title) << c.bango << c.oneLine;
    }
}

TEST_F(CaptionTextsTest, PropertyNumberColumnByFormatAndCounts)
{
    // Kind 10 needs no column with landBuilding 2 and site 1, so landBuilding does not decide
    // there; kind 14 needs it even with both counts 0.
    struct Case {
        int format, landBuilding, site, kind;
        bool need;
    } cases[] = {
        {11, 1, 0, 3, true},   // formats up to 11 always
        {13, 1, 0, 3, false},  // one building alone
        {13, 2, 0, 3, true},   // a building and a unit
        {13, 2, 0, 2, true},  {13, 2, 1, 10, false}, {13, 2, 2, 12, true}, {13, 0, 0, 14, true},
    };
    for (const Case& c : cases) {
        run.ShosikiType = c.format;
        run.CountLandBuilding = c.landBuilding;
        run.CountSite = c.site;
        EXPECT_EQ(NeedBknNoColumn(run, c.kind), c.need) << c.format << " " << c.kind;
    }
}

TEST_F(CaptionTextsTest, FormulaAndRowNumberNotes)
{
    // A circled digit counts as two bytes, so "1①," is 4 and six of them 24. With 77777 and the
    // brackets that is 24 + 5 + 2 = 31, and the whole note is dropped. In the last case the
    // trailing comma goes first: 24 + 4 + 2 = 30 still prints.
    struct Case {
        int togo;
        QString mark, caption, note, list;
    } cases[] = {
        {1, "≒", "ｱ×ｲ≒ｳ", "(1①,2①)", "1①,2①,"},
        {0, "＝", "ｱ×ｲ＝ｳ", "(1①)", "(1①)"},       // already bracketed
        {0, "", "ｱ×ｲ", "", ""},                    // empty mark, empty list
        {2, "＝", "ｱ×ｲ", "", "1①,2①,"},            // no equals sign: no note either
        {0, "＝", "ｱ×ｲ＝ｳ", "", "1①,2①,3①,4①,5①,6①,77777"},  // 31 bytes bracketed
        {0, "＝", "ｱ×ｲ＝ｳ", "(1①,2①,3①,4①,5①,6①,7777)", "1①,2①,3①,4①,5①,6①,7777,"},  // 30 bytes
    };
    for (const Case& c : cases) {
        heading(ClsTHyodai::col("F_TOGO_CHK"), c.togo);
        EXPECT_EQ(AppendTogoResult(run, QStringLiteral("ｱ×ｲ"), c.mark, QStringLiteral("ｳ")), c.caption) << c.togo;
        EXPECT_EQ(MakeRowNoNote(run, c.list), c.note) << c.list.toStdString();
    }
}

TEST_F(CaptionTextsTest, WordsByFormat)
{
    // Formats 1 and 11 choose the deduction suffix by the argument; format 10 lies between them
    // but goes with the later ones, where the argument changes nothing. Formats 12 and 19 keep 等
    // even when the plain word is asked for.
    struct Case {
        int format;
        QString ritu, kojo0, kojo1, kojo2, riyoken, riyokenPlain;
    } cases[] = {
        {1, "率", "率", "実額", "", "敷地利用権等", "敷地利用権"},
        {11, "率", "率", "実額", "", "敷地利用権等", "敷地利用権"},
        {10, "", "(敷金等)", "(敷金等)", "(敷金等)", "敷地利用権等", "敷地利用権"},
        {13, "", "(敷金等)", "(敷金等)", "(敷金等)", "敷地利用権等", "敷地利用権"},
        {12, "", "(敷金等)", "(敷金等)", "(敷金等)", "土地利用権等", "土地利用権等"},
        {19, "", "(敷金等)", "(敷金等)", "(敷金等)", "土地利用権等", "土地利用権等"},
        {20, "", "(敷金等)", "(敷金等)", "(敷金等)", "敷地利用権等", "敷地利用権"},
    };
    for (const Case& c : cases) {
        run.ShosikiType = c.format;
        EXPECT_EQ(GetRituSuffix(run), c.ritu) << c.format;
        EXPECT_EQ(GetKojoSuffix(run, 0), c.kojo0) << c.format;
        EXPECT_EQ(GetKojoSuffix(run, 1), c.kojo1) << c.format;
        EXPECT_EQ(GetKojoSuffix(run, 2), c.kojo2) << c.format;
        EXPECT_EQ(GetRiyokenWord(run, false), c.riyoken) << c.format;
        EXPECT_EQ(GetRiyokenWord(run, true), c.riyokenPlain) << c.format;
    }
    heading(ClsTHyodai::col("F_KISO_BKN_TITLE"), 1);
    EXPECT_EQ(GetTateKakakuTitle(run), QStringLiteral("建物価格"));
    heading(ClsTHyodai::col("F_KISO_BKN_TITLE"), 2);
    EXPECT_EQ(GetTateKakakuTitle(run), QStringLiteral("建物の価格"));
}

TEST(CaptionTexts, AreasAsPrinted)
{
    // With zero set two decimals stay (330.5 gives 330.50); without it trailing zeros go, and
    // 1234.567 is rounded to 1,234.57.
    struct Case {
        double area;
        int zero, yaku;
        QString text;
    } cases[] = {
        {330.5, 1, 1, "約330.50"}, {330.5, 0, 0, "330.5"}, {120, 0, 0, "120"},
        {1234.567, 0, 0, "1,234.57"}, {0, 1, 0, "0.00"},
    };
    for (const Case& c : cases) {
        ClsTToti land;
        land.Clear();
        land.COLDATA(ClsTToti::col("F_TISEKI_CALC"), c.area);
        land.COLDATA(ClsTToti::col("F_CHK_ZERO_CALC"), std::int16_t(c.zero));
        land.COLDATA(ClsTToti::col("F_CHK_YAKU_PRN"), std::int16_t(c.yaku));
        EXPECT_EQ(FmtTiseki(land), c.text) << c.area;
        ClsTMan unit;
        unit.Clear();
        unit.COLDATA(ClsTMan::col("F_YUKA_MEN_CALC"), c.area);
        unit.COLDATA(ClsTMan::col("F_CHK_ZERO_CALC"), std::int16_t(c.zero));
        unit.COLDATA(ClsTMan::col("F_CHK_YAKU_PRN"), std::int16_t(c.yaku));
        EXPECT_EQ(FmtYukaMen(unit), c.text) << c.area;
    }
}

TEST(CaptionTexts, OtherDeductionsCell)
{
    clsOption option;
    const QString item = QStringLiteral("その他の控除減価");
    ClsTToti land;
    land.Clear();
    ClsTTate building;
    building.Clear();
    // Setting 1 shows the amount, 0 the rate, and 2 leaves the cell blank although both are
    // filled. Where the chosen value is zero, land prints a dash but building a zero, 0 or 0.00 by
    // setting.
    struct Case {
        int setting;
        double amount, rate;
        QString land, building;
    } cases[] = {
        {1, 0, 0, "－　", "0"},
        {1, 1234567, 0, "1,234,567", "1,234,567"},
        {0, 0, 0, "－　", "0.00"},
        {0, 0, 0.25, "0.25", "0.25"},
        {2, 5, 0.5, "", ""},
    };
    for (const Case& c : cases) {
        option.Settei(item, c.setting);
        land.COLDATA(ClsTToti::col("F_KOJO_GAKU"), c.amount);
        land.COLDATA(ClsTToti::col("F_KOJO_RITU"), c.rate);
        building.COLDATA(ClsTTate::col("F_KOJO_GAKU"), c.amount);
        building.COLDATA(ClsTTate::col("F_KOJO_RITU"), c.rate);
        EXPECT_EQ(GetKojoText(land, option), c.land) << c.setting;
        EXPECT_EQ(GetKojoText(building, option), c.building) << c.setting;
    }
    EXPECT_FALSE(option.FormatString(item).isEmpty());
}
