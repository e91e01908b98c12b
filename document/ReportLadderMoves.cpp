/*
 * Fills columns and adds rows in a report database from values its tables already hold: title
 * numbers, area texts, price checks, dates and elapsed-year options. The public functions don't
 * call one another and share just the small helpers at the top. Lists that drive row-by-row
 * updates are read into memory before the first write, and new rows start from a cleared record
 * with a code from GetNextCode. No transaction is begun here, so after an error the earlier writes
 * stay unless the caller holds one.
 */
#include "document/ReportLadder.h"

#include "common/Folders.h"
#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "document/RecordSql.h"
#include "document/SqlName.h"
#include "document/WarekiDates.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/vb/Variant.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyojun.h"
#include "records/ClsTMan.h"
#include "records/ClsTOption.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"

#include <cstdint>

namespace {

std::int32_t reportLadderNumber(const vb::Variant& v)
{
    // The cast drops any fraction, which suits the codes and date parts read through it.
    return static_cast<std::int32_t>(CnvNumVal(v));
}

// n in full-width digits.
QString reportLadderWideNumber(int n)
{
    QString out;
    // Digits map one to one from "0" to U+FF10, so 12 becomes "１２". A minus sign would not map,
    // and callers pass 1 or more.
    for (const QChar c : QString::number(n))
        out += QChar(0xFF10 + (c.unicode() - u'0'));
    return out;
}

// A cleared record's values for the columns that the table has now: an older
// table lacks the columns that later versions add.
void reportLadderWriteCleared(dao::Recordset& rs, const TableRecord& rec)
{
    // Record columns count from 1, not 0.
    for (int i = 1; i <= rec.ItemCount(); ++i) {
        const QString name = rec.ColName(i);
        if (rs.fieldIndex(name) >= 0)
            rs.setValue(name, rec.COLDATA(i));
    }
}

}  // namespace

// Gives each type 1 node's first group row a title number, adding the row where the node has none.
void FillKoteiTitleNo(dao::Database& db)
{
    static constexpr RecordSql<ClsTTree> nodesSql(
        "SELECT F_LINK_CODE, F_CODE FROM T_TREE WHERE F_BUKKEN_TYPE = 1 ORDER BY F_LINK_CODE, F_ROW");
    static constexpr RecordSql<ClsTGroup> groupSql(
        "SELECT F_CODE, F_JIREI_BUN FROM T_GROUP WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? ORDER BY F_CODE");
    static constexpr RecordSql<ClsTGroup> setSql("UPDATE T_GROUP SET F_KOTEI_TITLE_NO = ? WHERE F_CODE = ?");

    struct Node {
        std::int32_t link;
        std::int32_t code;
    };
    std::vector<Node> nodes;
    for (dao::Recordset rs = db.openSnapshot(nodesSql); !rs.eof(); rs.moveNext())
        nodes.push_back({reportLadderNumber(rs.value(0)), reportLadderNumber(rs.value(1))});

    for (const Node& node : nodes) {
        // Ordered by F_CODE and never advanced, so a node with several group rows has just its
        // lowest code updated.
        dao::Recordset row = db.openSnapshot(groupSql, {vb::Variant(node.link), vb::Variant(node.code)});
        if (row.eof()) {
            ClsTGroup group;
            group.Clear();
            dao::Recordset table = db.openTable(QString::fromLatin1(ClsTGroup::tableDef().tableName));
            // The code is taken before addNew starts the new row.
            group.COLDATA(ClsTGroup::col("F_CODE"), vb::Variant(GetNextCode(table)));
            group.COLDATA(ClsTGroup::col("F_LINK_CODE"), vb::Variant(node.link));
            group.COLDATA(ClsTGroup::col("F_BUKKEN_CODE"), vb::Variant(node.code));
            // A new row has no case text yet, so its number is 1.
            group.COLDATA(ClsTGroup::col("F_KOTEI_TITLE_NO"), vb::Variant(reportLadderWideNumber(1)));
            table.addNew();
            reportLadderWriteCleared(table, group);
            table.update();
            continue;
        }
        const vb::Variant& caseText = row.value(1);
        const QString text = caseText.isNull() ? QString() : caseText.toString();
        int n = 1;
        while (text.contains(reportLadderWideNumber(n) + QChar(0x3000)))
            ++n;
        db.execute(setSql, {vb::Variant(reportLadderWideNumber(n)), row.value(0)});
    }
}

// Writes the registered and the actual area of each land as ready text, each with its own
// zero-check flag.
void FillTisekiBun(dao::Database& db)
{
    static constexpr RecordSql<ClsTToti> rowsSql(
        "SELECT F_CODE, F_TISEKI, F_CHK_ZERO, F_TISEKI_GEN, F_CHK_ZERO_GEN FROM T_TOTI ORDER BY F_CODE");
    static constexpr RecordSql<ClsTToti> setSql(
        "UPDATE T_TOTI SET F_TISEKI_BUN = ?, F_TISEKI_GEN_BUN = ? WHERE F_CODE = ?");
    auto areaText = [](const vb::Variant& area, const vb::Variant& zeroCheck) {
        const double value = CnvNumVal(area);
        // No area gives an empty text rather than "0㎡".
        if (value == 0)
            return QString();
        // The flag decides on trailing zeros: 1234.5 is "1,234.5㎡" with the flag at 0 and
        // "1,234.50㎡" otherwise.
        const QString format = CnvNumVal(zeroCheck) == 0 ? QStringLiteral("#,##0.##") : QStringLiteral("#,##0.00");
        return FmtPrint(vb::Variant(value), format) + QStringLiteral("㎡");
    };
    struct Texts {
        vb::Variant code;
        QString area;
        QString actual;
    };
    std::vector<Texts> texts;
    for (dao::Recordset rs = db.openSnapshot(rowsSql); !rs.eof(); rs.moveNext())
        texts.push_back({rs.value(0), areaText(rs.value(1), rs.value(2)), areaText(rs.value(3), rs.value(4))});
    for (const Texts& t : texts)
        db.execute(setSql, {vb::Variant(t.area), vb::Variant(t.actual), t.code});
}

// Sets the check from the price in two passes. A null price meets neither condition, so such a row
// keeps the check it had.
void SetKoteiChk(dao::Database& db, const QString& table)
{
    static constexpr RecordSql<ClsTToti, ClsTTate, ClsTMan> offSql(
        "UPDATE %1 SET F_KOTEI_CHK = 0 WHERE F_KOTEI_KAKAKU = 0");
    static constexpr RecordSql<ClsTToti, ClsTTate, ClsTMan> onSql(
        "UPDATE %1 SET F_KOTEI_CHK = 1 WHERE F_KOTEI_KAKAKU <> 0");
    // A table name cannot be a bound parameter, so it goes into the text. A bad name raises here,
    // before either update runs.
    const QString name = quotedPlainName(table);
    db.execute(offSql.str().arg(name));
    db.execute(onSql.str().arg(name));
}

// Turns the era, year, month and day of each row into one date text, using the master database for
// the era.
void FillHyojunJitenDate(dao::Database& db)
{
    static constexpr RecordSql<ClsTHyojun> rowsSql(
        "SELECT F_CODE, F_JITEN_NENGO, F_JITEN_NEN, F_JITEN_TUKI, F_JITEN_HI FROM T_HYOJUN");
    static constexpr RecordSql<ClsTHyojun> setSql("UPDATE T_HYOJUN SET F_JITEN_YYYYMMDD = ? WHERE F_CODE = ?");
    dao::Database mst;
    OpenProjectDB(mst, MstFolder(), QStringLiteral("M"), true);
    struct Date {
        vb::Variant code;
        QString date;
    };
    std::vector<Date> dates;
    for (dao::Recordset rs = db.openSnapshot(rowsSql); !rs.eof(); rs.moveNext()) {
        // A null era is passed on as an empty string.
        const vb::Variant& era = rs.value(1);
        dates.push_back({rs.value(0), WarekiToDate(mst, era.isNull() ? QString() : era.toString(),
                                                   reportLadderNumber(rs.value(2)), reportLadderNumber(rs.value(3)),
                                                   reportLadderNumber(rs.value(4)))});
    }
    // The master is needed for the conversion alone, so it is closed before the updates begin.
    CloseDB(mst);
    for (const Date& d : dates)
        db.execute(setSql, {vb::Variant(d.date), d.code});
}

// Gives each node that has a "耐用年数" option a "経過年数" option copied from it. A second run finds
// those rows and adds nothing.
void AddKeikaNensuRows(dao::Database& db)
{
    static constexpr RecordSql<ClsTOption> durableSql("SELECT * FROM T_OPTION WHERE F_NAIYO = ? ORDER BY F_CODE");
    static constexpr RecordSql<ClsTOption> existsSql(
        "SELECT F_CODE FROM T_OPTION WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_NAIYO = ?");
    const vb::Variant durable(QStringLiteral("耐用年数"));
    const vb::Variant elapsed(QStringLiteral("経過年数"));

    dao::Recordset source = db.openSnapshot(durableSql, {durable});
    for (; !source.eof(); source.moveNext()) {
        const vb::Variant link = source.value(QString::fromLatin1(ClsTOption::name("F_LINK_CODE")));
        const vb::Variant node = source.value(QString::fromLatin1(ClsTOption::name("F_BUKKEN_CODE")));
        // Asked afresh on each turn, so if a node has two source rows, the second finds the row
        // just added for the first and is skipped.
        if (!db.openSnapshot(existsSql, {link, node, elapsed}).eof())
            continue;
        ClsTOption row;
        row.Clear();
        // Copies by name; a column the table lacks keeps its cleared value.
        for (int i = 1; i <= row.ItemCount(); ++i) {
            if (source.fieldIndex(row.ColName(i)) >= 0)
                row.COLDATA(i, source.value(row.ColName(i)));
        }
        dao::Recordset table = db.openTable(QString::fromLatin1(ClsTOption::tableDef().tableName));
        // These settings must follow the copy, which would otherwise put back the source row's
        // code, name and settings.
        row.COLDATA(ClsTOption::col("F_CODE"), vb::Variant(GetNextCode(table)));
        row.COLDATA(ClsTOption::col("F_ROW"), vb::Variant(32));
        row.COLDATA(ClsTOption::col("F_NAIYO"), elapsed);
        row.COLDATA(ClsTOption::col("F_SETTEI1"), vb::Variant(0));
        row.COLDATA(ClsTOption::col("F_WASEKI"), vb::Variant(-1));
        table.addNew();
        reportLadderWriteCleared(table, row);
        table.update();
    }
}
