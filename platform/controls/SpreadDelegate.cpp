/*
 * Paints the cells of the grid and runs the editors that open over them. createEditor picks a
 * line, multi-line or list widget by the cell's type and marks it with a property; setEditorData
 * and setModelData branch on that mark to load the cell and to hand the input to the grid's
 * commitInput. While an editor is open, eventFilter sorts the events of the editor and of its
 * drop-down list between the grid, the list and the text. A list's state between events sits in
 * properties of its editor. Columns and rows count from 1 here, but from 0 in a QModelIndex.
 */
#include "platform/controls/SpreadDelegate.h"

#include "platform/controls/CaptionFit.h"
#include "platform/controls/KeyCodes.h"
#include "platform/controls/SpreadCellFormat.h"
#include "platform/controls/SpreadColor.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadModel.h"
#include "platform/controls/SpreadText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWindow>

using namespace spread;

namespace {

const char* const kEditorKind = "spreadEditorKind";
// True only while an entry chosen in the list is being committed: setModelData then passes the
// entry's index, not just the text.
const char* const kFromList = "spreadFromList";
// A list cell's editor: the item it showed when it opened, and whether an
// entry of its shown list has been chosen by the arrow keys (or a typed key
// of a plain list) since the list dropped down.
const char* const kStartIndex = "spreadStartIndex";
const char* const kListChosen = "spreadListChosen";
// A list cell's editor whose list a press dropped, until that press's release.
const char* const kDropPress = "spreadDropPress";
// A number cell's editor: its cell's column and row.
const char* const kNumberCell = "spreadNumberCell";

// The kinds start at 1 because a widget without the property reads as 0, which falls to the
// default of the switches on it.
enum EditorKind { KindLine = 1, KindMultiLine = 2, KindCombo = 3 };

// The fine styles share the pen of their coarser namesakes. NoPen tells drawBorder to draw
// nothing, and a style not listed here is drawn solid.
Qt::PenStyle penStyle(int style)
{
    switch (style) {
    case BorderStyleDash:
    case BorderStyleFineDash:
        return Qt::DashLine;
    case BorderStyleDot:
    case BorderStyleFineDot:
        return Qt::DotLine;
    case BorderStyleDashDot:
    case BorderStyleFineDashDot:
        return Qt::DashDotLine;
    case BorderStyleDashDotDot:
    case BorderStyleFineDashDotDot:
        return Qt::DashDotDotLine;
    case BorderStyleDefault:
    case BorderStyleBlank:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

void drawBorder(QPainter* p, const SpreadBorder& b, QPoint from, QPoint to)
{
    const Qt::PenStyle ps = penStyle(b.style);
    if (ps == Qt::NoPen)
        return;
    p->setPen(QPen(spreadColor(b.color), 1, ps));
    p->drawLine(from, to);
}

// There is no Intermediate answer: an edit whose result does not fit is refused at once, so
// typedNumberFits must also accept the half-typed texts on the way to a number. The format is a
// copy, and a change of the cell's format does not reach an editor already open through this
// check.
class NumberCellValidator : public QValidator {
public:
    NumberCellValidator(const SpreadCellFormat& f, QObject* parent) : QValidator(parent), format_(f) {}
    State validate(QString& input, int&) const override
    {
        return typedNumberFits(format_, input) ? Acceptable : Invalid;
    }

private:
    SpreadCellFormat format_;
};

// Gives the check for a line editor, or null where the cell takes any text. The parent owns the
// result. The patterns have to match the whole text, and each ends in "*" so that an emptied
// editor is still acceptable.
QValidator* validatorFor(const SpreadCellFormat& f, QObject* parent)
{
    QString pattern;
    switch (f.cellType) {
    case TypeFloat:
    case TypeInteger:
        // A pasted text too is taken only as the cell keeps it, by the rule
        // that checks each typed key.
        return new NumberCellValidator(f, parent);
    case TypeDate:
        // Full-width digits and the full-width slash are let in beside the ASCII ones, since an
        // input method may produce them.
        pattern = QStringLiteral("[0-9A-Za-z/.\\- \uFF10-\uFF19\uFF0F]*");
        break;
    case TypeEdit:
        switch (f.editCharSet) {
        case CharSetAlpha:
            pattern = QStringLiteral("[A-Za-z]*");
            break;
        case CharSetAlphanumeric:
            pattern = QStringLiteral("[A-Za-z0-9]*");
            break;
        case CharSetNumeric:
            pattern = QStringLiteral("[0-9]*");
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    if (pattern.isEmpty())
        return nullptr;
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

QString applyCase(const SpreadCellFormat& f, const QString& s)
{
    if (f.editCharCase == CaseUpper)
        return s.toUpper();
    if (f.editCharCase == CaseLower)
        return s.toLower();
    return s;
}

// The list cell's editor whose drop-down list the object is: the list, its
// rows' area or the window that holds it.
QComboBox* listOwner(QObject* object)
{
    // Three steps up are enough for the deepest of the three: the viewport's parent is the list,
    // the list's is the popup window, and that window's is the combo box. The comparison with the
    // combo's own view keeps out its other children, such as its line edit, which would otherwise
    // be handled as a list.
    QObject* o = object;
    for (int i = 0; i < 3 && o; ++i) {
        o = o->parent();
        auto* cb = qobject_cast<QComboBox*>(o);
        if (cb && cb->property(kEditorKind).toInt() == KindCombo
            && (object == cb->view() || object == cb->view()->viewport() || object == cb->view()->parentWidget()))
            return cb;
    }
    return nullptr;
}

// A press outside a drop-down list ends the list, and the window system
// does not give it again: it is given here to what it landed on, so that a
// click on another cell moves there as it would with the list up.
void pressAgain(QWidget* under, const QMouseEvent& e)
{
    QWindow* window = under->window()->windowHandle();
    if (!window)
        return;
    if (!under->isActiveWindow())
        under->activateWindow();
    // The press is sent to the top-level window, so the position has to be in that window's
    // coordinates; Qt then finds the widget at that point itself.
    const QPointF local = window->mapFromGlobal(e.globalPosition());
    QMouseEvent press(QEvent::MouseButtonPress, local, local, e.globalPosition(), e.button(), e.buttons(),
                      e.modifiers(), e.pointingDevice());
    press.setTimestamp(e.timestamp());
    QCoreApplication::sendEvent(window, &press);
}

}  // namespace

SpreadDelegate::SpreadDelegate(SpreadGrid* grid, const SpreadModel* model)
    : QStyledItemDelegate(grid), grid_(grid), model_(model)
{
}

// An edit cell wraps by its multi-line setting alone, any other type by its word-wrap setting.
// fitsWhole reads the wrap bit from here, so drawing and fitting agree on which cells wrap.
int SpreadDelegate::textFlags(const SpreadCellFormat& f)
{
    int flags = f.alignment();
    const bool wrap = (f.cellType == TypeEdit && f.editMultiLine) || (f.cellType != TypeEdit && f.textWordWrap);
    flags |= wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    return flags;
}

// Tells whether a text must be shrunk to its column instead of being cut off. A wrapped text never
// is; numbers, dates and times are, and so is a text in another type of cell if it reads as a
// number.
bool SpreadDelegate::fitsWhole(const SpreadCellFormat& f, const QString& text)
{
    if (textFlags(f) & Qt::TextWordWrap)
        return false;
    switch (f.cellType) {
    case TypeFloat:
    case TypeInteger:
    case TypeDate:
    case TypeTime:
        return true;
    default:
        return ctl::CaptionFit::IsNumeric(text);
    }
}

// Brings line breaks to the form the painter takes. CR LF is replaced before a lone CR, or one
// stored break would become two: "a\r\nb" turns into "a\nb", and into "a b" where the cell does
// not wrap. A text without breaks, the usual case, is returned unchanged.
QString SpreadDelegate::drawnText(const SpreadCellFormat& f, const QString& text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!(f.cellType == TypeEdit && f.editMultiLine) && !f.textWordWrap)
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// Draws in layers, later ones over earlier: background, selection tint, content, borders, focus
// frame. The save and restore around it all keep this cell's pen, font and clip from reaching the
// next one.
void SpreadDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int col = index.column() + 1, row = index.row() + 1;
    const SpreadModel::Cell& cell = model_->cell(col, row);
    const SpreadCellFormat& f = model_->format(col, row);
    const QRect r = option.rect;
    const QWidget* w = option.widget;
    QStyle* style = w ? w->style() : QApplication::style();

    p->save();
    // The viewport has already filled a plain cell with the base colour.
    const QWidget* vp = grid_->viewport();
    const QColor base = option.palette.color(QPalette::Base);
    if (f.hasBackColor)
        p->fillRect(r, spreadColor(f.backColor));
    else if (!vp->autoFillBackground() || vp->backgroundRole() != QPalette::Base
             || vp->palette().color(QPalette::Base) != base)
        p->fillRect(r, base);
    const bool selected = option.state & QStyle::State_Selected;
    const bool hasFocus = option.state & QStyle::State_HasFocus;
    // The tint is translucent (alpha 90 of 255), so the cell's own background shows through. The
    // focused cell is left untinted and is told apart by its frame.
    if (selected && !hasFocus) {
        QColor h = option.palette.color(QPalette::Highlight);
        h.setAlpha(90);
        p->fillRect(r, h);
    }
    const QColor fg = f.hasForeColor ? spreadColor(f.foreColor) : option.palette.color(QPalette::Text);

    switch (f.cellType) {
    case TypeCheckBox: {
        QStyleOptionButton opt;
        // Only the exact text "1" counts as checked; an empty cell or any other text draws an
        // empty box.
        opt.state = QStyle::State_Enabled | (cell.text == QLatin1String("1") ? QStyle::State_On : QStyle::State_Off);
        const int iw = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
        const int ih = style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, w);
        const int x = f.checkCenter ? r.x() + (r.width() - iw) / 2 : r.x() + 3;
        opt.rect = QRect(x, r.y() + (r.height() - ih) / 2, iw, ih);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, p, w);
        break;
    }
    case TypeButton: {
        QStyleOptionButton opt;
        opt.state = QStyle::State_Enabled | QStyle::State_Raised;
        if (grid_->pressedButtonCol_ == col && grid_->pressedButtonRow_ == row)
            opt.state |= QStyle::State_Sunken;
        opt.rect = r.adjusted(1, 1, -1, -1);
        opt.text = f.buttonText;
        opt.palette = option.palette;
        // The colour is set in the option's own copy of the palette, so other cells are not
        // affected.
        if (f.hasForeColor)
            opt.palette.setColor(QPalette::ButtonText, fg);
        if (!f.buttonPicture.isNull()) {
            opt.icon = QIcon(f.buttonPicture);
            // A picture is never enlarged, and each side is limited on its own: a cell of 40 by 20
            // leaves a button of 38 by 18 and room for a picture of 34 by 14.
            opt.iconSize = f.buttonPicture.size().boundedTo(opt.rect.size() - QSize(4, 4));
        }
        style->drawControl(QStyle::CE_PushButton, &opt, p, w);
        break;
    }
    default: {
        QRect tr = r.adjusted(2, 1, -2, -1);
        if (f.cellType == TypeComboBox) {
            // QRect's right() is the last pixel inside, hence the + 1. With an arrow width of 16,
            // a cell at x 100 and 80 wide has its arrow on 164 to 179, and the text then ends at
            // 163.
            const QRect arrow(r.right() - comboArrowWidth() + 1, r.y(), comboArrowWidth(), r.height());
            QStyleOption ao;
            // Leaves about 8 pixels of height in the middle: a cell 20 high loses (20 - 8) / 2 = 6
            // above and 6 below.
            ao.rect = arrow.adjusted(3, (arrow.height() - 8) / 2, -3, -(arrow.height() - 8) / 2);
            ao.palette = option.palette;
            ao.state = QStyle::State_Enabled;
            style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &ao, p, w);
            tr.setRight(arrow.left() - 1);
        }
        // A number cell's text is made here, when it is shown.
        const QString t = drawnText(f, model_->text(col, row));
        if (!t.isEmpty()) {
            p->setPen(fg);
            p->setClipRect(r);
            const int flags = textFlags(f);
            if (fitsWhole(f, t)) {
                // A number too wide for its column is drawn smaller, never without its leading digits.
                const ctl::CaptionFit::Line fit = ctl::CaptionFit::FitLine(p->font(), t, tr.width());
                p->setFont(fit.font);
                // The smaller font alone was not enough, so the text is squeezed sideways too. The
                // rectangle is widened by the same factor to end up as wide as the cell: at a
                // scale of 0.8, a width of 40 becomes 50 and is drawn on 40. Moving the origin to
                // the left edge first keeps that edge from being scaled.
                if (fit.xScale < 1.0) {
                    p->save();
                    p->translate(tr.left(), 0);
                    p->scale(fit.xScale, 1.0);
                    p->drawText(QRectF(0, tr.top(), tr.width() / fit.xScale, tr.height()), flags, t);
                    p->restore();
                } else {
                    p->drawText(tr, flags, t);
                }
            } else {
                p->drawText(tr, flags, t);
            }
            p->setClipping(false);
        }
        break;
    }
    }

    // The corners of a QRect lie inside it, so the lines fall on the cell's own outermost pixels,
    // over whatever the content drew there.
    drawBorder(p, f.borderLeft, r.topLeft(), r.bottomLeft());
    drawBorder(p, f.borderRight, r.topRight(), r.bottomRight());
    drawBorder(p, f.borderTop, r.topLeft(), r.topRight());
    drawBorder(p, f.borderBottom, r.bottomLeft(), r.bottomRight());

    if (hasFocus) {
        // A pen 2 wide reaches one pixel to either side of its line; moving the rectangle in by
        // one keeps the whole frame inside the cell, where repainting this cell alone can remove
        // it.
        p->setPen(QPen(option.palette.color(QPalette::Text), 2));
        p->setBrush(Qt::NoBrush);
        p->drawRect(r.adjusted(1, 1, -1, -1));
    }
    p->restore();
}

// Builds the widget and everything that limits what can be typed into it; the cell's content comes
// later, in setEditorData. A type without an editor returns null before the grid's editor_ is
// touched.
QWidget* SpreadDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const SpreadCellFormat& f = model_->format(index.column() + 1, index.row() + 1);
    QWidget* editor = nullptr;
    switch (f.cellType) {
    case TypeEdit:
        if (f.editMultiLine) {
            auto* e = new QPlainTextEdit(parent);
            e->setFrameShape(QFrame::NoFrame);
            e->setTabChangesFocus(true);
            e->setProperty(kEditorKind, KindMultiLine);
            if (f.maxEditLen > 0 || f.editCharCase != CaseDefault) {
                const int maxLen = f.maxEditLen;
                // The handler runs long after this method has returned, so it holds its own copy
                // of the format instead of the model's reference.
                const SpreadCellFormat fc = f;
                connect(e, &QPlainTextEdit::textChanged, e, [e, maxLen, fc] {
                    const QString t = e->toPlainText();
                    // Case comes before length because upper case can lengthen a text: "ß" becomes
                    // "SS".
                    QString n = applyCase(fc, t);
                    // A stored line break is CR LF: two characters.
                    if (maxLen > 0) {
                        // Finds how many characters may stay. With a limit of 5, "ab" and "cd" on
                        // two lines count 1, 2, 4, 5, 6: the "d" goes over, so keep is 4 and the
                        // stored text has exactly 5 characters.
                        int count = 0, keep = 0;
                        for (; keep < n.size(); ++keep) {
                            count += n[keep] == QLatin1Char('\n') ? 2 : 1;
                            if (count > maxLen)
                                break;
                        }
                        n = n.left(keep);
                    }
                    if (n != t) {
                        QTextCursor c = e->textCursor();
                        // setPlainText sends the cursor to the start, so its place is taken
                        // beforehand and cut to the new length. The blocker keeps that call from
                        // raising textChanged and entering this handler again.
                        const int pos = std::min(c.position(), static_cast<int>(n.size()));
                        const QSignalBlocker block(e);
                        e->setPlainText(n);
                        c = e->textCursor();
                        c.setPosition(pos);
                        e->setTextCursor(c);
                    }
                });
            }
            editor = e;
            break;
        }
        // A single-line text cell uses the same line editor as numbers and dates.
        [[fallthrough]];
    case TypeFloat:
    case TypeInteger:
    case TypeDate: {
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        e->setAlignment((f.alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        e->setProperty(kEditorKind, KindLine);
        if (f.cellType == TypeEdit && f.maxEditLen > 0)
            e->setMaxLength(f.maxEditLen);
        if (QValidator* v = validatorFor(f, e))
            e->setValidator(v);
        // This mark is what makes filterNumberTyping act on the editor; it looks up the cell's
        // format by it at each event.
        if (f.cellType == TypeFloat || f.cellType == TypeInteger)
            e->setProperty(kNumberCell, QPoint(index.column() + 1, index.row() + 1));
        if (f.cellType == TypeEdit && f.editCharCase != CaseDefault) {
            const SpreadCellFormat fc = f;
            // textEdited comes from the user's edits only, so the setText below does not call this
            // handler again. It does move the cursor to the end, hence the saved position.
            connect(e, &QLineEdit::textEdited, e, [e, fc](const QString& t) {
                const QString n = applyCase(fc, t);
                if (n != t) {
                    const int pos = e->cursorPosition();
                    e->setText(n);
                    e->setCursorPosition(pos);
                }
            });
        }
        editor = e;
        break;
    }
    case TypeComboBox: {
        auto* e = new QComboBox(parent);
        e->setEditable(f.comboEditable);
        // Otherwise Enter in an editable box would add the typed text to the list.
        e->setInsertPolicy(QComboBox::NoInsert);
        e->addItems(f.comboItems);
        e->setMaxVisibleItems(std::max(1, f.comboMaxDrop));
        // The list shows its items whole, however narrow the column: items
        // that begin and end alike are told apart only whole.
        QAbstractItemView* list = e->view();
        list->setTextElideMode(Qt::ElideNone);
        // The widest item, the frame on both sides and a scroll bar: 120 + 2 * 1 + 16 gives 138.
        // Without the last part a scroll bar would cover the ends of the items.
        list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth()
                              + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
        e->setProperty(kEditorKind, KindCombo);
        if (e->lineEdit() && f.maxEditLen > 0)
            e->lineEdit()->setMaxLength(f.maxEditLen);
        // The shown list's keys and the clicks beside it are the cell's (see filterShownList).
        auto* self = const_cast<SpreadDelegate*>(this);
        // All three are needed: keys come to the list, mouse events on entries to its viewport,
        // and presses outside it to the popup window. eventFilter recognises them through
        // listOwner.
        list->installEventFilter(self);
        list->viewport()->installEventFilter(self);
        list->parentWidget()->installEventFilter(self);
        // The mark has to be up during commitData, which leads to setModelData: without it an
        // editable cell would commit as typed text, and a plain list would ignore the choice of
        // the entry it opened with.
        connect(e, &QComboBox::activated, this, [this, e](int) {
            auto* self = const_cast<SpreadDelegate*>(this);
            e->setProperty(kFromList, true);
            emit self->commitData(e);
            e->setProperty(kFromList, false);
            emit self->closeEditor(e, QAbstractItemDelegate::NoHint);
        });
        // Put off until control is back in the event loop, because the editor gets its place in
        // the cell only after this method returns. With the editor as context, the call is dropped
        // if the editor is gone by then.
        if (grid_->popupOnOpen_)
            QTimer::singleShot(0, e, [e] { e->showPopup(); });
        editor = e;
        break;
    }
    default:
        return nullptr;
    }
    grid_->editor_ = editor;
    grid_->takeEditorRightButton(editor);
    return editor;
}

// Loads the cell into the editor. With replaceOnOpen_ a text editor starts empty; otherwise it
// shows editText of the cell's value, which need not be the text that paint draws.
void SpreadDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const int col = index.column() + 1, row = index.row() + 1;
    const SpreadModel::Cell& cell = model_->cell(col, row);
    const SpreadCellFormat& f = model_->format(col, row);
    const bool replace = grid_->replaceOnOpen_;
    const QString text = replace ? QString() : spread::editText(f, model_->value(col, row));
    switch (editor->property(kEditorKind).toInt()) {
    case KindMultiLine: {
        auto* e = static_cast<QPlainTextEdit*>(editor);
        QString t = text;
        // The editor holds a line break as one character; setModelData puts the CR LF back.
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        e->setPlainText(t);
        QTextCursor c = e->textCursor();
        // With everything selected, the first key replaces the text; otherwise typing goes on at
        // its end.
        if (grid_->editModeReplace_) {
            c.select(QTextCursor::Document);
        } else {
            c.movePosition(QTextCursor::End);
        }
        e->setTextCursor(c);
        break;
    }
    case KindLine: {
        auto* e = static_cast<QLineEdit*>(editor);
        e->setText(text);
        if (grid_->editModeReplace_)
            e->selectAll();
        else
            e->setCursorPosition(static_cast<int>(text.size()));
        break;
    }
    case KindCombo: {
        auto* e = static_cast<QComboBox*>(editor);
        const QSignalBlocker block(e);
        // Typing into a cell that takes text replaces its text; a key typed
        // into a plain list picks from the item the cell holds.
        e->setCurrentIndex(replace && e->isEditable() ? -1 : cell.comboIndex);
        // Has to follow setCurrentIndex, which writes the item's text into the line edit and would
        // overwrite the cell's own.
        if (e->isEditable())
            e->setEditText(text);
        // setModelData compares with this to tell whether a plain list was changed; it is -1 for a
        // cell on no item.
        e->setProperty(kStartIndex, e->currentIndex());
        e->setProperty(kListChosen, false);
        break;
    }
    default:
        break;
    }
}

// Gives the input to the grid's commitInput instead of writing to the item model passed in. Typed
// text goes with index -1 and false, an entry of the list with its index and true.
void SpreadDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    const int col = index.column() + 1, row = index.row() + 1;
    switch (editor->property(kEditorKind).toInt()) {
    case KindMultiLine: {
        QString t = static_cast<QPlainTextEdit*>(editor)->toPlainText();
        // Matches the length count in createEditor, where a break takes two characters.
        t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        grid_->commitInput(col, row, t, -1, false);
        break;
    }
    case KindLine:
        grid_->commitInput(col, row, static_cast<QLineEdit*>(editor)->text(), -1, false);
        break;
    case KindCombo: {
        auto* e = static_cast<QComboBox*>(editor);
        const bool fromList = e->property(kFromList).toBool();
        // Text typed into an editable list counts as typed even if it equals an item. A plain list
        // opened on item 2 and moved to 3 commits 3; still on 2, it commits only if the user chose
        // that entry explicitly.
        if (e->isEditable() && !fromList)
            grid_->commitInput(col, row, e->currentText(), -1, false);
        else if (fromList || e->currentIndex() != e->property(kStartIndex).toInt())
            grid_->commitInput(col, row, e->currentText(), e->currentIndex(), true);
        // A plain list left on the item it opened with changes nothing: a
        // key that matched no item, or a cell whose text is no item.
        break;
    }
    default:
        break;
    }
}

void SpreadDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

// Stops a key or an input method's text that would leave a number the cell cannot keep. True means
// the event is used up. Editors of other types lack the mark and pass through at once.
bool SpreadDelegate::filterNumberTyping(QWidget* editor, QEvent* event) const
{
    const QVariant cell = editor->property(kNumberCell);
    if (!cell.isValid())
        return false;
    auto* le = static_cast<QLineEdit*>(editor);
    // Builds the text as it would be after the typing, without touching the editor, so that a
    // refusal has nothing to undo. With "2." selected in "12.5", a typed 7 gives "175".
    const auto withTyped = [le](const QString& typed) {
        QString t = le->text();
        if (le->hasSelectedText())
            t.replace(le->selectionStart(), static_cast<int>(le->selectedText().size()), typed);
        else
            t.insert(le->cursorPosition(), typed);
        return t;
    };
    const QPoint at = cell.toPoint();
    const SpreadCellFormat& f = model_->format(at.x(), at.y());
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ctl::typesText(*ke))
            return grid_->refuseTyped(f, withTyped(ke->text()));
        // A key that types nothing, such as an arrow, ends the refusing state. A modifier alone
        // does not, as it is pressed on the way to the next typed key.
        if (!ctl::isModifierKey(ke->key()))
            grid_->refusingTyped_ = false;
        return false;
    }
    case QEvent::InputMethod: {
        // The input method's text is taken whole or refused whole.
        auto* ie = static_cast<QInputMethodEvent*>(event);
        // Only the text is emptied; the event still goes on to the editor, so that the input
        // method's composition ends properly there.
        if (!ie->commitString().isEmpty() && grid_->refuseTyped(f, withTyped(ie->commitString())))
            ie->setCommitString(QString());
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::FocusOut:
        grid_->refusingTyped_ = false;
        return false;
    case QEvent::MouseButtonDblClick:
        // A figure is one word: "850.5" is not split at its point.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        grid_->refusingTyped_ = false;
        le->selectAll();
        return true;
    default:
        return false;
    }
}

// For a list dropped by a mouse press. The mark is set before the list shows, so that
// filterShownList knows the release of that press even if it comes as soon as the list is up.
void SpreadDelegate::dropByPress(QComboBox* combo)
{
    combo->setProperty(kDropPress, true);
    combo->showPopup();
}

// Handles a dropped list's events in stages: the press that dropped it, then the popup window,
// then the viewport, and last the keys and input method of the list itself. True keeps the event
// from Qt's own handling. The thread through it is kListChosen: a highlight alone is no choice,
// and Enter or Tab takes an entry only if that property is set.
bool SpreadDelegate::filterShownList(QComboBox* combo, QObject* object, QEvent* event)
{
    QAbstractItemView* list = combo->view();
    QWidget* popup = list->parentWidget();
    // The release of the press that dropped the list is no choice in it, nor
    // its end, however soon or late it comes; nor is that press told again as
    // a double click (it came soon after a click before it); any other press
    // is a click of its own.
    if (event->type() == QEvent::MouseButtonDblClick && combo->property(kDropPress).toBool())
        return true;
    // A new press ends the wait for the old release, so its own release can choose an entry.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        combo->setProperty(kDropPress, false);
    if (event->type() == QEvent::MouseButtonRelease && combo->property(kDropPress).toBool()) {
        combo->setProperty(kDropPress, false);
        return true;
    }
    if (object == popup) {
        if (event->type() == QEvent::Show) {
            combo->setProperty(kListChosen, false);
            // A cell on no entry shows none highlighted, not the one the
            // list last had: Enter takes only what is chosen.
            if (combo->currentIndex() < 0 && list->selectionModel())
                list->selectionModel()->clear();
        } else if (event->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(event);
            const QPoint global = me->globalPosition().toPoint();
            if (popup->rect().contains(popup->mapFromGlobal(global)))
                return false;
            // Hidden before the lookup below, so that widgetAt finds what lies beneath and not the
            // popup.
            combo->hidePopup();
            // A press on the cell's own editor only ends the list.
            QWidget* under = QApplication::widgetAt(global);
            if (under && under != combo && !combo->isAncestorOf(under))
                pressAgain(under, *me);
            return true;
        }
        return false;
    }
    if (object == list->viewport()) {
        // The pointer on an entry highlights it: the mouse's choice.
        if (event->type() == QEvent::MouseMove
            && list->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid())
            combo->setProperty(kListChosen, true);
        return false;
    }
    const bool editable = combo->isEditable();
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // The list's own handling of these keys would take its highlighted
        // item, chosen or not: they come to the list as keys (below).
        auto* ke = static_cast<QKeyEvent*>(event);
        const int key = ke->key();
        const bool alt = ke->modifiers() & Qt::AltModifier;
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab
            || key == Qt::Key_F4 || (alt && (key == Qt::Key_Down || key == Qt::Key_Up))) {
            // An accepted override makes Qt send the same key again as a KeyPress, which the next
            // case handles.
            ke->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        const int key = ke->key();
        const bool alt = ke->modifiers() & Qt::AltModifier;
        // Read before the list is hidden or searched, as the branches below need the entry that
        // was current when the key came.
        const QModelIndex at = list->currentIndex();
        const bool chosen = combo->property(kListChosen).toBool() && at.isValid();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            // The entry chosen in the list, else what the cell holds (the
            // typed text of a cell that takes text).
            combo->hidePopup();
            if (chosen) {
                // The combo must be on the entry before the commit, since setModelData reads its
                // current index and text. A cell on item 2 with entry 5 chosen commits 5; with
                // nothing chosen it stays on 2, and a plain list then commits nothing.
                combo->setCurrentIndex(at.row());
                combo->setProperty(kFromList, true);
            }
            // Tab leaves the commit and the move to the grid, while Enter commits and closes here.
            // The kFromList mark stays up through either and is cleared after.
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                grid_->editorKey(combo, *ke);
            } else {
                emit commitData(combo);
                emit closeEditor(combo, QAbstractItemDelegate::NoHint);
            }
            combo->setProperty(kFromList, false);
            return true;
        }
        if (key == Qt::Key_F4 || (alt && (key == Qt::Key_Down || key == Qt::Key_Up))) {
            // The list goes up; an entry chosen in it is the cell's, taken with the cell.
            combo->hidePopup();
            // Nothing is committed yet. When the cell is left, a plain list's index differs from
            // its starting one, and an editable cell commits the entry's text.
            if (chosen)
                combo->setCurrentIndex(at.row());
            return true;
        }
        if (!alt && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown
                     || key == Qt::Key_Home || key == Qt::Key_End)) {
            combo->setProperty(kListChosen, true);
            QItemSelectionModel* selection = list->selectionModel();
            const int rows = list->model()->rowCount(list->rootIndex());
            // With ten entries, Down, Page Down or Home highlights row 0, and Up, Page Up or End
            // row 9. The key is used up there, or the list would move on one more step; with a
            // highlight present, the list does the moving itself.
            if (selection && !selection->hasSelection() && rows > 0) {
                // Nothing highlighted yet: the first key down highlights the
                // first entry, the first key up the last.
                const bool down = key == Qt::Key_Down || key == Qt::Key_PageDown || key == Qt::Key_Home;
                list->setCurrentIndex(list->model()->index(down ? 0 : rows - 1, combo->modelColumn(), list->rootIndex()));
                return true;
            }
            return false;
        }
        if (editable) {
            // Typed keys go into the cell's text, with the list down too.
            if (ctl::typesText(*ke) || key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left
                || key == Qt::Key_Right) {
                QApplication::sendEvent(combo->lineEdit(), ke);
                // Typing outranks an entry highlighted earlier: Enter now takes the text. Keys not
                // passed on here, such as Escape, stay with the list.
                combo->setProperty(kListChosen, false);
                return true;
            }
            return false;
        }
        if (ctl::typesText(*ke)) {
            // A plain list's key chooses the entry it begins; one that
            // begins none changes nothing.
            list->keyboardSearch(ke->text());
            // The search moves the list's current entry if one matches; comparing with the entry
            // from before shows whether the key chose anything.
            if (list->currentIndex() != at)
                combo->setProperty(kListChosen, true);
            return true;
        }
        return false;
    }
    // Text from an input method follows the same rules as typed keys. In a plain list, a
    // composition still under way has no committed text and searches for nothing, but is used up
    // all the same.
    case QEvent::InputMethod:
        if (editable) {
            QApplication::sendEvent(combo->lineEdit(), event);
            combo->setProperty(kListChosen, false);
            return true;
        }
        if (const QString typed = static_cast<QInputMethodEvent*>(event)->commitString(); !typed.isEmpty()) {
            const QModelIndex at = list->currentIndex();
            list->keyboardSearch(typed);
            if (list->currentIndex() != at)
                combo->setProperty(kListChosen, true);
        }
        return true;
    case QEvent::InputMethodQuery:
        // The line edit answers for the list, so the input method learns about the text and cursor
        // it is really writing to.
        if (editable) {
            QApplication::sendEvent(combo->lineEdit(), event);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The parts of a drop-down list are sorted out first, as they are no editors themselves. Then
// number typing is checked, then the keys that leave a cell; the rest goes to Qt's delegate.
bool SpreadDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (QComboBox* combo = listOwner(object))
        return filterShownList(combo, object, event);
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && filterNumberTyping(editor, event))
        return true;
    if (editor && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const int kind = editor->property(kEditorKind).toInt();
        const int key = ke->key();
        const Qt::KeyboardModifiers mods = ke->modifiers();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Plain Enter leaves the cell, so Ctrl+Enter is the way to a new line.
        if (enter && kind == KindMultiLine && (mods & Qt::ControlModifier)) {
            static_cast<QPlainTextEdit*>(editor)->insertPlainText(QStringLiteral("\n"));
            return true;
        }
        // Up and Down leave a line editor only: a multi-line text needs them to move its cursor,
        // and a list to change its item.
        if (enter || key == Qt::Key_Tab || key == Qt::Key_Backtab
            || (kind == KindLine && (key == Qt::Key_Up || key == Qt::Key_Down))) {
            if (kind == KindCombo && static_cast<QComboBox*>(editor)->view()->isVisible())
                return QStyledItemDelegate::eventFilter(object, event);
            grid_->editorKey(editor, *ke);
            // Used up here, or Qt's delegate would commit and close the editor a second time.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
