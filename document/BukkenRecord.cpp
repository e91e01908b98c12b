/*
 * Turns a property's kind into its record class and table, and reads or prepares the node's row
 * through that record. Readers go through ReadBukkenRec, which picks the class and fills it by key
 * or by an added condition; GetBukkenField first asks the tree for the kind. Savers go through
 * BukkenRowToWrite, which falls back to a starting row when none is stored. Nothing here writes to
 * the database.
 */
#include "document/BukkenRecord.h"

#include "db/MduDBCom.h"
#include "db/TableRecord.h"
#include "document/SqlName.h"
#include "document/TreeQueries.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbError.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHijun.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTHyojun.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTMan.h"
#include "records/ClsTRyuboku.h"
#include "records/ClsTShueki.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"

namespace {

template <class Rec>
std::unique_ptr<TableRecord> newClearedBukkenRec()
{
    auto rec = std::make_unique<Rec>();
    rec->Clear();
    return rec;
}

}  // namespace

// The cases must match those of BukkenTableDef: a kind changed in one switch only would be read
// from one table and treated as another's when copied.
std::unique_ptr<TableRecord> NewBukkenRec(std::int32_t kind)
{
    switch (kind) {
    case 0:
        return newClearedBukkenRec<ClsTHyodai>();
    case 1:
        return newClearedBukkenRec<ClsTGroup>();
    case 2:
    case 10:
    case 12:
    case 15:
        return newClearedBukkenRec<ClsTToti>();
    case 3:
    case 4:
        return newClearedBukkenRec<ClsTTate>();
    case 5:
        return newClearedBukkenRec<ClsTMan>();
    case 6:
        return newClearedBukkenRec<ClsTShueki>();
    case 9:
        return newClearedBukkenRec<ClsTHyojun>();
    case 11:
        return newClearedBukkenRec<ClsTHijun>();
    case 13:
        return newClearedBukkenRec<ClsTRyuboku>();
    case 14:
        return newClearedBukkenRec<ClsTKyoyo>();
    default:
        return nullptr;
    }
}

void StartBukkenRow(std::int32_t kind, TableRecord& rec)
{
    // Clear comes first, as it would wipe the rates set below. The kind only decides on the rates,
    // so `rec` must already be of its class: kinds 3, 4 and 14 need a record that has all four
    // columns.
    rec.Clear();
    switch (kind) {
    case 3:
    case 4:
    case 14:
        for (const char* rate : {"F_SIJO_RITU", "F_QUELBO_RITU", "F_SENYU_RITU", "F_KOJO_RITU"})
            rec.COLDATA(QString::fromLatin1(rate), vb::Variant(1.0));
        break;
    default:
        break;
    }
}

std::unique_ptr<TableRecord> NewBukkenRow(std::int32_t kind)
{
    std::unique_ptr<TableRecord> rec = NewBukkenRec(kind);
    if (rec)
        StartBukkenRow(kind, *rec);
    return rec;
}

std::unique_ptr<TableRecord> BukkenRowToWrite(dao::Database& db, std::int32_t kind, std::int32_t report,
                                              std::int32_t node, bool* added)
{
    // Set before the first return, so the flag is also false whenever nullptr comes back.
    if (added)
        *added = false;
    std::unique_ptr<TableRecord> rec = NewBukkenRec(kind);
    if (!rec)
        return nullptr;
    // A stored row is returned without asking the tree; the tree is consulted only when a row
    // would have to be added.
    if (rec->ReadLinkRow(db, {vb::Variant(report), vb::Variant(node)}))
        return rec;
    // A row of a property another machine took out of the tree would belong
    // to nothing.
    if (GetBukkenType(db, report, node) < 0)
        return nullptr;
    // Only defaults and rates are filled in here. The report and node are not set by this function
    // after the clearing.
    StartBukkenRow(kind, *rec);
    if (added)
        *added = true;
    return rec;
}

// The address is that of the record class's own definition, so callers may compare it with other
// tableDef() addresses, as CopyBukkenData does.
const schema::TableDef* BukkenTableDef(std::int32_t kind)
{
    switch (kind) {
    case 0:
        return &ClsTHyodai::tableDef();
    case 1:
        return &ClsTGroup::tableDef();
    case 2:
    case 10:
    case 12:
    case 15:
        return &ClsTToti::tableDef();
    case 3:
    case 4:
        return &ClsTTate::tableDef();
    case 5:
        return &ClsTMan::tableDef();
    case 6:
        return &ClsTShueki::tableDef();
    case 9:
        return &ClsTHyojun::tableDef();
    case 11:
        return &ClsTHijun::tableDef();
    case 13:
        return &ClsTRyuboku::tableDef();
    case 14:
        return &ClsTKyoyo::tableDef();
    default:
        return nullptr;
    }
}

bool ReadBukkenRec(dao::Database& db, std::int32_t kind, std::int32_t report, std::int32_t node,
                   std::unique_ptr<TableRecord>& rec, const QString& extra, const dao::Params& extraParams)
{
    if (!db.isOpen())
        return false;
    // A kind without a table keeps the caller's record as it is, uncleared by this function; its
    // TableName then decides what is read.
    if (std::unique_ptr<TableRecord> fresh = NewBukkenRec(kind))
        rec = std::move(fresh);
    else if (!rec)
        return false;
    const std::vector<vb::Variant> keys{vb::Variant(report), vb::Variant(node)};
    if (extra.isEmpty())
        return rec->ReadLinkRow(db, keys);

    // The table name goes into the text because a placeholder can only stand for a value.
    const QString table = quotedPlainName(rec->TableName());
    // Placeholders bind by position: report and node first, then those of `extra`, which stands
    // last in the WHERE clause.
    dao::Params params = keys;
    params.insert(params.end(), extraParams.begin(), extraParams.end());
    // The parentheses keep an OR inside `extra` within this property: without them "F_ROW = 0 OR
    // F_ROW = 1" would also match F_ROW 1 of every other property, since AND binds tighter.
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ? AND (%4)")
                                            .arg(table, QLatin1String(schema::kLinkColumn),
                                                 QLatin1String(schema::kNodeColumn), extra),
                                        params);
    const bool found = !rs.eof();
    if (found)
        rec->RsToObj(rs);
    CloseRs(rs);
    return found;
}

vb::Variant GetBukkenField(dao::Database& db, std::int32_t report, std::int32_t node, const QString& column)
{
    if (column.isEmpty())
        return vb::Variant(QString());
    std::unique_ptr<TableRecord> rec;
    // For a node outside the tree the kind is negative, so NewBukkenRec gives nullptr; with `rec`
    // still empty, ReadBukkenRec returns false and the result is the empty text.
    if (!ReadBukkenRec(db, GetBukkenType(db, report, node), report, node, rec))
        return vb::Variant(QString());
    return rec->COLDATA(column);
}

bool ReadHyodai(dao::Database& db, std::int32_t report, ClsTHyodai& heading)
{
    heading.Clear();
    if (!db.isOpen() || report == 0)
        return false;
    // The heading is stored under the root's node code, not under 0, so that code is looked up
    // first. The row is read straight into the caller's object, which ReadBukkenRec would replace
    // with a new one.
    const std::int32_t root = GetGroupNo(db, report, 0);
    return heading.ReadLinkRow(db, {vb::Variant(report), vb::Variant(root)});
}
