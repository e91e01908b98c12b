/*
 * Keeps the site-right rows of a building or condominium unit: each row refers to a land, takes
 * over that land's figures and derives its own price. Filling a row from T_TOTI and computing it
 * are separate steps, and SetSikitiRowFromToti has to come before CalcSikitiRow, as the picking,
 * mark-clearing and loading code does. The layout, building or unit, decides which binding tables
 * and which formula apply. Saving replaces the node's stored rows by the filled ones, and
 * SikitiCheck compares the rows' prices with those of the lands they refer to.
 */
#include "screens/building/core/SikitiRows.h"

#include "common/ErrorBoxes.h"
#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/TreeQueries.h"
#include "document/TreeSums.h"
#include "document/clsOption.h"
#include "platform/dao/Database.h"
#include "platform/dao/FieldDef.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Statement.h"
#include "platform/dao/ValueCodec.h"
#include "platform/vb/VbError.h"
#include "records/ClsTSikiti.h"
#include "records/ClsTToti.h"

#include <cmath>

namespace {

using C = SikitiRow::Column;

// These strings are the keys the option set is asked with, so they must match its item names
// exactly.
const QString kSikitiItemShare = QStringLiteral("共有持分割合");
const QString kSikitiItemHani = QStringLiteral("敷地利用権の及ぶ範囲の価格");
const QString kSikitiItemPrice = QStringLiteral("敷地利用権価格");

// Grid column and its T_SIKITI column (the manual mark apart).
struct SikitiBinding {
    int column;
    const char* field;
};
constexpr SikitiBinding kStored[] = {
    {C::Sansho, "F_SANSHO_BUKKEN_CODE"}, {C::Hyojun, "F_HYOJUN_KAKAKU"},   {C::Kobetu, "F_KOBETU_RITU"},
    {C::TateRitu, "F_TATE_RITU"},        {C::SikitiRitu, "F_SIKITI_RITU"}, {C::Tiseki, "F_TISEKI"},
    {C::Bunsi, "F_KYOYU_BUNSI"},         {C::Bunbo, "F_KYOYU_BUNBO"},      {C::Sijo, "F_TOTI_SIJO_RITU"},
    {C::TotiKakaku, "F_TOTI_SIKITI_KAKAKU"}, {C::Hani, "F_HANI_RITU"},     {C::Kakaku, "F_SIKITI_KAKAKU"},
};
// Grid column and the land's T_TOTI column.
constexpr SikitiBinding kFromToti[] = {
    {C::Hyojun, "F_HYOJUN_KAKAKU"}, {C::Kobetu, "F_KOBETU_RITU"},   {C::TateRitu, "F_TATE_RITU"},
    {C::SikitiRitu, "F_SIKITI_RITU"}, {C::Tiseki, "F_TISEKI_CALC"}, {C::Bunsi, "F_KYOYU_BUNSI"},
    {C::Bunbo, "F_KYOYU_BUNBO"},    {C::Sijo, "F_TOTI_SIJO_RITU"},  {C::TotiKakaku, "F_SIKITI_KAKAKU"},
};

using U = SikitiRow::UnitColumn;
// Only the first four cells are shared with the building layout; the rest are numbered by
// UnitColumn, so cells must be reached through the table of the right layout. Both layouts store
// the row's final price in F_SIKITI_KAKAKU, which lets SikitiCheck add up buildings and units in
// one query. F_HANI_RITU holds the unit's share here.
constexpr SikitiBinding kUnitStored[] = {
    {C::Sansho, "F_SANSHO_BUKKEN_CODE"}, {C::Hyojun, "F_HYOJUN_KAKAKU"},    {C::Kobetu, "F_KOBETU_RITU"},
    {C::TateRitu, "F_TATE_RITU"},        {U::UnitBunsi, "F_KYOYU_BUNSI"},   {U::UnitBunbo, "F_KYOYU_BUNBO"},
    {U::UnitRitu, "F_SIKITI_RITU"},      {U::UnitRitu2, "F_SIKITI_RITU2"},  {U::UnitShakuti, "F_SHAKUTI_RITU"},
    {U::UnitTiseki, "F_TISEKI"},         {U::UnitTotiKakaku, "F_TOTI_SIKITI_KAKAKU"},
    {U::UnitShare, "F_HANI_RITU"},       {U::UnitKakaku, "F_SIKITI_KAKAKU"},
};
// The same column name means different things in the two tables: F_SIKITI_KAKAKU of T_TOTI is the
// land's price and goes into UnitTotiKakaku, not into the row's own price.
constexpr SikitiBinding kUnitFromToti[] = {
    {C::Hyojun, "F_HYOJUN_KAKAKU"},      {C::Kobetu, "F_KOBETU_RITU"},      {C::TateRitu, "F_TATE_RITU"},
    {U::UnitBunsi, "F_KYOYU_BUNSI"},     {U::UnitBunbo, "F_KYOYU_BUNBO"},   {U::UnitRitu, "F_SIKITI_RITU"},
    {U::UnitRitu2, "F_SIKITI_RITU2"},    {U::UnitShakuti, "F_SHAKUTI_RITU"}, {U::UnitTiseki, "F_TISEKI_CALC"},
    {U::UnitTotiKakaku, "F_SIKITI_KAKAKU"},
};

// The tables differ in length, so they are handed out as a pointer range of one common type that a
// range-for can walk. The range points into the constant tables and owns nothing.
template <std::size_t N, std::size_t M>
auto bindingsOf(bool unit, const SikitiBinding (&building)[N], const SikitiBinding (&forUnit)[M])
{
    struct Span {
        const SikitiBinding* b;
        const SikitiBinding* e;
        const SikitiBinding* begin() const { return b; }
        const SikitiBinding* end() const { return e; }
    };
    return unit ? Span{forUnit, forUnit + M} : Span{building, building + N};
}

// A price rounded as the option set rounds site-use-right prices; nothing
// when it cannot be computed.
std::optional<double> sikitiRoundPrice(const clsOption& o, double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    // An option or rounding error becomes an empty result here, and the callers then leave the
    // cell with its previous price.
    try {
        std::int16_t keta = o.RoundKeta(kSikitiItemPrice, v);
        const double r = HasuShori(v, o.Round(kSikitiItemPrice, v), keta);
        return std::isfinite(r) ? std::optional<double>(r) : std::nullopt;
    } catch (const vb::VbError&) {
        return std::nullopt;
    }
}

std::int32_t sikitiFirstCode(const QString& codes)
{
    return CnvLngVal(vb::Variant(codes.section(QLatin1Char(','), 0, 0).trimmed()));
}

}  // namespace

std::int32_t SikitiRow::code() const
{
    // Gives 0 for a row without a land; the other methods treat that value as "no land".
    return has(C::Sansho) ? static_cast<std::int32_t>(num(C::Sansho)) : 0;
}

bool SikitiRow::holdsData() const
{
    // The manual mark or a property number alone is enough to keep a row, even with no cell set.
    if (manual || !bukkenNo.isEmpty())
        return true;
    for (const auto& c : cell)
        if (c)
            return true;
    return false;
}

SikitiRows::SikitiRows(const clsOption& option, Layout layout) : option_(&option), layout_(layout)
{
}

int SikitiRows::filledRows() const
{
    // Counts up to the last row in use, blank rows above it included, so a saved row keeps its
    // position.
    for (int r = rowCount(); r >= 1; --r)
        if (row(r).holdsData())
            return r;
    return 0;
}

bool SikitiRows::shareShown() const
{
    return option_->Settei(kSikitiItemShare) == 1;
}

bool SikitiRows::priceTyped() const
{
    return option_->Settei(kSikitiItemHani) == 1;
}

// Overwrites the cells listed in the land table, typed ones too, so a caller that wants to keep a
// typed value must save it first and put it back. The manual mark and the row's own price are left
// alone, and nothing is recomputed here.
void SikitiRows::SetSikitiRowFromToti(dao::Database& db, std::int32_t report, std::int32_t land, int r)
{
    ClsTToti toti;
    toti.Clear();
    toti.ReadLinkRow(db, {vb::Variant(report), vb::Variant(land)});
    SikitiRow& x = row(r);
    x.set(C::Sansho, land);
    x.bukkenNo = GetBukkenNo(db, land);
    for (const SikitiBinding& b : bindingsOf(unit(), kFromToti, kUnitFromToti))
        x.set(b.column, CnvNumVal(toti.COLDATA(b.field)));
    // A unit takes the whole right of a land until a share is typed.
    if (unit() && !x.has(U::UnitShare))
        x.set(U::UnitShare, 1);
}

// A unit's price is the land's price times the share, unless the manual mark says it was typed. A
// building works in two stages: a manual row first rebuilds the land price from its parts, then
// the row price is taken from that land price and Hani. In both layouts a factor of 0 is mostly
// read as "not entered" and left out.
void SikitiRows::CalcSikitiRow(int r)
{
    if (r < 1 || r > rowCount())
        return;
    SikitiRow& x = row(r);
    if (unit()) {
        if (x.manual)
            return;
        double v = x.num(U::UnitTotiKakaku);
        if (x.num(U::UnitShare) != 0)
            v *= x.num(U::UnitShare);
        if (const auto p = sikitiRoundPrice(*option_, v))
            x.set(U::UnitKakaku, *p);
        return;
    }
    if (x.manual) {
        // For example 100000 × 1.05 × 0.6 with an area of 200 and a share of 1/2 gives 6,300,000
        // before rounding; a blank TateRitu or Sijo changes nothing.
        double v = x.num(C::Hyojun);
        for (int c : {int(C::Kobetu), int(C::TateRitu)})
            if (x.num(c) != 0)
                v *= x.num(c);
        // Unlike its neighbours this factor is not guarded: an empty SikitiRitu makes the land
        // price 0.
        v *= x.num(C::SikitiRitu);
        if (x.num(C::Tiseki) != 0)
            v *= x.num(C::Tiseki);
        if (shareShown() && x.num(C::Bunbo) != 0) {
            const double s = x.num(C::Bunsi) / x.num(C::Bunbo);
            if (s != 0)
                v *= s;
        }
        if (x.num(C::Sijo) != 0)
            v *= x.num(C::Sijo);
        if (const auto p = sikitiRoundPrice(*option_, v))
            x.set(C::TotiKakaku, *p);
    }
    // With this option the price cell belongs to the user, so the computation stops before
    // touching it.
    if (priceTyped())
        return;
    // Starts from the stored land price, which for a manual row is the value just rounded above.
    // With 6,300,000 and a Hani of 0.5 the row price is 3,150,000 before rounding.
    double v = x.num(C::TotiKakaku);
    if (x.num(C::Hani) != 0)
        v *= x.num(C::Hani);
    if (const auto p = sikitiRoundPrice(*option_, v))
        x.set(C::Kakaku, *p);
}

QString SikitiRows::GetSanshoCodes() const
{
    QStringList codes;
    const int n = filledRows();
    // Lands come out in row order and a land used twice is listed twice. The comma-separated form
    // is the one pickLands reads.
    for (int r = 1; r <= n; ++r)
        if (const std::int32_t c = row(r).code(); c != 0)
            codes << QString::number(c);
    return codes.join(QLatin1Char(','));
}

std::vector<double> SikitiRows::prices() const
{
    std::vector<double> out;
    const int n = filledRows();
    // Rows without a price are left out, so a position in the result is not a row number.
    for (int r = 1; r <= n; ++r)
        if (row(r).has(priceColumn()))
            out.push_back(row(r).num(priceColumn()));
    return out;
}

bool SikitiRows::pickLands(dao::Database& db, std::int32_t report, const QString& codes)
{
    // A blank list changes nothing and gives false. Other text replaces the rows, even when it
    // holds no usable code; one blank row then remains and the result is still true.
    if (codes.trimmed().isEmpty())
        return false;
    rows.clear();
    for (const QString& part : codes.split(QLatin1Char(','))) {
        const std::int32_t code = CnvLngVal(vb::Variant(part.trimmed()));
        if (code == 0)
            continue;
        // The row is appended first, so rowCount() is the number of the new row in the two calls
        // below.
        rows.emplace_back();
        SetSikitiRowFromToti(db, report, code, rowCount());
        CalcSikitiRow(rowCount());
    }
    if (rows.empty())
        rows.emplace_back();
    return true;
}

bool SikitiRows::pickIntoRow(dao::Database& db, std::int32_t report, int r, const QString& codes)
{
    // Only the first code of the list is used: "12,15" puts land 12 into the row.
    const std::int32_t code = sikitiFirstCode(codes);
    if (code == 0 || r < 1 || r > rowCount())
        return false;
    // Filling the last row adds a blank one below it, ready for the next entry. This happens
    // before the row is filled because growing the vector would invalidate a reference to it.
    if (r == rowCount())
        rows.emplace_back();
    SetSikitiRowFromToti(db, report, code, r);
    CalcSikitiRow(r);
    return true;
}

void SikitiRows::setManual(dao::Database& db, std::int32_t report, int r, bool on)
{
    if (r < 1 || r > rowCount())
        return;
    row(r).manual = on;
    // Clearing the mark drops the typed figures by reading the land again. Setting it keeps the
    // current figures as the starting point, and the computation below then follows the manual
    // rule.
    if (!on)
        SetSikitiRowFromToti(db, report, row(r).code(), r);
    CalcSikitiRow(r);
}

void SikitiRows::removeRow(int r)
{
    if (r < 1 || r > rowCount())
        return;
    rows.erase(rows.begin() + (r - 1));
    // Removing the last remaining row leaves a blank one in its place.
    if (rows.empty())
        rows.emplace_back();
}

bool SikitiRows::insertRow(int r)
{
    // Nothing can be inserted before the last row, so r has to be below rowCount().
    if (r < 1 || r >= rowCount())
        return false;
    rows.insert(rows.begin() + (r - 1), SikitiRow{});
    return true;
}

// --- the agreement check -----------------------------------------------------------

double SikitiCheck::sum(dao::Database& db, const QString& sql, dao::Connection::StmtRef& ref,
                        const std::vector<std::int32_t>& keys)
{
    dao::Statement st = db.connection()->prepare(sql, ref);
    // Keys are bound in order, the first to ?1, so the caller's list must follow the placeholders
    // of the query.
    for (std::size_t i = 0; i < keys.size(); ++i)
        st.bindInt(static_cast<int>(i) + 1, keys[i]);
    if (!st.step())
        return 0;
    // An empty sum is Null: 0.
    return CnvNumVal(dao::ValueCodec::read(st.raw(), 0, dao::FieldType::Double));
}

// Returns an empty string when the prices agree, otherwise a message naming the lands that differ.
// This node's figures come from the rows in memory, so the check also works before they are saved.
QString SikitiCheck::Check(dao::Database& db, std::int32_t report, std::int32_t node, const SikitiRows& rows)
{
    static const QString landSql =
        QStringLiteral("SELECT SUM(F_SIKITI_KAKAKU) FROM T_TOTI WHERE F_LINK_CODE = ?1 AND F_BUKKEN_CODE = ?2");
    static const QString othersSql = QStringLiteral(
        "SELECT SUM(F_SIKITI_KAKAKU) FROM T_SIKITI WHERE F_LINK_CODE = ?1 AND F_SANSHO_BUKKEN_CODE = ?2 "
        "AND F_BUKKEN_CODE <> ?3");
    QStringList lands;
    const int n = rows.filledRows();
    for (int r = 1; r <= n; ++r) {
        const SikitiRow& x = rows.row(r);
        if (!x.has(C::Sansho))
            continue;
        const std::int32_t c = x.code();
        const double land = sum(db, landSql, landRef_, {report, c});
        // The node's own stored rows are excluded by ?3, since the row in memory stands for them.
        // With a land price of 10,000,000 and 6,000,000 in this row, other buildings must hold
        // exactly 4,000,000; at 3,500,000 the land is listed.
        const double buildings = x.num(rows.priceColumn()) + sum(db, othersSql, othersRef_, {report, c, node});
        if (land != buildings)
            lands << GetBukkenNo(db, c);
    }
    if (lands.isEmpty())
        return QString();
    return QStringLiteral("物件") + lands.join(QLatin1Char(',')) + QStringLiteral("の敷地利用権価格と一致しません！");
}

// --- load and save ------------------------------------------------------------------

bool LoadSikitiRows(dao::Database& db, std::int32_t report, std::int32_t node, SikitiRows& rows)
{
    if (report == 0 || node == 0)
        return true;
    try {
        rows.rows.clear();
        // In the split comparison format the lands' stored prices are the
        // value step's, stored after the rows were last computed: a row keeps
        // the land's price its land screen gave it, so loading and leaving
        // the screen stores the rows as they were.
        const bool splitPrices = SplitValueStepPrices(db, report, node);
        dao::Recordset rs = TableRecord::OpenLines(db, ClsTSikiti::tableDef(), TableRecord::ownerKey(report, node),
                                                   {QStringLiteral("F_ROW")});
        ClsTSikiti rec;
        for (; !rs.eof(); rs.moveNext()) {
            rec.Clear();
            rec.RsToObj(rs);
            rows.rows.emplace_back();
            const int r = rows.rowCount();
            SikitiRow& x = rows.row(r);
            // The stored values go in first and the land's current ones are laid over them below.
            // What survives from T_SIKITI is mainly what the land does not supply, such as the
            // Hani factor and the row's own price.
            for (const SikitiBinding& b : bindingsOf(rows.unit(), kStored, kUnitStored))
                x.set(b.column, CnvNumVal(rec.COLDATA(b.field)));
            x.manual = CnvLngVal(rec.COLDATA("F_TISEKI_CHK")) != 0;
            const std::int32_t land = x.code();
            if (land != 0) {
                // A building's typed area stays; a unit's typed price is not
                // among the land's columns.
                const double typed = x.num(C::Tiseki);
                // Read after the typed area was set aside, because this call replaces it with the
                // land's F_TISEKI_CALC.
                rows.SetSikitiRowFromToti(db, report, land, r);
                if (x.manual && !rows.unit())
                    x.set(C::Tiseki, typed);
                if (splitPrices)
                    x.set(C::TotiKakaku, CnvNumVal(rec.COLDATA("F_TOTI_SIKITI_KAKAKU")));
            }
            // Recomputing brings the row price into line with a land changed since the last save.
            // A price typed by the user, under the option or a unit's manual mark, is not touched.
            rows.CalcSikitiRow(r);
        }
        return true;
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return false;
    }
}

void WriteSikitiRows(dao::Database& db, std::int32_t report, std::int32_t node, const SikitiRows& rows)
{
    if (report == 0 || node == 0)
        return;
    const int n = rows.filledRows();
    // The vector has its full size from the start because out keeps pointers into it until
    // ReplaceLines has run.
    std::vector<ClsTSikiti> lines(static_cast<std::size_t>(n));
    std::vector<const TableRecord*> out;
    for (int r = 1; r <= n; ++r) {
        ClsTSikiti& rec = lines[static_cast<std::size_t>(r - 1)];
        const SikitiRow& x = rows.row(r);
        rec.COLDATA("F_ROW", vb::Variant(std::int32_t{r}));
        for (const SikitiBinding& b : bindingsOf(rows.unit(), kStored, kUnitStored))
            rec.COLDATA(b.field, x.has(b.column) ? vb::Variant(x.num(b.column)) : vb::Variant::null());
        // Comes after the binding loop on purpose: the loop stores Null for a row without a land,
        // and this line replaces that with 0.
        rec.COLDATA("F_SANSHO_BUKKEN_CODE", vb::Variant(x.code()));
        rec.COLDATA("F_TISEKI_CHK", vb::Variant(std::int16_t(x.manual ? 1 : 0)));
        out.push_back(&rec);
    }
    TableRecord::ReplaceLines(db, ClsTSikiti::tableDef(), TableRecord::ownerKey(report, node), out);
}

bool SaveSikitiRows(dao::Database& db, std::int32_t report, std::int32_t node, const SikitiRows& rows)
{
    // Turns a raised database error into a message and a false result; a caller running its own
    // transaction uses WriteSikitiRows and handles the error itself.
    try {
        WriteSikitiRows(db, report, node, rows);
        return true;
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return false;
    }
}
