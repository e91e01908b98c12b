/*
 * Reads and writes one INI file by its path, which Initialize has to set before the other calls.
 * Values pass through toStored on the way out and fromStored on the way in, so callers see real
 * line breaks while the value stays on one line in the file. The number readers build on
 * GetIniString and turn a conversion error into 0. SetIniSection is the exception: it hands its
 * lines on without turning line breaks into the marker.
 */
#include "common/ClsIniFile.h"

#include "platform/profile/PrivateProfile.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

namespace {

constexpr int kBuffer = 32765;
const QString kCrLfMark = QStringLiteral("$CrLf$");

QString fromStored(QString s) { return s.replace(kCrLfMark, QStringLiteral("\r\n")); }

// CR LF, and a CR or LF standing alone (as Qt's text boxes give them), are all
// stored as the marker: a raw line break would cut the value in the file.
QString toStored(QString s)
{
    // The pair has to go first. Replacing single characters first would turn one CR LF into two
    // markers, and so into two line breaks when read back.
    s.replace(QStringLiteral("\r\n"), kCrLfMark);
    s.replace(QLatin1Char('\r'), kCrLfMark);
    s.replace(QLatin1Char('\n'), kCrLfMark);
    return s;
}

QString textOf(const vb::Variant& v)
{
    // Answered before toString is reached, so SetIniString and SetIniSection both take Null and
    // Empty as an empty text.
    if (v.isNull() || v.isEmpty())
        return QString();
    return v.toString();
}

}  // namespace

void clsIniFile::Initialize(const QString& filePath) { file_ = filePath; }

QString clsIniFile::GetIniString(const QString& section, const QString& key, const QString& def) const
{
    return fromStored(profile::readString(file_, section, key, def, kBuffer));
}

std::int16_t clsIniFile::GetIniInteger(const QString& section, const QString& key) const
{
    // The range of the result type decides what counts as an overflow: "40000" gives 0 here but
    // 40000 from GetIniLong.
    try {
        return vb::CInt(vb::Val(GetIniString(section, key)));
    } catch (const vb::VbError&) {
        return 0;
    }
}

std::int32_t clsIniFile::GetIniLong(const QString& section, const QString& key) const
{
    try {
        return vb::CLng(vb::Val(GetIniString(section, key)));
    } catch (const vb::VbError&) {
        return 0;
    }
}

double clsIniFile::GetIniDouble(const QString& section, const QString& key) const
{
    try {
        return vb::Val(GetIniString(section, key));
    } catch (const vb::VbError&) {
        return 0;  // beyond a double: a hand-edited file must not stop the window
    }
}

void clsIniFile::SetIniString(const QString& section, const QString& key, const vb::Variant& value)
{
    profile::writeString(file_, section, key, toStored(textOf(value)));
}

void clsIniFile::SetIniSection(const QString& section, const vb::Variant& sectionText)
{
    QStringList lines = textOf(sectionText).split(QChar(0));
    // The text ends at its first empty line (the double NUL).
    const qsizetype end = lines.indexOf(QString());
    // "a", NUL, "b", NUL, NUL splits into "a", "b", "", "", so the cut at index 2 keeps the two
    // lines. An empty text splits into one empty line and leaves no lines at all.
    if (end >= 0)
        lines = lines.mid(0, end);
    profile::writeSection(file_, section, lines);
}

void clsIniFile::AddIniString(const QString& section, const QString& key, const QString& value,
                              std::int32_t& maxCount)
{
    QStringList lines;
    QStringList list{value};
    // Each line of the section counts as an entry whatever its key, in the order read, so the
    // section should hold nothing but this one list.
    if (GetIniSectionList(section, lines) >= 0) {
        for (const QString& line : lines)
            list.append(line.mid(line.indexOf(QLatin1Char('=')) + 1));
    }
    // The search starts at 1 to pass over the new entry at the front. With A, B, C stored, adding
    // B makes B, A, B, C; the copy at index 2 goes, and B, A, C is written as key1 to key3.
    const qsizetype older = list.indexOf(value, 1);
    if (older > 0)
        list.removeAt(older);
    if (maxCount == 0)
        maxCount = static_cast<std::int32_t>(list.size());
    for (std::int32_t i = 1; i <= maxCount && i <= list.size(); ++i)
        SetIniString(section, key + QString::number(i), vb::Variant(list[i - 1]));
}

std::int32_t clsIniFile::GetIniSectionList(const QString& section, QStringList& list) const
{
    const QStringList lines = profile::readSection(file_, section, kBuffer);
    if (lines.isEmpty())
        return -1;
    // Cleared only once there are lines to give, which keeps the caller's list as it was when the
    // section is missing.
    list.clear();
    for (const QString& l : lines)
        list.append(fromStored(l));
    return static_cast<std::int32_t>(list.size()) - 1;
}

QHash<QString, QStringList> clsIniFile::GetAllSectionLists() const
{
    QHash<QString, QStringList> all = profile::readAllSections(file_, kBuffer);
    for (QStringList& lines : all)
        for (QString& l : lines)
            l = fromStored(l);
    return all;
}

std::int32_t clsIniFile::GetIniSectionNameList(QStringList& list) const
{
    const QStringList names = profile::sectionNames(file_, kBuffer);
    if (names.isEmpty())
        return -1;
    list = names;
    return static_cast<std::int32_t>(list.size()) - 1;
}

bool clsIniFile::DeleteIniKey(const QString& section, const QString& key)
{
    if (key.isEmpty())
        return false;
    profile::deleteKey(file_, section, key);
    return true;
}

bool clsIniFile::DeleteIniSection(const QString& section)
{
    profile::deleteSection(file_, section);
    return true;
}
