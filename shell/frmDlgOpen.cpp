/*
 * Lets the user pick one standard lot and returns its code. ShowForm remembers the folder, runs
 * the search through pressFind, then enters the modal loop; the search button runs pressFind again
 * at will. FillList rebuilds the list from a search condition and stores each lot's code in the
 * row's tag, which pressOk reads back. answer_ is reset to 0 at the start and only pressOk sets it
 * to a lot's code.
 */
#include "shell/frmDlgOpen.h"

#include "common/ErrorBoxes.h"
#include "common/FileOps.h"
#include "common/widgets/CancelButton.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/KeyboardForm.h"
#include "platform/controls/ListView.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "shell/HomeListModel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

frmDlgOpen::frmDlgOpen(QWidget* parent) : QDialog(parent)
{
    SetFormClassName(this, QStringLiteral("frmDlgOpen"));
    setObjectName(QStringLiteral("frmDlgOpen"));
    setWindowTitle(QStringLiteral("開く"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("データの種類："), this), 0, 0);
    lblType_ = new QLabel(this);
    g->addWidget(lblType_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("名前："), this), 1, 0);
    txtKey_ = new QLineEdit(this);
    txtKey_->setReadOnly(true);
    g->addWidget(txtKey_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("場所："), this), 2, 0);
    lblFolder_ = new QLabel(this);
    g->addWidget(lblFolder_, 2, 1);
    lvwList_ = new ctl::ListView(this);
    lvwList_->setRootIsDecorated(false);
    lvwList_->setImage(QStringLiteral("ID_MSTH01"), style()->standardIcon(QStyle::SP_FileDialogListView));
    // Room for the six columns without a scroll bar (10,000 twips).
    lvwList_->setMinimumSize(10000 / 15 + 2 * lvwList_->frameWidth() + 20, 260);
    g->addWidget(lvwList_, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    auto* find = new QPushButton(QStringLiteral("公基検索..."), this);
    find->setObjectName(QStringLiteral("cmdFind3"));
    auto* ok = new QPushButton(QStringLiteral("開く(&O)"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // An Enter no field or button takes opens; without this the first button,
    // 公基検索..., would take it.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(find);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    g->addLayout(buttons, 4, 0, 1, 2);
    // Failures are caught here because this slot runs from Qt's event loop, which an exception
    // must not cross. The first search is covered by ShowForm's own catch.
    connect(find, &QPushButton::clicked, this, [this] {
        try {
            pressFind();
        } catch (const vb::VbError& e) {
            ShowErrMsg(e);
        }
    });
    connect(ok, &QPushButton::clicked, this, [this] { pressOk(); });
    connect(cancel, &QPushButton::clicked, this, [this] { pressCancel(); });
    SetCancelButton(this, cancel);
    // Enter in the name box presses no button; in the list it opens.
    MakeKeyboardForm(this);
    // Needed beside the handler below: clicking the row that is already current raises no
    // currentItemChanged.
    connect(lvwList_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { txtKey_->setText(i->text(0)); });
    // A row reached with the keys shows its name as a clicked one does.
    connect(lvwList_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* i) {
        // The item is null when no row is current any more, for instance after the list is
        // emptied; the name box then keeps its text.
        if (i)
            txtKey_->setText(i->text(0));
    });
}

int frmDlgOpen::ShowForm(const QString& folder, const QString& /*kind*/)
{
    answer_ = 0;
    try {
        // Listing uses the AddBackSlash form of the folder, while the label shows it as passed.
        folder_ = AddBackSlash(folder);
        lblFolder_->setText(folder);
        // The search comes before this window is shown. Cancelling it still opens the dialog, but
        // an error skips exec() and the answer stays 0.
        pressFind();
        exec();
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    return answer_;
}

void frmDlgOpen::FillList(const SqlCondition& cond)
{
    lvwList_->clearItems();
    // The columns are rebuilt with every fill. Until the first fill there are none, which is how
    // pressFind recognises a list that was never filled.
    lvwList_->clearColumns();
    // The widths add up to 10,000 twips, the figure the constructor's minimum width is worked out
    // from (10000 / 15 = 666 pixels). A wider column needs that figure raised as well.
    const struct {
        const char* key;
        const char* title;
        double width;
    } columns[] = {{"ID_KEY", "名前", 2000},       {"ID_TYPE", "種類", 1000},     {"ID_JIREITYPE", "事例種類", 1200},
                   {"ID_JITEN", "価格時点", 1800}, {"ID_DATE", "更新日時", 2000}, {"ID_FOLDER", "場所", 2000}};
    for (const auto& c : columns)
        lvwList_->addColumn(QString::fromLatin1(c.key), QString::fromUtf8(c.title), c.width);
    HomeListModel model;
    model.setLayout(HomeFolderKind::StandardLot);
    model.ListStandardLots(folder_, cond);
    int n = 0;
    for (const HomeRow& row : model.rows()) {
        // The key is a mere running number, "$1", "$2" and so on, unlike a code. The lot's code
        // travels in the tag.
        ctl::ListView::Item* i = lvwList_->addItem(QStringLiteral("$%1").arg(++n), row.name, row.icon);
        ctl::ListView::setTag(i, QString::number(row.code));
        // The model's sub-items come in another order than these columns: columns 1 to 5 take
        // sub-items 1, 4, 5, 3 and 2. A change to the column table must be matched here.
        ctl::ListView::setSubItem(i, 1, row.subItem(1));
        ctl::ListView::setSubItem(i, 2, row.subItem(4));
        ctl::ListView::setSubItem(i, 3, row.subItem(5));
        ctl::ListView::setSubItem(i, 4, row.subItem(3));
        ctl::ListView::setSubItem(i, 5, row.subItem(2));
    }
}

void frmDlgOpen::pressFind()
{
    // With no search form registered, the first call lists the lots under a default condition, and
    // later presses leave the filled list alone.
    if (!IsFormClassRegistered(QStringLiteral("frmDlgSQLMstH01"))) {
        if (lvwList_->columnCount() == 0)
            FillList({});
        return;
    }
    QWidget* dlg = NewFormByName(QStringLiteral("frmDlgSQLMstH01"));
    // Starts out invalid and stays so unless the form delivers a condition, which is what the test
    // after the release relies on.
    QVariant result;
    CallFormMethod(dlg, "ShowForm", {}, &result);
    ReleaseForm(dlg);
    // Cancelled leaves the list; a search with no field filled lists every lot.
    if (result.isValid())
        FillList(SqlCondition::fromVariant(result));
}

void frmDlgOpen::pressOk()
{
    // The row must be highlighted as well as current, since Qt can keep a current row that is not
    // selected. Otherwise the dialog stays open.
    QTreeWidgetItem* i = lvwList_->currentItem();
    if (!i || !i->isSelected()) {
        ui::msgBox(QStringLiteral("データが選択されていません。"), ui::MsgIcon::Exclamation);
        return;
    }
    // Turns the text FillList stored in the tag back into the number, before accept() lets
    // ShowForm return it.
    answer_ = ctl::ListView::tag(i).toInt();
    accept();
}

void frmDlgOpen::pressCancel()
{
    answer_ = 0;
    reject();
}
