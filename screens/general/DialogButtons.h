#pragma once

class QHBoxLayout;
class QPushButton;
class QString;
class QWidget;

// The OK and ｷｬﾝｾﾙ buttons at the foot of a dialog ("cmdOK", "cmdCancel"),
// neither taking Enter as a default button, Esc pressing ｷｬﾝｾﾙ, laid out
// at the right of their row. The caller connects them.
struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* row = nullptr;
};

DialogButtons NewDialogButtons(QWidget* dialog, const QString& okText, int minWidth);
