#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace dao {
class Database;
}

// The time-point correction table ("時点修正率計算表") without its window: the
// periods between a transaction date and a price date, each with its months,
// typed change rate and period rate, chained into one time-point rate. The
// window shows one period per grid column; this is what it shows.
struct JitenTable {
    enum Interval { Year = 0, HalfYear = 1, Quarter = 2 };
    enum Basis { None = -1, Monthly = 0, Yearly = 1 };

    struct Period {
        QString start;     // "YYYY/MM/DD", inclusive
        QString end;       // "YYYY/MM/DD", exclusive
        double months = 0;
        double hendo = 0;  // change rate in percent, typed
        double ritu = 0;   // the period's rate in percent
        QString rituText;  // the period's rate as shown; "" until computed
        bool isEmpty() const;
    };

    int interval = Year;
    // With no basis selected the rates count as annual, yet the answer and the
    // stored settings name the monthly basis only when it is selected.
    int basis = Monthly;
    int keta = 0;                // code of the decimal-digit list (0, 1, 2)
    int round = 0;               // code of the rounding list (HasuShori method)
    std::int16_t monthMode = 0;  // RoundDateToMonth mode of the two dates
    double average = 0;          // 変動率平均
    double ritu = 100;           // 時点修正率
    QString rituText;            // 時点修正率 as shown
    // One entry per grid column; the grid always has at least one.
    std::vector<Period> periods{Period{}};

    // The number of the last period that holds anything (0 when none).
    int lastDataPeriod() const;
};

// Cuts the time between the two dates into periods of the table's interval,
// both dates first moved to a month start. The first period keeps its typed
// rate; later ones start empty. Nothing changes, and false comes back, when
// either date is empty or no date. Rates are not recomputed.
bool MakeJitenKikan(JitenTable& table, const QString& toriJiten, const QString& kakakuJiten);

// The period rates, their average and the chained time-point rate.
void CalcJitenHyoRitu(JitenTable& table);

// The property's stored table: interval, basis and average from the settings
// row (none stored: one year, monthly, 0), the periods built from the dates,
// the stored months and rates of every period whose start and end are
// unchanged, then recomputed. A code of 0 does nothing and gives false.
// Database errors raise vb::VbError.
bool LoadJitenRows(dao::Database& db, std::int32_t link, std::int32_t bukken, JitenTable& table,
                   const QString& toriJiten, const QString& kakakuJiten);

// Replaces the property's stored table in one transaction: on failure the old
// rows stay and vb::VbError reaches the caller. A code of 0 does nothing.
void SaveJitenRows(dao::Database& db, std::int32_t link, std::int32_t bukken, const JitenTable& table);

// The answer of OK: basis ("0" monthly, "1" otherwise), average and the shown
// time-point rate, joined by ",".
QString JitenResultText(const JitenTable& table);
