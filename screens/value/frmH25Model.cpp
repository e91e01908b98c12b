/*
 * Describes a condominium valuation screen as data and supplies its arithmetic and composed texts,
 * without widgets. Describe() builds the fields, grids, pages and load and save lists handed to
 * the base class; SetupSpreadCols() then shapes the columns by the group's options, and
 * AfterLoaders() finishes the loaded rows. Recalc() goes from cost rows to totals 17 and 18, the
 * shares, the reconciliation, the valuation rows and the lump sum, each stage reading what the one
 * before left. Valuation columns that a derived screen may move are reached through HyCol(), so
 * that screen can reuse the chain and the texts.
 */
#include "screens/value/frmH25Model.h"
#include "screens/value/frmH296Model.h"

#include "screens/value/ManChoseiBlock.h"
#include "screens/value/ManHijunTable.h"
#include "screens/value/ManLandSites.h"
#include "screens/value/ManTateTable.h"
#include "screens/value/ValueLayout.h"

#include <utility>

using D = ManScreenDesc;
using CK = ValueGrid::CellKind;

namespace {

constexpr double kH25Amount = 999999999999.0;

// The base of the column helpers. They take and return columns by value, so they nest:
// h25Saved(h25Typed(h25Col(...))) is a column both typed and written back. A null source is passed
// for columns with no database column, such as buttons and the row headings.
D::Column h25Col(const char* caption, CK kind, int width, int decimals = 0, const char* source = nullptr,
                 std::int32_t color = ValueGrid::kBlack)
{
    return D::MakeColumn(caption, kind, width, decimals, source, color);
}

// Typed, with the group's option item giving its format ("" none).
D::Column h25Typed(D::Column c, const char* item = "")
{
    c.typed = true;
    c.optionItem = QString::fromUtf8(item);
    return c;
}

// Written back into the valuation row's record.
D::Column h25Saved(D::Column c)
{
    c.saved = true;
    return c;
}

// The caption serves as column heading and button text. The target is the one-based number of the
// column the button belongs to in the same grid, here the one just right of it, so inserting a
// column means shifting targets too, as frmH26Model.cpp does.
D::Column h25Button(const char* caption, std::int16_t dialog, int target)
{
    D::Column c = h25Col(caption, CK::Button, 1000);
    c.buttonText = QString::fromUtf8(caption);
    c.dialog = dialog;
    c.target = target;
    return c;
}

// Three leading columns, which is why the column enums of both grids start at 4. The kind is
// hidden and not left out, so the numbering stays equal and its text can still be read:
// frmH26Model::Apportion tells land from buildings by column 2.
std::vector<D::Column> h25Head(bool kindShown)
{
    D::Column id = h25Col("物件ID", CK::Number, 700);
    id.hidden = true;
    D::Column kind = h25Col("種類", CK::Text, 700, 0, nullptr, ValueGrid::kBlue);
    kind.hidden = !kindShown;
    return {id, kind, h25Col("物件番号", CK::Text, 900, 0, nullptr, ValueGrid::kBlue)};
}

// Leaves the kind at its default, which the lookups by Field::Kind::Text rely on.
D::Field h25Text(int index, const char* column, const char* comment)
{
    D::Field f;
    f.index = index;
    f.column = QString::fromLatin1(column);
    f.comment = QString::fromUtf8(comment);
    return f;
}

// The order of the columns is the numbering of CostCol: three heading columns, then 4 to 13. A
// column added or moved here needs the enum changed with it.
D::Grid h25CostGrid()
{
    using M = frmH25Model;
    D::Grid g;
    g.index = M::kCostGrid;
    g.rows = D::Rows::Valued;
    g.columns = h25Head(true);
    D::Column sijo = h25Typed(h25Col("市場性修正率", CK::Number, 1100, 2));
    // The market rate has two database columns, picked by a number of which 2 is the land kind, so
    // lands do not share the buildings' rate.
    sijo.sources = {{2, "F_TOTI_SIJO_RITU"}, {0, "F_TATE_SIJO_RITU"}};
    g.columns.insert(g.columns.end(),
                     {h25Col("基礎となる価格　(円)", CK::Number, 2000, 0, "F_KISO_KAKAKU", ValueGrid::kBlue),
                      h25Col("敷地権価格(円)", CK::Number, 1500, 0, "F_SIKITI_KAKAKU", ValueGrid::kBlue),
                      h25Button("個別内訳", D::kKobetu2, M::kCoKobetu),
                      h25Typed(h25Col("個別格差", CK::Number, 900, 2, "F_KOBETU_RITU")),
                      h25Typed(h25Col("共有持分 分子", CK::Number, 1200, 0, "F_KYOYU_BUNSI")),
                      h25Typed(h25Col("共有持分 分母", CK::Number, 1200, 0, "F_KYOYU_BUNBO")),
                      h25Button("市場内訳", 3, M::kCoSijo), sijo,
                      h25Col("積算価格(円)", CK::Number, 1500, 0, "F_SEKI_KAKAKU", ValueGrid::kRed),
                      h25Typed(h25Col("構成比(%)", CK::Number, 1000, 2, "F_KOSEIHI"), "構成割合")});
    return g;
}

// The order of the columns is the numbering of HyokaCol, 4 to 15 after the heading columns.
// frmH26Model copies this grid and inserts one column, so a change here reaches that screen as
// well.
D::Grid h25HyokaGrid()
{
    using M = frmH25Model;
    D::Grid g;
    g.index = M::kHyokaGrid;
    g.rows = D::Rows::Valued;
    g.columns = h25Head(false);
    // The occupancy rate before the market corrections stands in for the one after them.
    D::Column senyu = h25Saved(h25Typed(h25Col("占有減価率", CK::Number, 1200, 2, "F_SENYU_RITU"), "占有減価"));
    // Column 6 has neither a source nor the saved mark; F_SENYU_RITU belongs to column 10 alone,
    // and this link ties the two together.
    senyu.alternate = M::kHySenyuBefore;
    D::Column share = h25Saved(h25Col("構成比(%)", CK::Number, 900, 2, "F_KOSEIHI", ValueGrid::kRed));
    // Set by hand because h25Typed() would also open the column for typing: the share is typed in
    // the cost grid and only shown and saved here.
    share.optionItem = QStringLiteral("構成割合");
    g.columns.insert(
        g.columns.end(),
        {h25Saved(h25Col("調整後の価格　 (円)", CK::Number, 1700, 0, "F_CHOSEI_KAKAKU")), share,
         h25Typed(h25Col("占有減価(率)", CK::Number, 1200, 2), "占有減価"), h25Button("市場内訳", 5, M::kHySijo),
         h25Saved(h25Typed(h25Col("市場性修正率", CK::Number, 1100, 2, "F_SIJO_RITU"), "市場性修正率")),
         h25Saved(h25Typed(h25Col("競売市場修正率", CK::Number, 1400, 2, "F_QUELBO_RITU"), "競売市場性修正率")),
         senyu,
         h25Saved(h25Typed(h25Col("占有減価実額(円)", CK::Number, 1400, 0, "F_SENYU_GAKU"))),
         h25Saved(h25Typed(h25Col("その他の控除減　価(率)", CK::Number, 1900, 2, "F_KOJO_RITU"))),
         h25Saved(h25Typed(h25Col("その他控除減価 (円)", CK::Number, 1700, 0, "F_KOJO_GAKU"))),
         h25Saved(h25Col("試算価格", CK::Number, 1500, 0, "F_SISAN_KAKAKU", ValueGrid::kRed)),
         h25Saved(h25Typed(h25Col("評価額", CK::Number, 1500, 0, "F_HYOKAGAKU")))});
    return g;
}

std::vector<D::Page> h25Pages(const D& d)
{
    using I = D::Item;
    const auto item = [](I::Kind kind, int index, const QString& text = QString(), int target = 0,
                         bool sameLine = false) { return I{kind, index, text, target, sameLine}; };
    // Looked up by kind and index and passed on with its column name, because index 1 is used
    // twice: by the comparison text and by the area choice F_MEN_KBN. An index without a text
    // field gives an empty name.
    const auto field = [&](int index) {
        const D::Field* f = d.field(D::Field::Kind::Text, index);
        return item(I::Kind::Field, index, f ? f->column : QString());
    };
    const auto grid = [&](int index) { return item(I::Kind::Grid, index); };
    const auto caption = [&](const char* text, bool sameLine = false) {
        return item(I::Kind::Caption, 0, QString::fromUtf8(text), 0, sameLine);
    };
    // The first number is the button's own, the last the text field it serves: drop(7, ..., 4) is
    // button 7 for text 4. The phrase buttons of rep() are numbered the same way.
    const auto drop = [&](int index, const char* master, int target) {
        return item(I::Kind::DropButton, index, QString::fromUtf8(master), target, true);
    };
    const auto rep = [&](int index, int target) { return item(I::Kind::RepTextButton, index, QString(), target, true); };
    // Button 0 stands by text 20 and button 1 by text 8, the field Describe() names in bun2Text.
    const auto bun = [&](int index) { return item(I::Kind::BunButton, index, QString(), 0, true); };
    const auto note = [&] { return item(I::Kind::Caption, 0, D::kLineBreakNote, 0, true); };

    // The items need the same weight column as the block's fields in Describe(), so the two styles
    // have to be changed together.
    std::vector<I> block = ManChoseiBlock::Items([] {
        ManChoseiBlock::Style s;
        s.hijunWeightColumn = QStringLiteral("F_SHUEKI_KAJU");
        return s;
    }());
    std::vector<I> page3{caption("Ⅲ　評価額の判定"), caption("１　試算価格の調整")};
    page3.insert(page3.end(), block.begin(), block.end());
    page3.insert(page3.end(),
                 {caption("調整理由："), drop(7, "調整価格文章", 4), rep(6, 4), note(), field(4),
                  caption("２　評価額の決定"), caption("※占有減価率は０(ゼロ)を入力すると「---」と印字", true),
                  grid(frmH25Model::kHyokaGrid), caption("各補正率内訳文章："), drop(6, "土地補正率文章", 20), bun(0),
                  rep(7, 20), note(), field(20), caption("一括価格"),
                  item(I::Kind::Field, 11, QStringLiteral("F_IKKATU_KAKAKU"), 0, true),
                  caption(""), drop(0, "評価額決定文章", 3), rep(1, 3), note(), field(3),
                  caption("その他記載事項："), caption("評価額の判定の後に追記する事項があれば記載する", true),
                  drop(5, "追記文章", 7), rep(8, 7), note(), field(7)});
    return {
        {QStringLiteral("1 積算価格"), QStringLiteral("1 積算価格"),
         {caption("Ⅰ　積算価格の試算"), caption("１　建物の価格"), grid(frmH25Model::kTateGrid),
          caption("※ 現価率の内訳は建物画面で入力します。"), caption(""), drop(3, "建物評価文章", 2),
          rep(4, 2), note(), field(2), caption("２　敷地権価格"), grid(frmH25Model::kSikitiGrid),
          caption("※ 一体画地ごとに表や文章が印刷されます。"), grid(value::kHosei), grid(value::kKakutiBun),
          caption("３　敷地権付建物の価格"), caption("面積種類："),
          item(I::Kind::Field, 1, QStringLiteral("F_MEN_KBN"), 0, true), grid(frmH25Model::kCostGrid),
          caption("補正率の内訳："), drop(2, "土地評価文章", 8), drop(9, "土地補正率文章", 8), bun(1), rep(9, 8), note(),
          field(8), caption("追記文章："), drop(1, "追記文章", 5), rep(2, 5),
          caption("「基礎となる価格」の後に追記する文章、収益物件で収益を求めることが不適当な場合はその理由も記載", true),
          note(), field(5), caption(""), drop(8, "積算価格判定文章", 25), rep(0, 25), note(),
          // The fourth phrase button has no field to serve.
          field(25), rep(3, -1)}},
        {QStringLiteral("2 比準価格"), QStringLiteral("2 比準価格"),
         {caption("Ⅱ　比準価格の試算"), grid(frmH25Model::kHijunGrid), caption("補正率の内訳："),
          drop(4, "土地補正率文章", 1), rep(5, 1), note(), field(1)}},
        {QStringLiteral("3 評価額決定"), QStringLiteral("3 評価額決定"), page3},
    };
}

}  // namespace

// Describe() is static, so the finished description can be handed to the base while this object is
// still being built.
frmH25Model::frmH25Model() : ManPassModel(Describe()) {}

// For a derived screen with a description of its own. Its constructor must then point costs_,
// hijunGrid_ and totals_ at its own grids, as frmH26Model's does, because Recalc() works through
// them.
frmH25Model::frmH25Model(ManScreenDesc desc) : ManPassModel(std::move(desc)) {}

// frmH26Model::Describe() builds on this result: it takes text fields 25, 1 and 4 and the
// valuation grid by index and dereferences them unchecked, so removing or renumbering one of them
// breaks that screen too.
ManScreenDesc frmH25Model::Describe()
{
    D d;
    d.formName = QStringLiteral("frmH25");
    d.formatLabel = QStringLiteral("4-1");
    d.address = QStringLiteral("ホーム > 評価書 > 評価額算出（４－１マンション一体原価＋比準）");
    d.fields = {
        h25Text(25, "F_SEKISAN_HYOKA_BUN", "【積算価格判定文章】　文章入力"),
        h25Text(2, "F_TATE_RIYU_BUN", "【建物価格決定文章】　文章入力"),
        h25Text(8, "F_SIKITI_BUN", "【補正率の内訳】　積算価格の補正率の内訳を入力"),
        h25Text(5, "F_KISO_TUIKI_BUN",
                "【追記文章】　基礎となる価格の後に追記する文章や、収益物件であるが、収益価格を求めることが不適当な場合の理由を入力"),
        h25Text(1, "F_HIJUN_HOSEI_BUN", "【各補正率の内訳】　内容を入力"),
        h25Text(4, "F_CHOSEI_BUN", "【調整理由文章】　文章入力"),
        h25Text(20, "F_TOTI_HOSEI_BUN", "【補正率内容】　各補正率の内容を文章入力"),
        h25Text(3, "F_HYOKA_HANTEI_BUN", "【評価額決定文章】　文章入力"),
        h25Text(7, "F_SONOTA_BUN",
                "【その他の記載事項】　表の下へ記載事項がある場合はここへ文章を入力　調整割合やその他の控除減価等の理由を記載"),
        {D::Field::Kind::MenKbn, 1, QStringLiteral("F_MEN_KBN"), QString(), QStringLiteral("【面積区分】　いずれか選択")},
    };
    // The comparison weight lives where the stored reports of this format hold it.
    ManChoseiBlock::Style block;
    block.hijunWeightColumn = QStringLiteral("F_SHUEKI_KAJU");
    for (const D::Field& f : ManChoseiBlock::Fields(block))
        d.fields.push_back(f);
    D::Field ikkatu;
    ikkatu.kind = D::Field::Kind::Number;
    ikkatu.index = 11;
    ikkatu.column = QStringLiteral("F_IKKATU_KAKAKU");
    ikkatu.comment = QStringLiteral("【一括価格】　上記表の評価額合計");
    ikkatu.multiLine = false;
    ikkatu.computed = true;
    d.fields.push_back(ikkatu);
    d.groupColumns = {QStringLiteral("F_UTIWAKE_TOTAL")};

    // The site rights show what their screens stored, in blue as the other takings.
    D::Grid sikiti = D::SikitiGrid(true);
    for (D::Column& c : sikiti.columns)
        c.foreColor = ValueGrid::kBlue;
    d.grids = {h25CostGrid(),
               h25HyokaGrid(),
               sikiti,
               ManTateTable::Grid(kTateGrid, "現況床面積（㎡）"),
               ManHijunTable::Grid(kHijunGrid),
               D::HoseiGrid(),
               D::KakutiBunGrid()};
    // Must follow the fields: h25Pages() reads the column names of the text fields out of d.
    d.pages = h25Pages(d);
    d.loaders = {{D::Loader::Sikiti},          {D::Loader::Table, kTateGrid},  {D::Loader::Table, kHijunGrid},
                 {D::Loader::Table, kCostGrid}, {D::Loader::Table, kHyokaGrid}, {D::Loader::Kakuti}};
    // The valuation grid is the one table saved as such; the cost grid has no column marked as
    // saved.
    d.savers = {{D::Saver::Group}, {D::Saver::ManRates}, {D::Saver::Table, kHyokaGrid}, {D::Saver::Kakuti}};
    d.numberSteps = ManChoseiBlock::Steps();
    d.otherNumbers = D::Step::Ikkatu;
    d.createBun = {D::Bun::LotHosei, D::Bun::Bun};
    d.sumParents = false;
    d.riyokenCaption = true;
    d.bun2Text = 8;
    d.UseSharedMasters();
    return d;
}

// --- set-up and loading ---------------------------------------------------------------------

void frmH25Model::SetupSpreadCols()
{
    ManValueModel::SetupSpreadCols();
    SetupTables();
    ValueGrid& h = grid(kHyokaGrid);
    // Taken through HyCol() because a derived screen may have moved them: with frmH26's inserted
    // column, 10 becomes 11.
    const int before = HyCol(kHySenyuBefore), after = HyCol(kHySenyu), amount = HyCol(kHySenyuGaku);
    // Typed amounts are whole yen of up to 12 digits.
    for (int col : {amount, HyCol(kHyKojoGaku), HyCol(kHyHyoka)}) {
        h.column(col).minValue = -kH25Amount;
        h.column(col).maxValue = kH25Amount;
    }
    // One of the three occupancy columns is visible at a time. Setting 1 shows the rate before the
    // market corrections, 2 the amount in yen, and any other value the rate after them.
    const std::int32_t senyu = option.Settei("占有減価");
    h.column(before).hidden = senyu != 1;
    h.column(after).hidden = senyu == 1 || senyu == 2;
    h.column(amount).hidden = senyu != 2;
    h.column(after).caption = senyu == 1 || senyu == 2 ? QStringLiteral("占有減価率") : QStringLiteral("占有減価(率)");
    // Any other setting of the other deduction keeps the table as laid out: the rate shown.
    const std::int32_t kojo = option.Settei("その他の控除減価");
    // Setting 1 shows the amount alone, 2 hides both columns, and other values show the rate. Only
    // 0 also takes digits and limits from the option.
    h.column(HyCol(kHyKojo)).hidden = kojo == 1 || kojo == 2;
    h.column(HyCol(kHyKojoGaku)).hidden = kojo != 1;
    if (kojo == 0) {
        const clsOption::Ref ref("その他の控除減価");
        h.setNumberFormat(HyCol(kHyKojo), option.Keta(ref), option.MinValue(ref), option.MaxValue(ref));
    }
}

// Called from SetupSpreadCols() between the base set-up and the valuation table. A screen whose
// grids hold other tables has to override it, since the grid and column numbers used here would
// hit the wrong cells.
void frmH25Model::SetupTables()
{
    const bool kyoyu = option.Settei("共有持分割合") == 1;
    ValueGrid& cost = grid(kCostGrid);
    // Factors of three whole digits and two decimals.
    for (int col : {int(kCoKobetu), int(kCoSijo)})
        cost.setNumberFormat(col, 2, -999.99, 999.99);
    // Co-ownership parts: nine whole digits, read as written.
    for (int col : {int(kCoBunsi), int(kCoBunbo)}) {
        // Hidden columns keep their place, so the CostCol numbers hold with either setting.
        cost.column(col).hidden = !kyoyu;
        cost.setNumberFormat(col, 0, -999999999.0, 999999999.0, false);
    }
    ManTateTable::Setup(grid(kTateGrid), option, false);
    ManHijunTable::Setup(grid(kHijunGrid), option);
}

void frmH25Model::AfterLoaders(dao::Database& db)
{
    ReadOwnOptions(db);
    ValueGrid& cost = grid(kCostGrid);
    for (int r = 1; r <= cost.rowCount(); ++r) {
        // Only units keep their typed factors (T_MAN): elsewhere they would vanish on reopening.
        if (cost.row(r).kind != 5) {
            for (int col : {int(kCoKobetuBtn), int(kCoSijoBtn)})
                cost.cell(col, r).blank = true;
            // Only typing is stopped; the loaded values are left in the cells.
            for (int col : {int(kCoKobetu), int(kCoBunsi), int(kCoBunbo), int(kCoSijo)})
                cost.cell(col, r).locked = true;
        }
    }
    // This call and the next work on rows the loaders have filled, so they belong here and not in
    // the column set-up.
    ManLandSites::SignLandRows(db, report, cost, kCoSikiti);
    LoadGenkaRitu(db, kTateGrid, ManTateTable::kGenka);
}

// --- computations ----------------------------------------------------------------------------------

void frmH25Model::Recalc()
{
    // Cost prices first: the totals and shares follow the prices of this pass.
    for (int r = 1; r <= grid(costs_.grid).rowCount(); ++r)
        costRow(r);
    // One string serves both totals, so each SetFormula() has to run before the next sum
    // overwrites it.
    QString formula;
    // Goes through costs_ and not the CostCol numbers, so a derived screen's own cost table is
    // summed. Rows for which skipped() holds stay out of the total.
    SetNumber(17, ManCalc::Sum(grid(costs_.grid), costs_.price, [this](int r) { return skipped(r); }, &formula));
    SetFormula(17, formula);
    SetNumber(18, ManHijunTable::Total(grid(hijunGrid_), &formula));
    SetFormula(18, formula);
    // The total just stored is the whole the shares are measured against: cost prices of 6,000,000
    // and 4,000,000 make 10,000,000 and shares of 60 and 40.
    shares(Number(17));
    // Last, because the reconciliation weighs totals 17 and 18 and the valuation rows use the
    // shares.
    CalcChosei();
}

// The second half of Recalc(). It leaves the cost rows alone, so it gives right results only while
// totals 17 and 18 and the shares are current.
void frmH25Model::CalcChosei()
{
    // The appraised value (33) stays as typed: the rows start from it, not from the average.
    ManChoseiBlock::Reconcile(*this);
    for (int r = 1; r <= grid(kHyokaGrid).rowCount(); ++r)
        CalcHyokaRow(r, 0);
    // After the rows, since the lump sum is the total of their appraised values.
    CalcIkkatuKakaku();
}

// The row number is not used: units, buildings and lands get the same two flags here. frmH26Model
// replaces the whole structure instead.
void frmH25Model::CostRowHow(int row, ManCalc::CostRow& how) const
{
    (void)row;
    // The report's price rounding cuts a cost price at the digit of its own size.
    how.ketaForValue = true;
    how.shareThenQuotient = true;
}

// Translates the chain from frmH25's column numbers into those of the running screen. On frmH26
// the market rate moves from 8 to 9; untranslated, step 8 would take the button column left of it.
std::vector<ManCalc::Step> frmH25Model::RowSteps() const
{
    std::vector<ManCalc::Step> steps = ValueSteps();
    // ValueSteps() returns a fresh list on each call, so changing the columns in place does not
    // add up over calls.
    for (ManCalc::Step& step : steps)
        step.col = HyCol(step.col);
    return steps;
}

// The order counts, because amounts are subtracted between multiplications. Starting from
// 10,000,000, rates of 0.90 and 0.70 give 6,300,000, an occupancy amount of 300,000 leaves
// 6,000,000, and a deduction rate of 0.95 gives 5,700,000. With the amount taken off last it would
// be 5,685,000. The columns are frmH25's numbers, which RowSteps() translates.
std::vector<ManCalc::Step> frmH25Model::ValueSteps()
{
    using S = ManCalc::Step;
    using Op = S::Op;
    return {{kHySenyuBefore, Op::Multiply}, {kHySijo, Op::Multiply},
            {kHyQuelbo, Op::Multiply, true}, {kHySenyu, Op::Multiply},
            {kHySenyuGaku, Op::Subtract, false, true}, {kHyKojo, Op::Multiply},
            {kHyKojoGaku, Op::Subtract}};
}

// --- texts -----------------------------------------------------------------------------------------

ManBunMaker::RituStyle frmH25Model::RituStyle()
{
    using S = ManBunMaker::Section;
    using B = S::Body;
    // Blanks pad each heading to the width of eleven full-width characters, a half-width blank
    // counting half, so that the colons line up. Keep that width when changing a heading.
    const QString senyu = QStringLiteral("　占　有　減　価　率：");
    const QString kojo = QStringLiteral("　その他の控除減価　：");
    ManBunMaker::RituStyle s;
    s.moreRowsSign = false;
    // The occupancy rate and the other deduction each have two sections with the same heading.
    // SetupSpreadCols() shows at most one column of each such pair. The column numbers are
    // frmH25's and must pass through HyCol() before use.
    s.sections = {
        {kHySenyuBefore, senyu, B::Rates, {}, {}, false},
        {kHySijo, QStringLiteral("　市 場 性 修 正 率 ："), B::Rates, {}, {}, false},
        {kHyQuelbo, QStringLiteral("　競売市場性修正率　："), B::Quelbo, {}, {}, false},
        {kHySenyu, senyu, B::Rates, {}, {}, false},
        {kHySenyuGaku, QStringLiteral("　占　有　減　価　額："), B::Amounts, {}, {}, false},
        {kHyKojo, kojo, B::Rates, {}, {}, false},
        {kHyKojoGaku, kojo, B::Amounts, {}, {}, false},
    };
    return s;
}

HoseiBunMaker::Style frmH25Model::LotStyle()
{
    // The standard screen's items without the co-ownership one, the site-right
    // share bare.
    HoseiBunMaker::Style s = frmH296Model::LotStyle();
    s.sikitiRituMode = 0;
    // Removes the parts by their item and not by position, so the list in frmH296Model can be
    // reordered without harm here.
    std::erase_if(s.parts, [](const HoseiBunMaker::Part& p) { return p.item == HoseiBunMaker::Item::Kyoyu; });
    return s;
}

// These are plain CostCol numbers, not passed through HyCol(), which covers the valuation grid
// only. The co-ownership item names two columns, the numerator and the denominator.
ManSekisanBun::Style frmH25Model::SekisanStyle()
{
    using I = ManSekisanBun::Item;
    ManSekisanBun::Style s;
    s.items = {
        {I::Body::Kakusa, QStringLiteral("　個　　性　　率 ："), kCoKobetu, 6, true, 0, false},
        {I::Body::Kyoyu, QStringLiteral("　共有持分割合："), kCoBunsi, 0, false, kCoBunbo, false},
        {I::Body::Kakusa, QStringLiteral("　市場性修正率　 ："), kCoSijo, 3, false, 0, false},
    };
    return s;
}

QString frmH25Model::MakeSekisanHoseiBun(dao::Database& db) const
{
    return ManSekisanBun::Make(db, report, grid(kCostGrid), SekisanStyle());
}

// LotStyle() is static, so this call stays with the style of this class even on a derived screen.
// A screen with other lot items overrides this method, as frmH26Model does.
std::optional<QString> frmH25Model::MakeHoseiBun(dao::Database& db, int row)
{
    return ManBunMaker::MakeHoseiBun(*this, db, row, LotStyle());
}

std::optional<QString> frmH25Model::MakeBun(dao::Database& db)
{
    (void)db;
    // A local copy of the style, whose columns are moved to the running screen's layout. Without
    // the shift, frmH26 would put its market rate, in column 9 there, under the heading of the
    // auction rate.
    ManBunMaker::RituStyle style = RituStyle();
    for (ManBunMaker::Section& section : style.sections)
        section.column = HyCol(section.column);
    return ManBunMaker::MakeHoseiRituBun(*this, style);
}

// Supplies text 8, the breakdown of the cost table's factors. A screen without such a text returns
// no value, as frmH26Model does.
std::optional<QString> frmH25Model::MakeBun2(dao::Database& db)
{
    return MakeSekisanHoseiBun(db);
}
