/*
 * Answers the importer's questions to the master database from hashes filled as values are first
 * met. Each method looks in its own hash and asks the database only on a miss, so empty answers
 * are kept too and not asked again.
 */
#include "transfer/kouki/KoukiLookups.h"

#include "db/TableRecord.h"
#include "document/MstLookup.h"
#include "document/WarekiDates.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

const KoukiLookups::Wareki& KoukiLookups::DateToWareki(const QString& date)
{
    auto it = eras_.find(date);
    if (it != eras_.end())
        return *it;
    Wareki w;
    ::DateToWareki(master_, date, w.era, w.year, w.month, w.day);
    return *eras_.insert(date, w);
}

QString KoukiLookups::CityText(std::int32_t prefecture, std::int32_t city)
{
    // Both numbers share one key, the prefecture in the upper 32 bits: 13 and 101 give 13 * 2^32 +
    // 101. The unsigned cast keeps a negative city from spreading its sign over the prefecture.
    const qint64 key = (qint64(prefecture) << 32) | quint32(city);
    auto it = cities_.find(key);
    if (it != cities_.end())
        return *it;
    return *cities_.insert(key, GetMstName(master_, QStringLiteral("T_SHIKU"), city, prefecture, QStringLiteral("F_COL3")));
}

QString KoukiLookups::GetKoukiHyojunName(const QString& table, const QString& code)
{
    if (code.isEmpty())
        return {};
    auto names = names_.find(table);
    if (names == names_.end()) {
        // The name becomes part of the SQL text, where no parameter can stand, so it must be
        // plain. A table gets its hash only after passing.
        if (!TableRecord::isPlainName(table))
            vb::raise(vb::ErrInvalidCall);
        names = names_.insert(table, {});
    }
    auto it = names->find(code);
    if (it != names->end())
        return *it;
    dao::Recordset rs = master_.openSnapshot(QStringLiteral("SELECT F_COL2 FROM %1 WHERE F_COL4 = ?").arg(table),
                                             {vb::Variant(code)});
    const QString stored = rs.eof() || rs.value(0).isNull() ? QString() : rs.value(0).toString();
    const QString name = stored.isEmpty() ? code : vb::Trim(stored);
    return *names->insert(code, name);
}
