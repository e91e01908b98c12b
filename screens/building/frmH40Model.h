#pragma once

#include "screens/building/SikitiScreenModel.h"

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
class frmH40Model : public SikitiScreenModel {
public:
    // ImText1 and ImNumber1 indices with their T_TATE columns.
    static const Columns& TextColumns();
    static const Columns& NumberColumns();

    frmH40Model();

    // Everything of the node in the order of the screen's load, then every
    // filled construction row and the page. `mst` gives the era dates and the
    // combo lists. Database failures reach the caller; what was read stays.
    void Load(dao::Database& db, dao::Database* mst, std::int32_t report, std::int32_t node) override;
    // T_TATE, T_SIKITI and T_KENTIKU; failures raise (the caller holds the
    // transaction).
    void Save(dao::Database& db) override;

    // A floor area changed: 現況延床面積 from the current area, else the
    // registered one, when not 0; then the page.
    void CopyYukaMen();

protected:
    const Columns& textColumns() const override { return TextColumns(); }
    const Columns& numberColumns() const override { return NumberColumns(); }
};
