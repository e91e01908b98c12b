#pragma once

#include "common/widgets/ClaSpread.h"
#include "common/widgets/ClsIME.h"
#include "common/widgets/ShownAtRead.h"
#include "platform/controls/SpreadGrid.h"
#include "shell/HOptionModel.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class TableRecord;

// The settings of one node of a report: the print settings of its level
// (report, group or property) and the 57 option items ("端数処理等"), with the
// per-format user and system defaults. A thin window over HOptionModel; the
// tree window opens it by name, the group wizard uses ShowHOption.
class frmDlgHOption : public QDialog {
    Q_OBJECT
public:
    // Grid columns.
    enum GridCol { ColNaiyo = 1, ColSettei, ColKetaKbn, ColKeta, ColRound, ColWaseki, ColSettei2, ColCount = ColSettei2 };

    explicit frmDlgHOption(QWidget* parent = nullptr);
    ~frmDlgHOption() override;

    // Prepares the dialog for the node's level and loads it; with a non-zero
    // show flag (-1) shows it modally. True when the user closed it with OK
    // (and the save succeeded).
    Q_INVOKABLE bool ShowForm(const QString& folder, int report, int node, int kind, int show);
    Q_INVOKABLE bool Load_Data(int report);
    Q_INVOKABLE bool Save_Data();
    // Format -1 asks through frmDlgShosiki.
    Q_INVOKABLE bool LoadDefault(bool system, int format);
    Q_INVOKABLE bool SaveDefault(bool system, int format);
    // "Excel保存": the grid into frmDlgHOption.xlsx of the program folder.
    bool ExportGrid();

    HOptionModel& model() { return model_; }
    SpreadGrid* grid() const;
    ClaSpread& spread() { return spread_; }
    QCheckBox* adoptBox() const { return chkSaiyo_; }
    QTabWidget* tabs() const { return tabs_; }
    // The panel shown for the level: "report", "group" or "property".
    QWidget* panel(const QString& level) const;
    // The font names offered: the font database's families without the
    // vertical-writing ones (beginning with "@").
    static QStringList FontNames();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Binding;

    void buildPrintTab(QWidget* page);
    QWidget* buildReportPanel();
    QWidget* buildGroupPanel();
    QWidget* buildPropertyPanel();
    void buildGrid();
    QCheckBox* check(const char* name, const char* caption, TableRecord* rec, int col);
    QButtonGroup* options(const char* name, const QStringList& captions, TableRecord* rec, int col,
                          QList<QRadioButton*>* made = nullptr);
    QComboBox* list(const char* name, const QStringList& items, TableRecord* rec, int col);

    void prepareLevel();
    void toControls();
    void fromControls();
    void gridToModel();
    void modelToGrid();
    // Rows as high as their wrapped texts.
    void fitGridRow(int row);
    void fitGridRows();
    void showGridByAdopt();
    void adoptClicked(bool ticked);
    void formatChanged();
    void drawFontSample();
    void fillFontList();
    void pressOK();
    // Hourglass and the model's services around one step.
    template <class F>
    bool busy(F&& step);

    HOptionModel model_;
    ShownAtRead shownAtRead_{this};  // what it showed right after the read: nothing typed while it shows that
    ClaSpread spread_;
    ClsIME ime_;
    QList<Binding*> bindings_;
    bool result_ = false;
    bool loading_ = false;

    QTabWidget* tabs_ = nullptr;
    QStackedWidget* panels_ = nullptr;
    QWidget* reportPanel_ = nullptr;
    QWidget* groupPanel_ = nullptr;
    QWidget* propertyPanel_ = nullptr;
    QGroupBox* fraMokuteki_ = nullptr;
    QGroupBox* fraGaikyo_ = nullptr;
    QRadioButton* optKuran_ = nullptr;
    QLabel* lblFuzokuOnly_ = nullptr;
    QButtonGroup* grpMokuteki_ = nullptr;
    QComboBox* cboShosiki_ = nullptr;
    QCheckBox* chkKisoTitle_ = nullptr;
    QList<QRadioButton*> optIkkatu_;
    QComboBox* cboFont_ = nullptr;
    bool fontsFilled_ = false;
    QCheckBox* chkBold_ = nullptr;
    QWidget* spnFontSize_ = nullptr;
    QLabel* picSample_ = nullptr;
    QCheckBox* chkSaiyo_ = nullptr;
    SpreadGrid* spdOption_ = nullptr;
    QLabel* lblNotAdopted_[2] = {};
    QPushButton* cmdExcel_ = nullptr;
    QList<QPushButton*> defaultButtons_;
};

// Gives the node the user defaults of the format without showing the dialog:
// a group's "一括価格の印字" follows the format (2, 4, 6, 8: "一括価格を印刷しな
// い（評価額を印刷）", else the whole group's), then everything is stored. True
// when stored.
bool ShowHOption(const QString& folder, std::int32_t report, std::int32_t node, std::int32_t kind,
                 std::int32_t format);
