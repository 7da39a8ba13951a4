// What the member lists of a floor share (the masonry items of the walls window, the
// concrete members): a grid of one member a row (type, description, length, breadth,
// height, number, volume) with an empty last row, filled from an entry row whose
// checks, volume and stairs rule are the same everywhere, and their row editors.
#pragma once

#include <QString>

namespace ui {
class ComboBox;
class FlexGrid;
class TextBox;
}

namespace components {

// The columns of a member grid.
enum MemberColumn : int { colType = 0, colDesc, colL, colB, colH, colNos, colVolume, memberColumns };

// The title row of a member grid.
QString memberFormat();

// The boxes an item's sizes are typed into.
struct MemberBoxes {
    ui::TextBox& desc;
    ui::ComboBox& l;
    ui::ComboBox& b;
    ui::ComboBox& h;
    ui::TextBox& nos;
};

class MemberList {
public:
    explicit MemberList(ui::FlexGrid& grid);

    ui::FlexGrid& grid() const { return grid_; }

    // Stairs (types 650 to 699) come with a waist-slab row of the type + 100.
    static bool hasWaistSlab(long type);
    // The volume of L x B x H x Nos, rounded to two decimals.
    static double volume(double l, double b, double h, double nos);

    // A type must be chosen from the list: otherwise "Please select the Structure once
    // again.", the type box emptied and given the focus.
    bool typeChosen(ui::ComboBox& type) const;
    // The checks of an item, in order, stopping at the first failure with its message
    // and the focus on its box: a description, one no other row holds (exactly as
    // typed; the row exceptRow is passed over), then a length, breadth, height and
    // number other than zero. Negative figures pass.
    bool entryValid(const MemberBoxes& boxes, int exceptRow = -1) const;
    // Whether a row other than exceptRow holds the description, exactly as typed.
    bool descriptionTaken(const QString& desc, int exceptRow = -1) const;

    // Inserts at `index` the row of an item of the type as its boxes hold it: the
    // sizes as typed, the volume worked out. Returns the volume.
    double insert(long type, const MemberBoxes& boxes, int index);
    // Inserts at `index` the waist slab of a stairs item as its boxes hold it: the
    // type + 100, "Waist Slabs", the slope length, the width as typed, 0.1, 1 and its
    // volume.
    void insertWaistSlab(long type, const MemberBoxes& boxes, int index);
    // The row before the grid's empty last row, where an added item goes.
    int endRow() const;

    bool isEmptyRow(int row) const;
    // Removes a filled row (an empty one stays); with the older grid an empty row goes
    // back before the last. False when the row was empty.
    bool removeRow(int row);
    // Removes every filled row.
    void clear();

private:
    ui::FlexGrid& grid_;
};

} // namespace components
