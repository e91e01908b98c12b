/*
 * Carries out copy, paste, delete and selection commands on the control they are given. Copy,
 * paste, delete and select-all look for a grid first, then go through the other kinds of control,
 * using shared helpers that raise 438 where there is no text to select. The public commands catch
 * that error and either drop it or show it. The menu built at the end finds the focused control at
 * the moment an item is chosen. Two further functions set the input method and the Enter action
 * for a grid.
 */
#include "common/widgets/EditCommands.h"

#include "common/widgets/ClsIME.h"
#include "common/CsvFields.h"
#include "common/ErrorBoxes.h"
#include "platform/controls/CellControl.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImEdit.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ListViewControl.h"
#include "platform/controls/TreeViewControl.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMenu>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace {

constexpr int kNoSelText = 438;  // the control has no selected text

// The editor of the cell being typed in is a child of its grid and holds the
// focus: the command acts on the grid, as on a cell not being typed in.
ctl::CellControl* gridOf(QWidget* w)
{
    // The climb tests the window itself but goes no further, so a dialog whose parent lies inside
    // a grid is not taken for a part of that grid.
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (auto* grid = dynamic_cast<ctl::CellControl*>(w))
            return grid;
    return nullptr;
}

QLineEdit* lineEditOf(QWidget* w)
{
    if (auto* le = qobject_cast<QLineEdit*>(w))
        return le;
    // A combo box that is not editable has no line edit; the null sends callers on to their other
    // cases and at last to error 438.
    if (auto* cb = qobject_cast<QComboBox*>(w))
        return cb->lineEdit();
    return nullptr;
}

// The selected text; raises 438 for a control that has none.
QString selTextOf(QWidget* w)
{
    if (auto* e = qobject_cast<ctl::ImEdit*>(w))
        return e->selText();
    if (auto* le = lineEditOf(w))
        return le->selectedText();
    // The fragment's plain text has ordinary line feeds, whereas the cursor's selectedText would
    // give Unicode paragraph separators that other programs may not read as line breaks.
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return e->textCursor().selection().toPlainText();
    if (auto* e = qobject_cast<QTextEdit*>(w))
        return e->textCursor().selection().toPlainText();
    vb::raise(kNoSelText);
}

// Replaces the selected text as typing would; raises 438 for a control that
// has none.
void replaceSelText(QWidget* w, const QString& text)
{
    if (auto* e = qobject_cast<ctl::ImEdit*>(w)) {
        e->setSelText(text);
        return;
    }
    if (auto* le = lineEditOf(w)) {
        // insert puts the text in place of the selection, or at the caret without one. An empty
        // text just removes the selection, which DeleteActiveControl relies on.
        le->insert(text);
        return;
    }
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        e->insertPlainText(text);
        return;
    }
    if (auto* e = qobject_cast<QTextEdit*>(w)) {
        e->insertPlainText(text);
        return;
    }
    vb::raise(kNoSelText);
}

// The length is counted in UTF-16 units, the same units cursor positions use, so SelectAllText can
// pass it straight to select.
int textLengthOf(QWidget* w)
{
    if (auto* g = gridOf(w)) {
        if (!g->isEditing())
            vb::raise(kNoSelText);  // text is selected only in the cell being typed in
        return g->editTextLength();
    }
    if (auto* e = qobject_cast<ctl::ImEdit*>(w)) {
        if (qobject_cast<ctl::ImNumber*>(w))
            return static_cast<int>(e->toPlainText().size());  // what the box holds now
        return static_cast<int>(e->text().size());
    }
    if (auto* le = lineEditOf(w))
        return static_cast<int>(le->text().size());
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return static_cast<int>(e->toPlainText().size());
    if (auto* e = qobject_cast<QTextEdit*>(w))
        return static_cast<int>(e->toPlainText().size());
    vb::raise(kNoSelText);
}

void select(QWidget* w, int start, int length)
{
    if (auto* g = gridOf(w)) {
        if (!g->isEditing())
            vb::raise(kNoSelText);
        g->setEditSelection(start, length);
        return;
    }
    if (auto* e = qobject_cast<ctl::ImEdit*>(w)) {
        e->setSelStart(start);
        e->setSelLength(length);
        return;
    }
    if (auto* le = lineEditOf(w)) {
        le->setSelection(start, length);
        return;
    }
    // The first setPosition moves anchor and caret together, the second only the caret: start 2
    // and length 3 leave the anchor at 2 and the caret at 5, and length 0 leaves a bare caret.
    // textCursor returns a copy, so nothing shows until it is set back.
    auto selectIn = [start, length](auto* edit) {
        QTextCursor c = edit->textCursor();
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        edit->setTextCursor(c);
    };
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        selectIn(e);
        return;
    }
    if (auto* e = qobject_cast<QTextEdit*>(w)) {
        selectIn(e);
        return;
    }
    vb::raise(kNoSelText);
}

// Where the selection starts (the caret without one); raises 438 for a
// control without text.
int selStartOf(QWidget* w)
{
    if (auto* e = qobject_cast<ctl::ImEdit*>(w))
        return e->selStart();
    // QLineEdit gives -1 as selectionStart when nothing is selected, so the caret position stands
    // in.
    if (auto* le = lineEditOf(w))
        return le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return e->textCursor().selectionStart();
    if (auto* e = qobject_cast<QTextEdit*>(w))
        return e->textCursor().selectionStart();
    vb::raise(kNoSelText);
}

void toClipboard(const QString& text)
{
    // Copying nothing keeps what the clipboard already holds.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

QString listViewLines(const ctl::ListViewControl& list)
{
    QStringList lines;
    const bool headers = list.hasColumnHeaders();
    const int columns = list.columnCount();
    for (const ctl::ListViewControl::Item& item : list.selectedItems()) {
        // Fields that hold a comma (a folder path may) are quoted, so a paste
        // reads the row back whole.
        QString line = CsvField(item.icon) + QChar(u',') + CsvField(item.tag);
        if (headers) {
            // Column 1 is the item's own text and column 2 is subItems[0], hence col - 2. A row
            // short of sub-items still gets its commas: with three columns and one sub-item the
            // line ends in an empty field, so columns stay aligned.
            for (int col = 1; col <= columns; ++col) {
                line += QChar(u',');
                if (col == 1)
                    line += CsvField(item.text);
                else if (col - 2 < item.subItems.size())
                    line += CsvField(item.subItems.at(col - 2));
            }
        } else {
            line += item.text;
        }
        lines << line;
    }
    // The break stands between rows, not after the last one. With no row selected the result is
    // empty, and toClipboard then does nothing.
    return lines.join(QStringLiteral("\r\n"));
}

// The block a selection covers: a bound of -1 takes the whole range.
void blockOf(const ctl::CellControl& grid, int& col, int& row, int& col2, int& row2)
{
    grid.selectedBlock(col, row, col2, row2);
    // Columns and rows are widened separately. In a grid of 5 columns, a selection with col -1 and
    // rows 2 to 4 becomes columns 1 to 5 of rows 2 to 4.
    if (col == -1 || col2 == -1) {
        col = 1;
        col2 = grid.maxCols();
    }
    if (row == -1 || row2 == -1) {
        row = 1;
        row2 = grid.maxRows();
    }
}

}  // namespace

void CopyActiveControl(QWidget*& control)
{
    QWidget* w = control;
    // The caller's pointer is cleared before any work, so it is null on every way out; the work
    // goes on with the local copy.
    control = nullptr;
    if (!w)
        return;
    try {
        if (auto* grid = gridOf(w)) {
            if (grid->isEditing()) {
                toClipboard(grid->editSelText());
            } else {
                int col, row, col2, row2;
                blockOf(*grid, col, row, col2, row2);
                grid->copyBlock(col, row, col2, row2);
            }
            return;
        }
        if (auto* tree = dynamic_cast<ctl::TreeViewControl*>(w)) {
            toClipboard(tree->selectedNodeKey());
            return;
        }
        if (auto* list = dynamic_cast<ctl::ListViewControl*>(w)) {
            toClipboard(listViewLines(*list));
            return;
        }
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return;
    }
    // This try is apart from the one above because the outcome differs: errors from a grid, tree
    // or list are shown, while a control without selected text is passed over in silence.
    try {
        toClipboard(selTextOf(w));
    } catch (const vb::VbError&) {
        // Copying from any other control never fails.
    }
}

void PasteActiveControl(QWidget*& control)
{
    QWidget* w = control;
    control = nullptr;
    if (!w)
        return;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // The clipboard is checked before the target, so the message also appears for a control that
    // would ignore a paste.
    if (!mime || !mime->hasText()) {
        ui::msgBox(QStringLiteral("データの型が一致しません！"), ui::MsgIcon::Exclamation);
        return;
    }
    const QString text = mime->text();
    try {
        if (auto* grid = gridOf(w)) {
            if (grid->isEditing()) {
                grid->setEditSelText(text);
            } else {
                int col, row, col2, row2;
                blockOf(*grid, col, row, col2, row2);
                grid->pasteBlock(col, row, col2, row2, text);
            }
            return;
        }
        if (dynamic_cast<ctl::TreeViewControl*>(w) || dynamic_cast<ctl::ListViewControl*>(w))
            return;
        if (ctl::isReadOnly(w))
            return;
        replaceSelText(w, text);
    } catch (const vb::VbError& e) {
        // 438 only means that the control takes no text, a button for example, so the paste
        // quietly does nothing; other errors are shown.
        if (e.number() != kNoSelText)
            ShowErrMsg(e);
    }
}

void DeleteActiveControl(QWidget* control)
{
    if (!control)
        return;
    try {
        if (auto* grid = gridOf(control)) {
            // Only the active cell is cleared, even when a larger block is selected, and a locked
            // cell keeps its text.
            const int col = grid->activeCol();
            const int row = grid->activeRow();
            if (!grid->isCellLocked(col, row))
                grid->clearCellText(col, row);
            return;
        }
        if (ctl::isReadOnly(control))
            return;
        // This must come before the ImEdit case, which a number box would match as well: the whole
        // value becomes 0, whatever part of it is selected.
        if (auto* number = qobject_cast<ctl::ImNumber*>(control)) {
            number->setValue(0);
            return;
        }
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            if (!combo->isEditable())
                return;  // a drop-down list keeps its item
            if (auto* c = qobject_cast<ctl::ComboBox*>(control))
                c->setSelText(QString());
            else
                combo->lineEdit()->del();
            return;
        }
        // The catch below shows every error, so the kinds are checked here first; otherwise Delete
        // on a button would bring up error 438 from selTextOf.
        if (qobject_cast<ctl::ImEdit*>(control) || qobject_cast<QLineEdit*>(control)
            || qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QTextEdit*>(control)) {
            if (!selTextOf(control).isEmpty())
                replaceSelText(control, QString());
        }
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

void SelectAllText(QWidget* control)
{
    if (!control)
        return;
    try {
        // For a grid whose cell is not being typed in, textLengthOf raises 438 before select is
        // reached, so its block selection stays as it is.
        select(control, 0, textLengthOf(control));
    } catch (const vb::VbError&) {
        // A control without text has nothing to select.
    }
}

void CaretToTop(QWidget* control)
{
    if (!control)
        return;
    try {
        select(control, 0, 0);
    } catch (const vb::VbError&) {
        // A control without text has no caret.
    }
}

void dropSelection(QWidget* control)
{
    if (!control)
        return;
    try {
        // The caret lands where the selection began: with characters 3 to 7 selected it goes to 3,
        // unlike CaretToTop, which goes to 0.
        select(control, selStartOf(control), 0);
    } catch (const vb::VbError&) {
        // A control without text has no selection.
    }
}

void SetSpreadIME(QWidget* grid, int col, int row, ClsIME& ime)
{
    auto* g = gridOf(grid);
    if (!g)
        return;
    const int type = g->cellType(col, row);
    // Text is typed into edit cells and into combo cells that allow it; a combo cell that only
    // offers its list counts as closed, as does a locked cell below.
    const bool typing = type == ctl::CellControl::TypeEdit
                     || (type == ctl::CellControl::TypeComboBox && g->isComboEditable(col, row));
    ime.SetIMEMode(!g->isCellLocked(col, row) && typing);
}

void SetEnterAction(QWidget* grid, int code)
{
    auto* g = gridOf(grid);
    // Any other code leaves the grid's present Enter action unchanged.
    if (g && (code == 1 || code == 2 || code == 3 || code == 5))
        g->setEditEnterAction(code);
}

void AddEditCommandItems(QMenu* menu, QWidget* owner)
{
    // Wraps a command so that the target is looked up when the item is triggered, not when the
    // menu is built. The ancestor test keeps the command from acting on a control outside the
    // owner, or on the owner itself.
    auto onFocused = [owner](auto act) {
        return [owner, act] {
            QWidget* target = ctl::controlOf(QApplication::focusWidget());
            if (target && owner->isAncestorOf(target))
                act(target);
        };
    };
    // The lambda takes its pointer by value, so the clearing done by CopyActiveControl touches
    // only that copy. The owner is the connection's context, which ends the connection when the
    // owner is destroyed.
    QAction* a = menu->addAction(QStringLiteral("コピー(&C)"), owner, onFocused([](QWidget* w) { CopyActiveControl(w); }));
    a->setShortcut(QKeySequence::Copy);
    a = menu->addAction(QStringLiteral("貼り付け(&V)"), owner, onFocused([](QWidget* w) { PasteActiveControl(w); }));
    a->setShortcut(QKeySequence::Paste);
    menu->addAction(QStringLiteral("削除(&D)"), owner, onFocused([](QWidget* w) { DeleteActiveControl(w); }));
    menu->addSeparator();
    menu->addAction(QStringLiteral("全て選択(&S)"), owner, onFocused([](QWidget* w) { SelectAllText(w); }));
    menu->addAction(QStringLiteral("選択の解除(&E)"), owner, onFocused([](QWidget* w) { CaretToTop(w); }));
}
