#include "screens/building/frmH40Model.h"

#include "common/Rounding.h"
#include "document/OptionRows.h"
#include "document/TatemonoTexts.h"
#include "document/TreeQueries.h"
#include "document/WarekiDates.h"
#include "platform/dao/Database.h"
#include "platform/vb/VbError.h"
#include "records/ClsTTate.h"
#include "screens/building/core/FuzokuRows.h"
#include "screens/building/core/GenkaBun.h"
#include "screens/building/core/KentikuRows.h"

const std::map<int, const char*>& frmH40Model::TextColumns()
{
    static const std::map<int, const char*> columns = {
        {15, "F_TATE_KBN"},     {14, "F_SIYO"},           {10, "F_YUKA_MEN_BUN"},  {12, "F_HINTO_BUN"},
        {7, "F_GENKYO_YOTO_BUN"}, {9, "F_HOSHU_BUN"},     {11, "F_RIYO_JOKYO"},    {13, "F_TOKKI_JIKO_BUN"},
        {17, "F_KENTIKU_BUN"},  {26, "F_GENKA_BUN"},      {19, "F_SHOZAI"},        {1, "F_SHOZAI_GEN"},
        {3, "F_KAOKU_NO"},      {2, "F_KAOKU_NO_GEN"},    {0, "F_SHURUI"},         {4, "F_SHURUI_GEN"},
        {47, "F_KOZO"},         {46, "F_KOZO_GEN"},       {8, "F_MEN_TEXT"},       {16, "F_MEN_TEXT_GEN"},
        {18, "F_HYODAI_TOKKI"}, {6, "F_TEI_GENKA_NAIYO"},
    };
    return columns;
}

const std::map<int, const char*>& frmH40Model::NumberColumns()
{
    static const std::map<int, const char*> columns = {
        {20, "F_ZANKA_RITU"},   {28, "F_SAICHITATU_GENKA"}, {4, "F_YUKA_MEN_CALC"},   {27, "F_KYOYU_BUNSI"},
        {31, "F_KYOYU_BUNBO"},  {19, "F_KEIKA_RITU"},       {21, "F_KAN_GENKA"},      {22, "F_GENKA_RITU"},
        {24, "F_TEIRITU_KEI"},  {5, "F_TEIRITU_GENKA"},     {13, "F_TEI_GENKA_HOSEI_RITU"}, {23, "F_TEI_GENKA_RITU"},
        {33, "F_SONOTA_GENKA_RITU"}, {6, "F_TATE_SIJO_RITU"}, {7, "F_TATE_KAKAKU"},   {8, "F_FUZOKU_KAKAKU"},
        {9, "F_KISO_KAKAKU"},   {10, "F_SIKITI_KAKAKU"},    {16, "F_SEKI_KAKAKU"},    {18, "F_KOTEI_KAKAKU"},
        {25, "F_KOBETU_RITU"},  {0, "F_YUKA_MEN"},          {1, "F_YUKA_MEN_GEN"},
    };
    return columns;
}

frmH40Model::frmH40Model() : engine(BuildingEngine::Kind::Building, option), sikiti(option)
{
}

void frmH40Model::Load(dao::Database& db, dao::Database* mst, std::int32_t report, std::int32_t node)
{
    db_ = &db;
    mst_ = mst;
    report_ = report;
    node_ = node;
    option = clsOption();
    ReadOptionList(option, db, report, node);
    engine.shosikiType = GetShosikiType(db, GetGroupNo(db, report, node));
    engine.shutaruWord = GetShutaruTateWord(db, report, false);
    engine.SetOptionFormats();
    engine.reset();
    for (int i : {19, 22, 24, 5, 23, 14, 9, 10, 11, 12, 15, 16})
        engine.fields()[i].showComputed();
    engine.method = BuildingEngine::Teigaku;
    engine.fuzokuRows.clear();
    text.clear();
    for (const auto& [i, column] : TextColumns())
        text[i] = QString();
    check = {};
    sikiti.rows.clear();
    sikitiLabel.clear();
    if (mst && mst->isOpen())
        SetKentikuCombos(*mst, engine.grid());
    engine.warekiToDate = [mst](const QString& era, std::int32_t y, std::int32_t m, std::int32_t d) {
        return mst ? WarekiToDate(*mst, era, y, m, d) : QString();
    };

    date = LoadHyokaDate(db, report);
    engine.valuationEra = date.era;
    engine.fields()[2].setValue(date.year);
    engine.fields()[3].setValue(date.month);
    engine.fields()[17].setValue(date.day);

    if (node != 0) {
        LoadFuzokuRows(db, report, node, engine.fuzokuRows);
        ClsTTate rec;
        LoadTateRecord(db, report, node, rec);
        for (const auto& [i, column] : TextColumns())
            text[i] = CnvStrVal(rec.COLDATA(column));
        BuildingFields& F = engine.fields();
        for (const auto& [i, column] : NumberColumns())
            F[i].setValue(CnvNumVal(rec.COLDATA(column)));
        F[15].setValue(F[7].number());
        F[11].setValue(F[9].number());
        F[12].setValue(F[10].number());
        const std::int32_t method = CnvLngVal(rec.COLDATA("F_SAIYO_GENKA_CHK"));
        engine.method = method == 1 ? BuildingEngine::Teiritu
                        : method == 2 ? BuildingEngine::Sonota
                                      : BuildingEngine::Teigaku;
        check[0] = CnvLngVal(rec.COLDATA("F_CHK_ZERO_CALC")) != 0 ? 1 : 0;
        check[1] = CnvLngVal(rec.COLDATA("F_FUZOKU_TITLE_PRN")) != 0 ? 1 : 0;
        check[2] = CnvLngVal(rec.COLDATA("F_CHK_YAKU_PRN")) == 1 ? 1 : 0;
        LoadSikitiRows(db, report, node, sikiti);
        LoadKentikuRows(db, report, node, engine.grid());
    }
    if (sikiti.rows.empty())
        sikiti.rows.emplace_back();
    engine.genkaBun = text[26];
    engine.hoseiNaiyo = text[6];
    engine.yakuPrint = check[2] != 0;
    layout = engine.SetKentikuSpreadLayout();
    engine.sikitiPrices = sikiti.prices();
    engine.recalcAllRows();
    check_();
}

void frmH40Model::Save(dao::Database& db)
{
    if (report_ == 0 || node_ == 0)
        return;
    SaveTateRecord(db, report_, node_, [this](ClsTTate& rec) {
        for (const auto& [i, column] : TextColumns())
            rec.COLDATA(column, vb::Variant(text[i]));
        const BuildingFields& F = engine.fields();
        for (const auto& [i, column] : NumberColumns())
            rec.COLDATA(column, vb::Variant(F[i].number()));
        rec.COLDATA("F_SAIYO_GENKA_CHK", vb::Variant(std::int16_t(engine.method == BuildingEngine::Teiritu ? 1
                                                                  : engine.method == BuildingEngine::Sonota ? 2
                                                                                                             : 0)));
        rec.COLDATA("F_CHK_ZERO_CALC", vb::Variant(std::int16_t(check[0] != 0 ? 1 : 0)));
        rec.COLDATA("F_FUZOKU_TITLE_PRN", vb::Variant(std::int16_t(check[1] != 0 ? 1 : 0)));
        rec.COLDATA("F_CHK_YAKU_PRN", vb::Variant(std::int16_t(check[2] != 0 ? 1 : 0)));
    });
    WriteSikitiRows(db, report_, node_, sikiti);
    WriteKentikuRows(db, report_, node_, engine.grid());
}

void frmH40Model::check_()
{
    if (!db_ || !db_->isOpen() || report_ == 0 || node_ == 0)
        return;
    try {
        sikitiLabel = checker_.Check(*db_, report_, node_, sikiti);
    } catch (const vb::VbError&) {
        // A check that cannot read is skipped like any failing step.
    }
}

void frmH40Model::CalcTateKakaku()
{
    engine.sikitiPrices = sikiti.prices();
    engine.CalcTateKakaku();
    check_();
}

void frmH40Model::KentikuCellChanged(int column, int row)
{
    engine.sikitiPrices = sikiti.prices();
    engine.onKentikuCellChanged(column, row);
    layout = engine.SetKentikuSpreadLayout();
    check_();
}

void frmH40Model::CalcSikitiRow(int row)
{
    sikiti.CalcSikitiRow(row);
    CalcTateKakaku();
}

void frmH40Model::CopyYukaMen()
{
    BuildingFields& F = engine.fields();
    const double v = F[1].number() != 0 ? F[1].number() : F[0].number();
    if (v == 0)
        return;
    F[4].setValue(v);
    CalcTateKakaku();
}

bool frmH40Model::MakeKentikuBun(dao::Database& db)
{
    const QString s = MakeKenchikuDateText(db, report_, node_, false);
    if (s.isEmpty())
        return false;
    text[17] = s;
    return true;
}

bool frmH40Model::MakeYukaMenBun(dao::Database& db)
{
    const QString s = MakeYukaMenText(db, report_, node_, 1);
    if (s.isEmpty())
        return false;
    text[10] = s;
    return true;
}

bool frmH40Model::MakeGenkaBun()
{
    engine.genkaBun = text[26];
    engine.hoseiNaiyo = text[6];
    engine.yakuPrint = check[2] != 0;
    if (!::MakeGenkaBun(engine))
        return false;
    text[26] = engine.genkaBun;
    return true;
}

bool frmH40Model::AutoBun() const
{
    return option.Settei(QStringLiteral("文章自動作成")) != 0;
}

bool frmH40Model::GenkaBunApplies() const
{
    return engine.method == BuildingEngine::Teigaku || engine.method == BuildingEngine::Teiritu;
}
