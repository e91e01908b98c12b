/*
 * Reads and writes the fixed-asset values that sit in the records of a group's properties, and
 * supplies the group row behind the texts. KoteiList finds the properties through the tree and
 * turns each record into one row; SaveKoteiList takes such rows back and writes the three values
 * to the record named by kind and code. Both sides go through one shared column list.
 */
#include "screens/general/frmH14Model.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "records/ClsTGroup.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"

namespace frmH14Model {

namespace {

// The three columns share their names in T_TOTI, T_TATE and T_MAN.
const QStringList& koteiColumns()
{
    // The order is fixed as amount, unit price, print flag, because loading and saving pick the
    // columns by index 0, 1 and 2.
    static const QStringList columns{QString::fromLatin1(ClsTToti::name("F_KOTEI_KAKAKU")),
                                     QString::fromLatin1(ClsTToti::name("F_KOTEI_TANKA")),
                                     QString::fromLatin1(ClsTToti::name("F_KOTEI_CHK"))};
    return columns;
}

// These are the kinds the query in KoteiList lets through, so a kind added to one must be added to
// the other, or its line would be shown but not saved.
bool listedKind(std::int32_t kind)
{
    return kind == 2 || kind == 3 || kind == 5 || kind == 10 || kind == 12 || kind == 15;
}

}  // namespace

QStringList KoteiHeadings()
{
    return {QStringLiteral("物件ID"),        QStringLiteral("種類"),
            QStringLiteral("物件番号"),      QStringLiteral("物件種類番号"),
            QStringLiteral("固定資産税評価額(円)"), QStringLiteral("単価(円/㎡)"),
            QStringLiteral("印刷有")};
}

void KoteiList(dao::Database& db, std::int32_t report, std::int32_t group, std::vector<KoteiRow>& rows)
{
    if (report == 0)
        return;
    static constexpr RecordSql<ClsTTree> kNodes(
        "SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? AND F_PARENT_NO > 0 "
        "AND ((F_BUKKEN_TYPE = 2 AND F_TOTI_TYPE <> 2) OR F_BUKKEN_TYPE IN (3, 5, 10, 15, 12)) ORDER BY F_ROW");
    dao::Recordset rs = db.openSnapshot(kNodes, {vb::Variant(report), vb::Variant(group)});
    for (; !rs.eof(); rs.moveNext()) {
        KoteiRow row;
        row.code = CnvLngVal(rs.value(0));
        row.type = CnvLngVal(rs.value(1));
        std::unique_ptr<TableRecord> rec;
        ReadBukkenRec(db, row.type, report, row.code, rec);
        row.kind = GetBukkenKindLabel(db, report, row.type);
        row.number = GetBukkenNo(db, row.code);
        // A property without a record is still listed, with the values a new KoteiRow starts with.
        if (rec) {
            row.kakaku = CnvNumVal(rec->COLDATA(koteiColumns()[0]));
            row.tanka = CnvNumVal(rec->COLDATA(koteiColumns()[1]));
            row.print = CnvNumVal(rec->COLDATA(koteiColumns()[2])) != 0;
        }
        rows.push_back(row);
    }
}

void SaveKoteiList(dao::Database& db, std::int32_t report, const std::vector<KoteiRow>& rows)
{
    for (const KoteiRow& row : rows) {
        if (!listedKind(row.type) || row.code == 0)
            continue;
        const std::int32_t kind = row.type;
        // A new row is made for each property because the record type depends on its kind; it is
        // given only the three fixed-asset columns.
        ScreenRow detail([kind] { return NewBukkenRec(kind); }, koteiColumns());
        detail.SetNumber(koteiColumns()[0], row.kakaku);
        detail.SetNumber(koteiColumns()[1], row.tanka);
        detail.SetNumber(koteiColumns()[2], row.print ? 1 : 0);
        detail.Save(db, report, row.code);
    }
}

bool PrintFollowsAmount(double amount)
{
    // A negative amount also counts as one to print.
    return amount != 0;
}

QStringList Columns()
{
    // Each column here is bound to one field in the frmH14 constructor, so a new field there needs
    // its column added to this list.
    static constexpr auto kOwn =
        ClsTGroup::names("F_JIREI_BUN", "F_KOTEI_TITLE_NO", "F_KOTEI_NENGO", "F_KOTEI_NEN", "F_KOTEI_TUKI",
                         "F_KOTEI_HI", "F_SANKO_BUN", "F_FUZOKU_SIRYO");
    QStringList out;
    for (const char* n : kOwn.names)
        out << QString::fromLatin1(n);
    return out;
}

ScreenRow NewRow()
{
    return ScreenRow([] { return std::make_unique<ClsTGroup>(); }, Columns());
}

}  // namespace frmH14Model
