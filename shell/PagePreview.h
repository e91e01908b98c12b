#pragma once

#include <functional>

class PageDocument;
class QWidget;

// The modal viewer of a page document (PagePreviewWindow), released when it
// closes. Tests replace it.
using PagePreviewer = std::function<void(PageDocument& document, QWidget* parent)>;
// Replaces the viewer; an empty one restores the window. Returns the previous one.
PagePreviewer SetPagePreviewer(PagePreviewer previewer);
void ShowPagePreview(PageDocument& document, QWidget* parent);
