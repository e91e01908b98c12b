/*
 * Composes the correction-factor breakdown of a cost table as one text. Make walks the style's
 * items in order, skips those whose column is hidden, gives the others a running kana sign and a
 * heading, and lists the rows' parts behind it. The punctuation conversion runs once, over the
 * finished text.
 */
#include "screens/value/ManSekisanBun.h"

#include "common/TextHelpers.h"
#include "document/KakusaTexts.h"
#include "document/Touten.h"
#include "screens/value/ValueGrid.h"

namespace {

const QString kSekisanCrLf = QStringLiteral("\r\n");
const QString kSekisanBlank = QStringLiteral("　");

// A line break before a new item, unless the text is empty or already ends with one.
void sekisanBreak(QString& text)
{
    if (!text.isEmpty() && !text.endsWith(kSekisanCrLf))
        text += kSekisanCrLf;
}

}  // namespace

QString ManSekisanBun::Make(dao::Database& db, std::int32_t report, const ValueGrid& t, const Style& style)
{
    const int rows = t.lastDataRow();
    // Column 0, the default of an unset item column, counts as not shown.
    const auto shown = [&t](int col) { return col >= 1 && col <= t.columnCount() && !t.hidden(col); };
    const auto label = [&](int r) {
        // With a single data row, or a row without a number, there is nothing to tell apart and
        // the label is dropped.
        const QString no = t.text(3, r);
        return rows == 1 || no.isEmpty() ? QString() : style.label + no + QLatin1Char(' ');
    };
    QString text;
    QString sign = style.start;
    for (const Item& item : style.items) {
        if (!shown(item.column))
            continue;
        // Advanced after the test above, so a hidden item leaves no gap in the lettering.
        sign = NextKana(sign, 1);
        if (item.body == Item::Body::Kyoyu) {
            if (!shown(item.denominator))
                continue;
            // Its sign is taken while shown; its heading only with a row to list.
            bool opened = false;
            for (int r = 1; r <= rows; ++r) {
                // Compares values but prints the cell texts: 1/1 is whole and left out, 1/2 is
                // listed.
                if (t.value(item.column, r) == t.value(item.denominator, r))
                    continue;
                if (!opened) {
                    sekisanBreak(text);
                    text += sign + item.heading;
                    opened = true;
                }
                text += label(r) + t.text(item.column, r) + QLatin1Char('/') + t.text(item.denominator, r) +
                        kSekisanBlank;
            }
            continue;
        }
        sekisanBreak(text);
        text += sign + item.heading;
        bool any = false;
        for (int r = 1; r <= rows; ++r) {
            // Items that do not take their rate from the column hand over 0.
            const double rate = item.rateFromColumn ? t.value(item.column, r) : 0.0;
            const QString part = MakeKakusaText(db, report, t.row(r).node, item.kind, rate, false, false);
            if (part.isEmpty())
                continue;
            text += label(r) + part + kSekisanBlank;
            any = true;
        }
        // The heading is already written at this point, so without `fill` it stands alone when no
        // row adds a part.
        if (!any && item.fill)
            text += QStringLiteral("必要なし");
    }
    return ConvTouten(text);
}
