/*
 * Counts items below a parent by walking an in-memory copy of one report's tree. The first count()
 * loads the tree into children_, and later calls reuse it, so tree rows changed in between are not
 * seen. countUnder() then recurses from the given parent.
 */
#include "document/MokurokuCounter.h"

#include "common/ErrorBoxes.h"
#include "common/Rounding.h"
#include "document/RecordSql.h"
#include "document/TreeQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbError.h"
#include "records/ClsTTree.h"

MokurokuCounter::MokurokuCounter(dao::Database& db, std::int32_t report) : db_(db), report_(report)
{
}

std::int32_t MokurokuCounter::count(std::int32_t parent, std::int32_t catalogueFlag)
{
    std::int32_t found = 0;
    try {
        if (!read_) {
            static constexpr RecordSql<ClsTTree> kTree(
                "SELECT F_CODE, F_BUKKEN_TYPE, F_PARENT_NO FROM T_TREE WHERE F_LINK_CODE = ? ORDER BY F_ROW");
            dao::Recordset rs = db_.openSnapshot(kTree, {vb::Variant(report_)});
            for (; !rs.eof(); rs.moveNext())
                children_[CnvLngVal(rs.value(2))].emplace_back(CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)));
            read_ = true;
        }
        found = countUnder(parent, catalogueFlag);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    return found;
}

std::int32_t MokurokuCounter::countUnder(std::int32_t parent, std::int32_t catalogueFlag)
{
    const auto it = children_.find(parent);
    if (it == children_.end())
        return 0;
    std::int32_t n = 0;
    // A kind 14 node adds at most one and is not descended into. Other nodes add nothing
    // themselves; their children count only if MokurokuEntered accepts the kind.
    for (const auto& [code, kind] : it->second) {
        if (kind == 14)
            n += MokurokuItemCounts(db_, report_, code, catalogueFlag) ? 1 : 0;
        else if (MokurokuEntered(kind, true))
            n += countUnder(code, catalogueFlag);
    }
    return n;
}
