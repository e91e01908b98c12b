#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/notice/Beep.h"
#include "support/EventWait.h"
#include "support/GridMouse.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace spread;

namespace {

struct Event {
    QString name;
    int col, row, extra;
    bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Event& e)
{
    return os << e.name.toStdString() << "(" << e.col << "," << e.row << "," << e.extra << ")";
}

// A window with a grid and a field after it; the grid's events are recorded.
class GridWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        grid = new SpreadGrid(window.get());
        after = new QLineEdit(window.get());
        layout->addWidget(grid);
        layout->addWidget(after);
        window->resize(640, 400);
        grid->setMaxCols(4);
        grid->setMaxRows(4);
        QObject::connect(grid, &SpreadGrid::change, [this](int c, int r) { events.push_back({"change", c, r, 0}); });
        QObject::connect(grid, &SpreadGrid::comboSelChange,
                         [this](int c, int r) { events.push_back({"combo", c, r, 0}); });
        QObject::connect(grid, &SpreadGrid::buttonClicked,
                         [this](int c, int r, int down) { events.push_back({"button", c, r, down}); });
        QObject::connect(grid, &SpreadGrid::leaveCell, [this](int c, int r, int nc, int nr, bool& cancel) {
            events.push_back({"leave", c, r, nc * 10 + nr});
            cancel = cancelLeave;
        });
        ASSERT_TRUE(keys::showActive(window.get()));
        grid->setFocus();
        QApplication::processEvents();
    }

    void type(int col, int row, int cellType)
    {
        grid->setCol(col);
        grid->setRow(row);
        grid->setCellType(cellType);
    }

    void activate(int col, int row)
    {
        grid->setActiveCell(col, row);
        grid->setFocus();
        events.clear();
    }

    QString data(int col, int row) const { return grid->getTextAt(col, row); }

    void click(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint p = grid->visualRect(grid->model()->index(row - 1, col - 1)).center();
        QMouseEvent press(QEvent::MouseButtonPress, p, grid->viewport()->mapToGlobal(p), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, grid->viewport()->mapToGlobal(p), button,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &release);
    }

    std::unique_ptr<QWidget> window;
    SpreadGrid* grid = nullptr;
    QLineEdit* after = nullptr;
    std::vector<Event> events;
    bool cancelLeave = false;
};

}  // namespace

TEST_F(GridWindow, TypingReplacesTheCellAndEnterMovesOn)
{
    grid->setTextAt(2, 1, QStringLiteral("old"));
    grid->setTextAt(3, 1, QStringLiteral("12"));
    activate(1, 1);
    keys::type(QStringLiteral("abc"));
    EXPECT_TRUE(grid->editMode());
    keys::enter();
    EXPECT_FALSE(grid->editMode());
    EXPECT_EQ(data(1, 1), QStringLiteral("abc"));
    EXPECT_EQ(grid->activeCol(), 2);
    keys::type(QStringLiteral("x"));
    keys::enter();
    EXPECT_EQ(data(2, 1), QStringLiteral("x"));
    // F2 edits the text as it stands.
    keys::press(Qt::Key_F2);
    keys::type(QStringLiteral("3"));
    keys::enter();
    EXPECT_EQ(data(3, 1), QStringLiteral("123"));
    // Escape leaves the cell as it was.
    activate(1, 1);
    keys::type(QStringLiteral("zz"));
    keys::press(Qt::Key_Escape);
    EXPECT_FALSE(grid->editMode());
    EXPECT_EQ(data(1, 1), QStringLiteral("abc"));
    EXPECT_TRUE(events.empty());

    activate(1, 1);
    keys::type(QStringLiteral("q"));
    keys::enter();
    EXPECT_EQ(events, (std::vector<Event>{{"change", 1, 1, 0}, {"leave", 1, 1, 21}}));
}

// Keys typed at once after a click, before a double click's time is out:
// the cell takes exactly what is typed, whether the click landed on the
// active cell (which a click alone opens for editing once that time is out)
// or on another one.
TEST_F(GridWindow, KeysTypedAtOnceAfterAClickGoIntoTheCell)
{
    type(2, -1, TypeFloat);
    type(3, -1, TypeComboBox);
    grid->setTypeComboBoxList(QStringLiteral("和\t積"));
    grid->setTypeComboBoxEditable(true);
    struct Case {
        const char* what;
        int col, row;
        bool active;  // the clicked cell is the active one already
        const char* before;
        const char* typed;
    };
    const Case cases[] = {
        {"active empty text cell", 1, 1, true, "", "12"},
        {"active text cell", 1, 2, true, "old", "12"},
        {"other text cell", 1, 3, false, "old", "ab"},
        {"active number cell", 2, 1, true, "7", "12"},
        {"other number cell", 2, 2, false, "", "34"},
        {"active combo cell taking text", 3, 1, true, "積", "和室"},
    };
    for (const Case& c : cases) {
        grid->setTextAt(c.col, c.row, QString::fromUtf8(c.before));
        activate(c.active ? c.col : 4, c.active ? c.row : 4);
        ASSERT_TRUE(mouse::clickCell(grid, c.col, c.row)) << c.what;
        keys::type(QString::fromUtf8(c.typed));
        keys::enter();
        EXPECT_FALSE(grid->editMode()) << c.what;
        EXPECT_EQ(data(c.col, c.row), QString::fromUtf8(c.typed)) << c.what;
    }
    // A click alone on the active cell still opens it, the caret after its text.
    activate(1, 2);
    ASSERT_TRUE(mouse::clickCell(grid, 1, 2));
    for (QDeadlineTimer bound(15000); !grid->editMode() && !bound.hasExpired();)
        waitForEvents();
    ASSERT_TRUE(grid->editMode());
    keys::type(QStringLiteral("3"));
    keys::enter();
    EXPECT_EQ(data(1, 2), QStringLiteral("123"));
}

// A key other than typing right after a click on the active cell does what
// it does without the click, and neither it nor the focus leaving lets the
// click open the cell later (in a window the person is already in).
TEST_F(GridWindow, AKeyOrTheFocusLeavingRightAfterAClickEndsTheClicksWait)
{
    // Every timer started before it has fired once this one fires.
    const auto clickWaitIsOver = [] {
        bool over = false;
        QTimer::singleShot(2 * QApplication::doubleClickInterval(), Qt::PreciseTimer, [&over] { over = true; });
        for (QDeadlineTimer bound(15000); !over && !bound.hasExpired();)
            waitForEvents();
        return over;
    };
    struct Case {
        const char* what;
        std::function<void()> then;
        const char* cell;  // what (1, 2) holds at the end
        int activeCol;
    };
    const Case cases[] = {
        {"Delete", [] { keys::press(Qt::Key_Delete); }, "", 1},
        {"F2 then a digit",
         [] {
             keys::press(Qt::Key_F2);
             keys::type(QStringLiteral("3"));
             keys::enter();
         },
         "old3", 2},
        {"Right", [] { keys::press(Qt::Key_Right); }, "old", 2},
        {"Down", [] { keys::press(Qt::Key_Down); }, "old", 1},
        {"focus to the next field", [this] { mouse::clickInto(after, after->rect().center()); }, "old", 1},
    };
    for (const Case& c : cases) {
        grid->setTextAt(1, 2, QStringLiteral("old"));
        activate(1, 2);
        ASSERT_TRUE(mouse::clickCell(grid, 1, 2)) << c.what;
        c.then();
        ASSERT_TRUE(clickWaitIsOver()) << c.what;
        EXPECT_FALSE(grid->editMode()) << c.what;
        EXPECT_EQ(data(1, 2), QString::fromUtf8(c.cell)) << c.what;
        EXPECT_EQ(grid->activeCol(), c.activeCol) << c.what;
    }
    EXPECT_TRUE(after->hasFocus());
}

TEST_F(GridWindow, EditCellsLimitLengthCharacterSetAndCase)
{
    struct Case {
        int maxLen, charSet, charCase;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {5, CharSetAscii, CaseDefault, "abcdefg", "abcde"},
        {0, CharSetAscii, CaseUpper, "abC1", "ABC1"},
        {0, CharSetAscii, CaseLower, "ABc", "abc"},
        {0, CharSetNumeric, CaseDefault, "a1b2", "12"},
        {0, CharSetAlpha, CaseDefault, "a1b2", "ab"},
    };
    for (const Case& c : cases) {
        grid->setCol(1);
        grid->setRow(1);
        grid->setTypeMaxEditLen(c.maxLen);
        grid->setTypeEditCharSet(c.charSet);
        grid->setTypeEditCharCase(c.charCase);
        activate(1, 1);
        keys::type(QString::fromLatin1(c.typed));
        keys::enter();
        EXPECT_EQ(data(1, 1), QString::fromLatin1(c.kept)) << c.typed;
    }
}

TEST_F(GridWindow, MultiLineCellsTakeCtrlEnterAsALineBreak)
{
    grid->setCol(2);
    grid->setRow(-1);
    grid->setTypeEditMultiLine(true);
    activate(2, 2);
    keys::type(QStringLiteral("a"));
    ASSERT_TRUE(qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()));
    keys::ctrlEnter();
    keys::type(QStringLiteral("b"));
    keys::enter();
    EXPECT_EQ(data(2, 2), QStringLiteral("a\r\nb"));
    EXPECT_EQ(grid->activeCol(), 3);
    // Editing again shows both lines.
    activate(2, 2);
    keys::press(Qt::Key_F2);
    auto* editor = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("a\nb"));
    keys::press(Qt::Key_Escape);
}

TEST_F(GridWindow, NumberAndDateCellsCheckWhatIsTyped)
{
    type(1, 1, TypeFloat);
    grid->setTypeFloatSeparator(true);
    type(2, 1, TypeFloat);
    grid->setTypeFloatMax(100);
    type(3, 1, TypeInteger);
    type(4, 1, TypeDate);
    grid->setTypeDateSeparator(QStringLiteral("/"));

    struct Case {
        int col;
        const char* typed;
        const char* data;
        const char* shown;
        bool changed;
    };
    const Case cases[] = {
        {1, "1234.567", "1234.56", "1,234.56", true},  // a third decimal refused
        {1, "abc", "1234.56", "1,234.56", false},  // letters never reach the cell
        {2, "500", "", "", false},                  // above the maximum: refused
        {2, "99.5", "99.5", "99.50", true},
        {3, "-42", "-42", "-42", true},
        {4, "2024/5/1", "20240501", "2024/05/01", true},
        {4, "1900/1/1", "20240501", "2024/05/01", false},  // before the date range
    };
    for (const Case& c : cases) {
        activate(c.col, 1);
        keys::type(QString::fromLatin1(c.typed));
        keys::enter();
        EXPECT_EQ(data(c.col, 1), QString::fromLatin1(c.data)) << c.typed;
        grid->setCol(c.col);
        grid->setRow(1);
        EXPECT_EQ(grid->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(!events.empty() && events.front().name == QLatin1String("change"), c.changed) << c.typed;
    }
}

// A key a number cell refuses sounds the warning, and so do the keys typed
// after it until the typing is interrupted: the cell keeps only the start of
// what was typed, never a number the user did not type.
TEST_F(GridWindow, NumberCellsRefuseTheRestOfTheTypingAfterARefusedKey)
{
    type(1, 1, TypeInteger);
    grid->setTypeIntegerMin(-6);
    grid->setTypeIntegerMax(6);
    type(2, 1, TypeFloat);
    grid->setTypeFloatDecimalPlaces(0);
    type(3, 1, TypeFloat);
    grid->setTypeFloatDecimalPlaces(1);
    grid->setTypeFloatMin(0);
    type(4, 1, TypeInteger);

    struct Case {
        int col;
        const char* typed;
        const char* data;
        int beeps;
    };
    const Case cases[] = {
        {1, "1.5", "1", 2},       // "." refused, and the 5 after it
        {1, "-2.5", "-2", 2},
        {2, "12.5", "12", 2},     // a number cell without decimals
        {3, "2.55", "2.5", 1},    // a decimal too many
        {3, "-3", "", 2},         // no negatives
        {4, ".5", "", 2},         // refused before the cell opens
        {4, "1a2", "1", 2},
        {4, "1,234", "1234", 0},  // separators are no refusal
    };
    const struct {
        int col;
        const char* pasted;
        const char* data;
    } pastes[] = {
        {3, "2.55", "7"},  // a decimal too many: refused whole, never 2.6
        {3, "-3", "7"},
        {3, "2.5", "2.5"},
        {2, "12.5", "7"},
    };
    for (const auto& p : pastes) {
        grid->setTextAt(p.col, 1, QString());
        activate(p.col, 1);
        keys::type(QStringLiteral("7"));
        keys::press(Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(QString::fromLatin1(p.pasted));
        keys::press(Qt::Key_V, Qt::ControlModifier);
        keys::enter();
        EXPECT_EQ(data(p.col, 1), QString::fromLatin1(p.data)) << p.pasted;
    }
    int beeps = 0;
    const ui::BeepHandler before = ui::setBeepHandler([&beeps] { ++beeps; });
    for (const Case& c : cases) {
        grid->setTextAt(c.col, 1, QString());
        activate(c.col, 1);
        beeps = 0;
        keys::type(QString::fromLatin1(c.typed));
        keys::enter();
        EXPECT_EQ(data(c.col, 1), QString::fromLatin1(c.data)) << c.typed;
        EXPECT_EQ(beeps, c.beeps) << c.typed;
    }

    // Another key or a click ends the refusal; an input method's text is
    // taken or refused whole.
    activate(4, 1);
    keys::type(QStringLiteral("8.5"));
    keys::press(Qt::Key_Backspace);
    keys::type(QStringLiteral("7"));
    ASSERT_TRUE(grid->editMode());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "7");
    keys::type(QStringLiteral(".3"));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), editor->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), editor->mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(editor, &release);
    editor->end(false);
    keys::type(QStringLiteral("4"));
    EXPECT_EQ(editor->text(), "74");
    beeps = 0;
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("１．５"));
    QApplication::sendEvent(editor, &commit);
    EXPECT_EQ(editor->text(), "74");
    EXPECT_EQ(beeps, 1);
    // A pasted text is taken whole as the cell keeps it, or not at all.
    QApplication::clipboard()->setText(QStringLiteral("2.5"));
    keys::press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "74");
    keys::press(Qt::Key_Left);
    QInputMethodEvent digits;
    digits.setCommitString(QStringLiteral("１２"));
    QApplication::sendEvent(editor, &digits);
    keys::enter();
    EXPECT_EQ(data(4, 1), "7124");
    ui::setBeepHandler(before);
}

// A double click on the figure of a number cell being edited takes the whole
// figure, as the user means to replace it: the line edit's own word stops at
// the point, and typing over one side of it left a number of neither.
TEST_F(GridWindow, ADoubleClickInANumberCellSelectsTheWholeFigure)
{
    type(1, 1, TypeFloat);
    grid->setTypeFloatDecimalPlaces(2);
    grid->setTextAt(1, 1, QStringLiteral("850.5"));
    type(2, 1, TypeEdit);
    grid->setTextAt(2, 1, QStringLiteral("ab.cd"));
    const struct {
        int col;
        int clickedAfter;  // the click falls on the character before this place
        const char* typed;
        const char* data;
    } cases[] = {
        {1, 2, "900.25", "900.25"},  // on the units of "850.5"
        {1, 5, "7", "7"},            // on the decimals
        {2, 1, "x", "x.cd"},         // a text cell keeps its words
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(mouse::doubleClickCell(grid, c.col, 1));
        ASSERT_TRUE(grid->editMode());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        int x = 0;
        while (x < editor->width() && editor->cursorPositionAt(QPoint(x, editor->height() / 2)) < c.clickedAfter)
            ++x;
        mouse::doubleClick(editor, QPoint(x - 2, editor->height() / 2));
        keys::type(QString::fromLatin1(c.typed));
        keys::enter();
        EXPECT_EQ(data(c.col, 1), QString::fromLatin1(c.data)) << c.typed;
    }
}

// Ctrl+V on a cell not being edited takes each field of the block as the
// cell's editor takes a paste: what the cell cannot keep as it is, it refuses
// with the warning and keeps its own figure, never a rounded or emptied one.
TEST_F(GridWindow, ABlockPasteTakesOnlyWhatTheCellsKeepAsTheyAre)
{
    type(1, -1, TypeFloat);
    grid->setTypeFloatDecimalPlaces(2);
    grid->setTypeFloatSeparator(true);
    type(2, -1, TypeFloat);
    grid->setTypeFloatDecimalPlaces(1);
    grid->setTypeFloatMin(0);
    grid->setTypeFloatMax(100);
    type(3, -1, TypeInteger);
    type(4, -1, TypeDate);
    grid->setMaxCols(5);
    type(5, -1, TypeEdit);
    grid->setTypeMaxEditLen(4);
    struct Case {
        int col;
        const char* pasted;
        const char* data;
        int beeps;
    };
    const Case cases[] = {
        {1, "1.234", "7", 1},         // a decimal too many: never 1.23
        {1, "\\1,234.56 ", "1234.56", 0},  // separators, currency sign and blanks are no refusal
        {1, "abc", "7", 1},           // no number: never emptied
        {1, "", "", 0},               // an empty field empties the cell
        {2, "-3", "7", 1},            // no negatives
        {2, "500", "7", 1},           // above the maximum
        {2, "99.5", "99.5", 0},
        {3, "12.5", "7", 1},          // a whole-number cell
        {3, "-42", "-42", 0},
        {4, "2024/5/1", "20240501", 0},
        {4, "1900/1/1", "20200202", 1},  // before the date range
        {5, "abcdefg", "abcd", 0},    // a text cell keeps as many characters as its editor takes
    };
    int beeps = 0;
    const ui::BeepHandler before = ui::setBeepHandler([&beeps] { ++beeps; });
    for (const Case& c : cases) {
        grid->setTextAt(c.col, 1, c.col == 4 ? QStringLiteral("2020/02/02") : QStringLiteral("7"));
        activate(c.col, 1);
        ASSERT_FALSE(grid->editMode());
        beeps = 0;
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted) + QStringLiteral("\r\n"));
        keys::press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(data(c.col, 1), QString::fromLatin1(c.data)) << c.pasted;
        EXPECT_EQ(beeps, c.beeps) << c.pasted;
    }
    // A block: the fields a cell takes go in, the others leave their cells as they were.
    grid->setTextAt(1, 2, QStringLiteral("7"));
    grid->setTextAt(2, 2, QStringLiteral("7"));
    grid->setTextAt(3, 2, QStringLiteral("7"));
    activate(1, 2);
    beeps = 0;
    QApplication::clipboard()->setText(QStringLiteral("8.25\t8.25\t8\r\n"));
    keys::press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(data(1, 2), "8.25");
    EXPECT_EQ(data(2, 2), "7");
    EXPECT_EQ(data(3, 2), "8");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(events, (std::vector<Event>{{"change", 1, 2, 0}, {"change", 3, 2, 0}}));
    ui::setBeepHandler(before);
}

TEST_F(GridWindow, CheckBoxesToggleBySpaceAndClickUnlessLocked)
{
    type(2, -1, TypeCheckBox);
    activate(2, 1);
    keys::press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(data(2, 1), QStringLiteral("1"));
    keys::press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(data(2, 1), QStringLiteral("0"));
    click(2, 1);
    EXPECT_EQ(data(2, 1), QStringLiteral("1"));
    EXPECT_EQ(events, (std::vector<Event>{{"button", 2, 1, 1}, {"button", 2, 1, 0}, {"button", 2, 1, 1}}));
    grid->setCol(2);
    grid->setRow(1);
    grid->setLock(true);
    events.clear();
    keys::press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    click(2, 1);
    EXPECT_EQ(data(2, 1), QStringLiteral("1"));
    EXPECT_TRUE(events.empty());
}

TEST_F(GridWindow, ButtonsReportClicksBySpaceAndMouse)
{
    type(3, 2, TypeButton);
    grid->setTypeButtonText(QStringLiteral("複写"));
    activate(3, 2);
    keys::press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    click(3, 2);
    EXPECT_EQ(events, (std::vector<Event>{{"button", 3, 2, 0}, {"button", 3, 2, 0}}));
    EXPECT_EQ(grid->model()->data(grid->model()->index(1, 2)).toString(), QStringLiteral("複写"));
    keys::type(QStringLiteral("x"));  // a button takes no text
    EXPECT_FALSE(grid->editMode());
}

TEST_F(GridWindow, ComboCellsPickItemsOrTakeTypedText)
{
    type(1, -1, TypeComboBox);
    grid->setTypeComboBoxList(QStringLiteral("0-なし\t1-借地権\t2-地上権"));
    type(2, -1, TypeComboBox);
    grid->setTypeComboBoxList(QStringLiteral("和\t積"));
    grid->setTypeComboBoxEditable(true);
    grid->setTypeMaxEditLen(20);

    activate(1, 1);
    keys::press(Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_TRUE(combo);
    EXPECT_FALSE(combo->isEditable());
    keys::press(Qt::Key_Down);  // a closed list picks the next item at once
    EXPECT_FALSE(grid->editMode());
    grid->setCol(1);
    grid->setRow(1);
    EXPECT_EQ(grid->typeComboBoxCurSel(), 0);
    // A pick is told, then it is the cell's change, as typing is.
    EXPECT_EQ(events, (std::vector<Event>{{"combo", 1, 1, 0}, {"change", 1, 1, 0}}));
    // Typing into a list-only cell picks the item that begins with the key.
    activate(1, 2);
    keys::type(QStringLiteral("2"));
    grid->setCol(1);
    grid->setRow(2);
    EXPECT_EQ(grid->typeComboBoxCurSel(), 2);
    EXPECT_EQ(grid->text(), QStringLiteral("2-地上権"));
    EXPECT_EQ(events, (std::vector<Event>{{"combo", 1, 2, 0}, {"change", 1, 2, 0}}));
    // Picking the item the cell has already changes nothing and tells nothing,
    // by keys or by the mouse.
    activate(1, 2);
    keys::type(QStringLiteral("2"));
    ASSERT_TRUE(keys::pickGridCell(window.get(), grid, 1, 2, QStringLiteral("2-地上権")));
    ASSERT_TRUE(mouse::pickCellItem(grid, 1, 2, QStringLiteral("2-地上権")));
    EXPECT_FALSE(grid->editMode());
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(mouse::pickCellItem(grid, 1, 2, QStringLiteral("1-借地権")));
    EXPECT_EQ(events, (std::vector<Event>{{"combo", 1, 2, 0}, {"change", 1, 2, 0}}));

    activate(2, 1);
    keys::type(QStringLiteral("sum"));
    keys::enter();
    EXPECT_EQ(data(2, 1), QStringLiteral("sum"));
    grid->setCol(2);
    grid->setRow(1);
    EXPECT_EQ(grid->typeComboBoxCurSel(), -1);
    EXPECT_EQ(events.front(), (Event{"change", 2, 1, 0}));
}

TEST_F(GridWindow, EnterWalksVisibleCellsAndHandlersMayStopIt)
{
    grid->setColHidden(2, true);
    grid->setRowHidden(2, true);
    activate(1, 1);
    keys::enter();
    EXPECT_EQ(grid->activeCol(), 3);
    keys::enter();
    keys::enter();
    EXPECT_EQ(grid->activeCol(), 1);
    EXPECT_EQ(grid->activeRow(), 3);
    EXPECT_EQ(events, (std::vector<Event>{{"leave", 1, 1, 31}, {"leave", 3, 1, 41}, {"leave", 4, 1, 13}}));

    // A handler that cancels the leave keeps the cell.
    cancelLeave = true;
    keys::enter();
    keys::press(Qt::Key_Right);
    EXPECT_EQ(grid->activeCol(), 1);
    EXPECT_EQ(grid->activeRow(), 3);
    cancelLeave = false;

    // A key-down handler that takes the key keeps the grid from moving.
    QObject::connect(grid, &SpreadGrid::keyDown, [](int& code, int) {
        if (code == 13)
            code = 0;
    });
    keys::enter();
    EXPECT_EQ(grid->activeCol(), 1);
    keys::press(Qt::Key_Right);
    EXPECT_EQ(grid->activeCol(), 3);  // past the hidden column
}

TEST_F(GridWindow, TabWalksTheCellsOfAGridToTypeInto)
{
    const auto at = [this] { return std::pair(grid->activeCol(), grid->activeRow()); };
    grid->setColHidden(3, true);
    activate(1, 1);
    keys::press(Qt::Key_Tab);
    EXPECT_EQ(at(), std::pair(2, 1));
    keys::press(Qt::Key_Tab);
    EXPECT_EQ(at(), std::pair(4, 1));  // past the hidden column
    keys::press(Qt::Key_Tab);
    EXPECT_EQ(at(), std::pair(1, 2));
    keys::press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(at(), std::pair(4, 1));
    EXPECT_EQ(QApplication::focusWidget(), grid);

    // Typed text goes into its cell and Tab takes the next one: no button behind
    // the grid hears the keys that follow.
    keys::type(QStringLiteral("ab"));
    keys::press(Qt::Key_Tab);
    EXPECT_EQ(data(4, 1), QStringLiteral("ab"));
    EXPECT_EQ(at(), std::pair(1, 2));
    EXPECT_FALSE(grid->editMode());
    keys::type(QStringLiteral("c"));
    keys::press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(data(1, 2), QStringLiteral("c"));
    EXPECT_EQ(at(), std::pair(4, 1));

    // From the last cell Tab goes on to the next control, as from any other;
    // Ctrl+Tab leaves the grid from any cell.
    activate(4, 4);
    keys::press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    activate(2, 2);
    keys::press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), after);
}

TEST_F(GridWindow, TabLeavesAGridWithNothingToTypeInto)
{
    for (int c = 1; c <= 4; ++c)
        type(c, -1, TypeStaticText);
    activate(1, 1);
    EXPECT_FALSE(grid->tabWalksCells());
    keys::press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(grid->activeCol(), 1);

    // A read-only grid is left alike.
    type(1, -1, TypeEdit);
    grid->setOperationMode(OperationReadOnly);
    EXPECT_FALSE(grid->tabWalksCells());
}

// A check list (ticks in column 1, locked text beside them) is edited by
// ticking: Tab walks it like any grid to type into, and ticking goes on.
TEST_F(GridWindow, TabWalksACheckListAndLeavesItOnceNothingCanBeTicked)
{
    const auto at = [this] { return std::pair(grid->activeCol(), grid->activeRow()); };
    type(1, -1, TypeCheckBox);
    for (int c = 2; c <= 4; ++c) {
        type(c, -1, TypeStaticText);
        grid->setLock(true);
    }
    activate(1, 1);
    EXPECT_TRUE(grid->tabWalksCells());
    keys::press(Qt::Key_Tab);
    EXPECT_EQ(at(), std::pair(2, 1));
    EXPECT_EQ(QApplication::focusWidget(), grid);
    grid->setActiveCell(4, 1);
    keys::press(Qt::Key_Tab);
    EXPECT_EQ(at(), std::pair(1, 2));
    keys::press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(data(1, 2), QStringLiteral("1"));
    keys::press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(at(), std::pair(4, 1));
    EXPECT_EQ(QApplication::focusWidget(), grid);

    struct Case {
        const char* what;
        bool lockTicks, protect, hideTicks;
        int mode;
        bool walks;
    };
    const Case cases[] = {
        {"locked ticks", true, true, false, OperationNormal, false},
        {"locked ticks, sheet not protected", true, false, false, OperationNormal, true},
        {"ticks in a hidden column", false, true, true, OperationNormal, false},
        {"read-only grid", false, true, false, OperationReadOnly, false},
        {"row mode", false, true, false, OperationRowMode, true},
    };
    for (const Case& c : cases) {
        grid->setCol(1);
        grid->setRow(-1);
        grid->setLock(c.lockTicks);
        grid->setProtect(c.protect);
        grid->setColHidden(1, c.hideTicks);
        grid->setOperationMode(c.mode);
        activate(2, 1);
        EXPECT_EQ(grid->tabWalksCells(), c.walks) << c.what;
        keys::press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget() == grid, c.walks) << c.what;
        grid->setLock(false);
        grid->setProtect(true);
        grid->setColHidden(1, false);
        grid->setOperationMode(OperationNormal);
    }

    // Button cells are pressed, not edited: a grid of buttons is left.
    type(1, -1, TypeButton);
    activate(1, 1);
    EXPECT_FALSE(grid->tabWalksCells());
}

TEST_F(GridWindow, EnterActionDownWhileEditing)
{
    grid->setEditEnterAction(EnterDown);
    activate(2, 1);
    keys::type(QStringLiteral("v"));
    keys::enter();
    EXPECT_EQ(grid->activeCol(), 2);
    EXPECT_EQ(grid->activeRow(), 2);
}

TEST_F(GridWindow, LockedCellsRefuseTypingAndDelete)
{
    grid->setTextAt(1, 1, QStringLiteral("kept"));
    grid->setTextAt(2, 1, QStringLiteral("gone"));
    grid->setCol(1);
    grid->setRow(1);
    grid->setLock(true);
    activate(1, 1);
    keys::type(QStringLiteral("x"));
    keys::press(Qt::Key_Delete);
    EXPECT_FALSE(grid->editMode());
    EXPECT_EQ(data(1, 1), QStringLiteral("kept"));
    activate(2, 1);
    keys::press(Qt::Key_Delete);
    EXPECT_EQ(data(2, 1), QString());
    EXPECT_EQ(events, (std::vector<Event>{{"change", 2, 1, 0}}));
    // Unprotected, locks do not count.
    grid->setProtect(false);
    activate(1, 1);
    keys::type(QStringLiteral("x"));
    keys::enter();
    EXPECT_EQ(data(1, 1), QStringLiteral("x"));
}

TEST_F(GridWindow, CtrlCAndCtrlVCopyAndPasteTheSelection)
{
    grid->setTextAt(1, 1, QStringLiteral("a"));
    grid->setTextAt(2, 1, QStringLiteral("b"));
    grid->setCol(1);
    grid->setRow(1);
    grid->setCol2(2);
    grid->setRow2(1);
    grid->setAction(ActionSelectBlock);
    grid->setFocus();
    keys::press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a\tb\r\n"));
    grid->setAction(ActionDeselectBlock);
    activate(2, 3);
    keys::press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(data(2, 3), QStringLiteral("a"));
    EXPECT_EQ(data(3, 3), QStringLiteral("b"));
    EXPECT_EQ(events, (std::vector<Event>{{"change", 2, 3, 0}, {"change", 3, 3, 0}}));
}

// A hidden row or column keeps what the screen keeps there (codes, unused
// lines): a block dragged across them and cut takes and clears only the
// shown cells, and pasted back at its corner it lands where it was.
TEST_F(GridWindow, ACutBlockDraggedAcrossHiddenLinesLeavesThemAlone)
{
    auto text = [](int c, int r) { return QStringLiteral("%1,%2").arg(c).arg(r); };
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            grid->setTextAt(c, r, text(c, r));
    grid->setColHidden(2, true);
    grid->setRowHidden(2, true);
    ASSERT_TRUE(mouse::dragCells(grid, 1, 1, 3, 3));
    events.clear();
    keys::press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1,1\t3,1\r\n1,3\t3,3\r\n"));
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) {
            const bool cut = (c == 1 || c == 3) && (r == 1 || r == 3);
            EXPECT_EQ(data(c, r), cut ? QString() : text(c, r)) << c << "," << r;
        }
    EXPECT_EQ(events, (std::vector<Event>{{"change", 1, 1, 0}, {"change", 3, 1, 0}, {"change", 1, 3, 0},
                                          {"change", 3, 3, 0}}));
    keys::press(Qt::Key_V, Qt::ControlModifier);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(data(c, r), text(c, r)) << c << "," << r;
}

// A block of hidden cells only (where a screen put the active cell or its
// selection) shows nothing to copy: Ctrl+C and Ctrl+X leave what the user
// had on the clipboard, and the cells keep their data.
TEST_F(GridWindow, ABlockWithNoShownCellLeavesTheClipboardAlone)
{
    struct Case {
        int col, row, col2, row2;
    };
    grid->setColHidden(2, true);
    grid->setRowHidden(4, true);
    for (const Case& k : {Case{2, 1, 2, 3}, Case{1, 4, 3, 4}, Case{2, 4, 2, 4}}) {
        for (const int key : {Qt::Key_C, Qt::Key_X}) {
            grid->setTextAt(k.col, k.row, QStringLiteral("code"));
            QApplication::clipboard()->setText(QStringLiteral("mine"));
            grid->setCol(k.col);
            grid->setRow(k.row);
            grid->setCol2(k.col2);
            grid->setRow2(k.row2);
            grid->setAction(ActionSelectBlock);
            grid->setFocus();
            keys::press(key, Qt::ControlModifier);
            EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("mine")) << k.col << "," << k.row << " " << key;
            EXPECT_EQ(data(k.col, k.row), QStringLiteral("code")) << k.col << "," << k.row;
        }
    }
}

TEST_F(GridWindow, MouseTipAndFocusEvents)
{
    std::vector<Event> seen;
    QObject::connect(grid, &SpreadGrid::click, [&](int c, int r) { seen.push_back({"click", c, r, 0}); });
    QObject::connect(grid, &SpreadGrid::rightClick, [&](int c, int r) { seen.push_back({"right", c, r, 0}); });
    QObject::connect(grid, &SpreadGrid::textTipFetch, [&](int c, int r, QString& tip) {
        seen.push_back({"tip", c, r, 0});
        tip = QStringLiteral("tip %1,%2").arg(c).arg(r);
    });
    int focus = 0;
    QObject::connect(grid, &SpreadGrid::gotFocus, [&] { ++focus; });
    activate(1, 1);
    click(3, 2);
    EXPECT_EQ(grid->activeCol(), 3);
    click(2, 4, Qt::RightButton);
    EXPECT_EQ(grid->activeCol(), 3);  // a right click leaves the active cell to its handler
    const QPoint p = grid->visualRect(grid->model()->index(0, 3)).center();
    QHelpEvent help(QEvent::ToolTip, p, grid->viewport()->mapToGlobal(p));
    QApplication::sendEvent(grid->viewport(), &help);
    EXPECT_EQ(seen, (std::vector<Event>{{"click", 3, 2, 0}, {"right", 2, 4, 0}, {"tip", 4, 1, 0}}));
    EXPECT_EQ(events.front(), (Event{"leave", 1, 1, 32}));

    after->setFocus();
    QApplication::processEvents();
    grid->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(focus, 1);
    // Entering and leaving a cell editor is no new focus for the grid.
    keys::type(QStringLiteral("e"));
    keys::enter();
    EXPECT_EQ(focus, 1);
}

// The right button on the editor of the cell being typed in is the grid's
// right click on that cell, and the editor's own menu stays shut; a grid
// whose right click nobody takes leaves the editor its menu.
TEST_F(GridWindow, RightButtonOnTheCellEditorIsTheGridsRightClick)
{
    auto shownMenus = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(w) && w->isVisible()) {
                ++n;
                w->close();
            }
        return n;
    };
    auto rightButton = [](QWidget* editor) {
        mouse::rightClickThroughWindow(editor, editor->rect().center());
        QApplication::processEvents();
    };
    activate(2, 3);
    keys::type(QStringLiteral("e"));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    rightButton(editor);
    EXPECT_EQ(shownMenus(), 1);  // nobody takes the grid's right click

    std::vector<Event> seen;
    QObject::connect(grid, &SpreadGrid::rightClick, [&](int c, int r) { seen.push_back({"right", c, r, 0}); });
    rightButton(editor);
    EXPECT_EQ(shownMenus(), 0);
    EXPECT_EQ(seen, (std::vector<Event>{{"right", 2, 3, 0}}));
    EXPECT_TRUE(grid->editMode());
    keys::enter();
    EXPECT_EQ(data(2, 3), QStringLiteral("e"));
}

TEST_F(GridWindow, AChangeInTheLastRowMayAddARow)
{
    // The screens grow their grids from the change event of the last row.
    QObject::connect(grid, &SpreadGrid::change, [this](int, int row) {
        if (row == grid->maxRows())
            grid->setMaxRows(grid->maxRows() + 1);
    });
    grid->setEditEnterAction(EnterDown);
    activate(1, 4);
    keys::type(QStringLiteral("last"));
    keys::enter();
    EXPECT_EQ(grid->maxRows(), 5);
    EXPECT_EQ(data(1, 4), QStringLiteral("last"));
    EXPECT_EQ(grid->activeRow(), 5);
    keys::type(QStringLiteral("next"));
    keys::enter();
    EXPECT_EQ(grid->maxRows(), 6);
    EXPECT_EQ(data(1, 5), QStringLiteral("next"));
}


// Japanese text arrives from the input method, not as keys: a composition
// committed on a cell outside edit mode is typed into it as keys would be.
TEST_F(GridWindow, InputMethodTextIsTypedIntoTheCell)
{
    type(2, 1, TypeFloat);
    type(3, 1, TypeComboBox);
    grid->setTypeComboBoxList(QStringLiteral("和\t積"));
    grid->setTypeComboBoxEditable(true);
    type(4, 1, TypeFloat);
    type(1, 2, TypeEdit);
    grid->setTypeMaxEditLen(3);
    grid->setTextAt(2, 2, QStringLiteral("kept"));
    grid->setCol(2);
    grid->setRow(2);
    grid->setLock(true);
    type(3, 2, TypeCheckBox);

    struct Case {
        int col, row;
        const char* composed;
        const char* data;
    };
    const Case cases[] = {
        {1, 1, "借地権", "借地権"},
        {2, 1, "１２３．５", "123.5"},
        {3, 1, "合計", "合計"},
        {4, 1, "あ", ""},                   // no number: refused
        {1, 2, "東京都港区", "東京都"},     // the maximum length holds
        {2, 2, "借", "kept"},               // locked
        {3, 2, "借", "0"},                  // a check box takes no text
    };
    grid->setTextAt(3, 2, QStringLiteral("0"));
    for (const Case& c : cases) {
        activate(c.col, c.row);
        const QString text = QString::fromUtf8(c.composed);
        QInputMethodEvent preedit(text, {});
        QApplication::sendEvent(QApplication::focusWidget(), &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(QApplication::focusWidget(), &commit);
        keys::enter();
        EXPECT_FALSE(grid->editMode()) << c.composed;
        EXPECT_EQ(data(c.col, c.row), QString::fromUtf8(c.data)) << c.composed;
    }
}

// What the program changes reaches the view as one notice per turn of the
// event loop; while an editor is open each change goes at once, and a block
// of changes around the edited cell leaves what is being typed alone.
TEST_F(GridWindow, ChangesReachTheViewInBlocksAndLeaveTheEditorAlone)
{
    std::vector<QRect> notices;  // grid numbering
    QObject::connect(grid->model(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& a, const QModelIndex& b) {
                         notices.emplace_back(QPoint(a.column() + 1, a.row() + 1), QPoint(b.column() + 1, b.row() + 1));
                     });
    grid->setTextAt(1, 1, QStringLiteral("a"));
    grid->setTextAt(3, 2, QStringLiteral("b"));
    grid->setTextAt(2, 4, QStringLiteral("c"));
    EXPECT_TRUE(notices.empty());
    QApplication::processEvents();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], QRect(QPoint(1, 1), QPoint(3, 4)));

    activate(2, 2);
    keys::type(QStringLiteral("xyz"));
    ASSERT_TRUE(grid->editMode());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    notices.clear();
    grid->setTextAt(1, 1, QStringLiteral("d"));
    grid->setTextAt(3, 3, QStringLiteral("e"));
    EXPECT_EQ(notices.size(), 2u);
    QApplication::processEvents();
    EXPECT_EQ(editor->text(), QStringLiteral("xyz"));
    grid->setTextAt(2, 2, QStringLiteral("set"));  // the edited cell's own change shows
    EXPECT_EQ(editor->text(), QStringLiteral("set"));
    keys::enter();
    EXPECT_FALSE(grid->editMode());
    EXPECT_EQ(data(2, 2), QStringLiteral("set"));

    notices.clear();
    grid->setTextAt(4, 1, QStringLiteral("f"));
    EXPECT_TRUE(notices.empty());  // blocks again once the editor is gone
    QApplication::processEvents();
    EXPECT_EQ(notices.size(), 1u);
}
