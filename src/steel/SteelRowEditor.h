// The row editors of the steel lists: a dialog that edits one line of list 1, 2 or 3
// of the window that opened it (reached through gCaller as a SteelListHost), checks
// it, works out every cell it writes before writing any, writes them back and
// closes. It never touches the database. The opener sets lblSrow to the row and the
// boxes to the row's cells, then shows the dialog; each member says which boxes it
// has and which cells it writes.
#pragma once

#include "core/ui/Controls.h"

#include <QString>

#include <utility>
#include <vector>

namespace ui {
class FlexGrid;
}

namespace steel {

class SteelRowEditor : public ui::Form {
public:
    ui::Label lblSrow; // the row being edited
    ui::Label Label1;
    ui::TextBox txtDesc;
    ui::Label Label2;
    ui::TextBox txtNos;
    ui::Label Label3;
    ui::ComboBox cmbL;
    ui::Label Label4;
    ui::ComboBox cmbB;
    ui::Label Label5;
    ui::ComboBox cmbMaterials;
    ui::Label Label6;
    ui::Label lblUW;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;

    void Form_Activate() override;
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    enum Box { WithLength = 1, WithBreadth = 2, WithBar = 4 };
    SteelRowEditor(const char* name, int list, unsigned boxes);
    void design() override;

    using Cells = std::vector<std::pair<int, QString>>;
    // The cells of row `row` of `grid` as the boxes give them, all worked out.
    virtual Cells cells(ui::FlexGrid& grid, int row) = 0;

    // The grid the editor writes into, through gCaller.
    ui::FlexGrid& grid();
    int row() const;

private:
    bool valid();
    int list_;
    unsigned boxes_;
};

} // namespace steel
