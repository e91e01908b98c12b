/*
 * Holds the fill steps shared by the land-and-building and condominium lines, along with the node
 * query and column helpers their loops rest on. A step seeks a row by report and node code and
 * copies fields into the writer; apart from the heading, a missing row leaves its columns
 * untouched. FillShuekiCols steers the income part: it finds the group's income node, then lets
 * the method code decide which detail steps run on that node. SelectFillNodes fixes the order of
 * nodes, and with it which one counts as first or last for the callers.
 */
#include "transfer/webcsv/WebFillSteps.h"

#include "common/EraDates.h"
#include "common/Rounding.h"
#include "document/BukkenRecord.h"
#include "document/PointNo.h"
#include "document/RecordSql.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTChinryo.h"
#include "records/ClsTChinryoNo2.h"
#include "records/ClsTDList.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTHyojun.h"
#include "records/ClsTKani.h"
#include "records/ClsTKentiku.h"
#include "records/ClsTKobetu.h"
#include "records/ClsTSetumen.h"
#include "records/ClsTShueki.h"
#include "records/ClsTShuekiUti.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"
#include "transfer/webcsv/WebTextRules.h"

namespace webcsv {
namespace {

constexpr std::int32_t kShuekiKind = 6;
// The difference-rate grids: individual factors 0, regional factors 1; the
// first case column of a grid is F_COL 3.
constexpr std::int16_t kKoseiKbn = 0;
constexpr std::int16_t kTiikiKbn = 1;
constexpr std::int32_t kFirstCaseCol = 3;

QString textOf(const vb::Variant& v)
{
    return CnvStrVal(v);
}

double numberOf(const vb::Variant& v)
{
    return clsWebFmt2013::ReadAsNumber(v);
}

vb::Variant keyOf(std::int32_t v)
{
    return vb::Variant(v);
}

// The prefix, tochi_ or shiki_, goes on the station, zoning and ratio columns, so both kinds of
// line share this code. The utility columns at the end have the same fixed names in both.
void fillKaniCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group,
                  const QString& prefix)
{
    ClsTKani kani;
    if (!SeekRow(kani, db, {keyOf(report), keyOf(group)}))
        return;
    const auto put = [&](const char* key, const vb::Variant& v) { w.COLDATA(vb::Variant(prefix + QLatin1String(key)), v); };
    put("rosen_name", kani.COLDATA(ClsTKani::col("F_MOYORI_ROSEN")));
    put("rosen_ekiname", kani.COLDATA(ClsTKani::col("F_MOYORI_EKIMEI")));
    double kyori = numberOf(kani.COLDATA(ClsTKani::col("F_MOYORI_KYORI")));
    // A distance in km is turned into metres: 1.2 becomes 1200. A number with other unit text, or
    // none, goes out as it is.
    if (textOf(kani.COLDATA(ClsTKani::col("F_MOYORI_TANI"))) == QLatin1String("km"))
        kyori *= 1000;
    put("rosen_ekikyori", vb::Variant(kyori));
    put("gyosei_kuiki", kani.COLDATA(ClsTKani::col("F_KUIKI_KBN")));
    put("gyosei_youto", kani.COLDATA(ClsTKani::col("F_YOTO_TIIKI")));
    put("shitei_kenpei", kani.COLDATA(ClsTKani::col("F_KENPEI_RITU1")));
    put("kijun_kenpei", kani.COLDATA(ClsTKani::col("F_KENPEI_RITU2")));
    put("shitei_yoseki", kani.COLDATA(ClsTKani::col("F_YOSEKI_RITU1")));
    put("kijun_yoseki", kani.COLDATA(ClsTKani::col("F_YOSEKI_RITU2")));
    w.COLDATA("tate_josuido", kani.COLDATA(ClsTKani::col("F_SUIDO")));
    w.COLDATA("tate_gas", kani.COLDATA(ClsTKani::col("F_GASU")));
    w.COLDATA("tate_gesuido", kani.COLDATA(ClsTKani::col("F_GESUI")));
}

void fillFukuinCol(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group, const char* key)
{
    ClsTSetumen setumen;
    if (SeekRow(setumen, db, {keyOf(report), keyOf(group), keyOf(1)}))
        w.COLDATA(key, setumen.COLDATA(ClsTSetumen::col("F_FUKUIN")));
}

// A factor row of the first case column, or false when it is missing or its
// rate reads as 0.
bool readFactorRow(ClsTKobetu& row, dao::Database& db, std::int32_t report, std::int32_t node, std::int16_t kbn,
                   std::int32_t n)
{
    // The seek comes first because F_KAKUSA has a meaning just for a row that was read. A rate of
    // 0 drops the whole factor, its texts included.
    return SeekRow(row, db, {keyOf(report), keyOf(node), vb::Variant(kbn), keyOf(kFirstCaseCol), keyOf(n)})
        && numberOf(row.COLDATA(ClsTKobetu::col("F_KAKUSA"))) != 0;
}

QByteArray numbered(const char* stem, int n)
{
    // Pads to two digits by splitting tens and units: 3 gives 03 and 10 gives 10.
    return QByteArray(stem) + QByteArray::number(n / 10) + QByteArray::number(n % 10);
}

// The rent roll's totals row: the monthly rents and twelve times them.
template <class Rec>
void fillRentTotals(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t shueki, int actualCol,
                    int assumedCol)
{
    Rec totals;
    // Line number 0 marks the totals row; without it the four rent columns keep what an earlier
    // step stored.
    if (!SeekRow(totals, db, {keyOf(report), keyOf(shueki), keyOf(0)}))
        return;
    const vb::Variant actual = totals.COLDATA(actualCol);
    const vb::Variant assumed = totals.COLDATA(assumedCol);
    w.COLDATA("hyoka_jitugaku_m", actual);
    // The yearly figure is derived, not read: a monthly 80,000 gives 960,000.
    w.COLDATA("hyoka_jitugaku_y", vb::Variant(12 * numberOf(actual)));
    w.COLDATA("hyoka_sotei_m", assumed);
    w.COLDATA("hyoka_sotei_y", vb::Variant(12 * numberOf(assumed)));
}

}  // namespace

void FillHeadingCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report)
{
    ClsTHyodai h;
    ReadHyodai(db, report, h);  // without a row the cleared heading gives the values
    const auto col = [&](int no) { return h.COLDATA(no); };
    const QString saiban = textOf(col(ClsTHyodai::col("F_SAIBAN_NAME")));
    w.COLDATA("chiku", vb::Variant(GetChikuName(saiban)));
    w.COLDATA("shikkoukan_name", vb::Variant(GetShikkokanName(saiban)));
    w.COLDATA("hyoka_name", col(ClsTHyodai::col("F_TANTO_NAME")));
    w.COLDATA("jno_reki", col(ClsTHyodai::col("F_JIKEN_NENGO")));
    w.COLDATA("jno_yy", col(ClsTHyodai::col("F_JIKEN_NEN")));
    w.COLDATA("jno_kigo", vb::Variant(RemoveBrackets(textOf(col(ClsTHyodai::col("F_JIKEN_KIGO"))))));
    // Val reads ASCII digits from the start and stops at the first character it cannot use, so the
    // text is made half-width first: full-width １２３ becomes 123, where Val on the full-width text
    // would give 0.
    w.COLDATA("jno_no1", vb::Variant(vb::Val(vb::StrConvNarrow(textOf(col(ClsTHyodai::col("F_JIKEN_NO")))))));
    w.COLDATA("jno_no2", vb::Variant(numberOf(col(ClsTHyodai::col("F_HAKKO_NO")))));
    w.COLDATA("meirei_reki", col(ClsTHyodai::col("F_HYOKA_NENGO")));
    w.COLDATA("meirei_yy", col(ClsTHyodai::col("F_HYOKA_NEN")));
    w.COLDATA("meirei_mm", col(ClsTHyodai::col("F_HYOKA_TUKI")));
    w.COLDATA("meirei_dd", col(ClsTHyodai::col("F_HYOKA_HI")));
    w.COLDATA("create_time", vb::Variant(NowStamp()));
    w.COLDATA("modify_time", vb::Variant(NowStamp()));
    w.COLDATA("modify_user", vb::Variant("SYSTEM"));
    w.COLDATA("del_flg", vb::Variant(std::int16_t{0}));
}

void FillTochiKaniCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group)
{
    fillKaniCols(w, db, report, group, QStringLiteral("tochi_"));
}

void FillShikiKaniCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group)
{
    fillKaniCols(w, db, report, group, QStringLiteral("shiki_"));
}

void FillTochiFukuinCol(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group)
{
    fillFukuinCol(w, db, report, group, "tochi_gairo_fukuin");
}

void FillShikiFukuinCol(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group)
{
    fillFukuinCol(w, db, report, group, "shiki_gairo_fukuin");
}

void FillKentikuCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t node)
{
    ClsTKentiku k;
    // The node is a building's code on the land-and-building line and the group's code on the
    // condominium line; the last key part is fixed at 1.
    if (!SeekRow(k, db, {keyOf(report), keyOf(node), keyOf(1)}))
        return;
    w.COLDATA("tate_kenchiku_reki", k.COLDATA(ClsTKentiku::col("F_KEN_NENGO")));
    w.COLDATA("tate_kenchiku_yy", k.COLDATA(ClsTKentiku::col("F_KEN_NEN")));
    w.COLDATA("tate_kenchiku_mm", k.COLDATA(ClsTKentiku::col("F_KEN_TUKI")));
    w.COLDATA("tate_kenchiku_dd", k.COLDATA(ClsTKentiku::col("F_KEN_HI")));
    w.COLDATA("hyoka_zen_nensu", k.COLDATA(ClsTKentiku::col("F_KEIKA_NEN")));
    w.COLDATA("hyoka_taiou_nensu", k.COLDATA(ClsTKentiku::col("F_HON_ZEN_NEN")));
}

void FillKoujiCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t hyojun, bool tiiki)
{
    ClsTHyojun h;
    if (!ReadNodeRow(h, db, report, hyojun))
        return;
    const double kbn = numberOf(h.COLDATA(ClsTHyojun::col("F_JIREI_KBN")));
    const QString place = textOf(h.COLDATA(ClsTHyojun::col("F_JIREI_NAME1")));
    const double use = numberOf(h.COLDATA(ClsTHyojun::col("F_JIREI_NAME2")));
    const double serial = numberOf(h.COLDATA(ClsTHyojun::col("F_JIREI_NAME3")));
    const double prefecture = numberOf(h.COLDATA(ClsTHyojun::col("F_KEN_CODE")));
    QString pointNo;
    if (kbn == 0) {
        w.COLDATA("hyoka_kouji_fugo", vb::Variant(QStringLiteral("公示")));
        pointNo = MakeKojiPointNo(place, use, serial, prefecture);
    } else if (kbn == 1) {
        w.COLDATA("hyoka_kouji_fugo", vb::Variant(QStringLiteral("基準")));
        pointNo = MakeChosaPointNo(place, use, serial, prefecture);
    }
    // Stored for every kbn: a value other than 0 or 1 leaves hyoka_kouji_fugo alone and puts an
    // empty number here, while the price is still copied.
    w.COLDATA("hyoka_kouji_name01", vb::Variant(pointNo));
    w.COLDATA("hyoka_kouji", h.COLDATA(ClsTHyojun::col("F_JIREI_KAKAKU")));
    if (tiiki) {
        w.COLDATA("hyoka_tiikikakusa", h.COLDATA(ClsTHyojun::col("F_TIIKI_RITU")));
        // Regional factors hang on the standard lot's node, individual ones on the land's own
        // node, which is why FillKoseiCols gets a different code.
        FillTiikiCols(w, db, report, hyojun);
    }
}

void FillTiikiCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t hyojun)
{
    ClsTKobetu row;
    for (int n = 1; n <= 4; ++n) {
        if (!readFactorRow(row, db, report, hyojun, kTiikiKbn, n))
            continue;
        // The column number follows n, so a skipped factor leaves a gap: with 1 and 3 usable, 01
        // and 03 are filled and 02 stays as it was. The name is a temporary that lives until the
        // call ends, so its constData must not be kept.
        w.COLDATA(numbered("hyoka_tiiki_naiyo", n).constData(), row.COLDATA(ClsTKobetu::col("F_JIREI_DATA")));
        w.COLDATA(numbered("hyoka_tiiki_ritsu", n).constData(),
                  vb::Variant(numberOf(row.COLDATA(ClsTKobetu::col("F_KAKUSA")))));
    }
}

void FillKoseiCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t land)
{
    ClsTKobetu row;
    for (int n = 1; n <= 10; ++n) {
        if (!readFactorRow(row, db, report, land, kKoseiKbn, n))
            continue;
        w.COLDATA(numbered("hyoka_kosei_joken", n).constData(), row.COLDATA(ClsTKobetu::col("F_YOIN_JOKEN")));
        w.COLDATA(numbered("hyoka_kosei_naiyo", n).constData(), row.COLDATA(ClsTKobetu::col("F_JIREI_DATA")));
        w.COLDATA(numbered("hyoka_kosei_ritsu", n).constData(),
                  vb::Variant(numberOf(row.COLDATA(ClsTKobetu::col("F_KAKUSA")))));
    }
}

void FillShuekiCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group, bool mansion)
{
    ClsTShueki s;
    std::int32_t node = 0;
    // Takes the first income node of the group that has a row. After the break, s holds that row
    // and node its code, which the detail steps use as their key; a node still 0 means none was
    // found.
    for (const FillNode& n : SelectFillNodes(db, report, {kShuekiKind}, false, group)) {
        if (ReadNodeRow(s, db, report, n.code)) {
            node = n.code;
            break;
        }
    }
    if (node == 0)
        return;
    w.COLDATA("hyoka_shueki", s.COLDATA(ClsTShueki::col("F_SHUEKI_KAKAKU")));
    const double method = numberOf(s.COLDATA(ClsTShueki::col("F_HYOKA_KBN")));
    const vb::Variant rate = s.COLDATA(ClsTShueki::col("F_RATE"));
    // Method 3 returns early: gross income, net income and the two yields from F_RATE are not
    // stored for it, and its rents come from the rent roll's totals row without FillShuekiUtiCols.
    if (method == 3) {
        w.COLDATA("hyoka_waribiki_ritsu", s.COLDATA(ClsTShueki::col("F_FUKURI_GENKA")));
        w.COLDATA("hyoka_end_rimawari", s.COLDATA(ClsTShueki::col("F_TR")));
        FillFirstShuekiCol(w, db, report, node);
        FillChinryoCols(w, db, report, node);
        return;
    }
    w.COLDATA("hyoka_soushueki", s.COLDATA(ClsTShueki::col("F_SO_SHUEKI")));
    w.COLDATA("hyoka_junshueki", s.COLDATA(ClsTShueki::col("F_JUN_SHUEKI")));
    w.COLDATA("hyoka_ara_rimawari", rate);
    // Method 1 capitalises the gross income: its rate is no net yield.
    if (method != 1)
        w.COLDATA("hyoka_kangen_rimawari", rate);
    // Method 2 takes its rents from the other rent roll and skips the income details, so
    // senyu_kanrihi, senyu_tsumitate and senyu_zeigaku are not stored for it.
    if (method == 2) {
        FillChinryoNo2Cols(w, db, report, node);
        return;
    }
    // The order matters: both steps can store the hyoka_jitugaku and hyoka_sotei pairs, and the
    // rent roll's totals, where present, replace the figures from the income details.
    FillShuekiUtiCols(w, db, report, node, mansion);
    FillChinryoCols(w, db, report, node);
}

void FillShuekiUtiCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t shueki, bool mansion)
{
    ClsTShuekiUti u;
    if (!ReadNodeRow(u, db, report, shueki))
        return;
    const bool actual = numberOf(u.COLDATA(ClsTShuekiUti::col("F_RINRYO_KBN"))) == 1;
    // One of two column pairs is filled: F_RINRYO_KBN 1 sends the rent to the actual columns, any
    // other value to the assumed ones. The yearly figure is read from F_RINRYO_TTL, not worked out
    // as twelve months.
    w.COLDATA(actual ? "hyoka_jitugaku_m" : "hyoka_sotei_m", u.COLDATA(ClsTShuekiUti::col("F_RINRYO_TUKI")));
    w.COLDATA(actual ? "hyoka_jitugaku_y" : "hyoka_sotei_y", u.COLDATA(ClsTShuekiUti::col("F_RINRYO_TTL")));
    w.COLDATA("senyu_kanrihi", u.COLDATA(ClsTShuekiUti::col("F_IJI_TTL")));
    w.COLDATA("senyu_tsumitate", u.COLDATA(ClsTShuekiUti::col("F_SHUZEN_TTL")));
    if (mansion) {
        w.COLDATA("senyu_zeigaku", vb::Variant(numberOf(u.COLDATA(ClsTShuekiUti::col("F_KOSO_TOTI_TTL")))
                                               + numberOf(u.COLDATA(ClsTShuekiUti::col("F_KOSO_TATE_TTL")))));
    }
}

void FillChinryoCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t shueki)
{
    // Mind the argument order: the actual rent is F_TIN_KIN_2 and the assumed one F_TIN_KIN_1.
    fillRentTotals<ClsTChinryo>(w, db, report, shueki, ClsTChinryo::col("F_TIN_KIN_2"),
                                ClsTChinryo::col("F_TIN_KIN_1"));
}

void FillChinryoNo2Cols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t shueki)
{
    fillRentTotals<ClsTChinryoNo2>(w, db, report, shueki, ClsTChinryoNo2::col("F_TUKIGAKU_CHIN"),
                                   ClsTChinryoNo2::col("F_SOUTEI_CHIN"));
}

void FillFirstShuekiCol(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t shueki)
{
    ClsTDList cell;
    // The 2 and 10 pick one fixed cell of the kCashFlowGrid grid; without that cell the column is
    // left as it was.
    if (SeekRow(cell, db,
                {keyOf(report), keyOf(shueki), vb::Variant(static_cast<std::int16_t>(ClsTDList::kCashFlowGrid)),
                 keyOf(2), keyOf(10)}))
        w.COLDATA("hyoka_first_shueki", cell.COLDATA(ClsTDList::col("F_DATA")));
}

// Builds the query piece by piece and adds the parameters in the order of their marks, because
// they are bound by position. Kinds 2, 10 and 15 with withoutUnified give IN (?,?,?) and one more
// mark, with report, 2, 10, 15 and 1 as the values.
std::vector<FillNode> SelectFillNodes(dao::Database& db, std::int32_t report, std::initializer_list<int> kinds,
                                      bool withoutUnified, std::int32_t group)
{
    QString sql = RecordSql<ClsTTree>("SELECT F_CODE, F_GROUP_NO, F_TOTI_TYPE FROM T_TREE WHERE F_LINK_CODE = ?");
    dao::Params params{keyOf(report)};
    QStringList marks;
    for (const int kind : kinds) {
        marks << QStringLiteral("?");
        params.emplace_back(static_cast<std::int16_t>(kind));
    }
    sql += RecordSql<ClsTTree>(" AND F_BUKKEN_TYPE IN (%1)").str().arg(marks.join(QLatin1Char(',')));
    if (withoutUnified) {
        sql += RecordSql<ClsTTree>(" AND F_TOTI_TYPE <> ?").str();
        params.emplace_back(std::int16_t{1});
    }
    // A group of 0 asks for every group, so nodes whose group number is 0 cannot be selected on
    // their own.
    if (group != 0) {
        sql += RecordSql<ClsTTree>(" AND F_GROUP_NO = ?").str();
        params.emplace_back(group);
    }
    // Callers rely on this order for the first node of a group and the last land; F_CODE settles
    // equal F_ROW values.
    sql += RecordSql<ClsTTree>(" ORDER BY F_ROW, F_CODE").str();
    std::vector<FillNode> nodes;
    dao::Recordset rs = db.openSnapshot(sql, params);
    for (; !rs.eof(); rs.moveNext())
        nodes.push_back({CnvLngVal(rs.value(0)), CnvLngVal(rs.value(1)), CnvLngVal(rs.value(2))});
    return nodes;
}

bool ReadTotiRow(ClsTToti& rec, dao::Database& db, std::int32_t report, std::int32_t node)
{
    // Callers reuse one record from node to node, so it is cleared before the keys go in, and
    // again after a failed read so that the keys do not linger in it.
    rec.Clear();
    rec.COLDATA(ClsTToti::col("F_LINK_CODE"), vb::Variant(report));
    rec.COLDATA(ClsTToti::col("F_BUKKEN_CODE"), vb::Variant(node));
    if (rec.ReadSecond(db))
        return true;
    rec.Clear();
    return false;
}

void AddToCol(clsWebFmt2013& w, const char* key, const vb::Variant& value)
{
    // Reads the column back, adds and stores: 100 and then 50 leave 150. The first addition needs
    // a cleared column, which counts as 0.
    w.COLDATA(key, vb::Variant(numberOf(w.COLDATA(key)) + numberOf(value)));
}

bool ColIsEmpty(const clsWebFmt2013& w, const char* key)
{
    return textOf(w.COLDATA(key)).isEmpty();
}

bool ColIsZero(const clsWebFmt2013& w, const char* key)
{
    return numberOf(w.COLDATA(key)) == 0;
}

double AdoptedGenkaRitu(const vb::Variant& saiyo, const vb::Variant& genka, const vb::Variant& tei,
                        const vb::Variant& sonota)
{
    // Codes 1 and 2 pick tei and sonota, and any other value falls back to genka: with genka 30
    // and tei 40, a saiyo of 1 gives 40 and 0 gives 30.
    const double method = numberOf(saiyo);
    if (method == 1)
        return numberOf(tei);
    if (method == 2)
        return numberOf(sonota);
    return numberOf(genka);
}

}  // namespace webcsv
