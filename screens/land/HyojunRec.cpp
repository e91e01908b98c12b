/*
 * Moves a standard lot between its T_HYOJUN row and a HyojunState by way of one column table.
 * Loading, saving and the comparison list walk that table in the same order and skip the same
 * columns, so they agree on which field belongs to which column. Beside it stand the readers for
 * what the row doesn't hold: the price date from the report's heading, both dates as calendar
 * dates, and the parts of the derivation text. Creating a master item wraps the ordinary save in
 * its own transaction.
 */
#include "screens/land/HyojunRec.h"

#include "common/Rounding.h"
#include "document/BukkenRecord.h"
#include "document/ItemRegistry.h"
#include "document/KakusaTexts.h"
#include "document/Touten.h"
#include "document/WarekiDates.h"
#include "document/clsOption.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transaction.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTHyojun.h"
#include "screens/general/ScreenRow.h"

#include <cmath>
#include <vector>

namespace {

// Text and Number rows point into the state's texts and numbers by index. Jirei and Hendo are list
// positions kept in members of their own, so they get their own cases in each switch.
enum class HyojunCol { Text, Number, Jirei, Hendo };

struct HyojunColumn {
    HyojunCol kind;
    // Texts and numbers are counted separately: Text 0 is F_TIMOKU while Number 0 is F_TISEKI. For
    // Jirei and Hendo the switches don't read it.
    int index;
    // Kept in a static table and handed out again by HyojunTextColumns, so the characters behind
    // the pointer have to outlive both.
    const char* column;
    bool result;  // one of the five columns the master leaves out
};

const std::vector<HyojunColumn>& hyojunColumns()
{
    using C = ClsTHyojun;
    using K = HyojunCol;
    // Numbers 7, 12 and 14 to 16 and text 23 have no row here, so they are never stored in
    // T_HYOJUN: 7 is copied from 3 on loading, and 14 to 16 with text 23 form the price date. A
    // new field needs just one row here to be loaded, saved and compared.
    static const std::vector<HyojunColumn> columns{
        {K::Jirei, 0, C::name("F_JIREI_KBN"), false},
        {K::Number, 24, C::name("F_KEN_CODE"), false},
        {K::Text, 9, C::name("F_KEN"), false},
        {K::Number, 25, C::name("F_SIKU_CODE"), false},
        {K::Text, 6, C::name("F_SIKU"), false},
        {K::Text, 8, C::name("F_JIREI_NAME1"), false},
        {K::Number, 22, C::name("F_JIREI_NAME2"), false},
        {K::Number, 23, C::name("F_JIREI_NAME3"), false},
        {K::Text, 14, C::name("F_ADDRESS"), false},
        {K::Text, 12, C::name("F_ADDRESS2"), false},
        {K::Text, 0, C::name("F_TIMOKU"), false},
        {K::Number, 0, C::name("F_TISEKI"), false},
        {K::Number, 21, C::name("F_JITEN_NENGO_CODE"), false},
        {K::Text, 1, C::name("F_JITEN_NENGO"), false},
        {K::Number, 1, C::name("F_JITEN_NEN"), false},
        {K::Number, 19, C::name("F_JITEN_TUKI"), false},
        {K::Number, 20, C::name("F_JITEN_HI"), false},
        {K::Number, 3, C::name("F_JIREI_KAKAKU"), false},
        {K::Number, 11, C::name("F_TAIZEN_RITU"), false},
        {K::Text, 7, C::name("F_ITI"), false},
        {K::Text, 2, C::name("F_KYOKYU_SHORI"), false},
        {K::Text, 3, C::name("F_SETUMEN_DORO"), false},
        {K::Number, 29, C::name("F_KUIKI_KBN_CODE"), false},
        {K::Text, 13, C::name("F_KUIKI_KBN"), false},
        {K::Number, 30, C::name("F_YOTO_KUIKI_CODE"), false},
        {K::Text, 4, C::name("F_YOTO_KUIKI"), false},
        {K::Number, 6, C::name("F_KENPEI_RITU1"), false},
        {K::Number, 4, C::name("F_KENPEI_RITU2"), false},
        {K::Number, 5, C::name("F_YOSEKI_RITU1"), false},
        {K::Number, 2, C::name("F_YOSEKI_RITU2"), false},
        {K::Text, 31, C::name("F_YOTOSITEI_SONOTA"), false},
        {K::Text, 5, C::name("F_TIIKI_GAIYO"), false},
        {K::Text, 10, C::name("F_RIYO_GENKYO"), false},
        {K::Text, 11, C::name("F_SHUHEN_RIYO"), false},
        {K::Text, 15, C::name("F_HANSHUTU_TITEN"), false},
        {K::Text, 18, C::name("F_HANSHUTU_KYORI"), false},
        {K::Text, 21, C::name("F_HANSHUTU_JOKYO"), false},
        {K::Text, 22, C::name("F_EKI_NAME"), false},
        {K::Text, 24, C::name("F_EKI_KYORI"), false},
        {K::Text, 16, C::name("F_ITIBA_NAME"), false},
        {K::Text, 19, C::name("F_ITIBA_KYORI"), false},
        {K::Text, 17, C::name("F_SHURAKU_NAME"), false},
        {K::Text, 20, C::name("F_SHURAKU_KYORI"), false},
        {K::Text, 25, C::name("F_SHINRIN"), false},
        {K::Text, 27, C::name("F_SIZEN_KOEN"), false},
        {K::Text, 29, C::name("F_HOAN_RIN"), false},
        {K::Text, 30, C::name("F_KAIHATU_KYOKA"), false},
        {K::Text, 28, C::name("F_SONOTA_KISEI"), false},
        {K::Hendo, 1, C::name("F_HENDO_KBN"), false},
        {K::Number, 9, C::name("F_HENDO_RITU"), false},
        {K::Number, 13, C::name("F_TUKISU"), false},
        {K::Number, 8, C::name("F_JITEN_RITU"), true},
        {K::Number, 10, C::name("F_HYOJUN_RITU"), true},
        {K::Number, 26, C::name("F_TIIKI_RITU"), true},
        {K::Number, 27, C::name("F_HYOJUN_KAKAKU"), true},
        {K::Text, 26, C::name("F_HOSEI_BUN"), true},
    };
    return columns;
}

// With a nonzero flag the result columns aren't even named to the row object, so every loop over
// the table has to skip them by the same test.
ScreenRow hyojunRow(int flag)
{
    QStringList columns;
    for (const HyojunColumn& c : hyojunColumns())
        if (flag == 0 || !c.result)
            columns << QString::fromLatin1(c.column);
    return ScreenRow([] { return std::make_unique<ClsTHyojun>(); }, columns);
}

int listIndex(double code, int count)
{
    // The range is tested before the cast, so the cast only sees small values. With count 4, a
    // code of 2 gives 2, while 4, -1 and 1.5 all give -1, which means no choice.
    return code >= 0 && code < count && code == int(code) ? int(code) : -1;
}

}  // namespace

std::map<int, const char*> HyojunTextColumns()
{
    std::map<int, const char*> out;
    for (const HyojunColumn& c : hyojunColumns())
        if (c.kind == HyojunCol::Text)
            out[c.index] = c.column;
    return out;
}

// With a nonzero flag the result fields in s keep whatever they held before the call; a caller
// that wants them cleared does that itself.
void LoadHyojunRec(dao::Database& db, std::int32_t link, std::int32_t node, HyojunState& s, int flag)
{
    if (link == 0)
        return;
    ScreenRow row = hyojunRow(flag);
    row.Load(db, link, node);
    for (const HyojunColumn& c : hyojunColumns()) {
        if (flag != 0 && c.result)
            continue;
        const QString column = QString::fromLatin1(c.column);
        switch (c.kind) {
        case HyojunCol::Text:
            s.text[c.index] = row.Text(column);
            break;
        case HyojunCol::Number:
            s[c.index].set(row.Number(column));
            break;
        case HyojunCol::Jirei:
            s.jireiKbn = listIndex(row.Number(column), 4);
            break;
        case HyojunCol::Hendo:
            s.hendoKbn = listIndex(row.Number(column), 2);
            break;
        }
    }
    // Number 7 heads the price calculation as a copy of the case price. Value and empty mark are
    // both copied, so an empty price isn't turned into a 0.
    s[7].value = s[3].value;
    s[7].empty = s[3].empty;
}

void SaveHyojunRec(dao::Database& db, std::int32_t link, std::int32_t node, const HyojunState& s, int flag)
{
    if (link == 0)
        return;
    ScreenRow row = hyojunRow(flag);
    // The stored row is read first and then overwritten field by field, which is how columns
    // outside the table survive the save.
    row.Load(db, link, node);
    for (const HyojunColumn& c : hyojunColumns()) {
        if (flag != 0 && c.result)
            continue;
        const QString column = QString::fromLatin1(c.column);
        switch (c.kind) {
        case HyojunCol::Text:
            row.SetText(column, s.Text(c.index));
            break;
        case HyojunCol::Number:
            row.SetNumber(column, s[c.index].number());
            break;
        case HyojunCol::Jirei:
            // Without a choice (-1) the column isn't set, so the code already in the row stays.
            if (s.jireiKbn >= 0)
                row.SetNumber(column, s.jireiKbn);
            break;
        case HyojunCol::Hendo:
            if (s.hendoKbn >= 0)
                row.SetNumber(column, s.hendoKbn);
            break;
        }
    }
    row.Save(db, link, node);
}

QStringList HyojunStoredValues(const HyojunState& s, int flag)
{
    QStringList out;
    for (const HyojunColumn& c : hyojunColumns()) {
        if (flag != 0 && c.result)
            continue;
        switch (c.kind) {
        case HyojunCol::Text:
            out << s.Text(c.index);
            break;
        case HyojunCol::Number:
            // Seventeen significant digits tell any two different doubles apart: 0.3 and 0.1 + 0.2
            // give different texts here, though they look alike at fifteen.
            out << QString::number(s[c.index].number(), 'g', 17);
            break;
        case HyojunCol::Jirei:
            out << QString::number(s.jireiKbn);
            break;
        case HyojunCol::Hendo:
            out << QString::number(s.hendoKbn);
            break;
        }
    }
    return out;
}

void LoadHyokaDate(dao::Database& db, std::int32_t report, HyojunState& s)
{
    ClsTHyodai h;
    ReadHyodai(db, report, h);
    using H = ClsTHyodai;
    // This one test picks all four parts below, so era, year, month and day can't come from
    // different dates. Any number other than 1 selects the appraisal date.
    const bool gencho = CnvNumVal(h.COLDATA(H::col("F_KAKAKU_JITEN_KBN"))) == 1;
    s.kakakuKbn = gencho ? QStringLiteral("現調") : QStringLiteral("評価");
    s.text[23] = CnvStrVal(h.COLDATA(gencho ? H::col("F_GENCHO_NENGO") : H::col("F_HYOKA_NENGO")));
    s[14].set(CnvNumVal(h.COLDATA(gencho ? H::col("F_GENCHO_NEN") : H::col("F_HYOKA_NEN"))));
    s[15].set(CnvNumVal(h.COLDATA(gencho ? H::col("F_GENCHO_TUKI") : H::col("F_HYOKA_TUKI"))));
    s[16].set(CnvNumVal(h.COLDATA(gencho ? H::col("F_GENCHO_HI") : H::col("F_HYOKA_HI"))));
}

// A date part as typed: any whole number a box holds (fifteen digits) goes to
// the era table, a calendar's year or not, so a typed year is never taken for
// a missing one.
static std::int64_t hyojunDatePart(double v)
{
    // Casting an infinity, a NaN or an oversized double to an integer is undefined, so those
    // become 0 before the cast. A fraction is cut off: 12.7 gives 12.
    return std::isfinite(v) && std::abs(v) <= TotiField::kLimit ? static_cast<std::int64_t>(v) : 0;
}

QString HyojunCaseDate(dao::Database& mdb, const HyojunState& s)
{
    // The era goes in by its name in text 1, not by its code in number 21, so the name must be up
    // to date before this is called.
    return WarekiToDate(mdb, s.Text(1), hyojunDatePart(s[1].number()), hyojunDatePart(s[19].number()),
                        hyojunDatePart(s[20].number()));
}

QString HyojunPriceDate(dao::Database& mdb, const HyojunState& s)
{
    return WarekiToDate(mdb, s.Text(23), hyojunDatePart(s[14].number()), hyojunDatePart(s[15].number()),
                        hyojunDatePart(s[16].number()));
}

HyojunBunParts ReadHyojunBunParts(dao::Database& db, std::int32_t link, std::int32_t node, const HyojunState& s,
                                  const clsOption& option, bool master)
{
    HyojunBunParts parts;
    // The master branch returns before the options or the report's equality mark are read.
    if (master) {
        parts.togo = QStringLiteral("≒");
        // The fourth argument selects the breakdown: 2 for the standardisation, 1 for the regional
        // difference. The breakdown dialog is opened with the same two numbers.
        parts.hyojun = MakeKakusaText(db, link, node, 2, s[10].number(), true, false);
        parts.tiiki = MakeKakusaText(db, link, node, 1, s[26].number(), true, true);
        return parts;
    }
    parts.togo = GetTogoMark(db, link);
    parts.hyojun = MakeKakusaText(db, link, node, 2, s[10].number(), false, false);
    // A Settei2 value of 2 takes precedence and leads to MakeTiikiKakusaText; only otherwise does
    // formula count, which is true for a Settei value of 1.
    const bool formula = option.Settei("地域格差") == 1;
    parts.tiiki = option.Settei2("地域格差") == 2 ? MakeTiikiKakusaText(db, link, node, 1, s[26].number(), false)
                                                   : MakeKakusaText(db, link, node, 1, s[26].number(), false, formula);
    return parts;
}

std::int32_t WriteHyojunMstItem(dao::Database& kdb, const QString& name, const HyojunState& s)
{
    dao::Transaction tx(kdb);
    const std::int32_t code = CreateNewHyoka(kdb, QStringLiteral("K"), name);
    // Leaving here skips the commit, so the transaction ends without keeping anything.
    if (code == 0)
        return 0;
    // A master item keeps its record under node 1, where loading from the master looks for it too.
    // Record and stamp both come before the commit, so no item is left without them.
    SaveHyojunRec(kdb, code, 1, s, -1);
    TouchPropUpdate(kdb, code);
    tx.commit();
    return code;
}
