#pragma once

#include <QDialog>

class QLineEdit;
class QSpinBox;

// The folder options: master, data root, template and standard-lot master
// folders and the catalogue's print scale, stored in DefStyle.ini [frmMain]
// and taken into the folder settings at once.
class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    // Fills the fields and shows the dialog modally; false only for ｷｬﾝｾﾙ.
    Q_INVOKABLE bool ShowForm();

    QLineEdit* folderField(int index) const { return imtxtFile_[index]; }
    QSpinBox* scaleField() const { return ImNumber1_; }
    // The defaults of the program folder in the fields; nothing stored yet.
    void RestoreDefaults();
    // Validates and stores; false (after the box) when a folder is invalid.
    bool Commit();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fill();
    void browse(int index);

    QLineEdit* imtxtFile_[4] = {};
    QSpinBox* ImNumber1_ = nullptr;
    bool cancelled_ = false;
};
