/*
 * Computes the separate condominium cost valuation and describes its screen as data. Describe()
 * lays out the grids, fields, pages, load steps and save steps handed to the base class. RowLoaded
 * then fills the cells that no single column can give, and AfterLoaders keeps the options of each
 * valued node. CalcHyokaRow carries a row from its cost price in kSeki through the rates to the
 * trial and appraised values in kHyoka, and CalcIkkatuKakaku renews the sums. Formulas are kept in
 * maps beside the values, and the text makers at the end read the same model.
 */
#include "screens/value/frmH24Model.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/KakusaTexts.h"
#include "document/OptionRows.h"
#include "document/Touten.h"
#include "platform/vb/VbRuntime.h"
#include "screens/general/ScreenRow.h"
#include "screens/value/ValueLayout.h"
#include "screens/value/ValueRoutines.h"

#include <tuple>
#include <utility>

using D = ManScreenDesc;
using CK = ValueGrid::CellKind;
using M = frmH24Model;

namespace {


// The occupancy and other-deduction column set-up shared with the other value screens.
struct H24Columns : ValueRoutines {
    using ValueRoutines::SetupKojoColumns;
    using ValueRoutines::SetupSenyuColumns;
};

// One column entry for the lists in Describe(). The defaults suit a blue whole number, so an entry
// can stop early, and typed columns may pass colour 0 because h24Typed paints them black
// afterwards.
struct H24Cell {
    const char* caption;
    CK kind = CK::Number;
    int width = 1200;
    int decimals = 0;
    std::int32_t color = ValueGrid::kBlue;
    // Null means that no record column feeds the cell directly; 現価率 and 敷地利用権割合 are such columns
    // and get their contents in RowLoaded.
    const char* source = nullptr;
};

D::Column h24Column(const H24Cell& c)
{
    D::Column col;
    col.caption = QString::fromUtf8(c.caption);
    col.kind = c.kind;
    col.width = c.width;
    col.decimals = c.decimals;
    col.foreColor = c.color;
    // Key 0 serves the row kinds without a source of their own; 個別格差 in kSeki replaces this list
    // with one that differs by kind.
    if (c.source)
        col.sources = {{0, c.source}};
    return col;
}

// Typed cells are black; `item` gives their digits and bounds.
D::Column h24Typed(D::Column c, const char* item = nullptr)
{
    // This overwrites the colour from the H24Cell, so a typed column that should be red has to be
    // recoloured afterwards, as 評価額 is in Describe().
    c.typed = true;
    c.foreColor = ValueGrid::kBlack;
    if (item)
        c.optionItem = QString::fromUtf8(item);
    return c;
}

// Marks a column to be written back with its table. `hidden` is only the state at the start: the
// two amount columns that use it are passed on to the option set-up in SetupSpreadCols.
D::Column h24Saved(D::Column c, bool hidden = false)
{
    c.saved = true;
    c.hidden = hidden;
    return c;
}

// `target` is the number of the column the button belongs to, such as kSeKobetu for 個別内訳. The
// caption doubles as the button's text.
D::Column h24Dialog(const char* caption, std::int16_t dialog, int target)
{
    D::Column c = h24Column({caption, CK::Button, 1100});
    c.buttonText = QString::fromUtf8(caption);
    c.dialog = dialog;
    c.target = target;
    return c;
}

// Puts the same three columns before the grid's own: a hidden id, a hidden kind and 物件番号. The
// first entry of `own` is therefore column 4, and column 3 is the number MakeKobetuKakusaBun reads
// for its labels. Another leading column here would shift the numbers used by the column enums.
D::Grid h24Grid(int index, D::Rows rows, const std::vector<H24Cell>& own)
{
    D::Grid g;
    g.index = index;
    g.rows = rows;
    D::Column id = h24Column({"物件ID", CK::Number, 700});
    id.hidden = true;
    D::Column kind = h24Column({"種類", CK::Text, 700});
    kind.hidden = true;
    g.columns = {id, kind, h24Column({"物件番号", CK::Text, 900})};
    for (const H24Cell& c : own)
        g.columns.push_back(h24Column(c));
    return g;
}

D::Field h24Field(D::Field::Kind kind, int index, const char* column, const char* master, const char* comment)
{
    D::Field f;
    f.kind = kind;
    f.index = index;
    f.column = QString::fromLatin1(column);
    f.master = QString::fromUtf8(master);
    f.comment = QString::fromUtf8(comment);
    // Number fields hold results, such as the cost total in 17, so they are marked as computed and
    // kept to one line.
    if (kind == D::Field::Kind::Number) {
        f.multiLine = false;
        f.computed = true;
    }
    return f;
}

// Looks up without inserting, so it works on const maps, and a row or table not yet calculated
// gives an empty formula.
QString h24Find(const std::map<int, QString>& m, int key)
{
    const auto it = m.find(key);
    return it == m.end() ? QString() : it->second;
}

}  // namespace

frmH24Model::frmH24Model() : ManValueModel(Describe()) {}

// The order of the columns must follow the column enums. Those count from 1 while the vectors
// count from 0, hence the `- 1` where a column is reached directly.
ManScreenDesc frmH24Model::Describe()
{
    D d;
    d.formName = QStringLiteral("frmH24");
    d.formatLabel = QStringLiteral("3-2");
    d.address = QStringLiteral("ホーム > 評価書 > 評価額算出（３－２マンション分離原価）");
    using K = D::Field::Kind;
    const char* kTuiki = "【追記文章】　基礎となる価格の後に追記する文章や、収益物件であるが、収益価格を求めることが不適当な場合の理由を入力";
    d.fields = {
        h24Field(K::Text, 0, "F_SIKITI_BUN", "土地補正率文章",
                 "【敷地利用権価格追記文章】　敷地利用権割合の内容等、追記する文章がある場合に入力"),
        h24Field(K::Text, 1, "F_SEKISAN_TUIKI_BUN", "追記文章",
                 "【積算価格追記文章】　敷地利用権割合の内容等、追記する文章がある場合に入力"),
        h24Field(K::Text, 2, "F_TATE_RIYU_BUN", "建物評価文章", "【建物価格決定文章】　文章入力"),
        h24Field(K::Text, 3, "F_HYOKA_HANTEI_BUN", "評価額決定文章", ""),
        h24Field(K::Text, 5, "F_KISO_TUIKI_BUN", "追記文章", kTuiki),
        h24Field(K::Text, 7, "F_SONOTA_BUN", "追記文章", "【その他の記載事項】　表の下へ記載事項がある場合はここへ文章を入力"),
        // Not on a page: carried in the group's row as loaded.
        h24Field(K::Text, 8, "F_TOTI_RIYU_BUN", "土地評価文章", "【建付地価格決定文章】　文章入力"),
        h24Field(K::Text, 20, "F_TOTI_HOSEI_BUN", "土地補正率文章", "【補正率内容】　各補正率の内容を文章入力"),
        h24Field(K::MenKbn, 1, "F_MEN_KBN", "", "【面積区分】　いずれか選択"),
        h24Field(K::Number, 17, "F_SEKISAN_TOTAL", "", "【積算価格合計】　上表の積算価格合計"),
        h24Field(K::Number, 11, "F_IKKATU_KAKAKU", "", "【一括価格】　上記表の評価額合計"),
    };
    d.groupColumns = {QStringLiteral("F_UTIWAKE_TOTAL")};

    const std::int32_t red = ValueGrid::kRed;
    D::Grid shikiti = h24Grid(kShikiti, D::Rows::LandsAndSites,
                              {{"標準画地価格（円／㎡）", CK::Number, 2000, 0, ValueGrid::kBlue, "F_HYOJUN_KAKAKU"},
                               {"個別格差", CK::Number, 900, 2, ValueGrid::kBlue, "F_KOBETU_RITU"},
                               {"地積（㎡）", CK::Number, 1200, 2, ValueGrid::kBlue, "F_TISEKI_CALC"},
                               {"建付減価", CK::Number, 900, 2, ValueGrid::kBlue, "F_TATE_RITU"},
                               {"共有持分割合(分子)", CK::Number, 1500, 0, ValueGrid::kBlue, "F_KYOYU_BUNSI"},
                               {"共有持分割合(分母)", CK::Number, 1500, 0, ValueGrid::kBlue, "F_KYOYU_BUNBO"},
                               {"敷地価格", CK::Number, 1500, 0, red, "F_KISO_KAKAKU"}});
    D::Grid tate = h24Grid(kTate, D::Rows::ChildUnits,
                           {{"再調達原価（円）", CK::Number, 1500, 0, ValueGrid::kBlue, "F_SAICHITATU_GENKA"},
                            {"現況床面積（㎡）", CK::Number, 1300, 2, ValueGrid::kBlue, "F_YUKA_MEN_CALC"},
                            {"共有持分(分子)", CK::Number, 1200, 0, ValueGrid::kBlue, "F_KYOYU_BUNSI"},
                            {"共有持分(分母)", CK::Number, 1200, 0, ValueGrid::kBlue, "F_KYOYU_BUNBO"},
                            {"現価率", CK::Number, 900, 3},
                            {"市場性修正", CK::Number, 900, 2, ValueGrid::kBlue, "F_TATE_SIJO_RITU"},
                            {"建物の価格", CK::Number, 1500, 0, red, "F_KISO_KAKAKU"}});
    // The digits and bounds of these two columns follow the option items named here, for which
    // H24Cell has no place.
    tate.columns[kTaGenka - 1].optionItem = QStringLiteral("建物現価率");
    tate.columns[kTaSijo - 1].optionItem = QStringLiteral("市場性修正率");
    D::Grid riyoken = h24Grid(kRiyoken, D::Rows::LandsAndSites,
                              {{"敷地価格（円）", CK::Number, 1500, 0, ValueGrid::kBlue, "F_KISO_KAKAKU"},
                               {"敷地利用権割合", CK::Text, 2200},
                               {"敷地権内容", CK::Text, 2000, 0, ValueGrid::kBlue, "F_SIKITI_NAIYO"},
                               {"敷地利用権等の価格(円)", CK::Number, 2000, 0, red, "F_SIKITI_KAKAKU"}});
    D::Grid seki = h24Grid(kSeki, D::Rows::Valued,
                           {{"加減算前積算価格（円）", CK::Number, 2000, 0, ValueGrid::kBlue, "F_KISO_KAKAKU"},
                            {"敷地利用権価格の加減算", CK::Number, 2000, 0, ValueGrid::kBlue, "F_SIKITI_KAKAKU"}});
    D::Column kobetu = h24Saved(h24Typed(h24Column({"個別格差", CK::Number, 900, 2})));
    // Buildings and units keep the factor of their cost price; the lands' own one is table 1's.
    kobetu.sources = {{3, "F_KOBETU_RITU"}, {4, "F_KOBETU_RITU"}, {5, "F_KOBETU_RITU"}, {0, "F_KOBETU_RITU2"}};
    // H24Cell cannot express typed, saved or button columns, so these are appended after the plain
    // ones, in enum order: button, factor, result.
    seki.columns.insert(seki.columns.end(),
                        {h24Dialog("個別内訳", D::kKobetu2, kSeKobetu), kobetu,
                         h24Saved(h24Column({"加減算後積算価格(円)", CK::Number, 2000, 0, red, "F_SEKI_KAKAKU"}))});
    D::Grid hyoka = h24Grid(kHyoka, D::Rows::Valued, {{"積算価格(円)", CK::Number, 1500, 0, ValueGrid::kBlue, "F_SEKI_KAKAKU"}});
    // Both occupancy-rate columns read F_SENYU_RITU; the one shown is written back (WriteRow).
    D::Column senyuBefore = h24Typed(h24Column({"占有減価(率)", CK::Number, 900, 2, 0, "F_SENYU_RITU"}));
    // Starts hidden, so only the later 占有減価率 is in view until SetupSpreadCols applies the options
    // to both.
    senyuBefore.hidden = true;
    hyoka.columns.insert(
        hyoka.columns.end(),
        {senyuBefore, h24Dialog("市場内訳", 5, kHySijo),
         h24Saved(h24Typed(h24Column({"市場性修正率", CK::Number, 1100, 2, 0, "F_SIJO_RITU"}), "市場性修正率")),
         h24Saved(h24Typed(h24Column({"競売市場修正率", CK::Number, 1200, 2, 0, "F_QUELBO_RITU"}), "競売市場性修正率")),
         h24Typed(h24Column({"占有減価率", CK::Number, 900, 2, 0, "F_SENYU_RITU"})),
         h24Saved(h24Typed(h24Column({"占有減価実額(円)", CK::Number, 1400, 0, 0, "F_SENYU_GAKU"})), true),
         h24Saved(h24Typed(h24Column({"その他の控除減　価(率)", CK::Number, 1300, 2, 0, "F_KOJO_RITU"}))),
         h24Saved(h24Typed(h24Column({"その他控除減価 (円)", CK::Number, 1400, 0, 0, "F_KOJO_GAKU"})), true),
         h24Saved(h24Column({"試算価格", CK::Number, 1500, 0, red, "F_SISAN_KAKAKU"})),
         h24Saved(h24Typed(h24Column({"評価額", CK::Number, 1500, 0, red, "F_HYOKAGAKU"})))});
    // Brings back the red that h24Typed replaced. CalcHyokaRow later colours each cell by whether
    // its value is computed or typed.
    hyoka.columns[kHyHyoka - 1].foreColor = red;

    D::Grid hosei = D::HoseiGrid();
    D::Grid kakutiBun = D::KakutiBunGrid();
    // Renames the lot column of the two shared tables so that it matches the 物件番号 heading of the
    // tables made by h24Grid.
    for (D::Grid* lots : {&hosei, &kakutiBun})
        lots->columns[value::kLotBukken - 1].caption = QStringLiteral("物件番号");
    d.grids = {shikiti, tate, riyoken, seki, hyoka, hosei, kakutiBun};

    using I = D::Item;
    const auto caption = [](const char* text, bool sameLine = false) {
        return I{I::Kind::Caption, 0, QString::fromUtf8(text), 0, sameLine};
    };
    const auto field = [](int index, const char* column = "") {
        return I{I::Kind::Field, index, QString::fromLatin1(column), 0, false};
    };
    const auto grid = [](int index) { return I{I::Kind::Grid, index, QString(), 0, false}; };
    // A text's line of buttons: master, optionally 文章自動作成, phrases, the line-break hint.
    const auto buttons = [](std::vector<I>& items, int drop, const char* master, int rep, int text, int bun = -1) {
        items.push_back(I{I::Kind::DropButton, drop, QString::fromUtf8(master), text, true});
        // A `bun` of -1 leaves out the compose button. The two in use are 0, beside the rate text
        // in field 20, and 1, beside the cost price text in field 1.
        if (bun >= 0)
            items.push_back(I{I::Kind::BunButton, bun, QString(), 0, true});
        items.push_back(I{I::Kind::RepTextButton, rep, QString(), text, true});
        items.push_back(I{I::Kind::Caption, 0, D::kLineBreakNote, 0, true});
    };
    // An item whose last value is true stays on the line of the item before it, so moving an item
    // can also move what is attached to it.
    std::vector<I> one{caption("※ 一体画地ごとに表や文章が印刷されます。"), caption("１　敷地持分価格"), grid(kakutiBun.index),
                       grid(kShikiti), grid(hosei.index), caption("２　建物の価格"), caption("面積種類：", true),
                       I{I::Kind::Field, 1, QStringLiteral("F_MEN_KBN"), 0, true}, caption("※ 現価率の内訳は建物画面で入力します。")};
    buttons(one, 3, "建物評価文章", 4, 2);
    one.insert(one.end(), {field(2, "F_TATE_RIYU_BUN"), grid(kTate), caption("追記文章：")});
    buttons(one, 1, "追記文章", 0, 5);
    one.insert(one.end(), {caption("「基礎となる価格」の後に追記する文章、収益物件で収益を求めることが不適当な場合はその理由も記載"),
                           field(5)});

    std::vector<I> two{caption("３　敷地利用権等の価格"), caption("※ 更地以外", true), grid(kRiyoken),
                       caption("敷地利用権価格追記文章")};
    buttons(two, 4, "土地補正率文章", 2, 0);
    two.insert(two.end(), {field(0), caption("４　敷地利用権等を加減した積算価格"), grid(kSeki), caption("積算価格"),
                           I{I::Kind::Field, 17, QStringLiteral("F_SEKISAN_TOTAL"), 0, true}, caption("円", true),
                           caption("積算価格追記文章")});
    buttons(two, 7, "追記文章", 5, 1, 1);
    two.insert(two.end(), {field(1, "F_SEKISAN_TUIKI_BUN"), caption("５　評価額の判定")});
    buttons(two, 0, "評価額決定文章", 1, 3);
    two.insert(two.end(), {field(3, "F_HYOKA_HANTEI_BUN"), grid(kHyoka),
                           caption("※占有減価率は０(ゼロ)を入力すると「---」と印字"), caption("一括価格"),
                           I{I::Kind::Field, 11, QStringLiteral("F_IKKATU_KAKAKU"), 0, true}, caption("円", true),
                           caption("各補正率内訳文章：")});
    buttons(two, 6, "土地補正率文章", 7, 20, 0);
    two.insert(two.end(), {field(20), caption("その他記載事項：")});
    buttons(two, 5, "追記文章", 6, 7);
    two.insert(two.end(), {caption("評価額の判定の後に追記する事項があれば記載する"), field(7)});
    d.pages = {{QStringLiteral("1 評価額算出の過程"), QStringLiteral("1 算出過程"), one},
               {QStringLiteral("2 評価額決定"), QStringLiteral("2 評価額決定"), two}};

    d.loaders = {{D::Loader::Table, kShikiti}, {D::Loader::Table, kRiyoken}, {D::Loader::Table, kTate},
                 {D::Loader::Table, kSeki},    {D::Loader::Table, kHyoka},   {D::Loader::Kakuti}};
    // Of the value tables only kSeki and kHyoka are written back. The land, building and
    // site-use-right tables have no typed or saved columns; they show figures settled elsewhere.
    d.savers = {{D::Saver::Group}, {D::Saver::Table, kSeki}, {D::Saver::Table, kHyoka}, {D::Saver::Kakuti}};
    d.otherNumbers = D::Step::Ikkatu;
    d.retyped = {11, 17};
    d.createBun = {D::Bun::LotHosei, D::Bun::Bun, D::Bun::Bun2};
    // Field 1 takes the text from MakeBun2.
    d.bun2Text = 1;
    return d;
}

// --- set-up and loading ------------------------------------------------------------------------

void frmH24Model::SetupSpreadCols()
{
    // The base set-up comes first so that it cannot undo the settings made below.
    ManValueModel::SetupSpreadCols();
    // The share columns of both tables show only when this option is 1. `bunsi + 1` relies on the
    // denominator standing right after the numerator.
    const bool kyoyu = option.Settei("共有持分割合") == 1;
    for (auto [table, bunsi] : {std::pair{int(kShikiti), int(kShBunsi)}, std::pair{int(kTate), int(kTaBunsi)}}) {
        grid(table).column(bunsi).hidden = !kyoyu;
        grid(table).column(bunsi + 1).hidden = !kyoyu;
        // Shares read as written (2500/100000); areas, like prices, grouped.
        for (int col : {bunsi, bunsi + 1})
            grid(table).setNumberFormat(col, 0, -999999999.0, 999999999.0, false);
    }
    for (auto [table, area] : {std::pair{int(kShikiti), int(kShTiseki)}, std::pair{int(kTate), int(kTaYuka)}})
        grid(table).column(area).separator = true;
    const std::int32_t sijo = option.Settei("市場性修正率");
    // The buildings' market factor shows for the settings 1 and 2; any other value, 0 included,
    // hides it.
    grid(kTate).column(kTaSijo).hidden = sijo != 1 && sijo != 2;
    // The factor has two decimals and may be negative.
    grid(kSeki).setNumberFormat(kSeKobetu, 2, -999.99, 999.99);
    ValueGrid& h = grid(kHyoka);
    H24Columns::SetupSenyuColumns(h, option, kHySenyuBefore, kHySenyu, kHySenyuGaku);
    H24Columns::SetupKojoColumns(h, option, kHyKojo, kHyKojoGaku);
}

bool frmH24Model::TakesRow(int gridIndex, std::int32_t kind, const TableRecord* rec) const
{
    return ListsRow(gridIndex, kind, rec);
}

// A null record is allowed: nothing then marks the row as vacant land, so the site-use-right table
// lists it. Tables without a rule of their own list every row.
bool frmH24Model::ListsRow(int gridIndex, std::int32_t kind, const TableRecord* rec)
{
    // The grid is described with lands and sites, yet only kind 2 gets a row here.
    if (gridIndex == kShikiti)
        return kind == 2;
    // Vacant land (更地) has no site-use right.
    if (gridIndex == kRiyoken)
        return !rec || CnvLngVal(rec->COLDATA(QStringLiteral("F_RUIKEI"))) != 1;
    return true;
}

namespace {

double h24Number(const TableRecord& rec, const char* column)
{
    // A record without the column reads as 0 instead of failing, so the same reader serves records
    // of different kinds.
    const QString c = QString::fromLatin1(column);
    return rec.CheckIndex(c) ? CnvNumVal(rec.COLDATA(c)) : 0.0;
}

}  // namespace

// Builds the ratio as display text. The first two numbers follow the option's format, while the
// last always has two decimals: with a whole-number format, 1, 50 and 0.6 give 1/50×0.60.
QString frmH24Model::RiyokenWariai(const clsOption& group, const TableRecord& rec)
{
    const QString format = group.FormatString(clsOption::Ref(QStringLiteral("敷地利用権割合")));
    return vb::Format(h24Number(rec, "F_SIKITI_RITU"), format) + QLatin1Char('/') +
           vb::Format(h24Number(rec, "F_SIKITI_RITU2"), format) + QStringLiteral("×") +
           vb::Format(h24Number(rec, "F_SHAKUTI_RITU"), QStringLiteral("0.00"));
}

// Fills or corrects the cells that depend on more than one column. It works on values already
// placed in the row, and the change of sign in kSeki must happen once per load, as a second pass
// would turn it back.
void frmH24Model::RowLoaded(int gridIndex, int row, const TableRecord& rec)
{
    const auto number = [&rec](const char* column) { return h24Number(rec, column); };
    switch (gridIndex) {
    case kRiyoken:
        grid(kRiyoken).setText(kRiWariai, row, RiyokenWariai(option, rec));
        break;
    case kTate: {
        // The record tells which rate applies: 1 takes F_TEI_GENKA_RITU, 2 takes
        // F_SONOTA_GENKA_RITU, and anything else, a missing column included, takes F_GENKA_RITU.
        const auto chk = std::int32_t(number("F_SAIYO_GENKA_CHK"));
        grid(kTate).setValue(kTaGenka, row,
                             number(chk == 1 ? "F_TEI_GENKA_RITU" : chk == 2 ? "F_SONOTA_GENKA_RITU" : "F_GENKA_RITU"));
        break;
    }
    case kSeki: {
        ValueGrid& t = grid(kSeki);
        // The kind decides the sign of the site right. A loaded 3,000,000 becomes -3,000,000 on a
        // land that is not vacant, while kinds 3 and 5 keep it as an addition.
        const std::int32_t kind = t.row(row).kind;
        if (kind == 2 && number("F_RUIKEI") == 1) {
            ValueGrid::Cell& c = t.cell(kSeSikiti, row);
            // Vacant land has no right to give up, so the cell shows blank; the value is cleared
            // too, because the cost price takes this column into account.
            c.blank = true;
            c.value = 0;
        } else if (kind != 3 && kind != 5) {
            // A land gives up what it holds as site-use rights.
            t.setValue(kSeSikiti, row, -t.value(kSeSikiti, row));
        }
        break;
    }
    default: break;
    }
}

// Reads the options of each valued node once, so that CalcHyokaRow can use them without the
// database. Clearing first drops the nodes of an earlier load.
void frmH24Model::AfterLoaders(dao::Database& db)
{
    own_.clear();
    const ValueGrid& t = grid(kHyoka);
    for (int r = 1; r <= t.rowCount(); ++r) {
        clsOption o;
        ReadOptionList(o, db, report, t.row(r).node);
        own_[t.row(r).node] = o;
    }
}

// Both occupancy rate columns share one field and neither is marked as saved, so the field is set
// here from the column in view. If the earlier column is hidden and the later one holds 0.80, then
// 0.80 is stored, whatever the hidden cell contains.
void frmH24Model::WriteRow(int gridIndex, int row, TableRecord& rec) const
{
    if (gridIndex != kHyoka)
        return;
    const ValueGrid& t = grid(kHyoka);
    const int senyu = t.hidden(kHySenyuBefore) ? kHySenyu : kHySenyuBefore;
    rec.COLDATA(QStringLiteral("F_SENYU_RITU"), vb::Variant(t.value(senyu, row)));
}

bool frmH24Model::CellChanged(int gridIndex, int col, int row)
{
    // A typed appraised value is the end of its row's calculation, so only the sums have to follow
    // it.
    if (gridIndex == kHyoka && col == kHyHyoka) {
        CalcIkkatuKakaku();
        return false;
    }
    if (gridIndex == kHyoka || gridIndex == kSeki) {
        // The same row number means the same property in both tables, so an edit in either
        // recalculates one valuation row. The nonzero flag renews the sums as well.
        CalcHyokaRow(row, -1);
        return false;
    }
    return ManValueModel::CellChanged(gridIndex, col, row);
}

// --- values -----------------------------------------------------------------------------------------

const clsOption& frmH24Model::PropertyOption(std::int32_t node) const
{
    // A node whose options were not read at load falls back to the group's.
    const auto it = own_.find(node);
    return it == own_.end() ? option : it->second;
}

// Totals exist once CalcIkkatuKakaku has run; before that, or for an index it does not fill, the
// answer is 0.
double frmH24Model::NTotal(int index) const
{
    const auto it = ntotals_.find(index);
    return it == ntotals_.end() ? 0.0 : it->second;
}

QString frmH24Model::NTotalFormula(int index) const
{
    return h24Find(ntotalFormulas_, index);
}

QString frmH24Model::CostFormula(int row) const
{
    return h24Find(costFormulas_, row);
}

QString frmH24Model::ValueFormula(int row) const
{
    return h24Find(valueFormulas_, row);
}

QString frmH24Model::AppraisedFormula(int row) const
{
    return h24Find(appraisedFormulas_, row);
}

// Tells ManCalc::CostPrice which kSeki columns hold the base price, the site right, the factor and
// the result. The table has no share or market columns, so those are 0.
ManCalc::CostRow frmH24Model::SekiCostRow()
{
    ManCalc::CostRow how;
    how.base = kSeKiso;
    how.site = kSeSikiti;
    how.kobetu = kSeKobetu;
    how.bunsi = how.bunbo = how.market = 0;
    how.result = kSeKakaku;
    how.ketaForValue = true;
    return how;
}

// Follows one property from cost price to appraised value. CostPrice works on the kSeki row, its
// result opens the kHyoka row, and the steps lead to 試算価格. Both tables are described with the same
// valued rows, which is why one row number serves both; a row outside either is ignored.
void frmH24Model::CalcHyokaRow(int row, int flag)
{
    ValueGrid& seki = grid(kSeki);
    ValueGrid& t = grid(kHyoka);
    if (row < 1 || row > t.rowCount() || row > seki.rowCount())
        return;
    QString formula;
    t.setValue(kHySeki, row, ManCalc::CostPrice(seki, row, option, SekiCostRow(), &formula));
    costFormulas_[row] = formula;

    using S = ManCalc::Step;
    using Op = S::Op;
    // The auction rate whenever it is not 0; the occupancy amount whenever shown, even 0.
    static const std::vector<S> steps{{kHySenyuBefore, Op::Multiply}, {kHySijo, Op::Multiply},
                                      {kHyQuelbo, Op::Multiply, true}, {kHySenyu, Op::Multiply},
                                      {kHySenyuGaku, Op::Subtract, false, true}, {kHyKojo, Op::Multiply},
                                      {kHyKojoGaku, Op::Subtract}};
    formula = ManCalc::Num(t.value(kHySeki, row));
    // The steps run in the order listed, so an amount comes off before the rates after it. With a
    // cost price of 10,000,000, a market rate of 0.90, an auction rate of 0.70, an occupancy
    // amount of 300,000 and a last rate of 0.95, the value goes to 6,300,000, 6,000,000 and
    // 5,700,000. Taking the amount off last would give 5,685,000.
    const double v = ValueRoutines::Rounded(ManCalc::ApplySteps(t, row, t.value(kHySeki, row), steps, &formula), 0, 0);
    t.setValue(kHySisan, row, v);
    valueFormulas_[row] = formula;

    const clsOption& own = PropertyOption(t.row(row).node);
    ValueGrid::Cell& appraised = t.cell(kHyHyoka, row);
    // The property's own option decides, not the group's. At 0 the cell is open and black, and
    // what was typed survives every recalculation. Otherwise it is locked and red, and is
    // overwritten with the trial price rounded by that same option.
    const bool computed = own.Settei("評価額") != 0;
    appraised.locked = computed;
    appraised.foreColor = computed ? ValueGrid::kRed : ValueGrid::kBlack;
    if (computed) {
        t.setValue(kHyHyoka, row, ManCalc::RoundBy(own, "評価額", v, v, v));
        appraisedFormulas_[row] = ManCalc::Num(t.value(kHyHyoka, row));
    }
    // The cost total follows every row, whoever decides the appraised value.
    if (flag != 0)
        CalcIkkatuKakaku();
}

// Renews all the sums together: those of the three tables, the cost total in field 17 and the lump
// sum of the appraised values. The keys 3, 4 and 1 are the indexes by which the screen's total
// boxes ask NTotal().
void frmH24Model::CalcIkkatuKakaku()
{
    QString tag;
    for (auto [index, table, col] : {std::tuple{3, int(kShikiti), int(kShKakaku)},
                                     std::tuple{4, int(kTate), int(kTaKakaku)},
                                     std::tuple{1, int(kRiyoken), int(kRiKakaku)}}) {
        // `tag` receives the formula of this sum and is stored at once, because the next pass uses
        // the same variable.
        ntotals_[index] = ValueRoutines::SumColumn(grid(table), col, tag);
        ntotalFormulas_[index] = tag;
    }
    // Never rounded, and its formula lists plain values.
    SetNumber(17, ManCalc::Sum(grid(kSeki), kSeKakaku, {}, &tag));
    SetFormula(17, tag);
    SetLumpSum(kHyoka, kHyHyoka);
}

// --- texts ---------------------------------------------------------------------------------------------

ManBunMaker::RituStyle frmH24Model::RituStyle()
{
    using S = ManBunMaker::Section;
    using B = S::Body;
    // The sections stand in the order of the steps in CalcHyokaRow, so the text reads as the
    // calculation runs. Two of them share the occupancy rate heading because either column may be
    // the one in use.
    ManBunMaker::RituStyle s;
    s.moreRowsSign = false;
    s.sections = {
        {kHySenyuBefore, QStringLiteral("　占　有　減　価　率："), B::Rates, {}, {}, false},
        {kHySijo, QStringLiteral("　市 場 性 修 正 率 ："), B::Rates, {}, {}, false},
        {kHyQuelbo, QStringLiteral("　競売市場性修正率　："), B::Quelbo, {}, {}, false},
        {kHySenyu, QStringLiteral("　占　有　減　価　率："), B::Rates, {}, {}, false},
        {kHySenyuGaku, QStringLiteral("　占　有　減　価　額："), B::Amounts, {}, {}, false},
        {kHyKojo, QStringLiteral("　その他の控除減価　："), B::Rates, {}, {}, false},
        {kHyKojoGaku, QStringLiteral("　その他の控除減価　："), B::Amounts, {}, {}, false},
    };
    return s;
}

HoseiBunMaker::Style frmH24Model::LotStyle()
{
    using I = HoseiBunMaker::Item;
    // The labels come from the style's own defaults; only the choice, order and conditions of the
    // parts are set here.
    HoseiBunMaker::Style s;
    // The share item only while table 1 shows its share columns.
    s.parts = {{I::Kakusa, s.kakusaLabel, 0, true},
               {I::Chiseki, s.chisekiLabel, 0, false},
               {I::Tatetuke, QString(), 0, true},
               {I::Kyoyu, s.kyoyuLabel, kShBunsi, false}};
    return s;
}

// Composes the text on the individual factors from the kSeki rows. Each row's wording is fetched
// by its node together with the factor now in the grid, so unsaved edits count. A hidden factor
// column gives an empty text, without even the heading.
QString frmH24Model::MakeKobetuKakusaBun(dao::Database& db) const
{
    const ValueGrid& t = grid(kSeki);
    if (t.hidden(kSeKobetu))
        return QString();
    QString text = NextKana(QStringLiteral("イ"), 1) + QStringLiteral("　個別格差：");
    const int last = t.lastDataRow();
    bool any = false;
    for (int r = 1; r <= last; ++r) {
        const QString kakusa = MakeKakusaText(db, report, t.row(r).node, 6, t.value(kSeKobetu, r), false, false);
        if (kakusa.isEmpty())
            continue;
        // A single row needs no label. With several, the row numbered 2 starts with 物件2 and a
        // space, taken from the 物件番号 in column 3.
        const QString label = last == 1 ? QString() : QStringLiteral("物件") + t.text(3, r) + QLatin1Char(' ');
        text += label + kakusa + QStringLiteral("　");
        any = true;
    }
    // When no row has any wording, the heading is completed with 必要なし instead of standing alone.
    if (!any)
        text += QStringLiteral("必要なし");
    return ConvTouten(text + QStringLiteral("\r\n"));
}

std::optional<QString> frmH24Model::MakeHoseiBun(dao::Database& db, int row)
{
    return ManBunMaker::MakeHoseiBun(*this, db, row, LotStyle());
}

std::optional<QString> frmH24Model::MakeBun(dao::Database& db)
{
    (void)db;
    // The rate text is built from the model as it stands, so the database is not needed.
    return ManBunMaker::MakeHoseiRituBun(*this, RituStyle());
}

std::optional<QString> frmH24Model::MakeBun2(dao::Database& db)
{
    // The result is present even when the factor column is hidden; it is then an empty text, not a
    // missing one.
    return MakeKobetuKakusaBun(db);
}
