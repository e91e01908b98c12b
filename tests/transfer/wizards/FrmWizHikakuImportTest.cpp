/*
 * Drives the import wizard through its own widgets and then reads back what it stored in the
 * standard-lot database of the destination folder. The fixture puts fake question dialogs under
 * the form names the wizard asks for; their answers come from file-level queues and their
 * questions go into file-level lists. A typical test lists a text file of records, ticks rows by
 * point number, starts the import and compares the stored lots, the recorded message boxes and the
 * status text. A kind has to be selected on the wizard before a file of that kind is listed, and
 * answers have to be queued before the import that consumes them.
 */
#include "transfer/wizards/FrmWizHikakuImport.h"

#include "transfer/kouki/KoukiFixture.h"

#include "common/widgets/FormRegistry.h"
#include "platform/controls/ListView.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/ui/DialogRecorder.h"
#include "support/FileContents.h"
#include "support/MouseSend.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

namespace {

// What the by-name question dialogs answer, in order, and what they were asked.
QList<int> gUpdateAnswers;
QList<int> gTrashAnswers;
QStringList gUpdateTexts;
int gTrashQuestions = 0;
// The wizard's status panel when each overwrite question came.
QLabel* gStatusLabel = nullptr;
// Gains an entry per overwrite question while gStatusLabel is set, so a test can see which record
// the panel named at that moment.
QStringList gStatusAtQuestion;

// Takes the place of the overwrite question. Disp is Q_INVOKABLE, which lets it be called by name
// through the meta-object without the caller knowing this class.
class FakeMsgUpdate : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE int Disp(const QString& szMsg)
    {
        gUpdateTexts << szMsg;
        if (gStatusLabel)
            gStatusAtQuestion << gStatusLabel->text();
        // An empty queue answers 1, so a test that queues nothing still runs through. Queued
        // answers are used up front to back.
        return gUpdateAnswers.isEmpty() ? 1 : gUpdateAnswers.takeFirst();
    }
};

// Takes the place of the second question dialog. Its Disp gets no text, so the number of calls is
// what a test can check; with nothing queued it answers 0.
class FakeMsgTrash : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE int Disp()
    {
        ++gTrashQuestions;
        return gTrashAnswers.isEmpty() ? 0 : gTrashAnswers.takeFirst();
    }
};

class FrmWizHikakuImportTest : public KoukiFixture {
protected:
    void SetUp() override
    {
        KoukiFixture::SetUp();
        // The factories are registered before the wizard is built, so both names already lead to
        // the fakes when an import looks for them.
        RegisterForm(QStringLiteral("frmMsgUpdate"), [] { return new FakeMsgUpdate; });
        RegisterForm(QStringLiteral("frmMsgTrash"), [] { return new FakeMsgTrash; });
        // These queues live as long as the test program. An answer left over from one test would
        // otherwise be taken by the first question of the next.
        gUpdateAnswers.clear();
        gTrashAnswers.clear();
        gUpdateTexts.clear();
        gTrashQuestions = 0;
        wiz = std::make_unique<FrmWizHikakuImport>();
        wiz->DestinationBox()->setText(MstH01Folder());
        // Set once the wizard exists, because the label is one of its widgets.
        gStatusLabel = wiz->MessageLabel();
        gStatusAtQuestion.clear();
    }
    void TearDown() override
    {
        // Dropped before the wizard is destroyed, so that no pointer to its deleted label stays
        // behind for a later question.
        gStatusLabel = nullptr;
        wiz.reset();
        KoukiFixture::TearDown();
    }

    QString status() const { return wiz->MessageLabel()->text(); }
    // Pictures of the pages go where QS_GRAB_DIR says, for looking at them.
    QString grabPath(const char* name) const
    {
        // With the variable unset or empty the picture lands in the test's own folder, so the grab
        // and save run either way.
        const QString folder = qEnvironmentVariable("QS_GRAB_DIR");
        return folder.isEmpty() ? dir.file(QString::fromLatin1(name)) : folder + QLatin1Char('/') + QLatin1String(name);
    }
    int rows() const { return wiz->List()->itemCount(); }
    // Rows count from 1, not 0: loops over the list run from 1 up to and including rows().
    ctl::ListView::Item* row(int i) const { return wiz->List()->itemAt(i); }
    // Lists the file of the kind with the records.
    void list(int kind, const QStringList& records, const QString& name = QStringLiteral("Kouji.TXT"))
    {
        // The kind shapes the bytes of the file and does not touch the wizard's kind option; a
        // caller that wants the two to agree clicks the option first.
        wiz->SourceBox()->setText(writeFile(name, fileBytes(kind, records)));
        wiz->SearchButton()->click();
    }
    // Checks the listed rows whose point number is given.
    void check(const QStringList& points)
    {
        // Rows that are not named get unchecked, so each call replaces the earlier selection
        // instead of adding to it.
        for (int i = 1; i <= rows(); ++i)
            ctl::ListView::setChecked(row(i), points.contains(row(i)->text(0)));
    }
    // Reads the stored lots through a connection of its own and gives one "key/price/address"
    // string per lot, in F_CODE order.
    QStringList lots()
    {
        dao::Database db;
        // EXPECT rather than ASSERT, because a fatal assertion can stand only in a function that
        // returns void.
        EXPECT_TRUE(OpenProjectDB(db, MstH01Folder(), QStringLiteral("K"), false));
        dao::Recordset rs = db.openSnapshot(QStringLiteral(
            "SELECT P.F_KEY, H.F_JIREI_KAKAKU, H.F_ADDRESS FROM T_HYOJUN H JOIN T_PROPATY P ON P.F_CODE = H.F_LINK_CODE "
            "ORDER BY H.F_CODE"));
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString() + QLatin1Char('/') + rs.value(1).toString() + QLatin1Char('/') +
                       rs.value(2).toString();
        rs.close();
        CloseDB(db);
        return out;
    }
    // Sets three numbered fields and leaves the others to the defaults of line(). That is where
    // the rest of a lot comes from: rec("千代田", "1") is read back by lots() as
    // 千代田-5-12/1/東京都千代田区丸の内1-1.
    static QString rec(const char* point1, const char* price, const char* location = "丸の内")
    {
        return line({{4, QString::fromUtf8(point1)}, {42, QString::fromUtf8(price)}, {7, QString::fromUtf8(location)}});
    }

    std::unique_ptr<FrmWizHikakuImport> wiz;
};

TEST_F(FrmWizHikakuImportTest, OpensOnTheFirstOfThreePagesWithTheKindFromTheCaller)
{
    ui::MsgRecorder boxes;
    QStringList seen;
    // Queued before Disp, which blocks in its own event loop; the checks run inside that loop, and
    // the close at their end lets Disp return.
    QTimer::singleShot(0, wiz.get(), [&] {
        seen << wiz->windowTitle() << wiz->FileNameLabel()->text() << wiz->DestinationBox()->text();
        EXPECT_TRUE(wiz->KindOptionOf(1)->isChecked());
        EXPECT_TRUE(wiz->StartButton()->isEnabled());
        EXPECT_FALSE(wiz->BackButton()->isEnabled());
        wiz->KindOptionOf(2)->click();
        seen << wiz->FileNameLabel()->text();
        // Next refuses an empty source box, so some path has to stand here before the page can be
        // left.
        wiz->SourceBox()->setText(QStringLiteral("/x/Kouji.TXT"));
        wiz->grab().save(grabPath("page1.png"));
        wiz->NextButton()->click();
        seen << wiz->windowTitle();
        EXPECT_TRUE(wiz->StartButton()->isEnabled()) << "開始 stays on every page";
        wiz->NextButton()->click();
        seen << wiz->windowTitle();
        EXPECT_FALSE(wiz->NextButton()->isEnabled());
        wiz->grab().save(grabPath("page3.png"));
        wiz->close();
    });
    wiz->Disp(QStringLiteral("/data"), 1);
    // In the order collected: title, file name and destination at opening, the file name after the
    // click on kind 2, then the titles of the second and third page. The destination is still the
    // one SetUp typed in.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("公基インポートウィザード　 Step 1/3"), QStringLiteral("Kouji.TXT"),
                                 MstH01Folder(), QStringLiteral("Kijun.TXT"),
                                 QStringLiteral("公基インポートウィザード　 Step 2/3"),
                                 QStringLiteral("公基インポートウィザード　 Step 3/3")}));
    EXPECT_FALSE(wiz->isVisible()) << "the close box unloads";
    // The click on kind 2 outlives the close; the 1 handed to Disp was just the starting choice.
    EXPECT_EQ(wiz->ImportKind(), 2);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(FrmWizHikakuImportTest, NextWithEmptySourceStays)
{
    ui::MsgRecorder boxes;
    wiz->SourceBox()->clear();
    wiz->NextButton()->click();
    // Pages count from 0, so this is the one titled Step 1/3.
    EXPECT_EQ(wiz->KoukiPage(), 0);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("取込元を選択してください。")});
}

TEST_F(FrmWizHikakuImportTest, ListingGivesUncheckedRowsAndTheCount)
{
    ui::MsgRecorder boxes;
    // The second record writes its numbers with leading zeros, "05" and "007". They are dropped in
    // the list, which shows 中央-5-7.
    list(1, {rec("千代田", "1"), line({{4, "中央"}, {5, "05"}, {6, "007"}}), rec("港", "3")});
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(status(), QStringLiteral("3　件　のデータを呼び出しました。"));
    EXPECT_EQ(row(2)->text(0), QStringLiteral("中央-5-7"));
    EXPECT_EQ(wiz->List()->headerItem()->text(0), QStringLiteral("標準地番号"));
    EXPECT_EQ(wiz->List()->headerItem()->text(6), QStringLiteral("価格時点"));
    EXPECT_EQ(row(1)->text(6), QStringLiteral("2023/01/01"));
    EXPECT_TRUE(wiz->List()->isColumnHidden(1));
    EXPECT_FALSE(wiz->List()->isColumnHidden(5));
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(ctl::ListView::isChecked(row(i)));
    EXPECT_TRUE(QFileInfo::exists(MstH01Folder() + QStringLiteral("Kouji.TXT"))) << "copied beside the master";
    EXPECT_EQ(boxes.count(), 0);
    wiz->show();
    wiz->ShowKoukiPage(1);
    wiz->grab().save(grabPath("page2.png"));
}

// Here source and target of the copy are the same file. The bytes are compared afterwards because
// copying a file over itself could empty it.
TEST_F(FrmWizHikakuImportTest, FileAlreadyInTheDestinationIsListedWithoutCopyingOverItself)
{
    ui::MsgRecorder boxes;
    const QString path = MstH01Folder() + QStringLiteral("Kouji.TXT");
    const QByteArray bytes = fileBytes(1, {rec("千代田", "1")});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    wiz->SourceBox()->setText(path);
    wiz->SearchButton()->click();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}

// A chosen file named like a database of the destination folder (here its
// standard-lot master) is listed where it lies: the copy into the folder
// would have put it in place of the database.
TEST_F(FrmWizHikakuImportTest, AFileNamedLikeTheDestinationsDatabaseIsListedWithoutReplacingIt)
{
    ui::MsgRecorder boxes;
    // A first import gives the master a stored lot, so a replaced database would show both in its
    // bytes and in what lots() reads.
    list(1, {rec("千代田", "1")});
    check({QStringLiteral("千代田-5-12")});
    wiz->StartKouki();
    const QStringList stored = lots();
    ASSERT_EQ(stored.size(), 1);
    const QString master = MstH01Folder() + QStringLiteral("QsMSTH01.mdb");
    const QByteArray before = fileContents(master);
    // The second spelling differs in letter case alone, so the comparison of names has to ignore
    // case. Both are record files in text form, written by list().
    for (const char* name : {"QsMSTH01.mdb", "qsmsth01.MDB"}) {
        SCOPED_TRACE(name);
        boxes.clear();
        list(1, {rec("中央", "2"), rec("港", "3")}, QString::fromLatin1(name));
        EXPECT_EQ(rows(), 2);
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(fileContents(master), before);
        EXPECT_EQ(lots(), stored);
    }
}

TEST_F(FrmWizHikakuImportTest, ListingRefusals)
{
    // A null message means that no box may appear, and a null status means the panel is not looked
    // at. The last case is a file without records: it is accepted, and the status then has nothing
    // in front of 件 rather than a 0.
    const struct {
        int fileKind;
        int selected;
        QByteArray bytes;
        const char* message;
        const char* status;
    } cases[] = {
        {2, 1, fileBytes(2, {line({})}), "このﾌｧｲﾙは公示地のデータではありません。", nullptr},
        {1, 2, fileBytes(1, {line({})}), "このﾌｧｲﾙは基準地のデータではありません。", nullptr},
        {1, 1, cp932::encode(QStringLiteral("\r\n見出し\r\n") + line({}) + QStringLiteral("\r\n")),
         "このﾌｧｲﾙは公示／基準地データではないか、認識できません。", nullptr},
        {1, 1, fileBytes(1, {}), nullptr, "　件　のデータを呼び出しました。"},
    };
    // A fresh recorder per case keeps the boxes of one refusal out of the next comparison.
    for (const auto& c : cases) {
        ui::MsgRecorder boxes;
        wiz->KindOptionOf(c.selected)->click();
        wiz->SourceBox()->setText(writeFile(QStringLiteral("in.TXT"), c.bytes));
        wiz->SearchButton()->click();
        EXPECT_EQ(rows(), 0);
        EXPECT_EQ(boxes.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        if (c.status) {
            EXPECT_EQ(status(), QString::fromUtf8(c.status));
        }
    }
    ui::MsgRecorder boxes;
    wiz->KindOptionOf(2)->click();
    list(2, {line({})}, QStringLiteral("Kijun.TXT"));
    EXPECT_EQ(rows(), 1) << "a 地価調査 file once 地価調査 is selected";
    EXPECT_EQ(wiz->List()->headerItem()->text(0), QStringLiteral("基準地番号"));
    // A missing file is reported with its path and leaves the row of the previous listing in
    // place.
    wiz->SourceBox()->setText(dir.file("none.TXT"));
    wiz->SearchButton()->click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("指定したﾌｫﾙﾀﾞ\r\n") + dir.file("none.TXT") +
                                     QStringLiteral("\r\nにはﾃﾞｰﾀが存在しません。指定し直してください。"));
    EXPECT_EQ(rows(), 1) << "the list stays";
}

TEST_F(FrmWizHikakuImportTest, ShortLineAsksToGoOnAndKeepsTheRowsListed)
{
    ui::MsgRecorder boxes;
    // The empty second record fails to read. OK tries the same line again and fails again, and
    // Cancel then ends the listing: 千代田 stays listed and 港 is never reached.
    boxes.answer({ui::MsgResult::Ok, ui::MsgResult::Cancel});
    list(1, {rec("千代田", "1"), QString(), rec("港", "3")});
    EXPECT_EQ(rows(), 1);
    ASSERT_EQ(boxes.count(), 2) << "OK reads the line again";
    EXPECT_EQ(boxes.last().text, QStringLiteral("エラー番号 9が発生しました。 継続しますか？"));
    EXPECT_EQ(boxes.last().caption, QStringLiteral("読込エラー"));
    EXPECT_EQ(status(), QStringLiteral("1　件　のデータを呼び出しました。"));
}

TEST_F(FrmWizHikakuImportTest, StartRefusesWithoutSourceDestinationOrCheckedRow)
{
    ui::MsgRecorder boxes;
    list(1, {rec("千代田", "1")});
    const QString source = wiz->SourceBox()->text();
    // Each of the three obstacles is removed before the next is set up, so the three messages come
    // one per start, in this order.
    wiz->SourceBox()->setText(dir.file("gone.TXT"));
    EXPECT_FALSE(wiz->StartKouki());
    wiz->SourceBox()->setText(source);
    wiz->DestinationBox()->setText(dir.file("nowhere"));
    EXPECT_FALSE(wiz->StartKouki());
    wiz->DestinationBox()->setText(MstH01Folder());
    EXPECT_FALSE(wiz->StartKouki());
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("取り込み元ﾌｧｲﾙが存在しません。"),
                                          QStringLiteral("取り込み先ﾌｫﾙﾀﾞが入力されていないか、正しくありません。"),
                                          QStringLiteral("取り込みデータにチェックをつけてください。")}));
}

TEST_F(FrmWizHikakuImportTest, StartOnTheFirstPageImportsTheCheckedRows)
{
    ui::MsgRecorder boxes;
    list(1, {rec("千代田", "1"), rec("中央", "2"), rec("港", "3")});
    check({QStringLiteral("千代田-5-12"), QStringLiteral("港-5-12")});
    // Goes back to the first page to show that the start works from there and does not turn the
    // page.
    wiz->ShowKoukiPage(0);
    wiz->StartButton()->click();
    EXPECT_EQ(lots(), (QStringList{QStringLiteral("千代田-5-12/1/東京都千代田区丸の内1-1"),
                                   QStringLiteral("港-5-12/3/東京都千代田区丸の内1-1")}));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("完了しました。")});
    EXPECT_EQ(status(), QStringLiteral("終了しました。"));
    EXPECT_EQ(wiz->KoukiPage(), 0);
    EXPECT_TRUE(wiz->StartButton()->isEnabled());
}

// The records go in as the kind their file was listed as: a kind chosen after
// the listing, which the file's first line was never checked against, names
// no other kind for them.
TEST_F(FrmWizHikakuImportTest, RecordsKeepTheKindTheirFileWasListedAs)
{
    ui::MsgRecorder boxes;
    for (const int listed : {2, 1}) {
        SCOPED_TRACE(listed);
        wiz->KindOptionOf(listed)->click();
        list(listed, {rec(listed == 2 ? "中央" : "港", "1")}, QStringLiteral("file%1.TXT").arg(listed));
        ASSERT_EQ(rows(), 1);
        // 3 - listed is the other kind: 1 after a listing as 2, and 2 after a listing as 1.
        wiz->KindOptionOf(3 - listed)->click();
        wiz->CheckButton(0)->click();
        boxes.clear();
        wiz->StartKouki();
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("完了しました。")});
    }
    dao::Database db;
    ASSERT_TRUE(OpenProjectDB(db, MstH01Folder(), QStringLiteral("K"), false));
    // The record listed as kind 2 is stored with 1 and the one listed as kind 1 with 0, although
    // the opposite option was selected at each start.
    EXPECT_EQ(column(db, "F_JIREI_KBN"), (QStringList{"1", "0"}));
    CloseDB(db);
}

TEST_F(FrmWizHikakuImportTest, SortedListImportsEachRowsOwnRecord)
{
    ui::MsgRecorder boxes;
    list(1, {rec("甲", "1", "ゆ"), rec("乙", "2", "あ"), rec("丙", "3", "な")});
    // Sorted by a click on the header of the list on its page.
    wiz->show();
    wiz->ShowKoukiPage(1);
    ASSERT_TRUE(wiz->List()->isVisible());
    // Section 5 holds the location. Sorted by it the rows are あ, な, ゆ, which brings 乙, the second
    // record of the file, to the top.
    mouse::clickSection(wiz->List()->header(), 5);
    ASSERT_EQ(row(1)->text(0), QStringLiteral("乙-5-12"));
    // A changed source box binds no row to another file.
    const QString other = writeFile(QStringLiteral("other.TXT"), fileBytes(1, {rec("X", "9"), rec("Y", "9"), rec("Z", "9")}));
    wiz->SourceBox()->setText(other);
    check({QStringLiteral("乙-5-12"), QStringLiteral("甲-5-12")});
    wiz->StartKouki();
    // 乙 keeps price 2 and 甲 price 1. Taking records by row position would have given 乙 the first
    // record of the file, and reading the other file a price of 9.
    EXPECT_EQ(lots(), (QStringList{QStringLiteral("乙-5-12/2/東京都千代田区あ1-1"),
                                   QStringLiteral("甲-5-12/1/東京都千代田区ゆ1-1")}));
}

TEST_F(FrmWizHikakuImportTest, ImportingAgainAsksTheDialogsByName)
{
    ui::MsgRecorder boxes;
    // The apostrophe would end an SQL string literal early if the key were put into a query
    // unescaped.
    list(1, {rec("千代田", "1"), rec("O'Hare", "2")});
    wiz->CheckButton(0)->click();
    wiz->StartKouki();
    // Queued after the first import, which stores both lots without a question; the second import
    // finds both and asks about each.
    gUpdateAnswers = {1, 0};
    gTrashAnswers = {1};
    wiz->StartKouki();
    EXPECT_EQ(gUpdateTexts, (QStringList{QStringLiteral("「千代田-5-12」はすでに存在します。\r\n上書きしてもよろしいですか？"),
                                         QStringLiteral("「O'Hare-5-12」はすでに存在します。\r\n上書きしてもよろしいですか？")}));
    EXPECT_EQ(gTrashQuestions, 1);
    // The panel counts the records from 1 and joins the point number with full-width dashes,
    // unlike the question itself.
    EXPECT_EQ(gStatusAtQuestion, (QStringList{QStringLiteral(" 1ただいま、公示／基準地千代田－5－12作成中・・"),
                                              QStringLiteral(" 2ただいま、公示／基準地O'Hare－5－12作成中・・")}));
    EXPECT_EQ(lots(), (QStringList{QStringLiteral("千代田-5-12/1/東京都千代田区丸の内1-1"),
                                   QStringLiteral("O'Hare-5-12/2/東京都千代田区丸の内1-1")}));
    EXPECT_EQ(lots().size(), 2);
}

TEST_F(FrmWizHikakuImportTest, StopAnswerLeadsToTheStopQuestion)
{
    ui::MsgRecorder boxes;
    list(1, {rec("千代田", "1"), rec("中央", "2"), rec("港", "3")});
    check({QStringLiteral("千代田-5-12")});
    wiz->StartKouki();
    boxes.clear();
    wiz->CheckButton(0)->click();
    // The answer 3 to the first overwrite question brings up the stop question. With Yes the run
    // ends there, so 中央 and 港 are not stored and one lot remains.
    gUpdateAnswers = {3};
    boxes.answer(ui::MsgResult::Yes);
    wiz->StartKouki();
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("処理を中止します。よろしいですか？"),
                                          QStringLiteral("処理を中止しました。")}));
    EXPECT_EQ(lots().size(), 1);
}

}  // namespace

#include "FrmWizHikakuImportTest.moc"
