/*
 * Round member calculator. Each change of radius or height recomputes the volume box as h × pi ×
 * r², and OK writes pi × r to L, r to B and the height to H.
 */
#include "components/frmCyl.h"

#include "core/base/Numbers.h"

using base::numText;
using base::Round;
using base::val;

namespace {
// With pi fixed at 3.14, r = 0.5 and h = 2 give 2 × 3.14 × 0.25 = 1.57.
constexpr double pi = 3.14;
}

frmCyl::frmCyl()
    : VolumeCalculator("frmCyl", {.caption = QStringLiteral("Round"),
                                  .desc = {},
                                  .nos = {}, // no count until one is typed
                                  .volumeCaption = QStringLiteral("&Volume")})
{
    numeric({&txtNos, &txtR, &txtH});
    txtR.Change = [this] { recompute(); };
    txtH.Change = [this] { recompute(); };
}

int frmCyl::designEntries(int top)
{
    entry(Label1, "Label1", QStringLiteral("&Radius"), txtR, "txtR", top, 10);
    entry(Label2, "Label2", QStringLiteral("&Height"), txtH, "txtH", top + 420, 12);
    // The two entries stand 420 apart, so what follows them starts 840 below top.
    return top + 840;
}

void frmCyl::recompute()
{
    const double r = val(txtR.Text());
    txtVolume.setText(numText(Round(val(txtH.Text()) * pi * r * r, 2)));
}

frmCyl::Cells frmCyl::cells(bool edit, double total)
{
    const double r = val(txtR.Text());
    Cells c;
    c[components::colDesc] = txtDesc.Text();
    // For example, r = 0.5 stores 1.57 in L.
    c[components::colL] = numText(Round(pi * r, 2));
    c[components::colB] = numText(r);
    c[components::colH] = number(txtH.Text());
    // In edit mode the count is stored as number text; in add mode it is stored as typed.
    c[components::colNos] = edit ? number(txtNos.Text()) : txtNos.Text();
    c[components::colVolume] = numText(total);
    return c;
}
