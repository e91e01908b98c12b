// The shared-use property screen offscreen: a new node, the stored row's
// other columns, the date row the ratio takes, the directly assessed price,
// the market-rate breakdown, the recalculation and a failed save.
#include "BuildingScreenFixture.h"

#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreen.h"
#include "document/OptionRows.h"
#include "document/clsOption.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/building/BuildingForms.h"
#include "screens/building/frmH42.h"
#include "support/GridMouse.h"
#include "support/GridKeys.h"
#include "support/KeySend.h"

#include <QWidget>

namespace {

using H42G = KentikuGrid;

// The breakdown dialog as the screen reaches it by name.
class H42KobetuStub : public QWidget {
    Q_OBJECT
public:
    // The screen calls this through the meta-object by name, so it must stay Q_INVOKABLE and keep
    // this parameter list. It records four of the arguments as "kind:node:ritu:jirei" and returns
    // the canned answer at once.
    Q_INVOKABLE QString ShowForm(const QString&, int kind, int, int node, double ritu, int, int, int jirei, int,
                                 const QString&)
    {
        seen = QStringLiteral("%1:%2:%3:%4").arg(kind).arg(node).arg(ritu).arg(jirei);
        return answer;
    }
    // Both strings are static because the screen creates the dialog itself and the test never
    // holds the instance. They outlive a test, so a test sets answer before it opens the dialog.
    static inline QString seen;
    static inline QString answer;
};

class frmH42Test : public BuildingScreenTest {
protected:
    // The node code of the shared-use property, which is also the F_BUKKEN_CODE of its rows in
    // T_KYOYO and T_KENTIKU.
    static constexpr std::int32_t kKyoyo = 51;

    void SetUp() override
    {
        BuildingScreenTest::SetUp();
        RegisterBuildingForms();
        node(kKyoyo, "1", 14, kGroup, kGroup);
        // The valuation date is 令和3年4月1日. The elapsed years expected in these tests are counted up
        // to it, so another date here changes the ratios and prices below.
        setHeading("F_HYOKA_NENGO = '令和', F_HYOKA_NEN = 3, F_HYOKA_TUKI = 4, F_HYOKA_HI = 1, "
                   "F_KAKAKU_JITEN_KBN = 0");
    }
    // 製造 (row 1) 令和1年4月 and 設置 (row 2) 令和2年4月, both of 10 years'
    // life: elapsed 2 and 1 years, straight-line 0.8 and 0.9.
    void twoRows()
    {
        // The loop variable is bound twice, as F_ROW and as F_KEN_NEN, so row 1 is dated year 1
        // and row 2 year 2. With a life of 10 years, row 1 gives (10 - 2) / 10 = 0.8.
        for (int row : {1, 2}) {
            hdb.execute("INSERT INTO T_KENTIKU (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_KENTIKU_FUMEI, "
                        "F_KEN_NENGO, F_KEN_NEN, F_KEN_TUKI, F_KEN_HI, F_HON_WARI, F_HON_ZEN_NEN) VALUES (?, ?, ?, ?, "
                        "0, '令和', ?, 4, 1, 100, 10)",
                        {vb::Variant(GetNewCode(hdb, "T_KENTIKU")), vb::Variant(report), vb::Variant(kKyoyo),
                         vb::Variant(row), vb::Variant(row)});
        }
    }
    // Reads the list kept under code 0, changes two entries and writes the result under the
    // property's own code. A later call starts again from code 0 and not from what the previous
    // call wrote.
    void options(int sijo, int autoBun)
    {
        clsOption o;
        ReadOptionList(o, hdb, report, 0);
        o.Settei(QStringLiteral("供用市場性修正率"), sijo);
        o.Settei(QStringLiteral("文章自動作成"), autoBun);
        WriteOptionList(o, hdb, report, kKyoyo, true);
    }
    // The column name is spliced into the SQL because a name cannot be bound as a parameter; the
    // report and node codes are bound.
    double kyoyo(const QString& column)
    {
        return value(QStringLiteral("SELECT %1 FROM T_KYOYO WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(column),
                     kKyoyo);
    }
    QString kyoyoText(const QString& column)
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM T_KYOYO WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(column),
            {vb::Variant(report), vb::Variant(kKyoyo)});
        return rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0));
    }
    // Does nothing unless QS_SHOTS is set to an existing directory. The result of save is ignored,
    // so a picture that cannot be written does not fail a test.
    static void shot(QWidget& w, const QString& name)
    {
        if (qEnvironmentVariableIsSet("QS_SHOTS"))  // for a look by hand
            w.grab().save(QStringLiteral("%1/%2.png").arg(qEnvironmentVariable("QS_SHOTS"), name));
    }
};

}  // namespace

// No T_KYOYO row is inserted first, so what the screen shows are its own defaults. The inner block
// closes and destroys the screen before the tables are read, so the checks after it see only what
// was saved.
TEST_F(frmH42Test, NewNodeOpensWithStraightLineAndManufactureAndSavesItsRates)
{
    ASSERT_TRUE(IsFormClassRegistered("frmH42"));
    {
        frmH42 s;
        s.ShowForm(reportFolder, report, kKyoyo, false);
        EXPECT_EQ(s.Address(), "ホーム > 評価書 > 供用物件");
        EXPECT_TRUE(s.Option1[0]->value());  // 定額法
        EXPECT_TRUE(s.Option2[0]->value());  // 製造年月
        EXPECT_FALSE(s.Option2[1]->value());
        EXPECT_TRUE(s.Option2[3]->value());  // 目録記載 "無", out of sight
        EXPECT_FALSE(s.Option2[3]->isVisibleTo(&s));
        EXPECT_EQ(s.Label1[28]->text(), "査定再調達原価（円）");
        // Exactly the two rows, 18 columns, no row buttons.
        SpreadGrid* g = s.Grid();
        EXPECT_EQ(g->maxRows(), 2);
        EXPECT_EQ(g->maxCols(), 18);
        EXPECT_EQ(g->getTextAt(0, 1), "製造");
        EXPECT_EQ(g->getTextAt(0, 2), "設置");
        EXPECT_EQ(s.findChild<QWidget*>("cmdRow"), nullptr);
        // The property window shows these as the fields' comments.
        const std::pair<QWidget*, const char*> tips[] = {
            {s.ImText1[0], "【評価日和暦】　総括で入力"},
            {s.ImNumber1[17], "【評価日日】　総括で入力"},
            {s.ImText1[14], "【管理費及び利用状況】　入力"},
            {s.ImNumber1[22],
             "【定額法による現価率】　(残価率＋(1-残価率)×(経済的残存耐用年数／経済的耐用年数))×(1-観察減価)"},
            {s.ImNumber1[5], "【定率現価率】　残価率＾定率現価率計"},
            {s.ImNumber1[6], "【市場性修正率】　数値を入力するかダイアログで内訳を入力"},
            {s.ImNumber1[7], "【機械・器具等の価格】　取得価格×現価率×市場性修正率"},
            {s.ImText1[26], "【現価率文章】　文章を入力。定額法もしくは定率法を採用する場合は、［文章自動作成］ボタンを"
                            "クリックすると文章が代入されます。"},
            {s.cmdDlgKobetu[1], "個性率内訳を入力します。"},
        };
        // The expected texts are UTF-8 char literals, hence the conversion before they are
        // compared with the tooltip.
        for (const auto& [w, tip] : tips)
            EXPECT_EQ(w->toolTip(), QString::fromUtf8(tip));
        for (int page : {1, 2})
            shot(*s.Page(page), QStringLiteral("frmH42_%1").arg(page));
        // Both rows 4-追記文章のみ: only その他 may be adopted.
        ASSERT_TRUE(keys::pickGridCell(&s, g, H42G::Fumei, 1, QStringLiteral("4-追記文章のみ")));
        // Row 1 is set by keyboard and row 2 by mouse, so both ways of picking a list item are
        // exercised. The method is forced to その他 only once neither row states a date.
        ASSERT_TRUE(mouse::pickCellItem(g, H42G::Fumei, 2, QStringLiteral("4-追記文章のみ")));
        EXPECT_TRUE(s.Option1[2]->value());
        EXPECT_FALSE(s.Option1[0]->isEnabled());
        EXPECT_FALSE(s.Option1[3]->isEnabled());
        // With no dated row left the era column has nothing to show and is hidden. sharedColumn
        // translates the grid model's column into the spread's own.
        EXPECT_TRUE(g->isColHidden(KentikuGrid::sharedColumn(H42G::Nengo)));
        s.close();
    }
    // A rate of 1 leaves a product unchanged, whereas 0 would wipe out the price; a new row must
    // therefore start with 1 in all four.
    for (const char* c : {"F_SIJO_RITU", "F_QUELBO_RITU", "F_SENYU_RITU", "F_KOJO_RITU"})
        EXPECT_EQ(kyoyo(c), 1) << c;
    // The stored method is the index of the chosen Option1 button, here 2 after both rows became
    // text only. The date choice likewise stores 0 for Option2[0].
    EXPECT_EQ(kyoyo("F_SAIYO_GENKA_CHK"), 2);
    EXPECT_EQ(kyoyo("F_SAIYO_DATE_CHK"), 0);
    // No building rows were inserted by the test, so these two come from the save itself.
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_KENTIKU WHERE F_BUKKEN_CODE = ?", {vb::Variant(kKyoyo)}), 2);
    EXPECT_EQ(boxes.count(), 0);
}

// Page 2 captions the correction's text box "補正内容", on its line and before it.
TEST_F(frmH42Test, CorrectionTextIsCaptioned)
{
    frmH42 s;
    s.ShowForm(reportFolder, report, kKyoyo, false);
    // The screen needs a fixed size and must be shown, so that the layout has run before positions
    // are compared.
    s.resize(1200, 800);
    ASSERT_TRUE(keys::showActive(&s));
    s.sspJump_Click(1);
    QWidget* box = s.ImText1[6];
    // The field and its caption may have different parents, so both rectangles are mapped to the
    // screen's coordinates before they are compared.
    const QRect field(box->mapTo(&s, QPoint()), box->size());
    const ctl::Label* caption = nullptr;
    // Only a caption visible on the current page counts; the same words on a hidden page would
    // prove nothing about this field.
    for (const ctl::Label* l : s.findChildren<ctl::Label*>())
        if (l->text() == QStringLiteral("補正内容") && l->isVisibleTo(&s))
            caption = l;
    ASSERT_NE(caption, nullptr);
    const QRect at(caption->mapTo(&s, QPoint()), caption->size());
    // The caption's vertical centre must fall within the field's height, which allows for
    // different heights and still demands the same line.
    EXPECT_TRUE(field.top() <= at.center().y() && at.center().y() <= field.bottom());
    EXPECT_LE(at.right(), field.left());
    shot(s, QStringLiteral("frmH42-2"));
}

TEST_F(frmH42Test, SavingKeepsTheColumnsTheScreenDoesNotShow)
{
    // The stored values differ from the defaults on purpose: rates of 0.8 and 0.7 instead of 1,
    // and 7 and 5 as choices that match no option button.
    hdb.execute("INSERT INTO T_KYOYO (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_MOKUROKU_UMU_KBN, F_SHURUI, F_TATE_KAKAKU, "
                "F_SIJO_RITU, F_QUELBO_RITU, F_HYOKAGAKU, F_SAIYO_GENKA_CHK, F_SAIYO_DATE_CHK, F_KIKAIKBN) VALUES (?, "
                "?, ?, 1, 'ポンプ', 123, 0.8, 0.7, 456, 7, 5, '昇降機')",
                {vb::Variant(GetNewCode(hdb, "T_KYOYO")), vb::Variant(report), vb::Variant(kKyoyo)});
    {
        frmH42 s;
        s.ShowForm(reportFolder, report, kKyoyo, false);
        EXPECT_EQ(s.ImText1[5]->text(), "昇降機");
        EXPECT_TRUE(s.Option1[0]->value());  // an unknown method reads 定額法
        // An unknown date choice selects neither option.
        EXPECT_FALSE(s.Option2[0]->value());
        EXPECT_FALSE(s.Option2[1]->value());
        s.close();
    }
    // These three are rewritten by the save: 1 becomes 0, the unknown method 7 becomes 0 as
    // displayed, and the date choice 5, which selected neither button, becomes 1.
    EXPECT_EQ(kyoyo("F_MOKUROKU_UMU_KBN"), 0);
    EXPECT_EQ(kyoyo("F_SAIYO_GENKA_CHK"), 0);
    EXPECT_EQ(kyoyo("F_SAIYO_DATE_CHK"), 1);
    // From here on the values must come back exactly as inserted, so the save may not fill the
    // columns it has no field for with defaults.
    EXPECT_EQ(kyoyoText("F_SHURUI"), "ポンプ");
    EXPECT_EQ(kyoyo("F_TATE_KAKAKU"), 123);
    EXPECT_EQ(kyoyo("F_SIJO_RITU"), 0.8);
    EXPECT_EQ(kyoyo("F_QUELBO_RITU"), 0.7);
    EXPECT_EQ(kyoyo("F_HYOKAGAKU"), 456);
}

TEST_F(frmH42Test, TheRatioFollowsTheChosenDateRow)
{
    // The rows must exist before ShowForm, which loads them into the grid.
    twoRows();
    frmH42 s;
    s.ShowForm(reportFolder, report, kKyoyo, false);
    // This is a reference into the live model, so the later checks through it see each change
    // without fetching it again.
    const KentikuGrid& grid = s.Model().engine.grid();
    EXPECT_EQ(grid.numberOrZero(H42G::Keika, 1), 2);
    EXPECT_EQ(grid.numberOrZero(H42G::Keika, 2), 1);
    // Row 1 supplies the ratio: (10 - 2) / 10 = 0.8, and 1,000,000 × 0.8 gives the price of
    // 800,000 below.
    EXPECT_EQ(s.ImNumber1[22]->value(), 0.8);
    s.ImNumber1[28]->setValue(1000000);
    EXPECT_EQ(s.ImNumber1[7]->value(), 800000);
    // Under 製造年月 a change in row 2 changes that row only.
    const int honZen = KentikuGrid::sharedColumn(H42G::HonZen);
    s.Spread().setCellText(honZen, 2, vb::Variant(QStringLiteral("20")));
    // The test calls the change handler itself after writing the cell. Row 2 then has 20 - 1 = 19
    // years left, while the ratio still belongs to row 1.
    s.KentikuCellChanged(honZen, 2);
    EXPECT_EQ(grid.numberOrZero(H42G::HonZanzon, 2), 19);
    EXPECT_EQ(s.ImNumber1[22]->value(), 0.8);
    // 設置年月 takes row 2 at once.
    s.Option2[1]->setValue(true);
    s.Option2_Click(1);
    // Row 2 now supplies the ratio, 19 / 20 = 0.95, and the price follows as 1,000,000 × 0.95 =
    // 950,000.
    EXPECT_EQ(s.ImNumber1[19]->value(), 0.95);
    EXPECT_EQ(s.ImNumber1[22]->value(), 0.95);
    EXPECT_EQ(s.ImNumber1[14]->value(), 0.95);
    EXPECT_EQ(s.ImNumber1[7]->value(), 950000);
    // The date text is composed from what was just saved.
    s.cmdBun1_Click(0);
    // Read while the screen is still open, so this shows that the button saved the date choice
    // before it composed the text.
    EXPECT_EQ(kyoyo("F_SAIYO_DATE_CHK"), 1);
    EXPECT_FALSE(s.ImText1[17]->text().isEmpty());
    s.close();
    // The computed price is stored in both columns, and the life edited in the grid reaches row 2
    // of T_KENTIKU.
    EXPECT_EQ(kyoyo("F_KISO_KAKAKU"), 950000);
    EXPECT_EQ(kyoyo("F_SEKI_KAKAKU"), 950000);
    EXPECT_EQ(value("SELECT F_HON_ZEN_NEN FROM T_KENTIKU WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_ROW = 2",
                    kKyoyo),
              20);
}

TEST_F(frmH42Test, DirectPriceIsTypedAndSavedIntoBothColumns)
{
    twoRows();
    // The value 1 enables the market-rate field and its breakdown button; the automatic text is
    // off, so a sentence appears only when the button asks for it.
    options(1, 0);
    RegisterForm("frmDlgKobetu", [] { return new H42KobetuStub; });
    H42KobetuStub::answer = "0.9,内訳";
    frmH42 s;
    s.ShowForm(reportFolder, report, kKyoyo, false);
    s.ImNumber1[28]->setValue(1000000);
    ASSERT_TRUE(s.ImNumber1[6]->isEnabled());
    s.cmdDlgKobetu_Click(1);
    // The dialog received kind 3, node 51 and the rate as it stood before the answer, the new
    // node's default of 1. From "0.9,内訳" the part before the comma becomes the rate.
    EXPECT_EQ(H42KobetuStub::seen, QStringLiteral("3:%1:1:1").arg(kKyoyo));
    EXPECT_EQ(s.ImNumber1[6]->value(), 0.9);
    EXPECT_EQ(s.ImNumber1[7]->value(), 720000);  // 1,000,000 × 0.8 × 0.9
    EXPECT_FALSE(s.lblDirect()->isVisibleTo(&s));

    // Button 3 is the directly assessed price. No ratio applies then, so the inputs of the
    // calculation are locked and the price field becomes writable.
    s.Option1[3]->setValue(true);
    s.Option1_Click(3);
    EXPECT_EQ(s.ImNumber1[14]->value(), 0);
    EXPECT_FALSE(s.ImNumber1[6]->isEnabled());
    EXPECT_FALSE(s.cmdDlgKobetu[1]->isEnabled());
    EXPECT_FALSE(s.ImNumber1[28]->isEnabled());
    EXPECT_FALSE(ctl::isReadOnly(s.ImNumber1[7]));
    EXPECT_TRUE(s.lblDirect()->isVisibleTo(&s));
    EXPECT_EQ(s.ImNumber1[7]->value(), 720000);  // kept until typed over
    s.ImNumber1[7]->setValue(777000);
    s.ImNumber1[21]->setValue(10);  // a recomputation keeps the typed price
    EXPECT_EQ(s.ImNumber1[7]->value(), 777000);
    s.cmdBun_Click();
    // With a direct price the sentence has just its first item. The ratio item is absent, and the
    // text ends with a line break.
    EXPECT_EQ(s.ImText1[26]->text(),
              "ア　査定再調達原価：実際に取得可能な価格及び精通者意見等を参考に、評価時点における市場動向を考慮して"
              "査定した。\r\n");
    s.close();
    EXPECT_EQ(kyoyo("F_SAIYO_GENKA_CHK"), 3);
    EXPECT_EQ(kyoyo("F_KISO_KAKAKU"), 777000);
    EXPECT_EQ(kyoyo("F_SEKI_KAKAKU"), 777000);
}

TEST_F(frmH42Test, RecalculationRebuildsTheSentenceOnlyWhenTheOptionSaysSo)
{
    twoRows();
    hdb.execute("INSERT INTO T_KYOYO (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_GENKA_BUN, F_SHUTOKU_KAKAKU) VALUES (?, ?, "
                "?, '手書きの文章', 500000)",
                {vb::Variant(GetNewCode(hdb, "T_KYOYO")), vb::Variant(report), vb::Variant(kKyoyo)});
    // The order matters: the pass with 1 overwrites the stored sentence, so the pass with 0 has to
    // run first, while the handwritten text is still there.
    for (int autoBun : {0, 1}) {
        options(3, autoBun);
        // The form is made through the registry and driven by its ReportScreen interface, without
        // naming its class.
        QWidget* w = NewFormByName("frmH42");
        ReportScreen* s = AsReportScreen(w);
        ASSERT_NE(s, nullptr);
        s->ShowForm(reportFolder, report, kKyoyo, false);
        ASSERT_TRUE(s->HasCreateBun());
        s->CreateBun();
        // Closing saves, and ReleaseForm then gives the form up, so w and s must not be used after
        // it. The price is 500,000 × 0.8 = 400,000 in both passes.
        w->close();
        ReleaseForm(w);
        EXPECT_EQ(kyoyo("F_KISO_KAKAKU"), 400000);
        const QString bun = kyoyoText("F_GENKA_BUN");
        if (autoBun == 0) {
            EXPECT_EQ(bun, "手書きの文章");
        } else {
            EXPECT_TRUE(bun.startsWith("ア　査定再調達原価：")) << bun.toStdString();
            EXPECT_TRUE(bun.contains("イ　現　価　率　：")) << bun.toStdString();
            EXPECT_TRUE(bun.contains("・　現価率＝[残価率")) << bun.toStdString();
            EXPECT_FALSE(bun.contains("市場性修正率")) << bun.toStdString();
        }
    }
}

TEST_F(frmH42Test, AFailedSaveLeavesTheNodeAsItWasAndReportsOnce)
{
    hdb.execute("INSERT INTO T_KYOYO (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_KIKAIKBN) VALUES (?, ?, ?, '前')",
                {vb::Variant(GetNewCode(hdb, "T_KYOYO")), vb::Variant(report), vb::Variant(kKyoyo)});
    frmH42 s;
    s.ShowForm(reportFolder, report, kKyoyo, false);
    s.ImText1[5]->setText("後");
    // The table is dropped only after the screen has loaded, so opening succeeds and the failure
    // falls in the save.
    hdb.execute("DROP TABLE T_KENTIKU");  // the second write fails
    s.close();
    EXPECT_EQ(boxes.count(), 1);
    // The T_KYOYO write came before the failing one, so finding the old text shows that the save
    // is undone as a whole, with a single message.
    EXPECT_EQ(kyoyoText("F_KIKAIKBN"), "前");
}

#include "frmH42Test.moc"
