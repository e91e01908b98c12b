/*
 * Shows the three texts of the focused field in a read-only grid, headings in column 1 and texts
 * in column 2. The constructor sets the grid up through the ClaSpread wrapper, connects to the
 * session's change signal and then loads the session's current texts once. Every load and every
 * resize ends in fitGrid, which derives the width of column 2 and the row heights. The background
 * picture is kept ready at window size and painted behind the grid.
 */
#include "shell/frmProperty.h"

#include "common/widgets/ClaSpread.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ResourcePictures.h"
#include "document/DocumentSession.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/Variant.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr double kPropTwipsPerPixel = 15.0;
constexpr int kPropLeft = 4;  // pixels
constexpr int kPropTop = 4;
constexpr int kPropRows = 3;
constexpr double kPropHeadingWidth = 1050;  // twips
constexpr double kPropMinRowHeight = 300;  // twips, one line

// Rounds to the nearest pixel: 200 twips give 13.3 and so 13, 400 twips give 26.7 and so 27.
int propPixels(double twips) { return int(twips / kPropTwipsPerPixel + 0.5); }

}  // namespace

frmProperty::frmProperty(QWidget* parent) : QWidget(parent), spd_(std::make_unique<ClaSpread>())
{
    SetFormClassName(this, QStringLiteral("frmProperty"));
    setWindowTitle(QStringLiteral("プロパティ"));
    auto* grid = new SpreadGrid(this);
    grid->setObjectName(QStringLiteral("vaSpread1"));
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Shown, never edited: no focus and no selected cell.
    grid->setOperationMode(spread::OperationReadOnly);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Highlight, Qt::transparent);  // the active cell is no selection here
    grid->setPalette(pal);
    spd_->StartObject(grid);
    spd_->setMaxCols(2);
    spd_->setMaxRows(kPropRows);
    // No headers: column 1 holds the row headings.
    spd_->setColWidth(0, 0);
    spd_->setCellHidden(0, -4, true);
    spd_->setCellHidden(-4, 0, true);
    spd_->setColWidth(1, kPropHeadingWidth);
    // The order is tied to Load_Property, which writes comment, formula and value into rows 1, 2
    // and 3.
    const QString headings[kPropRows] = {QStringLiteral("コメント"), QStringLiteral("計算式"), QStringLiteral("値")};
    for (int r = 1; r <= kPropRows; ++r) {
        spd_->SetupCellTypeLabel(1, r, headings[r - 1], false, spread::HAlignCenter, spread::VAlignCenter);
        spd_->setCellBackColor(1, r, 0xE0E0E0);
        spd_->SetupCellTypeLabel(2, r, QString(), true, spread::HAlignLeft, spread::VAlignTop);
        spd_->setCellLock(1, r, true);
        spd_->setCellLock(2, r, true);
    }
    SetBarPicture(QStringLiteral("BMP_GRABAR"));
    setMinimumWidth(160);
    resize(sizeHint());
    // The active screen publishes its focused field in the session; the window
    // shows that, whichever screen it came from.
    DocumentSession& session = DocumentSession::instance();
    connect(&session, &DocumentSession::fieldPropertyChanged, this, &frmProperty::Load_Property);
    // The signal reports only later changes, so a field that already has the focus is fetched
    // here.
    Load_Property(session.propertyComment(), session.propertyFormula(), session.propertyValue());
}

QSize frmProperty::sizeHint() const { return QSize(280, 240); }

// Runs while the grid still exists: the wrapper goes with the members, the grid only afterwards
// with the child widgets of QWidget.
frmProperty::~frmProperty() { spd_->EndObject(); }

SpreadGrid* frmProperty::grid() const { return spd_->grid(); }

void frmProperty::Load_Property(const QString& strComent, const QString& strFormula, const QString& strValue)
{
    for (int r = 1; r <= kPropRows; ++r)
        spd_->setCellText(2, r, vb::Variant(QString()));
    spd_->setCellText(2, 1, vb::Variant(strComent));
    spd_->setCellText(2, 2, vb::Variant(strFormula));
    spd_->setCellText(2, 3, vb::Variant(strValue));
    // Row heights depend on the texts, so the fit follows the last cell.
    fitGrid();
}

void frmProperty::SetBarPicture(const QString& resourceId)
{
    // The id is kept because resizeEvent has to fetch the picture again for each new size.
    barPicture_ = resourceId;
    background_ = ResourcePicture(barPicture_, size());
    update();
}

void frmProperty::fitGrid()
{
    SpreadGrid* grid = spd_->grid();
    if (!grid)
        return;
    // At 280 x 240 the grid gets 280-4-13 = 263 by 240-4-27 = 209 pixels; a tiny window gives 0,
    // never a negative size.
    grid->setGeometry(kPropLeft, kPropTop, std::max(0, width() - kPropLeft - propPixels(200)),
                      std::max(0, height() - kPropTop - propPixels(400)));
    // Column 2 takes what columns 0 and 1 leave of the grid's inside.
    const int inside = grid->width() - 2 * grid->frameWidth();
    const double rest = inside * kPropTwipsPerPixel - spd_->ColWidth(0) - spd_->ColWidth(1);
    spd_->setColWidth(2, std::max(0.0, rest));
    for (int r = 1; r <= kPropRows; ++r)
        spd_->setRowHeight(r, std::max(kPropMinRowHeight, grid->maxTextRowHeight(r)));
}

void frmProperty::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    background_ = ResourcePicture(barPicture_, size());
    fitGrid();
}

void frmProperty::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Without a picture the plain window colour fills the area. The pixmap is drawn unscaled, so
    // it must already match the window size.
    if (background_.isNull())
        p.fillRect(rect(), palette().window());
    else
        p.drawPixmap(0, 0, background_);
}
