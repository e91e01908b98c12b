/*
 * Turns the control's settings into a DialogRequest, sends it through runDialog and stores the
 * answer in the same fields. One use's results are thus the next one's starting values. A failure,
 * or a cancel with cancelError set, is thrown from run before a field has changed.
 */
#include "platform/ui/CommonDialog.h"

#include "platform/ui/DialogService.h"
#include "platform/vb/VbError.h"

namespace ui {

namespace {

[[noreturn]] void raiseFailure(int error)
{
    if (error == CommonDialog::ErrCancel)
        throw vb::VbError(error, QStringLiteral("キャンセルが選択されました。"));
    throw vb::VbError(error, QStringLiteral("ダイアログを表示できません。"));
}

}  // namespace

DialogAnswer CommonDialog::run(DialogRequest& request) const
{
    request.title = dialogTitle;
    request.parent = owner;
    const DialogAnswer a = runDialog(request);
    if (a.error != 0)
        raiseFailure(a.error);
    if (!a.accepted && cancelError)
        raiseFailure(ErrCancel);
    return a;
}

void CommonDialog::showFile(DialogKind kind)
{
    DialogRequest r;
    r.kind = kind;
    r.filter = filter;
    r.filterIndex = filterIndex;
    r.initialDir = initDir;
    r.fileName = fileName;
    r.fileMustExist = flags & OFNFileMustExist;
    // A file that must exist needs its folder too: flags 0x1000 alone sets both requirements,
    // 0x800 only this one.
    r.pathMustExist = flags & (OFNPathMustExist | OFNFileMustExist);
    r.overwritePrompt = r.kind == DialogKind::Save && (flags & OFNOverwritePrompt);
    const DialogAnswer a = run(r);
    if (!a.accepted) {
        // Reached only without cancelError; otherwise run has thrown and the old name stays.
        fileName.clear();
        return;
    }
    // 0 means no filter was reported. The index is settled first because the extension below
    // depends on it.
    if (a.filterIndex > 0)
        filterIndex = a.filterIndex;
    fileName = kind == DialogKind::Save ? withFilterExtension(a.path, filter, filterIndex) : a.path;
}

void CommonDialog::showOpen() { showFile(DialogKind::Open); }

void CommonDialog::showSave() { showFile(DialogKind::Save); }

void CommonDialog::showColor()
{
    DialogRequest r;
    r.kind = DialogKind::Color;
    r.color = color;
    r.fullColorDialog = flags & CCFullOpen;
    const DialogAnswer a = run(r);
    if (a.accepted)
        color = a.color;
}

void CommonDialog::showFont()
{
    DialogRequest r;
    r.kind = DialogKind::Font;
    r.font = font;
    const DialogAnswer a = run(r);
    if (a.accepted)
        font = a.font;
}

}  // namespace ui
