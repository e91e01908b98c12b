/*
 * Builds a three-page wizard that takes a data kind and a folder and runs a database conversion
 * over that folder, with or without its subfolders. Choosing a kind writes that kind's configured
 * folder into the box, and the run reads the box, the subfolder check and kind_ at the moment 開始
 * is pressed. The conversion object knows nothing of the window: it reports through hooks set in
 * the constructor, which feed the status line, the progress bar and the log of the base frame.
 */
#include "transfer/wizards/FrmWizConvert.h"

#include "platform/controls/OptionButton.h"
#include "platform/controls/CheckBox.h"

#include "common/FileOps.h"
#include "common/Folders.h"
#include "common/widgets/ResourcePictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FrmWizConvert::FrmWizConvert(QWidget* parent)
    : FrmWizConvertFrame(QStringLiteral("FrmWizConvert"),
                         QStringLiteral("データファイルを最新の状態に変換します\n"
                                        "通常は最新のシステムでアクセスしたフォルダは自動的に変換されます"),
                         QStringLiteral("コンバートウィザード"), 3, parent)
{
    QWidget* p0 = Page(0);
    auto* kinds = new QGroupBox(QStringLiteral("種類"), p0);
    kinds->setObjectName(QStringLiteral("fraKind"));
    auto* kl = new QVBoxLayout(kinds);
    const char* names[] = {"評価書", "マスタ", "標準画地マスタ"};
    for (int i = 0; i < 3; ++i) {
        // The loop index is the kind itself, captured by value, so the order of the names must
        // match the numbers SetKind and Disp use: 0, 1, 2.
        auto* o = new ctl::OptionButton(QString::fromUtf8(names[i]), kinds);
        o->setObjectName(QStringLiteral("OptPath_%1").arg(i));
        kl->addWidget(o);
        connect(o, &QRadioButton::clicked, this, [this, i] { SetKind(i); });
        options_[std::size_t(i)] = o;
    }
    options_[0]->setChecked(true);
    auto* l0 = new QVBoxLayout(p0);
    l0->addWidget(Heading(QStringLiteral("Step1:データの種類を指定します。"), p0));
    l0->addSpacing(16);
    l0->addWidget(kinds);
    l0->addStretch(1);

    QWidget* p1 = Page(1);
    folder_ = new QLineEdit(p1);
    folder_->setObjectName(QStringLiteral("ImTxtMotoPath"));
    browse_ = new QPushButton(p1);
    browse_->setObjectName(QStringLiteral("CsCmdRefer_0"));
    browse_->setIcon(QIcon(ResourcePicture(QStringLiteral("ID_FOLDER"), QSize(16, 16))));
    // Keeps Enter in the folder box from pressing the browse button.
    browse_->setAutoDefault(false);
    connect(browse_, &QPushButton::clicked, this, [this] { Browse(folder_); });
    check1_ = new ctl::CheckBox(QStringLiteral("サブフォルダも含む"), p1);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setChecked(true);
    auto* l1 = new QVBoxLayout(p1);
    l1->addWidget(Heading(QStringLiteral("Step2:データの場所を指定してください。"), p1));
    l1->addSpacing(16);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("フォルダ："), p1));
    row->addWidget(folder_, 1);
    row->addWidget(browse_);
    l1->addLayout(row);
    l1->addWidget(check1_);
    l1->addSpacing(12);
    const char* hints[] = {"評価書の場合は規定値：C:\\Brinmor\\Quelbo\\Dat", "マスタの場合は規定値：C:\\Brinmor\\Quelbo\\Mst",
                           "標準画地マスタの場合は規定値：C:\\Brinmor\\Quelbo\\MstH01"};
    for (int i = 0; i < 3; ++i) {
        auto* hint = new QLabel(QString::fromUtf8(hints[i]), p1);
        hint->setObjectName(QStringLiteral("lblMsg_%1").arg(i));
        l1->addWidget(hint);
    }
    l1->addStretch(1);

    // The conversion runs on the window's own thread, so without this yield a click on 中止 would
    // not be handled until the run was over. The hooks capture this, and run_ is a member, so they
    // go when the window goes.
    run_.yield = [] { QApplication::processEvents(); };
    run_.status = [this](const QString& text) { ShowStatus(text); };
    run_.stepProgress = [this] { StepProgress(); };
    run_.log = [this](const QString& folder, const QString& outcome) { AppendLog(folder, outcome); };
    ShowPage(0);
}

void FrmWizConvert::Disp(const QString& szPath, int nImportMode)
{
    SetOpening(szPath);
    folder_->setText(OpeningFolder());
    // A kind outside 0 to 2 falls back to 0, which also keeps the index into options_ in range: 5
    // gives 0, 2 stays 2.
    kind_ = nImportMode >= 0 && nImportMode <= 2 ? nImportMode : 0;
    options_[std::size_t(kind_)]->setChecked(true);
    // setChecked does not emit clicked, so the option's own handler does not run and the kind has
    // to be applied here.
    SetKind(kind_);
    Open(szPath);
}

void FrmWizConvert::SetKind(int kind)
{
    kind_ = kind;
    folder_->setText(kind == 1 ? MstFolder() : kind == 2 ? MstH01Folder() : RootFolder());
}

bool FrmWizConvert::CheckInput()
{
    // Trimming serves only the test for blanks; the folder test and the run both use the text as
    // typed, with the closing backslash added.
    const QString folder = folder_->text();
    if (folder.trimmed().isEmpty() || !FolderExists(AddBackSlash(folder)))
        return RefuseFolder(QStringLiteral("フォルダが指定されていないか、正しくありません。"));
    return true;
}

bool FrmWizConvert::RunIt()
{
    // A stop asked for in an earlier run would otherwise still stand and end this one.
    run_.ClearStop();
    if (!CheckInput())
        return true;
    const QString folder = AddBackSlash(folder_->text());
    const bool deep = check1_->isChecked();
    // The bar's maximum is counted with the same folder and the same subfolder choice that the run
    // receives, so both must change together.
    InitProgress(0, ConvertDbFolder::CountFolders(folder, deep), 0);
    return run_.Run(folder, kind_, deep) == ConvertDbFolder::Outcome::Done;
}
