/*
 * Asks for a number of years in a modal dialog and returns it as text. ShowForm sets the captions
 * and the starting value through Prepare, runs the modal loop and then reads result_. Prepare sets
 * result_ to 0 and only an accepted OK gives it another value, so leaving the dialog in another
 * way returns "0".
 */
#include "screens/income/dcf/frmDlgNen.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/notice/MessageBox.h"
#include "screens/general/DialogButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kNenBox = 18;
const char* const kTenbaiComment =
    "転売時期は、保有期間が終わった次の年の期初に転売するものとし、保有期間＋１年を入力";

}  // namespace

frmDlgNen::frmDlgNen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDlgNen"));
    setWindowTitle(QStringLiteral("転売時期の変更"));
    setModal(true);
    caption_ = new QLabel(QStringLiteral("転売時期："), this);
    caption_->setObjectName(QStringLiteral("lblCaption"));
    box_ = new ctl::ImNumber(this);
    box_->setObjectName(QStringLiteral("ImNumber1_%1").arg(kNenBox));
    ctl::setArrayIndex(box_, kNenBox);
    box_->setFormat(QStringLiteral("#0"));
    // The box takes 0, although OK refuses it, so that a field without a year can be shown as it
    // stands.
    box_->setMinMax(0, 99);
    box_->setToolTip(QStringLiteral("【転売時期】　投資期間＋１年を入力"));
    box_->setFixedWidth(70);
    box_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    unit_ = new QLabel(QStringLiteral("年度期初"), this);
    unit_->setObjectName(QStringLiteral("lblTani"));
    comment_ = new QLabel(QString::fromUtf8(kTenbaiComment), this);
    comment_->setObjectName(QStringLiteral("lblComment"));
    comment_->setWordWrap(true);
    auto* row = new QHBoxLayout;
    row->addWidget(caption_);
    row->addWidget(box_);
    row->addWidget(unit_);
    row->addStretch(1);
    const DialogButtons foot = NewDialogButtons(this, QStringLiteral("変更(&E)"), 88);
    ok_ = foot.ok;
    cancel_ = foot.cancel;
    connect(ok_, &QPushButton::clicked, this, &frmDlgNen::pressOk);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        result_ = 0;
        reject();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(comment_);
    layout->addStretch(1);
    layout->addLayout(foot.row);
    resize(420, 160);
}

void frmDlgNen::Prepare(const QString& kind, int years, bool standardYear)
{
    // Has to be reset on each opening; a dialog used again would otherwise return the earlier
    // answer after a cancel.
    result_ = 0;
    QString comment;
    QString caption;
    // Any other kind leaves both captions empty, and the window title is then only the suffix
    // added below.
    if (kind == QStringLiteral("H")) {
        if (standardYear) {
            comment = QStringLiteral("賃料の標準年度を入力。ほとんどの場合は転売時期と同じです。");
            caption = QStringLiteral("賃料の標準年度");
            unit_->setText(QStringLiteral("年"));
        } else {
            comment = QString::fromUtf8(kTenbaiComment);
            caption = QStringLiteral("転売時期");
        }
    }
    setWindowTitle(caption + QStringLiteral("の変更"));
    comment_->setText(comment);
    caption_->setText(caption);
    box_->setValue(years);
}

QString frmDlgNen::ShowForm(const QString& kind, int years, bool standardYear)
{
    Prepare(kind, years, standardYear);
    exec();
    // The return value of exec is not needed, since result_ alone tells an accepted year from a
    // cancel.
    return QString::number(result_);
}

void frmDlgNen::pressOk()
{
    const double v = box_->value();
    // The dialog stays open after the message. 0 has to be refused here, because the caller reads
    // it as a cancel.
    if (v < 1 || v > 99) {
        ui::msgBox(QStringLiteral("転売時期は1～99の数値を入力して下さい。"), ui::MsgIcon::Exclamation);
        return;
    }
    // The cast drops a fraction: 12.7 would give 12.
    result_ = static_cast<int>(v);
    accept();
}
