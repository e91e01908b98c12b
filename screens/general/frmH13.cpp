/*
 * Lays out the print style page and ties its fields to columns of the report heading row, so that
 * the base frame can load and save them. Two things are handled by hand around the base calls: the
 * pair of print-order buttons, which is turned into one number and back, and the scale, whose last
 * accepted text is kept in lastScale_. That text is set on load, renewed when a new scale is
 * accepted, and put back when one is refused or found unusable on save.
 */
#include "screens/general/frmH13.h"

#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/SSCommand.h"
#include "platform/notice/MessageBox.h"
#include "records/ClsTHyodai.h"
#include "screens/general/PageLine.h"
#include "screens/general/frmH13Model.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using StyleKind = ReportScreenFrame::FieldKind;

QString styleCol(const char* column) { return QString::fromLatin1(column); }

}  // namespace

frmH13::frmH13(QWidget* parent)
    : ReportScreenFrame(QStringLiteral("frmH13"), QStringLiteral("評価書"),
                        QStringLiteral("ホーム > 評価書 > スタイル"), 1, parent)
{
    SetRow(std::make_unique<ScreenRow>(frmH13Model::NewRow()));
    QGridLayout* g = AddPage(QStringLiteral("1 スタイル"));
    int r = 0;
    // An empty label becomes a null pointer, which leaves the line without a heading. The row
    // counter r is shared with the last-page text placed directly in the grid further down.
    auto line = [&](const QString& label, std::initializer_list<QWidget*> widgets) {
        AddPageLine(g, r, label.isEmpty() ? nullptr : PageLabel(label), widgets);
    };

    ctl::ComboBox* scale = AddCombo(10, styleCol(ClsTHyodai::name("F_PRINT_SCALE")), StyleKind::ListText,
                                    frmH13Model::Scales(),
                                    QStringLiteral("【印刷倍率】　数値を選択もしくは入力します。"), true);
    scale->setFixedWidth(90);
    line(QStringLiteral("倍率："), {scale, PageLabel(QStringLiteral("％"))});

    auto* pageNo = new ctl::CheckBox(QStringLiteral("ページ番号を付ける"));
    pageNo->setObjectName(QStringLiteral("chkPageNo"));
    pageNo->setToolTip(QStringLiteral("【ページ番号付加】　ページ番号を付ける場合はチェックをつける"));
    BindField(pageNo, StyleKind::Check, styleCol(ClsTHyodai::name("F_PAGE_NO_CHK")));
    // Zero and negative starts are allowed on purpose: as the tooltip says, pages numbered 0 or
    // below carry no printed number, so a start of -1 leaves the first two pages without one.
    ctl::ImNumber* start = AddNumber(123, styleCol(ClsTHyodai::name("F_PAGE_START")),
                                     QStringLiteral("【開始ページ番号】　ページ番号を開始する番号を指定。０以下は印字されません"),
                                     QStringLiteral("#####0"), -99999, 99999);
    start->setFixedWidth(70);
    line(QString(), {pageNo, PageLabel(QStringLiteral("開始番号：")), start,
                     PageLabel(QStringLiteral("0以下は印刷されません。"))});

    ctl::ComboBox* format = AddCombo(
        8, styleCol(ClsTHyodai::name("F_PAGE_NO_FORMAT")), StyleKind::ListText, frmH13Model::PageFormats(),
        QStringLiteral("【ページ番号書式】　必ず#を含めて指定し、印刷時、#が実際のページ番号で印字されます"), true);
    format->setFixedWidth(130);
    line(QStringLiteral("書式："), {format, PageLabel(QStringLiteral("印刷時\"#\"がページ番号に置換えられます。"))});
    // Bound by list position, unlike the scale and the format, which are bound by text. The order
    // of PageAlignments() is therefore part of the stored meaning and must not be rearranged.
    ctl::ComboBox* align = AddCombo(7, styleCol(ClsTHyodai::name("F_PAGE_ALGIN")), StyleKind::ListIndex,
                                    frmH13Model::PageAlignments(),
                                    QStringLiteral("【ページ番号位置】　ページ番号の位置揃えを設定します。"), false);
    align->setFixedWidth(130);
    line(QStringLiteral("水平位置："), {align});
    ctl::ImNumber* shift = AddNumber(17, styleCol(ClsTHyodai::name("F_PAGE_OFFSETY")), QString(),
                                     QStringLiteral("##0"), -999, 999);
    shift->setFixedWidth(60);
    line(QStringLiteral("垂直位置調整："),
         {shift, PageLabel(QStringLiteral("mm")), PageLabel(QStringLiteral("上げたい場合は－、下げたい場合は＋"))});

    auto* order = new QGroupBox(QStringLiteral("評価書印刷順序"));
    auto* orderBox = new QHBoxLayout(order);
    for (int i = 0; i < 2; ++i) {
        auto* o = Option1.add(i, new ctl::OptionButton(i == 0 ? QStringLiteral("グループ単位")
                                                              : QStringLiteral("様式単位")));
        // An empty column name leaves the buttons without a column of their own; LoadRecords and
        // SaveRecords carry their state to and from F_PRINT_TANI.
        BindField(o, StyleKind::Text, QString());
        orderBox->addWidget(o);
    }
    line(QString(), {order});

    ctl::CheckBox* lastChk = AddCheck(0, styleCol(ClsTHyodai::name("F_LAST_BUN_CHK")),
                                      QStringLiteral("最終ページに下記文を印字する"), QString());
    ctl::ImText* last = AddText(1, styleCol(ClsTHyodai::name("F_LAST_BUN")), QStringLiteral("付加文章"),
                                QStringLiteral("【最終ページ付加文章】　「本書は正本と相違ないことを証明します」等の付加文章を入力"),
                                true);
    last->setMinimumWidth(560);
    line(QString(), {lastChk, AddDropButton(4, QStringLiteral("付加文章"), 1), AddRepTextButton(0, 1),
                     PageLabel(QStringLiteral("※改行は[Ctrl]+{Enter]"))});
    g->addWidget(last, r++, 1);

    // The font is carried through unchanged.
    ctl::ImText* font = AddText(17, styleCol(ClsTHyodai::name("F_FONT_NAME")), QString(), QString());
    HideField(font);
}

void frmH13::LoadRecords(dao::Database& db)
{
    // The base call comes first because the lines below read the loaded row and the filled scale
    // field.
    ReportScreenFrame::LoadRecords(db);
    const bool byForm = Row()->Number(QStringLiteral("F_PRINT_TANI")) != 0;
    Option1[0]->setValue(!byForm);
    Option1[1]->setValue(byForm);
    lastScale_ = Combo1[10]->text();
}

void frmH13::SaveRecords(dao::Database& db)
{
    // A scale left unacceptable in the field: the last valid one is stored.
    if (!frmH13Model::ScaleAcceptable(Combo1[10]->text()))
        Combo1[10]->setText(lastScale_);
    // The scale is repaired before this copy so that the row receives the repaired text.
    // F_PRINT_TANI is set by hand afterwards, 0 for the first button and 1 for the second; a
    // loaded 2 would select the second and be saved as 1.
    FieldsToRow();
    Row()->SetNumber(QStringLiteral("F_PRINT_TANI"), Option1[0]->value() ? 0 : 1);
    ReportScreenFrame::SaveRecords(db);
}

// Only the scale is checked. With 100 accepted earlier, typing "abc" shows the refusal, puts 100
// back and returns false; typing 80 makes 80 the text to fall back on.
bool frmH13::FieldAcceptable(QWidget* control)
{
    if (control != Combo1.value(10))
        return true;
    if (frmH13Model::ScaleAcceptable(Combo1[10]->text())) {
        lastScale_ = Combo1[10]->text();
        return true;
    }
    ui::msgBox(frmH13Model::ScaleRefusal(), ui::MsgIcon::Exclamation);
    Combo1[10]->setText(lastScale_);
    return false;
}
