/*
 * Sets up quick-input fields for storeys, current use and layout, and turns the answers into text.
 * The constructor adds each field under an index along with its column name. ComposeBun fetches
 * the fields back by the same indexes and hands their contents to MakeGenYotoBun, so an index
 * changed in one method must change in the other.
 */
#include "screens/building/frmDlgGenYoto.h"

#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "screens/building/BuildingMakeBun.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

frmDlgGenYoto::frmDlgGenYoto(QWidget* parent)
    : QuickInputDialog(QStringLiteral("frmDlgGenYoto"), QStringLiteral("現況用途"), parent)
{
    QWidget* area = FieldArea();
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(8, 4, 8, 4);
    auto label = [area](const char* text) { return new QLabel(QString::fromUtf8(text), area); };

    auto* floors = new QHBoxLayout;
    floors->addWidget(label("地上"));
    // Storeys take 0 to 999. The index is a key, not a screen position: 28 is above ground here,
    // and 2 is below ground.
    ctl::ImNumber* above = AddNumber(28, QStringLiteral("F_KAISO_UE"), QStringLiteral("##0"), 0, 999);
    above->setMaximumWidth(56);
    floors->addWidget(above);
    floors->addWidget(label("階"));
    floors->addSpacing(12);
    floors->addWidget(label("地下"));
    ctl::ImNumber* below = AddNumber(2, QStringLiteral("F_KAISO_SITA"), QStringLiteral("##0"), 0, 999);
    below->setMaximumWidth(56);
    floors->addWidget(below);
    floors->addWidget(label("階建て"));
    floors->addStretch(1);

    grid->addWidget(label("階層："), 0, 0);
    grid->addLayout(floors, 0, 1);
    grid->addWidget(label("現況用途："), 1, 0);
    grid->addWidget(AddText(0, QStringLiteral("F_GENKYO_YOTO"), QStringLiteral("T_YOTO")), 1, 1);
    grid->addWidget(label("間取り："), 2, 0);
    grid->addWidget(AddText(1, QStringLiteral("F_MADORI"), QStringLiteral("T_MADORI")), 2, 1);
    grid->setColumnStretch(1, 1);
    resize(460, 340);
}

QString frmDlgGenYoto::ComposeBun()
{
    GenYotoAnswers a;
    a.above = Number(28)->value();
    a.below = Number(2)->value();
    a.yoto = Text(0)->text();
    a.madori = Text(1)->text();
    return MakeGenYotoBun(a);
}
