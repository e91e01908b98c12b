// Times the cost-approach value screen's life under the full recalculation:
// frmH21 opened hidden on a group of 60 properties in 10 lots (40 lands, 20
// buildings, every record filled), its tables loaded and computed, its texts
// composed, saved and closed. Beside it, a bare loop over the same file with
// prepared statements reads the rows the loaders read and writes the columns
// the save writes. Then frmH295 on a format-12 group of the same make (its
// composing stores the screen once per lot) and frmH294 on a forest group of
// 10 lots with standing trees. Prints the time per group of each; asserts
// nothing. The income-approach screen frmH22 on a format-1 group of the
// same 60 properties and two income nodes: RecalcAll after a typed share (the
// screen's handling of the cell, shown again), and its life under the full
// recalculation (opened hidden, texts composed, saved and closed). The H27
// standard screen frmH216 on a format-18 group of the same 60 properties
// (composing stores the screen once per lot and three times more).
// recalculation (opened hidden, texts composed, saved and closed). The
// machinery screens frmH211 and frmH221 on groups of the same 60 properties
// with 100 shared-use items under the buildings: one machinery edit (the
// item, the lump-sum table and the sums, shown again) and the life under the
// full recalculation, beside the bare loop with the items' rows read and
// written.
#include "ScreenBench.h"
#include "BenchTiming.h"
#include "db/TableRecord.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlFunctions.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "records/ClsTKakuti.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTShueki.h"
#include "records/ClsTRyuboku.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "screens/value/CostValueScreen.h"
#include "screens/value/H216ValueScreen.h"
#include "screens/value/IncomeLayout.h"
#include "screens/value/IncomeRoutines.h"
#include "screens/value/IncomeValueModel.h"
#include "screens/value/IncomeValueScreen.h"
#include "screens/value/NewFormatValueScreen.h"
#include "screens/value/KyoyoIncomeScreen.h"
#include "screens/value/KyoyoLayout.h"
#include "screens/value/KyoyoValueScreen.h"
#include "screens/value/LandValueScreen.h"
#include "support/ReportBuilder.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The lands are dealt out over the lots in turn, four to a lot; the buildings carry no lot number.
// The first printed line and the edit loop use kLands + kBuildings as the row count.
constexpr int kLots = 10;
constexpr int kLands = 40;
constexpr int kBuildings = 20;

// The same rows read and the same columns written with prepared statements.
class BareValueLoop {
public:
    // Plain SQLite does not know JETTEXT, the collation named by the lot query in run, so the
    // registration has to come before a statement is prepared.
    BareValueLoop(const QString& path, std::int32_t report, std::int32_t group) : report_(report), group_(group)
    {
        sqlite3_open(path.toUtf8().constData(), &db_);
        dao::SqlFunctions::registerOn(db_);
    }
    // run finalizes its statements before it returns, so none is left to keep the connection from
    // closing.
    ~BareValueLoop() { sqlite3_close(db_); }

    // One round for one group: a transaction that reads, then one that writes. Statements are
    // prepared anew in each round, so preparing is part of the time per group. The values written
    // are made up, so a screen to be timed on the same group must run before this.
    void run()
    {
        exec("BEGIN");
        std::vector<std::pair<int, int>> nodes;  // code, kind
        // Type 1, the unified lot itself, is left out while its type 2 members are taken. Only
        // nodes with F_HYOKA_CHK = 1 count.
        sqlite3_stmt* tree = prepare("SELECT F_CODE, F_BUKKEN_TYPE FROM T_TREE WHERE F_LINK_CODE = ?1 AND F_GROUP_NO = ?2 "
                                     "AND F_HYOKA_CHK = 1 AND (F_TOTI_TYPE = 0 OR F_TOTI_TYPE = 2) ORDER BY F_ROW");
        bindKeys(tree);
        while (sqlite3_step(tree) == SQLITE_ROW)
            nodes.emplace_back(sqlite3_column_int(tree, 0), sqlite3_column_int(tree, 1));
        sqlite3_finalize(tree);
        sqlite3_stmt* toti = prepare("SELECT * FROM T_TOTI WHERE F_LINK_CODE = ?1 AND F_BUKKEN_CODE = ?2");
        sqlite3_stmt* tate = prepare("SELECT * FROM T_TATE WHERE F_LINK_CODE = ?1 AND F_BUKKEN_CODE = ?2");
        double sum = 0;
        // The land, site-right and valuation tables read each land; the
        // building and valuation tables each building.
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& [code, kind] : nodes) {
                // Kind 2 is read from T_TOTI; a node of another kind is looked up in T_TATE, where
                // one without a row simply adds nothing.
                sqlite3_stmt* s = kind == 2 ? toti : tate;
                sqlite3_bind_int(s, 1, report_);
                sqlite3_bind_int(s, 2, code);
                // Adding up the columns makes SQLite decode them. The sum mixes codes, rates and
                // amounts and both passes, so it has no meaning as a price; it only feeds the
                // writes below.
                if (sqlite3_step(s) == SQLITE_ROW)
                    for (int c = 0; c < sqlite3_column_count(s); ++c)
                        sum += sqlite3_column_double(s, c);
                // SQLite refuses new bindings on a statement that has been stepped and not reset.
                sqlite3_reset(s);
            }
        sqlite3_finalize(toti);
        sqlite3_finalize(tate);
        std::vector<QByteArray> lots;
        // A missing lot number is read as an empty text, so such lands form one lot of their own.
        // Grouping goes by the collation, so numbers it holds equal fall together.
        sqlite3_stmt* lotList = prepare("SELECT COALESCE(F_KAKUTI_NO, '') COLLATE JETTEXT AS N FROM T_TREE "
                                        "WHERE F_LINK_CODE = ?1 AND F_GROUP_NO = ?2 AND F_BUKKEN_TYPE = 2 "
                                        "AND F_TOTI_TYPE <> 1 AND F_HYOKA_CHK = 1 GROUP BY N ORDER BY N");
        bindKeys(lotList);
        // The text is copied into the QByteArray at once, because SQLite's pointer is valid only
        // until the next step.
        while (sqlite3_step(lotList) == SQLITE_ROW)
            lots.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(lotList, 0)));
        sqlite3_finalize(lotList);
        sqlite3_stmt* lot = prepare("SELECT * FROM T_KAKUTI WHERE F_LINK_CODE = ?1 AND F_BUKKEN_CODE = ?2 "
                                    "AND F_KAKUTI_NO = ?3");
        for (const QByteArray& no : lots) {
            // In this table F_BUKKEN_CODE holds the code of the group, so the common keys fit and
            // only the lot number changes from round to round.
            bindKeys(lot);
            sqlite3_bind_text(lot, 3, no.constData(), int(no.size()), SQLITE_TRANSIENT);
            sqlite3_step(lot);
            sqlite3_reset(lot);
        }
        sqlite3_finalize(lot);
        exec("COMMIT");

        exec("BEGIN");
        // Shared by both tables, which need the same column names. The keys are ?1 and ?2 and the
        // ten values ?3 to ?12, as the loop below binds them.
        const char* columns = " SET F_KYOYU_BUNSI = ?3, F_KYOYU_BUNBO = ?4, F_SIJO_RITU = ?5, F_QUELBO_RITU = ?6, "
                              "F_SENYU_RITU = ?7, F_SENYU_GAKU = ?8, F_KOJO_RITU = ?9, F_KOJO_GAKU = ?10, "
                              "F_SISAN_KAKAKU = ?11, F_HYOKAGAKU = ?12 WHERE F_LINK_CODE = ?1 AND F_BUKKEN_CODE = ?2";
        // The joined text is a temporary that lives until the end of this statement, long enough
        // for prepare to read it.
        sqlite3_stmt* wToti = prepare((QByteArray("UPDATE T_TOTI") + columns).constData());
        sqlite3_stmt* wTate = prepare((QByteArray("UPDATE T_TATE") + columns).constData());
        for (const auto& [code, kind] : nodes) {
            sqlite3_stmt* s = kind == 2 ? wToti : wTate;
            sqlite3_bind_int(s, 1, report_);
            sqlite3_bind_int(s, 2, code);
            // Gives the ten columns different numbers: a sum of 2,000,000,000 writes 5 to ?3 and
            // 14 to ?12.
            for (int p = 3; p <= 12; ++p)
                sqlite3_bind_double(s, p, sum / 1e9 + p);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(wToti);
        sqlite3_finalize(wTate);
        sqlite3_stmt* wLot = prepare("UPDATE T_KAKUTI SET F_ROW = ?4, F_TOTI_RIYU_BUN = ?5, F_HOSEI_BUN = ?6 "
                                     "WHERE F_LINK_CODE = ?1 AND F_BUKKEN_CODE = ?2 AND F_KAKUTI_NO = ?3");
        int row = 0;
        for (const QByteArray& no : lots) {
            bindKeys(wLot);
            sqlite3_bind_text(wLot, 3, no.constData(), int(no.size()), SQLITE_TRANSIENT);
            // Rows are numbered from 1 in the order the lot query returned them.
            sqlite3_bind_int(wLot, 4, ++row);
            // SQLITE_STATIC spares a copy and is right here because a literal outlives the
            // statement. The lot number above is bound with SQLITE_TRANSIENT, so SQLite takes its
            // own copy.
            sqlite3_bind_text(wLot, 5, "文章", -1, SQLITE_STATIC);
            sqlite3_bind_text(wLot, 6, "補正", -1, SQLITE_STATIC);
            sqlite3_step(wLot);
            sqlite3_reset(wLot);
        }
        sqlite3_finalize(wLot);
        // ?3 stands twice, so one binding fills both amount columns.
        sqlite3_stmt* wGroup = prepare("UPDATE T_GROUP SET F_IKKATU_KAKAKU = ?3, F_UTIWAKE_TOTAL = ?3, "
                                       "F_TOTI_HOSEI_BUN = ?4 WHERE F_LINK_CODE = ?1 AND F_BUKKEN_CODE = ?2");
        bindKeys(wGroup);
        sqlite3_bind_double(wGroup, 3, sum);
        sqlite3_bind_text(wGroup, 4, "補正率", -1, SQLITE_STATIC);
        sqlite3_step(wGroup);
        sqlite3_finalize(wGroup);
        exec("COMMIT");
    }

private:
    void exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    // The caller owns the statement and has to finalize it.
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
        return s;
    }
    // Sets ?2 to the group. Statements that go property by property bind ?2 themselves, to the
    // property's code.
    void bindKeys(sqlite3_stmt* s)
    {
        sqlite3_bind_int(s, 1, report_);
        sqlite3_bind_int(s, 2, group_);
    }

    sqlite3* db_ = nullptr;
    std::int32_t report_;
    std::int32_t group_;
};

// A group of 40 lands and 20 buildings in 10 lots, every record filled,
// composing its texts.
std::int32_t buildPropertyGroup(ReportBuilder& b, const QString& title, std::int16_t format)
{
    // The format is what sets the groups made here apart; main asks for 0, 12 and 18 with
    // otherwise equal contents.
    const std::int32_t group = b.group(title, format);
    b.option(group, {{QStringLiteral("文章自動作成"), 1}, {QStringLiteral("市場性修正率"), 1}});
    for (int i = 0; i < kLands; ++i) {
        // i = 0 gives lot 1, i = 9 lot 10 and i = 10 lot 1 again, so lot 1 holds lands 1, 11, 21
        // and 31.
        const QString lot = QString::number(i % kLots + 1);
        const std::int32_t land =
            b.node(2, QString::number(i + 1), group, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(lot)}});
        // The base price rises by 1 with each land, so no two lands have the same figures.
        b.row<ClsTToti>(land, {{ClsTToti::col("F_KISO_KAKAKU"), vb::Variant(10000000.0 + i)},
                               {ClsTToti::col("F_SIKITI_KAKAKU"), vb::Variant(2000000.0)},
                               {ClsTToti::col("F_KOBETU_RITU"), vb::Variant(0.95)},
                               {ClsTToti::col("F_TATE_RITU"), vb::Variant(0.9)},
                               {ClsTToti::col("F_SIJO_RITU"), vb::Variant(0.9)}});
    }
    // Titles go on where the lands stop, from 41 to 60.
    for (int i = 0; i < kBuildings; ++i)
        b.row<ClsTTate>(b.node(3, QString::number(kLands + i + 1), group),
                        {{ClsTTate::col("F_KISO_KAKAKU"), vb::Variant(8000000.0)},
                         {ClsTTate::col("F_SIKITI_KAKAKU"), vb::Variant(2000000.0)}});
    // The lot rows hang on the group and must use the same number texts, 1 to 10, that the lands
    // carry in F_KAKUTI_NO.
    for (int l = 1; l <= kLots; ++l)
        b.row<ClsTKakuti>(group, {{ClsTKakuti::col("F_KAKUTI_NO"), vb::Variant(QString::number(l))}});
    return group;
}

// A forest group of 10 lots, each of 4 lands and standing trees with their value page.
std::int32_t buildForestGroup(ReportBuilder& b)
{
    const std::int32_t group = b.group(QStringLiteral("山林"), 11);
    b.option(group, {{QStringLiteral("文章自動作成"), 1}, {QStringLiteral("占有減価"), 1}});
    for (int l = 1; l <= kLots; ++l) {
        // Shared by the four lands and the standing trees of the lot, which puts all five nodes
        // under one lot number.
        const ReportBuilder::Values lot{{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QString::number(l))}};
        for (int i = 0; i < 4; ++i)
            b.row<ClsTToti>(b.node(2, QStringLiteral("%1-%2").arg(l).arg(i), group, lot),
                            {{ClsTToti::col("F_KISO_KAKAKU"), vb::Variant(3000000.0 + i)},
                             {ClsTToti::col("F_KOBETU_RITU"), vb::Variant(0.95)},
                             {ClsTToti::col("F_SENYU_RITU"), vb::Variant(0.8)}});
        b.row<ClsTRyuboku>(b.node(13, QStringLiteral("立木%1").arg(l), group, lot),
                           {{ClsTRyuboku::col("F_ROW"), vb::Variant(std::int32_t{0})},
                            {ClsTRyuboku::col("F_IKKATU_KAKAKU"), vb::Variant(1500000.0)}});
    }
    return group;
}

// The same properties in a format-1 group (or another income format's), with two income nodes.
std::int32_t buildIncomeGroup(ReportBuilder& b, const QString& title = QStringLiteral("Ｃ"), std::int16_t format = 1)
{
    // Unlike buildPropertyGroup this writes no T_KAKUTI rows, though the lands carry lot numbers
    // in the same way.
    const std::int32_t incomeGroup = b.group(title, format);
    b.option(incomeGroup, {{QStringLiteral("文章自動作成"), 1}, {QStringLiteral("調整後価格"), 1}});
    for (int i = 0; i < kLands; ++i) {
        const QString lot = QString::number(i % kLots + 1);
        const std::int32_t land =
            b.node(2, QString::number(i + 1), incomeGroup, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(lot)}});
        b.row<ClsTToti>(land, {{ClsTToti::col("F_KISO_KAKAKU"), vb::Variant(10000000.0 + i)},
                               {ClsTToti::col("F_SEKI_KAKAKU"), vb::Variant(9000000.0 + i)},
                               {ClsTToti::col("F_SIKITI_KAKAKU"), vb::Variant(2000000.0)},
                               {ClsTToti::col("F_QUELBO_RITU"), vb::Variant(0.7)}});
    }
    for (int i = 0; i < kBuildings; ++i)
        b.row<ClsTTate>(b.node(3, QString::number(kLands + i + 1), incomeGroup),
                        {{ClsTTate::col("F_KISO_KAKAKU"), vb::Variant(8000000.0)},
                         {ClsTTate::col("F_SEKI_KAKAKU"), vb::Variant(10000000.0)}});
    // One node for each price, both with the same title, so the amount is what tells them apart.
    for (double price : {300000000.0, 125000000.0})
        b.row<ClsTShueki>(b.node(6, QStringLiteral("収"), incomeGroup),
                          {{ClsTShueki::col("F_SHUEKI_KAKAKU"), vb::Variant(price)}});
    return incomeGroup;
}

// 100 shared-use items spread over the group's buildings.
void addMachinery(ReportBuilder& b, dao::Database& db, std::int32_t report, std::int32_t group)
{
    // The buildings are looked up in T_TREE, so the group has to be built before this is called.
    // The block ends the recordset before new nodes are written.
    std::vector<std::int32_t> buildings;
    {
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? AND F_BUKKEN_TYPE = 3"),
            {vb::Variant(report), vb::Variant(group)});
        for (; !rs.eof(); rs.moveNext())
            buildings.push_back(rs.value(0).toLong());
    }
    // Items go round the buildings: with 20 of them each gets five, and item 21 is back at the
    // first. The test for an empty list also keeps the remainder from dividing by zero.
    // F_MOKUROKU_UMU_KBN alternates, 50 items with 0 and 50 with 1.
    for (int i = 0; i < 100 && !buildings.empty(); ++i)
        b.row<ClsTKyoyo>(b.node(14, QStringLiteral("機%1").arg(i + 1), buildings[std::size_t(i) % buildings.size()]),
                         {{ClsTKyoyo::col("F_KISO_KAKAKU"), vb::Variant(100000.0 + i)},
                          {ClsTKyoyo::col("F_MOKUROKU_UMU_KBN"), vb::Variant(std::int16_t(i % 2))},
                          {ClsTKyoyo::col("F_QUELBO_RITU"), vb::Variant(0.7)}});
}

// The items' rows read and their eight columns written with prepared statements.
void bareKyoyo(const QString& path, std::int32_t report, std::int32_t group)
{
    // Opens and closes its own connection, so that cost is in each call, whereas BareValueLoop
    // keeps one connection over its runs.
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT K.* FROM T_TREE T JOIN T_KYOYO K ON K.F_LINK_CODE = T.F_LINK_CODE AND "
                       "K.F_BUKKEN_CODE = T.F_CODE WHERE T.F_LINK_CODE = ?1 AND T.F_GROUP_NO = ?2 AND "
                       "T.F_BUKKEN_TYPE = 14 AND T.F_HYOKA_CHK = 1 ORDER BY T.F_ROW",
                       -1, &read, nullptr);
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v2(db,
                       "UPDATE T_KYOYO SET F_SIJO_RITU = ?3, F_QUELBO_RITU = ?3, F_SENYU_RITU = ?3, F_SENYU_GAKU = ?3, "
                       "F_KOJO_RITU = ?3, F_KOJO_GAKU = ?3, F_SISAN_KAKAKU = ?3, F_HYOKAGAKU = ?3 "
                       "WHERE F_LINK_CODE = ?1 AND F_BUKKEN_CODE = ?2",
                       -1, &write, nullptr);
    sqlite3_bind_int(read, 1, report);
    sqlite3_bind_int(read, 2, group);
    // The codes are collected first, so the updates do not change T_KYOYO while the query is still
    // reading it.
    std::vector<int> codes;
    // Column 2 is taken by position and then used as F_BUKKEN_CODE, so this depends on that being
    // the third column of T_KYOYO.
    while (sqlite3_step(read) == SQLITE_ROW)
        codes.push_back(sqlite3_column_int(read, 2));
    for (int code : codes) {
        sqlite3_bind_int(write, 1, report);
        sqlite3_bind_int(write, 2, code);
        // ?3 stands in all eight assignments, so one binding sets the eight columns.
        sqlite3_bind_double(write, 3, 0.7);
        sqlite3_step(write);
        sqlite3_reset(write);
    }
    // Both statements must be finalized before the close, which SQLite refuses while one is open.
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A machinery screen opened hidden on the group: `edits` machinery edits
// (ms each), then `n` lives under the full recalculation (ms per group).
template <class Screen, class Make>
std::pair<double, double> timeMachinery(Make make, const QString& folder, std::int32_t report, std::int32_t group,
                                        int edits, int n)
{
    // The first screen serves the edits alone: opening and closing it lie outside their clock.
    // edits and n are divisors and must not be 0.
    double editMs = 0;
    {
        std::unique_ptr<Screen> s = make();
        s->ShowForm(folder, report, group, false);
        const auto editStart = std::chrono::steady_clock::now();
        // Calls the change handler directly, going through rows 1 to 100: 200 edits visit each
        // item twice, 30 only the first thirty. No cell is written here beforehand.
        for (int i = 0; i < edits; ++i)
            s->vaSpread1_Change(value::kKyoyoHyoka, value::kKhQuelbo, 1 + i % 100);
        editMs = msSince(editStart) / edits;
        s->close();
    }
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        // make returns a new screen for each life, so building and destroying it count in the
        // average.
        std::unique_ptr<Screen> s = make();
        s->ShowForm(folder, report, group, false);
        s->CreateBun();
        s->close();
    }
    return {editMs, msSince(start) / n};
}

// The screen of `kind` opened hidden on the group, composed and closed, `n` times; ms per group.
double timeScreens(ValueScreenKind kind, const QString& folder, std::int32_t report, std::int32_t group, int n)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        // Held by the base type so that one loop serves both classes; H293 and H294 need
        // LandValueScreen, while H295 is a CostValueScreen.
        std::unique_ptr<CostValueScreen> s;
        if (kind == ValueScreenKind::H293 || kind == ValueScreenKind::H294)
            s = std::make_unique<LandValueScreen>(kind);
        else
            s = std::make_unique<CostValueScreen>(kind);
        s->ShowForm(folder, report, group, false);
        s->CreateBun();
        s->close();
    }
    return msSince(start) / n;
}

}  // namespace

int main(int argc, char** argv)
{
    ScreenBench bench(argc, argv, "value_screen_bench");
    if (!bench.ok)
        return 1;
    ui::MsgRecorder& boxes = bench.boxes;
    dao::Database& db = bench.db;
    const BenchReport& made = bench.made;
    ReportBuilder b(db, QStringLiteral("評価額算出"));
    // Nearly every timed screen gets a group of its own, so what one saves does not change the
    // rows another loads. The formats follow the screens: 12 for frmH295, 9 for frmH292, 18 for
    // frmH216.
    const std::int32_t group = buildPropertyGroup(b, QStringLiteral("Ａ"), 0);
    const std::int32_t standardGroup = buildPropertyGroup(b, QStringLiteral("Ｂ"), 12);
    const std::int32_t forestGroup = buildForestGroup(b);
    const std::int32_t incomeGroup = buildIncomeGroup(b);
    const std::int32_t newFormatGroup = buildIncomeGroup(b, QStringLiteral("Ｄ"), 9);
    const std::int32_t h216Group = buildPropertyGroup(b, QStringLiteral("Ｅ"), 18);
    const std::int32_t kyoyoGroup = buildPropertyGroup(b, QStringLiteral("Ｍ"), 0);
    // Comes after its group because the items are hung on the buildings found there.
    addMachinery(b, db, b.report, kyoyoGroup);
    const std::int32_t kyoyoIncomeGroup = buildIncomeGroup(b, QStringLiteral("Ｆ"), 1);
    addMachinery(b, db, b.report, kyoyoIncomeGroup);
    const std::int32_t report = b.report;
    const QString folder = made.folder;
    // Taken before the close, for the bare loops that open the file by path.
    const QString path = db.path();
    CloseDB(db);

    const int kScreens = bench::pick(20, 3);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kScreens; ++i) {
        // The screen lives for one pass of the loop, so its construction and destruction are in
        // the time as well.
        CostValueScreen s(ValueScreenKind::H21);
        s.ShowForm(folder, report, group, false);
        s.CreateBun();
        s.close();
    }
    const double screenMs = msSince(start) / kScreens;
    // The same without composing the texts.
    const auto plainStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kScreens; ++i) {
        CostValueScreen s(ValueScreenKind::H21);
        s.ShowForm(folder, report, group, false);
        s.close();
    }
    const double plainMs = msSince(plainStart) / kScreens;

    const auto bareStart = std::chrono::steady_clock::now();
    {
        // Built after the clock starts, so opening and closing the connection are included, spread
        // over the rounds: with 20 rounds each bears a twentieth.
        BareValueLoop bare(path, report, group);
        for (int i = 0; i < kScreens; ++i)
            bare.run();
    }
    // Measured on the frmH21 group only. The frmH292 and frmH216 lines print this same figure
    // beside theirs, as a measure for groups with equally many properties.
    const double bareMs = msSince(bareStart) / kScreens;
    std::printf("value_screen_bench: frmH21 on a group of %d properties in %d lots opened hidden, loaded, computed, "
                "composed, saved and closed %.2f ms per group (%.2f ms without composing); bare prepared reads and "
                "writes of the same rows %.2f ms (%d groups)%s\n",
                kLands + kBuildings, kLots, screenMs, plainMs, bareMs, kScreens, boxes.count() == 0 ? "" : " (boxes shown)");
    const double standardMs = timeScreens(ValueScreenKind::H295, folder, report, standardGroup, kScreens);
    const double forestMs = timeScreens(ValueScreenKind::H294, folder, report, forestGroup, kScreens);
    std::printf("value_screen_bench: frmH295 on a format-12 group of %d properties in %d lots, composing with one "
                "save per lot, %.2f ms per group; frmH294 on a forest group of %d lots of 4 lands and standing trees "
                "%.2f ms per group (%d groups each)%s\n",
                kLands + kBuildings, kLots, standardMs, kLots, forestMs, kScreens, boxes.count() == 0 ? "" : " (boxes shown)");
    // frmH22: a typed share recomputes everything and shows both tables again.
    const int kEdits = bench::pick(200, 30);
    double editMs = 0;
    double recalcMs = 0;
    {
        IncomeValueScreen s(ValueScreenKind::H22);
        s.ShowForm(folder, report, incomeGroup, false);
        const auto editStart = std::chrono::steady_clock::now();
        // Rows run from 1 to 60 and start over, so 200 edits go round three times and then touch
        // the first twenty again.
        for (int i = 0; i < kEdits; ++i)
            s.vaSpread1_Change(value::kCost, value::kCoShare, 1 + i % (kLands + kBuildings));
        editMs = msSince(editStart) / kEdits;
        IncomeValueModel& m = s.Income();
        // The cast is to a reference, so it throws std::bad_cast if the model's routines are of
        // another class.
        auto& routines = dynamic_cast<IncomeRoutines&>(m.routines());
        // The same number of recalculations on the same open screen, without its handling of the
        // cell. editMs less recalcMs is therefore roughly the cost of handling and showing.
        const auto recalcStart = std::chrono::steady_clock::now();
        for (int i = 0; i < kEdits; ++i)
            routines.RecalcAll(m);
        recalcMs = msSince(recalcStart) / kEdits;
        s.close();
    }
    const auto incomeStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kScreens; ++i) {
        IncomeValueScreen s(ValueScreenKind::H22);
        s.ShowForm(folder, report, incomeGroup, false);
        s.CreateBun();
        s.close();
    }
    const double incomeMs = msSince(incomeStart) / kScreens;
    std::printf("value_screen_bench: frmH22 on a format-1 group of %d properties and 2 income nodes: a typed share "
                "recomputed and shown %.3f ms (RecalcAll alone %.3f ms; %d edits); opened hidden, composed, saved and "
                "closed %.2f ms per group (%d groups)\n",
                kLands + kBuildings, editMs, recalcMs, kEdits, incomeMs, kScreens);
    // frmH292: the texts of every lot, each saving first, then both group texts, each saving first.
    const auto newFormatStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kScreens; ++i) {
        NewFormatValueScreen s(ValueScreenKind::H292);
        s.ShowForm(folder, report, newFormatGroup, false);
        s.CreateBun();
        s.close();
    }
    const double newFormatMs = msSince(newFormatStart) / kScreens;
    // The number of saves is worked out from kLots, 13 for 10 lots, and not counted during the
    // run.
    std::printf("value_screen_bench: frmH292 on a format-9 group of %d properties in %d lots opened hidden, composed "
                "(%d saves) and closed %.2f ms per group; bare prepared reads and writes %.2f ms (%d groups)\n",
                kLands + kBuildings, kLots, kLots + 3, newFormatMs, bareMs, kScreens);
    const auto h216Start = std::chrono::steady_clock::now();
    for (int i = 0; i < kScreens; ++i) {
        H216ValueScreen s;
        s.ShowForm(folder, report, h216Group, false);
        s.CreateBun();
        s.close();
    }
    const double h216Ms = msSince(h216Start) / kScreens;
    std::printf("value_screen_bench: frmH216 on a format-18 group of %d properties in %d lots opened hidden, composed "
                "(a save per lot and three more), saved and closed %.2f ms per group; the bare loop %.2f ms (%d groups)\n",
                kLands + kBuildings, kLots, h216Ms, bareMs, kScreens);
    // The machinery screens.
    const auto [h211Edit, h211Ms] = timeMachinery<KyoyoValueScreen>(
        [] { return std::make_unique<KyoyoValueScreen>(ValueScreenKind::H211); }, folder, report, kyoyoGroup, kEdits,
        kScreens);
    // This screen's constructor takes no kind, and it runs on the income group that was given its
    // own 100 items.
    const auto [h221Edit, h221Ms] = timeMachinery<KyoyoIncomeScreen>(
        [] { return std::make_unique<KyoyoIncomeScreen>(); }, folder, report, kyoyoIncomeGroup, kEdits, kScreens);
    const auto kyoyoBareStart = std::chrono::steady_clock::now();
    {
        // Has to follow the frmH211 timing, since both bare parts overwrite this group's figures
        // with made-up values.
        BareValueLoop bare(path, report, kyoyoGroup);
        for (int i = 0; i < kScreens; ++i) {
            bare.run();
            // Uses a second connection while the first is still open; run has committed by then,
            // so the two do not wait on each other's locks.
            bareKyoyo(path, report, kyoyoGroup);
        }
    }
    const double kyoyoBareMs = msSince(kyoyoBareStart) / kScreens;
    std::printf("value_screen_bench: machinery groups of %d properties and 100 items: frmH211 one machinery edit "
                "%.3f ms, opened hidden, composed, saved and closed %.2f ms per group; frmH221 one edit %.3f ms, "
                "%.2f ms per group; bare prepared reads and writes of the same rows %.2f ms (%d groups each)\n",
                kLands + kBuildings, h211Edit, h211Ms, h221Edit, h221Ms, kyoyoBareMs, kScreens);
    // The box texts are printed once at the end, joined into one line, because the frmH21 and
    // timeScreens lines only say that boxes were shown.
    if (boxes.count() != 0)
        std::printf("  %s\n", boxes.texts().join(QStringLiteral(" / ")).toUtf8().constData());
    return boxes.count() == 0 ? 0 : 1;
}
