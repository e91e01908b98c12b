#include "shell/PagePreview.h"

#include "platform/report/PageDocument.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

PagePreviewer& installedPreviewer()
{
    static PagePreviewer previewer;
    return previewer;
}

// Pages at about screen size: 96 dots per inch.
constexpr double kPreviewDpi = 96.0;

void showViewer(PageDocument& document, QWidget* parent)
{
    document.run();
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("印刷プレビュー"));
    auto* pages = new QWidget;
    auto* column = new QVBoxLayout(pages);
    for (int i = 0; i < document.pageCount(); ++i) {
        const QSizeF size = document.pageSize(i) * (kPreviewDpi / 1440.0);
        QImage image(size.toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        document.renderPage(i, painter, QRectF(QPointF(0, 0), size));
        painter.end();
        auto* label = new QLabel;
        label->setPixmap(QPixmap::fromImage(image));
        column->addWidget(label, 0, Qt::AlignHCenter);
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(pages);
    scroll->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(scroll);
    dialog.resize(860, 900);
    dialog.exec();
}

}  // namespace

PagePreviewer SetPagePreviewer(PagePreviewer previewer)
{
    PagePreviewer previous = std::move(installedPreviewer());
    installedPreviewer() = std::move(previewer);
    return previous;
}

void ShowPagePreview(PageDocument& document, QWidget* parent)
{
    if (installedPreviewer())
        installedPreviewer()(document, parent);
    else
        showViewer(document, parent);
}
