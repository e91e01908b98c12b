#include "DemoWindow.h"

#include "common/widgets/FormInit.h"
#include "platform/notice/MsgRecorder.h"
#include "support/KeySend.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

class DemoWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(keys::showActive(&w));
        w.focus.FirstControls();
    }
    QWidget* at() const { return w.activeControl(); }

    DemoWindow w;
};

}  // namespace

TEST_F(DemoWindowTest, EnterWalksTheFieldsInTabOrderAndStaysOnTheLast)
{
    const std::vector<QWidget*> order = {
        w.ImText1[0], w.ImText1[1], w.ImNumber1[0], /* cmdOk skipped */ w.Combo1[0], w.Combo1[1],
        w.Check1, w.Option1[0], w.Option1[1], /* List1 skipped */ w.ImNumber1[1]};
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(at(), order[i]) << "step " << i << " at " << (at() ? at()->metaObject()->className() : "none");
        EXPECT_EQ(w.focus.CurrentControl(), order[i]);
        keys::enter();
    }
    EXPECT_EQ(at(), w.ImNumber1[1]);  // Enter on the last field leaves it there
}

TEST_F(DemoWindowTest, EnterWrapsToTheFirstWhenLaterFieldsCannotTakeIt)
{
    w.ImNumber1[1]->setEnabled(false);
    w.Check1->hide();
    w.Option1[0]->setEnabled(false);
    w.Option1[1]->setEnabled(false);
    w.Combo1[1]->setFocus();
    keys::enter();
    EXPECT_EQ(at(), w.ImText1[0]);
}

TEST_F(DemoWindowTest, EnterInAListKeepsTheFocus)
{
    w.List1->setFocus();
    keys::enter();
    EXPECT_EQ(at(), w.List1);
}

TEST_F(DemoWindowTest, TypingIntoEachControl)
{
    w.events.clear();
    keys::type(QStringLiteral("ab日本語ｶﾅxyz"));  // 10 bytes: "ab日本語ｶﾅ"
    keys::enter();
    keys::type(QStringLiteral("一行目"));
    keys::ctrlEnter();
    keys::type(QStringLiteral("二行目"));
    keys::enter();
    keys::type(QStringLiteral("1234.5"));
    keys::enter();
    keys::type(QStringLiteral("ok"));
    keys::enter();
    keys::press(Qt::Key_Down);  // the list's next item
    keys::enter();
    keys::press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    keys::enter();
    keys::press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    keys::enter();
    keys::enter();
    keys::type(QStringLiteral("1234"));  // "##0" up to 999: the 4 is refused

    EXPECT_EQ(w.ImText1[0]->text(), QStringLiteral("ab日本語ｶﾅ"));
    EXPECT_EQ(w.ImText1[1]->text(), QStringLiteral("一行目\r\n二行目"));
    EXPECT_EQ(w.ImNumber1[0]->value(), 1234.5);
    EXPECT_EQ(w.ImNumber1[0]->text(), QStringLiteral("1,234.50"));
    EXPECT_EQ(w.Combo1[0]->text(), QStringLiteral("ok"));
    EXPECT_EQ(w.Combo1[1]->listIndex(), 1);
    EXPECT_EQ(w.Check1->value(), 1);
    EXPECT_TRUE(w.Option1[0]->value());
    EXPECT_EQ(w.ImNumber1[1]->value(), 123);

    // One handler per array, told the index.
    EXPECT_EQ(w.events.count(QStringLiteral("ImText1(0).Change")), 7);
    EXPECT_EQ(w.events.count(QStringLiteral("ImText1(1).Change")), 7);
    EXPECT_TRUE(w.events.contains(QStringLiteral("Combo1(1).Click")));
    EXPECT_TRUE(w.events.contains(QStringLiteral("Check1.Click")));
    EXPECT_TRUE(w.events.contains(QStringLiteral("Option1(0).Click")));
    EXPECT_EQ(w.events.count(QStringLiteral("ImNumber1(1).Change")), 3);
}

TEST_F(DemoWindowTest, InputMethodFollowsTheField)
{
    EXPECT_TRUE(w.ime.IsOpen());
    w.ImNumber1[0]->setFocus();
    EXPECT_FALSE(w.ime.IsOpen());
    EXPECT_FALSE(w.ImNumber1[0]->testAttribute(Qt::WA_InputMethodEnabled));
    w.ImText1[1]->setFocus();
    EXPECT_TRUE(w.ime.IsOpen());
    EXPECT_TRUE(w.ImText1[1]->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(DemoWindowTest, EditCommandsOnEachKind)
{
    ui::MsgRecorder boxes;
    QClipboard* clip = QGuiApplication::clipboard();

    // Text box: copy the selection, delete it, paste it back at the start.
    w.ImText1[0]->setText(QStringLiteral("日本ab"));
    w.ImText1[0]->setFocus();
    w.ImText1[0]->setSelStart(0);
    w.ImText1[0]->setSelLength(2);
    w.editCopy();
    EXPECT_EQ(clip->text(), QStringLiteral("日本"));
    w.editDelete();
    EXPECT_EQ(w.ImText1[0]->text(), QStringLiteral("ab"));
    w.editDeSelect();
    w.editPaste();
    EXPECT_EQ(w.ImText1[0]->text(), QStringLiteral("日本ab"));
    w.editSelect();
    EXPECT_EQ(w.ImText1[0]->selText(), QStringLiteral("日本ab"));

    // Multi-line box: select all covers the CR LF.
    w.ImText1[1]->setText(QStringLiteral("a\r\nb"));
    w.ImText1[1]->setFocus();
    w.editSelect();
    EXPECT_EQ(w.ImText1[1]->selLength(), 4);
    w.editCopy();
    EXPECT_EQ(clip->text(), QStringLiteral("a\r\nb"));

    // Number box: delete makes 0; a paste that is no number changes nothing;
    // copies leave out the separators.
    w.ImNumber1[0]->setValue(1234.5);
    w.ImNumber1[0]->setFocus();
    w.editDelete();
    EXPECT_EQ(w.ImNumber1[0]->value(), 0);
    w.editSelect();
    w.editPaste();  // "a\r\nb"
    EXPECT_EQ(w.ImNumber1[0]->value(), 0);
    clip->setText(QStringLiteral("9,876.5"));
    w.editSelect();
    w.editPaste();
    EXPECT_EQ(w.ImNumber1[0]->value(), 9876.5);
    w.editSelect();
    w.editCopy();
    EXPECT_EQ(clip->text(), QStringLiteral("9876.5"));  // as typed, while the box has the focus

    // Typing combo: paste and delete act on its text.
    w.Combo1[0]->setFocus();
    clip->setText(QStringLiteral("3-上ｎ桁四捨五入"));
    w.editPaste();
    EXPECT_EQ(w.Combo1[0]->text(), QStringLiteral("3-上ｎ桁四捨五入"));
    w.editSelect();
    w.editDelete();
    EXPECT_EQ(w.Combo1[0]->text(), QString());

    // Drop-down list: delete and paste leave its item; it has no text to
    // select, which is no error either.
    w.Combo1[1]->setFocus();
    w.Combo1[1]->setListIndex(20);
    w.editDelete();
    w.editPaste();
    w.editSelect();
    EXPECT_EQ(w.Combo1[1]->text(), QStringLiteral("１８ Ｒ２配偶者居住権マンション書式（原収）"));

    // Check box: nothing to copy or paste, silently.
    w.Check1->setFocus();
    w.editCopy();
    w.editPaste();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(clip->text(), QStringLiteral("3-上ｎ桁四捨五入"));

    // No text on the clipboard: the data-type message, nothing changes.
    auto* picture = new QMimeData;
    picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
    clip->setMimeData(picture);
    w.ImText1[0]->setFocus();
    w.editPaste();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("データの型が一致しません！"));
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(w.ImText1[0]->text(), QStringLiteral("日本ab"));
}

TEST_F(DemoWindowTest, FieldPositionIsOnThePageWhateverTheScroll)
{
    std::int32_t left = 0, top = 0;
    ASSERT_TRUE(GetCtlPosition(w.ImNumber1[1], left, top));
    EXPECT_EQ(left, 10);
    EXPECT_EQ(top, 100 + 350);
    w.sssPage->setVPosition(200);
    ASSERT_TRUE(GetCtlPosition(w.ImNumber1[1], left, top));
    EXPECT_EQ(top, 450);
    EXPECT_FALSE(GetCtlPosition(w.sssPage, left, top));
}
