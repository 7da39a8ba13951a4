/*
 * Holds one process-wide lookup that the concrete members window registers. memberSource calls it
 * afresh on each use, so the answer follows whatever the lookup returns at that moment. readMember
 * copies the project box, the floor box and one grid row into a Member.
 */
#include "steel/SteelHosts.h"

#include "core/base/Numbers.h"
#include "core/ui/ComboBox.h"
#include "core/ui/FlexGrid.h"

namespace steel {

namespace {

std::function<MemberSource*()>& lookup()
{
    // This is a function-local static, so it exists before first use, and an empty function means
    // no window is registered.
    static std::function<MemberSource*()> f;
    return f;
}

} // namespace

MemberSource* memberSource()
{
    return lookup() ? lookup()() : nullptr;
}

void setMemberSource(std::function<MemberSource*()> f)
{
    lookup() = std::move(f);
}

bool readMember(int row, Member& out)
{
    MemberSource* src = memberSource();
    if (!src)
        return false;
    ui::FlexGrid& g = src->memberGrid();
    // This rejects the title rows, rows past the end and grids with fewer than the six columns
    // read below.
    if (row < g.FixedRows() || row >= g.Rows() || g.Cols() < 6)
        return false;
    using base::val;
    out.project = src->projectBox().Text();
    out.floor = base::toWhole(val(src->floorBox().Text()));
    out.type = base::toWhole(val(g.TextMatrix(row, 0)));
    out.desc = g.TextMatrix(row, 1);
    out.l = val(g.TextMatrix(row, 2));
    out.b = val(g.TextMatrix(row, 3));
    out.h = val(g.TextMatrix(row, 4));
    out.nos = val(g.TextMatrix(row, 5));
    return true;
}

} // namespace steel
