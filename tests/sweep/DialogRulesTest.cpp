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

#include "common/Folders.h"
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
#include <QDir>
#include <QTreeWidgetItemIterator>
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
        ModalDriver modal;
        return open(dialog, modal, drive);
    }
    // The same through the driver of every modal window on the way.
    bool open(const QString& dialog, ModalDriver& modal, const std::function<void(QWidget*)>& drive)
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
            // The driver drives the sub-screen and, inside it, the dialog.
            openSubScreen(income, *dcf, modal, [&](ReportScreenFrame* s) {
                QWidget* tool = nullptr;
                for (QPushButton* b : s->findChildren<QPushButton*>(QStringLiteral("cmdTool")))
                    if (ctl::arrayIndex(b) == 3)
                        tool = b;
                if (!tool)
                    return;
                shown = modal.run([&] { press(s, tool); }, [&](QWidget* m) {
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

// The dialogs the sweep's calls do not open, each as a person opens it: by a
// button of the tree window or the address bar over its node, a screen's
// button, or a button of the dialog it stands over. Each fits a small
// laptop's screen of 1024 x 768 with its buttons in view (the sweep holds
// every dialog it opens to the same rule).
TEST_F(DialogRulesTest, TheDialogsOutsideTheSweepFitASmallScreenWithTheirButtonsInView)
{
    using Check = std::function<void(QWidget*)>;
    // Opens the dialog of the row through the driver of every dialog on the way.
    using Open = std::function<bool(ModalDriver&, const Check&)>;
    const auto nodeTitled = [this](const char* node) {
        QTreeWidgetItem* n = nullptr;
        for (QTreeWidgetItem* i : allItems())
            if (*node ? i->text(0).endsWith(QStringLiteral("：") + QString::fromUtf8(node))
                      : ctl::TreeView::key(i) == QLatin1Char('$') + QString::number(root_))
                n = i;
        return n;
    };
    // A button pressed over the node, the dialog it opens checked.
    const auto overNode = [this, nodeTitled](const char* node, std::function<void()> press) -> Open {
        return [this, nodeTitled, node, press](ModalDriver& modal, const Check& check) {
            QTreeWidgetItem* n = nodeTitled(node);
            if (!n)
                return false;
            clickInTree(n);
            return modal.run(press, check);
        };
    };
    const auto treeButton = [this](const char* name) {
        return [this, name] { mouse::click(window.tree->button(QString::fromLatin1(name))); };
    };
    const auto tool = [this](const char* id) {
        return [this, id] {
            if (QToolButton* b = window.toolButton(QString::fromLatin1(id)))
                mouse::click(b);
        };
    };
    // The dialog a button of another dialog opens, that one opened by `outer`.
    const auto within = [](Open outer, std::function<void(QWidget*)> press) -> Open {
        return [outer, press](ModalDriver& modal, const Check& check) {
            bool shown = false;
            outer(modal, [&](QWidget* d) {
                activate(d);
                shown = modal.run([&] { press(d); }, check);
            });
            return shown;
        };
    };
    const auto button = [](const char* caption) {
        return [caption](QWidget* d) {
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == QString::fromUtf8(caption) && b->isVisible())
                    return mouse::click(b);
            ADD_FAILURE() << "no button " << caption;
        };
    };
    // The standard lot's screen and its master's folder; the lot's place
    // typed, so that each save proposes the same name.
    const QString lots = data + QStringLiteral("/MstH01");
    QDir().mkpath(lots);
    const QString lotsBefore = MstH01Folder();
    SetMstH01Folder(lots);
    const auto lotScreen = [this] {
        auto* s = qobject_cast<HyojunScreen*>(screen("frmH80"));
        if (s && s->ImText1[8]->text().isEmpty() && focusOn(s->ImText1[8]))
            keys::type(QStringLiteral("LOT"));
        return s;
    };
    // A button of the lot's screen; the dialogs it shows before and after
    // the one checked are driven by `before` and `after`.
    const auto lotButton = [lotScreen, this](int index, std::vector<Check> before, std::vector<Check> after) -> Open {
        return [lotScreen, this, index, before, after](ModalDriver& modal, const Check& check) {
            HyojunScreen* s = lotScreen();
            if (!s)
                return false;
            std::vector<Check> drives = before;
            drives.push_back(check);
            drives.insert(drives.end(), after.begin(), after.end());
            return modal.runEach([&] { press(s, s->cmdMstH10[index]); }, drives) == int(drives.size());
        };
    };
    // Saved to the master once under the name it proposes; saved again under
    // that name, it asks whether the old copy goes to the trash.
    const Open trash = [lotScreen, this](ModalDriver& modal, const Check& check) {
        HyojunScreen* s = lotScreen();
        if (!s)
            return false;
        const auto ok = [](QWidget* d) {
            activate(d);
            for (QPushButton* b : d->findChildren<QPushButton*>(QStringLiteral("cmdOK")))
                mouse::click(b);
        };
        if (modal.runEach([&] { press(s, s->cmdMstH10[0]); }, {ok}) != 1)
            return false;
        boxes.answer(ui::MsgResult::Ok);  // 上書きしてもよろしいですか？
        return modal.runEach([&] { press(s, s->cmdMstH10[0]); }, {ok, check}) == 2;
    };
    // The master editor of the address bar, a master of its list clicked.
    const auto master = [overNode, tool](const char* kind, std::function<void(QWidget*)> press) -> Open {
        return [overNode, tool, kind, press](ModalDriver& modal, const Check& check) {
            bool shown = false;
            overNode("", tool("ID_TOOL_MST"))(modal, [&](QWidget* d) {
                activate(d);
                auto* kinds = d->findChild<ctl::TreeView*>(QStringLiteral("tvwMst"));
                QTreeWidgetItem* k = nullptr;
                for (QTreeWidgetItemIterator it(kinds); *it; ++it)
                    if ((*it)->text(0) == QString::fromUtf8(kind))
                        k = *it;
                if (!k) {
                    ADD_FAILURE() << "no master " << kind;
                    return;
                }
                kinds->scrollToItem(k);
                mouse::click(kinds->viewport(), kinds->visualItemRect(k).center());
                shown = modal.run([&] { press(d); }, check);
            });
            return shown;
        };
    };
    // A prefecture chosen from the category list, as a person picks it.
    const auto firstCategory = [button](QWidget* d) {
        auto* list = d->findChild<QComboBox*>(QStringLiteral("cboKbn"));
        if (!list || list->count() < 2) {
            ADD_FAILURE() << "no category to choose";
            return;
        }
        // The list opened by a click, the next entry taken by its keys.
        mouse::click(list);
        keys::press(Qt::Key_Down, Qt::NoModifier, QString(), list->view());
        keys::enter(list->view());
        button("FD/CD読込")(d);
    };
    // As the Enter rules above open it.
    const auto asEnterRules = [this](const char* dialog) -> Open {
        return [this, dialog](ModalDriver& modal, const Check& check) {
            return open(QString::fromLatin1(dialog), modal, check);
        };
    };
    const auto penOfFirstRow = [](QWidget* d) {
        auto* g = d->findChild<SpreadGrid*>(QStringLiteral("spdMst"));
        if (g)
            mouse::clickCell(g, 3, 1);  // check, text, pen
    };
    const struct {
        const char* what;
        const char* dialog;
        Open open;
    } rows[] = {
        {"評価書設定", "frmDlgHOption", overNode("", treeButton("cmdDlgOption"))},
        {"グループ毎設定", "frmDlgHOption", overNode("Ａ", treeButton("cmdDlgOption"))},
        {"物件毎設定", "frmDlgHOption", overNode("1-1", treeButton("cmdDlgOption"))},
        {"評価書設定, ﾕｰｻﾞｰ規定値に戻す", "frmDlgShosiki",
         within(overNode("", treeButton("cmdDlgOption")), button("ﾕｰｻﾞｰ規定値に戻す(&L)"))},
        {"ActiveReport...", "frmArpTest", overNode("", treeButton("cmdRptMenu"))},
        {"ｵﾌﾟｼｮﾝ設定", "frmOptions", overNode("", tool("ID_TOOL_OPTION"))},
        {"ﾊﾞｰｼﾞｮﾝ情報", "frmAbout", overNode("", tool("ID_HELP_VERSION"))},
        {"標準画地, 時点修正...", "frmDlgJiten", asEnterRules("frmDlgJiten")},
        {"DCF, 転売時期 ...", "frmDlgNen", asEnterRules("frmDlgNen")},
        // Reading from the master asks the search condition first, then lists what it found.
        {"標準画地, 標準画地ﾏｽﾀから読込..", "frmDlgSQLMstH01", lotButton(1, {}, {button("ｷｬﾝｾﾙ")})},
        {"標準画地, 標準画地ﾏｽﾀから読込.., 検索開始", "frmDlgOpen", lotButton(1, {button("検索開始(&G)")}, {})},
        {"標準画地, 標準画地ﾏｽﾀへ保存... under a stored name", "frmMsgTrash", trash},
        {"マスタ, 裁判所, the pen", "frmBunEdit", master("裁判所", penOfFirstRow)},
        {"マスタ, 市区町村ｺｰﾄﾞ, FD/CD読込", "frmMst00", master("市区町村ｺｰﾄﾞ", firstCategory)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QStringList faults;
        QString opened;
        ModalDriver modal;
        const bool shown = row.open(modal, [&](QWidget* d) {
            activate(d);
            opened = FormClassName(d).isEmpty() ? QString::fromLatin1(d->metaObject()->className()) : FormClassName(d);
            WindowSweep s(d, opened, boxes);
            s.checkFitsScreen(QSize(1024, 768));
            faults = s.log.failures;
            d->close();
        });
        EXPECT_TRUE(shown) << boxes.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(opened.toStdString(), row.dialog);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(modal.unexpected.isEmpty()) << modal.unexpected.join(QLatin1Char('\n')).toStdString();
        UnloadReportScreens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SetMstH01Folder(lotsBefore);
}
