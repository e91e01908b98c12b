// A grid's list cells by a person's keys and mouse on a desktop: the cell
// entered by a key, F2, a double click, a second click on the active cell
// slower than a double click, its arrow, F4 or Alt+Down; then keys, Enter,
// Tab or a click on another cell; what the cell holds after.
#include "platform/controls/SpreadDelegate.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "support/DesktopInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

enum Col { Editable = 1, Plain = 2, Other = 3 };

// How the cell is entered.
enum class Way { Typed, F2, DoubleClick, SlowSecondClick, Arrow, F4, AltDown };

// What is done once the cell is entered: "101" typed, "\n" Enter, "\t"
// Tab, "v" Down, "e" Escape, "c" a click on the other cell.
struct Case {
    const char* what;
    int col;
    Way way;
    const char* keys;
    const char* stored;
    bool listDown;  // the list shows once the cell is entered
    int activeAfter = 0;  // the active column after, where it matters
};

const char* const kEditableStart = "1";
const char* const kPlainStart = "1-借地権";

const Case kCases[] = {
    // A list cell that takes text: typed keys are its text however it is entered.
    {"editable: typed", Editable, Way::Typed, "101\n", "101", false},
    {"editable: F2", Editable, Way::F2, "01\n", "101", false},
    {"editable: double click", Editable, Way::DoubleClick, "01\n", "101", false},
    {"editable: second click", Editable, Way::SlowSecondClick, "01\n", "101", false},
    {"editable: second click, Tab", Editable, Way::SlowSecondClick, "01\t", "101", false, Plain},
    {"editable: arrow, typed", Editable, Way::Arrow, "01\n", "101", true},
    {"editable: arrow, nothing", Editable, Way::Arrow, "\n", "1", true},
    {"editable: arrow, Down", Editable, Way::Arrow, "v\n", "2", true},
    {"editable: arrow, Down, typed", Editable, Way::Arrow, "v7\n", "17", true},
    {"editable: arrow, Tab", Editable, Way::Arrow, "5\t", "15", true, Plain},
    {"editable: arrow, click elsewhere", Editable, Way::Arrow, "4c", "14", true, Other},
    {"editable: arrow, Escape", Editable, Way::Arrow, "e8\n", "18", true},
    {"editable: F4, typed", Editable, Way::F4, "7\n", "17", true},
    {"editable: Alt+Down, Down, Down, Tab", Editable, Way::AltDown, "vv\t", "3", true, Plain},
    // A plain list: a key chooses the entry it begins, one that begins none changes nothing.
    {"plain: typed", Plain, Way::Typed, "2", "2-地上権", false},
    {"plain: typed, no entry", Plain, Way::Typed, "x\n", kPlainStart, false},
    {"plain: double click, no entry", Plain, Way::DoubleClick, "x\n", kPlainStart, false},
    {"plain: second click", Plain, Way::SlowSecondClick, "0", "0-なし", false},
    {"plain: arrow, Down", Plain, Way::Arrow, "v\n", "2-地上権", true},
    {"plain: arrow, no entry, Tab", Plain, Way::Arrow, "x\t", kPlainStart, true, Other},
    {"plain: F4, typed", Plain, Way::F4, "0\n", "0-なし", true},
};

class GridListCellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
        interval = QApplication::doubleClickInterval();
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        grid = new SpreadGrid(window.get());
        layout->addWidget(grid);
        window->resize(520, 320);
        grid->setMaxCols(3);
        grid->setMaxRows(3);
        for (int c = 1; c <= 3; ++c)
            grid->setColWidth(c, 1800);
        grid->setCol(Editable);
        grid->setRow(-1);
        grid->setCellType(spread::TypeComboBox);
        grid->setTypeComboBoxList(QStringLiteral("1\t2\t3"));
        grid->setTypeComboBoxEditable(true);
        grid->setCol(Plain);
        grid->setCellType(spread::TypeComboBox);
        grid->setTypeComboBoxList(QStringLiteral("0-なし\t1-借地権\t2-地上権"));
        ASSERT_TRUE(desktop::showActive(window.get()));
    }

    void TearDown() override { QApplication::setDoubleClickInterval(interval); }

    QPoint at(int col, int row) const { return grid->cellRect(col, row).center() - grid->viewport()->pos(); }
    QPoint arrow(int col, int row) const
    {
        const QRect r = grid->cellRect(col, row).translated(-grid->viewport()->pos());
        return QPoint(r.right() - SpreadDelegate::comboArrowWidth() / 2, r.center().y());
    }

    QAbstractItemView* shownList() const
    {
        for (QComboBox* combo : grid->viewport()->findChildren<QComboBox*>())
            if (combo->view()->isVisible())
                return combo->view();
        return nullptr;
    }

    void enter(const Case& c)
    {
        const QPoint cell = at(c.col, 1);
        switch (c.way) {
        case Way::Typed:
            return;
        case Way::F2:
            desktop::key(0xffbf);
            break;
        case Way::DoubleClick:
            desktop::doubleClick(grid->viewport(), cell);
            break;
        case Way::SlowSecondClick:
            // The active cell clicked once more, a double click's time after
            // the click that made it active: a double click's time of none.
            QApplication::setDoubleClickInterval(0);
            desktop::click(grid->viewport(), cell);
            break;
        case Way::Arrow:
            desktop::click(grid->viewport(), arrow(c.col, 1));
            break;
        case Way::F4:
            desktop::key(0xffc1);
            break;
        case Way::AltDown:
            desktop::alt(0xff54);
            break;
        }
    }

    double interval = 0;
    std::unique_ptr<QWidget> window;
    SpreadGrid* grid = nullptr;
};

TEST_F(GridListCellTest, TypedKeysAndChoicesAreWhatTheCellHolds)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        QApplication::setDoubleClickInterval(static_cast<int>(interval));
        grid->setTextAt(Editable, 1, QString::fromUtf8(kEditableStart));
        grid->setTextAt(Plain, 1, QString::fromUtf8(kPlainStart));
        grid->setTextAt(Other, 1, QString());
        grid->setActiveCell(c.col, 1);
        grid->setFocus();
        ASSERT_TRUE(desktop::waitUntil([this] { return grid->hasFocus() && !grid->editMode(); }));
        enter(c);
        if (c.way != Way::Typed) {
            ASSERT_TRUE(desktop::waitUntil([this] { return grid->editMode(); }));
        }
        QApplication::setDoubleClickInterval(static_cast<int>(interval));
        if (c.listDown) {
            ASSERT_TRUE(desktop::waitUntil([this] { return shownList() != nullptr; }));
            // The list stays down once the click or key that dropped it is over.
            QApplication::processEvents();
            ASSERT_NE(shownList(), nullptr);
        }
        for (const char* k = c.keys; *k; ++k) {
            switch (*k) {
            case '\n':
                desktop::enter();
                break;
            case '\t':
                desktop::tab();
                break;
            case 'v':
                desktop::down();
                break;
            case 'e':
                desktop::escape();
                ASSERT_TRUE(desktop::waitUntil([this] { return shownList() == nullptr; }));
                break;
            case 'c':
                desktop::click(grid->viewport(), at(Other, 1));
                break;
            default:
                desktop::type(QString(QLatin1Char(*k)));
                break;
            }
        }
        const QString stored = QString::fromUtf8(c.stored);
        EXPECT_TRUE(desktop::waitUntil([&] { return !grid->editMode() && grid->getTextAt(c.col, 1) == stored; }))
            << "stored " << grid->getTextAt(c.col, 1).toStdString() << ", editing " << grid->editMode()
            << ", list " << (shownList() != nullptr);
        if (c.activeAfter) {
            EXPECT_EQ(grid->activeCol(), c.activeAfter);
        }
        EXPECT_EQ(shownList(), nullptr);
        grid->setEditMode(false);
        ASSERT_TRUE(desktop::waitUntil([this] { return !grid->editMode() && shownList() == nullptr; }));
    }
}

}  // namespace
