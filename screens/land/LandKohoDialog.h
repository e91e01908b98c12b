#pragma once

#include "screens/land/LandQuickInputDialog.h"

namespace ctl {
class ImText;
}

// The frame of the three public-law dialogs: beside the sentence, the item box
// "項目：" whose lines name the regulation on the same line of the sentence.
// "評価書へ代入" hands the item text back with the sentence; cancelling or
// closing leaves the caller's item text as it was. No unified lots.
class LandKohoDialog : public LandQuickInputDialog {
    Q_OBJECT
public:
    // The caller's item text is replaced by the item box's on OK.
    QString ShowForm(const QString& folder, int report, int node, QString& komoku, const QString& bun);
    // By name: the item text to hand back is then read with Komoku().
    Q_INVOKABLE QString ShowForm(const QString& folder, int report, int node, const QString& komoku,
                                 const QString& bun);
    Q_INVOKABLE QString Komoku() const { return komoku_; }
    ctl::ImText* ItemBox() const { return items_; }

protected:
    LandKohoDialog(const QString& formName, const QString& title, QWidget* parent = nullptr);

    // 区域区分 (with the code field `withUse` false: alone), 用途地域 and the
    // coverage and floor-area ratios of the residential and farmland dialogs.
    void AddPlanningRows(bool withUse);
    // A code field and its name field on one row.
    void AddCodeRow(const QString& label, int codeIndex, const char* codeColumn, const char* table, int nameIndex,
                    const char* nameColumn);
    // Their answers; the fifth and last rows are the dialog's.
    KohoAnswers PlanningAnswers() const;
    // Puts the item text into the item box and gives the sentence.
    QString Compose(const KohoBun& bun);
    void done(int r) override;

private:
    ctl::ImText* items_ = nullptr;
    QString komoku_;
};
