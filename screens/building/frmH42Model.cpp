/*
 * Carries one shared-use property between its database record, the calculation engine and the text
 * map, and turns edits of dates, methods, numbers and cells into recalculations. Load clears what
 * the previous node left, reads the options, the record and the construction rows, then computes;
 * Save writes the record and the rows back. Numbers live in the engine's fields and texts in the
 * map, both under the screen's control indices. Two of the texts are also held by the engine and
 * have to be copied across.
 */
#include "screens/building/frmH42Model.h"

#include "common/Rounding.h"
#include "document/BukkenRecord.h"
#include "document/OptionRows.h"
#include "platform/dao/Database.h"
#include "records/ClsTKyoyo.h"
#include "screens/building/core/GenkaBun.h"
#include "screens/building/KentikuModelSteps.h"
#include "screens/building/core/KentikuRows.h"

const std::map<int, const char*>& frmH42Model::TextColumns()
{
    // Text and number indices are separate ranges: 5 is F_KIKAIKBN here and F_TEIRITU_GENKA in
    // NumberColumns. Load and save both walk this map, so a column added here is handled in both
    // directions.
    static const std::map<int, const char*> columns = {
        {5, "F_KIKAIKBN"}, {14, "F_RIYOJOKYO"}, {17, "F_KENTIKU_BUN"}, {6, "F_TEI_GENKA_NAIYO"}, {26, "F_GENKA_BUN"},
    };
    return columns;
}

const std::map<int, const char*>& frmH42Model::NumberColumns()
{
    static const std::map<int, const char*> columns = {
        {20, "F_ZANKA_RITU"},  {19, "F_KEIKA_RITU"},           {24, "F_TEIRITU_KEI"},    {21, "F_KAN_GENKA"},
        {22, "F_GENKA_RITU"},  {5, "F_TEIRITU_GENKA"},         {13, "F_TEI_GENKA_HOSEI_RITU"},
        {23, "F_TEI_GENKA_RITU"}, {33, "F_SONOTA_GENKA_RITU"}, {28, "F_SHUTOKU_KAKAKU"}, {6, "F_KISO_SIJO_RITU"},
        {7, "F_KISO_KAKAKU"},
    };
    return columns;
}

// The class declares option before engine, so it is already constructed when the engine receives
// it.
frmH42Model::frmH42Model() : engine(BuildingEngine::Kind::Kyoyo, option)
{
}

void frmH42Model::SetDateRow(DateRow row)
{
    dateRow_ = row;
    // A row the screen does not know is saved as 設置年月, so it prices by row 2.
    engine.kyoyoSetti = row != Seizo;
    engine.CalcTateKakaku();
}

void frmH42Model::SetMethod(int method)
{
    engine.method = method;
    engine.CalcTateKakaku();
}

void frmH42Model::Load(dao::Database& db, dao::Database* mst, std::int32_t report, std::int32_t node)
{
    report_ = report;
    node_ = node;
    // Starts from a fresh option set, so that no setting of the previous node survives the
    // reading.
    option = clsOption();
    ReadOptionList(option, db, report, node);
    engine.SetOptionFormats();
    engine.reset();
    for (int i : {19, 22, 24, 5, 23, 14})
        engine.fields()[i].showComputed();
    // These defaults stand when the report number is 0, because LoadKyoyoRecord then returns
    // before touching them.
    engine.method = BuildingEngine::Teigaku;
    text.clear();
    for (const auto& [i, column] : TextColumns())
        text[i] = QString();
    mokuroku = false;
    dateRow_ = Seizo;
    SetKentikuMasters(engine, mst);

    date = LoadEngineDate(db, report, engine);

    LoadKyoyoRecord(db);
    LoadKentikuRows(db, report, node, engine.grid());
    // The engine keeps its own copies of the date choice and the two texts. They are known once
    // the record is read and have to be in place before the rows are computed.
    engine.kyoyoSetti = dateRow_ != Seizo;
    engine.hoseiNaiyo = text[6];
    engine.genkaBun = text[26];
    layout = engine.SetKentikuSpreadLayout();
    engine.recalcAllRows();
}

bool frmH42Model::LoadKyoyoRecord(dao::Database& db)
{
    if (report_ == 0)
        return false;
    ClsTKyoyo rec;
    rec.Clear();
    const bool found = rec.ReadLinkRow(db, {vb::Variant(report_), vb::Variant(node_)});
    mokuroku = false;
    for (const auto& [i, column] : TextColumns())
        text[i] = CnvStrVal(rec.COLDATA(column));
    BuildingFields& F = engine.fields();
    for (const auto& [i, column] : NumberColumns())
        F[i].setValue(CnvNumVal(rec.COLDATA(column)));
    const std::int32_t method = CnvLngVal(rec.COLDATA("F_SAIYO_GENKA_CHK"));
    // Stored 1, 2 and 3 pick their methods and anything else falls back to Teigaku: a stored 7
    // loads as Teigaku and is saved as 0.
    engine.method = method == 1   ? BuildingEngine::Teiritu
                    : method == 2 ? BuildingEngine::Sonota
                    : method == 3 ? BuildingEngine::Direct
                                  : BuildingEngine::Teigaku;
    const std::int32_t dateChk = CnvLngVal(rec.COLDATA("F_SAIYO_DATE_CHK"));
    dateRow_ = dateChk == 0 ? Seizo : dateChk == 1 ? Setti : NoDateRow;
    return found;
}

void frmH42Model::SaveKyoyoRecord(dao::Database& db)
{
    ClsTKyoyo rec;
    rec.Clear();
    // Starting from the stored row keeps the values of columns that are not set below.
    if (!rec.ReadLinkRow(db, {vb::Variant(report_), vb::Variant(node_)}))
        StartBukkenRow(14, rec);
    rec.COLDATA("F_MOKUROKU_UMU_KBN", vb::Variant(std::int16_t(mokuroku ? 1 : 0)));
    for (const auto& [i, column] : TextColumns())
        rec.COLDATA(column, vb::Variant(text[i]));
    const BuildingFields& F = engine.fields();
    for (const auto& [i, column] : NumberColumns())
        rec.COLDATA(column, vb::Variant(F[i].number()));
    rec.COLDATA("F_SEKI_KAKAKU", vb::Variant(F[7].number()));
    const int m = engine.method;
    rec.COLDATA("F_SAIYO_GENKA_CHK", vb::Variant(std::int16_t(m == BuildingEngine::Teiritu ? 1
                                                              : m == BuildingEngine::Sonota ? 2
                                                              : m == BuildingEngine::Direct ? 3
                                                                                             : 0)));
    rec.COLDATA("F_SAIYO_DATE_CHK", vb::Variant(std::int16_t(dateRow_ == Seizo ? 0 : 1)));
    rec.WriteLinkRow(db, {vb::Variant(report_), vb::Variant(node_)});
}

void frmH42Model::Save(dao::Database& db)
{
    if (report_ == 0 || node_ == 0)
        return;
    SaveKyoyoRecord(db);
    WriteKentikuRows(db, report_, node_, engine.grid());
}

void frmH42Model::NumberChanged(int index)
{
    if (index == 20)
        engine.onZankaRituChanged();
    else
        engine.CalcTateKakaku();
}

void frmH42Model::KentikuCellChanged(int column, int row)
{
    // The leading :: reaches the free function, which the member of the same name would otherwise
    // hide.
    layout = ::KentikuCellChanged(engine, column, row);
}

bool frmH42Model::MakeKentikuBun(dao::Database& db)
{
    return ::MakeKentikuBun(db, report_, node_, true, text);
}

void frmH42Model::MakeGenkaBun()
{
    // The sentence is made on the engine's copies, so the current texts go in first and the result
    // comes back into the map afterwards.
    engine.hoseiNaiyo = text[6];
    engine.genkaBun = text[26];
    MakeKyoyoGenkaBun(engine);
    text[26] = engine.genkaBun;
}

bool frmH42Model::AutoBun() const
{
    return ::AutoBun(option);
}
