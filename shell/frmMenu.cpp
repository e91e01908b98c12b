#include "shell/frmMenu.h"

#include "common/ChangedElsewhereBox.h"
#include "common/ErrorBoxes.h"
#include "common/FileOps.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreens.h"
#include "common/widgets/ResourcePictures.h"
#include "common/widgets/TreeHelpers.h"
#include "document/DocumentSession.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/TreeView.h"
#include "platform/dao/JetError.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "shell/PropertyClipboard.h"
#include "common/widgets/PropertyIcons.h"
#include "shell/MenuRecalcScreens.h"
#include "shell/NodeScreen.h"
#include "shell/Recalculation.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <functional>

namespace {

// The hourglass while the tree loads or is written; the pointer and the
// status text come back in every case.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer()
    {
        QApplication::restoreOverrideCursor();
        if (frmMain* w = frmMain::instance())
            w->Put_StatusBar(QStringLiteral("Status"), QString());
    }
};

}  // namespace

frmMenu::frmMenu(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMenu"));
    SetFormClassName(this, QStringLiteral("frmMenu"));
    setWindowTitle(QStringLiteral("ﾒﾆｭｰｳｲﾝﾄﾞｳ"));

    // Task pane.
    auto* pane = new ctl::PictureBox;
    pane->setObjectName(QStringLiteral("sspMenu"));
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(4, 4, 4, 4);
    paneLayout->setSpacing(1);
    const char* panels[] = {"所有者一括入力", "Excel形式でエクスポート", "グループ作成ウィザード",
                            "土地格差一括入力", "PDF形式でエクスポート", "RTF形式でエクスポート"};
    for (int i = 0; i < 6; ++i) {
        QPushButton* b = addButton(QStringLiteral("sspMenu_%1").arg(i), QString::fromUtf8(panels[i]));
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 6px;"));
        connect(b, &QPushButton::clicked, this, [this, i] { taskPanel_Click(i); });
        paneLayout->addWidget(b);
    }
    QPushButton* rpt = addButton(QStringLiteral("cmdRptMenu"), QStringLiteral("ActiveReport..."));
    connect(rpt, &QPushButton::clicked, this, &frmMenu::cmdRptMenu_Click);
    paneLayout->addWidget(rpt, 0, Qt::AlignLeft);

    tvwMenu_ = new ctl::TreeView;
    tvwMenu_->setObjectName(QStringLiteral("tvwMenu"));
    tvwMenu_->setCheckBoxes(true);
    tvwMenu_->setLabelEdit(false);
    for (const QString& key : PropertyIconKeys())
        tvwMenu_->setImage(key, PropertyIcon(key));
    tvwMenu_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tvwMenu_, &ctl::TreeView::nodeClick, this, [this](QTreeWidgetItem* n) {
        clickNode(ctl::TreeView::key(n));
        // A click hands the focus to the screen it opened; the arrow keys go
        // on walking the tree with the screen shown beside it.
        if (tvwMenu_->choosingByKeys())
            tvwMenu_->setFocus(Qt::OtherFocusReason);
    });
    connect(tvwMenu_, &ctl::TreeView::nodeCheck, this, &frmMenu::onNodeCheck);
    // The right button leaves the selection where it is: the pop-up acts on
    // the node whose screen is open and whose entries it shows.
    tvwMenu_->viewport()->installEventFilter(this);
    connect(tvwMenu_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (tvwMenu_->selectedNode())
            mnuBukken_->popup(tvwMenu_->viewport()->mapToGlobal(at));
    });

    // Buttons.
    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    const struct {
        const char* name;
        const char* caption;
        int row, column;
    } defs[] = {{"cmdAdd", "追加...", 0, 0},     {"cmdEdit", "名前編集...", 0, 1}, {"cmdForm", "開く", 0, 2},
                {"cmdDel", "削除", 0, 3},        {"cmdMove_0", "▲ 上へ", 1, 0},  {"cmdMove_1", "▼ 下へ", 1, 1},
                {"cmdDlgOption", "設定...", 1, 2}, {"cmdReCalc", "再計算", 1, 3}};
    for (const auto& d : defs)
        grid->addWidget(addButton(QString::fromLatin1(d.name), QString::fromUtf8(d.caption)), d.row, d.column);
    connect(button("cmdAdd"), &QPushButton::clicked, this, &frmMenu::cmdAdd_Click);
    connect(button("cmdEdit"), &QPushButton::clicked, this, &frmMenu::cmdEdit_Click);
    connect(button("cmdForm"), &QPushButton::clicked, this, &frmMenu::cmdForm_Click);
    connect(button("cmdDel"), &QPushButton::clicked, this, &frmMenu::cmdDel_Click);
    connect(button("cmdMove_0"), &QPushButton::clicked, this, [this] { cmdMove_Click(0); });
    connect(button("cmdMove_1"), &QPushButton::clicked, this, [this] { cmdMove_Click(1); });
    connect(button("cmdDlgOption"), &QPushButton::clicked, this, &frmMenu::cmdDlgOption_Click);
    connect(button("cmdReCalc"), &QPushButton::clicked, this, &frmMenu::cmdReCalc_Click);

    auto* note1 = new QLabel(QStringLiteral("チェックをはずすと評価不能となります。"));
    auto* note2 = new QLabel(QStringLiteral("強調表示は設定が有効なグループ／物件です"));
    for (QLabel* l : {note1, note2}) {
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("color: #555;"));
    }

    // The pop-up menu: each entry runs the button of the same action.
    mnuBukken_ = new QMenu(QStringLiteral("物件(&B)"), this);
    const struct {
        const char* id;
        const char* caption;
    } entries[] = {{"add", "物件追加(&N)..."}, {"copy", "コピー(&C)"},   {"paste", "貼り付け(&V)"},
                   {"del", "削除(&D)"},        {"rename", "名前の変更(&E)..."}, {"up", "上へ移動(&U)"},
                   {"down", "下へ移動(&D)"},   {"open", "開く(&O)"},     {"option", "設定(&O)..."}};
    for (const auto& e : entries) {
        QAction* a = mnuBukken_->addAction(QString::fromUtf8(e.caption));
        actions_.insert(QString::fromLatin1(e.id), a);
    }
    connect(actions_.value("add"), &QAction::triggered, this, &frmMenu::cmdAdd_Click);
    connect(actions_.value("copy"), &QAction::triggered, this, &frmMenu::mnuBknCopy_Click);
    connect(actions_.value("paste"), &QAction::triggered, this, &frmMenu::PasteProperties);
    connect(actions_.value("del"), &QAction::triggered, this, &frmMenu::cmdDel_Click);
    connect(actions_.value("rename"), &QAction::triggered, this, &frmMenu::cmdEdit_Click);
    connect(actions_.value("up"), &QAction::triggered, this, [this] { cmdMove_Click(0); });
    connect(actions_.value("down"), &QAction::triggered, this, [this] { cmdMove_Click(1); });
    connect(actions_.value("open"), &QAction::triggered, this, &frmMenu::cmdForm_Click);
    connect(actions_.value("option"), &QAction::triggered, this, &frmMenu::cmdDlgOption_Click);

    mnuEdit_ = new QMenu(QStringLiteral("編集(&E)"), this);
    connect(mnuEdit_->addAction(QStringLiteral("ｸﾞﾙｰﾌﾟ作成ｳｨｻﾞｰﾄﾞ")), &QAction::triggered, this, &frmMenu::GroupWiz);
    connect(mnuEdit_->addAction(QStringLiteral("物件追加(&A)")), &QAction::triggered, this, &frmMenu::addBukken);

    // Tree pane.
    auto* treePane = new ctl::PictureBox;
    treePane->setObjectName(QStringLiteral("picMenu"));
    treePane->setBorderStyle(0);
    auto* treeLayout = new QVBoxLayout(treePane);
    treeLayout->setContentsMargins(6, 6, 6, 6);
    treeLayout->addWidget(tvwMenu_, 1);
    treeLayout->addLayout(grid);
    treeLayout->addWidget(note1);
    treeLayout->addWidget(note2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pane);
    layout->addWidget(treePane, 1);
    // Both panes stand on the program's band picture, drawn anew at each size.
    for (ctl::PictureBox* p : {pane, treePane}) {
        panes_.push_back(p);
        p->installEventFilter(this);
    }

    DocumentSession& session = DocumentSession::instance();
    connect(&session, &DocumentSession::nextStepRequested, this, &frmMenu::NextStep);
    connect(&session, &DocumentSession::prevStepRequested, this, &frmMenu::PrevStep);
    updateMenuState(nullptr);
}

frmMenu::~frmMenu() = default;

bool frmMenu::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == tvwMenu_->viewport()
        && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease
            || e->type() == QEvent::MouseButtonDblClick)
        && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton)
        return true;
    if (e->type() == QEvent::Resize) {
        for (ctl::PictureBox* p : panes_) {
            if (p == watched)
                SetResourcePictureWhenShown(p, QStringLiteral("BMP_GRABAR"));
        }
    }
    return QWidget::eventFilter(watched, e);
}

QPushButton* frmMenu::addButton(const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    buttons_.insert(name, b);
    return b;
}

void frmMenu::status(const QString& text)
{
    if (frmMain* w = frmMain::instance())
        w->Put_StatusBar(QStringLiteral("Status"), text);
}

void frmMenu::refuse(const QString& text)
{
    ui::msgBox(text, ui::MsgIcon::Exclamation);
}

// --- the tree ------------------------------------------------------------------

void frmMenu::rebuildView()
{
    const QString selected = selectedKey();
    // Groups the user collapsed stay collapsed; nodes new to the view open.
    QSet<QString> collapsed;
    for (QTreeWidgetItemIterator it(tvwMenu_); *it; ++it)
        if ((*it)->childCount() > 0 && !(*it)->isExpanded())
            collapsed.insert(ctl::TreeView::key(*it));
    rebuilding_ = true;
    {
        const QSignalBlocker block(tvwMenu_);
        tvwMenu_->clearNodes();
        const std::function<void(const PropertyNode*)> add = [&](const PropertyNode* n) {
            QTreeWidgetItem* item = tvwMenu_->addNode(n->parent ? n->parent->key : QString(),
                                                      n->parent ? ctl::TreeView::Relation::Child
                                                                : ctl::TreeView::Relation::Last,
                                                      n->key, n->text, n->image);
            ctl::TreeView::setChecked(item, n->checked);
            ctl::TreeView::setBold(item, n->bold);
            for (const auto& c : n->children)
                add(c.get());
            item->setExpanded(n->expanded && !collapsed.contains(n->key));
        };
        for (const auto& n : model_.topNodes())
            add(n.get());
    }
    rebuilding_ = false;
    if (!selected.isEmpty())
        selectNode(selected);
    // The node selected is gone (read again without it): nothing to act on.
    if (!selected.isEmpty() && !tvwMenu_->node(selected))
        updateMenuState(nullptr);
}

PropertyNode* frmMenu::selectedNode() const
{
    return model_.find(selectedKey());
}

QString frmMenu::selectedKey() const
{
    return tvwMenu_->selectedNodeKey();
}

void frmMenu::selectNode(const QString& key)
{
    if (QTreeWidgetItem* n = tvwMenu_->node(key))
        tvwMenu_->selectNode(n);
}

bool frmMenu::clickNode(QString key)
{
    selectNode(key);
    PropertyNode* n = model_.find(key);
    updateMenuState(n);
    if (openNode(n))
        return true;
    // The screen in front stays: so does its node.
    const QString shown = DocumentSession::instance().currentNodeKey();
    if (shown != key && model_.find(shown)) {
        selectNode(shown);
        updateMenuState(model_.find(shown));
    }
    return false;
}

void frmMenu::updateMenuState(PropertyNode* node)
{
    button("cmdReCalc")->setEnabled(true);
    PropertyMenuState s;
    if (!node) {
        for (QPushButton* b : buttons_)
            if (b->objectName().startsWith(QLatin1String("cmd")) && b->objectName() != QLatin1String("cmdReCalc")
                && b->objectName() != QLatin1String("cmdRptMenu"))
                b->setEnabled(false);
        for (QAction* a : actions_)
            a->setEnabled(false);
        return;
    }
    if (!PropertyTreeModel::menuState(node, s)) {
        refuse(QStringLiteral("削除できません。"));
        return;
    }
    const struct {
        const char* buttonName;
        const char* action;
        bool on;
    } rows[] = {{"cmdAdd", "add", s.add},          {"cmdDel", "del", s.del},       {"cmdEdit", "rename", s.rename},
                {"cmdDlgOption", "option", s.option}, {"cmdForm", "open", s.open}, {nullptr, "copy", s.copy},
                {nullptr, "paste", s.paste},       {"cmdReCalc", nullptr, s.recalc}, {"cmdMove_0", "up", s.up},
                {"cmdMove_1", "down", s.down}};
    for (const auto& r : rows) {
        if (r.buttonName)
            button(QString::fromLatin1(r.buttonName))->setEnabled(r.on);
        if (r.action)
            actions_.value(QString::fromLatin1(r.action))->setEnabled(r.on);
    }
}

bool frmMenu::haveReport(dao::Database& held, bool told)
{
    try {
        if (!OpenProjectDB(held, model_.folder(), QStringLiteral("H"), false)) {
            // The opener says nothing of a file gone from its folder (the
            // share went away, the folder was moved): the command is told here.
            const QString file = AddBackSlash(model_.folder()) + QStringLiteral("QsHyoka.mdb");
            if (!FileExists(file))
                dao::raiseJet(dao::ErrFileNotFound, file);
            return false;
        }
        // A connection this program already held may have lost the report to
        // another machine since: a write begun and undone finds out now,
        // before the command shows a dialog or changes anything.
        held.beginTrans();
        held.rollback();
        // The tree's own connection, lost with the report, would only repeat
        // its failure, naming a holder that has let go since.
        model_.reconnect();
        // A tree read before another machine changed the report is neither
        // acted on nor written back: read again, it is shown, and the command
        // stops when what it shows changed.
        if (model_.readAgainIfChangedElsewhere()) {
            // Shown once the command has returned: a check box click is still
            // inside its item's signal, and the view's items go with the rebuild.
            QMetaObject::invokeMethod(
                this,
                [this, told, machine = model_.database().changedOn()] {
                    if (model_.report() == 0)
                        return;  // the report was closed meanwhile
                    rebuildView();
                    if (!told)
                        ui::msgBox(QStringLiteral("物件ツリーを読み込んだ後に、報告書が%1で変更されました。\r\n"
                                                  "物件ツリーを読み直しました。")
                                       .arg(ChangedElsewherePlace(machine)),
                                   ui::MsgIcon::Exclamation);
                },
                Qt::QueuedConnection);
            return false;
        }
        return true;
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return false;
    }
}

void frmMenu::ReadTreeAgain()
{
    // Not within the caller: a command of the tree may hold the nodes a read
    // again replaces (it has read the tree again itself before, so this
    // finds nothing new when a box it shows lets it run meanwhile).
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (model_.report() == 0)
                return;
            dao::Database report;
            haveReport(report, true);
        },
        Qt::QueuedConnection);
}

bool frmMenu::leaveScreens(dao::Database& held)
{
    return haveReport(held) && LeaveReportScreens();
}

bool frmMenu::openNode(PropertyNode* node)
{
    if (!node)
        return true;
    try {
        const std::int32_t code = PropertyTreeModel::GetNodeBukkenCode(node);
        // The screen in front is left only for a report that can be had, and
        // only once it has stored what it holds; otherwise it stays as it is,
        // after the one box that says why. Held until the next screen has it.
        dao::Database report;
        if (!haveReport(report))
            return false;
        const QString name = model_.GetNodeFormName(node);
        if (name.isEmpty())
            return true;
        if (!LeaveReportScreens())
            return false;
        if (!IsFormClassRegistered(name)) {
            status(QStringLiteral("画面 %1 はまだ用意されていません。").arg(name));
            return true;
        }
        QWidget* screen = NewFormByName(name);
        if (!screen)
            return true;
        ShowNodeScreen(screen, model_, node->key, code, true);
        const ReportScreen* shown = AsReportScreen(screen);
        return !shown || !shown->ReportUnreached();
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return false;
    }
}

// --- loading and writing back ---------------------------------------------------

void frmMenu::Load_Data(const QString& folder, int reportCode)
{
    if (folder.isEmpty() || reportCode == 0)
        return;
    {
        BusyPointer busy;
        try {
            // Another report's tree leaves nothing of its view behind.
            if (model_.report() != reportCode || model_.folder() != folder) {
                const QSignalBlocker block(tvwMenu_);
                tvwMenu_->clearNodes();
            }
            if (!model_.open(folder, reportCode)) {
                rebuildView();
                return;
            }
            model_.load();
            rebuildView();
            if (model_.nodeCount() > 5) {
                model_.saveTree();
                return;
            }
        } catch (const vb::VbError& e) {
            ShowErrMsg(e);
            return;
        }
    }
    // A report without a group: the group wizard first, then the cover.
    GroupWiz();
    if (QTreeWidgetItem* cover = FindNodeByText(*tvwMenu_, QStringLiteral("表紙")))
        clickNode(ctl::TreeView::key(cover));
}

void frmMenu::SaveTree()
{
    BusyPointer busy;
    try {
        model_.saveTree();
        rebuildView();
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

void frmMenu::NextStep(const QString& key)
{
    if (key.isEmpty())
        return;
    if (PropertyNode* n = model_.nextStepNode(key))
        clickNode(n->key);
}

void frmMenu::PrevStep(const QString& key)
{
    if (key.isEmpty())
        return;
    if (PropertyNode* n = model_.prevStepNode(key))
        clickNode(n->key);
}

// --- buttons --------------------------------------------------------------------

QVariant frmMenu::runByName(const QString& className, const char* method, const QVariantList& args)
{
    if (!IsFormClassRegistered(className)) {
        status(QStringLiteral("%1 はまだ用意されていません。").arg(className));
        return QVariant();
    }
    QWidget* w = NewFormByName(className);
    if (!w)
        return QVariant();
    QVariant result;
    CallFormMethod(w, method, args, &result);
    UnloadForm(w);
    return result;
}

QString frmMenu::askBukken(std::int32_t kind, const QString& name, bool createMode, std::int32_t format,
                           std::int32_t landFlag)
{
    return runByName(QStringLiteral("frmDlgBukken"), "ShowForm",
                     {model_.folder(), model_.report(), kind, name, createMode, format, landFlag})
        .toString();
}

void frmMenu::cmdAdd_Click()
{
    // The plan reads the report (the group's format).
    dao::Database report;
    if (!haveReport(report))
        return;
    try {
        const PropertyAddPlan plan = model_.planAdd(selectedNode());
        if (!plan.refusal.isEmpty()) {
            refuse(plan.refusal);
            return;
        }
        if (plan.onReport) {
            QPushButton* b = button("cmdAdd");
            mnuEdit_->popup(b->mapToGlobal(QPoint(0, b->height())));
            return;
        }
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return;
    }
    addBukken();
}

void frmMenu::addBukken()
{
    BusyPointer busy;
    // The plan and the dialog read the report and the add writes it: one
    // box, before the dialog, when it cannot be had.
    dao::Database report;
    if (!haveReport(report))
        return;
    try {
        PropertyNode* selected = selectedNode();
        const PropertyAddPlan plan = model_.planAdd(selected);
        if (!plan.refusal.isEmpty()) {
            refuse(plan.refusal);
            return;
        }
        const QString answer = askBukken(plan.dialogKind, QString(), true, plan.format, plan.landFlag);
        if (answer.isEmpty())
            return;
        PropertyNode* added = model_.addNode(selected, answer);
        if (!added)
            return;
        const QString key = added->key;
        rebuildView();
        clickNode(key);
    } catch (const vb::VbError& e) {
        rebuildView();
        ShowErrMsg(e);
    }
}

void frmMenu::cmdEdit_Click()
{
    try {
        PropertyNode* node = selectedNode();
        const PropertyRenamePlan plan = model_.planRename(node);
        if (!plan.refusal.isEmpty()) {
            refuse(plan.refusal);
            return;
        }
        dao::Database report;
        if (!haveReport(report))
            return;
        const QString answer = askBukken(plan.kind, plan.title, false, -1, plan.landFlag);
        if (answer.isEmpty())
            return;
        model_.rename(node, answer.section(QLatin1Char(','), 1));
        rebuildView();
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

void frmMenu::cmdForm_Click()
{
    openNode(selectedNode());
}

void frmMenu::cmdDel_Click()
{
    PropertyNode* node = selectedNode();
    const QString refusal = PropertyTreeModel::deleteRefusal(node);
    if (!refusal.isEmpty()) {
        refuse(refusal);
        return;
    }
    const QString neighbour = ctl::TreeView::key(GetNeighbourNode(*tvwMenu_, tvwMenu_->node(node->key)));
    dao::Database report;
    if (!leaveScreens(report))
        return;
    const QString question = QStringLiteral("'") + node->text + QStringLiteral("'を削除します。\r\n")
                             + QStringLiteral("指定したグループ又は物件の下位レベルが存在する場合は\r\n")
                             + QStringLiteral("同時に削除されます｡ \r\n\r\n") + QStringLiteral("よろしいですか？");
    if (ui::msgBox(question, ui::MsgIcon::Question, ui::MsgButtons::OkCancel) != ui::MsgResult::Ok)
        return;
    try {
        BusyPointer busy;
        model_.deleteSubtree(node);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    rebuildView();
    if (!neighbour.isEmpty())
        clickNode(neighbour);
}

void frmMenu::cmdMove_Click(int index)
{
    PropertyNode* node = selectedNode();
    if (!node || !model_.canMove(node, index == 0))
        return;
    dao::Database report;
    if (!haveReport(report))
        return;
    try {
        if (!model_.move(node, index == 0))
            return;
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    rebuildView();
    if (node)
        selectNode(node->key);
    updateMenuState(node);
}

void frmMenu::checkNode(const QString& key, bool checked)
{
    if (QTreeWidgetItem* item = tvwMenu_->node(key))
        ctl::TreeView::setChecked(item, checked);  // the tree's signal does the rest
}

void frmMenu::onNodeCheck(QTreeWidgetItem* item)
{
    if (rebuilding_)
        return;
    PropertyNode* node = model_.find(ctl::TreeView::key(item));
    if (!node)
        return;
    const bool checked = ctl::TreeView::isChecked(item);
    if (checked == node->checked)
        return;
    // An open screen stores what it loaded when it closes: before the tree
    // changes what is valued, not over the values that change settles. A
    // report that cannot be had, or a screen that cannot store what it
    // holds, leaves the box as it was.
    dao::Database report;
    const bool leaves = node->image != QLatin1String("ID_HYOKA") && node->image != QLatin1String("ID_NAVI");
    const QString key = node->key;
    if (!haveReport(report) || (leaves && !LeaveReportScreens())) {
        // Found anew: a tree read again holds other items and nodes.
        QTreeWidgetItem* shown = tvwMenu_->node(key);
        const PropertyNode* n = model_.find(key);
        if (shown && n) {
            const QSignalBlocker block(tvwMenu_);
            ctl::TreeView::setChecked(shown, n->checked);
        }
        return;
    }
    try {
        if (!model_.setChecked(node, checked))
            refuse(QStringLiteral("総括は変更できません。"));
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    QMetaObject::invokeMethod(
        this,
        [this, key] {
            rebuildView();
            PropertyNode* n = model_.find(key);
            if (!n || n->image == QLatin1String("ID_HYOKA") || n->image == QLatin1String("ID_NAVI"))
                return;
            if (PropertyNode* selected = selectedNode())
                openNode(selected);
        },
        Qt::QueuedConnection);
}

void frmMenu::cmdDlgOption_Click()
{
    PropertyNode* node = selectedNode();
    if (!node) {
        refuse(QStringLiteral("設定を表示したい総括／グループ／物件を選択してください。"));
        return;
    }
    const QString key = node->key;
    const std::int32_t code = PropertyTreeModel::GetNodeBukkenCode(node);
    // The dialog writes the group's format and settings, which an open screen
    // would store over with what it loaded when the recalculation closes it.
    dao::Database report;
    if (!leaveScreens(report))
        return;
    const QVariant ok = runByName(QStringLiteral("frmDlgHOption"), "ShowForm",
                                  {model_.folder(), model_.report(), code,
                                   PropertyTreeModel::ImageToKind(node->image), true});
    if (!ok.toBool()) {
        openNode(selectedNode());
        return;
    }
    try {
        node->bold = model_.hasOwnSettings(node);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    RecalcNode(key);
    Load_Data(model_.folder(), model_.report());
    if (model_.find(key))
        clickNode(key);
}

void frmMenu::cmdReCalc_Click()
{
    if (ui::msgBox(QStringLiteral("すべて再計算します。\r\nよろしいですか？"), ui::MsgIcon::Question,
                   ui::MsgButtons::OkCancel) == ui::MsgResult::Ok)
        ReCalc();
}

bool frmMenu::ReCalc()
{
    const QString before = selectedKey();
    QTreeWidgetItem* cover = FindNodeByText(*tvwMenu_, QStringLiteral("表紙"));
    if (!cover || !cover->parent())
        return true;
    const QString reportKey = ctl::TreeView::key(cover->parent());
    // A report that cannot be had is not walked: the screen in front stays.
    if (!clickNode(reportKey))
        return false;
    PropertyNode* node = model_.find(reportKey);
    const bool whole = !node || runRecalc(node);
    if (!whole && stoppedByRefusal_)
        return false;
    clickNode(before.isEmpty() ? QStringLiteral("$NAVI") : before);
    return true;
}

void frmMenu::RecalcNode(const QString& key)
{
    if (PropertyNode* node = model_.find(key))
        runRecalc(node);
}

bool frmMenu::runRecalc(PropertyNode* node)
{
    QProgressDialog progress(QStringLiteral("再計算しています..."), QStringLiteral("キャンセル"), 0, 0, this);
    progress.setWindowTitle(QStringLiteral("再計算"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(1000);
    MenuRecalcScreens screens(model_);
    // Each value set runs the event loop once (the dialog is modal): a few
    // times a second keep it live and its button answering.
    QElapsedTimer sinceShown;
    Recalculation walk(model_, screens, [&](int done, int total) {
        if (done == total || !sinceShown.isValid() || sinceShown.elapsed() >= 50) {
            progress.setMaximum(total);
            progress.setValue(done);
            sinceShown.restart();
        }
        return !progress.wasCanceled();
    });
    const bool whole = walk.run(node);
    stoppedByRefusal_ = walk.refused();
    return whole;
}

// --- copy and paste -------------------------------------------------------------

void frmMenu::mnuBknCopy_Click()
{
    if (PropertyNode* node = selectedNode())
        QGuiApplication::clipboard()->setText(PropertyClipboard::copyText(model_.folder(), model_.report(), node));
}

void frmMenu::PasteProperties()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    QString last;
    dao::Database report;
    if (!haveReport(report))
        return;
    try {
        // As for a check box: open screens store before the paste settles
        // values; a paste refused before any change leaves them open.
        last = PropertyClipboard::paste(model_, selectedNode(), text, [] { return LeaveReportScreens(); });
    } catch (const vb::VbError& e) {
        rebuildView();
        ShowErrMsg(e);
        return;
    }
    rebuildView();
    if (!last.isEmpty())
        clickNode(last);
}

// --- wizards, task pane -----------------------------------------------------------

void frmMenu::runWizard(const QString& className)
{
    if (model_.report() == 0)
        return;
    runByName(className, "Show_Form", {model_.folder(), model_.report()});
}

void frmMenu::ShoyushaWiz()
{
    if (model_.report() == 0)
        return;
    // Refused before the user fills the wizard in, not when it writes; the
    // owners it writes are stored by an open screen when that closes.
    dao::Database report;
    if (!leaveScreens(report))
        return;
    runWizard(QStringLiteral("frmWizShoyusha"));
}

void frmMenu::KyoyoWiz()
{
    if (model_.report() == 0)
        return;
    // The wizard rewrites the items' figures: an open screen would store what
    // it loaded over them when it closes.
    dao::Database report;
    if (!leaveScreens(report))
        return;
    runWizard(QStringLiteral("frmWizKyoyo"));
    openNode(selectedNode());
}

void frmMenu::TotiKakusaWiz()
{
    if (model_.report() == 0)
        return;
    // The wizard rewrites the lands' rates, which a land screen and the value
    // screens store with what they loaded when they close.
    dao::Database report;
    if (!leaveScreens(report))
        return;
    runWizard(QStringLiteral("frmWizKobetu"));
    openNode(selectedNode());
}

void frmMenu::GroupWiz()
{
    if (model_.report() == 0)
        return;
    // A report lost to another machine is said before the wizard is filled in.
    {
        dao::Database report;
        if (!haveReport(report))
            return;
    }
    const std::int32_t code =
        runByName(QStringLiteral("frmWizGroup"), "Show_Form", {model_.folder(), model_.report()}).toInt();
    if (code == 0)
        return;
    Load_Data(model_.folder(), model_.report());
    SaveTree();
    const QString key = QStringLiteral("$%1").arg(code);
    if (model_.find(key))
        clickNode(key);
}

void frmMenu::taskPanel_Click(int index)
{
    switch (index) {
    case 0:
        ShoyushaWiz();
        break;
    case 2:
        GroupWiz();
        break;
    case 3:
        TotiKakusaWiz();
        break;
    default: {
        // The export is the main window's, which acts on the open report.
        const char* ids[] = {"", "ID_OUTPUT_EXCEL", "", "", "ID_OUTPUT_PDF", "ID_OUTPUT_RTF"};
        if (index >= 0 && index < 6)
            if (frmMain* w = frmMain::instance())
                w->Dispatch(QString::fromLatin1(ids[index]));
        break;
    }
    }
}

void frmMenu::cmdRptMenu_Click()
{
    if (model_.report() != 0)
        runByName(QStringLiteral("frmArpTest"), "ShowForm", {model_.folder(), model_.report()});
}
