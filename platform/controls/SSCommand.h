#pragma once

#include <QPixmap>
#include <QPushButton>

namespace ctl {

// A command button with a caption, a picture and colours
// (ctl::setBackColor / setForeColor); its Click is QPushButton::clicked.
// Buttons are not part of the Enter order.
class SSCommand : public QPushButton {
    Q_OBJECT
public:
    explicit SSCommand(QWidget* parent = nullptr);
    explicit SSCommand(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return QPushButton::text(); }
    void setCaption(const QString& caption) { setText(caption); }
    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap& picture);

private:
    QPixmap picture_;
};

}  // namespace ctl
