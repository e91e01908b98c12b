/*
 * Turns one land's record into short report texts (rates, amounts, shares, sentences about rights)
 * and answers two questions about the lands of a lot. The record texts share one path: totiCompose
 * reads the option set and the record, then a lambda fills the result by reference, so failures
 * are handled in one place. The lot queries instead join T_TREE with T_TOTI, skip lands with
 * F_TOTI_TYPE 1 or without F_HYOKA_CHK 1, and let database errors pass to the caller.
 */
#include "document/TotiTexts.h"

#include "common/ErrorBoxes.h"
#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/OptionRows.h"
#include "document/RecordSql.h"
#include "document/clsOption.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"

#include <functional>
#include <memory>

namespace {

// The land's record (read as a land) and option set, handed to `compose`,
// whose text is kept as far as it got when something fails.
QString totiCompose(dao::Database& db, std::int32_t report, std::int32_t property,
                    const std::function<void(const TableRecord&, const clsOption&, QString&)>& compose)
{
    QString text;
    if (report == 0)
        return text;
    // The text lives outside the try block and the lambdas write straight into it, so whatever was
    // assigned before a VbError is still returned. Only VbError is caught; other exceptions pass
    // through.
    try {
        clsOption option;
        ReadOptionList(option, db, report, property);
        std::unique_ptr<TableRecord> rec;
        ReadBukkenRec(db, 2, report, property, rec);
        // Without a record the lambda is not run, and the text stays empty with no error box.
        if (rec)
            compose(*rec, option, text);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    return text;
}

double totiNumber(const TableRecord& rec, int col)
{
    return CnvNumVal(rec.COLDATA(col));
}

// Null and Empty both become an empty string, so callers need only isEmpty() to see that nothing
// was entered.
QString totiString(const TableRecord& rec, int col)
{
    const vb::Variant v = rec.COLDATA(col);
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

// `item` names the option entry whose number format is used; nullptr, as the two amount texts
// pass, selects the fixed "#,##0". The lambda keeps only the pointer, which is enough because it
// runs before this call returns.
QString totiFormatted(dao::Database& db, std::int32_t report, std::int32_t property, int col, const char* item)
{
    return totiCompose(db, report, property, [col, item](const TableRecord& rec, const clsOption& option, QString& text) {
        text = FmtPrint(vb::Variant(totiNumber(rec, col)),
                        item ? option.FormatString(item) : QStringLiteral("#,##0"));
    });
}

// Compared with F_SIKITI_NAIYO as a whole string in two places, so it must match the stored
// wording exactly.
const QString kTotiOwnership = QStringLiteral("所有権");

}  // namespace

QString MakeQuelboRituText(dao::Database& db, std::int32_t report, std::int32_t property)
{
    return totiFormatted(db, report, property, ClsTToti::col("F_QUELBO_RITU"), "競売市場性修正率");
}

QString MakeSenyuRituText(dao::Database& db, std::int32_t report, std::int32_t property)
{
    return totiFormatted(db, report, property, ClsTToti::col("F_SENYU_RITU"), "占有減価");
}

QString MakeKojoRituText(dao::Database& db, std::int32_t report, std::int32_t property)
{
    return totiFormatted(db, report, property, ClsTToti::col("F_KOJO_RITU"), "その他の控除減価");
}

QString MakeSenyuGakuText(dao::Database& db, std::int32_t report, std::int32_t property)
{
    return totiFormatted(db, report, property, ClsTToti::col("F_SENYU_GAKU"), nullptr);
}

QString MakeKojoGakuText(dao::Database& db, std::int32_t report, std::int32_t property)
{
    return totiFormatted(db, report, property, ClsTToti::col("F_KOJO_GAKU"), nullptr);
}

QString MakeKyoyuMochibunText(dao::Database& db, std::int32_t report, std::int32_t property)
{
    return totiCompose(db, report, property, [](const TableRecord& rec, const clsOption& option, QString& text) {
        const double bunsi = totiNumber(rec, ClsTToti::col("F_KYOYU_BUNSI"));
        const double bunbo = totiNumber(rec, ClsTToti::col("F_KYOYU_BUNBO"));
        // Equal numbers leave no text, whether 1 and 1 or 0 and 0; 1 and 3 go on to be printed as
        // a share.
        if (bunsi == bunbo)
            return;
        const QString format = option.FormatString("共有持分割合");
        text = FmtPrint(vb::Variant(bunsi), format) + QLatin1Char('/') + FmtPrint(vb::Variant(bunbo), format);
    });
}

QString MakeSikitiNaiyoText(dao::Database& db, std::int32_t report, std::int32_t property)
{
    return totiCompose(db, report, property, [](const TableRecord& rec, const clsOption&, QString& text) {
        const QString kind = totiString(rec, ClsTToti::col("F_SIKITI_NAIYO"));
        const double rate = totiNumber(rec, ClsTToti::col("F_SHAKUTI_RITU"));
        // Ownership suppresses the rate even when one is entered. An empty kind does not: 0.6
        // without a kind gives "0.60" and no parentheses.
        if (kind == kTotiOwnership || rate == 0)
            return;
        text = FmtPrint(vb::Variant(rate), QStringLiteral("0.00"));
        if (!kind.isEmpty())
            text += QLatin1Char('(') + kind + QLatin1Char(')');
    });
}

QString MakeTatetukeText(dao::Database& db, std::int32_t report, std::int32_t property)
{
    return totiCompose(db, report, property, [](const TableRecord& rec, const clsOption& option, QString& text) {
        // Tested before the option, so land of type 1 gets neither the sentence nor the rate.
        if (totiNumber(rec, ClsTToti::col("F_RUIKEI")) == 1)
            return;
        const double rate = totiNumber(rec, ClsTToti::col("F_TATE_RITU"));
        // With setting 1 the rate only decides whether the sentence appears, and both 0 and 1 mean
        // no adjustment. In the other branch a rate of 1 is printed and only 0 gives nothing.
        if (option.Settei2("建付減価") == 1) {
            if (rate != 0 && rate != 1)
                text = QStringLiteral("建物と敷地との適応の状態等を考慮した。");
        } else if (rate != 0) {
            text = FmtPrint(vb::Variant(rate), option.FormatString("建付減価"));
        }
    });
}

QString MakeSikitiRituText(dao::Database& db, std::int32_t report, std::int32_t property, std::int16_t mode)
{
    return totiCompose(db, report, property, [mode](const TableRecord& rec, const clsOption& option, QString& text) {
        // The option goes before everything else: the record's share, the right kind and `mode`
        // are not looked at once it is 1.
        if (option.Settei2("敷地利用権割合") == 1) {
            text = QStringLiteral("登記記載による。");
            return;
        }
        const double bunsi = totiNumber(rec, ClsTToti::col("F_SIKITI_RITU"));
        const double bunbo = totiNumber(rec, ClsTToti::col("F_SIKITI_RITU2"));
        if (bunsi != 0 || bunbo != 0) {
            const QString format = option.FormatString("敷地利用権割合");
            text = FmtPrint(vb::Variant(bunsi), format) + QLatin1Char('/') + FmtPrint(vb::Variant(bunbo), format);
        }
        const QString kind = totiString(rec, ClsTToti::col("F_SIKITI_NAIYO"));
        // Any mode but 1 gives the bare share. In mode 1 the share is wrapped: if the option's
        // format prints whole numbers, 1 and 3 with 賃借権 give "権利の態様は賃借権で、その割合を1/3と査定した。", while
        // ownership puts its phrase in front of the share.
        if (mode != 1 || kind.isEmpty())
            return;
        if (kind == kTotiOwnership)
            text = QStringLiteral("登記簿上の敷地権割合による　") + text;
        else
            text = QStringLiteral("権利の態様は") + kind + QStringLiteral("で、その割合を") + text +
                   QStringLiteral("と査定した。");
    });
}

std::int32_t CountTatetukeZoka(dao::Database& db, const clsOption& option, std::int32_t report,
                               std::int32_t group, const QString& lotNo, std::int32_t kind)
{
    // Checked first so that no query runs when the option is off. This asks Settei, whereas
    // MakeTatetukeText asks Settei2.
    if (option.Settei("建付減価") != 1)
        return 0;
    // COALESCE is needed because a comparison with a Null lot number is never true, which would
    // drop such lands. The parameters follow the question marks, so the kind comes before the lot
    // number.
    static constexpr RecordSql<ClsTTree, ClsTToti> sql(
        "SELECT COUNT(*) FROM T_TREE INNER JOIN T_TOTI "
        "ON T_TOTI.F_LINK_CODE = T_TREE.F_LINK_CODE AND T_TOTI.F_BUKKEN_CODE = T_TREE.F_CODE "
        "WHERE T_TREE.F_LINK_CODE = ? AND T_TREE.F_GROUP_NO = ? AND T_TREE.F_BUKKEN_TYPE = ? "
        "AND T_TREE.F_TOTI_TYPE <> 1 AND T_TREE.F_HYOKA_CHK = 1 AND COALESCE(T_TREE.F_KAKUTI_NO, '') = ? COLLATE JETTEXT "
        "AND T_TOTI.F_TATE_RITU > 1");
    dao::Recordset rs =
        db.openSnapshot(sql, {vb::Variant(report), vb::Variant(group), vb::Variant(kind), vb::Variant(lotNo)});
    // The count is reduced to a flag: three lands above 1 give 1, just as one does.
    // GetTatetukeLabel compares with exactly 1 and depends on this.
    return !rs.eof() && CnvNumVal(rs.value(0)) > 0 ? 1 : 0;
}

QString GetTatetukeLabel(dao::Database& db, const clsOption& option, std::int32_t report, std::int32_t group,
                         const QString& lotNo, std::int32_t kind)
{
    return CountTatetukeZoka(db, option, report, group, lotNo, kind) == 1 ? QStringLiteral("建付増価")
                                                                           : QStringLiteral("建付減価");
}

std::int32_t GetRuikei(dao::Database& db, std::int32_t report, std::int32_t group, const QString& lotNo)
{
    if (!db.isOpen())
        return 0;
    // One pass gives both the number of lands and how many of them have F_RUIKEI 1, so the two
    // figures describe the same rows. The four kinds are those ListKakutiBukken takes for kind -1.
    static constexpr RecordSql<ClsTTree, ClsTToti> sql(
        "SELECT COUNT(*), SUM(CASE WHEN T_TOTI.F_RUIKEI = 1 THEN 1 ELSE 0 END) FROM T_TREE INNER JOIN T_TOTI "
        "ON T_TOTI.F_LINK_CODE = T_TREE.F_LINK_CODE AND T_TOTI.F_BUKKEN_CODE = T_TREE.F_CODE "
        "WHERE T_TREE.F_LINK_CODE = ? AND T_TREE.F_GROUP_NO = ? AND T_TREE.F_BUKKEN_TYPE IN (2, 10, 12, 15) "
        "AND T_TREE.F_TOTI_TYPE <> 1 AND T_TREE.F_HYOKA_CHK = 1 AND COALESCE(T_TREE.F_KAKUTI_NO, '') = ? COLLATE JETTEXT");
    dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(group), vb::Variant(lotNo)});
    const double all = rs.eof() ? 0 : CnvNumVal(rs.value(0));
    const double typeOne = rs.eof() ? 0 : CnvNumVal(rs.value(1));
    // For three lands, 3 of type 1 give 1, 1 or 2 give 2, and 0 gives 0. A lot without lands is
    // caught by the count, since SUM over no rows is Null.
    if (all == 0 || typeOne == all)
        return 1;
    return typeOne > 0 ? 2 : 0;
}

QString MakeRiyokenText(const QString& rightKind, const QString& rateText)
{
    // `rateText` comes without a percent sign because the full-width one is added here: "60"
    // becomes "60％".
    return QStringLiteral("土地利用権を$SHURUI$と判定し、その割合を$RITU$と査定した。")
        .replace(QStringLiteral("$SHURUI$"), rightKind)
        .replace(QStringLiteral("$RITU$"), rateText + QStringLiteral("％"));
}
