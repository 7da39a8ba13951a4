// The sub-contract bill: a contractor's own shares of the floor's sub-contracted works,
// rates and earlier bills; its save dialog numbers apart from the contract bills,
// refuses an empty bill number, and keeps the rows that still count.
#include "BillsFixture.h"

#include "core/ReportSelection.h"

using namespace ui;

class SubContractBill : public BillsTest {
protected:
    void SetUp() override
    {
        BillsTest::SetUp();
        share(1, 101, "C1", 8, 10);
        share(1, 101, "C2", 2, 12);
        share(1, 102, "C1", 5, 3);
        share(1, 103, "C1", 0, 1);  // nothing measured, nothing billed
        addWork(104, "BACKFILL", 1);
        share(1, 104, "C1", 3, 2);  // billed 6 before: measured and balance cancel out
        share(1, 901, "C1", 2, 4);
        share(2, 102, "C2", 1, 1);  // another floor
        earlierBill("SB", 1, 1, "C1", nullptr, {{101, 3, 10}, {901, 4, 4}, {104, 6, 2}});
        earlierBill("SB", 2, 1, "C2", nullptr, {{101, 1, 12}});
        earlierBill("CB", 5, 1, "C1", "T1", {{101, 1, 1}}); // a contract bill counts nowhere here
    }
    void saveDialog(const std::function<void(frmSB&)>& bill, const std::function<void(frmSBPaymentInfo&)>& body)
    {
        subContractBill([&](frmSB& f) {
            choose(f.cmbProjectID, "P");
            choose(f.cmbSectionID, "1");
            choose(f.cmbCntID, "C1");
            bill(f);
            runtime.onModal<frmSBPaymentInfo>(body);
            click(f.cmdOK);
        });
    }
};

TEST_F(SubContractBill, EachContractorSeesHisOwnShareRateAndEarlierBills)
{
    subContractBill([&](frmSB& f) {
        EXPECT_EQ(f.Caption(), "SubContracts-Bill");
        EXPECT_EQ(f.grd.TextMatrix(0, 2), "Unit ");
        EXPECT_EQ(f.control("cmbTenderID"), nullptr);
        choose(f.cmbProjectID, "P");
        EXPECT_EQ(gridOf(f.grd, {0}), ""); // no contractor yet
        EXPECT_EQ(f.lblTot.Caption(), "0");
        choose(f.cmbCntID, "C1");
        EXPECT_EQ(gridOf(f.grd, {0, 3, 4, 5, 6, 8, 9}),
                  "101|20|8|3|5|10|30;102|0|5|0|5|3|0;103|0|0|0|0|1|0;104|0|3|6|-3|2|12;901|0|2|4|-2|4|16");
        choose(f.cmbCntID, "C2");
        EXPECT_EQ(gridOf(f.grd, {0, 3, 4, 5, 6, 8, 9}), "101|20|2|1|1|12|12");
        // another project keeps the contractor and lists his shares on its first floor
        choose(f.cmbProjectID, "10");
        EXPECT_EQ(f.cmbCntID.Text(), "C2");
        EXPECT_EQ(f.cmbSectionID.Text(), "1");
        EXPECT_EQ(gridOf(f.grd, {0}), "");
        choose(f.cmbProjectID, "P");
        choose(f.cmbSectionID, "2");
        EXPECT_EQ(gridOf(f.grd, {0, 4}), "102|1");
    });
}

TEST_F(SubContractBill, HandedAFloorTheGridWaitsForAContractor)
{
    // as the sub-contracted works' "&Bill" button hands them over
    frmSB& f = form<frmSB>();
    f.cmbProjectID.setText("P");
    f.sectFill();
    f.cmbSectionID.setText("1");
    runtime.onModal<frmSB>([&](frmSB& g) {
        EXPECT_EQ(listOf(g.cmbSectionID), "1|2");
        EXPECT_EQ(gridOf(g.grd, {0}), "");
        runtime.expectMessage("Select a Contractor");
        click(g.cmdOK);
        EXPECT_EQ(runtime.focused(), &g.cmbCntID);
        choose(g.cmbCntID, "C2");
        EXPECT_EQ(gridOf(g.grd, {0}), "101");
        click(g.cmdCancel);
    });
    f.showModal();
}

TEST_F(SubContractBill, NumberedApartFromContractBillsAndStoredWithoutAnOrder)
{
    saveDialog(
        [&](frmSB& f) {
            billLine(f, "102", "5");
            billLine(f, "901", "-2"); // billed now, though measured and balance cancel out
        },
               [&](frmSBPaymentInfo& d) {
                   EXPECT_EQ(d.cmbBillNo.Text(), "3"); // one past the project's sub-contract bills
                   EXPECT_EQ(d.cmbCntID.Caption(), "C1");
                   EXPECT_EQ(d.control("cmbTenderID"), nullptr);
                   runtime.expectMessage("Saved..");
                   click(d.cmdOK);
               });
    EXPECT_EQ(rows("select SBID, billno, ContractorID, SectionID, Tot, TotPre, TaxPre, TenderID from [SB] "
                   "where SBID > 2"),
              "3|3|C1|1|7|0|1|<null>");
    // measured with nothing billed now: kept with 0; nothing measured nor left, or the
    // two cancelling out: not stored; billed now: stored whatever they hold
    EXPECT_EQ(rows("select SlNo, WorkID, QtyMes, QtyPre, Quantity, Rate, AmtPre from [SB Details] where SBID = 3 "
                   "order by SlNo"),
              "1|101|8|3|0|10|30;2|102|5|0|5|3|0;3|901|2|4|-2|4|16");
}

TEST_F(SubContractBill, AFirstBillBesideContractBillsIsNumberOne)
{
    gConn.execute("delete from [SB]");
    saveDialog([&](frmSB& f) { click(f.cmdShipAll); },
               [&](frmSBPaymentInfo& d) {
                   EXPECT_EQ(d.cmbBillNo.Text(), "1");
                   runtime.expectMessage("Saved..");
                   click(d.cmdOK);
                   EXPECT_EQ(d.documentId(), 1);
               });
    EXPECT_EQ(rows("select SBID, billno from [SB]"), "1|1");
    EXPECT_EQ(rows("select SlNo, WorkID, Quantity from [SB Details] where SBID = 1 order by SlNo"),
              "1|101|8;2|102|5;3|104|3;4|901|2");
}

TEST_F(SubContractBill, ABillNumberIsRequiredToSaveAndToPrint)
{
    saveDialog([&](frmSB& f) { click(f.cmdShipAll); },
               [&](frmSBPaymentInfo& d) {
                   retype(d.cmbBillNo, "\b");
                   runtime.expectMessage("Bill No can't be blank.");
                   click(d.cmdOK);
                   EXPECT_EQ(runtime.focused(), &d.cmbBillNo);
                   EXPECT_EQ(d.cmdOK.Caption(), "&Save");
                   EXPECT_EQ(TestData::count("SB"), 2);
                   type(d.cmbBillNo, "S/9");
                   runtime.expectMessage("Saved..");
                   click(d.cmdOK);
                   std::optional<ReportSelection> seen;
                   commands::setOpener("frmCrSB", [&] { seen = reportSelectionOf(gCaller); });
                   retype(d.cmbBillNo, "\b");
                   runtime.expectMessage("Bill No can't be blank.");
                   click(d.cmdOK);
                   EXPECT_FALSE(seen.has_value());
                   type(d.cmbBillNo, "S/9");
                   click(d.cmdOK);
                   ASSERT_TRUE(seen.has_value());
                   EXPECT_EQ(seen->project, "P");
                   EXPECT_EQ(seen->party, "C1");
                   EXPECT_EQ(seen->document, 3);
                   EXPECT_EQ(seen->number, "S/9");
                   click(d.cmdCancel);
               });
    EXPECT_EQ(TestData::count("SB"), 3);
}
