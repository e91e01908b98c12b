#pragma once

#include <QLabel>

namespace ctl {

// A label: a caption in the label's colours. A one-line caption given less
// room than it needs wraps and shrinks to the room (ctl::CaptionFit) rather
// than being cut.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return QLabel::text(); }
    void setCaption(const QString& caption) { setText(caption); }

signals:
    void click();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace ctl
