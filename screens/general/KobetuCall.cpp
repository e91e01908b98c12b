/*
 * Opens the rate breakdown dialogs by class name and turns their answers into numbers. CallKobetu
 * collects the rounding settings from the option item, passes them to the dialog and splits the
 * returned text into totals and sentence; CallKobetu2 takes a single number back. Cancelling and
 * an unregistered class both come out as an empty result or 0.
 */
#include "screens/general/KobetuCall.h"

#include "common/Rounding.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "document/KakusaTexts.h"
#include "document/clsOption.h"
#include "platform/vb/Variant.h"

#include <QWidget>

namespace {

// The dialog's ShowForm by class name, released afterwards; an invalid
// answer when the class is not registered.
QVariant showByName(const QString& className, const QVariantList& args)
{
    if (!IsFormClassRegistered(className))
        return QVariant();
    QWidget* dialog = NewFormByName(className);
    if (!dialog)
        return QVariant();
    QVariant result;
    // `result` stays invalid if the call sets nothing, which the callers read as an empty text or
    // 0.
    CallFormMethod(dialog, "ShowForm", args, &result);
    ReleaseForm(dialog);
    return result;
}

}  // namespace

double KobetuResult::Ritu(int jirei) const
{
    // Cases count from 1 and the list from 0; a cancelled dialog leaves the list empty, so every
    // case gives 0.
    if (jirei < 1 || jirei > totals.size())
        return 0;
    return CnvNumVal(vb::Variant(totals.at(jirei - 1)));
}

KobetuResult SplitKobetuResult(const QString& text, std::int32_t jireiCount)
{
    KobetuResult out;
    out.text = text;
    if (text.isEmpty() || jireiCount < 1)
        return out;
    qsizetype from = 0;
    // With two cases, "1.05,0.98,a,b" gives the totals 1.05 and 0.98 and the sentence "a,b", since
    // only the first two commas separate.
    for (std::int32_t k = 0; k < jireiCount; ++k) {
        const qsizetype comma = text.indexOf(QLatin1Char(','), from);
        // Too few commas: the rest of the text is the last total and the sentence stays empty.
        if (comma < 0) {
            out.totals << text.mid(from);
            return out;
        }
        out.totals << text.mid(from, comma - from);
        from = comma + 1;
    }
    out.bun = text.mid(from);
    return out;
}

QString KobetuOptionItem(std::int16_t kind)
{
    // Kind 6 is the condominium unit's quick input, not this dialog.
    return kind >= 0 && kind <= 5 ? GetKakusaItemName(kind) : QString();
}

KobetuResult CallKobetu(const QString& folder, std::int16_t kind, std::int32_t report, std::int32_t node,
                        double ritu, const clsOption& option, std::int32_t jireiCount, const QString& itemName,
                        const QString& dbKind, std::optional<double> roundFor)
{
    const QString className = QStringLiteral("frmDlgKobetu");
    const QString item = itemName.isEmpty() ? KobetuOptionItem(kind) : itemName;
    // Kinds outside 0 to 5 have no item of their own, so without `itemName` no dialog opens for
    // them.
    if (item.isEmpty())
        return KobetuResult{};
    const clsOption::Ref ref(item);
    // ShowForm receives these by position, so their order and number must match its parameters.
    const QVariantList args{folder,
                            int(kind),
                            int(report),
                            int(node),
                            ritu,
                            int(option.Waseki(ref)),
                            int(option.Keta(ref)),
                            int(jireiCount),
                            int(option.Round(ref, roundFor.value_or(ritu))),
                            dbKind};
    return SplitKobetuResult(showByName(className, args).toString(), jireiCount);
}

double CallKobetu2(const QString& folder, std::int32_t report, std::int32_t node, double present)
{
    return showByName(QStringLiteral("frmDlgKobetu2"), {folder, int(report), int(node), present}).toDouble();
}
