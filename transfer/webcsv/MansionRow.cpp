/*
 * Builds one condominium line by running fill steps that look up records by report and node code
 * and store them in the shared writer under column keys. The group row goes in first, then units,
 * then site codes, then the remaining shared steps, so where two steps write a key the later one
 * stands. The unit and site loops have the same shape: add each readable row to the sums, then
 * copy single values from the chosen group's first readable row. The writer must come in cleared,
 * since the sums start from what it holds.
 */
#include "transfer/webcsv/MansionRow.h"

#include "common/Rounding.h"
#include "records/ClsTGroup.h"
#include "records/ClsTKani.h"
#include "records/ClsTMan.h"
#include "records/ClsTToti.h"
#include "transfer/webcsv/WebFillSteps.h"
#include "transfer/webcsv/WebTextRules.h"

namespace {

constexpr std::int32_t kUnitKind = 5;
constexpr std::int32_t kSiteCodeKind = 12;

}  // namespace

namespace webcsv {

void FillMansionRow(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group)
{
    FillHeadingCols(w, db, report);
    // Must run before FillManCols: both store hyoka_shijo_ritsu, so swapping them would leave the
    // group's rate in place of the unit's.
    FillManGroupCols(w, db, report, group);
    FillManCols(w, db, report, group);
    FillShikiCols(w, db, report, group);
    FillShikiFukuinCol(w, db, report, group);
    FillShikiKaniCols(w, db, report, group);
    FillKentikuCols(w, db, report, group);  // the group node holds the building's construction row
    FillShuekiCols(w, db, report, group, true);
}

void FillManGroupCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group)
{
    ClsTGroup g;
    if (!SeekRow(g, db, {vb::Variant(report), vb::Variant(group)}))
        return;
    w.COLDATA("shozai", g.COLDATA(ClsTGroup::col("F_SHOZAI_IT")));
    w.COLDATA("bld_name", g.COLDATA(ClsTGroup::col("F_MANSION_NAME")));
    w.COLDATA("tate_kosu", g.COLDATA(ClsTGroup::col("F_KOSU")));
    w.COLDATA("tate_yuka_menseki", g.COLDATA(ClsTGroup::col("F_YUKA_MEN")));
    w.COLDATA("tate_youto", vb::Variant(ManYotoToWeb(CnvStrVal(g.COLDATA(ClsTGroup::col("F_TATE_YOTO"))))));
    w.COLDATA("tate_shina", g.COLDATA(ClsTGroup::col("F_HINTO")));
    w.COLDATA("tate_kouzou", vb::Variant(KozoToWeb(CnvStrVal(g.COLDATA(ClsTGroup::col("F_KOZO_IT"))))));
    w.COLDATA("hyoka_shijo_ritsu", g.COLDATA(ClsTGroup::col("F_SIJO_RITU")));
}

void FillManCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group)
{
    // Turns true at the first unit of the group whose row could be read, not at the group's first
    // node. With units 11 (group 2), 12 (group 1, no row) and 13 (group 1) and group 1 chosen, 11
    // and 13 enter the sums and 13 gives the single values.
    bool firstDone = false;
    ClsTMan m;
    for (const FillNode& unit : SelectFillNodes(db, report, {kUnitKind}, false)) {
        if (!ReadNodeRow(m, db, report, unit.code))
            continue;
        AddToCol(w, "senyu_menseki", m.COLDATA(ClsTMan::col("F_YUKA_MEN_CALC")));
        AddToCol(w, "hyoka_sekisan", m.COLDATA(ClsTMan::col("F_SEKI_KAKAKU")));
        AddToCol(w, "hyoka_tochi", m.COLDATA(ClsTMan::col("F_SIKITI_KAKAKU")));
        AddToCol(w, "hyoka_gaku", m.COLDATA(ClsTMan::col("F_HYOKAGAKU")));
        AddToCol(w, "hyoka_tatemono", m.COLDATA(ClsTMan::col("F_KISO_KAKAKU")));
        // The test stands after the sums so that units of other groups, and later ones of this
        // group, still count in them.
        if (firstDone || unit.group != group)
            continue;
        firstDone = true;
        w.COLDATA("kaoku_no", m.COLDATA(ClsTMan::col("F_KAOKU_NO")));
        w.COLDATA("hyoka_hijunkakaku", m.COLDATA(ClsTMan::col("F_HIJUN_KAKAKU")));
        w.COLDATA("hyoka_zanka_ritsu", m.COLDATA(ClsTMan::col("F_ZANKA_RITU")));
        w.COLDATA("hyoka_genka", m.COLDATA(ClsTMan::col("F_SAICHITATU_GENKA")));
        // The check column picks one of the three rates; the other two are not exported.
        w.COLDATA("hyoka_genka_ritsu",
                  vb::Variant(AdoptedGenkaRitu(m.COLDATA(ClsTMan::col("F_SAIYO_GENKA_CHK")),
                                               m.COLDATA(ClsTMan::col("F_GENKA_RITU")),
                                               m.COLDATA(ClsTMan::col("F_TEI_GENKA_RITU")),
                                               m.COLDATA(ClsTMan::col("F_SONOTA_GENKA_RITU")))));
        w.COLDATA("senyu_madori", m.COLDATA(ClsTMan::col("F_MADORI")));
        w.COLDATA("hyoka_kansatu_ritsu", m.COLDATA(ClsTMan::col("F_KAN_GENKA")));
        w.COLDATA("hyoka_shijo_ritsu", m.COLDATA(ClsTMan::col("F_SIJO_RITU")));
        w.COLDATA("hyoka_quelbo_ritsu", m.COLDATA(ClsTMan::col("F_QUELBO_RITU")));
        w.COLDATA("hyoka_yusengenka_ritsu", m.COLDATA(ClsTMan::col("F_SENYU_RITU")));
        // Keyed by the unit, not by the group, whose own quick-input row FillShikiKaniCols reads.
        FillManKaniCols(w, db, report, unit.code);
    }
}

void FillShikiCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group)
{
    bool firstDone = false;
    ClsTToti t;
    // The true drops nodes whose F_TOTI_TYPE is 1, so a unified lot's area is not added on top of
    // its members'.
    for (const FillNode& site : SelectFillNodes(db, report, {kSiteCodeKind}, true)) {
        if (!ReadTotiRow(t, db, report, site.code))
            continue;
        AddToCol(w, "shiki_kibo_koubo", t.COLDATA(ClsTToti::col("F_TISEKI_CALC")));
        if (firstDone || site.group != group)
            continue;
        firstDone = true;
        w.COLDATA("senyu_kenri", vb::Variant(SikitiKenriToWeb(CnvStrVal(t.COLDATA(ClsTToti::col("F_SIKITI_NAIYO"))))));
        w.COLDATA("senyu_mochi_bunshi", t.COLDATA(ClsTToti::col("F_SIKITI_RITU")));
        w.COLDATA("senyu_mochi_bunbo", t.COLDATA(ClsTToti::col("F_SIKITI_RITU2")));
        w.COLDATA("hyoka_hyojunkakaku", t.COLDATA(ClsTToti::col("F_HYOJUN_KAKAKU")));
        w.COLDATA("hyoka_koseiritsu", t.COLDATA(ClsTToti::col("F_KOBETU_RITU")));
        w.COLDATA("shozai01", t.COLDATA(ClsTToti::col("F_SHOZAI")));
        w.COLDATA("shozai04", t.COLDATA(ClsTToti::col("F_TIBAN")));
        w.COLDATA("tatetsuke_genka", t.COLDATA(ClsTToti::col("F_TATE_RITU")));
        // The standard lot has its own node, named by F_HYOJUN_CODE; true adds its regional rate
        // and factors, which the land-and-building line leaves out.
        FillKoujiCols(w, db, report, CnvLngVal(t.COLDATA(ClsTToti::col("F_HYOJUN_CODE"))), true);
        FillKoseiCols(w, db, report, site.code);
    }
}

void FillManKaniCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t unit)
{
    ClsTKani k;
    if (SeekRow(k, db, {vb::Variant(report), vb::Variant(unit)}))
        w.COLDATA("senyu_tainou", k.COLDATA(ClsTKani::col("F_TAINO_KAKAKU")));
}

}  // namespace webcsv
