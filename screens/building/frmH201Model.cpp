/*
 * Moves a condominium group's description, stored totals and construction rows between the
 * database and memory, and hands edits to the present-value engine. Load comes first, because it
 * records the report and group that Save and MakeKentikuBun later use. Edits stay in memory until
 * Save. The column maps drive both reading and writing, so the loaded and stored sets stay the
 * same; only the location columns are read without being written.
 */
#include "screens/building/frmH201Model.h"

#include "common/Rounding.h"
#include "document/OptionRows.h"
#include "platform/dao/Database.h"
#include "records/ClsTGroup.h"
#include "screens/building/KentikuModelSteps.h"
#include "screens/building/core/KentikuRows.h"

namespace {

// Gives row_ its column list: 11 texts, 3 engine numbers and F_KOSU, 15 in total. The location
// columns are left out on purpose, since Save writes through row_.
QStringList savedColumns()
{
    QStringList out;
    for (const auto& [i, column] : frmH201Model::TextColumns())
        out << QString::fromLatin1(column);
    for (const auto& [i, column] : frmH201Model::EngineColumns())
        out << QString::fromLatin1(column);
    out << QStringLiteral("F_KOSU");
    return out;
}

}  // namespace

// An entry added here is cleared, loaded and saved with no other change in this class. std::map
// walks by ascending index, not in the order written.
const std::map<int, const char*>& frmH201Model::TextColumns()
{
    static const std::map<int, const char*> columns = {
        {0, "F_MANSION_TITLE"}, {8, "F_MANSION_NAME"}, {15, "F_TATE_YOTO"},      {17, "F_KENTIKU_BUN"},
        {44, "F_KOZO_IT"},      {14, "F_SIYO_IT"},     {16, "F_SETUBI_IT"},      {11, "F_HINTO"},
        {12, "F_KANRI_KETAI_BUN"}, {31, "F_KANRI_JOKYO"}, {13, "F_TOKKI_JIKO_BUN_IT"},
    };
    return columns;
}

const std::map<int, const char*>& frmH201Model::LocationColumns()
{
    static const std::map<int, const char*> columns = {
        {1, "F_SHOZAI_IT"}, {2, "F_TATE_NO_IT"}, {3, "F_SHOZAI_IT_GEN"}, {4, "F_TATE_NO_IT_GEN"},
    };
    return columns;
}

const std::map<int, const char*>& frmH201Model::EngineColumns()
{
    static const std::map<int, const char*> columns = {
        {20, "F_ZANKA_RITU"}, {19, "F_KEIKA_RITU"}, {24, "F_TEIRITU_KEI"},
    };
    return columns;
}

frmH201Model::frmH201Model()
    : engine(BuildingEngine::Kind::Group, option),
      row_([] { return std::make_unique<ClsTGroup>(); }, savedColumns())
{
    BuildingFields& F = engine.fields();
    F[20].format = QStringLiteral("#0.0");
    F[20].minValue = 0;
    F[20].maxValue = 100;
}

void frmH201Model::Load(dao::Database& db, dao::Database* mst, std::int32_t report, std::int32_t group)
{
    report_ = report;
    group_ = group;
    // Assigned in place because the engine was given this very object in the constructor. The
    // fresh value drops the previous group's settings before the early return for report 0.
    option = clsOption();
    text.clear();
    for (const auto& [i, column] : TextColumns())
        text[i] = QString();
    for (const auto& [i, column] : LocationColumns())
        text[i] = QString();
    kosu = 0;
    engine.reset();
    row_.Clear();
    if (report == 0)
        return;
    // The option list has to be filled before SetOptionFormats, which takes no argument and works
    // from what the engine already holds.
    ReadOptionList(option, db, report, group);
    engine.SetOptionFormats();
    for (int i : {19, 24})
        engine.fields()[i].showComputed();
    SetKentikuMasters(engine, mst);

    // The group's row; a missing one shows the defaults.
    row_.Load(db, report, group);
    for (const auto& [i, column] : TextColumns())
        text[i] = row_.Text(QString::fromLatin1(column));
    kosu = row_.Number(QStringLiteral("F_KOSU"));
    for (const auto& [i, column] : EngineColumns())
        engine.fields()[i].setValue(row_.Number(QString::fromLatin1(column)));
    {
        // A separate, local row keeps these read-only columns out of row_, so Save cannot write
        // them back.
        ScreenRow location([] { return std::make_unique<ClsTGroup>(); }, [] {
            QStringList c;
            for (const auto& [i, column] : LocationColumns())
                c << QString::fromLatin1(column);
            return c;
        }());
        location.Load(db, report, group);
        for (const auto& [i, column] : LocationColumns())
            text[i] = location.Text(QString::fromLatin1(column));
    }

    date = LoadEngineDate(db, report, engine);

    // The date, 残価率 and stored totals are in the engine by now. Recalculating earlier would age
    // the rows with leftover values.
    LoadKentikuRows(db, report, group, engine.grid());
    engine.recalcAllRows();
    layout = engine.SetKentikuSpreadLayout();
}

void frmH201Model::Save(dao::Database& db)
{
    // A load for report 0 leaves report_ at 0, so the blank values it sets up are not written over
    // a real row.
    if (report_ == 0 || group_ == 0)
        return;
    for (const auto& [i, column] : TextColumns())
        row_.SetText(QString::fromLatin1(column), text[i]);
    row_.SetNumber(QStringLiteral("F_KOSU"), kosu);
    for (const auto& [i, column] : EngineColumns())
        row_.SetNumber(QString::fromLatin1(column), engine.fields()[i].number());
    row_.Save(db, report_, group_);
    WriteKentikuRows(db, report_, group_, engine.grid());
}

void frmH201Model::KentikuCellChanged(int column, int row)
{
    // The leading :: picks the free function; without it the name would resolve to this
    // two-argument member and not compile.
    layout = ::KentikuCellChanged(engine, column, row);
}

void frmH201Model::ZankaRituChanged()
{
    engine.onZankaRituChanged();
}

bool frmH201Model::InsertRow(int activeRow)
{
    return engine.insertKentikuRow(activeRow);
}

void frmH201Model::DeleteRow(int activeRow)
{
    // An empty result carries no new layout, so the current one stays.
    if (const auto l = engine.deleteKentikuRow(activeRow))
        layout = *l;
}

bool frmH201Model::MakeKentikuBun(dao::Database& db)
{
    // Works on the ids kept by Load. The new text lands in the text map and needs another Save to
    // reach the group's row.
    return ::MakeKentikuBun(db, report_, group_, false, text);
}

bool frmH201Model::AutoBun() const
{
    return ::AutoBun(option);
}
