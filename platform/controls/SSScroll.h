#pragma once

#include <QScrollArea>

namespace ctl {

// The scroll container of a screen's pages. Pages and fields go on its canvas
// and keep their positions on it (content coordinates); hPosition and
// vPosition are the scroll positions, the scroll size the canvas's size.
class SSScroll : public QScrollArea {
    Q_OBJECT
public:
    explicit SSScroll(QWidget* parent = nullptr);

    QWidget* canvas() const { return canvas_; }
    // The container whose canvas the widget is; nullptr when it is none.
    static SSScroll* ofCanvas(const QWidget* w);

    int hPosition() const;
    void setHPosition(int x);
    int vPosition() const;
    void setVPosition(int y);

    int scrollWidth() const;
    int scrollHeight() const;
    void setScrollSize(int width, int height);
    // The size of the visible area.
    int visibleWidth() const;
    int visibleHeight() const;

    bool border() const { return frameShape() != QFrame::NoFrame; }
    void setBorder(bool on);
    QColor backColor() const;
    void setBackColor(const QColor& color);

signals:
    // A scroll position changed, by the user or by the program.
    void scrolled();
    // The user moves the view (wheel, scroll bar, keys); sent before the
    // position changes. The program's own scrolling sends only `scrolled`.
    void userScrolled();

private:
    QWidget* canvas_;
};

}  // namespace ctl
