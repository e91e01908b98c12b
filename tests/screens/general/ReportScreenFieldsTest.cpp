// The report-screen frame's fields with masters offscreen: Down into the pick
// list, a number field taking the code alone, the master editor's phrase at
// the caret; and the screens opened hidden as the full recalculation opens
// them, leaving their rows as loaded.
#include "screens/general/QuickInputFixture.h"
#include "screens/general/GeneralForms.h"
#include "screens/general/ReportScreenFrame.h"
#include "screens/general/ScreenRow.h"
#include "screens/general/frmH10.h"

#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "document/TreeQueries.h"
#include "masters/PickListOwner.h"
#include "masters/frmListBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/ListBox.h"
#include "records/ClsTHyodai.h"

#include <QGridLayout>
#include "support/KeySend.h"

namespace {

// Runs the event loop until the widget has the focus. It gives up quietly after 100 rounds, so a
// caller that depends on the focus has to check it afterwards.
void frameWaitFocus(QWidget* w)
{
    for (int i = 0; i < 100 && QApplication::focusWidget() != w; ++i)
        QCoreApplication::processEvents();
}

// The master editor in picking mode: answers from a queue.
class FrameEditorStub : public QWidget {
    Q_OBJECT
public:
    // Static because the registered factory creates the editor and the test never holds the
    // instance. The queue outlives each editor and each test, so a test sets or clears it before a
    // pick.
    static inline QStringList answers;
    static inline QString lastTitle;
    // Invokable so that it can be called by name through the meta-object, as the stub shares no
    // form base class. An empty queue gives an empty string, which stands for nothing chosen.
    Q_INVOKABLE QString ShowForm(const QString&, const QString& kind, bool, int)
    {
        lastTitle = kind;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// An era text and a code number field with its master on the heading row.
class CodeScreen : public ReportScreenFrame {
public:
    // The numbers passed to AddText and AddNumber are the indexes under which the tests find the
    // fields: ImText1[0], ImNumber1[3] and ImNumber1[5].
    CodeScreen() : ReportScreenFrame(QStringLiteral("frmH97"), QStringLiteral("試験"), QStringLiteral("ホーム > 試験"), 1)
    {
        // The row lists the same three columns that the fields below are bound to.
        SetRow(std::make_unique<ScreenRow>([] { return std::make_unique<ClsTHyodai>(); },
                                           QStringList{"F_JIKEN_NENGO", "F_GENCHO_NENGO_CODE",
                                                       "F_HYOKA_NENGO_CODE"}));
        QGridLayout* g = AddPage(QStringLiteral("1 試験"));
        g->addWidget(AddText(0, "F_JIKEN_NENGO", QStringLiteral("和暦"), QStringLiteral("era")), 0, 0);
        g->addWidget(AddNumber(3, "F_GENCHO_NENGO_CODE", QStringLiteral("code"), QStringLiteral("##0"), 0, 99,
                               QStringLiteral("区域区分")),
                     1, 0);
        // Uses the same era master as the text field above, but a number field has to turn the
        // chosen name into a code.
        g->addWidget(AddNumber(5, "F_HYOKA_NENGO_CODE", QStringLiteral("eraCode"), QStringLiteral("##0"), 0, 99,
                               QStringLiteral("和暦")),
                     2, 0);
    }
};

using ReportFieldsTest = QuickInputTest;

}  // namespace

// Takes a number field's code by three ways: from a list row, from an editor answer with a code in
// front, and from an era name without one.
TEST_F(ReportFieldsTest, DownEntersTheListAndANumberFieldTakesTheCodeAlone)
{
    RegisterForm("frmMst", [] { return new FrameEditorStub; });
    const std::int32_t root = GetParentNo(hdb, report, 0);
    {
        // The screen lives in its own block so that it is closed and gone before the stored row is
        // read below.
        CodeScreen s;
        s.ShowForm(reportFolder, report, root, false);
        ASSERT_TRUE(keys::showActive(&s));
        frmListBox* list = s.PickList()->List();

        ctl::ImText* era = s.ImText1[0];
        era->setFocus();
        frameWaitFocus(era);
        // Names the current field to the pick list directly, so the list does not depend on when
        // the focus change arrives.
        s.PickList()->FieldFocused(era);
        ASSERT_TRUE(list->isVisible());
        keys::press(Qt::Key_Down, Qt::NoModifier, QString(), era);
        frameWaitFocus(list->list());
        EXPECT_EQ(QApplication::focusWidget(), list->list());

        // From the list: the code of the row, not its text.
        ctl::ImNumber* code = s.ImNumber1[3];
        code->setFocus();
        frameWaitFocus(code);
        s.PickList()->FieldFocused(code);
        ASSERT_TRUE(list->isVisible());
        // List rows count from 0, so index 1 is the second row. The part before the hyphen is the
        // code: choosing this row must leave 2 in the field.
        ASSERT_EQ(list->list()->list(1), "2-非線引都市計画区域");
        list->list()->setListIndex(1);
        list->Choose();
        EXPECT_EQ(code->value(), 2);
        EXPECT_EQ(code->text(), "2");

        // From the master editor likewise.
        code->setFocus();
        frameWaitFocus(code);
        s.PickList()->FieldFocused(code);
        FrameEditorStub::answers = {"3-市街化調整区域"};
        // Calls the menu item's slot directly. The editor stub answers 3-市街化調整区域, and the field
        // keeps just the 3, replacing the 2 from the list.
        s.mnuEditMstShow_Click();
        EXPECT_EQ(FrameEditorStub::lastTitle, "区域区分");
        EXPECT_EQ(code->value(), 3);

        // An era is picked by its name: its code is its place in the era list.
        ctl::ImNumber* eraCode = s.ImNumber1[5];
        // These answers carry no code before a hyphen, so the field must look the name up. The
        // first pair is written out because bare braces alone would give the loop's list no
        // element type.
        for (const auto& [chosen, place] : {std::pair{"平成", 2}, {"昭和", 3}, {"明治", 0}}) {
            eraCode->setFocus();
            frameWaitFocus(eraCode);
            s.PickList()->FieldFocused(eraCode);
            FrameEditorStub::answers = {QString::fromUtf8(chosen)};
            s.mnuEditMstShow_Click();
            EXPECT_EQ(FrameEditorStub::lastTitle, "和暦");
            EXPECT_EQ(eraCode->value(), place) << chosen;
        }
        // Closing saves the row, which the query below relies on.
        s.close();
    }
    dao::Recordset rs = hdb.openSnapshot("SELECT F_GENCHO_NENGO_CODE FROM T_HYODAI WHERE F_LINK_CODE = ?",
                                         {vb::Variant(report)});
    // The 3 is the editor's pick, not the list's earlier 2, and the era picks went to another
    // column.
    EXPECT_EQ(CnvLngVal(rs.value(0)), 3);
    EXPECT_EQ(boxes.count(), 0);
}

// The court is a phrase field of the real cover screen: a chosen phrase goes into the text and
// does not replace the whole of it.
TEST_F(ReportFieldsTest, MasterShowOnTheCourtInsertsAPhraseAtTheCaret)
{
    RegisterForm("frmMst", [] { return new FrameEditorStub; });
    frmH10 s;
    s.ShowForm(reportFolder, report, GetParentNo(hdb, report, 0), false);
    ASSERT_TRUE(keys::showActive(&s));
    ctl::ImText* court = s.ImText1[19];
    court->setText("前の後");
    court->setFocus();
    frameWaitFocus(court);
    s.PickList()->FieldFocused(court);
    // Start 1 and length 1 select the の of 前の後, so the phrase lands between 前 and 後. The selection
    // is set after the focus has settled.
    court->setSelStart(1);
    court->setSelLength(1);
    FrameEditorStub::answers = {"挿入句"};
    s.mnuEditMstShow_Click();
    EXPECT_EQ(FrameEditorStub::lastTitle, "裁判所");
    EXPECT_EQ(court->text(), "前挿入句後");
    // Nothing chosen leaves the text.
    court->setFocus();
    frameWaitFocus(court);
    // With the queue empty the editor returns an empty string, which must not delete anything from
    // the text.
    FrameEditorStub::answers.clear();
    s.mnuEditMstShow_Click();
    EXPECT_EQ(court->text(), "前挿入句後");
    s.close();
    EXPECT_EQ(boxes.count(), 0);
}

// Opening and closing a screen without an edit must write back the values it loaded, whether or
// not its fields show them.
TEST_F(ReportFieldsTest, OpenedHiddenByNameTheScreensShowNothingAndLeaveTheirRowsAsLoaded)
{
    RegisterGeneralForms();
    const std::int32_t root = GetParentNo(hdb, report, 0);
    // The scale 80, first page 3 and unit 1 differ from the 100, 1 and 0 that a new report shows,
    // so a default written over them would be noticed. The Null catches a save that turns it into
    // an empty text.
    hdb.execute("UPDATE T_HYODAI SET F_SAIBAN_NAME = '東京', F_HYOKA_BUN = '正常価格', F_PRINT_SCALE = 80, "
                "F_PAGE_START = 3, F_PRINT_TANI = 1, F_LAST_BUN = NULL WHERE F_LINK_CODE = ?",
                {vb::Variant(report)});
    // Reads every column as name=value and marks Null apart from an empty text, so a change
    // between the two counts as a difference.
    auto row = [&] {
        dao::Recordset rs = hdb.openSnapshot("SELECT * FROM T_HYODAI WHERE F_LINK_CODE = ?", {vb::Variant(report)});
        QStringList out;
        for (int i = 0; i < rs.fieldCount(); ++i)
            out << rs.fieldName(i) + QLatin1Char('=') + (rs.value(i).isNull() ? QStringLiteral("<null>") : CnvStrVal(rs.value(i)));
        return out;
    };
    // Taken once before the loop: each screen is compared with the starting row, not with what the
    // previous screen left.
    const QStringList before = row();
    for (const char* name : {"frmH10", "frmH12", "frmH13"}) {
        SCOPED_TRACE(name);
        QWidget* w = NewFormByName(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr);
        // No compute step: the recalculation finds no CreateBun and walks on.
        EXPECT_LT(w->metaObject()->indexOfMethod("CreateBun()"), 0);
        EXPECT_TRUE(CallFormMethod(w, "ShowForm", {reportFolder, report, root, false}));
        EXPECT_FALSE(w->isVisible());
        // Close comes before the release because a screen saves on closing, even if it was never
        // shown. Without it the comparison below would not cover the save.
        w->close();
        ReleaseForm(w);
        // Joined into one standard string so that a failure prints both rows readably.
        EXPECT_EQ(row().join('|').toStdString(), before.join('|').toStdString());
    }
    EXPECT_EQ(boxes.count(), 0);
}

#include "ReportScreenFieldsTest.moc"
