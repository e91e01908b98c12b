/*
 * Exercises windows that are created by registered name, found, closed and released, together with
 * the focus and tab order helpers. The window tests first register their factories, then create
 * forms by name and check whether the name still counts as loaded after each way of unloading.
 * Destruction is deferred, so they flush the pending deletes themselves before they finish. A
 * MsgRecorder catches the message boxes, and many tests require that none appeared.
 */
#include "common/widgets/FormLifetime.h"

#include "common/widgets/FormRegistry.h"
#include "platform/controls/ControlProps.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <new>

namespace {

// A window that may refuse to close, as one with unsaved input does.
class TestForm : public QWidget {
public:
    // While this is true the close event is ignored and the window stays loaded.
    bool refuse = false;
    // Counts close attempts, refused ones included, because it is raised before the decision.
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        ++closes;
        if (refuse)
            e->ignore();
        else
            e->accept();
    }
};

void registerTestForms()
{
    RegisterForm("frmListBox", [] { return new TestForm; });
    RegisterForm("frmH75", [] { return new TestForm; });
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which is no widget factory.
    RegisterForm("frmNoMemory", []() -> QWidget* { throw vb::VbError(7, "メモリ不足"); });
    RegisterForm("frmTooMany", []() -> QWidget* { throw vb::VbError(50003, "x"); });
    RegisterForm("frmBadAlloc", []() -> QWidget* { throw std::bad_alloc(); });
}

// Deferred deletes normally wait for the event loop, which these tests do not run, so they are
// delivered by hand.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

const QString kLowMemory = QStringLiteral(
    "ﾒﾓﾘが不足しています。\n他のｱﾌﾟﾘｹｰｼｮﾝを終了するか\nこれ以上『ﾒｯｾｰｼﾞ登録ﾌｫｰﾑ』を開かないで下さい。\n");

}  // namespace

TEST(FormLifetime, NewFormByNameCreatesHiddenNamedWindows)
{
    registerTestForms();
    ui::MsgRecorder boxes;
    QWidget* f = NewFormByName("FRMH75");  // class names ignore letter case
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(FormClassName(f), "frmH75");
    EXPECT_TRUE(IsFormLoaded("frmh75"));
    // Takes the pointer by reference and sets it to null, so the caller keeps no pointer to a
    // window that is about to go.
    ReleaseForm(f);
    EXPECT_EQ(f, nullptr);
    EXPECT_FALSE(IsFormLoaded("frmH75"));
    flushDeletes();
    EXPECT_EQ(boxes.count(), 0);
}

TEST(FormLifetime, CreationFailuresShowTheirBoxAndGiveNull)
{
    registerTestForms();
    struct Case {
        const char* name;
        bool lowMemory;
    };
    // An unregistered name leads to the fatal error box with number 424. Error 7, error 50003 and
    // std::bad_alloc all lead to the same low-memory box.
    const Case cases[] = {{"frmNoSuchWindow", false}, {"frmNoMemory", true}, {"frmTooMany", true},
                          {"frmBadAlloc", true}};
    for (const Case& c : cases) {
        // A new recorder in each round starts the count at zero, so exactly one box per case can
        // be required.
        ui::MsgRecorder boxes;
        EXPECT_EQ(NewFormByName(c.name), nullptr) << c.name;
        ASSERT_EQ(boxes.count(), 1) << c.name;
        if (c.lowMemory) {
            EXPECT_EQ(boxes.last().text, kLowMemory);
        } else {
            EXPECT_EQ(boxes.last().caption, QStringLiteral("致命的ｴﾗｰ"));
            EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("ｴﾗｰ番号：424\nｴﾗｰ原因：オブジェクトが必要です。\n")));
        }
    }
}

TEST(FormLifetime, LoadedTestsIgnoreCaseUnloadByNameDoesNot)
{
    registerTestForms();
    // A QPointer turns null when its widget is destroyed, so the check after the flush proves the
    // deletion itself and not just the removal from the loaded forms.
    QPointer<QWidget> list = NewFormByName("frmListBox");
    ASSERT_TRUE(list);
    EXPECT_TRUE(IsFormLoaded("FRMLISTBOX"));
    UnloadFormByName("FRMLISTBOX");  // letter case counts here: nothing happens
    EXPECT_TRUE(IsFormLoaded("frmListBox"));
    UnloadFormByName("frmListBox");
    EXPECT_FALSE(IsFormLoaded("frmListBox"));
    flushDeletes();
    EXPECT_TRUE(list.isNull());
    UnloadFormByName("frmListBox");  // none loaded: nothing happens
    SafeUnload(nullptr);
    UnloadQuietly(nullptr);
}

TEST(FormLifetime, UnloadByNameTakesTheFirstLoadedAndARefusingWindowStays)
{
    registerTestForms();
    auto* first = static_cast<TestForm*>(NewFormByName("frmH75"));
    auto* second = static_cast<TestForm*>(NewFormByName("frmH75"));
    first->refuse = true;
    // Both forms share the name and only the first is tried. Its refusal ends the call, so the
    // close counts are 1 and 0 and both stay loaded.
    UnloadFormByName("frmH75");
    EXPECT_EQ(first->closes, 1);
    EXPECT_EQ(second->closes, 0);
    EXPECT_EQ(LoadedForms().size(), 2);

    // Released although it kept itself open, as the system's unload does.
    ui::MsgRecorder boxes;
    // ReleaseForm nulls the pointer it is given, so it gets a copy; first is still needed below to
    // close the window.
    TestForm* ref = first;
    ReleaseForm(ref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_TRUE(IsFormLoaded("frmH75"));
    // The form has to accept closing now, or it would stay loaded and disturb later tests that use
    // the same name.
    first->refuse = false;
    SafeUnload(first);
    SendCloseMessage(second);
    EXPECT_FALSE(IsFormLoaded("frmH75"));
    EXPECT_EQ(boxes.count(), 0);
    flushDeletes();
}

TEST(FormLifetime, ForceQuitShowsItsBoxThenCloses)
{
    registerTestForms();
    ui::MsgRecorder boxes;
    QWidget* f = NewFormByName("frmH75");
    f->show();
    ForceQuit(f);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("このプログラムを強制終了します。"));
    EXPECT_EQ(boxes.last().caption, QStringLiteral("ｴﾗｰ"));
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Exclamation);
    EXPECT_FALSE(IsFormLoaded("frmH75"));
    flushDeletes();

    // It lives on the stack, so closing may hide it but must not delete it.
    QWidget plain;  // not a loaded window: just closed
    plain.show();
    SendCloseMessage(&plain);
    EXPECT_FALSE(plain.isVisible());
}

TEST(FormLifetime, FocusHelpersSwallowFailures)
{
    ui::MsgRecorder boxes;
    QWidget hidden;
    auto* edit = new QLineEdit(&hidden);
    SetFocusPair(&hidden, edit);  // hidden window: the control is still tried, no box
    SafeSetFocus(nullptr);
    SetFocusPair(nullptr, nullptr);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(edit->hasFocus());

    QWidget shown;
    auto* a = new QLineEdit(&shown);
    auto* b = new QLineEdit(&shown);
    shown.show();
    // A widget holds the application's focus only in the active window, so the window is activated
    // before focusWidget() is checked.
    QApplication::setActiveWindow(&shown);
    SetFocusPair(&shown, b);
    EXPECT_EQ(QApplication::focusWidget(), b);
    // A disabled control cannot take the focus, so the request passes quietly and the focus stays
    // on b.
    a->setEnabled(false);
    SafeSetFocus(a);
    EXPECT_EQ(QApplication::focusWidget(), b);
}

TEST(FormLifetime, CollectTabStopsPlacesControlsAtTheirTabIndex)
{
    QWidget w;
    auto* text0 = new QLineEdit(&w);
    auto* check2 = new QCheckBox(&w);
    auto* button3 = new QPushButton(&w);
    auto* text5 = new QLineEdit(&w);
    auto* off4 = new QLineEdit(&w);
    ctl::setTabIndex(text0, 0);
    ctl::setTabIndex(check2, 2);
    ctl::setTabIndex(button3, 3);
    ctl::setTabIndex(off4, 4);
    ctl::setTabStop(off4, false);
    ctl::setTabIndex(text5, 5);
    // Index 7 makes eight slots, 0 to 7, although this button itself is not collected.
    ctl::setTabIndex(new QPushButton(&w), 7);  // the highest index sizes the list

    // The list arrives with two entries, which must be replaced and not kept in front of the
    // result.
    QList<QWidget*> list{&w, &w};
    CollectTabStops(&w, list);
    // Slots 1 and 6 have no control, 3 and 7 belong to push buttons, and 4 has its tab stop off,
    // so all five are null.
    EXPECT_EQ(list, (QList<QWidget*>{text0, nullptr, check2, nullptr, nullptr, text5, nullptr, nullptr}));

    std::vector<QWidget*> objects{text0, text5};
    // Only the entries are nulled; the size stays, two here and eight for the list below.
    ReleaseObjectArray(objects);
    EXPECT_EQ(objects, (std::vector<QWidget*>{nullptr, nullptr}));
    ReleaseObjectArray(list);
    EXPECT_EQ(list.count(nullptr), 8);
}
