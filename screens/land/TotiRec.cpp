/*
 * Moves the fields of a land screen between its state and one database row, driven by a column
 * table per variant. Loading and saving walk the same table, whose entries give the kind of field,
 * its index in the state and its column, so both directions agree on where a value lives. One
 * column stays out of the tables because its field depends on which fields are enabled; the field
 * states must therefore be set before a load or a save. After the table is read, a load fills the
 * display copies and replaces the stored standard price with a fresh one.
 */
#include "screens/land/TotiRec.h"

#include "document/BukkenRecord.h"
#include "document/HyojunKakaku.h"
#include "document/TreeQueries.h"
#include "records/ClsTToti.h"
#include "screens/general/ScreenRow.h"

#include <vector>

namespace {

// Text and Number map straight to a field. Check is ticked by any non-zero number, CheckOne by
// exactly 1, so a stored -1 ticks the first and not the second; both are written back as 0 or 1.
// List is the land type. SaveOnly is written but skipped by the load.
enum class TotiCol { Text, Number, Check, CheckOne, List, SaveOnly };

// The index counts within its kind: {Text, 0}, {Number, 0} and {Check, 0} are three different
// fields. For List it is not used, since the state holds a single land type.
struct TotiColumn {
    TotiCol kind;
    int index;
    const char* column;
};

// F_SENYU_RITU is handled apart: it belongs to one of two fields.
const std::vector<TotiColumn>& totiColumns(TotiVariant v)
{
    using C = ClsTToti;
    using K = TotiCol;
    // An index must be unique within its kind, otherwise two columns would load into one field and
    // the later would win. A column added here is loaded and saved without further code, but the
    // index of a text field must also be in the list that the screen's readControls walks.
    static const std::vector<TotiColumn> toti{
        {K::Text, 19, C::name("F_SHOZAI")},          {K::Text, 3, C::name("F_TIBAN")},
        {K::Text, 0, C::name("F_TIMOKU")},           {K::Number, 0, C::name("F_TISEKI")},
        {K::Text, 1, C::name("F_SHOZAI_GEN")},       {K::Text, 2, C::name("F_TIBAN_GEN")},
        {K::Text, 4, C::name("F_TIMOKU_GEN")},       {K::Number, 1, C::name("F_TISEKI_GEN")},
        {K::Number, 4, C::name("F_TISEKI_CALC")},    {K::Check, 0, C::name("F_CHK_ZERO_CALC")},
        {K::CheckOne, 2, C::name("F_CHK_YAKU_PRN")}, {K::Text, 18, C::name("F_HYODAI_TOKKI")},
        {K::List, 0, C::name("F_RUIKEI")},           {K::Number, 3, C::name("F_HYOJUN_KAKAKU")},
        {K::Number, 2, C::name("F_KOBETU_RITU")},    {K::Number, 5, C::name("F_TATE_RITU")},
        {K::Number, 13, C::name("F_KYOYU_BUNSI")},   {K::Number, 14, C::name("F_KYOYU_BUNBO")},
        {K::Number, 6, C::name("F_TOTI_SIJO_RITU")}, {K::Number, 7, C::name("F_KISO_KAKAKU")},
        {K::Number, 20, C::name("F_SIKITI_HANI_TISEKI")}, {K::Number, 21, C::name("F_SIKITI_HANI_KAKAKU")},
        {K::Number, 9, C::name("F_SIKITI_RITU")},    {K::Number, 15, C::name("F_SIKITI_RITU2")},
        {K::Number, 17, C::name("F_SHAKUTI_RITU")},  {K::Text, 24, C::name("F_SIKITI_NAIYO")},
        {K::Number, 10, C::name("F_SIKITI_KAKAKU")}, {K::Check, 1, C::name("F_SIKITI_CHK")},
        {K::Number, 18, C::name("F_KOTEI_KAKAKU")},  {K::Number, 19, C::name("F_HYOJUN_CODE")},
        {K::Number, 22, C::name("F_QUELBO_RITU")},   {K::Number, 24, C::name("F_SENYU_GAKU")},
        {K::Number, 26, C::name("F_KOJO_RITU")},     {K::Number, 27, C::name("F_KOJO_GAKU")},
        {K::SaveOnly, 16, C::name("F_SEKI_KAKAKU")},
    };
    // A column can sit at another index than on the land screen: F_TISEKI_CALC is number 0 here
    // and number 4 in the other two tables, as this variant has no registered and current areas.
    static const std::vector<TotiColumn> kengai{
        {K::List, 0, C::name("F_RUIKEI")},           {K::Number, 0, C::name("F_TISEKI_CALC")},
        {K::Check, 0, C::name("F_CHK_ZERO_CALC")},   {K::CheckOne, 2, C::name("F_CHK_YAKU_PRN")},
        {K::Number, 3, C::name("F_HYOJUN_KAKAKU")},  {K::Number, 2, C::name("F_KOBETU_RITU")},
        {K::Number, 5, C::name("F_TATE_RITU")},      {K::Number, 13, C::name("F_KYOYU_BUNSI")},
        {K::Number, 14, C::name("F_KYOYU_BUNBO")},   {K::Number, 6, C::name("F_TOTI_SIJO_RITU")},
        {K::Number, 9, C::name("F_SIKITI_RITU")},    {K::Text, 24, C::name("F_SIKITI_NAIYO")},
        {K::Number, 10, C::name("F_SIKITI_KAKAKU")}, {K::Number, 19, C::name("F_HYOJUN_CODE")},
    };
    // Number 6 is stored in F_SIKITI_RITU2 here, while the land table stores it in
    // F_TOTI_SIJO_RITU and keeps F_SIKITI_RITU2 in number 15. Code that reads the state by index
    // has to know the variant.
    static const std::vector<TotiColumn> man{
        {K::Text, 19, C::name("F_SHOZAI")},          {K::Text, 0, C::name("F_TIMOKU")},
        {K::Number, 0, C::name("F_TISEKI")},         {K::Text, 1, C::name("F_SHOZAI_GEN")},
        {K::Text, 4, C::name("F_TIMOKU_GEN")},       {K::Number, 1, C::name("F_TISEKI_GEN")},
        {K::Text, 18, C::name("F_HYODAI_TOKKI")},    {K::Number, 4, C::name("F_TISEKI_CALC")},
        {K::Check, 0, C::name("F_CHK_ZERO_CALC")},   {K::CheckOne, 2, C::name("F_CHK_YAKU_PRN")},
        {K::List, 0, C::name("F_RUIKEI")},           {K::Number, 3, C::name("F_HYOJUN_KAKAKU")},
        {K::Number, 2, C::name("F_KOBETU_RITU")},    {K::Number, 5, C::name("F_TATE_RITU")},
        {K::Number, 13, C::name("F_KYOYU_BUNSI")},   {K::Number, 14, C::name("F_KYOYU_BUNBO")},
        {K::Number, 9, C::name("F_SIKITI_RITU")},    {K::Number, 6, C::name("F_SIKITI_RITU2")},
        {K::Number, 17, C::name("F_SHAKUTI_RITU")},  {K::Text, 24, C::name("F_SIKITI_NAIYO")},
        {K::Number, 10, C::name("F_SIKITI_KAKAKU")}, {K::Number, 19, C::name("F_HYOJUN_CODE")},
    };
    switch (v) {
    case TotiVariant::Kengai:
        return kengai;
    case TotiVariant::ManSikiti:
        return man;
    default:
        return toti;
    }
}

const QString kTotiSenyu = QString::fromLatin1(ClsTToti::name("F_SENYU_RITU"));

// The fields F_SENYU_RITU moves through: the enabled ones of 23 and 28, land screen only.
std::vector<int> totiSenyuFields(const TotiState& s)
{
    // The result follows the enabled flags at the moment of the call. With neither field enabled
    // the list is empty, and the column is then left out of the row altogether.
    std::vector<int> out;
    if (s.variant != TotiVariant::Toti)
        return out;
    for (int i : {23, 28})
        if (s[i].enabled)
            out.push_back(i);
    return out;
}

// Columns named in kept are missing from the row's list, which is what shields their stored values
// from a save.
ScreenRow totiRow(const TotiState& s, const QStringList& kept = {})
{
    QStringList columns;
    for (const TotiColumn& c : totiColumns(s.variant))
        if (!kept.contains(QString::fromLatin1(c.column)))
            columns << QString::fromLatin1(c.column);
    if (!totiSenyuFields(s).empty())
        columns << kTotiSenyu;
    // The node's kind of each variant: land, site outside the case, unit's site.
    const std::int32_t kind = s.variant == TotiVariant::Kengai ? 10 : s.variant == TotiVariant::ManSikiti ? 12 : 2;
    // The kind is captured by value because the returned row is used after this function has
    // ended.
    return ScreenRow([] { return std::make_unique<ClsTToti>(); }, columns,
                     [kind](TableRecord& rec) { StartBukkenRow(kind, rec); });
}

}  // namespace

std::map<int, const char*> TotiTextColumns(TotiVariant variant)
{
    std::map<int, const char*> out;
    for (const TotiColumn& c : totiColumns(variant))
        if (c.kind == TotiCol::Text)
            out[c.index] = c.column;
    return out;
}

void LoadTotiRec(dao::Database& db, std::int32_t report, std::int32_t node, TotiState& s)
{
    // The state stays untouched here, so it keeps what the caller put in before.
    if (report == 0)
        return;
    ScreenRow row = totiRow(s);
    row.Load(db, report, node);
    for (const TotiColumn& c : totiColumns(s.variant)) {
        const QString column = QString::fromLatin1(c.column);
        switch (c.kind) {
        case TotiCol::Text:
            s.text[c.index] = row.Text(column);
            break;
        case TotiCol::Number:
            s[c.index].set(row.Number(column));
            break;
        case TotiCol::Check:
            s.check[static_cast<std::size_t>(c.index)] = row.Number(column) != 0 ? 1 : 0;
            break;
        case TotiCol::CheckOne:
            s.check[static_cast<std::size_t>(c.index)] = row.Number(column) == 1 ? 1 : 0;
            break;
        case TotiCol::List: {
            const double code = row.Number(column);
            // The range test comes first so that the cast to int is defined even for a huge
            // number. 1 gives 1, while 1.5, 3 or -1 gives -1, no selection.
            s.ruikei = code >= 0 && code <= 2 && code == int(code) ? int(code) : -1;
            break;
        }
        case TotiCol::SaveOnly:
            break;
        }
    }
    for (int i : totiSenyuFields(s))
        s[i].set(row.Number(kTotiSenyu));
    if (s.variant == TotiVariant::Toti) {
        // 8 and 11 repeat the price of 7, and 12 repeats that of 10. Value and emptiness are
        // copied; format and look stay the copy's own. This must follow the loop, which fills 7
        // and 10.
        for (int copy : {8, 11}) {
            s[copy].value = s[7].value;
            s[copy].empty = s[7].empty;
        }
        s[12].value = s[10].value;
        s[12].empty = s[10].empty;
    }
    // The standard price is the lot's as it stands now.
    const auto lot = static_cast<std::int32_t>(s[19].number());
    s[3].set(GetHyojunKakaku(db, report, lot));
    s.bukkenNo = lot != 0 ? GetBukkenNo(db, lot) : QString();
}

void SaveTotiRec(dao::Database& db, std::int32_t report, std::int32_t node, const TotiState& s,
                 bool valueStepPrices)
{
    // Unlike the load, a save also refuses node 0, as a row could not be tied to a node.
    if (report == 0 || node == 0)
        return;
    QStringList kept;
    if (valueStepPrices) {
        // A vacant land's range price, off its page, is left as the value
        // step's pass over the built-on ones leaves it.
        kept << QString::fromLatin1(ClsTToti::name("F_KISO_KAKAKU"))
             << QString::fromLatin1(ClsTToti::name("F_SIKITI_KAKAKU"))
             << QString::fromLatin1(ClsTToti::name("F_SIKITI_HANI_KAKAKU"));
    }
    // The loop below passes the kept columns too; they stay unchanged because the row was built
    // without them.
    ScreenRow row = totiRow(s, kept);
    for (const TotiColumn& c : totiColumns(s.variant)) {
        const QString column = QString::fromLatin1(c.column);
        switch (c.kind) {
        case TotiCol::Text:
            row.SetText(column, s.Text(c.index));
            break;
        case TotiCol::Number:
        case TotiCol::SaveOnly:
            row.SetNumber(column, s[c.index].number());
            break;
        case TotiCol::Check:
        case TotiCol::CheckOne:
            row.SetNumber(column, s.check[static_cast<std::size_t>(c.index)] != 0 ? 1 : 0);
            break;
        case TotiCol::List:
            // No selection (-1) is stored as 0, so the next load shows the first type.
            row.SetNumber(column, s.ruikei >= 0 ? s.ruikei : 0);
            break;
        }
    }
    for (int i : totiSenyuFields(s))
        row.SetNumber(kTotiSenyu, s[i].number());
    row.Save(db, report, node);
}
