/*
 * Values condominium units from a building price and a site-right price, and carries the result to
 * an appraised value and a lump sum. Describe() gives the base model the grids, pages, loaders and
 * savers; the overrides set column visibility from the options and do the arithmetic. A change in
 * table 1 runs through costRow() into the grid 2 row with the same node, then through
 * CalcHyokaRow() to the appraised value and CalcIkkatuKakaku(). Totals and formula texts are
 * stored on the way, and the window reads them from there.
 */
#include "screens/value/frmH23Model.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "document/KakusaTexts.h"
#include "document/OptionRows.h"
#include "document/Touten.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTMan.h"
#include "screens/general/ScreenRow.h"
#include "screens/value/ValueLayout.h"
#include "screens/value/ValueRoutines.h"
#include "screens/value/frmH296Model.h"

using D = ManScreenDesc;
using CK = ValueGrid::CellKind;

namespace {

// These numbers identify the grids whatever their order on the pages. totals() stores its sums
// under 4, 3 and 1, and the frame asks for them by the same numbers.
constexpr int kH23Cost = 1;
constexpr int kH23Hyoka = 2;
constexpr int kH23Sikiti = 3;
constexpr int kH23Tate = 4;
const QString kH23CrLf = QStringLiteral("\r\n");

// Filled by position in braces, so the order of the members matters: a new one belongs at the end,
// or the descriptions below shift their values.
struct H23Col {
    const char* caption;
    CK kind = CK::Number;
    int width = 1200;
    int decimals = 0;
    const char* source = nullptr;
    bool typed = false;
    bool saved = false;
};

D::Column h23Column(const H23Col& x)
{
    D::Column c;
    c.caption = QString::fromUtf8(x.caption);
    c.kind = x.kind;
    c.width = x.width;
    c.decimals = x.decimals;
    c.typed = x.typed;
    c.saved = x.saved;
    // A column without a source gets no record column to load from. The building grid's 現価率 is
    // such a column; AfterLoaders() fills it.
    if (x.source)
        c.sources = {{0, x.source}};
    if (x.kind == CK::Button)
        c.buttonText = c.caption;
    return c;
}

// Three leading columns shared by grids 1, 2 and 4. The two hidden ones still count, so the first
// column a grid adds itself is number 4.
std::vector<D::Column> h23Head()
{
    D::Column id = h23Column({"物件ID", CK::Number, 700});
    D::Column kind = h23Column({"種類", CK::Text, 700});
    id.hidden = kind.hidden = true;
    return {id, kind, h23Column({"物件番号", CK::Text, 900})};
}

D::Field h23Text(int index, const char* column, const char* master, const char* comment)
{
    D::Field f;
    f.index = index;
    f.column = QString::fromLatin1(column);
    f.master = QString::fromUtf8(master);
    f.comment = QString::fromUtf8(comment);
    return f;
}

// Uses find() because the map is const and a lookup must not add an entry; a row not computed yet
// gives an empty text.
QString h23Formula(const std::map<int, QString>& m, int key)
{
    const auto it = m.find(key);
    return it == m.end() ? QString() : it->second;
}

}  // namespace

frmH23Model::frmH23Model() : ManValueModel(Describe()) {}

ManScreenDesc frmH23Model::Describe()
{
    D d;
    d.formName = QStringLiteral("frmH23");
    d.formatLabel = QStringLiteral("3-1");
    d.address = QStringLiteral("ホーム > 評価書 > 評価額算出（３－１マンション一体原価）");
    // The number of a field is its identity, not its place in the list: the drop and phrase
    // buttons on the pages name it as their target. For example, drop(3, …, 2) serves field 2,
    // F_TATE_RIYU_BUN.
    d.fields = {
        h23Text(2, "F_TATE_RIYU_BUN", "建物評価文章", "【建物価格決定文章】　文章入力"),
        h23Text(8, "F_SIKITI_BUN", "土地補正率文章", "【建付地価格決定文章】　文章入力"),
        h23Text(5, "F_KISO_TUIKI_BUN", "追記文章",
                "【追記文章】　基礎となる価格の後に追記する文章や、収益物件であるが、収益価格を求めることが不適当な場合の理由を入力"),
        h23Text(25, "F_SEKISAN_HYOKA_BUN", "積算価格判定文章", "【評価額決定文章】　文章入力"),
        h23Text(3, "F_HYOKA_HANTEI_BUN", "評価額決定文章", "【評価の条件】　文章入力"),
        h23Text(7, "F_SONOTA_BUN", "追記文章",
                "【その他の記載事項】　表の下へ記載事項がある場合はここへ文章を入力　調整割合やその他の控除減価等の理由を記載"),
        h23Text(20, "F_TOTI_HOSEI_BUN", "土地補正率文章", "【補正率内容】　各補正率の内容を文章入力"),
        h23Text(1, "F_SEKISAN_TUIKI_BUN", "追記文章",
                "【積算価格追記文章】　敷地利用権割合の内容等、追記する文章がある場合に入力"),
        {D::Field::Kind::MenKbn, 1, QStringLiteral("F_MEN_KBN"), QString(), QStringLiteral("【面積区分】　いずれか選択")},
        {D::Field::Kind::Number, 11, QStringLiteral("F_IKKATU_KAKAKU"), QString(),
         QStringLiteral("【一括価格】　上記表の評価額合計"), false, true},
    };
    d.groupColumns = {QStringLiteral("F_UTIWAKE_TOTAL")};

    D::Grid tate;
    tate.index = kH23Tate;
    tate.rows = D::Rows::ChildUnits;
    tate.columns = h23Head();
    tate.columns.insert(tate.columns.end(),
                        {h23Column({"再調達原価（円）", CK::Number, 1500, 0, "F_SAICHITATU_GENKA"}),
                         h23Column({"専有面積（㎡）", CK::Number, 1300, 2, "F_YUKA_MEN_CALC"}),
                         h23Column({"共有持分(分子)", CK::Number, 1100, 0, "F_KYOYU_BUNSI"}),
                         h23Column({"共有持分(分母)", CK::Number, 1100, 0, "F_KYOYU_BUNBO"}),
                         h23Column({"現価率", CK::Number, 900, 3}),
                         h23Column({"市場性修正", CK::Number, 1100, 2, "F_TATE_SIJO_RITU"}),
                         h23Column({"建物の価格", CK::Number, 1500, 0, "F_KISO_KAKAKU"})});
    // The constants count columns from 1 and the vector from 0. After the three leading columns
    // 共有持分(分子) is column 6, at index 5. The shares are still loaded while out of sight.
    tate.columns[kTaBunsi - 1].hidden = tate.columns[kTaBunbo - 1].hidden = true;
    tate.columns[kTaGenka - 1].optionItem = QStringLiteral("建物現価率");
    tate.columns[kTaSijo - 1].optionItem = QStringLiteral("市場性修正率");
    tate.columns[kTaKiso - 1].foreColor = ValueGrid::kRed;

    D::Grid cost;
    cost.index = kH23Cost;
    cost.rows = D::Rows::ChildUnits;
    cost.columns = h23Head();
    // Each dialog button targets the rate column directly to its right. The button here is column
    // 6 and its rate column 7, so inserting a column before them means moving the constants as
    // well.
    D::Column kobetuBtn = h23Column({"個別内訳", CK::Button, 1000});
    kobetuBtn.dialog = D::kKobetu2;
    kobetuBtn.target = kCoKobetu;
    D::Column sijoBtn = h23Column({"市場内訳", CK::Button, 1000});
    sijoBtn.dialog = 5;
    sijoBtn.target = kCoSijo;
    D::Column seki = h23Column({"敷地権付建物の価格", CK::Number, 1900, 0, "F_SEKI_KAKAKU"});
    seki.foreColor = ValueGrid::kRed;
    cost.columns.insert(cost.columns.end(),
                        {h23Column({"建物価格（円）", CK::Number, 1500, 0, "F_KISO_KAKAKU"}),
                         h23Column({"敷地利用権価格", CK::Number, 1500, 0, "F_SIKITI_KAKAKU"}), kobetuBtn,
                         h23Column({"個別格差", CK::Number, 1000, 2, "F_KOBETU_RITU", true}),
                         h23Column({"共有持分(分子)", CK::Number, 1200, 0, "F_KYOYU_BUNSI", true}),
                         h23Column({"共有持分(分母)", CK::Number, 1200, 0, "F_KYOYU_BUNBO", true}), sijoBtn,
                         h23Column({"市場性修正率", CK::Number, 1300, 2, "F_SIJO_RITU", true}), seki});

    D::Grid hyoka;
    hyoka.index = kH23Hyoka;
    // Grid 2 takes another set of rows than table 1 (Valued against ChildUnits), so equal row
    // numbers need not mean the same unit. The code below matches the two by node.
    hyoka.rows = D::Rows::Valued;
    hyoka.columns = h23Head();
    // One record column behind two occupancy columns: the one in sight is written.
    D::Column senyuBefore = h23Column({"占有減価(率)", CK::Number, 1300, 2, "F_SENYU_RITU", true, true});
    D::Column senyu = h23Column({"占有減価率", CK::Number, 1300, 2, "F_SENYU_RITU", true, true});
    senyuBefore.savedWhenShown = senyu.savedWhenShown = true;
    // The hidden flags here are a starting state; SetupSpreadCols() decides from the options which
    // of the alternative columns are shown.
    senyuBefore.hidden = true;
    D::Column quelbo = h23Column({"競売市場修正率", CK::Number, 1500, 2, "F_QUELBO_RITU", true, true});
    quelbo.optionItem = QStringLiteral("競売市場性修正率");
    D::Column senyuGaku = h23Column({"占有減価実額(円)", CK::Number, 1700, 0, "F_SENYU_GAKU", true, true});
    senyuGaku.hidden = true;
    D::Column kojoGaku = h23Column({"その他控除減価 (円)", CK::Number, 1800, 0, "F_KOJO_GAKU", true, true});
    kojoGaku.hidden = true;
    D::Column sisan = h23Column({"試算価格", CK::Number, 1500, 0, "F_SISAN_KAKAKU", false, true});
    sisan.foreColor = ValueGrid::kRed;
    // The columns follow the calculation from left to right: starting price, factors and amounts,
    // trial price, appraised value. ValueSteps() and RituStyle() name the columns in the same
    // order through the kHy constants.
    hyoka.columns.insert(hyoka.columns.end(),
                         {h23Column({"敷地利用権付建物価格(円)", CK::Number, 2400, 0, "F_SEKI_KAKAKU", false, true}),
                          senyuBefore, quelbo, senyu, senyuGaku,
                          h23Column({"その他の控除減　価(率)", CK::Number, 2100, 2, "F_KOJO_RITU", true, true}),
                          kojoGaku, sisan,
                          h23Column({"評価額", CK::Number, 1500, 0, "F_HYOKAGAKU", true, true})});

    d.grids = {cost, hyoka, D::SikitiGrid(false), tate, D::HoseiGrid(), D::KakutiBunGrid()};

    using I = D::Item;
    // The helpers below wrap this one. Drop, phrase and text buttons and the note set sameLine, so
    // they stand beside the item before them instead of starting a line.
    const auto item = [](I::Kind kind, int index, const QString& text = QString(), int target = 0,
                         bool sameLine = false) { return I{kind, index, text, target, sameLine}; };
    // Looks the record column up in d.fields, which must therefore be filled before the pages are
    // built. The kind has to be compared too, because number 1 is used twice: for the text
    // F_SEKISAN_TUIKI_BUN and for the area choice F_MEN_KBN.
    const auto field = [&](int index) {
        for (const D::Field& f : d.fields)
            if (f.index == index && f.kind == D::Field::Kind::Text)
                return item(I::Kind::Field, index, f.column);
        return item(I::Kind::Field, index);
    };
    const auto grid = [&](int index) { return item(I::Kind::Grid, index); };
    const auto caption = [&](const char* text, bool sameLine = false) {
        return item(I::Kind::Caption, 0, QString::fromUtf8(text), 0, sameLine);
    };
    const auto drop = [&](int index, const char* master, int target) {
        return item(I::Kind::DropButton, index, QString::fromUtf8(master), target, true);
    };
    const auto rep = [&](int index, int target) { return item(I::Kind::RepTextButton, index, QString(), target, true); };
    const auto bun = [&](int index) { return item(I::Kind::BunButton, index, QString(), 0, true); };
    const auto note = [&] { return item(I::Kind::Caption, 0, D::kLineBreakNote, 0, true); };
    d.pages = {
        {QStringLiteral("1 評価額算出の過程"), QStringLiteral("1 算出過程"),
         {caption("第５　評価額算出の過程"), caption("1 評価額算出の過程"), caption("面積種類："),
          item(I::Kind::Field, 1, QStringLiteral("F_MEN_KBN"), 0, true), caption("１　建物の価格"), grid(kH23Tate),
          caption("合　計"), caption("円", true),
          caption("※ 現価率の内訳は建物画面で入力します。"), drop(3, "建物評価文章", 2), rep(4, 2), note(), field(2),
          caption("２　敷地権価格"), grid(kH23Sikiti), caption("合　計"), caption("円", true),
          caption("※ 一体画地ごとに表や文章が印刷されます。"),
          grid(value::kHosei), grid(value::kKakutiBun), drop(2, "土地評価文章", 8), note(), field(8),
          caption("追記文章："), drop(1, "追記文章", 5), rep(5, 5),
          caption("「基礎となる価格」の後に追記する文章、収益物件で収益を求めることが不適当な場合はその理由も記載", true),
          note(), field(5), drop(8, "積算価格判定文章", 25), rep(0, 25), note(), field(25)}},
        {QStringLiteral("2 評価額決定"), QStringLiteral("2 評価額決定"),
         {caption("３　評価額の判定"), caption("①　敷地利用権付建物の価格"), grid(kH23Cost), caption("合　計"),
          caption("円", true), grid(kH23Hyoka),
          caption("※占有減価率は０(ゼロ)を入力すると「---」と印字"), caption("一括価格"),
          item(I::Kind::Field, 11, QStringLiteral("F_IKKATU_KAKAKU"), 0, true), caption("円", true),
          drop(0, "評価額決定文章", 3), rep(1, 3), note(), field(3), caption("各補正率内訳文章："),
          drop(6, "土地補正率文章", 20), bun(0), rep(7, 20), note(), field(20), caption("その他記載事項："),
          caption("評価額の判定の後に追記する事項があれば記載する", true), drop(5, "追記文章", 7), rep(6, 7), note(),
          field(7), caption("追記文章"), drop(4, "追記文章", 1), bun(1), rep(2, 1), note(), field(1),
          // The page's last phrase button serves no field.
          rep(3, -1)}},
    };
    d.loaders = {{D::Loader::Sikiti}, {D::Loader::Table, kH23Tate}, {D::Loader::Table, kH23Cost},
                 {D::Loader::Table, kH23Hyoka}, {D::Loader::Kakuti}};
    // Grid 2 is the one grid here with a table saver. Table 1's typed rates are not marked as
    // saved, so they depend on the ManRates step; manRatesSijo below names F_SIJO_RITU, the column
    // its market rate is loaded from.
    d.savers = {{D::Saver::Group}, {D::Saver::ManRates}, {D::Saver::Table, kH23Hyoka}, {D::Saver::Kakuti}};
    d.otherNumbers = D::Step::Ikkatu;
    d.createBun = {D::Bun::LotHosei, D::Bun::Bun2, D::Bun::Bun};
    d.sixAreas = true;
    d.emptyGroupDefaults = true;
    d.sumParents = false;
    // The composed texts draw on the database (MakeKakusaText, GetBukkenNo) as well as on the
    // cells, so saving first keeps the two in step.
    d.saveBeforeBun = true;
    // Text field 1 is F_SEKISAN_TUIKI_BUN, the text that MakeBun2() composes.
    d.bun2Text = 1;
    d.manRatesSijo = "F_SIJO_RITU";
    return d;
}

// --- set-up and loading ---------------------------------------------------------------------

void frmH23Model::SetupSpreadCols()
{
    // The base goes first so that the formats and visibility set below have the last word.
    ManValueModel::SetupSpreadCols();
    // Takes decimals and limits from the option item, so the entry range follows the user's
    // settings; the rate format below is fixed at 2 decimals and ±999.99.
    const auto format = [this](ValueGrid& t, int col, const char* item) {
        const clsOption::Ref ref(item);
        t.setNumberFormat(col, option.Keta(ref), option.MinValue(ref), option.MaxValue(ref));
    };
    const auto rate = [](ValueGrid& t, int col) { t.setNumberFormat(col, 2, -999.99, 999.99); };

    ValueGrid& tate = grid(kH23Tate);
    const std::int32_t sijo = option.Settei("市場性修正率");
    tate.column(kTaSijo).hidden = sijo != 1 && sijo != 2;

    ValueGrid& cost = grid(kH23Cost);
    rate(cost, kCoKobetu);
    rate(cost, kCoSijo);
    // Hiding the share columns has an effect beyond the grid: MakeSekisanTuikiBun() leaves out its
    // share line when the numerator column is hidden.
    const bool kyoyu = option.Settei("共有持分割合") == 1;
    cost.column(kCoBunsi).hidden = cost.column(kCoBunbo).hidden = !kyoyu;

    ValueGrid& h = grid(kH23Hyoka);
    // A general format first; the option's own format replaces it further down on the occupancy
    // rate column in sight and, for setting 0, on the other-deduction rate.
    for (int col : {int(kHySenyuBefore), int(kHySenyu), int(kHyKojo)})
        rate(h, col);
    // Typed amounts are whole yen of up to 12 digits.
    for (int col : {int(kHySenyuGaku), int(kHyKojoGaku), int(kHyHyoka)}) {
        h.column(col).minValue = -999999999999.0;
        h.column(col).maxValue = 999999999999.0;
    }
    format(h, kHyQuelbo, "競売市場性修正率");
    // Exactly one of the three occupancy columns is shown: for 1 the rate before the auction rate,
    // for 2 the amount, for any other value the rate after it. Since both rate columns are bound
    // to F_SENYU_RITU and saved when shown, showing both would let two cells compete for one
    // record column.
    const std::int32_t senyu = option.Settei("占有減価");
    h.column(kHySenyuBefore).hidden = senyu != 1;
    h.column(kHySenyu).hidden = senyu == 1 || senyu == 2;
    h.column(kHySenyuGaku).hidden = senyu != 2;
    h.column(kHySenyu).caption = QStringLiteral("占有減価率");
    if (senyu == 1) {
        format(h, kHySenyuBefore, "占有減価");
    } else if (senyu != 2) {
        h.column(kHySenyu).caption = QStringLiteral("占有減価(率)");
        format(h, kHySenyu, "占有減価");
    }
    // Setting 0 shows the rate, 1 the amount and 2 neither; any other value leaves the visibility
    // as it was.
    switch (option.Settei("その他の控除減価")) {
    case 0:
        h.column(kHyKojo).hidden = false;
        h.column(kHyKojoGaku).hidden = true;
        format(h, kHyKojo, "その他の控除減価");
        break;
    case 1:
        h.column(kHyKojo).hidden = true;
        h.column(kHyKojoGaku).hidden = false;
        break;
    case 2: h.column(kHyKojo).hidden = h.column(kHyKojoGaku).hidden = true; break;
    default: break;
    }
}

void frmH23Model::AfterLoaders(dao::Database& db)
{
    // Each valued property has its own option list, which CalcHyokaRow() uses for the appraised
    // value through PropertyOption(). The lists are keyed by node and cleared first, so a reload
    // leaves none behind for nodes that are gone.
    own_.clear();
    const ValueGrid& h = grid(kH23Hyoka);
    for (int r = 1; r <= h.rowCount(); ++r) {
        clsOption o;
        ReadOptionList(o, db, report, h.row(r).node);
        own_[h.row(r).node] = o;
    }
    // The building's present-value rate the unit's own choice names.
    ValueGrid& tate = grid(kH23Tate);
    for (int r = 1; r <= tate.rowCount(); ++r) {
        ClsTMan unit;
        unit.Clear();
        if (!unit.ReadLinkRow(db, {vb::Variant(report), vb::Variant(tate.row(r).node)}))
            continue;
        // Choice 1 takes F_TEI_GENKA_RITU, 2 takes F_SONOTA_GENKA_RITU, and any other value, 0
        // included, takes F_GENKA_RITU. A unit whose record cannot be read was skipped above and
        // its cell is left alone.
        const std::int32_t chosen = CnvLngVal(unit.COLDATA(QStringLiteral("F_SAIYO_GENKA_CHK")));
        tate.setValue(kTaGenka, r,
                      CnvNumVal(unit.COLDATA(chosen == 1   ? QStringLiteral("F_TEI_GENKA_RITU")
                                             : chosen == 2 ? QStringLiteral("F_SONOTA_GENKA_RITU")
                                                           : QStringLiteral("F_GENKA_RITU"))));
    }
}

void frmH23Model::LoadComputations()
{
    // Units without a valuation row still show their price.
    for (int r = 1; r <= grid(kH23Cost).rowCount(); ++r)
        costRow(r);
    ManValueModel::LoadComputations();
}

bool frmH23Model::CellChanged(int gridIndex, int col, int row)
{
    if (gridIndex == kH23Cost) {
        const ValueGrid& cost = grid(kH23Cost);
        if (row < 1 || row > cost.rowCount())
            return false;
        // CalcHyokaRow() computes this row again for a valued unit, but a unit without a row in
        // grid 2 has just this call.
        costRow(row);
        const ValueGrid& h = grid(kH23Hyoka);
        for (int r = 1; r <= h.rowCount(); ++r)
            if (h.row(r).node == cost.row(row).node)
                CalcHyokaRow(r, -1);
        // Needed even after CalcHyokaRow(), which reaches totals() only when Appraise() reports a
        // computed value, and is not called at all for a unit without a valuation row.
        totals();
        return false;
    }
    if (gridIndex == kH23Hyoka) {
        // A change to the appraised value itself moves just the lump sum. Running the row again
        // would call Appraise(), which may replace the figure just typed.
        if (col == kHyHyoka)
            CalcIkkatuKakaku();
        else
            CalcHyokaRow(row, -1);
        return false;
    }
    return ManValueModel::CellChanged(gridIndex, col, row);
}

// --- what the window shows -------------------------------------------------------------------

double frmH23Model::NTotal(int index) const
{
    // Reads 0 for a grid whose total has not been computed yet.
    const auto it = ntotals_.find(index);
    return it == ntotals_.end() ? 0.0 : it->second;
}

QString frmH23Model::NTotalFormula(int index) const
{
    return h23Formula(ntotalFormulas_, index);
}

QString frmH23Model::CostFormula(int row) const
{
    return h23Formula(costFormulas_, row);
}

QString frmH23Model::ValueFormula(int row) const
{
    return h23Formula(valueFormulas_, row);
}

const clsOption& frmH23Model::PropertyOption(std::int32_t node) const
{
    // A node without a row in grid 2 falls back to the model's general option.
    const auto it = own_.find(node);
    return it == own_.end() ? option : it->second;
}

// Finds the table 1 row of the same unit by node. Rows count from 1, so 0 can mean "none" and the
// caller can test the result as a condition.
int frmH23Model::CostRowOf(int hyokaRow) const
{
    const ValueGrid& h = grid(kH23Hyoka);
    if (hyokaRow < 1 || hyokaRow > h.rowCount())
        return 0;
    const ValueGrid& cost = grid(kH23Cost);
    for (int r = 1; r <= cost.rowCount(); ++r)
        if (cost.row(r).node == h.row(hyokaRow).node)
            return r;
    return 0;
}

// --- computations ----------------------------------------------------------------------------------

void frmH23Model::costRow(int row)
{
    ValueGrid& t = grid(kH23Cost);
    if (row < 1 || row > t.rowCount())
        return;
    // Tells the shared price calculation which column plays which part in this table.
    // CalcHyokaRow() reads kCoSeki straight after this method, so the result has to be in the cell
    // on return.
    ManCalc::CostRow how;
    how.kobetu = kCoKobetu;
    how.bunsi = kCoBunsi;
    how.bunbo = kCoBunbo;
    how.market = kCoSijo;
    how.result = kCoSeki;
    how.ketaForValue = true;
    QString formula;
    ManCalc::CostPrice(t, row, option, how, &formula);
    costFormulas_[row] = formula;
}

// The order of the steps decides the result, because amounts are subtracted between
// multiplications. With a base of 10,000,000, an auction rate of 0.70, an occupancy amount of
// 500,000 and another deduction rate of 0.90, the value is (7,000,000 − 500,000) × 0.90 =
// 5,850,000. Subtracting last would give 5,800,000.
std::vector<ManCalc::Step> frmH23Model::ValueSteps()
{
    using S = ManCalc::Step;
    using Op = S::Op;
    // The auction rate applies even out of sight; a shown occupancy amount even when 0.
    return {{kHySenyuBefore, Op::Multiply},
            {kHyQuelbo, Op::Multiply, true},
            {kHySenyu, Op::Multiply},
            {kHySenyuGaku, Op::Subtract, false, true},
            {kHyKojo, Op::Multiply},
            {kHyKojoGaku, Op::Subtract}};
}

void frmH23Model::CalcHyokaRow(int row, int flag)
{
    (void)flag;
    // The flag has no influence here, so the -1 passed by CellChanged() carries no meaning for
    // this screen.
    ValueGrid& t = grid(kH23Hyoka);
    if (row < 1 || row > t.rowCount())
        return;
    // A node without its unit in table 1 starts from the price it has stored.
    if (const int c = CostRowOf(row)) {
        costRow(c);
        // Grid 2 saves this copy as F_SEKI_KAKAKU, which is the stored price that a row without
        // its unit starts from.
        t.setValue(kHySeki, row, grid(kH23Cost).value(kCoSeki, c));
    }
    const double base = t.value(kHySeki, row);
    QString formula = ManCalc::Num(base);
    double v = ManCalc::ApplySteps(t, row, base, ValueSteps(), &formula);
    // Rounded before it is stored and handed to Appraise(), so the appraised value starts from the
    // same figure that the trial price cell holds.
    v = ValueRoutines::Rounded(v, 0, 0);
    t.setValue(kHySisan, row, v);
    valueFormulas_[row] = formula;

    // A computed appraised value moves the lump sum at once, as it always has on this screen.
    if (ManCalc::Appraise(t, kHyHyoka, row, PropertyOption(t.row(row).node), v))
        CalcIkkatuKakaku();
}

void frmH23Model::totals()
{
    // One variable serves the three sums, so each formula text has to be copied into the map
    // before the next call refills it.
    QString tag;
    ntotals_[4] = ValueRoutines::SumColumn(grid(kH23Tate), kTaKiso, tag);
    ntotalFormulas_[4] = tag;
    // Column 13 belongs to the layout that D::SikitiGrid(false) builds; a change to that grid's
    // columns has to be followed here.
    ntotals_[3] = ValueRoutines::SumColumn(grid(kH23Sikiti), 13, tag);
    ntotalFormulas_[3] = tag;
    ntotals_[1] = ValueRoutines::SumColumn(grid(kH23Cost), kCoSeki, tag);
    ntotalFormulas_[1] = tag;
}

void frmH23Model::CalcIkkatuKakaku()
{
    // CalcHyokaRow() may just have rewritten a price in table 1, so the totals are renewed
    // together with the lump sum.
    totals();
    SetLumpSum(kH23Hyoka, kHyHyoka);
}

// --- composed texts -------------------------------------------------------------------------------

ManBunMaker::RituStyle frmH23Model::RituStyle()
{
    using S = ManBunMaker::Section;
    using B = S::Body;
    // The heading is shared by the two occupancy rate columns, of which at most one is in sight;
    // the other-deduction heading likewise serves both its rate and its amount.
    const QString senyu = QStringLiteral("　占　有　減　価　率：");
    const QString kojo = QStringLiteral("　その他の控除減価　：");
    ManBunMaker::RituStyle s;
    s.moreRowsSign = false;
    // The sections keep the order of ValueSteps(), so the breakdown reads in the sequence of the
    // calculation. A step added there needs its section at the same place here.
    s.sections = {
        {kHySenyuBefore, senyu, B::Rates, {}, {}, false},
        {kHyQuelbo, QStringLiteral("　競売市場性修正率　："), B::Quelbo, {}, {}, false},
        {kHySenyu, senyu, B::Rates, {}, {}, false},
        {kHySenyuGaku, QStringLiteral("　占　有　減　価　額："), B::Amounts, {}, {}, false},
        {kHyKojo, kojo, B::Rates, {}, {}, false},
        {kHyKojoGaku, kojo, B::Amounts, {}, {}, false},
    };
    return s;
}

std::optional<QString> frmH23Model::MakeHoseiBun(dao::Database& db, int row)
{
    // The same six lot items as the standard screen's, the fit label asked for
    // condominium sites; the site-right share bare, as this older format words it.
    HoseiBunMaker::Style style = frmH296Model::LotStyle();
    style.sikitiRituMode = 0;
    return ManBunMaker::MakeHoseiBun(*this, db, row, style);
}

std::optional<QString> frmH23Model::MakeBun(dao::Database& db)
{
    (void)db;
    return ManBunMaker::MakeHoseiRituBun(*this, RituStyle());
}

std::optional<QString> frmH23Model::MakeBun2(dao::Database& db)
{
    return MakeSekisanTuikiBun(db);
}

// Composes the text from table 1 in up to three signed lines: individual difference, share of
// ownership if its columns are shown, and market correction. The rates come from the cells, while
// the difference texts and property numbers are fetched by node.
QString frmH23Model::MakeSekisanTuikiBun(dao::Database& db) const
{
    const ValueGrid& t = grid(kH23Cost);
    const int rows = t.lastDataRow();
    // With one unit the property number is left out; with two or more, each entry starts with 物件,
    // its number and a space, so the reader can tell the units apart.
    const auto label = [&](int r) {
        return rows == 1 ? QString() : QStringLiteral("物件") + GetBukkenNo(db, t.row(r).node) + QLatin1Char(' ');
    };
    // A line of the rows' difference texts of one kind, "必要なし" without any.
    const auto kakusaLine = [&](const QString& head, std::int16_t kind, int col) {
        QString line = head;
        bool any = false;
        for (int r = 1; r <= rows; ++r) {
            const QString x = MakeKakusaText(db, report, t.row(r).node, kind, t.value(col, r), false, false);
            if (x.isEmpty())
                continue;
            line += label(r) + x + QStringLiteral("　");
            any = true;
        }
        return line + (any ? QString() : QStringLiteral("必要なし")) + kH23CrLf;
    };
    // イ is just the starting point: the sign is advanced before its first use, so the first line
    // carries the one after it.
    QString sign = QStringLiteral("イ");
    sign = NextKana(sign, 1);
    QString text = kakusaLine(sign + QStringLiteral("　個別格差　　："), 6, kCoKobetu);
    // While the share columns are hidden no sign is used up, and the market line takes the one
    // directly after the individual difference.
    if (!t.hidden(kCoBunsi)) {
        // The sign is taken though no row may be listed: the next line keeps its place.
        sign = NextKana(sign, 1);
        QString line;
        for (int r = 1; r <= rows; ++r) {
            // Equal numbers mean a whole share, such as 1/1, and are not worth a mention; 1/2 is
            // listed. Two empty cells compare equal and drop out as well.
            if (t.value(kCoBunsi, r) == t.value(kCoBunbo, r))
                continue;
            // The heading is written with the first row listed, so an empty line afterwards means
            // that no unit has a partial share, and the line is left out.
            if (line.isEmpty())
                line = sign + QStringLiteral("　共有持分割合：");
            line += label(r) + t.text(kCoBunsi, r) + QLatin1Char('/') + t.text(kCoBunbo, r) + QStringLiteral("　");
        }
        if (!line.isEmpty())
            text += line + kH23CrLf;
    }
    sign = NextKana(sign, 1);
    text += kakusaLine(sign + QStringLiteral("　市場性修正　："), 5, kCoSijo);
    // Applied once to the finished text, so headings and fetched difference texts go through the
    // same conversion.
    return ConvTouten(text);
}
