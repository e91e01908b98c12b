/*
 * Defines the T_HYODAI table and gives a new or cleared record the print settings of a fresh
 * report.
 */
#include "records/ClsTHyodai.h"

namespace {

const schema::TableDef kHyodaiTable = schema::makeTable("T_HYODAI", ClsTHyodai::kColumns, {
    {schema::kLinkIndex, ClsTHyodai::names("F_LINK_CODE", "F_BUKKEN_CODE")},
});

}  // namespace

ClsTHyodai::ClsTHyodai() : TableRecordOf(kHyodaiTable, GetKind::Converting)
{
    Clear();
}

void ClsTHyodai::Clear()
{
    // Must run first, since it resets the columns; the values below replace what it leaves in
    // these six.
    TableRecord::Clear();
    COLDATA(col("F_TANTO_FONT_NAME"), QStringLiteral("ＭＳ 明朝"));
    COLDATA(col("F_TANTO_FONT_SIZE"), std::int16_t{16});
    COLDATA(col("F_TANTO_FONT_BOLD"), std::int16_t{0});
    COLDATA(col("F_KISO_BKN_TITLE"), std::int16_t{1});
    COLDATA(col("F_HOSEI_BUN_FONT_SIZE"), std::int16_t{0});
    COLDATA(col("F_TOTEN_CHK"), std::int16_t{1});
}

const schema::TableDef& ClsTHyodai::tableDef()
{
    return kHyodaiTable;
}
