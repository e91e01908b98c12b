#pragma once

#include <QHash>
#include <QString>
#include <cstdint>

namespace dao {
class Database;
}

// What an imported land-price record asks of the master database (the era
// table, the city master and two code tables), each value asked once per
// run: a file of thousands of records names few cities, codes and dates.
class KoukiLookups {
public:
    explicit KoukiLookups(dao::Database& master) : master_(master) {}

    struct Wareki {
        QString era;
        std::int32_t year = 0;
        std::int32_t month = 0;
        std::int32_t day = 0;
    };
    // A zero-padded "yyyy/mm/dd" as era name, era year, month and day.
    const Wareki& DateToWareki(const QString& date);
    // The city's print text (F_COL3 of T_SHIKU); "" when the master has none.
    QString CityText(std::int32_t prefecture, std::int32_t city);
    // F_COL2 of the first row whose F_COL4 is the code, without outer blanks
    // (blanks alone give ""); the code itself when there is no row or its
    // F_COL2 is empty; "" for an empty code.
    QString GetKoukiHyojunName(const QString& table, const QString& code);

private:
    dao::Database& master_;
    QHash<QString, Wareki> eras_;
    QHash<QString, QHash<QString, QString>> names_;  // by table, then code
    QHash<qint64, QString> cities_;
};
