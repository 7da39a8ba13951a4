/*
 * Edits a line of list 1, bars by length. The bar combo lists only the bar metals, with each
 * MaterialID as item data, and picking one fills the unit weight from [Metals]. Form_Load fills
 * the combo before Form_Activate selects the line's own bar, and showingLine_ stops that selection
 * from overwriting the line's description.
 */
#include "steel/frmEdSL.h"

#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/ui/FlexGrid.h"

using namespace ui;
using base::numText;
using base::Round;
using base::val;

frmEdSL::frmEdSL() : SteelRowEditor("frmEdSL", 1, WithLength | WithBar)
{
    cmbMaterials.Click = on(&frmEdSL::cmbMaterials_Click);
}

void frmEdSL::Form_Load()
{
    matFill();
}

void frmEdSL::matFill()
{
    db::Recordset rs;
    // Only the TOR and REINFORCEMENT BARS categories are listed, in stored order.
    rs.open(QStringLiteral("select [MaterialID], [Desc] from [Metals] where [Category] = 'TOR' or "
                           "[Category] = 'REINFORCEMENT BARS' order by rowid"),
            db::Recordset::ForwardOnly);
    QStringList names;
    std::vector<long> ids;
    for (; !rs.eof(); rs.moveNext()) {
        ids.push_back(base::toWhole(rs.field(0).toDouble()));
        names << rs.field(1).toString();
    }
    cmbMaterials.Clear();
    cmbMaterials.AddItems(names, ids);
}

// The line's metal is shown by its number: a bar of the list is selected with its
// weight and the line keeps its description; any other metal shows its name with
// nothing selected; a metal gone from the master leaves the box empty.
void frmEdSL::Form_Activate()
{
    SteelRowEditor::Form_Activate();
    // Column 0 of the line holds its metal's MaterialID.
    const long id = base::toWhole(val(grid().TextMatrix(row(), 0)));
    db::Recordset rs;
    rs.open(QStringLiteral("select [Desc] from [Metals] where [MaterialID] = ?"), {id}, db::Recordset::ForwardOnly);
    if (rs.eof()) {
        cmbMaterials.setText(QString());
        return;
    }
    const QString name = rs.field(0).toString();
    rs.close();
    for (int i = 0; i < cmbMaterials.ListCount(); ++i) {
        // Setting the index raises cmbMaterials_Click, which fills the unit weight; the flag keeps
        // the line's description.
        if (cmbMaterials.ItemData(i) == id) {
            showingLine_ = true;
            cmbMaterials.setListIndex(i);
            showingLine_ = false;
            return;
        }
    }
    cmbMaterials.setText(name);
    if (cmbMaterials.ListIndex() >= 0) // a bar of the same name but another number
        cmbMaterials.setListIndex(-1);
}

void frmEdSL::cmbMaterials_Click()
{
    const int i = cmbMaterials.ListIndex();
    if (i < 0)
        return;
    // A bar the user picks renames the line after it.
    if (!showingLine_)
        txtDesc.setText(cmbMaterials.Text());
    db::Recordset rs;
    rs.open(QStringLiteral("select [Weight] from [Metals] where [MaterialID] = ?"), {cmbMaterials.ItemData(i)},
            db::Recordset::ForwardOnly);
    if (!rs.eof())
        lblUW.setCaption(numText(rs.field(0).toDouble()));
}

steel::SteelRowEditor::Cells frmEdSL::cells(FlexGrid& grid, int row)
{
    const double l = val(cmbL.Text()), nos = val(txtNos.Text()), uw = val(lblUW.Caption());
    Cells out;
    // With no bar selected, the line keeps the metal number it had.
    out.push_back({0, cmbMaterials.ListIndex() >= 0 ? QString::number(cmbMaterials.ItemData(cmbMaterials.ListIndex()))
                                                    : grid.TextMatrix(row, 0)});
    // The length total is l × nos to 2 places and the weight l × nos × uw to 3: l 3.5, nos 10 and
    // uw 0.617 give 35 and 21.595.
    out.insert(out.end(), {{1, txtDesc.Text()}, {2, numText(nos)}, {3, numText(l)}, {4, numText(Round(l * nos, 2))},
                           {5, numText(uw)}, {6, numText(Round(l * nos * uw, 3))}});
    return out;
}
