/*
 * Shows a page document in the installed previewer or, when there is none, in the modal preview
 * window.
 */
#include "shell/PagePreview.h"

#include "platform/report/PageDocument.h"

#include "shell/PagePreviewWindow.h"

namespace {

PagePreviewer& installedPreviewer()
{
    static PagePreviewer previewer;
    return previewer;
}

void showViewer(PageDocument& document, QWidget* parent)
{
    // exec returns only when the window has closed, so the document reference the window holds
    // need not outlive this call.
    PagePreviewWindow window(document, parent);
    window.exec();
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
