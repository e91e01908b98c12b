#pragma once

#include <QFrame>
#include <QPixmap>

namespace ctl {

// A picture box: a container with a background colour and a picture drawn
// at its top left corner, as the screens' pages are.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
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
    QPixmap picture_;
};

}  // namespace ctl
