/*
 * Opens each listed shell dialog in turn, sends it the Esc key and counts the clicks that reach
 * its cancel button. Counting clicks matters because a QDialog closes on Esc by itself, without
 * running what is attached to the button.
 */
#include "ProgramFolderFixture.h"
#include "shell/frmDlgBknSort.h"
#include "shell/frmDlgBukken.h"
#include "shell/frmDlgHOption.h"
#include "shell/frmDlgListBkn.h"
#include "shell/frmDlgNew.h"
#include "shell/frmDlgOpen.h"
#include "shell/frmDlgSQLMstH01.h"
#include "shell/frmDlgShosiki.h"
#include "shell/frmOptions.h"
#include "support/KeySend.h"

#include <QPushButton>

#include <functional>
#include <memory>

// Every dialog of the shell with a ｷｬﾝｾﾙ button takes Esc for it.
TEST_F(ProgramFolderTest, EscapeInEveryShellDialogPressesItsCancelButton)
{
    const struct {
        const char* name;
        std::function<QDialog*()> make;
    } dialogs[] = {
        {"frmDlgNew", [] { return new frmDlgNew; }},
        {"frmDlgOpen", [] { return new frmDlgOpen; }},
        {"frmDlgBukken", [] { return new frmDlgBukken; }},
        {"frmOptions", [] { return new frmOptions; }},
        {"frmDlgSQLMstH01", [] { return new frmDlgSQLMstH01; }},
        {"frmDlgListBkn", [] { return new frmDlgListBkn; }},
        {"frmDlgBknSort", [] { return new frmDlgBknSort; }},
        {"frmDlgHOption", [] { return new frmDlgHOption; }},
        {"frmDlgShosiki", [] { return new frmDlgShosiki; }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        std::unique_ptr<QDialog> dialog(d.make());
        QPushButton* cancel = nullptr;
        // The caption occurs in half-width and in full-width katakana, so both spellings are
        // accepted.
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("ｷｬﾝｾﾙ") || b->text() == QStringLiteral("キャンセル"))
                cancel = b;
        ASSERT_NE(cancel, nullptr);
        int pressed = 0;
        QObject::connect(cancel, &QPushButton::clicked, [&pressed] { ++pressed; });
        ASSERT_TRUE(keys::showActive(dialog.get()));
        // The key goes to the focused child, as it does in use, so a field or grid that swallows
        // Esc makes the test fail. Without focus inside the dialog, the dialog itself receives it.
        QWidget* focus = QApplication::focusWidget();
        keys::press(Qt::Key_Escape, Qt::NoModifier, QString(), focus && dialog->isAncestorOf(focus) ? focus : dialog.get());
        EXPECT_EQ(pressed, 1);
        dialog->hide();
    }
}
