#pragma once

#include "common/widgets/ClaSpread.h"
#include "common/widgets/ClsIME.h"
#include "masters/MstEditModel.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Database.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QSplitter;
class QToolBar;
namespace ctl {
class ComboBox;
class TreeView;
}  // namespace ctl

// The master editor ("マスタ"): the kinds of the catalogue in a tree, the rows
// of the chosen kind (and category) in a grid, edited, sorted, printed and
// saved back; in pick mode it returns the marked rows' texts. The work on the
// rows is MstEditModel's; this window moves them between the grid and it.
class frmMst : public QDialog {
    Q_OBJECT
public:
    explicit frmMst(QWidget* parent = nullptr);
    ~frmMst() override;

    // Opens the editor modally on the configured master database: `kind` a
    // position or a kind's Title or Table, `category` the category to show.
    // The picked text; "" in browse mode, when nothing was picked or when the
    // editor could not open (after the error box).
    Q_INVOKABLE QString ShowForm(const QString& folder, const QString& kind, bool pickMode, int category);
    Q_INVOKABLE QString ShowForm(const QString& folder, const QString& kind, bool pickMode);
    Q_INVOKABLE QString ShowForm(const QString& folder, const QString& kind);
    // The opening without showing the window: false after the error box.
    bool Prepare(const QString& folder, const QString& kind, bool pickMode, int category);

    // Saves the category shown, as "保存" does (the archive import calls it).
    Q_INVOKABLE void zpfSave_Data2();
    // Selects the category by its code in the combo, which saves the category
    // shown and loads that one; false when the combo has no such category.
    Q_INVOKABLE bool SelectCategory(int code);
    Q_INVOKABLE int CurrentCategory() const { return model_.currentCategory(); }
    Q_INVOKABLE int CurrentKind() const { return model_.currentKind(); }
    // A toolbar command by its identifier.
    Q_INVOKABLE void Dispatch(const QString& id);

    // The user's actions, as the controls run them.
    void SelectKind(int position);  // a click on the kind's node
    void ChooseCategoryIndex(int index);  // a change of the combo's selection
    void EditPhrase(int row);             // the pen button of a row
    void ImportArchive();                 // "FD/CD読込"
    void Pick();                          // "評価書へ代入(複数選択可)"
    void MarkAll(bool marked);            // "全選択" / "解除"

    QString result() const { return result_; }
    ctl::TreeView* tree() const { return tvwMst_; }
    ctl::ComboBox* categoryCombo() const { return cboKbn_; }
    SpreadGrid* grid() const { return spd_; }
    ClaSpread& spread() { return spread_; }
    QPushButton* importButton() const { return cmdImport_; }
    QPushButton* pickButton() const { return cmdPick_; }
    QSplitter* splitter() const { return splitter_; }
    QLabel* kindTitleLabel() const { return lblName_; }
    // The left pane's width in twips.
    int leftPaneWidth() const;
    void setLeftPaneWidth(int twips);

    void done(int r) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillTree();
    void loadGrid(int kind, int category);
    void setGridColumns();
    void pushRows();      // model -> grid
    void pullRows();      // grid -> model
    void fitRowHeights();
    void fitRowHeight(int row);
    bool saveCurrent();   // false after the error box
    void sortRows(bool ascending);
    void insertRows();
    void deleteMarkedRows();
    void printGrid();
    void gridChanged(int col, int row);
    void closing();

    MstEditModel model_;
    dao::Database db_;
    ClaSpread spread_;
    ClsIME ime_;
    QString folder_;
    QString result_;
    bool pickMode_ = false;
    bool closed_ = false;
    bool filling_ = false;  // the combo is being filled: its changes load nothing

    QToolBar* toolbar_ = nullptr;
    QSplitter* splitter_ = nullptr;
    ctl::TreeView* tvwMst_ = nullptr;
    QLabel* lblFolder_ = nullptr;
    QLabel* lblName_ = nullptr;
    QLabel* lblHint_ = nullptr;
    QLabel* lblKbn_ = nullptr;
    QLabel* lblKbnHint_ = nullptr;
    ctl::ComboBox* cboKbn_ = nullptr;
    SpreadGrid* spd_ = nullptr;
    QPushButton* cmdAll_ = nullptr;
    QPushButton* cmdNone_ = nullptr;
    QPushButton* cmdImport_ = nullptr;
    QPushButton* cmdPick_ = nullptr;
};
