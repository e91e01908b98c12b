/*
 * Holds the breakdown table as text cells in rows_ and turns it into totals, a sentence and stored
 * records. LoadKobetuRows or the setters fill the cells, CalcKakusaTotal folds one case column
 * into row 13, and ResultText and SaveKobetuRows take the totals from that row as they stand. The
 * setters recompute nothing, so after a change the totals are stale until CalcKakusaTotal or
 * CalcAllTotals has run. Row 13 also carries the choice of how the groups combine, and the
 * calculation reads it from there.
 */
#include "screens/general/frmDlgKobetuModel.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "document/Touten.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTKobetu.h"

#include <algorithm>

frmDlgKobetuModel::frmDlgKobetuModel(int kind, int keta, int round, int waseki, int jireiCount)
    : kind_(kind), keta_(std::max(keta, 0)), round_(round), jireiCount_(std::max(jireiCount, 0))
{
    // Clear gives each row its case columns, which the cell setters index into, so it comes before
    // any cell is touched.
    Clear();
    SetOverallWaseki(waseki == kSeki ? kSeki : kWa);
}

QString frmDlgKobetuModel::Caption(int kind)
{
    return ClsTKobetu::KakusaCaption(kind);
}

QString frmDlgKobetuModel::ContentTable(int kind)
{
    if (kind == 3 || kind == 5)
        return QStringLiteral("T_SIJO_KOMOKU");
    if (kind == 4)
        return QStringLiteral("T_TATE_KOMOKU");
    return QStringLiteral("T_YOIN_KOMOKU");
}

int frmDlgKobetuModel::FactorDecimals() const
{
    if (kind_ == 1 || kind_ == 2)
        return keta_;
    // A ratio is made from the differences by dividing by 100, so they need two decimals fewer
    // than the total: a total with 3 decimals takes differences with 1, one with 2 or fewer takes
    // whole numbers.
    return std::max(keta_ - 2, 0);
}

int frmDlgKobetuModel::RoundPosition() const
{
    // An index built as a product is rounded while it is still a ratio and multiplied by 100
    // afterwards, so its position lies two places further: with keta_ 1 it is -3, for a ratio kind
    // -1.
    return IsIndex(kind_) ? -(keta_ + 2) : -keta_;
}

frmDlgKobetuModel::Row& frmDlgKobetuModel::row(int r)
{
    // Clamping keeps the array access in range, but row 0 would give row 1. The public accessors
    // therefore test the range first and answer empty or ignore the write.
    return rows_[static_cast<std::size_t>(std::clamp(r, 1, kTotalRow) - 1)];
}

const frmDlgKobetuModel::Row& frmDlgKobetuModel::row(int r) const
{
    return rows_[static_cast<std::size_t>(std::clamp(r, 1, kTotalRow) - 1)];
}

QString frmDlgKobetuModel::Joken(int r) const
{
    // The total row has no condition: reading it gives an empty text and SetJoken ignores it.
    return r >= 1 && r <= kFactorRows ? row(r).joken : QString();
}

void frmDlgKobetuModel::SetJoken(int r, const QString& item)
{
    if (r >= 1 && r <= kFactorRows)
        row(r).joken = item;
}

std::int32_t frmDlgKobetuModel::JokenCode(int r) const
{
    const QString item = Joken(r);
    return item.isEmpty() ? 0 : GetCodeFromText(item);
}

int frmDlgKobetuModel::Waseki(int r) const
{
    return r >= 1 && r <= kTotalRow ? row(r).waseki : kNoWaseki;
}

void frmDlgKobetuModel::SetWaseki(int r, int waseki)
{
    if (r >= 1 && r <= kTotalRow)
        row(r).waseki = waseki == kSeki ? kSeki : waseki == kWa ? kWa : kNoWaseki;
}

QString frmDlgKobetuModel::Jirei(int jirei, int r) const
{
    if (jirei < 1 || jirei > jireiCount_ || r < 1 || r > kTotalRow)
        return QString();
    return row(r).jirei[static_cast<std::size_t>(jirei - 1)];
}

void frmDlgKobetuModel::SetJirei(int jirei, int r, const QString& text)
{
    if (jirei >= 1 && jirei <= jireiCount_ && r >= 1 && r <= kTotalRow)
        row(r).jirei[static_cast<std::size_t>(jirei - 1)] = text;
}

QString frmDlgKobetuModel::Kakusa(int jirei, int r) const
{
    if (jirei < 1 || jirei > jireiCount_ || r < 1 || r > kTotalRow)
        return QString();
    return row(r).kakusa[static_cast<std::size_t>(jirei - 1)];
}

void frmDlgKobetuModel::SetKakusa(int jirei, int r, const QString& text)
{
    if (jirei >= 1 && jirei <= jireiCount_ && r >= 1 && r <= kTotalRow)
        row(r).kakusa[static_cast<std::size_t>(jirei - 1)] = text;
}

void frmDlgKobetuModel::SetupWasekiCell(int r)
{
    if (r == kTotalRow || !Joken(r).isEmpty())
        SetWaseki(r, kWa);
    else
        SetWaseki(r, kNoWaseki);
}

std::int32_t frmDlgKobetuModel::GroupCode(int r) const
{
    // Walks upwards from the row itself; the total row starts at row 12. With conditions on rows 2
    // and 5, row 4 gets the code of row 2 and row 1 gets 0.
    for (int i = std::min(r, kFactorRows); i >= 1; --i)
        if (!Joken(i).isEmpty())
            return JokenCode(i);
    return 0;
}

double frmDlgKobetuModel::rd(double value) const
{
    std::int16_t position = static_cast<std::int16_t>(RoundPosition());
    return HasuShori(value, round_, position);
}

QString frmDlgKobetuModel::ShownTotal(double value) const
{
    QString picture = QStringLiteral("0");
    if (keta_ > 0)
        picture += QLatin1Char('.') + QString(keta_, QLatin1Char('0'));
    QString text = vb::Format(value, picture);
    // A total that rounds to nothing shows no sign.
    if (text.startsWith(QLatin1Char('-')) && CnvNumVal(vb::Variant(text)) == 0)
        text.remove(0, 1);
    return text;
}

// Rows are gathered into groups, each group is combined by its own 和積 choice, and the groups by
// that of the total row. Example for an index: differences 2 and -1 under a 和 condition give 1,
// then 5 and 10 under a 積 condition give 1.05 × 1.10 = 1.155, that is 15.5. Overall 和 gives 100 +
// 16.5 = 116.5; overall 積 gives 1.01 × 1.155 = 1.16655, rounded and multiplied by 100.
QString frmDlgKobetuModel::CalcKakusaTotal(int jirei)
{
    if (jirei < 1 || jirei > jireiCount_)
        return QString();
    const int overall = OverallWaseki() == kSeki ? kSeki : kWa;
    // Kind 0 keeps the group totals unrounded when "個別格差" says so.
    const bool roundGroups = !(kind_ == 0 && settei_ == 1);
    const auto dagger = [&](double v) { return roundGroups ? rd(v) : v; };

    double total = 0;
    double group = 0;
    bool inGroup = false;  // a condition has been met
    std::int32_t current = 0;
    // Rows above the first condition form a leading group, which is summed. Kinds without
    // conditions have just this one group, so the overall choice decides how its rows combine.
    int comb = HasConditions(kind_) ? kWa : overall;

    const auto closeGroup = [&] {
        // A product group is a ratio up to here; it is brought back to points, 1.155 to 15.5, so
        // that both sorts of group leave this step in the same unit. A group of 0 has no
        // difference in it and is left alone.
        if (comb == kSeki && group != 0)
            group = dagger((group - 1) * 100);
        if (overall == kWa) {
            total += group;
        } else if (group != 0) {
            group = dagger((100 + group) / 100);
            // A total of 0 means that no factor has been taken yet, so the first group replaces it
            // instead of being multiplied by 0.
            total = total == 0 ? group : total * group;
        }
    };

    for (int r = 1; r <= kTotalRow; ++r) {
        if (r == kTotalRow) {
            closeGroup();
            break;
        }
        if (!Joken(r).isEmpty()) {
            const std::int32_t code = JokenCode(r);
            // A code equal to the current one continues the open group, and the choice on that row
            // is not looked at. inGroup is needed because current starts at 0, which a first
            // condition could also have as its code.
            if (!inGroup || code != current) {
                // Must run before comb and group are replaced, as it reads both for the group that
                // ends here.
                closeGroup();
                inGroup = true;
                current = code;
                comb = Waseki(r) == kSeki ? kSeki : kWa;
                group = 0;
            }
        }
        const double d = CnvNumVal(vb::Variant(Kakusa(jirei, r)));
        if (comb == kWa)
            group += d;
        else if (d != 0)
            group = group == 0 ? (100 + d) / 100 : group * (100 + d) / 100;
    }

    double value;
    if (IsIndex(kind_))
        value = overall == kSeki && total != 0 ? rd(total) * 100 : rd(100 + total);
    else
        value = overall == kSeki && total != 0 ? total : rd((100 + total) / 100);
    const QString shown = ShownTotal(value);
    // The formatted text goes into the cell, so the stored total and the one handed back are what
    // the user sees.
    SetKakusa(jirei, kTotalRow, shown);
    return shown;
}

void frmDlgKobetuModel::CalcAllTotals()
{
    for (int k = 1; k <= jireiCount_; ++k)
        CalcKakusaTotal(k);
}

QString frmDlgKobetuModel::MakeKobetuBun() const
{
    QString bun;
    if (jireiCount_ < 1)
        return bun;
    for (int r = 1; r <= kFactorRows; ++r) {
        const QString content = Jirei(1, r);
        if (content.isEmpty())
            continue;
        const double d = CnvNumVal(vb::Variant(Kakusa(1, r)));
        bun += content + QLatin1Char(' ') + vb::Format(d, QStringLiteral("0")) + QStringLiteral("　");
    }
    return bun;
}

void frmDlgKobetuModel::clearRow(Row& r) const
{
    r.joken.clear();
    r.waseki = kNoWaseki;
    // Both lists get exactly one entry per case; the accessors check the case number against
    // jireiCount_ and not against the list.
    r.jirei.assign(static_cast<std::size_t>(jireiCount_), QString());
    r.kakusa.assign(static_cast<std::size_t>(jireiCount_), QString());
}

bool frmDlgKobetuModel::InsertRow(int r)
{
    if (r < 1 || r > kFactorRows)
        return false;
    // Copies from the bottom up so that no row is overwritten before it has been moved; DeleteRow
    // goes the other way for the same reason. Neither touches the total row.
    for (int i = kFactorRows; i > r; --i)
        row(i) = row(i - 1);
    clearRow(row(r));
    return true;
}

bool frmDlgKobetuModel::DeleteRow(int r)
{
    if (r < 1 || r > kFactorRows)
        return false;
    for (int i = r; i < kFactorRows; ++i)
        row(i) = row(i + 1);
    clearRow(row(kFactorRows));
    return true;
}

void frmDlgKobetuModel::Clear()
{
    // Read before the loop, which wipes the choice of the total row as well. A cleared table thus
    // keeps its overall choice.
    const int overall = OverallWaseki();
    for (Row& r : rows_)
        clearRow(r);
    SetWaseki(kTotalRow, overall == kSeki ? kSeki : kWa);
    for (int k = 1; k <= jireiCount_; ++k)
        SetKakusa(k, kTotalRow, ShownTotal(100));
}

// Cells without a stored record keep what they hold, so a second read needs Clear before it.
void frmDlgKobetuModel::LoadKobetuRows(dao::Database& db, std::int32_t report, std::int32_t node,
                                       const QStringList& jokenItems)
{
    // A code of 0, or one no list item has, gives an empty text, and the row is then loaded
    // without a condition.
    const auto itemOf = [&](std::int32_t code) {
        if (code != 0)
            for (const QString& item : jokenItems)
                if (item.contains(QLatin1Char('-')) && GetCodeFromText(item) == code)
                    return item;
        return QString();
    };
    dao::Recordset rs = ClsTKobetu::SelectGrid(db, report, node, static_cast<std::int16_t>(kind_));
    std::int32_t current = 0;
    for (; !rs.eof(); rs.moveNext()) {
        ClsTKobetu rec;
        rec.RsToObj(rs);
        const std::int32_t col = CnvLngVal(rec.COLDATA("F_COL"));
        const std::int32_t r = CnvLngVal(rec.COLDATA("F_ROW"));
        // Column 3 is case 1 and column 5 case 2; column 1 would give case 0 and is passed over
        // below, as are even columns.
        const int jirei = (col - 1) / 2;
        // Columns of cases the caller no longer has, and rows outside the
        // table, are left where they are.
        if (col % 2 == 0 || jirei < 1 || jirei > jireiCount_ || r < 1 || r > kTotalRow)
            continue;
        const std::int32_t code = CnvLngVal(rec.COLDATA("F_YOIN_JOKEN_CODE"));
        const int waseki = CnvLngVal(rec.COLDATA("F_WASEKI_KBN")) == 1 ? kSeki : kWa;
        // SaveKobetuRows repeats a group's code on each of its rows, so the condition is put back
        // where the code changes: stored codes 1, 1, 2, 2 give conditions on rows 1 and 3. This
        // relies on the records coming in row order within a case.
        if (code != current) {
            current = code;
            if (r != kTotalRow && HasConditions(kind_))
                SetJoken(r, itemOf(code));
            // Resets the choice to 和 or none, so the stored choice has to be set after it.
            SetupWasekiCell(r);
            if (Waseki(r) != kNoWaseki)
                SetWaseki(r, waseki);
        }
        // The total row is stored with code 0. After rows without conditions that is no change of
        // code, and the block above is skipped, so the overall choice is taken here.
        if (r == kTotalRow)
            SetWaseki(r, waseki);
        SetJirei(jirei, r, CnvStrVal(rec.COLDATA("F_JIREI_DATA")));
        SetKakusa(jirei, r, CnvStrVal(rec.COLDATA("F_KAKUSA")));
    }
}

void frmDlgKobetuModel::SaveKobetuRows(dao::Database& db, std::int32_t report, std::int32_t node) const
{
    std::vector<std::vector<ClsTKobetu>> cases(static_cast<std::size_t>(jireiCount_));
    for (int k = 1; k <= jireiCount_; ++k) {
        std::vector<ClsTKobetu>& cells = cases[static_cast<std::size_t>(k - 1)];
        cells.resize(kTotalRow);
        // These three live outside the row loop on purpose: a row without a condition is stored
        // with the values of the nearest condition above it.
        std::int32_t code = 0;
        QString name;
        std::int16_t waseki = 0;
        for (int r = 1; r <= kTotalRow; ++r) {
            if (r == kTotalRow) {
                code = 0;
                name.clear();
                waseki = OverallWaseki() == kSeki ? 1 : 0;
            } else if (!Joken(r).isEmpty()) {
                code = JokenCode(r);
                const QString item = Joken(r);
                const int dash = item.indexOf(QLatin1Char('-'));
                // "1-街路条件" is stored as its code and the name "街路条件"; an item without a dash has
                // an empty name.
                name = dash >= 0 ? item.mid(dash + 1) : QString();
                waseki = Waseki(r) == kSeki ? 1 : 0;
            }
            ClsTKobetu& cell = cells[static_cast<std::size_t>(r - 1)];
            cell.COLDATA("F_YOIN_JOKEN_CODE", vb::Variant(code));
            cell.COLDATA("F_YOIN_JOKEN", vb::Variant(name));
            cell.COLDATA("F_WASEKI_KBN", vb::Variant(waseki));
            cell.COLDATA("F_JIREI_DATA", vb::Variant(Jirei(k, r)));
            cell.COLDATA("F_KAKUSA", vb::Variant(Kakusa(k, r)));
        }
    }
    // All cells are gathered before the database is touched, with the total row of each case as
    // its 13th entry.
    ClsTKobetu::SaveGrid(db, report, node, static_cast<std::int16_t>(kind_), cases);
}

QString frmDlgKobetuModel::ResultText(const QString& bun) const
{
    if (jireiCount_ < 1)
        return QString();
    QStringList parts;
    for (int k = 1; k <= jireiCount_; ++k)
        parts << Total(k);
    if (!bun.isEmpty())
        parts << bun;
    return ConvTouten(parts.join(QLatin1Char(',')));
}
