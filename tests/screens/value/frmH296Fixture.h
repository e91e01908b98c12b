#pragma once

#include "ManValueFixture.h"

#include "common/widgets/FormRegistry.h"
#include "document/OptionRows.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "records/ClsTShueki.h"
#include "screens/value/frmH296Model.h"
#include "support/KeySend.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A standard condominium group (format 16 unless told): units under the
// group with their building, site-right, cost and comparison prices, an
// optional income node, and the group's options as each test sets them.
class H296Test : public ManValueTest {
protected:
    using M = frmH296Model;
    struct Unit {
        double kiso = 0, sikiti = 0, hijun = 0;
    };
    void buildGroup(const std::vector<Unit>& us, std::int16_t format = 16, bool withIncome = false)
    {
        ReportBuilder b(hdb, QStringLiteral("標準書式"));
        startGroup(b, format);
        addUnits(b, us);
        if (withIncome)
            addIncome(b);
        plainOptions();
    }
    // Units directly under the group, numbered from 101.
    void addUnits(ReportBuilder& b, const std::vector<Unit>& us)
    {
        units.clear();
        for (std::size_t i = 0; i < us.size(); ++i) {
            const std::int32_t u = b.node(5, QString::number(101 + int(i)), group);
            b.row<ClsTMan>(u, {{ClsTMan::col("F_KISO_KAKAKU"), vb::Variant(us[i].kiso)},
                               {ClsTMan::col("F_SIKITI_KAKAKU"), vb::Variant(us[i].sikiti)},
                               {ClsTMan::col("F_SEKI_KAKAKU"), vb::Variant(us[i].kiso + us[i].sikiti)},
                               {ClsTMan::col("F_HIJUN_KAKAKU"), vb::Variant(us[i].hijun)},
                               {ClsTMan::col("F_KOBETU_RITU"), vb::Variant(0.0)}});
            units.push_back(u);
        }
    }
    // The group of the format with its row: the cost price alone carries the
    // value unless a case weighs otherwise.
    void startGroup(ReportBuilder& b, std::int16_t format)
    {
        report = b.report;
        group = b.group(QStringLiteral("Ｓ"), format);
        b.row<ClsTGroup>(group, {{ClsTGroup::col("F_SHUEKI_TOTAL"), vb::Variant(777777.0)},
                                 {ClsTGroup::col("F_SEKISAN_KAJU"), vb::Variant(1.0)},
                                 {ClsTGroup::col("F_HIJUN_KAJU"), vb::Variant(0.0)},
                                 {ClsTGroup::col("F_SHUEKI_KAJU"), vb::Variant(0.0)}});
    }
    void addIncome(ReportBuilder& b)
    {
        income = b.node(6, QStringLiteral("収益"), group);
        b.row<ClsTShueki>(income, {{ClsTShueki::col("F_SHUEKI_KAKAKU"), vb::Variant(1500000.0)}});
    }
    // Plain defaults the cases change: whole yen, computed values, no share columns.
    void plainOptions()
    {
        setOption(group, "調整後価格", 1);
        setOption(group, "占有減価", 1);
        setOption(group, "共有持分割合", 0);
        setOption(group, "一括価格", 0);
        setOption(group, "その他の控除減価", 0);
        setKeta(group, "構成割合", 2);
    }
    void setOption(std::int32_t node, const char* item, std::int32_t settei)
    {
        option(node, QString::fromUtf8(item), settei);
    }
    std::unique_ptr<M> loadH296() { return loadAs<M>(); }
    // The group loaded by a screen of this family.
    template <class Model>
    std::unique_ptr<Model> loadAs()
    {
        auto m = std::make_unique<Model>();
        m->ReadOptions(hdb, report, group);
        m->Load(hdb);
        m->LoadComputations();
        return m;
    }
    void saveH296(M& m)
    {
        dao::Transaction tx(hdb);
        m.Save(hdb);
        tx.commit();
    }
    double num(const QString& table, std::int32_t node, const char* col)
    {
        return CnvNumVal(vb::Variant(column(table, node, QString::fromLatin1(col))));
    }

    std::vector<std::int32_t> units;
};

// The arrears and other-deduction breakdowns by name, answering what the test set.
class H296KojoStub : public QWidget {
    Q_OBJECT
public:
    static inline int answer = 0;
    static inline double ritu = 0, gokei = 0, price = -1;
    Q_INVOKABLE int ShowForm(const QString&, int, int, double p)
    {
        price = p;
        return answer;
    }
    Q_INVOKABLE double SonotaRitu() { return ritu; }
    Q_INVOKABLE double SonotaGokei() { return gokei; }
};

// A window test of the standard condominium family over the group `Base`
// builds: the deduction, factor and master dialogs answered by stubs, the
// screen opened on the group.
template <class Base, class Screen>
class ManWindowTest : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        RegisterForm(QStringLiteral("frmDlgTaino"), [] { return new H296KojoStub; });
        RegisterForm(QStringLiteral("frmDlgSonotaKojo"), [] { return new H296KojoStub; });
        RegisterForm(QStringLiteral("frmDlgKobetu2"), [] { return new ManKobetu2Stub; });
        RegisterForm(QStringLiteral("frmDlgKobetu"), [] { return new KobetuDialogStub; });
        RegisterForm(QStringLiteral("frmMst"), [] { return new MstStub; });
    }
    std::unique_ptr<Screen> open(bool show = false) { return this->template openWindow<Screen>(show); }

    ui::MsgRecorder boxes;
};
