// The rate analysis of one work: which materials, labours and machines one unit of
// the work takes, each line priced at a rate, plus one other expense and four
// percentage charges, each charged on everything above it. The lines stand in three
// grids, the build-up in a column of boxes beside them and in a pie of its eight
// parts. The master analysis prices a work of the catalogue at the master rates;
// the project analysis prices a work of a project floor at the project's own rates.
// Both are this one window: each member adds how its work is chosen, where its lines
// come from and where they are saved.
#pragma once

#include "rateanalysis/ChartBox.h"
#include "rateanalysis/ItemLookup.h"
#include "rateanalysis/LineSection.h"
#include "rateanalysis/RateAnalysisHost.h"

#include "core/KeyRoutines.h"
#include "core/db/Value.h"
#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Form.h"

#include <QString>

#include <functional>
#include <vector>

class RateRowEditor;

class RateAnalysisForm : public ui::Form, public RateAnalysisHost {
public:
    ui::Label lblUnit;
    ChartBox crtRA;

    // materials
    ui::Label Label2;
    ui::ComboBox cmbMaterials;
    ui::CommandButton cmdElipse;
    ui::Label Label3;
    ui::TextBox txtUM;
    ui::CommandButton cmdDown;
    ui::FlexGrid grd;
    ui::Label Label8;
    ui::TextBox lblTot1;

    // labours
    ui::Label Label4;
    ui::ComboBox cmbLabours;
    ui::CommandButton cmdEllipse2;
    ui::Label Label5;
    ui::TextBox txtUL;
    ui::CommandButton cmdDown2;
    ui::FlexGrid grd2;
    ui::Label Label9;
    ui::TextBox lblTot2;
    ui::Label Label10;
    ui::TextBox lblTot3;

    // machines
    ui::Label Label6;
    ui::ComboBox cmbMachines;
    ui::CommandButton cmdEllipse3;
    ui::Label Label7;
    ui::TextBox txtUE;
    ui::CommandButton cmdDown3;
    ui::FlexGrid grd3;
    ui::Label Label11;
    ui::TextBox lblTot4;

    // the build-up
    ui::Label Label12;
    ui::ComboBox txtOESpec;
    ui::TextBox txtOE;
    ui::Label Label13;
    ui::TextBox lblTot;
    ui::Label Label14; // "&%"
    ui::Label Label15; // "&Amount"
    ui::Label Label16;
    ui::TextBox txtMac;
    ui::TextBox txtMac1;
    ui::TextBox txtTMac;
    ui::Label Label17;
    ui::TextBox txtContigencies;
    ui::TextBox txtContigencies1;
    ui::TextBox txtTC;
    ui::Label Label18;
    ui::TextBox txtWater;
    ui::TextBox txtWater1;
    ui::TextBox txtTW;
    ui::Label Label19;
    ui::TextBox txtOH;
    ui::TextBox txtOH1;
    ui::TextBox txtTO;
    ui::Label Label20;
    ui::TextBox lblTotN;

    ui::CommandButton cmdOK;
    ui::CommandButton cmdPrint;
    ui::CommandButton cmdCancel;

    // The grid menus; they pop up over their grids.
    ui::Menu mnuGrd;
    ui::Menu mnuEdit;
    ui::Menu mnuUpdate;
    ui::Menu mnuDel;
    ui::Menu mnuDelAll;
    ui::Menu mnuSep1;
    ui::Menu mnuCopy;
    ui::Menu mnuPaste;
    ui::Menu mnuSepC1;
    ui::Menu mnuC1;
    ui::Menu mnugrd2;
    ui::Menu mnuEdit2;
    ui::Menu mnuUpdate2;
    ui::Menu mnuDel2;
    ui::Menu mnuDelAll2;
    ui::Menu mnuSepC2;
    ui::Menu mnuC2;
    ui::Menu mnuGrd3;
    ui::Menu mnuEdit3;
    ui::Menu mnuUpdate3;
    ui::Menu mnuDel3;
    ui::Menu mnuDelAll3;
    ui::Menu mnuSepC3;
    ui::Menu mnuC3;

    // The item lists: the whole master of each kind, sorted by description.
    void matFill() { section(ResourceKind::Material).fillItems(); }
    void labFill() { section(ResourceKind::Labour).fillItems(); }
    void macFill() { section(ResourceKind::Machine).fillItems(); }
    // Reload the lines of the work from the database.
    virtual void grdFill() = 0;
    virtual void grdFill2() = 0;
    virtual void grdFill3() = 0;
    // Remove every line of a grid, then recompute.
    void grdClear() { section(ResourceKind::Material).clear(*this); }
    void grdClear2() { section(ResourceKind::Labour).clear(*this); }
    void grdClear3() { section(ResourceKind::Machine).clear(*this); }
    // The build-up: totals, net, the four charges, the running net costs, the total
    // and the pie, from the three grids and the input boxes. Stores nothing.
    void calcTot() override;
    // Saves the analysis on screen; "Saved.." only when Save started it.
    virtual void onOk() = 0;

    void Form_Load() override;

    void txtOE_Change() { calcTot(); }
    void txtMac_Change() { calcTot(); }
    void txtContigencies_Change() { calcTot(); }
    void txtWater_Change() { calcTot(); }
    void txtOH_Change() { calcTot(); }
    void lblTot3_Change() { calcTot(); }
    void numeric_KeyPress(int& key) { keyNumeric(key); }
    void txtOESpec_KeyPress(int& key) { comboComplete(key); }
    void cmdOK_Click();
    virtual void cmdPrint_Click();
    void cmdCancel_Click();

    // Adding lines: an item chosen in the section's list, its quantity typed, the
    // add button prices it and puts the line above the empty last row. The picker
    // buttons save the analysis silently and open the item's master.
    void cmbMaterials_Click() { itemClick(ResourceKind::Material); }
    void cmbLabours_Click() { itemClick(ResourceKind::Labour); }
    void cmbMachines_Click() { itemClick(ResourceKind::Machine); }
    void cmbMaterials_KeyPress(int& key) { comboMatch(key); }
    void cmbLabours_KeyPress(int& key) { comboMatch(key); }
    void cmbMachines_KeyPress(int& key) { comboMatch(key); }
    void cmdDown_Click() { addLine(ResourceKind::Material); }
    void cmdDown2_Click() { addLine(ResourceKind::Labour); }
    void cmdDown3_Click() { addLine(ResourceKind::Machine); }
    void cmdElipse_Click() { openMaster(ResourceKind::Material); }
    void cmdEllipse2_Click() { openMaster(ResourceKind::Labour); }
    void cmdEllipse3_Click() { openMaster(ResourceKind::Machine); }

    // The grid menus (left button only) and their line operations on the grid's
    // current row; none writes the database.
    void grd_MouseUp(int button, int, float, float) { section(ResourceKind::Material).popUp(*this, button); }
    void grd2_MouseUp(int button, int, float, float) { section(ResourceKind::Labour).popUp(*this, button); }
    void grd3_MouseUp(int button, int, float, float) { section(ResourceKind::Machine).popUp(*this, button); }
    void mnuEdit_Click() { editLine(ResourceKind::Material); }
    void mnuEdit2_Click() { editLine(ResourceKind::Labour); }
    void mnuEdit3_Click() { editLine(ResourceKind::Machine); }
    void mnuUpdate_Click() { updateLine(ResourceKind::Material); }
    void mnuUpdate2_Click() { updateLine(ResourceKind::Labour); }
    void mnuUpdate3_Click() { updateLine(ResourceKind::Machine); }
    void mnuDel_Click() { section(ResourceKind::Material).deleteLine(*this); }
    void mnuDel2_Click() { section(ResourceKind::Labour).deleteLine(*this); }
    void mnuDel3_Click() { section(ResourceKind::Machine).deleteLine(*this); }
    void mnuDelAll_Click() { section(ResourceKind::Material).deleteAll(*this); }
    void mnuDelAll2_Click() { section(ResourceKind::Labour).deleteAll(*this); }
    void mnuDelAll3_Click() { section(ResourceKind::Machine).deleteAll(*this); }

    // What the row editors use of the window.
    ui::FlexGrid& linesGrid(ResourceKind kind) override;
    QString pricingProject() const override { return QString(); }

    // The columns of a line.
    enum LineColumn { colID, colDesc, colQty, colUnit, colRate, colAmount, lineColumns };

protected:
    struct Config {
        QString caption;
        QString otherExpenseCaption; // "&D." or "&D"
        QString waterCaption;        // "&G.Water && Electricty" or "...Electricity"
        QString viewer;              // the report viewer of "&Print"
        bool projectRates;           // lines priced at the project's list, else the master's
        bool copyAndPaste;           // the materials menu's Copy and Paste
    };
    RateAnalysisForm(const char* name, Config config);

    void design() override;
    // The member's own controls for choosing or showing its work, in the strip at the
    // top left (left of lblUnit); tab indexes below 10 come before the lines.
    virtual void designWork() = 0;

    // Lines from a query whose first five columns are the item number, its
    // description, the quantity per unit of work, the unit and the rate, inserted
    // above the grid's empty last row in the order the query returns them.
    static void fillLines(ui::FlexGrid& grid, const QString& sql, const std::vector<db::Value>& params);
    // The same in two steps: the lines read whole, then put in.
    static QStringList readLines(const QString& sql, const std::vector<db::Value>& params);
    static void putLines(ui::FlexGrid& grid, const QStringList& lines);

    struct StoredLine {
        double item;
        double quantity; // rounded to three decimals
    };
    // The lines of a grid as a save stores them, in grid order; an item number that
    // is not wholly a number is an error.
    static std::vector<StoredLine> storedLines(const ui::FlexGrid& grid);
    // The rate a line shows (column 4): Null when it shows none; a text that is not
    // wholly a number is an error.
    static db::Value shownRate(const ui::FlexGrid& grid, int row);

    // The build-up as a save stores it, each box read as a number rounded to two
    // decimals.
    struct BuildUp {
        double material, labour, machine, otherExpense;
        double macPer, mac, contPer, cont, watPer, wat, ohPer, oh, total;
    };
    BuildUp buildUp() const;

    // Raised by Save for its one save, so that the save ends with its message.
    bool saveMessage_ = false;

    // The work test before a line is added, and before one is edited: true to go on.
    virtual bool mayAddLines() { return true; }
    virtual bool mayEditLines() { return true; }
    // Where added and re-priced lines take their rates from.
    RateSource rateSource() const;
    // Runs a look-up; an error shows its description and gives false.
    static bool guarded(const std::function<void()>& lookUp);
    // A stored percentage or amount as its box shows it: plain, or in "0.00" form;
    // an empty column gives an empty box.
    static QString plainFigure(const db::Value& v);
    static QString twoDecimals(const db::Value& v);
    // A line as one tab-separated text.
    static QString lineText(const QString& id, const QString& desc, const QString& qty, const QString& unit,
                            const QString& rate, const QString& amount);
    // Before a section's lines are reloaded: every line removed (the totals
    // recomputed), the item and quantity boxes emptied.
    void emptySection(ResourceKind kind);

private:
    LineSection section(ResourceKind kind) { return linesOf(*this, kind); }
    void itemClick(ResourceKind kind);
    void addLine(ResourceKind kind);
    void openMaster(ResourceKind kind);
    void editLine(ResourceKind kind);
    void updateLine(ResourceKind kind);
    RateRowEditor& editorOf(ResourceKind kind);

    Config cfg_;
};
