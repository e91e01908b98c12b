#include "shell/frmAbout.h"

#include "common/AppFolder.h"
#include "common/ProgramVersion.h"
#include "common/widgets/FormRegistry.h"
#include "platform/notice/MessageBox.h"
#include "shell/VersionCheck.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    SetFormClassName(this, QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    const ProgramVersion v = GetProgramVersion();
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(ui::programTitle());
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 8);
    f.setBold(true);
    title->setFont(f);
    layout->addWidget(title);
    auto* version = new QLabel(QStringLiteral("Version %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision));
    version->setObjectName(QStringLiteral("lblVersion"));
    layout->addWidget(version);
    layout->addWidget(new QLabel(QStringLiteral("インストールフォルダ：")));
    auto* folder = new QLabel(QDir::toNativeSeparators(AppFolder()));
    folder->setObjectName(QStringLiteral("lblFolder"));
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(folder);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* sysInfo = new QPushButton(QStringLiteral("ｼｽﾃﾑ情報(&S)..."));
    sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    auto* check = new QPushButton(QStringLiteral("最新バージョンチェック"));
    check->setObjectName(QStringLiteral("cmdVerCheck"));
    buttons->addWidget(check);
    buttons->addStretch();
    buttons->addWidget(sysInfo);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    // Enter closes the window, as its OK does, and starts no check: OK is
    // the default and has the focus when the window opens.
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(sysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
    connect(check, &QPushButton::clicked, this, [] { CheckNewVersion(0); });
}

void frmAbout::cmdSysInfo_Click()
{
    ui::msgBox(QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"), ui::MsgIcon::None, ui::MsgButtons::Ok);
}
