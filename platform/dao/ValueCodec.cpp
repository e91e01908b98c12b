/*
 * Carries values between vb::Variant and SQLite, fits values to field types, and maps field types
 * to declared column types and back. Binding is decided by the variant's own type, while reading
 * is decided first by the storage class SQLite reports and then by the field type, through
 * fromInteger and fromReal. Coercion is decided by the field type and takes its numbers from
 * numberOf and its date range from dateOf. No state is kept between calls; the one tie that
 * outlasts a call is the caller's buffer, which a bound statement may still point into.
 */
#include "platform/dao/ValueCodec.h"

#include "platform/dao/JetError.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <QDate>
#include <QDateTime>
#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace dao {

namespace {

// Texts up to this many characters are bound from a statement's own buffers,
// which stay allocated with the cached statement (3 bytes a character at most).
constexpr qsizetype kBufferedText = 1024;

// The UTF-8 of text into out, which has room for 3 bytes a character; nullptr
// at a lone surrogate, which toUtf8 writes as '?' and the caller leaves to it.
char* utf8Into(const QString& text, char* out)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = p + text.size();
    while (p != end) {
        const char16_t c = *p++;
        // One, two or three bytes come from a single UTF-16 unit: U+00E9 gives C3 A9, and U+20AC
        // gives E2 82 AC.
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
        } else if (c < 0x800) {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Fails for a low surrogate that comes first, a high one that ends the text, and a
            // high one followed by anything but a low one. Bytes already written to out are then
            // meaningless.
            if (!QChar::isHighSurrogate(c) || p == end || !QChar::isLowSurrogate(*p))
                return nullptr;
            // A pair takes two units and gives four bytes, so it stays within the 3 bytes a unit:
            // D83D DE00 is U+1F600 and becomes F0 9F 98 80.
            const char32_t u = QChar::surrogateToUcs4(c, *p++);
            *out++ = static_cast<char>(0xF0 | (u >> 18));
            *out++ = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    // No terminating zero is written; the caller gets the length as the distance from its start
    // pointer.
    return out;
}

// The number a value stands for when written into a numeric field.
double numberOf(const vb::Variant& v)
{
    try {
        return v.isText() ? vb::CDbl(v.stringValue()) : v.toDouble();
    } catch (const vb::VbError& e) {
        // Only a type mismatch turns into the engine's conversion error; errors with another
        // number go on unchanged.
        if (e.number() == vb::ErrTypeMismatch)
            raiseJet(ErrTypeConversion);
        throw;
    }
}

// A date field holds the run time's dates only: 100-01-01 to 9999-12-31.
vb::Variant dateOf(double serial)
{
    // The fraction is the time of day and counts forward even when the day is negative, so
    // -657434.75 is still 18:00 on 100-01-01. That is why the bound is the next whole number down,
    // and excluded.
    constexpr double kBeforeFirstDay = -657435.0;  // before 100-01-01 the whole part counts back
    constexpr double kAfterLastDay = 2958466.0;
    // Written as a negated range test so that NaN, which fails both comparisons, raises the
    // overflow too.
    if (!(serial > kBeforeFirstDay && serial < kAfterLastDay))
        vb::raise(vb::ErrOverflow);
    return vb::Variant(vb::DateValue{serial});
}

// Gives an integer in the field's type where it fits. One too wide for its field is widened
// instead of cut: 300 in a Byte field comes back as a Long, and 3000000000 in a Long field as a
// Double.
vb::Variant fromInteger(sqlite3_int64 n, FieldType type)
{
    switch (type) {
    case FieldType::Boolean: return vb::Variant(n != 0);
    case FieldType::Byte:
        if (n >= 0 && n <= 255)
            return vb::Variant(static_cast<std::uint8_t>(n));
        break;
    case FieldType::Integer:
        if (n >= std::numeric_limits<std::int16_t>::min() && n <= std::numeric_limits<std::int16_t>::max())
            return vb::Variant(static_cast<std::int16_t>(n));
        break;
    case FieldType::Long:
    case FieldType::Unknown:
        break;
    case FieldType::Single: return vb::Variant(static_cast<float>(n));
    case FieldType::Double: return vb::Variant(static_cast<double>(n));
    // Whole amounts and dates do arrive here as integers: a column declared CURRENCY or DATETIME
    // has SQLite's numeric affinity, which stores 5.0 as the integer 5.
    case FieldType::Currency: return vb::Variant(vb::Currency::fromDouble(static_cast<double>(n)));
    case FieldType::Date: return vb::Variant(vb::DateValue{static_cast<double>(n)});
    case FieldType::Text:
    case FieldType::Memo: return vb::Variant(QString::number(n));
    }
    if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
        return vb::Variant(static_cast<std::int32_t>(n));
    return vb::Variant(static_cast<double>(n));
}

// Gives a stored real in the field's type, or as a plain Double where it does not fit. In an
// Integer field 2.0 reads as the Integer 2, 70000.0 as a Long by way of fromInteger, and 2.5 stays
// a Double.
vb::Variant fromReal(double d, FieldType type)
{
    switch (type) {
    case FieldType::Boolean: return vb::Variant(d != 0.0);
    case FieldType::Single: return vb::Variant(static_cast<float>(d));
    case FieldType::Currency:
        if (std::fabs(d) < 9.2e14)
            return vb::Variant(vb::Currency::fromDouble(d));
        break;
    case FieldType::Date: return vb::Variant(vb::DateValue{d});
    case FieldType::Text:
    case FieldType::Memo: return vb::Variant(vb::CStr(d));
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
        // An integral value in an integer field reads as that field's width.
        if (std::trunc(d) == d && std::fabs(d) < 2147483648.0)
            return fromInteger(static_cast<sqlite3_int64>(d), type);
        break;
    default: break;
    }
    return vb::Variant(d);
}

// The variant type a field holds its values in; Empty where there is no one type.
vb::VarType sameType(FieldType type)
{
    switch (type) {
    case FieldType::Boolean: return vb::VarType::Boolean;
    case FieldType::Byte: return vb::VarType::Byte;
    case FieldType::Integer: return vb::VarType::Integer;
    case FieldType::Long: return vb::VarType::Long;
    case FieldType::Currency: return vb::VarType::Currency;
    case FieldType::Single: return vb::VarType::Single;
    case FieldType::Double: return vb::VarType::Double;
    case FieldType::Date: return vb::VarType::Date;
    case FieldType::Text:
    case FieldType::Memo: return vb::VarType::String;
    case FieldType::Unknown: break;
    }
    // Empty serves as "no match", so callers must deal with an Empty variant before comparing, or
    // rule this result out as keeps does.
    return vb::VarType::Empty;
}

}  // namespace

// Parameters count from 1, as SQLite numbers them.
void ValueCodec::bind(sqlite3_stmt* stmt, int index1, const vb::Variant& v, QByteArray* buffer)
{
    switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null: sqlite3_bind_null(stmt, index1); return;
    case vb::VarType::Boolean: sqlite3_bind_int(stmt, index1, v.boolValue() ? -1 : 0); return;
    case vb::VarType::Byte:
    case vb::VarType::Integer:
    case vb::VarType::Long: sqlite3_bind_int64(stmt, index1, v.intValue()); return;
    case vb::VarType::Single:
    case vb::VarType::Double:
    case vb::VarType::Date: sqlite3_bind_double(stmt, index1, v.doubleValue()); return;
    case vb::VarType::Currency: sqlite3_bind_double(stmt, index1, v.currencyValue().toDouble()); return;
    case vb::VarType::String: {
        const QString& text = v.stringValue();
        // An empty text must stay a text: a null data pointer would make SQLite bind NULL, so a
        // literal with length 0 is given.
        if (text.isEmpty()) {
            sqlite3_bind_text(stmt, index1, "", 0, SQLITE_STATIC);
            return;
        }
        // A long text is copied once as before rather than kept in the buffer.
        if (buffer && text.size() <= kBufferedText) {
            // Room for the worst case, at most 3072 bytes; the length bound below is the number of
            // bytes really written.
            buffer->resize(text.size() * 3);
            char* const start = buffer->data();
            if (const char* const end = utf8Into(text, start)) {
                // SQLITE_STATIC makes SQLite keep this pointer, so resizing or rewriting the
                // buffer while it is bound would change or invalidate the parameter.
                sqlite3_bind_text64(stmt, index1, start, static_cast<sqlite3_uint64>(end - start), SQLITE_STATIC,
                                    SQLITE_UTF8);
                return;
            }
        }
        const QByteArray utf8 = text.toUtf8();
        // The local array dies on return, so SQLite has to take its own copy here.
        sqlite3_bind_text(stmt, index1, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
        return;
    }
    }
    // A variant type not listed above is bound as NULL.
    sqlite3_bind_null(stmt, index1);
}

// Columns count from 0, unlike the parameters in bind. The storage class is asked for first, since
// SQLite leaves it undefined once a value has been converted.
vb::Variant ValueCodec::read(sqlite3_stmt* stmt, int col, FieldType type)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_NULL: return vb::Variant::null();
    case SQLITE_INTEGER: return fromInteger(sqlite3_column_int64(stmt, col), type);
    case SQLITE_FLOAT: return fromReal(sqlite3_column_double(stmt, col), type);
    // Texts and blobs both come back as a string whatever the field type, so a text stored in a
    // Long column is not turned into a number.
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        // Asked for after the text, so it counts the bytes of the UTF-8 form; with an explicit
        // length a zero character inside does not end the string.
        const int len = sqlite3_column_bytes(stmt, col);
        return vb::Variant(QString::fromUtf8(text, len));
    }
    }
}

// False for an Unknown field, although coerce passes values other than Empty through unchanged
// there.
bool ValueCodec::keeps(const vb::Variant& v, FieldType type)
{
    const vb::VarType held = sameType(type);
    return held != vb::VarType::Empty && v.type() == held;
}

vb::Variant ValueCodec::coerce(const vb::Variant& v, FieldType type)
{
    // Must come before the type comparison: sameType gives Empty for Unknown, so an Empty value
    // would match it and be returned as Empty rather than Null.
    if (v.isEmpty() || v.isNull())
        return vb::Variant::null();
    if (v.type() == sameType(type))
        return v;  // already what the field holds: nothing to convert
    switch (type) {
    case FieldType::Unknown: return v;
    case FieldType::Text:
    case FieldType::Memo:
        if (v.isText())
            return v;
        if (v.type() == vb::VarType::Boolean)
            return vb::Variant(v.boolValue() ? QStringLiteral("True") : QStringLiteral("False"));
        return vb::Variant(v.toString());
    case FieldType::Boolean:
        if (v.type() == vb::VarType::Boolean)
            return v;
        // The two words are taken in any case and with spaces around them; other texts must be
        // numbers, so "0" is False and "-1" is True.
        if (v.isText()) {
            const QString t = v.stringValue().trimmed();
            if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                return vb::Variant(true);
            if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                return vb::Variant(false);
        }
        return vb::Variant(numberOf(v) != 0.0);
    // numberOf runs first so that a text that is no number fails with the conversion error;
    // rounding and the range check are left to the run time's function. 2.5 becomes 2 and 3.5
    // becomes 4.
    case FieldType::Byte: return vb::Variant(vb::CByte(numberOf(v)));
    case FieldType::Integer: return vb::Variant(vb::CInt(numberOf(v)));
    case FieldType::Long: return vb::Variant(vb::CLng(numberOf(v)));
    case FieldType::Single: {
        const double d = numberOf(v);
        // Checked before the cast, because a double beyond float's range has no defined result
        // there.
        if (std::fabs(d) > FLT_MAX)
            vb::raise(vb::ErrOverflow);
        return vb::Variant(static_cast<float>(d));
    }
    case FieldType::Double:
        if (v.type() == vb::VarType::Double)
            return v;
        return vb::Variant(numberOf(v));
    case FieldType::Currency:
        if (v.type() == vb::VarType::Currency)
            return v;
        return vb::Variant(vb::Currency::fromDouble(numberOf(v)));
    case FieldType::Date: {
        if (v.type() == vb::VarType::Date)
            return v;
        // A text is tried as a date first and only then as a serial number; either way dateOf
        // checks the range.
        if (v.isText()) {
            QDateTime dt;
            if (vb::DateFromText(v.stringValue(), dt))
                return dateOf(vb::dateFromQDateTime(dt).serial);
        }
        return dateOf(numberOf(v));
    }
    }
    return v;
}

// The size counts for Text alone, and zero or less gives VARCHAR(255). Unknown gives a null
// string, which typeOfDeclared reads back as Unknown.
QString ValueCodec::declaredType(FieldType type, int size)
{
    switch (type) {
    case FieldType::Boolean: return QStringLiteral("BIT");
    case FieldType::Byte: return QStringLiteral("TINYINT");
    case FieldType::Integer: return QStringLiteral("SMALLINT");
    case FieldType::Long: return QStringLiteral("INTEGER");
    case FieldType::Currency: return QStringLiteral("CURRENCY");
    case FieldType::Single: return QStringLiteral("REAL");
    case FieldType::Double: return QStringLiteral("DOUBLE");
    case FieldType::Date: return QStringLiteral("DATETIME");
    case FieldType::Text: return QStringLiteral("VARCHAR(%1)").arg(size > 0 ? size : 255);
    case FieldType::Memo: return QStringLiteral("LONGTEXT");
    case FieldType::Unknown: break;
    }
    return QString();
}

// Accepts the names declaredType writes and a few synonyms, ignoring case and outer spaces.
// Another name, such as DECIMAL(10,2), gives Unknown.
FieldType ValueCodec::typeOfDeclared(const QString& declared, int* size)
{
    if (size)
        *size = 0;
    const QString d = declared.trimmed().toUpper();
    if (d.startsWith(QLatin1String("VARCHAR"))) {
        const int open = d.indexOf(QLatin1Char('('));
        const int close = d.indexOf(QLatin1Char(')'));
        // "varchar( 50 )" gives 50; without brackets, or with something that is no number between
        // them, the size stays 0 and the type is still Text.
        if (size && open > 0 && close > open)
            *size = d.mid(open + 1, close - open - 1).trimmed().toInt();
        return FieldType::Text;
    }
    if (d == QLatin1String("INTEGER") || d == QLatin1String("LONG") || d == QLatin1String("INT"))
        return FieldType::Long;
    if (d == QLatin1String("SMALLINT"))
        return FieldType::Integer;
    if (d == QLatin1String("TINYINT"))
        return FieldType::Byte;
    if (d == QLatin1String("BIT"))
        return FieldType::Boolean;
    if (d == QLatin1String("REAL"))
        return FieldType::Single;
    if (d == QLatin1String("DOUBLE") || d == QLatin1String("FLOAT"))
        return FieldType::Double;
    if (d == QLatin1String("CURRENCY"))
        return FieldType::Currency;
    if (d == QLatin1String("DATETIME"))
        return FieldType::Date;
    if (d == QLatin1String("LONGTEXT") || d == QLatin1String("TEXT"))
        return FieldType::Memo;
    return FieldType::Unknown;
}

}  // namespace dao
