#pragma once

#include "screens/value/ValueGrid.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// What one condominium value screen is, as data: its title and format
// label, pages, group fields, grids with their columns, the loaders and
// savers in order, which step a changed number box runs and the order in
// which CreateBun composes. The window (ManValueFrame) and the model
// (ManValueModel) are the same for every screen; a screen adds its
// description and the computations its Parts give it.
struct ManScreenDesc {
    // The nodes a table lists (evaluated ones only).
    enum class Rows {
        Units,   // condominium units (kind 5), in tree order
        Lands,   // lands, sites outside the case or petition (not holding lands), by lot and tree order
        Sites,   // condominium site codes (kind 12), by lot and tree order
        Valued,  // every valued leaf (F_TOTI_TYPE 0 or 2), in tree order
        ChildUnits,  // condominium units directly under the group, in tree order
        LandsAndSites,  // lands and site codes (not holding lands), by lot and tree order
        LotLands,    // lands of kind 2 (not holding lands), in tree order
        SiteLands,   // lands of kinds 2, 10, 12 and 15 (not holding lands) but vacant land, in tree order
    };
    struct Column {
        QString caption;
        ValueGrid::CellKind kind = ValueGrid::CellKind::Number;
        int width = 1200;
        int decimals = 0;
        bool typed = false;        // open to typing
        bool hidden = false;       // out of sight (written back as loaded)
        bool passThrough = false;  // shown and locked, written back as loaded
        bool saved = false;        // written back into the property's record
        std::int32_t foreColor = ValueGrid::kBlack;
        QString optionItem;        // the group's item giving decimals, least and most value
        // The record column per property kind (0: any kind); none for computed cells.
        std::vector<std::pair<std::int32_t, const char*>> sources;
        QString master;            // master title of its cells ("" none)
        QString buttonText;
        std::int16_t dialog = 0;   // button: 3 or 5 the market breakdown, kKobetu2 the individual factor
        int target = 0;            // button: the column the dialog's answer goes into
        bool savedWhenShown = false;  // saved only while shown (two columns of one record column)
        // A hidden column's record value is loaded into and saved from this
        // column instead while that one is shown (0 none).
        int alternate = 0;
    };
    static constexpr std::int16_t kKobetu2 = -2;
    struct Grid {
        int index = 0;             // vaSpread1(index)
        Rows rows = Rows::Units;   // for the generic loader and saver
        std::vector<Column> columns;
        int minHeight = 120;
    };
    struct Field {
        enum class Kind { Text, Number, MenKbn };
        Kind kind = Kind::Text;
        int index = 0;             // ImText1, ImNumber1 or Combo1 index
        QString column;            // T_GROUP column
        QString master;
        QString comment;
        bool multiLine = true;
        bool computed = false;     // number boxes: read-only, out of the Enter order
        QString format = QStringLiteral("#,##0");
        double limit = 0;          // number boxes: the largest magnitude typed (0: the frame's)

        static Field Text(int index, const QString& column, const QString& master, const QString& comment);
        static Field Number(int index, const QString& column, const QString& comment, bool computed,
                            const QString& format = QStringLiteral("#,##0"));
    };
    // A page's contents in order, each on a line of its own unless it joins
    // the line before: a field, a grid, a caption, a cmdBun button, a
    // cmdDrop (マスタ表示) or cmdRepText (置換文字列挿入) button of a text field.
    struct Item {
        enum class Kind { Field, Grid, Caption, BunButton, DropButton, RepTextButton };
        Kind kind = Kind::Caption;
        int index = 0;             // the field's, grid's or button's index; BunButton: 0 cmdBun, 2 cmdBun2
        QString text;              // captions; DropButton: the master title
        int target = 0;            // DropButton, RepTextButton: the ImText1 index
        bool sameLine = false;
    };
    struct Page {
        QString caption;
        QString jumpCaption;
        std::vector<Item> items;
    };
    enum class Loader { Kakuti, Sikiti, Table };
    enum class Saver { Group, Table, ManRates, Kakuti };
    struct Load {
        Loader what;
        int grid = 0;  // Table: the grid
    };
    struct Save {
        Saver what;
        int grid = 0;
    };
    // What a changed number box recomputes.
    enum class Step { None, Rows, Ikkatu, Chosei, Shares };
    // CreateBun's steps: every lot's correction text, cmdBun2, cmdBun.
    enum class Bun { LotHosei, Bun2, Bun };

    QString formName;
    QString formatLabel;  // "3-1"
    QString address;
    std::vector<Page> pages;
    std::vector<Field> fields;
    // Further T_GROUP columns the screen computes and stores without a field
    // (F_UTIWAKE_TOTAL beside the lump sum); the model sets them on its group row.
    QStringList groupColumns;
    std::vector<Grid> grids;
    std::vector<Load> loaders;
    std::vector<Save> savers;
    std::map<int, Step> numberSteps;
    Step otherNumbers = Step::Ikkatu;
    bool sharesAfterLoad = false;  // the composition shares computed at the end of loading
    std::vector<Bun> createBun;
    bool sixAreas = false;         // frmH23's area list
    // With nothing chosen in the area list every stored code stays, not only
    // the kinds the printout names (frmH26).
    bool keepsAnyAreaKind = false;
    bool emptyGroupDefaults = false;  // a missing T_GROUP row shows empty texts and zeros
    // Computed boxes whose own change computes them again: they take keys.
    std::vector<int> retyped{11};
    bool computedTakeNoStop = false;  // no computed box is an Enter stop, a retyped one neither (frmH26)
    bool sumParents = true;        // the lands holding lands summed after saving
    bool riyokenCaption = false;   // the site-right grid's share captioned "敷地利用権割合"
    bool saveBeforeBun = false;    // each text builder saves the screen first (the texts read the database)
    int bun2Text = 4;              // the ImText1 field the second composed text (cmdBun2 or cmdBun(1)) fills
    const char* manRatesSijo = "F_TATE_SIJO_RITU";  // where SaveManRates writes grid 1's market rate

    const Field* field(Field::Kind kind, int index) const;
    const Grid* grid(int index) const;

    // --- shared parts ---------------------------------------------------------
    // The area kinds of Combo1(1).
    static QStringList MenKbnItems(bool six);
    // With nothing chosen in the list, a stored area kind is kept when it is
    // one the printout names (0 to 5; the four-item lists cannot show 4 and 5,
    // which the one-piece cost screen stores); anything else is saved as -1.
    static bool MenKbnKept(double code);
    // Lot grids 7 (corrections) and 8 (land-use texts).
    static Grid HoseiGrid();
    static Grid KakutiBunGrid();
    // Site-right grid 3.
    static Grid SikitiGrid(bool riyokenCaption);
    // The text masters of frmH25, frmH291, frmH296, frmH218 and frmH299 by
    // ImText1 index; their lot cells' masters are the lot grids'.
    static const std::map<int, QString>& SharedTextMasters();
    // Those screens' map put on the description: every text field by it,
    // number boxes and every cell but the lot texts without master.
    void UseSharedMasters();
    // The hint beside a text's caption.
    static inline const QString kLineBreakNote = QStringLiteral("※改行は[Ctrl]+{Enter]");
    // A column of any kind read from `source` of every property kind (nullptr none).
    static Column MakeColumn(const char* caption, ValueGrid::CellKind kind, int width, int decimals = 0,
                             const char* source = nullptr, std::int32_t foreColor = ValueGrid::kBlack);
};
