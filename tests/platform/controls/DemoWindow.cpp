/*
 * Builds a fixed window of form controls that tests can drive with keys and edit calls. The
 * constructor creates the page and its controls, gives them their starting state and lists, hands
 * the window to the input-method and Enter-order helpers, and connects the handlers last, so that
 * events gets no entry from the set-up itself. From then on an Enter key goes through the key
 * preview to focus, while the controls' signals switch ime or add a line to events. The edit calls
 * look up the focused control when they run and pass it to the shared edit commands.
 */
#include "DemoWindow.h"

#include "common/widgets/EditCommands.h"
#include "common/widgets/FormInit.h"
#include "common/ShosikiNames.h"
#include "common/widgets/ShosikiCombo.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/FocusCellWalker.h"
#include "platform/controls/KeyPreview.h"

#include <QApplication>

namespace {

// Returns the control in its own type, so that a call can go on to a setter such as setMaxLength
// or fill a typed member.
template <class T>
T* place(T* w, int tabIndex, int x, int y, int width, int height)
{
    ctl::setTabIndex(w, tabIndex);
    w->setGeometry(x, y, width, height);
    return w;
}

}  // namespace

DemoWindow::DemoWindow()
{
    setObjectName(QStringLiteral("frmDemo"));
    resize(500, 300);
    sssPage = new ctl::SSScroll(this);
    sssPage->setGeometry(0, 0, 500, 300);
    sssPage->setScrollSize(480, 900);
    picPage = new ctl::PictureBox(sssPage->canvas());
    // Starts at 100 and is 800 high, so it ends at 900, the scroll height. Positions on it are
    // relative to it: a box at 350 lies at 450 on the page.
    picPage->setGeometry(0, 100, 480, 800);
    QWidget* page = picPage;

    place(ImText1.add(0, new ctl::ImText(page)), 0, 10, 10, 200, 24)->setMaxLength(10);
    auto* memo = place(ImText1.add(1, new ctl::ImText(page)), 1, 10, 40, 200, 80);
    memo->setMultiLine(true);
    memo->setMaxLength(40);
    place(ImNumber1.add(0, new ctl::ImNumber(page)), 2, 10, 130, 120, 24)
        ->setFormat(QStringLiteral("#,##0.00"));
    cmdOk = place(new ctl::SSCommand(QStringLiteral("OK"), page), 3, 140, 130, 60, 24);
    place(Combo1.add(0, new ctl::ComboBox(page, ctl::ComboBox::DropdownCombo)), 4, 10, 160, 200, 24);
    place(Combo1.add(1, new ctl::ComboBox(page, ctl::ComboBox::DropdownList)), 5, 10, 190, 300, 24);
    Check1 = place(new ctl::CheckBox(QStringLiteral("共有持分割合"), page), 6, 10, 220, 200, 24);
    place(Option1.add(0, new ctl::OptionButton(QStringLiteral("登記"), page)), 7, 10, 250, 80, 24);
    place(Option1.add(1, new ctl::OptionButton(QStringLiteral("現況"), page)), 8, 100, 250, 80, 24);
    List1 = place(new ctl::ListBox(page), 9, 10, 280, 200, 60);
    auto* last = place(ImNumber1.add(1, new ctl::ImNumber(page)), 10, 10, 350, 120, 24);
    last->setFormat(QStringLiteral("##0"));
    last->setMinMax(0, 999);

    // Load: starting state, lists, Enter order.
    InitFormControls(this, 1);
    Combo1[0]->addItems({QStringLiteral("0-四捨五入"), QStringLiteral("1-切り捨て")});
    Combo1[0]->setListIndex(-1);
    SetShosikiCombo(Combo1[1], 0);
    List1->addItemText(QStringLiteral("1-一"));
    List1->addItemText(QStringLiteral("2-二"));
    ime.SetContext(this);
    focus.SetControls(this);

    // Takes the index first and swallows any further signal arguments, so one lambda fits signals
    // of different shapes. The event name is kept as a bare pointer, which must outlive the
    // connection; the literals passed here do.
    auto log = [this](const QString& array, const char* event) {
        return [this, array, event](int index, auto&&...) {
            events << QStringLiteral("%1(%2).%3").arg(array).arg(index).arg(QLatin1String(event));
        };
    };
    ImText1.connectEach(&ctl::ImText::changed, log(QStringLiteral("ImText1"), "Change"));
    ImText1.connectEach(&ctl::ImText::gotFocus, [this](int) { ime.SetIMEMode(true); });
    ImNumber1.connectEach(&ctl::ImNumber::changed, log(QStringLiteral("ImNumber1"), "Change"));
    ImNumber1.connectEach(&ctl::ImNumber::gotFocus, [this](int) { ime.SetIMEMode(false); });
    Combo1.connectEach(&ctl::ComboBox::click, log(QStringLiteral("Combo1"), "Click"));
    Option1.connectEach(&ctl::OptionButton::changed, log(QStringLiteral("Option1"), "Click"));
    connect(Check1, &ctl::CheckBox::changed, this, [this] { events << QStringLiteral("Check1.Click"); });

    // The window sees Enter first and moves along the Enter order; a list
    // keeps Enter, and a grid walks its cells itself.
    auto* preview = new ctl::KeyPreview(this);
    connect(preview, &ctl::KeyPreview::keyPress, this, [this](QWidget* control, int& ascii) {
        if (ascii != 13 || qobject_cast<ctl::ListBox*>(control)
            || dynamic_cast<ctl::FocusCellWalker*>(control))
            return;
        focus.NextControls(control, false);
        ascii = 0;
    });
}

QWidget* DemoWindow::activeControl() const
{
    QWidget* w = QApplication::focusWidget();
    // Null when nothing in the application has the focus. Otherwise controlOf leads from an inner
    // editor to the box that owns it.
    return w ? ctl::controlOf(w) : nullptr;
}

void DemoWindow::editCopy()
{
    QWidget* c = activeControl();
    CopyActiveControl(c);
}

void DemoWindow::editPaste()
{
    QWidget* c = activeControl();
    PasteActiveControl(c);
}

void DemoWindow::editDelete()
{
    DeleteActiveControl(activeControl());
}

void DemoWindow::editSelect()
{
    SelectAllText(activeControl());
}

void DemoWindow::editDeSelect()
{
    CaretToTop(activeControl());
}
