/*
 * Asks for a building's specification in two group boxes, exterior and interior, and composes the
 * answers into text. The opening calls store the panel kind and then go to the base dialog;
 * BeforeLoad turns the kind into hidden or shown boxes. ComposeBun reads that hidden state back,
 * so the text follows the panels on screen.
 */
#include "screens/building/frmDlgSiyo.h"

#include "document/Touten.h"
#include "platform/controls/ImText.h"
#include "screens/building/BuildingMakeBun.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

frmDlgSiyo::frmDlgSiyo(QWidget* parent) : QuickInputDialog(QStringLiteral("frmDlgSiyo"), QStringLiteral("仕様"), parent)
{
    QWidget* area = FieldArea();
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(4, 0, 4, 0);
    struct Row {
        int index;
        const char* label;
        const char* column;
        const char* table;
    };
    auto panel = [&](const QString& name, std::initializer_list<Row> rows) {
        auto* box = new QGroupBox(area);
        box->setObjectName(name);
        auto* grid = new QGridLayout(box);
        int r = 0;
        for (const Row& row : rows) {
            auto* label = new QLabel(QString::fromUtf8(row.label), box);
            label->setMinimumWidth(64);  // both panels line up
            grid->addWidget(label, r, 0);
            ctl::ImText* t = AddText(row.index, QString::fromLatin1(row.column), QString::fromLatin1(row.table));
            // The field becomes a child of its group box, so hiding the box hides the field with
            // it.
            t->setParent(box);
            grid->addWidget(t, r++, 1);
        }
        grid->setColumnStretch(1, 1);
        column->addWidget(box);
        return box;
    };
    exterior_ = panel(QStringLiteral("picCont_0"),
                      {{0, "構造：", "F_SIYO_KOZO", "T_KOZO"},
                       {1, "屋根：", "F_YANE", "T_YANE"},
                       {2, "外壁：", "F_GAIHEKI", "T_GAIHEKI"}});
    interior_ = panel(QStringLiteral("picCont_1"),
                      {{3, "内壁：", "F_NAIHEKI", "T_NAIHEKI"},
                       {4, "天井：", "F_TENJO", "T_TENJO"},
                       {5, "床：", "F_YUKA", "T_YUKA"},
                       {6, "設備：", "F_SETUBI", "T_SETUBI"},
                       {7, "その他：", "F_SIYO_SONOTA", "T_SIYO_SONOTA"}});
    resize(480, 520);
}

QString frmDlgSiyo::ShowForm(const QString& folder, int report, int node, const QString& bun, int siyoKbn)
{
    // Stored before the base call, since BeforeLoad reads it during the opening. The inherited
    // overloads without a kind leave kind_ as it was, 0 at first.
    kind_ = siyoKbn;
    return QuickInputDialog::ShowForm(folder, report, node, bun);
}

void frmDlgSiyo::Open(const QString& folder, std::int32_t report, std::int32_t node, const QString& bun,
                      std::int32_t siyoKbn)
{
    kind_ = siyoKbn;
    QuickInputDialog::Open(folder, report, node, bun);
}

void frmDlgSiyo::BeforeLoad()
{
    // With the exterior hidden the interior moves up into its place.
    exterior_->setHidden(kind_ == 2);
    // Both boxes are set on each opening, so one hidden last time comes back when the kind
    // changes. A kind other than 1 or 2 hides neither.
    interior_->setHidden(kind_ == 1);
    adjustSize();
}

QString frmDlgSiyo::ShownBun(const QString& bun)
{
    return ConvTouten(bun);
}

QString frmDlgSiyo::ComposeBun()
{
    SiyoAnswers a;
    // isHidden tells whether the box itself was hidden. isVisible would also be false while the
    // dialog is not on screen, and both parts would drop out. The texts are passed in either case,
    // and these flags say which panels count.
    a.exterior = !exterior_->isHidden();
    a.interior = !interior_->isHidden();
    a.kozo = Text(0)->text();
    a.yane = Text(1)->text();
    a.gaiheki = Text(2)->text();
    a.naiheki = Text(3)->text();
    a.tenjo = Text(4)->text();
    a.yuka = Text(5)->text();
    a.setubi = Text(6)->text();
    a.sonota = Text(7)->text();
    return MakeSiyoBun(a);
}
