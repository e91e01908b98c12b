/*
 * Sends Esc or a close to a small dialog and compares how often the button was clicked, how often
 * the dialog was rejected and whether it is still open. SetCancelButton links the button to the
 * dialog, and the two counters tell a press of the button from the dialog's own way of closing.
 * Each case builds a new dialog, so the counts start from zero.
 */
#include "common/widgets/CancelButton.h"
#include "platform/controls/SpreadGrid.h"
#include "support/KeySend.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A dialog with a text box, a grid and ｷｬﾝｾﾙ; what Esc did is counted.
struct EscDialog {
    EscDialog()
    {
        auto* layout = new QVBoxLayout(&dialog);
        text = new QLineEdit(&dialog);
        grid = new SpreadGrid(&dialog);
        grid->setMaxCols(2);
        grid->setMaxRows(2);
        cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), &dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{text, grid, cancel})
            layout->addWidget(w);
        // The click is only counted and closes nothing, so after Esc an open dialog with no
        // rejection is the expected result.
        QObject::connect(cancel, &QPushButton::clicked, [this] { ++cancelled; });
        QObject::connect(&dialog, &QDialog::rejected, [this] { ++rejected; });
        SetCancelButton(&dialog, cancel);
    }
    QDialog dialog;
    QLineEdit* text = nullptr;
    SpreadGrid* grid = nullptr;
    QPushButton* cancel = nullptr;
    int cancelled = 0;
    int rejected = 0;
};

}  // namespace

// Esc presses ｷｬﾝｾﾙ (not the dialog's own close) wherever the focus is, unless
// the focused control takes it; a disabled ｷｬﾝｾﾙ leaves the dialog open; the
// close box keeps closing the dialog its own way.
TEST(CancelButton, EscapePressesCancelUnlessTheControlTakesIt)
{
    enum class Act { EscInText, EscInGrid, EscWhileEditingCell, EscWithCancelDisabled, CloseBox };
    const struct {
        Act act;
        int cancelled;
        int rejected;
        bool open;
    } cases[] = {{Act::EscInText, 1, 0, true},
                 {Act::EscInGrid, 1, 0, true},
                 {Act::EscWhileEditingCell, 0, 0, true},
                 {Act::EscWithCancelDisabled, 0, 0, true},
                 {Act::CloseBox, 0, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.act));
        EscDialog d;
        // The window has to be active before the focus is set, or the keys would not reach the
        // chosen control.
        ASSERT_TRUE(keys::showActive(&d.dialog));
        QWidget* focus = d.text;
        if (c.act == Act::EscInGrid || c.act == Act::EscWhileEditingCell)
            focus = d.grid;
        focus->setFocus();
        QApplication::processEvents();
        d.grid->setTextAt(1, 1, QStringLiteral("old"));
        switch (c.act) {
        case Act::EscWhileEditingCell:
            d.grid->setActiveCell(1, 1);
            keys::type(QStringLiteral("zz"));
            // Without an open cell editor, the next key would only repeat the plain grid case.
            ASSERT_TRUE(d.grid->editMode());
            // This Esc is used up by the editor: it drops "zz", brings back "old" and does not
            // reach the button.
            keys::press(Qt::Key_Escape);
            EXPECT_FALSE(d.grid->editMode());
            EXPECT_EQ(d.grid->getTextAt(1, 1), QStringLiteral("old"));
            break;
        case Act::EscWithCancelDisabled:
            // QDialog rejects on Esc by default, so both counts staying 0 shows that this does not
            // take over when the button is disabled.
            d.cancel->setEnabled(false);
            keys::press(Qt::Key_Escape);
            break;
        case Act::CloseBox:
            // Closing a visible QDialog rejects it, without a click on the button.
            d.dialog.close();
            break;
        default:
            keys::press(Qt::Key_Escape);
            break;
        }
        EXPECT_EQ(d.cancelled, c.cancelled);
        EXPECT_EQ(d.rejected, c.rejected);
        EXPECT_EQ(d.dialog.isVisible(), c.open);
    }
}
