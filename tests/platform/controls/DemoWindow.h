#pragma once

#include "common/widgets/ClsFocus.h"
#include "common/widgets/ClsIME.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSScroll.h"

#include <QStringList>
#include <QWidget>

// A small window with one control of every kind on a scrolling page, wired as
// a report screen wires its fields: the Enter order through the key preview,
// the input method per field, the edit commands of the edit menu, and one
// handler per control array that logs the index it is given.
//
// Tab indexes: 0 ImText1(0) (one line, 10 bytes), 1 ImText1(1) (multi-line),
// 2 ImNumber1(0) ("#,##0.00"), 3 cmdOk, 4 Combo1(0) (typing), 5 Combo1(1)
// (drop-down list of the report formats), 6 Check1, 7 Option1(0),
// 8 Option1(1), 9 List1, 10 ImNumber1(1) ("##0").
class DemoWindow : public QWidget {
public:
    DemoWindow();

    ctl::SSScroll* sssPage = nullptr;
    ctl::PictureBox* picPage = nullptr;
    ctl::ControlArray<ctl::ImText> ImText1{QStringLiteral("ImText1")};
    ctl::ControlArray<ctl::ImNumber> ImNumber1{QStringLiteral("ImNumber1")};
    ctl::ControlArray<ctl::ComboBox> Combo1{QStringLiteral("Combo1")};
    ctl::ControlArray<ctl::OptionButton> Option1{QStringLiteral("Option1")};
    ctl::CheckBox* Check1 = nullptr;
    ctl::SSCommand* cmdOk = nullptr;
    ctl::ListBox* List1 = nullptr;

    clsFocus focus;
    ClsIME ime;
    // "ImText1(0).Change", "ImNumber1(0).GotFocus", ...
    QStringList events;

    // The control that has the focus.
    QWidget* activeControl() const;
    // The edit menu.
    void editCopy();
    void editPaste();
    void editDelete();
    void editSelect();
    void editDeSelect();
};
