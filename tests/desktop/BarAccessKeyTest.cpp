// The access keys of the bar buttons and of the home screen's search panes,
// given with Alt as a person gives them: each presses its shown button, and
// the letter never goes into the field that has the focus.
#include "desktop/DesktopTreeTest.h"
#include "shell/ProgramFolderFixture.h"

#include "common/widgets/FormRegistry.h"
#include "masters/frmMst.h"
#include "platform/controls/ImEdit.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/TreeView.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "common/Folders.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "shell/StartUp.h"
#include "shell/frmHome.h"
#include "shell/frmMain.h"
#include "support/DesktopInput.h"
#include "support/GridMouse.h"
#include "sweep/ModalDriver.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <X11/keysym.h>

#include <functional>

namespace {

struct AccessKey {
    unsigned long keysym;
    const char* tool;
};

// Whatever window a command opens is closed again as soon as it shows.
struct CloseWhatOpens {
    QTimer poll;
    CloseWhatOpens()
    {
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
            else if (QWidget* m = QApplication::activeModalWidget())
                m->close();
        });
        poll.start();
    }
};

// Gives each key with Alt and counts how often its tool ran.
void pressEach(frmMain* main, std::initializer_list<AccessKey> keys)
{
    CloseWhatOpens closer;
    for (const AccessKey& k : keys) {
        SCOPED_TRACE(k.tool);
        int ran = 0;
        const QMetaObject::Connection seen =
            QObject::connect(main->Tool(QString::fromUtf8(k.tool)), &QAction::triggered, [&ran] { ++ran; });
        desktop::alt(k.keysym);
        EXPECT_TRUE(desktop::waitUntil([&] { return ran == 1 && !QApplication::activeModalWidget(); }, 5000));
        EXPECT_EQ(ran, 1);
        QObject::disconnect(seen);
    }
}

class ReportBarAccessKeyTest : public DesktopTreeTest {};

TEST_F(ReportBarAccessKeyTest, SavePreviewAndPrintAnswerTheirKeysAndTheFieldKeepsItsText)
{
    ReportScreenFrame* cover = openScreen(QStringLiteral("frmH10"));
    ASSERT_NE(cover, nullptr);
    ctl::ImText* number = cover->ImText1[17];
    cover->ScrollToControl(number);
    desktop::click(number);
    ASSERT_TRUE(desktop::waitFocus(number));
    desktop::type(QStringLiteral("12"));
    ASSERT_EQ(number->text(), QStringLiteral("12"));
    boxes.answer({ui::MsgResult::No, ui::MsgResult::No});  // 再計算しますか？
    pressEach(window.main, {{XK_s, "ID_FILE_SAVE"}, {XK_v, "ID_FILE_PREVIEW"}, {XK_p, "ID_FILE_PRINT"}});
    EXPECT_EQ(number->text(), QStringLiteral("12"));
}

class HomeBarAccessKeyTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
        ProgramFolderTest::SetUp();
    }
};

TEST_F(HomeBarAccessKeyTest, TheHomeBarsButtonsAnswerTheirKeys)
{
    stageKihon();
    frmMain* main = Main();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(desktop::waitActive(main));
    pressEach(main, {{XK_h, "ID_FILE_NEW_HYOKA"},
                     {XK_b, "ID_TOOL_BACKUP"},
                     {XK_r, "ID_TOOL_RESTOR"},
                     {XK_o, "ID_TOOL_OPTION"}});
}

// A main window too narrow for its bars still answers 復元(R): the button has
// gone into the bar's overflow, its command has not.
TEST_F(HomeBarAccessKeyTest, ABarButtonInTheOverflowStillAnswersItsKey)
{
    stageKihon();
    frmMain* main = Main();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(desktop::waitActive(main));
    main->showNormal();
    main->resize(300, main->height());
    QAction* restore = main->Tool(QStringLiteral("ID_TOOL_RESTOR"));
    ASSERT_TRUE(desktop::waitUntil([&] {
        for (QToolBar* bar : main->findChildren<QToolBar*>())
            if (QWidget* b = bar->widgetForAction(restore))
                return bar->isVisible() && !b->isVisible();
        return false;
    }, 5000)) << main->width();
    pressEach(main, {{XK_r, "ID_TOOL_RESTOR"}});
}

// Alt with a letter that no shown caption carries (none at all, or 保存(S)
// of the report bar that the home screen does not show) types nothing.
TEST_F(HomeBarAccessKeyTest, AnAltLetterWithoutAShownCaptionTypesNothing)
{
    stageKihon();
    frmMain* main = Main();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(desktop::waitActive(main));
    auto* name = main->findChild<QLineEdit*>(QStringLiteral("txtName"));
    ASSERT_NE(name, nullptr);
    desktop::click(name);
    ASSERT_TRUE(desktop::waitFocus(name));
    desktop::type(QStringLiteral("a"));
    for (unsigned long keysym : {XK_q, XK_z, XK_s})
        desktop::alt(keysym);
    desktop::type(QStringLiteral("b"));
    EXPECT_TRUE(desktop::waitUntil([&] { return name->text().endsWith(QLatin1Char('b')); }, 5000));
    EXPECT_EQ(name->text(), QStringLiteral("ab"));
}

// 検索開始(&F) of the report and the master search panes answers Alt+F
// with the focus in any of the pane's boxes, text or number, and the box
// keeps what was typed.
TEST_F(HomeBarAccessKeyTest, TheSearchPanesStartAnswersAltFFromEveryBox)
{
    stageKihon();
    frmMain* main = Main();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(desktop::waitActive(main));
    auto* home = qobject_cast<frmHome*>(FindLoadedForm(QStringLiteral("frmHome")));
    ASSERT_NE(home, nullptr);
    const struct {
        int pane;  // 0 reports, 1 masters
        const char* box;
        const char* typed;
    } cases[] = {
        {0, "landPlace", "zz"}, {0, "caseYear", "9"}, {0, "caseEraCode", "4"}, {1, "masterTitle", "ab"},
        {1, "masterText", "cd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        desktop::click(home->paneButton(c.pane + 2));
        ctl::ImEdit* box = home->searchField(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(desktop::waitUntil([&] { return box->isVisible(); }, 5000));
        desktop::click(box);
        ASSERT_TRUE(desktop::waitFocus(box));
        desktop::type(QString::fromLatin1(c.typed));
        ASSERT_TRUE(desktop::waitUntil([&] { return box->text() == QLatin1String(c.typed); }, 5000)) << box->text().toStdString();
        int started = 0;
        const QMetaObject::Connection seen =
            QObject::connect(home->searchStartButton(c.pane), &QPushButton::clicked, [&started] { ++started; });
        desktop::alt(XK_f);
        EXPECT_TRUE(desktop::waitUntil([&] { return started == 1; }, 5000));
        QObject::disconnect(seen);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
        home->StopSearch();
        box->setText(QString());
    }
}

// The master editor, opened by the home bar's マスタ: each button of its own
// bar answers its key with a cell being typed in, and the letter is never
// typed into the cell; 保存(S) stores the text as typed. 降順(D) and 行削除(D)
// share their letter: the key moves the focus from one to the other and
// presses neither.
// The master editor, opened by the home bar's マスタ, showing the 裁判所 master.
void withCourtMaster(ModalDriver& modal, const std::function<void(frmMst*)>& drive)
{
    frmMain* main = Main();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(desktop::waitActive(main));
    QToolButton* mstTool = nullptr;
    for (QToolBar* bar : main->findChildren<QToolBar*>())
        if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(main->Tool(QStringLiteral("ID_TOOL_MST")))); b && b->isVisible())
            mstTool = b;
    ASSERT_NE(mstTool, nullptr);
    const bool shown = modal.run([&] { desktop::click(mstTool); }, [&](QWidget* m) {
        auto* w = qobject_cast<frmMst*>(m);
        ASSERT_NE(w, nullptr) << FormClassName(m).toStdString();
        ASSERT_TRUE(desktop::waitActive(w));
        QTreeWidgetItem* kind = nullptr;
        for (QTreeWidgetItem* n : w->tree()->findItems(QStringLiteral("裁判所"), Qt::MatchExactly | Qt::MatchRecursive))
            kind = n;
        ASSERT_NE(kind, nullptr);
        w->tree()->scrollToItem(kind);
        desktop::click(w->tree()->viewport(), w->tree()->visualItemRect(kind).center());
        ASSERT_TRUE(desktop::waitUntil([&] { return w->grid()->isVisible() && w->grid()->maxRows() >= 1; }, 5000));
        drive(w);
        // Closed as a person closes it.
        desktop::closeBox(w);
        desktop::waitUntil([&] { return !w->isVisible(); }, 5000);
    });
    ASSERT_TRUE(shown);
}

TEST_F(HomeBarAccessKeyTest, TheMasterEditorsBarAnswersItsKeysFromACellBeingTyped)
{
    stageKihon();
    boxes.answer(ui::MsgResult::Cancel);  // 印刷: 現在のマスタを印刷します。よろしいですか？
    ModalDriver modal;
    withCourtMaster(modal, [&](frmMst* w) {
        SpreadGrid* g = w->grid();
        QToolBar* bar = w->findChild<QToolBar*>();
        ASSERT_NE(bar, nullptr);
        const auto tool = [&](const char* id) {
            return qobject_cast<QToolButton*>(bar->widgetForAction(bar->findChild<QAction*>(QString::fromLatin1(id))));
        };
        // Types into the last row's text cell, which stays open.
        const auto typeIntoCell = [&](const QString& text) {
            desktop::click(g->viewport(), mouse::cellPoint(g, 2, g->maxRows()));
            desktop::type(text);
            EXPECT_TRUE(desktop::waitUntil([&] { return g->editMode(); }, 5000));
        };
        // Every text of the column, the one being typed included, that holds
        // more than was typed.
        const auto lettersTyped = [&] {
            QStringList texts;
            for (int r = 1; r <= g->maxRows(); ++r)
                texts << g->getTextAt(2, r);
            if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                texts << editor->text();
            texts.removeIf([](const QString& t) { return !t.startsWith(QStringLiteral("Abc D")) || t == QStringLiteral("Abc D"); });
            return texts;
        };
        const struct {
            unsigned long key;
            std::vector<const char*> tools;  // several: the focus moves among them
        } cases[] = {
            {XK_a, {"ID_DATA_SORTACE"}},   {XK_i, {"ID_EDIT_ROWINSERT"}}, {XK_p, {"ID_FILE_PRINT"}},
            {XK_d, {"ID_DATA_SORTDEC", "ID_EDIT_ROWDELETE"}}, {XK_s, {"ID_FILE_SAVE"}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.tools.front());
            typeIntoCell(QStringLiteral("Abc D"));
            int pressed = 0;
            std::vector<QMetaObject::Connection> seen;
            for (QAction* a : bar->actions())
                seen.push_back(QObject::connect(a, &QAction::triggered, [&pressed] { ++pressed; }));
            desktop::alt(c.key);
            if (c.tools.size() == 1) {
                EXPECT_TRUE(desktop::waitUntil([&] { return pressed == 1; }, 5000));
            } else {
                for (int round = 0; round < 2; ++round)
                    for (const char* id : c.tools) {
                        if (round + (id != c.tools.front()))
                            desktop::alt(c.key);
                        EXPECT_TRUE(desktop::waitFocus(tool(id))) << id;
                    }
                EXPECT_EQ(pressed, 0);
            }
            for (const auto& s : seen)
                QObject::disconnect(s);
            EXPECT_EQ(lettersTyped(), QStringList());
        }
    });
    // Closed, the editor has stored the typed row.
    dao::Database db;
    ASSERT_TRUE(OpenProjectDB(db, MstFolder(), "M", true));
    QStringList stored;
    for (dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_COL1 FROM T_SAIBANSHO WHERE F_COL1 LIKE 'Abc D%'"));
         !rs.eof(); rs.moveNext())
        stored << rs.value(0).toString();
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_EQ(stored.filter(QRegularExpression(QStringLiteral("^Abc D$"))), stored);
    CloseDB(db);
}

// The sentence editor's 編集(E) opened by Alt+E and left by one Escape
// gives the focus back to the sentence as it was: the caret where it stood,
// nothing selected, so the next letter goes after it and replaces nothing.
TEST_F(HomeBarAccessKeyTest, TheSentenceEditorsMenuLeftByEscapeGivesTheSentenceBackAsItWas)
{
    stageKihon();
    ModalDriver modal;
    withCourtMaster(modal, [&](frmMst* w) {
        SpreadGrid* g = w->grid();
        const bool edited = modal.run([&] { desktop::click(g->viewport(), mouse::cellPoint(g, 3, 1)); }, [&](QWidget* m) {
            ASSERT_TRUE(desktop::waitActive(m));
            auto* box = m->findChild<ctl::ImText*>(QStringLiteral("txtBun"));
            ASSERT_NE(box, nullptr);
            desktop::click(box);
            ASSERT_TRUE(desktop::waitFocus(box));
            desktop::type(QStringLiteral("ab"));
            ASSERT_TRUE(desktop::waitUntil([&] { return box->text() == QStringLiteral("ab"); }, 5000));
            auto* menu = qobject_cast<QWidget*>(m->findChild<QAction*>(QStringLiteral("mnuRepText"))->parent());
            ASSERT_NE(menu, nullptr);
            desktop::alt(XK_e);
            ASSERT_TRUE(desktop::waitUntil([&] { return menu->isVisible(); }, 5000));
            desktop::escape();
            ASSERT_TRUE(desktop::waitUntil([&] { return !menu->isVisible(); }, 5000));
            ASSERT_TRUE(desktop::waitFocus(box));
            desktop::type(QStringLiteral("y"));
            EXPECT_TRUE(desktop::waitUntil([&] { return box->text().endsWith(QLatin1Char('y')); }, 5000));
            EXPECT_EQ(box->text(), QStringLiteral("aby"));
        });
        EXPECT_TRUE(edited);
    });
}

}  // namespace
