#pragma once

#include "screens/building/SikitiScreenModel.h"

#include <QString>
#include <cstdint>

class ClsTMan;
namespace dao {
class Database;
}

// The whole building's 経年減価計 (19), 定率現価計 (24) and 残価率 (20) from the
// group's T_GROUP row; 0 each without a row. Database failures reach the caller.
void LoadIttoRitu(dao::Database& db, std::int32_t report, std::int32_t group, BuildingFields& fields);
// The group's standard-floor comparison price; 0 when there is none or it
// cannot be read.
double GetHyojunHijun(dao::Database& db, std::int32_t report, std::int32_t group);

// What the condominium unit screen shows and stores, without widgets: the
// unit's T_MAN row, the whole building's rates and construction rows (read,
// never written), its annexes, the site-use-right prices and the comparison
// price. The unit is priced by the engine's unit kind.
class frmH60Model : public SikitiScreenModel {
public:
    // ImText1 and ImNumber1 indices with their T_MAN columns (read and written).
    static const Columns& TextColumns();
    static const Columns& NumberColumns();
    // Number fields written but never read: the group's values at saving time.
    static const Columns& SaveOnlyColumns();

    frmH60Model();

    // Report formats that value the unit by comparison as well: the
    // comparison page takes input only for them.
    static bool HijunPageShown(std::int32_t format);
    // The caption of 維持管理の状態 (ImText1(40)) under the report format.
    static QString IjiKanriCaption(std::int32_t format);

    std::int32_t group() const { return group_; }

    // Everything of the unit in the screen's load order, then the prices.
    // Database failures reach the caller; what was read stays.
    void Load(dao::Database& db, dao::Database* mst, std::int32_t report, std::int32_t node) override;
    // The T_MAN row (other columns keep their stored values) and the
    // site-use-right rows; failures raise (the caller holds the transaction).
    void Save(dao::Database& db) override;

    // The price page with the site-use-right prices and their check, then the
    // comparison price.
    void CalcTateKakaku() override;
    // A number field changed by the user (index 0 or 26: the floor areas).
    void NumberChanged(int index);
    // The current floor area, else the registered one, when not 0: into the
    // price area and the comparison area, each followed by its price.
    void CopyYukaMen();
    // The unit's present-value sentence with the market breakdown text;
    // under その他 the typed text stays (false).
    bool MakeManGenkaBun(const QString& marketText);

    // The record read into the fields and the fields written into it.
    void readMan(const ClsTMan& rec);
    void writeMan(ClsTMan& rec) const;

protected:
    const Columns& textColumns() const override { return TextColumns(); }
    const Columns& numberColumns() const override { return NumberColumns(); }

private:
    std::int32_t group_ = 0;
};
