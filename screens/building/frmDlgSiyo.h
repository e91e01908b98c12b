#pragma once

#include "screens/general/QuickInputDialog.h"

class QGroupBox;

// "仕様": exterior (structure, roof, outer walls) and interior (inner walls,
// ceiling, floor, equipment, other). The caller's panel kind shows the
// exterior only (1), the interior only in the exterior's place (2) or both;
// the answers of a hidden panel are kept.
class frmDlgSiyo : public QuickInputDialog {
    Q_OBJECT
public:
    explicit frmDlgSiyo(QWidget* parent = nullptr);
    using QuickInputDialog::Open;
    using QuickInputDialog::ShowForm;

    Q_INVOKABLE QString ShowForm(const QString& folder, int report, int node, const QString& bun, int siyoKbn);
    // The opening without the modal loop, with the panel kind.
    void Open(const QString& folder, std::int32_t report, std::int32_t node, const QString& bun,
              std::int32_t siyoKbn);

    QGroupBox* Exterior() const { return exterior_; }
    QGroupBox* Interior() const { return interior_; }

protected:
    QString ComposeBun() override;
    void BeforeLoad() override;
    QString ShownBun(const QString& bun) override;

private:
    QGroupBox* exterior_ = nullptr;
    QGroupBox* interior_ = nullptr;
    std::int32_t kind_ = 0;
};
