/*
 * Links a standard lot to the numbered lots of its group and passes its code and price on to the
 * lands in them. LoadHyojunKakutiRows builds the list with its check marks, and
 * SaveHyojunKakutiRows writes the edited list back in one transaction. The link is kept twice, on
 * the lot row in T_KAKUTI and on the land in T_TOTI, so saving has to keep both in step. lotLands
 * is the shared rule for which lands belong to a lot.
 */
#include "screens/land/HyojunLots.h"

#include "common/Rounding.h"
#include "db/MduDBCom.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "records/ClsTKakuti.h"
#include "records/ClsTSikiti.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"
#include "screens/general/ScreenRow.h"

#include <QStringList>

#include <algorithm>

namespace {

// The lands of a lot (a missing number is the empty one).
std::vector<std::int32_t> lotLands(dao::Database& db, std::int32_t report, std::int32_t group, const QString& lotNo)
{
    // COALESCE makes a NULL lot number equal to the empty one, so lands without a number form one
    // lot of their own. The same expression appears in the T_KAKUTI queries and must stay alike
    // there, or the two tables would no longer match up.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND (F_BUKKEN_TYPE = 2 OR F_BUKKEN_TYPE = 10 OR F_BUKKEN_TYPE = 15 OR F_BUKKEN_TYPE = 12) "
        "AND F_TOTI_TYPE <> 1 AND F_HYOKA_CHK = 1 AND COALESCE(F_KAKUTI_NO, '') = ? ORDER BY F_ROW");
    // The codes are gathered before returning, so callers update the lands after this read has
    // finished.
    std::vector<std::int32_t> codes;
    dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(group), vb::Variant(lotNo)});
    for (; !rs.eof(); rs.moveNext())
        codes.push_back(CnvLngVal(rs.value(0)));
    return codes;
}

// The T_KAKUTI row of the lot; 0 when there is none.
std::int32_t kakutiRow(dao::Database& db, std::int32_t report, std::int32_t group, const QString& lotNo)
{
    static constexpr RecordSql<ClsTKakuti> sql(
        "SELECT F_CODE FROM T_KAKUTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND COALESCE(F_KAKUTI_NO, '') = ?");
    dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(group), vb::Variant(lotNo)});
    // 0 tells the caller that the lot has no row yet and needs an insert.
    return rs.eof() ? 0 : CnvLngVal(rs.value(0));
}

void setLandLink(dao::Database& db, std::int32_t report, std::int32_t land, std::int32_t code, double price)
{
    ScreenRow row([] { return std::make_unique<ClsTToti>(); },
                  {QStringLiteral("F_HYOJUN_CODE"), QStringLiteral("F_HYOJUN_KAKAKU")});
    row.Load(db, report, land);
    row.SetNumber(QStringLiteral("F_HYOJUN_CODE"), code);
    row.SetNumber(QStringLiteral("F_HYOJUN_KAKAKU"), price);
    row.Save(db, report, land);
}

// The land takes the standard lot's code and price, and so do the
// site-use-right rows referring to it.
void applyToLand(dao::Database& db, std::int32_t report, std::int32_t node, std::int32_t land, double price)
{
    // The site-use-right rows receive the price alone; the code is written just to the land.
    static constexpr RecordSql<ClsTSikiti> sikiti(
        "UPDATE T_SIKITI SET F_HYOJUN_KAKAKU = ? WHERE F_SANSHO_BUKKEN_CODE = ?");
    setLandLink(db, report, land, node, price);
    db.execute(sikiti, {vb::Variant(price), vb::Variant(land)});
}

}  // namespace

std::vector<HyojunLot> LoadHyojunKakutiRows(dao::Database& db, std::int32_t report, std::int32_t node)
{
    std::vector<HyojunLot> lots;
    // Without a report there is nothing to list, and the result is an empty vector.
    if (report == 0)
        return lots;
    const std::int32_t group = GetGroupNo(db, report, node);
    // Grouping by the number yields one entry per lot, however many lands share it.
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT COALESCE(F_KAKUTI_NO, '') AS N FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? "
        "AND (F_BUKKEN_TYPE = 2 OR F_BUKKEN_TYPE = 10 OR F_BUKKEN_TYPE = 15 OR F_BUKKEN_TYPE = 13 "
        "OR F_BUKKEN_TYPE = 12) AND F_TOTI_TYPE <> 1 AND F_HYOKA_CHK = 1 GROUP BY N ORDER BY N");
    QStringList numbers;
    {
        dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(group)});
        for (; !rs.eof(); rs.moveNext())
            numbers << CnvStrVal(rs.value(0));
    }
    static constexpr RecordSql<ClsTKakuti> held(
        "SELECT F_HYOJUN_CODE FROM T_KAKUTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? "
        "AND COALESCE(F_KAKUTI_NO, '') = ?");
    for (const QString& no : numbers) {
        HyojunLot lot;
        lot.no = no;
        QStringList titles;
        for (std::int32_t land : lotLands(db, report, group, no))
            titles << GetBukkenNo(db, land);
        lot.bukken = titles.join(QLatin1Char(','));
        dao::Recordset rs = db.openSnapshot(held, {vb::Variant(report), vb::Variant(group), vb::Variant(no)});
        // A lot without a row, or one linked to a different standard lot, shows as unchecked.
        lot.checked = !rs.eof() && CnvLngVal(rs.value(0)) == node;
        lots.push_back(lot);
    }
    return lots;
}

void ApplyHyojunToToti(dao::Database& db, std::int32_t report, std::int32_t node, std::int32_t group,
                       const QString& lotNo, double price)
{
    // Opens no transaction itself; SaveHyojunKakutiRows calls it inside its own.
    for (std::int32_t land : lotLands(db, report, group, lotNo))
        applyToLand(db, report, node, land, price);
}

void SaveHyojunKakutiRows(dao::Database& db, std::int32_t report, std::int32_t node,
                          const std::vector<HyojunLot>& lots, double price)
{
    // Node 0 must not get through: 0 is also the stored value for "no standard lot", so the
    // queries below would match the unlinked lots and lands.
    if (report == 0 || node == 0)
        return;
    // The steps below depend on one another, and the commit stands at the very end, after both
    // tables have been brought into line.
    dao::Transaction tx(db);
    const std::int32_t group = GetGroupNo(db, report, node);
    // A lot number that is absent from the list counts as unchecked, so a lot that named this node
    // and has since left the list is dropped as well.
    const auto checked = [&lots](const QString& no) {
        return std::any_of(lots.begin(), lots.end(), [&no](const HyojunLot& l) { return l.checked && l.no == no; });
    };
    // Only the lots that named this standard lot and are no longer checked
    // give it up with their lands: a land that took it on its own screen,
    // which this list never shows, keeps it rather than dropping to 0.
    static constexpr RecordSql<ClsTKakuti> namedLots(
        "SELECT COALESCE(F_KAKUTI_NO, '') FROM T_KAKUTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? "
        "AND F_HYOJUN_CODE = ?");
    static constexpr RecordSql<ClsTToti> clearLand(
        "UPDATE T_TOTI SET F_HYOJUN_CODE = 0, F_HYOJUN_KAKAKU = 0 "
        "WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_HYOJUN_CODE = ?");
    // Has to be read before clearLots runs, because that statement erases the very code this query
    // searches for.
    QStringList dropped;
    {
        dao::Recordset rs = db.openSnapshot(namedLots, {vb::Variant(report), vb::Variant(group), vb::Variant(node)});
        for (; !rs.eof(); rs.moveNext())
            if (const QString no = CnvStrVal(rs.value(0)); !checked(no))
                dropped << no;
    }
    // The condition on F_HYOJUN_CODE spares lands in a dropped lot that meanwhile point to another
    // standard lot.
    for (const QString& no : dropped)
        for (std::int32_t land : lotLands(db, report, group, no))
            db.execute(clearLand, {vb::Variant(report), vb::Variant(land), vb::Variant(node)});
    static constexpr RecordSql<ClsTKakuti> clearLots(
        "UPDATE T_KAKUTI SET F_HYOJUN_CODE = 0 WHERE F_LINK_CODE = ? AND F_HYOJUN_CODE = ?");
    // Clears the node from the report's lots in one go; the loop below then sets it again for the
    // checked ones. Unchecked lots thus need no update of their own.
    db.execute(clearLots, {vb::Variant(report), vb::Variant(node)});

    static constexpr RecordSql<ClsTKakuti> setLot("UPDATE T_KAKUTI SET F_HYOJUN_CODE = ? WHERE F_CODE = ?");
    static constexpr RecordSql<ClsTKakuti> addLot(
        "INSERT INTO T_KAKUTI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_KAKUTI_NO, F_HYOJUN_CODE) "
        "VALUES (?, ?, ?, ?, ?)");
    for (const HyojunLot& lot : lots) {
        if (!lot.checked)
            continue;
        // Reusing an existing row avoids a second T_KAKUTI row for the same lot. If that row named
        // another standard lot, this node replaces it.
        if (const std::int32_t row = kakutiRow(db, report, group, lot.no); row != 0)
            db.execute(setLot, {vb::Variant(node), vb::Variant(row)});
        else
            db.execute(addLot, {vb::Variant(GetNewCode(db, QStringLiteral("T_KAKUTI"))), vb::Variant(report),
                                vb::Variant(group), vb::Variant(lot.no), vb::Variant(node)});
        ApplyHyojunToToti(db, report, node, group, lot.no, price);
    }
    // The lands that keep it outside the checked lots follow its price too.
    static constexpr RecordSql<ClsTToti> keptLands(
        "SELECT F_BUKKEN_CODE FROM T_TOTI WHERE F_LINK_CODE = ? AND F_HYOJUN_CODE = ?");
    // Runs after the loop, so it also finds the lands just linked and writes the same price to
    // them again. Say lot A is checked, lot B was just unchecked, and land C took the node on its
    // own screen: A's lands and C get the price, while B's lands were already set to 0.
    std::vector<std::int32_t> kept;
    {
        dao::Recordset rs = db.openSnapshot(keptLands, {vb::Variant(report), vb::Variant(node)});
        for (; !rs.eof(); rs.moveNext())
            kept.push_back(CnvLngVal(rs.value(0)));
    }
    for (std::int32_t land : kept)
        applyToLand(db, report, node, land, price);
    tx.commit();
}

QString HyojunLotLands(dao::Database& db, std::int32_t report, std::int32_t group, const std::vector<HyojunLot>& lots)
{
    // Returns land codes, not the titles shown in the list. With no lot checked the result is an
    // empty string.
    QStringList codes;
    for (const HyojunLot& lot : lots)
        if (lot.checked)
            for (std::int32_t land : lotLands(db, report, group, lot.no))
                codes << QString::number(land);
    return codes.join(QLatin1Char(','));
}
