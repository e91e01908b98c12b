/*
 * Installs the Japanese translations and then reads the texts of widgets that Qt labels itself.
 * Installing comes first, so the widgets are built with the translators in place. Most checks only
 * require that the English source text is gone, which leaves the exact Japanese wording open.
 */
#include "platform/ui/QtTranslations.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

// Qt's own texts speak Japanese once the translations are in: the standard
// buttons, the file dialog and a text box's context menu.
TEST(QtTranslations, StandardButtonsFileDialogAndContextMenuInJapanese)
{
    ASSERT_TRUE(ui::installQtTranslations());
    EXPECT_TRUE(ui::installQtTranslations());  // a second call adds nothing

    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    EXPECT_NE(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("Save"));

    QFileDialog dialog;
    // Only Qt's own dialog builds its labels as child widgets that findChildren can reach.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList labels;
    for (const QLabel* l : dialog.findChildren<QLabel*>())
        labels << l->text();
    EXPECT_FALSE(labels.contains(QStringLiteral("Look in:"))) << labels.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(labels.contains(QStringLiteral("File &name:"))) << labels.join(QLatin1Char('|')).toStdString();
    dialog.resize(640, 420);
    // Leaves a picture to look at; no check depends on it.
    dialog.grab().save(QStringLiteral("/tmp/qt-file-dialog-ja.png"));

    QLineEdit edit;
    // The caller owns this menu. Declared after the edit, it is destroyed first.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            items << a->text();
    // An empty menu would pass the absence checks below without proving anything.
    ASSERT_FALSE(items.isEmpty());
    for (const QString& english : {QStringLiteral("&Undo"), QStringLiteral("&Paste"), QStringLiteral("Select All")})
        EXPECT_FALSE(items.contains(english)) << items.join(QLatin1Char('|')).toStdString();
}
