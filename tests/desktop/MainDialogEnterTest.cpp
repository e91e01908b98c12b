// Enter in the dialogs of the main window, each opened as a person opens it
// (the main window's tools, the tree window's buttons, a dialog's button):
// in an input field Enter moves on to the next input field and presses no
// button that closes the dialog or starts its run; on the last field it
// stays; a button with the focus is pressed.
#include "desktop/DesktopTreeTest.h"

#include "common/AppFolder.h"
#include "common/IniFiles.h"
#include "common/widgets/ClsFocus.h"
#include "common/widgets/FormRegistry.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/SpreadGrid.h"
#include "support/GridMouse.h"
#include "support/ModalPoll.h"
#include "support/RealBoxAnswer.h"
#include "platform/ui/DialogRecorder.h"
#include "transfer/wizards/TransferForms.h"

#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QScreen>
#include <QSet>
#include <QSpinBox>
#include <QWindow>
#include <QToolButton>

#include <X11/Xlib.h>

#include <functional>

namespace {

// The control of the dialog by its name (and array index, -1 for none).
QWidget* controlNamed(QWidget* dialog, const QString& name, int index = -1)
{
    for (QWidget* w : dialog->findChildren<QWidget*>(name))
        if (index < 0 || ctl::arrayIndex(w) == index)
            return w;
    return nullptr;
}

QPushButton* buttonCaptioned(QWidget* dialog, const QString& caption)
{
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == caption && b->isVisible())
            return b;
    return nullptr;
}

// The X window that holds the widget's window on the screen: its frame
// under the window manager, a child of the root window.
unsigned long frameOf(QWidget* window)
{
    Display* d = XOpenDisplay(nullptr);
    Window w = static_cast<Window>(window->window()->winId());
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    while (XQueryTree(d, w, &root, &parent, &children, &n)) {
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            break;
        w = parent;
    }
    XCloseDisplay(d);
    return w;
}

// The frames of the screen from the bottom up, as the X server stacks them.
QList<unsigned long> stacking()
{
    QList<unsigned long> out;
    Display* d = XOpenDisplay(nullptr);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; ++i)
            out << children[i];
        if (children)
            XFree(children);
    }
    XCloseDisplay(d);
    return out;
}

class MainDialogEnterTest : public DesktopTreeTest {
protected:
    // A point of the widget that lies on the screen: with some fonts the
    // settings dialog is taller and its bottom row runs under the screen's edge.
    static QPoint visiblePart(QWidget* w)
    {
        const QRect shown = QRect(w->mapToGlobal(QPoint()), w->size()).intersected(w->screen()->geometry());
        return w->mapFromGlobal(shown.center());
    }
    QToolButton* toolButton(const char* id) const { return window.toolButton(QString::fromLatin1(id)); }

    QPushButton* treeButton(const char* name) const { return window.tree->button(QString::fromLatin1(name)); }
};

struct Step {
    const char* field;  // where the person clicks and presses Enter
    int index;          // its array index, -1 for none
    const char* next;   // where the focus goes; nullptr: it stays
    int nextIndex;
};

// Clicks the field, presses Enter and checks where the focus went and that
// the dialog is still open.
void enterIn(QWidget* dialog, const Step& s)
{
    SCOPED_TRACE(s.field);
    QWidget* field = controlNamed(dialog, QString::fromLatin1(s.field), s.index);
    ASSERT_NE(field, nullptr);
    // A list of choices opens on a click: it is reached as the dialog opens on it.
    auto* list = qobject_cast<QComboBox*>(field);
    if (!list || list->isEditable())
        desktop::click(field);
    ASSERT_TRUE(desktop::waitFocus(field)) << desktop::describe(QApplication::focusWidget());
    desktop::enter();
    QWidget* expected = s.next ? controlNamed(dialog, QString::fromLatin1(s.next), s.nextIndex) : field;
    ASSERT_NE(expected, nullptr);
    EXPECT_TRUE(desktop::waitUntil([expected] { return ctl::controlOf(QApplication::focusWidget()) == expected; }))
        << "the focus is on " << desktop::describe(QApplication::focusWidget());
    EXPECT_TRUE(dialog->isVisible()) << "Enter closed the dialog";
    EXPECT_EQ(QApplication::activeModalWidget(), dialog) << "Enter opened another window";
}

}  // namespace

// One row per dialog of the main window whose description gives no Enter rule
// of its own: the input fields walked by Enter, then the dialog is left with
// Esc (ｷｬﾝｾﾙ), so nothing was stored or run.
TEST_F(MainDialogEnterTest, EnterInAFieldMovesToTheNextFieldAndPressesNoButton)
{
    ui::DialogRecorder pickers;
    const QString defStyle = AppFolder() + QStringLiteral("DefStyle.ini");
    struct Row {
        const char* what;
        const char* dialog;
        std::function<void()> open;
        std::vector<Step> steps;
    };
    auto tool = [this](const char* id) {
        return [this, id] {
            QToolButton* b = toolButton(id);
            ASSERT_NE(b, nullptr) << id;
            desktop::click(b);
        };
    };
    auto onNode = [this](const QString& title, const char* button) {
        return [this, title, button] {
            QTreeWidgetItem* n = nodeTitled(title);
            ASSERT_NE(n, nullptr) << title.toStdString();
            clickNode(n);
            desktop::click(treeButton(button));
        };
    };
    const Row rows[] = {
        {"folder options: each folder field, then the scale stays", "frmOptions", tool("ID_TOOL_OPTION"),
         {{"imtxtFile_0", -1, "imtxtFile_1", -1}, {"imtxtFile_3", -1, "ImNumber1_0", -1}, {"ImNumber1_0", -1, nullptr, -1}}},
        {"report settings: a rounding digit", "frmDlgHOption", onNode(QString(), "cmdDlgOption"),
         {{"txtRound_1", -1, "txtRound_2", -1}}},
        {"add dialog: the list of kinds goes on to the name, the last field", "frmDlgBukken", onNode(QStringLiteral("Ａ"), "cmdAdd"),
         {{"lvwList", -1, "Combo1_0", -1}, {"Combo1_0", -1, nullptr, -1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        boxes.clear();
        const QString error = whenOpen(QString::fromLatin1(row.dialog), row.open, [&](QWidget* dialog) {
            if (auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("tabOption")))
                desktop::click(tabs->tabBar(), tabs->tabBar()->tabRect(0).center());
            for (const Step& s : row.steps)
                enterIn(dialog, s);
        });
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(pickers.count(), 0);
    }
    // Nothing stored: the options were not taken, no node was added.
    EXPECT_EQ(ReadIni(QStringLiteral("frmMain"), QStringLiteral("PicZoom"), defStyle, QStringLiteral("<none>")),
              QStringLiteral("<none>"));
}

// The group's settings open with their first field focused, so Enter works
// at once; a rounding digit of the report's settings reached by Enter is
// entered as Tab enters it: its figure is selected and the typed one replaces it.
TEST_F(MainDialogEnterTest, TheGroupSettingsOpenOnAFieldAndEnterEntersTheNextBoxAsTabDoes)
{
    QTreeWidgetItem* group = nodeTitled(QStringLiteral("Ｂ"));
    ASSERT_NE(group, nullptr);
    clickNode(group);
    const QString groupError = whenOpen(
        QStringLiteral("frmDlgHOption"), [this] { desktop::click(treeButton("cmdDlgOption")); },
        [&](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("グループ毎設定"));
            QWidget* format = controlNamed(dialog, QStringLiteral("cboShosiki"));
            ASSERT_NE(format, nullptr);
            EXPECT_TRUE(desktop::waitFocus(format)) << desktop::describe(QApplication::focusWidget());
            // The focus it opens with shows: Down or the wheel never changes the format unseen.
            const QImage focusedLook = format->grab().toImage();
            desktop::enter();
            EXPECT_TRUE(desktop::waitUntil([format] {
                QWidget* now = ctl::controlOf(QApplication::focusWidget());
                return now && now != format && ctl::isFieldKind(now) && now->isVisible();
            })) << desktop::describe(QApplication::focusWidget());
            EXPECT_NE(format->grab().toImage(), focusedLook) << "the format list looks the same with the focus as without";
        });
    EXPECT_TRUE(groupError.isEmpty()) << groupError.toStdString();

    clickNode(nodeTitled(QString()));
    int digit = -1;
    const QString reportError = whenOpen(
        QStringLiteral("frmDlgHOption"), [this] { desktop::click(treeButton("cmdDlgOption")); },
        [&](QWidget* dialog) {
            auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("tabOption"));
            desktop::click(tabs->tabBar(), tabs->tabBar()->tabRect(0).center());
            auto* second = qobject_cast<QSpinBox*>(controlNamed(dialog, QStringLiteral("txtRound_2")));
            ASSERT_NE(second, nullptr);
            second->setValue(4);  // a digit stored before
            QWidget* first = controlNamed(dialog, QStringLiteral("txtRound_1"));
            desktop::click(first);
            ASSERT_TRUE(desktop::waitFocus(first));
            desktop::enter();
            ASSERT_TRUE(desktop::waitUntil([second] { return ctl::controlOf(QApplication::focusWidget()) == second; }));
            desktop::type(QStringLiteral("1"));
            desktop::waitUntil([second] { return second->text() != QStringLiteral("4"); });
            digit = second->value();
        });
    EXPECT_TRUE(reportError.isEmpty()) << reportError.toStdString();
    EXPECT_EQ(digit, 1);
}

// The format choice opened by ﾕｰｻﾞｰ規定値に戻す: its list is its only field,
// so Enter there leaves it open with nothing loaded.
TEST_F(MainDialogEnterTest, EnterInTheFormatListLeavesTheChoiceOpen)
{
    QTreeWidgetItem* n = nodeTitled(QString());
    ASSERT_NE(n, nullptr);
    clickNode(n);
    bool inner = false;
    const QString error = whenOpen(
        QStringLiteral("frmDlgHOption"), [this] { desktop::click(treeButton("cmdDlgOption")); },
        [&](QWidget* option) {
            QPushButton* load = buttonCaptioned(option, QStringLiteral("ﾕｰｻﾞｰ規定値に戻す(&L)"));
            ASSERT_NE(load, nullptr);
            const QString choice = whenOpen(
                QStringLiteral("frmDlgShosiki"), [load] { desktop::click(load, visiblePart(load)); },
                [&](QWidget* shosiki) {
                    inner = true;
                    enterIn(shosiki, {"Combo1_1", -1, nullptr, -1});
                });
            EXPECT_TRUE(choice.isEmpty()) << choice.toStdString();
        });
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(inner);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

// The backup dialog from the home tool bar: Enter in the destination goes on
// to the options; in restore mode Enter in the source goes on to the
// destination. No run starts and nothing is asked.
TEST_F(MainDialogEnterTest, EnterInTheBackupFoldersStartsNoRun)
{
    RegisterTransferForms();
    window.main->DispToolbar(0);  // the home screen's tools, as without a report
    const struct {
        const char* tool;
        Step step;
    } rows[] = {
        {"ID_TOOL_BACKUP", {"Text1", 1, "Check1", -1}},
        {"ID_TOOL_BACKUP", {"Text1", 0, "Text1", 1}},
        {"ID_TOOL_RESTOR", {"Text1", 0, "Text1", 1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tool);
        boxes.clear();
        const QString error = whenOpen(
            QStringLiteral("FrmBackupRestore"),
            [this, &row] {
                QToolButton* b = toolButton(row.tool);
                ASSERT_NE(b, nullptr);
                desktop::click(b);
            },
            [&](QWidget* dialog) { enterIn(dialog, row.step); });
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
    }
}

// The settings' "loaded" box stands over the dialog it belongs to: the dialog
// stays on the screen above the main window, not gone behind it. The report's
// settings (their format chosen in the list) and a group's (its own format
// proposed).
TEST_F(MainDialogEnterTest, TheLoadedBoxBelongsToTheSettingsDialog)
{
    ui::setMsgHandler({});  // the real box
    for (const QString& title : {QString(), QStringLiteral("Ｂ")}) {
        SCOPED_TRACE(title.isEmpty() ? "report" : "group");
        QTreeWidgetItem* n = nodeTitled(title);
        ASSERT_NE(n, nullptr);
        clickNode(n);
        bool seen = false;
        const QString error = whenOpen(
            QStringLiteral("frmDlgHOption"), [this] { desktop::click(treeButton("cmdDlgOption")); },
            [&](QWidget* option) {
                QPushButton* load = buttonCaptioned(option, QStringLiteral("ﾕｰｻﾞｰ規定値に戻す(&L)"));
                ASSERT_NE(load, nullptr);
                // The box shows once the format's dialog has closed.
                ModalPoll loaded(ModalPoll::Shown,
                                 [](QWidget* m) { return qobject_cast<QMessageBox*>(m) != nullptr; });
                const auto answer = [&](QWidget* m) {
                    auto* box = static_cast<QMessageBox*>(m);
                    EXPECT_TRUE(box->text().endsWith(QStringLiteral("]の規定値を読込しました。")))
                        << box->text().toStdString();
                    EXPECT_EQ(box->parentWidget(), option);
                    EXPECT_TRUE(desktop::waitFramed(box));
                    EXPECT_TRUE(option->isVisible());
                    const QList<unsigned long> order = stacking();
                    EXPECT_GT(order.indexOf(frameOf(option)), order.indexOf(frameOf(window.main)))
                        << "the settings dialog went behind the main window";
                    desktop::click(box->buttons().value(0));
                };
                const auto choose = [](QWidget* shosiki) {
                    auto* list = qobject_cast<QComboBox*>(controlNamed(shosiki, QStringLiteral("Combo1_1")));
                    if (list->currentIndex() < 0) {
                        desktop::waitFocus(list);
                        desktop::down();
                    }
                    desktop::click(buttonCaptioned(shosiki, QStringLiteral("OK")));
                };
                QString choice;
                seen = loaded.run(
                    [&] {
                        choice = whenOpen(QStringLiteral("frmDlgShosiki"),
                                          [load] { desktop::click(load, visiblePart(load)); }, choose);
                    },
                    answer);
                EXPECT_TRUE(choice.isEmpty()) << choice.toStdString();
                EXPECT_TRUE(desktop::waitActive(option));
            });
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_TRUE(seen);
    }
}

// The folder picker of the options carries the picker's own title.
TEST_F(MainDialogEnterTest, TheOptionsFolderPickerHasThePickersTitle)
{
    ui::DialogRecorder pickers;
    pickers.cancel();
    const QString error = whenOpen(
        QStringLiteral("frmOptions"), [this] { desktop::click(toolButton("ID_TOOL_OPTION")); },
        [&](QWidget* dialog) {
            desktop::click(controlNamed(dialog, QStringLiteral("cmdShowFolder_0")));
            desktop::waitUntil([&pickers] { return pickers.count() > 0; });
        });
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(pickers.count(), 1);
    EXPECT_EQ(pickers.last().title, QStringLiteral("ﾌｫﾙﾀﾞを選択してください"));
}

// Adding beneath an annex of a condominium group: the list offers no kind for
// the shared-use item, so the name's caption stays as the dialog opens.
TEST_F(MainDialogEnterTest, AKindWithoutAnEntryLeavesTheNamesCaption)
{
    QTreeWidgetItem* unit = nodeTitled(QStringLiteral("101"));
    ASSERT_NE(unit, nullptr);
    clickNode(unit);
    // An annex beneath the unit, added as a person adds it.
    QString error = whenOpen(
        QStringLiteral("frmDlgBukken"), [this] { desktop::click(treeButton("cmdAdd")); },
        [&](QWidget* dialog) {
            auto* name = qobject_cast<QComboBox*>(controlNamed(dialog, QStringLiteral("Combo1_0")));
            ASSERT_NE(name, nullptr);
            desktop::click(name);
            ASSERT_TRUE(desktop::waitFocus(name));
            desktop::type(QStringLiteral("9"));
            desktop::click(buttonCaptioned(dialog, QStringLiteral("OK")));
        });
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    QTreeWidgetItem* annex = nodeTitled(QStringLiteral("9"));
    ASSERT_NE(annex, nullptr);
    clickNode(annex);
    error = whenOpen(
        QStringLiteral("frmDlgBukken"), [this] { desktop::click(treeButton("cmdAdd")); },
        [&](QWidget* dialog) {
            EXPECT_EQ(qobject_cast<QLabel*>(controlNamed(dialog, QStringLiteral("Label1_0")))->text(),
                      QStringLiteral("物件番号："));
            EXPECT_TRUE(controlNamed(dialog, QStringLiteral("Label1_1"))->isVisible());
            EXPECT_EQ(qobject_cast<QLabel*>(controlNamed(dialog, QStringLiteral("lblType")))->text(), QString());
        });
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

// The report settings reached with Shift+Tab: Enter on the page tabs is no OK; the
// focus goes on to a field and nothing is stored or asked.
TEST_F(MainDialogEnterTest, EnterOnTheSettingsTabsPressesNoButton)
{
    QTreeWidgetItem* n = nodeTitled(QString());
    ASSERT_NE(n, nullptr);
    clickNode(n);
    const QString error = whenOpen(
        QStringLiteral("frmDlgHOption"), [this] { desktop::click(treeButton("cmdDlgOption")); },
        [&](QWidget* option) {
            auto* tabs = option->findChild<QTabWidget*>(QStringLiteral("tabOption"));
            ASSERT_NE(tabs, nullptr);
            QWidget* bar = tabs->tabBar();
            // Back from the first field, where the settings open.
            for (int i = 0; i < 80 && QApplication::focusWidget() != bar; ++i) {
                QWidget* was = QApplication::focusWidget();
                desktop::key(0xff09, false, true);
                desktop::waitUntil([was] { return QApplication::focusWidget() != was; }, 3000);
            }
            ASSERT_EQ(QApplication::focusWidget(), bar) << desktop::describe(QApplication::focusWidget());
            desktop::enter();
            EXPECT_TRUE(desktop::waitUntil([bar] { return QApplication::focusWidget() != bar; }))
                << "Enter left the focus on the tabs";
            EXPECT_TRUE(option->isVisible()) << "Enter closed the settings";
            EXPECT_TRUE(ctl::isFieldKind(ctl::controlOf(QApplication::focusWidget())))
                << desktop::describe(QApplication::focusWidget());
        });
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
}


// The report settings on a small laptop's screen, whatever its fonts: the
// window with its frame, and every button of it, lie within the screen's
// available area, so that each can be clicked whole.
TEST_F(MainDialogEnterTest, TheSettingsDialogLiesWithinTheScreen)
{
    QTreeWidgetItem* n = nodeTitled(QString());
    ASSERT_NE(n, nullptr);
    clickNode(n);
    const QString error = whenOpen(
        QStringLiteral("frmDlgHOption"), [this] { desktop::click(treeButton("cmdDlgOption")); },
        [](QWidget* option) {
            ASSERT_TRUE(desktop::waitUntil([option] { return !option->windowHandle()->frameMargins().isNull(); }));
            const QRect area = option->screen()->availableGeometry();
            EXPECT_TRUE(area.contains(option->frameGeometry()))
                << "the window " << option->frameGeometry().height() << " px tall at " << option->frameGeometry().y();
            auto* tabs = option->findChild<QTabWidget*>(QStringLiteral("tabOption"));
            ASSERT_NE(tabs, nullptr);
            for (int t = 0; t < tabs->count(); ++t) {
                desktop::click(tabs->tabBar(), tabs->tabBar()->tabRect(t).center());
                ASSERT_TRUE(desktop::waitUntil([tabs, t] { return tabs->currentIndex() == t; }));
                for (QPushButton* b : option->findChildren<QPushButton*>()) {
                    if (!b->isVisible())
                        continue;
                    const QRect shown(b->mapToGlobal(QPoint()), b->size());
                    EXPECT_TRUE(area.contains(shown)) << b->text().toStdString() << " at " << shown.y() << ".." << shown.bottom();
                }
            }
        });
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

// A group's settings, page 端数処理等 with its rows adopted: the grid is the
// last field of the dialog's Enter order (Excel保存 is a button, which Enter
// never reaches), so from its last cell (Ctrl+End) Enter keeps the focus on
// that cell, however often pressed; Tab goes on to Excel保存.
TEST_F(MainDialogEnterTest, EnterStaysOnTheLastCellOfTheSettingsGridAndTabGoesOnToExcel)
{
    QTreeWidgetItem* group = nodeTitled(QStringLiteral("Ｂ"));
    ASSERT_NE(group, nullptr);
    clickNode(group);
    boxes.clear();
    boxes.answer(ui::MsgResult::No);  // the parent's settings are not taken over
    const QString error = whenOpen(
        QStringLiteral("frmDlgHOption"), [this] { desktop::click(treeButton("cmdDlgOption")); },
        [&](QWidget* dialog) {
            auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("tabOption"));
            ASSERT_NE(tabs, nullptr);
            desktop::click(tabs->tabBar(), tabs->tabBar()->tabRect(1).center());
            auto* adopt = qobject_cast<QCheckBox*>(controlNamed(dialog, QStringLiteral("chkSaiyo")));
            auto* grid = qobject_cast<SpreadGrid*>(controlNamed(dialog, QStringLiteral("spdOption")));
            QWidget* excel = controlNamed(dialog, QStringLiteral("cmdExcel"));
            ASSERT_TRUE(adopt && grid && excel);
            ASSERT_TRUE(desktop::waitUntil([adopt] { return adopt->isVisible(); }));
            if (!adopt->isChecked())
                desktop::click(adopt);
            ASSERT_TRUE(desktop::waitUntil([grid] { return grid->isVisible(); }));
            clsFocus order;
            order.SetControls(dialog);
            EXPECT_EQ(order.ControlAt(order.UpperBound()), grid);

            desktop::click(grid->viewport(), mouse::cellPoint(grid, 2, 1));
            ASSERT_TRUE(desktop::waitFocus(grid) || desktop::waitUntil([grid] {
                return grid->isAncestorOf(QApplication::focusWidget());
            }));
            desktop::key(0xff57, true);  // Ctrl+End
            ASSERT_TRUE(desktop::waitUntil([grid] { return grid->activeRow() == grid->maxRows(); }));
            const QPoint last(grid->activeCol(), grid->activeRow());
            EXPECT_EQ(last, QPoint(7, 57));
            // Where the focus and the active cell went on each key, in order.
            QStringList moves;
            const QMetaObject::Connection focusMoves =
                QObject::connect(qApp, &QApplication::focusChanged, [&moves](QWidget*, QWidget* now) {
                    moves << QString::fromStdString(desktop::describe(now));
                });
            const QMetaObject::Connection cellMoves =
                QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentChanged,
                                 [&moves, grid] { moves << QStringLiteral("cell %1,%2").arg(grid->activeCol()).arg(grid->activeRow()); });
            for (int i = 0; i < 6; ++i)
                desktop::enter();
            desktop::tab();  // the keys arrive in order: once Tab has moved, every Enter was handled
            const bool onExcel = desktop::waitUntil([excel] { return QApplication::focusWidget() == excel; });
            QObject::disconnect(focusMoves);
            QObject::disconnect(cellMoves);
            EXPECT_TRUE(onExcel) << desktop::describe(QApplication::focusWidget());
            EXPECT_EQ(moves.size(), 1) << moves.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(QPoint(grid->activeCol(), grid->activeRow()), last);
            EXPECT_TRUE(dialog->isVisible());
        });
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_LE(boxes.count(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

namespace {

// The add and rename dialogs of the tree, OK clicked with a name they refuse:
// after the real message box, answered with Enter, the focus is in the name
// whatever had it before (the list of kinds, the name itself), so the next
// key mends the name; OK then takes it.
TEST_F(MainDialogEnterTest, AfterARefusalTheNextKeyGoesToTheNameItNames)
{
    const struct {
        const char* what;
        const char* button;     // of the tree window, on the group Ａ
        bool clickKind;         // a kind clicked in the list before OK
        const char* typed;      // into the name, over what it held
        const char* message;
    } rows[] = {
        {"追加, a kind clicked, no name", "cmdAdd", true, "", "名前は省略できません。"},
        {"追加, no name typed", "cmdAdd", false, "", "名前は省略できません。"},
        {"名前編集, a comma", "cmdEdit", false, "a,b", "「，（半角カンマ）」は使用できない文字です。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QTreeWidgetItem* group = nodeTitled(QStringLiteral("Ａ"));
        ASSERT_NE(group, nullptr);
        clickNode(group);
        QString shown, fault, mended;
        const QString error = whenOpen(
            QStringLiteral("frmDlgBukken"), [&] { desktop::click(treeButton(row.button)); },
            [&](QWidget* dialog) {
                auto* name = qobject_cast<QComboBox*>(controlNamed(dialog, QStringLiteral("Combo1_0")));
                ASSERT_NE(name, nullptr);
                desktop::click(name);
                ASSERT_TRUE(desktop::waitFocus(name));
                name->lineEdit()->selectAll();
                desktop::key(0xffff);  // Delete
                desktop::type(QString::fromLatin1(row.typed));
                if (row.clickKind) {
                    auto* kinds = qobject_cast<QTreeWidget*>(controlNamed(dialog, QStringLiteral("lvwList")));
                    ASSERT_NE(kinds, nullptr);
                    ASSERT_GT(kinds->topLevelItemCount(), 0);
                    const QRect r = kinds->visualItemRect(kinds->topLevelItem(0));
                    desktop::click(kinds->viewport(), r.center());
                    ASSERT_TRUE(desktop::waitFocus(kinds));
                }
                {
                    RealBoxAnswer answer;
                    desktop::click(buttonCaptioned(dialog, QStringLiteral("OK")));
                    desktop::waitUntil(
                        [&] { return !answer.texts.isEmpty() && QApplication::activeModalWidget() == dialog; });
                    shown = answer.texts.value(0);
                }
                if (!desktop::waitUntil([name] { return ctl::controlOf(QApplication::focusWidget()) == name; }))
                    fault = QStringLiteral("the focus is on ") +
                            QString::fromStdString(desktop::describe(QApplication::focusWidget()));
                desktop::type(QStringLiteral("Z"));
                desktop::waitUntil([name] { return name->currentText().endsWith(QLatin1Char('Z')); }, 3000);
                mended = name->currentText();
            });
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(shown, QString::fromUtf8(row.message));
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        EXPECT_EQ(mended, QStringLiteral("Z"));
    }
}

// Every choice list of the report's and a group's settings, reached by Tab
// and by Enter, shows that it has the focus: it looks otherwise once the
// focus has gone on.
TEST_F(MainDialogEnterTest, EveryChoiceListOfTheSettingsShowsItsFocus)
{
    QStringList allReached;
    for (const QString& title : {QString(), QStringLiteral("Ｂ")}) {
        SCOPED_TRACE(title.isEmpty() ? "report" : "group");
        clickNode(nodeTitled(title));
        QStringList unseen, reached;
        const QString error = whenOpen(
            QStringLiteral("frmDlgHOption"), [this] { desktop::click(treeButton("cmdDlgOption")); },
            [&](QWidget* dialog) {
                const struct {
                    const char* by;
                    std::function<void()> key;
                } moves[] = {{"Tab", [] { desktop::key(0xff09); }}, {"Enter", [] { desktop::enter(); }}};
                QWidget* first = ctl::controlOf(QApplication::focusWidget());
                ASSERT_NE(first, nullptr);
                ASSERT_EQ(first->window(), dialog);
                for (const auto& move : moves) {
                    first->setFocus(Qt::OtherFocusReason);  // where the dialog opened
                    ASSERT_TRUE(desktop::waitFocus(first));
                    QSet<QWidget*> seen;
                    for (int i = 0; i < 60; ++i) {
                        QWidget* now = ctl::controlOf(QApplication::focusWidget());
                        if (!now || seen.contains(now))
                            break;
                        seen << now;
                        auto* list = qobject_cast<QComboBox*>(now);
                        const QImage focused = list ? list->grab().toImage() : QImage();
                        move.key();
                        if (!desktop::waitUntil([now] { return ctl::controlOf(QApplication::focusWidget()) != now; }, 3000))
                            break;
                        if (!list)
                            continue;
                        reached << list->objectName();
                        if (list->grab().toImage() == focused)
                            unseen << QStringLiteral("%1 by %2").arg(list->objectName(), QString::fromLatin1(move.by));
                    }
                }
            });
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_TRUE(unseen.isEmpty()) << "no focus shown: " << unseen.join(QLatin1Char(' ')).toStdString();
        allReached << reached;
    }
    EXPECT_FALSE(allReached.isEmpty());
}

// The add dialog's caption over the name reads on one line for every kind
// clicked in the list, and the name stays where it stood: beneath the group
// and beneath a building (附属建物, 工場供用物件).
TEST_F(MainDialogEnterTest, TheAddDialogsCaptionReadsOnOneLineForEveryKind)
{
    QStringList seen;
    for (const QString& title : {QStringLiteral("Ａ"), QStringLiteral("2")}) {
        SCOPED_TRACE(title.toStdString());
        QTreeWidgetItem* node = nodeTitled(title);
        ASSERT_NE(node, nullptr);
        clickNode(node);
        const QString error = whenOpen(
            QStringLiteral("frmDlgBukken"), [this] { desktop::click(treeButton("cmdAdd")); },
            [&](QWidget* dialog) {
                auto* kinds = qobject_cast<QTreeWidget*>(controlNamed(dialog, QStringLiteral("lvwList")));
                auto* caption = qobject_cast<QLabel*>(controlNamed(dialog, QStringLiteral("Label1_0")));
                QWidget* name = controlNamed(dialog, QStringLiteral("Combo1_0"));
                ASSERT_TRUE(kinds && caption && name);
                const int nameTop = name->mapTo(dialog, QPoint()).y();
                for (int i = 0; i < kinds->topLevelItemCount(); ++i) {
                    const QRect r = kinds->visualItemRect(kinds->topLevelItem(i));
                    desktop::click(kinds->viewport(), r.center());
                    desktop::waitUntil([kinds, i] { return kinds->currentItem() == kinds->topLevelItem(i); });
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                    seen << caption->text();
                    SCOPED_TRACE(caption->text().toStdString());
                    EXPECT_GE(caption->contentsRect().width(), caption->fontMetrics().horizontalAdvance(caption->text()));
                    EXPECT_LT(caption->height(), 2 * caption->fontMetrics().lineSpacing());
                    EXPECT_EQ(name->mapTo(dialog, QPoint()).y(), nameTop);
                }
            });
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
    EXPECT_TRUE(seen.contains(QStringLiteral("工場供用物件番号(操作上の名称で印刷されません)")))
        << seen.join(QLatin1Char('|')).toStdString();
}

}  // namespace
