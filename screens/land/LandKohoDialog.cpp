/*
 * Extends the quick-input frame with an item box beside the sentence box and carries the item text
 * in and out next to the sentence. The text is held in komoku_: ShowForm stores the caller's
 * version, Compose fills the box, and done copies the box back only on acceptance. The planning
 * rows and PlanningAnswers share field numbers, so the two must change together.
 */
#include "screens/land/LandKohoDialog.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>

LandKohoDialog::LandKohoDialog(const QString& formName, const QString& title, QWidget* parent)
    : LandQuickInputDialog(formName, title, LotColumns::None, parent)
{
    // The item box goes to the left of the sentence box, line facing line:
    // both boxes start under one line of headings, the sentence's heading
    // line (its label and note) taken over from the frame.
    auto* holder = new QWidget(this);
    QLayout* top = layout();
    QLayout* bunHead = nullptr;
    auto* bunLabel = findChild<QLabel*>(QStringLiteral("Label2_2"));
    // indexOf sees only a layout's own items, so this finds the row that holds the label directly.
    // Without such a row the boxes are still placed, just without the moved heading.
    for (int i = 0; i < top->count() && !bunHead; ++i)
        if (QLayout* l = top->itemAt(i)->layout(); l && bunLabel && l->indexOf(bunLabel) >= 0)
            bunHead = l;
    // The sentence box is only taken out of the layout here; it stays a child of the dialog until
    // the grid takes it in below.
    delete top->replaceWidget(SentenceBox(), holder);  // the old item is ours to free
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("項目："), holder), 0, 0);
    if (bunHead) {
        // Qt refuses to add a layout that still has a parent, so the heading row is taken out and
        // detached first.
        top->removeItem(bunHead);
        bunHead->setParent(nullptr);
        grid->addLayout(bunHead, 0, 1);
    }
    items_ = new ctl::ImText(holder);
    items_->setObjectName(QStringLiteral("ImTBun_0"));
    items_->setMultiLine(true);
    ctl::setTabIndex(items_, 899);
    grid->addWidget(items_, 1, 0);
    grid->addWidget(SentenceBox(), 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 3);
    grid->setRowStretch(1, 1);
}

QString LandKohoDialog::ShowForm(const QString& folder, int report, int node, QString& komoku, const QString& bun)
{
    // The cast selects the const overload; without it this method would call itself without end.
    const QString sentence = ShowForm(folder, report, node, static_cast<const QString&>(komoku), bun);
    komoku = komoku_;
    return sentence;
}

QString LandKohoDialog::ShowForm(const QString& folder, int report, int node, const QString& komoku,
                                 const QString& bun)
{
    // Set before the dialog opens, so that cancelling gives back the caller's own text.
    komoku_ = komoku;
    return QuickInputDialog::ShowForm(folder, report, node, bun);
}

// Only the item box is filled here; the caller has to place the returned sentence, or the lines of
// the two boxes no longer match.
QString LandKohoDialog::Compose(const KohoBun& bun)
{
    items_->setText(bun.komoku);
    return bun.bun;
}

void LandKohoDialog::done(int r)
{
    // Accepting, cancelling and closing a QDialog all come through done. The text is copied before
    // the base class finishes, so ShowForm finds it ready.
    if (r == QDialog::Accepted)
        komoku_ = items_->text();
    LandQuickInputDialog::done(r);
}

void LandKohoDialog::AddCodeRow(const QString& label, int codeIndex, const char* codeColumn, const char* table,
                                int nameIndex, const char* nameColumn)
{
    ctl::ImNumber* code = AddNumber(codeIndex, QString::fromLatin1(codeColumn), QStringLiteral("#,##0"), 0, 999);
    code->setMaximumWidth(64);
    // The name field is created after this call, so the link between code and name rests on the
    // index alone.
    SetCodeField(codeIndex, QString::fromLatin1(table), nameIndex);
    AddFieldRow(label, {code, AddText(nameIndex, QString::fromLatin1(nameColumn), QString())});
}

// PlanningAnswers reads fields 14 and 20 to 23, which this method adds only when withUse is true.
void LandKohoDialog::AddPlanningRows(bool withUse)
{
    AddCodeRow(QStringLiteral("区域区分："), 29, "F_KUIKI_KBN_CODE", "T_KUIKI_KBN", 13, "F_KUIKI_KBN");
    if (!withUse)
        return;
    AddCodeRow(QStringLiteral("用途地域："), 30, "F_YOTO_TIIKI_CODE", "T_YOTO_TIIKI", 14, "F_YOTO_TIIKI");
    // Ratios go into the sentence as typed, decimals too (80.5).
    const QString ratio = QStringLiteral("##0.###");
    // The designated ratio has the higher number (23, 22) and the standard one the lower (21, 20).
    AddFieldRow(QStringLiteral("建ぺい率："),
                {Caption(QStringLiteral("指定")), AddNumber(23, QStringLiteral("F_KENPEI_RITU1"), ratio, -999, 999),
                 Caption(QStringLiteral("％")), Caption(QStringLiteral("基準")),
                 AddNumber(21, QStringLiteral("F_KENPEI_RITU2"), ratio, -999, 999), Caption(QStringLiteral("％"))});
    AddFieldRow(QStringLiteral("容積率："),
                {Caption(QStringLiteral("指定")), AddNumber(22, QStringLiteral("F_YOSEKI_RITU1"), ratio, -9999, 9999),
                 Caption(QStringLiteral("％")), Caption(QStringLiteral("基準")),
                 AddNumber(20, QStringLiteral("F_YOSEKI_RITU2"), ratio, -9999, 9999), Caption(QStringLiteral("％"))});
    AddFieldRow(QString(), {Caption(QStringLiteral("指定が０の場合は基準"))});
}

KohoAnswers LandKohoDialog::PlanningAnswers() const
{
    KohoAnswers a;
    a.kuiki = Text(13)->text();
    a.yoto = Text(14)->text();
    a.kenpei1 = Number(23)->value();
    a.kenpei2 = Number(21)->value();
    a.yoseki1 = Number(22)->value();
    a.yoseki2 = Number(20)->value();
    // Field 7 is not among the planning rows; the dialog has to add it before asking for the
    // answers.
    a.sonota = Text(7)->text();
    return a;
}
