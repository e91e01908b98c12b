#pragma once

#include "common/widgets/ClsFocus.h"
#include "shell/HomeListModel.h"
#include "shell/SqlCondition.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class PickListOwner;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QTreeWidgetItem;
namespace dao {
class Database;
}
namespace vb {
class VbError;
}
namespace ctl {
class ImEdit;
class ListView;
class TreeView;
}

// The home screen: the folder tree with the fixed folders, the history, the
// report and master searches on the left; the item list of the current folder
// (or of a history or search result) on the right. Rows are built by
// HomeListModel; item operations run through HomeOps.
class frmHome : public QWidget {
    Q_OBJECT
public:
    explicit frmHome(QWidget* parent = nullptr);
    ~frmHome() override;

    Q_INVOKABLE void ShowForm();
    Q_INVOKABLE void RefreshList();
    Q_INVOKABLE void RefreshTree();
    Q_INVOKABLE void OpenData();
    Q_INVOKABLE void OpenDB_MST();
    Q_INVOKABLE void CloseDB_MST();
    Q_INVOKABLE void FocusList();
    Q_INVOKABLE void CreateData(const QString& folder, const QString& kind);
    Q_INVOKABLE void Delete_Data();
    Q_INVOKABLE void CopyData();
    Q_INVOKABLE void UndoTrash();
    Q_INVOKABLE void DeleteTrash();
    Q_INVOKABLE void ClearTrash();
    Q_INVOKABLE void FolderCreate();
    Q_INVOKABLE void FolderDelete();
    Q_INVOKABLE void FolderPaste();
    Q_INVOKABLE void FolderClear();

    void OpenItem(const QString& folder, const QString& kind, std::int32_t code);
    // `ask`: the user asked for this listing, so the standard-lot folder with
    // no search held opens the search dialog; a refresh of its own lists
    // what the held search finds, or nothing, and asks nothing.
    void ListFolder(const QString& folder, const SqlCondition& cond = {}, bool ask = false);
    void BuildFolderTree();
    // The home screen's address and tools, and its list read again unless
    // `relist` is false (after a failure already shown, which a new read of the
    // same folder would only show a second time).
    void Activate(bool relist = true);
    void SelectPane(int index);

    // The history pane: lists from the node's start date.
    void HistoryClick(const QString& startKey);
    void FolderClick(const QString& key);
    void StartReportSearch();
    void StartMasterSearch();
    void StopSearch();
    void NameSearch();
    void DetailSearch();
    // Ends a label edit of the folder tree or of the list; false cancels it.
    bool RenameFolder(QTreeWidgetItem* node, const QString& newText);
    bool RenameRow(QTreeWidgetItem* item, const QString& newText);

    ctl::TreeView* FolderTree() const { return tvwFolder_; }
    ctl::TreeView* HistoryTree() const { return tvwHistory_; }
    ctl::ListView* List() const { return lvwList_; }
    QComboBox* FilterCombo() const { return cboFilter_; }
    HomeListModel& Model() { return model_; }
    const SqlCondition& StandardLotCondition() const { return lotCondition_; }

    // The search panes' fields, by their meaning.
    ctl::ImEdit* searchField(const QString& name) const;
    // The master kind whose rows a search field's pick list offers ("" none).
    QString PickListTableOf(const QWidget* field) const;
    PickListOwner* PickList() const { return pick_; }
    QCheckBox* kindBox(int kind) const;
    QRadioButton* contentOption() const { return optContent_; }
    QRadioButton* kindOption() const { return optKind_; }
    QCheckBox* searchSubFolders() const { return chkSearchSub_; }
    QCheckBox* historySubFolders() const { return chkHistorySub_; }
    QLineEdit* historyPlace() const { return txtHistoryPlace_; }
    QLineEdit* searchPlace() const { return txtSearchPlace_; }
    QLineEdit* masterPlace() const { return txtMasterPlace_; }
    QLineEdit* nameField() const { return txtName_; }
    QPushButton* detailButton() const { return cmdDetail_; }
    // フォルダ, 履歴, 検索, ﾏｽﾀ検索 by index.
    QPushButton* paneButton(int index) const { return cmdTab_.value(index); }
    // 検索開始 of the report search (0) or of the master search (1).
    QPushButton* searchStartButton(int pane) const { return cmdSearchStart_[pane]; }

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLeftWidth();
    void buildUi();
    void showRows();
    void setListColumns();
    void saveColumnWidths();
    void loadColumnWidths(QList<double>& widths);
    void selectLastItem();
    void listPopup();
    void treePopup();
    QList<int> selectedRowIndexes() const;
    void actOnSelectedRows(const QString& noneText, const QString& question,
                           const std::function<bool(const HomeRow&)>& op);
    HomeRow rowOf(QTreeWidgetItem* item) const;
    void showPlainError(const vb::VbError& e);
    ReportSearchFields searchFields() const;
    void setSearching(int pane, bool running);
    void eraEnter(ctl::ImEdit* codeField, ctl::ImEdit* eraField);
    // Enter in a field: an era code fills its era; the focus moves on.
    void enterField(QWidget* field);

    HomeListModel model_;
    SqlCondition lotCondition_;
    // A search was made; its condition may be empty, which finds every lot.
    bool lotSearched_ = false;
    bool firstActivated_ = false;
    QString historyStart_;
    QSplitter* splitter_ = nullptr;
    // The stored left pane width in pixels, until the splitter is laid out.
    int pendingLeft_ = -1;
    QWidget* leftPane_ = nullptr;
    QStackedWidget* panes_ = nullptr;
    QList<QPushButton*> cmdTab_;
    ctl::TreeView* tvwFolder_ = nullptr;
    ctl::TreeView* tvwHistory_ = nullptr;
    ctl::ListView* lvwList_ = nullptr;
    QComboBox* cboFilter_ = nullptr;
    QPushButton* cmdRefresh_ = nullptr;
    QPushButton* cmdDetail_ = nullptr;
    QPushButton* cmdNameSearch_ = nullptr;
    QLineEdit* txtName_ = nullptr;
    QLineEdit* txtHistoryPlace_ = nullptr;
    QLineEdit* txtSearchPlace_ = nullptr;
    QLineEdit* txtMasterPlace_ = nullptr;
    QCheckBox* chkHistorySub_ = nullptr;
    QCheckBox* chkSearchSub_ = nullptr;
    QCheckBox* chkMasterSub_ = nullptr;
    QRadioButton* optContent_ = nullptr;
    QRadioButton* optKind_ = nullptr;
    QHash<QString, ctl::ImEdit*> fields_;
    QHash<int, QCheckBox*> kindBoxes_;
    QPushButton* cmdSearchStart_[2] = {nullptr, nullptr};
    QPushButton* cmdSearchStop_[2] = {nullptr, nullptr};
    std::unique_ptr<dao::Database> mst_;  // the pick lists read from it
    clsFocus focus_;
    PickListOwner* pick_ = nullptr;
};
