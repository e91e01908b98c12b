// Times the screens' input boxes as a screen loaded hidden uses them: made
// under a hidden page, given a text, deleted with it. One-line text and number
// boxes, and multi-line text boxes beside them; a bare line edit as the
// reference. Prints microseconds per box.
#include "BenchTiming.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

template <class Box = ctl::ImEdit, class Make>
void timeBoxes(const char* what, Make make)
{
    constexpr int kBoxes = 300;
    const int kRounds = bench::pick(10, 2);
    double build = 0, fill = 0, drop = 0;
    for (int r = 0; r < kRounds; ++r) {
        auto page = std::make_unique<QWidget>();
        std::vector<Box*> boxes;
        build += millis([&] {
            for (int i = 0; i < kBoxes; ++i)
                boxes.push_back(make(page.get()));
        });
        fill += millis([&] {
            for (int i = 0; i < kBoxes; ++i)
                boxes[std::size_t(i)]->setText(QString::number(i * 1234));
        });
        drop += millis([&] { page.reset(); });
    }
    const double n = double(kBoxes) * kRounds / 1000.0;  // ms -> us per box
    std::printf("  %-28s made %7.2f us, text set %7.2f us, deleted %7.2f us per box\n", what, build / n, fill / n,
                drop / n);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("edit_box_bench: boxes under a hidden page\n");
    timeBoxes("one-line text box", [](QWidget* p) { return new ctl::ImText(p); });
    timeBoxes("number box", [](QWidget* p) { return new ctl::ImNumber(p); });
    timeBoxes("multi-line text box", [](QWidget* p) {
        auto* t = new ctl::ImText(p);
        t->setMultiLine(true);
        return t;
    });
    // The floor a one-line box built on a line edit would start from.
    timeBoxes<QLineEdit>("bare line edit (reference)", [](QWidget* p) { return new QLineEdit(p); });
    return 0;
}
