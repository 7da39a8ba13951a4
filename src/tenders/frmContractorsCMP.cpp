/*
 * Lists, with check boxes, the contractors that have rows in [PTRates] for the tender of the
 * window in gCaller. Compare writes each listed contractor's checked state to the comparison flag,
 * then opens the comparison report "frmcrcmprates". Both cntFill and cmdSave_Click read the tender
 * again through callerTender.
 */
#include "tenders/frmContractorsCMP.h"

#include "core/Openers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "tenders/ContractRates.h"
#include "tenders/TenderContext.h"

using namespace ui;

frmContractorsCMP::frmContractorsCMP() : Form("frmContractorsCMP")
{
    cmdSave.Click = on(&frmContractorsCMP::cmdSave_Click);
    cmdExit.Click = on(&frmContractorsCMP::cmdExit_Click);
}

void frmContractorsCMP::design()
{
    setCaption(QStringLiteral("Contractors"));
    constexpr int left = 120, listTop = 450, listWidth = 3600, listHeight = 3000, buttonTop = listTop + listHeight + 240;
    build({
        {Label1, "Label1", QStringLiteral("Contractor &ID"), {left, 150, 1500, 255}, 0},
        {cmbCntID, "cmbCntID", {}, {left, listTop, listWidth, listHeight}, 1, CheckStyle},
        {cmdSave, "cmdSave", QStringLiteral("&Compare"), {left, buttonTop, 1215, 390}, 2, Default},
        {cmdExit, "cmdExit", QStringLiteral("E&xit"), {left + listWidth - 1215, buttonTop, 1215, 390}, 3, Cancel},
    });
    setClientSize(left + listWidth + 120, buttonTop + 390 + 240);
}

void frmContractorsCMP::Form_Load()
{
    cntFill();
}

void frmContractorsCMP::Form_Activate()
{
    setBackColor(gBgColor);
}

void frmContractorsCMP::cntFill()
{
    const tenders::TenderContext t = tenders::callerTender();
    // Each contractor appears once, whichever floors and works its rows cover.
    const QStringList ids = db::texts(QStringLiteral("select distinct ContractorID from [PTRates] where ProjectID = ? "
                                                     "and TenderID = ?"),
                                      {t.project, t.tender});
    cmbCntID.Clear();
    cmbCntID.AddItems(ids);
}

void frmContractorsCMP::cmdSave_Click()
{
    const tenders::TenderContext t = tenders::callerTender();
    std::vector<tenders::ComparisonChoice> choices;
    // Every listed contractor is passed on, checked as true and unchecked as false, so each one's
    // flag is set again.
    for (int i = 0; i < cmbCntID.ListCount(); ++i)
        choices.push_back({cmbCntID.List(i), cmbCntID.Selected(i)});
    tenders::setComparisonFlags(t.project, t.tender, choices);
    // The report opens only after setComparisonFlags has committed the flags.
    commands::openWindow(QStringLiteral("frmcrcmprates"));
}

void frmContractorsCMP::cmdExit_Click()
{
    Unload();
}
