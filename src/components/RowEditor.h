// The row editors of the member lists: a dialog that edits the description and sizes
// of one row of its one fixed window's member grid, checks them as the entry row
// does (its own row's description passes), writes them back with the volume worked
// out again, and never touches the database. The type in column 0 is not edited.
// The opener sets lblSrow to the row number and the boxes to the row's cells, then
// shows the dialog; each member says which grid it writes into and what its boxes
// offer.
#pragma once

#include "components/MemberList.h"
#include "core/ui/Controls.h"

#include <QStringList>

#include <functional>

namespace components {

class RowEditor : public ui::Form {
public:
    ui::Label Label3;
    ui::TextBox txtDesc;
    ui::Label Label1;
    ui::ComboBox cmbL;
    ui::Label Label2;
    ui::ComboBox cmbB;
    ui::Label Label4;
    ui::ComboBox cmbH;
    ui::Label Label7;
    ui::TextBox txtNos;
    ui::Label lblSrow; // the row being edited
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;

    void Form_Activate() override;
    void cmdOK_Click();
    void cmdCancel_Click();
    void txtDesc_KeyPress(int& key);
    void size_KeyPress(int& key);

protected:
    struct Config {
        // The list each of the three size boxes starts with.
        QStringList presets;
        // The size boxes keep their lists sorted as text.
        bool sortedLists = false;
        // At most this many characters in the description and number boxes (0: any).
        int maxLength = 0;
        // The member grid of the window the editor belongs to.
        std::function<ui::FlexGrid&()> grid;
    };

    RowEditor(const char* name, Config config);
    void design() override;

    MemberBoxes boxes() { return {txtDesc, cmbL, cmbB, cmbH, txtNos}; }

private:
    Config cfg_;
};

} // namespace components
