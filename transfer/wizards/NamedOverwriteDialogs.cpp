/*
 * Fills the two question hooks of an OverwriteAnswers with dialogs that are created by name for a
 * single question, run through Disp and unloaded again.
 */
#include "transfer/wizards/NamedOverwriteDialogs.h"

#include "transfer/wizards/OverwriteAnswers.h"

#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"

#include <QPointer>
#include <QWidget>

namespace {

// Gives `unregistered` also when the dialog cannot be created or its Disp cannot be called.
int askByName(const QString& className, const QVariantList& args, int unregistered, QWidget* window)
{
    if (!IsFormClassRegistered(className))
        return unregistered;
    QWidget* dialog = NewFormByName(className);
    if (!dialog)
        return unregistered;
    QVariant result;
    const bool called = CallFormMethod(dialog, "Disp", args, &result);
    UnloadQuietly(dialog);
    if (window)
        window->repaint();
    return called ? result.toInt() : unregistered;
}

}  // namespace

void UseNamedOverwriteDialogs(OverwriteAnswers& answers, QWidget* window)
{
    // The hooks outlive this call; the QPointer turns null if the window is destroyed before a
    // question.
    QPointer<QWidget> w(window);
    answers.askOverwrite = [w](const QString& text) {
        return askByName(QStringLiteral("frmMsgUpdate"), {text}, OverwriteAnswers::Stop, w);
    };
    answers.askTrash = [w] { return askByName(QStringLiteral("frmMsgTrash"), {}, OverwriteAnswers::ToTrash, w); };
}
