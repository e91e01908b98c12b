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

void CommonDialog::showFile(DialogKind kind)
{
    DialogRequest r;
    r.kind = kind;
    r.title = dialogTitle;
    r.filter = filter;
    r.filterIndex = filterIndex;
    r.initialDir = initDir;
    r.fileName = fileName;
    r.fileMustExist = flags & OFNFileMustExist;
    r.pathMustExist = flags & (OFNPathMustExist | OFNFileMustExist);
    r.overwritePrompt = r.kind == DialogKind::Save && (flags & OFNOverwritePrompt);
    r.parent = owner;
    const DialogAnswer a = runDialog(r);
    if (a.error != 0)
        raiseFailure(a.error);
    if (!a.accepted) {
        if (cancelError)
            raiseFailure(ErrCancel);
        fileName.clear();
        return;
    }
    fileName = a.path;
}

void CommonDialog::showOpen() { showFile(DialogKind::Open); }

void CommonDialog::showSave() { showFile(DialogKind::Save); }

void CommonDialog::showColor()
{
    DialogRequest r;
    r.kind = DialogKind::Color;
    r.title = dialogTitle;
    r.color = color;
    r.fullColorDialog = flags & CCFullOpen;
    r.parent = owner;
    const DialogAnswer a = runDialog(r);
    if (a.error != 0)
        raiseFailure(a.error);
    if (!a.accepted) {
        if (cancelError)
            raiseFailure(ErrCancel);
        return;
    }
    color = a.color;
}

void CommonDialog::showFont()
{
    DialogRequest r;
    r.kind = DialogKind::Font;
    r.title = dialogTitle;
    r.font = font;
    r.parent = owner;
    const DialogAnswer a = runDialog(r);
    if (a.error != 0)
        raiseFailure(a.error);
    if (!a.accepted) {
        if (cancelError)
            raiseFailure(ErrCancel);
        return;
    }
    font = a.font;
}

}  // namespace ui
