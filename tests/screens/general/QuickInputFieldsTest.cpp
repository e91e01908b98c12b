// The quick-input frame's fields offscreen: code fields and their names, the
// master editor's pick, the Enter order and the list, read and save failures,
// and the main window's status and progress while reading and saving.
#include "screens/general/QuickInputDialog.h"
#include "screens/general/QuickInputFixture.h"

#include "common/TextHelpers.h"
#include "common/widgets/FormRegistry.h"
#include "masters/MasterForms.h"
#include "masters/PickListOwner.h"
#include "masters/frmListBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/ListBox.h"
#include "platform/vb/VbError.h"
#include "support/KeySend.h"

#include <QPushButton>
#include <QVariantList>

namespace {

// A word field with a list, a code field with its name field, and a phrase field.
class CodedQuickInput : public QuickInputDialog {
public:
    CodedQuickInput() : QuickInputDialog(QStringLiteral("frmDlgCodedTest"), QStringLiteral("区域"))
    {
        AddText(1, QStringLiteral("F_HINTO"), QStringLiteral("T_YURETU_5"));
        AddNumber(2, QStringLiteral("F_KUIKI_KBN_CODE"), QStringLiteral("0"), 0, 99);
        AddText(3, QStringLiteral("F_KUIKI_KBN"), QString());
        SetCodeField(2, QStringLiteral("T_KUIKI_KBN"), 3);
        AddText(4, QStringLiteral("F_SONOTA_KISEI"), QStringLiteral("T_SAIBANSHO"));
    }

protected:
    QString ComposeBun() override
    {
        QString s;
        for (int i : {1, 3, 4})
            if (!Text(i)->text().isEmpty())
                s = AddSuffix(s, QStringLiteral("\r\n")) + Text(i)->text();
        return ConvTouten(s);
    }
};

// The same whose stored answers cannot be read (a locked table).
class FailingReadQuickInput : public CodedQuickInput {
protected:
    void LoadAnswers(dao::Database&, std::int32_t, std::int32_t) override
    {
        throw vb::VbError(3218, QStringLiteral("ロックされています。"));
    }
};

constexpr std::int32_t kCodedNode = 9;

void waitFocusOn(QWidget* w)
{
    for (int i = 0; i < 100 && QApplication::focusWidget() != w; ++i)
        QCoreApplication::processEvents();
}

// The master editor in picking mode: answers from a queue, records the call.
class PickingEditorStub : public QWidget {
    Q_OBJECT
public:
    static inline QStringList answers;
    static inline QVariantList lastCall;
    Q_INVOKABLE QString ShowForm(const QString& folder, const QString& kind, bool pick, int category)
    {
        lastCall = {folder, kind, pick, category};
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// The main window as the frame sees it: by name, recording what it is told.
class MainWindowStub : public QWidget {
    Q_OBJECT
public:
    MainWindowStub() { SetFormClassName(this, QStringLiteral("frmMain")); }
    QStringList log;
    Q_INVOKABLE void Put_StatusBar(const QString& key, const QString& text) { log << key + ":" + text; }
    Q_INVOKABLE void Initialize_ProgressBar(int lo, int hi, int value)
    {
        log << QStringLiteral("range %1-%2 at %3").arg(lo).arg(hi).arg(value);
    }
    Q_INVOKABLE void Update_ProgressBar() { log << "step"; }
};

}  // namespace

TEST_F(QuickInputTest, CodeFieldsTakeTheirNameOnEnterAndFromTheList)
{
    CodedQuickInput d;
    d.Open(reportFolder, report, kCodedNode, "");
    ASSERT_TRUE(keys::showActive(&d));
    ctl::ImNumber* code = d.Number(2);
    ctl::ImText* name = d.Text(3);

    // Enter converts the code and writes its name; a code not in the master
    // empties the name; the focus moves on to the name field.
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {{"1", "市街化区域"}, {"3", "市街化調整区域"}, {"77", ""}, {"0", ""}};
    for (const auto& c : cases) {
        name->setText("前の名");
        code->setFocus();
        waitFocusOn(code);
        code->setText(c.typed);
        keys::enter();
        EXPECT_EQ(name->text(), QString::fromUtf8(c.name)) << c.typed;
        EXPECT_EQ(QApplication::focusWidget(), name) << c.typed;
    }

    // The code field lists its master; a picked row writes the code, then the
    // name, and the focus moves on.
    code->setFocus();
    waitFocusOn(code);
    frmListBox* list = d.PickList()->List();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(d.PickList()->CurrentField(), code);
    ASSERT_EQ(list->list()->list(1), "2-非線引都市計画区域");
    list->list()->setListIndex(1);
    list->findChild<QPushButton*>("cmdOK")->click();
    EXPECT_EQ(code->value(), 2);
    EXPECT_EQ(name->text(), "非線引都市計画区域");
    waitFocusOn(name);
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(d.SentenceBox()->text(), "非線引都市計画区域");

    // Both are saved in their columns.
    d.close();
    EXPECT_EQ(kani(kCodedNode, "F_KUIKI_KBN_CODE"), "2");
    EXPECT_EQ(kani(kCodedNode, "F_KUIKI_KBN"), "非線引都市計画区域");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(QuickInputTest, EnterWalksTheFieldsAndUpOrDownMovesIntoTheList)
{
    CodedQuickInput d;
    d.Open(reportFolder, report, kCodedNode, "");
    ASSERT_TRUE(keys::showActive(&d));
    d.Text(1)->setFocus();
    waitFocusOn(d.Text(1));
    const QList<QWidget*> order = {d.Number(2), d.Text(3), d.Text(4), d.SentenceBox()};
    for (QWidget* next : order) {
        keys::enter();
        waitFocusOn(next);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }

    // Down in a field with a visible list moves into it; Enter there takes the
    // row into the field and goes on to the next field.
    d.Text(1)->setFocus();
    waitFocusOn(d.Text(1));
    frmListBox* list = d.PickList()->List();
    ASSERT_TRUE(list->isVisible());
    ASSERT_GE(list->list()->listCount(), 2);
    for (int key : {Qt::Key_Down, Qt::Key_Up}) {
        d.Text(1)->setFocus();
        waitFocusOn(d.Text(1));
        keys::press(key);
        waitFocusOn(list->list());
        EXPECT_EQ(QApplication::focusWidget(), list->list()) << key;
    }
    list->list()->setListIndex(1);
    const QString row = list->list()->list(1);
    keys::enter();
    EXPECT_EQ(d.Text(1)->text(), row);
    waitFocusOn(d.Number(2));
    EXPECT_EQ(QApplication::focusWidget(), d.Number(2));
    d.close();
}

TEST_F(QuickInputTest, MasterPickInsertsAPhraseAtTheCaretAndReplacesOtherKinds)
{
    RegisterForm("frmMst", [] { return new PickingEditorStub; });
    CodedQuickInput d;
    d.Open(reportFolder, report, kCodedNode, "");
    ASSERT_TRUE(keys::showActive(&d));

    // A phrase kind: the choice goes in at the caret, over the selection.
    ctl::ImText* phrase = d.Text(4);
    phrase->setText("前の後");
    phrase->setFocus();
    waitFocusOn(phrase);
    phrase->setSelStart(1);
    phrase->setSelLength(1);
    EXPECT_FALSE(d.PickList()->List()->isVisible());  // phrases have no list
    PickingEditorStub::answers = {"挿入句"};
    d.ShowMasterPick();
    EXPECT_EQ(phrase->text(), "前挿入句後");
    ASSERT_EQ(PickingEditorStub::lastCall.size(), 4);
    EXPECT_EQ(PickingEditorStub::lastCall[1].toString(), "裁判所");
    EXPECT_TRUE(PickingEditorStub::lastCall[2].toBool());
    EXPECT_EQ(PickingEditorStub::lastCall[3].toInt(), 0);
    waitFocusOn(d.SentenceBox());
    EXPECT_EQ(QApplication::focusWidget(), d.SentenceBox());

    // Any other kind: the whole text is replaced; nothing chosen leaves the
    // text and gives the focus back to the field.
    ctl::ImText* word = d.Text(1);
    word->setText("元の語");
    word->setFocus();
    waitFocusOn(word);
    word->setSelStart(1);
    PickingEditorStub::answers = {"優る"};
    d.ShowMasterPick();
    EXPECT_EQ(word->text(), "優る");
    word->setFocus();
    waitFocusOn(word);
    PickingEditorStub::answers.clear();
    d.Number(2)->setFocus();  // somewhere else while the editor is open
    d.PickList()->FieldFocused(word);
    d.ShowMasterPick();
    EXPECT_EQ(word->text(), "優る");
    waitFocusOn(word);
    EXPECT_EQ(QApplication::focusWidget(), word);

    // A code field takes the code of the chosen text and its name.
    d.Number(2)->setFocus();
    waitFocusOn(d.Number(2));
    PickingEditorStub::answers = {"3-市街化調整区域"};
    d.ShowMasterPick();
    EXPECT_EQ(d.Number(2)->value(), 3);
    EXPECT_EQ(d.Text(3)->text(), "市街化調整区域");

    // A field without a kind asks no editor.
    d.Text(3)->setFocus();
    waitFocusOn(d.Text(3));
    PickingEditorStub::lastCall.clear();
    d.ShowMasterPick();
    EXPECT_TRUE(PickingEditorStub::lastCall.isEmpty());
    d.close();
    RegisterMasterForms();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(QuickInputTest, TheListIsTitledMasterWhateverItsKind)
{
    CodedQuickInput d;
    d.Open(reportFolder, report, kCodedNode, "");
    ASSERT_TRUE(keys::showActive(&d));
    for (QWidget* field : {static_cast<QWidget*>(d.Text(1)), static_cast<QWidget*>(d.Number(2))}) {
        field->setFocus();
        waitFocusOn(field);
        ASSERT_TRUE(d.PickList()->List()->isVisible());
        EXPECT_EQ(d.PickList()->List()->windowTitle(), "マスタ");
    }
    d.close();
}

TEST_F(QuickInputTest, AFailedReadOrSaveIsShownOnceAndOkStillReturnsTheSentence)
{
    hdb.execute("INSERT INTO T_KANI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_HINTO) VALUES (1, ?, 8, '古い')",
                {vb::Variant(report)});
    const QString stamp = updateStamp();
    const struct {
        const char* what;
        std::int32_t node;
        const char* trigger;
    } saves[] = {
        {"new row refused", kCodedNode, "BEFORE INSERT"},
        {"stored row refused", 8, "BEFORE UPDATE"},
    };
    for (const auto& c : saves) {
        hdb.execute(QStringLiteral("CREATE TRIGGER refuse %1 ON T_KANI BEGIN SELECT RAISE(ABORT, 'refused'); END")
                        .arg(QString::fromLatin1(c.trigger)));
        boxes.clear();
        CodedQuickInput d;
        int boxesWhileOpen = -1;
        whenModal<QuickInputDialog>([&](QuickInputDialog& q) {
            boxesWhileOpen = boxes.count();
            q.Text(1)->setText("新しい");
            q.OkButton()->click();
        });
        EXPECT_EQ(d.ShowForm(reportFolder, report, c.node, ""), "新しい") << c.what;
        EXPECT_EQ(boxesWhileOpen, 0) << c.what;
        ASSERT_EQ(boxes.count(), 1) << c.what;
        EXPECT_TRUE(boxes.last().text.startsWith("エラー番号：")) << c.what;
        EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Critical) << c.what;
        EXPECT_EQ(kani(8, "F_HINTO"), "古い") << c.what;
        EXPECT_EQ(kani(kCodedNode, "F_HINTO"), "<none>") << c.what;
        EXPECT_EQ(updateStamp(), stamp) << c.what;
        hdb.execute("DROP TRIGGER refuse");
    }

    // A read that fails: one box on opening, the sentence still composes and
    // returns, and the stored answers, never seen, are not saved over.
    {
        boxes.clear();
        FailingReadQuickInput d;
        int boxesWhileOpen = -1;
        whenModal<QuickInputDialog>([&](QuickInputDialog& q) {
            boxesWhileOpen = boxes.count();
            q.Text(1)->setText("良");
            q.OkButton()->click();
        });
        EXPECT_EQ(d.ShowForm(reportFolder, report, 8, ""), "良");
        EXPECT_EQ(boxesWhileOpen, 1);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, "エラー番号：3218 ロックされています。");
        EXPECT_EQ(kani(8, "F_HINTO"), "古い");
        EXPECT_EQ(updateStamp(), stamp);
    }
    // A table that cannot be read at all: the same.
    hdb.execute("DROP TABLE T_KANI");
    hdb.execute("CREATE TABLE T_KANI (F_CODE INTEGER)");
    boxes.clear();
    CodedQuickInput d;
    int boxesWhileOpen = -1;
    whenModal<QuickInputDialog>([&](QuickInputDialog& q) {
        boxesWhileOpen = boxes.count();
        q.Text(1)->setText("良");
        q.close();
    });
    EXPECT_EQ(d.ShowForm(reportFolder, report, 8, ""), "");
    EXPECT_EQ(boxesWhileOpen, 1);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Critical);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_KANI"), 0);
}

TEST_F(QuickInputTest, ReadingAndSavingShowStatusAndProgressInTheMainWindow)
{
    hdb.execute("INSERT INTO T_KANI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_HINTO) VALUES (1, ?, ?, '良')",
                {vb::Variant(report), vb::Variant(kCodedNode)});
    MainWindowStub main;
    CodedQuickInput d;
    d.Open(reportFolder, report, kCodedNode, "");
    EXPECT_EQ(main.log, (QStringList{"Status:読み込んでいます...", "range 0-3 at 0", "step", "Status:", "range 0-3 at 0"}));
    main.log.clear();
    d.show();
    d.close();
    EXPECT_EQ(main.log, (QStringList{"Status:保存しています...", "range 0-3 at 0", "step", "Status:", "range 0-3 at 0"}));

    // Report 0 reads nothing and moves no progress; a node of 0 saves nothing.
    main.log.clear();
    CodedQuickInput none;
    none.Open(reportFolder, 0, 0, "");
    EXPECT_EQ(main.log, (QStringList{"Status:読み込んでいます...", "Status:", "range 0-3 at 0"}));
    main.log.clear();
    none.show();
    none.close();
    EXPECT_TRUE(main.log.isEmpty());
}

#include "QuickInputFieldsTest.moc"
