/*
 * Describes each menu, toolbar and context-menu command as a Command row: an ID, the right that
 * gates it, and then a window to open, a document under the document folder, or a program to run.
 * all() builds the table once, and find() indexes it by ID. available() asks whether the window is
 * built or the document file exists, granted() reads the right from the gRight globals, and
 * allowed() needs both to pass. builtWindows() pairs each window name with an opener that shows it
 * modally, installBuiltWindows() hands that map to installWindows(), and toolbar buttons 1 to 21
 * map to command IDs and tips.
 */
#include "app/Commands.h"

#include "core/Desktop.h"
#include "core/globals.h"
#include "core/ui/Form.h"
#include "core/ui/Runtime.h"

// The windows built so far. Adding one: its header here and its row in builtWindows().
#include "accounts/frmAB.h"
#include "accounts/frmCB.h"
#include "stores/frmPO.h"
#include "stores/frmPReq.h"
#include "stores/frmPRec.h"
#include "accounts/frmPayments.h"
#include "stores/frmRPO.h"
#include "stores/frmRPRec.h"
#include "stores/frmRPReq.h"
#include "accounts/frmRPayments.h"
#include "accounts/frmRAB.h"
#include "accounts/frmRCB.h"
#include "stores/frmRMS.h"
#include "accounts/frmRSB.h"
#include "accounts/frmSB.h"
#include "admin/chpass.h"
#include "admin/frmCInfo.h"
#include "admin/frmOpt.h"
#include "admin/frmUsers.h"
#include "app/frmAbout1.h"
#include "app/frmLogin.h"
#include "app/frmTip.h"
#include "components/frmPSectionsN.h"
#include "tenders/frmAdjustRates1.h"
#include "tenders/frmPCRates.h"
#include "tenders/frmPTC.h"
#include "tenders/frmPTR.h"
#include "contracts/frmPWContracts1.h"
#include "contracts/frmPWContracts2.h"
#include "contracts/frmPWorks1.h"
#include "contracts/frmPWorks2.h"
#include "estimate/frmEstCr.h"
#include "estimate/frmEstCr1.h"
#include "estimate/frmEstCr2.h"
#include "estimate/frmEstCrSub.h"
#include "masters/frmCRates.h"
#include "masters/frmConcretes.h"
#include "masters/frmContractors.h"
#include "masters/frmContractors1.h"
#include "masters/frmCustomers.h"
#include "masters/frmEngineers.h"
#include "masters/frmFloorings.h"
#include "masters/frmFrames.h"
#include "masters/frmLabours.h"
#include "masters/frmMachines.h"
#include "masters/frmMaterials.h"
#include "masters/frmMetals.h"
#include "masters/frmPG.h"
#include "masters/frmRatesPer.h"
#include "masters/frmSRates.h"
#include "masters/frmSections.h"
#include "masters/frmShutters.h"
#include "masters/frmStructures.h"
#include "masters/frmSuppliers.h"
#include "masters/frmType.h"
#include "masters/frmWorkCats.h"
#include "masters/frmWorkTypes.h"
#include "masters/frmWorks.h"
#include "projects/frmCopyProjects.h"
#include "projects/frmExportProjects.h"
#include "projects/frmPDetails.h"
#include "projects/frmPNotes.h"
#include "projects/frmProjects.h"
#include "rateanalysis/frmPLabRates.h"
#include "rateanalysis/frmPMacRates.h"
#include "rateanalysis/frmPMatRates.h"
#include "rateanalysis/frmRA.h"
#include "reports/frmCrCB.h"
#include "reports/frmCrSB.h"
#include "reports/frmCrAB.h"
#include "reports/frmCrPayments.h"
#include "reports/frmCrAcCnt.h"
#include "reports/frmCrAcSCnt.h"
#include "reports/frmCrAcAB.h"
#include "reports/frmCrAcABQty.h"
#include "reports/frmCrAcPayments.h"
#include "reports/frmcrcmprates.h"
#include "reports/frmCrPReq.h"
#include "reports/frmCrPO.h"
#include "reports/frmCrPRec.h"
#include "reports/frmCrAcPO.h"
#include "reports/frmCrAcPRec.h"
#include "reports/frmCrAcPMat.h"
#include "reports/frmCrAcPSup.h"
#include "reports/frmCrCrRaesc.h"
#include "reports/frmCrCrRaesc1Work.h"
#include "reports/BoundReportWindows.h"
#include "reports/frmCrMLesc.h"
#include "reports/frmCrMLesc1Work.h"
#include "reports/frmCrMLescUnit.h"
#include "reports/ResourceReports.h"
#include "reports/frmCrMS1.h"
#include "reports/frmCrOrdOut.h"
#include "reports/frmCrReqPnd.h"
#include "reports/frmCRClients.h"
#include "reports/frmCrConcretes.h"
#include "reports/frmCRContractors.h"
#include "reports/frmCRCRAtes.h"
#include "reports/frmCRCRatesItemwise.h"
#include "reports/frmCrLabours.h"
#include "reports/frmCrMatals.h"
#include "reports/frmActGraphs.h"
#include "reports/frmActGraphsCr.h"
#include "reports/frmCmpGraphs.h"
#include "reports/frmCmpGraphsCr.h"
#include "reports/GraphReports.h"
#include "reports/frmCrMaterials.h"
#include "reports/frmEstGraphs.h"
#include "reports/frmEstGraphsCr.h"
#include "reports/frmCrOpening.h"
#include "reports/frmCRSRates.h"
#include "reports/frmCRSRatesItemwise.h"
#include "reports/frmCRSuppliers.h"
#include "reports/frmCrWLabour.h"
#include "reports/frmCrWMaterial.h"
#include "reports/frmCrWorks.h"
#include "reports/frmCRWorkTypes.h"
#include "steel/frmTruss.h"
#include "works/frmPWorks.h"

#include <QDir>
#include <QFileInfo>

#include <map>

namespace commands {

namespace {

// Instantiated once per window class, so builtWindows() can store one plain function pointer per
// name. It shows the form returned by ui::form<T>() modally.
template <class T>
void open()
{
    ui::form<T>().showModal();
}

// Built anew on each call and used only by installBuiltWindows(). The keys are the names that rows
// in makeTable() give as their window. In a std::map a repeated key would keep only its first
// entry.
std::map<QString, Opener> builtWindows()
{
    return {
        {QStringLiteral("chpass"), &open<chpass>},
        {QStringLiteral("frmAbout1"), &open<frmAbout1>},
        {QStringLiteral("frmCInfo"), &open<frmCInfo>},
        {QStringLiteral("frmLogin"), &open<frmLogin>},
        {QStringLiteral("frmOpt"), &open<frmOpt>},
        {QStringLiteral("frmTip"), &open<frmTip>},
        {QStringLiteral("frmUsers"), &open<frmUsers>},
        {QStringLiteral("frmMaterials"), &open<frmMaterials>},
        {QStringLiteral("frmLabours"), &open<frmLabours>},
        {QStringLiteral("frmMachines"), &open<frmMachines>},
        {QStringLiteral("frmMetals"), &open<frmMetals>},
        {QStringLiteral("frmConcretes"), &open<frmConcretes>},
        {QStringLiteral("frmFrames"), &open<frmFrames>},
        {QStringLiteral("frmShutters"), &open<frmShutters>},
        {QStringLiteral("frmFloorings"), &open<frmFloorings>},
        {QStringLiteral("frmCustomers"), &open<frmCustomers>},
        {QStringLiteral("frmSuppliers"), &open<frmSuppliers>},
        {QStringLiteral("frmContractors"), &open<frmContractors>},
        {QStringLiteral("frmEngineers"), &open<frmEngineers>},
        {QStringLiteral("frmSRates"), &open<frmSRates>},
        {QStringLiteral("frmCRates"), &open<frmCRates>},
        {QStringLiteral("frmCrMaterials"), &open<frmCrMaterials>},
        {QStringLiteral("frmEstGraphs"), &open<frmEstGraphs>},
        {QStringLiteral("frmActGraphs"), &open<frmActGraphs>},
        {QStringLiteral("frmCmpGraphs"), &open<frmCmpGraphs>},
        {QStringLiteral("frmEstGraphsCr"), &open<frmEstGraphsCr>},
        {QStringLiteral("frmActGraphsCr"), &open<frmActGraphsCr>},
        {QStringLiteral("frmCmpGraphsCr"), &open<frmCmpGraphsCr>},
        {QStringLiteral("frmCrEstRateCmp"), &open<frmCrEstRateCmp>},
        {QStringLiteral("frmCrEstCstCmp"), &open<frmCrEstCstCmp>},
        {QStringLiteral("frmCrEstCstLvl"), &open<frmCrEstCstLvl>},
        {QStringLiteral("frmCrEstCstCat"), &open<frmCrEstCstCat>},
        {QStringLiteral("frmCrEstBars"), &open<frmCrEstBars>},
        {QStringLiteral("frmCrActRateCmp"), &open<frmCrActRateCmp>},
        {QStringLiteral("frmCrActCstCmp"), &open<frmCrActCstCmp>},
        {QStringLiteral("frmCrActLvl"), &open<frmCrActLvl>},
        {QStringLiteral("frmCrActCat"), &open<frmCrActCat>},
        {QStringLiteral("frmCrRateCmpGraph"), &open<frmCrRateCmpGraph>},
        {QStringLiteral("frmCrWorks"), &open<frmCrWorks>},
        {QStringLiteral("frmCRWorkTypes"), &open<frmCRWorkTypes>},
        {QStringLiteral("frmCrWMaterial"), &open<frmCrWMaterial>},
        {QStringLiteral("frmCrWLabour"), &open<frmCrWLabour>},
        {QStringLiteral("frmCrLabours"), &open<frmCrLabours>},
        {QStringLiteral("frmCrMatals"), &open<frmCrMatals>},
        {QStringLiteral("frmCrOpening"), &open<frmCrOpening>},
        {QStringLiteral("frmCrConcretes"), &open<frmCrConcretes>},
        {QStringLiteral("frmCRCRAtes"), &open<frmCRCRAtes>},
        {QStringLiteral("frmCRCRatesItemwise"), &open<frmCRCRatesItemwise>},
        {QStringLiteral("frmCRSRates"), &open<frmCRSRates>},
        {QStringLiteral("frmCRSRatesItemwise"), &open<frmCRSRatesItemwise>},
        {QStringLiteral("frmCRSuppliers"), &open<frmCRSuppliers>},
        {QStringLiteral("frmCRContractors"), &open<frmCRContractors>},
        {QStringLiteral("frmCRClients"), &open<frmCRClients>},
        {QStringLiteral("frmCrPReq"), &open<frmCrPReq>},
        {QStringLiteral("frmCrPO"), &open<frmCrPO>},
        {QStringLiteral("frmCrPRec"), &open<frmCrPRec>},
        {QStringLiteral("frmCrAcPO"), &open<frmCrAcPO>},
        {QStringLiteral("frmCrAcPRec"), &open<frmCrAcPRec>},
        {QStringLiteral("frmCrAcPMat"), &open<frmCrAcPMat>},
        {QStringLiteral("frmCrCrRaesc"), &open<frmCrCrRaesc>},
        {QStringLiteral("frmCrCrRaesc1Work"), &open<frmCrCrRaesc1Work>},
        {QStringLiteral("frmCrMLesc"), &open<frmCrMLesc>},
        {QStringLiteral("rptMcmp"), &open<rptMcmp>},
        {QStringLiteral("rptLcmp"), &open<rptLcmp>},
        {QStringLiteral("rptMLcmp"), &open<rptMLcmp>},
        {QStringLiteral("rptMLMB"), &open<rptMLMB>},
        {QStringLiteral("rptPayStat1"), &open<rptPayStat1>},
        {QStringLiteral("rptPayStat2"), &open<rptPayStat2>},
        {QStringLiteral("rptPayStat3"), &open<rptPayStat3>},
        {QStringLiteral("frmCrMLesc1Work"), &open<frmCrMLesc1Work>},
        {QStringLiteral("frmCrMLescUnit"), &open<frmCrMLescUnit>},
        {QStringLiteral("frmCrProjectMaterials"), &open<frmCrProjectMaterials>},
        {QStringLiteral("frmCrProjectMaterialsW"), &open<frmCrProjectMaterialsW>},
        {QStringLiteral("frmCrProjectMaterialsB"), &open<frmCrProjectMaterialsB>},
        {QStringLiteral("frmCrProjectLabours"), &open<frmCrProjectLabours>},
        {QStringLiteral("frmCrProjectLaboursW"), &open<frmCrProjectLaboursW>},
        {QStringLiteral("frmCrProjectLaboursB"), &open<frmCrProjectLaboursB>},
        {QStringLiteral("frmCrMM"), &open<frmCrMM>},
        {QStringLiteral("frmCrMW"), &open<frmCrMW>},
        {QStringLiteral("frmCrMS"), &open<frmCrMS>},
        {QStringLiteral("frmCrLM"), &open<frmCrLM>},
        {QStringLiteral("frmCrLW"), &open<frmCrLW>},
        {QStringLiteral("frmCrLS"), &open<frmCrLS>},
        {QStringLiteral("frmCrMS1"), &open<frmCrMS1>},
        {QStringLiteral("frmCrOrdOut"), &open<frmCrOrdOut>},
        {QStringLiteral("frmCrReqPnd"), &open<frmCrReqPnd>},
        {QStringLiteral("frmCrAcPSup"), &open<frmCrAcPSup>},
        {QStringLiteral("frmCrCB"), &open<frmCrCB>},
        {QStringLiteral("frmCrSB"), &open<frmCrSB>},
        {QStringLiteral("frmCrAB"), &open<frmCrAB>},
        {QStringLiteral("frmCrPayments"), &open<frmCrPayments>},
        {QStringLiteral("frmCrAcCnt"), &open<frmCrAcCnt>},
        {QStringLiteral("frmCrAcSCnt"), &open<frmCrAcSCnt>},
        {QStringLiteral("frmCrAcAB"), &open<frmCrAcAB>},
        {QStringLiteral("frmCrAcABQty"), &open<frmCrAcABQty>},
        {QStringLiteral("frmCrAcPayments"), &open<frmCrAcPayments>},
        {QStringLiteral("frmcrcmprates"), &open<frmcrcmprates>},
        {QStringLiteral("frmWorks"), &open<frmWorks>},
        {QStringLiteral("frmWorkCats"), &open<frmWorkCats>},
        {QStringLiteral("frmWorkTypes"), &open<frmWorkTypes>},
        {QStringLiteral("frmTruss"), &open<frmTruss>},
        {QStringLiteral("frmStructures"), &open<frmStructures>},
        {QStringLiteral("frmSections"), &open<frmSections>},
        {QStringLiteral("frmPG"), &open<frmPG>},
        {QStringLiteral("frmType"), &open<frmType>},
        {QStringLiteral("frmRatesPer"), &open<frmRatesPer>},
        {QStringLiteral("frmProjects"), &open<frmProjects>},
        {QStringLiteral("frmPDetails"), &open<frmPDetails>},
        {QStringLiteral("frmPNotes"), &open<frmPNotes>},
        {QStringLiteral("frmCopyProjects"), &open<frmCopyProjects>},
        {QStringLiteral("frmExportProjects"), &open<frmExportProjects>},
        {QStringLiteral("frmPSectionsN"), &open<frmPSectionsN>},
        {QStringLiteral("frmRA"), &open<frmRA>},
        {QStringLiteral("frmPMatRates"), &open<frmPMatRates>},
        {QStringLiteral("frmPLabRates"), &open<frmPLabRates>},
        {QStringLiteral("frmPMacRates"), &open<frmPMacRates>},
        {QStringLiteral("frmPWorks"), &open<frmPWorks>},
        {QStringLiteral("frmPWorks1"), &open<frmPWorks1>},
        {QStringLiteral("frmPWorks2"), &open<frmPWorks2>},
        {QStringLiteral("frmEstCr"), &open<frmEstCr>},
        {QStringLiteral("frmEstCr1"), &open<frmEstCr1>},
        {QStringLiteral("frmEstCrSub"), &open<frmEstCrSub>},
        {QStringLiteral("frmEstCr2"), &open<frmEstCr2>},
        {QStringLiteral("frmPTC"), &open<frmPTC>},
        {QStringLiteral("frmPTR"), &open<frmPTR>},
        {QStringLiteral("frmCB"), &open<frmCB>},
        {QStringLiteral("frmAB"), &open<frmAB>},
        {QStringLiteral("frmPayments"), &open<frmPayments>},
        {QStringLiteral("frmRCB"), &open<frmRCB>},
        {QStringLiteral("frmRSB"), &open<frmRSB>},
        {QStringLiteral("frmRAB"), &open<frmRAB>},
        {QStringLiteral("frmSB"), &open<frmSB>},
        {QStringLiteral("frmPReq"), &open<frmPReq>},
        {QStringLiteral("frmPRec"), &open<frmPRec>},
        {QStringLiteral("frmPO"), &open<frmPO>},
        {QStringLiteral("frmPCRates"), &open<frmPCRates>},
        {QStringLiteral("frmAdjustRates1"), &open<frmAdjustRates1>},
        {QStringLiteral("frmPWContracts1"), &open<frmPWContracts1>},
        {QStringLiteral("frmPWContracts2"), &open<frmPWContracts2>},
        {QStringLiteral("frmContractors1"), &open<frmContractors1>},
        {QStringLiteral("frmRMS"), &open<frmRMS>},
        {QStringLiteral("frmRPayments"), &open<frmRPayments>},
        {QStringLiteral("frmRPO"), &open<frmRPO>},
        {QStringLiteral("frmRPRec"), &open<frmRPRec>},
        {QStringLiteral("frmRPReq"), &open<frmRPReq>},
    };
}

using R = Right;

// A null window leaves the window name empty, which available() reads as a command that opens no
// window. The document stays empty and runsProgram stays false. The ID and name are converted as
// Latin-1.
Command row(const char* id, Right right, const char* window = nullptr)
{
    return Command{QString::fromLatin1(id), right, window ? QString::fromLatin1(window) : QString(), {}, false};
}

// Always Right::None with no window. The relative path is read as UTF-8 and later joined to
// documentFolder() by documentPath().
Command document(const char* id, const char* relative)
{
    return Command{QString::fromLatin1(id), Right::None, {}, QString::fromUtf8(relative), false};
}

// Sets only the ID and runsProgram. available() returns false for every such command, so allowed()
// does too.
Command program(const char* id)
{
    return Command{QString::fromLatin1(id), Right::None, {}, {}, true};
}

// documentPath() compares IDs against this one. Only this ID uses the index, which picks a file
// from sampleFiles inside its document folder.
const QString kSamples = QStringLiteral("mnuS1");

// The files of the sample reports, by item.
constexpr const char* sampleFiles[sampleCount] = {
    "detailed.pdf", "abstract.pdf", "summary.pdf", "materials.pdf", "labours.pdf", "ra.pdf",
    "mb.pdf",       "ca.pdf",       "bill.pdf",    "preq.pdf",      "po.pdf",      "rlist.pdf",
};

// A function-local static, created empty on first use. While it is empty, documentFolder() falls
// back to shareFolder().
QString& documentFolderOverride()
{
    static QString folder;
    return folder;
}

// One row per menu item that does something. A command's right is the innermost
// right over its item; the menu headers above it add theirs only to the menu bar
// (so toolbar button 3 follows the contracts right alone). The context menu's two
// windows follow the masters right, like their Masters items.
std::vector<Command> makeTable()
{
    // One window may appear in several rows with different rights. For example, frmEstCr is opened
    // by mnuEst under Projects and by mnuRepEst under Reports, so a right belongs to the command,
    // not to the window. Rows with neither a window nor a document, such as mnuExit, count as
    // available whenever they are found.
    return {
        // Projects
        row("mnuMast", R::Projects, "frmProjects"),
        row("mnufloors", R::Projects, "frmPSectionsN"),
        row("mnuPDet", R::Projects, "frmPDetails"),
        row("mnuNotes", R::Projects, "frmPNotes"),
        row("mnuPWorks", R::Projects, "frmPWorks"),
        row("mnuPRM", R::Projects, "frmPMatRates"),
        row("mnuPRL", R::Projects, "frmPLabRates"),
        row("mnuPRMac", R::Projects, "frmPMacRates"),
        row("mnuEst", R::Projects, "frmEstCr"),
        row("mnuEstGraphs", R::Projects, "frmEstGraphs"),
        row("mnuTC", R::Tenders, "frmPTC"),
        row("mnuTR", R::Tenders, "frmPTR"),
        row("mnuMes", R::Contracts, "frmPWorks1"),
        row("mnuCst", R::Contracts, "frmEstCr1"),
        row("mnuActGraphs", R::Contracts, "frmActGraphs"),
        row("mnuBillCont", R::Contracts, "frmCB"),
        row("mnuMesSub", R::Subcontracts, "frmPWorks2"),
        row("mnuCstSub", R::Subcontracts, "frmEstCrSub"),
        row("mnuBillSub", R::Subcontracts, "frmSB"),
        row("mnuAB", R::Contracts, "frmAB"),
        row("mnuCmp", R::Contracts, "frmEstCr2"),
        row("mnuCmpGraphs", R::Projects, "frmCmpGraphs"),
        // Masters
        row("mnuWorks", R::Masters, "frmWorks"),
        row("mnuRA1", R::Masters, "frmRA"),
        row("mnuCustomers", R::Masters, "frmCustomers"),
        row("mnuCnt", R::Masters, "frmContractors"),
        row("mnuCRates", R::Masters, "frmCRates"),
        row("mnuSup", R::Masters, "frmSuppliers"),
        row("mnusr", R::Masters, "frmSRates"),
        row("mnuEng", R::Masters, "frmEngineers"),
        row("mnuPG", R::Masters, "frmPG"),
        row("mnuPTypes", R::Masters, "frmType"),
        row("mnuSections", R::Masters, "frmSections"),
        row("mnuWCats", R::Masters, "frmWorkCats"),
        row("mnuWT", R::Masters, "frmWorkTypes"),
        row("mnuRates", R::Masters, "frmRatesPer"),
        row("mnuConc", R::Masters, "frmConcretes"),
        row("mnuStructures", R::Masters, "frmStructures"),
        row("mnuFin", R::Masters, "frmFloorings"),
        row("mnufrm", R::Masters, "frmFrames"),
        row("mnushut", R::Masters, "frmShutters"),
        row("mnuTruss", R::Masters, "frmTruss"),
        row("mnumat", R::Masters, "frmMaterials"),
        row("mnuLab", R::Masters, "frmLabours"),
        row("mnuMachines", R::Masters, "frmMachines"),
        row("mnuMetals", R::Masters, "frmMetals"),
        // Purchase
        row("mnuPReq", R::Purchase, "frmPReq"),
        row("mnuPo", R::Purchase, "frmPO"),
        row("mnuPRec", R::Purchase, "frmPRec"),
        row("mnuRMS1", R::Purchase, "frmRMS"),
        // Reports
        row("mnuRepEst", R::Reports, "frmEstCr"),
        row("mnuRepMes", R::Reports, "frmEstCr1"),
        row("mnuCmp2", R::Reports, "frmEstCr2"),
        row("mnuRWorks", R::Reports, "frmCrWorks"),
        row("mnuWTypes", R::Reports, "frmCRWorkTypes"),
        row("mnuRa", R::Reports, "frmCrCrRaesc"),
        row("mnuWMaterials", R::Reports, "frmCrWMaterial"),
        row("mnuWLabours", R::Reports, "frmCrWLabour"),
        row("mnumate", R::Reports, "frmCrMaterials"),
        row("mnuLabours", R::Reports, "frmCrLabours"),
        row("mnuMet", R::Reports, "frmCrMatals"),
        row("mnuOpenings", R::Reports, "frmCrOpening"),
        row("mnuConcretes", R::Reports, "frmCrConcretes"),
        row("mnuCRCrates", R::Reports, "frmCRCRAtes"),
        row("mnuCRCratesI", R::Reports, "frmCRCRatesItemwise"),
        row("mnuCRSrates", R::Reports, "frmCRSRates"),
        row("mnuCRSratesI", R::Reports, "frmCRSRatesItemwise"),
        row("mnuSupLbl", R::Reports, "frmCRSuppliers"),
        row("mnuContLbl", R::Reports, "frmCRContractors"),
        row("mnuCltLbl", R::Reports, "frmCRClients"),
        // Graphs
        row("mnuEstGrCr", R::None, "frmEstGraphsCr"),
        row("mnuActGrCr", R::None, "frmActGraphsCr"),
        row("mnuCmpGrCr", R::None, "frmCmpGraphsCr"),
        // Reprints
        row("mnuRBC", R::Reprints, "frmRCB"),
        row("mnuRSB", R::Reprints, "frmRSB"),
        row("mnuRAB", R::Reprints, "frmRAB"),
        row("mnuRPReq", R::Reprints, "frmRPReq"),
        row("mnuRPO", R::Reprints, "frmRPO"),
        row("mnuRPRec", R::Reprints, "frmRPRec"),
        row("mnuRMS", R::Reprints, "frmRMS"),
        row("mnuRPay", R::Reprints, "frmRPayments"),
        // Users
        row("mnuOF", R::None),
        row("mnuCpass", R::None, "chpass"),
        row("mnulog", R::None, "frmLogin"),
        row("mnuExit", R::None),
        // Admin
        row("mnuUM", R::Admin, "frmUsers"),
        row("mnuExport", R::Admin, "frmExportProjects"),
        row("mnuCData", R::Admin),
        row("mnuCD", R::Admin),
        row("mnubk", R::Admin),
        row("mnuOpt", R::Admin, "frmOpt"),
        row("mnuCInfo", R::Admin, "frmCInfo"),
        row("mnuPayments", R::Admin, "frmPayments"),
        // Help
        row("mnuAbout", R::None, "frmAbout1"),
        document("mnuHC", "Corvantis.chm"),
        document("mnufeatures", "Sample Reports/corvantis.htm"),
        document("mnuFAQ", "Corvantis FAQ.pdf"),
        program("mnuHD"),
        document("mnuS1", "Sample Reports"),
        row("mnutips", R::None, "frmTip"),
        row("mnuWww", R::None),
        row("mnuInfo", R::None),
        // the top-level Exit and the context menu
        row("mnuX", R::None),
        row("mnuPopW", R::Masters, "frmWorks"),
        row("mnuPopRA", R::Masters, "frmRA"),
        row("mnuPopC", R::None),
    };
}

// A button with both pointers null is a spacer, and toolbarCommand() and toolbarTip() return an
// empty string for it.
struct ToolbarButton {
    // The ID of a row in makeTable(), or null for a spacer.
    const char* command;
    // The tooltip text, or null for a spacer.
    const char* tip;
};

// Buttons 1 to 21; spacing buttons have neither.
constexpr ToolbarButton toolbar[21] = {
    {"mnuMast", "New or existing projects."},
    {"mnuPWorks", "Project Works"},
    {"mnuMes", "Measurements"},
    {nullptr, nullptr},
    {"mnuWorks", "Works"},
    {"mnuRA1", "Rate Analysis"},
    {nullptr, nullptr},
    {"mnuPReq", "Purchase Requests"},
    {"mnuPo", "Purchase Orders"},
    {"mnuPRec", "Receiving Lists"},
    {nullptr, nullptr},
    {"mnubk", "Backup Data"},
    {"mnuOpt", "Options"},
    {"mnuPayments", "Payments"},
    {nullptr, nullptr},
    {"mnuHC", "User Guide"},
    {"mnuHD", "Demo"},
    {"mnuInfo", "Contact Us"},
    {"mnuWww", "Visit Us"},
    {nullptr, nullptr},
    {"mnuX", "Exit"},
};

} // namespace

// Right::None is always granted. Every other right reads its gRight flag at the time of the call,
// so a change to a flag takes effect on the next call. A value outside the listed cases falls out
// of the switch and is refused.
bool granted(Right r)
{
    switch (r) {
    case Right::None: return true;
    case Right::Admin: return gRightAdmin;
    case Right::Masters: return gRightMasters;
    case Right::Purchase: return gRightPurchase;
    case Right::Projects: return gRightProjects;
    case Right::Tenders: return gRightTenders;
    case Right::Contracts: return gRightContracts;
    case Right::Subcontracts: return gRightSubcontracts;
    case Right::Reports: return gRightReports;
    case Right::Reprints: return gRightReprints;
    }
    return false;
}

// The table is built on the first call and never changed afterwards, so the pointers that find()
// keeps into it stay valid while the program runs.
const std::vector<Command>& all()
{
    static const std::vector<Command> table = makeTable();
    return table;
}

// An unknown ID gives nullptr, which every caller in this file checks. The index is built once
// from all(), and because emplace keeps an existing key, a repeated ID would keep its first row.
const Command* find(const QString& id)
{
    static const std::map<QString, const Command*> byId = [] {
        std::map<QString, const Command*> m;
        for (const Command& c : all())
            m.emplace(c.id, &c);
        return m;
    }();
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

// Only the nine header IDs listed carry a right. Any other ID gives Right::None, which granted()
// always accepts.
Right menuRight(const QString& menuId)
{
    static const std::map<QString, Right> headers{
        {QStringLiteral("mnuProjects"), R::Projects}, {QStringLiteral("mnuTender"), R::Tenders},
        {QStringLiteral("mnuCon"), R::Contracts},     {QStringLiteral("mnuSubCon"), R::Subcontracts},
        {QStringLiteral("mnuMasters"), R::Masters},   {QStringLiteral("mnuPurchase"), R::Purchase},
        {QStringLiteral("mnuRep"), R::Reports},       {QStringLiteral("mnuReprints"), R::Reprints},
        {QStringLiteral("mnuAdmin"), R::Admin},
    };
    auto it = headers.find(menuId);
    return it == headers.end() ? R::None : it->second;
}

// Buttons are numbered from 1, so button n is toolbar[n - 1]. Button 3 gives mnuMes, and button 4
// is a spacer and gives an empty string, as do the out-of-range values 0 and 22.
QString toolbarCommand(int button)
{
    if (button < 1 || button > 21 || !toolbar[button - 1].command)
        return {};
    return QString::fromLatin1(toolbar[button - 1].command);
}

// Uses the same indexing as toolbarCommand(), so button 21 gives "Exit".
QString toolbarTip(int button)
{
    if (button < 1 || button > 21 || !toolbar[button - 1].tip)
        return {};
    return QString::fromLatin1(toolbar[button - 1].tip);
}

void installBuiltWindows()
{
    installWindows(builtWindows());
}

// Returns the folder set by setDocumentFolder() if there is one, otherwise shareFolder().
QString documentFolder()
{
    const QString& set = documentFolderOverride();
    return set.isEmpty() ? shareFolder() : set;
}

void setDocumentFolder(const QString& folder)
{
    // An empty argument clears the override, so shareFolder() is used again. Any other path is
    // normalised by QDir::cleanPath, which removes redundant separators, resolves . and .. parts
    // and drops a trailing slash.
    documentFolderOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

// Returns an empty string for an unknown ID or for one without a document. The index matters only
// for mnuS1: index 2 gives documentFolder() + "/Sample Reports/summary.pdf", while -1 or
// sampleCount gives an empty string. Other IDs ignore the index, so mnuFAQ gives documentFolder()
// + "/Corvantis FAQ.pdf".
QString documentPath(const QString& id, int index)
{
    const Command* c = find(id);
    if (!c || c->document.isEmpty())
        return {};
    QString relative = c->document;
    if (id == kSamples) {
        if (index < 0 || index >= sampleCount)
            return {};
        relative += QLatin1Char('/') + QString::fromLatin1(sampleFiles[index]);
    }
    return documentFolder() + QLatin1Char('/') + relative;
}

// The checks run in order. A missing command or one that runs a program is refused, then one whose
// window isn't built, then one whose document path isn't an existing file. mnuS1 without a valid
// index gets an empty path and so is unavailable, since its own entry names a folder. Any other
// command that is found is available.
bool available(const QString& id, int index)
{
    const Command* c = find(id);
    if (!c || c->runsProgram)
        return false;
    if (!c->window.isEmpty() && !built(c->window))
        return false;
    if (!c->document.isEmpty())
        return QFileInfo(documentPath(id, index)).isFile();
    return true;
}

bool allowed(const QString& id, int index)
{
    const Command* c = find(id);
    // The right is checked last, only after the command is known to exist and to be available.
    return c && available(id, index) && granted(c->right);
}

} // namespace commands
