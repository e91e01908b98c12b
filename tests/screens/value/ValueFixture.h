#pragma once

#include "screens/general/QuickInputFixture.h"

#include "platform/controls/SpreadGrid.h"
#include "screens/value/CostValueScreen.h"
#include "support/KeySend.h"

#include "common/widgets/ReportScreens.h"
#include "platform/dao/Transaction.h"
#include "records/ClsTGroup.h"
#include "records/ClsTKakuti.h"
#include "records/ClsTRyuboku.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "screens/value/ValueForms.h"
#include "screens/value/ValueRoutines.h"
#include "screens/value/ValueScreenModel.h"
#include "support/ReportBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QWidget>
#include <memory>

// A report with one valuation group of the format under test: lands 1 (lot
// "1") and 2 (lot "2"), building 3, a site outside the case 5 (kept as a
// land), standing trees 7 and the group's value step; each with its record
// except the trees. The tables are filled by the tests, as the loaders would.
class ValueTest : public QuickInputTest {
protected:
    void build(std::int16_t format)
    {
        ReportBuilder b(hdb, QStringLiteral("評価額算出"));
        report = b.report;
        group = b.group(QStringLiteral("Ａ"), format);
        land1 = b.node(2, QStringLiteral("1"), group, lot("1"));
        land2 = b.node(2, QStringLiteral("2"), group, lot("2"));
        building = b.node(3, QStringLiteral("3"), group);
        outside = b.node(10, QStringLiteral("5"), group);
        trees = b.node(13, QStringLiteral("7"), group);
        for (std::int32_t l : {land1, land2, outside})
            b.row<ClsTToti>(l, {{ClsTToti::col("F_SENYU_RITU"), vb::Variant(0.7)}});
        b.row<ClsTTate>(building, {{ClsTTate::col("F_SENYU_RITU"), vb::Variant(0.7)}});
    }
    // An option of the model's group set, as the set-up reads it.
    static void setOption(ValueScreenModel& m, const char* item, std::int32_t settei)
    {
        m.option.Settei(clsOption::Ref(item), settei);
    }
    // A node's lot number.
    static ReportBuilder::Values lot(const char* no)
    {
        return ReportBuilder::Values{{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QString::fromLatin1(no))}};
    }
    // The valuation rows in tree order: land 1, building, the outside site,
    // the trees, land 2.
    void fillHyoka(ValueScreenModel& m)
    {
        ValueGrid& t = m.grid(value::kHyoka);
        t.clearRows();
        t.addRow(land1, 2, QStringLiteral("土地"), QStringLiteral("1"));
        t.addRow(building, 3, QStringLiteral("建物"), QStringLiteral("3"));
        t.addRow(outside, 10, QStringLiteral("件外敷地"), QStringLiteral("5"));
        t.addRow(trees, 13, QStringLiteral("立木"), QStringLiteral("7"));
        t.addRow(land2, 2, QStringLiteral("土地"), QStringLiteral("2"));
    }
    // Two lots in both lot tables.
    void fillLots(ValueScreenModel& m, const QStringList& lots)
    {
        for (int g : {value::kHosei, value::kKakutiBun}) {
            ValueGrid& t = m.grid(g);
            t.clearRows();
            for (const QString& no : lots) {
                const int r = t.addRow(0, 0, QString(), no);
                t.setText(value::kLotNo, r, no);
            }
        }
    }
    // A model of the group loaded as its screen loads it (`computations`
    // false: without the computations after loading).
    template <class Model = ValueScreenModel>
    std::unique_ptr<Model> loadModel(ValueScreenKind kind, bool computations = true)
    {
        auto m = std::make_unique<Model>(kind);
        m->ReadOptions(hdb, report, group);
        m->Clear();
        m->LoadRecords(hdb);
        if (computations)
            m->LoadComputations();
        return m;
    }
    // A model stored in one transaction, as the screen stores it.
    void saveModel(ValueScreenModel& m)
    {
        dao::Transaction tx(hdb);
        m.Save(hdb);
        tx.commit();
    }
    // The screens opened by name closed and the test's routines and dialogs
    // taken back.
    static void closeScreens()
    {
        ValueRoutines::SetFactory({});
        CostValueScreen::SetSijoDialog({});
        UnloadReportScreens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString column(const QString& table, std::int32_t node, const QString& col)
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM %2 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(col, table),
            {vb::Variant(report), vb::Variant(node)});
        return rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0));
    }
    QString lotColumn(const QString& lotNo, const QString& col)
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM T_KAKUTI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_KAKUTI_NO = ?")
                .arg(col),
            {vb::Variant(report), vb::Variant(group), vb::Variant(lotNo)});
        return rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0));
    }
    std::int32_t rows(const QString& table)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE F_LINK_CODE = ?").arg(table), {vb::Variant(report)});
    }
    void option(std::int32_t node, const QString& item, std::int32_t settei, std::int32_t settei2 = -1)
    {
        clsOption o;
        ReadOptionList(o, hdb, report, node);
        o.Settei(clsOption::Ref(item), settei);
        if (settei2 >= 0)
            o.Settei2(clsOption::Ref(item), settei2);
        WriteOptionList(o, hdb, report, node, true);
    }

    // A value typed by keys into a cell of a value screen's grid.
    static void typeCell(CostValueScreen& s, int grid, int col, int row, const QString& text)
    {
        SpreadGrid* g = s.vaSpread1(grid);
        ASSERT_TRUE(keys::focus(g));
        g->setActiveCell(col, row);
        keys::type(text);
        keys::enter();
    }
    // The window grabbed to a PNG in $QS_SHOTS (else the temporary folder).
    static void shot(QWidget& w, const QString& name)
    {
        const QString dir = qEnvironmentVariableIsSet("QS_SHOTS") ? qEnvironmentVariable("QS_SHOTS") : QDir::tempPath();
        w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    std::int32_t group = 0, land1 = 0, land2 = 0, building = 0, outside = 0, trees = 0;
};

// A value test whose screens open by name: the screens' forms registered,
// every screen closed afterwards.
class ValueFormsTest : public ValueTest {
protected:
    void SetUp() override
    {
        ValueTest::SetUp();
        RegisterValueForms();
    }
    void TearDown() override
    {
        closeScreens();
        ValueTest::TearDown();
    }
};

// The master editor by name ("frmMst"), answering what the test set.
class MstStub : public QWidget {
    Q_OBJECT
public:
    static inline QString answer;
    static inline QString title;
    Q_INVOKABLE QString ShowForm(const QString&, const QString& kind, bool, int)
    {
        title = kind;
        return answer;
    }
};

// The difference-rate breakdown by name as CallKobetu opens it, answering
// what the test set and keeping what it was asked.
class KobetuDialogStub : public QWidget {
    Q_OBJECT
public:
    static inline QString answer;
    static inline QVariantList asked;
    Q_INVOKABLE QString ShowForm(const QString& folder, int kind, int report, int node, double ritu, int waseki,
                                 int keta, int jirei, int round, const QString& dbKind)
    {
        asked = {folder, kind, report, node, ritu, waseki, keta, jirei, round, dbKind};
        return answer;
    }
};

// A value screen with its grid cells' masters and its step key in reach.
template <class Screen>
class CellMasterOf : public Screen {
public:
    using Screen::Screen;
    QString master(int grid, int col) const { return this->GridCellMaster(this->vaSpread1(grid), col, 1); }
    QString stepKey() { return this->StepKey(); }
};

// Routines that count what the screen asks of them; the row computation
// makes the trial price the base price and the appraised value the same,
// the lump sum adds the appraised values, the correction texts are fixed.
class CountingRoutines : public ValueRoutines {
public:
    struct Counts {
        int setup = 0, loads = 0, rows = 0, sums = 0, hosei = 0, hoseiRitu = 0;
        int lastFlag = 99;
    };
    explicit CountingRoutines(std::shared_ptr<Counts> c) : c_(std::move(c)) {}

    void SetupSpreadCols(ValueScreenModel&) override { ++c_->setup; }
    void LoadTotiRows(ValueScreenModel&, dao::Database&) override { ++c_->loads; }
    void LoadTateRows(ValueScreenModel&, dao::Database&) override { ++c_->loads; }
    void LoadHyokaRows(ValueScreenModel&, dao::Database&) override { ++c_->loads; }
    void LoadKakutiRows(ValueScreenModel&, dao::Database&) override { ++c_->loads; }
    void CalcHyokaRow(ValueScreenModel& m, int row, int flag) override
    {
        ++c_->rows;
        c_->lastFlag = flag;
        ValueGrid& t = m.grid(value::kHyoka);
        const auto& h = m.hyoka();
        t.setValue(h.sisan, row, t.value(h.kiso, row) * (t.value(h.sijo, row) == 0 ? 1 : t.value(h.sijo, row)));
        t.setValue(h.hyoka, row, t.value(h.sisan, row));
        // An appraised value that follows the row brings the lump sum along.
        if (flag != 0)
            CalcIkkatuKakaku(m);
    }
    void CalcIkkatuKakaku(ValueScreenModel& m) override
    {
        ++c_->sums;
        const ValueGrid& t = m.grid(value::kHyoka);
        double sum = 0;
        for (int r = 1; r <= t.rowCount(); ++r)
            sum += t.value(m.hyoka().hyoka, r);
        m.ikkatu.setValue(sum);
        m.ikkatu.tag = QStringLiteral(" + sum");
    }
    QString MakeHoseiBun(ValueScreenModel&, dao::Database&, int row) override
    {
        ++c_->hosei;
        return row == 2 ? QString() : QStringLiteral("補正%1\r\n二行目").arg(row);
    }
    QString MakeHoseiRituBun(ValueScreenModel&, dao::Database&) override
    {
        ++c_->hoseiRitu;
        return QStringLiteral("ア　市場性修正率：必要なし");
    }

private:
    std::shared_ptr<Counts> c_;
};
