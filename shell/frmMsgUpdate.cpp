/*
 * Shows the caller's question with five possible answers. Disp() puts the text in the label and
 * blocks in exec(); the clicked button's index reaches answer_ through press() and becomes the
 * return value.
 */
#include "shell/frmMsgUpdate.h"

#include "common/widgets/CancelButton.h"
#include "common/widgets/FormRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmMsgUpdate::frmMsgUpdate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMsgUpdate"));
    SetFormClassName(this, QStringLiteral("frmMsgUpdate"));
    setWindowTitle(QStringLiteral("上書き確認"));
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(QStringLiteral("すでにデータが存在します。上書きしてもよろしいですか？"));
    layout->addWidget(label_);
    auto* row = new QHBoxLayout;
    // The index here is both the answer and the object name's suffix: the fourth caption is
    // cmdButton_3 and returns 3.
    const char* captions[5] = {"はい(&Y)", "無視(&N)", "すべて上書き(&A)", "中止(&X)", "すべて無視(&E)"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]));
        b->setObjectName(QStringLiteral("cmdButton_%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { press(i); });
        row->addWidget(b);
    }
    layout->addLayout(row);
    // Esc is no answer: only a button or the close box answers.
    SetNoCancelButton(this);
}

int frmMsgUpdate::Disp(const QString& szMsg)
{
    answer_ = 0;
    label_->setText(szMsg);
    exec();
    return answer_;
}

void frmMsgUpdate::press(int n)
{
    // Stored before accept(), which ends the exec() that Disp() is waiting in.
    answer_ = n;
    accept();
}
