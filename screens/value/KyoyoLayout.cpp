/*
 * Describes the tables, captions and labels of the screens for groups with shared-use machinery.
 * The column lists at the top are turned into grid columns by fillKyoyoColumns, and setupKyoyoGrid
 * picks the list for a grid and then applies what a screen kind has of its own. Grids that are not
 * about machinery start from the H21 layout. kyoyoPages gives the machinery code its grid, column
 * and text numbers and its labels for each screen kind.
 */
#include "screens/value/KyoyoLayout.h"

#include "screens/value/ValueGrid.h"

namespace value {
namespace {

using CK = ValueGrid::CellKind;

// Selects the number format or cell kind that fillKyoyoColumns gives a column.
enum class KFmt { Code, Text, Price, Rate, Button };

// The lists below fill these fields by position: caption, format, width, then whether the cell can
// be typed and whether the column is hidden.
struct KyoyoCol {
    const char* caption;
    KFmt fmt;
    int width;
    bool typed;
    bool hidden;
};

// An entry's place in the list is its column number, counted from 1. An entry put in the middle
// would shift the columns after it, while code and captions address them by number.
const KyoyoCol kKyoyoCols[] = {
    {"物件ID", KFmt::Code, 700, false, true},
    {"種類", KFmt::Text, 700, false, true},
    {"物件番号", KFmt::Text, 1100, false, false},
    {"３条目録記載", KFmt::Text, 1200, false, false},
    {"機械器具等の区分", KFmt::Text, 1800, false, false},
    {"取得価格等（円）", KFmt::Price, 1800, false, false},
    {"現価率", KFmt::Rate, 900, false, false},
    {"市場性修正率", KFmt::Rate, 1300, false, false},
    {"機械・器具等の 価格", KFmt::Price, 1800, false, false},
};
// The item's appraised value is typed until its computation locks it.
const KyoyoCol kKyoyoHyokaCols[] = {
    {"物件ID", KFmt::Code, 700, false, true},
    {"種類", KFmt::Text, 700, false, true},
    {"物件番号", KFmt::Text, 1100, false, false},
    {"親物件ID", KFmt::Code, 700, false, true},
    {"３条目録記載", KFmt::Text, 1200, false, false},
    {"種類", KFmt::Text, 1300, false, false},
    {"基礎となる価格　(円)", KFmt::Price, 2000, false, false},
    {"占有減価(率)", KFmt::Rate, 1300, true, true},
    {"市場内訳", KFmt::Button, 900, false, false},
    {"市場性修正率", KFmt::Rate, 1300, true, false},
    {"競売市場修正率", KFmt::Rate, 1500, true, false},
    {"占有減価率", KFmt::Rate, 1300, true, false},
    {"占有減価実額(円)", KFmt::Price, 1700, true, true},
    {"その他の控除減　価(率)", KFmt::Rate, 2300, true, false},
    {"その他控除減価 (円)", KFmt::Price, 1900, true, true},
    {"試算価格", KFmt::Price, 1500, false, false},
    {"評価額", KFmt::Price, 1500, true, false},
};
// The machinery's share has two columns, one for items in the catalogue and one for the others;
// for H298 the first is hidden and the second gets a general caption.
const KyoyoCol kIkkatuCols[] = {
    {"物件ID", KFmt::Code, 700, false, true},
    {"種類", KFmt::Text, 700, false, true},
    {"物件番号", KFmt::Text, 1100, false, false},
    {"　不動産の 内訳価格（円）", KFmt::Price, 2200, false, false},
    {"　機械器具等の（円） ３条目録記載有", KFmt::Price, 3400, false, false},
    {"　機械器具等の（円） ３条目録記載無", KFmt::Price, 3400, false, false},
    {"評価額 (円)", KFmt::Price, 1800, false, false},
};

// Replaces the caption of one column, given by grid and by column number from 1.
struct KyoyoCaption {
    int grid;
    int col;
    const char* caption;
};
// frmH298's wording (土地利用権等, 修正); column 6 of the site-use table stays.
const KyoyoCaption kH298Captions[] = {
    {kSikiti, 5, "土地利用権等割合"},
    {kSikiti, 7, "土地利用権等価格"},
    {kToti, 10, "市場性修正"},
    {kTate, 9, "市場性修正"},
    {kHyoka, 5, "土地利用権等価格の控除及び加算　(円)"},
    {kHyoka, 8, "市場性修正"},
    {kHyoka, 9, "競売市場修正"},
    {kHyoka, 10, "占有減価修正(率)"},
    {kHyoka, 11, "占有減価修正実額(円)"},
    {kKyoyoHyoka, 8, "占有減価修正(率)"},
    {kKyoyoHyoka, 10, "市場性修正"},
    {kKyoyoHyoka, 11, "競売市場修正"},
    {kKyoyoHyoka, 12, "占有減価修正(率)"},
    {kKyoyoHyoka, 13, "占有減価修正実額(円)"},
};

// The number of columns is taken from the length of the list, so a list can grow without a count
// to keep in step.
template <std::size_t N>
void fillKyoyoColumns(ValueGrid& t, const KyoyoCol (&cols)[N])
{
    // The grid is replaced as a whole, so its earlier rows and column settings are lost; the
    // layout must be set up before rows are loaded.
    t = ValueGrid(int(N));
    for (std::size_t i = 0; i < N; ++i) {
        const int c = int(i) + 1;
        ValueGrid::Column& col = t.column(c);
        col.caption = QString::fromUtf8(cols[i].caption);
        switch (cols[i].fmt) {
        // Codes and prices are whole numbers, with prices allowed up to twelve digits; rates have
        // two decimals and stay within -999.99 and 999.99.
        case KFmt::Code: t.setNumberFormat(c, 0, -999999999.0, 999999999.0, false); break;
        case KFmt::Price: t.setNumberFormat(c, 0, -999999999999.0, 999999999999.0, true); break;
        case KFmt::Rate: t.setNumberFormat(c, 2, -999.99, 999.99, false); break;
        case KFmt::Text: col.kind = CK::Text; break;
        case KFmt::Button: col.kind = CK::Button; break;
        }
        col.width = cols[i].width;
        col.typed = cols[i].typed;
        col.hidden = cols[i].hidden;
    }
}

// The family's valuation table without its share columns 6 and 7.
void dropShareColumns(ValueGrid& t)
{
    const int n = t.columnCount();
    // Columns 8 and up move two places to the left. The loop must run upwards, so that a column is
    // copied before it is overwritten: with 20 columns, 8 to 20 become 6 to 18 and the two left
    // over are cut off.
    for (int c = 6; c + 2 <= n; ++c)
        t.column(c) = t.column(c + 2);
    t.setColumnCount(n - 2);
    // The new last column keeps the format and width of the old last one and takes just a new
    // caption and the right to be typed in.
    ValueGrid::Column& last = t.column(t.columnCount());
    last.caption = QStringLiteral("内訳価格");
    // Typed until the row's computation locks it.
    last.typed = true;
}

}  // namespace

// H221 is not included here; its machinery grids are recognised by isKyoyoIncomeGrid.
bool isKyoyo(ValueScreenKind kind)
{
    return kind == ValueScreenKind::H211 || kind == ValueScreenKind::H298;
}

bool isKyoyoIncomeGrid(ValueScreenKind kind, int grid)
{
    return kind == ValueScreenKind::H221 && (grid == 0 || grid == kKyoyoHyoka || grid == kIkkatu);
}

// These numbers run two below the columns of kKyoyoHyokaCols: sijo is 8 where 市場性修正率 is column 10,
// and hyoka is 15 where 評価額 is column 17. A column added to or removed from that list must be
// carried over here.
HyokaColumns kyoyoHyokaColumns()
{
    HyokaColumns h;
    h.bunsi = 0;
    h.bunbo = 0;
    h.senyuBefore = 6;
    h.button = 7;
    h.sijo = 8;
    h.quelbo = 9;
    h.senyuAfter = 10;
    h.senyuGaku = 11;
    h.kojoRitu = 12;
    h.kojoGaku = 13;
    h.sisan = 14;
    h.hyoka = 15;
    h.count = 15;
    return h;
}

void setupKyoyoGrid(ValueScreenKind kind, int grid, ValueGrid& t)
{
    // H221 borrows the H211 layout through a second call and then changes a few captions. Grid 0
    // is mapped to kKyoyo for that call, because the number 0 names the machinery table on this
    // screen.
    if (kind == ValueScreenKind::H221) {
        // The machinery table is grid 0 here; the breakdown names the kind of machinery.
        setupKyoyoGrid(ValueScreenKind::H211, grid == 0 ? int(kKyoyo) : grid, t);
        if (grid == 0)
            t.column(kKyShutoku).caption = QStringLiteral("取得価格（円）");
        if (grid == kKyoyoHyoka) {
            t.column(kKhParent).caption = QStringLiteral("親ID");
            t.column(kKhShurui).caption = QStringLiteral("機械器具等の区分");
        }
        return;
    }
    switch (grid) {
    case kKyoyo: fillKyoyoColumns(t, kKyoyoCols); break;
    case kKyoyoHyoka:
        fillKyoyoColumns(t, kKyoyoHyokaCols);
        // The button's text is set after the filling, which would otherwise replace it along with
        // the rest of the grid.
        t.column(kKhButton).buttonText = QStringLiteral("市場内訳");
        break;
    case kIkkatu: fillKyoyoColumns(t, kIkkatuCols); break;
    default:
        setupGrid(ValueScreenKind::H21, grid, t);
        // Of the grids taken from the H21 layout, only the valuation table has share columns to
        // drop.
        if (grid == kHyoka)
            dropShareColumns(t);
        break;
    }
    // The H211 layout is complete at this point; what follows is the wording and the hidden
    // columns of H298.
    if (kind != ValueScreenKind::H298)
        return;
    // This runs after dropShareColumns, so the column numbers listed for the valuation table are
    // those of the shortened table. Entries beyond the grid's last column are passed over.
    for (const KyoyoCaption& c : kH298Captions)
        if (c.grid == grid && c.col <= t.columnCount())
            t.column(c.col).caption = QString::fromUtf8(c.caption);
    // The standard formats do not tell the catalogue's items apart.
    if (grid == kKyoyo)
        t.column(kKyMokuroku).hidden = true;
    if (grid == kKyoyoHyoka)
        t.column(kKhMokuroku).hidden = true;
    // With the catalogue column hidden, the one left takes a caption that no longer speaks of the
    // catalogue.
    if (grid == kIkkatu) {
        t.column(kIkAri).hidden = true;
        t.column(kIkNashi).caption = QStringLiteral("機械器具等（円）");
    }
}

// The format matters only for kinds other than H211: 14 gives the H26 path, and any other value
// the H25 path.
QString kyoyoAddress(ValueScreenKind kind, std::int32_t format)
{
    const QString mark = QStringLiteral("　<機械器具あり>");
    if (kind == ValueScreenKind::H211)
        return QStringLiteral("ホーム > 評価書 > 評価額算出（１土地建物原価）") + mark;
    return (format == 14 ? QStringLiteral("ホーム > 評価書 > 評価額算出（１２ Ｈ２６土地建物標準書式(原価法)）")
                         : QStringLiteral("ホーム > 評価書 > 評価額算出（１０ Ｈ２５土地建物標準書式）")) +
           mark;
}

// The added columns are those of the H221 list, but at other indexes: text 6 is
// F_KYOYO_UTIWAKERIYU_BUN here and F_KYOYO_GENKA_BUN there. The two lists cannot be exchanged.
const std::vector<GroupText>& kyoyoGroupTexts()
{
    static const std::vector<GroupText> texts = [] {
        std::vector<GroupText> t = groupTexts();
        t.push_back({9, "F_KYOYO_GAIYO_BUN", ""});
        t.push_back({0, "F_KYOYO_RIYU_BUN", ""});
        t.push_back({1, "F_KYOYO_GENKA_BUN", ""});
        t.push_back({6, "F_KYOYO_UTIWAKERIYU_BUN", ""});
        t.push_back({4, "F_KYOYO_UTIWAKE_BUN", ""});
        return t;
    }();
    return texts;
}

// Kinds other than H298 get the ordinary wording, which speaks of 敷地利用権 and 占有減価率.
KyoyoTexts kyoyoTexts(ValueScreenKind kind)
{
    if (kind == ValueScreenKind::H298)
        return {QStringLiteral("①　土地利用権等価格"), QStringLiteral("土地利用権等価格追記文章"),
                QStringLiteral("※占有減価修正(率)は０(ゼロ)を入力すると「---」と印字")};
    return {QStringLiteral("①　敷地利用権価格"), QStringLiteral("敷地利用権価格追記文章"),
            QStringLiteral("※占有減価率は０(ゼロ)を入力すると「---」と印字")};
}

// The descriptions are built at the first call and handed out by reference, so callers can keep
// the reference. A kind without a case of its own gets that of H211.
const KyoyoPages& kyoyoPages(ValueScreenKind kind)
{
    // Declared before the descriptions that copy it, since h211 and h221 are built from it in the
    // lines below.
    static const KyoyoRateLabels cost{"　占　有　減　価　率：", "　市 場 性 修 正 率 ：", "　競売市場修正率　　：",
                                 "　占　有　減　価　率：", "　占　有　減　価　額：", "　その他の控除減価率：",
                                 "　その他の控除減価　："};
    static const KyoyoPages h211 = [] {
        KyoyoPages p;
        p.estateLabels = cost;
        p.kyoyoLabels = cost;
        return p;
    }();
    static const KyoyoPages h298 = [] {
        KyoyoPages p;
        p.senyuFormat = "供用占有減価";
        p.split = false;
        p.senyuOption = true;
        p.touten = false;
        // ASCII blanks as the standard formats print them.
        p.estateLabels = {"　占 有 減 価 修 正 ：", "　市 場 性 修 正   ：", "　競売市場修正　　　：",
                          "　占 有 減 価 修 正 ：", "　占 有 減 価 修 正 ：", "　その他の控除減価　：",
                          "　その他の控除減価　："};
        // The machinery labels start as a copy of the real estate's; only the market label
        // differs, in the kind of blanks before its colon.
        p.kyoyoLabels = p.estateLabels;
        p.kyoyoLabels.sijo = "　市 場 性 修 正 　 ：";
        p.genkaSijoLabel = "　市 場 性 修 正 　 ：";
        return p;
    }();
    static const KyoyoPages h221 = [] {
        KyoyoPages p;
        // On H221 the machinery table is grid 0, and the breakdown price stands in column 18 of
        // the valuation table.
        p.kyoyo = 0;
        p.utiwake = 18;
        p.shuruiField = "F_KIKAIKBN";
        p.kyoyoLabels = cost;
        p.shutokuLabel = "　取　得　価　格　　：";
        // These two are indexes into the model's texts: 6 is stored in F_KYOYO_GENKA_BUN and 10 in
        // F_KYOYO_UTIWAKE_BUN, as KyoyoIncomeModel::GroupTexts lists them.
        p.genkaText = 6;
        p.kyoyoRituText = 10;
        return p;
    }();
    switch (kind) {
    case ValueScreenKind::H298: return h298;
    case ValueScreenKind::H221: return h221;
    default: return h211;
    }
}

}  // namespace value
