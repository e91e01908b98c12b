#pragma once

#include "document/clsOption.h"
#include "screens/building/core/BuildingField.h"

#include <QString>
#include <cstdint>

namespace dao {
class Database;
}

// What the income screen shows and stores, without widgets: the node's
// T_SHUEKI row in the number fields ImNumber1(0) to (21) (the building
// engine's fields: value, formula tag, state), the method, the print check
// and the two texts; the income price by the direct methods ① to ③ or the DCF
// summary under ④, and the explanatory text. Database failures raise.
class frmH70Model {
public:
    enum Method { kMethod1 = 0, kMethod2 = 1, kMethod3 = 2, kDcf = 3 };
    // Field indices (ImNumber1).
    enum Field {
        kJunShueki = 0, kRate = 1, kShuekiKakaku = 2, kSonotaRitu = 3, kYatinRitu = 4, kSoHiyo = 5,
        kDcfSisan = 6, kSisanKakaku = 7, kGenkaTtl = 8, kHiyoRitu = 9, kFukkiGenkaTtl = 10, kFukkiSisan = 11,
        kFukuriShuka = 12, kDcfKakaku = 13, kFukuriGenka = 14, kTr = 15, kNShomi = 16, kSoShueki = 17,
        kTenbaiNen = 18, kGenkaWari = 19, kFukkiKakaku = 20, kFukkiGenkaWari = 21,
    };
    static constexpr int kFieldCount = 22;

    frmH70Model();

    // LoadFormOptions, ApplyOptionFormats, every field cleared, LoadShueki,
    // LoadDcfResult, CalcShuekiKakaku. Report 0 reads nothing.
    void Load(dao::Database& db, std::int32_t report, std::int32_t node);
    // SaveShueki; nothing without report or node. The caller holds the transaction.
    void Save(dao::Database& db);

    // Every field empty, method ①, texts empty; formats kept.
    void Clear();
    void ApplyOptionFormats();
    void LoadShueki(dao::Database& db);
    void LoadDcfResult(dao::Database& db);
    void SaveShueki(dao::Database& db) const;
    // The method chosen: the fields' states by the method table, then the price.
    void SetMethod(int method);
    void ApplyMethodStates();
    void CalcShuekiKakaku();
    void CalcDcfSummary();
    // The explanatory text for `actualRent` (IsActualRent), through ConvTouten.
    QString MakeShuekiBun(int actualRent) const;
    // 1 when the node's income breakdown row has rent kind 1, else 0.
    static int IsActualRent(dao::Database& db, std::int32_t report, std::int32_t node);
    // The totals of the income and expense breakdown (T_SHUEKIUTI) and of the
    // capitalisation breakdown (T_SHUEKIUTINO2) of `code`, then the price.
    void zpfLoadTableShuekiUti(dao::Database& db, std::int32_t code);
    void zpfLoadTableShuekiUti2(dao::Database& db, std::int32_t code);

    // The yield dialog behind cmdDialog2(button): the kind of yield and the
    // field it serves; -1 for a button that has none.
    int RateDialogKind(int button) const;
    static int RateDialogField(int button);
    // A value the yield dialog handed back: 0 changes nothing, else the field
    // takes it and the price is recomputed. False when nothing changed.
    bool TakeRate(int button, double value);

    // The net-income field takes typing (① with ratio 0, ③ with expenses 0).
    bool NetIncomeTyped() const;

    BuildingFields fields;
    int method = kMethod1;
    int junShuekiChk = 0;   // Check1(0)
    QString riyuBun;        // ImText1(8)
    QString sonotaBun;      // ImText1(1)
    // Method-table states of the controls outside the fields.
    bool sheet3Enabled = false;   // cmdH71(2)
    bool checkEnabled = false;    // Check1(0)
    clsOption option;
    std::int32_t report = 0;
    std::int32_t node = 0;

private:
    double num(int index) const { return fields[index].number(); }
    void put(int index, double value, const QString& tag);
};
