/*
 * Loads, calculates and saves one condominium unit. A unit depends on its group, the whole
 * building: the depreciation rates, the standard comparison price and the construction rows are
 * read by group number, the rest by the unit's node. Load therefore finds the group first, fills
 * the engine and calculates last. Each recalculation prices the building first and then the
 * comparison value. Save reads the stored row again before writing, so that a site-right price
 * owned by another step can be preserved.
 */
#include "screens/building/frmH60Model.h"

#include "common/Rounding.h"
#include "document/BukkenRecord.h"
#include "document/TreeQueries.h"
#include "document/TreeSums.h"
#include "platform/dao/Database.h"
#include "platform/vb/VbError.h"
#include "records/ClsTGroup.h"
#include "records/ClsTMan.h"
#include "screens/building/core/FuzokuRows.h"
#include "screens/building/core/GenkaBun.h"
#include "screens/building/core/KentikuRows.h"
#include "screens/building/core/ManHijun.h"
#include "screens/building/frmH90Model.h"

// Puts the group's rates into fields 19, 24 and 20. All three are set even when the report is 0 or
// no row is found, so the rates of a unit loaded earlier cannot linger; they become 0.
void LoadIttoRitu(dao::Database& db, std::int32_t report, std::int32_t group, BuildingFields& F)
{
    ClsTGroup rec;
    rec.Clear();
    double keika = 0, teiritu = 0, zanka = 0;
    if (report != 0 && rec.ReadLinkRow(db, {vb::Variant(report), vb::Variant(group)})) {
        keika = CnvNumVal(rec.COLDATA("F_KEIKA_RITU"));
        teiritu = CnvNumVal(rec.COLDATA("F_TEIRITU_KEI"));
        zanka = CnvNumVal(rec.COLDATA("F_ZANKA_RITU"));
    }
    F[19].setValue(keika);
    F[24].setValue(teiritu);
    F[20].setValue(zanka);
}

double GetHyojunHijun(dao::Database& db, std::int32_t report, std::int32_t group)
{
    try {
        return GroupHijunKakaku(db, report, group);
    } catch (const vb::VbError&) {
        // A failed price lookup counts as 0, so the rest of the unit still loads.
        return 0;
    }
}

const TateScreenModel::Columns& frmH60Model::TextColumns()
{
    static const Columns columns = {
        {1, "F_KAOKU_NO"},       {2, "F_TATE_NO_SEN"},      {0, "F_SHURUI"},          {47, "F_KOZO"},
        {24, "F_KAOKU_NO_GEN"},  {25, "F_TATE_NO_SEN_GEN"}, {22, "F_SHURUI_GEN"},     {23, "F_KOZO_GEN"},
        {18, "F_HYODAI_TOKKI"},  {11, "F_MEN_TEXT_CALC"},   {8, "F_MEN_TEXT"},        {16, "F_MEN_TEXT_GEN"},
        {26, "F_GENKA_BUN"},     {4, "F_KOZO_SEN"},         {7, "F_ITI"},             {10, "F_YUKA_MEN_BUN"},
        {9, "F_MADORI"},         {20, "F_SIYO"},            {40, "F_IJI_KANRI_BUN"},  {17, "F_KANRI_HI"},
        {42, "F_RIYO_JOKYO"},    {43, "F_TOKKI_JIKO_BUN_SEN"}, {6, "F_TEI_GENKA_NAIYO"},
    };
    return columns;
}

const TateScreenModel::Columns& frmH60Model::NumberColumns()
{
    static const Columns columns = {
        {0, "F_YUKA_MEN"},         {26, "F_YUKA_MEN_GEN"},     {27, "F_KYOYU_BUNSI"},
        {31, "F_KYOYU_BUNBO"},     {4, "F_YUKA_MEN_CALC"},     {13, "F_TEI_GENKA_HOSEI_RITU"},
        {33, "F_SONOTA_GENKA_RITU"}, {28, "F_SAICHITATU_GENKA"}, {21, "F_KAN_GENKA"},
        {22, "F_GENKA_RITU"},      {5, "F_TEIRITU_GENKA"},     {23, "F_TEI_GENKA_RITU"},
        {6, "F_TATE_SIJO_RITU"},   {7, "F_TATE_KAKAKU"},       {8, "F_FUZOKU_KAKAKU"},
        {9, "F_KISO_KAKAKU"},      {10, "F_SIKITI_KAKAKU"},    {29, "F_YUKA_MEN_CALC2"},
        {35, "F_KOBETU_RITU3"},    {34, "F_SIJO_RITU3"},       {32, "F_HIJUN_KAKAKU"},
        {36, "F_KYOYU_BUNSI2"},    {37, "F_KYOYU_BUNBO2"},
    };
    return columns;
}

const TateScreenModel::Columns& frmH60Model::SaveOnlyColumns()
{
    // These values belong to the group. The unit's row gets a copy at each save, but Load takes
    // them from LoadIttoRitu and GetHyojunHijun and never from that copy, which is why they are
    // missing from NumberColumns.
    static const Columns columns = {
        {19, "F_KEIKA_RITU"}, {24, "F_TEIRITU_KEI"}, {20, "F_ZANKA_RITU"}, {15, "F_HYOJUN_HIJUN"},
    };
    return columns;
}

frmH60Model::frmH60Model() : SikitiScreenModel(BuildingEngine::Kind::Unit, SikitiRows::Layout::Unit)
{
}

bool frmH60Model::HijunPageShown(std::int32_t format)
{
    return (format >= 4 && format <= 8) || format == 13 || format == 16 || format == 17 || format == 20;
}

QString frmH60Model::IjiKanriCaption(std::int32_t format)
{
    // These four formats also show the comparison page, but not the reverse: format 5 shows the
    // page and keeps the other caption.
    const bool hoshu = format == 13 || format == 16 || format == 17 || format == 20;
    return hoshu ? QStringLiteral("保守管理の状態") : QStringLiteral("維持管理の状態");
}

void frmH60Model::readMan(const ClsTMan& rec)
{
    readTate(rec);
    BuildingFields& F = engine.fields();
    // The copies must follow readTate, which fills their sources 7, 9 and 10.
    F[1].setValue(F[7].number());
    F[11].setValue(F[9].number());
    F[12].setValue(F[10].number());
    check[1] = CnvLngVal(rec.COLDATA("F_FUZOKU_TITLE_PRN")) != 0 ? 1 : 0;
}

void frmH60Model::writeMan(ClsTMan& rec) const
{
    writeTate(rec);
    const BuildingFields& F = engine.fields();
    for (const auto& [i, column] : SaveOnlyColumns())
        rec.COLDATA(column, vb::Variant(F[i].number()));
    rec.COLDATA("F_FUZOKU_TITLE_PRN", vb::Variant(std::int16_t(check[1] != 0 ? 1 : 0)));
}

void frmH60Model::Load(dao::Database& db, dao::Database* mst, std::int32_t report, std::int32_t node)
{
    beginLoad(db, mst, report, node);
    // Found first, because the rates, the standard price and the construction rows below are
    // looked up with it.
    group_ = report != 0 ? GetGroupNo(db, report, node) : 0;
    // The annex addend is never shown here: empty, it adds 0 and no text.
    engine.fields()[30].clear();
    // 15 is the group's price, read again at every load: shown, not typed.
    for (int i : {22, 5, 23, 14, 9, 10, 11, 12, 1, 32, 15})
        engine.fields()[i].showComputed();
    // The whole building's rates are the group's, kept on the overview screen:
    // read again at every load, so a value typed here would not come back.
    for (int i : {19, 20, 24})
        engine.fields()[i].locked = true;
    // Rows and kept prices of the previous unit are dropped before the report test, so loading
    // with report 0 leaves none of them behind.
    engine.fuzokuRows.clear();
    engine.sikitiPrices.clear();
    engine.sikitiKept.reset();
    sikiti.rows.clear();
    sikitiLabel.clear();
    if (report != 0) {
        LoadIttoRitu(db, report, group_, engine.fields());
        LoadFuzokuRows(db, report, node, engine.fuzokuRows, true);
        ClsTMan rec;
        rec.Clear();
        rec.ReadLinkRow(db, {vb::Variant(report), vb::Variant(node)});
        readMan(rec);
        // The split comparison format's value step prices the site-use
        // right: the page shows the price stored and printed.
        if (node != 0 && SplitValueStepPrices(db, report, node))
            engine.sikitiKept = engine.fields()[10].number();
        engine.fields()[15].setValue(GetHyojunHijun(db, report, group_));
        LoadSikitiRows(db, report, node, sikiti);
        if (node != 0)
            LoadKentikuRows(db, report, group_, engine.grid());
    }
    // There is at least one site row, an empty one if none is stored.
    if (sikiti.rows.empty())
        sikiti.rows.emplace_back();
    endLoad();
    CalcTateKakaku();
}

void frmH60Model::Save(dao::Database& db)
{
    if (report_ == 0 || node_ == 0)
        return;
    ClsTMan rec;
    rec.Clear();
    // A unit without a stored row starts from a prepared record; otherwise the columns not written
    // below keep their stored values.
    if (!rec.ReadLinkRow(db, {vb::Variant(report_), vb::Variant(node_)}))
        StartBukkenRow(5, rec);
    // The split comparison format's value step stores the unit's site-right
    // price, the one its appraised value contains.
    const vb::Variant site = rec.COLDATA("F_SIKITI_KAKAKU");
    writeMan(rec);
    if (SplitValueStepPrices(db, report_, node_))
        rec.COLDATA("F_SIKITI_KAKAKU", site);
    rec.WriteLinkRow(db, {vb::Variant(report_), vb::Variant(node_)});
    WriteSikitiRows(db, report_, node_, sikiti);
}

void frmH60Model::CalcTateKakaku()
{
    SikitiScreenModel::CalcTateKakaku();
    // Runs after the base calculation, so it sees the engine fields as that step left them.
    CalcManHijun(engine.fields(), option);
}

void frmH60Model::NumberChanged(int index)
{
    // Fields 0 and 26 are the floor areas. CopyYukaMen recalculates by itself, so the other branch
    // is not needed for them.
    if (index == 0 || index == 26)
        CopyYukaMen();
    else
        CalcTateKakaku();
}

void frmH60Model::CopyYukaMen()
{
    BuildingFields& F = engine.fields();
    // Field 26 wins when it is filled: with 65.2 there and 70.1 in field 0, the result is 65.2;
    // with 0 in field 26 it is 70.1. If both are 0, fields 4 and 29 keep their values and nothing
    // is recalculated.
    const double v = F[26].number() != 0 ? F[26].number() : F[0].number();
    if (v == 0)
        return;
    F[4].setValue(v);
    // Calls the base version, not this class's own, so that the comparison price is calculated
    // once, after field 29 has the new area.
    SikitiScreenModel::CalcTateKakaku();
    F[29].setValue(v);
    CalcManHijun(F, option);
}

bool frmH60Model::MakeManGenkaBun(const QString& marketText)
{
    // The sentence builder works on the engine, so the texts and the check are copied there first.
    engine.genkaBun = text[26];
    engine.hoseiNaiyo = text[6];
    engine.yakuPrint = check[2] != 0;
    // The leading :: is needed: without it the name would mean this member function. On false,
    // text[26] is left untouched.
    if (!::MakeManGenkaBun(engine, text[11], marketText))
        return false;
    text[26] = engine.genkaBun;
    return true;
}
