// The base of the document forms (bills, requests, orders, receptions): a project and
// its party chosen above a grid of the document's lines, a line being a row whose
// column 0 holds its key, the grid's empty last row kept; totals of a column, the
// grid menu on the mouse's release, and the save button's checks in their order.
#pragma once

#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Form.h"
#include "core/ui/Menu.h"

#include <QString>

#include <initializer_list>

namespace accounts {

class DocumentSave;

// A choice the save button asks for: its box and what it says when the box is empty.
struct Choice {
    ui::ComboBox& box;
    QString missing;
};

class DocumentForm : public ui::Form {
public:
    explicit DocumentForm(const char* name);

    ui::FlexGrid grd;
    ui::Menu mnugrd;

    // Removes the document's lines; the empty rows stay.
    void grdClear();
    // Whether a row of the grid holds a line.
    bool hasLines() const;
    // The numbers of a column added up from the first row below the titles, unrounded,
    // as plain number text.
    QString columnTotal(int col) const;
    // The floor box's number (0 when empty).
    static long floorNumber(const ui::ComboBox& box);

    void grd_MouseUp(int button, int shift, float x, float y);

    // Refills the grid after its document was saved.
    virtual void grdFill() = 0;
    // Recomputes the form's totals after its lines changed; a form without totals has none.
    virtual void calcTot() {}

    // Every key of a party table (Contractors, Suppliers, the payment accounts) in the table's order.
    static void fillParties(ui::ComboBox& box, const QString& table, const QString& keyColumn);

protected:
    // Every project, the box keeping its own order (sorted as text).
    static void fillProjects(ui::ComboBox& box);
    // The project's floors in number order, the lowest chosen.
    static void fillFloors(ui::ComboBox& box, const QString& project);
    // The choices in order: the first empty one says so and takes the focus. True when all are made.
    bool chosen(std::initializer_list<Choice> choices);
    // The save button's checks in order: the choices, then a grid without lines says
    // "No Items selected.". True when all pass.
    bool choicesMade(std::initializer_list<Choice> choices);
    // The grid menu's delete of the current row's line, "Deleted."; a row without a line stays.
    void deleteLine();
    // Every line removed once the user agrees, "Deleted".
    void deleteAllLines();
    // Hands the document to its save dialog: the dialog is loaded (numbering it), told
    // the project and the party it prints by, and shown.
    void openSave(DocumentSave& dialog, const QString& project, const QString& party);
};

} // namespace accounts
