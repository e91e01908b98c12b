/*
 * Loads and stores the option settings kept as rows for a node of a report's tree. ReadOptionList
 * climbs from a node towards the root until it finds rows that are adopted, and leaves the
 * defaults when none are; ReadNodeOptionRows takes one node's rows as they are. Both read the rows
 * once into plain values, which the adoption test and the copying then share. The price rounding
 * comes from the report's heading instead, through ReadKakakuRound, and WriteOptionList does not
 * store it.
 */
#include "document/OptionRows.h"

#include "common/Rounding.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/TreeQueries.h"
#include "document/clsOption.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTOption.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace {

// One database row with its fields already converted to the integer widths that clsOption's
// setters are given.
struct OptionRowValues {
    std::int32_t row = 0;
    std::int32_t saiyo = 0;
    std::int16_t ketaKbn = 0;
    std::int32_t keta = 0;
    std::int32_t round = 0;
    std::int16_t waseki = 0;
    std::int32_t settei = 0;
    std::int32_t settei2 = 0;
};

// The node's rows in F_ROW order, read once.
std::vector<OptionRowValues> readOptionRows(dao::Database& db, std::int32_t report, std::int32_t node)
{
    dao::Recordset rs = TableRecord::OpenLines(db, ClsTOption::tableDef(), TableRecord::ownerKey(report, node),
                                               {QString::fromLatin1(ClsTOption::name("F_ROW"))});
    // Column positions are looked up once before the loop, so each row is read by index and not by
    // name.
    auto at = [&rs](const char* column) { return rs.fieldIndex(QString::fromLatin1(column)); };
    const int row = at(ClsTOption::name("F_ROW")), saiyo = at(ClsTOption::name("F_SAIYO_CHK")),
              ketaKbn = at(ClsTOption::name("F_KETA_KBN")), keta = at(ClsTOption::name("F_KETA")),
              round = at(ClsTOption::name("F_ROUND")), waseki = at(ClsTOption::name("F_WASEKI")),
              settei = at(ClsTOption::name("F_SETTEI1")), settei2 = at(ClsTOption::name("F_SETTEI2"));
    std::vector<OptionRowValues> rows;
    for (; !rs.eof(); rs.moveNext()) {
        OptionRowValues r;
        r.row = CnvLngVal(rs.value(row));
        r.saiyo = CnvLngVal(rs.value(saiyo));
        r.ketaKbn = vb::CInt(CnvNumVal(rs.value(ketaKbn)));
        r.keta = CnvLngVal(rs.value(keta));
        r.round = CnvLngVal(rs.value(round));
        r.waseki = vb::CInt(CnvNumVal(rs.value(waseki)));
        r.settei = CnvLngVal(rs.value(settei));
        r.settei2 = CnvLngVal(rs.value(settei2));
        rows.push_back(r);
    }
    return rows;
}

void copyOptionRows(clsOption& option, const std::vector<OptionRowValues>& rows)
{
    for (const OptionRowValues& r : rows) {
        // A row number outside 1 to kItemCount has no item to go to and is passed over. Items
        // without a row keep what the option held before.
        if (r.row < 1 || r.row > clsOption::kItemCount)
            continue;
        option.Settei(r.row, r.settei);
        option.KetaKbn(r.row, r.ketaKbn);
        option.Keta(r.row, r.keta);
        option.Round(r.row, 0.0, r.round);
        option.Waseki(r.row, r.waseki);
        option.Settei2(r.row, r.settei2);
    }
}

// Adoption is read from item 1; rows below it are stray and say nothing.
bool optionRowsAdopted(const std::vector<OptionRowValues>& rows)
{
    // Rows without an item 1 count as adopted, and so does an empty list, which is why callers
    // test for empty rows themselves.
    return std::none_of(rows.begin(), rows.end(), [](const OptionRowValues& r) { return r.row == 1 && r.saiyo == 0; });
}

}  // namespace

void ReadOptionList(clsOption& option, dao::Database& db, std::int32_t report, std::int32_t node)
{
    // Node 0 stands for no particular node and starts at the group node found for 0.
    std::int32_t current = node == 0 ? GetGroupNo(db, report, 0) : node;
    // A damaged tree whose parents run in a circle ends where it repeats, as
    // the root ends the walk.
    QSet<std::int32_t> visited;
    for (;;) {
        // Reset on each step, so items missing from the adopted rows have their defaults, and a
        // walk that ends without adopted rows leaves defaults throughout.
        option.SetDefault();
        visited.insert(current);
        const std::vector<OptionRowValues> rows = readOptionRows(db, report, current);
        if (!rows.empty() && optionRowsAdopted(rows)) {
            copyOptionRows(option, rows);
            break;
        }
        const std::int32_t parent = GetParentNo(db, report, current);
        // A parent of 0 leads to the group node found for 0. With node 12 under 5 and 5 under 0,
        // the walk reads 12, 5 and that node; if its parent is 0 too, the next node is already
        // visited and the loop ends.
        const std::int32_t next = parent == 0 ? GetGroupNo(db, report, 0) : parent;
        if (parent == current || visited.contains(next))
            break;
        current = next;
    }
    // Runs however the walk ended, and after the last SetDefault, so the reset cannot undo the
    // heading's values.
    ReadKakakuRound(option, db, report);
}

bool ReadNodeOptionRows(clsOption& option, dao::Database& db, std::int32_t report, std::int32_t node,
                        bool& adopted)
{
    const std::vector<OptionRowValues> rows = readOptionRows(db, report, node);
    // No rows leaves both the option and the adopted flag as the caller set them.
    if (rows.empty())
        return false;
    // Without an item 1 row the flag keeps the caller's value. The rows are copied even when not
    // adopted, with no defaults set first and no climb to the parent.
    const auto itemOne = std::find_if(rows.begin(), rows.end(), [](const OptionRowValues& r) { return r.row == 1; });
    if (itemOne != rows.end())
        adopted = itemOne->saiyo != 0;
    copyOptionRows(option, rows);
    return true;
}

std::int32_t GetEffectiveOptionNode(dao::Database& db, std::int32_t report, std::int32_t node)
{
    if (node == 0)
        return GetGroupNo(db, report, 0);
    const std::vector<OptionRowValues> rows = readOptionRows(db, report, node);
    // Falls back to the node's group node in one step, without testing whether that node's own
    // rows are adopted; ReadOptionList tests each node on its way up.
    if (rows.empty() || !optionRowsAdopted(rows))
        return GetGroupNo(db, report, node);
    return node;
}

void ReadKakakuRound(clsOption& option, dao::Database& db, std::int32_t report)
{
    ClsTHyodai heading;
    ReadHyodai(db, report, heading);
    option.KakakuRound(vb::CInt(CnvNumVal(heading.COLDATA(ClsTHyodai::col("F_ROUND_CHK")))));
    option.KakakuRoundType(vb::CInt(CnvNumVal(heading.COLDATA(ClsTHyodai::col("F_ROUND_KBN")))));
    static constexpr int bands[clsOption::kBandCount] = {
        ClsTHyodai::col("F_ROUND1"), ClsTHyodai::col("F_ROUND2"), ClsTHyodai::col("F_ROUND3"),
        ClsTHyodai::col("F_ROUND4"), ClsTHyodai::col("F_ROUND5"), ClsTHyodai::col("F_ROUND6"),
        ClsTHyodai::col("F_ROUND7"),
    };
    // Bands count from 1 and the array from 0: band 1 takes F_ROUND1, the last band F_ROUND7.
    for (int band = 1; band <= clsOption::kBandCount; ++band)
        option.MarumeKeta(band, vb::CInt(CnvNumVal(heading.COLDATA(bands[band - 1]))));
}

void WriteOptionList(const clsOption& option, dao::Database& db, std::int32_t report, std::int32_t node,
                     bool adopted)
{
    // Sized in full before the loop because rows keeps pointers into it; growing it later would
    // leave them dangling.
    std::vector<ClsTOption> lines(static_cast<std::size_t>(option.ArrayCount()));
    std::vector<const TableRecord*> rows;
    for (int no = 1; no <= option.ArrayCount(); ++no) {
        ClsTOption& line = lines[static_cast<std::size_t>(no - 1)];
        line.Clear();
        // The flag goes into each row, although reading judges adoption by item 1 alone.
        line.COLDATA(ClsTOption::col("F_SAIYO_CHK"), vb::Variant(static_cast<std::int16_t>(adopted ? 1 : 0)));
        line.COLDATA(ClsTOption::col("F_ROW"), vb::Variant(std::int32_t{no}));
        line.COLDATA(ClsTOption::col("F_NAIYO"), vb::Variant(option.Naiyo(no)));
        line.COLDATA(ClsTOption::col("F_KETA_KBN"), vb::Variant(option.KetaKbn(no)));
        line.COLDATA(ClsTOption::col("F_KETA"), vb::Variant(option.Keta(no)));
        line.COLDATA(ClsTOption::col("F_ROUND"), vb::Variant(vb::CInt(option.RoundMethod(no))));
        line.COLDATA(ClsTOption::col("F_WASEKI"), vb::Variant(option.Waseki(no)));
        line.COLDATA(ClsTOption::col("F_SETTEI1"), vb::Variant(option.Settei(no)));
        line.COLDATA(ClsTOption::col("F_SETTEI2"), vb::Variant(option.Settei2(no)));
        rows.push_back(&line);
    }
    // The pointers in rows refer to lines, which must live until this call returns.
    TableRecord::ReplaceLines(db, ClsTOption::tableDef(), TableRecord::ownerKey(report, node), rows);
}
