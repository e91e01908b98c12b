// Windows as a window manager frames them: each lies, frame and all, inside
// the screen's available area.
#include "desktop/DesktopTreeTest.h"

#include "common/widgets/FormRegistry.h"
#include "platform/ui/WindowPlacement.h"
#include "screens/general/ReportScreenFrame.h"
#include "print/ReportFrame.h"
#include "shell/PageDocumentMaker.h"
#include "shell/frmMain.h"
#include "support/DesktopInput.h"
#include "support/ModalPoll.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

namespace {

class WindowFrameTest : public DesktopTreeTest {
protected:
    void SetUp() override
    {
        DesktopTreeTest::SetUp();
        // As the program opens it on a small laptop's screen, once the window
        // manager has it (a state asked for before may go unheard).
        ASSERT_TRUE(desktop::waitFramed(window.main));
        window.main->showMaximized();
        ASSERT_TRUE(desktop::waitUntil([this] {
            return window.main->isMaximized() && window.main->windowHandle()->isExposed() &&
                   !window.main->windowHandle()->frameMargins().isNull() &&
                   window.main->frameGeometry() == window.main->screen()->availableGeometry();
        }));
        ASSERT_TRUE(desktop::waitActive(window.main));
    }
};

TEST_F(WindowFrameTest, ThePreviewLiesInsideTheScreenWithItsFrame)
{
    // The report printer, as the program installs it.
    PageDocumentMaker previous = SetPageDocumentMaker(MakeReportPageDocument);
    struct Restore {
        PageDocumentMaker& maker;
        ~Restore() { SetPageDocumentMaker(std::move(maker)); }
    } restore{previous};
    ASSERT_NE(openScreen(QStringLiteral("frmH30")), nullptr);
    // The tool bars wrap to the maximized window's width in a layout pass of their own.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QToolButton* previewButton = nullptr;
    for (auto* b : window.main->findChildren<QToolButton*>())
        if (b->defaultAction() == window.main->Tool(QStringLiteral("ID_FILE_PREVIEW")) && b->isVisible() &&
            window.main->childAt(window.main->mapFromGlobal(b->mapToGlobal(b->rect().center()))) == b)
            previewButton = b;
    ASSERT_NE(previewButton, nullptr);
    boxes.answer(ui::MsgResult::No);  // 再計算しますか？
    QRect frame, area;
    bool inside = false;
    // The preview once the window manager has framed it.
    ModalPoll preview(ModalPoll::Shown, [](QWidget* m) {
        QWindow* h = m->windowHandle();
        return m->inherits("PagePreviewWindow") && h && h->isExposed() && !h->frameMargins().isNull();
    });
    const bool seen = preview.run([&] { desktop::click(previewButton); }, [&](QWidget* m) {
        // Placed again once framed, the window may still be on its way.
        inside = desktop::waitUntil(
            [&] {
                frame = m->frameGeometry();
                area = ui::availableScreenArea(m, frame);
                return area.contains(frame);
            },
            5000);
        m->close();
    });
    ASSERT_TRUE(seen) << "no preview showed";
    EXPECT_TRUE(inside) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
                        << " area " << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
}

}  // namespace
