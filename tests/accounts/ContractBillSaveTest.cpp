// Saving a contract bill: numbered per project inside its transaction, the earlier
// bills' sums of the contractor on the floor, the lines that still count numbered in
// grid order, the deductions computed as they are typed, nothing kept of a failed save,
// the grid showing the bill once the dialog is left, and the print handed the bill.
#include "BillsFixture.h"

#include "core/ReportSelection.h"
#include "core/base/Numbers.h"
#include "reports/CRViewer.h"

using namespace ui;

class ContractBillSave : public BillsTest {
protected:
    // Reads the stored detail lines of bill `id` in project P, ordered by their serial number, in
    // the '|' and ';' joined form that the expectations below compare against.
    static QString lines(long id)
    {
        return rows("select SlNo, WorkID, QtyMes, QtyPre, Quantity, Rate, RQuantity, RRate, AmtPre, TenderID "
                    "from [CB Details] where ProjectID = 'P' and CBID = ? order by SlNo",
                    {id});
    }
    // Opens the save dialog of the bill on T1 after `bill`, and drives it.
    void saveDialog(const std::function<void(frmCB&)>& bill, const std::function<void(frmCBPaymentInfo&)>& body)
    {
        // The bill callback runs on the open form before OK is clicked, so the lines it bills are
        // in the grid when the save dialog opens.
        contractBillOnT1([&](frmCB& f) {
            bill(f);
            bool shown = false;
            // The handler must be registered before the click, because clicking OK opens the
            // dialog modally and the body runs inside that click.
            runtime.onModal<frmCBPaymentInfo>([&](frmCBPaymentInfo& d) {
                shown = true;
                body(d);
            });
            click(f.cmdOK);
            // Without this flag, a dialog that never opened would skip every assertion in `body`
            // and the test would still pass.
            EXPECT_TRUE(shown);
        });
    }
    void save(frmCBPaymentInfo& d)
    {
        // The expected message is queued before the click because the message box appears while
        // the click is being handled.
        runtime.expectMessage("Saved..");
        click(d.cmdOK);
    }
};

TEST_F(ContractBillSave, TheFirstBillOfTheProjectIsNumberOneWithNothingBefore)
{
    gUserID = "CLERK";
    runtime.setNow(QDateTime(QDate(2009, 3, 7), QTime(10, 30)));
    // "Bill All" bills each listed line in full: work 101 at 12.35 × 101.25, work 102 at 10 × 5
    // and work 901 at 3 × 0. The stored lines below show this.
    saveDialog([](frmCB& f) { click(f.cmdShipAll); },
               [&](frmCBPaymentInfo& d) {
                   EXPECT_EQ(d.Caption(), "Payment Info");
                   EXPECT_EQ(d.cmbBillNo.Text(), "1");
                   EXPECT_EQ(d.dtpdob.Value(), QDate(2009, 3, 7));
                   EXPECT_EQ(d.lblTot.Caption(), "1300.44"); // 1250.44 + 50 + 0
                   EXPECT_EQ(d.lblNet.Caption(), "1300.44");
                   EXPECT_FALSE(d.cmbProjectID.Visible());
                   type(d.txtREM, "first");
                   save(d);
                   // After a successful save the dialog stays open, and its two buttons switch to
                   // printing the bill and leaving.
                   EXPECT_EQ(d.cmdOK.Caption(), "&Bill");
                   EXPECT_EQ(d.cmdCancel.Caption(), "E&xit");
                   EXPECT_EQ(d.documentId(), 1);
               });
    // No earlier bill exists, so every previous sum (TotPre to WCPre) is 0, and Net equals Tot
    // because nothing was deducted.
    EXPECT_EQ(rows("select CBID, billno, login, ProjectID, SectionID, ContractorID, TenderID, CBDate, Tot, DED, Net, "
                   "rem, TotPre, DEDPre, TaxPre, RTPre, NetPre, AdPre, SURPre, AdvancePre, WCPre from [CB]"),
              "1|1|CLERK|P|1|C1|T1|07-03-2009|1300.44|0|1300.44|first|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(lines(1), "1|101|12.35|0|12.35|101.25|12.35|101.25|0|T1;"
                        "2|102|10|0|10|5|10|5|0|T1;"
                        "3|901|3|0|3|0|3|0|0|T1");
}

TEST_F(ContractBillSave, EarlierSumsCoverEveryOrderOfTheProjectFloorAndContractorOnly)
{
    // The arguments read as bill id, floor, contractor, order, lines, total and net. Only bills 1
    // and 7 share floor 1 and contractor C1.
    earlierBill("CB", 1, 1, "C1", "T2", {}, 100, 90);   // counts: another order
    earlierBill("CB", 2, 2, "C1", "T1", {}, 1000, 900); // another floor
    earlierBill("CB", 3, 1, "C2", "T1", {}, 1e4, 9e3);  // another contractor
    earlierBill("CB", 7, 1, "C1", "T1", {}, 5, 4);      // counts
    saveDialog([](frmCB&) {},
               [&](frmCBPaymentInfo& d) {
                   // The proposed number is 8, one past the largest stored id (7). It is not the
                   // count of bills, which is 4.
                   EXPECT_EQ(d.cmbBillNo.Text(), "8");
                   retype(d.cmbBillNo, "B-12");
                   save(d);
               });
    // TotPre 105 is 100 + 5 and NetPre 94 is 90 + 4, the two bills that count. The typed text
    // "B-12" is stored as billno, while the id stays 8.
    EXPECT_EQ(rows("select CBID, billno, TotPre, NetPre, TaxPre from [CB] where CBID = 8"), "8|B-12|105|94|2");
}

TEST_F(ContractBillSave, TheNumberIsTakenAgainInsideTheSave)
{
    saveDialog([](frmCB&) {},
               [&](frmCBPaymentInfo& d) {
                   EXPECT_EQ(d.cmbBillNo.Text(), "1");
                   // A bill with id 1 is stored after the dialog proposed 1, so the save must
                   // choose its id again inside its own transaction.
                   earlierBill("CB", 1, 2, "C2", "T3", {}); // stored meanwhile
                   save(d);
                   // The typed bill number text is left as it was. Only the id moves to 2, as the
                   // stored rows show.
                   EXPECT_EQ(d.cmbBillNo.Text(), "1");
               });
    EXPECT_EQ(rows("select CBID, billno from [CB] order by CBID"), "1|1;2|1");
}

TEST_F(ContractBillSave, LinesThatStillCountAreStoredAndNumberedInGridOrder)
{
    // The earlier bill on order T2 billed 4 of work 102 at 5. Work 103 is on no line of this form
    // and does not appear in the stored lines.
    earlierBill("CB", 1, 1, "C1", "T2", {{102, 4, 5}, {103, 1, 1}});
    saveDialog(
        [&](frmCB& f) {
            billLine(f, "101", "2");
            // 102 billed nothing now but 4 before; 901 nothing either time
        },
        [&](frmCBPaymentInfo& d) { save(d); });
    // Work 102 is kept with Quantity 0, because QtyPre 4 and AmtPre 20 (4 × 5) are nonzero. Work
    // 901, zero both now and before, is dropped.
    EXPECT_EQ(lines(2), "1|101|12.35|0|2|101.25|2|101.25|0|T1;"
                        "2|102|10|4|0|5|0|5|20|T1");

    // a quantity taken back (billed now, cancelling what was billed before) is kept too
    saveDialog([&](frmCB& f) { billLine(f, "102", "-4"); },
               [&](frmCBPaymentInfo& d) {
                   // -4 × 5 = -20. A negative quantity is billed as it is.
                   EXPECT_EQ(d.lblTot.Caption(), "-20.00");
                   save(d);
               });
    // Bill 3 now counts bill 2 as earlier: work 101 has QtyPre 2 and AmtPre 202.5 (2 × 101.25),
    // and is stored with 0 billed now.
    EXPECT_EQ(lines(3), "1|101|12.35|2|0|101.25|0|101.25|202.5|T1;"
                        "2|102|10|4|-4|5|-4|5|20|T1");
    EXPECT_EQ(TestData::value("select Tot from [CB] where CBID = 3").toDouble(), -20);
}

TEST_F(ContractBillSave, DeductionsFollowThePercentagesAsTyped)
{
    saveDialog([&](frmCB& f) { billLine(f, "102", "2.5"); },
               [&](frmCBPaymentInfo& d) {
                   // 2.5 × 5 = 12.50, with nothing deducted yet.
                   EXPECT_EQ(d.lblTot.Caption(), "12.50");
                   EXPECT_EQ(d.lblNet.Caption(), "12.50");
                   type(d.txtSURper, "10");
                   type(d.txtTDSper, "1");
                   type(d.txtRTper, "5");
                   type(d.txtWCper, "1");
                   // 1 % of 12.50 is 0.125, shown rounded to 0.12.
                   EXPECT_EQ(d.txtTDS.Text(), "0.12");
                   EXPECT_EQ(d.txtST.Text(), "0.01"); // of the new TDS
                   // 5 % of 12.50 is 0.625, shown as 0.62. Work contract is 1 %, so 0.125 gives
                   // 0.12.
                   EXPECT_EQ(d.txtRT.Text(), "0.62");
                   EXPECT_EQ(d.txtWC.Text(), "0.12");
                   // 12.50 − 0.12 − 0.01 − 0.62 − 0.12 = 11.63.
                   EXPECT_EQ(d.lblNet.Caption(), "11.63");
                   // an amount typed does not move its percentage or the surcharge
                   retype(d.txtTDS, "2");
                   EXPECT_EQ(d.txtTDSper.Text(), "1");
                   EXPECT_EQ(d.txtST.Text(), "0.01");
                   type(d.txtAdvance, "1");
                   type(d.txtDED, "0.5");
                   type(d.txtAd, "3");
                   // 12.50 − 2 − 0.01 − 0.62 − 0.12 − 1 (advance) − 0.5 (deduction) + 3 = 11.25.
                   // The amount in Ad is added, not deducted.
                   EXPECT_EQ(d.lblNet.Caption(), "11.25");
                   // keys a number cannot hold are kept out, and a second point ends the number
                   type(d.txtAd, "x.5");
                   EXPECT_EQ(d.txtAd.Text(), "3.5");
                   // The "x" is dropped and Ad becomes 3.5, raising net by 0.5 to 11.75.
                   EXPECT_EQ(d.lblNet.Caption(), "11.75");
                   type(d.txtAd, ".1");
                   EXPECT_EQ(d.txtAd.Text(), "3.5.1");
                   // Text after the second point is ignored, so Ad still counts as 3.5 and net is
                   // unchanged.
                   EXPECT_EQ(d.lblNet.Caption(), "11.75");
                   save(d);
               });
    // The TDS amount is stored as Tax with the retyped 2, and the surcharge keeps 0.01, worked out
    // from the earlier TDS.
    EXPECT_EQ(rows("select Tot, Tax, SUR, RT, WC, Advance, DED, Ad, Net, TDSper, SURper, WCper from [CB]"),
              "12.5|2|0.01|0.62|0.12|1|0.5|3.5|11.75|1|10|1");
}

// Each line's amount is rounded to two places where it is billed, by "Bill &All" as by
// the line dialog; the sub total is the sum of the lines so rounded, and what the bill
// form and its save dialog show is what the bill stores.
TEST_F(ContractBillSave, EachLineIsRoundedWhereItIsBilledAndTheSubTotalIsTheirSum)
{
    const struct {
        double quantity, rate; // of works 101 and 102 alike
        const char* amount;    // each line's
        const char* subTotal;
    } cases[] = {
        {0.15, 6.03, "0.9", "1.80"},           // 0.9045 each: 0.90 + 0.90, not 1.809
        {3, 3.375, "10.12", "20.24"},          // exactly half: to the even neighbour
        {12.35, 101.25, "1250.44", "2500.88"}, // 1250.4375
    };
    const struct {
        const char* name;
        std::function<void(frmCB&, const QString&)> bill;
    } ways[] = {
        {"Bill All", [](frmCB& f, const QString&) { click(f.cmdShipAll); }},
        {"the line dialog",
         [this](frmCB& f, const QString& quantity) {
             billLine(f, "101", quantity);
             billLine(f, "102", quantity);
         }},
    };
    // With work 901's quantity at 0, only works 101 and 102 are billed, so every sub total is
    // twice the line amount.
    TestData::value("update [Project Works1] set Quantity = 0 where WorkID = 901");
    for (const auto& c : cases) {
        TestData::value("update [Project Works1] set Quantity = ?, ConfRate = ? where WorkID in (101, 102)",
                        {c.quantity, c.rate});
        for (const auto& w : ways) {
            SCOPED_TRACE(QStringLiteral("%1 x %2 by %3").arg(c.quantity).arg(c.rate).arg(w.name).toStdString());
            // Both tables are cleared so each run saves a first bill with no earlier sums.
            gConn.execute("delete from [CB]");
            gConn.execute("delete from [CB Details]");
            QString shownTotal, shownNet;
            saveDialog([&](frmCB& f) {
                    w.bill(f, base::numText(c.quantity));
                    // Columns 0 and 10 hold the work id and the amount billed now. Work 901 stays
                    // listed with an empty amount.
                    EXPECT_EQ(gridOf(f.grd, {0, 10}), QStringLiteral("101|%1;102|%1;901|").arg(c.amount));
                    // The bill form shows the sub total in the shorter numText form, while the
                    // dialog shows it with two places.
                    EXPECT_EQ(f.lblTot.Caption(), base::numText(base::val(c.subTotal)));
                },
                [&](frmCBPaymentInfo& d) {
                    shownTotal = d.lblTot.Caption();
                    shownNet = d.lblNet.Caption();
                    save(d);
                });
            // Shown and stored figures must agree for both ways of billing. For example, 0.15 ×
            // 6.03 gives 0.90 per line and 1.80 in all.
            EXPECT_EQ(shownTotal, c.subTotal);
            EXPECT_EQ(shownNet, c.subTotal);
            EXPECT_EQ(TestData::value("select Tot from [CB]").toDouble(), base::val(c.subTotal));
            EXPECT_EQ(TestData::value("select Net from [CB]").toDouble(), base::val(c.subTotal));
        }
    }
}

// What the dialog shows is what the bill stores, whether it is saved as the dialog
// opens or after an amount was typed; typing what changes nothing changes no figure.
TEST_F(ContractBillSave, TheFiguresShownAreTheFiguresStoredBeforeAndAfterAnEdit)
{
    const struct {
        const char* edit;
        std::function<void(frmCBPaymentInfo&)> make;
        const char* net; // shown after the edit
    } cases[] = {
        {"nothing", [](frmCBPaymentInfo&) {}, "1300.44"},
        {"0 typed into Advance", [](frmCBPaymentInfo& d) { type(d.txtAdvance, "0"); }, "1300.44"},
        {"0 typed into Retention", [](frmCBPaymentInfo& d) { type(d.txtRT, "0"); }, "1300.44"},
        {"a retention of 5 %", [](frmCBPaymentInfo& d) { type(d.txtRTper, "5"); }, "1235.42"}, // 65.022
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        gConn.execute("delete from [CB]");
        gConn.execute("delete from [CB Details]");
        QString tot, net, retention;
        // The retention is captured as shown, so a stored RT that differs from the text in the box
        // would fail the check below.
        saveDialog([](frmCB& f) { click(f.cmdShipAll); }, // 1250.4375 billed 1250.44, 50 and 0
                   [&](frmCBPaymentInfo& d) {
                       EXPECT_EQ(d.lblTot.Caption(), "1300.44");
                       EXPECT_EQ(d.lblNet.Caption(), "1300.44");
                       c.make(d);
                       EXPECT_EQ(d.lblTot.Caption(), "1300.44");
                       EXPECT_EQ(d.lblNet.Caption(), c.net);
                       tot = d.lblTot.Caption();
                       net = d.lblNet.Caption();
                       retention = d.txtRT.Text();
                       save(d);
                   });
        EXPECT_EQ(TestData::value("select Tot from [CB]").toDouble(), base::val(tot));
        EXPECT_EQ(TestData::value("select Net from [CB]").toDouble(), base::val(net));
        EXPECT_EQ(TestData::value("select RT from [CB]").toDouble(), base::val(retention));
    }
}

TEST_F(ContractBillSave, AFailureOnALineStoresNothingAndKeepsTheEntries)
{
    gConn.execute("create trigger refuseSecondLine before insert on [CB Details] when new.SlNo = 2 "
                  "begin select raise(abort, 'second line refused'); end");
    saveDialog([](frmCB& f) { click(f.cmdShipAll); },
               [&](frmCBPaymentInfo& d) {
                   type(d.txtREM, "kept");
                   runtime.expectMessage("Second line refused.");
                   click(d.cmdOK);
                   EXPECT_EQ(TestData::count("CB"), 0);
                   EXPECT_EQ(TestData::count("CB Details"), 0);
                   // The buttons keep their pre-save captions, so the dialog can save again.
                   EXPECT_EQ(d.cmdOK.Caption(), "&Save");
                   EXPECT_EQ(d.cmdCancel.Caption(), "&Cancel");
                   EXPECT_EQ(d.txtREM.Text(), "kept");
                   // With the trigger gone, the retry stores id 1, as checked below: the failed
                   // attempt used up no number.
                   gConn.execute("drop trigger refuseSecondLine");
                   save(d);
               });
    EXPECT_EQ(rows("select CBID, rem from [CB]"), "1|kept");
    EXPECT_EQ(TestData::count("CB Details"), 3);
}

TEST_F(ContractBillSave, ABillNumberTooLongIsRefusedByTheBoxsName)
{
    saveDialog([](frmCB& f) { click(f.cmdShipAll); },
               [&](frmCBPaymentInfo& d) {
                   // 51 characters, refused by the save.
                   retype(d.cmbBillNo, QString(51, QLatin1Char('7')));
                   type(d.txtRTper, "5");
                   // The refusal names the box by its label, and the check after the click ensures
                   // it does not use the column name billno.
                   runtime.expectMessageContaining("Bill No");
                   click(d.cmdOK);
                   EXPECT_EQ(runtime.messages().back().prompt.contains("billno"), false);
                   EXPECT_EQ(runtime.focused(), &d.cmbBillNo);
                   EXPECT_EQ(TestData::count("CB"), 0);
                   EXPECT_EQ(TestData::count("CB Details"), 0);
                   // The retention computed before the refusal stays, 5 % of 1300.44 shown as
                   // 65.02.
                   EXPECT_EQ(d.txtRT.Text(), "65.02");
                   EXPECT_EQ(d.cmdOK.Caption(), "&Save");
                   click(d.cmdCancel);
               });
}

TEST_F(ContractBillSave, ANumberTooLargeForABoxWritesNothing)
{
    saveDialog([](frmCB& f) { click(f.cmdShipAll); },
               [&](frmCBPaymentInfo& d) {
                   type(d.txtRTper, "5");
                   ASSERT_EQ(d.txtRT.Text(), "65.02");
                   // pasted: letters are refused whole, so the box stays as it was
                   focus(d.txtAd);
                   // The paste goes through userEdited, passing over the key filter that drops
                   // single letters, so refusing the whole text is what keeps the box empty.
                   d.txtAd.userEdited("abc", 3, 0);
                   EXPECT_EQ(d.txtAd.Text(), "");
                   EXPECT_EQ(d.lblNet.Caption(), "1235.42");
                   type(d.txtWCper, "1");
                   // 1 % of 1300.44 is 13.0044, shown as 13.00.
                   ASSERT_EQ(d.txtWC.Text(), "13.00");
                   focus(d.txtWCper);
                   runtime.expectMessage("Overflow");
                   // One followed by 400 zeros is beyond the range of a double, so the entry
                   // raises Overflow and the work contract amount keeps 13.00.
                   d.txtWCper.userEdited(QStringLiteral("1") + QString(400, QLatin1Char('0')), 401, 0);
                   EXPECT_EQ(d.txtWC.Text(), "13.00");
                   runtime.expectMessage("Overflow");
                   // The out-of-range percentage still in the box makes the save raise Overflow
                   // again, and nothing is stored.
                   click(d.cmdOK);
                   EXPECT_EQ(TestData::count("CB"), 0);
                   click(d.cmdCancel);
               });
}

TEST_F(ContractBillSave, LeavingAfterTheSaveShowsTheBillAsBilledBefore)
{
    struct Way {
        const char* name;
        std::function<void(frmCBPaymentInfo&)> leave;
    };
    const Way ways[] = {
        {"E&xit", [](frmCBPaymentInfo& d) { click(d.cmdCancel); }},
        {"the close box", [](frmCBPaymentInfo& d) { closeBox(d); }},
    };
    // Bill ids go 1, 2 across the two ways, since each way saves one bill of 2 on work 101.
    long bill = 0;
    for (const Way& w : ways) {
        ++bill;
        contractBillOnT1([&](frmCB& f) {
            billLine(f, "101", "2");
            runtime.onModal<frmCBPaymentInfo>([&](frmCBPaymentInfo& d) {
                save(d);
                w.leave(d);
            });
            click(f.cmdOK);
            EXPECT_FALSE(isLoaded<frmCBPaymentInfo>()) << w.name;
            // Row 101 shows 2 per save so far in column 5, what is left of 12.35 in column 6, and
            // 202.5 (2 × 101.25) per save in column 9. Nothing is billed now.
            EXPECT_EQ(gridOf(f.grd, {0, 5, 6, 7, 9, 10}),
                      QStringLiteral("101|%1|%2||%3|;102|0|10||0|;901|0|3||0|")
                          .arg(2 * bill)
                          .arg(12.35 - 2 * bill)
                          .arg(202.5 * bill))
                << w.name;
            // Leaving after a save clears what the form was billing, so its total restarts at 0.
            EXPECT_EQ(f.lblTot.Caption(), "0") << w.name;
            // the balance now holds the line dialog to what is left
            runtime.onModal<frmSBInfo>([&](frmSBInfo& d) {
                EXPECT_EQ(d.lblBalance.Caption(), QString::number(12.35 - 2 * bill));
                // 12 is more than what is left after one save (10.35) or two (8.35), so the line
                // dialog refuses it.
                type(d.txtQty, "12");
                runtime.expectMessage("Quantity exceeds Measurements.");
                click(d.cmdOK);
                click(d.cmdCancel);
            });
            // The popup choice is queued before the click on row 101 that raises the menu.
            runtime.choosePopup("mnuShip");
            clickCell(f.grd, rowOf(f.grd, "101"), 1);
        });
    }
    // cancelled before a save, the grid stays as it was
    contractBillOnT1([&](frmCB& f) {
        billLine(f, "102", "1");
        runtime.onModal<frmCBPaymentInfo>([&](frmCBPaymentInfo& d) { click(d.cmdCancel); });
        click(f.cmdOK);
        // Column 7 still holds the 1 billed now on work 102, because cancelling before a save
        // leaves the grid untouched.
        EXPECT_EQ(gridOf(f.grd, {0, 7}), "101|;102|1;901|");
    });
    // Only the two bills saved in the loop are stored.
    EXPECT_EQ(TestData::count("CB"), 2);
}

TEST_F(ContractBillSave, PrintingHandsTheViewerTheSavedBillByItsOwnNumber)
{
    earlierBill("CB", 1, 1, "C1", "T1", {{101, 1, 101.25}});
    // The existing bill 1 is given bill number "7", the same text the new bill gets, so only the
    // id can tell the two apart.
    TestData::value("update [CB] set billno = '7'");
    saveDialog([](frmCB& f) { click(f.cmdShipAll); },
               [&](frmCBPaymentInfo& d) {
                   retype(d.cmbBillNo, "7");
                   save(d);
                   // the bill viewer prints the saved bill alone
                   QString printed;
                   runtime.onModal("frmCrCB", [&](ui::FormBase& f) {
                       // The viewer's selection formula shows which bill the print covers.
                       printed = dynamic_cast<ReportViewerForm&>(f).reportObject()->selectionFormula();
                   });
                   click(d.cmdOK);
                   // The selection names bill id 2. Selecting by the bill number "7" would also
                   // take in bill 1.
                   EXPECT_EQ(printed, "{Projects.ProjectID} = 'P' and {PTenders.TenderID} = 'T1' and {CB.CBID} = 2");
                   std::optional<ReportSelection> seen;
                   QString caller;
                   // The opener is replaced so that the second print records the calling form and
                   // the selection it offers, without opening the viewer.
                   commands::setOpener("frmCrCB", [&] {
                       caller = gCaller ? gCaller->Name() : QString();
                       seen = reportSelectionOf(gCaller);
                   });
                   // Changing the number after the save alters only the text handed on and shown,
                   // not the saved bill's id.
                   retype(d.cmbBillNo, "7 ");
                   click(d.cmdOK);
                   EXPECT_EQ(caller, "frmCBPaymentInfo");
                   ASSERT_TRUE(seen.has_value());
                   EXPECT_EQ(seen->project, "P");
                   EXPECT_EQ(seen->tender, "T1");
                   EXPECT_EQ(seen->document, 2); // not bill 1, numbered "7" too
                   EXPECT_EQ(seen->number, "7 ");
                   EXPECT_EQ(d.lblBNo.Caption(), "7 ");
                   EXPECT_EQ(d.cmdOK.Caption(), "&Bill");
               });
    // Two bills under one number are both stored.
    EXPECT_EQ(rows("select CBID, billno from [CB] order by CBID"), "1|7;2|7");
}

// A bill number the reprint lists could not show or choose is refused before anything is
// saved, the focus back in its box.
TEST_F(ContractBillSave, ABillNumberEmptyOrOfMoreThanOneLineIsRefused)
{
    // The same refusal covers a line break, a tab and any other control character.
    const QString lines = QStringLiteral("Bill No can't contain a line break, a tab or any other control character.");
    const struct {
        const char16_t* number;
        QString message;
    } cases[] = {
        {u"", QStringLiteral("Bill No can't be blank.")},
        {u"12\n34", lines},
        {u"B-7\t", lines},
        {u"\u2029", lines},
    };
    saveDialog([](frmCB& f) { click(f.cmdShipAll); },
               [&](frmCBPaymentInfo& d) {
                   for (const auto& c : cases) {
                       const QString number = QString::fromUtf16(c.number);
                       retype(d.cmbBillNo, "\b");
                       focus(d.cmbBillNo);
                       // A paste reaches the box unfiltered, so the control characters are really
                       // in the text, as the next assertion checks.
                       d.cmbBillNo.userEdited(number, int(number.size()), 0); // pasted
                       ASSERT_EQ(d.cmbBillNo.Text(), number);
                       // The focus is moved away first, so the check that the refusal puts the
                       // focus back in the bill number box means something.
                       focus(d.txtREM);
                       runtime.expectMessage(c.message);
                       click(d.cmdOK);
                       EXPECT_EQ(runtime.focused(), &d.cmbBillNo) << number.toStdString();
                       EXPECT_EQ(d.cmdOK.Caption(), "&Save");
                   }
                   // None of the refused numbers stored a bill.
                   EXPECT_EQ(TestData::count("CB"), 0);
                   retype(d.cmbBillNo, "B-7");
                   save(d);
               });
    EXPECT_EQ(rows("select billno from [CB]"), "B-7");
}

// Net is stored as computed, not read back from its text: one too large to hold stores
// nothing.
TEST_F(ContractBillSave, ANetTooLargeToHoldStoresNothing)
{
    // 1e308, near the largest finite double.
    const QString largest = QStringLiteral("1") + QString(308, QLatin1Char('0'));
    saveDialog([&](frmCB& f) { billLine(f, "102", "2"); },
               [&](frmCBPaymentInfo& d) {
                   focus(d.txtAd);
                   d.txtAd.userEdited(largest, 309, 0);
                   focus(d.txtDED);
                   runtime.expectMessage("Overflow");
                   // A deduction of −1e308 adds 1e308 on top of Ad's 1e308, so net leaves the
                   // range of a double and the edit raises Overflow.
                   d.txtDED.userEdited("-" + largest, 310, 0);
                   runtime.expectMessage("Overflow");
                   // Saving also raises Overflow, because net is computed again from the boxes and
                   // is not taken from the shown text.
                   click(d.cmdOK);
                   EXPECT_EQ(TestData::count("CB"), 0);
                   retype(d.txtDED, "2");
                   // 10 − 2 + 1e308 rounds to 1e308 in double arithmetic.
                   EXPECT_EQ(d.lblNet.Caption(), base::format00(1e308));
                   click(d.cmdCancel);
               });
}

// What the bill is written under, taken away by another program while the dialog is
// open: the save names it and stores nothing, and saves once it is back.
TEST_F(ContractBillSave, ABillUnderARowGoneMeanwhileStoresNothing)
{
    const struct {
        const char* table;
        const char* column;
        const char* value;
        const char* aside;
        const char* refusal;
    } cases[] = {
        {"Projects", "ProjectID", "'P'", "'gone'", "The project can't be found; nothing was saved."},
        {"Project Sections", "SectionID", "1", "99", "The floor can't be found; nothing was saved."},
        {"Contractors", "ContractorID", "'C1'", "'gone'", "The contractor can't be found; nothing was saved."},
        {"PTenders", "TenderID", "'T1'", "'gone'", "The work order can't be found; nothing was saved."},
        {"Project Works1", "WorkID", "101", "9101", "The work 101 can't be found; nothing was saved."},
    };
    // Moves the row of `table` whose key `column` equals `from` to the key `to`, as if another
    // program had changed it.
    const auto move = [](const char* table, const char* column, const char* from, const char* to) {
        gConn.execute(QStringLiteral("update [%1] set [%2] = %3 where [%2] = %4")
                          .arg(QLatin1String(table), QLatin1String(column), QLatin1String(to), QLatin1String(from)));
    };
    saveDialog([&](frmCB& f) { billLine(f, "101", "2"); },
               [&](frmCBPaymentInfo& d) {
                   type(d.txtREM, "kept");
                   for (const auto& c : cases) {
                       // Each referenced row is moved aside only while its own refusal is checked.
                       move(c.table, c.column, c.value, c.aside);
                       runtime.expectMessage(QString::fromLatin1(c.refusal));
                       click(d.cmdOK);
                       EXPECT_EQ(TestData::count("CB"), 0) << c.table;
                       EXPECT_EQ(TestData::count("CB Details"), 0) << c.table;
                       EXPECT_EQ(d.cmdOK.Caption(), "&Save") << c.table;
                       // The row is restored before the next case, so each refusal comes from one
                       // missing row alone.
                       move(c.table, c.column, c.aside, c.value);
                   }
                   // Five refused saves leave the typed remark in place.
                   EXPECT_EQ(d.txtREM.Text(), "kept");
                   save(d);
               });
    // Once every row is back, the bill saves as id 1 with its single line.
    EXPECT_EQ(lines(1), "1|101|12.35|0|2|101.25|2|101.25|0|T1");
}

// The save reads again only what the bill needs of its works: one whose type or category
// went meanwhile is still billed as it was listed.
TEST_F(ContractBillSave, AWorksTypeOrCategoryGoneMeanwhileDoesNotStopTheBill)
{
    const struct {
        const char* table;
        const char* column;
    } cases[] = {{"Work Types", "TypeID"}, {"WCats", "CatID"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        gConn.execute("delete from [CB]");
        gConn.execute("delete from [CB Details]");
        const QString move = QStringLiteral("update [%1] set [%2] = ? where [%2] = ?")
                                 .arg(QLatin1String(c.table), QLatin1String(c.column));
        saveDialog([&](frmCB& f) { billLine(f, "101", "2"); },
                   [&](frmCBPaymentInfo& d) {
                       // Type or category id 1 is moved to 99 while the dialog is open. The work
                       // rows keep referring to 1.
                       TestData::value(move, {99, 1});
                       save(d);
                   });
        // Restored so the next table starts from the listed data.
        TestData::value(move, {1, 99});
        EXPECT_EQ(lines(1), "1|101|12.35|0|2|101.25|2|101.25|0|T1");
    }
}

// Two bills prepared on one measured quantity: the second save reads what the first
// billed and may bill only what is left of the measurement.
TEST_F(ContractBillSave, WhatAnotherBillTookMeanwhileCountsAtTheSave)
{
    const struct {
        double billedMeanwhile;
        const char* billedNow;
        const char* stored; // empty: refused
    } cases[] = {
        {12.35, "12.35", ""},
        {10, "2.36", ""},
        {10, "2.35", "101|12.35|10|2.35|1012.5"},
    };
    long bill = 0;
    for (const auto& c : cases) {
        gConn.execute("delete from [CB]");
        gConn.execute("delete from [CB Details]");
        saveDialog([&](frmCB& f) { billLine(f, "101", c.billedNow); },
                   [&](frmCBPaymentInfo& d) {
                       // This bill is stored with id 50 after the dialog opened, so only the save
                       // itself can count it.
                       earlierBill("CB", 50, 1, "C1", "T1", {{101, c.billedMeanwhile, 101.25}});
                       if (*c.stored) {
                           save(d);
                           bill = d.documentId();
                       } else {
                           runtime.expectMessage("Quantity exceeds Measurements of work 101; nothing was saved.");
                           click(d.cmdOK);
                           EXPECT_EQ(d.cmdOK.Caption(), "&Save");
                           click(d.cmdCancel);
                       }
                   });
        // A refused save leaves just the bill stored meanwhile.
        EXPECT_EQ(TestData::count("CB"), *c.stored ? 2 : 1) << c.billedNow;
        if (*c.stored) {
            EXPECT_EQ(rows("select WorkID, QtyMes, QtyPre, Quantity, AmtPre from [CB Details] where CBID = ? and "
                           "WorkID = 101",
                           {bill}),
                      c.stored);
        }
    }
}
