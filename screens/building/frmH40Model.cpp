/*
 * Loads one building's record with its annex, site-use-right and construction rows into the
 * engine, and writes the edited values back. Load clears the old rows, reads the stored values,
 * hands the site prices to the engine and only then recalculates. Save does nothing without a
 * report and a node. In the split comparison format both keep the stored site-right price instead
 * of a newly computed one.
 */
#include "screens/building/frmH40Model.h"

#include "common/Rounding.h"
#include "document/OptionRows.h"
#include "document/TatemonoTexts.h"
#include "document/TreeQueries.h"
#include "document/TreeSums.h"
#include "document/WarekiDates.h"
#include "platform/dao/Database.h"
#include "platform/vb/VbError.h"
#include "records/ClsTTate.h"
#include "screens/building/core/FuzokuRows.h"
#include "screens/building/core/GenkaBun.h"
#include "screens/building/core/KentikuRows.h"

// The keys are ImText1 indices, and frmH40 makes a box for each of them, some on hidden pages. Box
// 5, the era of the price date, is not a building column and has no entry.
const TateScreenModel::Columns& frmH40Model::TextColumns()
{
    static const Columns columns = {
        {15, "F_TATE_KBN"},     {14, "F_SIYO"},           {10, "F_YUKA_MEN_BUN"},  {12, "F_HINTO_BUN"},
        {7, "F_GENKYO_YOTO_BUN"}, {9, "F_HOSHU_BUN"},     {11, "F_RIYO_JOKYO"},    {13, "F_TOKKI_JIKO_BUN"},
        {17, "F_KENTIKU_BUN"},  {26, "F_GENKA_BUN"},      {19, "F_SHOZAI"},        {1, "F_SHOZAI_GEN"},
        {3, "F_KAOKU_NO"},      {2, "F_KAOKU_NO_GEN"},    {0, "F_SHURUI"},         {4, "F_SHURUI_GEN"},
        {47, "F_KOZO"},         {46, "F_KOZO_GEN"},       {8, "F_MEN_TEXT"},       {16, "F_MEN_TEXT_GEN"},
        {18, "F_HYODAI_TOKKI"}, {6, "F_TEI_GENKA_NAIYO"},
    };
    return columns;
}

// Fields 11, 12 and 15 are missing because they are copies: Load fills them from 9, 10 and 7.
const TateScreenModel::Columns& frmH40Model::NumberColumns()
{
    static const Columns columns = {
        {20, "F_ZANKA_RITU"},   {28, "F_SAICHITATU_GENKA"}, {4, "F_YUKA_MEN_CALC"},   {27, "F_KYOYU_BUNSI"},
        {31, "F_KYOYU_BUNBO"},  {19, "F_KEIKA_RITU"},       {21, "F_KAN_GENKA"},      {22, "F_GENKA_RITU"},
        {24, "F_TEIRITU_KEI"},  {5, "F_TEIRITU_GENKA"},     {13, "F_TEI_GENKA_HOSEI_RITU"}, {23, "F_TEI_GENKA_RITU"},
        {33, "F_SONOTA_GENKA_RITU"}, {6, "F_TATE_SIJO_RITU"}, {7, "F_TATE_KAKAKU"},   {8, "F_FUZOKU_KAKAKU"},
        {9, "F_KISO_KAKAKU"},   {10, "F_SIKITI_KAKAKU"},    {16, "F_SEKI_KAKAKU"},    {18, "F_KOTEI_KAKAKU"},
        {25, "F_KOBETU_RITU"},  {0, "F_YUKA_MEN"},          {1, "F_YUKA_MEN_GEN"},
    };
    return columns;
}

frmH40Model::frmH40Model() : SikitiScreenModel(BuildingEngine::Kind::Building, SikitiRows::Layout::Building)
{
}

void frmH40Model::Load(dao::Database& db, dao::Database* mst, std::int32_t report, std::int32_t node)
{
    engine.shutaruWord = GetShutaruTateWord(db, report, false);
    beginLoad(db, mst, report, node);
    for (int i : {19, 22, 24, 5, 23, 14, 9, 10, 11, 12, 15, 16})
        engine.fields()[i].showComputed();
    // Cleared before the node is tested, so that node 0 shows an empty building and a site price
    // kept for the previous one is not carried over.
    engine.fuzokuRows.clear();
    engine.sikitiKept.reset();
    sikiti.rows.clear();
    sikitiLabel.clear();

    if (node != 0) {
        LoadFuzokuRows(db, report, node, engine.fuzokuRows);
        ClsTTate rec;
        LoadTateRecord(db, report, node, rec);
        readTate(rec);
        BuildingFields& F = engine.fields();
        // The copies are set after readTate has filled their sources. A stored F_TATE_KAKAKU of
        // 12,000,000 makes field 15 start at 12,000,000 too.
        F[15].setValue(F[7].number());
        F[11].setValue(F[9].number());
        F[12].setValue(F[10].number());
        // The split comparison format's value step prices the site-use
        // right: the page shows the price stored and printed.
        if (SplitValueStepPrices(db, report, node))
            engine.sikitiKept = F[10].number();
        check[1] = CnvLngVal(rec.COLDATA("F_FUZOKU_TITLE_PRN")) != 0 ? 1 : 0;
        LoadSikitiRows(db, report, node, sikiti);
        LoadKentikuRows(db, report, node, engine.grid());
    }
    // Keeps at least one row, for node 0 as well, so there is a line to type into.
    if (sikiti.rows.empty())
        sikiti.rows.emplace_back();
    endLoad();
    // The site prices have to be in the engine before the recalculation, or it would work with
    // those of the building shown before.
    engine.sikitiPrices = sikiti.prices();
    engine.recalcAllRows();
    check_();
}

void frmH40Model::Save(dao::Database& db)
{
    if (report_ == 0 || node_ == 0)
        return;
    // The split comparison format's value step stores the building's
    // site-right price, the one its appraised value contains.
    const bool splitPrices = SplitValueStepPrices(db, report_, node_);
    SaveTateRecord(db, report_, node_, [this, splitPrices](ClsTTate& rec) {
        // Taken before writeTate, which puts the page's values into the record. With 5,000,000
        // stored and 5,200,000 in the model, the split format puts 5,000,000 back.
        const vb::Variant site = rec.COLDATA("F_SIKITI_KAKAKU");
        writeTate(rec);
        if (splitPrices)
            rec.COLDATA("F_SIKITI_KAKAKU", site);
        rec.COLDATA("F_FUZOKU_TITLE_PRN", vb::Variant(std::int16_t(check[1] != 0 ? 1 : 0)));
    });
    // Only these two row sets are written; the annex rows in engine.fuzokuRows are read by Load
    // but not stored here.
    WriteSikitiRows(db, report_, node_, sikiti);
    WriteKentikuRows(db, report_, node_, engine.grid());
}

void frmH40Model::CopyYukaMen()
{
    BuildingFields& F = engine.fields();
    // Area 1 wins when it is filled, otherwise area 0 is used: 100 and 0 give 100, 100 and 112.5
    // give 112.5. With both at 0, field 4 and the price stay as they are.
    const double v = F[1].number() != 0 ? F[1].number() : F[0].number();
    if (v == 0)
        return;
    F[4].setValue(v);
    CalcTateKakaku();
}
