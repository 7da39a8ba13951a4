// A project's own rates of one kind of resource (materials, labours or machines):
// the user chooses a project, types the rates into the grid through an editor laid
// over the rate cell, and Save replaces the project's list and re-rates every work
// of the project's estimate from it, all at once. Each member configures the window
// for its kind.
#pragma once

#include "masters/RateUpdate.h"

#include "core/ui/CellEditor.h"
#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Form.h"

#include <QString>

class ProjectRatesForm : public ui::Form {
public:
    ui::Label Label8;
    ui::ComboBox cmbProjectID;
    ui::FlexGrid grd;
    ui::TextBox txt; // the rate cell's editor
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;

    // Lists the project's rates of the kind, by the items' descriptions.
    void grdFill();
    // Reloads the project list.
    void prjFill();
    // Removes every listed row; the empty last row stays.
    void grdClear();
    // Re-rates every work of the project named in the box from its analysis lines at
    // the project's rates of the kind.
    void rateUpdate();

    void Form_Load() override;
    void Form_Activate() override;
    void cmbProjectID_Click();
    void cmbProjectID_KeyPress(int& key);
    // A paste into the project box.
    void cmbProjectID_Change();
    void grd_EnterCell();
    void grd_Click();
    void grd_LeaveCell();
    void grd_Scroll();
    void txt_KeyPress(int& key);
    void txt_LostFocus();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The grid's columns.
    enum Column { colID, colDesc, colRate };

protected:
    struct Config {
        ResourceKind kind;
        QString listTable;   // "PMaterials"
        QString itemColumn;  // "MaterialID"
        QString rateColumn;  // "Rate"
        QString masterTable; // "Materials"
    };
    ProjectRatesForm(const char* name, Config config);
    void design() override;

private:
    Config cfg_;
    ui::CellEditor editor_;
    // The project whose list the grid shows.
    QString listed_;
};
