/*
 * Asks for an item name and shows the fixed kind and folder beside it. ShowForm has prepare() fill
 * the controls, runs the modal loop and returns answer_, which pressOk sets to the checked name
 * and pressCancel empties. Both kinds are listed, but only the one passed in is enabled. prepare()
 * rebuilds the list on each call, so one dialog can serve several calls.
 */
#include "shell/frmDlgNew.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/CancelButton.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/KeyboardForm.h"
#include "document/ItemRegistry.h"
#include "platform/controls/ListView.h"
#include "platform/vb/VbError.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <tuple>

frmDlgNew::frmDlgNew(QWidget* parent) : QDialog(parent)
{
    SetFormClassName(this, QStringLiteral("frmDlgNew"));
    setObjectName(QStringLiteral("frmDlgNew"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("データの種類："), this), 0, 0);
    lvwNew_ = new ctl::ListView(this);
    lvwNew_->setHeaderHidden(true);
    lvwNew_->setRootIsDecorated(false);
    lvwNew_->setImage(QStringLiteral("ID_HYOKA"), style()->standardIcon(QStyle::SP_FileIcon));
    lvwNew_->setImage(QStringLiteral("ID_MSTH01"), style()->standardIcon(QStyle::SP_FileDialogListView));
    g->addWidget(lvwNew_, 0, 1);
    lblType_ = new QLabel(this);
    g->addWidget(lblType_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("名前："), this), 2, 0);
    txtKey_ = new QLineEdit(this);
    txtKey_->setMinimumWidth(280);
    // Limits typing and also cuts a longer name that prepare() puts in. The content is still
    // checked by CheckItemName in pressOk.
    txtKey_->setMaxLength(ItemNameMaxLength());
    g->addWidget(txtKey_, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("場所："), this), 3, 0);
    lblFolder_ = new QLabel(this);
    g->addWidget(lblFolder_, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Has no caption yet, because prepare() chooses it by mode.
    cmdOK_ = new QPushButton(this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    g->addLayout(buttons, 4, 0, 1, 2);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { pressOk(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { pressCancel(); });
    SetCancelButton(this, cmdCancel_);
    // Enter in the name presses no button; in the list it does.
    MakeKeyboardForm(this);
    connect(lvwNew_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* i) { clickKind(ctl::ListView::key(i)); });
}

void frmDlgNew::prepare(const QString& folder, const QString& kind, const QString& name, int mode)
{
    answer_ = name;
    kind_ = kind;
    // The mode changes only the window title and this button's caption; the name check and the
    // returned answer are the same either way.
    const bool save = mode == 2;
    setWindowTitle(save ? QStringLiteral("保存") : QStringLiteral("新規作成"));
    cmdOK_->setText(save ? QStringLiteral("保存(&S)") : QStringLiteral("新規作成(&N)"));
    txtKey_->setText(name);
    lblFolder_->setText(folder);
    // Without clearing, a second call would add the two kinds again.
    lvwNew_->clearItems();
    lvwNew_->clearColumns();
    lvwNew_->addColumn(QStringLiteral("ID_NAME"), QString(), 3000);
    // The keys "H" and "K" are the values the kind argument is looked up by further down, so they
    // must stay equal to what callers pass.
    for (const auto& [key, text, icon] : {std::tuple{"H", "評価書", "ID_HYOKA"}, std::tuple{"K", "標準画地ﾏｽﾀ", "ID_MSTH01"}}) {
        ctl::ListView::Item* i =
            lvwNew_->addItem(QString::fromLatin1(key), QString::fromUtf8(text), QString::fromLatin1(icon));
        // Every entry starts ghosted and the matching one is restored below. Ghosting is also the
        // mark that clickKind tests, so it has to change together with the enabled flag.
        lvwNew_->setGhosted(i, true);
        // The kind is never changed here: a dimmed entry takes no click nor key.
        i->setFlags(i->flags() & ~Qt::ItemIsEnabled);
    }
    // Both kinds stay in view, whichever is selected.
    lvwNew_->setFixedHeight(2 * lvwNew_->sizeHintForRow(0) + 2 * lvwNew_->frameWidth() + 4);
    lvwNew_->scrollToTop();
    lvwNew_->clearSelection();
    // Stays empty when the kind matches neither entry; both then remain dimmed and nothing is
    // selected.
    lblType_->clear();
    if (ctl::ListView::Item* i = lvwNew_->item(kind)) {
        // Enabled before it is made current and selected, since Qt does not count a disabled item
        // as selected. For "K" the second entry lights up and its text appears in lblType_.
        lvwNew_->setGhosted(i, false);
        i->setFlags(i->flags() | Qt::ItemIsEnabled);
        // The current entry is the highlighted one.
        lvwNew_->setCurrentItem(i);
        i->setSelected(true);
        lblType_->setText(i->text(0));
    }
}

QString frmDlgNew::ShowForm(const QString& folder, const QString& kind, const QString& name, int mode)
{
    answer_ = name;
    try {
        prepare(folder, kind, name, mode);
        exec();
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    return answer_;
}

void frmDlgNew::clickKind(const QString& key)
{
    // An unknown key or a ghosted entry leaves the label as it is. Only the label is touched, so a
    // click cannot alter the answer.
    ctl::ListView::Item* i = lvwNew_->item(key);
    if (i && !ctl::ListView::isGhosted(i))
        lblType_->setText(i->text(0));
}

void frmDlgNew::pressOk()
{
    const QString name = txtKey_->text();
    // A rejected name keeps the dialog open, with the focus in the field and the whole text
    // selected so that typing replaces it.
    if (!CheckItemName(name)) {
        txtKey_->setFocus(Qt::OtherFocusReason);
        txtKey_->selectAll();
        return;
    }
    // Taken exactly as typed, without trimming, and stored before accept() ends the loop ShowForm
    // waits in.
    answer_ = name;
    accept();
}

void frmDlgNew::pressCancel()
{
    answer_.clear();
    reject();
}
