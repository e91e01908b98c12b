// The dialogs of the report screens and the tree's wizards, each opened as a
// person opens it (the screen's button, the main window's command), with its
// Enter rule from the table below: Enter in an input field moves on to the
// next input field and never presses a button that closes the dialog or
// starts a run; or, where the dialog keeps no Enter order, a field keeps its
// Enter and a button with the focus is pressed by it.
#include "sweep/ModalDriver.h"
#include "sweep/ScreenRules.h"
#include "sweep/SubScreen.h"
#include "sweep/TreeWindowsFixture.h"
#include "sweep/WindowSweep.h"

#include "common/widgets/ClsFocus.h"
#include "records/ClsTHyodai.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/building/TateScreenFrame.h"
#include "screens/general/QuickInputDialog.h"
#include "screens/general/WizardFrame.h"
#include "screens/general/frmH11.h"
#include "screens/general/frmH11Model.h"
#include "screens/land/HyojunScreen.h"
#include "screens/land/frmDlgSetumen.h"
#include "screens/land/frmH20.h"
#include "shell/frmMain.h"
#include "support/DesktopInput.h"
#include "support/GridMouse.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"
#include "support/RealBoxAnswer.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

namespace {

enum class Enter {
    NextField,  // Enter in a field: the next field of the Enter order; the last keeps it
    NoOrder,    // no Enter order: a field keeps its Enter, a focused button is pressed
};

struct DialogRule {
    const char* dialog;
    const char* openedBy;  // the screen or command a person opens it from
    Enter enter;
    const char* words;     // the dialog's own description, or the shared one it follows
};

// Dialogs whose rows of the closing note's table are kept by their own key
// tests (quick inputs, yield build-up, deduction breakdowns, lease status,
// individual factors) are not repeated here.
const DialogRule kDialogRules[] = {
    {"frmDlgShoyusha", "building screen, 所有者", Enter::NextField,
     "attach the input-method context, the grid wrapper and the Enter order; "
     "Enter moves to the next input field in tab order"},
    {"frmDlgJiten", "standard-lot screen, 時点修正...", Enter::NextField,
     "Every report screen and dialog of the system is a keyboard form: Enter moves to the next input field"},
    {"frmDlgNen", "DCF screen, 転売時期 ...", Enter::NextField,
     "Every report screen and dialog of the system is a keyboard form (one field: Enter keeps it)"},
    {"frmWizGroup", "グループ新規作成, steps 1 and 2", Enter::NextField,
     "Enter moves the focus to the next control in the Enter order (group and land-rate wizards)"},
    {"frmWizKobetu", "土地格差一括入力, step 3", Enter::NextField,
     "Enter moves the focus to the next control in the Enter order (group and land-rate wizards)"},
    {"frmWizKyoyo", "供用一括査定, step 2", Enter::NextField,
     "Every report screen and dialog of the system is a keyboard form: Enter moves to the next input field"},
    {"frmDlgSetumen", "land overview, 接面道路 簡易入力", Enter::NoOrder,
     "there is no pick-list panel beside the fields, no master catalogue, no edit menu and no Enter-key focus order"},
    {"frmDlgTiseki", "target properties, land page, 地積 ...", Enter::NoOrder,
     "no pick list panel, no master lists, no edit menu and no Enter-key handling of its own"},
    {"frmDlgYukaMen", "building screen, 床面積", Enter::NoOrder,
     "no pick list panel, no master lists, no edit menu and no Enter-key handling of its own"},
};

class DialogRulesTest : public TreeWindowsTest {
protected:
    void SetUp() override
    {
        TreeWindowsTest::SetUp();
        // The price date the standard lot's time correction runs to.
        window.close();
        dao::Database hdb;
        ASSERT_TRUE(OpenProjectDB(hdb, data, "H", true));
        ReportBuilder::writeHeading(hdb, report,
                                    {{ClsTHyodai::col("F_KAKAKU_JITEN_KBN"), vb::Variant(0)},
                                     {ClsTHyodai::col("F_HYOKA_NENGO"), vb::Variant(QStringLiteral("令和"))},
                                     {ClsTHyodai::col("F_HYOKA_NEN"), vb::Variant(6)},
                                     {ClsTHyodai::col("F_HYOKA_TUKI"), vb::Variant(4)},
                                     {ClsTHyodai::col("F_HYOKA_HI"), vb::Variant(1)}});
        CloseDB(hdb);
        window.open(data, report, QSize(1366, 768));
    }

    ReportScreenFrame* screen(const char* name)
    {
        QTreeWidgetItem* n = firstNodeOf(QString::fromLatin1(name));
        if (!n)
            return nullptr;
        auto* s = qobject_cast<ReportScreenFrame*>(openFromTree(n));
        if (s)
            keys::showActive(s->window());
        return s;
    }

    void press(ReportScreenFrame* s, QWidget* button)
    {
        s->ScrollToControl(button);
        mouse::click(button);
    }

    // Once the window manager has made the dialog the active window.
    static void activate(QWidget* m)
    {
        keys::showActive(m);
        if (desktop::available())
            desktop::waitActive(m);
    }

    // The focus given as Tab gives it, once the window system has it there.
    static bool focusOn(QWidget* w)
    {
        if (keys::focus(w))
            return true;
        return desktop::available() && desktop::waitFocus(w);
    }

    // Opens the dialog of the row as a person does; `drive` runs while it shows.
    bool open(const QString& dialog, const std::function<void(QWidget*)>& drive)
    {
        std::function<void()> how;
        if (dialog == QLatin1String("frmDlgShoyusha") || dialog == QLatin1String("frmDlgYukaMen")) {
            auto* s = qobject_cast<TateScreenFrame*>(screen("frmH40"));
            if (!s)
                return false;
            QWidget* b = s->cmdDialog[dialog == QLatin1String("frmDlgShoyusha") ? 5 : 2];
            how = [this, s, b] { press(s, b); };
        } else if (dialog == QLatin1String("frmDlgJiten")) {
            auto* s = qobject_cast<HyojunScreen*>(screen("frmH80"));
            if (!s)
                return false;
            // The case's transaction date, as typed on the screen.
            s->ImText1[1]->setText(QStringLiteral("令和"));
            s->ImNumber1[1]->setValue(5);
            s->ImNumber1[19]->setValue(4);
            s->ImNumber1[20]->setValue(1);
            how = [this, s] { press(s, s->JitenButton()); };
        } else if (dialog == QLatin1String("frmDlgNen")) {
            // The DCF screen is a sub-screen of the income screen.
            ReportScreenFrame* income = screen("frmH70");
            if (!income)
                return false;
            const screenrules::ScreenRules* dcf = screenrules::of(QStringLiteral("frmH74"));
            bool shown = false;
            ModalDriver outer;  // drives the sub-screen and, inside it, the dialog
            openSubScreen(income, *dcf, outer, [&](ReportScreenFrame* s) {
                QWidget* tool = nullptr;
                for (QPushButton* b : s->findChildren<QPushButton*>(QStringLiteral("cmdTool")))
                    if (ctl::arrayIndex(b) == 3)
                        tool = b;
                if (!tool)
                    return;
                shown = outer.run([&] { press(s, tool); }, [&](QWidget* m) {
                    activate(m);
                    drive(m);
                });
            });
            return shown;
        } else if (dialog == QLatin1String("frmDlgSetumen")) {
            auto* s = qobject_cast<frmH20*>(screen("frmH20"));
            if (!s)
                return false;
            how = [this, s] { press(s, s->cmdDialog2[0]); };
        } else if (dialog == QLatin1String("frmDlgTiseki")) {
            auto* s = qobject_cast<frmH11*>(screen("frmH11"));
            if (!s)
                return false;
            SpreadGrid* g = s->vaSpread1(frmH11::GridOfPage(frmH11Model::kLand));
            how = [s, g] {
                s->ScrollToControl(g);
                mouse::clickCell(g, frmH11Model::LandAreaButton(frmH11Model::kLand), 1);
            };
        } else {
            const char* id = dialog == QLatin1String("frmWizGroup")    ? "ID_グループ新規作成"
                             : dialog == QLatin1String("frmWizKobetu") ? "ID_土地格差一括入力"
                                                                       : "ID_供用一括査定";
            // The main window's tool bar button; the report's bar shows once
            // one of its screens is open.
            if (!screen("frmH40"))
                return false;
            QToolButton* tool = window.toolButton(QString::fromUtf8(id));
            if (!tool)
                return false;
            how = [tool] { mouse::click(tool); };
        }
        ModalDriver modal;
        return modal.run(how, [&](QWidget* m) {
            activate(m);
            drive(m);
        });
    }

    // Enter in each shown input field of the dialog: the focus goes to the
    // next one in the Enter order, the last keeps it (or comes round to the
    // first), and the dialog stays open. A table moves between its cells itself.
    static QStringList enterWalk(QWidget* dialog)
    {
        QStringList faults;
        clsFocus order;
        order.SetControls(dialog);
        QList<QWidget*> fields;
        for (int i = 0; i <= order.UpperBound(); ++i)
            if (QWidget* w = order.ControlAt(i); w && w->isVisible() && w->isEnabled() && ctl::tabStop(w))
                fields << w;
        if (fields.isEmpty())
            faults << QStringLiteral("no input field shown");
        for (int i = 0; i < fields.size(); ++i) {
            QWidget* from = fields[i];
            // A table walks its cells itself; from its last cell Enter goes on.
            auto* grid = qobject_cast<SpreadGrid*>(from);
            if (grid ? !lastCellOf(grid) : !focusOn(from)) {
                faults << QStringLiteral("%1 takes no focus").arg(from->objectName());
                continue;
            }
            keys::enter();
            QWidget* now = ctl::controlOf(QApplication::focusWidget());
            const bool last = i + 1 == fields.size();
            if (!dialog->isVisible()) {
                faults << QStringLiteral("Enter in %1 closed the dialog").arg(from->objectName());
                return faults;
            }
            if (last ? (now != from && now != fields.first()) : now != fields[i + 1])
                faults << QStringLiteral("Enter in %1 goes to %2, not %3")
                              .arg(from->objectName(), now ? now->objectName() : QStringLiteral("nothing"),
                                   last ? from->objectName() : fields[i + 1]->objectName());
        }
        return faults;
    }

    // The table's last shown cell clicked, as a person reaches it.
    static bool lastCellOf(SpreadGrid* g)
    {
        int col = g->maxCols(), row = g->maxRows();
        while (col > 1 && g->isColHidden(col))
            --col;
        while (row > 1 && g->isRowHidden(row))
            --row;
        return mouse::clickCell(g, col, row) && (g->hasFocus() || (desktop::available() && desktop::waitFocus(g)));
    }

    // Without an Enter order: Enter in the sentence box keeps the focus
    // there, and Enter on a focused 行挿入 presses it.
    static QStringList noOrder(QWidget* dialog)
    {
        QStringList faults;
        auto* quick = qobject_cast<QuickInputDialog*>(dialog);
        if (!quick)
            return {QStringLiteral("not a quick-input dialog")};
        focusOn(quick->SentenceBox());
        keys::enter();
        if (ctl::controlOf(QApplication::focusWidget()) != quick->SentenceBox())
            faults << QStringLiteral("Enter in the sentence box moves the focus");
        QPushButton* insert = nullptr;
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("行挿入"))
                insert = b;
        if (!insert)
            return faults << QStringLiteral("no 行挿入");
        int pressed = 0;
        const QMetaObject::Connection counting = QObject::connect(insert, &QPushButton::clicked, [&] { ++pressed; });
        focusOn(insert);
        keys::enter();
        QObject::disconnect(counting);
        if (pressed != 1)
            faults << QStringLiteral("Enter on a focused 行挿入 does not press it");
        if (!dialog->isVisible())
            faults << QStringLiteral("the dialog closed");
        return faults;
    }

    // Opens, from its entry point, the dialog of each row whose Enter rule is
    // `kind`, and reports what `check` finds wrong there.
    void checkRows(Enter kind, const std::function<QStringList(const QString&, QWidget*)>& check)
    {
        for (const DialogRule& r : kDialogRules) {
            if (r.enter != kind)
                continue;
            const QString name = QString::fromLatin1(r.dialog);
            SCOPED_TRACE(r.dialog);
            QStringList faults;
            const bool shown = open(name, [&](QWidget* d) {
                if (FormClassName(d) != name) {
                    faults << QStringLiteral("%1 opened").arg(FormClassName(d));
                    return;
                }
                faults << check(name, d);
            });
            EXPECT_TRUE(shown) << r.openedBy;
            EXPECT_TRUE(faults.isEmpty()) << r.dialog << " (" << r.words << "):\n"
                                          << faults.join(QLatin1Char('\n')).toStdString();
        }
    }
};

}  // namespace

// The rows of "next field": Enter walks the shown fields of the dialog (the
// wizards on the steps named) and never closes it.
TEST_F(DialogRulesTest, EnterInAFieldMovesToTheNextField)
{
    checkRows(Enter::NextField, [this](const QString& name, QWidget* d) {
        QStringList faults;
        auto* wizard = qobject_cast<WizardFrame*>(d);
        const int steps = name == QLatin1String("frmWizGroup") ? 2 : name == QLatin1String("frmWizKobetu") ? 3 : 2;
        for (int step = wizard ? 1 : 0; step <= (wizard ? steps : 0); ++step) {
            if (wizard && step > 1)
                mouse::click(wizard->NextButton());
            if (wizard && name != QLatin1String("frmWizGroup") && step < steps)
                continue;
            for (const QString& f : enterWalk(d))
                faults << (wizard ? QStringLiteral("step %1: %2").arg(step).arg(f) : f);
        }
        return faults;
    });
}

// The rows of "no Enter order".
TEST_F(DialogRulesTest, WithoutAnEnterOrderAFieldKeepsEnterAndAFocusedButtonIsPressed)
{
    checkRows(Enter::NoOrder, [this](const QString&, QWidget* d) { return noOrder(d); });
}

// The road table switches the input method as the other grid dialogs'
// tables do: off in the width, on in a road cell that takes typing; Enter on
// a focused 行挿入 puts an empty road at the current row.
TEST_F(DialogRulesTest, TheRoadTableSwitchesTheInputMethodAndEnterOnInsertInsertsARoad)
{
    const bool shown = open(QStringLiteral("frmDlgSetumen"), [&](QWidget* d) {
        auto* dlg = qobject_cast<frmDlgSetumen*>(d);
        ASSERT_NE(dlg, nullptr);
        SpreadGrid* roads = dlg->RoadGrid();
        std::vector<SetumenRoad> rows = dlg->Roads();
        rows[0].houi = QStringLiteral("北");
        rows[0].fukuin = 6;
        dlg->SetRoads(rows);
        const auto imeOn = [] {
            QWidget* f = QApplication::focusWidget();
            return f && f->testAttribute(Qt::WA_InputMethodEnabled);
        };
        ASSERT_TRUE(mouse::clickCell(roads, 3, 1));  // 幅員ｍ
        EXPECT_FALSE(imeOn()) << "the width takes the input method";
        ASSERT_TRUE(mouse::clickCell(roads, 1, 1));  // 方位
        EXPECT_TRUE(imeOn()) << "the direction takes no input method";
        QPushButton* insert = dlg->findChild<QPushButton*>(QStringLiteral("cmdRow_0"));
        ASSERT_NE(insert, nullptr);
        ASSERT_TRUE(focusOn(insert));
        keys::enter();
        EXPECT_EQ(dlg->Roads()[0].houi, QString());
        EXPECT_EQ(dlg->Roads()[1].houi, QStringLiteral("北"));
        EXPECT_EQ(QApplication::focusWidget(), insert);
    });
    EXPECT_TRUE(shown);
}

// A wizard opened from the main window's tool bar takes what is typed at once
// in the first field of its first step, as a person types without a click.
TEST_F(DialogRulesTest, AWizardOpensWithTheFirstFieldOfItsFirstStepFocused)
{
    if (!desktop::available())
        GTEST_SKIP() << "needs the window manager's activation";
    QString seen;
    std::string focused;
    const bool shown = open(QStringLiteral("frmWizGroup"), [&](QWidget* d) {
        auto* name = d->findChild<QComboBox*>(QStringLiteral("Combo1_0"));
        ASSERT_NE(name, nullptr);
        desktop::type(QStringLiteral("Gr"));
        desktop::waitUntil([name] { return name->currentText() == QLatin1String("Gr"); });
        seen = name->currentText();
        focused = desktop::describe(QApplication::focusWidget());
        mouse::click(qobject_cast<WizardFrame*>(d)->CancelButton());
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(seen, QStringLiteral("Gr")) << "focus on " << focused;
}

// The resale timing of the DCF screen opens with its figure selected, as a
// box entered by Tab: the digit typed at once replaces it. A figure it
// refuses (0, by 変更 clicked or by its access key Alt+E, which leaves the
// focus in the box) leaves the focus in the box after the real message, the
// figure selected again, so the next digit replaces it (「7」, not 「07」).
TEST_F(DialogRulesTest, TheResaleTimingOpensWithItsFigureSelectedAndKeepsItAfterARefusal)
{
    if (!desktop::available())
        GTEST_SKIP() << "needs the window manager's activation";
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Alt+E" : "変更 clicked");
        double seen = -1, mended = -1;
        QString before, message, fault, selected, mendedText;
        const bool shown = open(QStringLiteral("frmDlgNen"), [&](QWidget* d) {
            auto* box = d->findChild<ctl::ImNumber*>(QStringLiteral("ImNumber1_18"));
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(desktop::waitFocus(box));
            before = box->text();
            desktop::type(QStringLiteral("6"));
            desktop::waitUntil([box, &before] { return box->text() != before; });
            seen = box->value();
            // Back to 0, refused by 変更.
            desktop::key(0xff08);  // BackSpace
            desktop::type(QStringLiteral("0"));
            {
                RealBoxAnswer answer;
                QPushButton* change = nullptr;
                for (QPushButton* b : d->findChildren<QPushButton*>())
                    if (b->text() == QStringLiteral("変更(&E)"))
                        change = b;
                ASSERT_NE(change, nullptr);
                if (byKey)
                    desktop::alt(0x065);  // e
                else
                    desktop::click(change);
                desktop::waitUntil([&] { return !answer.texts.isEmpty() && QApplication::activeModalWidget() == d; });
                message = answer.texts.value(0);
            }
            if (!desktop::waitUntil([box] { return ctl::controlOf(QApplication::focusWidget()) == box; }))
                fault = QStringLiteral("the focus is on ")
                    + QString::fromStdString(desktop::describe(QApplication::focusWidget()));
            selected = box->selText();
            desktop::type(QStringLiteral("7"));
            desktop::waitUntil([box] { return box->value() != 0; });
            mended = box->value();
            mendedText = box->toPlainText();
        });
        ASSERT_TRUE(shown);
        EXPECT_EQ(seen, 6) << "over " << before.toStdString();
        EXPECT_EQ(message, QStringLiteral("転売時期は1～99の数値を入力して下さい。"));
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        EXPECT_EQ(selected, QStringLiteral("0")) << "the refused figure is not selected";
        EXPECT_EQ(mended, 7);
        // The digit replaced the refused figure; it did not join it.
        EXPECT_EQ(mendedText, QStringLiteral("7"));
    }
}

// The dialogs of the tree window's and the address bar's buttons, which the
// sweep's calls do not open, each as a person opens it over its node: it fits
// a small laptop's screen of 1024 x 768 with its buttons in view (the sweep
// holds every dialog it opens to the same rule).
TEST_F(DialogRulesTest, TheTreeAndBarDialogsFitASmallScreenWithTheirButtonsInView)
{
    const auto treeButton = [this](const char* name) {
        return [this, name] { mouse::click(window.tree->button(QString::fromLatin1(name))); };
    };
    const auto tool = [this](const char* id) {
        return [this, id] {
            if (QToolButton* b = window.toolButton(QString::fromLatin1(id)))
                mouse::click(b);
        };
    };
    const struct {
        const char* what;
        const char* node;  // its title; "" the report's own node
        const char* dialog;
        std::function<void()> press;
    } rows[] = {
        {"評価書設定", "", "frmDlgHOption", treeButton("cmdDlgOption")},
        {"グループ毎設定", "Ａ", "frmDlgHOption", treeButton("cmdDlgOption")},
        {"物件毎設定", "1-1", "frmDlgHOption", treeButton("cmdDlgOption")},
        {"ActiveReport...", "", "frmArpTest", treeButton("cmdRptMenu")},
        {"ｵﾌﾟｼｮﾝ設定", "", "frmOptions", tool("ID_TOOL_OPTION")},
        {"ﾊﾞｰｼﾞｮﾝ情報", "", "frmAbout", tool("ID_HELP_VERSION")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QTreeWidgetItem* n = nullptr;
        for (QTreeWidgetItem* i : allItems())
            if (*row.node ? i->text(0).endsWith(QStringLiteral("：") + QString::fromUtf8(row.node))
                          : ctl::TreeView::key(i) == QLatin1Char('$') + QString::number(root_))
                n = i;
        ASSERT_NE(n, nullptr);
        clickInTree(n);
        QStringList faults;
        QString opened;
        ModalDriver modal;
        const bool shown = modal.run(row.press, [&](QWidget* d) {
            activate(d);
            opened = FormClassName(d);
            WindowSweep s(d, opened, boxes);
            s.checkFitsScreen(QSize(1024, 768));
            faults = s.log.failures;
            d->close();
        });
        EXPECT_TRUE(shown);
        EXPECT_EQ(opened, QString::fromLatin1(row.dialog));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}
