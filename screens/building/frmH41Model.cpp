/*
 * Loads, totals, saves and imports lease rows as plain text cells, without widgets. One binding
 * table ties grid columns to record columns and drives loading, saving, the number test and the
 * text limits, so these agree on each column. Numbers are parsed from the cells for arithmetic and
 * storage, and a 0 read back becomes an empty cell. Stored rows are placed by their F_ROW, in
 * loading and importing alike. No rows are kept between calls; the caller holds them.
 */
#include "screens/building/frmH41Model.h"

#include "common/Rounding.h"
#include "document/ItemRegistry.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTChinryo.h"
#include "records/ClsTShuekiUti.h"

#include <cmath>

namespace frmH41Model {

namespace {

// The grid's columns and the T_CHINRYO column each stores.
struct ChinryoBinding {
    int gridCol;
    int recordCol;
    bool number;
};
// kMark has no entry, which is why it is neither loaded nor saved. A column added to the grid
// needs an entry here to be stored.
constexpr ChinryoBinding kChinryoBindings[] = {
    {kKubun, ClsTChinryo::col("F_KUBUN"), false},       {kMeisho, ClsTChinryo::col("F_MEISHO"), false},
    {kBai, ClsTChinryo::col("F_BAI"), true},            {kKuChk, ClsTChinryo::col("F_KU_CHK"), true},
    {kTinKin, ClsTChinryo::col("F_TIN_KIN_1"), true},   {kYatin, ClsTChinryo::col("F_YATIN_TXT"), false},
    {kSikiTuki, ClsTChinryo::col("F_SIKI_TUKI"), true}, {kSikiKin, ClsTChinryo::col("F_SIKI_KIN"), true},
    {kJiki, ClsTChinryo::col("F_JIKI_TXT"), false},     {kTokki, ClsTChinryo::col("F_TOKKI"), false},
};

// Kinds as GetBukkenType reports them: the income kind is counted inside a group, the group kind
// marks a node that is its own group.
constexpr std::int32_t kIncomeKind = 6;
constexpr std::int32_t kGroupKind = 1;

// A number as a cell holds it; 0 leaves the cell empty, which reads the same.
QString chinryoNumberText(double v)
{
    return v == 0 ? QString() : vb::CStr(v);
}

double chinryoCellNumber(const QString& text)
{
    return CnvNumVal(vb::Variant(text));
}

// Puts a stored row where its F_ROW says: 0 is the totals row (dropped, it is
// recomputed), 1 and on the data rows, gaps filled with empty rows.
void placeChinryoRow(std::vector<Line>& rows, std::int32_t row, const Line& line)
{
    if (row < 1)
        return;
    // F_ROW 3 arriving in an empty list adds three empty rows and then fills the third. Rows may
    // come in another order; a repeated F_ROW replaces the earlier row.
    while (static_cast<std::int32_t>(rows.size()) < row)
        rows.push_back(EmptyLine());
    rows[static_cast<std::size_t>(row - 1)] = line;
}

}  // namespace

QStringList Headings()
{
    // The order must follow the Column enum, because the screen picks a heading by column number
    // less one. The first, empty one belongs to the mark column.
    return {QString(),
            QStringLiteral("区分"),
            QStringLiteral("内容 階数・号数・テナント等"),
            QStringLiteral("階数倍"),
            QStringLiteral("空室"),
            QStringLiteral("月額賃料 (円)"),
            QStringLiteral("月額家賃 （文字）"),
            QStringLiteral("敷金月数 (月)"),
            QStringLiteral("敷金等 (円)"),
            QStringLiteral("賃貸借の期間"),
            QStringLiteral("主な特約事項")};
}

bool IsNumberColumn(int col)
{
    for (const ChinryoBinding& b : kChinryoBindings)
        if (b.gridCol == col)
            return b.number;
    return false;
}

int TextLimit(int col)
{
    // Built once, on the first call, and used only to look up field lengths.
    static const ClsTChinryo rec;
    for (const ChinryoBinding& b : kChinryoBindings)
        if (b.gridCol == col && !b.number)
            return rec.FieldDBLength(b.recordCol);
    return 0;
}

Line EmptyLine()
{
    Line line;
    line[kBai] = QStringLiteral("1");
    return line;
}

// Works row by row and changes the rows passed in. For example, rent 100000, 2 months and
// multiplier 3 set the deposit cell to 200000 and add 300000 rent and 600000 deposit to the
// totals.
Totals CalcChinryoTotals(std::vector<Line>& rows)
{
    Totals t;
    for (Line& line : rows) {
        // In the default rounding mode halves go to the even number: 2.5 counts 2 and 3.5 counts
        // 4. A multiplier of 0.4 rounds to 0 and so counts once.
        double m = std::nearbyint(chinryoCellNumber(line[kBai]));
        if (m == 0)
            m = 1;
        const bool parking = line[kKubun] == QStringLiteral("駐車場");
        const double rent = chinryoCellNumber(line[kTinKin]);
        const double months = chinryoCellNumber(line[kSikiTuki]);
        double deposit = chinryoCellNumber(line[kSikiKin]);
        // With 0 months the deposit typed in the cell stands and is totalled as it is.
        if (months != 0) {
            deposit = rent * months;
            line[kSikiKin] = vb::CStr(deposit);
        }
        // Tested after the deposit step, so a parking row still gets its own deposit cell.
        if (!parking) {
            t.rent += rent * m;
            t.deposit += deposit * m;
        }
    }
    return t;
}

Line TotalsLine(const Totals& totals)
{
    // Starts from a plain Line, not EmptyLine(), so the totals row shows no multiplier.
    Line line;
    line[kTinKin] = chinryoNumberText(totals.rent);
    line[kSikiKin] = chinryoNumberText(totals.deposit);
    return line;
}

std::vector<Line> LoadRentRoll(dao::Database& db, std::int32_t report, std::int32_t node)
{
    std::vector<Line> rows;
    dao::Recordset rs = ClsTChinryo::SelectLines(db, report, node);
    for (; !rs.eof(); rs.moveNext()) {
        ClsTChinryo rec;
        rec.RsToObj(rs);
        Line line;
        for (const ChinryoBinding& b : kChinryoBindings)
            line[b.gridCol] = b.number ? chinryoNumberText(CnvNumVal(rec.COLDATA(b.recordCol)))
                                       : CnvStrVal(rec.COLDATA(b.recordCol));
        placeChinryoRow(rows, CnvLngVal(rec.COLDATA(ClsTChinryo::col("F_ROW"))), line);
    }
    // The grid needs a data row above the totals row even when nothing is stored.
    if (rows.empty())
        rows.push_back(EmptyLine());
    return rows;
}

void SaveRentRoll(dao::Database& db, std::int32_t report, std::int32_t node, const std::vector<Line>& rows,
                  const Line& totals)
{
    // Clears the record and then sets only the columns in the binding table; F_TIN_KIN_2, for one,
    // gets no value from the grid. An empty number cell is stored as 0.
    auto record = [](const Line& line) {
        ClsTChinryo rec;
        rec.Clear();
        for (const ChinryoBinding& b : kChinryoBindings) {
            if (b.number)
                rec.COLDATA(b.recordCol, vb::Variant(chinryoCellNumber(line[b.gridCol])));
            else
                rec.COLDATA(b.recordCol, vb::Variant(line[b.gridCol]));
        }
        return rec;
    };
    std::vector<ClsTChinryo> records;
    records.reserve(rows.size());
    for (const Line& line : rows)
        records.push_back(record(line));
    // Opened after the records are built and held over both writes, so the rows and the report's
    // update time change together or not at all.
    dao::Transaction tx(db);
    ClsTChinryo::SaveRentRoll(db, report, node, std::move(records), record(totals));
    TouchPropUpdate(db, report);
    tx.commit();
}

// A negative kind means the node is not in the report and gives 0, which callers must treat as no
// group.
std::int32_t GroupOf(dao::Database& db, std::int32_t report, std::int32_t node)
{
    const std::int32_t kind = GetBukkenType(db, report, node);
    if (kind < 0)
        return 0;
    return kind == kGroupKind ? node : GetGroupNo(db, report, node);
}

bool HasIncomeNode(dao::Database& db, std::int32_t report, std::int32_t node)
{
    const std::int32_t group = GroupOf(db, report, node);
    // Group 0 would count every group's income nodes.
    return group != 0 && CountBukken(db, group, kIncomeKind, QString(), report) > 0;
}

std::vector<Line> ImportRentRoll(dao::Database& db, std::int32_t report, std::int32_t incomeNode)
{
    ClsTShuekiUti uti;
    uti.Clear();
    uti.ReadLinkRow(db, {vb::Variant(report), vb::Variant(incomeNode)});
    // The income node's own setting picks the rent column; a value other than 1 falls back to
    // F_TIN_KIN_1.
    const bool actual = CnvLngVal(uti.COLDATA(ClsTShuekiUti::col("F_RINRYO_KBN"))) == 1;
    const int rentCol = actual ? ClsTChinryo::col("F_TIN_KIN_2") : ClsTChinryo::col("F_TIN_KIN_1");

    std::vector<Line> rows;
    dao::Recordset rs = ClsTChinryo::SelectLines(db, report, incomeNode);
    for (; !rs.eof(); rs.moveNext()) {
        ClsTChinryo rec;
        rec.RsToObj(rs);
        Line line;
        line[kMeisho] = CnvStrVal(rec.COLDATA(ClsTChinryo::col("F_MEISHO")));
        line[kKubun] = CnvStrVal(rec.COLDATA(ClsTChinryo::col("F_KUBUN")));
        line[kBai] = chinryoNumberText(CnvNumVal(rec.COLDATA(ClsTChinryo::col("F_BAI"))));
        // The stored rent less F_TIN_KIN_3: 100000 less 20000 gives 80000. Equal amounts give 0
        // and so an empty cell.
        line[kTinKin] = chinryoNumberText(CnvNumVal(rec.COLDATA(rentCol))
                                          - CnvNumVal(rec.COLDATA(ClsTChinryo::col("F_TIN_KIN_3"))));
        placeChinryoRow(rows, CnvLngVal(rec.COLDATA(ClsTChinryo::col("F_ROW"))), line);
    }
    if (rows.empty())
        rows.push_back(EmptyLine());
    return rows;
}

}  // namespace frmH41Model
