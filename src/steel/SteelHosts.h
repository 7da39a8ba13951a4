// What the steel windows reach of one another through small interfaces:
// - the concrete members window (project, floor and member grid) that the bar
//   schedule and the bar calculators read while they are open;
// - the three-list window whose grids a steel row editor writes back into.
#pragma once

#include <QString>

#include <functional>

namespace ui {
class ComboBox;
class FlexGrid;
}

namespace steel {

// The concrete members window as the bar schedule reads it: its project box, its
// floor box and its member grid (type, description, L, B, H, Nos, volume).
class MemberSource {
public:
    virtual ~MemberSource() = default;
    virtual ui::ComboBox& projectBox() = 0; // its cmbProjectID
    virtual ui::ComboBox& floorBox() = 0;   // its cmbSectionID
    virtual ui::FlexGrid& memberGrid() = 0; // its grd
};

// The window the bar schedule was opened from. The concrete members window names
// itself here; nullptr while none is open.
MemberSource* memberSource();
void setMemberSource(std::function<MemberSource*()> lookup);

// A concrete member as the bar schedule keys its lines.
struct Member {
    QString project; // P
    long floor = 0;  // S
    long type = 0;   // T
    QString desc;    // D
    double nos = 0;  // M, the number of such members
    double l = 0, b = 0, h = 0;
};

// The member in row `row` of the source's grid; false when no source is open or the
// row is none of its members (the title row included).
bool readMember(int row, Member& out);

// A window of three steel lists (bars by length, pieces by length and breadth,
// pieces by number), as its row editors reach it through gCaller.
class SteelListHost {
public:
    virtual ~SteelListHost() = default;
    // 1: grd, 2: grd2, 3: grd3.
    virtual ui::FlexGrid& listGrid(int list) = 0;
};

} // namespace steel
