#pragma once

#include <QPlainTextEdit>

class QMimeData;

namespace ctl {

// The editing core shared by the text box and the number box: one or more
// lines, a selection counted as the screens count it (a line break is CR LF,
// two characters), a filter every user edit passes through, and the events the
// screens handle (got and lost focus, change, key down, key press, mouse down).
//
// Keys: Enter types nothing here; the window's key preview moves the focus
// (an Enter nobody handles goes on to the parent, so a dialog's default button
// still works). Ctrl+Enter starts a new line in a multi-line box. Tab moves the
// focus.
class ImEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ImEdit(QWidget* parent = nullptr);

    // The text with CR LF line breaks.
    virtual QString text() const;
    // Sets the text as given (limits are for the user's input), raising the
    // change event when it differs.
    virtual void setText(const QString& text);

    // Selection in characters of text(). Setting the start collapses the
    // selection; the length extends from the start.
    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    virtual QString selText() const;
    // Replaces the selection as the user's typing would: the box's limits and
    // filters apply. The caret ends after the inserted text.
    void setSelText(const QString& text);

    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool on);
    // Selecting the whole text when the box gets the focus from the keyboard
    // or the program (not from a click).
    bool highlightText() const { return highlightText_; }
    void setHighlightText(bool on) { highlightText_ = on; }
    // The box's own right-button menu; off, a right click only raises mouseDown.
    bool showContextMenu() const { return showContextMenu_; }
    void setShowContextMenu(bool on) { showContextMenu_ = on; }

    virtual QColor foreColor() const;
    virtual void setForeColor(const QColor& color);
    QColor backColor() const;
    void setBackColor(const QColor& color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void gotFocus();
    void lostFocus();
    void changed();
    // Handlers may set the code to 0 to swallow the key.
    void keyDown(int& keyCode, int shift);
    // Handlers may set the character to 0 to swallow it or change it.
    void keyPress(int& keyAscii);
    void mouseDown(int button, int shift, int x, int y);

protected:
    // An edit replaces `removed` characters at `start` of `before` (text with
    // "\n" line breaks) with `inserted`; the result is what goes in instead.
    // Returning before.mid(start, removed) undoes the edit. The default keeps
    // line breaks only in a multi-line box (a single-line box takes the text up
    // to the first line break).
    virtual QString filterInsertion(const QString& before, int start, int removed,
                                    const QString& inserted) const;
    // After an edit by the user or setSelText changed the content.
    virtual void contentEdited();
    // A key the box handles itself before the editor does; true when handled.
    virtual bool handleOwnKey(int keyCode, int shift);

    // The content with "\n" line breaks, and setting it without filter or event.
    QString content() const { return toPlainText(); }
    void setContent(const QString& text);
    static QString normaliseBreaks(const QString& text);

    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void onTextChanged();
    void insertTyped(const QString& text);
    int toVb(int pos) const;
    int fromVb(int vbPos) const;
    void applyLineMode();

    QString snapshot_;
    bool guard_ = false;
    bool multiLine_ = false;
    bool highlightText_ = true;
    bool showContextMenu_ = true;
};

}  // namespace ctl
