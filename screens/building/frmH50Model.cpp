/*
 * Moves an annex building between its stored record and the engine's fields and rows. Load starts
 * with beginLoad, reads the record and the construction rows, closes with endLoad and only then
 * recalculates; Save writes both back under the report and node held in report_ and node_. The
 * column tables tie each control index to its column.
 */
#include "screens/building/frmH50Model.h"

#include "platform/dao/Database.h"
#include "records/ClsTTate.h"
#include "screens/building/core/FuzokuRows.h"
#include "screens/building/core/KentikuRows.h"

const TateScreenModel::Columns& frmH50Model::TextColumns()
{
    // Text and number indices are separate series: 13 is F_TOKKI_JIKO_BUN here but
    // F_TEI_GENKA_HOSEI_RITU in the number table.
    static const Columns columns = {
        {15, "F_TATE_KBN"},   {17, "F_KENTIKU_BUN"},   {14, "F_SIYO"},       {10, "F_YUKA_MEN_BUN"},
        {7, "F_GENKYO_YOTO_BUN"}, {12, "F_HINTO_BUN"}, {9, "F_HOSHU_BUN"},   {11, "F_RIYO_JOKYO"},
        {13, "F_TOKKI_JIKO_BUN"}, {6, "F_TEI_GENKA_NAIYO"}, {26, "F_GENKA_BUN"}, {0, "F_SHURUI"},
        {4, "F_SHURUI_GEN"},  {47, "F_KOZO"},          {46, "F_KOZO_GEN"},   {8, "F_MEN_TEXT"},
        {16, "F_MEN_TEXT_GEN"}, {18, "F_HYODAI_TOKKI"},
    };
    return columns;
}

const TateScreenModel::Columns& frmH50Model::NumberColumns()
{
    // F_KISO_KAKAKU is written with the price but never read.
    static const Columns columns = {
        {20, "F_ZANKA_RITU"},  {22, "F_GENKA_RITU"},        {19, "F_KEIKA_RITU"},   {21, "F_KAN_GENKA"},
        {23, "F_TEI_GENKA_RITU"}, {24, "F_TEIRITU_KEI"},    {13, "F_TEI_GENKA_HOSEI_RITU"}, {5, "F_TEIRITU_GENKA"},
        {33, "F_SONOTA_GENKA_RITU"}, {28, "F_SAICHITATU_GENKA"}, {4, "F_YUKA_MEN_CALC"}, {27, "F_KYOYU_BUNSI"},
        {31, "F_KYOYU_BUNBO"}, {6, "F_TATE_SIJO_RITU"},     {7, "F_TATE_KAKAKU"},   {25, "F_KOBETU_RITU"},
        {0, "F_YUKA_MEN"},     {1, "F_YUKA_MEN_GEN"},
    };
    return columns;
}

frmH50Model::frmH50Model() : TateScreenModel(BuildingEngine::Kind::Annex)
{
}

void frmH50Model::Load(dao::Database& db, dao::Database* mst, std::int32_t report, std::int32_t node)
{
    beginLoad(db, mst, report, node);
    for (int i : {19, 22, 24, 5, 23, 14})
        engine.fields()[i].showComputed();
    // With node 0 no record or rows are read, yet endLoad and the recalculation still run.
    if (node != 0) {
        ClsTTate rec;
        LoadTateRecord(db, report, node, rec);
        readTate(rec);
        LoadKentikuRows(db, report, node, engine.grid());
    }
    endLoad();
    engine.recalcAllRows();
}

void frmH50Model::Save(dao::Database& db)
{
    if (report_ == 0 || node_ == 0)
        return;
    SaveTateRecord(db, report_, node_, [this](ClsTTate& rec) {
        writeTate(rec);
        // Field 7 already feeds F_TATE_KAKAKU through the number table, so its second column is
        // set by hand within the same write.
        rec.COLDATA("F_KISO_KAKAKU", vb::Variant(engine.fields()[7].number()));
    });
    WriteKentikuRows(db, report_, node_, engine.grid());
}

QString frmH50Model::startSign() const
{
    // With no open database the signs start at ア.
    if (!db_ || !db_->isOpen())
        return QStringLiteral("ア");
    return SetStartKigo(*db_, report_, node_);
}
