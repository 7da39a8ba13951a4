// The windows of tenders, contracts, bills, payments, reprints and stores on the
// desktop runtime, reached as a user reaches them: from the main window's menus, then
// from the buttons and grid menus of the windows these open, on a project with an
// awarded order, measured and sub-contracted works, saved bills and store documents.
// Each shows its captions whole and clear of its boxes, and closes back to the window
// it came from.
#include "desktop/Reach.h"

#include "app/mainwin/MainWinFixture.h"

namespace {

using namespace reach;

// A work of each kind of sheet: its measurement and the sheets and line editors it
// opens in the measurement book and among the sub-contracted works.
struct WorkKind {
    int work;
    const char* kind;
    const char* sheet1;
    // The line editor that the tests open from row 1 of a sheet's grid through its mnuEdit item.
    // No editor is opened for a sheet whose entry leaves this null.
    const char* editor;        // null: none opened here (lump sums, steel, sheets with deductions)
    // When set, the tests open this editor from row 1 of the second grid through mnuEdit2, and
    // bookLines writes deduction rows for the work.
    const char* deductions;    // the editor of the deductions, if the sheet has them
    // When set, the work is also written as sub-contracted, and this is the sheet opened from
    // frmPWorks2.
    const char* sheet2;        // null: not sub-contracted
};

// The tests pick the sheet of the n-th entry from grid row n, so the order of the entries is taken
// as the order in which the works' windows list them. The fixture data and every test read this
// one list, so a new kind needs a row here only.
const std::vector<WorkKind>& kinds()
{
    // This is a function-local static, so the list is built once on the first call and the same
    // vector is returned afterwards.
    static const std::vector<WorkKind> all = {
        {1001, "L", "frmPWL1", "frmEdLMB", nullptr, "frmPWL2"},
        {1002, "LB", "frmPWLB1", "frmEdLBMB", nullptr, "frmPWLB2"},
        {1003, "LBD", "frmPWLBD1", nullptr, nullptr, "frmPWLBD2"},
        {1004, "LH", "frmPWLH1", "frmEdLHMB", nullptr, "frmPWLH2"},
        {1005, "LHD", "frmPWLHD1", nullptr, nullptr, "frmPWLHD2"},
        {1006, "LBH", "frmPWLBH1", "frmEdLBHMB", nullptr, "frmPWLBH2"},
        {1007, "LBHD", "frmPWLBHD1", nullptr, nullptr, "frmPWLBHD2"},
        {1008, "Nos", "frmPWNos1", "frmEdNosMB", nullptr, "frmPWNos2"},
        {1009, "L.S.", "frmPWLS1", nullptr, nullptr, nullptr},
        {39001, "L", "frmPWSL1", nullptr, nullptr, nullptr},
        {39002, "LB", "frmPWSLB1", nullptr, nullptr, nullptr},
    };
    return all;
}

class ContractWindows : public MainWinTest {
protected:
    // The base setup runs first. The desktop runtime is then chosen before any data is written or
    // any window is shown.
    void SetUp() override
    {
        MainWinTest::SetUp();
        ui::setRuntime(nullptr); // the desktop one
        // The open project and floor are set after the rows they name exist.
        contractsAndStores();
        gOpenProjectID = QStringLiteral("P1");
        // The floor is set as the string "1", while the tables store SectionID as the number 1.
        gOpenSectionID = QStringLiteral("1");
    }

    // Project "P1", floor 1, order T1 awarded to C1 with every work as an item, each
    // work measured and sub-contracted with a few lines, and a bill, voucher, request,
    // order and reception saved.
    static void contractsAndStores()
    {
        // This is shorthand so that each row reads as a table name and its fields.
        auto add = [](const char* table, TestData::Fields fields) { TestData::insert(table, fields); };
        add("Projects", {{"ProjectID", "P1"}, {"ProjectName", "Hillside Villas"}});
        add("Project Sections", {{"ProjectID", "P1"}, {"SectionID", 1}});
        add("Sections", {{"SectionID", 1}, {"SectionName", "GROUND FLOOR"}, {"Margin", 0.0}, {"LMargin", 0.0}});
        add("WCats", {{"CatID", 1}, {"CatName", "CIVIL"}});
        add("Work Types", {{"TypeID", 1}, {"TypeName", "GENERAL"}, {"CatID", 1}});
        // Two contractors get rates for order T1, so the rate comparison windows have more than
        // one column of quotes to show.
        for (const char* c : {"C1", "C2"})
            add("Contractors", {{"ContractorID", c}, {"CName", QStringLiteral("Contractor %1").arg(QLatin1String(c))}});
        add("Suppliers", {{"SupplierID", "S1"}, {"CName", "Stone Traders"}});
        add("Materials", {{"MaterialID", 1}, {"Desc", "CEMENT"}, {"Unit", "Bag"}, {"Rate", 350.0}, {"Category", "BINDERS"}});
        add("Labours", {{"LabourID", 100001}, {"Desc", "MASON"}, {"Unit", "Day"}, {"Wage", 500.0}});
        add("Machines", {{"MID", 200001}, {"Desc", "MIXER"}, {"Unit", "Hr"}, {"Rate", 30.0}});
        add("SRates", {{"SupplierID", "S1"}, {"MaterialID", 1}, {"Rate", 340.0}, {"Tax", 5.0}});
        // Order T1 carries C1 as its contractor and a work-order date, which makes it an awarded
        // order.
        add("PTenders", {{"ProjectID", "P1"}, {"TenderID", "T1"}, {"TName", "Civil works"}, {"TDate", QDate(2026, 1, 5)},
                         {"ContractorID", "C1"}, {"woDate", QDate(2026, 1, 20)}});
        // Each work gets its master row, its estimate line, an item and two quotes in T1, and a
        // measured line for C1. Works with a sheet2 are also written as sub-contracted.
        for (const WorkKind& w : kinds()) {
            add("Works", {{"WorkID", w.work}, {"WorkName", QStringLiteral("WORK %1").arg(w.work)}, {"TypeID", 1},
                          {"Unit", "CUM"}, {"Discontinued", false}, {"Measurement", w.kind}});
            // These are the estimated quantity and rates, which differ from the quoted 1215.5, so
            // estimate and contract columns show different figures.
            add("Project Works", {{"ProjectID", "P1"}, {"SectionID", 1}, {"WorkID", w.work}, {"Quantity", 27.6},
                                  {"MarketRate", 1250.0}, {"ConfRate", 1250.0}, {"MLRate", 1180.0}});
            add("PTItems", {{"ProjectID", "P1"}, {"TenderID", "T1"}, {"SectionID", 1}, {"WorkID", w.work}});
            // C1 and C2 quote the same rates for every item.
            for (const char* c : {"C1", "C2"})
                add("PTRates", {{"ProjectID", "P1"}, {"TenderID", "T1"}, {"ContractorID", c}, {"SectionID", 1},
                                {"WorkID", w.work}, {"quoterate", 1200.0}, {"itemRate", 1215.5}});
            // The measured line records 24.15 units by C1 at the contract rate of 1215.5.
            add("Project Works1", {{"ProjectID", "P1"}, {"SectionID", 1}, {"WorkID", w.work}, {"ContractorID", "C1"},
                                   {"Quantity", 24.15}, {"MarketRate", 1250.0}, {"ConfRate", 1215.5}, {"LRate", 310.0},
                                   {"WorkDescription", QStringLiteral("measured work %1").arg(w.work)}});
            bookLines("PWork Segments1", w);
            // Works 1009, 39001 and 39002 have no sheet2, so they stop here with no sub-contracted
            // rows.
            if (!w.sheet2)
                continue;
            add("Project Works2", {{"ProjectID", "P1"}, {"SectionID", 1}, {"WorkID", w.work}, {"Quantity", 6.0},
                                   {"ConfRate", 1215.5}, {"WorkDescription", QStringLiteral("sub work %1").arg(w.work)}});
            add("PWorks2C", {{"ProjectID", "P1"}, {"SectionID", 1}, {"WorkID", w.work}, {"ContractorID", "C1"},
                             {"Quantity", 6.0}, {"ConfRate", 1215.5}, {"LRate", 310.0}});
            // Segment lines for sub-contracted works go to their own table, with the same layout
            // as the measured ones.
            bookLines("PWork Segments2", w);
        }
        // bookLines writes no ContractorID, so every sub-contracted segment is given C1
        // afterwards. The sub-contract sheets are walked after picking C1 in cmbCntID.
        gConn.execute(QStringLiteral("update [PWork Segments2] set ContractorID = 'C1'"));
        // consumptions of the first measured work
        add("WMaterials1", {{"ProjectID", "P1"}, {"SectionID", 1}, {"WorkID", 1001}, {"MaterialID", 1},
                            {"CDate", QDate(2026, 3, 5)}, {"UMperUW", 12.5}, {"Rate", 350.0}});
        add("WLabours1", {{"ProjectID", "P1"}, {"SectionID", 1}, {"WorkID", 1001}, {"LabourID", 100001},
                          {"CDate", QDate(2026, 3, 5)}, {"ULperUW", 3.0}, {"Wage", 500.0}});
        add("WMachines1", {{"ProjectID", "P1"}, {"SectionID", 1}, {"WorkID", 1001}, {"MID", 200001},
                           {"CDate", QDate(2026, 3, 5)}, {"UeperUW", 2.0}, {"Rate", 30.0}});
        // saved documents
        add("CB", {{"CBID", 1}, {"billno", "CB-1"}, {"ProjectID", "P1"}, {"SectionID", 1}, {"ContractorID", "C1"},
                   {"TenderID", "T1"}, {"Tot", 12155.0}, {"Net", 12155.0}, {"Tax", 1.0}});
        add("CB Details", {{"ProjectID", "P1"}, {"CBID", 1}, {"SlNo", 1}, {"WorkID", 1001}, {"Quantity", 10.0},
                           {"Rate", 1215.5}});
        // The sub-contract bill SB-1 bills 1 unit of work 1001 at 1215.5.
        add("SB", {{"SBID", 1}, {"billno", "SB-1"}, {"ProjectID", "P1"}, {"SectionID", 1}, {"ContractorID", "C1"},
                   {"Tot", 1215.5}, {"Net", 1215.5}, {"Tax", 1.0}});
        add("SB Details", {{"ProjectID", "P1"}, {"SBID", 1}, {"SlNo", 1}, {"WorkID", 1001}, {"Quantity", 1.0},
                           {"Rate", 1215.5}});
        // This row uses the SBID key with its own bill number AB-1. Its net is 900 against a total
        // of 1000.
        add("AB", {{"SBID", 1}, {"BillNo", "AB-1"}, {"ProjectID", "P1"}, {"ContractorID", "C1"},
                   {"SBDate", QDate(2026, 3, 1)}, {"Tot", 1000.0}, {"Net", 900.0}});
        // Voucher 1 pays C1 1500 in cash, and the amount equals cash plus cheque minus discount.
        add("Payments", {{"VoucherNo", 1}, {"ProjectID", "P1"}, {"AccountType", "Contractors"}, {"AccountID", "C1"},
                         {"CName", "Contractor C1"}, {"Date", QDate(2026, 3, 2)}, {"Particulars", "Part payment"},
                         {"Cash", 1500.0}, {"Cheque", 0.0}, {"Discount", 0.0}, {"Amount", 1500.0}});
        // The purchase request R-1 asks for 34.5 bags of material 1.
        add("PReq", {{"ProjectID", "P1"}, {"PReqID", 1}, {"RNo", "R-1"}});
        add("PReq Details", {{"ProjectID", "P1"}, {"PReqID", 1}, {"SlNo", 1}, {"MaterialID", 1}, {"Quantity", 34.5}});
        // Order O-1 to S1 takes 30 bags at S1's rate of 340 with tax of 5, matching the SRates
        // row.
        add("PO", {{"ProjectID", "P1"}, {"POID", 1}, {"ONo", "O-1"}, {"SupplierID", "S1"}});
        add("PO Details", {{"ProjectID", "P1"}, {"POID", 1}, {"SlNo", 1}, {"MaterialID", 1}, {"Quantity", 30.0},
                           {"UnitPrice", 340.0}, {"Tax", 5.0}});
    }

    // A work's lines in the measurement book; a sheet with deductions gets one.
    static void bookLines(const char* table, const WorkKind& w)
    {
        // SegmentIDs are numbered from 1 within each call. A work with deductions therefore gets
        // IDs 1 to 7, and one without gets only 1.
        long seg = 0;
        // A full measured line. The quantity matches its sizes: 1 × 2.30 × 1.50 × 0.75 = 2.5875,
        // shown as 2.59. All figures are stored as text.
        auto line = [&](const char* desc, const char* qty) {
            TestData::insert(table, {{"ProjectID", "P1"}, {"SectionID", 1}, {"WorkID", w.work}, {"SegmentID", ++seg},
                                     {"SegmentDesc", desc}, {"Quantity", qty}, {"Nos", "1.00"}, {"L", "2.30"},
                                     {"B", "1.50"}, {"H", "0.75"}, {"MDate1", QDate(2026, 2, 10)}});
        };
        // A row with only a description and a quantity. Passing db::Value() leaves the quantity
        // empty.
        auto marker = [&](const char* desc, db::Value qty) {
            TestData::insert(table, {{"ProjectID", "P1"}, {"SectionID", 1}, {"WorkID", w.work}, {"SegmentID", ++seg},
                                     {"SegmentDesc", desc}, {"Quantity", qty}});
        };
        line("Footing F1", "2.59");
        // A sheet without a deductions editor keeps the single footing line.
        if (!w.deductions)
            return;
        // The rows follow the order of a ruled sub-total, then the deduction heading with no
        // quantity, then the deducted line and its own ruled total.
        marker("----", "----");
        marker("Total", "2.59");
        marker("Deduction for Openings", db::Value());
        line("Door D1", "0.50");
        marker("----", "----");
        marker("Total", "0.50");
    }

    // An item of the main window's menus, by name.
    static Act menu(MDIMain& m, const char* id)
    {
        // The first item whose Name matches is used.
        for (ui::Menu* item : m.menuItems())
            if (item->Name() == QLatin1String(id))
                return command(*item);
        // An unknown name records a non-fatal failure and returns an Act that does nothing. The
        // walk goes on, and the window it should have opened is then reported as missing.
        ADD_FAILURE() << "no menu item " << id;
        return [](ui::FormBase&) {};
    }

    // Walks from the main window and back; every window listed must have come up.
    void walkAll(MDIMain& m, const std::vector<Reach>& fromMain, const QStringList& expected)
    {
        Driver d;
        // The Walker records the name of each window it sees in `shown`, and the checks below read
        // that.
        Walker walker(m);
        for (const Reach& r : fromMain)
            walker.walk(d, r, QStringLiteral("main"));
        // The last step waits until no message box is up and the main window is active again. It
        // has no action.
        d.then("back to the main window", [&] { return Driver::noMessage() && Driver::backToMain(m); }, {});
        d.run([] {}, 10000);
        // Only appearance is checked here. Windows that came up but are not listed do not fail the
        // test.
        for (const QString& w : expected)
            EXPECT_TRUE(walker.shown.contains(w)) << w.toStdString() << " did not come up";
    }
};

} // namespace

TEST_F(ContractWindows, TheTenderWindowsAndTheWindowsTheirGridMenusOpen)
{
    MDIMain& m = showMain();
    // In frmPTC, picking P1 and T1 fills the window before cmdReports opens the contractors list.
    // In frmPTR, the rate windows open from row 1 of its grid.
    walkAll(m,
            {
                window("frmPTC", menu(m, "mnuTC"),
                       {step(all({pick("cmbProjectID", "P1"), pick("cmbTenderID", "T1")})),
                        window("frmContractors1", press("cmdReports"))}),
                window("frmPTR", menu(m, "mnuTR"),
                       {step(all({pick("cmbProjectID", "P1"), pick("cmbTenderID", "T1")})),
                        fromMenu("frmPCRates", cell("grd", 1), "mnuCR",
                                 {fromMenu("frmAdjustRates1", cell("grd", 1), "mnuAdjust")}),
                        fromMenu("frmCmpRates", cell("grd", 1), "mnuCmpR"),
                        fromMenu("frmContractorsCMP", cell("grd", 1), "mnuCmpRpt")}),
            },
            {"frmPTC", "frmContractors1", "frmPTR", "frmPCRates", "frmAdjustRates1", "frmCmpRates", "frmContractorsCMP"});
}

TEST_F(ContractWindows, TheMeasuredWorksTheirContractsDatedSheetsConsumptionsBillAndReports)
{
    MDIMain& m = showMain();
    // The tender is picked first because the grid's rows and menus below depend on it.
    std::vector<Reach> fromWorks = {
        step(pick("cmbTenderID", "T1")),
        fromMenu("frmPWContracts1", cell("grd", 1), "mnuCont", {window("frmCRates1", press("cmdEl"))}),
        fromMenu("frmRA1", cell("grd", 1), "mnucons",
                 {fromMenu("frmRAEdMat1", cell("grd", 1), "mnuEdit"), fromMenu("frmRAEdLab1", cell("grd2", 1), "mnuEdit2"),
                  fromMenu("frmRAEdMac1", cell("grd3", 1), "mnuEdit3")}),
        window("frmCB", press("cmdBill")),
        window("frmEstCr1", press("cmdReports")),
    };
    // The works window itself counts as shown.
    QStringList expected{"frmPWorks1", "frmPWContracts1", "frmCRates1", "frmRA1", "frmRAEdMat1", "frmRAEdLab1",
                         "frmRAEdMac1", "frmCB", "frmEstCr1"};
    // Row n of frmPWorks1's grid is taken to hold the n-th work of kinds().
    int row = 0;
    for (const WorkKind& w : kinds()) {
        std::vector<Reach> editors;
        // Only the kinds with a line editor open one. For example, 1003 (LBD) and 1009 (L.S.) open
        // their sheet and close it again.
        if (w.editor)
            editors.push_back(fromMenu(w.editor, cell("grd", 1), "mnuEdit"));
        if (w.deductions)
            editors.push_back(fromMenu(w.deductions, cell("grd2", 1), "mnuEdit2"));
        // The pre-increment makes the first work row 1, so eleven sheets take rows 1 to 11.
        fromWorks.push_back(fromMenu(w.sheet1, cell("grd", ++row), "mnuDet", editors));
        expected << QLatin1String(w.sheet1);
    }
    walkAll(m, {window("frmPWorks1", menu(m, "mnuMes"), fromWorks)}, expected);
}

TEST_F(ContractWindows, TheSubContractedWorksTheirContractsDatedSheetsBillAndReports)
{
    MDIMain& m = showMain();
    // Unlike the measured works, no tender is picked in frmPWorks2 before its grid menus are used.
    std::vector<Reach> fromWorks = {
        fromMenu("frmPWContracts2", cell("grd", 1), "mnuCont", {window("frmCRates1", press("cmdEl"))}),
        window("frmSB", press("cmdBill")),
        window("frmEstCrSub", press("cmdReports")),
    };
    QStringList expected{"frmPWorks2", "frmPWContracts2", "frmSB", "frmEstCrSub"};
    // The row only advances for works with a sheet2, so the eight sub-contracted works are taken
    // as rows 1 to 8 of frmPWorks2's grid.
    int row = 0;
    for (const WorkKind& w : kinds()) {
        if (!w.sheet2)
            continue;
        // Each sheet first picks C1, the contractor the segment rows were given.
        std::vector<Reach> next{step(pick("cmbCntID", "C1"))};
        if (w.editor)
            next.push_back(fromMenu(w.editor, cell("grd", 1), "mnuEdit"));
        if (w.deductions)
            next.push_back(fromMenu(w.deductions, cell("grd2", 1), "mnuEdit2"));
        fromWorks.push_back(fromMenu(w.sheet2, cell("grd", ++row), "mnuDet", next));
        expected << QLatin1String(w.sheet2);
    }
    walkAll(m, {window("frmPWorks2", menu(m, "mnuMesSub"), fromWorks)}, expected);
}

TEST_F(ContractWindows, TheBillsVouchersAndReprintsWithTheirLineAndSaveDialogs)
{
    MDIMain& m = showMain();
    // The Act paired with frmABInfo through leftBy. It picks MASON, types a quantity of 2 and a
    // wage of 500, and presses OK.
    const Act abLine = all({pick("txtDesc", "MASON"), typeInto("txtQty", "2"), typeInto("txtRate", "500"),
                            press("cmdOK")});
    // Each bill and reprint window is first given the project and, where it asks, the floor,
    // order, contractor or supplier from the saved data. Its dialogs are then opened from its
    // buttons or from row 1 of its grid.
    walkAll(m,
            {
                window("frmCB", menu(m, "mnuBillCont"),
                       {step(all({pick("cmbProjectID", "P1"), pick("cmbSectionID", "1"), pick("cmbTenderID", "T1")})),
                        fromMenu("frmSBInfo", cell("grd", 1), "mnuShip"), window("frmCBPaymentInfo", press("cmdOK"))}),
                window("frmSB", menu(m, "mnuBillSub"),
                       {step(all({pick("cmbProjectID", "P1"), pick("cmbSectionID", "1"), pick("cmbCntID", "C1")})),
                        window("frmSBPaymentInfo", press("cmdOK"))}),
                window("frmAB", menu(m, "mnuAB"),
                       {step(all({pick("cmbProjectID", "P1"), pick("cmbCntID", "C1")})),
                        leftBy(window("frmABInfo", press("cmdShip"), {window("frmLabours", press("cmdEl"))}), abLine),
                        window("frmABPaymentInfo", press("cmdOK"))}),
                window("frmPayments", menu(m, "mnuPayments"), {step(pick("cmbProjectID", "P1"))}),
                window("frmRCB", menu(m, "mnuRBC"), {step(all({pick("cmbProjectID", "P1"), pick("cmbTenderID", "T1")}))}),
                window("frmRSB", menu(m, "mnuRSB"), {step(all({pick("cmbProjectID", "P1"), pick("cmbCntID", "C1")}))}),
                window("frmRAB", menu(m, "mnuRAB"), {step(all({pick("cmbProjectID", "P1"), pick("cmbCntID", "C1")}))}),
                window("frmRPayments", menu(m, "mnuRPay"), {step(pick("cmbProjectID", "P1"))}),
                window("frmRPReq", menu(m, "mnuRPReq"), {step(pick("cmbProjectID", "P1"))}),
                window("frmRPO", menu(m, "mnuRPO"), {step(all({pick("cmbProjectID", "P1"), pick("cmbCntID", "S1")}))}),
                window("frmRPRec", menu(m, "mnuRPRec"), {step(all({pick("cmbProjectID", "P1"), pick("cmbCntID", "S1")}))}),
                window("frmRMS", menu(m, "mnuRMS"), {step(pick("cmbProjectID", "P1"))}),
            },
            {"frmCB", "frmSBInfo", "frmCBPaymentInfo", "frmSB", "frmSBPaymentInfo", "frmAB", "frmABInfo", "frmLabours",
             "frmABPaymentInfo", "frmPayments", "frmRCB", "frmRSB", "frmRAB", "frmRPayments", "frmRPReq", "frmRPO",
             "frmRPRec", "frmRMS"});
}

TEST_F(ContractWindows, TheStoreDocumentsWithTheirLineAndSaveDialogs)
{
    MDIMain& m = showMain();
    // The Act paired with frmPInfo through leftBy. It picks CEMENT, types 12 and presses OK.
    const Act requestLine = all({pick("txtDesc", "CEMENT"), typeInto("txtQty", "12"), press("cmdOK")});
    // The request, order and reception windows each open their add or line dialog, then a grid-row
    // editor, then the save dialog through cmdOK. The order window also opens the suppliers list
    // and S1's rates.
    walkAll(m,
            {
                window("frmPReq", menu(m, "mnuPReq"),
                       {step(pick("cmbProjectID", "P1")),
                        leftBy(window("frmPInfo", press("cmdAdd"), {window("frmMaterials", press("cmdEl"))}), requestLine),
                        fromMenu("frmPInfoEd", cell("grd", 1), "mnuEdit"), window("frmPReqSaveInfo", press("cmdOK"))}),
                window("frmPO", menu(m, "mnuPo"),
                       {step(all({pick("cmbProjectID", "P1"), pick("cmbSupID", "S1")})),
                        window("frmSuppliers", press("cmdEl")), window("frmPOInfo", press("cmdAdd")),
                        fromMenu("frmPOInfoEd", cell("grd", 1), "mnuEdit"), fromMenu("frmSRates1", cell("grd", 1), "mnuCR"),
                        window("frmPOSaveInfo", press("cmdOK"))}),
                window("frmPRec", menu(m, "mnuPRec"),
                       {step(all({pick("cmbProjectID", "P1"), pick("cmbSupID", "S1")})), window("frmPRecInfo", press("cmdAdd")),
                        fromMenu("frmPRecInfoEd", cell("grd", 1), "mnuEdit"), window("frmPRecSaveInfo", press("cmdOK"))}),
            },
            {"frmPReq", "frmPInfo", "frmMaterials", "frmPInfoEd", "frmPReqSaveInfo", "frmPO", "frmSuppliers", "frmPOInfo",
             "frmPOInfoEd", "frmSRates1", "frmPOSaveInfo", "frmPRec", "frmPRecInfo", "frmPRecInfoEd", "frmPRecSaveInfo"});
}

TEST_F(ContractWindows, TheGraphsAndTheCriteriaOfMeasurementsCostsAndComparisons)
{
    MDIMain& m = showMain();
    std::vector<Reach> fromMain;
    QStringList expected;
    // Each pair is a menu item and the window it should open. All nine windows are given project
    // P1 and then closed.
    for (auto [item, name] : std::initializer_list<std::pair<const char*, const char*>>{
             {"mnuEstGraphs", "frmEstGraphs"}, {"mnuActGraphs", "frmActGraphs"}, {"mnuCmpGraphs", "frmCmpGraphs"},
             {"mnuEstGrCr", "frmEstGraphsCr"}, {"mnuActGrCr", "frmActGraphsCr"}, {"mnuCmpGrCr", "frmCmpGraphsCr"},
             {"mnuCst", "frmEstCr1"}, {"mnuCstSub", "frmEstCrSub"}, {"mnuCmp", "frmEstCr2"}}) {
        fromMain.push_back(window(name, menu(m, item), {step(pick("cmbProjectID", "P1"))}));
        expected << QLatin1String(name);
    }
    walkAll(m, fromMain, expected);
}
