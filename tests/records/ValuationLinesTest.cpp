// The line tables of the valuation and income records: written whole in one
// transaction, numbered as each table keeps its lines, other owners and kinds
// left alone, old rows kept when a write fails.
#include "common/Rounding.h"
#include "db/TableSchema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/vb/VbError.h"
#include "records/ClsTChintai.h"
#include "records/ClsTChinryo.h"
#include "records/ClsTChinryoNo2.h"
#include "records/ClsTDRate.h"
#include "records/ClsTDRateT.h"
#include "records/ClsTJirei.h"
#include "records/ClsTJiten.h"
#include "records/ClsTKobetu.h"
#include "records/ClsTRate.h"
#include "records/ClsTSonotaKojo.h"
#include "records/SchemaRegistry.h"
#include "records/ValuationTables.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using vb::Variant;

Variant lng(std::int32_t v) { return Variant(v); }

// Each test runs against its own database file with the report tables freshly created, so codes
// start from an empty table and no test depends on another. The tests save records through the
// classes, then read them back either as joined text with rows(), or through RsToObj when the type
// of the value matters.
class ValuationLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = dao::Database::create(dir.file(QStringLiteral("QsHyoka.mdb")));
        // The tables come from the same schema definitions the records use, so a test also fails
        // when a record and its table definition disagree on a field.
        for (const schema::TableDef* def : valuationTableDefs(schema::DbKind::Report))
            db.createTable(schema::toDaoTableDef(*def));
    }

    // "column=value,column=value;..." of the rows of a statement, in its order.
    QString rows(const QString& sql, const QStringList& columns)
    {
        dao::Recordset rs = db.openSnapshot(sql);
        QStringList out;
        // Lines come out in whatever order the statement asks for, so callers that compare several
        // rows need an ORDER BY.
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (const QString& c : columns)
                cells << rs.value(c).toString();
            out << cells.join(QLatin1Char(','));
        }
        return out.join(QLatin1Char(';'));
    }

    int count(const QString& table, const QString& where)
    {
        // COUNT(*) without grouping returns one row even when nothing matches, so the value is
        // read without an eof check.
        dao::Recordset rs =
            db.openSnapshot(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where));
        return rs.value(0).toLong();
    }

    // Members are destroyed in reverse order, so db goes before the directory that holds its file.
    // Keep dir declared first.
    TempDir dir;
    dao::Database db;
};

ClsTJirei jirei(const char* mark, double price)
{
    ClsTJirei j;
    j.COLDATA("F_JIREI_KIGO", Variant(mark));
    j.COLDATA("F_JIREI_KAKAKU", Variant(price));
    return j;
}

TEST_F(ValuationLines, CasesAreNumberedFromOneWithEmptyLinesKept)
{
    // The blank record in the middle must keep its place: it becomes row 2 and C stays row 3
    // instead of moving up.
    ClsTJirei::SaveLines(db, 1, 10, {jirei("A", 500000), ClsTJirei(), jirei("C", 480000)});
    // A second owner in the same table, there to show that the later save for node 10 deletes only
    // its own rows.
    ClsTJirei::SaveLines(db, 1, 11, {jirei("X", 1)});
    dao::Recordset rs = ClsTJirei::SelectLines(db, 1, 10);
    QStringList seen;
    for (; !rs.eof(); rs.moveNext()) {
        // A new record for each row, so a value left over from the row before cannot hide a field
        // that was not loaded.
        ClsTJirei j;
        j.RsToObj(rs);
        seen << QStringLiteral("%1:%2:%3:%4")
                    .arg(j.COLDATA("F_ROW").toDouble())
                    .arg(j.COLDATA("F_JIREI_KIGO").toString())
                    .arg(j.COLDATA("F_JIREI_KAKAKU").toDouble())
                    .arg(j.COLDATA("F_HINTO_RITU").toDouble());
    }
    // The blank line reads as "2::0:100": row 2, empty mark, price 0. F_HINTO_RITU is set nowhere
    // in this test, yet reads 100 on all three lines.
    EXPECT_EQ(seen.join(QLatin1Char(' ')), QStringLiteral("1:A:500000:100 2::0:100 3:C:480000:100"));

    // Saving again with fewer lines leaves nothing of the earlier save behind.
    ClsTJirei::SaveLines(db, 1, 10, {jirei("B", 1)});
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM T_JIREI ORDER BY F_BUKKEN_CODE, F_ROW"),
                   {"F_BUKKEN_CODE", "F_ROW", "F_JIREI_KIGO"}),
              QStringLiteral("10,1,B;11,1,X"));
}

TEST_F(ValuationLines, EveryLineTakesTheNextFreeCodeOfTheTable)
{
    ClsTChintai lease;
    ClsTChintai::SaveLines(db, 1, 10, {lease, lease});
    ClsTChintai::SaveLines(db, 1, 11, {lease, lease, lease});
    // Node 10 held codes 1 and 2 and node 11 holds 3 to 5. The new line gets 6, one above the
    // highest code left, and the gap at 1 and 2 stays open. F_ROW, in contrast, starts from 1 for
    // each owner.
    ClsTChintai::SaveLines(db, 1, 10, {lease});  // codes are never reused downwards
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM T_CHINTAI ORDER BY F_CODE"),
                   {"F_CODE", "F_BUKKEN_CODE", "F_ROW"}),
              QStringLiteral("3,11,1;4,11,2;5,11,3;6,10,1"));
    ClsTChintai back;
    dao::Recordset rs = ClsTChintai::SelectLines(db, 1, 10);
    back.RsToObj(rs);
    EXPECT_EQ(back.COLDATA("F_SENYU_NENGO"), Variant(QString()));  // no era default
    EXPECT_EQ(back.COLDATA("F_SENYU_TUKI"), Variant(0.0));
}

TEST_F(ValuationLines, ListsOfOneKindLeaveTheOtherKindsAlone)
{
    const auto item = [](const char* text, double amount) {
        ClsTSonotaKojo k;
        k.COLDATA("F_DATA", Variant(text));
        k.COLDATA("F_KIN", Variant(amount));
        return k;
    };
    // The argument after the node is the kind, stored in F_KBN. Kinds 0 and 2 surround kind 1, so
    // a delete that ignored the kind would lose one of them.
    ClsTSonotaKojo::SaveLines(db, 1, 10, 0, {item("残置物撤去費", 300000)});
    ClsTSonotaKojo::SaveLines(db, 1, 10, 1, {item("管理費", 12000), item("月数（ヶ月）", 6), item("", 72000)});
    ClsTSonotaKojo::SaveLines(db, 1, 10, 2, {item("修繕積立金", 5000)});
    // Three lines of kind 1 shrink to one; rows 2 and 3 of that kind must disappear while the
    // other two kinds keep theirs.
    ClsTSonotaKojo::SaveLines(db, 1, 10, 1, {item("管理費", 15000)});
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM T_SONOTA_KOJO ORDER BY F_KBN, F_ROW"),
                   {"F_KBN", "F_ROW", "F_DATA", "F_KIN"}),
              QStringLiteral("0,1,残置物撤去費,300000;1,1,管理費,15000;2,1,修繕積立金,5000"));

    const auto rate = [](const char* text, double r) {
        ClsTRate x;
        x.COLDATA("F_DATA", Variant(text));
        x.COLDATA("F_RATE", Variant(r));
        return x;
    };
    ClsTRate::SaveLines(db, 1, 20, 0, {rate("基本利回り", 4.5), ClsTRate(), rate("個別リスク", 0.5)});
    ClsTRate::SaveLines(db, 1, 20, 2, {rate("最終", 5.0)});
    ClsTRate::SaveLines(db, 1, 20, 0, {rate("基本利回り", 4.0), ClsTRate()});
    dao::Recordset rs = ClsTRate::SelectLines(db, 1, 20, 0);
    ClsTRate r;
    r.RsToObj(rs);
    // The integer width is part of what is checked here: F_ROW comes back as 32 bits and F_KBN as
    // 16, not widened to Double.
    EXPECT_EQ(r.COLDATA("F_ROW"), Variant(static_cast<std::int32_t>(1)));  // raw: the stored width
    EXPECT_EQ(r.COLDATA("F_KBN"), Variant(static_cast<std::int16_t>(0)));
    EXPECT_EQ(r.COLDATA("F_RATE"), Variant(4.0));
    rs.moveNext();
    // The same record is loaded again on purpose: RsToObj has to overwrite the first row's text,
    // or F_DATA would still hold it.
    r.RsToObj(rs);
    EXPECT_EQ(r.COLDATA("F_DATA"), Variant(QString()));  // an empty line is stored too
    EXPECT_EQ(r.COLDATA("F_RATE").toDouble(), 0.0);
    // ClsTRate keeps its lines in T_RATE_ROW. T_RATE is a different table, the one ClsTDRate
    // writes.
    EXPECT_EQ(count(QStringLiteral("T_RATE_ROW"), QStringLiteral("F_KBN = 2")), 1);
}

TEST_F(ValuationLines, RentRollTotalsRowIsNumberedZero)
{
    const auto unit = [](const char* name, double rent) {
        ClsTChinryo c;
        c.COLDATA("F_MEISHO", Variant(name));
        c.COLDATA("F_TIN_KIN_1", Variant(rent));
        // The second rent differs from the first by 1000, so a mix-up of the two columns would
        // show in the values read back.
        c.COLDATA("F_TIN_KIN_2", Variant(rent - 1000));
        return c;
    };
    ClsTChinryo totals = unit("合計", 470000);
    ClsTChinryo::SaveRentRoll(db, 1, 10, {unit("101", 80000), unit("102", 90000), unit("201", 300000)}, totals);
    // Ordering by code shows the order of writing: the units first, then the totals row last,
    // although its row number is 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM T_CHINRYO ORDER BY F_CODE"), {"F_ROW", "F_MEISHO"}),
              QStringLiteral("1,101;2,102;3,201;0,合計"));

    // A seek with (report, node, 0) finds the totals row.
    dao::Recordset rs = db.openTable(QStringLiteral("T_CHINRYO"), true);
    rs.setIndex(QStringLiteral("F_LINK_CODE"));
    rs.seek(QStringLiteral("="), {lng(1), lng(10), lng(0)});
    // Stops the test here, because without a match there is no row for RsToObj to read.
    ASSERT_FALSE(rs.noMatch());
    ClsTChinryo t;
    t.RsToObj(rs);
    // The totals are stored as handed in, not added up: the units' second rents sum to 79000 +
    // 89000 + 299000 = 467000, but the row holds 470000 - 1000 = 469000.
    EXPECT_EQ(t.COLDATA("F_TIN_KIN_2"), Variant(469000.0));
    EXPECT_EQ(t.COLDATA("F_ROW"), Variant(static_cast<std::int32_t>(0)));

    ClsTChinryo::SaveRentRoll(db, 1, 10, {unit("101", 80000)}, unit("合計", 80000));
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM T_CHINRYO ORDER BY F_ROW"), {"F_ROW", "F_MEISHO"}),
              QStringLiteral("0,合計;1,101"));

    ClsTChinryoNo2 a;
    a.COLDATA("F_TUKIGAKU_CHIN", Variant(100000.0));
    ClsTChinryoNo2 sum;
    sum.COLDATA("F_TUKIGAKU_CHIN", Variant(200000.0));
    // The same record passed twice gives two rows, numbered 1 and 2; the row number comes from the
    // position in the list.
    ClsTChinryoNo2::SaveRentRoll(db, 1, 10, {a, a}, sum);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM T_CHINRYONO2 ORDER BY F_ROW"), {"F_ROW", "F_TUKIGAKU_CHIN"}),
              QStringLiteral("0,200000;1,100000;2,100000"));
}

TEST_F(ValuationLines, TimePointTableHasItsSettingsRowAtColumnZero)
{
    // The settings row shares its columns with the periods: F_DATE_START and F_DATE_END hold codes
    // in column 0 and dates from column 1 on.
    ClsTJiten settings;
    settings.COLDATA("F_DATE_START", Variant(static_cast<std::int16_t>(1)));  // half year, kept as text
    settings.COLDATA("F_DATE_END", Variant(static_cast<std::int16_t>(1)));    // yearly
    settings.COLDATA("F_JITEN_RITU", Variant(101.5));
    const auto period = [](const char* from, const char* to, double rate) {
        ClsTJiten p;
        p.COLDATA("F_DATE_START", Variant(from));
        p.COLDATA("F_DATE_END", Variant(to));
        p.COLDATA("F_JITEN_RITU", Variant(rate));
        return p;
    };
    ClsTJiten::SaveTable(db, 1, 9, settings,
                         {period("2023/04/01", "2023/07/01", 100.5), period("2023/07/01", "2024/01/01", 101.0)});
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM T_JITEN ORDER BY F_COL"), {"F_COL", "F_DATE_START", "F_DATE_END"}),
              QStringLiteral("0,1,1;1,2023/04/01,2023/07/01;2,2023/07/01,2024/01/01"));

    dao::Recordset rs = ClsTJiten::SelectLines(db, 1, 9);
    ClsTJiten s;
    // The first row read is taken as the settings, which relies on SelectLines returning column 0
    // ahead of the periods.
    s.RsToObj(rs);
    EXPECT_EQ(s.COLDATA("F_DATE_START"), Variant("1"));  // raw: the text read
    EXPECT_EQ(ClsTJiten::IntervalCode(s.COLDATA("F_DATE_START")), 1);
    EXPECT_EQ(ClsTJiten::RateBasisCode(s.COLDATA("F_DATE_END")), 1);

    // A period is found again by its dates.
    dao::Recordset t = db.openTable(QStringLiteral("T_JITEN"), true);
    t.setIndex(QStringLiteral("F_DATE"));
    t.seek(QStringLiteral("="), {lng(1), lng(9), Variant("2023/07/01"), Variant("2024/01/01")});
    ASSERT_FALSE(t.noMatch());
    EXPECT_EQ(t.value(QStringLiteral("F_JITEN_RITU")).toDouble(), 101.0);
    // Same start date but another end date: both dates belong to the key, so a half match finds
    // nothing.
    t.seek(QStringLiteral("="), {lng(1), lng(9), Variant("2023/07/01"), Variant("2023/12/31")});
    EXPECT_TRUE(t.noMatch());
}

TEST_F(ValuationLines, FactorGridIsStoredCellByCellPerKind)
{
    const auto cell = [](const char* data, const char* diff) {
        ClsTKobetu k;
        k.COLDATA("F_JIREI_DATA", Variant(data));
        k.COLDATA("F_KAKUSA", Variant(diff));
        return k;
    };
    // Kind 3 is saved first so that both later saves of kind 0 run over it; its two cells are
    // counted at the end.
    ClsTKobetu::SaveGrid(db, 1, 10, 3, {{cell("市場性", "-5"), cell("", "95")}});
    // Four grid rows, one case: four rows at F_COL 3, the fourth the total row.
    ClsTKobetu::SaveGrid(db, 1, 10, 0,
                         {{cell("角地", "3"), cell("", ""), cell("形状", "-2"), cell("", "101")}});
    // The outer list holds cases and the inner one grid rows. The blank second cell is stored too,
    // which keeps the third at row 3.
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM T_KOBETU WHERE F_KAKUSA_KBN = 0 ORDER BY F_COL, F_ROW"),
                   {"F_COL", "F_ROW", "F_KAKUSA"}),
              QStringLiteral("3,1,3;3,2,;3,3,-2;3,4,101"));
    // Two cases: the second case's cells stand in column 5.
    ClsTKobetu::SaveGrid(db, 1, 10, 0, {{cell("a", "1"), cell("", "101")}, {cell("b", "2"), cell("", "102")}});
    dao::Recordset rs = ClsTKobetu::SelectGrid(db, 1, 10, 0);
    QStringList seen;
    for (; !rs.eof(); rs.moveNext()) {
        ClsTKobetu k;
        k.RsToObj(rs);
        seen << QStringLiteral("%1/%2=%3").arg(k.COLDATA("F_COL").toLong()).arg(k.COLDATA("F_ROW").toLong())
                    .arg(CnvNumVal(k.COLDATA("F_KAKUSA")));
    }
    // The first case stands in column 3 and the second in column 5, two apart. Rows 3 and 4 of the
    // earlier four-row save are gone.
    EXPECT_EQ(seen.join(QLatin1Char(' ')), QStringLiteral("3/1=1 3/2=101 5/1=2 5/2=102"));
    EXPECT_EQ(count(QStringLiteral("T_KOBETU"), QStringLiteral("F_KAKUSA_KBN = 3")), 2);
}

TEST_F(ValuationLines, AFailedWriteKeepsTheOldRows)
{
    ClsTJirei::SaveLines(db, 1, 10, {jirei("A", 1), jirei("B", 2)});
    ClsTJirei bad = jirei("C", 3);
    bad.COLDATA("F_JIREI_KAKAKU", Variant("高い"));  // a value the field cannot take
    // A valid line precedes the bad one, so the save must give up the whole list, not just the
    // line that fails.
    EXPECT_THROW(ClsTJirei::SaveLines(db, 1, 10, {jirei("X", 9), bad}), vb::VbError);
    // The exception must not leave a transaction open, or later saves on this connection would run
    // inside it.
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM T_JIREI ORDER BY F_ROW"), {"F_ROW", "F_JIREI_KIGO"}),
              QStringLiteral("1,A;2,B"));

    ClsTChinryo row;
    ClsTChinryo badTotals;
    badTotals.COLDATA("F_TIN_KIN_1", Variant("？"));
    ClsTChinryo::SaveRentRoll(db, 1, 10, {row}, row);
    // Here the lines are good and only the totals fail. A completed save would leave three rows;
    // the count of 2 is one line plus totals from the save before.
    EXPECT_THROW(ClsTChinryo::SaveRentRoll(db, 1, 10, {row, row}, badTotals), vb::VbError);
    EXPECT_EQ(count(QStringLiteral("T_CHINRYO"), QStringLiteral("F_BUKKEN_CODE = 10")), 2);
}

TEST_F(ValuationLines, RateBuildUpsKeepOneRowPerNode)
{
    ClsTDRate r;  // not cleared: the screen sets what it shows
    r.COLDATA("F_HYOJUN_RATE", Variant(4.5));
    r.COLDATA("F_TIIKI", Variant("東京都区部"));
    r.Save(db, 1, 30);
    r.COLDATA("F_RATE", Variant(5.2));
    // The second save replaces the node's row, keeping the fields set before the first save
    // because the same record is still in use.
    r.Save(db, 1, 30);
    EXPECT_EQ(count(QStringLiteral("T_RATE"), QStringLiteral("F_BUKKEN_CODE = 30")), 1);
    EXPECT_EQ(r.COLDATA("F_CODE"), Variant(1.0));  // the table was empty after the delete
    ClsTDRate back;
    ASSERT_TRUE(back.Load(db, 1, 30));
    EXPECT_EQ(back.COLDATA("F_RATE"), Variant(5.2));
    EXPECT_EQ(back.COLDATA("F_TIIKI"), Variant("東京都区部"));
    EXPECT_EQ(back.COLDATA("F_KOKUSAI"), Variant(0.0));   // never set: read back as 0
    EXPECT_EQ(back.COLDATA("F_YOTO"), Variant(QString()));
    // A node without a row is reported by the return value, not by an exception.
    EXPECT_FALSE(back.Load(db, 1, 31));

    ClsTDRateT t;
    t.COLDATA("F_TEN_NEN", Variant(static_cast<std::int32_t>(25)));
    t.Save(db, 1, 30);
    t.Save(db, 1, 30);
    EXPECT_EQ(count(QStringLiteral("T_RATET"), QStringLiteral("F_BUKKEN_CODE = 30")), 1);
    ClsTDRateT tb;
    ASSERT_TRUE(tb.Load(db, 1, 30));
    // Set as a 32-bit integer but loaded as a Double, unlike the line records above that keep the
    // stored width.
    EXPECT_EQ(tb.COLDATA("F_TEN_NEN"), Variant(25.0));  // a double
}

}  // namespace
