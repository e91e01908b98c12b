/*
 * Names the T_GROUP columns behind the lease form and derives a Western date text for each era
 * date. The table in Dates() drives the rest: Columns() adds its five names per date to the plain
 * lease columns, and SetWesternDates() walks it to fill the derived column from the other four.
 */
#include "screens/general/frmH15Model.h"

#include "document/WarekiDates.h"
#include "platform/dao/Database.h"
#include "records/ClsTGroup.h"

#include <cmath>

namespace frmH15Model {

namespace {

QString col(const char* name) { return QString::fromLatin1(name); }

// An era part as the whole number typed; anything else counts as 0.
std::int32_t part(const ScreenRow& row, const char* column)
{
    const double v = row.Number(col(column));
    // nearbyint() rounds halves to the even neighbour in the default mode, so 2.5 gives 2 and 3.5
    // gives 4.
    return std::isfinite(v) ? std::int32_t(std::nearbyint(v)) : 0;
}

}  // namespace

const std::vector<DateColumns>& Dates()
{
    // The form picks dates by position, 0 to 10, so a new date belongs at the end. The vector is
    // static, so callers may keep the reference.
    static const std::vector<DateColumns> dates = {
        {"F_KEIYAKU_NENGO1", "F_KEIYAKU_NEN1", "F_KEIYAKU_TUKI1", "F_KEIYAKU_HI1", "F_KEIYAKU_YYYYMMDD1"},
        {"F_KEIYAKU_NENGO2", "F_KEIYAKU_NEN2", "F_KEIYAKU_TUKI2", "F_KEIYAKU_HI2", "F_KEIYAKU_YYYYMMDD2"},
        {"F_TIN1_NENGO1", "F_TIN1_NEN1", "F_TIN1_TUKI1", "F_TIN1_HI1", "F_TIN1_YYYYMMDD1"},
        {"F_TIN1_NENGO2", "F_TIN1_NEN2", "F_TIN1_TUKI2", "F_TIN1_HI2", "F_TIN1_YYYYMMDD2"},
        {"F_TIN2_NENGO1", "F_TIN2_NEN1", "F_TIN2_TUKI1", "F_TIN2_HI1", "F_TIN2_YYYYMMDD1"},
        {"F_TIN2_NENGO2", "F_TIN2_NEN2", "F_TIN2_TUKI2", "F_TIN2_HI2", "F_TIN2_YYYYMMDD2"},
        {"F_TIN3_NENGO1", "F_TIN3_NEN1", "F_TIN3_TUKI1", "F_TIN3_HI1", "F_TIN3_YYYYMMDD1"},
        {"F_TIN3_NENGO2", "F_TIN3_NEN2", "F_TIN3_TUKI2", "F_TIN3_HI2", "F_TIN3_YYYYMMDD2"},
        {"F_KEIYAKU_NENGO3", "F_KEIYAKU_NEN3", "F_KEIYAKU_TUKI3", "F_KEIYAKU_HI3", "F_KEIYAKU_YYYYMMDD3"},
        {"F_SENYU_NENGO", "F_SENYU_NEN", "F_SENYU_TUKI", "F_SENYU_HI", "F_SENYU_YYYYMMDD"},
        {"F_TEITO_NENGO", "F_TEITO_NEN", "F_TEITO_TUKI", "F_TEITO_HI", "F_TEITO_YYYYMMDD"},
    };
    return dates;
}

QStringList Columns()
{
    static constexpr auto kLease = ClsTGroup::names(
        "F_SHOZAI", "F_CHINTAI_NIN", "F_CHINSHAKU_NIN", "F_KANKEI", "F_KEIYAKU_MOKU", "F_KEIYAKU_MEN",
        "F_KEIYAKU_NENSU", "F_KEIYAKU_NAIYO", "F_TIN1_KIN_TXT", "F_TIN1_KIN", "F_TIN2_KIN_TXT", "F_TIN2_KIN",
        "F_TIN3_KIN_TXT", "F_TIN3_KIN", "F_KENRI_KIN", "F_SIKI_KIN", "F_HOSHO_KIN", "F_TAINO", "F_TOKUYAKU",
        "F_GENIN", "F_KEUYAKU_UMU", "F_TODOKE", "F_TOKI_UMU");
    QStringList out;
    for (const char* n : kLease.names)
        out << col(n);
    // Five names for each of eleven dates after the 23 above give 78 columns.
    for (const DateColumns& d : Dates())
        out << col(d.era) << col(d.year) << col(d.month) << col(d.day) << col(d.western);
    return out;
}

ScreenRow NewRow()
{
    return ScreenRow([] { return std::make_unique<ClsTGroup>(); }, Columns());
}

void SetWesternDates(ScreenRow& row, dao::Database* master)
{
    for (const DateColumns& d : Dates()) {
        QString western;
        if (master && master->isOpen())
            western = WarekiToDate(*master, row.Text(col(d.era)), part(row, d.year), part(row, d.month),
                                   part(row, d.day));
        // Written even when empty, so clearing an era date, or saving without the master database,
        // leaves no older Western date behind.
        row.SetText(col(d.western), western);
    }
}

}  // namespace frmH15Model
