/*
 * Carries one node's building data between its stored record and the present-value engine, and
 * composes the three texts. A load starts in beginLoad, which clears the state and sets the
 * engine's options; readTate fills fields and texts, and endLoad hands the engine its copies and
 * takes the grid layout. writeTate goes the opposite way over the same column maps.
 */
#include "screens/building/TateScreenModel.h"

#include "common/Rounding.h"
#include "document/OptionRows.h"
#include "document/TatemonoTexts.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "db/TableRecord.h"
#include "screens/building/core/GenkaBun.h"
#include "screens/building/KentikuModelSteps.h"
#include "screens/building/core/KentikuRows.h"

TateScreenModel::TateScreenModel(BuildingEngine::Kind kind) : engine(kind, option)
{
}

void TateScreenModel::beginLoad(dao::Database& db, dao::Database* mst, std::int32_t report, std::int32_t node)
{
    db_ = &db;
    mst_ = mst;
    report_ = report;
    node_ = node;
    // The engine holds the address of this option set, so it is emptied in place and refilled for
    // the new node.
    option = clsOption();
    ReadOptionList(option, db, report, node);
    // SetOptionFormats decides from this code which share fields are enabled, so it has to be in
    // place first.
    engine.shosikiType = GetShosikiType(db, GetGroupNo(db, report, node));
    engine.SetOptionFormats();
    engine.reset();
    engine.method = BuildingEngine::Teigaku;
    text.clear();
    // Every column gets an entry here, because writeTate reads with at(), which throws for an
    // absent key.
    for (const auto& [i, column] : textColumns())
        text[i] = QString();
    check = {};
    SetKentikuMasters(engine, mst);
    date = LoadEngineDate(db, report, engine);
}

void TateScreenModel::readTate(const TableRecord& rec)
{
    for (const auto& [i, column] : textColumns())
        text[i] = CnvStrVal(rec.COLDATA(column));
    BuildingFields& F = engine.fields();
    for (const auto& [i, column] : numberColumns())
        F[i].setValue(CnvNumVal(rec.COLDATA(column)));
    const std::int32_t method = CnvLngVal(rec.COLDATA("F_SAIYO_GENKA_CHK"));
    // A code other than 1 and 2 reads as Teigaku; writeTate likewise stores 0 for methods other
    // than Teiritu and Sonota.
    engine.method = method == 1 ? BuildingEngine::Teiritu : method == 2 ? BuildingEngine::Sonota : BuildingEngine::Teigaku;
    check[0] = CnvLngVal(rec.COLDATA("F_CHK_ZERO_CALC")) != 0 ? 1 : 0;
    check[2] = CnvLngVal(rec.COLDATA("F_CHK_YAKU_PRN")) == 1 ? 1 : 0;
}

void TateScreenModel::writeTate(TableRecord& rec) const
{
    for (const auto& [i, column] : textColumns())
        rec.COLDATA(column, vb::Variant(text.at(i)));
    const BuildingFields& F = engine.fields();
    for (const auto& [i, column] : numberColumns())
        rec.COLDATA(column, vb::Variant(F[i].number()));
    const int method = engine.method == BuildingEngine::Teiritu ? 1 : engine.method == BuildingEngine::Sonota ? 2 : 0;
    rec.COLDATA("F_SAIYO_GENKA_CHK", vb::Variant(std::int16_t(method)));
    rec.COLDATA("F_CHK_ZERO_CALC", vb::Variant(std::int16_t(check[0] != 0 ? 1 : 0)));
    rec.COLDATA("F_CHK_YAKU_PRN", vb::Variant(std::int16_t(check[2] != 0 ? 1 : 0)));
}

void TateScreenModel::endLoad()
{
    engine.genkaBun = text[26];
    engine.hoseiNaiyo = text[6];
    engine.yakuPrint = check[2] != 0;
    // Comes after the rows and fields are in, since it reads the grid and may itself switch the
    // method to Sonota.
    layout = engine.SetKentikuSpreadLayout();
}

void TateScreenModel::KentikuCellChanged(int column, int row)
{
    layout = ::KentikuCellChanged(engine, column, row);
}

bool TateScreenModel::MakeKentikuBun(dao::Database& db)
{
    return ::MakeKentikuBun(db, report_, node_, false, text);
}

bool TateScreenModel::MakeYukaMenBun(dao::Database& db)
{
    const QString s = MakeYukaMenText(db, report_, node_, 1);
    if (s.isEmpty())
        return false;
    text[10] = s;
    return true;
}

bool TateScreenModel::MakeGenkaBun()
{
    // The texts may have been edited since endLoad copied them, so the engine's copies are renewed
    // before the sentence is composed.
    engine.genkaBun = text[26];
    engine.hoseiNaiyo = text[6];
    engine.yakuPrint = check[2] != 0;
    if (!GenkaBunApplies())
        return false;
    if (!::MakeGenkaBun(engine, startSign()))
        return false;
    text[26] = engine.genkaBun;
    return true;
}

bool TateScreenModel::AutoBun() const
{
    return ::AutoBun(option);
}

bool TateScreenModel::GenkaBunApplies() const
{
    return engine.method == BuildingEngine::Teigaku || engine.method == BuildingEngine::Teiritu;
}
