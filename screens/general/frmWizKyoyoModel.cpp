/*
 * Lists a report's kind 14 nodes, keeps one price and one text in an INI section, and writes both
 * into the T_KYOYO rows of chosen nodes. Check refuses a start with nothing picked; Apply then
 * works through node codes of the sort Items returns. LoadRemembered and SaveRemembered share the
 * section and keys, so what one writes the other finds. Nothing is held between calls: the state
 * lies in the database and the INI file.
 */
#include "screens/general/frmWizKyoyoModel.h"

#include "common/ClsIniFile.h"
#include "common/Rounding.h"
#include "document/ItemRegistry.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "document/UnitMachinery.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTTree.h"

namespace frmWizKyoyoModel {

namespace {
const QString kSection = QStringLiteral("frmWizKyoyo");
const QString kPriceKey = QStringLiteral("ImNumber1(7)");
const QString kTextKey = QStringLiteral("ImText1(26)");
}  // namespace

std::vector<WizardItem> Items(dao::Database& db, std::int32_t report)
{
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 14 ORDER BY F_SORT_NO, F_ROW");
    // The rows are collected first, and the recordset goes out of scope before the number lookups
    // for the nodes start.
    std::vector<WizardItem> out;
    {
        dao::Recordset rs = db.openSnapshot(QString::fromUtf8(sql.text), {vb::Variant(report)});
        for (; !rs.eof(); rs.moveNext())
            out.push_back({CnvLngVal(rs.value(0)), QString(), QString()});
    }
    // One label lookup serves the whole list, as the query lets through kind 14 alone.
    const QString label = GetBukkenKindLabel(db, report, 14);
    for (WizardItem& item : out) {
        item.number = GetBukkenNo(db, item.node);
        item.kindLabel = label;
    }
    return out;
}

std::optional<WizardRefusal> Check(std::size_t checkedCount)
{
    if (checkedCount == 0)
        return WizardRefusal{QStringLiteral("物件が選択されていません。"), 1};
    return std::nullopt;
}

QString DefaultText()
{
    return QStringLiteral("ア　査定再調達原価：不明");
}

Remembered LoadRemembered(const QString& iniPath)
{
    clsIniFile ini;
    ini.Initialize(iniPath);
    Remembered r;
    r.price = ini.GetIniDouble(kSection, kPriceKey);
    r.text = ini.GetIniString(kSection, kTextKey);
    // A text saved as empty comes back as the default, not as a blank.
    if (r.text.isEmpty())
        r.text = DefaultText();
    return r;
}

void SaveRemembered(const QString& iniPath, const Remembered& values)
{
    clsIniFile ini;
    ini.Initialize(iniPath);
    ini.SetIniString(kSection, kPriceKey, vb::Variant(values.price));
    ini.SetIniString(kSection, kTextKey, vb::Variant(values.text));
}

void Apply(dao::Database& db, std::int32_t report, const std::vector<std::int32_t>& nodes, double price,
           const QString& text)
{
    dao::Transaction tx(db);
    // The appraised values cleared here leave the typed values of their units.
    const UnitMachinery::Units units = UnitMachinery::Read(db, report);
    for (std::int32_t node : nodes) {
        const std::vector<vb::Variant> keys = {vb::Variant(report), vb::Variant(node)};
        ClsTKyoyo kyoyo;
        // The record starts blank for a node without a stored row; for the others ReadLinkRow
        // brings in the stored columns, so those not set below are written back as they were.
        kyoyo.Clear();
        kyoyo.ReadLinkRow(db, keys);
        const vb::Variant one(1.0), zero(0.0);
        kyoyo.COLDATA(ClsTKyoyo::col("F_SIJO_RITU"), one);
        kyoyo.COLDATA(ClsTKyoyo::col("F_QUELBO_RITU"), one);
        kyoyo.COLDATA(ClsTKyoyo::col("F_SENYU_RITU"), one);
        kyoyo.COLDATA(ClsTKyoyo::col("F_SENYU_GAKU"), zero);
        kyoyo.COLDATA(ClsTKyoyo::col("F_KOJO_RITU"), one);
        kyoyo.COLDATA(ClsTKyoyo::col("F_KOJO_GAKU"), zero);
        kyoyo.COLDATA(ClsTKyoyo::col("F_SAIYO_GENKA_CHK"), vb::Variant(static_cast<std::int16_t>(3)));
        // The one price goes into both columns: 120000 gives 120000 in F_KISO_KAKAKU and in
        // F_SEKI_KAKAKU.
        kyoyo.COLDATA(ClsTKyoyo::col("F_KISO_KAKAKU"), vb::Variant(price));
        kyoyo.COLDATA(ClsTKyoyo::col("F_SEKI_KAKAKU"), vb::Variant(price));
        kyoyo.COLDATA(ClsTKyoyo::col("F_GENKA_BUN"), vb::Variant(text));
        kyoyo.COLDATA(ClsTKyoyo::col("F_SISAN_KAKAKU"), zero);
        kyoyo.COLDATA(ClsTKyoyo::col("F_HYOKAGAKU"), zero);
        kyoyo.WriteLinkRow(db, keys);
    }
    // Settle takes the units as they were before the loop, so Read must stay ahead of the first
    // write and Settle after the last. The report's stamp shares the transaction with the rows.
    UnitMachinery::Settle(db, report, units);
    TouchPropUpdate(db, report);
    tx.commit();
}

}  // namespace frmWizKyoyoModel
