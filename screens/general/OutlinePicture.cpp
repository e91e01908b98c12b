/*
 * Builds one report outline out of child widgets in a vertical layout and reads its texts back
 * from those same widgets. Draw does the building once, at the first show or the first question,
 * with drawn_ as its guard. The readers then walk the layout and tell steps from arrows by object
 * name, so the names given in Draw and stepBox must stay in step with them. The outline is held by
 * reference and read while drawing.
 */
#include "screens/general/OutlinePicture.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/Label.h"

#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 30;
constexpr int kStepWidth = 62;
constexpr int kArrowWidth = 16;
constexpr int kRowLabelWidth = 84;

// The mark and colour of a step's icon, in the colours of the property tree.
struct StepMark {
    const char* caption;
    const char* mark;
    const char* colour;
};
// A caption must match to the character, half-width kana, blanks and brackets included. The mark
// is stored apart because the first character does not always serve: "(附属建物)" would show its
// bracket.
constexpr StepMark kOutlineMarks[] = {
    {"目的物件", "目", "#1565c0"},   {"土地概況", "概", "#2e7d32"}, {"標準画地", "標", "#ad1457"},
    {"土地", "土", "#6d4c41"},       {"(附属建物)", "附", "#78909c"}, {"建物", "建", "#455a64"},
    {"評価額算出", "評", "#c99a06"}, {"附属資料", "資", "#616161"}, {"件外敷地", "外", "#8d6e63"},
    {"収益", "収", "#00838f"},       {"一棟概況", "棟", "#3949ab"}, {"ﾏﾝｼｮﾝ 敷地", "敷", "#7e57c2"},
    {"ﾏﾝｼｮﾝ", "マ", "#5e35b1"},      {"比準", "比", "#00695c"},     {"立木", "木", "#558b2f"},
};

QPixmap stepIcon(const QString& caption)
{
    // The defaults for a caption not in the table: its first character on grey. An empty caption
    // leaves a plain grey square.
    QString mark = caption.left(1);
    QColor colour(0x9e, 0x9e, 0x9e);
    for (const StepMark& m : kOutlineMarks) {
        if (caption == QString::fromUtf8(m.caption)) {
            mark = QString::fromUtf8(m.mark);
            colour = QColor(QString::fromLatin1(m.colour));
            break;
        }
    }
    QPixmap pm(kIconSize, kIconSize);
    // A new pixmap holds undefined pixels, which would show at the rounded corners.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(1, 1, kIconSize - 2, kIconSize - 2), 5, 5);
    QFont f = p.font();
    f.setPixelSize(17);
    f.setBold(true);
    p.setFont(f);
    // The pen was switched off for the square, and without a pen drawText paints nothing.
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, kIconSize, kIconSize), Qt::AlignCenter, mark);
    return pm;
}

QWidget* stepBox(const QString& caption, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("picStep"));
    box->setFixedWidth(kStepWidth);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto* icon = new ctl::Label(box);
    icon->setPixmap(stepIcon(caption));
    icon->setAlignment(Qt::AlignHCenter);
    v->addWidget(icon);
    auto* text = new ctl::Label(caption, box);
    text->setObjectName(QStringLiteral("lblStep"));
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont f = text->font();
    f.setPixelSize(11);
    text->setFont(f);
    v->addWidget(text);
    return box;
}

}  // namespace

OutlinePicture::OutlinePicture(const frmH01Model::Outline& outline, QWidget* parent)
    : ctl::PictureBox(parent), outline_(outline)
{
    setBorderStyle(0);
    ctl::setBackColor(this, QColor(Qt::white));
}

void OutlinePicture::showEvent(QShowEvent* e)
{
    Draw();
    ctl::PictureBox::showEvent(e);
}

void OutlinePicture::Draw()
{
    if (drawn_)
        return;
    // Set before building: a second pass would add all the widgets again, and Qt refuses a second
    // layout on the same widget.
    drawn_ = true;
    const frmH01Model::Outline& outline = outline_;
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 6, 8, 8);
    v->setSpacing(8);
    auto* title = new ctl::Label(outline.title, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 2);
    title->setFont(tf);
    v->addWidget(title);
    for (const frmH01Model::OutlineRow& row : outline.rows) {
        auto* line = new QHBoxLayout;
        // With no spacing the steps stand in columns across the rows: step i starts 84 + i * (62 +
        // 16) pixels into its line, so the third one (i = 2) starts at 240.
        line->setSpacing(0);
        auto* label = new ctl::Label(row.label, this);
        label->setObjectName(QStringLiteral("lblRow"));
        label->setFixedWidth(kRowLabelWidth);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setContentsMargins(0, 8, 0, 0);
        line->addWidget(label);
        // An arrow goes before each step but the first, so four steps get three arrows. A row
        // without steps still gets its line and label, which keeps the readers' lists the same
        // length.
        for (int i = 0; i < row.steps.size(); ++i) {
            if (i > 0) {
                auto* arrow = new ctl::Label(QStringLiteral("→"), this);
                arrow->setObjectName(QStringLiteral("lblArrow"));
                arrow->setFixedWidth(kArrowWidth);
                arrow->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                arrow->setContentsMargins(0, 7, 0, 0);
                line->addWidget(arrow);
            }
            line->addWidget(stepBox(row.steps[i], this));
        }
        // The stretch counts as a layout item but has no widget, hence the null tests in RowSteps
        // and RowArrows.
        line->addStretch(1);
        v->addLayout(line);
    }
    // Drawn while being shown: its children came too late to be shown with it.
    if (isVisible())
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            w->show();
    // Comes after the children are shown, because a layout gives hidden widgets no room and the
    // size would come out too small.
    adjustSize();
}

namespace {

// The direct lines of the picture, in their order.
QList<QHBoxLayout*> outlineLines(const QWidget* picture)
{
    QList<QHBoxLayout*> out;
    auto* v = qobject_cast<QVBoxLayout*>(picture->layout());
    // The title is a widget item whose layout() is null, so only the rows pass the cast. Without a
    // layout on the picture the loop does not start and the list is empty.
    for (int i = 0; v && i < v->count(); ++i)
        if (auto* h = qobject_cast<QHBoxLayout*>(v->itemAt(i)->layout()))
            out << h;
    return out;
}

}  // namespace

QString OutlinePicture::Title() const
{
    // Drawing on demand changes the widget, hence the cast; once drawn, Draw returns at its guard.
    const_cast<OutlinePicture*>(this)->Draw();
    auto* t = findChild<ctl::Label*>(QStringLiteral("lblTitle"));
    return t ? t->text() : QString();
}

QStringList OutlinePicture::RowLabels() const
{
    const_cast<OutlinePicture*>(this)->Draw();
    QStringList out;
    for (QHBoxLayout* line : outlineLines(this))
        if (auto* l = qobject_cast<ctl::Label*>(line->itemAt(0)->widget()))
            out << l->text();
    return out;
}

QList<QStringList> OutlinePicture::RowSteps() const
{
    const_cast<OutlinePicture*>(this)->Draw();
    QList<QStringList> out;
    for (QHBoxLayout* line : outlineLines(this)) {
        QStringList captions;
        // Item 0 is the row label, so the steps start at 1. The caption is taken unchecked because
        // stepBox puts a "lblStep" into each "picStep".
        for (int i = 1; i < line->count(); ++i) {
            QWidget* w = line->itemAt(i)->widget();
            if (w && w->objectName() == QLatin1String("picStep"))
                captions << w->findChild<ctl::Label*>(QStringLiteral("lblStep"))->text();
        }
        out << captions;
    }
    return out;
}

QList<int> OutlinePicture::RowArrows() const
{
    const_cast<OutlinePicture*>(this)->Draw();
    QList<int> out;
    for (QHBoxLayout* line : outlineLines(this)) {
        // Counted from the widgets drawn, not worked out from the number of steps.
        int arrows = 0;
        for (int i = 1; i < line->count(); ++i) {
            QWidget* w = line->itemAt(i)->widget();
            if (w && w->objectName() == QLatin1String("lblArrow"))
                ++arrows;
        }
        out << arrows;
    }
    return out;
}
