/*
 * Lets the user edit four folder paths and a print zoom, and stores them in DefStyle.ini and in
 * the running program. ShowForm() loads the fields through fill() and runs the dialog; browsing
 * and restoring defaults change only the fields. OK and the close box both go through Commit(),
 * which checks the folders and then stores everything, while Cancel skips it. The cancelled_ flag
 * carries the outcome from reject() to ShowForm() and tells closeEvent() when not to commit.
 */
#include "shell/frmOptions.h"

#include "common/AppFolder.h"
#include "common/FileOps.h"
#include "common/Folders.h"
#include "common/IniFiles.h"
#include "common/widgets/CancelButton.h"
#include "common/widgets/FileDialogs.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/KeyboardForm.h"
#include "document/ProjectDB.h"
#include "platform/notice/MessageBox.h"
#include "platform/text/Cp932.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

const QString kOptSection = QStringLiteral("frmMain");

QString OptDefStyle() { return AppFolder() + QStringLiteral("DefStyle.ini"); }

// A path the settings files cannot keep in code page 932 would be lost on
// the next start.
bool Cp932Safe(const QString& path)
{
    return cp932::decode(cp932::encode(path)) == path;
}

bool EnsureFolder(const QString& path)
{
    // Tested before anything is created, so a path the settings cannot keep leaves no new folder
    // on disk.
    if (!Cp932Safe(path))
        return false;
    return FolderExists(path) || MakeFolders(path);
}

}  // namespace

frmOptions::frmOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    SetFormClassName(this, QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("オプション"));
    auto* grid = new QGridLayout(this);
    const char* labels[4] = {"マスタ保管フォルダ：", "データルートフォルダ：", "テンプレートフォルダ：",
                             "標準画地マスタフォルダ："};
    const char* notes[4] = {"マスタの保管場所です。", "フォルダの最上位となる場所です。",
                            "ｳｨｻﾞｰﾄﾞのﾃﾝﾌﾟﾚｰﾄの規定の保存場所です。", ""};
    // Counted apart from i because a note takes a row of its own. The fields land on rows 0, 2, 4
    // and 6; the last has no note, so the zoom follows on row 7 and the buttons on row 8.
    int row = 0;
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(labels[i])), row, 0);
        imtxtFile_[i] = new QLineEdit;
        imtxtFile_[i]->setObjectName(QStringLiteral("imtxtFile_%1").arg(i));
        imtxtFile_[i]->setMinimumWidth(360);
        grid->addWidget(imtxtFile_[i], row, 1);
        auto* browseButton = new QPushButton(QStringLiteral("..."));
        browseButton->setObjectName(QStringLiteral("cmdShowFolder_%1").arg(i));
        connect(browseButton, &QPushButton::clicked, this, [this, i] { browse(i); });
        grid->addWidget(browseButton, row, 2);
        ++row;
        if (*notes[i]) {
            grid->addWidget(new QLabel(QString::fromUtf8(notes[i])), row, 1);
            ++row;
        }
    }
    grid->addWidget(new QLabel(QStringLiteral("物件目録印刷倍率：")), row, 0);
    ImNumber1_ = new QSpinBox;
    ImNumber1_->setObjectName(QStringLiteral("ImNumber1_0"));
    ImNumber1_->setRange(0, 999);
    ImNumber1_->setSuffix(QStringLiteral("％"));
    grid->addWidget(ImNumber1_, row, 1, Qt::AlignLeft);
    ++row;
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* defaults = new QPushButton(QStringLiteral("規定に戻す(&D)"));
    defaults->setObjectName(QStringLiteral("cmdDefault"));
    buttons->addWidget(defaults);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, row, 0, 1, 3);
    // A failed Commit() leaves the dialog open with the user's input intact.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Commit())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &frmOptions::reject);
    SetCancelButton(this, cancel);
    connect(defaults, &QPushButton::clicked, this, &frmOptions::RestoreDefaults);
    // Enter in a field goes on to the next field: neither OK nor a picker.
    MakeKeyboardForm(this);
    fill();
}

void frmOptions::fill()
{
    imtxtFile_[0]->setText(MstFolder());
    imtxtFile_[1]->setText(RootFolder());
    imtxtFile_[2]->setText(TemplateFolder());
    imtxtFile_[3]->setText(MstH01Folder());
    // Text that is not a number becomes 0 through toInt(), and the spin box clamps the rest to its
    // range: a stored 1500 shows as 999.
    ImNumber1_->setValue(ReadIni(kOptSection, QStringLiteral("PicZoom"), OptDefStyle(), QStringLiteral("0")).toInt());
}

bool frmOptions::ShowForm()
{
    // Filled again on each run, so edits abandoned by an earlier cancel do not reappear.
    fill();
    cancelled_ = false;
    exec();
    // True also after the close box, since that path commits too; only reject() sets the flag.
    return !cancelled_;
}

void frmOptions::browse(int index)
{
    const QString start = imtxtFile_[index]->text();
    QString title;  // the picker's own title
    // An empty field starts the picker at the master folder. An empty result leaves the field as
    // it was.
    const QString chosen = BrowseFolder(this, start.isEmpty() ? MstFolder() : start, title);
    if (!chosen.isEmpty())
        imtxtFile_[index]->setText(chosen);
}

void frmOptions::RestoreDefaults()
{
    // The names are appended directly, so this relies on AppFolder() ending in a separator. Only
    // the fields change here; nothing is stored until Commit().
    const QString app = AppFolder();
    imtxtFile_[0]->setText(app + QStringLiteral("Mst"));
    imtxtFile_[1]->setText(app + QStringLiteral("Dat"));
    imtxtFile_[2]->setText(app + QStringLiteral("Template"));
    imtxtFile_[3]->setText(app + QStringLiteral("MstH01"));
    ImNumber1_->setValue(0);
}

bool frmOptions::Commit()
{
    const QString mst = imtxtFile_[0]->text();
    bool valid = true;
    QWidget* firstInvalid = nullptr;  // where the next key mends the folder
    // An empty field passes the check, but then there is no folder to copy the master database to.
    if (mst.isEmpty() || EnsureFolder(mst)) {
        if (!mst.isEmpty())
            CopyMstDB(AddBackSlash(mst));
    } else {
        valid = false;
        firstInvalid = imtxtFile_[0];
    }
    // Every field is tried, also after the first invalid one.
    for (int i : {3, 1, 2}) {
        const QString f = imtxtFile_[i]->text();
        if (!f.isEmpty() && !EnsureFolder(f)) {
            valid = false;
            if (!firstInvalid)
                firstInvalid = imtxtFile_[i];
        }
    }
    if (!valid) {
        ui::msgBox(QStringLiteral("フォルダが指定されていないか、無効なフォルダが指定されています。"),
                   ui::MsgIcon::Exclamation);
        if (firstInvalid)
            firstInvalid->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Reached only when every folder passed, so a refused dialog leaves the stored settings
    // untouched. The paths go both to the ini file and to the running program; the zoom goes to
    // the ini file alone, where fill() reads it.
    const QString ini = OptDefStyle();
    WriteIni(kOptSection, QStringLiteral("MstFolder"), ini, mst);
    WriteIni(kOptSection, QStringLiteral("MstH01Folder"), ini, imtxtFile_[3]->text());
    WriteIni(kOptSection, QStringLiteral("RootFolder"), ini, imtxtFile_[1]->text());
    WriteIni(kOptSection, QStringLiteral("TemplateFolder"), ini, imtxtFile_[2]->text());
    WriteIni(kOptSection, QStringLiteral("PicZoom"), ini, QString::number(ImNumber1_->value()));
    SetMstFolder(mst);
    SetMstH01Folder(imtxtFile_[3]->text());
    SetRootFolder(imtxtFile_[1]->text());
    SetTemplateFolder(imtxtFile_[2]->text());
    return true;
}

void frmOptions::closeEvent(QCloseEvent* event)
{
    // The close box counts as OK: it validates and stores.
    if (cancelled_ || result() == QDialog::Accepted || !isVisible()) {
        QDialog::closeEvent(event);
        return;
    }
    if (!Commit()) {
        event->ignore();
        return;
    }
    // QDialog::closeEvent() is not used here because it calls reject() on a visible dialog, which
    // would set cancelled_ and make ShowForm() report a cancel after the values were stored.
    accept();
    event->accept();
}

void frmOptions::reject()
{
    // ｷｬﾝｾﾙ (also by Esc): nothing validated, nothing stored.
    cancelled_ = true;
    QDialog::reject();
}
