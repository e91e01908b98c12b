// A code chosen from a field's pick list, by the keys and the mouse of a
// person on a desktop whose window manager activates windows when it will:
// the code and its name arrive and the next key lands in the next field.
#include "desktop/DesktopTreeTest.h"
#include "desktop/QuickInputPoll.h"

#include "common/widgets/ClsFocus.h"
#include "common/widgets/FormRegistry.h"
#include "masters/PickListOwner.h"
#include "masters/frmListBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/ListBox.h"
#include "screens/general/QuickInputDialog.h"
#include "screens/general/ReportScreenFrame.h"
#include "screens/land/frmDlgDoro.h"
#include "screens/land/frmH20.h"
#include "platform/controls/SSCommand.h"
#include "support/DesktopInput.h"

#include <QApplication>
#include <QSet>
#include <QPointer>
#include <QPushButton>

#include <cstdio>
#include <functional>

namespace {

enum class Pick { Enter, DoubleClick, OkButton };

const char* pickName(Pick how)
{
    switch (how) {
    case Pick::Enter:
        return "Enter";
    case Pick::DoubleClick:
        return "double click";
    case Pick::OkButton:
        return "OK";
    }
    return "";
}

// One choice: on the screen, into the field, the row whose text begins with
// `row` ("" for the one Down lands on), then what the field and its name show.
struct Choice {
    const char* screen;
    bool number;
    int index;
    Pick how;
    const char* row;
    const char* shown;  // the code (or text) the field shows after the choice
    int nameIndex;      // the text field that shows the code's name, -1 for none
};

class PickListChoiceTest : public DesktopTreeTest {
protected:

    // The list's row whose text begins with the prefix; -1 for none.
    static int rowOf(ctl::ListBox* list, const QString& prefix)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith(prefix))
                return i;
        return -1;
    }

    // A click on the row selects it. The list may still be on its way to
    // where the window manager puts it; a person clicks again where it now is.
    static bool clickRow(ctl::ListBox* rows, int row)
    {
        rows->scrollToItem(rows->item(row));
        for (int tries = 0; tries < 3; ++tries) {
            desktop::click(rows->viewport(), rows->visualItemRect(rows->item(row)).center());
            if (desktop::waitUntil([rows, row] { return rows->currentRow() == row; }, 2000))
                return true;
        }
        return false;
    }

    // A click into the field. The last choice's next field may have its own
    // list still on its way to where the window manager puts it, over this
    // field for a moment; a person clicks again once it has moved.
    static bool clickField(QWidget* field)
    {
        for (int tries = 0; tries < 3; ++tries) {
            desktop::click(field);
            if (desktop::waitUntil([field] { return QApplication::focusWidget() == field; }, 2000))
                return true;
        }
        return false;
    }

    // In the window, its first code field with a list (the Enter order's):
    // a click, Down and Enter choose the first row; the code goes in, the
    // focus moves on to the next field and a typed key lands there. False
    // when the window has no such field.
    static bool chooseInFirstCodeField(QWidget* window, PickListOwner* pick, const std::function<void(QWidget*)>& show)
    {
        clsFocus order;
        order.SetControls(window);
        ctl::ImNumber* field = nullptr;
        for (int i = 0; !field && i <= order.UpperBound(); ++i) {
            auto* f = qobject_cast<ctl::ImNumber*>(order.ControlAt(i));
            if (f && f->isVisibleTo(window) && f->isEnabled() && !ctl::isReadOnly(f) && pick->Floats(f))
                field = f;
        }
        if (!field)
            return false;
        SCOPED_TRACE(desktop::describe(field));
        QWidget* next = order.GetNextControl(field, false);
        show(field);
        EXPECT_TRUE(clickField(field)) << "the field does not take the focus; it is on "
                                       << desktop::describe(QApplication::focusWidget());
        frmListBox* list = pick->List();
        if (!desktop::waitUntil([list] { return list->isVisible() && list->list()->count() > 0; }) ||
            !desktop::waitFramed(list)) {
            ADD_FAILURE() << "no list beside the field";
            return true;
        }
        const QString failed = choose(list, Choice{"", true, 0, Pick::Enter, "", nullptr, -1});
        EXPECT_TRUE(failed.isEmpty()) << failed.toStdString();
        EXPECT_TRUE(desktop::waitUntil([next] { return ctl::controlOf(QApplication::focusWidget()) == next; }))
            << "the focus is on " << desktop::describe(QApplication::focusWidget()) << ", not on "
            << desktop::describe(next);
        const QString code = field->text();
        EXPECT_FALSE(code.isEmpty()) << "no code went in";
        desktop::type(QStringLiteral("7"));
        EXPECT_EQ(field->text(), code) << "the key went into the field the code was chosen for";
        return true;
    }

    // Chooses the shape code of 画地条件 and closes the dialog.
    void drive(QuickInputDialog* q);

    // Chooses as a person does; "" when the list could be driven.
    static QString choose(frmListBox* list, const Choice& c)
    {
        ctl::ListBox* rows = list->list();
        const int row = *c.row ? rowOf(rows, QString::fromUtf8(c.row)) : -1;
        if (*c.row && row < 0)
            return QStringLiteral("no row %1 in the list").arg(QString::fromUtf8(c.row));
        switch (c.how) {
        case Pick::Enter:
            desktop::down();
            if (!desktop::waitFocus(rows))
                return QStringLiteral("Down did not move into the list");
            for (int i = rows->currentRow(); row >= 0 && i < row; ++i)
                desktop::down();
            desktop::enter();
            break;
        case Pick::DoubleClick:
            if (!clickRow(rows, row))
                return QStringLiteral("a click does not select the row");
            desktop::doubleClick(rows->viewport(), rows->visualItemRect(rows->item(row)).center());
            break;
        case Pick::OkButton:
            if (row >= 0 && !clickRow(rows, row))
                return QStringLiteral("a click does not select the row");
            desktop::click(list->findChild<QPushButton*>(QStringLiteral("cmdOK")));
            break;
        }
        return QString();
    }
};

// On the standard lot, its prefecture and zoning codes (number fields with
// their names beside them), and on the cover an era (a text field).
TEST_F(PickListChoiceTest, TheChoiceGoesInAndTheNextKeyLandsInTheNextField)
{
    const Choice choices[] = {
        {"frmH80", true, 24, Pick::Enter, "", "1", 9},
        {"frmH80", true, 29, Pick::DoubleClick, "1-", "1", 13},
        {"frmH80", true, 24, Pick::OkButton, "11-", "11", 9},
        {"frmH10", false, 18, Pick::Enter, "", nullptr, -1},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(testing::Message() << c.screen << (c.number ? " ImNumber1(" : " ImText1(") << c.index << ") by "
                                        << pickName(c.how));
        ReportScreenFrame* s = openScreen(QString::fromLatin1(c.screen));
        ASSERT_NE(s, nullptr);
        ctl::ImEdit* field = c.number ? static_cast<ctl::ImEdit*>(s->ImNumber1[c.index]) : s->ImText1[c.index];
        ASSERT_NE(field, nullptr);
        clsFocus order;
        order.SetControls(s);
        QWidget* next = order.GetNextControl(field, false);
        ASSERT_NE(next, nullptr);
        // In view, as the person scrolls to it (the page's height follows the fonts).
        s->ScrollToControl(field);
        ASSERT_TRUE(clickField(field)) << "the field does not take the focus; it is on "
                                        << desktop::describe(QApplication::focusWidget());
        frmListBox* list = s->PickList()->List();
        ASSERT_TRUE(desktop::waitUntil([list] { return list->isVisible() && list->list()->count() > 0; }));
        // Where the window manager put it, as the person sees it.
        ASSERT_TRUE(desktop::waitFramed(list));
        const QString expected = c.shown ? QString::fromUtf8(c.shown) : list->list()->item(0)->text();
        const QString failed = choose(list, c);
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
        EXPECT_TRUE(desktop::waitFocus(next)) << "the focus is on " << desktop::describe(QApplication::focusWidget());
        EXPECT_EQ(field->text(), expected);
        QString name;
        if (c.nameIndex >= 0) {
            name = s->ImText1[c.nameIndex]->text();
            EXPECT_FALSE(name.isEmpty()) << "no name for the code";
        }
        auto* typedInto = qobject_cast<ctl::ImEdit*>(ctl::controlOf(QApplication::focusWidget()));
        const QString before = typedInto ? typedInto->text() : QString();
        desktop::type(QStringLiteral("7"));
        EXPECT_EQ(field->text(), expected) << "the key went into the field the code was chosen for";
        if (typedInto && typedInto != field) {
            EXPECT_NE(typedInto->text(), before) << "the key went nowhere";
            // However the row was chosen, the next field's text is selected and the key replaces it.
            if (typedInto->highlightText() && !before.isEmpty()) {
                EXPECT_EQ(typedInto->text(), QStringLiteral("7")) << "the next field held " << before.toStdString();
            }
        }
    }
}

// Down moves the focus into the cover's era list; the keys that leave a
// field leave the list the same way, choosing nothing: Tab and Shift+Tab go
// on from the field as they would have from it, Esc gives the field back.
TEST_F(PickListChoiceTest, TabAndEscInTheListLeaveItAsFromTheField)
{
    struct Leave {
        const char* name;
        unsigned long keysym;
        bool shift;
        bool staysInField;
    };
    const Leave leaves[] = {
        {"Tab", 0xff09, false, false},
        {"Shift+Tab", 0xff09, true, false},
        {"Esc", 0xff1b, false, true},
    };
    ReportScreenFrame* s = openScreen(QStringLiteral("frmH10"));
    ASSERT_NE(s, nullptr);
    ctl::ImEdit* field = s->ImText1[18];
    ASSERT_NE(field, nullptr);
    s->ScrollToControl(field);
    frmListBox* list = s->PickList()->List();
    for (const Leave& l : leaves) {
        SCOPED_TRACE(l.name);
        // Where the key goes from the field itself.
        ASSERT_TRUE(clickField(field));
        QWidget* expected = field;
        if (!l.staysInField) {
            desktop::key(l.keysym, false, l.shift);
            ASSERT_TRUE(desktop::waitUntil([field] { return ctl::controlOf(QApplication::focusWidget()) != field; }))
                << "the key does not leave the field";
            expected = ctl::controlOf(QApplication::focusWidget());
            ASSERT_TRUE(clickField(field));
        }
        ASSERT_TRUE(desktop::waitUntil([list] { return list->isVisible() && list->list()->count() > 0; }));
        ASSERT_TRUE(desktop::waitFramed(list));
        const QString text = field->text();
        desktop::down();
        ASSERT_TRUE(desktop::waitFocus(list->list())) << "Down did not move into the list";
        desktop::key(l.keysym, false, l.shift);
        EXPECT_TRUE(desktop::waitUntil([expected] { return ctl::controlOf(QApplication::focusWidget()) == expected; }))
            << "the focus is on " << desktop::describe(QApplication::focusWidget()) << ", not on "
            << desktop::describe(expected);
        EXPECT_EQ(field->text(), text) << "leaving the list chose a row";
        if (l.staysInField) {
            EXPECT_FALSE(list->isVisible()) << "the list is still showing";
        }
    }
}

// On every screen the tree opens, its first code field with a list: the
// first row chosen by Down and Enter goes in and the next key lands in the
// next field of the Enter order.
TEST_F(PickListChoiceTest, OnEveryScreenAChoiceMovesOnFromTheCodeField)
{
    QStringList chosen;
    eachScreen([&](const QString& name, ReportScreenFrame* s) {
        if (s->PickList() && chooseInFirstCodeField(s, s->PickList(), [s](QWidget* f) { s->ScrollToControl(f); }))
            chosen << name;
    });
    std::printf("[pick] a code chosen on %s\n", chosen.join(QLatin1Char(' ')).toUtf8().constData());
    EXPECT_FALSE(chosen.isEmpty());
}

// The same in every quick-input dialog of the screens' 簡易入力 buttons.
TEST_F(PickListChoiceTest, InEveryQuickInputDialogAChoiceMovesOnFromTheCodeField)
{
    QSet<QString> opened;
    QStringList chosen;
    eachScreen([&](const QString&, ReportScreenFrame* s) {
        for (QPointer<QPushButton> b : s->findChildren<QPushButton*>()) {
            if (!b || !b->text().startsWith(QStringLiteral("簡易入力")) || !b->isVisibleTo(s) || !b->isEnabled())
                continue;
            s->ScrollToControl(b);
            // After the last dialog closed, the window manager gives the main
            // window back its activation; a click before that can be lost.
            EXPECT_TRUE(desktop::waitActive(s->window())) << desktop::describe(b);
            OnQuickInput([b] { desktop::click(b); }, [&](QuickInputDialog* q) {
                const QString dialog = FormClassName(q);
                if (!opened.contains(dialog)) {
                    opened << dialog;
                    SCOPED_TRACE(dialog.toStdString());
                    if (chooseInFirstCodeField(q, q->PickList(), [](QWidget*) {}))
                        chosen << dialog;
                }
            });
        }
    });
    std::printf("[pick] %d quick-input dialogs, a code chosen in %s\n", int(opened.size()),
                chosen.join(QLatin1Char(' ')).toUtf8().constData());
    EXPECT_GE(chosen.size(), 2);
}

// In a quick-input dialog: 画地条件's shape code, its name beside it.
TEST_F(PickListChoiceTest, InAQuickInputDialogTheChoiceMovesOnToo)
{
    auto* overview = qobject_cast<frmH20*>(openScreen(QStringLiteral("frmH20")));
    ASSERT_NE(overview, nullptr);
    overview->ScrollToControl(overview->cmdDialog2[2]);
    const bool driven = OnQuickInput([&] { desktop::click(overview->cmdDialog2[2]); }, [&](QuickInputDialog* q) { drive(q); });
    EXPECT_TRUE(driven) << "画地条件 did not open";
}

// The road-conditions dialog's road kind, a text field whose list shows the
// names alone: Down moves into the list, Enter puts the name in, and back in
// the field the list opens on that name.
TEST_F(PickListChoiceTest, DownInTheRoadKindFieldChoosesANameAndTheListOpensOnIt)
{
    frmDlgDoro d;
    d.Open(data, report, root_, QString());
    ASSERT_TRUE(desktop::showActive(&d));
    ctl::ImText* kind = d.Text(4);
    frmListBox* list = d.PickList()->List();
    ctl::ListBox* rows = list->list();
    auto listShown = [list] { return list->isVisible() && list->list()->count() > 1; };
    // From the direction, Enter moves on to the kind.
    auto enterKind = [&] {
        ASSERT_TRUE(clickField(d.Text(21)));
        desktop::enter();
        ASSERT_TRUE(desktop::waitFocus(kind)) << desktop::describe(QApplication::focusWidget());
    };
    enterKind();
    ASSERT_TRUE(desktop::waitUntil(listShown));
    ASSERT_TRUE(desktop::waitFramed(list));
    EXPECT_EQ(rows->currentRow(), -1);
    const QString failed = choose(list, Choice{"frmDlgDoro", false, 4, Pick::Enter, "都道", "都道", -1});
    EXPECT_TRUE(failed.isEmpty()) << failed.toStdString();
    EXPECT_TRUE(desktop::waitUntil([kind] { return kind->text() == QStringLiteral("都道"); })) << kind->text().toStdString();
    enterKind();
    ASSERT_TRUE(desktop::waitUntil(listShown));
    EXPECT_EQ(rows->currentRow(), rowOf(rows, QStringLiteral("都道")));
    static_cast<QDialog&>(d).reject();
}

void PickListChoiceTest::drive(QuickInputDialog* q)
{
    {
        ctl::ImNumber* shape = q->Number(11);
        ASSERT_NE(shape, nullptr);
        clsFocus order;
        order.SetControls(q);
        QWidget* next = order.GetNextControl(shape, false);
        desktop::click(shape);
        ASSERT_TRUE(desktop::waitFocus(shape));
        frmListBox* list = q->PickList()->List();
        ASSERT_TRUE(desktop::waitUntil([list] { return list->isVisible() && list->list()->count() > 0; }));
        ASSERT_TRUE(desktop::waitFramed(list));
        const Choice c{"frmDlgKakuti", true, 11, Pick::Enter, "", "1", 3};
        const QString failed = choose(list, c);
        EXPECT_TRUE(failed.isEmpty()) << failed.toStdString();
        EXPECT_TRUE(desktop::waitFocus(next)) << "the focus is on " << desktop::describe(QApplication::focusWidget());
        EXPECT_EQ(shape->text(), QStringLiteral("1"));
        EXPECT_FALSE(q->Text(3)->text().isEmpty()) << "no name for the code";
        desktop::type(QStringLiteral("7"));
        EXPECT_EQ(shape->text(), QStringLiteral("1")) << "the key went into the code field";
        desktop::click(q->CancelButton());
    }
}

}  // namespace
