/*
 * Builds the texts that show a property's percentage adjustments: listings of conditions with
 * signed figures, and formulas that combine the figures into a rate. MakeKakusaText reads the form
 * from the option set and either hands over to another form or composes the listing itself. The
 * forms share one row reader, whose order matters because a group is a run of neighbouring rows
 * with the same condition code. A group's differences are added or multiplied according to its
 * mode. The listing, per-condition and breakdown forms fall back to the rate itself when they come
 * out empty. The database is read, not changed.
 */
#include "document/KakusaTexts.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "db/TableRecord.h"
#include "document/BukkenRecord.h"
#include "document/OptionRows.h"
#include "document/RecordSql.h"
#include "document/Touten.h"
#include "document/TreeQueries.h"
#include "document/clsOption.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTHyojun.h"
#include "records/ClsTKani.h"
#include "records/ClsTKobetu.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTOption.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"

#include <QSet>
#include <memory>
#include <vector>

namespace {

struct KakusaRow {
    std::int32_t code = 0;
    QString joken;
    // 1 multiplies the differences of the group, any other value adds them.
    std::int16_t waseki = 0;
    QString jirei;
    // Kept beside diff because the filledOnly test asks whether the text is empty, which the
    // number cannot tell.
    QString kakusa;
    double diff = 0;  // the difference in percent points; 0 is no difference
};

// The kind's rows in case-column and row order, the last one left out; with
// `filledOnly` only rows whose difference text is not empty are taken.
std::vector<KakusaRow> readKakusaRows(dao::Database& db, std::int32_t report, std::int32_t property,
                                      std::int16_t kind, bool filledOnly)
{
    // Grouping relies on this order: a code that returns after another one starts a second group.
    // F_CODE settles the order of rows that share column and row.
    static constexpr RecordSql<ClsTKobetu> sql(
        "SELECT F_YOIN_JOKEN_CODE, F_YOIN_JOKEN, F_WASEKI_KBN, F_JIREI_DATA, F_KAKUSA FROM T_KOBETU "
        "WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_KAKUSA_KBN = ? ORDER BY F_COL, F_ROW, F_CODE");
    dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(property), vb::Variant(kind)});
    std::vector<KakusaRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        KakusaRow r;
        r.code = CnvLngVal(rs.value(0));
        r.joken = CnvStrVal(rs.value(1));
        r.waseki = vb::CInt(CnvNumVal(rs.value(2)));
        r.jirei = CnvStrVal(rs.value(3));
        r.kakusa = CnvStrVal(rs.value(4));
        r.diff = CnvNumVal(rs.value(4));
        if (filledOnly && r.kakusa.isEmpty())
            continue;
        rows.push_back(r);
    }
    // The removal comes after the filter: of the filled rows 3, -2 and 1, filledOnly keeps 3 and
    // -2. A single row gives an empty list, so callers must cope with no rows.
    if (!rows.empty())
        rows.pop_back();
    return rows;
}

// The property's option set; a standard lot of the master database keeps the
// defaults unless `alwaysRead`, and even then a database without option rows
// (the standard-lot master holds no tree and no T_OPTION) keeps them.
clsOption kakusaOption(dao::Database& db, std::int32_t report, std::int32_t property, bool master,
                       bool alwaysRead)
{
    clsOption option;
    // MakeKakusaJokenText and MakeTiikiKakusaText pass alwaysRead; they are the two that take
    // digit counts from the options. For a report's property the table is not looked for first.
    if (!master || (alwaysRead && db.tableExists(ClsTOption().TableName())))
        ReadOptionList(option, db, report, property);
    return option;
}

// The rate field that stands in for a rate of 0; nullptr when the kind has none.
const char* kakusaRateColumn(std::int16_t kind, std::int32_t bukkenType)
{
    switch (kind) {
    case 0:
        return ClsTToti::name("F_KOBETU_RITU");
    case 1:
        return ClsTHyojun::name("F_TIIKI_RITU");
    case 2:
        return ClsTHyojun::name("F_HYOJUN_RITU");
    // Here the field depends on the property's type as well; types not named below use the
    // building field.
    case 3:
        if (bukkenType == 2 || bukkenType == 10 || bukkenType == 12 || bukkenType == 15)
            return ClsTToti::name("F_TOTI_SIJO_RITU");
        if (bukkenType == 14)
            return ClsTKyoyo::name("F_KISO_SIJO_RITU");
        return ClsTTate::name("F_TATE_SIJO_RITU");
    case 4:
        // Named by the breakdown, held by no property record: it reads as 0.
        return ClsTKani::name("F_HINTO_RITU");
    case 5:
        return ClsTTate::name("F_SIJO_RITU");
    default:
        return nullptr;
    }
}

// The stored rate of the property for the kind; 0 when its record lacks the
// field (the regional and standardisation rates live in the standard lot).
double kakusaStoredRate(dao::Database& db, std::int32_t report, std::int32_t property, std::int16_t kind,
                        bool master)
{
    // A standard lot of the master database has no tree node to ask for its type, so the type is
    // fixed.
    const std::int32_t bukkenType = master ? 9 : GetBukkenType(db, report, property);
    const char* column = kakusaRateColumn(kind, bukkenType);
    if (!column)
        return 0;
    std::unique_ptr<TableRecord> rec;
    ReadBukkenRec(db, bukkenType, report, property, rec);
    if (!rec)
        return 0;
    const QString name = QString::fromLatin1(column);
    // A name the record lacks gets an index beyond ItemCount. The test has to come before COLDATA,
    // since the column is chosen by kind and the record by property type, and the two need not
    // match.
    if (rec->ColIndex(name) > rec->ItemCount())
        return 0;
    return CnvNumVal(rec->COLDATA(name));
}

// What is written when a form gives no text: the rate itself.
QString kakusaRateText(dao::Database& db, std::int32_t report, std::int32_t property, std::int16_t kind,
                       double rate, bool master, const clsOption& option)
{
    // The stored rate steps in just for 0. If that is 0 as well, there is no text at all.
    if (rate == 0)
        rate = kakusaStoredRate(db, report, property, kind, master);
    if (rate == 0)
        return QString();
    // These rates count in percent with 100 as neutral: 95 gives "-5％補正", 100 gives nothing.
    if (kind == 1 || kind == 2)
        return rate == 100 ? QString() : vb::CStr(rate - 100) + QStringLiteral("％補正");
    // The market rate is printed even when it is the neutral 1, in the item's own format, but then
    // without the suffix.
    if (kind == 3) {
        const QString text = FmtPrint(vb::Variant(rate), option.FormatString(GetKakusaItemName(kind)));
        return rate == 1 ? text : text + QStringLiteral("補正");
    }
    // The remaining kinds are factors: 0.9 gives "0.9補正", 1 gives nothing.
    return rate == 1 ? QString() : vb::CStr(rate) + QStringLiteral("補正");
}

// Condition names show for kinds 1, 3, 4 and 5, and for 0 and 2 unless the
// rows hold exactly one condition.
bool kakusaShowsNames(std::int16_t kind, const std::vector<KakusaRow>& rows)
{
    if (kind == 1 || kind == 3 || kind == 4 || kind == 5)
        return true;
    if (kind != 0 && kind != 2)
        return false;
    // Counts distinct conditions and leaves out code 0: codes 0, 2, 2 are one condition and hide
    // the names, while rows with code 0 alone count as none and show them.
    QSet<std::int32_t> codes;
    for (const KakusaRow& r : rows) {
        if (r.code != 0)
            codes.insert(r.code);
    }
    return codes.size() != 1;
}

QString kakusaFactor(double diff)
{
    return MakeFugoText(FmtPrint(vb::Variant(diff), QStringLiteral("0.##"))) + QLatin1Char(' ');
}

// The listing: condition names, descriptions and signed factors, each factor
// followed by one blank; in parenthesis mode a group's factors stand in
// parentheses opened by its first described factor.
QString kakusaListing(const std::vector<KakusaRow>& rows, bool showNames, bool parens)
{
    QString text;
    // True while the current group has an unclosed parenthesis. It is closed at the next change of
    // code or after the last row, so parentheses do not span groups.
    bool open = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const KakusaRow& r = rows[i];
        if (i == 0 || r.code != rows[i - 1].code) {
            if (open)
                text += QLatin1Char(')');
            open = false;
            if (showNames)
                text += r.joken;
        }
        // Skipped after the group's heading was handled, so a condition's name appears even when
        // none of its rows has a difference.
        if (r.diff == 0)
            continue;
        // A row without a description adds its factor alone and opens no parenthesis. Two
        // described rows in parenthesis mode give name, "(", description, factor, blank,
        // description, factor, blank, ")".
        if (!r.jirei.isEmpty()) {
            if (parens && !open) {
                text += QLatin1Char('(');
                open = true;
            }
            text += r.jirei;
        }
        text += kakusaFactor(r.diff);
    }
    if (open)
        text += QLatin1Char(')');
    return text;
}

QString kakusaDecimalFormat(std::int32_t decimals)
{
    // 2 gives "0.00". Zero and negative counts give "0"; negative ones do occur, because
    // MakeKakusaJokenText takes two digits off.
    return decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0");
}

// Consecutive rows of one condition code.
struct KakusaGroup {
    std::int32_t code = 0;
    QString name;
    // Taken from the group's first row; the mode of later rows is not looked at.
    std::int16_t waseki = 0;
    std::vector<double> diffs;  // the non-zero differences
};

std::vector<KakusaGroup> kakusaGroups(const std::vector<KakusaRow>& rows)
{
    std::vector<KakusaGroup> groups;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const KakusaRow& r = rows[i];
        // Compares with the row before, not with all earlier groups: codes 1, 1, 2, 1 make three
        // groups. The i == 0 test has to stand first, as there is no row before the first.
        if (i == 0 || r.code != rows[i - 1].code) {
            KakusaGroup g;
            g.code = r.code;
            g.name = r.joken;
            g.waseki = r.waseki;
            groups.push_back(g);
        }
        // Zero differences are left out but their group stays, so diffs may be empty and users of
        // a group must allow for that.
        if (r.diff != 0)
            groups.back().diffs.push_back(r.diff);
    }
    return groups;
}

// (100 + sum) / 100 for an added group; the product of (100 + d) / 100 for a
// multiplied one (1 when it has none).
double kakusaGroupFactor(const KakusaGroup& g)
{
    // With the differences 10 and -5 a multiplied group gives 1.1 × 0.95 = 1.045, an added one
    // (100 + 5) / 100 = 1.05.
    if (g.waseki == 1) {
        double product = 1;
        for (double d : g.diffs)
            product *= (100 + d) / 100;
        return product;
    }
    double sum = 0;
    for (double d : g.diffs)
        sum += d;
    return (100 + sum) / 100;
}

QString kakusaSigned(double term)
{
    // A negative number brings its own minus sign: 0.03 gives "+0.03", -0.02 gives "-0.02".
    return (term > 0 ? QStringLiteral("+") : QString()) + vb::CStr(term);
}

}  // namespace

QString GetKakusaItemName(std::int16_t kind)
{
    // These words also serve as keys into the option set, for the form, the digit count and the
    // number format, so they must match the names used there. Kinds 0 and 6 share one item's
    // settings, and so do 3 and 5.
    switch (kind) {
    case 0:
    case 6:
        return QStringLiteral("個別格差");
    case 1:
        return QStringLiteral("地域格差");
    case 2:
        return QStringLiteral("標準化補正");
    case 3:
    case 5:
        return QStringLiteral("市場性修正率");
    case 4:
        return QStringLiteral("建物品等");
    default:
        return QString();
    }
}

QString MakeFugoText(const QString& number)
{
    if (number.isEmpty())
        return number;
    // The sign is judged on the number as already formatted: a total of 0.2 formatted with "0"
    // arrives as "0" and becomes "±0". "-5" becomes "▲5".
    const double v = CnvNumVal(vb::Variant(number));
    if (v == 0)
        return QStringLiteral("±") + number;
    if (v > 0)
        return QStringLiteral("＋") + number;
    return QString(number).replace(QLatin1Char('-'), QStringLiteral("▲"));
}

// Form 1 hands over to the text with one total per condition. Form 2 leads to the breakdown for
// kind 0 alone; other kinds with form 2 get the plain listing. A kind without an item name counts
// as form 0. Form 1 is tested before kind 6, so it wins for that kind too.
QString MakeKakusaText(dao::Database& db, std::int32_t report, std::int32_t property, std::int16_t kind,
                       double rate, bool master, bool withFormula)
{
    const clsOption option = kakusaOption(db, report, property, master, false);
    const QString item = GetKakusaItemName(kind);
    const std::int32_t form = item.isEmpty() ? 0 : option.Settei2(item);
    if (form == 1)
        return MakeKakusaJokenText(db, report, property, kind, rate, master, withFormula);
    if (form == 2 && kind == 0)
        return MakeKakusaUtiwakeSikiText(db, report, property, kind, 0, false, false);
    if (kind == 6)
        return MakeKaniKakusaText(db, report, property, option.FormatString(item), rate);

    const std::vector<KakusaRow> rows = readKakusaRows(db, report, property, kind, false);
    // Parentheses need visible names to belong to, so they are off whenever the names are hidden,
    // and also for the two market rate kinds.
    const bool names = kakusaShowsNames(kind, rows);
    QString text = kakusaListing(rows, names, names && kind != 3 && kind != 5);
    if (withFormula)
        text = AddSuffix(text, QStringLiteral(" ")) + MakeKakusaSikiText(db, report, property, kind, rate, master);
    // The rate stands in just when both the listing and the formula came out empty.
    if (text.isEmpty())
        text = kakusaRateText(db, report, property, kind, rate, master, option);
    return text;
}

QString MakeKakusaJokenText(dao::Database& db, std::int32_t report, std::int32_t property, std::int16_t kind,
                            double rate, bool master, bool withFormula)
{
    const clsOption option = kakusaOption(db, report, property, master, true);
    const QString item = GetKakusaItemName(kind);
    std::int32_t decimals = item.isEmpty() ? 0 : option.Keta(item);
    // Totals here are percent points, so for the other kinds two digits come off the item's count:
    // 3 leaves 1 and the format "0.0", while 2 or less leaves whole numbers.
    if (kind != 1 && kind != 2 && kind != 4)
        decimals -= 2;
    const QString format = kakusaDecimalFormat(decimals);

    std::vector<KakusaGroup> groups = kakusaGroups(readKakusaRows(db, report, property, kind, false));
    // Rows without a condition before the first condition are only kept when
    // no condition follows.
    if (groups.size() > 1 && groups.front().code == 0)
        groups.erase(groups.begin());
    QString text;
    for (const KakusaGroup& g : groups) {
        double total = 0;
        // A multiplied group is turned back into percent points: 10 and -5 give (1.045 - 1) × 100
        // = 4.5, where an added group gives 5. A group without differences still appears, with a
        // total of 0.
        if (g.waseki == 1)
            total = g.diffs.empty() ? 0 : (kakusaGroupFactor(g) - 1) * 100;
        else
            for (double d : g.diffs)
                total += d;
        text = AddSuffix(text, QStringLiteral(" ")) + (g.code == 0 ? QString() : g.name) +
               MakeFugoText(FmtPrint(vb::Variant(total), format));
    }
    if (withFormula)
        text = AddSuffix(text, QStringLiteral(" ")) + MakeKakusaSikiText(db, report, property, kind, rate, master);
    if (text.isEmpty())
        text = kakusaRateText(db, report, property, kind, rate, master, option);
    return text;
}

QString MakeKakusaUtiwakeSikiText(dao::Database& db, std::int32_t report, std::int32_t property,
                                  std::int16_t kind, double rate, bool master, bool /*withFormula*/)
{
    const clsOption option = kakusaOption(db, report, property, master, false);
    // A standard lot of the master database has no group and no report format.
    const std::int32_t shosiki = master ? 0 : GetShosikiType(db, GetGroupNo(db, report, property));

    const std::vector<KakusaRow> rows = readKakusaRows(db, report, property, kind, false);
    // Report format 14 suppresses the condition names whatever the kind and rows say.
    const QString listing = kakusaListing(rows, kakusaShowsNames(kind, rows) && shosiki != 14, false);
    // Settled before the formula is built, because the formula ends in this rate.
    if (rate == 0)
        rate = kakusaStoredRate(db, report, property, kind, master);

    QString formula;
    const std::vector<KakusaGroup> groups = kakusaGroups(rows);
    if (kind != 3 && kind != 5) {
        // A single multiplied difference needs no working shown, so the rate alone is the formula.
        if (groups.size() == 1 && groups.front().diffs.size() == 1 && groups.front().waseki == 1) {
            formula = vb::CStr(rate);
        } else {
            // k counts just the groups that add a term, so brackets depend on what has been
            // written and not on the position in the list. Added groups with 3, -2 and with 5 give
            // "1＋(0.03-0.02)" first, then "(1＋(0.03-0.02))×(1＋0.05)".
            int k = 0;
            for (const KakusaGroup& g : groups) {
                // Rows without a condition and groups without a difference add no term.
                if (g.code == 0 || g.diffs.empty())
                    continue;
                ++k;
                const int j = static_cast<int>(g.diffs.size());
                QString terms;
                for (double d : g.diffs) {
                    if (g.waseki == 1)
                        terms += (terms.isEmpty() ? QString() : QStringLiteral("×")) + vb::CStr(1 + d / 100);
                    else
                        terms += terms.isEmpty() ? vb::CStr(d / 100) : kakusaSigned(d / 100);
                }
                if (g.waseki == 1) {
                    // What the first group wrote is bracketed once, when the second joins it. From
                    // the third group on the formula is already a product and takes further
                    // factors as it stands.
                    if (k == 2) {
                        formula = QLatin1Char('(') + formula + QLatin1Char(')');
                        if (j > 1)
                            terms = QLatin1Char('(') + terms + QLatin1Char(')');
                    }
                    if (k > 1)
                        formula += QStringLiteral("×");
                    formula += terms;
                } else {
                    if (j > 1)
                        terms = QLatin1Char('(') + terms + QLatin1Char(')');
                    if (k == 2)
                        formula = QLatin1Char('(') + formula + QLatin1Char(')');
                    // The first added group opens the formula with 1. A lone negative term gets
                    // its own brackets so that two signs do not meet: -5 gives "1＋(-0.05)".
                    if (k == 1)
                        formula += QStringLiteral("1＋") +
                                   (terms.startsWith(QLatin1Char('-')) ? QLatin1Char('(') + terms + QLatin1Char(')')
                                                                       : terms);
                    else
                        formula += QStringLiteral("×(1＋") + terms + QLatin1Char(')');
                }
            }
            // The rate is written as given or stored; it is not worked out from the terms, so both
            // sides agree just as far as the stored rate does.
            if (!formula.isEmpty())
                formula += QStringLiteral("＝") + vb::CStr(rate);
        }
    }

    QString text = listing;
    if (!formula.isEmpty())
        text = AddSuffix(text, QStringLiteral(" ")) + formula;
    if (text.isEmpty())
        text = kakusaRateText(db, report, property, kind, rate, master, option);
    return text;
}

QString MakeKakusaSikiText(dao::Database& db, std::int32_t report, std::int32_t property, std::int16_t kind,
                           double rate, bool /*master*/)
{
    QStringList parts;
    // Read with filledOnly, so a row needs a difference text to count. A group whose texts all
    // come to 0 stays in the formula as "1".
    for (const KakusaGroup& g : kakusaGroups(readKakusaRows(db, report, property, kind, true))) {
        if (g.code == 0)
            continue;
        QString part;
        if (g.waseki == 1) {
            if (g.diffs.empty())
                part = QStringLiteral("1");
            // Differences 3 and -2 give "(1+0.03)×(1-0.02)" when multiplied; the added branch
            // below gives "1+0.03-0.02". A single factor gets no brackets of its own.
            for (std::size_t i = 0; i < g.diffs.size(); ++i) {
                const QString factor = QStringLiteral("1") + kakusaSigned(g.diffs[i] / 100);
                if (i == 0)
                    part = g.diffs.size() > 1 ? QLatin1Char('(') + factor + QLatin1Char(')') : factor;
                else
                    part += QStringLiteral("×(") + factor + QLatin1Char(')');
            }
        } else {
            part = QStringLiteral("1");
            for (double d : g.diffs)
                part += kakusaSigned(d / 100);
        }
        parts << part;
    }
    QString formula;
    // Brackets around the parts are needed just when there are several: without them
    // "1+0.03×1+0.05" would multiply the wrong terms.
    if (parts.size() > 1) {
        for (QString& p : parts)
            p = QLatin1Char('(') + p + QLatin1Char(')');
        formula = parts.join(QStringLiteral("×"));
    } else if (!parts.isEmpty()) {
        formula = parts.front();
    }
    // The rate counts in percent here: 98 ends the formula with "≒0.98".
    if (!formula.isEmpty())
        formula += QStringLiteral("≒") + vb::CStr(rate / 100);
    return formula;
}

QString MakeTiikiKakusaText(dao::Database& db, std::int32_t report, std::int32_t property, std::int16_t kind,
                            double rate, bool master)
{
    const clsOption option = kakusaOption(db, report, property, master, true);
    // The digit count is for percent figures, while this text shows factors, so two places are
    // added: a count of 1 gives "0.000".
    const QString format = kakusaDecimalFormat(option.Keta(QStringLiteral("地域格差")) + 2);
    const std::vector<KakusaRow> rows = readKakusaRows(db, report, property, kind, false);

    QString text;
    // The line has five fixed places in this order, one per condition code. A code without rows
    // still fills its place with the factor 1, and rows with other codes do not appear.
    static constexpr std::int32_t codes[] = {1, 2, 3, 5, 6};
    for (std::int32_t code : codes) {
        KakusaGroup g;
        bool first = true;
        // Gathers the rows of the code wherever they stand, unlike kakusaGroups, which joins
        // neighbours only. The first matching row sets the mode even if its own difference is 0.
        for (const KakusaRow& r : rows) {
            if (r.code != code)
                continue;
            if (first)
                g.waseki = r.waseki;
            first = false;
            if (r.diff != 0)
                g.diffs.push_back(r.diff);
        }
        if (!text.isEmpty())
            text += QStringLiteral("×");
        // Eight blanks are put in front and the last eight characters kept, which aligns the
        // factors to the right: "1.05" gets four blanks before it. A longer number would lose its
        // leading characters.
        text += vb::Right(QString(8, QLatin1Char(' ')) + FmtPrint(vb::Variant(kakusaGroupFactor(g)), format), 8) +
                QStringLiteral("　");
    }
    if (rate == 0)
        rate = kakusaStoredRate(db, report, property, 1, master);
    // With a rate of 98 and two decimals the line ends in "＝0.98 (100/98)".
    text += QStringLiteral("＝") + FmtPrint(vb::Variant(rate / 100), format) + QStringLiteral(" (100/") +
            vb::CStr(rate) + QLatin1Char(')');
    return text;
}
