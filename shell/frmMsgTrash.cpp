/*
 * Asks for a yes or no in a modal box: the clicked button's index goes through press() into
 * answer_, and Disp() returns it once the box has closed.
 */
#include "shell/frmMsgTrash.h"

#include "common/widgets/CancelButton.h"
#include "common/widgets/FormRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmMsgTrash::frmMsgTrash(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMsgTrash"));
    SetFormClassName(this, QStringLiteral("frmMsgTrash"));
    setWindowTitle(QStringLiteral("移動の確認"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("ごみ箱へ移動しますよろしいですか？")));
    auto* row = new QHBoxLayout;
    // A caption's position is the number Disp() returns, so reordering them changes the answers.
    const char* captions[2] = {"はい(&Y)", "いいえ(&N)"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]));
        b->setObjectName(QStringLiteral("cmdButton_%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { press(i); });
        row->addWidget(b);
    }
    layout->addLayout(row);
    // Esc is no answer: only a button or the close box answers.
    SetNoCancelButton(this);
}

int frmMsgTrash::Disp()
{
    // The close box ends exec() without press(), so an earlier run's answer would otherwise come
    // back.
    answer_ = 0;
    exec();
    return answer_;
}

void frmMsgTrash::press(int n)
{
    answer_ = n;
    accept();
}
