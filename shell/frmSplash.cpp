/*
 * Builds the start-up splash: a frameless coloured window with the program title, the version and
 * a system name stacked in the centre. The constructor does all the set-up, and its closing resize
 * sets the size from which resizeEvent cuts the rounded outline.
 */
#include "shell/frmSplash.h"

#include "common/ProgramVersion.h"
#include "common/widgets/FormRegistry.h"
#include "platform/notice/MessageBox.h"

#include <QLabel>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget* parent)
    // Brought to the top once, not kept there: a box of the start-up (a
    // missing folder, a second start) shows over it.
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    SetFormClassName(this, QStringLiteral("frmSplash"));
    // Clicks pass through to whatever lies below, so the splash never takes mouse input.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x1f, 0x4e, 0x79));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 30);
    // The labels get no parent here; adding them to the layout makes this widget their owner.
    auto* title = new QLabel(ui::programTitle());
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 16);
    f.setBold(true);
    title->setFont(f);
    layout->addWidget(title, 0, Qt::AlignCenter);
    const ProgramVersion v = GetProgramVersion();
    auto* version = new QLabel(QStringLiteral("Version %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision));
    version->setObjectName(QStringLiteral("lblVersion"));
    layout->addWidget(version, 0, Qt::AlignCenter);
    layout->addWidget(new QLabel(QStringLiteral("競売評価書作成システム")), 0, Qt::AlignCenter);
    resize(460, 260);
}

void frmSplash::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Rounded outline with 100 x 100 pixel corner ellipses.
    QPainterPath path;
    path.addRoundedRect(rect(), 50, 50);
    // A mask does not follow the window size, so it is cut anew at each resize.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}
