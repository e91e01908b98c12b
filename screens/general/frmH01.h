#pragma once

#include "document/clsOption.h"
#include "screens/general/ReportScreenFrame.h"

class OutlinePicture;
class QGridLayout;
class QSpacerItem;

// A valuation group (グループ): its report format, chosen from the 21 formats,
// with the outline of the format's steps below the list. Only F_SHOSIKI_TYPE
// of the group node's own T_TREE row is written.
class frmH01 : public ReportScreenFrame {
    Q_OBJECT
public:
    explicit frmH01(QWidget* parent = nullptr);

    // Draws the outlines first unless the screen is to stay hidden, so that
    // the page is sized with room for them.
    Q_INVOKABLE void ShowForm(const QString& strFolder, std::int32_t lngCode, std::int32_t lngBknCode,
                              bool blnShow = true) override;

    // picDoc(0) to picDoc(12).
    ctl::ControlArray<OutlinePicture> picDoc{QStringLiteral("picDoc")};
    // The outline on view; -1 when none is.
    int VisibleOutline() const;

protected:
    // Every load sets all the screen shows: the recalculation opens it again for the next node.
    bool OpensAgain() const override { return true; }
    void FillLists() override;
    void BeforeClear() override;
    void LoadRecords(dao::Database& db) override;
    void SaveRecords(dao::Database& db) override;

private:
    void ShowOutline();
    // Draws every outline and keeps the page's room for the largest; a
    // screen that stays hidden has them undrawn.
    void DrawOutlines();

    clsOption option_;
    QGridLayout* page_ = nullptr;
    QSpacerItem* room_ = nullptr;
    bool drawn_ = false;
};
