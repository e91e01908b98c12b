#include "masters/frmListBox.h"

#include "common/Folders.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/WindowPos.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/ui/WindowPlacement.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSizeGrip>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

std::int32_t toTwips(int pixels, double twipsPerPixel)
{
    return static_cast<std::int32_t>(std::lround(pixels * twipsPerPixel));
}

int toPixels(std::int32_t twips, double twipsPerPixel)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

}  // namespace

frmListBox::frmListBox(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    SetFormClassName(this, QStringLiteral("frmListBox"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Sized anew to each field it follows while it shows.
    ui::setSizable(this);

    // No title bar and no window buttons: the list draws its own edge and
    // shows the kind's title above its rows.
    auto* edge = new QFrame(this);
    edge->setObjectName(QStringLiteral("fraEdge"));
    edge->setFrameShape(QFrame::Box);
    edge->setFrameShadow(QFrame::Plain);
    captionLabel_ = new QLabel(edge);
    captionLabel_->setObjectName(QStringLiteral("lblCaption"));
    captionLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(this, &QWidget::windowTitleChanged, captionLabel_, &QLabel::setText);

    list_ = new ctl::ListBox(this);
    list_->setObjectName(QStringLiteral("lstList"));
    cmdMst_ = new QPushButton(QStringLiteral("マスタ表示"), this);
    cmdMst_->setObjectName(QStringLiteral("cmdMst"));
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdAdd_ = new QPushButton(QStringLiteral("逆登録"), this);
    cmdAdd_->setObjectName(QStringLiteral("cmdAdd"));
    // The buttons act on the owner's field: they never take the focus from it.
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    for (QPushButton* b : {cmdMst_, cmdOK_, cmdAdd_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setFont(small);
        b->setStyleSheet(QStringLiteral("padding: 1px 2px;"));
        b->setMinimumWidth(0);
    }

    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(1);
    strip->addWidget(cmdMst_);
    strip->addWidget(cmdAdd_);
    strip->addStretch(1);
    strip->addWidget(cmdOK_);
    captionLabel_->setFont(small);
    auto* title = new QHBoxLayout;
    title->setContentsMargins(0, 0, 0, 0);
    title->addWidget(captionLabel_, 1);
    // Sized by the user by its corner, as by a frame's; beside the title, so
    // that the list is no wider than the narrowest field's.
    title->addWidget(new QSizeGrip(this), 0, Qt::AlignTop | Qt::AlignRight);
    auto* layout = new QVBoxLayout(edge);
    layout->setContentsMargins(2, 1, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(title);
    layout->addWidget(list_, 1);
    layout->addLayout(strip);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(edge);

    // Tab never reaches the list's key handling: the window's focus chain
    // takes it first, and the list is the only stop in it.
    list_->installEventFilter(this);
    connect(list_, &ctl::ListBox::dblClick, this, &frmListBox::Choose);
    connect(list_, &ctl::ListBox::keyPress, this, [this](int& ascii) {
        if (ascii == 13) {
            ascii = 0;
            Choose();
        } else if (ascii == 27) {
            ascii = 0;
            emit ListCancel();
        }
    });
    connect(cmdOK_, &QPushButton::clicked, this, &frmListBox::Choose);
    connect(cmdAdd_, &QPushButton::clicked, this, &frmListBox::AddItemClick);
    connect(cmdMst_, &QPushButton::clicked, this, &frmListBox::openMasterEditor);
}

void frmListBox::ShowForm(dao::Database* db, const QString& /*folder*/, const QString& table, std::int32_t category,
                          const QString& text, std::int32_t column)
{
    db_ = db;
    setTakesFocus(false);
    try {
        LoadList(table, category, text, column);
    } catch (const std::exception&) {
        // The list shows what was read; the owner's field goes on as before.
    }
    // Its rows decide its width: placed beside the field again before it
    // shows, so that the window system is asked for one place only.
    if (anchor_) {
        std::int32_t col = anchorCol_;
        std::int32_t row = anchorRow_;
        SetPos(anchor_, anchorRight_, col, row);
    }
    show();
    raise();
    if (list_->currentItem())
        list_->scrollToItem(list_->currentItem());
}

void frmListBox::SetPos(QWidget* control, bool right, std::int32_t& col, std::int32_t& row)
{
    if (!control)
        return;
    anchor_ = control;
    anchorRight_ = right;
    anchorCol_ = col;
    anchorRow_ = row;
    const ScreenMetrics m = GetScreenMetrics(this);
    const QPoint origin = control->mapToGlobal(QPoint(0, 0));
    PickListAnchor a;
    a.x = toTwips(origin.x(), m.twipsPerPixelX);
    a.y = toTwips(origin.y(), m.twipsPerPixelY);
    a.width = toTwips(control->width(), m.twipsPerPixelX);
    a.height = toTwips(control->height(), m.twipsPerPixelY);
    a.right = right;
    a.contentWidth = toTwips(contentWidth(), m.twipsPerPixelX);
    a.screenWidth = toTwips(m.width, m.twipsPerPixelX);
    a.screenHeight = toTwips(m.height, m.twipsPerPixelY);
    if (auto* grid = qobject_cast<SpreadGrid*>(control)) {
        if (col <= 0)
            col = grid->activeCol();
        if (row <= 0)
            row = grid->activeRow();
        const QRect cell = grid->cellRect(col, row);
        a.grid = true;
        a.cellX = toTwips(cell.x(), m.twipsPerPixelX);
        a.cellY = toTwips(cell.y(), m.twipsPerPixelY);
        a.cellWidth = toTwips(cell.width(), m.twipsPerPixelX);
        a.cellHeight = toTwips(cell.height(), m.twipsPerPixelY);
    }
    PickListRect r = PickListModel::Place(a);
    if (keepClear_) {
        PickListClear clear = clearOf(control, m.twipsPerPixelX, m.twipsPerPixelY);
        // A grid's cell, or the field itself.
        clear.cell = a.grid ? PickListRect{a.x + a.cellX, a.y + a.cellY, a.cellWidth, a.cellHeight}
                            : PickListRect{a.x, a.y, a.width, a.height};
        r = PickListModel::KeepClear(r, a.y + (a.grid ? a.cellY : 0), clear, a.screenWidth, a.screenHeight);
    }
    // The place and size are the whole window's, its title row included (and
    // a frame's, where a window manager frames it anyway): a list above the
    // field ends where the field begins.
    const QMargins frame = ui::windowFrameMargins(this);
    placedFrame_ = QRect(toPixels(r.left, m.twipsPerPixelX), toPixels(r.top, m.twipsPerPixelY),
                         toPixels(r.width, m.twipsPerPixelX), toPixels(r.height, m.twipsPerPixelY));
    corrections_ = 0;
    resize(std::max(1, toPixels(r.width, m.twipsPerPixelX) - frame.left() - frame.right()),
           std::max(1, toPixels(r.height, m.twipsPerPixelY) - frame.top() - frame.bottom()));
    move(toPixels(r.left, m.twipsPerPixelX), toPixels(r.top, m.twipsPerPixelY));
}

int frmListBox::contentWidth() const
{
    if (list_->count() == 0)
        return 0;
    // The rows, the list's frame and a scroll bar for rows past its height;
    // the edge and its margins; whatever a window manager adds.
    const int rows = list_->sizeHintForColumn(0) + 2 * list_->frameWidth()
        + list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_) + 4;
    int edge = 0;
    if (const auto* f = findChild<QFrame*>(QStringLiteral("fraEdge"))) {
        const QMargins inner = f->layout() ? f->layout()->contentsMargins() : QMargins();
        edge = 2 * f->frameWidth() + inner.left() + inner.right();
    }
    const QMargins frame = ui::windowFrameMargins(this);
    return rows + edge + frame.left() + frame.right();
}

PickListClear frmListBox::clearOf(const QWidget* field, double twipsPerPixelX, double twipsPerPixelY) const
{
    const auto twips = [&](const QRect& g) {
        return PickListRect{toTwips(g.x(), twipsPerPixelX), toTwips(g.y(), twipsPerPixelY),
                            toTwips(g.width(), twipsPerPixelX), toTwips(g.height(), twipsPerPixelY)};
    };
    PickListClear c;
    QWidget* owner = keepClear_;
    c.ownWindow = owner->isWindow();
    c.frame = twips(owner->isWindow() ? owner->frameGeometry() : QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size()));
    // Every control a click can reach, as much of it as its containers show.
    for (QWidget* w : ctl::widgetsOutsideControls(owner)) {
        if (!ctl::isControlKind(w) || !w->isVisible() || w->window() != owner->window())
            continue;
        QRect shown = w->rect();
        for (QWidget* p = w; p && p != owner && !shown.isEmpty(); p = p->parentWidget()) {
            shown.translate(p->pos());
            if (p->parentWidget())
                shown &= p->parentWidget()->rect();
        }
        if (shown.isEmpty())
            continue;
        c.inputs.push_back(twips(QRect(owner->mapToGlobal(shown.topLeft()), shown.size())));
        if (w == field && qobject_cast<const SpreadGrid*>(field)) {
            c.hasGrid = true;
            c.grid = c.inputs.back();
        }
    }
    return c;
}

bool frmListBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::ShiftModifier;
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && mods == Qt::NoModifier) {
            emit ListTab(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmListBox::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    keepToPlacedFrame();
}

void frmListBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    keepToPlacedFrame();
}

void frmListBox::keepToPlacedFrame()
{
    // A first showing has only other windows' frames to go by, and a window
    // not yet framed is placed by its client area: once framed, the list is
    // put with its frame where the frame was meant to be.
    if (!isVisible() || !windowHandle() || placedFrame_.isEmpty() || corrections_ >= 8)
        return;
    const QMargins own = windowHandle()->frameMargins();
    const QRect now = frameGeometry();
    if (own.isNull() || now == placedFrame_)
        return;
    ++corrections_;
    const QSize client(std::max(1, placedFrame_.width() - own.left() - own.right()),
                       std::max(1, placedFrame_.height() - own.top() - own.bottom()));
    if (size() != client)
        resize(client);
    // The client's place, which the window system takes whatever gravity the
    // window was made with.
    if (now.topLeft() != placedFrame_.topLeft())
        windowHandle()->setPosition(placedFrame_.topLeft() + QPoint(own.left(), own.top()));
}

void frmListBox::LoadList(const QString& table, std::int32_t category, const QString& text, std::int32_t column)
{
    if (table.isEmpty())
        return;
    struct Shown {
        frmListBox* self;
        ~Shown() { self->showItems(); }
    } shown{this};
    model_.LoadList(db_, table, category, text, column);
}

void frmListBox::AddItem(const QString& word)
{
    struct Shown {
        frmListBox* self;
        ~Shown() { self->showItems(); }
    } shown{this};
    model_.AddItem(db_, word);
}

void frmListBox::SetColor(std::int32_t color)
{
    const QColor back = ctl::fromVbColor(static_cast<quint32>(color));
    ctl::setBackColor(list_, back);
    // The chosen row in the list's colours turned round: a selection in the
    // style's own blue cannot be told from a blue list. The list is seldom
    // the active window, so the inactive colours count as much.
    QPalette pal = list_->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::Highlight, QColor(Qt::white));
        pal.setColor(g, QPalette::HighlightedText, back);
    }
    list_->setPalette(pal);
}

void frmListBox::SetCaption(const QString& caption)
{
    caption_ = caption;
    setWindowTitle(caption_.isEmpty() ? model_.Title() : caption_);
}

void frmListBox::EnterList()
{
    if (!isVisible())
        return;
    setTakesFocus(true);
    raise();
    activateWindow();
    list_->setFocus(Qt::OtherFocusReason);
}

void frmListBox::CloseList()
{
    setTakesFocus(false);
    hide();
}

void frmListBox::Choose()
{
    const int i = PickListModel::ChosenIndex(list_->listIndex(), list_->listCount());
    if (i >= 0 && list_->listIndex() != i)
        list_->setListIndex(i);
    emit ListEnter(i >= 0 ? list_->list(i) : QString());
}

void frmListBox::showItems()
{
    setWindowTitle(caption_.isEmpty() ? model_.Title() : caption_);
    list_->clear();
    list_->addItems(model_.Items());
    list_->setListIndex(model_.Selected() < list_->listCount() ? model_.Selected() : -1);
    if (model_.Selected() >= 0)
        list_->scrollToItem(list_->currentItem());
}

void frmListBox::openMasterEditor()
{
    // The master editor comes with its own window; without it the list stays as it is.
    if (!IsFormClassRegistered(QStringLiteral("frmMst")))
        return;
    QWidget* editor = NewFormByName(QStringLiteral("frmMst"));
    if (!editor)
        return;
    CallFormMethod(editor, "ShowForm", {MstFolder(), model_.KindIndex(), false, model_.Category()});
    ReleaseForm(editor);
    try {
        LoadList(model_.Table(), model_.Category(), QString(), 0);
    } catch (const std::exception&) {
    }
}

void frmListBox::setTakesFocus(bool on)
{
    // Changed on the shown window in place: setting the widget's flags would hide it.
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowDoesNotAcceptFocus, !on);
    overrideWindowFlags(flags);
    if (QWindow* w = windowHandle())
        w->setFlag(Qt::WindowDoesNotAcceptFocus, !on);
}
