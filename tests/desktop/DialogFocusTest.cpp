// Dialogs opened from a screen's buttons, as a person opens and closes them
// on a desktop: the dialog opens on its first input, and when it closes the
// focus is back in the field that had it, so the next key goes there.
#include "desktop/DesktopTreeTest.h"

#include "common/widgets/ClsFocus.h"
#include "masters/frmListBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SSCommand.h"
#include "db/MduDBCom.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "screens/general/QuickInputDialog.h"
#include "screens/income/frmDlgRateK.h"
#include "screens/income/frmH70.h"
#include "screens/general/frmDlgKobetu.h"
#include "screens/general/frmH11.h"
#include "screens/general/frmH11Model.h"
#include "screens/general/frmH14.h"
#include "print/ReportFrame.h"
#include "platform/report/ReportDocument.h"
#include "shell/PageDocumentMaker.h"
#include "shell/PagePreview.h"
#include "platform/notice/MessageBox.h"
#include "platform/ui/DialogRecorder.h"
#include "screens/general/ReportScreenFrame.h"
#include "screens/general/WizardFrame.h"
#include "screens/land/HyojunScreen.h"
#include "screens/land/TotiScreen.h"
#include "screens/land/frmH20.h"
#include "support/DesktopInput.h"
#include "support/ModalPoll.h"
#include "support/RealBoxAnswer.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>

#include <X11/keysym.h>

namespace {

enum class Close { Esc, Cancel, Ok };

const char* closeName(Close how)
{
    switch (how) {
    case Close::Esc:
        return "Esc";
    case Close::Cancel:
        return "ｷｬﾝｾﾙ";
    case Close::Ok:
        return "OK";
    }
    return "";
}

QPushButton* buttonOf(QWidget* dialog, Close how)
{
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        const QString t = b->text();
        if (how == Close::Cancel && (t.contains(QStringLiteral("ｷｬﾝｾﾙ")) || t.contains(QStringLiteral("キャンセル"))))
            return b;
        if (how == Close::Ok && (t == QStringLiteral("OK") || t == QStringLiteral("評価書へ代入")))
            return b;
    }
    return nullptr;
}

class DialogFocusTest : public DesktopTreeTest {
protected:
    // A column of the land's row as the report's database holds it; Empty without the row.
    vb::Variant storedLand(const char* column, std::int32_t land)
    {
        dao::Database db;
        if (!OpenProjectDB(db, data, "H", false))
            return {};
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT %1 FROM T_TOTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(QLatin1String(column)),
            {vb::Variant(report), vb::Variant(land)});
        const vb::Variant value = rs.eof() ? vb::Variant() : rs.value(0);
        rs.close();
        CloseDB(db);
        return value;
    }

    // Clicks the field, then the button; the dialog it opens is closed as
    // asked once the window manager has made it active. What went wrong, "" for nothing.
    QString openAndClose(ReportScreenFrame* screen, QWidget* field, QWidget* button, Close how)
    {
        // Both in view, as a person scrolls the page to them.
        screen->ScrollToControl(field);
        screen->ScrollToControl(button);
        desktop::click(field);
        if (!desktop::waitFocus(field))
            return QStringLiteral("the field does not take the focus");
        QString found;
        ModalPoll poll(ModalPoll::Focused);
        const bool shown = poll.run([button] { desktop::click(button); }, [&](QWidget* m) {
            // A quick input opens on its first input.
            clsFocus order;
            if (qobject_cast<QuickInputDialog*>(m))
                order.SetControls(m);
            QWidget* first = nullptr;
            for (int i = 0; i <= order.UpperBound() && !first; ++i)
                if (QWidget* w = order.ControlAt(i); w && w->isVisible() && w->isEnabled() && ctl::tabStop(w))
                    first = w;
            if (first && !desktop::waitFocus(first))
                found = QStringLiteral("%1 opens on %2, not on its first input %3")
                            .arg(FormClassName(m), QString::fromStdString(desktop::describe(QApplication::focusWidget())),
                                 QString::fromStdString(desktop::describe(first)));
            const QPointer<QWidget> dialog = m;
            if (how == Close::Esc) {
                // A shown pick list is put away by the first Esc, the dialog
                // closed by the next.
                frmListBox* list = nullptr;
                for (frmListBox* l : m->findChildren<frmListBox*>())
                    if (l->isVisible())
                        list = l;
                if (list) {
                    desktop::escape();
                    if (!desktop::waitUntil([list] { return !list->isVisible(); }, 5000))
                        found += QStringLiteral(" Esc leaves the pick list of %1 shown").arg(FormClassName(m));
                    else if (!dialog || !dialog->isVisible())
                        found += QStringLiteral(" Esc with a pick list showing closes %1").arg(FormClassName(m));
                }
                if (dialog)
                    desktop::escape();
            } else if (QPushButton* b = buttonOf(m, how)) {
                desktop::click(b);
            } else {
                found = QStringLiteral("%1 has no %2 button").arg(FormClassName(m), QString::fromUtf8(closeName(how)));
            }
        });
        if (poll.forced())
            found += QStringLiteral(" %1 after %2").arg(poll.fault(), QString::fromUtf8(closeName(how)));
        if (!shown)
            return QStringLiteral("no dialog opened: ") + poll.fault();
        if (!desktop::waitUntil([field] { return ctl::controlOf(QApplication::focusWidget()) == field; }))
            return found + QStringLiteral(" the focus is on %1 after %2")
                               .arg(QString::fromStdString(desktop::describe(QApplication::focusWidget())),
                                    QString::fromUtf8(closeName(how)));
        return found;
    }
};

TEST_F(DialogFocusTest, TheFocusComesBackToTheFieldAfterTheDialogCloses)
{
    // The land: the standard lot's and the individual factor's dialogs, from the factor field.
    auto* land = qobject_cast<TotiScreen*>(openScreen(QStringLiteral("frmH30"), 1));
    ASSERT_NE(land, nullptr);
    ctl::ImNumber* kobetu = land->ImNumber1[2];
    for (Close how : {Close::Esc, Close::Cancel}) {
        const QString standard = openAndClose(land, kobetu, land->cmdDlgBkn[0], how);
        EXPECT_TRUE(standard.isEmpty()) << "標準画地... " << standard.toStdString();
    }
    const QString factor = openAndClose(land, kobetu, land->cmdDlgKobetu[0], Close::Esc);
    EXPECT_TRUE(factor.isEmpty()) << "内訳... " << factor.toStdString();
    desktop::type(QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), kobetu);

    // The land overview: each quick input from the field it fills, closed every way.
    auto* overview = qobject_cast<frmH20*>(openScreen(QStringLiteral("frmH20")));
    ASSERT_NE(overview, nullptr);
    struct Quick {
        int button;
        int field;
    };
    for (const Quick q : {Quick{2, 10}, Quick{0, 11}, Quick{3, 15}, Quick{7, 1}}) {
        for (Close how : {Close::Esc, Close::Cancel, Close::Ok}) {
            ctl::ImText* field = overview->ImText2[q.field];
            ASSERT_NE(field, nullptr);
            const QString found = openAndClose(overview, field, overview->cmdDialog2[q.button], how);
            EXPECT_TRUE(found.isEmpty()) << "簡易入力 " << q.button << " by " << closeName(how) << ": " << found.toStdString();
        }
    }
    // The next key lands in the field the last dialog filled.
    ctl::ImText* road = overview->ImText2[1];
    const QString before = road->text();
    desktop::type(QStringLiteral("7"));
    EXPECT_EQ(road->text().size(), before.size() + 1) << road->text().toStdString();
}

// The group wizard from the tree window's task pane, 開始 pressed with an
// input missing: after the real message box the step that needs the input
// shows with the focus in the field the message names, so the next key goes
// there.
TEST_F(DialogFocusTest, AfterTheGroupWizardsRefusalTheFocusIsInTheFieldItNames)
{
    const ui::MsgHandler recorder = ui::setMsgHandler({});
    QPushButton* task = window.tree->findChild<QPushButton*>(QStringLiteral("sspMenu_2"));
    ASSERT_NE(task, nullptr);
    const struct {
        const char* name;     // typed on step 1 first
        bool emptyRow;        // a row without a number inserted on step 3
        const char* message;
        int step;
        const char* field;
    } cases[] = {
        {"", false, "グループ名は省略できません。", 1, "Combo1_0"},
        {"A", true, "物件番号／名前が入力は省略できません。", 3, "vaSpread1_1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        QString shown, fault;
        const auto drive = [&](QWidget* m) {
            auto* w = static_cast<WizardFrame*>(m);
            const auto press = [w](const char* name) {
                auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
                if (b && b->isVisible() && b->isEnabled())
                    desktop::click(b);
            };
            QWidget* nameBox = w->findChild<QWidget*>(QStringLiteral("Combo1_0"));
            desktop::click(nameBox);
            desktop::waitFocus(nameBox);
            desktop::type(QString::fromLatin1(c.name));
            press("cmdNext");
            press("cmdNext");
            if (c.emptyRow)
                press("cmdInsert");
            press("cmdNext");
            {
                RealBoxAnswer answer;
                press("cmdOK");
                desktop::waitUntil([&] { return !answer.texts.isEmpty() && QApplication::activeModalWidget() == w; });
                shown = answer.texts.value(0);
            }
            QWidget* field = w->findChild<QWidget*>(QString::fromLatin1(c.field));
            if (w->upStepNumber() != c.step)
                fault = QStringLiteral("step %1 shows").arg(w->upStepNumber());
            else if (!desktop::waitUntil([field] { return ctl::controlOf(QApplication::focusWidget()) == field; }, 5000))
                fault = QStringLiteral("the focus is on ") +
                        QString::fromStdString(desktop::describe(QApplication::focusWidget()));
            if (c.step == 1 && fault.isEmpty()) {
                // A person types once the wizard is back in front, as the window system shows it.
                desktop::waitActive(w);
                desktop::type(QStringLiteral("B"));
                if (qobject_cast<QComboBox*>(field)->currentText() != QStringLiteral("B"))
                    fault = QStringLiteral("the name reads ") + qobject_cast<QComboBox*>(field)->currentText();
            }
            press("cmdCancel");
        };
        ModalPoll wizard(ModalPoll::Focused, [](QWidget* m) { return qobject_cast<WizardFrame*>(m) != nullptr; });
        ASSERT_TRUE(wizard.run([task] { desktop::click(task); }, drive)) << wizard.fault().toStdString();
        EXPECT_FALSE(wizard.forced()) << wizard.fault().toStdString();
        EXPECT_EQ(shown, QString::fromUtf8(c.message));
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    }
    ui::setMsgHandler(recorder);
}

// The wizards of the tree window's task pane, walked by 次へ and 戻る with
// the mouse and with their access keys: each step shown comes with the focus
// in its first field, so the next key goes there, as when the wizard opens.
TEST_F(DialogFocusTest, EachWizardStepShownByNextOrBackHasTheFocusInItsFirstField)
{
    const ui::MsgHandler recorder = ui::setMsgHandler({});
    for (const char* pane : {"sspMenu_0", "sspMenu_2", "sspMenu_3"}) {
        SCOPED_TRACE(pane);
        QPushButton* task = window.tree->findChild<QPushButton*>(QString::fromLatin1(pane));
        ASSERT_NE(task, nullptr);
        QStringList faults;
        QString typed;
        const auto drive = [&](QWidget* m) {
            auto* w = static_cast<WizardFrame*>(m);
            clsFocus order;
            order.SetControls(w);
            const auto firstOf = [&](int step) -> QWidget* {
                for (int i = 0; i <= order.UpperBound(); ++i)
                    if (QWidget* c = order.ControlAt(i);
                        c && w->StepFrame(step)->isAncestorOf(c) && c->isVisible() && c->isEnabled())
                        return c;
                return nullptr;
            };
            const auto check = [&](const char* how) {
                QWidget* first = firstOf(w->upStepNumber());
                if (first && !desktop::waitUntil([first] { return ctl::controlOf(QApplication::focusWidget()) == first; },
                                                 5000))
                    faults << QStringLiteral("step %1 by %2: the focus is on %3, not on %4")
                                  .arg(w->upStepNumber())
                                  .arg(QString::fromUtf8(how),
                                       QString::fromStdString(desktop::describe(QApplication::focusWidget())),
                                       QString::fromStdString(desktop::describe(first)));
            };
            // The steps up to the last by clicks on 次へ, back by clicks on 戻る.
            while (w->upStepNumber() < w->StepCount() && faults.isEmpty()) {
                desktop::click(w->NextButton());
                check("a click on 次へ");
            }
            while (w->upStepNumber() > 1 && faults.isEmpty()) {
                desktop::click(w->BackButton());
                check("a click on 戻る");
            }
            // And by the keys: Alt+N, Alt+B.
            if (faults.isEmpty()) {
                desktop::alt(XK_n);
                desktop::waitUntil([w] { return w->upStepNumber() == 2; }, 5000);
                check("Alt+N");
            }
            // On the owner wizard the names typed there reach the owner list.
            if (faults.isEmpty() && QString::fromLatin1(pane) == QStringLiteral("sspMenu_0")) {
                desktop::type(QStringLiteral("A"));
                desktop::enter();
                auto* owners = w->findChild<SpreadGrid*>(QStringLiteral("vaSpread1_2"));
                desktop::waitUntil([owners] { return !owners->getTextAt(1, 1).isEmpty(); }, 5000);
                typed = owners->getTextAt(1, 1);
            }
            desktop::click(w->CancelButton());
        };
        ModalPoll wizard(ModalPoll::Focused, [](QWidget* m) { return qobject_cast<WizardFrame*>(m) != nullptr; });
        ASSERT_TRUE(wizard.run([task] { desktop::click(task); }, drive)) << wizard.fault().toStdString();
        EXPECT_FALSE(wizard.forced()) << wizard.fault().toStdString();
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
        if (QString::fromLatin1(pane) == QStringLiteral("sspMenu_0"))
            EXPECT_EQ(typed, QStringLiteral("A"));
    }
    ui::setMsgHandler(recorder);
}

// A message box, shown for real, gives the focus back to the field that had
// it: 時点修正... on the standard lot without a valuation date.
TEST_F(DialogFocusTest, TheFocusComesBackToTheFieldAfterAMessageBox)
{
    ReportScreenFrame* lot = openScreen(QStringLiteral("frmH80"));
    ASSERT_NE(lot, nullptr);
    QWidget* jiten = static_cast<HyojunScreen*>(lot)->JitenButton();
    ASSERT_NE(jiten, nullptr);
    ctl::ImText* field = lot->ImText1[0];
    ASSERT_NE(field, nullptr);
    QString shown;
    {
        RealBoxAnswer answer;
        lot->ScrollToControl(field);
        desktop::click(field);
        EXPECT_TRUE(desktop::waitFocus(field));
        lot->ScrollToControl(jiten);
        desktop::click(jiten);
        answer.waitAnswered();
        shown = answer.texts.value(0);
    }
    EXPECT_TRUE(desktop::waitUntil([field] { return ctl::controlOf(QApplication::focusWidget()) == field; }))
        << "the focus is on " << desktop::describe(QApplication::focusWidget());
    EXPECT_EQ(shown, QStringLiteral("評価日が入力されていません。表題で入力してください。"));
}

// The difference-rate breakdown from the land's 内訳..., a difference typed
// into its cell and the window closed by its close box while the cell is
// still being edited: the difference is stored with the rows, the land's
// rate stays as it was.
TEST_F(DialogFocusTest, TheCloseBoxKeepsTheCellBeingTyped)
{
    auto* land = qobject_cast<TotiScreen*>(openScreen(QStringLiteral("frmH30"), 1));
    ASSERT_NE(land, nullptr);
    const double rate = land->ImNumber1[2]->value();
    bool typed = false;
    const auto act = [&](QWidget* m) {
        auto* k = static_cast<frmDlgKobetu*>(m);
        SpreadGrid* g = k->Grid();
        const int col = frmDlgKobetu::KakusaCol(1);
        desktop::click(g->viewport(), g->cellRect(col, 1).center() - g->viewport()->pos());
        desktop::waitUntil([g, col] { return g->hasFocus() && g->activeCol() == col && g->activeRow() == 1; });
        desktop::type(QStringLiteral("5"));
        typed = g->editMode();
        desktop::closeBox(k);
    };
    ModalPoll kobetu(ModalPoll::Focused, [](QWidget* m) { return qobject_cast<frmDlgKobetu*>(m) != nullptr; });
    land->ScrollToControl(land->cmdDlgKobetu[0]);
    kobetu.run([land] { desktop::click(land->cmdDlgKobetu[0]); }, act);
    ASSERT_TRUE(typed) << kobetu.fault().toStdString();
    EXPECT_FALSE(kobetu.forced()) << "the close box left it open";
    EXPECT_EQ(land->ImNumber1[2]->value(), rate);

    dao::Database db;
    ASSERT_TRUE(OpenProjectDB(db, data, "H", false));
    dao::Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT F_KAKUSA FROM T_KOBETU WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? "
                       "AND F_KAKUSA_KBN = 0 AND F_COL = 3 AND F_ROW = 1"),
        {vb::Variant(report), vb::Variant(land->Node())});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(CnvNumVal(rs.value(0)), 5);
    rs.close();
    CloseDB(db);
}

// Grid dialogs whose close box stores the rows as OK does: a figure still
// being typed in a cell when the close box or OK is clicked is stored with
// them and shows when the dialog opens again.
TEST_F(DialogFocusTest, TheCloseBoxAndOkKeepTheCellBeingTypedInEveryGridDialog)
{
    auto* income = qobject_cast<frmH70*>(openScreen(QStringLiteral("frmH70")));
    ASSERT_NE(income, nullptr);
    const struct {
        const char* dialog;
        ReportScreenFrame* screen;
        QWidget* button;
        int col;  // a figure column of the grid
        bool byOk;  // else by the close box
    } rows[] = {
        {"frmDlgRateK (還元利回り ...)", income, income->cmdDialog2[2], frmDlgRateK::kRateCol, false},
        {"frmDlgRateK (還元利回り ...)", income, income->cmdDialog2[2], frmDlgRateK::kRateCol, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dialog);
        SCOPED_TRACE(row.byOk ? "OK" : "close box");
        QWidget* button = row.button;
        ASSERT_NE(button, nullptr);
        // Opens the dialog by its button and runs act on its grid once the dialog is active.
        // Once the dialog is active, act on its grid, and after it the
        // dialog is left by Esc; false when no dialog opened.
        ModalPoll poll(ModalPoll::Focused);
        const auto withGrid = [&](const std::function<void(QWidget*, SpreadGrid*)>& act) {
            // The window the dialog went back to takes the click once it is active again.
            desktop::waitActive(row.screen->window());
            row.screen->ScrollToControl(button);
            return poll.run([button] { desktop::click(button); }, [&act](QWidget* m) {
                const QPointer<QWidget> dialog = m;
                auto* grid = m->findChild<SpreadGrid*>();
                if (grid)
                    act(m, grid);
                if (dialog && dialog->isVisible())
                    desktop::escape();
            });
        };
        QString typed;
        bool editing = false, closed = false;
        ASSERT_TRUE(withGrid([&](QWidget* dialog, SpreadGrid* g) {
            typed = g->getTextAt(row.col, 1) == QStringLiteral("7") ? QStringLiteral("8") : QStringLiteral("7");
            desktop::click(g->viewport(), g->cellRect(row.col, 1).center() - g->viewport()->pos());
            desktop::waitUntil([g, &row] { return g->hasFocus() && g->activeCol() == row.col && g->activeRow() == 1; });
            desktop::type(typed);
            editing = g->editMode();
            const QPointer<QWidget> d = dialog;
            if (row.byOk)
                desktop::click(dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")));
            else
                desktop::closeBox(dialog);
            closed = desktop::waitUntil([d] { return !d || !d->isVisible(); }, 5000);
        }));
        ASSERT_TRUE(editing);
        EXPECT_TRUE(closed);
        QString shownAgain;
        ASSERT_TRUE(withGrid([&](QWidget*, SpreadGrid* g) { shownAgain = g->getTextAt(row.col, 1); }));
        EXPECT_EQ(shownAgain.toDouble(), typed.toDouble()) << shownAgain.toStdString();
    }
}

}  // namespace

namespace {

// 目的物件: a lot number typed into 地番 and ﾌﾟﾚﾋﾞｭｰ clicked before Enter:
// the previewed pages and the report show the typed number.
TEST_F(DialogFocusTest, ThePreviewShowsTheLotNumberStillBeingTyped)
{
    const PageDocumentMaker maker = SetPageDocumentMaker(MakeReportPageDocument);
    QString pages;
    const PagePreviewer viewer = SetPagePreviewer([&pages](PageDocument& document, QWidget*) {
        if (auto* report = dynamic_cast<ReportDocument*>(&document))
            pages = report->dump();
    });
    auto* s = qobject_cast<frmH11*>(openScreen(QStringLiteral("frmH11")));
    ASSERT_NE(s, nullptr);
    SpreadGrid* g = s->vaSpread1(frmH11Model::kLand);
    const int col = 6;  // 地番 (row 1 as registered)
    const std::int32_t land = g->getTextAt(1, 1).toInt();
    s->ScrollToControl(g, col, 1);
    desktop::click(g->viewport(), g->cellRect(col, 1).center() - g->viewport()->pos());
    ASSERT_TRUE(desktop::waitUntil([g, col] { return g->hasFocus() && g->activeCol() == col && g->activeRow() == 1; }));
    desktop::type(QStringLiteral("77-7"));
    ASSERT_TRUE(g->editMode());
    boxes.answer(ui::MsgResult::No);  // 再計算しますか？
    QToolButton* preview = window.toolButton(QStringLiteral("ID_FILE_PREVIEW"));
    ASSERT_NE(preview, nullptr);
    desktop::click(preview);
    const bool shown = desktop::waitUntil([&pages] { return !pages.isEmpty(); });
    SetPagePreviewer(viewer);
    SetPageDocumentMaker(maker);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(pages.contains(QStringLiteral("77-7"))) << "the pages show the lot number before the edit";
    EXPECT_EQ(CnvStrVal(storedLand("F_TIBAN", land)), QStringLiteral("77-7"));
}

// A figure typed into a screen's grid and, while the cell is still being
// edited, a command given that takes no focus from it (a tool bar button or
// its access key) or a click on another node: what the command stores is the
// figure, as after a click on another control.
TEST_F(DialogFocusTest, ACommandGivenWhileACellIsTypedTakesTheCell)
{
    ui::DialogRecorder files;  // PDF出力's file: cancelled once the screen has saved
    const auto tool = [this](const char* id) {
        QToolButton* b = window.toolButton(QString::fromUtf8(id));
        ASSERT_NE(b, nullptr) << id;
        desktop::click(b);
    };
    const struct {
        const char* by;
        std::function<void()> give;
        bool leaves;
    } rows[] = {
        {"another node", [this] { ASSERT_NE(openScreen(QStringLiteral("frmH10")), nullptr); }, true},
        {"保存", [&] { tool("ID_FILE_SAVE"); }, false},
        {"Alt+S", [] { desktop::alt(XK_s); }, false},
        {"ﾌﾟﾚﾋﾞｭｰ",
         [&] {
             boxes.answer(ui::MsgResult::Cancel);  // 再計算しますか？
             tool("ID_FILE_PREVIEW");
         },
         false},
        {"PDF出力", [&] { tool("ID_OUTPUT_PDF"); }, false},
        {"再計算",
         [&] {
             boxes.answer(ui::MsgResult::Ok);  // すべて再計算します。
             tool("ID_再計算");
         },
         false},
        // Last: back at the home screen the tree is gone.
        {"戻る", [&] { tool("ID_FOLDER_CLOSEALL"); }, true},
    };
    int figure = 120;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.by);
        auto* s = qobject_cast<frmH14*>(openScreen(QStringLiteral("frmH14")));
        ASSERT_NE(s, nullptr);
        SpreadGrid* g = s->vaSpread1();
        ASSERT_GE(g->maxRows(), 1);
        // Row 1 is the land's: its node code in the hidden column 1, its kind in column 4.
        ASSERT_EQ(g->getTextAt(4, 1), QStringLiteral("2"));
        const std::int32_t land = g->getTextAt(1, 1).toInt();
        const int col = 5;  // 価格
        // Into the cell as a person goes there: a click, unless the command
        // before left it active (a second click would open it to amend).
        const auto atCell = [g, col] { return g->hasFocus() && g->activeCol() == col && g->activeRow() == 1; };
        if (!atCell()) {
            s->ScrollToControl(g, col, 1);
            desktop::click(g->viewport(), g->cellRect(col, 1).center() - g->viewport()->pos());
        }
        ASSERT_TRUE(desktop::waitUntil(atCell));
        const QString typed = QString::number(++figure);
        desktop::type(typed);
        ASSERT_TRUE(g->editMode());
        const QPointer<ReportScreenFrame> left = s;
        const QPointer<SpreadGrid> grid = g;
        row.give();
        if (row.leaves)
            ASSERT_TRUE(desktop::waitUntil([left] { return !left || !left->isVisible(); }));
        else
            ASSERT_TRUE(desktop::waitUntil(
                [this] { return boxes.pendingAnswers() == 0 && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(CnvNumVal(storedLand("F_KOTEI_KAKAKU", land)), typed.toDouble());
        if (grid && grid->isVisible()) {
            EXPECT_EQ(grid->getTextAt(col, 1).toDouble(), typed.toDouble());
        }
    }
}

// The main window's 編集 tool's 削除 on the cell being typed empties the cell, as
// on a cell not being typed: the typed text never comes back with Enter.
TEST_F(DialogFocusTest, TheEditMenusDeleteEmptiesTheCellBeingTyped)
{
    auto* s = qobject_cast<frmH14*>(openScreen(QStringLiteral("frmH14")));
    ASSERT_NE(s, nullptr);
    SpreadGrid* g = s->vaSpread1();
    ASSERT_GE(g->maxRows(), 1);
    const int col = 5;  // 価格
    s->ScrollToControl(g, col, 1);
    desktop::click(g->viewport(), g->cellRect(col, 1).center() - g->viewport()->pos());
    ASSERT_TRUE(desktop::waitUntil([g, col] { return g->hasFocus() && g->activeCol() == col; }));
    desktop::type(QStringLiteral("987"));
    ASSERT_TRUE(desktop::waitUntil([g] { return g->editMode() && g->editTextLength() == 3; }));
    QToolButton* edit = window.toolButton(QStringLiteral("ID_EDIT_MENU"));
    ASSERT_NE(edit, nullptr);
    // The bar's menu runs its own loop while it shows: 削除 is clicked from it.
    QString offered;
    QTimer pick;
    pick.setInterval(20);
    QObject::connect(&pick, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        pick.stop();
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("削除(&D)")) {
                offered = a->text();
                desktop::click(menu, menu->actionGeometry(a).center());
                return;
            }
        menu->hide();
    });
    pick.start();
    desktop::click(edit);
    ASSERT_TRUE(desktop::waitUntil([] { return !QApplication::activePopupWidget(); }));
    ASSERT_EQ(offered, QStringLiteral("削除(&D)"));
    desktop::enter();
    ASSERT_TRUE(desktop::waitUntil([g] { return !g->editMode(); }));
    EXPECT_EQ(g->getTextAt(col, 1), QString()) << g->getTextAt(col, 1).toStdString();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
