#pragma once

#include <QFrame>
#include <QPixmap>

namespace ctl {

// A three-dimensional panel: a container with a bevel, a caption, a picture
// and colours; screens also use panels as flat buttons (click).
class SSPanel : public QFrame {
    Q_OBJECT
public:
    enum Bevel : int { BevelNone = 0, BevelInset = 1, BevelRaised = 2 };

    explicit SSPanel(QWidget* parent = nullptr);
    explicit SSPanel(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QPixmap picture() const { return picture_; }
    // Drawn centred (behind the caption).
    void setPicture(const QPixmap& picture);
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment a);
    int bevelOuter() const { return bevel_; }
    void setBevelOuter(int bevel);

signals:
    void click();
    void mouseDown(int button, int shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString caption_;
    QPixmap picture_;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    int bevel_ = BevelRaised;
};

}  // namespace ctl
