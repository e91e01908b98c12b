/*
 * Defines the columns of four valuation sheets, calculates their prices, composes the explanatory
 * text and moves the rows to and from one database table. The column tables drive all of this: a
 * column's position gives its role in the formulas, its field name the place in the table, and its
 * format the display and limits. Calculation writes into the sheets, and the total and the text
 * read the stored results, so rows have to be calculated before either is asked for. In the table,
 * index 0 holds the summary and indexes 1 to 4 the sheets.
 */
#include "screens/land/frmH34Model.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/Touten.h"
#include "document/clsOption.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTRyuboku.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace frmH34Model {

namespace {

using Col = RyubokuSheet::Column;

// Fourteen nines, the same limit that the total fields on the screen use.
constexpr double kBig = 99999999999999.0;
const QString kCrLf = QStringLiteral("\r\n");

// A placeholder without field or heading. Loading and saving skip it, and the screen locks it and
// steps over it.
Col unusedCol()
{
    Col c;
    c.unused = true;
    return c;
}
Col textCol() { return Col{}; }
// A typed number: decimals, grouping.
Col numberCol(int decimals, bool separator)
{
    Col c;
    c.number = true;
    c.decimals = decimals;
    c.separator = separator;
    c.maxValue = kBig;
    return c;
}
// A factor, set to 1 by the reset.
Col factorCol()
{
    // Two decimals and 99.99 are starting values; for the market and auction rates
    // SetRyubokuRateCols replaces them with those from the options.
    Col c = numberCol(2, false);
    c.factor = true;
    c.maxValue = 99.99;
    return c;
}
// Negative results are allowed, since a unit price is the market price less costs: 5000 × 0.7 -
// 4000 = -500.
Col computedCol(int decimals)
{
    Col c = numberCol(decimals, true);
    c.computed = true;
    c.minValue = -kBig;
    return c;
}

// Entries must be numbered from 1 without gaps and end with market rate, auction rate and price,
// because PriceCol, MarketCol and AuctionCol are derived from the list's size. CalcRyubokuRow and
// the text functions use the column numbers directly, so moving a column means changing them too.
// A sheet number outside 1 to 3 gets the list of sheet 4.
const std::vector<ColumnDef>& sheetColumns(int sheet)
{
    static const std::vector<ColumnDef> kSheet1{
        {1, "", "", unusedCol()},
        {2, "名称", "F_NAME", textCol()},
        {3, "平均年生", "F_TANKA_TXT", textCol()},
        {4, "㎡当り 価格", "F_TANKA", numberCol(0, true)},
        {5, "生長性", "F_SEICHO_RITU", factorCol()},
        {6, "形質", "F_KEISITU_RITU", factorCol()},
        {7, "撫育", "F_BUIKU_RITU", factorCol()},
        {8, "地利", "F_TIRI_RITU", factorCol()},
        {9, "林相割合", "F_RINSO_RITU", factorCol()},
        {10, "立木度", "F_RYUBOKU_RITU", factorCol()},
        {11, "面積 (㎡)", "F_MEN", numberCol(2, true)},
        {12, "", "", unusedCol()},
        {13, "市場性修正率", "F_SIJO_RITU", factorCol()},
        {14, "競売市場性修正率", "F_QUELBO_RITU", factorCol()},
        {15, "価格", "F_HYOKAGAKU", computedCol(0)},
    };
    // Some fields serve different purposes by sheet: F_TANKA is a price per ㎡ on sheet 1 and a
    // volume per hectare here. F_INDEX in the record tells them apart.
    static const std::vector<ColumnDef> kSheet2{
        {1, "", "", unusedCol()},
        {2, "名称", "F_NAME", textCol()},
        {3, "平均年生", "F_TANKA_TXT", textCol()},
        {4, "ｍ3/ha", "F_TANKA", numberCol(2, true)},
        {5, "利用率", "F_RIYO_RITU", factorCol()},
        {6, "利用材積 ｍ3/ha", "F_RIYO_ZAI", computedCol(2)},
        {7, "市場単価 円/ｍ3", "F_SIJO_TANKA", numberCol(0, true)},
        {8, "１－市場経費", "F_SIJO_KEIHI", numberCol(2, false)},
        {9, "伐出事業費 円/ｍ3", "F_JIGYO_KAKAKU", numberCol(0, true)},
        {10, "山元立木単価 円/ｍ3", "F_SANGEN_TANKA", computedCol(0)},
        {11, "形質", "F_KEISITU_RITU", factorCol()},
        {12, "面積 (ha)", "F_MEN", numberCol(4, true)},
        {13, "立木度", "F_RYUBOKU_RITU", factorCol()},
        {14, "", "", unusedCol()},
        {15, "市場性修正率", "F_SIJO_RITU", factorCol()},
        {16, "競売市場性修正率", "F_QUELBO_RITU", factorCol()},
        {17, "価格", "F_HYOKAGAKU", computedCol(0)},
    };
    static const std::vector<ColumnDef> kSheet3{
        {1, "", "", unusedCol()},
        {2, "名称", "F_NAME", textCol()},
        {3, "単木利用材積 ｍ3/本", "F_RIYO_ZAI", numberCol(3, false)},
        {4, "市場単価 円/ｍ3", "F_SIJO_TANKA", numberCol(0, true)},
        {5, "１－市場経費", "F_SIJO_KEIHI", numberCol(2, false)},
        {6, "伐出事業費 円/ｍ3", "F_JIGYO_KAKAKU", numberCol(0, true)},
        {7, "山元立木単価 円/ｍ3", "F_SANGEN_TANKA", computedCol(0)},
        {8, "山元立木単価 円/本", "F_SANGEN_TANK_HON", computedCol(0)},
        {9, "本数", "F_HONSU", numberCol(0, true)},
        {10, "形質", "F_KEISITU_RITU", factorCol()},
        {11, "", "", unusedCol()},
        {12, "市場性修正率", "F_SIJO_RITU", factorCol()},
        {13, "競売市場性修正率", "F_QUELBO_RITU", factorCol()},
        {14, "価格", "F_HYOKAGAKU", computedCol(0)},
    };
    static const std::vector<ColumnDef> kSheet4{
        {1, "", "", unusedCol()},
        {2, "名称", "F_NAME", textCol()},
        {3, "単木利用材積 円/本", "F_HON_TANKA", numberCol(0, true)},
        {4, "本数", "F_HONSU", numberCol(0, true)},
        {5, "形質", "F_KEISITU_RITU", factorCol()},
        {6, "", "", unusedCol()},
        {7, "市場性修正率", "F_SIJO_RITU", factorCol()},
        {8, "競売市場性修正率", "F_QUELBO_RITU", factorCol()},
        {9, "価格", "F_HYOKAGAKU", computedCol(0)},
    };
    switch (sheet) {
    case 1:
        return kSheet1;
    case 2:
        return kSheet2;
    case 3:
        return kSheet3;
    default:
        return kSheet4;
    }
}

RyubokuSheet& sheetOf(Sheets& sheets, int sheet)
{
    return sheets.at(static_cast<std::size_t>(sheet - 1));
}

// nz(x): an empty factor leaves the product unchanged.
double nz(double x)
{
    // A typed 0 cannot be told from an empty cell at this point, so it counts as 1 too.
    return x != 0 ? x : 1.0;
}

// Half up at the digit position.
double roundHalf(double v, std::int16_t position)
{
    return HasuShori(v, 0, position);
}

// The rounding of the option item "立木価格".
double roundPrice(const clsOption& option, double v)
{
    const clsOption::Ref item("立木価格");
    // The digit position and the method are both asked for with the unrounded amount, so they can
    // differ with its size.
    std::int16_t position = option.RoundKeta(item, v);
    const std::int32_t method = option.Round(item, v);
    return HasuShori(v, method, position);
}

// A computed cell: written when the step succeeds, left as it was when it fails.
void step(RyubokuSheet& s, int col, int row, const std::function<double()>& compute)
{
    try {
        // The value is worked out before setNumber is entered, so a VbError leaves the cell
        // untouched. Later steps of the row then go on with the cell's earlier value. Other
        // exceptions are passed on to the caller.
        s.setNumber(col, row, compute());
    } catch (const vb::VbError&) {
    }
}

// A piece right-aligned in `width` bytes; a cut that splits a double-byte
// character keeps the width with a blank.
QString fitLeft(const QString& text, int width)
{
    QString out = PadLeftAnsi(text, width);
    // If cutting to 8 bytes would split a character and leaves 7, one blank is put in front to
    // bring it back to 8.
    while (LenAnsi(out) < width)
        out.prepend(QLatin1Char(' '));
    return out;
}

// A value right-aligned in `width` bytes; one that does not fit keeps all its
// digits and widens its piece, since a cut number would print a wrong amount.
QString fitValue(const QString& text, int width)
{
    // In 18 bytes, "1,500円／㎡×" takes 13 and gets 5 blanks in front, while "123,456,789円／㎡×" takes
    // 19 and is returned whole.
    return LenAnsi(text) > width ? text : fitLeft(text, width);
}

// The counterpart of fitLeft for row names: the text starts at the left edge, and the blanks go
// behind it.
QString fitRight(const QString& text, int width)
{
    QString out = PadRightAnsi(text, width);
    while (LenAnsi(out) < width)
        out.append(QLatin1Char(' '));
    return out;
}

// One column of the text: the label on the upper line stands over the value on the lower line,
// both right-aligned in the same number of bytes.
struct Piece {
    QString upper;
    QString lower;
    int width;
};
using Block = std::vector<Piece>;

// Rows 1 .. the last data row, each as blocks of a label line and a value
// line; the first upper line of a row starts with the row's name, every
// other line with 10 blanks; blocks separated by an empty line.
QString blockText(const RyubokuSheet& s, const std::function<std::vector<Block>(int)>& blocksOf)
{
    const QString blank10(10, QLatin1Char(' '));
    QString out;
    bool first = true;
    const int last = s.filledRows();
    for (int r = 1; r <= last; ++r) {
        const std::vector<Block> blocks = blocksOf(r);
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            // The name column is exactly 10 bytes wide, like blank10, so the pieces of all blocks
            // start at the same position.
            QString upper = b == 0 ? fitRight(s.text(2, r), 10) : blank10;
            QString lower = blank10;
            for (const Piece& p : blocks[b]) {
                upper += fitLeft(p.upper, p.width);
                lower += fitValue(p.lower, p.width);
            }
            // Each block already ends its own lower line, so this extra break produces the empty
            // line. The text as a whole ends with one line break, and a sheet without filled rows
            // gives an empty string.
            if (!first)
                out += kCrLf;
            out += upper + kCrLf + lower + kCrLf;
            first = false;
        }
    }
    return out;
}

QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace

const std::vector<ColumnDef>& Columns(int sheet)
{
    return sheetColumns(sheet);
}

QString SheetCaption(int sheet)
{
    static const char* kCaptions[] = {"1 成長性による評価", "2 立木材積による評価", "3 本数による評価", "4 単木評価"};
    return sheet >= 1 && sheet <= kSheets ? S(kCaptions[sheet - 1]) : QString();
}

QString SheetJump(int sheet)
{
    static const char* kJumps[] = {"1 成長性", "2 立木材積", "3 本数", "4 単木"};
    return sheet >= 1 && sheet <= kSheets ? S(kJumps[sheet - 1]) : QString();
}

// The price is the last column, so the list's size is its number: 15, 17, 14 and 9 for sheets 1 to
// 4. The market and auction rates are the two columns before it, 13 and 14 on sheet 1.
int PriceCol(int sheet)
{
    return static_cast<int>(sheetColumns(sheet).size());
}

int MarketCol(int sheet)
{
    return PriceCol(sheet) - 2;
}

int AuctionCol(int sheet)
{
    return PriceCol(sheet) - 1;
}

// Decides whether a cell is loaded and saved as text or as a number. Column 3 holds the age as
// free text on sheets 1 and 2, but a number on sheets 3 and 4.
bool IsTextCol(int sheet, int col)
{
    return col == 2 || (col == 3 && sheet <= 2);
}

Sheets NewSheets()
{
    Sheets sheets{RyubokuSheet(PriceCol(1)), RyubokuSheet(PriceCol(2)), RyubokuSheet(PriceCol(3)),
                  RyubokuSheet(PriceCol(4))};
    for (int n = 1; n <= kSheets; ++n) {
        RyubokuSheet& s = sheetOf(sheets, n);
        // The formats have to be in place before the reset below, which fills the columns marked
        // as factors.
        for (const ColumnDef& d : sheetColumns(n))
            s.column(d.col) = d.format;
    }
    ResetSheets(sheets);
    return sheets;
}

void ResetSheets(Sheets& sheets)
{
    for (RyubokuSheet& s : sheets)
        s.reset();
}

// Sets the two rate columns of each sheet from the options. The auction rate stays visible; the
// market rate is shown for settings 1 and 2 only. The sheets alone are changed here, so a grid on
// display needs its formats applied afterwards, and prices need recalculating because a hidden
// market rate no longer counts.
void SetRyubokuRateCols(Sheets& sheets, const clsOption& option)
{
    const std::int32_t shown = option.Settei("市場性修正率");
    for (int n = 1; n <= kSheets; ++n) {
        RyubokuSheet& s = sheetOf(sheets, n);
        const std::pair<int, const char*> cols[] = {{MarketCol(n), "市場性修正率"}, {AuctionCol(n), "競売市場性修正率"}};
        for (const auto& [col, item] : cols) {
            RyubokuSheet::Column& c = s.column(col);
            // The clamp keeps an odd option value from giving a negative or excessive number of
            // decimals.
            c.decimals = std::clamp<std::int32_t>(option.Keta(item), 0, 10);
            c.minValue = option.MinValue(item);
            c.maxValue = option.MaxValue(item);
        }
        s.column(MarketCol(n)).hidden = !(shown == 1 || shown == 2);
    }
}

// Calculates the computed cells of one row from left to right, each step storing its rounded
// result for the next. Quantities and base prices enter as they are, so an empty one makes the
// price 0, while factors pass through nz and drop out when empty. A row number out of range is
// ignored.
void CalcRyubokuRow(Sheets& sheets, int sheet, int row, const clsOption& option)
{
    RyubokuSheet& s = sheetOf(sheets, sheet);
    if (row < 1 || row > s.rowCount())
        return;
    auto c = [&s, row](int col) { return s.value(col, row); };
    // The market factor counts only while its column is shown.
    const int mc = MarketCol(sheet);
    const double m = s.column(mc).hidden ? 1.0 : nz(c(mc));
    const double k = nz(c(AuctionCol(sheet)));
    switch (sheet) {
    case 1:
        step(s, 15, row, [&] {
            // For 500 per ㎡, a growth factor of 0.8, 200 ㎡ and an auction rate of 0.7, with the
            // other factors at 1, this is 500 × 0.8 × 200 × 0.7 = 56,000 before rounding.
            return roundPrice(option, c(4) * nz(c(5)) * nz(c(6)) * nz(c(7)) * nz(c(8)) * nz(c(9)) * nz(c(10)) * c(11) * m * k);
        });
        break;
    case 2:
        // The volume has to be stored before the price step reads column 6. 250 ｍ3/ha at a rate of
        // 0.8 gives 200.
        step(s, 6, row, [&] { return roundHalf(c(4) * nz(c(5)), -2); });
        // Column 8 holds the cost share itself, and the formula takes it from 1: 12000 × (1 - 0.3)
        // - 5000 = 3400 per ｍ3.
        step(s, 10, row, [&] { return roundHalf(c(7) * nz(1 - c(8)) - c(9), 0); });
        step(s, 17, row, [&] {
            // Continuing the numbers above with 0.5 ha and the remaining factors at 1: 200 × 3400
            // × 0.5 = 340,000.
            return roundPrice(option, c(6) * nz(c(10)) * nz(c(11)) * c(12) * nz(c(13)) * m * k);
        });
        break;
    case 3:
        // The price per ｍ3 is rounded before it is turned into a price per tree. 3400 per ｍ3 and
        // 0.25 ｍ3 a tree give 850, and 40 trees then 34,000. Rounding only at the end could give a
        // price that does not match the printed steps.
        step(s, 7, row, [&] { return roundHalf(c(4) * nz(1 - c(5)) - c(6), 0); });
        step(s, 8, row, [&] { return roundHalf(c(7) * nz(c(3)), 0); });
        step(s, 14, row, [&] { return roundPrice(option, c(8) * c(9) * nz(c(10)) * m * k); });
        break;
    case 4:
        // There are no intermediate cells on this sheet: 5000 a tree × 12 trees × 0.9 = 54,000.
        step(s, 9, row, [&] { return roundPrice(option, c(3) * c(4) * nz(c(5)) * m * k); });
        break;
    default:
        break;
    }
}

void CalcRyubokuSheet(Sheets& sheets, int sheet, const clsOption& option)
{
    // Calculates up to the last filled row, including blank rows in between; the free row at the
    // end is left alone.
    const int last = sheetOf(sheets, sheet).filledRows();
    for (int r = 1; r <= last; ++r)
        CalcRyubokuRow(sheets, sheet, r, option);
}

// Adds up the prices already rounded and stored in the rows, so the total agrees with the amounts
// shown. It calculates no row itself.
double CalcRyubokuTotal(const Sheets& sheets)
{
    double total = 0;
    for (int n = 1; n <= kSheets; ++n) {
        const RyubokuSheet& s = sheets.at(static_cast<std::size_t>(n - 1));
        const int last = s.filledRows();
        for (int r = 1; r <= last; ++r)
            total += s.value(PriceCol(n), r);
    }
    return total;
}

// Composes two blocks a row, laid out as one running formula: the second block opens with "×" to
// carry on from the first. The piece widths are byte counts, with each Japanese character taking
// two.
QString MakeSeichoBun(const RyubokuSheet& s)
{
    return blockText(s, [&s](int r) -> std::vector<Block> {
        auto ct = [&s, r](int col) { return s.text(col, r); };
        // The "0" format drops decimals from a numeric age, so 25.4 is printed as 25.
        const QString age = vb::Format(vb::Variant(ct(3)), QStringLiteral("0"));
        return {
            {{S("平均約") + age + S("年生程度　"), ct(4) + S("円／㎡×"), 18},
             {S("成長性　"), ct(5) + S("×"), 8},
             {S("形質　"), ct(6) + S("×"), 8},
             {S("撫育　"), ct(7) + S("×"), 8},
             {S("地利　"), ct(8) + S("×"), 8},
             {S("林相割合"), ct(9) + S("　"), 8}},
            {{S("立木度　"), S("×　") + ct(10) + S("×"), 12},
             {S("面積　"), ct(11) + S("㎡×"), 16},
             {S("市場性修正率　"), ct(13) + S("×"), 14},
             {S("競売市場修正率　"), ct(14) + S("≒"), 18},
             {S("立木　"), ct(15) + S("円"), 14}},
        };
    });
}

// Composes four blocks a row that follow the order of calculation: usable volume, unit price,
// their product with the first factors, then the remaining factors and the price. Columns 6 and 10
// appear twice, once as results and once as inputs of the third block.
QString MakeZaisekiBun(const RyubokuSheet& s)
{
    return blockText(s, [&s](int r) -> std::vector<Block> {
        auto ct = [&s, r](int col) { return s.text(col, r); };
        return {
            {{S("平均約") + ct(3) + S("年生程度　"), ct(4) + S("ｍ3／ha×"), 18},
             {S("利用率　"), ct(5) + S("＝"), 8},
             {S("利用材積　"), ct(6) + S("ｍ3／ha"), 14}},
            {{S("市場単価　"), ct(7) + S("円／ｍ3×"), 14},
             {S("市場経費　"), S("(1-") + ct(8) + S(")－"), 10},
             {S("伐出事業費　"), ct(9) + S("円／ｍ3＝"), 14},
             {S("山元立木単価　"), ct(10) + S("円／ｍ3"), 14}},
            {{S("利用材積　"), ct(6) + S("×"), 14},
             {S("山元立木単価　"), ct(10) + S("×"), 14},
             {S("形質　"), ct(11) + S("×"), 8},
             {S("面積　"), ct(12) + S("ha"), 16}},
            {{S("立木度　"), S("×　") + ct(13) + S("×"), 12},
             {S("市場性修正率　"), ct(15) + S("×"), 14},
             {S("競売市場修正率　"), ct(16) + S("≒"), 18},
             {S("立木　"), ct(17) + S("円"), 14}},
        };
    });
}

// Composes four blocks a row. The first opens a bracket around the price calculation, the second
// gives the unit price per ｍ3 and per tree, and the third starts again from the price per tree.
QString MakeHonsuBun(const RyubokuSheet& s)
{
    return blockText(s, [&s](int r) -> std::vector<Block> {
        auto ct = [&s, r](int col) { return s.text(col, r); };
        return {
            {{S("単木利用材積　"), ct(3) + S("ｍ3／本×｛"), 20},
             {S("市場単価　"), ct(4) + S("円／ｍ3×"), 14},
             {S("市場経費　"), S("(1-") + ct(5) + S(")－"), 10},
             {S("伐出事業費　　"), ct(6) + S("円／ｍ3｝"), 18}},
            {{S("山元立木単価　"), S("＝") + ct(7) + S("円／ｍ3＝"), 18},
             {QString(), ct(8) + S("円／本"), 18}},
            {{QString(), ct(8) + S("円／本×"), 18},
             {S("本数　"), ct(9) + S("本×"), 8},
             {S("形質　"), ct(10) + S("×"), 8},
             {S("市場性修正率　"), ct(12) + S("×"), 14},
             {S("競売市場修正率　"), ct(13), 18}},
            {{S("立木　"), S("≒") + ct(14) + S("円"), 16}},
        };
    });
}

// One block is enough here, as the formula has no intermediate result: name and pieces come to 86
// bytes together.
QString MakeTanbokuBun(const RyubokuSheet& s)
{
    return blockText(s, [&s](int r) -> std::vector<Block> {
        auto ct = [&s, r](int col) { return s.text(col, r); };
        return {
            {{S("一本当り　"), ct(3) + S("円／本×"), 14},
             {S("本数　"), ct(4) + S("本×"), 8},
             {S("形質　"), ct(5) + S("×"), 8},
             {S("市場性修正率　"), ct(7) + S("×"), 14},
             {S("競売市場修正率　"), ct(8) + S("≒"), 18},
             {S("立木　"), ct(9) + S("円"), 14}},
        };
    });
}

// Composes the sum of all rows of the four sheets as pairs of a name line and an amount line,
// broken to a new pair when the names line is full. totalText is printed as given and not compared
// with the amounts.
QString MakeRyubokuTotalBun(const Sheets& sheets, const QString& totalText)
{
    struct Line {
        QString name;
        QString price;
    };
    std::vector<Line> lines;
    for (int n = 1; n <= kSheets; ++n) {
        const RyubokuSheet& s = sheets.at(static_cast<std::size_t>(n - 1));
        const int last = s.filledRows();
        for (int r = 1; r <= last; ++r) {
            // Blank rows between filled ones are passed over, since each would add an empty term
            // to the sum.
            if (s.rowHoldsData(r))
                lines.push_back({s.text(2, r), s.text(PriceCol(n), r)});
        }
    }
    // With fewer than two amounts there is nothing to add up, and the caller leaves out an empty
    // part.
    if (lines.size() < 2)
        return QString();
    const QString blank10(10, QLatin1Char(' '));
    QString out;
    QString names;
    QString amounts;
    auto closePair = [&] {
        // Pairs follow each other without an empty line, unlike the blocks of blockText. The next
        // pair is indented by 10 blanks on both lines.
        if (!out.isEmpty())
            out += kCrLf;
        out += names + kCrLf + amounts;
        names = blank10;
        amounts = blank10;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The names line is measured because its pieces keep their width, while a long amount can
        // widen the other line. The first pair takes five names, as 4 × 16 = 64 still lets one in
        // and 80 does not. Later pairs start at 10 and take four, ending at 74.
        if (LenAnsi(names) > 70)
            closePair();
        names += fitLeft(lines[i].name + S("　"), 16);
        if (i == 0)
            amounts += fitValue(lines[i].price + S("円"), 16);
        else
            amounts += S("＋") + fitValue(lines[i].price + S("円"), 14);
    }
    // The total needs 18 more bytes. After four names the line stands at 64 and the total joins
    // it; after five it stands at 80 and the total goes to a pair of its own.
    if (LenAnsi(names) > 68)
        closePair();
    names += fitLeft(S("立木合計　"), 18);
    amounts += S("＝") + fitValue(totalText + S("円"), 16);
    if (!out.isEmpty())
        out += kCrLf;
    out += names + kCrLf + amounts;
    return out;
}

QString MakeRyubokuBun(const Sheets& sheets, const QString& totalText)
{
    const QString parts[] = {
        MakeSeichoBun(sheets[0]), MakeZaisekiBun(sheets[1]), MakeHonsuBun(sheets[2]),
        MakeTanbokuBun(sheets[3]), MakeRyubokuTotalBun(sheets, totalText),
    };
    QString out;
    for (const QString& p : parts) {
        if (p.isEmpty())
            continue;
        // The sheet texts end with a line break, so adding one more leaves an empty line before
        // the next part. Parts without content are skipped and leave no gap.
        if (!out.isEmpty())
            out += kCrLf;
        out += p;
    }
    return ConvTouten(out);
}

// Fills the sheets and the summary from the stored lines of one report and node. It does not clear
// anything, so the caller has to reset the sheets first. With a report or node of 0 both are left
// as they were. Computed columns are taken over as stored, without recalculation.
void LoadRyubokuRows(dao::Database& db, std::int32_t report, std::int32_t node, Sheets& sheets, Summary& summary)
{
    if (report == 0 || node == 0)
        return;
    dao::Recordset rs = TableRecord::OpenLines(db, ClsTRyuboku::tableDef(), TableRecord::ownerKey(report, node),
                                               {S("F_INDEX"), S("F_ROW")});
    for (; !rs.eof(); rs.moveNext()) {
        ClsTRyuboku rec;
        rec.RsToObj(rs);
        const std::int32_t k = CnvLngVal(rec.COLDATA(ClsTRyuboku::col("F_INDEX")));
        const std::int32_t r = CnvLngVal(rec.COLDATA(ClsTRyuboku::col("F_ROW")));
        // The line with index 0 belongs to no sheet and carries the two lump sums and the text.
        if (k == 0) {
            summary.sisan = CnvNumVal(rec.COLDATA(ClsTRyuboku::col("F_IKKATU_SISAN_KAKAKU")));
            summary.ikkatu = CnvNumVal(rec.COLDATA(ClsTRyuboku::col("F_IKKATU_KAKAKU")));
            summary.bun = CnvStrVal(rec.COLDATA(ClsTRyuboku::col("F_RYUBOKU_BUN")));
            continue;
        }
        // Row 0 of a sheet would be its heading.
        if (k < 1 || k > kSheets || r < 1)
            continue;
        RyubokuSheet& s = sheetOf(sheets, k);
        // Makes room for the row and for one free row after it: a stored row 3 in a sheet of one
        // row makes it four rows long.
        if (r >= s.rowCount())
            s.setRowCount(r + 1);
        for (const ColumnDef& d : sheetColumns(k)) {
            if (d.format.unused)
                continue;
            const vb::Variant v = rec.COLDATA(S(d.field));
            if (IsTextCol(k, d.col))
                s.setData(d.col, r, CnvStrVal(v));
            else
                s.setNumber(d.col, r, CnvNumVal(v));
        }
    }
}

// Writes one summary line and one line for each row up to the last filled one, all handed over in
// a single call. Blank rows in between are written too, so rows come back at the same position on
// loading. Without a report or node nothing is written.
void SaveRyubokuRows(dao::Database& db, std::int32_t report, std::int32_t node, const Sheets& sheets,
                     const Summary& summary)
{
    if (report == 0 || node == 0)
        return;
    std::vector<std::unique_ptr<ClsTRyuboku>> records;
    auto add = [&records](std::int32_t k, std::int32_t r) -> ClsTRyuboku& {
        // The records are held by pointer so that the references returned from here, and the
        // addresses collected in lines, stay valid when the vector grows.
        records.push_back(std::make_unique<ClsTRyuboku>());
        ClsTRyuboku& rec = *records.back();
        rec.Clear();
        rec.COLDATA(ClsTRyuboku::col("F_INDEX"), vb::Variant(k));
        rec.COLDATA(ClsTRyuboku::col("F_ROW"), vb::Variant(r));
        return rec;
    };
    ClsTRyuboku& head = add(0, 0);
    head.COLDATA(ClsTRyuboku::col("F_IKKATU_SISAN_KAKAKU"), vb::Variant(summary.sisan));
    head.COLDATA(ClsTRyuboku::col("F_IKKATU_KAKAKU"), vb::Variant(summary.ikkatu));
    head.COLDATA(ClsTRyuboku::col("F_RYUBOKU_BUN"), vb::Variant(summary.bun));
    for (int k = 1; k <= kSheets; ++k) {
        const RyubokuSheet& s = sheets.at(static_cast<std::size_t>(k - 1));
        const int last = s.filledRows();
        for (int r = 1; r <= last; ++r) {
            ClsTRyuboku& rec = add(k, r);
            for (const ColumnDef& d : sheetColumns(k)) {
                if (d.format.unused)
                    continue;
                const QString field = S(d.field);
                // Text columns are stored as typed and the others as numbers, the same division
                // that loading uses, so the two functions have to change together.
                if (IsTextCol(k, d.col))
                    rec.COLDATA(field, vb::Variant(s.data(d.col, r)));
                else
                    rec.COLDATA(field, vb::Variant(s.value(d.col, r)));
            }
        }
    }
    std::vector<const TableRecord*> lines;
    // These are plain pointers into records, which therefore has to live until ReplaceLines
    // returns.
    for (const auto& rec : records)
        lines.push_back(rec.get());
    TableRecord::ReplaceLines(db, ClsTRyuboku::tableDef(), TableRecord::ownerKey(report, node), lines);
}

}  // namespace frmH34Model
