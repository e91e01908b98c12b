// Where the pick list stands, on a desktop with a window manager: never over
// a field of its own window, so that a person's click on a field while
// another field's list shows reaches that field and what is typed goes there.
#include "desktop/DesktopTreeTest.h"
#include "desktop/QuickInputPoll.h"

#include "common/widgets/ClsFocus.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "masters/PickListOwner.h"
#include "masters/frmListBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "document/ProjectDB.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MessageBox.h"
#include "screens/general/QuickInputDialog.h"
#include "screens/land/HyojunScreen.h"
#include "screens/income/frmH70.h"
#include "screens/general/ModalReportScreen.h"
#include "screens/land/frmH20.h"
#include "support/DesktopInput.h"
#include "support/ModalPoll.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

class PickListPlaceTest : public DesktopTreeTest {
protected:
    // The window's controls a click can reach, each as far as its containers show it.
    static QList<QPair<QWidget*, QRect>> shownControls(QWidget* owner)
    {
        QList<QPair<QWidget*, QRect>> out;
        for (QWidget* w : owner->findChildren<QWidget*>()) {
            if (!ctl::isControlKind(w) || ctl::isPartOfControl(w) || !w->isVisible() || w->window() != owner->window())
                continue;
            QRect shown(w->mapToGlobal(QPoint(0, 0)), w->size());
            for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
                shown &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
                if (p == owner)
                    break;
            }
            if (!shown.isEmpty())
                out.append({w, shown});
        }
        return out;
    }

    // The controls of the owner that the list's frame lies over, once the
    // window manager has put it where it goes; "" for none.
    static QString covered(QWidget* owner, frmListBox* list)
    {
        QString names;
        const bool clear = desktop::waitUntil(
            [&] {
                names.clear();
                for (const auto& [w, r] : shownControls(owner))
                    if (r.intersects(list->frameGeometry()))
                        names += QString::fromStdString(desktop::describe(w)) + QLatin1Char(' ');
                return names.isEmpty();
            },
            3000);
        return clear ? QString() : names;
    }

    // A click into the field (at its middle, or at the point) reaches it;
    // false when the focus stays elsewhere.
    static bool clickReaches(QWidget* field, QPoint at = QPoint(-1, -1))
    {
        desktop::click(field, at);
        return desktop::waitUntil([field] { return ctl::controlOf(QApplication::focusWidget()) == field; }, 3000);
    }

    // Every field of the window that floats a list, in the Enter order: a
    // click reaches it, its list shows over none of the window's controls.
    // Nor, where `beside` is given, over that window's controls; then, with
    // no free place in the owner, below or above its field.
    static QStringList clickEveryListField(QWidget* owner, PickListOwner* pick,
                                           const std::function<void(QWidget*)>& show, QWidget* beside = nullptr)
    {
        QStringList faults;
        clsFocus order;
        order.SetControls(owner);
        for (int i = 0; i <= order.UpperBound(); ++i) {
            QWidget* f = order.ControlAt(i);
            if (!f || !f->isVisible() || !f->isEnabled() || ctl::isReadOnly(f) || !pick->Floats(f) ||
                !qobject_cast<ctl::ImEdit*>(f))
                continue;
            show(f);
            if (!clickReaches(f)) {
                faults << QStringLiteral("a click on %1 went to %2")
                              .arg(QString::fromStdString(desktop::describe(f)),
                                   QString::fromStdString(desktop::describe(QApplication::focusWidget())));
                continue;
            }
            frmListBox* list = pick->List();
            if (!desktop::waitUntil([list] { return list->isVisible(); }) || !desktop::waitFramed(list)) {
                faults << QStringLiteral("no list beside %1").arg(QString::fromStdString(desktop::describe(f)));
                continue;
            }
            // Where the screen has no free place for it, the list of a screen
            // stands below (or above) its field, whatever of the screen it covers.
            const QRect at = list->frameGeometry();
            const QRect field(f->mapToGlobal(QPoint(0, 0)), f->size());
            const bool byField = beside && (qAbs(at.top() - field.bottom() - 1) <= 3 || qAbs(at.bottom() + 1 - field.top()) <= 3);
            const QString over = byField ? QString() : covered(owner, list);
            if (!over.isEmpty())
                faults << QStringLiteral("the list of %1 lies over %2")
                              .arg(QString::fromStdString(desktop::describe(f)), over);
            const QString overBeside = beside ? covered(beside, list) : QString();
            if (!overBeside.isEmpty())
                faults << QStringLiteral("the list of %1 lies over the window beside: %2")
                              .arg(QString::fromStdString(desktop::describe(f)), overBeside);
        }
        return faults;
    }

    // The screen opened and its era field ImText1(18) clicked: the era's
    // list, once it shows with its rows.
    frmListBox* eraList(const QString& screen, ReportScreenFrame*& opened, ctl::ImText*& era)
    {
        opened = openScreen(screen);
        era = opened ? opened->ImText1[18] : nullptr;
        if (!era)
            return nullptr;
        opened->ScrollToControl(era);
        if (!clickReaches(era))
            return nullptr;
        frmListBox* list = opened->PickList()->List();
        return desktop::waitUntil([list] { return list->isVisible() && list->list()->count() > 1; }) ? list : nullptr;
    }

    // The land overview's quick-input button, clicked with the land kind
    // chosen first by the keys in its list; `drive` runs in its dialog.
    bool onOverviewDialog(int landKind, int button, const std::function<void(QuickInputDialog*)>& drive)
    {
        auto* overview = qobject_cast<frmH20*>(openScreen(QStringLiteral("frmH20")));
        if (!overview)
            return false;
        QComboBox* kind = overview->Combo1[0];
        if (kind->currentIndex() != landKind) {
            overview->ScrollToControl(kind);
            clickReaches(kind);
            desktop::key(0xff50);  // Home
            for (int i = 0; i < landKind; ++i)
                desktop::down();
            desktop::enter();
            EXPECT_TRUE(desktop::waitUntil([kind, landKind] { return kind->currentIndex() == landKind; }));
        }
        overview->ScrollToControl(overview->cmdDialog2[button]);
        EXPECT_TRUE(desktop::waitActive(overview->window()));
        return OnQuickInput([&] { desktop::click(overview->cmdDialog2[button]); }, drive);
    }
};

// The list stands beside its field as a bare list: no title bar and no
// window buttons, the kind's title above its rows, the focus left in the field.
TEST_F(PickListPlaceTest, TheListShowsWithoutATitleBar)
{
    ReportScreenFrame* s = nullptr;
    ctl::ImText* era = nullptr;
    frmListBox* list = eraList(QStringLiteral("frmH14"), s, era);
    ASSERT_NE(list, nullptr);
    const QMargins drawn = desktop::decorations(list);
    EXPECT_EQ(drawn, QMargins()) << "the window manager draws " << drawn.left() << "," << drawn.top() << ","
                                 << drawn.right() << "," << drawn.bottom() << " around the list";
    auto* title = list->findChild<QLabel*>(QStringLiteral("lblCaption"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->text(), QStringLiteral("和暦"));
    EXPECT_EQ(ctl::controlOf(QApplication::focusWidget()), era);
    EXPECT_TRUE(covered(s, list).isEmpty());
}

struct Crossing {
    int landKind;       // the land overview's land kind
    int button;         // the land overview's quick-input button
    bool fromNumber;    // the field whose list shows
    int from;
    bool toNumber;      // the field clicked next, which the list stood over
    int to;
    const char* typed;
};

// In a land quick-input dialog a field's list shows; a click on the field it
// used to stand over reaches that field, and the keys go into it.
TEST_F(PickListPlaceTest, AClickOnAnotherFieldOfAQuickInputDialogReachesIt)
{
    const Crossing crossings[] = {
        {0, 1, true, 29, true, 23, "50"},    // 公法上の規制（宅地）: 区域区分, then 建ぺい率
        {0, 2, false, 0, false, 8, "abc"},   // 画地条件: the 地積's prefix, then 規模
        {5, 5, false, 21, false, 4, "abc"},  // 山林(新書式), 道路条件: the direction, then the road kind
    };
    for (const Crossing& c : crossings) {
        SCOPED_TRACE(testing::Message() << "button " << c.button);
        const bool driven = onOverviewDialog(c.landKind, c.button, [&c](QuickInputDialog* q) {
            auto field = [q](bool number, int index) -> ctl::ImEdit* {
                return number ? static_cast<ctl::ImEdit*>(q->Number(index)) : q->Text(index);
            };
            ctl::ImEdit* from = field(c.fromNumber, c.from);
            ctl::ImEdit* to = field(c.toNumber, c.to);
            ASSERT_TRUE(from && to);
            ASSERT_TRUE(clickReaches(from));
            frmListBox* list = q->PickList()->List();
            ASSERT_TRUE(desktop::waitUntil([list] { return list->isVisible(); }));
            ASSERT_TRUE(desktop::waitFramed(list));
            const QString fromBefore = from->text();
            const QString toBefore = to->text();
            EXPECT_TRUE(clickReaches(to)) << "the click went to " << desktop::describe(QApplication::focusWidget());
            desktop::key(0xff57);  // End
            desktop::type(QString::fromLatin1(c.typed));
            EXPECT_EQ(from->text(), fromBefore) << "the keys went into the field whose list showed";
            EXPECT_TRUE(to->text().contains(QString::fromLatin1(c.typed)))
                << "the clicked field holds " << to->text().toStdString() << ", was " << toBefore.toStdString();
        });
        EXPECT_TRUE(driven) << "the dialog did not open";
    }
}

// A quick-input dialog moved to the screen's right edge while a field's
// list shows: the list goes along and stands where it covers none of the
// dialog's fields.
TEST_F(PickListPlaceTest, ADialogMovedWithItsListShowingTakesTheListAlong)
{
    const bool driven = onOverviewDialog(0, 1, [this](QuickInputDialog* q) {
        ctl::ImEdit* field = q->Number(29);  // 区域区分
        ASSERT_TRUE(field && clickReaches(field));
        frmListBox* list = q->PickList()->List();
        ASSERT_TRUE(desktop::waitUntil([list] { return list->isVisible(); }));
        ASSERT_TRUE(desktop::waitFramed(list));
        ASSERT_TRUE(covered(q, list).isEmpty());
        // Where a drag by its title bar leaves it; the window manager frames it there.
        const QRect screen = q->screen()->geometry();
        const QPoint target(q->x() + screen.right() - q->frameGeometry().right(), q->y());
        q->move(target);
        ASSERT_TRUE(desktop::waitUntil([q, screen] { return q->frameGeometry().right() == screen.right(); }))
            << "the dialog stands at " << q->frameGeometry().x();
        const QString over = covered(q, list);
        EXPECT_TRUE(over.isEmpty()) << "the list lies over " << over.toStdString();
        EXPECT_TRUE(screen.contains(list->frameGeometry()));
        EXPECT_TRUE(clickReaches(q->Number(23)))  // 建ぺい率
            << "the click went to " << desktop::describe(QApplication::focusWidget());
    });
    EXPECT_TRUE(driven) << "the dialog did not open";
}

// Every quick-input dialog of the screens' 簡易入力 buttons: each field with
// a list takes a click, and its list lies over none of the dialog's controls.
TEST_F(PickListPlaceTest, InEveryQuickInputDialogEachListLeavesTheFieldsFree)
{
    QSet<QString> opened;
    QStringList faults;
    eachScreen([&](const QString&, ReportScreenFrame* s) {
        for (QPointer<QPushButton> b : s->findChildren<QPushButton*>()) {
            if (!b || !b->text().startsWith(QStringLiteral("簡易入力")) || !b->isVisibleTo(s) || !b->isEnabled())
                continue;
            s->ScrollToControl(b);
            EXPECT_TRUE(desktop::waitActive(s->window())) << desktop::describe(b);
            OnQuickInput([b] { desktop::click(b); }, [&](QuickInputDialog* q) {
                const QString dialog = FormClassName(q);
                if (opened.contains(dialog) || !q->PickList())
                    return;
                opened << dialog;
                for (const QString& f : clickEveryListField(q, q->PickList(), [](QWidget*) {}))
                    faults << dialog + QStringLiteral(": ") + f;
            });
        }
    });
    std::printf("[place] %d quick-input dialogs\n", int(opened.size()));
    EXPECT_GE(opened.size(), 10);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// On the cover, the era of 事件番号 with its list showing: a click on the
// field below it reaches that field and the keys go there.
TEST_F(PickListPlaceTest, AClickOnAnotherFieldOfAScreenReachesIt)
{
    ReportScreenFrame* cover = nullptr;
    ctl::ImText* era = nullptr;
    frmListBox* list = eraList(QStringLiteral("frmH10"), cover, era);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(desktop::waitFramed(list));
    // The field right below the era, where the list used to hang.
    const QPoint below = era->mapToGlobal(QPoint(era->width() / 2, era->height() * 3 / 2 + 4));
    ctl::ImEdit* next = nullptr;
    for (const auto& [w, r] : shownControls(cover))
        if (r.contains(below) && qobject_cast<ctl::ImEdit*>(w))
            next = static_cast<ctl::ImEdit*>(w);
    ASSERT_NE(next, nullptr) << "no field below the era";
    const QString eraBefore = era->text();
    EXPECT_TRUE(clickReaches(next, next->mapFromGlobal(below))) << "the click went to " << desktop::describe(QApplication::focusWidget());
    desktop::type(QStringLiteral("12"));
    EXPECT_EQ(era->text(), eraBefore) << "the keys went into the era";
    EXPECT_TRUE(next->text().contains(QStringLiteral("12"))) << next->text().toStdString();
}

// Every screen the tree opens: each field with a list takes a click, and its
// list lies over none of the screen's controls.
TEST_F(PickListPlaceTest, OnEveryScreenEachListLeavesTheFieldsFree)
{
    QStringList faults;
    int screens = 0;
    eachScreen([&](const QString& name, ReportScreenFrame* s) {
        if (!s->PickList())
            return;
        ++screens;
        for (const QString& f : clickEveryListField(s, s->PickList(), [s](QWidget* f) { s->ScrollToControl(f); },
                                                    window.tree))
            faults << name + QStringLiteral(": ") + f;
    });
    std::printf("[place] %d screens\n", screens);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

namespace {

// The standard lot with the report's appraisal date, so that its 時点修正...
// opens the time-adjustment dialog.
class PickListModalTest : public PickListPlaceTest {
protected:
    void SetUp() override { openReportDated(6, 1, 1); }

    // Enter pressed until the focus is on the field (at most `presses` times).
    static bool enterUntil(QWidget* field, int presses)
    {
        for (int i = 0; i < presses; ++i) {
            if (ctl::controlOf(QApplication::focusWidget()) == field)
                return true;
            QWidget* before = ctl::controlOf(QApplication::focusWidget());
            desktop::enter();
            desktop::waitUntil([before] { return ctl::controlOf(QApplication::focusWidget()) != before; }, 3000);
        }
        return ctl::controlOf(QApplication::focusWidget()) == field;
    }

    // The field as much of it as its containers show, on the screen.
    static QRect shownOf(QWidget* field)
    {
        QRect shown(field->mapToGlobal(QPoint(0, 0)), field->size());
        for (QWidget* p = field->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
            shown &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        return shown;
    }

    // "" when the list is hidden, or shows with its field in full view and
    // stands at the field's height (below it, or beside or above it where
    // the room asks); else what is wrong.
    static QString placeFault(frmListBox* list, QWidget* field)
    {
        if (!list->isVisible())
            return QString();
        if (!desktop::waitFramed(list))
            return QStringLiteral("the list is never framed");
        const QRect f(field->mapToGlobal(QPoint(0, 0)), field->size());
        if (shownOf(field) != f)
            return QStringLiteral("the list shows while its field is out of view");
        const QRect l = list->frameGeometry();
        if (l.top() > f.bottom() + 2 || l.bottom() < f.top() - 2)
            return QStringLiteral("the list stands at %1,%2, its field at %3,%4")
                .arg(l.x()).arg(l.y()).arg(f.x()).arg(f.y());
        return QString();
    }
};

struct ModalCase {
    const char* name;
    bool jumpFirst;  // page 3 shown by its jump button before the window opens
    bool jiten;      // 時点修正... and its dialog; else the toolbar's 再計算 and its question box
    bool dated;      // the case's date typed; else 時点修正... answers with a box
};

// 区域区分 reached by Enter with its list showing, then a window of the
// program over the screen (after a jump to another page, which puts the list
// away): when the window has gone the focus is back in 区域区分 and its list
// is hidden, or beside it in view; never at the screen's corner over the
// title panel beside a field scrolled out of view. The next key brings the
// field back into view and its page tab is marked.
TEST_F(PickListModalTest, AfterAWindowOverTheScreenTheListIsHiddenOrBesideItsFieldInView)
{
    const ModalCase cases[] = {
        {"page 3, 時点修正... without a date: the box's OK", true, true, false},
        {"page 3, 時点修正... and OK", true, true, true},
        {"再計算 asked and cancelled", false, false, true},
    };
    for (const ModalCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* lot = qobject_cast<HyojunScreen*>(openScreen(QStringLiteral("frmH80")));
        ASSERT_NE(lot, nullptr);
        ctl::ImNumber* kuiki = lot->ImNumber1[29];
        // The case's date typed on page 1, then Enter on to 区域区分.
        desktop::click(lot->JumpButton(0));
        ASSERT_TRUE(clickReaches(lot->ImNumber1[21]));
        if (c.dated) {
            desktop::key(0xff57);  // End
            desktop::key(0xff08);  // BackSpace
            desktop::type(QStringLiteral("1"));
            desktop::enter();
            ASSERT_TRUE(desktop::waitFocus(lot->ImText1[1]));
            desktop::enter();
            for (const char* typed : {"5", "4", "1"}) {
                desktop::type(QString::fromLatin1(typed));
                QWidget* before = ctl::controlOf(QApplication::focusWidget());
                desktop::enter();
                desktop::waitUntil([before] { return ctl::controlOf(QApplication::focusWidget()) != before; }, 3000);
            }
        }
        ASSERT_TRUE(enterUntil(kuiki, 20)) << desktop::describe(QApplication::focusWidget());
        frmListBox* list = lot->PickList()->List();
        ASSERT_TRUE(desktop::waitUntil([list] { return list->isVisible(); }));
        ASSERT_TRUE(desktop::waitFramed(list));
        EXPECT_TRUE(placeFault(list, kuiki).isEmpty()) << placeFault(list, kuiki).toStdString();

        if (c.jumpFirst) {
            ctl::SSPanel* jump = lot->JumpButton(2);
            ASSERT_NE(jump, nullptr);
            desktop::click(jump);
            QWidget* jiten = lot->JitenButton();
            ASSERT_TRUE(desktop::waitUntil(
                [jiten] { return jiten->isEnabled() && shownOf(jiten).size() == jiten->size(); }))
                << "時点修正... is not in view";
        }
        const auto act = [&](QWidget* modal) {
            desktop::waitFramed(modal);
            if (FormClassName(modal) == QLatin1String("frmDlgJiten")) {
                // The periods' fourth row: 変動率(%).
                constexpr int hendoRow = 4;
                SpreadGrid* g = modal->findChild<SpreadGrid*>(QStringLiteral("vaSpread1"));
                const QRect cell = g->cellRect(1, hendoRow);
                desktop::click(g->viewport(), cell.center() - g->viewport()->pos());
                desktop::waitUntil([g] { return g->hasFocus() && g->activeRow() == hendoRow; });
                desktop::type(QStringLiteral("0.5"));
                desktop::click(modal->findChild<QPushButton*>(QStringLiteral("OKButton")));
            } else {
                desktop::escape();
            }
        };
        ModalPoll poll(ModalPoll::Focused);
        ui::MsgHandler recorder = ui::setMsgHandler({});
        const bool driven = poll.run(
            [&] {
                desktop::click(c.jiten ? static_cast<QWidget*>(lot->JitenButton())
                                       : window.toolButton(QStringLiteral("ID_再計算")));
            },
            act);
        ui::setMsgHandler(recorder);
        ASSERT_TRUE(driven) << "no window opened: " << poll.fault().toStdString();
        if (c.jiten && c.dated)
            EXPECT_EQ(lot->ImNumber1[9]->value(), 0.5) << "the dialog's rate did not come back";
        // Back in 区域区分, whose focus has placed the list anew or left it hidden.
        ASSERT_TRUE(desktop::waitUntil([kuiki] { return ctl::controlOf(QApplication::focusWidget()) == kuiki; }))
            << desktop::describe(QApplication::focusWidget());
        const QString fault = placeFault(list, kuiki);
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();

        // A key typed now is for 区域区分: it changes the field in view,
        // and the list comes back beside it; the focus stays where it was.
        const auto whole = [kuiki] { return shownOf(kuiki) == QRect(kuiki->mapToGlobal(QPoint(0, 0)), kuiki->size()); };
        bool changedInView = false;
        bool changed = false;
        const QMetaObject::Connection watch = QObject::connect(kuiki, &ctl::ImEdit::changed, [&] {
            changed = true;
            changedInView = whole();
        });
        // A digit that changes the box, selected or not.
        desktop::type(kuiki->text() == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1"));
        desktop::waitUntil([&] { return changed; }, 5000);
        QObject::disconnect(watch);
        EXPECT_TRUE(changed) << "the key changed nothing";
        EXPECT_TRUE(changedInView) << "the key changed 区域区分 out of view";
        // The page tab shows the page the key brought back, not the one jumped to.
        int kuikiPage = -1;
        for (int i = 0; lot->Page(i + 1); ++i)
            if (lot->Page(i + 1)->isAncestorOf(kuiki))
                kuikiPage = i;
        EXPECT_EQ(lot->SelectedJump(), kuikiPage);
        EXPECT_TRUE(desktop::waitUntil([list] { return list->isVisible(); })) << "the list did not come back";
        const QString after = placeFault(list, kuiki);
        EXPECT_TRUE(after.isEmpty()) << after.toStdString();
        EXPECT_EQ(ctl::controlOf(QApplication::focusWidget()), kuiki) << desktop::describe(QApplication::focusWidget());
    }
}

}  // namespace

namespace {

// The DCF screen of the income node, opened as its screen opens it: each text
// box of its first page whose list floats (所在地, 用途), clicked, shows its list
// over none of the screen's controls, nor over a caption of the page or the
// menu pane.
TEST_F(PickListPlaceTest, OnTheDcfScreenEachListLeavesTheFieldsCaptionsAndMenuFree)
{
    auto* income = qobject_cast<frmH70*>(openScreen(QStringLiteral("frmH70")));
    ASSERT_NE(income, nullptr);
    QStringList faults;
    int fields = 0;
    auto* dcf = qobject_cast<ModalReportScreen*>(NewFormByName(QStringLiteral("frmH74")));
    ASSERT_NE(dcf, nullptr);
    const auto act = [&](QWidget* m) {
        desktop::waitFramed(m);
        auto* pick = m->findChild<PickListOwner*>();
        if (!pick) {
            faults << QStringLiteral("no pick list");
        } else {
            QList<QWidget*> captions;
            for (QLabel* l : m->findChildren<QLabel*>())
                if (l->isVisible() && !l->text().trimmed().isEmpty() && !pick->List()->isAncestorOf(l))
                    captions << l;
            captions << m->findChild<QWidget*>(QStringLiteral("picMenu"));
            clsFocus order;
            order.SetControls(m);
            for (int i = 0; i <= order.UpperBound(); ++i) {
                QWidget* f = order.ControlAt(i);
                if (!f || !f->isVisible() || !f->isEnabled() || ctl::isReadOnly(f) || !pick->Floats(f) ||
                    !qobject_cast<ctl::ImText*>(f) || !clickReaches(f))
                    continue;
                frmListBox* list = pick->List();
                if (!desktop::waitUntil([list] { return list->isVisible(); }) || !desktop::waitFramed(list))
                    continue;
                ++fields;
                const QString name = QString::fromStdString(desktop::describe(f));
                std::printf("[place] DCF %s\n", name.toUtf8().constData());
                const QString over = covered(m, list);
                if (!over.isEmpty())
                    faults << QStringLiteral("the list of %1 lies over %2").arg(name, over);
                for (QWidget* c : captions)
                    if (c && c->isVisible() && QRect(c->mapToGlobal(QPoint(0, 0)), c->size()).intersects(list->frameGeometry()))
                        faults << QStringLiteral("the list of %1 lies over %2 \"%3\"")
                                      .arg(name, QString::fromStdString(desktop::describe(c)),
                                           qobject_cast<QLabel*>(c) ? qobject_cast<QLabel*>(c)->text() : QString());
            }
        }
        if (auto* s = qobject_cast<ModalReportScreen*>(m))
            desktop::click(s->findChild<QAbstractButton*>(QStringLiteral("cmdCancel")));
    };
    ModalPoll poll(ModalPoll::Focused);
    const bool shown =
        poll.run([&] { dcf->ShowForm(income->Folder(), int(income->Report()), int(income->Node())); }, act);
    ReleaseForm(dcf);
    ASSERT_TRUE(shown) << "the DCF screen did not open: " << poll.fault().toStdString();
    EXPECT_GE(fields, 2);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

namespace {

// Every grid cell of the first row with a list, on every screen the tree
// opens (目的物件's tables, its machinery era among them), clicked as a
// person clicks it with the grid scrolled to the top of the view, and each
// era cell also with its row at the bottom of the view: its list stands at
// the cell's height, right below or above it or beside it, and over the
// screen itself, never out over the tree pane; at the top of the view it
// covers no control of the screen but that grid.
TEST_F(PickListPlaceTest, EveryGridsListOpensBesideItsCellOverTheScreen)
{
    QStringList faults;
    QStringList eras;
    int tried = 0;
    eachScreen([&](const QString& name, ReportScreenFrame* s) {
        if (!s->PickList())
            return;
        ctl::SSScroll* page = s->Container();
        struct Cell {
            SpreadGrid* grid;
            int col;
            bool era;
        };
        std::vector<Cell> cells;
        for (SpreadGrid* g : s->findChildren<SpreadGrid*>()) {
            if (!g->isVisibleTo(s) || !g->isEnabled() || g->maxRows() < 1 || !page->canvas()->isAncestorOf(g))
                continue;
            for (int col = 1; col <= g->maxCols(); ++col) {
                if (g->isColHidden(col) || g->isCellLocked(col, 1))
                    continue;
                g->setActiveCell(col, 1);
                const QString master = s->MasterTitleOf(g);
                if (s->PickList()->Floats(g))
                    cells.push_back({g, col, master == QLatin1String("T_WAREKI") || master == QStringLiteral("和暦")});
            }
        }
        for (const Cell& c : cells) {
            SpreadGrid* g = c.grid;
            for (const bool atBottom : {false, true}) {
                if (atBottom && !c.era)
                    continue;
                const QString where = QStringLiteral("%1 %2(%3) col %4%5")
                                          .arg(name, g->objectName())
                                          .arg(ctl::arrayIndex(g))
                                          .arg(c.col)
                                          .arg(atBottom ? QStringLiteral(" at the bottom of the view") : QString());
                // The cell in the grid's view, another cell of its row active,
                // so that the click is a move to this one.
                int other = c.col - 1;
                while (other >= 1 && g->isColHidden(other))
                    --other;
                if (other < 1)
                    other = c.col + 1;
                g->setActiveCell(c.col, 1);
                g->setActiveCell(other, 1);
                g->setFocus(Qt::OtherFocusReason);
                desktop::waitFocus(g);
                // The neighbour's own list put away, so that the one seen is the cell's.
                frmListBox* list = s->PickList()->List();
                if (list->isVisible()) {
                    desktop::escape();
                    desktop::waitUntil([list] { return !list->isVisible(); });
                }
                const QRect cell = g->cellRect(c.col, 1);
                // Scrolled as a person scrolls the page: the grid's top, or the
                // cell's row, at the edge of the view.
                const int top = g->mapTo(page->canvas(), QPoint(0, 0)).y();
                const int want = std::clamp(atBottom ? top + cell.bottom() + 1 - page->visibleHeight() : top - 4, 0,
                                            page->verticalScrollBar()->maximum());
                page->setVPosition(want);
                desktop::waitUntil([page, want] { return page->vPosition() == want; });
                const QRect shown(g->viewport()->mapTo(page->viewport(), cell.topLeft() - g->viewport()->pos()),
                                  cell.size());
                if (!g->viewport()->geometry().contains(cell) || !page->viewport()->rect().contains(shown)) {
                    faults << where + QStringLiteral(": the cell is not in view to be clicked");
                    continue;
                }
                desktop::click(g->viewport(), cell.center() - g->viewport()->pos());
                if (!desktop::waitUntil([&] { return g->hasFocus() && g->activeCol() == c.col && list->isVisible(); })
                    || !desktop::waitFramed(list)) {
                    faults << where
                            + QStringLiteral(": no list after the click (focus %1, cell %2,%3, list %4)")
                                  .arg(QString::fromStdString(desktop::describe(QApplication::focusWidget())))
                                  .arg(g->activeCol())
                                  .arg(g->activeRow())
                                  .arg(list->isVisible());
                    continue;
                }
                ++tried;
                if (c.era && !atBottom)
                    eras << where;
                const QRect now = g->cellRect(c.col, 1);
                const QRect at(g->mapToGlobal(now.topLeft()), now.size());
                // Where the window system shows it, once the program's idea of the place agrees.
                desktop::waitUntil([list] { return list->frameGeometry() == desktop::frameOnServer(list); });
                const QRect l = desktop::frameOnServer(list);
                const QRect screen(s->mapToGlobal(QPoint(0, 0)), s->size());
                const bool under = std::abs(l.top() - (at.bottom() + 1)) <= 2;
                const bool over = std::abs(l.bottom() + 1 - at.top()) <= 2;
                // Beside it at its height, or as high as the screen's bottom makes it.
                const bool level = std::abs(l.top() - at.top()) <= 2
                    || (l.top() < at.top() && l.bottom() >= list->screen()->geometry().bottom() - 2);
                const QString placed =
                    QStringLiteral("the list at %1,%2 %3x%4, the cell at %5,%6 %7x%8, the screen from x %9 to %10")
                        .arg(l.x()).arg(l.y()).arg(l.width()).arg(l.height())
                        .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                        .arg(screen.left()).arg(screen.right());
                if (!((under || over) && l.right() >= at.left() && l.left() <= at.right()) && !level)
                    faults << where + QStringLiteral(": not at the cell's height: ") + placed;
                if (l.left() < screen.left() || l.right() > screen.right())
                    faults << where + QStringLiteral(": out past the screen: ") + placed;
                if (!atBottom) {
                    QString covers;
                    for (const auto& [w, r] : shownControls(s))
                        if (w != g && r.intersects(l))
                            covers += QString::fromStdString(desktop::describe(w)) + QLatin1Char(' ');
                    if (!covers.isEmpty())
                        faults << where + QStringLiteral(": over ") + covers;
                }
                desktop::escape();
                desktop::waitUntil([list] { return !list->isVisible(); });
            }
        }
    });
    std::printf("[place] %d grid cells, era cells: %s\n", tried, eras.join(QStringLiteral(", ")).toUtf8().constData());
    EXPECT_GE(tried, 20);
    EXPECT_TRUE(eras.contains(QStringLiteral("frmH11 vaSpread1(11) col 10"))) << "目的物件's machinery era was not tried";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
