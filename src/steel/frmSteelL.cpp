/*
 * Works out the cutting length of one bar for the member picked on the bar schedule form and
 * writes it into that form's length box. Every input control's handler runs compute. compute reads
 * the bar diameter from the schedule's material text, adds laps, hooks and cranks to the span, and
 * shows the result in txtL. barDia_ and lapLength_ keep the last values worked out. Form_Activate
 * must run first so that the span list holds the member's sizes.
 */
#include "steel/frmSteelL.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/globals.h"
#include "steel/SteelHosts.h"
#include "steel/frmPS.h"

using namespace ui;
using base::numText;
using base::Round;
using base::val;

frmSteelL::frmSteelL() : Form("frmSteelL")
{
    cmdOK.Click = on(&frmSteelL::cmdOK_Click);
    cmdCancel.Click = on(&frmSteelL::cmdCancel_Click);
    chkCr.Click = on(&frmSteelL::chkCr_Click);
    cmbSpan.KeyPress = [](int& key) { keyNumeric(key); };
    // The span is recomputed whether it is typed or picked from the list.
    cmbSpan.Change = [this] { compute(); };
    cmbSpan.Click = [this] { compute(); };
    chkHooked.Click = [this] { compute(); };
    opt1.Click = [this] { compute(); };
    opt2.Click = [this] { compute(); };
    txtD.Change = [this] { compute(); };
}

void frmSteelL::design()
{
    setCaption(QStringLiteral("Steel"));
    constexpr int left = 120, boxLeft = 1200, h = 315, lh = 255, lo = 30;
    build({
        {Label1, "Label1", QStringLiteral("&Span"), {left, 150 + lo, 1000, lh}, 0},
        {cmbSpan, "cmbSpan", {}, {boxLeft, 150, 1400, h}, 1, Sorted | AlignRight},
        {chkHooked, "chkHooked", QStringLiteral("&Hooked"), {left, 600, 1300, h}, 2},
        {chkCr, "chkCr", QStringLiteral("&Cranked"), {left, 1000, 1300, h}, 3},
        {opt1, "opt1", QStringLiteral("&1 Side"), {1560, 1000, 1100, h}, 4, Hidden | Checked},
        {opt2, "opt2", QStringLiteral("&2 Side"), {2700, 1000, 1100, h}, 5, Hidden},
        {Label2, "Label2", QStringLiteral("&Depth"), {1560, 1400 + lo, 800, lh}, 6, Hidden},
        {txtD, "txtD", {}, {2400, 1400, 1000, h}, 7, Hidden | AlignRight},
        {Label3, "Label3", QStringLiteral("&Length"), {left, 1850 + lo, 1000, lh}, 8},
        {txtL, "txtL", {}, {boxLeft, 1850, 1400, h}, 9, AlignRight},
        {cmdOK, "cmdOK", QStringLiteral("&OK"), {left, 2350, 1100, 375}, 10, Default},
        {cmdCancel, "cmdCancel", QStringLiteral("&Cancel"), {2700, 2350, 1100, 375}, 11, Cancel},
    });
    setClientSize(4000, 2350 + 375 + 240);
}

void frmSteelL::Form_Activate()
{
    setBackColor(gBgColor);
    for (Control* c : std::initializer_list<Control*>{&chkCr, &chkHooked, &opt1, &opt2})
        c->setBackColor(gBgColor);
    steel::Member m;
    steel::readMember(form<frmPS>().memberRow(), m);
    // Each size less 0.1 becomes a span, so a member 3.0 long offers 2.9.
    for (double size : {m.l, m.b, m.h})
        cmbSpan.AddItem(numText(size - 0.1));
    // The crank depth starts at the member's height less 0.05: a height of 0.45 gives 0.4.
    txtD.setText(numText(m.h - 0.05));
}

double frmSteelL::diameterOf(const QString& description)
{
    QString s = description.trimmed();
    // Trailing letters are stripped first, then the digits and points before them are kept: "TOR
    // 12 MM" becomes "TOR 12" and yields "12".
    while (!s.isEmpty() && s.back().isLetter())
        s.chop(1);
    s = s.trimmed();
    int start = int(s.size());
    while (start > 0 && (s[start - 1].isDigit() || s[start - 1] == QLatin1Char('.')))
        --start;
    return val(s.mid(start));
}

void frmSteelL::compute()
{
    // Millimetres become metres: 12 gives 0.012.
    barDia_ = diameterOf(form<frmPS>().cmbMaterials.Text()) / 1000;
    const double span = val(cmbSpan.Text());
    // A span over 12 gets 50 diameters for each lap, the number of laps being span/12 rounded. A
    // span of 20 with 0.012 bars gives 2 laps, so 1.2 is added and the length is 21.2.
    lapLength_ = Round(span, 2) > 12 ? Round(span / 12, 0) * 50 * barDia_ : 0;
    double length = Round(span + lapLength_, 2);
    if (chkHooked.Value() == vbChecked)
        length += 18 * barDia_;
    if (chkCr.Value() == vbChecked) {
        const double d = val(txtD.Text());
        // A crank on one side adds 0.45 of the depth and on two sides 0.9: a depth of 0.4 on one
        // side adds 0.18.
        length = Round(length + (opt1.Value() ? 0.45 * d : 0.9 * d), 2);
    }
    txtL.setText(numText(length));
}

void frmSteelL::chkCr_Click()
{
    const bool on = chkCr.Value() == vbChecked;
    for (Control* c : std::initializer_list<Control*>{&opt1, &opt2, &txtD, &Label2})
        c->setVisible(on);
    compute();
}

void frmSteelL::cmdOK_Click()
{
    form<frmPS>().txtL.setText(numText(val(txtL.Text())));
    Unload();
}

void frmSteelL::cmdCancel_Click()
{
    Unload();
}
