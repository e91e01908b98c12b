#pragma once

#include "shell/PropertyTreeModel.h"

#include <QHash>
#include <QVector>
#include <QWidget>

class QLabel;
class QMenu;
class QPushButton;
class QTreeWidgetItem;
namespace dao {
class Database;
}
namespace ctl {
class PictureBox;
class TreeView;
}

// "物件エクスプローラ": the docked tree of the open report. A click opens the
// node's report screen by name; the buttons add, rename, move, delete and
// check nodes, open the option dialog and run the in-report wizards. Other
// windows reach it by name: `Load_Data` (the home screen), `NextStep` and
// `PrevStep` (every report screen, also through the document session), and
// the wizard commands of the main window.
//
// Windows it opens by name, each when registered (else it says so in the
// status bar): the report screens (`ShowForm`), "frmDlgBukken"
// (`ShowForm`(folder, report, kind, name, create mode, format, land flag) ->
// "kind,name" or ""), "frmDlgHOption" (`ShowForm`(folder, report, node, kind,
// true) -> true after OK), "frmArpTest" (`ShowForm`(folder, report)) and the
// wizards "frmWizGroup", "frmWizShoyusha", "frmWizKobetu" and "frmWizKyoyo"
// (`Show_Form`(folder, report); the group wizard gives the new group's code
// or 0). Wizards open their own connection to the folder's report database.
class frmMenu : public QWidget {
    Q_OBJECT
public:
    explicit frmMenu(QWidget* parent = nullptr);
    ~frmMenu() override;

    Q_INVOKABLE void Load_Data(const QString& folder, int reportCode);
    Q_INVOKABLE void NextStep(const QString& key);
    Q_INVOKABLE void PrevStep(const QString& key);
    Q_INVOKABLE void SaveTree();
    // A screen found its group or property gone from the report and said so:
    // the tree is read again once the command running now has returned, with
    // no box of its own.
    Q_INVOKABLE void ReadTreeAgain();
    // The whole report: its report node's screen first, then every node's
    // screen hidden, children first; at the end the node selected before (else
    // the navigation node) opens again. The print commands call it by name.
    // False when it stopped short: the report could not be had (the user was told why).
    Q_INVOKABLE bool ReCalc();
    // One node's subtree, children first.
    Q_INVOKABLE void RecalcNode(const QString& key);
    Q_INVOKABLE void ShoyushaWiz();
    Q_INVOKABLE void KyoyoWiz();
    Q_INVOKABLE void TotiKakusaWiz();
    Q_INVOKABLE void GroupWiz();

    // The buttons and menu entries.
    void cmdAdd_Click();
    void addBukken();  // 物件追加(&A) of the "編集(&E)" menu, and every add below the report
    void cmdEdit_Click();
    void cmdForm_Click();
    void cmdDel_Click();
    void cmdMove_Click(int index);  // 0 up, 1 down
    void cmdDlgOption_Click();
    void cmdReCalc_Click();
    // コピー and 貼り付け of the pop-up menu, through the clipboard.
    void mnuBknCopy_Click();
    void PasteProperties();
    void taskPanel_Click(int index);
    void cmdRptMenu_Click();

    // A click on the node: the buttons follow it and its screen opens.
    // By value: the node the key came from may go when the tree is read again.
    bool clickNode(QString key);
    void selectNode(const QString& key);
    QString selectedKey() const;
    // The check box of the node, as the user ticks or clears it.
    void checkNode(const QString& key, bool checked);

    ctl::TreeView* tree() const { return tvwMenu_; }
    PropertyTreeModel& model() { return model_; }
    QPushButton* button(const QString& name) const { return buttons_.value(name); }
    QMenu* popupMenu() const { return mnuBukken_; }
    QMenu* editMenu() const { return mnuEdit_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void rebuildView();
    // The report through the one opener, held in `held` while the command
    // works, and the tree's own connection made live again when it was lost;
    // false, after the one box that says why, when the report cannot be had.
    // A tree read before another machine changed it is read again; when what
    // it shows changed, false, after a box unless told is set (the user was).
    bool haveReport(dao::Database& held, bool told = false);
    // haveReport, then every open report screen stores what it holds and
    // closes; false at the first that could not, which stays with what was
    // typed. What every command that leaves the screens goes through.
    bool leaveScreens(dao::Database& held);
    bool openNode(PropertyNode* node);
    void updateMenuState(PropertyNode* node);
    void onNodeCheck(QTreeWidgetItem* item);
    PropertyNode* selectedNode() const;
    QString askBukken(std::int32_t kind, const QString& name, bool createMode, std::int32_t format,
                      std::int32_t landFlag);
    QVariant runByName(const QString& className, const char* method, const QVariantList& args);
    void runWizard(const QString& className);
    bool runRecalc(PropertyNode* node);
    void status(const QString& text);
    void refuse(const QString& text);
    QPushButton* addButton(const QString& name, const QString& caption);

    PropertyTreeModel model_;
    ctl::TreeView* tvwMenu_ = nullptr;
    QHash<QString, QPushButton*> buttons_;
    QHash<QString, QAction*> actions_;
    QMenu* mnuBukken_ = nullptr;
    QMenu* mnuEdit_ = nullptr;
    bool rebuilding_ = false;
    bool stoppedByRefusal_ = false;  // the last walk met a screen that could not have the report
    QVector<ctl::PictureBox*> panes_;  // the task pane and the tree pane
};
