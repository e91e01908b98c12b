#include "ReportOutputFixture.h"
#include "support/FileContents.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"
#include "support/RecordingPrintTarget.h"

#include "platform/report/ReportDocument.h"
#include "shell/PageDocumentMaker.h"
#include "shell/PagePreviewWindow.h"
#include "shell/PrintTarget.h"
#include "shell/StartUp.h"
#include "shell/frmArpTest.h"
#include "shell/frmDlgShosiki.h"
#include "shell/frmMenu.h"
#include "common/ShosikiNames.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>

// The output dialog and the format choice as the user works them: the
// buttons clicked, the list moved with the keys, the window closed by its box.

namespace {

// Runs `act` on the innermost modal window once its loop runs.
void AtNextModal(std::function<void(QWidget*)> act)
{
    QTimer::singleShot(0, [act] {
        if (QWidget* w = QApplication::activeModalWidget())
            act(w);
    });
}

QPushButton* dialogButton(QWidget* w, const char* name)
{
    return w->findChild<QPushButton*>(QString::fromLatin1(name));
}

std::unique_ptr<ReportDocument> twoPages()
{
    auto doc = std::make_unique<ReportDocument>();
    doc->addPage();
    return doc;
}

class ReportDialogsWindowTest : public ReportOutputFixture {
protected:
    ReportDialogsWindowTest() : ReportOutputFixture(QStringLiteral("競売第7号"), twoPages) {}
};

}  // namespace

// ActiveReport... of the tree window on a report whose folder or database
// has gone since the tree was loaded: the box of the open names the missing
// database, no window opens and nothing is made in the report's place.
TEST_F(ReportDialogsWindowTest, TheTreesOutputButtonOnAGoneReportSaysSoAndOpensNothing)
{
    RegisterShellForms();
    const struct {
        const char* gone;
        bool folder;
    } cases[] = {{"the folder", true}, {"the database", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gone);
        makeReport(QStringLiteral("競売第8号"));
        frmMenu menu;
        menu.Load_Data(folder, report);
        menu.show();
        QApplication::processEvents();
        const QString db = folder + QStringLiteral("QsHyoka.mdb");
        if (c.folder)
            ASSERT_TRUE(QDir(folder).removeRecursively());
        else
            ASSERT_TRUE(QFile::remove(db));
        const int before = boxes.count();
        bool opened = false;
        AtNextModal([&](QWidget* w) {
            opened = true;
            w->close();
        });
        mouse::click(menu.button(QStringLiteral("cmdRptMenu")));
        QApplication::processEvents();
        EXPECT_FALSE(opened);
        ASSERT_EQ(boxes.count(), before + 1);
        EXPECT_EQ(boxes.last().text.toStdString(),
                  QStringLiteral("エラー番号：3024 ファイル '%1' が見つかりません。").arg(db).toStdString());
        EXPECT_EQ(QDir(folder).exists(), !c.folder);
        EXPECT_FALSE(QFile::exists(db));
        EXPECT_EQ(built, 0);
    }
}

// The window of ShowForm: its four buttons clicked one after another, each a
// fresh build; 印刷 prints every page at half size with no dialog, both
// exports say where they wrote, the preview opens over it, and the close box
// ends ShowForm.
TEST_F(ReportDialogsWindowTest, OutputDialogButtonsClickedByTheUser)
{
    setPrintScale(50);
    frmArpTest w;
    QStringList captions;
    bool previewShown = false;
    AtNextModal([&](QWidget* dlg) {
        captions << dlg->windowTitle();
        for (const char* name : {"Command1", "Command2", "cmdPDF", "cmdExport"})
            captions << dialogButton(dlg, name)->text();
        mouse::click(dialogButton(dlg, "Command2"));
        mouse::click(dialogButton(dlg, "cmdPDF"));
        mouse::click(dialogButton(dlg, "cmdPDF"));
        mouse::click(dialogButton(dlg, "cmdExport"));
        AtNextModal([&](QWidget* viewer) {
            previewShown = qobject_cast<PagePreviewWindow*>(viewer) != nullptr;
            viewer->close();
        });
        mouse::click(dialogButton(dlg, "Command1"));
        dlg->close();
    });
    w.ShowForm(folder, report);

    EXPECT_EQ(captions, (QStringList{QStringLiteral("ActiveReport"), QStringLiteral("プレビュー"),
                                     QStringLiteral("印刷"), QStringLiteral("PDF出力"), QStringLiteral("Excel出力")}));
    EXPECT_EQ(built, 5);
    EXPECT_EQ(job.jobs, QStringList{QStringLiteral("競売評価書")});
    EXPECT_EQ(job.pages, (std::vector<int>{0, 1}));
    EXPECT_EQ(job.rects[1], QRect(0, 0, 11906 / 2, 16838 / 2));
    EXPECT_TRUE(job.ended);
    EXPECT_TRUE(previewShown);
    const QString pdf = QStringLiteral("ＰＤＦ形式エクスポートが完了しました。\r\n") + folder + QStringLiteral("PDFExport.PDF");
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.requests()[0].text, pdf);
    EXPECT_EQ(boxes.requests()[1].text, pdf);
    EXPECT_EQ(boxes.requests()[2].text,
              QStringLiteral("エクセル形式エクスポートが完了しました。\r\n") + folder + QStringLiteral("EXLExport.xlsx"));
    EXPECT_TRUE(fileContents(folder + QStringLiteral("PDFExport.PDF")).startsWith("%PDF"));
    for (const char* name : {"Command1", "Command2", "cmdPDF", "cmdExport"})
        EXPECT_TRUE(dialogButton(&w, name)->isEnabled()) << name;
}

// Each button focused and Enter pressed: the button is pressed, as a click
// presses it.
TEST_F(ReportDialogsWindowTest, EnterOnAFocusedOutputButtonPressesIt)
{
    setPrintScale(50);
    frmArpTest w;
    bool previewShown = false;
    AtNextModal([&](QWidget* dlg) {
        for (const char* name : {"Command2", "cmdPDF", "cmdExport"}) {
            EXPECT_TRUE(keys::focus(dialogButton(dlg, name))) << name;
            keys::enter(dialogButton(dlg, name));
        }
        AtNextModal([&](QWidget* viewer) {
            previewShown = qobject_cast<PagePreviewWindow*>(viewer) != nullptr;
            viewer->close();
        });
        EXPECT_TRUE(keys::focus(dialogButton(dlg, "Command1")));
        keys::enter(dialogButton(dlg, "Command1"));
        dlg->close();
    });
    w.ShowForm(folder, report);

    EXPECT_EQ(built, 4);
    EXPECT_EQ(job.jobs, QStringList{QStringLiteral("競売評価書")});
    EXPECT_TRUE(previewShown);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.requests()[0].text.startsWith(QStringLiteral("ＰＤＦ形式エクスポートが完了しました。")));
    EXPECT_TRUE(boxes.requests()[1].text.startsWith(QStringLiteral("エクセル形式エクスポートが完了しました。")));
}

// The format list moved with the keys and OK or キャンセル clicked, Escape
// pressed or the window closed by its box: the code of the entry shown, or -1.
TEST_F(ReportDialogsWindowTest, FormatChoiceWorkedWithKeysAndClicks)
{
    frmDlgShosiki dlg;
    struct Case {
        int preset;
        std::vector<int> keys;
        const char* finish;  // a button, "esc" or "box"
        int result;
    };
    std::vector<Case> cases = {
        {20, {}, "Command1_0", 20},
        {-1, {}, "Command1_0", -1},
        {3, {Qt::Key_Down, Qt::Key_Down}, "Command1_0", 5},
        {3, {Qt::Key_End}, "Command1_0", 20},
        {3, {Qt::Key_Home}, "Command1_0", 0},
        {3, {Qt::Key_Up}, "Command1_1", -1},
        {3, {Qt::Key_Down}, "esc", -1},
        {3, {Qt::Key_Down}, "box", -1},
    };
    // Every entry reached from the first by the arrow key.
    for (int code = 0; code < 21; ++code)
        cases.push_back({0, std::vector<int>(std::size_t(code), Qt::Key_Down), "Command1_0", code});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        SCOPED_TRACE(c.finish);
        QString shown;
        QString label;
        AtNextModal([&](QWidget* w) {
            auto* list = w->findChild<QComboBox*>(QStringLiteral("Combo1_1"));
            label = w->findChild<QLabel*>()->text();
            EXPECT_TRUE(keys::focus(list));
            for (int key : c.keys)
                keys::press(key);
            shown = list->currentText();
            const QString finish = QString::fromLatin1(c.finish);
            // Sent to the list by name: the key's release finds the window gone.
            if (finish == QLatin1String("esc"))
                keys::press(Qt::Key_Escape, Qt::NoModifier, QString(), list);
            else if (finish == QLatin1String("box"))
                w->close();
            else
                mouse::click(dialogButton(w, c.finish));
        });
        EXPECT_EQ(dlg.ShowForm(c.preset), c.result);
        EXPECT_EQ(label, QStringLiteral("書式を選択してください。"));
        if (c.result >= 0) {
            EXPECT_EQ(shown, GetShosikiName(c.result));
        }
    }
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("書式選択"));
}
