// The material line dialogs of the store documents: a material picked by its category
// and description, the figures of that material in the opener's project, a quantity
// and a required date (or, on a priced line, a specification, rate, tax and amount); OK writes the line into the opener's grid through gCaller. An
// adding dialog puts each line before the grid's empty last row and stays open; an
// editing one writes back row lblrow and closes. A member says which figures it shows,
// which two make its balance, and how it lists and looks up.
#pragma once

#include "stores/StoreQuantities.h"
#include "core/ui/Controls.h"
#include "core/globals.h"
#include "core/ui/Form.h"

#include <vector>

namespace ui {
class FlexGrid;
}

namespace stores {

class MaterialLine;

// A figure the dialog shows: its label and the label's name, the caption beside it
// and the store sum it holds.
struct LineFigure {
    ui::Label MaterialLine::*label;
    const char* name;
    QString caption;
    Store sum;
    // Shown as plain number text, 0 when nothing counts, rather than "0.00".
    bool plain = false;
};

// What a cell of a line holds, in the opener's column order.
enum class LineCell { ID, Material, Unit, Figure1, Figure2, Figure3, Balance, Quantity, Date, Spec, Rate, Tax, Amount };

struct MaterialLineKind {
    QString caption;
    // Writes row lblrow and closes, else adds before the last row and stays open.
    bool editsRow = false;
    // The lists are filled once at load, in query order; otherwise at every
    // activation, the materials sorted as text, and the date reset to today.
    bool listsAtLoad = false;
    // The material list keeps the query's order even when filled at every activation.
    bool listInQueryOrder = false;
    // Both lists keep themselves sorted as text, also when filled at load.
    bool sortedLists = false;
    // Only the materials (and their categories) that the opener's supplier, cmbSupID,
    // quotes a rate other than 0 for are listed.
    bool quotedOnly = false;
    // The look-up keeps a quantity typed before the material was chosen.
    bool keepsQuantity = false;
    // The line carries a specification, a rate and a tax (proposed from the opener's
    // supplier, cmbSupID, when it has a rate) and their amount instead of a date.
    bool priced = false;
    // A priced line keeps its required date as well, below the amount.
    bool dated = false;
    // The look-up leaves a priced line's rate and tax as they were.
    bool keepsRate = false;
    // Without the masters right the rate and tax show but cannot be typed into.
    bool ratesNeedMasters = false;
    // A button opens the material master (disabled without the masters right).
    bool masterButton = true;
    std::vector<LineFigure> figures; // at most three
    // The line's cells; empty: ID, material, unit, the figures, balance, quantity, then
    // a priced line's specification, rate, tax and amount, else the date.
    std::vector<LineCell> layout{};
    // The figures, rate, tax and amount are written as plain numbers, none counting 0,
    // as the opener lists its own lines, rather than as the dialog shows them.
    bool plainCells = false;
    // The balance is the first of these figures less the second.
    Store balanceFrom = Store::Estimated, balanceLess = Store::Requested;
};

class MaterialLine : public ui::Form {
public:
    MaterialLine(const char* name, MaterialLineKind kind);

    ui::Label Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10;
    ui::ComboBox cmbCategory;
    ui::ComboBox txtDesc;
    ui::CommandButton cmdEl;
    ui::Label lblID;
    ui::Label lblUnit;
    ui::Label lblQE;
    ui::Label lblQtyPre;
    ui::Label lblBalance;
    ui::Label lblQtyOrd;
    ui::TextBox txtQty;
    ui::Label Label11, Label12, Label13, Label14;
    ui::TextBox txtSpec;
    ui::TextBox txtRate;
    ui::TextBox txtTax;
    ui::Label lblAmount;
    ui::DatePicker dtpdod;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;
    ui::Label lblrow;

    virtual void matFill();
    virtual void catFill();
    // Shows row r of a grid laid out as this dialog writes its lines, r going into lblrow.
    void showLine(const ui::FlexGrid& g, int r);

    void Form_Load() override;
    void Form_Activate() override;
    void cmbCategory_Change();
    void txtDesc_Click();
    void txtDesc_LostFocus();
    void txtQty_Change();
    void cmdEl_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void design() override;
    // The line's cells in the opener's column order.
    QStringList lineCells() const;
    // The opener's supplier (cmbSupID), empty when it has none.
    QString supplier() const;

private:
    std::vector<LineCell> layout() const;
    // A priced line's amount from its quantity, rate and tax as typed.
    double lineAmount() const;
    void lookUp();
    QString project() const;
    void proposeRate(long material);
    ui::FlexGrid& grid() const;

    MaterialLineKind kind_;
};

// Opens the editor on row r of the opener's grid, its fields filled from the row.
template <class Editor>
void editLine(ui::Form& opener, const ui::FlexGrid& g, int r)
{
    // Its lists, filled as it loads, may follow the opener's supplier.
    gCaller = &opener;
    Editor& d = ui::form<Editor>();
    d.showLine(g, r);
    d.showModal();
}

} // namespace stores
