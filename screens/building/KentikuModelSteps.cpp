/*
 * Ties a BuildingEngine to the two databases for the screen models. The master supplies the grid's
 * lists and a conversion callback that the engine keeps, while the report supplies the price date
 * and the construction-date text. A changed cell goes through the engine first, and the caller
 * gets back the layout it has to show.
 */
#include "screens/building/KentikuModelSteps.h"

#include "document/TatemonoTexts.h"
#include "document/WarekiDates.h"
#include "document/clsOption.h"
#include "platform/dao/Database.h"
#include "screens/building/core/KentikuRows.h"

void SetKentikuMasters(BuildingEngine& engine, dao::Database* mst)
{
    if (mst && mst->isOpen())
        SetKentikuCombos(*mst, engine.grid());
    // The callback keeps the raw pointer, so `mst` must stay alive as long as the engine may
    // convert a date.
    engine.warekiToDate = [mst](const QString& era, std::int32_t y, std::int32_t m, std::int32_t d) {
        return mst ? WarekiToDate(*mst, era, y, m, d) : QString();
    };
}

HyokaDate LoadEngineDate(dao::Database& db, std::int32_t report, BuildingEngine& engine)
{
    HyokaDate date = LoadHyokaDate(db, report);
    engine.valuationEra = date.era;
    // Taken in step with the field list below: year into 2, month into 3, day into 17.
    const double parts[] = {date.year, date.month, date.day};
    int k = 0;
    // The price date is the report heading's, entered on the cover screen:
    // shown here, never typed, as nothing here saves it.
    for (int i : {2, 3, 17}) {
        BuildingField& f = engine.fields()[i];
        f.format = QStringLiteral("#0");
        f.minValue = 0;
        f.maxValue = 999;  // as the cover takes them: what it stored always shows
        f.locked = true;
        f.setValue(parts[k++]);
    }
    return date;
}

BuildingEngine::Layout KentikuCellChanged(BuildingEngine& engine, int column, int row)
{
    engine.onKentikuCellChanged(column, row);
    return engine.SetKentikuSpreadLayout();
}

bool MakeKentikuBun(dao::Database& db, std::int32_t report, std::int32_t node, bool machinery,
                    std::map<int, QString>& texts)
{
    // An empty result leaves texts[17] as it was.
    const QString s = MakeKenchikuDateText(db, report, node, machinery);
    if (s.isEmpty())
        return false;
    texts[17] = s;
    return true;
}

bool AutoBun(const clsOption& option)
{
    return option.Settei(QStringLiteral("文章自動作成")) != 0;
}
