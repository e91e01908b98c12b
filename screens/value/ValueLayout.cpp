/*
 * Describes the value screens by kind: the columns of their tables, the window name, the format
 * number, the address line and the label texts. setupGrid picks a layout array, lets fillColumns
 * turn it into ValueGrid columns and then adjusts captions and button texts, or passes the kind on
 * to the function of another layout header. hyokaColumns gives the column numbers that go with the
 * kHyoka table, so a column moved in a layout has to be moved there as well. Filling a layout
 * empties the table, so rows are added afterwards.
 */
#include "screens/value/ValueLayout.h"

#include "screens/value/H216Layout.h"
#include "screens/value/IncomeLayout.h"
#include "screens/value/KyoyoLayout.h"
#include "screens/value/ValueGrid.h"

namespace value {
namespace {

using CK = ValueGrid::CellKind;

// Cell formats of the tables: prices, rates, share parts, areas, the standard
// lot's code, texts and buttons.
enum class Fmt { Price, Rate, Share, Area, Code, UnitPrice, Text, Button };

// One column as an array entry; its place plus one is the column number, so inserting an entry
// renumbers all after it. Of the two flags, typed comes before hidden in the initialisers.
struct LayoutColumn {
    const char* caption;
    Fmt fmt;
    int width;
    bool typed;
    bool hidden;  // at start, before the options' set-up
};

// No column is typed, so addRow locks all cells of a new row and the figures come from code.
const LayoutColumn kSikitiCols[] = {
    {"物件ID", Fmt::Code, 700, false, true},
    {"種類", Fmt::Text, 700, false, true},
    {"物件番号", Fmt::Text, 1100, false, false},
    {"　建付地価格　（円）", Fmt::Price, 2100, false, false},
    {"敷地利用権割合", Fmt::Rate, 1300, false, false},
    {"敷地権内容", Fmt::Text, 2000, false, false},
    {"敷地利用権価格", Fmt::Price, 1600, false, false},
};
// Seventeen columns. Besides the two key columns, 8, 13 and 15 start hidden: the occupancy rate
// ahead of the market corrections, and the amounts that stand beside the rates in 12 and 14.
// setupGrid gives column 9 its button text, and the numbers hyokaColumns returns for H217 build on
// these positions.
const LayoutColumn kHyokaCols[] = {
    {"物件ID", Fmt::Code, 700, false, true},
    {"種類", Fmt::Text, 700, false, true},
    {"物件番号", Fmt::Text, 1100, false, false},
    {"基礎となる価格　(円)", Fmt::Price, 2000, false, false},
    {"敷地利用権価格の控除及び加算　(円)", Fmt::Price, 3300, false, false},
    {"共有持分割合 (分子)", Fmt::Share, 1900, true, false},
    {"共有持分割合 (分母)", Fmt::Share, 1900, true, false},
    {"占有減価(率)", Fmt::Rate, 1300, true, true},
    {"市場内訳", Fmt::Button, 900, false, false},
    {"市場性修正率", Fmt::Rate, 1300, true, false},
    {"競売市場修正率", Fmt::Rate, 1500, true, false},
    {"占有減価率", Fmt::Rate, 1300, true, false},
    {"占有減価実額(円)", Fmt::Price, 1700, true, true},
    {"その他の控除減　価(率)", Fmt::Rate, 2300, true, false},
    {"その他控除減価 (円)", Fmt::Price, 1900, true, true},
    {"試算価格", Fmt::Price, 1500, false, false},
    {"評価額", Fmt::Price, 1500, false, false},
};
const LayoutColumn kTotiCols[] = {
    {"物件ID", Fmt::Code, 700, false, true},
    {"種類", Fmt::Text, 700, false, true},
    {"物件番号", Fmt::Text, 1100, false, false},
    {"標準画地価格（円／㎡）", Fmt::UnitPrice, 2300, false, false},
    {"個別格差", Fmt::Rate, 900, false, false},
    {"地積（㎡）", Fmt::Area, 1100, false, false},
    {"建付減価", Fmt::Rate, 900, false, false},
    {"共有持分割合(分子)", Fmt::Share, 1900, false, false},
    {"共有持分割合(分母)", Fmt::Share, 1900, false, false},
    {"市場性修正率", Fmt::Rate, 1300, false, false},
    {"建付地価格", Fmt::Price, 1600, false, false},
};
const LayoutColumn kTateCols[] = {
    {"物件ID", Fmt::Code, 700, false, true},
    {"種類", Fmt::Text, 700, false, true},
    {"物件番号", Fmt::Text, 1100, false, false},
    {"再調達原価（円）", Fmt::Price, 1800, false, false},
    {"床面積（㎡）", Fmt::Area, 1100, false, false},
    {"共有持分(分子)", Fmt::Share, 1600, false, false},
    {"共有持分(分母)", Fmt::Share, 1600, false, false},
    {"現価率", Fmt::Rate, 900, false, false},
    {"市場性修正率", Fmt::Rate, 1300, false, false},
    {"建物の価格", Fmt::Price, 1600, false, false},
};
// Column 1 is text here but a number in the tables above. addRow puts the node into the cell's
// value, which a text column does not show, so text() gives no node for these rows.
const LayoutColumn kHoseiCols[] = {
    {"物件ID", Fmt::Text, 700, false, true},
    {"種類", Fmt::Text, 700, false, true},
    {"物件番号", Fmt::Text, 1300, false, false},
    {"一体画地", Fmt::Text, 900, false, false},
    {"標準画地番号", Fmt::Code, 900, false, true},
    {"補正率内訳", Fmt::Text, 6000, true, false},
    {"文章自動作成", Fmt::Button, 1300, false, false},
};
const LayoutColumn kKakutiBunCols[] = {
    {"物件ID", Fmt::Text, 700, false, true},
    {"種類", Fmt::Text, 700, false, true},
    {"物件番号", Fmt::Text, 1300, false, false},
    {"一体画地", Fmt::Text, 900, false, false},
    {"文章", Fmt::Text, 6500, true, false},
    {"", Fmt::Button, 400, false, false},
};

// The land valuation table of the farmland screen; the forest's lacks
// column 8. Every cell is locked: nothing reads the occupancy cells back.
const LayoutColumn kFarmLandCols[] = {
    {"物件ID", Fmt::Code, 700, false, true},
    {"種類", Fmt::Text, 700, false, true},
    {"物件番号", Fmt::Text, 1100, false, false},
    {"標準画地価格（円／㎡）", Fmt::UnitPrice, 2300, false, false},
    {"個別格差", Fmt::Rate, 900, false, false},
    {"占有減価(率)", Fmt::Rate, 1300, false, true},
    {"地積（㎡）", Fmt::Area, 1100, false, false},
    {"占有減価修正(率)", Fmt::Rate, 1700, false, true},
    {"建付減価", Fmt::Rate, 900, false, false},
    {"共有持分割合(分子)", Fmt::Share, 1900, false, false},
    {"共有持分割合(分母)", Fmt::Share, 1900, false, false},
    {"市場性修正率", Fmt::Rate, 1300, false, false},
    {"競売市場修正率", Fmt::Rate, 1500, false, false},
    {"占有減価(率)", Fmt::Rate, 1300, false, false},
    {"占有減価（実額）", Fmt::UnitPrice, 1700, false, true},
    {"その他の控除減　価(率)", Fmt::Rate, 2300, false, false},
    {"その他控除減価 (円)", Fmt::Price, 1900, false, false},
    {"評価額 (円)", Fmt::Price, 1700, false, false},
};
// Takes the place of the kSikiti table on the H294 screen: land and standing trees side by side,
// with the value in the last column.
const LayoutColumn kLotValueCols[] = {
    {"物件ID", Fmt::Text, 700, false, true},
    {"種類", Fmt::Text, 700, false, true},
    {"物件番号", Fmt::Text, 1300, false, false},
    {"一体画地", Fmt::Text, 900, false, false},
    {"土地", Fmt::Price, 1800, false, false},
    {"立木", Fmt::Price, 1800, false, false},
    {"評価額", Fmt::Price, 1800, false, false},
};
// Taking this column out moves the later ones one to the left: 建付減価 goes from 9 to 8 and 評価額 from
// 18 to 17, so code that addresses these columns by number must know which of the two screens it
// serves.
constexpr int kFarmOnlyColumn = 8;

// Captions of the standard formats that differ from the model's.
struct CaptionChange {
    int grid;
    int col;
    const char* caption;
};
// The numbers refer to the base layouts above, with kHyoka at seventeen columns. An entry changes
// the caption alone; format, width and flags stay those of the base layout.
const CaptionChange kStandardCaptions[] = {
    {kSikiti, 5, "土地利用権等割合"},
    {kSikiti, 6, "土地利用権等内容"},
    {kSikiti, 7, "土地利用権等価格"},
    {kHyoka, 5, "土地利用権価格の控除及び加算　(円)"},
    {kHyoka, 8, "占有減価修正(率)"},
    {kHyoka, 10, "市場性修正"},
    {kHyoka, 11, "競売市場修正"},
    {kHyoka, 12, "占有減価修正(率)"},
    {kHyoka, 13, "占有減価修正(実額円)"},
    {kHyoka, 14, "その他の控除減価(敷金等) (率)"},
    {kHyoka, 15, "その他控除減価 (敷金等)(円)"},
    {kToti, 10, "市場性修正"},
    {kTate, 9, "市場性修正"},
};

// Limits are symmetric, so negative figures such as deductions are held down to the same size as
// positive ones.
void numberFormat(ValueGrid::Column& c, int decimals, double limit, bool separator)
{
    c.kind = CK::Number;
    c.decimals = decimals;
    c.minValue = -limit;
    c.maxValue = limit;
    c.separator = separator;
}

// Rates keep two decimals, so 0.954 is held as 0.95; shares and codes keep none, so 12.5 is held
// as 13. Text and Button set the kind alone and leave decimals and limits as they are, which has
// no effect because those are read for number columns.
void applyFormat(ValueGrid::Column& c, Fmt fmt)
{
    switch (fmt) {
    case Fmt::Price: numberFormat(c, 0, 999999999999.0, true); break;
    case Fmt::Rate: numberFormat(c, 2, 999.99, false); break;
    case Fmt::Share:
    case Fmt::Code: numberFormat(c, 0, 999999999.0, false); break;
    case Fmt::UnitPrice: numberFormat(c, 0, 999999999.0, true); break;
    case Fmt::Area: numberFormat(c, 2, 999999999.99, true); break;
    case Fmt::Text: c.kind = CK::Text; break;
    case Fmt::Button: c.kind = CK::Button; break;
    }
}

// Rows go first, so none with cells of the old layout survives. N is deduced from the array, which
// keeps the column count and the entries in step.
template <std::size_t N>
void fillColumns(ValueGrid& t, const LayoutColumn (&cols)[N])
{
    t.clearRows();
    t.setColumnCount(int(N));
    for (std::size_t i = 0; i < N; ++i) {
        ValueGrid::Column& c = t.column(int(i) + 1);
        // Clears what an earlier layout left in the slot. The entries carry no button text, so an
        // old one would otherwise stay and addRow would copy it into new cells.
        c = ValueGrid::Column{};
        c.caption = QString::fromUtf8(cols[i].caption);
        applyFormat(c, cols[i].fmt);
        c.width = cols[i].width;
        c.typed = cols[i].typed;
        c.hidden = cols[i].hidden;
        // Typed text cells take line breaks, while locked ones stay single-line labels. The line
        // needs the kind and the typed flag set above.
        c.multiLine = c.kind == CK::Text && c.typed;
    }
}

// H293 and H294 share one land table, from which H294 drops a column. The kSikiti table is filled
// for H294 and left without any columns for H293.
void setupLandValueGrid(ValueScreenKind kind, int grid, ValueGrid& t)
{
    if (grid == kSikiti) {
        if (kind == ValueScreenKind::H294)
            fillColumns(t, kLotValueCols);
        else
            t = ValueGrid();
        return;
    }
    fillColumns(t, kFarmLandCols);
    if (kind == ValueScreenKind::H294) {
        const int n = t.columnCount();
        // Runs upward so that each column is copied before it is overwritten: 9 into 8 first, 18
        // into 17 last. The last column then stands twice, and setColumnCount cuts the spare.
        for (int c = kFarmOnlyColumn; c < n; ++c)
            t.column(c) = t.column(c + 1);
        t.setColumnCount(n - 1);
    }
}

}  // namespace

// The first matching test decides which numbering applies. A kind that reaches the end without
// being H217 keeps the defaults of HyokaColumns.
HyokaColumns hyokaColumns(ValueScreenKind kind)
{
    HyokaColumns h;
    if (isKyoyo(kind))
        return kyoyoHyokaColumns();
    if (kind == ValueScreenKind::H216)
        return h216HyokaColumns();
    if (isIncome(kind))
        return incomeHyokaColumns(kind);
    if (kind != ValueScreenKind::H217)
        return h;
    // From 8 on these are one more than the positions in kHyokaCols: the button moves from 9 to 10
    // and 評価額 from 17 to 18, because setupGrid inserts a column at 8. The two places have to
    // change together.
    h.haigu = 8;
    h.senyuBefore = 9;
    h.button = 10;
    h.sijo = 11;
    h.quelbo = 12;
    h.senyuAfter = 13;
    h.senyuGaku = 14;
    h.kojoRitu = 15;
    h.kojoGaku = 16;
    h.sisan = 17;
    h.hyoka = 18;
    h.count = 18;
    return h;
}

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const std::vector<GroupText>& groupTexts()
{
    static const std::vector<GroupText> texts = {
        {25, "F_SIKITI_BUN", "積算価格判定文章"},
        {3, "F_HYOKA_HANTEI_BUN", "評価額決定文章"},
        {8, "F_TOTI_RIYU_BUN", "土地評価文章"},
        {20, "F_TOTI_HOSEI_BUN", "土地補正率文章"},
        {2, "F_TATE_RIYU_BUN", "建物評価文章"},
        {5, "F_KISO_TUIKI_BUN", "追記文章"},
        {30, "F_UTIWAKE_BUN", ""},
        {7, "F_SONOTA_BUN", "追記文章"},
    };
    return texts;
}

void setupGrid(ValueScreenKind kind, int grid, ValueGrid& t)
{
    // Covers two tables of the land screens; their other tables go on through the tests below.
    if ((kind == ValueScreenKind::H293 || kind == ValueScreenKind::H294) && (grid == kToti || grid == kSikiti)) {
        setupLandValueGrid(kind, grid, t);
        return;
    }
    if (isKyoyo(kind)) {
        setupKyoyoGrid(kind, grid, t);
        return;
    }
    // Asked before the general income branch, so a table it accepts goes to setupKyoyoGrid even
    // when isIncome holds for the kind.
    if (isKyoyoIncomeGrid(kind, grid)) {
        setupKyoyoGrid(kind, grid, t);
        return;
    }
    if (isIncome(kind)) {
        setupIncomeGrid(kind, grid, t);
        return;
    }
    if (kind == ValueScreenKind::H216) {
        setupH216Grid(grid, t);
        return;
    }
    switch (grid) {
    case kSikiti: fillColumns(t, kSikitiCols); break;
    case kHyoka: fillColumns(t, kHyokaCols); break;
    case kToti: fillColumns(t, kTotiCols); break;
    case kTate: fillColumns(t, kTateCols); break;
    case kHosei: fillColumns(t, kHoseiCols); break;
    case kKakutiBun: fillColumns(t, kKakutiBunCols); break;
    // A table number without a layout gives a table with no columns, for which value() answers 0
    // and text() an empty string.
    default: t = ValueGrid(); return;
    }
    // Has to run before the insertion for H217, since the caption numbers are those of the base
    // layout. Afterwards the entry for column 8 would overwrite the caption of the inserted
    // column; run first, it travels to column 9 with its own.
    if (kind != ValueScreenKind::H21)
        for (const CaptionChange& c : kStandardCaptions)
            if (c.grid == grid)
                t.column(c.col).caption = QString::fromUtf8(c.caption);
    if (grid == kHyoka) {
        // Set before the shift for H217, so the text moves with its column from 9 to 10, where
        // hyokaColumns puts the button.
        t.column(9).buttonText = QStringLiteral("市場内訳");
        if (kind == ValueScreenKind::H217) {
            // The spouse's correction goes in before the occupancy rate.
            const int n = t.columnCount();
            t.setColumnCount(n + 1);
            // Runs downward so that nothing is overwritten before it is copied: 17 goes into 18
            // first, 8 into 9 last.
            for (int c = n + 1; c > 8; --c)
                t.column(c) = t.column(c - 1);
            ValueGrid::Column& h = t.column(8);
            // Slot 8 still holds the old occupancy column, which starts hidden; without the reset
            // the new column would be hidden too.
            h = ValueGrid::Column{};
            h.caption = QStringLiteral("配偶者居住権修正");
            applyFormat(h, Fmt::Rate);
            h.width = 1800;
            h.typed = true;
            // Its share columns are not among those the set-up shows.
            t.column(6).hidden = true;
            // Being hidden also brings the share columns under the rule of ValueGrid::savedValue:
            // a stored 12.5, held as 13, is given back as 12.5.
            t.column(7).hidden = true;
        }
    }
    if (grid == kHosei)
        t.column(kHoseiButton).buttonText = QStringLiteral("文章自動作成");
    if (grid == kKakutiBun)
        t.column(kLotBunButton).buttonText = QStringLiteral("...");
}

// RegisterValueForms registers windows under these names. The income kinds and H216 take theirs
// from their own text tables, so that a name is changed there; the default serves H21 and any kind
// without a case.
QString formName(ValueScreenKind kind)
{
    switch (kind) {
    case ValueScreenKind::H295: return QStringLiteral("frmH295");
    case ValueScreenKind::H217: return QStringLiteral("frmH217");
    case ValueScreenKind::H293: return QStringLiteral("frmH293");
    case ValueScreenKind::H294: return QStringLiteral("frmH294");
    case ValueScreenKind::H211: return QStringLiteral("frmH211");
    case ValueScreenKind::H298: return QStringLiteral("frmH298");
    case ValueScreenKind::H22:
    case ValueScreenKind::H292:
    case ValueScreenKind::H297: return incomeTexts(kind).form;
    case ValueScreenKind::H216: return h216Texts().form;
    case ValueScreenKind::H221: return incomeTexts(kind).form;
    default: return QStringLiteral("frmH21");
    }
}

// The format counts for H295 and H298 alone: 14 gives 12, any other number gives 10. H293, H294
// and the default return full-width digits, while the other literals here are half-width, so a
// comparison has to use the same width.
QString formatNumber(ValueScreenKind kind, std::int32_t format)
{
    switch (kind) {
    case ValueScreenKind::H295:
    case ValueScreenKind::H298: return format == 14 ? QStringLiteral("12") : QStringLiteral("10");
    case ValueScreenKind::H217: return QStringLiteral("17");
    case ValueScreenKind::H293: return QStringLiteral("８");
    case ValueScreenKind::H294: return QStringLiteral("９");
    case ValueScreenKind::H22:
    case ValueScreenKind::H292:
    case ValueScreenKind::H297: return incomeTexts(kind).label;
    case ValueScreenKind::H216: return h216Texts().label;
    case ValueScreenKind::H221: return incomeTexts(kind).label;
    default: return QStringLiteral("１");
    }
}

// Splits H295 on format 14 just as formatNumber does, so the number in the address agrees with the
// label: 14 shows １２, anything else １０. A change to one split has to be made in the other.
QString address(ValueScreenKind kind, std::int32_t format)
{
    switch (kind) {
    case ValueScreenKind::H295:
        return format == 14 ? QStringLiteral("ホーム > 評価書 > 評価額算出（１２ Ｈ２６土地建物標準書式(原価法)）")
                            : QStringLiteral("ホーム > 評価書 > 評価額算出（１０ H25土地建物標準書式）");
    case ValueScreenKind::H217:
        return QStringLiteral("ホーム > 評価書 > 評価額算出（１７ Ｒ２配偶者居住権土地建物書式(原価法)）");
    case ValueScreenKind::H293: return QStringLiteral("ホーム > 評価書 > 評価額算出（８新書式　農地）");
    case ValueScreenKind::H294: return QStringLiteral("ホーム > 評価書 > 評価額算出（９新書式　山林）");
    case ValueScreenKind::H211:
    case ValueScreenKind::H298: return kyoyoAddress(kind, format);
    case ValueScreenKind::H22:
    case ValueScreenKind::H292:
    case ValueScreenKind::H297: return incomeTexts(kind).address;
    case ValueScreenKind::H216: return h216Texts().address;
    case ValueScreenKind::H221: return incomeTexts(kind).address;
    default: return QStringLiteral("ホーム > 評価書 > 評価額算出（１土地建物原価）");
    }
}

// H21 has wording of its own and returns early; the other kinds share the second set, so a text
// changed there changes for all of them.
ScreenTexts screenTexts(ValueScreenKind kind)
{
    ScreenTexts t;
    if (kind == ValueScreenKind::H21) {
        t.hanteiTip = QStringLiteral("【評価の条件】　文章入力");
        t.sikitiLabel = QStringLiteral("①　敷地利用権価格");
        t.sikitiTextLabel = QStringLiteral("敷地利用権価格追記文章");
        t.sikitiTip = QStringLiteral("【敷地利用権価格追記文章】　敷地利用権割合の内容等、追記する文章がある場合に入力");
        t.utiwakeTip = QStringLiteral("【建物価格決定文章】　文章入力");
        t.senyuNote = QStringLiteral("※占有減価率は０(ゼロ)を入力すると「---」と印字");
        return t;
    }
    t.hanteiTip = QStringLiteral("【評価額の決定】　文章入力");
    t.sikitiLabel = QStringLiteral("①　土地利用権等価格");
    t.sikitiTextLabel = QStringLiteral("土地利用権等価格補正率文章");
    t.sikitiTip = QStringLiteral("【土地利用権等価格追記文章】　土地利用権等割合の内容等、追記する文章がある場合に入力");
    t.utiwakeTip = QStringLiteral("【内訳及び一括価格】　文章入力");
    t.senyuNote = QStringLiteral("※占有減価率は０(ゼロ)を入力すると斜線印字");
    // Not set on the H21 path, where the flag keeps the default that ScreenTexts gives it.
    t.riyokenButton = true;
    return t;
}

}  // namespace value
