#include "screens/general/frmDlgKobetu2.h"

#include "platform/dao/Database.h"
#include "common/ErrorBoxes.h"
#include "common/ScopedFlag.h"
#include "document/OptionRows.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/vb/VbError.h"
#include "screens/general/Kobetu2Ritu.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// The fields by their index: the three factors, the product, the result.
constexpr int kKaiso = 6, kIti = 2, kHinto = 3, kProduct = 4, kResult = 5;

}  // namespace

frmDlgKobetu2::frmDlgKobetu2(QWidget* parent)
    : QuickInputDialog(QStringLiteral("frmDlgKobetu2"), QStringLiteral("個別格差"), parent)
{
    // A number, not a sentence: no sentence box.
    SentenceBox()->hide();
    if (auto* label = findChild<QLabel*>(QStringLiteral("Label2_2")))
        label->hide();
    if (auto* note = findChild<QLabel*>(QStringLiteral("Label2_0")))
        note->setText(QStringLiteral("※上記項目を入力すると自動計算されます"));

    QWidget* area = FieldArea();
    auto* grid = new QGridLayout(area);
    auto factor = [this](int index, const char* column, const char* label, const char* hint, int col,
                         QGridLayout* g, QWidget* parentArea) {
        g->addWidget(new QLabel(QString::fromUtf8(label), parentArea), 0, col);
        ctl::ImNumber* n = AddNumber(index, QString::fromLatin1(column), QStringLiteral("0.00"), 0, 9.99);
        n->setToolTip(QString::fromUtf8(hint));
        g->addWidget(n, 1, col);
    };
    factor(kKaiso, "F_KAISO_RITU", "階層別格差", "【階層別格差】　1.00等の数値を入力", 0, grid, area);
    grid->addWidget(new QLabel(QStringLiteral("×"), area), 1, 1);
    factor(kIti, "F_ITI_RITU", "位置別格差", "【位置別格差】　1.00等の数値を入力", 2, grid, area);
    grid->addWidget(new QLabel(QStringLiteral("×"), area), 1, 3);
    factor(kHinto, "F_HINTO_RITU", "品等格差", "【品等格差】　1.00等の数値を入力", 4, grid, area);
    grid->addWidget(new QLabel(QStringLiteral("＝"), area), 1, 5);
    factor(kProduct, "", "個別格差", "【個別格差】　階層別格差×位置別格差×品等格差", 6, grid, area);
    // The product is the dialog's own: typing into it would be overwritten by
    // the next change and is never stored.
    ctl::setReadOnly(Number(kProduct), true);
    ctl::setTabStop(Number(kProduct), false);
    // The result's caption stands left of its box, under the factors.
    grid->addWidget(new QLabel(QStringLiteral("個別格差："), area), 2, 4, 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(AddNumber(kResult, QString(), QStringLiteral("0.00"), 0, 9.99), 2, 6);
    grid->setRowStretch(3, 1);
    resize(520, 260);
}

double frmDlgKobetu2::ShowForm(const QString& folder, int report, int node, double ritu)
{
    ritu_ = 0;
    try {
        Open(folder, report, node, QString());
        if (ritu != 0) {
            ScopedFlag computing(computing_);
            showResult(Number(kResult), ritu);
            TakeShownAsRead();
        }
        exec();
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    return ritu_;
}

void frmDlgKobetu2::BeforeLoad()
{
    option_ = clsOption();
    try {
        if (ReportDb() && ReportDb()->isOpen() && Report() != 0)
            ReadOptionList(option_, *ReportDb(), Report(), Node());
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    const clsOption::Ref item("個別格差");
    for (int i : {kKaiso, kIti, kHinto, kProduct, kResult}) {
        Number(i)->setFormat(option_.FormatString(item));
        Number(i)->setMinMax(option_.MinValue(item), option_.MaxValue(item));
    }
}

QString frmDlgKobetu2::ComposeBun()
{
    if (computing_)
        return QString();
    ScopedFlag computing(computing_);
    const double ritu =
        CalcKobetu2Ritu(Number(kKaiso)->value(), Number(kIti)->value(), Number(kHinto)->value(), option_);
    // The result follows the product after every edit, its own included:
    // what the dialog hands back is always the rounded product.
    showResult(Number(kProduct), ritu);
    showResult(Number(kResult), ritu);
    return QString();
}

void frmDlgKobetu2::showResult(ctl::ImNumber* box, double value)
{
    if (value >= box->minValue() && value <= box->maxValue()) {
        if (box == Number(kProduct))
            unshown_ = false;
        if (box->isEmpty() || box->value() != value)
            box->setValue(value);
        return;
    }
    if (!box->isEmpty())
        box->clearControl();
    if (!unshown_) {
        unshown_ = true;
        ShowErrMsg(vb::VbError(vb::ErrInvalidProperty, vb::errorDescription(vb::ErrInvalidProperty)));
    }
}

void frmDlgKobetu2::done(int r)
{
    QuickInputDialog::done(r);
    // After the save: answers another machine stored meanwhile were read
    // again, and the result is their product.
    ritu_ = r == QDialog::Accepted ? Number(kResult)->value() : 0;
}
