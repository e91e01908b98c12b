#pragma once

#include "masters/PickListModel.h"

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <cstdint>

class QLabel;
class QPushButton;
namespace ctl {
class ListBox;
}
namespace dao {
class Database;
}

// The floating pick list: the rows of one master category beside the field
// that has the focus, while the focus stays in that field. Each owner keeps
// one (PickListOwner does the owner's side). A tool window without a title
// bar (its title stands above the rows) that is shown without being
// activated and takes the focus only when the owner moves it in (EnterList).
class frmListBox : public QWidget {
    Q_OBJECT
public:
    explicit frmListBox(QWidget* owner = nullptr);

    // Shows the list without activating it, then loads it. The database is
    // the owner's open master connection, borrowed; the folder is not used.
    // A failing load leaves the list as far as it got, without a message.
    void ShowForm(dao::Database* db, const QString& folder, const QString& table, std::int32_t category,
                  const QString& text, std::int32_t column);
    // Places and sizes the window beside the control (below it, or to its
    // right), for a grid beside the cell; a column or row of 0 or less stands
    // for the active one and is handed back.
    void SetPos(QWidget* control, bool right, std::int32_t& col, std::int32_t& row);
    // Refills the list; raises when the read fails.
    void LoadList(const QString& table, std::int32_t category, const QString& text, std::int32_t column);
    // Adds the word to the master and shows it selected; raises when the
    // write or the read fails (the list shows what was read).
    void AddItem(const QString& word);
    // The list's background, as a Windows colour value (0xBBGGRR).
    void SetColor(std::int32_t color);
    // The window whose inputs the list leaves clickable (PickListModel::KeepClear).
    void SetKeepClear(QWidget* owner) { keepClear_ = owner; }

    // A caption kept in place of the kind's title (an owner whose list is its
    // own panel names it so); "" gives the title back.
    void SetCaption(const QString& caption);

    // Gives the list the keyboard focus (the owner's Up and Down keys).
    void EnterList();
    // Hides the window; it keeps its table, kind and category.
    void CloseList();
    // Chooses as OK does: the selected item, else the first.
    void Choose();

    const PickListModel& model() const { return model_; }
    ctl::ListBox* list() const { return list_; }

signals:
    // The chosen item's text as shown; "" for an empty list.
    void ListEnter(const QString& text);
    // The user asks for the owner's typed word to be added.
    void AddItemClick();
    // Esc in the list: the user puts it away without choosing.
    void ListCancel();
    // Tab (or Shift+Tab) in the list: the user leaves it without choosing,
    // on past its field as the key would go from the field.
    void ListTab(bool backwards);

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepToPlacedFrame();
    void showItems();
    void openMasterEditor();
    void setTakesFocus(bool on);
    PickListClear clearOf(const QWidget* field, double twipsPerPixelX, double twipsPerPixelY) const;
    // The window's width in pixels that shows the longest row whole.
    int contentWidth() const;

    PickListModel model_;
    QString caption_;
    QLabel* captionLabel_ = nullptr;
    dao::Database* db_ = nullptr;
    ctl::ListBox* list_ = nullptr;
    QPushButton* cmdMst_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    // The frame's place last asked for, kept to until the window manager has framed the list.
    QRect placedFrame_;
    QPointer<QWidget> keepClear_;
    int corrections_ = 0;
    // The field last placed beside, placed again once its rows are loaded
    // (their width decides the list's).
    QPointer<QWidget> anchor_;
    bool anchorRight_ = false;
    std::int32_t anchorCol_ = 0;
    std::int32_t anchorRow_ = 0;
};
