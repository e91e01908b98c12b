#pragma once

#include <QRadioButton>

namespace ctl {

// An option button; the buttons of one container exclude one another.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent = nullptr);
    explicit OptionButton(const QString& caption, QWidget* parent = nullptr);

    bool value() const { return isChecked(); }
    void setValue(bool on) { setChecked(on); }
    QString caption() const { return QRadioButton::text(); }
    void setCaption(const QString& caption) { setText(caption); }

signals:
    // The button became the selected one, by the user or by the program
    // (the Click event).
    void changed();
    void gotFocus();
    void lostFocus();
    void keyPress(int& keyAscii);

protected:
    // A click anywhere in the control's rectangle counts, also beside a
    // caption shorter than the control is wide.
    bool hitButton(const QPoint& pos) const override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

}  // namespace ctl
