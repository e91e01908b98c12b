// Every window registered by class name, driven as a user drives it: the
// report screens opened from the tree window on a report holding every node
// kind, the dialogs and wizards opened through the calls their callers make.
// Each window gets keys typed into its boxes, Tab in its grids, its page
// jumps, Enter through its order, and a close and reopen that must show what
// it showed. A window the sweep cannot drive is listed below with its reason.
#include "document/MstFixture.h"
#include "sweep/EnterWalk.h"
#include "sweep/ModalDriver.h"
#include "sweep/TypedCell.h"
#include "sweep/TreeScreens.h"
#include "sweep/WindowSweep.h"

#include "common/Rounding.h"
#include "common/widgets/ClsFocus.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreens.h"
#include "document/DocumentSession.h"
#include "document/Touten.h"
#include "document/OptionRows.h"
#include "document/clsOption.h"
#include "masters/MasterForms.h"
#include "masters/PickListOwner.h"
#include "masters/frmListBox.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTMan.h"
#include "records/ClsTShueki.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "screens/building/BuildingForms.h"
#include "screens/general/GeneralForms.h"
#include "screens/general/QuickInputDialog.h"
#include "screens/general/ReportScreenFrame.h"
#include "screens/general/WizardFrame.h"
#include "screens/general/WizardPickGrid.h"
#include "screens/general/frmWizGroup.h"
#include "screens/income/IncomeForms.h"
#include "screens/income/RateKCall.h"
#include "screens/income/frmDlgRateK.h"
#include "screens/land/LandForms.h"
#include "screens/value/KojoCall.h"
#include "screens/value/ValueForms.h"
#include "screens/value/frmDlgKojo.h"
#include "screens/value/frmH291.h"
#include "shell/StartUp.h"
#include "shell/frmMain.h"
#include "shell/frmMenu.h"
#include "transfer/wizards/TransferForms.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImEdit.h"
#include "platform/controls/ImNumber.h"
#include "platform/dao/Recordset.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "support/DesktopInput.h"
#include "support/GridMouse.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"
#include "support/MainWindowTree.h"
#include "support/ReportBuilder.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/ui/DialogRecorder.h"

#include <QAbstractButton>
#include <QDir>
#include <QComboBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace {

// Registered windows the sweep does not drive, and why.
const std::map<QString, const char*> kNotDriven = {
    {"frmMenu", "the tree window: the sweep opens every screen through it"},
    {"frmDlgNen", "the DCF year-count dialog: stores nothing, its number goes back to the DCF screen"},
    {"frmProperty", "the property window: no input of its own"},
    {"frmStep", "the step list: no input of its own"},
    {"frmHome", "the home screen: lists of data folders, no value input"},
    {"frmH00", "the navigation screen: no input of its own (opened from the tree all the same)"},
    {"frmOptions", "program settings of the shell, outside the report"},
    {"frmAbout", "version box, no input"},
    {"frmMsgUpdate", "update notice, no input"},
    {"frmMsgTrash", "trash notice, no input"},
    {"FrmVerCheck", "update check over the network"},
    {"frmDlgHOption", "option settings: check and option buttons only"},
    {"frmDlgShosiki", "format choice: option buttons only"},
    {"frmDlgOpen", "list of stored items to open, no value input"},
    {"frmDlgSQLMstH01", "search condition of the standard-lot master, reached from its home list"},
    {"frmArpTest", "output dialog: prints and exports"},
    {"frmDlgBknSort", "property order: a list moved by buttons"},
    {"frmDlgListBkn", "property picker: a list, and a name box it leaves empty"},
    {"frmMst00", "master import dialog: needs its caller's grid object"},
    {"frmMst", "master editor: opened from the home screen on the master database"},
    {"frmListBox", "the floating pick list: follows a field of another window"},
    {"frmBunEdit", "phrase editor of the master editor"},
    {"frmDlgRepText", "replacement strings of the edit menu"},
    {"frmMstH01", "standard-lot master screen: opens a standard-lot master folder from the home screen; "
                  "the same screen class is driven as frmH80"},
    {"frmDlgJiten", "time-adjustment dialog: takes its caller's open database and rates, not a call by name"},
};

// Fields a screen recomputes from what it stored whenever it opens, so what
// was typed or shown before closing is not what shows again, and why.
const std::map<QString, std::pair<QStringList, const char*>> kRecomputedOnOpen = {
    {"frmH70", {{"ImNumber1(2)", "ImNumber1(6)", "ImNumber1(13)"},
                "a typed 収益価格 gives way to the computed one; the DCF panel shares the price columns with the "
                "direct panel, which writes them under methods ① to ③"}},
    {"frmH21", {{"ImNumber1(11)"}, "the lump sum is the sum of the appraised values, computed at every load"}},
    {"frmH295", {{"ImNumber1(11)"}, "the lump sum is the sum of the appraised values, computed at every load"}},
    {"frmH217", {{"ImNumber1(11)"}, "the lump sum is the sum of the appraised values, computed at every load"}},
    {"frmH22", {{"ImNumber1(11)"}, "the lump sum is the sum of the appraised values, computed at every load"}},
    {"frmH216", {{"ImNumber1(11)"}, "the lump sum is the sum of the appraised values, computed at every load"}},
};

// Boxes showing a sum or product the window computes, by window: what is
// typed into them gives way to it at once (the individual-factor dialog's
// result is the rounded product of its factors after every edit).
const std::map<QString, QStringList> kComputedTotals = {
    {"frmH21", {"ImNumber1(11)"}},  {"frmH295", {"ImNumber1(11)"}}, {"frmH217", {"ImNumber1(11)"}},
    {"frmH22", {"ImNumber1(11)"}},  {"frmH221", {"ImNumber1(11)"}}, {"frmH216", {"ImNumber1(11)"}},
    {"frmH292", {"ImNumber1(11)"}}, {"frmH297", {"ImNumber1(11)"}}, {"frmDlgKobetu2", {"ImNumber1_5(5)"}},
    {"frmH23", {"ImNumber1(11)"}},  {"frmH24", {"ImNumber1(11)", "ImNumber1(17)"}},  {"frmH25", {"ImNumber1(11)"}},
    {"frmH26", {"ImNumber1(11)"}},  {"frmH27", {"ImNumber1(11)"}},  {"frmH28", {"ImNumber1(11)"}},
    {"frmH291", {"ImNumber1(11)"}}, {"frmH296", {"ImNumber1(11)"}}, {"frmH218", {"ImNumber1(11)"}},
    {"frmH299", {"ImNumber1(11)"}},
};

// Price boxes with bounds of their own, by window, and why.
const std::map<QString, std::pair<QStringList, const char*>> kOwnPriceBounds = {
    {"frmH291", {{"ImNumber1(2)", "ImNumber1(3)"},
                 "the occupation deductions are amounts of nine digits, as on the other condominium screens"}},
};

// Typed prices that go into a total of the same twelve digits, by window: a
// figure the total could not hold is refused there (the sweep's other
// properties already count in it).
const std::map<QString, std::pair<QStringList, const char*>> kSummedPrices = {
    {"frmH23", {{"vaSpread1(2) column 12"}, "the properties' values add up to the lump sum"}},
    {"frmH24", {{"vaSpread1(2) column 14"}, "the properties' values add up to the lump sum"}},
    {"frmH25", {{"vaSpread1(2) column 15"}, "the properties' values add up to the lump sum"}},
    {"frmH26", {{"vaSpread1(2) column 16", "ImNumber1(33)"}, "the properties' values add up to the lump sum"}},
    {"frmH27", {{"vaSpread1(2) column 19", "ImNumber1(33)"}, "the properties' values add up to the lump sum"}},
    {"frmH28", {{"vaSpread1(2) column 14", "ImNumber1(33)"}, "the properties' values add up to the lump sum"}},
    {"frmH291", {{"vaSpread1(2) column 16", "ImNumber1(33)"}, "the properties' values add up to the lump sum"}},
    {"frmH296", {{"vaSpread1(2) column 19", "ImNumber1(33)"}, "the properties' values add up to the lump sum"}},
    {"frmH218", {{"vaSpread1(2) column 20", "ImNumber1(33)"}, "the properties' values add up to the lump sum"}},
    {"frmH299", {{"vaSpread1(2) column 18", "ImNumber1(33)"}, "the properties' values add up to the lump sum"}},
};

// Buttons after whose dialog the focus goes to a field of the window rather
// than back where it was, by window, and why.
const std::map<QString, std::pair<QHash<QString, QString>, const char*>> kFocusAfterDialog = {
    {"frmH30", {{{"cmdDlgKobetu(0)", "ImNumber1(2)"}, {"cmdDlgKobetu(1)", "ImNumber1(6)"}},
                "the breakdown dialog puts the focus on the rate it was opened for"}},
    {"frmH33", {{{"cmdDlgKobetu(0)", "ImNumber1(2)"}}, "as on the land screen"}},
    {"frmH80", {{{"cmdDlgKobetu(0)", "ImNumber1(10)"}, {"cmdDlgKobetu(1)", "ImNumber1(26)"}},
                "the breakdown dialog puts the focus on the rate it was opened for"}},
    {"frmH50", {{{"cmdDlgKobetu(0)", "ImNumber1(25)"}, {"cmdDlgKobetu(1)", "ImNumber1(6)"}},
                "the breakdown dialog puts the focus on the rate it was opened for"}},
};

QHash<QString, QString> focusAfterDialog(const QString& name)
{
    const auto it = kFocusAfterDialog.find(name);
    return it == kFocusAfterDialog.end() ? QHash<QString, QString>() : it->second.first;
}

// Button cells that do nothing by design ("vaSpread1(2) column 9"), by
// window, and why.
const std::map<QString, std::pair<QStringList, const char*>> kInertButtonCells = {
};

QStringList inertButtonCells(const QString& name)
{
    const auto it = kInertButtonCells.find(name);
    return it == kInertButtonCells.end() ? QStringList() : it->second.first;
}

// Windows whose empty number boxes are stored as 0 and so show 0 once
// reopened, and why.
const std::map<QString, const char*> kEmptyStoredAsZero = {
    {"frmH74", "the DCF heading row keeps numbers only: an empty box is written as 0 and reads back as 0"},
};

// The shown values without the empty number boxes such a window stores as 0.
QStringList withoutEmptyNumbers(const QString& name, QStringList shown)
{
    if (!kEmptyStoredAsZero.count(name))
        return shown;
    shown.removeIf([](const QString& s) { return s.startsWith(QStringLiteral("ImNumber1(")) && s.endsWith(QLatin1Char('=')); });
    return shown;
}

// The shown values without the fields the window recomputes on opening.
QStringList comparedOnReopening(const QString& name, QStringList shown)
{
    const auto it = kRecomputedOnOpen.find(name);
    if (it == kRecomputedOnOpen.end())
        return shown;
    shown.removeIf([&](const QString& s) { return it->second.first.contains(s.section(QLatin1Char('='), 0, 0)); });
    return shown;
}

// Tree screens whose class is not built yet show a status text only.
bool notBuiltYet(const QString& name)
{
    return !IsFormClassRegistered(name);
}

class SweepTest : public TreeScreensTest {
protected:
    void SetUp() override
    {
        TreeScreensTest::SetUp();
        RegisterTransferForms();
        ASSERT_TRUE(OpenProjectDB(hdb, data, "H", true));
        buildReport();
        // The main window as it opens on the test screen, a small laptop's.
        window.open(data, report, QGuiApplication::primaryScreen()->availableGeometry().size());
        if (HasFatalFailure())
            return;
        main = window.main;
        tree = window.tree;
    }
    void TearDown() override
    {
        window.close();
        CloseDB(hdb);
        TreeScreensTest::TearDown();
    }
    // 「グループ新規作成」 on the report's tool bar, as it shows once a screen
    // of the report is open.
    QToolButton* groupWizardTool()
    {
        tree->clickNode(QStringLiteral("$%1").arg(groupA));
        keys::showActive(main);
        return window.toolButton(QStringLiteral("ID_グループ新規作成"));
    }

    // Each window the sweep opens, by the way it opens it: the screens from
    // the tree, the dialogs by their calls; `open` hands the shown, active
    // window to its drive and closes it afterwards. With `mainForFirst` the
    // first screen's drive gets the main window (for its bars).
    struct Opener {
        QString name;
        std::function<void(const std::function<void(QWidget*)>&)> open;
    };
    std::vector<Opener> windowOpeners(bool mainForFirst);

    // Each grid of every dialog the sweep calls (the report screens among
    // the calls left out), each step of a wizard in turn; `visit` answers
    // false once it closed the dialog.
    void eachDialogGrid(bool withScreens,
                        const std::function<bool(QWidget* w, const QString& name, int step, SpreadGrid* g)>& visit);

    // Group Ａ (format 1): a land, a parent land with a member, a building
    // with an annex and a shared-use item, a standard lot, a site outside the
    // case, a petition site, standing trees, a comparison and an income
    // node; group Ｂ (format 2): a condominium unit and its site.
    void buildReport()
    {
        ReportBuilder b(hdb, QStringLiteral("掃引"));
        report = b.report;
        root = b.root;
        const auto d = [](double v) { return vb::Variant(v); };
        groupA = b.group(QStringLiteral("Ａ"), 1);
        lot = b.node(9, QStringLiteral("標1"), groupA);
        land = b.node(2, QStringLiteral("1"), groupA, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
        b.row<ClsTToti>(land, {{ClsTToti::col("F_HYOJUN_KAKAKU"), d(50000)}, {ClsTToti::col("F_TISEKI_CALC"), d(100)},
                               {ClsTToti::col("F_KOBETU_RITU"), d(1)}, {ClsTToti::col("F_TATE_RITU"), d(1)},
                               {ClsTToti::col("F_TOTI_SIJO_RITU"), d(1)}, {ClsTToti::col("F_SIKITI_RITU"), d(0.5)}});
        const std::int32_t parent = b.node(2, QStringLiteral("2"), groupA);
        b.node(2, QStringLiteral("1"), parent);
        building = b.node(3, QStringLiteral("3"), groupA);
        b.row<ClsTTate>(building, {});
        b.node(4, QStringLiteral("附1"), building);
        b.node(14, QStringLiteral("機械"), building);
        b.node(10, QStringLiteral("5"), groupA);
        b.node(15, QStringLiteral("6"), groupA);
        b.node(13, QStringLiteral("7"), groupA);
        b.node(11, QStringLiteral("比1"), groupA);
        income = b.node(6, QStringLiteral("収1"), groupA);
        groupB = b.group(QStringLiteral("Ｂ"), 2);
        unit = b.node(5, QStringLiteral("101"), groupB);
        b.node(12, QStringLiteral("敷1"), groupB);
        // Group Ｂ's value screen (frmH23) prices the unit with its site right.
        b.row<ClsTMan>(unit, {{ClsTMan::col("F_KISO_KAKAKU"), d(3000000)}, {ClsTMan::col("F_SIKITI_KAKAKU"), d(1000000)}});
        // Groups of the cost-approach value screens (formats 0, 12 and 19), a land each.
        for (const auto& [title, format] : {std::pair{"Ｃ", 0}, std::pair{"Ｄ", 12}, std::pair{"Ｅ", 19}}) {
            const std::int32_t g = b.group(QString::fromUtf8(title), std::int16_t(format));
            const std::int32_t l =
                b.node(2, QStringLiteral("1"), g, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
            b.row<ClsTToti>(l, {{ClsTToti::col("F_KISO_KAKAKU"), d(1000000)}});
        }
        // Farmland and forest groups (formats 10 and 11): a land each, the forest's standing trees.
        for (const auto& [title, format] : {std::pair{"Ｆ", 10}, std::pair{"Ｇ", 11}}) {
            const std::int32_t g = b.group(QString::fromUtf8(title), std::int16_t(format));
            const std::int32_t l =
                b.node(2, QStringLiteral("1"), g, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
            b.row<ClsTToti>(l, {{ClsTToti::col("F_KISO_KAKAKU"), d(800000)}});
            if (format == 11)
                b.node(13, QStringLiteral("7"), g, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
        }
        // A format-1 group without shared-use property (the income approach's
        // frmH22): a land, a building and an income node.
        {
            const std::int32_t g = b.group(QStringLiteral("Ｊ"), 1);
            const std::int32_t l =
                b.node(2, QStringLiteral("1"), g, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
            b.row<ClsTToti>(l, {{ClsTToti::col("F_KISO_KAKAKU"), d(6000000)}, {ClsTToti::col("F_SEKI_KAKAKU"), d(6000000)}});
            b.row<ClsTTate>(b.node(3, QStringLiteral("2"), g),
                            {{ClsTTate::col("F_KISO_KAKAKU"), d(4000000)}, {ClsTTate::col("F_SEKI_KAKAKU"), d(4000000)}});
            b.row<ClsTShueki>(b.node(6, QStringLiteral("収1"), g), {{ClsTShueki::col("F_SHUEKI_KAKAKU"), d(8000000)}});
        }
        // Groups of the new-format cost and income screens (formats 9 and 15,
        // frmH292 and frmH297): a land, a building and an income node.
        for (const auto& [title, format] : {std::pair{"Ｋ", 9}, std::pair{"Ｌ", 15}}) {
            const std::int32_t g = b.group(QString::fromUtf8(title), std::int16_t(format));
            const std::int32_t l =
                b.node(2, QStringLiteral("1"), g, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
            b.row<ClsTToti>(l, {{ClsTToti::col("F_KISO_KAKAKU"), d(6000000)}});
            b.row<ClsTTate>(b.node(3, QStringLiteral("2"), g), {{ClsTTate::col("F_KISO_KAKAKU"), d(4000000)}});
            b.row<ClsTShueki>(b.node(6, QStringLiteral("収1"), g), {{ClsTShueki::col("F_SHUEKI_KAKAKU"), d(8000000)}});
        }
        // A format-18 group (frmH216): a land, a building and an income node.
        {
            const std::int32_t g = b.group(QStringLiteral("Ｍ"), 18);
            const std::int32_t l =
                b.node(2, QStringLiteral("1"), g, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
            b.row<ClsTToti>(l, {{ClsTToti::col("F_KISO_KAKAKU"), d(6000000)}, {ClsTToti::col("F_SIKITI_KAKAKU"), d(1000000)}});
            b.row<ClsTTate>(b.node(3, QStringLiteral("2"), g), {{ClsTTate::col("F_KISO_KAKAKU"), d(4000000)}});
            b.row<ClsTShueki>(b.node(6, QStringLiteral("収1"), g), {{ClsTShueki::col("F_SHUEKI_KAKAKU"), d(8000000)}});
        }
        // A standard condominium group (format 16, frmH296) and a spouse's-right one (format 20,
        // frmH218): a unit, a land and an income node.
        for (const auto& [title, format] : {std::pair{"Ｎ", 16}, std::pair{"Ｏ", 20}}) {
            const std::int32_t g = b.group(QString::fromUtf8(title), std::int16_t(format));
            const std::int32_t u = b.node(5, QStringLiteral("201"), g);
            b.row<ClsTMan>(u, {{ClsTMan::col("F_KISO_KAKAKU"), d(3000000)}, {ClsTMan::col("F_SIKITI_KAKAKU"), d(1000000)},
                               {ClsTMan::col("F_HIJUN_KAKAKU"), d(3500000)}});
            const std::int32_t l =
                b.node(2, QStringLiteral("1"), g, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
            b.row<ClsTToti>(l, {{ClsTToti::col("F_SIKITI_KAKAKU"), d(200000)}});
            b.row<ClsTShueki>(b.node(6, QStringLiteral("収1"), g), {{ClsTShueki::col("F_SHUEKI_KAKAKU"), d(3800000)}});
        }
        // A separate condominium cost group (format 3, frmH24): a built-on land and a unit.
        {
            const std::int32_t g = b.group(QStringLiteral("Ｐ"), 3);
            const std::int32_t l =
                b.node(2, QStringLiteral("1"), g, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
            b.row<ClsTToti>(l, {{ClsTToti::col("F_RUIKEI"), vb::Variant(std::int16_t(2))},
                                {ClsTToti::col("F_KISO_KAKAKU"), d(6000000)}, {ClsTToti::col("F_SIKITI_KAKAKU"), d(1000000)}});
            b.row<ClsTMan>(b.node(5, QStringLiteral("301"), g),
                           {{ClsTMan::col("F_KISO_KAKAKU"), d(3000000)}, {ClsTMan::col("F_SIKITI_KAKAKU"), d(1000000)}});
        }
        // A separate-type standard condominium group (format 17, frmH299): a built land giving its
        // land-use right away, a unit receiving it and an income node.
        {
            const std::int32_t g = b.group(QStringLiteral("Ｑ"), 17);
            const std::int32_t l =
                b.node(2, QStringLiteral("1"), g, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
            b.row<ClsTToti>(l, {{ClsTToti::col("F_KISO_KAKAKU"), d(5000000)}, {ClsTToti::col("F_SIKITI_KAKAKU"), d(1000000)}});
            const std::int32_t u = b.node(5, QStringLiteral("201"), g);
            b.row<ClsTMan>(u, {{ClsTMan::col("F_KISO_KAKAKU"), d(3000000)}, {ClsTMan::col("F_SIKITI_KAKAKU"), d(1000000)},
                               {ClsTMan::col("F_HIJUN_KAKAKU"), d(3500000)}});
            b.row<ClsTShueki>(b.node(6, QStringLiteral("収1"), g), {{ClsTShueki::col("F_SHUEKI_KAKAKU"), d(3800000)}});
        }
        // A three-approach condominium group (format 8, frmH291): a unit, a building and an income node.
        {
            const std::int32_t g = b.group(QStringLiteral("Ｒ"), 8);
            b.row<ClsTMan>(b.node(5, QStringLiteral("301"), g),
                           {{ClsTMan::col("F_KISO_KAKAKU"), d(2500000)}, {ClsTMan::col("F_SIKITI_KAKAKU"), d(800000)},
                            {ClsTMan::col("F_HIJUN_KAKAKU"), d(3000000)}});
            b.row<ClsTTate>(b.node(3, QStringLiteral("3"), g), {{ClsTTate::col("F_KISO_KAKAKU"), d(1000000)}});
            b.row<ClsTShueki>(b.node(6, QStringLiteral("収1"), g), {{ClsTShueki::col("F_SHUEKI_KAKAKU"), d(3200000)}});
        }
        // A cost-and-comparison condominium group (format 4, frmH25): a unit, a land and a site code.
        {
            const std::int32_t g = b.group(QStringLiteral("Ｓ"), 4);
            b.row<ClsTMan>(b.node(5, QStringLiteral("401"), g),
                           {{ClsTMan::col("F_KISO_KAKAKU"), d(3000000)}, {ClsTMan::col("F_SIKITI_KAKAKU"), d(1000000)},
                            {ClsTMan::col("F_HIJUN_KAKAKU"), d(3500000)}});
            const std::int32_t l =
                b.node(2, QStringLiteral("1"), g, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
            b.row<ClsTToti>(l, {{ClsTToti::col("F_KISO_KAKAKU"), d(900000)}, {ClsTToti::col("F_SIKITI_KAKAKU"), d(200000)}});
            b.row<ClsTToti>(b.node(12, QStringLiteral("S1"), g, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}}),
                            {{ClsTToti::col("F_SIKITI_NAIYO"), vb::Variant(QStringLiteral("借地権"))},
                             {ClsTToti::col("F_SIKITI_KAKAKU"), d(200000)}});
        }
        // A cost-and-comparison condominium group with the site right valued separately (format 5,
        // frmH26): a built-on land giving its site right up and a unit with its comparison price.
        {
            const std::int32_t g = b.group(QStringLiteral("Ｖ"), 5);
            const std::int32_t l =
                b.node(2, QStringLiteral("1"), g, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
            b.row<ClsTToti>(l, {{ClsTToti::col("F_RUIKEI"), vb::Variant(std::int16_t(2))},
                                {ClsTToti::col("F_KISO_KAKAKU"), d(5000000)}, {ClsTToti::col("F_SIKITI_KAKAKU"), d(1000000)}});
            b.row<ClsTMan>(b.node(5, QStringLiteral("501"), g),
                           {{ClsTMan::col("F_KISO_KAKAKU"), d(3000000)}, {ClsTMan::col("F_SIKITI_KAKAKU"), d(1000000)},
                            {ClsTMan::col("F_HIJUN_KAKAKU"), d(3500000)}});
        }
        // Comparison-only condominium groups (formats 6 and 7, frmH27 and frmH28): a built-on land
        // and a unit on it.
        for (const auto& [title, format] : {std::pair{"Ｔ", 6}, std::pair{"Ｕ", 7}}) {
            const std::int32_t g = b.group(QString::fromUtf8(title), std::int16_t(format));
            const std::int32_t l =
                b.node(2, QStringLiteral("1"), g, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
            b.row<ClsTToti>(l, {{ClsTToti::col("F_TISEKI_CALC"), d(200)}, {ClsTToti::col("F_SIKITI_RITU"), d(1)},
                                {ClsTToti::col("F_SIKITI_RITU2"), d(2)}});
            const std::int32_t u = b.node(5, QStringLiteral("301"), g);
            b.row<ClsTMan>(u, {{ClsTMan::col("F_HYOJUN_HIJUN"), d(400000)}, {ClsTMan::col("F_YUKA_MEN_CALC2"), d(70)},
                               {ClsTMan::col("F_HIJUN_KAKAKU"), d(28000000)}, {ClsTMan::col("F_KISO_KAKAKU"), d(9000000)}});
        }
        // Groups of the machinery value screens (formats 0 and 14): a land, a building and its item.
        for (const auto& [title, format] : {std::pair{"Ｈ", 0}, std::pair{"Ｉ", 14}}) {
            const std::int32_t g = b.group(QString::fromUtf8(title), std::int16_t(format));
            const std::int32_t l =
                b.node(2, QStringLiteral("1"), g, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
            b.row<ClsTToti>(l, {{ClsTToti::col("F_KISO_KAKAKU"), d(1000000)}});
            const std::int32_t t = b.node(3, QStringLiteral("2"), g);
            b.row<ClsTTate>(t, {{ClsTTate::col("F_KISO_KAKAKU"), d(2000000)}});
            b.row<ClsTKyoyo>(b.node(14, QStringLiteral("機1"), t), {{ClsTKyoyo::col("F_KISO_KAKAKU"), d(300000)}});
        }
    }

    // Closes and deletes every report screen, as the tree does before it opens one.
    static void unloadScreens()
    {
        UnloadReportScreens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Each shown step window closed by its 閉じる button.
    static void closeStepWindows()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (FormClassName(w) == QStringLiteral("frmStep") && w->isVisible())
                if (auto* close = w->findChild<QAbstractButton*>(QStringLiteral("cmdClose")))
                    mouse::click(close);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void unfocus()
    {
        if (QWidget* f = QApplication::focusWidget())
            f->clearFocus();
    }
    void reportLog(const SweepLog& log)
    {
        std::printf("[sweep] %s\n", log.countsLine().toUtf8().constData());
        for (const QString& f : log.failures)
            ADD_FAILURE() << f.toStdString();
    }
    // The first node of each screen class the tree opens and the sweep
    // drives, with the class, in tree order.
    std::vector<std::pair<PropertyNode*, QString>> drivenScreens() const
    {
        std::vector<std::pair<PropertyNode*, QString>> screens;
        QSet<QString> seen;
        for (PropertyNode* node : tree->model().nodesInTreeOrder()) {
            const QString name = tree->model().GetNodeFormName(node);
            if (name.isEmpty() || seen.contains(name) || kNotDriven.count(name) || notBuiltYet(name))
                continue;
            seen << name;
            screens.emplace_back(node, name);
        }
        return screens;
    }
    // Every driven screen opened from the tree and, with `dialogs`, every
    // step of a dialog with a grid, each given to `step`; each line it
    // answers is printed under `tag` with the window. Answers the lines.
    // With `dialogs`, the dialogs too (`withScreens`: the sub-screens opened as dialogs as well).
    int eachDrivenWindow(const char* tag, bool dialogs, const std::function<QStringList(WindowSweep&)>& step,
                         bool withScreens = false)
    {
        int lines = 0;
        const auto print = [&](const QString& window, const QStringList& answered) {
            for (const QString& line : answered) {
                std::printf("[%s] %s %s\n", tag, window.toUtf8().constData(), line.toUtf8().constData());
                ++lines;
            }
        };
        for (const auto& [node, name] : drivenScreens()) {
            SweepLog log;
            auto* screen = openFromTree(node, name, log);
            if (!screen)
                continue;
            WindowSweep s(screen, log.window, boxes);
            print(log.window, step(s));
            modal.unexpected.clear();
            unloadScreens();
            reportLog(s.log);
        }
        if (!dialogs)
            return lines;
        QSet<QString> done;
        eachDialogGrid(withScreens, [&](QWidget* w, const QString& name, int stepNo, SpreadGrid*) {
            const QString window = QStringLiteral("%1 step %2").arg(name).arg(stepNo);
            if (done.contains(window))
                return true;
            done << window;
            WindowSweep s(w, window, boxes);
            print(window, step(s));
            modal.unexpected.clear();
            reportLog(s.log);
            return w->isVisible();
        });
        return lines;
    }
    // The node's screen opened by a click in the tree, the main window active
    // again; null, with the failure reported, when the tree opened none.
    ReportScreenFrame* openFromTree(PropertyNode* node, const QString& name, SweepLog& log)
    {
        log.window = name + QStringLiteral(" (") + node->text + QLatin1Char(')');
        tree->clickNode(node->key);
        auto* screen = qobject_cast<ReportScreenFrame*>(FindLoadedForm(name));
        if (!screen) {
            log.fail(QString(), QStringLiteral("the tree did not open the screen"));
            reportLog(log);
            return nullptr;
        }
        keys::showActive(main);
        return screen;
    }

    dao::Database hdb;
    std::int32_t report = 0, root = 0, groupA = 0, groupB = 0, lot = 0, land = 0, building = 0, unit = 0, income = 0;
    MainWindowTree window;
    frmMain* main = nullptr;
    frmMenu* tree = nullptr;
    ui::DialogRecorder dialogs;
    ModalDriver modal;
};

// How a dialog or wizard is called, as its caller calls it by name, or
// through the caller routine the screens use (which creates, shows, reads and
// releases it), whose answer is then compared as text.
struct DialogCall {
    const char* name;
    const char* method;
    std::function<QVariantList(const QString& folder, std::int32_t report, const QHash<QString, std::int32_t>& nodes)> args;
    std::function<QString(const QString& folder, std::int32_t report, const QHash<QString, std::int32_t>& nodes)> caller =
        nullptr;
};

QString kojoAnswer(const KojoResult& r)
{
    return QStringLiteral("%1 %2 %3").arg(r.ok).arg(r.ritu).arg(r.gokei);
}

QVariantList quick(const QString& folder, std::int32_t report, std::int32_t node)
{
    return {folder, int(report), int(node), QString()};
}

std::vector<DialogCall> dialogCalls()
{
    using N = QHash<QString, std::int32_t>;
    std::vector<DialogCall> calls;
    for (const char* land : {"frmDlgKyokyu", "frmDlgKakuti", "frmDlgKoho", "frmDlgKoho2", "frmDlgKoho3", "frmDlgSetumen",
                             "frmDlgDoro", "frmDlgIchi", "frmDlgSizen", "frmDlgSizen2", "frmDlgRyuboku"})
        calls.push_back({land, "ShowForm", [](const QString& f, std::int32_t r, const N& n) { return quick(f, r, n["group"]); }});
    for (const char* b : {"frmDlgGenYoto", "frmDlgSiyo", "frmDlgHinto", "frmDlgHoshu", "frmDlgTateHinto", "frmDlgSetubi",
                          "frmDlgKanri", "frmDlgKanrihi", "frmDlgChintai"})
        calls.push_back({b, "ShowForm", [](const QString& f, std::int32_t r, const N& n) { return quick(f, r, n["building"]); }});
    calls.push_back({"frmDlgTiseki", "ShowForm", [](const QString& f, std::int32_t r, const N& n) {
                         return QVariantList{f, int(r), int(n["land"]), QString(), QString()};
                     }});
    calls.push_back({"frmDlgYukaMen", "ShowForm", [](const QString& f, std::int32_t r, const N& n) {
                         return QVariantList{f, int(r), int(n["building"]), 0, QString(), 0.0};
                     }});
    calls.push_back({"frmDlgShoyusha", "ShowForm", [](const QString& f, std::int32_t r, const N& n) {
                         return QVariantList{f, int(r), int(n["land"]), 0};
                     }});
    calls.push_back({"frmDlgKobetu", "ShowForm", [](const QString& f, std::int32_t r, const N& n) {
                         return QVariantList{f, 0, int(r), int(n["land"]), 1.0, 0, 4, 3, 0, QStringLiteral("H")};
                     }});
    // As its callers do: the present factor goes in, a result other than 0 replaces it.
    calls.push_back({"frmDlgKobetu2", "ShowForm", nullptr,
                     [present = std::make_shared<double>(1.0)](const QString& f, std::int32_t r, const N& n) {
                         QWidget* w = NewFormByName(QStringLiteral("frmDlgKobetu2"));
                         QVariant result;
                         CallFormMethod(w, "ShowForm", {f, int(r), int(n["unit"]), *present}, &result);
                         ReleaseForm(w);
                         if (result.toDouble() != 0)
                             *present = result.toDouble();
                         return result.toString();
                     }});
    calls.push_back({"frmH41", "ShowForm", [](const QString& f, std::int32_t r, const N& n) {
                         return QVariantList{f, int(r), int(n["building"])};
                     }});
    // The income node's breakdowns, as the income screen opens them.
    for (const char* b : {"frmH75", "frmH76"})
        calls.push_back({b, "ShowForm", [](const QString& f, std::int32_t r, const N& n) {
                             return QVariantList{f, int(r), int(n["income"])};
                         }});
    for (const char* w : {"frmWizGroup", "frmWizKobetu", "frmWizKyoyo", "frmWizShoyusha"})
        calls.push_back({w, "Show_Form", [](const QString& f, std::int32_t r, const N&) { return QVariantList{f, int(r)}; }});
    calls.push_back({"frmDlgNew", "ShowForm", [](const QString& f, std::int32_t, const N&) {
                         return QVariantList{f, QStringLiteral("H"), QStringLiteral("新しい評価書"), 1};
                     }});
    calls.push_back({"frmDlgBukken", "ShowForm", [](const QString& f, std::int32_t r, const N&) {
                         return QVariantList{f, int(r), 2, QStringLiteral("1"), true, 1, 0};
                     }});
    // The deduction breakdowns of a unit's valuation row, through their caller routines.
    calls.push_back({"frmDlgTaino", "ShowForm", nullptr, [](const QString& f, std::int32_t r, const N& n) {
                         return kojoAnswer(CallTaino(f, r, n["unit"], 2000000));
                     }});
    calls.push_back({"frmDlgSonotaKojo", "ShowForm", nullptr, [](const QString& f, std::int32_t r, const N& n) {
                         return kojoAnswer(CallSonotaKojo(f, r, n["unit"], 2000000));
                     }});
    // The yield build-up of an income node, as its screens call it: the box's
    // yield goes in, a result other than 0 replaces it.
    calls.push_back({"frmDlgRateK", "ShowForm", nullptr,
                     [present = std::make_shared<double>(0.0)](const QString& f, std::int32_t r, const N& n) {
                         const double result = CallRateK(f, r, n["income"], 0, *present);
                         if (result != 0)
                             *present = result;
                         return QString::number(result, 'g', 15);
                     }});
    // The DCF sheet of the income node, as the income screen opens it.
    calls.push_back({"frmH74", "ShowForm", [](const QString& f, std::int32_t r, const N& n) {
                         return QVariantList{f, int(r), int(n["income"])};
                     }});
    for (int mode : {1, 2})
        calls.push_back({"FrmBackupRestore", "ShowForm", [mode](const QString& f, std::int32_t, const N&) {
                             return QVariantList{f, mode, QStringLiteral("QsQuelboHyoka")};
                         }});
    calls.push_back({"frmWizExportWeb", "Disp", [](const QString& f, std::int32_t, const N&) { return QVariantList{f}; }});
    for (const char* w : {"FrmWizExport", "FrmWizImport"})
        calls.push_back({w, "Disp", [](const QString& f, std::int32_t, const N&) { return QVariantList{f, 0}; }});
    calls.push_back({"FrmWizHikakuImport", "Disp", [](const QString& f, std::int32_t, const N&) {
                         return QVariantList{f, 1};
                     }});
    calls.push_back({"FrmWizConvert", "Disp", [](const QString& f, std::int32_t, const N&) { return QVariantList{f, 0}; }});
    calls.push_back({"FrmWizCnvQuelbo", "Disp", [](const QString& f, std::int32_t, const N&) { return QVariantList{f, 0}; }});
    return calls;
}

// Calls the dialog as its caller does: created, called and released by name,
// or through the caller routine; what it deleted is gone afterwards.
void callDialog(const DialogCall& call, const QString& folder, std::int32_t report,
                const QHash<QString, std::int32_t>& nodes)
{
    if (call.caller) {
        call.caller(folder, report, nodes);
    } else if (QWidget* w = NewFormByName(QString::fromLatin1(call.name))) {
        CallFormMethod(w, call.method, call.args ? call.args(folder, report, nodes) : QVariantList(), nullptr);
        ReleaseForm(w);
    } else {
        ADD_FAILURE() << call.name << ": not registered";
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QPushButton* cancelButton(QWidget* w)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text().contains(QStringLiteral("ｷｬﾝｾﾙ")) || b->text().contains(QStringLiteral("キャンセル")))
            return b;
    return nullptr;
}

}  // namespace

TEST_F(SweepTest, ReportScreensFromTheTree)
{
    ASSERT_GT(tree->model().nodeCount(), 5);
    QSet<QString> seen;
    for (PropertyNode* node : tree->model().nodesInTreeOrder()) {
        const QString name = tree->model().GetNodeFormName(node);
        if (name.isEmpty() || seen.contains(name) || kNotDriven.count(name))
            continue;
        seen << name;
        if (notBuiltYet(name)) {
            std::printf("[sweep] %s: not built yet (node %s)\n", name.toUtf8().constData(), node->text.toUtf8().constData());
            continue;
        }
        SweepLog log;
        const int boxesBefore = boxes.count();
        auto* screen = openFromTree(node, name, log);
        if (!screen)
            continue;
        WindowSweep s(screen, log.window, boxes);
        if (const auto totals = kComputedTotals.find(name); totals != kComputedTotals.end())
            s.computedTotals = totals->second;
        s.typeIntoFields(true);
        s.tabThroughGrids();
        s.pressButtonCells(modal, [this] { return dialogs.count(); }, inertButtonCells(name));
        // The step buttons go to another screen; the standard-lot master's
        // buttons open its folder's own dialogs one after another.
        s.pressDialogButtons(modal, EnterWalk::firstField(screen),
                             {QStringLiteral("cmdStep"), QStringLiteral("sspMove"), QStringLiteral("cmdMstH10")},
                             focusAfterDialog(name));
        s.typePastCellLimits();
        s.checkJumpBar(screen);
        s.checkScrollBars();
        if (qEnvironmentVariableIsSet("QS_SHOTS"))  // for a look by hand
            main->grab().save(QStringLiteral("%1/sweep_%2.png").arg(qEnvironmentVariable("QS_SHOTS"), name));
        s.walkJumps(qobject_cast<ReportScreenFrame*>(FindLoadedForm(name)));
        s.enterStaysOnLast = !EnterWalk::wrapsFromLast(name);
        s.pressEnterThrough();
        // The step window floats over the screen, as its button opens it.
        if (auto* step = screen->findChild<QAbstractButton*>(QStringLiteral("cmdStep")); step && step->isVisible())
            mouse::click(step);
        s.checkFixedBorder();
        closeStepWindows();
        unfocus();
        const QStringList shown = comparedOnReopening(name, s.shownValues());
        // Closed and opened again as the tree does it.
        tree->clickNode(node->key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (QWidget* again = FindLoadedForm(name)) {
            WindowSweep::compareShown(shown, WindowSweep(again, name, boxes).shownValues(), s.log);
        } else {
            s.log.fail(QString(), QStringLiteral("did not open again"));
        }
        unloadScreens();
        for (const QString& u : modal.unexpected)
            s.log.fail(QString(), QStringLiteral("a modal window showed unasked: ") + u);
        modal.unexpected.clear();
        s.log.boxes = boxes.count() - boxesBefore;
        reportLog(s.log);
    }
    // The machinery, income and standard condominium value screens are reached through their groups' STEP6.
    for (const char* name : {"frmH211", "frmH298", "frmH22", "frmH221", "frmH292", "frmH297", "frmH216", "frmH296", "frmH218",
                             "frmH23", "frmH24", "frmH299", "frmH291", "frmH25", "frmH26", "frmH27", "frmH28"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(name))) << name;
}

// The mouse on a cell of a grid that has not got the focus, the cell cut
// off by the page's bottom and right edges, on every report screen: the page
// stays where it is between the press and the release, so that a button cell
// acts and a double click opens the cell clicked. One line per cell: window,
// grid, cell, gesture, what was seen.
TEST_F(SweepTest, GridCellsClickedAtThePageEdgesKeepThePage)
{
    ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
    const int cells = eachDrivenWindow("grid edges", false, [&](WindowSweep& s) { return s.clickCellsAtPageEdges(modal); });
    EXPECT_GT(cells, 20);
}

// Every list cell of every report screen and every dialog and sub-screen the
// sweep opens, by a person's mouse and keys: clicked again to edit it, it takes typed keys
// (its text, or for a plain list a key that begins no entry changes nothing),
// and its arrow drops its list, which stays down. One line per cell: window,
// grid, cell, editable or plain, what was seen.
TEST_F(SweepTest, EveryListCellTakesTypedKeysAndDropsItsListByItsArrow)
{
    ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
    const int cells =
        eachDrivenWindow("list cells", true, [&](WindowSweep& s) { return s.listCellsByHand(modal); }, true);
    EXPECT_GT(cells, 20);
}

// Windows whose rows added by a person differ from the row the window opened
// with by design, and why.
const std::map<QString, const char*> kAddedRowsDiffer = {
    {"frmDlgChintai", "the era its cleared grid presets is an entry like any other, composed into the sentence and "
                      "saved: a row added with it would compose and save a lease of its own"},
};

// The grids whose fresh rows hold values (row defaults), by window: the sweep
// of rows added by hand names each of them.
const std::map<QString, QStringList> kGridsWithRowDefaults = {
    {"frmH40", {"vaSpread1(3)"}},  {"frmH50", {"vaSpread1(1)"}}, {"frmH201", {"vaSpread1(3)"}},
    {"frmH42", {"vaSpread1(3)"}},  {"frmH90", {"vaSpread1(1)"}},
    {"frmH34", {"vaSpread1(1)", "vaSpread1(2)", "vaSpread1(3)", "vaSpread1(4)"}},
    {"frmH41", {"vaSpread1(1)"}},  {"frmH75", {"vaSpread1(1)"}}, {"frmH76", {"vaSpread1(1)"}},
};

// In every grid of every report screen and every dialog the sweep opens, a
// row added by a person's clicks and keys (typed past the last row, 行挿入,
// the row 行削除 leaves) holds what the grid's fresh row held as the window
// opened. One line per grid and way: window, grid, its row defaults, how the
// row was added, what it got.
TEST_F(SweepTest, RowsAPersonAddsStartAsTheGridsFreshRow)
{
    ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
    QStringList named;
    int lines = 0;
    const auto drive = [&](WindowSweep& s, const QString& window) {
        const QString name = window.section(QLatin1Char(' '), 0, 0);
        const auto differs = kAddedRowsDiffer.find(name);
        for (const QString& line :
             s.addRowsByHand(modal, differs == kAddedRowsDiffer.end() ? nullptr : differs->second)) {
            std::printf("[rows added] %s %s\n", window.toUtf8().constData(), line.toUtf8().constData());
            ++lines;
            if (!line.contains(QStringLiteral("defaults {none}")))
                named << name + QLatin1Char(' ') + line.section(QLatin1Char(' '), 0, 0);
        }
        modal.unexpected.clear();
        reportLog(s.log);
    };
    for (const auto& [node, name] : drivenScreens()) {
        SweepLog log;
        auto* screen = openFromTree(node, name, log);
        if (!screen)
            continue;
        WindowSweep s(screen, log.window, boxes);
        drive(s, log.window);
        unloadScreens();
    }
    QSet<QString> done;
    eachDialogGrid(true, [&](QWidget* w, const QString& name, int step, SpreadGrid*) {
        const QString window = QStringLiteral("%1 step %2").arg(name).arg(step);
        if (done.contains(window))
            return true;
        done << window;
        WindowSweep s(w, window, boxes);
        drive(s, window);
        return w->isVisible();
    });
    EXPECT_GT(lines, 30);
    for (const auto& [window, grids] : kGridsWithRowDefaults)
        for (const QString& grid : grids)
            EXPECT_TRUE(named.contains(window + QLatin1Char(' ') + grid)) << window.toStdString() << " " << grid.toStdString();
}

// Enter in a grid of every report screen and every dialog with a grid, then
// a double click on the cell left: the cell clicked opens, not the one Enter
// reached. One line per grid: window, grid, cell, what was seen.
TEST_F(SweepTest, ADoubleClickAfterEnterOpensTheCellClicked)
{
    ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
    const int grids = eachDrivenWindow("click after Enter", true, [&](WindowSweep& s) { return s.clickAfterEnter(modal); });
    EXPECT_GT(grids, 20);
}

// A cell typed into without Enter, then a button of the window pressed by
// the mouse, on every report screen and every dialog with a grid: the press
// ends the edit and the cell holds what was typed, before any click acts.
// One line per button: window, cell, button, what was seen.
TEST_F(SweepTest, AButtonPressedWhileACellIsTypedTakesTheTypedValue)
{
    ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
    const int buttons =
        eachDrivenWindow("typed then pressed", true, [](WindowSweep& s) { return s.pressButtonsWhileTyping(); });
    EXPECT_GT(buttons, 50);
}

// Prices are whole yen of at most twelve digits on every value screen, in
// its cells and in its boxes; the other-deduction amounts and the appraised
// values are opened to typing so that they are typed too.
TEST_F(SweepTest, ValueScreensTakePricesOfTwelveDigits)
{
    {
        clsOption o;
        ReadOptionList(o, hdb, report, 0);
        o.Settei(clsOption::Ref(QStringLiteral("その他の控除減価")), 1);
        o.Settei(clsOption::Ref(QStringLiteral("評価額")), 0);
        WriteOptionList(o, hdb, report, root, true);
    }
    const QStringList valueScreens{"frmH21",  "frmH295", "frmH217", "frmH293", "frmH294", "frmH211", "frmH298", "frmH22",
                                   "frmH292", "frmH297", "frmH216", "frmH221", "frmH296", "frmH218", "frmH23",  "frmH24",
                                   "frmH299", "frmH291", "frmH25",  "frmH26",  "frmH27",  "frmH28"};
    QSet<QString> seen;
    for (PropertyNode* node : tree->model().nodesInTreeOrder()) {
        const QString name = tree->model().GetNodeFormName(node);
        if (!valueScreens.contains(name) || seen.contains(name))
            continue;
        seen << name;
        SweepLog log;
        auto* screen = openFromTree(node, name, log);
        if (!screen)
            continue;
        WindowSweep s(screen, log.window, boxes);
        if (const auto totals = kComputedTotals.find(name); totals != kComputedTotals.end())
            s.computedTotals = totals->second;
        const auto own = kOwnPriceBounds.find(name);
        const auto summed = kSummedPrices.find(name);
        s.typePriceLimits(999999999999.0, own == kOwnPriceBounds.end() ? QStringList() : own->second.first,
                          summed == kSummedPrices.end() ? QStringList() : summed->second.first);
        unloadScreens();
        reportLog(s.log);
    }
    for (const QString& name : valueScreens)
        EXPECT_TRUE(seen.contains(name)) << name.toStdString();
}

TEST_F(SweepTest, DialogsAndWizardsThroughTheirCalls)
{
    const QHash<QString, std::int32_t> nodes{{"group", groupA}, {"land", land}, {"building", building}, {"unit", unit}, {"income", income}};
    for (const DialogCall& call : dialogCalls()) {
        const QString name = QString::fromLatin1(call.name);
        if (!IsFormClassRegistered(name)) {
            ADD_FAILURE() << name.toStdString() << ": in the call table but not registered";
            continue;
        }
        const QVariantList args = call.args ? call.args(data, report, nodes) : QVariantList();
        const auto callIt = [&](QVariant* result) {
            if (call.caller) {
                const QString answer = call.caller(data, report, nodes);
                if (result)
                    *result = answer;
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return;
            }
            QWidget* w = NewFormByName(name);
            ASSERT_NE(w, nullptr) << name.toStdString();
            CallFormMethod(w, call.method, args, result);
            ReleaseForm(w);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        SweepLog log;
        log.window = name;
        const int boxesBefore = boxes.count();
        QStringList shown;
        bool saves = false;
        const bool opened = modal.run([&] { callIt(nullptr); },
                                      [&](QWidget* w) {
                                          keys::showActive(w);
                                          WindowSweep s(w, name, boxes);
                                          if (const auto totals = kComputedTotals.find(name); totals != kComputedTotals.end())
                                              s.computedTotals = totals->second;
                                          s.checkScrollBars();
                                          s.checkFixedBorder();
                                          s.checkFitsScreen(QSize(1024, 768));
                                          auto* wizard = qobject_cast<WizardFrame*>(w);
                                          const QSize size = w->size();
                                          for (int step = 1; step <= (wizard ? wizard->StepCount() : 1); ++step) {
                                              if (wizard && step > 1) {
                                                  wizard->NextButton()->click();
                                                  if (w->size() != size)
                                                      s.log.fail(QStringLiteral("step %1").arg(step),
                                                                 QStringLiteral("the wizard's size changed from %1x%2 to %3x%4")
                                                                     .arg(size.width())
                                                                     .arg(size.height())
                                                                     .arg(w->width())
                                                                     .arg(w->height()));
                                              }
                                              s.typeIntoFields(!wizard);
                                              s.tabThroughGrids();
                                              s.pressButtonCells(modal, [this] { return dialogs.count(); },
                                                                 inertButtonCells(name));
                                              s.typePastCellLimits();
                                          }
                                          s.checkJumpBar(qobject_cast<ReportScreenFrame*>(w));
                                          s.walkJumps(qobject_cast<ReportScreenFrame*>(w));
                                          unfocus();
                                          shown = withoutEmptyNumbers(name, s.shownValues());
                                          // The sentence (its heading column too) goes to the
                                          // caller and is composed again on opening; it is no answer.
                                          if (auto* q = qobject_cast<QuickInputDialog*>(w)) {
                                              const QString bun = WindowSweep::label(q->SentenceBox());
                                              shown.removeIf([&bun](const QString& v) {
                                                  return v.startsWith(QStringLiteral("ImTBun")) || v.section(QLatin1Char('='), 0, 0) == bun;
                                              });
                                          }
                                          log.add(s.log);
                                          if (auto* q = qobject_cast<QuickInputDialog*>(w)) {
                                              saves = true;
                                              q->OkButton()->click();
                                          } else if (qobject_cast<ReportScreenFrame*>(w)) {
                                              saves = true;
                                              w->close();
                                          } else if (auto* k = qobject_cast<frmDlgKojo*>(w)) {
                                              saves = true;
                                              k->OkButton()->click();
                                          } else if (auto* y = qobject_cast<frmDlgRateK*>(w)) {
                                              saves = true;
                                              y->OkButton()->click();
                                          }
                                      });
        if (!opened) {
            log.fail(QString(), QStringLiteral("no window showed for the call"));
            reportLog(log);
            continue;
        }
        // What was saved shows again.
        if (saves)
            modal.run([&] { callIt(nullptr); },
                      [&](QWidget* w) { WindowSweep::compareShown(shown, WindowSweep(w, name, boxes).shownValues(), log); });
        // Esc answers as the cancel button does (a first Esc puts a shown pick
        // list away); on the DCF screen, whose Esc has no part, it does nothing.
        const bool escDoesNothing = name == QStringLiteral("frmH74");
        QVariant byEsc, byCancel;
        bool hasCancel = false;
        modal.run([&] { callIt(&byCancel); },
                  [&](QWidget* w) {
                      if (QPushButton* c = cancelButton(w)) {
                          hasCancel = true;
                          c->click();
                      }
                  });
        if (hasCancel) {
            bool closed = true;
            modal.run([&] { callIt(&byEsc); },
                      [&](QWidget* w) {
                          keys::showActive(w);
                          const QPointer<QWidget> window = w;
                          bool listShown = false;
                          for (frmListBox* l : w->findChildren<frmListBox*>())
                              listShown = listShown || l->isVisible();
                          keys::press(Qt::Key_Escape, Qt::NoModifier, QString(), QApplication::focusWidget());
                          if (listShown && window && window->isVisible())
                              keys::press(Qt::Key_Escape, Qt::NoModifier, QString(), QApplication::focusWidget());
                          closed = !window || !window->isVisible();
                          if (!closed && escDoesNothing)
                              if (QPushButton* c = cancelButton(w))
                                  c->click();
                      });
            if (escDoesNothing) {
                if (closed)
                    log.fail(QStringLiteral("Esc"), QStringLiteral("closed the window"));
            } else if (!closed)
                log.fail(QStringLiteral("Esc"), QStringLiteral("the window stayed open"));
            else if (byEsc != byCancel)
                log.fail(QStringLiteral("Esc"), QStringLiteral("answered %1, ｷｬﾝｾﾙ answers %2").arg(byEsc.toString(), byCancel.toString()));
        }
        for (const QString& u : modal.unexpected)
            log.fail(QString(), QStringLiteral("a modal window showed unasked: ") + u);
        for (const QString& u : modal.escaped)
            log.fail(QString(), QStringLiteral("an error escaped the window: ") + u);
        modal.unexpected.clear();
        modal.escaped.clear();
        log.boxes = boxes.count() - boxesBefore;
        reportLog(log);
    }
}

// A dialog grid's cell as the sweeps name it: dialog, step, grid, (column,row).
QString gridCellWhere(const QString& dialog, int step, SpreadGrid* g, int col, int row)
{
    return QStringLiteral("%1 step %2 %3 (%4,%5)").arg(dialog).arg(step).arg(WindowSweep::label(g)).arg(col).arg(row);
}

void SweepTest::eachDialogGrid(bool withScreens,
                               const std::function<bool(QWidget* w, const QString& name, int step, SpreadGrid* g)>& visit)
{
    const QHash<QString, std::int32_t> nodes{
        {"group", groupA}, {"land", land}, {"building", building}, {"unit", unit}, {"income", income}};
    for (const DialogCall& call : dialogCalls()) {
        const QString name = QString::fromLatin1(call.name);
        modal.run([&] { callDialog(call, data, report, nodes); }, [&](QWidget* w) {
            if (!withScreens && qobject_cast<ReportScreenFrame*>(w))
                return;
            keys::showActive(w);
            auto* wizard = qobject_cast<WizardFrame*>(w);
            for (int step = 1; step <= (wizard ? wizard->StepCount() : 1); ++step) {
                if (wizard && step > 1)
                    wizard->NextButton()->click();
                for (SpreadGrid* g : w->findChildren<SpreadGrid*>())
                    if (!visit(w, name, step, g))
                        return;
            }
        });
        modal.unexpected.clear();
    }
}

// Enter ends the edit of a typed cell in every grid of every dialog, as in
// every grid of the program: the cell holds what was typed and the dialog
// stays open.
TEST_F(SweepTest, EnterCommitsATypedCellInEveryDialogGrid)
{
    // The first cell of the grid a person types a text or a number into, and what to type.
    const auto typedCell = [](SpreadGrid* g, int& col, int& row, QString& typed) {
        using namespace spread;
        for (row = 1; row <= g->maxRows(); ++row)
            for (col = 1; col <= g->maxCols(); ++col) {
                if (!isTypedCell(g, col, row))
                    continue;
                g->setCol(col);
                g->setRow(row);
                const int type = g->cellType(col, row);
                if (type == TypeEdit && g->typeMaxEditLen() != 1) {
                    typed = QStringLiteral("ab");
                    return true;
                }
                for (int v : {6, 1, 0})
                    if ((type == TypeFloat && v >= g->typeFloatMin() && v <= g->typeFloatMax()) ||
                        (type == TypeInteger && v >= g->typeIntegerMin() && v <= g->typeIntegerMax())) {
                        typed = QString::number(v);
                        return true;
                    }
            }
        return false;
    };
    QStringList tried;
    eachDialogGrid(true, [&](QWidget* w, const QString& name, int step, SpreadGrid* g) {
        int col = 0, row = 0;
        QString typed;
        if (!g->isVisible() || !g->isEnabled() || !typedCell(g, col, row, typed))
            return true;
        // A click on the active cell opens it only after the double-click
        // time: the person clicks a cell that is not the active one.
        if (g->activeCol() == col && g->activeRow() == row) {
            if (g->maxCols() > 1)
                g->setActiveCell(col < g->maxCols() ? col + 1 : col - 1, row);
            else if (g->maxRows() > 1)
                g->setActiveCell(col, row < g->maxRows() ? row + 1 : row - 1);
        }
        const QPoint at = mouse::cellPoint(g, col, row);
        if (at.isNull())
            return true;
        mouse::clickInto(g->viewport(), at);
        const QString where = gridCellWhere(name, step, g, col, row);
        tried << where;
        keys::type(typed);
        EXPECT_TRUE(g->editMode()) << where.toStdString() << ": typing opened no edit";
        keys::enter();
        EXPECT_TRUE(w->isVisible()) << where.toStdString() << ": Enter closed the dialog";
        if (!w->isVisible())
            return false;
        EXPECT_FALSE(g->editMode()) << where.toStdString() << ": the cell is still being edited";
        const QString shown = g->getTextAt(col, row);
        if (typed == QStringLiteral("ab"))
            EXPECT_EQ(shown, typed) << where.toStdString();
        else
            EXPECT_EQ(QString(shown).remove(QLatin1Char(',')).toDouble(), typed.toDouble())
                << where.toStdString() << ": shows \"" << shown.toStdString() << "\"";
        return true;
    });
    std::printf("[sweep] Enter in a typed cell of %d dialog grids: %s\n", int(tried.size()),
                tried.join(QStringLiteral(", ")).toUtf8().constData());
    EXPECT_GT(tried.size(), 10);
}

// From the last shown cell of every dialog grid, Enter goes on to the next
// shown field of the dialog's Enter order; on a grid that is the order's last
// field it stays (in a dialog whose order comes round, it goes to the first
// field). Tab leaves the grid there as from any other control. The report
// screens among the calls are walked by the Enter walk.
TEST_F(SweepTest, EnterAndTabFromTheLastCellOfEveryDialogGrid)
{
    // Dialogs whose Enter order comes round from its last field to its first.
    const QSet<QString> comesRound{QStringLiteral("frmDlgRateK")};
    const auto shownField = [](QWidget* f) { return f && f->isVisible() && f->isEnabled() && ctl::tabStop(f); };
    QStringList tried;
    eachDialogGrid(false, [&](QWidget* w, const QString& name, int step, SpreadGrid* g) {
        const int col = EnterWalk::lastVisibleCol(g), row = EnterWalk::lastVisibleRow(g);
        if (!shownField(g) || !col || !row)
            return true;
        clsFocus order;
        order.SetControls(w);
        int slot = -1;
        for (int i = 0; i <= order.UpperBound() && slot < 0; ++i)
            if (order.ControlAt(i) == g)
                slot = i;
        if (slot < 0) {
            tried << QStringLiteral("%1 %2: not in the Enter order").arg(name, WindowSweep::label(g));
            return true;
        }
        QWidget* next = nullptr;
        for (int i = slot + 1; i <= order.UpperBound() && !next; ++i)
            if (shownField(order.ControlAt(i)))
                next = order.ControlAt(i);
        // None shown after it: Enter stays on the order's last
        // field, and from any other comes round to the first.
        const bool stays = slot == order.UpperBound() && !comesRound.contains(name);
        for (int i = 0; i < slot && !next && !stays; ++i)
            if (shownField(order.ControlAt(i)))
                next = order.ControlAt(i);
        const QString where = gridCellWhere(name, step, g, col, row);
        const auto focusNow = [] { return ctl::controlOf(QApplication::focusWidget()); };
        const auto inGrid = [g] {
            QWidget* f = QApplication::focusWidget();
            return f && (f == g || g->isAncestorOf(f));
        };
        QString seen;
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
            const char* keyName = key == Qt::Key_Tab ? "Tab" : "Enter";
            if (!mouse::clickCell(g, col, row) || !inGrid()) {
                ADD_FAILURE() << where.toStdString() << ": the last cell takes no focus";
                break;
            }
            keys::press(key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString(),
                        QApplication::focusWidget());
            if (!w->isVisible()) {
                ADD_FAILURE() << where.toStdString() << ": " << keyName << " closed the dialog";
                return false;
            }
            QWidget* now = focusNow();
            seen += QStringLiteral(" %1→%2").arg(QLatin1String(keyName),
                                                inGrid() ? QStringLiteral("stays") : WindowSweep::label(now));
            if (key == Qt::Key_Return)
                EXPECT_EQ(now, next ? next : g)
                    << where.toStdString() << ": Enter goes to " << WindowSweep::label(now).toStdString()
                    << ", not " << WindowSweep::label(next ? next : g).toStdString();
            else
                EXPECT_FALSE(inGrid()) << where.toStdString() << ": Tab stays in the grid";
        }
        tried << where + seen;
        return true;
    });
    std::printf("[sweep] the last cell of %d dialog grids:\n  %s\n", int(tried.size()),
                tried.join(QStringLiteral("\n  ")).toUtf8().constData());
    EXPECT_GT(tried.size(), 5);
}

namespace {

// Every text of the report's tables, with its table and column.
QList<std::pair<QString, QString>> storedTexts(dao::Database& db)
{
    QList<std::pair<QString, QString>> texts;
    for (const QString& table : db.tableNames()) {
        dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM ") + table);
        for (; !rs.eof(); rs.moveNext())
            for (int f = 0; f < rs.fieldCount(); ++f)
                if (rs.value(f).isText())
                    texts.append({rs.value(f).toString(), table + QLatin1Char('.') + rs.fieldName(f)});
    }
    return texts;
}

// Capitals typed into the text cells of a window are stored as typed: each
// cell's text is looked for in every table of the report once the window has
// saved. The table logs, for each window, the cells and where their texts went.
void checkStoredAsTyped(dao::Database& db, const QString& window, const QList<std::pair<QString, QString>>& typed,
                        SweepLog& log)
{
    if (typed.isEmpty())
        return;
    const QList<std::pair<QString, QString>> stored = storedTexts(db);
    QStringList where;
    for (const auto& [cell, text] : typed) {
        QStringList in, lowered;
        for (const auto& [value, column] : stored) {
            if (value.contains(text))
                in << column;
            else if (value.contains(text.toLower()))
                lowered << column;
        }
        in.removeDuplicates();
        if (!in.isEmpty())
            where << in;
        else if (!lowered.isEmpty())
            log.fail(cell, QStringLiteral("typed \"%1\", stored as \"%2\" in %3").arg(text, text.toLower(), lowered.join(QStringLiteral(", "))));
        else
            log.fail(cell, QStringLiteral("typed \"%1\", stored nowhere").arg(text));
    }
    where.removeDuplicates();
    std::printf("[capitals] %s: %d text cells, stored in %s\n", window.toUtf8().constData(), int(typed.size()),
                where.join(QStringLiteral(", ")).toUtf8().constData());
}

// The button that takes a dialog's input as it stands: OK, or a wizard's 開始
// after its last step.
QPushButton* okButton(QWidget* w)
{
    if (auto* wizard = qobject_cast<WizardFrame*>(w))
        return wizard->StartButton();
    if (auto* q = qobject_cast<QuickInputDialog*>(w))
        return q->OkButton();
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        const QString caption = QString(b->text()).remove(QLatin1Char('&'));
        if (b->isVisible() && (caption.startsWith(QStringLiteral("OK")) || caption.startsWith(QStringLiteral("ＯＫ"))))
            return b;
    }
    return nullptr;
}

}  // namespace

// Capitals, ASCII and full-width, typed into every text cell of every grid
// of every window the sweep opens are shown and stored as typed, never in
// lower case.
TEST_F(SweepTest, GridTextCellsKeepCapitalsOnScreenAndInTheReport)
{
    int counter = 0;
    QStringList windows;
    for (const auto& [node, name] : drivenScreens()) {
        SweepLog log;
        auto* screen = openFromTree(node, name, log);
        if (!screen)
            continue;
        WindowSweep s(screen, log.window, boxes);
        const auto typed = s.typeCapitalsIntoTextCells(counter);
        unloadScreens();
        checkStoredAsTyped(hdb, log.window, typed, s.log);
        if (!typed.isEmpty())
            windows << name;
        reportLog(s.log);
    }
    const QHash<QString, std::int32_t> nodes{{"group", groupA}, {"land", land}, {"building", building}, {"unit", unit}, {"income", income}};
    for (const DialogCall& call : dialogCalls()) {
        const QString name = QString::fromLatin1(call.name);
        QList<std::pair<QString, QString>> typed;
        SweepLog log;
        log.window = name;
        modal.run(
            [&] { callDialog(call, data, report, nodes); },
            [&](QWidget* w) {
                keys::showActive(w);
                WindowSweep s(w, name, boxes);
                auto* wizard = qobject_cast<WizardFrame*>(w);
                for (int step = 1; step <= (wizard ? wizard->StepCount() : 1); ++step) {
                    if (wizard && step > 1)
                        wizard->NextButton()->click();
                    typed += s.typeCapitalsIntoTextCells(counter);
                    // A wizard's texts go to the properties picked.
                    for (WizardPickGrid* pick : w->findChildren<WizardPickGrid*>())
                        if (pick->isVisible())
                            mouse::click(pick->AllButton());
                }
                log.add(s.log);
                if (typed.isEmpty())
                    return;
                if (QPushButton* ok = okButton(w))
                    mouse::click(ok);
                else
                    log.fail(QString(), QStringLiteral("no OK button to store the typed cells"));
            });
        modal.unexpected.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        checkStoredAsTyped(hdb, name, typed, log);
        if (!typed.isEmpty())
            windows << name;
        reportLog(log);
    }
    std::printf("[capitals] %d text cells in %d windows: %s\n", counter, int(windows.size()),
                windows.join(QStringLiteral(", ")).toUtf8().constData());
    for (const char* name : {"frmH20", "frmH90", "frmDlgShoyusha", "frmDlgKobetu", "frmDlgRateK", "frmWizShoyusha"})
        EXPECT_TRUE(windows.contains(QString::fromLatin1(name))) << name;
}

namespace {

// A caption with an access key: a button, a menu title of a menu bar, or a
// button of a tool bar, as the window shows it; found again in a window
// opened afresh by its place among the window's captions.
struct AccessCaption {
    QString text;
    QKeyCombination key;
};

QList<QObject*> accessCaptions(QWidget* w)
{
    QList<QObject*> found;
    const auto shown = [w](const QWidget* c) { return c->isVisibleTo(w) && c->isEnabled(); };
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (!qobject_cast<QToolBar*>(b->parentWidget()) && shown(b) && !QKeySequence::mnemonic(b->text()).isEmpty())
            found << b;
    for (QMenuBar* bar : w->findChildren<QMenuBar*>())
        for (QAction* a : bar->actions())
            if (shown(bar) && a->isVisible() && a->isEnabled() && !QKeySequence::mnemonic(a->text()).isEmpty())
                found << a;
    for (QToolBar* bar : w->findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (shown(bar) && a->isVisible() && a->isEnabled() && !QKeySequence::mnemonic(a->text()).isEmpty())
                found << a;
    return found;
}

QString captionText(const QObject* c)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(c))
        return b->text();
    return static_cast<const QAction*>(c)->text();
}

// The field a person has typed into when giving the key, of each kind the
// window has: a text box, a number box, a grid's text cell being edited.
// A window without any gets the key with the focus where it opened.
enum class FieldKind { Text, Number, Cell, None };

const char* kindName(FieldKind k)
{
    switch (k) {
    case FieldKind::Text:
        return "text box";
    case FieldKind::Number:
        return "number box";
    case FieldKind::Cell:
        return "cell being edited";
    default:
        return "no field, focus as opened";
    }
}

struct TypedField {
    QPointer<QWidget> widget;
    int col = 0, row = 0;
};

TypedField fieldOf(QWidget* w, FieldKind kind)
{
    const auto open = [w](const QWidget* f) { return f->isVisibleTo(w) && f->isEnabled() && f->width() > 4; };
    if (kind == FieldKind::Text) {
        for (ctl::ImText* t : w->findChildren<ctl::ImText*>())
            if (open(t) && !t->isReadOnly())
                return {t};
    } else if (kind == FieldKind::Number) {
        for (ctl::ImNumber* n : w->findChildren<ctl::ImNumber*>())
            if (open(n) && !n->isReadOnly())
                return {n};
    } else {
        for (SpreadGrid* g : w->findChildren<SpreadGrid*>()) {
            if (!open(g))
                continue;
            for (int row = 1; row <= g->maxRows(); ++row)
                for (int col = 1; col <= g->maxCols(); ++col)
                    if (isTypedCell(g, col, row) && g->cellType(col, row) == spread::TypeEdit &&
                        !mouse::cellPoint(g, col, row).isNull())
                        return {g, col, row};
        }
    }
    return {};
}

// What the field shows, a cell the text of its editor while it is edited.
QString fieldText(const TypedField& f)
{
    if (auto* g = qobject_cast<SpreadGrid*>(f.widget.data())) {
        if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget()); e && g->isAncestorOf(e))
            return e->text();
        return g->getTextAt(f.col, f.row);
    }
    if (auto* t = qobject_cast<ctl::ImText*>(f.widget.data()))
        return t->text();
    if (auto* n = qobject_cast<ctl::ImNumber*>(f.widget.data()))
        return n->text();
    return QString();
}

// Clicks into the field and types a character as a person does; false when
// the field did not take the focus or the character.
bool typeInto(const TypedField& f, FieldKind kind)
{
    if (kind == FieldKind::None)
        return true;
    if (!f.widget)
        return false;
    for (QWidget* p = f.widget; p; p = p->parentWidget())
        if (auto* screen = qobject_cast<ReportScreenFrame*>(p))
            screen->ScrollToControl(f.widget);
    // A window put back at its saved place moves once the window manager has
    // framed it: the click goes where the server shows the field, not where
    // the window stood a moment before.
    QWidget* window = f.widget->window();
    desktop::waitUntil([window] { return desktop::frameOnServer(window) == window->frameGeometry(); }, 5000);
    auto* g = qobject_cast<SpreadGrid*>(f.widget.data());
    if (g) {
        desktop::click(g->viewport(), mouse::cellPoint(g, f.col, f.row));
    } else {
        // A wizard just opened may still take its final size from its frame,
        // moving the field from under the click: a person clicks again.
        desktop::click(f.widget);
        if (!desktop::waitUntil([&] { return f.widget && f.widget->hasFocus(); }, 3000)) {
            if (!f.widget)
                return false;
            desktop::click(f.widget);
            if (!desktop::waitFocus(f.widget))
                return false;
        }
    }
    const QString before = fieldText(f);
    desktop::type(kind == FieldKind::Number ? QStringLiteral("7") : QStringLiteral("x"));
    // A cell holding what was typed before shows the same once typed over.
    return desktop::waitUntil([&] { return f.widget && (g ? g->editMode() : fieldText(f) != before); }, 5000);
}

unsigned long keysymOf(QKeyCombination key)
{
    const int k = key.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 'a' + (k - Qt::Key_A);
    return static_cast<unsigned long>(k);  // digits: the same codes
}

}  // namespace

// Every caption with an access key of every window the sweep opens (buttons,
// menu titles, tool-bar buttons) acts on Alt and its letter with the focus in
// a text box, a number box or a grid cell being edited, and no letter is ever
// typed into the field; where captions of one window share a letter, the key
// moves the focus between them and presses none. The table logs each caption,
// its key, the field and what was seen.
TEST_F(SweepTest, EveryAccessKeyActsFromEveryKindOfFieldAndTypesNothing)
{
    ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
    // The first screen also for the main window's bars.
    const std::vector<Opener> openers = windowOpeners(true);
    QStringList table;
    int rows = 0;
    // What a pressed caption left open (a preview) is closed before the next key.
    QSet<QWidget*> standing;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible())
            standing << t;
    const auto closeWhatOpened = [&standing] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && !standing.contains(t) && !qobject_cast<QMenu*>(t))
                t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    for (const Opener& o : openers) {
        // The window's captions and the kinds of field it has.
        QList<AccessCaption> captions;
        QList<FieldKind> kinds;
        o.open([&](QWidget* w) {
            for (QObject* c : accessCaptions(w))
                captions.append({captionText(c), QKeySequence::mnemonic(captionText(c))[0]});
            for (FieldKind k : {FieldKind::Text, FieldKind::Number, FieldKind::Cell})
                if (fieldOf(w, k).widget)
                    kinds << k;
        });
        if (captions.isEmpty())
            continue;
        if (kinds.isEmpty())
            kinds << FieldKind::None;
        for (qsizetype i = 0; i < captions.size(); ++i) {
            const AccessCaption& c = captions[i];
            int sharing = 0;
            for (const AccessCaption& other : captions)
                sharing += other.key == c.key;
            for (FieldKind kind : kinds) {
                QString row = QStringLiteral("%1 | %2 | Alt+%3 | %4 | ").arg(o.name, c.text, QKeySequence(c.key.key()).toString(),
                                                                          QString::fromLatin1(kindName(kind)));
                o.open([&](QWidget* w) {
                    const QList<QObject*> now = accessCaptions(w);
                    if (now.size() != captions.size() || captionText(now[i]) != c.text) {
                        row += QStringLiteral("the captions changed on opening again");
                        ADD_FAILURE() << row.toStdString();
                        return;
                    }
                    QObject* target = now[i];
                    QList<QWidget*> sharers;
                    for (QObject* other : now)
                        if (QKeySequence::mnemonic(captionText(other))[0] == c.key) {
                            if (auto* b = qobject_cast<QAbstractButton*>(other))
                                sharers << b;
                        }
                    const TypedField f = fieldOf(w, kind);
                    if (!typeInto(f, kind)) {
                        row += QStringLiteral("the field took no typing (active %1, focus %2, shows \"%3\")")
                                   .arg(QString::fromStdString(desktop::describe(QApplication::activeWindow())),
                                        QString::fromStdString(desktop::describe(QApplication::focusWidget())), fieldText(f));
                        ADD_FAILURE() << row.toStdString();
                        return;
                    }
                    const QString typed = fieldText(f);
                    int acted = 0;
                    QMetaObject::Connection seenAct;
                    QMenu* menu = nullptr;
                    if (auto* b = qobject_cast<QAbstractButton*>(target)) {
                        seenAct = QObject::connect(b, &QAbstractButton::pressed, [&acted] { ++acted; });
                    } else if (auto* a = qobject_cast<QAction*>(target); a && a->menu()) {
                        menu = a->menu();
                        seenAct = QObject::connect(menu, &QMenu::aboutToShow, [&acted] { ++acted; });
                    } else {
                        seenAct = QObject::connect(static_cast<QAction*>(target), &QAction::triggered, [&acted] { ++acted; });
                    }
                    QPointer<QWidget> field = f.widget;
                    desktop::alt(keysymOf(c.key));
                    QString sawText;
                    if (sharing > 1) {
                        const bool moved = desktop::waitUntil([&] { return sharers.contains(QApplication::focusWidget()); }, 5000);
                        sawText = moved ? QStringLiteral("focus to ") + WindowSweep::label(QApplication::focusWidget())
                                        : QStringLiteral("focus stayed");
                        EXPECT_TRUE(moved) << row.toStdString();
                        EXPECT_EQ(acted, 0) << row.toStdString() << ": a caption sharing its letter was pressed";
                    } else {
                        const bool ok = desktop::waitUntil([&] { return acted > 0; }, 5000);
                        sawText = ok ? (menu ? QStringLiteral("menu shown") : QStringLiteral("pressed")) : QStringLiteral("nothing");
                        EXPECT_TRUE(ok) << row.toStdString();
                    }
                    QObject::disconnect(seenAct);
                    if (menu && menu->isVisible())
                        menu->close();
                    // The field, where it is still there, holds what was typed and no letter more.
                    const QString after = field ? fieldText(f) : typed;
                    const bool clean = after == typed || !after.startsWith(typed);
                    row += sawText + (clean ? QStringLiteral(", nothing typed") : QStringLiteral(", typed: ") + after);
                    EXPECT_TRUE(clean) << row.toStdString();
                });
                closeWhatOpened();
                table << row;
                ++rows;
            }
        }
    }
    std::printf("[access keys] window | caption | key | field | seen\n%s\n",
                table.join(QLatin1Char('\n')).toUtf8().constData());
    EXPECT_GT(rows, 20);
}

std::vector<SweepTest::Opener> SweepTest::windowOpeners(bool mainForFirst)
{
    const QHash<QString, std::int32_t> nodes{{"group", groupA}, {"land", land}, {"building", building}, {"unit", unit}, {"income", income}};
    std::vector<Opener> openers;
    for (const auto& driven : drivenScreens()) {
        const QString key = driven.first->key;
        const QString name = driven.second;
        const bool bars = mainForFirst && openers.empty();
        openers.push_back({name, [this, key, name, bars](const std::function<void(QWidget*)>& drive) {
                               tree->clickNode(key);
                               if (QWidget* s = FindLoadedForm(name)) {
                                   keys::showActive(main);
                                   desktop::waitActive(main);
                                   drive(bars ? static_cast<QWidget*>(main) : s);
                               }
                               unloadScreens();
                           }});
    }
    for (const DialogCall& call : dialogCalls()) {
        const QString name = QString::fromLatin1(call.name);
        openers.push_back({name, [this, call, nodes](const std::function<void(QWidget*)>& drive) {
                               modal.run(
                                   [&] { callDialog(call, data, report, nodes); },
                                   [&](QWidget* w) {
                                       keys::showActive(w);
                                       desktop::waitActive(w);
                                       drive(w);
                                   });
                               modal.unexpected.clear();
                               QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                           }});
    }
    return openers;
}

namespace {

// The first box of the window whose pick list floats, shown whole where it
// stands, or else brought into view as a person scrolls a screen's page to
// it; the DCF screen shows its fields once a page of its menu is chosen.
ctl::ImEdit* fieldWithList(QWidget* w, PickListOwner* pick)
{
    auto* screen = qobject_cast<ReportScreenFrame*>(w);
    const auto shownWhole = [w](QWidget* f) {
        QRect shown(f->mapTo(w->window(), QPoint(0, 0)), f->size());
        for (QWidget* p = f->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
            shown &= QRect(p->mapTo(w->window(), QPoint(0, 0)), p->size());
        return shown.size() == f->size();
    };
    const auto find = [&](bool scroll) -> ctl::ImEdit* {
        for (ctl::ImEdit* f : w->findChildren<ctl::ImEdit*>()) {
            if (!f->isVisible() || !f->isEnabled() || f->isReadOnly() || f->window() != w->window() ||
                !pick->Floats(f))
                continue;
            if (scroll)
                screen->ScrollToControl(f);
            if (shownWhole(f))
                return f;
        }
        return nullptr;
    };
    if (ctl::ImEdit* f = find(false))
        return f;
    if (screen)
        if (ctl::ImEdit* f = find(true))
            return f;
    for (QWidget* page : w->findChildren<QWidget*>(QStringLiteral("sspPage"))) {
        if (!page->isVisible())
            continue;
        desktop::click(page);
        if (ctl::ImEdit* f = find(false))
            return f;
    }
    return nullptr;
}

// Else a cell of the window's grids whose pick list floats, in the first
// rows, brought into view on a screen as a person scrolls to it: the grid and
// the cell, the grid null for none.
struct ListCell {
    SpreadGrid* grid = nullptr;
    int col = 0, row = 0;
    bool number = false;
};
ListCell cellWithList(QWidget* w, PickListOwner* pick)
{
    auto* screen = qobject_cast<ReportScreenFrame*>(w);
    for (SpreadGrid* g : w->findChildren<SpreadGrid*>()) {
        if (!g->isVisible() || !g->isEnabled() || g->window() != w->window())
            continue;
        for (int row = 1; row <= std::min(g->maxRows(), 3); ++row)
            for (int col = 1; col <= g->maxCols(); ++col) {
                if (g->isCellLocked(col, row) || g->isColHidden(col) || !g->isCellVisible(col, row))
                    continue;
                // A cell typed into, a text or a number.
                const int type = g->cellType(col, row);
                if (type != spread::TypeEdit && type != spread::TypeFloat && type != spread::TypeInteger)
                    continue;
                g->setActiveCell(col, row);
                if (!pick->Floats(g))
                    continue;
                if (screen)
                    screen->ScrollToControl(g, col, row);
                if (g->viewport()->rect().contains(g->cellRect(col, row).center()))
                    return ListCell{g, col, row, type == spread::TypeFloat || type == spread::TypeInteger};
            }
    }
    return ListCell{};
}

}  // namespace

// Esc with a pick list showing, in every window the sweep opens that has
// one: the list goes, the window stays, the field keeps the focus and what
// was typed into it. The DCF screen, whose Esc has no part, stays open to a
// second Esc too. One table row per window.
TEST_F(SweepTest, EscWithAPickListShowingPutsOnlyTheListAway)
{
    ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
    QStringList table;
    int rows = 0;
    for (const Opener& o : windowOpeners(false)) {
        o.open([&](QWidget* w) {
            auto* pick = w->findChild<PickListOwner*>();
            if (!pick) {
                table << QStringLiteral("%1 | - | no pick list").arg(o.name);
                return;
            }
            // A box, else a grid cell being typed.
            QWidget* field = fieldWithList(w, pick);
            const ListCell cell = field ? ListCell{} : cellWithList(w, pick);
            if (!field && !cell.grid) {
                table << QStringLiteral("%1 | - | no box or cell with a list").arg(o.name);
                return;
            }
            QString row = field ? QStringLiteral("%1 | %2 | ").arg(o.name, WindowSweep::label(field))
                                : QStringLiteral("%1 | %2 (%3,%4) | ").arg(o.name, WindowSweep::label(cell.grid)).arg(cell.col).arg(cell.row);
            ++rows;
            if (field) {
                desktop::click(field);
            } else {
                field = cell.grid;
                desktop::click(cell.grid->viewport(), cell.grid->cellRect(cell.col, cell.row).center());
            }
            frmListBox* list = pick->List();
            if (!desktop::waitUntil([&] { return list->isVisible() && ctl::controlOf(QApplication::focusWidget()) == field; },
                                    5000)) {
                row += QStringLiteral("no list showed (focus %1)").arg(QString::fromStdString(desktop::describe(QApplication::focusWidget())));
                ADD_FAILURE() << row.toStdString();
                table << row;
                return;
            }
            // What the box or the cell's editor shows.
            const auto shown = [field, cell] {
                if (auto* e = qobject_cast<ctl::ImEdit*>(field))
                    return e->text();
                auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                if (line && field->isAncestorOf(line))
                    return line->text();
                return cell.grid->getTextAt(cell.col, cell.row);
            };
            const bool number = cell.grid ? cell.number : qobject_cast<ctl::ImNumber*>(field) != nullptr;
            if (!cell.grid)
                desktop::key(0xff57);  // End
            desktop::type(number ? QStringLiteral("1") : QStringLiteral("ab"));
            desktop::waitUntil([&] { return shown().endsWith(number ? QStringLiteral("1") : QStringLiteral("ab")); }, 3000);
            const QString typed = shown();
            const QPointer<QWidget> window = w;
            desktop::escape();
            const bool gone = desktop::waitUntil([&] { return !list->isVisible(); }, 5000);
            const bool stays = window && window->isVisible();
            const bool focused = stays && ctl::controlOf(QApplication::focusWidget()) == field;
            const bool kept = stays && !typed.isEmpty() && shown() == typed;
            row += QStringLiteral("typed \"%1\", Esc: list %2, window %3, focus %4, text %5")
                       .arg(typed, gone ? QStringLiteral("gone") : QStringLiteral("still shown"),
                            stays ? QStringLiteral("stays") : QStringLiteral("closed"),
                            focused ? QStringLiteral("in the field") : QString::fromStdString(desktop::describe(QApplication::focusWidget())),
                            kept ? QStringLiteral("kept") : QStringLiteral("lost"));
            EXPECT_TRUE(gone && stays && focused && kept) << row.toStdString();
            if (stays && o.name == QStringLiteral("frmH74")) {
                desktop::escape();
                const bool open = window && window->isVisible();
                row += open ? QStringLiteral("; Esc again: stays") : QStringLiteral("; Esc again: closed");
                EXPECT_TRUE(open) << row.toStdString();
            }
            table << row;
        });
    }
    std::printf("[esc] window | field | seen\n%s\n", table.join(QLatin1Char('\n')).toUtf8().constData());
    EXPECT_GT(rows, 20);
}

TEST_F(SweepTest, EveryRegisteredWindowIsDrivenOrListed)
{
    QSet<QString> reached;
    for (PropertyNode* node : tree->model().nodesInTreeOrder())
        reached << tree->model().GetNodeFormName(node);
    for (const DialogCall& call : dialogCalls())
        reached << QString::fromLatin1(call.name);
    int listed = 0;
    for (const QString& name : RegisteredFormNames()) {
        if (kNotDriven.count(name)) {
            ++listed;
            continue;
        }
        EXPECT_TRUE(reached.contains(name)) << name.toStdString()
                                            << ": registered, but neither driven by the sweep nor listed with a reason";
    }
    std::printf("[sweep] %d registered windows, %d listed as not driven\n", int(RegisteredFormNames().size()), listed);
    for (const auto& [name, reason] : kNotDriven)
        EXPECT_TRUE(IsFormClassRegistered(name)) << name.toStdString() << ": listed but not registered";
}

// 「グループ新規作成」, a group name typed and 次へ to the list with the counts
// as proposed: the standard lot is named after the group, on the list and in
// the tree; a name changed on the way back is taken too.
TEST_F(SweepTest, TheGroupWizardNamesTheStandardLotAfterTheNameAsTyped)
{
    ui::MsgRecorder boxes;
    std::int32_t code = 0;
    QToolButton* tool = groupWizardTool();
    ASSERT_NE(tool, nullptr);
    const bool shown = modal.run([&] { mouse::click(tool); }, [&](QWidget* m) {
        auto* w = qobject_cast<frmWizGroup*>(m);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(keys::showActive(w));
        const auto lot = [w] { return w->List().empty() ? QString() : w->List()[0].kind + ":" + w->List()[0].number; };
        const auto typeName = [w](const QString& name) {
            ASSERT_TRUE(keys::focus(w->GroupName()));
            keys::press(Qt::Key_A, Qt::ControlModifier);
            keys::type(name);
        };
        typeName(QStringLiteral("群C"));
        mouse::click(w->NextButton());
        mouse::click(w->NextButton());
        ASSERT_EQ(w->upStepNumber(), 3);
        EXPECT_EQ(lot(), QStringLiteral("標準画地:群C-１"));
        mouse::click(w->BackButton());
        mouse::click(w->BackButton());
        typeName(QStringLiteral("群D"));
        mouse::click(w->NextButton());
        mouse::click(w->NextButton());
        EXPECT_EQ(lot(), QStringLiteral("標準画地:群D-１"));
        mouse::click(w->NextButton());
        mouse::click(w->StartButton());
        code = w->Result();
    });
    ASSERT_TRUE(shown);
    ASSERT_NE(code, 0) << boxes.texts().join("/").toStdString();
    dao::Recordset rs = hdb.openSnapshot(
        QStringLiteral("SELECT F_TITLE FROM T_TREE WHERE F_LINK_CODE = ? AND F_GROUP_NO = ? AND F_BUKKEN_TYPE = 9"),
        {vb::Variant(report), vb::Variant(code)});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(CnvStrVal(rs.value(0)), QStringLiteral("群D-１"));
}

// 「グループ新規作成」 with "６(新書式)マンション一体(原価法＋比準＋収益)" makes a
// group whose 評価額算出 node opens frmH291; what keys put there is in
// T_GROUP after moving away, and shows again.
TEST_F(SweepTest, ANewThreeApproachGroupOpensItsValueScreen)
{
    ui::MsgRecorder boxes;
    std::int32_t code = 0;
    QToolButton* tool = groupWizardTool();
    ASSERT_NE(tool, nullptr);
    const bool shown = modal.run([&] { mouse::click(tool); }, [&](QWidget* m) {
        auto* w = qobject_cast<frmWizGroup*>(m);
        if (!w) {
            ADD_FAILURE() << "modal: " << m->metaObject()->className();
            return;
        }
        w->GroupName()->setEditText(QStringLiteral("三方式"));
        w->Format()->setCurrentIndex(w->Format()->findText(QStringLiteral("６(新書式)マンション一体(原価法＋比準＋収益)")));
        w->Rebuild();
        while (w->NextButton()->isEnabled())
            w->NextButton()->click();
        w->StartButton()->click();
        code = w->Result();
    });
    ASSERT_TRUE(shown);
    ASSERT_NE(code, 0) << boxes.texts().join("/").toStdString();
    const QString step6 = QStringLiteral("STEP6$%1").arg(code);
    tree->clickNode(step6);
    auto* s = qobject_cast<frmH291*>(FindLoadedForm(QStringLiteral("frmH291")));
    ASSERT_NE(s, nullptr);
    keys::showActive(main);
    const auto type = [&](int index, const char* text) {
        ASSERT_TRUE(keys::focus(s->ImNumber1[index]));
        keys::type(QString::fromLatin1(text));
        keys::enter();
    };
    type(28, "2");
    type(31, "1");
    type(2, "100");
    EXPECT_EQ(s->ImNumber1[17]->value(), s->ImNumber1[4]->value() - 100);
    const QString dir = qEnvironmentVariableIsSet("QS_SHOTS") ? qEnvironmentVariable("QS_SHOTS") : QDir::tempPath();
    main->grab().save(dir + QStringLiteral("/h291_program.png"));
    tree->clickNode(QStringLiteral("$%1").arg(code));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto stored = [&](const char* column) {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM T_GROUP WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(QLatin1String(column)),
            {vb::Variant(report), vb::Variant(code)});
        return rs.eof() ? -1.0 : CnvNumVal(rs.value(0));
    };
    EXPECT_EQ(stored("F_SEKISAN_KAJU"), 2);
    EXPECT_EQ(stored("F_HIJUN_KAJU"), 1);
    EXPECT_EQ(stored("F_SENYU_GAKU_SEKI"), 100);
    EXPECT_EQ(stored("F_SEKISAN_TOTAL"), stored("F_SEKISAN_TOTAL_MAE") - 100);
    EXPECT_EQ(stored("F_UTIWAKE_TOTAL"), stored("F_IKKATU_KAKAKU"));
    // The group's recalculation opens the screen hidden and saves what it computes again.
    hdb.execute(QStringLiteral("UPDATE T_GROUP SET F_SEKISAN_TOTAL = 0, F_CHOSEI_SISAN_KAKAKU = 0 WHERE F_LINK_CODE = ? "
                               "AND F_BUKKEN_CODE = ?"),
                {vb::Variant(report), vb::Variant(code)});
    tree->RecalcNode(QStringLiteral("$%1").arg(code));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stored("F_SEKISAN_TOTAL"), stored("F_SEKISAN_TOTAL_MAE") - 100);
    EXPECT_EQ(stored("F_CHOSEI_SISAN_KAKAKU"),
              std::floor(((stored("F_SEKISAN_TOTAL_MAE") - 100) * 2 + stored("F_HIJUN_TOTAL") +
                          stored("F_SHUEKI_TOTAL") * stored("F_SHUEKI_KAJU")) / (3 + stored("F_SHUEKI_KAJU")) + 0.5));
    tree->clickNode(step6);
    s = qobject_cast<frmH291*>(FindLoadedForm(QStringLiteral("frmH291")));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ImNumber1[28]->text(), "2");
    EXPECT_EQ(s->ImNumber1[2]->value(), 100);
    EXPECT_TRUE(modal.unexpected.isEmpty()) << modal.unexpected.join("/").toStdString();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}
