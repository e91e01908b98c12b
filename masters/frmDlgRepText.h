#pragma once

#include "common/widgets/ClaSpread.h"
#include "platform/controls/SpreadGrid.h"

#include <QDialog>


// "置換文字列": the markers a sentence may hold, one per row of a fixed grid;
// the chosen marker goes into the sentence (ShowRepText).
class frmDlgRepText : public QDialog {
    Q_OBJECT
public:
    explicit frmDlgRepText(QWidget* parent = nullptr);

    // Shows the dialog modally; the chosen marker, "" when cancelled.
    Q_INVOKABLE QString ShowForm();

    SpreadGrid* grid() const { return grid_; }
    // "OK": the active row's marker, else "行を選択してください。" and the dialog stays.
    void pressOK();

private:
    SpreadGrid* grid_ = nullptr;
    ClaSpread spread_;
    QString result_;
};
