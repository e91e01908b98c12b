/*
 * Reads and writes a comparison node: its own record, its case lines, and the price handed on to
 * the group's units. Load fixes report and node for the later Save, reads the options, and fills
 * the state, whose cells are kept as text so that an empty number differs from 0. Save writes the
 * record and the lines first and then updates the units. The free functions at the end decide
 * which node speaks for a group when it has several.
 */
#include "screens/building/frmH90Model.h"

#include "common/Rounding.h"
#include "document/OptionRows.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "document/WarekiDates.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTHijun.h"
#include "records/ClsTJirei.h"
#include "records/ClsTMan.h"
#include "records/ClsTTree.h"
#include "screens/building/HijunCalc.h"
#include "screens/building/core/TateRecord.h"
#include "screens/general/ScreenRow.h"

namespace {

using namespace hijun;

// Links a grid column to its database column. A text column is copied as a string; the others are
// converted to numbers, with Null standing for an empty cell.
struct JireiColumn {
    int col;
    const char* name;
    bool text;
};
// Load and Save both walk this table, so a grid column is kept only if it is listed here. The
// order is free, since each entry names its column.
constexpr JireiColumn kJireiColumns[] = {
    {kKanriNo1, "F_KANRI_NO1", true},      {kKanriNo2, "F_KANRI_NO2", false},
    {kJireiNo1, "F_JIREI_NO1", true},      {kJireiNo2, "F_JIREI_NO2", false},
    {kJireiNo3, "F_JIREI_NO3", false},     {kJireiKigo, "F_JIREI_KIGO", true},
    {kJireiKakaku, "F_JIREI_KAKAKU", false}, {kJijo, "F_JIJO_RITU", false},
    {kNengo, "F_JITEN_NENGO", true},       {kNen, "F_JITEN_NEN", false},
    {kTuki, "F_JITEN_TUKI", false},        {kHi, "F_JITEN_HI", false},
    {kTukisu, "F_TUKISU", false},          {kHendoKbn, "F_HENDO_KBN", false},
    {kHendoRitu, "F_HENDO_RITU", false},   {kJitenRitu, "F_JITEN_RITU", false},
    {kHyojun, "F_HYOJUN_RITU", false},     {kTiiki, "F_TIIKI_RITU", false},
    {kHinto, "F_HINTO_RITU", false},       {kSisan, "F_SISAN_KAKAKU", false},
};

const QStringList kHijunColumns = {QStringLiteral("F_HYOKI_KBN"),    QStringLiteral("F_KAISU"),
                                   QStringLiteral("F_HIJUN_BUN"),    QStringLiteral("F_TUIKI_BUN"),
                                   QStringLiteral("F_CHUYO_KAKAKU"), QStringLiteral("F_HYOJUN_HIJUN")};

ScreenRow hijunRow()
{
    return ScreenRow([] { return std::make_unique<ClsTHijun>(); }, kHijunColumns);
}

}  // namespace

// Empties the state but keeps toDate, which Load has set just before and which a fresh state would
// lose. The default rows are built anew, and the kind starts as 1 (基準) until Load sets it.
void frmH90Model::ClearHijunFields()
{
    HijunState fresh;
    fresh.toDate = state.toDate;
    state = fresh;
    spread::resetRows(state.rows, state.rowDefaults);
    state.hyokiKbn = 1;
}

// The time and standardisation corrections have options of their own; any other column gets those
// of 地域格差. The values are those of the current report only after Load has read the options.
frmH90Model::ColumnFormat frmH90Model::SetHijunFieldFormats(int col) const
{
    const char* item = col == kJitenRitu ? "時点修正率" : col == kHyojun ? "標準化補正" : "地域格差";
    ColumnFormat f;
    f.format = option.FormatString(item);
    f.decimals = static_cast<int>(option.Keta(item));
    f.min = option.MinValue(item);
    f.max = option.MaxValue(item);
    return f;
}

void frmH90Model::Load(dao::Database& db, dao::Database* mst, std::int32_t rep, std::int32_t bukken)
{
    report = rep;
    node = bukken;
    // Starts from a new option object, so nothing set for the node shown before carries over.
    option = clsOption();
    ReadOptionList(option, db, report, node);
    if (mst && mst->isOpen())
        state.toDate = [mst](const QString& era, std::int32_t y, std::int32_t m, std::int32_t d) {
            return WarekiToDate(*mst, era, y, m, d);
        };
    else
        state.toDate = nullptr;
    ClearHijunFields();
    // Without a report the cleared state is the result, and Save then writes nothing.
    if (report == 0)
        return;

    const HyokaDate date = LoadHyokaDate(db, report);
    state.kakakuLabel = date.label;
    state.era = date.era;
    state.year = date.year;
    state.month = date.month;
    state.day = date.day;

    // LoadHijunRec: a node without a row shows "0-標準"; the record's cleared
    // 基準 stands only for a stored row.
    ScreenRow row = hijunRow();
    const bool stored = row.Load(db, report, node);
    state.hyokiKbn = stored ? static_cast<int>(row.Number(QStringLiteral("F_HYOKI_KBN"))) : 0;
    state.kaisu = row.Number(QStringLiteral("F_KAISU"));
    state.hijunBun = row.Text(QStringLiteral("F_HIJUN_BUN"));
    state.tuikiBun = row.Text(QStringLiteral("F_TUIKI_BUN"));
    state.chuyo = row.Number(QStringLiteral("F_CHUYO_KAKAKU"));
    state.hijun = row.Number(QStringLiteral("F_HYOJUN_HIJUN"));

    // LoadJireiRows: each row at its F_ROW, the grid one row longer.
    dao::Recordset rs = ClsTJirei::SelectLines(db, report, node);
    for (; !rs.eof(); rs.moveNext()) {
        ClsTJirei rec;
        rec.RsToObj(rs);
        const std::int32_t r = CnvLngVal(rec.COLDATA("F_ROW"));
        if (r < 1)
            continue;
        // Runs while the count is not above r, which leaves one row beyond it: F_ROW 3 in an empty
        // state gives four rows. Numbers missing in between remain default rows. The rows are
        // added before x is taken, as x refers into them.
        while (state.rowCount() <= r)
            state.addRow();
        HijunRow& x = state.row(r);
        // Drops the defaults of the new row, so that the cells hold just what was stored.
        x = HijunRow{};
        for (const JireiColumn& c : kJireiColumns) {
            const QString name = QString::fromLatin1(c.name);
            // A number cell saved empty is stored as Null and comes back empty.
            if (!c.text && rs.value(name).isNull())
                x[c.col].clear();
            else
                x[c.col] = c.text ? CnvStrVal(rec.COLDATA(name)) : vb::CStr(CnvNumVal(rec.COLDATA(name)));
        }
    }
    // Calculated once all lines are in place, and only down to the last row with data, so the
    // spare row is left out.
    const int last = state.lastDataRow();
    for (int r = 1; r <= last; ++r)
        CalcJitenRitu(state, option, r, false, true);
}

void frmH90Model::Save(dao::Database& db)
{
    if (report == 0 || node == 0)
        return;
    // SaveHijunRec
    ScreenRow row = hijunRow();
    // Read before it is changed: when no kind is chosen (-1), F_HYOKI_KBN is not set below and
    // goes on from the row as loaded.
    row.Load(db, report, node);
    if (state.hyokiKbn >= 0)
        row.SetNumber(QStringLiteral("F_HYOKI_KBN"), state.hyokiKbn);
    row.SetNumber(QStringLiteral("F_KAISU"), state.kaisu);
    row.SetText(QStringLiteral("F_HIJUN_BUN"), state.hijunBun);
    row.SetText(QStringLiteral("F_TUIKI_BUN"), state.tuikiBun);
    row.SetNumber(QStringLiteral("F_CHUYO_KAKAKU"), state.chuyo);
    row.SetNumber(QStringLiteral("F_HYOJUN_HIJUN"), state.hijun);
    row.Save(db, report, node);

    // SaveJireiRows: rows 1 to the last with data, empty ones between included.
    std::vector<ClsTJirei> lines;
    // Keeping the empty rows in between means that lines[i] is grid row i + 1; the spare row at
    // the end is not saved.
    const int last = state.lastDataRow();
    for (int r = 1; r <= last; ++r) {
        const HijunRow& x = state.row(r);
        ClsTJirei rec;
        for (const JireiColumn& c : kJireiColumns) {
            const QString name = QString::fromLatin1(c.name);
            if (c.text)
                rec.COLDATA(name, vb::Variant(x[c.col]));
            else if (x[c.col].isEmpty())
                rec.COLDATA(name, vb::Variant::null());
            else
                rec.COLDATA(name, vb::Variant(x.num(c.col)));
        }
        lines.push_back(rec);
    }
    ClsTJirei::SaveLines(db, report, node, lines);

    UpdateManHijun(db, report, node, state.hijun);
}

// The first node in tree order that is marked for evaluation wins; only if none is marked does the
// first node of any kind count. With node 12 unmarked in row 1 and node 15 marked in row 2 the
// answer is 15, and with neither marked it is 12. 0 means the group has no such node.
std::int32_t HijunSourceNode(dao::Database& db, std::int32_t report, std::int32_t group)
{
    static constexpr RecordSql<ClsTTree> evaluated(
        "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? AND F_BUKKEN_TYPE = 11 "
        "AND F_HYOKA_CHK = 1 ORDER BY F_ROW, F_CODE");
    static constexpr RecordSql<ClsTTree> any(
        "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? AND F_BUKKEN_TYPE = 11 "
        "ORDER BY F_ROW, F_CODE");
    for (const QString& sql : {evaluated.str(), any.str()}) {
        dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(group)});
        if (!rs.eof())
            return CnvLngVal(rs.value(0));
    }
    return 0;
}

// Reads the price as stored by the group's source node. 0 stands for no node, no record or a
// stored 0 alike.
double GroupHijunKakaku(dao::Database& db, std::int32_t report, std::int32_t group)
{
    const std::int32_t source = HijunSourceNode(db, report, group);
    if (source == 0)
        return 0;
    ScreenRow row = hijunRow();
    if (!row.Load(db, report, source))
        return 0;
    return row.Number(QStringLiteral("F_HYOJUN_HIJUN"));
}

// Writes the price into the units only when this node is the one HijunSourceNode picks, so saving
// a second comparison node of the group leaves them unchanged. True means the update was run, even
// if no unit matched.
bool UpdateManHijun(dao::Database& db, std::int32_t report, std::int32_t node, double price)
{
    const std::int32_t group = GetGroupNo(db, report, node);
    if (group == 0 || HijunSourceNode(db, report, group) != node)
        return false;
    static constexpr RecordSql<ClsTMan, ClsTTree> sql(
        "UPDATE T_MAN SET F_HYOJUN_HIJUN = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE IN "
        "(SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ?)");
    // The placeholders are filled by position, and the report is given twice: once for the unit
    // rows and once for the tree rows in the subquery.
    db.execute(sql, {vb::Variant(price), vb::Variant(report), vb::Variant(report), vb::Variant(group)});
    return true;
}
