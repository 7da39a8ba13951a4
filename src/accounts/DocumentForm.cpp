/*
 * Shared behaviour of the document forms: the grid's popup menu, line checks and totals read
 * straight from the grid cells, filling of project, floor and party lists, and the delete
 * commands. Each delete recomputes totals through the form's calcTot.
 */
#include "accounts/DocumentForm.h"

#include "accounts/DocumentSave.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/ui/Runtime.h"
#include "masters/RateRows.h"
#include "works/WorkLists.h"

namespace accounts {

DocumentForm::DocumentForm(const char* name) : Form(name)
{
    grd.MouseUp = on(&DocumentForm::grd_MouseUp);
}

void DocumentForm::grdClear()
{
    clearKeyedRows(grd, 0);
}

bool DocumentForm::hasLines() const
{
    // Only rows below the fixed title rows whose column 0 is filled count as lines.
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r)
        if (!grd.TextMatrix(r, 0).isEmpty())
            return true;
    return false;
}

QString DocumentForm::columnTotal(int col) const
{
    double total = 0;
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r)
        total += base::val(grd.TextMatrix(r, col));
    return base::numText(total);
}

long DocumentForm::floorNumber(const ui::ComboBox& box)
{
    // "12" gives 12; an empty box gives 0.
    return base::toWhole(base::val(box.Text()));
}

void DocumentForm::grd_MouseUp(int, int, float, float)
{
    PopupMenu(mnugrd);
}

void DocumentForm::fillProjects(ui::ComboBox& box)
{
    works::fillProjects(box);
}

void DocumentForm::fillFloors(ui::ComboBox& box, const QString& project)
{
    works::fillFloors(box, project);
}

void DocumentForm::fillParties(ui::ComboBox& box, const QString& table, const QString& keyColumn)
{
    // Keys appear in the table's row order, not sorted.
    const QStringList ids =
        db::texts(QStringLiteral("select [%1] from [%2] order by rowid").arg(keyColumn, table));
    box.Clear();
    box.AddItems(ids);
}

bool DocumentForm::chosen(std::initializer_list<Choice> choices)
{
    for (const Choice& c : choices) {
        // The check stops at the first empty box, so later boxes are not examined.
        if (c.box.Text().isEmpty()) {
            ui::MsgBox(c.missing);
            c.box.SetFocus();
            return false;
        }
    }
    return true;
}

void DocumentForm::deleteLine()
{
    const int r = grd.Row();
    // The empty last row holds no key, so deleting on it does nothing.
    if (grd.TextMatrix(r, 0).isEmpty())
        return;
    grd.RemoveItem(r);
    // Totals are recomputed before the message, so they already exclude the removed line.
    calcTot();
    ui::MsgBox(QStringLiteral("Deleted."));
}

void DocumentForm::deleteAllLines()
{
    // Any answer but Yes keeps every line.
    if (ui::MsgBox(QStringLiteral("Are you sure ?"), ui::vbYesNo | ui::vbExclamation) != ui::vbYes)
        return;
    grdClear();
    calcTot();
    ui::MsgBox(QStringLiteral("Deleted"));
}

bool DocumentForm::choicesMade(std::initializer_list<Choice> choices)
{
    if (!chosen(choices))
        return false;
    if (!hasLines()) {
        ui::MsgBox(QStringLiteral("No Items selected."));
        return false;
    }
    return true;
}

void DocumentForm::openSave(DocumentSave& dialog, const QString& project, const QString& party)
{
    // The project and party are set before showModal, because the modal dialog needs them while it
    // is shown.
    dialog.cmbProjectID.setCaption(project);
    dialog.partyLabel().setCaption(party);
    dialog.showModal();
}

} // namespace accounts
