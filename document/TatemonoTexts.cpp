/*
 * Builds the printed texts for a building: construction dates with life years, the shared-use
 * counterpart, floor areas and the word for the main building. The date texts read the node's
 * options and its T_KENTIKU rows in order, then join fixed-width label and value cells into lines
 * ending in CR LF. The floor text combines the node's own record with its T_YUKAMEN rows. Nothing
 * is written to the database. The order of the rows matters, since the first is worded differently
 * from the later ones.
 */
#include "document/TatemonoTexts.h"

#include "common/EraDates.h"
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
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTKentiku.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTTate.h"
#include "records/ClsTYukaMen.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

const QString kTatemonoCrLf = QStringLiteral("\r\n");

// One construction row; a property without rows is written as one row of zeros.
struct KentikuRow {
    // Stays 0 in the row made for a property without rows, so it matches neither life row, 1 or 2,
    // in MakeKyoyoDateText.
    std::int32_t row = 0;
    QString dateType;
    QString nengo;
    std::int16_t nen = 0;
    std::int16_t tuki = 0;
    std::int16_t hi = 0;
    // Which date parts are missing: 0 means none, and 4 means the row has no date line at all.
    // tatemonoDate handles the rest.
    std::int32_t fumei = 0;
    QString tuikiBun;
    // The body's share in percent; anything but 100 puts "躯体" before the body's life labels.
    double honWari = 0;
    double honZenNen = 0;
    double honZanzonNen = 0;
    // The equipment's share; 0 leaves out the equipment lines.
    double setuWari = 0;
    double setuZenNen = 0;
    double setuZanzonNen = 0;
    double keikaNen = 0;
    bool keikaYaku = false;
    bool zanzonYaku = false;
};

std::int16_t tatemonoShort(const vb::Variant& v)
{
    return vb::CInt(CnvNumVal(v));
}

std::vector<KentikuRow> readKentikuRows(dao::Database& db, std::int32_t report, std::int32_t property)
{
    // Values are read by position below, so a change to this column list must be matched there.
    // The order by F_ROW decides which row callers treat as the original and which as additions.
    static constexpr RecordSql<ClsTKentiku> sql(
        "SELECT F_ROW, F_DATE_TYPE, F_KEN_NENGO, F_KEN_NEN, F_KEN_TUKI, F_KEN_HI, F_KENTIKU_FUMEI, F_TUIKI_BUN, "
        "F_HON_WARI, F_HON_ZEN_NEN, F_HON_ZANZON_NEN, F_SETU_WARI, F_SETU_ZEN_NEN, F_SETU_ZANZON_NEN, "
        "F_KEIKA_NEN, F_KEIKA_YAKU_CHK, F_ZANZON_YAKU_CHK FROM T_KENTIKU "
        "WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? ORDER BY F_ROW, F_CODE");
    dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(property)});
    std::vector<KentikuRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        KentikuRow r;
        r.row = CnvLngVal(rs.value(0));
        r.dateType = CnvStrVal(rs.value(1));
        r.nengo = CnvStrVal(rs.value(2));
        r.nen = tatemonoShort(rs.value(3));
        r.tuki = tatemonoShort(rs.value(4));
        r.hi = tatemonoShort(rs.value(5));
        r.fumei = CnvLngVal(rs.value(6));
        r.tuikiBun = CnvStrVal(rs.value(7));
        r.honWari = CnvNumVal(rs.value(8));
        r.honZenNen = CnvNumVal(rs.value(9));
        r.honZanzonNen = CnvNumVal(rs.value(10));
        r.setuWari = CnvNumVal(rs.value(11));
        r.setuZenNen = CnvNumVal(rs.value(12));
        r.setuZanzonNen = CnvNumVal(rs.value(13));
        r.keikaNen = CnvNumVal(rs.value(14));
        r.keikaYaku = CnvNumVal(rs.value(15)) != 0;
        r.zanzonYaku = CnvNumVal(rs.value(16)) != 0;
        rows.push_back(r);
    }
    return rows;
}

// The label padded with "　" and cut to `width` characters.
QString tatemonoLabel(const QString& label, int width)
{
    // Padding by the full width first means even an empty label fills the column. "建築年月日" at 16
    // gets 11 blanks.
    return vb::Left(label + QString(width, QChar(0x3000)), width);
}

// Blanks, the number (after "約" when asked) and "年", right-aligned in 6.
QString tatemonoYearCell(double years, const QString& format, bool yaku)
{
    const QString cell = (yaku ? QStringLiteral("約") : QString()) + FmtPrint(vb::Variant(years), format) +
                         QStringLiteral("年");
    // Keeps the last 6 characters: "25年" gets three blanks in front, while a longer cell loses
    // characters from its left end.
    return vb::Right(QString(6, QLatin1Char(' ')) + cell, 6);
}

// The date of a row by its missing parts; the shared-use form reads code 6 as
// an unknown month.
QString tatemonoDate(const KentikuRow& r, bool machinery)
{
    // Unknown parts are passed as 0 and named in words after the known ones. Code 4 has no case
    // because both callers deal with it before calling.
    switch (r.fumei) {
    case 0:
        return FormatNenGappi(r.nengo, r.nen, r.tuki, r.hi, false);
    case 1:
        return FormatNenGappi(r.nengo, r.nen, r.tuki, 0, false) + QStringLiteral("日不詳");
    case 2:
        return FormatNenGappi(r.nengo, r.nen, 0, 0, false) + QStringLiteral("月日不詳");
    case 3:
        return QStringLiteral("年月日不詳");
    case 5:
        return QStringLiteral("年月不詳");
    case 6:
        return machinery ? FormatNenGappi(r.nengo, r.nen, 0, 0, false) + QStringLiteral("月不詳")
                         : QStringLiteral("年不詳");
    default:
        return QString();
    }
}

// The date label: the word, and its source in parentheses (17 characters
// then, else 16).
QString tatemonoDateLabel(const QString& word, const KentikuRow& r)
{
    if (r.dateType.isEmpty())
        return tatemonoLabel(word, 16);
    // The two ASCII parentheses are half-width, so in a fixed-pitch font 17 characters with a
    // full-width source fill the same space as 16 full-width ones.
    return tatemonoLabel(word + QLatin1Char('(') + r.dateType + QLatin1Char(')'), 17);
}

// The remaining-life cell: the years when not 0 or when 0 is printed, "満了"
// when expiry is printed, else nothing.
QString tatemonoRemaining(double years, const QString& format, std::int16_t method, bool yaku)
{
    // Method 1 prints a 0 like any other number; a year count other than 0 is printed under every
    // method.
    if (years != 0 || method == 1)
        return tatemonoYearCell(years, format, yaku);
    // Five characters, not six: "満了" has two full-width characters where a year cell has one "年",
    // so both fill the same width in a fixed-pitch font.
    if (method == 2)
        return vb::Right(QString(5, QLatin1Char(' ')) + QStringLiteral("満了"), 5);
    return QString();
}

// The life lines of a row: total life (when the option asks for it), elapsed
// years, remaining life, each for the body and, with a share, the equipment.
QString tatemonoLifeLines(const KentikuRow& r, const clsOption& option, bool machinery)
{
    // The "耐用年数" option sets the number format for total and remaining life, and its method
    // decides how a remaining life of 0 is shown.
    const QString yearFormat = option.FormatString("耐用年数");
    const std::int16_t method = option.Waseki("耐用年数");
    const QString prefix = r.honWari != 100 ? QStringLiteral("躯体") : QString();
    auto line = [](const QString& label, const QString& cell) { return tatemonoLabel(label, 17) + cell + kTatemonoCrLf; };
    QString text;
    // A total life of 0 still prints its label, with an empty cell.
    if (option.Settei("経済的全耐用年数") == 1) {
        text += line(prefix + QStringLiteral("経済的全耐用年数"),
                     r.honZenNen != 0 ? tatemonoYearCell(r.honZenNen, yearFormat, false) : QString());
        if (r.setuWari != 0)
            text += line(QStringLiteral("設備経済的全耐用年数"),
                         r.setuZenNen != 0 ? tatemonoYearCell(r.setuZenNen, yearFormat, false) : QString());
    }
    QString elapsed;
    // The shared-use form takes the "耐用年数" format and never "約"; the building form has a separate
    // "経過年数" format and the row's own flag. With 0 years the label stands alone.
    if (r.keikaNen != 0)
        elapsed = machinery ? tatemonoYearCell(r.keikaNen, yearFormat, false)
                            : tatemonoYearCell(r.keikaNen, option.FormatString("経過年数"), r.keikaYaku);
    text += line(QStringLiteral("経過年数"), elapsed);
    // One flag serves both body and equipment, and the shared-use form ignores it.
    const bool yaku = !machinery && r.zanzonYaku;
    text += line(prefix + QStringLiteral("経済的残存耐用年数"),
                 tatemonoRemaining(r.honZanzonNen, yearFormat, method, yaku));
    if (r.setuWari != 0)
        text += line(QStringLiteral("設備経済的残存耐用年数"),
                     tatemonoRemaining(r.setuZanzonNen, yearFormat, method, yaku));
    return text;
}

}  // namespace

// Writes a date line, life lines and any note for each construction row. The first row is "新築" and
// later ones "増築1", "増築2" and so on, numbered by position, not by F_ROW.
QString MakeKenchikuDateText(dao::Database& db, std::int32_t report, std::int32_t property, bool machinery)
{
    if (machinery)
        return MakeKyoyoDateText(db, report, property);
    QString text;
    try {
        clsOption option;
        ReadOptionList(option, db, report, property);
        std::vector<KentikuRow> rows = readKentikuRows(db, report, property);
        const std::size_t count = rows.size();
        // Without rows, one default row still prints the labels, so the form keeps its layout.
        if (rows.empty())
            rows.emplace_back();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const KentikuRow& r = rows[i];
            const QString addition = i > 0 ? QStringLiteral("増築") + QString::number(i) : QString();
            // Without a date, only a row with a note prints anything. Its heading is "新築" for the
            // first of several rows or the addition's number; a single row gets an empty line
            // there.
            if (r.fumei == 4) {
                if (!r.tuikiBun.isEmpty())
                    text += (i == 0 && count > 1 ? QStringLiteral("新築") : addition) + kTatemonoCrLf;
            } else {
                text += tatemonoDateLabel(QStringLiteral("建築年月日"), r) + QLatin1Char(' ') + tatemonoDate(r, false) +
                        (i == 0 ? QStringLiteral("新築") : addition) + kTatemonoCrLf;
                text += tatemonoLifeLines(r, option, false);
            }
            if (!r.tuikiBun.isEmpty())
                text += r.tuikiBun + kTatemonoCrLf;
        }
    } catch (const std::exception&) {
        // An error gives back the lines finished so far, without the ConvTouten step.
        return text;
    }
    return ConvTouten(text);
}

// Lists every row's date line first and puts the life lines of one chosen row after them, which is
// why the two are collected in separate strings.
QString MakeKyoyoDateText(dao::Database& db, std::int32_t report, std::int32_t property)
{
    QString text;
    QString lifeLines;
    try {
        clsOption option;
        ReadOptionList(option, db, report, property);
        ClsTKyoyo kyoyo;
        kyoyo.ReadLinkRow(db, {vb::Variant(report), vb::Variant(property)});
        // The check picks whose life years are printed: row 2 when it is 1, otherwise row 1.
        const std::int32_t lifeRow = CnvNumVal(kyoyo.COLDATA(ClsTKyoyo::col("F_SAIYO_DATE_CHK"))) == 1 ? 2 : 1;
        std::vector<KentikuRow> rows = readKentikuRows(db, report, property);
        if (rows.empty())
            rows.emplace_back();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const KentikuRow& r = rows[i];
            // The first row carries the date of manufacture, later ones the date of installation.
            const QString word = i == 0 ? QStringLiteral("製造年月") : QStringLiteral("設置年月");
            if (r.fumei == 4) {
                if (!r.tuikiBun.isEmpty())
                    text += tatemonoLabel(word, 16) + r.tuikiBun + kTatemonoCrLf;
                // Skipping here also drops the life lines, even if this is the chosen row.
                continue;
            }
            text += tatemonoDateLabel(word, r) + QLatin1Char(' ') + tatemonoDate(r, true) + r.tuikiBun + kTatemonoCrLf;
            // Compares the stored F_ROW, not the loop position, so a gap in the numbering can
            // leave the text without life lines.
            if (r.row == lifeRow)
                lifeLines += tatemonoLifeLines(r, option, true);
        }
    } catch (const std::exception&) {
        return text + lifeLines;
    }
    return text + lifeLines;
}

// Lists the floors line by line and then the total. areaKind 1 reads the current-state columns,
// other values the registered ones, and it also selects the floor rows by F_MEN_KBN.
QString MakeYukaMenText(dao::Database& db, std::int32_t report, std::int32_t property, std::int16_t areaKind)
{
    if (!db.isOpen() || report == 0 || property == 0)
        return QString();
    std::unique_ptr<TableRecord> rec;
    ReadBukkenRec(db, GetBukkenType(db, report, property), report, property, rec);
    // No record was produced for the node, so there is nothing to describe.
    if (!rec)
        return QString();
    const bool current = areaKind == 1;
    // Columns are looked up by name on whichever record type was read, so each type that gets here
    // needs the columns named through ClsTTate.
    auto field = [&rec, current](const char* registered, const char* now) {
        return rec->COLDATA(QString::fromLatin1(current ? now : registered));
    };
    const bool yaku = CnvNumVal(field(ClsTTate::name("F_YAKU_CHK"), ClsTTate::name("F_YAKU_CHK_GEN"))) != 0;
    const QString areaFormat = CnvNumVal(field(ClsTTate::name("F_CHK_ZERO"), ClsTTate::name("F_CHK_ZERO_GEN"))) == 0
                                   ? QStringLiteral("#,##0.##")
                                   : QStringLiteral("#,##0.00");
    const double total = CnvNumVal(field(ClsTTate::name("F_YUKA_MEN"), ClsTTate::name("F_YUKA_MEN_GEN")));
    const QString areaText = CnvStrVal(field(ClsTTate::name("F_MEN_TEXT"), ClsTTate::name("F_MEN_TEXT_GEN")));
    auto area = [&](double value) {
        return (yaku ? QStringLiteral("約") : QString()) + FmtPrint(vb::Variant(value), areaFormat) +
               QStringLiteral("㎡");
    };

    static constexpr RecordSql<ClsTYukaMen> sql(
        "SELECT F_KAI_KBN, F_SITA, F_UE, F_YUKA_MEN FROM T_YUKAMEN "
        "WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_MEN_KBN = ? ORDER BY F_ROW, F_CODE");
    struct Floor {
        QString label;
        std::int32_t sita, ue;
        double men;
    };
    std::vector<Floor> floors;
    {
        dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(report), vb::Variant(property), vb::Variant(areaKind)});
        for (; !rs.eof(); rs.moveNext())
            floors.push_back({CnvStrVal(rs.value(0)), CnvLngVal(rs.value(1)),
                              CnvLngVal(rs.value(2)), CnvNumVal(rs.value(3))});
    }
    // Counted ahead of the output because one labelled floor is enough to indent all unlabelled
    // ones by two full-width blanks.
    int labelled = 0;
    for (const Floor& f : floors)
        labelled += f.label.isEmpty() ? 0 : 1;

    QString text;
    for (std::size_t i = 0; i < floors.size(); ++i) {
        const Floor& f = floors[i];
        if (i > 0)
            text += kTatemonoCrLf;
        text += !f.label.isEmpty() ? f.label : (labelled > 0 ? QStringLiteral("　　") : QString());
        // Either end may be 0 and is then left out. From 1 to 2 with 120.5 gives "1階～2階120.5㎡";
        // with only the upper end 2, the line starts "2階".
        if (f.sita != 0)
            text += QString::number(f.sita) + QStringLiteral("階");
        if (f.ue != 0)
            text += (f.sita != 0 ? QStringLiteral("～") : QString()) + QString::number(f.ue) + QStringLiteral("階");
        if (f.men != 0)
            text += area(f.men);
    }
    if (total != 0) {
        if (!text.isEmpty())
            text += kTatemonoCrLf;
        text += areaText;
        // Tested after areaText is added: "1階" appears only when neither floors nor areaText gave
        // any text, so a lone total of 80.25 reads "1階80.25㎡". Otherwise the total follows "計 ".
        text += text.isEmpty() ? QStringLiteral("1階") : QStringLiteral("計 ");
        text += area(total);
    }
    // With nothing to show for the current state, the registered areas are used. The call passes
    // 0, so it cannot recurse again.
    if (current && text.isEmpty())
        return MakeYukaMenText(db, report, property, 0);
    return ConvTouten(text);
}

// Picks the wording from the report's heading record; "主たる" also serves when that record cannot be
// read. With bare set, the word comes without "建物".
QString GetShutaruTateWord(dao::Database& db, std::int32_t report, bool bare)
{
    ClsTHyodai heading;
    QString word = QStringLiteral("主たる");
    if (ReadHyodai(db, report, heading) &&
        CnvNumVal(heading.COLDATA(ClsTHyodai::col("F_SHUTARU_TATE_CHK"))) == 1)
        word = QStringLiteral("主である");
    return bare ? word : word + QStringLiteral("建物");
}
