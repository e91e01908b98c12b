/*
 * Builds the band of an input dialog as a framed, tinted panel with a title above a prompt, and
 * hands back pointers to its parts, which Qt's parent chain owns.
 */
#include "screens/general/DialogBand.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

DialogBand NewDialogBand(QWidget* parent, const QString& title, const QString& prompt)
{
    DialogBand b;
    b.band = new QFrame(parent);
    b.band->setObjectName(QStringLiteral("picHeader"));
    b.band->setFrameShape(QFrame::StyledPanel);
    // A child widget is not filled with its palette's window colour by default, so the tint set
    // below needs this.
    b.band->setAutoFillBackground(true);
    QPalette pal = b.band->palette();
    pal.setColor(QPalette::Window, QColor(0xF4, 0xF6, 0xFB));
    b.band->setPalette(pal);
    b.title = new QLabel(title, b.band);
    QFont big = b.title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.25);
    b.title->setFont(big);
    b.prompt = new QLabel(prompt, b.band);
    auto* bandLayout = new QVBoxLayout(b.band);
    bandLayout->setContentsMargins(10, 6, 10, 6);
    bandLayout->setSpacing(2);
    bandLayout->addWidget(b.title);
    bandLayout->addWidget(b.prompt);
    return b;
}
