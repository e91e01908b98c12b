#pragma once

// Codes of the spreadsheet grid (SpreadGrid). The numbers are the ones the
// screens store and test (cell types, action codes, alignments), so they are
// kept as plain ints in the grid's interface and named here.
namespace spread {

// Coordinate meaning "every column" / "every row" for Col, Row, Col2, Row2.
constexpr int All = -1;

enum CellType : int {
    TypeDate = 0,
    TypeEdit = 1,
    TypeFloat = 2,
    TypeInteger = 3,
    TypePic = 4,          // shown as static text
    TypeStaticText = 5,
    TypeTime = 6,         // shown as static text
    TypeButton = 7,
    TypeComboBox = 8,
    TypePicture = 9,      // shown as static text
    TypeCheckBox = 10,
    TypeOwnerDrawn = 11,  // shown as static text
};

enum Action : int {
    ActionActiveCell = 0,     // make (Col, Row) the active cell
    ActionGotoCell = 1,       // scroll (Col, Row) into view
    ActionSelectBlock = 2,    // select Col..Col2 x Row..Row2
    ActionDeleteCol = 4,      // at Col (Col..Col2 in block mode); MaxCols unchanged
    ActionDeleteRow = 5,      // at Row (Row..Row2 in block mode); MaxRows unchanged
    ActionInsertCol = 6,      // before Col; the last column falls off
    ActionInsertRow = 7,      // before Row; the last row falls off
    ActionClearText = 12,     // empties the addressed cells
    ActionDeselectBlock = 14,
    ActionSetBorder = 16,     // CellBorderType/Style/Color onto the addressed cells
    ActionClipboardCopy = 22, // the selected block (else the active cell) as tab/newline text
    ActionClipboardCut = 23,
    ActionClipboardPaste = 24,
};

enum HAlign : int { HAlignLeft = 0, HAlignRight = 1, HAlignCenter = 2 };
enum VAlign : int { VAlignTop = 0, VAlignBottom = 1, VAlignCenter = 2 };

enum EditCharSet : int { CharSetAscii = 0, CharSetAlpha = 1, CharSetAlphanumeric = 2, CharSetNumeric = 3 };
enum EditCharCase : int { CaseLower = 0, CaseDefault = 1, CaseUpper = 2 };

enum DateFormat : int { DateDDMONYY = 0, DateDDMMYY = 1, DateMMDDYY = 2, DateYYMMDD = 3 };

// CellBorderType bits.
enum BorderType : int { BorderLeft = 1, BorderRight = 2, BorderTop = 4, BorderBottom = 8, BorderOutline = 16 };
// CellBorderStyle values; 0 and 6 remove the border.
enum BorderStyle : int {
    BorderStyleDefault = 0,
    BorderStyleSolid = 1,
    BorderStyleDash = 2,
    BorderStyleDot = 3,
    BorderStyleDashDot = 4,
    BorderStyleDashDotDot = 5,
    BorderStyleBlank = 6,
    BorderStyleFineSolid = 11,
    BorderStyleFineDash = 12,
    BorderStyleFineDot = 13,
    BorderStyleFineDashDot = 14,
    BorderStyleFineDashDotDot = 15,
};

enum OperationMode : int {
    OperationNormal = 0,
    OperationReadOnly = 1,
    OperationRowMode = 2,
    OperationSingleSelect = 3,
    OperationMultiSelect = 4,
    OperationExtendedSelect = 5,
};

// Where Enter leaves the active cell (EditEnterAction).
enum EnterAction : int {
    EnterNone = 0,
    EnterUp = 1,
    EnterDown = 2,
    EnterLeft = 3,
    EnterRight = 4,
    EnterNext = 5,      // right, then the first column of the next row
    EnterPrevious = 6,
    EnterSame = 7,
    EnterNextRow = 8,   // the first column of the next row
};

// Colours are the 32-bit colour numbers of the screens: 0x00BBGGRR, or
// 0x800000nn for the system colour nn.
constexpr int ColorWindowText = static_cast<int>(0x80000008u);
constexpr int ColorWindow = static_cast<int>(0x80000005u);
constexpr int ColorButtonFace = static_cast<int>(0x8000000Fu);

}  // namespace spread
