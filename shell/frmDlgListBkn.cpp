/*
 * Runs the modal picker over a report's property nodes. ShowForm fills the list through Load_Data,
 * enters the event loop and hands back result_. The model supplies the entries; their keys carry
 * the node codes, which pressOK turns back into the answer. multiple_, set anew by every load,
 * decides whether ticks or the highlighted row count as the choice. result_ is emptied at each
 * load and on cancel, and only pressOK fills it.
 */
#include "shell/frmDlgListBkn.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/CancelButton.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/KeyboardForm.h"
#include "common/widgets/PropertyIcons.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/controls/ListView.h"
#include "platform/dao/Database.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "shell/frmDlgListBknModel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmDlgListBkn::frmDlgListBkn(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDlgListBkn"));
    SetFormClassName(this, QStringLiteral("frmDlgListBkn"));
    setWindowTitle(QStringLiteral("物件の選択"));

    list_ = new ctl::ListView(this);
    list_->setObjectName(QStringLiteral("lvwList"));
    list_->addColumn(QStringLiteral("No"), QStringLiteral("物件番号"), 3600);
    list_->setHideColumnHeaders(true);
    list_->setRootIsDecorated(false);
    for (const QString& key : PropertyIconKeys())
        list_->setImage(key, PropertyIcon(key));
    // In multiple mode the ticks are the choice, so a double-click there must not close the dialog
    // while the user is still ticking.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!multiple_)
            pressOK();
    });

    note_ = new QLabel(QStringLiteral("チェックをつけてください。"), this);
    note_->setObjectName(QStringLiteral("Label1_3"));
    note_->setVisible(false);

    auto* ok = new QPushButton(QStringLiteral("開く(&O)"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &frmDlgListBkn::pressOK);
    connect(cancel, &QPushButton::clicked, this, &frmDlgListBkn::pressCancel);
    SetCancelButton(this, cancel);
    MakeKeyboardForm(this);

    // The kind and name fields are the add dialog's; this dialog leaves them empty.
    auto* form = new QGridLayout;
    const char* captions[2] = {"物件種類：", "名前："};
    // Gives the names Label1_0 and Label1_1; the list caption and the tick note carry on the
    // series as Label1_2 and Label1_3.
    for (int i = 0; i < 2; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(captions[i]), this);
        caption->setObjectName(QStringLiteral("Label1_%1").arg(i));
        form->addWidget(caption, i, 0);
    }
    auto* lblType = new QLabel(this);
    lblType->setObjectName(QStringLiteral("lblType"));
    form->addWidget(lblType, 0, 1);
    auto* txtKey = new QLineEdit(this);
    txtKey->setObjectName(QStringLiteral("txtKey"));
    form->addWidget(txtKey, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* existing = new QLabel(QStringLiteral("既存リスト："), this);
    existing->setObjectName(QStringLiteral("Label1_2"));
    layout->addWidget(existing);
    layout->addWidget(list_, 1);
    layout->addWidget(note_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(340, 360);
}

QString frmDlgListBkn::ShowForm(const QString& folder, int reportCode, int kind, int groupCode, bool multiple,
                                const QString& defaultCodes)
{
    Load_Data(folder, reportCode, kind, groupCode, multiple, defaultCodes);
    exec();
    return result_;
}

void frmDlgListBkn::Load_Data(const QString& folder, std::int32_t reportCode, std::int32_t kind,
                              std::int32_t groupCode, bool multiple, const QString& defaultCodes)
{
    // Emptied before anything can fail, so a dialog used a second time cannot return the previous
    // choice.
    result_.clear();
    multiple_ = multiple;
    list_->setCheckBoxes(multiple);
    note_->setVisible(multiple);
    list_->clearItems();
    dao::Database db;
    try {
        // Report 0 stops the condition before any database is opened, which leaves the list empty.
        if (reportCode != 0 && OpenProjectDB(db, folder, QStringLiteral("H"), false)) {
            for (const frmDlgListBknModel::Item& item :
                 frmDlgListBknModel::LoadItems(db, reportCode, kind, groupCode, defaultCodes)) {
                ctl::ListView::Item* entry = list_->addItem(item.key, item.text, item.iconKey);
                // The default codes matter only here: in single mode they neither tick nor select
                // an entry.
                if (multiple)
                    ctl::ListView::setChecked(entry, item.ticked);
            }
        }
    } catch (const vb::VbError& e) {
        // LoadItems hands over a finished vector or throws, so a failed read has added no entry.
        // The dialog still opens after the message.
        ShowErrMsg(e);
    }
    // Sits after the catch so that it runs on success, after a failure and when nothing was
    // opened; db is declared outside the try for this.
    CloseDB(db);
}

void frmDlgListBkn::pressOK()
{
    QStringList keys;
    if (multiple_) {
        // Positions in this list start at 1, so the last one is itemCount() itself.
        for (int i = 1; i <= list_->itemCount(); ++i)
            if (ctl::ListView::isChecked(list_->itemAt(i)))
                keys << ctl::ListView::key(list_->itemAt(i));
    } else if (QTreeWidgetItem* current = list_->currentItem(); current && current->isSelected()) {
        // A current row is not enough: Qt can keep the keyboard position on a row that is not
        // highlighted, and such a row is no choice.
        keys << ctl::ListView::key(current);
    }
    // Returning without accept() keeps the dialog open for another try.
    if (keys.isEmpty()) {
        ui::msgBox(QStringLiteral("データが選択されていません。"), ui::MsgIcon::Exclamation);
        return;
    }
    // Stored before accept(), because ShowForm reads it once the loop ends. Ticked keys "$12" and
    // "$15" give "12,15".
    result_ = frmDlgListBknModel::JoinCodes(keys);
    accept();
}

void frmDlgListBkn::pressCancel()
{
    result_.clear();
    reject();
}
