#pragma once

#include "document/clsOption.h"
#include "screens/general/ReportScreenFrame.h"
#include "screens/land/TotiState.h"

#include <QSet>
#include <QString>

class QGridLayout;

// What the land (frmH30), site-outside-the-case (frmH32) and condominium-site
// (frmH33) screens share: the node's T_TOTI row through the record routines,
// the land-price calculator on every change, the land type, the standard-lot
// picker, the difference-rate buttons, the field looks and the save that
// pushes the site-use-right price into the site-use-right rows. The screens
// lay out their pages and add what differs.
class TotiScreen : public ReportScreenFrame {
    Q_OBJECT
public:
    ctl::ControlArray<ctl::SSCommand> cmdDlgBkn{QStringLiteral("cmdDlgBkn")};
    ctl::ControlArray<ctl::SSCommand> cmdDlgKobetu{QStringLiteral("cmdDlgKobetu")};
    ctl::ControlArray<ctl::Label> Label1{QStringLiteral("Label1")};

    const TotiState& State() const { return state_; }
    const clsOption& Option() const { return option_; }
    ctl::Label* lblName() const { return lblName_; }

    // The standard lot of the group, picked by name through "frmDlgListBkn".
    void cmdDlgBkn_Click(int index);
    // The breakdown of the individual factor (0) or the market correction (1).
    void cmdDlgKobetu_Click(int index);
    void Combo1_Click(int index);

protected:
    TotiScreen(TotiVariant variant, const QString& formName, const QString& caption, const QString& address,
               QWidget* parent);

    // --- declaring the page -----------------------------------------------------
    // A number field with the calculator's format; computed fields stay out of
    // the Enter order.
    ctl::ImNumber* Number(int index, const QString& comment);
    ctl::ImText* Text(int index, const QString& master, const QString& comment);
    ctl::Label* Caption(int index, const QString& text);
    // "類型：" with its list, the standard lot (price, picker, number text and
    // the invisible code), the individual factor with its breakdown button,
    // the area with ".00表示" and "約を印字", 建付減価 and the co-ownership share.
    void AddCommonRows(QGridLayout* g, int& r, int areaIndex, const QString& areaComment);
    ctl::SSCommand* KobetuButton(int index);
    static void Row(QGridLayout* g, int& r, QWidget* label, QWidget* field, QWidget* extra = nullptr,
                    QWidget* note = nullptr);
    // Two captions over each other, as the page's narrow label column shows them.
    static QWidget* TwoLines(QWidget* top, const QString& bottom);
    // Two fields side by side with a text between (a share as numerator "/" denominator).
    static QWidget* Pair(QWidget* a, const QString& between, QWidget* b);
    // Two number fields made left one first, so the Enter order reads them so.
    QWidget* NumberPair(int a, const QString& commentA, const QString& between, int b, const QString& commentB);

    // --- what a screen adds ------------------------------------------------------
    // After the field states, before loading (the land screen's sub-type layout).
    virtual void AfterStates() {}
    // The land type taking effect (`chosen`: by the user).
    virtual void RuikeiLayout(bool chosen) { (void)chosen; }
    // Check boxes recompute on the land screen only.
    virtual bool CheckRecomputes() const { return false; }
    // The Kobetu dialog puts the focus back on its field on the land screens.
    virtual bool KobetuRefocus() const { return true; }

    // A field carried with the record but never shown.
    void Carry(QWidget* control);
    TotiState& state() { return state_; }
    void ShowState(bool formats);

    // The field states, looks, parts and captions are all set again from the
    // node's options and row on every load.
    bool OpensAgain() const override { return true; }
    void BeforeClear() override;
    void LoadRecords(dao::Database& db) override;
    void SaveRecords(dao::Database& db) override;
    void AfterLoad() override;
    void Compute(QWidget* changed) override;

private:
    void readControls();
    void showField(int index, bool formats);

    TotiState state_;
    clsOption option_;
    QSet<int> carried_;     // number fields out of sight, never in the Enter order
    bool showing_ = false;  // the state is being shown
    ctl::Label* lblName_ = nullptr;
};
