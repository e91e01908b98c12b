/*
 * Supplies the tables from which the frmH216 screen is built: column lists for its grids, the
 * reconciliation's number boxes, the group's text fields and the items of the area-basis list.
 * setupH216Grid picks the column list for a grid number and hands it to fillH216, while the lot
 * tables borrow the setup of the H21 screen. Column positions are the contract with the rest of
 * the program: the enums of H216Layout.h and the column numbers in H216Routines.cpp count the
 * entries of these lists from 1. Nothing is computed here and no state changes after the lists are
 * built.
 */
#include "screens/value/H216Layout.h"

#include "screens/value/ValueGrid.h"

namespace value {
namespace {

using H216Kind = ValueGrid::CellKind;

using H216Col = IncomeColumn;

// Upper limits of the cells: twelve digits for yen amounts, two decimals for rates used as
// factors, one decimal for shares given in percent.
constexpr double kH216Price = 999999999999.0;
constexpr double kH216Rate = 999.99;
constexpr double kH216Share = 999.9;

// The three leading columns shared by the lists below, which is why the columns particular to a
// table begin at 4.
constexpr H216Col kH216Id{"物件ID", H216Kind::Number, 0, 999999999.0, false, 700, false, true};
constexpr H216Col kH216KindCol{"種類", H216Kind::Text, 0, 0, false, 900, false, true};
constexpr H216Col kH216No{"物件番号", H216Kind::Text, 0, 0, false, 1100, false, false};

// An entry's place is its column number, so inserting one shifts those after it. The price stands
// eleventh and must stay equal to kH216TotiPrice; SetupSpreadCols shows or hides 8 to 10 and
// LoadTotiRows fills 4 to 11 by plain numbers, so those have to move along with the list.
const H216Col kH216TotiCols[] = {
    kH216Id, kH216KindCol, kH216No,
    {"標準画地価格（円／㎡）", H216Kind::Number, 0, 999999999.0, true, 2300, false, false},
    {"個別格差", H216Kind::Number, 2, kH216Rate, false, 900, false, false},
    {"地積（㎡）", H216Kind::Number, 2, 999999999.99, true, 1100, false, false},
    {"建付減価", H216Kind::Number, 2, kH216Rate, false, 900, false, false},
    {"共有持分割合(分子)", H216Kind::Number, 2, 999999999.99, false, 1900, false, true},
    {"共有持分割合(分母)", H216Kind::Number, 2, 999999999.99, false, 1900, false, true},
    {"市場性修正", H216Kind::Number, 2, kH216Rate, false, 1100, false, true},
    {"建付地価格", H216Kind::Number, 0, kH216Price, true, 1600, false, false},
};
// SetupSpreadCols addresses 6 to 9 of this list by plain numbers, and kH216TatePrice is its tenth
// and last entry.
const H216Col kH216TateCols[] = {
    kH216Id, kH216KindCol, kH216No,
    {"再調達原価（円）", H216Kind::Number, 0, kH216Price, true, 1800, false, false},
    {"現況床面積（㎡）", H216Kind::Number, 2, 999999999.99, true, 1400, false, false},
    {"共有持分(分子)", H216Kind::Number, 0, 999999999.0, false, 1600, false, true},
    {"共有持分(分母)", H216Kind::Number, 0, 999999999.0, false, 1600, false, true},
    {"現価率", H216Kind::Number, 2, kH216Rate, false, 900, false, false},
    {"市場性修正", H216Kind::Number, 2, kH216Rate, false, 1100, false, false},
    {"建物価格(円)", H216Kind::Number, 0, kH216Price, true, 1600, false, false},
};
const H216Col kH216SikitiCols[] = {
    kH216Id, kH216KindCol, kH216No,
    {"　建付地価格　（円）", H216Kind::Number, 0, kH216Price, true, 1800, false, false},
    {"土地利用権等割合", H216Kind::Number, 2, kH216Rate, false, 1600, false, false},
    {"土地利用権等内容", H216Kind::Text, 0, 0, false, 2600, false, false},
    {"土地利用権等価格(円)", H216Kind::Number, 0, kH216Price, true, 2000, false, false},
};
// Matches H216CostColumn entry by entry. The kind column is written out because its last flag
// differs from that of kH216KindCol. The fifth column is a signed term: LoadHyokaRows stores it
// negative for land and positive for buildings.
const H216Col kH216CostCols[] = {
    kH216Id, {"種類", H216Kind::Text, 0, 0, false, 900, false, false}, kH216No,
    {"基礎となる価格　(円)", H216Kind::Number, 0, kH216Price, true, 1900, false, false},
    {"土地利用権等価格の控除及び加算  (円)", H216Kind::Number, 0, kH216Price, true, 3400, false, false},
    {"個別内訳", H216Kind::Button, 0, 0, false, 900, false, true},
    {"個別格差", H216Kind::Number, 2, kH216Rate, false, 900, false, true},
    {"共有持分 分子", H216Kind::Number, 0, 999999999.0, false, 1300, false, true},
    {"共有持分 分母", H216Kind::Number, 0, 999999999.0, false, 1300, false, true},
    {"市場内訳", H216Kind::Button, 0, 0, false, 900, false, true},
    {"市場性修正", H216Kind::Number, 2, kH216Rate, false, 1100, false, true},
    {"占有減価(率)", H216Kind::Number, 2, kH216Rate, false, 1300, true, true},
    {"積算価格(円)", H216Kind::Number, 0, kH216Price, true, 1800, false, false},
    {"価格割合(%)", H216Kind::Number, 1, kH216Share, false, 1200, true, false},
};
// Matches H216HyokaColumn. The occupancy rate appears twice, at 6 and 10, and as an amount at 11;
// the options settle which of them are shown, and the computations skip hidden ones.
const H216Col kH216HyokaCols[] = {
    kH216Id, kH216KindCol, kH216No,
    {"調整後の価格　 (円)", H216Kind::Number, 0, kH216Price, true, 1900, false, false},
    {"価格割合 (%)", H216Kind::Number, 1, kH216Share, false, 1100, false, false},
    {"占有減価(率)", H216Kind::Number, 2, kH216Rate, false, 1300, true, true},
    {"市場内訳", H216Kind::Button, 0, 0, false, 900, false, false},
    {"市場性修正", H216Kind::Number, 2, kH216Rate, false, 1100, true, false},
    {"競売市場修正", H216Kind::Number, 2, kH216Rate, false, 1300, true, false},
    {"占有減価率", H216Kind::Number, 2, kH216Rate, false, 1300, true, false},
    {"占有減価実額(円)", H216Kind::Number, 0, kH216Price, true, 1700, true, true},
    {"滞納管理内訳", H216Kind::Button, 0, 0, false, 1100, false, true},
    {"滞納管理費等相当額の減価(率)", H216Kind::Number, 2, kH216Rate, false, 2400, false, true},
    {"その他内訳", H216Kind::Button, 0, 0, false, 1000, false, false},
    {"その他の控除減価(敷金等)(率)", H216Kind::Number, 2, kH216Rate, false, 2400, true, false},
    {"その他控除減価(敷金等) (円)", H216Kind::Number, 0, kH216Price, true, 2300, true, true},
    {"引受債務相当額 (円)", H216Kind::Number, 0, kH216Price, true, 1900, true, true},
    {"試算価格", H216Kind::Number, 0, kH216Price, true, 1500, false, false},
    {"評価額", H216Kind::Number, 0, kH216Price, true, 1500, true, false},
};

// The array is taken by reference so that N is its true length and no count has to be kept beside
// each list. Grid columns count from 1 and the array from 0, hence the i + 1: the sixth cost
// column takes its button text from cols[5].
template <std::size_t N>
void fillH216(ValueGrid& t, const H216Col (&cols)[N])
{
    fillIncomeColumns(t, cols, N);
    // Buttons are captioned as their columns.
    for (std::size_t i = 0; i < N; ++i)
        if (cols[i].kind == H216Kind::Button)
            t.column(int(i) + 1).buttonText = QString::fromUtf8(cols[i].caption);
}

}  // namespace

// Ties each box number to its group field and tip. The list is built on the first call and lives
// until the program ends, so the returned reference stays valid.
const std::vector<IncomeNumber>& h216Numbers()
{
    static const char* const kWeightTip = "【重視比率】　数値を入力　積算：収益で２：１等のウエイトを入力";
    static const std::vector<IncomeNumber> numbers = {
        {kH216SekisanBox, "F_SEKISAN_TOTAL", "【積算価格】　占有減価を控除した積算価格"},
        {kH216SekisanKajuBox, "F_SEKISAN_KAJU", kWeightTip},
        {kH216ShuekiBox, "F_SHUEKI_TOTAL", "【収益価格合計】　収益価格合計"},
        {kH216ShuekiKajuBox, "F_SHUEKI_KAJU", kWeightTip},
        {kH216ChoseiBox, "F_CHOSEI_SISAN_KAKAKU",
         "【調整価格】　（積算価格×積算比率／比率合計）＋（収益価格×収益比率／比率合計）"},
        {kH216HyokaBox, "F_CHOSEI_KAKAKU", "【評価額】　評価額を手入力"},
    };
    return numbers;
}

// The leading number of an entry is not its position: number 6 stands first, and position 6 holds
// number 0. Indexing the vector by that number would give another text.
const std::vector<GroupText>& h216GroupTexts()
{
    static const std::vector<GroupText> texts = {
        {6, "F_HYOKAGAKU_SANSHUTU_BUN", ""},
        {2, "F_TATE_RIYU_BUN", "建物評価文章"},
        {5, "F_KISO_TUIKI_BUN", "追記文章"},
        {25, "F_SEKISAN_HYOKA_BUN", "積算価格判定文章"},
        {10, "F_SIKITI_BUN", ""},
        {9, "F_SEKISAN_TUIKI_BUN", ""},
        {0, "F_SISAN_KAKAKU_BUN", ""},
        {4, "F_CHOSEI_BUN", "調整価格文章"},
        {3, "F_HYOKA_HANTEI_BUN", "評価額決定文章"},
        {20, "F_TOTI_HOSEI_BUN", "土地補正率文章"},
        {7, "F_SONOTA_BUN", "追記文章"},
    };
    return texts;
}

// The position in this list is the value kept in F_MEN_KBN, and the digit in each caption repeats
// it. Reordering or inserting items would change the meaning of stored groups; a new one belongs
// at the end.
QStringList menKbnItems()
{
    return {QStringLiteral("0-評価証明"), QStringLiteral("1-公簿"), QStringLiteral("2-壁芯"), QStringLiteral("3-登記簿")};
}

// Tells shared code which column of this table plays which part. Here kiso is the adjusted price
// and sikiti the percentage share, not a base price and a land-use right. The table has no
// ownership fraction, so bunsi and bunbo are 0, which is no column since columns count from 1. The
// appraised value is the last column, so its number, 19, is also the count.
HyokaColumns h216HyokaColumns()
{
    HyokaColumns h;
    h.kiso = kHvChosei;
    h.sikiti = kHvShare;
    h.bunsi = 0;
    h.bunbo = 0;
    h.senyuBefore = kHvSenyuBefore;
    h.button = kHvSijoButton;
    h.sijo = kHvSijo;
    h.quelbo = kHvQuelbo;
    h.senyuAfter = kHvSenyuAfter;
    h.senyuGaku = kHvSenyuGaku;
    h.kojoRitu = kHvKojoRitu;
    h.kojoGaku = kHvKojoGaku;
    h.sisan = kHvSisan;
    h.hyoka = kHvHyoka;
    h.count = kHvHyoka;
    return h;
}

// Gives a grid its columns. A number without a case, such as 5 or 6, is reset to an empty table
// rather than left with what it held.
void setupH216Grid(int grid, ValueGrid& t)
{
    switch (grid) {
    case kCost: fillH216(t, kH216CostCols); break;
    case kHyoka: fillH216(t, kH216HyokaCols); break;
    case kToti: fillH216(t, kH216TotiCols); break;
    case kTate: fillH216(t, kH216TateCols); break;
    case kH216Sikiti: fillH216(t, kH216SikitiCols); break;
    // The lot tables are the cost screen's, but name each lot by its lands' signs.
    case kHosei:
    case kKakutiBun:
        // The caption is replaced after the shared setup has made the columns; only column 3
        // departs from the H21 tables.
        setupGrid(ValueScreenKind::H21, grid, t);
        t.column(3).caption = QStringLiteral("土地符号");
        break;
    default: t = ValueGrid(); break;
    }
}

IncomeTexts h216Texts()
{
    IncomeTexts t;
    t.form = QStringLiteral("frmH216");
    t.label = QStringLiteral("16");
    t.address = QStringLiteral("ホーム > 評価書 > 評価額算出（１６ Ｈ２７土地建物標準書式(原価法＋収益)）");
    t.jumps = {QStringLiteral("1 積算価格"), QStringLiteral("2 評価額決定")};
    return t;
}

}  // namespace value
