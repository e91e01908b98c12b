// The archive import window over an editor-like owner: a single import fills
// the owner's grid, a refused archive leaves it, the bulk run moves the
// owner's category combo to the last prefecture and shows its stored rows.
#include "masters/frmMst00.h"

#include "common/widgets/ClaSpread.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ListHelpers.h"
#include "masters/MasterForms.h"
#include "masters/MstImportFixture.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/text/Cp932.h"
#include "platform/ui/DialogRecorder.h"
#include "platform/vb/Variant.h"
#include "support/LhaCraft.h"
#include "support/KeySend.h"
#include "support/LhaPack.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The parts of the master editor the import window reaches: its grid (check
// column, then the five municipality columns) and its category combo.
struct ImportOwner {
    ImportOwner()
    {
        auto* layout = new QVBoxLayout(&window);
        combo = new ctl::ComboBox(&window);
        combo->setObjectName("cboKbn");
        combo->addItems({QString::fromUtf8("13-東京都"), QString::fromUtf8("47-沖縄県")});
        layout->addWidget(combo);
        grid = new SpreadGrid(&window);
        layout->addWidget(grid);
        spd.StartObject(grid);
        spd.setMaxCols(6);
        spd.setMaxRows(3);
        for (int r = 1; r <= 3; ++r)
            spd.setCellText(2, r, vb::Variant(QString("old%1").arg(r)));
    }
    QStringList rows()
    {
        QStringList out;
        for (int r = 1; r <= spd.MaxRows(); ++r) {
            QStringList line;
            for (int c = 2; c <= 6; ++c)
                line << spd.CellText(c, r);
            out << line.join('|');
        }
        return out;
    }
    QWidget window;
    ctl::ComboBox* combo = nullptr;
    SpreadGrid* grid = nullptr;
    ClaSpread spd;
};

}  // namespace

class frmMst00Test : public MstImportTest {};

TEST_F(frmMst00Test, SingleImportFillsTheGridAndAFailureLeavesIt)
{
    RegisterMasterForms();
    ASSERT_TRUE(IsFormClassRegistered("frmMst00"));
    ImportOwner owner;
    frmMst00 w;
    w.prepare(&owner.window, owner.grid, 3, 13);
    EXPECT_EQ(w.fileLabel()->text(), QString::fromUtf8("読込ファイル名：[SIKUCHOU]"));
    const QStringList old = owner.rows();

    w.readOne();  // no folder yet
    EXPECT_EQ(boxes.last().text, QString::fromUtf8("『参照』ﾎﾞﾀﾝを押下してﾃﾞｰﾀが入っている場所を指定してください。"));
    EXPECT_EQ(owner.rows(), old);

    // A stored archive whose member names a drive: refused, grid as it was.
    QDir().mkpath(medium.file("data13"));
    ASSERT_TRUE(lha_craft::writeStoredArchive(medium.file("data13/SIKUCHOU.LZH"),
                                               {{"C:SIKUCHOU.TXT", "13,13101,x,y,a,,b,c\r\n", 0, {}}}));
    w.folderEdit()->setText(medium.file("data13"));
    boxes.clear();
    w.readOne();
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8("ﾌｧｲﾙの解凍に失敗しました。")});
    EXPECT_EQ(owner.rows(), old);

    ASSERT_TRUE(QFile::remove(medium.file("data13/SIKUCHOU.LZH")));
    ASSERT_TRUE(QFile::copy(fixtureArchive(), medium.file("data13/SIKUCHOU.LZH")));
    boxes.clear();
    boxes.answer(ui::MsgResult::Ok);
    w.readOne();
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8("読込を開始します。よろしいですか？")});
    EXPECT_EQ(w.statusEdit()->text(), QString::fromUtf8("終了しました！"));
    QStringList expected;
    for (const MstArchiveImport::Row& r : kFixtureRows)
        expected << r.join('|');
    EXPECT_EQ(owner.rows(), expected);  // the prefecture's row is the grid's last
    EXPECT_TRUE(stored("T_SHIKU", 13).isEmpty());  // the editor's save stores it, not the import

    w.show();
    w.grab().save("/tmp/frmMst00.png");
}

TEST_F(frmMst00Test, BulkRunLeavesTheOwnerOnTheLastPrefectureWithItsStoredRows)
{
    for (int p : {13, 47}) {
        const QString folder = medium.file(QString("data%1").arg(p));
        QDir().mkpath(folder);
        ASSERT_TRUE(lha_pack::writeArchive(
            folder + "/SIKUCHOU.LZH",
            {{"SIKUCHOU.TXT", cp932::encode(QString::fromUtf8("%1,%2,x,y,町%1,,B%1,A%1\r\n").arg(p).arg(p * 1000 + 201))}}));
    }
    ImportOwner owner;
    owner.combo->setListIndex(0);
    frmMst00 w;
    w.prepare(&owner.window, owner.grid, 3, 13);
    w.folderEdit()->setText(medium.path());
    w.readAll();
    EXPECT_EQ(GetCboCode(*owner.combo), 47);
    EXPECT_EQ(owner.rows(), (QStringList{QString::fromUtf8("47201|町47|町47|A47|B47"),
                                         QString::fromUtf8("900|沖縄県||沖縄|沖縄")}));
    EXPECT_EQ(stored("T_SHIKU", 13).size(), 2);
    EXPECT_EQ(stored("T_SHIKU", 47), (QStringList{QString::fromUtf8("1|47201|町47|町47|A47|B47"),
                                                  QString::fromUtf8("2|900|沖縄県||沖縄|沖縄")}));
    EXPECT_EQ(boxes.last().text, QString::fromUtf8("完了しました。"));
    EXPECT_EQ(boxes.texts().filter(QString::fromUtf8("に市区町村データが存在しません！")).size(), 45);
}

// Enter in the folder box, a path typed, presses no button: neither the
// folder picker of 参照 nor a reading starts.
TEST_F(frmMst00Test, EnterInTheFolderBoxPressesNoButton)
{
    ui::DialogRecorder pickers;
    ImportOwner owner;
    const QStringList old = owner.rows();
    frmMst00 w;
    bool open = false;
    QWidget* focused = nullptr;
    QTimer::singleShot(0, &w, [&] {
        keys::showActive(&w);
        keys::focus(w.folderEdit());
        keys::type(medium.path());
        keys::enter();
        open = w.isVisible();
        focused = QApplication::focusWidget();
        w.reject();
    });
    w.ShowForm(&owner.window, owner.grid, 3, 13);
    EXPECT_TRUE(open);
    // It moves on to the next field, the status box.
    EXPECT_EQ(focused, w.findChild<QWidget*>(QStringLiteral("txtStatus")));
    EXPECT_EQ(pickers.count(), 0);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(owner.rows(), old);
}
