#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace ui {

enum class DialogKind;
struct DialogAnswer;
struct DialogRequest;

// The common-dialog control a window owns: it keeps the settings and results
// of its open, save, colour and font dialogs between uses.
class CommonDialog {
public:
    // Flag values the callers set.
    enum Flag : int {
        OFNOverwritePrompt = 0x2,
        OFNHideReadOnly = 0x4,
        OFNPathMustExist = 0x800,
        OFNFileMustExist = 0x1000,
        OFNCreatePrompt = 0x2000,
        CCFullOpen = 0x2,
    };
    // The error raised on cancel when cancelError is set.
    static constexpr int ErrCancel = 32755;

    explicit CommonDialog(QWidget* owner = nullptr) : owner(owner) {}

    // Each shows its dialog modally. On OK the results are stored below; on
    // cancel vb::VbError 32755 is raised when cancelError is set (otherwise the
    // file name becomes empty); a failing dialog raises its error number.
    void showOpen();
    void showSave();
    void showColor();
    void showFont();

    QWidget* owner = nullptr;
    QString dialogTitle;
    QString filter;        // "description|pattern|description|pattern"
    int filterIndex = 1;
    QString fileName;
    QString initDir;
    int flags = 0;
    bool cancelError = false;
    QColor color = Qt::black;
    QFont font;

private:
    void showFile(DialogKind kind);
    // Shows the dialog with this control's title and owner; raises for a
    // dialog that fails, and for a cancel when cancelError asks for it.
    DialogAnswer run(DialogRequest& request) const;
};

}  // namespace ui
