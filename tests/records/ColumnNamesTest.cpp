// Column names looked up while compiling: the numbers and names the column
// tables give, and their agreement with the lookup by name at run time (which
// data-driven code still uses). A name a table lacks does not build at all.
#include "db/ClsTMst.h"
#include "db/ClsTProp.h"
#include "records/ClsTKani.h"
#include "records/ClsTKobetu.h"
#include "records/ClsTShoyusha.h"
#include "records/ClsTToti.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

static_assert(ClsTToti::col("F_CODE") == 1);
static_assert(ClsTToti::col("F_LINK_CODE") == 2);
static_assert(ClsTToti::col("F_HAIGU_RITU") == 67);  // the last column
static_assert(ClsTShoyusha::col("F_KBN") == 5);
static_assert(ClsTKobetu::col("F_ROW") != ClsTShoyusha::col("F_ROW"));  // each record counts its own
static_assert(ClsTProp::col("F_KEY") == 2);
static_assert(ClsTMst::col("F_COL10") == 13);
static_assert(std::string_view(ClsTKani::name("F_TOSHIGASU")) == "F_TOSHIGASU");
static_assert(ClsTKani::names("F_SUIDO", "F_GESUI").names.size() == 2);

TEST(ColumnNames, CompiledLookupAgreesWithTheLookupByName)
{
    struct Case {
        const TableRecord& record;
        const char* column;
        int compiled;
    };
    const ClsTToti toti;
    const ClsTKani kani;
    const ClsTKobetu kobetu;
    const ClsTMst mst;
    const Case cases[] = {
        {toti, "F_HAIGU_RITU", ClsTToti::col("F_HAIGU_RITU")},
        {toti, "F_BUKKEN_CODE", ClsTToti::col("F_BUKKEN_CODE")},
        {kani, "F_TOSHIGASU", ClsTKani::col("F_TOSHIGASU")},
        {kobetu, "F_KAKUSA_KBN", ClsTKobetu::col("F_KAKUSA_KBN")},
        {mst, "F_COL1", ClsTMst::col("F_COL1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(c.record.ColIndex(QString::fromUtf8(c.column)), c.compiled);
        EXPECT_EQ(c.record.ColName(c.compiled), QString::fromUtf8(c.column));
    }
}

}  // namespace
