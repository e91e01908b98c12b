#pragma once

#include "platform/controls/ImEdit.h"

namespace ctl {

// The number box of the screens' number fields (ImNumber1 and the like). It
// holds a value or nothing (an empty box counts as 0) and shows it in its
// format ("###,###,##0.00", "#,##0", "0.00", ...). While it has the focus it
// shows the plain number for editing (no separators, the format's decimals);
// the user can type only what fits the format's decimals and the range. A
// typed key it refuses (a point where the format has no decimals, a sign where
// no negative is allowed, a digit too many) sounds the warning, and so does
// every key typed after it until the typing is interrupted (another key, a
// click, the focus leaving): "80.5" in a box without decimals leaves 80, never
// 805, so the box holds only the start of what was typed.
class ImNumber : public ImEdit {
    Q_OBJECT
public:
    explicit ImNumber(QWidget* parent = nullptr);

    // The value; 0 when the box is empty.
    double value() const { return empty_ ? 0.0 : value_; }
    // Raises vb::VbError 380 when the value lies outside minValue..maxValue.
    void setValue(double v);
    // The same property under its other name.
    double number() const { return value(); }
    void setNumber(double v) { setValue(v); }
    bool isEmpty() const { return empty_; }
    // Empties the box.
    void clearControl();

    // The text as the box shows it without the focus: the value in the
    // format, "" when empty.
    QString text() const override;
    // Reads the text as a number (commas ignored); "" empties the box.
    void setText(const QString& text) override;
    QString selText() const override;

    QString format() const { return format_; }
    void setFormat(const QString& picture);
    // Decimals the format allows.
    int decimals() const { return decimals_; }

    double minValue() const { return min_; }
    double maxValue() const { return max_; }
    // Raises vb::VbError 380 when min > max.
    void setMinMax(double min, double max);

    QColor foreColor() const override { return fore_; }
    void setForeColor(const QColor& color) override;
    // The text colour of negative values.
    QColor negativeColor() const { return negative_; }
    void setNegativeColor(const QColor& color);

    // Up and Down step the value by the increment while the spin is on.
    bool spinEnabled() const { return spin_; }
    void setSpinEnabled(bool on) { spin_ = on; }
    double spinIncrement() const { return spinIncrement_; }
    void setSpinIncrement(double step) { spinIncrement_ = step; }

    // 0: copies take the text as shown; 1: without the thousands separators.
    int clipMode() const { return clipMode_; }
    void setClipMode(int mode) { clipMode_ = mode; }

    // Whether a text typed or pasted into the box, replacing the whole
    // content, would be accepted (commas and full-width digits are read).
    bool accepts(const QString& text) const;

protected:
    QString filterInsertion(const QString& before, int start, int removed,
                            const QString& inserted) const override;
    QString filterTyped(const QString& before, int start, int removed, const QString& typed) override;
    void typingInterrupted() override;
    void readOnlyChanged() override;
    // A figure is one word: "1.00" is not split at its point.
    bool selectsAllOnDoubleClick() const override { return true; }
    void contentEdited() override;
    bool handleOwnKey(int keyCode, int shift) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    QString clipboardText() const override;

private:
    static QString cleanInput(const QString& text);
    bool acceptable(const QString& candidate) const;
    QString editText() const;
    bool contentEmpty() const;  // nothing typed but a sign or a point
    // Whether the content as typed reads as this state.
    bool contentReads(bool empty, double v) const;
    void showValue();
    void applyColour();
    void setState(bool empty, double v);

    bool empty_ = true;
    double value_ = 0.0;
    QString format_;
    int decimals_ = 0;
    void parseFormat(const QString& picture);  // format_ and decimals_
    double min_;
    double max_;
    QColor fore_;
    QColor negative_;
    bool spin_ = false;
    double spinIncrement_ = 1.0;
    int clipMode_ = 0;
    bool editing_ = false;
    // A typed key was refused: the keys typed after it are refused too.
    bool refusing_ = false;
};

}  // namespace ctl
