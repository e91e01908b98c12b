/*
 * Builds the description of the format 17 screen by changing the standard screen's one, and adds
 * the steps that differ when it is set up, loaded and computed. Describe() rebuilds columns, grids
 * and pages; SetupSpreadCols() and AfterLoaders() run the base's work first and then correct
 * columns, locks and rows. In the computation the adjusted total in number box 33 and the shares
 * of the cost table meet in Apportion(), which fills the apportionment table and the first value
 * column of grid 2. Column numbers count from 1 with three head columns in front, while the
 * description's vectors count from 0.
 */
#include "screens/value/frmH299Model.h"

#include "common/Rounding.h"
#include "platform/dao/Database.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTToti.h"
#include "screens/value/ValueLayout.h"

using D = ManScreenDesc;

namespace {

constexpr int kH299Cost = 1;
constexpr int kH299Hyoka = 2;
constexpr int kH299Tate = 4;
constexpr int kH299Hijun = 5;

// A null source leaves the column without a record field, for the head columns and for values that
// are only computed. Black here means "no colour chosen": Describe() later turns such columns blue
// unless they are typed or buttons.
D::Column h299Number(const char* caption, int width, int decimals, const char* source, bool red = false)
{
    D::Column c;
    c.caption = QString::fromUtf8(caption);
    c.width = width;
    c.decimals = decimals;
    if (source)
        c.sources = {{0, source}};
    c.foreColor = red ? ValueGrid::kRed : ValueGrid::kBlack;
    return c;
}

// ID and kind hidden, then the property number.
std::vector<D::Column> h299Head()
{
    D::Column id = h299Number("物件ID", 700, 0, nullptr);
    id.hidden = true;
    D::Column kind = h299Number("種類", 700, 0, nullptr);
    kind.kind = ValueGrid::CellKind::Text;
    kind.hidden = true;
    D::Column no = h299Number("物件番号", 900, 0, nullptr);
    no.kind = ValueGrid::CellKind::Text;
    return {id, kind, no};
}

// The three head columns come first, so the first of the screen's own columns is number 4, which
// is where AnbunCol and kHyAnbun start.
D::Grid h299Grid(int index, D::Rows rows, std::vector<D::Column> own)
{
    D::Grid g;
    g.index = index;
    g.rows = rows;
    g.columns = h299Head();
    g.columns.insert(g.columns.end(), own.begin(), own.end());
    return g;
}

// The pointer goes into d.grids and holds only until that vector grows, so Describe() finishes
// with it before it adds the new grids. Null means the description has no grid of that index.
D::Grid* h299Find(D& d, int index)
{
    for (D::Grid& g : d.grids)
        if (g.index == index)
            return &g;
    return nullptr;
}

}  // namespace

// The base gets no inserted column (0) and no share column (false), so HyCol() moves every later
// column of grid 2 one left. This has to agree with the column that Describe() erases.
frmH299Model::frmH299Model() : frmH296Model(Describe(), 0, false)
{
    // Each entry is the number box, the grid and the column to sum: column 11 of the lots' table
    // is 建付地価格, column 10 of the building table 建物価格, column 7 of the land-use-right table its
    // price. Moving a column in Describe() means changing the number here.
    totals_ = {{3, kTatetukeGrid, 11}, {4, kH299Tate, 10}, {5, kRiyoGrid, 7}};
    // This format's order of both: a share or a weighted term at exactly a half rounds up.
    costs_.hundredFirst = true;
    weighProductFirst_ = true;
}

// The order of the steps matters: fields are added before the pages look up their columns, the
// parent's grids are changed before new ones are appended, and the colour pass runs after the last
// grid is in.
ManScreenDesc frmH299Model::Describe()
{
    D d = frmH296Model::Describe();
    d.formName = QStringLiteral("frmH299");
    d.formatLabel = QStringLiteral("15");
    d.address = QStringLiteral("ホーム > 評価書 > 評価額算出（１５ Ｈ２６分離型マンション標準書式（原収比））");

    // --- fields: the land-use-right texts and the apportionment's -------------------------
    for (D::Field& f : d.fields)
        if (f.kind == D::Field::Kind::Text && f.index == 8) {
            // Text field 8 exists in the standard description already, so it is pointed at another
            // record column instead of being added a second time.
            f.column = QStringLiteral("F_SIKITI_KAKAKU_BUN");
            f.comment = QStringLiteral("【評価額決定文章】　文章入力");
        }
    const auto text = [](int index, const char* column, const QString& comment) {
        D::Field f;
        f.index = index;
        f.column = QString::fromLatin1(column);
        f.comment = comment;
        return f;
    };
    const QString tuiki = QStringLiteral("敷地利用権割合の内容等、追記する文章がある場合に入力");
    d.fields.push_back(text(10, "F_SIKITI_BUN", QStringLiteral("【敷地利用権価格追記文章】　") + tuiki));
    d.fields.push_back(text(9, "F_SEKISAN_TUIKI_BUN", QStringLiteral("【積算価格追記文章】　") + tuiki));
    d.fields.push_back(text(11, "F_UTIWAKE_BUN", QStringLiteral("【試算価格の調整】　文章入力")));

    // --- the cost table: lands and units side by side, every row's factors its own ----------
    if (D::Grid* cost = h299Find(d, kH299Cost)) {
        auto& c = cost->columns;
        c[kCoKiso - 1].caption = QStringLiteral("基礎となる価格　(円)");
        c[kCoKiso - 1].width = 2000;
        c[kCoSikiti - 1].caption = QStringLiteral("土地利用権等価格の控除及び加算  (円)");
        c[kCoSikiti - 1].width = 3400;
        c[kCoSikiti - 1].foreColor = ValueGrid::kRed;
        // The individual factor is read from the row's own F_KOBETU_RITU2, whatever its kind.
        // AfterLoaders() opens and shuts this column's cells accordingly.
        c[kCoKobetu - 1].sources = {{0, "F_KOBETU_RITU2"}};
        c[kCoKobetu - 1].optionItem.clear();
        c[kCoBunsi - 1].hidden = true;
        c[kCoBunbo - 1].hidden = true;
        c[kCoSeki - 1].foreColor = ValueGrid::kRed;
        c[kCoShare - 1].caption = QStringLiteral("構成割合(%)");
        c[kCoShare - 1].width = 1300;
        // The two share columns are marked as saved although they are hidden, so being hidden does
        // not take them out of the stored set.
        for (int col : {int(kCoKobetu), int(kCoBunsi), int(kCoBunbo), int(kCoSijo), int(kCoSeki), int(kCoShare)})
            c[std::size_t(col - 1)].saved = true;
    }
    // --- grid 2 without the share: every later column one left -------------------------------
    if (D::Grid* hyoka = h299Find(d, kH299Hyoka)) {
        auto& c = hyoka->columns;
        // Erasing column 5 moves column 6 to 5 and so on up to the last. Column 4, which holds the
        // apportioned price, lies before the gap and keeps its number.
        c.erase(c.begin() + (kHyShare - 1));
        c[kHyAnbun - 1].caption = QStringLiteral("案分後の価格　 (円)");
        // A button's target is a column number too and must follow the shift: one that pointed at
        // column 13 now points at 12. Without this a button would serve the neighbour of its
        // column.
        for (D::Column& x : c)
            if (x.target > kHyShare)
                --x.target;
        // Column 18 of the standard layout is column 17 after the erase, that is index 16.
        // HyCol(kHySisan) gives the same 17 at run time.
        const int sisan = kHySisan - 1;
        c[std::size_t(sisan - 1)].foreColor = ValueGrid::kRed;
    }
    if (D::Grid* tate = h299Find(d, kH299Tate)) {
        // These are vector indexes, one less than the column numbers: 1, 5 and 6 hide columns 2, 6
        // and 7, and 9 is column 10, the one summed into total box 4. The columns are hidden and
        // not erased, so that number stays valid.
        tate->columns[1].hidden = true;
        tate->columns[5].hidden = true;
        tate->columns[6].hidden = true;
        tate->columns[9].caption = QStringLiteral("建物価格");
        tate->columns[9].foreColor = ValueGrid::kRed;
    }
    if (D::Grid* hijun = h299Find(d, kH299Hijun))
        hijun->columns[9].foreColor = ValueGrid::kRed;

    // --- the lots' 建付地価格, the land-use rights and the apportionment ------------------------
    D::Column market = h299Number("市場性修正", 1000, 2, "F_TOTI_SIJO_RITU");
    // The same option name decides in SetupSpreadCols() whether this column, number 10 of the
    // lots' table, is shown.
    market.optionItem = QStringLiteral("市場性修正率");
    D::Grid tatetuke = h299Grid(kTatetukeGrid, D::Rows::Lands,
                                {h299Number("標準画地価格（円／㎡）", 2000, 0, "F_HYOJUN_KAKAKU"),
                                 h299Number("個別格差", 1000, 2, "F_KOBETU_RITU"),
                                 h299Number("地積（㎡）", 1300, 2, "F_TISEKI_CALC"),
                                 h299Number("建付減価", 1000, 2, "F_TATE_RITU"),
                                 h299Number("共有持分割合(分子)", 1600, 0, "F_KYOYU_BUNSI"),
                                 h299Number("共有持分割合(分母)", 1600, 0, "F_KYOYU_BUNBO"), market,
                                 h299Number("建付地価格", 1600, 0, "F_KISO_KAKAKU", true)});
    D::Column naiyo = h299Number("土地利用権等内容", 2000, 0, "F_SIKITI_NAIYO");
    naiyo.kind = ValueGrid::CellKind::Text;
    D::Grid riyo = h299Grid(kRiyoGrid, D::Rows::Lands,
                            {h299Number("　建付地価格　（円）", 1600, 0, "F_KISO_KAKAKU"),
                             h299Number("土地利用権等割合", 1500, 2, "F_SIKITI_RITU"), naiyo,
                             h299Number("土地利用権等価格(円)", 1800, 0, "F_SIKITI_KAKAKU", true)});
    D::Column share = h299Number("構成割合 (%)", 1300, 2, "F_KOSEIHI");
    share.optionItem = QStringLiteral("構成割合");
    // This hidden column has no source; Apportion() writes the rounded price into it as well as
    // into the visible column after it.
    D::Column sisan = h299Number("試算価格", 1500, 0, nullptr);
    sisan.hidden = true;
    D::Grid anbun = h299Grid(kAnbunGrid, D::Rows::Valued,
                             {h299Number("調整後の価格　 (円)", 1700, 0, nullptr), share, sisan,
                              h299Number("案分後の価格(円)", 1700, 0, "F_CHOSEI_KAKAKU", true)});
    // Grid 3 is replaced in its place because the parent's description has its own table under
    // that index; appending would leave two grids with one number. The tables 9 and 6 are new and
    // are appended.
    for (D::Grid& g : d.grids)
        if (g.index == kTatetukeGrid)
            g = tatetuke;
    d.grids.push_back(riyo);
    d.grids.push_back(anbun);
    // Identification and source columns blue, the lots' signs too; results stay
    // red, typed columns black.
    for (D::Grid& g : d.grids)
        for (D::Column& c : g.columns)
            if (c.kind != ValueGrid::CellKind::Button && !c.typed && c.foreColor == ValueGrid::kBlack)
                c.foreColor = ValueGrid::kBlue;

    // --- pages ------------------------------------------------------------------------------
    using I = D::Item;
    const auto item = [](I::Kind kind, int index, const QString& s = QString(), int target = 0, bool sameLine = false) {
        return I{kind, index, s, target, sameLine};
    };
    // The item carries the record column of the text field with this index, so a field has to be
    // in d.fields before the pages are built. An index without a field still gives an item, but
    // with an empty column.
    const auto field = [&](int index) {
        for (const D::Field& f : d.fields)
            if (f.kind == D::Field::Kind::Text && f.index == index)
                return item(I::Kind::Field, index, f.column);
        return item(I::Kind::Field, index);
    };
    // Works like the text lookup, but for number fields, and always stays on the current line:
    // this is what sets the boxes of a reconciliation row beside its name.
    const auto number = [&](int index) {
        for (const D::Field& f : d.fields)
            if (f.kind == D::Field::Kind::Number && f.index == index)
                return item(I::Kind::Field, index, f.column, 0, true);
        return item(I::Kind::Field, index, QString(), 0, true);
    };
    const auto grid = [&](int index) { return item(I::Kind::Grid, index); };
    const auto caption = [&](const char* s, bool sameLine = false) {
        return item(I::Kind::Caption, 0, QString::fromUtf8(s), 0, sameLine);
    };
    // A field without caption starts its buttons' line.
    const auto drop = [&](int index, const char* master, int target, bool sameLine = true) {
        return item(I::Kind::DropButton, index, QString::fromUtf8(master), target, sameLine);
    };
    // Phrase buttons 3, 10, 11, 12 and 14 serve no field and stay inert.
    const auto rep = [&](int index, int target) { return item(I::Kind::RepTextButton, index, QString(), target, true); };
    const auto note = [&] { return item(I::Kind::Caption, 0, D::kLineBreakNote, 0, true); };
    // An empty caption holds a place in a row: the corner left of the heads and the two cells of
    // the income row without a box. frmH299 finds these by their empty text to give them the width
    // of their column.
    const auto blank = [&](bool sameLine) { return caption("", sameLine); };
    const auto bun = [&](int index) { return item(I::Kind::BunButton, index, QString(), 0, true); };
    d.pages = {
        {QStringLiteral("1 積算価格"), QStringLiteral("1 積算価格"),
         {caption("第５　評価額算出の過程"), drop(10, "評価額算出の過程文章", 6), rep(10, -1), note(), field(6),
          caption("１　積算価格の試算"), drop(8, "積算価格判定文章", 25), rep(0, 25), note(), field(25),
          caption("（１）　基礎となる価格"), caption("①　建付地価格"), grid(kTatetukeGrid),
          caption("※ 一体画地ごとに表や文章が印刷されます。"), grid(value::kHosei), grid(value::kKakutiBun),
          caption("②　建物価格"), grid(kH299Tate), caption("※ 現価率の内訳は建物画面で入力します。"),
          drop(3, "建物評価文章", 2), rep(4, 2), note(), field(2), caption("追記文章："), drop(1, "追記文章", 5),
          rep(2, 5), rep(3, -1),
          caption("「基礎となる価格」の後に追記する文章、収益物件で収益を求めることが不適当な場合はその理由も記載", true),
          field(5), caption("（２）　土地利用権等価格"), caption("※ 更地以外", true), grid(kRiyoGrid),
          drop(2, "土地評価文章", 8, false), drop(11, "土地利用権等文章", 8), rep(11, -1), note(), field(8),
          caption("土地利用権等価格追記文章"), drop(12, "土地補正率文章", 10), rep(12, -1), note(), field(10),
          caption("（３）　積算価格"), caption("３　敷地権付建物の価格"), caption("面積種類："),
          item(I::Kind::Field, 1, QStringLiteral("F_MEN_KBN"), 0, true), grid(kH299Cost),
          caption("積算価格追記文章"), drop(13, "追記文章", 9), rep(13, 9), note(), field(9)}},
        {QStringLiteral("2 比準価格"), QStringLiteral("2 比準価格"),
         {caption("２　比準価格の試算"), grid(kH299Hijun), caption("補正率の内訳："), drop(4, "土地補正率文章", 1),
          rep(5, 1), note(), field(1)}},
        {QStringLiteral("3 評価額決定"), QStringLiteral("3 評価額決定"),
         {caption("４　評価額の判定"), caption("（１）　試算価格の調整"), blank(false),
          caption("占有減価修正前試算価格(円)", true), caption("占有減価修正(円)", true), caption("試算価格(円)", true),
          caption("重視比率", true), caption("積算価格"), number(4), number(2), number(17), number(28),
          caption("比準価格"), number(5), number(3), number(18), number(31), caption("収益価格"), blank(true),
          blank(true), number(0), number(1), caption("調整後合計価格"), number(32), number(33),
          caption("※占有減価率は０(ゼロ)を入力すると「---」と印字", true), drop(9, "試算価格の調整文章", 0, false), rep(9, 0),
          note(), field(0), caption("調整理由："), drop(7, "調整価格文章", 4), bun(2), rep(6, 4), note(), field(4),
          caption("（２）　調整後の価格の各物件に対する案分"), grid(kAnbunGrid), drop(14, "調整後価格案分文章", 11, false),
          rep(14, -1), note(), field(11), caption("（３）　内訳価格及び一括価格"), grid(kH299Hyoka),
          caption("一括価格"), number(11), caption("各補正率内訳文章："), drop(6, "土地補正率文章", 20), bun(0),
          rep(7, 20), note(), field(20), drop(0, "評価額決定文章", 3, false), rep(1, 3), note(), field(3),
          caption("その他記載事項："),
          caption("評価額の判定の後に追記する事項があれば記載する", true), drop(5, "追記文章", 7), rep(8, 7), note(),
          field(7)}},
    };
    // The land tables, the units', the valued rows', then the lots.
    d.loaders = {{D::Loader::Table, kTatetukeGrid}, {D::Loader::Table, kRiyoGrid}, {D::Loader::Table, kH299Tate},
                 {D::Loader::Table, kH299Hijun},    {D::Loader::Table, kH299Cost}, {D::Loader::Table, kAnbunGrid},
                 {D::Loader::Table, kH299Hyoka},    {D::Loader::Kakuti}};
    // Of the tables only the cost table and grid 2 have a saver entry, next to the group and the
    // lots. The other tables are in the list of loaders alone.
    d.savers = {{D::Saver::Group}, {D::Saver::Kakuti}, {D::Saver::Table, kH299Cost}, {D::Saver::Table, kH299Hyoka}};
    d.emptyGroupDefaults = true;
    d.sumParents = true;
    d.UseSharedMasters();
    return d;
}

// --- set-up and loading -------------------------------------------------------------------

void frmH299Model::SetupSpreadCols()
{
    // The base applies the group's options first; the lines below override some of its results and
    // would be lost if they ran before it.
    frmH296Model::SetupSpreadCols();
    // The cost table's share columns are never applied here.
    ValueGrid& cost = grid(kH299Cost);
    cost.column(kCoBunsi).hidden = true;
    cost.column(kCoBunbo).hidden = true;
    // The typed factor is a rate of three integer and two decimal digits.
    cost.setNumberFormat(kCoKobetu, 2, -999.99, 999.99);
    // Only the setting 1 shows the share's numerator and denominator, columns 8 and 9 of the lots'
    // table. The market rate in column 10 is shown for the settings 1 and 2, and any other value
    // hides it.
    const bool kyoyu = option.Settei("共有持分割合") == 1;
    const std::int32_t sijo = option.Settei("市場性修正率");
    ValueGrid& toti = grid(kTatetukeGrid);
    toti.column(8).hidden = !kyoyu;
    toti.column(9).hidden = !kyoyu;
    toti.column(10).hidden = sijo != 1 && sijo != 2;
    // A setting outside 0 to 2 keeps the stored layout: the rate shown, the amount hidden.
    const std::int32_t kojo = option.Settei("その他の控除減価");
    // With the share column gone, the rate is column 14 and the amount column 15 here, which is
    // why both go through HyCol().
    if (kojo < 0 || kojo > 2) {
        ValueGrid& h = grid(kH299Hyoka);
        h.column(HyCol(kHyKojo)).hidden = false;
        h.column(HyCol(kHyKojoGaku)).hidden = true;
    }
}

void frmH299Model::AfterLoaders(dao::Database& db)
{
    // The base's own work on the loaded rows has to be done first, since the locks below are added
    // to those already set and the row removal works on the final land rows.
    frmH296Model::AfterLoaders(db);
    // Every kind keeps its individual factor in its own record (F_KOBETU_RITU2);
    // a row of a kind without a record keeps nothing typed, so its cells stay
    // shut (a property its own screen never stored shows, and gets, its first row).
    for (int g : {kH299Cost, kH299Hyoka}) {
        ValueGrid& t = grid(g);
        for (int r = 1; r <= t.rowCount(); ++r) {
            // Whether a row has its record is asked of the cost table for both grids, so row r of
            // grid 2 must be the same property as row r of the cost table. The base price stands
            // for the whole record: if it was loaded, the row counts as kept.
            const bool kept = CellLoaded(kH299Cost, kCoKiso, r);
            for (int col = 4; col <= t.columnCount(); ++col) {
                ValueGrid::Cell& c = t.cell(col, r);
                // A button of a row without a record is blanked, while a typed cell is locked. A
                // lock that was set before is kept even when the record exists; this step only
                // adds locks.
                if (t.column(col).kind == ValueGrid::CellKind::Button)
                    c.blank = !kept;
                else if (t.column(col).typed || (g == kH299Cost && col == kCoKobetu))
                    c.locked = c.locked || !kept;
            }
            // The individual factor is the exception: for a kept row it is opened even if an
            // earlier step had locked it.
            if (g == kH299Cost && kept)
                t.cell(kCoKobetu, r).locked = false;
        }
    }
    // Vacant land gives no land-use right: its row leaves that table.
    ValueGrid& riyo = grid(kRiyoGrid);
    // The rows are read from a full copy, because clearing the table empties the one behind the
    // reference. With lands 1, 2 and 3 and land 2 vacant, land 3 ends up in row 2, so from here on
    // the row numbers of this table do not match those of the lots' table; use the node to find a
    // land.
    const ValueGrid all = riyo;
    riyo.clearRows();
    for (int r = 1; r <= all.rowCount(); ++r) {
        ClsTToti toti;
        toti.Clear();
        // A row is dropped only when its land record was read and its F_RUIKEI is 1. If the record
        // can't be read, the row stays.
        if (toti.ReadLinkRow(db, {vb::Variant(report), vb::Variant(all.row(r).node)}) &&
            CnvLngVal(toti.COLDATA(QStringLiteral("F_RUIKEI"))) == 1)
            continue;
        // addRow() gives the new row number, and the assignment then brings over the whole old row
        // with its loaded cells, not just the node, kind and two texts.
        const int kept = riyo.addRow(all.row(r).node, all.row(r).kind, all.text(2, r), all.text(3, r));
        riyo.row(kept) = all.row(r);
    }
}

// --- computations ---------------------------------------------------------------------------

void frmH299Model::CostRowHow(int row, ManCalc::CostRow& how) const
{
    // The kind is compared as text in column 2, which is hidden but still filled. The base's
    // version is not called, so the two share flags it sets keep the value the caller passed in; a
    // flag needed here has to be set here.
    how.siteJoined = grid(kH299Cost).text(2, row) == QStringLiteral("土地");
}

// Splits the adjusted total over the valued rows: box 33 times the row's share in percent. With
// 10,000,000 and a share of 62.5 the row gets 6,250,000 before rounding. Box 33 and the shares of
// the cost table must be up to date before the call, and the row number must mean the same
// property in the cost table, the apportionment table and grid 2.
double frmH299Model::Apportion(int row, QString* formula)
{
    ValueGrid& an = grid(kAnbunGrid);
    ValueGrid& t = grid(kH299Hyoka);
    const double a = Number(33);
    const double s = grid(kH299Cost).value(kCoShare, row);
    an.setValue(kAnChosei, row, a);
    an.setValue(kAnShare, row, s);
    double p = a * s / 100;
    // The group's setting for the apportioned price decides the rounding, and each row is rounded
    // by itself, so the rows need not add up to box 33 exactly.
    p = ManCalc::RoundBy(option, "按分後の価格", p, p, p);
    an.setValue(kAnSisan, row, p);
    an.setValue(kAnPrice, row, p);
    anbunFormulas_[row] = QStringLiteral(" * ") + ManCalc::Num(s) + QStringLiteral(" / 100");
    // Grid 2 takes the price from the cell of the apportionment table, not from p, so both tables
    // hold the same figure. The value returned is read back from grid 2 in the same way.
    t.setValue(kHyAnbun, row, an.value(kAnPrice, row));
    const double q = t.value(kHyAnbun, row);
    // The caller may pass null. The text given here is the finished price alone; how it came about
    // is kept per row for AnbunFormula().
    if (formula)
        *formula = ManCalc::Num(q);
    return q;
}

double frmH299Model::Apportioned(int row) const
{
    // Reads what Apportion() last wrote for the row and computes nothing itself.
    return grid(kH299Hyoka).value(kHyAnbun, row);
}

QString frmH299Model::AnbunFormula(int row) const
{
    // A plain lookup, so that asking for a row not yet apportioned gives an empty text and adds no
    // entry.
    const auto it = anbunFormulas_.find(row);
    return it == anbunFormulas_.end() ? QString() : it->second;
}

// --- texts ------------------------------------------------------------------------------------

HoseiBunMaker::Style frmH299Model::LotStyle()
{
    using It = HoseiBunMaker::Item;
    // The labels used below are the defaults of the style itself, except for the market factor,
    // which gets its own text. The parts are listed in the order 個別格差, area, building fit, share,
    // market.
    HoseiBunMaker::Style s;
    // Format 17 has no site-code lands: the building-fit label asks for land.
    s.tatetukeKind = 2;
    s.parts = {
        {It::Kakusa, s.kakusaLabel, 0, true},
        {It::Chiseki, s.chisekiLabel, 0, false},
        {It::Tatetuke, QString(), 0, true},
        {It::Kyoyu, s.kyoyuLabel, 8, false},
        {It::Sijo, QStringLiteral("　市場性修正　："), 10, false},
    };
    return s;
}

std::optional<QString> frmH299Model::MakeHoseiBun(dao::Database& db, int row)
{
    // LotStyle() is static and only hides the base's one, so this override is needed for the
    // screen's own style to be used.
    return ManBunMaker::MakeHoseiBun(*this, db, row, LotStyle());
}
