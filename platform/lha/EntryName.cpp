/*
 * Judges an archive entry's name and reduces it to a bare name or a relative path, treating both
 * slashes as separators. relativePath() does not remove "..", so a name must pass refusal() first.
 */
#include "platform/lha/EntryName.h"

#include <QStringList>

namespace lha {

namespace {

QStringList entryParts(const QString& name)
{
    QString s = name;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s.split(QLatin1Char('/'));
}

}  // namespace

QString EntryName::refusal(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("空の名前");
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return QStringLiteral("絶対パス");
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter())
        return QStringLiteral("ドライブ名の付いたパス");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("制御文字を含む名前");
    }
    // Compared part by part, so "a..b" passes while "a\..\b" is refused.
    for (const QString& part : entryParts(name)) {
        if (part == QLatin1String(".."))
            return QStringLiteral("「..」を含むパス");
    }
    const QString bare = bareName(name);
    // "folder/" has nothing after its last separator and is refused here.
    if (bare.isEmpty() || bare == QLatin1String("."))
        return QStringLiteral("ファイル名のないパス");
    return {};
}

QString EntryName::bareName(const QString& name)
{
    // Without a separator both searches give -1, and mid(0) returns the whole name.
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return name.mid(cut + 1);
}

QString EntryName::relativePath(const QString& name)
{
    QStringList kept;
    for (const QString& part : entryParts(name)) {
        // "a//./b" becomes "a/b".
        if (!part.isEmpty() && part != QLatin1String("."))
            kept.push_back(part);
    }
    return kept.join(QLatin1Char('/'));
}

}  // namespace lha
