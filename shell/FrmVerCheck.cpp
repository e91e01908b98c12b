/*
 * Presents a published message in a modal window and opens the home page or a download address on
 * request. Disp calls Fill, which takes the text from the version INI and the check box from the
 * stored setting, then runs the dialog. Fill also keeps the mode, because the download button
 * later picks its key by it.
 */
#include "shell/FrmVerCheck.h"

#include "common/AppFolder.h"
#include "common/IniFiles.h"
#include "common/widgets/DesktopOpen.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/KeyboardForm.h"
#include "platform/controls/CheckBox.h"
#include "shell/VersionCheck.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString VerCheckSection()
{
    return ReadIni(QStringLiteral("FrmVerCheck"), QStringLiteral("Section"),
                   AppFolder() + QStringLiteral("DefStyle.ini"), QString())
        .trimmed();
}

}  // namespace

FrmVerCheck::FrmVerCheck(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmVerCheck"));
    SetFormClassName(this, QStringLiteral("FrmVerCheck"));
    setWindowTitle(QStringLiteral("最新バージョン情報"));
    auto* layout = new QVBoxLayout(this);
    text_ = new QPlainTextEdit;
    text_->setReadOnly(true);
    layout->addWidget(text_);
    // The label is a negative: checked means hide, and done stores that as 1 under ExeOpen.
    check_ = new ctl::CheckBox(QStringLiteral("起動時に最新バージョン情報を表示しない"));
    layout->addWidget(check_);
    auto* row = new QHBoxLayout;
    auto* home = new QPushButton(QStringLiteral("ブリンモアホームページへ"));
    auto* download = new QPushButton(QStringLiteral("今すぐダウンロード"));
    auto* close = new QPushButton(QStringLiteral("閉じる"));
    row->addWidget(home);
    row->addStretch();
    row->addWidget(download);
    row->addWidget(close);
    layout->addLayout(row);
    connect(home, &QPushButton::clicked, this, [this] {
        const QString url = VersionHostUrl();
        if (!url.isEmpty())
            OpenWithShell(this, url + QLatin1Char('/'), QString());
    });
    connect(download, &QPushButton::clicked, this, &FrmVerCheck::cmdDownload_Click);
    // Enter in the message or the check box presses no button: it opens no
    // page; a focused button is pressed.
    MakeKeyboardForm(this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

int FrmVerCheck::NLCnvN(const QString& value)
{
    // toInt takes the whole text or nothing: " 1 " gives 1 after trimming, while "1a", an empty
    // text or a number beyond int gives 0.
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    return ok ? n : 0;
}

void FrmVerCheck::Fill(int mode)
{
    mode_ = mode;
    QString msg = ReadVerIni(VerCheckSection(), mode == 0 ? QStringLiteral("Msg") : QStringLiteral("Msg2"));
    // The INI value holds a line break as a backslash followed by n; each such pair becomes a real
    // line break here.
    msg.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    text_->setPlainText(msg);
    check_->setChecked(NLCnvN(GetAppSetting(QStringLiteral("FrmVerCheck"), QStringLiteral("ExeOpen"), QString())) == 1);
}

void FrmVerCheck::Disp(int mode)
{
    Fill(mode);
    exec();
}

void FrmVerCheck::cmdDownload_Click()
{
    const QString url =
        ReadVerIni(VerCheckSection(), mode_ == 0 ? QStringLiteral("DownloadUrl") : QStringLiteral("DownloadUrl2"));
    // Only an https address on the update host is opened.
    if (IsTrustedDownloadUrl(url))
        OpenWithShell(this, url, QString());
}

void FrmVerCheck::done(int r)
{
    // QDialog's accept and reject both end in done, so the choice is stored for the close button,
    // Esc and the title bar alike.
    SaveAppSetting(QStringLiteral("FrmVerCheck"), QStringLiteral("ExeOpen"),
                   check_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    QDialog::done(r);
}
