/*
 * Holds the rules of the group wizard without widgets: which counts a format allows, how the list
 * is built, renamed, sorted and checked, and how it becomes tree nodes. CountLines() ties each
 * count field to a property kind and fixes the order of both the input boxes and the built list.
 * Check() is meant to pass before CreateGroup(), which writes the group, its children and its
 * T_GROUP row in one transaction. Both look at the rows up to the last one with data, so blank
 * rows at the end do not count.
 */
#include "screens/general/frmWizGroupModel.h"

#include "common/Rounding.h"
#include "db/MduDBCom.h"
#include "db/TableSchema.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTGroup.h"
#include "records/ClsTTree.h"

#include <algorithm>

namespace frmWizGroupModel {

namespace {

// Count field indexes.
constexpr int kCountHyojun = 3;
constexpr int kCountToti = 28;
constexpr int kCountKengai = 6;
constexpr int kCountMoushitate = 9;
constexpr int kCountManSikiti = 7;
constexpr int kCountTatemono = 0;
constexpr int kCountIttai = 1;
constexpr int kCountBunri = 2;
constexpr int kCountShueki = 4;
constexpr int kCountHijun = 5;
constexpr int kCountRyuboku = 8;

// Half-width kana on purpose: KindOfText() compares the chosen text with this exact string, so the
// offered label and the comparison share it.
const QString kManSikitiText = QStringLiteral("ﾏﾝｼｮﾝ敷地");

bool oneOf(std::int32_t v, std::initializer_list<std::int32_t> list)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Adds a T_TREE row under the next free code and gives that code.
std::int32_t addTreeRow(dao::Database& db, ClsTTree& rec)
{
    dao::Recordset rs = db.openTable(QStringLiteral("T_TREE"));
    rs.setIndex(QString::fromLatin1(schema::kPrimaryIndex));
    const std::int32_t code = GetNextCode(rs);
    // The code must be in rec before ObjToRs() copies the record into the new row. The caller's
    // record keeps it.
    rec.COLDATA(ClsTTree::col("F_CODE"), vb::Variant(code));
    rs.addNew();
    rec.ObjToRs(rs);
    rs.update();
    return code;
}

std::int32_t maxTreeRow(dao::Database& db, std::int32_t report)
{
    static constexpr RecordSql<ClsTTree> sql("SELECT MAX(F_ROW) FROM T_TREE WHERE F_LINK_CODE = ?");
    dao::Recordset rs = db.openSnapshot(QString::fromUtf8(sql.text), {vb::Variant(report)});
    // MAX over no rows still yields one row, holding Null, so an empty report goes through the
    // conversion and not through the eof() branch.
    return rs.eof() ? 0 : CnvLngVal(rs.value(0));
}

vb::Variant small(std::int32_t v)
{
    // Gives a 16-bit Variant; the values passed here are small codes such as kinds and formats.
    return vb::Variant(static_cast<std::int16_t>(v));
}

}  // namespace

const std::array<CountLine, 11>& CountLines()
{
    // The order is that of the boxes and of the built list. Buildings must stay before the units,
    // because BuildList() numbers them in one run. Both unit lines share kind 5, so the field
    // index and not the kind tells them apart.
    static const std::array<CountLine, 11> lines = {{
        {kCountHyojun, 9, "標準画地："},
        {kCountToti, 2, "土地："},
        {kCountKengai, 10, "件外敷地："},
        {kCountMoushitate, 15, "申立外："},
        {kCountManSikiti, 12, "ﾏﾝｼｮﾝ敷地(筆数)："},
        {kCountTatemono, 3, "建物："},
        {kCountIttai, 5, "一体型ﾏﾝｼｮﾝ："},
        {kCountBunri, 5, "分離型ﾏﾝｼｮﾝ："},
        {kCountShueki, 6, "収益："},
        {kCountHijun, 11, "比準："},
        {kCountRyuboku, 13, "立木："},
    }};
    return lines;
}

std::map<int, std::int32_t> FormatCounts(std::int32_t format)
{
    // These two are allowed but start at 0, so they open for input without adding rows.
    const std::map<int, std::int32_t> sites = {{kCountKengai, 0}, {kCountMoushitate, 0}};
    // A key in the map means that the format allows the field, and its value is the starting
    // count. Format 10 gives land 1, standard lot 1 and the two site fields 0. A format outside 0
    // to 20 gives an empty map, which closes all fields.
    std::map<int, std::int32_t> c;
    auto with = [&](std::map<int, std::int32_t> m, bool withSites) {
        if (withSites)
            m.insert(sites.begin(), sites.end());
        return m;
    };
    if (oneOf(format, {0, 12, 14, 19}))
        c = with({{kCountToti, 1}, {kCountTatemono, 1}, {kCountHyojun, 1}}, true);
    else if (oneOf(format, {1, 9, 15, 18}))
        c = with({{kCountToti, 1}, {kCountTatemono, 1}, {kCountHyojun, 1}, {kCountShueki, 1}}, true);
    else if (format == 2)
        c = with({{kCountIttai, 1}, {kCountManSikiti, 1}, {kCountHyojun, 1}}, false);
    else if (format == 3)
        c = with({{kCountToti, 1}, {kCountBunri, 1}, {kCountHyojun, 1}}, true);
    else if (format == 4)
        c = with({{kCountIttai, 1}, {kCountManSikiti, 1}, {kCountHyojun, 1}, {kCountHijun, 1}}, false);
    else if (format == 5)
        c = with({{kCountToti, 1}, {kCountBunri, 1}, {kCountHyojun, 1}, {kCountHijun, 1}}, true);
    else if (format == 6)
        c = with({{kCountIttai, 1}, {kCountManSikiti, 1}, {kCountHijun, 1}}, false);
    else if (format == 7)
        c = with({{kCountToti, 1}, {kCountBunri, 1}, {kCountHijun, 1}}, true);
    else if (oneOf(format, {8, 13, 16}))
        c = with({{kCountIttai, 1}, {kCountManSikiti, 1}, {kCountHyojun, 1}, {kCountShueki, 1}, {kCountHijun, 1}}, false);
    else if (format == 10)
        c = with({{kCountToti, 1}, {kCountHyojun, 1}}, true);
    else if (format == 11)
        c = with({{kCountToti, 1}, {kCountHyojun, 1}, {kCountRyuboku, 1}}, true);
    else if (format == 17)
        c = with({{kCountToti, 1}, {kCountBunri, 1}, {kCountHyojun, 1}, {kCountShueki, 1}, {kCountHijun, 1}}, true);
    else if (format == 20)
        c = with({{kCountIttai, 1}, {kCountManSikiti, 1}, {kCountHyojun, 1}, {kCountShueki, 1}, {kCountHijun, 0}}, false);
    return c;
}

QStringList OfferedKinds(std::int32_t format, const QString& kengaiLabel)
{
    // The fixed labels are spelled as the grid shows them; only the label of kind 10 is handed in,
    // since the caller looks it up in the report.
    const QString hyojun = QStringLiteral("標準画地"), toti = QStringLiteral("土地"), tate = QStringLiteral("建物"),
                  shueki = QStringLiteral("収益"), moushi = QStringLiteral("申立外"), man = QStringLiteral("ﾏﾝｼｮﾝ"),
                  hijun = QStringLiteral("比準"), ryuboku = QStringLiteral("立木");
    if (oneOf(format, {1, 9}))
        return {hyojun, toti, tate, shueki, kengaiLabel, moushi};
    if (oneOf(format, {0, 12, 14, 15, 18, 19}))
        return {hyojun, toti, tate, kengaiLabel, moushi};
    switch (format) {
    case 2:
        return {hyojun, man, kManSikitiText};
    case 3:
        return {hyojun, toti, man};
    case 4:
        return {hyojun, man, kManSikitiText, hijun};
    case 5:
        return {hyojun, toti, man, hijun};
    case 6:
        return {man, kManSikitiText, hijun};
    case 7:
        return {toti, man, hijun};
    case 8:
    case 13:
    case 16:
    case 20:
        return {hyojun, man, kManSikitiText, hijun, shueki};
    case 10:
        return {hyojun, toti};
    case 11:
        return {hyojun, toti, ryuboku};
    case 17:
        return {hyojun, toti, man, hijun, shueki};
    default:
        // An unknown format, such as -1 for no selection, offers nothing.
        return {};
    }
}

QString WideNumber(std::int32_t n)
{
    // Full-width digits, so 12 becomes １２.
    return vb::StrConvWide(QString::number(n));
}

QString StandardLotName(const QString& groupName, std::int32_t k)
{
    // Group A with k = 2 gives A-２; without a group name the lot is just ２. RenameStandardLots()
    // depends on this exact form.
    return groupName.isEmpty() ? WideNumber(k) : groupName + QLatin1Char('-') + WideNumber(k);
}

void RenameStandardLots(std::vector<ListRow>& rows, const QString& label, const QString& builtName,
                        const QString& groupName)
{
    // The lot's own k, read back from its name: rows deleted before it leave
    // it numbered above the list's length.
    const QString prefix = builtName.isEmpty() ? QString() : builtName + QLatin1Char('-');
    for (ListRow& r : rows) {
        if (r.kind != label || !r.number.startsWith(prefix))
            continue;
        bool ok = false;
        const std::int32_t k = vb::StrConvNarrow(r.number.mid(prefix.size())).toInt(&ok);
        // Building the name again from k and comparing it keeps typed names out: with built name
        // A, A-３ is renamed, but A-０３ also reads as 3 and differs from A-３, so it stays. With an
        // empty built name a plain ３ matches.
        if (ok && k > 0 && r.number == StandardLotName(builtName, k))
            r.number = StandardLotName(groupName, k);
    }
}

std::vector<ListRow> BuildList(const std::map<int, std::int32_t>& counts, const QString& groupName,
                               const std::function<QString(std::int16_t)>& kindLabel)
{
    auto count = [&](int field) {
        const auto it = counts.find(field);
        // A missing field counts as none, and a negative count is raised to 0.
        return it == counts.end() ? 0 : std::max<std::int32_t>(0, it->second);
    };
    const std::int32_t lands = count(kCountToti);
    std::int32_t next = lands;  // buildings, then units, follow the lands
    std::vector<ListRow> rows;
    for (const CountLine& line : CountLines()) {
        const QString label = kindLabel(line.kind);
        // Two lands, one building and one unit give lands １ and ２, building ３ and unit ４, since
        // next starts at the land count and runs on across lines. Other kinds restart at １ on each
        // line.
        for (std::int32_t k = 1; k <= count(line.field); ++k) {
            QString number;
            if (line.field == kCountHyojun)
                number = StandardLotName(groupName, k);
            else if (line.field == kCountTatemono || line.field == kCountIttai || line.field == kCountBunri)
                number = WideNumber(++next);
            else
                number = WideNumber(k);
            rows.push_back({label, number, QString()});
        }
    }
    return rows;
}

void SortByNumber(std::vector<ListRow>& rows)
{
    std::vector<ListRow> data, empty;
    // Rows without data are set aside and appended after the sorted ones, in their old order.
    for (const ListRow& r : rows)
        (r.HasData() ? data : empty).push_back(r);
    // A number read as 0 sorts as an empty key, before every value.
    auto key = [](const ListRow& r) { return vb::Val(vb::StrConvNarrow(r.number)); };
    // Numbers compare by value, so ２ comes before １０, which a text comparison would reverse. Val()
    // stops at the first character it cannot read, so (２) counts as 0 and such rows are ordered
    // among themselves by text. Fully equal rows keep their order.
    std::stable_sort(data.begin(), data.end(), [&](const ListRow& a, const ListRow& b) {
        const double ka = key(a), kb = key(b);
        if (ka != kb)
            return ka < kb;
        return a.number < b.number;
    });
    data.insert(data.end(), empty.begin(), empty.end());
    rows = std::move(data);
}

int LastDataRow(const std::vector<ListRow>& rows)
{
    // Gives a zero-based index, or -1 when no row has data, so the callers get the number of rows
    // as the result plus one.
    for (int i = int(rows.size()) - 1; i >= 0; --i) {
        if (rows[std::size_t(i)].HasData())
            return i;
    }
    return -1;
}

std::int16_t KindOfText(const QString& text)
{
    // This label is matched here before the general lookup, which handles the others.
    if (text == kManSikitiText)
        return 12;
    return static_cast<std::int16_t>(GetBukkenTypeCode(text));
}

std::optional<Refusal> Check(const QString& groupName, std::int32_t format, const std::vector<ListRow>& rows)
{
    if (groupName.isEmpty())
        return Refusal{QStringLiteral("グループ名は省略できません。"), 1};
    // A combo box without a selection has index -1. The number in each refusal is the wizard step
    // where the input is made: 1 name, 2 format, 3 list.
    if (format < 0)
        return Refusal{QStringLiteral("書式が選択されていません。"), 2};
    const int last = LastDataRow(rows);
    if (last < 0)
        return Refusal{QStringLiteral("物件が入力されていません。"), 3};
    // A blank row between filled ones is refused here, as it lies before the last row with data.
    // This loop runs through before the kinds are checked, so a missing number anywhere is
    // reported first.
    for (int i = 0; i <= last; ++i) {
        if (rows[std::size_t(i)].number.isEmpty())
            return Refusal{QStringLiteral("物件番号／名前が入力は省略できません。"), 3};
    }
    // A node without a property kind would break the tree.
    for (int i = 0; i <= last; ++i) {
        const std::int16_t kind = KindOfText(rows[std::size_t(i)].kind);
        // Kind 1 is the group node itself, so a listed property starts at 2.
        if (kind < 2)
            return Refusal{QStringLiteral("物件種類が入力されていません。"), 3};
    }
    return std::nullopt;
}

std::int16_t TotiKbnOf(std::int32_t format)
{
    // Formats up to 9 give 0, 10 gives 4, 11 gives 5 and those above give 3, so format 14 stores
    // 3.
    if (format <= 9)
        return 0;
    if (format == 10)
        return 4;
    if (format == 11)
        return 5;
    return 3;
}

std::int32_t CreateGroup(dao::Database& db, std::int32_t report, const QString& groupName, std::int32_t format,
                         const std::vector<ListRow>& rows, const OptionDefaults& defaults)
{
    const int last = LastDataRow(rows);
    // Opened before the highest row and the next codes are read, so the reads and the writes based
    // on them belong to one transaction.
    dao::Transaction tx(db);
    const std::int32_t r = maxTreeRow(db, report);
    const std::int32_t root = GetGroupNo(db, report, 0);

    ClsTTree node;
    node.Clear();
    node.COLDATA(ClsTTree::col("F_LINK_CODE"), vb::Variant(report));
    node.COLDATA(ClsTTree::col("F_BUKKEN_TYPE"), small(1));
    // With 7 as the highest row and two properties, the group gets row 8 and its children 9 and
    // 10.
    node.COLDATA(ClsTTree::col("F_ROW"), vb::Variant(r + 1));
    node.COLDATA(ClsTTree::col("F_TITLE"), vb::Variant(groupName));
    node.COLDATA(ClsTTree::col("F_TITLE_EDA"), vb::Variant(QString()));
    node.COLDATA(ClsTTree::col("F_PARENT_NO"), vb::Variant(root));
    node.COLDATA(ClsTTree::col("F_GROUP_NO"), vb::Variant(root));
    node.COLDATA(ClsTTree::col("F_HYOKA_CHK"), small(1));
    node.COLDATA(ClsTTree::col("F_TOTI_TYPE"), small(-1));
    node.COLDATA(ClsTTree::col("F_SHOSIKI_TYPE"), small(format));
    // The child count is stored ahead of the children, so it must equal the number of rows the
    // loop below adds.
    node.COLDATA(ClsTTree::col("F_CHILDREN"), vb::Variant(std::int32_t(last + 1)));
    // The group goes in first because its new code is the parent and group number of each child.
    const std::int32_t group = addTreeRow(db, node);

    for (int i = 0; i <= last; ++i) {
        const ListRow& row = rows[std::size_t(i)];
        const std::int16_t kind = KindOfText(row.kind);
        // Land, building and condominium unit start with F_TOTI_TYPE 0; other kinds get -1, as the
        // group node does.
        const bool valued = kind == 2 || kind == 3 || kind == 5;
        ClsTTree child;
        child.Clear();
        child.COLDATA(ClsTTree::col("F_LINK_CODE"), vb::Variant(report));
        child.COLDATA(ClsTTree::col("F_BUKKEN_TYPE"), vb::Variant(kind));
        child.COLDATA(ClsTTree::col("F_ROW"), vb::Variant(r + 2 + i));
        child.COLDATA(ClsTTree::col("F_TITLE"), vb::Variant(row.number));
        child.COLDATA(ClsTTree::col("F_TITLE_EDA"), vb::Variant(row.eda));
        child.COLDATA(ClsTTree::col("F_PARENT_NO"), vb::Variant(group));
        child.COLDATA(ClsTTree::col("F_GROUP_NO"), vb::Variant(group));
        child.COLDATA(ClsTTree::col("F_HYOKA_CHK"), small(1));
        child.COLDATA(ClsTTree::col("F_TOTI_TYPE"), small(valued ? 0 : -1));
        child.COLDATA(ClsTTree::col("F_CHILDREN"), vb::Variant(std::int32_t(0)));
        // Counts from 1 within the group, whereas F_ROW runs on through the whole report.
        child.COLDATA(ClsTTree::col("F_SORT_NO"), vb::Variant(std::int32_t(i + 1)));
        addTreeRow(db, child);
    }

    ClsTGroup groupRow;
    groupRow.Clear();
    groupRow.ReadLinkRow(db, {vb::Variant(report), vb::Variant(group)});
    // Set after the read, which could otherwise put the stored value back over it.
    groupRow.COLDATA(ClsTGroup::col("F_TOTI_KBN"), small(TotiKbnOf(format)));
    groupRow.WriteLinkRow(db, {vb::Variant(report), vb::Variant(group)});

    if (defaults) {
        bool ok = true;
        // The counts are taken after the new nodes were added. If the first count is 1, the
        // defaults go to the root node with kind 0; otherwise they go to the new group with kind
        // 1, but only if CountGroupShosiki() gives more than 1. In the remaining case ok stays
        // true and nothing is stored.
        if (GetChildCount(db, report, root, 1) == 1)
            ok = defaults(root, 0, format);
        else if (CountGroupShosiki(db, report) > 1)
            ok = defaults(group, 1, format);
        if (!ok)
            return 0;  // shown by the option set's own box; the guard rolls everything back
    }
    // Comes last, so an error or a refusal in any step above leaves neither a group nor single
    // children in the tree.
    tx.commit();
    return group;
}

}  // namespace frmWizGroupModel
