// Times the DCF sheet's computation chain on its model: a holding period of
// 99 years and a rent roll of 20 unit rows with rents, common charges, change
// rates, vacancy months and bad-debt rates typed in every year. Prints the
// time of one full chain (CalcRates, CalcNendoShushi) and of one rent-roll
// cell edit (the cell, then CalcShokiChinryo, which ends in the chain), each
// the median of several runs. Then the same model in the DCF window
// (offscreen): one change rate typed into the 可能総収入 grid by keys, the
// window's whole handling of the edit (read, chain, what changed shown
// again). Asserts nothing.
#include "BenchReport.h"
#include "BenchTiming.h"
#include "platform/dao/Transaction.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/income/dcf/DcfRentRoll.h"
#include "screens/income/dcf/frmH74.h"
#include "screens/income/dcf/frmH74Model.h"
#include "support/GridKeys.h"
#include "support/ReportBuilder.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kYears = 99;
constexpr int kRentRows = 20;
const int kRuns = bench::pick(15, 3);

void fill(frmH74Model& m)
{
    using DR = DcfRentRoll;
    m.SetNum(frmH74Model::kTenbai, kYears);
    DcfSheet& rent = m.sheets[frmH74Model::kRentGrid];
    while (rent.Rows() < kRentRows + 1)
        m.RentRowEdited(rent.Rows() - 1);
    for (int r = 1; r <= kRentRows; ++r) {
        rent.SetText(DR::kMeisho, r, QStringLiteral("%1F").arg(r));
        rent.SetNumber(DR::kBai, r, 1 + r % 3);
        rent.SetNumber(DR::kTinMen, r, 100 + r);
        rent.SetNumber(DR::kTan, r, 3000);
        rent.SetNumber(DR::kKyoTan, r, 300);
    }
    m.LayOut();
    for (int r = 1; r <= kRentRows + 1; ++r) {
        for (int y = 2; y <= kYears; ++y) {
            m.sheets[2].SetNumber(2 * y + 2, r, 1.5);
            m.sheets[4].SetNumber(5 * y + 1, r, 1);
        }
        for (int y = 1; y <= kYears; ++y) {
            m.sheets[3].SetNumber(3 * y + 3, r, 0.5);
            m.sheets[5].SetNumber(3 * y + 3, r, 0.25);
        }
    }
    for (int y = 1; y <= kYears; ++y) {
        m.sheets[8].SetNumber(3, y, 90);
        m.sheets[8].SetNumber(7, y, 100);
        m.sheets[9].SetNumber(2, y, 5);
        m.sheets[11].SetNumber(3, y, 3);
        m.sheets[13].SetNumber(2, y, 0.05);
    }
    m.SetNum(frmH74Model::kSonotaMonthly, 50000);
    m.SetNum(40, 300000000);
    m.SetNum(38, 1.4);
    m.SetNum(39, 0.3);
    m.SetNum(frmH74Model::kTateTanka16, 250000);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    frmH74Model m;
    fill(m);
    m.CalcShokiChinryo();  // warm: every sheet at its size once
    std::vector<double> chain;
    std::vector<double> edit;
    for (int i = 0; i < kRuns; ++i) {
        chain.push_back(millis([&] {
            m.CalcRates();
            m.CalcNendoShushi();
        }));
        edit.push_back(millis([&] {
            m.sheets[frmH74Model::kRentGrid].SetNumber(DcfRentRoll::kTan, 7, 3000 + i);
            m.CalcShokiChinryo();
        }));
    }
    std::printf("dcf chain: n = %d, %d rent-roll rows (sheets 2-5 of %d to %d columns)\n", kYears, kRentRows,
                2 * kYears + 3, 5 * kYears + 4);
    std::printf("  full chain (CalcRates, CalcNendoShushi): %.2f ms (median of %d)\n", median(chain), kRuns);
    std::printf("  one rent-roll cell edit (CalcShokiChinryo): %.2f ms (median of %d)\n", median(edit), kRuns);
    std::printf("  check: year %d total monthly rent %.0f\n", kYears, m.sheets[2].Number(2 * kYears + 3, kRentRows + 1));

    // The model stored for an income node, then opened in its window.
    ui::MsgRecorder boxes;
    QTemporaryDir dir;
    dao::Database db;
    BenchReport made;
    if (!MakeBenchReport(dir, "dcf_chain_bench", db, made))
        return 1;
    ReportBuilder b(db, QStringLiteral("ＤＣＦ"));
    m.report = b.report;
    m.node = b.node(6, QStringLiteral("収益"), b.group(QStringLiteral("Ａ"), 1));
    {
        dao::Transaction tx(db);
        m.Save(db);
        tx.commit();
    }
    CloseDB(db);
    frmH74 window;
    window.resize(1180, 800);
    const double first = millis([&] {
        window.Open(made.folder, m.report, m.node);
        window.show();
        QApplication::processEvents();
    });
    window.sspPage_Click(3);
    std::vector<double> typed;
    for (int i = 0; i < kRuns; ++i) {
        typed.push_back(millis([&] {
            keys::typeGridCell(&window, window.Grid(2), 6, 1 + i % kRentRows, QString::number(1 + i % 4));
        }));
    }
    std::printf("  window: opened, loaded, computed and shown: %.2f ms\n", first);
    std::printf("  window: one change rate typed into grid 2 (keys, chain, shown): %.2f ms (median of %d)\n",
                median(typed), kRuns);
    std::printf("  check: grid 2 year 2 first row %s\n", qPrintable(window.Grid(2)->getTextAt(7, 1)));
    window.cmdCancel_Click();
    if (boxes.count() != 0)
        std::printf("  (boxes shown: %s)\n", qPrintable(boxes.texts().join(QStringLiteral(" / "))));
    return 0;
}
