#pragma once

#include "document/clsOption.h"
#include "screens/building/core/BuildingEngine.h"
#include "screens/building/core/TateRecord.h"
#include "screens/general/ScreenRow.h"

#include <QString>
#include <cstdint>
#include <map>

namespace dao {
class Database;
}

// What the whole-building overview of a condominium group shows and stores,
// without widgets: the building columns of the group's T_GROUP row, the
// whole building's construction rows (kept under the group node) with their
// two totals, and the price date the rows age to. The units of the group read
// the totals and 残価率 back.
class frmH201Model {
public:
    // ImText1 indices with their T_GROUP columns; the location columns are
    // shown on the page that stays hidden and never written.
    static const std::map<int, const char*>& TextColumns();
    static const std::map<int, const char*>& LocationColumns();
    // ImNumber1 indices of the stored numbers: 総戸数 is no engine field, the
    // others are (残価率 20, 経年減価計 19, 定率現価計 24).
    static constexpr int kKosu = 1;
    static const std::map<int, const char*>& EngineColumns();

    frmH201Model();

    clsOption option;
    BuildingEngine engine;
    std::map<int, QString> text;  // ImText1 by index
    double kosu = 0;
    HyokaDate date;
    BuildingEngine::Layout layout;

    std::int32_t report() const { return report_; }
    std::int32_t group() const { return group_; }

    // The group's row, the price date and the rows, then every filled row
    // recomputed (an empty grid keeps the stored totals). `mst` gives the era
    // dates and the combo lists. Failures reach the caller; what was read stays.
    void Load(dao::Database& db, dao::Database* mst, std::int32_t report, std::int32_t group);
    // The row's fifteen columns (a missing row is added) and the rows; failures
    // raise, the caller holds the transaction.
    void Save(dao::Database& db);

    // A construction cell changed by the user: the row, the totals, the layout.
    void KentikuCellChanged(int column, int row);
    // 残価率 changed: every filled row.
    void ZankaRituChanged();
    // 行挿入 (false when nothing was inserted) and 行削除 (the totals follow).
    bool InsertRow(int activeRow);
    void DeleteRow(int activeRow);

    // The construction-date text of the group's rows as stored (the caller
    // saves first); replaces 文章 only with a non-empty text (true).
    bool MakeKentikuBun(dao::Database& db);
    // Whether the option set composes texts in the recalculation.
    bool AutoBun() const;

private:
    ScreenRow row_;
    std::int32_t report_ = 0;
    std::int32_t group_ = 0;
};
