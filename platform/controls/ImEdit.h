#pragma once

#include <QEvent>
#include <QFrame>

class QLineEdit;
class QMimeData;
class QPlainTextEdit;

namespace ctl {

class ImLineEditor;
class ImPlainEditor;

// The editing core shared by the text box and the number box: one or more
// lines, a selection counted as the screens count it (a line break is CR LF,
// two characters), a filter every user edit passes through, and the events the
// screens handle (got and lost focus, change, key down, key press, mouse down).
//
// Keys: Enter types nothing here; the window's key preview moves the focus
// (an Enter nobody handles goes on to the parent, so a dialog's default button
// still works). Ctrl+Enter starts a new line in a multi-line box. Tab moves the
// focus.
//
// The box draws the text editor's frame and edits through an inner editor: a
// line edit while it holds one line (screens build hundreds of boxes, and a
// text document costs many times a line edit), a plain text editor once it is
// multi-line. The box itself holds the focus; its keys, input-method text and
// focus changes go on to the editor. The editor is made when the box is first
// polished, shown or edited: a screen opened hidden only to load and save its
// values builds none (the box holds the text until then).
class ImEdit : public QFrame {
    Q_OBJECT
public:
    explicit ImEdit(QWidget* parent = nullptr);
    ~ImEdit() override;

    // The text with CR LF line breaks.
    virtual QString text() const;
    // Sets the text as given (limits are for the user's input), raising the
    // change event when it differs.
    virtual void setText(const QString& text);
    // What the box shows, with "\n" line breaks (a number box shows its value
    // formatted, or plain while it is edited).
    QString toPlainText() const { return content(); }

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
    void selectAll();

    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool on);
    // Selecting the whole text when the box gets the focus from the keyboard
    // or the program (not from a click).
    bool highlightText() const { return highlightText_; }
    void setHighlightText(bool on) { highlightText_ = on; }
    // The box's own right-button menu; off, a right click only raises mouseDown.
    bool showContextMenu() const { return showContextMenu_; }
    void setShowContextMenu(bool on) { showContextMenu_ = on; }

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool on);

    // The edit commands of the menus.
    void cut();
    void copy();
    void paste();
    void undo();
    void redo();

    virtual QColor foreColor() const;
    virtual void setForeColor(const QColor& color);
    QColor backColor() const;
    void setBackColor(const QColor& color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // The inner editor (made now if the box has none yet).
    QWidget* editor() const;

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
    // The same for a character typed from the keyboard; a box may keep track
    // of the run of typing. The default is filterInsertion.
    virtual QString filterTyped(const QString& before, int start, int removed, const QString& typed);
    // A key that types nothing (a caret move, a deletion, Enter) or a mouse
    // press in the box: a run of typing has ended.
    virtual void typingInterrupted();
    // After an edit by the user or setSelText changed the content.
    virtual void contentEdited();
    // A key the box handles itself before the editor does; true when handled.
    virtual bool handleOwnKey(int keyCode, int shift);
    // After the box was locked or unlocked (by default nothing more).
    virtual void readOnlyChanged() {}
    // Whether a double click selects the whole content rather than a word.
    virtual bool selectsAllOnDoubleClick() const { return false; }

    // The content with "\n" line breaks, and setting it without filter or event.
    QString content() const;
    void setContent(const QString& text);
    static QString normaliseBreaks(const QString& text);
    // Whether the editor takes input-method text (kept across read-only and
    // line-mode changes).
    void setInputMethodAllowed(bool on);
    void setTextAlignment(Qt::Alignment horizontal);
    // The input-method hints the inner editor carries.
    void setEditorHints(Qt::InputMethodHints hints);

    // The text a copy puts on the clipboard.
    virtual QString clipboardText() const;

    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Raise gotFocus and lostFocus after the editor has had the change.
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    friend class ImLineEditor;
    friend class ImPlainEditor;

    // From the inner editors.
    void editorKeyPress(QKeyEvent* e);
    void editorMouseDown(QMouseEvent* e);
    void editorInsert(const QMimeData* source);
    // After the editor's handling: an event it left goes on to the box and
    // its parents, and the box must not hand it back.
    void editorEventDone(const QEvent* e);
    void onEditorChanged();

    void buildEditor(bool multi);
    void ensureEditor() const;
    bool hasEditor() const { return line_ || plain_; }
    void applyEditorLook();
    void applySelectionLook();
    void applyInputMethod();
    void insertTyped(const QString& text);
    int caretPos() const;
    int anchorPos() const;
    void selectRange(int anchor, int caret);
    int toVb(int pos) const;
    int fromVb(int vbPos) const;

    ImLineEditor* line_ = nullptr;
    ImPlainEditor* plain_ = nullptr;
    QString held_;  // the content while there is no editor
    Qt::InputMethodHints editorHints_ = Qt::ImhNone;
    QEvent::Type passedUp_ = QEvent::None;
    bool forwarding_ = false;
    int busy_ = 0;
    QString snapshot_;
    Qt::Alignment align_ = Qt::AlignLeft;
    bool guard_ = false;
    bool multiLine_ = false;
    bool highlightText_ = true;
    bool showContextMenu_ = true;
    bool readOnly_ = false;
    bool imeAllowed_ = true;
    bool selectionShown_ = false;
};

}  // namespace ctl
