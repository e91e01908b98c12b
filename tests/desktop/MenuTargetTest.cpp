// A menu command that acts on the focused control acts on the control that
// had the focus before the menu opened, whether the menu is opened by its
// access key or by the mouse: the sentence editor's 置換文字列 puts the
// marker at the sentence's caret.
#include "masters/frmBunEdit.h"
#include "masters/frmDlgRepText.h"
#include "platform/controls/ImText.h"
#include "support/DesktopInput.h"
#include "support/ModalPoll.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <functional>

TEST(MenuTargetTest, TheSentenceEditorsMarkerGoesToTheCaretHoweverItIsAskedFor)
{
    ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
    const struct {
        const char* how;
        std::function<void(frmBunEdit&)> ask;
    } cases[] = {
        {"編集 by Alt+E, then R", [](frmBunEdit&) {
             desktop::alt(XK_e);
             desktop::type(QStringLiteral("r"));
         }},
        {"編集 and its item clicked", [](frmBunEdit& d) {
             auto* bar = d.findChild<QMenuBar*>();
             QAction* edit = bar->actions().value(0);
             desktop::click(bar, bar->actionGeometry(edit).center());
             if (!desktop::waitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, 5000))
                 return;
             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             desktop::click(menu, menu->actionGeometry(menu->actions().value(0)).center());
         }},
        {"置換文字列挿入 clicked",
         [](frmBunEdit& d) { desktop::click(d.findChild<QPushButton*>(QStringLiteral("cmdRepText"))); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        frmBunEdit dlg;
        bool picked = false;
        // Qt goes on calling the dialog active a while after the server has
        // moved the input focus away: keys are typed once the server has it
        // in the dialog too, and in the sentence.
        const auto inSentence = [&dlg](QWidget* m) {
            const QWidget* focus = QApplication::focusWidget();
            return m == &dlg && focus && (focus == dlg.textBox() || dlg.textBox()->isAncestorOf(focus));
        };
        ModalPoll editor(ModalPoll::Focused, inSentence);
        editor.showBoundMs = 20000;  // fails a run that never comes back
        QString text;
        editor.run([&] { text = dlg.ShowForm(QStringLiteral("AAAABBBB")); }, [&](QWidget*) {
            // The caret after the fourth letter.
            desktop::key(XK_Home, true);
            for (int i = 0; i < 4; ++i)
                desktop::key(XK_Right);
            // Keys that went elsewhere would show as a misplaced marker.
            EXPECT_EQ(dlg.textBox()->selStart(), 4) << "the keys did not reach the sentence";
            EXPECT_EQ(dlg.textBox()->selLength(), 0);
            // The picker runs a loop of its own: its OK is pressed from
            // inside it, the editor's once the editor has the focus back.
            ModalPoll picker(ModalPoll::Active,
                             [](QWidget* m) { return qobject_cast<frmDlgRepText*>(m) != nullptr; });
            picked = picker.run([&] { c.ask(dlg); }, [](QWidget* d) {
                desktop::click(d->findChild<QPushButton*>(QStringLiteral("cmdOK")));
            });
            if (!picked)
                return;
            desktop::waitUntil([&dlg] {
                return QApplication::activeModalWidget() == &dlg && QApplication::activeWindow() == &dlg &&
                       desktop::holdsInputFocus(&dlg);
            });
            desktop::click(dlg.findChild<QPushButton*>(QStringLiteral("cmdOK")));
        });
        EXPECT_TRUE(picked);
        EXPECT_EQ(text, QStringLiteral("AAAA$改ページ$BBBB"));
    }
}
