/*
 * Builds, computes, loads and saves a table that carries a price change from one date to another,
 * period by period. MakeJitenKikan cuts the time into periods, and CalcJitenHyoRitu then turns the
 * typed change rates into period rates and chains them. Loading runs both, putting the stored
 * figures in between. Saving writes the table as it stands, so it has to be computed first for the
 * shown rate to be current.
 */
#include "screens/land/JitenTable.h"

#include "common/EraDates.h"
#include "common/Rounding.h"
#include "document/WarekiDates.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTJiten.h"

#include <QDate>

namespace {

// Zero-padded text that also serves as a key: LoadJitenRows seeks stored rows by this start and
// end, so another format would no longer find them. In Qt the month is "MM"; "mm" means minutes.
QString jitenDateText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy/MM/dd"));
}

// The first period boundary at or before the (month-start) date.
QDate jitenFirstBoundary(const QDate& s, int interval)
{
    // Yearly periods also break at January or July, whichever half the start lies in: a start in
    // April 2020 gives 2020/01/01, one in August 2020/07/01. For quarters May gives (5 - 1) / 3 *
    // 3 + 1 = 4, so April.
    if (interval == JitenTable::Year || interval == JitenTable::HalfYear)
        return QDate(s.year(), s.month() < 7 ? 1 : 7, 1);
    return QDate(s.year(), (s.month() - 1) / 3 * 3 + 1, 1);
}

// Two decimals give "0.00", none gives "0" without a point.
QString jitenFormat(int decimals)
{
    return decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
}

// HasuShori on copies: the routine writes back into both arguments.
double jitenRound(double value, std::int32_t method, std::int16_t position)
{
    return HasuShori(value, method, position);
}

}  // namespace

bool JitenTable::Period::isEmpty() const
{
    // ritu is not tested, but rituText is, so once CalcJitenHyoRitu has run a period no longer
    // counts as empty, even without dates.
    return start.isEmpty() && end.isEmpty() && months == 0 && hendo == 0 && rituText.isEmpty();
}

int JitenTable::lastDataPeriod() const
{
    // Searches from the end, so an empty period between filled ones still lies within the returned
    // number.
    for (int k = static_cast<int>(periods.size()); k >= 1; --k)
        if (!periods[static_cast<std::size_t>(k - 1)].isEmpty())
            return k;
    return 0;
}

bool MakeJitenKikan(JitenTable& table, const QString& toriJiten, const QString& kakakuJiten)
{
    // Both dates are checked before the table is touched, so a refusal leaves the old periods
    // whole.
    if (toriJiten.isEmpty() || !DateFromText(toriJiten).isValid())
        return false;
    if (kakakuJiten.isEmpty() || !DateFromText(kakakuJiten).isValid())
        return false;
    const QDate s = DateFromText(RoundDateToMonth(toriJiten, table.monthMode));
    const QDate e = DateFromText(RoundDateToMonth(kakakuJiten, table.monthMode));
    const int step = table.interval == JitenTable::Year ? 12 : table.interval == JitenTable::HalfYear ? 6 : 3;

    // Copied before the clear, since the typed rate would be lost with the old periods. Its ritu
    // and rituText come along too and are out of date until CalcJitenHyoRitu runs.
    JitenTable::Period first = table.periods.empty() ? JitenTable::Period{} : table.periods.front();
    table.periods.clear();
    first.start = jitenDateText(s);
    table.periods.push_back(first);
    // Each boundary closes one period and opens the next, so they join without a gap. Yearly from
    // 2020/04/01 to 2022/03/01 breaks at 2021/01/01 and 2022/01/01, giving three periods. The
    // strict comparison keeps a boundary that equals the end date from opening a period of no
    // length.
    for (QDate b = jitenFirstBoundary(s, table.interval).addMonths(step); b < e; b = b.addMonths(step)) {
        table.periods.back().end = jitenDateText(b);
        JitenTable::Period next;
        next.start = jitenDateText(b);
        table.periods.push_back(next);
    }
    table.periods.back().end = jitenDateText(e);
    for (JitenTable::Period& p : table.periods)
        p.months = jitenRound(DiffMonths(p.start, p.end), 0, 0);
    return true;
}

void CalcJitenHyoRitu(JitenTable& table)
{
    // A negative digit code counts as no decimals. HasuShori takes the digits as a negated
    // position, so two decimals become -2.
    const int decimals = table.keta < 0 ? 0 : table.keta;
    const auto position = static_cast<std::int16_t>(-decimals);
    const QString format = jitenFormat(decimals);
    double product = 1;
    double sum = 0;
    int count = 0;
    for (JitenTable::Period& p : table.periods) {
        // Only periods with a change rate enter the average: 2, 0 and 4 average to 3, not 2.
        if (p.hendo != 0) {
            sum += p.hendo;
            ++count;
        }
        // A basis other than Monthly takes the rate as annual: 3 over 6 months gives 3 * 0.5 + 100
        // = 101.5.
        const double length = table.basis == JitenTable::Monthly ? p.months : p.months / 12;
        p.ritu = jitenRound(p.hendo * length + 100, table.round, position);
        p.rituText = vb::Format(p.ritu, format);
        // A period whose rate rounds to 0 is left out of the product.
        if (p.ritu != 0)
            product = product * p.ritu / 100;
    }
    table.average = count == 0 ? 0 : jitenRound(sum / count, 0, -2);
    // The chain uses the already rounded period rates, so it agrees with the figures shown: 101.5
    // and 102 give 1.015 * 1.02 * 100 = 103.53 before this last rounding.
    table.ritu = jitenRound(product * 100, table.round, position);
    table.rituText = vb::Format(table.ritu, format);
}

bool LoadJitenRows(dao::Database& db, std::int32_t link, std::int32_t bukken, JitenTable& table,
                   const QString& toriJiten, const QString& kakakuJiten)
{
    if (link == 0 || bukken == 0)
        return false;
    ClsTJiten settings;
    settings.Clear();
    settings.ReadLinkRow(db, {vb::Variant(link), vb::Variant(bukken), vb::Variant(std::int32_t{0})});
    // The interval has to be known before MakeJitenKikan cuts the periods. The settings row reuses
    // the line columns: F_DATE_START holds the interval code and F_DATE_END the basis code.
    table.interval = ClsTJiten::IntervalCode(settings.COLDATA("F_DATE_START"));
    table.basis = ClsTJiten::RateBasisCode(settings.COLDATA("F_DATE_END"));
    table.average = CnvNumVal(settings.COLDATA("F_HENDO_RITU"));

    // With an unusable date the periods stay as the caller passed them, and those lacking a start
    // or end are skipped below.
    MakeJitenKikan(table, toriJiten, kakakuJiten);
    for (JitenTable::Period& p : table.periods) {
        if (p.start.isEmpty() || p.end.isEmpty())
            continue;
        dao::Recordset* rs = db.seekKeyed(QStringLiteral("T_JITEN"), QStringLiteral("F_DATE"),
                                          {vb::Variant(link), vb::Variant(bukken), vb::Variant(p.start),
                                           vb::Variant(p.end)});
        if (!rs)
            continue;
        // The stored months replace the counted ones, so a corrected month count survives loading.
        p.months = CnvNumVal(rs->value(QStringLiteral("F_MONTH")));
        p.hendo = CnvNumVal(rs->value(QStringLiteral("F_HENDO_RITU")));
        p.ritu = CnvNumVal(rs->value(QStringLiteral("F_JITEN_RITU")));
    }
    CalcJitenHyoRitu(table);
    return true;
}

void SaveJitenRows(dao::Database& db, std::int32_t link, std::int32_t bukken, const JitenTable& table)
{
    if (link == 0 || bukken == 0)
        return;
    ClsTJiten settings;
    settings.Clear();
    settings.COLDATA("F_DATE_START", vb::Variant(QString::number(table.interval)));
    settings.COLDATA("F_DATE_END", vb::Variant(QString::number(table.basis == JitenTable::Yearly ? 1 : 0)));
    settings.COLDATA("F_MONTH", vb::Variant(0.0));
    settings.COLDATA("F_HENDO_RITU", vb::Variant(table.average));
    // Stored from the shown text, so the saved rate has the digits the user saw.
    settings.COLDATA("F_JITEN_RITU", vb::Variant(CnvNumVal(vb::Variant(table.rituText))));

    std::vector<ClsTJiten> lines;
    // Trailing empty periods are dropped, while empty ones in between are written to keep the
    // order of the lines.
    const int last = table.lastDataPeriod();
    for (int k = 1; k <= last; ++k) {
        const JitenTable::Period& p = table.periods[static_cast<std::size_t>(k - 1)];
        ClsTJiten line;
        line.Clear();
        line.COLDATA("F_DATE_START", vb::Variant(p.start));
        line.COLDATA("F_DATE_END", vb::Variant(p.end));
        line.COLDATA("F_MONTH", vb::Variant(p.months));
        line.COLDATA("F_HENDO_RITU", vb::Variant(p.hendo));
        line.COLDATA("F_JITEN_RITU", vb::Variant(p.ritu));
        lines.push_back(std::move(line));
    }
    ClsTJiten::SaveTable(db, link, bukken, std::move(settings), std::move(lines));
}

QString JitenResultText(const JitenTable& table)
{
    return (table.basis == JitenTable::Monthly ? QStringLiteral("0,") : QStringLiteral("1,")) +
           vb::CStr(table.average) + QLatin1Char(',') + table.rituText;
}
