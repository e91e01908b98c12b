/*
 * Builds one land-and-building line in a shared writer, with each step looking up its own records
 * by report and node code. The land step adds up prices and areas, overwrites the address with
 * every readable land and takes rates from the group's first one; the building step then adds to
 * the same totals and fills address and rate columns that are still blank or 0. Those tests read
 * back what the land step stored, so the two cannot be swapped. The writer must start cleared, as
 * sums and tests both depend on its contents.
 */
#include "transfer/webcsv/TotitateRow.h"

#include "common/Rounding.h"
#include "document/BukkenRecord.h"
#include "document/TreeQueries.h"
#include "records/ClsTGroup.h"
#include "records/ClsTKani.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "transfer/webcsv/WebFillSteps.h"
#include "transfer/webcsv/WebTextRules.h"

#include <memory>

namespace {

constexpr std::int32_t kLandKind = 2;
constexpr std::int32_t kBuildingKind = 3;
constexpr std::int32_t kOutsideCaseKind = 10;
constexpr std::int32_t kOutsidePetitionKind = 15;
constexpr std::int32_t kKyoyoKind = 14;
constexpr std::int32_t kMemberLot = 2;

QString totiText(const ClsTToti& t, int col)
{
    return CnvStrVal(t.COLDATA(col));
}

// The format's kind of report, by the counts of lands and buildings where the
// format holds both.
QString shuruiOf(std::int32_t format, std::int32_t lands, std::int32_t buildings)
{
    switch (format) {
    // These formats can hold both kinds, so the counts decide: 2 lands and 0 buildings give 土地のみ,
    // 0 and 0 fall to その他. For the other formats the counts are ignored.
    case 0: case 1: case 9: case 12: case 14: case 15: case 18: case 19:
        if (lands > 0 && buildings > 0)
            return QStringLiteral("土地建物");
        if (lands > 0)
            return QStringLiteral("土地のみ");
        if (buildings > 0)
            return QStringLiteral("建物のみ");
        return QStringLiteral("その他");
    case 10:
        return QStringLiteral("農地");
    case 11:
        return QStringLiteral("山林");
    default:
        return QStringLiteral("その他");
    }
}

// The land row that gives a land its address: a member lot's unified lot,
// read afresh each time; the land's own row when that one cannot be read, so
// that no other land's address is taken.
void storeAddress(clsWebFmt2013& w, dao::Database& db, std::int32_t report, const webcsv::FillNode& land,
                  const ClsTToti& own)
{
    std::unique_ptr<TableRecord> parent;
    const ClsTToti* address = &own;
    // The type is tested first, so the tree and the unified lot are looked up just for member
    // lots. The cast relies on kLandKind giving a ClsTToti record, which parent keeps alive for
    // the reads below.
    if (land.totiType == kMemberLot
        && ReadBukkenRec(db, kLandKind, report, GetParentNo(db, report, land.code), parent))
        address = static_cast<const ClsTToti*>(parent.get());
    const QString shozai = totiText(*address, ClsTToti::col("F_SHOZAI"));
    const QString tiban = totiText(*address, ClsTToti::col("F_TIBAN"));
    const QString timoku = totiText(*address, ClsTToti::col("F_TIMOKU"));
    // The shozai column joins place and lot number, while shozai01 and shozai04 keep them apart.
    // Both forms come from one row, so they agree.
    w.COLDATA("shozai", vb::Variant(shozai + tiban));
    w.COLDATA("tochi_chimoku", vb::Variant(webcsv::ChimokuToWeb(timoku)));
    w.COLDATA("ruikei01", vb::Variant(webcsv::ChimokuToRuikei(timoku)));
    w.COLDATA("shozai01", vb::Variant(shozai));
    w.COLDATA("shozai04", vb::Variant(tiban));
}

}  // namespace

namespace webcsv {

void FillTotitateRow(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group)
{
    FillHeadingCols(w, db, report);
    FillShuruiCols(w, db, report, group);
    FillTochiKaniCols(w, db, report, group);
    FillTochiFukuinCol(w, db, report, group);
    FillTochiCols(w, db, report, group);
    FillTateCols(w, db, report, group);
    FillShuekiCols(w, db, report, group, false);
}

void FillShuruiCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group)
{
    const std::int32_t format = GetShosikiType(db, group);
    const std::int32_t lands = CountBukken(db, group, kLandKind, QString(), report);
    const std::int32_t buildings = CountBukken(db, group, kBuildingKind, QString(), report);
    w.COLDATA("shurui01", vb::Variant(shuruiOf(format, lands, buildings)));
    ClsTGroup g;
    // The row's values are not used; its presence decides whether kikai_hyoka is written, so a
    // group without a row leaves the column as it was.
    if (SeekRow(g, db, {vb::Variant(report), vb::Variant(group)})) {
        const bool kikai = CountBukken(db, group, kKyoyoKind, QString(), report) > 0;
        w.COLDATA("kikai_hyoka", vb::Variant(kikai ? QStringLiteral("有") : QStringLiteral("無")));
    }
}

void FillTochiCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group)
{
    // Counts readable lands of the group; the single values are stored when it reaches 1. A group
    // land without a row is not counted, so the next readable one takes its place.
    int ofGroup = 0;
    ClsTToti t;
    // Lands of the two outside kinds count like ordinary ones; unified lots are dropped, and their
    // member lots are summed instead.
    for (const FillNode& land :
         SelectFillNodes(db, report, {kLandKind, kOutsideCaseKind, kOutsidePetitionKind}, true)) {
        if (!ReadTotiRow(t, db, report, land.code))
            continue;
        const bool inGroup = land.group == group;
        if (inGroup)
            ++ofGroup;
        AddToCol(w, "tochi_kibo_koubo", t.COLDATA(ClsTToti::col("F_TISEKI_CALC")));
        AddToCol(w, "hyoka_sekisan", t.COLDATA(ClsTToti::col("F_SEKI_KAKAKU")));
        AddToCol(w, "hyoka_tochi", t.COLDATA(ClsTToti::col("F_KISO_KAKAKU")));
        AddToCol(w, "hyoka_gaku", t.COLDATA(ClsTToti::col("F_HYOKAGAKU")));
        // Stands before the group test, so each readable land replaces the address of the one
        // before and the last in tree order remains, even if it belongs to another group.
        storeAddress(w, db, report, land, t);
        if (!inGroup || ofGroup != 1)
            continue;
        w.COLDATA("ruikei02", vb::Variant(RuikeiToWeb(clsWebFmt2013::ReadAsNumber(t.COLDATA(ClsTToti::col("F_RUIKEI"))))));
        w.COLDATA("hyoka_shijo_ritsu", t.COLDATA(ClsTToti::col("F_SIJO_RITU")));
        w.COLDATA("hyoka_quelbo_ritsu", t.COLDATA(ClsTToti::col("F_QUELBO_RITU")));
        w.COLDATA("hyoka_yusengenka_ritsu", t.COLDATA(ClsTToti::col("F_SENYU_RITU")));
        w.COLDATA("hyoka_hyojunkakaku", t.COLDATA(ClsTToti::col("F_HYOJUN_KAKAKU")));
        w.COLDATA("hyoka_koseiritsu", t.COLDATA(ClsTToti::col("F_KOBETU_RITU")));
        FillKoseiCols(w, db, report, land.code);
        FillKoujiCols(w, db, report, CnvLngVal(t.COLDATA(ClsTToti::col("F_HYOJUN_CODE"))), false);
    }
}

void FillTateCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group)
{
    bool firstDone = false;
    ClsTTate b;
    for (const FillNode& building : SelectFillNodes(db, report, {kBuildingKind}, false)) {
        if (!ReadNodeRow(b, db, report, building.code))
            continue;
        AddToCol(w, "tate_yuka_menseki", b.COLDATA(ClsTTate::col("F_YUKA_MEN_CALC")));
        // Adds to the total the land step began: lands of 1,000 and 500 and a building of 800
        // leave 2,300 in hyoka_sekisan. hyoka_gaku grows the same way, while hyoka_tochi and
        // hyoka_tatemono keep the two parts apart.
        AddToCol(w, "hyoka_sekisan", b.COLDATA(ClsTTate::col("F_SEKI_KAKAKU")));
        AddToCol(w, "hyoka_gaku", b.COLDATA(ClsTTate::col("F_HYOKAGAKU")));
        AddToCol(w, "hyoka_tatemono", b.COLDATA(ClsTTate::col("F_KISO_KAKAKU")));
        if (firstDone || building.group != group)
            continue;
        firstDone = true;
        const vb::Variant shozai = b.COLDATA(ClsTTate::col("F_SHOZAI"));
        if (!CnvStrVal(shozai).isEmpty()) {
            for (const char* key : {"shozai", "shozai01"}) {
                // Each key is tested by itself. What goes in is F_SHOZAI alone, with no lot number
                // joined on, unlike the land step's shozai.
                if (ColIsEmpty(w, key))
                    w.COLDATA(key, shozai);
            }
        }
        w.COLDATA("kaoku_no", b.COLDATA(ClsTTate::col("F_KAOKU_NO")));
        w.COLDATA("tate_kouzou", vb::Variant(KozoToWeb(CnvStrVal(b.COLDATA(ClsTTate::col("F_KOZO"))))));
        w.COLDATA("hyoka_zanka_ritsu", b.COLDATA(ClsTTate::col("F_ZANKA_RITU")));
        w.COLDATA("hyoka_genka", b.COLDATA(ClsTTate::col("F_SAICHITATU_GENKA")));
        w.COLDATA("hyoka_genka_ritsu",
                  vb::Variant(AdoptedGenkaRitu(b.COLDATA(ClsTTate::col("F_SAIYO_GENKA_CHK")),
                                               b.COLDATA(ClsTTate::col("F_GENKA_RITU")),
                                               b.COLDATA(ClsTTate::col("F_TEI_GENKA_RITU")),
                                               b.COLDATA(ClsTTate::col("F_SONOTA_GENKA_RITU")))));
        w.COLDATA("hyoka_kansatu_ritsu", b.COLDATA(ClsTTate::col("F_KAN_GENKA")));
        const std::pair<const char*, int> rates[] = {
            {"hyoka_shijo_ritsu", ClsTTate::col("F_SIJO_RITU")},
            {"hyoka_quelbo_ritsu", ClsTTate::col("F_QUELBO_RITU")},
            {"hyoka_yusengenka_ritsu", ClsTTate::col("F_SENYU_RITU")},
        };
        for (const auto& [key, col] : rates) {
            // A 0 counts as not given: if the land left 0.7 in hyoka_shijo_ritsu and 0 in
            // hyoka_quelbo_ritsu, the building's first rate is passed over and its second is
            // taken.
            if (ColIsZero(w, key))
                w.COLDATA(key, b.COLDATA(col));
        }
        FillKentikuCols(w, db, report, building.code);
        FillTateKaniCols(w, db, report, building.code);
    }
}

void FillTateKaniCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t building)
{
    ClsTKani k;
    if (!SeekRow(k, db, {vb::Variant(report), vb::Variant(building)}))
        return;
    w.COLDATA("tate_youto", vb::Variant(TateYotoToWeb(CnvStrVal(k.COLDATA(ClsTKani::col("F_GENKYO_YOTO"))))));
    w.COLDATA("tate_shina", k.COLDATA(ClsTKani::col("F_HINTO")));
    w.COLDATA("tate_kaisu_up", k.COLDATA(ClsTKani::col("F_KAISO_UE")));
    w.COLDATA("tate_kaisu_ug", k.COLDATA(ClsTKani::col("F_KAISO_SITA")));
}

}  // namespace webcsv
