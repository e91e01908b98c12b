/*
 * Reads and writes one property's owner list and the print settings that go with it, without any
 * widget. Load, LoadNames and Save address the rows through the same key of report, node and kind,
 * so work on one kind leaves the other kind's rows alone. The print choice and the label sit on
 * the tree node instead, so LoadSettings fetches them without a kind, while Save writes them
 * together with the rows. A report or node code of 0 reads as nothing and writes nothing.
 */
#include "screens/general/frmDlgShoyushaModel.h"

#include "common/Rounding.h"
#include "document/ItemRegistry.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "records/ClsTShoyusha.h"
#include "records/ClsTTree.h"

namespace frmDlgShoyushaModel {

namespace {

TableRecord::OwnerKey ownerOf(std::int32_t report, std::int32_t node, std::int16_t kind)
{
    return TableRecord::ownerKey(report, node, "F_KBN", kind);
}

}  // namespace

QStringList PrintChoices()
{
    // The number in front of each text equals its position in the list, so the order must stay as
    // it is.
    return {QStringLiteral("0-所有者＋共有持分を印刷する"), QStringLiteral("1-所有者＋共有持分を印刷しない"),
            QStringLiteral("2-所有者のみ印刷する"), QStringLiteral("3-共有持分のみ印刷する")};
}

QString HeaderOf(const QString& label)
{
    return label.isEmpty() ? QStringLiteral("所有者") : label;
}

std::vector<Owner> Load(dao::Database& db, std::int32_t report, std::int32_t node, std::int16_t kind)
{
    std::vector<Owner> out;
    if (report == 0 || node == 0)
        return out;
    dao::Recordset rs =
        TableRecord::OpenLines(db, ClsTShoyusha::tableDef(), ownerOf(report, node, kind), {QStringLiteral("F_ROW")});
    for (; !rs.eof(); rs.moveNext()) {
        ClsTShoyusha r;
        r.RsToObj(rs);
        // Numbers below 1 are dropped, because row - 1 serves as the index further down.
        const std::int32_t row = CnvLngVal(r.COLDATA(ClsTShoyusha::col("F_ROW")));
        if (row < 1)
            continue;
        // The list only grows, so numbers may be missing: stored rows 1 and 3 give three elements,
        // the second one empty. Of two rows with the same number, the one read later wins.
        if (out.size() < std::size_t(row))
            out.resize(std::size_t(row));
        Owner& o = out[std::size_t(row - 1)];
        o.name = CnvStrVal(r.COLDATA(ClsTShoyusha::col("F_SHOYUSHA")));
        o.bunsi = CnvNumVal(r.COLDATA(ClsTShoyusha::col("F_KYOYU_BUNSI")));
        o.bunbo = CnvNumVal(r.COLDATA(ClsTShoyusha::col("F_KYOYU_BUNBO")));
    }
    return out;
}

// Unlike in Load, a gap in the row numbers leaves no entry, so a missing row can be told from one
// with an empty name.
std::map<std::int32_t, QString> LoadNames(dao::Database& db, std::int32_t report, std::int32_t node,
                                          std::int16_t kind)
{
    std::map<std::int32_t, QString> out;
    if (report == 0 || node == 0)
        return out;
    dao::Recordset rs =
        TableRecord::OpenLines(db, ClsTShoyusha::tableDef(), ownerOf(report, node, kind), {QStringLiteral("F_ROW")});
    for (; !rs.eof(); rs.moveNext()) {
        const std::int32_t row = CnvLngVal(rs.value(QStringLiteral("F_ROW")));
        if (row >= 1)
            out[row] = CnvStrVal(rs.value(QStringLiteral("F_SHOYUSHA")));
    }
    return out;
}

NodeSettings LoadSettings(dao::Database& db, std::int32_t report, std::int32_t node)
{
    NodeSettings s;
    if (report == 0 || node == 0)
        return s;
    dao::Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT F_SHOYUSHA_PRN_CHK, F_SHOYUSHA_LABEL FROM T_TREE WHERE F_LINK_CODE = ? AND F_CODE = ?"),
        {vb::Variant(report), vb::Variant(node)});
    // found stays false here, which sets a missing node apart from one that stores choice 0 and an
    // empty label.
    if (rs.eof())
        return s;
    s.found = true;
    s.printChoice = CnvLngVal(rs.value(0));
    s.label = CnvStrVal(rs.value(1));
    return s;
}

void Save(dao::Database& db, std::int32_t report, std::int32_t node, std::int16_t kind,
          const std::vector<Owner>& owners, std::int32_t printChoice, const QString& label)
{
    if (report == 0 || node == 0)
        return;
    // Only the empty tail is cut: for A, empty, B, empty, last becomes 3, and row 2 is stored
    // empty so that B keeps row 3.
    std::size_t last = owners.size();
    while (last > 0 && !owners[last - 1].HasData())
        --last;
    // Sized once, before the loop: ptrs keeps the addresses of these elements, and growing the
    // vector later would invalidate them.
    std::vector<ClsTShoyusha> lines(last);
    std::vector<const TableRecord*> ptrs;
    for (std::size_t i = 0; i < last; ++i) {
        ClsTShoyusha& r = lines[i];
        r.Clear();
        r.COLDATA(ClsTShoyusha::col("F_ROW"), vb::Variant(std::int32_t(i + 1)));
        r.COLDATA(ClsTShoyusha::col("F_KBN"), vb::Variant(kind));
        r.COLDATA(ClsTShoyusha::col("F_SHOYUSHA"), vb::Variant(owners[i].name));
        r.COLDATA(ClsTShoyusha::col("F_KYOYU_BUNSI"), vb::Variant(owners[i].bunsi));
        r.COLDATA(ClsTShoyusha::col("F_KYOYU_BUNBO"), vb::Variant(owners[i].bunbo));
        ptrs.push_back(&r);
    }
    dao::Transaction tx(db);
    TableRecord::ReplaceLines(db, ClsTShoyusha::tableDef(), ownerOf(report, node, kind), ptrs);
    db.execute(QStringLiteral("UPDATE T_TREE SET F_SHOYUSHA_PRN_CHK = ?, F_SHOYUSHA_LABEL = ? "
                              "WHERE F_LINK_CODE = ? AND F_CODE = ?"),
               {vb::Variant(std::int16_t(printChoice)), vb::Variant(label), vb::Variant(report), vb::Variant(node)});
    TouchPropUpdate(db, report);
    tx.commit();
}

}  // namespace frmDlgShoyushaModel
