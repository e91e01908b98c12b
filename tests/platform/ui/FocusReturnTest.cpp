#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// A field that keeps the reason of each focus it is given.
class ReasonField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    QList<Qt::FocusReason> reasons;

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        reasons << e->reason();
        QLineEdit::focusInEvent(e);
    }
};

bool activate(QWidget* w)
{
    w->activateWindow();
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

}  // namespace

// The focus a message box gives back to the dialog's field comes as the
// program's (a box selects its figure), even when the window system reports
// the box's own activation only after it has closed.
TEST(FocusReturnTest, AFieldGetsTheFocusAsTheProgramsAfterABoxActivatedLate)
{
    for (const bool lateActivation : {false, true}) {
        SCOPED_TRACE(lateActivation ? "the box's activation after it closed" : "in order");
        QDialog dialog;
        dialog.setModal(true);
        auto* field = new ReasonField(&dialog);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(field);
        dialog.show();
        ASSERT_TRUE(activate(&dialog));
        field->setFocus(Qt::TabFocusReason);

        QMessageBox box(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("x"), QMessageBox::Ok, &dialog);
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        ASSERT_TRUE(activate(&box));
        field->reasons.clear();
        box.hide();
        if (lateActivation) {
            QEvent late(QEvent::WindowActivate);
            QCoreApplication::sendEvent(&box, &late);
        }
        ASSERT_TRUE(activate(&dialog));
        ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
        ASSERT_FALSE(field->reasons.isEmpty());
        EXPECT_EQ(field->reasons.last(), Qt::OtherFocusReason);
    }
}
