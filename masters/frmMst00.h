#pragma once

#include "masters/MstArchiveImport.h"

#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// "ＦＤ読込": loads a prefecture's municipality data from the land agency's
// medium into the master editor's grid, or every prefecture straight into the
// master database. The reading and saving live in MstArchiveImport.
//
// The editor calls ShowForm by name with itself, its grid (the SpreadGrid its
// ClaSpread wraps), the import number (3, 6, 7) and its chosen prefecture.
// A bulk run selects the editor's last prefecture through its combo "cboKbn"
// first (the editor saves what it showed), stores every prefecture itself and
// then puts the rows of the prefecture the editor shows into its grid, so the
// grid and the stored rows agree.
class frmMst00 : public QDialog {
    Q_OBJECT
public:
    explicit frmMst00(QWidget* parent = nullptr);

    // Sets the label, shows the window modally; 0 when it closes.
    Q_INVOKABLE int ShowForm(QObject* owner, QObject* grid, int importNo, int prefecture);
    // The readers of imports 3, 7 and 6 for the folder text and the
    // prefecture; `bulk` suppresses the confirmation. True when the grid got rows.
    Q_INVOKABLE bool TXT_SIKUCHOU(bool bulk);
    Q_INVOKABLE bool TXT_KIJUNTI(bool bulk);
    Q_INVOKABLE bool TXT_HYOJUNTI(bool bulk);

    // ShowForm without showing: binds the owner, grid, import and prefecture.
    void prepare(QObject* owner, QObject* grid, int importNo, int prefecture);

    // The buttons' work, as the user starts it.
    void browse();     // "参照(&R)"
    void readOne();    // "読込開始"
    void readAll();    // "一括読込開始"

    QLineEdit* folderEdit() const { return txtFolder_; }
    QLineEdit* statusEdit() const { return txtStatus_; }
    QLabel* fileLabel() const { return lblFile_; }

private:
    bool runReader(std::int32_t importNo, bool bulk);
    // Replaces the grid's rows by these (grid column i + 1 holds F_COLi).
    void fillGrid(const std::vector<MstArchiveImport::Row>& rows);
    SpreadGrid* grid() const;

    QPointer<QObject> owner_;
    QPointer<SpreadGrid> grid_;
    std::int32_t importNo_ = 3;
    std::int32_t prefecture_ = 0;
    QLineEdit* txtFolder_ = nullptr;
    QLineEdit* txtStatus_ = nullptr;
    QLabel* lblFile_ = nullptr;
    QPushButton* cmdOne_ = nullptr;
    QPushButton* cmdAll_ = nullptr;
};
