// Every report window of the program, opened as a user opens it (a menu command, a
// criteria window's button, a reprint window's button, a grid's pop-up menu), over one
// project whose names, IDs and descriptions are as long as their columns allow: on every
// page each text prints whole in its box, inside the margins and its frame, across no
// rule and over no other text, and the window's longest texts are printed whole.
#include "LongData.h"

#include "accounts/frmRAB.h"
#include "accounts/frmRCB.h"
#include "accounts/frmRPayments.h"
#include "accounts/frmRSB.h"
#include "core/Openers.h"
#include "core/db/Connection.h"
#include "core/globals.h"
#include "estimate/DetailedLayouts.h"
#include "estimate/frmEstCr.h"
#include "estimate/frmEstCr1.h"
#include "estimate/frmEstCr2.h"
#include "estimate/frmEstCrSub.h"
#include "masters/frmContractors1.h"
#include "rateanalysis/frmRA.h"
#include "rateanalysis/frmRAEst.h"
#include "reports/CRViewer.h"
#include "reports/EnvironmentViewer.h"
#include "reports/frmActGraphsCr.h"
#include "reports/frmCmpGraphsCr.h"
#include "reports/frmEstGraphsCr.h"
#include "stores/frmRMS.h"
#include "stores/frmRPO.h"
#include "stores/frmRPRec.h"
#include "stores/frmRPReq.h"
#include "tenders/frmContractorsCMP.h"
#include "tenders/frmPTC.h"
#include "tenders/frmPTR.h"

#include "support/app/PrintedPages.h"
#include "support/app/WindowTest.h"
#include "support/db/TestDataFile.h"
#include "support/ui/GridHelpers.h"
#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace ui;
using longdata::put;
using longdata::text;

namespace {

// The long texts the windows print, as the data holds them.
const QString kProject = text("Projects", "ProjectID");
// Built once at namespace scope, before any test runs. Each serves twice: as the value a criteria
// window is made to pick and as a text a report must print whole.
const QString kProjectName = text("Projects", "ProjectName");
const QString kClient = text("Customers", "CName");
const QString kContractor = text("Contractors", "ContractorID");
const QString kContractorName = text("Contractors", "CName");
const QString kSupplier = text("Suppliers", "SupplierID");
const QString kSupplierName = text("Suppliers", "CName");
const QString kTender = text("PTenders", "TenderID");
const QString kTenderName = text("PTenders", "TName");
const QString kFloor = text("Sections", "SectionName");
const QString kType = text("Work Types", "TypeName");
const QString kWork = text("Works", "WorkName");
const QString kMaterial = text("Materials", "Desc");
const QString kLabour = text("Labours", "Desc");
const QString kBar = text("Metals", "Desc");
// The same lookup fills gOrgName in longProject, so the organisation name the reports print and
// the one expected here come from one call.
const QString kOrg = text("cnt", "lisensedTo");
// longProject's header loop produces "ph1" when i is 0 and stores it in gHeader1, so this is the
// first header the reports get.
const QString kHeader = text("cnt", "ph1");
// The same lookup fills gFooter1 in longProject; the second footer, pf2, is set there too but no
// window lists it.
const QString kFooter = text("cnt", "pf1");

// ---------------------------------------------------------------- how each window opens

void pick(ComboBox& box, const QString& item) { choose(box, item); }

// The estimate criteria: the project, a rate column, an option, then a button; work
// names in place of descriptions where `named`.
void estimate(OptionButton frmEstCr::*option, const char* rate, bool named = false,
              CommandButton frmEstCr::*button = &frmEstCr::cmdRep)
{
    // form<frmEstCr>() gives the criteria window the steps act on. The project comes first, then
    // the rate column, the option, the flag and last the button that opens the report.
    auto& f = form<frmEstCr>();
    pick(f.cmbProjectID, kProject);
    // The rate column is typed as text rather than chosen from the list. Callers pass "Market
    // Rate", "Bill of Quantities 2" or "Schedule of Bars".
    f.cmbPrice.setText(QString::fromLatin1(rate));
    // The option is a pointer to a member of frmEstCr, so one helper serves every option button.
    // f.*option selects that button on this window.
    click(f.*option);
    // The global is set before the click so it is in place when the button's handler runs. The
    // entries whose names end in NS pass true.
    gOptWName = named;
    // Besides the default cmdRep, callers pass cmdSummary, cmdML, cmdMat or cmdLab. Each yields a
    // different report from the same criteria.
    click(f.*button);
}

// The measurement-book criteria: like estimate but on frmEstCr1, with the rate column fixed and no
// work-name flag.
void measured(OptionButton frmEstCr1::*option, CommandButton frmEstCr1::*button = &frmEstCr1::cmdRep)
{
    auto& f = form<frmEstCr1>();
    pick(f.cmbProjectID, kProject);
    // Every measurement-book report runs at "Item Rate". Here it is typed, not picked.
    f.cmbPrice.setText(QStringLiteral("Item Rate"));
    click(f.*option);
    click(f.*button);
}

// The sub-contract criteria take only the project and an option, and always print through cmdRep.
// No rate column is set.
void subContracted(OptionButton frmEstCrSub::*option)
{
    auto& f = form<frmEstCrSub>();
    pick(f.cmbProjectID, kProject);
    click(f.*option);
    click(f.cmdRep);
}

// The comparison kind is typed into cmbCmp, for example "Material", "Quantity" or "RA Rate". That
// choice alone picks which of the seven comparison reports opens.
void compared(const char* by)
{
    auto& f = form<frmEstCr2>();
    pick(f.cmbProjectID, kProject);
    f.cmbCmp.setText(QString::fromLatin1(by));
    click(f.cmdRep);
}

// A reprint window: the project, its party, the first document listed, then a button.
template <class Reprint>
void reprint(CommandButton accounts::ReprintForm::*button, const QString& category = {})
{
    // button points into accounts::ReprintForm and is applied to a Reprint. The language therefore
    // requires each Reprint (frmRCB, frmRSB, frmRAB, frmRPayments, frmRPReq, frmRPO, frmRPRec) to
    // derive from ReprintForm.
    auto& f = form<Reprint>();
    pick(f.cmbProjectID, kProject);
    // The party box differs by window kind. Tenders picks the long tender ID. Masters and Accounts
    // take the first entry listed, whatever it is. None picks nothing. Only Accounts reads
    // category, which is empty unless passed, as frmRPayments passes "Contractors".
    switch (f.kind().party) {
    case accounts::ReprintForm::Party::Tenders: pick(f.cmbTenderID, kTender); break;
    case accounts::ReprintForm::Party::Masters: pick(f.cmbCntID, f.cmbCntID.List(0)); break;
    case accounts::ReprintForm::Party::Accounts:
        pick(f.cmbCat, category);
        pick(f.cmbID, f.cmbID.List(0));
        break;
    case accounts::ReprintForm::Party::None: break;
    }
    // The document list is picked only when it has entries. With none, the button is clicked with
    // no document chosen.
    if (f.lblBNo.ListCount() > 0) pick(f.lblBNo, f.lblBNo.List(0));
    // Windows whose kind has a period get one fixed month as their start and end dates. Other
    // windows leave their date pickers untouched.
    if (f.kind().period) {
        pickDate(f.dtpstdt, QDate(2026, 12, 1));
        pickDate(f.dtpendt, QDate(2026, 12, 31));
    }
    // The same pointer-to-member pattern as in estimate. cmdOK prints the document itself, while
    // cmdAc and cmdAcQty print the statements listed for that window.
    click(f.*button);
}

// The stores statements need only the project. The button alone (cmdOK, cmdAcMat, cmdAcSup,
// cmdReqPnd, cmdOrdOut) decides the report.
void stores(CommandButton frmRMS::*button)
{
    auto& f = form<frmRMS>();
    pick(f.cmbProjectID, kProject);
    click(f.*button);
}

// Criteria is one of the three graph criteria windows. The chart type is chosen from cmbChrtType
// by its exact text, for example "Cost Distribution-Level Wise", and cmdGraph opens the report.
template <class Criteria>
void graph(const char* kind)
{
    auto& f = form<Criteria>();
    pick(f.cmbProjectID, kProject);
    pick(f.cmbChrtType, QString::fromLatin1(kind));
    click(f.cmdGraph);
}

// Reports-menu windows open by name through the command table, with no criteria filled in first.
void menu(const char* window) { commands::openWindow(QString::fromLatin1(window)); }

// name serves three roles: the modal window shown() waits for, the test case's name and what a
// failure prints. open gets the runtime so an entry can register modal handlers or a pop-up choice
// before it acts.
struct Window {
    const char* name;
    std::function<void(TestRuntime&)> open;
    std::vector<QString> whole; // long texts it prints whole
};

// GoogleTest finds this overload by argument-dependent lookup, as it sits in Window's namespace,
// and prints the window's name for a failing parameter instead of the struct's bytes.
void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

using Rt = TestRuntime;
using RF = accounts::ReprintForm;

// Every report window, by the menu or window a user opens it from.
const std::vector<Window>& windows()
{
    // A function-local static, built on the first call. That call comes from the suite
    // instantiation at the end of this file, after the k-constants above are initialised. The
    // lambdas capture nothing and read those constants only when run.
    static const std::vector<Window> all = {
        // the estimate
        {"frmAbstract", [](Rt&) { estimate(&frmEstCr::optabs, "Market Rate"); },
         {kProjectName, kClient, kHeader, kFooter, kFloor, kType}},
        {"frmAbstractNS", [](Rt&) { estimate(&frmEstCr::optabs, "Market Rate", true); },
         {kProjectName, kClient, kHeader, kFooter, kFloor, kType, kWork}},
        {"frmAbstractTD", [](Rt&) { estimate(&frmEstCr::optabs, "Bill of Quantities 2"); },
         {kProjectName, kClient, kHeader, kFooter, kFloor, kType}},
        {"frmAbstractTDNS", [](Rt&) { estimate(&frmEstCr::optabs, "Bill of Quantities 2", true); },
         {kProjectName, kClient, kHeader, kFooter, kFloor, kType, kWork}},
        {"frmAbstractW", [](Rt&) { estimate(&frmEstCr::optBrief, "Market Rate"); },
         {kProjectName, kClient, kHeader, kFooter, kType}},
        {"frmAbstractWNS", [](Rt&) { estimate(&frmEstCr::optBrief, "Market Rate", true); },
         {kProjectName, kClient, kHeader, kFooter, kType, kWork}},
        {"frmAbstractWTD", [](Rt&) { estimate(&frmEstCr::optBrief, "Bill of Quantities 2"); },
         {kProjectName, kClient, kHeader, kFooter, kType}},
        {"frmAbstractWTDNS", [](Rt&) { estimate(&frmEstCr::optBrief, "Bill of Quantities 2", true); },
         {kProjectName, kClient, kHeader, kFooter, kType, kWork}},
        {"frmDetailed", [](Rt&) { estimate(&frmEstCr::optDet, "Market Rate"); },
         {kProjectName, kClient, kHeader, kFooter, kFloor, kType}},
        {"frmDetailedNS", [](Rt&) { estimate(&frmEstCr::optDet, "Market Rate", true); },
         {kProjectName, kClient, kHeader, kFooter, kFloor, kType, kWork}},
        {"frmDetailedW", [](Rt&) { estimate(&frmEstCr::optBD, "Market Rate"); },
         {kProjectName, kClient, kHeader, kFooter, kFloor, kType}},
        {"frmDetailedWNS", [](Rt&) { estimate(&frmEstCr::optBD, "Market Rate", true); },
         {kProjectName, kClient, kHeader, kFooter, kFloor, kType, kWork}},
        {"frmBrief", [](Rt&) { estimate(&frmEstCr::optBr1, "Market Rate"); },
         {kProjectName, kClient, kHeader, kFooter, kFloor, kType}},
        {"frmBriefW", [](Rt&) { estimate(&frmEstCr::optBr2, "Market Rate"); },
         {kProjectName, kClient, kHeader, kFooter, kType}},
        {"frmBriefS", [](Rt&) { estimate(&frmEstCr::optabs, "Market Rate", false, &frmEstCr::cmdSummary); },
         {kProjectName, kClient, kHeader, kFooter, kFloor}},
        {"frmAbstractSB", [](Rt&) { estimate(&frmEstCr::optabs, "Schedule of Bars"); },
         {kProjectName, kClient, kHeader, kFooter, kFloor, kBar}},
        {"frmDetailedSB", [](Rt&) { estimate(&frmEstCr::optDet, "Schedule of Bars"); },
         {kProjectName, kClient, kHeader, kFooter, kFloor, kBar}},
        {"frmBriefSB", [](Rt&) { estimate(&frmEstCr::optBr1, "Schedule of Bars"); },
         {kProjectName, kClient, kHeader, kFooter, kFloor, kBar}},
        {"frmCrMLesc", [](Rt&) { estimate(&frmEstCr::optLabWage, "Market Rate", false, &frmEstCr::cmdML); },
         {kProject, kProjectName, kFloor, kWork, kMaterial, kLabour, kFooter}},
        {"frmCrMLescUnit", [](Rt&) { estimate(&frmEstCr::optLabCnt, "Market Rate", false, &frmEstCr::cmdML); },
         {kProject, kProjectName, kFloor, kWork, kMaterial, kLabour, kFooter}},
        {"frmCrProjectMaterials", [](Rt&) { estimate(&frmEstCr::optMMwise, "Market Rate", false, &frmEstCr::cmdMat); },
         {kProjectName, kMaterial, kFloor, kFooter}},
        {"frmCrProjectMaterialsW", [](Rt&) { estimate(&frmEstCr::optMWwise, "Market Rate", false, &frmEstCr::cmdMat); },
         {kProjectName, kMaterial, kFloor, kFooter}},
        {"frmCrProjectMaterialsB", [](Rt&) { estimate(&frmEstCr::OptMS, "Market Rate", false, &frmEstCr::cmdMat); },
         {kProjectName, kMaterial, kFooter}},
        {"frmCrProjectLabours", [](Rt&) { estimate(&frmEstCr::optLLwise, "Market Rate", false, &frmEstCr::cmdLab); },
         {kProjectName, kLabour, kFloor, kFooter}},
        {"frmCrProjectLaboursW", [](Rt&) { estimate(&frmEstCr::optLWwise, "Market Rate", false, &frmEstCr::cmdLab); },
         {kProjectName, kLabour, kFloor, kFooter}},
        {"frmCrProjectLaboursB", [](Rt&) { estimate(&frmEstCr::OptLS, "Market Rate", false, &frmEstCr::cmdLab); },
         {kProjectName, kLabour, kFooter}},
        // the measurement book
        {"frmAbstractMB", [](Rt&) { measured(&frmEstCr1::optabs); },
         {kProjectName, kClient, kFloor, kType, kContractorName, kFooter}},
        {"frmDetailedMB", [](Rt&) { measured(&frmEstCr1::optDet); },
         {kProjectName, kClient, kFloor, kType, kContractorName, kFooter}},
        {"frmBriefMB", [](Rt&) { measured(&frmEstCr1::optBr1); }, {kProjectName, kClient, kFloor, kType, kFooter}},
        {"frmAbstractWMB", [](Rt&) { measured(&frmEstCr1::optBrief); },
         {kProjectName, kClient, kFloor, kType, kContractorName, kFooter}},
        {"frmDetailedWMB", [](Rt&) { measured(&frmEstCr1::optBD); },
         {kProjectName, kClient, kFloor, kType, kContractorName, kFooter}},
        {"frmBriefWMB", [](Rt&) { measured(&frmEstCr1::optBr2); }, {kProjectName, kClient, kType, kFooter}},
        {"rptMLMB", [](Rt&) { measured(&frmEstCr1::optabs, &frmEstCr1::cmdML); },
         {kProjectName, kFloor, kType, kMaterial, kLabour, kFooter}},
        {"frmCrMM", [](Rt&) { measured(&frmEstCr1::optMMwise, &frmEstCr1::cmdMat); },
         {kProjectName, kMaterial, kFloor, kFooter}},
        {"frmCrMW", [](Rt&) { measured(&frmEstCr1::optMWwise, &frmEstCr1::cmdMat); },
         {kProjectName, kMaterial, kFloor, kContractor, kTender, kFooter}},
        {"frmCrMS", [](Rt&) { measured(&frmEstCr1::OptMS, &frmEstCr1::cmdMat); }, {kProjectName, kMaterial, kFooter}},
        {"frmCrLM", [](Rt&) { measured(&frmEstCr1::optLLwise, &frmEstCr1::cmdLab); },
         {kProjectName, kLabour, kFloor, kFooter}},
        {"frmCrLW", [](Rt&) { measured(&frmEstCr1::optLWwise, &frmEstCr1::cmdLab); },
         {kProjectName, kLabour, kFloor, kContractor, kTender, kFooter}},
        {"frmCrLS", [](Rt&) { measured(&frmEstCr1::OptLS, &frmEstCr1::cmdLab); }, {kProjectName, kLabour, kFooter}},
        // sub-contracts
        {"frmAbstractMBsub", [](Rt&) { subContracted(&frmEstCrSub::optabs); },
         {kProjectName, kClient, kFloor, kType, kContractorName, kFooter}},
        {"frmDetailedMBSub", [](Rt&) { subContracted(&frmEstCrSub::optDet); },
         {kProjectName, kClient, kFloor, kType, kContractorName, kFooter}},
        {"frmAbstractWMBSub", [](Rt&) { subContracted(&frmEstCrSub::optBrief); },
         {kProjectName, kClient, kFloor, kType, kContractorName, kFooter}},
        {"frmDetailedWMBSub", [](Rt&) { subContracted(&frmEstCrSub::optBD); },
         {kProjectName, kClient, kFloor, kType, kContractorName, kFooter}},
        // comparisons
        {"rptMLcmp", [](Rt&) { compared("Material & Labour"); },
         {kProjectName, kFloor, kType, kWork, kMaterial, kLabour, kFooter}},
        {"rptMcmp", [](Rt&) { compared("Material"); }, {kProjectName, kFloor, kType, kWork, kMaterial, kFooter}},
        {"rptLcmp", [](Rt&) { compared("Labour"); }, {kProjectName, kFloor, kType, kWork, kLabour, kFooter}},
        {"frmAbstractWNSQtycmp", [](Rt&) { compared("Quantity"); },
         {kProjectName, kClient, kHeader, kFooter, kType, kWork}},
        {"frmAbstractWcmpEst", [](Rt&) { compared("Estimated Rate"); },
         {kProjectName, kClient, kFloor, kType, kContractorName, kFooter}},
        {"frmAbstractWcmpRA", [](Rt&) { compared("RA Rate"); },
         {kProjectName, kClient, kFloor, kType, kContractorName, kFooter}},
        {"frmAbstractWcmp", [](Rt&) { compared("Contract Rate"); },
         {kProjectName, kClient, kFloor, kType, kContractorName, kFooter}},
        // tenders: the work order, the bill of quantities of a tender, the rate comparison
        {"frmAbstractWNSWO",
         [](Rt&) {
             // The tender window with the long project and tender chosen. cmdReports then prints
             // the tender's work order.
             auto& f = form<frmPTR>();
             pick(f.cmbProjectID, kProject);
             pick(f.cmbTenderID, kTender);
             click(f.cmdReports);
         },
         {kProjectName, kClient, kHeader, kFooter, kFloor, kType, kWork, kContractorName, kTenderName}},
        {"frmAbstractWNSTND",
         [](Rt& rt) {
             // The handler is registered before the click, so it is waiting when frmContractors1
             // comes up modally. It picks the long contractor and saves, and the report then
             // prints that contractor.
             rt.onModal<frmContractors1>([](frmContractors1& c) {
                 pick(c.cmbCntID, kContractor);
                 click(c.cmdSave);
             });
             auto& f = form<frmPTC>();
             // Here the project and tender IDs are typed into the boxes with setText rather than
             // chosen from their lists.
             f.cmbProjectID.setText(kProject);
             f.cmbTenderID.setText(kTender);
             click(f.cmdReports);
         },
         {kProjectName, kClient, kHeader, kFooter, kType, kWork, kContractor, kContractorName, kTenderName}},
        {"frmcrcmprates",
         [](Rt& rt) {
             // The same tender choice as the work-order entry. The rate comparison, though, is
             // reached through the grid's pop-up menu rather than a button.
             auto& f = form<frmPTR>();
             pick(f.cmbProjectID, kProject);
             pick(f.cmbTenderID, kTender);
             // Every contractor listed is checked before saving, so the comparison includes them
             // all. If the list is empty, the loop checks none.
             rt.onModal<frmContractorsCMP>([](frmContractorsCMP& c) {
                 for (int i = 0; i < c.cmbCntID.ListCount(); ++i) check(c.cmbCntID, i);
                 click(c.cmdSave);
             });
             // The pop-up item is chosen in advance. The click on cell (1, 1) of the grid then
             // raises the menu that this choice answers.
             rt.choosePopup(QStringLiteral("mnuCmpRpt"));
             clickCell(f.grd, 1, 1);
         },
         {kProjectName, kFloor, kWork, kContractor, kTender, kFooter}},
        // bills, vouchers and their statements, from their reprint windows
        {"frmCrCB", [](Rt&) { reprint<frmRCB>(&RF::cmdOK); },
         {kOrg, kProject, kContractor, kContractorName, kFloor, kTender, kTenderName, kWork, text("CB", "BillNo"),
          kFooter}},
        {"frmCrAcCnt", [](Rt&) { reprint<frmRCB>(&RF::cmdAc); },
         {kProject, kTender, kTenderName, kContractorName, kFloor, text("CB", "BillNo"), kFooter}},
        {"frmCrSB", [](Rt&) { reprint<frmRSB>(&RF::cmdOK); },
         {kOrg, kProject, kContractor, kContractorName, kFloor, kWork, text("SB", "BillNo"), kFooter}},
        {"frmCrAcSCnt", [](Rt&) { reprint<frmRSB>(&RF::cmdAc); },
         {kProject, kContractor, kContractorName, kFloor, text("SB", "BillNo"), kFooter}},
        {"frmCrAB", [](Rt&) { reprint<frmRAB>(&RF::cmdOK); },
         {kOrg, kProject, kContractor, kContractorName, kFloor, text("AB Details", "Desc"), text("AB", "BillNo"),
          kFooter}},
        {"frmCrAcAB", [](Rt&) { reprint<frmRAB>(&RF::cmdAc); },
         {kProject, kContractor, kContractorName, kFloor, text("AB", "BillNo"), kFooter}},
        {"frmCrAcABQty", [](Rt&) { reprint<frmRAB>(&RF::cmdAcQty); },
         {kProject, kContractor, text("AB Details", "Desc"), text("AB", "BillNo"), kFooter}},
        {"frmCrPayments", [](Rt&) { reprint<frmRPayments>(&RF::cmdOK, QStringLiteral("Contractors")); },
         {kOrg, kProject, kProjectName, kContractor, text("Payments", "CName"), text("Payments", "Particulars"),
          kFooter}},
        {"frmCrAcPayments", [](Rt&) { reprint<frmRPayments>(&RF::cmdAc, QStringLiteral("Contractors")); },
         {kContractor, text("Payments", "CName"), text("Payments", "Particulars"), kFooter}},
        // the stores' documents and statements
        {"frmCrPReq", [](Rt&) { reprint<frmRPReq>(&RF::cmdOK); },
         {kOrg, kProject, kMaterial, text("PReq", "RNo"), text("PReq", "rem"), kFooter}},
        {"frmCrPO", [](Rt&) { reprint<frmRPO>(&RF::cmdOK); },
         {kOrg, kProject, kSupplier, kSupplierName, kMaterial, text("PO", "ONo"), text("PO", "REM"), kFooter}},
        {"frmCrAcPO", [](Rt&) { reprint<frmRPO>(&RF::cmdAc); },
         {kProject, kSupplier, kSupplierName, text("PO", "ONo"), kFooter}},
        {"frmCrPRec", [](Rt&) { reprint<frmRPRec>(&RF::cmdOK); },
         {kOrg, kProject, kSupplier, kSupplierName, kMaterial, text("Purchase", "InvoiceNo"),
          text("Purchase", "MRNo"), kFooter}},
        {"frmCrAcPRec", [](Rt&) { reprint<frmRPRec>(&RF::cmdAc); },
         {kProject, kSupplier, kSupplierName, text("Purchase", "InvoiceNo"), text("Purchase", "MRNo"), kFooter}},
        {"frmCrMS1", [](Rt&) { stores(&frmRMS::cmdOK); }, {kProject, kProjectName, kMaterial, kFooter}},
        {"frmCrAcPMat", [](Rt&) { stores(&frmRMS::cmdAcMat); },
         {kMaterial, kSupplierName, text("Purchase", "MRNo"), kFooter}},
        {"frmCrAcPSup", [](Rt&) { stores(&frmRMS::cmdAcSup); },
         {kMaterial, kSupplier, kSupplierName, text("Purchase", "MRNo"), kFooter}},
        {"frmCrReqPnd", [](Rt&) { stores(&frmRMS::cmdReqPnd); }, {kProject, kProjectName, kMaterial, kFooter}},
        {"frmCrOrdOut", [](Rt&) { stores(&frmRMS::cmdOrdOut); }, {kProject, kProjectName, kMaterial, kFooter}},
        // rate analyses: of a work of the project, of a master work
        {"frmCrMLesc1Work",
         [](Rt& rt) {
             // The captions are set as the window expects them filled: row 1, the long project,
             // section 1 and work 101. These match the first floor's SectionID and the measured
             // work that longProject writes.
             auto& f = form<frmRAEst>();
             f.lblrow.setCaption(QStringLiteral("1"));
             f.lblPID.setCaption(kProject);
             f.lblSID.setCaption(QStringLiteral("1"));
             f.lblWorkID.setCaption(QStringLiteral("101"));
             // frmRAEst registers a handler for its own modal showing. When showModal below brings
             // it up, the handler presses cmdPrint, and that opens the report window shown() waits
             // for.
             rt.onModal<frmRAEst>([](frmRAEst& g) { click(g.cmdPrint); });
             f.showModal();
         },
         {kProject, kProjectName, kFloor, kWork, kMaterial, kLabour, kFooter}},
        {"frmCrCrRaesc1Work",
         [](Rt& rt) {
             // The long work name is put in gPickWork before frmRA shows. The rate analysis of the
             // master work is then taken for the work with that name.
             gPickWork = text("Works", "WorkName");
             rt.onModal<frmRA>([](frmRA& g) { click(g.cmdPrint); });
             form<frmRA>().showModal();
         },
         {kType, kWork, kMaterial, kLabour, kFooter}},
        // the Reports menu
        {"frmCrWorks", [](Rt&) { menu("frmCrWorks"); }, {text("WCats", "CatName"), kType, kWork}},
        {"frmCRWorkTypes", [](Rt&) { menu("frmCRWorkTypes"); }, {kType, text("Work Types", "Description")}},
        {"frmCrCrRaesc", [](Rt&) { menu("frmCrCrRaesc"); }, {kType, kWork, kMaterial, kLabour, kFooter}},
        {"frmCrWMaterial", [](Rt&) { menu("frmCrWMaterial"); }, {kWork, kMaterial}},
        {"frmCrWLabour", [](Rt&) { menu("frmCrWLabour"); }, {kWork, kLabour}},
        {"frmCrMaterials", [](Rt&) { menu("frmCrMaterials"); }, {kMaterial, text("Materials", "Category")}},
        {"frmCrLabours", [](Rt&) { menu("frmCrLabours"); }, {kLabour}},
        {"frmCrMatals", [](Rt&) { menu("frmCrMatals"); }, {kBar}},
        {"frmCrOpening", [](Rt&) { menu("frmCrOpening"); }, {text("Structures", "StructureName")}},
        {"frmCrConcretes", [](Rt&) { menu("frmCrConcretes"); }, {text("Concretes", "Desc")}},
        {"frmCRCRAtes", [](Rt&) { menu("frmCRCRAtes"); }, {kContractor, kContractorName, kWork, kFooter}},
        {"frmCRCRatesItemwise", [](Rt&) { menu("frmCRCRatesItemwise"); },
         {kContractor, kContractorName, kWork, kFooter}},
        {"frmCRSRates", [](Rt&) { menu("frmCRSRates"); }, {kSupplier, kSupplierName, kMaterial, kFooter}},
        {"frmCRSRatesItemwise", [](Rt&) { menu("frmCRSRatesItemwise"); },
         {kSupplier, kSupplierName, kMaterial, kFooter}},
        {"frmCRSuppliers", [](Rt&) { menu("frmCRSuppliers"); },
         {kSupplier, kSupplierName, text("Suppliers", "Address"), text("Suppliers", "Email")}},
        {"frmCRContractors", [](Rt&) { menu("frmCRContractors"); },
         {kContractor, kContractorName, text("Contractors", "Address"), text("Contractors", "Email")}},
        {"frmCRClients", [](Rt&) { menu("frmCRClients"); },
         {text("Customers", "CustomerID"), kClient, text("Customers", "Address"), text("Customers", "Email")}},
        // graphs, as the graph report windows print them (the graph windows of the Projects
        // and Contracts menus draw their charts on the screen and print no pages)
        {"frmCrEstRateCmp", [](Rt&) { graph<frmEstGraphsCr>("Rate Comparison"); }, {kProjectName, kFooter}},
        {"frmCrEstCstCmp", [](Rt&) { graph<frmEstGraphsCr>("Cost Distribution-Component Wise"); },
         {kProjectName, kFooter}},
        {"frmCrEstCstLvl", [](Rt&) { graph<frmEstGraphsCr>("Cost Distribution-Level Wise"); }, {kProjectName, kFooter}},
        {"frmCrEstCstCat", [](Rt&) { graph<frmEstGraphsCr>("Cost Distribution-Category Wise"); },
         {kProjectName, kFooter}},
        {"frmCrEstBars", [](Rt&) { graph<frmEstGraphsCr>("Schedule of Bars"); }, {kProjectName, kFooter}},
        {"frmCrActRateCmp", [](Rt&) { graph<frmActGraphsCr>("Rate Comparison"); }, {kProjectName, kFooter}},
        {"frmCrActCstCmp", [](Rt&) { graph<frmActGraphsCr>("Cost Distribution-Component Wise"); },
         {kProjectName, kFooter}},
        {"frmCrActLvl", [](Rt&) { graph<frmActGraphsCr>("Cost Distribution-Level Wise"); }, {kProjectName, kFooter}},
        {"frmCrActCat", [](Rt&) { graph<frmActGraphsCr>("Cost Distribution-Category Wise"); }, {kProjectName, kFooter}},
        {"frmCrRateCmpGraph", [](Rt&) { graph<frmCmpGraphsCr>("Rate Comparison"); }, {kProjectName, kFooter}},
        // the payment status, as a launcher shows it
        {"rptPayStat1",
         [](Rt&) {
             // The launcher is given the grouping command and the long project before the menu
             // opens rptPayStat1. The other two payment statuses follow the same order with their
             // own commands.
             LaunchedEnvironmentViewer::execute(QStringLiteral("cmdStat1_Grouping"), kProject);
             menu("rptPayStat1");
         },
         {kProject, kSupplierName}},
        {"rptPayStat2",
         [](Rt&) {
             LaunchedEnvironmentViewer::execute(QStringLiteral("cmdStat2_Grouping"), kProject);
             menu("rptPayStat2");
         },
         {kProject, kContractorName}},
        {"rptPayStat3",
         [](Rt&) {
             LaunchedEnvironmentViewer::execute(QStringLiteral("cmdStat3_Grouping"), kProject);
             menu("rptPayStat3");
         },
         {kProject, kContractorName}},
    };
    // A reference to the static list, which lives to program end. ValuesIn copies the entries into
    // the suite.
    return all;
}

// ---------------------------------------------------------------- the data

// Numbers as a measurement sheet stores them: texts of figures.
const longdata::Fields kSheetLine{{"SegmentID", 1}, {"L", "123.45"}, {"B", "12.34"}, {"H", "3.45"},
                                  {"Nos", "12"},     {"Quantity", "63070.31"}};

// f is taken by value, so the caller's fields stay unchanged and one base can be reused. For
// example, with({SectionID 2}, {WorkID 101}) returns {SectionID 2, WorkID 101}, the extra fields
// after the base.
longdata::Fields with(longdata::Fields f, const longdata::Fields& more)
{
    f.insert(f.end(), more.begin(), more.end());
    return f;
}

void longProject()
{
    // The WorkID of the second work, whose unit is kg and whose measurement is "L". It is listed
    // in each tender list and in each floor's Project Works beside work 101.
    const int steel = estimate::kSteelWork;
    // masters
    put("WCats", {{"CatID", 1}});
    // The two work types, 10 and 30, both under category 1. Every type list below names these same
    // two IDs.
    put("Work Types", {{"TypeID", 10}, {"CatID", 1}});
    put("Work Types", {{"TypeID", 30}, {"CatID", 1}}, 2);
    put("Works", {{"WorkID", 101}, {"TypeID", 10}, {"Unit", "Cum"}, {"Measurement", "LBH"}});
    put("Works", {{"WorkID", steel}, {"TypeID", 30}, {"Unit", "kg"}, {"Measurement", "L"}}, 2);
    put("Materials", {{"MaterialID", 1}, {"Unit", "Bag"}});
    put("Labours", {{"LabourID", 1}, {"Unit", "Day"}});
    put("Machines", {{"MID", 1}, {"Unit", "Hour"}});
    // Material 8 is the bar that every floor's PSA, PSB and PSC rows refer to. kBar is this row's
    // Desc.
    put("Metals", {{"MaterialID", 8}, {"Unit", "kg"}, {"Category", "TOR"}, {"Weight", 0.395}});
    // StructureID 180 is the structure those bar rows name, so the schedule-of-bars reports find
    // it.
    put("Concretes", {{"StructureID", 180}});
    put("Structures", {{"StructureID", 1}});
    put("Frames", {{"fType", 1}});
    put("Shutters", {{"sType", 1}});
    put("Floorings", {{"fType", 1}});
    put("Masonries", {{"StructureID", 6}});
    put("WMaterials", {{"WorkID", 101}, {"MaterialID", 1}});
    put("WLabours", {{"WorkID", 101}, {"LabourID", 1}});
    put("WMachines", {{"WorkID", 101}, {"MID", 1}});
    for (const char* party : {"Contractors", "Suppliers", "Customers", "Engineers"}) put(party, {});
    put("CRates", {{"WorkID", 101}});
    put("SRates", {{"MaterialID", 1}});
    put("Project Groups", {});
    put("Project Types", {});
    // The statement has no where clause, so it sets all four rate columns to 12.5 on every row of
    // Rates that exists at this point.
    gConn.execute(QStringLiteral("update [Rates] set Rate1 = ?, Rate2 = ?, Rate3 = ?, Rate4 = ?"),
                  {12.5, 12.5, 12.5, 12.5});
    // the project, on two floors
    put("Projects", {});
    put("PTenders", {});
    // Each of the three tender work lists gets work 101 as item 1 and the steel work as item 2.
    for (const char* list : {"TP Works", "TP Works1", "TP Works2"}) {
        put(list, {{"WorkID", 101}, {"SlNo", 1}});
        put(list, {{"WorkID", steel}, {"SlNo", 2}}, 2);
    }
    for (const char* types : {"TPWork Types", "TPWork Types1", "TPWork Types2"}) {
        put(types, {{"TypeID", 10}});
        put(types, {{"TypeID", 30}});
    }
    put("PMaterials", {{"MaterialID", 1}});
    put("PLabours", {{"LabourID", 1}});
    put("PMachines", {{"MID", 1}});
    // Each floor N gets SectionID N. at is the key every row of the floor shares, and work adds
    // WorkID 101 to it.
    for (int floor : {1, 2}) {
        const longdata::Fields at{{"SectionID", floor}};
        const longdata::Fields work = with(at, {{"WorkID", 101}});
        put("Sections", at, floor);
        put("Project Sections", at, floor);
        for (const char* types : {"PWork Types", "PWork Types1", "PWork Types2"}) {
            put(types, with(at, {{"TypeID", 10}}));
            put(types, with(at, {{"TypeID", 30}}));
        }
        // the estimate: a work measured on a sheet, the steel work of its bars
        put("Project Works", with(work, {{"SlNo", 1}}), floor);
        put("Project Works", with(at, {{"WorkID", steel}, {"SlNo", 2}}), floor);
        put("PWork Segments", with(work, kSheetLine), floor);
        put("WMaterials0", with(work, {{"MaterialID", 1}}));
        put("WLabours0", with(work, {{"LabourID", 1}}));
        put("WMachines0", with(work, {{"MID", 1}}));
        // The same bar row, structure 180, material 8 and 1234 pieces, goes into each of the three
        // tables on each floor.
        for (const char* bars : {"PSA", "PSB", "PSC"})
            put(bars, with(at, {{"StructureID", 180}, {"ID", 1}, {"MaterialID", 8}, {"Nos", 1234.0}}), floor);
        // measured under the tender's contractor
        put("Project Works1", with(work, {{"SlNo", 1}}), floor);
        put("PWork Segments1", with(work, kSheetLine), floor);
        put("WMaterials1", with(work, {{"MaterialID", 1}}));
        put("WLabours1", with(work, {{"LabourID", 1}}));
        put("WMachines1", with(work, {{"MID", 1}}));
        // sub-contracted to him
        put("Project Works2", with(work, {{"SlNo", 1}}), floor);
        put("PWorks2C", work);
        put("PWork Segments2", with(work, kSheetLine), floor);
        // tendered, and quoted by him
        put("PTItems", work);
        put("PTRates", with(work, {{"chk", true}}));
    }
    // bills and a voucher
    put("CB", {{"CBID", 1}, {"SectionID", 1}});
    put("CB Details", {{"CBID", 1}, {"SlNo", 1}, {"WorkID", 101}});
    put("SB", {{"SBID", 1}, {"SectionID", 1}});
    put("SB Details", {{"SBID", 1}, {"SlNo", 1}, {"WorkID", 101}});
    put("AB", {{"SBID", 1}, {"SectionID", 1}});
    put("AB Details", {{"SBID", 1}, {"SlNo", 1}, {"ID", 1}});
    // The voucher's account is the long contractor ID under "Contractors", the category reprint
    // picks for the payment windows.
    put("Payments", {{"VoucherNo", 1}, {"AccountType", "Contractors"}, {"AccountID", kContractor}});
    // a request, its order and the order received
    put("PReq", {{"PReqID", 1}});
    put("PReq Details", {{"PReqID", 1}, {"SlNo", 1}, {"MaterialID", 1}});
    put("PO", {{"POID", 1}, {"PReqID", 1}});
    put("PO Details", {{"POID", 1}, {"SlNo", 1}, {"MaterialID", 1}});
    put("Purchase", {{"PurchaseID", 1}, {"POID", "1"}, {"PReqID", 1}});
    put("Purchase Details", {{"PurchaseID", 1}, {"SlNo", 1}, {"MaterialID", 1}});
    // the organisation's texts, and every report option that prints more
    gOrgName = text("cnt", "lisensedTo");
    QString* const headers[] = {&gHeader1, &gHeader2, &gHeader3, &gHeader4};
    // Index i gives "ph1" to "ph4" in turn, so with i = 0 gHeader1 gets "ph1", the same text as
    // kHeader.
    for (int i = 0; i < 4; ++i) *headers[i] = text("cnt", QStringLiteral("ph%1").arg(i + 1));
    gFooter1 = text("cnt", "pf1");
    gFooter2 = text("cnt", "pf2");
    // Each of the six report options is switched on, so the reports print the extra texts these
    // options control.
    for (bool* option : {&gOptTitle, &gOptPerCost, &gOptTypeDesc, &gOptHeader, &gOptCat, &gOptClientInfo})
        *option = true;
}

// ---------------------------------------------------------------- the sweep

struct Printed {
    // This stays empty unless the viewer had rendered pages when the report window opened. The
    // test treats that as a window that did not open.
    std::optional<report::RenderedReport> pages;
    // The page setup from the report's definition. The page checks measure margins against it.
    report::PageSetup page;
};

class EveryReport : public WindowTest, public ::testing::WithParamInterface<Window> {
protected:
    void SetUp() override
    {
        // The base set-up runs first, and then longProject writes the data, fresh for each
        // window's test.
        WindowTest::SetUp();
        longProject();
    }

    Printed shown(const Window& w)
    {
        Printed p;
        // The handler is keyed by the window's name and registered before open runs. It captures p
        // by reference, which holds because the window is expected to open, and fill p, before
        // open returns.
        runtime.onModal(QString::fromLatin1(w.name), [&p](FormBase& f) {
            // dynamic_cast to a reference throws std::bad_cast if the window opened under that
            // name is not a ReportViewerForm.
            auto& viewer = dynamic_cast<ReportViewerForm&>(f);
            // rendered() can give null, and then pages stays empty. Otherwise the rendered report
            // is stored in p.
            if (const auto* r = viewer.CRViewer1.rendered()) p.pages = *r;
            p.page = viewer.reportObject()->definition().page;
        });
        w.open(runtime);
        return p;
    }
};

} // namespace

TEST_P(EveryReport, PrintsItsLongestTextsWholeAndClearOfEachOther)
{
    const Window& w = GetParam();
    const Printed p = shown(w);
    // The assertion stops the test here, because every later step dereferences the pages.
    ASSERT_TRUE(p.pages) << w.name << " did not open";
    // with CORVANTIS_KEEP_PAGES set, the pages are kept there as PDF files to be looked at
    if (const QString keep = qEnvironmentVariable("CORVANTIS_KEEP_PAGES"); !keep.isEmpty())
        report::writePdf(*p.pages, keep + u'/' + QString::fromLatin1(w.name) + QStringLiteral(".pdf"));
    // An empty list means no text on any page broke the layout rules the helper checks. Each entry
    // describes one fault.
    const QStringList faults = printed::faults(*p.pages, p.page);
    // All faults are joined one per line, so a failure names every fault at once.
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    // Each long text is checked on its own, so a failure names exactly the text that did not print
    // whole.
    for (const QString& t : w.whole) EXPECT_TRUE(printed::printsWhole(*p.pages, t)) << t.toStdString();
}

// Each test is named by its window's name. GoogleTest rejects duplicate names and names that are
// not letters, digits or underscores, so every name in windows() must be unique and use only those
// characters.
INSTANTIATE_TEST_SUITE_P(Windows, EveryReport, ::testing::ValuesIn(windows()),
                         [](const ::testing::TestParamInfo<Window>& i) { return std::string(i.param.name); });
