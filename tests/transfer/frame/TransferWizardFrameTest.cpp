/*
 * Drives a four-page wizard built on TransferWizardFrame through its buttons, list, modal display
 * and run, and compares the widget states and message texts that result. A small derived wizard
 * lays out the pages and supplies a run that writes down each item it finishes instead of
 * transferring anything. The fixture first builds databases in a temporary folder: three reports,
 * one trashed report and one standard lot, whose values reappear in the expected rows. Message
 * boxes, beeps and folder pickers go to recorders, so answers must be queued before the action
 * that asks for them.
 */
#include "transfer/frame/TransferWizardFrame.h"

#include "common/AppFolder.h"
#include "common/FileOps.h"
#include "common/Folders.h"
#include "common/widgets/TreeHelpers.h"
#include "db/MduDBCom.h"
#include "common/Rounding.h"
#include "document/CaseNumberText.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "platform/controls/ListView.h"
#include "platform/dao/Database.h"
#include "platform/notice/BeepCounter.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/ui/DialogRecorder.h"
#include "platform/vb/VbError.h"
#include "records/ClsTHyodai.h"
#include "support/BuiltProgramFolder.h"
#include "support/MouseSend.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A wizard on the frame whose run records the items it steps; an item may be
// given errors to raise on its first tries.
class RecordingWizard : public TransferWizardFrame {
public:
    // The frame owns the widgets and hands them out through accessors; a derived wizard only
    // decides which page each sits on. Page 3 gets nothing here because the frame fills it itself.
    RecordingWizard()
        : TransferWizardFrame(QStringLiteral("FrmWizTest"), QStringLiteral("評価書を試します"),
                              QStringLiteral("テストウィザード"), TransferRun::Verb::Export)
    {
        auto* p0 = new QVBoxLayout(Page(0));
        p0->addWidget(KindFrame());
        p0->addWidget(SourceBox());
        p0->addWidget(BrowseButton(0));
        auto* p1 = new QVBoxLayout(Page(1));
        p1->addWidget(DestinationBox());
        p1->addWidget(BrowseButton(1));
        auto* p2 = new QVBoxLayout(Page(2));
        p2->addWidget(List());
        for (int i = 0; i < 3; ++i)
            p2->addWidget(CheckButton(i));
    }

    // Entries read "text:code" and are added only when an item gets past its errors, so an item
    // that was skipped or that ended the run is absent.
    QStringList stepped;
    // The message label as it stood when each item's step began, read before any error is raised.
    QStringList statuses;
    QHash<QString, QList<int>> errors;  // item -> error numbers of its first tries
    QString pressStopAt;                // 中止 is pressed while this item is stepped
    int closeTriesDuringRun = 0;

protected:
    // Hands the frame's checked items to its run object. The work of each item sits inside Guard,
    // so that an error raised there meets the run's own error handling and not the test.
    TransferRun::Outcome RunTransfer() override
    {
        return Run().Run(Items(), [this](const TransferItem& item, std::int32_t code) {
            statuses << MessageLabel()->text();
            // The default empty text matches none of the named items, so this branch stays off
            // unless a test sets pressStopAt. The press comes before the item's own work: the item
            // in hand is still recorded, and a Yes to the question ends the run after it.
            if (item.text == pressStopAt) {
                EXPECT_TRUE(BreakButton()->isEnabled());
                EXPECT_FALSE(StartButton()->isEnabled());
                EXPECT_FALSE(CancelButton()->isEnabled());
                EXPECT_FALSE(BackButton()->isEnabled());
                BreakButton()->click();
                // Closing must have no effect while items are being stepped. The visibility check
                // only makes sense on a shown wizard, so a test that sets pressStopAt has to call
                // show() first.
                close();
                EXPECT_TRUE(isVisible()) << "the close box waits for the run";
            }
            Run().Guard([&] {
                // operator[] gives an item without an entry an empty list, which means no error.
                // Each try takes one number off the front: with {53} the first try raises 53 and a
                // second try of the same item goes through.
                QList<int>& e = errors[item.text];
                if (!e.isEmpty())
                    throw vb::VbError(e.takeFirst(), QString());
                stepped << item.text + QLatin1Char(':') + QString::number(code);
            });
        });
    }
    // The text shown when 開始 finds the destination folder empty or absent; the source side's
    // message comes from the frame.
    QString DestinationMessage() const override
    {
        return QStringLiteral("エクスポート先フォルダが指定されていないか、正しくありません。");
    }
    // Makes the source box the one that the kind options fill and lock.
    bool SourceIsDatabaseSide() const override { return true; }
    // The page on which 次へ insists on a source; BackAndNext meets that refusal on page 0.
    int SourcePage() const override { return 0; }
};

// Stages a program folder and fills the databases afresh for each test, so a test may change rows,
// checks and boxes without affecting the next one.
class TransferWizardFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A fatal failure inside Stage only returns from Stage; the wrapper also ends SetUp, so
        // nothing below runs with an unset app folder.
        ASSERT_NO_FATAL_FAILURE(program_.Stage(dir, app));
        // The trailing slash matters: tests append names straight to these paths and expect the 場所
        // column to show data exactly as written here.
        data = dir.file("data") + QLatin1Char('/');
        out = dir.file("out") + QLatin1Char('/');
        QDir().mkpath(data);
        QDir().mkpath(out);
        SetMstFolder(app + QStringLiteral("Mst"));
        SetMstH01Folder(app + QStringLiteral("MstH01"));
        QDir().mkpath(MstH01Folder());
        QDir().mkpath(TrashFolder());

        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, data, QStringLiteral("H"), true));
        // Creates a report, then overwrites part of its heading row. The code goes last in the
        // parameters because its placeholder, in the WHERE clause, is the last one: 甲 passes ten
        // values and the code fills the eleventh mark.
        const auto add = [&db](const QString& name, const QString& sql, const dao::Params& params) {
            const std::int32_t code = CreateNewHyoka(db, QStringLiteral("H"), name);
            dao::Params p = params;
            p.push_back(vb::Variant(code));
            db.execute(QStringLiteral("UPDATE T_HYODAI SET ") + sql + QStringLiteral(" WHERE F_LINK_CODE = ?"), p);
            return code;
        };
        // These values come back formatted in ReportRowsAndColumns: year 5 and number 123 as "平成
        // 5年(ケ)第   123号", and year 1, month 4, day 1 as "令和元年 4月 1日".
        codes << add(QStringLiteral("甲"),
                     QStringLiteral("F_SAIBAN_NAME = ?, F_JIKEN_NENGO = ?, F_JIKEN_NEN = ?, F_JIKEN_KIGO = ?, "
                                    "F_JIKEN_NO = ?, F_HYOKA_NENGO = ?, F_HYOKA_NEN = ?, F_HYOKA_TUKI = ?, "
                                    "F_HYOKA_HI = ?, F_HYOKA_TYPE = ?"),
                     {vb::Variant(QStringLiteral("東京地裁")), vb::Variant(QStringLiteral("平成")),
                      vb::Variant(std::int32_t(5)), vb::Variant(QStringLiteral("(ケ)")),
                      vb::Variant(QStringLiteral("123")), vb::Variant(QStringLiteral("令和")),
                      vb::Variant(std::int32_t(1)), vb::Variant(std::int16_t(4)), vb::Variant(std::int16_t(1)),
                      vb::Variant(std::int16_t(0))});
        // No era and a seven-digit number, one digit more than the padded width of the case
        // number.
        codes << add(QStringLiteral("乙"), QStringLiteral("F_JIKEN_NENGO = '', F_JIKEN_NO = ?"),
                     {vb::Variant(QStringLiteral("1234567"))});
        // The empty heading: no row at all.
        codes << add(QStringLiteral("丙"), QStringLiteral("F_JIKEN_NO = ''"), {});
        // Works on 丙 because its code was appended just above. Only the heading goes; the item
        // itself stays, so the list still has to show a third row.
        db.execute(QStringLiteral("DELETE FROM T_HYODAI WHERE F_LINK_CODE = ?"), {vb::Variant(codes.last())});
        CloseDB(db);

        dao::Database trash;
        ASSERT_TRUE(OpenProjectDB(trash, TrashFolder(), QStringLiteral("H"), true));
        const std::int32_t gone = CreateNewHyoka(trash, QStringLiteral("H"), QStringLiteral("捨てた物"));
        // F_FOLDER and F_DELETE are what the trash listing shows as place and time, in place of
        // the folder being listed and the update time.
        trash.execute(QStringLiteral("UPDATE T_PROPATY SET F_FOLDER = ?, F_DELETE = ? WHERE F_CODE = ?"),
                      {vb::Variant(data), vb::Variant(QStringLiteral("2024/05/06 07:08:09")), vb::Variant(gone)});
        CloseDB(trash);

        dao::Database lots;
        ASSERT_TRUE(OpenProjectDB(lots, MstH01Folder(), QStringLiteral("K"), true));
        const std::int32_t lot = CreateNewHyoka(lots, QStringLiteral("K"), QStringLiteral("地点1"));
        // F_LINK_CODE ties the lot to its item, while F_CODE is the row's own new code. The name
        // parts 千代田, 5 and 2 are listed as "千代田5-2".
        lots.execute(QStringLiteral("INSERT INTO T_HYOJUN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_JIREI_KBN, "
                                    "F_JIREI_NAME1, F_JIREI_NAME2, F_JIREI_NAME3, F_ADDRESS, F_TIMOKU) "
                                    "VALUES (?, ?, 1, 0, ?, 5, 2, ?, ?)"),
                     {vb::Variant(GetNewCode(lots, QStringLiteral("T_HYOJUN"))), vb::Variant(lot),
                      vb::Variant(QStringLiteral("千代田")), vb::Variant(QStringLiteral("千代田区一番町")),
                      vb::Variant(QStringLiteral("宅地"))});
        CloseDB(lots);
    }
    void TearDown() override
    {
        program_.Restore();
    }

    // Disp with `act` run inside the modal loop; `act` ends it.
    static void disp(RecordingWizard& w, const QString& path, int mode, const std::function<void()>& act)
    {
        // Disp does not return until the wizard is closed, so the action has to be queued
        // beforehand; the zero timer fires once the modal loop runs. A failed ASSERT in act leaves
        // only act, and the close below then still ends the loop, so the test cannot hang.
        QTimer::singleShot(0, &w, [&w, act] {
            act();
            if (w.isVisible())
                w.close();
        });
        w.Disp(path, mode);
    }
    // A wizard on page 4, listed, every row checked, the destination set.
    void readyToRun(RecordingWizard& w)
    {
        w.SourceBox()->setText(data);
        w.DestinationBox()->setText(out);
        // The rows have to be in the list before 全て選択 is pressed, since the button ticks the rows
        // present at that moment. Page index 3 comes last because 開始 is enabled there.
        w.ListReports(data);
        w.CheckButton(0)->click();
        w.ShowPage(3);
    }

    // Declared first and so destroyed last, after program_, which is staged inside it.
    TempDir dir;
    QString app;
    QString data;
    QString out;
    // Codes of 甲, 乙 and 丙 at 0, 1 and 2; the list counts its rows from 1, so codes[0] belongs to
    // itemAt(1).
    QList<std::int32_t> codes;
    // Collects messages over the whole test, so tests that loop over cases clear it before each
    // run.
    ui::MsgRecorder msgs;

private:
    BuiltProgramFolder program_;
};

QStringList columnTitles(const ctl::ListView& list)
{
    QStringList t;
    for (int c = 0; c < list.columnCount(); ++c)
        t << list.headerItem()->text(c);
    return t;
}

// Flattens a row to name, icon key, tag, then columns 1 onward. From column 1 on, column c
// therefore stands at c + 2: the case number in column 5 is read at [7]. The index counts from 1
// and the row must exist.
QStringList rowOf(const ctl::ListView& list, int index)
{
    const ctl::ListView::Item* i = list.itemAt(index);
    QStringList r{i->text(0), ctl::ListView::iconKey(i), ctl::ListView::tag(i)};
    for (int s = 1; s < list.columnCount(); ++s)
        r << i->text(s);
    return r;
}

}  // namespace

TEST_F(TransferWizardFrameTest, CaptionsAndTheLastPage)
{
    RecordingWizard w;
    EXPECT_EQ(w.Header()->text(), QStringLiteral("評価書を試します"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("テストウィザード　 Step 1/4"));
    EXPECT_EQ(w.BackButton()->text(), QStringLiteral("< 戻る(&B)..."));
    EXPECT_EQ(w.NextButton()->text(), QStringLiteral("次へ(&N) >..."));
    EXPECT_EQ(w.StartButton()->text(), QStringLiteral("開始(&G)"));
    EXPECT_EQ(w.CancelButton()->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    EXPECT_EQ(w.BreakButton()->text(), QStringLiteral("中止(&X)"));
    EXPECT_EQ(w.CheckButton(0)->text(), QStringLiteral("全て選択(&A)"));
    EXPECT_EQ(w.CheckButton(1)->text(), QStringLiteral("選択の切替(&S)"));
    EXPECT_EQ(w.CheckButton(2)->text(), QStringLiteral("選択の解除(&X)"));
    EXPECT_EQ(w.KindOption(0)->text(), QStringLiteral("評価書"));
    EXPECT_EQ(w.KindOption(1)->text(), QStringLiteral("標準画地マスタ"));
    EXPECT_FALSE(w.StartButton()->isEnabled());
    EXPECT_FALSE(w.BreakButton()->isEnabled());
    // Only the four base columns exist before a listing; listing reports or standard lots adds
    // five more, making nine.
    EXPECT_EQ(columnTitles(*w.List()), (QStringList{"名前", "種類", "場所", "更新日時"}));
    const auto labels = w.Page(3)->findChildren<QLabel*>();
    QStringList texts;
    for (const QLabel* l : labels)
        texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Step4:準備完了！")));
    EXPECT_TRUE(texts.contains(QStringLiteral("情報の収集が完了しました。『開始』ﾎﾞﾀﾝを押すと処理を開始します。")));
    // These are object names, by which findChild looks the widgets up; renaming one in the frame
    // makes the lookup return null here.
    for (const char* name : {"picTitle", "PanWiz_0", "PanWiz_3", "PanCtl", "CmdBack", "CmdNext", "cmdOK", "CmdCancel",
                             "PBar", "sspMsg", "cmdBreak", "lvwList", "ImTxtMotoPath", "ImTxtSakiPath"})
        EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(TransferWizardFrameTest, BackAndNext)
{
    RecordingWizard w;
    // Emptied explicitly, so the refusal does not depend on what the box holds after construction.
    w.SourceBox()->clear();
    w.NextButton()->click();
    EXPECT_EQ(w.CurrentPage(), 0);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("取込元を選択してください。")});
    EXPECT_EQ(msgs.last().icon, ui::MsgIcon::Exclamation);

    // A folder that does not exist passes 次へ; 開始 refuses it.
    w.SourceBox()->setText(data + QStringLiteral("無い/"));
    w.NextButton()->click();
    EXPECT_EQ(w.CurrentPage(), 1);
    EXPECT_TRUE(w.BackButton()->isEnabled());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("テストウィザード　 Step 2/4"));
    w.BackButton()->click();
    EXPECT_EQ(w.CurrentPage(), 0);
    EXPECT_FALSE(w.BackButton()->isEnabled());
    // Three presses lead from page 0 to page 3 although this test never fills the destination box:
    // 次へ does not ask for it, 開始 does.
    for (int i = 0; i < 3; ++i)
        w.NextButton()->click();
    EXPECT_EQ(w.CurrentPage(), 3);
    EXPECT_FALSE(w.NextButton()->isEnabled());
    EXPECT_TRUE(w.StartButton()->isEnabled());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("テストウィザード　 Step 4/4"));
}

TEST_F(TransferWizardFrameTest, StartRefusesMissingFoldersAndNoCheckedRow)
{
    struct Case {
        QString source;
        QString destination;
        bool check;
        const char* message;
    };
    // Each case spoils exactly one condition, in turn a missing source, an empty destination, a
    // missing destination and no checked row. The order in which 開始 makes its checks is therefore
    // not pinned down.
    const Case cases[] = {
        {data + "無い", out, true, "評価書又は標準画地マスタのフォルダが指定されていないか、正しくありません。"},
        {data, QString(), true, "エクスポート先フォルダが指定されていないか、正しくありません。"},
        {data, out + "無い", true, "エクスポート先フォルダが指定されていないか、正しくありません。"},
        {data, out, false, "対象データにが選択されていません。チェックをつけてください。"},
    };
    for (const Case& c : cases) {
        RecordingWizard w;
        w.show();
        // Rows are always listed from the good folder and the boxes filled afterwards, so the
        // first three cases have checked rows and fail on a folder alone.
        w.ListReports(data);
        w.CheckButton(c.check ? 0 : 2)->click();
        w.SourceBox()->setText(c.source);
        w.DestinationBox()->setText(c.destination);
        w.ShowPage(3);
        msgs.clear();
        w.StartButton()->click();
        // Exactly one message, so a refused start neither asks further nor reports completion.
        EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(w.stepped.isEmpty());
    }
}

TEST_F(TransferWizardFrameTest, ReportRowsAndColumns)
{
    RecordingWizard w;
    w.ListReports(data);
    EXPECT_EQ(columnTitles(*w.List()),
              (QStringList{"名前", "種類", "場所", "更新日時", "裁判所", "事件番号", "評価日", "場所", "更新日時"}));
    // The base 場所 and 更新日時 at 2 and 3 are hidden, because the same values are shown again in the
    // last two columns, 7 and 8.
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(w.List()->isColumnHidden(c), c == 2 || c == 3) << c;
    ASSERT_EQ(w.List()->itemCount(), 3);
    const QStringList first = rowOf(*w.List(), 1);
    EXPECT_EQ(first.mid(0, 4), (QStringList{"甲", "ID_HYOKA", QString::number(codes[0]), "通常評価"}));
    // The row shows the item's picture, as the home list does.
    EXPECT_FALSE(w.List()->itemAt(1)->icon(0).isNull());
    EXPECT_EQ(first[4], data);
    EXPECT_EQ(first[6], QStringLiteral("東京地裁"));
    // The year is padded to two places and the number to six, hence three spaces before 123.
    EXPECT_EQ(first[7], QStringLiteral("平成 5年(ケ)第   123号"));
    EXPECT_EQ(first[8], QStringLiteral("令和元年 4月 1日"));
    EXPECT_EQ(first[9], first[4]);
    EXPECT_EQ(first[10], first[5]);
    // Seven digits stand unpadded; the report without a heading has no case and no date.
    EXPECT_EQ(rowOf(*w.List(), 2)[7], QStringLiteral(" 0年第1234567号"));
    // A missing heading reads as a cleared one.
    ClsTHyodai cleared;
    cleared.Clear();
    // The expected text is built from a cleared heading through the same formatter, so the test
    // follows the defaults of Clear() instead of spelling them out.
    EXPECT_EQ(rowOf(*w.List(), 3)[7],
              CaseNumberText(CnvStrVal(cleared.COLDATA("F_JIKEN_NENGO")), CnvLngVal(cleared.COLDATA("F_JIKEN_NEN")),
                             CnvStrVal(cleared.COLDATA("F_JIKEN_KIGO")), CnvStrVal(cleared.COLDATA("F_JIKEN_NO"))));
    // Year 0 alone prints nothing when all the texts are empty, whereas 乙, which has a number,
    // prints " 0年".
    EXPECT_EQ(CaseNumberText(QString(), 0, QString(), QString()), QString());
    EXPECT_EQ(rowOf(*w.List(), 3)[0], QStringLiteral("丙"));

    // The trash shows where an item came from and when it was deleted.
    w.ListReports(TrashFolder());
    ASSERT_EQ(w.List()->itemCount(), 1);
    EXPECT_EQ(rowOf(*w.List(), 1)[4], data);
    EXPECT_EQ(rowOf(*w.List(), 1)[5], QStringLiteral("2024/05/06 07:08:09"));

    // No database of the kind: an empty list and no message.
    w.ListReports(out);
    // The out folder was created without any database, and data holds reports but no standard
    // lots. Both listings must also drop the rows of the one before.
    EXPECT_EQ(w.List()->itemCount(), 0);
    w.ListStandardLots(data);
    EXPECT_EQ(w.List()->itemCount(), 0);
    EXPECT_EQ(msgs.count(), 0);
}

// A lot uses the same nine-column shape as a report, with 番号, 所在 and 地目 where a report has court,
// case number and date. The offsets of rowOf apply, so 番号 in column 4 is read at r[6].
TEST_F(TransferWizardFrameTest, StandardLotRows)
{
    RecordingWizard w;
    w.ListStandardLots(MstH01Folder());
    EXPECT_EQ(columnTitles(*w.List()),
              (QStringList{"名前", "種類", "場所", "更新日時", "番号", "所在", "地目", "場所", "更新日時"}));
    ASSERT_EQ(w.List()->itemCount(), 1);
    const QStringList r = rowOf(*w.List(), 1);
    EXPECT_EQ(r[0], QStringLiteral("地点1"));
    EXPECT_EQ(r[1], QStringLiteral("ID_MSTH01"));
    EXPECT_FALSE(w.List()->itemAt(1)->icon(0).isNull());
    EXPECT_EQ(r[3], QStringLiteral("標準画地"));
    EXPECT_EQ(r[6], QStringLiteral("千代田5-2"));
    EXPECT_EQ(r[7], QStringLiteral("千代田区一番町"));
    EXPECT_EQ(r[8], QStringLiteral("宅地"));
}

TEST_F(TransferWizardFrameTest, CheckButtonsAndSorting)
{
    RecordingWizard w;
    w.ListReports(data);
    ctl::ListView& list = *w.List();
    ctl::ListView::setChecked(list.itemAt(1), true);
    // The switch inverts every row: with only 甲 ticked beforehand, 乙 and 丙 end up ticked and 甲
    // clear, which gives two.
    w.CheckButton(1)->click();
    EXPECT_EQ(w.CountChecked(), 2);
    EXPECT_FALSE(ctl::ListView::isChecked(list.itemAt(1)));
    w.CheckButton(0)->click();
    EXPECT_EQ(w.CountChecked(), 3);
    w.CheckButton(2)->click();
    EXPECT_EQ(w.CountChecked(), 0);


    // Clicks on the header of the list as its page shows it.
    w.show();
    w.ShowPage(2);
    // The header clicks need a header that is laid out on screen, so a hidden list ends the test
    // here and not in a misleading sort failure.
    ASSERT_TRUE(list.isVisible());
    const auto namesInOrder = [&list] {
        QStringList out;
        for (int i = 1; i <= list.itemCount(); ++i)
            out << list.itemAt(i)->text(0);
        return out;
    };
    mouse::clickSection(list.header(), 0);
    EXPECT_EQ(SortOrderOf(list), 0);
    EXPECT_EQ(ColumnPictureOf(list, 0), QStringLiteral("ID_ACE"));
    // Ascending agrees with Unicode order, 丙 (4E19), 乙 (4E59), 甲 (7532). That is the reverse of
    // the order of creation, so an unsorted list cannot pass.
    EXPECT_EQ(namesInOrder(), (QStringList{QStringLiteral("丙"), QStringLiteral("乙"), QStringLiteral("甲")}));
    mouse::clickSection(list.header(), 0);
    EXPECT_EQ(SortOrderOf(list), 1);
    EXPECT_EQ(ColumnPictureOf(list, 0), QStringLiteral("ID_DEC"));
    EXPECT_EQ(namesInOrder(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));
    // Another column sorts ascending and takes the picture.
    mouse::clickSection(list.header(), 1);
    EXPECT_EQ(SortColumnOf(list), 1);
    EXPECT_EQ(SortOrderOf(list), 0);
    EXPECT_EQ(ColumnPictureOf(list, 0), QString());
    EXPECT_EQ(ColumnPictureOf(list, 1), QStringLiteral("ID_ACE"));
}

TEST_F(TransferWizardFrameTest, KindOptionSetsTheDatabaseSideBox)
{
    RecordingWizard w;
    // Mode 1 opens with standard lots chosen; their folder is fixed, so the box and its browse
    // button are locked.
    disp(w, data, 1, [&] {
        EXPECT_TRUE(w.KindOption(1)->isChecked());
        EXPECT_EQ(w.SourceBox()->text(), MstH01Folder());
        EXPECT_FALSE(w.SourceBox()->isEnabled());
        EXPECT_FALSE(w.BrowseButton(0)->isEnabled());
        // A click in the blank part beside the caption.
        QRadioButton* reports = w.KindOption(0);
        // Makes sure the point clicked next lies to the right of the caption; with a narrower
        // button the click would land on the text and show nothing about the blank part.
        ASSERT_GT(reports->width() - 2, reports->sizeHint().width());
        mouse::click(reports, QPoint(reports->width() - 2, reports->height() / 2));
        // Going back to reports brings back the path given to Disp, not the lot folder that stood
        // in the box meanwhile.
        EXPECT_EQ(w.SourceBox()->text(), data);
        EXPECT_TRUE(w.SourceBox()->isEnabled());
        EXPECT_TRUE(w.BrowseButton(0)->isEnabled());
    });
}

TEST_F(TransferWizardFrameTest, RunStepsTheCheckedRows)
{
    RecordingWizard w;
    readyToRun(w);
    // Row 2 is 乙, so a run that ignored the checks would show up as a third entry in stepped.
    ctl::ListView::setChecked(w.List()->itemAt(2), false);
    EXPECT_TRUE(w.Start());
    EXPECT_EQ(w.stepped, (QStringList{"甲:" + QString::number(codes[0]), "丙:" + QString::number(codes[2])}));
    EXPECT_EQ(w.statuses, (QStringList{"甲をエクスポートしています...", "丙をエクスポートしています..."}));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("完了しました。")});
    EXPECT_TRUE(w.MessageLabel()->text().isEmpty());
    EXPECT_TRUE(w.StartButton()->isEnabled());
    EXPECT_FALSE(w.BreakButton()->isEnabled());
    EXPECT_TRUE(w.CancelButton()->isEnabled());
    // Two rows were run, so the bar's range is a fixed 100 and not the number of items.
    EXPECT_EQ(w.ProgressBar()->maximum(), 100);
}

TEST_F(TransferWizardFrameTest, StopQuestion)
{
    struct Case {
        ui::MsgResult answer;
        QStringList stepped;
        QString closing;
    };
    // No lets the run go through all three items and end normally. Yes ends it after 甲, which was
    // already in hand when 中止 was pressed.
    const Case cases[] = {
        {ui::MsgResult::No, {"甲", "乙", "丙"}, "完了しました。"},
        {ui::MsgResult::Yes, {"甲"}, "処理を中止しました。"},
    };
    for (const Case& c : cases) {
        RecordingWizard w;
        w.show();
        readyToRun(w);
        w.pressStopAt = QStringLiteral("甲");
        msgs.clear();
        msgs.answer(c.answer);
        // Start returns true for a stopped run too; the closing message is what tells the two
        // endings apart.
        EXPECT_TRUE(w.Start());
        QStringList names;
        for (const QString& s : w.stepped)
            names << s.section(QLatin1Char(':'), 0, 0);
        EXPECT_EQ(names, c.stepped);
        EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("処理を中止します。よろしいですか？"), c.closing}));
        EXPECT_TRUE(w.isVisible()) << "the close box did nothing under the run";
    }
}

TEST_F(TransferWizardFrameTest, ErrorRule)
{
    struct Case {
        QList<int> errorsOfB;
        QList<ui::MsgResult> answers;
        QStringList stepped;
        QStringList texts;
    };
    const QString retry = QStringLiteral("エラー番号 53が発生しました。 継続しますか？");
    // Error 53 asks: Ok tries 乙 again, which succeeds as its only error is used up, and Cancel
    // leaves 乙 out but still steps 丙, without the completion message. Error 62 asks nothing and
    // ends the run at once, so 丙 is never reached.
    const Case cases[] = {
        {{53}, {ui::MsgResult::Ok}, {"甲", "乙", "丙"}, {retry, "完了しました。"}},
        {{53}, {ui::MsgResult::Cancel}, {"甲", "丙"}, {retry}},
        {{62}, {}, {"甲"}, {"一部データが不正です。処理は終了します。"}},
    };
    for (const Case& c : cases) {
        RecordingWizard w;
        readyToRun(w);
        w.errors[QStringLiteral("乙")] = c.errorsOfB;
        msgs.clear();
        for (ui::MsgResult a : c.answers)
            msgs.answer(a);
        ui::BeepCounter beeps;
        EXPECT_TRUE(w.Start());
        QStringList names;
        for (const QString& s : w.stepped)
            names << s.section(QLatin1Char(':'), 0, 0);
        EXPECT_EQ(names, c.stepped);
        EXPECT_EQ(msgs.texts(), c.texts);
        // One beep per run however it ends, also when no completion message appears.
        EXPECT_EQ(beeps.count(), 1);
    }
}

TEST_F(TransferWizardFrameTest, CloseBoxHidesAndKeepsTheRows)
{
    RecordingWizard w;
    disp(w, data, 0, [&] {
        EXPECT_EQ(w.SourceBox()->text(), data);
        w.ListReports(data);
        ctl::ListView::setChecked(w.List()->itemAt(2), true);
        // Moves off page 0 before closing, so that the second display proves it starts again from
        // the first page.
        w.NextButton()->click();
        w.close();
    });
    EXPECT_FALSE(w.isVisible());
    disp(w, data, 0, [&] {
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.CurrentPage(), 0);
        ASSERT_EQ(w.List()->itemCount(), 3);
        // The check set during the first display survives: closing by the box only hides the
        // wizard, and displaying it again does not list anew.
        EXPECT_TRUE(ctl::ListView::isChecked(w.List()->itemAt(2)));
        EXPECT_EQ(w.CountChecked(), 1);
        EXPECT_TRUE(w.MasterDb().isOpen());
        w.CancelButton()->click();
    });
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.MasterDb().isOpen()) << "ｷｬﾝｾﾙ closes the master connection";
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(w.Focus().UpperBound(), -1);
}

// Browse starts at the box's folder only when it exists; a cancelled picker leaves the box.
TEST_F(TransferWizardFrameTest, BrowseStartsAtAnExistingFolder)
{
    struct Case {
        int button;
        QString box;
        QString startsAt;
        QString chosen;
        QString after;
    };
    // An empty chosen path stands for a cancelled picker. An accepted path arrives without its
    // trailing slash and goes into the box that way, hence chopped(1) in the expected text.
    const Case cases[] = {
        {0, data, data, out, out.chopped(1)},
        {1, out + "無い", QString(), data, data.chopped(1)},
        {1, out, out, QString(), out},
    };
    for (const Case& c : cases) {
        RecordingWizard w;
        QLineEdit* box = c.button == 0 ? w.SourceBox() : w.DestinationBox();
        box->setText(c.box);
        ui::DialogRecorder dialogs;
        if (c.chosen.isEmpty())
            dialogs.cancel();
        else
            dialogs.acceptPath(c.chosen.chopped(1));
        w.BrowseButton(c.button)->click();
        ASSERT_EQ(dialogs.count(), 1);
        // Both sides get a trailing slash, so the comparison is about the folder and not about how
        // its path ends.
        EXPECT_EQ(AddBackSlash(dialogs.last().initialDir), AddBackSlash(c.startsAt)) << c.box.toStdString();
        EXPECT_EQ(box->text(), c.after);
    }
}

// With QS_WIZARD_PNG set, the pages as the user sees them, to look at.
TEST_F(TransferWizardFrameTest, PagesToLookAt)
{
    const QString to = qEnvironmentVariable("QS_WIZARD_PNG");
    if (to.isEmpty())
        GTEST_SKIP() << "QS_WIZARD_PNG not set";
    RecordingWizard w;
    w.show();
    readyToRun(w);
    ctl::ListView::setChecked(w.List()->itemAt(2), false);
    for (int n = 0; n < 4; ++n) {
        w.ShowPage(n);
        // Lets the page just shown be laid out and painted before it is grabbed.
        QApplication::processEvents();
        // Writes transfer_1.png to transfer_4.png; the folder must exist beforehand, as saving
        // does not create it.
        w.grab().save(QStringLiteral("%1/transfer_%2.png").arg(to).arg(n + 1));
    }
}
