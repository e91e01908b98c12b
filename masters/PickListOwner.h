#pragma once

#include "common/widgets/ClsFocus.h"
#include "document/MstCatalogue.h"

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <vector>

class frmListBox;
class QWidget;
namespace dao {
class Database;
}

// What one field of an owner offers in its pick list.
struct PickField {
    QString table;               // the master kind's table (or title); "" for none
    std::int32_t category = 0;   // the F_KBN listed: 0, or the parent code of a categorised kind
    bool right = false;          // beside the field instead of below it
    bool shown = true;           // false: the kind serves the edit menu only, no list
    std::int32_t column = 0;     // above 0: the list shows this master column alone
};

// The owner's side of the pick list, for every window that offers master rows
// beside its fields: when a field of the owner gets the focus it asks the
// owner which kind the field lists and places, colours and shows the list (or
// hides it for a field without a kind or with a phrase kind); Up and Down in a
// text or number field move into the visible list; a choice goes into the
// field that last had the focus (a number field or number cell takes the code
// before "-", any other the whole text) and the focus moves on in the Enter
// order; a choice from an empty list writes nothing and puts the list away as
// Esc does; "逆登録" adds a text field's word; Esc in the field or the list puts
// the list away, the field keeping the focus. Created with the owner and gone
// with it, list included.
class PickListOwner : public QObject {
    Q_OBJECT
public:
    using FieldKinds = std::function<PickField(QWidget* field)>;

    // `kinds` is asked for each field (for a grid, at its active cell);
    // `focus` is the owner's Enter order (built from the owner when null).
    PickListOwner(QWidget* owner, FieldKinds kinds, clsFocus* focus = nullptr);
    ~PickListOwner() override;

    // The owner's open master connection, borrowed; null shows empty lists.
    void SetDatabase(dao::Database* db) { db_ = db; }

    // The pick list, made on first use.
    frmListBox* List();
    // The list's caption in place of the kind's title ("" for the title).
    void SetListCaption(const QString& caption);
    // The field the list serves; nullptr when none.
    QWidget* CurrentField() const { return current_; }

    // Re-targets the list at the field as its focus would (a field already
    // current is left alone); grids are followed from cell to cell.
    void FieldFocused(QWidget* field);
    // Whether the field (a grid at its active cell) floats a list of master
    // rows when it gets the focus.
    bool Floats(QWidget* field) const;
    // Hides the list and forgets the field.
    void Close();
    // A shown list is placed beside its field again: the owner moved the
    // field (scrolled it into view). The list is never shown beside a field
    // its owner's scroll areas do not show whole: it goes away while the
    // field is out of view and comes back when the field is in view again
    // with the focus in it.
    void FollowField();

    // After a choice the focus goes back to the field and the list hides,
    // instead of moving on in the Enter order (off by default).
    void SetKeepFocus(bool keep) { keepFocus_ = keep; }
    // The list's add button also takes the word of a grid's active text cell
    // (off by default: only text fields add).
    void SetAddFromCells(bool on) { addFromCells_ = on; }
    // Fields whose focus leaves the list and the field it serves as they stand.
    void SetPassedOver(std::function<bool(QWidget*)> passedOver) { passedOver_ = std::move(passedOver); }
    // Up or Down in the field moves into a shown list (on by default).
    void SetArrowsEnterList(bool on) { arrowsEnterList_ = on; }

signals:
    // A choice went into a number field or number cell: the owner runs the
    // field's Enter handling here (look-ups, recalculation) before the focus moves on.
    void ChoiceWritten(QWidget* field);
    // A choice went into a text field or text cell.
    void TextWritten(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onFocusChanged(QWidget* old, QWidget* now);
    void retarget(QWidget* field);
    static bool floats(const PickField& pick, const MstKind& kind);
    void hideList();
    void onListEnter(const QString& text);
    void onAddItemClick();
    void onListCancel();
    void onListTab(bool backwards);
    void followGrid(QWidget* field);

    QPointer<QWidget> owner_;
    FieldKinds kinds_;
    std::function<bool(QWidget*)> passedOver_;
    clsFocus* focus_ = nullptr;
    clsFocus ownFocus_;
    bool ownFocusSet_ = false;
    bool keepFocus_ = false;
    bool addFromCells_ = false;
    bool arrowsEnterList_ = true;
    // Hidden because its field is out of view, not by the user.
    bool outOfView_ = false;
    dao::Database* db_ = nullptr;
    QPointer<frmListBox> list_;
    QString caption_;
    QPointer<QWidget> current_;
    std::vector<MstKind> catalogue_;
    std::int32_t count_ = 0;
    std::vector<QPointer<QWidget>> grids_;
};
