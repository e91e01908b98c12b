/*
 * Drives a shown window of the program as a person would, typing into boxes and grid cells,
 * pressing Enter, Tab and buttons, and measures windows against their layout and the screen. A
 * pass acts, reads back what the widgets show, and adds counts and failures to the log; a failure
 * is a line of text, and the sweep goes on where it can. Message boxes come from a recorder shared
 * with the caller, so passes compare its count before and after an action. The handlers run by the
 * input may close the window or destroy widgets, hence the guarded pointers and repeated alive()
 * checks.
 */
#include "sweep/WindowSweep.h"

#include "support/DesktopInput.h"

#include <QPointer>
#include <QWindow>

#include "sweep/ModalDriver.h"

#include "common/widgets/ClsFocus.h"
#include "common/widgets/FormRegistry.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadDelegate.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadModel.h"
#include "platform/controls/SpreadRowDefaults.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/VbRuntime.h"
#include "records/SchemaRegistry.h"
#include "screens/general/QuickInputDialog.h"
#include "screens/general/ReportScreenFrame.h"
#include "support/GridMouse.h"
#include "support/KeySend.h"
#include "sweep/EnterWalk.h"
#include "sweep/TypedCell.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QPushButton>
#include <QDialog>
#include <QHash>
#include <QLayout>
#include <QMdiArea>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The windows that are sized while they show, by their form class or by
// Qt's class, and why; every other window (a dialog, a tool window, whatever
// its class) keeps the size it opens at.
const std::vector<std::pair<const char*, const char*>> kSizableWindows = {
    {"frmMain", "the main window"},
    {"ReportScreenFrame", "the report screens, in the main window's work area or of their own"},
    {"frmMst", "the master editor: a size grip"},
    {"frmListBox", "the pick list: sized anew to each field it follows"},
    {"PagePreviewWindow", "the print preview: a size grip"},
    {"QDockWidget", "the tree and property windows, floated off the main window"},
    {"QFileDialog", "Qt's own"},
    {"QColorDialog", "Qt's own"},
    {"QFontDialog", "Qt's own"},
    {"QAbstractPrintDialog", "Qt's own"},
    {"QPageSetupDialog", "Qt's own"},
    {"QPrintPreviewDialog", "Qt's own"},
};

// A window matches by its exact form class or through QObject::inherits, which also accepts
// classes derived from the listed one: a dialog subclassing QFileDialog counts as sizable without
// an entry of its own. checkFixedBorder() reads the answer both ways, so a form missing from the
// table must be fixed in size and a form in it must not be.
bool listedSizable(const QWidget* w)
{
    const QString form = FormClassName(w);
    for (const auto& [name, why] : kSizableWindows)
        if (form == QLatin1String(name) || w->inherits(name))
            return true;
    return false;
}

QString quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The length of a text column as the report's record tables give it; 0 when
// unknown or when tables holding the name disagree.
int columnLength(const QString& column)
{
    // Filled on the first call and kept for the rest of the run, since the table definitions are
    // walked in full to build it. The key is the bare column name without its table, which is why
    // one name can meet several lengths.
    static QHash<QString, int> lengths;
    if (lengths.isEmpty()) {
        for (const schema::TableDef* t : schema::tables(schema::DbKind::Report))
            for (int c = 0; c < t->columnCount; ++c) {
                const schema::ColumnDef& d = t->columns[c];
                // Columns of another type have no text length that typing could exceed, so they
                // neither enter the map nor disturb a text column of the same name.
                if (QLatin1String(d.typeName) != QLatin1String("String"))
                    continue;
                const QString name = QString::fromLatin1(d.name);
                const auto it = lengths.constFind(name);
                // A name seen again with the same length keeps it; with another length it turns to
                // -1, and stays there because a later real length differs from -1 too. Lengths 20,
                // 20, 30 and 30 in four tables go 20, 20, -1, -1.
                lengths.insert(name, it == lengths.constEnd() || *it == d.length ? d.length : -1);
            }
    }
    // Both the -1 of a disagreement and a name not found come out as 0, which typeWords() takes as
    // having no bound to test.
    return std::max(0, lengths.value(column, 0));
}

// QWidget::isVisible() is false as soon as a parent is hidden, so fields on a page that is not
// shown are passed over along with disabled and read-only ones.
bool editable(const QWidget* w)
{
    return w->isVisible() && w->isEnabled() && !ctl::isReadOnly(w);
}

// The first pair of values within the box's range.
bool pickValues(const ctl::ImNumber* box, double& v1, double& v2)
{
    // Both ends of the range belong to it: a box limited to 0..45 accepts 45 itself.
    const auto fits = [box](double v) { return v >= box->minValue() && v <= box->maxValue(); };
    int found = 0;
    // Tried from large to small, whole numbers so that a box without decimals can take them. A
    // range of 0..99 drops 123 and gives 45 and 12; a range of 1..1 finds just one value and the
    // answer is false, with v1 already written, so the outputs count only when the answer is true.
    for (double v : {123.0, 45.0, 12.0, 7.0, 3.0, 2.0, 1.0, 0.0}) {
        if (!fits(v))
            continue;
        (found == 0 ? v1 : v2) = v;
        if (++found == 2)
            return true;
    }
    return false;
}

// The first cell of the grid the user can change, typing into it or ticking
// it; false for a grid that takes no input, whose Tab leaves it.
bool firstOpenCell(const SpreadGrid* g, int& col, int& row)
{
    // Cells are numbered from 1 and searched along each row before the next one, so the hit is the
    // leftmost open cell of the topmost row that has one. After a false answer col and row stand
    // past the end and must not be used.
    for (row = 1; row <= g->maxRows(); ++row)
        for (col = 1; col <= g->maxCols(); ++col)
            if (isTypedCell(g, col, row))
                return true;
    return false;
}

// Whether no other field of the window's Enter order is shown, enabled and a
// tab stop, so that Enter has nowhere to go from the field. The order is the
// one the screen registered when it loaded; a window without one is ordered
// by its fields.
bool onlyField(QWidget* window, const QWidget* field)
{
    // pressEnterThrough() asks this when Enter did not move the focus: staying is then right only
    // if the order offers no other place to go. An empty order, or one holding just the field
    // itself, answers true.
    std::vector<const QWidget*> order;
    if (auto* frame = qobject_cast<ReportScreenFrame*>(window)) {
        for (int i = 0; i <= frame->Focus().UpperBound(); ++i)
            order.push_back(frame->Focus().ControlAt(i));
    } else {
        // Inner widgets of a compound control are left out, as the control itself stands for them,
        // and so are fields with a negative tab index. Visibility is not asked here but in the
        // loop below, which serves both kinds of order.
        for (const QWidget* w : window->findChildren<QWidget*>())
            if (ctl::isFieldKind(w) && !ctl::isPartOfControl(w) && ctl::tabStop(w) && ctl::tabIndex(w) >= 0)
                order.push_back(w);
    }
    for (const QWidget* w : order)
        if (w && w != field && w->isVisible() && w->isEnabled() && ctl::tabStop(w))
            return false;
    return true;
}

// The two events go straight to the widget at its middle through sendEvent(), so the handlers have
// run by the time this returns and the real pointer stays where it is. The release carries no
// pressed button in its state, as Qt reports it once the last button is up. The widget must
// outlive the press, because the release is sent to the same pointer.
void click(QWidget* w)
{
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent down(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

// Where the window system has the keyboard focus, for a failure about the
// focus: a window of the program that Qt does not take for the active one, or
// none, tells the window manager's part from the program's.
QString focusOnServer()
{
    // Both sides are put in one text: what the window system reports, and what Qt holds as active
    // window, focus window and visible modal windows. A modal window marked as not exposed exists
    // for Qt while the window system has not yet put it on the screen.
    QWindow* focus = QGuiApplication::focusWindow();
    QString modal;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->isVisible() && w->modality() != Qt::NonModal)
            modal += QStringLiteral(" %1(%2%3)").arg(w->objectName(), w->title()).arg(w->isExposed() ? QString() : QStringLiteral(", not exposed"));
    return QStringLiteral(" (the window system has the focus on %1; the program's active window %2, focus window %3, modal windows shown:%4)")
        .arg(QString::fromStdString(desktop::focusOnServer()), QString::fromStdString(desktop::describe(QApplication::activeWindow())),
             focus ? focus->objectName() + QLatin1Char(' ') + focus->title() : QStringLiteral("none"), modal.isEmpty() ? QStringLiteral(" none") : modal);
}

}  // namespace

// Sums another log into this one, counter by counter, and appends its failures in their order. The
// window name stays that of the receiving log, so a total can carry a name of its own. A counter
// added to the log needs a line here and a place in countsLine(), or it is lost from the totals.
void SweepLog::add(const SweepLog& o)
{
    numbers += o.numbers;
    texts += o.texts;
    grids += o.grids;
    jumps += o.jumps;
    enters += o.enters;
    compared += o.compared;
    boxes += o.boxes;
    buttons += o.buttons;
    dialogs += o.dialogs;
    cells += o.cells;
    totals += o.totals;
    failures += o.failures;
}

// Each arg() fills the lowest numbered marker still open, so the chain has to follow the numbers
// and not the order of the fields in the log: cells go to %9, sums typed over to %10, boxes to %11
// and dialogs to %13. A new count belongs at the end of both, or the numbers after it shift.
QString SweepLog::countsLine() const
{
    return QStringLiteral("%1: number boxes %2, text boxes %3, grids %4, page jumps %5, Enter moves %6, "
                          "values compared %7, button cells pressed %8, number cells past their limits %9, "
                          "sums typed over %10, boxes %11, failures %12, dialogs from buttons %13")
        .arg(window)
        .arg(numbers)
        .arg(texts)
        .arg(grids)
        .arg(jumps)
        .arg(enters)
        .arg(compared)
        .arg(buttons)
        .arg(cells)
        .arg(totals)
        .arg(boxes)
        .arg(failures.size())
        .arg(dialogs);
}

// The recorder is held by reference and is not cleared here, so it has to outlive the sweep and
// may already contain boxes of earlier work. That is why the methods look at differences of its
// count and not at the count itself.
WindowSweep::WindowSweep(QWidget* window, const QString& name, ui::MsgRecorder& boxes)
    : window_(window), boxes_(boxes)
{
    log.window = name;
}

// The text serves as a key as well as for messages: the lists of computed sums, of fields with
// their own bounds, of inert columns and of expected focus are looked up by it. A control "txtA"
// that is number 2 of an array gives "txtA(2)"; one outside an array, with a negative index, gives
// "txtA"; one without an object name gives its class. Changing the format breaks those lookups.
QString WindowSweep::label(const QWidget* w)
{
    if (!w)
        return QStringLiteral("<none>");
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    const int index = ctl::arrayIndex(w);
    return index >= 0 ? QStringLiteral("%1(%2)").arg(name).arg(index) : name;
}

// Returns whoever has the focus afterwards, which need not be the box: callers compare the two,
// and a difference means the box refused it or a handler sent the focus elsewhere. The window is
// activated first because Qt gives a focus widget only within the active window.
QWidget* WindowSweep::focusBox(QWidget* box)
{
    keys::showActive(box->window());
    box->setFocus(Qt::TabFocusReason);
    return QApplication::focusWidget();
}

// Runs one action and turns an exception from the program's handlers into a failure at the given
// widget. Without it the first such error would leave the pass and the fields after it would go
// untried. Callers go on after it as after a normal action, so what they check next may fail as
// well. Exceptions not derived from std::exception pass through.
void WindowSweep::safely(const QWidget* at, const QString& what, const std::function<void()>& act)
{
    try {
        act();
    } catch (const std::exception& e) {
        log.fail(label(at), QStringLiteral("%1: an error escaped the event handler: %2").arg(what, QString::fromUtf8(e.what())));
    }
}

// Replaces the content of an edit box, since the text is selected first and the first key
// overwrites it, and returns how many message boxes came up during the keys. The box keeps the
// focus: what happens on leaving, such as formatting or a check of the value, needs a leave()
// afterwards.
int WindowSweep::typeText(QWidget* box, const QString& text)
{
    const int before = boxes_.count();
    if (auto* e = qobject_cast<ctl::ImEdit*>(box))
        e->selectAll();
    // Digits and letters one key each; other characters as the input method
    // commits them, one key event with the text.
    for (const QChar c : text) {
        // Wrapped key by key, so an error on one character is recorded and the rest are still
        // typed. With "ab12" a handler that throws on each change gives four failures.
        safely(box, QStringLiteral("typing \"%1\"").arg(text), [&] {
            if (c.unicode() < 128)
                keys::type(QString(c), box);
            else
                keys::press(0, Qt::NoModifier, QString(c), box);
        });
        // A key handler may have destroyed the window and the box with it; the next character
        // would go to a widget that no longer exists.
        if (window_.isNull())
            break;
    }
    return boxes_.count() - before;
}

// Tab goes to the widget holding the focus at this moment, not to the box that was typed into, as
// a handler may have moved the focus meanwhile. With no focus widget nothing happens. The caller's
// box may be gone afterwards and has to be checked through its guard.
void WindowSweep::leave()
{
    if (QWidget* f = QApplication::focusWidget())
        safely(f, QStringLiteral("Tab"), [f] { keys::press(Qt::Key_Tab, Qt::NoModifier, QString(), f); });
}

// A snapshot of the other number boxes as "label=text" in the order Qt finds them. typeNumber()
// compares two of them to see whether typing into one box changed another, so the typed box itself
// is left out: its own text differs after every new value.
QStringList WindowSweep::otherNumbers(const QWidget* except) const
{
    QStringList out;
    if (!window_)
        return out;
    for (const ctl::ImNumber* n : window_->findChildren<ctl::ImNumber*>())
        if (n != except)
            out << label(n) + QLatin1Char('=') + n->toPlainText();
    return out;
}

// Sends each editable field to the test for its kind. Number boxes listed as computed sums go to
// typeOverTotal(), which expects the typed value to be dropped, where typeNumber() expects it to
// be kept; a sum missing from the list would therefore fail. Edit boxes that are neither number
// nor text boxes are left alone.
void WindowSweep::typeIntoFields(bool recompute)
{
    if (!window_)
        return;
    const QList<ctl::ImEdit*> all = window_->findChildren<ctl::ImEdit*>();
    for (ctl::ImEdit* e : all) {
        // The list was made before the typing began, and its pointers mean nothing once the window
        // is gone, so this is asked before each of them is touched.
        if (!window_ || !alive())
            return;
        // Asked at the field's turn and not when the list is made, since a value typed into an
        // earlier field may lock, hide or open a later one.
        if (!e || !editable(e))
            continue;
        if (auto* n = qobject_cast<ctl::ImNumber*>(e))
            computedTotals.contains(label(n)) ? typeOverTotal(n) : typeNumber(n, recompute);
        else if (auto* t = qobject_cast<ctl::ImText*>(e))
            typeWords(t);
    }
}

// Types a first value, a second one, a number past the maximum, the first value again, letters and
// a decimal, and ends on the first value. The return to the first value is the point of the order:
// boxes that depend on this one must then show what they showed after the first typing, even
// though a refused number came between. A box whose range holds fewer than two trial values is
// skipped and not counted.
void WindowSweep::typeNumber(ctl::ImNumber* box, bool recompute)
{
    const QString field = label(box);
    double v1 = 0, v2 = 0;
    if (!pickValues(box, v1, v2))
        return;
    if (focusBox(box) != box) {
        log.fail(field, QStringLiteral("a visible, enabled number box does not take the focus"));
        return;
    }
    ++log.numbers;
    // Leaving the box runs the program's own check of the value, which may close the window. The
    // guard turns null in that case, and each step looks at it before it reads the box again.
    QPointer<ctl::ImNumber> guard(box);
    // A typed value shows as typed while the box has the focus, in the box's
    // format after it, and is the box's value; no box is raised.
    const auto typeValue = [&](const QString& typed, double expected, const char* what) -> bool {
        // The helper's false means that the box cannot be worked with any longer, because it
        // refused the focus or was destroyed, and ends the whole test of this box. A wrong text or
        // value is logged and still gives true, so the later steps run.
        if (focusBox(box) != box)
            return false;
        const int raised = typeText(box, typed);
        if (!guard)
            return false;
        // Has to be read before leave(), because the format replaces the typed text once the focus
        // goes. The typed form is compared first and the formatted one after it.
        const QString shownTyping = box->toPlainText();
        if (shownTyping != typed)
            log.fail(field, QStringLiteral("typed %1 (%2), shown %3 while typing").arg(quoted(typed), QLatin1String(what), quoted(shownTyping)));
        leave();
        if (!guard)
            return false;
        // The expected text is built from the number by the box's own format, so no fixed string
        // is needed here. Value and text are compared separately: a format may round, and a
        // right-looking text could then hide a wrong value.
        const QString want = vb::Format(expected, box->format());
        if (box->value() != expected || box->toPlainText() != want)
            log.fail(field, QStringLiteral("typed %1 (%2), shown %3 with the value %4 after leaving, expected %5")
                                .arg(quoted(typed), QLatin1String(what), quoted(box->toPlainText()))
                                .arg(box->value(), 0, 'g', 15)
                                .arg(quoted(want)));
        log.boxes += raised;
        if (raised > 0)
            log.fail(field, QStringLiteral("typed %1 (%2): a box was shown: %3").arg(quoted(typed), QLatin1String(what), boxes_.last().text));
        return true;
    };

    // Written without decimals and without separators, "123" for 123.0, so the text is exactly the
    // digits that are sent as keys.
    const QString t1 = QString::number(v1, 'f', 0), t2 = QString::number(v2, 'f', 0);
    if (!typeValue(t1, v1, "digits"))
        return;
    // The state of the other boxes for the first value. It is the yardstick for the later
    // comparison, and must be taken before the second value changes them.
    const QStringList after1 = otherNumbers(box);
    if (!typeValue(t2, v2, "digits"))
        return;
    // True when some other number box changed between the first and the second value, that is,
    // when the screen computes something from this one. For a box without such followers a
    // comparison later would say nothing.
    const bool follows = otherNumbers(box) != after1;

    // Past the maximum: the box refuses the digits it cannot hold; a computed
    // value another box cannot show raises one box, once.
    const double max = box->maxValue();
    // Counts the digits before the decimal point of the maximum. For 9999 the logarithm is just
    // under 4, its floor 3, and adding 1 gives 4, so six nines are typed. A maximum below 1 counts
    // as one digit, and the cap at 1e15 bounds the length of the text for boxes with a huge limit.
    const int digits = max >= 1 ? int(std::floor(std::log10(std::min(max, 1e15)))) + 1 : 1;
    const QString big(digits + 2, QLatin1Char('9'));
    if (focusBox(box) == box) {
        // Taken before typing and compared after leaving, so a box raised by a key and one raised
        // by the loss of the focus count together; one is accepted, two for the same number are a
        // failure.
        const int before = boxes_.count();
        typeText(box, big);
        if (!guard)
            return;
        // A box that stops taking digits shows the front part of what was typed: "9999" out of
        // "999999" for a maximum of 9999. An empty text passes too, since a string starts with the
        // empty one; the value must stay within the maximum in either case.
        const QString shown = box->toPlainText();
        if (!big.startsWith(shown) || box->value() > max)
            log.fail(field, QStringLiteral("typed %1 past the maximum %2: shown %3, value %4")
                                .arg(quoted(big))
                                .arg(max, 0, 'g', 15)
                                .arg(quoted(shown))
                                .arg(box->value(), 0, 'g', 15));
        leave();
        if (!guard)
            return;
        const int raised = boxes_.count() - before;
        log.boxes += raised;
        if (raised > 1)
            log.fail(field, QStringLiteral("typed %1: %2 boxes for one error: %3")
                                .arg(quoted(big))
                                .arg(raised)
                                .arg(boxes_.texts().mid(before).join(QStringLiteral(" | "))));
    }
    // The screen goes on computing: the first value gives again what it gave.
    if (!typeValue(t1, v1, "digits after the maximum"))
        return;
    // Compared only where the caller asks for it and the box was seen to drive others. The lists
    // must be equal as a whole, entry by entry.
    if (recompute && follows) {
        const QStringList again = otherNumbers(box);
        if (again != after1) {
            QString diff;
            // Only the first difference is named. The shorter list bounds the loop because typing
            // may have added or removed number boxes; if the lists differ only in length the text
            // in the brackets stays empty, and the failure is still logged.
            for (int i = 0; i < std::min(again.size(), after1.size()); ++i)
                if (again[i] != after1[i]) {
                    diff = QStringLiteral("%1, before %2").arg(again[i], after1[i]);
                    break;
                }
            log.fail(field, QStringLiteral("typed %1 after %2: the screen no longer recomputes (%3)").arg(quoted(t1), quoted(big), diff));
        }
    }

    // Letters are refused.
    if (focusBox(box) == box) {
        const QString before = box->toPlainText();
        // Selected so that the letters would replace the number if they were taken. Two outcomes
        // pass: the old text unchanged, or an empty box, where the selection went but the letters
        // did not come in.
        box->selectAll();
        safely(box, QStringLiteral("typing \"ab\""), [box] { keys::type(QStringLiteral("ab"), box); });
        if (!guard)
            return;
        if (box->toPlainText() != before && !box->toPlainText().isEmpty())
            log.fail(field, QStringLiteral("typed \"ab\", shown %1").arg(quoted(box->toPlainText())));
        leave();
    }
    // A decimal into a box with decimals keeps its point.
    if (box->decimals() > 0) {
        // 1.5 if the range holds it, else 0.5: a maximum of 1 leads to 0.5. With a minimum of 2
        // neither fits, and the check on the next line then skips the step.
        const double d = 1.5 <= max && 1.5 >= box->minValue() ? 1.5 : 0.5;
        if (d <= max && d >= box->minValue())
            typeValue(QString::number(d, 'f', 1), d, "a decimal");
    }
    // Leaves the box on the first value whatever the decimal did to it, so the fields typed after
    // this one meet a whole number that is known to fit.
    typeValue(t1, v1, "digits");
}

// Types a text of plain keys and one that arrives as committed text, then one longer than the
// database column, and ends on "ab12". The first two are checked against the box's own limit, the
// long one against the length in the record tables.
void WindowSweep::typeWords(ctl::ImText* box)
{
    const QString field = label(box);
    if (focusBox(box) != box) {
        log.fail(field, QStringLiteral("a visible, enabled text box does not take the focus"));
        return;
    }
    ++log.texts;
    QPointer<ctl::ImText> guard(box);
    const auto fitting = [box](const QString& text) {
        // A limit of zero or less means that the box has none, and the text is expected back as
        // typed.
        if (box->maxLength() <= 0)
            return text;
        QString out;
        // Builds the expected text as the box would, character by character, by the box's own
        // measure. A character that does not fit is left out, and the next one is still tried. If
        // the measure gives 1 for each letter, a limit of 3 makes "ab1" out of "ab12".
        for (const QChar c : text)
            if (box->measure(out + c) <= box->maxLength())
                out += c;
        return out;
    };
    for (const QString& typed : {QStringLiteral("ab12"), QStringLiteral("あい")}) {
        if (focusBox(box) != box)
            return;
        const int raised = typeText(box, typed);
        if (!guard)
            return;
        const QString want = fitting(typed);
        if (box->toPlainText() != want)
            log.fail(field, QStringLiteral("typed %1, shown %2").arg(quoted(typed), quoted(box->toPlainText())));
        if (raised > 0)
            log.fail(field, QStringLiteral("typed %1: a box was shown: %2").arg(quoted(typed), boxes_.last().text));
        leave();
        if (!guard)
            return;
    }
    // The column's length bounds what the box holds.
    const auto* frame = qobject_cast<const ReportScreenFrame*>(window_.data());
    // Only a report screen can name the column behind a field. For another window, an unbound
    // field or a column of unknown length the number is 0 and the step is skipped.
    const QString column = frame ? frame->FieldColumn(box) : QString();
    const int length = column.isEmpty() ? 0 : columnLength(column);
    if (length > 0 && focusBox(box) == box) {
        // Five characters past the column's length, the first ten as single keys and the rest as
        // one committed piece. With a length of 20 that makes 25 characters, 10 by key and 15 at
        // once, so the bound is tried on a long insertion as well as on keys.
        const QString longText(length + 5, QLatin1Char('x'));
        box->selectAll();
        safely(box, QStringLiteral("typing a long text"), [&] {
            keys::type(longText.left(10), box);
            keys::press(0, Qt::NoModifier, longText.mid(10), box);
        });
        if (!guard)
            return;
        const int held = int(box->toPlainText().size());
        if (held > length)
            log.fail(field, QStringLiteral("typed %1 characters into %2 (length %3): the box holds %4")
                                .arg(length + 5)
                                .arg(column)
                                .arg(length)
                                .arg(held));
        leave();
        if (!guard)
            return;
    }
    if (focusBox(box) == box) {
        typeText(box, QStringLiteral("ab12"));
        leave();
    }
}

// For each grid that takes input, Tab is pressed from the first open cell and Shift+Tab once at
// the end, and the focus must stay in the grid. The exception is the cell from which Enter leaves
// the grid: Tab must leave there too, and the grid's test ends with it.
void WindowSweep::tabThroughGrids()
{
    if (!window_)
        return;
    for (SpreadGrid* g : window_->findChildren<SpreadGrid*>()) {
        if (!alive())
            return;
        int col = 0, row = 0;
        if (!g->isVisible() || !g->isEnabled() || !firstOpenCell(g, col, row))
            continue;
        ++log.grids;
        const QString field = label(g);
        keys::showActive(g->window());
        g->setFocus(Qt::TabFocusReason);
        g->setActiveCell(col, row);
        // While a cell is being edited the focus is on a widget inside the grid, so a descendant
        // counts as the grid itself.
        const auto inGrid = [g] {
            QWidget* f = QApplication::focusWidget();
            return f && (f == g || g->isAncestorOf(f));
        };
        if (!inGrid()) {
            log.fail(field, QStringLiteral("an editable grid does not take the focus"));
            continue;
        }
        // As many presses as there are columns, held between 2 and 6: a grid of one column gets 2,
        // one of four gets 4, one of twenty gets 6. The loop below runs once more than this for
        // the Shift+Tab.
        const int presses = std::min(6, std::max(2, g->maxCols()));
        for (int i = 0; i < presses + 1; ++i) {
            const bool back = i == presses;
            // Cell and leaving rule are read before the key is sent, because afterwards the grid
            // already stands on another cell and the messages would name the wrong one.
            const int c = g->activeCol(), r = g->activeRow();
            // From the last cell Tab goes on to the next field, as Enter does.
            const bool last = !back && g->enterLeavesGrid();
            safely(g, QStringLiteral("Tab"), [back] {
                keys::press(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier, QString(), QApplication::focusWidget());
            });
            if (!alive())
                return;
            if (last) {
                if (inGrid())
                    log.fail(field, QStringLiteral("Tab in the last cell (%1,%2) stays in the grid").arg(c).arg(r));
                break;
            }
            if (!inGrid()) {
                log.fail(field, QStringLiteral("%1 in cell (%2,%3) left the grid for %4")
                                    .arg(back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"))
                                    .arg(c)
                                    .arg(r)
                                    .arg(label(QApplication::focusWidget())));
                break;
            }
        }
    }
}

// Makes the cell active and types through the grid's keys. An empty text is entered as Delete,
// with no Enter after it, which is how the callers put back a cell that was empty. The grid must
// exist on entry, but a handler may destroy it during the typing, so callers look at their pointer
// again before they read the cell.
void WindowSweep::typeIntoCell(const QPointer<SpreadGrid>& g, int col, int row, const QString& text)
{
    safely(g, QStringLiteral("typing %1").arg(quoted(text)), [&] {
        keys::showActive(g->window());
        g->setFocus(Qt::TabFocusReason);
        g->setActiveCell(col, row);
        if (text.isEmpty()) {
            keys::press(Qt::Key_Delete, Qt::NoModifier, QString(), g);
        } else {
            keys::type(text);
            keys::enter();
        }
    });
}

// Gives each open text cell a text of its own and returns the cells with what was typed, so that a
// caller can look for the texts later. The counter belongs to the caller and runs on from window
// to window, which keeps the texts apart across several calls. A cell that shows something else is
// logged as a failure and is in the list all the same.
QList<std::pair<QString, QString>> WindowSweep::typeCapitalsIntoTextCells(int& counter)
{
    QList<std::pair<QString, QString>> typed;
    if (!window_)
        return typed;
    for (QPointer<SpreadGrid> g : window_->findChildren<SpreadGrid*>()) {
        if (!g || !g->isVisible() || !g->isEnabled())
            continue;
        // Read once per grid, so rows that the typing adds below the last one are not filled in
        // turn; a grid that keeps adding an empty row would otherwise have no end.
        const int rows = g->maxRows(), cols = g->maxCols();
        for (int row = 1; g && row <= rows; ++row)
            for (int col = 1; g && col <= cols; ++col) {
                if (!alive() || !isTypedCell(g, col, row) || g->cellType(col, row) != spread::TypeEdit)
                    continue;
                // The grid answers for the cell named by its current column and row, so both must
                // be set before the maximum edit length is read.
                g->setCol(col);
                g->setRow(row);
                const int n = counter++;
                // The number is written in base 26 over three capitals, the second of them full
                // width, with a full-width Ｑ behind. 0 gives AＡAＱ, 27 gives BＢAＱ and 700 gives
                // AＹBＱ. The pattern repeats after 17576 cells. A cell with a short maximum length
                // keeps just the front part, and such texts may be equal.
                QString text = QString(QChar(u'A' + n / 26 % 26)) + QChar(u'Ａ' + n % 26) + QChar(u'A' + n / 676 % 26) +
                               QStringLiteral("Ｑ");
                if (g->typeMaxEditLen() > 0)
                    text.truncate(g->typeMaxEditLen());
                const QString field = QStringLiteral("%1 (%2,%3)").arg(label(g)).arg(col).arg(row);
                typeIntoCell(g, col, row, text);
                if (!g)
                    break;
                const QString shown = g->getTextAt(col, row);
                if (shown != text)
                    log.fail(field, QStringLiteral("typed %1, the cell shows %2").arg(quoted(text), quoted(shown)));
                typed.append({field, text});
            }
    }
    return typed;
}

void WindowSweep::noPriceBox(const QString& field, const QString& typed, int boxesBefore)
{
    // A price the field takes, or refuses by its keys, never ends in a box.
    const int raised = boxes_.count() - boxesBefore;
    // The count before has to be taken before the first key, so that boxes raised while leaving
    // the field are included. They are added to the log whether or not they are a failure.
    log.boxes += raised;
    if (raised > 0)
        log.fail(field, QStringLiteral("typed %1: a box was shown: %2").arg(typed, boxes_.last().text));
}

// Types the largest price and then that price plus one into each price cell and price box: the
// first must be held, the second must not. For 999999 the texts are "999999" and "1000000". Labels
// in ownBounds are number boxes with limits of their own and are skipped; entries in summed may
// turn down the largest price, as a sum built from it could pass its own limit.
void WindowSweep::typePriceLimits(double largest, const QStringList& ownBounds, const QStringList& summed)
{
    if (!window_)
        return;
    const QString held = QString::number(largest, 'f', 0);
    const QString refused = QString::number(largest + 1, 'f', 0);
    for (QPointer<SpreadGrid> g : window_->findChildren<SpreadGrid*>()) {
        if (!g || !g->isVisible() || !g->isEnabled())
            continue;
        for (int col = 1; g && col <= g->maxCols(); ++col) {
            // Each column is tried at its first open cell. If that cell is not a number cell the
            // column is passed over, even if number cells stand further down.
            int row = 1;
            while (row <= g->maxRows() && !isTypedCell(g, col, row))
                ++row;
            if (row > g->maxRows() || g->cellType(col, row) != spread::TypeFloat)
                continue;
            g->setCol(col);
            g->setRow(row);
            // A price is recognised by its form: whole numbers with a thousands separator. The two
            // properties are read for the cell set just above.
            if (g->typeFloatDecimalPlaces() != 0 || !g->typeFloatSeparator())
                continue;
            ++log.cells;
            const QString field = QStringLiteral("%1 cell (%2,%3)").arg(label(g)).arg(col).arg(row);
            const QString before = g->getTextAt(col, row);
            // Returns the value the cell holds afterwards, or 0 if the grid or window is gone. The
            // comparisons below therefore ask for both before they trust the number.
            const auto typeCell = [&](const QString& text) {
                const int boxesBefore = boxes_.count();
                typeIntoCell(g, col, row, text);
                noPriceBox(field, text, boxesBefore);
                return g && alive() ? vb::Val(g->getTextAt(col, row)) : 0.0;
            };
            // Grid columns are listed as "label column n", number boxes by the plain label; the
            // caller's list has to use these forms.
            const bool mayRefuse = summed.contains(QStringLiteral("%1 column %2").arg(label(g)).arg(col));
            // Holding less than the largest price is accepted only for a column in the list.
            // Holding more is a failure for every column tried here.
            if (const double v = typeCell(held); alive() && g && v != largest && !(mayRefuse && v < largest))
                log.fail(field, QStringLiteral("typed %1: the cell holds \"%2\"").arg(held, g->getTextAt(col, row)));
            // How the larger number is refused does not matter here: digits dropped, the old value
            // kept or an empty cell all leave a value not above the limit.
            if (const double v = typeCell(refused); alive() && g && v > largest)
                log.fail(field, QStringLiteral("typed %1: the cell holds \"%2\"").arg(refused, g->getTextAt(col, row)));
            // The old content goes back before the next column is tried, so that sums over several
            // columns are not driven by the extreme values of earlier ones.
            typeCell(before);
            if (!alive())
                return;
        }
    }
    for (QPointer<ctl::ImNumber> n : window_->findChildren<ctl::ImNumber*>()) {
        if (!n || !n->isVisible() || !n->isEnabled() || n->isReadOnly() || n->decimals() != 0 ||
            !n->format().contains(QLatin1Char(',')) || computedTotals.contains(label(n)) || ownBounds.contains(label(n)))
            continue;
        ++log.numbers;
        // Taken from the value and not from the text, which holds thousands separators that are no
        // part of the typing.
        const QString before = n->isEmpty() ? QString() : QString::number(n->value(), 'f', 0);
        const auto typeBox = [&](const QString& text) {
            const int boxesBefore = boxes_.count();
            QWidget* box = focusBox(n);
            typeText(box, text);
            if (n && alive())
                leave();
            noPriceBox(label(n), text, boxesBefore);
            return n && !n->isEmpty() ? n->value() : 0.0;
        };
        // The same two comparisons as for the cells, with the box's label as the key in the list
        // of summed fields.
        if (const double v = typeBox(held); alive() && n && v != largest && !(summed.contains(label(n)) && v < largest))
            log.fail(label(n), QStringLiteral("typed %1: the box holds \"%2\"").arg(held, n->text()));
        if (const double v = typeBox(refused); alive() && n && v > largest)
            log.fail(label(n), QStringLiteral("typed %1: the box holds \"%2\"").arg(refused, n->text()));
        if (n && alive())
            typeBox(before);
        if (!alive())
            return;
    }
}

// Clicks the jump buttons from the first to the last and back, and checks after each click that
// the page it belongs to begins within the view. Going both ways makes the screen scroll down as
// well as up to a page.
void WindowSweep::walkJumps(ReportScreenFrame* frame)
{
    if (!frame)
        return;
    std::vector<int> order;
    // Button i belongs to page i + 1. The first missing button ends the search, and a button or
    // page that is hidden is left out of the walk.
    for (int i = 0; frame->JumpButton(i); ++i)
        if (frame->JumpButton(i)->isVisible() && frame->Page(i + 1) && frame->Page(i + 1)->isVisible())
            order.push_back(i);
    std::vector<int> walk = order;
    // Three pages are visited as 0, 1, 2, 2, 1, 0. The last button is thus pressed twice in a row,
    // and the second press must leave its page in view.
    walk.insert(walk.end(), order.rbegin(), order.rend());
    for (int i : walk) {
        if (!alive())
            return;
        ++log.jumps;
        safely(frame->JumpButton(i), QStringLiteral("click"), [&] { click(frame->JumpButton(i)); });
        const int top = frame->Page(i + 1)->y();
        const int pos = frame->Container()->vPosition();
        const int height = frame->Container()->visibleHeight();
        // The top counts as in view from the scroll position up to, but without, the position plus
        // the height: at position 400 with a height of 600, 400 and 999 pass and 1000 fails.
        if (top < pos || top >= pos + height)
            log.fail(QStringLiteral("jump %1 (%2)").arg(i).arg(frame->JumpButton(i)->caption()),
                     QStringLiteral("the page's top at %1 is out of the view %2..%3").arg(top).arg(pos).arg(pos + height));
    }
}

void WindowSweep::checkJumpBar(ReportScreenFrame* frame)
{
    if (!frame)
        return;
    for (int i = 0; frame->JumpButton(i); ++i) {
        const ctl::SSPanel* b = frame->JumpButton(i);
        if (!b->isVisible())
            continue;
        // Up to the window, each part's rectangle within the part it sits in.
        QRect r = b->rect();
        // The rectangle is moved into the coordinates of each parent in turn and must lie wholly
        // inside it; in a bar 120 wide, a button at 90 that is 40 wide fails. Checking just the
        // window would miss a button cut by a narrow panel in between. The first parent that cuts
        // it ends the loop, so a button gives one failure at most.
        for (const QWidget* w = b; !w->isWindow(); w = w->parentWidget()) {
            r.translate(w->pos());
            const QRect room = w->parentWidget()->rect();
            if (!room.contains(r)) {
                log.fail(QStringLiteral("jump %1 (%2)").arg(i).arg(b->caption()),
                         QStringLiteral("the button at %1,%2 %3x%4 is cut by %5 (%6x%7)")
                             .arg(r.x())
                             .arg(r.y())
                             .arg(r.width())
                             .arg(r.height())
                             .arg(label(w->parentWidget()))
                             .arg(room.width())
                             .arg(room.height()));
                break;
            }
        }
    }
}

// Presses Enter again and again and follows the focus until it is back at the start, stays where
// it may stay, leaves the window or the cap is reached. On the way it fails a field where Enter
// gets stuck although another could take the focus, and a one-line field whose content Enter
// changes.
void WindowSweep::pressEnterThrough()
{
    if (!window_)
        return;
    // The walk starts at the first field of the Enter order (a grid at its
    // first cell), else at the first box the user can type into.
    QWidget* start = nullptr;
    if (auto* frame = qobject_cast<ReportScreenFrame*>(window_.data()))
        start = EnterWalk::firstField(frame);
    // Without a registered order the start is the editable tab stop with the lowest tab index; of
    // two with the same index the one found first is kept.
    if (!start)
        for (ctl::ImEdit* e : window_->findChildren<ctl::ImEdit*>())
            if (editable(e) && ctl::tabStop(e) && (!start || ctl::tabIndex(e) < ctl::tabIndex(start)))
                start = e;
    if (!start || focusBox(start) != start)
        return;
    if (auto* g = qobject_cast<SpreadGrid*>(start); g && g->maxCols() > 0 && g->maxRows() > 0)
        g->setActiveCell(1, 1);
    const auto* firstGrid = qobject_cast<SpreadGrid*>(start);
    // The starting cell is remembered because the focus widget alone does not tell a finished
    // round: while Enter walks a grid's cells the grid has the focus the whole time.
    const int startCol = firstGrid ? firstGrid->activeCol() : 0, startRow = firstGrid ? firstGrid->activeRow() : 0;
    const int cap = 80;
    for (int i = 0; i < cap && alive(); ++i) {
        QWidget* before = QApplication::focusWidget();
        if (!before || !window_->isAncestorOf(before))
            return;
        auto* grid = qobject_cast<SpreadGrid*>(before);
        // While a cell is open the focus is on its editor. The editor's parent is the area the
        // cells are drawn in, and the parent of that is the grid, hence two steps up.
        if (!grid && before->parentWidget())
            grid = qobject_cast<SpreadGrid*>(before->parentWidget()->parentWidget());
        // The state before the key: cell, text and value are taken now, because afterwards the
        // grid has moved on and the box has its format applied.
        const int col = grid ? grid->activeCol() : 0, row = grid ? grid->activeRow() : 0;
        auto* edit = qobject_cast<ctl::ImEdit*>(before);
        // Enter may rightly put a line break into a box of several lines, so just the one-line
        // boxes are held to an unchanged text.
        const bool oneLine = edit && !edit->multiLine();
        const QString text = edit ? edit->toPlainText() : QString();
        // A number box shows its format once it loses the focus: its value counts.
        auto* number = qobject_cast<ctl::ImNumber*>(before);
        const double value = number ? number->value() : 0.0;
        safely(before, QStringLiteral("Enter"), [before] { keys::enter(before); });
        if (!alive())
            return;
        QWidget* after = QApplication::focusWidget();
        // Moving to another cell of the same grid counts as a move, though the focus widget may be
        // the same before and after.
        const bool moved = after != before || (grid && (grid->activeCol() != col || grid->activeRow() != row));
        if (oneLine && (number ? number->value() != value : edit->toPlainText() != text))
            log.fail(label(before), QStringLiteral("Enter changed the one-line field's text from %1 to %2").arg(quoted(text), quoted(edit->toPlainText())));
        auto* frame = qobject_cast<ReportScreenFrame*>(window_.data());
        QWidget* field = grid ? grid : before;
        if (!moved) {
            // Enter stays only where no other field can take the focus, or on
            // the last field where the window keeps it there: it walks a
            // grid's cells, then the fields.
            if (enterStaysOnLast && frame && EnterWalk::isLastStop(frame, field, col, row))
                return;
            if (!onlyField(window_, before))
                log.fail(label(before), grid ? QStringLiteral("Enter left the focus in cell (%1,%2) (Enter %3)").arg(col).arg(row).arg(i + 1)
                                             : QStringLiteral("Enter left the focus where it was (Enter %1)").arg(i + 1));
            return;
        }
        ++log.enters;
        // Round to the start again (a grid's to its starting cell).
        auto* startGrid = qobject_cast<SpreadGrid*>(start);
        // For a grid the round ends at the cell it began with. Passing through the start grid at
        // another cell is part of the walk and goes on.
        if (after == start && (!startGrid || (startGrid->activeCol() == startCol && startGrid->activeRow() == startRow))) {
            // Where the window keeps Enter on its last field, coming back to the start from
            // another field means that the last field let it go.
            if (enterStaysOnLast && frame && EnterWalk::lastField(frame) && field != start)
                log.fail(label(before), QStringLiteral("Enter went round to the first field from %1, where it stays on the last field %2")
                                            .arg(label(field), label(EnterWalk::lastField(frame))));
            return;
        }
    }
}

// A screen inside the main window's work area answers only for the bars of that area. A window of
// its own is measured: if the screen has room for what its layout needs, it must neither scroll
// nor be smaller than that. Width and height are judged apart.
void WindowSweep::checkScrollBars()
{
    if (!window_)
        return;
    // A screen in the main window's work area: the area scrolls nothing.
    for (QWidget* p = window_->parentWidget(); p; p = p->parentWidget())
        if (auto* mdi = qobject_cast<QMdiArea*>(p)) {
            if (mdi->horizontalScrollBar()->isVisible() || mdi->verticalScrollBar()->isVisible())
                log.fail(QStringLiteral("work area"), QStringLiteral("the main window's work area shows a scroll bar"));
            return;
        }
    QWidget* w = window_->window();
    const QMargins m = ui::windowFrameMargins(w);
    const QRect area = ui::availableScreenArea(w, w->frameGeometry());
    // Looked for among the direct children alone, so that scroll areas belonging to the window's
    // contents are not mistaken for the one around all of them.
    auto* scroll = w->findChild<QScrollArea*>(QStringLiteral("qs_windowScroll"), Qt::FindDirectChildrenOnly);
    // With the scroll area in place the contents' layout sits on the widget inside it, and the
    // window's own layout would not tell how much room they need.
    const QLayout* layout = scroll && scroll->widget() ? scroll->widget()->layout() : w->layout();
    if (!layout)
        return;
    // The window's own minimum counts only where nothing scrolls. QSize() is -1 by -1, so with a
    // scroll area expandedTo() leaves the layout's size as it is.
    const QSize need = layout->totalMinimumSize().expandedTo(scroll ? QSize() : w->minimumSize());
    // The frame is part of what has to fit: contents 1000 wide with 4 on each side need 1008,
    // which an area of 1024 holds and one of 1004 does not.
    const bool wideFits = need.width() + m.left() + m.right() <= area.width();
    const bool tallFits = need.height() + m.top() + m.bottom() <= area.height();
    const QString size = QStringLiteral("the window %1x%2, its layout needs %3x%4, the screen gives %5x%6 with a frame of %7x%8")
                             .arg(w->width())
                             .arg(w->height())
                             .arg(need.width())
                             .arg(need.height())
                             .arg(area.width())
                             .arg(area.height())
                             .arg(m.left() + m.right())
                             .arg(m.top() + m.bottom());
    if (scroll && wideFits && tallFits)
        log.fail(QStringLiteral("scroll area"), QStringLiteral("the window fits the screen, yet its contents scroll: ") + size);
    // One direction may scroll with good reason while the other does not: a window too tall for
    // the screen may show a vertical bar, but a horizontal one is a failure as long as the width
    // fits.
    if (scroll && wideFits && scroll->horizontalScrollBar()->isVisible())
        log.fail(QStringLiteral("scroll area"), QStringLiteral("a horizontal scroll bar where the window fits: ") + size);
    if (scroll && tallFits && scroll->verticalScrollBar()->isVisible())
        log.fail(QStringLiteral("scroll area"), QStringLiteral("a vertical scroll bar where the window fits: ") + size);
    if ((wideFits && w->width() < need.width()) || (tallFits && w->height() < need.height()))
        log.fail(QStringLiteral("size"), QStringLiteral("the window is smaller than its layout though it fits: ") + size);
}

// Judges from the present window whether it would fit a screen of the given size, without resizing
// it or changing the display. The window with its frame must fit, and its own buttons must be in
// full view.
void WindowSweep::checkFitsScreen(QSize screen)
{
    if (!window_)
        return;
    QWidget* w = window_->window();
    // Built before the size is reduced below, so the messages name the full screen. If panels take
    // 40 off the height of the present screen, a screen 768 high is judged as 728.
    const QString where = QStringLiteral("on %1x%2").arg(screen.width()).arg(screen.height());
    const QMargins m = ui::windowFrameMargins(w);
    // The bars of this screen take as much of the smaller one.
    if (const QScreen* s = w->screen())
        screen -= s->geometry().size() - s->availableGeometry().size();
    auto* scroll = w->findChild<QScrollArea*>(QStringLiteral("qs_windowScroll"), Qt::FindDirectChildrenOnly);
    // Inside a scroll area the window's size no longer tells what its contents need, so the rest
    // of the check would have nothing to measure.
    if (scroll) {
        log.fail(where, QStringLiteral("the window scrolls its contents already on this screen"));
        return;
    }
    // A window that keeps the size it opens at needs it; one the user sizes,
    // what its layout needs at least.
    const bool fixed = w->minimumSize() == w->maximumSize();
    // A fixed window is taken at its present size. For the others this is replaced by the larger
    // of the minimum size and the layout's minimum, in width and height each on its own.
    QSize need = w->size();
    if (!fixed) {
        need = w->minimumSize();
        if (const QLayout* layout = w->layout())
            need = need.expandedTo(layout->totalMinimumSize());
    }
    const QSize frame = need.grownBy(m);
    if (frame.width() > screen.width() || frame.height() > screen.height())
        log.fail(where, QStringLiteral("the window with its frame needs %1x%2, the screen gives %3x%4: it would scroll")
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(screen.width())
                            .arg(screen.height()));
    // Its own buttons, not those of a page that scrolls by design, lie whole
    // in the window and are cut by nothing they sit in.
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        if (!b->isVisible() || b->window() != w)
            continue;
        // A button with a scrolling widget between it and the window may be out of view by design.
        // The climb stops below the window, so the window's own kind does not matter.
        bool inPage = false;
        for (QWidget* p = b->parentWidget(); p && p != w; p = p->parentWidget())
            inPage = inPage || qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<ctl::SSScroll*>(p);
        if (inPage)
            continue;
        // Mapped to the window's coordinates, to be compared with a rectangle of the needed size
        // that starts at 0,0. The visible region is compared in the button's own coordinates and
        // catches a parent that cuts it.
        const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
        // A window the user sizes lays its buttons out anew at the smaller size.
        if ((fixed && !QRect(QPoint(0, 0), need).contains(r)) || b->visibleRegion().boundingRect() != b->rect())
            log.fail(label(b) + QStringLiteral(" \"") + b->text() + QLatin1Char('"'),
                     QStringLiteral("the button (%1,%2 %3x%4) is not whole in view in the window's %5x%6")
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height())
                         .arg(need.width())
                         .arg(need.height()));
    }
}

// Runs the screen check on a dialog with a sweep of its own, so that the failures are worded for
// that dialog. They are copied into this log; the counters of the inner sweep are dropped. It is
// used while the dialog is still open, since afterwards there is nothing to measure.
void WindowSweep::checkOpenedFits(QWidget* dialog)
{
    WindowSweep opened(dialog, FormClassName(dialog).isEmpty() ? QString::fromLatin1(dialog->metaObject()->className())
                                                               : FormClassName(dialog),
                       boxes_);
    opened.checkFitsScreen();
    log.failures << opened.log.failures;
}

// Waits until the window manager has framed each ordinary top-level window and then checks that
// the frame lies wholly within the available area of the screen. Without the wait the margins
// would still be zero and a frame reaching past the edge would go unseen.
void WindowSweep::checkOnScreen()
{
    // Only a window system that frames windows tells where a frame ends.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // Waiting runs the event loop, in which a window may close for good.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows << w;
    for (const QPointer<QWidget>& w : windows) {
        if (!w)
            continue;
        // Popups, tooltips and the like have other window types and get no frame, and frameless
        // windows ask for none; waiting for a frame on them would run out and log a failure.
        const Qt::WindowType type = w->windowType();
        if (!w->isVisible() || (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool) ||
            (w->windowFlags() & Qt::FramelessWindowHint))
            continue;
        const QString name = FormClassName(w).isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : FormClassName(w);
        // The condition also holds when the window closes or hides during the wait, so that this
        // is not taken for a missing frame. The same two questions are therefore asked again
        // below, before the geometry is read.
        if (!desktop::waitUntil([&w] {
                return !w || !w->isVisible() ||
                       (w->windowHandle() && w->windowHandle()->isExposed() && !w->windowHandle()->frameMargins().isNull());
            }))
            log.fail(QStringLiteral("frame of ") + name, QStringLiteral("the window manager never framed the window"));
        if (!w || !w->isVisible())
            continue;
        const QRect frame = w->frameGeometry();
        const QRect area = ui::availableScreenArea(w, frame);
        if (!area.contains(frame))
            log.fail(QStringLiteral("frame of ") + name,
                     QStringLiteral("the window with its frame (%1,%2 %3x%4) reaches past the screen's area (%5,%6 %7x%8)")
                         .arg(frame.x())
                         .arg(frame.y())
                         .arg(frame.width())
                         .arg(frame.height())
                         .arg(area.x())
                         .arg(area.y())
                         .arg(area.width())
                         .arg(area.height()));
    }
}

// A window is fixed when its minimum and maximum size are equal. Windows in the table of sizable
// ones must not be fixed and the others must be, so both mistakes are found. The frame positions
// are checked first; as that may run the event loop and close windows, the list of windows is
// taken anew after it.
void WindowSweep::checkFixedBorder()
{
    checkOnScreen();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (!w->isVisible() || (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool))
            continue;
        const bool keepsItsSize = !listedSizable(w);
        const bool fixed = w->minimumSize() == w->maximumSize();
        const QString name = FormClassName(w).isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : FormClassName(w);
        if (keepsItsSize && !fixed)
            log.fail(QStringLiteral("border of ") + name,
                     QStringLiteral("the window can be resized from %1x%2 to %3x%4: the window system draws a resize "
                                    "handle under it")
                         .arg(w->minimumWidth())
                         .arg(w->minimumHeight())
                         .arg(w->maximumWidth())
                         .arg(w->maximumHeight()));
        else if (!keepsItsSize && fixed)
            log.fail(QStringLiteral("border of ") + name, QStringLiteral("the window is held at %1x%2: the user cannot size it")
                                                              .arg(w->width())
                                                              .arg(w->height()));
    }
}

// Text of the edit boxes as "label=text", made for compareShown(), which looks the entries up by
// label.
QStringList WindowSweep::shownValues() const
{
    QStringList out;
    if (!window_)
        return out;
    QHash<QString, int> seen;
    for (const ctl::ImEdit* e : window_->findChildren<ctl::ImEdit*>()) {
        QString name = label(e);
        // Boxes with the same label are told apart by their order: "txtA", "txtA#1", "txtA#2".
        // Without the number the later ones would overwrite the earlier ones in the lookup. The
        // order in which Qt finds them must be the same in both snapshots for this to match.
        const int n = seen[name]++;
        if (n > 0)
            name += QStringLiteral("#%1").arg(n);
        out << name + QLatin1Char('=') + e->toPlainText();
    }
    return out;
}

// Compares a snapshot taken before closing with one taken after reopening, and counts each entry
// of the first. A field found only after reopening is not reported. Results go into the log passed
// in, which hides the member of the same name.
void WindowSweep::compareShown(const QStringList& before, const QStringList& after, SweepLog& log)
{
    QHash<QString, QString> reopened;
    // Split at the first equals sign only: "memo=a=b" gives the field memo with the text "a=b", so
    // a text may contain the sign itself.
    for (const QString& s : after)
        reopened.insert(s.section(QLatin1Char('='), 0, 0), s.section(QLatin1Char('='), 1));
    for (const QString& s : before) {
        const QString field = s.section(QLatin1Char('='), 0, 0);
        const QString shown = s.section(QLatin1Char('='), 1);
        ++log.compared;
        if (!reopened.contains(field))
            log.fail(field, QStringLiteral("missing after reopening"));
        else if (reopened.value(field) != shown)
            log.fail(field, QStringLiteral("shown %1 before closing, %2 after reopening").arg(quoted(shown), quoted(reopened.value(field))));
    }
}

// The reverse of typeNumber(): the box shows a sum that the screen computes, and whatever is typed
// over it must be gone once the focus has left.
void WindowSweep::typeOverTotal(ctl::ImNumber* box)
{
    const QString field = label(box);
    if (focusBox(box) != box) {
        log.fail(field, QStringLiteral("a visible, enabled number box does not take the focus"));
        return;
    }
    ++log.totals;
    QPointer<ctl::ImNumber> guard(box);
    // Value and emptiness are both kept, because an empty box and one holding 0 could not be told
    // apart by the value alone. They are read once, so the second typed text is compared with the
    // original sum as well.
    const double computed = box->value();
    const bool empty = box->isEmpty();
    // Two different numbers, so that a sum that happens to equal one of them cannot hide that the
    // typing was kept.
    for (const QString& typed : {QStringLiteral("5000"), QStringLiteral("1")}) {
        if (focusBox(box) != box)
            return;
        const int raised = typeText(box, typed);
        leave();
        if (!guard)
            return;
        if (box->isEmpty() != empty || box->value() != computed)
            log.fail(field, QStringLiteral("typed %1 over the computed sum %2: the box kept %3")
                                .arg(quoted(typed))
                                .arg(computed, 0, 'f', 0)
                                .arg(quoted(box->toPlainText())));
        log.boxes += raised;
        if (raised > 0)
            log.fail(field, QStringLiteral("typed %1 over the sum: a box was shown: %2").arg(quoted(typed), boxes_.last().text));
    }
}

// A picture of the window's texts: the cells of its grids, hidden ones included, and its edit
// boxes. pressCell() compares two of them to see whether a button did something. The size of each
// grid is part of it, so an added or removed row shows too.
QStringList WindowSweep::everything() const
{
    QStringList out;
    if (!window_)
        return out;
    for (const SpreadGrid* g : window_->findChildren<SpreadGrid*>()) {
        out << label(g) + QStringLiteral(" %1x%2").arg(g->maxCols()).arg(g->maxRows());
        for (int r = 1; r <= g->maxRows(); ++r)
            for (int c = 1; c <= g->maxCols(); ++c)
                out << g->getTextAt(c, r);
    }
    for (const ctl::ImEdit* e : window_->findChildren<ctl::ImEdit*>())
        out << label(e) + QLatin1Char('=') + e->toPlainText();
    return out;
}

// Presses one button cell by mouse or Space and requires an effect that can be seen: a dialog, a
// message box or a changed text. The neighbouring text cells are overwritten with a mark for the
// time of the press and put back afterwards.
void WindowSweep::pressCell(ModalDriver& modal, const std::function<int()>& fileDialogs, SpreadGrid* g, int col,
                            int row, bool space)
{
    const QString field = QStringLiteral("%1 column %2").arg(label(g)).arg(col);
    const QString gesture = space ? QStringLiteral("Space") : QStringLiteral("click");
    // The row's open text cells are marked first: a button composing a text
    // into its row shows by writing over the mark, however often it is pressed.
    const QString mark = QStringLiteral("(sweep)");
    std::vector<std::pair<int, QString>> marked;
    for (int c = 1; c <= g->maxCols(); ++c)
        if (c != col && g->cellType(c, row) == spread::TypeEdit && !(g->protect() && g->isCellLocked(c, row))) {
            marked.emplace_back(c, g->getTextAt(c, row));
            g->setTextAt(c, row, mark);
        }
    // Taken after the marks are set, so the marks themselves do not count as a change made by the
    // button.
    const QStringList before = everything();
    const int boxesBefore = boxes_.count(), dialogsBefore = fileDialogs ? fileDialogs() : 0;
    // The button may close the window or rebuild the grid. From here on the grid is reached
    // through this pointer, and a null one means that there is nothing left to compare.
    QPointer<SpreadGrid> grid(g);
    bool pressed = false;
    QString opened;
    const bool modalShown = modal.run(
        [&] {
            // The second function is handed the dialog while it is open, the one moment at which
            // its border, its size and its class name can be read.
            safely(g, gesture, [&] {
                pressed = space ? mouse::spaceOnCell(g, col, row) : mouse::clickCell(g, col, row);
            });
        },
        [&](QWidget* w) {
            opened = w->metaObject()->className();
            checkFixedBorder();
            checkOpenedFits(w);
        });
    // Whatever closed it, the dialog gives the focus back to the grid it was
    // opened from, once the window manager has given the screen back.
    if (modalShown && grid && alive() &&
        !desktop::waitUntil([&] { return ctl::controlOf(QApplication::focusWidget()) == grid; }))
        log.fail(field, QStringLiteral("row %1: after %2 closed the focus is on %3, not back in the grid%4")
                            .arg(row)
                            .arg(opened, label(QApplication::focusWidget()), focusOnServer()));
    // Must be worked out before the marks are replaced: putting the old texts back would itself be
    // a difference from the picture taken above.
    const bool changed = grid && alive() && everything() != before;
    // The press may have removed rows or columns, hence the bounds. A cell gets its old text back
    // only if it still holds the mark; one the button wrote into keeps the new text.
    if (grid && row <= grid->maxRows())
        for (const auto& [c, text] : marked)
            if (c <= grid->maxCols() && grid->getTextAt(c, row) == mark)
                grid->setTextAt(c, row, text);
    // A dialog proves that the press arrived, so a helper reporting no press is a failure only if
    // no dialog came up either.
    if (!pressed && !modalShown) {
        log.fail(field, QStringLiteral("row %1: the button cell cannot be reached to %2 it").arg(row).arg(gesture));
        return;
    }
    const int raised = boxes_.count() - boxesBefore;
    log.boxes += raised;
    // File dialogs are counted through the caller's function, since they need not come up as a
    // modal window that was seen above. Without that function they count as none.
    const bool dialog = modalShown || (fileDialogs && fileDialogs() != dialogsBefore);
    // Silent only if the grid and the window still exist; a press that closed the window has
    // plainly done something.
    if (!dialog && raised == 0 && !changed && grid && alive())
        log.fail(field, QStringLiteral("row %1: %2 on the button cell \"%3\" did nothing (no dialog, no text changed, no box)")
                            .arg(row)
                            .arg(gesture)
                            .arg(grid ? grid->getTextAt(col, row) : QString()));
}

// Presses each visible button cell twice, once by click and once by Space, and counts it once.
// Columns in inert, written as "label column n", are left out because a press there is expected to
// show nothing.
void WindowSweep::pressButtonCells(ModalDriver& modal, const std::function<int()>& fileDialogs, const QStringList& inert)
{
    if (!window_)
        return;
    for (QPointer<SpreadGrid> g : window_->findChildren<SpreadGrid*>()) {
        if (!alive())
            return;
        if (!g || !g->isVisible() || !g->isEnabled())
            continue;
        for (int col = 1; g && col <= g->maxCols(); ++col) {
            if (g->isColHidden(col) || inert.contains(QStringLiteral("%1 column %2").arg(label(g)).arg(col)))
                continue;
            // The number of rows is asked on each turn, as a press may add or remove rows of the
            // very grid being walked.
            for (int row = 1; g && row <= g->maxRows(); ++row) {
                if (g->isRowHidden(row) || g->cellType(col, row) != spread::TypeButton)
                    continue;
                ++log.buttons;
                for (bool space : {false, true}) {
                    if (!g || !alive())
                        return;
                    pressCell(modal, fileDialogs, g, col, row, space);
                }
            }
        }
    }
}

// Returns the complaint as text, or an empty text if the focus is right. For a window with an
// Enter order the focus must be on its first visible, enabled field; for the others it must merely
// not rest on a button, and no focus at all passes.
QString WindowSweep::openingFocus(QWidget* dialog)
{
    // Only the windows that walk their fields by Enter have a first field.
    clsFocus order;
    if (qobject_cast<QuickInputDialog*>(dialog) || qobject_cast<ReportScreenFrame*>(dialog))
        order.SetControls(dialog);
    QWidget* first = nullptr;
    for (int i = 0; !first && i <= order.UpperBound(); ++i)
        if (QWidget* w = order.ControlAt(i); w && w->isVisibleTo(dialog) && w->isEnabled())
            first = w;
    // Gives the control rather than the inner widget with the focus, and null while the focus is
    // still outside the dialog, as it is for a moment after opening.
    const auto focused = [dialog] {
        QWidget* f = QApplication::focusWidget();
        return f && (f == dialog || dialog->isAncestorOf(f)) ? ctl::controlOf(f) : nullptr;
    };
    // The focus follows once the window is active, so it is waited for. Whether the wait succeeded
    // is not asked here; the lines below read the focus anew and decide.
    desktop::waitUntil([&] { return first ? focused() == first : focused() != nullptr; }, 3000);
    QWidget* now = focused();
    if (first ? now != first : qobject_cast<QAbstractButton*>(now) != nullptr)
        return QStringLiteral("%1 opens with the focus on %2, not on its first input %3")
            .arg(FormClassName(dialog), label(now), label(first));
    return QString();
}

// Clicks each push button with the focus on the given field, checks the dialog that opens, closes
// it by Escape and checks where the focus goes. Buttons named in skip are not pressed. focusTo
// gives, by button label, the control expected to have the focus afterwards where that is not the
// one that had it before.
void WindowSweep::pressDialogButtons(ModalDriver& modal, QWidget* from, const QStringList& skip,
                                     const QHash<QString, QString>& focusTo)
{
    if (!window_ || !from)
        return;
    const QPointer<QWidget> start(from);
    // One button of an array stands for the rest: they open the same dialog
    // for different fields (マスタ表示, 置換文字列挿入, ...).
    QSet<QString> opening;
    for (QPointer<QAbstractButton> b : window_->findChildren<QAbstractButton*>()) {
        if (!alive() || !start)
            return;
        // An array button is passed over once one of its array has opened a dialog, unless focusTo
        // names it: such a button has an expectation of its own and must be pressed itself.
        if (!b || !qobject_cast<QPushButton*>(b) || !b->isVisibleTo(window_) || !b->isEnabled() ||
            skip.contains(b->objectName()) || (opening.contains(b->objectName()) && !focusTo.contains(label(b))))
            continue;
        // The field has the focus, the window made active by the window manager
        // (a click would open a list box's list).
        auto* frame = qobject_cast<ReportScreenFrame*>(window_.data());
        // Put back before each button, because the click or the dialog before may have left the
        // focus elsewhere, and the question after closing is whether it returns to this field.
        if (ctl::controlOf(QApplication::focusWidget()) != start) {
            desktop::showActive(start->window());
            if (frame)
                frame->ScrollToControl(start);
            start->setFocus(Qt::MouseFocusReason);
            desktop::waitUntil([&] { return !start || ctl::controlOf(QApplication::focusWidget()) == start; }, 3000);
        }
        // The waiting above runs the event loop, and scrolling may run handlers, so button, field
        // and window are looked at again after each of the two.
        if (!b || !start || !alive())
            continue;
        if (frame)
            frame->ScrollToControl(b);
        if (!b || !b->isVisible() || !alive())
            continue;
        // The click gives the focus to the button only where it takes it, else
        // the field keeps it; the dialog gives it back there.
        mouse::pressTarget(b, b->rect().center());
        QWidget* had = (b->focusPolicy() & Qt::ClickFocus) ? b.data() : start.data();
        QString opened, openedOn;
        const bool shown = modal.run(
            [&] { safely(b, QStringLiteral("click on %1").arg(b->text()), [&] { mouse::click(b); }); },
            [&](QWidget* w) {
                opened = FormClassName(w);
                // The window must be active before its focus means anything. Size and focus are
                // checked next, while it is open, and only then does Escape close it; the wait
                // keeps the next step from starting while it is still shown.
                desktop::waitActive(w);
                checkOpenedFits(w);
                openedOn = openingFocus(w);
                desktop::escape();
                desktop::waitUntil([w] { return !w->isVisible(); }, 3000);
            });
        // A button that opened nothing modal is not a failure here and does not count as a dialog.
        // It is not entered in the set below either, so the next button of its array still gets
        // its turn.
        if (!shown)
            continue;
        if (b && ctl::arrayIndex(b) >= 0)
            opening << b->objectName();
        ++log.dialogs;
        const QString field = QStringLiteral("%1 \"%2\"").arg(label(b), b ? b->text() : QString());
        if (!openedOn.isEmpty())
            log.fail(field, openedOn);
        if (!alive())
            continue;
        // The expectation given for this button wins over the usual one. Labels are compared, not
        // widgets, since focusTo names controls by label.
        const QString wanted = focusTo.value(label(b), label(had));
        if (!desktop::waitUntil([&] { return label(ctl::controlOf(QApplication::focusWidget())) == wanted; }))
            log.fail(field, QStringLiteral("after %1 closed the focus is on %2, not on %3%4")
                                .arg(opened, label(QApplication::focusWidget()), wanted, focusOnServer()));
    }
}

// Returns the first number cell or number box whose value lies outside its own limits, or an empty
// text. The whole window is searched and not one field, because a value typed at its limit may
// push a computed one past its own.
QString WindowSweep::pastLimits() const
{
    if (!window_)
        return QString();
    for (SpreadGrid* g : window_->findChildren<SpreadGrid*>())
        for (int r = 1; r <= g->maxRows(); ++r)
            for (int c = 1; c <= g->maxCols(); ++c) {
                if (g->cellType(c, r) != spread::TypeFloat)
                    continue;
                const QString data = g->getTextAt(c, r);
                // An empty cell holds no number; read as 0 it would seem to break a minimum above
                // 0.
                if (data.isEmpty())
                    continue;
                // The limits belong to the cell named by the grid's column and row, so these are
                // moved although the method is const. A caller relying on its own position has to
                // set it again.
                g->setCol(c);
                g->setRow(r);
                const double v = vb::Val(data);
                if (v > g->typeFloatMax() || v < g->typeFloatMin())
                    return QStringLiteral("%1 cell (%2,%3) holds %4 past its limits %5..%6")
                        .arg(label(g))
                        .arg(c)
                        .arg(r)
                        .arg(data)
                        .arg(g->typeFloatMin(), 0, 'g', 15)
                        .arg(g->typeFloatMax(), 0, 'g', 15);
            }
    for (const ctl::ImNumber* n : window_->findChildren<ctl::ImNumber*>())
        if (!n->isEmpty() && (n->value() > n->maxValue() || n->value() < n->minValue()))
            return QStringLiteral("%1 holds %2 past its limits").arg(label(n)).arg(n->value(), 0, 'g', 15);
    return QString();
}

// Types a number too large and then the maximum itself into each number column, at its first open
// number cell, and puts the old content back. The first must leave the cell within its maximum.
// After the second no cell or box of the window may be past its limits.
void WindowSweep::typePastCellLimits()
{
    if (!window_)
        return;
    for (QPointer<SpreadGrid> g : window_->findChildren<SpreadGrid*>()) {
        if (!alive())
            return;
        if (!g || !g->isVisible() || !g->isEnabled())
            continue;
        using namespace spread;
        if (g->operationMode() != OperationNormal && g->operationMode() != OperationRowMode)
            continue;
        // Each typed number column at its first open row.
        for (int col = 1; g && col <= g->maxCols(); ++col) {
            if (g->isColHidden(col))
                continue;
            int row = 1;
            // Passes over hidden and locked rows and cells of other types until a number cell is
            // found, so other kinds of cell above it do not exclude the column.
            while (row <= g->maxRows() &&
                   (g->isRowHidden(row) || g->cellType(col, row) != TypeFloat || (g->protect() && g->isCellLocked(col, row))))
                ++row;
            if (row > g->maxRows())
                continue;
            ++log.cells;
            const QString field = QStringLiteral("%1 cell (%2,%3)").arg(label(g)).arg(col).arg(row);
            g->setCol(col);
            g->setRow(row);
            const double max = g->typeFloatMax();
            const QString before = g->getTextAt(col, row);
            // Returns the boxes raised by this one typing, so that the results of both can be
            // added up.
            const auto typeCell = [&](const QString& text) {
                const int raised = boxes_.count();
                typeIntoCell(g, col, row, text);
                return boxes_.count() - raised;
            };
            // The digits before the decimal point, as for the number boxes: 9999.99 has four, and
            // six nines are typed.
            const int digits = max >= 1 ? int(std::floor(std::log10(std::min(max, 1e15)))) + 1 : 1;
            const QString big(digits + 2, QLatin1Char('9'));
            int raised = typeCell(big);
            if (!g || !alive())
                return;
            if (vb::Val(g->getTextAt(col, row)) > max)
                log.fail(field, QStringLiteral("typed %1 past the maximum %2: the cell holds %3")
                                    .arg(quoted(big))
                                    .arg(max, 0, 'g', 15)
                                    .arg(g->getTextAt(col, row)));
            // The maximum itself: whatever it makes is held or left empty, with one box.
            if (max < 1e15) {
                raised += typeCell(QString::number(std::floor(max)));
                if (!g || !alive())
                    return;
                // Asked of the whole window, since the amounts computed from this cell are the
                // ones likely to overflow when it holds its maximum.
                const QString past = pastLimits();
                if (!past.isEmpty())
                    log.fail(field, QStringLiteral("typed its maximum: %1").arg(past));
            }
            log.boxes += raised;
            // The texts shown are the last ones recorded, as many as were counted; this has to
            // come before the old content is typed back, which could record more.
            if (raised > 1)
                log.fail(field, QStringLiteral("%1 boxes for one typed value: %2")
                                    .arg(raised)
                                    .arg(boxes_.texts().mid(boxes_.count() - raised).join(QStringLiteral(" | "))));
            typeCell(before);
            if (!g || !alive())
                return;
        }
    }
}

// --- the mouse on grids low in the page, buttons pressed while a cell is typed ---

namespace {

// The container of the page the widget stands on; nullptr outside one.
ctl::SSScroll* pageOf(const QWidget* w)
{
    // Climbs through the parents until one of them is the canvas of a scrolling page, so the
    // innermost page is returned when pages are nested.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* s = ctl::SSScroll::ofCanvas(p))
            return s;
    return nullptr;
}

// The grid's first shown, open button cell, or (`button` false) its first
// cell a person types a text or a number into.
bool firstCell(SpreadGrid* g, bool button, int& col, int& row)
{
    using namespace spread;
    for (row = 1; row <= g->maxRows(); ++row)
        for (col = 1; col <= g->maxCols(); ++col) {
            if (g->isColHidden(col) || g->isRowHidden(row) || (g->protect() && g->isCellLocked(col, row)))
                continue;
            const int type = g->cellType(col, row);
            // Date, list and tick cells are typed cells too, but are not wanted here: the callers
            // type a short text or number, or expect a double click to open a plain editor.
            if (button ? type == TypeButton
                       : isTypedCell(g, col, row) && (type == TypeEdit || type == TypeFloat || type == TypeInteger))
                return true;
        }
    return false;
}

// A value the cell takes that differs from what it shows; "" for none.
QString newValueFor(SpreadGrid* g, int col, int row)
{
    using namespace spread;
    g->setCol(col);
    g->setRow(row);
    const int type = g->cellType(col, row);
    const QString now = g->getTextAt(col, row);
    // The first candidate that fits the limits and differs from the present number. A cell showing
    // 7 gives 8; one limited to 0..5 and showing 1 gives 2. If none is left the text is empty and
    // the callers leave the cell alone.
    for (int v : {7, 8, 1, 2}) {
        if (type == TypeFloat && (v < g->typeFloatMin() || v > g->typeFloatMax()))
            continue;
        if (type == TypeInteger && (v < g->typeIntegerMin() || v > g->typeIntegerMax()))
            continue;
        if (!now.isEmpty() && QString(now).remove(QLatin1Char(',')).toDouble() == v)
            continue;
        return QString::number(v);
    }
    return QString();
}

// Text cells must show exactly what was typed. Number cells are compared by value, so a typed "7"
// shown as "7.00" holds. An empty number cell does not, although it would read as 0.
bool showsTyped(SpreadGrid* g, int col, int row, const QString& typed)
{
    const QString shown = g->getTextAt(col, row);
    if (g->cellType(col, row) == spread::TypeEdit)
        return shown == typed;
    return !shown.isEmpty() && QString(shown).remove(QLatin1Char(',')).toDouble() == typed.toDouble();
}

// The middle of what shows of the cell, in its grid's cell area; null when
// too little of it shows.
QPoint shownPoint(SpreadGrid* g, int col, int row)
{
    const QRect inGrid = g->cellRect(col, row);
    if (inGrid.isEmpty() || !g->isCellVisible(col, row))
        return QPoint();
    // The rectangle comes in the grid's coordinates and is moved to those of its cell area, then
    // cut twice: by the area itself, and by what the surrounding page leaves visible of it. The
    // centre is taken from the remainder, so it lies on a part that shows.
    QRect shown(g->viewport()->mapFrom(g, inGrid.topLeft()), inGrid.size());
    shown &= g->viewport()->rect();
    shown &= g->viewport()->visibleRegion().boundingRect();
    // A strip narrower or lower than 6 gives no point. QPoint() is the null point, which callers
    // test with isNull() before they click.
    if (shown.width() < 6 || shown.height() < 6)
        return QPoint();
    return shown.center();
}

// Scrolls the page so that the cell stands cut off by its bottom and right
// edges (as far as the page goes).
void cutByEdges(ctl::SSScroll* page, SpreadGrid* g, int col, int row)
{
    const QRect inGrid = g->cellRect(col, row);
    // Taken in the coordinates of the page's canvas, because the scroll positions count in those.
    const QRect cell(g->mapTo(page->canvas(), inGrid.topLeft()), inGrid.size());
    const int cut = 4;
    // For a cell whose lower edge is at 700 in a view 500 high the position is 700 + 4 - 500 =
    // 204, and the view spans 204 to 703. A cell near the top would give a negative position,
    // which becomes 0. Width works the same way.
    page->setVPosition(std::max(0, cell.bottom() + 1 + cut - page->visibleHeight()));
    page->setHPosition(std::max(0, cell.right() + 1 + cut - page->visibleWidth()));
}

// What stands at the point of the grid's cell area now, when not the grid.
QString coveredBy(SpreadGrid* g, QPoint at)
{
    // Text for a failure message: empty if the grid is gone or its cell area is still topmost at
    // the point, else the widget now lying there and the class of its window.
    QWidget* w = g ? QApplication::widgetAt(g->viewport()->mapToGlobal(at)) : nullptr;
    if (!g || w == g->viewport())
        return QString();
    return QStringLiteral(" (the point is now under %1 of %2)")
        .arg(w ? WindowSweep::label(w) : QStringLiteral("nothing"),
             w ? QString::fromLatin1(w->window()->metaObject()->className()) : QString());
}

}  // namespace

// For each grid on a scrolling page, clicks its first button cell and double-clicks its first
// typed cell while they stand near the edge of the view. The page must not scroll under the
// pointer, and the click or double click must take effect. Returned is a line for each cell tried,
// passed or not; cells that cannot be brought into view are noted and are no failure.
QStringList WindowSweep::clickCellsAtPageEdges(ModalDriver& modal)
{
    QStringList seen;
    if (!window_)
        return seen;
    desktop::showActive(window_->window());
    for (QPointer<SpreadGrid> g : window_->findChildren<SpreadGrid*>()) {
        if (!alive())
            break;
        ctl::SSScroll* page = g ? pageOf(g) : nullptr;
        if (!g || !page || !g->isVisible() || !g->isEnabled()
            || (g->operationMode() != spread::OperationNormal && g->operationMode() != spread::OperationRowMode))
            continue;
        for (bool button : {true, false}) {
            int col = 0, row = 0;
            if (!g || !alive() || !firstCell(g, button, col, row))
                continue;
            const QString where = QStringLiteral("%1 (%2,%3) %4")
                                      .arg(label(g))
                                      .arg(col)
                                      .arg(row)
                                      .arg(button ? QStringLiteral("click") : QStringLiteral("double click"));
            // Another cell active, the focus outside the grid.
            int otherCol = 1, otherRow = 1;
            while (otherCol < g->maxCols() && g->isColHidden(otherCol))
                ++otherCol;
            while (otherRow < g->maxRows() && g->isRowHidden(otherRow))
                ++otherRow;
            // The active cell must not be the one about to be clicked, since it is the change of
            // the active cell that could make the page scroll. If the first visible cell is the
            // target, the next row is taken when there is one.
            if (otherCol == col && otherRow == row && g->maxRows() > row)
                ++otherRow;
            g->setActiveCell(otherCol, otherRow);
            if (QWidget* f = QApplication::focusWidget())
                f->clearFocus();
            // Moved twice: the page's scroll bars come and go with the first move.
            for (int i = 0; i < 2; ++i) {
                // Geometry changes reach the widgets through posted events, so these are delivered
                // before the cell's position is worked out again.
                cutByEdges(page, g, col, row);
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
            const QPoint at = shownPoint(g, col, row);
            // Another widget may lie over the point even though the grid counts it as visible, and
            // the press would go to that widget. Such a cell is noted and not clicked.
            if (at.isNull() || QApplication::widgetAt(g->viewport()->mapToGlobal(at)) != g->viewport()) {
                seen << where + QStringLiteral(": does not show at the page's edge");
                continue;
            }
            const int x = page->hPosition(), y = page->vPosition();
            QString result;
            if (button) {
                int clicked = 0;
                // Counts only signals for this very cell; one for another cell means the click
                // landed elsewhere and leaves the count at 0. The connection refers to a local
                // counter and so must not outlive this block. Qt drops it by itself if the grid is
                // destroyed.
                const QMetaObject::Connection spy = QObject::connect(
                    g, &SpreadGrid::buttonClicked, g, [&](int c, int r, int) { clicked += c == col && r == row; });
                desktop::press(g->viewport(), at);
                // Measured between press and release: if the page moves here, the release lands on
                // another place than the press and no click results.
                const int dx = page->hPosition() - x, dy = page->vPosition() - y;
                // Released where it was pressed, wherever the cell went.
                modal.run([] { desktop::release(); }, [](QWidget*) {});
                if (g)
                    QObject::disconnect(spy);
                result = QStringLiteral("the page moved by (%1,%2) on the press, the click %3")
                             .arg(dx)
                             .arg(dy)
                             .arg(clicked ? QStringLiteral("acted") : QStringLiteral("did not act"));
                if (dx || dy || !clicked)
                    log.fail(where, result + coveredBy(g, at));
            } else {
                modal.run([&] { desktop::doubleClick(g->viewport(), at); }, [](QWidget*) {});
                // The editor may open a little after the double click. The wait also ends if the
                // grid disappears, which the next line checks.
                desktop::waitUntil([&] { return !g || g->editMode(); }, 3000);
                if (!g)
                    break;
                const int dx = page->hPosition() - x, dy = page->vPosition() - y;
                // Edit mode alone is not enough, as a page that moved may have opened a
                // neighbouring cell.
                const bool opened = g->editMode() && g->activeCol() == col && g->activeRow() == row;
                result = QStringLiteral("the page moved by (%1,%2), (%3,%4) %5")
                             .arg(dx)
                             .arg(dy)
                             .arg(g->activeCol())
                             .arg(g->activeRow())
                             .arg(g->editMode() ? QStringLiteral("opened") : QStringLiteral("not opened"));
                if (dx || dy || !opened)
                    log.fail(where, result + coveredBy(g, at));
                // Closed before the next grid is tried, so that no open editor takes part in its
                // clicks.
                g->setEditMode(false);
            }
            seen << where + QStringLiteral(": ") + result;
        }
    }
    return seen;
}

// Tries the first open list cell of each column by mouse: a second click must open it without
// dropping the list, keys must then edit an editable cell or leave a plain one unchanged, and a
// click on the arrow must drop the list and keep it down. Returns a line for each cell tried.
QStringList WindowSweep::listCellsByHand(ModalDriver& modal)
{
    QStringList seen;
    if (!window_)
        return seen;
    auto* frame = qobject_cast<ReportScreenFrame*>(window_);
    desktop::showActive(window_->window());
    const int interval = QApplication::doubleClickInterval();
    // The list of an open cell belongs to a combo box living in the grid's cell area; null means
    // that none is dropped at the moment.
    const auto shownList = [](SpreadGrid* g) -> QAbstractItemView* {
        for (QComboBox* cb : g->viewport()->findChildren<QComboBox*>())
            if (cb->view()->isVisible())
                return cb->view();
        return nullptr;
    };
    for (QPointer<SpreadGrid> g : window_->findChildren<SpreadGrid*>()) {
        if (!alive())
            break;
        if (!g || !g->isVisible() || !g->isEnabled()
            || (g->operationMode() != spread::OperationNormal && g->operationMode() != spread::OperationRowMode))
            continue;
        for (int col = 1; g && alive() && col <= g->maxCols(); ++col) {
            int row = 0;
            for (int r = 1; r <= g->maxRows() && !row; ++r)
                if (g->cellType(col, r) == spread::TypeComboBox && isTypedCell(g, col, r))
                    row = r;
            if (!row)
                continue;
            const bool editable = g->isComboEditable(col, row);
            g->setCol(col);
            g->setRow(row);
            const int entries = g->typeComboBoxCount();
            const QString where = QStringLiteral("%1 (%2,%3) %4")
                                      .arg(label(g))
                                      .arg(col)
                                      .arg(row)
                                      .arg(editable ? QStringLiteral("editable") : QStringLiteral("plain"));
            // Scrolls the cell into view on a report screen, lets the pending layout and scrolling
            // take place, and gives the point to click. It is asked again before the arrow,
            // because typing and Enter may have moved the view.
            const auto pointAt = [&] {
                if (frame)
                    frame->ScrollToControl(g, col, row);
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
                return shownPoint(g, col, row);
            };
            QPoint at = pointAt();
            if (at.isNull()) {
                seen << where + QStringLiteral(": not in view");
                continue;
            }
            const QString before = g->getTextAt(col, row);
            desktop::click(g->viewport(), at);
            if (!desktop::waitUntil([&] { return !g || (g->activeCol() == col && g->activeRow() == row); }, 3000)) {
                seen << where + QStringLiteral(": the click did not make it active");
                continue;
            }
            if (g->editMode())
                g->setEditMode(false);
            // Clicked again, later than a double click: a double click's time of none.
            QApplication::setDoubleClickInterval(0);
            // With the interval at 0 this click is not joined with the one before into a double
            // click. The old interval is put back right after the wait, since it holds for the
            // whole application.
            desktop::click(g->viewport(), at);
            desktop::waitUntil([&] { return !g || g->editMode(); }, 3000);
            QApplication::setDoubleClickInterval(interval);
            if (!g)
                break;
            QCoreApplication::processEvents();
            // Edit mode and list are read before the keys are sent, as Enter closes the editor and
            // the list with it.
            const bool opened = g->editMode();
            const bool dropped = shownList(g) != nullptr;
            const QString typed = editable ? QStringLiteral("7") : QStringLiteral("x");
            modal.run(
                [&] {
                    if (editable)
                        desktop::key(0xff08);  // BackSpace: the cell's last character
                    desktop::type(typed);
                    desktop::enter();
                },
                [](QWidget*) {});
            desktop::waitUntil([&] { return !g || !g->editMode(); }, 3000);
            if (!g)
                break;
            const QString after = g->getTextAt(col, row);
            // BackSpace takes the last character and 7 is added, so "12" becomes "17" in an
            // editable cell. A plain cell must ignore the x and keep its text.
            const QString want = editable ? before.left(before.size() - 1) + typed : before;
            QString result = QStringLiteral("second click: %1, list %2; %3%4, Enter: \"%5\" -> \"%6\"")
                                 .arg(opened ? QStringLiteral("open") : QStringLiteral("not open"))
                                 .arg(dropped ? QStringLiteral("down") : QStringLiteral("up"))
                                 .arg(editable ? QStringLiteral("BackSpace, ") : QString())
                                 .arg(typed)
                                 .arg(before)
                                 .arg(after);
            const bool keysOk = opened && !dropped && after == want;
            // Its arrow.
            at = pointAt();
            // Shifted from the grid's coordinates to those of its cell area, in which the click is
            // given. The arrow takes up the right end of the cell, so half its width in from the
            // edge is its middle.
            const QRect cell = g->cellRect(col, row).translated(-g->viewport()->pos());
            const QPoint arrow(cell.right() - SpreadDelegate::comboArrowWidth() / 2, at.y());
            desktop::click(g->viewport(), arrow);
            const bool down = desktop::waitUntil([&] { return !g || shownList(g); }, 3000);
            QCoreApplication::processEvents();
            // Asked again after the events have run: a list that opens on the press and closes on
            // the release was down for a moment, but is of no use to a person. The result line
            // tells the two apart.
            const bool stays = g && shownList(g);
            if (stays) {
                modal.run([] { desktop::escape(); }, [](QWidget*) {});
                desktop::waitUntil([&] { return !g || !shownList(g); }, 3000);
            }
            if (!g)
                break;
            if (g->editMode())
                g->setEditMode(false);
            // A list of no entries has nothing to drop.
            result += QStringLiteral("; arrow: list %1 (%2 entries)")
                          .arg(stays ? QStringLiteral("down") : down ? QStringLiteral("down, then up") : QStringLiteral("up"))
                          .arg(entries);
            // The arrow is held against the cell only if the list has entries.
            if (!keysOk || (entries > 0 && !stays))
                log.fail(where, result);
            seen << where + QStringLiteral(": ") + result;
        }
    }
    return seen;
}

// Clicks a cell, presses Enter so that the active cell moves on, and double-clicks the first cell
// again, which must open it. This finds a grid that loses the double click after a keyboard move.
// Cells from which Enter leaves the grid are noted and not failed.
QStringList WindowSweep::clickAfterEnter(ModalDriver& modal)
{
    QStringList seen;
    if (!window_)
        return seen;
    auto* frame = qobject_cast<ReportScreenFrame*>(window_);
    desktop::showActive(window_->window());
    for (QPointer<SpreadGrid> g : window_->findChildren<SpreadGrid*>()) {
        if (!alive())
            break;
        int col = 0, row = 0;
        if (!g || !g->isVisible() || !g->isEnabled()
            || (g->operationMode() != spread::OperationNormal && g->operationMode() != spread::OperationRowMode)
            || !firstCell(g, false, col, row))
            continue;
        const QString where = QStringLiteral("%1 (%2,%3)%4")
                                  .arg(label(g))
                                  .arg(col)
                                  .arg(row)
                                  .arg(g->operationMode() == spread::OperationRowMode ? QStringLiteral(" row mode")
                                                                                      : QString());
        const auto pointAt = [&] {
            if (frame)
                frame->ScrollToControl(g, col, row);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            return shownPoint(g, col, row);
        };
        // Into the grid by a click on the cell, another one active.
        if (QWidget* f = QApplication::focusWidget())
            f->clearFocus();
        // Makes a neighbour active so that the click has to change the cell: the one to the right,
        // or in the last column the one below. In column 3 of 3 and row 1 the choice is column 3,
        // row 2.
        if (g->activeCol() == col && g->activeRow() == row)
            g->setActiveCell(col < g->maxCols() ? col + 1 : col, row < g->maxRows() && col == g->maxCols() ? row + 1 : row);
        QPoint at = pointAt();
        if (at.isNull()) {
            seen << where + QStringLiteral(": not in view");
            continue;
        }
        desktop::click(g->viewport(), at);
        if (!desktop::waitUntil([&] { return !g || (g->hasFocus() && g->activeCol() == col && g->activeRow() == row); },
                                3000)) {
            seen << where + QStringLiteral(": the click took no focus");
            continue;
        }
        modal.run([] { desktop::enter(); }, [](QWidget*) {});
        if (!g)
            break;
        const int toCol = g->activeCol(), toRow = g->activeRow();
        // Without another active cell in this same grid the double click would test nothing about
        // a move by Enter.
        if (!g->hasFocus() || (toCol == col && toRow == row)) {
            seen << where + QStringLiteral(": Enter left the grid");
            continue;
        }
        // Asked anew, as the grid or the page may have scrolled to follow the active cell.
        at = pointAt();
        if (at.isNull()) {
            seen << where + QStringLiteral(": not in view after Enter");
            continue;
        }
        modal.run([&] { desktop::doubleClick(g->viewport(), at); }, [](QWidget*) {});
        desktop::waitUntil([&] { return !g || g->editMode(); }, 3000);
        if (!g)
            break;
        const bool opened = g->editMode() && g->activeCol() == col && g->activeRow() == row;
        const QString result = QStringLiteral("Enter to (%1,%2), double click: (%3,%4) %5")
                                   .arg(toCol)
                                   .arg(toRow)
                                   .arg(g->activeCol())
                                   .arg(g->activeRow())
                                   .arg(g->editMode() ? QStringLiteral("opened") : QStringLiteral("not opened"));
        if (!opened)
            log.fail(where, result + coveredBy(g, at));
        g->setEditMode(false);
        seen << where + QStringLiteral(": ") + result;
    }
    return seen;
}

// Types into a cell and, while it is still open, presses each button of the window down without
// clicking it. The press must end the edit and the cell must hold what was typed, because a
// button's action would otherwise work with the old value.
QStringList WindowSweep::pressButtonsWhileTyping()
{
    QStringList seen;
    if (!window_)
        return seen;
    auto* frame = qobject_cast<ReportScreenFrame*>(window_);
    desktop::showActive(window_->window());
    // The cells typed into: the first of each grid, in turn while a cell
    // turns out to compute a value of its own in place of the one typed.
    std::vector<std::tuple<QPointer<SpreadGrid>, int, int>> cells;
    for (SpreadGrid* each : window_->findChildren<SpreadGrid*>()) {
        int c = 0, r = 0;
        // A cell without a second value to type is left out, since a change could not be seen
        // there.
        if (each->isVisible() && each->isEnabled() && firstCell(each, false, c, r) && !newValueFor(each, c, r).isEmpty())
            cells.emplace_back(each, c, r);
    }
    size_t candidate = 0;
    // Until one cell has shown a typed value, a mismatch may be due to the cell itself and the
    // next candidate is tried. Afterwards the cell is known to keep its input, and a mismatch is
    // blamed on the button.
    bool proven = false;  // the cell has shown what was typed
    QPointer<SpreadGrid> g;
    int col = 0, row = 0;
    const auto typeInto = [&](SpreadGrid* grid, const QString& typed) {
        // Each time into a grid that has not got the focus, as the first.
        if (QWidget* f = QApplication::focusWidget())
            f->clearFocus();
        // A click on the active cell would open it only after the double-click
        // time: the person clicks a cell that is not the active one.
        if (grid->activeCol() == col && grid->activeRow() == row) {
            // Activates a neighbour in the same row, to the right or from the last column to the
            // left, and in a grid of one column a neighbour above or below. A grid of a single
            // cell stays as it is.
            if (grid->maxCols() > 1)
                grid->setActiveCell(col < grid->maxCols() ? col + 1 : col - 1, row);
            else if (grid->maxRows() > 1)
                grid->setActiveCell(col, row < grid->maxRows() ? row + 1 : row - 1);
        }
        if (frame)
            frame->ScrollToControl(grid, col, row);
        // The grid's own view follows its active cell a moment later.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QPoint at = shownPoint(grid, col, row);
        if (at.isNull())
            return false;
        desktop::click(grid->viewport(), at);
        // Typed right after the click without a wait, as a quick person would; what is waited for
        // is the open editor.
        desktop::type(typed);
        return desktop::waitUntil([&] { return grid->editMode(); }, 3000);
    };
    // Loads the current candidate into grid, column and row. False means that the candidates are
    // used up or that the grid of this one is gone; the loop then ends.
    const auto take = [&] {
        if (candidate >= cells.size())
            return false;
        std::tie(g, col, row) = cells[candidate];
        return !g.isNull();
    };
    if (!take())
        return seen;
    QSet<QString> pressed;
    const QList<QPushButton*> buttons = window_->findChildren<QPushButton*>();
    for (int i = 0; i < buttons.size(); ++i) {
        const QPointer<QPushButton> b = buttons[i];
        if (!alive() || !g)
            break;
        const QString cell = QStringLiteral("%1 (%2,%3)").arg(label(g)).arg(col).arg(row);
        // A button with a menu would open it on the press, and the menu would take over the mouse.
        if (!b || !b->isVisibleTo(window_) || !b->isEnabled() || b->menu())
            continue;
        bool inGrid = false;
        for (QWidget* p = b->parentWidget(); p && !inGrid; p = p->parentWidget())
            inGrid = qobject_cast<SpreadGrid*>(p) != nullptr;
        // One button of an array stands for the rest.
        const QString name = b->objectName().isEmpty() ? label(b) : b->objectName();
        if (inGrid || pressed.contains(name))
            continue;
        pressed << name;
        // Worked out anew for each button, because the cell now holds the value typed for the one
        // before: 7 is followed by 8, and 8 by 7 again.
        const QString typed = newValueFor(g, col, row);
        if (typed.isEmpty())
            break;
        if (!typeInto(g, typed)) {
            log.fail(cell, QStringLiteral("typing %1 opened no edit").arg(typed));
            break;
        }
        if (frame)
            frame->ScrollToControl(b);
        if (b->visibleRegion().isEmpty()) {
            seen << QStringLiteral("%1 %2: not in view").arg(cell, label(b));
            g->setEditMode(false);
            continue;
        }
        const QString where = QStringLiteral("%1 typed %2, %3 pressed").arg(cell, typed, label(b));
        desktop::press(b);
        // Looked at between press and release, since it is the press that has to take the focus
        // and end the edit. What the release does comes too late for the button's action.
        const bool ended = g && !g->editMode();
        const QString shown = g ? g->getTextAt(col, row) : QString();
        const bool holds = g && showsTyped(g, col, row, typed);
        // Released off the button: no click.
        desktop::release(b, QPoint(b->width() + 40, -40));
        const QString result = QStringLiteral("%1, the cell shows \"%2\"")
                                   .arg(ended ? QStringLiteral("the edit ended") : QStringLiteral("still typed in"), shown);
        if (ended && !holds && !proven) {
            // A cell that computes its own value: the same button with the next cell.
            seen << where + QStringLiteral(": ") + result + QStringLiteral(" (a cell of its own value)");
            ++candidate;
            pressed.remove(name);
            // Undoes the loop's step so that the same button comes up again, now with the next
            // cell; its name was taken out of the set for the same reason, or it would be skipped
            // as already pressed.
            --i;
            if (!take())
                break;
            continue;
        }
        proven = proven || (ended && holds);
        if (!ended || !holds)
            log.fail(where, result);
        seen << where + QStringLiteral(": ") + result;
        if (g && g->editMode())
            g->setEditMode(false);
    }
    return seen;
}

namespace {

// The data of a row's cells from column 1 on, as the grid's sheet keeps them.
QStringList rowData(const SpreadGrid* g, int row)
{
    // A row outside the grid gives as many empty entries as there are columns, so two rows can be
    // compared without asking first whether both exist.
    QStringList cells;
    for (int c = 1; c <= g->maxCols(); ++c)
        cells << (row >= 1 && row <= g->maxRows() ? g->sheet()->value(c, row) : QString());
    return cells;
}

// "c=data" for each filled cell of a row, "(empty)" for none.
QString filledCells(const QStringList& cells)
{
    QStringList parts;
    // The list starts at 0 and the columns at 1, hence the addition: the entries "", "5", "" give
    // "2=5".
    for (int i = 0; i < cells.size(); ++i)
        if (!cells[i].isEmpty())
            parts << QStringLiteral("%1=%2").arg(i + 1).arg(cells[i]);
    return parts.isEmpty() ? QStringLiteral("(empty)") : parts.join(QLatin1Char(' '));
}

// A text or number cell a person types into, in `row` (0 when none).
int typedColumn(SpreadGrid* g, int row)
{
    using namespace spread;
    for (int col = 1; col <= g->maxCols(); ++col) {
        const int type = g->cellType(col, row);
        if (isTypedCell(g, col, row) && (type == TypeEdit || type == TypeFloat || type == TypeInteger))
            return col;
    }
    return 0;
}

// The last row with a cell a person types into, and that cell's column.
int lastTypedRow(SpreadGrid* g, int& col)
{
    // The column is set within the condition, so on success it belongs to the returned row. It
    // means nothing when the answer is 0.
    for (int row = g->maxRows(); row >= 1; --row)
        if (!g->isRowHidden(row) && (col = typedColumn(g, row)) > 0)
            return row;
    return 0;
}

// The shown, enabled button captioned `caption` standing nearest the grid,
// and near it; null when none.
QAbstractButton* rowButton(QWidget* window, SpreadGrid* g, const QString& caption)
{
    constexpr int kNear = 120;
    const QRect grid(g->mapTo(window, QPoint(0, 0)), g->size());
    QAbstractButton* best = nullptr;
    int bestGap = kNear + 1;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        // The ampersand that marks a shortcut key and the spaces around are removed from a copy of
        // the caption before comparing.
        if (!b->isVisible() || !b->isEnabled() || b->text().remove(QLatin1Char('&')).trimmed() != caption)
            continue;
        const QRect r(b->mapTo(window, QPoint(0, 0)), b->size());
        // The gap is 0 where the two overlap along an axis, else the distance between the facing
        // edges. A button starting at the grid's left edge and 5 below it has 0 and 5, together 5.
        // The smallest sum wins, the first found on a tie, and more than 120 counts as belonging
        // to something else.
        const int gapX = std::max({0, grid.left() - r.right(), r.left() - grid.right()});
        const int gapY = std::max({0, grid.top() - r.bottom(), r.top() - grid.bottom()});
        if (gapX + gapY < bestGap) {
            bestGap = gapX + gapY;
            best = b;
        }
    }
    return best;
}

}  // namespace

// Checks that a fresh row holds the same data however it comes about: by typing into the last row,
// by the insert button and by deleting rows. With differsBecause given, a row that differs is
// noted with that reason instead of failing. Returns a line for each thing tried.
QStringList WindowSweep::addRowsByHand(ModalDriver& modal, const char* differsBecause)
{
    QStringList seen;
    if (!window_)
        return seen;
    auto* frame = qobject_cast<ReportScreenFrame*>(window_);
    desktop::showActive(window_->window());
    for (QPointer<SpreadGrid> g : window_->findChildren<SpreadGrid*>()) {
        if (!alive())
            break;
        int col = 0;
        if (!g || !g->isVisible() || !g->isEnabled()
            || (g->operationMode() != spread::OperationNormal && g->operationMode() != spread::OperationRowMode))
            continue;
        const int typedRow = lastTypedRow(g, col);
        if (typedRow == 0)
            continue;
        const spread::RowDefaults defaults = spread::rowDefaults(g);
        // What a person gives a row: the cells that take input, shown or
        // hidden by the layout of the moment, and those with a default
        // (computed cells follow the row's inputs).
        const auto takesInput = [&](int c, int row) {
            using namespace spread;
            const int type = g->cellType(c, row);
            return !(g->protect() && g->isCellLocked(c, row))
                   && (type == TypeEdit || type == TypeFloat || type == TypeInteger || type == TypeDate
                       || type == TypeComboBox || type == TypeCheckBox);
        };
        // A row reduced to what can be compared: cells that neither take input nor have a default
        // are blanked. Without that, two fresh rows would seem to differ because of sums or
        // numbers the program computes in them. A row outside the grid gives blanks throughout.
        const auto inputs = [&](int row) {
            QStringList cells = rowData(g, row);
            for (int c = 1; c <= cells.size(); ++c)
                if (row < 1 || row > g->maxRows() || (!takesInput(c, row) && !defaults.has(c)))
                    cells[c - 1].clear();
            return cells;
        };
        const QString grid = QStringLiteral("%1 defaults {%2}")
                                 .arg(label(g), defaults.empty() ? QStringLiteral("none") : defaults.toString());
        // A click on the cell, as a person makes it the active one.
        const auto clickCell = [&](int c, int r) {
            if (frame)
                frame->ScrollToControl(g, c, r);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            const QPoint at = shownPoint(g, c, r);
            if (at.isNull())
                return false;
            desktop::click(g->viewport(), at);
            return desktop::waitUntil([&] { return !g || (g->activeCol() == c && g->activeRow() == r); }, 3000);
        };
        // The text typed into the cell and entered (an empty one: Delete).
        const auto typeInto = [&](int c, int r, const QString& text) {
            const int rows = g->maxRows();
            const QString before = g->sheet()->value(c, r);
            if (!clickCell(c, r))
                return false;
            if (text.isEmpty()) {
                desktop::key(0xffff);  // Delete
            } else {
                desktop::type(text);
                desktop::enter();
            }
            // Either sign of the input being taken ends the wait: the cell's data changed, or the
            // number of rows did.
            return desktop::waitUntil([&] { return !g || g->maxRows() != rows || g->sheet()->value(c, r) != before; },
                                      5000);
        };
        // The button pressed by the mouse, its click taken (a window it opens is closed).
        const auto press = [&](QAbstractButton* b) {
            // Set by the button's own signal, so the result tells that the click arrived and not
            // merely that the mouse was moved. The connection is cut before the return because it
            // refers to this local flag.
            bool clicked = false;
            const QMetaObject::Connection seenClick =
                QObject::connect(b, &QAbstractButton::clicked, b, [&clicked] { clicked = true; });
            modal.run([&] {
                desktop::click(b);
                desktop::waitUntil([&] { return clicked || !g; }, 5000);
            }, [](QWidget*) {});
            QObject::disconnect(seenClick);
            return clicked;
        };

        // Typed past the last row: a grid that keeps an empty row below its
        // last adds one, which starts as that row did. A grid of fixed rows
        // gets the value typed back, and its fresh rows are those of the
        // cleared grid, row 1 among them.
        const QStringList last = inputs(typedRow);
        const QString value = newValueFor(g, col, typedRow);
        bool grows = false;
        QStringList fresh = last;
        if (!value.isEmpty()) {
            const int rows = g->maxRows();
            const QString kept = g->sheet()->value(col, typedRow);
            const QString how = QStringLiteral("typed %1 into (%2,%3)").arg(quoted(value)).arg(col).arg(typedRow);
            typeInto(col, typedRow, value);
            if (!g)
                break;
            // Decides which of the two kinds of grid this is. Everything below follows from it:
            // which row serves as the pattern, and how the deletion is judged.
            grows = g->maxRows() > rows;
            if (!grows) {
                seen << QStringLiteral("%1: %2: no row added").arg(grid, how);
                // The old value goes back first, so that the first row is read from a grid without
                // the trial value.
                typeInto(col, typedRow, kept);
                fresh = inputs(1);
            }
            if (!g)
                break;
            // Compares one row with the fresh one. A difference is a failure or, with a reason
            // given, part of the note; the line is added to the result in either case.
            const auto check = [&](const QString& how, int row) {
                const QStringList got = inputs(row);
                QString line = QStringLiteral("%1: %2: row %3 got %4").arg(grid, how).arg(row).arg(filledCells(got));
                if (got != fresh) {
                    const QString what = QStringLiteral(", the fresh row held %1").arg(filledCells(fresh));
                    if (differsBecause)
                        line += what + QStringLiteral(" (") + QString::fromUtf8(differsBecause) + QLatin1Char(')');
                    else
                        log.fail(label(g), how + QStringLiteral(": row %1 got %2").arg(row).arg(filledCells(got)) + what);
                }
                seen << line;
            };
            if (grows)
                check(how, typedRow + 1);
            // The pattern itself is checked too, since added rows that all lack a default would
            // still be equal to each other. The columns count from 1 and the list from 0.
            for (const auto& [c, data] : defaults.cells())
                if (c > fresh.size() || fresh[c - 1] != data)
                    log.fail(label(g), QStringLiteral("the fresh row holds %1 in column %2, its default is %3")
                                           .arg(quoted(c > fresh.size() ? QString() : fresh[c - 1]))
                                           .arg(c)
                                           .arg(quoted(data)));
            // 行挿入 on row 1.
            if (QAbstractButton* b = rowButton(window_, g, QStringLiteral("行挿入"))) {
                const int c1 = typedColumn(g, 1);
                if (c1 > 0 && clickCell(c1, 1)) {
                    const int rowsBefore = g->maxRows();
                    const QStringList before = rowData(g, 1);
                    const bool clicked = press(b);
                    if (!g)
                        break;
                    const QString insertHow = QStringLiteral("行挿入 on (%1,1)").arg(c1);
                    // A click that changes neither the number of rows nor the first row's data is
                    // noted as having put nothing in. Otherwise the first row is the inserted one
                    // and must be fresh.
                    if (!clicked)
                        log.fail(label(g), insertHow + QStringLiteral(": the button took no click"));
                    else if (g->maxRows() > rowsBefore || rowData(g, 1) != before)
                        check(insertHow, 1);
                    else
                        seen << QStringLiteral("%1: %2: no row put in").arg(grid, insertHow);
                }
            }
            // 行削除 on row 1 until the grid is left with the rows it keeps:
            // the row it leaves at the end starts as a fresh row (of a grid
            // of fixed rows: its fresh rows stay fresh).
            if (QAbstractButton* b = rowButton(window_, g, QStringLiteral("行削除"))) {
                // Counts the rows that equal the pattern. In a grid of fixed rows deleting moves
                // the others up and refills the end, so this number may grow but must not shrink.
                const auto freshRows = [&] {
                    int n = 0;
                    for (int r = 1; r <= g->maxRows(); ++r)
                        n += inputs(r) == fresh ? 1 : 0;
                    return n;
                };
                const int freshBefore = freshRows();
                int times = 0;
                // At most six deletions, or as many as the grid had rows at the start. The loop
                // ends earlier when the first row has no typed cell, cannot be clicked or the
                // button takes no click.
                for (int n = std::min(g->maxRows(), 6); n > 0 && g; --n) {
                    const int c1 = typedColumn(g, 1);
                    if (c1 == 0 || !clickCell(c1, 1) || !press(b))
                        break;
                    ++times;
                }
                if (!g)
                    break;
                int lastCol = 0;
                const int lastRow = lastTypedRow(g, lastCol);
                const QString deleteHow = QStringLiteral("行削除 on row 1 %1 times").arg(times);
                if (times == 0 || lastRow == 0)
                    continue;
                // In a growing grid the last row left is the empty one a person types into next,
                // and is compared itself. In a fixed grid the count of fresh rows is compared with
                // the one from before the deletions.
                if (grows) {
                    check(deleteHow, lastRow);
                } else if (freshRows() < freshBefore) {
                    log.fail(label(g), deleteHow + QStringLiteral(": %1 rows as the fresh row %2, %3 before")
                                                       .arg(freshRows())
                                                       .arg(filledCells(fresh))
                                                       .arg(freshBefore));
                } else {
                    seen << QStringLiteral("%1: %2: %3 rows as the fresh row %4").arg(grid, deleteHow).arg(freshRows()).arg(filledCells(fresh));
                }
            }
        }
    }
    return seen;
}
