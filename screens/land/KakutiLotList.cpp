/*
 * Lists the lots of a valuation group, each with its property numbers and its area. One query
 * finds the distinct lot numbers, then each number is looked up through the shared tree helpers.
 * Lands without a number take a separate path through two local queries, because the helpers treat
 * an empty number differently. The filter on kind, land type and valuation flag is repeated in the
 * statements here and has to stay the same in them, or a lot could be listed with lands it does
 * not sum.
 */
#include "screens/land/KakutiLotList.h"

#include "common/Rounding.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "document/TreeSums.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"

namespace {

// SumTisekiCalc sums the whole group for an empty number; the list's row for
// the lands without a number shows theirs alone.
double unnumberedArea(dao::Database& db, std::int32_t report, std::int32_t group)
{
    static constexpr RecordSql<ClsTTree, ClsTToti> sql(
        "SELECT SUM(T_TOTI.F_TISEKI_CALC) FROM T_TREE LEFT JOIN T_TOTI "
        "ON T_TREE.F_LINK_CODE = T_TOTI.F_LINK_CODE AND T_TREE.F_CODE = T_TOTI.F_BUKKEN_CODE "
        "WHERE T_TREE.F_LINK_CODE = ? AND T_TREE.F_GROUP_NO = ? "
        "AND (T_TREE.F_KAKUTI_NO IS NULL OR T_TREE.F_KAKUTI_NO = '') "
        "AND (T_TREE.F_BUKKEN_TYPE = 2 OR T_TREE.F_BUKKEN_TYPE = 10 "
        "OR T_TREE.F_BUKKEN_TYPE = 15 OR T_TREE.F_BUKKEN_TYPE = 12) "
        "AND T_TREE.F_TOTI_TYPE <> 1 AND T_TREE.F_HYOKA_CHK = 1");
    dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(group)});
    // A SUM without GROUP BY returns a row even when no land matches; its value is then NULL and
    // goes through CnvNumVal.
    return rs.eof() ? 0.0 : CnvNumVal(rs.value(0));
}

// ListKakutiBukken matches the stored number as given, so '' misses the lands
// stored without one (NULL); the list's row for them takes both.
QString unnumberedBukken(dao::Database& db, std::int32_t report, std::int32_t group)
{
    // In SQL a comparison with NULL is not true, so F_TOTI_TYPE <> 1 also leaves out lands whose
    // type is NULL.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND (F_KAKUTI_NO IS NULL OR F_KAKUTI_NO = '') AND F_HYOKA_CHK = 1 "
        "AND (F_BUKKEN_TYPE = 2 OR F_BUKKEN_TYPE = 10 OR F_BUKKEN_TYPE = 15 OR F_BUKKEN_TYPE = 12) "
        "AND F_TOTI_TYPE <> 1 ORDER BY F_ROW");
    // The codes are collected first and the snapshot closes with the block, so GetBukkenNo does
    // its reading with this recordset gone.
    std::vector<std::int32_t> codes;
    {
        dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(group)});
        for (; !rs.eof(); rs.moveNext())
            codes.push_back(CnvLngVal(rs.value(0)));
    }
    QStringList numbers;
    for (std::int32_t code : codes)
        numbers << GetBukkenNo(db, code);
    return numbers.join(QLatin1Char(','));
}

}  // namespace

std::vector<KakutiLot> LoadKakutiLots(dao::Database& db, std::int32_t report, std::int32_t group)
{
    std::vector<KakutiLot> lots;
    if (report == 0)
        return lots;
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_KAKUTI_NO FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND (F_BUKKEN_TYPE = 2 OR F_BUKKEN_TYPE = 10 OR F_BUKKEN_TYPE = 15 OR F_BUKKEN_TYPE = 12) "
        "AND F_TOTI_TYPE <> 1 AND F_HYOKA_CHK = 1 GROUP BY F_KAKUTI_NO ORDER BY F_KAKUTI_NO");
    QStringList numbers;
    {
        dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(group)});
        for (; !rs.eof(); rs.moveNext()) {
            // GROUP BY returns NULL and '' as separate rows. QString compares null and empty
            // strings as equal, so the contains test below finds either of them and the second row
            // adds no further lot.
            const QString no = CnvStrVal(rs.value(0));
            // A missing number and an empty one are the same lot.
            if (!(no.isEmpty() && numbers.contains(QString())))
                numbers << no;
        }
    }
    // An empty number must not reach SumTisekiCalc, which would answer with the area of the whole
    // group.
    for (const QString& no : numbers) {
        KakutiLot lot;
        lot.no = no;
        if (no.isEmpty()) {
            lot.bukken = unnumberedBukken(db, report, group);
            lot.area = unnumberedArea(db, report, group);
        } else {
            lot.bukken = ListKakutiBukken(db, report, group, no, -1);
            lot.area = SumTisekiCalc(db, report, group, no);
        }
        lots.push_back(lot);
    }
    return lots;
}
