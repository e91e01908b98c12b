/*
 * Builds the descriptions the condominium value screens share: small helpers make single columns,
 * and the static functions assemble them into the lot grids, the site-right grid and the area
 * list. A screen puts these parts into its own ManScreenDesc, and UseSharedMasters then goes over
 * the finished fields and grids to assign the text masters. Column order matters throughout,
 * because other code addresses grid columns by their position counted from 1.
 */
#include "screens/value/ManScreenDesc.h"

#include <cmath>

namespace {

using CK = ValueGrid::CellKind;

ManScreenDesc::Column hiddenColumn(const char* caption)
{
    ManScreenDesc::Column c;
    c.caption = QString::fromUtf8(caption);
    c.kind = CK::Text;
    c.width = 700;
    c.hidden = true;
    return c;
}

ManScreenDesc::Column textColumn(const char* caption, int width, bool typed = false, const char* master = "")
{
    ManScreenDesc::Column c;
    c.caption = QString::fromUtf8(caption);
    c.kind = CK::Text;
    c.width = width;
    c.typed = typed;
    c.master = QString::fromUtf8(master);
    return c;
}

ManScreenDesc::Column numberColumn(const char* caption, int width, int decimals, const char* source,
                                   bool hidden = false)
{
    ManScreenDesc::Column c;
    c.caption = QString::fromUtf8(caption);
    c.width = width;
    c.decimals = decimals;
    c.hidden = hidden;
    // Kind 0 reads the record column for any property kind. A source is entered in each case, so a
    // cell without a record column has to come from textColumn or from MakeColumn with nullptr.
    c.sources = {{0, source}};
    return c;
}

ManScreenDesc::Column buttonColumn(const char* caption, int width, const char* text)
{
    ManScreenDesc::Column c = textColumn(caption, width);
    c.kind = CK::Button;
    c.buttonText = QString::fromUtf8(text);
    return c;
}

// A lot grid: ID, kind, the lands' numbers and the lot, then its own columns.
ManScreenDesc::Grid lotGrid(int index, const std::vector<ManScreenDesc::Column>& own)
{
    ManScreenDesc::Grid g;
    g.index = index;
    g.minHeight = 110;
    // These four come first in both lot grids, so a grid's own columns start at position 5.
    g.columns = {hiddenColumn("物件ID"), hiddenColumn("種類"), textColumn("土地符号", 1300), textColumn("一体画地", 900)};
    // The lot's names come from the land screens: blue, as every column not typed here.
    for (std::size_t i = 2; i < 4; ++i)
        g.columns[i].foreColor = ValueGrid::kBlue;
    g.columns.insert(g.columns.end(), own.begin(), own.end());
    return g;
}

}  // namespace

// The index alone does not identify a field, as Text 1 and Number 1 are different boxes. The first
// match wins, and the pointer leads into `fields`, so it must not be kept while that vector
// changes.
const ManScreenDesc::Field* ManScreenDesc::field(Field::Kind kind, int index) const
{
    for (const Field& f : fields)
        if (f.kind == kind && f.index == index)
            return &f;
    return nullptr;
}

const ManScreenDesc::Grid* ManScreenDesc::grid(int index) const
{
    for (const Grid& g : grids)
        if (g.index == index)
            return &g;
    return nullptr;
}

QStringList ManScreenDesc::MenKbnItems(bool six)
{
    // Each item's position equals the code it begins with, so the two extra kinds have to be
    // appended at the end.
    QStringList items{QStringLiteral("0-評価証明"), QStringLiteral("1-公簿"), QStringLiteral("2-壁芯"),
                      QStringLiteral("3-登記簿")};
    if (six)
        items << QStringLiteral("4-公租公課証明") << QStringLiteral("5-課税床面積");
    return items;
}

bool ManScreenDesc::MenKbnKept(double code)
{
    // The floor test rejects fractions: 3 is kept, while 2.5, 6 and -1 are not. NaN fails the
    // comparisons and is rejected too.
    return code >= 0 && code <= 5 && code == std::floor(code);
}

ManScreenDesc::Grid ManScreenDesc::HoseiGrid()
{
    Column code = hiddenColumn("標準画地コード");
    // hiddenColumn makes text cells, so a code held as a number needs its kind set afterwards.
    code.kind = CK::Number;
    return lotGrid(7, {code, textColumn("補正率内訳", 6000, true, "土地補正率文章"),
                       buttonColumn("文章自動作成", 1300, "文章自動作成")});
}

ManScreenDesc::Grid ManScreenDesc::KakutiBunGrid()
{
    return lotGrid(8, {textColumn("文章", 6500, true, "土地評価文章"), buttonColumn("", 400, "...")});
}

ManScreenDesc::Grid ManScreenDesc::SikitiGrid(bool riyokenCaption)
{
    Grid g;
    g.index = 3;
    g.rows = Rows::Sites;
    Column id = hiddenColumn("物件ID");
    id.kind = CK::Number;
    // Hidden columns hold their place too: the price added last is column 13, the one
    // ManPassModel's default totals sum for grid 3. Inserting a column before it would shift that
    // total to another column.
    g.columns = {id, hiddenColumn("種類"), textColumn("土地符号", 1100),
                 numberColumn("標準画地価格（円／㎡）", 2100, 0, "F_HYOJUN_KAKAKU"),
                 numberColumn("個別格差", 1000, 2, "F_KOBETU_RITU"),
                 numberColumn("地積（㎡）", 1300, 2, "F_TISEKI_CALC"),
                 numberColumn("建付減価", 1000, 2, "F_TATE_RITU"),
                 numberColumn("共有持分割合(分子)", 1600, 0, "F_KYOYU_BUNSI", true),
                 numberColumn("共有持分割合(分母)", 1600, 0, "F_KYOYU_BUNBO", true)};
    Column naiyo = textColumn("敷地権内容", 2000);
    naiyo.sources = {{0, "F_SIKITI_NAIYO"}};
    g.columns.push_back(naiyo);
    g.columns.push_back(numberColumn("権利割合", 1000, 2, "F_SHAKUTI_RITU", true));
    // Has no record source, so nothing is loaded into it from the record. The flag changes its
    // caption only, not its position.
    g.columns.push_back(textColumn(riyokenCaption ? "敷地利用権割合" : "敷地権割合", 1600));
    g.columns.push_back(numberColumn("敷地権価格", 1600, 0, "F_SIKITI_KAKAKU"));
    return g;
}

const std::map<int, QString>& ManScreenDesc::SharedTextMasters()
{
    // Built once at the first call and kept for the program's life, so callers may hold on to the
    // reference.
    static const std::map<int, QString> masters{
        {20, QStringLiteral("土地補正率文章")}, {8, QStringLiteral("土地補正率文章")},
        {1, QStringLiteral("土地補正率文章")},  {2, QStringLiteral("建物評価文章")},
        {5, QStringLiteral("追記文章")},        {7, QStringLiteral("追記文章")},
        {25, QStringLiteral("積算価格判定文章")}, {3, QStringLiteral("評価額決定文章")},
        {4, QStringLiteral("調整価格文章")},
    };
    return masters;
}

void ManScreenDesc::UseSharedMasters()
{
    const std::map<int, QString>& masters = SharedTextMasters();
    for (Field& f : fields) {
        const auto it = masters.find(f.index);
        // Clears as well as sets: a text whose index is not in the map loses the master it had.
        // Without the kind test, number box 1 would take the master meant for text 1.
        f.master = f.kind == Field::Kind::Text && it != masters.end() ? it->second : QString();
    }
    const Grid hosei = HoseiGrid();
    const Grid bun = KakutiBunGrid();
    for (Grid& g : grids) {
        // Grids other than the two lot grids get a null pointer here, and their cells lose their
        // masters.
        const Grid* lots = g.index == hosei.index ? &hosei : g.index == bun.index ? &bun : nullptr;
        // Masters are matched by position, so a lot grid on the description must keep the column
        // order of HoseiGrid or KakutiBunGrid; columns beyond that layout get none.
        for (std::size_t i = 0; i < g.columns.size(); ++i)
            g.columns[i].master = lots && i < lots->columns.size() ? lots->columns[i].master : QString();
    }
}

ManScreenDesc::Column ManScreenDesc::MakeColumn(const char* caption, ValueGrid::CellKind kind, int width, int decimals,
                                                const char* source, std::int32_t foreColor)
{
    Column c;
    c.caption = QString::fromUtf8(caption);
    c.kind = kind;
    c.width = width;
    c.decimals = decimals;
    c.foreColor = foreColor;
    // With nullptr the source list stays empty, which marks a computed cell.
    if (source)
        c.sources = {{0, source}};
    return c;
}

ManScreenDesc::Field ManScreenDesc::Field::Text(int index, const QString& column, const QString& master,
                                                const QString& comment)
{
    Field f;
    f.kind = Kind::Text;
    f.index = index;
    f.column = column;
    f.master = master;
    f.comment = comment;
    return f;
}

ManScreenDesc::Field ManScreenDesc::Field::Number(int index, const QString& column, const QString& comment,
                                                  bool computed, const QString& format)
{
    Field f;
    f.kind = Kind::Number;
    f.index = index;
    f.column = column;
    f.comment = comment;
    // Fields are multi-line by default, so a number box has to switch that off.
    f.multiLine = false;
    f.computed = computed;
    f.format = format;
    return f;
}
