/*
 * Lays out the screen as data and then calculates each valuation row from what was loaded. A row's
 * base price goes through the ordered steps to the trial price, which becomes the appraised value
 * unless the options leave that to typing; the appraised values add up to the lump sum. The
 * calculations and the rate text share the column numbers in cols_, so a derived screen can
 * reorder or drop columns by handing in its own set. AfterLoaders has to read the properties'
 * option sets before rows are calculated, because PropertyOption falls back to the group's set for
 * a node it does not know.
 */
#include "screens/value/frmH27Model.h"

#include "db/TableRecord.h"
#include "document/OptionRows.h"
#include "screens/general/ScreenRow.h"
#include "screens/value/ValueRoutines.h"

using D = ManScreenDesc;
using CK = ValueGrid::CellKind;

namespace {

// The split screen's valuation table must carry this number too, since the calculations here
// address the grid by it.
constexpr int kH27Grid = 2;

}  // namespace

// --- the description's parts ------------------------------------------------------------------

D::Column frmH27Model::DescCol(const char* caption, CK kind, int width, int decimals, const char* source)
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

// A unit screen's value: shown blue and locked, written back as loaded.
D::Column frmH27Model::DescKept(D::Column c)
{
    c.passThrough = true;
    c.saved = true;
    c.foreColor = kBlue;
    return c;
}

// Passing false for saved suits a column whose field WriteRow fills instead, as with the two
// occupancy rates that share F_SENYU_RITU. A null item leaves the column without an option item.
D::Column frmH27Model::DescTyped(D::Column c, const char* item, bool saved)
{
    c.typed = true;
    c.saved = saved;
    if (item)
        c.optionItem = QString::fromUtf8(item);
    return c;
}

// Sets no typed mark. The appraised value, which is computed but open to typing under one option,
// is therefore wrapped in DescTyped as well.
D::Column frmH27Model::DescComputed(D::Column c)
{
    c.saved = true;
    c.foreColor = ValueGrid::kRed;
    return c;
}

using I = D::Item;

I frmH27Model::PageCaption(const char* text, bool sameLine)
{
    return I{I::Kind::Caption, 0, QString::fromUtf8(text), 0, sameLine};
}

// The index alone does not tell fields apart: on the split screen 1 is the area kind, a text and a
// number at once, so the column name goes with it.
I frmH27Model::PageField(int index, const char* column, bool sameLine)
{
    return I{I::Kind::Field, index, QString::fromLatin1(column), 0, sameLine};
}

I frmH27Model::PageGrid(int index)
{
    return I{I::Kind::Grid, index, QString(), 0, false};
}

I frmH27Model::PageBun(int index)
{
    return I{I::Kind::BunButton, index, QString(), 0, true};
}

// The target is the index of the text field the button serves, for example 3 for
// F_HYOKA_HANTEI_BUN.
I frmH27Model::PageDrop(int index, const char* master, int target)
{
    return I{I::Kind::DropButton, index, QString::fromUtf8(master), target, true};
}

I frmH27Model::PageRep(int index, int target)
{
    return I{I::Kind::RepTextButton, index, QString(), target, true};
}

I frmH27Model::PageNote()
{
    return I{I::Kind::Caption, 0, D::kLineBreakNote, 0, true};
}

frmH27Model::frmH27Model() : frmH27Model(Describe(), Cols{}, true, QStringLiteral("ウ")) {}

// A derived screen enters here with its own description and columns. With ownRounding false the
// appraised value is rounded by the group's options, though each property's own set still decides
// whether it is computed or typed.
frmH27Model::frmH27Model(ManScreenDesc desc, const Cols& cols, bool ownRounding, QString firstSign)
    : ManValueModel(std::move(desc)), cols_(cols), ownRounding_(ownRounding), firstSign_(std::move(firstSign))
{
}

// Static because the constructor needs the description to build the base class, before there is an
// object to call it on.
ManScreenDesc frmH27Model::Describe()
{
    D d;
    d.formName = QStringLiteral("frmH27");
    d.formatLabel = QStringLiteral("5-1");
    d.address = QStringLiteral("ホーム > 評価書 > 評価額算出（５－１マンション一体比準）");
    d.fields = {
        {D::Field::Kind::MenKbn, 1, QStringLiteral("F_MEN_KBN"), QString(), QStringLiteral("【面積区分】　いずれか選択")},
        D::Field::Text(3, "F_HYOKA_HANTEI_BUN", "評価額決定文章", "【評価の条件】　文章入力"),
        D::Field::Text(20, "F_TOTI_HOSEI_BUN", "土地補正率文章", "【各補正率の内訳】　内容を入力"),
        D::Field::Number(11, "F_IKKATU_KAKAKU", "【一括価格】　上記表の評価額合計", true),
        D::Field::Text(7, "F_SONOTA_BUN", "追記文章", "【その他の記載事項】　表の下へ記載事項がある場合はここへ文章を入力"),
    };
    d.groupColumns = {QStringLiteral("F_UTIWAKE_TOTAL")};

    D::Grid g;
    g.index = kH27Grid;
    g.rows = D::Rows::Units;
    g.minHeight = 160;
    D::Column id = DescCol("物件ID", CK::Number, 700);
    id.hidden = true;
    D::Column kind = DescCol("種類", CK::Text, 700);
    kind.hidden = true;
    D::Column no = DescCol("物件番号", CK::Text, 900);
    no.foreColor = kBlue;
    D::Column market = DescCol("市場内訳", CK::Button, 1000);
    market.buttonText = QStringLiteral("市場内訳");
    market.dialog = 5;
    // The button stands in column 9 and points at column 10, the market correction rate.
    market.target = kHySijo;
    // The order here fixes the column numbers. The id, kind and number take 1 to 3, so the
    // standard price is kHyHijun = 4 and the appraised value kHyHyoka = 19; a column added or
    // moved must be renumbered in HyokaCol as well.
    g.columns = {
        id, kind, no,
        DescKept(DescCol("標準階の比準価格(円)", CK::Number, 2100, 0, "F_HYOJUN_HIJUN")),
        DescKept(DescCol("専有面積(㎡)", CK::Number, 1100, 2, "F_YUKA_MEN_CALC2")),
        DescKept(DescCol("個別格差", CK::Number, 900, 2, "F_KOBETU_RITU3")),
        DescKept(DescCol("共有持分(分子)", CK::Number, 1100, 0, "F_KYOYU_BUNSI2")),
        DescKept(DescCol("共有持分(分母)", CK::Number, 1100, 0, "F_KYOYU_BUNBO2")),
        market,
        DescTyped(DescCol("市場性修正率", CK::Number, 1300, 2, "F_SIJO_RITU3"), "市場性修正率"),
        DescTyped(DescCol("構成比(％)", CK::Number, 1000, 2, "F_KOSEIHI"), "構成割合"),
        // Both occupancy columns hold F_SENYU_RITU: the shown one is written (WriteRow).
        DescTyped(DescCol("占有減価(率)", CK::Number, 1200, 2, "F_SENYU_RITU"), nullptr, false),
        DescTyped(DescCol("競売市場修正率", CK::Number, 1500, 2, "F_QUELBO_RITU"), "競売市場性修正率"),
        DescTyped(DescCol("占有減価率", CK::Number, 1200, 2, "F_SENYU_RITU"), nullptr, false),
        DescTyped(DescCol("占有減価実額(円)", CK::Number, 1300, 0, "F_SENYU_GAKU")),
        DescTyped(DescCol("その他の控除減　価(率)", CK::Number, 1300, 2, "F_KOJO_RITU")),
        DescTyped(DescCol("その他控除減価 (円)", CK::Number, 1300, 0, "F_KOJO_GAKU")),
        DescComputed(DescCol("試算価格", CK::Number, 1500, 0, "F_SISAN_KAKAKU")),
        DescTyped(DescComputed(DescCol("評価額", CK::Number, 1500, 0, "F_HYOKAGAKU"))),
    };
    d.grids = {g};

    d.pages = {
        {QStringLiteral("1 評価額決定"), QStringLiteral("1 評価額決定"),
         {PageCaption("２　評価額の決定"), PageCaption("面積種類："), PageField(1, "F_MEN_KBN", true),
          PageCaption(""), PageDrop(0, "評価額決定文章", 3), PageRep(1, 3), PageNote(),
          PageField(3, "F_HYOKA_HANTEI_BUN"), PageCaption("※占有減価率は０(ゼロ)を入力すると「---」と印字"),
          PageGrid(kH27Grid), PageCaption("補正率の内訳："), PageDrop(4, "土地補正率文章", 20), PageBun(0),
          PageRep(0, 20), PageNote(), PageField(20, "F_TOTI_HOSEI_BUN"), PageCaption("一括価格"),
          PageField(11, "F_IKKATU_KAKAKU", true), PageCaption("その他記載事項："),
          PageCaption("評価額の判定の後に追記する事項があれば記載する", true), PageDrop(5, "追記文章", 7),
          PageRep(2, 7), PageNote(), PageField(7, "F_SONOTA_BUN")}},
    };
    d.loaders = {{D::Loader::Table, kH27Grid}};
    d.savers = {{D::Saver::Group}, {D::Saver::Table, kH27Grid}};
    d.otherNumbers = D::Step::Ikkatu;
    d.createBun = {D::Bun::Bun};
    d.sumParents = false;
    return d;
}

// --- set-up and loading ---------------------------------------------------------------------

void frmH27Model::SetupSpreadCols()
{
    // The base set-up runs first so that the hiding, captions and formats below have the last
    // word.
    ManValueModel::SetupSpreadCols();
    ValueGrid& t = grid(kH27Grid);
    if (cols_.quelbo)
        FormatCol(t, cols_.quelbo, "競売市場性修正率");
    // One of three occupancy columns is shown: 1 gives the rate applied before the auction factor,
    // 2 the amount in yen, and other values the rate applied after the auction factor.
    const std::int32_t senyu = option.Settei("占有減価");
    ShowCol(t, cols_.senyuBefore, senyu == 1);
    ShowCol(t, cols_.senyuGaku, senyu == 2);
    ShowCol(t, cols_.senyu, senyu != 1 && senyu != 2);
    if (senyu != 1 && senyu != 2)
        t.column(cols_.senyu).caption = QStringLiteral("占有減価(率)");
    // An amount takes no rate format, so 2 is left out; otherwise the format goes to whichever
    // rate column is shown.
    if (senyu != 2)
        FormatCol(t, senyu == 1 ? cols_.senyuBefore : cols_.senyu, "占有減価");
    switch (option.Settei("その他の控除減価")) {
    case 0:
        ShowCol(t, cols_.kojo, true);
        ShowCol(t, cols_.kojoGaku, false);
        FormatCol(t, cols_.kojo, "その他の控除減価");
        break;
    case 1:
        ShowCol(t, cols_.kojo, false);
        ShowCol(t, cols_.kojoGaku, true);
        break;
    case 2:
        ShowCol(t, cols_.kojo, false);
        ShowCol(t, cols_.kojoGaku, false);
        break;
    // A setting outside 0 to 2 leaves both deduction columns as the description and the base
    // set-up made them.
    default: break;
    }
    const bool kyoyu = option.Settei("共有持分割合") == 1;
    ShowCol(t, cols_.bunsi, kyoyu);
    ShowCol(t, cols_.bunbo, kyoyu);
}

// Ignoring column 0 lets SetupSpreadCols serve the split screen unchanged, whose valuation table
// has no share columns.
void frmH27Model::ShowCol(ValueGrid& t, int col, bool shown)
{
    if (col >= 1)
        t.column(col).hidden = !shown;
}

// Digits and limits come from the group's option set, since one format covers the whole column
// whatever the properties' own sets say.
void frmH27Model::FormatCol(ValueGrid& t, int col, const char* item) const
{
    const clsOption::Ref ref(item);
    if (col >= 1)
        t.setNumberFormat(col, option.Keta(ref), option.MinValue(ref), option.MaxValue(ref));
}

void frmH27Model::AfterLoaders(dao::Database& db)
{
    // Emptied first because ReadOwnOptions skips a node it already holds; without this a second
    // load would go on using the earlier option sets.
    own_.clear();
    ReadOwnOptions(db, kH27Grid);
}

void frmH27Model::ReadOwnOptions(dao::Database& db, int gridIndex)
{
    const ValueGrid& t = grid(gridIndex);
    for (int r = 1; r <= t.rowCount(); ++r) {
        const std::int32_t node = t.row(r).node;
        // The split screen calls this for three tables that can list the same property, so a node
        // already read is not read again.
        if (own_.count(node))
            continue;
        clsOption o;
        ReadOptionList(o, db, report, node);
        own_[node] = o;
    }
}

// The reference points into own_ or at the group's set. It must not be kept across a load, which
// clears the map.
const clsOption& frmH27Model::PropertyOption(std::int32_t node) const
{
    const auto it = own_.find(node);
    return it == own_.end() ? option : it->second;
}

// Empty until CalcHyokaRow has been through the row.
QString frmH27Model::ValueFormula(int row) const
{
    const auto it = valueFormulas_.find(row);
    return it == valueFormulas_.end() ? QString() : it->second;
}

// The appraised value ends the row's calculation, so a change to it needs just a new lump sum.
// Other cells go to the base class.
bool frmH27Model::CellChanged(int gridIndex, int col, int row)
{
    if (gridIndex == kH27Grid && col == cols_.hyoka) {
        CalcIkkatuKakaku();
        return false;
    }
    return ManValueModel::CellChanged(gridIndex, col, row);
}

// --- computations ----------------------------------------------------------------------------

double frmH27Model::BasePrice(int row, QString& formula) const
{
    // The standard floor's comparison price alone; the unit's area and factors are multiplied in
    // by Steps.
    const double v = grid(kH27Grid).value(kHyHijun, row);
    formula = ManCalc::Num(v);
    return v;
}

// The order changes the result once amounts are involved: 1,000,000 less 100,000 and then times
// 0.9 is 810,000, while the rate first and the amount after gives 800,000. The share is a
// percentage, hence its 100. The co-ownership columns are for display and take no part in the
// price.
std::vector<ManCalc::Step> frmH27Model::Steps() const
{
    using S = ManCalc::Step;
    using Op = S::Op;
    // Area, factor, share and auction rate count as shown whatever the column shows.
    return {{kHyMen, Op::Multiply, true},        {kHyKobetu, Op::Multiply, true},
            {kHyKoseihi, Op::Multiply, true, false, 100}, {kHySenyuBefore, Op::Multiply},
            {kHySijo, Op::Multiply},             {kHyQuelbo, Op::Multiply, true},
            {kHySenyu, Op::Multiply},            {kHySenyuGaku, Op::Subtract, false, true},
            {kHyKojo, Op::Multiply},             {kHyKojoGaku, Op::Subtract}};
}

// Stores the trial price and its formula for one row, then sets the appraised value or opens it
// for typing. A row outside the table is ignored.
void frmH27Model::CalcHyokaRow(int row, int flag)
{
    ValueGrid& t = grid(kH27Grid);
    if (row < 1 || row > t.rowCount())
        return;
    QString formula;
    double v = BasePrice(row, formula);
    // Rounded before it is stored, so the appraised value below starts from the same figure the
    // trial price column receives.
    v = ValueRoutines::Rounded(ManCalc::ApplySteps(t, row, v, Steps(), &formula), 0, 0);
    t.setValue(cols_.sisan, row, v);
    valueFormulas_[row] = formula;

    const clsOption& own = PropertyOption(t.row(row).node);
    ValueGrid::Cell& appraised = t.cell(cols_.hyoka, row);
    // The property's own set decides this even on the split screen, where the rounding below
    // follows the group's.
    if (own.Settei("評価額") != 0) {
        appraised.locked = true;
        appraised.foreColor = ValueGrid::kRed;
        t.setValue(cols_.hyoka, row, ManCalc::RoundBy(ownRounding_ ? own : option, "評価額", v, v, v));
        // With flag 0 the lump sum stays as it was, so a caller working through several rows must
        // call CalcIkkatuKakaku afterwards for the sum to follow.
        if (flag != 0)
            CalcIkkatuKakaku();
    } else {
        // Setting 0 leaves the appraised value to the user: the cell is opened and keeps the
        // figure it holds, even when the trial price has changed.
        appraised.locked = false;
        appraised.foreColor = ValueGrid::kBlack;
    }
}

void frmH27Model::CalcIkkatuKakaku()
{
    QString tag;
    double total = ValueRoutines::SumColumn(grid(kH27Grid), cols_.hyoka, tag);
    // Setting 1 takes the plain sum of the appraised values; other settings round that sum by the
    // group's option.
    if (option.Settei("一括価格") != 1)
        total = ManCalc::RoundBy(option, "一括価格", total, 0, total);
    SetNumber(11, total);
    SetFormula(11, tag);
    // F_UTIWAKE_TOTAL has no field on the page, so the total is put into the group's record
    // directly, beside field 11. The description names the column in groupColumns.
    group().SetNumber(QStringLiteral("F_UTIWAKE_TOTAL"), total);
}

void frmH27Model::WriteRow(int gridIndex, int row, TableRecord& rec) const
{
    if (gridIndex != kH27Grid)
        return;
    const ValueGrid& t = grid(kH27Grid);
    const QString senyu = QStringLiteral("F_SENYU_RITU");
    // Both rate columns load from this one field, so the shown one has to win. When the occupancy
    // deduction is an amount both are hidden, and the later column's value is written.
    if (rec.CheckIndex(senyu))
        rec.COLDATA(senyu, SavedValue(kH27Grid, t.hidden(cols_.senyuBefore) ? cols_.senyu : cols_.senyuBefore, row));
    const QString sijo = QStringLiteral("F_SIJO_RITU");
    // The column's own source is F_SIJO_RITU3; the same rate goes into F_SIJO_RITU here. A screen
    // whose column number is 0 skips this.
    if (cols_.sijo && rec.CheckIndex(sijo))
        rec.COLDATA(sijo, SavedValue(kH27Grid, cols_.sijo, row));
}

// --- the correction-rate text ----------------------------------------------------------------

ManBunMaker::RituStyle frmH27Model::RituStyle() const
{
    using S = ManBunMaker::Section;
    using B = S::Body;
    const QString senyu = QStringLiteral("　占　有　減　価　率：");
    const QString kojo = QStringLiteral("　その他の控除減価　：");
    ManBunMaker::RituStyle s;
    s.start = firstSign_;
    s.moreRowsSign = false;
    // The sections follow the order in which Steps applies the columns, so the text reads in the
    // order of the calculation. A change to one should be matched in the other.
    s.sections = {{cols_.senyuBefore, senyu, B::Rates, {}, {}, false}};
    // Added between the early occupancy rate and the auction rate, its place in the calculation,
    // and left out on a screen without the column.
    if (cols_.sijo)
        s.sections.push_back({cols_.sijo, QStringLiteral("　市 場 性 修 正 率 ："), B::Rates, {}, {}, false});
    s.sections.insert(s.sections.end(),
                      {{cols_.quelbo, QStringLiteral("　競売市場性修正率　："), B::Quelbo, {}, {}, false},
                       {cols_.senyu, senyu, B::Rates, {}, {}, false},
                       {cols_.senyuGaku, QStringLiteral("　占　有　減　価　額："), B::Amounts, {}, {}, false},
                       {cols_.kojo, kojo, B::Rates, {}, {}, false},
                       {cols_.kojoGaku, kojo, B::Amounts, {}, {}, false}});
    return s;
}

std::optional<QString> frmH27Model::MakeBun(dao::Database& db)
{
    (void)db;
    return ManBunMaker::MakeHoseiRituBun(*this, RituStyle());
}
