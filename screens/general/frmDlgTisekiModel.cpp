/*
 * Turns the stored land records into table rows, computes areas and sentences from them, and
 * writes the edited rows back. Load decides whether the table shows the node itself or the lands
 * directly under it, and gives each row its land's node code. Save uses that code to find the
 * record again, and also carries the total up to the opened node when the rows belong to other
 * nodes. CalcArea, Total and ComposeBun work on the rows alone, without the database.
 */
#include "screens/general/frmDlgTisekiModel.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "document/ItemRegistry.h"
#include "document/Touten.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "records/ClsTToti.h"

#include <algorithm>

namespace frmDlgTisekiModel {

namespace {

// The two codes must be set before ReadSecond, which looks the record up by them. Callers check
// found before they use any values.
ClsTToti readToti(dao::Database& db, std::int32_t report, std::int32_t node, bool* found)
{
    ClsTToti t;
    t.Clear();
    t.COLDATA(ClsTToti::col("F_LINK_CODE"), vb::Variant(report));
    t.COLDATA(ClsTToti::col("F_BUKKEN_CODE"), vb::Variant(node));
    *found = t.ReadSecond(db);
    return t;
}

double num(const ClsTToti& t, const char* column)
{
    return CnvNumVal(t.COLDATA(QString::fromLatin1(column)));
}

}  // namespace

// A node code alone counts as data, so a listed land is kept even when all its areas are 0.
bool Row::HasData() const
{
    return node != 0 || !number.isEmpty() || tiseki != 0 || tisekiGen != 0 || tisekiCalc != 0 || chkZero
           || chkZeroGen || chkZeroCalc;
}

Table Load(dao::Database& db, std::int32_t report, std::int32_t node)
{
    Table out;
    if (report == 0 || node == 0)
        return out;
    std::vector<std::int32_t> listed;
    {
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT F_TOTI_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_CODE = ? ORDER BY F_ROW"),
            {vb::Variant(report), vb::Variant(node)});
        if (rs.eof())
            return out;
        out.found = true;
        // Type 1 leaves the list empty, which makes the step below collect the node's children;
        // for other types the node is its own single row.
        if (CnvLngVal(rs.value(0)) != 1)
            listed.push_back(node);
    }
    bool own = false;
    const ClsTToti self = readToti(db, report, node, &own);
    // The total comes from the opened node's own record, not from the rows, and stays 0 when that
    // node has no record.
    if (own)
        out.total = num(self, "F_TISEKI_CALC");
    if (listed.empty()) {
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_PARENT_NO = ? ORDER BY F_ROW"),
            {vb::Variant(report), vb::Variant(node)});
        for (; !rs.eof(); rs.moveNext())
            listed.push_back(CnvLngVal(rs.value(0)));
    }
    for (std::int32_t code : listed) {
        bool found = false;
        const ClsTToti t = readToti(db, report, code, &found);
        // A child without a land record gets no row.
        if (!found)
            continue;
        Row r;
        r.node = code;
        r.number = GetBukkenNo(db, code, true);
        r.tiseki = num(t, "F_TISEKI");
        r.chkZero = num(t, "F_CHK_ZERO") != 0;
        r.tisekiGen = num(t, "F_TISEKI_GEN");
        r.chkZeroGen = num(t, "F_CHK_ZERO_GEN") != 0;
        r.tisekiCalc = num(t, "F_TISEKI_CALC");
        r.chkZeroCalc = num(t, "F_CHK_ZERO_CALC") != 0;
        out.rows.push_back(r);
    }
    return out;
}

double CalcArea(const Row& row)
{
    // The current area goes first, and 0 means not entered: 100 registered and 98.5 current give
    // 98.5, while 100 and 0 give 100.
    return row.tisekiGen != 0 ? row.tisekiGen : row.tiseki;
}

double Total(const std::vector<Row>& rows)
{
    double sum = 0;
    for (const Row& r : rows)
        if (r.HasData())
            sum += r.tisekiCalc;
    return sum;
}

QString AreaText(double area, bool twoDecimals)
{
    return FmtPrint(vb::Variant(area), twoDecimals ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0.##"))
           + QStringLiteral("㎡");
}

QString ComposeBun(const std::vector<Row>& rows, int kind)
{
    std::size_t last = rows.size();
    while (last > 0 && !rows[last - 1].HasData())
        --last;
    struct Line {
        QString number;
        QString area;
    };
    std::vector<Line> lines;
    // Counts lands, not printed lines: with two lands of which only one has an area, the single
    // line still carries its number.
    int withData = 0;
    for (std::size_t i = 0; i < last; ++i) {
        const Row& r = rows[i];
        if (r.HasData())
            ++withData;
        const double area = kind == kRegistered ? r.tiseki : r.tisekiGen;
        // An area of 0 gives no line. The .00 box belonging to the same kind picks the number
        // format.
        if (area != 0)
            lines.push_back({r.number, AreaText(area, kind == kRegistered ? r.chkZero : r.chkZeroGen)});
    }
    // Widths are measured over all lines first, so that the shorter ones can be padded with blanks
    // on the left. 1,234.50㎡ above 100.00㎡ puts two blanks before the second.
    std::int32_t numberWidth = 0;
    std::int32_t areaWidth = 0;
    for (const Line& l : lines) {
        numberWidth = std::max(numberWidth, LenAnsi(l.number));
        areaWidth = std::max(areaWidth, LenAnsi(l.area));
    }
    QString bun;
    for (const Line& l : lines) {
        if (!bun.isEmpty())
            bun += QStringLiteral("\r\n");
        // Several lands: the number, then one full-width blank, so that
        // numbers and areas never run together.
        if (withData > 1)
            bun += l.number + QString(numberWidth - LenAnsi(l.number), QLatin1Char(' ')) + QStringLiteral("　");
        bun += QString(areaWidth - LenAnsi(l.area), QLatin1Char(' ')) + l.area;
    }
    return ConvTouten(bun);
}

void Save(dao::Database& db, std::int32_t report, std::int32_t node, const std::vector<Row>& rows, double total,
          const QString& bun, const QString& bunGen)
{
    if (report == 0 || node == 0)
        return;
    std::size_t last = rows.size();
    while (last > 0 && !rows[last - 1].HasData())
        --last;
    dao::Transaction tx(db);
    bool carried = false;
    for (std::size_t i = 0; i < last; ++i) {
        const Row& r = rows[i];
        // A row without a node code, such as one inserted by hand, has no record to go to and is
        // not stored.
        if (r.node == 0)
            continue;
        bool found = false;
        // The stored record is read again and only the table's columns are set on it. Each land
        // receives the full sentences, not just its own line.
        ClsTToti t = readToti(db, report, r.node, &found);
        if (!found)
            continue;
        t.COLDATA(ClsTToti::col("F_TISEKI"), vb::Variant(r.tiseki));
        t.COLDATA(ClsTToti::col("F_CHK_ZERO"), vb::Variant(std::int16_t(r.chkZero ? 1 : 0)));
        t.COLDATA(ClsTToti::col("F_TISEKI_BUN"), vb::Variant(bun));
        t.COLDATA(ClsTToti::col("F_TISEKI_GEN"), vb::Variant(r.tisekiGen));
        t.COLDATA(ClsTToti::col("F_CHK_ZERO_GEN"), vb::Variant(std::int16_t(r.chkZeroGen ? 1 : 0)));
        t.COLDATA(ClsTToti::col("F_TISEKI_GEN_BUN"), vb::Variant(bunGen));
        t.COLDATA(ClsTToti::col("F_TISEKI_CALC"), vb::Variant(r.tisekiCalc));
        t.COLDATA(ClsTToti::col("F_CHK_ZERO_CALC"), vb::Variant(std::int16_t(r.chkZeroCalc ? 1 : 0)));
        t.UpdatePrimary(db);
        // True once a stored row belongs to a land other than the opened node, meaning the table
        // listed its children.
        carried = carried || r.node != node;
    }
    // The opened node then gets the total in all three area columns: lands with calculation areas
    // 100 and 50 and a total of 150 store 150 in each. A node listed as its own row keeps its
    // separate values.
    if (carried) {
        bool found = false;
        ClsTToti t = readToti(db, report, node, &found);
        if (found) {
            for (const char* c : {"F_TISEKI", "F_TISEKI_GEN", "F_TISEKI_CALC"})
                t.COLDATA(QString::fromLatin1(c), vb::Variant(total));
            t.COLDATA(ClsTToti::col("F_TISEKI_BUN"), vb::Variant(bun));
            t.COLDATA(ClsTToti::col("F_TISEKI_GEN_BUN"), vb::Variant(bunGen));
            t.UpdatePrimary(db);
        }
    }
    // The stamp belongs to the same transaction, so the report is marked as changed only if the
    // areas are stored too.
    TouchPropUpdate(db, report);
    tx.commit();
}

}  // namespace frmDlgTisekiModel
