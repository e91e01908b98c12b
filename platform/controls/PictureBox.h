#pragma once

#include <QFrame>
#include <QPixmap>

#include <functional>

namespace ctl {

// A picture box: a container with a background colour and a picture drawn
// at its top left corner, as the screens' pages are.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    QPixmap picture() const;
    void setPicture(const QPixmap& picture);
    // The picture is made by `maker` when it is first painted or asked for, so
    // a box that is never shown makes none.
    void setPictureMaker(std::function<QPixmap()> maker);
    // 0 no border, 1 a fixed single border.
    int borderStyle() const { return frameShape() == QFrame::NoFrame ? 0 : 1; }
    void setBorderStyle(int style);

signals:
    void click();
    void mouseDown(int button, int shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    mutable QPixmap picture_;
    mutable std::function<QPixmap()> maker_;
};

}  // namespace ctl
