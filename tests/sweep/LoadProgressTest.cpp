// The main window's progress bar while the income and value screens load and
// save: the income screen counts 0 to 2 as it loads, the DCF screen and the
// value screens 0 to 3, every save 0 to 3 (each loader and writer a step, the
// bar stopping at its end), and the two breakdown screens show no progress at
// all. Each screen is opened as a person opens it: by a click on its node, or
// on the income screen's button.
#include "sweep/TreeWindowsFixture.h"

#include "common/widgets/FormLifetime.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/SSCommand.h"
#include "screens/general/ModalReportScreen.h"
#include "screens/income/frmH70.h"
#include "sweep/ModalDriver.h"

#include <QAction>
#include <QProgressBar>
#include <QToolButton>

#include <map>
#include <vector>

namespace {

// Each advance of the bar, as the value it reached and the end it counts to.
struct Step {
    int value;
    int maximum;
};

class LoadProgressTest : public TreeWindowsTest {
protected:
    void SetUp() override
    {
        TreeWindowsTest::SetUp();
        QProgressBar* bar = window.main->ProgressBar();
        QObject::connect(bar, &QProgressBar::valueChanged, bar,
                         [this, bar](int value) { steps.push_back({value, bar->maximum()}); });
    }

    // "value/maximum" of every advance (the bar's own resets to 0 left out).
    std::string advances() const
    {
        std::string out;
        for (const Step& s : steps)
            if (s.value > 0)
                out += std::to_string(s.value) + "/" + std::to_string(s.maximum) + " ";
        return out;
    }
    // The advances of the last run (after the bar was last put back to 0):
    // a screen opened from the tree loads after the one before it saved.
    std::vector<Step> lastRun() const
    {
        std::vector<Step> run;
        for (const Step& s : steps) {
            if (s.value == 0 && !run.empty() && &s != &steps.back())
                run.clear();
            if (s.value > 0)
                run.push_back(s);
        }
        return run;
    }
    std::vector<Step> allRuns() const
    {
        std::vector<Step> run;
        for (const Step& s : steps)
            if (s.value > 0)
                run.push_back(s);
        return run;
    }
    // Each advance of the run counts to `maximum`, and the run reaches
    // `reached` (every loader and writer moves the bar one step).
    void expectCountsTo(const std::vector<Step>& run, int maximum, int reached) const
    {
        ASSERT_FALSE(run.empty()) << "the bar did not move";
        for (const Step& s : run)
            EXPECT_EQ(s.maximum, maximum) << advances();
        EXPECT_EQ(run.back().value, reached) << advances();
    }
    void expectCountsTo(const std::vector<Step>& run, int maximum) const { expectCountsTo(run, maximum, maximum); }
    // The bar is back at 0 of 3, as every load and save leaves it.
    void expectReset() const
    {
        QProgressBar* bar = window.main->ProgressBar();
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(bar->maximum(), 3);
    }

    QToolButton* toolButton(const char* id) const { return window.toolButton(QString::fromLatin1(id)); }

    std::vector<Step> steps;
};

// The screens of the tree, the end their load counts to and the step their
// save reaches (the income screen has one writer).
struct Ends {
    int load;
    int save;
};
const std::map<QString, Ends> kLoadEnd = {
    {"frmH70", {2, 1}},  {"frmH21", {3, 3}},  {"frmH211", {3, 3}}, {"frmH217", {3, 3}},
    {"frmH293", {3, 3}}, {"frmH294", {3, 3}}, {"frmH295", {3, 3}}, {"frmH298", {3, 3}},
};

TEST_F(LoadProgressTest, EachScreenOfTheTreeCountsItsLoadAndSaveToItsEnd)
{
    QSet<QString> seen;
    for (QTreeWidgetItem* node : allItems()) {
        const QString name = screenNameOf(node);
        const auto end = kLoadEnd.find(name);
        if (end == kLoadEnd.end() || seen.contains(name))
            continue;
        seen << name;
        SCOPED_TRACE(name.toStdString());
        steps.clear();
        QWidget* screen = openFromTree(node);
        ASSERT_NE(screen, nullptr);
        {
            SCOPED_TRACE("load");
            expectCountsTo(lastRun(), end->second.load);
            expectReset();
        }
        steps.clear();
        QToolButton* save = toolButton("ID_FILE_SAVE");
        ASSERT_NE(save, nullptr);
        mouse::click(save);
        {
            SCOPED_TRACE("save");
            expectCountsTo(allRuns(), 3, end->second.save);
            expectReset();
        }
    }
    for (const auto& [name, end] : kLoadEnd)
        EXPECT_TRUE(seen.contains(name)) << name.toStdString();
}

// The income screen's sub-screens, each by its button under the method that offers it.
struct SubScreen {
    int button;  // cmdH71(i)
    int method;  // Option1(i) clicked first
    const char* screen;
    int end;  // 0: no progress
};

TEST_F(LoadProgressTest, TheIncomeSubScreensCountTheirLoadAndSaveOrShowNoProgress)
{
    const SubScreen cases[] = {
        {0, 0, "frmH75", 0},
        {2, 2, "frmH76", 0},
        {1, 3, "frmH74", 3},
    };
    QTreeWidgetItem* income = nullptr;
    for (QTreeWidgetItem* node : allItems())
        if (!income && screenNameOf(node) == QStringLiteral("frmH70"))
            income = node;
    ASSERT_NE(income, nullptr);
    auto* h70 = qobject_cast<frmH70*>(openFromTree(income));
    ASSERT_NE(h70, nullptr);
    ModalDriver driver;
    for (const SubScreen& c : cases) {
        SCOPED_TRACE(c.screen);
        ctl::OptionButton* method = h70->Option1[c.method];
        h70->ScrollToControl(method);
        mouse::click(method, QPoint(8, method->height() / 2));  // on its round button
        ASSERT_TRUE(method->value());
        ctl::SSCommand* button = h70->cmdH71[c.button];
        h70->ScrollToControl(button);
        ASSERT_TRUE(button->isVisible() && button->isEnabled());
        steps.clear();
        QString opened;
        // The driver closes the screen by its close box: it saves.
        EXPECT_TRUE(driver.run([button] { mouse::click(button); }, [&opened](QWidget* m) { opened = FormClassName(m); }));
        EXPECT_EQ(opened.toStdString(), c.screen);
        if (c.end == 0)
            EXPECT_EQ(advances(), "");
        else
            expectCountsTo(allRuns(), c.end);
    }
    EXPECT_TRUE(driver.unexpected.isEmpty()) << driver.unexpected.join(QLatin1Char('\n')).toStdString();
}

// The DCF screen counts its load to 3 and saves under the report code alone:
// opened for a property code 0 by its caller's call and closed by its close
// box, it still writes.
TEST_F(LoadProgressTest, TheDcfScreenSavesUnderTheReportCodeAlone)
{
    auto* h74 = qobject_cast<ModalReportScreen*>(NewFormByName(QStringLiteral("frmH74")));
    ASSERT_NE(h74, nullptr);
    ModalDriver driver;
    int result = -1;
    std::vector<Step> load;
    EXPECT_TRUE(driver.run([&] { result = h74->ShowForm(data, report, 0); },
                           [&](QWidget*) {
                               load = allRuns();
                               steps.clear();
                           }));
    EXPECT_EQ(result, 1);
    {
        SCOPED_TRACE("load");
        expectCountsTo(load, 3);
    }
    SCOPED_TRACE("save");
    expectCountsTo(allRuns(), 3);
    ReleaseForm(h74);
    EXPECT_TRUE(driver.unexpected.isEmpty()) << driver.unexpected.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
