#pragma once

#include <QComboBox>

namespace ctl {

// A combo box whose items are usually code texts ("0-四捨五入"; the code is
// read with GetCodeFromText). Style 0 and 1 let the user type, style 2 is a
// drop-down list.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    enum Style : int { DropdownCombo = 0, SimpleCombo = 1, DropdownList = 2 };

    explicit ComboBox(QWidget* parent = nullptr, int style = DropdownCombo);

    int comboStyle() const { return style_; }
    void setComboStyle(int style);
    bool isDropdownList() const { return style_ == DropdownList; }

    // Typing styles: the edit text. Drop-down list: the selected item's text.
    QString text() const;
    // Typing styles: sets the edit text. Drop-down list: selects the first
    // item with exactly that text; raises vb::VbError 383 when there is none.
    void setText(const QString& text);

    // -1 when nothing is selected; setting it outside -1..count-1 raises 380.
    int listIndex() const { return currentIndex(); }
    void setListIndex(int index);
    int listCount() const { return count(); }
    // The text of item i ("" outside the list).
    QString list(int i) const;
    // A number kept with item i.
    int listItemData(int i) const;
    void setListItemData(int i, int data);

    // Selection of the typed text (typing styles; 0 and "" for a list).
    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    QString selText() const;
    void setSelText(const QString& text);

signals:
    // The selected item changed, by the user or by the program.
    void click();
    // The typed text changed.
    void changed();
    void gotFocus();
    void lostFocus();
    void keyDown(int& keyCode, int shift);
    void keyPress(int& keyAscii);
    void mouseDown(int button, int shift, int x, int y);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int style_ = DropdownCombo;
};

}  // namespace ctl
