// Texts the valuation and income records compose, the readings of their code
// columns, the document print of the DCF header, and the formula columns with a
// division (0 when the divisor is 0).
#include "records/ClsTDRate.h"
#include "records/ClsTDRateT.h"
#include "records/ClsTHijun.h"
#include "records/ClsTJiten.h"
#include "records/ClsTKobetu.h"
#include "records/ClsTSHyodai.h"
#include "records/ClsTShueki.h"
#include "records/ClsTShuekiUti.h"
#include "records/ClsTShuekiUtiNo2.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vb::Variant;

// The first argument of HijunBun picks the wording: only 1 names the given floor as the base
// floor, while 0 and 2 both give the standard-unit sentence and drop the floor text.
TEST(ValuationTexts, ComparisonSentenceByStandardOrBaseFloor)
{
    EXPECT_EQ(ClsTHijun::HijunBun(1, QStringLiteral("5")),
              QStringLiteral("１．近隣地域・同一受給圏内の類似地域にある同類型の区分所有建物の取引事例・"
                             "売り出し価格を収集分析し、各種補正及び価格形成要因の比較を行って、"
                             "5階基準階中間専有部分の１㎡当たりの比準価格を査定した。"));
    // Shared by the two checks below, so codes 0 and 2 are held to the same text whether a floor
    // is passed or left empty.
    const QString standard =
        QStringLiteral("１．近隣地域・同一受給圏内の類似地域にある同類型の区分所有建物の取引事例・"
                       "売り出し価格を収集分析し、各種補正及び価格形成要因の比較を行って、"
                       "標準専有部分の１㎡当たりの比準価格を査定した。");
    EXPECT_EQ(ClsTHijun::HijunBun(0, QStringLiteral("5")), standard);
    EXPECT_EQ(ClsTHijun::HijunBun(2, QString()), standard);

    // HyokiLabel follows the same split as HijunBun: 1 stands alone and the other two codes share
    // one label, so the label and the sentence agree for a given code.
    EXPECT_EQ(ClsTHijun::HyokiLabel(1), QStringLiteral("基準階の"));
    EXPECT_EQ(ClsTHijun::HyokiLabel(0), QStringLiteral("標準階の"));
    EXPECT_EQ(ClsTHijun::HyokiLabel(2), QStringLiteral("標準階の"));
}

TEST(ValuationTexts, IncomeMethodCaptionsAsTheButtonsShowThem)
{
    // The captions are compared literally, including their uneven punctuation: 1 and 3 have a
    // full-width colon after the circled number, 0 and 2 have none. Evening them out would fail
    // here.
    EXPECT_EQ(ClsTShueki::MethodCaption(0),
              QStringLiteral("手法①総収益から総収益に費用率を乗じた総費用を控除して求めた純収益を、"
                             "還元利回りで還元する手法"));
    EXPECT_EQ(ClsTShueki::MethodCaption(1), QStringLiteral("手法②：総収益を粗利回りで還元する手法"));
    EXPECT_EQ(ClsTShueki::MethodCaption(2),
              QStringLiteral("手法③総収益から総費用を控除して求めた純収益を還元利回りで還元する手法"));
    EXPECT_EQ(ClsTShueki::MethodCaption(3), QStringLiteral("手法④：ＤＣＦ法"));
    // Codes just outside 0 to 3, on either side, give an empty text.
    EXPECT_EQ(ClsTShueki::MethodCaption(4), QString());
    EXPECT_EQ(ClsTShueki::MethodCaption(-1), QString());
}

TEST(ValuationTexts, CodeColumnsAsTheirReadersTakeThem)
{
    // Codes 3 and 5 share one caption, so a caption can't be turned back into its code. Code 6,
    // the first past the end, gives an empty text.
    EXPECT_EQ(ClsTKobetu::KakusaCaption(0), QStringLiteral("個別格差内訳"));
    EXPECT_EQ(ClsTKobetu::KakusaCaption(1), QStringLiteral("地域格差内訳"));
    EXPECT_EQ(ClsTKobetu::KakusaCaption(2), QStringLiteral("標準化補正内訳"));
    EXPECT_EQ(ClsTKobetu::KakusaCaption(3), QStringLiteral("市場性修正内訳"));
    EXPECT_EQ(ClsTKobetu::KakusaCaption(4), QStringLiteral("建物品等比較内訳"));
    EXPECT_EQ(ClsTKobetu::KakusaCaption(5), QStringLiteral("市場性修正内訳"));
    EXPECT_EQ(ClsTKobetu::KakusaCaption(6), QString());

    // Settings row of the time-point table: codes stored as texts.
    EXPECT_EQ(ClsTJiten::IntervalCode(Variant("1")), 1);
    // Only the texts "1" and "2" keep their number. An unknown code and an empty column both fall
    // back to 0, so a caller can't tell them apart.
    EXPECT_EQ(ClsTJiten::IntervalCode(Variant("2")), 2);
    EXPECT_EQ(ClsTJiten::IntervalCode(Variant("3")), 0);
    EXPECT_EQ(ClsTJiten::IntervalCode(Variant(QString())), 0);
    EXPECT_EQ(ClsTJiten::RateBasisCode(Variant("1")), 1);
    // RateBasisCode knows one code fewer than IntervalCode: "2" already falls back to 0 here.
    EXPECT_EQ(ClsTJiten::RateBasisCode(Variant("2")), 0);

    // DCF header: every type but 0 is vacant land; only 1 is "調査".
    EXPECT_EQ(ClsTSHyodai::HyokaTypeCode(0), 0);
    // The two readers fold unknown values in opposite directions: type 2 becomes 1 here, but
    // format 2 becomes 0 below.
    EXPECT_EQ(ClsTSHyodai::HyokaTypeCode(2), 1);
    EXPECT_EQ(ClsTSHyodai::FormatKbnCode(1), 1);
    EXPECT_EQ(ClsTSHyodai::FormatKbnCode(2), 0);
}

// Each column prints as a caption cell with its value cell to the right, thirty rows to a pair of
// sheet columns. Column n, counted from 1, has its caption at sheet column 2 * ((n - 1) / 30) + 1
// and row (n - 1) % 30 + 1, with whole-number division. Column 31 thus gives 2 * 1 + 1 = 3, row 1,
// and column 122 gives 2 * 4 + 1 = 9, row 2.
TEST(ValuationTexts, DcfHeaderDocumentPrintLaysThirtyColumnsToAPair)
{
    ClsTSHyodai h;
    h.Clear();
    // One column is set after Clear() so that a value cell can be told from the blank ones.
    // Clear() has to come first, or it would wipe the value.
    h.COLDATA("F_TENBAI_NEN", Variant(static_cast<std::int32_t>(11)));  // column 7
    const std::vector<ClsTSHyodai::PrintCell> cells = h.DocumentPrintCells();
    // 122 columns at two cells each. A column added to the record changes this count and may shift
    // the positions checked below.
    ASSERT_EQ(cells.size(), 244u);
    // Looks a cell up by its position, so the checks don't depend on the order of the list. A
    // position that isn't in the list gives null, which differs from a cell holding an empty text.
    const auto at = [&](int col, int row) -> Variant {
        for (const auto& c : cells) {
            if (c.col == col && c.row == row)
                return c.value;
        }
        return Variant::null();
    };
    EXPECT_EQ(at(1, 1), Variant("連番"));
    EXPECT_EQ(at(1, 7), Variant("転売時期"));
    EXPECT_EQ(at(2, 7), Variant(11.0));
    EXPECT_EQ(at(1, 30), Variant("購入費用割合"));  // column 30
    EXPECT_EQ(at(3, 1), Variant("転売手数料"));    // column 31
    EXPECT_EQ(at(9, 1), Variant("追記文章"));      // column 121
    EXPECT_EQ(at(9, 2), Variant("DCF文章"));  // column 122
    // The value of the last column is present but empty after Clear(), unlike the null positions
    // checked next.
    EXPECT_EQ(at(10, 2), Variant(QString()));
    // Row 3 of the fifth pair would be column 123, and sheet column 11 would begin a sixth pair.
    // Both are past the last column, so no cell exists there.
    EXPECT_TRUE(at(9, 3).isNull());
    EXPECT_TRUE(at(11, 1).isNull());
}

TEST(ValuationTexts, ComparisonModerateValue)
{
    // Zeros don't count as prices: (500000 + 480001) / 2 = 490000.5 gives 490001, whereas dividing
    // by three would give 326667.
    EXPECT_EQ(ClsTHijun::ChuyoKakaku({500000, 0, 480001}), 490001);  // 490000.5 rounded up
    // With only zeros, or with no prices at all, nothing is left to average and the result is 0.
    EXPECT_EQ(ClsTHijun::ChuyoKakaku({0, 0}), 0);
    EXPECT_EQ(ClsTHijun::ChuyoKakaku({}), 0);
}

// One row of the table below. The call is held as a function and runs inside the checking loop,
// and the name is printed with a failure to show which row broke.
struct FormulaCase {
    const char* name;
    std::function<double()> f;
    double expected;
};

// Rates go in as percentages, but results differ in unit and rounding. KenriRitu and KeihiRitu
// give fractions (0.1295, 0.25), while YousekiShiyou, SouteiRitu and GenkaWari give percentages:
// 500 / (300 * 200 %) is 83.3, 50000 / 300000 is 16.67 and 1234567 / 10000000 is 12.3.
TEST(ValuationTexts, FormulaColumnsGiveZeroForAZeroDivisor)
{
    // Some divisors are zero only after a calculation. For TenWari(100, 1, 100, 0), a share of 100
    // loses 100 % in one year and nothing remains to divide by. In the ordinary case 40 loses 2 %
    // a year for 10 years, leaving 32, and the whole falls to 60 + 32 = 92. FukuriShuka discounts
    // over one period fewer than it is given: 5 % and 3 give 1 / 1.05^2 = 1 / 1.1025, and a rate
    // of -100 makes that base 0.
    const FormulaCase cases[] = {
        // Zero divisors.
        {"F_KENRI_RITU yield 0", [] { return ClsTShuekiUti::KenriRitu(0, 10); }, 0},
        {"F_KENRI_RITU period 0", [] { return ClsTShuekiUti::KenriRitu(5, 0); }, 0},
        {"F_AKI_TTL", [] { return ClsTShuekiUti::AkiTtl(1200000, 0); }, 0},
        {"F_KEIHI_RITU", [] { return ClsTShuekiUti::KeihiRitu(300000, 0); }, 0},
        {"F_SHUEKI_KAKAKU", [] { return ClsTShuekiUti::ShuekiKakaku(900000, 0); }, 0},
        {"F_CHIKU_NEN", [] { return ClsTShuekiUtiNo2::ChikuNen(20, 0); }, 0},
        {"F_YOUSEKISHIYOU area 0", [] { return ClsTShuekiUtiNo2::YousekiShiyou(500, 0, 200); }, 0},
        {"F_YOUSEKISHIYOU ratio 0", [] { return ClsTShuekiUtiNo2::YousekiShiyou(500, 300, 0); }, 0},
        {"F_SOUTEIRITU", [] { return ClsTShuekiUtiNo2::SouteiRitu(50000, 0); }, 0},
        {"F_SHUEKI_KAKAKU1", [] { return ClsTShuekiUtiNo2::ShuekiKakaku1(900000, 0); }, 0},
        {"F_NEN_SHOKYAKU", [] { return ClsTDRate::NenShokyaku(0); }, 0},
        {"F_TEN_WARI", [] { return ClsTDRateT::TenWari(100, 1, 100, 0); }, 0},
        {"F_SHOKYAKU_RITU", [] { return ClsTDRateT::ShokyakuRitu(5, 0); }, 0},
        {"F_YOSO1", [] { return ClsTDRateT::Yoso1(1000000, 0); }, 0},
        {"F_GANRI_RITU", [] { return ClsTSHyodai::GanriRitu(0, 20); }, 0},
        {"F_FUKKI_SISAN", [] { return ClsTShueki::FukkiSisan(1000000, 0); }, 0},
        {"F_FUKKI_GENKA_WARI", [] { return ClsTShueki::GenkaWari(1000000, 0); }, 0},
        {"F_FUKURI_SHUKA rate -100", [] { return ClsTShueki::FukuriShuka(-100, 5); }, 0},
        // Ordinary values.
        {"F_KENRI_RITU 5% 10 years", [] { return ClsTShuekiUti::KenriRitu(5, 10); }, 0.1295},
        {"F_AKI_TTL 1/20", [] { return ClsTShuekiUti::AkiTtl(1200000, 20); }, 60000},
        {"F_KEIHI_RITU", [] { return ClsTShuekiUti::KeihiRitu(300000, 1200000); }, 0.25},
        {"F_SHUEKI_KAKAKU at 5%", [] { return ClsTShuekiUti::ShuekiKakaku(900000, 5); }, 18000000},
        {"F_CHIKU_NEN", [] { return ClsTShuekiUtiNo2::ChikuNen(27, 47); }, 43},
        {"F_YOUSEKISHIYOU", [] { return ClsTShuekiUtiNo2::YousekiShiyou(500, 300, 200); }, 83.3},
        {"F_SOUTEIRITU", [] { return ClsTShuekiUtiNo2::SouteiRitu(50000, 300000); }, 16.67},
        {"F_SHUEKI_KAKAKU1", [] { return ClsTShuekiUtiNo2::ShuekiKakaku1(900000, 4.5); }, 20000000},
        {"F_NEN_SHOKYAKU", [] { return ClsTDRate::NenShokyaku(50); }, 2},
        {"F_TEN_WARI", [] { return ClsTDRateT::TenWari(2, 10, 40, 0); }, 32.0 / 92.0 * 100.0},
        {"F_YOSO1", [] { return ClsTDRateT::Yoso1(1000000, 5); }, 20000000},
        {"F_FUKKI_SISAN", [] { return ClsTShueki::FukkiSisan(1000000, 5); }, 20000000},
        {"F_FUKKI_GENKA_WARI", [] { return ClsTShueki::GenkaWari(1234567, 10000000); }, 12.3},
        {"F_FUKURI_SHUKA", [] { return ClsTShueki::FukuriShuka(5, 3); }, 1.0 / 1.1025},
    };
    // The tolerance is absolute. Near 20000000 neighbouring doubles lie further apart than 1e-9,
    // so the large prices must match exactly, and a rounded rate such as 0.1295 fails if the
    // rounding is dropped.
    for (const FormulaCase& c : cases)
        EXPECT_NEAR(c.f(), c.expected, 1e-9) << c.name;
    // r / ((1 + r)^n - 1) for 5 % over 10 years, in percent.
    EXPECT_NEAR(ClsTDRateT::ShokyakuRitu(5, 10), 7.95045750, 1e-7);
    // Unlike KenriRitu, which gives 0.1295 for the same 5 and 10, GanriRitu isn't rounded: the
    // rate plus the sinking-fund part is 0.1295045750, as a fraction.
    EXPECT_NEAR(ClsTSHyodai::GanriRitu(5, 10), 0.05 + 0.0795045750, 1e-9);
}

}  // namespace
