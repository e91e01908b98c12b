#pragma once

#include "common/Rounding.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbRuntime.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// A node's rent roll as the breakdown screens hold it, without widgets: the
// grid's cells by column (0 unused, numbers as their plain text, "" empty),
// and beside each row the stored row it came from, so the columns without a
// cell are written back as they were read.
struct RentRollRows {
    std::vector<QStringList> rows;                   // unit rows
    std::vector<std::vector<vb::Variant>> records;   // by unit row; empty for a new row
    QStringList totals;                              // "計"
    std::vector<vb::Variant> totalsRecord;
};

// A grid column and the record column it is stored in.
struct RentRollBinding {
    int gridCol;
    const char* column;
    bool number;
};

// A stored number as a cell shows it: 0 leaves the cell empty, which reads the same.
inline QString RentRollNumberText(double v)
{
    return v == 0 ? QString() : vb::CStr(v);
}

// The node's rows by F_ROW: F_ROW 0 is "計", 1 and on the unit rows, a gap an
// empty row; at least one unit row. `empty` is a cleared unit row. A failing
// read raises.
template <class Rec, class Bindings>
RentRollRows LoadRentRollRows(dao::Database& db, std::int32_t report, std::int32_t node, const Bindings& bindings,
                              const QStringList& empty)
{
    RentRollRows out;
    out.totals = empty;
    for (QString& c : out.totals)
        c.clear();
    dao::Recordset rs = Rec::SelectLines(db, report, node);
    for (; !rs.eof(); rs.moveNext()) {
        Rec rec;
        rec.RsToObj(rs);
        QStringList cells = out.totals;
        for (const RentRollBinding& b : bindings)
            cells[b.gridCol] = b.number ? RentRollNumberText(CnvNumVal(rec.COLDATA(b.column)))
                                        : CnvStrVal(rec.COLDATA(b.column));
        std::vector<vb::Variant> record;
        for (int i = 1; i <= rec.ItemCount(); ++i)
            record.push_back(rec.COLDATA(i));
        const std::int32_t row = CnvLngVal(rec.COLDATA("F_ROW"));
        if (row == 0) {
            out.totals = cells;
            out.totalsRecord = record;
            continue;
        }
        if (row < 0)
            continue;
        while (static_cast<std::int32_t>(out.rows.size()) < row) {
            out.rows.push_back(empty);
            out.records.emplace_back();
        }
        out.rows[std::size_t(row - 1)] = cells;
        out.records[std::size_t(row - 1)] = record;
    }
    if (out.rows.empty()) {
        out.rows.push_back(empty);
        out.records.emplace_back();
    }
    return out;
}

// Replaces the node's rows by the unit rows (F_ROW 1, 2, ...) and "計" (F_ROW
// 0) in one transaction: each row is its carried record with the cells over
// it (an empty number cell stored as 0). On failure the old rows stay and the
// error reaches the caller.
template <class Rec, class Bindings>
void SaveRentRollRows(dao::Database& db, std::int32_t report, std::int32_t node, const Bindings& bindings,
                      const RentRollRows& roll)
{
    auto record = [&](const QStringList& cells, const std::vector<vb::Variant>& carried) {
        Rec rec;
        rec.Clear();
        if (int(carried.size()) == rec.ItemCount())
            for (int i = 1; i <= rec.ItemCount(); ++i)
                rec.COLDATA(i, carried[std::size_t(i - 1)]);
        for (const RentRollBinding& b : bindings) {
            const QString text = b.gridCol < cells.size() ? cells[b.gridCol] : QString();
            if (b.number)
                rec.COLDATA(b.column, vb::Variant(CnvNumVal(vb::Variant(text))));
            else
                rec.COLDATA(b.column, vb::Variant(text));
        }
        return rec;
    };
    static const std::vector<vb::Variant> kNone;
    std::vector<Rec> rows;
    for (std::size_t i = 0; i < roll.rows.size(); ++i)
        rows.push_back(record(roll.rows[i], i < roll.records.size() ? roll.records[i] : kNone));
    Rec::SaveRentRoll(db, report, node, std::move(rows), record(roll.totals, roll.totalsRecord));
}
