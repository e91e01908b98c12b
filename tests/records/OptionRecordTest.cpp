// The option-row record: its column table, index and the zero values of Clear.
#include "records/ClsTOption.h"
#include "records/SchemaRegistry.h"
#include "support/ErrorOf.h"

#include <QStringList>
#include <gtest/gtest.h>

// Pins the option record's schema to a literal copy, so a change to a column's order, type or
// length has to be made in both places. The first test reads the metadata through a record object,
// then asks the registry, which must hand out the very same definition. The second fills two
// columns, clears them and expects zero and empty text back. Each test builds its own record, and
// no database is opened.
TEST(OptionRecord, ColumnsTitlesTypesAndIndex)
{
    const QStringList expected = {
        "F_CODE|連番|Long|0|0",         "F_LINK_CODE|ﾘﾝｸｺｰﾄﾞ|Long|0|0",   "F_BUKKEN_CODE|物件番号|Long|0|0",
        "F_SAIYO_CHK|採用チェック|Integer|0|0", "F_ROW|行番号|Long|0|0",   "F_NAIYO|内容|String|20|100",
        "F_KETA_KBN|桁区分|Integer|0|0", "F_KETA|桁数|Long|0|0",           "F_ROUND|端数処理方法|Integer|0|0",
        "F_WASEKI|和積区分|Integer|0|0", "F_SETTEI1|設定1|Long|0|0",       "F_SETTEI2|設定2|Long|0|0",
    };
    ClsTOption o;
    EXPECT_EQ(o.TableName(), "T_OPTION");
    ASSERT_EQ(o.ItemCount(), expected.size());
    // Columns count from 1 and the list from 0, so column 6, F_NAIYO, is compared with
    // expected[5].
    for (int i = 1; i <= o.ItemCount(); ++i) {
        EXPECT_EQ(QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(o.ColName(i), o.ColTitle(i), o.ColType(i))
                      .arg(o.FieldLength(i))
                      .arg(o.FieldDBLength(i)),
                  expected[i - 1]);
        EXPECT_EQ(o.tableDef().columns[i - 1].defaultKind, schema::DefaultKind::None);
    }
    EXPECT_EQ(o.ColTypeDB(ClsTOption::col("F_NAIYO")), 10);

    QStringList indexes;
    for (const schema::IndexDef& ix : o.tableDef().indexes) {
        QStringList f;
        for (const char* n : ix.fields)
            f << n;
        // "!" marks a primary index, as in "PrimaryKey!:F_CODE".
        indexes << QString::fromUtf8(ix.name) + (ix.primary ? "!" : "") + ":" + f.join(',');
    }
    EXPECT_EQ(indexes, (QStringList{"PrimaryKey!:F_CODE", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_NAIYO"}));
    EXPECT_EQ(schema::findTable(schema::DbKind::Report, "T_OPTION"), &ClsTOption::tableDef());
}

TEST(OptionRecord, ClearGivesZeroAndEmptyWithoutDefaultField)
{
    ClsTOption o;
    o.COLDATA("F_KETA", vb::Variant(std::int32_t{3}));
    o.COLDATA("F_NAIYO", vb::Variant(QStringLiteral("価格")));
    o.Clear();
    EXPECT_EQ(o.COLDATA("F_KETA").toDouble(), 0.0);
    EXPECT_EQ(o.COLDATA("F_NAIYO").toString(), QString());
    EXPECT_FALSE(o.tableDef().hasDefaults);
    EXPECT_EQ(errorOf([&] { o.DefaultValue(1); }), 438);
}
