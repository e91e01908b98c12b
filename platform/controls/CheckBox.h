#pragma once

#include <QCheckBox>

namespace ctl {

// A check box with the values 0 (off), 1 (on) and 2 (grey, set only by the
// program; a click moves it to off).
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);
    explicit CheckBox(const QString& caption, QWidget* parent = nullptr);

    int value() const;
    // Raises vb::VbError 380 outside 0..2.
    void setValue(int v);
    QString caption() const { return QCheckBox::text(); }
    void setCaption(const QString& caption) { setText(caption); }

    // With word wrap on, a caption wider than the control is drawn in lines
    // beside the indicator, broken where the text may break, and the control
    // asks the height its lines take at the width it is given; the caption
    // itself (its text, access key and accessible name) stays as it is.
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

signals:
    // The value changed, by the user or by the program (the Click event).
    void changed();
    void gotFocus();
    void lostFocus();
    void keyPress(int& keyAscii);

protected:
    // A click anywhere in the control's rectangle counts, also beside a
    // caption shorter than the control is wide.
    bool hitButton(const QPoint& pos) const override;
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The indicator and the gap after it; the caption's lines at a width.
    int captionIndent() const;
    QRect captionRect(int textWidth) const;
    static constexpr int kTextFlags = Qt::TextWordWrap | Qt::TextShowMnemonic;

    bool wordWrap_ = false;
};

}  // namespace ctl
