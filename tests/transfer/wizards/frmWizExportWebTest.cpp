/*
 * Checks the export of reports to totitate.csv and mansion.csv, partly through the wizard's pages
 * and partly by running the exporter directly. The fixture stages a program folder with source,
 * destination and trash folders under one temporary folder, and builds reports in a database
 * there. That database is closed before a run or a wizard opens the same folder. The exporter
 * writes both files into the work folder and copies to the destination those that hold report
 * lines. Tests therefore look in the work folder for what was produced and in the destination for
 * what was delivered.
 */
#include "transfer/wizards/ExportWebCsv.h"
#include "transfer/wizards/frmWizExportWeb.h"

#include "common/AppFolder.h"
#include "common/FileOps.h"
#include "common/Folders.h"
#include "common/IniFiles.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/ListView.h"
#include "platform/dao/Database.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/text/Cp932.h"
#include "records/ClsTTree.h"
#include "support/BuiltProgramFolder.h"
#include "support/FileContents.h"
#include "support/KeySend.h"
#include "platform/ui/DialogRecorder.h"
#include "support/ReportBuilder.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// A group of a report: its format, its F_ROW and whether it is evaluated.
struct WebGroup {
    std::int16_t format;
    std::int32_t row;
    // True unless given, so {0, 10} is an evaluated group of format 0 at F_ROW 10.
    bool evaluated = true;
};

class ExportWebTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A fatal failure inside Stage would return from Stage alone; this wrapper ends SetUp too,
        // before a half-staged folder is used.
        ASSERT_NO_FATAL_FAILURE(program_.Stage(dir, app));
        SetMstFolder(app + QStringLiteral("Mst"));
        // The folders carry their closing slash because file names are appended to them directly.
        data = dir.file("data") + QLatin1Char('/');
        out = dir.file("out") + QLatin1Char('/');
        QDir().mkpath(data);
        QDir().mkpath(out);
        // XDG_DATA_HOME points here, so what a run puts in the trash stays inside the temporary
        // folder.
        QDir().mkpath(dir.file("share"));
        ASSERT_TRUE(OpenProjectDB(db, data, QStringLiteral("H"), true));
    }
    void TearDown() override
    {
        // Several tests reach this with the database closed already by fourReports or runOver. It
        // is closed before the program folder is restored.
        CloseDB(db);
        program_.Restore();
    }

    // Builds one report with the given groups and returns its code. The database has to be open,
    // and an empty vector gives a report without groups.
    std::int32_t report(const QString& name, const std::vector<WebGroup>& groups)
    {
        ReportBuilder b(db, name);
        for (const WebGroup& g : groups)
            b.group(name, g.format,
                    {{ClsTTree::col("F_ROW"), vb::Variant(g.row)},
                     {ClsTTree::col("F_HYOKA_CHK"), vb::Variant(std::int16_t(g.evaluated ? 1 : 0))}});
        return b.report;
    }
    // Two land-and-building and two condominium reports.
    void fourReports()
    {
        // Closing and opening again gives a known state whatever the test did before. The database
        // is left closed, so a test that wants to add reports has to open it again.
        CloseDB(db);
        ASSERT_TRUE(OpenProjectDB(db, data, QStringLiteral("H"), true));
        // Formats 0 and 12 end up in totitate.csv, formats 2 and 13 in mansion.csv, which gives
        // each file two report lines.
        lands << report(QStringLiteral("土地建物一"), {{0, 10}}) << report(QStringLiteral("土地建物二"), {{12, 10}});
        flats << report(QStringLiteral("マンション一"), {{2, 10}}) << report(QStringLiteral("マンション二"), {{13, 10}});
        CloseDB(db);
    }

    // Makes the items a wizard list would hand over, all checked, with the code standing in for
    // the texts too.
    static std::vector<TransferItem> itemsOf(const QList<std::int32_t>& codes)
    {
        std::vector<TransferItem> items;
        for (const std::int32_t c : codes)
            items.push_back({QString::number(c), QString::number(c), true});
        return items;
    }
    // The run over the reports; lines_ then holds its report lines per file.
    TransferRun::Outcome runOver(const QList<std::int32_t>& codes, const WebCsvAppraiser& who)
    {
        // The run opens the reports by folder, so the test's own connection is given up first.
        CloseDB(db);
        TransferRun run(TransferRun::Verb::Export);
        ExportWebCsv exporter(run);
        const TransferRun::Outcome o = exporter.Run(itemsOf(codes), data, out, who);
        // Taken here because the exporter ends with this function. The first number is for
        // totitate.csv, the second for mansion.csv.
        lines_ = {exporter.TotitateLines(), exporter.MansionLines()};
        return o;
    }
    static QStringList linesOf(const QString& path)
    {
        const QString text = cp932::decode(fileContents(path));
        // A text that ends in CR LF splits into one empty piece too many, which is removed below:
        // "a\r\nb\r\n" gives a and b. Splitting at the pair leaves a lone line feed inside its
        // line, where a comparison would show it.
        QStringList l = text.split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    static QByteArray firstLineBytes(const QString& path)
    {
        const QByteArray b = fileContents(path);
        // The 2 takes in the CR LF itself: with the pair at index 5, 7 bytes are returned. The
        // file needs to have at least one line ending.
        return b.left(b.indexOf("\r\n") + 2);
    }

    // Disp with `act` inside the modal loop; what `act` leaves shown is closed by the close box.
    static void disp(frmWizExportWeb& w, const QString& path, const std::function<void()>& act)
    {
        // Queued first, because Disp does not return until the wizard is closed. The timer then
        // fires inside that loop, while w and whatever act refers to are still alive.
        QTimer::singleShot(0, &w, [&w, act] {
            keys::showActive(&w);
            act();
            // act may have closed the wizard itself, by ｷｬﾝｾﾙ for instance. Without this close a
            // test that leaves it open would hang in Disp.
            if (w.isVisible())
                w.close();
        });
        w.Disp(path);
    }
    static QString ini(const char* key)
    {
        // The fallback text tells a key that is missing from one stored with an empty value.
        return ReadIni(QStringLiteral("frmWizExportWeb"), QString::fromLatin1(key), frmWizExportWeb::SettingsFile(),
                       QStringLiteral("<none>"));
    }
    // Takes effect at the next disp: the settings are read when the wizard opens, also when the
    // same wizard object opens a second time.
    static void setIni(const char* key, const QString& value)
    {
        WriteIni(QStringLiteral("frmWizExportWeb"), QString::fromLatin1(key), frmWizExportWeb::SettingsFile(), value);
    }
    // In list order, counted from 0, whereas itemAt counts from 1: setChecked on itemAt(2) shows
    // up as the second value here.
    static QList<bool> checks(const frmWizExportWeb& w)
    {
        QList<bool> c;
        for (const TransferItem& i : w.Items())
            c << i.checked;
        return c;
    }

    // Has to be declared before trash_, whose initializer calls dir.file: members are built in the
    // order of declaration and destroyed in reverse.
    TempDir dir;
    // The work folder is emptied into the trash.
    ScopedEnv trash_{"XDG_DATA_HOME", dir.file("share").toLocal8Bit()};
    QString app;
    QString data;
    QString out;
    dao::Database db;
    QList<std::int32_t> lands;
    QList<std::int32_t> flats;
    std::pair<int, int> lines_{};  // totitate, mansion
    ui::MsgRecorder msgs;

private:
    BuiltProgramFolder program_;
};

const WebCsvAppraiser kYamada{7, QStringLiteral("山田"), QStringLiteral("太郎")};

}  // namespace

TEST_F(ExportWebTest, PagesListAndSettingsOverTheCloseBox)
{
    fourReports();
    setIni("ExportFolder", out);
    setIni("HyokainCode", QStringLiteral("7"));
    setIni("HyokainName1", QStringLiteral("山田"));
    setIni("HyokainName2", QStringLiteral("太郎"));
    frmWizExportWeb w;
    EXPECT_EQ(w.Header()->text(), QStringLiteral("評価書をWebCSV形式でエクスポートします"));
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("WebCSVエクスポートウィザード")));
    QStringList page0;
    // Gathers the texts without regard to order; the loop below asks just whether each one is
    // present.
    for (const QLabel* l : w.Page(0)->findChildren<QLabel*>())
        page0 << l->text();
    for (const char* text : {"Step1:エクスポートする評価書の場所を指定します。", "評価書入っているフォルダ又はドライブ：",
                             "コード：", "氏名：", "（姓）", "（名）"})
        EXPECT_TRUE(page0.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(w.CodeBox()->objectName(), QStringLiteral("ImNumber1"));

    disp(w, data, [&] {
        EXPECT_FALSE(w.KindFrame()->isVisible());
        // 姓 stands left of 名.
        EXPECT_LT(w.FamilyNameBox()->mapTo(&w, QPoint()).x(), w.GivenNameBox()->mapTo(&w, QPoint()).x());
        EXPECT_EQ(w.SourceBox()->text(), data);
        EXPECT_EQ(w.DestinationBox()->text(), out);
        EXPECT_EQ(w.CodeBox()->value(), 7.0);
        EXPECT_EQ(w.FamilyNameBox()->text(), QStringLiteral("山田"));
        EXPECT_EQ(w.GivenNameBox()->text(), QStringLiteral("太郎"));
        w.NextButton()->click();
        ASSERT_EQ(w.CurrentPage(), 1);
        EXPECT_EQ(w.List()->itemCount(), 4);
        EXPECT_EQ(checks(w), QList<bool>({true, true, true, true}));
        ctl::ListView::setChecked(w.List()->itemAt(2), false);
        // Going back and forth does not list the folder again while the source stays the same, so
        // the second row keeps its missing check mark.
        w.BackButton()->click();
        w.NextButton()->click();
        w.NextButton()->click();
        w.BackButton()->click();
        EXPECT_EQ(w.List()->itemCount(), 4);
        EXPECT_EQ(checks(w), QList<bool>({true, false, true, true}));
        // What is typed before the close box is lost.
        w.ShowPage(0);
        ASSERT_TRUE(keys::focus(w.GivenNameBox()));
        // Selects the old name, so that the typed one replaces it instead of being added to it.
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type(QStringLiteral("次郎"));
        w.CodeBox()->setValue(99);
        w.close();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(ini("HyokainName2"), QStringLiteral("太郎")) << "the close box writes nothing";
    EXPECT_EQ(ini("HyokainCode"), QStringLiteral("7"));

    setIni("HyokainName1", QStringLiteral("佐藤"));
    // The same wizard opens again. The boxes are filled from the settings, so the 99 typed before
    // gives way to 7, while the list and its check marks are still those of the first opening.
    disp(w, data, [&] {
        EXPECT_EQ(w.CodeBox()->value(), 7.0);
        EXPECT_EQ(w.FamilyNameBox()->text(), QStringLiteral("佐藤"));
        EXPECT_EQ(w.GivenNameBox()->text(), QStringLiteral("太郎"));
        EXPECT_EQ(w.DestinationBox()->text(), out);
        EXPECT_EQ(checks(w), QList<bool>({true, false, true, true}));
        // An empty code box is written as 0; ｷｬﾝｾﾙ unloads and writes.
        w.CodeBox()->clearControl();
        w.GivenNameBox()->setText(QStringLiteral("花子"));
        w.CancelButton()->click();
    });
    EXPECT_EQ(ini("HyokainCode"), QStringLiteral("0"));
    EXPECT_EQ(ini("HyokainName1"), QStringLiteral("佐藤"));
    EXPECT_EQ(ini("HyokainName2"), QStringLiteral("花子"));
    EXPECT_EQ(ini("ExportFolder"), out);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
}

// A stored code that reads as no number in range (the file edited by hand)
// leaves the code box as it was; the other settings are read and the
// wizard opens.
TEST_F(ExportWebTest, AStoredCodeBeyondTheNumberRangeLeavesTheCodeBox)
{
    // Beyond the range of a double, so a conversion reports an error or yields infinity instead of
    // a number.
    setIni("HyokainCode", QStringLiteral("1e999"));
    setIni("HyokainName1", QStringLiteral("山田"));
    frmWizExportWeb w;
    bool opened = false;
    // Turns an exception out of the opening into a failure that says what happened.
    try {
        disp(w, data, [&] {
            opened = true;
            EXPECT_EQ(w.CodeBox()->value(), 0.0);
            EXPECT_EQ(w.FamilyNameBox()->text(), QStringLiteral("山田"));
        });
    } catch (const std::exception&) {
        ADD_FAILURE() << "the stored code ended the opening with an error";
    }
    // Without this flag a wizard that returned without opening would pass, since the checks inside
    // the loop would never have run.
    EXPECT_TRUE(opened);
}

// Enter walks the page's boxes, the number and name boxes too, in their
// order, and stays in the page's last box without pressing a button of the
// bar; a button that has the focus is pressed by it.
TEST_F(ExportWebTest, EnterWalksThePageBoxesAndPressesTheFocusedButton)
{
    fourReports();
    frmWizExportWeb w;
    disp(w, data, [&] {
        // Names the widget that has the focus, for the failure message.
        const auto focused = [] {
            QWidget* f = QApplication::focusWidget();
            return f ? f->objectName().toStdString() : std::string("none");
        };
        QWidget* walk[] = {w.SourceBox(), w.CodeBox(), w.FamilyNameBox(), w.GivenNameBox()};
        ASSERT_TRUE(keys::focus(walk[0]));
        // The widget expected after each of four Enters. The last box appears twice because the
        // fourth Enter must leave the focus where it is.
        for (QWidget* next : {walk[1], walk[2], walk[3], walk[3]}) {
            keys::press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            // The number and name boxes may hold an inner editor that takes the focus, so a
            // descendant of the expected box counts as well.
            EXPECT_TRUE(QApplication::focusWidget() == next || next->isAncestorOf(QApplication::focusWidget()))
                << focused();
        }
        // An Enter that had pressed the next button would have turned the page and filled the
        // list.
        EXPECT_EQ(w.CurrentPage(), 0);
        EXPECT_EQ(w.List()->itemCount(), 0);

        ASSERT_TRUE(keys::focus(w.NextButton()));
        keys::press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_EQ(w.CurrentPage(), 1);
        EXPECT_EQ(w.List()->itemCount(), 4);  // leaving the first page listed the folder
        ASSERT_TRUE(keys::focus(w.CheckButton(2)));
        keys::press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // Button 2 takes the check marks off all four rows that the listing had set.
        EXPECT_EQ(checks(w), QList<bool>({false, false, false, false}));
        EXPECT_EQ(w.CurrentPage(), 1);
    });
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ExportWebTest, AFolderChosenForTheSourceEmptiesTheList)
{
    fourReports();
    ui::DialogRecorder dialogs;
    frmWizExportWeb w;
    disp(w, data, [&] {
        w.NextButton()->click();
        ctl::ListView::setChecked(w.List()->itemAt(1), false);
        w.BackButton()->click();
        // The answer for the picker is queued before the click, because the click opens it and
        // waits for the result.
        dialogs.cancel();
        w.BrowseButton(0)->click();
        EXPECT_EQ(w.List()->itemCount(), 4) << "a cancelled picker keeps the rows";
        // The very folder already in the box is chosen, so it is the choice itself that empties
        // the list, not a difference in the path.
        dialogs.acceptPath(data);
        w.BrowseButton(0)->click();
        EXPECT_EQ(w.List()->itemCount(), 0);
        w.NextButton()->click();
        EXPECT_EQ(checks(w), QList<bool>({true, true, true, true})) << "listed and checked again";
        w.CancelButton()->click();
    });
    // One picker was cancelled and one accepted; the buttons for the next page opened none.
    EXPECT_EQ(dialogs.count(), 2);
}

TEST_F(ExportWebTest, StartWritesBothFilesWithTheAppraiserFirst)
{
    fourReports();
    WriteIni(QStringLiteral("frmWizExportWeb"), QStringLiteral("ExportFolder"), frmWizExportWeb::SettingsFile(), out);
    frmWizExportWeb w;
    disp(w, data, [&] {
        w.CodeBox()->setValue(123);
        w.FamilyNameBox()->setText(QStringLiteral("山田"));
        w.GivenNameBox()->setText(QStringLiteral("太郎"));
        // Three clicks lead from page 0 over the list to page 3, where the export is started. The
        // first of them lists the four reports and checks them.
        w.NextButton()->click();
        w.NextButton()->click();
        w.NextButton()->click();
        ASSERT_EQ(w.CurrentPage(), 3);
        w.StartButton()->click();
        // Leaves the modal loop by the button that writes the settings, which the check of
        // HyokainCode at the end relies on.
        w.CancelButton()->click();
    });
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("完了しました。")});
    for (const char* file : {"totitate.csv", "mansion.csv"}) {
        const QString path = out + QString::fromLatin1(file);
        const QStringList l = linesOf(path);
        // One appraiser line and two reports.
        ASSERT_EQ(l.size(), 3) << file;
        EXPECT_EQ(l[0], QStringLiteral("\"00123\",\"山田　太郎\"")) << file;
        EXPECT_FALSE(l[1].startsWith(QStringLiteral("\"00123\""))) << "no title line";
        EXPECT_TRUE(fileContents(path).endsWith("\r\n"));
        EXPECT_EQ(fileContents(path).count("\r\n"), 3) << "every line ends in CR LF and no other";
    }
    // Compares the raw bytes, so the encoding is checked as well as the text that linesOf decodes.
    EXPECT_EQ(firstLineBytes(out + "totitate.csv"), cp932::encode(QStringLiteral("\"00123\",\"山田　太郎\"\r\n")));
    EXPECT_EQ(ini("HyokainCode"), QStringLiteral("123"));
}

TEST_F(ExportWebTest, AppraiserLine)
{
    fourReports();
    const QString longFamily(30, QChar(0x5C71));
    const QString longGiven(30, QChar(0x7530));
    struct Case {
        const char* what;
        WebCsvAppraiser who;
        QString first;  // empty: refused
    };
    // The code is padded with zeros to five digits, 7 becoming 00007, and a longer one is kept
    // whole. The full-width space stands between the names even if one is missing. A plain quote
    // mark turns into a full-width one, and line break and tab are dropped, so the line stays one
    // line with two fields.
    const Case cases[] = {
        {"code and names", kYamada, QStringLiteral("\"00007\",\"山田　太郎\"")},
        {"family name alone", {7, QStringLiteral("山田"), {}}, QStringLiteral("\"00007\",\"山田　\"")},
        {"given name alone", {7, {}, QStringLiteral("太郎")}, QStringLiteral("\"00007\",\"　太郎\"")},
        {"more than five digits", {1234567, QStringLiteral("山田"), QStringLiteral("太郎")},
         QStringLiteral("\"1234567\",\"山田　太郎\"")},
        {"quote and line break", {12, QStringLiteral("山\"田"), QStringLiteral("太\r\n郎\t")},
         QStringLiteral("\"00012\",\"山”田　太郎\"")},
        {"a long name is not cut", {1, longFamily, longGiven},
         QStringLiteral("\"00001\",\"") + longFamily + QChar(0x3000) + longGiven + QLatin1Char('"')},
        {"code 0 with names", {0, QStringLiteral("山田"), QStringLiteral("太郎")}, {}},
        {"no names", {5, {}, {}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msgs.clear();
        // Emptied for each case; otherwise files of an earlier case would hide whether a refused
        // run wrote anything.
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        // The appraiser is checked before files are written: code 0 with names fails the same way
        // as a code without names.
        const TransferRun::Outcome o = runOver(lands + flats, c.who);
        if (c.first.isEmpty()) {
            EXPECT_EQ(o, TransferRun::Outcome::Failed);
            EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("評価員情報が入力されていません。")});
            EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
            // A refused run has no files to look at.
            continue;
        }
        EXPECT_EQ(o, TransferRun::Outcome::Done);
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(firstLineBytes(out + "totitate.csv"), firstLineBytes(out + "mansion.csv")) << "both first lines alike";
        const QString first = linesOf(out + "totitate.csv").value(0);
        // Counting the pieces between commas works because none of the names contains one.
        EXPECT_EQ(first.split(QLatin1Char(',')).size(), 2) << "two fields";
        EXPECT_EQ(first, c.first);
    }
}

// The rows are reports of the folder they were listed from: a source box
// typed over afterwards writes no other folder's reports under their codes.
TEST_F(ExportWebTest, TheCheckedRowsAreTheReportsWritten)
{
    fourReports();
    const QString other = dir.file("other") + QLatin1Char('/');
    QDir().mkpath(other);
    // fourReports left db closed, so the same variable can open the second folder's database.
    ASSERT_TRUE(OpenProjectDB(db, other, QStringLiteral("H"), true));
    report(QStringLiteral("別の土地建物"), {{0, 10}});
    CloseDB(db);
    frmWizExportWeb w;
    // Called directly, this leaves the rows unchecked, whereas the next button lists them checked.
    // The single row ticked below is thus the single report exported.
    w.ListReports(data);
    ASSERT_EQ(w.List()->itemCount(), 4);
    // マンション一: the other folder holds no report of its code.
    ASSERT_EQ(w.List()->itemAt(3)->text(0), QStringLiteral("マンション一"));
    ctl::ListView::setChecked(w.List()->itemAt(3), true);
    // Typed over after the listing, without the picker that would have emptied the list.
    w.SourceBox()->setText(other);
    w.DestinationBox()->setText(out);
    w.CodeBox()->setValue(7);
    w.FamilyNameBox()->setText(QStringLiteral("山田"));
    w.ShowPage(3);
    EXPECT_TRUE(w.Start());
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("完了しました。")});
    // The appraiser line and マンション一. Had the run read the other folder, the report would have been
    // missing or a different one written.
    EXPECT_EQ(linesOf(out + "mansion.csv").size(), 2);
    EXPECT_FALSE(QFile::exists(out + "totitate.csv"));
}

// The groups are taken by ascending F_ROW and the first evaluated one settles the file for the
// whole report.
TEST_F(ExportWebTest, TheFirstEvaluatedGroupDecidesTheFile)
{
    struct Case {
        const char* what;
        std::vector<WebGroup> groups;
        int totitate;
        int mansion;
    };
    // With {0, 9} and {2, 5} the group at row 5 comes first, and its format 2 means mansion.csv.
    // Formats 21, 99 and -1 go to totitate.csv, so a format need not be a known one to be written.
    // A report with no evaluated group goes to neither file, and the run still ends as Done.
    const Case cases[] = {
        {"format 0", {{0, 5}}, 1, 0},
        {"format 2", {{2, 5}}, 0, 1},
        {"format 2 first by F_ROW, format 0 later", {{0, 9}, {2, 5}}, 0, 1},
        {"format 0 unevaluated before format 2", {{0, 5, false}, {2, 9}}, 0, 1},
        {"format 21", {{21, 5}}, 1, 0},
        {"format 99", {{99, 5}}, 1, 0},
        {"a negative format", {{-1, 5}, {2, 9}}, 1, 0},
        {"every group unevaluated", {{0, 5, false}, {2, 6, false}}, 0, 0},
        {"no group", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // runOver closes the database, so from the second case on it has to be opened again before
        // a report can be added.
        if (!db.isOpen()) {
            ASSERT_TRUE(OpenProjectDB(db, data, QStringLiteral("H"), true));
        }
        const std::int32_t code = report(QString::fromUtf8(c.what), c.groups);
        msgs.clear();
        // The reports of earlier cases are still in the database; passing one code keeps them out
        // of the counts.
        EXPECT_EQ(runOver({code}, kYamada), TransferRun::Outcome::Done);
        EXPECT_EQ(lines_.first, c.totitate);
        EXPECT_EQ(lines_.second, c.mansion);
        // Read in the work folder, where both files exist even if a count is 0. The 1 is the
        // appraiser line.
        EXPECT_EQ(linesOf(WorkFolder() + "totitate.csv").size(), 1 + c.totitate);
        EXPECT_EQ(linesOf(WorkFolder() + "mansion.csv").size(), 1 + c.mansion);
        EXPECT_TRUE(msgs.texts().isEmpty());
    }
}

TEST_F(ExportWebTest, OnlyFilesWithReportLinesReachTheDestination)
{
    fourReports();
    // One line of old content: three lines afterwards show a replaced file rather than an appended
    // or skipped one.
    writeFileContents(out + "totitate.csv", "old");
    EXPECT_EQ(runOver(lands, kYamada), TransferRun::Outcome::Done);
    EXPECT_EQ(linesOf(out + "totitate.csv").size(), 3) << "the old file is replaced";
    EXPECT_FALSE(QFile::exists(out + "mansion.csv"));
    EXPECT_EQ(linesOf(WorkFolder() + "mansion.csv"), QStringList{QStringLiteral("\"00007\",\"山田　太郎\"")})
        << "mansion.csv stays in the work folder with its appraiser line alone";
    // The next run empties the work folder first.
    writeFileContents(WorkFolder() + "left.txt", "x");
    EXPECT_EQ(runOver(flats, kYamada), TransferRun::Outcome::Done);
    EXPECT_FALSE(QFile::exists(WorkFolder() + "left.txt"));
    EXPECT_EQ(linesOf(out + "mansion.csv").size(), 3);
    // Still the file of the first run: the second one had no land report, and a run does not
    // delete what it has no replacement for.
    EXPECT_EQ(linesOf(out + "totitate.csv").size(), 3) << "a file without report lines is not copied";
}

TEST_F(ExportWebTest, FailuresEndTheRunWithTheirMessage)
{
    fourReports();
    // arrange runs just before its case and changes data, out or the disk through captured
    // references.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"the source holds no report database", [&] { data = dir.file("empty") + QLatin1Char('/'); QDir().mkpath(data); },
         "エクスポートに失敗しました。"},
        {"the work folder cannot be made", [&] { writeFileContents(app + "Tmp", "a file"); },
         "一時フォルダが作成できません。"},
        // Gone after 開始 checked it.
        {"the destination is gone", [&] { out = dir.file("gone/"); },
         "エクスポートに失敗しました。"},
    };
    // The cases overwrite data and out, so the originals are kept here and put back at the start
    // of each round.
    const QString keptData = data;
    const QString keptOut = out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data = keptData;
        out = keptOut;
        // Tmp may be a plain file from the second case or a folder from a run. remove deals with
        // the file and removeRecursively with the folder.
        QFile::remove(app + "Tmp");
        QDir(app + "Tmp").removeRecursively();
        msgs.clear();
        c.arrange();
        EXPECT_EQ(runOver(lands + flats, kYamada), TransferRun::Outcome::Failed);
        // value(0) gives an empty string if no box came up, so the comparison fails without
        // reading past the end of the list.
        EXPECT_EQ(msgs.texts().value(0), QString::fromUtf8(c.message));
        EXPECT_FALSE(msgs.texts().contains(QStringLiteral("完了しました。")));
        // A failed run has shown its own message already, so there is no closing text to add.
        EXPECT_EQ(TransferRun::ClosingMessage(TransferRun::Outcome::Failed), QString());
        EXPECT_FALSE(QFile::exists(dir.file("gone"))) << "no file takes the folder's name";
    }
    QFile::remove(app + "Tmp");
}

// The run empties the work folder first: a source there would go to the
// trash with its database, and a destination there would be emptied too.
TEST_F(ExportWebTest, TheWorkFolderIsNeitherSourceNorDestination)
{
    fourReports();
    ASSERT_TRUE(MakeFolders(WorkFolder()));
    // Copied while the database is closed, as fourReports leaves it, to make the work folder look
    // like a valid report folder.
    ASSERT_TRUE(QFile::copy(data + "QsHyoka.mdb", WorkFolder() + "QsHyoka.mdb"));
    const QByteArray database = fileContents(WorkFolder() + "QsHyoka.mdb");
    const QString keptData = data;
    const QString keptOut = out;
    // The paths are fixed here by value, before the loop starts to overwrite data and out.
    const struct {
        const char* what;
        QString source;
        QString destination;
        const char* message;
    } cases[] = {
        {"source", WorkFolder(), out, "評価書又は標準画地マスタのフォルダが指定されていないか、正しくありません。"},
        {"destination", data, WorkFolder(), "エクスポート先フォルダが指定されていないか、正しくありません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        data = c.source;
        out = c.destination;
        msgs.clear();
        EXPECT_EQ(runOver(lands + flats, kYamada), TransferRun::Outcome::Failed);
        EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8(c.message)});
        // Unchanged bytes show that the refusal comes before the work folder is emptied.
        EXPECT_EQ(fileContents(WorkFolder() + "QsHyoka.mdb"), database);
    }
    data = keptData;
    out = keptOut;
}

TEST_F(ExportWebTest, AConfirmedStopCopiesNothing)
{
    fourReports();
    CloseDB(db);
    TransferRun run(TransferRun::Verb::Export);
    int yields = 0;
    // Called by the run as it goes along. The stop is requested at the second call, part of the
    // way through the four reports.
    run.yield = [&] {
        if (++yields == 2)
            run.RequestStop();
    };
    msgs.answer(ui::MsgResult::Yes);
    ExportWebCsv exporter(run);
    EXPECT_EQ(exporter.Run(itemsOf(lands + flats), data, out, kYamada), TransferRun::Outcome::Stopped);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("処理を中止します。よろしいですか？")});
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
    // The appraiser line and one land report: the stop took effect before the second land report
    // was written.
    EXPECT_EQ(linesOf(WorkFolder() + "totitate.csv").size(), 2) << "the files stay in the work folder";
    // Windows refuses to delete a file that a program holds open, so the removal also tells
    // whether the exporter has let go of it.
    EXPECT_TRUE(QFile::remove(WorkFolder() + "totitate.csv")) << "and are closed";
}

TEST_F(ExportWebTest, GrabsOfThePages)
{
    fourReports();
    setIni("ExportFolder", QStringLiteral("/media/user/USBSTICK/"));
    setIni("HyokainCode", QStringLiteral("123"));
    setIni("HyokainName1", QStringLiteral("山田"));
    setIni("HyokainName2", QStringLiteral("太郎"));
    const QString folder = qEnvironmentVariable("QS_GRAB_DIR");
    frmWizExportWeb w;
    disp(w, data, [&] {
        for (int page = 0; page < 4; ++page) {
            // Page 0 is shown at opening, so the button is clicked for pages 1 to 3 only.
            if (page > 0)
                w.NextButton()->click();
            EXPECT_EQ(w.CurrentPage(), page);
            const QPixmap shot = w.grab();
            EXPECT_FALSE(shot.isNull());
            // Without the variable the pages are still grabbed and checked, just not saved. File
            // numbers start at 1: page 0 is saved as frmWizExportWeb-1.png.
            if (!folder.isEmpty())
                shot.save(folder + QStringLiteral("/frmWizExportWeb-%1.png").arg(page + 1));
        }
        w.CancelButton()->click();
    });
}
