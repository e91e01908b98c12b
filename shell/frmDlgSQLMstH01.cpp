#include "shell/frmDlgSQLMstH01.h"

#include "common/ErrorBoxes.h"
#include "common/Folders.h"
#include "common/TextHelpers.h"
#include "common/widgets/FormRegistry.h"
#include "db/MduDBCom.h"
#include "document/MstCatalogue.h"
#include "document/MstLookup.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Fields, their hints and whether they hold numbers.
const struct {
    const char* name;
    const char* hint;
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

std::int32_t landNumber(const QLineEdit* e) { return e ? std::int32_t(e->text().remove(u',').trimmed().toLongLong()) : 0; }

void landErrorBox(const vb::VbError& e)
{
    ui::msgBox(QStringLiteral("エラー番号：") + QString::number(e.number()) + QLatin1Char(' ') + e.description(),
               ui::MsgIcon::Critical);
}

}  // namespace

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
    g->addWidget(heading, 0, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("検索したい項目を入力して下さい。"), this), 1, 0, 1, 3);
    for (const auto& d : kLandFields) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(d.name));
        e->setToolTip(QString::fromUtf8(d.hint));
        e->installEventFilter(this);
        fields_.insert(QString::fromLatin1(d.name), e);
        order_ << QString::fromLatin1(d.name);
        connect(e, &QLineEdit::returnPressed, this, [this, n = QString::fromLatin1(d.name)] { enterField(n); });
    }
    auto fld = [this](const char* n, int width = 0) {
        QLineEdit* e = fields_.value(QString::fromLatin1(n));
        if (width)
            e->setFixedWidth(width);
        return e;
    };
    int r = 2;
    cboKind_ = new QComboBox(this);
    cboKind_->setToolTip(QStringLiteral("【事例種類】　リストから選択"));
    g->addWidget(new QLabel(QStringLiteral("事例種類："), this), r, 0);
    g->addWidget(cboKind_, r++, 1);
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
    ken->addWidget(fld("kenName"));
    g->addWidget(new QLabel(QStringLiteral("県コード："), this), r, 0);
    g->addLayout(ken, r++, 1);
    auto* siku = new QHBoxLayout;
    siku->addWidget(fld("sikuCode", 56));
    siku->addWidget(fld("sikuName"));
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
    list_ = new QListWidget(this);
    list_->setMinimumWidth(1900 / 15);
    list_->hide();
    g->addWidget(list_, 2, 2, r - 2, 1);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { pickItem(list_->row(i)); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* go = new QPushButton(QStringLiteral("検索開始(&G)"), this);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    g->addLayout(buttons, r, 0, 1, 3);
    connect(go, &QPushButton::clicked, this, [this] { pressSearch(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

frmDlgSQLMstH01::~frmDlgSQLMstH01()
{
    if (db_)
        CloseDB(*db_);
}

void frmDlgSQLMstH01::prepare()
{
    result_ = QVariant();
    db_ = std::make_unique<dao::Database>();
    if (!OpenProjectDB(*db_, MstFolder(), QStringLiteral("M"), true))
        db_.reset();
    catalogue_.clear();
    GetMstCatalogue(catalogue_);
    cboKind_->clear();
    cboKind_->addItems({QStringLiteral("0-地価公示"), QStringLiteral("1-地価調査"), QStringLiteral("2-その他")});
    cboKind_->setCurrentIndex(-1);
    for (QLineEdit* e : fields_)
        e->clear();
    list_->hide();
    listField_.clear();
}

QVariant frmDlgSQLMstH01::ShowForm()
{
    try {
        prepare();
        exec();
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    return result_;
}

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

void frmDlgSQLMstH01::pressSearch()
{
    result_ = LandPriceCondition(fieldsNow()).toVariant();
    accept();
}

QString frmDlgSQLMstH01::tableOf(const QString& name) const
{
    if (name == QLatin1String("pointLabel"))
        return cboKind_->currentIndex() == 0   ? QStringLiteral("T_HYOJUN_NO")
               : cboKind_->currentIndex() == 1 ? QStringLiteral("T_KIJUN_NO")
                                               : QString();
    if (name == QLatin1String("kenCode"))
        return QStringLiteral("T_KEN");
    if (name == QLatin1String("sikuCode"))
        return QStringLiteral("T_SHIKU");
    if (name == QLatin1String("address"))
        return QStringLiteral("T_ADDRESS");
    if (name == QLatin1String("timoku"))
        return QStringLiteral("T_TIMOKU");
    if (name == QLatin1String("era"))
        return QStringLiteral("T_WAREKI");
    return QString();
}

void frmDlgSQLMstH01::focusField(const QString& name)
{
    if (name == listField_)
        return;
    try {
        listField_ = name;
        list_->hide();
        const std::int32_t index = FindMstIndex(catalogue_, std::int32_t(catalogue_.size()) - 1, tableOf(name));
        if (index == 0) {
            listField_.clear();
            return;
        }
        if (catalogue_[std::size_t(index)].KindFlag < 0 || !db_)
            return;
        const std::int32_t category =
            name == QLatin1String("sikuCode") || name == QLatin1String("pointLabel")
                ? landNumber(fields_.value(QStringLiteral("kenCode")))
                : 0;
        list_->clear();
        list_->addItems(MstComboItems(*db_, catalogue_[std::size_t(index)].Table, category, 0));
        list_->show();
    } catch (const vb::VbError& e) {
        landErrorBox(e);
    }
}

void frmDlgSQLMstH01::pickItem(int row)
{
    QLineEdit* e = fields_.value(listField_);
    QListWidgetItem* item = list_->item(row);
    if (!e || !item || item->text().isEmpty())
        return;
    const bool number = listField_ == QLatin1String("kenCode") || listField_ == QLatin1String("sikuCode") ||
                        listField_ == QLatin1String("useCode");
    if (number) {
        e->setText(QString::number(GetCodeFromText(item->text())));
        enterField(listField_);
    } else {
        e->setText(item->text());
    }
    list_->hide();
    const int next = int(order_.indexOf(listField_)) + 1;
    if (next < order_.size())
        fields_.value(order_[next])->setFocus();
}

void frmDlgSQLMstH01::enterField(const QString& name)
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
        list_->hide();
        const int next = int(order_.indexOf(name)) + 1;
        if (next < order_.size())
            fields_.value(order_[next])->setFocus();
    } catch (const vb::VbError& e) {
        landErrorBox(e);
    }
}

bool frmDlgSQLMstH01::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && event->type() == QEvent::FocusIn)
        focusField(e->objectName());
    if (e && event->type() == QEvent::KeyPress && list_->isVisible()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            list_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
