#pragma once

#include <functional>

class PageDocument;
class QWidget;

// The modal viewer of a page document: every page one under the other, as
// the printer would draw it. Tests replace it.
using PagePreviewer = std::function<void(PageDocument& document, QWidget* parent)>;
// Replaces the viewer; an empty one restores the window. Returns the previous one.
PagePreviewer SetPagePreviewer(PagePreviewer previewer);
void ShowPagePreview(PageDocument& document, QWidget* parent);
