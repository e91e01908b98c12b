/*
 * Takes the management fee, the repair reserve and the arrears with their date, and composes them
 * into text. Each amount has a text field beside it, and the amounts share one display format and
 * one range. ComposeBun gathers the fields by the indexes given in the constructor into a
 * KanrihiAnswers and leaves the wording to MakeKanrihiBun.
 */
#include "screens/building/frmDlgKanrihi.h"

#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "screens/building/BuildingMakeBun.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

frmDlgKanrihi::frmDlgKanrihi(QWidget* parent)
    : QuickInputDialog(QStringLiteral("frmDlgKanrihi"), QStringLiteral("管理費等"), parent)
{
    QWidget* area = FieldArea();
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(8, 4, 8, 4);
    auto label = [area](const char* text) { return new QLabel(QString::fromUtf8(text), area); };
    const QString amount = KanrihiAmountFormat();
    // Fourteen nines, well below 2^53 (about 9.0e15), so a double holds each whole amount in the
    // range exactly.
    constexpr double kMaxAmount = 99999999999999.0;
    // Taking the common base ImEdit lets one helper narrow text and number fields alike; returning
    // the pointer lets the call sit inside addWidget.
    auto small = [](ctl::ImEdit* e, int width) {
        e->setMaximumWidth(width);
        return e;
    };

    auto* fee = new QHBoxLayout;
    fee->addWidget(small(AddText(0, QStringLiteral("F_KANRI_TEXT"), QString()), 72));
    fee->addWidget(small(AddNumber(32, QStringLiteral("F_KANRI_KAKAKU"), amount, 0, kMaxAmount), 140));
    fee->addWidget(label("円"));
    fee->addStretch(1);
    grid->addWidget(label("管理費："), 0, 0);
    grid->addLayout(fee, 0, 1);

    auto* reserve = new QHBoxLayout;
    reserve->addWidget(small(AddText(1, QStringLiteral("F_SHUZEN_TEXT"), QString()), 72));
    reserve->addWidget(small(AddNumber(33, QStringLiteral("F_SHUZEN_KAKAKU"), amount, 0, kMaxAmount), 140));
    reserve->addWidget(label("円"));
    reserve->addStretch(1);
    grid->addWidget(label("修繕金積立金："), 1, 0);
    grid->addLayout(reserve, 1, 1);

    auto* arrears = new QHBoxLayout;
    arrears->addWidget(small(AddText(41, QStringLiteral("F_TAINO_UMU"), QStringLiteral("T_UMU")), 72));
    arrears->addWidget(label("（"));
    arrears->addWidget(small(AddNumber(34, QStringLiteral("F_TAINO_KAKAKU"), amount, 0, kMaxAmount), 140));
    arrears->addWidget(label("円）"));
    arrears->addStretch(1);
    grid->addWidget(label("滞納額："), 2, 0);
    grid->addLayout(arrears, 2, 1);

    auto* date = new QHBoxLayout;
    date->addWidget(small(AddText(5, QStringLiteral("F_TAINO_NENGO"), QStringLiteral("T_WAREKI")), 72));
    date->addWidget(small(AddNumber(6, QStringLiteral("F_TAINO_NEN"), QStringLiteral("#0"), 0, 99), 40));
    date->addWidget(label("年"));
    date->addWidget(small(AddNumber(7, QStringLiteral("F_TAINO_TUKI"), QStringLiteral("#0"), 0, 12), 40));
    date->addWidget(label("月"));
    date->addWidget(small(AddNumber(8, QStringLiteral("F_TAINO_HI"), QStringLiteral("#0"), 0, 31), 40));
    date->addWidget(label("日時点"));
    date->addStretch(1);
    // The date has no caption of its own in column 0: it sits under the arrears and gives the day
    // they are stated for.
    grid->addLayout(date, 3, 1);
    grid->setColumnStretch(1, 1);
    resize(500, 380);
}

QString frmDlgKanrihi::ComposeBun()
{
    KanrihiAnswers a;
    a.kanriText = Text(0)->text();
    a.kanri = Number(32)->value();
    // Each amount is passed twice, as the number and as the text its box displays, so that
    // MakeKanrihiBun has the formatted form at hand without formatting again.
    a.kanriShown = Number(32)->text();
    a.shuzenText = Text(1)->text();
    a.shuzen = Number(33)->value();
    a.shuzenShown = Number(33)->text();
    a.taino = Text(41)->text();
    a.tainoAmount = Number(34)->value();
    a.tainoShown = Number(34)->text();
    a.era = Text(5)->text();
    a.year = Number(6)->value();
    a.month = Number(7)->value();
    a.day = Number(8)->value();
    return MakeKanrihiBun(a);
}
