// The member types of a floor's concrete members by number: how a member of the type
// is entered (by hand, by one of the volume calculators, with the floor's wall sizes
// preset, or as stairs that bring a waist slab), and which ceiling it leaves when the
// floor is saved. Type selection, Edit's choice of dialog, the stairs rule and the
// ceilings all read this one table.
#pragma once

#include <optional>

namespace components {

enum class MemberEntry {
    Hand,        // sizes typed in the entry row or the row editor
    Round,       // round member calculator
    Footing,     // footing calculator
    Strip,       // strip foundation calculator
    WallPresets, // L and B preset to the floor's main wall
    Stairs,      // steps, with a waist slab of the type + 100
    SlopedRoof,  // sloped roof slab calculator
};

enum class CeilingRule {
    None,    // no ceiling
    LB,      // L, B
    LTwoBH,  // L, 2 x B + H (a beam's soffit and sides)
    LTwoH,   // L, 2 x H (sides only)
    Unsized, // a ceiling row whose L and B keep the table's defaults
};

struct MemberType {
    MemberEntry entry = MemberEntry::Hand;
    CeilingRule ceiling = CeilingRule::None;
};

MemberType memberType(long type);

// The ceiling a member leaves: L and B by the rule (unset for Unsized: the table's
// default 0), its Nos, and the area Round(L x B x Nos, 2). Empty when the type leaves none.
struct CeilingSize {
    std::optional<double> l, b;
    double nos = 0;
    double area = 0;
};
std::optional<CeilingSize> ceilingOf(long type, double l, double b, double h, double nos);

} // namespace components
