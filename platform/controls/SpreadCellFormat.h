#pragma once

#include "platform/controls/SpreadTypes.h"

#include <QPixmap>
#include <QString>
#include <QStringList>

// Everything a grid cell holds besides its data: its type with the type's
// settings, lock, colours, alignment and borders. Cells share one immutable
// instance until one of them changes (copy on write in SpreadModel).
struct SpreadBorder {
    int style = spread::BorderStyleDefault;  // Default/Blank: no line
    int color = 0;
    bool operator==(const SpreadBorder&) const = default;
};

struct SpreadCellFormat {
    int cellType = spread::TypeEdit;

    bool lock = false;
    bool hasForeColor = false;
    bool hasBackColor = false;
    int foreColor = spread::ColorWindowText;
    int backColor = spread::ColorWindow;
    int hAlign = -1;  // -1: the type's own (numbers right, others left)
    int vAlign = spread::VAlignCenter;

    // Edit cells.
    int maxEditLen = 0;  // characters; 0 no limit
    int editCharSet = spread::CharSetAscii;
    int editCharCase = spread::CaseDefault;
    bool editMultiLine = false;

    // Static text cells.
    bool textWordWrap = false;

    // Float cells.
    int floatDecimalPlaces = 2;
    double floatMin = -99999999999999.0;
    double floatMax = 99999999999999.0;
    bool floatMoney = false;
    bool floatSeparator = false;
    QChar floatSepChar = QLatin1Char(',');
    QChar floatDecimalChar = QLatin1Char('.');
    QString floatCurrencyChar = QStringLiteral("\u00A5");

    // Integer cells.
    int integerMin = -2147483647;
    int integerMax = 2147483647;

    // Date cells: the data is "yyyymmdd".
    bool dateCentury = true;
    int dateFormat = spread::DateYYMMDD;
    QChar dateSeparator = QLatin1Char('/');
    QString dateMin = QStringLiteral("19120729");
    QString dateMax = QStringLiteral("20871231");

    // Combo cells.
    QStringList comboItems;
    bool comboEditable = false;
    int comboMaxDrop = 8;

    // Button cells.
    QString buttonText;
    QPixmap buttonPicture;

    // Check-box cells.
    bool checkCenter = false;

    SpreadBorder borderLeft, borderRight, borderTop, borderBottom;

    // The alignment in effect (hAlign or the type's own).
    int effectiveHAlign() const
    {
        if (hAlign >= 0)
            return hAlign;
        return (cellType == spread::TypeFloat || cellType == spread::TypeInteger) ? spread::HAlignRight
                                                                                  : spread::HAlignLeft;
    }

    // The Qt alignment of the cell's text (effective horizontal and vertical).
    Qt::Alignment alignment() const
    {
        const int h = effectiveHAlign();
        const Qt::Alignment horizontal = h == spread::HAlignRight    ? Qt::AlignRight
                                         : h == spread::HAlignCenter ? Qt::AlignHCenter
                                                                     : Qt::AlignLeft;
        const Qt::Alignment vertical = vAlign == spread::VAlignTop      ? Qt::AlignTop
                                       : vAlign == spread::VAlignBottom ? Qt::AlignBottom
                                                                        : Qt::AlignVCenter;
        return horizontal | vertical;
    }
};
