#pragma once

#include <QDialog>

class PageDocument;
class QLabel;
class QPushButton;
class QScrollArea;

// The print preview: one page at a time, drawn from the document only when
// shown, at a zoom that fits the whole page, fits its width, or is a fixed
// percentage; each page in its own orientation. It opens where it was last
// closed.
class PagePreviewWindow : public QDialog {
    Q_OBJECT
public:
    enum class Fit { WholePage, PageWidth, Percent };

    PagePreviewWindow(PageDocument& document, QWidget* parent = nullptr);

    void showPage(int page);  // from 0, kept within the document
    void setFit(Fit fit);
    void setPercent(int percent);
    void zoomIn();
    void zoomOut();

    int currentPage() const { return page_; }
    int percent() const { return percent_; }
    QString pageText() const;            // "n / N"
    QSize pageImageSize() const;         // the drawn page in pixels

protected:
    // Every way of closing (閉じる, Esc, the close box) comes here.
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void render();

    PageDocument& document_;
    int page_ = 0;
    Fit fit_ = Fit::WholePage;
    int percent_ = 100;
    QScrollArea* scroll_ = nullptr;
    QLabel* image_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QPushButton* prev_ = nullptr;
    QPushButton* next_ = nullptr;
};
