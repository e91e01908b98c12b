/*
 * Runs the time-point correction dialog and turns its comma-separated answer into numbers.
 * SetJitenOption fills only the month mode, digits and rounding, so the caller sets the dates,
 * rate and database itself before CallJitenDialog. That call passes the dialog's text through
 * ParseJitenResult, and its early exits return a default answer with given false.
 */
#include "screens/land/JitenCall.h"

#include "platform/controls/SpreadGrid.h"

#include "common/Rounding.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "document/clsOption.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbRuntime.h"
#include "screens/land/frmDlgJiten.h"

#include <QStringList>

void SetJitenOption(JitenCallArgs& args, const clsOption& option, bool withDigits)
{
    const clsOption::Ref item("時点修正率");
    args.monthMode = option.Waseki(item);
    args.keta = withDigits ? option.Keta(item) : 0;
    args.round = withDigits ? option.Round(item, 0) : 0;
}

JitenAnswer ParseJitenResult(const QString& text)
{
    JitenAnswer answer;
    answer.text = text;
    if (text.isEmpty())
        return answer;
    const QStringList parts = text.split(QLatin1Char(','));
    // A short text still counts as given: "1,0.5" yields hendoKbn 1, average 0.5 and jitenRitu 0.
    // Parts after the third survive only in answer.text.
    auto part = [&parts](int i) { return i < parts.size() ? CnvNumVal(vb::Variant(parts[i])) : 0.0; };
    answer.given = true;
    answer.hendoKbn = static_cast<int>(part(0));
    answer.average = part(1);
    answer.jitenRitu = part(2);
    return answer;
}

JitenAnswer CallJitenDialog(const JitenCallArgs& args)
{
    if (args.kakakuJiten.isEmpty()) {
        ui::msgBox(args.kakakuLabel + QStringLiteral("日が入力されていません。表題で入力してください。"),
                   ui::MsgIcon::Exclamation);
        return {};
    }
    if (args.toriJiten.isEmpty()) {
        ui::msgBox(QStringLiteral("取引時点が入力されていません。"), ui::MsgIcon::Exclamation);
        return {};
    }
    const QString name = QStringLiteral("frmDlgJiten");
    if (!IsFormClassRegistered(name))
        return {};
    QWidget* form = NewFormByName(name);
    auto* dialog = qobject_cast<frmDlgJiten*>(form);
    // Stays empty if the form is not a frmDlgJiten, so the parser reports no answer.
    QString result;
    if (dialog)
        result = dialog->ShowForm(args.toriJiten, args.kakakuJiten, args.hendoKbn, args.average,
                                  vb::CStr(args.jitenRitu), args.keta, args.round, args.monthMode, args.db,
                                  args.link, args.bukken);
    // Outside the cast check, so a form of another type is released too.
    ReleaseForm(form);
    return ParseJitenResult(result);
}
