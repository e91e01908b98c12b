#pragma once

#include "document/clsOption.h"
#include "screens/building/HijunState.h"

#include <QString>
#include <cstdint>

namespace dao {
class Database;
}

// The comparison-price screen's records without widgets: the node's T_HIJUN
// row, its T_JIREI cases, the price date, and the price pushed into the
// condominium units of the group. Failures of the databases raise.
class frmH90Model {
public:
    // Reads the option set, clears the fields and reads the price date, the
    // result row and the cases, then computes each row as loading does.
    // `mst` gives the era table (none: no dates).
    void Load(dao::Database& db, dao::Database* mst, std::int32_t report, std::int32_t node);
    // SaveHijunRec, SaveJireiRows and UpdateManHijun; the caller holds the
    // transaction.
    void Save(dao::Database& db);

    // Number formats and limits of columns 18 to 20 from their option items.
    struct ColumnFormat {
        QString format;
        int decimals = 0;
        double min = 0, max = 0;
    };
    ColumnFormat SetHijunFieldFormats(int col) const;
    // Every field cleared, one row with the defaults, "1-基準".
    void ClearHijunFields();

    // The rows to store: grid rows 1 to the last with data.
    int SaveRowCount() const { return state.lastDataRow(); }

    HijunState state;
    clsOption option;
    std::int32_t report = 0;
    std::int32_t node = 0;
};

// The comparison node that speaks for the group: its first evaluated
// comparison node in tree order, else its first comparison node; 0 for none.
std::int32_t HijunSourceNode(dao::Database& db, std::int32_t report, std::int32_t group);
// The group's comparison price per ㎡ of the standard (or base) floor: the
// source node's F_HYOJUN_HIJUN, 0 when it has none.
double GroupHijunKakaku(dao::Database& db, std::int32_t report, std::int32_t group);
// Writes the price into every condominium unit of the node's group, when the
// node is the group's source node (true); another node writes nothing.
bool UpdateManHijun(dao::Database& db, std::int32_t report, std::int32_t node, double price);
