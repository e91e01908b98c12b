/*
 * Holds one value per column of the chosen file layout and turns them into quoted, comma-separated
 * text in code page 932. InitClass has to succeed first, since without columns stores are ignored
 * and the write methods return without writing. Values stay as they were stored and become text
 * only while a line is built. Whole lines and single fields alike are completed in memory and then
 * passed to writeBytes, which needs a file opened by FileWriteOpenText. Writing does not reset the
 * values, so ClearData has to run between lines or old values carry over.
 */
#include "transfer/webcsv/clsWebFmt2013.h"

#include "platform/text/Cp932.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "transfer/webcsv/MansionColumns.h"
#include "transfer/webcsv/TotitateColumns.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace {

constexpr QChar kQuote = QLatin1Char('"');
constexpr QChar kWideQuote = QChar(0x201D);  // "”", two bytes in code page 932

// A number in plain decimal: rounded to `significant` digits, never in
// exponent form (a reader of the file expects digits), no trailing zeros,
// no point for a whole number.
QString webPlainNumber(double v, int significant)
{
    // NaN and infinity have no decimal digits to take apart below, so they are written as 0 too.
    if (v == 0.0 || !std::isfinite(v))
        return QStringLiteral("0");
    char buf[64];
    // Scientific form yields the rounded digits and the exponent separately; the sign is left out
    // here and put back later. 1234.5 gives the digits "12345", once the zeros are stripped, and
    // exponent 3.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, significant - 1);
    const std::string sci(buf, r.ptr);
    const std::size_t epos = sci.find('e');
    std::string digits;
    for (std::size_t i = 0; i < epos; ++i) {
        if (sci[i] != '.')
            digits += sci[i];
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exp = std::stoi(sci.substr(epos + 1));
    const int n = static_cast<int>(digits.size());
    std::string out = v < 0 ? "-" : "";
    // The exponent places the point. 0.05 has digits "5" and exponent -2, so one zero follows
    // "0."; 1200 has "12" and exponent 3, so two zeros are appended; 1234.5 is split after
    // exponent + 1 = 4 digits.
    if (exp < 0)
        out += "0." + std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
    else if (exp >= n - 1)
        out += digits + std::string(static_cast<std::size_t>(exp - (n - 1)), '0');
    else
        out += digits.substr(0, static_cast<std::size_t>(exp) + 1) + '.' + digits.substr(static_cast<std::size_t>(exp) + 1);
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

// The text of a stored value: a number in its plain decimal text, nothing
// (unset or a database null) as "".
QString webValueText(const vb::Variant& v)
{
    switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null:
        return QString();
    case vb::VarType::String:
        return v.stringValue();
    // A single holds only about seven reliable digits. At 15 digits a stored 0.1 would show as
    // 0.100000001490116.
    case vb::VarType::Single:
        return webPlainNumber(v.doubleValue(), 7);
    default:
        break;
    }
    if (v.isNumber())
        return webPlainNumber(v.toDouble(), 15);
    return v.toString();
}

// A number column's value: its text read as a leading number. A number
// other than a single is taken as it is, which the written rounding makes
// the same as reading its text back.
double webValueNumber(const vb::Variant& v)
{
    // A single takes the way through its text so that it counts with its seven rounded digits, not
    // with the binary remainder behind them.
    if (v.isNumber() && v.type() != vb::VarType::Single)
        return v.toDouble();
    const QString text = webValueText(v);
    // Only a decimal number counts: "&H10" and "&O17" do not begin with one.
    for (const QChar c : text) {
        // Val would read "&H10" as 16, so a text whose first character after blanks is "&" ends
        // here as 0.
        if (c == QLatin1Char('&'))
            return 0;
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            break;
    }
    return vb::Val(text);
}

void appendNumberField(QString& line, const vb::Variant& value)
{
    const double d = webValueNumber(value);
    // Negative numbers are written as "0" as well: -5 does not reach the file.
    line += d > 0 ? webPlainNumber(d, 15) : QStringLiteral("0");
}

void appendTextField(QString& line, QString text, int nWideLength)
{
    // Replaced before the width is checked, because the wide mark takes two bytes where the plain
    // quote took one.
    text.replace(kQuote, kWideQuote);
    // A character takes at most two bytes in code page 932, so a text of up to nWideLength
    // characters fits without being measured.
    if (text.size() > nWideLength) {
        // Characters the code page lacks first become its "?" so that the
        // widths counted are the bytes written; the cut never splits a
        // double-byte character.
        text = cp932::leftBytes(cp932::decode(cp932::encode(text)), 2 * std::max(0, nWideLength));
    }
    // Trimmed after the cut, which may itself leave blanks at the end.
    text = vb::RTrim(text);
    line += kQuote;
    for (const QChar c : std::as_const(text)) {
        // Breaks and tabs are dropped wherever they stand, but only after the cut, so they have
        // already counted towards the width. Commas may stay because the field is quoted.
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n') && c != QLatin1Char('\t'))
            line += c;
    }
    line += kQuote;
}

void appendCodeField(QString& line, const vb::Variant& vValue, int nLength, int nCodeType)
{
    const qsizetype width = std::max(0, nLength);
    const bool empty = vValue.isEmpty() || vValue.isNull() || (vValue.isText() && vValue.stringValue().isEmpty());
    line += kQuote;
    // The mask has one "0" per digit: 12 with nLength 5 is formatted with "00000" and gives
    // "00012".
    if (!empty)
        line += vb::Format(vValue, QString(width, QLatin1Char('0')));
    else if (nCodeType == 2)
        line += QString(width, QLatin1Char('0'));
    else if (nCodeType == 3)
        line += QString(width, QLatin1Char(' '));
    line += kQuote;
}

void appendFieldEnd(QString& line, bool endOfLine)
{
    line += endOfLine ? QStringLiteral("\r\n") : QStringLiteral(",");
}

}  // namespace

clsWebFmt2013::~clsWebFmt2013()
{
    FileCloseText();
}

bool clsWebFmt2013::InitClass(const QString& szFullPath, int nStartColNo)
{
    oldFormat_ = false;
    if (szFullPath.isEmpty())
        return false;
    // Without a "/" lastIndexOf gives -1, so the name starts at 0 and is the whole path.
    const QString name = szFullPath.mid(szFullPath.lastIndexOf(QLatin1Char('/')) + 1);
    if (name == QLatin1String("totitate.csv"))
        InitTotitateCols();
    else if (name == QLatin1String("mansion.csv"))
        InitMansionCols();
    else
        return false;
    startColNo_ = nStartColNo;
    textFileName_ = name;
    return true;
}

void clsWebFmt2013::InitTotitateCols()
{
    loadColumns(webcsv::kTotitateColumns);
}

void clsWebFmt2013::InitMansionCols()
{
    loadColumns(webcsv::kMansionColumns);
}

void clsWebFmt2013::loadColumns(std::span<const WebColumnDef> defs)
{
    columns_.clear();
    keyIndex_.clear();
    columns_.reserve(defs.size());
    for (const WebColumnDef& def : defs) {
        columns_.push_back(WebColumn::fromDef(def));
        // When a key occurs twice, the first column keeps it; the later one can still be reached
        // by its number or title. The index must be rebuilt together with columns_, since it holds
        // positions in it.
        if (!keyIndex_.contains(columns_.back().FieldName))
            keyIndex_.insert(columns_.back().FieldName, static_cast<int>(columns_.size()) - 1);
    }
}

bool clsWebFmt2013::ClearData()
{
    for (WebColumn& c : columns_)
        c.value = c.isText() ? vb::Variant(QString()) : vb::Variant(std::int16_t{0});
    return true;
}

int clsWebFmt2013::FindWebColumn(const vb::Variant& szKey) const
{
    // Numbers are tried first, so a text such as "12" means column 12, index 11, and is not looked
    // up as a key.
    if (szKey.isNumber() || (szKey.isText() && vb::IsNumeric(szKey.stringValue()))) {
        try {
            const double d = szKey.isNumber() ? szKey.toDouble() : vb::CDbl(szKey.stringValue());
            const int no = vb::CLng(d);
            return no >= 1 && no <= DataCnt() ? no - 1 : -1;
        } catch (const vb::VbError&) {
            // A number that cannot be converted, for instance one too large, names no column
            // instead of raising.
            return -1;
        }
    }
    if (!szKey.isText())
        return -1;
    const QString& key = szKey.stringValue();
    if (key.startsWith(QLatin1Char('['))) {
        // Both sides are widened, so half-width and full-width spellings of a title match; the
        // first matching column wins.
        const QString wide = vb::StrConvWide(key);
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (vb::StrConvWide(columns_[i].LongName) == wide)
                return static_cast<int>(i);
        }
        return -1;
    }
    const auto it = keyIndex_.constFind(key);
    return it == keyIndex_.cend() ? -1 : it.value();
}

vb::Variant clsWebFmt2013::COLDATA(const vb::Variant& szKey) const
{
    const int i = FindWebColumn(szKey);
    return i < 0 ? vb::Variant(QString()) : columns_[static_cast<std::size_t>(i)].value;
}

void clsWebFmt2013::COLDATA(const vb::Variant& szKey, const vb::Variant& value)
{
    const int i = FindWebColumn(szKey);
    if (i >= 0)
        columns_[static_cast<std::size_t>(i)].value = value;
}

bool clsWebFmt2013::FileWriteOpenText(const QString& szPath, bool bOpenOutPut)
{
    // The earlier file is closed even when the new path is empty or cannot be opened.
    FileCloseText();
    if (szPath.isEmpty())
        return false;
    file_.setFileName(szPath);
    // Unbuffered: each line goes to the file in one write, so a failure is
    // seen at once and never leaves part of a line behind.
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered
                                     | (bOpenOutPut ? QIODevice::Truncate : QIODevice::Append);
    return file_.open(mode);
}

void clsWebFmt2013::appendLine(QString& line, bool bNomalEnd) const
{
    const std::size_t n = columns_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const WebColumn& c = columns_[i];
        if (c.isText())
            appendTextField(line, webValueText(c.value), c.Length);
        else
            appendNumberField(line, c.value);
        // Without bNomalEnd the last field also ends in ",", so WriteN_JireiH23 or WriteX_JireiH23
        // can continue the line and end it with bEndFlg.
        appendFieldEnd(line, bNomalEnd && i + 1 == n);
    }
}

bool clsWebFmt2013::FileWrite_JireiH23(bool bNomalEnd)
{
    // Having no columns counts as no error: nothing is written and the result is false.
    if (columns_.empty())
        return false;
    try {
        QString line;
        appendLine(line, bNomalEnd);
        // The line is encoded in full before the file is touched, so an exception while building
        // it leaves the file as it was.
        writeBytes(cp932::encode(line));
        return false;
    } catch (const std::exception&) {
        return true;
    }
}

void clsWebFmt2013::WriteN_JireiH23(const QString& szValue, int nWideLength, bool bEndFlg)
{
    if (columns_.empty())
        return;
    QString field;
    appendTextField(field, szValue, nWideLength);
    appendFieldEnd(field, bEndFlg);
    writeBytes(cp932::encode(field));
}

void clsWebFmt2013::WriteX_JireiH23(const vb::Variant& vValue, int nLength, bool bEndFlg, int nCodeType)
{
    if (columns_.empty())
        return;
    QString field;
    appendCodeField(field, vValue, nLength, nCodeType);
    appendFieldEnd(field, bEndFlg);
    writeBytes(cp932::encode(field));
}

void clsWebFmt2013::writeBytes(const QByteArray& bytes)
{
    if (!file_.isOpen())
        vb::raise(52);
    // A sequential device such as a pipe has no size to return to, so only a seekable file is cut
    // back. If 120 of 200 bytes reach a file of 500, it is reset to 500 before the error is
    // raised.
    const bool seekable = !file_.isSequential();
    const qint64 before = seekable ? file_.size() : 0;
    if (file_.write(bytes) != bytes.size()) {
        if (seekable)
            file_.resize(before);
        vb::raise(57);
    }
}

double clsWebFmt2013::ReadAsNumber(const vb::Variant& value)
{
    return webValueNumber(value);
}

void clsWebFmt2013::FileCloseText()
{
    if (file_.isOpen())
        file_.close();
}
