#pragma once

#include "screens/general/QuickInputDialog.h"

// "品等": the grade of a building, one answer from the five-grade list.
class frmDlgHinto : public QuickInputDialog {
    Q_OBJECT
public:
    explicit frmDlgHinto(QWidget* parent = nullptr);

protected:
    // The same one-field dialog for another column (保守管理).
    frmDlgHinto(const QString& formName, const QString& title, const QString& column, QWidget* parent);
    QString ComposeBun() override;
};
