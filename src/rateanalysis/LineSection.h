// One kind's lines in a window of analysis lines (a RateAnalysisHost): the item
// picker with its master's button, the quantity box and the button that add a line,
// the grid of lines with its total, and the menu over the grid. What those windows
// do alike with them is here; each window keeps what it does its own way (pricing a
// line, a line's date and rate, saving before a master opens).
#pragma once

#include "masters/RateUpdate.h"

#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Form.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>

class RateAnalysisHost;
class RateRowEditor;

struct LineSection {
    ResourceKind kind;
    ui::ComboBox& item;
    ui::CommandButton& master; // "..."
    ui::TextBox& qty;
    ui::CommandButton& add;
    ui::FlexGrid& grid;
    ui::TextBox& total;
    // the menu over the grid and its items
    ui::Menu& menu;
    ui::Menu& edit;
    ui::Menu& update;
    ui::Menu& del;
    ui::Menu& delAll;
    ui::Menu& separator;
    ui::Menu& cancel;

    // The menu built through the window's buildMenus: Edit, Update, Delete, Delete
    // All, the window's own items, a separator and Cancel Menu. An empty
    // updateCaption keeps the kind's usual one.
    using MenuBuilder = std::function<void(std::initializer_list<ui::MenuSpec>)>;
    void buildMenu(const MenuBuilder& build, std::initializer_list<ui::MenuSpec> own = {},
                   const QString& updateCaption = {}) const;
    // The grid's columns at these widths (twips), the grid at its width.
    void shapeGrid(std::span<const int> widths, int gridWidth) const;
    // The picker filled with every item of the kind, sorted by description: text the
    // description, item data the number.
    void fillItems() const;

    // A line about to be added: the item chosen and the quantity typed. Nothing,
    // after saying what is missing and moving the focus there, when no item is
    // chosen or the quantity reads 0.
    struct Entry {
        long item;
        double qty;
    };
    std::optional<Entry> entry() const;
    // The grid's current row when it holds a line (its item number is not empty).
    std::optional<int> currentLine() const;
    // Update's start: the current line, with the number of the item chosen (none when
    // the box names no item of the list) already written into it. Nothing on a row
    // without a line, nor after asking for the item when its box is empty.
    struct Update {
        int row;
        std::optional<long> item;
    };
    std::optional<Update> lineToUpdate() const;
    // The row editor opened modally on a line, its cells read in the order the
    // editor writes them back: number, description, the date on a dated line (an
    // unreadable one leaves the editor's date), quantity, unit, rate, amount.
    void openEditor(RateRowEditor& editor, int row, bool dated) const;

    // The menu over the grid, on the left button only.
    void popUp(ui::FormBase& window, int button) const;
    // The current line removed ("Deleted."), then the totals.
    void deleteLine(RateAnalysisHost& window) const;
    // Every line removed, then the totals.
    void clear(RateAnalysisHost& window) const;
    // Delete All: "Are you sure ?"; on Yes every line removed and "Deleted".
    void deleteAll(RateAnalysisHost& window) const;
    // Before the lines are reloaded: every line removed (the totals recomputed), the
    // item and quantity boxes emptied.
    void empty(RateAnalysisHost& window) const;

    // The master window of a kind, shown modally.
    static void openMaster(ResourceKind kind);
    // Each section's lines summed into its total; net and the totals read 0 first.
    static void sumLines(ui::TextBox& net, std::initializer_list<LineSection> sections);
};

// A window's section of a kind. The windows of analysis lines name these controls
// alike: the pickers cmbMaterials, cmbLabours, cmbMachines with cmdElipse,
// cmdEllipse2, cmdEllipse3, the quantities txtUM, txtUL, txtUE with cmdDown,
// cmdDown2, cmdDown3, the grids grd, grd2, grd3, the totals lblTot1, lblTot2,
// lblTot4, and the menus mnuGrd, mnugrd2, mnuGrd3 with their items.
template <class Window>
LineSection linesOf(Window& w, ResourceKind kind)
{
    switch (kind) {
    case ResourceKind::Material:
        return {kind,      w.cmbMaterials, w.cmdElipse, w.txtUM,     w.cmdDown,  w.grd,
                w.lblTot1, w.mnuGrd,       w.mnuEdit,   w.mnuUpdate, w.mnuDel,   w.mnuDelAll,
                w.mnuSepC1, w.mnuC1};
    case ResourceKind::Labour:
        return {kind,      w.cmbLabours, w.cmdEllipse2, w.txtUL,      w.cmdDown2, w.grd2,
                w.lblTot2, w.mnugrd2,    w.mnuEdit2,    w.mnuUpdate2, w.mnuDel2,  w.mnuDelAll2,
                w.mnuSepC2, w.mnuC2};
    case ResourceKind::Machine: break;
    }
    return {kind,      w.cmbMachines, w.cmdEllipse3, w.txtUE,      w.cmdDown3, w.grd3,
            w.lblTot4, w.mnuGrd3,     w.mnuEdit3,    w.mnuUpdate3, w.mnuDel3,  w.mnuDelAll3,
            w.mnuSepC3, w.mnuC3};
}

// The three sections' lines summed into their totals, the window's net (lblTot)
// reading 0 first.
template <class Window>
void sumLines(Window& w)
{
    LineSection::sumLines(w.lblTot, {linesOf(w, ResourceKind::Material), linesOf(w, ResourceKind::Labour),
                                     linesOf(w, ResourceKind::Machine)});
}
