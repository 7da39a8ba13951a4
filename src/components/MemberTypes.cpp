/*
 * Looks up a concrete member type number in an ordered table of inclusive ranges to get how the
 * member is entered and which ceiling rule applies. ceilingOf then applies that rule to the
 * member's sizes to give the ceiling's L, B, Nos and area.
 */
#include "components/MemberTypes.h"

#include "core/base/Numbers.h"

namespace components {

namespace {

// Both bounds are inclusive.
struct Range {
    long from, to;
    MemberType type;
};

// Tested in order, the first that holds wins: 801 lies inside 700-849.
constexpr Range ranges[] = {
    {801, 801, {MemberEntry::SlopedRoof, CeilingRule::LB}},
    {100, 124, {MemberEntry::Round, CeilingRule::None}},
    {175, 189, {MemberEntry::Footing, CeilingRule::None}},
    {190, 199, {MemberEntry::Strip, CeilingRule::None}},
    {200, 249, {MemberEntry::WallPresets, CeilingRule::None}},
    {275, 299, {MemberEntry::Round, CeilingRule::None}},
    {300, 399, {MemberEntry::WallPresets, CeilingRule::None}},
    {400, 449, {MemberEntry::Hand, CeilingRule::LB}},
    {450, 624, {MemberEntry::Hand, CeilingRule::LTwoBH}},
    {625, 649, {MemberEntry::Hand, CeilingRule::LTwoH}},
    {650, 699, {MemberEntry::Stairs, CeilingRule::None}},
    {700, 849, {MemberEntry::Hand, CeilingRule::LB}},
    {850, 999, {MemberEntry::Hand, CeilingRule::Unsized}},
};

} // namespace

MemberType memberType(long type)
{
    for (const Range& r : ranges)
        if (type >= r.from && type <= r.to)
            return r.type;
    // Numbers that no range covers, such as 125 to 174, 250 to 274 or anything above 999, count as
    // hand-entered with no ceiling.
    return {};
}

std::optional<CeilingSize> ceilingOf(long type, double l, double b, double h, double nos)
{
    CeilingSize c;
    switch (memberType(type).ceiling) {
    case CeilingRule::None: return std::nullopt;
    case CeilingRule::LB: c.l = l; c.b = b; break;
    // Example: L 4, B 0.23, H 0.45 and Nos 2 give B = 0.91 and an area of Round(4 x 0.91 x 2, 2) =
    // 7.28.
    case CeilingRule::LTwoBH: c.l = l; c.b = 2 * b + h; break;
    case CeilingRule::LTwoH: c.l = l; c.b = 2 * h; break;
    // L and B stay unset, so the area works out as 0.
    case CeilingRule::Unsized: break;
    }
    c.nos = nos;
    c.area = base::Round(c.l.value_or(0) * c.b.value_or(0) * nos, 2);
    return c;
}

} // namespace components
