/*
 * Tests the import of fixed-field land price records into a project database, in two layers. Some
 * tests turn a single record into a standard-lot row in memory and compare its columns; the others
 * push records through a whole import and then read the project and trash databases back. Test
 * records come from a default line in which a test replaces fields by number, so each case shows
 * only what matters to it. The user's answers to the overwrite and trash questions are scripted in
 * lists, and the questions asked are recorded for checking.
 */
#include "transfer/kouki/ImportJireiRow.h"
#include "transfer/kouki/KoukiFile.h"
#include "transfer/kouki/KoukiImport.h"
#include "transfer/kouki/KoukiLookups.h"

#include "KoukiFixture.h"

#include "common/Rounding.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTHyojun.h"

#include <memory>

namespace {

// Holds the project database the import writes to, the scripted answers and what the import asked.
// The counters and lists keep growing over several run() calls in one test, so expectations cover
// all the runs together.
class KoukiImportTest : public KoukiFixture {
protected:
    void SetUp() override
    {
        KoukiFixture::SetUp();
        // A fatal failure here keeps the test body from running against a database that did not
        // open.
        ASSERT_TRUE(OpenProjectDB(dest, MstH01Folder(), QStringLiteral("K"), true));
    }
    void TearDown() override
    {
        // Closed before the base fixture is taken down, the reverse of the order in SetUp.
        CloseDB(dest);
        KoukiFixture::TearDown();
    }

    static KoukiRecord record(const std::map<int, QString>& set, int last = 48)
    {
        // Goes through the real file parser instead of building a record by hand. The map replaces
        // default fields by number, and a lower `last` makes a line that ends early.
        return KoukiFile::FromBytes(fileBytes(1, {line(set, last)})).Record(0);
    }
    ClsTHyojun fill(int kind, const std::map<int, QString>& set)
    {
        KoukiLookups lookups(master);
        ClsTHyojun row;
        FillKoukiHyojun(row, record(set), kind, lookups);
        return row;
    }
    // One run over the records; the questions answered from the lists.
    void run(int kind, const std::vector<KoukiRecord>& records)
    {
        // Each call makes a new import, so an answer such as "overwrite all" or "stop" holds for
        // one run() only. If a record throws, the exception leaves run() and the later records are
        // not tried; results already in `written` stay.
        KoukiImport import(dest, master, MstH01Folder(), kind);
        import.askOverwrite = [this](const QString& text) {
            overwriteTexts << text;
            // With no scripted answer left the stored lot is kept. The tests use 0 for overwrite,
            // 1 for ignore, 2 for overwrite all and 3 for stop.
            return overwriteAnswers.isEmpty() ? 1 : overwriteAnswers.takeFirst();
        };
        import.askTrash = [this] {
            ++trashQuestions;
            // 0 moves the old lot to the trash and is the default; 1 deletes it outright.
            return trashAnswers.isEmpty() ? 0 : trashAnswers.takeFirst();
        };
        import.requestStop = [this] { ++stops; };
        for (const KoukiRecord& r : records)
            written << import.ImportJireiRow(r);
    }
    int trashLots()
    {
        // A trash database that does not open counts as no lots, so a test that trashes nothing
        // gets 0 and not a failure.
        dao::Database trash;
        if (!OpenProjectDB(trash, TrashFolder(), QStringLiteral("K"), false))
            return 0;
        const int n = column(trash, "F_LINK_CODE").size();
        CloseDB(trash);
        return n;
    }

    dao::Database dest;
    QStringList overwriteTexts;
    QList<int> overwriteAnswers;
    QList<int> trashAnswers;
    int trashQuestions = 0;
    int stops = 0;
    QList<bool> written;
};

QString text(const ClsTHyojun& row, const char* column)
{
    return row.COLDATA(column).toString();
}
double number(const ClsTHyojun& row, const char* column)
{
    return CnvNumVal(row.COLDATA(column));
}

TEST_F(KoukiImportTest, KoujiRecordBecomesResidentialLotWithCityPrintText)
{
    const ClsTHyojun row = fill(1, {});
    // The stored category is the import kind less one: kind 1 gives 0, kind 2 gives 1.
    EXPECT_EQ(number(row, "F_JIREI_KBN"), 0);
    EXPECT_EQ(number(row, "F_BUKKEN_CODE"), 1);
    EXPECT_EQ(number(row, "F_JIREI_KAKAKU"), 980);
    EXPECT_EQ(text(row, "F_TIMOKU"), QStringLiteral("宅地"));
    EXPECT_EQ(text(row, "F_ADDRESS"), QStringLiteral("東京都千代田区丸の内1-1"));
    EXPECT_EQ(text(row, "F_JIREI_NAME1"), QStringLiteral("千代田"));
    EXPECT_EQ(number(row, "F_JIREI_NAME2"), 5);
    EXPECT_EQ(number(row, "F_JIREI_NAME3"), 12);
    EXPECT_EQ(text(row, "F_JITEN_NENGO"), QStringLiteral("令和"));
    EXPECT_EQ(number(row, "F_JITEN_NEN"), 5);
    EXPECT_EQ(number(row, "F_JITEN_TUKI"), 1);
    EXPECT_EQ(number(row, "F_JITEN_HI"), 1);
    // The date is held in the era name, year, month and day columns; this one stays empty.
    EXPECT_EQ(text(row, "F_JITEN_YYYYMMDD"), QString());
    // The default line has no road direction, kind or width, yet the unit is still appended.
    EXPECT_EQ(text(row, "F_SETUMEN_DORO"), QStringLiteral("m"));
    EXPECT_EQ(text(row, "F_KYOKYU_SHORI"), QString());
    for (const char* c : {"F_HANSHUTU_TITEN", "F_HANSHUTU_KYORI", "F_HANSHUTU_JOKYO", "F_SHURAKU_NAME"})
        EXPECT_EQ(text(row, c), QString()) << c;
}

TEST_F(KoukiImportTest, PartTwoSteersCategoryAddressAndPrice)
{
    // Kind 2 with part "13" or "20" stores the price in thousands: 123456 becomes 123, and 2500
    // becomes 3, since the half in 2.5 goes up and not to the even number. Kind 1, and parts "3"
    // and "5", keep the price as it is. Part "20" also fixes the land category and drops the city
    // from the address, while part "5" overrides the 田 given in field 15.
    const struct {
        int kind;
        const char* part2;
        const char* price;
        double stored;
        const char* timoku;
        const char* address;
    } cases[] = {
        {2, "20", "2500", 3, "山林", "丸の内1-1"},
        {1, "20", "2500", 2500, "山林", "丸の内1-1"},
        {2, "13", "123456", 123, "田", "東京都千代田区丸の内1-1"},
        {1, "13", "123456", 123456, "田", "東京都千代田区丸の内1-1"},
        {2, "3", "5000", 5000, "田", "東京都千代田区丸の内1-1"},
        {2, "5", "5000", 5000, "宅地", "東京都千代田区丸の内1-1"},
    };
    for (const auto& c : cases) {
        const ClsTHyojun row =
            fill(c.kind, {{5, QString::fromUtf8(c.part2)}, {42, QString::fromUtf8(c.price)}, {15, QStringLiteral("田")}});
        EXPECT_EQ(number(row, "F_JIREI_KAKAKU"), c.stored) << c.kind << " " << c.part2;
        EXPECT_EQ(text(row, "F_TIMOKU"), QString::fromUtf8(c.timoku)) << c.kind << " " << c.part2;
        EXPECT_EQ(text(row, "F_ADDRESS"), QString::fromUtf8(c.address)) << c.kind << " " << c.part2;
        EXPECT_EQ(number(row, "F_JIREI_KBN"), c.kind - 1);
    }
}

// Numeric fields read as Val reads them, plain digits or not.
TEST_F(KoukiImportTest, NumericFieldsReadAsValReadsThem)
{
    // Val skips blanks, stops at the first character it cannot use and knows hex and exponents, so
    // "8 0" is 80, "12abc" is 12, "&H10" is 16 and "abc" is 0.
    const char* const fields[] = {"0012", "250", "", "12.5", " 7", "8 0", "&H10", "1e3", "-3", "12abc", "abc",
                                  "１２", "123456789012345", "1234567890123456789"};
    for (const char* field : fields) {
        const QString t = QString::fromUtf8(field);
        const ClsTHyojun row = fill(1, {{10, t}, {36, t}});
        // Both sides read back through the same 15 significant digits.
        EXPECT_EQ(number(row, "F_TISEKI"), CnvNumVal(vb::Variant(vb::Val(t)))) << field;
        EXPECT_EQ(number(row, "F_KENPEI_RITU1"), CnvNumVal(vb::Variant(vb::Val(t)))) << field;
    }
    // The loop takes its expected values from vb::Val itself; these two literals would still catch
    // an error shared by both sides.
    EXPECT_EQ(number(fill(1, {{10, QStringLiteral("0012")}}), "F_TISEKI"), 12);
    EXPECT_EQ(number(fill(1, {{10, QStringLiteral("12.5")}}), "F_TISEKI"), 12.5);
}

TEST_F(KoukiImportTest, CityWithoutPrintTextGivesTheFileCityName)
{
    // For these codes the address starts with the city name from the record, without the
    // prefecture that the print text supplies for the default city.
    for (const char* city : {"102", "999"})
        EXPECT_EQ(text(fill(1, {{2, QString::fromUtf8(city)}}), "F_ADDRESS"), QStringLiteral("千代田区丸の内1-1"))
            << city;
}

TEST_F(KoukiImportTest, CodeTablesGiveTheirNameOrTheCode)
{
    // A code not in the table is stored as it came, as with "99" and "7", and an empty code stays
    // empty.
    const struct {
        const char* zoning;
        const char* area;
        const char* storedZoning;
        const char* storedArea;
    } cases[] = {
        {"5", "1", "商業地域", "市街化区域"},
        {"99", "7", "99", "7"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        const ClsTHyojun row = fill(1, {{35, QString::fromUtf8(c.zoning)}, {34, QString::fromUtf8(c.area)}});
        EXPECT_EQ(text(row, "F_YOTO_KUIKI"), QString::fromUtf8(c.storedZoning)) << c.zoning;
        EXPECT_EQ(text(row, "F_KUIKI_KBN"), QString::fromUtf8(c.storedArea)) << c.area;
    }
}

TEST_F(KoukiImportTest, StationDistanceInKilometresAboveOneThousandMetres)
{
    // The distance column is in kilometres at any length, so 800 gives 0.8. The location text
    // changes to km only above 1000: 1000 stays "1000m" while 1234 becomes "1.234km". An empty
    // distance gives 0 in the column but a bare "m" in the text.
    const struct {
        const char* distance;
        const char* kyori;
        const char* iti;
    } cases[] = {
        {"1500", "1.5", "東京1.5km"}, {"1234", "1.234", "東京1.234km"}, {"1000", "1", "東京1000m"},
        {"800", "0.8", "東京800m"},   {"", "0", "東京m"},
    };
    for (const auto& c : cases) {
        const ClsTHyojun row = fill(1, {{31, QStringLiteral("東京")}, {32, QString::fromUtf8(c.distance)}});
        EXPECT_EQ(text(row, "F_EKI_KYORI"), QString::fromUtf8(c.kyori)) << c.distance;
        EXPECT_EQ(text(row, "F_ITI"), QString::fromUtf8(c.iti)) << c.distance;
        EXPECT_EQ(text(row, "F_EKI_NAME"), QStringLiteral("東京"));
    }
}

TEST_F(KoukiImportTest, SupplyRoadAndAreaTexts)
{
    // Fields 28, 29 and 30 are water, sewer and gas. The wordings 無, 無し, なし and ない mean absent;
    // other text counts as present, even the single blank in the second case. The area summary
    // joins fields 19 and 20 with their trailing blanks cut and falls back to field 40 only when
    // both are blank, whereas the surroundings column keeps field 19 with its blanks.
    const struct {
        std::map<int, QString> set;
        const char* column;
        const char* stored;
    } cases[] = {
        {{{28, "有"}, {29, "無"}, {30, "有"}}, "F_KYOKYU_SHORI", "水道,ガス"},
        {{{28, " "}, {29, "無し"}, {30, "なし"}}, "F_KYOKYU_SHORI", "水道"},
        {{{28, "ない"}, {29, "下水"}, {30, "無"}}, "F_KYOKYU_SHORI", "下水道"},
        {{{21, "南"}, {25, "市道"}, {23, "6"}}, "F_SETUMEN_DORO", "南市道6m"},
        {{{19, "住宅地  "}, {20, ""}, {40, "別"}}, "F_TIIKI_GAIYO", "住宅地"},
        {{{19, "住宅 "}, {20, "地域 "}, {40, "別"}}, "F_TIIKI_GAIYO", "住宅地域"},
        {{{19, "  "}, {20, " "}, {40, "別の概要"}}, "F_TIIKI_GAIYO", "別の概要"},
        {{{19, "住宅地  "}}, "F_SHUHEN_RIYO", "住宅地  "},
        {{{15, "住宅"}}, "F_RIYO_GENKYO", "住宅"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(fill(1, c.set), c.column), QString::fromUtf8(c.stored)) << c.column << " " << c.stored;
}

TEST_F(KoukiImportTest, ChosaRecordCarriesTheCarryOutColumns)
{
    // The distance passes through a number, so "250.0" is stored as "250". The carry-out condition
    // repeats the road text built from fields 21 and 23.
    const ClsTHyojun row = fill(2, {{21, "北"}, {23, "4"}, {46, "林道"}, {47, "250.0"}, {48, "奥村"}});
    EXPECT_EQ(text(row, "F_HANSHUTU_TITEN"), QStringLiteral("林道"));
    EXPECT_EQ(text(row, "F_HANSHUTU_KYORI"), QStringLiteral("250"));
    EXPECT_EQ(text(row, "F_HANSHUTU_JOKYO"), QStringLiteral("北4m"));
    EXPECT_EQ(text(row, "F_SETUMEN_DORO"), QStringLiteral("北4m"));
    EXPECT_EQ(text(row, "F_SHURAKU_NAME"), QStringLiteral("奥村"));
}

TEST_F(KoukiImportTest, LongTextIsCutToItsColumn)
{
    const QString longText(150, QChar(0x4e00));
    const ClsTHyojun row = fill(1, {{9, longText}, {15, longText}});
    // col() counts from 1 and kColumns from 0, hence the minus one.
    EXPECT_EQ(text(row, "F_ADDRESS2").size(), ClsTHyojun::kColumns[ClsTHyojun::col("F_ADDRESS2") - 1].dbSize);
    EXPECT_EQ(text(row, "F_RIYO_GENKYO"), longText) << "a memo column takes any length";
}

TEST_F(KoukiImportTest, ShortLineOrNoDateRaisesAndWritesNothing)
{
    // Error 9 is the subscript error, raised when the line ends before a field the kind needs:
    // kind 1 reads the price in field 42, and kind 2 reads beyond it. Error 13 is the type
    // mismatch from a date text that cannot be converted.
    const struct {
        int kind;
        KoukiRecord record;
        int error;
    } cases[] = {
        {1, record({}, 41), 9},
        {2, record({}, 42), 9},
        {1, record({{41, "令和5年1月1日"}}), 13},
    };
    for (const auto& c : cases) {
        try {
            run(c.kind, {c.record});
            ADD_FAILURE() << c.error;
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), c.error);
        }
    }
    // Checked after all three cases, so neither an item nor a lot row may be left by any of them.
    EXPECT_TRUE(itemNames(dest).isEmpty());
    EXPECT_TRUE(column(dest, "F_CODE").isEmpty());
}

TEST_F(KoukiImportTest, ImportWritesTheItemAndItsStandardLotRow)
{
    run(1, {record({}), record({{4, "中央"}, {5, "05"}, {6, "007"}})});
    EXPECT_EQ(written, (QList<bool>{true, true}));
    // The item name joins fields 4, 5 and 6, the last two as numbers: "05" and "007" become 5 and
    // 7.
    EXPECT_EQ(itemNames(dest), (QStringList{QStringLiteral("千代田-5-12"), QStringLiteral("中央-5-7")}));
    dao::Recordset rs = dest.openSnapshot(QStringLiteral(
        "SELECT P.F_KEY, H.F_CODE, H.F_BUKKEN_CODE, P.F_CREATE, P.F_UPDATE FROM T_HYOJUN H "
        "JOIN T_PROPATY P ON P.F_CODE = H.F_LINK_CODE ORDER BY H.F_CODE"));
    QStringList pairs;
    for (; !rs.eof(); rs.moveNext()) {
        pairs << rs.value(0).toString() + QLatin1Char('/') + rs.value(1).toString() + QLatin1Char('/') +
                     rs.value(2).toString();
        // Nineteen characters is a full date and time; a new item has the same stamp for creation
        // and update.
        EXPECT_EQ(rs.value(3).toString().size(), 19);
        EXPECT_EQ(rs.value(3).toString(), rs.value(4).toString());
    }
    EXPECT_EQ(pairs, (QStringList{QStringLiteral("千代田-5-12/1/1"), QStringLiteral("中央-5-7/2/1")}));
}

TEST_F(KoukiImportTest, IgnoreLeavesTheStoredLotAlone)
{
    run(1, {record({})});
    const QStringList before = column(dest, "F_LINK_CODE");
    overwriteAnswers = {1};
    run(1, {record({{42, "990"}})});
    EXPECT_EQ(overwriteTexts,
              QStringList{QStringLiteral("「千代田-5-12」はすでに存在します。\r\n上書きしてもよろしいですか？")});
    EXPECT_EQ(trashQuestions, 0);
    EXPECT_EQ(column(dest, "F_LINK_CODE"), before);
    EXPECT_EQ(column(dest, "F_JIREI_KAKAKU"), QStringList{QStringLiteral("980")});
}

TEST_F(KoukiImportTest, YesThenNoDeletesTheOldLotAndWritesTheNew)
{
    run(1, {record({})});
    overwriteAnswers = {0};
    trashAnswers = {1};
    run(1, {record({{42, "990"}})});
    EXPECT_EQ(trashQuestions, 1);
    EXPECT_EQ(itemNames(dest), QStringList{QStringLiteral("千代田-5-12")});
    EXPECT_EQ(column(dest, "F_JIREI_KAKAKU"), QStringList{QStringLiteral("990")});
    // Link code 2 shows that the lot was written as a new item, not updated in place under code 1.
    EXPECT_EQ(column(dest, "F_LINK_CODE"), QStringList{QStringLiteral("2")});
    EXPECT_EQ(trashLots(), 0);
}

TEST_F(KoukiImportTest, OverwriteAllAsksTheTrashQuestionOnce)
{
    run(1, {record({}), record({{4, "中央"}})});
    // One "overwrite all" covers the second match too, and its trash answer is reused, so both old
    // lots reach the trash after a single question each.
    overwriteAnswers = {2};
    trashAnswers = {0};
    run(1, {record({{42, "1"}}), record({{4, "中央"}, {42, "2"}})});
    EXPECT_EQ(overwriteTexts.size(), 1);
    EXPECT_EQ(trashQuestions, 1);
    EXPECT_EQ(column(dest, "F_JIREI_KAKAKU"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(trashLots(), 2);
}

TEST_F(KoukiImportTest, StopAnswerSkipsEveryLaterMatchWithoutAsking)
{
    run(1, {record({}), record({{4, "中央"}})});
    overwriteAnswers = {3};
    run(1, {record({}), record({{4, "中央"}}), record({{4, "新宿"}})});
    EXPECT_EQ(overwriteTexts.size(), 1);
    // The stop is requested again for the second match, though no question is asked. The import
    // leaves it to the caller to end the loop, so the unmatched third record is still written when
    // passed in.
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(written, (QList<bool>{true, true, false, false, true}));
}

TEST_F(KoukiImportTest, AnotherPriceDateIsAnotherStandardLot)
{
    run(1, {record({})});
    // The 2024 record finds no match and is written as year 6 of the era; the second has the
    // stored date, so it asks and the default answer leaves it out.
    run(1, {record({{41, "2024/01/01"}}), record({}, 48)});
    EXPECT_EQ(overwriteTexts.size(), 1) << "only the same date asks";
    EXPECT_EQ(written, (QList<bool>{true, true, false}));
    EXPECT_EQ(column(dest, "F_JITEN_NEN"), (QStringList{QStringLiteral("5"), QStringLiteral("6")}));
}

TEST_F(KoukiImportTest, PointNumberWithApostropheIsWrittenAndMatched)
{
    // An apostrophe would end a quoted SQL text early, so both the insert and the search for an
    // existing lot have to cope with it.
    run(1, {record({{4, "O'Hare"}})});
    run(1, {record({{4, "O'Hare"}})});
    EXPECT_EQ(itemNames(dest), QStringList{QStringLiteral("O'Hare-5-12")});
    EXPECT_EQ(overwriteTexts.size(), 1);
}

TEST_F(KoukiImportTest, KindsAreMatchedApart)
{
    run(1, {record({})});
    // The same point and date under the other kind is a different lot and raises no question.
    run(2, {record({})});
    EXPECT_TRUE(overwriteTexts.isEmpty());
    EXPECT_EQ(column(dest, "F_JIREI_KBN"), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
}

TEST_F(KoukiImportTest, EmptyPointNumberNeverMatches)
{
    run(1, {record({{4, ""}, {5, ""}, {6, ""}})});
    // An empty and a "0" field 5 both give the name "-0-0", yet the second record is added beside
    // the first without a question.
    run(1, {record({{4, ""}, {5, "0"}, {6, ""}})});
    EXPECT_TRUE(overwriteTexts.isEmpty());
    EXPECT_EQ(itemNames(dest), (QStringList{QStringLiteral("-0-0"), QStringLiteral("-0-0")}));
}

}  // namespace

namespace {

TEST_F(KoukiImportTest, RecordsPastOneTransactionAreKeptWhenALaterOneFails)
{
    std::vector<KoukiRecord> records;
    // A different field 6 for each record keeps them from matching one another, so no overwrite
    // question comes up.
    for (int i = 0; i < 2500; ++i)
        records.push_back(record({{6, QString::number(i)}}));
    // Month 13 makes the last record fail on its date, after enough records to have passed a
    // transaction boundary. Those before it must all survive, including the ones since that
    // boundary.
    records.push_back(record({{6, "9999"}, {41, "2023/13/01"}}));
    EXPECT_THROW(run(1, records), vb::VbError);
    EXPECT_EQ(column(dest, "F_CODE").size(), 2500);
    EXPECT_EQ(itemNames(dest).size(), 2500);
    EXPECT_EQ(itemNames(dest).last(), QStringLiteral("千代田-5-2499"));
}

}  // namespace

namespace {

TEST_F(KoukiImportTest, OverwriteThatFailsKeepsTheStoredLot)
{
    run(1, {record({})});
    overwriteAnswers = {0};
    trashAnswers = {1};
    // The line still has its point number and date, so the match is found and the question asked
    // before the missing price raises. The old lot must therefore not be removed until the new one
    // has been written.
    EXPECT_THROW(run(1, {record({}, 41)}), vb::VbError) << "the line lacks the price";
    EXPECT_EQ(overwriteTexts.size(), 1);
    EXPECT_EQ(itemNames(dest), QStringList{QStringLiteral("千代田-5-12")});
    EXPECT_EQ(column(dest, "F_JIREI_KAKAKU"), QStringList{QStringLiteral("980")});
    EXPECT_EQ(column(dest, "F_LINK_CODE"), QStringList{QStringLiteral("1")});
}

}  // namespace

namespace {

// The item's registry row is written before its standard-lot row: a record
// whose standard-lot row fails takes its item back, and the next record gets
// the code it would have got one by one.
TEST_F(KoukiImportTest, RecordFailingAfterItsItemLeavesNothingAndFreesTheCode)
{
    // ABORT undoes only the refused insert, not the item row written by an earlier statement, so
    // the import has to take that row back itself.
    dest.execute("CREATE TRIGGER refuse_price BEFORE INSERT ON T_HYOJUN WHEN NEW.F_JIREI_KAKAKU = 666 "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    {
        // Uses one import directly, because run() would end at the exception and the record after
        // the failure has to go through the same import.
        KoukiImport import(dest, master, MstH01Folder(), 1);
        EXPECT_TRUE(import.ImportJireiRow(record({{6, "1"}})));
        EXPECT_THROW(import.ImportJireiRow(record({{6, "2"}, {42, "666"}})), vb::VbError);
        EXPECT_TRUE(import.ImportJireiRow(record({{6, "3"}})));
    }
    EXPECT_EQ(itemNames(dest), (QStringList{QStringLiteral("千代田-5-1"), QStringLiteral("千代田-5-3")}));
    // The third record gets code 2, the one the failed record had taken, so the codes have no gap.
    EXPECT_EQ(column(dest, "F_LINK_CODE"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(column(dest, "F_CODE"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

}  // namespace
