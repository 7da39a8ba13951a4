// The measured works grid's menu: which button opens it, the contract, dated sheet and
// consumptions it hands a row to, the bill and reports buttons, copy and paste of a
// work's lines and quantity, deleting works with the steel requirement weighed anew,
// and clearing works to fresh rows. Every command that writes is whole or not at all.
#include "works/WorksFixture.h"

#include "accounts/frmCB.h"
#include "contracts/frmPWContracts1.h"
#include "contracts/frmPWorks1.h"
#include "contracts/frmRA1.h"
#include "core/Openers.h"
#include "estimate/frmEstCr1.h"
#include "sheets/Sheets.h"
#include "sheets/frmPWLBHD1.h"
#include "support/ui/GridHelpers.h"

using namespace ui;

class MeasuredMenu : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        addCategory(1, "CIVIL");
        addType(1, "GENERAL", 1);
        addProject("P", {1, 2});
        // Each floor of P gets a Sections row with zero margins.
        for (long s : {1, 2})
            TestData::insert("Sections", {{"SectionID", s}, {"Margin", 0.0}, {"LMargin", 0.0}});
        TestData::insert("PTenders", {{"ProjectID", "P"}, {"TenderID", "T1"}, {"ContractorID", "C1"}});
        TestData::insert("PTenders", {{"ProjectID", "P"}, {"TenderID", "T2"}, {"ContractorID", "C2"}});
    }

    // A master work, an item of T1 on both floors.
    static void master(long id, const char* name, const char* kind = "LBHD")
    {
        // Master rates are all 10 with labour 2 and the description "Detailed <name>", so a row
        // rebuilt from the master can be told apart from a measured row.
        TestData::insert("Works", {{"WorkID", id}, {"WorkName", name}, {"TypeID", 1}, {"Unit", "CUM"},
                                   {"Discontinued", false}, {"Measurement", kind}, {"MarketRate", 10.0},
                                   {"ConfRate", 10.0}, {"PWDRate", 10.0}, {"LRate", 2.0},
                                   {"WorkDescription", QStringLiteral("Detailed %1").arg(name)},
                                   {"BDesc", QStringLiteral("Brief %1").arg(name)}});
        // Listing the work under T1 on both floors is what puts it in the grid once T1 is chosen.
        for (long s : {1, 2})
            TestData::insert("PTItems", {{"ProjectID", "P"}, {"TenderID", "T1"}, {"SectionID", s}, {"WorkID", id}});
    }
    static void measured(long floor, long work, db::Value qty, double labour = 3.0, const char* contractor = "C1")
    {
        // Measured rates 11 to 14 differ from the master's 10, and the description names work and
        // floor, so each check shows which row a dialog or command read.
        TestData::insert("Project Works1",
                         {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", work}, {"ContractorID", contractor},
                          {"Quantity", qty}, {"MarketRate", 11.0}, {"CustomerRate", 12.0}, {"PWDRate", 13.0},
                          {"ConfRate", 14.0}, {"LRate", labour}, {"SlNo", 1},
                          {"WorkDescription", QStringLiteral("%1 on floor %2").arg(work).arg(floor)}});
    }
    static void mbLine(long floor, long work, long seg, const char* desc, const char* qty, const char* remarks = "")
    {
        // A measurement line with fixed L 1.00, B 2.00, H "-" and Nos 1.00; its date falls on the
        // day equal to the segment number.
        TestData::insert("PWork Segments1", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", work},
                                             {"SegmentID", seg}, {"SegmentDesc", desc}, {"L", "1.00"}, {"B", "2.00"},
                                             {"H", "-"}, {"Nos", "1.00"}, {"Quantity", qty},
                                             {"MDate1", QDate(2009, 3, int(seg))}, {"Remarks", remarks}});
    }

    // The window on project P, a floor and order T1.
    void show(long floor, const std::function<void(frmPWorks1&)>& body)
    {
        gOpenProjectID = QStringLiteral("P");
        gOpenSectionID = QString::number(floor);
        bool shown = false;
        // The window runs as a modal, so the test body runs inside its handler with T1 chosen. It
        // is cancelled afterwards only if the body left it open.
        runtime.onModal<frmPWorks1>([&](frmPWorks1& f) {
            shown = true;
            choose(f.cmbTenderID, "T1");
            body(f);
            if (f.loaded())
                click(f.cmdCancel);
        });
        commands::openWindow(QStringLiteral("frmPWorks1"));
        // Fails the test if the command never showed the window, since the body would then never
        // have run.
        EXPECT_TRUE(shown);
    }
    // The menu opened over a row with the left button and an item chosen; each
    // answer is a message and the button that answers it.
    using Answers = std::initializer_list<std::pair<const char*, int>>;
    void menu(frmPWorks1& f, int row, const char* item, Answers answers = {})
    {
        // The popup choice and any answers are queued before the click, because the click opens
        // the menu and the messages synchronously.
        runtime.choosePopup(QLatin1String(item));
        for (const auto& [text, answer] : answers)
            runtime.expectMessage(QString::fromUtf8(text), answer);
        clickCell(f.grd, row, 1);
    }
    static int rowOf(frmPWorks1& f, long work)
    {
        // Scans from row 1, past the header, matching column 0 against the work id; -1 means the
        // work is not in the grid.
        for (int r = 1; r < f.grd.Rows(); ++r)
            if (f.grd.TextMatrix(r, 0) == QString::number(work))
                return r;
        return -1;
    }
    static QString linesOf(long floor, long work)
    {
        // One floor's lines of a work, in segment order, with every column a paste or delete could
        // change.
        return rows("select SegmentID, SegmentDesc, L, B, H, Nos, Quantity, MDate1, Remarks from [PWork Segments1] "
                    "where ProjectID = 'P' and SectionID = ? and WorkID = ? order by SegmentID",
                    {floor, work});
    }
    static QString bookState()
    {
        QStringList out;
        // Snapshots the five tables a menu command can write, each in rowid order and joined by
        // "#". Comparing two snapshots shows that nothing at all was written.
        for (const char* t : {"Project Works1", "PWork Segments1", "PWork Types1", "TP Works1", "TPWork Types1"})
            out << rows(QStringLiteral("select * from [%1] order by rowid").arg(QLatin1String(t)));
        return out.join(QLatin1Char('#'));
    }
};

TEST_F(MeasuredMenu, OnlyTheLeftButtonOpensTheMenuAndCancelChangesNothing)
{
    master(9001, "PLASTER");
    measured(1, 9001, 2.0);
    show(1, [&](frmPWorks1& f) {
        // Right and middle clicks must not show the menu at all.
        clickCell(f.grd, 1, 1, vbRightButton);
        clickCell(f.grd, 1, 1, vbMiddleButton);
        EXPECT_TRUE(runtime.popupsShown().isEmpty());
        QStringList items;
        for (Menu* m : f.mnugrd.items())
            items << m->Name() + "=" + m->Caption();
        EXPECT_EQ(items.join(QLatin1Char(' ')),
                  "mnuCont=Con&tracts mnuDet=&Measurements mnucons=&Consumption mnuDel=De&lete mnuDelAll=Delete &All "
                  "mnuReload=&Clear mnurAll=Clear All mnuSep=- mnuCopy=&Copy mnuPaste=&Paste mnuSepC=- "
                  "mnuC=&Cancel Menu");
        const QString before = bookState();
        // Cancel Menu is chosen; the popup is recorded as shown once.
        menu(f, 1, "mnuC");
        EXPECT_EQ(runtime.popupsShown(), QStringList{"mnugrd"});
        runtime.dismissPopup();
        // A plain left click after the dismissal writes nothing and sets no sheet, consumption or
        // contract flag, and no copy.
        clickCell(f.grd, 1, 1);
        EXPECT_EQ(bookState(), before);
        EXPECT_FALSE(f.showSheet || f.showCons || f.showCont);
        EXPECT_EQ(f.copyWorkID, 0);
    });
    EXPECT_TRUE(runtime.messages().empty());
    EXPECT_EQ(runtime.modalRuns(), QStringList{"frmPWorks1"});
}

TEST_F(MeasuredMenu, TheSheetFollowsTheKindAndTheSteelRange)
{
    const struct {
        const char* kind;
        long work;
        const char* sheet;
    } cases[] = {
        {"LBHD", 9001, "frmPWLBHD1"}, {"L", 39005, "frmPWSL1"},   {"LB", 40000, "frmPWLB1"},
        {"LB", 39999, "frmPWSLB1"},   {"Nos", 39000, "frmPWSNos1"}, {"Nos", 38999, "frmPWNos1"},
        {"L.S.", 39001, "frmPWLS1"},  {"L.S.", 9001, "frmPWLS1"}, {"LBH", 39010, ""},
        {"LBD", 39000, ""},           {"LH", 39500, ""},          {"LHD", 39500, ""},
        {"LBHD", 39999, ""},          {"LHD", 9001, "frmPWLHD1"}, {"LBD", 9001, "frmPWLBD1"},
        {"LH", 9001, "frmPWLH1"},     {"lbhd", 9001, ""},         {"", 9001, ""},
    };
    // Cases: LB work 39999 takes the steel sheet frmPWSLB1 but 40000 takes frmPWLB1; Nos 39000 is
    // steel and 38999 is not. L.S. gets frmPWLS1 in both ranges, and LBH, LBD, LH, LHD or LBHD
    // inside the steel range get none. A lower-case or empty kind gets none.
    for (const auto& c : cases)
        EXPECT_EQ(frmPWorks1::sheetFor(QLatin1String(c.kind), c.work), QLatin1String(c.sheet))
            << c.kind << " " << c.work;
}

// The work's description comes from its row on the floor shown, not the first floor
// the project measured it on; when the sheet closes the grid is read again.
TEST_F(MeasuredMenu, MeasurementsHandsTheRowToTheDatedSheetOfTheOpenFloor)
{
    master(9001, "PLASTER");
    measured(1, 9001, 1.0);
    // Floor 2 has its own row with labour 4, so the sheet must show floor 2's description and
    // rates, not floor 1's.
    measured(2, 9001, 2.5, 4.0);
    show(2, [&](frmPWorks1& f) {
        bool opened = false;
        runtime.onModal<frmPWLBHD1>([&](frmPWLBHD1& s) {
            opened = true;
            EXPECT_EQ(s.lblrow.Caption(), "1");
            EXPECT_EQ(s.lblPID.Caption(), "P");
            EXPECT_EQ(s.lblSID.Caption(), "2");
            EXPECT_EQ(s.lblWorkID.Caption(), "9001");
            EXPECT_EQ(s.lblWork.Caption(), "PLASTER");
            EXPECT_EQ(s.lblDesc.Text(), "9001 on floor 2");
            EXPECT_EQ(QStringList({s.txtRate1.Text(), s.txtRate2.Text(), s.txtRate3.Text(), s.txtRate4.Text(),
                                   s.txtLRate.Text()})
                          .join(QLatin1Char(' ')),
                      "11.00 12.00 13.00 14.00 4.00");
            // The quantity is changed while the sheet is open, so the grid's 7.5 afterwards proves
            // it was read again when the sheet closed.
            gConn.execute(QStringLiteral("update [Project Works1] set Quantity = 7.5 where SectionID = 2"));
        });
        menu(f, 1, "mnuDet");
        EXPECT_TRUE(opened);
        // The sheet flag is cleared once the sheet closes.
        EXPECT_FALSE(f.showSheet);
        EXPECT_EQ(f.grd.TextMatrix(1, 2), "7.5");
    });
    EXPECT_TRUE(runtime.messages().empty());
}

// A sheet of the table opens when this version has it, else says so; a steel work of
// a kind without a steel sheet, a kind in lower case or none opens nothing.
TEST_F(MeasuredMenu, MeasurementsReachesTheKindsSheetAndAKindWithoutSheetOpensNothing)
{
    master(9001, "PLASTER");
    master(9003, "LOWER CASE", "lbhd");
    master(9004, "NO KIND", "");
    master(39005, "STEEL L", "L");
    master(39010, "STEEL LBH", "LBH");
    master(40000, "PAINTING STEEL", "LB");
    for (long w : {9001, 9003, 9004, 39005, 39010, 40000})
        measured(1, w, 1.0);
    QStringList expectedRuns{"frmPWorks1"};
    size_t expectedMessages = 0;
    show(1, [&](frmPWorks1& f) {
        const std::pair<long, const char*> sheets[] = {{39005, "frmPWSL1"}, {40000, "frmPWLB1"}};
        for (const auto& [w, name] : sheets) {
            QString handed;
            runtime.onModal(QLatin1String(name), [&](FormBase& s) {
                handed = static_cast<sheets::SheetBase&>(s).lblWorkID.Caption();
            });
            // Whether a steel sheet exists is decided at run time by the sheet registry; when it
            // is missing, the user is told instead and nothing is handed.
            const bool inVersion = sheets::sheetByName(QLatin1String(name)) != nullptr;
            if (inVersion) {
                expectedRuns << QLatin1String(name);
                menu(f, rowOf(f, w), "mnuDet");
            } else {
                ++expectedMessages;
                menu(f, rowOf(f, w), "mnuDet", {{"Not available in this version", vbOK}});
            }
            // The sheet name is recorded either way, whether or not the sheet could open.
            EXPECT_EQ(f.sheetForm, QLatin1String(name));
            EXPECT_EQ(handed, inVersion ? QString::number(w) : QString());
        }
        // an earlier work's sheet never opens for a steel work of a kind without one
        runtime.onModal<frmPWLBHD1>([](frmPWLBHD1&) {});
        menu(f, rowOf(f, 9001), "mnuDet");
        expectedRuns << "frmPWLBHD1";
        // LBH in the steel range, a lower-case kind and an empty kind all resolve to no sheet.
        // They must leave the last name, frmPWLBHD1, in place without opening it again, and the
        // expected runs hold it once.
        for (long w : {39010L, 9003L, 9004L})
            menu(f, rowOf(f, w), "mnuDet");
        EXPECT_EQ(f.sheetForm, "frmPWLBHD1");
        EXPECT_FALSE(f.showSheet);
        // nor for a row without a work
        menu(f, f.grd.Rows() - 1, "mnuDet");
    });
    EXPECT_EQ(runtime.modalRuns(), expectedRuns);
    EXPECT_EQ(runtime.messages().size(), expectedMessages);
}

TEST_F(MeasuredMenu, TheLabourContractIsRoundedToAWholeNumberHalvesToEven)
{
    const struct {
        const char *qty, *rate, *expected;
    } cases[] = {
        {"2.50", "3.00", "8"}, {"12.5", "1", "12"}, {"0.5", "1.00", "0"}, {"1.5", "1", "2"},
        {"2.4", "1", "2"},     {"", "3.00", "0"},   {"10", "", "0"},      {"-2.5", "1", "-2"},
        {"3 m", "2.6", "8"},   {"1000.25", "2", "2000"},
    };
    // Quantity times rate, rounded half to even: 2.50 x 3.00 = 7.5 gives 8, 12.5 gives 12, 0.5
    // gives 0, and 1000.25 x 2 = 2000.5 gives 2000. Blank input counts as 0, and "3 m" is read as
    // 3, so 3 x 2.6 = 7.8 gives 8.
    for (const auto& c : cases)
        EXPECT_EQ(frmPWorks1::labourContract(QLatin1String(c.qty), QLatin1String(c.rate)), QLatin1String(c.expected))
            << c.qty << " x " << c.rate;
}

TEST_F(MeasuredMenu, ConsumptionHandsTheRowAndItsLabourContractToTheConsumptions)
{
    master(9001, "PLASTER");
    master(9002, "PAINT");
    measured(1, 9001, 2.5, 3.0);
    measured(1, 9002, 12.5, 1.0);
    show(1, [&](frmPWorks1& f) {
        QStringList seen;
        runtime.onModal<frmRA1>([&](frmRA1& ra) {
            // The consumptions dialog is told the main form is its caller.
            EXPECT_EQ(gCaller, ui::mainForm());
            seen << QStringList({ra.lblPID.Caption(), ra.lblSID.Caption(), ra.lblWorkID.Caption(),
                                 ra.lblWork.Caption(), ra.lblQty.Caption(), ra.lblUnit.Caption(),
                                 ra.lblTot3.Text(), ra.lblrow.Caption(), ra.lblTot.Text()})
                        .join(QLatin1Char('|'));
            click(ra.cmdCancel);
        });
        menu(f, 1, "mnucons");
        menu(f, 2, "mnucons");
        // Row 1 gives 2.5 x 3 = 7.5, rounded to 8 and shown as 8.00; row 2 gives 12.5 x 1 = 12.5,
        // rounded to even 12.
        EXPECT_EQ(seen.join(QLatin1Char(';')), "P|1|9001|PLASTER|2.5|CUM|8|1|8.00;P|1|9002|PAINT|12.5|CUM|12|2|12.00");
        EXPECT_FALSE(f.showCons);
        // The empty last row opens nothing and leaves the consumption flag clear.
        menu(f, f.grd.Rows() - 1, "mnucons"); // no work: nothing
        EXPECT_FALSE(f.showCons);
    });
    EXPECT_EQ(runtime.modalRuns(), QStringList({"frmPWorks1", "frmRA1", "frmRA1"}));
}

// The contract dialog gets the work's description and contractor as stored on the
// floor shown, and the row's rates as the grid shows them.
TEST_F(MeasuredMenu, ContractsHandsTheWorkToTheContractDialogByName)
{
    master(9001, "PLASTER");
    TestData::insert("Contractors", {{"ContractorID", "C1"}});
    TestData::insert("Contractors", {{"ContractorID", "C9"}});
    measured(1, 9001, 1.0);
    measured(2, 9001, 2.0, 5.0);
    int opened = 0;
    // The dialog's opener is replaced for this block, so the checks run on the form as the grid
    // set it up, without running it modally.
    commands::setOpener(QStringLiteral("frmPWContracts1"), [&] {
        ++opened;
        frmPWContracts1& d = form<frmPWContracts1>();
        // Both contractors are listed, but the row's own contractor C1 is the one selected.
        EXPECT_EQ(d.cmbCntID.ListCount(), 2);
        EXPECT_EQ(d.cmbCntID.Text(), "C1");
        EXPECT_EQ(QStringList({d.lblrow.Caption(), d.lblPID.Caption(), d.lblSID.Caption(), d.lblWorkID.Caption(),
                               d.lblWork.Caption(), d.lblDesc.Text()})
                      .join(QLatin1Char('|')),
                  "1|P|2|9001|PLASTER|9001 on floor 2");
        EXPECT_EQ(QStringList({d.txtRate1.Text(), d.txtRate2.Text(), d.txtRate3.Text(), d.txtRate4.Text(),
                               d.txtLRate.Text()})
                      .join(QLatin1Char(' ')),
                  "11.00 12.00 13.00 14.00 5.00");
    });
    show(2, [&](frmPWorks1& f) {
        menu(f, 1, "mnuCont");
        EXPECT_EQ(opened, 1);
        EXPECT_FALSE(f.showCont);
        // A row without a work does not call the opener; the count stays 1.
        menu(f, f.grd.Rows() - 1, "mnuCont");
        EXPECT_EQ(opened, 1);
    });
    // An empty opener restores the default, so the second block runs the real dialog.
    commands::setOpener(QStringLiteral("frmPWContracts1"), {});
    // the dialog itself: its save reaches the floor shown and the grid's row
    show(2, [&](frmPWorks1& f) {
        runtime.onModal<frmPWContracts1>([&](frmPWContracts1& d) {
            retype(d.txtRate4, "20");
            runtime.expectMessage("Saved..");
            click(d.cmdOK);
        });
        menu(f, 1, "mnuCont");
        // Column 7 of the grid picks up the saved rate 20 without reopening the window.
        EXPECT_EQ(f.grd.TextMatrix(1, 7), "20.00");
    });
    // Only floor 2's row got the new rate; floor 1 keeps 14 and the contractor stays C1.
    EXPECT_EQ(rows("select SectionID, ConfRate, ContractorID from [Project Works1] order by SectionID"),
              "1|14|C1;2|20|C1");
}

TEST_F(MeasuredMenu, TheBillAndTheReportsAreOpenedOnTheProjectFloorAndOrder)
{
    master(9001, "PLASTER");
    measured(1, 9001, 1.0);
    int bills = 0;
    commands::setOpener(QStringLiteral("frmCB"), [&] {
        ++bills;
        frmCB& b = form<frmCB>();
        // The bill lists all of the project's floors and orders, and starts on the window's floor,
        // order and that order's contractor C1.
        EXPECT_EQ(listOf(b.cmbSectionID), "1|2");
        EXPECT_EQ(listOf(b.cmbTenderID), "T1|T2");
        EXPECT_EQ(QStringList({b.cmbProjectID.Text(), b.cmbSectionID.Text(), b.cmbTenderID.Text(), b.cmbCntID.Text()})
                      .join(QLatin1Char('|')),
                  "P|1|T1|C1");
    });
    show(1, [&](frmPWorks1& f) {
        EXPECT_TRUE(f.cmdBill.Enabled());
        EXPECT_TRUE(f.cmdReports.Enabled());
        EXPECT_EQ(f.cmdReports.Caption(), "&Measurements");
        click(f.cmdBill);
        EXPECT_EQ(bills, 1);
        // The price basis chosen here is passed on to the reports window.
        choose(f.cmbPrice, "Labour Rate");
        bool opened = false;
        runtime.onModal<frmEstCr1>([&](frmEstCr1& c) {
            opened = true;
            EXPECT_EQ(c.cmbProjectID.Text(), "P");
            EXPECT_EQ(c.cmbPrice.Text(), "Labour Rate");
        });
        click(f.cmdReports);
        EXPECT_TRUE(opened);
    });
    commands::setOpener(QStringLiteral("frmCB"), {});
}

TEST_F(MeasuredMenu, PasteGivesTheCurrentWorkTheCopiedWorksLinesAndQuantityOnTheFloorShown)
{
    master(9001, "PLASTER");
    master(9002, "PAINT");
    master(9003, "NOT HERE");
    measured(1, 9001, 25.5);
    measured(1, 9002, 1.0, 7.0);
    measured(2, 9001, 4.0);
    measured(2, 9002, 1.0);
    measured(2, 9003, 9.0);
    mbLine(1, 9001, 1, "first", "10.00", "checked");
    mbLine(1, 9001, 2, "second", "15.00");
    mbLine(1, 9001, 3, "third", "0.50", "site");
    mbLine(1, 9002, 1, "old", "1.00");
    mbLine(2, 9001, 1, "upstairs", "4.00");
    mbLine(2, 9003, 1, "elsewhere", "9.00");
    const QString source = linesOf(1, 9001);
    show(1, [&](frmPWorks1& f) {
        // Paste before any copy does nothing and shows no message.
        menu(f, rowOf(f, 9002), "mnuPaste"); // nothing copied yet
        menu(f, rowOf(f, 9001), "mnuCopy");
        EXPECT_EQ(f.copyWorkID, 9001);
        // 9002 takes 9001's lines and quantity 25.5 from floor 1.
        menu(f, rowOf(f, 9002), "mnuPaste", {{"Copied..", vbOK}});
        EXPECT_EQ(f.grd.TextMatrix(rowOf(f, 9002), 2), "25.5");
        // onto itself: nothing changes, nothing is said
        const QString before = bookState();
        // Pasting a work onto itself must write nothing and say nothing.
        menu(f, rowOf(f, 9001), "mnuPaste");
        EXPECT_EQ(bookState(), before);
        // Copy on the empty row keeps the earlier copy rather than clearing it.
        menu(f, f.grd.Rows() - 1, "mnuCopy"); // no work: the copy stays
        EXPECT_EQ(f.copyWorkID, 9001);
        // another floor: the copied work is taken as measured there
        choose(f.cmbSectionID, "2");
        EXPECT_EQ(f.copyWorkID, 9001);
        menu(f, rowOf(f, 9002), "mnuPaste", {{"Copied..", vbOK}});
        // a work not measured on the floor shown gives nothing
        menu(f, rowOf(f, 9003), "mnuCopy");
        choose(f.cmbSectionID, "1");
        const QString floor1 = bookState();
        menu(f, rowOf(f, 9002), "mnuPaste");
        EXPECT_EQ(bookState(), floor1);
    });
    // Floor 1's 9002 lost its "old" line and now has 9001's three lines. It took only the quantity
    // 25.5 and kept its own rates, labour 7, contractor and description.
    EXPECT_EQ(QString(linesOf(1, 9002)), QString(source));
    EXPECT_EQ(rows("select Quantity, MarketRate, ConfRate, LRate, ContractorID, WorkDescription from [Project Works1] "
                   "where SectionID = 1 and WorkID = 9002"),
              "25.5|11|14|7|C1|9002 on floor 1");
    EXPECT_EQ(linesOf(2, 9002), "1|upstairs|1.00|2.00|-|1.00|4.00|01-03-2009|");
    EXPECT_EQ(rows("select Quantity from [Project Works1] where SectionID = 2 and WorkID = 9002"), "4");
    EXPECT_EQ(linesOf(1, 9001), source);
}

TEST_F(MeasuredMenu, DeleteTakesTheSelectedWorksKeepsTheirLinesAndOffersThemAgain)
{
    for (long w : {9001, 9002, 9003, 9004, 9005})
        master(w, QByteArray("W").append(QByteArray::number(w)).constData());
    for (long w : {9001, 9002, 9003, 9004, 9005}) {
        measured(1, w, 1.0);
        measured(2, w, 1.0);
        mbLine(1, w, 1, "line", "1.00");
        TestData::insert("WMaterials1", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", w}, {"MaterialID", 1}});
    }
    show(1, [&](frmPWorks1& f) {
        // All five masters are measured, so no work is left to add.
        EXPECT_EQ(f.cmbWorks.ListCount(), 0);
        // Answering No deletes nothing.
        menu(f, 1, "mnuDel", {{"You are about to delete the selected works. Are you sure ?", vbNo}});
        EXPECT_EQ(count("Project Works1", "SectionID = 1"), 5);
        // dragged from row 5 up to row 3
        runtime.choosePopup(QStringLiteral("mnuDel"));
        runtime.expectMessage("You are about to delete the selected works. Are you sure ?", vbYes);
        runtime.expectMessage("Deleted.");
        // Dragging from row 5 up to row 3 selects rows 3 to 5, that is 9003, 9004 and 9005.
        dragCells(f.grd, 5, 1, 3, 1);
        EXPECT_EQ(gridOf(f.grd, {0}), "9001;9002");
        EXPECT_EQ(rows("select WorkID, SlNo from [Project Works1] where SectionID = 1 order by SlNo"),
                  "9001|1;9002|2");
        // The deleted works are offered again by name, with the work id as item data.
        EXPECT_EQ(listOf(f.cmbWorks), "W9003|W9004|W9005");
        EXPECT_EQ(f.cmbWorks.ItemData(1), 9004);
        // added again, a work finds its lines
        f.cmbWorks.setSelected(1, true);
        click(f.cmdDown);
        EXPECT_EQ(gridOf(f.grd, {0}), "9001;9002;9004");
    });
    // Lines, materials and floor 2's rows all survive the delete, so the re-added 9004 finds its
    // old line.
    EXPECT_EQ(count("PWork Segments1", "SectionID = 1"), 5);
    EXPECT_EQ(count("WMaterials1"), 5);
    EXPECT_EQ(count("Project Works1", "SectionID = 2"), 5);
    EXPECT_EQ(linesOf(1, 9004), "1|line|1.00|2.00|-|1.00|1.00|01-03-2009|");
}

// The floor keeps 13005 (2.5 m3 of member type 5 at 1 %) and the ready-mix 55005 (2 m3);
// 12005 and 12010, deleted together, leave the steel work.
TEST_F(MeasuredMenu, DeletingConcreteWorksWeighsTheSteelRequirementOnceAfterTheLast)
{
    for (long w : {12005, 12010, 13005, 35000, 55005, 9001})
        master(w, QByteArray("W").append(QByteArray::number(w)).constData(), "LBH");
    // Member type 5 carries a steel ratio of 1, the "1 %" in the generated lines.
    TestData::insert("Project SR", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 5},
                                    {"Desc", "COLUMN FOOTING"}, {"SR", 1.0}});
    measured(1, 12005, 1.0);
    measured(1, 12010, 4.0);
    measured(1, 13005, 2.5);
    measured(1, 35000, 500.0);
    measured(1, 55005, 2.0);
    measured(1, 9001, 1.0);
    mbLine(1, 35000, 1, "stale", "500.00");
    mbLine(1, 12005, 1, "kept", "1.00");
    show(1, [&](frmPWorks1& f) {
        // The temp trigger logs each quantity update of the steel work 35000, so the log shows how
        // many times it was weighed.
        gConn.execute(QStringLiteral("create temp table weighed (n)"));
        gConn.execute(QStringLiteral("create temp trigger countWeighing after update of Quantity on [Project Works1] "
                                     "when new.WorkID = 35000 begin insert into weighed values (new.Quantity); end"));
        runtime.choosePopup(QStringLiteral("mnuDel"));
        runtime.expectMessage("You are about to delete the selected works. Are you sure ?", vbYes);
        runtime.expectMessage("Deleted.");
        dragCells(f.grd, rowOf(f, 12005), 1, rowOf(f, 12010), 1);
        // A single update, 353.25 = 196.25 + 157.00, the two lines written for 13005's 2.5 m3 and
        // 55005's 2 m3 once 12005 and 12010 are gone.
        EXPECT_EQ(rows("select n from weighed"), "353.25");
        EXPECT_EQ(f.grd.TextMatrix(rowOf(f, 35000), 2), "353.25");
        // a work outside the RCC ranges leaves the steel work alone
        gConn.execute(QStringLiteral("update [Project Works1] set Quantity = 1 where WorkID = 35000"));
        menu(f, rowOf(f, 9001), "mnuDel",
             {{"You are about to delete the selected works. Are you sure ?", vbYes}, {"Deleted.", vbOK}});
        EXPECT_EQ(rows("select n from weighed"), "353.25;1");
    });
    // The stale line is replaced by one generated line per remaining concrete work, without L, B,
    // H, date or remarks.
    EXPECT_EQ(linesOf(1, 35000),
              "1|Steel Requirements for Column Footing @1 % of vol. for 2.5 m3 of RCC.|-|-|-|196.25|196.25|<null>|<null>;"
              "2|Steel Requirements for Column Footing @1 % of vol. for 2 m3 of RCC.|-|-|-|157.00|157.00|<null>|<null>");
    // A deleted concrete work's own lines are kept.
    EXPECT_EQ(linesOf(1, 12005), "1|kept|1.00|2.00|-|1.00|1.00|01-03-2009|");
}

TEST_F(MeasuredMenu, DeletingAConcreteWorkOnAFloorWithoutTheSteelWorkOnlyRemovesItsLines)
{
    master(13005, "FOOTING", "LBH");
    master(13006, "BEAM", "LBH");
    measured(1, 13005, 1.0);
    measured(1, 13006, 1.0);
    // Floor 1 has steel lines but no steel work row, and floor 2 has lines too.
    mbLine(1, 35000, 1, "stale", "1.00");
    mbLine(2, 35000, 1, "another floor", "1.00");
    show(1, [&](frmPWorks1& f) {
        menu(f, 1, "mnuDel",
             {{"You are about to delete the selected works. Are you sure ?", vbYes}, {"Deleted.", vbOK}});
    });
    // Only floor 1's steel lines go; floor 2's line remains and no steel work row is created.
    EXPECT_EQ(count("PWork Segments1", "WorkID = 35000"), 1);
    EXPECT_EQ(count("Project Works1", "WorkID = 35000"), 0);
    EXPECT_EQ(rows("select WorkID from [Project Works1]"), "13006");
}

TEST_F(MeasuredMenu, DeleteAllRemovesTheFloorsWorksUnderEveryOrder)
{
    master(9001, "PLASTER");
    master(9002, "PAINT");
    measured(1, 9001, 2.0);
    measured(1, 9002, 3.0, 3.0, "C2"); // under T2
    measured(2, 9001, 1.0);
    mbLine(1, 9001, 1, "line", "2.00");
    TestData::insert("TP Works1", {{"ProjectID", "P"}, {"WorkID", 9001}, {"SlNo", 1}});
    show(1, [&](frmPWorks1& f) {
        // The total label is overwritten so the No answer can be seen to recompute it from the
        // stored rows.
        f.lblTot(f.frontTotal()).setText("stale");
        menu(f, 1, "mnuDelAll", {{"Are you sure ?", vbNo}});
        EXPECT_EQ(f.lblTot(f.frontTotal()).Text(), "28.00");
        EXPECT_EQ(count("Project Works1"), 3);
        menu(f, 1, "mnuDelAll", {{"Are you sure ?", vbYes}, {"Deleted", vbOK}});
        EXPECT_EQ(gridOf(f.grd, {0}), "");
        EXPECT_EQ(f.lblTot(f.frontTotal()).Text(), "0.00");
        // Both works are offered again, including 9002 measured under T2.
        EXPECT_EQ(listOf(f.cmbWorks), "PLASTER|PAINT");
    });
    // Floor 2's row, the measurement line and the project list row all remain.
    EXPECT_EQ(rows("select SectionID, WorkID from [Project Works1]"), "2|9001");
    EXPECT_EQ(count("PWork Segments1"), 1);
    EXPECT_EQ(count("TP Works1"), 1);
}

// A cleared work gets a fresh row as a newly added work, without a contractor, so it
// leaves the order's grid; its lines stay.
TEST_F(MeasuredMenu, ClearGivesFreshRowsWithoutAContractor)
{
    master(9001, "PLASTER");
    master(9002, "PAINT");
    master(9003, "OTHER ORDER");
    measured(1, 9001, 2.0);
    measured(1, 9002, 3.0);
    measured(1, 9003, 3.0, 3.0, "C2");
    mbLine(1, 9001, 1, "line", "2.00");
    show(1, [&](frmPWorks1& f) {
        // 9001 is rebuilt from its master with no quantity or contractor, rates 10 and labour 2,
        // serial 1. Without a contractor it drops out of T1's grid.
        menu(f, rowOf(f, 9001), "mnuReload", {{"Data Saved..", vbOK}});
        EXPECT_EQ(gridOf(f.grd, {0}), "9002");
        EXPECT_EQ(rows("select Quantity, ContractorID, ConfRate, LRate, SlNo from [Project Works1] where WorkID = 9001"),
                  "<null>|<null>|10|2|1");
        menu(f, 1, "mnurAll", {{"Are you sure ?", vbNo}});
        EXPECT_EQ(gridOf(f.grd, {0}), "9002");
        // Clear All rebuilds only the grid's 9002, which then leaves the grid too.
        menu(f, 1, "mnurAll", {{"Are you sure ?", vbYes}, {"Data Saved..", vbOK}});
        EXPECT_EQ(gridOf(f.grd, {0}), "");
    });
    // the grid's work made anew; the works the grid did not show are gone
    EXPECT_EQ(rows("select WorkID, ContractorID, WorkDescription from [Project Works1] order by WorkID"),
              "9002|<null>|Detailed PAINT");
    EXPECT_EQ(count("PWork Segments1"), 1);
}

TEST_F(MeasuredMenu, ARowWithoutAWorkChangesNothingButDeleteStillStoresTheFloor)
{
    master(9001, "PLASTER");
    measured(1, 9001, 2.0);
    // A stale type row lets the test see the floor's types rewritten.
    TestData::insert("PWork Types1", {{"ProjectID", "P"}, {"SectionID", 1}, {"TypeID", 7}});
    show(1, [&](frmPWorks1& f) {
        const int empty = f.grd.Rows() - 1;
        // A copy is made first so the empty-row commands can be seen not to clear it.
        menu(f, 1, "mnuCopy");
        const QString before = bookState();
        for (const char* item : {"mnuCopy", "mnuPaste", "mnuReload", "mnuDelAll", "mnurAll"})
            menu(f, empty, item);
        EXPECT_EQ(bookState(), before);
        EXPECT_EQ(f.copyWorkID, 9001);
        // Delete on the empty row still asks, reports and rewrites the floor's types, but deletes
        // no work.
        menu(f, empty, "mnuDel",
             {{"You are about to delete the selected works. Are you sure ?", vbYes}, {"Deleted.", vbOK}});
        EXPECT_EQ(gridOf(f.grd, {0}), "9001");
    });
    // Type 7 is replaced by type 1, the only type of the floor's works.
    EXPECT_EQ(rows("select TypeID from [PWork Types1]"), "1"); // the floor stored
    EXPECT_EQ(count("Project Works1"), 1);
}

// Each command fails at its last step: everything it did before is rolled back, the
// error is shown, and the list and grid show what is stored.
TEST_F(MeasuredMenu, ACommandThatFailsMidwayChangesNothing)
{
    const struct {
        const char* item;
        const char* trigger;
        bool asks;
        bool drag;
    } cases[] = {
        {"mnuDel", "before insert on [PWork Segments1] when new.WorkID = 35000", true, false},
        {"mnuDel", "before insert on [TP Works1]", true, true},
        {"mnuDelAll", "before delete on [Project Works1] when old.WorkID = 35000", true, false},
        {"mnuReload", "before insert on [TP Works1]", false, false},
        {"mnurAll", "before insert on [TP Works1]", true, false},
        {"mnuPaste", "before update of Quantity on [Project Works1]", false, false},
    };
    for (long w : {12005, 13005, 35000})
        master(w, QByteArray("W").append(QByteArray::number(w)).constData(), "LBH");
    TestData::insert("Project SR", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 5},
                                    {"Desc", "COLUMN FOOTING"}, {"SR", 1.0}});
    for (long w : {12005, 13005, 35000})
        measured(1, w, 1.0);
    mbLine(1, 12005, 1, "twelve", "1.00");
    mbLine(1, 13005, 1, "thirteen", "1.00");
    mbLine(1, 35000, 1, "steel", "1.00");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.trigger);
        const QString before = bookState();
        show(1, [&](frmPWorks1& f) {
            // The trigger raises "boom", which the window reports as "Boom.". It is dropped before
            // the window closes, so each case starts without it.
            gConn.execute(QStringLiteral("create temp trigger failing %1 begin select raise(abort, 'boom'); end")
                              .arg(QLatin1String(c.trigger)));
            // 13005 is copied first so the paste case has a source.
            menu(f, rowOf(f, 13005), "mnuCopy");
            const QString grid = gridOf(f.grd, {0, 2});
            runtime.choosePopup(QLatin1String(c.item));
            // The confirmation texts differ between commands, so only their common ending is
            // matched.
            if (c.asks)
                runtime.expectMessageContaining(QStringLiteral("Are you sure ?"), vbYes);
            runtime.expectMessage("Boom.");
            // The drag case selects 12005 and 13005 together.
            if (c.drag)
                dragCells(f.grd, rowOf(f, 12005), 1, rowOf(f, 13005), 1);
            else
                clickCell(f.grd, rowOf(f, 12005), 1);
            // After the rollback the grid shows the same works and quantities, and nothing has
            // been offered for adding.
            EXPECT_EQ(gridOf(f.grd, {0, 2}), grid);
            EXPECT_EQ(f.cmbWorks.ListCount(), 0);
            gConn.execute(QStringLiteral("drop trigger failing"));
        });
        // The snapshot is taken again after the window closes, so nothing was written later
        // either.
        EXPECT_EQ(bookState(), before);
    }
}

// One work deleted from floor 1, whose works 9001..9005 are of types 2, 1, 1, 2, 3 and
// numbered by type and work; floor 2 measures 9001 and 9003 too, stored after floor 1.
// The floor's numbers close up, the other floor keeps its own, and the project's lists
// hold each work once, in the order it first appears, with its last row's description.
struct DeletedWork {
    // Names the case for its test name.
    const char* where;
    long work;
    const char* floor;      // floor 1's works by serial number
    const char* list;       // [TP Works1] as stored
    const char* types;      // [TPWork Types1] as stored
    const char* floorTypes; // [PWork Types1] of floor 1 as stored
};
// Prints a case in gtest output as its position and work.
void PrintTo(const DeletedWork& c, std::ostream* os) { *os << c.where << " work " << c.work; }

class MeasuredDelete : public MeasuredMenu, public testing::WithParamInterface<DeletedWork> {};

TEST_P(MeasuredDelete, TheFloorIsNumberedAgainAndTheListsRebuilt)
{
    const DeletedWork& c = GetParam();
    addType(2, "FINISHES", 1);
    addType(3, "SUNDRIES", 1);
    for (long w : {9001, 9002, 9003, 9004, 9005})
        master(w, QByteArray("W").append(QByteArray::number(w)).constData());
    // 9001 and 9004 become type 2 and 9005 type 3; 9002 and 9003 stay type 1.
    gConn.execute(QStringLiteral("update Works set TypeID = case WorkID when 9005 then 3 else 2 end where WorkID in "
                                 "(9001, 9004, 9005)"));
    for (long w : {9001, 9002, 9003, 9004, 9005})
        measured(1, w, 1.0);
    for (long w : {9001, 9003})
        measured(2, w, 1.0);
    // Floor 1 is numbered by type and then by work: 9002 and 9003 of type 1, 9001 and 9004 of type
    // 2, then 9005.
    const std::pair<long, long> numbers[] = {{9002, 1}, {9003, 2}, {9001, 3}, {9004, 4}, {9005, 5}};
    for (const auto& [w, n] : numbers)
        gConn.execute(QStringLiteral("update [Project Works1] set SlNo = ? where SectionID = 1 and WorkID = ?"), {n, w});
    // 9999 is measured nowhere, so the rebuilt list must drop it.
    TestData::insert("TP Works1", {{"ProjectID", "P"}, {"WorkID", 9999}, {"SlNo", 1}}); // no longer measured
    show(1, [&](frmPWorks1& f) {
        menu(f, rowOf(f, c.work), "mnuDel",
             {{"You are about to delete the selected works. Are you sure ?", vbYes}, {"Deleted.", vbOK}});
    });
    EXPECT_EQ(rows("select WorkID, SlNo from [Project Works1] where SectionID = 1 order by SlNo"), c.floor);
    // Floor 2's numbers are not touched by floor 1's renumbering.
    EXPECT_EQ(rows("select WorkID, SlNo from [Project Works1] where SectionID = 2 order by WorkID"), "9001|1;9003|1");
    EXPECT_EQ(rows("select WorkID, SlNo, WorkDescription from [TP Works1] order by rowid"), c.list);
    EXPECT_EQ(rows("select TypeID from [TPWork Types1] order by rowid"), c.types);
    EXPECT_EQ(rows("select TypeID from [PWork Types1] where SectionID = 1 order by rowid"), c.floorTypes);
}

// Deleting 9002, 9001 or 9005 closes up floor 1's numbers from 1. Deleting 9005, the only type 3
// work, leaves types 2 and 1 in the project and 1 and 2 on the floor; for 9001 and 9003 the lists
// keep floor 2's description.
INSTANTIATE_TEST_SUITE_P(
    FirstMiddleLast, MeasuredDelete,
    testing::Values(
        DeletedWork{"first", 9002, "9003|1;9001|2;9004|3;9005|4",
                    "9001|2|9001 on floor 2;9003|1|9003 on floor 2;9004|3|Detailed W9004;9005|4|Detailed W9005", "2;1;3",
                    "1;2;3"},
        DeletedWork{"middle", 9001, "9002|1;9003|2;9004|3;9005|4",
                    "9002|1|Detailed W9002;9003|2|9003 on floor 2;9004|4|Detailed W9004;9005|5|Detailed W9005;"
                    "9001|3|9001 on floor 2",
                    "1;2;3", "1;2;3"},
        DeletedWork{"last", 9005, "9002|1;9003|2;9001|3;9004|4",
                    "9001|3|9001 on floor 2;9002|1|Detailed W9002;9003|2|9003 on floor 2;9004|4|Detailed W9004", "2;1",
                    "1;2"}),
    [](const testing::TestParamInfo<DeletedWork>& i) { return std::string(i.param.where); });
