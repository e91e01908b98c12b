/*
 * Collects search fields in a modal dialog and turns them into a condition value for the caller.
 * The edits are built from a table and kept in a hash by name, so layout, pick lists, name lookups
 * and the final read-out address them by the same strings. ShowForm runs prepare, which resets the
 * result, opens the master database and empties the fields, and then the event loop; the search
 * button stores the condition before it accepts. The pick list owner holds a raw pointer to the
 * database, so it is detached before that database is closed or replaced.
 */
#include "shell/frmDlgSQLMstH01.h"

#include "common/ErrorBoxes.h"
#include "common/Folders.h"
#include "common/TextHelpers.h"
#include "common/widgets/CancelButton.h"
#include "common/widgets/FormRegistry.h"
#include "db/MduDBCom.h"
#include "document/MstCatalogue.h"
#include "document/MstLookup.h"
#include "document/ProjectDB.h"
#include "masters/PickListOwner.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/KeyPreview.h"
#include "platform/dao/Database.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Fields, their hints and whether they hold numbers.
const struct {
    // Serves as the key in fields_ and as the object name, so it must be unique and match the
    // strings used in fieldsNow, pickFieldOf and lookUpName.
    const char* name;
    const char* hint;
    // Chooses ImNumber instead of ImText; enterField later tests that class to decide whether
    // Enter triggers a name lookup.
    bool number;
} kLandFields[] = {
    {"pointLabel", "【宅地番号】　リスト選択もしくは文字入力", false},
    {"useCode", "【土地用途区分コード】　リスト選択もしくはコード入力", true},
    {"serial", "【宅地番号枝番】　数値入力", true},
    {"kenCode", "【県コード】　リスト選択もしくはコードを入力", true},
    {"kenName", "【県名】　コード入力もしくはリスト選択", false},
    {"sikuCode", "【市町村コード】　リスト選択もしくはコード入力", true},
    {"sikuName", "【市町村名】　コード入力もしくはリスト選択", false},
    {"address", "【所在】　内容入力", false},
    {"timoku", "【地目】　内容を文字入力もしくはリストから選択", false},
    {"era", "【和暦】　リストから選択もしくは文字入力", false},
    {"year", "【和暦年号】　和暦で数値入力", true},
    {"month", "【月】　月を数値入力", true},
    {"day", "【日】　日を数値入力", true},
};

// Reads either kind of edit as a number. For plain text, "1,234" becomes 1234, while text that is
// no number, or a null pointer, gives 0.
std::int32_t landNumber(const ctl::ImEdit* e)
{
    if (const auto* n = qobject_cast<const ctl::ImNumber*>(e))
        return std::int32_t(n->value());
    return e ? std::int32_t(e->text().remove(u',').trimmed().toLongLong()) : 0;
}

// Takes errors from lookUpName, which runs inside signal handlers.
void landErrorBox(const vb::VbError& e)
{
    ui::msgBox(QStringLiteral("エラー番号：") + QString::number(e.number()) + QLatin1Char(' ') + e.description(),
               ui::MsgIcon::Critical);
}

}  // namespace

// Tab indexes follow creation: the kind list gets 0 and the table's rows get 1 to 13. Moving a row
// in kLandFields therefore changes the tab index, while the place on screen is set separately by
// the layout code.
frmDlgSQLMstH01::frmDlgSQLMstH01(QWidget* parent) : QDialog(parent)
{
    SetFormClassName(this, QStringLiteral("frmDlgSQLMstH01"));
    setObjectName(QStringLiteral("frmDlgSQLMstH01"));
    setWindowTitle(QStringLiteral("公基検索"));
    auto* g = new QGridLayout(this);
    auto* heading = new QLabel(QStringLiteral("標準画地マスタの検索"), this);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    g->addWidget(heading, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("検索したい項目を入力して下さい。"), this), 1, 0, 1, 2);
    cboKind_ = new QComboBox(this);
    cboKind_->setToolTip(QStringLiteral("【事例種類】　リストから選択"));
    ctl::setTabIndex(cboKind_, 0);
    int tab = 1;
    for (const auto& d : kLandFields) {
        ctl::ImEdit* e = d.number ? static_cast<ctl::ImEdit*>(new ctl::ImNumber(this)) : new ctl::ImText(this);
        if (auto* n = qobject_cast<ctl::ImNumber*>(e))
            n->setFormat(QStringLiteral("0"));
        e->setObjectName(QString::fromLatin1(d.name));
        e->setToolTip(QString::fromUtf8(d.hint));
        ctl::setTabIndex(e, tab++);
        fields_.insert(QString::fromLatin1(d.name), e);
    }
    // The name must be one from kLandFields: an unknown one gives a null pointer, which is used at
    // once when a width is given. Width 0 leaves the size to the layout.
    auto fld = [this](const char* n, int width = 0) {
        ctl::ImEdit* e = fields_.value(QString::fromLatin1(n));
        if (width)
            e->setFixedWidth(width);
        return e;
    };
    // r is the next free grid row; 0 and 1 hold the two spanning labels. It is raised by the last
    // widget or layout added to a row.
    int r = 2;
    g->addWidget(new QLabel(QStringLiteral("事例種類："), this), r, 0);
    auto* kind = new QHBoxLayout;
    kind->addWidget(cboKind_);
    kind->addStretch();
    g->addLayout(kind, r++, 1);
    auto* no = new QHBoxLayout;
    no->addWidget(fld("pointLabel", 90));
    no->addWidget(new QLabel(QStringLiteral("－"), this));
    no->addWidget(fld("useCode", 40));
    no->addWidget(new QLabel(QStringLiteral("－"), this));
    no->addWidget(fld("serial", 40));
    no->addStretch();
    g->addWidget(new QLabel(QStringLiteral("番号："), this), r, 0);
    g->addLayout(no, r++, 1);
    auto* ken = new QHBoxLayout;
    ken->addWidget(fld("kenCode", 40));
    ken->addWidget(fld("kenName", 160));
    ken->addStretch();
    g->addWidget(new QLabel(QStringLiteral("県コード："), this), r, 0);
    g->addLayout(ken, r++, 1);
    auto* siku = new QHBoxLayout;
    siku->addWidget(fld("sikuCode", 56));
    siku->addWidget(fld("sikuName", 160));
    siku->addStretch();
    g->addWidget(new QLabel(QStringLiteral("市区町村コード："), this), r, 0);
    g->addLayout(siku, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("所　　在：(*)"), this), r, 0);
    g->addWidget(fld("address"), r++, 1);
    g->addWidget(new QLabel(QStringLiteral("地　　目："), this), r, 0);
    g->addWidget(fld("timoku"), r++, 1);
    auto* date = new QHBoxLayout;
    date->addWidget(fld("era", 56));
    date->addWidget(fld("year", 36));
    date->addWidget(new QLabel(QStringLiteral("年"), this));
    date->addWidget(fld("month", 36));
    date->addWidget(new QLabel(QStringLiteral("月"), this));
    date->addWidget(fld("day", 36));
    date->addWidget(new QLabel(QStringLiteral("日"), this));
    date->addStretch();
    g->addWidget(new QLabel(QStringLiteral("価格時点："), this), r, 0);
    g->addLayout(date, r++, 1);
    g->setColumnStretch(1, 1);
    // An empty stretching row takes the spare height and keeps the buttons at the bottom.
    g->setRowStretch(r++, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* go = new QPushButton(QStringLiteral("検索開始(&G)"), this);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    // Buttons in a QDialog are auto-default, so without this Enter in a field could press one of
    // them instead of moving on.
    go->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    g->addLayout(buttons, r, 0, 1, 2);
    connect(go, &QPushButton::clicked, this, [this] { pressSearch(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    SetCancelButton(this, cancel);

    // A callback is passed instead of fixed tables, because the answer depends on the kind and the
    // prefecture code entered at that moment.
    pick_ = new PickListOwner(this, [this](QWidget* field) { return pickFieldOf(field); }, &focus_);
    // A code taken from the list gets its name filled in just as a typed one does after Enter.
    connect(pick_, &PickListOwner::ChoiceWritten, this, [this](QWidget* field) { lookUpName(nameOf(field)); });
    // Enter in a field moves along the Enter order; buttons keep their own.
    auto* preview = new ctl::KeyPreview(this);
    // Character 13 is Enter. ascii is a reference, so the 0 written below replaces the key for
    // whoever handles it next.
    connect(preview, &ctl::KeyPreview::keyPress, this, [this](QWidget* control, int& ascii) {
        if (ascii != 13 || !ctl::isFieldKind(control))
            return;
        ascii = 0;
        const QString name = nameOf(control);
        // The kind list is not in fields_, so it has no name here and Enter just moves the focus.
        if (name.isEmpty())
            focus_.NextControls(control, false);
        else
            enterField(name);
    });
}

frmDlgSQLMstH01::~frmDlgSQLMstH01()
{
    if (db_)
        CloseDB(*db_);
}

// Brings a new or reused dialog to the same start state. The list is closed and detached first,
// because its owner would otherwise keep a pointer to the database destroyed below.
void frmDlgSQLMstH01::prepare()
{
    result_ = QVariant();
    focus_.SetControls(this);
    pick_->Close();
    pick_->SetDatabase(nullptr);
    if (db_)
        CloseDB(*db_);
    // When the master database does not open, db_ goes back to null. The pick list then has no
    // database and lookUpName does nothing, but the fields can still be typed into.
    db_ = std::make_unique<dao::Database>();
    if (!OpenProjectDB(*db_, MstFolder(), QStringLiteral("M"), true))
        db_.reset();
    pick_->SetDatabase(db_.get());
    cboKind_->clear();
    // The position in this list is the value that counts: fieldsNow passes the index on as
    // jireiKbn, and pickFieldOf tests it for 0 and 1.
    cboKind_->addItems({QStringLiteral("0-地価公示"), QStringLiteral("1-地価調査"), QStringLiteral("2-その他")});
    cboKind_->setCurrentIndex(-1);
    for (ctl::ImEdit* e : fields_)
        e->setText(QString());
}

// An error in prepare is shown and the dialog does not open; the caller then gets the same invalid
// result as after a cancel.
QVariant frmDlgSQLMstH01::ShowForm()
{
    try {
        prepare();
        exec();
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    pick_->Close();
    return result_;
}

// The prefecture and city codes are not copied. They serve to fill the two name fields, so a name
// typed by hand counts just as much as one looked up. With no kind chosen, jireiKbn is -1.
LandPriceFields frmDlgSQLMstH01::fieldsNow() const
{
    LandPriceFields f;
    f.jireiKbn = cboKind_->currentIndex();
    f.kenName = fields_.value(QStringLiteral("kenName"))->text();
    f.sikuName = fields_.value(QStringLiteral("sikuName"))->text();
    f.pointLabel = fields_.value(QStringLiteral("pointLabel"))->text();
    f.useCode = landNumber(fields_.value(QStringLiteral("useCode")));
    f.serial = landNumber(fields_.value(QStringLiteral("serial")));
    f.era = fields_.value(QStringLiteral("era"))->text();
    f.year = landNumber(fields_.value(QStringLiteral("year")));
    f.month = landNumber(fields_.value(QStringLiteral("month")));
    f.day = landNumber(fields_.value(QStringLiteral("day")));
    f.address = fields_.value(QStringLiteral("address"))->text();
    f.timoku = fields_.value(QStringLiteral("timoku"))->text();
    return f;
}

// The condition must be stored before accept ends the loop in ShowForm.
void frmDlgSQLMstH01::pressSearch()
{
    result_ = LandPriceCondition(fieldsNow()).toVariant();
    accept();
}

// Finds the key by comparing pointers; a widget outside the table, such as the kind list, gives an
// empty string.
QString frmDlgSQLMstH01::nameOf(const QWidget* field) const
{
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
        if (it.value() == field)
            return it.key();
    return QString();
}

// Index 0 of the kind list offers T_HYOJUN_NO and 1 offers T_KIJUN_NO; 2 or no choice (-1) gives
// an empty table name. Lot labels and cities also carry the prefecture code as category, so code
// 13 asks for category 13.
PickField frmDlgSQLMstH01::pickFieldOf(const QWidget* field) const
{
    const QString name = nameOf(field);
    const std::int32_t ken = landNumber(fields_.value(QStringLiteral("kenCode")));
    if (name == QLatin1String("pointLabel")) {
        const int kind = cboKind_->currentIndex();
        return PickField{kind == 0 ? QStringLiteral("T_HYOJUN_NO") : kind == 1 ? QStringLiteral("T_KIJUN_NO") : QString(),
                         ken, false};
    }
    if (name == QLatin1String("kenCode"))
        return PickField{QStringLiteral("T_KEN"), 0, false};
    if (name == QLatin1String("sikuCode"))
        return PickField{QStringLiteral("T_SHIKU"), ken, false};
    if (name == QLatin1String("address"))
        return PickField{QStringLiteral("T_ADDRESS"), 0, false};
    if (name == QLatin1String("timoku"))
        return PickField{QStringLiteral("T_TIMOKU"), 0, false};
    if (name == QLatin1String("era"))
        return PickField{QStringLiteral("T_WAREKI"), 0, false};
    return PickField{};
}

// Acts on the two code fields and ignores other names. A city is looked up together with the
// prefecture code, so that one has to be entered first.
void frmDlgSQLMstH01::lookUpName(const QString& name)
{
    try {
        if (db_ && name == QLatin1String("kenCode"))
            fields_.value(QStringLiteral("kenName"))
                ->setText(GetMstName(*db_, QStringLiteral("T_KEN"), landNumber(fields_.value(name)), 0,
                                     QStringLiteral("F_COL2")));
        else if (db_ && name == QLatin1String("sikuCode"))
            fields_.value(QStringLiteral("sikuName"))
                ->setText(GetMstName(*db_, QStringLiteral("T_SHIKU"), landNumber(fields_.value(name)),
                                     landNumber(fields_.value(QStringLiteral("kenCode"))), QStringLiteral("F_COL2")));
    } catch (const vb::VbError& e) {
        // Caught here because Qt does not support exceptions passing through its signal handlers.
        landErrorBox(e);
    }
}

void frmDlgSQLMstH01::enterField(const QString& name)
{
    ctl::ImEdit* field = fields_.value(name);
    if (!field)
        return;
    // The name is filled in before the focus leaves, while a text field goes straight on to the
    // next control.
    if (qobject_cast<ctl::ImNumber*>(field)) {
        lookUpName(name);
        pick_->Close();
    }
    focus_.NextControls(field, false);
}
