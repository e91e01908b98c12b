#pragma once

#include <QDialog>

// The version window: title, version, program folder, the maker's web and
// mail addresses (each where the installation names one; a click opens it),
// the system-information button and the update check on demand.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    Q_INVOKABLE void ShowForm() { exec(); }
    // The system-information tool does not exist on this platform.
    void cmdSysInfo_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addAddress(QLayout* layout, const QString& name, const QString& text, const QString& target);
};
