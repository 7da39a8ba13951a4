/*
 * Lets the user pick a project, a rate column and a report kind for the estimate, then opens the
 * window that matches. design lays out the controls and fills the rate list with a default.
 * Form_Activate recolours the controls each time the window is activated. reportChoice turns the
 * checked floor-wise or work-wise option, the rate text and the global naming flag into a window
 * name. The quantity, floor-total and rate-analysis buttons do nothing unless projectChosen
 * accepts the project. The material and labour buttons hand their option pairs straight to
 * openChosen.
 */
#include "estimate/frmEstCr.h"

#include "core/KeyRoutines.h"
#include "core/Openers.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

using namespace ui;

frmEstCr::frmEstCr() : ReportCriteriaForm("frmEstCr")
{
    // The key is passed by reference to comboMatch, which matches typed text against the rate
    // entries.
    cmbPrice.KeyPress = [](int& key) { comboMatch(key); };
    cmdRep.Click = on(&frmEstCr::cmdRep_Click);
    cmdSummary.Click = on(&frmEstCr::cmdSummary_Click);
    cmdML.Click = on(&frmEstCr::cmdML_Click);
    cmdMat.Click = on(&frmEstCr::cmdMat_Click);
    cmdLab.Click = on(&frmEstCr::cmdLab_Click);
}

// The list is built once on the first call and then shared. Its entries are in alphabetical order.
// The default "Market Rate" set in design, and the texts that reportChoice tests for, "Schedule of
// Bars" and "Bill of Quantities 2", must stay spelled exactly as they are here.
const QStringList& frmEstCr::priceItems()
{
    static const QStringList items{
        QStringLiteral("Bill of Quantities"), QStringLiteral("Bill of Quantities 2"), QStringLiteral("Contingencies"),
        QStringLiteral("Cost"),               QStringLiteral("Labour Rate"),          QStringLiteral("Machinery %"),
        QStringLiteral("Machinery Cost"),     QStringLiteral("Market Rate"),          QStringLiteral("Material Cost"),
        QStringLiteral("OH & CP"),            QStringLiteral("Other Expense"),        QStringLiteral("Rate 1"),
        QStringLiteral("Rate 2"),             QStringLiteral("Rate 3"),               QStringLiteral("Schedule of Bars"),
        QStringLiteral("Water & Electrity"),  QStringLiteral("Without Rate"),
    };
    return items;
}

void frmEstCr::design()
{
    setCaption(QStringLiteral("Estimates"));
    // Entries that end with a frame pointer are placed inside that frame. Abstract, Grouped, both
    // Summary options and Total Quantity start checked, so an untouched window asks for the
    // floor-wise abstract.
    constexpr int x = 150, lw = 1200, cx = 1400, cw = 3000, h = 315, ow = 1900, oh = 300;
    build({
        {Label1, "Label1", QStringLiteral("&Project ID"), {x, 180, lw, 255}, 0},
        {cmbProjectID, "cmbProjectID", {}, {cx, 150, cw, h}, 1, FillOrder},
        {Label2, "Label2", QStringLiteral("&Rate"), {x, 600, lw, 255}, 2},
        {cmbPrice, "cmbPrice", {}, {cx, 570, cw, h}, 3, FillOrder},
        {Frame6, "Frame6", {}, {x, 1020, 4250, 1500}, 4},
        {lblFloor, "lblFloor", QStringLiteral("&Floor wise"), {120, 150, ow, 255}, 5, 0, {}, &Frame6},
        {optabs, "optabs", QStringLiteral("&Abstract"), {120, 450, ow, oh}, 6, Checked, {}, &Frame6},
        {optDet, "optDet", QStringLiteral("&Detailed"), {120, 780, ow, oh}, 7, 0, {}, &Frame6},
        {optBr1, "optBr1", QStringLiteral("&Summary"), {120, 1110, ow, oh}, 8, 0, {}, &Frame6},
        {lblWork, "lblWork", QStringLiteral("W&ork wise"), {2180, 150, ow, 255}, 9, 0, {}, &Frame6},
        {optBrief, "optBrief", QStringLiteral("Ab&stract"), {2180, 450, ow, oh}, 10, 0, {}, &Frame6},
        {optBD, "optBD", QStringLiteral("De&tailed"), {2180, 780, ow, oh}, 11, 0, {}, &Frame6},
        {optBr2, "optBr2", QStringLiteral("&Summary"), {2180, 1110, ow, oh}, 12, 0, {}, &Frame6},
        {Frame4, "Frame4", {}, {x, 2640, 4250, 540}, 13},
        {optugrp, "optugrp", QStringLiteral("&Ungrouped"), {120, 180, ow, oh}, 14, 0, {}, &Frame4},
        {optgrp, "optgrp", QStringLiteral("&Grouped"), {2180, 180, ow, oh}, 15, Checked, {}, &Frame4},
        {Frame1, "Frame1", {}, {x, 3300, 4250, 660}, 16},
        {cmdRep, "cmdRep", QStringLiteral("&Quantity && Cost"), {120, 180, 1950, 390}, 17, 0, {}, &Frame1},
        {cmdSummary, "cmdSummary", QStringLiteral("&Floor Total"), {2180, 180, 1950, 390}, 18, 0, {}, &Frame1},
        {Frame2, "Frame2", {}, {4600, 150, 4100, 1260}, 19},
        {optMMwise, "optMMwise", QStringLiteral("&Materialwise"), {120, 180, ow, oh}, 20, 0, {}, &Frame2},
        {optMWwise, "optMWwise", QStringLiteral("&Workwise"), {120, 510, ow, oh}, 21, 0, {}, &Frame2},
        {OptMS, "OptMS", QStringLiteral("&Summary"), {120, 840, ow, oh}, 22, Checked, {}, &Frame2},
        {cmdMat, "cmdMat", QStringLiteral("&Material Estimate"), {2100, 480, 1900, 390}, 23, 0, {}, &Frame2},
        {Frame3, "Frame3", {}, {4600, 1500, 4100, 1260}, 24},
        {optLLwise, "optLLwise", QStringLiteral("La&bourwise"), {120, 180, ow, oh}, 25, 0, {}, &Frame3},
        {optLWwise, "optLWwise", QStringLiteral("Wor&kwise"), {120, 510, ow, oh}, 26, 0, {}, &Frame3},
        {OptLS, "OptLS", QStringLiteral("&Summary"), {120, 840, ow, oh}, 27, Checked, {}, &Frame3},
        {cmdLab, "cmdLab", QStringLiteral("&Labour Estimate"), {2100, 480, 1900, 390}, 28, 0, {}, &Frame3},
        {Frame5, "Frame5", {}, {4600, 2850, 4100, 960}, 29},
        {optLabWage, "optLabWage", QStringLiteral("&Total Quantity"), {120, 180, ow, oh}, 30, Checked, {}, &Frame5},
        {optLabCnt, "optLabCnt", QStringLiteral("P&er Unit Quantity"), {120, 540, ow, oh}, 31, 0, {}, &Frame5},
        {cmdML, "cmdML", QStringLiteral("Rate &Analysis"), {2100, 300, 1900, 390}, 32, 0, {}, &Frame5},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {7500, 4020, 1200, 390}, 33, Cancel},
    });
    // The items are added before the text is set, so the default names an entry that is already in
    // the list.
    cmbPrice.AddItems(priceItems());
    cmbPrice.setText(QStringLiteral("Market Rate"));
    setClientSize(8850, 4560);
}

void frmEstCr::Form_Activate()
{
    setBackColor(gBgColor);
    // Each activation repaints the window, all six frames and all sixteen option buttons with the
    // current global background colour. A colour changed elsewhere therefore shows the next time
    // this window is activated.
    for (Frame* f : {&Frame6, &Frame4, &Frame1, &Frame2, &Frame3, &Frame5})
        f->setBackColor(gBgColor);
    for (OptionButton* o : {&optabs, &optDet, &optBr1, &optBrief, &optBD, &optBr2, &optugrp, &optgrp, &optMMwise,
                            &optMWwise, &OptMS, &optLLwise, &optLWwise, &OptLS, &optLabWage, &optLabCnt})
        o->setBackColor(gBgColor);
}

// Rows are tried in table order, and the first row whose option is checked wins. The last row has
// no option and stands for the work-wise Abstract (optBrief) or for no choice at all. Example:
// Detailed is checked, the rate is "Bill of Quantities 2" and gOptWName is false. That row's
// boq2Named is null, so the result is frmDetailed. With Abstract checked instead, the result is
// frmAbstractTD.
QString frmEstCr::reportChoice() const
{
    const QString rate = cmbPrice.Text();
    const bool bars = rate == QLatin1String("Schedule of Bars");
    const bool boq2 = rate == QLatin1String("Bill of Quantities 2");
    const bool named = gOptWName;
    // the options in the order they are tested; the last row stands for "none of them"
    struct Route {
        const OptionButton* option;
        const char* bars;
        const char* boq2Named; // nullptr: as any other rate column
        const char* boq2Plain;
        const char* named;
        const char* plain;
    };
    const Route routes[] = {
        {&optDet, "frmDetailedSB", nullptr, nullptr, "frmDetailedNS", "frmDetailed"},
        {&optabs, "frmAbstractSB", "frmAbstractTDNS", "frmAbstractTD", "frmAbstractNS", "frmAbstract"},
        {&optBr1, "frmBriefSB", nullptr, nullptr, "frmBrief", "frmBrief"},
        {&optBD, "frmDetailedSB", nullptr, nullptr, "frmDetailedWNS", "frmDetailedW"},
        {&optBr2, "frmBriefSB", nullptr, nullptr, "frmBriefW", "frmBriefW"},
        {nullptr, "frmAbstractSB", "frmAbstractWTDNS", "frmAbstractWTD", "frmAbstractWNS", "frmAbstractW"},
    };
    for (const Route& r : routes) {
        // A row is skipped only when it has an option and that option is off. The catch-all row is
        // never skipped.
        if (r.option && !r.option->Value()) continue;
        // "Schedule of Bars" ignores the naming flag. For example, the floor-wise Summary gives
        // frmBriefSB whether names are on or off.
        if (bars) return QString::fromLatin1(r.bars);
        // Only the two abstract rows have second-bill windows. On the other rows, "Bill of
        // Quantities 2" falls through to the named or plain pair like any other rate.
        if (boq2 && r.boq2Named) return QString::fromLatin1(named ? r.boq2Named : r.boq2Plain);
        return QString::fromLatin1(named ? r.named : r.plain);
    }
    return {};
}

void frmEstCr::cmdRep_Click()
{
    // Nothing opens unless projectChosen accepts the project. openReport then opens the window
    // that reportChoice names.
    if (!projectChosen()) return;
    openReport(reportChoice());
}

void frmEstCr::cmdSummary_Click()
{
    if (!projectChosen()) return;
    // Floor Total always opens the cut-down floor summary, whatever report option or rate is
    // chosen.
    openReport(QStringLiteral("frmBriefS"));
}

// The project's rate analysis in total quantities or per unit of each work.
void frmEstCr::cmdML_Click()
{
    if (!projectChosen()) return;
    // gCaller is set to this window before the open, so it is already in place when the
    // rate-analysis window starts.
    gCaller = this;
    commands::openWindow(optLabWage.Value() ? QStringLiteral("frmCrMLesc") : QStringLiteral("frmCrMLescUnit"));
}

// What the estimate needs of each material or labour, per item, per work or in sum.
void frmEstCr::cmdMat_Click()
{
    // Materialwise and Workwise map to their own windows. frmCrProjectMaterialsB is passed for the
    // case where neither is checked, which is the Summary option that starts checked.
    openChosen({{&optMMwise, "frmCrProjectMaterials"}, {&optMWwise, "frmCrProjectMaterialsW"}},
               "frmCrProjectMaterialsB");
}

void frmEstCr::cmdLab_Click()
{
    // The labour pairs follow the same pattern. Labourwise and Workwise have their own windows,
    // and frmCrProjectLaboursB is passed for the Summary case.
    openChosen({{&optLLwise, "frmCrProjectLabours"}, {&optLWwise, "frmCrProjectLaboursW"}}, "frmCrProjectLaboursB");
}
