#pragma once

#include <QString>
#include <array>

// One number field of a building screen (ImNumber1(n)) as the engine sees it:
// its value or nothing, its display format and limits, the formula text kept
// in its tag, and its state. The display text is what the number box shows
// (vb::Format of the value in the format), so sentences and formula texts
// quote exactly what the user sees.
struct BuildingField {
    static constexpr double kLimit = 999999999999999.0;
    static constexpr int kRed = 255;
    static constexpr int kBlue = 16711680;
    static constexpr int kBlack = 0;

    double value = 0;
    bool empty = true;
    QString format = QStringLiteral("#,##0");
    double minValue = -kLimit;
    double maxValue = kLimit;
    QString tag;  // formula text
    bool enabled = true;
    int border = 1;  // 0 flat, 1 single
    int foreColor = kBlack;
    bool locked = false;

    // 0 when empty, as the number box reads.
    double number() const { return empty ? 0.0 : value; }
    // Holds exactly v: an empty field is neither 0 nor any other value.
    bool is(double v) const { return !empty && value == v; }
    QString text() const;
    // False, leaving the field as it was, for a value that is not finite or
    // lies outside the limits (the number box refuses it).
    bool setValue(double v);
    void clear();
    // The three looks a field takes: computed (read-only, flat, red), typed
    // (border, black) and summed from a grid (read-only, flat, blue).
    void showComputed();
    void showTyped();
    void showSummed();
};

// The number fields of a screen by control index, and the equal-sign slot
// ("＝" or "≒") of each.
class BuildingFields {
public:
    static constexpr int kCount = 40;
    BuildingFields() { resetSlots(); }
    BuildingField& operator[](int index) { return fields_.at(static_cast<std::size_t>(index)); }
    const BuildingField& operator[](int index) const { return fields_.at(static_cast<std::size_t>(index)); }
    QString& slot(int index) { return slots_.at(static_cast<std::size_t>(index)); }
    const QString& slot(int index) const { return slots_.at(static_cast<std::size_t>(index)); }
    void resetSlots();

private:
    std::array<BuildingField, kCount> fields_{};
    std::array<QString, kCount> slots_{};
};
