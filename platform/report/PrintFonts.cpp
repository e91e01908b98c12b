/*
 * Chooses an installed font family for a requested font and keeps the measured result for reuse.
 * resolveFont looks in the cache, asks printFamily for a family, builds the font in twips and
 * stores it. Both functions learn what is installed through installed(), which a replaced family
 * list can answer instead of Qt. That list and the cache are shared by the process, so changing
 * the list empties the cache.
 */
#include "platform/report/PrintFonts.h"

#include "platform/vb/VbError.h"

#include <QFontDatabase>
#include <QHash>
#include <cmath>

namespace report {
namespace {

const QString kMincho = QStringLiteral("IPAMincho");

// No value means Qt's font database is asked; an empty list is a value and means that nothing is
// installed.
std::optional<QStringList>& familiesOverride()
{
    static std::optional<QStringList> families;
    return families;
}

QHash<QString, std::shared_ptr<const ResolvedFont>>& fontCache()
{
    static QHash<QString, std::shared_ptr<const ResolvedFont>> cache;
    return cache;
}

bool installed(const QString& family)
{
    if (familiesOverride())
        return familiesOverride()->contains(family);
    return QFontDatabase::hasFamily(family);
}

}  // namespace

QString printFamily(const QString& requested)
{
    static const QHash<QString, QString> windowsFonts = {
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")},
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
    };
    // A name outside the table maps to itself. The fallback below is returned without a test, so
    // resolveFont checks it.
    const QString mapped = windowsFonts.value(requested, requested);
    if (!mapped.isEmpty() && installed(mapped))
        return mapped;
    return kMincho;
}

std::shared_ptr<const ResolvedFont> resolveFont(const ReportFont& wanted)
{
    // Built from the requested name, not the family found: bold ＭＳ 明朝 at 10 points gives "ＭＳ
    // 明朝|10|1000".
    const QString key = QStringLiteral("%1|%2|%3%4%5%6")
                            .arg(wanted.name)
                            .arg(wanted.size)
                            .arg(int(wanted.bold))
                            .arg(int(wanted.italic))
                            .arg(int(wanted.underline))
                            .arg(int(wanted.strikethrough));
    if (auto found = fontCache().value(key))
        return found;
    const QString family = printFamily(wanted.name);
    if (!installed(family))
        throw vb::VbError(53, QStringLiteral("印刷用フォント（IPA明朝）が見つかりません。"));
    QFont font(family);
    // 10.5 points become 210 pixels, one per twip. The minimum of 1 is there because Qt takes no
    // pixel size of zero or less.
    font.setPixelSize(std::max(1, int(std::lround(wanted.size * kTwipsPerPoint))));
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    font.setStrikeOut(wanted.strikethrough);
    // Widths must add up character by character, as the byte counts assume.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    QFontMetricsF metrics(font);
    auto resolved = std::make_shared<const ResolvedFont>(ResolvedFont{font, metrics, metrics.height()});
    // Stored only after success, so a missing font is looked for again at the next call.
    fontCache().insert(key, resolved);
    return resolved;
}

void setInstalledFamilies(std::optional<QStringList> families)
{
    familiesOverride() = std::move(families);
    // Entries were chosen under the former list. Fonts already handed out live on through their
    // shared pointers.
    fontCache().clear();
}

}  // namespace report
