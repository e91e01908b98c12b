#pragma once

#include <QString>

// One number field of a land screen (ImNumber1(n)) as the land-price
// calculator sees it: value or nothing, display format and limits, enabled
// state, the formula text kept in its tag and how it is drawn. The display
// text is what the number box shows (vb::Format of the value in the format),
// so formula texts quote exactly what the user sees.
struct TotiField {
    static constexpr double kLimit = 999999999999999.0;

    // How the field is drawn: typed (border, black), computed (flat, red,
    // read-only), a copy (flat, blue, read-only), the standard price (flat,
    // dark blue, read-only), or typed with the button-text colour.
    enum class Look { Typed, Computed, Copy, Standard, TypedButton };

    double value = 0;
    bool empty = true;
    QString format = QStringLiteral("#,##0");
    double minValue = -kLimit;
    double maxValue = kLimit;
    bool enabled = true;
    QString tag;
    Look look = Look::Typed;

    // 0 when empty, as the number box reads.
    double number() const { return empty ? 0.0 : value; }
    QString text() const;
    void set(double v)
    {
        value = v;
        empty = false;
    }
    // Enabled and not 0: the field takes part in a price.
    bool inUse() const { return enabled && number() != 0; }
};
