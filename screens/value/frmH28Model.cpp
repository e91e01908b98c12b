/*
 * Splits the comparison total of a condominium into building and land prices and values each
 * property from its part. The buildings' sum is taken off the comparison total, the remainder is
 * spread over the lots by area, and each lot's price gives the site-right price that is taken off
 * the land and added to the units referring to it. AfterLoaders prepares the options, rates and
 * references and then runs the split, whose results sit in the grids for the valuation steps and
 * the savers to read. After saving, the new site-right prices are also written into the site rows
 * of the buildings and units.
 */
#include "screens/value/frmH28Model.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/TreeQueries.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTToti.h"
#include "screens/building/core/SikitiRows.h"
#include "screens/value/ValueRoutines.h"

#include <cmath>

using D = ManScreenDesc;
using CK = ValueGrid::CellKind;

namespace {

// Has to equal the base class's grid number, because its row calculation, lump sum and WriteRow
// work on grid 2 directly.
constexpr int kH28Grid = 2;

// A 0 marks a column this valuation table lacks. The market rate and the shares stand in the
// comparison and building tables instead, and the base class skips them here.
frmH27Model::Cols h28Cols()
{
    frmH27Model::Cols c;
    c.senyuBefore = frmH28Model::kH8SenyuBefore;
    c.sijo = 0;
    c.quelbo = frmH28Model::kH8Quelbo;
    c.senyu = frmH28Model::kH8Senyu;
    c.senyuGaku = frmH28Model::kH8SenyuGaku;
    c.kojo = frmH28Model::kH8Kojo;
    c.kojoGaku = frmH28Model::kH8KojoGaku;
    c.sisan = frmH28Model::kH8Sisan;
    c.hyoka = frmH28Model::kH8Hyoka;
    c.bunsi = 0;
    c.bunbo = 0;
    return c;
}

}  // namespace

frmH28Model::frmH28Model() : frmH27Model(Describe(), h28Cols(), false, QStringLiteral("イ")) {}

ManScreenDesc frmH28Model::Describe()
{
    D d;
    d.formName = QStringLiteral("frmH28");
    d.formatLabel = QStringLiteral("5-2");
    d.address = QStringLiteral("ホーム > 評価書 > 評価額算出（５－２マンション分離比準）");
    d.fields = {
        {D::Field::Kind::MenKbn, 1, QStringLiteral("F_MEN_KBN"), QString(), QStringLiteral("【面積区分】　いずれか選択")},
        D::Field::Text(1, "F_HIJUN_HOSEI_BUN", "土地補正率文章", "【各補正率の内訳】　内容を入力"),
        D::Field::Text(3, "F_HYOKA_HANTEI_BUN", "評価額決定文章", "【評価の条件】　文章入力"),
        D::Field::Text(2, "F_TATE_RIYU_BUN", "建物評価文章", "【建物価格決定文章】　文章入力"),
        D::Field::Text(8, "F_TOTI_RIYU_BUN", "土地評価文章", "【建付地価格決定文章】　文章入力"),
        D::Field::Number(17, "F_HIJUN_TOTAL", "【マンション一括価格】　基本価格", true),
        D::Field::Number(0, "F_TATE_KEI", "【建物価格】　建物価格の合計", true),
        D::Field::Number(1, "F_TOTI_KEI", "【土地価格】　マンション一括価格－建物価格", true),
        D::Field::Number(2, "F_TISEKI_KEI", "【全体地積】　土地の地積の合計", true, "#,##0.00"),
        D::Field::Text(0, "F_SIKITI_BUN", "土地補正率文章",
                 "【敷地利用権価格追記文章】　敷地利用権割合の内容等、追記する文章がある場合に入力"),
        D::Field::Number(11, "F_IKKATU_KAKAKU", "【一括価格】　上記表の評価額合計", true),
        D::Field::Text(20, "F_TOTI_HOSEI_BUN", "土地補正率文章", "【各補正率の内訳】　内容を入力"),
        D::Field::Text(7, "F_SONOTA_BUN", "追記文章",
                 "【その他の記載事項】　表の下へ記載事項がある場合はここへ文章を入力　調整割合やその他の控除減価等の理由を記載"),
    };
    d.groupColumns = {QStringLiteral("F_UTIWAKE_TOTAL")};

    // Gives each table the same first three columns, so a table's own columns start at 4.
    const auto head = [](const char* number) {
        D::Column id = DescCol("物件ID", CK::Number, 700);
        id.hidden = true;
        D::Column kind = DescCol("種類", CK::Text, 700);
        kind.hidden = true;
        return std::vector<D::Column>{id, kind, DescCol(number, CK::Text, 900)};
    };
    // The position in the list is the column number the calculations use: the comparison table's
    // basic price is 11, the building price 10, a lot's area 4 and its price 5. Inserting a column
    // means changing those numbers too.
    const auto grid = [&](int index, D::Rows rows, const char* number, std::vector<D::Column> own) {
        D::Grid g;
        g.index = index;
        g.rows = rows;
        g.columns = head(number);
        // The valuation table's number reads blue with the prices the split gives it.
        if (index == kH28Grid)
            g.columns.back().foreColor = kBlue;
        g.columns.insert(g.columns.end(), own.begin(), own.end());
        return g;
    };
    // Has no source column; AfterLoaders fills it through LoadGenkaRitu as column 8.
    D::Column genka = DescCol("現価率", CK::Number, 900, 3);
    genka.optionItem = QStringLiteral("建物現価率");
    D::Column tateSijo = DescCol("市場性修正", CK::Number, 1100, 2, "F_TATE_SIJO_RITU");
    tateSijo.optionItem = QStringLiteral("市場性修正率");
    D::Column shisan = DescCol("試算価格", CK::Number, 1300);
    shisan.hidden = true;
    D::Column haniKakaku = DescCol("敷地権の及ぶ範囲の敷地価格（円）", CK::Number, 3100, 0, "F_SIKITI_HANI_KAKAKU");
    // Calculated by CalcManBunri from the lot's price and the two areas, and stored when the site
    // table is saved.
    haniKakaku.saved = true;
    D::Column bunsi = DescCol("権利割合(分子)", CK::Number, 1300, 0, "F_SIKITI_RITU");
    bunsi.optionItem = QStringLiteral("敷地利用権割合");
    D::Column bunbo = DescCol("権利割合(分母)", CK::Number, 1300, 0, "F_SIKITI_RITU2");
    bunbo.optionItem = bunsi.optionItem;
    // Has no source either. AfterLoaders writes the codes of the referenced lands here, and
    // GetSikitiKakaku reads them back to find the prices to add.
    D::Column sansho = DescCol("敷地物件番号", CK::Text, 1300);
    sansho.foreColor = kBlue;
    D::Column kiso = DescCol("加減算前価格(円)", CK::Number, 1600, 0, "F_KISO_KAKAKU");
    kiso.saved = true;
    kiso.foreColor = kBlue;
    // Saved as its absolute value (WriteRow).
    D::Column sikiti = DescCol("敷地利用権価格の加減算(円)", CK::Number, 2600, 0, "F_SIKITI_KAKAKU");
    sikiti.foreColor = kBlue;
    d.grids = {
        grid(kSiteGrid, D::Rows::SiteLands, "物件番号",
             {DescCol("敷地価格（円）", CK::Number, 1500, 0, "F_KISO_KAKAKU"),
              DescCol("地積(㎡)", CK::Number, 1100, 2, "F_TISEKI_CALC"),
              DescCol("敷地権の及ぶ範囲(㎡)", CK::Number, 2000, 2, "F_SIKITI_HANI_TISEKI"), haniKakaku, bunsi, bunbo,
              DescCol("借地権割合", CK::Number, 1000, 2, "F_SHAKUTI_RITU"),
              DescCol("敷地権内容", CK::Text, 1500, 0, "F_SIKITI_NAIYO"),
              DescCol("敷地利用権価格", CK::Number, 1600, 0, "F_SIKITI_KAKAKU")}),
        grid(kH28Grid, D::Rows::Valued, "物件番号",
             {kiso, sansho, sikiti,
              // Both occupancy columns hold F_SENYU_RITU: the shown one is written (WriteRow).
              DescTyped(DescCol("占有減価(率)", CK::Number, 1200, 2, "F_SENYU_RITU"), nullptr, false),
              DescTyped(DescCol("競売市場修正率", CK::Number, 1500, 2, "F_QUELBO_RITU"), "競売市場性修正率"),
              DescTyped(DescCol("占有減価率", CK::Number, 1200, 2, "F_SENYU_RITU"), nullptr, false),
              DescTyped(DescCol("占有減価実額(円)", CK::Number, 1300, 0, "F_SENYU_GAKU")),
              DescTyped(DescCol("その他の控除減　価(率)", CK::Number, 1300, 2, "F_KOJO_RITU")),
              DescTyped(DescCol("その他控除減価 (円)", CK::Number, 1300, 0, "F_KOJO_GAKU")),
              DescComputed(DescCol("試算価格", CK::Number, 1500, 0, "F_SISAN_KAKAKU")),
              DescTyped(DescComputed(DescCol("評価額", CK::Number, 1500, 0, "F_HYOKAGAKU")))}),
        grid(kHijunGrid, D::Rows::ChildUnits, "番号",
             {DescCol("標準階の比準価格(円／㎡)", CK::Number, 2400, 0, "F_HYOJUN_HIJUN"),
              DescCol("専有面積(㎡)", CK::Number, 1100, 2, "F_YUKA_MEN_CALC2"),
              DescCol("個別格差", CK::Number, 900, 2, "F_KOBETU_RITU3"),
              DescCol("共有持分(分子)", CK::Number, 1100, 0, "F_KYOYU_BUNSI2"),
              DescCol("共有持分(分母)", CK::Number, 1100, 0, "F_KYOYU_BUNBO2"),
              DescCol("市場性修正率", CK::Number, 1300, 2, "F_SIJO_RITU3"), shisan,
              DescCol("基本価格(円)", CK::Number, 1500, 0, "F_HIJUN_KAKAKU")}),
        grid(kTateGrid, D::Rows::ChildUnits, "物件番号",
             {DescCol("再調達原価（円）", CK::Number, 1800, 0, "F_SAICHITATU_GENKA"),
              DescCol("現況床面積（㎡）", CK::Number, 1600, 2, "F_YUKA_MEN_CALC"),
              DescCol("共有持分(分子)", CK::Number, 1100, 0, "F_KYOYU_BUNSI"),
              DescCol("共有持分(分母)", CK::Number, 1100, 0, "F_KYOYU_BUNBO"), genka, tateSijo,
              DescCol("建物の価格", CK::Number, 1500, 0, "F_KISO_KAKAKU")}),
        grid(kLotGrid, D::Rows::LotLands, "物件番号",
             {DescCol("地積（㎡）", CK::Number, 1200, 2, "F_TISEKI_CALC"),
              DescCol("土地の価格(円)", CK::Number, 1600, 0, "F_KISO_KAKAKU")}),
    };
    for (D::Grid& g : d.grids)
        g.minHeight = 110;

    const auto number = [](int index, const char* caption, const char* column, const char* unit = nullptr) {
        std::vector<D::Item> items{PageCaption(caption, true), PageField(index, column, true)};
        if (unit)
            items.push_back(PageCaption(unit, true));
        return items;
    };
    std::vector<D::Item> page2 = {
        PageCaption("Ⅱ　評価額の決定"), PageCaption(""), PageDrop(0, "評価額決定文章", 3),
        PageRep(1, 3), PageNote(), PageField(3, "F_HYOKA_HANTEI_BUN"), PageCaption("１　建物価格の査定"),
        PageCaption(""), PageDrop(3, "建物評価文章", 2), PageRep(4, 2), PageNote(),
        PageField(2, "F_TATE_RIYU_BUN"), PageGrid(kTateGrid),
        PageCaption("２　土地価格の査定"), PageCaption(""), PageDrop(2, "土地評価文章", 8),
        PageRep(3, 8), PageNote(), PageField(8, "F_TOTI_RIYU_BUN"), PageCaption("")};
    for (const auto& part : {number(17, "マンション一括価格", "F_HIJUN_TOTAL"), number(0, "建物価格", "F_TATE_KEI"),
                             number(1, "土地価格", "F_TOTI_KEI"), number(2, "全体地積", "F_TISEKI_KEI", "㎡")})
        page2.insert(page2.end(), part.begin(), part.end());
    page2.insert(page2.end(),
                 {PageGrid(kLotGrid), PageCaption("３　敷地利用権価格"), PageCaption("※ 更地以外", true),
                  PageGrid(kSiteGrid), PageCaption("敷地利用権価格追記文章"), PageDrop(6, "土地補正率文章", 0),
                  PageRep(2, 0), PageNote(), PageField(0, "F_SIKITI_BUN"), PageCaption("４　評価額"),
                  PageCaption("※占有減価率は０(ゼロ)を入力すると「---」と印字", true), PageGrid(kH28Grid),
                  PageCaption("一括価格"), PageField(11, "F_IKKATU_KAKAKU", true), PageCaption("補正率の内訳："),
                  PageDrop(4, "土地補正率文章", 20), PageBun(0), PageRep(5, 20), PageNote(),
                  PageField(20, "F_TOTI_HOSEI_BUN"), PageCaption("その他記載事項："),
                  PageCaption("評価額の判定の後に追記する事項があれば記載する", true), PageDrop(5, "追記文章", 7),
                  PageRep(6, 7), PageNote(), PageField(7, "F_SONOTA_BUN")});
    d.pages = {
        {QStringLiteral("1 評価額算出の過程"), QStringLiteral("1 算出過程"),
         {PageCaption("１　基本価格の査定"), PageCaption("面積種類："), PageField(1, "F_MEN_KBN", true),
          PageGrid(kHijunGrid), PageCaption("補正率の内訳："), PageDrop(1, "土地補正率文章", 1),
          // The page's own 文章自動作成 has no action (MakeBun2 composes nothing here).
          PageBun(1), PageRep(0, 1), PageNote(), PageField(1, "F_HIJUN_HOSEI_BUN")}},
        {QStringLiteral("2 評価額決定"), QStringLiteral("2 評価額決定"), page2},
    };
    // The split needs several of these tables at once, so it waits for AfterLoaders, when the five
    // are filled.
    d.loaders = {{D::Loader::Table, kTateGrid},
                 {D::Loader::Table, kHijunGrid},
                 {D::Loader::Table, kLotGrid},
                 {D::Loader::Table, kSiteGrid},
                 {D::Loader::Table, kH28Grid}};
    // The building, comparison and lot tables are not written back. A lot's new price is stored
    // through the valuation table, which receives it as the price before additions.
    d.savers = {{D::Saver::Group}, {D::Saver::Table, kSiteGrid}, {D::Saver::Table, kH28Grid}};
    d.otherNumbers = D::Step::Ikkatu;
    d.createBun = {D::Bun::Bun};
    return d;
}

// --- set-up and loading ---------------------------------------------------------------------

void frmH28Model::SetupSpreadCols()
{
    frmH27Model::SetupSpreadCols();
    const bool kyoyu = option.Settei("共有持分割合") == 1;
    // Each pair holds the numerator and denominator columns of the co-ownership share: 7 and 8 in
    // the comparison table, 6 and 7 in the building table.
    for (const auto& [index, cols] : {std::pair{kHijunGrid, std::pair{7, 8}}, std::pair{kTateGrid, std::pair{6, 7}}}) {
        ShowCol(grid(index), cols.first, kyoyu);
        ShowCol(grid(index), cols.second, kyoyu);
    }
    const std::int32_t sijo = option.Settei("市場性修正率");
    // Column 9 of the building table is its market correction, shown for settings 1 and 2.
    ShowCol(grid(kTateGrid), 9, sijo == 1 || sijo == 2);
}

void frmH28Model::AfterLoaders(dao::Database& db)
{
    // Must come before the two calls below: it clears the option sets and reads those of the
    // valuation table, and the calls then add the lots' and site lands' sets that the split rounds
    // by.
    frmH27Model::AfterLoaders(db);
    ReadOwnOptions(db, kLotGrid);
    ReadOwnOptions(db, kSiteGrid);
    LoadGenkaRitu(db, kTateGrid, 8);
    ValueGrid& t = grid(kH28Grid);
    for (int r = 1; r <= t.rowCount(); ++r) {
        const ValueGrid::Row& row = t.row(r);
        // Filled for each row before the split runs, since a unit's site-right price is summed
        // from this list.
        t.setText(kH8Sansho, r, ListSanshoBukken(db, report, row.node));
        if (row.kind != 2)
            continue;
        ClsTToti toti;
        toti.Clear();
        // A link row that cannot be read counts like one without the mark, and the land's stored
        // price gets its sign below.
        if (toti.ReadLinkRow(db, {vb::Variant(report), vb::Variant(row.node)}) &&
            CnvLngVal(toti.COLDATA(QStringLiteral("F_RUIKEI"))) == 1) {
            ValueGrid::Cell& c = t.cell(kH8Sikiti, r);
            c.blank = true;
            c.value = 0;
        } else {
            // The price is stored without a sign, so a land's deduction gets its minus back:
            // 180,000 in the table becomes -180,000 in the cell.
            t.setValue(kH8Sikiti, r, -t.value(kH8Sikiti, r));
        }
    }
    // Last, because it uses the option sets and the reference lists prepared above, and replaces
    // loaded prices with those of the split.
    CalcManBunri();
}

// --- the split ---------------------------------------------------------------------------------

int frmH28Model::rowOf(int gridIndex, std::int32_t code) const
{
    const ValueGrid& t = grid(gridIndex);
    for (int r = 1; r <= t.rowCount(); ++r)
        if (t.row(r).node == code)
            return r;
    // Rows count from 1, so 0 can stand for a code that is not listed. If a code occurs twice, the
    // first row is taken.
    return 0;
}

// Works from the totals down to the lots, the site rights and the valuation rows, each stage
// reading the cells the one before has set. With a comparison total of 30,000,000 and buildings of
// 12,000,000, the land is 18,000,000; over lots of 100 and 200 ㎡ that makes 6,000,000 and
// 12,000,000.
void frmH28Model::CalcManBunri()
{
    QString tag;
    SetNumber(17, ValueRoutines::SumColumn(grid(kHijunGrid), 11, tag));
    SetFormula(17, tag);
    SetNumber(0, ValueRoutines::SumColumn(grid(kTateGrid), 10, tag));
    SetFormula(0, tag);
    // The land has no price of its own in the comparison; it is what remains after the buildings,
    // so fields 17 and 0 must be set before this.
    SetNumber(1, Number(17) - Number(0));
    SetFormula(1, ManBunMaker::DisplayText(*this, 17) + QStringLiteral(" - ") + ManBunMaker::DisplayText(*this, 0));
    SetNumber(2, ValueRoutines::SumColumn(grid(kLotGrid), 4, tag));
    SetFormula(2, tag);

    // The land price by area over the lots; the last lot takes what is left, so they add up to it.
    const double land = Number(1);
    const double area = Number(2);
    // Holds what the lots so far have not taken. With 10,000,000 over three equal lots and
    // rounding to whole yen, the first two get 3,333,333 and the last 3,333,334.
    double rest = land;
    ValueGrid& lots = grid(kLotGrid);
    lotFormulas_.clear();
    for (int r = 1; r <= lots.rowCount(); ++r) {
        double price = 0;
        QString formula;
        // A single lot is also the last one, so it takes the whole land price without division or
        // rounding.
        if (r == lots.rowCount()) {
            price = rest;
            formula = ManCalc::Num(rest);
        } else {
            const double lotArea = lots.value(4, r);
            formula = ManCalc::Num(land) + QStringLiteral(" * (") + ManCalc::Num(lotArea) + QStringLiteral(" / ") +
                      ManCalc::Num(area) + QLatin1Char(')');
            // With a total area of 0 the division is skipped: the earlier lots get 0 and the last
            // one the full amount.
            if (area != 0) {
                const double raw = land * (lotArea / area);
                // Rounded by the lot's own option set, or the group's if none was read for it.
                price = ManCalc::RoundBy(PropertyOption(lots.row(r).node), "建付地価格", raw, 0, raw);
            }
        }
        lots.setValue(5, r, price);
        lotFormulas_[r] = formula;
        // Takes off the figure read back from the cell, so the remainder agrees with what the
        // table holds.
        rest -= lots.value(5, r);
    }

    // Each land's site-right price from its own lot's price, found by the land's code.
    ValueGrid& sites = grid(kSiteGrid);
    siteFormulas_.clear();
    for (int r = 1; r <= sites.rowCount(); ++r) {
        // The loaded price stands only for a land that the lot table does not list; otherwise the
        // lot's new price replaces it.
        double base = sites.value(kSiKiso, r);
        if (const int lot = rowOf(kLotGrid, sites.row(r).node)) {
            base = lots.value(5, lot);
            sites.setValue(kSiKiso, r, base);
        }
        const double chiseki = sites.value(kSiChiseki, r), hani = sites.value(kSiHani, r);
        // Reduces the price to the area the site right covers: 6,000,000 for 100 ㎡ of which 50 are
        // covered gives 3,000,000. If either area is 0, the whole price counts.
        if (chiseki != 0 && hani != 0)
            base = ValueRoutines::Rounded(base * hani / chiseki, 0, 0);
        sites.setValue(kSiHaniKakaku, r, base);
        base = sites.value(kSiHaniKakaku, r);
        double price = 0;
        QString formula = QStringLiteral("0");
        const double bunbo = sites.value(kSiBunbo, r);
        // A denominator of 0 leaves the price at 0 and the formula at "0". Otherwise a base of
        // 3,000,000 with a share of 1 / 10 and a leasehold ratio of 0.6 gives 180,000.
        if (bunbo != 0) {
            const double bunsi = sites.value(kSiBunsi, r);
            price = base * bunsi / bunbo * sites.value(kSiShakuti, r);
            formula = ManCalc::Num(base) + QStringLiteral(" * ") + ManCalc::Num(bunsi) + QStringLiteral(" / ") +
                      ManCalc::Num(bunbo);
        }
        price = ManCalc::RoundBy(PropertyOption(sites.row(r).node), "敷地利用権価格", price, 0, price);
        sites.setValue(kSiKakaku, r, price);
        siteFormulas_[r] = formula;
    }

    ValueGrid& t = grid(kH28Grid);
    for (int r = 1; r <= t.rowCount(); ++r) {
        // The kind decides the source of the price: 2 is a land and draws on the lot table, 3 a
        // building and 5 a unit, which draw on the building table.
        const std::int32_t code = t.row(r).node, kind = t.row(r).kind;
        // A building (or a unit) that the building-price table does not list
        // is outside the comparison's lump sum: it keeps the price its own
        // screen stores, the one the printout's building table shows, where
        // the split would give it 0 and a recalculation would store that over it.
        if ((kind != 3 && kind != 5) || rowOf(kTateGrid, code) != 0)
            t.setValue(kH8Kiso, r, GetKisoKakaku(code, kind));
        // Needs the finished site table, as a unit's figure is the sum of prices set in the loop
        // above.
        const double sikiti = GetSikitiKakaku(code, kind);
        // What is taken off a land is added to the unit referring to it: with a right of 180,000 a
        // land at 6,000,000 comes to 5,820,000 and a unit at 12,000,000 to 12,180,000.
        t.setValue(kH8Sikiti, r, kind == 2 ? -sikiti : sikiti);
    }
}

// Returns 0 for a code its table does not list and for other kinds. CalcManBunri therefore checks
// that a building or unit is listed before it stores the result.
double frmH28Model::GetKisoKakaku(std::int32_t code, std::int32_t kind) const
{
    if (kind == 2) {
        const int r = rowOf(kLotGrid, code);
        return r ? grid(kLotGrid).value(5, r) : 0.0;
    }
    if (kind == 3 || kind == 5) {
        const int r = rowOf(kTateGrid, code);
        return r ? grid(kTateGrid).value(10, r) : 0.0;
    }
    return 0;
}

// The result carries no sign of its own; the caller turns it negative for a land. A land reads its
// own row in the site table, while a building or unit goes by the list in its valuation row.
double frmH28Model::GetSikitiKakaku(std::int32_t code, std::int32_t kind) const
{
    if (kind == 2) {
        const int r = rowOf(kSiteGrid, code);
        return r ? grid(kSiteGrid).value(kSiKakaku, r) : 0.0;
    }
    if (kind != 3 && kind != 5)
        return 0;
    const int row = rowOf(kH28Grid, code);
    if (!row)
        return 0;
    // A list of "12,15" adds the prices of lands 12 and 15. A code without a row in the site table
    // adds nothing.
    double sum = 0;
    // Each land the unit refers to adds its whole site-right price.
    for (const QString& listed : grid(kH28Grid).text(kH8Sansho, row).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const int r = rowOf(kSiteGrid, listed.toInt()))
            sum += grid(kSiteGrid).value(kSiKakaku, r);
    return sum;
}

// --- valuation rows and totals -----------------------------------------------------------------

double frmH28Model::BasePrice(int row, QString& formula) const
{
    // A plain addition serves lands and units alike, because the site-right cell already holds a
    // land's amount as a negative.
    const ValueGrid& t = grid(kH28Grid);
    const double kiso = t.value(kH8Kiso, row), sikiti = t.value(kH8Sikiti, row);
    formula = ManCalc::Num(kiso) + QStringLiteral(" + ") + ManCalc::Num(sikiti);
    return kiso + sikiti;
}

// Area, individual factor and market rate are not steps here: they stand in the comparison table,
// and the base price is already a whole amount. What remains are the occupancy, auction and other
// deductions, applied in the same order as on the unsplit screen.
std::vector<ManCalc::Step> frmH28Model::Steps() const
{
    using S = ManCalc::Step;
    using Op = S::Op;
    return {{kH8SenyuBefore, Op::Multiply}, {kH8Quelbo, Op::Multiply, true},
            {kH8Senyu, Op::Multiply},       {kH8SenyuGaku, Op::Subtract, false, true},
            {kH8Kojo, Op::Multiply},        {kH8KojoGaku, Op::Subtract}};
}

// Refreshes the two table totals together with the lump sum, so the figures under the tables
// follow whenever the sum is taken anew.
void frmH28Model::CalcIkkatuKakaku()
{
    QString tag;
    // The keys 4 and 1 have to match kTateGrid and kSiteGrid, since the screen asks for a total by
    // its grid number.
    ntotals_[4] = ValueRoutines::SumColumn(grid(kTateGrid), 10, tag);
    ntotalFormulas_[4] = tag;
    ntotals_[1] = ValueRoutines::SumColumn(grid(kSiteGrid), kSiKakaku, tag);
    ntotalFormulas_[1] = tag;
    frmH27Model::CalcIkkatuKakaku();
}

// Gives 0 until the totals have been taken for the first time.
double frmH28Model::NTotal(int index) const
{
    const auto it = ntotals_.find(index);
    return it == ntotals_.end() ? 0.0 : it->second;
}

QString frmH28Model::NTotalFormula(int index) const
{
    const auto it = ntotalFormulas_.find(index);
    return it == ntotalFormulas_.end() ? QString() : it->second;
}

// Rows are those of the last split, which empties the map before refilling it; a row it did not
// reach gives an empty text.
QString frmH28Model::LotFormula(int row) const
{
    const auto it = lotFormulas_.find(row);
    return it == lotFormulas_.end() ? QString() : it->second;
}

// Kept like the lots' formulas, but by the rows of the site table.
QString frmH28Model::SiteFormula(int row) const
{
    const auto it = siteFormulas_.find(row);
    return it == siteFormulas_.end() ? QString() : it->second;
}

void frmH28Model::WriteRow(int gridIndex, int row, TableRecord& rec) const
{
    // The base class writes the occupancy rate from the shown column. Its market rate part does
    // nothing here because that column number is 0.
    frmH27Model::WriteRow(gridIndex, row, rec);
    const QString sikiti = QStringLiteral("F_SIKITI_KAKAKU");
    if (gridIndex == kH28Grid && rec.CheckIndex(sikiti))
        rec.COLDATA(sikiti, vb::Variant(std::fabs(grid(kH28Grid).value(kH8Sikiti, row))));
    // A land's cost price is its building-fit price less its site-right
    // price as stored (the absolute figure), a building's its price plus
    // it: their screens show it from the prices stored here, so it is
    // stored with them, whichever screen is saved last.
    const QString seki = QStringLiteral("F_SEKI_KAKAKU");
    if (gridIndex != kH28Grid || !rec.CheckIndex(seki))
        return;
    const ValueGrid& t = grid(kH28Grid);
    const std::int32_t kind = t.row(row).kind;
    // Units, kind 5, get no cost price from this screen; the column is set for lands and
    // buildings.
    if (kind == 2 || kind == 3) {
        const double site = std::fabs(t.value(kH8Sikiti, row));
        // The sign is taken from the kind and not from the cell: a land at 6,000,000 with a right
        // of 180,000 is stored as 5,820,000, a building with the same figures as 6,180,000.
        double v = t.value(kH8Kiso, row) + (kind == 2 ? -site : site);
        std::int16_t position = 0;
        rec.COLDATA(seki, vb::Variant(HasuShori(v, 0, position)));
    }
}

void frmH28Model::AfterSavers(dao::Database& db) const
{
    // The site rows of the units and buildings take the site-right prices of
    // this split, the ones their stored site-right prices add up: their
    // screens show rows that agree with what is stored, and a land's screen
    // pushes the same price into them again.
    const ValueGrid& t = grid(kH28Grid);
    const ValueGrid& sites = grid(kSiteGrid);
    for (int r = 1; r <= t.rowCount(); ++r) {
        const std::int32_t node = t.row(r).node, kind = t.row(r).kind;
        // Lands are passed over; the rows updated here belong to buildings and units.
        if (kind != 3 && kind != 5)
            continue;
        // The layout has to fit the property's kind, and its own options apply to the
        // recalculation of the rows.
        SikitiRows rows(PropertyOption(node), kind == 5 ? SikitiRows::Layout::Unit : SikitiRows::Layout::Building);
        // A read that fails has said so: the rows stay as stored.
        if (!LoadSikitiRows(db, report, node, rows))
            continue;
        bool changed = false;
        for (int i = 1; i <= rows.rowCount(); ++i) {
            const int site = rowOf(kSiteGrid, rows.row(i).code());
            // A row without a land code, or for a land outside the site table, keeps its stored
            // price.
            if (rows.row(i).code() == 0 || site == 0)
                continue;
            rows.row(i).set(SikitiRow::TotiKakaku, sites.value(kSiKakaku, site));
            // Recalculated right after the new price is set, so the row's dependent figures are
            // written along with it.
            rows.CalcSikitiRow(i);
            changed = true;
        }
        // The flag records that a row was matched, not that its price differs. A property without
        // a match is not written at all.
        if (changed)
            WriteSikitiRows(db, report, node, rows);
    }
}
