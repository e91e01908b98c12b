#include "platform/controls/ImNumber.h"
#include "platform/notice/Beep.h"
#include "platform/vb/VbError.h"
#include "support/MouseSend.h"
#include "support/KeySend.h"

#include <gtest/gtest.h>

#include <QLineEdit>

using ctl::ImNumber;

namespace {

struct DisplayCase {
    const char* format;
    double value;
    const char* shown;
    const char* editing;  // the text while the box has the focus
};

const DisplayCase kDisplay[] = {
    {"###,###,##0.00", 1234.5, "1,234.50", "1234.50"},
    {"###,###,##0.00", 0, "0.00", "0.00"},
    {"###,###,##0.00", -1234.567, "-1,234.57", "-1234.57"},
    {"###,###,##0.00", 123456789.12, "123,456,789.12", "123456789.12"},
    {"##0.0", 12.34, "12.3", "12.3"},
    {"##0.0", 0, "0.0", "0.0"},
    {"##0.0", 1234.56, "1234.6", "1234.6"},
    {"#,##0", 1234567, "1,234,567", "1234567"},
    {"#,##0", -5, "-5", "-5"},
    {"##0", 1234, "1234", "1234"},
    {"##0", 0.4, "0", "0"},
    {"0.00", 0.5, "0.50", "0.50"},
    {"0.00", 12, "12.00", "12.00"},
    {"#,##0.000", 2.5, "2.500", "2.500"},
};

class ImNumberDisplay : public ::testing::TestWithParam<DisplayCase> {};

}  // namespace

TEST_P(ImNumberDisplay, ShowsTheValueInItsFormat)
{
    const DisplayCase& c = GetParam();
    QWidget window;
    auto* other = new ImNumber(&window);
    auto* box = new ImNumber(&window);
    box->setFormat(QString::fromLatin1(c.format));
    box->setValue(c.value);
    EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(box->toPlainText(), QString::fromUtf8(c.shown));
    ASSERT_TRUE(keys::showActive(&window));
    box->setFocus();
    EXPECT_EQ(box->toPlainText(), QString::fromUtf8(c.editing));
    EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
    other->setFocus();
    EXPECT_EQ(box->toPlainText(), QString::fromUtf8(c.shown));
    EXPECT_DOUBLE_EQ(box->value(), c.value);  // leaving the box does not round the value
}

INSTANTIATE_TEST_SUITE_P(Formats, ImNumberDisplay, ::testing::ValuesIn(kDisplay));

TEST(ImNumber, EmptyBoxShowsNothingAndCountsAsZero)
{
    ImNumber box;
    box.setFormat(QStringLiteral("#,##0.00"));
    EXPECT_TRUE(box.isEmpty());
    EXPECT_EQ(box.text(), QString());
    EXPECT_EQ(box.value(), 0.0);
    box.setValue(3);
    box.clearControl();
    EXPECT_TRUE(box.isEmpty());
    EXPECT_EQ(box.text(), QString());
    box.setText(QStringLiteral("1,234.5"));
    EXPECT_EQ(box.value(), 1234.5);
    box.setText(QString());
    EXPECT_TRUE(box.isEmpty());
}

TEST(ImNumber, TypingKeepsToTheFormatAndRange)
{
    // A refused key sounds the warning, and so does every key typed after it:
    // the box keeps the start of what was typed, never a value made of the
    // keys around a refused one (12.5 is not 125, -1000 not 100).
    struct Case {
        const char* format;
        double min, max;
        const char16_t* typed;
        double value;
        const char16_t* shownAfter;
        int beeps;
    } cases[] = {
        {"#,##0.00", -999999, 999999, u"1234.567", 1234.56, u"1,234.56", 1},
        {"#,##0", -999999, 999999, u"12.5", 12, u"12", 2},            // no decimals: "." refused
        {"#,##0", -999999, 999999, u"12.50", 12, u"12", 3},
        {"#,##0", 0, 999, u"-1000", 0, u"", 5},                       // no minus
        {"#,##0", 0, 999, u"1000", 100, u"100", 1},                   // nothing above 999
        {"#,##0.0", -99.9, 99.9, u"-12.34", -12.3, u"-12.3", 1},
        {"#,##0", -999999, 999999, u"1a2b3", 1, u"1", 4},
        {"#,##0", -999999, 999999, u"1,234", 1234, u"1,234", 0},      // separators are no refusal
        {"#,##0", 10, 999, u"5", 10, u"10", 0},                        // below the minimum: raised on leaving
    };
    int beeps = 0;
    const ui::BeepHandler before = ui::setBeepHandler([&beeps] { ++beeps; });
    for (const auto& c : cases) {
        QWidget window;
        auto* box = new ImNumber(&window);
        auto* next = new ImNumber(&window);
        box->setFormat(QString::fromLatin1(c.format));
        box->setMinMax(c.min, c.max);
        ASSERT_TRUE(keys::showActive(&window));
        box->setFocus();
        beeps = 0;
        keys::type(QString::fromUtf16(c.typed));
        next->setFocus();
        EXPECT_DOUBLE_EQ(box->value(), c.value) << c.format << " " << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(box->text(), QString::fromUtf16(c.shownAfter)) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(beeps, c.beeps) << QString::fromUtf16(c.typed).toStdString();
    }

    // Another key, a click or the focus leaving ends the refusal: typing goes on.
    QWidget window;
    auto* box = new ImNumber(&window);
    auto* next = new ImNumber(&window);
    box->setFormat(QStringLiteral("##0"));
    ASSERT_TRUE(keys::showActive(&window));
    box->setFocus();
    keys::type(QStringLiteral("80.5"));
    EXPECT_EQ(box->toPlainText(), "80");
    keys::press(Qt::Key_Backspace);
    keys::type(QStringLiteral("1"));
    EXPECT_EQ(box->toPlainText(), "81");
    keys::type(QStringLiteral(".2"));
    mouse::clickInto(box, box->rect().center());
    keys::type(QStringLiteral("3"));
    EXPECT_EQ(box->toPlainText(), "813");
    keys::type(QStringLiteral(".4"));
    next->setFocus();
    box->setFocus();
    box->selectAll();
    keys::type(QStringLiteral("5"));
    EXPECT_EQ(box->value(), 5);
    ui::setBeepHandler(before);
}

TEST(ImNumber, PastedTextIsReadOrRefusedWhole)
{
    ImNumber box;
    box.setFormat(QStringLiteral("#,##0.00"));
    box.setValue(5);
    box.selectAll();
    box.setSelText(QStringLiteral("１，２３４．５"));  // full-width digits and separators read
    EXPECT_EQ(box.value(), 1234.5);
    box.selectAll();
    box.setSelText(QStringLiteral("12円"));
    EXPECT_EQ(box.value(), 1234.5);
    EXPECT_TRUE(box.accepts(QStringLiteral("-3.25")));
    EXPECT_FALSE(box.accepts(QStringLiteral("3.255")));
}

TEST(ImNumber, ValueOutsideTheRangeIsRefusedWithError380)
{
    ImNumber box;
    box.setMinMax(0, 999);
    box.setValue(12);
    try {
        box.setValue(1000);
        FAIL() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), 380);
    }
    EXPECT_EQ(box.value(), 12);
    EXPECT_THROW(box.setNumber(-1), vb::VbError);
}

TEST(ImNumber, ChangeOnlyWhenTheValueChanges)
{
    QWidget window;
    auto* box = new ImNumber(&window);
    auto* next = new ImNumber(&window);
    box->setFormat(QStringLiteral("#,##0.00"));
    int changes = 0;
    QObject::connect(box, &ImNumber::changed, [&changes] { ++changes; });
    box->setValue(1);
    box->setValue(1);
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(keys::showActive(&window));
    box->setFocus();   // "1.00" for editing: same value
    next->setFocus();  // "1.00" shown: same value
    EXPECT_EQ(changes, 1);
    box->setFocus();
    keys::type(QStringLiteral("25"));  // the whole text was selected on entry
    EXPECT_EQ(changes, 3);               // "2", then "25"
    EXPECT_EQ(box->value(), 25);
}

TEST(ImNumber, NegativeValuesTakeTheNegativeColour)
{
    ImNumber box;
    box.setForeColor(Qt::blue);
    box.setNegativeColor(Qt::red);
    box.setValue(-1);
    EXPECT_EQ(box.palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
    box.setValue(1);
    EXPECT_EQ(box.palette().color(QPalette::Active, QPalette::Text), QColor(Qt::blue));
    box.setNegativeColor(box.foreColor());
    box.setValue(-1);
    EXPECT_EQ(box.palette().color(QPalette::Active, QPalette::Text), QColor(Qt::blue));
}

TEST(ImNumber, SpinStepsOnlyWhenOn)
{
    QWidget window;
    auto* box = new ImNumber(&window);
    box->setMinMax(0, 10);
    box->setValue(9);
    ASSERT_TRUE(keys::showActive(&window));
    box->setFocus();
    keys::press(Qt::Key_Up);
    EXPECT_EQ(box->value(), 9);
    box->setSpinEnabled(true);
    keys::press(Qt::Key_Up);
    keys::press(Qt::Key_Up);
    EXPECT_EQ(box->value(), 10);  // held at the maximum
    keys::press(Qt::Key_Down);
    EXPECT_EQ(box->value(), 9);
}

TEST(ImNumber, ClipModeOneCopiesWithoutSeparators)
{
    ImNumber box;
    box.setFormat(QStringLiteral("#,##0"));
    box.setValue(1234567);
    box.selectAll();
    EXPECT_EQ(box.selText(), QStringLiteral("1,234,567"));
    box.setClipMode(1);
    EXPECT_EQ(box.selText(), QStringLiteral("1234567"));
}

TEST(ImNumber, TakesNoInputMethodText)
{
    ImNumber box;
    EXPECT_FALSE(box.testAttribute(Qt::WA_InputMethodEnabled));
    box.setReadOnly(true);
    box.setReadOnly(false);
    EXPECT_FALSE(box.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(box.inputMethodHints() & Qt::ImhFormattedNumbersOnly);
}

// A screen shows its results after every key, the box being typed in among
// them: what the box already reads as stays as typed, and the caret stays
// where the user types.
TEST(ImNumber, ShowingTheTypedValueAgainKeepsTheTextAsTyped)
{
    struct Case {
        const char* format;
        const char* typed;
        QStringList seen;  // after each key
    } cases[] = {
        {"#,##0.###", "123.45", {"1", "12", "123", "123.", "123.4", "123.45"}},
        {"#,##0", "321", {"3", "32", "321"}},
        {"#,##0.00", "-0.5", {"-", "-0", "-0.", "-0.5"}},
    };
    for (const auto& c : cases) {
        QWidget window;
        auto* box = new ImNumber(&window);
        box->setFormat(QString::fromLatin1(c.format));
        QObject::connect(box, &ImNumber::changed, box, [box, format = box->format()] {
            // As a screen shows its state: the format again, then the value read.
            box->setFormat(format);
            if (!box->isEmpty())
                box->setValue(box->value());
        });
        ASSERT_TRUE(keys::showActive(&window));
        ASSERT_TRUE(keys::focus(box));
        EXPECT_EQ(keys::typeSeen(box, QString::fromLatin1(c.typed)), c.seen) << c.format;
    }
}

TEST(ImNumber, ANewValueSetWhileTypingLeavesTheCaretAtTheEnd)
{
    QWidget window;
    auto* box = new ImNumber(&window);
    ASSERT_TRUE(keys::showActive(&window));
    ASSERT_TRUE(keys::focus(box));
    keys::type("12");
    box->setValue(45);
    keys::type("6");
    EXPECT_EQ(box->toPlainText(), "456");
    // A fewer decimals format rewrites what no longer fits.
    box->setFormat("#,##0.00");
    keys::type(".26");
    box->setFormat("#,##0.0");
    EXPECT_EQ(box->toPlainText(), "456.3");
}

// A focused box shows the plain figure while it takes typing and its display
// format while it is read-only, also when it is locked or unlocked in focus.
TEST(ImNumber, AFocusedBoxLockedOrUnlockedShowsTheFormatItNowTakes)
{
    QWidget window;
    auto* box = new ImNumber(&window);
    box->setFormat("#,##0");
    box->setValue(15200);
    box->setReadOnly(true);
    ASSERT_TRUE(keys::showActive(&window));
    ASSERT_TRUE(keys::focus(box));
    EXPECT_EQ(box->toPlainText(), "15,200");
    box->setReadOnly(false);
    EXPECT_EQ(box->toPlainText(), "15200");
    keys::press(Qt::Key_End);
    keys::type("1");
    EXPECT_EQ(box->value(), 152001);
    box->setReadOnly(true);
    EXPECT_EQ(box->toPlainText(), "152,001");
}

// A double click on a figure takes the whole figure, as the user means to
// replace it: typing 0.9 over a double-clicked 1.00 gives 0.9, wherever in
// the figure the click falls.
TEST(ImNumber, ADoubleClickSelectsTheWholeFigure)
{
    struct Case {
        const char* format;
        double value;
        int clickedAfter;  // the click falls on the character before this place
    } cases[] = {
        {"#,##0.00", 1, 1},       // on the units of "1.00"
        {"#,##0.00", 1234.5, 6},  // on the decimals of "1234.50"
        {"##0.0", 12.5, 2},       // on the point's left of "12.5"
    };
    for (const Case& c : cases) {
        QWidget window;
        auto* other = new ImNumber(&window);
        auto* box = new ImNumber(&window);
        box->move(0, 40);
        box->resize(120, 24);
        box->setFormat(QString::fromLatin1(c.format));
        box->setValue(c.value);
        ASSERT_TRUE(keys::showActive(&window));
        ASSERT_TRUE(keys::focus(other));
        auto* line = qobject_cast<QLineEdit*>(box->editor());
        ASSERT_NE(line, nullptr);
        // Where the character lies while the box is edited (right-aligned).
        box->setFocus();
        int x = 0;
        while (x < line->width() && line->cursorPositionAt(QPoint(x, line->height() / 2)) < c.clickedAfter)
            ++x;
        const QPoint at(x - 2, line->height() / 2);
        other->setFocus();
        QWidget* target = mouse::pressTarget(line, at);
        mouse::doubleClick(target, target->mapFrom(line, at));
        EXPECT_EQ(box->selLength(), box->toPlainText().size()) << c.format << " " << c.value;
        keys::type(QStringLiteral("0.9"));
        EXPECT_DOUBLE_EQ(box->value(), 0.9) << c.format << " " << c.value;
    }
}
