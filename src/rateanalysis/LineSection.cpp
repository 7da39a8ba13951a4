/*
 * Runs one resource section of a rate-analysis window for the material, labour or machine lines:
 * its grid, item and quantity boxes, total and popup menu. The kind chooses the section's
 * messages, menu names and captions, and the master tables its item box is filled from. Adding
 * reads entry() and updating reads lineToUpdate(); both refuse with a message and put the focus on
 * the faulty box. Deleting or clearing lines has the host window recompute its totals through
 * calcTot, and sumLines rebuilds the section totals from their grids.
 */
#include "rateanalysis/LineSection.h"

#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/db/Value.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/RateRows.h"
#include "masters/frmLabours.h"
#include "masters/frmMachines.h"
#include "masters/frmMaterials.h"
#include "rateanalysis/RateAnalysisHost.h"
#include "rateanalysis/RateRowEditor.h"

#include <QDate>

#include <iterator>
#include <vector>

namespace {

// What a section's messages and menu items are called, in the order of the kinds:
// adding with no item chosen, Update with an empty item box, then the menu's and its
// items' names and the captions that differ by kind.
struct SectionTexts {
    // The fields take the initializers below by position, so their order must match each row.
    const char *noItem, *blankItem;
    const char *menu, *edit, *update, *del, *delAll, *separator, *cancel;
    const char *updateCaption, *delCaption, *delAllCaption;
};

// Rows are indexed by the kind's value, so they must follow the kinds' order: material, labour,
// machine.
constexpr SectionTexts kSectionTexts[] = {
    {"Please select the Material.", "Material can't be blank", "mnuGrd", "mnuEdit", "mnuUpdate", "mnuDel",
     "mnuDelAll", "mnuSepC1", "mnuC1", "&Update", "&Delete", "Delete &All"},
    {"Please select the Labour.", "Labour can't be blank", "mnugrd2", "mnuEdit2", "mnuUpdate2", "mnuDel2",
     "mnuDelAll2", "mnuSepC2", "mnuC2", "Update", "Delete", "Delete All"},
    {"Please select the Machine.", "Machines can't be blank", "mnuGrd3", "mnuEdit3", "mnuUpdate3", "mnuDel3",
     "mnuDelAll3", "mnuSepC3", "mnuC3", "&Update", "&Delete", "Delete &All"},
};
// Checks only the count of rows, not their order.
static_assert(std::size(kSectionTexts) == std::size(resourceKinds));

const SectionTexts& sectionTextsOf(ResourceKind kind)
{
    return kSectionTexts[size_t(kind)];
}

} // namespace

void LineSection::buildMenu(const MenuBuilder& build, std::initializer_list<ui::MenuSpec> own,
                            const QString& updateCaption) const
{
    const SectionTexts& t = sectionTextsOf(kind);
    // The menu is built in three calls so a section's own items come between Delete All and the
    // separator; the top menu itself is hidden.
    build({
        {menu, t.menu, QString(), nullptr, {}, ui::Hidden},
        {edit, t.edit, QStringLiteral("&Edit"), &menu},
        {update, t.update, updateCaption.isEmpty() ? QString::fromLatin1(t.updateCaption) : updateCaption, &menu},
        {del, t.del, QString::fromLatin1(t.delCaption), &menu},
        {delAll, t.delAll, QString::fromLatin1(t.delAllCaption), &menu},
    });
    // An empty list of own items adds nothing.
    if (own.size() > 0)
        build(own);
    build({
        {separator, t.separator, QStringLiteral("-"), &menu},
        {cancel, t.cancel, QStringLiteral("&Cancel Menu"), &menu},
    });
}

void LineSection::shapeGrid(std::span<const int> widths, int gridWidth) const
{
    // The column count is set first, so each width goes to a column that exists.
    grid.setCols(int(widths.size()));
    for (size_t c = 0; c < widths.size(); ++c)
        grid.setColWidth(int(c), widths[c]);
    grid.setWidth(gridWidth);
}

// The rows are read whole and added at once, so a list of thousands is sorted once.
void LineSection::fillItems() const
{
    const ResourceTables& t = tablesOf(kind);
    db::Recordset rs;
    // The whole master is read in query order; each description keeps its item number as item
    // data.
    rs.open(QStringLiteral("select [%1], [Desc] from [%2]").arg(t.item, t.master), db::Recordset::ForwardOnly);
    QStringList texts;
    std::vector<long> numbers;
    for (; !rs.eof(); rs.moveNext()) {
        numbers.push_back(long(rs.field(0).toLongLong()));
        texts << rs.field(1).toString();
    }
    item.Clear();
    item.AddItems(texts, numbers);
}

std::optional<LineSection::Entry> LineSection::entry() const
{
    const int chosen = item.ListIndex();
    // A negative index means no entry of the list is chosen.
    if (chosen < 0) {
        ui::MsgBox(QString::fromLatin1(sectionTextsOf(kind).noItem));
        item.SetFocus();
        return std::nullopt;
    }
    // 1.2.3 reads 1.2; an empty box, a lone sign or point reads 0
    const double quantity = base::val(qty.Text());
    // A zero quantity is refused, as is any text that reads as 0.
    if (quantity == 0) {
        ui::MsgBox(QStringLiteral("Please enter the Quantity."));
        qty.SetFocus();
        return std::nullopt;
    }
    // The entry holds the master's item number taken from the item data, not the list position.
    return Entry{item.ItemData(chosen), quantity};
}

std::optional<int> LineSection::currentLine() const
{
    const int r = grid.Row();
    // A row whose first column is empty, such as the blank last row, is not a line.
    if (grid.TextMatrix(r, 0).isEmpty())
        return std::nullopt;
    return r;
}

std::optional<LineSection::Update> LineSection::lineToUpdate() const
{
    const std::optional<int> r = currentLine();
    if (!r)
        return std::nullopt;
    if (item.Text().isEmpty()) {
        ui::MsgBox(QString::fromLatin1(sectionTextsOf(kind).blankItem));
        item.SetFocus();
        return std::nullopt;
    }
    Update u{*r, std::nullopt};
    // Only an entry chosen from the list replaces the line's item number in column 0; otherwise
    // u.item stays empty.
    if (const int chosen = item.ListIndex(); chosen >= 0) {
        u.item = item.ItemData(chosen);
        grid.setTextMatrix(u.row, 0, QString::number(*u.item));
    }
    return u;
}

void LineSection::openEditor(RateRowEditor& editor, int row, bool dated) const
{
    // c walks the columns left to right; a dated section has a date column after the description,
    // which shifts each later column by one.
    int c = 0;
    editor.lblrow.setCaption(QString::number(row));
    editor.lblID.setCaption(grid.TextMatrix(row, c++));
    editor.txtDesc.setText(grid.TextMatrix(row, c++));
    if (dated) {
        const QDate date = db::parseShortDate(grid.TextMatrix(row, c++));
        // A date that does not parse leaves the picker's value as it was.
        if (date.isValid())
            editor.dtpdoc.setValue(date);
    }
    editor.txtQty.setText(grid.TextMatrix(row, c++));
    editor.lblUnit.setCaption(grid.TextMatrix(row, c++));
    editor.lblRate.setText(grid.TextMatrix(row, c++));
    editor.lblAmt.setCaption(grid.TextMatrix(row, c));
    // on OK the editor writes the line back and has the window recompute its totals
    editor.showModal();
}

void LineSection::popUp(ui::FormBase& window, int button) const
{
    // Only the left button opens the menu.
    if (button == ui::vbLeftButton)
        window.PopupMenu(menu);
}

void LineSection::deleteLine(RateAnalysisHost& window) const
{
    // Totals are recomputed only when a row was actually deleted.
    if (deleteKeyedRow(grid))
        window.calcTot();
}

void LineSection::clear(RateAnalysisHost& window) const
{
    clearKeyedRows(grid);
    window.calcTot();
}

void LineSection::deleteAll(RateAnalysisHost& window) const
{
    // Anything but Yes leaves every line in place.
    if (ui::MsgBox(QStringLiteral("Are you sure ?"), ui::vbYesNo) != ui::vbYes)
        return;
    clear(window);
    ui::MsgBox(QStringLiteral("Deleted"));
}

void LineSection::empty(RateAnalysisHost& window) const
{
    clear(window);
    // Emptying the section also blanks its item and quantity boxes.
    item.setText(QString());
    qty.setText(QString());
}

void LineSection::openMaster(ResourceKind kind)
{
    switch (kind) {
    // Each kind opens its own master window, modally.
    case ResourceKind::Material: ui::form<frmMaterials>().showModal(); break;
    case ResourceKind::Labour: ui::form<frmLabours>().showModal(); break;
    case ResourceKind::Machine: ui::form<frmMachines>().showModal(); break;
    }
}

void LineSection::sumLines(ui::TextBox& net, std::initializer_list<LineSection> sections)
{
    net.setText(QStringLiteral("0"));
    // Each total is zeroed first, so the running sum below starts from 0.
    for (const LineSection& s : sections)
        s.total.setText(QStringLiteral("0"));
    // Each running sum is kept as its "0.00" text, row by row, the empty last row
    // included; a grid of its title row alone leaves its box at 0.
    for (const LineSection& s : sections)
        s.total.setText(runningTotal(s.grid, s.total.Text()));
}
