/*
 * Fills the two lot tables of a value screen from T_TREE and T_KAKUTI and stores their texts back.
 * Load first finds the lot numbers of the group's evaluated lands, then reads one T_KAKUTI record
 * per lot and adds a row to both tables. Since both rows are added in the same pass, row i of one
 * table belongs to the same lot as row i of the other. Save relies on that pairing: it takes the
 * lot number from the correction table and the land-use text from the same row of the other.
 */
#include "screens/value/KakutiRows.h"

#include "common/Rounding.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "records/ClsTKakuti.h"
#include "records/ClsTTree.h"
#include "screens/value/ValueGrid.h"
#include "screens/value/ValueLayout.h"

#include <QStringList>

using namespace value;

namespace {

// Lot-row heights (points) when a row's text needs none.
constexpr double kHoseiRowPoints = 11;
constexpr double kKakutiBunRowPoints = 21.82;

}  // namespace

void KakutiRows::Load(dao::Database& db, std::int32_t report, std::int32_t group, ValueGrid& hosei, ValueGrid& bun,
                      const LotRow& perLot)
{
    // The tables are emptied before the keys are checked, so a call with report or group 0 still
    // removes the rows of the group shown before.
    hosei.clearRows();
    bun.clearRows();
    if (report == 0 || group == 0)
        return;
    // Lots group and sort as the stored texts compare; no number is the empty lot.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT COALESCE(F_KAKUTI_NO, '') COLLATE JETTEXT AS N FROM T_TREE WHERE F_LINK_CODE = ? "
        "AND F_GROUP_NO = ? AND (F_BUKKEN_TYPE = 2 OR F_BUKKEN_TYPE = 10 OR F_BUKKEN_TYPE = 15 "
        "OR F_BUKKEN_TYPE = 12) AND F_TOTI_TYPE <> 1 AND F_HYOKA_CHK = 1 GROUP BY N ORDER BY N");
    QStringList lots;
    {
        // The inner block ends the snapshot's life once the lot numbers are copied, before the
        // loop below starts its own queries on the same database.
        dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(group)});
        for (; !rs.eof(); rs.moveNext())
            lots << CnvStrVal(rs.value(0));
    }
    for (const QString& no : lots) {
        const QString list = ListKakutiBukken(db, report, group, no, -1);
        ClsTKakuti k;
        // A fresh, cleared record for each lot keeps the texts of the lot before from showing on a
        // lot that has no stored row.
        k.Clear();
        k.ReadLinkRow(db, {vb::Variant(report), vb::Variant(group), vb::Variant(no)});
        int r = bun.addRow(0, 0, QString(), list);
        bun.setText(kLotNo, r, no);
        bun.setText(kLotBun, r, CnvStrVal(k.COLDATA(QStringLiteral("F_TOTI_RIYU_BUN"))));
        bun.row(r).height = kKakutiBunRowPoints;
        // From here r is the row in the correction table; the row number of the text table is no
        // longer needed.
        r = hosei.addRow(0, 0, QString(), list);
        hosei.setText(kLotNo, r, no);
        hosei.setValue(kHoseiHyojun, r, CnvNumVal(k.COLDATA(QStringLiteral("F_HYOJUN_CODE"))));
        hosei.setText(kHoseiBun, r, CnvStrVal(k.COLDATA(QStringLiteral("F_HOSEI_BUN"))));
        hosei.row(r).height = kHoseiRowPoints;
        if (perLot)
            perLot(no, list);
    }
}

void KakutiRows::Save(dao::Database& db, std::int32_t report, std::int32_t group, const ValueGrid& hosei,
                      const ValueGrid& bun)
{
    // Grid rows count from 1, and the correction table decides how many lots are stored.
    for (int i = 1; i <= hosei.rowCount(); ++i) {
        const QString lotNo = hosei.text(kLotNo, i);
        ClsTKakuti k;
        k.Clear();
        const std::vector<vb::Variant> keys{vb::Variant(report), vb::Variant(group), vb::Variant(lotNo)};
        // The stored row is read before the three columns are set, so the columns not touched
        // here, F_HYOJUN_CODE among them, go back with the values they had.
        k.ReadLinkRow(db, keys);
        k.COLDATA("F_ROW", vb::Variant(std::int32_t(i)));
        // If the text table is shorter, an empty text is stored: with three correction rows and
        // two text rows, the third lot's F_TOTI_RIYU_BUN becomes empty.
        k.COLDATA("F_TOTI_RIYU_BUN", vb::Variant(i <= bun.rowCount() ? bun.text(kLotBun, i) : QString()));
        k.COLDATA("F_HOSEI_BUN", vb::Variant(hosei.text(kHoseiBun, i)));
        k.WriteLinkRow(db, keys);
    }
}
