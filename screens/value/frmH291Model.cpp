/*
 * Turns the screen description of frmH296Model into that of a condominium valuation by cost,
 * comparison and income, and adapts the base model's behaviour to it. The constructor hands the
 * result of Describe to the base, so the fields, grids and pages are settled before a model
 * exists. Describe takes a block of columns out of the valuation grid, and HyCol translates the
 * base's column numbers across that gap; the two have to change together. SetupSpreadCols then
 * sets number formats and option-dependent visibility, and AfterLoaders locks cells by the kind of
 * row. The text methods pass this model and a style to ManBunMaker, which does the composing.
 */
#include "screens/value/frmH291Model.h"

#include "screens/value/ValueLayout.h"

#include <algorithm>

using D = ManScreenDesc;

namespace {

// Matched against g.index in Describe and passed to grid() afterwards, so one number has to mean
// the same table in both places.
constexpr int kH291CostGrid = 1;
constexpr int kH291HyokaGrid = 2;
constexpr int kH291SikitiGrid = 3;
constexpr int kH291TateGrid = 4;
constexpr int kH291HijunGrid = 5;
constexpr double kH291RateLimit = 999.99;
constexpr double kH291ShareLimit = 999999999.0;
// Counted from 1, so this is the column Describe reaches as columns[4].
constexpr int kH291TateArea = 5;

// Columns are numbered from 1 but stored from 0: a caption for column 5 goes into element 4. The
// caller must pass a number from 1 to the grid's column count, as nothing checks it here.
void h291Caption(D::Grid& g, int col, const char* caption)
{
    g.columns[std::size_t(col - 1)].caption = QString::fromUtf8(caption);
}

// Values the property screens gave are drawn blue, computed ones red.
void h291Colours(D::Grid& g, std::initializer_list<int> blue, std::initializer_list<int> red)
{
    for (int col : blue)
        g.columns[std::size_t(col - 1)].foreColor = ValueGrid::kBlue;
    // Red is applied second, so a column named in both lists would end up red.
    for (int col : red)
        g.columns[std::size_t(col - 1)].foreColor = ValueGrid::kRed;
}

std::vector<D::Page> h291Pages(const D& d)
{
    using I = D::Item;
    // Looks up the column a field is bound to, or gives an empty string when the description has
    // no such field. Text fields 0 and 6 are gone by the time this runs, and no page below asks
    // for them.
    const auto of = [&](D::Field::Kind kind, int index) {
        const D::Field* f = d.field(kind, index);
        return f ? f->column : QString();
    };
    const auto caption = [](const char* text, bool sameLine = false) {
        return I{I::Kind::Caption, 0, QString::fromUtf8(text), 0, sameLine};
    };
    const auto text = [&](int index) { return I{I::Kind::Field, index, of(D::Field::Kind::Text, index), 0, false}; };
    // Unlike a text box, a number box continues the current line, which is how a caption followed
    // by several numbers becomes one row of the reconciliation block.
    const auto number = [&](int index) { return I{I::Kind::Field, index, of(D::Field::Kind::Number, index), 0, true}; };
    const auto grid = [](int index) { return I{I::Kind::Grid, index, QString(), 0, false}; };
    const auto drop = [](int index, const char* master, int target) {
        return I{I::Kind::DropButton, index, QString::fromUtf8(master), target, true};
    };
    const auto rep = [](int index, int target) { return I{I::Kind::RepTextButton, index, QString(), target, true}; };
    const I note{I::Kind::Caption, 0, D::kLineBreakNote, 0, true};
    const I bun{I::Kind::BunButton, 0, QString(), 0, true};
    const I bun2{I::Kind::BunButton, 2, QString(), 0, true};
    // Items stand in layout order. In the reconciliation block the income line has two empty
    // captions, which keep numbers 0 and 1 under the third and fourth heads. The frmH291 widget
    // finds this block's head and note lines by the exact text of a caption, and its approach
    // lines by numbers 4, 5 and 0, so a change here must be repeated there.
    return {
        {QStringLiteral("1 積算価格"), QStringLiteral("1 積算価格"),
         {caption("Ⅰ　積算価格の試算"), caption("１　建物の価格"), grid(kH291TateGrid),
          caption("※ 現価率の内訳は建物画面で入力します。"), caption(""), drop(3, "建物評価文章", 2),
          rep(4, 2), note, text(2), caption("２　敷地権価格"),
          // Beside the heading, serving no field: it stays inert.
          rep(3, -1), caption("※ 一体画地ごとに表や文章が印刷されます。", true), grid(kH291SikitiGrid),
          grid(value::kHosei), grid(value::kKakutiBun), caption(""), drop(2, "土地評価文章", 8),
          note, text(8), caption("３　敷地権付建物の価格"), caption("面積種類："),
          I{I::Kind::Field, 1, of(D::Field::Kind::MenKbn, 1), 0, true}, grid(kH291CostGrid),
          caption("３　積算価格の判定"), drop(8, "積算価格判定文章", 25), rep(0, 25), note, text(25),
          caption("追記文章："), drop(1, "追記文章", 5), rep(2, 5),
          caption("「基礎となる価格」の後に追記する文章、収益物件で収益を求めることが不適当な場合はその理由も記載", true),
          note, text(5)}},
        {QStringLiteral("2 比準価格"), QStringLiteral("2 比準価格"),
         {caption("Ⅱ　比準価格の試算"), grid(kH291HijunGrid), caption("補正率の内訳："), drop(4, "土地補正率文章", 1),
          rep(5, 1), note, text(1)}},
        {QStringLiteral("3 評価額決定"), QStringLiteral("3 評価額決定"),
         {caption("Ⅲ　評価額の判定"), caption("１　試算価格の調整"),
          // The block reads one approach a line, its figures left to right: Enter goes
          // deduction, weight, then the next approach.
          caption(""), caption("占有減価修正前試算価格(円)", true), caption("占有減価額(円)", true),
          caption("試算価格(円)", true), caption("重視比率", true), caption("調整後合計価格", true),
          caption(""), caption("", true), caption("[設定](21)", true),
          caption("積算価格"), number(4), number(2), number(17), number(28), number(32),
          caption("比準価格"), number(5), number(3), number(18), number(31), number(33),
          caption("収益価格"), caption("", true), caption("", true), number(0), number(1),
          caption("調整理由："), drop(7, "調整価格文章", 4),
          bun2, rep(6, 4), note, text(4), caption("２　評価額の決定"), caption(""),
          drop(0, "評価額決定文章", 3), rep(1, 3), note, text(3), caption("※占有減価率は０(ゼロ)を入力すると「---」と印字"),
          grid(kH291HyokaGrid), caption("一括価格"), number(11), caption("各補正率内訳文章："),
          drop(6, "土地補正率文章", 20), bun, rep(7, 20), note, text(20), caption("その他記載事項："),
          caption("評価額の判定の後に追記する事項があれば記載する", true), drop(5, "追記文章", 7), rep(8, 7), note,
          text(7)}},
    };
}

}  // namespace

// Describe can be called here because it is static and needs no constructed object.
frmH291Model::frmH291Model() : frmH296Model(Describe(), 0) {}

ManScreenDesc frmH291Model::Describe()
{
    D d = frmH296Model::Describe();
    d.formName = QStringLiteral("frmH291");
    d.formatLabel = QStringLiteral("6");
    d.address = QStringLiteral("ホーム > 評価書 > 評価額算出（６新書式　マンション一体(原価法＋比準＋収益)）");
    // No trial-price or calculation-process texts on this screen.
    d.fields.erase(std::remove_if(d.fields.begin(), d.fields.end(),
                                  [](const D::Field& f) {
                                      return f.kind == D::Field::Kind::Text && (f.index == 0 || f.index == 6);
                                  }),
                   d.fields.end());
    for (D::Field& f : d.fields) {
        const bool text = f.kind == D::Field::Kind::Text, number = f.kind == D::Field::Kind::Number;
        // Text and number fields are numbered separately, so the kind has to be tested too: number
        // 4 loses its comment while text 4 keeps it.
        if ((text && (f.index == 25 || f.index == 3)) || (number && (f.index == 4 || f.index == 5 || f.index == 32)))
            f.comment.clear();
    }
    d.emptyGroupDefaults = true;

    for (D::Grid& g : d.grids) {
        switch (g.index) {
        case kH291CostGrid: {
            h291Caption(g, kCoKiso, "基礎となる価格　(円)");
            h291Caption(g, kCoSijo, "市場性修正率");
            h291Caption(g, kCoSeki, "敷地権付建物価格(円)");
            // The market rate is typed here, through its button or by hand.
            g.columns[kCoSijoBtn - 1].hidden = false;
            g.columns[kCoSijo - 1].hidden = false;
            g.columns[kCoSijo - 1].typed = true;
            // With no option item here, the column gets its two-decimal format from
            // SetupSpreadCols.
            g.columns[kCoKobetu - 1].optionItem.clear();
            g.columns[kCoKiso - 1].width = 1800;
            g.columns[kCoSijo - 1].width = 1300;
            g.columns[kCoSeki - 1].width = 2000;
            h291Colours(g, {2, 3, kCoKiso}, {kCoSikiti, kCoSeki, kCoShare});
            break;
        }
        case kH291HyokaGrid: {
            // frmH296's arrears button, arrears rate and other-deduction button are not here.
            g.columns.erase(g.columns.begin() + (kHyTainoBtn - 1), g.columns.begin() + kHySonotaBtn);
            // The erase has to come first, because the positions from here on count in the
            // shortened list. A kHy constant is usable unchanged only for a column left of the
            // removed block.
            h291Caption(g, kHySijo, "市場性修正率");
            h291Caption(g, kHyQuelbo, "競売市場修正率");
            for (int col : {int(kHySijo), int(kHyQuelbo)})
                g.columns[std::size_t(col - 1)].width = 1400;
            h291Caption(g, kH291Kojo, "その他の控除減　価(率)");
            h291Caption(g, kH291KojoGaku, "その他控除減価 (円)");
            for (int col : {int(kH291Kojo), int(kH291KojoGaku), int(kH291Hikiuke)})
                g.columns[std::size_t(col - 1)].hidden = false;
            h291Colours(g, {3, kHyChosei}, {kHyShare, kH291Sisan, kH291Hyoka});
            break;
        }
        // Replaces the inherited grid whole, so nothing the base description set for it remains.
        case kH291SikitiGrid: g = D::SikitiGrid(true); break;
        case kH291TateGrid:
            h291Caption(g, 5, "現況床面積（㎡）");
            g.columns[4].width = 1500;
            for (int col : {2, 6, 7})
                g.columns[std::size_t(col - 1)].hidden = true;
            break;
        case kH291HijunGrid:
            h291Caption(g, 4, "標準(基準階)の比準価格　(円／㎡)");
            h291Caption(g, 9, "市場性修正率");
            g.columns[3].width = 3200;
            g.columns[8].width = 1300;
            g.columns[8].hidden = false;
            break;
        default: break;
        }
    }
    // Built after the fields are filtered, since each field item copies its column name from d.
    d.pages = h291Pages(d);
    d.UseSharedMasters();
    return d;
}

int frmH291Model::HyCol(int col) const
{
    // The removed columns have no place on this screen and give 0. A later column moves left by
    // the size of the block: with three columns removed, the first one after them takes the number
    // kHyTainoBtn. Columns before the block keep theirs.
    if (col >= kHyTainoBtn && col <= kHySonotaBtn)
        return 0;
    return col > kHySonotaBtn ? col - (kHySonotaBtn - kHyTainoBtn + 1) : col;
}

void frmH291Model::SetupSpreadCols()
{
    ValueGrid& cost = grid(kH291CostGrid);
    ValueGrid& h = grid(kH291HyokaGrid);
    // Rates the options do not format.
    for (int col : {int(kCoKobetu), int(kCoSijo)})
        cost.setNumberFormat(col, 2, -kH291RateLimit, kH291RateLimit);
    for (int col : {int(kHySijo), int(kHyQuelbo), int(kH291Kojo)})
        h.setNumberFormat(col, 2, -kH291RateLimit, kH291RateLimit);
    // Shares read as written (2500/100000); the floor area, like the prices, grouped.
    for (int col : {int(kCoBunsi), int(kCoBunbo)})
        cost.setNumberFormat(col, 0, -kH291ShareLimit, kH291ShareLimit, false);
    grid(kH291TateGrid).column(kH291TateArea).separator = true;
    // Read before the base call, so that the visibility found here can be put back afterwards.
    // With a setting of 3 both columns return to these values; with 0, 1 or 2 the base's result
    // stands.
    const bool kojoHidden = h.hidden(kH291Kojo), gakuHidden = h.hidden(kH291KojoGaku);
    frmH296Model::SetupSpreadCols();
    const std::int32_t kojo = option.Settei("その他の控除減価");
    // A setting other than rate, amount or none leaves both columns as they were.
    if (kojo < 0 || kojo > 2) {
        h.column(kH291Kojo).hidden = kojoHidden;
        h.column(kH291KojoGaku).hidden = gakuHidden;
    }
    // Describe makes this column visible, but the option decides in the end: 1 shows it and any
    // other value hides it.
    h.column(kH291Hikiuke).hidden = option.Settei("引受債務相当額") != 1;
}

void frmH291Model::AfterLoaders(dao::Database& db)
{
    frmH296Model::AfterLoaders(db);
    // Only units keep a typed market rate (T_MAN), as the other typed factors.
    ValueGrid& cost = grid(kH291CostGrid);
    // Describe opens the market rate for typing in the whole column, so the rows that are not
    // units are closed one by one. This needs the rows to be present, hence its place after the
    // base call.
    for (int r = 1; r <= cost.rowCount(); ++r)
        if (cost.row(r).kind != 5) {
            cost.cell(kCoSijoBtn, r).blank = true;
            cost.cell(kCoSijo, r).locked = true;
        }
}

ManBunMaker::RituStyle frmH291Model::RituStyle()
{
    using S = ManBunMaker::Section;
    using B = S::Body;
    ManBunMaker::RituStyle s;
    // Each column listed as it is; the whole list converted once.
    s.toutenEach = false;
    // Each entry ties a valuation column to its heading and to the way its values are listed. The
    // other deduction appears twice under one heading, once as rates and once as amounts, because
    // it has a column for each.
    s.sections = {
        {kHySenyuBefore, QStringLiteral("　占　有　減　価　率："), B::Rates, {}, {}, false},
        {kHySijo, QStringLiteral("　市 場 性 修 正 率 ："), B::Rates, {}, {}, false},
        {kHyQuelbo, QStringLiteral("　競売市場性修正率　："), B::Quelbo, {}, {}, false},
        {kHySenyu, QStringLiteral("　占　有　減　価　率："), B::Rates, {}, {}, false},
        {kHySenyuGaku, QStringLiteral("　占　有　減　価　額："), B::Amounts, {}, {}, false},
        {kH291Kojo, QStringLiteral("　その他の控除減価　："), B::Rates, {}, {}, false},
        {kH291KojoGaku, QStringLiteral("　その他の控除減価　："), B::Amounts, {}, {}, false},
        {kH291Hikiuke, QStringLiteral("　引受債務相当額　　："), B::Amounts, {}, {}, false},
    };
    return s;
}

ManBunMaker::ChoseiStyle frmH291Model::ChoseiStyle()
{
    // Starts from the base style, so only the wording replaced below differs from frmH296Model.
    ManBunMaker::ChoseiStyle s = frmH296Model::ChoseiStyle();
    s.noneOnly = QStringLiteral("イ　占有減価額：必要なし");
    return s;
}

// The style is built anew on each call, and an empty result from the maker reaches the caller
// unchanged.
std::optional<QString> frmH291Model::MakeBun(dao::Database& db)
{
    (void)db;
    return ManBunMaker::MakeHoseiRituBun(*this, RituStyle());
}

std::optional<QString> frmH291Model::MakeBun2(dao::Database& db)
{
    (void)db;
    // SenyuAmount is passed beside the style, whose replaced wording likewise speaks of the
    // occupancy deduction as an amount.
    return ManBunMaker::MakeChoseiBun(*this, ChoseiStyle(), SenyuAmount());
}
