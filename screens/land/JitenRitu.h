#pragma once

#include <QString>
#include <cstdint>

class clsOption;

// The time-point core every screen with a time-point rate shares (standard
// lot, standard-lot master, condominium comparison): the month count between
// the case date and the price date, both moved to a month start by the month
// mode of "時点修正率", and the rate from the change rate, rounded as that item.
struct JitenRitu {
    bool dated = false;        // both dates given and counted; else months 0
    std::int32_t months = 0;
    QString monthsTag;         // the two month starts joined by "～"
    double rate = 100;         // the rounded time-point rate
    QString formula;           // "100 + (m * r)" or "100 + (m / 12) * r"
    std::int16_t mode = 0;     // the month mode: 2 keeps a typed rate
};

// `caseDate` and `priceDate` are "yyyy/mm/dd" or ""; `rateText` is the change
// rate as the caller's formula shows it. Never fails.
JitenRitu CalcJitenRituCore(const clsOption& option, const QString& caseDate, const QString& priceDate, bool yearly,
                            double rate, const QString& rateText);
