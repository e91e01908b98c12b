#include "screens/land/LandKohoDialog.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

LandKohoDialog::LandKohoDialog(const QString& formName, const QString& title, QWidget* parent)
    : LandQuickInputDialog(formName, title, LotColumns::None, parent)
{
    // The item box goes to the left of the sentence box, line facing line.
    auto* holder = new QWidget(this);
    delete layout()->replaceWidget(SentenceBox(), holder);  // the old item is ours to free
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("項目："), holder));
    items_ = new ctl::ImText(holder);
    items_->setObjectName(QStringLiteral("ImTBun_0"));
    items_->setMultiLine(true);
    ctl::setTabIndex(items_, 899);
    left->addWidget(items_, 1);
    row->addLayout(left, 1);
    row->addWidget(SentenceBox(), 3);
}

QString LandKohoDialog::ShowForm(const QString& folder, int report, int node, QString& komoku, const QString& bun)
{
    const QString sentence = ShowForm(folder, report, node, static_cast<const QString&>(komoku), bun);
    komoku = komoku_;
    return sentence;
}

QString LandKohoDialog::ShowForm(const QString& folder, int report, int node, const QString& komoku,
                                 const QString& bun)
{
    komoku_ = komoku;
    return QuickInputDialog::ShowForm(folder, report, node, bun);
}

QString LandKohoDialog::Compose(const KohoBun& bun)
{
    items_->setText(bun.komoku);
    return bun.bun;
}

void LandKohoDialog::done(int r)
{
    if (r == QDialog::Accepted)
        komoku_ = items_->text();
    LandQuickInputDialog::done(r);
}

void LandKohoDialog::AddCodeRow(const QString& label, int codeIndex, const char* codeColumn, const char* table,
                                int nameIndex, const char* nameColumn)
{
    ctl::ImNumber* code = AddNumber(codeIndex, QString::fromLatin1(codeColumn), QStringLiteral("#,##0"), 0, 999);
    code->setMaximumWidth(64);
    SetCodeField(codeIndex, QString::fromLatin1(table), nameIndex);
    AddFieldRow(label, {code, AddText(nameIndex, QString::fromLatin1(nameColumn), QString())});
}

void LandKohoDialog::AddPlanningRows(bool withUse)
{
    AddCodeRow(QStringLiteral("区域区分："), 29, "F_KUIKI_KBN_CODE", "T_KUIKI_KBN", 13, "F_KUIKI_KBN");
    if (!withUse)
        return;
    AddCodeRow(QStringLiteral("用途地域："), 30, "F_YOTO_TIIKI_CODE", "T_YOTO_TIIKI", 14, "F_YOTO_TIIKI");
    // Ratios go into the sentence as typed, decimals too (80.5).
    const QString ratio = QStringLiteral("##0.###");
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
    a.sonota = Text(7)->text();
    return a;
}
