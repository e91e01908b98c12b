// The export and import wizards end to end: reports and standard lots out
// into an archive set and back into another folder, the questions about
// names the destination holds (the two dialogs stand in by name), the
// archive step's options and what a stop or a failure leaves behind.
#include "transfer/wizards/FrmWizExport.h"
#include "transfer/wizards/FrmWizHikakuImport.h"
#include "transfer/wizards/FrmWizImport.h"
#include "transfer/wizards/ItemExportRun.h"
#include "transfer/wizards/frmWizExportWeb.h"

#include "common/AppFolder.h"
#include "common/Clock.h"
#include "common/FileOps.h"
#include "common/Folders.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/TreeHelpers.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ImText.h"
#include "platform/controls/ListView.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/notice/MsgRecorder.h"
#include "support/FileContents.h"
#include "support/MouseSend.h"
#include "support/ReportFixture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>

namespace {

// The overwrite dialog by name: answers from a queue, texts recorded.
class StubMsgUpdate : public QWidget {
    Q_OBJECT
public:
    // Static because the form registry creates the dialog itself, so a test never holds the
    // instance that answers.
    static inline std::deque<int> answers;
    static inline QStringList texts;
    // Invokable, so that a caller who knows the form by name alone can reach it through the
    // meta-object.
    Q_INVOKABLE int Disp(const QString& text)
    {
        texts << text;
        // An unplanned question gets 3, the answer that stops the run, so a test short of answers
        // ends with the stopped message instead of overwriting something.
        if (answers.empty())
            return 3;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Stands in for the question of what becomes of a replaced item: 0 moves it to the trash, 1
// deletes it. The question has no text to record, so the calls are counted. Without a queued
// answer the item goes to the trash.
class StubMsgTrash : public QWidget {
    Q_OBJECT
public:
    static inline std::deque<int> answers;
    static inline int shown = 0;
    Q_INVOKABLE int Disp()
    {
        ++shown;
        if (answers.empty())
            return 0;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
};

const QString kDone = QStringLiteral("完了しました。");
const QString kStopped = QStringLiteral("処理を中止しました。");

// Gives each test its own program, master, data and output folders under one temporary directory,
// a fixed clock and stubbed dialogs. The helpers drive the wizards through their own boxes and
// buttons, then read the resulting databases directly, so a test compares what was stored and not
// what a wizard reports.
class ExportImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Read before SetAppFolder below, or TearDown would put back the temporary folder.
        savedApp_ = AppFolder();
        app = folder("prog");
        QDir().mkpath(app + QStringLiteral("Kihon"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QS_BUILT_APP_DIR "/Kihon/QsMST.mdb"), app + QStringLiteral("Kihon/QsMST.mdb")));
        SetAppFolder(app);
        ResetFolderSettings();
        // The master folders are set after the reset, which would otherwise undo them.
        SetMstFolder(app + QStringLiteral("Mst"));
        SetMstH01Folder(app + QStringLiteral("MstH01"));
        ASSERT_TRUE(MakeFolders(MstH01Folder()));
        ASSERT_TRUE(MakeFolders(dir.file("share")));
        // On Linux the desktop trash lies below XDG_DATA_HOME, so files thrown away during a test
        // stay inside the temporary directory. The holder is a member so that the setting lasts
        // for the whole test.
        trash_ = std::make_unique<ScopedEnv>("XDG_DATA_HOME", dir.file("share").toLocal8Bit());
        // The deletion stamp of a trashed item is taken from this clock and compared as 2024/11/06
        // 09:05:07.
        Clock::setFixed(QDateTime(QDate(2024, 11, 6), QTime(9, 5, 7)));
        RegisterForm(QStringLiteral("frmMsgUpdate"), [] { return new StubMsgUpdate; });
        RegisterForm(QStringLiteral("frmMsgTrash"), [] { return new StubMsgTrash; });
        // The queues are static and outlive a test; an answer left over from one would be given in
        // the next.
        StubMsgUpdate::answers.clear();
        StubMsgUpdate::texts.clear();
        StubMsgTrash::answers.clear();
        StubMsgTrash::shown = 0;
        // The data folder is named but not created: a test that builds no report in it has to make
        // it first.
        data = folder("data");
        out = folder("out");
        ASSERT_TRUE(MakeFolders(out));
    }
    void TearDown() override
    {
        // Clock, folder settings and program folder belong to the process, so they are put back
        // for the tests that follow.
        Clock::reset();
        ResetFolderSettings();
        SetAppFolder(savedApp_);
    }

    // The result ends in a slash, so file names are appended to it directly.
    QString folder(const QString& name) const { return dir.file(name) + QLatin1Char('/'); }

    // A report with its own creation and update stamps.
    report_fixture::Report report(const QString& where, const QString& name, std::int32_t firstNode)
    {
        const report_fixture::Report r = report_fixture::build(where, name, 4, firstNode);
        dao::Database db;
        EXPECT_TRUE(OpenProjectDB(db, where, QStringLiteral("H"), false));
        // The day is the remainder by 9, so that reports differ: 10 gives 2020/01/01, 20 gives
        // 2020/01/02, 50 gives 2020/01/05. A multiple of 9 would give day 00, so keep first nodes
        // clear of those.
        db.execute(QStringLiteral("UPDATE T_PROPATY SET F_CREATE = ?, F_UPDATE = ? WHERE F_CODE = ?"),
                   {vb::Variant(QStringLiteral("2020/01/0%1 01:02:03").arg(firstNode % 9)),
                    vb::Variant(QStringLiteral("2021/02/0%1 04:05:06").arg(firstNode % 9)), vb::Variant(r.code)});
        return r;
    }

    // Checks the rows of these names (all when empty).
    static void check(TransferWizardFrame& w, const QStringList& names)
    {
        // The list counts its items from 1.
        for (int i = 1; i <= w.List()->itemCount(); ++i) {
            ctl::ListView::Item* item = w.List()->itemAt(i);
            ctl::ListView::setChecked(item, names.isEmpty() || names.contains(item->text(0)));
        }
    }
    // The export wizard listed from `source`, the named rows checked, on its last page.
    void prepareExport(FrmWizExport& w, const QString& source, const QStringList& names)
    {
        w.SourceBox()->setText(source);
        // A test that wants another destination sets the box after this call.
        w.DestinationBox()->setText(out);
        // The rows must be listed before they can be checked, so the search comes between filling
        // the boxes and check().
        w.SearchButton()->click();
        check(w, names);
        w.ShowPage(3);
    }
    void exportReports(const QStringList& names)
    {
        // The wizard is gone before an import starts. Its closing message stays in msgs, so a test
        // that looks at later messages clears them first.
        FrmWizExport w;
        prepareExport(w, data, names);
        EXPECT_TRUE(w.Start());
    }
    // The import wizard listed from `out` into `destination`, the named rows checked.
    void prepareImport(FrmWizImport& w, const QString& destination, const QStringList& names = {})
    {
        w.SourceBox()->setText(out);
        w.DestinationBox()->setText(destination);
        // Searching unpacks the set into the work folder and lists the items from there.
        w.SearchButton()->click();
        check(w, names);
        w.ShowPage(3);
    }
    static std::int32_t codeOf(const QString& where, const QString& name, const QString& kind = QStringLiteral("H"))
    {
        dao::Database db;
        // A missing database reads as 0, the same as a name that is not found.
        if (!OpenProjectDB(db, where, kind, false))
            return 0;
        return GetPropCode(db, name);
    }
    static QStringList names(const QString& where, const QString& kind = QStringLiteral("H"))
    {
        dao::Database db;
        QStringList n;
        // No database and an empty one both give an empty list; a check for emptiness does not
        // tell them apart.
        if (!OpenProjectDB(db, where, kind, false))
            return n;
        // Ordered by code, so the names come in the order in which the items were numbered.
        dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_KEY FROM T_PROPATY ORDER BY F_CODE"));
        for (; !rs.eof(); rs.moveNext())
            n << rs.value(0).toString();
        return n;
    }

    TempDir dir;
    QString app;
    QString data;
    QString out;
    // Records the message boxes and answers them, so that none waits for a user.
    ui::MsgRecorder msgs;

private:
    QString savedApp_;
    std::unique_ptr<ScopedEnv> trash_;
};

TEST_F(ExportImportTest, ReportsGoOutAndComeBackWithNewCodesEveryRowAndPicture)
{
    const auto a = report(data, QStringLiteral("甲"), 10);
    const auto b = report(data, QStringLiteral("乙"), 20);
    const auto c = report(data, QStringLiteral("丙"), 30);
    // 甲 stays behind: its absence further down shows that the check marks are obeyed.
    exportReports({QStringLiteral("乙"), QStringLiteral("丙")});
    EXPECT_EQ(msgs.texts(), QStringList{kDone});
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("QsQuelboHyoka.LST")));
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("QsQuelboHyoka.000")));
    // Only that run's items are in the work folder's fresh database.
    EXPECT_EQ(names(WorkFolder()), (QStringList{"乙", "丙"}));

    // Another data folder without a database gets one.
    const QString dest = folder("data2");
    // The folder is made but left empty, so the import has to create the database itself.
    ASSERT_TRUE(MakeFolders(dest));
    FrmWizImport w;
    prepareImport(w, dest);
    ASSERT_EQ(w.List()->itemCount(), 2);
    EXPECT_EQ(w.List()->itemAt(1)->text(0), QStringLiteral("乙"));
    // The third column names the folder an item is read from: the work folder, not the folder of
    // the set.
    EXPECT_EQ(w.List()->itemAt(1)->text(2), WorkFolder());
    msgs.clear();
    EXPECT_TRUE(w.Start());
    EXPECT_EQ(msgs.texts(), QStringList{kDone});
    // The destination held no items, so no question about names may come up.
    EXPECT_TRUE(StubMsgUpdate::texts.isEmpty());

    dao::Database src, dst;
    ASSERT_TRUE(OpenProjectDB(src, data, QStringLiteral("H"), false));
    ASSERT_TRUE(OpenProjectDB(dst, dest, QStringLiteral("H"), false));
    EXPECT_EQ(names(dest), (QStringList{"乙", "丙"}));
    for (const auto* r : {&b, &c}) {
        const QString name = GetPropKey(src, r->code);
        const std::int32_t copy = GetPropCode(dst, name);
        ASSERT_NE(copy, 0);
        // A report gets a code of the destination's own numbering. If the codes were equal, the
        // comparisons below could not show that the rows were renumbered.
        EXPECT_NE(copy, r->code) << name.toStdString();
        // The source's registry row serves as the expected one, with the two columns blanked that
        // a fresh import leaves empty.
        QStringList reg = report_fixture::registryRow(src, r->code);
        reg[1].clear();  // no origin folder, no deletion stamp
        reg[4].clear();
        EXPECT_EQ(report_fixture::registryRow(dst, copy), reg);
        // The dumps of both databases must be equal although the codes differ, so a table left out
        // of the copy shows up here.
        EXPECT_EQ(report_fixture::dump(dst, copy), report_fixture::dump(src, r->code));
        // A fixture picture contains its own relative name, so a picture copied under another's
        // name fails as well as a missing one.
        for (const QString& p : r->pictures)
            EXPECT_EQ(fileContents(dest + p), p.toUtf8()) << p.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dest + a.pictures.first()));
}

// Exports three reports, then imports them once per case into a folder that already holds all
// three names in another letter case. Each case queues the answers for both dialogs and states how
// often each is shown, which old items go, how many reach the trash and how the run closes.
TEST_F(ExportImportTest, NamesTheDestinationHoldsAreAskedAboutAsAnswered)
{
    // Letter case does not count, nor does a quote in a name.
    report(data, QStringLiteral("Ab"), 10);
    report(data, QStringLiteral("c'd"), 20);
    report(data, QStringLiteral("Ef"), 30);
    exportReports({});
    ASSERT_EQ(msgs.texts(), QStringList{kDone});

    struct Case {
        const char* what;
        // Answers as the cases use them: 0 はい, 1 無視, 2 すべて上書き, 3 中止, 4 すべて無視.
        std::deque<int> overwrite;
        std::deque<int> trash;
        int overwriteShown;
        int trashShown;
        // Given as the destination spells the names, which is how the loop below looks them up.
        QStringList replaced;  // old names whose items were replaced
        int inTrash;
        QString closing;
    };
    const QStringList all{"AB", "C'D", "ef"};
    // In the fourth case Ab is skipped, c'd is replaced and trashed, and Ef is skipped: three
    // overwrite questions, one about the trash. In the fifth Ab is replaced and deleted, and c'd
    // gets すべて無視, so Ef is never asked about: two questions, one about the trash, nothing in it.
    // In the sixth the stop at c'd leaves the finished replacement of Ab in place.
    const Case cases[] = {
        {"はい each time", {0, 0, 0}, {0, 1, 0}, 3, 3, all, 2, kDone},
        {"すべて上書き once", {2}, {0}, 1, 1, all, 3, kDone},
        {"すべて上書き, deleting", {2}, {1}, 1, 1, all, 0, kDone},
        {"無視 skips one", {1, 0, 1}, {0}, 3, 1, {"C'D"}, 1, kDone},
        {"すべて無視 skips the rest", {0, 4}, {1}, 2, 1, {"AB"}, 0, kDone},
        {"中止 ends the run", {0, 3}, {0}, 2, 1, {"AB"}, 1, kStopped},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dest = folder(QStringLiteral("dest%1").arg(n));
        // Each case has its own destination and trash, since the trash is counted below and must
        // not hold items of an earlier case. The counter moves on here, after both names are
        // built.
        SetTrashFolder(folder(QStringLiteral("trash%1").arg(n++)));
        QHash<QString, std::int32_t> old;
        // First nodes 50, 60 and 70 keep the old reports apart from the exported ones at 10, 20
        // and 30.
        std::int32_t first = 50;
        for (const QString& name : all) {
            old.insert(name, report(dest, name, first).code);
            first += 10;
        }
        StubMsgUpdate::answers = c.overwrite;
        StubMsgUpdate::texts.clear();
        StubMsgTrash::answers = c.trash;
        StubMsgTrash::shown = 0;
        msgs.clear();

        FrmWizImport w;
        prepareImport(w, dest);
        ASSERT_EQ(w.List()->itemCount(), 3);
        EXPECT_TRUE(w.Start());
        EXPECT_EQ(StubMsgUpdate::texts.size(), c.overwriteShown);
        EXPECT_EQ(StubMsgTrash::shown, c.trashShown);
        EXPECT_EQ(msgs.texts(), QStringList{c.closing});
        if (!StubMsgUpdate::texts.isEmpty()) {
            // The question quotes the incoming name Ab, not the AB already there.
            EXPECT_EQ(StubMsgUpdate::texts.first(), QStringLiteral("「Ab」はすでに存在します。\r\n上書きしてもよろしいですか？"));
        }

        dao::Database dst;
        ASSERT_TRUE(OpenProjectDB(dst, dest, QStringLiteral("H"), false));
        for (const QString& name : all) {
            const bool replaced = c.replaced.contains(name);
            // The old code tells the outcome: it finds no name once its item is replaced, and
            // still finds one when the item was skipped.
            EXPECT_EQ(GetPropKey(dst, old[name]).isEmpty(), replaced) << name.toStdString();
            // One item of the name either way.
            dao::Recordset rs = dst.openSnapshot(QStringLiteral("SELECT COUNT(*) FROM T_PROPATY WHERE UPPER(F_KEY) = UPPER(?)"),
                                                 {vb::Variant(name)});
            EXPECT_EQ(rs.value(0).toLong(), 1) << name.toStdString();
        }
        // Where the old items were deleted there may be no trash database at all; that counts as
        // none.
        const QStringList trashed = names(TrashFolder());
        EXPECT_EQ(trashed.size(), c.inTrash);

        // The next run starts without answers: the dialog comes again.
        StubMsgUpdate::texts.clear();
        // By now the destination holds all three names whatever the case did. An すべて上書き kept from
        // the first run would overwrite without asking; instead one question comes, and its すべて無視
        // settles the rest.
        StubMsgUpdate::answers = {4};
        msgs.clear();
        EXPECT_TRUE(w.Start());
        EXPECT_EQ(StubMsgUpdate::texts.size(), 1);
    }

    // An old report moved to the trash keeps where it came from and when.
    dao::Database trash;
    // trash0 belongs to the first case, in which AB was the first item moved.
    ASSERT_TRUE(OpenProjectDB(trash, folder("trash0"), QStringLiteral("H"), false));
    const std::int32_t gone = GetPropCode(trash, QStringLiteral("AB"));
    ASSERT_NE(gone, 0);
    const QStringList row = report_fixture::registryRow(trash, gone);
    EXPECT_EQ(row[1], folder("dest0"));
    EXPECT_EQ(row[4], QStringLiteral("2024/11/06 09:05:07"));
}

// Replacing an item must be all or nothing. The copy is made to fail for both ways of disposing of
// the old item, and afterwards the old item has to be unchanged, alone under its name, and not in
// the trash.
TEST_F(ExportImportTest, AFailedCopyKeepsTheItemItWasToReplace)
{
    report(data, QStringLiteral("甲"), 10);
    exportReports({});
    for (int trashAnswer : {0, 1}) {
        SCOPED_TRACE(trashAnswer);
        const QString dest = folder(QStringLiteral("dest%1").arg(trashAnswer));
        const auto old = report(dest, QStringLiteral("甲"), 50);
        QStringList before;
        {
            dao::Database db;
            ASSERT_TRUE(OpenProjectDB(db, dest, QStringLiteral("H"), false));
            // The trigger aborts the insert into one table of the report, so the copy breaks off
            // partway and not at its start. It is stored in the database file and therefore acts
            // on the wizard's own connection too.
            db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON T_SONOTA_KOJO BEGIN SELECT RAISE(ABORT, 'no'); END"));
            // Taken before the import, as text of the registry row and of the report's tables, for
            // comparison once the run has failed.
            before = report_fixture::registryRow(db, old.code) + report_fixture::dump(db, old.code);
        }
        SetTrashFolder(folder(QStringLiteral("trash%1").arg(trashAnswer)));
        StubMsgUpdate::answers = {0};
        StubMsgTrash::answers = {trashAnswer};
        msgs.clear();
        FrmWizImport w;
        prepareImport(w, dest);
        // The result is not checked; the messages and the databases show the outcome.
        w.Start();
        ASSERT_FALSE(msgs.texts().isEmpty());
        EXPECT_TRUE(msgs.texts().first().startsWith(QStringLiteral("エラー番号：")));
        EXPECT_FALSE(msgs.texts().contains(kDone));
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, dest, QStringLiteral("H"), false));
        // Equal to the earlier state means that neither the removal of the old item nor any part
        // of the new one remained.
        EXPECT_EQ(report_fixture::registryRow(db, old.code) + report_fixture::dump(db, old.code), before);
        EXPECT_EQ(names(dest), QStringList{"甲"});
        EXPECT_TRUE(names(TrashFolder()).isEmpty());
    }
}

TEST_F(ExportImportTest, StandardLotsComeFromAndGoIntoTheStandardLotMaster)
{
    {
        // The database does not exist yet, so it is opened with leave to create it. The block
        // closes it before a wizard opens the same file.
        dao::Database lots;
        ASSERT_TRUE(OpenProjectDB(lots, MstH01Folder(), QStringLiteral("K"), true));
        for (const char* name : {"地点1", "地点2"}) {
            const std::int32_t lot = CreateNewHyoka(lots, QStringLiteral("K"), QString::fromUtf8(name));
            // A standard lot is a registry entry plus a row here that points to it through
            // F_LINK_CODE; the row has a code of its own.
            lots.execute(QStringLiteral("INSERT INTO T_HYOJUN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ADDRESS) "
                                        "VALUES (?, ?, 1, ?)"),
                         {vb::Variant(GetNewCode(lots, QStringLiteral("T_HYOJUN"))), vb::Variant(lot),
                          vb::Variant(QStringLiteral("所在%1").arg(lot))});
        }
    }
    FrmWizExport e;
    // Disp holds the test until the wizard closes, so the checks are queued beforehand and run
    // from its event loop. Without the close at the end the call would not come back.
    QTimer::singleShot(0, &e, [&] {
        EXPECT_TRUE(e.KindOption(1)->isChecked());
        EXPECT_EQ(e.SourceBox()->text(), MstH01Folder());
        EXPECT_FALSE(e.SourceBox()->isEnabled());
        EXPECT_FALSE(e.BrowseButton(0)->isEnabled());
        e.close();
    });
    // Kind 1 sets aside the folder passed in: the source box shows the standard-lot master and is
    // locked.
    e.Disp(data, 1);
    prepareExport(e, MstH01Folder(), {});
    ASSERT_EQ(e.List()->itemCount(), 2);
    EXPECT_TRUE(e.Start());
    EXPECT_EQ(msgs.texts(), QStringList{kDone});
    // The set is named after its kind, so reports and standard lots can share a destination.
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("QsQuelboKOUKI.LST")));
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("QsQuelboHyoka.LST")));

    // Into the standard-lot master whatever the destination box says.
    const QString lots2 = folder("lots2");
    // Moved before the import, or the lots would go back into the master they came from and meet
    // their own names.
    SetMstH01Folder(lots2);
    const QString dest = folder("dest");
    ASSERT_TRUE(MakeFolders(dest));
    FrmWizImport w;
    QTimer::singleShot(0, &w, [&] {
        EXPECT_EQ(w.DestinationBox()->text(), lots2);
        EXPECT_FALSE(w.DestinationBox()->isEnabled());
        w.close();
    });
    w.Disp(data, 1);
    // A disabled box still takes text from code, so it now says dest; the checks below show that
    // the run ignores it.
    prepareImport(w, dest);
    ASSERT_EQ(w.List()->itemCount(), 2);
    msgs.clear();
    EXPECT_TRUE(w.Start());
    EXPECT_EQ(msgs.texts(), QStringList{kDone});
    EXPECT_EQ(names(lots2, QStringLiteral("K")), (QStringList{"地点1", "地点2"}));
    EXPECT_FALSE(QFileInfo::exists(dest + QStringLiteral("QsMSTH01.mdb")));

    // Again: the old lots go into the trash's standard-lot master.
    SetTrashFolder(folder("trash"));
    // One answer to each dialog is enough for both lots: すべて上書き, then the trash.
    StubMsgUpdate::answers = {2};
    StubMsgTrash::answers = {0};
    msgs.clear();
    EXPECT_TRUE(w.Start());
    EXPECT_EQ(msgs.texts(), QStringList{kDone});
    EXPECT_EQ(names(lots2, QStringLiteral("K")), (QStringList{"地点1", "地点2"}));
    EXPECT_EQ(names(TrashFolder(), QStringLiteral("K")), (QStringList{"地点1", "地点2"}));
    // The first import used codes 1 and 2, so the replacement of 地点1 comes under 3 and does not
    // take over its predecessor's code.
    EXPECT_EQ(codeOf(lots2, QStringLiteral("地点1"), QStringLiteral("K")), 3);
}

// Rows listed for one kind are no items of the other: choosing the other
// kind takes them away, so that 開始 cannot carry reports as standard lots
// (or back) by their codes. The same kind chosen again keeps them.
TEST_F(ExportImportTest, RowsOfOneKindGoWhenTheOtherKindIsChosen)
{
    {
        // Lots and reports are numbered separately, so a row left over from one kind could find an
        // unrelated item of the other under its code.
        dao::Database lots;
        ASSERT_TRUE(OpenProjectDB(lots, MstH01Folder(), QStringLiteral("K"), true));
        for (const char* name : {"地点1", "地点2"}) {
            const std::int32_t lot = CreateNewHyoka(lots, QStringLiteral("K"), QString::fromUtf8(name));
            lots.execute(QStringLiteral("INSERT INTO T_HYOJUN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE) VALUES (?, ?, 1)"),
                         {vb::Variant(GetNewCode(lots, QStringLiteral("T_HYOJUN"))), vb::Variant(lot)});
        }
    }
    report(data, QStringLiteral("甲"), 10);
    report(data, QStringLiteral("乙"), 20);
    exportReports({});
    // The files already in the destination, to show that the refused export neither adds nor
    // removes one.
    const QStringList set = QDir(out).entryList(QDir::Files);

    FrmWizExport e;
    e.show();
    prepareExport(e, data, {});
    ASSERT_EQ(e.List()->itemCount(), 2);
    // Clicking an option that is already chosen still signals a click, so the wizard has to
    // compare the kinds before it drops the rows.
    e.KindOption(0)->click();
    EXPECT_EQ(e.List()->itemCount(), 2) << "the same kind keeps its rows";
    e.KindOption(1)->click();
    EXPECT_EQ(e.List()->itemCount(), 0);
    msgs.clear();
    // With the rows gone, starting ends in a single box before anything is written.
    e.Start();
    EXPECT_EQ(msgs.texts(), QStringList{"対象データにが選択されていません。チェックをつけてください。"});
    EXPECT_EQ(QDir(out).entryList(QDir::Files), set);

    const QString dest = folder("dest");
    ASSERT_TRUE(MakeFolders(dest));
    FrmWizImport i;
    i.show();
    prepareImport(i, dest);
    ASSERT_EQ(i.List()->itemCount(), 2);
    i.KindOption(1)->click();
    EXPECT_EQ(i.List()->itemCount(), 0);
    msgs.clear();
    i.Start();
    EXPECT_EQ(msgs.texts(), QStringList{"対象データにが選択されていません。チェックをつけてください。"});
    // The import wizard was set to standard lots when it was started, so the master is where a
    // wrongly carried report would appear.
    EXPECT_EQ(names(MstH01Folder(), QStringLiteral("K")), (QStringList{"地点1", "地点2"}));
}

// The rows are items of the folder they were listed from: a source box
// changed afterwards sends no other folder's reports under their codes.
TEST_F(ExportImportTest, TheCheckedRowsAreTheItemsExported)
{
    report(data, QStringLiteral("甲"), 10);
    report(data, QStringLiteral("乙"), 20);
    const QString other = folder("other");
    ASSERT_TRUE(MakeFolders(other));
    // The same first nodes in the same order as in the data folder, so the two folders differ in
    // names while their codes can coincide.
    report(other, QStringLiteral("丙"), 10);
    report(other, QStringLiteral("丁"), 20);
    FrmWizExport w;
    prepareExport(w, data, {});
    w.SourceBox()->setText(other);
    EXPECT_TRUE(w.Start());
    EXPECT_EQ(msgs.texts(), QStringList{kDone});
    // The work folder holds what was packed: 丙 and 丁 here would mean that the codes were looked up
    // in the folder typed later.
    EXPECT_EQ(names(WorkFolder()), (QStringList{"甲", "乙"}));
}

TEST_F(ExportImportTest, SplitSizeIsTheLeadingNumberWhenSplitting)
{
    struct Case {
        bool split;
        const char* text;
        double size;
    };
    // Leading blanks and trailing text are passed over, so " 3MB" gives 3. Text that does not
    // begin with a number gives 0, and so does any text when splitting is off; 0 means one piece.
    const Case cases[] = {
        {true, "1.0", 1.0}, {true, "2.5", 2.5}, {true, " 3MB", 3.0}, {true, "MB3", 0.0}, {true, "", 0.0}, {false, "2.5", 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemExportRun::SplitSize(c.split, QString::fromUtf8(c.text)), c.size) << c.text;

    // A fresh wizard splits at 1.0 and does not clear the destination.
    FrmWizExport w;
    EXPECT_TRUE(w.SplitCheck()->isChecked());
    EXPECT_EQ(w.SplitSizeBox()->text(), QStringLiteral("1.0"));
    EXPECT_FALSE(w.ClearOption()->isChecked());
    EXPECT_EQ(w.SearchButton()->text(), QStringLiteral("全て表示(&A)"));
    // Unsplit, the set is one piece.
    report(data, QStringLiteral("甲"), 10);
    prepareExport(w, data, {});
    w.SplitCheck()->setChecked(false);
    EXPECT_TRUE(w.Start());
    EXPECT_EQ(QDir(out).entryList(QDir::Files), (QStringList{"QsQuelboHyoka.000", "QsQuelboHyoka.LST"}));

    // A piece larger than its byte count can hold (more than 2147 MB) is no
    // split: one piece, and no error box that OK would only bring back.
    for (const char* size : {"5000", "1e999"}) {
        SCOPED_TRACE(size);
        // Emptied each time, so that the files of the previous export cannot satisfy the check.
        QDir(out).removeRecursively();
        ASSERT_TRUE(MakeFolders(out));
        msgs.clear();
        w.SplitCheck()->setChecked(true);
        w.SplitSizeBox()->setText(QString::fromLatin1(size));
        EXPECT_TRUE(w.Start());
        EXPECT_EQ(msgs.texts(), QStringList{kDone});
        EXPECT_EQ(QDir(out).entryList(QDir::Files), (QStringList{"QsQuelboHyoka.000", "QsQuelboHyoka.LST"}));
    }
}

TEST_F(ExportImportTest, ClearingTheDestinationAsksFirst)
{
    report(data, QStringLiteral("甲"), 10);
    // Puts the destination into the same state before each case. An ASSERT that fails in here
    // leaves the lambda alone, not the test.
    const auto seed = [this] {
        // Also takes away the set written by the case before, which would otherwise pass for this
        // one's.
        RemoveFile(out + QStringLiteral("*.*"));
        ASSERT_TRUE(writeFileContents(out + QStringLiteral("old.txt"), "old"));
        ASSERT_TRUE(MakeFolders(out + QStringLiteral("sub")));
        ASSERT_TRUE(writeFileContents(out + QStringLiteral("sub/keep.txt"), "keep"));
    };
    struct Case {
        ui::MsgResult answer;
        bool oldStays;
        bool written;
        QStringList after;  // boxes after the question
    };
    // はい deletes and then exports, いいえ exports beside the old files, キャンセル does neither and closes
    // with two boxes.
    const Case cases[] = {
        {ui::MsgResult::Yes, false, true, {kDone}},
        {ui::MsgResult::No, true, true, {kDone}},
        {ui::MsgResult::Cancel, true, false, {"処理を中断しました。", "エクスポートに失敗しました。"}},
    };
    for (const Case& c : cases) {
        seed();
        FrmWizExport w;
        prepareExport(w, data, {});
        w.ClearOption()->setChecked(true);
        msgs.clear();
        // Queued ahead, because the question is asked inside Start.
        msgs.answer(c.answer);
        // True even after キャンセル, so the result is judged by the boxes and files.
        EXPECT_TRUE(w.Start());
        ASSERT_GE(msgs.count(), 1);
        const ui::MsgRequest q = msgs.requests().first();
        EXPECT_EQ(q.text, out + QStringLiteral("\r\nの中身を削除します。よろしいですか？\r\n"
                                               "『はい』を押すと削除を実行してバックアップを行います。\r\n"
                                               "『いいえ』を押すと削除を実行せずにバックアップを行います。\r\n"
                                               "『キャンセル』を押すと処理を中止します。"));
        EXPECT_EQ(q.buttons, ui::MsgButtons::YesNoCancel);
        EXPECT_EQ(q.defaultButton, 2);
        // The first box is the question itself, checked above.
        EXPECT_EQ(msgs.texts().mid(1), c.after);
        EXPECT_EQ(QFileInfo::exists(out + QStringLiteral("old.txt")), c.oldStays);
        // Clearing takes the files directly in the folder; subfolders and their contents stay,
        // even after はい.
        EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("sub/keep.txt")));
        EXPECT_EQ(QFileInfo::exists(out + QStringLiteral("QsQuelboHyoka.LST")), c.written);
    }

    // The folder exported from is never emptied: its database, with every
    // report not exported, would go with the old files.
    for (const QString& typed : {data, data + QStringLiteral("./")}) {
        FrmWizExport w;
        prepareExport(w, data, {});
        // Set after prepareExport, which fills in the usual destination. The second spelling, with
        // "./" at the end, names the same folder, so comparing the two texts would miss it.
        w.DestinationBox()->setText(typed);
        w.ClearOption()->setChecked(true);
        msgs.clear();
        // With はい waiting, a question asked by mistake would really delete the database, and the
        // last check of the loop would fail.
        msgs.answer(ui::MsgResult::Yes);
        // Start may return either value here; what must not happen is success without a message.
        EXPECT_FALSE(w.Start() && msgs.texts().isEmpty());
        EXPECT_EQ(msgs.texts(), QStringList{"エクスポート先フォルダが指定されていないか、正しくありません。\r\n"
                                            "エクスポート元と同じフォルダのため、保存先の削除はできません"});
        EXPECT_EQ(names(data), QStringList{"甲"});
    }
}

// Items are first copied into the work folder and the set is packed from there afterwards. A stop
// between items therefore leaves the destination empty, and the work folder, emptied by a run, can
// be neither its destination nor its source.
TEST_F(ExportImportTest, AStopOrAWorkFolderDestinationWritesNothing)
{
    for (const char* name : {"甲", "乙", "丙"})
        report(data, QString::fromUtf8(name), 10 * (1 + int(names(data).size())));
    {
        FrmWizExport w;
        prepareExport(w, data, {});
        // 中止 while the first item is copied; はい to the question before the second.
        const auto status = w.Run().status;
        w.Run().status = [&w, status](const QString& text) {
            if (text.startsWith(QStringLiteral("甲")))
                w.BreakButton()->click();
            status(text);
        };
        EXPECT_TRUE(w.Start());
        EXPECT_EQ(msgs.texts(), (QStringList{"処理を中止します。よろしいですか？", kStopped}));
        EXPECT_TRUE(QDir(out).isEmpty());
        EXPECT_EQ(names(WorkFolder()), QStringList{"甲"});
    }
    {
        const QString inside = WorkFolder() + QStringLiteral("sub");
        ASSERT_TRUE(MakeFolders(inside));
        // The folder itself and one below it are both refused, so a test for equal paths would not
        // be enough.
        for (const QString& destination : {WorkFolder(), inside}) {
            FrmWizExport w;
            prepareExport(w, data, {});
            w.DestinationBox()->setText(destination);
            msgs.clear();
            w.Start();
            EXPECT_EQ(msgs.texts(), QStringList{"エクスポート先フォルダが指定されていないか、正しくありません。"});
            // One of the two paths comes without a closing slash, so it is added before the file
            // name.
            EXPECT_FALSE(QFileInfo::exists(AddBackSlash(destination) + QStringLiteral("QsQuelboHyoka.LST")));
        }
        // Nor are rows listed from there, which the run would empty first.
        ASSERT_TRUE(QFile::copy(data + QStringLiteral("QsHyoka.mdb"), inside + QStringLiteral("/QsHyoka.mdb")));
        FrmWizExport w;
        prepareExport(w, inside, {});
        // Listing from there is allowed and shows the three reports; the refusal comes at the
        // start.
        ASSERT_EQ(w.List()->itemCount(), 3);
        msgs.clear();
        w.Start();
        EXPECT_EQ(msgs.texts(), QStringList{"評価書又は標準画地マスタのフォルダが指定されていないか、正しくありません。"});
        EXPECT_TRUE(QDir(out).isEmpty());
    }
}

// Listing empties the work folder before it reads the set: a set lying there
// is not read from, and stays.
TEST_F(ExportImportTest, NoSetIsReadFromTheWorkFolder)
{
    report(data, QStringLiteral("甲"), 10);
    exportReports({});
    FrmWizImport w;
    // This listing empties the work folder, so the set is placed there afterwards.
    prepareImport(w, folder("dest"));
    const QString inside = WorkFolder() + QStringLiteral("set/");
    ASSERT_TRUE(MakeFolders(inside));
    for (const QString& name : QDir(out).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(out + name, inside + name));
    const QStringList set = QDir(inside).entryList(QDir::Files);
    w.SourceBox()->setText(inside);
    msgs.clear();
    // Refused before the folder is emptied, as the unchanged file list below shows; clearing first
    // would destroy the very set to be read.
    w.SearchButton()->click();
    EXPECT_EQ(msgs.texts(), QStringList{"評価書又は標準画地マスタのフォルダが指定されていないか、正しくありません。"});
    EXPECT_EQ(QDir(inside).entryList(QDir::Files), set);
}

TEST_F(ExportImportTest, NothingIsImportedIntoTheWorkFolder)
{
    report(data, QStringLiteral("甲"), 10);
    exportReports({});
    FrmWizImport w;
    // Listing unpacks into the same folder, so source and destination would be one database.
    prepareImport(w, WorkFolder());
    ASSERT_EQ(w.List()->itemCount(), 1);
    msgs.clear();
    w.Start();
    EXPECT_EQ(msgs.texts(), QStringList{"インポート先フォルダが指定されていないか、正しくありません。"});
    // The unpacked report is still there once: not emptied away and not copied onto itself.
    EXPECT_EQ(names(WorkFolder()), QStringList{"甲"});
}

TEST_F(ExportImportTest, ASourceWithoutADatabaseListsNothingToStart)
{
    ASSERT_TRUE(MakeFolders(data));
    FrmWizExport w;
    prepareExport(w, data, {});
    // Listing such a folder is silent; the one message recorded below comes from starting with no
    // rows.
    EXPECT_EQ(w.List()->itemCount(), 0);
    w.Start();
    EXPECT_EQ(msgs.texts(), QStringList{"対象データにが選択されていません。チェックをつけてください。"});
    EXPECT_TRUE(QDir(out).isEmpty());
}

// With QS_WIZARD_PNG set, the pages of both wizards as the user sees them, to look at.
TEST_F(ExportImportTest, PagesToLookAt)
{
    const QString to = qEnvironmentVariable("QS_WIZARD_PNG");
    if (to.isEmpty())
        GTEST_SKIP() << "QS_WIZARD_PNG not set";
    report(data, QStringLiteral("甲"), 10);
    report(data, QStringLiteral("乙"), 20);
    FrmWizExport e;
    e.show();
    prepareExport(e, data, {QStringLiteral("甲")});
    FrmWizImport i;
    i.show();
    // The import wizard needs a set to list, and the export wizard above was prepared but not
    // started.
    exportReports({});
    prepareImport(i, folder("dest"));
    for (auto [w, name] : {std::pair<TransferWizardFrame*, const char*>{&e, "export"}, {&i, "import"}}) {
        for (int n = 0; n < 4; ++n) {
            w->ShowPage(n);
            // Lets the page change take effect and be laid out before the picture is taken.
            QApplication::processEvents();
            w->grab().save(QStringLiteral("%1/%2_%3.png").arg(to, QString::fromLatin1(name)).arg(n + 1));
        }
    }
}

// Every wizard's list sorts by a click on its header as its page shows it;
// a second click reverses the order, and the header shows which way.
TEST_F(ExportImportTest, EachWizardsListSortsByAClickOnItsHeader)
{
    report(data, QStringLiteral("乙"), 10);
    report(data, QStringLiteral("甲"), 20);
    report(data, QStringLiteral("丙"), 30);
    const struct {
        const char* wizard;
        // Factories, so that each wizard is built in its own turn and is gone before the next one.
        std::function<std::unique_ptr<TransferWizardFrame>()> make;
    } wizards[] = {
        {"エクスポート", [] { return std::make_unique<FrmWizExport>(); }},
        {"インポート", [] { return std::make_unique<FrmWizImport>(); }},
        {"WEB", [] { return std::make_unique<frmWizExportWeb>(); }},
        {"公基インポート", [] { return std::make_unique<FrmWizHikakuImport>(); }},
    };
    for (const auto& c : wizards) {
        SCOPED_TRACE(c.wizard);
        const std::unique_ptr<TransferWizardFrame> w = c.make();
        ctl::ListView& list = *w->List();
        // The rows the frame lists; the header is the same whatever a wizard lists.
        w->ListReports(data);
        w->show();
        // The list sits on a different page depending on the wizard, so pages are turned until it
        // shows. The window must be shown first, since nothing inside a hidden one counts as
        // visible.
        for (int n = 0; n < 4 && !list.isVisible(); ++n)
            w->ShowPage(n);
        ASSERT_TRUE(list.isVisible());
        const auto rows = [&list] {
            QStringList out;
            for (int i = 1; i <= list.itemCount(); ++i)
                out << list.itemAt(i)->text(0);
            return out;
        };
        // Before a click the rows stand in the order the reports were made, which differs from
        // both sorted orders, so each click has a visible effect.
        ASSERT_EQ(rows(), (QStringList{QStringLiteral("乙"), QStringLiteral("甲"), QStringLiteral("丙")}));
        mouse::clickSection(list.header(), 0);
        // Ascending by character code: 丙 is U+4E19, 乙 U+4E59 and 甲 U+7532.
        EXPECT_EQ(rows(), (QStringList{QStringLiteral("丙"), QStringLiteral("乙"), QStringLiteral("甲")}));
        EXPECT_EQ(ColumnPictureOf(list, 0), QStringLiteral("ID_ACE"));
        mouse::clickSection(list.header(), 0);
        EXPECT_EQ(rows(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));
        EXPECT_EQ(ColumnPictureOf(list, 0), QStringLiteral("ID_DEC"));
        // The picture's name alone could be right while no image was loaded, so the header's icon
        // is checked too.
        EXPECT_FALSE(list.headerItem()->icon(0).isNull()) << "the header shows no sort picture";
    }
}

}  // namespace

#include "ExportImportWizardsTest.moc"
