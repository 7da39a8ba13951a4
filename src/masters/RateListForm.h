// The rate lists of one party: a supplier's rate and tax for each material, a
// contractor's item and labour rates for each work. The window lists the items of
// the master (all of them, or those its filter boxes select) with the chosen party's
// two figures beside each; the figures are typed into the grid through an editor laid
// over the cell, and Save replaces the party's rows of the listed items at once.
// Each member configures the window once and adds its filter boxes.
#pragma once

#include "core/db/Value.h"
#include "core/ui/CellEditor.h"
#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Form.h"

#include <QString>

#include <vector>

class RateListForm : public ui::Form {
public:
    ui::Label Label1;
    ui::ComboBox cmbCntID; // the party
    ui::FlexGrid grd;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;
    ui::TextBox txt;       // the cell editor
    // The grid menu: nothing opens it.
    ui::Menu mnugrd;
    ui::Menu mnuEdit;
    ui::Menu mnuUpdate;
    ui::Menu mnuDel;
    ui::Menu mnuDelAll;

    // Lists the items of the selection with the party's figures.
    void grdFill();
    // Removes every row that holds an item; rows without one, the empty last row
    // among them, stay.
    void grdClear();
    // Reloads the party list.
    void cntFill();

    void Form_Load() override;
    void Form_Activate() override;
    void cmbCntID_Click();
    void cmbCntID_KeyPress(int& key);
    // A paste or the Delete key in the party box: see matchEdit().
    void cmbCntID_Change();
    void grd_EnterCell();
    void grd_LeaveCell();
    void grd_Click();
    void grd_Scroll();
    void txt_KeyPress(int& key);
    void txt_LostFocus();
    void cmdOK_Click();
    void cmdCancel_Click();
    void mnuDel_Click();
    void mnuDelAll_Click();

    // The columns the editor edits: the two figures.
    static constexpr int kFirstFigure = 2;
    static constexpr int kSecondFigure = 3;

protected:
    // A filter box with its label, in the order the window shows them.
    struct Filter {
        ui::Label& label;
        const char* labelName;
        QString caption;
        ui::ComboBox& box;
        const char* boxName;
    };

    // The items a list shows and a save rewrites: a condition on the item table
    // (alias I) with its values, or every item when empty. One selection serves the
    // list and the delete of Save, so a save deletes exactly the rows it re-adds.
    struct Selection {
        QString where;
        std::vector<db::Value> params;
    };

    struct Config {
        QString caption;
        QString partyCaption;  // "&Supplier ID"
        QString partyTable;    // "Suppliers"
        QString partyColumn;   // "SupplierID"
        QString blankParty;    // "Supplier ID can't be blank"
        QString* handIn;       // gPickSupplier
        QString itemTable;     // "Materials"
        QString itemColumn;    // "MaterialID"
        QString nameColumn;    // "Desc"
        QString rateTable;     // "SRates"
        QString firstFigure;   // "Rate"
        QString secondFigure;  // "Tax"
        QString format;        // the grid's format string
        std::vector<Filter> filters;
    };

    explicit RateListForm(const char* name);
    void configure(Config config);
    void design() override;

    virtual Selection selection() const = 0;
    // Fills the filter boxes' lists when the window loads.
    virtual void filtersFill() = 0;

    // Sets the grid's current column to 0, which writes back and hides the cell
    // editor, then refills the grid.
    void refill();

    // A user's edit of a list box that is not typing (a paste, the Delete key) is
    // read as typing that text would be: a text that begins a listed item chooses
    // the first such item, any other text empties the box. True when the edit was
    // turned into one of these, whose own events have then run.
    bool matchEdit(ui::ComboBox& box);
    // The text the box held when the grid was last filled.
    QString listed(const ui::ComboBox& box) const;

    // Fills a box with the first column of a query's rows.
    static void fillBox(ui::ComboBox& box, const QString& sql, const std::vector<db::Value>& params = {});

private:
    Config cfg_;
    ui::CellEditor editor_;
    std::vector<ui::ComboBox*> listedBoxes_;
    std::vector<QString> listedTexts_;
    bool handingIn_ = false;
};
