// The steel three-list windows: the bar schedule of a concrete member and the member
// lists of a steel work. Each keeps three lists of steel pieces, every line naming a
// metal of [Metals]: by length (list 1, grd), by length and breadth (list 2, grd2)
// and by number (list 3, grd3), each line weighed as its quantity times the metal's
// unit weight, with a weight per list and a net weight. The lines live in the grids
// until Save replaces the scope's lines of the three tables in one transaction.
// A member configures the scope (a member or a work), its tables and where the two
// windows differ; it lays out its own first entry rows.
#pragma once

#include "core/db/Value.h"
#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"
#include "steel/SteelHosts.h"

#include <QString>

#include <vector>

namespace steel {

class SteelListForm : public ui::Form, public SteelListHost {
public:
    ui::Label Label1;
    ui::ComboBox cmbMaterials;
    ui::CommandButton cmdElipse;
    ui::Label Label2;
    ui::TextBox txtDesc;
    ui::Label Label3;
    ui::TextBox txtNos;
    ui::Label Label4;
    ui::TextBox txtL;
    ui::CommandButton cmdDown;
    ui::FlexGrid grd;
    ui::Label Label5;
    ui::TextBox lblTot1;

    ui::Label Label6;
    ui::ComboBox cmbMat2;
    ui::CommandButton cmdEllipse2;
    ui::Label Label7;
    ui::TextBox txtDesc2;
    ui::Label Label8;
    ui::TextBox txtNos2;
    ui::Label Label9;
    ui::TextBox txtl2;
    ui::Label Label10;
    ui::TextBox txtb2;
    ui::CommandButton cmdDown2;
    ui::FlexGrid grd2;
    ui::Label Label11;
    ui::TextBox lblTot2;

    ui::Label Label12;
    ui::ComboBox cmbMat3;
    ui::CommandButton cmdEllipse3;
    ui::Label Label13;
    ui::TextBox txtDesc3;
    ui::Label Label14;
    ui::TextBox txtNos3;
    ui::CommandButton cmdDown3;
    ui::FlexGrid grd3;
    ui::Label Label15;
    ui::TextBox lblTot3;

    ui::Label Label16;
    ui::TextBox lblTot;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;

    ui::Menu mnugrd, mnuEdit, mnuUpdate, mnuDel, mnuDelAll;
    ui::Menu mnugrd2, mnuEdit2, mnuUpdate2, mnuDel2, mnuDelAll2;
    ui::Menu mnuGrd3, mnuEdit3, mnuUpdate3, mnuDel3, mnuDelAll3;

    void matFill();
    void grdFill() { loadList(1); }
    void grdClear() { clearList(1); }
    void grdFill2() { loadList(2); }
    void grdFill3() { loadList(3); }
    void grdClear2() { clearList(2); }
    void grdClear3() { clearList(3); }
    void calcTot();

    void cmdDown_Click() { addLine(1); }
    void cmdDown2_Click() { addLine(2); }
    void cmdDown3_Click() { addLine(3); }
    void grd_MouseUp(int button, int, float, float) { gridMenu(1, button); }
    void grd2_MouseUp(int button, int, float, float) { gridMenu(2, button); }
    void grd3_MouseUp(int button, int, float, float) { gridMenu(3, button); }
    void mnuEdit_Click() { editLine(1); }
    void mnuEdit2_Click() { editLine(2); }
    void mnuEdit3_Click() { editLine(3); }
    void mnuUpdate_Click() { updateLine(1); }
    void mnuUpdate2_Click() { updateLine(2); }
    void mnuUpdate3_Click() { updateLine(3); }
    void mnuDel_Click() { deleteLine(1); }
    void mnuDel2_Click() { deleteLine(2); }
    void mnuDel3_Click() { deleteLine(3); }
    void mnuDelAll_Click() { deleteAll(1); }
    void mnuDelAll2_Click() { deleteAll(2); }
    void mnuDelAll3_Click() { deleteAll(3); }
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdElipse_Click();
    void cmdEllipse2_Click() { cmdElipse_Click(); }
    void cmdEllipse3_Click() { cmdElipse_Click(); }

    ui::FlexGrid& listGrid(int list) override;

protected:
    struct Config {
        QString caption;
        // The material lists offer the bars only, else every metal.
        bool barsOnly = false;
        // List 1 has an Update item too.
        bool updateInList1 = false;
        // The grid menus open for any mouse button, not only the left one.
        bool anyButtonMenus = false;
        // Every removal leaves an empty row before the last, whatever the grid.
        bool alwaysRefillRows = false;
        // Decimals of a line's weight added to list 1, and of its running total.
        int list1Decimals = 2;
        // Decimals a saved quantity is rounded to.
        int savedQtyDecimals = 2;
        // The stored weights (UWt, Wt) are written too.
        bool savesWeights = false;
        // The three tables, in list order.
        QString tables[3];
    };

    explicit SteelListForm(const char* name, Config config);

    // ---- what a member says
    // The scope of the lines as key columns and values; false when there is none (no
    // work chosen, no member open).
    virtual bool scope(std::vector<QString>& columns, std::vector<db::Value>& values) const = 0;
    // The checks a member runs before the common ones of Adding a line.
    virtual bool scopeChosen() { return true; }
    // The number of pieces of a new line from the number typed.
    virtual double piecesOf(double typed) const { return typed; }
    // The description of a new line of list 1.
    virtual QString list1Description() const { return txtDesc.Text(); }
    // The unit weight of a new line of list 1, given the metal's own.
    virtual double list1UnitWeight(double metalWeight) const { return metalWeight; }
    // Empties what a member shows beside the lists when they are loaded.
    virtual void listsLoading(int list) {}
    // Save refused before anything is written (a message already shown).
    virtual bool saveAllowed() { return true; }

    // ---- layout: the member places list 1's entry rows, the base the rest
    // Lays out list 1's grid and weight from `top`, then lists 2 and 3, the net weight
    // and (withButtons) Save and Exit; `tab` is the next tab index. Returns the bottom.
    int buildLists(int top, int tab, bool withButtons = true);
    static constexpr int kLeft = 120, kGridWidth = 8000, kRow = 315, kLabelDrop = 30;

    // Sets the three grids' columns and widths, as Load does.
    void shapeGrids();
    bool callerIsMain() const;
    void paint();

    Config cfg_;

private:
    ui::ComboBox& metalBox(int list);
    int lastCol(int list) const;
    bool emptyRow(int list, int row);
    void insertEmptyRowIfNeeded(ui::FlexGrid& g);
    void loadList(int list);
    void clearList(int list);
    void addLine(int list);
    void gridMenu(int list, int button);
    void editLine(int list);
    void updateLine(int list);
    void deleteLine(int list);
    void deleteAll(int list);
    void saveList(int list, const std::vector<QString>& columns, const std::vector<db::Value>& values);
};


} // namespace steel
