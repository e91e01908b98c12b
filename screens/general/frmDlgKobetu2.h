#pragma once

#include "document/clsOption.h"
#include "screens/general/QuickInputDialog.h"

namespace ctl {
class ImNumber;
}

// "個別格差" of a condominium unit: floor level × position × grade, kept in
// the unit's T_KANI row, the product rounded by the option item "個別格差".
// Hands back the result field's value instead of a sentence; it has no master
// lists, so its list stays hidden and its master entries disabled.
class frmDlgKobetu2 : public QuickInputDialog {
    Q_OBJECT
public:
    explicit frmDlgKobetu2(QWidget* parent = nullptr);

    // The result after "評価書へ代入"; 0 after "ｷｬﾝｾﾙ" or the close box.
    // `ritu`, when not 0, is shown in the result field at opening.
    Q_INVOKABLE double ShowForm(const QString& folder, int report, int node, double ritu);
    double Ritu() const { return ritu_; }

protected:
    // Computes the product into the product and result fields; no sentence.
    QString ComposeBun() override;
    void BeforeLoad() override;
    void done(int r) override;

private:
    // Shows a value in the product or result box; one the box cannot hold
    // leaves it empty and raises the error box once, until a value fits again.
    void showResult(ctl::ImNumber* box, double value);

    clsOption option_;
    double ritu_ = 0;
    bool computing_ = false;
    bool unshown_ = false;
};
