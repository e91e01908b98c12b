/*
 * Runs a quick-input dialog from creation to release and puts its sentence into a field. The
 * dialog is reached by class and method name alone, so this code needs no dialog's header.
 */
#include "screens/general/QuickInputCall.h"

#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "platform/controls/ImEdit.h"

#include <QWidget>

QString OpenQuickInput(const QString& className, const QString& folder, std::int32_t report, std::int32_t node,
                       const QString& bun, const QVariantList& extra)
{
    if (!IsFormClassRegistered(className))
        return QString();
    QWidget* dialog = NewFormByName(className);
    if (!dialog)
        return QString();
    QVariant result;
    CallFormMethod(dialog, "ShowForm", QVariantList{folder, report, node, bun} + extra, &result);
    ReleaseForm(dialog);
    return result.toString();
}

bool CallQuickInput(ctl::ImEdit* field, const QString& className, const QString& folder, std::int32_t report,
                    std::int32_t node, QuickInputMode mode, const QVariantList& extra)
{
    if (!field)
        return false;
    const QString result = OpenQuickInput(className, folder, report, node, field->text(), extra);
    // PutQuickInputResult works on this copy, so a refused result leaves the field untouched.
    QuickInputTarget target{field->text(), field->selStart(), field->selLength()};
    if (!PutQuickInputResult(target, result, mode))
        return false;
    field->setText(target.text);
    // Set after the text, since the caret position counts within the new text.
    field->setSelStart(target.selStart);
    return true;
}
