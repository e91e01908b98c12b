#pragma once

#include <QLabel>

namespace ctl {

// A label: a caption in the label's colours.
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
};

}  // namespace ctl
