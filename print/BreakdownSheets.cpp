/*
 * Draws two income sheets for one property onto the pages of a ReportDocument: an A4 landscape
 * breakdown (frmH75) and an A4 portrait capitalisation data sheet (frmH76). buildSheet opens the
 * project database, sets up a clsPrintRpt and runs drawH75 or drawH76, which read their records
 * first and then draw page by page through pageRentRows. Positions are in millimetres on the page
 * and type sizes in points. The text helpers put the run's font size back but leave the canvas
 * alignment changed, so each one sets its alignment before drawing.
 */
#include "print/BreakdownSheets.h"

#include "common/ErrorBoxes.h"
#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/MduDBCom.h"
#include "document/OptionRows.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/report/ReportDocument.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "print/PrintCancelled.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTChinryo.h"
#include "records/ClsTChinryoNo2.h"
#include "records/ClsTRate.h"
#include "records/ClsTShuekiUti.h"
#include "records/ClsTShuekiUtiNo2.h"

#include <QPageLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace {

// There are 1440 twips to the inch: 210 mm / 25.4 * 1440 = 11906 and 297 mm / 25.4 * 1440 = 16838,
// rounded.
constexpr double kA4Width = 11906;  // twips, portrait sense
constexpr double kA4Height = 16838;
const QString kCrLfBreak = QStringLiteral("\r\n");

// Alignments of the page canvas.
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kCentre = 2;

// A boxed text in the sheet's own font size; the run's size stays as it was.
void cellText(clsPrintRpt& run, double x, double y, double w, double h, const QString& text, int align,
              double size = 8)
{
    // Blank text draws nothing, so callers can pass empty values freely. The text itself is drawn
    // untrimmed, since some captions are indented with leading full-width spaces.
    if (text.trimmed().isEmpty())
        return;
    const double before = run.FontSize;
    run.SetFont(size);
    run.PageCanvas->setAlignment(align);
    // About 0.35 mm a point: the line sits in the middle of its box.
    const int lines = int(text.count(kCrLfBreak)) + 1;
    // One line at 8 points is 8 * 0.3528 * 1.2 = 3.39 mm high, so in a 6 mm row it starts 1.31 mm
    // below y. Text taller than its box starts at the top edge and runs out below.
    const double textHeight = size * 0.3528 * 1.2 * lines;
    run.DrawTextAt(x, y + std::max(0.0, (h - textHeight) / 2), w, textHeight + 0.5, text);
    run.SetFont(before);
}

// Caption lines stacked in the middle of a header cell.
void headerLines(clsPrintRpt& run, double x, double top, double w, double h, const QStringList& lines,
                 double size = 7)
{
    // The pitch follows the size asked for, so a line that shrinks keeps its place in the stack.
    const double pitch = size * 0.3528 * 1.25;
    double y = top + (h - pitch * double(lines.size())) / 2;
    for (const QString& line : lines) {
        // A byte is about half a point's em wide: a long line shrinks to its cell.
        const double fit = (w - 0.6) / (std::max(1, LenAnsi(line)) * 0.3528 / 2);
        // The fitting size is rounded down to half a point and held between 5 and the size asked
        // for. A line of 12 bytes in a 15 mm column gives 14.4 / (12 * 0.1764) = 6.8, so it prints
        // at 6.5. At the lower limit a very long line can still be wider than its cell.
        cellText(run, x, y, w, pitch, line, kCentre, std::max(5.0, std::min(size, std::floor(fit * 2) / 2)));
        y += pitch;
    }
}

// In Visual Basic pictures "#,###" leaves a zero blank while "#,##0" prints 0, so the picture the
// caller picks decides whether an empty amount shows.
QString numberText(const vb::Variant& v, const char* picture)
{
    return vb::Format(CnvNumVal(v), QString::fromLatin1(picture));
}

// The room text of a rent row; longer than 8 bytes it prints smaller.
void roomText(clsPrintRpt& run, double x, double y, double w, double h, const QString& text)
{
    cellText(run, x, y, w, h, text, kLeft, LenAnsi(text) > 8 ? 7 : 8);
}

// A typed text of the portrait sheet in its box: wrapped at the box's width
// in bytes (a byte half an em; narrower where a closing mark would hang), in
// the box's type or smaller down to kSmallestType so that its lines stay
// inside the box; the lines that still do not fit go on in the same box on
// the sheet's following pages. A text that fits is on every page, as the
// rest of the sheet is.
constexpr double kSmallestType = 5;
constexpr double kMmPerPoint = 0.3528;

// The corner, width and height are in millimetres and size is the type to start from, in points.
// The middle is a position on the page like y, not an offset into the box. The boxes are filled in
// by position, so the order of the fields matters.
struct TypedBox {
    double x, y, w, h;
    double size;
    // Where the middle of a short text sits; a longer one is kept inside the box.
    double middle;
};

// The result of layoutTyped, worked out once and drawn on each page by drawTyped. One type size
// holds for all its pages, and an empty page list means there is nothing to draw.
struct BoxedText {
    TypedBox box;
    double size = 0;
    QStringList pages;  // the lines of each page, joined by CR LF
};

// The same factors as in cellText, so typed text and fixed text of one size have the same line
// height.
double linePitch(double size)
{
    return size * kMmPerPoint * 1.2;
}

// Tries the box's size first and goes down by half a point until the wrapped lines fit the height
// or kSmallestType is reached, then cuts the lines into pages. The text is split anew at each
// size, because smaller type also takes more bytes to a line.
BoxedText layoutTyped(const QString& text, const TypedBox& box)
{
    BoxedText out{box, box.size, {}};
    QStringList lines;
    QString body = text;
    // Line breaks at the end would count as lines and could shrink the type or add a page with
    // nothing on it.
    while (body.endsWith(kCrLfBreak))
        body.chop(kCrLfBreak.size());
    if (body.trimmed().isEmpty())
        return out;
    for (double size = box.size;; size -= 0.5) {
        // A box 86.5 mm wide takes int(86.5 / 1.4112) = 61 bytes at 8 points and 98 at 5. The
        // minimum of 4 keeps the narrower second split below at 2 bytes or more.
        const int bytes = std::max(4, int(box.w / (size * kMmPerPoint / 2)));
        lines = clsPrintRpt::SplitLines(body, bytes);
        // SplitLines may hand back a line longer than asked for; splitting again two bytes
        // narrower leaves room for that overhang inside the box.
        if (std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return LenAnsi(l) > bytes; }))
            lines = clsPrintRpt::SplitLines(body, bytes - 2);
        out.size = size;
        // The 0.01 mm absorbs rounding in the sum of the pitches. A 5.1 mm box holds one line at 8
        // points (3.39 mm) and two at 6 points (5.08 mm).
        if (lines.size() * linePitch(size) <= box.h + 0.01 || size <= kSmallestType)
            break;
    }
    // At least one line a page, or the loop below would never move on. Three lines at 5 points in
    // a 5.1 mm box (pitch 2.12 mm) give two pages, of two lines and one.
    const qsizetype perPage = std::max<qsizetype>(1, qsizetype((box.h + 0.01) / linePitch(out.size)));
    for (qsizetype i = 0; i < lines.size(); i += perPage)
        out.pages << lines.mid(i, perPage).join(kCrLfBreak);
    return out;
}

// The page counts from 0. A text of one page is repeated on each sheet page; a longer one shows
// its own part and leaves the box empty once its pages are used up. An empty text has no pages and
// returns at the size test.
void drawTyped(clsPrintRpt& run, const BoxedText& t, int page)
{
    if (t.pages.size() == 1)
        page = 0;
    if (page >= t.pages.size())
        return;
    const QString& text = t.pages[page];
    const double height = double(text.count(kCrLfBreak) + 1) * linePitch(t.size);
    // The text is centred on the middle and then pushed back inside the box. In the box for the
    // rate's reason (224 to 235.5, middle 232.5) three lines at 7 points are 8.89 mm high:
    // centring gives 228.05, which is moved up to 226.61.
    const double top = std::clamp(t.box.middle - height / 2, t.box.y, t.box.y + t.box.h - height);
    const double before = run.FontSize;
    run.SetFont(t.size);
    run.PageCanvas->setAlignment(kLeft);
    run.DrawTextAt(t.box.x, top, t.box.w, height, text);
    run.SetFont(before);
}

// Reads either the rent rows of one property in F_ROW order or its totals, which are kept in the
// same table as row 0. Rec has to offer TableName, Clear and RsToObj; the probe record is there
// just to name the table, since a table name cannot be a bound parameter as the two codes are.
template <class Rec>
std::vector<Rec> rentRows(dao::Database& db, std::int32_t report, std::int32_t node, bool totals)
{
    Rec probe;
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND %2 "
                                       "ORDER BY F_ROW")
                            .arg(probe.TableName(), totals ? QStringLiteral("F_ROW = 0") : QStringLiteral("F_ROW <> 0"));
    std::vector<Rec> out;
    dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(node)});
    for (; !rs.eof(); rs.moveNext()) {
        Rec r;
        r.Clear();
        r.RsToObj(rs);
        out.push_back(std::move(r));
        // One totals record is enough, so the result holds none or one.
        if (totals)
            break;
    }
    return out;
}

// The rent rows page by page: `perPage` rows a page, the totals on the last
// one; without rows one page with the totals.
template <class Rec, class DrawPage>
void pageRentRows(const std::vector<Rec>& rows, std::size_t perPage, DrawPage drawPage)
{
    // With 23 rows and 10 a page the calls are (0, 10, false), (10, 10, false) and (20, 3, true).
    // Exactly 20 rows end with the second call, without an empty third page. The test stands at
    // the end of the loop so that no rows still give one call, (0, 0, true).
    std::size_t first = 0;
    do {
        const std::size_t count = std::min(perPage, rows.size() - first);
        drawPage(first, count, first + count >= rows.size());
        first += count;
    } while (first < rows.size());
}

class SheetRun {
public:
    SheetRun(ReportDocument& document, const PrintProgress& progress) : run(document)
    {
        run.PageStarted = progress.pageStarted;
    }
    clsPrintRpt run;
};

// ---- the income and expense breakdown (A4 landscape) ----------------------

struct RentColumn {
    double x;
    double w;
    int group;  // 0 none, 1 to 3 the rent set
    QStringList head;
};

// The drawing code picks columns by index, so their order is fixed: 0 to 2 describe the room, 3 to
// 14 are three rent sets of four, and 15 and 16 are the vacancy rates. Each x is the one before
// plus its width, from 15 up to 270 + 12 = 282, the right edge of the frame.
const std::vector<RentColumn>& rentColumns()
{
    static const std::vector<RentColumn> columns = {
        {15, 16, 0, {"内容／階"}},
        {31, 19, 0, {"登記簿面積", "（㎡）"}},
        {50, 19, 0, {"賃貸面積", "①", "（㎡）"}},
        {69, 15, 1, {"②", "賃料", "(円/㎡)"}},
        {84, 15, 1, {"③", "共益費", "（円/㎡）"}},
        {99, 16, 1, {"④", "保証金", "権利金", "（円）"}},
        {115, 16, 1, {"⑤", "賃料等合計", "(②+③+④)x①", "（円）"}},
        {131, 15, 2, {"⑥", "賃料", "（円/㎡）"}},
        {146, 15, 2, {"⑦", "共益費", "（円/㎡）"}},
        {161, 16, 2, {"⑧", "保証金", "権利金", "（円）"}},
        {177, 16, 2, {"⑨", "賃料等合計", "(⑥+⑦+⑧)x①", "（円）"}},
        {193, 15, 3, {"⑩", "賃料", "（円/㎡）"}},
        {208, 15, 3, {"⑪", "共益費", "（円/㎡）"}},
        {223, 16, 3, {"⑫", "保証金", "権利金", "（円）"}},
        {239, 16, 3, {"⑬", "賃料等合計", "(⑩+⑪+⑫)x①", "（円）"}},
        {255, 15, 0, {"空室率", "(⑤-⑨", "-⑬)÷⑤", "（％）"}},
        {270, 12, 0, {"空室率", "(自用含まず)", "(⑤-⑨)", "÷⑤", "（％）"}},
    };
    return columns;
}

// The rent set captions stand between 27 and 32 and the column captions between 32 and 56. Eleven
// lines of 6 mm follow, down to 122, which leaves the blocks headed at 124 clear.
constexpr double kRentTop = 27;
constexpr double kRentGroupBottom = 32;
constexpr double kRentRowsTop = 56;
constexpr double kRowPitch = 6;

void drawRentGrid(clsPrintRpt& run)
{
    const auto& columns = rentColumns();
    const double bottom = kRentRowsTop + 11 * kRowPitch;
    run.DrawBox(15, kRentTop, 282 - 15, bottom - kRentTop);
    static const char* const groups[] = {"可能月額賃料等", "実際月額賃料等", "自用部分想定賃料等"};
    // Each rent set is 15 + 15 + 16 + 16 = 62 mm wide, so the sets start at 69, 131 and 193 and
    // end at 255.
    for (int g = 0; g < 3; ++g) {
        const double x = 69 + 62 * g;
        run.DrawLine(x, kRentTop, x, bottom);
        headerLines(run, x, kRentTop, 62, kRentGroupBottom - kRentTop, {QString::fromUtf8(groups[g])}, 8);
    }
    run.DrawLine(69, kRentGroupBottom, 255, kRentGroupBottom);
    for (const RentColumn& c : columns) {
        // A column outside the rent sets has no group caption above it, so its rule and caption
        // reach up to the top of the grid.
        const double top = c.group == 0 ? kRentTop : kRentGroupBottom;
        if (c.x > 15)
            run.DrawLine(c.x, top, c.x, bottom);
        headerLines(run, c.x, top, c.w, kRentRowsTop - top, c.head);
    }
    for (int i = 0; i <= 11; ++i)
        run.DrawLine(15, kRentRowsTop + i * kRowPitch, 282, kRentRowsTop + i * kRowPitch);
}

void drawRentRow(clsPrintRpt& run, int line, const ClsTChinryo& r)
{
    const double y = kRentRowsTop + (line - 1) * kRowPitch;
    const auto v = [&](const char* name) { return r.COLDATA(name); };
    const auto& c = rentColumns();
    roomText(run, c[0].x + 1, y, c[0].w - 1, kRowPitch,
             NullToStr(v("F_KUBUN")).toString() + NullToStr(v("F_MEISHO")).toString());
    cellText(run, c[1].x, y, c[1].w - 0.5, kRowPitch, FmtPrint(v("F_TOKI_MEN"), QStringLiteral("#,###.00")), kRight);
    cellText(run, c[2].x, y, c[2].w - 0.5, kRowPitch, FmtPrint(v("F_TIN_MEN"), QStringLiteral("#,###.00")), kRight);
    for (int k = 1; k <= 3; ++k) {
        // Rent set k starts at column 3, 7 or 11, and its total is three columns on, at 6, 10 or
        // 14. The same k ends the field names, as in F_TIN_KIN_2.
        const std::size_t base = 3 + std::size_t(k - 1) * 4;
        const auto col = [&](const char* stem) { return r.COLDATA(QLatin1String(stem) + QString::number(k)); };
        cellText(run, c[base].x, y, c[base].w - 0.5, kRowPitch, numberText(col("F_TIN_KIN_"), "#,###"), kRight);
        cellText(run, c[base + 1].x, y, c[base + 1].w - 0.5, kRowPitch, numberText(col("F_KYOEKI_KIN_"), "#,###"),
                 kRight);
        // Two amounts share one row, one above the other; at 6 points they take 5.08 of its 6 mm.
        // The break stays when one of them is zero and blank, so the other keeps its own half, and
        // with both blank cellText draws nothing.
        cellText(run, c[base + 2].x, y, c[base + 2].w - 0.5, kRowPitch,
                 numberText(col("F_HOSHO_KIN_"), "#,###") + kCrLfBreak + numberText(col("F_KEN_KIN_"), "#,###"),
                 kRight, 6);
        cellText(run, c[base + 3].x, y, c[base + 3].w - 0.5, kRowPitch, numberText(col("F_TIN_TOTAL_"), "#,###"),
                 kRight);
    }
    cellText(run, c[15].x, y, c[15].w - 0.5, kRowPitch, FmtPrint(v("F_KUSITU_RITU"), QStringLiteral("#.0")), kRight);
    cellText(run, c[16].x, y, c[16].w - 0.5, kRowPitch, FmtPrint(v("F_KUSITU_RITU2"), QStringLiteral("#.0")), kRight);
}

// Fills the eleventh line of the grid. Only the three rent totals and the two vacancy rates are
// printed; without a totals record the caption stands alone.
void drawRentTotals(clsPrintRpt& run, const ClsTChinryo* totals)
{
    const double y = kRentRowsTop + 10 * kRowPitch;
    const auto& c = rentColumns();
    cellText(run, c[0].x + 1, y, c[0].w - 1, kRowPitch, QStringLiteral("　合計"), kLeft);
    if (!totals)
        return;
    const auto v = [&](const char* name) { return totals->COLDATA(name); };
    cellText(run, c[6].x, y, c[6].w - 0.5, kRowPitch, numberText(v("F_TIN_TOTAL_1"), "#,###"), kRight);
    cellText(run, c[10].x, y, c[10].w - 0.5, kRowPitch, numberText(v("F_TIN_TOTAL_2"), "#,###"), kRight);
    cellText(run, c[14].x, y, c[14].w - 0.5, kRowPitch, numberText(v("F_TIN_TOTAL_3"), "#,###"), kRight);
    cellText(run, c[15].x, y, c[15].w - 0.5, kRowPitch, FmtPrint(v("F_KUSITU_RITU"), QStringLiteral("#.0")), kRight);
    cellText(run, c[16].x, y, c[16].w - 0.5, kRowPitch, FmtPrint(v("F_KUSITU_RITU2"), QStringLiteral("#.0")), kRight);
}

void drawExpenses(clsPrintRpt& run, const ClsTShuekiUti& s)
{
    cellText(run, 16, 124, 40, 5, QStringLiteral("費用項目設定"), kLeft, 10);
    const double top = 130;
    run.DrawBox(15, top, 88 - 15, 11 * kRowPitch);
    run.DrawLine(54, top, 54, top + 11 * kRowPitch);
    headerLines(run, 15, top, 39, kRowPitch, {QStringLiteral("項　　目")}, 8);
    headerLines(run, 54, top, 34, kRowPitch, {QStringLiteral("実額相当額"), QStringLiteral("(円)")}, 6.5);
    const auto v = [&](const char* name) { return s.COLDATA(name); };
    // The caption for the building tax says 実額 only while both of these fields are zero; a value
    // in either one takes the word out.
    const bool actual = CnvNumVal(v("F_KOSO_TATE_TITU1")) == 0 && CnvNumVal(v("F_KOSO_TATE_TITU2")) == 0;
    const QString labels[] = {
        QStringLiteral("維持管理費(修繕費含む)"), QStringLiteral("長期計画修繕費"), QStringLiteral("公租公課(実額)　　(土地)"),
        actual ? QStringLiteral("　　　　(実額)　　(建物)") : QStringLiteral("　　　　　　　　　(建物)"),
        QStringLiteral("損害保険料"), QStringLiteral("空室損失"), QStringLiteral("貸倒損失"), QStringLiteral("建物等取壊し費用"),
        QStringLiteral("その他の費用"), QStringLiteral("総費用")};
    // Matched to the labels by position, so the two lists must be changed together and keep ten
    // entries each.
    static const char* const values[] = {"F_IJI_TTL",   "F_SHUZEN_TTL", "F_KOSO_TOTI_TTL", "F_KOSO_TATE_TTL",
                                         "F_SONGAI_TTL", "F_AKI_TTL",   "F_KASI_TTL",      "F_TORIKOWASI_TTL",
                                         "F_SONOTA_H_TTL", "F_HIYO_TTL"};
    for (int i = 0; i < 10; ++i) {
        const double y = top + (i + 1) * kRowPitch;
        run.DrawLine(15, y, 88, y);
        cellText(run, 16, y, 38, kRowPitch, labels[i], kLeft);
        cellText(run, 54, y, 33, kRowPitch, numberText(v(values[i]), "#,##0"), kRight);
    }
}

// Prints three ways to the value, each as a framed row of operands and signs. The results come
// from the record as stored; nothing is worked out again here.
void drawValues(clsPrintRpt& run, const ClsTShuekiUti& s, const clsOption& option)
{
    cellText(run, 91, 124, 30, 5, QStringLiteral("評価額"), kLeft, 10);
    const auto v = [&](const char* name) { return s.COLDATA(name); };
    const QString rateFormat = option.FormatString(QStringLiteral("還元利回り"));
    const QString rate = vb::Format(CnvNumVal(v("F_RATE")), rateFormat) + QStringLiteral("%");
    const QString whole = numberText(v("F_SHUEKI_TTL"), "#,##0");
    struct Box {
        double x, w;
    };
    // Operand boxes and the gaps between them: the first box ends at 91 + 24 = 115, where the
    // first sign stands, 5 mm wide, and the next box starts at 120.
    static const Box boxes[] = {{91, 24}, {120, 24}, {148, 22}, {175, 18}, {199, 24}};
    static const double signs[] = {115, 144, 170, 194};
    struct Formula {
        double caption;
        QStringList captions;  // operand, sign, operand, ...
        QStringList values;
    };
    // Operands have even places and signs odd ones, and captions and values must be equally long,
    // as one index runs over both. At most nine entries fit the five boxes and four signs.
    const Formula formulas[] = {
        {130,
         {"総収益", "－", "総費用", "＝", "純収益", "÷", "還元利回り", "＝", "評価額"},
         {whole, "－", numberText(v("F_HIYO_TTL"), "#,##0"), "＝", numberText(v("F_JUN_SHUEKI"), "#,##0"), "÷", rate,
          "＝", numberText(v("F_SHUEKI_KAKAKU3"), "#,##0")}},
        {149,
         {"総収益", "×", "(1-経費率)", "＝", "純収益", "÷", "還元利回り", "＝", "評価額"},
         {whole, "×",
          QStringLiteral("(1-") + vb::Format(CnvNumVal(v("F_KEIHI_RITU")),
                                             option.FormatString(QStringLiteral("収益総費用割合"))) +
              QStringLiteral(")"),
          "＝", numberText(v("F_JUN_SHUEKI1"), "#,##0"), "÷", rate, "＝", numberText(v("F_SHUEKI_KAKAKU1"), "#,##0")}},
        {168,
         {"総収益", "÷", "粗利回り", "＝", "評価額"},
         {whole, "÷", vb::Format(CnvNumVal(v("F_ARA_R")), rateFormat) + QStringLiteral("%"), "＝",
          numberText(v("F_SHUEKI_KAKAKU2"), "#,##0")}},
    };
    for (const Formula& f : formulas) {
        // The frame runs from 1 mm above the captions for 15 mm, giving 129 to 144, 148 to 163 and
        // 167 to 182.
        run.DrawBox(91 - 1, f.caption - 1, 224 - 90, 15);
        for (qsizetype i = 0; i < f.captions.size(); ++i) {
            // Halving the index picks the box or the sign: entry 3 is signs[1] at 144 and entry 4
            // is boxes[2] at 148. The third formula has five entries and so leaves the last two
            // boxes undrawn.
            const double x = i % 2 == 0 ? boxes[i / 2].x : signs[i / 2];
            const double w = i % 2 == 0 ? boxes[i / 2].w : 5;
            cellText(run, x, f.caption, w, 5, f.captions[i], kCentre);
            if (i % 2 == 0) {
                run.DrawBox(x, f.caption + 6, w, 6);
                cellText(run, x, f.caption + 7, w - 0.5, 5, f.values[i], kRight, 9);
            } else {
                cellText(run, x, f.caption + 7, w, 5, f.values[i], kCentre, 9);
            }
        }
    }
}

void drawYields(clsPrintRpt& run, const std::vector<ClsTRate>& rates)
{
    cellText(run, 228, 124, 30, 5, QStringLiteral("還元利回り"), kLeft, 10);
    const double top = 130;
    run.DrawBox(227, top, 282 - 227, 11 * kRowPitch);
    run.DrawLine(267, top, 267, top + 11 * kRowPitch);
    // Ten inner rules make eleven lines; the box itself is the top and bottom edge.
    for (int j = 1; j < 11; ++j)
        run.DrawLine(227, top + j * kRowPitch, 282, top + j * kRowPitch);
    // The sheet has eleven lines; a longer list prints its first eleven.
    int line = 0;
    for (const ClsTRate& r : rates) {
        if (line == 11)
            break;
        const double y = top + line * kRowPitch;
        cellText(run, 228, y, 39, kRowPitch, NullToStr(r.COLDATA(ClsTRate::col("F_DATA"))).toString(), kLeft);
        cellText(run, 267, y, 14, kRowPitch,
                 AddSuffix(FmtPrint(r.COLDATA(ClsTRate::col("F_RATE")), QStringLiteral("#.0")), QStringLiteral("%")),
                 kRight);
        ++line;
    }
}

// Returns the whole list in row order; the limit to what the sheet can hold is applied in
// drawYields.
std::vector<ClsTRate> yieldRows(dao::Database& db, std::int32_t report, std::int32_t node)
{
    std::vector<ClsTRate> out;
    dao::Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT * FROM T_RATE_ROW WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_KBN = 0 "
                       "AND F_ROW > 0 ORDER BY F_ROW"),
        {vb::Variant(report), vb::Variant(node)});
    for (; !rs.eof(); rs.moveNext()) {
        ClsTRate r;
        r.Clear();
        r.RsToObj(rs);
        out.push_back(std::move(r));
    }
    return out;
}

// A new page of the run in the sheet's paper; a landscape sheet's number
// stands where a portrait one stands relative to its own sheet.
void startSheetPage(clsPrintRpt& run, QPageLayout::Orientation orientation)
{
    // Page numbers are held off while AddRptPage runs, since the page takes its landscape paper
    // only afterwards. The setting is then put back and the number placed for the turned sheet.
    const bool numbers = run.PageNoOn;
    if (orientation == QPageLayout::Landscape)
        run.PageNoOn = false;
    run.AddRptPage(12);
    // The size is given in the portrait sense for both sheets; the orientation turns it.
    run.PageCanvas->setPaper(QSizeF(kA4Width, kA4Height), orientation);
    if (orientation == QPageLayout::Landscape) {
        run.PageNoOn = numbers;
        // 297 - 210: the portrait lower limit moved up to the landscape edge; 23 and 22 mm side margins.
        run.PrintPageNoAt(run.BottomY + 1 - 87, 297 - 23 - 22);
        // Brings alignment and type back to a known state after the page number, with the same 12
        // points the page was started with.
        run.PageCanvas->setAlignment(kLeft);
        run.SetFont(12);
    }
}

// All records are read once before paging, so each page shows the same figures. The rent rows are
// the only part that moves on from page to page; the expenses, values and yields below them are
// repeated.
void drawH75(clsPrintRpt& run, std::int32_t node)
{
    dao::Database& db = run.Db();
    clsOption option;
    ReadOptionList(option, db, run.ReportCode(), node);
    ClsTShuekiUti income;
    income.Clear();
    income.ReadLinkRow(db, {vb::Variant(run.ReportCode()), vb::Variant(node)});
    const std::vector<ClsTChinryo> rows = rentRows<ClsTChinryo>(db, run.ReportCode(), node, false);
    const std::vector<ClsTChinryo> totals = rentRows<ClsTChinryo>(db, run.ReportCode(), node, true);
    const std::vector<ClsTRate> rates = yieldRows(db, run.ReportCode(), node);
    // Ten rows a page, though the grid has eleven lines: the last line is kept for the totals and
    // stays blank on the pages before the last.
    pageRentRows(rows, 10, [&](std::size_t first, std::size_t count, bool last) {
        startSheetPage(run, QPageLayout::Landscape);
        cellText(run, 134, 19, 60, 6, QStringLiteral("収入・費用項目設定"), kLeft, 14);
        cellText(run, 16, 21, 40, 5, QStringLiteral("収入項目設定"), kLeft, 10);
        cellText(run, 69, 21, 40, 5, QStringLiteral("賃料・共益費設定"), kLeft, 10);
        drawRentGrid(run);
        for (std::size_t i = 0; i < count; ++i)
            drawRentRow(run, int(i) + 1, rows[first + i]);
        if (last)
            drawRentTotals(run, totals.empty() ? nullptr : &totals.front());
        drawExpenses(run, income);
        drawValues(run, income, option);
        drawYields(run, rates);
    });
}

// ---- the income capitalisation data sheet (A4 portrait) -------------------

QString caseNumber(const clsPrintRpt& run)
{
    const auto v = [&](const char* name) { return run.Hyodai.COLDATA(name); };
    const QString era = NullToStr(v("F_JIKEN_NENGO")).toString();
    const double year = CnvNumVal(v("F_JIKEN_NEN"));
    const QString mark = NullToStr(v("F_JIKEN_KIGO")).toString();
    const QString number = NullToStr(v("F_JIKEN_NO")).toString();
    // With all four parts missing the result is empty instead of a bare 第号. F_HAKKO_NO is not part
    // of the test, so on its own it is not printed.
    if (era.isEmpty() && year == 0 && mark.isEmpty() && number.isEmpty())
        return QString();
    // Era 令和, year 5, mark (ケ) and number 12 give 令和5年(ケ)第12号, followed by F_HAKKO_NO. A year of 0
    // is left out together with its 年.
    QString text = era;
    if (year != 0)
        text += vb::Format(year, QStringLiteral("#")) + QStringLiteral("年");
    return text + mark + QStringLiteral("第") + number + QStringLiteral("号") +
           NullToStr(v("F_HAKKO_NO")).toString();
}

// Twelve lines of 5 mm, eleven for rooms and one for the totals, run from 67.5 down to 127.5.
constexpr double kNo2RowsTop = 67.5;
constexpr double kNo2Pitch = 5;
// The outline's value row; the expense table's top and pitch, the free items
// on its lines 7 and 8.
constexpr double kNo2OutlineTop = 42, kNo2OutlineBottom = 49;
// Ten lines of 5.5 mm: the heading, eight items and the total, ending at 168 + 55 = 223.
constexpr double kNo2ExpenseTop = 168, kNo2ExpensePitch = 5.5;
constexpr int kNo2FreeLine = 7;
struct No2Column {
    double x, w;
    const char* head;
};
// The columns join up without gaps from 13 to 168 + 30 = 198, the right edge of the frames on this
// sheet. drawNo2Row picks them by index, so their order is tied to the fields printed there.
const No2Column kNo2Columns[] = {{13, 19, "階層"},           {32, 25, "床面積(㎡)"},      {57, 23, "賃貸面積(㎡)"},
                                 {80, 30, "Ａ 月額支払賃料"}, {110, 23, "Ｂ 共益費等"},     {133, 35, "Ａ' 想定賃料の額"},
                                 {168, 30, "(AorＡ') 採用賃料"}};

void drawNo2Row(clsPrintRpt& run, double y, const ClsTChinryoNo2& r, bool totals)
{
    const auto v = [&](const char* name) { return r.COLDATA(name); };
    const auto& c = kNo2Columns;
    // In the totals line a zero amount shows as 0; in a room's row it is left blank.
    const char* money = totals ? "#,##0" : "#,###";
    if (totals)
        cellText(run, c[0].x + 1, y, c[0].w - 1, kNo2Pitch, QStringLiteral("　合計"), kLeft);
    else
        roomText(run, c[0].x + 1, y, c[0].w - 1, kNo2Pitch,
                 NullToStr(v("F_KUBUN")).toString() + NullToStr(v("F_MEISHO")).toString());
    cellText(run, c[1].x, y, c[1].w - 1, kNo2Pitch, FmtPrint(v("F_YUKA_MEN"), QStringLiteral("#,##0.00")), kRight);
    cellText(run, c[2].x, y, c[2].w - 1, kNo2Pitch, FmtPrint(v("F_CHIN_MEN"), QStringLiteral("#,##0.00")), kRight);
    cellText(run, c[3].x, y, c[3].w - 1, kNo2Pitch, numberText(v("F_TUKIGAKU_CHIN"), money), kRight);
    cellText(run, c[4].x, y, c[4].w - 1, kNo2Pitch, numberText(v("F_KYOUEKIHI"), money), kRight);
    cellText(run, c[5].x, y, c[5].w - 1, kNo2Pitch, numberText(v("F_SOUTEI_CHIN"), money), kRight);
    cellText(run, c[6].x, y, c[6].w - 1, kNo2Pitch, numberText(v("F_SAIYOU_CHIN"), money), kRight);
}

// The typed texts of the portrait sheet, each in its box.
struct No2Texts {
    BoxedText syozai, name, soutei, rimawari;
    // The kind and structure in the outline, the two free expense items.
    BoxedText syurui, kouzou, sonota1, sonota2;

    // Lays out all the typed texts once from the income record. The same result then serves each
    // page, so type sizes and page breaks cannot differ between them.
    explicit No2Texts(const ClsTShuekiUtiNo2& s)
    {
        const auto text = [&](const char* column) { return NullToStr(s.COLDATA(column)).toString(); };
        // The header rows 12.5 to 17.8 and 17.8 to 23.1; the reason below its
        // caption and clear of 「（２）.総費用」 at 163; the rate's reason
        // between the expense table (to 223) and the rate row at 236.
        syozai = layoutTyped(text("F_SYOZAI"), {111, 12.6, 86.5, 5.1, 8, 15.15});
        name = layoutTyped(text("F_TATEMONONAME"), {111, 17.9, 86.5, 5.1, 8, 20.45});
        soutei = layoutTyped(text("F_SOUTEICHIN_BUN"), {15, 146.5, 183, 12, 8, 146.5});
        rimawari = layoutTyped(text("F_RIMAWARI_BUN"), {80, 224, 118, 11.5, 7, 232.5});
        const double outline = (kNo2OutlineTop + kNo2OutlineBottom) / 2;
        // The box is 6.7 mm high. Two lines at 8 points need 6.77 mm and do not fit, so a text
        // that needs two lines is tried at 7.5 points, where two take 6.35 mm.
        const double outlineHeight = kNo2OutlineBottom - kNo2OutlineTop - 0.3;
        syurui = layoutTyped(text("F_SYURUI"), {13, kNo2OutlineTop + 0.15, 21.5, outlineHeight, 8, outline});
        kouzou = layoutTyped(text("F_KOUZOU"), {35, kNo2OutlineTop + 0.15, 21.5, outlineHeight, 8, outline});
        const auto freeItem = [&](const char* column, int line) {
            const double y = kNo2ExpenseTop + line * kNo2ExpensePitch;
            return layoutTyped(text(column), {14, y + 0.2, 39, kNo2ExpensePitch - 0.4, 8, y + kNo2ExpensePitch / 2});
        };
        sonota1 = freeItem("F_SONOTA1_KOUMOKU", kNo2FreeLine);
        sonota2 = freeItem("F_SONOTA2_KOUMOKU", kNo2FreeLine + 1);
    }
    // The longest text sets the count. It is 0 when all the texts are blank, which does no harm as
    // the rent rows already give at least one page.
    int pages() const
    {
        qsizetype most = 0;
        for (const BoxedText* t : {&syozai, &name, &soutei, &rimawari, &syurui, &kouzou, &sonota1, &sonota2})
            most = std::max(most, t->pages.size());
        return int(most);
    }
};

// Draws one whole page of the portrait sheet except the rent rows, which drawH76 adds. The page
// number matters only to the typed texts; all else is the same on each page. Amounts are printed
// as the record holds them, without adding up or checking them here.
void drawNo2Body(clsPrintRpt& run, const ClsTShuekiUtiNo2& s, const No2Texts& typed, int page)
{
    const auto v = [&](const char* name) { return s.COLDATA(name); };
    const auto num = [&](const char* name, const char* picture) { return numberText(v(name), picture); };
    const auto fmt = [&](const char* name, const char* picture) {
        return FmtPrint(v(name), QString::fromLatin1(picture));
    };
    const auto label = [&](double x, double y, double w, const QString& t, int align = kLeft, double size = 8) {
        cellText(run, x, y, w, 5, t, align, size);
    };

    // Heading.
    label(59, 5, 120, QStringLiteral("別表－収益還元法適用物件データシート"), kLeft, 12);
    run.DrawBox(13, 12.5, 185, 10.6);
    run.DrawLine(13, 17.8, 198, 17.8);
    run.DrawLine(33, 12.5, 33, 23.1);
    run.DrawLine(90, 12.5, 90, 23.1);
    run.DrawLine(110, 12.5, 110, 23.1);
    label(14, 13.4, 19, QStringLiteral("事件番号"));
    label(34, 13.4, 56, caseNumber(run));
    label(91, 13.4, 19, QStringLiteral("所在地"));
    drawTyped(run, typed.syozai, page);
    label(14, 18.7, 19, QStringLiteral("評価人"));
    label(34, 18.7, 56, run.HyodaiText(ClsTHyodai::col("F_TANTO_NAME")));
    label(91, 18.7, 19, QStringLiteral("建物の名称"));
    drawTyped(run, typed.name, page);

    // Ⅰ. the property.
    label(13, 27, 30, QStringLiteral("Ⅰ．物件概要"), kLeft, 10);
    label(45, 27.5, 150,
          QStringLiteral("（この別表で採用している数字や指数は確定値ではなく、且つ買受人に保証しているものでもない）"), kLeft,
          7);
    struct Outline {
        double x, w;
        QStringList head;
        QString value;
        QString unit;
    };
    // The first two columns have no value here, because the kind and the structure are typed texts
    // and are drawn from their own boxes. The widths join up from 13 to 177 + 21 = 198.
    const Outline outline[] = {
        {13, 22, {"種　　類"}, QString(), ""},
        {35, 22, {"構　造"}, QString(), ""},
        {57, 18, {"延床面積", "(㎡)"}, num("F_NOBEYUKA", "#,##0.00"), ""},
        {75, 14, {"経過年数"}, num("F_KEIKA_NEN", "#,##0.0"), "年"},
        {89, 14, {"総耐用年　数"}, num("F_TAIYOU_NEN", "#,##0.0"), "年"},
        {103, 14, {"残存耐用", "年　数"}, num("F_ZANZON_NEN", "#,##0.0"), "年"},
        {117, 18, {"築年数経過率"}, num("F_CHIKU_NEN", "#,###"), "％"},
        {135, 22, {"土地面積", "(㎡)"}, num("F_TOCHIMEN", "#,##0.00"), ""},
        {157, 20, {"基　準容積率"}, num("F_KIYUNYOUSEKI", "#,###"), "％"},
        {177, 21, {"容　積使用率"}, num("F_YOUSEKISHIYOU", "#,##0.0"), "％"},
    };
    run.DrawBox(13, 33, 185, kNo2OutlineBottom - 33);
    run.DrawLine(13, kNo2OutlineTop, 198, kNo2OutlineTop);
    drawTyped(run, typed.syurui, page);
    drawTyped(run, typed.kouzou, page);
    for (const Outline& o : outline) {
        if (o.x > 13)
            run.DrawLine(o.x, 33, o.x, kNo2OutlineBottom);
        headerLines(run, o.x, 33, o.w, kNo2OutlineTop - 33, o.head);
        // A column with a unit gives up 3.5 mm at its right for it, so the number ends just before
        // the unit.
        const double unitWidth = o.unit.isEmpty() ? 0 : 3.5;
        cellText(run, o.x, 43, o.w - unitWidth - 0.5, 5, o.value, o.unit.isEmpty() && o.x < 57 ? kLeft : kRight);
        if (!o.unit.isEmpty())
            cellText(run, o.x + o.w - unitWidth, 43, unitWidth, 5, o.unit, kLeft, 7);
    }

    // Ⅱ. the income price: the rent roll's frame.
    label(13, 51, 30, QStringLiteral("Ⅱ．収益価格"), kLeft, 10);
    label(15, 56, 50, QStringLiteral("（１）.有効総収益"), kLeft, 9);
    label(170, 56, 28, QStringLiteral("（単位：円）"), kRight, 8);
    // The frame ends at 67.5 + 60 + 0.8 = 128.3, just above the captions that start at 129.
    const double gridBottom = kNo2RowsTop + 12 * kNo2Pitch + 0.8;
    run.DrawBox(13, 60.8, 185, gridBottom - 60.8);
    for (const No2Column& c : kNo2Columns) {
        if (c.x > 13)
            run.DrawLine(c.x, 60.8, c.x, gridBottom);
        headerLines(run, c.x, 60.8, c.w, kNo2RowsTop - 60.8, {QString::fromUtf8(c.head)}, 7.5);
    }
    // One rule above each of the twelve lines; the frame closes the last one.
    for (int i = 0; i < 12; ++i)
        run.DrawLine(13, kNo2RowsTop + i * kNo2Pitch, 198, kNo2RowsTop + i * kNo2Pitch);

    // The effective gross income.
    label(13, 129, 30, QStringLiteral("(AorＡ') 採用賃料"), kLeft, 7);
    label(13, 134, 24, num("F_SAIYOUCHINRYOU", "#,##0"), kRight);
    label(37, 134, 4, QStringLiteral("円"));
    label(42, 134, 4, QStringLiteral("＋"));
    label(47, 129, 24, QStringLiteral("Ｂ 共益費等"), kLeft, 7);
    label(47, 134, 22, num("F_KYOUEKIHI", "#,##0"), kRight);
    label(69, 134, 4, QStringLiteral("円"));
    label(73, 134, 4, QStringLiteral("）"));
    label(77, 134, 18, QStringLiteral("×　１２ ≒"));
    label(96, 129, 40, QStringLiteral("有効総収益（想定賃料含）"), kLeft, 7);
    label(96, 134, 26, num("F_YUKOUSOU_SYUUEKI", "#,##0"), kRight);
    label(122, 134, 10, QStringLiteral("円/年"));
    label(140, 129, 40, QStringLiteral("想定率【A'÷(AorA')】"), kLeft, 7);
    label(140, 134, 20, num("F_SOUTEIRITU", "#,##0.00"), kRight);
    label(160, 134, 4, QStringLiteral("％"));
    label(13, 142, 40, QStringLiteral("※想定賃料採用の理由："), kLeft, 8);
    drawTyped(run, typed.soutei, page);

    // (2) the expenses.
    label(15, 163, 40, QStringLiteral("（２）.総費用"), kLeft, 9);
    const double top = kNo2ExpenseTop;
    const double pitch = kNo2ExpensePitch;
    run.DrawBox(13, top, 125, 10 * pitch);
    run.DrawLine(53, top, 53, top + 10 * pitch);
    run.DrawLine(95, top, 95, top + 10 * pitch);
    headerLines(run, 13, top, 40, pitch, {QStringLiteral("項　目")}, 8);
    headerLines(run, 53, top, 42, pitch, {QStringLiteral("査　定　額")}, 8);
    headerLines(run, 95, top, 43, pitch, {QStringLiteral("経費率（対 有効総収益）")}, 7);
    struct Expense {
        QString item;  // a free item is typed and laid out in its box
        const char* amount;
        const char* ratio;
        const char* ratioFormat;
    };
    const Expense expenses[] = {
        {QStringLiteral("修　繕　費"), "F_SYUZEN_KIN", "F_SYUZEN_RITU", "#,##0.0"},
        {QStringLiteral("維持管理費"), "F_IJIKANRI_KIN", "F_IJIKANRI_RITU", "#,##0.0"},
        {QStringLiteral("公租公課　土地（実額）"), "F_KOUSOTOCHI_KIN", "F_KOUSOTOCHI_RITU", "#,##0.000000"},
        {QStringLiteral("　　　　　建物（実額）"), "F_KOUSOTATE_KIN", "F_KOUSOTATE_RITU", "#,##0.000000"},
        {QStringLiteral("損害保険料"), "F_SONGAI_KIN", "F_SONGAI_RITU", "#,##0.000000"},
        {QStringLiteral("空室損失"), "F_KUUSHITU_KIN", "F_KUUSHITU_RITU", "#,##0.000000"},
        {QString(), "F_SONOTA1_KIN", "F_SONOTA1_RITU", "#,##0.000000"},
        {QString(), "F_SONOTA2_KIN", "F_SONOTA2_RITU", "#,##0.000000"},
    };
    drawTyped(run, typed.sonota1, page);
    drawTyped(run, typed.sonota2, page);
    int line = 1;
    for (const Expense& e : expenses) {
        const double y = top + line * pitch;
        run.DrawLine(13, y, 138, y);
        cellText(run, 14, y, 39, pitch, e.item, kLeft);
        cellText(run, 53, y, 36, pitch, num(e.amount, "#,##0"), kRight);
        cellText(run, 89, y, 5, pitch, QStringLiteral("円"), kLeft);
        cellText(run, 95, y, 38, pitch, fmt(e.ratio, e.ratioFormat), kRight);
        cellText(run, 133, y, 5, pitch, QStringLiteral("％"), kLeft);
        ++line;
    }
    {
        // The loop has left line at 9, so the total stands on the last line of the table, at 168 +
        // 9 * 5.5 = 217.5.
        const double y = top + line * pitch;
        run.DrawLine(13, y, 138, y);
        cellText(run, 14, y, 39, pitch, QStringLiteral("合　　計"), kLeft);
        cellText(run, 53, y, 5, pitch, QStringLiteral("≒"), kLeft);
        cellText(run, 58, y, 27, pitch, num("F_GOUKEI_KIN", "#,##0"), kRight);
        cellText(run, 85, y, 10, pitch, QStringLiteral("円/年"), kLeft);
        cellText(run, 95, y, 38, pitch, fmt("F_GOUKEI_RITU", "#,##0.0"), kRight);
        cellText(run, 133, y, 5, pitch, QStringLiteral("％"), kLeft);
        line += 2;
    }
    // The cost prices beside the table, a caption over an amount.
    const std::pair<const char*, const char*> costs[] = {{"建物積算価格", "F_TATE_SEKI"},
                                                         {"土地建物積算価格", "F_TOCHITATE_SEKI"}};
    // The two pairs start at 172 and 186, each with its amount 6 mm below the caption, to the
    // right of the table that ends at 138.
    double costY = 172;
    for (const auto& [caption, column] : costs) {
        label(142, costY, 50, QString::fromUtf8(caption));
        label(142, costY + 6, 50, num(column, "#,##0"), kRight);
        label(193, costY + 6, 5, QStringLiteral("円"));
        costY += 14;
    }

    // (3) the capitalisation rate.
    label(15, 230, 60, QStringLiteral("（３）．還元利回りの決定"), kLeft, 9);
    drawTyped(run, typed.rimawari, page);
    run.DrawBox(13, 236, 185, 6);
    label(14, 236.5, 20, QStringLiteral("還元利回り"));
    struct Rate {
        double x, captionWidth, valueWidth;
        const char* caption;
        const char* column;
    };
    // Caption, value and a 4 mm unit stand side by side, and each group ends before the next: 40 +
    // 30 + 18 + 4 = 92, with the second starting at 96. The last one ends at 196, inside the
    // frame's edge at 198.
    static const Rate rates[] = {{40, 30, 18, "標準的還元利回り", "F_HYOUJYUN_RIMAWARI"},
                                 {96, 20, 18, "個別リスク", "F_KOBETU_RISUKU"},
                                 {142, 26, 24, "採用還元利回り", "F_SAIYOU_RIMAWARI"}};
    for (const Rate& r : rates) {
        label(r.x, 236.5, r.captionWidth, QString::fromUtf8(r.caption));
        label(r.x + r.captionWidth, 236.5, r.valueWidth, num(r.column, "#,##0.0"), kRight);
        label(r.x + r.captionWidth + r.valueWidth, 236.5, 4, QStringLiteral("％"));
    }

    // (4) the income price.
    label(15, 245, 40, QStringLiteral("（４）.収益価格"), kLeft, 9);
    label(15, 250, 183,
          QStringLiteral("有効総収益から総費用を控除した純収益を、還元利回りで還元して、直接還元法による収益価格を試算した"),
          kLeft, 7.5);
    struct Term {
        double x, w;
        QString caption;
        QString value;
        QString unit;
    };
    // Draws a row of terms with the value 5 mm below its caption, then the unit and then the sign.
    // For the first term the unit is at 15 + 38 = 53 and the sign at 58, which leaves the next
    // term free from 68. There is one sign fewer than terms, so the last term is followed by none.
    const auto formula = [&](double y, const std::vector<Term>& terms, const QStringList& signs) {
        for (std::size_t i = 0; i < terms.size(); ++i) {
            const Term& t = terms[i];
            label(t.x, y, t.w + 5, t.caption, kLeft, 7);
            label(t.x, y + 5, t.w, t.value, kRight);
            label(t.x + t.w, y + 5, 5, t.unit);
            if (i < std::size_t(signs.size()))
                label(t.x + t.w + 5, y + 5, 5, signs[qsizetype(i)], kCentre);
        }
    };
    formula(254,
            {{15, 38, QStringLiteral("有効総収益"), num("F_SHUEKI_YUUKOU", "#,##0"), QStringLiteral("円")},
             {68, 38, QStringLiteral("総費用"), num("F_SHUEKI_SOUHIYOU", "#,##0"), QStringLiteral("円")},
             {121, 38, QStringLiteral("純収益"), num("F_SHUEKI_JYUNSYUEKI1", "#,##0"), QStringLiteral("円")}},
            {QStringLiteral("－"), QStringLiteral("＝")});
    formula(264,
            {{15, 38, QStringLiteral("純収益（再掲）"), num("F_SHUEKI_JYUNSYUEKI2", "#,##0"), QStringLiteral("円")},
             {68, 38, QStringLiteral("還元利回り"), num("F_SHUEKI_KANGENRIMAWARI", "#,##0.0"), QStringLiteral("％")},
             {121, 38, QStringLiteral("収益価格"), num("F_SHUEKI_KAKAKU1", "#,##0"), QStringLiteral("円")}},
            {QStringLiteral("÷"), QStringLiteral("＝")});
    // Clear of the page number at 283 mm.
    run.DrawBox(100, 274, 98, 7);
    label(102, 275, 36, QStringLiteral("収　益　価　格"), kLeft, 10);
    label(140, 275, 5, QStringLiteral("≒"), kLeft, 10);
    label(146, 275, 44, num("F_SHUEKI_KAKAKU2", "#,##0"), kRight, 10);
    label(191, 275, 5, QStringLiteral("円"), kLeft, 10);
}

void drawH76(clsPrintRpt& run, std::int32_t node)
{
    dao::Database& db = run.Db();
    ClsTShuekiUtiNo2 income;
    income.Clear();
    income.ReadLinkRow(db, {vb::Variant(run.ReportCode()), vb::Variant(node)});
    const std::vector<ClsTChinryoNo2> rows = rentRows<ClsTChinryoNo2>(db, run.ReportCode(), node, false);
    const std::vector<ClsTChinryoNo2> totals = rentRows<ClsTChinryoNo2>(db, run.ReportCode(), node, true);
    // Stands in when there is no totals record, so the totals line is still drawn by the same
    // code, from a cleared record.
    ClsTChinryoNo2 noTotals;
    noTotals.Clear();
    const No2Texts typed(income);
    int page = 0;
    // Eleven rows a page; the totals take the twelfth line, at 67.5 + 55 = 122.5, on the last
    // page.
    pageRentRows(rows, 11, [&](std::size_t first, std::size_t count, bool last) {
        startSheetPage(run, QPageLayout::Portrait);
        // The counter lives outside the callback, so afterwards it holds the number of pages the
        // rent rows took, and the loop below goes on from there.
        drawNo2Body(run, income, typed, page++);
        for (std::size_t i = 0; i < count; ++i)
            drawNo2Row(run, kNo2RowsTop + double(i) * kNo2Pitch, rows[first + i], false);
        if (last)
            drawNo2Row(run, kNo2RowsTop + 11 * kNo2Pitch, totals.empty() ? noTotals : totals.front(), true);
    });
    // A typed text longer than its box goes on over further pages of the sheet.
    for (; page < typed.pages(); ++page) {
        // These pages repeat the whole sheet with an empty rent grid. With 15 rent rows and a
        // typed text of three pages, the rows take two pages and one more is added here.
        startSheetPage(run, QPageLayout::Portrait);
        drawNo2Body(run, income, typed, page);
    }
}

// Runs one of the draw functions against the project's database and hands over the finished
// document. Null means that the database could not be opened or that printing was cancelled. After
// another error the message is shown and the document still comes back, with the pages drawn up to
// then.
std::unique_ptr<ReportDocument> buildSheet(const QString& folder, std::int32_t report, std::int32_t node,
                                           const PrintProgress& progress,
                                           void (*draw)(clsPrintRpt&, std::int32_t))
{
    dao::Database db;
    try {
        if (!OpenProjectDB(db, folder, QStringLiteral("H"), false))
            return nullptr;
    } catch (const vb::VbError&) {
        return nullptr;
    }
    auto document = std::make_unique<ReportDocument>();
    clsPrintRpt run(*document);
    // Set before drawing starts, so that the first page is reported as well.
    run.PageStarted = progress.pageStarted;
    try {
        // Comes before the drawing, which takes the database and the report code from the run.
        run.ReadReportState(db, report);
        // The sheets read no punctuation setting.
        run.TotenOn = false;
        draw(run, node);
    } catch (const PrintCancelled&) {
        // A cancel drops the pages drawn so far and shows no message. This way out leaves early,
        // so it has to close the database itself.
        CloseDB(db);
        return nullptr;
    } catch (const std::exception& e) {
        ShowErrMsg(e);
    }
    CloseDB(db);
    return document;
}

}  // namespace

std::unique_ptr<ReportDocument> CrCreateFormH75(const QString& folder, std::int32_t report, std::int32_t node,
                                                const PrintProgress& progress)
{
    return buildSheet(folder, report, node, progress, drawH75);
}

std::unique_ptr<ReportDocument> CrCreateFormH76(const QString& folder, std::int32_t report, std::int32_t node,
                                                const PrintProgress& progress)
{
    return buildSheet(folder, report, node, progress, drawH76);
}

// Picks the sheet by its form name. A name that is not one of the two gives null, the same result
// as a cancelled run, so callers cannot tell these apart by the result.
std::unique_ptr<PageDocument> MakeBreakdownSheet(const QString& form, const QString& folder, std::int32_t report,
                                                 std::int32_t node, const PrintProgress& progress)
{
    if (form == QStringLiteral("frmH75"))
        return CrCreateFormH75(folder, report, node, progress);
    if (form == QStringLiteral("frmH76"))
        return CrCreateFormH76(folder, report, node, progress);
    return nullptr;
}
