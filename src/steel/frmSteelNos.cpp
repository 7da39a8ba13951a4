/*
 * Counts the bars that fit over a span at a chosen spacing for the member on the bar schedule
 * form, and writes the count into that form's number box. Typing or picking either the span or the
 * spacing reruns compute, which shows the count in txtNos.
 */
#include "steel/frmSteelNos.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/globals.h"
#include "steel/SteelHosts.h"
#include "steel/frmPS.h"

using namespace ui;
using base::numText;
using base::Round;
using base::val;

frmSteelNos::frmSteelNos() : Form("frmSteelNos")
{
    cmdOK.Click = on(&frmSteelNos::cmdOK_Click);
    cmdCancel.Click = on(&frmSteelNos::cmdCancel_Click);
    for (Control* c : std::initializer_list<Control*>{&cmbSpan, &cmbSpacing, &txtNos})
        c->KeyPress = [](int& key) { keyNumeric(key); };
    // a span picked from the list counts as much as one typed
    cmbSpan.Change = [this] { compute(); };
    cmbSpan.Click = [this] { compute(); };
    cmbSpacing.Change = [this] { compute(); };
    cmbSpacing.Click = [this] { compute(); };
}

void frmSteelNos::design()
{
    setCaption(QStringLiteral("Steel"));
    constexpr int left = 120, boxLeft = 1200, h = 315, lh = 255, lo = 30;
    build({
        {Label1, "Label1", QStringLiteral("&Span"), {left, 150 + lo, 1000, lh}, 0},
        {cmbSpan, "cmbSpan", {}, {boxLeft, 150, 1400, h}, 1, Sorted | AlignRight},
        {Label2, "Label2", QStringLiteral("&Spacing"), {left, 570 + lo, 1000, lh}, 2},
        {cmbSpacing, "cmbSpacing", {}, {boxLeft, 570, 1400, h}, 3, Sorted | AlignRight},
        {Label3, "Label3", QStringLiteral("&Nos"), {left, 990 + lo, 1000, lh}, 4},
        {txtNos, "txtNos", {}, {boxLeft, 990, 1400, h}, 5, AlignRight},
        {cmdOK, "cmdOK", QStringLiteral("&OK"), {left, 1500, 1100, 375}, 6, Default},
        {cmdCancel, "cmdCancel", QStringLiteral("&Cancel"), {1500, 1500, 1100, 375}, 7, Cancel},
    });
    cmbSpacing.AddItems({"0.01", "0.05", "0.10", "0.15", "0.20", "0.25", "0.30", "0.35", "0.40", "0.45", "0.50"});
    setClientSize(2840, 1500 + 375 + 240);
}

void frmSteelNos::Form_Activate()
{
    setBackColor(gBgColor);
    steel::Member m;
    steel::readMember(form<frmPS>().memberRow(), m);
    // Only the length and breadth are offered; the member's height is not.
    for (double size : {m.l, m.b})
        cmbSpan.AddItem(numText(size - 0.1));
}

void frmSteelNos::compute()
{
    const double spacing = val(cmbSpacing.Text());
    // A blank or zero spacing would divide by zero, so the count already shown is left as it was.
    if (spacing == 0)
        return;
    // One bar for each spacing plus the first: a span of 2.9 at 0.15 gives 19.33 + 1, rounded to
    // 20.
    txtNos.setText(numText(Round(val(cmbSpan.Text()) / spacing + 1, 0)));
}

void frmSteelNos::cmdOK_Click()
{
    // The count is passed back as a number reformatted from the box's text.
    form<frmPS>().txtNos.setText(numText(val(txtNos.Text())));
    Unload();
}

void frmSteelNos::cmdCancel_Click()
{
    Unload();
}
