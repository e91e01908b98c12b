/*
 * Lets the user pick a group's report format and shows the matching outline picture under the
 * list. The list index is itself the stored format code, and frmH01Model::OutlineOf maps it to one
 * of the pictures, which lie on top of each other at one place. Loading sets the index and then
 * the picture, a click on the list changes the picture, and saving hands the index to the model.
 * Drawing the pictures is put off until the screen is to be seen.
 */
#include "screens/general/frmH01.h"

#include "common/widgets/MainWindowCalls.h"
#include "common/widgets/ShosikiCombo.h"
#include "document/ItemRegistry.h"
#include "document/OptionRows.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/dao/Database.h"
#include "platform/notice/MessageBox.h"
#include "screens/general/OutlinePicture.h"
#include "screens/general/frmH01Model.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>

namespace {

// Where the outline sits on the page: left 90, top 855 twips.
constexpr int kOutlineLeft = 90 / 15;
// At 15 twips to the pixel the two offsets come to 6 and 57 pixels.
constexpr int kOutlineTop = 855 / 15;

}  // namespace

frmH01::frmH01(QWidget* parent)
    : ReportScreenFrame(QStringLiteral("frmH01"), QStringLiteral("ｸﾞﾙｰﾌﾟ"),
                        QStringLiteral("ホーム > 評価書 > グループ"), 1, parent)
{
    switches().saveNeedsNode = true;
    switches().stepPrefix = QStringLiteral("$");
    switches().repTextItem = false;
    // The stamp follows the save, which skips a node whose row is gone.
    switches().stamp = false;

    QGridLayout* g = AddPage(QStringLiteral("1 ｸﾞﾙｰﾌﾟ書式設定"));
    ctl::ComboBox* combo = AddCombo(1, QString(), FieldKind::ListIndex, QStringList(), QString(), false);
    combo->setMinimumWidth(360);
    SetShosikiCombo(combo, -1);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(PageLabel(QStringLiteral("書式：")));
    row->addWidget(combo);
    row->addStretch(1);
    g->addLayout(row, 0, 0);
    connect(combo, &ctl::ComboBox::click, this, &frmH01::ShowOutline);

    ctl::PictureBox* page = Page(1);
    for (int i = 0; i < frmH01Model::kOutlineCount; ++i) {
        auto* pic = picDoc.add(i, new OutlinePicture(frmH01Model::Outlines()[size_t(i)], page));
        pic->move(kOutlineLeft, kOutlineTop);
        pic->hide();
    }
    // The outlines lie over the page at a fixed place; the page keeps room for the largest.
    page_ = g;
    // Empty until DrawOutlines knows the picture sizes. The pictures are not in the layout, so
    // this item alone keeps space for them.
    room_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    g->addItem(room_, 1, 0);
}

// Runs once per screen. Width and height are maximised separately: pictures of 300 x 100 and 200 x
// 400 would reserve 300 x 400.
void frmH01::DrawOutlines()
{
    if (drawn_)
        return;
    drawn_ = true;
    QSize room;
    for (int i = 0; i < frmH01Model::kOutlineCount; ++i) {
        picDoc[i]->Draw();
        room = room.expandedTo(picDoc[i]->size());
    }
    room_->changeSize(room.width(), room.height(), QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A spacer resized after it was added does not tell its layout; without this the old size
    // could stay in use.
    page_->invalidate();
}

void frmH01::ShowForm(const QString& strFolder, std::int32_t lngCode, std::int32_t lngBknCode, bool blnShow)
{
    if (blnShow || !StaysHidden())
        DrawOutlines();
    ReportScreenFrame::ShowForm(strFolder, lngCode, lngBknCode, blnShow);
}

// Asks for visibility relative to the page, so the answer also holds while the window itself is
// not shown.
int frmH01::VisibleOutline() const
{
    for (int i = 0; i < frmH01Model::kOutlineCount; ++i)
        if (picDoc[i]->isVisibleTo(Page(1)))
            return i;
    return -1;
}

void frmH01::FillLists()
{
    SetShosikiCombo(Combo1[1], -1);
}

void frmH01::BeforeClear()
{
    if (ReportDb() && ReportDb()->isOpen())
        ReadOptionList(option_, *ReportDb(), Report(), Node());
}

void frmH01::ShowOutline()
{
    // Hides all pictures first, since a previous one would otherwise stay visible at the same
    // place. With nothing selected the page remains blank.
    for (int i = 0; i < frmH01Model::kOutlineCount; ++i)
        picDoc[i]->hide();
    const int shown = frmH01Model::OutlineOf(Combo1[1]->listIndex());
    if (shown < 0)
        return;
    OutlinePicture* pic = picDoc[shown];
    pic->setBorderStyle(0);
    pic->move(kOutlineLeft, kOutlineTop);
    pic->raise();
    pic->show();
}

void frmH01::LoadRecords(dao::Database& db)
{
    UpdateProgressBar();
    // A missing row reads as the defaults; a code the list lacks selects nothing.
    const std::int32_t code = frmH01Model::LoadShosiki(db, Node()).value_or(0);
    // An unlisted code selects -1, which SaveShosiki treats as no change, so the stored code is
    // kept.
    Combo1[1]->setListIndex(frmH01Model::OutlineOf(code) >= 0 ? code : -1);
    // Called directly, so the picture is right even if setting the index raises no click.
    ShowOutline();
}

void frmH01::SaveRecords(dao::Database& db)
{
    UpdateProgressBar();
    const frmH01Model::SaveResult result =
        frmH01Model::SaveShosiki(db, Report(), Node(), Combo1[1]->listIndex());
    // Leaves before the stamp. The other results, a refusal included, go on to stamp the report.
    if (result == frmH01Model::SaveResult::Missing)
        return;
    if (result == frmH01Model::SaveResult::Refused)
        ui::msgBox(frmH01Model::RefusalText(), ui::MsgIcon::Exclamation, ui::MsgButtons::Ok);
    TouchPropUpdate(db, Report());
}
