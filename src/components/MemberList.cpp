/*
 * Keeps one member grid, through the reference it was built with, in step with the entry boxes.
 * entryValid and typeChosen check the boxes and put the focus where a check fails. insert and
 * insertWaistSlab turn the boxes into one tab-separated row at a given index, working the volume
 * out as the row goes in. removeRow and clear take rows out while keeping the grid's empty last
 * row.
 */
#include "components/MemberList.h"

#include "core/base/Numbers.h"
#include "core/globals.h"
#include "core/ui/ComboBox.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Runtime.h"
#include "core/ui/TextBox.h"
#include "masters/RateRows.h"

#include <QStringList>

#include <cmath>

namespace components {

using base::numText;
using base::val;

QString memberFormat()
{
    // Seven titles, one for each MemberColumn from colType to colVolume.
    return QStringLiteral("ID|Description | L | B | H | Nos | Volume");
}

MemberList::MemberList(ui::FlexGrid& grid) : grid_(grid) {}

bool MemberList::hasWaistSlab(long type)
{
    // Inclusive at both ends: 650 and 699 are stairs, 700 is not, and their waist slabs become 750
    // to 799.
    return type >= 650 && type <= 699;
}

double MemberList::volume(double l, double b, double h, double nos)
{
    // For example 3 x 0.23 x 0.3 x 2 = 0.414, stored as 0.41.
    return base::Round(l * b * h * nos, 2);
}

bool MemberList::typeChosen(ui::ComboBox& type) const
{
    // A ListIndex of -1 means the text was typed rather than picked from the list.
    if (type.ListIndex() >= 0)
        return true;
    ui::MsgBox(QStringLiteral("Please select the Structure once again."));
    type.setText(QString());
    type.SetFocus();
    return false;
}

bool MemberList::descriptionTaken(const QString& desc, int exceptRow) const
{
    // The scan starts after the title rows. The comparison is case-sensitive, so "Beam" and "beam"
    // count as different.
    for (int r = grid_.FixedRows(); r < grid_.Rows(); ++r)
        if (r != exceptRow && grid_.TextMatrix(r, colDesc) == desc)
            return true;
    return false;
}

bool MemberList::entryValid(const MemberBoxes& boxes, int exceptRow) const
{
    if (boxes.desc.Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Description can't be blank"));
        boxes.desc.SetFocus();
        return false;
    }
    if (descriptionTaken(boxes.desc.Text(), exceptRow)) {
        ui::MsgBox(QStringLiteral("Give unique description so that it can be identified."));
        return false;
    }
    struct Size {
        ui::Control& box;
        QString text;
        const char* message;
    };
    // The four sizes in the order they are checked. A size whose value is zero, such as "0" or
    // "0.00", fails; a negative value passes.
    const Size sizes[] = {
        {boxes.l, boxes.l.Text(), "Length can't be zero"},
        {boxes.b, boxes.b.Text(), "Bredth can't be zero"},
        {boxes.h, boxes.h.Text(), "Height can't be zero"},
        {boxes.nos, boxes.nos.Text(), "Nos can't be zero"},
    };
    for (const Size& s : sizes)
        if (val(s.text) == 0) {
            ui::MsgBox(QString::fromLatin1(s.message));
            s.box.SetFocus();
            return false;
        }
    return true;
}

double MemberList::insert(long type, const MemberBoxes& boxes, int index)
{
    // The volume comes from the values, but the cells keep the texts exactly as typed.
    const double v = volume(val(boxes.l.Text()), val(boxes.b.Text()), val(boxes.h.Text()), val(boxes.nos.Text()));
    const QStringList cells{QString::number(type), boxes.desc.Text(), boxes.l.Text(), boxes.b.Text(),
                            boxes.h.Text(),        boxes.nos.Text(),  numText(v)};
    grid_.AddItem(cells.join(QLatin1Char('\t')), index);
    return v;
}

void MemberList::insertWaistSlab(long type, const MemberBoxes& boxes, int index)
{
    const double width = val(boxes.l.Text());
    const double tread = val(boxes.b.Text());
    const double rise = val(boxes.h.Text());
    const double halfSteps = val(boxes.nos.Text());
    // two flights of half the steps each, 0.1 thick
    const double slope = base::Round(halfSteps * std::sqrt(tread * tread + rise * rise) * 2, 2);
    const double waist = base::Round(width * slope * 0.1, 2);
    // The L column holds the slope length and the B column holds the width; for type 655 the row's
    // type is 755.
    const QStringList cells{QString::number(type + 100), QStringLiteral("Waist Slabs"), numText(slope),
                            boxes.l.Text(),              QStringLiteral("0.1"),         QStringLiteral("1"),
                            numText(waist)};
    grid_.AddItem(cells.join(QLatin1Char('\t')), index);
}

int MemberList::endRow() const
{
    // Passing this index to AddItem puts the new row in front of the empty last row.
    return grid_.Rows() - 1;
}

bool MemberList::isEmptyRow(int row) const
{
    return grid_.TextMatrix(row, colType).isEmpty();
}

bool MemberList::removeRow(int row)
{
    // Title rows, indexes outside the grid and empty rows are refused, so the empty last row is
    // never removed.
    if (row < grid_.FixedRows() || row >= grid_.Rows() || isEmptyRow(row))
        return false;
    grid_.RemoveItem(row);
    // With the older grid an empty row goes back in, so the row count stays as it was.
    if (!gNewGrid)
        grid_.AddItem(QString(), grid_.Rows() - 1);
    return true;
}

void MemberList::clear()
{
    clearKeyedRows(grid_);
}

} // namespace components
