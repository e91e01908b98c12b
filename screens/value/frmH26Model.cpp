#include "screens/value/frmH26Model.h"

#include "screens/value/ManChoseiBlock.h"
#include "screens/value/ManHijunTable.h"
#include "screens/value/ManLandSites.h"
#include "screens/value/ManTateTable.h"
#include "screens/value/ValueLayout.h"
#include "screens/value/frmH24Model.h"

using D = ManScreenDesc;
using CK = ValueGrid::CellKind;

namespace {

static_assert(frmH26Model::kVaSisan == frmH25Model::kHySisan + 1 && frmH26Model::kVaHyoka == frmH25Model::kHyHyoka + 1,
              "the valuation table is frmH25's with one column inserted");

// Weights of one decimal within ±999.9, prices with grouping to the yen.
ManChoseiBlock::Style h26Block()
{
    ManChoseiBlock::Style block;
    block.weightFormat = QStringLiteral("##0.0");
    block.priceFormat = QStringLiteral("###,###,###,##0");
    block.weightLimit = 999.9;
    block.layout = ManChoseiBlock::Layout::InRows;
    return block;
}

// The separate cost screen's cost table with this screen's captions, the
// kind shown and the composition share after the cost price.
D::Grid h26SekiGrid(const D::Grid& h24)
{
    using M = frmH26Model;
    D::Grid g = h24;
    g.columns[1].hidden = false;
    g.columns[M::kSeKiso - 1].caption = QStringLiteral("加減算前積算価格　(円)");
    D::Column& site = g.columns[M::kSeSikiti - 1];
    site.caption = QStringLiteral("敷地権価格の加減算(円)");
    site.foreColor = ValueGrid::kRed;
    D::Column share = D::MakeColumn("構成比(%)", CK::Number, 1000, 1, "F_KOSEIHI", ValueGrid::kRed);
    share.typed = true;
    share.optionItem = QStringLiteral("構成割合");
    g.columns.push_back(share);
    return g;
}

// frmH25's valuation table with the allocated price inserted as column 6.
D::Grid h26HyokaGrid(const D::Grid& h25)
{
    using M = frmH26Model;
    D::Grid g = h25;
    // Its start value and the share copied from the cost table are drawn as
    // the table's other columns that are neither typed nor results.
    for (int col : {int(frmH25Model::kHyChosei), int(frmH25Model::kHyShare)})
        g.columns[std::size_t(col - 1)].foreColor = ValueGrid::kBlue;
    for (D::Column& c : g.columns) {
        if (c.target >= M::kVaWari)
            ++c.target;
        if (c.alternate >= M::kVaWari)
            ++c.alternate;
    }
    D::Column wari = D::MakeColumn("調整後の割付価格(円)", CK::Number, 1900, 0, "F_WARI_KAKAKU", ValueGrid::kRed);
    wari.saved = true;
    g.columns.insert(g.columns.begin() + (M::kVaWari - 1), wari);
    return g;
}

// The comparison table with the co-ownership parts as whole numbers.
D::Grid h26HijunGrid()
{
    D::Grid g = ManHijunTable::Grid(frmH26Model::kHijun);
    for (int col : {ManHijunTable::kBunsi, ManHijunTable::kBunbo})
        g.columns[std::size_t(col - 1)].decimals = 0;
    return g;
}

std::vector<D::Page> h26Pages(const D& d)
{
    using I = D::Item;
    using M = frmH26Model;
    const auto caption = [](const char* text, bool sameLine = false) {
        return I{I::Kind::Caption, 0, QString::fromUtf8(text), 0, sameLine};
    };
    // A text field by its column: the area list shares its index with ImText1 (1).
    const auto field = [&d](int index) {
        const D::Field* f = d.field(D::Field::Kind::Text, index);
        return I{I::Kind::Field, index, f ? f->column : QString(), 0, false};
    };
    const auto grid = [](int index) { return I{I::Kind::Grid, index, QString(), 0, false}; };
    // A text's line of buttons: master, optionally 文章自動作成, phrases, the
    // line-break hint; then the text. The buttons of a text without caption
    // start a line of their own.
    enum class Line { AfterCaption, Own };
    const auto text = [&](std::vector<I>& items, int drop, const char* master, int rep, int index, bool bun = false,
                          Line line = Line::AfterCaption) {
        items.push_back(I{I::Kind::DropButton, drop, QString::fromUtf8(master), index, line == Line::AfterCaption});
        if (bun)
            items.push_back(I{I::Kind::BunButton, 0, QString(), 0, true});
        items.push_back(I{I::Kind::RepTextButton, rep, QString(), index, true});
        items.push_back(I{I::Kind::Caption, 0, D::kLineBreakNote, 0, true});
        items.push_back(field(index));
    };

    // The land-price text (8) and its two buttons are never shown: the lot texts stand in their place.
    std::vector<I> one{caption("Ⅰ　積算価格の試算")};
    text(one, 8, "積算価格判定文章", 0, 25, false, Line::Own);
    one.insert(one.end(), {caption("１　敷地持分価格"), caption("※ 一体画地ごとに表や文章が印刷されます。"),
                           grid(value::kKakutiBun), grid(M::kShikiti), grid(value::kHosei), caption("２　建物の価格"),
                           caption("面積種類："), I{I::Kind::Field, 1, QStringLiteral("F_MEN_KBN"), 0, true},
                           caption("※ 現価率の内訳は建物画面で入力します。")});
    text(one, 3, "建物評価文章", 4, 2);
    one.insert(one.end(), {grid(M::kTate), caption("３　敷地利用権等の価格"), caption("※ 更地以外", true),
                           grid(M::kRiyoken), caption("敷地利用権価格追記文章")});
    text(one, 7, "土地補正率文章", 2, 0);
    one.insert(one.end(), {caption("４　敷地利用権等を加減した積算価格"), grid(M::kSeki), caption("追記文章：")});
    text(one, 1, "追記文章", 5, 5);

    std::vector<I> two{caption("Ⅱ　比準価格の試算"), grid(M::kHijun), caption("補正率の内訳：")};
    text(two, 4, "土地補正率文章", 6, 1);

    std::vector<I> three{caption("Ⅲ　評価額の判定"), caption("１　試算価格の調整")};
    const std::vector<I> rows = ManChoseiBlock::Items(h26Block());
    three.insert(three.end(), rows.begin(), rows.end());
    three.push_back(caption("調整理由："));
    text(three, 9, "調整価格文章", 7, 4);
    three.push_back(caption("２　評価額の決定"));
    text(three, 0, "評価額決定文章", 1, 3, false, Line::Own);
    three.insert(three.end(), {grid(M::kHyoka), caption("※占有減価率は０(ゼロ)を入力すると「---」と印字"),
                               caption("一括価格"), I{I::Kind::Field, 11, QStringLiteral("F_IKKATU_KAKAKU"), 0, true},
                               caption("各補正率内訳文章：")});
    text(three, 6, "土地補正率文章", 8, 20, true);
    three.insert(three.end(), {caption("その他記載事項："), caption("評価額の判定の後に追記する事項があれば記載する", true)});
    text(three, 5, "追記文章", 9, 7);
    return {{QStringLiteral("1 積算価格"), QStringLiteral("1 積算価格"), one},
            {QStringLiteral("2 比準価格"), QStringLiteral("2 比準価格"), two},
            {QStringLiteral("3 評価額決定"), QStringLiteral("3 評価額決定"), three}};
}

}  // namespace

frmH26Model::frmH26Model() : frmH25Model(Describe())
{
    costs_ = {kSeki, kSeKakaku, kSeShare};
    // This screen's share tags end in a blank.
    costs_.shareTagEnd = QStringLiteral(" * 100 ");
    hijunGrid_ = kHijun;
    totals_ = {{3, kShikiti, frmH24Model::kShKakaku}, {4, kTate, ManTateTable::kPrice}, {1, kRiyoken, frmH24Model::kRiKakaku}};
}

ManScreenDesc frmH26Model::Describe()
{
    // What this screen shares with the separate cost screen (format 3): the
    // texts but its second one, the area list, the lump sum, the land tables,
    // the cost table and the lot grids; with frmH25 (format 4) three texts and
    // the valuation table.
    const D h24 = frmH24Model::Describe();
    const D h25 = frmH25Model::Describe();
    D d;
    d.formName = QStringLiteral("frmH26");
    d.formatLabel = QStringLiteral("4-2");
    d.address = QStringLiteral("ホーム > 評価書 > 評価額算出（４－２マンション分離原価＋比準）");
    d.keepsAnyAreaKind = true;
    for (const D::Field& f : h24.fields)
        if (f.kind == D::Field::Kind::MenKbn || (f.kind == D::Field::Kind::Text && f.index != 1) ||
            (f.kind == D::Field::Kind::Number && f.index == 11))
            d.fields.push_back(f);
    // frmH25's sentence on the cost price (its tip this screen's own), comparison
    // breakdown and reason for the reconciliation.
    D::Field sekisan = *h25.field(D::Field::Kind::Text, 25);
    sekisan.comment = QStringLiteral("【評価額決定文章】　文章入力");
    d.fields.push_back(sekisan);
    for (int index : {1, 4})
        d.fields.push_back(*h25.field(D::Field::Kind::Text, index));
    for (D::Field f : ManChoseiBlock::Fields(h26Block())) {
        // Only the two totals and the appraised value explain themselves here.
        if (f.index != 17 && f.index != 33)
            f.comment.clear();
        d.fields.push_back(f);
    }
    d.groupColumns = h24.groupColumns;

    d.grids = {*h24.grid(kRiyoken),
               h26HyokaGrid(*h25.grid(kHyoka)),
               *h24.grid(kShikiti),
               ManTateTable::Grid(kTate, "専有床面積（㎡）"),
               h26SekiGrid(*h24.grid(kSeki)),
               h26HijunGrid(),
               *h24.grid(value::kHosei),
               *h24.grid(value::kKakutiBun)};
    d.pages = h26Pages(d);
    d.loaders = {{D::Loader::Table, kShikiti}, {D::Loader::Table, kRiyoken}, {D::Loader::Table, kTate},
                 {D::Loader::Table, kHijun},   {D::Loader::Table, kSeki},    {D::Loader::Table, kHyoka},
                 {D::Loader::Kakuti}};
    d.savers = {{D::Saver::Group}, {D::Saver::Table, kSeki}, {D::Saver::Table, kHyoka}, {D::Saver::Kakuti}};
    d.numberSteps = ManChoseiBlock::Steps();
    d.otherNumbers = D::Step::Ikkatu;
    d.createBun = {D::Bun::LotHosei, D::Bun::Bun};
    d.computedTakeNoStop = true;
    return d;
}

// --- set-up and loading ---------------------------------------------------------------------

void frmH26Model::SetupTables()
{
    const bool kyoyu = option.Settei("共有持分割合") == 1;
    // The individual factor: three whole digits and two decimals.
    grid(kSeki).setNumberFormat(kSeKobetu, 2, -999.99, 999.99);
    ValueGrid& shikiti = grid(kShikiti);
    shikiti.column(frmH24Model::kShBunsi).hidden = !kyoyu;
    shikiti.column(frmH24Model::kShBunbo).hidden = !kyoyu;
    ManTateTable::Setup(grid(kTate), option, true);
    ManHijunTable::Setup(grid(kHijun), option);
}

bool frmH26Model::TakesRow(int gridIndex, std::int32_t kind, const TableRecord* rec) const
{
    return frmH24Model::ListsRow(gridIndex, kind, rec);
}

void frmH26Model::RowLoaded(int gridIndex, int row, const TableRecord& rec)
{
    if (gridIndex == kRiyoken)
        grid(kRiyoken).setText(frmH24Model::kRiWariai, row, frmH24Model::RiyokenWariai(option, rec));
}

void frmH26Model::AfterLoaders(dao::Database& db)
{
    ReadOwnOptions(db);
    ManLandSites::SignLandRows(db, report, grid(kSeki), kSeSikiti);
    LoadGenkaRitu(db, kTate, ManTateTable::kGenka);
}

// --- computations ----------------------------------------------------------------------------------

void frmH26Model::CostRowHow(int row, ManCalc::CostRow& how) const
{
    (void)row;
    how = frmH24Model::SekiCostRow();
}

double frmH26Model::Apportion(int row, QString* formula)
{
    QString text;
    const double v = frmH25Model::Apportion(row, &text);
    ValueGrid& t = grid(kHyoka);
    // A land's share is a building-fit land price, any other a building price.
    const char* item = t.text(2, row) == QStringLiteral("土地") ? "建付地価格" : "建物の価格";
    t.setValue(kVaWari, row, ManCalc::RoundBy(PropertyOption(t.row(row).node), item, v, 0, v));
    wariFormulas_[row] = text + QStringLiteral("/ 100");
    // The corrections start again from the rounded price.
    const double wari = t.value(kVaWari, row);
    if (formula)
        *formula = ManCalc::Num(wari);
    return wari;
}

QString frmH26Model::WariFormula(int row) const
{
    const auto it = wariFormulas_.find(row);
    return it == wariFormulas_.end() ? QString() : it->second;
}

// --- texts -----------------------------------------------------------------------------------------

std::optional<QString> frmH26Model::MakeHoseiBun(dao::Database& db, int row)
{
    return ManBunMaker::MakeHoseiBun(*this, db, row, frmH24Model::LotStyle());
}

std::optional<QString> frmH26Model::MakeBun2(dao::Database& db)
{
    // No second text: the cost table's factors are not broken down here.
    (void)db;
    return std::nullopt;
}
