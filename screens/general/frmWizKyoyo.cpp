/*
 * Runs a wizard that gives one price and one explanatory text to all the checked items of a
 * report. Open fills the price and text from an ini file and the item list from the report; Act
 * passes the checked codes, price and text to frmWizKyoyoModel::Apply. When the dialog closes,
 * done() stores the current price and text in the same ini file, so the next Open starts with
 * them.
 */
#include "screens/general/frmWizKyoyo.h"

#include "platform/controls/SpreadGrid.h"
#include "common/AppFolder.h"
#include "document/MstCatalogue.h"
#include "masters/ShowRepText.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/vb/VbError.h"
#include "screens/general/MasterPick.h"
#include "screens/general/WizardPickGrid.h"
#include "screens/general/frmWizKyoyoModel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Loading and saving both go through this path. The file name is appended without a separator, so
// AppFolder() has to end with one.
QString kyoyoIni()
{
    return AppFolder() + QStringLiteral("DefStyle.ini");
}
}  // namespace

frmWizKyoyo::frmWizKyoyo(QWidget* parent)
    : WizardFrame(QStringLiteral("frmWizKyoyo"), QStringLiteral("供用物件一括査定ウィザード"), 3, parent)
{
    SetHeader(QStringLiteral("供用物件の評価額をまとめて査定します。"));

    items_ = AddItemStep();

    QWidget* f2 = StepFrame(2);
    auto* l2 = new QGridLayout(f2);
    l2->addWidget(new QLabel(QStringLiteral("価格等入力："), f2), 0, 0);
    l2->addWidget(new QLabel(QStringLiteral("データを入力して下さい。"), f2), 0, 1, 1, 3);
    l2->addWidget(new QLabel(QStringLiteral("採用する現価率："), f2), 1, 0, Qt::AlignRight);
    l2->addWidget(new QLabel(QStringLiteral("直接査定価格"), f2), 1, 1);
    l2->addWidget(new QLabel(QStringLiteral("機械・器具等の価格："), f2), 2, 0, Qt::AlignRight);
    price_ = new ctl::ImNumber(f2);
    price_->setObjectName(QStringLiteral("ImNumber1_7"));
    price_->setFormat(QStringLiteral("#,##0"));
    // Limits the entry to 0 through 999,999,999,999; the format groups thousands, so 1234567 reads
    // 1,234,567.
    price_->setMinMax(0, 999999999999.0);
    price_->setMaximumWidth(160);
    price_->setToolTip(QStringLiteral("【機械・器具等の価格】　取得価格×現価率×市場性修正率"));
    l2->addWidget(price_, 2, 1);
    l2->addWidget(new QLabel(QStringLiteral("円"), f2), 2, 2);
    l2->addWidget(new QLabel(QStringLiteral("補正率等内容："), f2), 3, 0, Qt::AlignRight | Qt::AlignTop);
    text_ = new ctl::ImText(f2);
    text_->setObjectName(QStringLiteral("ImText1_26"));
    text_->setMultiLine(true);
    text_->setToolTip(QStringLiteral("【現価率文章】　文章を入力。定額法もしくは定率法を採用する場合は、"
                                     "［文章自動作成］ボタンをクリックすると文章が代入されます。"));
    l2->addWidget(text_, 3, 1, 1, 3);
    auto* rep = new QPushButton(QStringLiteral("置換文字列挿入"), f2);
    rep->setObjectName(QStringLiteral("cmdRepText_4"));
    auto* drop = new QPushButton(QStringLiteral("マスタ表示"), f2);
    drop->setObjectName(QStringLiteral("cmdDrop_9"));
    auto* buttons = new QHBoxLayout;
    // Auto-default is turned off so that Enter in the price field does not press one of these
    // buttons.
    for (QPushButton* b : {rep, drop}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    l2->addLayout(buttons, 4, 1, 1, 3);
    l2->setColumnStretch(3, 1);
    l2->setRowStretch(3, 1);
    connect(rep, &QPushButton::clicked, this, [this] { ShowRepText(text_); });
    connect(drop, &QPushButton::clicked, this, &frmWizKyoyo::PickMaster);
    EnterMovesFocus();
}

bool frmWizKyoyo::Open(const QString& folder, std::int32_t report)
{
    result_ = false;
    // Lets done() save once more for this run, as the same wizard object may be opened repeatedly.
    remembered_ = false;
    // The remembered values are loaded ahead of OpenReport and do not depend on the report.
    const auto r = frmWizKyoyoModel::LoadRemembered(kyoyoIni());
    price_->setValue(r.price);
    text_->setText(r.text);
    return OpenReport(folder, report, [&] {
        FillItems(*items_, frmWizKyoyoModel::Items(ReportDb(), report));
    });
}

bool frmWizKyoyo::Show_Form(const QString& folder, int report)
{
    if (!Open(folder, report))
        return false;
    RunModal();
    return result_;
}

void frmWizKyoyo::PickMaster()
{
    std::vector<MstKind> catalogue;
    const std::int32_t count = GetMstCatalogue(catalogue);
    // The master kind is looked up by its name in the catalogue just read, so no fixed index is
    // relied on.
    const std::int32_t kind = FindMstIndex(catalogue, count, QStringLiteral("供用現価率文章"));
    const QString picked = masterpick::PickText(catalogue, count, kind, 0);
    // An empty pick changes nothing. A picked text goes in through setSelText, at the selection,
    // instead of replacing the field's content by setText. Focus returns to the text in both
    // cases.
    if (!picked.isEmpty())
        text_->setSelText(picked);
    text_->setFocus();
}

// Only the number of checked items is tested; a price of 0 or an empty text is not refused here.
std::optional<WizardRefusal> frmWizKyoyo::CheckInputs()
{
    return frmWizKyoyoModel::Check(items_->CheckedCodes().size());
}

bool frmWizKyoyo::Act()
{
    // `result_` turns true only when Apply ran without a failure; Show_Form returns it after the
    // dialog has closed.
    result_ = RunShowingFailure([this] {
        frmWizKyoyoModel::Apply(ReportDb(), ReportNo(), items_->CheckedCodes(), price_->value(), text_->text());
    });
    return result_;
}

// Accepting and rejecting a QDialog both end in done(), so the price and text are remembered even
// when the wizard is cancelled.
void frmWizKyoyo::done(int r)
{
    if (!remembered_) {
        // Set before saving, so a failed save is not tried again if done() runs another time. The
        // outcome of the save is ignored, and the dialog closes either way.
        remembered_ = true;
        RunShowingFailure([this] { frmWizKyoyoModel::SaveRemembered(kyoyoIni(), {price_->value(), text_->text()}); });
    }
    WizardFrame::done(r);
}
