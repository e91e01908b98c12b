/*
 * Imports records of a text file into the standard-lot master through a three-step wizard fitted
 * onto the four-page transfer frame. ShowKoukiList copies the chosen file into the destination
 * folder, reads it and fills both the list and records_, with each row's tag holding its index in
 * records_. 開始 goes through StartKouki to ImportKoukiFile, which steps every row through the
 * frame's run object and passes the checked records to KoukiImport. The list must be loaded first,
 * since a run without checked rows is refused. While running_ is set, paging, closing and a second
 * start are turned away.
 */
#include "transfer/wizards/FrmWizHikakuImport.h"

#include "platform/controls/OptionButton.h"

#include "transfer/kouki/KoukiImport.h"
#include "transfer/kouki/KoukiKind.h"

#include "common/ErrorBoxes.h"
#include "common/FileOps.h"
#include "common/Folders.h"
#include "common/widgets/FileDialogs.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/TreeHelpers.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/controls/ListView.h"
#include "platform/dao/Database.h"
#include "platform/notice/Beep.h"
#include "platform/notice/MessageBox.h"
#include "platform/ui/CommonDialog.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

namespace {

constexpr int kKoukiPages = 3;
// The status panel is repainted at most this often while thousands of rows go by.
constexpr int kKoukiRepaintMs = 50;

// The frame's page that shows page n of this wizard: its last page is the frame's.
int koukiFramePage(int n)
{
    // Pages 0 and 1 keep their number and page 2 becomes 3, which passes over the frame's page 2.
    // KoukiPage does the reverse, so the two must change together.
    return n < 2 ? n : 3;
}

// A file copied onto itself would be lost by the copy's removal of the target.
bool koukiSameFile(const QString& a, const QString& b)
{
    // canonicalFilePath resolves links and is empty for a file that does not exist. The test for
    // empty keeps two missing files from counting as the same one.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// A file named like a database (*.mdb), or an existing database of that name:
// the copy would put the chosen file in place of a database of the folder.
bool koukiWouldReplaceDatabase(const QString& target)
{
    if (GetFileNamePart(target).endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
        return true;
    // An SQLite database file starts with these 16 bytes, the last being the zero that ends the
    // literal, hence the explicit length. A target that is absent or cannot be opened gives false.
    QFile f(target);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// QFile::copy does not overwrite, so an old target is removed first, and the folder is tested
// before anything is removed. The error numbers steer listStep: 76 and 57 end the step with the
// media message, while 75 lets the user try again.
void koukiCopyFile(const QString& source, const QString& target)
{
    if (!FolderExists(GetFolderPart(target)))
        vb::raise(76);
    if (QFileInfo::exists(target) && !QFile::remove(target))
        vb::raise(75);
    if (!QFile::copy(source, target))
        vb::raise(57);
}

}  // namespace

// The frame's boxes, buttons and list are reused, but their old connections are cut before new
// ones are made; otherwise one click would run both the frame's action and this wizard's.
FrmWizHikakuImport::FrmWizHikakuImport(QWidget* parent)
    : TransferWizardFrame(QStringLiteral("FrmWizHikakuImport"), QStringLiteral("公基データを標準画地マスタにインポートします"),
                          QStringLiteral("公基インポートウィザード"), TransferRun::Verb::Import, parent)
{
    // The frame's kind option is of reports and standard lots; this wizard has its own.
    KindFrame()->hide();
    BrowseButton(1)->hide();
    // Its own file choice, 開始 and run in place of the frame's folder choice and run.
    QObject::disconnect(BrowseButton(0), nullptr, this, nullptr);
    connect(BrowseButton(0), &QPushButton::clicked, this, [this] { ChooseFile(); });
    BrowseButton(0)->setObjectName(QStringLiteral("CsCmdRefer"));
    QObject::disconnect(StartButton(), nullptr, this, nullptr);
    connect(StartButton(), &QPushButton::clicked, this, [this] { StartKouki(); });

    QWidget* p0 = Page(0);
    auto* kinds = new QGroupBox(QStringLiteral("事例種類"), p0);
    kinds->setObjectName(QStringLiteral("fraJireiKind"));
    auto* kl = new QVBoxLayout(kinds);
    // Kinds count from 1 and the button array from 0, so kind 2 sits in kindOptions_[1].
    for (int k = 1; k <= 2; ++k) {
        auto* o = new ctl::OptionButton(QString::fromUtf8(KoukiKindOf(k).option), kinds);
        o->setObjectName(QStringLiteral("OptPath_%1").arg(k));
        connect(o, &QRadioButton::clicked, this, [this, k] { SetKind(k); });
        kl->addWidget(o);
        kindOptions_[std::size_t(k - 1)] = o;
    }
    kindOptions_[0]->setChecked(true);
    fileName_ = new QLabel(p0);
    fileName_->setObjectName(QStringLiteral("lblFileName"));
    auto* l0 = new QVBoxLayout(p0);
    l0->addWidget(Heading(QStringLiteral("Step1:インポートするデータの種類と場所を指定します。"), p0));
    l0->addWidget(kinds);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("ﾌｧｲﾙ名："), p0));
    nameRow->addWidget(fileName_, 1);
    l0->addLayout(nameRow);
    l0->addSpacing(8);
    l0->addWidget(new QLabel(QStringLiteral("取込元ﾄﾞﾗｲﾌﾞ又はﾌｫﾙﾀﾞを指定して下さい。"), p0));
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(SourceBox(), 1);
    sourceRow->addWidget(BrowseButton(0));
    l0->addLayout(sourceRow);
    l0->addSpacing(8);
    l0->addWidget(new QLabel(QStringLiteral("取込先ﾌｫﾙﾀﾞ"), p0));
    l0->addWidget(DestinationBox());
    l0->addStretch(1);

    QWidget* p1 = Page(1);
    search_ = new QPushButton(QStringLiteral("表示開始(&G)"), p1);
    search_->setObjectName(QStringLiteral("CsCmdSearch"));
    search_->setAutoDefault(false);
    connect(search_, &QPushButton::clicked, this, [this] { ShowKoukiList(); });
    auto* l1 = new QVBoxLayout(p1);
    auto* top = new QHBoxLayout;
    top->addWidget(Heading(QStringLiteral("Step2:データを選択してください。"), p1), 1);
    top->addWidget(search_);
    l1->addLayout(top);
    l1->addWidget(List(), 1);
    auto* checks = new QHBoxLayout;
    for (int i = 0; i < 3; ++i)
        checks->addWidget(CheckButton(i));
    checks->addStretch(1);
    l1->addLayout(checks);

    // The frame's ready page is this wizard's third.
    for (QLabel* l : Page(3)->findChildren<QLabel*>())
        if (l->text().startsWith(QLatin1String("Step4:")))
            l->setText(QStringLiteral("Step3:準備完了！"));
    // The check mark set above does not emit clicked, so the kind is applied here. It must come
    // before the columns are built, because their titles are taken from kind_.
    SetKind(1);
    // The list shows this wizard's columns, not the frame's, before it is filled.
    SetKoukiListColumns();
    ShowKoukiPage(0);
}

void FrmWizHikakuImport::Disp(const QString& szPath, int nImportMode)
{
    Q_UNUSED(szPath);  // kept by the caller's contract, not used
    // Tried early, but a failure does not keep the window from opening; the import tries again
    // before its first row.
    openMaster();
    // Only mode 2 selects the second kind; any other number, 0 included, selects the first.
    // Checking the button does not fire its handler, so SetKind is called as well.
    kindOptions_[nImportMode == 2 ? 1 : 0]->setChecked(true);
    SetKind(nImportMode == 2 ? 2 : 1);
    // The removable drive is only a proposal. A bare drive passes 次へ, which refuses just an empty
    // box, but 表示開始 needs the path of a file.
    SourceBox()->setText(FindRemovableDrive());
    DestinationBox()->setText(MstH01Folder());
    ShowKoukiPage(0);
    Focus().SetControls(this);
    exec();
}

void FrmWizHikakuImport::SetKind(int kind)
{
    // The list is left as it is: rows already loaded keep the kind they were read with in
    // listedKind_, and that is the kind the import uses.
    kind_ = kind;
    fileName_->setText(QString::fromUtf8(KoukiKindOf(kind).fileName));
}

int FrmWizHikakuImport::KoukiPage() const
{
    // Turns the frame's page number back into this wizard's: frame page 3 is page 2 here.
    const int n = CurrentPage();
    return n == 3 ? 2 : n;
}

void FrmWizHikakuImport::ShowKoukiPage(int n)
{
    // A number outside 0 to 2 is ignored, so GoNext and GoBack can pass the neighbouring page
    // without testing for the ends.
    if (n < 0 || n >= kKoukiPages)
        return;
    ShowPage(koukiFramePage(n));
    // Title and buttons follow ShowPage so that this wizard's three-step values are the ones that
    // stand. The buttons also depend on running_, which must be up to date before this is called.
    setWindowTitle(QStringLiteral("公基インポートウィザード　 Step ") + QString::number(n + 1) + QStringLiteral("/3"));
    NextButton()->setEnabled(n != kKoukiPages - 1 && !running_);
    BackButton()->setEnabled(n != 0 && !running_);
    StartButton()->setEnabled(!running_);
}

void FrmWizHikakuImport::GoNext()
{
    if (running_)
        return;
    const int n = KoukiPage();
    if (n == 0 && SourceBox()->text().isEmpty()) {
        ui::msgBox(QStringLiteral("取込元を選択してください。"), ui::MsgIcon::Exclamation);
        return;
    }
    // A status text left by an earlier step would otherwise stay on show on the next page.
    MessageLabel()->clear();
    ShowKoukiPage(n + 1);
}

void FrmWizHikakuImport::GoBack()
{
    if (running_)
        return;
    // From the first page this asks for page -1, which ShowKoukiPage ignores.
    ShowKoukiPage(KoukiPage() - 1);
}

void FrmWizHikakuImport::ChooseFile()
{
    ui::CommonDialog dialog(this);
    const QString chosen = ShowOpenDlg(dialog, QStringLiteral("テキストファイル(*.TXT)|*.TXT|すべてのファイル(*.*)|*.*"));
    // A cancelled dialog returns an empty name and leaves the box untouched.
    if (!chosen.isEmpty())
        SourceBox()->setText(chosen);
}

QString FrmWizHikakuImport::DestinationMessage() const
{
    return QStringLiteral("取り込み先ﾌｫﾙﾀﾞが入力されていないか、正しくありません。");
}

void FrmWizHikakuImport::showStatus(const QString& text, bool force)
{
    // The text is always set, but the immediate repaint is limited: a call 20 ms after the last
    // repaint only changes the text, one after 50 ms or more draws it. An invalid timer means
    // nothing has been drawn yet. Use force for texts that must be seen, such as the last one of a
    // step.
    MessageLabel()->setText(text);
    if (force || !sinceRepaint_.isValid() || sinceRepaint_.elapsed() >= kKoukiRepaintMs) {
        MessageLabel()->repaint();
        sinceRepaint_.start();
    }
}

void FrmWizHikakuImport::ShowKoukiList()
{
    const QString path = SourceBox()->text();
    if (path.isEmpty())
        return;
    // Tested before the columns are rebuilt, because rebuilding empties the list; a wrong path
    // thus leaves the previous listing in place.
    if (!QFileInfo(path).isFile()) {
        ui::msgBox(QStringLiteral("指定したﾌｫﾙﾀﾞ\r\n") + path + QStringLiteral("\r\nにはﾃﾞｰﾀが存在しません。指定し直してください。"),
                   ui::MsgIcon::Exclamation);
        return;
    }
    SetKoukiListColumns();
    try {
        // File steps inside handle their own errors through listStep; what still gets out as a
        // VbError is shown here with its number and goes no further.
        LoadKoukiList();
    } catch (const vb::VbError& e) {
        ui::msgBox(QStringLiteral("エラー番号：") + QString::number(e.number()) + QLatin1Char(' ') + e.description(),
                   ui::MsgIcon::Critical);
    }
}

void FrmWizHikakuImport::SetKoukiListColumns()
{
    const KoukiKind& k = KoukiKindOf(kind_);
    const QString point = QString::fromUtf8(k.pointTitle);
    // The order is fixed by LoadKoukiList, which fills the cells by index: 1 to 3 take the parts
    // of the number, 5 the location and 6 the date. Index 4 stays empty. A width of 0 marks a
    // column that holds data but is hidden.
    const struct {
        const char* key;
        QString title;
        double width;
    } columns[] = {
        {"ID_POINT", point, 2500},
        {"ID_POINT1", point + QLatin1Char('1'), 0},
        {"ID_POINT2", point + QLatin1Char('2'), 0},
        {"ID_POINT3", point + QLatin1Char('3'), 0},
        {"ID_ZIP", QStringLiteral("郵便番号"), 0},
        {"ID_ADDRESS", QStringLiteral("所在及び地番"), 4000},
        {"ID_DATE", QStringLiteral("価格時点"), 2000},
    };
    ctl::ListView* list = List();
    list->clearItems();
    list->clearColumns();
    for (const auto& c : columns)
        list->addColumn(QString::fromLatin1(c.key), c.title, c.width);
    for (int i = 0; i < int(std::size(columns)); ++i)
        list->setColumnHidden(i, columns[i].width == 0);
}

// Runs the action until it succeeds or the user gives up. Errors 57 and 76 end it at once with the
// media message; for any other number OK runs the whole action again, so an action must bear being
// repeated from its start. Only VbError is handled; other exceptions pass through.
bool FrmWizHikakuImport::listStep(const std::function<void()>& action)
{
    for (;;) {
        try {
            action();
            return true;
        } catch (const vb::VbError& e) {
            ui::beep();
            if (e.number() == 57 || e.number() == 76) {
                ui::msgBox(QStringLiteral("ディスクメディアが認識出来ません。フォーマットされていない可能性が有ります。"),
                           ui::MsgIcon::Exclamation);
                return false;
            }
            if (ui::msgBox(TransferRun::ErrorText(e.number()) + QStringLiteral(" 継続しますか？"), ui::MsgIcon::Question,
                           ui::MsgButtons::OkCancel, QStringLiteral("読込エラー")) != ui::MsgResult::Ok)
                return false;
        }
    }
}

// Copies, reads, checks the header and then lists, in that order. A failed copy keeps the rows
// present at that point, while a failed read or a wrong header leaves the list empty, since it is
// cleared in between.
void FrmWizHikakuImport::LoadKoukiList()
{
    const QString source = SourceBox()->text();
    if (!QFileInfo(source).isFile()) {
        ui::msgBox(QStringLiteral("公示地のデータが存在しません！"), ui::MsgIcon::Exclamation);
        return;
    }
    showStatus(QStringLiteral("ただ今、ＦＤのデータを複写中・・"), true);
    QString copy = AddBackSlash(DestinationBox()->text()) + GetFileNamePart(source);
    // Read where it lies rather than put in place of a database of the folder.
    if (koukiWouldReplaceDatabase(copy))
        copy = source;
    // When the copy path was turned back to the source, or the file already lies in the
    // destination folder, the two are the same file and no copy is made.
    if (!koukiSameFile(source, copy) && !listStep([&] { koukiCopyFile(source, copy); }))
        return;
    // List and records_ are emptied together, because the row tags are indexes into records_ and
    // would otherwise point at the wrong records.
    List()->clearItems();
    records_.clear();
    int count = 0;
    const auto closing = [this, &count] {
        showStatus(vb::Format(double(count), QStringLiteral("###,###")) + QStringLiteral("　件　のデータを呼び出しました。"),
                   true);
    };
    KoukiFile file;
    if (!listStep([&] { file = KoukiFile::Read(copy); }))
        return;
    // An empty result means the file is not recognised at all; the other failure shows the chosen
    // kind's own message.
    const KoukiFile::Header header = file.CheckHeader(kind_);
    if (header != KoukiFile::Header::Ok) {
        ui::msgBox(header == KoukiFile::Header::Empty
                       ? QStringLiteral("このﾌｧｲﾙは公示／基準地データではないか、認識できません。")
                       : QString::fromUtf8(KoukiKindOf(kind_).otherMessage),
                   ui::MsgIcon::Exclamation);
        return;
    }
    // Fixed only once the header has matched, so a later change of the option cannot alter the
    // kind under which these rows are imported.
    listedKind_ = kind_;
    const int n = file.RecordCount();
    records_.reserve(std::size_t(n));
    ctl::ListView* list = List();
    // Painting is off while the rows go in and must be turned on again below. That is why a failed
    // record leaves the loop with break and not with return.
    list->setUpdatesEnabled(false);
    for (int i = 0; i < n; ++i) {
        ++count;
        showStatus(QStringLiteral("ただ今、　") + vb::Format(double(count), QStringLiteral("#####")) +
                       QStringLiteral("　件　呼出中・・・"),
                   false);
        KoukiRecord r;
        if (!listStep([&] { r = file.Record(i); })) {
            // The failed record was counted in advance. If the fifth cannot be read, count goes
            // back to 4, and the four rows already listed stay usable.
            --count;
            break;
        }
        ctl::ListView::Item* item = list->addItem(QStringLiteral("K%1").arg(count), r.pointNo());
        // The size before the push is the index this record will get: the first row has key K1 and
        // tag 0.
        ctl::ListView::setTag(item, QString::number(records_.size()));
        ctl::ListView::setSubItem(item, 1, r.part1);
        ctl::ListView::setSubItem(item, 2, Kouki::NumberText(r.part2));
        ctl::ListView::setSubItem(item, 3, Kouki::NumberText(r.part3));
        ctl::ListView::setSubItem(item, 5, r.location);
        ctl::ListView::setSubItem(item, 6, r.priceDateText());
        // Moved last, since the cells above still read from r.
        records_.push_back(std::move(r));
    }
    list->setUpdatesEnabled(true);
    closing();
}

const KoukiRecord& FrmWizHikakuImport::RecordOf(int listRow) const
{
    // List rows count from 1, while the tag is the index from 0 into records_. at() throws if a
    // tag does not fit, so the two must stay in step.
    return records_.at(std::size_t(ctl::ListView::tag(List()->itemAt(listRow)).toInt()));
}

bool FrmWizHikakuImport::CheckKoukiRunInput()
{
    // Returns false so that each test can refuse in a single statement. The tests run in order,
    // and only the first failure is shown.
    auto refuse = [this](const QString& text, QWidget* control) {
        ui::msgBox(text, ui::MsgIcon::Exclamation);
        SetFocusPair(this, control);
        return false;
    };
    if (!FileExists(SourceBox()->text()))
        return refuse(QStringLiteral("取り込み元ﾌｧｲﾙが存在しません。"), SourceBox());
    if (!FolderExists(AddBackSlash(DestinationBox()->text())))
        return refuse(DestinationMessage(), DestinationBox());
    if (CountChecked() == 0)
        return refuse(QStringLiteral("取り込みデータにチェックをつけてください。"), List());
    return true;
}

void FrmWizHikakuImport::setKoukiRunning(bool on)
{
    // Set before anything else because ShowKoukiPage reads it. When a run ends, the loop enables
    // all four buttons, and ShowKoukiPage then turns off those that do not suit the current page.
    running_ = on;
    for (QWidget* w : {static_cast<QWidget*>(BackButton()), static_cast<QWidget*>(NextButton()),
                       static_cast<QWidget*>(CancelButton()), static_cast<QWidget*>(StartButton())})
        w->setEnabled(!on);
    if (!on)
        ShowKoukiPage(KoukiPage());
    BreakButton()->setEnabled(on);
    // Drawn at once, since the run that follows keeps the thread busy.
    StartButton()->repaint();
    BreakButton()->repaint();
}

bool FrmWizHikakuImport::StartKouki()
{
    if (running_)
        return false;
    // Drops a stop left over from the last run before the new one begins.
    Run().ClearStop();
    if (!CheckKoukiRunInput())
        return false;
    InitProgress(0, 100, 0);
    setKoukiRunning(true);
    RunKoukiImport();
    setKoukiRunning(false);
    // An outcome without a closing text gives an empty string, and then no box is shown. The
    // return value true says only that a run took place, not that it succeeded.
    const QString closing = TransferRun::ClosingMessage(outcome_);
    if (!closing.isEmpty())
        ui::msgBox(closing, ui::MsgIcon::Information);
    return true;
}

void FrmWizHikakuImport::RunKoukiImport()
{
    ImportKoukiFile();
    // Written after the import whatever its outcome, over the last row's text; success or failure
    // is told by the closing box in StartKouki.
    showStatus(QStringLiteral("終了しました。"), true);
    InitProgress(0, 100, 0);
}

void FrmWizHikakuImport::ImportKoukiFile()
{
    // The bar counts checked rows only, while the run steps all of them. With 200 rows listed and
    // 3 checked the maximum is 3, and the row callback advances it only for those 3.
    InitProgress(0, CountChecked(), 0);
    const int kind = listedKind_;
    const QString folder = AddBackSlash(DestinationBox()->text());
    dao::Database db;
    std::unique_ptr<KoukiImport> import;
    // Every row is stepped, checked or not: the yield and the stop question
    // come for each. The frame's status and progress hooks are this run's own.
    std::vector<TransferItem> items;
    std::vector<bool> checked;
    // itemAt counts from 1. items and checked are filled side by side, so one position serves
    // both.
    for (int i = 1; i <= List()->itemCount(); ++i) {
        const ctl::ListView::Item* item = List()->itemAt(i);
        items.push_back({item->text(0), ctl::ListView::tag(item), true});
        checked.push_back(ctl::ListView::isChecked(item));
    }
    TransferRun& run = Run();
    // The frame's hooks are put aside for this run and put back after it, as the run object is
    // shared with the frame.
    const auto status = run.status;
    const auto start = run.startProgress;
    const auto step = run.stepProgress;
    run.status = nullptr;
    run.startProgress = nullptr;
    run.stepProgress = nullptr;
    int position = 0;
    outcome_ = run.Run(
        items,
        [&](const TransferItem&, std::int32_t index) {
            // Counts the callback's calls, not the imported rows, so it must advance before the
            // test that skips a row. The index parameter, in contrast, leads into records_.
            const std::size_t p = std::size_t(position++);
            // import is still null if the destination database could not be opened; each row is
            // then passed over.
            if (!checked[p] || !import)
                return;
            const KoukiRecord& r = records_.at(std::size_t(index));
            showStatus(QLatin1Char(' ') + QString::number(p + 1) + QStringLiteral("ただいま、公示／基準地") + r.part1 +
                           QStringLiteral("－") + vb::Format(r.part2, QStringLiteral("######")) + QStringLiteral("－") +
                           vb::Format(r.part3, QStringLiteral("######")) + QStringLiteral("作成中・・"),
                       false);
            run.Guard([&] { import->ImportJireiRow(r); });
            StepProgress();
        },
        [&] {
            // Runs as the preparation step: it opens the master and the destination database and
            // builds the importer that the row callback relies on.
            openMaster();
            run.Guard([&] {
                // The opener shows why it failed; the rows are then passed over.
                if (!OpenProjectDB(db, folder, QStringLiteral("K"), true)) {
                    run.MarkFailed();
                    return;
                }
                import = std::make_unique<KoukiImport>(db, MasterDb(), folder, kind);
                import->askOverwrite = [this](const QString& text) { return askByName("frmMsgUpdate", {text}); };
                import->askTrash = [this] { return askByName("frmMsgTrash", {}); };
                import->requestStop = [&run] { run.RequestStop(); };
            });
        });
    import.reset();
    // The importer was built on db, so it is destroyed before the database is closed.
    CloseDB(db);
    run.status = status;
    run.startProgress = start;
    run.stepProgress = step;
}

void FrmWizHikakuImport::openMaster()
{
    try {
        // An open master is left alone, so calling this both on opening the window and before each
        // run is harmless.
        if (!MasterDb().isOpen())
            OpenProjectDB(MasterDb(), MstFolder(), QStringLiteral("M"), true);
    } catch (const vb::VbError&) {
        // The run asks again; a record that needs it then goes to the error rule.
    }
}

int FrmWizHikakuImport::askByName(const char* className, const QVariantList& args)
{
    const QString name = QString::fromLatin1(className);
    // Without the dialog the answer is none, which leaves the stored lot alone.
    if (!IsFormClassRegistered(name))
        return -1;
    // Starts at -1, so a dialog that hands back no answer counts the same as one that is not
    // there.
    QVariant answer(-1);
    QWidget* w = CreateFormInstance(name);
    CallFormMethod(w, "Disp", args, &answer);
    UnloadQuietly(w);
    // Redraws the area the dialog covered, as the run goes straight on to the next row.
    repaint();
    return answer.toInt();
}

void FrmWizHikakuImport::closeEvent(QCloseEvent* event)
{
    // Once unloaded and out of sight the window lets its opener release it.
    if (!running_ && !isVisible()) {
        TransferWizardFrame::closeEvent(event);
        return;
    }
    // A visible window is not closed by the event itself. During a run the event is simply
    // dropped; otherwise reject ends the dialog, and a close that arrives once the window is
    // hidden takes the branch above.
    event->ignore();
    // A run is never unloaded under itself; otherwise the close box unloads.
    if (!running_)
        reject();
}

void FrmWizHikakuImport::reject()
{
    // Qt also sends Escape in a dialog here, so this test is what keeps the key from ending the
    // window during a run.
    if (running_)
        return;
    TransferWizardFrame::reject();
}
