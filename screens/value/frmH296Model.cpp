/*
 * Describes the condominium value screen as data and computes it. Describe lists fields, grids,
 * pages and the steps each input triggers; SetupSpreadCols and AfterLoaders adapt the grids to the
 * options and the loaded rows. Recalc then runs from the cost rows through the totals and the
 * weighted reconciliation to the valuation rows and the lump sum, each stage reading what the one
 * before stored in the numbered fields. ValueSteps fixes the order of the corrections, and the
 * deduction bases and printed texts depend on that order. Derived screens keep the logic and move
 * columns through HyCol.
 */
#include "screens/value/frmH296Model.h"

#include "common/Rounding.h"
#include "document/OptionRows.h"
#include "document/RecordSql.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTShueki.h"
#include "records/ClsTTree.h"
#include "screens/general/ScreenRow.h"
#include "screens/value/ManLandSites.h"
#include "screens/value/ManTateTable.h"
#include "screens/value/ValueLayout.h"
#include "screens/value/ValueRoutines.h"

using D = ManScreenDesc;
using CK = ValueGrid::CellKind;

namespace {

// These numbers are also the grid indices the form uses, for example 2 for the valuation grid
// whose buttons it handles.
constexpr int kCostGrid = 1;
constexpr int kHyokaGrid = 2;
constexpr int kSikitiGrid = 3;
constexpr int kTateGrid = 4;
constexpr int kHijunGrid = 5;

// Without a source the loaders have no record column to read, as with buttons and the
// current-value rate, which AfterLoaders fills in.
D::Column h296Col(const char* caption, CK kind, int width, int decimals = 0, const char* source = nullptr)
{
    D::Column c;
    c.caption = QString::fromUtf8(caption);
    c.kind = kind;
    c.width = width;
    c.decimals = decimals;
    if (source)
        c.sources = {{0, source}};
    return c;
}

// Hiding keeps the column's place, so the numbers of the columns after it hold whether or not an
// option shows it.
D::Column h296Hidden(D::Column c)
{
    c.hidden = true;
    return c;
}

// The item, where given, names the option that governs the column's number format.
D::Column h296Typed(D::Column c, const char* item = nullptr)
{
    c.typed = true;
    if (item)
        c.optionItem = QString::fromUtf8(item);
    return c;
}

D::Column h296Saved(D::Column c)
{
    c.saved = true;
    return c;
}

// The arrears and other-deduction buttons keep dialog 0, since frmH296::KojoButton answers them;
// the rest name a dialog and the factor column beside the button.
D::Column h296Button(const char* caption, std::int16_t dialog = 0, int target = 0)
{
    D::Column c = h296Col(caption, CK::Button, 1300);
    c.buttonText = QString::fromUtf8(caption);
    c.dialog = dialog;
    c.target = target;
    return c;
}

// All tables start with these three columns. The kind is hidden rather than left out, so the first
// column of a table's own is always number 4.
std::vector<D::Column> h296Head(bool kindShown)
{
    D::Column kind = h296Col("種類", CK::Text, 700);
    kind.hidden = !kindShown;
    return {h296Hidden(h296Col("物件ID", CK::Number, 700)), kind, h296Col("物件番号", CK::Text, 900)};
}

}  // namespace

frmH296Model::frmH296Model() : ManPassModel(Describe())
{
    // This format's shares are 100 × price ÷ total: a share of exactly a half rounds up.
    costs_.hundredFirst = true;
}

// For derived screens: a haiguCol of 0 means there is no spouse's-right column, and shareCol false
// leaves the share column's format alone.
frmH296Model::frmH296Model(ManScreenDesc desc, int haiguCol, bool shareCol)
    : ManPassModel(std::move(desc)), haigu_(haiguCol), shareCol_(shareCol)
{
}

// Builds the whole screen as data, without a database or options; what depends on the group's
// options is settled later in SetupSpreadCols.
ManScreenDesc frmH296Model::Describe()
{
    D d;
    d.formName = QStringLiteral("frmH296");
    d.formatLabel = QStringLiteral("11");
    d.address = QStringLiteral("ホーム > 評価書 > 評価額算出（１１ H25敷地権付マンション標準書式）");
    const char* kWeight = "【重視比率】　数値を入力　積算：収益で２：１等のウエイトを入力";
    const char* kSenyu = "【占有減価額】　占有減価を実額入力";
    const char* kSisan = "【試算価格】　占有減価控除後の試算価格";
    // A field is identified by kind and index together: Text 1, Number 1 and MenKbn 1 are three
    // different fields. The computations below address the number fields by these indices, so
    // renumbering one here means changing them as well.
    d.fields = {
        D::Field::Text(0, "F_SISAN_KAKAKU_BUN", QString(), "【試算価格の調整】　文章入力"),
        D::Field::Text(1, "F_HIJUN_HOSEI_BUN", QString(), "【各補正率の内訳】　内容を入力"),
        D::Field::Text(2, "F_TATE_RIYU_BUN", QString(), "【建物価格決定文章】　文章入力"),
        D::Field::Text(3, "F_HYOKA_HANTEI_BUN", QString(), "【評価額の判定】　文章入力"),
        D::Field::Text(4, "F_CHOSEI_BUN", QString(), "【調整理由文章】　文章入力"),
        D::Field::Text(5, "F_KISO_TUIKI_BUN", QString(),
                 "【追記文章】　基礎となる価格の後に追記する文章や、収益物件であるが、収益価格を求めることが不適当な場合の理由を入力"),
        D::Field::Text(6, "F_HYOKAGAKU_SANSHUTU_BUN", QString(), "【評価額算出の過程】　文章入力"),
        D::Field::Text(7, "F_SONOTA_BUN", QString(),
                 "【その他の記載事項】　表の下へ記載事項がある場合はここへ文章を入力　調整割合やその他の控除減価等の理由を記載"),
        D::Field::Text(8, "F_SIKITI_BUN", QString(), "【建付地価格決定文章】　文章入力"),
        D::Field::Text(20, "F_TOTI_HOSEI_BUN", QString(), "【補正率内容】　各補正率の内容を文章入力"),
        D::Field::Text(25, "F_SEKISAN_HYOKA_BUN", QString(), "【積算価格の試算】　文章入力"),
        {D::Field::Kind::MenKbn, 1, QStringLiteral("F_MEN_KBN"), QString(), QStringLiteral("【面積区分】　いずれか選択")},
        D::Field::Number(0, "F_SHUEKI_TOTAL", "【収益価格合計】　収益価格合計", true),
        // Weights show as typed ("2", "1.5"), so texts read "2：1".
        D::Field::Number(1, "F_SHUEKI_KAJU", kWeight, false, "0.##"),
        D::Field::Number(28, "F_SEKISAN_KAJU", kWeight, false, "0.##"),
        D::Field::Number(31, "F_HIJUN_KAJU", kWeight, false, "0.##"),
        D::Field::Number(2, "F_SENYU_GAKU_SEKI", kSenyu, false),
        D::Field::Number(3, "F_SENYU_GAKU_HJN", kSenyu, false),
        D::Field::Number(4, "F_SEKISAN_TOTAL_MAE", kSisan, true),
        D::Field::Number(5, "F_HIJUN_TOTAL_MAE", kSisan, true),
        D::Field::Number(17, "F_SEKISAN_TOTAL", "【積算価格】　占有減価を控除した積算価格", true),
        D::Field::Number(18, "F_HIJUN_TOTAL", "【比準価格合計】　占有減価を控除した比準価格", true),
        D::Field::Number(32, "F_CHOSEI_SISAN_KAKAKU",
                   "【調整価格】　（積算価格×積算比率／比率合計）＋（収益価格×収益比率／比率合計）", true),
        D::Field::Number(33, "F_CHOSEI_KAKAKU", "【評価額】　評価額を手入力", false),
        D::Field::Number(11, "F_IKKATU_KAKAKU", "【一括価格】　上記表の評価額合計", true),
    };
    d.groupColumns = {QStringLiteral("F_UTIWAKE_TOTAL")};

    D::Grid cost;
    cost.index = kCostGrid;
    cost.rows = D::Rows::Valued;
    cost.columns = h296Head(true);
    D::Column sijo = h296Hidden(h296Col("市場性修正", CK::Number, 1000, 2));
    sijo.sources = {{2, "F_TOTI_SIJO_RITU"}, {0, "F_TATE_SIJO_RITU"}};
    D::Column share = h296Typed(h296Col("構成比(%)", CK::Number, 1000, 2, "F_KOSEIHI"), "構成割合");
    cost.columns.insert(cost.columns.end(),
                        {h296Col("建物価格　(円)", CK::Number, 1500, 0, "F_KISO_KAKAKU"),
                         h296Col("敷地権価格(円)", CK::Number, 1500, 0, "F_SIKITI_KAKAKU"),
                         h296Button("個別内訳", D::kKobetu2, kCoKobetu),
                         h296Typed(h296Col("個別格差", CK::Number, 1000, 2, "F_KOBETU_RITU"), "個別格差"),
                         h296Typed(h296Col("共有持分 分子", CK::Number, 1200, 0, "F_KYOYU_BUNSI")),
                         h296Typed(h296Col("共有持分 分母", CK::Number, 1200, 0, "F_KYOYU_BUNBO")),
                         h296Hidden(h296Button("市場内訳", 3, kCoSijo)), sijo,
                         h296Col("積算価格(円)", CK::Number, 1500, 0, "F_SEKI_KAKAKU"), share});

    D::Grid hyoka;
    hyoka.index = kHyokaGrid;
    hyoka.rows = D::Rows::Valued;
    hyoka.columns = h296Head(false);
    // Position is identity here: the column constants count from 1 in this order, so the two
    // deduction buttons are 12 and 14 and their rates 13 and 15. An insertion shifts everything
    // after it. The first occupancy rate, column 6, has neither a source nor a save mark, so it is
    // not kept in the record.
    hyoka.columns.insert(
        hyoka.columns.end(),
        {h296Saved(h296Col("調整後の価格　 (円)", CK::Number, 1700, 0, "F_CHOSEI_KAKAKU")),
         h296Saved(h296Col("構成比(%)", CK::Number, 900, 2, "F_KOSEIHI")),
         h296Hidden(h296Typed(h296Col("占有減価(率)", CK::Number, 900, 2))),
         h296Button("市場内訳", 5, kHySijo),
         h296Saved(h296Typed(h296Col("市場性修正", CK::Number, 1100, 2, "F_SIJO_RITU"))),
         h296Saved(h296Typed(h296Col("競売市場修正", CK::Number, 1200, 2, "F_QUELBO_RITU"))),
         h296Saved(h296Hidden(h296Typed(h296Col("占有減価率", CK::Number, 900, 2, "F_SENYU_RITU")))),
         h296Saved(h296Hidden(h296Typed(h296Col("占有減価実額(円)", CK::Number, 1300, 0, "F_SENYU_GAKU")))),
         h296Button("滞納管理内訳"),
         h296Saved(h296Typed(h296Col("滞納管理費等相当額の減価(率)", CK::Number, 2300, 2, "F_TAINOKANRIHI_RITU"))),
         h296Button("その他内訳"),
         h296Saved(h296Typed(h296Col("その他の控除減価(敷金等)(率)", CK::Number, 2300, 2, "F_KOJO_RITU"))),
         h296Saved(h296Hidden(h296Typed(h296Col("その他控除減価(敷金等) (円)", CK::Number, 1300, 0, "F_KOJO_GAKU")))),
         h296Saved(h296Hidden(h296Typed(h296Col("引受債務相当額 (円)", CK::Number, 1300, 0, "F_HIKIUKESAIMU")))),
         h296Saved(h296Col("試算価格", CK::Number, 1500, 0, "F_SISAN_KAKAKU")),
         h296Saved(h296Typed(h296Col("評価額", CK::Number, 1500, 0, "F_HYOKAGAKU")))});

    D::Grid tate;
    tate.index = kTateGrid;
    tate.rows = D::Rows::ChildUnits;
    tate.columns = h296Head(true);
    tate.columns.insert(tate.columns.end(),
                        {h296Col("再調達原価（円）", CK::Number, 1500, 0, "F_SAICHITATU_GENKA"),
                         h296Col("専有面積（㎡）", CK::Number, 1100, 2, "F_YUKA_MEN_CALC"),
                         h296Col("共有持分(分子)", CK::Number, 1100, 0, "F_KYOYU_BUNSI"),
                         h296Col("共有持分(分母)", CK::Number, 1100, 0, "F_KYOYU_BUNBO"),
                         h296Col("現価率", CK::Number, 900, 3),
                         h296Col("市場性修正", CK::Number, 900, 2, "F_TATE_SIJO_RITU"),
                         h296Col("建物の価格", CK::Number, 1500, 0, "F_KISO_KAKAKU")});
    // The vector counts from 0 but the grid from 1: element 7 is column 8, the current-value rate,
    // and element 8 is column 9, the market correction that SetupSpreadCols shows or hides.
    tate.columns[7].optionItem = QStringLiteral("建物現価率");
    tate.columns[8].optionItem = QStringLiteral("市場性修正率");

    D::Grid hijun;
    hijun.index = kHijunGrid;
    hijun.rows = D::Rows::ChildUnits;
    hijun.columns = h296Head(true);
    hijun.columns.insert(hijun.columns.end(),
                         {h296Col("基準階の比準価格(円／㎡)", CK::Number, 1800, 0, "F_HYOJUN_HIJUN"),
                          h296Col("専有面積(㎡)", CK::Number, 1100, 2, "F_YUKA_MEN_CALC2"),
                          h296Col("個別格差", CK::Number, 900, 2, "F_KOBETU_RITU3"),
                          h296Col("共有持分(分子)", CK::Number, 1100, 0, "F_KYOYU_BUNSI2"),
                          h296Col("共有持分(分母)", CK::Number, 1100, 0, "F_KYOYU_BUNBO2"),
                          h296Hidden(h296Col("市場性修正", CK::Number, 900, 2, "F_SIJO_RITU3")),
                          h296Col("比準価格(円)", CK::Number, 1500, 0, "F_HIJUN_KAKAKU")});

    d.grids = {cost, hyoka, D::SikitiGrid(false), tate, hijun, D::HoseiGrid(), D::KakutiBunGrid()};

    using I = D::Item;
    const auto item = [](I::Kind kind, int index, const QString& text = QString(), int target = 0,
                         bool sameLine = false) { return I{kind, index, text, target, sameLine}; };
    // Text, number and list fields share indices: the column picks the field.
    const auto columnOf = [&](D::Field::Kind kind, int index) {
        // An index without a field of that kind yields an empty column name, not an error.
        for (const D::Field& x : d.fields)
            if (x.kind == kind && x.index == index)
                return x.column;
        return QString();
    };
    const auto field = [&](int index, bool sameLine = false) {
        return item(I::Kind::Field, index, columnOf(D::Field::Kind::Text, index), 0, sameLine);
    };
    // Number boxes go on the line of the caption before them, so one caption followed by three
    // numbers makes one row of the reconciliation table.
    const auto number = [&](int index) {
        return item(I::Kind::Field, index, columnOf(D::Field::Kind::Number, index), 0, true);
    };
    const auto grid = [&](int index) { return item(I::Kind::Grid, index); };
    const auto caption = [&](const char* text, bool sameLine = false) {
        return item(I::Kind::Caption, 0, QString::fromUtf8(text), 0, sameLine);
    };
    // The target is the index of the text field the phrases are for; the pages below place that
    // field right after its buttons.
    const auto drop = [&](int index, const char* master, int target) {
        return item(I::Kind::DropButton, index, QString::fromUtf8(master), target, true);
    };
    const auto rep = [&](int index, int target) { return item(I::Kind::RepTextButton, index, QString(), target, true); };
    const auto note = [&] { return item(I::Kind::Caption, 0, D::kLineBreakNote, 0, true); };
    // The captions of the reconciliation table on page 3 are also search keys: frmH296's
    // constructor finds them by text to set widths and to pick the occupancy label. Rewording one
    // here without changing it there loses that set-up silently.
    d.pages = {
        {QStringLiteral("1 積算価格"), QStringLiteral("1 積算価格"),
         {caption("第５　評価額算出の過程"), drop(10, "評価額算出の過程文章", 6), note(), field(6),
          caption("Ⅰ　積算価格の試算"), caption("１　建物の価格"), grid(kTateGrid),
          caption("※ 現価率の内訳は建物画面で入力します。"), caption(""), drop(3, "建物評価文章", 2),
          rep(4, 2), note(), field(2), caption("２　敷地権価格"), grid(kSikitiGrid),
          caption("※ 一体画地ごとに表や文章が印刷されます。"), grid(value::kHosei), grid(value::kKakutiBun),
          caption(""), drop(2, "土地評価文章", 8), note(), field(8),
          caption("３　敷地権付建物の価格"), caption("面積種類："), item(I::Kind::Field, 1, QStringLiteral("F_MEN_KBN"), 0, true), grid(kCostGrid),
          caption(""), drop(8, "積算価格判定文章", 25), rep(0, 25), note(), field(25),
          caption("追記文章："), drop(1, "追記文章", 5), rep(2, 5),
          caption("「基礎となる価格」の後に追記する文章、収益物件で収益を求めることが不適当な場合はその理由も記載", true),
          // Two phrase buttons of the page serve no field and stay inert.
          field(5), rep(3, -1), rep(10, -1)}},
        {QStringLiteral("2 比準価格"), QStringLiteral("2 比準価格"),
         {caption("Ⅱ　比準価格の試算"), grid(kHijunGrid), caption("補正率の内訳："), drop(4, "土地補正率文章", 1),
          rep(5, 1), note(), field(1)}},
        {QStringLiteral("3 評価額決定"), QStringLiteral("3 評価額決定"),
         {caption("Ⅲ　評価額の判定"), caption("１　試算価格の調整"), caption(""), caption("積算価格", true),
          caption("比準価格", true), caption("収益価格", true), caption("占有減価修正前試算価格(円)"), number(4),
          number(5), caption("占有減価修正(円)"), number(2), number(3), caption("※占有減価率は０(ゼロ)を入力すると「---」と印字", true),
          caption("試算価格(円)"), number(17), number(18), number(0), caption("重視比率"), number(28), number(31),
          number(1), caption("調整後合計価格"), number(32), caption("一括価格", true), number(33),
          caption(""), drop(9, "試算価格の調整文章", 0), rep(9, 0), note(), field(0),
          caption(""), drop(7, "調整価格文章", 4), item(I::Kind::BunButton, 2, QString(), 0, true),
          rep(6, 4), note(), field(4), caption("２　評価額の判定"), grid(kHyokaGrid), caption("一括価格"), number(11),
          caption(""), drop(0, "評価額決定文章", 3), rep(1, 3), note(), field(3), caption(""),
          drop(6, "土地補正率文章", 20), item(I::Kind::BunButton, 0, QString(), 0, true), rep(7, 20), note(),
          field(20), caption("評価額の判定の後に追記する事項があれば記載する"), drop(5, "追記文章", 7), rep(8, 7),
          note(), field(7)}},
    };
    d.loaders = {{D::Loader::Sikiti}, {D::Loader::Table, kTateGrid}, {D::Loader::Table, kHijunGrid},
                 {D::Loader::Table, kCostGrid},  {D::Loader::Table, kHyokaGrid}, {D::Loader::Kakuti}};
    d.savers = {{D::Saver::Group}, {D::Saver::ManRates}, {D::Saver::Table, kHyokaGrid}, {D::Saver::Kakuti}};
    // Each box restarts the computation at the first stage that reads it. The occupancy boxes 2
    // and 3 enter the totals, the weights 1, 28 and 31 only the reconciliation, and the appraised
    // value 33 only the valuation rows.
    d.numberSteps = {{2, D::Step::Shares},  {3, D::Step::Shares},  {1, D::Step::Chosei},
                     {28, D::Step::Chosei}, {31, D::Step::Chosei}, {33, D::Step::Rows}};
    d.otherNumbers = D::Step::Ikkatu;
    d.createBun = {D::Bun::LotHosei, D::Bun::Bun2, D::Bun::Bun};
    d.saveBeforeBun = true;
    d.sumParents = false;
    d.UseSharedMasters();
    return d;
}

// --- set-up and loading ---------------------------------------------------------------------

void frmH296Model::SetupSpreadCols()
{
    // The base set-up has to come first, since the visibility and formats below are meant to have
    // the last word.
    ManValueModel::SetupSpreadCols();
    const auto format = [this](ValueGrid& t, int col, const char* item) {
        // A column number below 1 stands for a column this screen does not have, so there is
        // nothing to format.
        if (col < 1)
            return;
        const clsOption::Ref ref(item);
        t.setNumberFormat(col, option.Keta(ref), option.MinValue(ref), option.MaxValue(ref));
    };
    // Numerator and denominator are shown or hidden as a pair, in the cost and the comparison
    // table alike.
    const bool kyoyu = option.Settei("共有持分割合") == 1;
    ValueGrid& cost = grid(kCostGrid);
    cost.column(kCoBunsi).hidden = !kyoyu;
    cost.column(kCoBunbo).hidden = !kyoyu;
    ValueGrid& tate = grid(kTateGrid);
    // Settings 1 and 2 show the building table's market correction; any other value hides it.
    const std::int32_t sijo = option.Settei("市場性修正率");
    tate.column(9).hidden = sijo != 1 && sijo != 2;
    ValueGrid& hijun = grid(kHijunGrid);
    hijun.column(7).hidden = !kyoyu;
    hijun.column(8).hidden = !kyoyu;
    ValueGrid& h = grid(kHyokaGrid);
    if (shareCol_)
        format(h, kHyShare, "構成割合");
    if (haigu_ != 0)
        format(h, haigu_, "配偶者居住権修正");
    format(h, HyCol(kHySijo), "市場性修正率");
    format(h, HyCol(kHyQuelbo), "競売市場性修正率");
    format(h, HyCol(kHyTaino), "滞納管理減価率");
    // Occupancy and assumed-debt columns stay hidden on this screen; occupancy is entered in boxes
    // 2 and 3 instead. The steps for these columns remain in the chain for screens that show them.
    for (int col : {int(kHySenyuBefore), int(kHySenyu), int(kHySenyuGaku), int(kHyHikiuke)})
        h.column(HyCol(col)).hidden = true;
    // Setting 0 shows the deduction as a rate, 1 as an amount, and any other value hides both, so
    // the two never appear together. Only the rate takes its format from the option.
    const std::int32_t kojo = option.Settei("その他の控除減価");
    h.column(HyCol(kHyKojo)).hidden = kojo != 0;
    h.column(HyCol(kHyKojoGaku)).hidden = kojo != 1;
    if (kojo == 0)
        format(h, HyCol(kHyKojo), "その他の控除減価");
}

void frmH296Model::AfterLoaders(dao::Database& db)
{
    ReadOwnOptions(db);
    ValueGrid& cost = grid(kCostGrid);
    ManLandSites::SignLandRows(db, report, cost, kCoSikiti);
    for (int r = 1; r <= cost.rowCount(); ++r) {
        // Only units keep their typed factors (T_MAN): elsewhere they would vanish on reopening.
        if (cost.row(r).kind != 5) {
            // On rows other than units the button disappears and the three factors are locked, so
            // nothing can be typed that would not be kept.
            cost.cell(kCoKobetuBtn, r).blank = true;
            for (int col : {int(kCoKobetu), int(kCoBunsi), int(kCoBunbo)})
                cost.cell(col, r).locked = true;
        }
    }
    LoadGenkaRitu(db, kTateGrid, ManTateTable::kGenka);
    // The income total of the valued income nodes under the group replaces the stored one.
    static constexpr RecordSql<ClsTTree> incomeSql(
        "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_PARENT_NO = ? "
        "AND F_BUKKEN_TYPE = 6 AND F_HYOKA_CHK = 1 ORDER BY F_ROW");
    // The codes are gathered first and the snapshot goes out of scope before the records are read,
    // so no query runs inside an open one.
    std::vector<std::int32_t> incomes;
    {
        dao::Recordset rs = db.openSnapshot(incomeSql, {vb::Variant(report), vb::Variant(groupCode)});
        for (; !rs.eof(); rs.moveNext())
            incomes.push_back(CnvLngVal(rs.value(0)));
    }
    double sum = 0;
    for (std::int32_t code : incomes) {
        ClsTShueki s;
        s.Clear();
        // An income node without a record adds nothing.
        if (s.ReadLinkRow(db, {vb::Variant(report), vb::Variant(code)}))
            sum += CnvNumVal(s.COLDATA(QStringLiteral("F_SHUEKI_KAKAKU")));
    }
    // With no valued income node this stores 0, so an old total cannot enter the reconciliation.
    SetNumber(0, sum);
}

// --- options -------------------------------------------------------------------------------------

bool frmH296Model::SenyuAmount() const
{
    // Only setting 2 means yen amounts; every other value means rates. The box formats, the
    // deduction itself and the reconciliation text all ask this method, so that they agree.
    return option.Settei("占有減価") == 2;
}

bool frmH296Model::ChoseiComputed() const
{
    // Setting 0 leaves the appraised value to the user; any other value has CalcChosei fill it in.
    return option.Settei("調整後価格") != 0;
}

// --- computations ----------------------------------------------------------------------------------

void frmH296Model::Recalc()
{
    // Rows come first because the totals add up their cost values, and the reconciliation
    // afterwards needs those totals.
    for (int r = 1; r <= grid(kCostGrid).rowCount(); ++r)
        costRow(r);
    totalsAndShares();
    CalcChosei();
}

// Stores the cost and comparison prices before occupancy in fields 4 and 5 and after it in 17 and
// 18. The order matters: each deducted price reads the sum set just before it.
void frmH296Model::totalsAndShares()
{
    QString formula;
    // Rows that skipped() reports do not count. The sum also returns its formula, kept with the
    // field for display.
    SetNumber(4, ManCalc::Sum(grid(kCostGrid), kCoSeki, [this](int r) { return skipped(r); }, &formula));
    SetFormula(4, formula);
    SetNumber(17, ManCalc::Occupancy(Number(4), Number(2), SenyuAmount()));
    // Column 10 is the comparison price of a unit; here no row filter applies. The formula
    // variable is reused, so it must be stored before the next sum.
    SetNumber(5, ManCalc::Sum(grid(kHijunGrid), 10, {}, &formula));
    SetFormula(5, formula);
    SetNumber(18, ManCalc::Occupancy(Number(5), Number(3), SenyuAmount()));

    // The shares are of the total before the occupancy deduction.
    shares(Number(4));
}

// Weighs the three prices after occupancy, then carries the result into the rows and the lump sum.
void frmH296Model::CalcChosei()
{
    // Each pair is weight and price. With weights 2, 0 and 1, a cost price of 12,000,000 and an
    // income price of 9,000,000 the result is (24,000,000 + 9,000,000) ÷ 3 = 11,000,000.
    const double v = ManCalc::Reconcile({{Number(28), Number(17)}, {Number(31), Number(18)}, {Number(1), Number(0)}},
                                        weighProductFirst_);
    SetNumber(32, v);
    // In the computed case field 33 is overwritten on each pass with the rounded result; otherwise
    // the typed value stays untouched.
    if (ChoseiComputed())
        SetNumber(33, ManCalc::RoundBy(option, "調整後価格", v, 0, v));
    // The rows follow once field 33 is settled, and the lump sum comes last because it adds up
    // their appraised values.
    for (int r = 1; r <= grid(kHyokaGrid).rowCount(); ++r)
        CalcHyokaRow(r, 0);
    CalcIkkatuKakaku();
}

// The corrections of a valuation row in the order they apply, with the standard screen's column
// numbers. Rates and amounts do not commute: 10,000,000 less 1,000,000 occupancy, times an arrears
// factor of 0.9, is 8,100,000, but 8,000,000 the other way round. KojoKijunKakaku cuts the list by
// position and steps() inserts into it by position, so a new entry here affects both.
std::vector<ManCalc::Step> frmH296Model::ValueSteps()
{
    using S = ManCalc::Step;
    using Op = S::Op;
    return {{kHySenyuBefore, Op::Multiply},     {kHySijo, Op::Multiply},
            {kHyQuelbo, Op::Multiply, true},     {kHySenyu, Op::Multiply},
            {kHySenyuGaku, Op::Subtract, false, true}, {kHyTaino, Op::Multiply},
            {kHyKojo, Op::Multiply},             {kHyKojoGaku, Op::Subtract},
            {kHyHikiuke, Op::Subtract}};
}

std::vector<ManCalc::Step> frmH296Model::steps() const
{
    // HyCol translates the standard numbers before the insertion below, because haigu_ is already
    // this screen's own column and must not be translated again.
    std::vector<ManCalc::Step> all = ValueSteps();
    for (ManCalc::Step& step : all)
        step.col = HyCol(step.col);
    // The spouse's right right after the occupancy rate, before the market correction.
    if (haigu_ != 0)
        all.insert(all.begin() + 1, ManCalc::Step{haigu_, ManCalc::Step::Op::Multiply});
    return all;
}

// Gives the price a deduction dialog starts from, by running only the first part of the chain on
// the row's apportioned price. A row outside the table gives 0.
double frmH296Model::KojoKijunKakaku(int row, bool withArrears) const
{
    const ValueGrid& t = grid(kHyokaGrid);
    if (row < 1 || row > t.rowCount())
        return 0;
    // Taken from ValueSteps and not from steps(), where the inserted spouse's right would shift
    // the counts: the first five entries end with the occupancy amount, the sixth is the arrears
    // factor.
    std::vector<ManCalc::Step> chain = ValueSteps();
    // The chain up to the occupancy amount; the other deduction also after the arrears factor.
    // The spouse's right stays out of this base, as the dialogs have always received it.
    chain.resize(withArrears ? 6 : 5);
    for (ManCalc::Step& step : chain)
        step.col = HyCol(step.col);
    // With 10,000,000, a market factor of 0.9, an auction factor of 0.7 and no occupancy deduction
    // the arrears base is 6,300,000. An arrears factor of 0.95 then makes the base of the other
    // deduction 5,985,000.
    const double p = ManCalc::ApplySteps(t, row, Apportioned(row), chain, nullptr);
    return ValueRoutines::Rounded(p, 0, 0);
}

// The headings and bodies of the correction text, in the same order as ValueSteps so that the text
// follows the computation. Columns are the standard numbers; rituStyle() turns them into this
// screen's.
ManBunMaker::RituStyle frmH296Model::RituStyle()
{
    using S = ManBunMaker::Section;
    using B = S::Body;
    // Rate and amount of the other deduction share both sentences, since the option shows at most
    // one of the two columns. The second wording is for a case that needs no deduction.
    const QString kojo = QStringLiteral("買受人の引受となるべき敷金等の預り金を控除する。");
    const QString kojoNone = QStringLiteral("買受人の引受となるべき敷金等の預り金を控除するが、本件の場合必要なし。");
    ManBunMaker::RituStyle s;
    s.sections = {
        {kHySenyuBefore, QStringLiteral("　占　有　減　価　率："), B::Rates, {}, {}, false},
        {kHySijo, QStringLiteral("　市　場　性　修　正："), B::Sentence,
         QStringLiteral("地域における中古マンション市場の取引動向等を考慮した。"), {}, false},
        {kHyQuelbo, QStringLiteral("　競売市場性修正　　："), B::Quelbo, {}, {}, false},
        {kHySenyu, QStringLiteral("　占　有　減　価　率："), B::Rates, {}, {}, false},
        {kHySenyuGaku, QStringLiteral("　占　有　減　価　額："), B::Amounts, {}, {}, false},
        {kHyTaino, QStringLiteral("　滞納管理費等相当額："), B::Sentence,
         QStringLiteral("代金納付に至る間の管理費等の滞納相当額を考慮した。"), {}, false},
        {kHyKojo, QStringLiteral("　その他の控除減価(敷金等)："), B::Sentence, kojo, kojoNone, false},
        {kHyKojoGaku, QStringLiteral("　その他の控除減価(敷金等)："), B::Sentence, kojo, kojoNone, true},
        {kHyHikiuke, QStringLiteral("　引受債務相当額　　："), B::Amounts, {}, {}, false},
    };
    return s;
}

// Lists which parts the correction text of a lot has and in what order. The labels s already
// carries are reused, and only the two land-right shares get wording of their own.
HoseiBunMaker::Style frmH296Model::LotStyle()
{
    using I = HoseiBunMaker::Item;
    HoseiBunMaker::Style s;
    s.tatetukeKind = 12;
    s.parts = {
        {I::Kakusa, s.kakusaLabel, 0, true},
        {I::Chiseki, s.chisekiLabel, 0, false},
        {I::Tatetuke, QString(), 0, true},
        {I::Kyoyu, s.kyoyuLabel, 8, false},
        {I::SikitiNaiyo, QStringLiteral("　権利割合："), 11, false},
        {I::SikitiRitu, QStringLiteral("　敷地権割合："), 0, false},
    };
    return s;
}

// Each approach is a price field, its weight field and a phrase. The pairs 17 and 28, 18 and 31, 0
// and 1 must stay the ones CalcChosei weighs, or the sentence would describe another calculation.
ManBunMaker::ChoseiStyle frmH296Model::ChoseiStyle()
{
    ManBunMaker::ChoseiStyle s;
    s.approaches = {{17, 28, QStringLiteral("物件の個別性を反映した")},
                    {18, 31, QStringLiteral("市場の実勢を反映した")},
                    {0, 1, QStringLiteral("収益性を反映した")}};
    // Boxes 2 and 3 are the occupancy deductions of the cost and comparison prices; the income
    // price has none.
    s.senyuSeki = 2;
    s.senyuHijun = 3;
    return s;
}

std::optional<QString> frmH296Model::MakeHoseiBun(dao::Database& db, int row)
{
    return ManBunMaker::MakeHoseiBun(*this, db, row, LotStyle());
}

// The static style fitted to this screen: columns go through HyCol first, and the spouse's right
// then takes the second place, just as in steps().
ManBunMaker::RituStyle frmH296Model::rituStyle() const
{
    ManBunMaker::RituStyle s = RituStyle();
    for (ManBunMaker::Section& section : s.sections)
        section.column = HyCol(section.column);
    if (haigu_ != 0)
        s.sections.insert(s.sections.begin() + 1, ManBunMaker::Section{haigu_, QStringLiteral("　配偶者居住権修正　："),
                                                                       ManBunMaker::Section::Body::Rates, {}, {}, false});
    return s;
}

std::optional<QString> frmH296Model::MakeBun(dao::Database& db)
{
    (void)db;
    // Works from the model's current values, so the database is not needed.
    return ManBunMaker::MakeHoseiRituBun(*this, rituStyle());
}

std::optional<QString> frmH296Model::MakeBun2(dao::Database& db)
{
    (void)db;
    // SenyuAmount is passed along so that the text treats the occupancy boxes as amounts or rates,
    // just as the calculation did.
    return ManBunMaker::MakeChoseiBun(*this, ChoseiStyle(), SenyuAmount());
}
