/*
 * Lets the user pick a project and a floor-wise or work-wise, abstract or detailed sub-contract
 * report, then opens that window through openReport without any project check. design builds a
 * hidden rate box after the visible controls. Form_Activate recolours the window, its frame and
 * the four option buttons.
 */
#include "estimate/frmEstCrSub.h"

#include "core/globals.h"

using namespace ui;

frmEstCrSub::frmEstCrSub() : ReportCriteriaForm("frmEstCrSub")
{
    cmdRep.Click = on(&frmEstCrSub::cmdRep_Click);
}

void frmEstCrSub::design()
{
    setCaption(QStringLiteral("Measurements and Costs"));
    constexpr int x = 150, ow = 1900, oh = 300;
    build({
        {Label1, "Label1", QStringLiteral("&Project ID"), {x, 180, 1200, 255}, 0},
        {cmbProjectID, "cmbProjectID", {}, {1400, 150, 3000, 315}, 1, FillOrder},
        {Frame1, "Frame1", {}, {x, 600, 4250, 1170}, 2},
        {lblFloor, "lblFloor", QStringLiteral("Floor wise"), {120, 150, ow, 255}, 3, 0, {}, &Frame1},
        {optabs, "optabs", QStringLiteral("&Abstract"), {120, 450, ow, oh}, 4, 0, {}, &Frame1},
        {optDet, "optDet", QStringLiteral("&Detailed"), {120, 780, ow, oh}, 5, Checked, {}, &Frame1},
        {lblWork, "lblWork", QStringLiteral("Work wise"), {2180, 150, ow, 255}, 6, 0, {}, &Frame1},
        {optBrief, "optBrief", QStringLiteral("Ab&stract"), {2180, 450, ow, oh}, 7, 0, {}, &Frame1},
        {optBD, "optBD", QStringLiteral("De&tailed"), {2180, 780, ow, oh}, 8, 0, {}, &Frame1},
        {cmdRep, "cmdRep", QStringLiteral("&Quantity && Cost"), {x, 1950, 1950, 390}, 9},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {3200, 1950, 1200, 390}, 10, Cancel},
        {cmbPrice, "cmbPrice", {}, {1400, 2500, 3000, 315}, 11, Hidden | FillOrder},
    });
    setClientSize(4600, 2520);
}

void frmEstCrSub::Form_Activate()
{
    setBackColor(gBgColor);
    Frame1.setBackColor(gBgColor);
    for (OptionButton* o : {&optabs, &optDet, &optBrief, &optBD})
        o->setBackColor(gBgColor);
}

// The options are tested in the order Detailed, Abstract, then work-wise Detailed. A checked
// work-wise Abstract, or no checked option at all, gives frmAbstractWMBSub. Detailed starts
// checked, so an untouched window asks for frmDetailedMBSub.
QString frmEstCrSub::reportChoice() const
{
    if (optDet.Value()) return QStringLiteral("frmDetailedMBSub");
    if (optabs.Value()) return QStringLiteral("frmAbstractMBsub");
    if (optBD.Value()) return QStringLiteral("frmDetailedWMBSub");
    return QStringLiteral("frmAbstractWMBSub");
}

// No project is required: an empty one gives a report without rows.
void frmEstCrSub::cmdRep_Click()
{
    openReport(reportChoice());
}
