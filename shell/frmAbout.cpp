/*
 * Builds the version window and handles clicks on its address labels. The constructor lays
 * everything out from the program version, the program folder and DefStyle.ini. A label made by
 * addAddress carries its target as a property and sends its events through eventFilter, which
 * opens that target, so the two methods depend on the same property name. The update check is
 * handed over to CheckNewVersion, which answers with boxes of its own.
 */
#include "shell/frmAbout.h"

#include "common/AppFolder.h"
#include "common/IniFiles.h"
#include "common/ProgramVersion.h"
#include "common/widgets/DesktopOpen.h"
#include "common/widgets/FormRegistry.h"
#include "platform/notice/MessageBox.h"
#include "shell/VersionCheck.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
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
    // The title is sized relative to the default font, so it follows the user's font setting: 10
    // points become 18.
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
    const QString web = VersionHostUrl();
    // The address comes from the same host setting as the update check; with no host the line is
    // left out.
    if (!web.isEmpty())
        addAddress(layout, QStringLiteral("lblWeb"), web + QLatin1Char('/'), web + QLatin1Char('/'));
    // Trimmed, so a setting of blanks alone counts as no mail address.
    const QString mail = ReadIni(QStringLiteral("frmAbout"), QStringLiteral("Mail"),
                                 AppFolder() + QStringLiteral("DefStyle.ini"), QString())
                             .trimmed();
    if (!mail.isEmpty())
        addAddress(layout, QStringLiteral("lblMail"), mail, QStringLiteral("mailto:") + mail);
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
    // Mode 0 gives an answer in each case, even when nothing is new. The check gets no pointer to
    // this dialog, so it can finish after the dialog has been closed.
    connect(check, &QPushButton::clicked, this, [] { CheckNewVersion(0); });
}

// The shown text and the opened target are separate: the mail line shows the bare address, while
// its target has "mailto:" in front.
void frmAbout::addAddress(QLayout* layout, const QString& name, const QString& text, const QString& target)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setProperty("target", target);
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    // Keeps the label no wider than its text; otherwise the empty rest of the row would react to
    // clicks as well.
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // QLabel has no clicked signal, so the dialog watches the label's events instead.
    label->installEventFilter(this);
    layout->addWidget(label);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first, because the cast to QMouseEvent is valid only for mouse events.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QString target = watched->property("target").toString();
        // A watched object without a target falls through to the normal handling. A click that
        // opened something returns true and goes no further.
        if (!target.isEmpty()) {
            OpenWithShell(this, target, QString());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::cmdSysInfo_Click()
{
    ui::msgBox(QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"), ui::MsgIcon::None, ui::MsgButtons::Ok);
}
