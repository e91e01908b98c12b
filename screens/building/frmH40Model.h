#pragma once

#include "document/clsOption.h"
#include "screens/building/core/BuildingEngine.h"
#include "screens/building/core/SikitiRows.h"
#include "screens/building/core/TateRecord.h"

#include <QString>
#include <array>
#include <cstdint>
#include <map>

namespace dao {
class Database;
}

// What the building screen shows and stores, without widgets: the T_TATE
// fields (texts, checks, the method and the engine's number fields), the
// construction rows in the engine, the annexes, the site-use-right rows with
// their agreement label and the price date. Recomputation follows the
// engine; every page recomputation also checks the site-use-right prices.
class frmH40Model {
public:
    // ImText1 and ImNumber1 indices with their T_TATE columns.
    static const std::map<int, const char*>& TextColumns();
    static const std::map<int, const char*>& NumberColumns();

    frmH40Model();

    clsOption option;
    BuildingEngine engine;
    SikitiRows sikiti;
    std::map<int, QString> text;     // ImText1 by index
    std::array<int, 3> check{};      // Check1(0..2)
    HyokaDate date;
    QString sikitiLabel;             // "" when every land agrees
    BuildingEngine::Layout layout;

    std::int32_t report() const { return report_; }
    std::int32_t node() const { return node_; }

    // Everything of the node in the order of the screen's load, then every
    // filled construction row and the page. `mst` gives the era dates and the
    // combo lists. Database failures reach the caller; what was read stays.
    void Load(dao::Database& db, dao::Database* mst, std::int32_t report, std::int32_t node);
    // T_TATE, T_SIKITI and T_KENTIKU; failures raise (the caller holds the
    // transaction).
    void Save(dao::Database& db);

    // The page (CalcTateKakaku) with the site-use-right prices and the check.
    void CalcTateKakaku();
    // A construction cell changed by the user; the layout follows.
    void KentikuCellChanged(int column, int row);
    // A site-use-right cell changed: the row, then the page.
    void CalcSikitiRow(int row);
    // A floor area changed: 現況延床面積 from the current area, else the
    // registered one, when not 0; then the page.
    void CopyYukaMen();

    // The texts: the construction date (after the caller saved), the current
    // floor area text, the present-value sentence. Each replaces its field
    // only with a non-empty result (true).
    bool MakeKentikuBun(dao::Database& db);
    bool MakeYukaMenBun(dao::Database& db);
    bool MakeGenkaBun();
    // Whether the option set composes texts in the recalculation, and whether
    // the present-value sentence belongs to the adopted method.
    bool AutoBun() const;
    bool GenkaBunApplies() const;

private:
    void check_();
    dao::Database* db_ = nullptr;
    dao::Database* mst_ = nullptr;
    SikitiCheck checker_;
    std::int32_t report_ = 0;
    std::int32_t node_ = 0;
};
