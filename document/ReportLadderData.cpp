/*
 * Describes the upgrades of the report database as a table of rows and turns it into the list of
 * ladder steps. Small factories make the entries of a row; what they return is a closure taking
 * the database, so nothing is executed while the list is built. ReportLadderSteps then joins the
 * additions and changes of each row in the order they have to run. The closures run after these
 * functions have returned, so whatever they hold must be a copy, a literal or a static object.
 */
#include "document/ReportLadder.h"

#include "document/DbCreation.h"
#include "document/DbVersion.h"
#include "document/RecordSql.h"
#include "platform/dao/Database.h"
#include "platform/dao/FieldDef.h"
#include "platform/dao/IndexDef.h"
#include "platform/dao/TableDef.h"
#include "platform/vb/Variant.h"
#include "records/ClsTChinryo.h"
#include "records/ClsTChinryoNo2.h"
#include "records/ClsTChintai.h"
#include "records/ClsTDList.h"
#include "records/ClsTDRate.h"
#include "records/ClsTDRateT.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHijun.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTHyojun.h"
#include "records/ClsTJiten.h"
#include "records/ClsTKakuti.h"
#include "records/ClsTKani.h"
#include "records/ClsTKentiku.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTMan.h"
#include "records/ClsTMokuroku.h"
#include "records/ClsTOption.h"
#include "records/ClsTRate.h"
#include "records/ClsTRyuboku.h"
#include "records/ClsTSHyodai.h"
#include "records/ClsTSetumen.h"
#include "records/ClsTShueki.h"
#include "records/ClsTShuekiUti.h"
#include "records/ClsTShuekiUtiNo2.h"
#include "records/ClsTSikiti.h"
#include "records/ClsTSonotaKojo.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"
#include "records/ClsTYukaMen.h"
#include "records/SchemaRegistry.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace {
namespace report_ladder_data {

using FT = dao::FieldType;

// A column that a step adds by name. `legacy`: the current record no longer has
// it (later versions moved it), so its name is not checked against the record.
struct Col {
    // Only the pointer is kept, so the name must outlive the row. Literals do, and so does a name
    // resolved while compiling; fieldOf makes a QString of it.
    const char* name;
    FT type;
    // Length of a Text column. The builders of other types leave it 0, and fieldOf passes it on
    // unchanged.
    int size = 0;
    // fieldOf reads this only for types other than Text and Memo, so a value given for a text
    // column would be ignored.
    int numericDefault = 0;
    bool textDefaultZero = false;  // F_SLASH_FLG: the text default "0"
};

// Makes the columns that record R still has. The functions are consteval, so the name lookup runs
// during the build and a column missing from R stops it. A column that R has since lost therefore
// cannot be made here and goes through legacyText, legacyDbl or legacyInt.
template <class R>
struct On {
    // The length is 100 unless the row asks for another, as Kani::text("F_TISEI", 255) does in
    // 1.0.6.
    static consteval Col text(std::string_view n, int size = 100) { return {R::name(n), FT::Text, size}; }
    static consteval Col memo(std::string_view n) { return {R::name(n), FT::Memo}; }
    // The default reaches the table through fieldOf: Toti::dbl("F_KOBETU_RITU2", 1) gives a Double
    // column with default 1, Toti::dbl("F_TISEKI_CALC") one with default 0.
    static consteval Col dbl(std::string_view n, int def = 0) { return {R::name(n), FT::Double, 0, def}; }
    static consteval Col integer(std::string_view n, int def = 0) { return {R::name(n), FT::Integer, 0, def}; }
    static consteval Col lng(std::string_view n) { return {R::name(n), FT::Long}; }
};

// Takes the name as it stands, without a lookup. A misspelt name would compile and become a column
// of that name when the step runs, so compare it by eye with the legacySql statement of the same
// row.
Col legacyText(const char* n, int size = 100)
{
    return {n, FT::Text, size};
}
// Neither this builder nor legacyInt accepts a default, so fieldOf gives both kinds of column 0.
Col legacyDbl(const char* n)
{
    return {n, FT::Double};
}
Col legacyInt(const char* n)
{
    return {n, FT::Integer};
}

using Change = std::function<void(dao::Database&)>;

// One row of the ladder: its columns are added first, then its changes run, each
// on its own (an addition that finds its column passes over, the rest still run).
struct Row {
    // These three numbers are the stamp of the step. Several rows may share one: 1.0.9 has six,
    // four of them for T_HYODAI, and each row becomes a step of its own.
    std::int32_t major;
    std::int32_t minor;
    std::int32_t revision;
    // Used only as the target of the added columns. The changes carry their own table names, so in
    // a row without columns this text tells the reader which table is meant and has no effect on
    // the step.
    const char* table;
    // May be empty, and may name a column that an earlier row has already added: of the eleven
    // columns in 1.1.15, F_IKKATU_CHK comes from 1.1.4, and F_KOTEI_NENGO and F_KOTEI_NEN come
    // from 1.1.5.
    std::vector<Col> columns;
    // Run in the order listed, and data can depend on that order. In 1.3.17 the first statement
    // saves F_SETTEI1 into F_WASEKI and the second sets F_SETTEI1 to 0; swapped, the saved value
    // would be 0.
    std::vector<Change> changes;
    bool changesFirst = false;  // 1.1.2 moves its data before adding columns
};

// Wraps a checked statement so that it can run later. The check happens at the call, where the
// RecordSql constructor runs during the build, and it covers column names only. A column passes
// when one of the named records has it, even if the statement uses it on the other table. Table
// names, syntax and the number of "?" are not looked at until the statement runs.
template <class... R>
Change sql(RecordSql<R...> statement, dao::Params params = {})
{
    // Only the address of the literal goes into the closure, so the RecordSql object itself need
    // not live on.
    const char* text = statement.text;
    // The text is read as Latin-1, one character per byte, so the statement has to stay ASCII.
    // Japanese values come in through params, bound to the "?" in their order: in 1.1.4 the first
    // is the new title "評価書" and the second the old one, "総括".
    return [text, params](dao::Database& db) { db.execute(QString::fromLatin1(text), params); };
}

// A statement on columns that the current records no longer have.
Change legacySql(const char* text)
{
    // Nothing checks these names while compiling. Each such statement relies on legacy columns
    // that its own row adds, as with F_MEN_KBN in 1.0.6, so the two have to be changed together.
    return [text](dao::Database& db) { db.execute(QString::fromLatin1(text)); };
}

// Works from the record as the program has it now, not as it was at the version of the step. The
// align steps of one table therefore all use the same definition, however far apart their stamps
// are.
template <class R>
Change align()
{
    // In a row that also has an UPDATE the alignment is listed first, because the UPDATE may need
    // its columns. 1.3.32 fills F_KOZO_SEN from F_KOZO, and no earlier row adds F_KOZO_SEN by
    // name.
    return [](dao::Database& db) { AddFieldFromCls(db, R()); };
}

template <class R>
Change create()
{
    return [](dao::Database& db) { CreateTableFromCls(db, R::tableDef()); };
}

// The table as its version made it, whose index "F_LINK_CODE" a later step rebuilds.
template <class R>
Change createKeyed(std::vector<const char*> keys)
{
    // The keys are captured by value, since the parameter is gone by the time the step runs.
    return [keys](dao::Database& db) {
        // This is a local copy, so the changed index affects this one creation and the definition
        // held by R stays as it is.
        schema::TableDef def = R::tableDef();
        // Only the link index is altered. T_RYUBOKU is made in 1.3.0 with the keys F_LINK_CODE,
        // F_BUKKEN_CODE and F_ROW; 1.3.6 fills F_INDEX and then uses relink to put that column
        // before F_ROW.
        for (schema::IndexDef& ix : def.indexes) {
            // The string_view makes this a comparison of characters, not of the addresses of the
            // two names.
            if (std::string_view(ix.name) == schema::kLinkIndex)
                ix.fields = keys;
        }
        CreateTableFromCls(db, def);
    };
}

// The index "F_LINK_CODE" made again on the given columns.
Change relink(const char* table, std::vector<const char*> keys)
{
    // A row that relinks on a new key column fills that column first. 1.0.12 sets F_BUKKEN_CODE
    // from the root node in T_TREE and only then rebuilds the index on F_LINK_CODE and
    // F_BUKKEN_CODE.
    return [table, keys](dao::Database& db) {
        const QString name = QString::fromLatin1(table);
        const QString index = QString::fromLatin1(schema::kLinkIndex);
        // The new index takes the same name, so an old one has to go first. A table without it
        // goes straight to the creation.
        if (db.tableDef(name).index(index))
            db.dropIndex(name, index);
        QStringList fields;
        // The order of the keys becomes the order of the index columns.
        for (const char* k : keys)
            fields << QString::fromLatin1(k);
        db.createIndex(name, dao::IndexDef(index, fields));
    };
}

// Makes a change of one of the data moves declared in the header. The row only names the function;
// the call comes when the step runs, after the columns of that row, if it has any.
// FillKoteiTitleNo needs this, as its own row adds F_KOTEI_TITLE_NO.
Change move(void (*f)(dao::Database&))
{
    return [f](dao::Database& db) { f(db); };
}

// SetKoteiChk serves T_TOTI, T_TATE and T_MAN, so the table name is captured here. Each of the
// three 1.2.23 rows adds F_KOTEI_CHK first, which is the column being set.
Change koteiChk(const char* table)
{
    return [table](dao::Database& db) { SetKoteiChk(db, QString::fromLatin1(table)); };
}

Change replaceIn(const TableRecord& rec, const char* column)
{
    // The record is captured by reference and the column as a pointer, so both must still exist
    // when the step runs. A temporary or local record must not be passed.
    return [&rec, column](dao::Database& db) {
        ReplaceInColumn(db, rec, QString::fromLatin1(column), QStringLiteral("登記簿記載"), QStringLiteral("登記記載"));
    };
}

// Makes a bound value of a Japanese literal. It reads UTF-8, unlike the SQL texts; put through
// fromLatin1, such a literal would turn into one wrong character per byte.
vb::Variant text(const char* utf8)
{
    return vb::Variant(QString::fromUtf8(utf8));
}

// Step 1.1.18: the heading of the rate text, once.
template <class R>
Change genkaHeading()
{
    // Both "?" take the same heading: the first puts it in front, the second lets instr find the
    // rows that already begin with it, so a repeated run leaves those unchanged. Rows whose text
    // is empty or NULL fail the first condition and are skipped. A text "abc" becomes the heading,
    // a line break and "abc".
    static constexpr RecordSql<R> statement(
        "UPDATE %1 SET F_GENKA_BUN = ? || F_GENKA_BUN WHERE F_GENKA_BUN <> '' AND instr(F_GENKA_BUN, ?) <> 1");
    // The statement is static, so the closure can use it without capturing it.
    return [](dao::Database& db) {
        const vb::Variant heading(QStringLiteral("ウ　現価率\r\n"));
        // The "%1" becomes the table name of R, which lets one template serve T_TATE and T_MAN.
        // The values stay bound, once for each "?".
        db.execute(statement.str().arg(R().TableName()), {heading, heading});
    };
}

using Man = On<ClsTMan>;
using Tate = On<ClsTTate>;
using Toti = On<ClsTToti>;
using Group = On<ClsTGroup>;
using Hyodai = On<ClsTHyodai>;
using Hyojun = On<ClsTHyojun>;
using Kani = On<ClsTKani>;
using Tree = On<ClsTTree>;
using Kentiku = On<ClsTKentiku>;
using Hijun = On<ClsTHijun>;
using Setumen = On<ClsTSetumen>;
using Sikiti = On<ClsTSikiti>;

using SMan = RecordSql<ClsTMan>;
using STate = RecordSql<ClsTTate>;
using SToti = RecordSql<ClsTToti>;
using SGroup = RecordSql<ClsTGroup>;
using SHyodai = RecordSql<ClsTHyodai>;
using SHyojun = RecordSql<ClsTHyojun>;
using SKani = RecordSql<ClsTKani>;
using STree = RecordSql<ClsTTree>;
using SKentiku = RecordSql<ClsTKentiku>;
using SHijun = RecordSql<ClsTHijun>;
using SSetumen = RecordSql<ClsTSetumen>;
using SSikiti = RecordSql<ClsTSikiti>;
using SOption = RecordSql<ClsTOption>;

// Lists the ladder from the oldest stamp to the newest, apart from the exception noted at
// 2014.2.19. Later rows build on earlier ones: 1.0.7 fills F_YUKA_MEN_CALC2 of T_MAN from
// F_YUKA_MEN_CALC, which 1.0.4 added. A row must therefore not be moved ahead of one it depends
// on. The parameter is read by the last row alone, where it is bound as 1 or 0.
std::vector<Row> rows(bool totenDefault)
{
    // These three records are static because the closures of the 1.3.72 rows keep references to
    // them and run after this function has returned. As ordinary locals they would leave those
    // references dangling.
    static const ClsTHyodai hyodaiRec;
    static const ClsTTate tateRec;
    static const ClsTKentiku kentikuRec;
    // Shared by the T_OPTION rows of 1.1.37 and 1.2.0; each closure gets its own copy in its
    // params, so this one may be a local.
    const vb::Variant taiyo = text("耐用年数");

    // An UPDATE without a WHERE overwrites the column in every row of its table, whatever is
    // stored: 1.0.1 sets F_KYOYU_BUNSI of T_MAN to 1 and 1.0.2 sets it to 0. Where other stored
    // values have to survive, the statement tests the old one, as 1.3.15 does when it changes
    // F_SETTEI1 from -1 to 0 for "時点修正率" only. Decide which of the two is meant when adding a row.
    return {
        // Versions 1.0.1 to 1.2.33: each step names its columns.
        {1, 0, 1, "T_MAN",
         {legacyText("F_SHOZAI_IT_GEN"), legacyText("F_TATE_NO_IT_GEN"), Man::text("F_KAOKU_NO_GEN"),
          Man::text("F_TATE_NO_SEN_GEN"), Man::text("F_SHURUI_GEN"), Man::text("F_KOZO_GEN"),
          Man::dbl("F_KYOYU_BUNSI"), Man::dbl("F_KYOYU_BUNBO")},
         {legacySql("UPDATE T_MAN SET F_SHOZAI_IT_GEN = '', F_TATE_NO_IT_GEN = ''"),
          sql(SMan("UPDATE T_MAN SET F_KAOKU_NO_GEN = '', F_TATE_NO_SEN_GEN = '', F_SHURUI_GEN = '', "
                   "F_KOZO_GEN = '', F_KYOYU_BUNSI = 1, F_KYOYU_BUNBO = 1"))}},
        {1, 0, 2, "T_MAN", {Man::dbl("F_KYOYU_BUNSI"), Man::dbl("F_KYOYU_BUNBO")},
         {sql(SMan("UPDATE T_MAN SET F_KYOYU_BUNSI = 0, F_KYOYU_BUNBO = 0"))}},
        {1, 0, 2, "T_TATE", {Tate::dbl("F_KYOYU_BUNSI"), Tate::dbl("F_KYOYU_BUNBO")},
         {sql(STate("UPDATE T_TATE SET F_KYOYU_BUNSI = 0, F_KYOYU_BUNBO = 0"))}},
        {1, 0, 3, "T_KENTIKU", {Kentiku::memo("F_TUIKI_BUN")},
         {sql(SKentiku("UPDATE T_KENTIKU SET F_TUIKI_BUN = ''"))}},
        {1, 0, 3, "T_TREE", {Tree::integer("F_TOTI_TYPE"), Tree::lng("F_CHILDREN")},
         {sql(STree("UPDATE T_TREE SET F_TOTI_TYPE = 0, F_CHILDREN = 0"))}},
        {1, 0, 4, "T_MAN",
         {legacyText("F_KIBO_YAKU"), legacyText("F_MAGUTI_YAKU"), legacyDbl("F_MAGUTI2"),
          legacyText("F_OKUYUKI_YAKU"), legacyDbl("F_OKUYUKI2"), legacyText("F_HINTO"),
          legacyText("F_HOSHU_KANRI")},
         {legacySql("UPDATE T_MAN SET F_KIBO_YAKU = '', F_MAGUTI_YAKU = '', F_OKUYUKI_YAKU = '', F_HINTO = '', "
                    "F_HOSHU_KANRI = '', F_MAGUTI2 = 0, F_OKUYUKI2 = 0")}},
        {1, 0, 4, "T_TATE",
         {Tate::dbl("F_SONOTA_GENKA_RITU"), Tate::memo("F_GENKA_BUN"), Tate::dbl("F_YUKA_MEN_CALC")},
         {sql(STate("UPDATE T_TATE SET F_SONOTA_GENKA_RITU = 0, F_GENKA_BUN = ''"))}},
        {1, 0, 4, "T_MAN",
         {Man::dbl("F_SONOTA_GENKA_RITU"), Man::memo("F_GENKA_BUN"), Man::dbl("F_YUKA_MEN_CALC")},
         {sql(SMan("UPDATE T_MAN SET F_SONOTA_GENKA_RITU = 0, F_GENKA_BUN = ''"))}},
        {1, 0, 4, "T_HYOJUN", {Hyojun::memo("F_HOSEI_BUN")},
         {sql(SHyojun("UPDATE T_HYOJUN SET F_HOSEI_BUN = ''"))}},
        {1, 0, 4, "T_TOTI", {Toti::integer("F_RUIKEI"), Toti::dbl("F_TISEKI_CALC")},
         {sql(SToti("UPDATE T_TOTI SET F_RUIKEI = 0, F_TISEKI_CALC = 0"))}},
        {1, 0, 6, "T_TOTI", {Toti::dbl("F_SHAKUTI_RITU")}, {sql(SToti("UPDATE T_TOTI SET F_SHAKUTI_RITU = 1"))}},
        {1, 0, 6, "T_HIJUN",
         {Hijun::dbl("F_CHUYO_KAKAKU"), Hijun::integer("F_HYOKI_KBN"), Hijun::integer("F_KAISU")},
         {sql(SHijun("UPDATE T_HIJUN SET F_CHUYO_KAKAKU = 0, F_HYOKI_KBN = 0, F_KAISU = 0"))}},
        // The existing F_KOBETU_RITU and F_SIJO_RITU are set, not the new columns ending in 3.
        {1, 0, 6, "T_MAN",
         {Man::dbl("F_HYOJUN_HIJUN"), legacyInt("F_MEN_KBN"), Man::dbl("F_KOBETU_RITU3"), Man::dbl("F_SIJO_RITU3"),
          Man::dbl("F_SISAN_KAKAKU"), Man::dbl("F_HIJUN_KAKAKU")},
         {sql(SMan("UPDATE T_MAN SET F_HYOJUN_HIJUN = 0, F_KOBETU_RITU = 1, F_SIJO_RITU = 1, F_SISAN_KAKAKU = 0, "
                   "F_HIJUN_KAKAKU = 0")),
          legacySql("UPDATE T_MAN SET F_MEN_KBN = 0")}},
        {1, 0, 6, "T_GROUP", {Group::memo("F_HIJUN_HOSEI_BUN")},
         {sql(SGroup("UPDATE T_GROUP SET F_HIJUN_HOSEI_BUN = ''"))}},
        {1, 0, 6, "T_KANI",
         {Kani::text("F_TISEI", 255), Kani::text("F_KOUTEISA", 255), Kani::text("F_SETUMEN_KANKEI", 255),
          Kani::text("F_SIKITI_WARI", 255), Kani::text("F_SEKKEI_RYOHI", 255), Kani::lng("F_TAINO_NENGO_CODE"),
          Kani::text("F_TAINO_NENGO"), Kani::lng("F_TAINO_NEN"), Kani::integer("F_TAINO_TUKI"),
          Kani::integer("F_TAINO_HI")},
         {sql(SKani("UPDATE T_KANI SET F_TISEI = '', F_KOUTEISA = '', F_SETUMEN_KANKEI = '', F_SIKITI_WARI = '', "
                    "F_TAINO_NENGO = '', F_TAINO_NENGO_CODE = 0, F_TAINO_NEN = 0, F_TAINO_TUKI = 0, "
                    "F_TAINO_HI = 0"))}},
        {1, 0, 7, "T_KANI", {Kani::dbl("F_KAISO_RITU"), Kani::dbl("F_ITI_RITU"), Kani::dbl("F_HINTO_RITU")},
         {sql(SKani("UPDATE T_KANI SET F_KAISO_RITU = 1, F_ITI_RITU = 1, F_HINTO_RITU = 1"))}},
        {1, 0, 7, "T_MAN",
         {Man::dbl("F_KYOYU_BUNSI2"), Man::dbl("F_KYOYU_BUNBO2"), Man::dbl("F_YUKA_MEN_CALC2")},
         {sql(SMan("UPDATE T_MAN SET F_KYOYU_BUNSI2 = 1, F_KYOYU_BUNBO2 = 1, F_YUKA_MEN_CALC2 = F_YUKA_MEN_CALC"))}},
        {1, 0, 8, "T_SETUMEN", {Setumen::text("F_FUKUIN_YAKU"), Setumen::text("F_KENTIKU_KIJUN", 255)},
         {sql(SSetumen("UPDATE T_SETUMEN SET F_FUKUIN_YAKU = '', F_KENTIKU_KIJUN = ''"))}},
        {1, 0, 9, "T_HYODAI",
         {Hyodai::lng("F_JIKEN_NENGO_CODE2"), Hyodai::text("F_JIKEN_NENGO2"), Hyodai::lng("F_JIKEN_NEN2"),
          Hyodai::text("F_JIKEN_KIGO2"), Hyodai::text("F_JIKEN_NO2")},
         {sql(SHyodai("UPDATE T_HYODAI SET F_JIKEN_NENGO_CODE2 = 0, F_JIKEN_NENGO2 = '', F_JIKEN_NEN2 = 0, "
                      "F_JIKEN_KIGO2 = '', F_JIKEN_NO2 = ''"))}},
        {1, 0, 9, "T_HYODAI",
         {Hyodai::lng("F_JIKEN_NENGO_CODE3"), Hyodai::text("F_JIKEN_NENGO3"), Hyodai::lng("F_JIKEN_NEN3"),
          Hyodai::text("F_JIKEN_KIGO3"), Hyodai::text("F_JIKEN_NO3")},
         {sql(SHyodai("UPDATE T_HYODAI SET F_JIKEN_NENGO_CODE3 = 0, F_JIKEN_NENGO3 = '', F_JIKEN_NEN3 = 0, "
                      "F_JIKEN_KIGO3 = '', F_JIKEN_NO3 = ''"))}},
        {1, 0, 9, "T_HYODAI",
         {Hyodai::lng("F_JIKEN_NENGO_CODE4"), Hyodai::text("F_JIKEN_NENGO4"), Hyodai::lng("F_JIKEN_NEN4"),
          Hyodai::text("F_JIKEN_KIGO4"), Hyodai::text("F_JIKEN_NO4")},
         {sql(SHyodai("UPDATE T_HYODAI SET F_JIKEN_NENGO_CODE4 = 0, F_JIKEN_NENGO4 = '', F_JIKEN_NEN4 = 0, "
                      "F_JIKEN_KIGO4 = '', F_JIKEN_NO4 = ''"))}},
        {1, 0, 9, "T_HYODAI",
         {Hyodai::lng("F_JIKEN_NENGO_CODE5"), Hyodai::text("F_JIKEN_NENGO5"), Hyodai::lng("F_JIKEN_NEN5"),
          Hyodai::text("F_JIKEN_KIGO5"), Hyodai::text("F_JIKEN_NO5")},
         {sql(SHyodai("UPDATE T_HYODAI SET F_JIKEN_NENGO_CODE5 = 0, F_JIKEN_NENGO5 = '', F_JIKEN_NEN5 = 0, "
                      "F_JIKEN_KIGO5 = '', F_JIKEN_NO5 = ''"))}},
        {1, 0, 9, "T_KENTIKU", {Kentiku::text("F_DATE_TYPE")},
         {sql(SKentiku("UPDATE T_KENTIKU SET F_DATE_TYPE = ''"))}},
        {1, 0, 9, "T_GROUP", {Group::dbl("F_KOBETU_RITU")}, {sql(SGroup("UPDATE T_GROUP SET F_KOBETU_RITU = 1"))}},
        {1, 0, 10, "T_TREE", {Tree::lng("F_SORT_NO")}, {sql(STree("UPDATE T_TREE SET F_SORT_NO = 0"))}},
        {1, 0, 11, "T_GROUP", {Group::integer("F_MEN_KBN")}, {sql(SGroup("UPDATE T_GROUP SET F_MEN_KBN = 0"))}},
        {1, 0, 12, "T_GROUP",
         {Group::text("F_SHOZAI_IT", 255), Group::text("F_SHOZAI_IT_GEN", 255), Group::text("F_TATE_NO_IT", 255),
          Group::text("F_TATE_NO_IT_GEN", 255), Group::text("F_MANSION_NAME", 255),
          Group::text("F_TATE_YOTO", 255), Group::dbl("F_KOSU"), Group::integer("F_KENTIKU_FUMEI"),
          Group::text("F_KOZO_IT", 255), Group::memo("F_SIYO_IT"), Group::memo("F_SETUBI_IT"),
          Group::memo("F_HINTO"), Group::memo("F_KANRI_KETAI_BUN"), Group::memo("F_KANRI_JOKYO"),
          Group::memo("F_TOKKI_JIKO_BUN_IT"), Group::dbl("F_KEIKA_RITU"), Group::dbl("F_TEIRITU_KEI"),
          Group::dbl("F_ZANKA_RITU"), Group::dbl("F_GENKA_RITU")},
         {}},
        // The heading is tied to the report's root node.
        {1, 0, 12, "T_HYODAI", {Hyodai::lng("F_BUKKEN_CODE")},
         {sql(RecordSql<ClsTHyodai, ClsTTree>(
              "UPDATE T_HYODAI SET F_BUKKEN_CODE = T_TREE.F_CODE FROM T_TREE "
              "WHERE T_HYODAI.F_LINK_CODE = T_TREE.F_LINK_CODE AND T_TREE.F_BUKKEN_TYPE = 0")),
          relink("T_HYODAI", ClsTHyodai::names("F_LINK_CODE", "F_BUKKEN_CODE"))}},
        {1, 0, 12, "T_SIKITI", {Sikiti::dbl("F_SHAKUTI_RITU")},
         {sql(SSikiti("UPDATE T_SIKITI SET F_SHAKUTI_RITU = 1"))}},
        {1, 0, 12, "T_TOTI", {Toti::dbl("F_SIKITI_HANI_KAKAKU"), Toti::dbl("F_SIKITI_HANI_TISEKI")}, {}},
        {1, 1, 1, "T_TATE", {Tate::text("F_MEN_TEXT", 255), Tate::text("F_MEN_TEXT_GEN", 255)}, {}},
        {1, 1, 1, "T_MAN", {Man::text("F_MEN_TEXT", 255), Man::text("F_MEN_TEXT_GEN", 255)}, {}},
        {1, 1, 1, "T_GROUP",
         {Group::dbl("F_YUKA_MEN"), Group::dbl("F_YUKA_MEN_GEN"), Group::text("F_MEN_TEXT"),
          Group::text("F_MEN_TEXT_GEN")},
         {}},
        {1, 1, 1, "T_KANI", {Kani::text("F_KANRI_TEXT", 255), Kani::text("F_SHUZEN_TEXT", 255)}, {}},
        {1, 1, 2, "T_HYOJUN", {Hyojun::memo("F_TETE_BUN"), Hyojun::memo("F_SARA_BUN")},
         {sql(SHyojun("UPDATE T_HYOJUN SET F_JIREI_KBN = 2 WHERE F_JIREI_KBN = 3"))}, true},
        {1, 1, 3, "T_HYOJUN", {Hyojun::memo("F_TOTI_RIYU_BUN"), Hyojun::memo("F_SARA_RIYU_BUN")}, {}},
        // Added as Memo here; 1.1.15 finds it, and the alignment of 1.2.33 retypes it.
        {1, 1, 4, "T_GROUP", {Group::memo("F_IKKATU_CHK")}, {}},
        {1, 1, 4, "T_TREE", {},
         {sql(STree("UPDATE T_TREE SET F_TITLE = ? WHERE F_TITLE = ?"), {text("評価書"), text("総括")})}},
        {1, 1, 5, "T_GROUP", {Group::text("F_KOTEI_NENGO"), Group::lng("F_KOTEI_NEN"), Group::memo("F_JIREI_BUN")},
         {}},
        {1, 1, 5, "T_OPTION", {}, {sql(SOption("UPDATE T_OPTION SET F_SETTEI1 = 1 WHERE F_ROW = 14"))}},
        {1, 1, 5, "T_TREE", {Tree::integer("F_SHOYUSHA_PRN_CHK")}, {}},
        {1, 1, 7, "T_KAKUTI", {}, {create<ClsTKakuti>()}},
        {1, 1, 7, "T_TREE", {Tree::text("F_KAKUTI_NO")},
         {sql(STree("UPDATE T_TREE SET F_KAKUTI_NO = ?"), {text("a")})}},
        {1, 1, 14, "T_HYODAI", {Hyodai::integer("F_PRINT_TANI")},
         {sql(SHyodai("UPDATE T_HYODAI SET F_PRINT_TANI = 0"))}},
        {1, 1, 15, "T_GROUP",
         {Group::integer("F_SAIYO_GENKA_CHK"), Group::dbl("F_KAN_GENKA"), Group::dbl("F_TEIRITU_GENKA"),
          Group::dbl("F_TEI_GENKA_HOSEI_RITU"), Group::dbl("F_TEI_GENKA_RITU"), Group::text("F_TEI_GENKA_NAIYO", 255),
          Group::dbl("F_SONOTA_GENKA_RITU"), Group::memo("F_GENKA_BUN"), Group::integer("F_IKKATU_CHK"),
          Group::text("F_KOTEI_NENGO"), Group::lng("F_KOTEI_NEN")},
         {sql(SGroup("UPDATE T_GROUP SET F_SAIYO_GENKA_CHK = 0, F_KAN_GENKA = 0"))}},
        {1, 1, 18, "T_TATE", {}, {genkaHeading<ClsTTate>()}},
        {1, 1, 18, "T_MAN", {}, {genkaHeading<ClsTMan>()}},
        {1, 1, 30, "T_GROUP", {Group::integer("F_TATE_RITU"), Group::integer("F_TOTI_SIJO_RITU")},
         {sql(SGroup("UPDATE T_GROUP SET F_TATE_RITU = 0, F_TOTI_SIJO_RITU = 0"))}},
        {1, 1, 37, "T_OPTION", {},
         {sql(SOption("UPDATE T_OPTION SET F_ROUND = 0 WHERE F_NAIYO = ? AND F_ROUND < 0"), {taiyo})}},
        {1, 1, 40, "T_TOTI", {Toti::integer("F_CHK_ZERO", 1), Toti::integer("F_CHK_ZERO_GEN", 1)},
         {sql(SToti("UPDATE T_TOTI SET F_CHK_ZERO = 1, F_CHK_ZERO_GEN = 1"))}},
        {1, 1, 51, "T_HYOJUN", {Hyojun::dbl("F_TAIZEN_RITU")}, {sql(SHyojun("UPDATE T_HYOJUN SET F_TAIZEN_RITU = 0"))}},
        {1, 1, 51, "T_GROUP", {Group::text("F_KOTEI_TITLE_NO", 255)}, {move(&FillKoteiTitleNo)}},
        // A group's value wins where both a building and its group have one.
        {1, 2, 0, "T_KENTIKU", {Kentiku::integer("F_KENTIKU_FUMEI")},
         {sql(RecordSql<ClsTKentiku, ClsTTate>(
              "UPDATE T_KENTIKU SET F_KENTIKU_FUMEI = T_TATE.F_KENTIKU_FUMEI FROM T_TATE "
              "WHERE T_KENTIKU.F_LINK_CODE = T_TATE.F_LINK_CODE AND T_KENTIKU.F_BUKKEN_CODE = T_TATE.F_BUKKEN_CODE "
              "AND T_TATE.F_KENTIKU_FUMEI IS NOT NULL")),
          sql(RecordSql<ClsTKentiku, ClsTGroup>(
              "UPDATE T_KENTIKU SET F_KENTIKU_FUMEI = T_GROUP.F_KENTIKU_FUMEI FROM T_GROUP "
              "WHERE T_KENTIKU.F_LINK_CODE = T_GROUP.F_LINK_CODE AND T_KENTIKU.F_BUKKEN_CODE = T_GROUP.F_BUKKEN_CODE "
              "AND T_GROUP.F_KENTIKU_FUMEI IS NOT NULL"))}},
        {1, 2, 0, "T_OPTION", {}, {sql(SOption("UPDATE T_OPTION SET F_SETTEI1 = 0 WHERE F_NAIYO = ?"), {taiyo})}},
        {1, 2, 0, "T_HYODAI", {{ClsTHyodai::name("F_SLASH_FLG"), FT::Text, 255, 0, true}},
         {sql(SHyodai("UPDATE T_HYODAI SET F_SLASH_FLG = '0'"))}},
        {1, 2, 1, "T_HYODAI",
         {Hyodai::integer("F_ROUND_CHK"), Hyodai::integer("F_ROUND_KBN"), Hyodai::dbl("F_ROUND1"),
          Hyodai::dbl("F_ROUND2"), Hyodai::dbl("F_ROUND3"), Hyodai::dbl("F_ROUND4"), Hyodai::dbl("F_ROUND5"),
          Hyodai::dbl("F_ROUND6"), Hyodai::dbl("F_ROUND7"), Hyodai::integer("F_TOKKI_FREE_CHK"),
          Hyodai::memo("F_TOKKI_FREE"), Hyodai::text("F_SEIRI_KIGO", 255), Hyodai::text("F_SEIRI_NO", 255)},
         {sql(SHyodai("UPDATE T_HYODAI SET F_ROUND_CHK = 0, F_ROUND_KBN = 0, F_ROUND1 = 0, F_ROUND2 = 0, "
                      "F_ROUND3 = 0, F_ROUND4 = 0, F_ROUND5 = 0, F_ROUND6 = 0, F_ROUND7 = 0, "
                      "F_TOKKI_FREE_CHK = 0, F_TOKKI_FREE = ''"))}},
        {1, 2, 1, "T_TOTI", {Toti::memo("F_TOKI_FREE"), Toti::memo("F_GEN_FREE")},
         {sql(SToti("UPDATE T_TOTI SET F_GEN_FREE = '', F_TOKI_FREE = ''"))}},
        {1, 2, 1, "T_TATE", {Tate::memo("F_TOKI_FREE"), Tate::memo("F_GEN_FREE")},
         {sql(STate("UPDATE T_TATE SET F_GEN_FREE = '', F_TOKI_FREE = ''"))}},
        {1, 2, 1, "T_MAN", {Man::memo("F_TOKI_FREE"), Man::memo("F_GEN_FREE")},
         {sql(SMan("UPDATE T_MAN SET F_GEN_FREE = '', F_TOKI_FREE = ''"))}},
        {1, 2, 1, "T_GROUP", {Group::memo("F_TOKI_FREE"), Group::memo("F_GEN_FREE")},
         {sql(SGroup("UPDATE T_GROUP SET F_GEN_FREE = '', F_TOKI_FREE = ''"))}},
        {1, 2, 2, "T_GROUP", {Group::memo("F_UTIWAKE_BUN")}, {sql(SGroup("UPDATE T_GROUP SET F_UTIWAKE_BUN = ''"))}},
        {1, 2, 6, "T_HYODAI", {Hyodai::memo("F_MOKUTEKI_CHUKI")},
         {sql(SHyodai("UPDATE T_HYODAI SET F_MOKUTEKI_CHUKI = ?"),
              {text("現況欄に記載のない事項については，ほぼ登記簿記載と同じ")})}},
        {1, 2, 10, "T_TOTI",
         {Toti::memo("F_TISEKI_BUN"), Toti::memo("F_TISEKI_GEN_BUN"), Toti::integer("F_CHK_ZERO_CALC")},
         {sql(SToti("UPDATE T_TOTI SET F_CHK_ZERO_CALC = 1")), move(&FillTisekiBun)}},
        {1, 2, 11, "T_TREE", {Tree::text("F_SHOYUSHA_LABEL", 255)},
         {sql(STree("UPDATE T_TREE SET F_SHOYUSHA_LABEL = ?"), {text("所有者")})}},
        {1, 2, 17, "T_TOTI", {Toti::dbl("F_KOBETU_RITU2", 1)}, {sql(SToti("UPDATE T_TOTI SET F_KOBETU_RITU2 = 1"))}},
        {1, 2, 17, "T_TATE", {Tate::dbl("F_KOBETU_RITU2", 1)},
         {sql(STate("UPDATE T_TATE SET F_KOBETU_RITU2 = F_KOBETU_RITU"))}},
        {1, 2, 17, "T_MAN", {Man::dbl("F_KOBETU_RITU2", 1)},
         {sql(SMan("UPDATE T_MAN SET F_KOBETU_RITU2 = F_KOBETU_RITU"))}},
        {1, 2, 18, "T_TREE", {}, {sql(STree("UPDATE T_TREE SET F_GAIKYO_PRN = F_MOKUTEKI_PRN WHERE F_BUKKEN_TYPE = 1"))}},
        {1, 2, 21, "T_SIKITI",
         {Sikiti::integer("F_TISEKI_CHK"), Sikiti::dbl("F_KYOYU_BUNSI", 1), Sikiti::dbl("F_KYOYU_BUNBO", 1),
          Sikiti::dbl("F_TOTI_SIJO_RITU", 1)},
         {sql(SSikiti("UPDATE T_SIKITI SET F_TISEKI_CHK = 0, F_KYOYU_BUNSI = 1, F_KYOYU_BUNBO = 1, "
                      "F_TOTI_SIJO_RITU = 1"))}},
        {1, 2, 23, "T_TOTI", {Toti::integer("F_KOTEI_CHK")}, {koteiChk("T_TOTI")}},
        {1, 2, 23, "T_TATE", {Tate::integer("F_KOTEI_CHK")}, {koteiChk("T_TATE")}},
        {1, 2, 23, "T_MAN", {Man::integer("F_KOTEI_CHK")}, {koteiChk("T_MAN")}},
        {1, 2, 24, "T_SIKITI", {Sikiti::dbl("F_TOTI_SIKITI_KAKAKU"), Sikiti::dbl("F_HANI_RITU")},
         {sql(SSikiti("UPDATE T_SIKITI SET F_HANI_RITU = 1, F_TOTI_SIKITI_KAKAKU = F_SIKITI_KAKAKU"))}},
        {1, 2, 28, "T_HYODAI", {Hyodai::dbl("F_PAGE_OFFSETY")}, {sql(SHyodai("UPDATE T_HYODAI SET F_PAGE_OFFSETY = 0"))}},
        {1, 2, 30, "T_HYOJUN", {Hyojun::text("F_JITEN_YYYYMMDD", 255)}, {move(&FillHyojunJitenDate)}},
        {1, 2, 31, "T_OPTION", {}, {move(&AddKeikaNensuRows)}},
        {1, 2, 33, "T_GROUP", {}, {align<ClsTGroup>()}},

        // Versions 1.3.0 to 2022.9.12: whole tables brought in line with their records.
        {1, 3, 0, "T_CHINTAI", {}, {create<ClsTChintai>()}},
        {1, 3, 0, "T_RYUBOKU", {}, {createKeyed<ClsTRyuboku>(ClsTRyuboku::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW"))}},
        {1, 3, 0, "T_RATE_ROW", {}, {create<ClsTRate>()}},
        {1, 3, 0, "T_CHINRYO", {}, {create<ClsTChinryo>()}},
        {1, 3, 0, "T_SHUEKIUTI", {}, {create<ClsTShuekiUti>()}},
        {1, 3, 0, "T_SHYODAI", {}, {create<ClsTSHyodai>()}},
        {1, 3, 0, "T_DLIST", {}, {create<ClsTDList>()}},
        {1, 3, 0, "T_RATE", {}, {create<ClsTDRate>()}},
        {1, 3, 0, "T_RATET", {}, {create<ClsTDRateT>()}},
        {1, 3, 0, "T_SHUEKI", {}, {align<ClsTShueki>()}},
        {1, 3, 0, "T_GROUP", {},
         {align<ClsTGroup>(), sql(SGroup("UPDATE T_GROUP SET F_UTIWAKE_TOTAL = F_IKKATU_KAKAKU"))}},
        {1, 3, 0, "T_KANI", {}, {align<ClsTKani>()}},
        {1, 3, 0, "T_KAKUTI", {}, {align<ClsTKakuti>()}},
        {1, 3, 4, "T_SIKITI", {}, {align<ClsTSikiti>()}},
        {1, 3, 6, "T_GROUP", {}, {align<ClsTGroup>()}},
        {1, 3, 6, "T_KANI", {}, {align<ClsTKani>()}},
        {1, 3, 6, "T_RYUBOKU", {},
         {align<ClsTRyuboku>(), sql(RecordSql<ClsTRyuboku>("UPDATE T_RYUBOKU SET F_INDEX = 1 WHERE F_ROW > 0")),
          sql(RecordSql<ClsTRyuboku>("UPDATE T_RYUBOKU SET F_INDEX = 0 WHERE F_ROW = 0")),
          relink("T_RYUBOKU", ClsTRyuboku::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_INDEX", "F_ROW"))}},
        {1, 3, 6, "T_HYOJUN", {}, {align<ClsTHyojun>()}},
        {1, 3, 7, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {1, 3, 10, "T_SHYODAI", {}, {align<ClsTSHyodai>()}},
        {1, 3, 15, "T_OPTION", {},
         {sql(SOption("UPDATE T_OPTION SET F_SETTEI1 = 0 WHERE F_NAIYO = ? AND F_SETTEI1 = -1"), {text("時点修正率")})}},
        {1, 3, 15, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {1, 3, 15, "T_TATE", {}, {align<ClsTTate>()}},
        {1, 3, 15, "T_MAN", {}, {align<ClsTMan>()}},
        {1, 3, 15, "T_GROUP", {}, {align<ClsTGroup>()}},
        {1, 3, 16, "T_JITEN", {}, {create<ClsTJiten>()}},
        {1, 3, 16, "T_TATE", {}, {sql(STate("UPDATE T_TATE SET F_CHK_ZERO = 1, F_CHK_ZERO_GEN = 1, F_CHK_ZERO_CALC = 1"))}},
        {1, 3, 16, "T_MAN", {}, {sql(SMan("UPDATE T_MAN SET F_CHK_ZERO = 1, F_CHK_ZERO_GEN = 1, F_CHK_ZERO_CALC = 1"))}},
        {1, 3, 16, "T_GROUP", {},
         {sql(SGroup("UPDATE T_GROUP SET F_CHK_ZERO = 1, F_CHK_ZERO_GEN = 1, F_CHK_ZERO_CALC = 1"))}},
        {1, 3, 17, "T_OPTION", {},
         {sql(SOption("UPDATE T_OPTION SET F_WASEKI = F_SETTEI1 WHERE F_NAIYO = ? OR F_NAIYO = ?"),
              {text("時点修正率"), text("経過年数")}),
          sql(SOption("UPDATE T_OPTION SET F_SETTEI1 = 0 WHERE F_NAIYO = ? OR F_NAIYO = ?"),
              {text("時点修正率"), text("経過年数")})}},
        {1, 3, 21, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {1, 3, 21, "T_KAKUTI", {}, {align<ClsTKakuti>()}},
        {1, 3, 24, "T_TATE", {}, {align<ClsTTate>()}},
        {1, 3, 24, "T_GROUP", {}, {align<ClsTGroup>()}},
        {1, 3, 27, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {1, 3, 29, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {1, 3, 30, "T_CHINRYO", {}, {align<ClsTChinryo>()}},
        {1, 3, 32, "T_MAN", {}, {align<ClsTMan>(), sql(SMan("UPDATE T_MAN SET F_KOZO_SEN = F_KOZO"))}},
        {1, 3, 36, "T_TOTI", {}, {align<ClsTToti>(), sql(SToti("UPDATE T_TOTI SET F_SIKITI_CHK = 0"))}},
        {1, 3, 41, "T_HYODAI", {}, {align<ClsTHyodai>(), sql(SHyodai("UPDATE T_HYODAI SET F_KENGAI_CHK = 0"))}},
        {1, 3, 45, "T_HYODAI", {}, {align<ClsTHyodai>(), sql(SHyodai("UPDATE T_HYODAI SET F_KENGAI_CHK = 0"))}},
        // Only the one label cell of the cash-flow sheet, and only while it holds the old text.
        {1, 3, 46, "T_DLIST", {},
         {sql(RecordSql<ClsTDList>("UPDATE T_DLIST SET F_DATA = ? WHERE F_SS_INDEX = 19 AND F_ROW = 9 AND F_COL = 1 "
                                   "AND F_DATA = ?"),
              {text("G DCF法による価格(円)　A＋F"), text("G DCF法による価格(円)　A＋B")})}},
        {1, 3, 46, "T_GROUP", {}, {align<ClsTGroup>()}},
        {1, 3, 46, "T_TOTI", {}, {align<ClsTToti>()}},
        {1, 3, 46, "T_TATE", {}, {align<ClsTTate>()}},
        {1, 3, 46, "T_MAN", {}, {align<ClsTMan>()}},
        {1, 3, 56, "T_HYODAI", {},
         {align<ClsTHyodai>(), sql(SHyodai("UPDATE T_HYODAI SET F_SONOTA_KISAI_TXT = ''"))}},
        {1, 3, 61, "T_TOTI", {}, {align<ClsTToti>()}},
        {1, 3, 61, "T_TATE", {}, {align<ClsTTate>()}},
        {1, 3, 61, "T_GROUP", {}, {align<ClsTGroup>()}},
        {1, 3, 65, "T_TATE", {}, {align<ClsTTate>()}},
        {1, 3, 65, "T_MAN", {}, {align<ClsTMan>()}},
        {1, 3, 72, "T_HYODAI", {}, {replaceIn(hyodaiRec, ClsTHyodai::name("F_MOKUTEKI_CHUKI"))}},
        {1, 3, 72, "T_TATE", {}, {replaceIn(tateRec, ClsTTate::name("F_KENTIKU_BUN"))}},
        {1, 3, 72, "T_KENTIKU", {}, {replaceIn(kentikuRec, ClsTKentiku::name("F_DATE_TYPE"))}},
        {1, 4, 0, "T_SHUEKIUTINO2", {}, {create<ClsTShuekiUtiNo2>()}},
        {1, 4, 0, "T_CHINRYONO2", {}, {create<ClsTChinryoNo2>()}},
        {1, 4, 1, "T_GROUP", {}, {align<ClsTGroup>()}},
        {1, 4, 3, "T_SHUEKI", {}, {align<ClsTShueki>()}},
        {1, 4, 4, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {1, 4, 5, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {1, 4, 10, "T_GROUP", {}, {align<ClsTGroup>()}},
        {1, 4, 12, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {1, 4, 14, "T_HYOJUN", {}, {align<ClsTHyojun>()}},
        {1, 4, 16, "T_OPTION", {},
         {sql(SOption("UPDATE T_OPTION SET F_SETTEI1 = 0 WHERE F_NAIYO = ? AND F_SETTEI1 = -1"), {text("個別格差")})}},
        {1, 4, 20, "T_OPTION", {},
         {sql(SOption("UPDATE T_OPTION SET F_SETTEI1 = 1 WHERE F_NAIYO = ? AND F_SETTEI1 = -1"), {text("評価額")})}},
        {1, 4, 26, "T_TOTI", {}, {align<ClsTToti>()}},
        {1, 4, 26, "T_TATE", {}, {align<ClsTTate>()}},
        {1, 4, 26, "T_MAN", {}, {align<ClsTMan>()}},
        {1, 4, 26, "T_GROUP", {}, {align<ClsTGroup>()}},
        {1, 5, 1, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {1, 5, 1, "T_GROUP", {}, {align<ClsTGroup>()}},
        {1, 5, 1, "T_KYOYO", {}, {create<ClsTKyoyo>()}},
        {1, 5, 1, "T_TOTI", {}, {align<ClsTToti>()}},
        {1, 5, 1, "T_TATE", {}, {align<ClsTTate>()}},
        {1, 5, 4, "T_KYOYO", {}, {align<ClsTKyoyo>()}},
        {1, 5, 14, "T_GROUP", {}, {align<ClsTGroup>()}},
        {1, 5, 14, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {1, 5, 18, "T_KYOYO", {}, {align<ClsTKyoyo>()}},
        {1, 5, 24, "T_KYOYO", {}, {align<ClsTKyoyo>()}},
        {1, 5, 28, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {1, 5, 35, "T_GROUP", {}, {align<ClsTGroup>()}},
        {1, 5, 41, "T_OPTION", {},
         {sql(SOption("UPDATE T_OPTION SET F_SETTEI1 = 0 WHERE F_NAIYO = ? AND F_SETTEI1 = -1"),
              {text("競売市場性修正率")})}},
        {1, 5, 46, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {1, 5, 47, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {2012, 12, 12, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {2012, 12, 12, "T_KANI", {}, {align<ClsTKani>()}},
        {2012, 12, 12, "T_GROUP", {}, {align<ClsTGroup>()}},
        {2012, 12, 12, "T_SHYODAI", {}, {align<ClsTSHyodai>()}},
        {2012, 12, 12, "T_TOTI", {}, {align<ClsTToti>()}},
        {2012, 12, 12, "T_TATE", {}, {align<ClsTTate>()}},
        {2012, 12, 12, "T_MAN", {}, {align<ClsTMan>()}},
        {2013, 2, 27, "T_OPTION", {}, {align<ClsTOption>()}},
        {2013, 3, 1, "T_KANI", {}, {align<ClsTKani>()}},
        {2013, 3, 4, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {2013, 4, 22, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {2013, 4, 23, "T_SONOTA_KOJO", {}, {create<ClsTSonotaKojo>()}},
        {2013, 10, 22, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {2013, 10, 29, "T_YUKAMEN", {}, {align<ClsTYukaMen>()}},
        {2014, 2, 13, "T_GROUP", {}, {align<ClsTGroup>()}},
        {2014, 3, 3, "T_KENTIKU", {}, {align<ClsTKentiku>()}},
        {2014, 3, 3, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {2014, 3, 10, "T_KANI", {}, {align<ClsTKani>()}},
        // "ＭＳ 明朝": full-width ＭＳ, a half-width space.
        {2014, 4, 14, "T_HYODAI", {},
         {align<ClsTHyodai>(),
          sql(SHyodai("UPDATE T_HYODAI SET F_TANTO_FONT_NAME = ?, F_TANTO_FONT_SIZE = 16, F_TANTO_FONT_BOLD = 0"),
              {text("ＭＳ 明朝")})}},
        {2014, 4, 24, "T_TOTI", {}, {align<ClsTToti>()}},
        {2014, 5, 9, "T_HYODAI", {},
         {align<ClsTHyodai>(), sql(SHyodai("UPDATE T_HYODAI SET F_HOSEI_BUN_FONT_SIZE = 0, F_KISO_BKN_TITLE = 0"))}},
        {2014, 6, 3, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {2014, 6, 6, "T_OPTION", {},
         {sql(SOption("UPDATE T_OPTION SET F_NAIYO = ? WHERE F_NAIYO = ?"), {text("床面積"), text("床面積合計印字")})}},
        {2014, 6, 6, "T_TATE", {}, {align<ClsTTate>()}},
        {2014, 6, 6, "T_MAN", {}, {align<ClsTMan>()}},
        {2014, 6, 18, "T_MOKUROKU", {}, {create<ClsTMokuroku>()}},
        {2014, 8, 28, "T_OPTION", {},
         {sql(SOption("UPDATE T_OPTION SET F_SETTEI1 = 0 WHERE F_NAIYO = ?"), {text("構成割合")})}},
        // Listed after 2014.8.28: a stamp between 2014.2.13 and 2014.2.19 still runs it.
        {2014, 2, 19, "T_GROUP", {}, {align<ClsTGroup>()}},
        {2015, 2, 2, "T_GROUP", {}, {align<ClsTGroup>()}},
        {2015, 2, 2, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {2015, 7, 22, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {2016, 4, 28, "T_KANI", {}, {align<ClsTKani>()}},
        {2016, 12, 6, "T_OPTION", {},
         {sql(SOption("UPDATE T_OPTION SET F_SETTEI1 = 1 WHERE F_ROW = 3 AND F_SETTEI1 = -1"))}},
        {2019, 8, 20, "T_HYODAI", {}, {align<ClsTHyodai>()}},
        {2020, 9, 20, "T_TOTI", {}, {align<ClsTToti>()}},
        {2020, 9, 20, "T_TATE", {}, {align<ClsTTate>()}},
        {2020, 9, 20, "T_MAN", {}, {align<ClsTMan>()}},
        {2021, 3, 21, "T_KYOYO", {}, {align<ClsTKyoyo>()}},
        {2022, 9, 12, "T_HYODAI", {},
         {align<ClsTHyodai>(),
          sql(SHyodai("UPDATE T_HYODAI SET F_TOTEN_CHK = ?"), {vb::Variant(totenDefault ? 1 : 0)})}},
    };
}

// Resolves the default while making the field that addField takes: the text "0" when
// textDefaultZero is set, numericDefault for columns that are neither Text nor Memo, and none for
// the remaining text columns.
dao::FieldDef fieldOf(const Col& c)
{
    dao::FieldDef f(QString::fromLatin1(c.name), c.type, c.size);
    // F_SLASH_FLG in 1.2.0 is the one column with this flag. Its type is Text, so the second
    // branch would leave it without a default.
    if (c.textDefaultZero)
        f.defaultValue = vb::Variant(QStringLiteral("0"));
    else if (c.type != FT::Text && c.type != FT::Memo)
        f.defaultValue = vb::Variant(c.numericDefault);
    return f;
}

}  // namespace report_ladder_data
}  // namespace

// Builds a new list on each call and executes nothing. A row becomes one step with a flat list of
// closures, one for each column and one for each change, so that they can be run one by one. In
// 1.1.15 that keeps the three columns added earlier from holding up the other eight.
std::vector<LadderStep> ReportLadderSteps(bool totenDefault)
{
    using namespace report_ladder_data;
    std::vector<LadderStep> steps;
    // The loop keeps the returned table alive until it ends, and the non-const reference allows
    // the changes to be moved out of each row.
    for (Row& row : rows(totenDefault)) {
        LadderStep step{row.major, row.minor, row.revision, {}, {}};
        std::vector<std::function<void(dao::Database&)>> additions;
        const QString table = QString::fromLatin1(row.table);
        for (const Col& c : row.columns) {
            // The closure captures this field by value and not c, because c refers into the table,
            // which is destroyed once the loop is over.
            const dao::FieldDef f = fieldOf(c);
            additions.push_back([table, f](dao::Database& db) { db.addField(table, f); });
        }
        if (row.changesFirst) {
            // For 1.1.2 this gives the UPDATE of F_JIREI_KBN, then the additions of F_TETE_BUN and
            // F_SARA_BUN. The changes are not read again after the move.
            step.statements = std::move(row.changes);
            step.statements.insert(step.statements.end(), additions.begin(), additions.end());
        } else {
            // 1.0.1 has eight columns and two changes, so its additions take places 1 to 8 and its
            // UPDATEs 9 and 10. Those UPDATEs name the new columns and could not run on a table
            // that still lacks them.
            step.statements = std::move(additions);
            step.statements.insert(step.statements.end(), row.changes.begin(), row.changes.end());
        }
        // The steps keep the order of the rows. Nothing is sorted by stamp here, so the position
        // of a row in the table decides its place in the ladder.
        steps.push_back(std::move(step));
    }
    return steps;
}
