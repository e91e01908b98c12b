// The sentences of the building quick-input dialogs, character for character.
#include "screens/building/BuildingMakeBun.h"

#include "document/Touten.h"

#include <gtest/gtest.h>

namespace {

// Stands between lines only: the expected sentences neither begin nor end with it, and a skipped
// line takes its break along.
const QString CRLF = QStringLiteral("\r\n");

// Keeps the punctuation option off for the length of a test, so the expected texts show the
// composed sentence alone. The destructor sets the option on rather than back to its former value,
// so a test that needs it off afterwards must switch it off again.
struct ToutenOff {
    ToutenOff() { SetTotenConvOn(false); }
    ~ToutenOff() { SetTotenConvOn(true); }
};

}  // namespace

TEST(BuildingMakeBun, GenYoto)
{
    ToutenOff off;
    struct Case {
        GenYotoAnswers a;
        QString want;
    };
    // A part without an answer is left out together with its label. A floor count of 0 counts as
    // no answer, so {0, 2} mentions only the basement and {0, 0} gives no storey line.
    const Case cases[] = {
        {{5, 1, "", ""}, "階層　地上5階地下1階建て"},
        {{3, 0, "", ""}, "階層　地上3階建て"},
        {{0, 2, "", ""}, "階層　地下2階建て"},
        {{0, 0, "", ""}, ""},
        {{12, 0, "共同住宅", "3LDK"}, "階層　地上12階建て" + CRLF + "現況用途　共同住宅" + CRLF + "間取り　 3LDK"},
        {{0, 0, "", "2DK"}, "間取り　 2DK"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeGenYotoBun(c.a), c.want) << c.want.toStdString();
}

TEST(BuildingMakeBun, SiyoByPanelKind)
{
    ToutenOff off;
    SiyoAnswers a;
    a.kozo = "木造", a.yane = "瓦葺", a.gaiheki = "モルタル", a.naiheki = "クロス", a.tenjo = "化粧合板",
    a.yuka = "フローリング", a.setubi = "給排水", a.sonota = "なし";
    const QString outside = "構　造　木造" + CRLF + "屋　根　瓦葺" + CRLF + "外　壁　モルタル";
    // The one-character floor label is padded on both sides to four full-width characters, like
    // the other labels, so the answers line up.
    const QString inside = "内　壁　クロス" + CRLF + "天　井　化粧合板" + CRLF + "　床　　フローリング" + CRLF
                           + "設　備　給排水" + CRLF + "その他　なし";
    struct Case {
        bool exterior, interior;
        QString want;
    };
    // The answers stay filled in for all three cases. The two flags alone decide which block is
    // written, with the exterior first.
    const Case cases[] = {{true, true, outside + CRLF + inside}, {true, false, outside}, {false, true, inside}};
    for (const Case& c : cases) {
        a.exterior = c.exterior, a.interior = c.interior;
        EXPECT_EQ(MakeSiyoBun(a), c.want);
    }
    // Neither flag is set here, yet a roof and a floor line both appear: the test relies on both
    // panels being on by default. Unset answers and the empty ceiling leave no line.
    SiyoAnswers some;
    some.yane = "陸屋根", some.tenjo = "";
    some.yuka = "畳";
    EXPECT_EQ(MakeSiyoBun(some), "屋　根　陸屋根" + CRLF + "　床　　畳");
}

TEST(BuildingMakeBun, HintoTateHintoSetubiKanri)
{
    ToutenOff off;
    EXPECT_EQ(MakeHintoBun("普通"), "普通");
    EXPECT_EQ(MakeHintoBun(""), "");
    EXPECT_EQ(MakeTateHintoBun({"普通", "やや優る", "良"}),
              "使用資材　　普通" + CRLF + "施　　工　　やや優る" + CRLF + "設計の良否　良");
    EXPECT_EQ(MakeTateHintoBun({"", "", "否"}), "設計の良否　否");

    EXPECT_EQ(MakeSetubiBun({"", "有（20台）", "", ""}), "駐　 車　 場　有（20台）");
    // Only the free text of the last field is put in brackets; the other answers are written as
    // they are.
    EXPECT_EQ(MakeSetubiBun({"有", "無", "有", "宅配ボックス"}),
              "エレベーター　有" + CRLF + "駐　 車　 場　無" + CRLF + "集　 会　 所　有" + CRLF
                  + "そ　 の　 他　（宅配ボックス）");

    struct Case {
        KanriAnswers a;
        QString want;
    };
    // The association's name and legal status depend on the first answer. When that is empty they
    // are dropped even if filled in, as in the last two cases, while the management method is
    // still written.
    const Case cases[] = {
        {{"有", "○○管理組合", "無", "全部委託", "○○管理", "自主管理"},
         "管理組合 有　名称（○○管理組合）　法人格　無" + CRLF + "管理方式 全部委託" + CRLF + "管理会社 ○○管理"
             + CRLF + "管理形態 自主管理"},
        {{"有", "", "有", "", "", ""}, "管理組合 有　法人格　有"},
        {{"", "○○管理組合", "有", "一部委託", "", ""}, "管理方式 一部委託"},
        {{"", "○○管理組合", "", "", "", ""}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeKanriBun(c.a), c.want) << c.want.toStdString();
}

TEST(BuildingMakeBun, KanrihiAmountsRightAlignedAndTheArrearsLine)
{
    ToutenOff off;
    // Each amount is passed twice: the number decides whether there is anything to write, and the
    // shown text is what gets written.
    auto answers = [](double kanri, const QString& kanriShown, double shuzen, const QString& shuzenShown,
                      const QString& taino, double amount, const QString& amountShown, const QString& era, double y,
                      double m, double d) {
        KanrihiAnswers a;
        a.kanriText = "月額", a.kanri = kanri, a.kanriShown = kanriShown;
        a.shuzenText = "月額", a.shuzen = shuzen, a.shuzenShown = shuzenShown;
        a.taino = taino, a.tainoAmount = amount, a.tainoShown = amountShown;
        a.era = era, a.year = y, a.month = m, a.day = d;
        return a;
    };
    struct Case {
        const char* what;
        KanrihiAnswers a;
        QString want;
    };
    // Fee amounts fill twelve places: "15,000" gets six leading blanks and "8,000" seven, while a
    // longer text loses its front. The arrears line appears when there is either an answer or an
    // amount, its amount isn't padded, and it ends in 時点 even without a date. Month and day take
    // two places each.
    const Case cases[] = {
        {"all three lines", answers(15000, "15,000", 8000, "8,000", "有", 120000, "120,000", "令和", 6, 4, 1),
         "管　 理　 費　月額      15,000円" + CRLF + "修繕金積立金　月額       8,000円" + CRLF
             + "滞　 納　 額　有（120,000円）令和 6年 4月 1日時点"},
        {"fee 0: no fee line even with its wording", answers(0, "0", 0, "0", "", 0, "0", "", 0, 0, 0), ""},
        {"有 without amount or date", answers(0, "0", 0, "0", "有", 0, "0", "", 0, 0, 0), "滞　 納　 額　有時点"},
        {"amount of 13 bytes keeps its last 12",
         answers(1234567890, "1,234,567,890", 0, "0", "", 0, "0", "", 0, 0, 0), "管　 理　 費　月額,234,567,890円"},
        {"date parts of 0 written as blanks, year 1 as 元",
         answers(0, "0", 0, "0", "無", 0, "0", "令和", 1, 0, 0), "滞　 納　 額　無令和元年  月  日時点"},
        {"amount without answer", answers(0, "0", 0, "0", "", 5000, "5,000", "", 0, 0, 0),
         "滞　 納　 額　（5,000円）時点"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeKanrihiBun(c.a), c.want) << c.what;
}

TEST(BuildingMakeBun, ThePunctuationOptionAppliesToTheWholeSentence)
{
    SetTotenConvOn(true);
    EXPECT_EQ(MakeHintoBun("良，可"), "良、可");
    // A comma with a digit on both sides is kept: in "有，2，3台" the first one changes, and the one
    // between 2 and 3 stays.
    EXPECT_EQ(MakeSetubiBun({"", "有，2，3台", "", ""}), "駐　 車　 場　有、2，3台");
    SetTotenConvOn(false);
    EXPECT_EQ(MakeHintoBun("良，可"), "良，可");
    // Leaves the option on, the state ToutenOff also leaves behind for later tests.
    SetTotenConvOn(true);
}
