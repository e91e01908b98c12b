/*
 * Holds the income-approach screens' tables, text boxes, number boxes and captions as constant
 * data, and hands them out by screen kind. The column arrays are expanded into a ValueGrid by
 * fillIncomeColumns, which setupIncomeGrid calls through a small template after choosing the array
 * for the grid index. Where a function takes the screen kind, the new-format kinds are answered by
 * the NewFormatLayout functions before the data here is considered. Column numbers are simply
 * positions in the arrays counted from 1, so the enums in the header, incomeHyokaColumns and the
 * literal numbers in the calculations must change together with the arrays.
 */
#include "screens/value/IncomeLayout.h"

#include "screens/value/NewFormatLayout.h"
#include "screens/value/ValueGrid.h"

namespace value {
namespace {

using CK = ValueGrid::CellKind;

using IncomeCol = IncomeColumn;

// Limits are used on both sides of zero: fillIncomeColumns turns 999.99 into the range -999.99 to
// 999.99.
constexpr double kIncPrice = 999999999999.0;
constexpr double kIncRate = 999.99;
constexpr double kIncShare = 999.9;

// Every table starts with the node code and the kind label (hidden) and the property number.
constexpr IncomeCol kIdCol{"物件ID", CK::Number, 0, 999999999.0, false, 700, false, true};
constexpr IncomeCol kKindCol{"種類", CK::Text, 0, 0, false, 700, false, true};
constexpr IncomeCol kNoCol{"物件番号", CK::Text, 0, 0, false, 1100, false, false};

// The three leading columns put the first price at 4, so the order here has to match CostColumn: 4
// base price, 5 site-right price, 6 cost price, 7 share.
const IncomeCol kCostCols[] = {
    kIdCol, kKindCol, kNoCol,
    {"基礎となる価格(円)", CK::Number, 0, kIncPrice, true, 2000, false, false},
    {"敷地利用権価格", CK::Number, 0, kIncPrice, true, 1700, false, false},
    {"積算価格", CK::Number, 0, kIncPrice, true, 1700, false, false},
    {"構成比(％)", CK::Number, 1, kIncShare, false, 1200, true, false},
};
// Fifteen columns follow the three shared ones, which makes the trial price 17 and the appraised
// value 18. Columns 8 and 12 both hold an occupancy reduction rate, while 13 holds the reduction
// as an amount; likewise 14 is a rate and 15 an amount. The option settings decide which of them
// are shown.
const IncomeCol kIncomeHyokaCols[] = {
    kIdCol, kKindCol, kNoCol,
    {"調整後の価格　 (円)", CK::Number, 0, kIncPrice, true, 1900, false, false},
    {"構成比(%)", CK::Number, 1, kIncShare, false, 1000, false, false},
    {"共有持分(分子)", CK::Number, 0, kIncPrice, true, 1600, true, false},
    {"共有持分(分母)", CK::Number, 0, kIncPrice, true, 1600, true, false},
    {"占有減価(率)", CK::Number, 2, kIncRate, false, 1300, true, true},
    {"市場内訳", CK::Button, 0, 0, false, 900, false, true},
    {"市場性修正率", CK::Number, 2, kIncRate, false, 1300, true, true},
    {"競売市場修正率", CK::Number, 2, kIncRate, false, 1500, true, false},
    {"占有減価率", CK::Number, 2, kIncRate, false, 1300, true, false},
    {"占有減価実額(円)", CK::Number, 0, kIncPrice, true, 1700, true, true},
    {"その他の控除減　価(率)", CK::Number, 2, kIncRate, false, 2300, true, false},
    {"その他控除減価 (円)", CK::Number, 0, kIncPrice, true, 1900, true, true},
    {"引受債務相当額 (円)", CK::Number, 0, kIncPrice, true, 1900, true, false},
    {"試算価格", CK::Number, 0, kIncPrice, true, 1500, false, false},
    {"評価額", CK::Number, 0, kIncPrice, true, 1500, false, false},
};
// The price has to stay the tenth column, because kTotiPrice is used both to load it and to total
// it.
const IncomeCol kIncomeTotiCols[] = {
    kIdCol, kKindCol, kNoCol,
    {"標準画地価格（円／㎡）", CK::Number, 0, 999999999.0, true, 2300, false, false},
    {"個別格差", CK::Number, 2, kIncRate, false, 900, false, false},
    {"地積（㎡）", CK::Number, 2, 999999999.99, true, 1100, false, false},
    {"建付減価", CK::Number, 2, kIncRate, false, 900, false, false},
    {"共有持分割合(分子)", CK::Number, 2, 999999999.99, false, 1900, false, true},
    {"共有持分割合(分母)", CK::Number, 2, 999999999.99, false, 1900, false, true},
    {"建付地価格", CK::Number, 0, kIncPrice, true, 1600, false, false},
};
// The price is the tenth column here too (kTatePrice); columns 8 and 9 get their number format
// from the options later.
const IncomeCol kIncomeTateCols[] = {
    kIdCol, kKindCol, kNoCol,
    {"再調達原価（円）", CK::Number, 0, kIncPrice, true, 1800, false, false},
    {"現況床面積（㎡）", CK::Number, 2, 999999999.99, true, 1400, false, false},
    {"共有持分(分子)", CK::Number, 0, 999999999.0, false, 1600, false, true},
    {"共有持分(分母)", CK::Number, 0, 999999999.0, false, 1600, false, true},
    {"現価率", CK::Number, 2, kIncRate, false, 900, false, false},
    {"市場性修正", CK::Number, 2, kIncRate, false, 1300, false, false},
    {"建物の価格", CK::Number, 0, kIncPrice, true, 1600, false, false},
};

// N is deduced from the array, so adding a column to a table cannot leave a stale count behind.
template <std::size_t N>
void fillIncome(ValueGrid& t, const IncomeCol (&cols)[N])
{
    fillIncomeColumns(t, cols, N);
}

}  // namespace

void fillIncomeColumns(ValueGrid& t, const IncomeColumn* cols, std::size_t n)
{
    // The whole grid is replaced, so rows, captions and hidden flags set earlier are lost.
    // Anything that adjusts single columns has to run after this.
    t = ValueGrid(int(n));
    for (std::size_t i = 0; i < n; ++i) {
        const IncomeColumn& s = cols[i];
        // Array positions count from 0 but grid columns from 1.
        ValueGrid::Column& c = t.column(int(i) + 1);
        c.caption = QString::fromUtf8(s.caption);
        c.kind = s.kind;
        c.decimals = s.decimals;
        // Text and button columns carry a limit of 0, which leaves both their bounds at 0.
        c.minValue = -s.limit;
        c.maxValue = s.limit;
        c.separator = s.separator;
        c.width = s.width;
        c.typed = s.typed;
        c.hidden = s.hidden;
    }
}

bool isIncome(ValueScreenKind kind)
{
    return kind == ValueScreenKind::H22 || kind == ValueScreenKind::H221 || isNewFormat(kind);
}

const std::vector<IncomeNumber>& incomeNumbers()
{
    // Built on the first call and kept for the life of the program, so callers may hold the
    // reference. The copy box has no column of its own because it repeats the total held by
    // kSekisanBox.
    static const std::vector<IncomeNumber> numbers = {
        {kSekisanCopyBox, "", "【積算価格合計】　下表の積算価格合計"},
        {kSekisanBox, "F_SEKISAN_TOTAL", "【積算価格合計】　上表の積算価格合計"},
        {kShuekiBox, "F_SHUEKI_TOTAL", "【収益価格合計】　上表の収益価格合計"},
        {kSekisanKajuBox, "F_SEKISAN_KAJU", "【重視比率】　数値を入力　積算：収益で２：１等のウエイトを入力"},
        {kShuekiKajuBox, "F_SHUEKI_KAJU", "【重視比率】　数値を入力　積算：収益で２：１等のウエイトを入力"},
        {kChoseiBox, "F_CHOSEI_SISAN_KAKAKU",
         "【調整価格】　（積算価格×積算比率／比率合計）＋（収益価格×収益比率／比率合計）"},
        {kHyokaBox, "F_CHOSEI_KAKAKU", "【評価額】　評価額を手入力"},
    };
    return numbers;
}

HyokaColumns incomeHyokaColumns(ValueScreenKind kind)
{
    if (isNewFormat(kind))
        return newFormatHyokaColumns();
    // These numbers restate positions in kIncomeHyokaCols; a column inserted before the trial
    // price would move sisan, hyoka and count alike. Fields not set here keep the defaults of
    // HyokaColumns.
    HyokaColumns h;
    h.kiso = kIhChosei;
    h.sikiti = kIhShare;
    h.sisan = 17;
    h.hyoka = 18;
    h.count = 18;
    return h;
}

void setupIncomeGrid(ValueScreenKind kind, int grid, ValueGrid& t)
{
    // A false result from setupNewFormatGrid means the new format has no table of its own for this
    // index, and the shared one below is used.
    if (isNewFormat(kind) && setupNewFormatGrid(kind, grid, t))
        return;
    switch (grid) {
    case kCost: fillIncome(t, kCostCols); break;
    case kHyoka:
        fillIncome(t, kIncomeHyokaCols);
        // Set after the fill, since the fill replaces the grid and the column data has no field
        // for a button text.
        t.column(9).buttonText = QStringLiteral("市場内訳");
        break;
    case kToti: fillIncome(t, kIncomeTotiCols); break;
    case kTate: fillIncome(t, kIncomeTateCols); break;
    // The site-use right and lot tables are the cost screen's.
    case kIncomeSikiti: setupGrid(ValueScreenKind::H21, kSikiti, t); break;
    // The index is passed on unchanged, so these two must mean the same table on the cost screen.
    // The site-use right table differs in its index and is therefore translated from kIncomeSikiti
    // to kSikiti.
    case kHosei:
    case kKakutiBun: setupGrid(ValueScreenKind::H21, grid, t); break;
    // An index outside the family clears the grid instead of leaving the previous table in it.
    default: t = ValueGrid(); break;
    }
}

// Each entry carries its own box index, so a position in the list is not an index: the first entry
// belongs to box 25.
const std::vector<GroupText>& incomeGroupTexts()
{
    // ImText1(1)'s button offers "追記文章"; the box itself offers no master.
    static const std::vector<GroupText> texts = {
        {25, "F_SEKISAN_HYOKA_BUN", "積算価格判定文章"},
        {1, "F_SEKISAN_TUIKI_BUN", ""},
        {0, "F_SIKITI_BUN", "土地補正率文章"},
        {3, "F_HYOKA_HANTEI_BUN", "評価額決定文章"},
        {8, "F_TOTI_RIYU_BUN", "土地評価文章"},
        {20, "F_TOTI_HOSEI_BUN", "土地補正率文章"},
        {2, "F_TATE_RIYU_BUN", "建物評価文章"},
        {5, "F_KISO_TUIKI_BUN", "追記文章"},
        {7, "F_SONOTA_BUN", "追記文章"},
    };
    return texts;
}

IncomeTexts incomeTexts(ValueScreenKind kind)
{
    if (isNewFormat(kind))
        return newFormatTexts(kind);
    IncomeTexts t;
    t.form = QStringLiteral("frmH22");
    t.label = QStringLiteral("２");
    t.address = QStringLiteral("ホーム > 評価書 > 評価額算出（２収益）");
    t.jumps = {QStringLiteral("1 算出過程"), QStringLiteral("2 積算価格"), QStringLiteral("3 評価額決定")};
    // H221 starts from the H22 values and replaces only the form, the address and the valuation
    // heading; the format number and jump captions stay shared.
    if (kind == ValueScreenKind::H221) {
        t.form = QStringLiteral("frmH221");
        t.address = QStringLiteral("ホーム > 評価書 > 評価額算出（２収益）<機械器具あり>");
        t.hyokaHeading = QStringLiteral("①　不動産の内訳価格");
    }
    return t;
}

}  // namespace value
