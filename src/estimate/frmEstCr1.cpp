/*
 * Lets the user pick a project, a rate column and a report kind for the measurement book, then
 * opens the window that matches. design lays out the controls with Detailed, the material Workwise
 * and the labour Workwise options checked, and it fills the rate list with "Item Rate" as the
 * default. The quantity and rate-analysis buttons require a project accepted by projectChosen. The
 * material and labour buttons pass their option pairs to openChosen.
 */
#include "estimate/frmEstCr1.h"

#include "core/KeyRoutines.h"
#include "core/globals.h"
#include "core/Openers.h"
#include "reports/EnvironmentViewer.h"

using namespace ui;

frmEstCr1::frmEstCr1() : ReportCriteriaForm("frmEstCr1")
{
    // The key goes by reference to comboMatch, which matches typed text against the rate entries.
    cmbPrice.KeyPress = [](int& key) { comboMatch(key); };
    cmdRep.Click = on(&frmEstCr1::cmdRep_Click);
    cmdML.Click = on(&frmEstCr1::cmdML_Click);
    cmdMat.Click = on(&frmEstCr1::cmdMat_Click);
    cmdLab.Click = on(&frmEstCr1::cmdLab_Click);
}

const QStringList& frmEstCr1::priceItems()
{
    // The list is built once and then shared, in alphabetical order. "Item Rate" must stay in it,
    // because design sets that text as the default.
    static const QStringList items{QStringLiteral("Cost"),           QStringLiteral("Item Rate"),
                                   QStringLiteral("Labour Rate"),    QStringLiteral("Machinery Cost"),
                                   QStringLiteral("Material Cost"),  QStringLiteral("Without Rate")};
    return items;
}

void frmEstCr1::design()
{
    setCaption(QStringLiteral("Measurements and Costs"));
    constexpr int x = 150, lw = 1200, cx = 1400, cw = 3000, h = 315, ow = 1900, oh = 300;
    build({
        {Label1, "Label1", QStringLiteral("&Project ID"), {x, 180, lw, 255}, 0},
        {cmbProjectID, "cmbProjectID", {}, {cx, 150, cw, h}, 1, FillOrder},
        {Label2, "Label2", QStringLiteral("&Rate"), {x, 600, lw, 255}, 2},
        {cmbPrice, "cmbPrice", {}, {cx, 570, cw, h}, 3, FillOrder},
        {Frame6, "Frame6", {}, {x, 1020, 4250, 1500}, 4},
        {lblFloor, "lblFloor", QStringLiteral("Floor wise"), {120, 150, ow, 255}, 5, 0, {}, &Frame6},
        {optabs, "optabs", QStringLiteral("&Abstract"), {120, 450, ow, oh}, 6, 0, {}, &Frame6},
        {optDet, "optDet", QStringLiteral("&Detailed"), {120, 780, ow, oh}, 7, Checked, {}, &Frame6},
        {optBr1, "optBr1", QStringLiteral("&Summary"), {120, 1110, ow, oh}, 8, 0, {}, &Frame6},
        {lblWork, "lblWork", QStringLiteral("Work wise"), {2180, 150, ow, 255}, 9, 0, {}, &Frame6},
        {optBrief, "optBrief", QStringLiteral("Ab&stract"), {2180, 450, ow, oh}, 10, 0, {}, &Frame6},
        {optBD, "optBD", QStringLiteral("De&tailed"), {2180, 780, ow, oh}, 11, 0, {}, &Frame6},
        {optBr2, "optBr2", QStringLiteral("&Summary"), {2180, 1110, ow, oh}, 12, 0, {}, &Frame6},
        {cmdRep, "cmdRep", QStringLiteral("&Quantity && Cost"), {x, 2700, 1950, 390}, 13},
        {Frame2, "Frame2", {}, {4600, 150, 4100, 1260}, 14},
        {optMMwise, "optMMwise", QStringLiteral("&Materialwise"), {120, 180, ow, oh}, 15, 0, {}, &Frame2},
        {optMWwise, "optMWwise", QStringLiteral("&Workwise"), {120, 510, ow, oh}, 16, Checked, {}, &Frame2},
        {OptMS, "OptMS", QStringLiteral("&Summary"), {120, 840, ow, oh}, 17, 0, {}, &Frame2},
        {cmdMat, "cmdMat", QStringLiteral("&Materials"), {2100, 480, 1900, 390}, 18, 0, {}, &Frame2},
        {Frame3, "Frame3", {}, {4600, 1500, 4100, 1260}, 19},
        {optLLwise, "optLLwise", QStringLiteral("La&bourwise"), {120, 180, ow, oh}, 20, 0, {}, &Frame3},
        {optLWwise, "optLWwise", QStringLiteral("Wor&kwise"), {120, 510, ow, oh}, 21, Checked, {}, &Frame3},
        {OptLS, "OptLS", QStringLiteral("&Summary"), {120, 840, ow, oh}, 22, 0, {}, &Frame3},
        {cmdLab, "cmdLab", QStringLiteral("&Labour"), {2100, 480, 1900, 390}, 23, 0, {}, &Frame3},
        {cmdML, "cmdML", QStringLiteral("Rate &Analysis"), {6700, 2850, 1900, 390}, 24},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {7400, 3450, 1200, 390}, 25, Cancel},
    });
    cmbPrice.AddItems(priceItems());
    cmbPrice.setText(QStringLiteral("Item Rate"));
    setClientSize(8850, 4000);
}

// Each activation recolours the window, its three frames and all twelve option buttons with the
// global background colour.
void frmEstCr1::Form_Activate()
{
    setBackColor(gBgColor);
    for (Frame* f : {&Frame6, &Frame2, &Frame3})
        f->setBackColor(gBgColor);
    for (OptionButton* o : {&optabs, &optDet, &optBr1, &optBrief, &optBD, &optBr2, &optMMwise, &optMWwise, &OptMS,
                            &optLLwise, &optLWwise, &OptLS})
        o->setBackColor(gBgColor);
}

// The first checked option in the table decides the window. The rate plays no part in the choice.
// If the work-wise Abstract (optBrief) is checked, or nothing is, no row matches, and
// frmAbstractWMB is returned.
QString frmEstCr1::reportChoice() const
{
    // in the order they are tested; none of them is the work-wise abstract
    const std::pair<const OptionButton*, const char*> routes[] = {
        {&optDet, "frmDetailedMB"}, {&optabs, "frmAbstractMB"}, {&optBr1, "frmBriefMB"},
        {&optBD, "frmDetailedWMB"}, {&optBr2, "frmBriefWMB"},
    };
    for (const auto& [option, window] : routes)
        if (option->Value()) return QString::fromLatin1(window);
    return QStringLiteral("frmAbstractWMB");
}

void frmEstCr1::cmdRep_Click()
{
    // Nothing opens unless projectChosen accepts the project.
    if (!projectChosen()) return;
    openReport(reportChoice());
}

// The measurement book's material and labour costs of the project.
void frmEstCr1::cmdML_Click()
{
    if (!projectChosen()) return;
    // The viewer is given cmdMLMB1 and the project text before rptMLMB is opened, which keeps that
    // step ahead of the report.
    LaunchedEnvironmentViewer::execute(QStringLiteral("cmdMLMB1"), cmbProjectID.Text());
    commands::openWindow(QStringLiteral("rptMLMB"));
}

// What the measurement book recorded as consumed, per item, per work or in sum.
void frmEstCr1::cmdMat_Click()
{
    // Materialwise and Workwise map to frmCrMM and frmCrMW. frmCrMS is passed for the Summary
    // case.
    openChosen({{&optMMwise, "frmCrMM"}, {&optMWwise, "frmCrMW"}}, "frmCrMS");
}

void frmEstCr1::cmdLab_Click()
{
    // Labourwise and Workwise map to frmCrLM and frmCrLW. frmCrLS is passed for the Summary case.
    openChosen({{&optLLwise, "frmCrLM"}, {&optLWwise, "frmCrLW"}}, "frmCrLS");
}
