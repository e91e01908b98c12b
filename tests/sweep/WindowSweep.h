#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class ModalDriver;
class ReportScreenFrame;
class SpreadGrid;
namespace ctl {
class ImNumber;
class ImText;
}  // namespace ctl
namespace ui {
class MsgRecorder;
}

// What the sweep did on one window and what it found wrong. Each finding
// names the window, the field, what was typed and what was shown.
struct SweepLog {
    QString window;
    int numbers = 0, texts = 0, grids = 0, jumps = 0, enters = 0, compared = 0, boxes = 0;
    int buttons = 0, cells = 0, totals = 0, dialogs = 0;
    QStringList failures;

    void fail(const QString& field, const QString& what)
    {
        failures << window + QStringLiteral(" ") + field + QStringLiteral(": ") + what;
    }
    void add(const SweepLog& other);
    QString countsLine() const;
};

// Drives one shown window as a user's keys would: every enabled, visible,
// editable number and text box, the editable grids, the page jumps and the
// Enter order; the message boxes go to the recorder, answered OK.
class WindowSweep {
public:
    WindowSweep(QWidget* window, const QString& name, ui::MsgRecorder& boxes);

    // Digits, a decimal, a value past the maximum and letters into every
    // number box; words and a text past the column's length into every text
    // box. With `recompute`, the other number boxes must follow a typed value
    // again after a refused or failed one.
    void typeIntoFields(bool recompute);
    // Tab and Shift+Tab in each editable grid keep the focus in the grid, up
    // to its last cell, from which Tab goes on to the next field.
    void tabThroughGrids();
    // A click and Space on every shown button cell of every grid: each must
    // open a dialog (a window of its own or a file dialog, `fileDialogs`
    // counting these), change a text or a cell, or raise a box. `inert`
    // names the cells that do nothing by design ("vaSpread1(2) column 9").
    void pressButtonCells(ModalDriver& modal, const std::function<int()>& fileDialogs, const QStringList& inert);
    // A click on every shown button of the window that opens a dialog, the
    // focus in the field `from` (or where the click puts it): once the dialog
    // is closed, by Esc or whatever the driver does, the focus is back where
    // it was, or on the field `focusTo` gives for the button ("cmdDlgKobetu(0)"
    // to "ImNumber1(2)"). `skip` names buttons not pressed (they step to
    // another screen, ...).
    void pressDialogButtons(ModalDriver& modal, QWidget* from, const QStringList& skip,
                            const QHash<QString, QString>& focusTo);
    // Digits past its maximum into every typed number cell of every grid are
    // refused; the cell's maximum itself leaves no cell or box of the window
    // holding a value past its own limits (a product too large to hold is
    // left empty) and raises at most one box. The cell's value is typed back.
    void typePastCellLimits();
    // The largest price and the next whole number typed by keys into the
    // first open row of every shown price column (whole yen, grouped) and
    // into every typed price box: the first is held, the second refused.
    // The computed totals and the boxes named in `ownBounds` are left out.
    // The fields named in `summed` ("ImNumber1(33)", "vaSpread1(2) column 16")
    // feed a total of the same bounds: there the largest may be refused, for
    // the total could not hold it. No typing shows a box.
    void typePriceLimits(double largest, const QStringList& ownBounds, const QStringList& summed = {});
    // Capitals, ASCII and full-width, typed by keys into every text cell of
    // every shown grid, each cell a text of its own (cut to the cell's
    // length); each cell ("vaSpread1(2) (3,1)") with what was typed, and a
    // failure for a cell that does not show it once entered.
    QList<std::pair<QString, QString>> typeCapitalsIntoTextCells(int& counter);
    // By the window system's mouse, in every shown grid of a report screen
    // that lets the user at its cells, the grid not focused and another cell
    // active: its first button cell clicked, and its first typed text or
    // number cell double-clicked, each standing cut off by the page's bottom
    // and right edges. The page stays where it was, the click acts on the
    // cell clicked (a button cell raises its click) and the double click
    // opens the cell clicked. One line per cell: window, grid, cell, gesture
    // and what was seen.
    QStringList clickCellsAtPageEdges(ModalDriver& modal);
    // A cell of the window's first grid typed into by keys (no Enter), then
    // each shown button of the window (one of an array for all) pressed by
    // the mouse: by the time the press is taken, the cell is no longer typed
    // in and shows what was typed. The button is released off itself, so
    // nothing acts. One line per button: window, cell, button, what was seen.
    QStringList pressButtonsWhileTyping();
    // In every shown grid that lets the user at its cells: its first typed
    // cell clicked, Enter (the active cell moves on), then a double click on
    // the first cell again: that cell opens, not the one Enter reached. One
    // line per grid: window, grid, cell, where Enter went and what opened.
    QStringList clickAfterEnter(ModalDriver& modal);
    // Every list cell of every shown grid that lets the user at its cells (the
    // first row of each column where it is one): clicked, then clicked again
    // later than a double click, the cell opens with its list up; Backspace
    // and 7 then Enter leave the typed text in a list that takes text, x and
    // Enter leave a plain list as it was; a click on its arrow drops its list,
    // which is still down once the click is over (a list of no entries shows
    // none). One line per cell: window,
    // grid, cell, editable or plain, what was seen.
    QStringList listCellsByHand(ModalDriver& modal);
    // In every shown grid that lets the user at its cells, rows added by a
    // person's clicks and keys: a value typed into the last row a person
    // types into, 行挿入 pressed on row 1 and 行削除 pressed on row 1 until
    // the grid is left with its last row (the buttons nearest the grid).
    // Each row the grid adds must hold what the row typed past held as the
    // window opened (the grid's fresh row, its row defaults included). One
    // line per grid and way: window, grid, its row defaults, how the row was
    // added, what the row got. With `differsBecause`, a row that differs is
    // named with the reason and is no failure.
    QStringList addRowsByHand(ModalDriver& modal, const char* differsBecause = nullptr);
    // Every jump button brings its page's top into view, forwards and back.
    void walkJumps(ReportScreenFrame* frame);
    // Every shown jump button lies whole inside its window, cut by no part
    // it sits in.
    void checkJumpBar(ReportScreenFrame* frame);
    // Enter from the first field on: the focus moves each time, through a
    // grid's cells, and from the Enter order's last field round to the first,
    // or, with `enterStaysOnLast`, nowhere (the whole walk is EnterWalk's); a
    // one-line field takes no line break.
    void pressEnterThrough();
    // The window shows no scroll bar of its own where it fits the screen: one
    // that fits is shown at its layout's size without a scroll area, one that
    // cannot scrolls only in the direction it does not fit.
    void checkScrollBars();
    // The window fits a small laptop's screen of `screen` (less what the bars
    // of this screen take), frame and all, without a scroll bar of its own,
    // with every button of its own in view: measured by the frame it opens
    // with (a window the user sizes, by what its layout needs at least) and
    // by the buttons' rectangles.
    void checkFitsScreen(QSize screen = QSize(1024, 768));
    // Every window on the screen cannot be resized, so that the window
    // system draws no resize handle under it, unless it is listed as sized
    // while it shows (the main window, the report screens, the pick list,
    // ...); those must stay sizable.
    void checkFixedBorder();
    // Every window on the screen lies, with its frame, inside the screen's
    // available area (where a window manager frames them; called by
    // checkFixedBorder).
    void checkOnScreen();

    // Every number and text box as "field=shown" (no field focused).
    QStringList shownValues() const;
    // What differs between the values shown before closing and after reopening.
    static void compareShown(const QStringList& before, const QStringList& after, SweepLog& log);

    SweepLog log;
    // Boxes showing sums the screen computes: what is typed into them gives
    // way to the computed value.
    QStringList computedTotals;
    // Enter on the last field of the window's Enter order leaves the focus there.
    bool enterStaysOnLast = false;

    // "ImNumber1(7)" for a control of an array, else its object name or class.
    static QString label(const QWidget* w);

private:
    void typeNumber(ctl::ImNumber* box, bool recompute);
    void typeOverTotal(ctl::ImNumber* box);
    // Every cell text of the window's grids and every box's text.
    QStringList everything() const;
    void pressCell(ModalDriver& modal, const std::function<int()>& fileDialogs, SpreadGrid* g, int col, int row,
                   bool space);
    // What is wrong with where the dialog just opened has the focus: it must
    // be on the first field of the dialog's Enter order, or, in a dialog
    // without one, at least not on a button. "" when it holds.
    static QString openingFocus(QWidget* dialog);
    // checkFitsScreen on a dialog this window opened; its findings are this window's.
    void checkOpenedFits(QWidget* dialog);
    // Whether any number cell or box of the window holds a value past its limits.
    QString pastLimits() const;
    void typeWords(ctl::ImText* box);
    // A failure when typing the price into the field raised a box.
    void noPriceBox(const QString& field, const QString& typed, int boxesBefore);
    QWidget* focusBox(QWidget* box);
    // Runs keys or clicks; an error escaping the window's event handlers
    // (the program would stop there) is a finding.
    void safely(const QWidget* at, const QString& what, const std::function<void()>& act);
    // Selects the whole box and types the text by keys; the boxes it raised.
    int typeText(QWidget* box, const QString& text);
    // Types the text into the cell by keys and enters it; an empty text
    // clears the cell with Delete.
    void typeIntoCell(const QPointer<SpreadGrid>& g, int col, int row, const QString& text);
    void leave();
    QStringList otherNumbers(const QWidget* except) const;
    bool alive() const { return !window_.isNull() && window_->isVisible(); }

    QPointer<QWidget> window_;
    ui::MsgRecorder& boxes_;
};
