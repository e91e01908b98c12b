/*
 * Converts dates between Western and era form by way of a small table of eras kept in order of
 * start date, and reads or writes the single parts of both texts. The conversions work on the
 * object's own state: a caller sets the Western date and calls GetWareki, or sets the era and the
 * era date and calls GetSeireki, then reads the results from the same object. Both clear their
 * results first, so an empty result means that no era matched or the input could not be used.
 */
#include "common/ClsDate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/EraDates.h"
#include "platform/vb/VbRuntime.h"

namespace {

// A part's number; 0 (as for an unreadable part) when it is no 32-bit number ("9E99").
std::int32_t readPart(const QString& text, int start, int length)
{
    const double v = vb::Val(vb::Mid(text, start, length));
    // The limits lie one beyond the 32-bit range because the cast below cuts towards zero, so
    // 2147483647.5 still fits. The test has to come before the cast: casting a double that is out
    // of range is undefined behaviour.
    if (!std::isfinite(v) || v <= std::numeric_limits<std::int32_t>::min() - 1.0 ||
        v >= std::numeric_limits<std::int32_t>::max() + 1.0)
        return 0;
    return static_cast<std::int32_t>(v);
}

// Writes value zero-padded into characters start..start+width-1 of text; a text
// of another length than fullLength is first replaced by zeros.
void writePart(QString& text, int fullLength, int start, int width, std::int32_t value)
{
    if (text.size() != fullLength)
        text = QString(fullLength, QLatin1Char('0'));
    // Widened to 64 bits before the sign is turned, because the lowest 32-bit value has no
    // positive counterpart in 32 bits.
    QString digits = value < 0 ? QLatin1Char('-') + QString::number(-static_cast<qint64>(value))
                                      .rightJustified(width, QLatin1Char('0'))
                               : QString::number(value).rightJustified(width, QLatin1Char('0'));
    // Positions count from 1 here but from 0 in QString. Cutting the digits to the width keeps the
    // text at its full length, so the parts behind stay in place: 2024 written into a width of 2
    // leaves "20".
    text.replace(start - 1, width, digits.left(width));
}

QString startText(std::int32_t start)
{
    return QString::number(start);
}

}  // namespace

ClsDate::ClsDate()
{
    // A start is the first day of its era: 20190430 still belongs to 平成, 20190501 is already 令和.
    rows_ = {
        {18680908, QStringLiteral("明治"), QStringLiteral("M")},
        {19120730, QStringLiteral("大正"), QStringLiteral("T")},
        {19261225, QStringLiteral("昭和"), QStringLiteral("S")},
        {19890108, QStringLiteral("平成"), QStringLiteral("H")},
        {20190501, QStringLiteral("令和"), QStringLiteral("R")},
    };
    sortRows();
}

void ClsDate::Clear()
{
    rows_.clear();
}

void ClsDate::sortRows()
{
    // GetWareki stops at the first later start and the row getters count by age, so both depend on
    // this order. Eras with equal starts keep the order in which they stood.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const Row& a, const Row& b) { return a.start < b.start; });
}

int ClsDate::findRow(const QString& eraName) const
{
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].name == eraName)
            return i;
    }
    return -1;
}

std::int32_t ClsDate::EraStartDate(const QString& eraName) const
{
    const int i = findRow(eraName);
    return i < 0 ? 0 : rows_[i].start;
}

void ClsDate::setEraStartDate(const QString& eraName, std::int32_t startDate)
{
    int i = findRow(eraName);
    if (i < 0) {
        rows_.append(Row{0, eraName, QString()});
        i = rows_.size() - 1;
    }
    rows_[i].start = startDate;
    // The row may move here, so the index i no longer points to it afterwards.
    sortRows();
}

QString ClsDate::EraTBL(std::int32_t row) const
{
    return row >= 1 && row <= TBLCnt() ? rows_[row - 1].name : QString();
}

QString ClsDate::EraTBLDec(std::int32_t row) const
{
    // Row 1 is the last index and row TBLCnt() is index 0: with the five eras, row 2 reads index
    // 3, 平成.
    return row >= 1 && row <= TBLCnt() ? rows_[TBLCnt() - row].name : QString();
}

QString ClsDate::EraMarkTBL(std::int32_t row) const
{
    return row >= 1 && row <= TBLCnt() ? rows_[row - 1].mark : QString();
}

std::int32_t ClsDate::StartDateTBL(std::int32_t row) const
{
    return row >= 1 && row <= TBLCnt() ? rows_[row - 1].start : 0;
}

QString ClsDate::EraTBLSpdCboString() const
{
    QStringList names;
    for (const Row& r : rows_)
        names << r.name;
    return names.join(QLatin1Char('\t'));
}

QString ClsDate::EraTBLSpdCboStringDec() const
{
    QStringList names;
    for (auto it = rows_.crbegin(); it != rows_.crend(); ++it)
        names << it->name;
    return names.join(QLatin1Char('\t'));
}

QString ClsDate::BuildDateText(const QString& date, bool fullWidth, bool shortForm,
                               bool zeroSuppress, bool blankPad, const QString& format)
{
    QString y, m, d;
    // SplitYMD goes by length alone, so the date's own length decides how many year digits there
    // are, not the format.
    if (!SplitYMD(date, y, m, d))
        return QString();
    auto part = [&](const QString& p) {
        QString s = vb::Format(vb::Val(p), zeroSuppress ? QStringLiteral("#0") : QStringLiteral("00"));
        // Padding comes before widening, so the added blank goes through the widening together
        // with the digits.
        if (blankPad)
            s = s.rightJustified(2, QLatin1Char(' '));
        if (fullWidth)
            s = vb::StrConvWide(s);
        return s;
    };
    // The first year of an era is written 元, whatever the width of its digits.
    const QString ys = vb::Val(y) == 1 ? QStringLiteral("元") : part(y);
    const QString ms = part(m);
    const QString ds = part(d);
    // Both full formats write the same text: "060105" with zero suppression gives "6.1.5" in the
    // short form and 6年1月5日 in the long one.
    if (format == DATE_FMT_YYYYMMDD() || format == DATE_FMT_YYMMDD()) {
        if (shortForm)
            return ys + QLatin1Char('.') + ms + QLatin1Char('.') + ds;
        return ys + QStringLiteral("年") + ms + QStringLiteral("月") + ds + QStringLiteral("日");
    }
    // Only the output lacks the day. The date must still carry one, since SplitYMD has already
    // turned away a four-character yymm text.
    if (format == DATE_FMT_YYMM()) {
        if (shortForm)
            return ys + QLatin1Char('.') + ms;
        return ys + QStringLiteral("年") + ms + QStringLiteral("月");
    }
    return QString();
}

QString ClsDate::GetWarekiEx(const QString& seireki, bool fullWidth, bool shortForm,
                             bool zeroSuppress, bool blankPad)
{
    // Replaces the results of an earlier conversion held by this object. For 20240105 GetWareki
    // leaves 令和, "R" and "060105", which become R06.01.05 in the short form. A date without an era
    // gives "", as both halves are then empty.
    seirekiDate_ = seireki;
    GetWareki();
    return (shortForm ? eraMark_ : era_) +
           BuildDateText(warekiDate_, fullWidth, shortForm, zeroSuppress, blankPad,
                         DATE_FMT_YYMMDD());
}

QString ClsDate::ChangeEasyWareki(const QString& eraName, const QString& wareki,
                                  bool zeroSuppress, const QString& format) const
{
    // An era name that is not in the table only loses its mark; the numbers are still written.
    return GetEraMark(eraName) + BuildDateText(wareki, false, true, zeroSuppress, false, format);
}

std::int32_t ClsDate::SeirekiYYYY() const { return readPart(seirekiDate_, 1, 4); }
std::int32_t ClsDate::SeirekiMM() const { return readPart(seirekiDate_, 5, 2); }
std::int32_t ClsDate::SeirekiDD() const { return readPart(seirekiDate_, 7, 2); }
std::int32_t ClsDate::WarekiYY() const { return readPart(warekiDate_, 1, 2); }
std::int32_t ClsDate::WarekiMM() const { return readPart(warekiDate_, 3, 2); }
std::int32_t ClsDate::WarekiDD() const { return readPart(warekiDate_, 5, 2); }

void ClsDate::setSeirekiYYYY(std::int32_t v) { writePart(seirekiDate_, 8, 1, 4, v); }
void ClsDate::setSeirekiMM(std::int32_t v) { writePart(seirekiDate_, 8, 5, 2, v); }
void ClsDate::setSeirekiDD(std::int32_t v) { writePart(seirekiDate_, 8, 7, 2, v); }
void ClsDate::setWarekiYY(std::int32_t v) { writePart(warekiDate_, 6, 1, 2, v); }
void ClsDate::setWarekiMM(std::int32_t v) { writePart(warekiDate_, 6, 3, 2, v); }
void ClsDate::setWarekiDD(std::int32_t v) { writePart(warekiDate_, 6, 5, 2, v); }

void ClsDate::GetWareki()
{
    warekiDate_.clear();
    era_.clear();
    eraMark_.clear();
    if (seirekiDate_.isEmpty())
        return;
    // A year and month alone mean day 1; the Western text keeps the added day.
    if (seirekiDate_.size() == 6)
        seirekiDate_ += QStringLiteral("01");
    // Bound after the day is added, so the number and the month and day below all come from the
    // completed text.
    const QString& s = seirekiDate_;
    const double d = vb::Val(s);
    // More than eight digits ("9E99" read as a number) is no yyyymmdd date.
    if (!(d < 1e8))
        return;
    int era = rows_.size() - 1;  // no later start: the newest era
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].start > d) {
            era = i - 1;  // before the first era: none
            break;
        }
    }
    if (era < 0)
        return;
    const Row& r = rows_[era];
    era_ = r.name;
    eraMark_ = r.mark;
    // The era's first calendar year counts as year 1, however short it is: 20240105 gives 2024 -
    // 2019 + 1 = 6, and 20190430 gives 2019 - 1989 + 1 = 31 in 平成.
    const qint64 year = static_cast<qint64>(vb::Val(vb::CStr(d).left(4))) -
                        static_cast<qint64>(vb::Val(startText(r.start).left(4))) + 1;
    warekiDate_ = QString::number(year).rightJustified(2, QLatin1Char('0')) + vb::Mid(s, 5, 4);
}

void ClsDate::GetSeireki()
{
    seirekiDate_.clear();
    if (warekiDate_.size() == 4)
        warekiDate_ += QStringLiteral("01");
    const QString& w = warekiDate_;
    const int i = findRow(era_);
    if (i < 0)
        return;
    // The reverse of GetWareki: year 6 of 令和 is 2019 + 6 - 1 = 2024. The end of the era is not
    // looked at, so year 40 of 平成 simply counts on to 2028.
    const qint64 year = static_cast<qint64>(vb::Val(startText(rows_[i].start).left(4))) +
                        static_cast<qint64>(vb::Val(w.left(2))) - 1;
    seirekiDate_ = QString::number(year) + vb::Mid(w, 3, 4);
}

QString ClsDate::GetEraMark(const QString& eraName) const
{
    const int i = findRow(eraName);
    return i < 0 ? QString() : rows_[i].mark;
}

bool ClsDate::IsWareki(const QString& text) const
{
    // A name or mark counts wherever it stands in the text, while WarekiTextToSeireki accepts it
    // only at the start. IsSeireki is the plain opposite, so it is also true for an empty text.
    for (const Row& r : rows_) {
        // A row added without a mark must not make every text an era text.
        if ((!r.name.isEmpty() && text.contains(r.name)) ||
            (!r.mark.isEmpty() && text.contains(r.mark)))
            return true;
    }
    return false;
}
