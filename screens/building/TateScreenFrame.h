#pragma once

#include "screens/general/ReportScreenFrame.h"

class KentikuGridBinder;
class TateScreenModel;
namespace ctl {
class Label;
class OptionButton;
class SSCommand;
}  // namespace ctl

// What the building and annex windows share over the report frame: the
// model's fields to and from the controls, the change handling, the
// construction grid's events, the method buttons and the three texts. Each
// window builds its pages, names its model and construction-grid binder, and
// adds what only it shows.
class TateScreenFrame : public ReportScreenFrame {
    Q_OBJECT
public:
    bool HasCreateBun() const override { return true; }
    Q_INVOKABLE void CreateBun() override;

    ctl::ControlArray<ctl::SSCommand> cmdBun1{QStringLiteral("cmdBun1")};
    ctl::ControlArray<ctl::SSCommand> cmdDialog{QStringLiteral("cmdDialog")};
    ctl::ControlArray<ctl::SSCommand> cmdDlgKobetu{QStringLiteral("cmdDlgKobetu")};
    ctl::ControlArray<ctl::SSCommand> cmdRow{QStringLiteral("cmdRow")};
    ctl::SSCommand* cmdBun() const { return cmdBun_; }
    ctl::Label* lblKakakuKbn() const { return lblKakakuKbn_; }

    // 0 the construction-date text; 3 (9 on the unit screen) the floor-area text.
    void cmdBun1_Click(int index);
    void cmdBun_Click();
    void Option1_Click(int index);
    void KentikuCellChanged(int col, int row);
    void KentikuComboPicked(int col, int row);

protected:
    TateScreenFrame(const QString& formName, const QString& menuCaption, const QString& address, int step,
                    QWidget* parent = nullptr);
    ~TateScreenFrame() override;
    // The window's model and construction-grid binder; both outlive every call.
    void SetTate(TateScreenModel& model, KentikuGridBinder& kentiku);

    // A quick-input button: the dialog by name for a text field, with the
    // panel kind it takes (-1 none).
    struct QuickInputButton {
        int button;
        int field;
        const char* dialog;
        int kind = -1;
    };
    // The button `index` of the table; the dialog's answer replaces the
    // field's text without asking. False when the table has no such button.
    bool openQuickInput(int index, std::initializer_list<QuickInputButton> buttons);
    // The breakdown dialog of `kind` for the number field; a non-empty
    // result's first value goes into it and the page is recomputed. `focus`
    // returns the focus to the field after the dialog, whatever it answered.
    void openKobetu(int field, std::int16_t kind, bool focus);

    // The model starts afresh on every load and every state it shows is set
    // from it.
    bool OpensAgain() const override { return true; }
    void LoadRecords(dao::Database& db) override;
    void SaveRecords(dao::Database& db) override;
    void Compute(QWidget* changed) override;
    // A field change the window handles itself (true), after the controls
    // were read.
    virtual bool ComputeOwn(QWidget* changed) { (void)changed; return false; }
    // What the window shows besides the shared fields.
    virtual void ShowExtras() {}

    void readControls();
    void showModel(bool formats);
    bool busy() const { return !Loaded() || showing_; }
    // The method's option button (0 定額法, 1 定率法, 2 その他) on `parent`,
    // in the Enter order, and the three in a row.
    ctl::OptionButton* methodButton(int index, QWidget* parent);
    QWidget* methodRow();
    // A rate taken off in percent: the box between "×(1－" and "％)".
    QWidget* lessPercentRow(ctl::ImNumber* box);
    // A button of the page canvas, outside the Enter order.
    ctl::SSCommand* button(ctl::ControlArray<ctl::SSCommand>& array, int index, const QString& caption,
                           const QString& tip);

    ctl::SSCommand* cmdBun_ = nullptr;
    ctl::Label* lblKakakuKbn_ = nullptr;
    bool showing_ = false;

private:
    TateScreenModel* tate_ = nullptr;
    KentikuGridBinder* kentiku_ = nullptr;
};
