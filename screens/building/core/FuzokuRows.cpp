/*
 * Lists the evaluated child nodes of a building and uses that list twice. One walk copies each
 * child's stored figures into the rows of the annex grid. The other replays, from the parent
 * building through the annexes ahead of a given one, how many row signs each node's sentence uses
 * up, which gives the sign that annex starts with. Both depend on the same F_ROW order, so a
 * changed sort would also renumber the sentences.
 */
#include "screens/building/core/FuzokuRows.h"

#include "common/ErrorBoxes.h"
#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "document/BukkenRecord.h"
#include "document/OptionRows.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "document/clsOption.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbError.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTTate.h"
#include "records/ClsTTree.h"
#include "screens/building/core/BuildingEngine.h"

#include <memory>

namespace {

// The evaluated annexes under a node, in tree order.
std::vector<std::int32_t> evaluatedAnnexes(dao::Database& db, std::int32_t report, std::int32_t parent, bool anyKind)
{
    std::vector<std::int32_t> codes;
    dao::Recordset rs = db.openSnapshot(
        anyKind ? RecordSql<ClsTTree>("SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_PARENT_NO = ? "
                                      "AND F_HYOKA_CHK = 1 ORDER BY F_ROW")
                : RecordSql<ClsTTree>("SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_PARENT_NO = ? "
                                      "AND F_BUKKEN_TYPE = 4 AND F_HYOKA_CHK = 1 ORDER BY F_ROW"),
        {vb::Variant(report), vb::Variant(parent)});
    for (; !rs.eof(); rs.moveNext())
        codes.push_back(CnvLngVal(rs.value(0)));
    return codes;
}

}  // namespace

bool LoadFuzokuRows(dao::Database& db, std::int32_t report, std::int32_t building, std::vector<FuzokuRow>& rows,
                    bool anyKind)
{
    rows.clear();
    if (report == 0)
        return true;
    try {
        // The codes are all collected before the first detail record is read; each row is appended
        // only once complete, so a failure midway leaves no half-filled row.
        for (std::int32_t code : evaluatedAnnexes(db, report, building, anyKind)) {
            FuzokuRow row;
            row.code = code;
            row.number = GetBukkenNo(db, code);
            ClsTTate tate;  // a fresh record: a missing row shows zeros
            if (tate.ReadLinkRow(db, {vb::Variant(report), vb::Variant(code)})) {
                auto num = [&](int column) { return CnvNumVal(tate.COLDATA(column)); };
                row.saichitatu = num(ClsTTate::col("F_SAICHITATU_GENKA"));
                row.yukaMen = num(ClsTTate::col("F_YUKA_MEN_CALC"));
                row.bunsi = num(ClsTTate::col("F_KYOYU_BUNSI"));
                row.bunbo = num(ClsTTate::col("F_KYOYU_BUNBO"));
                const std::int32_t method = CnvLngVal(tate.COLDATA(ClsTTate::col("F_SAIYO_GENKA_CHK")));
                // Only 1 and 2 have a ratio column of their own; any other value, 0 and 3
                // included, takes F_GENKA_RITU.
                row.genkaRitu = method == 1 ? num(ClsTTate::col("F_TEI_GENKA_RITU"))
                                : method == 2 ? num(ClsTTate::col("F_SONOTA_GENKA_RITU"))
                                              : num(ClsTTate::col("F_GENKA_RITU"));
                row.sijoRitu = num(ClsTTate::col("F_TATE_SIJO_RITU"));
                row.kakaku = num(ClsTTate::col("F_TATE_KAKAKU"));
            }
            rows.push_back(row);
        }
        return true;
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return false;
    }
}

void SkipKigo(dao::Database& db, std::int32_t report, std::int32_t node, std::int32_t annexFormat, QString& sign)
{
    clsOption option;
    ReadOptionList(option, db, report, node);
    const std::int32_t kind = GetBukkenType(db, report, node);
    std::unique_ptr<TableRecord> rec;
    // The record is read only to learn whether it exists; its values are not used.
    if (!ReadBukkenRec(db, kind, report, node, rec))
        return;
    // Two signs at once for the cost and area lines, which MakeGenkaBun also counts when their
    // text is left out.
    sign = NextKana(sign, 2);
    // Format 9 is where the two rules differ: with the share option at 1 a building still uses a
    // share sign, an annex does not. Kind 5 never uses one.
    const bool shareOff = kind == 4 ? IsAnnexShareOff(annexFormat) : IsBuildingShareOff(annexFormat);
    if (kind != 5 && option.Settei(QStringLiteral("共有持分割合")) == 1 && !shareOff)
        sign = NextKana(sign, 1);
    sign = NextKana(sign, 1);
    const std::int32_t sijo = option.Settei(QStringLiteral("市場性修正率"));
    if (sijo == 1 || sijo == 2)
        sign = NextKana(sign, 1);
    // A node with a record thus moves the sign by at least four (2 + 1 + 1), and by six when share
    // and market rate both count.
    sign = NextKana(sign, 1);
}

QString SetStartKigo(dao::Database& db, std::int32_t report, std::int32_t annex)
{
    QString sign = QStringLiteral("ア");
    ClsTHyodai heading;
    ReadHyodai(db, report, heading);
    if (CnvLngVal(heading.COLDATA(ClsTHyodai::col("F_FUZOKU_KIGO_CHK"))) == 1)
        return sign;
    const std::int32_t format = GetShosikiType(db, GetGroupNo(db, report, annex));
    const std::int32_t parent = GetParentNo(db, report, annex);
    SkipKigo(db, report, parent, format, sign);
    // The loop stops before the annex itself. With a parent and one earlier annex of four signs
    // each, this annex starts eight signs after "ア".
    for (std::int32_t code : evaluatedAnnexes(db, report, parent, false)) {
        if (code == annex)
            break;
        SkipKigo(db, report, code, format, sign);
    }
    return sign;
}
