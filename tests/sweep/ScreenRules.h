/*
 * A constant table with one row per screen, plus three small lookups over it; nothing here touches
 * a widget or changes state. Frame-wide rules and some screens' own rules are named constants, and
 * the rows in all() combine them with rules written in place. A test starts from a screen name,
 * gets the row through of(), and then reads the row's rules directly or asks noStop() and
 * computedPassedOver() about a control. The row must be checked for null before use, because both
 * of those take it by reference. Rows live as long as the program, so a pointer from of() can be
 * kept.
 */
#pragma once

// Every report screen's mouse and key rules, each with the words that settle
// it: the screen's own where it settles the rule, else its frame's; where
// neither says anything the row says so and the tests leave the control as
// it is. The right-button and Enter tests read their rules from here, and a
// screen they open that has no row fails them.
#include <QString>

#include <vector>

namespace screenrules {

// Whose words settle a rule: the screen's own, its frame's, or nobody's.
enum class From { Screen, Frame, Neither };

// The right button on a control: the edit menu with its states refreshed for
// the control; as they stand (a number field: only while it is the
// remembered field, that is, has a master); no menu; or no rule given.
enum class Menu { Refreshed, AsItStands, WithMaster, None, NoRule };

// Enter on the last field of the Enter order.
enum class Last { Stays, GoesRound };

// One answer together with its source and its quoted words, so a failing test can show why it
// expected what it did. It stays a plain aggregate: the constants and rows below fill it by
// position as value, source, words, and the constants need it to be usable in constexpr.
template <class V>
struct Rule {
    // What a bool means here depends on the member that holds it: in arrows, true means Up or Down
    // enters the list; in noStopWhy, true means the row names controls without a stop.
    V is;
    From from;
    const char* words;  // the rule as the screen's or the frame's description puts it
};

// Rows fill this by position. text, number and grid share one type, so swapping two of them still
// compiles and only shows as a wrong expectation. A new member belongs at the end with a default
// value, or every row has to be changed.
struct ScreenRules {
    const char* screen;
    Rule<Menu> text;    // right button on a text box
    Rule<Menu> number;  // right button on a number field
    Rule<Menu> grid;    // right button on a grid cell
    Rule<Last> last;    // Enter on the last field
    // Up or Down in a box whose pick list shows moves into the list.
    Rule<bool> arrows;
    // Fields and tables that take no Enter or Tab stop: a table always
    // ("vaSpread1(3)"), a box while it is computed, read-only ("ImNumber1(33)"),
    // and every computed box ("computed"), with it one named that takes keys.
    std::vector<const char*> noStop;
    // One reason for the whole noStop list, not one per label. It is true in the rows whose list
    // has entries and false in those whose list is empty, so change the two together.
    Rule<bool> noStopWhy;
    // A sub-screen: the screen whose button opens it, and the button's caption.
    const char* openedBy = nullptr;
    // Set together with openedBy, and null in rows that name no opener. The captions hold Japanese
    // text, so they have to be decoded as such; the Latin-1 comparison used below for screen names
    // and labels would not match them.
    const char* button = nullptr;
};

// --- the frames' words -------------------------------------------------------------

// The report-screen frame of the property, group and report screens.
constexpr Rule<Menu> kReportText{Menu::Refreshed, From::Frame,
                                 "A right-button press on a text field refreshes the menu and shows it at the mouse"};
// Differs from Refreshed in two ways: a number field without a master gets no menu, and where the
// menu does show, its items keep earlier states. Screens whose own words treat number fields like
// text fields use kLandNumber, kHyojunNumber or a rule in their row instead, so a change here does
// not reach them.
constexpr Rule<Menu> kReportNumber{Menu::WithMaster, From::Frame,
                                   "A right-button press on a number field shows the menu only when there is a "
                                   "remembered field (the number field has a master), without refreshing the items' "
                                   "states."};
// Stays speaks only of the control with the highest tab index. With controls at 1, 2 and 3 and the
// third hidden, Enter in 2 wraps to 1 by the second half of the words, so a test of this rule
// needs the control that is really last in the order.
constexpr Rule<Last> kReportLast{Last::Stays, From::Frame,
                                 "Enter in the control with the highest tab index of the Enter order leaves the focus "
                                 "where it is; Enter in a control whose later controls are all hidden or disabled "
                                 "wraps to the first available control."};
// Also given to frmH01, which by its own row has no text or number field; there the rule has
// nothing to act on.
constexpr Rule<bool> kReportArrows{true, From::Frame,
                                   "Up or Down pressed in a text or number field while its pick list is visible moves "
                                   "the focus into the list"};

// The frame of the income and the land-and-building value screens.
constexpr Rule<Menu> kIncomeBox{Menu::Refreshed, From::Frame,
                                "a right-button mouse event (button 2) on a text or number box calls `ShowEditMenu`: "
                                "\"マスタ表示(&M)\" enabled when a master kind is current; \"マスタへ逆登録\" enabled "
                                "when a master kind is current and the focused control is not a number box"};
// The active cell moves before the menu pops up, so the refreshed states are those for the clicked
// cell, not for the cell that was left. kBreakdownGrid repeats these words for the breakdown
// screens; keep the two alike.
constexpr Rule<Menu> kIncomeGrid{Menu::Refreshed, From::Frame,
                                 "a right click in a grid focuses it, moves the active cell to the clicked cell "
                                 "(running the leave-cell steps) and pops up the edit menu"};
// With A, B and C in tab order, Enter on C goes to A, or to B when A is hidden or disabled. The
// DCF screen takes this rule too, while the two breakdown screens state the same result in their
// own rows.
constexpr Rule<Last> kIncomeLast{Last::GoesRound, From::Frame,
                                 "the focus moves to the next visible, enabled control in tab order, continuing from "
                                 "the first control after the last"};
// Not every screen on this frame takes it: frmH74 carries its own arrow rule, and frmH75 and
// frmH76 use kBreakdownArrows, which says the opposite.
constexpr Rule<bool> kIncomeArrows{true, From::Frame,
                                   "Down (40) or Up (38) while the pick list is visible moves the focus into the pick "
                                   "list"};

// The frame of the income-approach value screens.
constexpr Rule<Menu> kIncomeValueBox{Menu::Refreshed, From::Frame,
                                     "A right mouse button (button 2) on a text box or number box runs `ShowEditMenu`: "
                                     "\"マスタ表示(&M)\" enabled when the focused field has a master kind"};
// Unlike kIncomeGrid, nothing is refreshed for the cell: after a right click in a box with a
// master, a right click in the grid can still show the states set for that box. A test may expect
// the menu here, but not states that fit the cell.
constexpr Rule<Menu> kIncomeValueGrid{Menu::AsItStands, From::Frame,
                                      "then the menu pops up with the item states as they were last set"};
// Easy to confuse with kIncomeLast, which goes round. Both are Rule<Last>, so a row that takes the
// wrong one still compiles.
constexpr Rule<Last> kIncomeValueLast{Last::Stays, From::Frame,
                                      "moves the focus to the next control in the focus order (`clsFocus.NextControls`, "
                                      "not from a grid)"};
// The same value as the arrow rules of the other frames; only the quoted words differ. Pick the
// constant by the screen's frame and not by its value, or a failure will quote the wrong
// description.
constexpr Rule<bool> kIncomeValueArrows{true, From::Frame,
                                        "In a text box or number box, Down or Up (key codes 40 and 38) while the pick "
                                        "list is visible moves the focus into the pick list."};

// The frame of the condominium value screens.
constexpr Rule<Menu> kCondoBox{Menu::Refreshed, From::Frame,
                               "`ShowEditMenu`, run on a right-button click in a text field or number box: "
                               "`mnuEditMstShow` is enabled exactly when the focused field has a master"};
// The same behaviour as kIncomeValueGrid: the menu shows, with states left from whatever set them
// last.
constexpr Rule<Menu> kCondoGrid{Menu::AsItStands, From::Frame, "then `mnuEdit` pops up (its items keep the states they had)"};
// The order is followed from the window's active control, so a test has to give the last field the
// focus before it sends Enter.
constexpr Rule<Last> kCondoLast{Last::Stays, From::Frame,
                                "Enter (13) moves the focus to the next control of the Enter-key order after the "
                                "window's active control (`clsFocus.NextControls` with the in-grid flag false)"};
// Applies only while the list is visible; the words settle nothing about Up or Down in a box whose
// list is closed.
constexpr Rule<bool> kCondoArrows{true, From::Frame,
                                  "With Up (38) or Down (40) in a text field or number box while the pick list is "
                                  "visible, the pick list takes the focus."};

// Serves the text, number and grid columns of frmH74 alike. The quoted words leave the way to the
// menu open, and the value chosen is the one that kIncomeBox and kIncomeGrid give for the frame,
// so the screen is tested like its neighbours. The source is Screen because it is the screen's own
// text that leaves the choice.
constexpr Rule<Menu> kDcfMenu{Menu::Refreshed, From::Screen,
                              "No box or grid of this screen pops up the edit menu `mnuEdit` with the right mouse "
                              "button; … How the menu is reached is the implementer's choice."};
// True does not mean that box 33 is always passed over. With the setting at 0 it remains an
// ordinary stop; with any other value it loses its stop. A test therefore has to look at the box's
// present state as well as at the label in the row.
constexpr Rule<bool> kIncomeValueAdjusted{true, From::Screen,
                                          "The box \"【評価額】\" (`ImNumber1(33)`): when the setting of \"調整後価格\" "
                                          "is not 0, it becomes read-only, red (255), borderless and not a tab stop"};
// Depends on the option in the same way as kIncomeValueAdjusted, but quotes the description of
// frmH292 and frmH297.
constexpr Rule<bool> kNewFormatAdjusted{true, From::Screen,
                                        "`ImNumber1(33)`: when option item \"調整後価格\" is set, it is read-only, drawn "
                                        "red (255), without border and out of the tab order"};
// Shared by frmH296 and frmH218. frmH291 has the same condition on the same box but quotes its own
// words in its row.
constexpr Rule<bool> kStandardCondoAdjusted{true, From::Screen,
                                            "Option \"調整後価格\" Settei ≠ 0: `ImNumber1` (33) is locked, red (255), "
                                            "without border and out of the tab order"};

// Not the same as Menu::None, which is a stated rule that no menu shows and can be tested. frmH01
// has both: None for its boxes, and this for grids, about which nothing is said.
constexpr Rule<Menu> kNoGridRule{Menu::NoRule, From::Neither, ""};
// Goes with an empty noStop list, for which noStop() answers false whatever the label.
constexpr Rule<bool> kNoStopRule{false, From::Neither, ""};

// --- the screens' own words ----------------------------------------------------------

constexpr Rule<Menu> kLandNumber{Menu::Refreshed, From::Screen,
                                 "A right-button press on a number field refreshes the edit menu's states and shows "
                                 "it, as on a text field"};
// Belongs with the "computed" entry in the list. The words speak of computed fields as a group and
// the rows do not list them, so whoever applies the rule must find out from the screen which
// fields are computed.
constexpr Rule<bool> kLandComputed{true, From::Screen,
                                   "Computed fields are drawn without a border and are not in the Enter order"};
// Replaces kReportNumber for frmH80 and frmMstH01: the menu comes up even on a number field
// without a master, and its states are set anew.
constexpr Rule<Menu> kHyojunNumber{Menu::Refreshed, From::Screen,
                                   "A right-button press on a number field refreshes and shows the edit menu exactly as "
                                   "on a text field."};
// Used for the text boxes of frmH201 only; its number fields quote the words about the item
// states. The row of frmH90 refers back to this screen, so a change of behaviour here concerns
// that row as well.
constexpr Rule<Menu> kWholeBuildingBox{Menu::Refreshed, From::Screen,
                                       "A right click on a text or number field opens the edit menu `mnuEdit`"};
// A stated absence, so a test can require that no menu appears on a right click in a box. The grid
// on the same screens does show one, by kBreakdownGrid.
constexpr Rule<Menu> kBreakdownBox{Menu::None, From::Screen,
                                   "The boxes have no right-button handler, so the edit menu is not popped up"};
// The breakdown screens differ from their frame for the boxes only: the grid's right click is the frame's.
constexpr Rule<Menu> kBreakdownGrid{Menu::Refreshed, From::Frame,
                                    "a right click in a grid focuses it, moves the active cell to the clicked cell "
                                    "(running the leave-cell steps) and pops up the edit menu"};
// False is a rule in its own right here, not a missing one: with the list showing, Up or Down must
// leave the focus out of it, where kIncomeArrows would move it in.
constexpr Rule<bool> kBreakdownArrows{false, From::Screen,
                                      "and Up or Down in a box does not move into the pick list"};

// The table is built on the first call and shared by every source file that includes this header,
// so it is ready even for a call made while other statics are being set up.
inline const std::vector<ScreenRules>& all()
{
    // Each row is screen, text, number, grid, last, arrows, noStop, noStopWhy, then opener and
    // caption for a sub-screen. An empty {} in seventh place means no labels; it cannot be left
    // out, since the reason follows it. Nothing checks that names are unique: if a screen were
    // entered twice, of() would find only the first row.
    static const std::vector<ScreenRules> rows = {
        // --- the report, its groups and their general screens ---
        {"frmH10", kReportText, kReportNumber, kNoGridRule, kReportLast, kReportArrows,
         {"ImNumber1(26)", "ImNumber1(4)", "ImNumber1(5)", "ImNumber1(9)", "ImNumber1(13)"},
         {true, From::Screen, "Five era-code columns are carried through unchanged in number fields that are never "
                              "shown and are not in the Enter order"}},
        {"frmH12", kReportText, kReportNumber, kNoGridRule, kReportLast, kReportArrows, {"vaSpread1(1)"},
         {true, From::Screen, "it is not in the Enter order and nothing typed into it is stored"}},
        {"frmH13", kReportText, kReportNumber, kNoGridRule, kReportLast, kReportArrows, {}, kNoStopRule},
        {"frmH11", kReportText, kReportNumber,
         {Menu::AsItStands, From::Screen,
          "then the edit menu opens (its items keep the states they were last given)"},
         kReportLast, kReportArrows, {}, kNoStopRule},
        {"frmH01",
         {Menu::None, From::Screen,
          "The screen has no text or number field and no master button: no pick list opens on it and the "
          "right-button edit menu is not offered."},
         {Menu::None, From::Screen, "the right-button edit menu is not offered"}, kNoGridRule, kReportLast,
         kReportArrows, {}, kNoStopRule},
        {"frmH14", kReportText,
         {Menu::None, From::Screen,
          "The number fields take no part in the frame's focus handling: giving one the focus changes neither the "
          "property window nor the pick list, and the right button shows no menu on them."},
         kNoGridRule, kReportLast, kReportArrows, {}, kNoStopRule},
        {"frmH15", kReportText,
         {Menu::None, From::Screen, "number fields have no master, and the right button shows no menu on them."},
         kNoGridRule, kReportLast, kReportArrows, {}, kNoStopRule},
        // --- land ---
        {"frmH20", kReportText, kReportNumber, kNoGridRule, kReportLast, kReportArrows, {}, kNoStopRule},
        {"frmH30", kReportText, kLandNumber, kNoGridRule, kReportLast, kReportArrows, {"computed"}, kLandComputed},
        // The out-of-case and condominium sites are reduced copies of the land screen.
        {"frmH32", kReportText, kLandNumber, kNoGridRule, kReportLast, kReportArrows, {"computed"}, kLandComputed},
        {"frmH33", kReportText, kLandNumber, kNoGridRule, kReportLast, kReportArrows, {"computed"}, kLandComputed},
        {"frmH34", kReportText,
         {Menu::Refreshed, From::Screen,
          "a right-button press on a number field refreshes and shows the edit menu exactly as on a text field"},
         kNoGridRule, kReportLast, kReportArrows, {}, kNoStopRule},
        {"frmH80", kReportText, kHyojunNumber, kNoGridRule, kReportLast, kReportArrows, {}, kNoStopRule},
        // The home screen opens it; the twin of the standard-lot screen.
        {"frmMstH01", kReportText, kHyojunNumber, kNoGridRule, kReportLast, kReportArrows, {}, kNoStopRule},
        // --- buildings ---
        {"frmH40",
         {Menu::Refreshed, From::Screen,
          "Edit menu `mnuEdit` (right mouse button on a text or number field): マスタ表示 is enabled when the "
          "remembered field has a master; マスタへ逆登録 when it has one and is a text field"},
         {Menu::Refreshed, From::Screen,
          "Edit menu `mnuEdit` (right mouse button on a text or number field): マスタ表示 is enabled when the "
          "remembered field has a master; マスタへ逆登録 when it has one and is a text field"},
         kNoGridRule, kReportLast, kReportArrows, {}, kNoStopRule},
        {"frmH60",
         {Menu::Refreshed, From::Screen,
          "The right mouse button on a text or number field opens `mnuEdit` with these items, each acting on the "
          "active field"},
         {Menu::Refreshed, From::Screen,
          "\"マスタ表示(&M)\" | the master editor `frmMst` on the field's master kind; enabled when the field has a "
          "master"},
         kNoGridRule, kReportLast, kReportArrows, {}, kNoStopRule},
        {"frmH50",
         {Menu::Refreshed, From::Screen, "| right mouse button in a text or number field | edit menu (below) |"},
         {Menu::Refreshed, From::Screen,
          "Edit menu (right button): \"マスタ表示(&M)\" enabled when the field has a master; \"マスタへ逆登録\" "
          "enabled when the field has a master and is not a number field"},
         kNoGridRule, kReportLast, kReportArrows, {}, kNoStopRule},
        {"frmH42",
         {Menu::Refreshed, From::Screen,
          "The right mouse button on a text or number box opens the edit menu `mnuEdit`: \"マスタ表示(&M)\" enabled "
          "when the field has a master, \"マスタへ逆登録\" when it has one and is a text box"},
         {Menu::Refreshed, From::Screen,
          "The right mouse button on a text or number box opens the edit menu `mnuEdit`: \"マスタ表示(&M)\" enabled "
          "when the field has a master, \"マスタへ逆登録\" when it has one and is a text box"},
         kNoGridRule, kReportLast, kReportArrows, {}, kNoStopRule},
        {"frmH201", kWholeBuildingBox,
         {Menu::Refreshed, From::Screen,
          "\"マスタ表示(&M)\" (enabled when the focused field is bound to a master kind) and \"マスタへ逆登録\" "
          "(enabled when bound and the field is not a number box)"},
         kNoGridRule, kReportLast, kReportArrows, {}, kNoStopRule},
        // The comparison screen's menu works as on the whole-building screen.
        {"frmH90",
         {Menu::Refreshed, From::Screen,
          "the other edit-menu items, the Enter key, the focus handling, the grid's tool tips and the property window "
          "work as on the whole-building screen"},
         {Menu::Refreshed, From::Screen,
          "the other edit-menu items, the Enter key, the focus handling, the grid's tool tips and the property window "
          "work as on the whole-building screen"},
         kNoGridRule, kReportLast, kReportArrows, {}, kNoStopRule},
        {"frmH41", kReportText, kReportNumber, kNoGridRule,
         {Last::Stays, From::Screen, "Enter anywhere moves the focus to the next control."}, kReportArrows, {},
         kNoStopRule, "frmH201", "賃貸借の内訳入力..."},
        // --- income ---
        {"frmH70", kIncomeBox, kIncomeBox, kIncomeGrid, kIncomeLast, kIncomeArrows, {"ImNumber1(0)"},
         {true, From::Screen,
          "Net-income box: it is made typeable (not read-only, border 1, black text, tab stop) when method 0 is "
          "chosen and the expense ratio is 0, or method 2 is chosen and the total expenses are 0; otherwise it is "
          "read-only, without border, in red (255) and out of the tab order."}},
        // How the DCF screen reaches the menu is left open: it keeps the frame's.
        {"frmH74", kDcfMenu, kDcfMenu, kDcfMenu, kIncomeLast,
         {true, From::Screen,
          "Up and Down in a box do not move into the pick list on this screen (the frame's rule … is not applied); "
          "whether to apply it is the implementer's choice."},
         {}, kNoStopRule, "frmH70", "DCFの入力..."},
        {"frmH75", kBreakdownBox, kBreakdownBox, kBreakdownGrid,
         {Last::GoesRound, From::Screen, "Enter moves the focus as the frame says."}, kBreakdownArrows,
         {"ImNumber1(107)"},
         {true, From::Screen,
          "When (113) ≠ 0 or (112) ≠ 0: `ImNumber1(107)` is locked, red (255), taken out of the tab order and "
          "drawn without border"},
         "frmH70", "①収入・費用内訳入力..."},
        // Its focus handling is the other breakdown screen's.
        {"frmH76", kBreakdownBox, kBreakdownBox, kBreakdownGrid,
         {Last::GoesRound, From::Screen, "Enter moves the focus as the frame says."}, kBreakdownArrows, {},
         kNoStopRule, "frmH70", "手法③収益還元法内訳..."},
        // --- values: land and building by the cost approach ---
        {"frmH21", kIncomeBox, kIncomeBox, kIncomeGrid, kIncomeLast, kIncomeArrows, {}, kNoStopRule},
        {"frmH211", kIncomeBox, kIncomeBox, kIncomeGrid, kIncomeLast, kIncomeArrows, {}, kNoStopRule},
        {"frmH217", kIncomeBox, kIncomeBox, kIncomeGrid, kIncomeLast, kIncomeArrows, {}, kNoStopRule},
        {"frmH293", kIncomeBox, kIncomeBox, kIncomeGrid, kIncomeLast, kIncomeArrows, {}, kNoStopRule},
        {"frmH294", kIncomeBox, kIncomeBox, kIncomeGrid, kIncomeLast, kIncomeArrows, {}, kNoStopRule},
        {"frmH295", kIncomeBox, kIncomeBox, kIncomeGrid, kIncomeLast, kIncomeArrows, {}, kNoStopRule},
        {"frmH298", kIncomeBox, kIncomeBox, kIncomeGrid, kIncomeLast, kIncomeArrows, {}, kNoStopRule},
        // --- values by the income approach ---
        {"frmH22", kIncomeValueBox, kIncomeValueBox, kIncomeValueGrid, kIncomeValueLast, kIncomeValueArrows,
         {"ImNumber1(33)"}, kIncomeValueAdjusted},
        {"frmH221", kIncomeValueBox, kIncomeValueBox, kIncomeValueGrid, kIncomeValueLast, kIncomeValueArrows,
         {"ImNumber1(33)"}, kIncomeValueAdjusted},
        {"frmH292", kIncomeValueBox, kIncomeValueBox, kIncomeValueGrid, kIncomeValueLast, kIncomeValueArrows,
         {"ImNumber1(33)"}, kNewFormatAdjusted},
        {"frmH297", kIncomeValueBox, kIncomeValueBox, kIncomeValueGrid, kIncomeValueLast, kIncomeValueArrows,
         {"ImNumber1(33)"}, kNewFormatAdjusted},
        {"frmH216", kIncomeValueBox, kIncomeValueBox, kIncomeValueGrid, kIncomeValueLast, kIncomeValueArrows,
         {"ImNumber1(33)"},
         {true, From::Screen,
          "\"【評価額】\" `ImNumber1(33)`: when the setting of \"調整後価格\" is not 0 it becomes locked, red (255), "
          "borderless and not a tab stop"}},
        // --- condominium values ---
        {"frmH23", kCondoBox, kCondoBox, kCondoGrid, kCondoLast, kCondoArrows, {"vaSpread1(4)", "vaSpread1(3)"},
         {true, From::Screen,
          "Grid 4, \"１　建物の価格\" (display only; … Grid 3, \"２　敷地権価格\": the site-right grid … display only."}},
        {"frmH24", kCondoBox, kCondoBox, kCondoGrid, kCondoLast, kCondoArrows,
         {"vaSpread1(3)", "vaSpread1(4)", "vaSpread1(1)"},
         {true, From::Screen, "All other cells are locked; tables 1, 2 and 3 are display only."}},
        {"frmH25", kCondoBox, kCondoBox, kCondoGrid, kCondoLast, kCondoArrows, {}, kNoStopRule},
        {"frmH26", kCondoBox, kCondoBox, kCondoGrid, kCondoLast, kCondoArrows,
         {"computed", "ImNumber1(11)", "vaSpread1(3)", "vaSpread1(4)", "vaSpread1(1)", "vaSpread1(6)"},
         {true, From::Screen,
          "Typed fields are edited by the user; computed fields … have no tab stop. … A table without typed columns "
          "is display-only and has no tab stop (tables (3), (4), (1) and (6))."}},
        {"frmH27", kCondoBox, kCondoBox, kCondoGrid, kCondoLast, kCondoArrows, {}, kNoStopRule},
        {"frmH28", kCondoBox, kCondoBox, kCondoGrid, kCondoLast, kCondoArrows, {}, kNoStopRule},
        {"frmH291", kCondoBox, kCondoBox, kCondoGrid, kCondoLast, kCondoArrows, {"ImNumber1(33)"},
         {true, From::Screen,
          "`ImNumber1` (33) is read-only, drawn in red (colour 255), without border and out of the Enter-key order "
          "when option \"調整後価格\" has a setting other than 0"}},
        {"frmH296", kCondoBox, kCondoBox, kCondoGrid, kCondoLast, kCondoArrows, {"ImNumber1(33)"},
         kStandardCondoAdjusted},
        {"frmH218", kCondoBox, kCondoBox, kCondoGrid, kCondoLast, kCondoArrows, {"ImNumber1(33)"},
         kStandardCondoAdjusted},
        {"frmH299", kCondoBox, kCondoBox, kCondoGrid, kCondoLast, kCondoArrows,
         {"vaSpread1(3)", "vaSpread1(4)", "vaSpread1(9)", "vaSpread1(5)"},
         {true, From::Screen,
          "`vaSpread1` (3), 建付地価格 table (page 1, ①), display only … `vaSpread1` (4), 建物価格 table (page 1, ②), "
          "display only … `vaSpread1` (9), 土地利用権等価格 table (page 1, (2)), display only … `vaSpread1` (5), "
          "comparison table (page 2), display only"}},
    };
    // Returned by reference because of() hands out addresses of elements; into a copy they would
    // dangle.
    return rows;
}

// The screen's row; nullptr when the table has none.
inline const ScreenRules* of(const QString& screen)
{
    // The loop variable has to be a reference, since its address is returned and must point into
    // the table. The whole name is compared, case included: "frmH2" finds nothing, although
    // "frmH20" and "frmH21" have rows.
    for (const ScreenRules& r : all())
        if (screen == QLatin1String(r.screen))
            return &r;
    // A screen without a row ends here. Callers must test for it before they read a rule or pass
    // the row on.
    return nullptr;
}

// The fields and tables of the row that take no stop, as "ImNumber1(7)" labels.
inline bool noStop(const ScreenRules& r, const QString& label)
{
    // Labels are compared whole, so "ImNumber1(3)" does not match an entry "ImNumber1(33)". The
    // "computed" entry is matched only by that very word: for frmH30, "ImNumber1(7)" gives false
    // here even if that field is computed, while computedPassedOver() gives true.
    for (const char* f : r.noStop)
        if (label == QLatin1String(f))
            return true;
    // False says only that the row does not name the label. On a row with the "computed" entry the
    // field may still be passed over, so ask both functions.
    return false;
}

// The marker shares the list with real labels but has no index in parentheses, so it cannot be
// taken for one. True for frmH30, frmH32, frmH33 and frmH26; the last also names ImNumber1(11) and
// four tables, which noStop() reports one by one.
inline bool computedPassedOver(const ScreenRules& r) { return noStop(r, QStringLiteral("computed")); }

}  // namespace screenrules
