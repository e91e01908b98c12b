// What the property window shows while screens are worked in: the focused
// field's comment and value as they change, and the active screen's field
// after a switch between screens of the main window.
#include "screens/general/QuickInputFixture.h"
#include "screens/general/ReportScreenFrame.h"
#include "screens/general/ScreenRow.h"

#include "document/DocumentSession.h"
#include "document/TreeQueries.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImText.h"
#include "records/ClsTHyodai.h"
#include "support/KeySend.h"

#include <QGridLayout>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// One text field with its comment.
class PropScreen : public ReportScreenFrame {
public:
    PropScreen(const QString& name, const QString& comment)
        : ReportScreenFrame(name, name, QStringLiteral("ホーム > ") + name, 1)
    {
        SetRow(std::make_unique<ScreenRow>([] { return std::make_unique<ClsTHyodai>(); },
                                           QStringList{"F_SUB_TITLE"}));
        QGridLayout* g = AddPage(QStringLiteral("1 試験"));
        g->addWidget(AddText(0, "F_SUB_TITLE", QString(), comment), 0, 0);
    }
};

// The main window's screen area, reached by name as the screens reach it.
class PropMainArea : public QMdiArea {
    Q_OBJECT
public:
    PropMainArea() { SetFormClassName(this, QStringLiteral("frmMain")); }
    Q_INVOKABLE void AddChild(QWidget* window) { addSubWindow(window); }
};

// The property window's view of the session: what it was last told.
struct PropShown {
    QStringList last;
    QMetaObject::Connection link = QObject::connect(
        &DocumentSession::instance(), &DocumentSession::fieldPropertyChanged,
        [this](const QString& comment, const QString& formula, const QString& value) {
            last = {comment, formula, value};
        });
    ~PropShown() { QObject::disconnect(link); }
};

class ReportScreenPropertyTest : public QuickInputTest {};

}  // namespace

TEST_F(ReportScreenPropertyTest, ThePropertyWindowFollowsEditsAndTheActiveScreen)
{
    const std::int32_t root = GetParentNo(hdb, report, 0);
    PropShown shown;
    PropMainArea main;
    main.resize(900, 700);
    ASSERT_TRUE(keys::showActive(&main));

    auto* first = new PropScreen(QStringLiteral("frmH96"), QStringLiteral("【位置・交通】"));
    first->ShowForm(reportFolder, report, root, true);
    first->ImText1[0]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(shown.last.value(0), "【位置・交通】");
    keys::type(QStringLiteral("abc"));
    EXPECT_EQ(first->ImText1[0]->text(), "abc");
    EXPECT_EQ(shown.last, (QStringList{"【位置・交通】", QString(), "abc"}));

    auto* second = new PropScreen(QStringLiteral("frmH95"), QStringLiteral("【二つ目】"));
    second->ShowForm(reportFolder, report, root, true);
    second->ImText1[0]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(shown.last.value(0), "【二つ目】");

    // Back to the first screen: its field again, with what was typed there.
    main.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
    QApplication::processEvents();
    EXPECT_EQ(shown.last, (QStringList{"【位置・交通】", QString(), "abc"}));
    first->ImText1[0]->setFocus();
    keys::type(QStringLiteral("d"));
    EXPECT_TRUE(first->ImText1[0]->text().endsWith("d"));
    EXPECT_EQ(shown.last.value(2), first->ImText1[0]->text());

    // The screen behind says nothing when the main window is activated again.
    main.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(second->parentWidget()));
    QApplication::processEvents();
    EXPECT_EQ(shown.last.value(0), "【二つ目】");
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(first, &activate);
    EXPECT_EQ(shown.last.value(0), "【二つ目】");

    first->close();
    second->close();
}

#include "ReportScreenPropertyTest.moc"
