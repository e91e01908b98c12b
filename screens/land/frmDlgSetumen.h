#pragma once

#include "screens/land/LandQuickInputDialog.h"
#include "screens/land/SetumenRows.h"

// "接面道路": the roads the group's land fronts, one per row of a grid of
// eight, kept as the group's eight T_SETUMEN rows. The road cells offer their
// masters as combo lists; there is no pick list and no edit menu. The
// punctuation option is applied only to the sentence handed back.
class frmDlgSetumen : public LandQuickInputDialog {
    Q_OBJECT
public:
    explicit frmDlgSetumen(QWidget* parent = nullptr);
    ~frmDlgSetumen() override;

    SpreadGrid* RoadGrid() const { return roads_; }
    // The grid's rows as roads.
    std::vector<SetumenRoad> Roads() const;
    void SetRoads(const std::vector<SetumenRoad>& roads);
    // "行挿入": an empty row at the current row, the last one dropped; nothing
    // on the last row.
    void InsertRoad();
    // "行削除": asks, then removes the current row; the last row becomes empty.
    void DeleteRoad();

protected:
    QString ComposeBun() override;
    QString TakenBun(const QString& bun) override;
    void BeforeLoad() override;
    void LoadAnswers(dao::Database& db, std::int32_t report, std::int32_t node) override;
    void SaveAnswers(dao::Database& db, std::int32_t report, std::int32_t node) override;

private:
    SpreadGrid* roads_ = nullptr;
    ClaSpread road_;
};
